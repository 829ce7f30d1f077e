/*
 * Turns sprite-sheet files into named frames and holds one reference to each. A sheet's text is
 * looked up among recently parsed sheets or parsed, its texture is loaded, its frames are added
 * under their names, and the file is then noted as loaded so that a second request costs nothing.
 * Loading ahead splits this path in two, parking the parsed sheet until its picture is decoded.
 * Removing frames has to keep the record of loaded files in mind, because a file listed there is
 * not read again.
 */
#include "engine/render/SpriteFrameCache.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <list>
#include <string_view>

#include "engine/base/ContentMemo.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
// Keeps the slash, so a file name can be appended directly: "ui/menu.plist" gives "ui/", and a
// bare name gives an empty string.
std::string directoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path) {
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    // A dot before the last slash belongs to a directory: "ui.v2/menu" becomes "ui.v2/menu.png",
    // while "ui/menu.plist" becomes "ui/menu.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".png";
    return path.substr(0, dot) + ".png";
}
// Sheets parsed lately: a sheet whose frames a scene change dropped is
// added again without parsing its text anew.
using ParsedSheets = ContentMemo<SpriteSheet>;

ParsedSheets& parsedSheets() {
    static ParsedSheets& parsed = ParsedSheets::registered("engine.render.parsedSheets", 48, 4u << 20);
    return parsed;
}
}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* instance = [] {
        auto* cache = new SpriteFrameCache();
        // Registered once, together with the creation of the instance. The reset empties that
        // instance instead of replacing it, so pointers from getInstance stay valid.
        registerStateReset("engine.render.spriteFrameCache", [cache] {
            cache->removeAll();
            cache->recordList_ = nullptr;
        });
        return cache;
    }();
    return instance;
}

// Returns either a sheet owned by the memo or the caller's own parsed, so parsed must outlive the
// use of the result, and the result should not be kept for later. Null means failure, already
// logged.
const SpriteSheet* SpriteFrameCache::readSheetFile(const std::string& plist, SpriteSheet& parsed,
                                                   std::string& fullPath) const {
    fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
    // A downloaded sheet of that name wins over the packaged one.
    auto bytes = FileUtils::getInstance()->getProvidedData(plist);
    if (bytes) {
        // Relative, so that its texture is looked for among the downloads too.
        fullPath = plist;
    } else if (fullPath.empty()) {
        log("SpriteFrameCache: cannot find '%s'", plist.c_str());
        return nullptr;
    } else {
        bytes = FileUtils::getInstance()->getDataFromFile(fullPath);
    }
    if (!bytes) {
        log("SpriteFrameCache: cannot read '%s'", plist.c_str());
        return nullptr;
    }
    const std::string_view content(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // The kept sheet itself, not a copy: a 400-frame sheet took longer to
    // copy than its frames to make.
    const SpriteSheet* sheet = parsedSheets().find(content);
    if (!sheet) {
        std::string error;
        // A text that fails to parse is not kept; asking for it again parses and logs again.
        if (!parseSpriteSheet(reinterpret_cast<const char*>(bytes->data()), bytes->size(), parsed, error)) {
            log("SpriteFrameCache: '%s': %s", plist.c_str(), error.c_str());
            return nullptr;
        }
        parsedSheets().keep(content, parsed);
        sheet = &parsed;
    }
    if (sheet->skippedFrames) {
        log("SpriteFrameCache: '%s': %zu malformed frames skipped", plist.c_str(), sheet->skippedFrames);
    }
    return sheet;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (loadedFiles_.count(plist)) return;
    // A sheet parked by addSpriteFramesAhead is dropped, since this call completes the load by
    // itself.
    aheadSheets_.erase(plist);
    SpriteSheet parsed;
    std::string texturePath;
    if (const SpriteSheet* sheet = readSheetAndTexturePath(plist, parsed, texturePath))
        addSheetWithTexture(plist, *sheet, texturePath);
}

// Meant to be called repeatedly: false means the picture is still being decoded, true that there
// is nothing left to wait for, whether the frames were added or the load failed. The sheet is read
// on the first call only and waits in aheadSheets_ between calls.
bool SpriteFrameCache::addSpriteFramesAhead(const std::string& plist) {
    if (loadedFiles_.count(plist)) return true;
    auto it = aheadSheets_.find(plist);
    if (it == aheadSheets_.end()) {
        SpriteSheet parsed;
        std::string texturePath;
        const SpriteSheet* sheet = readSheetAndTexturePath(plist, parsed, texturePath);
        // True here too, or a caller waiting for the end would never stop on an unreadable sheet.
        if (!sheet) return true;
        // Kept apart: the memo may let its copy go before the picture is decoded.
        auto kept = std::make_shared<SpriteSheet>(sheet == &parsed ? std::move(parsed) : *sheet);
        it = aheadSheets_.emplace(plist, AheadSheet{std::move(kept), std::move(texturePath)}).first;
    }
    if (TextureCache::getInstance()->loadAhead(it->second.texturePath) == TextureCache::Ahead::Decoding) return false;
    // Taken out of the map before the entry is erased, because the sheet and path are still needed
    // below. The entry goes even if the texture then fails to load, so a later call starts from
    // reading the file.
    const AheadSheet ahead = std::move(it->second);
    aheadSheets_.erase(it);
    // Decoded, or left to the usual load, which says why it cannot.
    addSheetWithTexture(plist, *ahead.sheet, ahead.texturePath);
    return true;
}

const SpriteSheet* SpriteFrameCache::readSheetAndTexturePath(const std::string& plist, SpriteSheet& parsed,
                                                             std::string& texturePath) const {
    std::string fullPath;
    const SpriteSheet* sheet = readSheetFile(plist, parsed, fullPath);
    if (!sheet) return nullptr;
    // A texture named by the sheet is looked for beside it: "ui/menu.plist" naming "a.png" gives
    // "ui/a.png". Without a name the sheet's own path is used with a .png extension.
    texturePath =
        sheet->textureFileName.empty() ? withPngExtension(fullPath) : directoryOf(fullPath) + sheet->textureFileName;
    return sheet;
}

void SpriteFrameCache::addSheetWithTexture(const std::string& plist, const SpriteSheet& sheet,
                                           const std::string& texturePath) {
    Texture2D* texture = TextureCache::getInstance()->addImage(texturePath);
    // Failing here adds no frames and does not note the file as loaded, so it can be tried again.
    if (!texture) {
        log("SpriteFrameCache: '%s': cannot load its texture '%s'", plist.c_str(), texturePath.c_str());
        return;
    }
    addSheet(sheet, texture);
    rememberSheet(plist, sheet);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName) {
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFileName);
    if (!texture) {
        log("SpriteFrameCache: '%s': cannot load the texture '%s'", plist.c_str(), textureFileName.c_str());
        return;
    }
    addSpriteFramesWithFile(plist, texture);
}

