/*
 * Turns the player's levels and the friend list into an ordered list of building slots, then into
 * nodes, labels and touch areas on the field layer. The slot list and its total width are worked
 * out first and need no nodes; locateTown consumes both, moving a cursor leftwards from the
 * strip's right end. While doing so it writes each friend's laboratory and training node into that
 * friend's record, and locateFriendCharacter reads the training node back, so it has to run after
 * locateTown. locatePlaza likewise needs the lower bar to be standing. The static functions at the
 * end fill model requests from master data and use no layout state.
 */
#include "CastleTown/ObjLocator.h"

#include <cstdlib>
#include <cstdio>
#include <vector>

#include "Animation/BattleCreateInfo.h"
#include "Animation/CreateInfo.h"
#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/AssistFriendInfoArr.h"
#include "Animation/ChrNode.h"
#include "GUI/Widgets/Badge.h"
#include "CastleTown/TouchNode.h"
#include "CastleTown/MasterData/MasterUnitBugu.h"
#include "CastleTown/FriendInfo.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/FriendTrainingCtrl.h"
#include "CastleTown/BuildingNode.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/RemainGauge.h"
#include "CastleTown/ui/UIUtil.h"
#include "CastleTown/UnitInfo.h"
#include "GUI/Text/LabelTTFDecorationCache.h"
#include "Util/LabelASFont.h"
#include "Util/TextManager.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/SceneReader.h"

namespace CslTown {

// Order is position: locateTown reads the table from the first entry to the last while moving
// left, so the first entries stand at the right end. A side wall has to come directly before its
// centre wall, because the two share an index that the centre wall then advances.
const int ObjLocator::kLayoutTable[kLayoutSlotCount] = {
    BUILDING_TYPE_SIDE_WALL, BUILDING_TYPE_CENTER_WALL,
    kSpacerRight, kSpacerRight, kSpacerRight, kSpacerRight, kSpacerRight, kSpacerRight, kSpacerRight, kSpacerRight,
    kSpacerRight,
    BUILDING_TYPE_CASTLE, BUILDING_TYPE_VAULT,
    BUILDING_TYPE_LAB, BUILDING_TYPE_TRAINING,
    BUILDING_TYPE_FOOD_STORAGE, BUILDING_TYPE_FARM,
    kSpacerRight, kSpacerRight,
    BUILDING_TYPE_BAR_UPPER, BUILDING_TYPE_BAR_LOWER,
    kSpacerLeft, kSpacerLeft, kSpacerLeft, kSpacerLeft, kSpacerLeft, kSpacerLeft, kSpacerLeft,
    BUILDING_TYPE_SIDE_WALL, BUILDING_TYPE_CENTER_WALL,
    kSpacerLeft, kSpacerLeft, kSpacerLeft, kSpacerLeft, kSpacerLeft,
};

namespace {

// The master value that caps the friend columns; a missing master table or a value of 0 falls back
// to the default below.
constexpr int kFriendMaxValueID = 330;
constexpr int kDefaultFriendMax = 5;
// A starting capacity and no limit: the fixed table alone gives 35 slots, and friends and the
// signboard add more.
constexpr int kSlotReserve = 32;
constexpr float kTitleScale = 2.f / 3.f;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);

// May be null, so the callers test it before reading a value.
DataBase::MasterData* master() { return DataBase::MasterData::existingMasterData(); }

// Gives a single blank when there is no text manager, so label makers still receive a valid
// string.
const char* text(const char* id) {
    Util::TextManager* texts = Util::TextManager::getInstance();
    return texts ? texts->getText(id) : " ";
}

// An assisting friend in this state has its name drawn decorated on its lab.
constexpr int kDecoratedNameStatus = 3;

// A field position of a piece (its position in the field layer).
engine::Point fieldPosition(engine::Node* piece) { return piece->getPosition(); }

}  // namespace

// Only the controller's address is kept here and nothing is called on it, as setupBuildings works
// from player, friend and master data alone. The strip width is therefore valid as soon as the
// object exists, before any node does.
ObjLocator::ObjLocator(MainController& controller) : mpController(&controller) {
    mSlots.reserve(kSlotReserve);
    setupBuildings();
}

