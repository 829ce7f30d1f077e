// The tutorial's locks and its overlay: the navigator window, the pointing
// cursors and the spotlight. Where a cursor target or an awaited widget is
// looked for is a table of screen kinds, each found by its live instance; a
// screen built later joins its row.

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "Battle/Scene/BattleSceneBase.h"
#include "Battle/Scene/BattleWidget.h"
#include "Battle/Scene/UIReplay.h"
#include "Battle/Scene/UIResultBase.h"
#include "BattleEntry/AuiAlone.h"
#include "BattleEntry/AuiAttack.h"
#include "BattleEntry/AuiMulti.h"
#include "CastleTown/BldgUI.h"
#include "CastleTown/BuildingNode.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/CslTownUI.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/CsltUIDefense.h"
#include "CastleTown/DeployUnit.h"
#include "CastleTown/DeployUnitEditorMain.h"
#include "CastleTown/LabTouchCtrl.h"
#include "CastleTown/MainController.h"
#include "CastleTown/UIBtlReport.h"
#include "CastleTown/UIChgEquipTop.h"
#include "CastleTown/UISelectUnit.h"
#include "CastleTown/UIShopItemList.h"
#include "CastleTown/UIShopTop.h"
#include "CastleTown/UIUnitDetail.h"
#include "CastleTown/growth/ConfirmBuyEgg.h"
#include "CastleTown/growth/EggHatchCtrl.h"
#include "CastleTown/growth/FoodGrowCtrl.h"
#include "CastleTown/lab/UIMakeTop.h"
#include "CastleTown/lab/UISelectEgg.h"
#include "CastleTown/lab/UISpecialEggDetail.h"
#include "Chat/UIPresentPageVer.h"
#include "CastleTown/ui/CslTownAssistPtRecoveryCtrl.h"
#include "CastleTown/ui/UIAssistPtRecoveryDialog.h"
#include "CastleTown/ui/CsltSpotLight.h"
#include "CastleTown/ui/UIMakeBuguDialog.h"
#include "CastleTown/ui/UISavingTimeDialog.h"
#include "GUI/ErrorDialog.h"
#include "GUI/GUIBase.h"
#include "InputNameLayer.h"
#include "Tutorial/TutorialCursor.h"
#include "Tutorial/TutorialManager.h"
#include "Tutorial/TutorialUI.h"
#include "Util/Rand.h"
#include "Util/Sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/ui/Widget.h"

using engine::ui::Widget;

