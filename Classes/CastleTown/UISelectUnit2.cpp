/*
 * Lets several units be numbered in the order they are tapped and sends that numbering to the
 * server. UISelectUnit2 works on onHoldIndex; UISelectSubLeader reuses its grid, badge and sending
 * code with subLeaderIndex and its own limits, labels and messages. A tap edits mWorking, and the
 * badges, count label and panel are then redrawn from it. mSecond feeds the sorted mDisplay and,
 * for sub-leaders, is the selection to return to. The decide button copies mWorking to mSent and
 * queues the command; the player's unit records are written from mSent in the callback, once no
 * error is reported.
 */
#include "CastleTown/UISelectUnit2.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/ActCmdUnitLists.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UIUnitDetail.h"
#include "CastleTown/UnitQuery.h"
#include "CastleTown/UnitScreenLetters.h"
#include "CastleTown/lab/LabScreenUtil.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "GUI/WaitingMark.h"
#include "GUI/Widgets/UnitIcon.h"
#include "Util/JsonValue.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace CslTown {

using engine::ui::Widget;

namespace {

constexpr const char* kTemplateName = "CsltSelUnt2.unit_button";
constexpr const char* kIconName = "unit_icon";
constexpr float kDesignWidth = 960.f;
// Tints multiply the icon's colours, so 128 of 255 shows it at about half brightness and 255
// leaves it unchanged.
const engine::Color3B kDark(128, 128, 128);
const engine::Color3B kBright(255, 255, 255);

Widget* child(Widget* parent, const char* name) { return parent ? GUIBase::getChildByNameRec(parent, name) : nullptr; }

const UnitInfo* ownUnit(int unitID) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player && unitID > 0 ? player->getDeckInfo().mUnits.getByUnitID(unitID) : nullptr;
}

// The writable counterpart of ownUnit, used when an accepted selection is stored in the player's
// records.
UnitInfo* ownUnitToWrite(int unitID) {
    PlayerInfo* player = GetCurrentPlayerInfo();
    return player && unitID > 0 ? player->getDeckInfo().mUnits.getByUnitID(unitID) : nullptr;
}

const DataBase::MasterUnitParameter* unitRecord(int unitID) {
    const DataBase::MasterData* m = DataBase::MasterData::sharedMasterData();
    return m && unitID > 0 ? m->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitID, false) : nullptr;
}

// Gives 0 without master data, which the sub-leader screen's getLeftUnitID takes as showing no
// unit in the panel.
int tuning(int id) {
    const DataBase::MasterData* m = DataBase::MasterData::sharedMasterData();
    return m ? m->mMasterValueArray.getRecordValueByID(id, true) : 0;
}

// The highest position among the entries, and whose it is.
template <class Position>
int lastAdded(const UISelectUnitElement::UnitParamList& list, Position positionOf) {
    // Positions are handed out in the order of tapping, so the highest one marks the latest unit.
    // Starting at 0 leaves out unselected entries, and an empty selection returns 0.
    int best = 0, unit = 0;
    for (const UISelectUnitElement::UnitParam& entry : list)
        if (positionOf(entry) > best) {
            best = positionOf(entry);
            unit = entry.unitID;
        }
    return unit;
}

int onHoldOf(const UISelectUnitElement::UnitParam& entry) { return entry.onHoldIndex; }
int subLeaderOf(const UISelectUnitElement::UnitParam& entry) { return entry.subLeaderIndex; }

// Takes the unit at `position` off and closes the gap behind it.
template <class Field>
void leave(UISelectUnitElement::UnitParamList& list, int position, Field field) {
    // Taking position 2 from 1, 2, 3 leaves 1, 0, 2. The position must be passed by value: callers
    // read it from an entry of this same list, and a reference would turn to 0 halfway through the
    // loop.
    for (UISelectUnitElement::UnitParam& entry : list) {
        int& value = entry.*field;
        if (value == position) value = 0;
        else if (value > position) --value;
    }
}

template <class Field>
int countOf(const UISelectUnitElement::UnitParamList& list, Field field) {
    // As leave keeps the positions free of gaps, this count is also the highest position in use,
    // and count + 1 is the next free one.
    return static_cast<int>(std::count_if(list.begin(), list.end(), [field](const auto& e) { return e.*field > 0; }));
}

}  // namespace

// --- creation -----------------------------------------------------------------------------

