/*
 * Turns a font name into a file and face index by walking a chain: an override for the exact name,
 * then a font file found by path, then the bold or regular default. Every result except a directly
 * found file passes through usable(), which checks the disk at lookup time and degrades step by
 * step to whatever still exists. The setters therefore store paths unchecked and only bump the
 * generation counter, which tells callers that cached lookups are stale. Log lines are
 * deduplicated by key until the next reset.
 */
#include "engine/render/FontTable.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

const std::vector<std::string> kRegularCandidates = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
const std::vector<std::string> kBoldCandidates = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};
// Unlike the two lists above, where the first existing file wins, every file present here becomes
// a fallback, in this order.
const std::vector<std::string> kCjkCandidates = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
};

// stat follows symbolic links, so a link to a font file counts. An empty path, a directory or a
// failed stat all read as "no file".
bool isRegularFile(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Only the characters of s are lowered, so the suffix must be passed in lower case or it can never
// match.
bool endsWithNoCase(const std::string& s, const char* suffix) {
    const std::string suf(suffix);
    if (s.size() < suf.size()) return false;
    for (std::size_t i = 0; i < suf.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(s[s.size() - suf.size() + i])) != suf[i]) return false;
    }
    return true;
}

bool isFontFileName(const std::string& name) {
    return endsWithNoCase(name, ".ttf") || endsWithNoCase(name, ".ttc") || endsWithNoCase(name, ".otf");
}

}  // namespace

FontTable* FontTable::getInstance() {
    static FontTable* table = nullptr;
    if (!table) {
        // The pointer is set before the hook is registered, and the hook goes through
        // getInstance() at reset time, so it finds the finished table. The table is never deleted.
        table = new FontTable();
        registerStateReset("engine.fontTable", [] { FontTable::getInstance()->reset(); });
    }
    return table;
}

FontTable::FontTable() { reset(); }

// Also run by the constructor, so a new table and a reset one start out the same apart from the
// generation. That counter is bumped and not zeroed; otherwise a caller holding an older number
// could take a stale lookup for a current one.
void FontTable::reset() {
    // The system's fonts are looked for once per process: a reset between
    // runs cannot install or remove them, and a file gone since is still
    // caught at lookup time.
    struct Installed {
        std::string regular = firstExisting(kRegularCandidates);
        std::string bold = firstExisting(kBoldCandidates);
        std::vector<FontFace> fallbacks;
        Installed() {
            for (const std::string& path : kCjkCandidates)
                if (isRegularFile(path)) fallbacks.push_back(FontFace{path, 0, false});
        }
    };
    static const Installed installed;
    defaultPath_ = installed.regular;
    defaultBoldPath_ = installed.bold;
    defaultIndex_ = 0;
    defaultBoldIndex_ = 0;
    fallbacks_ = installed.fallbacks;
    overrides_.clear();
    logged_.clear();
    ++generation_;
}

std::string FontTable::firstExisting(const std::vector<std::string>& candidates) {
    for (const std::string& path : candidates) {
        if (isRegularFile(path)) return path;
    }
    return std::string();
}

const std::vector<std::string>& FontTable::knownFontNames() {
    static const std::vector<std::string> names = {"",      "Helvetica-Bold", "Helvetica",   "Arial",
                                                   "Thonburi", "Arial-BoldMT", "Marker Felt"};
    return names;
}

// Only the end of the name counts: "Arial-BoldMT" and "Foo Bold" are bold, "Bold Foo" is not.
bool FontTable::isBoldName(const std::string& fontName) {
    return endsWithNoCase(fontName, "-bold") || endsWithNoCase(fontName, "-boldmt") ||
           endsWithNoCase(fontName, " bold");
}

// insert() reports true only for a key not seen since the last reset. Callers prefix their keys
// ("missing:", "file:", "name:") so that different problems with the same text are each logged.
void FontTable::logOnce(const std::string& key, const std::string& line) {
    if (logged_.insert(key).second) log("%s", line.c_str());
}

