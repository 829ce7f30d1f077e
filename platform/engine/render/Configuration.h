#pragma once
// What the stand-in GPU reports: the largest texture side and the extension
// string. Both are settable so tests (and the host) can play other devices.

#include <string>

namespace engine {

class Configuration {
public:
    static Configuration* getInstance();

    static constexpr int kDefaultMaxTextureSize = 4096;

    // Textures with a side above this fail to load.
    int getMaxTextureSize() const { return maxTextureSize_; }
    void setMaxTextureSize(int size);

    // Space-separated, like GL_EXTENSIONS.
    const std::string& getGLExtensions() const { return extensions_; }
    void setGLExtensions(const std::string& extensions) { extensions_ = extensions; }
    // True when `name` appears in the extension string (as a substring, which
    // is how "GL_QCOM" matches every Qualcomm extension).
    bool checkForGLExtension(const std::string& name) const;

    bool supportsETC() const { return true; }

    static const char* defaultGLExtensions();

private:
    Configuration();
    void reset();

    int maxTextureSize_ = kDefaultMaxTextureSize;
    std::string extensions_;
};

}  // namespace engine
