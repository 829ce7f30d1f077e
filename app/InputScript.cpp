/*
 * Turns the text of an input script into events ordered by frame and rejects the whole script at
 * its first bad line. The file loader hands its bytes to the parser, which tries each line first
 * as a "text" line, whose raw remainder counts, and then as words with the '#' comment cut off.
 * One table maps action names to event kinds. An error gains context on its way up: the reason,
 * then the line number, then the path. The parser empties the output list at the start and again
 * on failure, so a bad script leaves no events behind.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/io/BoundedRead.h"

namespace host {

namespace {

// The whole string must be a decimal number: "12x" stops at 'x' and fails. `out` is written only
// on success; sign and range are left to the callers.
bool toLong(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an older error would
    // otherwise reject a good number.
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

// Fractions and negative values pass, and nothing compares them with the frame size. An overflow
// comes back as infinity, so the isfinite test rejects it along with the words "inf" and "nan",
// which strtof accepts.
bool toCoordinate(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// `touch` marks the actions that take X Y [ID].
struct Verb {
    const char* name;
    ScriptEvent::Kind kind;
    bool touch;
};

// Read in both directions: the parser looks up the name, scriptEventName() the kind. "tap" has no
// row because it becomes a begin and an end event.
const Verb kVerbs[] = {
    {"touch-begin", ScriptEvent::Kind::TouchBegin, true},
    {"touch-move", ScriptEvent::Kind::TouchMove, true},
    {"touch-end", ScriptEvent::Kind::TouchEnd, true},
    {"touch-cancel", ScriptEvent::Kind::TouchCancel, true},
    {"back", ScriptEvent::Kind::Back, false},
    {"menu", ScriptEvent::Kind::Menu, false},
    {"background", ScriptEvent::Kind::Background, false},
    {"foreground", ScriptEvent::Kind::Foreground, false},
    {"quit", ScriptEvent::Kind::Quit, false},
    {"text", ScriptEvent::Kind::Text, false},
    {"sdk-switch", ScriptEvent::Kind::SdkSwitch, false},
    {"sdk-logout", ScriptEvent::Kind::SdkLogout, false},
    {"screenshot", ScriptEvent::Kind::Screenshot, false},
};

// The argument of "text": the rest of the line, or a quoted string to keep
// spaces at its ends or a '#' (escapes: backslash before a quote, a backslash,
// n or t).
bool parseTextArgument(const std::string& rest, std::string& out, std::string& why) {
    std::size_t i = rest.find_first_not_of(" \t\r");
    if (i == std::string::npos || rest[i] == '#') {
        why = "text takes a STRING";
        return false;
    }
    out.clear();
    if (rest[i] != '"') {
        const std::size_t hash = rest.find('#', i);
        std::string plain = rest.substr(i, hash == std::string::npos ? std::string::npos : hash - i);
        // The first character is known not to be blank, so a last such character is found too. The
        // rest ` hello  # greeting` gives "hello".
        plain.erase(plain.find_last_not_of(" \t\r") + 1);
        out = plain;
        return true;
    }
    for (++i; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '"') {
            const std::size_t after = rest.find_first_not_of(" \t\r", i + 1);
            if (after != std::string::npos && rest[after] != '#') {
                why = "unexpected characters after the quoted text";
                return false;
            }
            return true;
        }
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        // A backslash that ends the line has nothing to escape; leaving the loop reports it as a
        // text without its closing quote.
        if (++i >= rest.size()) break;
        switch (rest[i]) {
            case '"': out.push_back('"'); break;
            case '\\': out.push_back('\\'); break;
            case 'n': out.push_back('\n'); break;
            case 't': out.push_back('\t'); break;
            default:
                why = std::string("bad escape \\") + rest[i] + " in the text";
                return false;
        }
    }
    why = "the quoted text does not end";
    return false;
}

}  // namespace

const char* scriptEventName(ScriptEvent::Kind kind) {
    for (const Verb& v : kVerbs)
        if (v.kind == kind) return v.name;
    return "?";
}

bool loadInputScriptFile(const std::string& path, InputScript& out, std::string& error) {
    std::vector<unsigned char> bytes;
    std::string why;
    if (!engine::readRegularFile(path, kMaxScriptBytes, bytes, why)) {
        error = path + ": " + why;
        return false;
    }
    // Building the string from the byte range keeps NUL bytes in it, so the parser can report them
    // with their line.
    if (!parseInputScript(std::string(bytes.begin(), bytes.end()), out, why)) {
        error = path + ": " + why;
        return false;
    }
    return true;
}

bool parseInputScript(const std::string& text, InputScript& out, std::string& error) {
    out.events.clear();
    std::istringstream lines(text);
    std::string raw;
    int lineNo = 0;
    // Returns false so that a check can report and leave in one `return fail(...)`.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        out.events.clear();
        return false;
    };
    while (std::getline(lines, raw)) {
        ++lineNo;
        // A NUL would cut the line short wherever it is read as C text.
        if (raw.find('\0') != std::string::npos) return fail("a NUL byte in the line");
        {
            // "text" reads the raw rest of its line: a quoted '#' is no comment.
            std::istringstream head(raw);
            // A '#' in the first word means that "text" stands inside a comment, as in "#5 text
            // hi", so such a line goes on to the general path below.
            std::string frameWord, verbWord;
            if (head >> frameWord >> verbWord && verbWord == "text" && frameWord.find('#') == std::string::npos) {
                ScriptEvent e;
                e.line = lineNo;
                e.kind = ScriptEvent::Kind::Text;
                if (!toLong(frameWord, e.frame) || e.frame < 0) return fail("'" + frameWord + "' is not a frame number");
                std::string rest, why;
                std::getline(head, rest);
                if (!parseTextArgument(rest, e.text, why)) return fail(why);
                out.events.push_back(e);
                continue;
            }
        }
        auto hash = raw.find('#');
        if (hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;

        ScriptEvent e;
        e.line = lineNo;
        if (!toLong(w[0], e.frame) || e.frame < 0) return fail("'" + w[0] + "' is not a frame number");
        if (w.size() < 2) return fail("a frame number needs an action after it");

        const Verb* verb = nullptr;
        // "10 tap 100 200" gives a TouchBegin on frame 10 and a TouchEnd on frame 11, both for
        // touch 0 at (100, 200).
        if (w[1] == "tap") {
            // Shorthand: a touch that begins on this frame and ends on the next.
            if (w.size() != 4 && w.size() != 5) return fail("tap takes X Y [ID]");
            ScriptEvent begin = e, end = e;
            begin.kind = ScriptEvent::Kind::TouchBegin;
            end.kind = ScriptEvent::Kind::TouchEnd;
            long id = 0;
            if (!toCoordinate(w[2], begin.x) || !toCoordinate(w[3], begin.y)) return fail("bad tap position");
            if (w.size() == 5 && (!toLong(w[4], id) || id < 0 || id > 1000)) return fail("bad touch id");
            begin.touchId = end.touchId = static_cast<int>(id);
            end.x = begin.x;
            end.y = begin.y;
            end.frame = e.frame + 1;
            out.events.push_back(begin);
            out.events.push_back(end);
            continue;
        }
        for (const Verb& v : kVerbs)
            if (w[1] == v.name) verb = &v;
        if (!verb) return fail("unknown action '" + w[1] + "'");
        // Reached when a '#' touches the word, as in "5 text#hi": the check above read "text#hi",
        // and cutting the comment then left a bare "text".
        if (verb->kind == ScriptEvent::Kind::Text) return fail("text takes a STRING");
        e.kind = verb->kind;
        if (verb->kind == ScriptEvent::Kind::SdkSwitch) {
            if (w.size() != 3 || w[2].find('=') != std::string::npos) return fail("sdk-switch takes a USER without '='");
            e.text = w[2];
        } else if (verb->kind == ScriptEvent::Kind::Screenshot) {
            if (w.size() != 3) return fail("screenshot takes a FILE");
            e.text = w[2];
        } else if (verb->touch) {
            if (w.size() != 4 && w.size() != 5) return fail(w[1] + " takes X Y [ID]");
            if (!toCoordinate(w[2], e.x) || !toCoordinate(w[3], e.y)) return fail("bad touch position");
            long id = 0;
            if (w.size() == 5 && (!toLong(w[4], id) || id < 0 || id > 1000)) return fail("bad touch id");
            e.touchId = static_cast<int>(id);
        } else if (w.size() != 2) {
            return fail(w[1] + " takes no arguments");
        }
        out.events.push_back(e);
    }
    // Lines may come in any frame order, and a tap puts its end one frame ahead. "10 tap 1 1"
    // followed by "10 back" is stored as begin, end, back and sorts to begin, back, end; a plain
    // sort could also swap events of the same frame.
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

}  // namespace host
