/*
 * Fills two confirmation dialogs that share one layout: the level-up of a castle part and the
 * making of a castle equipment piece. Each create stores its data in the new dialog and passes it
 * to opened, which initialises and opens it; openSub then looks up the master records and sets
 * texts, model, prices and time. Because openSub works from the stored data, that data has to be
 * in place before the opening. Nothing is paid here: prices are only coloured by whether they can
 * be met, and btnNameToType turns the purchase buttons into the OK answer.
 */
#include "CastleTown/ui/UIRampartDialog.h"

#include "Battle/Simulation/UserRules.h"
#include "CastleTown/CastlePreview.h"
#include "CastleTown/MasterData/MasterBuguCastle.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/GUINode.h"
#include "engine/ui/Widget.h"

namespace CslTown {

namespace {

const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);
// For an amount the player cannot pay; the same colour as in the castle preview.
constexpr engine::Color3B kShort = CastlePreview::kShortColour;

constexpr int kDragonMedalType = 11;

int held(int itemType) { return CastlePreview::held(itemType); }

template <class D>
D* opened(D* dialog, engine::Node* layer, const char* dialogID) {
    // A dialog that fails to initialise is never opened and the caller gets null, so both create
    // methods can return null.
    if (!UIDialogBase::initialised(dialog)) return nullptr;
    dialog->open(dialogID, layer, nullptr, nullptr);
    // One above the layer, but never below kOpenZOrder: a layer at 10 asks for 11, and the larger
    // of 11 and kOpenZOrder is taken. Without a layer the order is left alone.
    if (layer) dialog->setLocalZOrder(layer->getLocalZOrder() + 1 > UIDialogBase::kOpenZOrder
                                          ? layer->getLocalZOrder() + 1
                                          : UIDialogBase::kOpenZOrder);
    return dialog;
}

// Title (with the dialog record's icon), message (its "%d" the number, its
// marked words red) and the two prices.
void fill(UIDialogBase& dialog, const std::string& title, const std::string& message, int number, int price,
          int priceKind, bool enough1, int price2, int price2Kind, bool enough2) {
    engine::ui::Widget* root = dialog.getRootWidget();
    dialog.setTitleStr(title);
    std::string text = message;
    // Callers without a number pass 0, which leaves the message as it is.
    if (number > 0) UIUtil::replaceString(message, "%d", std::to_string(number), text);
    if (engine::ui::Widget* label = GUIBase::getChildByNameRec(root, "dialog_text"))
        GUIBase::createRedVortexText(label, text.c_str(), 1, true, false, kBlack, 0.f);
    UIUtil::setupLabelASAndIcon(&dialog, GUIBase::getChildByNameRec(root, "NC_money"), priceKind, price,
                                enough1 ? kWhite : kShort);
    engine::ui::Widget* second = GUIBase::getChildByNameRec(root, "NC_food");
    // The second price needs both a kind and an amount above 0; otherwise its widget is hidden,
    // and enough2 has no effect.
    if (price2Kind > 0 && price2 > 0) {
        UIUtil::setupLabelASAndIcon(&dialog, second, price2Kind, price2, enough2 ? kWhite : kShort);
    } else if (second) {
        second->setVisible(false);
    }
}

// Sets the next level's value apart from the present one in black.
const engine::Color3B kOrange(255, 204, 0);

// Switches drawing and response together, so that a hidden button does not stay enabled. Null is
// accepted, which lets callers pass a lookup's result directly.
void show(engine::ui::Widget* widget, bool on) {
    if (!widget) return;
    widget->setVisible(on);
    widget->setEnabled(on);
}

// A null root gives null, so lookups can be nested without a check at each step.
engine::ui::Widget* child(engine::ui::Widget* root, const char* name) {
    return root ? GUIBase::getChildByNameRec(root, name) : nullptr;
}

// A part's level as the dialog shows it: picture, name and value.
struct PartLevel {
    std::string icon, name;
    int value = 0;
    int minutes = 0;
};

// The adventurer at work on the part stands in "unit", which is not drawn itself.
void putModel(engine::ui::Widget* root, const char* anm) {
    engine::ui::Widget* unit = child(root, "unit");
    if (!unit) return;
    // Made transparent rather than invisible, because an invisible parent would hide the model
    // added to it as well.
    unit->setOpacity(0);
    CslTown::ObjNode* model = CslTown::ObjNode::createWithEquipIdx("MENU_adv", anm, 1);
    if (GUINode* node = model ? GUINode::create(model) : nullptr) unit->addChild(node);
}

// Kind 2 reads the cannon table, and every other kind the wall table, so gate and side walls share
// records. The level serves as the record ID and must exist there. The value is scaled by the unit
// coefficient and cut to a whole number: 33 at a coefficient of 1.5 gives 49.
PartLevel partLevel(int kind, int level) {
    const DataBase::MasterData& m = *DataBase::MasterData::sharedMasterData();
    PartLevel out;
    if (kind == 2) {
        const auto* r = m.mMasterCannonArray.getRecord(level, true);
        out = {r->iconTex, r->nameTID, static_cast<int>(static_cast<float>(r->atk) * GetUnitAtkCoefficient()),
               r->endTime};
    } else {
        const auto* r = m.mMasterWallArray.getRecord(level, true);
        out = {r->iconTex, r->nameTID, static_cast<int>(static_cast<float>(r->defAtk) * GetUnitDefCoefficient()),
               r->endTime};
    }
    return out;
}

}  // namespace

