/*
 * Shows the pieces one unit can wear, a tab page per equip position, and reports which piece was
 * tapped. setup builds the pages and must run before open, which makes the screen visible. After
 * that update polls the input manager for the last released widget name and turns it into a pushed
 * piece id or a tab switch. The owner collects the id with getPushedBuguID and calls changeEquip
 * to move the worn mark. Only the selected page holds piece buttons; the list copied in setup
 * carries the worn and unseen flags from one rebuild to the next.
 */
#include "CastleTown/UIChgEquipTop.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterUnitBugu.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/lab/LabScreenUtil.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/InputManager.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "GUI/Widgets/GUIScale9Sprite.h"
#include "Util/Sound/SoundManager.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace CslTown {

using engine::ui::Widget;

namespace {

const engine::Color3B kBlack(0, 0, 0);
const engine::Point kNewMarkPlace(72.f, -88.f);

DataBase::MasterData* master() { return DataBase::MasterData::sharedMasterData(); }
// Accepts a null parent, so lookups can be nested without a check at each level.
Widget* child(Widget* parent, const char* name) { return parent ? GUIBase::getChildByNameRec(parent, name) : nullptr; }
const DataBase::MasterUnitBugu* buguRecord(int id) {
    return id > 0 ? master()->mMasterUnitBuguArray.getMasterUnitBuguWithBuguID(id, false) : nullptr;
}
std::string prefixed(const std::string& name) { return std::string(UIChgEquipTop::kName) + "." + name; }
// Tab names count from 1 while indexes count from 0: index 0 with on set gives "tab1_on" behind
// the screen's prefix.
std::string tabButtonName(int index, bool on) {
    return prefixed("tab" + std::to_string(index + 1) + (on ? "_on" : "_off"));
}

}  // namespace

// Indexed by equip position minus 1, so the order must follow the positions: position 3 reads
// entry 2, UI_TAB_HEAD with icon 38.
const UIChgEquipTop::TabInfo UIChgEquipTop::kTabs[kTabTypeCount] = {
    {"UI_TAB_WEAPON", 36, 1}, {"UI_TAB_BODY", 37, 2}, {"UI_TAB_HEAD", 38, 2}, {"UI_TAB_SHIELD", 39, 1},
    {"UI_TAB_FACE", 40, 0}};

UIChgEquipTop::UIChgEquipTop(MainController* controller)
    : GUIBase(kName, kLayoutFile, engine::Point(0.f, 0.f), 0, kTouchPriority),
      Singleton<UIChgEquipTop>(this),
      mpController(controller) {}

UIChgEquipTop* UIChgEquipTop::create(MainController& controller) {
    MainController* town = &controller;
    return createTakingOver<UIChgEquipTop>([town] { return new UIChgEquipTop(town); });
}

// Balances the retain in setupTabs; the template has no parent to keep it alive.
UIChgEquipTop::~UIChgEquipTop() {
    if (mpTemplate) mpTemplate->release();
}

bool UIChgEquipTop::init() {
    if (!GUIBase::init()) return false;
    InputManager::getInstance();
    setVisible(false);
    return true;
}

// The formatted name must start with "bgu" and the id, because update and changeEquip read the id
// back from behind ".bgu" in the prefixed name.
std::string UIChgEquipTop::buttonName(int buguID) {
    char name[32];
    std::snprintf(name, sizeof name, kButtonFormat, buguID);
    return name;
}

// Gives zero-based types, sorted and without repeats: pieces at positions 3, 1, 1 and 0 give {0,
// 2}, as position 0 is out of range. A unit without pieces in the master data gets an empty list.
std::vector<int> UIChgEquipTop::tabTypesOf(int unitID) {
    std::vector<int> types;
    const std::vector<int>* ids = master()->mMasterUnitBuguArray.getBuguIDArrByUnitID(unitID, false);
    if (!ids) return types;
    for (int id : *ids)
        if (const DataBase::MasterUnitBugu* bugu = buguRecord(id); bugu && bugu->bguEqPos >= 1 && bugu->bguEqPos <= kTabTypeCount)
            types.push_back(bugu->bguEqPos - 1);
    std::sort(types.begin(), types.end());
    types.erase(std::unique(types.begin(), types.end()), types.end());
    return types;
}

