/*
 * Runs the castle defence editor as a step machine driven once a frame by update(), which first
 * turns button presses into a pending step or an edit and then lets updateStep() advance. The
 * opening steps put the bases and units on the field one at a time and build the unit bar and cost
 * gauge; after that the editor moves between viewing, editing, saving and leaving. The working
 * placement is mDefense, and the field layer shows it, each unit's model being tied to its record
 * by the unique tag. An edit therefore has to change both and then refresh the bar and the panel
 * icons. A save sends the placement as text, and leaving edit mode by the stop button reloads the
 * last text the player holds.
 */
#include "CastleTown/DeployUnitEditorMain.h"

#include <json/json.h>

#include <algorithm>
#include <cstdio>

#include "Battle/Scene/BattleLabels.h"
#include "Battle/Scene/BattleUnitSelectComponent.h"
#include "Battle/Scene/CostBallGauge.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/ActCmdBase.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CsltUIDefense.h"
#include "CastleTown/DeployUnit.h"
#include "CastleTown/KeyStr.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/ErrorDialog.h"
#include "GUI/GUIBase.h"
#include "GUI/WaitingMark.h"
#include "Util/Singleton.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "GUI/Text/LabelTTFDecoration.h"
#include "Util/MenuExclusiveBattle.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

// --- the unit bar

