// The population of the vault, the food storage, the bar with its crowd,
// the signboard and the friends' laboratories.
#include <algorithm>
#include <string>
#include <vector>

#include "Animation/ChrNode.h"
#include "Animation/CreateInfo.h"
#include "CastleTown/AssistFriendInfoArr.h"
#include "CastleTown/BldgLvUpCtrl.h"
#include "CastleTown/BarTouchCtrl.h"
#include "CastleTown/CastleTouchCtrls.h"
#include "CastleTown/TrainingTouchCtrls.h"
#include "CastleTown/FriendLabTouchCtrl.h"
#include "CastleTown/SignTouchCtrl.h"
#include "CastleTown/BuildingNode.h"
#include "CastleTown/ui/CanSomethingIcon.h"
#include "CastleTown/FriendInfo.h"
#include "CastleTown/GuardCtrl.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjLocator.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/RemainGauge.h"
#include "CastleTown/growth/StgPutBoxCtrl.h"
#include "CastleTown/TownGround.h"
#include "CastleTown/VaultGrowCtrls.h"
#include "GUI/Text/LabelTTFDecorationCache.h"
#include "GUI/Widgets/Badge.h"
#include "Skit/SkitManager.h"
#include "Skit/SkitStgCrop.h"
#include "Util/TextManager.h"

namespace CslTown {

namespace {

constexpr int kSecondBadgeValueID = 646;
constexpr int kCrowdUnitID = 10000;
// At most this many guests come from the player's list. It equals the number of spots; with more,
// the surplus guests would share the last spot.
constexpr int kCrowdFromList = 4;
// Also the number shown with light graphics. The first two guests carry the chat and friend
// badges, so a smaller number could leave a badge without its bearer.
constexpr int kCrowdLeast = 2;
// The skit actors of a friend's laboratory.
constexpr int kFriendLabActorRes = 29;
constexpr int kFriendLabActorBsm = 30;
constexpr int kFriendLabActorEgg = 31;
constexpr int kFriendLabActorDoc = 32;
constexpr int kFriendLabActorEggNode = 33;
// A fixed height on the field, not an offset from the vault.
constexpr float kPeriodicCarrierY = 340.f;

// The vault's workers, all facing left from the vault's centre; the cannon
// crew wear the cannon's look.
struct VaultWorker {
    const char* model;
    const char* anm;
    engine::Point offset;
    // Picks the hire flag that decides whether locateWorkerC shows the worker.
    ECsltWorkerFlag kind;
    bool randomFrame;
    // Takes the equipment index from getCannonCrewEquip instead of 1.
    bool crewLook;
    // Moved to the height of the periodic carrying.
    bool periodic;
    // Also an actor of the skits under this name.
    const char* skitName;
};
// Rows may repeat a model, an animation and an offset; the skit name tells such workers apart. For
// the periodic carrier the x offset of 600 holds, but the y offset of 100 gives way to
// kPeriodicCarrierY.
const VaultWorker kVaultWorkers[] = {
    {"CST_ADV2", "stdB02", {500.f, 56.f}, CSLT_WORKER_CARPENTER, false, true, false, "CST_RE_ADV2"},
    {"CST_BLD", "std04B", {500.f, 56.f}, CSLT_WORKER_CARPENTER, true, false, false, "CST_RE_BLD2"},
    {"CST_BLD", "std04B", {500.f, 56.f}, CSLT_WORKER_CARPENTER, true, false, false, "CST_RE_BLD"},
    {"CST_ADV", "act", {500.f, 56.f}, CSLT_WORKER_ADVANCE, true, false, false, "CST_ADV_CARRY_TBOX"},
    {"CST_ADV", "act", {600.f, 100.f}, CSLT_WORKER_ADVANCE, true, false, true, "CST_ADV_CARRY_PERIODIC"},
    {"CST_ADV", "act", {500.f, 56.f}, CSLT_WORKER_ADVANCE, true, false, false, nullptr},
    {"CST_ADV2", "act", {500.f, 56.f}, CSLT_WORKER_CARPENTER, false, true, false, nullptr},
    {"CST_BLD", "act04", {500.f, 56.f}, CSLT_WORKER_CARPENTER, true, false, false, "CST_BLD3"},
    {"CST_BLD", "act04", {500.f, 56.f}, CSLT_WORKER_CARPENTER, true, false, false, "CST_BLD2"},
    {"CST_BLD", "act04", {64.f, 56.f}, CSLT_WORKER_CARPENTER, true, false, false, nullptr},
    {"CST_EXP", "std", {500.f, 56.f}, CSLT_WORKER_TREASURE, true, false, false, "CST_EXP"},
};

// The crowd's spots before the bar and how far each guest wanders.
const engine::Point kCrowdSpots[] = {{428.f, 779.f}, {598.f, 808.f}, {425.f, 842.f}, {532.f, 894.f}};
// Paired with kCrowdSpots by index. The count below is taken from the spots alone, so both arrays
// must keep the same length.
const float kCrowdRadii[] = {10.f, 10.f, 15.f, 15.f};
constexpr std::size_t kCrowdSpotCount = sizeof kCrowdSpots / sizeof kCrowdSpots[0];
constexpr int kBarID = 1;
constexpr int kSignID = 1;

const char* text(const char* id) {
    Util::TextManager* texts = Util::TextManager::getInstance();
    return texts ? texts->getText(id) : " ";
}

engine::Point centreOf(const engine::Rect& r) { return engine::Point(r.getMidX(), r.getMidY()); }
// y grows upwards, so the smallest y is the bottom edge. The guards and the friends' laboratory
// skits are placed from this point.
engine::Point bottomCentreOf(const engine::Rect& r) { return engine::Point(r.getMidX(), r.getMinY()); }

bool lightGraphics() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player && player->mOptionInfo.graphicRender != 0;
}

}  // namespace

