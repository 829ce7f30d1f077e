#pragma once
// The start-up scene's layer: the first scene of every process and the scene
// every road back to the title leads to. It shows the title and runs a
// numbered step machine from its per-frame update: the logos (first pass of a
// process only), the first load of master data and sound, the publisher
// account sign-in, the white-list check, registration of a new player,
// log-in, the announcement and the terms agreement, then the asset download.
// Every failure ends in reentryOwn: one restart of the start-up scene, with
// the system nodes, keeping the save records.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CastleTown/HTTPDataMediator.h"
#include "GUI/UIDialogBase.h"
#include "Util/TimingMeasurement.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
class Sprite;
namespace ui {
class LoadingBar;
class Widget;
}  // namespace ui
}  // namespace engine

namespace CslTown {
class TownPreload;
}

class AssetLoader;
class GUIBase;
class GUIStFont2Cache;
class UIAgreementDialog;

class Entry : public engine::LayerColor, public HTTPDataMediator::ResultDelegate {
public:
    enum Step {
        kStepSetDomain = 8,
        kStepResidentSheets = 10,
        kStepWaitSdk = 11,
        kStepTitle = 12,
        kStepSignedIn = 13,
        kStepWaitWhiteList = 14,
        kStepRegist = 16,
        kStepWaitRegist = 17,
        kStepLogin = 19,
        kStepWaitLogin = 20,
        kStepAnnounce = 21,
        kStepWaitAnnounce = 22,
        kStepPastTitle = 23,
        kStepLoadWait = 26,
        kStepStartDownload = 27,
        kStepWaitDownload = 28,
        kStepLoaded = 29,
        kStepResidentRes = 30,
        kStepModelLists = 31,
        kStepEffects = 32,
        kStepModelNames = 33,
        kStepModels = 34,
        kStepPlayerData = 35,
        kStepWaitPlayerData = 36,
        kStepOptions = 37,
        kStepWaitOptions = 38,
        kStepWaitScheme = 39,
        kStepAgreement = 40,
        kStepRestartCheck = 41,
        kStepRestartOffer = 42,
        kStepWaitRestartOffer = 43,
        kStepRestartReally = 44,
        kStepWaitRestartReally = 45,
        kStepRestartFailed = 46,
        kStepWaitRestartFailed = 47,
        kStepRestartDone = 48,
        kStepTournament = 49,
        kStepWaitReEntry = 50,
        kStepWaitReEntryButton = 51,
        kStepClearTournament = 52,
        kStepFinish = 53,
        kStepLeaving = 54,
    };
    static constexpr const char* kTitleLayout = "vh_title.ExportJson";
    static constexpr const char* kHealthNotice =
        "健康游戏忠告     抵制不良游戏     拒绝盗版游戏     注意自我保护     谨防受骗上当     "
        "适度游戏益脑     沉迷游戏伤身     合理安排时间     享受健康生活";
    static constexpr int kWhiteListFormatError = 12345;
    static constexpr int kModelsPerFrame = 8;
    static constexpr const char* kResidentSheets[] = {"UI_BTL.plist", "HUM.plist", "EFF.plist", "ETC.plist",
                                                      "ui_class_emblem.plist"};
    // The fonts and the window parts of the title, loaded before the sign-in
    // and held for the process.
    static constexpr const char* kStartSheets[] = {"FNT01.plist", "nc_cmn.plist", "window_low0.plist"};
    static constexpr const char* kModelLists[] = {"AnmSL.json", "AnmETC.json", "AnmM01.json", "AnmM02.json"};

    // What a white-list answer asks for.
    struct WhiteListAnswer {
        enum Kind { kNothing, kChooseServer, kRefused, kBadFormat, kAppTooOld, kBadHost, kPass };
        Kind kind = kNothing;
        std::string zone;
        std::string host;
    };
    // Reads the plain-text answer: "0,zone:host:minVersion", "1,..." (a server
    // list to choose from), "2" (refused); other numbers ask for nothing.
    // A host the client may not be switched to is kBadHost; zone and host
    // are filled for a pass only.
    static WhiteListAnswer readWhiteList(const std::string& text, int appVersion);