DeployUnitSelectLayer* DeployUnitSelectLayer::createWithUnitIDArray(
    const std::vector<BattleUnitSelectComponent::ButtonForm>& forms, int, int) {
    // No forms means no bar at all, so users of the bar have to expect null.
    if (forms.empty()) return nullptr;
    auto* bar = new DeployUnitSelectLayer();
    if (!bar->initWithUnitIDArray(forms, 0, true)) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

// A button's unit id is its tag less kTagSummonTop. A unit missing from the map counts as enabled
// with no number. For example {true, 2} gives a normal button showing 2, {false, 3} a grey one
// showing 3, and {false, 0} a grey and dark one showing 0.
void DeployUnitSelectLayer::updateButtonWithMap(const std::map<int, std::pair<bool, int>>& map) {
    for (BattleUnitSelectComponent::MenuItemUnitIcon* item : summonButtons()) {
        const int unitID = item->getTag() - kTagSummonTop;
        const auto it = map.find(unitID);
        const bool enabled = it == map.end() || it->second.first;
        const int count = it == map.end() ? -1 : it->second.second;
        if (enabled) {
            item->setGrayOff();
            item->setDark(false);
        } else {
            item->setGrayOn();
            item->setDark(count == 0);
        }
        // A negative count means there is no number to show, which is also how a unit missing from
        // the map arrives here.
        if (unitID == kNoCountUnitID || count < 0) item->noRemainCount();
        else item->setRemainCount(count);
    }
}

namespace DeployUnit {

namespace {

// "castle/setDefenseUnits" {"units": the placement's text}.
class ActCmdSetDefenseUnits : public CslTown::ActCmdBase {
public:
    static constexpr int kCmdID = 126;
    explicit ActCmdSetDefenseUnits(std::string units) : mUnits(std::move(units)) {}
    void toJson(Json::Value& out) const override {
        writeAct(out);
        // StaticString lets the JSON library keep the key's pointer without copying it, which is
        // right only for a string that lives as long as the program, such as this literal.
        out[Json::StaticString("units")] = mUnits;
    }
    int getCmdID() const override { return kCmdID; }

private:
    std::string mUnits;
};

// The window anchor at which resetCameraPos puts field position (0, 0).
const engine::Point kHomeAnchor(0.02113f, 0.21125f);
constexpr float kHomeZoomDamping = 0.6f;
// These delays are counted in update() calls: with 3, three calls only count down and the fourth
// enters the next step.
constexpr int kDelayAfterPause = 3;
constexpr int kDelayAfterBases = 3;
constexpr int kDelayAfterUnits = 8;
// The bar's drop is multiplied by the widget scale when used, the gauge's sideways shift is not.
constexpr float kBarHideDrop = 150.f;
constexpr float kGaugeHideShift = 100.f;
constexpr float kShowSeconds = 0.1f;

const DataBase::MasterData* master() { return DataBase::MasterData::existingMasterData(); }

// Null without master data as well as for an id that has no record, so callers test the result.
const DataBase::MasterUnitParameter* unitRecord(int id) {
    const DataBase::MasterData* m = master();
    return m ? m->mMasterUnitParameterArray.getMasterUnitParameterWithID(id, false) : nullptr;
}

// Looks in the battle database, which setupUser has to fill first; callers treat null as a unit
// that cannot be shown.
DataBase::UnitInfo* userUnit(int id) { return CLDB::GetUnitInfoWithUnitID(CLDB::GetCurrentUserID(), id); }

}  // namespace

EditorMain* EditorMain::create() {
    auto* editor = new EditorMain();
    if (!editor->init()) {
        delete editor;
        return nullptr;
    }
    editor->autorelease();
    return editor;
}

// A waiting mark still on would outlive the editor, so it is balanced here. Commands naming this
// editor as their callback target are withdrawn too, since their answer would otherwise reach a
// destroyed object.
EditorMain::~EditorMain() {
    if (mbBusy) WaitingMark::waitOff();
    if (CslTown::MainController* town = CslTown::MainController::mpInstance) town->removeActCmdByTarget(this);
}

// The order matters: the placement is read before the field info because it holds the field index,
// the field info before new bases are laid out on it, and both before setupField builds the
// picture.
bool EditorMain::init() {
    if (!engine::Layer::init()) return false;
    setName("DeployUnitEditor");
    mWinSize = engine::Director::getInstance()->getWinSize();
    mStep = STEP_START;
    // With the next step already pending, the first updateStep goes straight to the music step.
    mNextStep = STEP_MUSIC;
    mReturnStep = 0;
    setupUser();
    CslTown::PlayerInfo* player = getPlayerInfo();
    if (player) {
        mDefense.setWithJsonText(player->mDefenseData);
        mDefense.changeMaxCost(player->getDefenseCost());
    }
    mFieldInfo.testInitializeWithFieldIndex(mDefense.getFieldIndex(), master());
    // A placement without bases gets generated ones, so the base step has something to show. They
    // live only in mDefense until the player saves.
    if (mDefense.mBases.empty()) mDefense.relocateBase(mFieldInfo, master());
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(kTitleIcon, kTitleText, nullptr);
    mpMainPanel = CsltUIDefenseMain::create();
    mpEditPanel = CsltUIDefenseEdit::create();
    for (CsltUIDefenseBase* panel : {static_cast<CsltUIDefenseBase*>(mpMainPanel), static_cast<CsltUIDefenseBase*>(mpEditPanel)}) {
        if (!panel) continue;
        addChild(panel, kPanelZ);
        // Both panels start hidden, untouchable and paused, as the opening steps are still to run.
        panel->setVisible(false);
        panel->setTouchEnabled(false);
        panel->pauseSchedulerAndActions();
    }
    setUILocatedUnitIcon();
    setupField();
    scheduleUpdate();
    return true;
}

// Replaces the battle database's users with one dummy record for the current id and fills it from
// the town's player. userUnit and the unit bar look units up there, and mSelectable becomes the
// list of units the bar offers.
void EditorMain::setupUser() {
    CLDB::ClearAllUser();
    const unsigned id = CLDB::GetCurrentUserID();
    CLDB::AppendDummyUser(id);
    DataBase::UserInfo* user = CLDB::GetCurrentUserInfo();
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    if (!user) return;
    if (player) user->initWithCslTownPlayerInfo(player, false);
    mSelectable.clear();
    user->deck.enumerateUnitIDToSelectOfAll(mSelectable, true);
}

// If the ground cannot be made, the layer stays as a child but gets no castle and no tap callback.
// Without a positive field id the castle is left out as well, and mWallPositions stays empty.
void EditorMain::setupField() {
    mpFieldLayer = FieldLayer::create();
    if (!mpFieldLayer) return;
    addChild(mpFieldLayer, kFieldZ);
    if (!mpFieldLayer->initGround(mFieldInfo, true)) return;
    mpFieldLayer->setTouchPrio(kFieldTouchPriority);
    resetCameraPos();
    if (getBtlFieldID() > 0) {
        // The wall places collected here are used later for snapping taps, standing units on the
        // wall and flashing the summon area, so this has to come before any unit is placed.
        mpFieldLayer->locateCastleByBuguCastleID(getCastleLevel(), getCenterBuguCastleID(), getSideBuguCastleID(),
                                                 FXYH(2, 0, 0), false, &mWallPositions);
        mpFieldLayer->locateTownNodeBehindCastleWall(FXYH(2, 0, 0), false);
        mpFieldLayer->setSummonRangeLine(true);
        mpFieldLayer->setTapCallBack(this, static_cast<BattleFieldLayer::TapCallback>(&EditorMain::callbackTouchField));
    }
}

void EditorMain::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    // update() does nothing until this is set, so the opening steps wait for the scene transition
    // to end.
    mbEntered = true;
}

// --- queries

CslTown::PlayerInfo* EditorMain::getPlayerInfo() const {
    // A player whose deck holds no unit is treated like no player: the result is null, and the
    // level getters below then answer 1.
    if (CslTown::GetCurrentUserID() == 0) return nullptr;
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    std::vector<int> units;
    if (player) player->mDeck.getUnitIDArray(units);
    return player && !units.empty() ? player : nullptr;
}

int EditorMain::getCastleLevel() const {
    const CslTown::PlayerInfo* p = getPlayerInfo();
    return p ? p->getCastleLevel() : 1;
}

int EditorMain::getCenterWallLevel() const {
    const CslTown::PlayerInfo* p = getPlayerInfo();
    return p ? p->mCastleInfo.mCenterWallLv : 1;
}

int EditorMain::getSideWallLevel() const {
    const CslTown::PlayerInfo* p = getPlayerInfo();
    return p ? p->mCastleInfo.mSideWallLv : 1;
}

// The castle worn in slot 1 wins. With none worn, the id is derived from the wall levels; the
// helper yields both ids and the side one is dropped here.
int EditorMain::getCenterBuguCastleID() const {
    const CslTown::PlayerInfo* p = getPlayerInfo();
    const int worn = p ? p->mBuguCastles.getEquipBuguCastleID(1) : 0;
    if (worn > 0) return worn;
    int centre = 0, side = 0;
    FieldLayer::castleIDsOfWallLevels(getCenterWallLevel(), getSideWallLevel(), centre, side);
    return centre;
}

int EditorMain::getSideBuguCastleID() const {
    const CslTown::PlayerInfo* p = getPlayerInfo();
    // Slot 2 is the side castle, with the same fallback as the centre.
    const int worn = p ? p->mBuguCastles.getEquipBuguCastleID(2) : 0;
    if (worn > 0) return worn;
    int centre = 0, side = 0;
    FieldLayer::castleIDsOfWallLevels(getCenterWallLevel(), getSideWallLevel(), centre, side);
    return side;
}

// 0 stands for no selection and also for no bar, and isEnableLocateUnitAsEditor refuses both.
int EditorMain::getSelectedUnitID() const { return mpUnitBar ? mpUnitBar->getSelectedUnitID() : 0; }

// The pending step has to be 0 as well: after a press on save or back the current step is still
// the edit step for a moment, and a tap must not change the placement then.
bool EditorMain::isEnableLocateUnitAsEditor() const {
    return mbLocateEnabled && mStep == STEP_EDIT && mNextStep == 0 && mpFieldLayer && getSelectedUnitID() != 0;
}

// Counts commands still waiting in the queue as well as one being sent. Without a town controller
// nothing is busy, so the waiting steps cannot hang on it.
bool EditorMain::isTownQueueBusy() {
    CslTown::MainController* town = CslTown::MainController::mpInstance;
    return town && (town->isActCmdSending() || town->getActCmdCount() > 0);
}

// The flag covers this editor's own save until its callback has run; the queue test covers other
// commands of the town.
bool EditorMain::isWaitingPhp() const { return mbWaitingAnswer || isTownQueueBusy(); }

// --- the tutorial's hooks

void EditorMain::tutorialCameraControlByUserEnabled(bool on) {
    if (BattleFieldLayer* field = mpFieldLayer ? mpFieldLayer->getBattleFieldLayer() : nullptr)
        field->setScrollAndZoomByUserEnabled(on);
    if (mpMainPanel && !on) mpMainPanel->setDisableSummonsButton();
}

// Gives the window position of a button's centre, or the zero point when there is no bar, no menu
// or no such index.
engine::Point EditorMain::tutorialGetUnitButtonCenterScreenPos(int index) const {
    if (!mpUnitBar) return engine::Point();
    if (!mpUnitBar->getUnitMenu()) return engine::Point();
    const std::vector<engine::Node*>& buttons = mpUnitBar->getUnitMenu()->getChildren();
    const int count = static_cast<int>(buttons.size());
    if (index < 0 || index >= count) return engine::Point();
    // The index counts from the end of the child list: with 5 buttons, index 0 is child 4 and
    // index 4 is child 0.
    engine::Node* button = buttons[static_cast<size_t>(count - 1 - index)];
    return button->convertToWorldSpace(engine::Point(button->getContentSize().width / 2.f,
                                                     button->getContentSize().height / 2.f));
}

int EditorMain::tutorialGetSelectingButtonIdx() const { return mpUnitBar ? mpUnitBar->getSelectedButtonIdx() : 0; }

void EditorMain::tutorialSelectUnitEnabled(bool on) {
    if (mpUnitBar) mpUnitBar->setButtonsEnabled(on);
}

// --- the frame

void EditorMain::update(float) {
    // Buttons are read before the step advances, so a press takes effect in the same frame unless
    // a frame delay is running.
    if (!mbEntered || isEnd()) return;
    updateUI();
    updateStep();
    // Reacts once to each change of selection by playing the unit's voice and flashing the wall
    // places. A selection without a unit record passes an empty list instead.
    if (mpUnitBar && mpUnitBar->getSelectedUnitID() != mLastSelected) {
        mLastSelected = mpUnitBar->getSelectedUnitID();
        const DataBase::MasterUnitParameter* kind = unitRecord(mLastSelected);
        if (kind) {
            if (Sound::SoundManager* s = Singleton<Sound::SoundManager>::mpInstance) s->playVoice2D(kind->getVoiceID(0, 0), 1.f);
        }
        if (mpFieldLayer) mpFieldLayer->flashEnableSummonArea(kind ? mWallPositions : std::vector<FXYH>());
        mpUnitBar->clearTapEvents();
    }
    updateCostGauge();
}

void EditorMain::updateUI() {
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    // Once leaving is pending or begun, further presses are ignored. The comparison relies on the
    // order of the step constants, so a new step's number decides whether it still takes input.
    if (mStep >= STEP_LEAVE || mNextStep >= STEP_LEAVE) return;
    if (frame && frame->isBackPushed()) {
        frame->clearPushed();
        // Leaving sends no save, so edits not yet saved are dropped. It also overrides whatever
        // step was pending.
        mNextStep = STEP_LEAVE;
        return;
    }
    if (frame && frame->isClosePushed()) {
        frame->clearPushed();
        mNextStep = STEP_LEAVE;
        mbEndByClose = true;
        return;
    }
    // At most one panel action is carried out per frame, in the order of this chain, and
    // clearButton at the end drops the rest.
    if (!mpEditPanel || !mpEditPanel->isVisible()) return;
    if (mpEditPanel->isStop()) {
        mNextStep = STEP_VIEW;
        // Stopping discards the edits by going back to the player's stored text.
        placeBackUnit();
        mpEditPanel->exitEditMode();
    } else if (mpEditPanel->isSave()) {
        mNextStep = STEP_SAVE;
        // The step to go to after the answer; a refused save changes it to the edit step in the
        // callback.
        mReturnStep = STEP_VIEW;
        mpEditPanel->exitEditMode();
    } else if (mpEditPanel->isUndo()) {
        undoLocateUnit();
    } else if (mpEditPanel->isReset()) {
        eraseAllUnit(true);
    } else if (mpEditPanel->isChange()) {
        relocateAllBase(true);
    } else if (mpEditPanel->getChosenUnitID() != 0) {
        changeLeaderUnit(mpEditPanel->getChosenUnitID());
    }
    mpEditPanel->clearButton();
}

// Acts only on a change, which keeps waitOn and waitOff in pairs however often a waiting step
// calls it. The destructor relies on mbBusy telling whether the mark is on.
void EditorMain::setBusy(bool busy) {
    if (busy == mbBusy) return;
    if (busy) WaitingMark::waitOn();
    else WaitingMark::waitOff();
    mbBusy = busy;
}

// Runs once when a step becomes current, not on each frame of it. Viewing and saving move the
// camera home and slide the bar away, editing slides the bar in and refreshes its counts; other
// steps leave the display alone.
void EditorMain::enterStep(int step) {
    switch (step) {
        case STEP_VIEW:
        case STEP_SAVE:
            if (mpFieldLayer) mpFieldLayer->setTouchScrollEnabled(true);
            resetCameraPos();
            dispUnitSelectLayer(false, false);
            dispCostGauge(true, false);
            break;
        case STEP_EDIT:
            if (mpFieldLayer) mpFieldLayer->setTouchScrollEnabled(true);
            dispUnitSelectLayer(true, false);
            dispCostGauge(true, false);
            updateUnitSelectLayer();
            break;
        default: break;
    }
}

// A pending step of 0 means stay, so the current step's case runs again on the next call. Entering
// a step resets mSubCounter, which the base and unit steps use as their index.
void EditorMain::updateStep() {
    if (mFrameDelay > 0) {
        --mFrameDelay;
        return;
    }
    if (mNextStep != 0) {
        mStep = mNextStep;
        mNextStep = 0;
        mSubCounter = 0;
        enterStep(mStep);
    }
    switch (mStep) {
        case STEP_START: mNextStep = STEP_MUSIC; return;
        case STEP_MUSIC:
            if (Sound::SoundManager* s = Singleton<Sound::SoundManager>::mpInstance) s->playBriefingBGM();
            mNextStep = STEP_WAIT_QUEUE;
            return;
        case STEP_WAIT_QUEUE:
            // Town commands queued earlier are waited out under the waiting mark before anything
            // is placed.
            setBusy(isTownQueueBusy());
            if (!mbBusy) mNextStep = STEP_PAUSE;
            return;
        case STEP_PAUSE:
            mNextStep = STEP_BASES;
            mFrameDelay = kDelayAfterPause;
            return;
        case STEP_BASES:
            // One base per call: with 3 bases, the first three calls place indices 0, 1 and 2 and
            // the fourth goes on to the units.
            if (mSubCounter < static_cast<int>(mDefense.mBases.size())) {
                if (mpFieldLayer) mpFieldLayer->locateBaseModel(mDefense.mBases[static_cast<size_t>(mSubCounter)], true);
                ++mSubCounter;
                return;
            }
            mNextStep = STEP_UNITS;
            mFrameDelay = kDelayAfterBases;
            return;
        case STEP_UNITS:
            if (mSubCounter < static_cast<int>(mDefense.mLocations.size())) {
                const auto& l = mDefense.mLocations[static_cast<size_t>(mSubCounter)];
                // A unit missing from the user's records gets no model, but the counter still
                // moves on, so the step cannot stall on it.
                if (const DataBase::UnitInfo* unit = userUnit(l.unitID); unit && mpFieldLayer)
                    mpFieldLayer->locateUnit(*unit, l.pos, l.uniqueTag, false, true, mWallPositions);
                ++mSubCounter;
                // One call is skipped after each unit, so a unit appears on every second frame.
                mFrameDelay = 1;
                return;
            }
            mNextStep = STEP_TOOLS;
            mFrameDelay = kDelayAfterUnits;
            return;
        case STEP_TOOLS:
            // Both are created in their hidden places; entering the view step then slides the
            // gauge in.
            initCostGauge();
            initUnitSelectLayer();
            mNextStep = STEP_VIEW;
            if (mpEditPanel) mpEditPanel->exitEditMode();
            return;
        case STEP_VIEW:
            // The panels do the switching; this step only follows which of them is visible.
            if (mpMainPanel && !mpMainPanel->isVisible() && mpEditPanel && mpEditPanel->isVisible())
                mNextStep = STEP_EDIT;
            return;
        case STEP_EDIT:
            if (!mpEditPanel || !mpEditPanel->isVisible()) mNextStep = STEP_VIEW;
            return;
        case STEP_SAVE:
            // The pending step set below makes this send once per save. Without a town controller
            // nothing is sent, and the answer step ends at once.
            sendPhpSetDefenseUnits(mDefense.getJsonText());
            mNextStep = STEP_WAIT_ANSWER;
            if (mReturnStep == 0) mReturnStep = STEP_VIEW;
            return;
        case STEP_WAIT_ANSWER:
            // The callback has run by the time this opens, so mReturnStep already tells a refused
            // save from an accepted one.
            if (!isWaitingPhp()) {
                mNextStep = mReturnStep;
                mReturnStep = 0;
            }
            return;
        case STEP_WAIT_LEAVE:
            if (!isWaitingPhp()) mNextStep = STEP_LEAVE;
            return;
        case STEP_LEAVE:
            // Stays in this step, with the waiting mark on, until a save already sent has been
            // answered and the queue is empty.
            setBusy(isWaitingPhp());
            if (mbBusy) return;
            mNextStep = STEP_END;
            if (mbReentry) {
                if (Sound::SoundManager* s = Singleton<Sound::SoundManager>::mpInstance) s->stopAll();
                // The tutorial goes on from its saved step once the town has started again.
                if (CastleTownMain* scene = Singleton<CastleTownMain>::mpInstance) scene->reentry(false, false);
            } else {
                if (Sound::SoundManager* s = Singleton<Sound::SoundManager>::mpInstance) s->playTownBGM();
                if (CslTown::MainController* town = CslTown::MainController::mpInstance) town->refreshFieldBadge();
            }
            engine::log("DeployUnit: the defence editor ends (%s)", mbEndByClose ? "close" : "back");
            return;
        case STEP_13: mNextStep = STEP_END; return;
        default: return;
    }
}

// --- saving

void EditorMain::sendPhpSetDefenseUnits(const std::string& text) {
    CslTown::MainController* town = CslTown::MainController::mpInstance;
    if (!town) return;
    ActCmdSetDefenseUnits cmd(text);
    cmd.setCallback(this, actcmd_selector(EditorMain::callbackToSetDefenseUnits));
    town->addActCmd(cmd);
    town->sendActCmdForce();
    // Keeps exactly the text that was sent, because the callback stores this one with the player
    // and not whatever mDefense holds by then.
    mSentText = text;
    mbWaitingAnswer = true;
}

// The saved text is replaced only once the server took it; a refusal shows
// the error and goes back to edit mode with the placement kept.
void EditorMain::callbackToSetDefenseUnits(const Json::Value&) {
    mbWaitingAnswer = false;
    // Success is judged by the command manager's last error, where 0 means accepted; the answer's
    // JSON is not read.
    mSaveError = CslTown::ActCmdMgr::msLastErr;
    if (mSaveError == 0) {
        if (CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo()) player->mDefenseData = mSentText;
        return;
    }
    ErrorDialog::createForCurScene("DLT_ERR_CONNECT", mSaveError, nullptr, nullptr);
    // Replaces the return to viewing that the save button had set. The panel has to switch to edit
    // mode too, since the edit step falls back to viewing while its panel is hidden.
    mReturnStep = STEP_EDIT;
    if (mpMainPanel) mpMainPanel->changeToEditMode();
}

// --- taps on the field

void EditorMain::callbackTouchField(BattleFieldLayer* layer) {
    if (!layer) return;
    engine::Point point;
    // Two forms of the same tap are passed on: the picture point finds the cell, the window point
    // places the alert mark.
    layer->getTouchesController().getTapPicturePoint(point);
    tapFieldAt(point, layer->getTouchesController().getTapWinPoint());
}

// The placement's own limits are asked first, then the cell is found and checked, and
// locateNeoUnit does the placing. The two limits with a message play a refusal sound; a bad cell
// gets an alert mark at the finger.
void EditorMain::tapFieldAt(const engine::Point& point, const engine::Point& screenPoint) {
    if (!isEnableLocateUnitAsEditor()) return;
    const int unitID = getSelectedUnitID();
    const int code = mDefense.isEnableLocateUnitID_RC(unitID, true);
    if (code == DefenseUnitsInfo::RC_INTERCEPT) {
        dispWarningMessage("WARN_DEFENCE_INTERCEPT_MAX", mDefense.getValueOfDefenceInterceptMax());
        if (Sound::SoundManager* s = Singleton<Sound::SoundManager>::mpInstance) s->playSE("SE_NG_VOICE1", 1.f, 0.f);
        return;
    }
    if (code == DefenseUnitsInfo::RC_LARGE) {
        dispWarningMessage("WARN_DEFENCE_L_SIZE_MAX", mDefense.getValueOfDefenceLSizeMax());
        if (Sound::SoundManager* s = Singleton<Sound::SoundManager>::mpInstance) s->playSE("SE_NG_VOICE1", 1.f, 0.f);
        return;
    }
    // Other refusals end without a message or mark.
    if (code != DefenseUnitsInfo::RC_OK) return;
    const DataBase::MasterUnitParameter* kind = unitRecord(unitID);
    if (!kind) return;
    IXYH cell;
    bool accepted = getTappedPos(cell, point, kind->mountWall != 0);
    if (accepted && cell.h < 1) {
        // Ground taps count only in columns 1 to 8, so 0 and 9 are refused. The test has to come
        // before the clamp into the summon columns, which would hide how far outside the tap was.
        // Wall cells, with a height of 1 or more, skip both.
        accepted = cell.x >= 1 && cell.x <= 8;
        cell.x = std::min(std::max(cell.x, kSummonColumns.min), kSummonColumns.max);
    }
    if (accepted && locateNeoUnit(unitID, cell, true)) return;
    if (engine::Sprite* mark = BtlClient::CreateAlertMark()) {
        mark->setPosition(convertToNodeSpace(screenPoint));
        addChild(mark, kAlertZ);
    }
}

// Tries the wall places first for a unit that may stand there, and falls back to the ground under
// the tap. False means the tap hit neither.
bool EditorMain::getTappedPos(IXYH& cell, const engine::Point& point, bool useWall) const {
    if (!mpFieldLayer) return false;
    const BtlClient::FieldCoordInfo& coords = mpFieldLayer->getCoordInfo();
    FXYH pos;
    bool found = false;
    if (useWall && !mWallPositions.empty())
        found = coords.getCloseFxyhArrayPosWithPoint(pos, point, mWallPositions, FXYH());
    if (!found) found = coords.getFieldPos(pos, point);
    if (!found) return false;
    const DataBase::MasterUnitParameter* kind = unitRecord(getSelectedUnitID());
    // The picture is drawn shifted by these offsets, so they are taken off again to get the
    // position the unit stands on.
    if (kind) pos = FXYH(pos.x - kind->getDrawOfsX(), pos.y - kind->getDrawOfsY(), pos.h - kind->getDrawOfsH());
    const float height = pos.h;
    cell.set(pos);
    // Keeps the cell on the field: a width of 20 allows columns 0 to 19, and the inner maximum
    // keeps the upper bound at 0 when the width is 0.
    cell.x = std::min(std::max(cell.x, 0), std::max(0, coords.getTotalWidth() - 1));
    cell.y = std::min(std::max(cell.y, 0), std::max(0, coords.depth - 1));
    // Height decides between wall and ground later, so it is made unambiguous: 0.5 becomes at
    // least 1 even if the conversion gave 0, while 0.05 becomes exactly 0.
    cell.h = height > 0.1f ? std::max(cell.h, 1) : 0;
    return true;
}

// The placement record decides first, and a refusal returns before the field is touched. Once
// recorded, the result is true even if no model could be made.
bool EditorMain::locateNeoUnit(int unitID, const IXYH& cell, bool withEffect) {
    const DataBase::UnitInfo* unit = userUnit(unitID);
    if (!mpFieldLayer || !unit) return false;
    if (mDefense.pushLocation_RC(unitID, cell) != DefenseUnitsInfo::RC_OK) return false;
    updateUnitSelectLayer();
    // Read back after the push because the record carries the unique tag, which removeUnit later
    // needs to find the model.
    const DefenseUnitsInfo::LocationInfo& placed = mDefense.refLastLocation();
    if (mpFieldLayer->locateUnit(*unit, placed.pos, placed.uniqueTag, false, withEffect, mWallPositions))
        mbUnitPlaced = true;
    setUILocatedUnitIcon();
    return true;
}

// Writes the leader to the current user at once, without waiting for a save. placeBackUnit
// therefore calls it again after the reload, which takes back a discarded change.
void EditorMain::setDefenseLeader() {
    if (CslTown::GetCurrentUserID() != 0) CslTown::SetCurrentUserDefenseLeaderUnitID(mDefense.getLeaderUnitID());
}

// A unit whose model could not be made is dropped as well, so that undo never sticks on it.
void EditorMain::undoLocateUnit() {
    if (mDefense.isEnablePopLocation() && mpFieldLayer) {
        // The model goes first, because its tag is read from the record that the next line
        // removes.
        mpFieldLayer->removeUnit(mDefense.refLastLocation().uniqueTag, true);
        mDefense.popLocation_RC();
        mbUnitPlaced = false;
        updateUnitSelectLayer();
        setDefenseLeader();
    }
    setUILocatedUnitIcon();
}

void EditorMain::eraseAllUnit(bool withEffect) {
    if (!mDefense.isEnableEraseAllUnit() || !mpFieldLayer) return;
    // The tags are needed to find the models, so this loop has to run before the records are
    // erased.
    for (const auto& l : mDefense.mLocations) mpFieldLayer->removeUnit(l.uniqueTag, withEffect);
    mDefense.eraseAllLocation_RC();
    setDefenseLeader();
    mbUnitPlaced = false;
    updateUnitSelectLayer();
    setUILocatedUnitIcon();
}

// Brings field and record back to the player's stored text. Models are removed by their old tags
// before the reload, then everything is put up again without effects.
void EditorMain::placeBackUnit() {
    if (mpFieldLayer) {
        for (const auto& l : mDefense.mLocations) mpFieldLayer->removeUnit(l.uniqueTag, false);
        mpFieldLayer->removeAllBaseModel(false);
    }
    CslTown::PlayerInfo* player = getPlayerInfo();
    // Carried across the reload so that the cost limit in force stays the same whether the text is
    // read or the placement is cleared.
    const int maxCost = mDefense.getMaxCost();
    if (player) mDefense.setWithJsonText(player->mDefenseData);
    else mDefense.clear();
    mDefense.changeMaxCost(maxCost);
    if (mDefense.mBases.empty()) mDefense.relocateBase(mFieldInfo, master());
    setDefenseLeader();
    if (mpFieldLayer) {
        for (const auto& l : mDefense.mLocations) {
            if (const DataBase::UnitInfo* unit = userUnit(l.unitID))
                mpFieldLayer->locateUnit(*unit, l.pos, l.uniqueTag, false, false, mWallPositions);
        }
        for (const IXYH& base : mDefense.mBases) mpFieldLayer->locateBaseModel(base, false);
    }
    mbUnitPlaced = false;
    updateUnitSelectLayer();
    setUILocatedUnitIcon();
}

// Lays out new bases for this field and leaves the units where they are. The old models vanish at
// once; the effect applies to the new ones.
void EditorMain::relocateAllBase(bool withEffect) {
    if (mpFieldLayer) mpFieldLayer->removeAllBaseModel(false);
    mDefense.relocateBase(mFieldInfo, master());
    if (mpFieldLayer) {
        for (const IXYH& base : mDefense.mBases) mpFieldLayer->locateBaseModel(base, withEffect);
    }
}

void EditorMain::changeLeaderUnit(int unitID) {
    // A refused leader changes neither the icons nor the current user.
    if (!mDefense.setLeaderUnitID(unitID)) return;
    setUILocatedUnitIcon();
    setDefenseLeader();
}

// Fills both panels with the same icons and greys the undo and reset buttons when there is nothing
// to take back.
void EditorMain::setUILocatedUnitIcon() {
    if (!mpMainPanel || !mpEditPanel) return;
    std::vector<int> ids;
    mDefense.getLocatedUnitIDArray(ids, true);
    // A leader id of 0 means none was chosen, and the plate then goes to the default leader if
    // that unit is placed.
    const int leader = mDefense.getLeaderUnitID() == 0 ? DefenseUnitsInfo::kDefaultLeaderUnitID : mDefense.getLeaderUnitID();
    mpMainPanel->setUnitIcon(-1, 0, 0);
    mpEditPanel->setUnitIcon(-1, 0, 0);
    int leaderIndex = -1;
    // Limited by the icons of the main panel: with 8 units and 6 icons, the last two are left out,
    // and a leader among them leaves the plate index at -1.
    const int count = std::min(static_cast<int>(ids.size()), mpMainPanel->getUnitIconCount());
    for (int i = 0; i < count; ++i) {
        const DataBase::UnitInfo* unit = userUnit(ids[static_cast<size_t>(i)]);
        const int level = unit ? unit->level : 1;
        mpMainPanel->setUnitIcon(i, ids[static_cast<size_t>(i)], level);
        mpEditPanel->setUnitIcon(i, ids[static_cast<size_t>(i)], level);
        if (ids[static_cast<size_t>(i)] == leader) leaderIndex = i;
    }
    mpMainPanel->setLeaderPlate(leaderIndex);
    mpEditPanel->setLeaderPlate(leaderIndex);
    mpEditPanel->setUndoButtonGray(!mDefense.isEnablePopLocation());
    mpEditPanel->setAllResetButtonGray(!mDefense.isEnableEraseAllUnit());
}

void EditorMain::resetCameraPos() {
    if (mpFieldLayer)
        mpFieldLayer->setCameraAt(engine::Point(0.f, 0.f), kHomeAnchor,
                                  FieldLayer::cameraScale(kHomeZoomDamping, BattleFieldLayer::kStartScale));
}

// --- the bar and the gauge

void EditorMain::initUnitSelectLayer() {
    if (mpUnitBar) {
        mpUnitBar->removeFromParent();
        mpUnitBar = nullptr;
    }
    if (mSelectable.empty()) return;
    std::vector<BattleUnitSelectComponent::ButtonForm> forms;
    BattleUnitSelectComponent::SetButtonFormByReferenceDataBase(forms, mSelectable, CLDB::GetCurrentUserID(), 0);
    mpUnitBar = DeployUnitSelectLayer::createWithUnitIDArray(forms, 3, 999);
    if (!mpUnitBar) return;
    mpUnitBar->setMenuInEnabled(true);
    addChild(mpUnitBar, kBarZ);
    // The shown and hidden places are both worked out from this fixed home, so repeated sliding
    // cannot drift.
    mBarHome = mpUnitBar->getPosition() + engine::Point(-50.f, 0.f);
    // Taken over now, so that a selection present from the start does not play a voice in the next
    // frame.
    mLastSelected = mpUnitBar->getSelectedUnitID();
    dispUnitSelectLayer(false, true);
    updateUnitSelectLayer();
}

// Gives each selectable unit whether it may be placed now and how many are left. It has to be
// called after each change of the placement, or the bar would show old counts.
void EditorMain::updateUnitSelectLayer() {
    if (!mpUnitBar) return;
    std::map<int, std::pair<bool, int>> map;
    for (int id : mSelectable)
        map[id] = {mDefense.isEnableLocateUnitID_RC(id, false) == DefenseUnitsInfo::RC_OK, mDefense.getRemainUnitCount(id)};
    mpUnitBar->updateButtonWithMap(map);
}

void EditorMain::initCostGauge() {
    if (mpCostGauge) {
        mpCostGauge->removeFromParent();
        mpCostGauge = nullptr;
    }
    CslTown::PlayerInfo* player = getPlayerInfo();
    const int capacity = player ? player->getDefenseCost() : kDefaultCapacity;
    // The gauge shows the cost still free, not the cost used: a limit of 100 with 35 placed gives
    // 65.
    mpCostGauge = BtlClient::CostBallGauge::createWithCost(mDefense.getMaxCost() - mDefense.getCurrentCost(), capacity,
                                                           false, false);
    if (!mpCostGauge) return;
    mpCostGauge->setPosition(engine::Point(0.f, -10.f));
    addChild(mpCostGauge, kGaugeZ);
    // Created at (0, -10), the gauge has its shown place at (0, 140) and its hidden one at (-100,
    // 140).
    mGaugeHome = mpCostGauge->getPosition() + engine::Point(0.f, 150.f);
    dispCostGauge(false, true);
}

void EditorMain::dispUnitSelectLayer(bool shown, bool immediate) {
    if (!mpUnitBar) return;
    const engine::Point to =
        shown ? mBarHome : mBarHome - engine::Point(0.f, kBarHideDrop * getWidgetScaleOnScreen());
    // A slide still running would go on pulling towards its old target, so it is stopped before
    // the new position is set.
    mpUnitBar->stopAllActions();
    if (immediate) mpUnitBar->setPosition(to);
    else mpUnitBar->runAction(engine::MoveTo::create(kShowSeconds, to));
}

void EditorMain::dispCostGauge(bool shown, bool immediate) {
    if (!mpCostGauge) return;
    const engine::Point to = shown ? mGaugeHome : mGaugeHome - engine::Point(kGaugeHideShift, 0.f);
    mpCostGauge->stopAllActions();
    if (immediate) mpCostGauge->setPosition(to);
    else mpCostGauge->runAction(engine::MoveTo::create(kShowSeconds, to));
}

void EditorMain::updateCostGauge() {
    if (!mpCostGauge) return;
    CslTown::PlayerInfo* player = getPlayerInfo();
    // The player's defence cost can change while the editor is open. The gauge gets its capacity
    // when it is created, so it is rebuilt, and then shown at once because initCostGauge leaves it
    // hidden.
    if (player && player->getDefenseCost() != mDefense.getMaxCost()) {
        mDefense.changeMaxCost(player->getDefenseCost());
        initCostGauge();
        dispCostGauge(true, true);
        if (!mpCostGauge) return;
    }
    mpCostGauge->updateCurrentCost(mDefense.getMaxCost() - mDefense.getCurrentCost(), 0, 0);
}

// Only the number is put into the downloaded text, so a stray conversion in it cannot read beyond the value.
void EditorMain::dispWarningMessage(const char* textID, int value) {
    Util::TextManager* texts = Util::TextManager::getInstance();
    const char* format = texts ? texts->getText(textID) : nullptr;
    std::string text = format ? format : "";
    // Only the first %d is replaced: "up to %d units" with 3 becomes "up to 3 units". A text
    // without one is shown unchanged, and a missing text becomes an empty string.
    const size_t at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(value));
    // Cuts by bytes, after the number has been put in.
    if (text.size() > 1024) text.resize(1024);
    liblabelttfdecoration::LabelTTFDecoration* label = BtlClient::CreateWarningMessage(text, 0.2f, 1.5f);
    if (!label) return;
    // The tag keeps a single warning on screen. The old one is removed only once the new label
    // exists.
    if (engine::Node* previous = getChildByTag(kTagWarning)) previous->removeFromParent();
    label->setPosition(engine::Point(0.5f * mWinSize.width, 0.7f * mWinSize.height));
    addChild(label, kWarningZ, kTagWarning);
}

// Without an editor the scene is still returned, only empty; null means the scene itself could not
// be made.
engine::Scene* scene() {
    engine::Scene* s = engine::Scene::create();
    if (EditorMain* editor = s ? EditorMain::create() : nullptr) s->addChild(editor);
    return s;
}

// Goes back to the scene beneath on the director's stack, so the editor's scene has to have been
// pushed on top of it.
void replaceSceneToExit() { engine::Director::getInstance()->popScene(); }

}  // namespace DeployUnit
