/*
 * Fills and runs the confirmation dialog for buying a guard or a boost. openUI turns the item's
 * kind into a dialog ID and keeps the parameters, which openSub then reads to fill in the texts,
 * the picture, the price and the buttons. The free ticket flag copied in openSub decides both
 * which buttons are shown and which names btnNameToType accepts, so the two must change together.
 * Texts come from UIUtil and item data from the shop master record.
 */
#include "CastleTown/ui/UIWorkerBuyDialog.h"

#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/GUINode.h"
#include "Util/Sound/SoundManager.h"
#include "engine/ui/Widget.h"

namespace {

constexpr const char* kRuby = "dialog_worker_buy.dialog_ruby";
constexpr const char* kOk = "dialog_worker_buy.dialog_ok";
constexpr const char* kNo = "dialog_worker_buy.dialog_no";
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);

// Pairs the master value that holds a boost's shop ID with the text describing that boost. The IDs
// themselves stay in the master data, so a new boost needs a row here and a value there.
const struct {
    const char* valueKey;
    const char* detailID;
} kTrainingBoosts[] = {{"BOOST_TRAINING_1440", "BOOST_TRAINING_1440_TEXT"},
                       {"BOOST_TRAINING_4320", "BOOST_TRAINING_4320_TEXT"},
                       {"BOOST_TRAINING_10080", "BOOST_TRAINING_10080_TEXT"}};

DataBase::MasterData* master() { return DataBase::MasterData::sharedMasterData(); }

}  // namespace

UIWorkerBuyDialog::UIWorkerBuyDialog() : UIDialogBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), -50, 5) {}

UIWorkerBuyDialog* UIWorkerBuyDialog::create() { return initialised(new UIWorkerBuyDialog()); }

// A kind that gets null here cannot be opened, so a new kind needs its case before openUI will
// accept it.
const char* UIWorkerBuyDialog::dialogIdOf(int kind) {
    switch (kind) {
        case KIND_GUARD: return "DLT_MSG_confirm_wrk_guard";
        case KIND_FARM_BOOST: return "DLT_MSG_confirm_boost_farm_play";
        case KIND_TRAINING_BOOST: return "DLT_MSG_confirm_boost_train_play";
        default: return nullptr;
    }
}

const char* UIWorkerBuyDialog::trainingDetailOf(int shopItemID) {
    DataBase::MasterData* m = master();
    if (!m) return nullptr;
    // The first row whose master value equals shopItemID wins.
    for (const auto& row : kTrainingBoosts)
        if (m->mMasterValueArray.getRecordValue(row.valueKey, true) == shopItemID) return row.detailID;
    return nullptr;
}

bool UIWorkerBuyDialog::openUI(const WORKER_BUY_PARAM& param, engine::Node* layer) {
    const char* id = dialogIdOf(param.kind);
    if (!id) return false;
    // Stored before open, because openSub works from mParam and not from arguments of its own. A
    // refused kind leaves the earlier parameters in place.
    mParam = param;
    return open(id, layer, nullptr, nullptr);
}

// Only the buttons of the current mode count: with a free ticket the ruby button maps to
// DLG_BTN_NONE, and without one yes and no do.
UIDialogBase::EDialogButton UIWorkerBuyDialog::btnNameToType(const std::string& name) {
    if (mbFreeTicket) {
        if (name == kOk) return DLG_BTN_YES;
        if (name == kNo) return DLG_BTN_NO;
        return DLG_BTN_NONE;
    }
    return name == kRuby ? DLG_BTN_RUBY : DLG_BTN_NONE;
}

void UIWorkerBuyDialog::playOKSE() { Sound::SoundManager::playSE4UI_Decide(); }

void UIWorkerBuyDialog::setChar(const std::string& model, const std::string& anim, float scale) {
    engine::ui::Widget* holder = getChildByNameRec(getRootWidget(), "unit");
    // Without the "unit" widget or a model name no node is made, and the dialog simply shows no
    // picture.
    CslTown::ObjNode* node =
        holder && !model.empty() ? CslTown::ObjNode::createWithEquipIdx(model.c_str(), anim.c_str(), 1) : nullptr;
    GUINode* wrapped = node ? GUINode::create(node) : nullptr;
    if (!wrapped) return;
    wrapped->setScale(scale);
    holder->setVisible(true);
    holder->addChild(wrapped);
    // Lowers the model itself by 20, not the wrapper, which carries the scale.
    node->setPositionY(node->getPositionY() - 20.f);
}

