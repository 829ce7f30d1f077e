/*
 * Fills the castle's finish notices from master data and the player's castle. openUI stores which
 * part or piece is meant and opens the dialog by a message id; openSub then uses the stored value
 * to choose panel, texts, icon and model, so it has to be set before the opening starts. One
 * layout carries the rampart, cannon and remodel panels, and each openSub shows one and hides or
 * removes the others. The shared base writes the common texts, places the model and takes the
 * closed dialog off its parent.
 */
#include "CastleTown/ui/UIRampartFinishDialog.h"

#include "Battle/Simulation/UserRules.h"
#include "CastleTown/CastlePreview.h"
#include "CastleTown/MasterData/MasterBuguCastle.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/UIUtil.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Widget.h"

namespace {

using CslTown::CastlePreview;
using CslTown::UIUtil;

const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);

// Dereferences the shared instance, so the master data must exist before a dialog is opened.
const DataBase::MasterData& master() { return *DataBase::MasterData::sharedMasterData(); }

void loadIconSheet() { engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(UICastleFinishDialogBase::kIconSheet); }

// The widget's children of these names leave the dialog.
void removeChildren(engine::ui::Widget* root, std::initializer_list<const char*> names) {
    // The search goes through the whole tree below root, and a name that is not found is skipped.
    for (const char* name : names)
        if (engine::ui::Widget* child = GUIBase::getChildByNameRec(root, name)) child->removeFromParent();
}

}  // namespace

UICastleFinishDialogBase::UICastleFinishDialogBase()
    : UIDialogBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), -50, -200) {}

void UICastleFinishDialogBase::update(float dt) {
    UIDialogBase::update(dt);
    // Checked after the base's update, so the dialog leaves in the same frame in which the base
    // reaches the closed state. Leaving the parent may free the object, so nothing may touch a
    // member after this line.
    if (getState() == STATE_CLOSED && getParent()) removeFromParent();
}

void UICastleFinishDialogBase::setTexts(const std::string& title, const std::string& message) {
    setTitleStr(title);
    if (engine::ui::Widget* label = getChildByNameRec(getRootWidget(), "dialog_text"))
        createRedVortexText(label, message.c_str(), 1, true, false, kBlack, 0.f);
    // The touch set-up has given the button its screen's name.
    if (engine::ui::Widget* ok = getChildByNameRec(getRootWidget(), (std::string(kScreenName) + ".dialog_ok").c_str()))
        CastlePreview::setLabel(ok, "text", UIUtil::textOf("BTN_OK"), kWhite);
}

void UICastleFinishDialogBase::setChar(const char* model, const char* anm, int equipIndex) {
    engine::ui::Widget* unit = getChildByNameRec(getRootWidget(), "unit");
    // Without the holder or the model the method returns before it changes anything, and the
    // layout keeps its look.
    CslTown::ObjNode* node = unit ? CslTown::ObjNode::createWithEquipIdx(model, anm, equipIndex) : nullptr;
    if (!node) return;
    node->setScale(1.8f);
    unit->setVisible(true);
    // The holder has to stay visible, because an invisible node is not drawn and neither are its
    // children. Opacity 0 is used on it instead.
    unit->setOpacity(0);
    unit->addChild(node);
    // The two shifts cancel out for an unscaled holder: one at y 100 goes to 140 and its model to
    // -40 inside it, which is 100 again. Each call raises the holder anew, so call this once per
    // layout.
    unit->setPositionY(unit->getPositionY() + 40.f);
    node->setPositionY(node->getPositionY() - 40.f);
}

// --- a part's level-up

UIRampartFinishDialog* UIRampartFinishDialog::create() { return initialised(new UIRampartFinishDialog()); }

void UIRampartFinishDialog::openUI(int partIndex, engine::Node* layer) {
    static const char* const kIDs[] = {"DLT_MSG_rampart_center_finish", "DLT_MSG_rampart_wall_finish",
                                       "DLT_MSG_rampart_cannon_finish"};
    // Keeps the index within 0 to 2 for the id tables here and in openSub; a part of 3 or -1 is
    // treated as 0, the centre wall.
    mPartIndex = partIndex >= 0 && partIndex < 3 ? partIndex : 0;
    open(kIDs[mPartIndex], layer, nullptr, nullptr);
}

