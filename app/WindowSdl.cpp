// The window through SDL2. SDL starts only when a window is asked for, so a
// headless run never needs a display.
#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/SdlFrameDrawer.h"
#include "app/Window.h"
#include "app/WindowGeometry.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/Rasterizer.h"

namespace host {

namespace {

// False for an empty rectangle.
bool fitInto(const PixelRect& r, SDL_Rect& out) {
    if (r.width <= 0 || r.height <= 0) return false;
    out.x = r.x;
    out.y = r.y;
    out.w = r.width;
    out.h = r.height;
    return true;
}

// SDL's video subsystem, shut down with the last window.
class SdlWindow : public Window {
public:
    // Takes over the window and the renderer: the destructor destroys both. The frame size given
    // here is the one mouse positions are mapped to, whatever size is later presented.
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer, int frameWidth, int frameHeight)
        : window_(window), renderer_(renderer), drawer_(std::make_unique<SdlFrameDrawer>(renderer)),
          frameWidth_(frameWidth), frameHeight_(frameHeight) {}
    // The order matters. The drawer was built on the renderer, so it goes while the renderer still
    // exists, and SDL_DestroyRenderer frees the renderer's textures, so destroying texture_ after
    // it would touch freed memory.
    ~SdlWindow() override {
        drawer_.reset();
        if (texture_) SDL_DestroyTexture(texture_);
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
    }

    // The keyboard change is applied before the queue is drained, so the events of this call are
    // already read under the new state. The entry is emptied on opening and on closing, so text
    // left from one field does not turn up in the next.
    void poll(std::vector<ScriptEvent>& out, bool keyboardOpen) override {
        if (keyboardOpen != textInput_) {
            textInput_ = keyboardOpen;
            entry_.clear();
            if (textInput_) SDL_StartTextInput();
            else SDL_StopTextInput();
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e, out);
    }

    // Shows a finished pixel frame. The texture is kept between calls and made anew only when the
    // frame size changes; if that fails, texture_ stays null, this frame is dropped and the next
    // call tries again.
    void present(const engine::Framebuffer& frame) override {
        const int w = frame.getWidth(), h = frame.getHeight();
        if (w <= 0 || h <= 0) return;
        if (!texture_ || textureWidth_ != w || textureHeight_ != h) {
            if (texture_) SDL_DestroyTexture(texture_);
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
            if (!texture_) return;
            textureWidth_ = w;
            textureHeight_ = h;
        }
        // The last argument is the length of a row in bytes: four per RGBA pixel with no padding,
        // so a 640 wide frame has rows of 2560 bytes.
        SDL_UpdateTexture(texture_, nullptr, frame.pixels().data(), w * 4);
        // The renderer's output size is the measure SDL_RenderCopy draws in. toFrame asks for the
        // window size instead, because mouse positions come in that one.
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(renderer_, &outW, &outH);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_Rect dst{};
        if (fitInto(fitFrame(w, h, outW, outH), dst)) SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
        SDL_RenderPresent(renderer_);
    }

    // Draws recorded commands straight through the renderer, without texture_. False means that
    // nothing was presented: either the list was turned down before the window was touched, or the
    // drawer failed after the clear and the partial picture was left unshown.
    bool draw(const engine::CommandList& frame) override {
        const int w = static_cast<int>(std::lround(frame.targetSizeInPixels.width));
        const int h = static_cast<int>(std::lround(frame.targetSizeInPixels.height));
        if (w <= 0 || h <= 0 || !drawer_->canDraw(frame)) return false;
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(renderer_, &outW, &outH);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const PixelRect area = fitFrame(w, h, outW, outH);
        // Minimised: nothing to draw into, and nothing to rasterise either.
        if (area.width > 0 && area.height > 0 && !drawer_->draw(frame, w, h, area)) return false;
        SDL_RenderPresent(renderer_);
        return true;
    }

    void setTitle(const std::string& title) override { SDL_SetWindowTitle(window_, title.c_str()); }

private:
    // Works out the fit again for each event, so a resized window maps correctly without any
    // resize handling. False when the window or the frame has no size.
    bool toFrame(int wx, int wy, float& x, float& y) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return windowToFrame(fitFrame(frameWidth_, frameHeight_, w, h), frameWidth_, frameHeight_, wx, wy, x, y);
    }

    void push(std::vector<ScriptEvent>& out, ScriptEvent::Kind kind, float x = 0.f, float y = 0.f) {
        ScriptEvent ev;
        ev.kind = kind;
        ev.x = x;
        ev.y = y;
        out.push_back(std::move(ev));
    }

    // Ends the current press, if there is one, at the last known position. Clearing pressed_ first
    // means a run of events that each call this yields a single end or cancel.
    void lift(std::vector<ScriptEvent>& out, ScriptEvent::Kind kind) {
        if (!pressed_) return;
        pressed_ = false;
        push(out, kind, lastX_, lastY_);
    }

