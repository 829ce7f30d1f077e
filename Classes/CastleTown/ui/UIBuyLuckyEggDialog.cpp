/*
 * Puts a model picture and fixed button codes on top of the plain text dialog. The owner makes it
 * with create() or createAndOpen() and then fills it through the setters, which find their widgets
 * in the layout by name. The picture setters share addPicture(), which leaves the layout as it is
 * when the pivot or the model name is missing.
 */
#include "CastleTown/ui/UIBuyLuckyEggDialog.h"

#include "Animation/CreateInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "engine/ui/Widget.h"

namespace {
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);
}  // namespace

UIBuyLuckyEggDialog::UIBuyLuckyEggDialog() : UITextDialog(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), -50, 5) {}

UIBuyLuckyEggDialog* UIBuyLuckyEggDialog::create() { return initialised(new UIBuyLuckyEggDialog()); }

UIBuyLuckyEggDialog* UIBuyLuckyEggDialog::createAndOpen(const char* id, engine::Node* parent, engine::Ref* target,
                                                        SEL_DialogButton callback) {
    UIBuyLuckyEggDialog* dialog = create();
    if (dialog && parent) dialog->open(id ? id : "", parent, target, callback);
    return dialog;
}

UIDialogBase::EDialogButton UIBuyLuckyEggDialog::btnNameToType(const std::string& name) {
    // Yes shares a code with ok, and no with close, so a callback handles two cases whichever pair
    // the layout carries: "CstDlgTxt.dialog_yes" gives DLG_BTN_OK. The names must match whole,
    // screen prefix included; others give DLG_BTN_NONE.
    static const struct {
        const char* name;
        EDialogButton button;
    } kButtons[] = {{"CstDlgTxt.dialog_ruby", DLG_BTN_RUBY},  {"CstDlgTxt.dialog_cp", DLG_BTN_CP},
                    {"CstDlgTxt.dialog_money", DLG_BTN_MONEY}, {"CstDlgTxt.dialog_close", DLG_BTN_CLOSE},
                    {"CstDlgTxt.dialog_ok", DLG_BTN_OK},       {"CstDlgTxt.dialog_yes", DLG_BTN_OK},
                    {"CstDlgTxt.dialog_no", DLG_BTN_CLOSE}};
    for (const auto& b : kButtons)
        if (name == b.name) return b.button;
    return DLG_BTN_NONE;
}

bool UIBuyLuckyEggDialog::openSub(const std::string& id, const std::string& title, const std::string& message) {
    // The base gets an empty message and the real one goes into "dialog_text" below, so the text
    // is not set twice.
    if (!UITextDialog::openSub(id, title, std::string())) return false;
    if (engine::ui::Widget* label = getChildByNameRec(getRootWidget(), "dialog_text"))
        createRedVortexText(label, message.c_str(), 1, false, false, kBlack, 0.f);
    return true;
}

bool UIBuyLuckyEggDialog::addPicture(const char* pivot, const std::string& model, const std::string& anim,
                                     int mainEquip, float scale) {
    engine::ui::Widget* holder = getChildByNameRec(getRootWidget(), pivot);
    if (!holder || model.empty()) return false;
    AEAnm::CreateInfo info;
    info.setModelName(model);
    info.addEquipItem("Main", mainEquip);
    GUIAEAnm* node = GUIAEAnm::create(info, anim.c_str(), 0, false);
    if (!node) return false;
    node->setScale(scale);
    // The pivot has to be visible for its child to be drawn; zero opacity then hides only the
    // pivot's own image.
    holder->setVisible(true);
    holder->setOpacity(0);
    holder->addChild(node);
    return true;
}

void UIBuyLuckyEggDialog::setItem(const std::string& model, const std::string& animation) {
    addPicture("pivot_lucky", model, animation, 1, 1.f);
}

// All eggs use the one model "EGG"; the ID picks the part in its "Main" slot, so egg 3 is that
// model with part 3.
void UIBuyLuckyEggDialog::setEggID(int eggID) { addPicture("pivot_lucky", "EGG", "std01", eggID, 1.f); }

void UIBuyLuckyEggDialog::setItemID(int itemID) {
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    const DataBase::MasterItem* item = master ? master->mMasterItemArray.getRecord(itemID, true) : nullptr;
    if (!item) return;
    addPicture("pivot_challenge", item->modelName, item->animeName, 1, 1.4f);
    // The two pivots are alternatives: with the item on "pivot_challenge", the egg's pivot must
    // not show its own image.
    if (engine::ui::Widget* lucky = getChildByNameRec(getRootWidget(), "pivot_lucky")) lucky->setOpacity(0);
}

void UIBuyLuckyEggDialog::setRookieRubyDiscountBalloon(int level) {
    engine::ui::Widget* balloon = getChildByNameRec(getRootWidget(), "blowoff_frame_money");
    if (!balloon) return;
    setEnabledAndVisibility(balloon, true, true);
    // Showing the balloon does not change its children's own flags, so each direct child is
    // switched on too.
    for (engine::ui::Widget* child : balloon->getWidgetChildren()) child->setVisible(true);
    GUIBase::setLabelText(balloon, "NC_LV", CslTown::UIUtil::textOf("UI_TXT_LV"), true, kWhite, 0.f);
    GUIBase::setLabelText(balloon, "NC_number", std::to_string(level), true, kWhite, 0.f);
}
