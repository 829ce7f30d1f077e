/*
 * Drives the two defence panels, one for an overview with the cost purchase and one for editing
 * the placement, on a shared base for names, icons and leader plates. The panels find each other
 * through their static mpInstance and swap by showing one and hiding the other. The edit panel
 * turns released button names into flags that stay up until clearButton. The main panel runs a
 * step machine in which each step function returns the next step, from price dialog through ruby
 * confirmation to the server command and its answer. mPrice, mShortage and mNeedRuby carry the
 * purchase between those steps.
 */
#include "CastleTown/CsltUIDefense.h"

#include <cstdio>
#include <cstring>

#include "CastleTown/ActCmdBase.h"
#include "CastleTown/ActCmdBuyShortage.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/KeyStr.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/ui/ResBatch.h"
#include "CastleTown/ui/UIBuyDefenseCostDialog.h"
#include "CastleTown/ui/UILackDialog.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "GUI/Text/GUIFont.h"
#include "GUI/WaitingMark.h"
#include "GUI/Widgets/UnitIcon.h"
#include "Util/JsonValue.h"
#include "Util/Singleton.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace {

// A missing text manager or text gives an empty string, so the result can go straight into a label
// or a std::string.
const char* text(const char* id) {
    Util::TextManager* texts = Util::TextManager::getInstance();
    const char* t = texts ? texts->getText(id) : nullptr;
    return t ? t : "";
}

// May be null; the update code checks it before asking for a released name.
InputManager* input() { return Singleton<InputManager>::mpInstance; }

bool contains(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

constexpr int kMoneyItem = 1;
const engine::Color3B kDimmed(80, 80, 80);
const engine::Color3B kNormal(255, 255, 255);
const engine::Color3B kPriceShort(255, 80, 80);

// The position in this list is the index that setUnitIcon and setLeaderPlate take, so index 0 is
// the leader's frame.
constexpr const char* kMainFrames[] = {"leader_frame", "sub_frame1", "sub_frame2", "sub_frame3",
                                       "sub_frame4",   "sub_frame5", "sub_frame6"};
// Same indexing for the edit panel; handleRelease also uses the position as the key into
// mUnitOfButton.
constexpr const char* kEditFrames[] = {"kyara_button1", "kyara_button2", "kyara_button3", "kyara_button4",
                                       "kyara_button5", "kyara_button6", "kyara_button7"};

// "castle/buyDefenseCost": the next defence cost level.
class ActCmdBuyDefenseCost : public CslTown::ActCmdBase {
public:
    static constexpr int kCmdID = 130;
    void toJson(Json::Value& out) const override { writeAct(out); }
    int getCmdID() const override { return kCmdID; }
};

}  // namespace

// --- the common base

CsltUIDefenseBase::CsltUIDefenseBase(const char* name, const char* layout)
    : GUIBase(name, layout, engine::Point(0.f, 0.f), 0, 0), mScreenName(name) {}

// Shared first half of both panels' init. A panel scaled beyond kMaxWidgetScale is shrunk back to
// it: with a limit of 1.2 and a scale of 1.5 the extra factor would be 0.8.
bool CsltUIDefenseBase::initBase() {
    if (!GUIBase::init()) return false;
    const float scale = getWidgetScaleOnScreen();
    if (scale > kMaxWidgetScale) setExtraScaleFactor(kMaxWidgetScale / scale);
    setupTouchEvent();
    return true;
}

// Sight, touch and scheduling change together. Pausing stops the panel's update, so a hidden panel
// polls no input and its cool-down or purchase step stands still until it is shown again.
void CsltUIDefenseBase::setShown(bool shown) {
    setVisible(shown);
    setTouchEnabled(shown);
    if (shown) resumeSchedulerAndActions();
    else pauseSchedulerAndActions();
}

