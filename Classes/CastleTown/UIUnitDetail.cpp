/*
 * Runs the unit detail panel, which shows one unit in a simple view or a scrolling detail view and
 * reports button presses to its owner. The owner calls setup(), which fits the layout to the
 * screen, picks the view and loads the unit through changeUnit(), and then open(), since setup()
 * leaves the panel hidden. Presses are not sent out as callbacks: update() reads the input
 * manager's last released name and sets flags that the owner polls and clears. Many widgets are
 * found by name and tolerated when absent, so a layout without a label or button simply doesn't
 * show it. Changing the unit rebuilds the figure, texts, diagram and skill rows, and the content
 * height is worked out anew from positions recorded once.
 */
#include "CastleTown/UIUnitDetail.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Animation/AnmNode.h"
#include "Animation/ParticleBatchNode.h"
#include "BattleEntry/AuiCtrl.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjLocator.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UnitQuery.h"
#include "CastleTown/UnitScreenLetters.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/InputManager.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "GUI/Widgets/GUIAnmMarks.h"
#include "GUI/Widgets/UnitIcon.h"
#include "Util/FileManager.h"
#include "Util/MirUIParser.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"

namespace CslTown {

using engine::ui::Widget;

namespace {

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGrey(128, 128, 128);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kGainColour(255, 204, 0);
const engine::Color3B kShortColour(255, 115, 163);
// One turn of the scroll arrows' swing. The wrap value below is three such turns, because the
// swing repeats after one slow turn and two fast ones.
constexpr float kTwoPi = 6.283f;
constexpr float kPhaseWrap = 18.848999f;
// Extra width beyond the 960 unit design above which the diagram gets another column.
constexpr float kWideExtra = 116.f;
constexpr float kDesignWidth = 960.f;

DataBase::MasterData* master() { return DataBase::MasterData::sharedMasterData(); }

// Null for an id of 0 or less, which stands for "no unit" throughout the panel, so callers test
// the record instead of the id.
const DataBase::MasterUnitParameter* unitRecord(int unitID) {
    DataBase::MasterData* m = master();
    return m && unitID > 0 ? m->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitID, false) : nullptr;
}

// The player's own copy of the unit, or null if there is no player, no unit or the player doesn't
// hold it. Callers use that null to tell an unowned unit, for example to show level 1.
const UnitInfo* ownUnit(int unitID) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player && unitID > 0 ? player->getDeckInfo().mUnits.getByUnitID(unitID) : nullptr;
}

int masterValue(int id) {
    DataBase::MasterData* m = master();
    return m ? m->mMasterValueArray.getRecordValueByID(id, true) : 0;
}

// The flag is looked up only if it exists; without it leader skills count as off. Both the height
// reserved in layoutDetail() and the rows made in setupLeaderSkills() depend on this answer.
bool leaderSkillsOn() {
    DataBase::MasterData* m = master();
    return m && m->mMasterBattleValueArray.isExist("BTLFLAG_LEADER_SKILL") &&
           m->mMasterBattleValueArray.getRecordValue("BTLFLAG_LEADER_SKILL") == 1;
}

std::string text(const char* id) { return UIUtil::textOf(id); }

// A null parent gives null, so lookups can be nested or chained without a test at each step.
Widget* child(Widget* parent, const char* name) { return parent ? GUIBase::getChildByNameRec(parent, name) : nullptr; }
Widget* child(Widget* parent, const std::string& name) { return child(parent, name.c_str()); }

// A widget by its path of names ("display.unit_list_button.text"); a button
// on the way is found under its registered name too.
Widget* byPath(Widget* parent, const char* path) {
    Widget* at = parent;
    std::string rest(path);
    // Walks one name per round. For "display.unit_list_button.text" it finds "display", then tries
    // "unit_list_button" and, failing that, the same name behind the panel's own prefix, then
    // "text" inside it. A step that finds nothing ends the walk with null.
    while (at && !rest.empty()) {
        const size_t dot = rest.find('.');
        const std::string part = rest.substr(0, dot);
        Widget* next = child(at, part);
        if (!next) next = child(at, std::string(UIUnitDetail::kName) + "." + part);
        at = next;
        rest = dot == std::string::npos ? std::string() : rest.substr(dot + 1);
    }
    return at;
}

// A missing label is skipped. Without a colour the label keeps the one it has, so a label whose
// colour changes between units must be given one each time.
void setText(Widget* parent, const char* name, const std::string& value, const engine::Color3B* colour = nullptr) {
    auto* label = dynamic_cast<engine::ui::Label*>(child(parent, name));
    if (!label) return;
    label->setText(value);
    if (colour) label->setColor(*colour);
}

void setBar(Widget* parent, const char* name, int percent) {
    if (auto* bar = dynamic_cast<engine::ui::LoadingBar*>(child(parent, name))) bar->setPercent(percent);
}

std::string numberText(int n) { return std::to_string(n); }

}  // namespace

UIUnitDetail::UIUnitDetail()
    : GUIBase(kName, kLayoutFile, engine::Point(0.f, 0.f), 0, kTouchPriority), Singleton<UIUnitDetail>(this) {}

// The sprite sheet added by setupBackground() is removed here; the flag keeps the panel from
// removing a sheet it never added.
UIUnitDetail::~UIUnitDetail() {
    releaseEditBox();
    if (mbBackgroundLoaded)
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(mBackgroundName + ".plist");
}

UIUnitDetail* UIUnitDetail::create(MainController*) {
    return createTakingOver<UIUnitDetail>([] { return new UIUnitDetail(); });
}

// Adds the panel as a sibling of `screen`, or as its child if the screen has no parent. `screen`
// must not be null. The retain adds a reference that nothing here gives back, so the panel
// outlives its removal from the tree until that reference is released.
UIUnitDetail* UIUnitDetail::createBeside(engine::Node* screen, MainController* controller) {
    UIUnitDetail* panel = create(controller);
    if (!panel) return nullptr;
    panel->retain();
    if (engine::Node* parent = screen->getParent()) parent->addChild(panel);
    else screen->addChild(panel);
    return panel;
}

// The view pointers can be looked up only once the base init has succeeded. Any of them may be
// null, which the later code allows for. The panel starts hidden and shows only after open().
bool UIUnitDetail::init() {
    if (!GUIBase::init()) return false;
    mpSimple = child(mpRootWidget, "view_simple");
    mpDetail = child(mpRootWidget, "view_detail");
    mpScroll = child(mpDetail, "ScrollView");
    mpArrowUp = child(mpDetail, "scroll_arrow_up");
    mpArrowDown = child(mpDetail, "scroll_arrow_down");
    // Its buttons answer through the input manager, made if none exists yet.
    InputManager::getInstance();
    setupTouchEvent();
    scheduleUpdate();
    setVisible(false);
    return true;
}

bool UIUnitDetail::isFreeBattleMode(int mode) {
    return mode == 48 || mode == 51 || mode == 54 || mode == 57 || mode == 60 || mode == 63;
}

// Maps the mode to an event kind and asks the schedule whether conditions have influence there. A
// mode outside the free battles also falls through to 7, so callers test isFreeBattleMode() first.
// Without a player the answer is no.
bool UIUnitDetail::freeBattleConditionCounts(int mode) {
    // Event mode 5 for modes 48 and 51, 6 for 54 and 57, 7 for 60 and 63.
    const int kind = mode == 48 || mode == 51 ? 5 : mode == 54 || mode == 57 ? 6 : 7;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player && player->mBattleEventSchedule.isFreeBattleConditionInfluence(kind);
}

// Share of the maximum as a whole percent from 0 to 100: 30 of 120 gives 25. A bonus above zero
// shows at least 1, so 1 of 400 gives 1 rather than an empty bar. A maximum below 1 gives 0, which
// also keeps the division away from zero.
int UIUnitDetail::bonusPercent(float bonus, float max) {
    if (max < 1.f) return 0;
    int percent = static_cast<int>(bonus / max * 100.f);
    if (bonus > 0.f && percent < 1) percent = 1;
    return std::clamp(percent, 0, 100);
}

