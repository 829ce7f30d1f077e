/*
 * Runs the treasure hunt result window as a state machine driven by update. The first update sends
 * the completion command; its answer fills the rewards and medal count, builds the figures and
 * lets updateChara start. The hunter walks in, opens the treasure on a tap and leaves; with
 * medals, a carrier then sets down an egg that is tapped until it breaks. Without medals the end
 * state follows the hunter's exit directly. Actions report their end through mbMoveEnded, while
 * non-looping animations are polled with isFigureEnded. close() must undo the pending request, the
 * waiting mark and the frame, whichever state was reached.
 */
#include "Event/UITreasureResult.h"

#include <algorithm>
#include <cstdio>

#include "Animation/ChrNode.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/DeployUnit.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/KeyStr.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/NotificationCtrl.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/GUINode.h"
#include "GUI/InputManager.h"
#include "GUI/Text/GUIFont.h"
#include "GUI/WaitingMark.h"
#include "GUI/Widgets/ItemIcon.h"
#include "Skit/SkitManager.h"
#include "Util/JsonValue.h"
#include "engine/base/Log.h"
#include "Util/Rand.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"
#include "engine/scene/Director.h"
#include "engine/ui/Label.h"

namespace CslTown {

using engine::Point;
using engine::ui::Widget;
using Util::JsonValue;

namespace {

constexpr int kOpeningSkit = 59;
constexpr float kFigureScale = 1.5f;
constexpr float kMusicVolume = 0.7f;
constexpr float kLeaveDistance = 600.f;
// The medal label may rise on one update in three.
constexpr int kCountUpEvery = 3;
// A tap raises the egg at once and the fourth updateHop call brings it down, so it stands raised
// for three frames.
constexpr int kHopFrames = 4;
constexpr float kHopHeight = 10.f;
// Subtracted from a medal's upward velocity on each frame of flight, so it is a per-frame value
// and not a per-second one.
constexpr float kMedalFall = 5.f;
constexpr int kFiguresZ = 5;
constexpr int kTouchEffectZ = 100;
const char* const kMedalLabelName = "NR_medals";

Widget* child(Widget* parent, const char* name) { return parent ? GUIBase::getChildByNameRec(parent, name) : nullptr; }

void setText(Widget* parent, const char* name, const std::string& text) {
    if (auto* label = dynamic_cast<engine::ui::Label*>(child(parent, name))) label->setText(text);
}

// A key that is absent or not an integer yields the fallback, so one bad field does not drop the
// whole reward entry.
int intOr(const Json::Value& entry, const char* key, int fallback) {
    return JsonValue::isInt(entry, key) ? JsonValue::getInt(entry, key) : fallback;
}

// Figures are kept as widgets, so the animated model has to be dug out of the GUINode. Null comes
// back for a null figure or for a node holding something other than an ObjNode.
ObjNode* modelOf(Widget* figure) {
    auto* node = dynamic_cast<GUINode*>(figure);
    return node ? dynamic_cast<ObjNode*>(node->getNode()) : nullptr;
}

}  // namespace

void ActCmdTreasureHuntComplete::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("vaultID")] = mVaultID;
}

// --- the answer's figures -------------------------------------------------------------------------

UITreasureResult::getTreasureItem UITreasureResult::readRewards(const Json::Value& response) {
    getTreasureItem rewards;
    for (const Json::Value& entry : JsonValue::getArray(response, "rewardData")) {
        rewards.itemIDs.push_back(intOr(entry, "itemID", 1));
        rewards.counts.push_back(intOr(entry, "itemCount", 100));
        rewards.kinds.push_back(intOr(entry, "itemKind", 1));
    }
    return rewards;
}

// Reads the first special reward entry. A missing entry or a count below 1 gives 0, which means no
// carrier and no egg. The cap matters because the count decides how many taps are drawn and how
// many medal nodes are made.
int UITreasureResult::readMedalCount(const Json::Value& response, int limit) {
    const Json::Value& special = JsonValue::getArray(response, "rewardSpData");
    if (!special.isArray() || special.empty()) return 0;
    const int count = intOr(special[0], "itemCount", 0);
    if (count < 1) return 0;
    if (count > limit) {
        engine::log("UITreasureResult: %d medals taken as %d", count, limit);
        return limit;
    }
    return count;
}

// A tenth of roughly 70 percent of the medals, rounded down: 100 medals leave 70 and give 7, while
// 12 leave 9 and give 0.
int UITreasureResult::calcCountUpStep(int medals) {
    const int rest = medals - static_cast<int>(0.3 * medals);
    return rest > 0 ? rest / 10 : 0;
}