// Counts list positions, not usable friends. With 7 entries and a cap of 5 the callers look at
// entries 0 to 4; if one of those is skipped, four columns appear and entry 5 does not move up.
int ObjLocator::getArrangedFriendMax() {
    const AssistFriendInfoArr* friends = Singleton<AssistFriendInfoArr>::mpInstance;
    if (!friends) return 0;
    const DataBase::MasterData* m = master();
    int limit = m ? m->mMasterValueArray.getRecordValueByID(kFriendMaxValueID, true) : 0;
    if (limit == 0) limit = kDefaultFriendMax;
    const int count = static_cast<int>(friends->size());
    return count < limit ? count : limit;
}

// Starts from an empty list, so running it again replaces the slots and the width instead of
// adding to them. The order of appending matters: fixed table, friend columns, signboard, which
// puts the signboard at the far left.
void ObjLocator::setupBuildings() {
    mSlots.clear();
    int labs = 0, trainings = 0;
    for (int kind : kLayoutTable) {
        BuildingParam slot;
        slot.kind = kind;
        // Spacers keep level 0 and empty names; they only move the cursor.
        if (kind != kSpacerLeft && kind != kSpacerRight) {
            // Laboratories and training grounds are numbered separately in table order, so a
            // second entry of either kind would read the level of the player's second such
            // building. Other kinds use index 0.
            const int index = kind == BUILDING_TYPE_LAB ? labs : kind == BUILDING_TYPE_TRAINING ? trainings : 0;
            slot.level = getBuildingLevel(kind, index);
            if (kind == BUILDING_TYPE_SIDE_WALL || kind == BUILDING_TYPE_CENTER_WALL || kind == BUILDING_TYPE_CANNON)
                slot.skinID = getBuguCastleID(kind);
            getBuildingShapeName(kind, slot.level, slot.sceneName, slot.sheetName);
            labs += kind == BUILDING_TYPE_LAB;
            trainings += kind == BUILDING_TYPE_TRAINING;
        }
        mSlots.push_back(slot);
    }
    if (const AssistFriendInfoArr* friends = Singleton<AssistFriendInfoArr>::mpInstance) {
        const int shown = getArrangedFriendMax();
        for (int n = 0; n < shown; ++n) {
            const AssistFriendInfo* f = (*friends)[n];
            // A user ID of 0 must not get through, because an ownerID of 0 marks the player's own
            // buildings in locateTown. decoratedFriendNames repeats this test and has to stay in
            // step with it.
            if (!f || f->mUnitID <= 0 || f->mUserID == 0) continue;
            BuildingParam lab;
            lab.kind = BUILDING_TYPE_LAB;
            lab.level = f->mLabLv;
            lab.ownerID = f->mUserID;
            getBuildingShapeName(BUILDING_TYPE_LAB, lab.level, lab.sceneName, lab.sheetName);
            // The laboratory goes in before the training ground of the same friend: locateTown
            // gives both the same column index and moves to the next column only after the
            // training ground.
            mSlots.push_back(lab);
            BuildingParam training;
            training.kind = BUILDING_TYPE_TRAINING;
            training.level = f->mTrainingCenterLv;
            training.ownerID = f->mUserID;
            getBuildingShapeName(BUILDING_TYPE_TRAINING, training.level, training.sceneName, training.sheetName);
            mSlots.push_back(training);
        }
    }
    const PlayerInfo* player = GetCurrentPlayerInfo();
    // Without a player record there is no signboard either.
    if (player && player->getFriendCount() < player->getFriendMax()) {
        BuildingParam sign;
        sign.kind = BUILDING_TYPE_SIGNBOARD;
        sign.level = 1;
        sign.sceneName = "signboard01";
        sign.sheetName = "signboard";
        mSlots.push_back(sign);
    }
    // Only one building of each column adds width, so a laboratory, castle, side wall or upper bar
    // falls to the default and adds nothing. The fixed table gives 440 + 326 + 280 + 300 + 2 × 80
    // = 1506, plus 12 left spacers and minus 11 right ones, 1516 in all. Each friend adds 440 and
    // the signboard 280. These numbers are separate from the item widths locateTown steps by, so a
    // changed building width concerns both places.
    int width = 0;
    for (const BuildingParam& slot : mSlots) {
        switch (slot.kind) {
            case BUILDING_TYPE_TRAINING: width += 440; break;
            case BUILDING_TYPE_VAULT: width += 326; break;
            case BUILDING_TYPE_BAR_LOWER: width += 280; break;
            case BUILDING_TYPE_FARM: width += 300; break;
            case BUILDING_TYPE_CENTER_WALL: width += 80; break;
            case BUILDING_TYPE_SIGNBOARD: width += 280; break;
            // The signs follow the cursor: a step left uses up strip, a step right gives it back.
            case kSpacerLeft: width += 10; break;
            case kSpacerRight: width -= 10; break;
            default: break;
        }
    }
    mStripWidth = width;
}