// The caller's texture is used whatever texture name the sheet contains.
void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (loadedFiles_.count(plist)) return;
    if (!texture) {
        log("SpriteFrameCache: '%s': null texture", plist.c_str());
        return;
    }
    SpriteSheet parsed;
    std::string fullPath;
    const SpriteSheet* sheet = readSheetFile(plist, parsed, fullPath);
    if (!sheet) return;
    addSheet(*sheet, texture);
    rememberSheet(plist, *sheet);
}

// There is no file name to note, so each call parses the data again; frames whose names are
// already present are still left as they are.
bool SpriteFrameCache::addSpriteFramesWithData(const char* data, std::size_t size, Texture2D* texture) {
    SpriteSheet sheet;
    std::string error;
    if (!parseSpriteSheet(data, size, sheet, error)) {
        log("SpriteFrameCache: %s", error.c_str());
        return false;
    }
    if (!texture) {
        log("SpriteFrameCache: null texture");
        return false;
    }
    addSheet(sheet, texture);
    return true;
}

// The names let removeUnusedSpriteFrames tell whether a loaded sheet is still complete.
void SpriteFrameCache::rememberSheet(const std::string& plist, const SpriteSheet& sheet) {
    std::vector<std::string>& names = loadedFiles_[plist];
    names.clear();
    names.reserve(sheet.frames.size());
    for (const SheetFrame& f : sheet.frames) names.push_back(f.name);
}

