/*
 * Runs a grid in which one unit is picked from a list. setup copies the list, clones a button per
 * entry and sorts a second copy; open then shows the screen and checks a starting unit. Each frame
 * update turns panel flags and the last released widget name into changes of mCheckedUnitID
 * (highlighted) and mPushedUnitID (decided), and the caller polls the latter. mFullList keeps the
 * caller's order and mDisplayList the sorted one; mCursor indexes mDisplayList, so it is looked up
 * again after a sort or a new check. setup has to precede open, because the buttons open looks for
 * are made there.
 */
#include "CastleTown/UISelectUnit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "BattleEntry/AuiCtrl.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UIUnitDetail.h"
#include "CastleTown/UnitQuery.h"
#include "CastleTown/UnitScreenLetters.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/BasisIcon.h"
#include "GUI/InputManager.h"
#include "GUI/Widgets/GUIAnmMarks.h"
#include "GUI/Widgets/GUIScale9Sprite.h"
#include "GUI/Widgets/UnitIcon.h"
#include "Tutorial/TutorialManager.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace CslTown {

using engine::ui::Widget;

namespace {

// The part before the dot repeats kName, so the two have to change together.
constexpr const char* kTemplateName = "CsltSelUnt.unit_button";
// Given to the icon in setupCloneButton and looked up again by allRenameUnit.
constexpr const char* kIconName = "unit_icon";
constexpr const char* kCheckName = "unit_check";
constexpr float kDesignWidth = 960.f;
// The battle-entry mode whose saved leader is checked during the battle entry.
constexpr int kLeaderSaveMode = 31;

// Accepting a null parent lets calls be nested: child(getUnitButton(id), kCheckName) simply yields
// null when that unit has no button.
Widget* child(Widget* parent, const char* name) { return parent ? GUIBase::getChildByNameRec(parent, name) : nullptr; }

const UnitInfo* ownUnit(int unitID) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player && unitID > 0 ? player->getDeckInfo().mUnits.getByUnitID(unitID) : nullptr;
}

const DataBase::MasterUnitParameter* unitRecord(int unitID) {
    const DataBase::MasterData* m = DataBase::MasterData::sharedMasterData();
    return m && unitID > 0 ? m->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitID, false) : nullptr;
}

}  // namespace

UISelectUnit::UISelectUnit()
    : GUIBase(kName, kLayoutFile, engine::Point(0.f, 0.f), 0, kTouchPriority), Singleton<UISelectUnit>(this) {}

// close sets mpDetail to null after its own release, so the panel's reference is given up once,
// whether or not the screen was closed first.
UISelectUnit::~UISelectUnit() {
    // The panel left with this screen's exit; a parent being destroyed
    // releases it as its child.
    if (mpDetail) mpDetail->release();
}

// A panel that is already detached, or that hangs under this screen itself, is left where it is.
// mpDetail stays set here, because the reference it holds is still owed to close or the
// destructor.
void UISelectUnit::onExit() {
    GUIBase::onExit();
    // The panel beside this screen goes with it.
    if (mpDetail && mpDetail->getParent() && mpDetail->getParent() != this) mpDetail->removeFromParent();
}

UISelectUnit* UISelectUnit::create(MainController*) {
    return createTakingOver<UISelectUnit>([] { return new UISelectUnit(); });
}

bool UISelectUnit::init() {
    if (!GUIBase::init()) return false;
    // Its buttons answer through the input manager, made if none exists yet;
    // unit buttons cloned later register one by one.
    InputManager::getInstance();
    setupTouchEvent();
    // Updates run from here on even while the screen is hidden, which is why update tests
    // isVisible before it reads input or turns the explain texts.
    scheduleUpdate();
    setVisible(false);
    return true;
}

bool UISelectUnit::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    // Straight to the widgets, whether or not the layer's touch is on.
    return engine::ui::TouchGroup::ccTouchBegan(touch, event);
}