namespace {

// Null while the town does not exist, for example during a battle, so each caller tests the
// pointer before using it.
CslTown::MainController* town() { return CslTown::MainController::mpInstance; }

// Turns a screen class into a plain function for the ScreenKind tables. The tables hold functions,
// not pointers to screens, so each search sees the instance that exists at that moment, or null
// when there is none.
template <class T>
GUIBase* live() {
    return Singleton<T>::mpInstance;
}
GUIBase* townHud() { return CslTownWidget::mpInstance ? CslTownWidget::mpInstance->getScreen() : nullptr; }
GUIBase* buildingMenu() { return CslTown::BldgUI::getLiveMenu(); }
template <class T>
GUIBase* liveDialog() {
    return LiveDialog<T>::mpInstance;
}
// Two dialog classes share one table row; the first is preferred, and the second is asked only
// when the first is not open.
GUIBase* craftingDialog() {
    if (GUIBase* d = liveDialog<CslTown::UIMakeBuguDialog>()) return d;
    return liveDialog<CslTown::UIMakeBuguKibiSpdDialog>();
}
GUIBase* eggPurchaseScreen() {
    // The ordinary purchase counts only once it has a panel. A live ConfirmBuyEgg without one
    // falls through to the special purchase, whose panel is returned as it is, null included.
    if (CslTown::ConfirmBuyEgg* c = CslTown::ConfirmBuyEgg::mpInstance; c && c->getPanel()) return c->getPanel();
    CslTown::ConfirmBuyEggSpecial* special = CslTown::ConfirmBuyEggSpecial::mpInstance;
    return special ? special->getPanel() : nullptr;
}
GUIBase* defenceMain() { return CsltUIDefenseMain::mpInstance; }
GUIBase* defenceEdit() { return CsltUIDefenseEdit::mpInstance; }
GUIBase* resultScreen() { return BtlClient::UIResultBase::mpInstance; }
GUIBase* replayScreen() { return Singleton<BtlClient::UIReplay>::mpInstance; }
GUIBase* assistPtRecoveryDialog() {
    CslTown::CslTownAssistPtRecoveryCtrl* ctrl = Singleton<CslTown::CslTownAssistPtRecoveryCtrl>::mpInstance;
    return ctrl ? ctrl->getDialog() : nullptr;
}

// The building names the cursor, spotlight and camera words know, with the
// kind of the town's first building of that kind.
struct BuildingName {
    const char* name;
    int kind;
};
// The order matters to the partial match in getBldgNodePosition, which takes the first row that
// fits and has a building standing.
constexpr BuildingName kBuildingNames[] = {
    {"BldgTrn", CslTown::BUILDING_TYPE_TRAINING},    {"BldgLab", CslTown::BUILDING_TYPE_LAB},
    {"BldgFarm", CslTown::BUILDING_TYPE_FARM},       {"BldgHQ", CslTown::BUILDING_TYPE_CASTLE},
    {"BldgVault", CslTown::BUILDING_TYPE_VAULT},     {"BldgStorage", CslTown::BUILDING_TYPE_FOOD_STORAGE},
    {"BldgSquare", CslTown::BUILDING_TYPE_BAR_LOWER},
};

// The battle scene's screen parts a cursor or a spotlight can stand on.
constexpr const char* kBattleParts[] = {"SUMMONS_BALL", "LEADER_CENTER", "LEADER_COSTBALL", "LEADER_REMAINCOUNT"};
// The index returned is the part number handed to tutorialGetScreenPos, so the order of
// kBattleParts must agree with what the battle scene expects, and the loop bound of 4 must follow
// the table's length. "LEADER_COSTBALL" gives 2; a name that is not in the table gives -1.
int battlePart(const char* name) {
    for (int i = 0; i < 4; ++i)
        if (std::strcmp(name, kBattleParts[i]) == 0) return i;
    return -1;
}

// Accepts a null screen, which lets callers pass a lookup's result straight in and treat "screen
// not open" and "widget not in it" alike.
Widget* findIn(GUIBase* screen, const char* name) {
    return screen ? GUIBase::getChildByNameRec(screen->getRootWidget(), name) : nullptr;
}

// The screens on the town's interface layer, the last added first.
template <class Visit>
Widget* findOnGUILayer(const char* name, Visit visit) {
    CslTown::MainController* t = town();
    engine::Node* layer = t ? t->getGUILayer() : nullptr;
    if (!layer) return nullptr;
    // A copy of the child list, so the walk is not disturbed if the layer's children change while
    // it runs.
    const std::vector<engine::Node*> children = layer->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // Children that are not GUIBase screens become null here and findIn then skips them.
        auto* screen = dynamic_cast<GUIBase*>(*it);
        if (Widget* w = findIn(screen, name)) {
            visit(screen);
            return w;
        }
    }
    return nullptr;
}

// The assist-point recovery screen's widget of that name (only under its
// "null_one_all" when `underOneAll`).
Widget* findInAssistPtRecovery(const char* name, bool underOneAll) {
    GUIBase* dialog = assistPtRecoveryDialog();
    if (!dialog) return nullptr;
    Widget* root = dialog->getRootWidget();
    // When "null_one_all" is absent the root becomes null and the search fails; it does not fall
    // back to the whole dialog.
    if (underOneAll) root = root ? GUIBase::getChildByNameRec(root, "null_one_all") : nullptr;
    return root ? GUIBase::getChildByNameRec(root, name) : nullptr;
}

// A battle's widget of that name: the result screen, the replay screen, then
// the HUD (first found), with the screen it is in.
Widget* findInBattleScreens(BattleSceneBase* battle, const char* name, GUIBase*& screen) {
    // The cast gives the list one common element type, since the HUD is a BattleWidget. A null
    // battle only removes the HUD from the search; the result and replay screens are still looked
    // at. `screen` is written on success only, so a caller must set it beforehand.
    for (GUIBase* s : {resultScreen(), replayScreen(), static_cast<GUIBase*>(battle ? battle->getBattleWidget() : nullptr)}) {
        if (Widget* w = findIn(s, name)) {
            screen = s;
            return w;
        }
    }
    return nullptr;
}

