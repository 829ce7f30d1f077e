/*
 * Turns property list data into a SpriteSheet. parseSpriteSheet builds the PlistValue tree and
 * hands it to readSpriteSheet, which settles the format first, because readFrame needs it to know
 * which keys an entry uses. A missing frames dict or an unknown format fails the whole sheet,
 * while a bad entry costs only that frame. The three string parsers share numbersOf.
 */
#include "engine/render/SpriteSheet.h"

#include <cmath>
#include <cstdlib>

#include "engine/render/Plist.h"

namespace engine {

namespace {

// The numbers of a brace-and-comma text, in order; false on anything else.
bool numbersOf(const std::string& text, std::vector<float>& out, std::size_t expected) {
    out.clear();
    const char* p = text.c_str();
    while (*p) {
        const char c = *p;
        // Separators are skipped without checking how they nest, so "{{2,3},{10,20}}" and "2 3 10
        // 20" both give 2, 3, 10, 20.
        if (c == '{' || c == '}' || c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++p;
            continue;
        }
        char* end = nullptr;
        const float v = std::strtof(p, &end);
        // strtof also accepts "nan" and "inf" and returns infinity on overflow, as for "1e99";
        // those are refused here along with text that starts no number, where end stays at p.
        if (end == p || !std::isfinite(v)) return false;
        out.push_back(v);
        if (out.size() > expected) return false;
        p = end;
    }
    return out.size() == expected;
}

// The limit lies below 2^24, so whole numbers that pass keep their exact value when readFrame
// casts them to float.
bool finite(double v) { return std::isfinite(v) && std::fabs(v) < 1e7; }

bool readFrame(const std::string& name, const PlistValue& d, int format, SheetFrame& f) {
    if (!d.isDict()) return false;
    f.name = name;
    auto number = [&](const char* key, double& out) {
        const PlistValue* v = d.get(key);
        if (!v) return false;
        // The NAN fallback fails finite(), so a value that gives no number counts as a missing
        // key. out may then hold NAN, which is why callers return or overwrite it.
        out = v->asNumber(NAN);
        return finite(out);
    };
    auto text = [&](const char* key) {
        const PlistValue* v = d.get(key);
        return v ? v->asString() : std::string();
    };
    switch (format) {
        case 0: {
            double x, y, w, h, ox, oy, ow, oh;
            if (!number("x", x) || !number("y", y) || !number("width", w) || !number("height", h)) return false;
            if (!number("offsetX", ox)) ox = 0;
            if (!number("offsetY", oy)) oy = 0;
            if (!number("originalWidth", ow)) ow = w;
            if (!number("originalHeight", oh)) oh = h;
            f.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
            f.offset = Point(static_cast<float>(ox), static_cast<float>(oy));
            // Whole pixels, as the packer meant them.
            f.originalSize = Size(std::fabs(std::trunc(static_cast<float>(ow))), std::fabs(std::trunc(static_cast<float>(oh))));
            break;
        }
        case 1:
        case 2: {
            // Only the frame rect is required; a missing or malformed offset or sourceSize falls
            // back to a default.
            if (!parseRectString(text("frame"), f.rect)) return false;
            if (!parsePointString(text("offset"), f.offset)) f.offset = Point();
            if (!parseSizeString(text("sourceSize"), f.originalSize)) f.originalSize = f.rect.size;
            if (format == 2) {
                const PlistValue* r = d.get("rotated");
                f.rotated = r && r->asBool();
            }
            break;
        }
        case 3: {
            Size spriteSize;
            Rect textureRect;
            if (!parseSizeString(text("spriteSize"), spriteSize) || !parseRectString(text("textureRect"), textureRect)) {
                return false;
            }
            // The size inside textureRect is dropped: "{{4,6},{20,10}}" with spriteSize "{10,20}"
            // gives a rect at (4, 6), 10 wide and 20 high.
            f.rect = Rect(textureRect.origin, spriteSize);
            if (!parsePointString(text("spriteOffset"), f.offset)) f.offset = Point();
            if (!parseSizeString(text("spriteSourceSize"), f.originalSize)) f.originalSize = spriteSize;
            const PlistValue* r = d.get("textureRotated");
            f.rotated = r && r->asBool();
            if (const PlistValue* aliases = d.get("aliases"); aliases && aliases->isArray()) {
                for (const PlistValue& a : aliases->array) {
                    const std::string alias = a.asString();
                    if (!alias.empty()) f.aliases.push_back(alias);
                }
            }
            break;
        }
        default: return false;
    }
    // Zero sizes pass, and offsets may be negative.
    return f.rect.size.width >= 0 && f.rect.size.height >= 0 && f.rect.origin.x >= 0 && f.rect.origin.y >= 0 &&
           f.originalSize.width >= 0 && f.originalSize.height >= 0;
}

}  // namespace

bool parsePointString(const std::string& text, Point& out) {
    std::vector<float> n;
    if (!numbersOf(text, n, 2)) return false;
    out = Point(n[0], n[1]);
    return true;
}

bool parseSizeString(const std::string& text, Size& out) {
    std::vector<float> n;
    if (!numbersOf(text, n, 2)) return false;
    out = Size(n[0], n[1]);
    return true;
}

bool parseRectString(const std::string& text, Rect& out) {
    std::vector<float> n;
    if (!numbersOf(text, n, 4)) return false;
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

bool readSpriteSheet(const PlistValue& root, SpriteSheet& out, std::string& error) {
    out = SpriteSheet();
    const PlistValue* frames = root.get("frames");
    if (!frames || !frames->isDict()) {
        error = "the sheet has no \"frames\" dict";
        return false;
    }
    if (const PlistValue* meta = root.get("metadata"); meta && meta->isDict()) {
        if (const PlistValue* format = meta->get("format")) {
            // A value that gives no number becomes -1 and is refused like an unknown format. The
            // comparison is made on the double, so 2.5 fails instead of being cut to 2. Without a
            // format key the sheet stays at format 0.
            const double f = format->asNumber(-1);
            if (f != 0 && f != 1 && f != 2 && f != 3) {
                error = "unknown sheet format " + format->asString();
                return false;
            }
            out.format = static_cast<int>(f);
        }
        if (const PlistValue* name = meta->get("textureFileName")) out.textureFileName = name->asString();
    }
    for (const auto& [name, value] : frames->dict) {
        SheetFrame frame;
        if (name.empty() || !readFrame(name, value, out.format, frame)) {
            ++out.skippedFrames;
            continue;
        }
        out.frames.push_back(std::move(frame));
    }
    return true;
}

bool parseSpriteSheet(const char* data, std::size_t size, SpriteSheet& out, std::string& error) {
    PlistValue root;
    if (!parsePlist(data, size, root, error)) {
        // readSpriteSheet, which otherwise resets out, is not reached on this path; clearing here
        // keeps a reused out from showing an earlier sheet's frames.
        out = SpriteSheet();
        return false;
    }
    return readSpriteSheet(root, out, error);
}

}  // namespace engine