UISelectUnit2::UISelectUnit2(MainController* controller)
    : GUIBase(kName, kLayoutFile, engine::Point(0.f, 0.f), 0, kTouchPriority),
      Singleton<UISelectUnit2>(this),
      mpController(controller) {}

UISelectUnit2::~UISelectUnit2() {
    if (mpDetail) mpDetail->release();
}

UISelectUnit2* UISelectUnit2::create(MainController& controller) {
    MainController* town = &controller;
    return createTakingOver<UISelectUnit2>([town] { return new UISelectUnit2(town); });
}

// Both screens occupy the one Singleton slot of UISelectUnit2, which is why that type is named
// second: a live screen of either kind gives way to the new one.
UISelectSubLeader* UISelectSubLeader::create(MainController& controller) {
    MainController* town = &controller;
    return createTakingOver<UISelectSubLeader, UISelectUnit2>([town] { return new UISelectSubLeader(town); });
}

bool UISelectUnit2::init() {
    if (!GUIBase::init()) return false;
    InputManager::getInstance();
    setupTouchEvent();
    // Runs while hidden too; handleReleased and the explain rotation therefore test isVisible
    // themselves.
    scheduleUpdate();
    setVisible(false);
    return true;
}

bool UISelectUnit2::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    return engine::ui::TouchGroup::ccTouchBegan(touch, event);
}

void UISelectUnit2::onExit() {
    GUIBase::onExit();
    // Only a panel under some other parent is taken off here. The reference in mpDetail is kept
    // until close or the destructor.
    if (mpDetail && mpDetail->getParent() && mpDetail->getParent() != this) mpDetail->removeFromParent();
}

std::string UISelectUnit2::unitButtonName(int unitID) { return "unt" + std::to_string(unitID); }

// Fills two "%d" in turn, relying on replaceString filling one per call. For "%d/%d" with 3 and
// 12, the first pass gives "3/%d"; the number starts at 0 and is one character long, so the search
// resumes at 1 and the result is "3/12".
std::string UISelectUnit2::formatNumbers(const std::string& format, int a, int b) {
    std::string once, twice;
    UIUtil::replaceString(format, "%d", std::to_string(a), once);
    // Only what follows the first number is searched, so a number written
    // into the text is never taken for the second "%d".
    const size_t first = format.find("%d");
    // Without a placeholder there is no first number to skip, and the text is returned as it is.
    if (first == std::string::npos) return once;
    const size_t after = first + std::to_string(a).size();
    UIUtil::replaceString(once.substr(after), "%d", std::to_string(b), twice);
    return once.substr(0, after) + twice;
}

std::string UISelectUnit2::formatNumber(const std::string& format, int a) {
    std::string out;
    UIUtil::replaceString(format, "%d", std::to_string(a), out);
    return out;
}

// --- set-up ---------------------------------------------------------------------------------

void UISelectUnit2::setup(const UISelectUnitElement::UnitParamList& units, const Config& config) {
    // Has to run first: it fills mWorking, mOnHoldMax and mExtraWidth, which the labels read, and
    // builds the buttons that the refresh at the end marks.
    setupCommon(units, config);
    setupSelectCountLabel();
    setupExplainLabel();
    if (mConfig.showDetailPanel) setupUnitDetailPanel(mConfig);
    refreshUnitButton(true);
    setVisible(false);
}

void UISelectUnit2::setupCommon(const UISelectUnitElement::UnitParamList& units, const Config& config) {
    mConfig = config;
    // The text is copied because the caller's pointer may not outlive this call; the stored
    // pointer is cleared so nothing uses it later.
    mTitleKey = config.mTitleKey ? config.mTitleKey : "";
    mConfig.mTitleKey = nullptr;
    mTemporaryUnitID = 0;
    if (const PlayerInfo* player = GetCurrentPlayerInfo()) mOnHoldMax = player->getOnHoldUnitMax();
    // At a fitted width of 1136 this is 176, and the root is centred by moving 88. Narrower
    // screens than 960 give 0.
    mExtraWidth = std::max(0.f, getFittedSize().width - kDesignWidth);
    if (mpRootWidget) mpRootWidget->setPositionX(mExtraWidth / 2.f);
    setupVer2(units, child(mpRootWidget, "frame_tab"));
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) {
        frame->setTitle(mConfig.mTitleIcon, mTitleKey.c_str(), nullptr);
        setLocalZOrder(frame->getBGZ() + 1);
    }
    setLabelText("possession_text", UIUtil::textOf("UI_TXT_UNI_HAVE"), false);
    if (engine::ui::Label* count = unitScreenLetters(mpRootWidget, "NR_number"))
        count->setText(std::to_string(mWorking.size()));
    if (auto* view = dynamic_cast<engine::ui::ScrollView*>(child(mpRootWidget, "ScrollView"))) {
        view->setVisible(true);
        view->setEnabled(true);
        view->jumpToTop();
    }
    UISelectUnitElement::showSortSwitches(this, mSortType);
    // Both buttons start switched off; UISelectSubLeader::setup turns button_clear on again
    // afterwards.
    for (const char* name : {"CsltSelUnt2.button_link", "CsltSelUnt2.button_clear"})
        setEnabledAndVisibility(name, false, false);
}

