/*
 * Loads the town behind a layer of its own: a table of steps, at most one run per frame, goes
 * through name entry, login and one batched data request, copies the answers into the shared
 * player state and then builds and opens the main scene. The update drives the steps by index,
 * while the HTTP callbacks store what arrived and set the flags that the waiting steps poll. Town
 * resources are read ahead meanwhile, and the last step is held until they are in or a time limit
 * has passed. An empty batch answer is asked for again after growing pauses; other failures hold
 * or stop the steps and open a dialog whose button restarts the loading or leaves for another
 * scene.
 */
#include "CastleTown/CastleTownEntry.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "BattleEntry/AuiCtrl.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/AssistFriendInfoArr.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/EventInfo.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ShopItem.h"
#include "Entry.h"
#include "GUI/ErrorDialog.h"
#include "GUI/GUIBase.h"
#include "GUI/WaitingMark.h"
#include "InputNameLayer.h"
#include "MaintenanceLayer.h"
#include "SceneUtil.h"
#include "Tutorial/TutorialManager.h"
#include "UnitWalkingLayer.h"
#include "Util/JsonValue.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionTiles.h"
#include "libs/LibPlatformMisc/OpenUrl.h"

using Util::JsonValue;

// Static because the result has to outlive the scene that set it: the next loading layer reads it
// once in init. -1 stands for no stored result.
int CastleTownEntry::msiPrevBattleResult = -1;
int CastleTownEntry::sPrevBattleMode = 0;

// The position in this table is the value of mStep, so the order is part of the logic. The jumps
// to 2 (login request) and 4 (batch request) are written as plain numbers elsewhere, and
// seqProc_Quit must stay last because the update and the read-ahead recognise it as kStepCount -
// 1. Adding or moving a step means changing those too.
const CastleTownEntry::SeqFunction CastleTownEntry::mSeqFunctions[CastleTownEntry::kStepCount] = {
    &CastleTownEntry::seqProc_PushNameEntry,
    &CastleTownEntry::seqProc_WaitNameEntry,
    &CastleTownEntry::seqProc_ReqLogin,
    &CastleTownEntry::seqProc_WaitLogin,
    &CastleTownEntry::seqProc_ReqPlayerInfo,
    &CastleTownEntry::seqProc_GetPlayerInfo,
    &CastleTownEntry::seqProc_RequestFriendInfo,
    &CastleTownEntry::seqProc_GetFriendInfo,
    &CastleTownEntry::seqProc_RequestAssistFriendInfo,
    &CastleTownEntry::seqProc_GetAssistFriendInfo,
    &CastleTownEntry::seqProc_RequestGetDefenseInfo,
    &CastleTownEntry::seqProc_GetDefenseInfo,
    &CastleTownEntry::seqProc_RequestLeagueInfo,
    &CastleTownEntry::seqProc_GetLeagueInfo,
    &CastleTownEntry::seqProc_Quit,
};

namespace {

// The comma expression registers the reset while statics are initialised and leaves true in the
// constant. The reset puts back the two initial values, -1 and 0.
const bool kResetRegistered = (engine::registerStateReset("CastleTownEntry", [] {
                                   CastleTownEntry::SetPrevBattleResult(-1, 0);
                               }),
                               true);

constexpr int kTipsFontSize = 32;
constexpr float kFadeSeconds = 0.15f;
constexpr float kQuitFadeSeconds = 0.5f;
constexpr float kReentryPollSeconds = 0.1f;
// The code of a batch that never got a usable answer.
constexpr int kNoAnswerCode = 2;
// These two login errors get a dialog text of their own; any other non-zero error shares the
// general connection text. Of the refused logins, only the ban leads back to the start-up scene,
// the rest reload the town.
constexpr int kErrUserBan = 10103;
constexpr int kErrAdmLimit = 10008;
// Models and layouts parsed ahead in one loading frame (pictures decode on workers).
constexpr std::size_t kPreloadParsesPerFrame = 4;
// How long the town, its data in, waits for what is read ahead; past that it
// opens, and reads what is left as it is built.
constexpr float kLongestPreloadWait = 3.f;

// The name entry of a player who has just registered: a scene of its own
// pushed over the loading scene, which waits while the screen exists. The
// system nodes stay with the loading scene: the pushed scene pops itself.
bool pushNameEntryScene() {
    engine::Scene* names = InputNameLayer::scene();
    if (!names) return false;
    engine::log("CastleTownEntry: the name entry");
    engine::Director::getInstance()->pushScene(names);
    return true;
}
// The live singleton is the only sign that the screen is open, so the waiting step needs no
// callback from it.
bool isNameEntryOpen() { return Singleton<InputNameLayer>::mpInstance != nullptr; }

// Switches with no transition. The system nodes are added to the new scene after the switch, and a
// null scene changes nothing, so the current one stays on screen.
engine::Scene* withSystemNodesAtOnce(engine::Scene* next) {
    if (!next) return nullptr;
    engine::Director::getInstance()->replaceScene(next);
    AddChildSystemLayer(next);
    return next;
}

}  // namespace

