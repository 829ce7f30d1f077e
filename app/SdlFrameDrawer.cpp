/*
 * Replays a recorded frame through SDL's renderer, with one geometry call for each command that
 * leaves something to draw. canDraw() and draw() judge commands with the same two helpers,
 * paintOf() and sdlBlend(), so they agree on what is supported. Asking canDraw() first matters
 * because draw() can stop with part of the frame painted. Vertices go from the command's space to
 * frame pixels with y up, then to output pixels with y down. SDL copies of the engine's textures
 * are cached by texture name, stamped with a frame counter and dropped once unused for long
 * enough.
 */
#include "app/SdlFrameDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawRecorder.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"

namespace host {

namespace {

using engine::DrawCommand;
using engine::FragmentKind;
using engine::GLenum;
using engine::Primitive;

// What a command puts into the picture, as the rasteriser picks its pixel stage.
enum class Paint { Nothing, Color, Texture, TextureColor, Unsupported };

// The order of the tests matters: a command with a stencil test is refused before its write mask
// is looked at, so one that both tests and writes is Unsupported, not Nothing.
Paint paintOf(const engine::CommandList& list, const DrawCommand& c) {
    if (c.primitive == Primitive::ClearStencil) return Paint::Nothing;
    // The window has no stencil: a masked draw cannot be told apart here.
    if (c.stencil.testMask != 0) return Paint::Unsupported;
    // Stencil writes draw no colour, and nothing reads the stencil (above).
    if (c.stencil.writeMask != 0) return Paint::Nothing;
    // Custom stays in place when no branch below sets a kind: without a fragment function, that is
    // a texture with ETC1 alpha whose u_enableAlpha is not zero. It ends as Unsupported.
    FragmentKind kind = FragmentKind::Custom;
    if (c.program && c.program->getFragmentFunction()) {
        kind = c.program->getFragmentKind(list.uniformBlockOf(c));
    } else if (!c.texture) {
        kind = FragmentKind::Color;
    } else if (!(c.texture->hasETC1Alpha() && list.uniformOf(c, "u_enableAlpha") != 0.f)) {
        kind = FragmentKind::TextureColor;
    }
    switch (kind) {
        case FragmentKind::Color: return Paint::Color;
        case FragmentKind::TextureColor:
            if (!c.texture) return Paint::Color;  // sampling nothing gives white
            // Without pixels on the CPU side there is nothing to upload to an SDL texture.
            return c.texture->hasPixels() ? Paint::TextureColor : Paint::Unsupported;
        case FragmentKind::Texture:
            return c.texture && c.texture->hasPixels() ? Paint::Texture : Paint::Unsupported;
        case FragmentKind::Custom: break;
    }
    return Paint::Unsupported;
}

// GL's factor as SDL names it; false for those the window cannot match: the
// window's own buffer may keep no alpha, so nothing may read the destination's.
bool sdlFactor(GLenum f, SDL_BlendFactor& out) {
    switch (f) {
        case engine::GL_ZERO: out = SDL_BLENDFACTOR_ZERO; return true;
        case engine::GL_ONE: out = SDL_BLENDFACTOR_ONE; return true;
        case engine::GL_SRC_COLOR: out = SDL_BLENDFACTOR_SRC_COLOR; return true;
        case engine::GL_ONE_MINUS_SRC_COLOR: out = SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR; return true;
        case engine::GL_SRC_ALPHA: out = SDL_BLENDFACTOR_SRC_ALPHA; return true;
        case engine::GL_ONE_MINUS_SRC_ALPHA: out = SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA; return true;
        case engine::GL_DST_COLOR: out = SDL_BLENDFACTOR_DST_COLOR; return true;
        case engine::GL_ONE_MINUS_DST_COLOR: out = SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR; return true;
        default: return false;
    }
}

// glBlendFunc: the same factors for colour and alpha, added.
bool sdlBlend(const engine::BlendFunc& b, SDL_BlendMode& out) {
    SDL_BlendFactor src, dst;
    if (!sdlFactor(b.src, src) || !sdlFactor(b.dst, dst)) return false;
    // This only builds a mode value. Whether the renderer accepts it shows when the mode is set.
    out = SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, src, dst, SDL_BLENDOPERATION_ADD);
    return true;
}

// A vertex in the frame's pixels, y up.
struct FramePoint {
    // `from` points into the command list's vertices and supplies colour and texture coordinates.
    // The corners made for a line end or a point share one source vertex.
    float x, y;
    const engine::V3F_C4B_T2F* from;
};

// Counted in draw() calls, not in time: a texture last used in call 10 is kept through call 130
// and dropped in call 131.
constexpr unsigned long kKeepUnusedFrames = 120;

}  // namespace