// A null widget or a missing label is passed over, so callers can hand in the result of a lookup
// unchecked.
void CsltUIDefenseBase::setConstText(engine::ui::Widget* widget, const char* labelName, const char* textID,
                                     bool cached) {
    auto* label = widget ? dynamic_cast<engine::ui::Label*>(getChildByNameRec(widget, labelName)) : nullptr;
    if (!label) return;
    label->setText(text(textID));
    // The cached font draws white over the buttons; plain labels are black.
    label->setColor(cached ? engine::Color3B(255, 255, 255) : engine::Color3B(0, 0, 0));
}

// Tries the name with the screen's prefix first, such as "UIDefenseEdit.undo_button", then the
// bare name, because buttons and plain frames are named differently in the layout.
engine::ui::Widget* CsltUIDefenseBase::findWidget(const char* name) const {
    const std::string registered = mScreenName + "." + name;
    if (engine::ui::Widget* w = getChildByNameRec(mpRootWidget, registered)) return w;
    return getChildByNameRec(mpRootWidget, name);
}

// Shows the plate at the given index and hides the others, so an index outside the list, such as
// -1, hides them all.
void CsltUIDefenseBase::setLeaderPlateWithFrameNameArray(const char* const* frames, int count, int index) {
    for (int i = 0; i < count; ++i) {
        engine::ui::Widget* frame = findWidget(frames[i]);
        engine::ui::Widget* plate = frame ? getChildByNameRec(frame, "image_leader") : nullptr;
        if (plate) plate->setVisible(i == index);
    }
}

// Jumps in place: the offset is zero, so the widget lands where it started and repeating it does
// not make it drift. The closing nullptr ends the argument list of the sequence.
engine::Action* CsltUIDefenseBase::createJumpAction(float height) {
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(kJumpPause), engine::JumpBy::create(kJumpSeconds, engine::Point(0.f, 0.f), height, 1),
        nullptr));
}

// Index 3 gives "unitIcon03". The name is how a later call finds the icon it has to replace.
std::string CsltUIDefenseBase::getGUIUnitIconName(int index) {
    char name[32];
    std::snprintf(name, sizeof(name), "unitIcon%02d", index);
    return name;
}

// A negative index empties every frame, an index past the end is ignored, and a valid one replaces
// the icon in that frame.
void CsltUIDefenseBase::setUnitIconWithFrameNameArray(const char* const* frames, int count, int index, int unitID,
                                                      int level, float scale) {
    auto removeIcon = [](engine::ui::Widget* frame, const std::string& name) {
        if (engine::ui::Widget* old = frame ? frame->getChildByName(name) : nullptr) old->removeFromParent();
    };
    if (index < 0) {
        for (int i = 0; i < count; ++i) removeIcon(findWidget(frames[i]), getGUIUnitIconName(i));
        return;
    }
    if (index >= count) return;
    engine::ui::Widget* frame = findWidget(frames[index]);
    if (!frame) return;
    const std::string name = getGUIUnitIconName(index);
    // The old icon goes before the new one is made, so two never overlap; if creation fails the
    // frame is left empty.
    removeIcon(frame, name);
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    // Without a player the icon is built with an empty custom name.
    const std::string custom = player ? player->getUnitCustomName(unitID) : std::string();
    GUIUnitIcon* icon = GUIUnitIcon::create(unitID, custom.c_str(), level, 0, true, 0);
    if (!icon) return;
    icon->setName(name);
    icon->setScale(scale);
    frame->addChild(icon);
}

// --- the edit panel

CsltUIDefenseEdit* CsltUIDefenseEdit::mpInstance = nullptr;

// Registers the newest panel as the one the main panel will switch to.
CsltUIDefenseEdit::CsltUIDefenseEdit() : CsltUIDefenseBase(kScreenName, kLayoutFile) { mpInstance = this; }

CsltUIDefenseEdit::~CsltUIDefenseEdit() {
    // A newer panel may have registered meanwhile, and its entry must survive the destruction of
    // this one.
    if (mpInstance == this) mpInstance = nullptr;
}