// The castle, lab and training kinds take the sheet's name from the record with that id, while egg
// and bench use fixed names. Missing master data, a missing record or an empty name all leave
// `part` empty and lead to the default background.
std::string UIUnitDetail::backgroundNameFor(int kind, int recordID) {
    DataBase::MasterData* m = master();
    std::string part;
    switch (kind) {
    case BG_CASTLE:
        if (m) part = m->mMasterCastleArray.getRecord(recordID, false) ? m->mMasterCastleArray.getRecord(recordID, false)->hqPlist : "";
        break;
    case BG_LAB:
        if (m) part = m->mMasterLabArray.getRecord(recordID, false) ? m->mMasterLabArray.getRecord(recordID, false)->plist : "";
        break;
    case BG_TRAINING:
        if (m)
            part = m->mMasterTrainingArray.getRecord(recordID, false) ? m->mMasterTrainingArray.getRecord(recordID, false)->plist
                                                                      : "";
        break;
    case BG_EGG:
        return "ui_view_egg01";
    case BG_BENCH:
        return "ui_view_sub01";
    default:
        return kDefaultBackground;
    }
    if (part.empty()) return kDefaultBackground;
    const std::string name = "ui_view_" + part;
    // The name comes from downloaded master data: only a plain file name may name a sheet.
    if (Util::FileManager::checkFileName(name + ".plist", false) != nullptr) return kDefaultBackground;
    return name;
}

// --- setup ------------------------------------------------------------------------

void UIUnitDetail::setup(int unitID, int displayType, bool isSimple) {
    Config config;
    config.mUnitID = unitID;
    config.mDisplayType = displayType;
    config.mbSimple = isSimple;
    setup(config);
}

// Can be called again on the same panel. Steps that add to a widget's current position or size run
// only until mbDetailReady is set, since repeating them would widen the panel further each time.
// The display type has to be applied before changeUnit(), because the decide buttons are enabled
// according to the type and their visibility.
void UIUnitDetail::setup(const Config& config) {
    mConfig = config;
    mRenameUnitID = config.mUnitID;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) setLocalZOrder(frame->getBGZ() + 2);
    if (Widget* pivot = child(mpRootWidget, "pivot_condition")) {
        // Transparent itself; its marks stay visible.
        pivot->setCascadeOpacityEnabled(false);
        pivot->setOpacity(0);
    }
    if (Widget* combination = child(mpRootWidget, "view_combination")) combination->removeFromParent();
    // On a screen 1100 wide the extra is 140, so the root moves 70 to the right and the diagram
    // gets 5 columns. At 960 or less the extra is 0 and the columns are 4.
    mExtraWidth = std::max(0.f, getFittedSize().width - kDesignWidth);
    mDiagramColumns = mExtraWidth > kWideExtra ? 5 : 4;
    // Laid out for 960 units and centred on wider screens (owners beside a
    // selection move the panel back to the left edge).
    if (mpRootWidget) mpRootWidget->setPositionX(mExtraWidth / 2.f);
    setupBackground();
    if (mExtraWidth > 0.f && !mbDetailReady) {
        if (Widget* window = child(mpDetail, "unit_window")) {
            window->setPositionX(window->getPositionX() + mExtraWidth / 2.f);
            window->setSize(engine::Size(window->getSize().width + mExtraWidth, window->getSize().height));
        }
        if (Widget* next = child(mpDetail, "CsltUnitDtl.next_button")) next->setPositionX(next->getPositionX() + mExtraWidth);
    }
    setupFixedTexts();
    setupSimple();
    if (!mbDetailReady) setupDetail();
    mbDetailReady = true;
    mbSimple = config.mbSimple;
    if (mbSimple) displaySimple();
    else displayDetail();
    // Forced, so the contents are rebuilt even if the same unit was already shown, as the config
    // around it may have changed.
    changeUnit(config.mUnitID, true);
    setVisible(false);
}

// The sheet is swapped only when the name differs from the loaded one, and the old sheet is
// removed before the new one is added. The frames must be in the cache before the button loads
// them, as PLIST textures are looked up there by name. Without a frame button no sheet is loaded
// at all.
void UIUnitDetail::setupBackground() {
    const std::string name = backgroundNameFor(mConfig.mBgKind, mConfig.mBgRecordID);
    auto* frame = dynamic_cast<engine::ui::Button*>(child(mpRootWidget, "frame"));
    if (!frame) frame = dynamic_cast<engine::ui::Button*>(child(mpRootWidget, "CsltUnitDtl.frame"));
    if (!frame) return;
    if (name != mBackgroundName || !mbBackgroundLoaded) {
        if (mbBackgroundLoaded)
            engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(mBackgroundName + ".plist");
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(name + ".plist");
        mBackgroundName = name;
        mbBackgroundLoaded = true;
    }
    frame->loadTextureNormal(name, engine::ui::TextureResType::PLIST);
    frame->loadTexturePressed(name, engine::ui::TextureResType::PLIST);
}

// Sets the labels that don't depend on the unit. The flag in each row chooses the view its path
// starts from, and a path that isn't in the layout is skipped. Only the decide caption varies, by
// display type, which is why it is handled apart from the table.
void UIUnitDetail::setupFixedTexts() {
    static const struct {
        bool simple;
        const char* path;
        const char* textID;
    } kTexts[] = {
        {true, "display.image_attack_type.text", "UI_UNIVW_ATK_ATK_H"},
        {true, "display.image_defense_type.text", "UI_UNIVW_ATK_DEF_H"},
        {true, "display.unit_list_button.text", "UI_UNIVW_BTN_UNI_LIST"},
        {true, "display.unit_skill.text", "SKL_SKILL"},
        {false, "unit_list_button.text", "UI_UNIVW_BTN_UNI_LIST"},
        {false, "ScrollView.display.image_attack_type.icon_text", "UI_UNIVW_ATK_ATK_V"},
        {false, "ScrollView.display.image_defense_type.icon_text", "UI_UNIVW_ATK_DEF_V"},
        {false, "ScrollView.display.attack.latent_text", "UI_UNIVW_TXT_POTENTIAL"},
        {false, "display_egg.egg_cp_button.text", "UI_UNIVW_BTN_BUY"},
        {false, "display_egg.egg_ruby_button.text", "UI_UNIVW_BTN_BUY"},
        {false, "display_okigae.name_change_button.text", "UI_UNIVW_BTN_NAME"},
        {false, "display_okigae.name_ok_button.text", "UI_UNIVW_BTN_CHANGE"},
        {false, "display_hatch.hatch_button.text", "UI_UNIVW_BTN_HATCH"},
    };
    const char* decide = mConfig.mDisplayType == DISPLAY_ON_HOLD      ? "UI_UNIVW_BTN_ON_HOLD_DECIDE"
                         : mConfig.mDisplayType == DISPLAY_SUB_LEADER ? "UI_UNIVW_BTN_SUB_LDR_DECIDE"
                                                                      : "UI_UNIVW_BTN_DECIDE";
    for (const auto& row : kTexts) {
        Widget* view = row.simple ? mpSimple : mpDetail;
        if (auto* label = dynamic_cast<engine::ui::Label*>(byPath(view, row.path))) label->setText(text(row.textID));
    }
    if (auto* label = dynamic_cast<engine::ui::Label*>(byPath(mpSimple, "display.unit_list_decide.text")))
        label->setText(text(decide));
    if (auto* label = dynamic_cast<engine::ui::Label*>(byPath(mpDetail, "display_decide.decide_button.text")))
        label->setText(text(decide));
}