// Splits the medals into throws, one per tap. The first ten taps throw one medal each, and later
// ones may throw more as the sum passes 10, 30 and 50. One medal gives a schedule of one tap, two
// give two taps, and zero gives an empty schedule.
std::vector<int> UITreasureResult::drawTapSchedule(int medals) {
    std::vector<int> taps;
    int sum = 0;
    while (sum < medals) {
        int tap = 1;
        if (sum >= 50) tap = 1 + Util::PresentationRand(5);
        else if (sum >= 30) tap = 1 + Util::PresentationRand(4);
        else if (sum >= 10) tap = 1 + Util::PresentationRand(2);
        // Trims the final throw so the schedule adds up to exactly the medal count; the label
        // depends on this, since it grows by each throw.
        tap = std::min(tap, medals - sum);
        taps.push_back(tap);
        sum += tap;
    }
    return taps;
}

// Picks the taps at which the egg changes stage. With 12 taps the quarter is 4, so taps 0, 4 and 8
// advance it. With 4 taps the quarter is 0 and with 2 it is -1, so tap 0 alone does.
bool UITreasureResult::tapAdvancesEgg(int taps, int tap) {
    const int quarter = taps / 2 - 2;
    return tap == 0 || tap == quarter || tap == 2 * quarter;
}

// --- the window -----------------------------------------------------------------------------------

UITreasureResult::UITreasureResult()
    : GUIBase(kScreenName, kLayoutFile, Point(0.f, 0.f), 0, kTouchPriorityWindow, GUI_OPEN_EFFECT_SCALE),
      Singleton<UITreasureResult>(this) {}

UITreasureResult* UITreasureResult::create() {
    UITreasureResult* window = createTakingOver<UITreasureResult>([] { return new UITreasureResult(); });
    if (!window) return nullptr;
    CslTownBasisWindow::showWindow(window, false);
    return window;
}

UITreasureResult::~UITreasureResult() {
    // The command's callback points at this window, so it has to be withdrawn before the object is
    // gone.
    if (MainController* town = MainController::mpInstance) town->removeActCmdByTarget(this);
    if (mReqState == REQ_SENT) WaitingMark::waitOff();
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    // Gone without closing: the frame is put back only while no other window has taken it.
    if (!mbLeft && (!frame || !frame->getContent())) CslTownBasisWindow::closeWindow();
}

bool UITreasureResult::init() {
    if (MainController* town = MainController::mpInstance) {
        town->getSkitManager().stopSkitExeByArg(kOpeningSkit);
        town->getSkitManager().runSkit(kOpeningSkit);
    }
    if (!GUIBase::init()) return false;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance)
        frame->setTitle(kTitleIcon, "TREASURE_SELECT_TITLE", nullptr);
    // The hunt is ended in the player state only once the server accepted it.
    // Looked up before the registration gives the buttons their screen's prefix.
    mpCastleButton = child(mpRootWidget, "Button_Castle");
    mpCharaButton = child(mpRootWidget, "Button_Chara");
    mpFigures = child(mpRootWidget, "null");
    InputManager::getInstance();
    setupTouchEvent();
    setTouchEnabled(true);
    scheduleUpdate();
    // Both buttons stay out of reach until their state comes: stateIn1End shows the character
    // button, stateEnd the castle button.
    for (Widget* button : {mpCastleButton, mpCharaButton}) {
        if (!button) continue;
        button->setVisible(false);
        button->setEnabled(false);
    }
    if ((mpMaster = child(mpRootWidget, "Master"))) {
        // Starts at scale 0 so that startOpenWindow can grow it to full size.
        mpMaster->setVisible(false);
        mpMaster->setScale(0.f);
    }
    setVisibility("Item_Frame_Outer", true);
    setText(mpRootWidget, "Text_Castle", UIUtil::textOf("TREASUR_RESULT_BUTTON"));
    // There is one layout for each reward count from 1 to 3; startItemIcon shows the one that
    // fits.
    for (const char* name : {"ItemOuter_1_DraMedal", "ItemOuter_2_DraMedal", "ItemOuter_3_DraMedal"})
        setVisibility(name, false);

    if (Sound::SoundManager* sound = Singleton<Sound::SoundManager>::mpInstance)
        sound->playBGM("BGM_TREASURE", kMusicVolume, 0.f);
    return true;
}

// Null for an index out of range, for a stage whose figure could not be made, and for any index
// when there are no medals, so callers test the result.
engine::ui::Widget* UITreasureResult::getEggStage(int index) const {
    return index >= 0 && index < static_cast<int>(mEggs.size()) ? mEggs[static_cast<std::size_t>(index)] : nullptr;
}

void UITreasureResult::playSE(const char* cue) {
    if (Sound::SoundManager* sound = Singleton<Sound::SoundManager>::mpInstance) sound->playSE(cue, 1.f, 0.f);
}

void UITreasureResult::sendCmd_TreasureResult() {
    // Set before anything else, so the next update does not send the command a second time.
    mReqState = REQ_SENT;
    MainController* town = MainController::mpInstance;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!town || !player) return;
    WaitingMark::waitOn();
    HTTPDataMediator::msbAcceptEncodeing = true;
    ActCmdTreasureHuntComplete cmd(player->mVault.getID());
    cmd.setAcceptEncoding(true);
    cmd.setCallback(this, actcmd_selector(UITreasureResult::recCmd_TreasureResultCallBack));
    town->addActCmd(cmd);
    town->sendActCmdForce();
}

