#pragma once
// Named files as owned byte buffers. A resource name is a bare file name, a
// name after the folder prefix "Resources/", or "<archive>/<entry>" for an
// entry of an archive in the data folder. Bare names are answered by the
// downloaded archives first, then by the packaged files.

#include <json/json.h>

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class SpriteBatchNode;
class Texture2D;
}  // namespace engine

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

// Resolves resource names to bytes. It also carries a downloader of data
// archives driven by a version list: the list kept in the data folder
// ("version.json", file name -> {"url", "version"}) against the last list
// wanted; every file the kept list lacks or holds at a lower version is
// fetched from the game host, stored in the data folder and recorded.
class ResourceManager : public engine::Ref {
public:
    static constexpr const char* KEY_URL = "url";
    static constexpr const char* KEY_VERSION = "version";
    static constexpr const char* kVersionFile = "version.json";
    static constexpr unsigned int kDefaultBatchCapacity = 29;
    enum EState { STATE_IDLE = 0, STATE_PREPARING = 1, STATE_DOWNLOADING = 2, STATE_COMPLETE = 3 };

    static ResourceManager* getInstance();

    // A new[]'d buffer (the caller delete[]s it) with its length in *size, or
    // null and 0.
    unsigned char* getResource(const char* name, unsigned long* size);
    // The resource's bytes as text; empty when it cannot be read.
    std::string loadString(const char* name);

    // --- the version-list downloader
    // Reads the kept list, takes the ten sample archives as the last list
    // when none was given, and downloads what is missing or older.
    void autoDownload();
    void createDummyLastVersion();
    // The entries of the last list that the kept one lacks or holds older.
    void calcDownloadList();
    void startDownload();
    void nextDownload();
    // One file arrived (its bytes, its length, the requested name).
    void onDownload(void* data, int length, const char* tag, void* userData);
    // The kept list, written to the data folder as one line.
    void saveCurrentVersion();
    // 0..100 while downloading, 100 once complete, else 0.
    int getProgress() const;
    void setLastVersion(const Json::Value& list);
    const Json::Value& getLastVersion() const { return mLastVersion; }
    const Json::Value& getCurrentVersion() const { return mCurrentVersion; }
    const Json::Value& getDownloadList() const { return mDownloadList; }
    int getState() const { return mState; }

    // --- textures from resources
    // The texture cached under `name`, decoded from the resource's bytes on a miss; null when unreadable.
    engine::Texture2D* getTexture(const char* name);
    // A sprite batch of that texture; null without one.
    engine::SpriteBatchNode* createSpriteBatchNode(const char* name, unsigned int capacity = kDefaultBatchCapacity);
    // Adds the frames of the sheet `plist` on the texture `textureName`, both read as resources.
    bool addSpriteFramesWithFile(const char* plist, const char* textureName);

private:
    ResourceManager() = default;
    ~ResourceManager() override;
    static ResourceManager* _instance;

    Json::Value mCurrentVersion{Json::objectValue};
    Json::Value mLastVersion{Json::objectValue};
    Json::Value mDownloadList{Json::objectValue};
    int mState = STATE_IDLE;
    int mDownloaded = 0;
    int mToDownload = 0;
};

}  // namespace Util