// --- creation -------------------------------------------------------------------------------

engine::Scene* CastleTownEntry::scene(bool tutorialReset) {
    engine::Scene* s = engine::Scene::create();
    if (s == nullptr) return nullptr;
    if (CastleTownEntry* layer = create(tutorialReset)) s->addChild(layer);
    return s;
}

// Returns an auto-released layer that the caller must add to a parent to keep, or null when init
// fails, in which case the half-built layer is deleted here.
CastleTownEntry* CastleTownEntry::create(bool tutorialReset) {
    auto* layer = new CastleTownEntry();
    if (!layer->init(tutorialReset)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CastleTownEntry::~CastleTownEntry() {
    // Still set only when the layer goes away between the two frames of seqProc_Quit; the retain
    // taken there has to be balanced here.
    if (mpTownField) mpTownField->release();
    unschedule(schedule_selector(CastleTownEntry::reentryOwnFunc));
    // The login and batch requests were given a raw pointer to this layer, so it is withdrawn
    // before the memory goes.
    HTTPDataMediator::forgetReceiver(this);
}

bool CastleTownEntry::init(bool tutorialReset) {
    (void)kResetRegistered;
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 255))) return false;
    mbTutorialReset = tutorialReset;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    mWinWidth = win.width;
    mWinHeight = win.height;
    setContentSize(win);

    const ECreateBackGroundPanel panel =
        CastleTownMain::msEntryUISituation == 8 ? CREATE_BG_PANEL_STADIUM : CREATE_BG_PANEL_WINDOW;
    if (engine::Sprite* background = CreateBackGroundPanel(panel)) addChild(background, 0);
    if (UnitWalkingLayer* walkers = UnitWalkingLayer::create(UnitWalkingLayer::msiWalkingUnitsCount != 0 ? -1 : 1))
        addChild(walkers, 1);
    // The stored result must be read before it is cleared on the next statement. Clearing it keeps
    // the tip to the first load after the lost battle.
    if (IsPrevBattleResultLose()) initTipsAfterDefeatOfBattle(1);
    ClrPrevBattleResult();
    HTTPDataMediator::setResultDelegate(this);

    // A black cover above all the other children fades out in 0.15 s to reveal the loading
    // picture, then hides itself so that it is no longer drawn.
    if (engine::LayerColor* cover = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255))) {
        cover->setContentSize(win);
        addChild(cover, 10);
        cover->runAction(engine::Sequence::create(engine::FadeOut::create(kFadeSeconds), engine::Hide::create()));
    }
    engine::log("CastleTownEntry: the town loads (%s)", Entry::sbFirstLogin ? "after start-up" : "again");

    // Returns before scheduleUpdate, so no step ever runs and nothing is requested; the dialog's
    // button is the way on. The result is still true, because false would make create delete the
    // layer that the dialog calls back.
    if (HTTPDataMediator::msbRequireAssetDownload) {
        openDialog("DLT_ERR_ASSET_VERSION", 0, dialogbutton_selector(CastleTownEntry::assetBundleErrDialogCallback));
        Entry::clearAllAEAnm();
        return true;
    }
    scheduleUpdate();
    return true;
}

// The number is padded to three digits to make the text key: 1 gives BTL_DEFEAT_TIPS_001. A number
// below 1, a missing key or an empty text leaves the screen without a tip. The label starts
// transparent and fades in after 0.35 s, when the cover is already gone.
void CastleTownEntry::initTipsAfterDefeatOfBattle(int n) {
    if (n <= 0) return;
    char id[32];
    std::snprintf(id, sizeof id, "BTL_DEFEAT_TIPS_%03d", n);
    Util::TextManager* texts = Util::TextManager::getInstance();
    if (!texts->isExist(id)) return;
    const std::string text = texts->getText(id);
    if (text.empty()) return;
    engine::LabelTTF* label = engine::LabelTTF::create(text, "Helvetica-Bold", kTipsFontSize * getWidgetScaleOnScreen());
    if (!label) return;
    label->setPosition(engine::Point(mWinWidth * 0.5f, mWinHeight * 0.625f));
    label->setOpacity(0);
    label->runAction(engine::Sequence::create(engine::DelayTime::create(0.35f), engine::FadeIn::create(0.13f)));
    addChild(label, 2);
    mpDefeatTip = label;
}

