#pragma once
// The town's one registry of skits and of the actors they move (one per town
// controller, a child of it, for the life of the town scene): for each of
// the 38 named actors the tag of its node on the field and its last planned
// position; for each of the 110 skit kinds the tag of the executor that runs
// it; the storage skit's and box's tags. It starts skits by kind (with the
// combined kinds that replace some while another job runs), stops the kinds
// a new one replaces, suspends the executors while a town window is open,
// and starts the skits of the jobs already running when the town opens.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace CslTown {

class MainController;
class SkitExe;

// A skit kind, 0..109 (each with its file, see getCharaDirectionJsonFileName).
enum CharaDirectionType : int {
    CHARA_DIRECTION_FRIEND_TRAINING = 0,
    CHARA_DIRECTION_TRN_LEVEL_UP_START = 5,
    CHARA_DIRECTION_TRN_LEVEL_UP_END = 6,
    CHARA_DIRECTION_STG_LEVEL_UP_START = 7,
    CHARA_DIRECTION_STG_LEVEL_UP_END = 8,
    CHARA_DIRECTION_LAB_LEVEL_UP_END = 18,
    CHARA_DIRECTION_UNIT_LEVEL_UP = 19,
    CHARA_DIRECTION_LUNCH_BOOST_START = 24,
    CHARA_DIRECTION_LUNCH_BOOST_END = 25,
    CHARA_DIRECTION_DEV_USUAL = 53,
    CHARA_DIRECTION_EXC_USUAL = 60,
    CHARA_DIRECTION_BUY_LAB = 61,
    CHARA_DIRECTION_BUY_EGG = 63,
    CHARA_DIRECTION_BUY_STG = 68,
    CHARA_DIRECTION_TRN_LEVEL_UP_WITH_BOOST = 97,
    CHARA_DIRECTION_LUNCH_WITH_LEVEL_UP_START = 98,
    CHARA_DIRECTION_LUNCH_LEVEL_UP_BOOST_END = 100,
    CHARA_DIRECTION_LUNCH_LEVEL_UP_LEVEL_UP_END = 101,
};

class SkitManager : public engine::Node {
public:
    static constexpr int kWorkerCount = 38;
    static constexpr int kSkitKindCount = 110;
    // Actor slots the manager itself moves.
    static constexpr int kSlotEggKeeper = 2;
    static constexpr int kSlotTrainer = 12;
    static constexpr int kSlotStorageKeeper = 13;
    static constexpr int kSlotSummoned = 17;
    static constexpr int kSlotHatchEgg = 25;
    static constexpr int kSlotHatchUnit = 26;

    struct FriendTrnInfo {
        int unitID;
        int tag;
        int ctrlIndex;
    };

    static SkitManager* create(MainController& controller);
    bool init() override;
    void update(float) override {}

    // --- the kinds' files and the names skit files start skits by
    // "tskit_<word>.json"; empty for kinds 72, 73 and outside 0..109.
    static void getCharaDirectionJsonFileName(int kind, std::string& out);
    // -1 for any text but the sixteen "CDT_" names.
    static int getSkitTypeNumber(const char* name);

    // --- actors
    // Slot 0..37, or -1.
    static int changeWorkerNameToEnum(const char* name);
    // 0 a town character node, 1 a plain model node.
    static int getNodeType(const char* name);
    static int getNodeType(int slot);
    // The bit of the player's workers without which rows naming the slot
    // make no command; -1 for slots open to all.
    static int getWorkerFlagIndex(int slot);
    void setWorkerTag(int slot, int tag);
    void setWorkerTag(const char* name, int tag) { setWorkerTag(changeWorkerNameToEnum(name), tag); }
    void setWorkerTag(const std::string& name, int tag) { setWorkerTag(name.c_str(), tag); }
    int getWorkerTag(int slot) const;
    int getWorkerTag(const char* name) const { return getWorkerTag(changeWorkerNameToEnum(name)); }
    int getWorkerTag(const std::string& name) const { return getWorkerTag(name.c_str()); }
    void setWorkerCrtPos(int slot, const engine::Point& point);
    void setWorkerCrtPos(const char* name, const engine::Point& point) {
        setWorkerCrtPos(changeWorkerNameToEnum(name), point);
    }
    void setWorkerCrtPos(const std::string& name, const engine::Point& point) {
        setWorkerCrtPos(name.c_str(), point);
    }
    engine::Point getWorkerCrtPos(int slot) const;
    engine::Point getWorkerCrtPos(const char* name) const { return getWorkerCrtPos(changeWorkerNameToEnum(name)); }
    engine::Point getWorkerCrtPos(const std::string& name) const { return getWorkerCrtPos(name.c_str()); }
    // The first slot holding the tag is cleared.
    void resetWokerTagInfo(int tag);