    // Turns one SDL event into zero or more script events. The mouse acts as a single finger: each
    // TouchBegin is followed by at most one TouchEnd or TouchCancel before another can begin, and
    // moves are reported only in between.
    void handle(const SDL_Event& e, std::vector<ScriptEvent>& out) {
        using K = ScriptEvent::Kind;
        float x = 0.f, y = 0.f;
        switch (e.type) {
            // The touch is cancelled before Quit is pushed, so the reader sees the press end
            // first.
            case SDL_QUIT: lift(out, K::TouchCancel); push(out, K::Quit); break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button != SDL_BUTTON_LEFT || pressed_ || !toFrame(e.button.x, e.button.y, x, y)) break;
                pressed_ = true;
                lastX_ = x;
                lastY_ = y;
                push(out, K::TouchBegin, x, y);
                break;
            case SDL_MOUSEMOTION:
                // Positions are whole frame pixels, so small motions can land on the same one:
                // with a 320 wide frame shown 640 wide from x 0, window x 10 and 11 both give 5.
                // Such repeats are dropped.
                if (!pressed_ || !toFrame(e.motion.x, e.motion.y, x, y) || (x == lastX_ && y == lastY_)) break;
                lastX_ = x;
                lastY_ = y;
                push(out, K::TouchMove, x, y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT || !pressed_) break;
                // If the point cannot be mapped, the last position stands and the touch still
                // ends, so pressed_ cannot stay stuck.
                if (toFrame(e.button.x, e.button.y, x, y)) {
                    lastX_ = x;
                    lastY_ = y;
                }
                lift(out, K::TouchEnd);
                break;
            case SDL_KEYDOWN:
                // Auto-repeat is ignored for every key here, so holding Escape gives one Back and
                // holding Backspace removes one character.
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                    push(out, K::Back);
                } else if (textInput_ && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)) {
                    // Enter sends the collected entry, even when it is empty, and starts a new
                    // one. Text input itself stays on until poll is told that the keyboard has
                    // closed.
                    ScriptEvent ev;
                    ev.kind = K::Text;
                    ev.text = entry_;
                    entry_.clear();
                    out.push_back(std::move(ev));
                } else if (textInput_ && e.key.keysym.sym == SDLK_BACKSPACE && !entry_.empty()) {
                    // Drops the last UTF-8 character, continuation bytes and all.
                    std::size_t n = entry_.size() - 1;
                    while (n > 0 && (static_cast<unsigned char>(entry_[n]) & 0xC0) == 0x80) --n;
                    // For "aé" (bytes 61 C3 A9) n starts at 2, steps back over A9 to C3 at 1, and
                    // the erase leaves "a".
                    entry_.erase(n);
                }
                break;
            case SDL_TEXTINPUT:
                // Bounded like a script line: a held key cannot grow it without end.
                if (textInput_ && entry_.size() < kMaxEntryBytes) entry_ += e.text.text;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    // One minimise can raise several of these, and each pushes its own Background,
                    // so readers must accept repeats. TouchCancel comes only with the first, as
                    // lift then finds no press.
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        lift(out, K::TouchCancel);
                        push(out, K::Background);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN: push(out, K::Foreground); break;
                    default: break;
                }
                break;
            default: break;
        }
    }

    // Tested before the append, so the entry can pass this limit by the text of one event.
    static constexpr std::size_t kMaxEntryBytes = 64 * 1024;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlFrameDrawer> drawer_;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    const int frameWidth_;
    const int frameHeight_;
    bool pressed_ = false;
    float lastX_ = 0.f;
    float lastY_ = 0.f;
    // Starts true because SDL2 itself turns text input on with the video subsystem on desktops.
    // The first poll with a closed keyboard then sees a change and really stops it.
    bool textInput_ = true;
    std::string entry_;
};

}  // namespace

bool Window::supported() { return true; }

// Each failure fills error, undoes the steps already taken in reverse order and returns null. On
// success the returned window owns everything that was opened.
std::unique_ptr<Window> Window::open(int frameWidth, int frameHeight, const std::string& title, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // The SDL error text is copied into the message before SDL_Quit, which may clear it.
        error = displayFailure(SDL_getenv("DISPLAY"), SDL_getenv("WAYLAND_DISPLAY")) + ": " + SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    // Without a display SDL falls back to drawing nowhere; unless asked for
    // by name (SDL_VIDEODRIVER), that is no window.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string chosen = driver ? driver : "";
    if (!SDL_getenv("SDL_VIDEODRIVER") && (chosen == "offscreen" || chosen == "dummy" || chosen == "evdev")) {
        error = displayFailure(SDL_getenv("DISPLAY"), SDL_getenv("WAYLAND_DISPLAY"));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
        return nullptr;
    }
    SDL_Rect area{0, 0, 0, 0};
    // On failure the area is zeroed, which initialWindowSize takes as no limit.
    if (SDL_GetDisplayUsableBounds(0, &area) != 0) area = SDL_Rect{0, 0, 0, 0};
    const PixelRect size = initialWindowSize(frameWidth, frameHeight, area.w, area.h);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                          size.height, SDL_WINDOW_RESIZABLE);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
        return nullptr;
    }
    // SDL reads this hint when a texture is created and the batching hint when a renderer is
    // created, so both are set before the renderer exists.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Only the renderer's own calls draw, so it may gather a frame's geometry
    // into few GPU calls (SDL does not when a driver is named).
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // With -1 SDL picks the first driver that works; the software renderer is asked for by name
    // only when that gives nothing.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
        return nullptr;
    }
    auto w = std::make_unique<SdlWindow>(window, renderer, frameWidth, frameHeight);
    // The keyboard is closed until a text field opens it.
    std::vector<ScriptEvent> none;
    // Events already queued by now are drained into this list and dropped with it.
    w->poll(none, false);
    return w;
}

}  // namespace host