// --- frames -----------------------------------------------------------------------------------

void CastleTownEntry::onEnterTransitionDidFinish() {
    engine::LayerColor::onEnterTransitionDidFinish();
    // Several things wait for this flag: trimming the resource cache, the name entry, drawing the
    // labels, opening the town and starting the loading over. None of them may run while the entry
    // transition is still on screen.
    mbTransitionFinished = true;
}

void CastleTownEntry::onExit() {
    HTTPDataMediator::clearResultDelegate(this);
    engine::LayerColor::onExit();
}

void CastleTownEntry::update(float dt) {
    // Done once per layer and only after the transition, since until then the outgoing scene may
    // still be using its resources.
    if (mbTransitionFinished && !mbResourcesTrimmed) {
        mbResourcesTrimmed = true;
        RemoveUnusedResourceCache();
    }
    // The town is built in frames of its own, once what is read ahead is in
    // (or the wait is over): the frames that build it read nothing ahead.
    if (mStep < kStepCount - 1 || (mStep == kStepCount - 1 && !readAheadSettled())) {
        preloadTownSheets();
        // Only time spent at the last step counts towards the limit; slow answers in earlier steps
        // do not use it up.
        if (mStep == kStepCount - 1) {
            mPreloadWait += dt;
            return;
        }
    }
    // The pause before a re-sent batch. It holds the steps but not the read-ahead above, which
    // goes on using the time.
    if (mResendWait > 0.f) {
        mResendWait -= dt;
        if (mResendWait > 0.f) return;
    }
    // After seqProc_Quit has returned 1 the index equals kStepCount, one past the table, and this
    // keeps it from being used.
    if (mStep < 0 || mStep >= kStepCount) return;
    const SeqFunction step = mSeqFunctions[static_cast<size_t>(mStep)];
    const int result = (this->*step)();
    // 1 moves on, 2 goes back one step, and any other result leaves the index alone. So 0 means
    // the same step runs again next frame, and 3 is for a step that has set mStep itself.
    if (result == 1) {
        ++mStep;
    } else if (result == 2) {
        --mStep;
    }
}

// --- steps ------------------------------------------------------------------------------------

int CastleTownEntry::seqProc_PushNameEntry() {
    if (!Entry::mbUserRegist) {
        // Skips both name steps and goes straight to the login request. Returning 1 here would add
        // one more and land on the waiting step with no login sent.
        mStep = 2;
        return 3;
    }
    // Runs again each frame until the transition is over, so that the scene is not pushed in the
    // middle of it.
    if (!mbTransitionFinished) return 0;
    CslTown::ClearCurrentPlayerInfo();
    // The result is not needed: if nothing was pushed, the next step finds no open name entry and
    // the loading goes on to the login.
    pushNameEntryScene();
    if (Sound::SoundManager* sound = Singleton<Sound::SoundManager>::mpInstance) sound->playNameInputBGM();
    return 1;
}

int CastleTownEntry::seqProc_WaitNameEntry() {
    if (isNameEntryOpen()) return 0;
    if (Sound::SoundManager* sound = Singleton<Sound::SoundManager>::mpInstance) sound->playTownBGM();
    return 1;
}

int CastleTownEntry::seqProc_ReqLogin() {
    // Right after start-up the login has already been made, so the waiting step passes at once. A
    // later return to the town logs in afresh.
    if (Entry::sbFirstLogin) {
        mbLoginDone = true;
    } else {
        mbLoginDone = false;
        HTTPDataMediator::requestLogin(this, httpcallback_selector(CastleTownEntry::loginCallback));
    }
    return 1;
}

// A refused login leaves the flag false, which keeps the loading here while its dialog is open.
int CastleTownEntry::seqProc_WaitLogin() { return mbLoginDone ? 1 : 0; }

