/*
 * Fills and opens three reward dialogs that share one base for the title, the ok button and a
 * scrolling grid of item icons. Each create goes through made, which initialises the object and
 * calls the class's own open. That open puts its arguments in a local Pending, points mpPending at
 * it for the length of the base open, and openSub writes the values into the widgets. Nothing of
 * the arguments is kept afterwards, so openSub refuses to run outside such a call.
 */
#include "CastleTown/ui/UIBattleRewardDialogs.h"

#include <utility>

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/Widgets/ItemIcon.h"
#include "Util/JsonValue.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace CslTown {

namespace {

const engine::Color3B kBlack(0, 0, 0);
constexpr int kRubyItemType = 6;
// Marks the icons placed by layoutGrid, so that a later call can remove them and leave the caption
// label in the same container alone.
constexpr int kGridTag = 0x7e57;

std::string textOf(const char* id) { return UIUtil::textOf(id); }

// The first `pattern` of `text` replaced; the text as it is without one.
std::string replaced(const std::string& text, const char* pattern, const std::string& value) {
    std::string out;
    UIUtil::replaceString(text, pattern, value, out);
    return out;
}

// Null comes back if either step fails: open is tried only on a dialog that was initialised, and a
// refused open hides the object from the caller. The arguments after the parent must match the
// open of the class D.
template <class D, class... Args>
D* made(D* dialog, engine::Node* parent, Args&&... args) {
    D* out = UIDialogBase::initialised(dialog);
    if (out && !out->open(parent, std::forward<Args>(args)...)) return nullptr;
    return out;
}

}  // namespace

// --- the common part

UIBattleRewardDialogBase::UIBattleRewardDialogBase(const char* screenName, const char* layoutFile, int touchPriority)
    : UIDialogBase(screenName, layoutFile, engine::Point(0.f, 0.f), 0, touchPriority) {}

// Built from the screen name, for example "CstDlgStglReward.ok_button", so each dialog answers to
// its own button without an override.
std::string UIBattleRewardDialogBase::okButtonName() const { return getScreenName() + ".ok_button"; }

UIDialogBase::EDialogButton UIBattleRewardDialogBase::btnNameToType(const std::string& name) {
    if (name == okButtonName()) return DLG_BTN_OK;
    return UIDialogBase::btnNameToType(name);
}

const char* UIBattleRewardDialogBase::resultTextID(int resultKind) {
    static const char* const kIDs[] = {"???", "BTLRES_PERFECT", "BTLRES_VICTORY", "BTLRES_DRAW", "BTLRES_LOSE"};
    // Clamped before the table is read, as the kind is used directly as an index: -1 and 5 both
    // become 0.
    if (resultKind < 0 || resultKind > 4) resultKind = 0;
    return kIDs[resultKind];
}

std::string UIBattleRewardDialogBase::resultText(int resultKind) {
    const char* id = resultTextID(resultKind);
    if (resultKind < 1 || resultKind > 4) return id;
    return textOf(id);
}

engine::Node* UIBattleRewardDialogBase::frameOr(engine::Node* parent) {
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) return frame;
    return parent;
}

void UIBattleRewardDialogBase::fillCommon(const std::string& title, const std::string& message) {
    setTitleStr(title);
    setLabelText(getRootWidget(), "title_text", message, true, kBlack, 0.f);
    setButtonText(okButtonName().c_str(), "BTN_OK");
    // Done after the text is set, on the label inside the ok button.
    alignLabel(getChildByNameRec(getRootWidget(), okButtonName().c_str()), "text", 0.1f);
}