const char* UIRampartDialog::dialogIDOf(int kind) {
    static const char* const kIDs[] = {"DLT_MSG_confirm_centerLvUp", "DLT_MSG_confirm_wallLvUp",
                                       "DLT_MSG_confirm_cannonLvUp"};
    // A kind outside 0 to 2 falls back to the first text.
    return kIDs[kind >= 0 && kind < 3 ? kind : 0];
}

UIRampartDialog* UIRampartDialog::create(engine::Node* layer, const RAMPART_PARAM& param) {
    auto* dialog = new UIRampartDialog();
    dialog->mParam = param;
    // Replaces whatever nextLv the caller filled in: a presentLv of 4 always gives 5.
    dialog->mParam.nextLv = param.presentLv + 1;
    return opened(dialog, layer, dialogIDOf(param.kind));
}

bool UIRampartDialog::openSub(const std::string&, const std::string& title, const std::string& message) {
    // A second price other than food is paid in dragon medals, which have no food mark.
    const bool food2 = mParam.price2Kind == 2;
    // Has to match the currency of the second price, since it decides that price's colour: with 3
    // medals held and a price of 5, the amount is shown as short.
    const int held2 = food2 ? held(2) : held(kDragonMedalType);
    fill(*this, title, message, mParam.nextLv, mParam.price, mParam.priceKind, held(mParam.priceKind) >= mParam.price,
         mParam.price2, mParam.price2Kind, held2 >= mParam.price2);
    engine::ui::Widget* root = getRootWidget();
    // The mark is looked up only when the second price is not food; with food it stays as the
    // layout has it.
    if (engine::ui::Widget* mark = food2 ? nullptr : child(root, "food_down")) {
        mark->setVisible(false);
        mark->setTouchEnabled(false);
    }
    const bool cannon = mParam.kind == 2;
    putModel(root, cannon ? "canonC01" : "wallC01");
    engine::ui::Widget* panel = child(root, cannon ? "cannon" : "rampart");
    show(panel, true);
    if (engine::ui::Widget* other = child(root, cannon ? "rampart" : "cannon")) {
        other->setEnabled(false);
        other->setVisible(true);
    }
    const PartLevel before = partLevel(mParam.kind, mParam.presentLv);
    // The next level needs a record too, so the dialog must not be opened for a part already at
    // its last level.
    const PartLevel after = partLevel(mParam.kind, mParam.nextLv);
    if (panel) {
        CastlePreview::setImage(panel, "before_material_image", before.icon);
        CastlePreview::setImage(panel, "after_material_image", after.icon);
        CastlePreview::setLabel(panel, cannon ? "power_text" : "durability_text",
                                UIUtil::textOf(cannon ? "FRI_CANNON_ATK" : "FRI_WALL_DEF"), kBlack);
        CastlePreview::setLabel(panel, "before_material_frame", UIUtil::textOf(before.name.c_str()), kBlack);
        CastlePreview::setLabel(panel, "after_material_frame", UIUtil::textOf(after.name.c_str()), kBlack);
        CastlePreview::setLabel(panel, cannon ? "NL_before_power" : "NL_before_durability",
                                std::to_string(before.value), kBlack);
        CastlePreview::setLabel(panel, cannon ? "NL_after_power" : "NL_after_durability", std::to_string(after.value),
                                kOrange);
    }
    // The time comes from the present level's record, not from the next one's.
    if (engine::ui::Widget* clock = child(root, "null"))
        UIUtil::setupTimeLabel(this, clock, "dialog_clock", before.minutes, nullptr);
    // Only the purchase button answers.
    for (const char* name : {"food_button", "money_button", "rare_button"})
        if (engine::ui::Widget* button = child(root, (std::string(kScreenName) + "." + name).c_str()))
            button->setEnabled(false);
    return true;
}

// Names carry the screen name as a prefix, so the match is on "CstDlgRampart.purchase"; the base
// decides on all others.
UIDialogBase::EDialogButton UIRampartDialog::btnNameToType(const std::string& name) {
    if (name == std::string(kScreenName) + ".purchase") return DLG_BTN_OK;
    return UIDialogBase::btnNameToType(name);
}

// The base still handles the touch, but its answer is dropped: true claims the touch wherever it
// lands.
bool UIRampartDialog::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    UIDialogBase::ccTouchBegan(touch, event);
    return true;
}

UIRemodelConfirmDialog* UIRemodelConfirmDialog::create(engine::Node* layer, const PlayerCostData& data) {
    auto* dialog = new UIRemodelConfirmDialog();
    // Must come before opened, because openSub finds the equipment record by castleEquipID.
    dialog->mData = data;
    return opened(dialog, layer, kDialogID);
}