// Builds the batch with action ids counted from 1. On the first login user/getData is left out and
// the five other actions get ids 1 to 5; later it comes first with id 1 and they get 2 to 6. Its
// flag is 1 only for entry situation 4.
Json::Value CastleTownEntry::makePlayerInfoEnvelope(bool firstLogin, int situation) {
    Json::Value envelope(Json::objectValue);
    Json::Value& actions = envelope["actions"] = Json::Value(Json::arrayValue);
    int id = 1;
    if (!firstLogin) {
        Json::Value data(Json::objectValue);
        data["act"] = "user/getData";
        data["id"] = id++;
        data["flag"] = situation == 4 ? 1 : 0;
        actions.append(data);
    }
    for (const char* act : {"shop/itemList", "friend/info", "castle/assistMember", "castle/getDefenseInfo",
                            "league/info"}) {
        Json::Value action(Json::objectValue);
        action["act"] = act;
        action["id"] = id++;
        actions.append(action);
    }
    return envelope;
}

int CastleTownEntry::seqProc_ReqPlayerInfo() {
    // Set before the request goes out, because the callback is what changes it and
    // seqProc_GetPlayerInfo waits as long as it holds this value.
    mRequestState = kReqSending;
    Json::Value envelope = makePlayerInfoEnvelope(Entry::sbFirstLogin, CastleTownMain::msEntryUISituation);
    HTTPDataMediator::msbAcceptEncodeing = true;
    HTTPDataMediator::requestList(envelope, this, httpcallback_selector(CastleTownEntry::onHttpReceiveCB_All), false);
    return 1;
}

// Waits for the batch, then fills the player state. The first login updates the existing state;
// later loads replace it, and the parts kept from user/getData must then be put back on top, so
// they have to come after InitCurrentUserWithJson. An answer without player info leaves the state
// as it is and moves on.
int CastleTownEntry::seqProc_GetPlayerInfo() {
    if (mRequestState == kReqSending) return 0;
    if (mPlayerInfo.isNull()) return 1;
    if (Entry::sbFirstLogin) {
        CslTown::UpdateCurrentUserWithJson(mPlayerInfo);
        return 1;
    }
    CslTown::InitCurrentUserWithJson(mPlayerInfo);
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    // A running tutorial is left alone unless it was marked as failed, as onErrRetryMax does; then
    // it is readied again at the step the server reports. With none alive, one is created at that
    // step.
    if (player->mTutorial > 0) {
        TutorialManager* tutorial = Singleton<TutorialManager>::mpInstance;
        if (!tutorial) {
            TutorialManager::create(player->mTutorial);
        } else if (tutorial->mbError) {
            tutorial->ready(player->mTutorial);
        }
    }
    if (!mGetDataResponse.isNull()) player->mBarMobChrInfoArr.initWithJson(mGetDataResponse, "buguInfo");
    // Replacing the state cleared the event record the answer had filled.
    if (!mEventData.isNull()) player->mCollaboEventInfo.initWithJson(mEventData);
    if (!mFestivalInfo.isNull()) player->mFestivalInfoCastle.initWithJson(mFestivalInfo);
    if (!mStadiumSchedule.isNull()) player->mStadiumSchedule.initWithJson(mStadiumSchedule);
    if (!mExchangeCnt.isNull()) player->mExchangeMasterInfo.initWithJson(mExchangeCnt);
    return 1;
}

// Sends nothing: the friend list came with the batch, so the state is simply marked as answered
// and the next step passes. The assist, defence and league request steps work the same way.
int CastleTownEntry::seqProc_RequestFriendInfo() {
    mRequestState = kReqAnswered;
    return 1;
}

int CastleTownEntry::seqProc_GetFriendInfo() {
    if (mRequestState == kReqSending) return 0;
    if (!mFriendInfo.isNull()) CslTown::GetCurrentPlayerInfo()->mFriends.initArray(mFriendInfo, "list", "userID");
    return 1;
}

int CastleTownEntry::seqProc_RequestAssistFriendInfo() {
    mRequestState = kReqAnswered;
    return 1;
}

int CastleTownEntry::seqProc_GetAssistFriendInfo() {
    if (mRequestState == kReqSending) return 0;
    CslTown::AssistFriendInfoArr* assist = CslTown::AssistFriendInfoArr::forceCreateInstance();
    // The list is looked up under the key "response", which is why the callback wraps the bare
    // answer in an object with that member.
    if (!mAssistMember.isNull()) assist->initArray(mAssistMember, "response", "userID");
    return 1;
}

int CastleTownEntry::seqProc_RequestGetDefenseInfo() {
    mRequestState = kReqAnswered;
    return 1;
}

