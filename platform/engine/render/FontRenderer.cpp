#include "engine/render/FontRenderer.h"
#include "engine/render/TextMeasure.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>

#include <sys/stat.h>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/render/DrawnTexts.h"
#include "engine/render/FontTable.h"

namespace engine {

// --- UTF-8 ---------------------------------------------------------------------

std::u32string utf8ToUtf32(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        int extra = 0;
        char32_t cp = 0;
        char32_t min = 0;
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
            min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
            min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
            min = 0x10000;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        std::size_t j = 1;
        for (; j <= static_cast<std::size_t>(extra); ++j) {
            if (i + j >= n || (s[i + j] & 0xC0) != 0x80) break;
            cp = (cp << 6) | (s[i + j] & 0x3F);
        }
        if (j <= static_cast<std::size_t>(extra)) {
            // Truncated: the bytes read so far are one bad character.
            out.push_back(0xFFFD);
            i += j;
            continue;
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        out.push_back(cp);
        i += j;
    }
    return out;
}

std::string utf32ToUtf8(const std::u32string& text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::size_t utf8CharacterCount(const std::string& text) { return utf8ToUtf32(text).size(); }

std::string utf8Prefix(const std::string& text, std::size_t count) {
    std::u32string chars = utf8ToUtf32(text);
    if (chars.size() <= count) return text;
    chars.resize(count);
    return utf32ToUtf8(chars);
}

bool isCjkCharacter(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x303F) ||
           (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3100 && c <= 0x31FF) || (c >= 0x3200 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

namespace {

// Characters a line may not start with, and may not end with.
bool noBreakBefore(char32_t c) {
    static const char32_t kClosing[] = {U'、', U'。', U'，', U'．', U'！', U'？', U'：', U'；', U'）', U'」',
                                        U'』', U'】', U'〕', U'〉', U'》', U'…', U'ー', U'ぁ', U'ぃ', U'ぅ',
                                        U'ぇ', U'ぉ', U'っ', U'ゃ', U'ゅ', U'ょ', U'ァ', U'ィ', U'ゥ', U'ェ',
                                        U'ォ', U'ッ', U'ャ', U'ュ', U'ョ', U'〜', U'～', U'!',  U'?',  U',',
                                        U'.',  U':',  U';',  U')',  U']',  U'}'};
    return std::find(std::begin(kClosing), std::end(kClosing), c) != std::end(kClosing);
}

bool noBreakAfter(char32_t c) {
    static const char32_t kOpening[] = {U'（', U'「', U'『', U'【', U'〔', U'〈', U'《', U'(', U'[', U'{'};
    return std::find(std::begin(kOpening), std::end(kOpening), c) != std::end(kOpening);
}

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// A line may break between a and b.
bool breakBetween(char32_t a, char32_t b) {
    if (isSpace(b)) return false;
    if (noBreakBefore(b) || noBreakAfter(a)) return false;
    if (isSpace(a)) return true;
    return isCjkCharacter(a) || isCjkCharacter(b);
}

float clampFontSize(float size) {
    if (!(size >= 1.f)) return 0.f;  // NaN too
    return std::min(size, FontRenderer::kMaxFontSize);
}

float finiteOr0(float v) { return std::isfinite(v) && v > 0.f ? v : 0.f; }

// What no drawing comes of: no size, or no text and no box to fill.
bool drawsNothing(const std::string& text, const FontDefinition& def) {
    if (clampFontSize(def.fontSize) <= 0.f) return true;
    return text.empty() && (finiteOr0(def.dimensions.width) <= 0.f || finiteOr0(def.dimensions.height) <= 0.f);
}

Size gForcePadding;

}  // namespace

// --- drawn texts ---------------------------------------------------------------

namespace {

// A bitmap is a pure function of its request (the text, every setting of the
// definition, the force padding and the font files), and labels ask for the
// same ones again and again (a screen built twice, a text set back): the
// latest ones are kept whole. Bounded in entries and in pixel bytes.
class DrawnTexts {
public:
    static constexpr std::size_t kMaxEntries = 256;
    static constexpr std::size_t kMaxBytes = std::size_t{4} << 20;

    const TextBitmap* find(const std::string& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        entries_.splice(entries_.end(), entries_, it->second);
        return &it->second->bitmap;
    }
    // A bitmap over a quarter of the bound is not kept.
    void keep(std::string key, const TextBitmap& bitmap) {
        const std::size_t bytes = bitmap.pixels.size() + key.size();
        if (bytes > kMaxBytes / 4 || index_.count(key)) return;
        while (!entries_.empty() && (entries_.size() >= kMaxEntries || bytes_ + bytes > kMaxBytes)) {
            const Entry& old = entries_.front();
            bytes_ -= old.bitmap.pixels.size() + old.key.size();
            index_.erase(old.key);
            entries_.pop_front();
        }
        entries_.push_back(Entry{std::move(key), bitmap});
        index_.emplace(entries_.back().key, std::prev(entries_.end()));
        bytes_ += bytes;
    }
    void clear() {
        index_.clear();
        entries_.clear();
        bytes_ = 0;
    }

private:
    struct Entry {
        std::string key;
        TextBitmap bitmap;
    };
    std::list<Entry> entries_;
    // Views into the entries' keys.
    std::unordered_map<std::string_view, std::list<Entry>::iterator> index_;
    std::size_t bytes_ = 0;
};

template <class T>
void appendBytes(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// What identifies a font file's glyphs: the file, its size and its time.
void appendFace(std::string& out, const FontFace& face) {
    out += face.path;
    out += '\0';
    appendBytes(out, face.faceIndex);
    appendBytes(out, face.syntheticBold);
    struct stat st {};
    if (!face.path.empty() && ::stat(face.path.c_str(), &st) == 0) {
        appendBytes(out, static_cast<long long>(st.st_size));
        appendBytes(out, static_cast<long long>(st.st_mtim.tv_sec));
        appendBytes(out, static_cast<long long>(st.st_mtim.tv_nsec));
    } else {
        out += '-';
    }
}

}  // namespace

// --- faces ---------------------------------------------------------------------

struct FontRenderer::Impl {
    struct Face {
        FT_Face face = nullptr;
        // The active size; each size keeps its own hinting state, so going
        // back to one does not run the font's set-up program again.
        FT_F26Dot6 size = -1;
        std::map<FT_F26Dot6, FT_Size> sizes;
        // Numbers the face's rendered glyphs apart from other faces'.
        uint32_t id = 0;
        // (glyph index, size, synthetic bold) -> advance in pixels
        std::unordered_map<uint64_t, float> advances;
    };
    // A glyph as FreeType renders it, in coverage bytes (rows top first).
    struct GlyphBitmap {
        int left = 0;
        int top = 0;
        int width = 0;
        int rows = 0;
        std::vector<uint8_t> coverage;
    };
    // Sizes kept per face, and bytes of rendered glyphs kept in all.
    static constexpr std::size_t kMaxSizesPerFace = 24;
    static constexpr std::size_t kMaxGlyphBytes = std::size_t{8} << 20;
    struct Slot {
        Face* face;
        bool syntheticBold;
    };
    struct Chain {
        std::vector<Slot> slots;
        // code point -> (slot, glyph index); slot -1: nothing draws it
        std::unordered_map<char32_t, std::pair<int, FT_UInt>> glyphs;
    };
    struct Glyph {
        Face* face = nullptr;
        FT_UInt index = 0;
        bool syntheticBold = false;
    };

    FT_Library library = nullptr;
    bool libraryFailed = false;
    std::map<std::string, std::unique_ptr<Face>> faces;  // "path#index"; a null face failed to open
    std::map<std::string, std::unique_ptr<Chain>> chains;
    unsigned int chainGeneration = 0;
    uint32_t nextFaceId = 0;
    // (face, glyph index, size, synthetic bold) -> the rendered glyph; a
    // glyph that fails to load or render is not kept.
    std::unordered_map<uint64_t, GlyphBitmap> bitmaps;
    std::size_t bitmapBytes = 0;
    DrawnTexts texts;
    // font name -> the files its chain is made of (appendFace), for the texts' keys
    std::unordered_map<std::string, std::string> fontFiles;
    unsigned int fontFilesGeneration = 0;

    ~Impl() { closeAll(); }

    const std::string& fontFilesOf(const std::string& fontName) {
        FontTable* table = FontTable::getInstance();
        if (table->generation() != fontFilesGeneration) {
            fontFiles.clear();
            fontFilesGeneration = table->generation();
        }
        auto it = fontFiles.find(fontName);
        if (it != fontFiles.end()) return it->second;
        std::string files;
        appendFace(files, table->faceForName(fontName));
        for (const FontFace& f : table->fallbackFacesForName(fontName)) appendFace(files, f);
        return fontFiles.emplace(fontName, std::move(files)).first->second;
    }

    // Faces and glyphs; the drawn texts stay (their keys name the files).
    void closeAll() {
        fontFiles.clear();
        chains.clear();
        bitmaps.clear();
        bitmapBytes = 0;
        for (auto& entry : faces) {
            if (entry.second && entry.second->face) FT_Done_Face(entry.second->face);
        }
        faces.clear();
        if (library) FT_Done_FreeType(library);
        library = nullptr;
        libraryFailed = false;
    }

    Face* open(const FontFace& ff) {
        if (ff.path.empty()) return nullptr;
        if (!library && !libraryFailed) {
            if (FT_Init_FreeType(&library) != 0) {
                library = nullptr;
                libraryFailed = true;
                log("FontRenderer: FreeType failed to start; text is measured, not drawn");
            }
        }
        if (!library) return nullptr;
        const std::string key = ff.path + "#" + std::to_string(ff.faceIndex);
        auto it = faces.find(key);
        if (it != faces.end()) return it->second && it->second->face ? it->second.get() : nullptr;
        FT_Face face = nullptr;
        if (FT_New_Face(library, ff.path.c_str(), ff.faceIndex, &face) != 0 || !face) {
            log("FontRenderer: cannot open font '%s' (face %d)", ff.path.c_str(), ff.faceIndex);
            faces[key] = nullptr;
            return nullptr;
        }
        FT_Select_Charmap(face, FT_ENCODING_UNICODE);
        auto entry = std::make_unique<Face>();
        entry->face = face;
        entry->id = nextFaceId++;
        Face* raw = entry.get();
        faces[key] = std::move(entry);
        return raw;
    }

    Chain& chainFor(const std::string& fontName) {
        FontTable* table = FontTable::getInstance();
        if (table->generation() != chainGeneration) {
            chains.clear();
            chainGeneration = table->generation();
        }
        auto it = chains.find(fontName);
        if (it != chains.end()) return *it->second;
        auto chain = std::make_unique<Chain>();
        std::vector<FontFace> wanted{table->faceForName(fontName)};
        for (const FontFace& f : table->fallbackFacesForName(fontName)) wanted.push_back(f);
        for (const FontFace& f : wanted) {
            if (Face* face = open(f)) {
                bool seen = false;
                for (const Slot& s : chain->slots) seen = seen || s.face == face;
                if (!seen) chain->slots.push_back(Slot{face, f.syntheticBold});
            }
        }
        Chain& ref = *chain;
        chains[fontName] = std::move(chain);
        return ref;
    }

    static bool setSize(Face& f, FT_F26Dot6 size) {
        if (f.size == size) return true;
        auto it = f.sizes.find(size);
        if (it != f.sizes.end()) {
            if (FT_Activate_Size(it->second) != 0) return false;
            f.size = size;
            return true;
        }
        if (f.sizes.size() >= kMaxSizesPerFace) {
            // Full: forget one that is not active (FreeType frees the rest with the face).
            auto victim = f.sizes.begin();
            if (victim->first == f.size) ++victim;
            FT_Done_Size(victim->second);
            f.sizes.erase(victim);
        }
        FT_Size created = nullptr;
        if (FT_New_Size(f.face, &created) != 0 || !created) return false;
        if (FT_Activate_Size(created) != 0 || FT_Set_Char_Size(f.face, 0, size, 72, 72) != 0) {
            FT_Done_Size(created);
            // The face's active size is unknown now.
            f.size = -1;
            return false;
        }
        f.sizes.emplace(size, created);
        f.size = size;
        return true;
    }

    Glyph glyphFor(Chain& chain, char32_t c) {
        auto it = chain.glyphs.find(c);
        if (it == chain.glyphs.end()) {
            std::pair<int, FT_UInt> found{-1, 0};
            for (std::size_t i = 0; i < chain.slots.size(); ++i) {
                FT_UInt gi = FT_Get_Char_Index(chain.slots[i].face->face, c);
                if (gi != 0) {
                    found = {static_cast<int>(i), gi};
                    break;
                }
            }
            // Nobody has it: the first face's missing-glyph box.
            if (found.first < 0 && !chain.slots.empty()) found = {0, 0};
            it = chain.glyphs.emplace(c, found).first;
        }
        Glyph g;
        if (it->second.first >= 0) {
            const Slot& slot = chain.slots[static_cast<std::size_t>(it->second.first)];
            g.face = slot.face;
            g.index = it->second.second;
            g.syntheticBold = slot.syntheticBold;
        }
        return g;
    }

    // Loads the outline (and renders it when asked) at `size`.
    static bool load(const Glyph& g, FT_F26Dot6 size, bool render) {
        if (!g.face || !setSize(*g.face, size)) return false;
        if (FT_Load_Glyph(g.face->face, g.index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return false;
        FT_GlyphSlot slot = g.face->face->glyph;
        if (g.syntheticBold && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_GlyphSlot_Embolden(slot);
        if (render && slot->format != FT_GLYPH_FORMAT_BITMAP) {
            if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
        }
        return true;
    }

    static uint64_t advanceKey(const Glyph& g, FT_F26Dot6 size) {
        return (static_cast<uint64_t>(g.index) << 32) ^ (static_cast<uint64_t>(size) << 1) ^
               (g.syntheticBold ? 1u : 0u);
    }

    static float advance(const Glyph& g, FT_F26Dot6 size) {
        if (!g.face) return 0.f;
        const uint64_t key = advanceKey(g, size);
        auto it = g.face->advances.find(key);
        if (it != g.face->advances.end()) return it->second;
        float adv = 0.f;
        if (load(g, size, false)) adv = static_cast<float>(g.face->face->glyph->advance.x) / 64.f;
        g.face->advances.emplace(key, adv);
        return adv;
    }

    // The glyph rendered at `size`, from one load that also gives its advance;
    // null when it does not load or render.
    const GlyphBitmap* bitmap(const Glyph& g, FT_F26Dot6 size) {
        if (!g.face) return nullptr;
        // Sizes are capped at kMaxFontSize x 64, well inside 24 bits.
        const uint64_t key = (static_cast<uint64_t>(g.face->id) << 57) ^ (static_cast<uint64_t>(g.index) << 25) ^
                             (static_cast<uint64_t>(size & 0xFFFFFF) << 1) ^ (g.syntheticBold ? 1u : 0u);
        auto it = bitmaps.find(key);
        if (it != bitmaps.end()) return &it->second;
        if (!load(g, size, true)) return nullptr;
        const FT_GlyphSlot slot = g.face->face->glyph;
        g.face->advances.emplace(advanceKey(g, size), static_cast<float>(slot->advance.x) / 64.f);
        const FT_Bitmap& bm = slot->bitmap;
        GlyphBitmap out;
        out.left = slot->bitmap_left;
        out.top = slot->bitmap_top;
        if (bm.buffer) {
            out.rows = static_cast<int>(bm.rows);
            out.width = static_cast<int>(bm.width);
        }
        out.coverage.assign(static_cast<std::size_t>(out.rows) * out.width, 0);
        const int pitch = bm.pitch;
        for (int r = 0; r < out.rows; ++r) {
            const unsigned char* row = pitch >= 0 ? bm.buffer + static_cast<std::ptrdiff_t>(r) * pitch
                                                  : bm.buffer + static_cast<std::ptrdiff_t>(out.rows - 1 - r) * (-pitch);
            uint8_t* dst = out.coverage.data() + static_cast<std::size_t>(r) * out.width;
            if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
                std::copy(row, row + out.width, dst);
            } else if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
                for (int col = 0; col < out.width; ++col) dst[col] = (row[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0;
            }
        }
        const std::size_t bytes = out.coverage.size() + sizeof(GlyphBitmap) + 32;
        if (bitmapBytes + bytes > kMaxGlyphBytes) {
            bitmaps.clear();
            bitmapBytes = 0;
        }
        bitmapBytes += bytes;
        return &bitmaps.emplace(key, std::move(out)).first->second;
    }

    static float kerning(const Glyph& prev, const Glyph& next, FT_F26Dot6 size) {
        if (!prev.face || prev.face != next.face || !FT_HAS_KERNING(prev.face->face)) return 0.f;
        if (!setSize(*prev.face, size)) return 0.f;
        FT_Vector delta{0, 0};
        if (FT_Get_Kerning(prev.face->face, prev.index, next.index, FT_KERNING_DEFAULT, &delta) != 0) return 0.f;
        return static_cast<float>(delta.x) / 64.f;
    }
};

namespace {

// std::lround(min(255, v)) for v >= 0, without the library call (once per
// pixel and channel): v - trunc(v) is exact here, so halves round up as
// lround rounds them.
uint8_t roundToByte(float v) {
    const float x = std::min(255.f, v);
    const int whole = static_cast<int>(x);
    return static_cast<uint8_t>(x - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole);
}

FT_F26Dot6 toFixed(float size) { return static_cast<FT_F26Dot6>(std::lround(size * 64.f)); }

// A character as laid out: what draws it and how far it moves the pen.
bool skipsDrawing(char32_t c) { return c < 0x20 && c != U'\t'; }

}  // namespace

FontRenderer* FontRenderer::getInstance() {
    static FontRenderer* renderer = nullptr;
    if (!renderer) {
        renderer = new FontRenderer();
        registerStateReset("engine.fontRenderer", [] {
            FontRenderer::getInstance()->impl_->closeAll();
            gForcePadding = Size();
        });
        registerMemoReset("engine.fontRenderer.texts", [] { FontRenderer::getInstance()->impl_->texts.clear(); });
    }
    return renderer;
}

void forgetDrawnTexts() { runStateReset("engine.fontRenderer.texts"); }

FontRenderer::FontRenderer() : impl_(new Impl()) {}

FontRenderer::~FontRenderer() { delete impl_; }

void FontRenderer::reset() {
    impl_->closeAll();
    impl_->texts.clear();
}

std::size_t FontRenderer::openFaceCount() const {
    std::size_t n = 0;
    for (const auto& entry : impl_->faces) n += entry.second ? 1 : 0;
    return n;
}

void FontRenderer::setForcePadding(const Size& padding) { gForcePadding = padding; }

const Size& FontRenderer::getForcePadding() { return gForcePadding; }

float FontRenderer::lineHeight(const std::string& fontName, float fontSize) {
    const float size = clampFontSize(fontSize);
    if (size <= 0.f) return 0.f;
    Impl::Chain& chain = impl_->chainFor(fontName);
    if (chain.slots.empty() || !Impl::setSize(*chain.slots[0].face, toFixed(size))) return std::ceil(size * 1.2f);
    return static_cast<float>(chain.slots[0].face->face->size->metrics.height) / 64.f;
}

TextLayout FontRenderer::layoutText(const std::string& text, const std::string& fontName, float fontSize,
                                    float wrapWidth, float firstLineWidth) {
    TextLayout layout;
    const float size = clampFontSize(fontSize);
    if (size <= 0.f) return layout;
    Impl::Chain& chain = impl_->chainFor(fontName);
    const FT_F26Dot6 fixed = toFixed(size);
    const bool haveFont = !chain.slots.empty() && Impl::setSize(*chain.slots[0].face, fixed);
    if (haveFont) {
        const FT_Size_Metrics& m = chain.slots[0].face->face->size->metrics;
        layout.lineHeight = static_cast<float>(m.height) / 64.f;
        layout.ascender = static_cast<float>(m.ascender) / 64.f;
    } else {
        layout.lineHeight = std::ceil(size * 1.2f);
        layout.ascender = std::ceil(size * 0.95f);
    }

    const bool wrap = wrapWidth > 0.f && std::isfinite(wrapWidth);
    const bool shortFirst = wrap && firstLineWidth >= 0.f && firstLineWidth < wrapWidth;

    // The pen advance of each character, kerning with its left neighbour folded in.
    auto advanceOf = [&](char32_t c, Impl::Glyph* prev, Impl::Glyph* cur) -> float {
        if (skipsDrawing(c)) return 0.f;
        if (c == U'\t') c = U' ';
        if (!haveFont) return isSpace(c) ? size * 0.3f : size * 0.6f;
        *cur = impl_->glyphFor(chain, c);
        float adv = Impl::advance(*cur, fixed);
        if (prev) adv += Impl::kerning(*prev, *cur, fixed);
        return adv;
    };

    std::u32string cur;
    std::vector<float> advs;
    // Running sums over `cur`, so each character costs O(1) until a line breaks.
    float curWidth = 0.f;
    float trailingSpaces = 0.f;
    auto recount = [&] {
        curWidth = 0.f;
        trailingSpaces = 0.f;
        for (std::size_t i = 0; i < cur.size(); ++i) {
            curWidth += advs[i];
            trailingSpaces = isSpace(cur[i]) ? trailingSpaces + advs[i] : 0.f;
        }
    };
    // Trailing spaces never count.
    auto lineWidth = [&](std::size_t end) {
        if (end == cur.size()) return curWidth - trailingSpaces;
        while (end > 0 && isSpace(cur[end - 1])) --end;
        float w = 0.f;
        for (std::size_t i = 0; i < end; ++i) w += advs[i];
        return w;
    };
    auto pushLine = [&](std::size_t end) {
        TextLine line;
        std::size_t trimmed = end;
        while (trimmed > 0 && isSpace(cur[trimmed - 1])) --trimmed;
        line.text = cur.substr(0, trimmed);
        line.width = lineWidth(end);
        layout.lines.push_back(std::move(line));
        // The rest starts the next line, without its leading spaces.
        std::size_t start = end;
        while (start < cur.size() && isSpace(cur[start])) ++start;
        cur.erase(0, start);
        advs.erase(advs.begin(), advs.begin() + static_cast<std::ptrdiff_t>(start));
        recount();
    };

    const std::u32string chars = utf8ToUtf32(text);
    Impl::Glyph prevGlyph;
    bool havePrev = false;
    for (char32_t c : chars) {
        if (c == U'\r') continue;
        if (c == U'\n') {
            pushLine(cur.size());
            havePrev = false;
            continue;
        }
        Impl::Glyph glyph;
        const float adv = advanceOf(c, havePrev ? &prevGlyph : nullptr, &glyph);
        if (wrap && !isSpace(c)) {
            const float avail = (layout.lines.empty() && shortFirst) ? firstLineWidth : wrapWidth;
            const float widthWith = lineWidth(cur.size()) + adv;
            if (widthWith > avail + 0.001f) {
                // The last place the line may break, before c or earlier.
                std::size_t brk = 0;
                bool found = false;
                for (std::size_t i = cur.size(); i > 0; --i) {
                    const char32_t after = (i == cur.size()) ? c : cur[i];
                    if (breakBetween(cur[i - 1], after)) {
                        brk = i;
                        found = true;
                        break;
                    }
                }
                const bool firstLineMayStayEmpty = layout.lines.empty() && shortFirst;
                if (found) {
                    pushLine(brk);
                } else if (firstLineMayStayEmpty) {
                    pushLine(0);
                } else if (!cur.empty() && lineWidth(cur.size()) > 0.f) {
                    // One long word: break between characters.
                    pushLine(cur.size());
                }
                // What moved down may still be too wide with c (a word longer
                // than the width): cut it between characters.
                while (!cur.empty() && lineWidth(cur.size()) + adv > wrapWidth + 0.001f) {
                    float w = 0.f;
                    std::size_t cut = 0;
                    while (cut < cur.size() && w + advs[cut] <= wrapWidth + 0.001f) w += advs[cut++];
                    pushLine(std::max<std::size_t>(cut, 1));
                }
            }
        }
        cur.push_back(c);
        advs.push_back(adv);
        curWidth += adv;
        trailingSpaces = isSpace(c) ? trailingSpaces + adv : 0.f;
        if (!skipsDrawing(c)) {
            prevGlyph = glyph;
            havePrev = haveFont;
        }
    }
    if (!cur.empty() || !layout.lines.empty() || !chars.empty()) pushLine(cur.size());
    for (const TextLine& line : layout.lines) layout.width = std::max(layout.width, line.width);
    layout.height = layout.lineHeight * static_cast<float>(layout.lines.size());
    return layout;
}

float FontRenderer::measureWidth(const std::string& text, const std::string& fontName, float fontSize) {
    return layoutText(text, fontName, fontSize, 0.f).width;
}

namespace {

bool anyOfEight(const uint8_t* p) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word != 0;
}

bool anyOfThirtyTwo(const uint8_t* p) {
    uint64_t words[4];
    std::memcpy(words, p, sizeof words);
    return (words[0] | words[1] | words[2] | words[3]) != 0;
}

// The first i' >= i such that [i', i' + 8) holds a non-zero byte or i' + 8 > n:
// bare stretches are stepped over 32 and 8 bytes at a time.
std::size_t skipBare(const uint8_t* p, std::size_t i, std::size_t n) {
    while (i + 32 <= n && !anyOfThirtyTwo(p + i)) i += 32;
    while (i + 8 <= n && !anyOfEight(p + i)) i += 8;
    return i;
}

// The byte-wise maximum of two words of eight coverage bytes, with no branch
// per byte: a glyph's rows and a stroke's spans are merged a word at a time.
uint64_t maxOfBytes(uint64_t a, uint64_t b) {
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    // Per byte, the high bit: a's low seven bits are at least b's (no borrow
    // crosses a byte, each difference being at least 1).
    const uint64_t lowAtLeast = (a | kHigh) - (b & ~kHigh);
    const uint64_t aWins = ((a & ~b) | (~(a ^ b) & lowAtLeast)) & kHigh;
    const uint64_t mask = (aWins >> 7) * 0xFF;
    return (a & mask) | (b & ~mask);
}

// dst[i] = max(dst[i], src[i]) for i < n.
void maxInto(uint8_t* dst, const uint8_t* src, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t a;
        uint64_t b;
        std::memcpy(&a, dst + i, sizeof a);
        std::memcpy(&b, src + i, sizeof b);
        a = maxOfBytes(a, b);
        std::memcpy(dst + i, &a, sizeof a);
    }
    // A glyph's rows are often narrower than a word: four bytes at once first.
    if (i + 4 <= n) {
        uint32_t a;
        uint32_t b;
        std::memcpy(&a, dst + i, sizeof a);
        std::memcpy(&b, src + i, sizeof b);
        a = static_cast<uint32_t>(maxOfBytes(a, b));
        std::memcpy(dst + i, &a, sizeof a);
        i += 4;
    }
    for (; i < n; ++i) dst[i] = std::max(dst[i], src[i]);
}

// Each pixel takes the largest source value within the disk around it. Row
// by row: the source row's maximum over [x - j, x + j] for every j up to the
// radius (each a three-wide maximum of the last), and each row offset of the
// disk takes the one of its half width, a word at a time over the row's ink.
void dilate(const std::vector<uint8_t>& src, std::vector<uint8_t>& dst, int w, int h, float radius) {
    dst.assign(src.size(), 0);
    const int r = static_cast<int>(std::ceil(radius));
    const float limit = (radius + 0.5f) * (radius + 0.5f);
    // The disk, one span of columns [-k, k] per row offset; -1: the row has none.
    std::vector<int> halfWidth(static_cast<std::size_t>(2 * r + 1), -1);
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = 0; dx <= r; ++dx) {
            if (static_cast<float>(dx * dx + dy * dy) <= limit) halfWidth[dy + r] = dx;
        }
    }
    const long width = w;
    // Column x of spread j is spread[j * stride + x + pad]: r + 1 bare columns
    // on each side keep the three-wide reads inside.
    const long pad = r + 1;
    const long stride = width + 2 * pad;
    std::vector<uint8_t> spread(static_cast<std::size_t>((r + 1) * stride), 0);
    auto at = [&](int j, long x) { return spread.data() + j * stride + x + pad; };
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = src.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        long first = static_cast<long>(skipBare(row, 0, static_cast<std::size_t>(width)));
        while (first < width && row[first] == 0) ++first;
        if (first >= width) continue;
        long last = width;
        while (row[last - 1] == 0) --last;
        // Spread j is non-zero only on [first - j, last + j); bare around that.
        for (int j = 0; j <= r; ++j) std::memset(at(j, first - r - 1), 0, static_cast<std::size_t>(last - first + 2 * r + 2));
        std::memcpy(at(0, first), row + first, static_cast<std::size_t>(last - first));
        for (int j = 1; j <= r; ++j) {
            const uint8_t* from = at(j - 1, 0);
            uint8_t* to = at(j, 0);
            long x = first - j;
            const long end = last + j;
            for (; x + 8 <= end; x += 8) {
                uint64_t left;
                uint64_t mid;
                uint64_t right;
                std::memcpy(&left, from + x - 1, sizeof left);
                std::memcpy(&mid, from + x, sizeof mid);
                std::memcpy(&right, from + x + 1, sizeof right);
                const uint64_t m = maxOfBytes(maxOfBytes(left, mid), right);
                std::memcpy(to + x, &m, sizeof m);
            }
            for (; x < end; ++x) to[x] = std::max({from[x - 1], from[x], from[x + 1]});
        }
        for (int dy = -r; dy <= r; ++dy) {
            const int k = halfWidth[dy + r];
            const int ty = y + dy;
            if (k < 0 || ty < 0 || ty >= h) continue;
            const long x0 = std::max(0L, first - k);
            const long x1 = std::min(width, last + k);
            uint8_t* out = dst.data() + static_cast<std::size_t>(ty) * static_cast<std::size_t>(width);
            maxInto(out + x0, at(k, x0), static_cast<std::size_t>(x1 - x0));
        }
    }
}

// A running sum over the window, clipped at the edges: each pass is linear
// in the pixels whatever the radius.
void boxBlur(std::vector<uint8_t>& a, int w, int h, int r) {
    if (r <= 0) return;
    std::vector<uint8_t> tmp(a.size());
    const int span = 2 * r + 1;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = a.data() + static_cast<std::size_t>(y) * w;
        uint8_t* out = tmp.data() + static_cast<std::size_t>(y) * w;
        int sum = 0;
        for (int k = 0; k <= r && k < w; ++k) sum += row[k];
        for (int x = 0; x < w; ++x) {
            out[x] = static_cast<uint8_t>(sum / span);
            if (x + r + 1 < w) sum += row[x + r + 1];
            if (x - r >= 0) sum -= row[x - r];
        }
    }
    std::vector<int> sums(static_cast<std::size_t>(w), 0);
    for (int k = 0; k <= r && k < h; ++k) {
        const uint8_t* row = tmp.data() + static_cast<std::size_t>(k) * w;
        for (int x = 0; x < w; ++x) sums[x] += row[x];
    }
    for (int y = 0; y < h; ++y) {
        uint8_t* out = a.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x) out[x] = static_cast<uint8_t>(sums[x] / span);
        if (y + r + 1 < h) {
            const uint8_t* in = tmp.data() + static_cast<std::size_t>(y + r + 1) * w;
            for (int x = 0; x < w; ++x) sums[x] += in[x];
        }
        if (y - r >= 0) {
            const uint8_t* gone = tmp.data() + static_cast<std::size_t>(y - r) * w;
            for (int x = 0; x < w; ++x) sums[x] -= gone[x];
        }
    }
}

}  // namespace