// Tries out a custom blend mode once, since SDL reports an unsupported one only when it is set,
// and then puts plain copying back. The renderer is borrowed and must outlive this object.
SdlFrameDrawer::SdlFrameDrawer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_BlendMode premultiplied;
    sdlBlend(engine::BlendFunc::alphaPremultiplied(), premultiplied);
    usable_ = SDL_SetRenderDrawBlendMode(renderer_, premultiplied) == 0;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
}

// Must run while the renderer is alive: destroying an SDL renderer frees its textures too, and
// these pointers would then dangle.
SdlFrameDrawer::~SdlFrameDrawer() {
    for (auto& entry : textures_) {
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
    }
}

// One unsupported command turns down the whole frame. No texture is created or uploaded here, so
// draw() can still fail on those steps after a true result.
bool SdlFrameDrawer::canDraw(const engine::CommandList& frame) const {
    if (!usable_) return false;
    for (const DrawCommand& c : frame.batches()) {
        const Paint paint = paintOf(frame, c);
        if (paint == Paint::Unsupported) return false;
        SDL_BlendMode mode;
        if (paint != Paint::Nothing && !sdlBlend(c.blend, mode)) return false;
    }
    return true;
}

// Returns the cached SDL copy, brought up to date in size, content and filter, or null when it
// cannot be created or uploaded. The cache keeps ownership.
SDL_Texture* SdlFrameDrawer::textureFor(const engine::Texture2D& texture) {
    Held& held = textures_[texture.getName()];
    held.lastFrame = frame_;
    const int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
    if (!held.texture || held.width != w || held.height != h) {
        if (held.texture) SDL_DestroyTexture(held.texture);
        // A new SDL texture has none of the old one's content or settings, so the remembered
        // upload, filter and blend mode are reset with it.
        held = Held();
        held.lastFrame = frame_;
        held.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!held.texture) {
            // `held` refers to the erased entry from here on, so it must not be touched again.
            textures_.erase(texture.getName());
            return nullptr;
        }
        held.width = w;
        held.height = h;
        // SDL picks a new texture's filter from a global hint; setting it here makes the texture
        // match what `held.scale` records.
        SDL_SetTextureScaleMode(held.texture, held.scale);
    }
    if (!held.uploaded || held.version != texture.getContentVersion()) {
        // Rows are tightly packed RGBA, four bytes a pixel. On failure the version stays
        // unrecorded, so the next use tries the upload again.
        if (SDL_UpdateTexture(held.texture, nullptr, texture.getPixels(), w * 4) != 0) return nullptr;
        held.version = texture.getContentVersion();
        held.uploaded = true;
    }
    const SDL_ScaleMode scale = texture.getFilter() == engine::GL_NEAREST ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    // A refused filter change is not fatal: the old value stays recorded and the next use tries
    // again.
    if (held.scale != scale && SDL_SetTextureScaleMode(held.texture, scale) == 0) held.scale = scale;
    return held.texture;
}

void SdlFrameDrawer::forgetUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastFrame > kKeepUnusedFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

