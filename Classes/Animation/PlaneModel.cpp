/*
 * Turns the text of an OBJ file into a textured mesh of quads and records it as one indexed
 * triangle draw. Parsing yields faces sorted by depth and named node positions; initialisation
 * maps the faces into their sprite frames, builds the indices and copies the quads to the vertex
 * buffer. Drawing refreshes that copy when the dirty flag is set, then expands the indices into a
 * triangle list. The texture is held by a reference count, and a foreground notification makes the
 * buffers anew.
 */
#include "Animation/PlaneModel.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Util/Resource.h"
#include "engine/notifications/NotificationCenter.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace {

// Names for our buffer objects; 0 stays "none".
engine::GLuint nextBufferName() {
    // The counter is shared by all models, and after wrapping round it skips 0.
    static engine::GLuint next = 0;
    if (++next == 0) ++next;
    return next;
}

// Splits [begin, end) at every occurrence of sep, keeping empty pieces, into
// the first pieces of fields; returns their count. The strings are reused
// from line to line: a fresh vector of fresh strings per line took most of
// a model's read.
std::size_t splitKeepEmpty(const char* begin, const char* end, char sep, std::vector<std::string>& fields) {
    // Two separators in a row give an empty piece, and a trailing one gives an empty last piece:
    // "v 1 " has three fields. Strings past the returned count are left over from longer lines, so
    // callers must check the count before reading a field. The count is at least 1, even for an
    // empty line.
    std::size_t count = 0;
    while (true) {
        const void* found = std::memchr(begin, sep, static_cast<std::size_t>(end - begin));
        const char* at = found ? static_cast<const char*>(found) : end;
        if (count == fields.size()) fields.emplace_back();
        fields[count++].assign(begin, at);
        if (at == end) return count;
        begin = at + 1;
    }
}

// A decimal number, 0 where the field holds none.
float readNumber(const std::string& field) {
    return std::strtof(field.c_str(), nullptr);
}

// One int at p (leading blanks and a sign allowed); false when no digits
// or out of the int range.
bool readInt(const char*& p, int& out) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an old ERANGE would make a good
    // number fail. The pointer p moves on success only.
    errno = 0;
    long value = std::strtol(p, &end, 10);
    if (end == p || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    p = end;
    return true;
}

// "position/texcoord" (1-based); the rest of the field is ignored.
bool readCorner(const std::string& field, int& position, int& texCoord) {
    // "7/3/2" gives position 7 and texture coordinate 3. "7//2" fails, because no digits follow
    // the first slash.
    const char* p = field.c_str();
    if (!readInt(p, position) || *p != '/') return false;
    ++p;
    return readInt(p, texCoord);
}

// Applies at most one entry: the first in key order that occurs in the name, and there its first
// occurrence. With "red" mapped to "blue", "red_red" becomes "blue_red". Stopping there keeps a
// replacement from being replaced in turn. Empty keys are skipped because they would match every
// name.
void applyMaterialMap(std::string& material, const std::map<std::string, std::string>& materialMap) {
    for (const auto& entry : materialMap) {
        if (entry.first.empty()) continue;
        std::size_t at = material.find(entry.first);
        if (at == std::string::npos) continue;
        material.replace(at, entry.first.size(), entry.second);
        return;
    }
}

}  // namespace

void PlaneModel::_quadData::clear() {
    for (int i = 0; i < 4; ++i) {
        vertices[i] = engine::Vertex3F();
        texCoords[i] = engine::Tex2F();
        colors[i] = engine::Color4B{255, 255, 255, 255};
    }
    material.clear();
    depth = 0.f;
}

PlaneModel* PlaneModel::create() {
    auto* model = new PlaneModel();
    if (!model->init()) {
        delete model;
        return nullptr;
    }
    model->autorelease();
    return model;
}

PlaneModel* PlaneModel::createOBJ(const char* objFile, const char* textureKey, const char* plistFile,
                                  const engine::Color3B& colour) {
    return createOBJ(objFile, textureKey, plistFile, colour, {});
}