void UISelectUnit2::setupVer2(const UISelectUnitElement::UnitParamList& units, Widget*) {
    // Taps change mWorking alone. mSecond stays as given, so it can serve as the source for
    // sorting and as a selection to go back to.
    mWorking = units;
    mSecond = units;
    mSortType = UISelectUnitElement::getDefaultSortType();
    if (!mGrid.layout(this, mpRootWidget, kTemplateName, mExtraWidth, mWorking.size())) return;
    for (size_t i = 0; i < mWorking.size(); ++i) {
        Widget* button = mGrid.cloneTemplate();
        if (!button) continue;
        setupCloneButton(button, mGrid.placeOf(static_cast<int>(i)), mWorking[i]);
        mGrid.add(mWorking[i].unitID, button);
    }
    mGrid.finish();
    // The sorted list decides only where buttons stand. Its positions may lag behind the taps, so
    // badges and counts are read from mWorking instead.
    UISelectUnitElement::sortUnitIDArr(mSortType, mSecond, mDisplay);
    mGrid.place(mDisplay);
}

void UISelectUnit2::setupCloneButton(Widget* button, const engine::Point& place,
                                     const UISelectUnitElement::UnitParam& entry) {
    // Named before it is registered under kName, because handleReleased reads the unit from names
    // such as "CsltSelUnt2.unt10001".
    button->setName(unitButtonName(entry.unitID));
    InputManager::getInstance()->setupTouchEvent(button, kName);
    button->setPosition(place);
    button->setEnabled(true);
    button->setVisible(true);
    button->setTouchEnabled(true);
    if (Widget* holder = child(button, "unit"); holder && unitRecord(entry.unitID)) {
        const UnitInfo* own = ownUnit(entry.unitID);
        if (GUIUnitIcon* icon = GUIUnitIcon::create(entry.unitID, GetUnitName(entry.unitID), own ? own->mLv : 1, 0,
                                                    true, 0)) {
            icon->setName(kIconName);
            holder->addChild(icon);
        }
    }
    if (Widget* pivot = child(button, "pivot_condition")) {
        // The pivot turns transparent without passing its opacity on to what hangs under it.
        pivot->setCascadeOpacityEnabled(false);
        pivot->setOpacity(0);
    }
    // This screen marks its selection with numbered badges, so the check mark of the shared button
    // stays hidden.
    if (Widget* check = child(button, "unit_check")) check->setVisible(false);
}

// Shared by both screens, which differ only in the display type they pass. An existing panel is
// kept and set up again, so a second call does not create another one.
void UISelectUnit2::setupDetailPanelAs(const Config& config, int displayType) {
    if (!mpDetail) {
        UIUnitDetail* panel = UIUnitDetail::createBeside(this, mpController);
        if (!panel) return;
        mpDetail = panel;
    }
    UIUnitDetail::Config panelConfig;
    panelConfig.mUnitID = config.mUnitID;
    panelConfig.mDisplayType = displayType;
    panelConfig.mbSimple = true;
    panelConfig.mBgKind = UIUnitDetail::BG_BENCH;
    panelConfig.mBgRecordID = 1;
    panelConfig.condButtonAllowed = false;
    panelConfig.arrowsAllowed = true;
    mpDetail->setup(panelConfig);
    // Set as an absolute value, so setting the panel up again does not move it a second time.
    mpDetail->setPositionX(-mExtraWidth / 2.f);
    mpDetail->open();
    mpDetail->setEnableDecideBtn(true);
}

void UISelectUnit2::setupUnitDetailPanel(const Config& config) {
    setupDetailPanelAs(config, UIUnitDetail::DISPLAY_ON_HOLD);
}

