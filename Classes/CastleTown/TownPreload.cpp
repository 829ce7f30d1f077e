/*
 * Lists the files a town will need and works through them in small steps. Sheets wait in one
 * queue, models and layouts in a second and labels in a third, each with its own cursor, and a
 * step advances all three. Started sheets move on to a decoding list that is asked again at every
 * step until each reports that it is finished. Sprite frames and pictures met on the way are
 * retained once each and released by the destructor, so the object must live as long as they are
 * to be kept.
 */
#include "CastleTown/TownPreload.h"

#include <algorithm>

#include "Animation/AepData.h"
#include "Animation/Creator.h"
#include "CastleTown/BuildingNode.h"
#include "CastleTown/BuildingType.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjLocator.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/TownGround.h"
#include "CastleTown/growth/BoostCtrl.h"
#include "CastleTown/growth/GuardCtrl.h"
#include "CastleTown/ui/RemainGauge.h"
#include "CastleTown/ui/TrnUnitGauge.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/LayoutReader.h"

namespace CslTown {

namespace {

// Adds nothing when the building has no shape at its level or the shape names no sheet. A sheet
// called "lab1" would give "CST_lab1.plist".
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
    // At least one is assumed, so index 0 is listed even when the player has no record: none gives
    // index 0, three give 0, 1 and 2. Two buildings of one shape list the same sheet twice, which
    // the queue later drops.
    const int labs = std::max<int>(1, static_cast<int>(player->mLabs.size()));
    for (int i = 0; i < labs; ++i) addBuilding(sheets, BUILDING_TYPE_LAB, i);
    const int trainings = std::max<int>(1, static_cast<int>(player->mTrainings.size()));
    for (int i = 0; i < trainings; ++i) addBuilding(sheets, BUILDING_TYPE_TRAINING, i);
    for (int kind : {BUILDING_TYPE_CASTLE, BUILDING_TYPE_VAULT, BUILDING_TYPE_BAR_LOWER, BUILDING_TYPE_FOOD_STORAGE,
                     BUILDING_TYPE_FARM, BUILDING_TYPE_SIGNBOARD})
        addBuilding(sheets, kind, 0);
    const DataBase::MasterData* m = DataBase::MasterData::sharedMasterData();
    // The road's, the side wall's and the cannon's skins, equipped or their levels' own.
    for (int id : {getBuguCastleID(BUILDING_TYPE_CENTER_WALL), sideWallSkinID(), getBuguCastleID(BUILDING_TYPE_CANNON)}) {
        // An ID below 1 means no skin, so the table is not asked.
        if (id < 1) continue;
        const DataBase::MasterBuguCastle* skin = m->mMasterBuguCastleArray.getMasterBuguCastleWithID(id, false);
        if (skin && !skin->plist.empty()) sheets.push_back(skin->plist + ".plist");
    }
    // The HUD's collaboration button of the player's event.
    std::string collabo, button, clear;
    if (CslTownWidget::collaboIconFrames(collabo, button, clear)) sheets.push_back(collabo);
    return sheets;
}

std::vector<std::string> TownPreload::townModels() {
    std::vector<std::string> files;
    const AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
    for (const char* model : {"UI_CST",  "MENU_eff", "CST_RES",   "CST_BSM", "CST_EGG",   "CST_FRM",  "CST_BRD",
                              "CST_TRN", "CST_ADV",  "CST_ADV2",  "CST_BLD", "CST_EXP",   "CST_STG",  "CST_BNY",
                              "CST_GRD", "POS",      "INF",       "PRZ",     "FOOD_cond", "EVT_DECO", "FOOD_RICE",
                              "FOOD_BOX", "TREASURE"}) {
        std::string file = creator->getAnmJsonFileName(model);
        // A model without a file name is left out, so the result can be shorter than the list
        // above.
        if (!file.empty()) files.push_back(std::move(file));
    }
    return files;
}

std::vector<std::string> TownPreload::townLayouts() {
    return {CslTownWidget::kLayoutFile, CslTownWidget::kGaugesLayoutFile, RemainGauge::kLayoutFile,
            TrnUnitGauge::kLayoutFile};
}

// Order is kept within each queue. Models and layouts share one, so the parse limit of a step
// covers both together.
void TownPreload::queue(Kind kind, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        // Names come from downloadable tables: only files inside the asset folders.
        if (name.empty() || !isLoadableAssetName(name)) continue;
        // One set of names serves sheets, models and layouts, and names stay in it after they are
        // read, so adding a list again queues only what is new.
        if (queued_.insert(name).second) (kind == Kind::Sheet ? sheets_ : parsed_).push_back(Item{kind, name});
    }
}

void TownPreload::add(const std::vector<std::string>& sheets) { queue(Kind::Sheet, sheets); }