int CastleTownEntry::seqProc_GetDefenseInfo() {
    if (mRequestState == kReqSending) return 0;
    // Null, an empty string and an empty array or object all count as no defence sent, and the
    // player's current defence stays untouched.
    if (mDefenseUnits.isNull() || (mDefenseUnits.isString() && mDefenseUnits.asString().empty()) ||
        ((mDefenseUnits.isArray() || mDefenseUnits.isObject()) && mDefenseUnits.empty()))
        return 1;
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    // Only a string is taken as defence data, together with its cost level. Anything else that is
    // not empty resets the defence: a filled array, for example, gives empty data and level 1.
    if (mDefenseUnits.isString()) {
        player->mDefenseData = mDefenseUnits.asString();
        player->mDefenseCostLevel = mDefenseCostID;
    } else {
        player->mDefenseData.clear();
        player->mDefenseCostLevel = 1;
    }
    return 1;
}

int CastleTownEntry::seqProc_RequestLeagueInfo() {
    mRequestState = kReqAnswered;
    return 1;
}

int CastleTownEntry::seqProc_GetLeagueInfo() {
    if (mRequestState == kReqSending) return 0;
    CslTown::GetCurrentPlayerInfo()->mLeaguePeriodInfo.initWithJson(mLeagueInfo);
    return 1;
}

int CastleTownEntry::seqProc_Quit() {
    // Replacing the scene during the entry transition would cut into it, so the step repeats until
    // that has ended.
    if (!mbTransitionFinished) return 0;
    // The town is built in two frames: its field in this one, its interface
    // and the rest in the next, which opens it.
    if (!mpTownField) {
        // Cleared only now that all data is in. The login step and the batch both depend on it, so
        // a loading that starts over before this point still behaves as the first one.
        Entry::sbFirstLogin = false;
        CslTown::InitCurrentUserWithSaveData();
        // Read before the main scene opens what the arrival asks for and clears it.
        const int situation = CastleTownMain::msEntryUISituation;
        mbTownFadeFromTopRight = situation == 1 || situation == 5 || situation == 7 ||
                                 (CslTown::AuiCtrl::miSubdueParent == 2 && CastleTownMain::msEntryChatID != 0);
        mpTownField = CastleTownMain::createField();
        if (mpTownField) {
            // The field has no parent until the next frame, so it is retained to live through the
            // frame's end. Returning 0 brings the next frame back to this step, where the set
            // pointer skips this block. If no field was made, the scene is built in one go below.
            mpTownField->retain();
            return 0;
        }
    }
    engine::Scene* next = mpTownField ? mpTownField->finishScene() : CastleTownMain::scene();
    if (mpTownField) {
        mpTownField->release();
        mpTownField = nullptr;
    }
    // The field has been given up by now, so another try next frame starts again from the
    // beginning of this step.
    if (!next) return 0;
    engine::Scene* transition = mbTownFadeFromTopRight ? static_cast<engine::Scene*>(engine::TransitionFadeTR::create(
                                                             kQuitFadeSeconds, next))
                                                       : static_cast<engine::Scene*>(CreateTransition(next));
    engine::log("CastleTownEntry: to the town's main scene");
    engine::Director::getInstance()->replaceScene(transition ? transition : next);
    // The system nodes go to the town scene itself and not to the transition, which lasts only
    // half a second or so.
    AddChildSystemLayer(next);
    unscheduleUpdate();
    return 1;
}

// Queues the read-ahead in three stages, each guarded by its own flag, as it becomes known what is
// needed: common resources at once, the player's sheets after the player data, the labels at the
// last step. Called each frame until the last step is released, it also does that frame's share of
// the work.
void CastleTownEntry::preloadTownSheets() {
    if (!mbCommonSheetsQueued) {
        // Read from the next frame on: this one enters the scene.
        mbCommonSheetsQueued = true;
        mPreload.add(CslTown::TownPreload::commonSheets());
        mPreload.addModels(CslTown::TownPreload::townModels());
        mPreload.addLayouts(CslTown::TownPreload::townLayouts());
        return;
    }
    // Past the step that reads the player's data, the buildings and skins are known.
    const auto* read = std::find(std::begin(mSeqFunctions), std::end(mSeqFunctions),
                                 &CastleTownEntry::seqProc_GetPlayerInfo);
    // The step's position is searched for instead of written as a number. It is 5 in the present
    // table, so the player's sheets are queued from step 6 on, when seqProc_GetPlayerInfo has
    // finished.
    if (!mbPlayerSheetsQueued && mStep > read - std::begin(mSeqFunctions)) {
        mbPlayerSheetsQueued = true;
        mPreload.add(CslTown::TownPreload::playerSheets());
    }
    // With all of the town's data in, its longest texts are known. Drawn
    // once the entry transition is over: while its grid captures the
    // screen, each drawing rasterises that capture too.
    if (!mbLabelsQueued && mStep == kStepCount - 1 && mbTransitionFinished) {
        mbLabelsQueued = true;
        mPreload.addLabels();
    }
    if (!mPreload.done()) mPreload.step(kPreloadParsesPerFrame);
}