// Looks in three places in turn: the equipped cannon skin, the record of the cannon's level, and
// finally 1. An index below 1 counts as not set, so a skin with charaEquipID 0 and a level record
// with charEquipBullet 3 give 3.
int ObjLocator::getCannonCrewEquip() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const DataBase::MasterData* m = DataBase::MasterData::existingMasterData();
    if (!player || !m) return 1;
    const int skin = player->mBuguCastles.getEquipBuguCastleID(DataBase::MasterBuguCastle::EType_Cannon);
    if (skin > 0) {
        const DataBase::MasterBuguCastle* record = m->mMasterBuguCastleArray.getMasterBuguCastleWithID(skin, false);
        if (record && record->charaEquipID >= 1) return record->charaEquipID;
    }
    const DataBase::MasterCannon* cannon = m->mMasterCannonArray.getRecord(player->mCastleInfo.mCannonLv, false);
    return cannon && cannon->charEquipBullet >= 1 ? cannon->charEquipBullet : 1;
}

// Unlike the laboratory and the farm, the vault is left out altogether without a player, since its
// grow controls are built on the player's VaultInfo.
void ObjLocator::locateVaultCtrl() {
    BuildingNode* node = mpController->getBldgNode(BUILDING_TYPE_VAULT, 0);
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (!node || !player) return;
    VaultInfo* vault = &player->mVault;
    const int vaultID = vault->getID();
    const engine::Rect& area = node->getTouchRect();
    const engine::Point centre = centreOf(area);

    // Shared by the level-ups of the vault, the walls and the cannon and by the skin making; the
    // treasure gets a gauge of its own at the same point.
    RemainGauge* gauge = putRemainGauge(centre);
    VaultCropCtrl* crop = VaultCropCtrl::create(vault, *mpController);
    putGrowCtrl(crop, area, 0, nullptr);
    VaultLvUpCtrl* lvUp = VaultLvUpCtrl::create(vault, *mpController);
    // putGrowCtrl fails for a null control alone, so from here on a non-null pointer means a
    // control that has been put on the field with its position set, which the label below relies
    // on.
    if (!putGrowCtrl(lvUp, area, 0, gauge)) lvUp = nullptr;
    putCanSomethingIcon(CanSomethingIcon::create<VaultCanSomethingIcon>(vault), BUILDING_TYPE_VAULT, vaultID,
                        centre + engine::Point(64.f, 118.f));
    CenterWallLvUpCtrl* centreWall = CenterWallLvUpCtrl::create(vault, *mpController);
    if (!putGrowCtrl(centreWall, area, 0, gauge)) centreWall = nullptr;
    SideWallLvUpCtrl* sideWall = SideWallLvUpCtrl::create(vault, *mpController);
    if (!putGrowCtrl(sideWall, area, 0, gauge)) sideWall = nullptr;
    CannonLvUpCtrl* cannon = CannonLvUpCtrl::create(vault, *mpController);
    if (!putGrowCtrl(cannon, area, 0, gauge)) cannon = nullptr;
    TreasureCtrl* treasure = TreasureCtrl::create(vault, *mpController);
    if (!putGrowCtrl(treasure, area, 0, putRemainGauge(centre))) treasure = nullptr;
    BuguCastleMakeCtrl* skins = BuguCastleMakeCtrl::create(vault, *mpController);
    if (!putGrowCtrl(skins, area, 0, gauge)) skins = nullptr;
    // The vault's label also shows the walls' and the cannon's level-ups.
    const int label = putLevelLabel(lvUp ? lvUp->getPosition() : centre);
    if (label != 0) {
        for (GrowCtrlBase* ctrl : std::initializer_list<GrowCtrlBase*>{lvUp, centreWall, sideWall, cannon})
            if (ctrl) ctrl->setLebelTag(label);
    }
    // The first guard record serves here and at the food storage alike; the type tells the two
    // guards apart.
    locateGuard(player->mGuards.empty() ? nullptr : player->mGuards[0], GuardCtrl::kTypeVault,
                bottomCentreOf(area), true);
    locateVaultWorkers(centre);

    VaultTouchCtrl* touch = VaultTouchCtrl::create(*mpController);
    if (putTouchCtrl(touch, area, BUILDING_TYPE_VAULT, vaultID)) {
        // The level-up control is handed over twice, through the setter the other touch controls
        // use as well and through the vault's own.
        touch->setLvUpCtrl(lvUp);
        touch->setVaultLvUpCtrl(lvUp);
        touch->setCenterWallLvUpCtrl(centreWall);
        touch->setSideWallLvUpCtrl(sideWall);
        touch->setCannonLvUpCtrl(cannon);
        touch->setTreasureCtrl(treasure);
        touch->setBuguCastleMakeCtrl(skins);
        // Runs after the setters, so the controls have been handed over by then.
        touch->setup();
    }
    // Last the cannon on the castle: the equipped skin's, else the level's.
    const int cannonSkin = player->mBuguCastles.getEquipBuguCastleID(DataBase::MasterBuguCastle::EType_Cannon);
    // reformCannon2 takes a skin ID and reformCannon a cannon level, so the two values must not be
    // swapped. An ID of 0 or less means that no skin is worn.
    if (cannonSkin > 0) reformCannon2(*mpController, cannonSkin, false);
    else reformCannon(*mpController, player->mCastleInfo.mCannonLv, false);
}

