#pragma once
// Which font file draws a font name. The game names fonts the way a phone
// does ("Helvetica-Bold", "Helvetica", "Arial", "Thonburi"); here they map
// to free fonts installed from Debian packages:
//
//   bold names ("Helvetica-Bold", "Arial-BoldMT", any name ending "-Bold")
//                                        -> DejaVu Sans Bold
//   everything else, and the default ""  -> DejaVu Sans
//   glyphs the Latin font lacks (Chinese, Japanese, Korean, fullwidth forms)
//                                        -> WenQuanYi Micro Hei, then Noto Sans CJK
//
// A name that is itself a font file ("fonts/x.ttf") found through FileUtils
// is used as it is. A name the table does not know, or a mapped file that
// is missing, falls back to the default font and logs once per name.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

struct FontFace {
    std::string path;   // empty: no usable file at all
    int faceIndex = 0;  // index inside a .ttc collection
    // Asked for bold but the file is a regular face (fallback glyphs): the
    // renderer emboldens the outlines.
    bool syntheticBold = false;

    bool operator==(const FontFace& o) const {
        return path == o.path && faceIndex == o.faceIndex && syntheticBold == o.syntheticBold;
    }
};

class FontTable {
public:
    static FontTable* getInstance();

    FontTable(const FontTable&) = delete;
    FontTable& operator=(const FontTable&) = delete;

    // The face for a font name; never fails (the path may be empty when no
    // font file is installed at all, and that is logged once).
    FontFace faceForName(const std::string& fontName);
    // Faces tried, in order, for characters the name's face has no glyph for.
    std::vector<FontFace> fallbackFacesForName(const std::string& fontName);

    // Whether a name asks for a bold face.
    static bool isBoldName(const std::string& fontName);

    // Overrides (tests, other machines). A mapping to a missing file is kept
    // and falls back at lookup time.
    void setFontFile(const std::string& fontName, const std::string& path, int faceIndex = 0);
    void setDefaultFontFile(const std::string& path, int faceIndex = 0);
    void setDefaultBoldFontFile(const std::string& path, int faceIndex = 0);
    void setFallbackFontFiles(const std::vector<std::string>& paths);

    // The names the table maps by itself.
    static const std::vector<std::string>& knownFontNames();

    // Back to the built-in table; forgets what was logged.
    void reset();

    // Changes whenever a mapping changes, so callers may cache lookups.
    unsigned int generation() const { return generation_; }

private:
    FontTable();
    // First existing candidate, or empty.
    static std::string firstExisting(const std::vector<std::string>& candidates);
    FontFace usable(const FontFace& wanted, const std::string& fontName);
    void logOnce(const std::string& key, const std::string& line);

    std::string defaultPath_;
    std::string defaultBoldPath_;
    int defaultIndex_ = 0;
    int defaultBoldIndex_ = 0;
    std::vector<FontFace> fallbacks_;
    std::unordered_map<std::string, FontFace> overrides_;
    std::unordered_set<std::string> logged_;
    unsigned int generation_ = 0;
};

}  // namespace engine