bool FontRenderer::renderText(const std::string& text, const FontDefinition& def, TextBitmap& out) {
    // Hidden labels are made empty: they need neither a key nor the fonts looked up.
    if (drawsNothing(text, def)) {
        out = TextBitmap();
        return false;
    }
    std::string key;
    appendBytes(key, def.fontSize);
    appendBytes(key, def.alignment);
    appendBytes(key, def.vertAlignment);
    appendBytes(key, def.dimensions.width);
    appendBytes(key, def.dimensions.height);
    appendBytes(key, def.fontFillColor);
    appendBytes(key, def.shadow.shadowEnabled);
    appendBytes(key, def.shadow.shadowOffset.width);
    appendBytes(key, def.shadow.shadowOffset.height);
    appendBytes(key, def.shadow.shadowBlur);
    appendBytes(key, def.shadow.shadowOpacity);
    appendBytes(key, def.stroke.strokeEnabled);
    appendBytes(key, def.stroke.strokeColor);
    appendBytes(key, def.stroke.strokeSize);
    appendBytes(key, gForcePadding.width);
    appendBytes(key, gForcePadding.height);
    const std::string& files = impl_->fontFilesOf(def.fontName);
    appendBytes(key, files.size());
    key += files;
    key += text;
    if (const TextBitmap* kept = impl_->texts.find(key)) {
        out = *kept;
        return true;
    }
    if (!draw(text, def, out)) return false;
    // A cut bitmap is drawn again, so that the cut is logged each time.
    if (out.width < kMaxBitmapSide && out.height < kMaxBitmapSide) impl_->texts.keep(std::move(key), out);
    return true;
}