// Places the icons in rows of four below the caption, growing the scroll area for each further
// row. The caption is moved first and the grid is measured from its new place, so the two stay
// together.
bool UIBattleRewardDialogBase::layoutGrid(const std::vector<Cell>& cells, const std::string& caption) {
    auto* view = dynamic_cast<engine::ui::ScrollView*>(getChildByNameRec(getRootWidget(), "ScrollView"));
    if (!view) return false;
    const int n = static_cast<int>(cells.size());
    const engine::Size inner = view->getInnerContainerSize();
    // Rows beyond the first grow the inner height; (n - 1) / 4 rounds towards zero, so no reward adds nothing.
    const float growth = static_cast<float>((n - 1) / kPerRow) * (kCellHeight + kGapDown);
    view->setInnerContainerSize(engine::Size(inner.width, inner.height + growth));
    // The view is brought back to the top after its inner size changes, so the caption and the
    // first row are what the player sees first.
    view->jumpToTop();

    float y0 = 0.f;
    if (auto* label = dynamic_cast<engine::ui::Label*>(getChildByNameRec(view, "detail_text"))) {
        updateLabelText(label, caption.c_str(), true, kBlack, 0.f);
        // The inner area grows upwards in coordinates, so the caption is raised by the same amount
        // to stay at the top. Nine cells give (9 - 1) / 4 = 2 extra rows, thus 2 * (112 + 16) =
        // 256.
        if (growth > 0.f) label->setPositionY(label->getPositionY() + growth);
        // The first row lies 112 - 16 = 96 below the caption. Without a caption label the grid is
        // measured from 0.
        y0 = label->getPositionY() - kCellHeight + kGapDown;
    }
    // The number of steps between columns in the widest row: 1 for two cells, and 3 for four or
    // more.
    const int k = n <= kPerRow ? n - 1 : kPerRow - 1;
    const float x0 = inner.width * 0.5f - static_cast<float>(k) * (kGapDown + kCellWidth * 0.5f);

    // Icons of an earlier call are taken out one by one until none with the tag is left, otherwise
    // old and new rewards would lie on top of each other.
    engine::Node* container = view->getInnerContainer();
    while (container && container->getChildByTag(kGridTag)) container->removeChildByTag(kGridTag);
    for (int i = 0; i < n; ++i) {
        const Cell& cell = cells[static_cast<size_t>(i)];
        GUIItemIcon* icon = GUIItemIcon::create(cell.kind, cell.itemID, cell.count, false);
        if (!icon) continue;  // its place stays empty
        icon->setTag(kGridTag);
        // Column is i % 4 and row is i / 4. Cell 5 is in column 1 of row 1, so it sits 116 + 24 =
        // 140 right of x0 and 112 + 16 = 128 below y0.
        icon->setPosition(engine::Point(x0 + static_cast<float>(i % kPerRow) * (kCellWidth + kGapAcross),
                                        y0 - static_cast<float>(i / kPerRow) * (kCellHeight + kGapDown)));
        view->addChild(icon);
    }
    return true;
}

// --- the defence award

UIDefenseAwardDialog* UIDefenseAwardDialog::create(engine::Node* parent, int resultKind, int rubies,
                                                   const Util::DateTime& date) {
    return made(new UIDefenseAwardDialog(), parent, resultKind, rubies, date);
}

bool UIDefenseAwardDialog::open(engine::Node* layer, int resultKind, int rubies, const Util::DateTime& date) {
    // Lives on the stack, so openSub has to run within the base open below. The pointer is cleared
    // straight after, whether the open worked or not, and never outlasts the values.
    const Pending pending{resultKind, rubies, date};
    mpPending = &pending;
    const bool opened = UIDialogBase::open(kDialogID, frameOr(layer), nullptr, nullptr);
    mpPending = nullptr;
    return opened;
}

bool UIDefenseAwardDialog::openSub(const std::string&, const std::string& title, const std::string& message) {
    // The base class's open is also reachable on this class, and a call through it brings no
    // values to show, so it is refused here.
    if (!mpPending) return false;
    fillCommon(title, message);
    engine::ui::Widget* root = getRootWidget();
    setLabelText(root, "time_text", mpPending->date.toString(0), true, kBlack, 0.f);
    // Filled from the inside out: first the result text for "%s", then the ruby count for "%d" in
    // what that gave.
    const std::string detail = replaced(replaced(textOf("DLT_MSG_present_defence_ruby"), "%s",
                                                 resultText(mpPending->resultKind)),
                                        "%d", std::to_string(mpPending->rubies));
    setLabelText(root, "detail_text", detail, true, kBlack, 0.f);
    setEnabledAndVisibility("image_present1", true, true);
    setEnabledAndVisibility("image_present2", false, false);
    setLabelText(root, "present_text", textOf("DLT_MSG_present_item"), true, kBlack, 0.f);
    UIUtil::setupLabelASAndIcon(this, getChildByNameRec(root, "NC_present"), kRubyItemType, mpPending->rubies,
                                engine::Color3B::white());
    return true;
}