bool UIWorkerBuyDialog::openSub(const std::string&, const std::string& title, const std::string& message) {
    // Must come before the buttons are set up below, and btnNameToType relies on it afterwards.
    mbFreeTicket = mParam.freeTicket;
    DataBase::MasterData* m = master();
    const DataBase::MasterShop* shop = m ? m->mMasterShopArray.getRecord(mParam.shopItemID, true) : nullptr;
    if (!title.empty()) setTitleStr(title);
    engine::ui::Widget* root = getRootWidget();
    if (!message.empty()) {
        const std::string name = shop && !shop->nameTid.empty() ? CslTown::UIUtil::textOf(shop->nameTid.c_str()) : "";
        // The name is passed even when empty, so a "%s" in the message then vanishes instead of
        // staying visible.
        const std::string filled = CslTown::UIUtil::formatText(message, {name});
        if (engine::ui::Widget* label = getChildByNameRec(root, "dialog_text"))
            createRedVortexText(label, filled.c_str(), 1, false, false, kBlack, 0.f);
    }
    std::string detail, value, caption;
    // A training boost shows its magnification. The other kinds show a duration in days, which is
    // 0 when there is no MainController.
    if (mParam.kind == KIND_TRAINING_BOOST) {
        const char* id = trainingDetailOf(mParam.shopItemID);
        detail = id ? CslTown::UIUtil::textOf(id) : std::string();
        value = CslTown::UIUtil::formatText(CslTown::UIUtil::textOf("DLT_MSG_confirm_boost_effect_magnification_value"),
                                            {mParam.magnification});
        caption = CslTown::UIUtil::textOf("DLT_MSG_confirm_boost_effect_magnification");
    } else {
        detail = CslTown::UIUtil::textOf(mParam.kind == KIND_GUARD ? "DLT_MSG_confirm_wrk_guard_detail"
                                                                   : "DLT_MSG_confirm_boost_farm_detail");
        CslTown::MainController* town = CslTown::MainController::mpInstance;
        const int days = town ? town->getBoostDay(mParam.shopItemID) : 0;
        value = CslTown::UIUtil::formatText(CslTown::UIUtil::textOf("DLT_MSG_confirm_boost_effect_time_value"), {days});
        caption = CslTown::UIUtil::textOf("DLT_MSG_confirm_boost_effect_time");
    }
    engine::ui::Widget* frame = getChildByNameRec(root, "dialog_frame");
    engine::ui::Widget* mark = getChildByNameRec(root, "icon_mrak");
    // The sample layout keeps the detail label straight under the frame.
    engine::ui::Widget* detailParent = mark ? mark : frame;
    if (detailParent) GUIBase::setLabelText(detailParent, "text", detail, true, kBlack, 0.f);
    if (root) {
        GUIBase::setLabelText(root, "time_text", value, true, kBlack, 0.f);
        GUIBase::setLabelText(root, "boost_text", caption, true, kBlack, 0.f);
    }
    if (shop) setChar(shop->mdl, shop->anm, 1.8f);
    if (engine::ui::Widget* ruby = getChildByNameRec(root, kRuby)) {
        // The price is 0 when the shop record was not found.
        if (engine::ui::Widget* amount = getChildByNameRec(ruby, "NC_ruby"))
            CslTown::UIUtil::setupLabelASAndIcon(this, amount, 6, shop ? shop->prime : 0, kWhite);
        if (engine::ui::Widget* icon = getChildByNameRec(ruby, "icon_ruby")) icon->setVisible(false);
    }
    // Both branches set all three buttons, so exactly one way to confirm is left enabled: yes and
    // no, or ruby.
    if (mbFreeTicket) {
        setEnabledAndVisibility(kOk, true, true);
        setEnabledAndVisibility(kNo, true, true);
        setEnabledAndVisibility(kRuby, false, false);
        setButtonText(kOk, "BTN_YES");
        setButtonText(kNo, "BTN_NO");
        if (engine::ui::Widget* ok = getChildByNameRec(root, kOk)) GUIBase::setLabelText(ok, "text_ok", CslTown::UIUtil::textOf("BTN_YES"), true, kBlack, 0.f);
        if (engine::ui::Widget* no = getChildByNameRec(root, kNo)) GUIBase::setLabelText(no, "text_no", CslTown::UIUtil::textOf("BTN_NO"), true, kBlack, 0.f);
    } else {
        setEnabledAndVisibility(kOk, false, false);
        setEnabledAndVisibility(kNo, false, false);
        setEnabledAndVisibility(kRuby, true, true);
    }
    // Missing widgets or a missing shop record do not stop the dialog from opening; only the parts
    // that depend on them are skipped or left empty.
    return true;
}