void ObjLocator::locateVaultWorkers(const engine::Point& centre) {
    const int crew = getCannonCrewEquip();
    for (const VaultWorker& w : kVaultWorkers) {
        const int equip = w.crewLook ? crew : 1;
        ChrNode* worker = locateWorkerC(w.kind, w.model, w.anm, centre, w.offset, true,
                                        w.randomFrame, equip);
        if (!worker) continue;
        // Has to come before the position is reported under the skit name, because locateWorkerC
        // has already reported the unmoved one under the model name.
        if (w.periodic) worker->setPositionY(kPeriodicCarrierY);
        if (!w.skitName) continue;
        SkitManager& skits = mpController->getSkitManager();
        skits.setWorkerTag(w.skitName, worker->getTag());
        skits.setWorkerCrtPos(w.skitName, worker->getPosition());
    }
}


void ObjLocator::locateFoodStorageCtrl() {
    BuildingNode* node = mpController->getBldgNode(BUILDING_TYPE_FOOD_STORAGE, 0);
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (!node || !player) return;
    FoodStorageInfo* storage = &player->mFoodStorage;
    const engine::Rect& area = node->getTouchRect();
    const engine::Point centre = centreOf(area);

    RemainGauge* gauge = putRemainGauge(centre + engine::Point(-76.f, 32.f));
    StorageLvUpCtrl* lvUp = StorageLvUpCtrl::create(storage, *mpController);
    if (!putGrowCtrl(lvUp, area, 0, gauge)) lvUp = nullptr;
    putCanSomethingIcon(CanSomethingIcon::create<StorageCanSomethingIcon>(storage), BUILDING_TYPE_FOOD_STORAGE,
                        storage->getID(), centre + engine::Point(112.f, 48.f));
    const int label = putLevelLabel(lvUp ? lvUp->getPosition() : centre);
    if (lvUp && label != 0) lvUp->setLebelTag(label);
    locateGuard(player->mGuards.empty() ? nullptr : player->mGuards[0], GuardCtrl::kTypeStorage,
                bottomCentreOf(area), false);
    StrgTouchCtrl* touch = StrgTouchCtrl::create(*mpController);
    if (putTouchCtrl(touch, area, BUILDING_TYPE_FOOD_STORAGE, storage->getID())) touch->setLvUpCtrl(lvUp);
    // Stands at the storage but belongs to the farm's worker kind, so the farm's hire flag shows
    // or hides it.
    locateWorkerC(CSLT_WORKER_FARM, "CST_BRD", "act", centre, engine::Point(-96.f, -216.f), false, true, 1);
    locateWorkerC(CSLT_WORKER_STORAGE, "CST_STG", "act", centre, engine::Point(96.f, -56.f), false, true, 1);
    SkitManager& skits = mpController->getSkitManager();
    // Neither the carrying nor the box control below gets a position or touch area here. The skit
    // manager is given their tags, and nothing for one that could not be made.
    if (SkitStgCrop* carrying = SkitStgCrop::create(*mpController)) {
        const int tag = mpController->getChrNodeTag();
        carrying->setTag(tag);
        mpController->addNodeToFieldLayer(carrying, -1);
        skits.setStgSkitTag(tag);
    }
    if (StgPutBoxCtrl* boxes = StgPutBoxCtrl::create(*mpController)) {
        const int tag = mpController->getChrNodeTag();
        boxes->setTag(tag);
        mpController->addNodeToFieldLayer(boxes, -1);
        skits.setStgPutBoxTag(tag);
    }
}