void UIUnitDetail::setupSimple() {
    if (Widget* info = child(mpSimple, "CsltUnitDtl.scroll_info")) {
        // setup() may run more than once; the name marks the animation as already added.
        if (!child(info, "info_anm")) {
            if (Widget* anm = createInfoAEAnm(info)) {
                anm->setName("info_anm");
                anm->setPosition(engine::Point(-1.f, 9.f));
            }
        }
    }
}

// Records the detail view's original geometry, which layoutDetail() later measures from. It must
// run once, before any unit is laid out, or the recorded heights would already contain one unit's
// extra rows.
void UIUnitDetail::setupDetail() {
    auto* scroll = dynamic_cast<engine::ui::ScrollView*>(mpScroll);
    if (mpArrowUp) mArrowUpBaseY = mpArrowUp->getPositionY();
    if (mpArrowDown) mArrowDownBaseY = mpArrowDown->getPositionY();
    updateScrollArrows(0.f);
    if (!scroll) return;
    // The visible area and the content grow by the same amount, and the scroll bar moves along to
    // the new right edge.
    if (mExtraWidth > 0.f) {
        const engine::Size inner = scroll->getInnerContainerSize();
        scroll->setSize(engine::Size(scroll->getSize().width + mExtraWidth, scroll->getSize().height));
        scroll->setInnerContainerSize(engine::Size(inner.width + mExtraWidth, inner.height));
        if (Widget* bar = child(mpDetail, "scrol_bar")) bar->setPositionX(bar->getPositionX() + mExtraWidth);
    }
    mBaseContentWidth = scroll->getInnerContainerSize().width;
    mBaseContentHeight = scroll->getInnerContainerSize().height;
    // The layout has one diagram group; the second, for the other list, is a clone. It has to
    // exist before the base heights are recorded below, so that it gets an entry of its own.
    if (Widget* outer = child(scroll, "Outer"); outer && !child(scroll, "Outer2")) {
        if (Widget* copy = outer->clone()) {
            copy->setName("Outer2");
            scroll->addChild(copy);
        }
    }
    mBaseHeights.clear();
    for (const char* name : {"line_window_01", "line_window_02", "display", "Outer", "Outer2"})
        if (Widget* w = child(scroll, name)) mBaseHeights.push_back({w, w->getPositionY()});
}

void UIUnitDetail::open() {
    setVisible(true);
    setTouchEnabled(true);
}

// --- flags ------------------------------------------------------------------------

namespace {
// Returns the flag and, if asked, resets it, so a press is reported once to a reader that clears
// it and repeatedly to one that only peeks.
bool takeFlag(bool& flag, bool clear) {
    const bool value = flag;
    if (clear) flag = false;
    return value;
}
}  // namespace

bool UIUnitDetail::isDecidePushed(bool clear) { return takeFlag(mbDecidePushed, clear); }
// This and the next call report the same button but keep separate flags, so two readers can each
// clear their own without taking the press from the other.
bool UIUnitDetail::isUnitChgPushed(bool clear) { return takeFlag(mbUnitListPushed, clear); }
bool UIUnitDetail::isNameChgPushed(bool clear) { return takeFlag(mbUnitListPushed2, clear); }
bool UIUnitDetail::isDetailToggled(bool clear) { return takeFlag(mbDetailToggled, clear); }
bool UIUnitDetail::isCondUpperPushed(bool clear) { return takeFlag(mbCondPushed, clear); }

// --- display types and views ------------------------------------------------------

void UIUnitDetail::showButton(const char* name, bool on) {
    Widget* button = child(mpRootWidget, std::string(kName) + "." + name);
    if (!button) return;
    button->setEnabled(on);
    button->setVisible(on);
    button->setTouchEnabled(on);
}

// Needs the config's permission, a player, the battle entry and worker flag 2. Outside the free
// battle modes that is enough; inside them conditions must also count for the mode.
bool UIUnitDetail::conditionButtonOffered() const {
    if (!mConfig.condButtonAllowed) return false;
    PlayerInfo* player = GetCurrentPlayerInfo();
    AuiCtrl* entry = AuiCtrl::getInstance();
    if (!player || !entry || !player->mCastleInfo.getWorkerFlag(2)) return false;
    const int mode = entry->getMode();
    return !isFreeBattleMode(mode) || freeBattleConditionCounts(mode);
}

// Turns off the buttons and sections of both views first and then shows what the type needs in the
// current view, so nothing of the previous type is left over. A call with an unchanged type
// returns early unless forced; the view switches force it because the view has changed while the
// type hasn't.
void UIUnitDetail::changeDisplayType(int type, bool force) {
    if (!force && type == mConfig.mDisplayType) return;
    for (const char* name : {"unit_list_button", "unit_list_decide", "scroll_info", "btn_condition"}) {
        Widget* button = child(mpSimple, std::string(kName) + "." + name);
        if (button) setEnabledAndVisibility(button, false, false);
    }
    const bool listing = type == DISPLAY_UNIT_LIST || type == DISPLAY_UNIT_LIST2;
    const bool deciding = type == DISPLAY_SELECT || type == DISPLAY_ON_HOLD || type == DISPLAY_SUB_LEADER;
    if (mbSimple) {
        auto show = [this](const char* name) {
            if (Widget* b = child(mpSimple, std::string(kName) + "." + name)) setEnabledAndVisibility(b, true, true);
        };
        if (listing) show("unit_list_button");
        if (deciding) show("unit_list_decide");
        show("scroll_info");
        const PlayerInfo* player = GetCurrentPlayerInfo();
        // The condition button also depends on master value 601 and on the player holding a
        // condition item.
        if (masterValue(601) != 0 && conditionButtonOffered() && player && player->haveConditionItem())
            show("btn_condition");
    }
    for (const char* name : {"display_decide", "display_okigae", "display_egg", "display_hatch"})
        if (Widget* w = child(mpDetail, name)) setEnabledAndVisibility(w, false, false);
    static const char* const kDetailButtons[] = {"info_close_button", "decide_button",   "egg_cp_button",
                                                 "name_change_button", "name_ok_button", "hatch_button",
                                                 "unit_list_button",  "egg_ruby_button"};
    for (const char* name : kDetailButtons)
        if (Widget* b = child(mpDetail, std::string(kName) + "." + name)) setEnabledAndVisibility(b, false, false);
    if (!mbSimple) {
        auto show = [this](const char* name) {
            // Sections are found by their plain name and buttons by the prefixed one, so one
            // helper shows both.
            Widget* w = child(mpDetail, name);
            if (!w) w = child(mpDetail, std::string(kName) + "." + name);
            if (w) setEnabledAndVisibility(w, true, true);
        };
        if (listing) {
            show("info_close_button");
            show("unit_list_button");
        } else if (deciding) {
            show("display_decide");
            show("decide_button");
            show("info_close_button");
        } else if (type == DISPLAY_EGG_BUY) {
            show("display_egg");
        } else if (type == DISPLAY_HATCH) {
            show("display_hatch");
            show("hatch_button");
        }
    }
    // The previous and next arrows depend on the type and the config but not on the view, so they
    // show in both.
    const bool arrows = type == DISPLAY_SELECT && mConfig.arrowsAllowed;
    showButton("pre_button", arrows);
    showButton("next_button", arrows);
    mConfig.mDisplayType = type;
}

void UIUnitDetail::displaySimple() {
    mbSimple = true;
    if (mpSimple) mpSimple->setVisible(true), mpSimple->setEnabled(true);
    if (mpDetail) mpDetail->setVisible(false), mpDetail->setEnabled(false);
    changeDisplayType(mConfig.mDisplayType, true);
}

void UIUnitDetail::displayDetail() {
    mbSimple = false;
    if (mpSimple) mpSimple->setVisible(false), mpSimple->setEnabled(false);
    if (mpDetail) mpDetail->setVisible(true), mpDetail->setEnabled(true);
    changeDisplayType(mConfig.mDisplayType, true);
}