    // --- running kinds
    void setSkitTag(int kind, int tag);
    int getSkitTag(int kind) const;
    bool getIsRunningSkit(int kind) const { return getSkitTag(kind) > 0; }
    // The first kind registered under the tag is running no more.
    void procEndSkit(int tag);

    void setStgSkitTag(int tag) { mStgSkitTag = tag; }
    int getStgSkitTag() const { return mStgSkitTag; }
    void setStgPutBoxTag(int tag) { mStgPutBoxTag = tag; }
    int getStgPutBoxTag() const { return mStgPutBoxTag; }
    void setIsStgCropping(bool on) { mbStgCropping = on; }
    bool getIsStgCropping() const { return mbStgCropping; }

    void addSkitFriendTrnInfo(const FriendTrnInfo& info) { mFriendTrnInfos.push_back(info); }
    // The tag of the first entry of the unit and index, which leaves the
    // list; -1 for none.
    int getSkitFriendTrnInfoTag(int unitID, int ctrlIndex);

    // --- starting and stopping
    // The started executor, on the field; null when nothing started (a
    // storage arrival noted by the working storage skit, or a kind whose
    // file makes no command).
    SkitExe* runSkit(CharaDirectionType kind);
    SkitExe* runSkit(int kind) { return runSkit(static_cast<CharaDirectionType>(kind)); }
    SkitExe* runSkitByArgs(int kind, const engine::Point& centre, int unitID);
    // Kinds 76, 77 and 78 act on the friend's egg keeper, blacksmith or
    // researcher of that tag.
    SkitExe* runSkitByArgsForFriendLab(int kind, const engine::Point& centre, int tag);
    // Stops the kinds that a starting kind replaces.
    void stopSkitExeByArg(int kind);
    // The running executors pause (resume) their steps and own actions.
    void allSkitsSuspend();
    void allSkitsResume();
    // The named worker waits off the visible town, right of the castle,
    // before its arrival skit.
    void gotoOutOfScreenForMachibitoBuy(const char* name);
    // The scenes of a building's level-up starting or ending (laboratory,
    // training ground, vault, storage, farm, the walls and the cannon).
    void runLvUpSkit(int buildingKind, bool start);
    // A newly bought worker of that worker flag walks in from beyond the
    // castle.
    void runWorkerArrivalSkit(int workerFlag);
    // The skits of the jobs running when the town opens, and the idle loops.
    void setupInitialAndMidSkit(MainController& controller);

    MainController& getController() const { return mController; }

private:
    explicit SkitManager(MainController& controller) : mController(controller) {}
    SkitExe* findExe(int kind) const;
    // Sets the executor up, and puts it on the field unless it ended at once.
    SkitExe* start(SkitExe* exe, int kind);
    void pauseExecutors(bool pause);

    MainController& mController;
    int mWorkerTags[kWorkerCount];
    engine::Point mWorkerPos[kWorkerCount];
    int mSkitTags[kSkitKindCount];
    int mStgSkitTag = -1;
    int mStgPutBoxTag = -1;
    bool mbStgCropping = false;
    std::vector<FriendTrnInfo> mFriendTrnInfos;
};

}  // namespace CslTown