bool CastleTownEntry::readAheadSettled() const {
    // Without the labels queued the read-ahead can look done too early, so that comes first; it
    // also ties the opening to the end of the transition. The wait runs meanwhile: if the
    // transition takes 1 s of it, 2 s remain for the rest.
    return mbLabelsQueued && (mPreload.done() || mPreloadWait >= kLongestPreloadWait);
}

// --- answers ----------------------------------------------------------------------------------

void CastleTownEntry::resetStoredParts() {
    // Empties what an earlier batch left, so that a part absent from the new answer is not filled
    // in from the old one.
    mPlayerInfo = Json::Value();
    mFestivalInfo = Json::Value();
    mStadiumSchedule = Json::Value();
    mExchangeCnt = Json::Value();
}

void CastleTownEntry::resendOrGiveUp() {
    if (mResends >= kMaxResends) {
        engine::log("CastleTownEntry: the town data did not come after %d re-sends", mResends);
        mRequestState = kReqSending;  // the steps wait for the dialog's button
        onErrRetryMax(kNoAnswerCode);
        return;
    }
    // The pause doubles with each try: one, two, then four times kFirstResendPause. The shift must
    // use the count before it is raised, or the first pause would already be doubled.
    mResendWait = kFirstResendPause * static_cast<float>(1 << mResends);
    ++mResends;
    // Back to the batch request, which the update runs once the pause is over. The login is not
    // repeated.
    mStep = 4;
    mRequestState = kReqEmpty;
}

void CastleTownEntry::onHttpReceiveCB_All(void* answer, int, const char*, void*) {
    resetStoredParts();
    const auto* value = static_cast<const Json::Value*>(answer);
    // Nothing usable came back: the batch goes again after a pause; a JSON
    // null must not let the town open with the state it had.
    if (!value || value->isNull()) {
        resendOrGiveUp();
        return;
    }
    const Json::Value& a = *value;
    if (!a.isObject() || !JsonValue::isArray(a, "actResult")) {
        engine::log("CastleTownEntry: the town data answer is malformed");
        // Keeps seqProc_GetPlayerInfo waiting although the answer has come, since the update still
        // runs behind the dialog. Only the dialog's button leads on, by starting the loading over.
        mRequestState = kReqSending;
        openDialog("DLT_ERR_CNCT_FAILED_2", kNoAnswerCode, dialogbutton_selector(CastleTownEntry::reentryDialogCallback));
        return;
    }
    // The player info sits beside the action results, not among them. If an action turns out to
    // have failed, the state set here is taken back at the end.
    if (JsonValue::has(a, "playerinfo")) {
        mPlayerInfo = JsonValue::member(a, "playerinfo");
        mRequestState = kReqAnswered;
    }
    bool failed = false;
    int lastErr = 0;
    for (const Json::Value& element : JsonValue::getArray(a, "actResult")) {
        if (!element.isObject()) continue;
        // A missing or non-integer error counts as success here, whereas the login treats it as a
        // failure. One failed action does not stop the loop: the others are still stored, and the
        // last error found is the one shown.
        const int err = JsonValue::isInt(element, "err") ? JsonValue::getInt(element, "err") : 0;
        if (err != 0) {
            failed = true;
            lastErr = err;
            continue;
        }
        // The name is turned into an id and back, so the comparisons below use the table's own
        // spelling. An act with a negative id gets an empty path, matches no branch and is
        // ignored.
        const int act = CslTown::ActCmdMgr::ActStringToActID(JsonValue::getCString(element, "act", ""));
        const Json::Value& response = JsonValue::member(element, "response");
        const std::string path = act >= 0 ? CslTown::ActCmdMgr::ActIDToActString(act) : "";
        if (path == "user/getData") {
            mGetDataResponse = response;
            CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
            // Applied to the player at once and also kept, because seqProc_GetPlayerInfo may
            // replace the whole state afterwards and needs it again. An answer without event data
            // clears the record.
            mEventData = JsonValue::has(response, "eventData") ? JsonValue::member(response, "eventData") : Json::Value();
            if (!mEventData.isNull()) {
                player->mCollaboEventInfo.initWithJson(mEventData);
            } else {
                player->mCollaboEventInfo.clear();
            }
            if (JsonValue::has(response, "festivalInfo")) mFestivalInfo = JsonValue::member(response, "festivalInfo");
            if (JsonValue::has(response, "stadiumSchedule"))
                mStadiumSchedule = JsonValue::member(response, "stadiumSchedule");
            if (JsonValue::has(response, "exchangeCnt")) mExchangeCnt = JsonValue::member(response, "exchangeCnt");
        } else if (path == "castle/assistMember") {
            mAssistMember = Json::Value(Json::objectValue);
            mAssistMember["response"] = response;
        } else if (path == "shop/itemList") {
            CslTown::InitShopItemListWithJson(response);
        } else if (path == "castle/getDefenseInfo") {
            mDefenseUnits = Json::Value();
            mDefenseCostID = 1;
            if (JsonValue::has(response, "units")) mDefenseUnits = JsonValue::member(response, "units");
            if (JsonValue::isInt(response, "defenseCostID")) mDefenseCostID = JsonValue::getInt(response, "defenseCostID");
            // The cost level is never below 1: missing, zero and negative values all become 1.
            if (mDefenseCostID < 1) mDefenseCostID = 1;
        } else if (path == "friend/info") {
            mFriendInfo = response;
        } else if (path == "league/info") {
            mLeagueInfo = response;
        }
    }
    if (failed) {
        engine::log("CastleTownEntry: a town data action failed (%d)", lastErr);
        openDialog("DLT_ERR_CNCT_FAILED_2", lastErr, dialogbutton_selector(CastleTownEntry::reentryDialogCallback));
        mRequestState = kReqSending;
        return;
    }
    mRequestState = kReqAnswered;
}