Widget* battleReportScroll() {
    GUIBase* report = live<CslTown::UIBtlReport>();
    return report ? GUIBase::getChildByNameRec(report->getRootWidget(), "ScrollView") : nullptr;
}

// A crop node of the town field of exactly that name.
engine::Node* findCrop(engine::Node* node, const char* name) {
    // Depth first, with the node itself tested before its children. Both the type and the full
    // name must fit, so another kind of node with the crop's name is passed over while its
    // children are still searched.
    if (!node) return nullptr;
    if (dynamic_cast<CslTown::FoodGrowCtrl*>(node) && node->getName() == name) return node;
    for (engine::Node* child : node->getChildren())
        if (engine::Node* found = findCrop(child, name)) return found;
    return nullptr;
}

// The hatching control of the town's first laboratory. The result is null without a town, without
// that laboratory's touch control, or without a hatching control, and the callers read null as "no
// egg".
CslTown::EggHatchCtrl* eggHatch() {
    CslTown::MainController* t = town();
    auto* lab = t ? dynamic_cast<CslTown::LabTouchCtrl*>(t->getBldgTouchCtrlPtr(CslTown::BUILDING_TYPE_LAB, 0))
                  : nullptr;
    return lab ? lab->getEggHatchCtrl() : nullptr;
}

// In the parent's coordinates, taking the node's position as its lower left corner: a node at x
// 300 with width 80 gives 340.
engine::Point centreOf(engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return engine::Point(node->getPositionX() + size.width * 0.5f, node->getPositionY() + size.height * 0.5f);
}

// The local point is measured from the widget's anchor, so the anchor's share is taken off the
// half size. With width 200, anchor 0 gives local x 100, anchor 0.5 gives 0 and anchor 1 gives
// -100, all the same centre on screen.
engine::Point worldCentreOf(Widget* widget) {
    const engine::Size& size = widget->getContentSize();
    return widget->convertToWorldSpace(engine::Point(size.width * (0.5f - widget->getAnchorPoint().x),
                                                     size.height * (0.5f - widget->getAnchorPoint().y)));
}

}  // namespace

// --- search orders ------------------------------------------------------------------------------

namespace {
// The unit, laboratory, shop and crafting screens both searches go through, in
// order; the cursors look in the egg purchase's screen between the two halves.
const TutorialManager::ScreenKind kTownScreensHead[] = {
    {"unit detail", live<CslTown::UIUnitDetail>},
    {"egg selection", live<CslTown::UISelectEgg>},
    {"crafting top", live<CslTown::UIMakeTop>},
    {"equipment change", live<CslTown::UIChgEquipTop>},
    {"unit selection", live<CslTown::UISelectUnit>},
    {"saving-time dialog", liveDialog<UISavingTimeDialog>},
};
const TutorialManager::ScreenKind kTownScreensTail[] = {
    {"building menu", buildingMenu},
    {"shop top", live<CslTown::UIShopTop>},
    {"shop egg list", live<CslTown::UIShopEggItemList>},
    {"shop worker list", live<CslTown::UIShopWorkerItemList>},
    {"crafting dialog", craftingDialog},
};

// Builds a search order as before, head, middle, tail, after. Since the first screen holding the
// name wins, a row's place decides which of two widgets with the same name is used.
std::vector<TutorialManager::ScreenKind> joined(std::initializer_list<TutorialManager::ScreenKind> before,
                                                 std::initializer_list<TutorialManager::ScreenKind> middle,
                                                 std::initializer_list<TutorialManager::ScreenKind> after) {
    std::vector<TutorialManager::ScreenKind> rows(before);
    rows.insert(rows.end(), std::begin(kTownScreensHead), std::end(kTownScreensHead));
    rows.insert(rows.end(), middle);
    rows.insert(rows.end(), std::begin(kTownScreensTail), std::end(kTownScreensTail));
    rows.insert(rows.end(), after);
    return rows;
}
}  // namespace

