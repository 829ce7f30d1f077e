#pragma once
// The castle town's main scene layer: the field layer with the town, the
// interface layer with the HUD and the windows, and the town controller.
// It opens what the scene that led here asked for, runs the arrival
// sequence (log-in bonus, maintenance notice, class-up, challenge ticket,
// unread messages), scrolls and zooms the field, routes taps and the HUD's
// buttons, watches the idle time and leads out of the town on server
// failures through a re-entry overlay.

#include <cstdint>
#include <string>

#include <json/json.h>

#include "CastleTown/HTTPDataMediator.h"
#include "GUI/UIDialogBase.h"
#include "Util/Singleton.h"
#include "Util/TouchesController.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}
namespace CslTown {
class MainController;
class UITextScrollDialog;
}  // namespace CslTown
namespace Util {
class ScrollController;
}
class CsltLoginBonusCtrl;
class InputNameLayer;

// The town field: buildings, characters and touch nodes. One live instance.
class CastleTownFieldLayer : public engine::Layer, public Singleton<CastleTownFieldLayer> {
public:
    static CastleTownFieldLayer* create();

protected:
    CastleTownFieldLayer() : Singleton<CastleTownFieldLayer>(this) {}
};

// The interface layer. It sees every touch first without taking it, and
// any touch resets the time the town has gone untouched.
class CastleTownGUILayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -1000;
    static CastleTownGUILayer* create();
    bool init() override;

    bool ccTouchBegan(engine::Touch*, engine::Event*) override;
    void ccTouchMoved(engine::Touch*, engine::Event*) override { clearUntouchTimer(); }
    void ccTouchEnded(engine::Touch*, engine::Event*) override { clearUntouchTimer(); }
    void ccTouchCancelled(engine::Touch*, engine::Event*) override { clearUntouchTimer(); }

    float getUntouchTimer() const { return mUntouchTimer; }
    void setUntouchTimer(float seconds) { mUntouchTimer = seconds; }
    void clearUntouchTimer() { mUntouchTimer = 0.f; }

private:
    float mUntouchTimer = 0.f;
};