void UITreasureResult::recCmd_TreasureResultCallBack(const Json::Value& response) {
    PlayerInfo* player = GetCurrentPlayerInfo();
    // On an error the player's vault is left as it was and the window closes without showing a
    // result.
    if (player && player->mVault.openErrorDialog(ActCmdMgr::msLastErr)) {
        WaitingMark::waitOff();
        // Leaving REQ_SENT first keeps close() from switching the waiting mark off a second time.
        mReqState = REQ_SET_UP;
        close();
        return;
    }
    if (player) {
        VaultInfo& vault = player->mVault;
        vault.mIsBuild = 0;
        vault.mVaultState = 0;
        vault.mTreasureHuntEndTime.clear();
        // Cleared before the parse below, so an answer without a cool time leaves none behind from
        // an earlier hunt.
        vault.mTreasureHuntCoolTime.clear();
        const std::string cool = JsonValue::getString(response, "coolTimeDate");
        if (!cool.empty()) vault.mTreasureHuntCoolTime.parse(cool.c_str());
        // The hunt has been completed, so its end notification would come too late to be of use.
        NotificationCtrl::cancel(NOTIFICATION_ID_TREASURE_HUNT_END);
    }
    // These fields must be filled before setUp, which makes the carrier and the eggs according to
    // the medal count.
    mGoldFlag = JsonValue::getInt(response, "rareBoxFlg");
    mRewards = readRewards(response);
    mMedalCount = readMedalCount(response, kDefaultMedalLimit);
    mCountUpStep = calcCountUpStep(mMedalCount);
    if (player && player->mVault.mTreasureHuntCoolTime.mPassedSec > 0) {
        // Seconds from the server's present time to the end of the cool time: an end at 5000 with
        // the server at 4400 gives 600. An end already past schedules nothing.
        const int64_t delay = static_cast<int64_t>(player->mVault.mTreasureHuntCoolTime.mPassedSec) -
                              HTTPDataMediator::getVirtualServerTime().mPassedSec;
        if (delay > 0) NotificationCtrl::schedule(NOTIFICATION_ID_TREASURE_COOL_TIME_END, static_cast<int>(delay));
    }
    setUp();
    mReqState = REQ_SET_UP;
    WaitingMark::waitOff();
}

// Makes a figure and hangs it under mpFigures. Pass loop as false when a state waits for the
// animation's end, as isFigureEnded reads the end stop. Returns null if the model or its node
// cannot be made.
Widget* UITreasureResult::loadChar(const char* anm, bool loop) {
    ObjNode* model = ObjNode::createWithEquipIdx(kModel, anm, 1);
    if (!model) return nullptr;
    if (AEAnm::ChrNode* node = model->getAnmNode()) node->setAnmLoopEnabled(loop);
    GUINode* figure = GUINode::create(model);
    if (!figure) return nullptr;
    figure->setScale(kFigureScale);
    // Mirrors the figure. It must follow setScale, which sets both axes and would undo the
    // negative value.
    figure->setScaleX(-kFigureScale);
    if (mpFigures) mpFigures->addChild(figure);
    return figure;
}

// Swaps the figure for one with another animation, keeping place and scale. The old one is removed
// even when the new one fails, so store the result, which may be null, over the old pointer.
Widget* UITreasureResult::replaceChar(Widget* old, const char* anm, bool loop) {
    Widget* figure = loadChar(anm, loop);
    if (old) {
        if (figure) {
            figure->setPosition(old->getPosition());
            figure->setScaleX(old->getScaleX());
            figure->setScaleY(old->getScaleY());
        }
        // Pending moves end with the old figure; a new move must be started on the returned one.
        old->stopAllActions();
        old->removeFromParent();
    }
    return figure;
}

// Null counts as ended, so a failed figure lets the state machine move on instead of stalling it.
bool UITreasureResult::isFigureEnded(Widget* figure) const {
    ObjNode* model = modelOf(figure);
    // A figure that could not be made has nothing to wait for.
    return !model || !model->getAnmNode() || model->isAnmEndStop();
}

// Turns a layout marker's place into mpFigures coordinates by way of world space, since marker and
// figures may have different parents. A missing marker gives the origin.
Point UITreasureResult::placeOf(const char* name) const {
    Widget* place = child(mpRootWidget, name);
    if (!place || !mpFigures) return Point(0.f, 0.f);
    const Point world = place->getParent() ? place->getParent()->convertToWorldSpace(place->getPosition())
                                           : place->getPosition();
    return mpFigures->convertToNodeSpace(world);
}