const std::vector<TutorialManager::ScreenKind>& TutorialManager::cursorScreens() {
    // Built once on first use; this is possible because the rows hold lookups and no live screens.
    // The order comes out as HUD, present box, the six head rows, egg purchase, the five tail
    // rows, then the five rows listed last.
    static const std::vector<ScreenKind> screens =
        joined({{"town HUD", townHud}, {"present box", live<CslTown::UIPresentPageVer>}},
               {{"egg purchase", eggPurchaseScreen}},
               {{"defence main panel", defenceMain},
                {"defence edit panel", defenceEdit},
                {"multiplayer top", live<CslTown::AuiMulti>},
                {"solo", live<CslTown::AuiAlone>},
                {"solo ghost", live<CslTown::AuiAloneGhost>}});
    return screens;
}

const std::vector<TutorialManager::ScreenKind>& TutorialManager::appearScreens() {
    // Differs from the cursor order in more than sequence: the name input, battle result and
    // replay screens are searched here, while the multiplayer top and the plain solo screen are
    // not.
    static const std::vector<ScreenKind> screens =
        joined({{"name input", live<InputNameLayer>},
                {"battle result", resultScreen},
                {"replay", replayScreen},
                {"town HUD", townHud}},
               {},
               {{"solo ghost", live<CslTown::AuiAloneGhost>},
                {"present box", live<CslTown::UIPresentPageVer>},
                {"egg purchase", eggPurchaseScreen},
                {"defence main panel", defenceMain},
                {"defence edit panel", defenceEdit}});
    return screens;
}

// --- locks --------------------------------------------------------------------------------------

bool TutorialManager::isAwaitedName(const char* name) const {
    // Whole names only: the lengths are compared first, so an awaited "btn_a" is not met by
    // "btn_ab". The name must not be null, which both lock functions check before calling.
    const size_t length = std::strlen(name);
    for (const std::string& awaited : mAllowedNames)
        if (awaited.size() == length && std::memcmp(awaited.data(), name, length) == 0) return true;
    return false;
}

// More than a query: asking about an awaited button ends the wait and runs the script on. Call it
// once per real press, not to find out whether a button would be locked.
bool TutorialManager::isLockedButton(const char* name) {
    if (mWaitState == kStateIdle || mWaitState == kStateInputName || mWaitState == kStateEnded) return false;
    if (!name) return false;
    // Tested before the full lock, so an error dialog can still be answered while everything else
    // is locked. Such a button leaves the wait as it is and does not advance the script.
    const char* prefix = ErrorDialog::getButtonPrefix();
    if (std::strncmp(name, prefix, std::strlen(prefix)) == 0) return false;
    // The full lock applies only while no names are awaited. Once there are names, the tests below
    // decide, so the awaited button still gets through.
    if (mbLockAll && mAllowedNames.empty()) return true;
    if (!mbAwaiting || !*name) return false;
    if (!isAwaitedName(name)) return true;
    // The wait is cleared before commandProc because the records it runs may begin a new wait with
    // names of their own; clearing afterwards would wipe that one out.
    mbAwaiting = false;
    mAllowedNames.clear();
    commandProc(true);
    return false;
}

// The counterpart of isLockedButton for touched nodes, with the same side effect on an awaited
// name. It differs in that the name input state gets no early exit here and error dialog names
// have no exception.
bool TutorialManager::isLockedTouchNode(const engine::Node* node) {
    if (mWaitState == kStateIdle || mWaitState == kStateEnded) return false;
    if (!node) return false;
    if (mbLockAll && mAllowedNames.empty()) return true;
    const std::string& name = node->getName();
    if (!mbAwaiting || name.empty()) return false;
    if (!isAwaitedName(name.c_str())) return true;
    // While the hatch exception is on, an awaited touch has three outcomes: a finished egg may be
    // touched and the wait stays; an unfinished egg's own control is refused; a touch on another
    // awaited node leaves the wait for mHatchLabJumpStep.
    if (mbHatchException) {
        if (CslTown::EggHatchCtrl* hatch = eggHatch(); hatch && hatch->isMaking() && hatch->getProgress() >= 1.f) {
            // The finished egg may be touched; its callback goes on with the script.
            mbAwaiting = true;
            return false;
        }
        if (name.find("EggHatchCtrl") != std::string::npos) {
            mbAwaiting = true;
            return true;
        }
        mWaitState = kStateRunning;
        mbHatchException = false;
        mAllowedNames.clear();
        // The jump has already made the target record current, so commandProc gets false to run
        // that record itself, not the one after it. When the step has no record there is nothing
        // to run.
        if (jumpToRecord(mHatchLabJumpStep)) commandProc(false);
        return false;
    }
    mbAwaiting = false;
    mAllowedNames.clear();
    commandProc(true);
    return false;
}

