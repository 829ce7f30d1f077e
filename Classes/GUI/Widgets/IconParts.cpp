/*
 * Finds sprite frames, texts and tuning values for the icon code, answering with null, an empty
 * string or a factor of 1 when something is absent. Both sprite makers go through findFrame, which
 * sees only frames already in the shared cache, so addSheet has to run for a sheet before names
 * from it can resolve.
 */
#include "GUI/Widgets/IconParts.h"

#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MasterData/MasterData.h"
#include "GUI/Shader/MonochromaticSprite.h"
#include "Util/TextManager.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace GUIIcon {

engine::SpriteFrame* findFrame(const std::string& name) {
    if (name.empty() || name.size() > kMaxFrameNameLength) return nullptr;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // The presence test comes first, so spriteFrameByName is asked only for names the cache holds
    // and a miss stays quiet.
    return cache->hasSpriteFrame(name) ? cache->spriteFrameByName(name) : nullptr;
}

MonochromaticSprite* createSprite(const std::string& name) {
    engine::SpriteFrame* frame = findFrame(name);
    return frame ? MonochromaticSprite::createWithSpriteFrame(frame) : nullptr;
}

engine::Sprite* createPlainSprite(const std::string& name) {
    engine::SpriteFrame* frame = findFrame(name);
    return frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
}

void addSheet(const std::string& plist) {
    if (plist.empty() || plist.size() > kMaxFrameNameLength) return;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // A sheet a record names but the device lacks only leaves pictures out.
    if (!cache->isSheetLoaded(plist) && engine::FileUtils::getInstance()->isFileExist(plist)) {
        cache->addSpriteFramesWithFile(plist);
    }
}

std::string displayText(const std::string& id) {
    if (id.empty()) return std::string();
    const char* text = Util::TextManager::getInstance()->getText(id);
    // A null text becomes empty, because a std::string must not be built from a null pointer.
    return text ? text : "";
}

int masterValue(int valueID) { return DataBase::MasterData::valueOf(valueID); }

float sdFactor(int valueID) {
    if (!g_isUseSDResource) return 1.f;
    // The value is a percentage, so 80 gives 0.8. A missing value reads as 0, which would shrink
    // the picture to nothing, hence the 1 below.
    const float f = static_cast<float>(masterValue(valueID)) / 100.f;
    return f == 0.f ? 1.f : f;
}

std::string decimal(int n) { return std::to_string(n); }

std::string largeItemFrame(const std::string* recordFrame, int id) {
    if (recordFrame && !recordFrame->empty() && recordFrame->size() < kMaxFrameNameLength) return *recordFrame;
    // Id 12 gives ui_item_icon_12. Whether that frame exists is left to findFrame.
    return "ui_item_icon_" + decimal(id);
}

}  // namespace GUIIcon