void UIUnitDetail::toggleMode() {
    if (mbSimple) displayDetail();
    else displaySimple();
}

// --- the unit -------------------------------------------------------------------------

engine::ui::Label* UIUnitDetail::letters(Widget* view, const char* placeholder) {
    return unitScreenLetters(view, placeholder);
}

std::string UIUnitDetail::getLettersText(Widget* view, const char* placeholder) const {
    return unitScreenLettersText(view, placeholder);
}

// Fills the labels that both views share. An owned unit shows its level and an unowned one shows
// 1; with no unit the name and level are blanked. The attack and defense badges follow dspType, 1
// and 2, and both hide for another value or without a record.
void UIUnitDetail::setViewLabels(Widget* view) {
    if (!view) return;
    const DataBase::MasterUnitParameter* record = unitRecord(mUnitID);
    const UnitInfo* own = ownUnit(mUnitID);
    engine::ui::Label* level = letters(view, "NL_lv_number");
    if (mUnitID <= 0) {
        setText(view, "unit_name", "");
        setText(view, "SL_lv", "");
        if (engine::ui::Label* l = letters(view, "SL_lv")) l->setText("");
        if (level) level->setText("");
    } else {
        setText(view, "unit_name", GetUnitName(mUnitID));
        if (engine::ui::Label* l = letters(view, "SL_lv")) l->setText(text("UI_TXT_LV"));
        if (level) level->setText(numberText(own ? own->mLv : 1));
    }
    if (Widget* attack = child(view, "image_attack_type")) attack->setVisible(record && record->dspType == 1);
    if (Widget* defense = child(view, "image_defense_type")) defense->setVisible(record && record->dspType == 2);
}

// Swaps the figure in the simple view. The old one is removed before the checks, so changing to no
// unit leaves the place empty. The pivot is transparent but doesn't pass its opacity on, otherwise
// the figure inside it would vanish too.
void UIUnitDetail::setupModel(bool equipmentModel) {
    Widget* pivot = child(mpSimple, "unit");
    if (!pivot) return;
    pivot->setCascadeOpacityEnabled(false);
    pivot->setOpacity(0);
    if (engine::Node* old = pivot->getChildByName(kModelName)) old->removeFromParent();
    const DataBase::MasterUnitParameter* record = unitRecord(mUnitID);
    if (mUnitID <= 0 || !record) return;
    AEAnm::CreateInfo info;
    // The egg purchase and hatching types show the unit's egg, with its own animation name and at
    // full size.
    const bool egg = mConfig.mDisplayType == DISPLAY_EGG_BUY || mConfig.mDisplayType == DISPLAY_HATCH;
    if (egg) ObjLocator::initEggCreateInfo(info, mUnitID);
    else ObjLocator::initMyUnitCreateInfo(info, mUnitID);
    engine::ui::Widget* model = nullptr;
    if (equipmentModel) {
        GUIAEAnmForChgEquip* figure = GUIAEAnmForChgEquip::create(info, 0);
        if (figure && figure->getAnmNode()) {
            // The sparkle gets the size of the figure's default rectangle and sits at its middle,
            // so it covers figures of different sizes.
            const engine::Rect rect = figure->getAnmNode()->getDefRect();
            if (AEAnm::ParticleBatchNode* sparkle =
                    AEAnm::ParticleBatchNode::createWithSizeAndParticleMaxRatio("PCSTKira", rect.size, 1.f)) {
                sparkle->setPosition(engine::Point(rect.getMidX(), rect.getMidY()));
                figure->addChild(sparkle, 1);
            }
        }
        model = figure;
    } else {
        model = GUIAEAnm::create(info, egg ? "std01" : "std", 0, false);
    }
    if (!model) return;
    model->setName(kModelName);
    // menuScale is a percentage: 120 draws the unit at 1.2.
    model->setScale(egg ? 1.f : static_cast<float>(record->menuScale) / 100.f);
    pivot->addChild(model);
}

// In a free battle mode only the mode's rule decides; elsewhere the config's permission does.
bool UIUnitDetail::conditionMarkShown() const {
    if (AuiCtrl* entry = AuiCtrl::getInstance(); entry && isFreeBattleMode(entry->getMode()))
        return freeBattleConditionCounts(entry->getMode());
    return mConfig.condButtonAllowed;
}

// Updates the skill name and the condition mark. The old mark is removed before the ownership
// test, so a unit the player doesn't hold can't keep the mark of the one shown before.
void UIUnitDetail::setupSimpleSkill() {
    Widget* skill = child(mpSimple, "unit_skill");
    if (skill) skill->setVisible(mUnitID > 0);
    if (mUnitID > 0) {
        std::string name;
        GetSkillText(mUnitID, name, false, 0);
        if (engine::ui::Label* l = letters(mpSimple, "SL_skill_name")) l->setText(name);
    }
    Widget* pivot = child(mpRootWidget, "pivot_condition");
    if (!pivot) return;
    if (engine::Node* old = pivot->getChildByName("unit_con")) old->removeFromParent();
    const UnitInfo* own = ownUnit(mUnitID);
    if (!own || !conditionMarkShown()) return;
    if (GUIUnitConditionIcon* mark = GUIUnitConditionIcon::create(own->mUnitConditionLv, own->mUnitConditionMode)) {
        mark->setName("unit_con");
        pivot->addChild(mark);
    }
}

// Moves the whole panel to another unit. mUnitID is set first because the setup calls below read
// it rather than take an argument. An id of 0 or less is a valid "no unit": the figure goes and
// the decide, info and frame buttons stop taking touches. Without `force` a call for the unit
// already shown does nothing.
void UIUnitDetail::changeUnit(int unitID, bool force, bool equipmentModel, bool animate) {
    if (!force && unitID == mUnitID) return;
    mUnitID = unitID;
    mRenameUnitID = unitID;
    setViewLabels(mpSimple);
    setViewLabels(child(mpScroll, "display"));
    setupModel(equipmentModel);
    setupSimpleSkill();
    // Comes before the other detail steps, as it removes the rows of the previous unit and settles
    // the positions.
    layoutDetail();
    setupDetailValues();
    setupExperience();
    setupBattleValues();
    setupSkills();
    const bool some = unitID > 0;
    if (Widget* info = child(mpSimple, std::string(kName) + ".scroll_info")) info->setTouchEnabled(some);
    if (Widget* frame = child(mpRootWidget, std::string(kName) + ".frame")) frame->setTouchEnabled(some);
    // For this many updates a release on the frame or the info buttons doesn't switch the view.
    mTapGuard = kTapGuardFrames;
    setEnableDecideBtn(some);
    if (animate) animateDecideButtons(unitID);
}

// Works on the button that fits the type, the list button when listing and the decide button
// otherwise, in both views. Touch goes on only for a visible button, so this relies on
// changeDisplayType() having set the visibility before.
void UIUnitDetail::setEnableDecideBtn(bool on) {
    const bool listing = mConfig.mDisplayType == DISPLAY_UNIT_LIST || mConfig.mDisplayType == DISPLAY_UNIT_LIST2;
    Widget* simple = child(mpSimple, std::string(kName) + (listing ? ".unit_list_button" : ".unit_list_decide"));
    Widget* detail = child(mpDetail, std::string(kName) + (listing ? ".unit_list_button" : ".decide_button"));
    for (Widget* button : {simple, detail}) {
        if (!button) continue;
        if (auto* b = dynamic_cast<engine::ui::Button*>(button)) b->setBright(on);
        button->setTouchEnabled(on && button->isVisible());
        button->setColor(on ? kWhite : kGrey);
    }
}

