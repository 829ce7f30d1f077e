/*
 * Turns resource names into heap buffers and builds text, textures and sprite frames from them;
 * Resource owns its buffer, while the manager hands raw ones to the caller. The same singleton
 * runs a download chain: autoDownload compares the kept version list with the wanted one,
 * startDownload fixes the total, and nextDownload requests one file, whose arrival in onDownload
 * records it and asks for the next. The chain lives in three JSON lists and a state number, so
 * calcDownloadList has to run before startDownload.
 */
#include "Util/Resource.h"

#include <cstring>

#include <cstdio>

#include "Util/FileManager.h"
#include "Util/JsonValue.h"
#include "Util/StringUtil.h"
#include "Util/net/HttpManager.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace Util {

Resource::~Resource() { release(); }

bool Resource::load(const char* name) {
    // The old buffer goes first, so a failed load leaves the object empty instead of holding the
    // previous file's bytes.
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
        // The reset gives up the singleton's reference and clears the pointer even if another
        // holder keeps the object alive, so the next getInstance builds a fresh manager.
        engine::registerStateReset("Util::ResourceManager", [] {
            if (_instance) _instance->release();
            _instance = nullptr;
        });
    }
    return _instance;
}

ResourceManager::~ResourceManager() {
    // A manager that outlives a reset must not clear the pointer to its successor.
    if (_instance == this) _instance = nullptr;
}

// Only the first slash splits the name: "Resources/ui/a.png" asks the packaged files for
// "ui/a.png", "data01.zip/ui/a.png" asks the archive "data01.zip" for "ui/a.png", and a name
// without a slash goes to loadInResource whole.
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
    // The explicit length keeps NUL bytes within the text; the buffer can be freed once the string
    // has its copy.
    std::string text = bytes ? std::string(reinterpret_cast<const char*>(bytes), size) : std::string();
    delete[] bytes;
    return text;
}

// --- the version-list downloader -----------------------------------------------------

namespace {

int versionOf(const Json::Value& entry) { return JsonValue::getInt(entry, ResourceManager::KEY_VERSION); }

}  // namespace

void ResourceManager::autoDownload() {
    mState = STATE_PREPARING;
    FileManager::removeDir("data/");  // only when empty
    // Starting from an empty object means that a missing or unreadable kept list makes every
    // wanted file count as lacking.
    mCurrentVersion = Json::Value(Json::objectValue);
    unsigned long size = 0;
    if (unsigned char* bytes = FileManager::load(kVersionFile, &size)) {
        Json::Value kept;
        const char* text = reinterpret_cast<const char*>(bytes);
        if (JsonValue::parse(text, text + size, kept) && kept.isObject()) mCurrentVersion = std::move(kept);
        else engine::log("ResourceManager: the kept version list cannot be read; everything is fetched again");
        delete[] bytes;
    }
    if (!mLastVersion.isObject() || mLastVersion.empty()) createDummyLastVersion();
    calcDownloadList();
    startDownload();
}

void ResourceManager::createDummyLastVersion() {
    mLastVersion = Json::Value(Json::objectValue);
    for (int i = 0; i < 10; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "data%02d.zip", i);
        Json::Value entry(Json::objectValue);
        entry[KEY_URL] = "socket_test/node/data.zip";
        entry[KEY_VERSION] = 7;
        mLastVersion[name] = entry;
    }
}

void ResourceManager::calcDownloadList() {
    mDownloadList = Json::Value(Json::objectValue);
    for (const std::string& name : JsonValue::memberNames(mLastVersion)) {
        const Json::Value& wanted = mLastVersion[name];
        const Json::Value& kept = JsonValue::member(mCurrentVersion, name);
        // With version 7 wanted, a kept 6 is fetched while a kept 7 or 8 is not. An entry that is
        // no object counts as lacking, whatever version is wanted.
        if (!kept.isObject() || versionOf(kept) < versionOf(wanted)) mDownloadList[name] = wanted;
    }
}

void ResourceManager::startDownload() {
    mDownloaded = 0;
    // The total is taken now because mDownloadList shrinks with each arrival; getProgress divides
    // by this fixed number.
    mToDownload = static_cast<int>(mDownloadList.size());
    if (mToDownload == 0) {
        mState = STATE_COMPLETE;
        return;
    }
    mState = STATE_DOWNLOADING;
    nextDownload();
}