// The name is the link from a tap back to its unit, since update parses the number out of it. 32
// bytes are enough: the longest result, "unt-2147483648", takes 14 characters and a terminator.
std::string UISelectUnit::unitButtonName(int unitID) {
    char name[32];
    std::snprintf(name, sizeof name, kUnitButtonFormat, unitID);
    return name;
}

Widget* UISelectUnit::getUnitButton(int unitID) const { return mGrid.getButton(unitID); }

// Several modes can share a kind, as 28 and 31 both give 1. The result is used as an index into
// each daily battle's open list, and -1 makes addEventSubjectIcons add nothing.
int UISelectUnit::dailyKindOfMode(int mode) {
    switch (mode) {
    case 10: return 0;
    case 13: return 10;
    case 17: return 11;
    case 21: return 2;
    case 28: case 31: return 1;
    case 35: case 38: return 3;
    case 41: case 44: return 4;
    case 48: case 51: return 5;
    case 54: case 57: return 6;
    case 60: case 63: return 7;
    case 67: return 8;
    case 70: case 73: return 9;
    default: return -1;
    }
}

// --- setup -------------------------------------------------------------------------

void UISelectUnit::setup(const UISelectUnitElement::UnitParamList& units, const Config& config) {
    mConfig = config;
    // The key pointers belong to the caller and may not outlive this call, so their text is copied
    // and the stored pointers are cleared below. A null key becomes an empty string, because a
    // std::string must not be built from null.
    mTitleKey = config.mTitleKey ? config.mTitleKey : "";
    mExplainKey = config.explainKey ? config.explainKey : "";
    mConfig.mTitleKey = nullptr;
    mConfig.explainKey = nullptr;
    mCheckedUnitID = TutorialManager::noSelectUnit ? 0 : config.mUnitID;
    mbShowCondition = config.showCondition;
    // Drops the decision of an earlier use, which the caller's poll would otherwise take for a new
    // one.
    mPushedUnitID = 0;
    mFullList = units;
    // Width beyond the 960-unit layout, never negative. A fitted width of 1136 gives 176, so the
    // root moves right by 88; a width of 960 or less gives 0 and no shift.
    mExtraWidth = std::max(0.f, getFittedSize().width - kDesignWidth);

    // Laid out for 960 units and centred on wider screens.
    if (mpRootWidget) mpRootWidget->setPositionX(mExtraWidth / 2.f);
    // Needs mFullList and mExtraWidth from above, and loads mSortType, which the sort switches
    // further down display.
    setupGrid();
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) {
        frame->setTitle(mConfig.mTitleIcon, mTitleKey.c_str(), nullptr);
        setLocalZOrder(frame->getBGZ() + 1);
    }
    setLabelText("possession_text", UIUtil::textOf("UI_TXT_UNI_HAVE"), false);
    if (engine::ui::Label* count = unitScreenLetters(mpRootWidget, "NR_number"))
        count->setText(std::to_string(mFullList.size()));
    setupExplain();
    if (mConfig.showDetailPanel) setupDetailPanel();

    if (auto* view = dynamic_cast<engine::ui::ScrollView*>(child(mpRootWidget, "ScrollView"))) {
        view->setVisible(true);
        view->setEnabled(true);
        view->jumpToTop();
    }
    // setupGrid leaves a cursor counted in mFullList's order. This replaces it with the place of
    // the checked unit in mDisplayList, the list the arrows step through.
    updateCursorPosition();
    UISelectUnitElement::showSortSwitches(this, mSortType);
    setEnabledAndVisibility((std::string(kName) + ".button_clear").c_str(), false, false);
    mbCondUpperPushed = false;
    setVisible(false);
}