void UIUnitDetail::animateDecideButtons(int unitID) {
    const int type = mConfig.mDisplayType;
    if (unitID <= 0 || (type != DISPLAY_SELECT && type != DISPLAY_ON_HOLD && type != DISPLAY_SUB_LEADER)) return;
    Widget* button = child(mpSimple, std::string(kName) + ".unit_list_decide");
    if (!button) return;
    // Quick changes of unit can interrupt a running pulse; stopping it and resetting the scale
    // starts each pulse from the normal size. It grows to 1.2 in 0.1 s and returns in about 0.13
    // s.
    button->stopAllActions();
    button->setScale(1.f);
    button->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.2f),
                                               engine::ScaleTo::create(4.f / 30.f, 1.f), nullptr));
}

// Fills the two groups with icons of the units in the strong and weak lists and returns the height
// they take together. Positions are changed relative to where the groups stand, so layoutDetail()
// must put them back to their base places first. An empty list hides its group and adds no height.
float UIUnitDetail::setupDiagram() {
    auto* scroll = mpScroll;
    Widget* outers[2] = {child(scroll, "Outer"), child(scroll, "Outer2")};
    PlayerInfo* player = GetCurrentPlayerInfo();
    UnitDiagram::DiagramParam diagram;
    if (player && mUnitID > 0) {
        player->mUnitDiagram.createTable();
        player->mUnitDiagram.getDiagram(mUnitID, diagram);
    }
    const std::vector<int>* lists[2] = {&diagram.strong, &diagram.weak};
    const char* captions[2] = {"UNIT_DIAGRAM_STRONG", "UNIT_DIAGRAM_WEAK"};
    float total = 0.f;
    float strongHeight = 0.f;
    const int perRow = mDiagramColumns + 1;
    for (int k = 0; k < 2; ++k) {
        Widget* outer = outers[k];
        if (!outer) continue;
        const bool shown = !lists[k]->empty();
        outer->setVisible(shown);
        if (!shown) continue;
        setText(outer, "CombiText01", text(captions[k]), &kBlack);
        Widget* holder = child(outer, "UnitIcon01");
        float iconW = 84.f, iconH = 84.f;
        int index = 0;
        // Icons are drawn at 0.8 and fill the row from left to right, then continue below. With 5
        // to a row and icons of 84, icon 6 lands in column 1 of row 1, at 67.2 across and 67.2
        // down.
        for (int unit : *lists[k]) {
            const DataBase::MasterUnitParameter* record = unitRecord(unit);
            GUIUnitIcon* icon = GUIUnitIcon::create(unit, record ? text(record->nameE.c_str()).c_str() : "", 0, 0, true, 0);
            if (!icon || !holder) continue;
            if (icon->getContentSize().width > 0.f) {
                iconW = icon->getContentSize().width;
                iconH = icon->getContentSize().height;
            }
            icon->setScale(0.8f);
            icon->setPosition(engine::Point(0.8f * iconW * static_cast<float>(index % perRow),
                                            -0.8f * iconH * static_cast<float>(index / perRow)));
            holder->addChild(icon);
            // Remembered so that the next layoutDetail() can remove it.
            mUnitRows.push_back(icon);
            ++index;
        }
        // Rounds up to whole rows: 7 icons at 5 to a row make (7 + 4) / 5 = 2 rows. With icons 84
        // high that is 2 * 0.8 * 84 + 42 = 176.4, to which the separator and caption heights are
        // added.
        const int rows = (index + perRow - 1) / perRow;
        float height = static_cast<float>(rows) * 0.8f * iconH + iconH / 2.f;
        if (Widget* line = child(outer, "line_combi")) height += line->getSize().height;
        if (Widget* caption = child(outer, "Combi_Caption")) height += caption->getSize().height;
        // The second group moves down by the height of the first. If the first list was empty that
        // height is 0 and the second group stays at its base place.
        if (k == 0) strongHeight = height;
        else outer->setPositionY(outer->getPositionY() - strongHeight);
        total += height;
    }
    return total;
}

// Sizes the scroll content for the unit. The leader skill rows and the diagram add height, and
// since positions count from the bottom, the recorded widgets must be raised by what is added
// beneath them. It ends by creating the leader skill rows, after the rows of the last unit were
// cleared at the top.
void UIUnitDetail::layoutDetail() {
    for (Widget* row : mUnitRows) row->removeFromParent();
    mUnitRows.clear();
    auto* scroll = dynamic_cast<engine::ui::ScrollView*>(mpScroll);
    if (!scroll) return;
    const DataBase::MasterUnitParameter* record = unitRecord(mUnitID);
    int n = 0;
    if (record && leaderSkillsOn()) {
        // Counts the same records that setupLeaderSkills() turns into rows, so the space reserved
        // matches the rows placed.
        for (int type = 0; type <= 2; ++type)
            if (master()->mMasterLeaderSkillArray.getRecordWithRefType(record->leaderSkillID, type)) ++n;
    }
    float skills = 0.f;
    if (n >= 1) {
        Widget* line = child(scroll, "leader_skill_line");
        Widget* info = child(scroll, "leader_skill_info");
        const float lineH = line ? line->getSize().height : 0.f;
        // With a line height of 30, an info height of 40 and two records this is 30 + 30 + 80 =
        // 140.
        skills = lineH + (child(scroll, "SL_leader_skill_name") ? lineH : 0.f) +
                 static_cast<float>(n) * (info ? info->getSize().height : 0.f);
    }
    // Back to the base places first, so the diagram measures from them.
    for (const BaseHeight& base : mBaseHeights) base.widget->setPositionY(base.y);
    // Master value 582 switches the diagram on only when it is 1; otherwise both groups are hidden
    // and take no height.
    const float diagram = masterValue(582) == 1 ? setupDiagram() : 0.f;
    if (masterValue(582) != 1)
        for (const char* name : {"Outer", "Outer2"})
            if (Widget* w = child(scroll, name)) w->setVisible(false);
    const float total = skills + diagram;
    for (const BaseHeight& base : mBaseHeights) {
        const bool outer = std::strcmp(base.widget->getName().c_str(), "Outer") == 0 ||
                           std::strcmp(base.widget->getName().c_str(), "Outer2") == 0;
        // With 100 for skills and 200 for the diagram the total is 300. The ordinary widgets rise
        // 300 from their base, while the diagram groups rise only 200, which leaves 100 between
        // them for the leader skills. The groups use their current position instead of the base,
        // so that the second keeps the shift that setupDiagram() gave it.
        float y = (outer ? base.widget->getPositionY() : base.y) + total;
        if (outer && n >= 1) y -= skills;
        base.widget->setPositionY(y);
    }
    scroll->setInnerContainerSize(engine::Size(mBaseContentWidth, mBaseContentHeight + total));
    scroll->jumpToTop();
    const bool higher = mBaseContentHeight + total > scroll->getSize().height;
    if (Widget* bar = child(mpDetail, "scrol_bar")) bar->setVisible(higher);
    mbArrowsActive = higher;
    // Read after the new size and the jump to the top, as it is the container position that
    // updateScrollArrows() takes to mean "at the top".
    mScrollTop = scroll->getInnerContainer() ? scroll->getInnerContainer()->getPositionY() : 0.f;
    if (mpArrowUp) mpArrowUp->setVisible(false);
    if (mpArrowDown) mpArrowDown->setVisible(higher);
    setupLeaderSkills();
}