// Returns an autoreleased panel, or null after giving back the reference when init fails; the
// caller has to add it to a parent to keep it.
CsltUIDefenseEdit* CsltUIDefenseEdit::create() {
    auto* panel = new CsltUIDefenseEdit();
    if (!panel->init()) {
        panel->release();
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

// Sets the fixed texts and starts the hint's jumping; the plates follow a little later.
bool CsltUIDefenseEdit::init() {
    if (!initBase()) return false;
    static const struct {
        const char* button;
        const char* textID;
    } kTexts[] = {{"undo_button", "DEF_UNDO"},
                  {"reset_button", "DEF_RESET"},
                  {"change_button", "DEF_FORT"},
                  {"save_button", "DEF_SAVE"},
                  {"stop_button", "DEF_CANCEL"}};
    for (const auto& t : kTexts) setConstText(findWidget(t.button), "text", t.textID, true);
    if (auto* doc = dynamic_cast<engine::ui::Label*>(getChildByNameRec(mpRootWidget, "rede_text"))) {
        doc->setText(text("DEF_DOC_CHANGE_LEADER"));
        doc->runAction(createJumpAction(8.f));
    }
    // The plates are looked up when the delay of 0.1 seconds is over, not now. The action runs on
    // the panel itself, so the captured pointer belongs to the node that carries the action.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::CallFunc::create([this] {
                                           for (const char* frame : kEditFrames) {
                                               engine::ui::Widget* b = findWidget(frame);
                                               engine::ui::Widget* plate = b ? getChildByNameRec(b, "image_leader") : nullptr;
                                               if (plate) plate->runAction(createJumpAction(8.f));
                                           }
                                       }),
                                       nullptr));
    scheduleUpdate();
    return true;
}

// Handles at most one release per update and touches just those whose name contains this screen's
// name, leaving others for their own panels.
void CsltUIDefenseEdit::update(float dt) {
    GUIBase::update(dt);
    InputManager* in = input();
    const char* released = in ? in->getLastReleasedName(false) : nullptr;
    const std::string name = released ? released : "";
    if (mCoolDown > 0) {
        // Counted in updates, not seconds. Releases on this panel during the count are thrown
        // away, so they do not fire once it ends.
        --mCoolDown;
        if (!name.empty() && contains(name, kScreenName)) in->clearLastReleased();
        return;
    }
    if (name.empty() || !contains(name, kScreenName)) return;
    // A release left over from before the panel was hidden is discarded instead of acted on.
    if (!isVisible()) {
        in->clearLastReleased();
        return;
    }
    handleRelease(name);
    in->clearLastReleased();
}

// Each button raises its flag once; while the flag is up, further presses do nothing and make no
// sound, until clearButton lowers it. The unit buttons are tried when none of the five commands
// matches.
void CsltUIDefenseEdit::handleRelease(const std::string& name) {
    if (contains(name, "UIDefenseEdit.undo_button")) {
        if (!mbUndo) {
            Sound::SoundManager::playSE4UI_Close();
            mbUndo = true;
        }
    } else if (contains(name, "UIDefenseEdit.reset_button")) {
        if (!mbReset) {
            // Starts the pause in update, so taps that follow a reset are swallowed for
            // kResetCoolDown updates.
            mCoolDown = kResetCoolDown;
            Sound::SoundManager::playSE4UI_Decide();
            mbReset = true;
        }
    } else if (contains(name, "UIDefenseEdit.change_button")) {
        if (!mbChange) {
            Sound::SoundManager::playSE4UI_Decide();
            mbChange = true;
        }
    } else if (contains(name, "UIDefenseEdit.save_button")) {
        if (!mbSave) {
            Sound::SoundManager::playSE4UI_Decide2();
            mbSave = true;
        }
    } else if (contains(name, "UIDefenseEdit.stop_button")) {
        if (!mbStop) {
            Sound::SoundManager::playSE4UI_Cancel();
            mbStop = true;
        }
    } else {
        for (int i = 0; i < kUnitButtons; ++i) {
            // A substring match is enough here because none of the seven button names is contained
            // in another.
            if (!contains(name, (std::string("UIDefenseEdit.") + kEditFrames[i]).c_str())) continue;
            const auto it = mUnitOfButton.find(i);
            // A button without a unit stays silent and leaves the earlier choice in mChosenUnitID.
            if (it == mUnitOfButton.end() || it->second == 0) return;
            mChosenUnitID = it->second;
            Sound::SoundManager::playSE4UI_Decide();
            effectUnitButton(i);
            return;
        }
    }
}

