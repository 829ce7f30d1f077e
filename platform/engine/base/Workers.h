#pragma once
// A few threads for work that must not hold up a frame (decoding pictures
// ahead). A job touches only what it was given and hands its result back
// through it; the main thread picks results up itself.

#include <cstddef>
#include <functional>

namespace engine {
namespace workers {

void post(std::function<void()> job);
// Jobs posted and not finished yet. The desktop host, running frames as fast
// as it can, waits for none before its next frame, so frame numbers mean the
// same on a fast and on a loaded machine.
std::size_t pending();

}  // namespace workers
}  // namespace engine