PlaneModel* PlaneModel::createOBJ(const char* objFile, const char* textureKey, const char* plistFile,
                                  const engine::Color3B& colour,
                                  const std::map<std::string, std::string>& materialMap) {
    if (!objFile || !textureKey) return nullptr;
    // The sprite frames have to be registered before initialisation, which looks them up by
    // material name to place the texture coordinates.
    if (plistFile && *plistFile) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plistFile);
    engine::Texture2D* texture = engine::TextureCache::getInstance()->textureForKey(textureKey);
    if (!texture) return nullptr;

    Util::Resource resource;
    if (!resource.load(objFile)) return nullptr;
    const std::string text(resource.getBytes(), resource.getSize());
    std::vector<_quadData> quads;
    std::vector<NodePos> nodes;
    if (!AnalysisOBJ(quads, nodes, text, materialMap)) return nullptr;
    for (_quadData& quad : quads) {
        // The parsed quads are plain white; the requested colour goes into every corner with full
        // alpha.
        for (engine::Color4B& c : quad.colors) c = engine::Color4B{colour.r, colour.g, colour.b, 255};
    }

    PlaneModel* model = create();
    // create() has already handed the model to the autorelease pool, so the failure path must not
    // delete it.
    if (!model || !model->initWithQDAAndTex(quads, texture, nodes)) return nullptr;
    InitShader();
    // This has to follow initialisation, which installs the plain texture shader and turns the
    // tint off.
    model->setMonochromaticShader();
    return model;
}

PlaneModel::~PlaneModel() {
    // The observer is removed before the object goes, so no later notification reaches a dead
    // model. Clearing the texture gives back the reference taken in setTexture.
    if (observing_) engine::NotificationCenter::getInstance().removeObserver(this, engine::kNotificationEnterForeground);
    setTexture(nullptr);
}

bool PlaneModel::init() { return Node::init(); }