void TownPreload::addLabels() {
    // Works once only. The sign is pushed before the player is looked up, so a call made without a
    // player still uses up the one chance, and a later call adds neither names nor bars.
    if (!labels_.empty()) return;
    labels_.push_back(Item{Kind::SignLabel, {}});
    labels_.push_back(Item{Kind::BadgeLabel, "friend"});
    labels_.push_back(Item{Kind::BadgeLabel, "chat"});
    for (std::string& name : ObjLocator::decoratedFriendNames()) labels_.push_back(Item{Kind::NameLabel, std::move(name)});
    // The bars the town's first frames show.
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return;
    // Collected in a set so that boosts sharing a title are drawn once. Each title then makes two
    // labels, one per kind: two different titles make four labels and take four steps.
    std::set<std::string> titles;
    if (!player->mGuards.empty()) titles.insert(GuardCtrl::gaugeTitle());
    for (const BoostInfo* boost : player->mBoosts)
        if (boost) titles.insert(BoostCtrl::titleOf(boost));
    for (const std::string& title : titles) {
        if (title.empty()) continue;
        labels_.push_back(Item{Kind::GaugeTitle, title});
        labels_.push_back(Item{Kind::GaugeFinishTitle, title});
    }
}
void TownPreload::addModels(const std::vector<std::string>& files) { queue(Kind::Model, files); }
void TownPreload::addLayouts(const std::vector<std::string>& files) { queue(Kind::Layout, files); }

// Pairs with hold(): the set has each object once, so each gets exactly one release for its one
// retain.
TownPreload::~TownPreload() {
    for (engine::Ref* object : held_) object->release();
}

// The insert decides whether to retain, so frames that share a picture do not retain it again.
// Null is ignored, which lets callers pass on a lookup that found nothing.
void TownPreload::hold(engine::Ref* object) {
    if (object && held_.insert(object).second) object->retain();
}

bool TownPreload::readSheet(const std::string& name) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // A false answer means the picture is still decoding, and the name stays in the list to be
    // asked again at the next step.
    if (!frames->isSheetLoaded(name)) return frames->addSpriteFramesAhead(name);
    // Read before: its picture, named as the sheet, is kept from the trim.
    const std::string picture = name.substr(0, name.rfind('.')) + ".png";
    hold(engine::TextureCache::getInstance()->textureForKey(picture));
    return true;
}

// The results are dropped on purpose: the call is made for what it leaves in the caches.
void TownPreload::parse(const Item& item) {
    if (item.kind == Kind::Model) {
        // Kept by the model cache as the build's own read keeps it; a failure is not kept.
        AEAnm::AepDataCache::sharedAepDataCache()->getAepData(item.name);
    } else {
        engine::ui::LayoutReader::getInstance()->readAhead(item.name);
    }
}

bool TownPreload::step(std::size_t filesToParse, std::size_t sheetsToStart) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // Frames are recorded into a local list for the length of this step. The list set before is
    // remembered, since it must be put back before returning, or the cache would be left pointing
    // at a local that is gone.
    std::vector<engine::SpriteFrame*>* outer = frames->getRecordList();
    std::vector<engine::SpriteFrame*> recorded;
    frames->setRecordList(&recorded);
    // With five sheets queued and a limit of 2, starting them takes three steps. The limit covers
    // new starts only; the sheets already decoding are all asked below.
    for (std::size_t n = 0; n < sheetsToStart && nextSheet_ < sheets_.size(); ++n)
        decoding_.push_back(sheets_[nextSheet_++].name);
    // The test does the work as well: readSheet adds a finished sheet and returns true, which
    // takes its name off the list. Sheets started just above get their first call here.
    decoding_.erase(std::remove_if(decoding_.begin(), decoding_.end(),
                                   [this](const std::string& name) { return readSheet(name); }),
                    decoding_.end());
    for (std::size_t n = 0; n < filesToParse && nextParsed_ < parsed_.size(); ++n) parse(parsed_[nextParsed_++]);
    // Made only to be drawn: the label goes with this frame's autorelease pool.
    if (nextLabel_ < labels_.size()) {
        const Item& label = labels_[nextLabel_++];
        if (label.kind == Kind::SignLabel) {
            ObjLocator::createSignInvitation();
        } else if (label.kind == Kind::BadgeLabel) {
            ObjLocator::createCrowdBadgeTitle(label.name == "chat");
        } else if (label.kind == Kind::GaugeTitle || label.kind == Kind::GaugeFinishTitle) {
            RemainGauge::drawTitleAhead(label.name, label.kind == Kind::GaugeFinishTitle);
        } else {
            ObjLocator::createFriendName(label.name.c_str());
        }
    }
    // The outer list gets the same frames appended, so whoever set it misses nothing that was
    // recorded during the step.
    frames->setRecordList(outer);
    if (outer) outer->insert(outer->end(), recorded.begin(), recorded.end());
    for (engine::SpriteFrame* frame : recorded) {
        hold(frame);
        // The picture is held besides its frame, and many frames of one sheet lead to a single
        // retain of it.
        hold(frame->getTexture());
    }
    return done();
}

}  // namespace CslTown