void UITreasureResult::setUp() {
    PlayerInfo* player = GetCurrentPlayerInfo();
    DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    if (player) {
        int centre = player->mBuguCastles.getEquipBuguCastleID(1);
        int side = player->mBuguCastles.getEquipBuguCastleID(2);
        // With no castle equipped in the slot, the piece belonging to the player's wall level is
        // taken from the master data.
        if (centre == 0) {
            if (const auto* wall = master->mMasterWallArray.getRecord(player->mCastleInfo.mCenterWallLv, false))
                centre = wall->centerBguCslID;
        }
        if (side == 0) {
            if (const auto* wall = master->mMasterWallArray.getRecord(player->mCastleInfo.mSideWallLv, false))
                side = wall->sideBguCslID;
        }
        Widget* place = child(mpRootWidget, "Field_Null");
        DeployUnit::FieldLayer* field = place ? DeployUnit::createMyCastleWallAndBattleField2TreasureResult(
                                                    player->getCastleLevel(), centre, side, true)
                                              : nullptr;
        if (field) {
            // The preview keeps its own camera on the castle.
            const float scale = getWidgetScaleOnScreen();
            // A large screen scale gets a smaller castle moved further left: scale 2 gives size
            // 0.7 at (-200, -550), scale 1 gives full size at (-30, -380).
            if (scale > 1.6f) {
                field->setScale(0.7f);
                field->setPosition(Point(-100.f * scale, -550.f));
            } else {
                field->setScale(1.f);
                field->setPosition(Point(-30.f, -380.f * scale));
            }
            if (GUINode* node = GUINode::create(field)) place->addChild(node);
            mpCastle = field;
        }
    }
    const Point in = placeOf("Unit_in_potision");
    if ((mpHunter = loadChar(goldOr("walk_tre", "walk_tre_gold"), true))) mpHunter->setPosition(in);
    // Carrier and eggs exist only when there are medals; later code has to cope with an empty
    // mEggs.
    if (mMedalCount >= 1) {
        if ((mpCarrier = loadChar("walk_egg", true))) mpCarrier->setPosition(in);
        for (int stage = 1; stage <= kEggStages; ++stage) {
            // Stage 1 is named "egg", stage 2 "egg02" and so on, while the index in mEggs is the
            // stage minus one.
            char name[16];
            if (stage == 1) std::snprintf(name, sizeof name, "egg");
            else std::snprintf(name, sizeof name, "egg%02d", stage);
            // Only the first egg loops. The later stages play once, and the last one's end is what
            // finishes STATE_EGG_BREAK.
            Widget* egg = loadChar(name, stage == 1);
            if (!egg) {
                // A null placeholder keeps the index in step with the stage.
                mEggs.push_back(nullptr);
                continue;
            }
            egg->setVisible(false);
            // Later stages get direction 0 while hidden; stepEggAnime rewinds them and sets
            // direction 1 when their turn comes.
            if (stage > 1) {
                if (ObjNode* model = modelOf(egg))
                    if (AEAnm::ChrNode* node = model->getAnmNode()) node->setDirection(0);
            }
            mEggs.push_back(egg);
        }
    }
    if ((mpTouchEffect = loadChar("EFF_tch", true))) mpTouchEffect->setVisible(false);
}

void UITreasureResult::update(float dt) {
    GUIBase::update(dt);
    // After close() the object may live on until the autorelease, so nothing more may be started
    // here.
    if (mbLeft) return;
    // Checked ahead of the request state, so the player can also leave while the answer is
    // pending.
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
        frame && (frame->isClosePushed() || frame->isBackPushed())) {
        frame->clearPushed();
        if (Sound::SoundManager* sound = Singleton<Sound::SoundManager>::mpInstance)
            sound->playBGM("BGM_TITLE", kMusicVolume, 0.f);
        close();
        return;
    }
    if (mReqState == REQ_NOT_SENT) {
        sendCmd_TreasureResult();
        return;
    }
    if (mReqState == REQ_SET_UP) updateChara();
}

void UITreasureResult::updateChara() {
    InputManager* input = Singleton<InputManager>::mpInstance;
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    // Copied because clearLastReleased is called while the name is in use. With no input manager
    // the name is empty and matches no button, which is why the branches below use input
    // unchecked.
    const std::string name = released ? released : "";
    switch (mState) {
        case STATE_START:
            stateStart();
            break;
        // A figure is replaced here, not from its own action's end.
        case STATE_IN1:
            // The action's end only sets the flag. Replacing the figure inside that callback would
            // stop and remove the very node whose action is running.
            if (mbMoveEnded) stateIn1End();
            break;
        case STATE_OUT1:
            if (mbMoveEnded) stateIn2End();
            break;
        case STATE_WAIT_TAP:
            if (name == kCharaButtonName) {
                input->clearLastReleased();
                stateOpenTreasure1();
            }
            break;
        case STATE_OPEN:
            if (isFigureEnded(mpHunter)) stateOut1();
            break;
        case STATE_PUT_EGG:
            if (isFigureEnded(mpCarrier)) stateOut2();
            break;
        case STATE_TAP_EGG:
            updateCoin();
            if (name == kCharaButtonName) {
                input->clearLastReleased();
                tapEgg();
            }
            break;
        // Taps are not read here; the sequence started by tapEgg leads on to the break by itself.
        case STATE_ONE_TAP:
            updateCoin();
            break;
        case STATE_EGG_BREAK:
            updateCoin();
            updateOverCoinCount();
            if (isFigureEnded(getEggStage(kEggStages - 1))) stateEnd();
            break;
        case STATE_END:
            updateOverCoinCount();
            updateCoin();
            if (name == kCastleButtonName) {
                input->clearLastReleased();
                Sound::SoundManager::playSE4UI_Ok();
                if (Sound::SoundManager* sound = Singleton<Sound::SoundManager>::mpInstance)
                    sound->playBGM("BGM_TITLE", kMusicVolume, 0.f);
                close();
                // The window has been closed, so the hop below is skipped.
                return;
            }
            break;
        default:
            break;
    }
    // Runs after the state's own work, so a tap lifts the egg in the same frame.
    updateHop();
}

