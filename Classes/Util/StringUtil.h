#pragma once
// String splitting and replacing shared by the loaders and screens.

#include <string>
#include <vector>

namespace Util {

class StringUtil {
public:
    // Replaces every occurrence of `find` in `text`; returns how many. After
    // each replacement the search starts again where it began, so a match that
    // the replacement makes up with what follows is replaced too ("ab" -> "a"
    // turns "abb" into "a" with two replacements). When the replacement holds
    // `find` that would never end: the search then goes on after it. An empty
    // `find` replaces nothing.
    static int replace(std::string& text, const std::string& find, const std::string& replacement);

    // Clears `out` and appends the pieces of `text` between separators in
    // order, empty ones included, and the rest after the last separator even
    // when it is empty ("a,b," gives a, b and ""). An empty text gives no
    // pieces; an empty separator gives the whole text as one piece. Returns
    // the number of pieces.
    static int split(std::vector<std::string>& out, const std::string& text, const std::string& separator);
    static std::vector<std::string> split(const std::string& text, const std::string& separator);
};

// Appends to `out` every text of `in` that begins with `head`; returns how many
// (sprite-sheet frame names by prefix).
int GetMatchHeaderString(std::vector<std::string>& out, const std::vector<std::string>& in, const std::string& head);

// Appends the frame names of a sprite sheet (the keys of its "frames"
// dictionary, in file order) to `out`; returns how many. 0 when the sheet or
// its "frames" cannot be read.
int GetPlistFramesNameArray(std::vector<std::string>& out, const char* sheet);
// As above, then cuts every name of `out` before its first "."; returns the
// size of `out`.
int GetPlistFramesTitleArray(std::vector<std::string>& out, const char* sheet);

}  // namespace Util