// Reads the text line by line in one pass. Object and material names stay in force until the next
// "o" or "usemtl" line, and a face can refer only to positions and coordinates listed above it.
// Malformed lines are skipped instead of ending the parse; the result is false when no drawable
// quad was found, even if nodes were.
bool PlaneModel::AnalysisOBJ(std::vector<_quadData>& quads, std::vector<NodePos>& nodes, const std::string& text,
                             const std::map<std::string, std::string>& materialMap) {
    quads.clear();
    std::vector<engine::Vertex3F> positions;
    std::vector<engine::Tex2F> texCoords;
    std::string objectName;
    std::string materialName;

    std::vector<std::string> f;
    const char* const textEnd = text.data() + text.size();
    const char* next = text.data();
    for (bool more = true; more;) {
        const char* const lineStart = next;
        const void* found = std::memchr(lineStart, '\n', static_cast<std::size_t>(textEnd - lineStart));
        const char* const lineEnd = found ? static_cast<const char*>(found) : textEnd;
        more = lineEnd != textEnd;
        next = more ? lineEnd + 1 : lineEnd;
        const std::size_t fieldCount = splitKeepEmpty(lineStart, lineEnd, ' ', f);
        // The splitter returns at least one field, so this is valid for blank lines too.
        const std::string& key = f[0];
        if (key == "o") {
            if (fieldCount >= 2) objectName = f[1];
        } else if (key == "v") {
            if (fieldCount >= 4) positions.push_back({readNumber(f[1]), readNumber(f[2]), readNumber(f[3])});
        } else if (key == "vt") {
            // OBJ measures v from the bottom of the image, and the flip makes it count from the
            // top: 0.25 becomes 0.75.
            if (fieldCount >= 3) texCoords.push_back({readNumber(f[1]), 1.f - readNumber(f[2])});
        } else if (key == "usemtl") {
            if (fieldCount >= 2) {
                materialName = f[1];
                applyMaterialMap(materialName, materialMap);
            }
        } else if (key == "f" && fieldCount == 5) {
            int pos[4];
            int tex[4];
            bool valid = true;
            for (int i = 0; i < 4 && valid; ++i) {
                // The index checks come before any lookup. OBJ counts from 1, so 0 and negative
                // relative references are rejected, and the subtraction of 1 below stays in range.
                valid = readCorner(f[i + 1], pos[i], tex[i]) && pos[i] >= 1 &&
                        pos[i] <= static_cast<int>(positions.size()) && tex[i] >= 1 &&
                        tex[i] <= static_cast<int>(texCoords.size());
            }
            if (!valid) continue;

            // Faces of an object whose name starts with '#' are markers: they are not drawn but
            // leave a named point at the average of their corners. The name is cut at the first
            // '_' and then at the first '.', keeping the '#', so "#hit_01.002" is stored as
            // "#hit". Corners with x 0, 4, 4 and 0 give x 2. An object with several faces yields
            // several nodes of the same name.
            if (!objectName.empty() && objectName[0] == '#') {
                std::string name = objectName.substr(0, objectName.find('_'));
                name = name.substr(0, name.find('.'));
                if (name.empty()) continue;
                NodePos node;
                node.name = name;
                for (int i = 0; i < 4; ++i) {
                    const engine::Vertex3F& v = positions[static_cast<std::size_t>(pos[i] - 1)];
                    node.x += v.x;
                    node.y += v.y;
                    node.z += v.z;
                }
                node.x *= 0.25f;
                node.y *= 0.25f;
                node.z *= 0.25f;
                nodes.push_back(node);
                continue;
            }
            // Drawable faces need a material name with an underscore, tested after the material
            // map was applied.
            if (materialName.empty() || materialName == "None" || materialName.find('_') == std::string::npos) continue;
            _quadData quad;
            float depth = 0.f;
            for (int i = 0; i < 4; ++i) {
                quad.vertices[i] = positions[static_cast<std::size_t>(pos[i] - 1)];
                quad.texCoords[i] = texCoords[static_cast<std::size_t>(tex[i] - 1)];
                depth += quad.vertices[i].z;
            }
            quad.material = materialName;
            // The depth is the mean z of the corners: 0, 0, 4 and 4 give 2. It serves the sort
            // below and is not carried into the vertices.
            quad.depth = depth * 0.25f;
            quads.push_back(std::move(quad));
        }
    }
    // A depth that is not a number sorts first, so the order stays a strict one.
    auto key = [](float d) { return std::isnan(d) ? -INFINITY : d; };
    // Ascending depth puts the quads with the smallest z first in the index order, so later ones
    // are painted over them. The stable sort keeps file order among equal depths.
    std::stable_sort(quads.begin(), quads.end(),
                     [&key](const _quadData& a, const _quadData& b) { return key(a.depth) < key(b.depth); });
    return !quads.empty();
}

bool PlaneModel::initWithQDAAndTex(const std::vector<_quadData>& quads, engine::Texture2D* texture,
                                   const std::vector<NodePos>& nodes) {
    // More corners than a 16-bit index reaches would wrap onto other quads.
    if (quads.empty() || quads.size() > static_cast<std::size_t>(kMaxQuadCount)) return false;
    quadCount_ = static_cast<int>(quads.size());
    // The texture must be set before setupQuads, which reads its size and alpha layout, and the
    // quads must exist before setupVBO copies them.
    setTexture(texture);
    blendFunc_ = engine::BlendFunc::alphaNonPremultiplied();
    setupQuads(quads);
    setupIndices();
    // The flag keeps a repeated initialisation from registering the same observer twice.
    if (!observing_) {
        observing_ = engine::NotificationCenter::getInstance().addObserver(
            this, callfuncO_selector(PlaneModel::listenBackToForeground), engine::kNotificationEnterForeground);
    }
    setupVBO();
    Node::setShaderProgram(engine::ShaderCache::getInstance()->programForKey(engine::kShaderPositionTextureColor));
    m_tintActive = false;
    // The first draw copies the quads again, which picks up changes made to them after this point.
    dirty_ = true;
    nodePos_ = nodes;
    return true;
}