    // A new scene holding one Entry layer; null when it cannot be made.
    static engine::Scene* scene();
    static Entry* create();
    ~Entry() override;

    bool init() override;
    void update(float dt) override;
    void onEnterTransitionDidFinish() override;

    // The game server's host: the built-in one unless the command line chose another.
    static std::string getGameServerHost();
    // The packaged dialog records and system texts, unless loaded already.
    static void loadStartupDialogs();
    static void setGameServerHost(const std::string& host) { sGameServerHost = host; }

    // Signs out of the SDK and starts a new start-up scene with the system nodes.
    static void reentryOwn();
    static void clearAllAEAnm();
    static bool isResidentResLoaded();
    // Master value 320 as a percentage: the low-definition scale, 0.75 when
    // the value is 0 or less; the inverse follows.
    static void applySDResourceScale(int percent);
    // The player-data envelope: "scheme" left out when there are none.
    static Json::Value playerDataEnvelope(const std::vector<std::string>& schemes);
    // The hand-over: the tutorial's battle, or the castle town's loading scene.
    void replaceNextScene();
    // Save record 3's sound switches and volumes to the sound manager.
    static void applySoundOptions();

    int getStep() const { return mStep; }
    float getProgress() const { return mProgress; }
    bool isAssetVersionChanged() const { return mbAssetVersionChanged; }
    bool isAgreementRequired() const { return mbAgreementRequired; }
    GUIBase* getTitle() const { return mpTitle; }
    UIAgreementDialog* getAgreementDialog() const { return mpAgreementDialog; }
    const std::string& getLoadingText() const { return mLoadingText; }
    int getModelCount() const { return static_cast<int>(mModelNames.size()); }
    int getNextModel() const { return mNextModel; }
    int getReEntryAnswer() const { return mReEntryAnswer; }

    void onErrRetryMax(EPhpErrCode code) override;
    void onResultMaintenance() override;
    void onResultBattleMaintenance() override {}
    void onResultAppVersion() override;
    void onResultAssetBundleVersion() override;
    void onResultUnknown() override;
    void onDownloadErrRetryMax(EPhpErrCode code) override;

    void reentryDialogCallback(UIDialogBase::EDialogButton button);
    void appVerErrDialogCallback(UIDialogBase::EDialogButton button);
    void assetBundleErrDialogCallback(UIDialogBase::EDialogButton button);
    void banAccountDialogCallback(UIDialogBase::EDialogButton button);
    void closeWhiteListDialogCallback(UIDialogBase::EDialogButton button);
    void closeAnnounceDialogCallback(UIDialogBase::EDialogButton button);

    void whiteListCallback(void* result, int length, const char* tag, void* userData);
    void registCallback(void* result, int length, const char* tag, void* userData);
    void loginCallback(void* result, int length, const char* tag, void* userData);
    void announceCallback(void* result, int length, const char* tag, void* userData);
    void callback_sendAgreement(void* result, int length, const char* tag, void* userData);
    // The player data and options: "playerinfo" for the player state, each
    // accepted "actResult" entry routed by its "act".
    void getDataCallback_All(void* result, int length, const char* tag, void* userData);
    // Opens the dialog of the first pending scheme result and drops it from
    // the lists; false (the lists emptied) when none is pending.
    bool checkSchemeDialogCreate();
    // The next scheme result's dialog; the wait ends when none is left.
    void schemeDialogCallback(UIDialogBase::EDialogButton button);
    bool isSchemeDialogOpen() const { return mbSchemeDialogOpen; }
    std::size_t getPendingSchemeCount() const { return mSchemeMessages.size(); }
    bool isNewPlayer() const { return mbNewPlayer; }
    const Util::TimingMeasurement& getStartUpTiming() const { return mStartUpTiming; }
    void callback_tournamentReEntry(void* result, int length, const char* tag, void* userData);

