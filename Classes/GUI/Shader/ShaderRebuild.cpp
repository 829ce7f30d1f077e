/*
 * Links shader programs with the common attributes and rebuilds them in place when the application
 * returns to the foreground. watch registers a handler that calls rebuild, which in turn runs the
 * caller's set-up on the program.
 */
#include "GUI/Shader/ShaderRebuild.h"

#include <string>

#include "engine/notifications/NotificationCenter.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"

namespace ShaderRebuild {

void linkWithStandardAttributes(engine::ShaderProgram& program) {
    // Attribute slots take effect only at the next link, so they are bound before it.
    program.addAttribute(engine::kAttributeNamePosition, engine::kVertexAttribPosition);
    program.addAttribute(engine::kAttributeNameColor, engine::kVertexAttribColor);
    program.addAttribute(engine::kAttributeNameTexCoord, engine::kVertexAttribTexCoords);
    program.link();
    program.updateUniforms();
}

bool rebuild(const char* key, const SetUp& setUp) {
    engine::ShaderProgram* program = engine::ShaderCache::getInstance()->programForKey(key);
    if (!program) return false;
    // Copied, because the reset that follows may discard the program's own strings.
    const std::string vertex = program->getVertexShaderSource();
    const std::string fragment = program->getFragmentShaderSource();
    program->reset();
    if (!program->initWithVertexShaderByteArray(vertex.c_str(), fragment.c_str())) return false;
    if (setUp) setUp(*program);
    return true;
}

void watch(const char* key, SetUp setUp) {
    engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
    // The key's text is a constant: its address tells the programs apart.
    centre.removeHandler(key, engine::kNotificationEnterForeground);
    // The handler keeps the key pointer, not its text, so the string must outlive the
    // registration. Removing the earlier handler first avoids rebuilding twice.
    centre.addHandler(key, engine::kNotificationEnterForeground,
                      [key, setUp = std::move(setUp)](engine::Ref*) { rebuild(key, setUp); });
}

}  // namespace ShaderRebuild