// The label is searched for inside the named frame and not from the root, since the bench and
// sub-leader frames are both searched for the same label name. A count of 2 with a limit of 5
// fills the two numbers of the text in that order.
void UISelectUnit2::writeCountLabel(const char* frameName, int count, int most) {
    Widget* frame = child(mpRootWidget, frameName);
    if (engine::ui::Label* label = unitScreenLetters(frame, "NC_number"))
        label->setText(formatNumbers(UIUtil::textOf("UI_TXT_UNI_PAGES"), count, most));
}

void UISelectUnit2::setupSelectCountLabel() {
    if (Widget* frame = child(mpRootWidget, "bench_frame")) {
        frame->setVisible(true);
        // The frame already moves with the root by half the extra width. Adding the other half
        // makes it 176 at a fitted width of 1136, so the frame keeps its distance from the right
        // edge.
        frame->setPositionX(frame->getPositionX() + mExtraWidth / 2.f);
    }
    setLabelText("bench_text", UIUtil::textOf("UI_TXT_ON_HOLD_MAX"), false);
    updateSelectCountLabel();
}

void UISelectUnit2::updateSelectCountLabel() {
    writeCountLabel("bench_frame", countOf(mWorking, &UISelectUnitElement::UnitParam::onHoldIndex), mOnHoldMax);
}

// Remembers the label's name as well as the texts, because the rotation in update writes to that
// label later. With no texts the frame is hidden.
void UISelectUnit2::setupExplainTexts(std::vector<std::string> ids, const char* frameName, const char* labelName) {
    mExplainTexts = std::move(ids);
    mExplainLabel = labelName;
    mExplain.reset();
    if (Widget* frame = child(mpRootWidget, frameName)) frame->setVisible(!mExplainTexts.empty());
    updateExplainLabel();
}

void UISelectUnit2::setupExplainLabel() {
    // The on-hold texts use comment_frame, so the other frame is hidden; the sub-leader screen
    // does it the other way round.
    if (Widget* leader = child(mpRootWidget, "leader_frame")) leader->setVisible(false);
    const PlayerInfo* player = GetCurrentPlayerInfo();
    // Texts, not ids: the second one carries the number of units still needed.
    setupExplainTexts({UIUtil::textOf("UI_TXT_UNI_ON_HOLD_EXPLAIN0"),
                       formatNumber(UIUtil::textOf("UI_TXT_UNI_ON_HOLD_EXPLAIN1"), player ? player->mNextOnHoldUnitCount : 0),
                       UIUtil::textOf("UI_TXT_UNI_ON_HOLD_EXPLAIN2")},
                      "comment_frame", "comment_text");
}

void UISelectUnit2::updateExplainLabel() {
    // An empty list would make the modulo below divide by zero.
    if (mExplainTexts.empty()) return;
    setLabelText(mExplainLabel.c_str(), mExplainTexts[mExplain.index() % mExplainTexts.size()], false);
}

// --- open and close ----------------------------------------------------------------------------

void UISelectUnit2::open() {
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) {
        frame->open(true, true, true);
        // A standalone screen has no caller polling for back and close, so both are enabled here
        // and handled by update, which also reopens the town display closed below.
        if (mbStandalone) frame->setBackCloseEnabled(true, true);
    }
    if (mbStandalone)
        if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->close();
    setVisible(true);
    setTouchEnabled(true);
    guiOpen();
}

void UISelectUnit2::close() {
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) {
        // Presses are cleared so that the next window using the same frame does not react to them.
        frame->clearPushed();
        frame->close(false);
    }
    setVisible(false);
    setTouchEnabled(false);
    if (mpDetail) {
        mpDetail->close();
        // The panel is detached while our reference still keeps it alive; that reference is given
        // up last.
        if (mpDetail->getParent()) mpDetail->removeFromParent();
        engine::safeRelease(mpDetail);
    }
}

bool UISelectUnit2::isBackPushed() const { return LabScreenUtil::isFrameBackPushed(); }
bool UISelectUnit2::isClosePushed() const { return LabScreenUtil::isFrameClosePushed(); }

// --- the selection -------------------------------------------------------------------------------

UISelectUnitElement::UnitParam* UISelectUnit2::workingEntry(int unitID) {
    // The pointer leads into mWorking, so it must not be kept across an assignment to that list.
    return unitID > 0 ? mWorking.findByUnitID(unitID) : nullptr;
}