// The icon cycles hold plain pointers to children of the grid's buttons, so they are dropped
// before the grid is laid out anew.
void UISelectUnit::setupGrid() {
    mIconCycles.clear();
    mSortType = UISelectUnitElement::getDefaultSortType();
    mCursor = -1;
    if (!mGrid.layout(this, mpRootWidget, kTemplateName, mExtraWidth, mFullList.size())) return;
    for (size_t i = 0; i < mFullList.size(); ++i) {
        const UISelectUnitElement::UnitParam& entry = mFullList[i];
        Widget* button = mGrid.cloneTemplate();
        if (!button) continue;
        setupCloneButton(button, mGrid.placeOf(static_cast<int>(i)), entry);
        mGrid.add(entry.unitID, button);
        // The first checked entry wins if the caller marked more than one.
        if (entry.isChecked && mCursor < 0) mCursor = static_cast<int>(i);
    }
    mGrid.finish();
    // Sorts into mDisplayList and keeps mFullList as the caller gave it, because
    // getSelectedUnitList reports in that order.
    UISelectUnitElement::sortUnitIDArr(mSortType, mFullList, mDisplayList);
    placeButtons();
}

// Fills one cloned button. The name is set before the button is registered under kName, as update
// expects released names such as "CsltSelUnt.unt10001". A unit without a master record still gets
// a working button, but no icon; one the player does not own is shown at level 1.
void UISelectUnit::setupCloneButton(Widget* button, const engine::Point& place,
                                    const UISelectUnitElement::UnitParam& entry) {
    button->setName(unitButtonName(entry.unitID));
    InputManager::getInstance()->setupTouchEvent(button, kName);
    button->setPosition(place);
    button->setEnabled(true);
    button->setVisible(true);
    button->setTouchEnabled(true);
    if (Widget* lock = child(button, "icon_lock")) lock->setVisible(false);
    const UnitInfo* own = ownUnit(entry.unitID);
    if (Widget* holder = child(button, "unit"); holder && unitRecord(entry.unitID)) {
        if (GUIUnitIcon* icon = GUIUnitIcon::create(entry.unitID, GetUnitName(entry.unitID), own ? own->mLv : 1,
                                                    entry.iconCount, true, 0)) {
            icon->setName(kIconName);
            holder->addChild(icon);
            if (entry.isNew) {
                if (GUINewMarkImg* mark = GUINewMarkImg::create()) {
                    mark->setPosition(engine::Point(32.f, 56.f));
                    mark->setScale(0.75f);
                    icon->addChild(mark);
                }
            }
        }
    }
    // Stacking order on the button. addEventSubjectIcons writes back the layer its icons use, and
    // the later marks go above it: with z at 5 the condition mark is at 6 and the check at 7. An
    // early return there leaves z at 5.
    int z = 5;
    addEventSubjectIcons(button, entry.unitID, z);
    addConditionMark(button, entry.unitID, z + 1);
    if (Widget* check = child(button, kCheckName)) {
        check->setLocalZOrder(z + 2);
        check->setVisible(entry.isChecked);
    }
    if (Widget* pivot = child(button, "pivot_condition")) {
        // Transparent itself; its mark stays visible.
        pivot->setCascadeOpacityEnabled(false);
        pivot->setOpacity(0);
    }
}

