// The build without SDL2: the host runs headless only.
#include "app/Window.h"

namespace host {

bool Window::supported() { return false; }

std::unique_ptr<Window> Window::open(int, int, const std::string&, std::string& error) {
    error = "this build has no window support: install libsdl2-dev (scripts/install-deps) and configure again";
    return nullptr;
}

}  // namespace host
