#include "CastleTown/TownPreload.h"

#include <algorithm>

#include "CastleTown/BuildingNode.h"
#include "CastleTown/BuildingType.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "engine/base/Clock.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace CslTown {

namespace {

void addBuilding(std::vector<std::string>& sheets, int kind, int index) {
    std::string scene, sheet;
    if (getBuildingShapeName(kind, getBuildingLevel(kind, index), scene, sheet) && !sheet.empty())
        sheets.push_back("CST_" + sheet + ".plist");
}

}  // namespace

std::vector<std::string> TownPreload::commonSheets() {
    return {"CST_back.plist",   "MAP_grass.plist", "CST_house.plist",   "cst_worker.plist",
            "eff_common.plist", "ui_cst.plist",    "gui_widgets.plist", "FNT01.plist",
            "CST_anim0.plist",  "MENU01.plist",    "growbars.plist",
            // the HUD's sheet and its badges, the screens' models
            "ui_hud.plist",     "nc_cmn.plist",    "screen_models.plist"};
}

std::vector<std::string> TownPreload::playerSheets() {
    std::vector<std::string> sheets;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return sheets;
    const int labs = std::max<int>(1, static_cast<int>(player->mLabs.size()));
    for (int i = 0; i < labs; ++i) addBuilding(sheets, BUILDING_TYPE_LAB, i);
    const int trainings = std::max<int>(1, static_cast<int>(player->mTrainings.size()));
    for (int i = 0; i < trainings; ++i) addBuilding(sheets, BUILDING_TYPE_TRAINING, i);
    for (int kind : {BUILDING_TYPE_CASTLE, BUILDING_TYPE_VAULT, BUILDING_TYPE_BAR_LOWER, BUILDING_TYPE_FOOD_STORAGE,
                     BUILDING_TYPE_FARM, BUILDING_TYPE_SIGNBOARD})
        addBuilding(sheets, kind, 0);
    const DataBase::MasterData* m = DataBase::MasterData::sharedMasterData();
    for (int type : {DataBase::MasterBuguCastle::EType_CenterWall, DataBase::MasterBuguCastle::EType_SideWall,
                     DataBase::MasterBuguCastle::EType_Cannon}) {
        const int id = player->mBuguCastles.getEquipBuguCastleID(type);
        if (id < 1) continue;
        const DataBase::MasterBuguCastle* skin = m->mMasterBuguCastleArray.getMasterBuguCastleWithID(id, false);
        if (skin && !skin->plist.empty()) sheets.push_back(skin->plist + ".plist");
    }
    // The HUD's collaboration button of the player's event.
    std::string collabo, button, clear;
    if (CslTownWidget::collaboIconFrames(collabo, button, clear)) sheets.push_back(collabo);
    return sheets;
}

void TownPreload::add(const std::vector<std::string>& sheets) {
    for (const std::string& sheet : sheets) {
        // Names come from downloadable tables: only files inside the asset folders.
        if (sheet.empty() || !isLoadableAssetName(sheet)) continue;
        if (queued_.insert(sheet).second) queue_.push_back(sheet);
    }
}

TownPreload::~TownPreload() {
    for (engine::Ref* object : held_) object->release();
}

void TownPreload::hold(engine::Ref* object) {
    if (object && held_.insert(object).second) object->retain();
}

bool TownPreload::step(double budgetSeconds) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    const double start = engine::Clock::monotonicSeconds();
    std::vector<engine::SpriteFrame*>* outer = frames->getRecordList();
    std::vector<engine::SpriteFrame*> recorded;
    frames->setRecordList(&recorded);
    while (!done()) {
        const std::string& sheet = queue_[next_++];
        if (frames->isSheetLoaded(sheet)) {
            // Read before: its picture, named as the sheet, is kept from the trim.
            hold(engine::TextureCache::getInstance()->textureForKey(sheet.substr(0, sheet.rfind('.')) + ".png"));
        } else {
            // A missing sheet is logged by the cache.
            frames->addSpriteFramesWithFile(sheet);
        }
        if (engine::Clock::monotonicSeconds() - start >= budgetSeconds) break;
    }
    frames->setRecordList(outer);
    if (outer) outer->insert(outer->end(), recorded.begin(), recorded.end());
    for (engine::SpriteFrame* frame : recorded) {
        hold(frame);
        hold(frame->getTexture());
    }
    return done();
}

}  // namespace CslTown