// Fills the rows for attack rate, speed, range, summon cost and summon limit. The gain pairs are
// dropped first and their clock reset, so alternation starts afresh with the plain values.
void UIUnitDetail::setupDetailValues() {
    Widget* scroll = mpScroll;
    const DataBase::MasterUnitParameter* record = unitRecord(mUnitID);
    mGains.clear();
    mGainClock = 0.f;
    auto rowTexts = [&](const char* row, const char* t1, const std::string& t2) {
        Widget* line = child(scroll, row);
        setText(line, "text1", text(t1));
        setText(line, "text2", t2);
        return line;
    };
    // Collects the ids of the player's kibidango entries that belong to this unit; both rates
    // below are computed with and without them.
    std::vector<int> kibis;
    if (const PlayerInfo* player = GetCurrentPlayerInfo())
        for (const BuguKibidangoInfo* kibi : player->mBuguKibidangos)
            if (kibi && kibi->mUnitID == mUnitID) kibis.push_back(kibi->mBuguID);
    struct Rate {
        const char* row;
        const char* t1;
        const char* t2;
        const char* value;
        const char* gain;
        int plain;
        int withKibi;
    };
    const Rate rates[] = {
        {"attack_number_line", "UI_UNIVW_TTL_ATK_NUM", "TXT_TIMES", "NR_attack_number", "NR_attack_number_p",
         mUnitID > 0 ? getUnitAtkCountPerMin(mUnitID) : 0,
         mUnitID > 0 ? getUnitAtkCountPerMinWithBuguKibidango(mUnitID, kibis) : 0},
        {"speed_number_line", "UI_UNIVW_TTL_SPD", "TXT_GRID", "NR_speed", "NR_speed_p",
         mUnitID > 0 ? getUnitMoveSpeedPerMin(mUnitID) : 0,
         mUnitID > 0 ? getUnitMoveSpeedPerMinWithBuguKibidango(mUnitID, kibis) : 0},
    };
    for (const Rate& rate : rates) {
        Widget* line = rowTexts(rate.row, rate.t1, text(rate.t2));
        engine::ui::Label* value = letters(line, rate.value);
        engine::ui::Label* gain = letters(line, rate.gain);
        if (value) {
            // The value shown already contains the gain. If the plain rate is 20 and the other is
            // 23, it reads "23" and the gain label "(+3)".
            value->setText(mUnitID > 0 ? numberText(rate.withKibi) : "");
            // Alternation for the previous unit may have left this label hidden, and without a
            // gain nothing would show it again.
            value->setVisible(true);
        }
        const int extra = rate.withKibi - rate.plain;
        if (gain) {
            gain->setText(extra > 0 ? "(+" + numberText(extra) + ")" : "");
            gain->setColor(kGainColour);
            gain->setVisible(false);
        }
        // Only a real increase is registered, so a row without one keeps showing its value
        // steadily.
        if (extra > 0 && value && gain) mGains.push_back({value, gain});
    }
    // The range: the distance text with its first "%s" replaced by the range text.
    Widget* scope = rowTexts("attack_scope_line", "UI_UNIVW_TTL_ATK_SCOPE", "");
    if (record) {
        static const char* const kDist[] = {nullptr, "UI_UNIVW_ATK_DIST_NEAR", "UI_UNIVW_ATK_DIST_MIDDLE",
                                            "UI_UNIVW_ATK_DIST_FAR"};
        static const char* const kRange[] = {nullptr, "UI_UNIVW_ATK_RANGE_ONE", "UI_UNIVW_ATK_RANGE_IN",
                                             "UI_UNIVW_ATK_RANGE_ALL", "UI_UNIVW_ATK_RANGE_SMALL"};
        // The tables start at index 1, so the null at 0 is never read. A number outside a table
        // goes into the text id itself: rangeType 5 asks for "UI_UNIVW_ATK_DIST_5".
        const std::string distID = record->rangeType >= 1 && record->rangeType <= 3
                                       ? kDist[record->rangeType]
                                       : "UI_UNIVW_ATK_DIST_" + numberText(record->rangeType);
        const std::string rangeID = record->range >= 1 && record->range <= 4
                                        ? kRange[record->range]
                                        : "UI_UNIVW_ATK_RANGE_" + numberText(record->range);
        const std::string dist = text(distID.c_str());
        if (!dist.empty()) {
            std::string out = dist;
            UIUtil::replaceString(dist, "%s", text(rangeID.c_str()), out);
            setText(scope, "text2", out);
        }
        setText(scroll, "attack_text", text(record->detailTxt.c_str()));
        setText(scroll, "defense_text", text(record->detailTxt.c_str()));
    }
    // Cost spheres: cost full ones, then the empty ones, in one row.
    Widget* summons = rowTexts("summons_line", "UI_UNIVW_TTL_SMN_COST", "");
    Widget* sphere = child(summons, "summons_sphere");
    Widget* empty = child(summons, "summons_sphere_empty");
    if (sphere) {
        // The children are copied to a list of their own because removing them changes the node's
        // list during the walk.
        const std::vector<engine::Node*> old = sphere->getChildren();
        for (engine::Node* node : old)
            if (dynamic_cast<Widget*>(node)) node->removeFromParent();
        const float step = sphere->getSize().width;
        const int cost = record ? record->cost : 0;
        const int emptyCost = record ? record->emptyCost : 0;
        sphere->setVisible(cost > 0);
        // The sphere from the layout counts as the first, so the loop starts at 1. With a width of
        // 20 and a cost of 3, the copies are centred at 30 and 50.
        for (int i = 1; i < cost; ++i) {
            Widget* copy = sphere->clone();
            if (!copy) continue;
            copy->setName("summons_sphere_clone");
            // Children of the first sphere, one width apart to its right.
            copy->setPosition(engine::Point(step * (static_cast<float>(i) + 0.5f), sphere->getSize().height / 2.f));
            sphere->addChild(copy);
        }
        if (empty) {
            empty->setVisible(false);
            for (int i = 0; i < emptyCost; ++i) {
                Widget* copy = empty->clone();
                if (!copy) continue;
                copy->setName("summons_sphere_empty_clone");
                copy->setVisible(true);
                // The empty spheres carry on in the slot after the last full one: with a cost of 3
                // and a width of 20 the first is centred at 70.
                copy->setPosition(engine::Point(step * (static_cast<float>(std::max(cost, 1) + i) + 0.5f),
                                                sphere->getSize().height / 2.f));
                sphere->addChild(copy);
            }
        }
    }
    // The summon limit, or infinity.
    const int limit = record ? record->summonLimit : 0;
    Widget* most = rowTexts("max_summons_line", "UI_UNIVW_TTL_SMN_MAX", limit > 0 ? text("TXT_BODY") : "");
    if (engine::ui::Label* number = letters(most, "NR_max_number")) number->setText(limit > 0 ? numberText(limit) : "");
    setText(most, "text_infinity", limit > 0 ? "" : text("TEXT_INFINITY"), &kBlack);
}

// ultExp is the total needed to leave a level, so progress is measured between the record of the
// level before and that of the current one. With 400 before, 600 now and 450 earned, the label
// shows 150 and the bar 25. At level 1 the lower bound is 0. A unit the player doesn't hold gets
// an empty bar and no number.
void UIUnitDetail::setupExperience() {
    Widget* frame = child(mpScroll, "exp_gauge_frame");
    const UnitInfo* own = ownUnit(mUnitID);
    engine::ui::Label* number = letters(frame, "NL_exp_number");
    if (!own) {
        setBar(frame, "epx_ProgressBar", 0);
        if (number) number->setText("");
        return;
    }
    const DataBase::MasterUnitLevelArray& levels = master()->mMasterUnitLevelArray;
    const DataBase::MasterUnitLevel* next = levels.getMasterUnitLevelWithUnitID(mUnitID, own->mLv);
    const DataBase::MasterUnitLevel* prev = own->mLv > 1 ? levels.getMasterUnitLevelWithUnitID(mUnitID, own->mLv - 1) : nullptr;
    // No record for the current level, or one with 0, means that no further level exists; the bar
    // is then full and the caption turns red.
    if (next && next->ultExp != 0) {
        const int previous = prev ? prev->ultExp : 0;
        setText(frame, "text", text("UI_UNIVW_TO_NEXT_LV"), &kWhite);
        if (number) number->setText(numberText(next->ultExp - own->mExp));
        const int span = next->ultExp - previous;
        // A span below 1 would mean dividing by zero or less, so the bar stays at 0.
        setBar(frame, "epx_ProgressBar",
               span < 1 ? 0 : std::clamp(static_cast<int>(static_cast<float>(own->mExp - previous) / span * 100.f), 0, 100));
    } else {
        setText(frame, "text", text("LEVEL_MAX"), &kRed);
        if (number) number->setText("");
        setBar(frame, "epx_ProgressBar", 100);
    }
}

