/*
 * Builds and runs the town's main scene: a scrolling field layer under an interface layer, both
 * driven by the main controller. Construction has two halves, initField and then initInterface;
 * init runs them together, while createField and finishScene let a caller spread them out. When
 * the entry transition ends, mSpecialStep starts an arrival sequence that update advances while
 * the HUD and taps are locked. Otherwise each frame copies the touch controller's scroll and scale
 * to the field and turns released button names into windows. Server errors open dialogs whose
 * buttons lead to reentry, changeMainteScene or changeEntryScene.
 */
#include "CastleTown/CastleTownMain.h"

#include <cstring>
#include <strings.h>

#include "BattleEntry/AuiCtrl.h"
#include "CastleTown/ActCmdLoginBonus.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/BldgTouchBase.h"
#include "CastleTown/CastleTownEntry.h"
#include "Chat/ChatCtrl.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownLocation.h"
#include "CastleTown/CslTownUI.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/ui/CsltClassUp2.h"
#include "CastleTown/ui/CsltLoginBonusCtrl.h"
#include "CastleTown/FriendTrainingCtrl.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/NotificationCtrl.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ReentryCtrl.h"
#include "CastleTown/UIBtlReport.h"
#include "CastleTown/ui/UIChallengeTicketDialog.h"
#include "CastleTown/ui/UIUtil.h"
#include "Entry.h"
#include "GUI/ErrorDialog.h"
#include "GUI/GUIBase.h"
#include "GUI/InputManager.h"
#include "GUI/UITextDialog.h"
#include "GUI/WaitingMark.h"
#include "InputNameLayer.h"
#include "libs/LibPlatformMisc/OpenUrl.h"
#include "libs/TolqSdk/TolqSdkHelper.h"
#include "MaintenanceLayer.h"
#include "SceneUtil.h"
#include "Tutorial/TutorialManager.h"
#include "Util/SaveData.h"
#include "Util/ScrollController.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

// The screen openEntryUI opens when the next town is built: 1 to 8 select one, anything else is a
// plain arrival. These three values are static so that they outlive the scene being replaced.
int CastleTownMain::msEntryUISituation = 0;
bool CastleTownMain::msbReplaceFromBattle = false;
// The chat room to reopen, used by situation 5 and by situation 6 when miSubdueParent is 2. Zero
// means there is no room.
uint64_t CastleTownMain::msEntryChatID = 0;

namespace {
// Counts plain arrivals and stops at 2: 0 before the first, 1 after the first, 2 from the second
// on. Situations that open a screen of their own return before it is touched.
int sArrivalCount = 0;

// The comma expression runs the registration during static initialisation and yields true; the
// bool exists just to carry that call. The reset makes the next arrival count as the first again.
const bool kArrivalResetRegistered = (engine::registerStateReset("CastleTownMain arrival",
                                                                 [] {
                                                                     CastleTownMain::clearEntryUI();
                                                                     sArrivalCount = 0;
                                                                 }),
                                      true);

int masterValue(int id) { return DataBase::MasterData::valueOf(id); }

Sound::SoundManager* sound() { return Singleton<Sound::SoundManager>::mpInstance; }

void playTownMusic() {
    if (Sound::SoundManager* s = sound()) s->playTownBGM();
}

// A manager outlives its script (a new player without a step, a finished
// tutorial): only a running script holds the town.
bool tutorialEnabled() { return TutorialManager::isTutorialManagerEnabled(); }

// The player's name and castle level go to the account SDK with the kind.
void sendRoleData(int kind) {
    TolqSdkHelper* sdk = TolqSdkHelper::getInstance();
    // Name and level are refreshed just for the enter-town kind. The new-role kind sends whatever
    // the SDK's role record already holds.
    if (kind == TolqSdkHelper::kRoleDataEnterTown) {
        sdk->getGameRole().mRoleName = CslTown::GetCurrentUserName();
        sdk->setRoleLevel(std::to_string(CslTown::GetCurrentPlayerInfo()->getCastleLevel()));
    }
    sdk->setGameRoleData(kind);
}

const char* const kWarnExpBall = "WARN_EXPBALL_EXIST_NOT_ADD_ASSPT";
const engine::Color3B kWarnColour(255, 24, 24);
}  // namespace

// --- layers