// After a removal this falls back to the unit that now has the highest position, or to 0 when none
// is left.
int UISelectUnit2::getLeftUnitID() const { return lastAdded(mWorking, onHoldOf); }

void UISelectUnit2::refuse(const char* textID) {
    Sound::SoundManager::playSE4UI_Ng();
    if (mpController) mpController->setWarningText(UIUtil::textOf(textID).c_str(), kWarningSeconds);
}

// Toggles a unit on the bench and returns whether the selection changed; the caller redraws only
// then. A unit already on it is taken off. For a new one, its own eligibility is tested before the
// free places, so the warning names the reason that removing others would not cure.
bool UISelectUnit2::unitButtonPushed(int unitID) {
    UISelectUnitElement::UnitParam* entry = workingEntry(unitID);
    if (!entry) return false;
    if (entry->onHoldIndex > 0) {
        leave(mWorking, entry->onHoldIndex, &UISelectUnitElement::UnitParam::onHoldIndex);
        Sound::SoundManager::playSE4UI_Cancel();
        return true;
    }
    if (!isAbleOnHold(unitID)) {
        refuse("WARN_ON_HOLD_ERR_CANT");
        return false;
    }
    const int count = countOf(mWorking, &UISelectUnitElement::UnitParam::onHoldIndex);
    if (count >= mOnHoldMax) {
        refuse("WARN_ON_HOLD_ERR_MAX");
        return false;
    }
    // The count was taken before this entry had a position, so with two units on the bench the new
    // one becomes number 3.
    entry->onHoldIndex = count + 1;
    if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) sound->playNormalUnitVoice2D(unitID);
    return true;
}

// Decide is enabled again after every change, including for unit 0, because an empty selection can
// be sent too and has its own success message.
void UISelectUnit2::showInPanel(int unitID) {
    if (!mpDetail) return;
    mpDetail->changeUnit(unitID, false);
    mpDetail->setEnableDecideBtn(true);
}

// Each of these steps reads mWorking, so this is called after the selection has been edited.
// Passing false removes the darkening while the player is still choosing.
void UISelectUnit2::afterChange() {
    refreshUnitButton(false);
    showInPanel(getLeftUnitID());
    updateSelectCountLabel();
}

// The label is created on first use and found by its name afterwards; without the name, each
// refresh would add another one. A number of 0 hides the badge but keeps its label for later.
void UISelectUnit2::setBadgeNumber(Widget* button, const char* badge, const char* labelName, int number) {
    Widget* holder = child(button, badge);
    if (!holder) return;
    holder->setVisible(number > 0);
    auto* label = dynamic_cast<engine::ui::Label*>(child(holder, labelName));
    if (!label) {
        Widget* place = child(holder, "NC_badge");
        label = engine::ui::Label::create("", "Helvetica-Bold", 20.f);
        if (!label) return;
        label->setName(labelName);
        label->setCascadeOpacityEnabled(false);
        Widget* parent = place ? place : holder;
        label->setPosition(engine::Point(parent->getSize().width / 2.f, parent->getSize().height / 2.f));
        parent->addChild(label);
    }
    label->setText(std::to_string(number));
}

template <class Position>
void UISelectUnit2::refreshButtons(bool darken, const char* badge, const char* labelName, const char* marker,
                                   Position positionOf) {
    // Redraws every button from mWorking. With darken set, chosen units are dimmed and show their
    // marker, as after setup or a reply; without it all icons return to full brightness and the
    // markers disappear, while the numbers stay.
    for (const auto& [unitID, button] : mGrid.getButtons()) {
        const UISelectUnitElement::UnitParam* entry = mWorking.findByUnitID(unitID);
        if (!entry) continue;
        const int position = positionOf(*entry);
        setBadgeNumber(button, badge, labelName, position);
        const bool dark = darken && position > 0;
        if (Widget* holder = child(button, "unit"))
            if (auto* icon = dynamic_cast<GUIUnitIcon*>(holder->getChildByName(kIconName)))
                icon->setColor(dark ? kDark : kBright);
        if (Widget* mark = child(button, marker)) mark->setVisible(dark);
    }
}

void UISelectUnit2::refreshUnitButton(bool darken) {
    refreshButtons(darken, "unit_badge", "OnHoldBdgLbl", "icon_lock", onHoldOf);
}

void UISelectUnit2::setSelectNumber(Widget* button, int number) {
    setBadgeNumber(button, "unit_badge", "OnHoldBdgLbl", number);
}