class CastleTownMain : public engine::LayerColor,
                       public Singleton<CastleTownMain>,
                       public HTTPDataMediator::ResultDelegate {
public:
    static constexpr int kFieldZ = 1;
    static constexpr int kGUIZ = 800;
    static constexpr int kOverlayZ = 850;
    static constexpr int kIdleValueID = 90;
    static constexpr int kDiagramValueID = 582;
    static constexpr float kFadeSeconds = 0.25f;

    // A new scene holding one CastleTownMain.
    static engine::Scene* scene();
    // Auto-released; null when init fails.
    static CastleTownMain* create();
    // The same layer built over two frames by the town's loading scene: the
    // field and its town first (auto-released; null when that fails), then
    // the interface and what the arrival opens, in the scene finishScene gives.
    static CastleTownMain* createField();
    engine::Scene* finishScene();
    ~CastleTownMain() override;
    bool init() override;

    void update(float dt) override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void ccTouchesBegan(const engine::TouchList& touches, engine::Event* event) override;
    void ccTouchesMoved(const engine::TouchList& touches, engine::Event* event) override;
    void ccTouchesEnded(const engine::TouchList& touches, engine::Event* event) override;
    void ccTouchesCancelled(const engine::TouchList& touches, engine::Event* event) override;

    // --- server events while in the town
    void onErrRetryMax(EPhpErrCode code) override;
    void onResultMaintenance() override;
    void onResultBattleMaintenance() override;
    void onResultAppVersion() override;
    void onResultAssetBundleVersion() override;
    void onResultUnknown() override;

    // --- the roads out of the town: through an overlay, or at once
    void reentry(bool immediately, bool resetTutorial);
    void changeMainteScene(bool immediately);
    void changeEntryScene(bool immediately);
    void reentryDialogCallback(UIDialogBase::EDialogButton button);
    void appVerErrDialogCallback(UIDialogBase::EDialogButton button);
    void maintenanceDialogCallback(UIDialogBase::EDialogButton button);
    void assetBundleErrDialogCallback(UIDialogBase::EDialogButton button);
    // The group chat the player is no longer a member of.
    void chatNotMemberDialog(const char* groupName);

    bool isSceneTransitionFinished() const { return mbTransitionFinished; }
    static void clearEntryUI();
    void setEnableImmediatelyUntouchReentry(bool on) { mbImmediatelyUntouchReentry = on; }
    void setEnableForegroundReentry(bool on) { mbForegroundReentry = on; }
    bool isEnableForegroundReentry() const;
    // Pauses or resumes the field and hides it while paused, sparing the
    // building menus and the friends' training controllers.
    void PauseField(bool pause);
    void OpenShopMenu();
    void OpenAssistPtDialog();
    // Scrolls the field so that the field point is at the window's centre at
    // that zoom, eased over the seconds, or at once for 0 seconds or less.
    void tutorialCameraMove(const engine::Point& point, float scale, float seconds);

    // What the town opens on arrival (0: nothing; 4: the rematch ...), set by
    // the scene that leaves for the town.
    static int msEntryUISituation;
    // The town is entered from a battle.
    static bool msbReplaceFromBattle;
    // The chat room the town returns to on arrival; 0 for none.
    static uint64_t msEntryChatID;

    // Widget touches reach the interface layer's own timer.
    void clearUntouchTimer() {}

    CslTown::MainController* getController() const { return mpController; }
    CastleTownFieldLayer* getFieldLayer() const { return mpFieldLayer; }
    CastleTownGUILayer* getGUILayer() const { return mpGUILayer; }
    bool isPlainArrival() const { return mbPlainArrival; }
    int getSpecialStep() const { return mSpecialStep; }
    int getNameEntryStep() const { return mNameEntryStep; }
    bool isIdleLimitReached() const { return mbUntouchLimit; }
    const engine::Point& getInitialScrollPos() const { return mInitialScrollPos; }
    float getInitialScale() const { return mInitialScale; }

    Util::TouchesController& getTouchesController() { return mTouchesController; }
    const Util::TouchesController& getTouchesController() const { return mTouchesController; }

    // Answers of the arrival's requests.
    void recCmd_getLoginBonusCallBack(const Json::Value& response);
    void callbackLoockedMsgID(const Json::Value& response);

protected:
    CastleTownMain() : Singleton<CastleTownMain>(this) {}

private:
    bool initField();
    void initInterface();
    void initFieldLayer();
    void initMainController();
    void initTestTouchesController();
    void openEntryUI();
    // The group chat room the town was left from, open again on the interface layer.
    void openEntryChat();
    // The arrival's windows took the screen: no ambient sound, no plain arrival.
    void endEntryUI();
    void updateSpecialProc();
    // Steps 5 and 7 continue here: the challenge ticket or the messages.
    void continueAfterClassUp();
    void setupWakeupInfo();
    // No message left: the HUD and the taps are the player's again.
    void finishWakeup();
    void updateNameEntry();
    void updateIdle(float dt);
    // The notification controller asks for the start-up scene.
    void checkGotoEntryRequest();
    // The account SDK asks for the role data.
    void checkRoleDataRequest();
    void updateHUDButtons();
    void openIdleDialog();
    // Replaces the running scene through the town's fade.
    void fadeTo(engine::Scene* next);

    engine::Size mWinSize;
    Util::TouchesController mTouchesController;
    Util::ScrollController* mpCameraMover = nullptr;  // a retained child once made
    CastleTownFieldLayer* mpFieldLayer = nullptr;
    CastleTownGUILayer* mpGUILayer = nullptr;
    CslTown::MainController* mpController = nullptr;
    engine::Point mInitialScrollPos;
    float mInitialScale = 1.f;

    int mNameEntryStep = 0;
    InputNameLayer* mpInputName = nullptr;  // a child while the name entry runs
    bool mbUntouchReentry = true;
    bool mbImmediatelyUntouchReentry = true;
    bool mbUntouchLimit = false;
    bool mbForegroundReentry = true;
    bool mbTransitionFinished = false;
    bool mbErrRetryMax = false;
    bool mbMaintenance = false;
    bool mbBattleMaintenance = false;
    bool mbAppVersion = false;
    bool mbAssetVersion = false;
    bool mbPlainArrival = true;
    bool mbStopped = false;

    int mSpecialStep = 0;
    bool mbClassUpPending = false;
    bool mbChallengePending = false;
    bool mbMsgAnswered = false;
    int mMsgIndex = 0;
    int mMsgID = 0;
    engine::Node* mpLoginBonus = nullptr;                 // retained while shown
    CslTown::UITextScrollDialog* mpMsgDialog = nullptr;  // retained while shown
};
