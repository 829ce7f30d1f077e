/*
 * Shows what a payment would finish or buy, together with its price. openUI stores the parameters
 * and finds the dialog id in one of two tables, by mode and kind. openSub then resets the texts
 * and hides the price buttons, lets setupEndImm or setupWorker choose description and picture,
 * writes the description, and has setupPrice reveal the button of the currency. The steps share
 * the stored parameters and the two description members, so the description can be written only
 * after the set-up has run.
 */
#include "CastleTown/ui/UISavingTimeDialog.h"

#include "Animation/CreateInfo.h"
#include "CastleTown/MasterData/MasterBuguCastle.h"
#include "CastleTown/MasterData/MasterBuguKibidango.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterUnitBugu.h"
#include "CastleTown/ObjLocator.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UnitQuery.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/GUINode.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "Util/Sound/SoundManager.h"

using CslTown::UIUtil;

namespace {

const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kShort(255, 115, 163);

// btnNameToType and setupPrice use these by position: 0 ruby, 1 money, 2 dragon medal. A new order
// here needs the same change in both.
const char* const kPriceButtons[] = {"dialog_saving_time.dialog_ruby", "dialog_saving_time.dialog_money",
                                     "dialog_saving_time.dialog_dragon"};

DataBase::MasterData* master() { return DataBase::MasterData::sharedMasterData(); }
const CslTown::PlayerInfo* player() { return CslTown::GetCurrentPlayerInfo(); }

// The finish-now kinds: the dialog id, the text its value fills, the picture.
struct EndImmRow {
    // Matched by value and not used as an index, so the numbers may have gaps, as at 3.
    int kind;
    const char* dialogID;
    // Null when the description is a fixed text without a value; setupEndImm then sets the detail
    // text instead.
    const char* textID;
    const char* model;  // null: the picture is the unit's or the egg's
    const char* anim;
};

// A row without a model needs a case in setupEndImm that places its own picture and returns,
// because the setChar call at the end of that method uses the row's model and animation. A row
// with a null text id must likewise stay out of the default case, which looks that text up.
const EndImmRow kEndImmRows[] = {
    {1, "DLT_MSG_end_immediately_text_lab", "DLT_MSG_end_immediately_lab", "MENU_labo", "lvup01"},
    {2, "DLT_MSG_end_immediately_text_train", "DLT_MSG_end_immediately_train", "MENU_train", "lvup01"},
    {4, "DLT_MSG_end_immediately_text_farm", "DLT_MSG_end_immediately_farm", "MENU_farm", "lvup01"},
    {5, "DLT_MSG_end_immediately_text_storage", "DLT_MSG_end_immediately_storage", "MENU_storage", "lvup01"},
    {6, "DLT_MSG_end_immediately_text_center", "DLT_MSG_end_immediately_center", "MENU_adv", "wallC01"},
    {7, "DLT_MSG_end_immediately_text_wall", "DLT_MSG_end_immediately_wall", "MENU_adv", "wallC01"},
    {8, "DLT_MSG_end_immediately_text_cannon", "DLT_MSG_end_immediately_cannon", "MENU_adv", "canonC01"},
    {9, "DLT_MSG_end_immediately_egg", "DLT_MSG_end_immediately_egg2", nullptr, nullptr},
    {10, "DLT_MSG_end_immediately_text_equip", "DLT_MSG_end_immediately_equip", nullptr, nullptr},
    {11, "DLT_MSG_end_immediately_text_skill", "DLT_MSG_end_immediately_skill", nullptr, nullptr},
    {12, "DLT_MSG_end_immediately_text_wark", "DLT_MSG_end_immediately_wark", "MENU_adv", "lvup01"},
    {13, "DLT_MSG_end_immediately_text_eq_kibi", "DLT_MSG_end_immediately_eq_kibi", nullptr, nullptr},
    {14, "DLT_MSG_end_immediately_text_treasure", nullptr, "CST_EXP", "Bt01_exp"},
    {15, "DLT_MSG_end_immediately_text_ldr_skl", "DLT_MSG_end_immediately_leader_skill", nullptr, nullptr},
    {16, "DLT_MSG_end_immediately_text_remodel_center", "DLT_MSG_end_immediately_remodel_center", "MENU_adv",
     "wallD01"},
    {17, "DLT_MSG_end_immediately_text_remodel_wall", "DLT_MSG_end_immediately_remodel_wall", "MENU_adv",
     "wallD01"},
    {18, "DLT_MSG_end_immediately_text_remodel_cannon", "DLT_MSG_end_immediately_remodel_cannon", "MENU_adv",
     "canonD01"},
};

struct WorkerRow {
    int kind;
    const char* dialogID;
    const char* detailID;
    const char* model;
    const char* anim;
    // Measured before scaling, since setChar moves the model inside the scaled wrapper.
    float xOffset;
};

const WorkerRow kWorkerRows[] = {
    {1, "DLT_MSG_confirm_wrk_lab", "DLT_MSG_confirm_wrk_lab_detail", "CST_RES", "std", 16.f},
    {2, "DLT_MSG_confirm_wrk_farm", "DLT_MSG_confirm_wrk_farm_detail", "CST_FRM", "shop", 0.f},
    {3, "DLT_MSG_confirm_wrk_train", "DLT_MSG_confirm_wrk_train_detail", "CST_TRN", "std", 0.f},
    {4, "DLT_MSG_confirm_wrk_wark", "DLT_MSG_confirm_wrk_wark_detail", "CST_ADV", "std", 0.f},
    {5, "DLT_MSG_confirm_wrk_storage", "DLT_MSG_confirm_wrk_storage_detail", "CST_STG", "std", 0.f},
    {6, "DLT_MSG_confirm_wrk_carpenter", "DLT_MSG_confirm_wrk_carpenter_detail", "CST_BLD", "std04", 0.f},
    {7, "DLT_MSG_confirm_wrk_treasure", "DLT_MSG_confirm_wrk_treasure_detail", "CST_EXP", "std", 0.f},
    {8, "DLT_MSG_confirm_wrk_exchange", "DLT_MSG_confirm_wrk_exchange_detail", "CST_BNY", "std_shop", 0.f},
};
constexpr float kWorkerScale = 1.7f;

const EndImmRow* endImmRow(int kind) {
    for (const EndImmRow& row : kEndImmRows)
        if (row.kind == kind) return &row;
    return nullptr;
}

const WorkerRow* workerRow(int kind) {
    for (const WorkerRow& row : kWorkerRows)
        if (row.kind == kind) return &row;
    return nullptr;
}

// The player's first laboratory: its level and what it makes.
const CslTown::LabInfo* firstLab() {
    // Null without a player or a laboratory. The list's first entry may be null too, so callers
    // test the result before they read it.
    const CslTown::PlayerInfo* p = player();
    return p && !p->mLabs.empty() ? p->mLabs[0] : nullptr;
}

// The level the finish-now of a building kind reaches; 0 when the player
// lacks the building.
int nextLevelOf(int kind) {
    const CslTown::PlayerInfo* p = player();
    if (!p) return 0;
    switch (kind) {
    // Finishing now leads to the level after the stored one: a laboratory at level 3 gives 4. A
    // building that exists at level 0 gives 1, which keeps 0 free to mean that there is none.
    case 1: return firstLab() ? firstLab()->mLv + 1 : 0;
    case 2: return !p->mTrainings.empty() && p->mTrainings[0] ? p->mTrainings[0]->mLv + 1 : 0;
    // The farm and the other places below are held in the player's info itself and need no test;
    // the laboratories and training grounds are lists that can be empty.
    case 4: return p->mFarm.mLv + 1;
    case 5: return p->mFoodStorage.mLv + 1;
    case 6: return p->mCastleInfo.mCenterWallLv + 1;
    case 7: return p->mCastleInfo.mSideWallLv + 1;
    case 8: return p->mCastleInfo.mCannonLv + 1;
    case 12: return p->mVault.mLv + 1;
    default: return 0;
    }
}

// A unit's name: the player's own for it, else its kind's.
std::string unitName(int unitID) {
    const char* name = CslTown::GetUnitName(unitID);
    // A std::string must not be built from a null pointer, so a missing name becomes an empty one.
    return name ? name : "";
}

}  // namespace