namespace {
// The bitmap's geometry for a request, before the cut to kMaxBitmapSide.
struct Frame {
    TextLayout layout;
    float size = 0.f;
    float boxW = 0.f, boxH = 0.f;
    int stroke = 0, shadowDx = 0, shadowDy = 0, blur = 0;
    int left = 0, right = 0, top = 0, bottom = 0;
    long w = 0, h = 0;
};

bool frameOf(FontRenderer& fonts, const std::string& text, const FontDefinition& def, Frame& f) {
    if (drawsNothing(text, def)) return false;
    f.size = clampFontSize(def.fontSize);
    const float dimW = finiteOr0(def.dimensions.width);
    const float dimH = finiteOr0(def.dimensions.height);

    f.layout = fonts.layoutText(text, def.fontName, f.size, dimW);
    f.boxW = dimW > 0.f ? dimW : f.layout.width;
    f.boxH = dimH > 0.f ? dimH : f.layout.height;

    int& stroke = f.stroke;
    stroke = def.stroke.strokeEnabled && def.stroke.strokeSize > 0.f && std::isfinite(def.stroke.strokeSize)
                 ? static_cast<int>(std::ceil(std::min(def.stroke.strokeSize, 16.f)))
                 : 0;
    int& shadowDx = f.shadowDx;
    int& shadowDy = f.shadowDy;
    int& blur = f.blur;
    if (def.shadow.shadowEnabled) {
        auto clampOffset = [](float v) {
            if (!std::isfinite(v)) return 0;
            return static_cast<int>(std::lround(std::max(-64.f, std::min(64.f, v))));
        };
        shadowDx = clampOffset(def.shadow.shadowOffset.width);
        shadowDy = clampOffset(def.shadow.shadowOffset.height);
        blur = std::isfinite(def.shadow.shadowBlur)
                   ? static_cast<int>(std::ceil(std::max(0.f, std::min(def.shadow.shadowBlur, 8.f))))
                   : 0;
    }
    const Size pad = gForcePadding;
    const int padW = std::isfinite(pad.width) && pad.width > 0.f ? static_cast<int>(std::lround(std::min(pad.width, 512.f))) : 0;
    const int padH = std::isfinite(pad.height) && pad.height > 0.f ? static_cast<int>(std::lround(std::min(pad.height, 512.f))) : 0;

    f.left = stroke + std::max(0, -shadowDx) + (def.shadow.shadowEnabled ? blur : 0) + padW / 2;
    f.right = stroke + std::max(0, shadowDx) + (def.shadow.shadowEnabled ? blur : 0) + (padW - padW / 2);
    f.top = stroke + std::max(0, shadowDy) + (def.shadow.shadowEnabled ? blur : 0) + padH / 2;
    f.bottom = stroke + std::max(0, -shadowDy) + (def.shadow.shadowEnabled ? blur : 0) + (padH - padH / 2);

    f.w = static_cast<long>(std::ceil(f.boxW)) + f.left + f.right;
    f.h = static_cast<long>(std::ceil(f.boxH)) + f.top + f.bottom;
    return f.w > 0 && f.h > 0;
}

}  // namespace