// The two halves go in as separate field nodes so that other things can lie between them: 2000 is
// above the plaza objects (1800) and the friend names (1650) but below the titles (5201), while 3
// is above the building nodes' own -1. A scene that cannot be made is left out without affecting
// the other.
void ObjLocator::setupTownNode(const engine::Point& point) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("CST_house.plist");
    engine::SceneReader* reader = engine::SceneReader::getInstance();
    if (engine::Node* front = reader->createNodeWithSceneFile("CST_houseD01.json")) {
        front->setPosition(point);
        mpController->addNodeToFieldLayer(front, 2000);
    }
    if (engine::Node* back = reader->createNodeWithSceneFile("CST_houseU01.json")) {
        back->setPosition(point);
        mpController->addNodeToFieldLayer(back, 3);
    }
}

// Walks the slots once with a cursor that holds the place of the next building. The counters turn
// slot order into the per-kind index each node is created with, so they have to advance in the
// same order as the slots.
void ObjLocator::locateTown() {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("CST_anim0.plist");
    frames->addSpriteFramesWithFile("MENU01.plist");
    // For the bare strip of 1516 the cursor starts at x = 1136 and the house scenery stands at
    // 1536, 20 beyond the strip's width.
    engine::Point cursor(static_cast<float>(mStripWidth - 380), static_cast<float>(kSlotY));
    setupTownNode(engine::Point(cursor.x + 400.f, static_cast<float>(kSlotY)));
    int friendColumns = 0, ownLabs = 0, ownTrainings = 0, centreWalls = 0;
    for (const BuildingParam& slot : mSlots) {
        if (slot.kind == kSpacerLeft) {
            cursor.x -= 10.f;
            continue;
        }
        if (slot.kind == kSpacerRight) {
            cursor.x += 10.f;
            continue;
        }
        const bool own = slot.ownerID == 0;
        int index = 0;
        // A friend's two buildings share the column number. It counts the columns laid out so far,
        // so it can be lower than the friend's position in the list when earlier entries were
        // skipped.
        if (!own) index = friendColumns;
        else if (slot.kind == BUILDING_TYPE_LAB) index = ownLabs++;
        else if (slot.kind == BUILDING_TYPE_TRAINING) index = ownTrainings++;
        else if (slot.kind == BUILDING_TYPE_SIDE_WALL || slot.kind == BUILDING_TYPE_CENTER_WALL) index = centreWalls;
        // Advances after the index was taken: the first side and centre wall both get 0, the
        // second pair both get 1.
        if (slot.kind == BUILDING_TYPE_CENTER_WALL) ++centreWalls;
        const BuildingItem* item = getBuildingItemTable(slot.kind);
        BuildingNode* node = BuildingNode::create(index, static_cast<EBuildingType>(slot.kind), slot.level,
                                                  slot.sceneName, *mpController, cursor,
                                                  static_cast<unsigned int>(slot.ownerID), slot.skinID);
        // A slot that yields no node, or whose kind has no item record, is passed over before the
        // cursor moves, so the next slot takes its place.
        if (!node || !item) continue;
        mpController->addBuildingNode(node);
        mpController->addNodeToFieldLayer(node, -1);
        const engine::Point origin(cursor.x + item->drawOffsetX, cursor.y);
        node->createDrawNodes(*mpController, &origin, own);
        putTitles(node, slot.kind);
        if (!own) {
            // The friend's record is the one of the column's owner: friends
            // that were skipped take no column, so list positions do not pair.
            AssistFriendInfoArr* friends = Singleton<AssistFriendInfoArr>::mpInstance;
            AssistFriendInfo* record = friends ? friends->findByID(slot.ownerID) : nullptr;
            if (slot.kind == BUILDING_TYPE_LAB) {
                // The record keeps a plain pointer to the node, which is how later steps get from
                // a friend to the buildings without searching the field.
                if (record) record->mpLabNode = node;
                putFriendName(node, static_cast<unsigned int>(slot.ownerID));
            } else if (slot.kind == BUILDING_TYPE_TRAINING) {
                if (record) record->mpTrainingNode = node;
                // The training ground closes the friend's column; counting at the laboratory would
                // give the two buildings different indices.
                ++friendColumns;
            }
        }
        if (slot.kind == BUILDING_TYPE_SIGNBOARD) putSignTexts(node);
        // A building of the upper row leaves the cursor alone, so the next slot lands at the same
        // x and the two form one column. Only the lower building's width moves the cursor on.
        if (item->upperRow == 0) cursor.x -= item->width;
    }
}

