/*
 * Replaces and splits strings and collects sprite-sheet frame names into lists. One of the two
 * plist functions reads the names from the sheet, and the other calls it and then shortens them.
 * split() starts its list afresh, while the free functions add to what the caller's list already
 * holds.
 */
#include "Util/StringUtil.h"

#include "engine/io/FileUtils.h"
#include "engine/render/Plist.h"

namespace Util {

int StringUtil::replace(std::string& text, const std::string& find, const std::string& replacement) {
    if (find.empty()) return 0;
    // Rescanning from the start of a replacement that holds `find` finds it again forever.
    const bool rescan = replacement.find(find) == std::string::npos;
    int count = 0;
    std::string::size_type pos = 0;
    // The search does not go back before pos: removing "ab" from "aabb" leaves "ab", because the
    // newly formed match starts one character earlier.
    while ((pos = text.find(find, pos)) != std::string::npos) {
        text.replace(pos, find.size(), replacement);
        ++count;
        if (!rescan) pos += replacement.size();
    }
    return count;
}

int StringUtil::split(std::vector<std::string>& out, const std::string& text, const std::string& separator) {
    // Neither text nor separator may be an element of out, since this destroys the elements before
    // they are read.
    out.clear();
    if (text.empty()) return 0;
    if (separator.empty()) {
        out.push_back(text);
        return 1;
    }
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type end = text.find(separator, start);
        if (end == std::string::npos) break;
        out.emplace_back(text, start, end - start);
        start = end + separator.size();
    }
    out.emplace_back(text, start);
    return static_cast<int>(out.size());
}

std::vector<std::string> StringUtil::split(const std::string& text, const std::string& separator) {
    std::vector<std::string> out;
    split(out, text, separator);
    return out;
}

int GetMatchHeaderString(std::vector<std::string>& out, const std::vector<std::string>& in, const std::string& head) {
    int count = 0;
    for (const std::string& s : in) {
        // compare() takes no more than s has, so a text shorter than head does not match, and an
        // empty head matches everything. in and out must be different lists, as push_back can move
        // the elements being walked.
        if (s.compare(0, head.size(), head) == 0) {
            out.push_back(s);
            ++count;
        }
    }
    return count;
}

int GetPlistFramesNameArray(std::vector<std::string>& out, const char* sheet) {
    if (!sheet) return 0;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    auto bytes = files->getDataFromFile(files->fullPathForFilename(sheet));
    if (!bytes) return 0;
    engine::PlistValue root;
    std::string error;
    if (!engine::parsePlist(reinterpret_cast<const char*>(bytes->data()), bytes->size(), root, error)) return 0;
    const engine::PlistValue* frames = root.get("frames");
    if (!frames || !frames->isDict()) return 0;
    for (const auto& frame : frames->dict) out.push_back(frame.first);
    // Counts the frames of this sheet only, not the names out held before.
    return static_cast<int>(frames->dict.size());
}

int GetPlistFramesTitleArray(std::vector<std::string>& out, const char* sheet) {
    // The result is not looked at: when the sheet cannot be read, names already in out are still
    // cut and counted. A name such as "coin.01.png" becomes "coin".
    GetPlistFramesNameArray(out, sheet);
    for (std::string& name : out) {
        const std::string::size_type dot = name.find('.');
        if (dot != std::string::npos) name.erase(dot);
    }
    return static_cast<int>(out.size());
}

}  // namespace Util
