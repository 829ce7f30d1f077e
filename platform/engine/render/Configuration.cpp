/*
 * Holds the device limits in one instance that is created on first use and never destroyed. The
 * constructor and the registered state reset both go through reset, so a reset brings back exactly
 * the starting values.
 */
#include "engine/render/Configuration.h"

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

namespace engine {

Configuration* Configuration::getInstance() {
    static Configuration* instance = [] {
        auto* c = new Configuration();
        registerStateReset("engine.render.configuration", [c] { c->reset(); });
        return c;
    }();
    return instance;
}

Configuration::Configuration() { reset(); }

void Configuration::reset() {
    maxTextureSize_ = kDefaultMaxTextureSize;
    extensions_ = defaultGLExtensions();
}

const char* Configuration::defaultGLExtensions() {
    return "GL_OES_compressed_ETC1_RGB8_texture GL_OES_rgb8_rgba8 GL_OES_depth24 GL_OES_packed_depth_stencil "
           "GL_OES_vertex_array_object GL_EXT_texture_format_BGRA8888";
}

void Configuration::setMaxTextureSize(int size) {
    // Zero and negative sizes leave the previous limit in place.
    if (size <= 0) {
        log("Configuration::setMaxTextureSize: %d is not a size; ignored", size);
        return;
    }
    maxTextureSize_ = size;
}

bool Configuration::checkForGLExtension(const std::string& name) const {
    // find reports an empty string at position 0 of any text, so without the first test an empty
    // name would count as present.
    return !name.empty() && extensions_.find(name) != std::string::npos;
}

}  // namespace engine