// Sets the egg's height from mEggBase each time instead of adding to its present height, so
// repeated taps cannot make it drift.
void UITreasureResult::updateHop() {
    if (mHopFrames > 0 && --mHopFrames == 0) mHopOffset = Point(0.f, 0.f);
    if (mMedalCount < 1) return;
    if (Widget* egg = getEggStage(mEggIndex)) egg->setPositionY(mEggBase.y + mHopOffset.y);
}

void UITreasureResult::stateStart() {
    if (Sound::SoundManager* sound = Singleton<Sound::SoundManager>::mpInstance)
        mStartSE = sound->playSE("SE_TREASURE_START", 1.f, 0.f);
    mState = STATE_IN1;
    if (mpHunter) {
        // Must be false before the move begins, or STATE_IN1 would end at once on an old value.
        mbMoveEnded = false;
        mpHunter->runAction(engine::Sequence::create(engine::MoveTo::create(1.f, placeOf("Unit_stay_potision")),
                                                     engine::CallFunc::create([this] { mbMoveEnded = true; }), nullptr));
    } else {
        // Without a hunter there is no move to wait for, so the walk counts as done.
        mbMoveEnded = true;
    }
    // Drops a release made before the scene began, which would otherwise open the treasure as soon
    // as the hunter stands.
    if (InputManager* input = Singleton<InputManager>::mpInstance) input->clearLastReleased();
}

void UITreasureResult::stateIn1End() {
    mpHunter = replaceChar(mpHunter, goldOr("std_tre", "std_tre_gold"), true);
    if (mpCharaButton) {
        mpCharaButton->setVisible(true);
        mpCharaButton->setEnabled(true);
    }
    mState = STATE_WAIT_TAP;
}

void UITreasureResult::stateOpenTreasure1() {
    mState = STATE_OPEN;
    // Played once, since STATE_OPEN waits for this animation to end before the hunter leaves.
    mpHunter = replaceChar(mpHunter, goldOr("open_tre", "open_tre_gold"), false);
    playSE("SE_TAP_VOICE1");
    playSE("SE_TREASURE_OPEN");
    if (mGoldFlag) Sound::SoundManager::safePlay2dSE("SE_HAPPY");
    else playSE("SE_CLEAR");
    startOpenWindow();
    startItemIcon();
    if (mpCastleButton) mpCastleButton->setEnabled(false);
}

void UITreasureResult::startOpenWindow() {
    if (!mpMaster) return;
    mpMaster->setVisible(true);
    mpMaster->runAction(engine::ScaleTo::create(0.2f, 1.f));
}