Size textBitmapSize(const std::string& text, const FontDefinition& def) {
    Frame f;
    if (!frameOf(*FontRenderer::getInstance(), text, def, f)) return Size();
    return Size(static_cast<float>(std::min<long>(f.w, FontRenderer::kMaxBitmapSide)),
                static_cast<float>(std::min<long>(f.h, FontRenderer::kMaxBitmapSide)));
}

bool FontRenderer::draw(const std::string& text, const FontDefinition& def, TextBitmap& out) {
    out = TextBitmap();
    Frame f;
    if (!frameOf(*this, text, def, f)) return false;
    const TextLayout& layout = f.layout;
    const float size = f.size;
    const float boxW = f.boxW;
    const float boxH = f.boxH;
    const int stroke = f.stroke;
    const int shadowDx = f.shadowDx;
    const int shadowDy = f.shadowDy;
    const int blur = f.blur;
    const int left = f.left;
    const int top = f.top;
    long w = f.w;
    long h = f.h;
    if (w > kMaxBitmapSide || h > kMaxBitmapSide) {
        log("FontRenderer: text of %ldx%ld pixels cut to %d", w, h, kMaxBitmapSide);
        w = std::min<long>(w, kMaxBitmapSide);
        h = std::min<long>(h, kMaxBitmapSide);
    }
    const int W = static_cast<int>(w);
    const int H = static_cast<int>(h);

    std::vector<uint8_t> coverage(static_cast<std::size_t>(W) * H, 0);
    Impl::Chain& chain = impl_->chainFor(def.fontName);
    const FT_F26Dot6 fixed = toFixed(size);
    const float textH = layout.height;
    float vOffset = 0.f;
    if (def.vertAlignment == TextVAlignment::CENTER) vOffset = (boxH - textH) / 2.f;
    if (def.vertAlignment == TextVAlignment::BOTTOM) vOffset = boxH - textH;

    if (!chain.slots.empty()) {
        for (std::size_t li = 0; li < layout.lines.size(); ++li) {
            const TextLine& line = layout.lines[li];
            const float baseline = static_cast<float>(top) + vOffset +
                                   static_cast<float>(li) * layout.lineHeight + layout.ascender;
            if (baseline - layout.lineHeight > static_cast<float>(H)) break;
            float hOffset = 0.f;
            if (def.alignment == TextHAlignment::CENTER) hOffset = (boxW - line.width) / 2.f;
            if (def.alignment == TextHAlignment::RIGHT) hOffset = boxW - line.width;
            float pen = static_cast<float>(left) + hOffset;
            Impl::Glyph prev;
            bool havePrev = false;
            for (char32_t c : line.text) {
                if (pen > static_cast<float>(W)) break;  // the rest is cut off
                if (skipsDrawing(c)) continue;
                if (c == U'\t') c = U' ';
                Impl::Glyph g = impl_->glyphFor(chain, c);
                if (havePrev) pen += Impl::kerning(prev, g, fixed);
                const float adv = Impl::advance(g, fixed);
                const Impl::GlyphBitmap* bm = isSpace(c) ? nullptr : impl_->bitmap(g, fixed);
                if (bm) {
                    const int ox = static_cast<int>(std::lround(pen)) + bm->left;
                    const int oy = static_cast<int>(std::lround(baseline)) - bm->top;
                    // The glyph's columns inside the bitmap.
                    const int col0 = std::max(0, -ox);
                    const int col1 = std::min(bm->width, W - ox);
                    for (int r = 0; r < bm->rows && col0 < col1; ++r) {
                        const int ty = oy + r;
                        if (ty < 0 || ty >= H) continue;
                        const uint8_t* src = bm->coverage.data() + static_cast<std::size_t>(r) * bm->width;
                        uint8_t* dst = coverage.data() + static_cast<std::size_t>(ty) * W;
                        maxInto(dst + ox + col0, src + col0, static_cast<std::size_t>(col1 - col0));
                    }
                }
                pen += adv;
                prev = g;
                havePrev = true;
            }
        }
    }

    std::vector<uint8_t> strokeAlpha;
    if (stroke > 0) dilate(coverage, strokeAlpha, W, H, std::min(def.stroke.strokeSize, 16.f));
    std::vector<uint8_t> shadowAlpha;
    uint8_t shadowScaled[256];
    if (def.shadow.shadowEnabled) {
        const std::vector<uint8_t>& source = stroke > 0 ? strokeAlpha : coverage;
        shadowAlpha.assign(source.size(), 0);
        for (int y = 0; y < H; ++y) {
            const int sy = y + shadowDy;  // y up: the shadow sits higher when dy > 0
            if (sy < 0 || sy >= H) continue;
            // The columns x whose source column x - shadowDx is inside.
            const int x0 = std::max(0, shadowDx);
            const int x1 = std::min(W, W + shadowDx);
            if (x0 >= x1) continue;
            const uint8_t* from = source.data() + static_cast<std::size_t>(sy) * W + (x0 - shadowDx);
            std::copy(from, from + (x1 - x0), shadowAlpha.data() + static_cast<std::size_t>(y) * W + x0);
        }
        boxBlur(shadowAlpha, W, H, blur);
        const float opacity = std::isfinite(def.shadow.shadowOpacity)
                                  ? std::max(0.f, std::min(1.f, def.shadow.shadowOpacity))
                                  : 0.f;
        // Applied where the layers are composited: a bare pixel stays bare.
        for (int v = 0; v < 256; ++v) shadowScaled[v] = roundToByte(v * opacity);
    }

    out.width = W;
    out.height = H;
    out.pixels.assign(static_cast<std::size_t>(W) * H * 4, 0);
    out.textBox = Rect(static_cast<float>(left), static_cast<float>(top), boxW, boxH);
    out.lineCount = layout.lines.size();
    const Color3B fill = def.fontFillColor;
    const Color3B strokeColor = def.stroke.strokeColor;
    // Premultiplied "over", back to front: shadow, stroke, fill. A pixel no
    // layer covers stays transparent black.
    auto composite = [&](uint8_t shadowA, uint8_t strokeA, uint8_t fillA, uint8_t* px) {
        float r = 0.f, g = 0.f, b = 0.f, a = 0.f;
        auto over = [&](const Color3B& c, float alpha) {
            r = r * (1.f - alpha) + c.r * alpha;
            g = g * (1.f - alpha) + c.g * alpha;
            b = b * (1.f - alpha) + c.b * alpha;
            a = a * (1.f - alpha) + 255.f * alpha;
        };
        if (shadowA) over(Color3B::black(), shadowA / 255.f);
        if (strokeA) over(strokeColor, strokeA / 255.f);
        if (fillA) over(fill, fillA / 255.f);
        px[0] = roundToByte(r);
        px[1] = roundToByte(g);
        px[2] = roundToByte(b);
        px[3] = roundToByte(a);
    };
    if (shadowAlpha.empty() && strokeAlpha.empty()) {
        // The fill alone: one colour per coverage value.
        uint8_t table[256][4];
        for (int v = 0; v < 256; ++v) composite(0, 0, static_cast<uint8_t>(v), table[v]);
        // The same colours as whole pixels, for a word's eight at once.
        uint32_t colours[256];
        std::memcpy(colours, table, sizeof colours);
        const uint8_t* fillA = coverage.data();
        uint8_t* px = out.pixels.data();
        // Most of a text's box is bare, and bare pixels stay as they are. An
        // inked word is written whole: a bare pixel's colour, table[0], is the
        // transparent black it already has.
        const std::size_t n = coverage.size();
        std::size_t i = 0;
        while (i + 8 <= n) {
            if (i + 32 <= n && !anyOfThirtyTwo(fillA + i)) {
                i += 32;
                continue;
            }
            uint8_t ink[8];
            std::memcpy(ink, fillA + i, sizeof ink);
            if (anyOfEight(ink)) {
                // The word's eight colours go out in one write.
                const uint32_t word[8] = {colours[ink[0]], colours[ink[1]], colours[ink[2]], colours[ink[3]],
                                          colours[ink[4]], colours[ink[5]], colours[ink[6]], colours[ink[7]]};
                std::memcpy(px + i * 4, word, sizeof word);
            }
            i += 8;
        }
        for (; i < n; ++i) std::memcpy(px + i * 4, table[fillA[i]], 4);
        return true;
    }
    const uint8_t* fillA = coverage.data();
    const uint8_t* shadowA = shadowAlpha.empty() ? nullptr : shadowAlpha.data();
    const uint8_t* strokeA = strokeAlpha.empty() ? nullptr : strokeAlpha.data();
    uint8_t* px = out.pixels.data();
    auto bare32 = [&](std::size_t i) {
        return !anyOfThirtyTwo(fillA + i) && (!shadowA || !anyOfThirtyTwo(shadowA + i)) &&
               (!strokeA || !anyOfThirtyTwo(strokeA + i));
    };
    auto bare8 = [&](std::size_t i) {
        return !anyOfEight(fillA + i) && (!shadowA || !anyOfEight(shadowA + i)) && (!strokeA || !anyOfEight(strokeA + i));
    };
    auto compositeAt = [&](std::size_t i) {
        const uint8_t sh = shadowA ? shadowScaled[shadowA[i]] : 0;
        const uint8_t st = strokeA ? strokeA[i] : 0;
        if (sh | st | fillA[i]) composite(sh, st, fillA[i], px + i * 4);
    };
    // Bare words are stepped over; an inked one is taken a pixel at a time.
    const std::size_t n = coverage.size();
    std::size_t i = 0;
    while (i + 8 <= n) {
        if (i + 32 <= n && bare32(i)) {
            i += 32;
            continue;
        }
        if (!bare8(i)) {
            uint8_t fills[8];
            uint8_t shadows[8] = {};
            uint8_t strokes[8] = {};
            std::memcpy(fills, fillA + i, sizeof fills);
            if (shadowA) std::memcpy(shadows, shadowA + i, sizeof shadows);
            if (strokeA) std::memcpy(strokes, strokeA + i, sizeof strokes);
            uint8_t* word = px + i * 4;
            for (int k = 0; k < 8; ++k) {
                const uint8_t sh = shadowA ? shadowScaled[shadows[k]] : 0;
                if (sh | strokes[k] | fills[k]) composite(sh, strokes[k], fills[k], word + 4 * k);
            }
        }
        i += 8;
    }
    for (; i < n; ++i) compositeAt(i);
    return true;
}

}  // namespace engine