bool TutorialManager::isBasisLocked() const {
    // Awaited names lock the building menu whatever the state is, so this test has to come before
    // the list of open states.
    if (!mAllowedNames.empty()) return true;
    switch (mWaitState) {
        case kStateIdle:
        case kStateInputName:
        case kStateRunning:
        case kStateEnded:
        case kStateUIClose:
        case kStateCastleTop:
            return false;
        // Locked is the default: a state added later, like kStateTimer now, keeps the menu locked
        // until it is listed above.
        default:
            return true;
    }
}

// A progress of 1 or more counts only while an egg is being made. A finished egg therefore also
// satisfies isHatching, so code that tells the two apart must ask this one first.
bool TutorialManager::isHatchFinished() {
    CslTown::EggHatchCtrl* hatch = eggHatch();
    return hatch && hatch->isMaking() && hatch->getProgress() >= 1.f;
}

bool TutorialManager::isHatching() {
    CslTown::EggHatchCtrl* hatch = eggHatch();
    return hatch && hatch->isMaking();
}

// --- navigator window ---------------------------------------------------------------------------

TutorialUI* TutorialManager::getTutorialUI() const {
    // A window whose parent is some other node counts as none, which is how createTutorialUI
    // recognises one left on another manager.
    TutorialUI* ui = TutorialUI::mpInstance;
    return ui && ui->getParent() == this ? ui : nullptr;
}

TutorialUI* TutorialManager::createTutorialUI() {
    // Repeated calls return the same window and leave its position alone; only a new window is
    // placed below.
    if (TutorialUI* ui = getTutorialUI()) return ui;
    // A window another manager still holds (the scene before) is taken off
    // it and let go by its references: the one-instance rule would delete
    // it outright under its parent and the autorelease pool.
    if (TutorialUI* stale = TutorialUI::mpInstance) {
        TutorialUI::mpInstance = nullptr;
        stale->removeFromParent();
    }
    TutorialUI* ui = TutorialUI::create();
    if (!ui) {
        engine::log("TutorialManager: the navigator window %s cannot be read", TutorialUI::kLayoutFile);
        return nullptr;
    }
    addChild(ui);
    ui->setUIPosition(mpBattleSceneBase ? TutorialUI::NAVI_POS_BATTLE : TutorialUI::NAVI_POS_UP);
    return ui;
}

void TutorialManager::removeTutorialUI() {
    // Goes through getTutorialUI, so a window held by another manager stays where it is.
    if (TutorialUI* ui = getTutorialUI()) ui->removeFromParent();
}

void TutorialManager::playVoice() {
    static const char* const kVoices[] = {"SE_CYQ_VOICE1", "SE_CYQ_VOICE2", "SE_CYQ_VOICE3"};
    // A voice is only heard: its draw leaves the battles' source alone.
    Sound::SoundManager::safePlay2dSE(kVoices[Util::PresentationRand(3)]);
}

// --- cursors ------------------------------------------------------------------------------------

TutorialCursor* TutorialManager::addCursor(int kind, int distance, int angle, const engine::Point& at, float scale,
                                           engine::Node* parent, int z) {
    // Only cursors that were really created enter the list. A null result matters to callers:
    // cursorCheck keeps the request pending, and setupCursor's "battleGUI" case goes on to queue
    // it.
    TutorialCursor* cursor = TutorialCursor::create(kind, distance, angle, at, scale, parent, z);
    if (cursor) mCursors.push_back(cursor);
    return cursor;
}