// Sends one icon per reward from the hunter's place to its slot. The icons hang under mpFigures
// and not in the item window, so moving the window later does not carry them along.
void UITreasureResult::startItemIcon() {
    const std::size_t n = mRewards.size();
    // Outside 1 to 3 rewards there is no layout, so no icons appear and the medal slot stays null,
    // which updateMedalLabel and stateOut2 allow for.
    if (n < 1 || n > 3) return;
    char name[32];
    std::snprintf(name, sizeof name, "ItemOuter_%d_DraMedal", static_cast<int>(n));
    mpItemWindow = child(mpRootWidget, name);
    if (!mpItemWindow) return;
    if ((mpMedalSlot = child(mpItemWindow, "Item04"))) {
        // Hidden and small until stateOut2 puts the egg down and grows the slot to full size.
        mpMedalSlot->setVisible(false);
        mpMedalSlot->setScale(0.2f);
        setText(mpMedalSlot, "Item_Name", UIUtil::textOf("ITEM_DRAGON_MEDAL"));
        mpMedalLabel = static_cast<Widget*>(createGUIFontForNumberWithParent(
            mpMedalSlot, "NR_number", kMedalLabelName, mShownMedals, 1, 0, engine::Color3B::white()));
    }
    // The layout's own place is kept for stateOut2; until then the window stands at x 0.
    mItemWindowPos = mpItemWindow->getPosition();
    mpItemWindow->setPositionX(0.f);
    mpItemWindow->setVisible(true);
    const Point start = placeOf("Unit_stay_potision");
    // The slots' places as the opened window shows them.
    const float masterScale = mpMaster ? mpMaster->getScale() : 1.f;
    // The opening action has only just started from scale 0, where slot positions would collapse.
    // The slots are measured at full size and the scale is put back after the loop.
    if (mpMaster) mpMaster->setScale(1.f);
    const float scale = getWidgetScaleOnScreen();
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    for (std::size_t i = 0; i < n; ++i) {
        ItemIcon* icon = ItemIcon::create(mRewards.kinds[i], mRewards.itemIDs[i], mRewards.counts[i], false);
        if (!icon || !mpFigures) continue;
        icon->setScale(0.2f);
        icon->setPosition(start);
        mpFigures->addChild(icon, kFiguresZ);
        mItemIcons.push_back(icon);
        std::snprintf(name, sizeof name, "Item%02d", static_cast<int>(i) + 1);
        Widget* slot = child(mpItemWindow, name);
        Point target = start;
        if (slot && slot->getParent())
            target = mpFigures->convertToNodeSpace(slot->getParent()->convertToWorldSpace(slot->getPosition()));
        if (scale > 1.6f) {
            // Correction for large screen scales. In a window of 1920 by 1280, x is divided by
            // about 1.67 and y by 2, so a target of (500, 200) becomes (300, 100).
            target.x /= window.width / 960.f / 1.2f;
            target.y /= window.height / 640.f;
        }
        // Icons start 0.02 seconds apart, the third after 0.04, and each plays its sound as it
        // sets off.
        icon->runAction(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(i) * 0.02f),
            engine::CallFunc::create([this] { playItemIconSe(); }),
            engine::Spawn::create(engine::MoveTo::create(0.5f, target), engine::ScaleTo::create(0.5f, 1.f), nullptr),
            nullptr));
    }
    if (mpMaster) mpMaster->setScale(masterScale);
}

void UITreasureResult::playItemIconSe() { playSE("SE_TAP_VOICE2"); }

void UITreasureResult::stateOut1() {
    mState = STATE_OUT1;
    // Still true from the walk in; left so, the next update would take the carrier as already
    // arrived.
    mbMoveEnded = false;
    mpHunter = replaceChar(mpHunter, goldOr("walk_tre", "walk_tre_gold"), true);
    if (mpCharaButton) mpCharaButton->setEnabled(false);
    // Runs when the hunter has gone: without medals it ends the scene, otherwise it brings in the
    // carrier. A missing carrier sets the flag directly so that the egg still appears.
    auto after = engine::CallFunc::create([this] {
        if (mMedalCount < 1) {
            stateEnd();
            return;
        }
        playSE("SE_TREASURE_START");
        if (!mpCarrier) {
            mbMoveEnded = true;
            return;
        }
        mpCarrier->runAction(engine::Sequence::create(engine::MoveTo::create(1.f, placeOf("EggUnit_stay_potision")),
                                                      engine::CallFunc::create([this] { mbMoveEnded = true; }), nullptr));
    });
    if (mpHunter) {
        // Shrinking and walking off run side by side; the callback waits for the longer walk.
        mpHunter->runAction(engine::ScaleTo::create(0.5f, 0.f));
        mpHunter->runAction(
            engine::Sequence::create(engine::MoveBy::create(1.f, Point(-kLeaveDistance, 0.f)), after, nullptr));
    } else {
        mpFigures->runAction(after);
    }
}

void UITreasureResult::stateIn2End() {
    mState = STATE_PUT_EGG;
    // Must not loop, as STATE_PUT_EGG waits for its end.
    mpCarrier = replaceChar(mpCarrier, "put_egg", false);
    playSE("SE_TRESURE_THROW");
}

void UITreasureResult::stateOut2() {
    mState = STATE_TAP_EGG;
    // Read before the carrier walks off, because the egg is set down where it stood.
    const Point stood = mpCarrier ? mpCarrier->getPosition() : placeOf("EggUnit_stay_potision");
    mpCarrier = replaceChar(mpCarrier, "walk", true);
    if (mpCarrier) {
        mpCarrier->runAction(engine::MoveBy::create(1.f, Point(-kLeaveDistance, 0.f)));
        mpCarrier->runAction(engine::ScaleTo::create(0.7f, 0.f));
    }
    mEggIndex = 0;
    if (Widget* egg = getEggStage(0)) {
        egg->setPosition(stood);
        egg->setVisible(true);
    }
    // The resting place of the egg; hops and the final stage are positioned from it.
    mEggBase = stood;
    if (mpItemWindow) {
        mpItemWindow->setPosition(mItemWindowPos);
        // The icons glide by the same x distance as the window was shifted, so they end up over
        // their slots again.
        for (engine::Node* icon : mItemIcons) icon->runAction(engine::MoveBy::create(0.3f, Point(mItemWindowPos.x, 0.f)));
    }
    playSE("SE_TAP_VOICE2");
    if (mpMedalSlot) {
        mpMedalSlot->setVisible(true);
        mpMedalSlot->runAction(engine::ScaleTo::create(0.3f, 1.f));
    }
    if (mpCharaButton) {
        mpCharaButton->setVisible(true);
        mpCharaButton->setEnabled(true);
    }
    // Drawn once per egg; mTapIndex walks through it and tapEgg throws the listed number of
    // medals.
    mTapSchedule = drawTapSchedule(mMedalCount);
    mTapIndex = 0;
    // A release made while the egg was being placed must not count as the first tap.
    if (InputManager* input = Singleton<InputManager>::mpInstance) input->clearLastReleased();
}

