#pragma once
// The host's window (--window): shows the rasterised frames and turns the
// mouse and keyboard into what a device reports. Only the host sees it; the
// game gets touches, the back key and the lifecycle as on a phone.

#include <memory>
#include <string>
#include <vector>

#include "app/InputScript.h"

namespace engine {
class CommandList;
class Framebuffer;
}

namespace host {

class Window {
public:
    virtual ~Window() = default;

    // Whether this build can open a window at all.
    static bool supported();
    // A window for frames of `frameWidth` x `frameHeight`; null with the
    // reason in `error` (no display, no window support in this build).
    static std::unique_ptr<Window> open(int frameWidth, int frameHeight, const std::string& title,
                                        std::string& error);

    // What the player did since the last call, as script events (frame
    // pixels): the left button as touch 0, Escape as Back, focus and
    // minimising as Background/Foreground, closing as Quit, and, while
    // `keyboardOpen`, the typed entry as Text when Enter is pressed.
    virtual void poll(std::vector<ScriptEvent>& out, bool keyboardOpen) = 0;
    // Shows `frame` scaled into the window.
    virtual void present(const engine::Framebuffer& frame) = 0;
    // Draws the recorded frame with the window's own renderer and shows it;
    // false, with nothing shown, when the renderer cannot draw every command
    // as the rasteriser would (the caller then presents the rasterised frame).
    virtual bool draw(const engine::CommandList& frame) {
        (void)frame;
        return false;
    }
    virtual void setTitle(const std::string& title) = 0;
};

}  // namespace host