TutorialCursor* TutorialManager::putCursor(int kind, int distance, int angle, const engine::Point& at) {
    CslTown::MainController* t = town();
    // Uses the script's cursor scale alone; the widget scale is left out because the position and
    // the parent belong to the town field.
    return addCursor(kind, distance, angle, at, mCursorScale, t ? t->getFieldLayer() : nullptr, kCursorZOrder);
}

TutorialCursor* TutorialManager::putCursorToBattleField(int kind, int distance, int angle, const engine::Point& at) {
    BattleSceneBase* battle = mpBattleSceneBase;
    return battle ? addCursor(kind, distance, angle, at, mCursorScale, battle->getFieldDrawNodeParent(), kCursorZOrder)
                  : nullptr;
}

TutorialCursor* TutorialManager::putCursorToDefenseField(int kind, int distance, int angle, const engine::Point& at) {
    CslTownUI* townUI = town() ? town()->getTownUI() : nullptr;
    DeployUnit::EditorMain* editor = townUI ? townUI->getDeployEditor() : nullptr;
    return editor ? addCursor(kind, distance, angle, at, mCursorScale, editor->getFieldLayer(), kCursorZOrder)
                  : nullptr;
}

bool TutorialManager::getBldgNodePosition(const char* name, bool exact, engine::Point& out) const {
    CslTown::MainController* t = town();
    if (!t || !name || !*name) return false;
    for (const BuildingName& b : kBuildingNames) {
        // Without `exact` the given name may be any part of a known one: "Lab" finds "BldgLab",
        // but "BldgLab2" finds nothing. If a match has no building in the town, the loop goes on
        // to later names that fit.
        const bool match = exact ? std::strcmp(name, b.name) == 0 : std::strstr(b.name, name) != nullptr;
        if (!match) continue;
        if (CslTown::BuildingNode* node = t->getBldgNode(b.kind, 0)) {
            // The node stands at the building's foot; its picture is where it takes taps.
            const engine::Rect& rect = node->getTouchRect();
            out = engine::Point(rect.getMidX(), rect.getMidY());
            return true;
        }
    }
    return false;
}

Widget* TutorialManager::getBattleWidget(const char* name) const {
    if (!mpBattleSceneBase) return nullptr;
    return findIn(mpBattleSceneBase->getBattleWidget(), name);
}

