#pragma once
// Sprite frames by name, loaded from sprite sheets. The cache holds one
// reference on each frame.
//
// A sheet file is read once: adding it again does nothing until the cache
// forgets it (removeLoadedFileNames, removeSpriteFramesFromFile, or a
// removeUnusedSpriteFrames that removed one of its frames). A frame name
// already in the cache keeps its first frame.
//
// Recording: while a record list is attached, every frame that loading a
// sheet adds or finds already there is appended to it (not retained), so the
// caller can take references on exactly the frames of the sheets it loaded.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SpriteFrame;
class Texture2D;
struct SpriteSheet;

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

    // The texture is the sheet's metadata.textureFileName (next to the sheet)
    // or else the sheet's name with ".png". A missing or malformed sheet or
    // texture adds nothing and logs why.
    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName);
    void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // Reading ahead: the sheet is read now and its texture decoded on a worker
    // (TextureCache::loadAhead). True once the sheet is added as
    // addSpriteFramesWithFile adds it, or has failed as that says; false while
    // its picture is still being decoded: call again.
    bool addSpriteFramesAhead(const std::string& plist);
    // A sheet already in memory (not remembered as a loaded file); false when it is malformed.
    bool addSpriteFramesWithData(const char* data, std::size_t size, Texture2D* texture);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // By name or alias; null (and a log line) when absent.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    // The same without the log line.
    bool hasSpriteFrame(const std::string& name) const;
    std::size_t getSpriteFrameCount() const { return frames_.size(); }
    std::vector<std::string> getSpriteFrameNames() const;

    void removeSpriteFrames();
    // Frames only the cache holds; forgets the loaded sheets that lost one.
    void removeUnusedSpriteFrames();
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFramesFromTexture(Texture2D* texture);

    bool isSheetLoaded(const std::string& plist) const { return loadedFiles_.count(plist) != 0; }
    void removeLoadedFileNames() { loadedFiles_.clear(); }

    // Null detaches.
    void setRecordList(std::vector<SpriteFrame*>* list) { recordList_ = list; }
    std::vector<SpriteFrame*>* getRecordList() const { return recordList_; }

private:
    SpriteFrameCache() = default;
    // The sheet, kept by the memo or else parsed into `parsed`; null when it
    // cannot be read. Valid until the next read.
    const SpriteSheet* readSheetFile(const std::string& plist, SpriteSheet& parsed, std::string& fullPath) const;
    const SpriteSheet* readSheetAndTexturePath(const std::string& plist, SpriteSheet& parsed,
                                               std::string& texturePath) const;
    void addSheetWithTexture(const std::string& plist, const SpriteSheet& sheet, const std::string& texturePath);
    void addSheet(const SpriteSheet& sheet, Texture2D* texture);
    void rememberSheet(const std::string& plist, const SpriteSheet& sheet);
    void removeAll();

    std::map<std::string, SpriteFrame*> frames_;
    std::map<std::string, std::string> aliases_;
    // Sheets read ahead whose pictures are still being decoded.
    struct AheadSheet {
        std::shared_ptr<const SpriteSheet> sheet;
        std::string texturePath;
    };
    std::map<std::string, AheadSheet> aheadSheets_;
    // The sheets read, with the names of their frames.
    std::map<std::string, std::vector<std::string>> loadedFiles_;
    std::vector<SpriteFrame*>* recordList_ = nullptr;
};

}  // namespace engine