void ObjLocator::locateBar() {
    BuildingNode* node = mpController->getBldgNode(BUILDING_TYPE_BAR_UPPER, 0);
    if (!node) return;
    const engine::Rect& area = node->getTouchRect();
    putTouchCtrl(BarTouchCtrl::create(*mpController), area, BUILDING_TYPE_BAR_UPPER, kBarID);
    // locateWorkerC has already registered this worker as CST_BNY; the second name lets the skits
    // address the same node as CST_EXC.
    if (ChrNode* bunny = locateWorkerC(CSLT_WORKER_EXCHANGE, "CST_BNY", "std", centreOf(area), engine::Point(64.f, -64.f),
                                       false, true, 1)) {
        SkitManager& skits = mpController->getSkitManager();
        skits.setWorkerTag("CST_EXC", bunny->getTag());
        skits.setWorkerCrtPos("CST_EXC", bunny->getPosition());
    }
    locateBarsMob(node);
}

// Gathers the looks of the guests first, then places them. With six listed guests, of whom one
// among the first four lacks equipment and the other three are usable, three requests remain: full
// graphics show three guests and light graphics two.
void ObjLocator::locateBarsMob(BuildingNode* upperBar) {
    if (!upperBar) return;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    std::vector<AEAnm::CreateInfo> requests;
    if (player) {
        // Cuts the list before the entries are checked, so an unusable guest among the first four
        // is not replaced by the fifth.
        const int listed = std::min<int>(kCrowdFromList, static_cast<int>(player->mBarMobChrInfoArr.size()));
        for (int i = 0; i < listed; ++i) {
            const BarMobChrInfo* guest = player->mBarMobChrInfoArr[i];
            if (!guest || guest->mBuguIDs.empty()) continue;
            AEAnm::CreateInfo request;
            if (initCreateInfo(request, guest->mBuguIDs, kCrowdUnitID)) requests.push_back(request);
        }
    }
    // Tops the list up with looks from initMyUnitCreateInfo, so that an empty list or a missing
    // player still gives two requests, one for each badge bearer.
    while (static_cast<int>(requests.size()) < kCrowdLeast) {
        requests.emplace_back();
        initMyUnitCreateInfo(requests.back(), kCrowdUnitID);
    }
    const std::size_t shown = lightGraphics() ? std::min<std::size_t>(requests.size(), kCrowdLeast) : requests.size();
    for (std::size_t k = 0; k < shown; ++k) {
        // The spots are counted from the node's position, not from its touch area. The index is
        // held to the last spot in case there are more guests than spots.
        const engine::Point spot = upperBar->getPosition() + kCrowdSpots[k < kCrowdSpotCount ? k : kCrowdSpotCount - 1];
        const float radius = k < kCrowdSpotCount ? kCrowdRadii[k] : kCrowdRadii[kCrowdSpotCount - 1];
        ChrNode* guest = mpController->createChrNode(spot, requests[k], true, ChrNode::BUBBLE_EXP);
        if (!guest) continue;
        mpController->addNodeToFieldLayer(guest, -1);
        // Turns the guest towards the bar's x, where -1 is left. The spots in the table lie to the
        // right of it, the first by 428, so each guest gets -1.
        guest->setDir(spot.x - upperBar->getPositionX() < 0.f ? 1 : -1);
        guest->dbgAround2(spot, radius);
        if (k == 0) putCrowdBadges(guest, true);
        else if (k == 1) putCrowdBadges(guest, false);
    }
}

