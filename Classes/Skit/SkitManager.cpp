/*
 * Turns a skit kind into a running executor and keeps track, by integer tag, of who is acting and
 * what is playing. A start goes from runSkit or one of its variants, which may swap the kind,
 * through SkitExe::create to start, which sets the executor up and puts it on the field. Actors
 * and executors are held as tags and looked up through the controller at each use, so a node that
 * has gone shows up as a failed lookup. The static tables tie names, slots, kinds and stop rules
 * together by plain numbers, so a renumbering has to reach all of them. Worker tags must be
 * registered before setupInitialAndMidSkit runs, or the actors it wants to place are skipped.
 */
#include "Skit/SkitManager.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>

#include "Animation/ChrNode.h"
#include "CastleTown/BuildingNode.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterBuguCastle.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/PlayerInfo.h"
#include "Skit/SkitCtrl.h"
#include "Skit/SkitStgCrop.h"

namespace CslTown {

namespace {

// The kind words of the skit files, by kind; null for kinds without a file.
const char* const kSkitFileWords[SkitManager::kSkitKindCount] = {
    "ast_s_friend", "dev_s_arms", "dev_e_arms", "lu_s_adv", "lu_e_adv", "lu_s_training", "lu_e_training",
    "lu_s_storage", "lu_e_storage", "lu_s_breeder", "lu_e_breeder", "lu_s_cannon", "lu_e_cannon", "lu_s_wall1",
    "lu_e_wall1", "lu_s_wall2", "lu_e_wall2", "lu_s_labo", "lu_e_labo", "lu_unit", "ht_s_egg", "ht_e_egg",
    "dev_s_skill", "dev_e_skill", "bst_s_lunch", "bst_e_lunch", "bst_s_manure", "bst_e_manure", "bst_s_bait",
    "bst_e_bait", "stock_keen1", "stock_keen2", "stock_keen3", "grd_s_vault", "grd_e_vault", "grd_s_storage",
    "grd_e_storage", "dev_m_arms", "lu_m_adv", "lu_m_training", "lu_m_storage", "lu_m_breeder", "lu_m_cannon",
    "lu_m_wall1", "lu_m_wall2", "lu_m_labo", "ht_m_egg", "dev_m_skill", "bst_m_lunch", "bst_m_manure",
    "bst_m_bait", "grd_m_vault", "grd_m_storage", "dev_usually", "str_usually", "frm_usually", "trn_usually",
    "adv_usually", "frm2_usually", "tre_usually", "exc_usually", "machibito_buy_lab", "machibito_buy_bsm",
    "machibito_buy_egg", "machibito_buy_farm", "machibito_buy_brd", "machibito_buy_trn", "machibito_buy_vault",
    "machibito_buy_stg", "machibito_buy_cpt", "machibito_buy_tre", "machibito_buy_exc", nullptr, nullptr,
    "friend_lab_usual", "friend_lab_lvup", "friend_lab_unit", "friend_lab_bugu", "friend_lab_skill", "grd01_mid",
    "grd01_end", "grd02_mid", "grd02_end", "lu_s_wall1_02", "lu_e_wall1_02", "lu_s_wall2_02", "lu_e_wall2_02",
    "tre_start", "tre_hq", "tre_out", "tre_vault", "lu_dret_adv", "lu_dret_trn", "lu_dret_stg", "lu_dret_brd",
    "lu_dret_lab", "ht_egg_unit_return", "lu_m_trn_bst_s", "bst_m_lunch_lvup_s", "mid_lunch_and_lvup",
    "lunch_lvup_bst_end", "lunch_lvup_lvup_end", "lu_s_cannonB", "lu_m_cannonB", "lu_e_cannonB", "lu_s_wall1_01B",
    "lu_s_wall1_02B", "lu_m_wall1B", "lu_e_wall2B", "lu_e_wall2_02B",
};

// Pairs a name with a kind, which is also the index into kSkitFileWords and mSkitTags.
struct SkitName {
    const char* name;
    int kind;
};
// Just a part of the kinds can be reached by name; the others are started by number. The order of
// the rows is free, because the lookup compares them one after another.
const SkitName kSkitNames[] = {
    {"CDT_DEV_USUAL", 53},           {"CDT_STR_USUAL", 54},           {"CDT_FRM_USUAL", 55},
    {"CDT_TRN_USUAL", 56},           {"CDT_ADV_USUAL", 57},           {"CDT_FRM2_USUAL", 58},
    {"CDT_WALL1_LVUP_START_02", 83}, {"CDT_WALL1_LVUP_END_02", 84},   {"CDT_WALL2_LVUP_START_02", 85},
    {"CDT_WALL2_LVUP_END_02", 86},   {"CDT_ADV_LVUP_DRET", 91},       {"CDT_TRN_LVUP_DRET", 92},
    {"CDT_STR_LVUP_DRET", 93},       {"CDT_BRD_LVUP_DRET", 94},       {"CDT_LAB_LVUP_DRET", 95},
    {"CDT_HATCH_EGG_UNIT_RETURN", 96},
};

// One row per actor. The row's index is the slot number, so the row itself carries no number.
struct ActorSlot {
    const char* name;
    // 0 and 1 have the meaning given at getNodeType in the header.
    int nodeType;
    int workerFlag;  // -1: no worker needed
};
// The row order is fixed: mWorkerTags and mWorkerPos are indexed by it, and constants such as
// kSlotTrainer (12, CST_TRN) and kSlotHatchEgg (25, CST_HATCH_EGG) point into it. A row put in the
// middle shifts each slot after it. Too few rows would leave null names, which the strcmp in
// slotsByName can't take.
const ActorSlot kActorSlots[SkitManager::kWorkerCount] = {
    {"CST_RES", 0, 0},
    {"CST_BSM", 0, 0},
    {"CST_EGG", 0, -1},
    {"CST_GRD_VAULT", 1, -1},
    {"CST_GRD_STR", 1, -1},
    {"CST_ADV", 0, 3},
    {"CST_ADV2", 0, -1},
    {"CST_BLD", 0, 5},
    {"CST_BLD2", 0, 5},
    {"CST_BLD3", 0, 5},
    {"CST_ADV_CARRY_TBOX", 0, -1},
    {"CST_ADV_CARRY_PERIODIC", 0, -1},
    {"CST_TRN", 0, 2},
    {"CST_STG", 0, 4},
    {"CST_BRD", 0, 1},
    {"CST_FRM", 0, 1},
    {"CST_EXP", 0, 6},
    {"CST_SUMMONED", 0, -1},
    {"CST_DOC", 1, -1},
    {"CST_TRN_UNIT", 0, -1},
    {"CST_DOC_ADV", 0, -1},
    {"CST_DOC_TRN", 0, -1},
    {"CST_DOC_STG", 0, -1},
    {"CST_DOC_BRD", 0, -1},
    {"CST_DOC_LAB", 0, -1},
    {"CST_HATCH_EGG", 1, -1},
    {"CST_HATCH_UNIT", 0, -1},
    {"FOOD", 1, -1},
    {"TREASURE", 1, -1},
    {"CST_RES_FRIEND", 0, -1},
    {"CST_BSM_FRIEND", 0, -1},
    {"CST_EGG_FRIEND", 0, -1},
    {"CST_DOC_FRIEND", 0, -1},
    {"CST_HATCH_EGG_FRIEND", 1, -1},
    {"CST_RE_BLD", 0, 5},
    {"CST_RE_BLD2", 0, -1},
    {"CST_RE_ADV2", 0, 5},
    {"CST_EXC", 0, 7},
};
// The name "EGG" is the hatching egg's slot, found as a character node.
constexpr const char* kEggAlias = "EGG";

// The slots in the order of their names, for a binary search: a loop makes
// its rows, and looks their actors up, again and again.
const std::array<int, SkitManager::kWorkerCount>& slotsByName() {
    // Built once, on the first call. What gets sorted is a list of slot numbers, so kActorSlots
    // itself keeps its slot order.
    static const std::array<int, SkitManager::kWorkerCount> slots = [] {
        std::array<int, SkitManager::kWorkerCount> order{};
        for (int i = 0; i < SkitManager::kWorkerCount; ++i) order[i] = i;
        // This must stay the same strcmp order that changeWorkerNameToEnum searches with; a
        // different order would make the binary search miss names that exist.
        std::sort(order.begin(), order.end(),
                  [](int a, int b) { return std::strcmp(kActorSlots[a].name, kActorSlots[b].name) < 0; });
        return order;
    }();
    return slots;
}

// The kinds that a starting kind stops, in order.
struct StopRow {
    // A row applies when the starting kind is any one of these.
    std::initializer_list<int> starting;
    std::initializer_list<int> stops;
};
// Each starting kind stands in one row at most, and the search ends at the first match, so a
// second row for the same kind would be ignored. Starting 5, for example, stops 56, 6, 92 and 66.
// A kind in no row, such as 53, stops nothing.
const StopRow kStopTable[] = {
    {{1, 22, 37, 45, 46, 47, 61, 62, 63}, {53}},
    {{2}, {1, 37}},
    {{3}, {57, 4, 91, 67, 69}},
    {{4}, {3, 38}},
    {{5}, {56, 6, 92, 66}},
    {{6}, {5, 39}},
    {{7}, {54, 8, 93, 68}},
    {{8}, {7, 40}},
    {{9}, {55, 58, 10, 94, 64, 65}},
    {{10}, {9, 41}},
    {{11}, {57, 12, 14, 84, 16, 86}},
    {{12}, {11, 42}},
    {{13}, {57, 14, 84, 16, 86, 12}},
    {{14}, {13, 83, 43}},
    {{15}, {57, 14, 16, 84, 86, 12}},
    {{16}, {15, 85, 44}},
    {{17}, {53, 18, 95, 61, 62, 63}},
    {{18}, {17, 45}},
    {{20}, {53, 21}},
    {{21}, {20, 46}},
    {{23}, {22, 47}},
    {{24, 39, 48}, {56}},
    {{25}, {24, 48}},
    {{26, 28, 49, 50, 64}, {55}},
    {{27}, {26, 49}},
    {{29}, {28, 50}},
    {{33, 38, 42, 43, 44, 51, 67, 69, 79, 80, 81, 82}, {57}},
    {{34}, {33, 51}},
    {{35, 40, 52, 68}, {54}},
    {{36}, {35, 52}},
    {{41}, {55, 58}},
    {{59}, {87}},
    {{65}, {58}},
    {{66}, {56, 48}},
    {{70}, {59}},
    {{71}, {60}},
    {{97}, {56, 39}},
    {{98}, {56, 48, 24, 101}},
    {{99}, {56, 97, 98}},
    {{100}, {56, 99}},
    {{101}, {56, 99, 98}},
    {{102}, {104}},
    {{103}, {102}},
    {{104}, {102, 103}},
    {{107}, {105, 106}},
    {{108}, {105, 106, 107}},
    {{109}, {106, 107}},
};

// Every access to the slot arrays by a caller's number passes this test, which also catches the -1
// of an unknown name.
bool validSlot(int slot) { return slot >= 0 && slot < SkitManager::kWorkerCount; }
bool validKind(int kind) { return kind >= 0 && kind < SkitManager::kSkitKindCount; }

// A job's level-up flag.
template <class Record>
bool busy(const Record& record) {
    return record.mIsBuild >= 1;
}

// The boost list is not empty and its first boost has not ended at `now`.
bool boostActive(const PlayerInfo& player, const Util::DateTime& now) {
    // An end time equal to `now` still counts as active, since the test is "not earlier than". The
    // empty and null checks must come first, as the last part dereferences the entry.
    return !player.mBoosts.empty() && player.mBoosts[0] && !(player.mBoosts[0]->mBoostEndTime < now);
}

// Looks at the first training record alone; an empty list or a null entry counts as not busy.
bool trainingBusy(const PlayerInfo& player) {
    return !player.mTrainings.empty() && player.mTrainings[0] && busy(*player.mTrainings[0]);
}

// The middle of the touch rectangle at its smallest y. A rectangle spanning x 100 to 300 with its
// smallest y at 40 gives (200, 40). Actors are placed relative to this point.
engine::Point anchorOf(const BuildingNode& node) {
    const engine::Rect& r = node.getTouchRect();
    return engine::Point(r.getMidX(), r.getMinY());
}

}  // namespace

// The result is autoreleased, so the caller has to keep it, normally by adding it to a parent
// node. Null means that init failed, and the object is already deleted then.
SkitManager* SkitManager::create(MainController& controller) {
    auto* manager = new SkitManager(controller);
    if (!manager->init()) {
        delete manager;
        return nullptr;
    }
    manager->autorelease();
    return manager;
}

bool SkitManager::init() {
    if (!engine::Node::init()) return false;
    // The tag and position arrays have no initialisers in the class, so nothing may read them
    // before this has run. -1 marks a slot without a node.
    for (int i = 0; i < kWorkerCount; ++i) {
        mWorkerTags[i] = -1;
        mWorkerPos[i] = engine::Point(0.f, 0.f);
    }
    for (int& tag : mSkitTags) tag = -1;
    scheduleUpdate();
    return true;
}

// --- files and names ------------------------------------------------------------------------------

void SkitManager::getCharaDirectionJsonFileName(int kind, std::string& out) {
    // Cleared before the checks, so that a kind without a file leaves an empty string and not the
    // caller's earlier text. Kind 5 gives "tskit_lu_s_training.json".
    out.clear();
    if (!validKind(kind) || !kSkitFileWords[kind]) return;
    out = std::string("tskit_") + kSkitFileWords[kind] + ".json";
}

// The match is exact and case-sensitive: "CDT_TRN_LVUP_DRET" gives 92.
int SkitManager::getSkitTypeNumber(const char* name) {
    if (!name) return -1;
    for (const SkitName& entry : kSkitNames)
        if (std::strcmp(entry.name, name) == 0) return entry.kind;
    return -1;
}

// --- actors ---------------------------------------------------------------------------------------

int SkitManager::changeWorkerNameToEnum(const char* name) {
    if (!name) return -1;
    // The alias has no row in kActorSlots, so the search below would not find it.
    if (std::strcmp(name, kEggAlias) == 0) return kSlotHatchEgg;
    const auto& slots = slotsByName();
    // Finds the first slot whose name is not less than the wanted one. The comparator takes a slot
    // number on the left and the text on the right, because the array holds numbers.
    const auto it = std::lower_bound(slots.begin(), slots.end(), name, [](int slot, const char* wanted) {
        return std::strcmp(kActorSlots[slot].name, wanted) < 0;
    });
    // The search yields a place even for an unknown name: "CST_AAA" lands on "CST_ADV". Only the
    // equality test turns that into -1, and the end test has to precede the dereference.
    return it != slots.end() && std::strcmp(kActorSlots[*it].name, name) == 0 ? *it : -1;
}

// "EGG" and "CST_HATCH_EGG" share slot 25 but differ here: the alias gives 0, the full name 1. A
// caller that converts the name to a slot first loses this difference and gets 1.
int SkitManager::getNodeType(const char* name) {
    if (name && std::strcmp(name, kEggAlias) == 0) return 0;
    return getNodeType(changeWorkerNameToEnum(name));
}

// An invalid slot gives 0, the same answer as for a character node, so the result can't be used to
// tell whether a name is known.
int SkitManager::getNodeType(int slot) { return validSlot(slot) ? kActorSlots[slot].nodeType : 0; }

// -1 stands for an invalid slot as well as for a slot that needs no worker.
int SkitManager::getWorkerFlagIndex(int slot) { return validSlot(slot) ? kActorSlots[slot].workerFlag : -1; }

// An invalid slot is ignored without a sign, which lets the overloads by name pass on an unknown
// name unchecked.
void SkitManager::setWorkerTag(int slot, int tag) {
    if (validSlot(slot)) mWorkerTags[slot] = tag;
}

int SkitManager::getWorkerTag(int slot) const { return validSlot(slot) ? mWorkerTags[slot] : -1; }

// Records the position without moving the node; whoever moves the actor must keep the two in step.
void SkitManager::setWorkerCrtPos(int slot, const engine::Point& point) {
    if (validSlot(slot)) mWorkerPos[slot] = point;
}

// (0, 0) is also what a slot holds after init or a reset, so it doesn't prove that a position was
// ever set.
engine::Point SkitManager::getWorkerCrtPos(int slot) const {
    return validSlot(slot) ? mWorkerPos[slot] : engine::Point(0.f, 0.f);
}

void SkitManager::resetWokerTagInfo(int tag) {
    // Empty slots hold -1. Without this guard, a call with -1 would match the first empty slot and
    // wipe its stored position.
    if (tag < 0) return;
    for (int i = 0; i < kWorkerCount; ++i) {
        if (mWorkerTags[i] != tag) continue;
        mWorkerTags[i] = -1;
        mWorkerPos[i] = engine::Point(0.f, 0.f);
        return;
    }
}

// --- running kinds --------------------------------------------------------------------------------

void SkitManager::setSkitTag(int kind, int tag) {
    if (validKind(kind)) mSkitTags[kind] = tag;
}

int SkitManager::getSkitTag(int kind) const { return validKind(kind) ? mSkitTags[kind] : -1; }

// Clears the entry without touching the executor node. A tag of -1 matches an idle entry at most
// and writes the same value back.
void SkitManager::procEndSkit(int tag) {
    for (int& running : mSkitTags) {
        if (running != tag) continue;
        running = -1;
        return;
    }
}

// Reading consumes the entry. Entries are appended, so two with the same unit and index come back
// in the order they were added, one per call.
int SkitManager::getSkitFriendTrnInfoTag(int unitID, int ctrlIndex) {
    for (auto it = mFriendTrnInfos.begin(); it != mFriendTrnInfos.end(); ++it) {
        if (it->unitID != unitID || it->ctrlIndex != ctrlIndex) continue;
        // Copied before the erase, which invalidates `it`. Returning straight after it also keeps
        // the loop from advancing a dead iterator.
        const int tag = it->tag;
        mFriendTrnInfos.erase(it);
        return tag;
    }
    return -1;
}

// Zero counts as not running, as in getIsRunningSkit. The result can be null even for a registered
// tag, so callers check it.
SkitExe* SkitManager::findExe(int kind) const {
    const int tag = getSkitTag(kind);
    return tag > 0 ? mController.getNodeByTag<SkitExe>(tag) : nullptr;
}

// --- starting and stopping ------------------------------------------------------------------------

SkitExe* SkitManager::start(SkitExe* exe, int kind) {
    // The setup has to come first, since it decides whether there is anything to play. The tag is
    // not recorded here: entries of mSkitTags are filled through setSkitTag.
    exe->setup(kind);
    if (exe->hasEnded()) return nullptr;
    mController.addNodeToFieldLayer(exe, -1);
    return exe;
}

// The kind that plays may differ from the one requested, so a caller that later asks for the
// requested kind by number may find it idle.
SkitExe* SkitManager::runSkit(CharaDirectionType requested) {
    SkitExe* exe = SkitExe::create(mController);
    if (!exe) return nullptr;
    int kind = requested;
    if (const PlayerInfo* player = GetCurrentPlayerInfo()) {
        // While the training ground levels up, a boost's scenes are the
        // combined ones; so are a level-up's while a boost runs.
        if ((kind == 24 || kind == 25) && trainingBusy(*player)) kind = kind == 24 ? 97 : 100;
        // With a boost active, 5 becomes 98 and 6 becomes 101. The results of the swap above, 97
        // and 100, don't match here, so a kind is swapped at most once. Without a player record
        // the kind stays as requested.
        if ((kind == 5 || kind == 6) && boostActive(*player, mController.getVServerTime())) kind = kind == 5 ? 98 : 101;
    }
    // Both lookups may give null, and the branches below test for it before use.
    ChrNode* keeper = mController.getNodeByTag<ChrNode>(mWorkerTags[kSlotStorageKeeper]);
    auto* storage = mStgSkitTag >= 0 ? mController.getNodeByTag<SkitStgCrop>(mStgSkitTag) : nullptr;
    // All the conditions must hold for the arrival to be put off. If the keeper stands still or no
    // storage skit is registered, kind 68 starts at once like the others.
    if (kind == 68 && mWorkerTags[kSlotStorageKeeper] > 0 && keeper && keeper->isRunningActions() && storage) {
        // The keeper is carrying: the storage skit starts the arrival itself
        // once it is done.
        storage->setIsBuyStgSkitReStart(true);
        return nullptr;
    }
    // This has to happen before the start below, so that the old carrying is called off before the
    // new scenes are set up. Unlike the branch above, it goes on to start the kind.
    if ((kind == 7 || kind == 8) && mbStgCropping && mWorkerTags[kSlotStorageKeeper] > 0 && storage) {
        // The level-up takes the keeper: the crops lying about go, and the
        // carrying ends in a short pause.
        storage->removeAllDroppedAnmNode();
        storage->setFlagAbortNormalSkit(true);
        storage->abortAllCommand();
    }
    return start(exe, kind);
}

// Plays exactly the given kind: the swaps and the storage keeper's special cases belong to
// runSkit.
SkitExe* SkitManager::runSkitByArgs(int kind, const engine::Point& centre, int unitID) {
    SkitExe* exe = SkitExe::create(mController);
    if (!exe) return nullptr;
    // Unit and centre must be set before start, which runs the setup at once.
    exe->setMyUnitID(unitID);
    exe->setCenterPos(centre);
    return start(exe, kind);
}

// The tag is used for the three kinds tested below; for any other kind it is dropped.
SkitExe* SkitManager::runSkitByArgsForFriendLab(int kind, const engine::Point& centre, int tag) {
    SkitExe* exe = SkitExe::create(mController);
    if (!exe) return nullptr;
    exe->setMyUnitID(0);
    exe->setCenterPos(centre);
    if (kind == 76) exe->setFriendLabEggID(tag);
    if (kind == 77) exe->setFriendLabBsmID(tag);
    if (kind == 78) exe->setFriendLabResID(tag);
    return start(exe, kind);
}

void SkitManager::stopSkitExeByArg(int kind) {
    // Kind 0 is turned away along with the invalid ones; it has no row in the table either.
    if (kind < 1 || kind >= kSkitKindCount) return;
    for (const StopRow& row : kStopTable) {
        bool listed = false;
        for (int starting : row.starting) listed = listed || starting == kind;
        if (!listed) continue;
        for (int stopped : row.stops) {
            SkitExe* exe = findExe(stopped);
            if (!exe) continue;
            // The abort comes before the removal, because the parent may hold the last reference
            // and `exe` must not be used after it is gone.
            exe->abortAllSkit();
            exe->removeFromParent();
            // Cleared here directly, so that getIsRunningSkit is false for the stopped kind as
            // soon as this returns.
            mSkitTags[stopped] = -1;
        }
        return;
    }
}

// Acts on the executors registered at this moment and keeps no suspended state. A skit started
// between a suspend and its resume is therefore not paused by this.
void SkitManager::pauseExecutors(bool pause) {
    for (int kind = 0; kind < kSkitKindCount; ++kind) {
        SkitExe* exe = findExe(kind);
        if (!exe) continue;
        if (pause) exe->pauseSchedulerAndActions();
        else exe->resumeSchedulerAndActions();
    }
}

void SkitManager::allSkitsSuspend() { pauseExecutors(true); }

void SkitManager::allSkitsResume() { pauseExecutors(false); }

void SkitManager::gotoOutOfScreenForMachibitoBuy(const char* name) {
    const int slot = changeWorkerNameToEnum(name);
    // Covers an unknown name as well as a worker without a node; in both cases nothing moves.
    if (!validSlot(slot) || mWorkerTags[slot] < 0) return;
    // A keeper busy with the crops stays where it is, since stopping its actions would break off
    // the carrying.
    if (slot == kSlotStorageKeeper && mbStgCropping) return;
    ChrNode* chr = mController.getNodeByTag<ChrNode>(mWorkerTags[slot]);
    BuildingNode* castle = mController.getBldgNode(BUILDING_TYPE_CASTLE, 0);
    if (!chr || !castle) return;
    // With the castle's anchor at (800, 300) the worker waits at (1300, 300).
    const engine::Point point = anchorOf(*castle) + engine::Point(500.f, 0.f);
    // Stopped before the move, as a movement still running would carry the worker away from the
    // new point.
    chr->stopAllActions();
    chr->setPosition(point);
    mWorkerPos[slot] = point;
}

// The kinds go through runSkit, so its swaps apply: a training ground that starts its level-up
// during a boost plays 98 instead of 5. A building without a row does nothing.
void SkitManager::runLvUpSkit(int buildingKind, bool start) {
    struct LvUpKinds {
        int building;
        // Up to two kinds that start together; -1 fills an unused place. The vault's start runs 3
        // and 88, the laboratory's runs 17 alone.
        int start[2];
        int end[2];
    };
    static const LvUpKinds kLvUpKinds[] = {
        {BUILDING_TYPE_LAB, {17, -1}, {18, -1}},          {BUILDING_TYPE_TRAINING, {5, -1}, {6, -1}},
        {BUILDING_TYPE_VAULT, {3, 88}, {4, 90}},          {BUILDING_TYPE_FOOD_STORAGE, {7, -1}, {8, -1}},
        {BUILDING_TYPE_FARM, {9, -1}, {10, -1}},          {BUILDING_TYPE_SIDE_WALL, {15, 85}, {16, 86}},
        {BUILDING_TYPE_CENTER_WALL, {13, 83}, {14, 84}},  {BUILDING_TYPE_CANNON, {11, -1}, {12, -1}},
    };
    for (const LvUpKinds& row : kLvUpKinds) {
        if (row.building != buildingKind) continue;
        for (int kind : start ? row.start : row.end)
            if (kind >= 0) runSkit(kind);
        return;
    }
}

void SkitManager::runWorkerArrivalSkit(int workerFlag) {
    struct Arrival {
        const char* actor;
        int kind;
    };
    // Indexed by the worker flag. Flags 0 and 1 bring in two actors each, the others one; a null
    // name marks the unused place.
    static const Arrival kArrivals[8][2] = {
        {{"CST_RES", 61}, {"CST_BSM", 62}}, {{"CST_FRM", 64}, {"CST_BRD", 65}}, {{"CST_TRN", 66}, {nullptr, -1}},
        {{"CST_ADV", 67}, {nullptr, -1}},   {{"CST_STG", 68}, {nullptr, -1}},   {{"CST_BLD", 69}, {nullptr, -1}},
        {{"CST_EXP", 70}, {nullptr, -1}},   {{"CST_EXC", 71}, {nullptr, -1}},
    };
    if (workerFlag < 0 || workerFlag >= 8) return;
    // The town kept the worker hidden until it was bought.
    mController.setWorkerVisibility(workerFlag, true);
    for (const Arrival& arrival : kArrivals[workerFlag]) {
        if (!arrival.actor) continue;
        // Parked before the skit starts, so that the walk begins from the waiting point. For flag
        // 4 during cropping, the keeper is left in place and runSkit may put the arrival off.
        gotoOutOfScreenForMachibitoBuy(arrival.actor);
        runSkit(arrival.kind);
    }
}

// --- the town's opening -----------------------------------------------------------------------------

void SkitManager::setupInitialAndMidSkit(MainController& controller) {
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return;
    // Read once, so that the checks in this method all judge against the same moment.
    const Util::DateTime now = controller.getVServerTime();
    // Puts an actor at a building's anchor plus an offset, facing `dir`, with its work animation
    // looping. If the actor or the building is not found it does nothing, and the caller still
    // starts the skit. A node without a model is still moved and its position recorded.
    auto place = [&](int slot, EBuildingType building, const engine::Point& offset, int dir) {
        ChrNode* chr = controller.getNodeByTag<ChrNode>(mWorkerTags[slot]);
        BuildingNode* node = controller.getBldgNode(building, 0);
        if (!chr || !node) return;
        const engine::Point point = anchorOf(*node) + offset;
        chr->stopAllActions();
        chr->setPosition(point);
        chr->setDir(dir);
        if (AEAnm::ChrNode* model = chr->getAnmNode()) {
            model->setAnmLoopEnabled(true);
            model->tryAnm("lvup01");
        }
        mWorkerPos[slot] = point;
    };

    // 1. The training ground.
    bool trainingFree = true;
    // Boost and level-up together need the combined kind 99, so that case is tested first; tested
    // singly, one of the two jobs would hide the other. Each case clears trainingFree, which keeps
    // the idle loop 56 from starting in step 7.
    if (!player->mTrainings.empty()) {
        const bool boost = boostActive(*player, now);
        const bool levelling = trainingBusy(*player);
        if (boost && levelling) {
            runSkit(99);
            trainingFree = false;
        } else if (boost) {
            runSkit(48);
            trainingFree = false;
        } else if (levelling) {
            place(kSlotTrainer, BUILDING_TYPE_TRAINING, engine::Point(-70.f, 0.f), 1);
            runSkit(39);
            trainingFree = false;
        }
    }
    // 2. The laboratory.
    bool labFree = true;
    // The first laboratory plays one job at most. The order of the tests is the priority: a
    // level-up hides a creation, which hides a skill, which hides a hatching.
    if (!player->mLabs.empty() && player->mLabs[0]) {
        const LabInfo& lab = *player->mLabs[0];
        if (lab.isBuildLvUp()) {
            runSkit(45);
            labFree = false;
        } else if (lab.isBuguCreate() || lab.isBuguKibidangoCreate()) {
            runSkit(37);
            labFree = false;
        } else if (lab.isSkillLvUp() || lab.isLeaderSkillLvUp()) {
            runSkit(47);
            labFree = false;
        } else if (lab.isUnitHatch()) {
            // Goes through runSkitByArgs because the scene has to know which unit hatches.
            runSkitByArgs(46, engine::Point(0.f, 0.f), lab.mHatchUnitID);
            labFree = false;
        }
    }
    // 3. The guards.
    if (!player->mGuards.empty() && player->mGuards[0] && player->mGuards[0]->mGuardTime.mPassedSec > now.mPassedSec) {
        // Both skits depend on the one time of the first guard record, which must lie strictly
        // after `now`.
        runSkit(79);
        runSkit(81);
    }
    // 4. The vault.
    bool treasureLoop = true;
    bool adventurerLoop = true;
    const VaultInfo& vault = player->mVault;
    if (busy(vault)) {
        // The state is looked at while the vault is busy; otherwise both loop flags stay true
        // whatever it holds.
        switch (vault.mVaultState) {
            case 1: runSkit(38); runSkit(89); break;
            case 2: runSkit(42); break;
            case 4: runSkit(43); break;
            case 5: runSkit(44); break;
            case 6: runSkit(89); break;
            case 7:
                // In this state the kind depends on the castle piece: types 1 and 2 give 107, type
                // 3 gives 103. Without a positive ID, loaded master data or a matching piece, no
                // skit starts.
                if (vault.mBuguCastleID > 0) {
                    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
                    const DataBase::MasterBuguCastle* piece =
                        master ? master->mMasterBuguCastleArray.getMasterBuguCastleWithID(vault.mBuguCastleID, false) : nullptr;
                    if (piece && (piece->type == 1 || piece->type == 2)) runSkit(107);
                    else if (piece && piece->type == 3) runSkit(103);
                }
                break;
            default: break;
        }
        // States 1 and 6 run kind 89, so the treasure loop 59 stays off. State 6 leaves the
        // adventurer loop free, and state 7 leaves both.
        if (vault.mVaultState == 1 || vault.mVaultState == 6) treasureLoop = false;
        if (vault.mVaultState == 1 || vault.mVaultState == 2 || vault.mVaultState == 4 || vault.mVaultState == 5)
            adventurerLoop = false;
    }
    // 5. The food storage.
    bool storageFree = true;
    if (busy(player->mFoodStorage)) {
        // Placed before the skit starts, so that the keeper already stands at the storage when the
        // scene is set up.
        place(kSlotStorageKeeper, BUILDING_TYPE_FOOD_STORAGE, engine::Point(44.f, 0.f), -1);
        runSkit(40);
        storageFree = false;
    }
    // 6. The farm.
    bool farmFree = true;
    if (busy(player->mFarm)) {
        runSkit(41);
        farmFree = false;
    }
    // Separate from the level-up above: with both running, 41, 49 and 50 all start. An end time
    // equal to `now` still counts.
    if (!(player->mFarm.mBoostEndTime < now)) {
        runSkit(49);
        runSkit(50);
        farmFree = false;
    }
    // 7. The idle loops of the free buildings and the hired workers.
    bool flags[8];
    // The idle loops come last because they depend on what the steps above found running.
    for (int i = 0; i < 8; ++i) flags[i] = player->mCastleInfo.getWorkerFlag(i);
    // The laboratory's loop asks for no worker flag, unlike the loops below.
    if (labFree) runSkit(53);
    if (storageFree && flags[4]) runSkit(54);
    if (farmFree && flags[1]) {
        runSkit(55);
        runSkit(58);
    }
    if (trainingFree && flags[2]) runSkit(56);
    // Either flag is enough, 3 or 5, so the loop also starts when one of the two workers is
    // absent.
    if (adventurerLoop && (flags[3] || flags[5])) runSkit(57);
    if (flags[6] && treasureLoop) runSkit(59);
    if (flags[7]) runSkit(60);
}

}  // namespace CslTown