// --- set-up ---------------------------------------------------------------------------------

void UIChgEquipTop::setup(int unitID, const std::vector<BuguParam>& list) {
    // The list is copied, so the flags changed later by selectTab and changeEquip stay within this
    // screen.
    mUnitID = unitID;
    mList = list;
    mTabTypes = tabTypesOf(unitID);
    mpTabRoot = child(mpRootWidget, "tab3");
    if (mpRootWidget) mpRootWidget->setPositionX(UIUtil::getCorrectWidthByScreen() / 2.f);
    setupTabs();
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) {
        frame->setTitle(kTitleIcon, "UI_TTL_CHANGE_EQUIP", nullptr);
        setLocalZOrder(frame->getBGZ() + 1);
    }
    setupTouchEvent();
    // The piece template answers under the screen's name from here on.
    if (mpTemplate) mpTemplate->setName(prefixed("arms_area"));
    scheduleUpdate();
    // Needs the pages and tab buttons made above. With no tab types the call returns at once and
    // nothing is selected.
    selectTab(0);
    setVisible(false);
}

void UIChgEquipTop::setupTabs() {
    mViews.clear();
    Widget* templView = child(mpRootWidget, "ScrollView");
    if (!mpTabRoot || !templView) return;
    if (Widget* templ = child(templView, "arms_area"); templ && !mpTemplate) {
        // The retain must precede the removal, or losing the parent could destroy the template. It
        // is taken out before any page is made, so the view handed to addTabPage no longer
        // contains it.
        templ->retain();
        templ->removeFromParent();
        mpTemplate = templ;
    }
    std::vector<UIUtil::TabParam> tabs;
    for (int type : mTabTypes) {
        Widget* view = LabScreenUtil::addTabPage(templView, mpTabRoot);
        if (!view) continue;
        mViews.push_back(view);
        UIUtil::TabParam tab;
        tab.iconOn = kTabs[type].icon;
        tab.iconOff = 0;
        tab.titleTextID = kTabs[type].titleTextID;
        tab.templateIndex = 0;
        // The badge counts unseen pieces of this tab only; type is zero-based and eqPos is not, so
        // type 1 counts pieces at position 2.
        tab.badgeCount = static_cast<int>(std::count_if(mList.begin(), mList.end(), [type](const BuguParam& p) {
            return p.eqPos == type + 1 && p.unseen;
        }));
        tabs.push_back(tab);
    }
    // Removed only after the loop, since every page is made from this view.
    templView->removeFromParent();
    UIUtil::setupVariableTab(this, mpTabRoot, tabs);
}

// --- tabs and pages ----------------------------------------------------------------------------

void UIChgEquipTop::selectTab(int index) {
    // The index counts the tabs this unit has, not equip positions; one out of range is ignored.
    if (index < 0 || index >= static_cast<int>(mTabTypes.size()) || !mpTabRoot) return;
    for (int j = 0; j < static_cast<int>(mTabTypes.size()); ++j) {
        Widget* on = child(mpTabRoot, tabButtonName(j, true).c_str());
        Widget* off = child(mpTabRoot, tabButtonName(j, false).c_str());
        if (on) {
            on->setVisible(j == index);
            on->setTouchEnabled(false);
        }
        if (off) {
            off->setVisible(j != index);
            off->setTouchEnabled(j != index);
        }
        // The tab just left has been seen.
        if (j == mSelected && j != index)
            for (Widget* button : {on, off})
                if (Widget* badge = child(button, UIUtil::cpTabBadgeName)) badge->setVisible(false);
    }
    // With mTabTypes {0, 2}, index 1 is type 2 and so position 3.
    const int eqPos = mTabTypes[static_cast<size_t>(index)] + 1;
    // The page is filled before the unseen flags are cleared below. In the other order the new
    // marks would never appear; this way they show on the first visit and are gone when the tab is
    // rebuilt.
    if (static_cast<size_t>(index) < mViews.size()) setupEquipTab(mViews[static_cast<size_t>(index)], eqPos);
    PlayerInfo* player = GetCurrentPlayerInfo();
    for (BuguParam& piece : mList) {
        if (piece.eqPos != eqPos) continue;
        piece.unseen = 0;
        if (BuguInfo* record = player ? player->getBuguInfo(piece.ID) : nullptr) record->checked(true);
    }
    for (size_t j = 0; j < mViews.size(); ++j) {
        mViews[j]->setVisible(static_cast<int>(j) == index);
        mViews[j]->setTouchEnabled(static_cast<int>(j) == index);
    }
    // Set last, because the badge test in the loop above needs the previously selected tab.
    mSelected = index;
}