void UITreasureResult::tapEgg() {
    const int n = static_cast<int>(mTapSchedule.size());
    // Once the schedule is used up further taps do nothing.
    if (mTapIndex >= n) return;
    const int thrown = mTapSchedule[static_cast<std::size_t>(mTapIndex)];
    // A single medal leaves no taps to spread the stages over, so a timed sequence runs through
    // them, 0.05 seconds apart, and then starts the break.
    if (n == 1) {
        mState = STATE_ONE_TAP;
        std::vector<engine::FiniteTimeAction*> steps;
        for (int i = 0; i < kEggStages - 1; ++i) {
            if (i) steps.push_back(engine::DelayTime::create(0.05f));
            steps.push_back(engine::CallFunc::create([this] { stepEggAnime(); }));
        }
        steps.push_back(engine::CallFunc::create([this] { stateEggBreakEnd(); }));
        runAction(engine::Sequence::create(steps));
        playSE("SE_TREASURE_MEDAL");
        playSE("SE_MEDAL");
        createCoin(mMedalCount);
    } else {
        if (mTapIndex + 1 == n) {
            // The last tap jumps straight to the final stage. The earlier taps may have stopped at
            // any stage, so all eggs are hidden first.
            for (Widget* egg : mEggs)
                if (egg) egg->setVisible(false);
            mEggIndex = kEggStages - 1;
            if (Widget* last = getEggStage(mEggIndex)) {
                last->setPosition(mEggBase);
                last->setVisible(true);
                if (ObjNode* model = modelOf(last))
                    if (AEAnm::ChrNode* node = model->getAnmNode()) node->tryAnm("egg05");
            }
            stateEggBreakEnd();
            playSE("SE_MEDAL");
        } else if (tapAdvancesEgg(n, mTapIndex)) {
            stepEggAnime();
        }
        createCoin(thrown);
        // A throw of one medal and a throw of several have different sounds.
        playSE(thrown == 1 ? "SE_TREASURE_MEDAL" : "SE_TREASURE_MEDAL2");
    }
    mHopFrames = kHopFrames;
    mHopOffset = Point(0.f, kHopHeight);
    // Puts the current stage on the resting place before the hop, since a newly shown stage may
    // lie elsewhere.
    if (Widget* egg = getEggStage(mEggIndex)) egg->setPosition(mEggBase);
    if (mpTouchEffect && mpCharaButton) {
        mpTouchEffect->setLocalZOrder(kTouchEffectZ);
        mpTouchEffect->setPosition(mpCharaButton->getPosition());
        mpTouchEffect->setVisible(true);
        if (ObjNode* model = modelOf(mpTouchEffect)) {
            if (AEAnm::ChrNode* node = model->getAnmNode()) {
                // The effect was loaded as looping; from here it plays once, rewound for each tap.
                node->setAnmLoopEnabled(false);
                node->setCurrentFrame(0);
                node->setDirection(1);
            }
        }
    }
    ++mTapIndex;
}

// Hides the current stage and shows the next in its place. On the last stage it only hides; when
// the next figure is missing the index still advances, but nothing is shown.
void UITreasureResult::stepEggAnime() {
    Widget* shown = getEggStage(mEggIndex);
    if (shown) shown->setVisible(false);
    const bool wasLast = mEggIndex >= kEggStages - 1;
    if (!wasLast) ++mEggIndex;
    if (wasLast) return;
    Widget* next = getEggStage(mEggIndex);
    if (!next) return;
    if (ObjNode* model = modelOf(next)) {
        if (AEAnm::ChrNode* node = model->getAnmNode()) {
            node->setCurrentFrame(0);
            node->setDirection(1);
        }
    }
    next->setVisible(true);
    // The new stage takes over the place and scale of the old one, so the change does not jump.
    if (shown) {
        next->setPosition(shown->getPosition());
        next->setScaleX(shown->getScaleX());
        next->setScaleY(shown->getScaleY());
    }
}