// Collects the events of every daily battle that is open for the current mode's kind and lists
// this unit as a target, then stacks one icon per event in the same spot for updateIconCycles to
// show in turn. Nothing is added during the tutorial or in a mode without a kind.
void UISelectUnit::addEventSubjectIcons(Widget* button, int unitID, int& markZ) {
    AuiCtrl* entry = AuiCtrl::getInstance();
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!entry || !player || TutorialManager::isTutorialManagerEnabled()) return;
    const int kind = dailyKindOfMode(entry->getMode());
    if (kind < 0) return;
    std::vector<int> events;
    for (const auto& battle : player->mDailyLeaderBattle.mBattles) {
        // The size test comes first because the open list may be shorter than the kind: kind 9
        // with a list of eight entries is skipped instead of read past its end.
        if (kind >= static_cast<int>(battle.open.size()) || battle.open[static_cast<size_t>(kind)] != 1) continue;
        if (std::find(battle.targetUnitList.begin(), battle.targetUnitList.end(), unitID) != battle.targetUnitList.end())
            events.push_back(battle.eid);
    }
    if (events.empty()) return;
    // The icon table names no frame for any event yet: the icons sit at z 5.
    const bool framed = false;
    int iconZ = 5;
    if (framed) {
        if (GUIEventSubjectUnitIconFrame* frame = GUIEventSubjectUnitIconFrame::create()) {
            button->addChild(frame, 5);
        }
        iconZ = 6;
    }
    DailyLeaderUnitIcon cycle;
    for (int id : events) {
        GUIEventSubjectUnitIcon* icon = GUIEventSubjectUnitIcon::create(id);
        if (!icon) continue;
        // All icons start invisible; updateIconCycles reveals the current one on its next run.
        icon->setAlpha(0);
        button->addChild(icon, iconZ);
        cycle.mIcons.push_back(icon);
    }
    markZ = iconZ;
    if (cycle.mIcons.empty()) return;
    cycle.mAlpha = 255;
    // A single icon starts in the holding state and stays there, since holding only counts frames
    // when there is a second icon to change to.
    cycle.mState = cycle.mIcons.size() == 1 ? 1 : 0;
    mIconCycles.push_back(cycle);
}

void UISelectUnit::addConditionMark(Widget* button, int unitID, int z) {
    AuiCtrl* entry = AuiCtrl::getInstance();
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!entry || !player) return;
    const int mode = entry->getMode();
    const UnitInfo* own = ownUnit(unitID);
    // Free battle modes decide by their own rule. In other modes the caller must have asked for
    // the mark and the unit must be owned with a level above 0. The conditional operator binds
    // more loosely than &&, so the whole chain is its second branch. A unit that is not owned gets
    // no mark either way, as the mark reads the player's record.
    const bool shown = UIUnitDetail::isFreeBattleMode(mode) ? UIUnitDetail::freeBattleConditionCounts(mode)
                                                            : mbShowCondition && own && own->mLv > 0;
    if (!shown || !own) return;
    Widget* pivot = child(button, "pivot_condition");
    if (GUIUnitConditionIcon* mark = GUIUnitConditionIcon::create(own->mUnitConditionLv, own->mUnitConditionMode)) {
        mark->setName("unit_condition");
        if (pivot) pivot->addChild(mark, z);
        else button->addChild(mark, z);
    }
}

// Chooses the texts by priority: a key given by the caller, then the leader series for background
// kind 0, then the one text for kind 3. Any other kind has none, and the leader frame is hidden.
void UISelectUnit::setupExplain() {
    mExplainIDs.clear();
    mExplain.reset();
    if (!mExplainKey.empty()) {
        mExplainIDs.push_back(mExplainKey);
    } else if (mConfig.mBgKind == 0) {
        Util::TextManager* texts = Util::TextManager::getInstance();
        char id[64];
        for (int i = 0; i < kLeaderExplainCount; ++i) {
            std::snprintf(id, sizeof id, "UI_TXT_UNI_LEADER_EXPLAIN%d", i);
            // The series ends at the first missing number, so texts must be numbered without gaps:
            // with 0, 1 and 3 present, only 0 and 1 are shown.
            if (!texts->isExist(id)) break;
            mExplainIDs.push_back(id);
        }
    } else if (mConfig.mBgKind == 3) {
        mExplainIDs.push_back("UI_TXT_UNI_FAV_UNIT_EXPLAIN");
    }
    if (Widget* comment = child(mpRootWidget, "comment_frame")) comment->setVisible(false);
    if (Widget* leader = child(mpRootWidget, "leader_frame")) leader->setVisible(!mExplainIDs.empty());
    showExplain();
}

void UISelectUnit::showExplain() {
    // Also keeps the modulo below from dividing by zero.
    if (mExplainIDs.empty()) return;
    setLabelText("rede_text", UIUtil::textOf(mExplainIDs[mExplain.index() % mExplainIDs.size()].c_str()), false);
}