// Converts each face's own 0 to 1 texture coordinates into coordinates on the whole texture, and
// gathers the bounding box for the content size.
void PlaneModel::setupQuads(const std::vector<_quadData>& faces) {
    // With ETC1 alpha, u is halved so that colour is sampled from the left half of the texture:
    // 0.8 becomes 0.4.
    const float scaleU = texture_ && texture_->hasETC1Alpha() ? 0.5f : 1.f;
    const engine::Size texSize = texture_ ? texture_->getContentSize() : engine::Size();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    quads_.assign(faces.size(), engine::V3F_C4B_T2F_Quad());
    bounds_ = engine::Rect();
    // The extremes start at 0, so the box always takes in the origin: quads between x 10 and 30
    // give a left edge of 0 and a width of 30.
    float minX = 0.f, minY = 0.f, maxX = 0.f, maxY = 0.f;

    for (std::size_t i = 0; i < faces.size(); ++i) {
        const _quadData& face = faces[i];
        // Without a matching frame, or with a texture of no size, these defaults map the face onto
        // the whole texture.
        float fx = 0.f, fy = 0.f, fw = 1.f, fh = 1.f;
        bool rotated = false;
        if (!face.material.empty() && frames->hasSpriteFrame(face.material) && texSize.width > 0.f &&
            texSize.height > 0.f) {
            engine::SpriteFrame* frame = frames->spriteFrameByName(face.material);
            const engine::Rect& r = frame->getRect();
            // The frame rectangle is in texture units and becomes a fraction of the texture. An
            // unrotated frame at x 256, 128 wide, on a 1024 wide texture has fx 0.25 and fw 0.125,
            // so u 0.5 lands on 0.3125 before the ETC1 scaling.
            fx = r.origin.x / texSize.width;
            fy = r.origin.y / texSize.height;
            fw = r.size.width / texSize.width;
            fh = r.size.height / texSize.height;
            rotated = frame->isRotated();
        }
        engine::V3F_C4B_T2F corner[4];
        for (int c = 0; c < 4; ++c) {
            const engine::Tex2F& t = face.texCoords[c];
            engine::V3F_C4B_T2F& v = corner[c];
            if (rotated) {
                v.texCoords = {(fx + (1.f - t.v) * fh) * scaleU, fy + t.u * fw};
            } else {
                v.texCoords = {(fx + t.u * fw) * scaleU, fy + t.v * fh};
            }
            // The mesh is flattened to z 0; what overlaps what is decided by the order from the
            // sort.
            v.vertices = {face.vertices[c].x, face.vertices[c].y, 0.f};
            v.colors = face.colors[c];
            minX = std::min(minX, v.vertices.x);
            minY = std::min(minY, v.vertices.y);
            maxX = std::max(maxX, v.vertices.x);
            maxY = std::max(maxY, v.vertices.y);
        }
        engine::V3F_C4B_T2F_Quad& q = quads_[i];
        // The four corners of a face are taken in the order top left, top right, bottom right,
        // bottom left, as they stand in the file.
        q.tl = corner[0];
        q.tr = corner[1];
        q.br = corner[2];
        q.bl = corner[3];
    }
    bounds_ = engine::Rect(minX, minY, maxX - minX, maxY - minY);
    setContentSize(bounds_.size);
}

// Gives each quad two triangles that share its second and third vertex: quad 2 gets 8, 9, 10 and
// 9, 10, 11. Quad 16383 ends at vertex 65535, the last one 16 bits can address, which is why the
// quad count is limited beforehand.
void PlaneModel::setupIndices() {
    indices_.assign(static_cast<std::size_t>(quadCount_) * 6, 0);
    for (int i = 0; i < quadCount_; ++i) {
        const auto base = static_cast<uint16_t>(4 * i);
        uint16_t* idx = &indices_[static_cast<std::size_t>(i) * 6];
        idx[0] = base;
        idx[1] = static_cast<uint16_t>(base + 1);
        idx[2] = static_cast<uint16_t>(base + 2);
        idx[3] = static_cast<uint16_t>(base + 1);
        idx[4] = static_cast<uint16_t>(base + 2);
        idx[5] = static_cast<uint16_t>(base + 3);
    }
}