int UITreasureResult::createCoin(int count) {
    const Point at = mpCharaButton ? mpCharaButton->getPosition() : mEggBase;
    for (int i = 0; i < count; ++i) {
        ObjNode* model = ObjNode::createWithEquipIdx(kModel, "Dmedal01", 1);
        // An empty node stands in for a model that failed to load, so the throw runs on as usual.
        engine::Node* medal = model ? static_cast<engine::Node*>(model) : engine::Node::create();
        if (!medal || !mpFigures) break;
        medal->setPosition(at);
        mpFigures->addChild(medal, kFiguresZ);
        DischargeCoinParam coin;
        coin.node = medal;
        // Sideways speed varies about zero and the upward speed starts at 30 or more, both in
        // units per frame.
        coin.velocity = Point(static_cast<float>(Util::PresentationRand(30) - 15), static_cast<float>(Util::PresentationRand(25) + 30));
        if (i == 0) {
            // The first medal of a throw may stay hidden for a few frames, drawn at random; zero
            // shows it at once.
            const int hidden = Util::PresentationRand(3);
            if (hidden > 0) {
                coin.hiddenFrames = hidden;
                medal->setVisible(false);
            }
        }
        mCoins.push_back(coin);
    }
    // Adds the whole throw, even if the loop stopped early, so the label matches the schedule and
    // not the nodes made.
    mShownMedals += count;
    updateMedalLabel();
    return count;
}

// Advances each medal by one frame. With a start speed of 30 it rises 105 above the button, is
// level with it again on the 13th frame and is removed on the 14th.
void UITreasureResult::updateCoin() {
    const float floorY = mpCharaButton ? mpCharaButton->getPositionY() : mEggBase.y;
    // Landed medals go, so the list holds only those in the air.
    std::vector<DischargeCoinParam> flying;
    flying.reserve(mCoins.size());
    for (DischargeCoinParam& coin : mCoins) {
        // A hidden medal neither moves nor falls; its flight begins on the frame after it becomes
        // visible.
        if (coin.hiddenFrames > 0) {
            if (--coin.hiddenFrames == 0) coin.node->setVisible(true);
            flying.push_back(coin);
            continue;
        }
        coin.node->setPosition(coin.node->getPosition() + coin.velocity);
        coin.velocity.y -= kMedalFall;
        if (coin.node->getPositionY() < floorY) {
            // The parent lets go of the node here, so its entry must leave the list in the same
            // pass or the next frame would use a stale pointer.
            coin.node->removeFromParent();
            continue;
        }
        flying.push_back(coin);
    }
    mCoins.swap(flying);
}

void UITreasureResult::updateOverCoinCount() {
    if (++mCountUpFrames % kCountUpEvery != 0) return;
    // The label has nothing left to catch up once the thrown medals reach the total.
    if (mShownMedals >= mMedalCount) return;
    // Capped so the last step cannot pass the total: 98 of 100 with a step of 7 shows 100.
    mShownMedals = std::min(mShownMedals + mCountUpStep, mMedalCount);
    updateMedalLabel();
}

void UITreasureResult::updateMedalLabel() {
    if (mpMedalLabel && mpMedalSlot)
        setFontASNumberAndColor(mpMedalSlot, kMedalLabelName, mShownMedals, engine::Color3B::white());
}

// Reached from the end of the one-medal sequence and from the last tap; updateChara then waits for
// the last egg's animation.
void UITreasureResult::stateEggBreakEnd() { mState = STATE_EGG_BREAK; }

void UITreasureResult::stateEnd() {
    mState = STATE_END;
    // Without medals no egg was made, so there is none to hide.
    if (mMedalCount >= 1) {
        if (Widget* last = getEggStage(kEggStages - 1)) last->setVisible(false);
    }
    if (mpCastleButton) {
        mpCastleButton->setVisible(true);
        mpCastleButton->setEnabled(true);
    }
    if (mpCharaButton) mpCharaButton->setEnabled(false);
    if (MainController* town = MainController::mpInstance) town->requestFieldBadgeCount(true);
    if (mpTouchEffect) mpTouchEffect->setVisible(false);
}

void UITreasureResult::close() {
    // Makes a second call harmless, for example when the frame's close button and an error answer
    // both lead here.
    if (mbLeft) return;
    // Set before the frame is closed, since it also tells update and the destructor that leaving
    // is already taken care of.
    mbLeft = true;
    // Held to the end of the frame: the frame lets its content go on closing.
    retain();
    // The back key may close the window while its complete is still queued.
    if (MainController* town = MainController::mpInstance) town->removeActCmdByTarget(this);
    // An answer is still awaited, so the waiting mark is on. Resetting the state keeps the
    // destructor from switching it off again, and mbLeft prevents a new send.
    if (mReqState == REQ_SENT) {
        WaitingMark::waitOff();
        mReqState = REQ_NOT_SENT;
    }
    // Released at once, because the object may outlive this call and must not be found as the
    // current window in the meantime.
    if (Singleton<UITreasureResult>::mpInstance == this) Singleton<UITreasureResult>::mpInstance = nullptr;
    CslTownBasisWindow::closeWindow();
    stopAllActions();
    if (getParent()) removeFromParent();
    // Gives back the retain above, but only later, so callers such as update can still return
    // through this object.
    autorelease();
}

}  // namespace CslTown