// The panel is built once and only switched to the checked unit on later calls. mpDetail owns a
// reference to it, which close or the destructor gives back.
void UISelectUnit::setupDetailPanel() {
    if (!mpDetail) {
        UIUnitDetail* panel = UIUnitDetail::createBeside(this, nullptr);
        if (!panel) return;
        mpDetail = panel;
        UIUnitDetail::Config config;
        config.mUnitID = mCheckedUnitID;
        config.mDisplayType = UIUnitDetail::DISPLAY_SELECT;
        config.mbSimple = true;
        config.mBgKind = mConfig.mBgKind;
        config.mBgRecordID = mConfig.mBgRecordID;
        config.condButtonAllowed = true;
        config.arrowsAllowed = true;
        panel->setup(config);
        // Opposite to the shift setup gives the root: at a fitted width of 1136 the grid moves 88
        // right and the panel 88 left, so both use the extra space.
        panel->setPositionX(panel->getPositionX() - mExtraWidth / 2.f);
        panel->open();
    } else {
        mpDetail->changeUnit(mCheckedUnitID, false);
    }
}

// --- open and close ---------------------------------------------------------------

void UISelectUnit::open() {
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->open(true, true, true);
    setVisible(true);
    setTouchEnabled(true);
    guiOpen();
    // While a battle entry exists, its saved leader takes precedence over the unit passed to
    // setup. A saved leader that is not in this list has no button, and the check made by setup
    // then stays as it is.
    const int unit = AuiCtrl::getInstance() ? UIUtil::loadSelectLeader(kLeaderSaveMode) : mCheckedUnitID;
    if (TutorialManager::noSelectUnit || unit <= 0 || !getUnitButton(unit)) {
        if (mpDetail && TutorialManager::noSelectUnit) mpDetail->changeUnit(0, false);
        return;
    }
    checkUnit(unit, true);
}

void UISelectUnit::close() {
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) {
        frame->clearPushed();
        frame->close(false);
    }
    setVisible(false);
    setTouchEnabled(false);
    if (mpDetail) {
        // The panel leaves its parent while our reference still keeps it alive, and that reference
        // goes last. Clearing the pointer keeps the destructor from releasing it again and lets
        // setupDetailPanel build a new panel.
        mpDetail->close();
        if (mpDetail->getParent()) mpDetail->removeFromParent();
        mpDetail->release();
        mpDetail = nullptr;
    }
}

bool UISelectUnit::isBackPushed() const {
    return CslTownBasisWindow::mpInstance && CslTownBasisWindow::mpInstance->isBackPushed();
}

bool UISelectUnit::isClosePushed() const {
    return CslTownBasisWindow::mpInstance && CslTownBasisWindow::mpInstance->isClosePushed();
}

// Entries with an index of 0 or 1 are left out: indexes 2, 0, 1, 3 yield the first and fourth
// unit. The order is that of the list, not of the indexes.
int UISelectUnit::getSelectedUnitList(std::vector<int>& out) const {
    out.clear();
    for (const UISelectUnitElement::UnitParam& entry : mFullList)
        if (entry.selectIndex > 1) out.push_back(entry.unitID);
    return static_cast<int>(out.size());
}

bool UISelectUnit::isCondUpperBtnPushed(bool clear) {
    const bool pushed = mbCondUpperPushed;
    if (clear) mbCondUpperPushed = false;
    return pushed;
}

// --- checking and deciding --------------------------------------------------------

void UISelectUnit::showCheck(int unitID, bool on) {
    if (Widget* check = child(getUnitButton(unitID), kCheckName)) check->setVisible(on);
}

void UISelectUnit::updateDetailPanel() {
    if (mpDetail) mpDetail->changeUnit(mCheckedUnitID, false, false, true);
}

// The old mark has to go before mCheckedUnitID is overwritten, since afterwards nothing remembers
// which button carried it. The cursor and the panel are both derived from the new ID, so they
// follow the assignment.
void UISelectUnit::checkUnit(int unitID, bool voice) {
    if (mCheckedUnitID != unitID) showCheck(mCheckedUnitID, false);
    mCheckedUnitID = unitID;
    if (voice)
        if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) sound->playNormalUnitVoice2D(unitID);
    showCheck(unitID, true);
    updateCursorPosition();
    updateDetailPanel();
}