// The chat badge starts with a count of 0, the friend badge with the player's friend badge count.
// The badges are children of the guest and so follow it as it wanders.
void ObjLocator::putCrowdBadges(ChrNode* guest, bool chat) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const int count = chat || !player ? 0 : player->getFriendBadgeCount();
    if (Badge* badge = Badge::create(0, count, 1.f)) {
        badge->setPosition(engine::Point(30.f, 70.f));
        badge->setScale(1.5f);
        guest->addChild(badge);
        if (auto* label = createCrowdBadgeTitle(chat)) {
            // Multiplied by the badge's scale of 1.5, the title appears at 0.75 of its size.
            label->setScale(0.5f);
            label->setPosition(engine::Point(0.f, -20.f));
            label->setVisible(true);
            badge->addChild(label);
        }
        if (chat) mpController->setChatBadge(badge);
        else mpController->setFriendBadge(badge);
    }
    const DataBase::MasterData* m = DataBase::MasterData::existingMasterData();
    // The second badge is for the chat guest alone and depends on a nonzero master value.
    if (!chat || !m || m->mMasterValueArray.getRecordValueByID(kSecondBadgeValueID, true) == 0) return;
    if (Badge* second = Badge::create(1, 0, 1.f)) {
        second->setPosition(engine::Point(-30.f, 70.f));
        second->setScale(1.5f);
        guest->addChild(second);
        mpController->setChatApplyBadge(second);
    }
}