// Titles are a help for early castle levels: above the master value KANBAN_LV, or without master
// data, none are made. Without a player record the level counts as 0. One kind may have several
// rows in the title table, and each gives its own label.
void ObjLocator::putTitles(BuildingNode* node, int kind) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const DataBase::MasterData* m = master();
    const int castleLevel = player ? player->getCastleLevel() : 0;
    if (!m || castleLevel > m->mMasterValueArray.getRecordValue("KANBAN_LV", true)) return;
    for (const BuildingTitle& row : buildingTitleTable) {
        if (row.kind != kind) continue;
        auto* label = UIUtil::createLabelDecorationCache(text(row.textID), 48.f);
        if (!label) continue;
        // The row's x is an offset from the middle of the building's touch area, while its y is
        // used as a field height directly.
        label->setPosition(engine::Point(row.position.x + node->getTouchRect().getMidX(), row.position.y));
        label->setVisible(true);
        label->setScale(kTitleScale);
        mpController->addNodeToFieldLayer(label, kTitleZ);
        node->setTitleLabel(label);
    }
}

// Puts the owner's name at each name-board piece of the laboratory. The label goes on the field
// layer and not under the piece, so it takes over the piece's position and uses its own depth. An
// owner no longer in the friend list gets no name.
void ObjLocator::putFriendName(BuildingNode* node, unsigned int ownerID) {
    const AssistFriendInfoArr* friends = Singleton<AssistFriendInfoArr>::mpInstance;
    const AssistFriendInfo* record = friends ? friends->findByID(ownerID) : nullptr;
    if (!record) return;
    for (engine::Node* piece : node->getPiecesByTag(kTagFriendName)) {
        engine::Node* label = nullptr;
        // The two label kinds are drawn at different font sizes, and the scales bring them close:
        // 36 × 0.6 = 21.6 for the plain one, 46 × 0.5 = 23 for the decorated one.
        float s = 0.6f;
        if (record->mStatus == kDecoratedNameStatus) {
            label = createFriendName(record->mName.c_str());
            s = 0.5f;
        } else if (engine::LabelTTF* plain = engine::LabelTTF::create(record->mName, "HiraKakuProN-W6", 36.f)) {
            plain->setFontFillColor(kBlack);
            plain->enableShadow(engine::Size(2.f, -2.f), 1.f, 0.f);
            label = plain;
        }
        if (!label) continue;
        label->setAnchorPoint(engine::Point(0.5f, 0.5f));
        const float room = node->getNameBoardWidth() - 36.f;
        const float w = label->getContentSize().width;
        // Squeezes a long name sideways only, keeping its height. With a board 216 wide the room
        // is 180: a plain name 400 wide would take 240, so its x scale becomes 180 / 400 = 0.45,
        // while one 200 wide takes 120 and keeps 0.6. A board of 36 or less leaves no room to
        // divide by, and the normal scale stays.
        label->setScaleX(room > 0.f && room < w * s ? room / w : s);
        label->setScaleY(s);
        label->setPosition(fieldPosition(piece));
        mpController->addNodeToFieldLayer(label, kFriendNameZ);
    }
}

liblabelttfdecoration::LabelTTFDecorationCache* ObjLocator::createSignInvitation() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const DataBase::MasterData* m = master();
    // Without a player or master data this is false and the ordinary invitation, FRI_FORRENT2, is
    // used.
    const bool belowBonus = player && m && player->mFriendTotal < m->mMasterValueArray.getRecordValue("FRIEND_BONUS_NUM", true);
    return UIUtil::createLabelDecorationCache(
        text(belowBonus ? "FRI_FORRENT3" : "FRI_FORRENT2"), 36.f,
        [](liblabelttfdecoration::LabelTTFDecorationCache& l) { l.enableShadow(engine::Size(2.f, -2.f), 1.f, 0.f, false); });
}