void CastleTownEntry::loginCallback(void* answer, int, const char*, void*) {
    const auto* value = static_cast<const Json::Value*>(answer);
    // A login that cannot be read never counts as done.
    if (!value || !value->isObject() || !JsonValue::isArray(*value, "actResult")) {
        onResultUnknown();
        return;
    }
    // Set first and taken back in each error branch below. The waiting step sees only the final
    // value, as it polls from the update.
    mbLoginDone = true;
    const Json::Value& results = JsonValue::member(*value, "actResult");
    const Json::Value& first = results.empty() ? Json::Value::nullSingleton() : JsonValue::at(results, 0);
    // An empty result list or an error that is not an integer counts as error 1, so the login is
    // refused with the general dialog.
    const int err = JsonValue::isInt(first, "err") ? JsonValue::getInt(first, "err") : 1;
    if (err == kErrUserBan) {
        mbLoginDone = false;
        openDialog("DLT_ERR_USER_BAN", err, dialogbutton_selector(CastleTownEntry::banAccountDialogCallback));
    } else if (err == kErrAdmLimit) {
        mbLoginDone = false;
        openDialog("DLT_ERR_ADM_LIMIT", err, dialogbutton_selector(CastleTownEntry::reentryDialogCallback));
    } else if (err != 0) {
        // Fatal or not, a refused login must not open the town.
        mbLoginDone = false;
        openDialog("DLT_ERR_CNCT_FAILED_2", err, dialogbutton_selector(CastleTownEntry::reentryDialogCallback));
    } else if (JsonValue::has(first, "response")) {
        const Json::Value& response = JsonValue::member(first, "response");
        CslTown::SetCurrentUserID(JsonValue::getUInt(response, "userID"));
        CslTown::SetCurrentUserName(JsonValue::getCString(response, "name", ""));
        CslTown::SetCurrentFriendCode(JsonValue::getCString(response, "friendCode", ""));
    }
}

// --- failure roads --------------------------------------------------------------------------

void CastleTownEntry::openDialog(const char* id, int code, UIDialogBase::SEL_DialogButton callback) {
    ErrorDialog::createWithErrorCode(id, code, this, this, callback);
}