// Requests run one at a time. The file name travels as the tag, which is how onDownload knows
// which entry has arrived.
void ResourceManager::nextDownload() {
    const std::vector<std::string> names = JsonValue::memberNames(mDownloadList);
    if (names.empty()) {
        mState = STATE_COMPLETE;
        return;
    }
    const std::string url = JsonValue::getString(mDownloadList[names.front()], KEY_URL);
    HttpManager::getInstance()->get(url.c_str(), this, httpcallback_selector(ResourceManager::onDownload),
                                    names.front().c_str(), nullptr);
}

void ResourceManager::onDownload(void* data, int length, const char* tag, void*) {
    const std::string name = tag ? tag : "";
    // An answer whose name is no longer listed, such as a second one for the same file, is dropped
    // without counting it or starting another request.
    if (!mDownloadList.isMember(name)) return;
    FileManager::save(name.c_str(), data, length);
    ++mDownloaded;
    // The entry is copied before removeMember below takes it out of the download list.
    mCurrentVersion[name] = mDownloadList[name];
    // Stored after each file, so a later run can skip the files already recorded.
    saveCurrentVersion();
    mDownloadList.removeMember(name);
    if (mDownloadList.empty()) {
        mState = STATE_COMPLETE;
        return;
    }
    nextDownload();
}

void ResourceManager::saveCurrentVersion() {
    std::string text = mCurrentVersion.toStyledString();
    // Only layout is lost here: a line feed inside a JSON string is written as an escape, so no
    // value changes.
    StringUtil::replace(text, "\n", "");
    FileManager::save(kVersionFile, text.data(), static_cast<int>(text.size()));
}

int ResourceManager::getProgress() const {
    if (mState == STATE_COMPLETE) return 100;
    if (mState != STATE_DOWNLOADING || mToDownload <= 0) return 0;
    // Whole percents, rounded down: one file of three gives 33, two give 66. The guard above keeps
    // a zero total from being divided by.
    return mDownloaded * 100 / mToDownload;
}

void ResourceManager::setLastVersion(const Json::Value& list) {
    // Anything but an object becomes an empty list, which autoDownload then treats as no list
    // given.
    mLastVersion = list.isObject() ? list : Json::Value(Json::objectValue);
}

// --- textures from resources ---------------------------------------------------------

engine::Texture2D* ResourceManager::getTexture(const char* name) {
    if (!name) return nullptr;
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // The cache is asked first, so a picture already loaded is neither read nor decoded again.
    if (engine::Texture2D* cached = cache->textureForKey(name)) return cached;
    unsigned long size = 0;
    unsigned char* bytes = getResource(name, &size);
    if (!bytes) return nullptr;
    engine::Image* image = engine::Image::create();
    const bool decoded = image && image->initWithImageData(bytes, size);
    // Freed before the result is looked at, so both outcomes release the buffer.
    delete[] bytes;
    if (!decoded) {
        engine::log("ResourceManager: %s is no picture", name);
        return nullptr;
    }
    // Stored under the resource name, the same key the lookup at the top uses.
    return cache->addUIImage(image, name);
}

engine::SpriteBatchNode* ResourceManager::createSpriteBatchNode(const char* name, unsigned int capacity) {
    engine::Texture2D* texture = getTexture(name);
    return texture ? engine::SpriteBatchNode::createWithTexture(texture, capacity) : nullptr;
}

bool ResourceManager::addSpriteFramesWithFile(const char* plist, const char* textureName) {
    // The frames refer to the texture, so it has to exist first; without it the sheet is not even
    // read.
    engine::Texture2D* texture = getTexture(textureName);
    if (!texture) return false;
    unsigned long size = 0;
    unsigned char* bytes = getResource(plist, &size);
    if (!bytes) return false;
    const bool added = engine::SpriteFrameCache::getInstance()->addSpriteFramesWithData(
        reinterpret_cast<const char*>(bytes), size, texture);
    delete[] bytes;
    return added;
}

}  // namespace Util
