#pragma once
// The castle town's controller: the one live façade through which town code
// queues and forces out server requests, reads the virtual server time, adds
// nodes to the field and interface layers, shows warnings and floating
// numbers, finds the field's nodes by kind and index, keeps the field's
// badges current and hears the taps on the field. It owns the town's request
// queue (a child) and is driven by the town's main scene: `init` with the
// field and interface layers, `setupTown`, `setupUI`, then `update` every
// frame and `touchEnded` for each tap. One live instance while the town runs
// (absent outside the town).

#include <json/json.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CastleTown/ActCmdBase.h"
#include "CastleTown/BuildingNode.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/TrainingCtrl.h"
#include "GUI/UIDialogBase.h"
#include "Util/DateTime.h"
#include "Util/Singleton.h"
#include "engine/base/Color.h"
#include "engine/scene/Layer.h"

class Badge;
class CslTownUI;
class GUIScale9Sprite;
namespace AEAnm {
class AnmNode;
class CreateInfo;
}  // namespace AEAnm
namespace DataBase {
class MasterData;
}
namespace liblabelttfdecoration {
class LabelTTFDecoration;
class LabelTTFDecorationTextDefinition;
}  // namespace liblabelttfdecoration

namespace CslTown {

class ActCmdMgr;
class BldgTouchBase;
class ChrNode;
class PlazaTouchNode;
class SkitManager;
class TouchNode;

// The field badge counts ("castle/getBadgeCount2").
class ActCmdGetFieldBadge2 : public ActCmdBase {
public:
    static constexpr int kCmdID = 167;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

protected:
    bool writeMembers(ActCmdText& out) const override;
};

// A trainee put into a training slot ("training/setUnit"); no answer is read.
class ActCmdChgUnit : public ActCmdBase {
public:
    static constexpr int kCmdID = 24;
    ActCmdChgUnit(int position, int unitID) : mPosition(position), mUnitID(unitID) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

protected:
    bool writeMembers(ActCmdText& out) const override;

private:
    int mPosition;
    int mUnitID;
};

// The farm's boost bought with rubies ("farm/setBoost"); no answer is read.
class ActCmdFarmBoost : public ActCmdBase {
public:
    static constexpr int kCmdID = 47;
    explicit ActCmdFarmBoost(int farmID) : mFarmID(farmID) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

protected:
    bool writeMembers(ActCmdText& out) const override;

private:
    int mFarmID;
};

// While it lives it is the API client's result delegate: a batch whose
// re-sends ran out lets its queue send again.
class MainController : public engine::Layer,
                       public Singleton<MainController>,
                       public HTTPDataMediator::ResultDelegate {
public:
    static constexpr int kWarningLabelCount = 5;
    static constexpr int kFirstChrNodeTag = 100000;
    static constexpr int kFieldHeight = 920;
    // The field's width until the town layout sets it.
    static constexpr int kDefaultFieldWidth = 1556;
    static constexpr float kEnvSEInterval = 0.06f;
    static constexpr int kBadgeRequestSeconds = 180;
    static constexpr int kEffectZ = 5200;
    static constexpr int kWarningZ = 1500;

    // A new controller with its own queue; it becomes the live instance.
    static MainController* create();
    bool init() override;
    ~MainController() override;
    // Counts the towns of the process: a new town may sit where a freed one
    // was, so others tell towns apart by this, not by address.
    unsigned getGeneration() const { return mGeneration; }

    // --- life cycle, in the main scene's order
    // Keeps both layers (either may be null), puts the warning labels on
    // the interface layer and starts the ambient sounds.
    void init(engine::Node* fieldLayer, engine::Node* guiLayer);
    // Builds the field; nothing without a field layer.
    void setupTown();
    // The HUD and the window frame on the interface layer; nothing without it.
    void setupUI();
    CslTownUI* getTownUI() const { return mpTownUI.get(); }
    void update(float dt) override;
    // A tap at the point in field-layer coordinates.
    void touchEnded(const engine::Point& fieldPoint);

    // --- requests
    // Hands a copy of the request, with its callback, to the town's queue;
    // nothing when there is no queue.
    void addActCmd(const ActCmdBase& cmd);
    // Sends what is queued at once.
    void sendActCmdForce();
    void setEnableActCmdMgr(bool enable);
    bool isEnableActCmdMgr() const;
    void removeActCmdByTarget(engine::Ref* target);
    void clearActCmdStatusForError();
    bool isActCmdSending() const;
    int getActCmdCount() const;
    bool isIncludeActCmd(int actionID) const;
    bool isIncludeActCmd(const std::vector<int>& actionIDs) const;
    // One shared value, overwritten by the next call: callers copy it.
    const Util::DateTime& getVServerTime() const;
    ActCmdMgr* getActCmdMgr() const { return mpActCmdMgr; }

    // --- layers and nodes
    // A z below 0 keeps the node's own z order. Nothing without the layer.
    void addNodeToFieldLayer(engine::Node* node, int z);
    // Adds the node to the interface layer; nothing when there is none.
    void addNodeToGUILayer(engine::Node* node);
    // The interface layer (retained while it is the controller's; null for
    // none). Flying effects and other screen-wide pictures go there.
    void setGUILayer(engine::Node* layer);
    engine::Node* getGUILayer() const { return mpGUILayer; }
    engine::Node* getFieldLayer() const { return mpFieldLayer; }
    const engine::Size& getFieldSize() const { return mFieldSize; }
    // The field-layer child with that tag when it is a T.
    template <class T>
    T* getNodeByTag(int tag) const {
        return mpFieldLayer ? dynamic_cast<T*>(mpFieldLayer->getChildByTag(tag)) : nullptr;
    }
    int getChrNodeTag() { return mNextChrNodeTag++; }
    // An animation unit that plays once and then removes itself from its
    // parent; null when the model cannot be made. Not added to a layer.
    static AEAnm::AnmNode* createAnmNodeOneShot(const char* model, const char* anm);
    static DataBase::MasterData* getMasterData();

    // A town character at the point with the depth of its height; not
    // added to a layer. An empty model name makes "FIT".
    ChrNode* createChrNode(const engine::Point& point, const AEAnm::CreateInfo& request, bool withTag,
                           int bubbleType);
    ChrNode* createChrNode(const engine::Point& point, const std::string& modelName, bool withTag, int bubbleType);
    // The strips and the cannon that a rebuild replaces (field-layer children).
    engine::Node* getSideWallStrip() const { return mpSideWallStrip; }
    void setSideWallStrip(engine::Node* node) { mpSideWallStrip = node; }
    engine::Node* getRoadStrip() const { return mpRoadStrip; }
    void setRoadStrip(engine::Node* node) { mpRoadStrip = node; }
    engine::Node* getCannonSprite() const { return mpCannonSprite; }
    void setCannonSprite(engine::Node* node) { mpCannonSprite = node; }
    // Every food-growing controller among the touch nodes shows the virtual
    // server time's state again.
    void refreshFood();

    void addBuildingNode(BuildingNode* node);
    // A building node that goes leaves the list.
    void removeBuildingNode(BuildingNode* node);
    const BuildingNodeArr& getBuildingNodes() const { return mBuildingNodes; }
    BuildingNode* getBldgNode(int kind, int index) const;
    BuildingNode* getFriendBldgNode(int kind, int index) const;
    void addTouchNodeTag(int tag) { mTouchNodeTags.push_back(tag); }
    // A crop of the tap being dispatched found the storage full (the
    // warning shows once a tap); cleared as each tap starts.
    bool isStorageMaxWarned() const { return mbStorageMaxWarned; }
    void setStorageMaxWarned(bool warned) { mbStorageMaxWarned = warned; }
    void addTrnCtrlNodeTag(int tag) { mTrnCtrlNodeTags.push_back(tag); }
    void addGuardCtrlNodeTag(int tag) { mGuardCtrlNodeTags.push_back(tag); }
    void addExpBallNodeTag(int tag) { mExpBallNodeTags.push_back(tag); }
    // A collected ball leaves the list.
    void removeExpBallNodeTag(int tag) {
        mExpBallNodeTags.erase(std::remove(mExpBallNodeTags.begin(), mExpBallNodeTags.end(), tag),
                               mExpBallNodeTags.end());
    }
    void addPlazaNodeTag(int tag) { mPlazaNodeTags.push_back(tag); }
    void addTipsUnitTag(int tag) { mTipsUnitTag = tag; }
    void addHelpUnitTag(int tag) { mHelpUnitTag = tag; }
    void addWhiteFlagUnitTag(int tag) { mWhiteFlagUnitTag = tag; }
    void addLeagueOpenUnitTag(int tag) { mLeagueOpenUnitTag = tag; }
    void addWorkerNodeTag(int workerKind, int tag) { mWorkers.push_back({workerKind, tag}); }
    const std::vector<int>& getExpBallNodeTags() const { return mExpBallNodeTags; }
    const std::vector<int>& getTouchNodeTags() const { return mTouchNodeTags; }
    const std::vector<int>& getTrnCtrlNodeTags() const { return mTrnCtrlNodeTags; }
    const std::vector<int>& getGuardCtrlNodeTags() const { return mGuardCtrlNodeTags; }
    const std::vector<int>& getPlazaNodeTags() const { return mPlazaNodeTags; }
    // The tags of the workers of a kind, in the order put on the field.
    std::vector<int> getWorkerNodeTags(int workerKind) const;
    // The laboratory's characters: slot 0 the blacksmith, 1 the egg keeper,
    // 2 the researcher (found by tag; null once gone).
    void setLabChrNode(int slot, int labID, ChrNode* node);
    ChrNode* getLabChrNode(int slot, int labID) const;
    // The town's skit manager: the skits running and the actors they move.
    SkitManager& getSkitManager() { return *mpSkitManager; }

    void setBldgTouchCtrlPtr(int kind, int index, BldgTouchBase* ctrl);
    BldgTouchBase* getBldgTouchCtrlPtr(int kind, int index) const;
    // The first registered node whose name is a prefix of `name`.
    void setPlazaTouchNode(const std::string& name, PlazaTouchNode* node);
    PlazaTouchNode* getPlazaTouchNode(const std::string& name) const;
    // Stored only when the tag is above 0.
    void setCanSomethingIconTag(int kind, int index, int tag);
    // 0 for none.
    int getCanSomethingIconTag(int kind, int index) const;

    TouchNode* getHelpUnit() const;
    TouchNode* getWhiteFlagUnit() const;
    TouchNode* getTipsUnit() const;
    TouchNode* getLeagueOpenUnit() const;
    // The help unit frames in only in its states 1 or 4 and out only in 2 or 3.
    void frameInHelpUnit();
    void frameOutHelpUnit();
    void frameInWhiteFlagUnit();
    void frameOutWhiteFlagUnit();
    // The white-flag unit of that variant on the field (the tutorial's "loser").
    void setupWhiteFlag(int kind);
    void frameInLeagueOpenUnit();
    void frameOutLeagueOpenUnit();

    // --- texts and effects
    // Shows `text` as a warning on the town screen for `seconds`.
    void setWarningText(const char* text, float seconds, const engine::Color3B& colour = engine::Color3B::white());
    void setWarnText(const char* text, float seconds, const engine::Color3B& colour);
    // 1: too little keen, 2: too little food (2 s, red).
    void setWarnTextCost(int kind);
    liblabelttfdecoration::LabelTTFDecoration* getWarningLabel(int index) const;
    void setTextEff(const engine::Point& point, const char* text, int fontSize, float seconds);
    void setNumberEff(const engine::Point& point, int value, const engine::Color3B& colour, bool grouping,
                      int fontSize, float delay, float rise, float seconds);
    // "+1 234 567" (grouped), "+999", "-5", "0".
    static std::string numberEffText(int value, bool grouping);

    // --- badges
    // Each badge is held while set: the field or the HUD may let it go first.
    void setFriendBadge(Badge* badge);
    void setChatBadge(Badge* badge);
    void setChatApplyBadge(Badge* badge);
    void setSubLeaderBadge(Badge* badge);
    void setTaskBadge(GUIScale9Sprite* badge);
    // The training ground's badge.
    void setTrainingBadge(Badge* badge);
    Badge* getTrainingBadge() const { return mpTrainingBadge; }
    void setFriendBadgeCount(int n);
    void setChatBadgeCount(int n);
    void setChatApplyBadgeCount(int n);
    void setSubLeaderBadgeCount(int n);
    void setTaskBadgeCount(int n);
    int getFriendBadgeCount() const;
    int getChatBadgeCount() const;
    int getChatApplyBadgeCount() const;
    void setPlazaBadgeCount(const std::string& name, int n, bool withAnimation);
    void setPlazaTouchNodeAnm(const std::string& name, bool act);
    void setAbleOnHoldCount(int n) { mAbleOnHoldCount = n < 0 ? 0 : n; }
    int getAbleOnHoldCount() const { return mAbleOnHoldCount; }
    int getGohanBoostCount() const { return mGohanBoostCount; }
    void setGohanBoostCount(int n) { mGohanBoostCount = n; }
    int getExchangeBadgeCount() const;

    // Asks for the field badges; without `force` nothing happens when the
    // last request is less than 180 whole seconds old.
    void requestFieldBadgeCount(bool force);
    void requestFieldBadgeCountCallback(const Json::Value& answer);
    // Recomputes the badges over the town's buildings from the player state.
    void refreshFieldBadge();
    // The laboratory characters whose bubbles the field badges show.
    static constexpr int kLabChrSkill = 0;
    static constexpr int kLabChrEggKeeper = 1;
    // Kind 14 or an index below 1: every icon.
    void refreshCanSomethingIcon(int kind, int index);
    int getFieldBadgeRefreshCount() const { return mFieldBadgeRefreshes; }

    // After food was added (n) or spent: for n below 1 the storage's
    // box-placing controller takes one box away.
    void refreshStorageBox(int n);

    // True while the town shows its top level: no building menu and none of
    // the town's windows open.
    bool checkCastleTownTopMenu() const;

    // The training controller (of those registered by tag) whose unit is
    // `unitID`, or null.
    TrainingCtrl* getTrainingCtrl(int unitID) const;
    // The experience gauge of every training controller of that unit.
    void updateTrainingChrInfoText(int unitID);

    // --- town actions, applied locally at once
    static constexpr int kTrainingDoneNotification = 10120;
    static constexpr float kTraineeWanderRadius = 40.f;
    // Puts the unit into the training slot of that ID: its record, its
    // walking trainee, "training/setUnit" and the training-done notification.
    void changeTrnUnit(int trainingID, int unitID);
    // Reschedules the training-done notification of the slot; nothing is
    // scheduled when the unit gains no experience.
    void setTrnPush(int trainingID);
    // The experience boost of the training slot at that index for the shop
    // item's length, paid in rubies; false (refusal sound) while a boost
    // runs, when short of rubies or for an index out of range.
    bool setExpBoost(int trainingIndex, int shopItemID);
    // The farm's boost paid in rubies, and "farm/setBoost".
    void setFarmBoost();
    // Guard time for `minutes` more (from now, or from a guard time still
    // ahead), merged into the player state; the first argument is unused.
    void setGuard(int first, int placeFlag, int minutes);
    // Whole days of the shop item's boost ("itemNum" minutes), 0 for none.
    int getBoostDay(int shopItemID) const;
    int getBoostSec(int shopItemID) const { return getBoostDay(shopItemID) * 86400; }
    // The boost mark over a training slot, gone after `until` when that is
    // later than `from`; null when the model cannot be made.
    AEAnm::AnmNode* locateExpBoostMark(const Util::DateTime& from, const Util::DateTime& until,
                                       const engine::Point& point);
    // The player's food filled to the storage's capacity (the tutorial's).
    void setFoodMaxLocal();
    // Buildings of the kind take the shape of their levels (the walls: of
    // the castle skin; the index counts only for them).
    void reformBuilding(EBuildingType kind, int index);
    // Shows or hides the workers of that kind, in order, up to the first
    // whose node has gone.
    void setWorkerVisibility(int workerKind, bool visible);
    void initUserInfo() {}

    // The window frame switches the ambient sounds off while a window is open.
    void setEnvSEEnabled(bool on) { mbEnvSE = on; }
    void setTapDisable(bool disable) { mbTapDisable = disable; }
    bool isTapDisable() const { return mbTapDisable; }

    // --- windows of the arrival
    // The class-up window flag of the class change, 0 without a class before.
    int checkClassUpOpenFlag() const;
    // The player is to be offered the league's challenge ticket.
    bool checkChallengeItem() const;
    // Shows the HUD and its class-up presentation when one is due; the flag.
    int openClassUpWindow();
    // Shows the HUD and the challenge ticket offer when one is due.
    bool openUseChallengeWindow();
    // The announced maintenance (once only when asked) or, failing that, the
    // news of a newer application; true when a dialog opened.
    bool openMaintenanceNotice(bool onlyOnce);
    void maintenanceDialogCallBack(UIDialogBase::EDialogButton button);
    bool isMaintenanceNoticeOpen() const { return mbMaintenanceNoticeOpen; }

    // --- windows of other screens: each made through its class's own
    // factory (the window is its class's live instance and runs on its own)
    // The shop on its top menu (category 0) or one category's list; kind 3
    // is the ruby shop.
    void openShop(int kind, bool closeHUD, bool collabo);
    // The boost list with only the held condition items, for that unit.
    void openUnitConditionUpShop(int unitID);
    void openRanking(BldgTouchBase* menu, bool flag);
    // The window of the player's collaboration event: its own window, the
    // common one, or the festival qualifying in the window frame.
    void openCollabo();
    void openFesEntry();
    void openTopix();
    void openActivity();
    // Nothing while an option window is open.
    void openOption(BldgTouchBase* menu, int page, bool flag);
    void openCastleEdit();
    void openTreasureSelect(BldgTouchBase* menu);
    void openTresureResult();
    void openAssistPt();
    void openRecoveryAssistPtCtrl();
    // The item-use dialog of the item (information only when detailOnly is not 0).
    void openItemUseDialog(int itemId, int detailOnly);
    // The detail view of the club card the player holds.
    void openClubCardDetailDialog();
    void openCastleRemodel();
    void openCastleChange();
    // The partner app's present text on the main scene, marked open until
    // its button.
    void openSchemePresentDialog();
    void schemeDialogCallBack(UIDialogBase::EDialogButton button);
    bool isSchemePresentDialogOpen() const { return mbSchemePresentDialogOpen; }
    void openRampartFinishDialog(int n);
    void openRemodelFinishDialog(int n);
    // The guide's tips panel with that text, on the interface layer.
    void openTips(const char* textID);
    // The shop keeps taps from the help unit and the lobby from opening.
    static bool isShopCtrlOpen();

    // The town's retry-exhaustion handler: the lost batch no longer holds
    // the queue in flight.
    void onErrRetryMax(EPhpErrCode code) override;
    // The town's maintenance and version roads come with its scenes.
    void onResultMaintenance() override {}
    void onResultBattleMaintenance() override {}
    void onResultAppVersion() override {}
    void onResultAssetBundleVersion() override {}

protected:
    MainController();

private:
    static unsigned msGenerations;
    unsigned mGeneration = ++msGenerations;
    static int key(int kind, int index) { return kind * 1000 + index; }
    void playEnvSE(float dt);
    void createWarningLabels();
    bool isTouchLocked(engine::Node* node) const;
    // The town's windows that keep the field from its top level.
    static bool isTownWindowOpen();
    // The laboratory characters' bubbles: eggs to hatch, a skill to improve.
    void refreshLabBubbles();
    void setupLeagueOpen();

    int mNextChrNodeTag = kFirstChrNodeTag;
    engine::Node* mpFieldLayer = nullptr;  // not owned
    engine::Node* mpGUILayer = nullptr;    // retained
    engine::Size mFieldSize{static_cast<float>(kDefaultFieldWidth), static_cast<float>(kFieldHeight)};
    BuildingNodeArr mBuildingNodes;
    engine::Node* mpSideWallStrip = nullptr;  // field-layer children, not owned
    engine::Node* mpRoadStrip = nullptr;
    engine::Node* mpCannonSprite = nullptr;
    std::vector<int> mTouchNodeTags;
    std::vector<int> mTrnCtrlNodeTags;
    std::vector<int> mGuardCtrlNodeTags;
    bool mbStorageMaxWarned = false;
    std::vector<int> mPlazaNodeTags;
    std::vector<int> mExpBallNodeTags;
    int mTipsUnitTag = 0;
    int mHelpUnitTag = 0;
    int mWhiteFlagUnitTag = 0;
    int mLeagueOpenUnitTag = 0;
    ActCmdMgr* mpActCmdMgr = nullptr;  // a child, retained
    liblabelttfdecoration::LabelTTFDecoration* mpWarningLabels[kWarningLabelCount] = {};  // retained
    int mNextWarningLabel = 0;
    liblabelttfdecoration::LabelTTFDecorationTextDefinition* mpWarningDefinition = nullptr;  // retained
    struct Worker {
        int kind;
        int tag;
    };
    std::vector<Worker> mWorkers;
    std::map<int, int> mBldgTouchCtrlTags;  // field-layer tags: a controller that went is found as none
    std::map<int, int> mCanSomethingIconTags;
    Badge* mpFriendBadge = nullptr;
    Badge* mpChatBadge = nullptr;
    Badge* mpChatApplyBadge = nullptr;
    Badge* mpSubLeaderBadge = nullptr;
    GUIScale9Sprite* mpTaskBadge = nullptr;
    Badge* mpTrainingBadge = nullptr;
    Util::DateTime mLastFieldBadgeRequest;
    bool mFieldBadgeRequested = false;
    std::map<std::string, PlazaTouchNode*> mPlazaTouchNodes;  // held while set
    bool mbEnvSE = false;
    unsigned long mLastTapFrame = ~0UL;
    int mGohanBoostCount = 0;
    int mAbleOnHoldCount = 0;
    bool mbTapDisable = false;
    bool mbTapPass = false;
    int mFieldBadgeRefreshes = 0;
    std::map<int, int> mLabChrTags;
    SkitManager* mpSkitManager = nullptr;  // a child, retained
    bool mbMaintenanceNoticeOpen = false;
    bool mbSchemePresentDialogOpen = false;
    std::unique_ptr<CslTownUI> mpTownUI;
};

}  // namespace CslTown