void FontTable::setFontFile(const std::string& fontName, const std::string& path, int faceIndex) {
    overrides_[fontName] = FontFace{path, faceIndex, false};
    ++generation_;
}

void FontTable::setDefaultFontFile(const std::string& path, int faceIndex) {
    defaultPath_ = path;
    defaultIndex_ = faceIndex;
    ++generation_;
}

void FontTable::setDefaultBoldFontFile(const std::string& path, int faceIndex) {
    defaultBoldPath_ = path;
    defaultBoldIndex_ = faceIndex;
    ++generation_;
}

void FontTable::setFallbackFontFiles(const std::vector<std::string>& paths) {
    fallbacks_.clear();
    for (const std::string& path : paths) fallbacks_.push_back(FontFace{path, 0, false});
    ++generation_;
}

// Returns the wanted face untouched when its file exists, otherwise the best substitute. With the
// bold default gone and the regular one present, "Helvetica-Bold" gets the regular file with
// syntheticBold set, so the text still looks bold. An empty path in the result means that no
// candidate exists.
FontFace FontTable::usable(const FontFace& wanted, const std::string& fontName) {
    if (isRegularFile(wanted.path)) return wanted;
    const bool bold = isBoldName(fontName);
    if (!wanted.path.empty()) {
        logOnce("missing:" + wanted.path, "FontTable: font file '" + wanted.path + "' for '" + fontName +
                                              "' is missing; using the default font");
    }
    if (bold && isRegularFile(defaultBoldPath_)) return FontFace{defaultBoldPath_, defaultBoldIndex_, false};
    if (isRegularFile(defaultPath_)) return FontFace{defaultPath_, defaultIndex_, bold};
    if (bold && isRegularFile(defaultBoldPath_)) return FontFace{defaultBoldPath_, defaultBoldIndex_, false};
    // Last resort: a fallback face meant for missing glyphs is used as the main font.
    for (const FontFace& f : fallbacks_) {
        if (isRegularFile(f.path)) return FontFace{f.path, f.faceIndex, bold};
    }
    logOnce("nofont", "FontTable: no font file is installed; text is measured, not drawn");
    return FontFace{};
}

FontFace FontTable::faceForName(const std::string& fontName) {
    // Overrides come first, so even a known name or a font file path can be remapped.
    auto it = overrides_.find(fontName);
    if (it != overrides_.end()) return usable(it->second, fontName);

    if (isFontFileName(fontName)) {
        const std::string full = FileUtils::getInstance()->fullPathForFilename(fontName);
        if (!full.empty() && isRegularFile(full)) return FontFace{full, 0, false};
        logOnce("file:" + fontName, "FontTable: font file '" + fontName + "' not found; using the default font");
        // The empty name makes usable() treat the request as not bold, so the regular default is
        // tried first.
        return usable(FontFace{defaultPath_, defaultIndex_, false}, std::string());
    }

    const auto& known = knownFontNames();
    // An unknown name is only logged here; its ending still decides the weight below, so
    // "Foo-Bold" gets the bold default.
    if (std::find(known.begin(), known.end(), fontName) == known.end()) {
        logOnce("name:" + fontName, "FontTable: unknown font '" + fontName + "'; using the default font");
    }
    if (isBoldName(fontName)) return usable(FontFace{defaultBoldPath_, defaultBoldIndex_, false}, fontName);
    return usable(FontFace{defaultPath_, defaultIndex_, false}, fontName);
}

// Missing files are filtered out on each call. Bold names mark every fallback for synthetic
// emboldening, whatever the main face is.
std::vector<FontFace> FontTable::fallbackFacesForName(const std::string& fontName) {
    const bool bold = isBoldName(fontName);
    std::vector<FontFace> out;
    for (const FontFace& f : fallbacks_) {
        if (isRegularFile(f.path)) out.push_back(FontFace{f.path, f.faceIndex, bold});
    }
    return out;
}

}  // namespace engine