// Only the working list is emptied; the player's records change when this is sent and accepted.
void UISelectUnit2::clearSelected() { mWorking.clearAllOnHoldIndex(); }

// --- sending -------------------------------------------------------------------------------------

void UISelectUnit2::updateUnitInfo() {
    // Uses the list as it was sent, because mWorking may have been changed by taps since. Entries
    // with index 0 are written as well, which is how units taken off lose their place.
    for (const UISelectUnitElement::UnitParam& entry : mSent)
        if (UnitInfo* unit = ownUnitToWrite(entry.unitID)) unit->mOnHoldFlg = entry.onHoldIndex;
}

// Turns positions into the command's table: unit 101 at position 1 and 205 at 2 become mUnitIDs[1]
// = 101 and mUnitIDs[2] = 205. Unselected units are left out, so an empty selection adds no
// entries.
template <class Cmd, class Position>
void UISelectUnit2::sendList(Cmd& cmd, Position positionOf, SEL_ActCmdCallback callback) {
    // Should two share a position, the later in the list wins.
    for (const UISelectUnitElement::UnitParam& entry : mWorking)
        if (positionOf(entry) > 0) cmd.mUnitIDs[positionOf(entry)] = entry.unitID;
    mSent = mWorking;
    // Tested before the waiting mark goes up: without a controller no command is queued, so no
    // callback would come to take the mark down.
    if (!mpController) return;
    WaitingMark::waitOn();
    cmd.setCallback(this, callback);
    mpController->addActCmd(cmd);
}

void UISelectUnit2::send() {
    ActCmdSetOnHoldUnitList cmd;
    sendList(cmd, onHoldOf, actcmd_selector(UISelectUnit2::sendCallback));
}

void UISelectUnit2::showDialog(const char* dialogID) { ErrorDialog::createForCurScene(dialogID, 0, nullptr, nullptr); }

void UISelectUnit2::sendCallback(const Json::Value& response) {
    // Comes before any return, since every reply, failed or not, has to end the wait started in
    // sendList.
    WaitingMark::waitOff();
    const int err = ActCmdMgr::msLastErr;
    if (err != 0) {
        // The unit records keep what the server last took.
        showDialog(err == kErrOnHoldMax ? "DLT_MSG_onhold_err_max" : "DLT_MSG_onhold_err_unknown");
        return;
    }
    // Done before the bench count is asked for below, so that the choice of message rests on the
    // accepted selection.
    updateUnitInfo();
    // An object without an integer "onHoldCount" sets the count to 0, while a reply that is no
    // object leaves the controller's count alone.
    if (response.isObject() && mpController)
        mpController->setAbleOnHoldCount(Util::JsonValue::isInt(response, "onHoldCount")
                                             ? Util::JsonValue::getInt(response, "onHoldCount")
                                             : 0);
    const PlayerInfo* player = GetCurrentPlayerInfo();
    showDialog(player && player->getOnHoldUnitCount() == 0 ? "DLT_MSG_onhold_zero_success" : "DLT_MSG_onhold_success");
    refreshUnitButton(true);
}

// --- per frame -----------------------------------------------------------------------------------

void UISelectUnit2::handleReleased() {
    InputManager* input = Singleton<InputManager>::mpInstance;
    const char* released = input && isVisible() ? input->getLastReleasedName(false) : nullptr;
    if (!released) return;
    const std::string prefix = std::string(kName) + ".";
    // Names of other screens are left uncleared for those screens to read.
    if (std::strncmp(released, prefix.c_str(), prefix.size()) != 0) return;
    // A number below 0 means the name is not a unit button, and the sort switches are tried next.
    // The name is cleared after it has been parsed, as the pointer refers to the input manager's
    // text.
    if (const int id = LabScreenUtil::numberAfter(released, ".unt"); id >= 0) {
        input->clearLastReleased();
        if (id == 0) mTemporaryUnitID = 0;
        else if (unitButtonPushed(id)) afterChange();
    } else if (const int next = UISelectUnitElement::nextSortTypeOfReleased(kName, released); next >= 0) {
        input->clearLastReleased();
        // If the switches refuse the new type, the old one stays in force and the list is sorted
        // by that again.
        if (UISelectUnitElement::showSortSwitches(this, next)) {
            mSortType = next;
            UISelectUnitElement::saveDefaultSortType(next);
        }
        UISelectUnitElement::sortUnitIDArr(mSortType, mSecond, mDisplay);
        mGrid.place(mDisplay);
        Sound::SoundManager::playSE4UI_Ok();
    } else if (prefix + "button_clear" == released) {
        input->clearLastReleased();
        // Emptying comes first, because the badges and the count label are redrawn from the list;
        // unit 0 then empties the panel.
        clearSelected();
        refreshUnitButton(false);
        showInPanel(0);
        updateSelectCountLabel();
        Sound::SoundManager::playSE4UI_Cancel();
    }
}