// Four outcomes: an ID of 0 or less clears the check, an unlisted unit is ignored, the unit
// already checked is decided, and any other is checked. Tapping 10001, 10002, 10002 therefore
// checks the first, moves the check, then decides 10002.
void UISelectUnit::tapUnit(int unitID) {
    if (unitID <= 0 || !mFullList.findByUnitID(unitID)) {
        if (unitID <= 0) {
            showCheck(mCheckedUnitID, false);
            mCheckedUnitID = 0;
            updateCursorPosition();
            updateDetailPanel();
        }
        return;
    }
    if (unitID == mCheckedUnitID) {
        Sound::SoundManager::playSE4UI_Decide();
        mPushedUnitID = unitID;
        showCheck(unitID, true);
        return;
    }
    checkUnit(unitID, true);
}

// The cursor stays at -1 when nothing is checked or the checked unit is not in the sorted list;
// the test for a positive ID keeps 0 from matching an entry.
void UISelectUnit::updateCursorPosition() {
    mCursor = -1;
    for (size_t i = 0; i < mDisplayList.size(); ++i)
        if (mDisplayList[i].unitID == mCheckedUnitID && mCheckedUnitID > 0) {
            mCursor = static_cast<int>(i);
            break;
        }
}

// With five units, a step of 1 from index 4 gives 5 and wraps to 0. From -1, a step of 1 lands on
// the first unit and -1 on the last. The check marks are not touched, so pushArrowScreenChange has
// to follow.
void UISelectUnit::updateNextSelectUnitID(int step) {
    if (mDisplayList.empty()) return;
    const int count = static_cast<int>(mDisplayList.size());
    int at = mCursor + step;
    if (at >= count) at = 0;
    if (at < 0) at = count - 1;
    mCursor = at;
    mCheckedUnitID = mDisplayList[static_cast<size_t>(at)].unitID;
}

void UISelectUnit::pushArrowScreenChange(bool showInPanel) {
    // Clears every mark, because updateNextSelectUnitID has already overwritten the ID of the unit
    // that was marked before.
    for (const auto& entry : mGrid.getButtons()) showCheck(entry.first, false);
    if (mCursor < 0 || mCursor >= static_cast<int>(mDisplayList.size())) return;
    const int unit = mDisplayList[static_cast<size_t>(mCursor)].unitID;
    if (showInPanel && mpDetail) {
        mpDetail->changeUnit(unit, false);
        if (mpDetail->mbSimple) mpDetail->displayDetail();
    }
    showCheck(unit, true);
}

void UISelectUnit::allRenameUnit() {
    for (const auto& [unitID, button] : mGrid.getButtons()) {
        if (!ownUnit(unitID)) continue;
        if (auto* icon = dynamic_cast<GUIUnitIcon*>(child(button, "unit") ? child(button, "unit")->getChildByName(kIconName)
                                                                           : nullptr))
            icon->setUnitName(unitID, GetUnitName(unitID));
    }
}

// --- sorting -------------------------------------------------------------------------

void UISelectUnit::setSortType(int sortType) {
    // A type the switches do not accept is neither kept nor saved as the default.
    if (!UISelectUnitElement::showSortSwitches(this, sortType)) return;
    mSortType = sortType;
    UISelectUnitElement::saveDefaultSortType(sortType);
}

void UISelectUnit::placeButtons() { mGrid.place(mDisplayList); }

// --- per frame -------------------------------------------------------------------------