// Keeps the button-to-unit map in step with the icons: a negative index clears both, otherwise the
// unit is stored for handleRelease to look up.
void CsltUIDefenseEdit::setUnitIcon(int index, int unitID, int level) {
    if (index < 0) mUnitOfButton.clear();
    else mUnitOfButton[index] = unitID;
    setUnitIconWithFrameNameArray(kEditFrames, kUnitButtons, index, unitID, level, 0.75f);
}

void CsltUIDefenseEdit::setLeaderPlate(int index) { setLeaderPlateWithFrameNameArray(kEditFrames, kUnitButtons, index); }

// The counterpart of changeToEditMode: brings back the main panel, the window frame and the
// gauges, then hides this panel. Each of the others may be absent.
void CsltUIDefenseEdit::exitEditMode() {
    if (CsltUIDefenseMain* main = CsltUIDefenseMain::mpInstance) main->setShown(true);
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->open(true, true, true);
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->openGauges();
    setShown(false);
}

// Lowers every flag and forgets the chosen unit, which makes the buttons answer again.
void CsltUIDefenseEdit::clearButton() {
    mbUndo = mbChange = mbReset = mbStop = mbSave = false;
    mChosenUnitID = 0;
}

// Changes the colour alone; a press on the grey button still reaches handleRelease and raises
// mbUndo.
void CsltUIDefenseEdit::setUndoButtonGray(bool grey) {
    setColorAll(findWidget("undo_button"), grey ? kDimmed : kNormal);
}

void CsltUIDefenseEdit::setAllResetButtonGray(bool grey) {
    setColorAll(findWidget("reset_button"), grey ? kDimmed : kNormal);
}

// Enlarges the button at once and lets it shrink back to normal size over 0.1 seconds.
void CsltUIDefenseEdit::effectUnitButton(int index) {
    if (index < 0 || index >= kUnitButtons) return;
    engine::ui::Widget* button = findWidget(kEditFrames[index]);
    if (!button) return;
    button->setScale(1.2f);
    button->runAction(engine::ScaleTo::create(0.1f, 1.f));
}

// --- the main panel

CsltUIDefenseMain* CsltUIDefenseMain::mpInstance = nullptr;

CsltUIDefenseMain::CsltUIDefenseMain() : CsltUIDefenseBase(kScreenName, kLayoutFile) { mpInstance = this; }

// Can run in the middle of a purchase, so it takes down the waiting mark it put up and gives back
// the dialogs.
CsltUIDefenseMain::~CsltUIDefenseMain() {
    if (mbBusy) WaitingMark::waitOff();
    if (mpErrorDialog) mpErrorDialog->release();
    removeDialogs();
    // Queued commands hold this panel as their callback target; they are removed so an answer does
    // not arrive at a destroyed object.
    if (CslTown::MainController* town = CslTown::MainController::mpInstance) town->removeActCmdByTarget(this);
    if (mpInstance == this) mpInstance = nullptr;
}