    // Process-wide flags of the start-up.
    static bool sbShowLogos;
    static bool sbAnnounceRequested;
    static bool sbPastTitle;
    static bool sbFirstLogin;
    static bool mbUserRegist;
    static bool SkipRegist;
    static bool UploadRoleDataFlag;

protected:
    Entry() = default;

private:
    AssetLoader* loader() const;
    void runStep(float dt);
    bool stepLogo(float dt, engine::Sprite* logo, float nextTimer);
    void stepTitle();
    void sendWhiteList();
    bool requestRegist();
    void saveFirstPlayerData(const std::string& authID);
    void sendAgreement();
    void openReentryDialog(const char* id, int code);
    // A fatal code, or `special`, opens its dialog (which restarts) and clears `flag`.
    bool failed(int err, int special, const char* specialDialog, bool& flag);
    void writeTexts(float dt);
    void hideTapButton();
    // The resident sheets (queued once the assets are in) and the start
    // sheets (queued with the title) decode on worker threads; each is true
    // once its sheets are in, one reference kept on every frame they add.
    void queueResidentSheets();
    bool loadResidentSheets();
    bool loadStartSheets();
    void loadModels();
    void sendPlayerData();
    void openBattleWaiting();
    // The town's loading scene through the 0.5 s fade from the bottom left.
    static void openTown();
    // The start-up's download log for a reporter: the model count and the cache.
    static void sendStartUpLog(int modelCount);
    void readGetData(const Json::Value& response);

    bool mbTransitionFinished = false;
    float mWinWidth = 0.f;
    float mWinHeight = 0.f;
    int mFrameCount = 0;
    int mStep = 0;
    float mStepTimer = 2.0f;
    // Gone once their sheets are in.
    std::unique_ptr<CslTown::TownPreload> mpStartSheets;
    std::unique_ptr<CslTown::TownPreload> mpResidentSheets;
    engine::Sprite* mpSplash = nullptr;
    engine::Sprite* mpLogo = nullptr;
    engine::Sprite* mpLogo2 = nullptr;
    GUIBase* mpTitle = nullptr;
    engine::ui::LoadingBar* mpProgressBar = nullptr;
    GUIStFont2Cache* mpInfoOverlay = nullptr;
    GUIStFont2Cache* mpLoadingOverlay = nullptr;
    GUIStFont2Cache* mpInfoLineOverlay = nullptr;
    engine::ui::Widget* mpSizeLabel = nullptr;
    std::string mInfoText;
    std::string mSizeText;
    // What the size label was last given: the same text is not drawn again.
    std::string mShownSizeText;
    bool mbSizeTextShown = false;
    std::string mLoadingText;
    std::string mInfoLineText;
    float mProgress = 0.f;
    float mLoadWait = 0.f;
    int mTextMode = 0;
    bool mbLoginAnswered = false;
    bool mbRegistered = false;
    bool mbAssetVersionChanged = false;
    float mBlinkPhase = 1.0f;
    UIAgreementDialog* mpAgreementDialog = nullptr;
    bool mbAgreementRequired = false;
    bool mbWhiteListPassed = false;
    bool mbAnnounceDone = false;
    bool mbAnnounceShown = false;
    std::vector<std::string> mModelNames;
    int mNextModel = 0;
    float mProgressStep = 0.f;
    bool mbPlayerDataReceived = false;
    bool mbOptionsReceived = false;
    bool mbNewPlayer = false;
    bool mbSchemeDialogOpen = false;
    std::vector<std::string> mSchemeMessages;
    std::vector<std::string> mSchemeTitles;
    std::vector<int> mSchemeCodes;
    Util::TimingMeasurement mStartUpTiming{"Entry"};
    uint64_t mLastTournament = 0;
    int mReEntryAnswer = 0;  // 0 waiting, 1 offer, 2 no offer
    static std::string sGameServerHost;
};

extern bool gbAnmReset;
extern bool gbAnmLoad;
extern bool gbResidentResLoad2;
extern float g_fSDResourceScale;
extern float g_fSDResourceInvScale;
