#include "CastleTown/ui/UIRampartDialog.h"

#include "CastleTown/CastlePreview.h"
#include "CastleTown/MasterData/MasterBuguCastle.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/UIUtil.h"
#include "engine/ui/Widget.h"

namespace CslTown {

namespace {

const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);
constexpr engine::Color3B kShort = CastlePreview::kShortColour;

int held(int itemType) { return CastlePreview::held(itemType); }

template <class D>
D* opened(D* dialog, engine::Node* layer, const char* dialogID) {
    if (!UIDialogBase::initialised(dialog)) return nullptr;
    dialog->open(dialogID, layer, nullptr, nullptr);
    if (layer) dialog->setLocalZOrder(layer->getLocalZOrder() + 1 > UIDialogBase::kOpenZOrder
                                          ? layer->getLocalZOrder() + 1
                                          : UIDialogBase::kOpenZOrder);
    return dialog;
}

// Title, message (its "%d" the number) and the two prices.
void fill(GUIBase& dialog, const std::string& title, const std::string& message, int number, int price,
          int priceKind, bool enough1, int price2, int price2Kind, bool enough2) {
    engine::ui::Widget* root = dialog.getRootWidget();
    CastlePreview::setLabel(root, "dialog_title_name", title, kBlack);
    std::string text = message;
    if (number > 0) UIUtil::replaceString(message, "%d", std::to_string(number), text);
    CastlePreview::setLabel(root, "dialog_text", text, kBlack);
    UIUtil::setupLabelASAndIcon(&dialog, GUIBase::getChildByNameRec(root, "NC_money"), priceKind, price,
                                enough1 ? kWhite : kShort);
    engine::ui::Widget* second = GUIBase::getChildByNameRec(root, "NC_food");
    if (price2Kind > 0 && price2 > 0) {
        UIUtil::setupLabelASAndIcon(&dialog, second, price2Kind, price2, enough2 ? kWhite : kShort);
    } else if (second) {
        second->setVisible(false);
    }
}

}  // namespace

const char* UIRampartDialog::dialogIDOf(int kind) {
    static const char* const kIDs[] = {"DLT_MSG_confirm_centerLvUp", "DLT_MSG_confirm_wallLvUp",
                                       "DLT_MSG_confirm_cannonLvUp"};
    return kIDs[kind >= 0 && kind < 3 ? kind : 0];
}

UIRampartDialog* UIRampartDialog::create(engine::Node* layer, const RAMPART_PARAM& param) {
    auto* dialog = new UIRampartDialog();
    dialog->mParam = param;
    dialog->mParam.nextLv = param.presentLv + 1;
    return opened(dialog, layer, dialogIDOf(param.kind));
}

bool UIRampartDialog::openSub(const std::string&, const std::string& title, const std::string& message) {
    fill(*this, title, message, mParam.nextLv, mParam.price, mParam.priceKind, held(mParam.priceKind) >= mParam.price,
         mParam.price2, mParam.price2Kind, held(mParam.price2Kind) >= mParam.price2);
    return true;
}

UIDialogBase::EDialogButton UIRampartDialog::btnNameToType(const std::string& name) {
    if (name == std::string(kScreenName) + ".purchase") return DLG_BTN_OK;
    return UIDialogBase::btnNameToType(name);
}

bool UIRampartDialog::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    UIDialogBase::ccTouchBegan(touch, event);
    return true;
}

UIRemodelConfirmDialog* UIRemodelConfirmDialog::create(engine::Node* layer, const PlayerCostData& data) {
    auto* dialog = new UIRemodelConfirmDialog();
    dialog->mData = data;
    return opened(dialog, layer, kDialogID);
}

bool UIRemodelConfirmDialog::openSub(const std::string&, const std::string& title, const std::string& message) {
    const DataBase::MasterBuguCastle* record =
        DataBase::MasterData::sharedMasterData()->mMasterBuguCastleArray.getMasterBuguCastleWithID(
            mData.castleEquipID, true);
    std::string text = message;
    UIUtil::replaceString(message, "%s", UIUtil::textOf(record->nameTID.c_str()), text);
    fill(*this, title, text, 0, record->keen, record->unitType, mData.enough1, record->keen2, record->unitType2,
         mData.enough2);
    return true;
}

UIDialogBase::EDialogButton UIRemodelConfirmDialog::btnNameToType(const std::string& name) {
    const std::string prefix = std::string(kScreenName) + ".";
    for (const char* button : {"purchase", "money_button", "food_button", "rare_button"})
        if (name == prefix + button) return DLG_BTN_OK;
    return UIDialogBase::btnNameToType(name);
}

bool UIRemodelConfirmDialog::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    UIDialogBase::ccTouchBegan(touch, event);
    return true;
}

}  // namespace CslTown