CastleTownFieldLayer* CastleTownFieldLayer::create() {
    // An earlier field may still be owned by its scene: unregister, not delete.
    Singleton<CastleTownFieldLayer>::mpInstance = nullptr;
    auto* layer = new CastleTownFieldLayer();
    if (!layer->init()) {
        // A failed layer gives up its creation reference here. A good one is autoreleased instead,
        // so it lives on only if a parent or the caller retains it.
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CastleTownGUILayer* CastleTownGUILayer::create() {
    auto* layer = new CastleTownGUILayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool CastleTownGUILayer::init() {
    if (!engine::Layer::init()) return false;
    setTouchPriority(kTouchPriority);
    setTouchMode(engine::TouchMode::ONE_BY_ONE);
    // This layer just watches touches. Leaving them unswallowed lets the field's scrolling and the
    // town's windows receive the same touch.
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

bool CastleTownGUILayer::ccTouchBegan(engine::Touch*, engine::Event*) {
    // A new touch restarts the idle time that updateIdle adds up on this layer. Without it a busy
    // player would run into the idle limit.
    clearUntouchTimer();
    return true;
}

// --- the main scene

engine::Scene* CastleTownMain::scene() {
    engine::Scene* scene = engine::Scene::create();
    // If the layer cannot be built, the caller gets an empty scene rather than null.
    if (CastleTownMain* layer = create()) scene->addChild(layer);
    return scene;
}

CastleTownMain* CastleTownMain::create() {
    // The main layer of an earlier town may still be owned by its scene: it is
    // unregistered, not deleted under its parent.
    Singleton<CastleTownMain>::mpInstance = nullptr;
    auto* layer = new CastleTownMain();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

// First half of the split build: field and controller stand, but there is no interface, no touch
// scrolling and no per-frame update yet. The layer is autoreleased, so a caller that keeps it
// until a later frame must retain it, then call finishScene.
CastleTownMain* CastleTownMain::createField() {
    Singleton<CastleTownMain>::mpInstance = nullptr;
    auto* layer = new CastleTownMain();
    if (layer->initField()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

// Second half of the split build, for a layer from createField. A layer from create has already
// run initInterface and must not come through here, or its interface would be set up twice.
engine::Scene* CastleTownMain::finishScene() {
    initInterface();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(this);
    return scene;
}

CastleTownMain::~CastleTownMain() {
    // onExit clears the delegate too, but a layer that was finished and then dropped without being
    // shown gets no onExit, although initInterface has already registered it.
    HTTPDataMediator::clearResultDelegate(this);
    if (mpCameraMover) {
        // Its actions drive this scene's touch controller, which goes with it.
        mpCameraMover->stopAllActions();
        mpCameraMover->release();
    }
    // The bonus window and the message dialog were retained when they opened. These releases
    // balance that when the scene goes away in the middle of the arrival sequence.
    if (mpLoginBonus) mpLoginBonus->release();
    if (mpMsgDialog) mpMsgDialog->release();
}

// An entry request is used up once its screen has opened, so the next arrival is plain unless a
// new one is set. The chat ID goes too, which is why openEntryChat has to run before endEntryUI.
void CastleTownMain::clearEntryUI() {
    msEntryUISituation = 0;
    msEntryChatID = 0;
    msbReplaceFromBattle = false;
}

bool CastleTownMain::init() {
    if (!initField()) return false;
    initInterface();
    return true;
}

// Returns false when either layer or the controller is missing. A true result is what lets
// initInterface and the server event handlers use mpController without a null test.
bool CastleTownMain::initField() {
    (void)kArrivalResetRegistered;
    if (!engine::LayerColor::initWithColor(engine::Color4B(50, 200, 200, 255))) return false;
    if (CslTownLocation* location = CslTownLocation::create()) addChild(location);
    InputManager::getInstance()->clearLayerIDArr();
    mWinSize = engine::Director::getInstance()->getWinSize();
    mSpecialStep = 0;
    mbClassUpPending = mbChallengePending = mbMsgAnswered = false;
    mMsgIndex = 0;
    if (masterValue(kDiagramValueID) == 1) CslTown::GetCurrentPlayerInfo()->mUnitDiagram.createTable();
    initFieldLayer();
    if (!mpFieldLayer || !mpGUILayer) return false;
    initMainController();
    return mpController != nullptr;
}

void CastleTownMain::initInterface() {
    // Needs a successful initField. The interface comes before openEntryUI, whose situation 2 asks
    // the controller for the town's UI and turns into a plain arrival without it.
    mpController->setupUI();
    initTestTouchesController();

    if (TutorialManager* tutorial = TutorialManager::mpInstance) {
        // Its window and cursors stand above every town screen.
        tutorial->changeParent(mpGUILayer);
        // Queues the name entry. From the first frame update then runs updateNameEntry and leaves
        // the field, the controller and the HUD buttons alone until the name is accepted.
        if (tutorial->battleEndCheck() == 2 || tutorial->mbNameCheck) mNameEntryStep = 1;
    }
    // The help requests go out with the arrival's badge counts.
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->sendGetHelpRequest(false);
    mpController->requestFieldBadgeCount(true);
    if (CslTown::NotificationCtrl* notes = CslTown::NotificationCtrl::mpInstance) notes->receiveUnprocessedNotifications();
    // Sounds stop before openEntryUI, which may start the town music. In the other order the new
    // music would be cut off at once.
    Sound::SoundManager::stopAll();
    if (Sound::SoundManager* s = sound()) s->releaseStageSoundData();

    // Set before openEntryUI, because endEntryUI turns it off when a special screen opens.
    // onEnterTransitionDidFinish reads it to decide whether the login bonus, class change and
    // challenge item are looked at.
    mbPlainArrival = true;
    openEntryUI();
    HTTPDataMediator::setResultDelegate(this);
    engine::log("CastleTownMain: the town opens");
}

void CastleTownMain::initFieldLayer() {
    if (CslTown::NotificationCtrl* notes = CslTown::NotificationCtrl::create()) addChild(notes, 0);
    mpFieldLayer = CastleTownFieldLayer::create();
    mpGUILayer = CastleTownGUILayer::create();
    // Leaves at least one of the two pointers null; initField tests both afterwards and fails the
    // build.
    if (!mpFieldLayer || !mpGUILayer) return;
    // With the anchor in the corner the field scales about its origin, so update can use the
    // controller's scroll position directly as the field's position.
    mpFieldLayer->setAnchorPoint(engine::Point(0.f, 0.f));
    addChild(mpFieldLayer, kFieldZ);
    addChild(mpGUILayer, kGUIZ);
}

void CastleTownMain::initMainController() {
    mpController = CslTown::MainController::create();
    if (!mpController) return;
    addChild(mpController);
    // The controller needs both layers before it can place the town in them, so init comes before
    // setupTown. The interface follows later, through setupUI in initInterface.
    mpController->init(mpFieldLayer, mpGUILayer);
    mpController->setupTown();
}

void CastleTownMain::initTestTouchesController() {
    const engine::Size field = mpController->getFieldSize();
    const float w = field.width, h = field.height;
    // The first rectangle is the scrollable area, the second the screen. For a field of 2000 by
    // 1000 the area starts at (0, -24) and measures 2054 by 1024.
    mTouchesController.init(engine::Rect(0.f, -24.f, w - 26.f + 80.f, h + 24.f),
                            engine::Rect(0.f, 0.f, mWinSize.width, mWinSize.height));
    mTouchesController.setMaxScale(getWidgetScaleOnScreen() * 2.f);
    mInitialScrollPos = engine::Point(-w - 80.f, 24.f);
    // The start view is 13.5 percent taller than the screen. With a screen height of 768 and a
    // field height of 1000 this gives 768 / 1024 * 1.135 = 0.85125.
    mInitialScale = mWinSize.height / (h + 24.f) * 1.135f;
    mTouchesController.setScrollPos(mInitialScrollPos);
    mTouchesController.setScale(mInitialScale);
    // Touches arrive as whole sets, the form in which the touch controller takes them, so gestures
    // with several fingers stay together.
    setTouchMode(engine::TouchMode::ALL_AT_ONCE);
    setTouchEnabled(true);
    // Frames start here and not in initField, so a layer waiting between createField and
    // finishScene is not updated half built.
    scheduleUpdate();
}

// Closes an arrival that opened its own screen. Dropping mbPlainArrival keeps the login bonus,
// class change and challenge windows from opening over that screen.
void CastleTownMain::endEntryUI() {
    mbPlainArrival = false;
    mpController->setEnvSEEnabled(false);
    clearEntryUI();
}

void CastleTownMain::openEntryChat() {
    CslTown::ChatCtrl* chat = CslTown::ChatCtrl::create(mpController, msEntryChatID);
    if (!chat) return;
    engine::log("CastleTownMain: the group chat room %llu reopens", static_cast<unsigned long long>(msEntryChatID));
    mpGUILayer->addChild(chat);
    chat->open(true);
}

void CastleTownMain::openEntryUI() {
    using CslTown::AuiCtrl;
    // Several situations create AuiCtrl only when no instance stands yet; one that is already open
    // is left as it is.
    const bool noLobby = AuiCtrl::getInstance() == nullptr;
    // A case that opens its screen returns. A case that breaks becomes a plain arrival, with the
    // town music and the arrival count below; situation 5 without a chat room ID is one example.
    switch (msEntryUISituation) {
    case 1:
        CslTown::UIBtlReport::create();
        playTownMusic();
        endEntryUI();
        return;
    case 2: {
        // Without the town's interface there is no editor: the arrival stays plain.
        CslTownUI* ui = mpController->getTownUI();
        if (!ui) {
            clearEntryUI();
            break;
        }
        ui->setupDeployMain(true);
        endEntryUI();
        return;
    }
    case 3:
        AuiCtrl::InRoom = false;
        if (noLobby) AuiCtrl::create(7, 0, 0);
        endEntryUI();
        return;
    case 4:
        AuiCtrl::createLeagueRematchingUI(AuiCtrl::sLastLeagueMode, 0, 0);
        endEntryUI();
        return;
    case 5:
        if (msEntryChatID == 0) break;
        openEntryChat();
        endEntryUI();
        return;
    case 6:
        AuiCtrl::InRoom = false;
        if (noLobby) {
            // With miSubdueParent 2 a kept chat room takes precedence over screen 69, so that test
            // has to come first. Any value other than 1 or 2 leads to screen 7.
            if (AuiCtrl::miSubdueParent == 1) AuiCtrl::createSubdueSelectStageUI(0, 0);
            else if (AuiCtrl::miSubdueParent == 2 && msEntryChatID != 0) openEntryChat();
            else if (AuiCtrl::miSubdueParent == 2) AuiCtrl::create(69, 0, 0);
            else AuiCtrl::create(7, 0, 0);
        }
        endEntryUI();
        return;
    case 7:
        AuiCtrl::InRoom = false;
        if (noLobby) AuiCtrl::create(78, 0, 0);
        endEntryUI();
        return;
    case 8:
        if (noLobby) AuiCtrl::create(119, 0, 0);
        endEntryUI();
        return;
    default:
        break;
    }
    playTownMusic();
    // Decides whether the tutorial hears of the login. With a tutorial manager present, the first
    // plain arrival is silent and the second calls it (count 0 to 1, then 1 to 2). Later ones call
    // it too, except an arrival from battle, which just clears the entry values.
    if (sArrivalCount == 0) {
        sArrivalCount = 1;
    } else if (sArrivalCount == 1) {
        sArrivalCount = 2;
        if (TutorialManager* tutorial = TutorialManager::mpInstance) tutorial->loginCallback();
    } else if (msbReplaceFromBattle) {
        clearEntryUI();
    } else if (TutorialManager* tutorial = TutorialManager::mpInstance) {
        tutorial->loginCallback();
    }
}

bool CastleTownMain::isEnableForegroundReentry() const {
    // A running tutorial or an unfinished entry transition forbids the re-entry whatever the flag
    // says. reentry turns the flag off once its overlay is up.
    if (tutorialEnabled() || !mbTransitionFinished) return false;
    return mbForegroundReentry;
}

void CastleTownMain::onEnterTransitionDidFinish() {
    engine::LayerColor::onEnterTransitionDidFinish();
    mbTransitionFinished = true;
    engine::log("CastleTownMain: the town has arrived%s", tutorialEnabled() ? " (the tutorial leads)" : "");
    // Step 0 is the resting state. Under a running tutorial it stays there, so the arrival windows
    // do not open and this method does not lock the HUD.
    mSpecialStep = 0;
    mbClassUpPending = mbChallengePending = mbMsgAnswered = false;
    mMsgIndex = 0;
    if (!tutorialEnabled()) {
        // Both checks only note that a window is due. The windows open later, one after the other,
        // from steps 5 and 8 of the sequence.
        if (mbPlainArrival && mpController->checkChallengeItem()) mbChallengePending = true;
        if (mbPlainArrival && mpController->checkClassUpOpenFlag() != 0) mbClassUpPending = true;
        // Picks the entry point of the sequence. A due login bonus starts at 1 and reaches the
        // notice from step 4; otherwise the notice opens here and the sequence joins at 5.
        if (mbPlainArrival && CslTown::GetCurrentPlayerInfo()->mLogInBonusInfo.isCheckLoginBonus()) {
            mSpecialStep = 1;
        } else {
            mpController->openMaintenanceNotice(true);
            mSpecialStep = 5;
        }
        // The HUD and field taps stay locked for the whole sequence and finishWakeup unlocks them.
        // A new step must therefore still lead there, or the town stays unusable.
        if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->setLocked(true);
        mpController->setTapDisable(true);
        updateSpecialProc();
    }
    if (Entry::UploadRoleDataFlag) {
        // The flag is lowered before sending, so the next town does not report the same entry
        // again.
        Entry::UploadRoleDataFlag = false;
        sendRoleData(TolqSdkHelper::kRoleDataEnterTown);
    }
    checkRoleDataRequest();
}

// Polled from update ahead of the name entry check, so a role created while the name is being
// typed is reported as well. Lowering the flag first makes one creation send one report.
void CastleTownMain::checkRoleDataRequest() {
    TolqSdkHelper* sdk = TolqSdkHelper::getInstance();
    if (!sdk->mbRoleCreated) return;
    sdk->mbRoleCreated = false;
    sendRoleData(TolqSdkHelper::kRoleDataNewRole);
}

void CastleTownMain::onExit() {
    HTTPDataMediator::clearResultDelegate(this);
    engine::LayerColor::onExit();
    Util::SaveData::save();
}

// --- the arrival sequence

void CastleTownMain::updateSpecialProc() {
    // Runs one step per call. A waiting step breaks without changing mSpecialStep and is polled
    // again next frame. With everything due, the order is 1, 2, 3, 4, 5, 7, 8, 9, then 10 and 11
    // for each message, then 0.
    switch (mSpecialStep) {
    case 1:
        mSpecialStep = 2;
        break;
    case 2: {
        WaitingMark::waitOn();
        CslTown::ActCmdLoginBonus cmd;
        cmd.setAcceptEncoding(true);
        cmd.setCallback(this, actcmd_selector(CastleTownMain::recCmd_getLoginBonusCallBack));
        mpController->addActCmd(cmd);
        mpController->sendActCmdForce();
        mSpecialStep = 3;
        break;
    }
    // Waits for the server. recCmd_getLoginBonusCallBack leads out by setting step 4.
    case 3:
        break;
    case 4: {
        auto* bonus = dynamic_cast<CsltLoginBonusCtrl*>(mpLoginBonus);
        // Waits until the bonus window reports itself closed. If the window could not be created
        // the pointer is null, and the sequence moves on to the notice.
        if (bonus && bonus->getState() != CsltLoginBonusCtrl::kStateClosed) break;
        if (mpLoginBonus) {
            mpLoginBonus->removeFromParent();
            mpLoginBonus->release();
            mpLoginBonus = nullptr;
        }
        mpController->openMaintenanceNotice(true);
        mSpecialStep = 5;
        break;
    }
    case 5:
        if (mpController->isMaintenanceNoticeOpen()) break;
        if (mbClassUpPending) {
            CslTown::ClassUpInfo& change = CslTown::GetCurrentPlayerInfo()->mClassUpInfo;
            change.mIsClassChanged = true;
            // The town's own origin; the new class stays what the server sent.
            change.mPresentationState = 0;
            mpController->openClassUpWindow();
            mSpecialStep = 7;
            break;
        }
        continueAfterClassUp();
        break;
    case 7:
        // The window's singleton serves as its open mark. A window that did not open counts as
        // closed, so the sequence cannot hang here; step 8 works the same way.
        if (CsltClassUp2::mpInstance) break;
        mbClassUpPending = false;
        continueAfterClassUp();
        break;
    case 8:
        if (UIChallengeTicketDialog::mpInstance) break;
        mbChallengePending = false;
        mSpecialStep = 9;
        break;
    case 9:
        setupWakeupInfo();
        break;
    case 10:
        // The retain from setupWakeupInfo keeps the dialog valid even after something else took it
        // off the screen. In that case the message round ends without an acknowledgement and the
        // remaining messages stay unread.
        if (!mpMsgDialog || !mpMsgDialog->getParent()) {
            if (mpMsgDialog) mpMsgDialog->release();
            mpMsgDialog = nullptr;
            finishWakeup();
            break;
        }
        if (mpMsgDialog->getLastButton() != UIDialogBase::DLG_BTN_NONE) {
            mpMsgDialog->removeFromParent();
            mpMsgDialog->release();
            mpMsgDialog = nullptr;
            // Cleared before the command goes out, because callbackLoockedMsgID sets it and step
            // 11 waits for it. A value left from the previous message would end the wait at once.
            mbMsgAnswered = false;
            CslTown::ActCmdLookedMsgID cmd(mMsgID);
            cmd.setCallback(this, actcmd_selector(CastleTownMain::callbackLoockedMsgID));
            mpController->addActCmd(cmd);
            mpController->sendActCmdForce();
            WaitingMark::waitOn();
            mSpecialStep = 11;
        }
        break;
    case 11:
        if (!mbMsgAnswered) break;
        {
            CslTown::PlayerInfo::WakeupMsgInfoArr& msgs = CslTown::GetCurrentPlayerInfo()->mWakeupMsgs;
            // The list belongs to the player info and not to this layer, so index and entry are
            // tested again after the wait for the server. The read mark keeps setupWakeupInfo from
            // showing the message again.
            if (mMsgIndex >= 0 && mMsgIndex < static_cast<int>(msgs.size()) && msgs[mMsgIndex])
                msgs[mMsgIndex]->mbRead = true;
        }
        ++mMsgIndex;
        setupWakeupInfo();
        break;
    default:
        break;
    }
}

void CastleTownMain::continueAfterClassUp() {
    // Reached from step 5, or from step 7 once the class window has closed, so the challenge
    // window does not open on top of it.
    if (mbChallengePending) {
        CslTown::GetCurrentPlayerInfo()->mClassUpInfo.mAfterClass = 0;
        CslTown::GetCurrentPlayerInfo()->mChallengeWindowOrigin = 0;
        mpController->openUseChallengeWindow();
        mSpecialStep = 8;
    } else {
        mSpecialStep = 9;
    }
}

void CastleTownMain::setupWakeupInfo() {
    CslTown::PlayerInfo::WakeupMsgInfoArr& msgs = CslTown::GetCurrentPlayerInfo()->mWakeupMsgs;
    while (mMsgIndex < static_cast<int>(msgs.size()) && (!msgs[mMsgIndex] || msgs[mMsgIndex]->mbRead)) ++mMsgIndex;
    // For a list of read, null, unread A, unread B, the index moves from 0 to 2 and A opens. After
    // its acknowledgement the index is 3 and B opens; at 4 the list is used up and finishWakeup
    // runs.
    if (mMsgIndex < static_cast<int>(msgs.size())) {
        const CslTown::WakeupMsgInfo* msg = msgs[mMsgIndex];
        mMsgID = msg->mInfoID;
        CslTown::UITextScrollDialog* dialog = CslTown::UITextScrollDialog::create(engine::Point(0.f, 0.f), 0, -200);
        if (dialog) {
            mpGUILayer->addChild(dialog);
            dialog->open("DLT_INFO_ENTER_TOWN", "", msg->mMessage, mpGUILayer, nullptr, nullptr);
            // Step 10 asks this dialog for its parent and its last button on later frames, so it
            // must outlive its place in the scene.
            dialog->retain();
            mpMsgDialog = dialog;
            mSpecialStep = 10;
            return;
        }
        // A message that cannot be shown is skipped, not acknowledged.
        ++mMsgIndex;
        return;
    }
    finishWakeup();
}

// Undoes the lock set on arrival, so each way out of the message round has to end here.
void CastleTownMain::finishWakeup() {
    mMsgIndex = 0;
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->setLocked(false);
    mpController->setTapDisable(false);
    mpController->requestFieldBadgeCount(true);
    mpController->sendActCmdForce();
    mSpecialStep = 0;
}

void CastleTownMain::recCmd_getLoginBonusCallBack(const Json::Value& response) {
    WaitingMark::waitOff();
    // An answer that is not an object leaves the stored bonus data as it was; the window still
    // opens.
    if (response.isObject()) CslTown::GetCurrentPlayerInfo()->mLogInBonusInfo.initWithJson(response);
    if (CsltLoginBonusCtrl* bonus = CsltLoginBonusCtrl::create()) {
        mpGUILayer->addChild(bonus);
        bonus->retain();
        mpLoginBonus = bonus;
    }
    mpController->requestFieldBadgeCount(true);
    // Set even when no window could be created. Otherwise the sequence would wait in step 3 with
    // the HUD locked.
    mSpecialStep = 4;
}

void CastleTownMain::callbackLoockedMsgID(const Json::Value&) {
    WaitingMark::waitOff();
    mbMsgAnswered = true;
}

// --- every frame

void CastleTownMain::update(float dt) {
    // Set once an error or idle dialog, or a scene change, has taken over. From then on the
    // arrival sequence, the field and the buttons stand still.
    if (mbStopped) return;
    updateSpecialProc();
    checkRoleDataRequest();
    if (mNameEntryStep != 0) {
        updateNameEntry();
        return;
    }
    if (!tutorialEnabled()) {
        updateIdle(dt);
        // The idle check may have opened its dialog and stopped the town, and so may the request
        // check below. Testing after each keeps the rest of the frame from running on a stopped
        // town.
        if (mbStopped) return;
        checkGotoEntryRequest();
        if (mbStopped) return;
    }
    if (mpFieldLayer) {
        // The touch controller moves first and the field copies the result, so scrolling shows in
        // the same frame. tutorialCameraMove works through the same controller and reaches the
        // field here.
        mTouchesController.update(dt);
        mpFieldLayer->setPosition(mTouchesController.getScrollPos());
        mpFieldLayer->setScale(mTouchesController.getScale());
    }
    if (mpController) mpController->update(dt);
    updateHUDButtons();
}

void CastleTownMain::updateNameEntry() {
    if (mNameEntryStep == 1) {
        if (Sound::SoundManager* s = sound()) s->playNameInputBGM();
        mpInputName = InputNameLayer::create();
        if (mpInputName) addChild(mpInputName);
        mNameEntryStep = 2;
        if (TutorialManager* tutorial = TutorialManager::mpInstance) tutorial->commandProc(false);
        return;
    }
    // A missing input layer counts as an accepted name. Otherwise a failed creation would keep
    // update in the name entry for good.
    if (mNameEntryStep == 2 && (!mpInputName || mpInputName->isNameAccepted())) {
        playTownMusic();
        if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->updateUserName();
        if (mpInputName) mpInputName->removeFromParent();
        mpInputName = nullptr;
        mNameEntryStep = 0;
        if (TutorialManager* tutorial = TutorialManager::mpInstance) tutorial->inputNameCallback();
    }
}

void CastleTownMain::openIdleDialog() {
    ErrorDialog::createForCurScene("DLT_ERR_REENTRY", -1, this,
                                   dialogbutton_selector(CastleTownMain::reentryDialogCallback));
    // Stopping update also keeps the same dialog from being opened again on the next frame.
    mbStopped = true;
}

void CastleTownMain::updateIdle(float dt) {
    if (!mbUntouchReentry) return;
    // Covers a limit that was reached while the immediate flag was off: the fact was only
    // remembered, and the dialog opens on the first frame that finds the flag on.
    if (mbImmediatelyUntouchReentry && mbUntouchLimit) {
        openIdleDialog();
        return;
    }
    const float limit = static_cast<float>(masterValue(kIdleValueID));
    // A limit of zero or less turns the idle check off. With a limit of 300, a timer at 299.99 and
    // a frame of 0.03 seconds give 300.02; the timer is set back to 300 and the limit is marked as
    // reached.
    if (limit > 0.f && !mbUntouchLimit) {
        const float untouched = mpGUILayer->getUntouchTimer() + dt;
        mpGUILayer->setUntouchTimer(untouched);
        if (untouched >= limit) {
            mpGUILayer->setUntouchTimer(limit);
            mbUntouchLimit = true;
            if (mbImmediatelyUntouchReentry) {
                openIdleDialog();
                return;
            }
        }
    }
}

void CastleTownMain::checkGotoEntryRequest() {
    CslTown::NotificationCtrl* notes = CslTown::NotificationCtrl::mpInstance;
    // The request is left standing until the entry transition is over, then cleared before it is
    // acted on, so one request leads out once.
    if (!mbTransitionFinished || !notes || !notes->isRequestGotoEntry()) return;
    notes->clearRequestGotoEntry();
    engine::log("CastleTownMain: back to the start-up scene, as the notification controller asks");
    changeEntryScene(false);
}

void CastleTownMain::tutorialCameraMove(const engine::Point& point, float scale, float seconds) {
    // Works out the scroll position that puts the given field point in the middle of the screen
    // (0.5, 0.5) at the target scale.
    const engine::Point pos =
        mTouchesController.calcScrollPosWithWinAnchorAndScale(engine::Point(0.5f, 0.5f), point, scale);
    // A new move replaces one still running.
    if (mpCameraMover && mpCameraMover->getNumberOfRunningActions() > 0) {
        mpCameraMover->stopAllActions();
        mpCameraMover->controlOff();
    }
    // A move without duration sets scale and position directly and needs no mover.
    if (seconds <= 0.f) {
        mTouchesController.setScale(scale);
        mTouchesController.setScrollPos(pos);
        return;
    }
    if (!mpCameraMover) {
        mpCameraMover = Util::ScrollController::createWithTouchesController(&mTouchesController);
        if (!mpCameraMover) return;
        // The mover is created once and reused for later moves. This extra reference is the one
        // the destructor releases.
        mpCameraMover->retain();
        addChild(mpCameraMover);
    }
    mpCameraMover->runAction_ScaleAndMoveTo(seconds, scale, pos);
}

void CastleTownMain::updateHUDButtons() {
    CslTownWidget* hud = CslTownWidget::mpInstance;
    if (!hud || hud->isLocked() || !mpController) return;
    InputManager* input = InputManager::getInstance();
    // Only looks at the released name without taking it. A name not known here stays for the
    // screen it belongs to; a handled one is cleared at the end, so one release acts once.
    const char* pending = input->getLastReleasedName(false);
    if (!pending || !*pending || !mpController->checkCastleTownTopMenu()) return;
    const std::string name = pending;
    auto is = [&](const char* n) { return strcasecmp(name.c_str(), n) == 0; };
    using CslTown::AuiCtrl;
    // An open AuiCtrl blocks the battle and shop windows, though the sound plays and the release
    // is still used up.
    const bool lobby = AuiCtrl::getInstance() != nullptr;
    if (is("CastleTownMain.battle")) {
        Sound::SoundManager::playSE4UI_Ok();
        AuiCtrl::InRoom = false;
        if (!lobby && !CslTown::MainController::isShopCtrlOpen()) AuiCtrl::create(7, 0, 0);
    } else if (is("CastleTownMain.shop")) {
        Sound::SoundManager::playSE4UI_Ok();
        if (!lobby) OpenShopMenu();
    } else if (is("CastleTownMain.ruby")) {
        Sound::SoundManager::playSE4UI_Ng();
    } else if (is("CastleTownMain.help")) {
        // While the field holds experience balls, a warning takes the place of the dialog and the
        // button is not greyed out.
        if (!mpController->getExpBallNodeTags().empty()) {
            mpController->setWarnText(kWarnExpBall, 2.f, kWarnColour);
        } else {
            hud->setBuyAssistButtonGrayOut(true);
            OpenAssistPtDialog();
        }
    } else if (is("CastleTownMain.league")) {
        mpController->openRanking(nullptr, false);
    } else if (is("CastleTownMain.setting")) {
        Sound::SoundManager::playSE4UI_Ok();
        mpController->openTopix();
    } else if (is("CastleTownMain.button_collabo")) {
        // An event ID of 0 means that no event is running. The button is then outdated, so it is
        // hidden and a message explains why.
        if (CslTown::GetCurrentPlayerInfo()->mCollaboEventInfo.getCollaboEventID() != 0) {
            Sound::SoundManager::playSE4UI_Ok();
            mpController->openCollabo();
        } else {
            hud->hideCollaboBtn();
            ErrorDialog::createForCurScene("DLT_MSG_COLLABO_EVENT_NOT_FOUND", 0, nullptr, nullptr);
        }
    } else if (is("CastleTownMain.button_fes")) {
        Sound::SoundManager::playSE4UI_Ok();
        mpController->openFesEntry();
    } else if (is("CastleTownMain.button_reset_static") || is("CastleTownMain.button_reset_active") ||
               is("CastleTownMain.button_reset_active_pink")) {
        if (CslTown::GetCurrentPlayerInfo()->mAssistPtUsePlan > 0)
            mpController->setWarnText(kWarnExpBall, 2.f, kWarnColour);
        else
            mpController->openRecoveryAssistPtCtrl();
    } else if (is("CastleTownMain.button_activity")) {
        Sound::SoundManager::playSE4UI_Ok();
        mpController->openActivity();
    } else if (is("CastleTownMain.club_card")) {
        Sound::SoundManager::playSE4UI_Ok();
        mpController->openClubCardDetailDialog();
    } else if (is("CastleTownMain.button_tips")) {
        Sound::SoundManager::playSE4UI_Ok();
        mpController->openTips("TIPS_UNI_99999_01");
    } else {
        return;  // left for its own screen
    }
    input->clearLastReleased();
}

void CastleTownMain::OpenShopMenu() { mpController->openShop(0, true, false); }

void CastleTownMain::OpenAssistPtDialog() { mpController->openAssistPt(); }

// --- touches

void CastleTownMain::ccTouchesBegan(const engine::TouchList& touches, engine::Event*) {
    // While the deploy editor is open, new touches do not start a scroll of the town beneath it.
    if (CslTownUI* ui = mpController ? mpController->getTownUI() : nullptr; ui && ui->getDeployEditor()) return;
    mTouchesController.beganSet(touches);
}

void CastleTownMain::ccTouchesMoved(const engine::TouchList& touches, engine::Event*) {
    mTouchesController.movedSet(touches);
}

void CastleTownMain::ccTouchesEnded(const engine::TouchList& touches, engine::Event*) {
    // The controller has to see the end of the touch before isTapped can tell a tap from a drag.
    mTouchesController.endedSet(touches);
    if (!mpController || !mpFieldLayer || !mTouchesController.isTapped()) return;
    // A paused field lies hidden under a window: a tap the window's screens let through is not the town's.
    if (!mpFieldLayer->isVisible()) return;
    const engine::Point win = mTouchesController.getTapWinPoint();
    // The right and top edges are exclusive: on a screen 1136 wide, x = 1135.5 counts and x = 1136
    // does not.
    if (win.x < 0.f || win.y < 0.f || win.x >= mWinSize.width || win.y >= mWinSize.height) return;
    engine::Point picture;
    mTouchesController.getTapPicturePoint(picture);
    mpController->touchEnded(picture);
}

void CastleTownMain::ccTouchesCancelled(const engine::TouchList& touches, engine::Event*) {
    // A cancelled touch ends like a lifted one, so the controller does not keep a finger that is
    // gone, but it is not checked for a tap.
    mTouchesController.endedSet(touches);
}

namespace {
// Pausing a node does not reach its children, so the whole subtree is walked.
void pauseTree(engine::Node* node, bool pause) {
    if (pause) node->pauseSchedulerAndActions();
    else node->resumeSchedulerAndActions();
    for (engine::Node* child : node->getChildren()) pauseTree(child, pause);
}
}  // namespace

void CastleTownMain::PauseField(bool pause) {
    if (!mpFieldLayer) return;
    // The two exceptions below hold for direct children of the field. Deeper down pauseTree pauses
    // whatever it finds.
    for (engine::Node* child : mpFieldLayer->getChildren()) {
        // Building menus and the friends' training stay live over a paused field.
        if (dynamic_cast<CslTown::BldgTouchBase*>(child) || dynamic_cast<CslTown::FriendTrainingCtrl*>(child)) continue;
        pauseTree(child, pause);
    }
    if (pause) mpFieldLayer->pauseSchedulerAndActions();
    else mpFieldLayer->resumeSchedulerAndActions();
    mpFieldLayer->setVisible(!pause);
}

// --- server events

void CastleTownMain::onErrRetryMax(EPhpErrCode code) {
    mbErrRetryMax = true;
    // The answer that would have taken the waiting mark away is not coming, so it is removed here;
    // otherwise it would stay up behind the dialog.
    WaitingMark::waitOff();
    if (TutorialManager* tutorial = TutorialManager::mpInstance) {
        tutorial->reset();
        tutorial->mbError = true;
    }
    mpController->clearActCmdStatusForError();
    ErrorDialog::createForCurScene("DLT_ERR_CNCT_FAILED_2", code, this,
                                   dialogbutton_selector(CastleTownMain::reentryDialogCallback));
}

void CastleTownMain::onResultMaintenance() {
    mbMaintenance = true;
    if (TutorialManager* tutorial = TutorialManager::mpInstance) {
        // initInterface opens the name entry when this flag is set, so it is dropped before the
        // player is led out of the town.
        tutorial->mbNameCheck = false;
        tutorial->clear();
    }
    ErrorDialog::createForCurScene("DLT_ERR_MAINTE", 0, this,
                                   dialogbutton_selector(CastleTownMain::maintenanceDialogCallback));
    mbStopped = true;
    // Keeps further commands from going out while the dialog waits for its button.
    mpController->setEnableActCmdMgr(false);
}

void CastleTownMain::onResultBattleMaintenance() { mbBattleMaintenance = true; }

void CastleTownMain::onResultAppVersion() {
    mbAppVersion = true;
    ErrorDialog::createForCurScene("DLT_ERR_APP_VERSION", 0, this,
                                   dialogbutton_selector(CastleTownMain::appVerErrDialogCallback));
    mbStopped = true;
    mpController->setEnableActCmdMgr(false);
}

void CastleTownMain::onResultAssetBundleVersion() {
    // reentry reads this flag and goes to the start-up scene instead of the loading scene, even
    // when another dialog's button asked for a plain re-entry.
    mbAssetVersion = true;
    if (TutorialManager* tutorial = TutorialManager::mpInstance) {
        tutorial->mbNameCheck = false;
        tutorial->clear();
    }
    ErrorDialog::createForCurScene("DLT_ERR_ASSET_VERSION", 0, this,
                                   dialogbutton_selector(CastleTownMain::assetBundleErrDialogCallback));
    Entry::clearAllAEAnm();
    mbStopped = true;
}

void CastleTownMain::onResultUnknown() {
    ErrorDialog::createForCurScene("DLT_ERR_CNCT_FAILED", 0, this,
                                   dialogbutton_selector(CastleTownMain::reentryDialogCallback));
    mbStopped = true;
}

void CastleTownMain::chatNotMemberDialog(const char* groupName) {
    ErrorDialog* dialog = ErrorDialog::createForCurScene("DLT_MSG_GCHAT_NOT_MEMBER", 0, this,
                                                         dialogbutton_selector(CastleTownMain::reentryDialogCallback));
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    const DataBase::MasterDialog* record =
        master ? master->mMasterDialogArray.getRecord("DLT_MSG_GCHAT_NOT_MEMBER", true) : nullptr;
    const char* text = record ? Util::TextManager::getInstance()->getText(record->dlgTID) : nullptr;
    // The group name replaces the %s as plain text and is not run through a format function, so
    // percent signs in a name do no harm. Without a record, text or name the dialog keeps the
    // message it was created with.
    if (dialog && groupName && text) {
        std::string message;
        CslTown::UIUtil::replaceString(text, "%s", groupName, message);
        dialog->setMsgText(message);
    }
    mbStopped = true;
}

// --- the roads out

namespace {
// Only one overlay stands at a time: a second failure's button finds the
// first road already taken.
bool hasOverlay(engine::Node* main) {
    for (engine::Node* child : main->getChildren())
        if (dynamic_cast<CslTown::ReentryCtrl*>(child)) return true;
    return false;
}
}  // namespace

void CastleTownMain::fadeTo(engine::Scene* next) {
    // The old town stays on screen during the fade; stopping it here keeps it from opening windows
    // or starting a second scene change meanwhile.
    mbStopped = true;
    unscheduleUpdate();
    engine::Scene* fade = engine::TransitionFade::create(kFadeSeconds, next);
    engine::Director::getInstance()->replaceScene(fade ? static_cast<engine::Scene*>(fade) : next);
    // The system layer goes onto the target scene and not onto the fade, which disappears when the
    // transition ends.
    AddChildSystemLayer(next);
}

void CastleTownMain::reentry(bool immediately, bool resetTutorial) {
    // Tested ahead of everything else and cleared, so the detour through the start-up scene is
    // taken once for each reported version change.
    if (mbAssetVersion) {
        mbAssetVersion = false;
        changeEntryScene(immediately);
        return;
    }
    // The gentle road puts up an overlay and returns, handing it the tutorial wish. If the overlay
    // cannot be created, the code falls through and changes the scene at once.
    if (!immediately) {
        if (hasOverlay(this)) return;
        if (auto* overlay = CslTown::ReentryCtrl::create<CslTown::ReentryCtrl>(resetTutorial)) {
            addChild(overlay, kOverlayZ);
            setEnableForegroundReentry(false);
            return;
        }
    }
    if (resetTutorial)
        if (TutorialManager* tutorial = TutorialManager::mpInstance) tutorial->reset();
    engine::log("CastleTownMain: re-entering the town");
    fadeTo(CastleTownEntry::scene(resetTutorial));
}

void CastleTownMain::changeMainteScene(bool immediately) {
    if (!immediately) {
        if (hasOverlay(this)) return;
        if (auto* overlay = CslTown::ReentryCtrl::create<CslTown::MainteEntryCtrl>(false)) {
            addChild(overlay, kOverlayZ);
            return;
        }
    }
    // Runs just on the road that really changes the scene; while the overlay stands, the tutorial
    // is left as it is.
    if (TutorialManager* tutorial = TutorialManager::mpInstance) {
        tutorial->mbNameCheck = false;
        tutorial->clear();
    }
    fadeTo(MaintenanceLayer::scene());
}

void CastleTownMain::changeEntryScene(bool immediately) {
    if (!immediately) {
        if (hasOverlay(this)) return;
        if (auto* overlay = CslTown::ReentryCtrl::create<CslTown::EntrySceneEntryCtrl>(false)) {
            addChild(overlay, kOverlayZ);
            return;
        }
    }
    if (TutorialManager* tutorial = TutorialManager::mpInstance) {
        tutorial->clear();
        tutorial->mbHold = true;
    }
    // Has to be set before Entry::scene() builds the start-up scene, which reads it to skip the
    // registration.
    Entry::SkipRegist = true;
    fadeTo(Entry::scene());
}

// Which button was pressed does not matter: the dialog leads back through the overlay, and the
// tutorial is reset.
void CastleTownMain::reentryDialogCallback(UIDialogBase::EDialogButton) { reentry(false, true); }

void CastleTownMain::appVerErrDialogCallback(UIDialogBase::EDialogButton) {
    // The address comes from a text table: it opens only when it is a web address.
    if (const char* url = Util::TextManager::getInstance()->getText("APP_VERSION_UP_URL_AND"))
        libplatformmisc::openUrl(url);
    // Runs whether or not there was an address to open, and leaves the tutorial's progress alone.
    reentry(false, false);
}

void CastleTownMain::maintenanceDialogCallback(UIDialogBase::EDialogButton) { changeMainteScene(false); }

void CastleTownMain::assetBundleErrDialogCallback(UIDialogBase::EDialogButton) { changeEntryScene(false); }