// Tries to place the cursor at once and returns from the first case that fits. The battle and town
// cases exclude each other by whether a battle scene is set; a name that fits none of them ends in
// the pending list.
void TutorialManager::setupCursor(int kind, const char* name, int distance, int angle, const engine::Point& offset) {
    if (!name) return;
    const float widgetScale = getWidgetScaleOnScreen();
    if (BattleSceneBase* battle = mpBattleSceneBase) {
        if (std::strcmp(name, "battleField") == 0) {
            putCursorToBattleField(kind, distance, angle, offset);
            return;
        }
        if (const int part = battlePart(name); part >= 0) {
            // A part has no widget to hang the cursor on, so the battle scene is the parent, the
            // place is a screen position and the scale includes the widget scale.
            addCursor(kind, distance, angle, battle->tutorialGetScreenPos(part) + offset, mCursorScale * widgetScale,
                      battle, kCursorZOrder);
            return;
        }
        BattleWidget* hud = battle->getBattleWidget();
        GUIBase* result = resultScreen();
        // Must be tested before "battleGUI", since every name containing "battleGUIL" also
        // contains the shorter one. The cursor goes on the screen as a whole, the result screen
        // when it is open and otherwise the HUD.
        if (std::strstr(name, "battleGUIL")) {
            addCursor(kind, distance, angle, offset, mCursorScale, result ? result : hud, kCursorZOrder);
            return;
        }
        if (std::strstr(name, "battleGUI")) {
            // The result screen is preferred to the HUD, and an unknown name lands on the HUD's
            // centre widget. The offset counts from the widget found, because that widget is the
            // parent.
            Widget* w = findIn(result, name);
            if (!w) w = findIn(hud, name);
            if (!w) w = findIn(hud, "battle_gui_center");
            if (addCursor(kind, distance, angle, offset, mCursorScale, w, kCursorZOrder)) return;
        } else {
            GUIBase* screen = nullptr;
            if (Widget* w = findInBattleScreens(battle, name, screen)) {
                // The offset is scaled together with the world position: x 100 with offset 10 at a
                // widget scale of 0.5 gives 55. For the battle parts above, the offset is added
                // unscaled.
                const engine::Point at = (w->getWorldPosition() + offset) * widgetScale;
                addCursor(kind, distance, angle, at, mCursorScale * widgetScale, screen, kBattleCursorZOrder);
                return;
            }
        }
    } else {
        CslTownUI* townUI = town() ? town()->getTownUI() : nullptr;
        DeployUnit::EditorMain* editor = townUI ? townUI->getDeployEditor() : nullptr;
        // Both editor names need the open editor. Without it they are treated like other names, go
        // through the searches below and may end up waiting.
        if (std::strcmp(name, "defenseField") == 0 && editor) {
            putCursorToDefenseField(kind, distance, angle, offset);
            return;
        }
        if (std::strcmp(name, "DEFENSE_UNIT1") == 0 && editor) {
            addCursor(kind, distance, angle, editor->tutorialGetUnitButtonCenterScreenPos(1) + offset,
                      mCursorScale * widgetScale, editor, kCursorZOrder);
            return;
        }
        Widget* child = findInAssistPtRecovery(name, false);
        if (!child) child = findIn(live<CslTown::UIPresentPageVer>(), name);
        if (child) {
            addCursor(kind, distance, angle, offset, mCursorScale, child, kCursorZOrder);
            return;
        }
        if (engine::Node* crop = findCrop(town() ? town()->getFieldLayer() : nullptr, name)) {
            // Placed: the request does not wait for a widget of that name too.
            putCursor(kind, distance, angle, centreOf(crop) + offset);
            return;
        }
        if (Widget* w = findOnGUILayer(name, [](GUIBase*) {})) {
            addCursor(kind, distance, angle, offset, mCursorScale, w, kCursorZOrder);
            return;
        }
        engine::Point centre;
        // Buildings come last and match on part of a name, so a crop or an open screen's widget of
        // the same name is preferred.
        if (getBldgNodePosition(name, false, centre)) {
            putCursor(kind, distance, angle, centre + offset);
            return;
        }
    }
    // Checked before adding, so 16 requests can wait and the next one is dropped and logged.
    if (mPendingCursors.size() >= kMaxPendingCursors) {
        engine::log("TutorialManager: cursor on %s dropped, %zu already wait for their targets", name,
                    mPendingCursors.size());
        return;
    }
    mPendingCursors.push_back(TutorialCursorParam{kind, name, distance, angle, offset});
    // Looks at once, so a target already on one of the listed screens gets its cursor in this call
    // and not a frame later. The other waiting requests are tried again too.
    cursorCheck();
}

void TutorialManager::cursorCheck() {
    // The iterator advances only for a request that is kept; erase already returns the following
    // one. Requests for the same name are handled separately, each getting its own cursor.
    for (auto it = mPendingCursors.begin(); it != mPendingCursors.end();) {
        Widget* target = nullptr;
        for (const ScreenKind& screen : cursorScreens()) {
            // The assignment inside the condition is intended: it keeps the widget found and ends
            // the search with the first screen that has it.
            if ((target = findIn(screen.live(), it->name.c_str()))) break;
        }
        if (!target) {
            Widget* scroll = battleReportScroll();
            if (scroll && scroll->getName() == it->name) target = scroll;
        }
        // A request leaves the list only when its cursor exists. If the target is missing or the
        // cursor could not be created, it stays for the next check, until releaseCursor drops it.
        if (!target || !addCursor(it->kind, it->distance, it->angle, it->offset, mCursorScale, target,
                                  kCursorZOrder)) {
            ++it;
            continue;
        }
        it = mPendingCursors.erase(it);
    }
}

void TutorialManager::releaseCursor() {
    // Waiting requests go as well; otherwise a later cursorCheck would put up a cursor that the
    // script has already cleared.
    mPendingCursors.clear();
    // Each cursor leaves the list as it goes (its destructor erases it).
    const std::vector<TutorialCursor*> cursors = mCursors;
    // The list is emptied first and the loop runs over the copy, so eraseCursor, called while a
    // cursor goes, finds nothing to remove and cannot upset the iteration.
    mCursors.clear();
    for (TutorialCursor* cursor : cursors) cursor->removeFromParent();
}