// Rebuilds the row for one position. The old buttons are removed first, whichever page they sit
// on, so mButtons matches the page now shown.
void UIChgEquipTop::setupEquipTab(Widget* view, int eqPos) {
    for (Widget* button : mButtons) button->removeFromParent();
    mButtons.clear();
    auto* scroll = dynamic_cast<engine::ui::ScrollView*>(view);
    if (!mpTemplate || !scroll) return;
    // x runs from the template's own place and width sums the buttons. With the template at 80 and
    // three buttons 150 wide, they stand at 80, 230 and 380, and the inner width is 450 + 40 =
    // 490.
    float x = mpTemplate->getPosition().x, width = 0.f;
    for (const BuguParam& piece : mList) {
        if (piece.eqPos != eqPos) continue;
        Widget* button = setupCloneButton(mpTemplate, piece);
        if (!button) continue;
        button->setPosition(engine::Point(x, mpTemplate->getPosition().y));
        scroll->addChild(button);
        mButtons.push_back(button);
        x += button->getSize().width;
        width += button->getSize().width;
    }
    scroll->setInnerContainerSize(
        engine::Size(width + mpTemplate->getPosition().x / 2.f, scroll->getInnerContainerSize().height));
    scroll->jumpToLeft();
    mpTemplate->setVisible(false);
    mpTemplate->setTouchEnabled(false);
}

Widget* UIChgEquipTop::setupCloneButton(Widget* templ, const BuguParam& piece) {
    Widget* button = templ->clone();
    if (!button) return nullptr;
    button->setName(buttonName(piece.ID));
    InputManager::getInstance()->setupTouchEvent(button, kName);
    // Needed because setupEquipTab hides the template after its first use, and later clones are
    // taken from that hidden widget.
    button->setVisible(true);
    button->setEnabled(true);
    const DataBase::MasterUnitBugu* bugu = buguRecord(piece.ID);
    const std::string name = bugu ? UIUtil::textOf(bugu->bguNameKey.c_str()) : std::string();
    for (const char* panel : {"armrs_open", "armrs_list"})
        setLabelText(child(button, panel), "arms_name", name, false, kBlack, 0.f);
    setLabelText(button, "explain_text", UIUtil::textOf("UI_TXT_EQUIP_EXPLAIN"), false, kBlack, 0.f);
    setButtonStateEquiped(button, piece.equipped != 0);
    addModel(button, piece.ID, piece.eqPos);
    if (piece.unseen)
        if (GUINewMarkImg* mark = GUINewMarkImg::create()) {
            mark->setPosition(kNewMarkPlace);
            mark->setScale(0.8f);
            button->addChild(mark, 10);
        }
    button->setSize(templ->getSize());
    return button;
}

// A worn piece cannot be tapped. changeEquip relies on this and takes an untouchable button as the
// worn one, so touch must not be switched off on these buttons for another reason.
void UIChgEquipTop::setButtonStateEquiped(Widget* button, bool worn) {
    button->setTouchEnabled(!worn);
    if (Widget* open = child(button, "armrs_open")) open->setVisible(worn);
    if (Widget* list = child(button, "armrs_list")) list->setVisible(!worn);
}

