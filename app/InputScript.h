#pragma once
// The host's input script: what the player does, frame by frame. The format
// is described in docs/input-script.md.

#include <cstddef>
#include <string>
#include <vector>

namespace host {

struct ScriptEvent {
    enum class Kind {
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel,
        Back,
        Menu,
        Background,
        Foreground,
        Quit,
        Text,
        // The account SDK's own screens: another account, or a logout.
        SdkSwitch,
        SdkLogout,
        // A PNG file of what the screen shows.
        Screenshot
    };
    long frame = 0;
    Kind kind = Kind::Quit;
    int touchId = 0;
    // Frame pixels, top-left origin, as a device reports them.
    float x = 0.f;
    float y = 0.f;
    // Text: what the keyboard types into the focused text field;
    // SdkSwitch: the user signed in instead; Screenshot: the file.
    std::string text;
    int line = 0;
};

struct InputScript {
    // Sorted by frame; events of one frame keep their order in the file.
    std::vector<ScriptEvent> events;
};

// Parses the text of a script. On the first bad line returns false with
// "line N: reason" in `error`.
bool parseInputScript(const std::string& text, InputScript& out, std::string& error);

// Reads and parses the script file at `path`: a regular file of at most
// kMaxScriptBytes. False with "PATH: reason" in `error` otherwise.
constexpr std::size_t kMaxScriptBytes = 16u << 20;
bool loadInputScriptFile(const std::string& path, InputScript& out, std::string& error);

const char* scriptEventName(ScriptEvent::Kind kind);

}  // namespace host