void UISelectUnit2::update(float dt) {
    GUIBase::update(dt);
    if (isVisible() && mExplain.advance(dt, mExplainTexts.size())) updateExplainLabel();
    if (mpDetail) {
        if (mpDetail->isDecidePushed(true)) {
            // The bench's records are written when the server has taken it.
            send();
        } else if (mpDetail->isDetailToggled(true)) {
            mpDetail->toggleMode();
            if (mpDetail->mbSimple) UIUtil::unhideUI(this);
            else UIUtil::hideUI(this);
        }
    }
    if (mbStandalone && (isBackPushed() || isClosePushed())) {
        if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->open();
        // Leaving the parent may drop the last other reference while this method is still running,
        // so the screen holds itself until the end. The release may destroy it, hence the return
        // right after, with no member touched in between.
        retain();
        close();
        removeFromParent();
        release();
        return;
    }
    handleReleased();
}

// --- the sub-leaders -------------------------------------------------------------------------------

int UISelectSubLeader::getSubLeaderMax() const {
    // With a controller the limit is asked for at the current server time, so it can differ
    // between two calls and is not stored.
    return mpController ? getSubLeaderCountMax(mpController->getVServerTime()) : getSubLeaderCountMax();
}

void UISelectSubLeader::setup(const UISelectUnitElement::UnitParamList& units, const Config& config) {
    UISelectUnit2::setup(units, config);
    // Has to follow the shared setup, which switches this button off.
    setEnabledAndVisibility("CsltSelUnt2.button_clear", true, true);
}

void UISelectSubLeader::setupCloneButton(Widget* button, const engine::Point& place,
                                         const UISelectUnitElement::UnitParam& entry) {
    UISelectUnit2::setupCloneButton(button, place, entry);
    // The marker used here is icon_sub, so refreshButtons does not touch icon_lock and it is
    // hidden once for good.
    if (Widget* lock = child(button, "icon_lock")) lock->setVisible(false);
}

void UISelectSubLeader::setupUnitDetailPanel(const Config& config) {
    setupDetailPanelAs(config, UIUnitDetail::DISPLAY_SUB_LEADER);
}

void UISelectSubLeader::setupSelectCountLabel() {
    if (Widget* frame = child(mpRootWidget, "leader_sub_frame")) {
        frame->setVisible(true);
        frame->setPositionX(frame->getPositionX() + mExtraWidth / 2.f);
    }
    setLabelText("leader_sub_text", UIUtil::textOf("UI_TXT_UNI_SELECT_MAX"), false);
    updateSelectCountLabel();
}

void UISelectSubLeader::updateSelectCountLabel() {
    writeCountLabel("leader_sub_frame", countOf(mWorking, &UISelectUnitElement::UnitParam::subLeaderIndex),
                    getSubLeaderMax());
}

void UISelectSubLeader::setupExplainLabel() {
    std::vector<std::string> texts;
    const Util::TextManager* table = Util::TextManager::getInstance();
    char id[64];
    for (int i = 0; i < kExplainCount; ++i) {
        std::snprintf(id, sizeof id, "UI_TXT_UNI_SUB_LDR_EXPLAIN%d", i);
        // The series ends at the first missing number, so a text numbered after a gap is not
        // shown.
        if (!table || !table->isExist(id)) break;
        texts.push_back(UIUtil::textOf(id));
    }
    if (Widget* comment = child(mpRootWidget, "comment_frame")) comment->setVisible(false);
    setupExplainTexts(std::move(texts), "leader_frame", "rede_text");
}

int UISelectSubLeader::getLeftUnitID() const {
    // A tuning value of 0 turns the panel's unit off, and so does a limit that allows no
    // sub-leaders at all.
    if (tuning(kPanelUnitValue) == 0 || getSubLeaderMax() <= 0) return 0;
    return lastAdded(mWorking, subLeaderOf);
}

