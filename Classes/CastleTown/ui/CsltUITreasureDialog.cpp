/*
 * Offers a treasure hunt for its price, in keen or in tickets. `init` copies the parameters and
 * opens the dialog on the town's GUI layer; `openSub` fills in the texts, the hunter and the field
 * picture from the field's master record and ends with `fillPrice`. That last step shows the one
 * button that fits the currency and leaves in the members whether the player holds enough, how
 * much is short and what the shortage costs in rubies.
 */
#include "CastleTown/ui/CsltUITreasureDialog.h"

#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/RubyPrice.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/GUINode.h"
#include "Util/JsonValue.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

using CslTown::UIUtil;

namespace {

const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kShortColour(255, 115, 163);
// The buttons' full names, screen name included. They serve both to recognise a pressed button and
// to find its widget, so they must match the layout.
const std::string kMoneyButton = std::string(CsltUITreasureDialog::kScreenName) + ".dialog_money";
const std::string kTicketButton = std::string(CsltUITreasureDialog::kScreenName) + ".dialog_ticket";

std::string textOf(const std::string& id) { return UIUtil::textOf(id.c_str()); }

const DataBase::MasterTreasureHuntIcon* fieldRecord(int fieldID) {
    return DataBase::MasterData::sharedMasterData()->mMasterTreasureHuntIconArray.getRecord(fieldID, true);
}

}  // namespace

CsltUITreasureDialog::TreasureParam::TreasureParam(const Json::Value& record) {
    fieldID = Util::JsonValue::getInt(record, "fieldID");
    costItem = Util::JsonValue::getInt(record, "itemID1");
    cost = Util::JsonValue::getInt(record, "itemCount1");
    waitMinutes = Util::JsonValue::getInt(record, "waitMinute");
    mapID = Util::JsonValue::getInt(record, "mapID");
    castleLevel = Util::JsonValue::getInt(record, "cstLv");
}

CsltUITreasureDialog* CsltUITreasureDialog::create(const TreasureParam& param) {
    auto* dialog = new CsltUITreasureDialog();
    if (!dialog->init(param)) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool CsltUITreasureDialog::init(const TreasureParam& param) {
    if (!UIDialogBase::init()) return false;
    // Must come before the dialog opens, since `openSub` and `fillPrice` read the field and the
    // price from this copy.
    mParam = param;
    CslTown::MainController* town = CslTown::MainController::mpInstance;
    open(kDialogID, town ? town->getGUILayer() : nullptr, nullptr, nullptr);
    return true;
}

UIDialogBase::EDialogButton CsltUITreasureDialog::btnNameToType(const std::string& name) {
    // Both buttons report the same type; which currency is meant has to be read from the cost
    // item. A name matches when it contains the button's name anywhere.
    if (name.find(kMoneyButton) != std::string::npos || name.find(kTicketButton) != std::string::npos)
        return DLG_BTN_MONEY;
    return UIDialogBase::btnNameToType(name);
}

engine::ui::Widget* CsltUITreasureDialog::loadChar(int fieldID) {
    const DataBase::MasterTreasureHuntIcon* record = fieldRecord(fieldID);
    // A field without a hunter model gives null, and the hunter's place then stays empty.
    if (record->hunterModel.empty()) return nullptr;
    CslTown::ObjNode* hunter =
        CslTown::ObjNode::createWithEquipIdx(record->hunterModel.c_str(), record->hunterAnm.c_str(), 1);
    return hunter ? GUINode::create(hunter) : nullptr;
}

engine::ui::Widget* CsltUITreasureDialog::loadField(int fieldID) {
    const DataBase::MasterTreasureHuntIcon* record = fieldRecord(fieldID);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // The sheet has to be loaded before the frame is looked up by name below.
    if (!record->fieldPlist.empty()) frames->addSpriteFramesWithFile(record->fieldPlist);
    engine::Sprite* picture = !record->fieldName.empty() && frames->spriteFrameByName(record->fieldName)
                                  ? engine::Sprite::createWithSpriteFrameName(record->fieldName)
                                  : nullptr;
    // Without a picture an empty node is wrapped instead, so a missing frame still yields a widget
    // to add.
    if (GUINode* node = GUINode::create(picture ? static_cast<engine::Node*>(picture) : engine::Node::create()))
        return node;
    return nullptr;
}

bool CsltUITreasureDialog::openSub(const std::string&, const std::string& title, const std::string&) {
    const DataBase::MasterTreasureHuntIcon* record = fieldRecord(mParam.fieldID);
    engine::ui::Widget* root = getRootWidget();
    setTitleStr(title);
    if (engine::ui::Widget* label = getChildByNameRec(root, "dialog_text"))
        createRedVortexText(label, textOf(record->dialogTitle).c_str(), 1, true, false, kBlack, 0.f);
    setLabelText(root, "text", textOf(record->fieldDetailDialogTID), true, kBlack, 0.f);

    if (engine::ui::Widget* unit = getChildByNameRec(root, "unit")) {
        unit->setOpacity(0);
        // Emptied first, so filling the dialog again does not stack a second hunter on the old
        // one.
        unit->removeAllChildren();
        if (engine::ui::Widget* hunter = loadChar(mParam.fieldID)) {
            hunter->setScale(1.2f);
            unit->addChild(hunter);
        }
    }
    if (engine::ui::Widget* barrel = getChildByNameRec(root, "image_barrel")) {
        barrel->removeAllChildren();
        if (engine::ui::Widget* field = loadField(mParam.fieldID)) barrel->addChild(field);
    }
    fillPrice();
    return true;
}

void CsltUITreasureDialog::fillPrice() {
    // Both buttons start out hidden and only the one for the cost item is switched on again. For
    // any other item both stay hidden and the held count stays 0.
    setEnabledAndVisibility(kMoneyButton.c_str(), false, false);
    setEnabledAndVisibility(kTicketButton.c_str(), false, false);
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    engine::ui::Widget* root = getRootWidget();
    engine::ui::Widget* button = nullptr;
    const char* priceName = nullptr;
    int held = 0;
    if (mParam.costItem == kKeenItem) {
        held = player ? player->getKeenCount() : 0;
        button = getChildByNameRec(root, kMoneyButton.c_str());
        priceName = "NC_money";
    } else if (mParam.costItem == kTicketItem) {
        held = player ? player->getItemCount(kTicketItem) : 0;
        button = getChildByNameRec(root, kTicketButton.c_str());
        priceName = "NC_ticket";
    }
    if (button) setEnabledAndVisibility(button, true, true);
    // Holding exactly the cost is enough. With 30 held and a cost of 50 the shortage is 20, and
    // for keen the ruby price is worked out for those 20 alone.
    mbEnough = held >= mParam.cost;
    mShortage = mbEnough ? 0 : mParam.cost - held;
    // Tickets have no ruby price: only keen is offered for rubies.
    mRubies = !mbEnough && mParam.costItem == kKeenItem ? CslTown::calcRubyForKeen(mShortage, true) : 0;
    // Comes after the figures are stored, so they are valid even when the layout lacks the button.
    if (!button || !priceName) return;
    UIUtil::setupLabelASAndIcon(this, getChildByNameRec(button, priceName), mParam.costItem, mParam.cost,
                                mbEnough ? engine::Color3B::white() : kShortColour);
    for (engine::ui::Widget* b : {getChildByNameRec(root, kMoneyButton.c_str()), getChildByNameRec(root, kTicketButton.c_str())})
        setVisibility(b, "icon_money", false);
}
