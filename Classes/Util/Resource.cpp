#include "Util/Resource.h"

#include <cstring>

#include "Util/FileManager.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

namespace Util {

Resource::~Resource() { release(); }

bool Resource::load(const char* name) {
    release();
    bytes_ = ResourceManager::getInstance()->getResource(name, &size_);
    if (!bytes_) size_ = 0;
    return bytes_ != nullptr;
}

bool Resource::load(const std::string& name) {
    // A name with a NUL inside would be read as a shorter, different name.
    if (name.find('\0') != std::string::npos) {
        release();
        engine::log("Resource: refused a file name with a NUL byte inside");
        return false;
    }
    return load(name.c_str());
}

void Resource::release() {
    delete[] bytes_;
    bytes_ = nullptr;
    size_ = 0;
}

ResourceManager* ResourceManager::_instance = nullptr;

ResourceManager* ResourceManager::getInstance() {
    if (!_instance) {
        _instance = new ResourceManager();
        engine::registerStateReset("Util::ResourceManager", [] {
            if (_instance) _instance->release();
            _instance = nullptr;
        });
    }
    return _instance;
}

ResourceManager::~ResourceManager() {
    if (_instance == this) _instance = nullptr;
}

unsigned char* ResourceManager::getResource(const char* name, unsigned long* size) {
    if (size) *size = 0;
    if (!name) return nullptr;
    const char* slash = std::strchr(name, '/');
    if (!slash) return FileManager::loadInResource(name, size);
    std::string head(name, static_cast<size_t>(slash - name));
    if (head == "Resources") return FileManager::loadInResource(slash + 1, size);
    return FileManager::loadInZip(head.c_str(), slash + 1, size);
}

std::string ResourceManager::loadString(const char* name) {
    unsigned long size = 0;
    unsigned char* bytes = getResource(name, &size);
    std::string text = bytes ? std::string(reinterpret_cast<const char*>(bytes), size) : std::string();
    delete[] bytes;
    return text;
}

}  // namespace Util