// Ends this loading for good: the update is stopped, and the dialog's button starts over in a new
// layer with its re-send count at the beginning.
void CastleTownEntry::onErrRetryMax(EPhpErrCode code) {
    WaitingMark::waitOff();
    // The tutorial recovers at its step on the next load of the player state.
    if (TutorialManager* tutorial = Singleton<TutorialManager>::mpInstance) {
        tutorial->reset();
        tutorial->mbError = true;
    }
    unscheduleUpdate();
    openDialog("DLT_ERR_CNCT_FAILED_2", code, dialogbutton_selector(CastleTownEntry::reentryDialogCallback));
}

void CastleTownEntry::onResultMaintenance() {
    unscheduleUpdate();
    openDialog("DLT_ERR_MAINTE", 0, dialogbutton_selector(CastleTownEntry::maintenanceDialogCallback));
}

void CastleTownEntry::onResultAppVersion() {
    unscheduleUpdate();
    openDialog("DLT_ERR_APP_VERSION", 0, dialogbutton_selector(CastleTownEntry::appVerErrDialogCallback));
}

void CastleTownEntry::onResultAssetBundleVersion() {
    unscheduleUpdate();
    openDialog("DLT_ERR_ASSET_VERSION", 0, dialogbutton_selector(CastleTownEntry::assetBundleErrDialogCallback));
    Entry::clearAllAEAnm();
}

void CastleTownEntry::onResultUnknown() {
    unscheduleUpdate();
    openDialog("DLT_ERR_CNCT_FAILED", 0, dialogbutton_selector(CastleTownEntry::reentryDialogCallback));
}

void CastleTownEntry::reentryDialogCallback(UIDialogBase::EDialogButton) {
    // Some failures open their dialog with the update still running, such as a failed action or a
    // refused login, so it is stopped here before the restart.
    unscheduleUpdate();
    reentryOwn(false);
}

void CastleTownEntry::banAccountDialogCallback(UIDialogBase::EDialogButton button) {
    unscheduleUpdate();
    Util::TextManager* texts = Util::TextManager::getInstance();
    // Only web addresses are opened, whatever the text table holds.
    if (button == UIDialogBase::DLG_BTN_OK && texts->isExist("CONTACT_URL"))
        libplatformmisc::openUrl(texts->getText("CONTACT_URL"));
    changeEntryScene();
}

void CastleTownEntry::maintenanceDialogCallback(UIDialogBase::EDialogButton) { changeMainteScene(); }

void CastleTownEntry::appVerErrDialogCallback(UIDialogBase::EDialogButton) {
    libplatformmisc::openUrl(Util::TextManager::getInstance()->getText("APP_VERSION_UP_URL_AND"));
    reentryOwn(false);
}

void CastleTownEntry::assetBundleErrDialogCallback(UIDialogBase::EDialogButton) { changeAssetDownloadScene(); }

// Called with false it only starts a poll every 0.1 s, and the poll calls it again with true once
// the transition is over. The flag is not reset, so further button presses start no second poll;
// the new scene has a fresh layer with its own flag.
void CastleTownEntry::reentryOwn(bool immediately) {
    if (immediately) {
        engine::log("CastleTownEntry: the loading starts over");
        withSystemNodesAtOnce(scene(false));
        return;
    }
    if (mbReentryScheduled) return;
    mbReentryScheduled = true;
    schedule(schedule_selector(CastleTownEntry::reentryOwnFunc), kReentryPollSeconds);
}

void CastleTownEntry::reentryOwnFunc(float) {
    if (!mbTransitionFinished) return;
    // Stopped before the switch, so that the poll cannot fire again and replace the scene twice.
    unschedule(schedule_selector(CastleTownEntry::reentryOwnFunc));
    reentryOwn(true);
}

void CastleTownEntry::changeMainteScene() { withSystemNodesAtOnce(MaintenanceLayer::scene()); }

void CastleTownEntry::changeEntryScene() {
    // The account is registered already: the start-up only logs in again.
    Entry::SkipRegist = true;
    withSystemNodesAtOnce(Entry::scene());
}

void CastleTownEntry::changeAssetDownloadScene() { changeEntryScene(); }

// --- the previous battle ------------------------------------------------------------------------

void CastleTownEntry::SetPrevBattleResult(int result, int battleMode) {
    msiPrevBattleResult = result;
    sPrevBattleMode = battleMode;
}

// Clears only the result. The battle mode keeps its last value until the next SetPrevBattleResult
// or state reset.
void CastleTownEntry::ClrPrevBattleResult() { msiPrevBattleResult = -1; }