liblabelttfdecoration::LabelTTFDecorationCache* ObjLocator::createFriendName(const char* name) {
    return UIUtil::createLabelDecorationCache(name, 46.f);
}

liblabelttfdecoration::LabelTTFDecorationCache* ObjLocator::createCrowdBadgeTitle(bool chat) {
    // Goes through this class's own label helper, not the UIUtil one the two functions above use.
    return createLabelDecorationCache(text(chat ? "TCHR_CHAT" : "TCHR_FRIEND"), 32.f);
}

// Applies the same cap and the same skipping as setupBuildings, so it returns just the names that
// have a laboratory on the strip and the status that putFriendName decorates.
std::vector<std::string> ObjLocator::decoratedFriendNames() {
    std::vector<std::string> names;
    const AssistFriendInfoArr* friends = Singleton<AssistFriendInfoArr>::mpInstance;
    const int shown = getArrangedFriendMax();
    for (int n = 0; n < shown; ++n) {
        // The list needs no null test here, because getArrangedFriendMax gives 0 without one and
        // the loop does not run.
        const AssistFriendInfo* f = (*friends)[n];
        if (f && f->mUnitID > 0 && f->mUserID != 0 && f->mStatus == kDecoratedNameStatus) names.push_back(f->mName);
    }
    return names;
}

void ObjLocator::putSignTexts(BuildingNode* node) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    for (engine::Node* piece : node->getPiecesByTag(kTagSignText1)) {
        if (Util::LabelASFont* title = Util::LabelASFont::create(text("FRI_FORRENT1"), 1, 58.f)) {
            // Title and count share one point: the title is anchored near its bottom and rises
            // above it, the count is anchored at its top and hangs below.
            title->setAnchorPoint(engine::Point(0.5f, 0.1f));
            title->setScale(0.6f);
            title->setPosition(fieldPosition(piece));
            mpController->addNodeToFieldLayer(title, kSignTextZ);
        }
        // Two ints of up to 11 characters each, the slash and the terminator need 24 bytes, so 32
        // hold any values.
        char count[32];
        std::snprintf(count, sizeof count, "%d/%d", player ? player->getFriendCount() : 0,
                      player ? player->getFriendMax() : 0);
        if (Util::LabelASFont* numbers = Util::LabelASFont::create(count, 1, 40.f)) {
            numbers->setAnchorPoint(engine::Point(0.5f, 1.f));
            numbers->setScale(0.6f);
            numbers->setPosition(fieldPosition(piece));
            mpController->addNodeToFieldLayer(numbers, kSignTextZ);
        }
    }
    for (engine::Node* piece : node->getPiecesByTag(kTagSignText2)) {
        auto* label = createSignInvitation();
        if (!label) continue;
        label->setVisible(true);
        label->setAnchorPoint(engine::Point(0.5f, 0.5f));
        label->setScale(0.6f);
        label->setPosition(fieldPosition(piece));
        mpController->addNodeToFieldLayer(label, kSignTextZ);
    }
}

// Has three outcomes, tested in this order: no master record gives the bare request, a unit
// missing from the player's deck data gives the default look, and an owned unit is built from a
// temporary record with what it wears. The master test comes first because the default look also
// reads the unit's master record.
void ObjLocator::initMyUnitCreateInfo(AEAnm::CreateInfo& request, int unitID) {
    const DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const UnitInfo* mine = player ? player->getDeckInfo().mUnits.getByUnitID(unitID) : nullptr;
    if (!master->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitID, false)) {
        Battle::MakeAEAnmCreateInfo(request, nullptr, true, true);
        return;
    }
    // A unit the player does not own shows its default look.
    if (!mine) {
        initDefaultEquipCreateInfo(request, unitID);
        return;
    }
    DataBase::UnitInfo record;
    // A stored level of 0 or less is raised to 1 before the master data is applied.
    const int level = mine->mLv > 0 ? mine->mLv : 1;
    if (!record.setMasterData(unitID, level, mine->mSkillLevel, master)) {
        Battle::MakeAEAnmCreateInfo(request, nullptr, true, true);
        return;
    }
    // Both lists are emptied after setMasterData and before the worn pieces are added, so that the
    // request shows only what the unit really wears.
    record.clearMadeBugu();
    record.clearEquipBugu();
    std::vector<const DataBase::MasterUnitBugu*> worn;
    mine->getEquipBuguList(worn);
    for (const DataBase::MasterUnitBugu* bugu : worn) {
        if (bugu) record.appendEquipBugu(bugu->bguID);
    }
    Battle::MakeAEAnmCreateInfo(request, &record, true, true);
}

