#pragma once
// Named files as owned byte buffers. A resource name is a bare file name, a
// name after the folder prefix "Resources/", or "<archive>/<entry>" for an
// entry of an archive in the data folder. Bare names are answered by the
// downloaded archives first, then by the packaged files.

#include <string>

#include "engine/base/Ref.h"

namespace Util {

class Resource {
public:
    Resource() = default;
    virtual ~Resource();
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    // Drops the current bytes and reads the named file; true when bytes came.
    bool load(const char* name);
    bool load(const std::string& name);
    void release();

    const char* getBytes() const { return reinterpret_cast<const char*>(bytes_); }
    unsigned long getSize() const { return size_; }

private:
    unsigned char* bytes_ = nullptr;
    unsigned long size_ = 0;
};

class ResourceManager : public engine::Ref {
public:
    static ResourceManager* getInstance();

    // A new[]'d buffer (the caller delete[]s it) with its length in *size, or
    // null and 0.
    unsigned char* getResource(const char* name, unsigned long* size);
    // The resource's bytes as text; empty when it cannot be read.
    std::string loadString(const char* name);

private:
    ResourceManager() = default;
    ~ResourceManager() override;
    static ResourceManager* _instance;
};

}  // namespace Util