// Fetches the attack, defense and hp values, two variants of the bonus and the largest possible
// bonus, then fills three rows of the same shape. The order of the rows must match the order of
// the output arguments.
void UIUnitDetail::setupBattleValues() {
    if (mUnitID <= 0) return;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return;
    float value[3] = {}, bonusA[3] = {}, bonusB[3] = {}, most[3] = {};
    player->getBattleParam(mUnitID, &value[0], &value[1], &value[2], true, true);
    player->getAdditionalBattleParam(mUnitID, &bonusA[0], &bonusA[1], &bonusA[2], true, false);
    player->getAdditionalBattleParam(mUnitID, &bonusB[0], &bonusB[1], &bonusB[2], true, true);
    getAdditionalBattleParamMax(mUnitID, &most[0], &most[1], &most[2], true);
    const char* rows[3] = {"attack", "defense", "hp"};
    for (int i = 0; i < 3; ++i) {
        Widget* row = child(mpScroll, rows[i]);
        const int a = static_cast<int>(bonusA[i]);
        const int b = static_cast<int>(bonusB[i]);
        const int m = static_cast<int>(most[i]);
        if (engine::ui::Label* status = letters(row, "NR_status")) status->setText(numberText(static_cast<int>(value[i])));
        if (engine::ui::Label* latent = letters(row, "NL_latent")) {
            latent->setText("(+" + numberText(b) + ")");
            latent->setColor(kGainColour);
        }
        // Both bars share one maximum. With bonuses of 30 and 45 and a maximum of 120 they stand
        // at 25 and 37. The second is hidden when the two bonuses are equal as whole numbers.
        setBar(row, "ProgressBar", bonusPercent(static_cast<float>(a), static_cast<float>(m)));
        setBar(row, "ProgressBar2", bonusPercent(static_cast<float>(b), static_cast<float>(m)));
        if (Widget* second = child(row, "ProgressBar2")) second->setVisible(a != b);
    }
}

void UIUnitDetail::setupSkills() {
    Widget* line = child(mpScroll, "skill_line");
    if (!line) return;
    std::string name;
    if (mUnitID > 0) GetSkillText(mUnitID, name, false, 0);
    if (engine::ui::Label* l = letters(line, "SL_skill_name")) l->setText(name);
    setText(line, "text1", text("SKL_SKILL"));
    // Removed before the early return, so a unit without skill details doesn't keep the text of
    // the last one.
    if (engine::Node* old = line->getChildByName("RichTextSkillDetail")) old->removeFromParent();
    std::string detail;
    if (mUnitID <= 0 || !GetSkillDetail(mUnitID, detail) || detail.empty()) return;
    engine::ui::RichText* rich = MirRichTextMgr::getInstance()->parseRichText(detail.c_str(), 18);
    if (!rich) return;
    rich->setName("RichTextSkillDetail");
    // Anchored at its top left corner, so the text hangs down from this point below the line
    // whatever its length.
    rich->setAnchorPoint(engine::Point(0.f, 1.f));
    rich->setPosition(engine::Point(14.f, -47.f));
    rich->ignoreContentAdaptWithSize(false);
    rich->setSize(engine::Size(350.f, 60.f));
    rich->setLocalZOrder(999);
    line->addChild(rich);
}

// Called at the end of layoutDetail(). The layout's info widget serves only as a hidden template,
// with one clone for each of the types 0 to 2 that has a record. The whole section is hidden when
// leader skills are off or the unit has none.
void UIUnitDetail::setupLeaderSkills() {
    Widget* line = child(mpScroll, "leader_skill_line");
    Widget* info = child(mpScroll, "leader_skill_info");
    if (info) info->setVisible(false);
    const bool shown = leaderSkillsOn() && mUnitID > 0 && isExistLeaderSkill(mUnitID);
    if (line) line->setVisible(shown);
    if (!shown || !line) return;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const UnitInfo* own = ownUnit(mUnitID);
    const int level = own ? own->mLeaderSkillLevel : 0;
    setText(line, "text1", text(player && player->haveLeaderSkill(mUnitID) ? "SKL_LEADER_SKILL" : "SKL_LEADER_SKILL2"));
    std::string name;
    // Level 0 stands for a skill not yet gained. The name is still asked for at level 1, so it can
    // be shown, but in grey.
    GetLeaderSkillText(mUnitID, std::max(1, level), name);
    if (engine::ui::Label* l = letters(line, "SL_leader_skill_name")) {
        l->setText(name);
        l->setColor(level > 0 ? kWhite : kGrey);
    }
    const DataBase::MasterUnitParameter* record = unitRecord(mUnitID);
    if (!info || !record || !info->getParent()) return;
    static const char* const kNotices[] = {"LEADER_SKILL_DETAIL_SUB", "LEADER_SKILL_DETAIL_SUB_LEADER",
                                           "LEADER_SKILL_DETAIL_LEADER"};
    int placed = 0;
    for (int type = 0; type <= 2; ++type) {
        const DataBase::MasterLeaderSkill* skill =
            master()->mMasterLeaderSkillArray.getRecordWithRefType(record->leaderSkillID, type);
        if (!skill) continue;
        Widget* row = info->clone();
        if (!row) continue;
        row->setName("leader_skill_info_row");
        row->setVisible(true);
        // `placed` counts the rows made rather than the types tried, so a type without a record
        // leaves no gap.
        row->setPositionY(info->getPositionY() - info->getSize().height * static_cast<float>(placed));
        std::string detail;
        GetLeaderSkillDetail(mUnitID, skill->leaderSkillLevel, detail);
        // A row is grey until the unit's skill level reaches the one it needs: at level 1 a row
        // for level 2 is locked.
        const bool locked = level < skill->leaderSkillLevel;
        setText(row, "notice_text", text(kNotices[type]), locked ? &kGrey : &kWhite);
        setText(row, "skill_text", detail, locked ? &kGrey : &kWhite);
        info->getParent()->addChild(row);
        // Kept with the diagram icons, so the next layoutDetail() removes both.
        mUnitRows.push_back(row);
        ++placed;
    }
}

// --- per frame ------------------------------------------------------------------------

void UIUnitDetail::updateScrollArrows(float dt) {
    auto* scroll = dynamic_cast<engine::ui::ScrollView*>(mpScroll);
    if (!mbArrowsActive || !scroll || !mpArrowUp || !mpArrowDown || !scroll->getInnerContainer()) {
        if (mpArrowUp && !mbArrowsActive) mpArrowUp->setVisible(false);
        if (mpArrowDown && !mbArrowsActive) mpArrowDown->setVisible(false);
        return;
    }
    // The container sits at mScrollTop, below zero, when scrolled to the top and rises to 0 at the
    // end. The up arrow is hidden at the first and the down arrow at the second.
    const float y = scroll->getInnerContainer()->getPositionY();
    const bool atTop = y <= mScrollTop;
    const bool atEnd = y >= 0.f;
    mpArrowUp->setVisible(!atTop);
    mpArrowDown->setVisible(!atEnd);
    const bool both = !atTop && !atEnd;
    // With both arrows visible the swing runs on only until the cosine exceeds 0.9 and then holds
    // there, near its widest point.
    if (!(both && std::cos(mArrowPhase) > 0.9f)) {
        // The first turn runs at two turns a second and the next two at four, so a full cycle of
        // three turns takes 0.5 + 0.5 = 1 second.
        mArrowPhase += dt * kTwoPi * (mArrowPhase > kTwoPi ? 4.f : 2.f);
        if (mArrowPhase >= kPhaseWrap) mArrowPhase -= kPhaseWrap;
    }
    const float swing = 3.f * std::cos(mArrowPhase);
    // The offsets have opposite signs, so the arrows move apart and together by up to 3 units
    // around their recorded places.
    mpArrowUp->setPositionY(mArrowUpBaseY + swing);
    mpArrowDown->setPositionY(mArrowDownBaseY - swing);
}