// Returns before touching the request when the unit is unknown, so on false the caller's request
// is as it was.
bool ObjLocator::initCreateInfo(AEAnm::CreateInfo& request, const std::vector<int>& buguIDs, int unitID) {
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    const DataBase::MasterUnitParameter* unit =
        master ? master->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitID, false) : nullptr;
    if (!unit) return false;
    request.setModelName(unit->mcode);
    request.setTeam(1);
    request.setSex(1);
    for (int id : buguIDs) {
        const DataBase::MasterUnitBugu* bugu = master->mMasterUnitBuguArray.getMasterUnitBuguWithBuguID(id, true);
        // Covers the ways an ID can give nothing to wear: no record, a record with ID 0, or one
        // that names no part. The remaining pieces are still added.
        if (!bugu || bugu->bguID == 0 || bugu->bguPPos1.empty()) continue;
        request.addEquipItem(bugu->bguPPos1, bugu->bguPIdx1);
    }
    return true;
}

void ObjLocator::initDefaultEquipCreateInfo(AEAnm::CreateInfo& request, int unitID) {
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    // With the second argument true the lookup is relied on to give a record, since the result is
    // dereferenced at once. Without master data the shared empty record stands in.
    const DataBase::MasterUnitParameter& unit =
        master ? *master->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitID, true)
               : DataBase::MasterUnitParameter::empty();
    request.setModelName(unit.mcode);
    request.setTeam(1);
    request.setSex(1);
    const std::pair<const char*, const std::string*> looks[] = {{"Main", &unit.dmyEqMain},
                                                                {"Body", &unit.dmyEqBody},
                                                                {"Head", &unit.dmyEqHead},
                                                                {"Sub", &unit.dmyEqSub},
                                                                {"Face", &unit.dmyEqFace}};
    for (const auto& [location, text] : looks) {
        // For "12,15" this gives "12" and item 12. Without a comma the whole text is taken, and an
        // empty text or one that starts with a comma adds no item for that place.
        const std::string first = text->substr(0, text->find(','));
        if (first.empty()) continue;
        request.addEquipItem(location, std::atoi(first.c_str()));
    }
}

void ObjLocator::initEggCreateInfo(AEAnm::CreateInfo& request, int unitID) {
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    const DataBase::MasterUnitParameter& unit =
        master ? *master->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitID, true)
               : DataBase::MasterUnitParameter::empty();
    request.setModelName("EGG");
    request.addEquipItem("Main", unit.eggEqType);
}