bool UIRampartFinishDialog::openSub(const std::string&, const std::string& title, const std::string& message) {
    // Comes before setImage below asks for the record's icon.
    loadIconSheet();
    setTexts(title, message);
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    // Null without a player; the records of level 1 are shown then.
    const CslTown::CastleInfo* castle = player ? &player->mCastleInfo : nullptr;
    const bool cannon = mPartIndex == 2;
    engine::ui::Widget* root = getRootWidget();
    engine::ui::Widget* panel = getChildByNameRec(root, cannon ? "cannon" : "rampart");
    // The unused one of the two level-up panels is hidden, while the remodel panel is removed
    // altogether.
    if (engine::ui::Widget* other = getChildByNameRec(root, cannon ? "rampart" : "cannon")) other->setVisible(false);
    removeChildren(root, {"remodel"});
    if (panel) panel->setVisible(true);
    std::string name, icon;
    int value = 0;
    int equipIndex = 1;
    if (cannon) {
        const auto* record = master().mMasterCannonArray.getRecord(castle ? castle->mCannonLv : 1, true);
        name = record->nameTID;
        icon = record->iconTex;
        // The product is cut to a whole number, not rounded: an attack of 33 with a coefficient of
        // 1.5 would show 49.
        value = static_cast<int>(static_cast<float>(record->atk) * GetUnitAtkCoefficient());
        equipIndex = record->charEquipBullet;
    } else {
        // Both walls share one table and differ in the level that is looked up. The level is taken
        // as stored, without adding 1, so the player's info must already hold the finished level
        // when the notice opens.
        const int level = !castle ? 1 : mPartIndex == 0 ? castle->mCenterWallLv : castle->mSideWallLv;
        const auto* record = master().mMasterWallArray.getRecord(level, true);
        name = record->nameTID;
        icon = record->iconTex;
        value = static_cast<int>(static_cast<float>(record->defAtk) * GetUnitDefCoefficient());
    }
    static const char* const kTexts[] = {"DLT_MSG_rampart_center_finish2", "DLT_MSG_rampart_wall_finish2",
                                         "DLT_MSG_rampart_cannon_finish2"};
    if (panel) {
        CastlePreview::setLabel(panel, "text", UIUtil::textOf(kTexts[mPartIndex]), kBlack);
        CastlePreview::setLabel(panel, cannon ? "power_text" : "durability_text",
                                UIUtil::textOf(cannon ? "FRI_CANNON_ATK" : "FRI_WALL_DEF"), kBlack);
        CastlePreview::setLabel(panel, cannon ? "NL_after_power" : "NL_after_durability", std::to_string(value),
                                kBlack);
        CastlePreview::setLabel(panel, "after_material_frame", UIUtil::textOf(name.c_str()), kBlack);
        CastlePreview::setImage(panel, "after_material_image", icon);
    }
    // The cannon's model wears the equipment its record names for that level, while both walls use
    // the same model with equipment 1.
    if (cannon) setChar("CST_ADV2", "std02", equipIndex);
    else setChar("CST_BLD", "comp02", 1);
    return true;
}

// --- a remodel

UIRemodelFinishDialog* UIRemodelFinishDialog::create() { return initialised(new UIRemodelFinishDialog()); }

void UIRemodelFinishDialog::openUI(int castleEquipID, engine::Node* layer) {
    static const char* const kIDs[] = {"DLT_MSG_remodel_center_finish", "DLT_MSG_remodel_wall_finish",
                                       "DLT_MSG_remodel_cannon_finish"};
    loadIconSheet();
    mCastleEquipID = castleEquipID;
    const auto* record = master().mMasterBuguCastleArray.getMasterBuguCastleWithID(castleEquipID, true);
    // The record counts its types from 1 and the tables here from 0: type 3 becomes 2, the cannon.
    // A type outside 1 to 3 falls back to 0 on the next line.
    mPartIndex = record->type - 1;
    if (mPartIndex < 0 || mPartIndex > 2) mPartIndex = 0;
    open(kIDs[mPartIndex], layer, nullptr, nullptr);
}

bool UIRemodelFinishDialog::openSub(const std::string&, const std::string& title, const std::string& message) {
    setTexts(title, message);
    engine::ui::Widget* root = getRootWidget();
    removeChildren(root, {"rampart", "cannon"});
    // Looked up again by the stored id, since openUI keeps the id and not the record.
    const auto* record = master().mMasterBuguCastleArray.getMasterBuguCastleWithID(mCastleEquipID, true);
    if (engine::ui::Widget* panel = getChildByNameRec(root, "remodel")) {
        panel->setVisible(true);
        CastlePreview::setLabel(panel, "after_remodel_frame", UIUtil::textOf(record->nameTID.c_str()), kBlack);
        CastlePreview::setImage(panel, "after_remodel_image", record->iconTex);
    }
    // The cannon takes its equipment from the piece's own record; the two walls differ in the
    // animation alone.
    if (mPartIndex == 2) setChar("CST_ADV2", "stdB02", record->charaEquipID);
    else setChar("CST_BLD", mPartIndex == 0 ? "comp02B" : "comp03B", 1);
    return true;
}