void UIUnitDetail::updateGainAlternation(float dt) {
    if (mGains.empty()) return;
    mGainClock += dt;
    // The clock is folded into two equal phases: the value shows during the first and the gain
    // during the second. One clock drives all the pairs, which keeps the rows in step.
    const bool valueShown = std::fmod(mGainClock, 2.f * kGainAlternateSeconds) < kGainAlternateSeconds;
    for (const GainPair& pair : mGains) {
        pair.value->setVisible(valueShown);
        pair.gain->setVisible(!valueShown);
    }
}

// Turns the last released button into a flag, a sound or a rename action. The name is cleared only
// when it was one of the buttons handled here; another name stays for its own reader. Names are
// compared by their beginning, so a button with a suffix after the known name still matches.
void UIUnitDetail::handleReleased() {
    InputManager* input = Singleton<InputManager>::mpInstance;
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (!released || std::strncmp(released, kName, std::strlen(kName)) != 0) return;
    const std::string name(released);
    auto begins = [&name](const char* button) { return name.compare(0, std::strlen(button), button) == 0; };
    if (begins("CsltUnitDtl.unit_list_decide") || begins("CsltUnitDtl.decide_button") ||
        begins("CsltUnitDtl.egg_cp_button") || begins("CsltUnitDtl.egg_ruby_button") ||
        begins("CsltUnitDtl.hatch_button")) {
        Sound::SoundManager::playSE4UI_Decide();
        mbDecidePushed = true;
    } else if (begins("CsltUnitDtl.unit_list_button")) {
        Sound::SoundManager::playSE4UI_Decide();
        // Both flags go up together, one for each of the two readers' queries.
        mbUnitListPushed = true;
        mbUnitListPushed2 = true;
    } else if (begins("CsltUnitDtl.scroll_info") || begins("CsltUnitDtl.info_close_button") ||
               begins("CsltUnitDtl.frame")) {
        // While the guard is running the release is still cleared below, so it is dropped and not
        // acted on later.
        if (mTapGuard <= 0) {
            Sound::SoundManager::playSE4UI_Ok();
            mbDetailToggled = true;
        }
    } else if (begins("CsltUnitDtl.name_change_button")) {
        Sound::SoundManager::playSE4UI_Ok();
        pushNameChangeButton(true, false);
    } else if (begins("CsltUnitDtl.name_ok_button")) {
        Sound::SoundManager::playSE4UI_Decide();
        pushNameChangeButton(false, true);
    } else if (begins("CsltUnitDtl.pre_button") || begins("CsltUnitDtl.next_button")) {
        Sound::SoundManager::playSE4UI_Ok();
        (begins("CsltUnitDtl.pre_button") ? mbPrevPushed : mbNextPushed) = true;
        // An open name box belongs to the unit being left, so it is closed before the owner moves
        // to the next one.
        if (mpEditBox && mpEditBox->isVisible()) pushNameChangeButton(false, false);
    } else if (begins("CsltUnitDtl.btn_condition")) {
        Sound::SoundManager::playSE4UI_Ok();
        mbCondPushed = true;
    } else {
        return;
    }
    input->clearLastReleased();
}

void UIUnitDetail::update(float dt) {
    GUIBase::update(dt);
    // A hidden panel leaves releases alone. The guard is counted down after this, so a guard of 3
    // covers this update and the two that follow.
    if (isVisible()) handleReleased();
    if (mTapGuard > 0) --mTapGuard;
    updateScrollArrows(dt);
    updateGainAlternation(dt);
}

// --- the egg screens' displays ----------------------------------------------------------

namespace {
// A mark on `parent` under `name`, replacing the one put there before.
void putMark(Widget* parent, const char* name, Widget* mark, const engine::Point& at) {
    // The old mark goes even when the new one is null, so passing null simply clears the place.
    if (!parent) return;
    if (Widget* old = parent->getChildByName(name)) old->removeFromParent();
    if (!mark) return;
    mark->setName(name);
    mark->setPosition(at);
    parent->addChild(mark);
}
constexpr int kPrecedeBoard = 2;  // the sale board kind of a precede sale
constexpr const char* kBoardMark = "saleBoard";
constexpr const char* kPaidOnlyMark = "paidRubyOnly";
constexpr const char* kBonusMark = "bonusIcon";
const engine::Point kPaidOnlyAt(64.f, 82.f);
const engine::Point kBonusAt(-8.f, 32.f);
// A point at the button's left edge, half way up. It reads the button's size, so the callers test
// the button first.
engine::Point halfHeightOf(Widget* button) { return engine::Point(0.f, button->getContentSize().height * 0.5f); }
}  // namespace

// Sets up the egg purchase for CP. It shows its own button and hides the ruby one, so of setCP()
// and setRuby() the later call decides which is offered. The price is tinted when isShort is set.
void UIUnitDetail::setCP(int price, bool isShort, int board) {
    Widget* button = child(mpDetail, std::string(kName) + ".egg_cp_button");
    UIUtil::setupLabelASAndIcon(this, child(mpDetail, "NC_cp"), 7, price, isShort ? kShortColour : kWhite);
    if (Widget* icon = child(mpDetail, "icon_cp")) icon->removeFromParent();
    showButton("egg_cp_button", true);
    showButton("egg_ruby_button", false);
    if (board > 0 && button) putMark(button, kBoardMark, UIUtil::getShopBoard(board), halfHeightOf(button));
}

void UIUnitDetail::setRuby(int price, bool isShort, bool precede, int board, bool paidRubyOnly) {
    Widget* button = child(mpDetail, std::string(kName) + ".egg_ruby_button");
    UIUtil::setupLabelASAndIcon(this, child(mpDetail, "NC_ruby"), 6, price, isShort ? kShortColour : kWhite);
    if (Widget* icon = child(mpDetail, "icon_ruby")) icon->removeFromParent();
    showButton("egg_ruby_button", true);
    showButton("egg_cp_button", false);
    if (!button) return;
    // Without a board of its own a precede sale shows the precede icon.
    const int mark = board > 0 ? board : precede ? kPrecedeBoard : 0;
    if (mark > 0) putMark(button, kBoardMark, UIUtil::getShopBoard(mark), halfHeightOf(button));
    // Tests the visibility that showButton() has just set, so it has to stay after that call.
    if (paidRubyOnly && button->isVisible())
        putMark(button, kPaidOnlyMark, GUIShopPaidRubyOnlyBalloon::create(), kPaidOnlyAt);
}

// Shows the present picture and puts the bonus icon on it; a repeated call replaces the icon
// instead of adding another.
void UIUnitDetail::visiblePresentBox() {
    Widget* present = child(mpRootWidget, "image_present");
    if (!present) return;
    present->setVisible(true);
    putMark(present, kBonusMark, GUIShopBunusIcon::create(), kBonusAt);
}

void UIUnitDetail::setHatchMinute(int minutes) {
    // The search starts inside the hatching section, so a widget of the same name elsewhere in the
    // view isn't taken. If the section is missing the inner lookup gives null, the outer one
    // passes it on and nothing is drawn.
    if (Widget* time = child(child(mpDetail, "display_hatch"), "image_time"))
        UIUtil::setupTimeStFont2(this, time, UIUtil::GetTimeIconName(), minutes, "image_time_label");
}

}  // namespace CslTown