// Tells whether one more large unit may join; units of other sizes, or without a record, pass at
// once. The candidate is not among those counted, hence the strict comparison: with a limit of 2,
// one large unit chosen lets another in, and two do not.
bool UISelectSubLeader::checkLargeSizeUnitLimit(int unitID) const {
    const DataBase::MasterUnitParameter* record = unitRecord(unitID);
    if (!record || record->size != kLargeSize) return true;
    int large = 0;
    for (const UISelectUnitElement::UnitParam& entry : mWorking)
        if (entry.subLeaderIndex > 0)
            if (const DataBase::MasterUnitParameter* chosen = unitRecord(entry.unitID); chosen && chosen->size == kLargeSize)
                ++large;
    return large < tuning(kLargeSizeValue);
}

// The same toggle as on the bench, with its tests in a fixed order: the unit itself, then the
// total, then the large units. Only the first that fails gives a warning. Removal comes before all
// of them, so a chosen unit can be taken off even if it would no longer be accepted.
bool UISelectSubLeader::unitButtonPushed(int unitID) {
    UISelectUnitElement::UnitParam* entry = workingEntry(unitID);
    if (!entry) return false;
    if (entry->subLeaderIndex > 0) {
        leave(mWorking, entry->subLeaderIndex, &UISelectUnitElement::UnitParam::subLeaderIndex);
        Sound::SoundManager::playSE4UI_Cancel();
        return true;
    }
    if (!isAbleSubLeader(unitID)) {
        refuse("WARN_SUB_LDR_INVALID_UNIT");
        return false;
    }
    const int count = countOf(mWorking, &UISelectUnitElement::UnitParam::subLeaderIndex);
    if (count >= getSubLeaderMax()) {
        refuse("WARN_SUB_LDR_UNIT_MAX");
        return false;
    }
    if (!checkLargeSizeUnitLimit(unitID)) {
        refuse("WARN_SUB_LDR_SIZE_L_MAX");
        return false;
    }
    entry->subLeaderIndex = count + 1;
    if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) sound->playNormalUnitVoice2D(unitID);
    return true;
}

void UISelectSubLeader::refreshUnitButton(bool darken) {
    refreshButtons(darken, "unit_badge_blue", "SubLdrBdgLbl", "icon_sub", subLeaderOf);
}

void UISelectSubLeader::setSelectNumber(Widget* button, int number) {
    setBadgeNumber(button, "unit_badge_blue", "SubLdrBdgLbl", number);
}

void UISelectSubLeader::clearSelected() { mWorking.clearAllSubLeaderIndex(); }

void UISelectSubLeader::send() {
    ActCmdSetSubLeaderUnitList cmd;
    sendList(cmd, subLeaderOf, actcmd_selector(UISelectSubLeader::sendCallback));
}

void UISelectSubLeader::updateUnitInfoForReal() {
    // Written from the sent copy and including zeros, so units that were dropped lose their index
    // as well.
    for (const UISelectUnitElement::UnitParam& entry : mSent)
        if (UnitInfo* unit = ownUnitToWrite(entry.unitID)) unit->mSubleaderIndex = entry.subLeaderIndex;
}

void UISelectSubLeader::sendCallback(const Json::Value&) {
    WaitingMark::waitOff();
    const int err = ActCmdMgr::msLastErr;
    if (err == kErrSubLeaderMax) {
        showDialog("DLT_MSG_subldr_err_max");
        // Returns to the last accepted selection, or the one given to setup if none was accepted
        // yet. It must precede the three calls below, which all read mWorking.
        mWorking = mSecond;
        refreshUnitButton(true);
        showInPanel(getLeftUnitID());
        updateSelectCountLabel();
        return;
    }
    // Any other error leaves mWorking as it is, so the player can send the same choice again.
    if (err != 0) {
        showDialog("DLT_MSG_subldr_err_unknown");
        return;
    }
    // The records are written before the sub-leader count is asked for, as a count of 0 selects
    // the message for an emptied selection.
    updateUnitInfoForReal();
    // What the server took is the selection a later refusal returns to.
    mSecond = mSent;
    refreshUnitButton(true);
    updateSelectCountLabel();
    const PlayerInfo* player = GetCurrentPlayerInfo();
    showDialog(player && player->getSubLeaderCount() == 0 ? "DLT_MSG_subldr_zero_success" : "DLT_MSG_subldr_success");
}

}  // namespace CslTown