// Takes fresh buffer names on every call and refills the vertex copy from quads_, counting it as
// an upload.
void PlaneModel::setupVBO() {
    buffersVBO_[0] = nextBufferName();
    buffersVBO_[1] = nextBufferName();
    vertexBuffer_ = quads_;
    ++uploads_;
}

// The buffers are made again from quads_, which stays in memory for this; a model without quads
// has nothing to restore.
void PlaneModel::listenBackToForeground(engine::Ref*) {
    if (quadCount_ == 0) return;
    setupVBO();
    dirty_ = true;
}

void PlaneModel::setTexture(engine::Texture2D* texture) {
    if (texture == texture_) return;
    // The new texture is retained before the old one is released, and the same pointer returns
    // early. Null is accepted and just drops the held reference.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

void PlaneModel::setShaderProgram(engine::ShaderProgram* program) {
    Node::setShaderProgram(program);
    // Any shader set from outside ends the tint mode, so setMonochromaticShader must raise the
    // flag after this call, not before.
    m_tintActive = false;
}

void PlaneModel::setMonochromaticShader() {
    setShaderProgram(GetShader());
    m_tintActive = true;
}

bool PlaneModel::hasETC1Alpha() const { return texture_ && texture_->hasETC1Alpha(); }

// Draws this node within a recorder scope that lasts until the draw is done; it does not go on to
// any children.
void PlaneModel::visit() {
    if (!isVisible()) return;
    engine::DrawRecorder::VisitScope scope(this);
    draw();
}

void PlaneModel::draw() {
    if (quadCount_ == 0) return;
    engine::ShaderProgram* program = getGLProgram();
    if (program) {
        program->use();
        program->setUniformsForBuiltins();
    }
    // The uniform is set after use(), when the program it belongs to is the current one.
    setMonoColorToUniformOfShader(program);
    drawQuads();
}

void PlaneModel::drawQuads() {
    // Changes to quads_ reach the screen through this copy only, so code that edits them has to
    // set the dirty flag.
    if (dirty_) {
        vertexBuffer_ = quads_;
        ++uploads_;
        dirty_ = false;
    }
    // The tint program's vertex stage would move the shadow vertices; the
    // recorder runs none, so move them on a copy.
    const engine::V3F_C4B_T2F_Quad* source = vertexBuffer_.data();
    if (m_tintActive && getGLProgram() && getGLProgram() == GetShader() && hasShadowRect()) {
        // The copy is made afresh for each draw, so the shadow offset starts from the unmoved
        // vertices and does not add up from frame to frame.
        moved_ = vertexBuffer_;
        moveShadowVertices(moved_.data(), moved_.size());
        source = moved_.data();
    }
    // One indexed draw: the triangles as the index buffer reads them.
    const engine::V3F_C4B_T2F* vertices = &source->tl;
    drawn_.resize(indices_.size());
    for (std::size_t i = 0; i < indices_.size(); ++i) drawn_[i] = vertices[indices_[i]];
    engine::DrawState state = engine::DrawState::forNode(this);
    state.texture = texture_;
    state.blend = blendFunc_;
    engine::DrawRecorder::getInstance().drawTriangles(state, drawn_.data(), drawn_.size());
}

// Appends the nodes whose name begins with the header, in file order, without clearing the output.
// Stored names keep their '#', so the header needs it too; an empty header matches every node.
void PlaneModel::getNodePosWithNodeHeader(std::vector<NodePos>& out, const std::string& header) const {
    for (const NodePos& node : nodePos_) {
        if (node.name.compare(0, header.size(), header) == 0) out.push_back(node);
    }
}

// Needs the whole name to match and appends one vertex per node, so a repeated name gives several.
// With no match the output stays unchanged.
void PlaneModel::getNodeVertexOfAll(std::vector<engine::Vertex3F>& out, const std::string& name) const {
    for (const NodePos& node : nodePos_) {
        if (node.name == name) out.push_back({node.x, node.y, node.z});
    }
}