UISavingTimeDialog::UISavingTimeDialog()
    : UIDialogBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), -50, kTouchPriority),
      LiveDialog<UISavingTimeDialog>(this) {}

UISavingTimeDialog* UISavingTimeDialog::create() { return initialised(new UISavingTimeDialog()); }

const char* UISavingTimeDialog::dialogIdOf(int mode, int kind) {
    // The same kind number means different things in the two modes: kind 2 is the training
    // ground's finish here and the farm's worker below.
    if (mode == MODE_END_IMM) {
        const EndImmRow* row = endImmRow(kind);
        return row ? row->dialogID : nullptr;
    }
    if (mode == MODE_WORKER) {
        const WorkerRow* row = workerRow(kind);
        return row ? row->dialogID : nullptr;
    }
    return nullptr;
}

bool UISavingTimeDialog::openUI(const SAVEING_DIALOG_PARAM& param, engine::Node* parent) {
    // Stored before the opening because openSub reads it. A refused mode or kind is stored as
    // well, so getParam answers it even after false.
    mParam = param;
    const char* id = dialogIdOf(param.mode, param.kind);
    if (!id) return false;
    return UIDialogBase::open(id, parent, nullptr, nullptr);
}

UIDialogBase::EDialogButton UISavingTimeDialog::btnNameToType(const std::string& name) {
    if (name == kPriceButtons[0]) return DLG_BTN_RUBY;
    if (name == kPriceButtons[1]) return DLG_BTN_MONEY;
    if (name == kPriceButtons[2]) return DLG_BTN_DRAGON_MEDAL;
    // The close widget too: its press is read through the closed-by-close flag.
    return DLG_BTN_NONE;
}