bool SdlFrameDrawer::draw(const engine::CommandList& frame, int width, int height, const PixelRect& area) {
    if (width <= 0 || height <= 0 || area.width <= 0 || area.height <= 0) return false;
    // Advanced before any texture is looked up, so textures used in this call carry the current
    // number.
    ++frame_;
    const float sx = static_cast<float>(area.width) / width, sy = static_cast<float>(area.height) / height;
    const engine::Rect& vp = frame.viewport;
    // What GL's viewport lets through, in the frame's pixels (y up).
    const float clipX0 = std::max(0.f, vp.getMinX()), clipY0 = std::max(0.f, vp.getMinY());
    const float clipX1 = std::min(static_cast<float>(width), vp.getMaxX());
    const float clipY1 = std::min(static_cast<float>(height), vp.getMaxY());
    auto toPixels = [&](const engine::V3F_C4B_T2F& v) {
        return FramePoint{vp.origin.x + v.vertices.x * frame.scaleX, vp.origin.y + v.vertices.y * frame.scaleY, &v};
    };
    bool ok = true;
    for (const DrawCommand& c : frame.batches()) {
        const Paint paint = paintOf(frame, c);
        if (paint == Paint::Nothing) continue;
        SDL_BlendMode mode;
        if (paint == Paint::Unsupported || !sdlBlend(c.blend, mode)) {
            // Leaves the loop instead of returning, so that the clip is reset and old textures are
            // released on failure too.
            ok = false;
            break;
        }
        float x0 = clipX0, y0 = clipY0, x1 = clipX1, y1 = clipY1;
        if (c.scissorEnabled) {
            const float ax = vp.origin.x + c.scissor.getMinX() * frame.scaleX;
            const float ay = vp.origin.y + c.scissor.getMinY() * frame.scaleY;
            const float bx = vp.origin.x + c.scissor.getMaxX() * frame.scaleX;
            const float by = vp.origin.y + c.scissor.getMaxY() * frame.scaleY;
            // The scissor can only narrow the viewport's area. Ordering its corners first keeps
            // the rectangle valid when a scale is negative.
            x0 = std::max(x0, std::min(ax, bx));
            y0 = std::max(y0, std::min(ay, by));
            x1 = std::min(x1, std::max(ax, bx));
            y1 = std::min(y1, std::max(ay, by));
        }
        // The pixels whose centres are inside, scaled to the output.
        const float cx0 = std::ceil(x0 - 0.5f), cx1 = std::ceil(x1 - 0.5f);
        // A centre on the lower bound is inside and one on the upper bound is not, so adjoining
        // areas share no pixel: 10.5 to 20.5 covers pixels 10 to 19.
        const float cy0 = std::ceil(y0 - 0.5f), cy1 = std::ceil(y1 - 0.5f);
        if (!(cx0 < cx1) || !(cy0 < cy1)) continue;
        SDL_Rect clip;
        clip.x = area.x + static_cast<int>(std::lround(cx0 * sx));
        // Both edges are rounded and then subtracted, so neighbouring clips meet without a gap. At
        // a scale of 1.5, edges 0, 1 and 2 become 0, 2 and 3, giving widths 2 and 1.
        clip.w = area.x + static_cast<int>(std::lround(cx1 * sx)) - clip.x;
        // The upper bound becomes the top edge because SDL counts y downwards: in a frame 640 high
        // drawn at scale 1, rows 600 to 640 give y 0 and height 40.
        clip.y = area.y + static_cast<int>(std::lround((height - cy1) * sy));
        clip.h = area.y + static_cast<int>(std::lround((height - cy0) * sy)) - clip.y;
        // A thin area can round to nothing when the output is smaller than the frame.
        if (clip.w <= 0 || clip.h <= 0) continue;

        SDL_Texture* texture = nullptr;
        if (paint != Paint::Color) {
            texture = textureFor(*c.texture);
            if (!texture) {
                ok = false;
                break;
            }
        }
        vertices_.clear();
        indices_.clear();
        auto add = [&](const FramePoint& p) {
            SDL_Vertex v;
            v.position.x = area.x + p.x * sx;
            v.position.y = area.y + (height - p.y) * sy;
            // SDL multiplies the texture by the vertex colour, so white leaves the texture as it
            // is.
            if (paint == Paint::Texture) {
                v.color = SDL_Color{255, 255, 255, 255};
            } else {
                v.color = SDL_Color{p.from->colors.r, p.from->colors.g, p.from->colors.b, p.from->colors.a};
            }
            v.tex_coord.x = p.from->texCoords.u;
            v.tex_coord.y = p.from->texCoords.v;
            vertices_.push_back(v);
        };
        // A quad's two triangles as the rasteriser splits it: (tl, bl, tr), (bl, br, tr).
        auto addQuad = [&](const FramePoint& tl, const FramePoint& bl, const FramePoint& tr, const FramePoint& br) {
            const int base = static_cast<int>(vertices_.size());
            add(tl);
            add(bl);
            add(tr);
            add(br);
            // Indices count from the quad's first vertex: the second quad starts at 4 and adds 4,
            // 5, 6 and 5, 7, 6.
            for (int i : {0, 1, 2, 1, 3, 2}) indices_.push_back(base + i);
        };
        const engine::V3F_C4B_T2F* v = frame.verticesOf(c);
        switch (c.primitive) {
            case Primitive::Quads:
                // Vertices left over after the last full group of four are ignored; the triangle
                // and line loops do the same with their groups.
                for (uint32_t i = 0; i + 4 <= c.vertexCount; i += 4) {
                    addQuad(toPixels(v[i]), toPixels(v[i + 1]), toPixels(v[i + 2]), toPixels(v[i + 3]));
                }
                break;
            case Primitive::Triangles:
                for (uint32_t i = 0; i + 3 <= c.vertexCount; i += 3) {
                    const int base = static_cast<int>(vertices_.size());
                    for (uint32_t k = 0; k < 3; ++k) add(toPixels(v[i + k]));
                    for (int k = 0; k < 3; ++k) indices_.push_back(base + k);
                }
                break;
            case Primitive::Lines:
                // lineWidth pixels wide, as the rasteriser draws a line.
                for (uint32_t i = 0; i + 2 <= c.vertexCount; i += 2) {
                    const FramePoint a = toPixels(v[i]), b = toPixels(v[i + 1]);
                    const float dx = b.x - a.x, dy = b.y - a.y;
                    const float len = std::sqrt(dx * dx + dy * dy);
                    // A line without length has no direction, and the division below would be by
                    // zero.
                    if (!(len > 0.f)) continue;
                    const float half = std::max(1.f, c.lineWidth) / 2.f;
                    // The line's normal, scaled to half the width. From (0, 0) to (10, 0) with
                    // width 2 it is (0, 1), so the quad spans y from -1 to 1.
                    const float nx = -dy / len * half, ny = dx / len * half;
                    addQuad(FramePoint{a.x + nx, a.y + ny, a.from}, FramePoint{a.x - nx, a.y - ny, a.from},
                            FramePoint{b.x + nx, b.y + ny, b.from}, FramePoint{b.x - nx, b.y - ny, b.from});
                }
                break;
            case Primitive::Points:
                for (uint32_t i = 0; i < c.vertexCount; ++i) {
                    const FramePoint p = toPixels(v[i]);
                    // Points are at least one frame pixel wide. All four corners take the same
                    // texture coordinates, so a textured point shows a single sample.
                    const float half = std::max(1.f, c.pointSize) / 2.f;
                    addQuad(FramePoint{p.x - half, p.y + half, p.from}, FramePoint{p.x - half, p.y - half, p.from},
                            FramePoint{p.x + half, p.y + half, p.from}, FramePoint{p.x + half, p.y - half, p.from});
                }
                break;
            // paintOf() has already sorted this out as Nothing; the case completes the switch.
            case Primitive::ClearStencil: break;
        }
        if (indices_.empty()) continue;
        if (SDL_RenderSetClipRect(renderer_, &clip) != 0) {
            ok = false;
            break;
        }
        Held* held = texture ? &textures_[c.texture->getName()] : nullptr;
        // SDL blends textured geometry with the texture's own mode, which is remembered to skip
        // repeated calls. A new entry starts as invalid, so its first use sets the mode.
        if (held && held->blend != mode) {
            if (SDL_SetTextureBlendMode(texture, mode) != 0) {
                ok = false;
                break;
            }
            held->blend = mode;
        }
        // Geometry without a texture blends with the renderer's draw mode instead, so that one is
        // set for each such command.
        if ((!texture && SDL_SetRenderDrawBlendMode(renderer_, mode) != 0) ||
            SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                               indices_.data(), static_cast<int>(indices_.size())) != 0) {
            ok = false;
            break;
        }
    }
    // Without this reset, whatever the caller draws next would be cut to the last command's clip.
    SDL_RenderSetClipRect(renderer_, nullptr);
    forgetUnused();
    return ok;
}

}  // namespace host
