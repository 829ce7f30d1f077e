#pragma once
// The castle town's loading scene: every way into the town passes through it
// (after the start-up scene, after a battle, on every re-entry). It pushes the
// name entry for a player who has just registered, logs in unless the
// start-up scene has just done so, asks for the town's data in one batch
// (the player's data, shop items, friends, assisting friends, defence,
// league), fills the player state from the answers and then replaces itself
// with the town's main scene. While it works it shows the background panel,
// the player's units walking across the screen and, after a lost battle, a
// tip. During loading it is the API client's result delegate: maintenance,
// a new application or asset version and exhausted retries lead out of the
// town from here.
//
// A batch that comes back without an answer (or with a JSON null) is sent
// again a few times with a growing pause; then the connection dialog opens,
// whose button restarts the loading scene.

#include <json/json.h>

#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/TownPreload.h"
#include "GUI/UIDialogBase.h"
#include "engine/scene/Layer.h"

namespace engine {
class LabelTTF;
class Scene;
}  // namespace engine

class CastleTownMain;

class CastleTownEntry : public engine::LayerColor, public HTTPDataMediator::ResultDelegate {
public:
    static constexpr int kStepCount = 15;
    // The request state of the batch.
    static constexpr int kReqIdle = 0;
    static constexpr int kReqSending = 1;
    static constexpr int kReqAnswered = 2;
    static constexpr int kReqEmpty = 0x8001;
    // A batch without an answer is sent again at most this often, the pause
    // before each doubling from the first.
    static constexpr int kMaxResends = 3;
    static constexpr float kFirstResendPause = 1.f;
    // The previous battle's result that shows the defeat tip.
    static constexpr int kBattleLost = 2;

    // A new scene holding one loading layer. `tutorialReset` (a re-entry that
    // also reset the tutorial) is only kept.
    static engine::Scene* scene(bool tutorialReset);
    static CastleTownEntry* create(bool tutorialReset);
    virtual bool init(bool tutorialReset);
    ~CastleTownEntry() override;

    void update(float dt) override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void onErrRetryMax(EPhpErrCode code) override;
    void onResultMaintenance() override;
    void onResultBattleMaintenance() override {}
    void onResultAppVersion() override;
    void onResultAssetBundleVersion() override;
    void onResultUnknown() override;

    // With `immediately` the running scene becomes a fresh loading scene at
    // once; otherwise that happens once this scene's entry transition is over.
    void reentryOwn(bool immediately);
    static void changeMainteScene();
    // Back to the start-up scene, which then skips the registration.
    static void changeEntryScene();
    static void changeAssetDownloadScene();

    // The previous battle's result (2 lost, -1 none), set by the battle's
    // result layer; the battle mode is kept beside it.
    static int msiPrevBattleResult;
    static void SetPrevBattleResult(int result, int battleMode);
    static void ClrPrevBattleResult();
    static bool IsPrevBattleResultLose() { return msiPrevBattleResult == kBattleLost; }
    static int getPrevBattleWinLose() { return msiPrevBattleResult; }
    static int getPrevBattleMode() { return sPrevBattleMode; }

    // The town data batch: "user/getData" (with "flag" 1 in arrival
    // situation 4) leads it unless the start-up scene has just loaded the
    // player's data; the actions carry only "act" and "id".
    static Json::Value makePlayerInfoEnvelope(bool firstLogin, int situation);

    // The answers of the batch and of the login.
    void onHttpReceiveCB_All(void* answer, int length, const char* tag, void* userData);
    void loginCallback(void* answer, int length, const char* tag, void* userData);

    void reentryDialogCallback(UIDialogBase::EDialogButton button);
    void banAccountDialogCallback(UIDialogBase::EDialogButton button);
    void maintenanceDialogCallback(UIDialogBase::EDialogButton button);
    void appVerErrDialogCallback(UIDialogBase::EDialogButton button);
    void assetBundleErrDialogCallback(UIDialogBase::EDialogButton button);

    int getStep() const { return mStep; }
    int getRequestState() const { return mRequestState; }
    bool isLoginDone() const { return mbLoginDone; }
    bool isTutorialReset() const { return mbTutorialReset; }
    int getDefenseCostID() const { return mDefenseCostID; }
    int getResendCount() const { return mResends; }
    engine::LabelTTF* getDefeatTip() const { return mpDefeatTip; }

protected:
    CastleTownEntry() = default;

private:
    using engine::LayerColor::init;
    using SeqFunction = int (CastleTownEntry::*)();
    static const SeqFunction mSeqFunctions[kStepCount];

    int seqProc_PushNameEntry();
    int seqProc_WaitNameEntry();
    int seqProc_ReqLogin();
    int seqProc_WaitLogin();
    int seqProc_ReqPlayerInfo();
    int seqProc_GetPlayerInfo();
    int seqProc_RequestFriendInfo();
    int seqProc_GetFriendInfo();
    int seqProc_RequestAssistFriendInfo();
    int seqProc_GetAssistFriendInfo();
    int seqProc_RequestGetDefenseInfo();
    int seqProc_GetDefenseInfo();
    int seqProc_RequestLeagueInfo();
    int seqProc_GetLeagueInfo();
    int seqProc_Quit();

    void initTipsAfterDefeatOfBattle(int n);
    void reentryOwnFunc(float dt);
    // A batch without usable answer: sent again after a pause, or the
    // connection dialog once the re-sends ran out.
    void resendOrGiveUp();
    void openDialog(const char* id, int code, UIDialogBase::SEL_DialogButton callback);
    void resetStoredParts();
    void preloadTownSheets();
    // What is read ahead is in, or the town has waited for it long enough.
    bool readAheadSettled() const;

    float mWinWidth = 0.f;
    float mWinHeight = 0.f;
    engine::LabelTTF* mpDefeatTip = nullptr;
    int mDefenseCostID = 1;
    Json::Value mPlayerInfo;
    Json::Value mGetDataResponse;
    Json::Value mFriendInfo;
    Json::Value mAssistMember;  // {"response": the "castle/assistMember" response}
    Json::Value mDefenseUnits;
    Json::Value mLeagueInfo;
    Json::Value mFestivalInfo;
    Json::Value mStadiumSchedule;
    Json::Value mExchangeCnt;
    Json::Value mEventData;  // null: the answer had none
    int mStep = 0;
    int mRequestState = kReqIdle;
    bool mbTransitionFinished = false;
    bool mbResourcesTrimmed = false;
    bool mbLoginDone = false;
    bool mbTutorialReset = false;
    bool mbReentryScheduled = false;
    int mResends = 0;
    float mResendWait = 0.f;
    // The town's sheets, models and layouts, read ahead once the start's trim
    // is done; the player's own sheets once the player's data is in; its
    // longest texts once all of its data is in.
    CslTown::TownPreload mPreload;
    bool mbCommonSheetsQueued = false;
    bool mbPlayerSheetsQueued = false;
    bool mbLabelsQueued = false;
    // Seconds the town, ready to be built, has waited for the read-ahead.
    float mPreloadWait = 0.f;
    // The town's main layer with its field built, held until the next frame
    // builds its interface; whether its fade comes from the top right.
    CastleTownMain* mpTownField = nullptr;
    bool mbTownFadeFromTopRight = false;

    static int sPrevBattleMode;
};