void UISavingTimeDialog::playOKSE() { Sound::SoundManager::playSE4UI_Decide(); }

void UISavingTimeDialog::setVisibleButton(const char* name, bool on) {
    if (engine::ui::Widget* widget = getChildByNameRec(getRootWidget(), name)) {
        // Touch follows visibility, so a hidden price button does not take presses.
        widget->setVisible(on);
        widget->setTouchEnabled(on);
    }
}

void UISavingTimeDialog::setChar(const char* model, const char* anim, float xOffset, float scale) {
    engine::ui::Widget* holder = getChildByNameRec(getRootWidget(), "unit");
    CslTown::ObjNode* node = holder ? CslTown::ObjNode::createWithEquipIdx(model, anim, 1) : nullptr;
    // The town object goes into a GUINode, and that wrapper is what the widget gets as its child.
    GUINode* wrapped = node ? GUINode::create(node) : nullptr;
    if (!wrapped) return;
    // The scale sits on the wrapper and the offset on the node within, so the offset is scaled
    // too: 16 at scale 1.7 moves the model 27.2 points to the right, and the fixed 20 downwards
    // becomes 34.
    wrapped->setScale(scale);
    holder->setVisible(true);
    holder->setOpacity(0);
    holder->addChild(wrapped);
    node->setPosition(engine::Point(node->getPositionX() + xOffset, node->getPositionY() - 20.f));
}

void UISavingTimeDialog::setUnitPicture(int unitID, const std::vector<std::pair<std::string, int>>& parts) {
    engine::ui::Widget* holder = getChildByNameRec(getRootWidget(), "unit");
    // Callers pass 0 when there is no laboratory or no unit; the picture place is left alone then.
    if (!holder || unitID < 1) return;
    engine::Node* model = UIUtil::addUnitModel(holder, unitID, parts);
    if (!model) return;
    model->setPositionY(model->getPositionY() - 1.7f);
    holder->setVisible(true);
}

void UISavingTimeDialog::setEggPicture(int unitID) {
    engine::ui::Widget* holder = getChildByNameRec(getRootWidget(), "unit");
    if (!holder || unitID < 1) return;
    AEAnm::CreateInfo info;
    CslTown::ObjLocator::initEggCreateInfo(info, unitID);
    GUIAEAnm* model = GUIAEAnm::create(info, "std01", 0, false);
    if (!model) return;
    // The place is shown once the model exists, so a failed creation leaves the layout as it was.
    holder->setVisible(true);
    holder->setOpacity(0);
    holder->addChild(model);
}

void UISavingTimeDialog::buildText(const char* textID, const std::string& value, const std::string* second) {
    const std::string text = UIUtil::textOf(textID);
    if (second) {
        // Two passes over the same mark: "%s: %s" with A and B becomes "A: %s" and then "A: B".
        // The order of the arguments therefore follows the order of the marks in the text.
        std::string once;
        UIUtil::replaceString(text, "%s", value, once);
        UIUtil::replaceString(once, "%s", *second, mBuiltText);
        return;
    }
    // The first of "%d" and "%s" takes the value.
    const size_t d = text.find("%d"), s = text.find("%s");
    // A mark that is absent is at npos, the largest size_t, and loses the comparison. "Lv %d"
    // gives 3 against npos and picks "%d"; a text with neither mark compares equal and picks "%s".
    UIUtil::replaceString(text, d < s ? "%d" : "%s", value, mBuiltText);
}