CsltUIDefenseMain* CsltUIDefenseMain::create() {
    auto* panel = new CsltUIDefenseMain();
    if (!panel->init()) {
        panel->release();
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

// Ends by filling in price and button state, so mPrice and mbSummonsEnabled are set before the
// first update reads them.
bool CsltUIDefenseMain::init() {
    if (!initBase()) return false;
    engine::ui::Widget* left = getChildByNameRec(mpRootWidget, "null_left");
    setConstText(left, "asterisk_text", "DEF_BUY_COST_EXT", true);
    setConstText(findWidget("summons_button"), "text_summons", "DEF_BUY_COST", true);
    setConstText(getChildByNameRec(mpRootWidget, "defenese_frame"), "text", "DEF_CURRENT", false);
    setConstText(findWidget("edit_button"), "text", "DEF_EDIT", true);
    setCostBtnText();
    scheduleUpdate();
    return true;
}

// Runs one step per update; a step returned here is executed on the next update. An unknown value
// falls back to STEP_MAIN.
void CsltUIDefenseMain::update(float dt) {
    GUIBase::update(dt);
    switch (mStep) {
        case STEP_MAIN: mStep = stepFunc_STEP_MAIN(); break;
        case STEP_CNFM_RES: mStep = stepFunc_STEP_CNFM_RES(); break;
        case STEP_CNFM_RUBY: mStep = stepFunc_STEP_CNFM_RUBY(); break;
        case STEP_CNFM_SHOP: mStep = stepFunc_STEP_CNFM_SHOP(); break;
        case STEP_BUY_COST: mStep = stepFunc_STEP_BUY_COST(); break;
        case STEP_BUY_COST_WAIT: mStep = stepFunc_STEP_BUY_COST_WAIT(); break;
        case STEP_ERROR_DIALOG_WAIT: mStep = stepFunc_STEP_ERROR_DIALOG_WAIT(); break;
        default: mStep = STEP_MAIN; break;
    }
}

int CsltUIDefenseMain::stepFunc_STEP_MAIN() {
    InputManager* in = input();
    const char* released = in ? in->getLastReleasedName(false) : nullptr;
    const std::string name = released ? released : "";
    if (name.empty() || !contains(name, kScreenName)) return STEP_MAIN;
    // Cleared before the visibility test, so a press on a hidden panel is used up and not acted on
    // when it reappears.
    in->clearLastReleased();
    if (!isVisible()) return STEP_MAIN;
    if (contains(name, "UIDefenseMain.edit_button")) {
        Sound::SoundManager::playSE4UI_Decide();
        changeToEditMode();
    } else if (contains(name, "UIDefenseMain.summons_button") && mbSummonsEnabled) {
        Sound::SoundManager::playSE4UI_Decide();
        const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
        if (!player) return STEP_MAIN;
        engine::safeAssign(mpCostDialog, CslTown::UIBuyDefenseCostDialog::create(player->mDefenseCostLevel, mPrice));
        if (!mpCostDialog) return STEP_MAIN;  // the last step
        CslTown::MainController* town = CslTown::MainController::mpInstance;
        mpCostDialog->open(town && town->getGUILayer() ? town->getGUILayer() : getParent());
        return STEP_CNFM_RES;
    }
    return STEP_MAIN;
}

// A dialog may already have left its parent by itself, yet it is still retained here; hence the
// parent check before removal and the release in either case.
void CsltUIDefenseMain::removeDialogs() {
    if (mpCostDialog && mpCostDialog->getParent()) mpCostDialog->removeFromParent();
    engine::safeRelease(mpCostDialog);
    if (mpConfirmDialog && mpConfirmDialog->getParent()) mpConfirmDialog->removeFromParent();
    engine::safeRelease(mpConfirmDialog);
}

// The money button weighs the price against the capacity and the money held.
int CsltUIDefenseMain::stepFunc_STEP_CNFM_RES() {
    if (!mpCostDialog) return STEP_MAIN;
    // Closing by the close button or losing the parent both count as a refusal.
    if (mpCostDialog->isClosedByCloseButton() || !mpCostDialog->getParent()) {
        removeDialogs();
        return STEP_MAIN;
    }
    // Until the money button has been pressed, the step keeps returning itself.
    if (mpCostDialog->getLastButton() != UIDialogBase::DLG_BTN_MONEY) return STEP_CNFM_RES;
    CslTown::ResBatch batch;
    batch.setResUnit(kMoneyItem, mPrice);
    removeDialogs();
    if (batch.isOverageThanMaxRes(true)) {
        CslTown::MainController* town = CslTown::MainController::mpInstance;
        // One warning is shown, for the first resource the batch reports.
        if (town && !batch.getErrors().empty()) town->setWarnTextCost(batch.getErrors().front().itemType);
        return STEP_MAIN;
    }
    if (batch.isShortage(true)) {
        // If this opens no dialog, the next step finds mpConfirmDialog empty and returns to
        // STEP_MAIN.
        openRubyConfirmDlg(batch);
        return STEP_CNFM_RUBY;
    }
    // setCostBtnText may have left a shortage from when the button was last drawn. Zeroing both
    // keeps STEP_BUY_COST from adding a ruby purchase that is no longer needed.
    mShortage = 0;
    mNeedRuby = 0;
    return STEP_BUY_COST;
}

// Takes the missing amount and its ruby price from the batch into the members that STEP_BUY_COST
// later sends. With less than 1 missing no dialog is opened.
void CsltUIDefenseMain::openRubyConfirmDlg(CslTown::ResBatch& batch) {
    const CslTown::ResUnitElement::ResUnitBase* money = batch.itemTypeToInstPtr(kMoneyItem);
    mShortage = money ? money->getShortageCount() : 0;
    mNeedRuby = batch.calcNeedRuby();
    if (mShortage < 1) return;
    const std::string title = text("DEF_BUY_COST");
    engine::safeAssign(mpConfirmDialog, static_cast<UIDialogBase*>(CslTown::UIUtil::createShortageKeenDlg(
                                            mShortage, mNeedRuby, title.c_str(), nullptr)));
}

// Rubies for the missing money: paid only once the player said so.
int CsltUIDefenseMain::stepFunc_STEP_CNFM_RUBY() {
    if (!mpConfirmDialog) return STEP_MAIN;
    if (mpConfirmDialog->getState() != UIDialogBase::STATE_CLOSED && mpConfirmDialog->getParent()) {
        return STEP_CNFM_RUBY;
    }
    // The answer is read before removeDialogs releases the dialog that holds it.
    const bool ruby = !mpConfirmDialog->isClosedByCloseButton() &&
                      mpConfirmDialog->getLastButton() == UIDialogBase::DLG_BTN_RUBY;
    removeDialogs();
    if (!ruby) return STEP_MAIN;
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    const int held = player ? player->getRubyCount() : 0;
    // A negative ruby price is not accepted as payable. With 30 needed and 12 held the purchase
    // stops here and the next dialog reports 18 missing.
    if (mNeedRuby >= 0 && held >= mNeedRuby) return STEP_BUY_COST;
    const std::string title = text("DEF_BUY_COST");
    engine::safeAssign(mpConfirmDialog, static_cast<UIDialogBase*>(CslTown::UIUtil::createShortageRubyDlg(
                                            mNeedRuby - held, title.c_str(), nullptr)));
    return mpConfirmDialog ? STEP_CNFM_SHOP : STEP_MAIN;
}

// Waits for the notice about missing rubies to go away; whatever was pressed, this step ends in
// STEP_MAIN without a purchase.
int CsltUIDefenseMain::stepFunc_STEP_CNFM_SHOP() {
    if (mpConfirmDialog && mpConfirmDialog->getState() != UIDialogBase::STATE_CLOSED &&
        mpConfirmDialog->getParent())
        return STEP_CNFM_SHOP;
    removeDialogs();
    return STEP_MAIN;
}

int CsltUIDefenseMain::stepFunc_STEP_BUY_COST() {
    CslTown::MainController* town = CslTown::MainController::mpInstance;
    if (!town) return STEP_MAIN;
    // Lowered before sending, so an earlier answer cannot end the coming wait.
    mbAnswered = false;
    // The missing money is bought first, so it is queued ahead of the command that spends it. Both
    // go out together with sendActCmdForce.
    if (mNeedRuby > 0 && mShortage > 0) town->addActCmd(CslTown::ActCmdBuyShortageMoney(mShortage));
    ActCmdBuyDefenseCost buy;
    buy.setCallback(this, actcmd_selector(CsltUIDefenseMain::buyDefenseCostCallback));
    town->addActCmd(buy);
    town->sendActCmdForce();
    WaitingMark::waitOn();
    // Remembers that the waiting mark is up, so the answer step or the destructor takes it down
    // once.
    mbBusy = true;
    return STEP_BUY_COST_WAIT;
}

// Polls the flag that buyDefenseCostCallback raises. Success redraws the button for the new level;
// an error code goes into a dialog and its own waiting step.
int CsltUIDefenseMain::stepFunc_STEP_BUY_COST_WAIT() {
    if (!mbAnswered) return STEP_BUY_COST_WAIT;
    if (mbBusy) WaitingMark::waitOff();
    mbBusy = false;
    mNeedRuby = 0;
    if (mError != 0) {
        ErrorDialog* dialog = ErrorDialog::createForCurScene("DLT_ERR_CONNECT", mError, nullptr, nullptr);
        if (dialog) {
            // Retained because the dialog takes itself off its parent, and the waiting step still
            // has to ask it for that parent afterwards.
            dialog->retain();
            mpErrorDialog = dialog;
        }
        return STEP_ERROR_DIALOG_WAIT;
    }
    setCostBtnText();
    return STEP_MAIN;
}

int CsltUIDefenseMain::stepFunc_STEP_ERROR_DIALOG_WAIT() {
    // The dialog removes itself once a button is pressed.
    if (mpErrorDialog && mpErrorDialog->getParent()) return STEP_ERROR_DIALOG_WAIT;
    if (mpErrorDialog) mpErrorDialog->release();
    mpErrorDialog = nullptr;
    return STEP_MAIN;
}

// Raises mbAnswered before anything else, so the waiting step ends on an error or a missing player
// too.
void CsltUIDefenseMain::buyDefenseCostCallback(const Json::Value& answer) {
    mbAnswered = true;
    mError = CslTown::ActCmdMgr::msLastErr;
    if (mError != 0) return;
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    if (!player) return;
    // The level goes up by one as a default; an integer defenseCostID in the answer then overrides
    // it. From level 4 the result is 5, unless the answer says otherwise.
    ++player->mDefenseCostLevel;
    if (CslTownWidget* hud = CslTownWidget::mpInstance) {
        hud->kickKeenEffect();
        hud->kickRubyEffect();
    }
    if (Util::JsonValue::isInt(answer, "defenseCostID"))
        player->mDefenseCostLevel = Util::JsonValue::getInt(answer, "defenseCostID");
}

// Full-size icons here, against 0.75 in the edit panel; the index rules are those of the shared
// method.
void CsltUIDefenseMain::setUnitIcon(int index, int unitID, int level) {
    setUnitIconWithFrameNameArray(kMainFrames, kUnitIcons, index, unitID, level, 1.f);
}

void CsltUIDefenseMain::setLeaderPlate(int index) { setLeaderPlateWithFrameNameArray(kMainFrames, kUnitIcons, index); }

void CsltUIDefenseMain::clearButton() { mbAnswered = false; }

// Closes the gauges and the window frame, shows the edit panel and hides this one, which also
// pauses this panel's steps until exitEditMode shows it again.
void CsltUIDefenseMain::changeToEditMode() {
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->closeGauges();
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->close(true);
    if (CsltUIDefenseEdit* edit = CsltUIDefenseEdit::mpInstance) edit->setShown(true);
    setShown(false);
}

int CsltUIDefenseMain::calcNeedRuby(int price) const {
    CslTown::ResBatch batch;
    batch.setResUnit(kMoneyItem, price);
    // Called for its work on the batch, the answer is not used; the purchase step likewise runs
    // this check before it asks for the ruby price.
    batch.isShortage(true);
    const int rubies = batch.calcNeedRuby();
    return rubies < 1 ? 0 : rubies;
}

// Recomputes price, shortage and button state from the player's cost level; run at init and after
// each successful purchase. The button is enabled when the level has a record with a positive
// money price, and dimmed otherwise.
void CsltUIDefenseMain::setCostBtnText() {
    mPrice = 0;
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    const DataBase::MasterData* m = DataBase::MasterData::existingMasterData();
    // The lookup tolerates a level without a record, which the code below treats as nothing left
    // to buy.
    const DataBase::MasterSummonsBall* record =
        player && m ? m->mMasterSummonsBallArray.getRecord(player->mDefenseCostLevel, false) : nullptr;
    engine::ui::Widget* left = getChildByNameRec(mpRootWidget, "null_left");
    engine::ui::Widget* button = findWidget("summons_button");
    if (record) setLabelOfCurrentMaxCost(record->cost);
    mbSummonsEnabled = record && record->money > 0;
    if (mbSummonsEnabled) {
        mPrice = record->money;
        // A price of 5000 with 3200 held leaves 1800 missing and colours the number as short. With
        // 6000 held the result is -1000, no rubies are needed and the number keeps its normal
        // colour.
        mShortage = mPrice - (player ? player->getKeenCount() : 0);
        mNeedRuby = mShortage < 1 ? 0 : calcNeedRuby(mPrice);
        if (button) {
            setEnabledAndVisibility(button, true, true);
            setColorAll(button, kNormal);
            button->setTouchEnabled(true);
            GUIBase::createGUIFontForNumberWithParent(button, "NC_money", "costNum", mPrice, 0, 1,
                                                      mShortage > 0 ? kPriceShort : kNormal);
        }
    } else {
        if (!record && button) setVisibility(button, "icon_summons", false);
        if (left) setEnabledAndVisibility(left, "asterisk_text", false, true);
        if (button) {
            setEnabledAndVisibility(button, true, true);
            setColorAll(button, kDimmed);
            // Blocks touches on the widget; mbSummonsEnabled, already false here, blocks a release
            // that still comes through by name.
            button->setTouchEnabled(false);
        }
    }
    setConstText(mpRootWidget, "text_max", "DEF_MAX", true);
}

// Reuses the number made by an earlier call and changes its value, so repeated refreshes do not
// stack several numbers on the same place.
void CsltUIDefenseMain::setLabelOfCurrentMaxCost(int value) {
    engine::ui::Widget* left = getChildByNameRec(mpRootWidget, "null_left");
    if (!left) return;
    if (auto* number = dynamic_cast<GUIFont*>(getChildByNameRec(left, "NR_number"))) {
        number->setNumber(value);
        return;
    }
    GUIBase::createGUIFontForNumberWithParent(left, "NR_place", "NR_number", value, 0, 1, kNormal);
}

// Puts the button into the same dimmed state from outside. A later setCostBtnText works the state
// out again from the record and can enable it once more.
void CsltUIDefenseMain::setDisableSummonsButton() {
    engine::ui::Widget* button = findWidget("summons_button");
    if (engine::ui::Widget* left = getChildByNameRec(mpRootWidget, "null_left"))
        setEnabledAndVisibility(left, "asterisk_text", false, true);
    if (!button) return;
    setEnabledAndVisibility(button, true, true);
    setColorAll(button, kDimmed);
    button->setTouchEnabled(false);
    mbSummonsEnabled = false;
}