void UIChgEquipTop::addModel(Widget* button, int buguID, int eqPos) {
    Widget* pivot = child(button, "unit");
    GUIAEAnmForLab* model = pivot ? LabScreenUtil::createPieceModel(mUnitID, buguID, eqPos, false) : nullptr;
    if (!model) return;
    // Opacity must not cascade here: the pivot itself is made transparent, and the model added
    // under it would vanish too.
    pivot->setCascadeOpacityEnabled(false);
    pivot->setOpacity(0);
    pivot->addChild(model);
}

// Expects a piece on the page shown, as mButtons holds no others. If 12 is worn and 15 is passed,
// button 15 is locked, button 12 is freed and gives before = 12, then the list flags follow.
// Passing the piece already worn leaves before at 0 and changes nothing.
void UIChgEquipTop::changeEquip(int buguID) {
    const std::string name = prefixed(buttonName(buguID));
    int before = 0;
    for (Widget* button : mButtons) {
        if (button->getName() == name) {
            setButtonStateEquiped(button, true);
        } else if (!button->isTouchEnabled()) {
            setButtonStateEquiped(button, false);
            before = LabScreenUtil::numberAfter(button->getName().c_str(), ".bgu");
        }
    }
    // The list must follow the buttons, since the next visit to this tab rebuilds them from it.
    for (BuguParam& piece : mList) {
        if (piece.ID == buguID) piece.equipped = 1;
        else if (before > 0 && piece.ID == before) piece.equipped = 0;
    }
}

// --- running ---------------------------------------------------------------------------------

void UIChgEquipTop::open() {
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->open(true, true, true);
    setVisible(true);
    setTouchEnabled(true);
}

void UIChgEquipTop::close() {
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->close(true);
}

bool UIChgEquipTop::isBackPushed() { return LabScreenUtil::isFrameBackPushed(); }
bool UIChgEquipTop::isClosePushed() { return LabScreenUtil::isFrameClosePushed(); }

// Zero means no tap is waiting. Without clear the id stays and is returned again on the next call;
// a newer tap overwrites it.
int UIChgEquipTop::getPushedBuguID(bool clear) {
    const int id = mPushedBuguID;
    if (clear) mPushedBuguID = 0;
    return id;
}

// A tapped weapon (position 1) with a positive index decides the voice itself. For other pieces,
// the weapon the unit wears in the player's deck decides, and 0 is returned if there is none.
int UIChgEquipTop::voiceIndexFor(int buguID) const {
    if (const DataBase::MasterUnitBugu* tapped = buguRecord(buguID); tapped && tapped->bguEqPos == 1 && tapped->bguPIdx1 > 0)
        return tapped->bguPIdx1;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const UnitInfo* unit = player ? player->getDeckInfo().mUnits.getByUnitID(mUnitID) : nullptr;
    const DataBase::MasterUnitBugu* weapon = unit ? unit->getEquipBugu(1) : nullptr;
    return weapon ? weapon->bguPIdx1 : 0;
}

void UIChgEquipTop::update(float dt) {
    GUIBase::update(dt);
    InputManager* input = Singleton<InputManager>::mpInstance;
    // Reads the name without consuming it. Each branch below consumes it only once it has
    // recognised it, so names of other widgets stay available.
    const char* released = input && isVisible() ? input->getLastReleasedName(false) : nullptr;
    if (!released) return;
    const std::string name = released;
    auto startsWith = [&name](const std::string& prefix) { return name.compare(0, prefix.size(), prefix) == 0; };
    if (const int id = LabScreenUtil::numberAfter(released, ".bgu"); id >= 0) {
        mPushedBuguID = id;
        if (id > 0)
            if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance)
                sound->playChgEquipUnitVoice2D(mUnitID, voiceIndexFor(id));
        input->getLastReleasedName(true);
        return;
    }
    if (startsWith(prefixed("unit_list_button"))) {
        Sound::SoundManager::playSE4UI_Ok();
        input->getLastReleasedName(true);
        return;
    }
    // Only the "off" buttons are matched, so the tab already shown does not react.
    for (int j = 0; j < static_cast<int>(mTabTypes.size()); ++j)
        if (startsWith(tabButtonName(j, false))) {
            selectTab(j);
            input->getLastReleasedName(true);
            Sound::SoundManager::playSE4UI_Ok();
            return;
        }
}

}  // namespace CslTown