bool UISavingTimeDialog::openSub(const std::string&, const std::string& title, const std::string& message) {
    // Cleared for each opening, because a set-up that finds no record returns without writing
    // either of them and would leave the previous description in place.
    mBuiltText.clear();
    mDetailTextID = nullptr;
    setTitleStr(title);
    if (engine::ui::Widget* label = getChildByNameRec(getRootWidget(), "dialog_text"))
        createRedVortexText(label, message.c_str(), 1, false, false, kBlack, 0.f);
    // All are hidden first; setupPrice shows the one that fits the currency at the end.
    for (const char* name : kPriceButtons) setVisibleButton(name, false);
    for (const char* icon : {"icon_ruby", "icon_money"}) setEnabledAndVisibility(icon, false, false);
    // A mode other than these two cannot arrive through openUI, since dialogIdOf has no id for it.
    if (mParam.mode == MODE_END_IMM) setupEndImm();
    else setupWorker();
    // Read after the set-up above, which fills one of the two sources. A detail text id wins over
    // the built text.
    engine::ui::Widget* frame = getChildByNameRec(getRootWidget(), "dialog_frame");
    if (engine::ui::Widget* label = frame ? getChildByNameRec(frame, "text") : nullptr) {
        const std::string text = mDetailTextID ? UIUtil::textOf(mDetailTextID) : mBuiltText;
        createGUIStFont2Cache(label, text.c_str());
    }
    setupPrice();
    return true;
}

void UISavingTimeDialog::setupEndImm() {
    const EndImmRow* row = endImmRow(mParam.kind);
    if (!row) return;
    // This is the treasure's row, kind 14; its case below has nothing left to do but go on to the
    // picture.
    if (!row->textID) mDetailTextID = "DLT_MSG_end_immediately_text_treasure_detail";
    const CslTown::LabInfo* lab = firstLab();
    switch (row->kind) {
    case 9: {
        // Without a laboratory the id is 0, for which setEggPicture places nothing.
        const int unitID = lab ? lab->mHatchUnitID : 0;
        const DataBase::MasterUnitParameter* unit =
            master()->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitID, true);
        buildText(row->textID, unit->nameE.empty() ? std::string() : UIUtil::textOf(unit->nameE.c_str()));
        setEggPicture(unitID);
        return;
    }
    case 10: {
        const DataBase::MasterUnitBugu* bugu =
            master()->mMasterUnitBuguArray.getMasterUnitBuguWithBuguID(lab ? lab->mBuguID : 0, false);
        // An unknown item leaves the description empty and the picture out, but the dialog still
        // opens with its price.
        if (!bugu) return;
        const std::string item = bugu->bguNameKey.empty() ? std::string() : UIUtil::textOf(bugu->bguNameKey.c_str());
        buildText(row->textID, unitName(bugu->bguUnitID), &item);
        // Each pair is a part's position and its index on the model. An accessory with a record of
        // its own adds a second pair.
        std::vector<std::pair<std::string, int>> parts = {{bugu->bguPPos1, bugu->bguPIdx1}};
        if (bugu->accessory > 0)
            if (const auto* accessory = master()->mMasterUnitBuguArray.getMasterUnitBuguWithBuguID(bugu->accessory,
                                                                                                 false))
                parts.emplace_back(accessory->bguPPos1, accessory->bguPIdx1);
        setUnitPicture(bugu->bguUnitID, parts);
        return;
    }
    case 11:
    case 15: {
        const int unitID = lab ? lab->mSkillLvUpUnitID : 0;
        const CslTown::PlayerInfo* p = player();
        const CslTown::UnitInfo* unit = p ? p->getDeckInfo().mUnits.getByUnitID(unitID) : nullptr;
        std::string skill;
        // The text shows the level to be reached: a skill at 4 is named with 5. For a unit the
        // player does not own, a skill counts as level 1 and a leader skill as 0, so 2 and 1 are
        // shown. The two calls take the level and the output string in different orders.
        if (row->kind == 11) CslTown::GetSkillText(unitID, skill, true, (unit ? unit->mSkillLevel : 1) + 1);
        else CslTown::GetLeaderSkillText(unitID, (unit ? unit->mLeaderSkillLevel : 0) + 1, skill);
        buildText(row->textID, unitName(unitID), &skill);
        setUnitPicture(unitID, {});
        return;
    }
    case 13: {
        const DataBase::MasterBuguKibidango* kibi =
            master()->mMasterBuguKibidangoArray.getMasterBuguKibidangoWithBuguID(lab ? lab->mBuguID : 0, false);
        if (!kibi) return;
        const std::string item = kibi->bguNameKey.empty() ? std::string() : UIUtil::textOf(kibi->bguNameKey.c_str());
        buildText(row->textID, unitName(kibi->bguUnitID), &item);
        setUnitPicture(kibi->bguUnitID, {});
        return;
    }
    case 16:
    case 17:
    case 18: {
        const CslTown::PlayerInfo* p = player();
        // The piece in work is kept with the vault, not with the castle. If it is not found the
        // name is empty, and the picture still appears because it comes from the row.
        const DataBase::MasterBuguCastle* skin =
            p ? master()->mMasterBuguCastleArray.getMasterBuguCastleWithID(p->mVault.mBuguCastleID, false) : nullptr;
        buildText(row->textID, skin && !skin->nameTID.empty() ? UIUtil::textOf(skin->nameTID.c_str()) : "");
        break;
    }
    case 14: break;
    default: {
        // A building the player lacks shows its text unchanged.
        const int level = nextLevelOf(row->kind);
        // Example: a centre wall at level 7 puts "8" into its text.
        if (level > 0) buildText(row->textID, std::to_string(level));
        else mBuiltText = UIUtil::textOf(row->textID);
        break;
    }
    }
    // Reached by the cases that break, whose rows all have a model; the units and the egg have
    // returned before.
    setChar(row->model, row->anim, 0.f, 1.0f);
}