// Needs the training nodes that locateTown stored in the records; a friend without one is passed
// over, laboratory people included. For the others the model, the controller and the laboratory
// are independent steps, so a model that cannot be made does not stop the rest.
void ObjLocator::locateFriendCharacter() {
    AssistFriendInfoArr* friends = Singleton<AssistFriendInfoArr>::mpInstance;
    if (!friends) return;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    const int shown = getArrangedFriendMax();
    for (int n = 0; n < shown; ++n) {
        AssistFriendInfo* f = (*friends)[n];
        // Each record holds the training ground laid out for its own user ID.
        if (!f || f->mUnitID <= 0 || !f->mpTrainingNode) continue;
        const engine::Rect& area = f->mpTrainingNode->getTouchRect();
        const engine::Point point(area.getMidX(), area.getMidY() - 40.f);
        // Stays 0 when no model is made, and the controller is then given 0 as its model tag.
        int chrTag = 0;
        AEAnm::CreateInfo request;
        std::vector<int> bugu;
        f->getBuguIDList(bugu);
        if (initCreateInfo(request, bugu, f->mUnitID)) {
            if (ChrNode* chr = mpController->createChrNode(point, request, true, ChrNode::BUBBLE_NOTICE)) {
                mpController->addNodeToFieldLayer(chr, ObjNode::calcZOrder(point.y));
                chr->dbgAround(point, 40.f, 0);
                chr->setLevelExp(f->mUnitID, f->mLv, -1);
                chr->setScale(master ? master->mMasterUnitParameterArray.getCslUnitScale(f->mUnitID) : 1.f);
                // The bubble shows while the player has assist points left, and also when there is
                // no player record.
                chr->setVisibleBubble(!player || player->getAssistPt() > 0);
                chrTag = chr->getTag();
            }
        }
        if (FriendTrainingCtrl* ctrl = FriendTrainingCtrl::create(f, *mpController)) {
            const int tag = mpController->getChrNodeTag();
            ctrl->setTag(tag);
            ctrl->setAnmNodeTag(chrTag);
            ctrl->setRect(area);
            // This is the position in the friend list, not the column number locateTown counts, so
            // the two differ once an entry has been skipped.
            ctrl->setCtrlIndex(n);
            ctrl->setPosition(point);
            mpController->addTouchNodeTag(tag);
            mpController->addNodeToFieldLayer(ctrl, ObjNode::calcZOrder(point.y));
            // The point is already 40 below the middle of the training ground, so the bar sits 100
            // below the middle and 8 to the right.
            if (RemainGauge* gauge = putRemainGauge(point + engine::Point(8.f, -60.f))) ctrl->setRemainGauge(gauge);
        }
        locateFriendLab(*f);
    }
}

// Places everything relative to the middle of the lower bar, so the three pieces follow the bar
// when the strip grows; without that bar nothing is made.
void ObjLocator::locatePlaza() {
    const BuildingNode* bar = mpController->getBldgNode(BUILDING_TYPE_BAR_LOWER, 0);
    if (!bar) return;
    const engine::Point centre(bar->getTouchRect().getMidX(), bar->getTouchRect().getMidY());
    // The offset counts from the bar's middle, the badge from the object's animation node and the
    // area from the piece itself. With the bar's middle at (500, -200), POS stands at (372, -299)
    // and its touch rectangle starts at (322, -299), 100 wide and 200 high.
    const struct {
        const char* model;
        engine::Point offset, badge;
        engine::Rect area;
    } pieces[] = {{"POS", {-128.f, -99.f}, {36.f, 110.f}, {-50.f, 0.f, 100.f, 200.f}},
                  {"INF", {-3.f, -100.f}, {56.f, 170.f}, {-60.f, -10.f, 120.f, 260.f}},
                  {"PRZ", {126.f, -99.f}, {36.f, 110.f}, {-50.f, 0.f, 100.f, 200.f}}};
    for (const auto& piece : pieces) {
        ObjNode* object = ObjNode::createWithEquipIdx(piece.model, "std", 1);
        if (!object) continue;
        const engine::Point at = centre + piece.offset;
        object->setPosition(at);
        mpController->addNodeToFieldLayer(object, kPlazaZ);
        Badge* badge = Badge::create(0, 0, 1.5f);
        if (badge) {
            // The badge becomes a child of the object, so its position is in the object's own
            // space; without an animation node it counts from the object's origin.
            const engine::Point anm = object->getAnmNode() ? object->getAnmNode()->getPosition() : engine::Point();
            badge->setPosition(anm + piece.badge);
            object->addChild(badge, 1);
        }
        PlazaTouchNode* node = PlazaTouchNode::create(
            engine::Rect(piece.area.origin.x + at.x, piece.area.origin.y + at.y, piece.area.size.width,
                         piece.area.size.height));
        if (!node) continue;
        node->setPosition(at);
        node->setName(piece.model);
        node->setPlazaName(piece.model);
        node->setPlazaObject(object);
        // May be null: a badge that could not be made does not keep the piece from being
        // touchable.
        node->setBadge(badge);
        const int tag = mpController->getChrNodeTag();
        node->setTag(tag);
        // The touch node is a separate field node whose depth follows its height, while the
        // visible object keeps the fixed plaza depth.
        mpController->addNodeToFieldLayer(node, ObjNode::calcZOrder(at.y));
        // The controller gets the node under its model name, and the one tag goes into both the
        // plaza list and the general touch list.
        mpController->setPlazaTouchNode(piece.model, node);
        mpController->addPlazaNodeTag(tag);
        mpController->addTouchNodeTag(tag);
    }
}

}  // namespace CslTown