void TutorialManager::eraseCursor(TutorialCursor* cursor) {
    // Only forgets the pointer; the node is not taken out of the scene. A cursor that is not in
    // the list changes nothing.
    mCursors.erase(std::remove(mCursors.begin(), mCursors.end(), cursor), mCursors.end());
}

// --- widget existence ---------------------------------------------------------------------------

bool TutorialManager::isExistButton(const char* name) const {
    if (!name || !*name) return false;
    // Here the recovery dialog counts only under its "null_one_all", unlike in setupCursor, which
    // searches the whole dialog.
    Widget* found = findInAssistPtRecovery(name, true);
    if (!found && mpBattleSceneBase) found = getBattleWidget(name);
    for (const ScreenKind& screen : appearScreens()) {
        if (found) break;
        found = findIn(screen.live(), name);
    }
    if (!found) found = findOnGUILayer(name, [](GUIBase*) {});
    if (!found) {
        Widget* scroll = battleReportScroll();
        if (scroll && scroll->getName() == name) found = scroll;
    }
    // Visibility is tested on the first match alone: a hidden widget found early gives false even
    // when a later screen shows one of that name.
    return found && found->isVisible();
}

// --- spotlight ----------------------------------------------------------------------------------

bool TutorialManager::setupSpotLight(const char* name, float size, const engine::Point& offset) {
    if (!name || !*name) return false;
    // The former spotlight goes before the new target is looked for, so a call that returns false
    // after this point leaves no spotlight. The manager's own reference keeps the object alive
    // through the removal and is given up afterwards.
    if (mpSpotLight) mpSpotLight->removeFromParent();
    engine::safeRelease(mpSpotLight);
    const float widgetScale = getWidgetScaleOnScreen();
    engine::Node* parent = nullptr;
    engine::Point at;
    float scale = size * widgetScale;
    if (BattleSceneBase* battle = mpBattleSceneBase) {
        if (const int part = battlePart(name); part >= 0) {
            at = battle->tutorialGetScreenPos(part) + offset;
            parent = battle;
        } else {
            GUIBase* screen = nullptr;
            Widget* w = findInBattleScreens(battle, name, screen);
            if (!w) {
                // The failed search left `screen` null, so it is set to the HUD together with the
                // fallback widget; otherwise there would be no parent and no spotlight.
                screen = battle->getBattleWidget();
                w = getBattleWidget("battle_gui_center");
            }
            if (!w) return false;
            at = worldCentreOf(w) + offset;
            parent = screen;
        }
    } else {
        CslTown::MainController* t = town();
        if (!t) return false;
        // The first hit wins, in the order HUD, gauges, recovery dialog, present box, then the
        // other interface screens. Whichever screen holds the widget, the spotlight goes on the
        // interface layer at the widget's world centre.
        Widget* w = findIn(townHud(), name);
        if (!w && CslTownWidget::mpInstance) w = findIn(CslTownWidget::mpInstance->getGauges(), name);
        if (!w) w = findInAssistPtRecovery(name, true);
        if (!w) w = findIn(live<CslTown::UIPresentPageVer>(), name);
        if (!w) w = findOnGUILayer(name, [](GUIBase*) {});
        if (w) {
            at = worldCentreOf(w) + offset;
            parent = t->getGUILayer();
        } else if (getBldgNodePosition(name, true, at)) {
            // getBldgNodePosition has already filled `at` with the building's centre on the field,
            // so only the offset is added.
            at = at + offset;
            parent = t->getFieldLayer();
            // A spot on the field drops the widget scale: with size 2 and a widget scale of 0.5, a
            // widget's spot gets 1 and a building's gets 2.
            scale = size;
        }
    }
    // Still null when neither a widget nor a building has the name.
    if (!parent) return false;
    CsltSpotLight* spot = CsltSpotLight::create(at, CsltSpotLight::kZOrder, scale);
    if (!spot) return false;
    parent->addChild(spot, CsltSpotLight::kZOrder);
    // This reference is held besides the parent's, so mpSpotLight stays valid even if the scene
    // drops the node first.
    engine::safeAssign(mpSpotLight, spot);
    spot->open();
    return true;
}