void UISavingTimeDialog::setupWorker() {
    const WorkerRow* row = workerRow(mParam.kind);
    if (!row) return;
    mDetailTextID = row->detailID;
    if (row->kind == 1) {
        // The laboratory's worker comes with its smith.
        setChar("CST_RES", "std", 16.f, kWorkerScale);
        // Both models hang on the same place with their own offsets. At scale 1.7 they stand 27.2
        // points to the right and 40.8 to the left of it.
        setChar("CST_BSM", "std", -24.f, kWorkerScale);
        return;
    }
    setChar(row->model, row->anim, row->xOffset, kWorkerScale);
}

void UISavingTimeDialog::setupPrice() {
    const CslTown::PlayerInfo* p = player();
    const char* button = nullptr;
    const char* label = nullptr;
    int held = 0;
    switch (mParam.currency) {
    case CURRENCY_KEEN:
        button = kPriceButtons[1];
        label = "NC_money";
        // Without a player the amount held counts as 0, so a positive price is shown in the
        // shortage colour.
        held = p ? p->getKeenCount() : 0;
        break;
    case CURRENCY_RUBY:
        button = kPriceButtons[0];
        label = "NC_ruby";
        held = p ? p->getRubyCount() : 0;
        break;
    case CURRENCY_DRAGON_MEDAL:
        button = kPriceButtons[2];
        label = "NC_dragon";
        held = p ? p->getDragonMedal() : 0;
        break;
    // An unknown currency leaves every price button hidden and untouchable.
    default: return;
    }
    setVisibleButton(button, true);
    engine::ui::Widget* widget = getChildByNameRec(getRootWidget(), button);
    // Searched inside the button, so a label of the same name elsewhere in the dialog is not
    // taken.
    engine::ui::Widget* amount = widget ? getChildByNameRec(widget, label) : nullptr;
    // Rubies stay white: a shortage of them is offered from the shop afterwards.
    const bool shortColour = mParam.currency != CURRENCY_RUBY && held < mParam.price;
    // With a price of 500 of money, 499 held gives the shortage colour and 500 gives white. The
    // colour is all a shortage changes here: the button still takes presses, and it is the owner
    // that has to deal with the missing amount.
    UIUtil::setupLabelASAndIcon(this, amount, mParam.currency, mParam.price, shortColour ? kShort : kWhite);
}