bool UIRemodelConfirmDialog::openSub(const std::string&, const std::string& title, const std::string& message) {
    const DataBase::MasterBuguCastle* record =
        DataBase::MasterData::sharedMasterData()->mMasterBuguCastleArray.getMasterBuguCastleWithID(
            mData.castleEquipID, true);
    std::string text = message;
    UIUtil::replaceString(message, "%s", UIUtil::textOf(record->nameTID.c_str()), text);
    engine::ui::Widget* root = getRootWidget();
    auto button = [root](const char* name) { return child(root, (std::string(kScreenName) + "." + name).c_str()); };
    putModel(root, record->type == 3 ? "canonD01" : "wallD01");
    // Everything that depends on the price starts hidden and disabled; the branches below turn on
    // only what this record needs.
    for (const char* name : {"money_button", "food_button", "rare_button", "purchase"}) show(button(name), false);
    engine::ui::Widget* purchase = button("purchase");
    for (const char* mark : {"money_up", "food_down", "dragon_down", "rare_down"}) show(child(purchase, mark), false);
    showMaterial(root, *record);
    // Only these combinations count as two prices. A record with unitType 1 and unitType2 0 goes
    // on to the single-price part.
    const bool pair = record->unitType == 1 &&
                      (record->unitType2 == 2 || record->unitType2 == 11 || record->unitType2 == 20);
    // Keen with a second price: both amounts over the purchase button, each with its mark.
    if (pair) {
        // The message has no number, hence the 0. The enough flags are the caller's findings; the
        // holdings are not counted again here.
        fill(*this, title, text, 0, record->keen, record->unitType, mData.enough1, record->keen2, record->unitType2,
             mData.enough2);
        show(purchase, true);
        show(child(purchase, "money_up"), true);
        show(child(purchase, record->unitType2 == 2 ? "food_down" : record->unitType2 == 11 ? "dragon_down" : "rare_down"),
             true);
        // Returning here keeps the single-price buttons hidden, so purchase is the only one
        // offered.
        return true;
    }
    // Used for title and message only; the zero prices it writes are hidden right after.
    fill(*this, title, text, 0, 0, 0, true, 0, 0, true);
    // The search is kept to the frame because the price buttons hold widgets of the same names,
    // and the amount in the button must stay visible.
    if (engine::ui::Widget* frame = child(root, "dialog_frame"))
        for (const char* name : {"NC_money", "NC_food"})
            if (engine::ui::Widget* price = frame->getChildByName(name)) price->setVisible(false);
    // One price: the button of its kind with its amount (a food price shows its amount too).
    const char* kind = record->unitType == 1 ? "money_button" : record->unitType == 20 ? "rare_button"
                       : record->unitType == 2 ? "food_button" : nullptr;
    // Pairs with the button chosen above: a unitType of 20 shows rare_button and writes keen into
    // its NC_rare.
    const char* amount = record->unitType == 1 ? "NC_money" : record->unitType == 20 ? "NC_rare" : "NC_food";
    if (engine::ui::Widget* shown = kind ? button(kind) : nullptr) {
        show(shown, true);
        UIUtil::setupLabelASAndIcon(this, child(shown, amount), record->unitType, record->keen,
                                    mData.enough1 ? kWhite : kShort);
    }
    return true;
}

// The equipment to be made alone: its picture and name where the part's
// present level stands, with its making time by the clock.
void UIRemodelConfirmDialog::showMaterial(engine::ui::Widget* root, const DataBase::MasterBuguCastle& record) {
    if (engine::ui::Widget* rampart = child(root, "rampart")) {
        for (const char* name : {"icon_arrow_orange", "after_material_frame"}) show(child(rampart, name), false);
        // The cannon panel has widgets of the same names. With this panel gone, the lookups from
        // the root below can only reach the cannon's, so the removal must come before them. The
        // panel must not be used after this line.
        rampart->removeFromParent();
    }
    if (engine::ui::Widget* cannon = child(root, "cannon"))
        for (const char* name : {"icon_arrow_orange", "after_material_frame"}) show(child(cannon, name), false);
    CastlePreview::setLabel(root, "before_material_frame", UIUtil::textOf(record.nameTID.c_str()), kBlack);
    CastlePreview::setImage(root, "before_material_image", record.iconTex);
    if (engine::ui::Widget* clock = child(root, "null"))
        UIUtil::setupTimeLabel(this, clock, "dialog_clock", record.minutes, nullptr);
}

UIDialogBase::EDialogButton UIRemodelConfirmDialog::btnNameToType(const std::string& name) {
    const std::string prefix = std::string(kScreenName) + ".";
    // Which button is visible depends on the price, so all four mean the same consent and the
    // opener need not know which was pressed.
    for (const char* button : {"purchase", "money_button", "food_button", "rare_button"})
        if (name == prefix + button) return DLG_BTN_OK;
    return UIDialogBase::btnNameToType(name);
}

// True is returned whatever the base answers, so that the touch counts as taken.
bool UIRemodelConfirmDialog::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    UIDialogBase::ccTouchBegan(touch, event);
    return true;
}

}  // namespace CslTown