// --- the struggle reward

UIStruggleRewardDialog::RewardInfo::RewardInfo(const Json::Value& record) {
    kind = Util::JsonValue::getInt(record, "kind");
    itemID = Util::JsonValue::getInt(record, "itemID");
    count = Util::JsonValue::getInt(record, "count");
}

UIStruggleRewardDialog* UIStruggleRewardDialog::create(engine::Node* parent, int resultKind,
                                                       const RewardInfoList& rewards, const Util::DateTime& date) {
    return made(new UIStruggleRewardDialog(), parent, resultKind, rewards, date);
}

bool UIStruggleRewardDialog::open(engine::Node* layer, int resultKind, const RewardInfoList& rewards,
                                  const Util::DateTime& date) {
    // Checked before anything opens, since a dialog without the view could not list its rewards;
    // create then returns null.
    if (!getChildByNameRec(getRootWidget(), "ScrollView")) return false;
    // Holds the address of the caller's list, not a copy, so the list must stay alive until this
    // method returns.
    const Pending pending{resultKind, &rewards, date};
    mpPending = &pending;
    const bool opened = UIDialogBase::open(kDialogID, frameOr(layer), nullptr, nullptr);
    mpPending = nullptr;
    return opened;
}

bool UIStruggleRewardDialog::openSub(const std::string&, const std::string& title, const std::string& message) {
    if (!mpPending) return false;
    // The defence award uses the same layout file and shows a single present with these widgets;
    // here the grid takes their place.
    for (const char* name : {"image_present1", "image_present2", "icon_mark", "NC_present"})
        setEnabledAndVisibility(name, false, false);
    fillCommon(title, message);
    setLabelText(getRootWidget(), "time_text", mpPending->date.toString(0), true, kBlack, 0.f);
    std::vector<Cell> cells;
    for (const RewardInfo& r : *mpPending->rewards) cells.push_back(Cell{r.kind, r.itemID, r.count});
    layoutGrid(cells,
               replaced(textOf("DLT_TITLE_present_struggle_reward"), "%s", resultText(mpPending->resultKind)));
    return true;
}

// --- the stadium result reward

UIStadiumResultRewardDialog::RewardInfo::RewardInfo(const Json::Value& record) {
    rewardNum = Util::JsonValue::getInt(record, "rewardNum");
    itemKind = Util::JsonValue::getInt(record, "itemKind");
    itemID = Util::JsonValue::getInt(record, "itemID");
    itemCount = Util::JsonValue::getInt(record, "itemCount");
}

UIStadiumResultRewardDialog* UIStadiumResultRewardDialog::create(engine::Node* parent, int passItemID,
                                                                 const RewardInfoList& rewards) {
    return made(new UIStadiumResultRewardDialog(), parent, passItemID, rewards);
}

bool UIStadiumResultRewardDialog::open(engine::Node* layer, int passItemID, const RewardInfoList& rewards) {
    // The same check as for the struggle reward: no view, no dialog.
    if (!getChildByNameRec(getRootWidget(), "ScrollView")) return false;
    const Pending pending{passItemID, &rewards};
    mpPending = &pending;
    const bool opened = UIDialogBase::open(kDialogID, frameOr(layer), nullptr, nullptr);
    mpPending = nullptr;
    return opened;
}

bool UIStadiumResultRewardDialog::openSub(const std::string&, const std::string& title, const std::string& message) {
    if (!mpPending) return false;
    const DataBase::MasterItem* pass =
        DataBase::MasterData::sharedMasterData()->mMasterItemArray.getRecord(mpPending->passItemID, true);
    // The message names the pass that was used, so its "%s" is filled before fillCommon writes it.
    fillCommon(title, replaced(message, "%s", textOf(pass->nameTid.c_str())));
    std::vector<Cell> cells;
    for (const RewardInfo& r : *mpPending->rewards) cells.push_back(Cell{r.itemKind, r.itemID, r.itemCount});
    layoutGrid(cells, textOf("AUI_TXT_STDM_TTL_REWARD"));
    return true;
}

}  // namespace CslTown