void UISelectUnit::updateIconCycles() {
    for (DailyLeaderUnitIcon& cycle : mIconCycles) {
        if (cycle.mIcons.empty()) continue;
        auto* icon = dynamic_cast<GUIEventSubjectUnitIcon*>(cycle.mIcons[static_cast<size_t>(cycle.mIndex)]);
        if (icon) icon->setAlpha(cycle.mAlpha);
        switch (cycle.mState) {
        case 0:
            cycle.mAlpha = std::min(255, cycle.mAlpha + 255);
            if (cycle.mAlpha >= 255) cycle.mState = 1;
            break;
        case 1:
            if (cycle.mIcons.size() < 2) break;
            if (++cycle.mCounter >= kIconHoldFrames) {
                cycle.mCounter = 0;
                cycle.mState = 2;
            }
            break;
        default:
            cycle.mAlpha -= 255;
            if (cycle.mAlpha <= 0) {
                cycle.mAlpha = 255;
                cycle.mState = 0;
                if (icon) icon->setAlpha(0);
                cycle.mIndex = (cycle.mIndex + 1) % static_cast<int>(cycle.mIcons.size());
                if (auto* next = dynamic_cast<GUIEventSubjectUnitIcon*>(cycle.mIcons[static_cast<size_t>(cycle.mIndex)]))
                    next->setAlpha(255);
            }
            break;
        }
    }
}

void UISelectUnit::update(float dt) {
    GUIBase::update(dt);
    if (isVisible() && mExplain.advance(dt, mExplainIDs.size())) showExplain();
    // At most one panel event is handled per frame, with decide tested first; the remaining tests
    // are not even made once one has matched.
    if (mpDetail) {
        if (mpDetail->isDecidePushed(true)) {
            if (mCheckedUnitID > 0) mPushedUnitID = mCheckedUnitID;
        } else if (mpDetail->isDetailToggled(true)) {
            mpDetail->toggleMode();
            if (mpDetail->mbSimple) UIUtil::unhideUI(this);
            else UIUtil::hideUI(this);
        } else if (mpDetail->isCondUpperPushed(true)) {
            mbCondUpperPushed = true;
        } else if (mpDetail->mbPrevPushed || mpDetail->mbNextPushed) {
            const int step = mpDetail->mbPrevPushed ? -1 : 1;
            mpDetail->mbPrevPushed = mpDetail->mbNextPushed = false;
            updateNextSelectUnitID(step);
            mpDetail->changeUnit(mCheckedUnitID, false);
            // The panel was switched to the new unit just above, so only the check marks are left
            // to move.
            pushArrowScreenChange(false);
        }
    }
    InputManager* input = Singleton<InputManager>::mpInstance;
    // Read without clearing, so that a name belonging to another screen is left for that screen.
    // It is cleared only in the branches that use it.
    const char* released = input && isVisible() ? input->getLastReleasedName(false) : nullptr;
    if (released) {
        const char* unt = std::strstr(released, ".unt");
        const std::string prefix = std::string(kName) + ".";
        // The dot in the prefix matters: "CsltSelUnt2.unt5" also begins with "CsltSelUnt", but
        // fails the comparison at the dot.
        if (unt && unt[4] != '\0' && std::strncmp(released, prefix.c_str(), prefix.size()) == 0) {
            // Copied before the clear, since the pointer refers to text held by the input manager.
            const std::string digits(unt + 4);
            input->clearLastReleased();
            char* end = nullptr;
            const long id = std::strtol(digits.c_str(), &end, 10);
            // The whole rest of the name must be a number: "10001" taps that unit, while "12x"
            // gives 0, which tapUnit takes as clearing the check.
            tapUnit(end && *end == '\0' && end != digits.c_str() ? static_cast<int>(id) : 0);
        } else if (const int next = UISelectUnitElement::nextSortTypeOfReleased(kName, released); next >= 0) {
            input->clearLastReleased();
            setSortType(next);
            // A new order moves the checked unit to another index, so the buttons are placed and
            // the cursor looked up again after sorting.
            UISelectUnitElement::sortUnitIDArr(mSortType, mFullList, mDisplayList);
            placeButtons();
            updateCursorPosition();
            Sound::SoundManager::playSE4UI_Ok();
        }
    }
    updateIconCycles();
}

}  // namespace CslTown