// The first comer wins: a name or alias that is already present keeps its old frame or target, so
// sprites and lookups do not change under a second sheet.
void SpriteFrameCache::addSheet(const SpriteSheet& sheet, Texture2D* texture) {
    const float scale = Director::getInstance()->getContentScaleFactor();
    for (const SheetFrame& f : sheet.frames) {
        for (const std::string& alias : f.aliases) aliases_.emplace(alias, f.name);
        // One search serves twice: it finds an existing frame, and otherwise gives the position to
        // insert at.
        auto it = frames_.lower_bound(f.name);
        if (it != frames_.end() && it->first == f.name) {
            // Frames that were already present are recorded as well, so the list covers the whole
            // sheet and not just what was new. It takes no references.
            if (recordList_) recordList_->push_back(it->second);
            continue;
        }
        // The sheet is in pixels; frames take points.
        SpriteFrame* frame = SpriteFrame::createWithTexture(
            texture,
            Rect(f.rect.origin.x / scale, f.rect.origin.y / scale, f.rect.size.width / scale,
                 f.rect.size.height / scale),
            f.rotated, f.offset / scale, f.originalSize / scale);
        // The factory's frame is autoreleased; this reference is the one the map owns and the
        // removal methods release.
        frame->retain();
        frames_.emplace_hint(it, f.name, frame);
        if (recordList_) recordList_->push_back(frame);
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty()) return;
    // Retained before the old frame is released: adding the same frame again under its name could
    // otherwise destroy it in between. Unlike addSheet, this replaces an existing frame.
    frame->retain();
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        it->second->release();
        it->second = frame;
    } else {
        frames_[name] = frame;
    }
}

// Real names go before aliases, and an alias is followed one step only. The result is not retained
// for the caller.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        auto alias = aliases_.find(name);
        if (alias != aliases_.end()) it = frames_.find(alias->second);
    }
    if (it == frames_.end()) {
        log("SpriteFrameCache: frame '%s' not found", name.c_str());
        return nullptr;
    }
    return it->second;
}

// Same lookup as spriteFrameByName, but a miss is not logged.
bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const {
    if (frames_.count(name)) return true;
    auto alias = aliases_.find(name);
    return alias != aliases_.end() && frames_.count(alias->second);
}

// In key order, as the map keeps them; aliases are not included.
std::vector<std::string> SpriteFrameCache::getSpriteFrameNames() const {
    std::vector<std::string> names;
    for (const auto& entry : frames_) names.push_back(entry.first);
    return names;
}

void SpriteFrameCache::removeAll() {
    std::map<std::string, SpriteFrame*> all;
    // The map is emptied before the frames are released, so anything a release sets off finds the
    // cache already without them.
    all.swap(frames_);
    for (auto& entry : all) entry.second->release();
    aliases_.clear();
    loadedFiles_.clear();
    aheadSheets_.clear();
}

void SpriteFrameCache::removeSpriteFrames() { removeAll(); }

void SpriteFrameCache::removeUnusedSpriteFrames() {
    bool removed = false;
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 means that only the map holds the frame. One still waiting in the
        // autorelease pool counts higher and stays until a later call.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = frames_.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    // A sheet whose frames went may be loaded again; one whose frames all
    // stay would add nothing.
    if (!removed) return;
    for (auto it = loadedFiles_.begin(); it != loadedFiles_.end();) {
        const std::vector<std::string>& names = it->second;
        // One missing name is enough to forget the file. A sheet without frames counts as whole
        // and stays noted.
        const bool whole =
            std::all_of(names.begin(), names.end(), [&](const std::string& name) { return frames_.count(name) != 0; });
        it = whole ? std::next(it) : loadedFiles_.erase(it);
    }
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    std::string key = name;
    auto alias = aliases_.find(name);
    if (alias != aliases_.end()) {
        key = alias->second;
        aliases_.erase(alias);
    }
    auto it = frames_.find(key);
    if (it == frames_.end()) return;
    it->second->release();
    frames_.erase(it);
    // The record of loaded files is dropped as a whole, without searching for the sheet that held
    // the frame. Adding any of them again reads it anew, and addSheet skips the frames still
    // present.
    loadedFiles_.clear();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    SpriteSheet parsed;
    std::string fullPath;
    // The sheet is read again to learn its frame names; if that fails, nothing is removed.
    const SpriteSheet* sheet = readSheetFile(plist, parsed, fullPath);
    if (!sheet) return;
    for (const SheetFrame& f : sheet->frames) {
        auto it = frames_.find(f.name);
        if (it == frames_.end()) continue;
        it->second->release();
        frames_.erase(it);
    }
    loadedFiles_.erase(plist);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = frames_.begin(); it != frames_.end();) {
        // getTexture loads the picture of a frame that has only a file name, so such a frame is
        // compared by its texture too.
        if (it->second->getTexture() == texture) {
            it->second->release();
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
