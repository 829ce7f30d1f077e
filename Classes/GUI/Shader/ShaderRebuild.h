#pragma once
// The game's own shader programs live in the engine's shader cache. Their GL
// objects are lost with the context when the application goes to the
// background, so on "event_come_to_foreground" each is built again in place
// (nodes keep the same program object) and its uniform locations are looked
// up again by the same set-up that built it first.

#include <functional>

namespace engine {
class ShaderProgram;
}

namespace ShaderRebuild {

// Binds the attributes, links, and looks up and sets the uniforms.
using SetUp = std::function<void(engine::ShaderProgram& program)>;

// From now on, every return to the foreground rebuilds the program cached
// under `key` (when it is still there) from its own sources and runs `setUp`
// on it. Registering a key again replaces its set-up.
void watch(const char* key, SetUp setUp);

// Binds a_position, a_color and a_texCoord to slots 0, 1, 2, links and lets
// the engine find its built-in uniforms: the start of every set-up.
void linkWithStandardAttributes(engine::ShaderProgram& program);

// Rebuilds the cached program under `key` now; false when none is cached.
bool rebuild(const char* key, const SetUp& setUp);

}  // namespace ShaderRebuild