void ObjLocator::locateBldgTouchCtrl() {
    if (BuildingNode* sign = mpController->getBldgNode(BUILDING_TYPE_SIGNBOARD, 0))
        putTouchCtrl(SignTouchCtrl::create(*mpController), sign->getTouchRect(), BUILDING_TYPE_SIGNBOARD, kSignID);
    for (BuildingNode* node : mpController->getBuildingNodes()) {
        // Laboratories with owner 0 are passed over here; the owner ID of the others becomes the
        // friend ID.
        if (!node || node->getBldgType() != BUILDING_TYPE_LAB || node->getOwnerID() == 0) continue;
        FriendLabTouchCtrl* ctrl = FriendLabTouchCtrl::create(*mpController);
        if (!ctrl) continue;
        ctrl->setFriendID(node->getOwnerID());
        // The kind of -1 keeps the control out of the record by kind and building ID, where the
        // friends' laboratories would all claim the same ID 0.
        putTouchCtrl(ctrl, node->getTouchRect(), -1, 0);
    }
}

// Places the staff, adds what the state calls for, then starts the state's skit. The skit comes
// last because the actors have to be registered by then and because states 2 to 4 pass it the tag
// of one of them.
void ObjLocator::locateFriendLab(const AssistFriendInfo& f) {
    if (!f.mpLabNode || lightGraphics()) return;
    const engine::Rect& area = f.mpLabNode->getTouchRect();
    const engine::Point point = centreOf(area) + engine::Point(0.f, 80.f);
    SkitManager& skits = mpController->getSkitManager();
    auto place = [&](const char* model, int actor, int zRaise) -> ChrNode* {
        ChrNode* chr = mpController->createChrNode(point, model, true, ChrNode::BUBBLE_EXP);
        if (!chr) return nullptr;
        chr->stand();
        mpController->addNodeToFieldLayer(chr, ObjNode::calcZOrder(point.y) + zRaise);
        skits.setWorkerTag(actor, chr->getTag());
        skits.setWorkerCrtPos(actor, point);
        return chr;
    };
    ChrNode* researcher = place("CST_RES", kFriendLabActorRes, 0);
    ChrNode* smith = place("CST_BSM", kFriendLabActorBsm, 0);
    // One step above the others in z order, so the keeper is drawn in front of the two workers and
    // the egg at the same point.
    ChrNode* keeper = place("CST_EGG", kFriendLabActorEgg, 1);
    if (f.mLabState == 2) {
        AEAnm::CreateInfo request;
        // A unit ID below 1 falls back on unit 10000 for the egg's look.
        initEggCreateInfo(request, f.mLabUnitID < 1 ? kCrowdUnitID : f.mLabUnitID);
        if (AEAnm::ChrNode* egg = AEAnm::ChrNode::createUnit(request)) {
            egg->tryAnm("std01");
            egg->setPosition(point);
            const int tag = mpController->getChrNodeTag();
            egg->setTag(tag);
            mpController->addNodeToFieldLayer(egg, ObjNode::calcZOrder(point.y));
            skits.setWorkerTag(kFriendLabActorEggNode, tag);
            skits.setWorkerCrtPos(kFriendLabActorEggNode, point);
        }
    } else if (f.mLabState == 1) {
        place("CST_DOC", kFriendLabActorDoc, 0);
    }
    // The skits are given the bottom edge, while the characters were placed 80 above the centre.
    const engine::Point at = bottomCentreOf(area);
    auto tagOf = [](const ChrNode* chr) { return chr ? chr->getTag() : -1; };
    // The skit number is 74 plus the state: state 3 runs 77 with the smith's tag, or -1 if the
    // smith could not be made. A state outside 0 to 4 starts no skit, though the three workers are
    // still placed.
    switch (f.mLabState) {
        case 0: skits.runSkitByArgsForFriendLab(74, at, -1); break;
        case 1: skits.runSkitByArgsForFriendLab(75, at, -1); break;
        case 2: skits.runSkitByArgsForFriendLab(76, at, tagOf(keeper)); break;
        case 3: skits.runSkitByArgsForFriendLab(77, at, tagOf(smith)); break;
        case 4: skits.runSkitByArgsForFriendLab(78, at, tagOf(researcher)); break;
        default: break;
    }
}

}  // namespace CslTown
