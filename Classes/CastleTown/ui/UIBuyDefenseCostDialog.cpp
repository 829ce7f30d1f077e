/*
 * Shows one purchase dialog in two forms: a step of defence cost paid with money, or a step of
 * assist points paid with rubies. Both use the same layout, and each init hides the other form's
 * button. The init has to succeed before open, which checks the form it stored. Both compare the
 * present master record with the one after it, so the player sees the value before and after.
 */
#include "CastleTown/ui/UIBuyDefenseCostDialog.h"

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/BasisIcon.h"
#include "GUI/Text/GUIFont.h"
#include "engine/ui/Widget.h"

namespace CslTown {

namespace {

const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);
// The colour of a price the player cannot pay.
const engine::Color3B kShort(255, 115, 163);
// The title icons are kept as plain numbers and cast to EBasisIcon where the titles are built.
constexpr int kDefenseTitleIcon = 41;
constexpr int kAssistTitleIcon = 74;
constexpr int kRubyItemType = 6;

const DataBase::MasterData* master() { return DataBase::MasterData::sharedMasterData(); }

}  // namespace

UIBuyDefenseCostDialog::UIBuyDefenseCostDialog()
    : UIDialogBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), 0, 5) {}

// A new object starts with one reference held here. A failed init gives it up at once; on success
// it goes to the autorelease pool, so a caller who wants to keep the dialog must retain it or have
// a parent do so.
UIBuyDefenseCostDialog* UIBuyDefenseCostDialog::create(int summonsBallID, int price) {
    auto* dialog = new UIBuyDefenseCostDialog();
    if (!dialog->init(summonsBallID, price)) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

// The argument is not read: the level comes from the current player in initAssistPt. Ownership
// works as in create.
UIBuyDefenseCostDialog* UIBuyDefenseCostDialog::createAssistPt(int) {
    auto* dialog = new UIBuyDefenseCostDialog();
    if (!dialog->initAssistPt()) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

// Without a player the level is 0, the same as for a player whose level is 0.
int UIBuyDefenseCostDialog::getAssistLv() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player ? player->mAssistPtLevel : 0;
}

// Returns false as soon as a needed widget or record is missing, after part of the layout may have
// been filled in. Such an object must be dropped, as create does.
bool UIBuyDefenseCostDialog::init(int summonsBallID, int price) {
    mForm = FORM_DEFENSE;
    if (!UIDialogBase::init()) return false;
    mSummonsBallID = summonsBallID;
    mPrice = price;
    engine::ui::Widget* root = getRootWidget();
    createIconPlusText(getChildByNameRec(root, "dialog_title_name"),
                       static_cast<EBasisIcon>(kDefenseTitleIcon), UIUtil::textOf("DLT_TITLE_buy_defense_cost").c_str(),
                       1, false, kBlack, 0.f);
    if (engine::ui::Widget* w = getChildByNameRec(root, "dialog_text"))
        createRedVortexText(w, UIUtil::textOf("DLT_MSG_buy_defense_cost").c_str(), 1, true, false, kBlack, 0.f);
    if (engine::ui::Widget* w = getChildByNameRec(root, "text"))
        createRedVortexText(w, UIUtil::textOf("DEF_DLG_DESC1").c_str(), 1, true, false, kBlack, 0.f);

    const PlayerInfo* player = GetCurrentPlayerInfo();
    // Having exactly the price is enough. Being short changes the colour of the price and does not
    // stop the dialog from opening; no player counts as short.
    const bool lacking = !player || player->getKeenCount() < price;
    engine::ui::Widget* costNum = getChildByNameRec(root, "costNum");
    mpPriceLabel = costNum ? createGUIFontForNumberWithParent(costNum, "NC_money", "price", price, 0, 1,
                                                              lacking ? kShort : kWhite)
                           : nullptr;
    mpMoneyIcon = getChildByNameRec(root, "icon_money");
    // The two are laid out together further down and their sizes are read there, so neither may be
    // missing.
    if (!mpPriceLabel || !mpMoneyIcon) return false;
    // Saved before the icon is moved, as its height is reused below and only its place across
    // changes.
    mIconPosition = mpMoneyIcon->getPosition();

    // Only a step with a price and a step after it can be bought.
    const DataBase::MasterSummonsBall* now = master()->mMasterSummonsBallArray.getRecord(summonsBallID, false);
    const DataBase::MasterSummonsBall* next = master()->mMasterSummonsBallArray.getRecord(summonsBallID + 1, false);
    if (!now || now->money == 0 || !next) return false;
    engine::ui::Widget* before = getChildByNameRec(root, "icon_summons1");
    engine::ui::Widget* after = getChildByNameRec(root, "icon_summons2");
    // These show the cost of the present step and of the one after it. Either icon may be missing
    // from the layout without making init fail.
    if (before) createGUIFontForNumberWithParent(before, "NR_place", "NR_number", now->cost, 0, 1, kWhite);
    if (after) createGUIFontForNumberWithParent(after, "NR_place", "NR_number", next->cost, 0, 1, kWhite);

    // Label left, icon right, centred together on their parent's origin.
    const float w1 = mpPriceLabel->getContentSize().width * mpPriceLabel->getScaleX();
    const float w2 = mpMoneyIcon->getContentSize().width * mpMoneyIcon->getScaleX();
    const float m = (w1 + w2) * 0.5f;
    // With a label 60 wide and an icon 40 wide, m is 50: the label's centre goes to 30 - 50 = -20
    // and the icon's to 50 - 20 = 30. They meet at 10 and together reach from -50 to 50.
    mpPriceLabel->setPosition(engine::Point(w1 * 0.5f - m, 0.f));
    mpMoneyIcon->setPosition(engine::Point(m - w2 * 0.5f, mIconPosition.y));

    if (after) {
        if (engine::ui::Widget* training = getChildByNameRec(root, "null_training"))
            for (const char* name : {"icon_mark_green", "icon_training1", "icon_arrow1", "icon_training2"})
                setEnabledAndVisibility(training, name, false, false);
    }
    // This form is paid with money, so the ruby button is switched off as well as hidden.
    setEnabledAndVisibility(buttonName("dialog_ruby").c_str(), false, false);
    return true;
}

bool UIBuyDefenseCostDialog::initAssistPt() {
    mForm = FORM_ASSIST;
    // The level doubles as the record ID: the record of this level holds the present count and the
    // ruby price of the step, and the one at level + 1 holds the count after it.
    const int level = getAssistLv();
    const DataBase::MasterAssistPoint* now = master()->mMasterAssistPointArray.getRecord(level, true);
    const DataBase::MasterAssistPoint* next = master()->mMasterAssistPointArray.getRecord(level + 1, true);
    if (!UIDialogBase::init()) return false;
    engine::ui::Widget* root = getRootWidget();
    const DataBase::MasterDialog* record = master()->mMasterDialogArray.getRecord(getAssistDialogID(), true);
    // Title and message come from a dialog record here, where the defence form uses fixed text
    // IDs. Without the record both stay as the layout has them.
    if (record) {
        createIconPlusText(getChildByNameRec(root, "dialog_title_name"), static_cast<EBasisIcon>(kAssistTitleIcon),
                           UIUtil::textOf(record->ttlTID.c_str()).c_str(), 1, false, kBlack, 0.f);
        if (engine::ui::Widget* w = getChildByNameRec(root, "dialog_text"))
            createRedVortexText(w, UIUtil::textOf(record->dlgTID.c_str()).c_str(), 1, true, false, kBlack, 0.f);
    }

    engine::ui::Widget* training = getChildByNameRec(root, "null_training");
    engine::ui::Widget* summons = getChildByNameRec(root, "null_summons");
    // Both groups must exist, though one is only needed to be hidden at the end.
    if (!training || !summons) return false;
    if (engine::ui::Widget* mark = getChildByNameRec(training, "icon_mark_green"))
        setLabelText(mark, "text", UIUtil::textOf("DLT_MSG_assist_pt_buy_detail2"), true, kBlack, 0.f);
    setLabelText(training, "text_lead", UIUtil::textOf("DLT_MSG_assist_pt_buy_detail3"), true, kBlack, 0.f);
    const struct {
        const char* name;
        int count;
    } counts[] = {{"icon_training1", now->count}, {"icon_training2", next->count}};
    for (const auto& c : counts)
        if (engine::ui::Widget* w = getChildByNameRec(training, c.name))
            createGUIFontForNumberWithParent(w, "NC_number", "count", c.count, 0, 1, kWhite);

    if (engine::ui::Widget* ruby = getChildByNameRec(root, buttonName("dialog_ruby").c_str())) {
        UIUtil::setupLabelASAndIcon(this, getChildByNameRec(ruby, "NC_ruby"), kRubyItemType, now->ruby, kWhite);
        // Centres the button across and keeps its height, as the money button beside it is hidden
        // in this form.
        ruby->setPosition(engine::Point(0.f, ruby->getPosition().y));
    }
    setEnabledAndVisibility(root, "null_summons", false, false);
    setEnabledAndVisibility(buttonName("dialog_money").c_str(), false, false);
    return true;
}

bool UIBuyDefenseCostDialog::open(engine::Node* layer) {
    // Refuses a dialog on which neither init has run, because it has no form and nothing filled
    // in.
    if (mForm != FORM_DEFENSE && mForm != FORM_ASSIST) return false;
    return UIDialogBase::open(kDialogID, layer, nullptr, nullptr);
}

// Both names are matched whatever the form is, since each init has hidden and disabled the button
// that does not belong to it. All other names give DLG_BTN_NONE without asking the base class.
UIDialogBase::EDialogButton UIBuyDefenseCostDialog::btnNameToType(const std::string& name) {
    if (name == buttonName("dialog_money")) return DLG_BTN_MONEY;
    if (name == buttonName("dialog_ruby")) return DLG_BTN_RUBY;
    return DLG_BTN_NONE;
}

bool UIBuyDefenseCostDialog::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    // The base class still handles the touch, but its answer is dropped and true returned, so the
    // dialog claims the touch even where the base would not.
    UIDialogBase::ccTouchBegan(touch, event);
    return true;
}

}  // namespace CslTown
