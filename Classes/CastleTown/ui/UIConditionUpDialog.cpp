/*
 * Asks whether a condition item should be used on a unit, shows the unit's condition before and
 * after, and sends the use when yes is released. Creating the dialog also opens it: init stores
 * the item and unit IDs first, because openSub builds its texts, icons and character from them.
 * update then watches for the yes button, fills the sender kept in the player's data and sends at
 * most one request per dialog.
 */
#include "CastleTown/ui/UIConditionUpDialog.h"

#include "Animation/CreateInfo.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjLocator.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UnitQuery.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/GUINode.h"
#include "GUI/InputManager.h"
#include "GUI/Widgets/GUIAnmMarks.h"
#include "Util/Sound/SoundManager.h"

using CslTown::UIUtil;

namespace {

const engine::Color3B kBlack(0, 0, 0);

std::string textOf(const std::string& id) { return UIUtil::textOf(id.c_str()); }

std::string okName() { return std::string(UIConditionUpDialog::kScreenName) + ".dialog_ok"; }
std::string noName() { return std::string(UIConditionUpDialog::kScreenName) + ".dialog_no"; }
std::string rubyName() { return std::string(UIConditionUpDialog::kScreenName) + ".dialog_ruby"; }

}  // namespace

UIConditionUpDialog::UIConditionUpDialog() : UIDialogBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), -50, 5) {}

// Has its own allocation steps because init takes arguments. A failed init drops the reference
// made by new and gives null; otherwise the dialog is autoreleased, so a caller that keeps it must
// retain it or add it to a parent.
UIConditionUpDialog* UIConditionUpDialog::create(int itemID, int unitID) {
    auto* dialog = new UIConditionUpDialog();
    if (!dialog->init(itemID, unitID)) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool UIConditionUpDialog::init(int itemID, int unitID) {
    if (!UIDialogBase::init()) return false;
    mItemID = itemID;
    mUnitID = unitID;
    openUI();
    return true;
}

void UIConditionUpDialog::openUI() {
    CslTown::MainController* town = CslTown::MainController::mpInstance;
    open(kDialogID, town ? town->getGUILayer() : nullptr, nullptr, nullptr);
}

// The ruby button has no answer here, as openSub hides it.
UIDialogBase::EDialogButton UIConditionUpDialog::btnNameToType(const std::string& name) {
    if (name == okName()) return DLG_BTN_YES;
    if (name == noName()) return DLG_BTN_NO;
    return DLG_BTN_NONE;
}

void UIConditionUpDialog::playOKSE() { Sound::SoundManager::playSE4UI_Decide(); }

// Only items 16 to 19 have a detail text. Any other ID gives null, and openSub then shows an empty
// detail line.
const char* UIConditionUpDialog::detailTextID(int itemID) {
    switch (itemID) {
    case 16: return "DLT_MSG_confirm_condition_up_lv_max_detail";
    case 17: return "DLT_MSG_confirm_condition_up_lv_2_up_detail";
    case 18: return "DLT_MSG_confirm_condition_up_lv_1_up_detail";
    case 19: return "DLT_MSG_confirm_condition_up_mode_detail";
    default: return nullptr;
    }
}

// IDs below 1 mean that no unit was chosen, and the unit of the first training is shown instead.
// Without a player or a training the result is 0. The request sent by update does not use this
// fallback.
int UIConditionUpDialog::shownUnitID() const {
    if (mUnitID >= 1) return mUnitID;
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    if (!player || player->mTrainings.empty()) return 0;
    return player->mTrainings[0]->mUnitID;
}

bool UIConditionUpDialog::openSub(const std::string&, const std::string& title, const std::string& message) {
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    const int unitID = shownUnitID();
    const CslTown::UnitInfo* unit = player ? player->mDeck.mUnits.getByUnitID(unitID) : nullptr;
    engine::ui::Widget* root = getRootWidget();
    if (!title.empty()) setTitleStr(title);
    if (!message.empty()) {
        const DataBase::MasterItem* item =
            DataBase::MasterData::sharedMasterData()->mMasterItemArray.getRecord(mItemID, true);
        std::string text;
        UIUtil::replaceString(message, "%s", textOf(item->nameTid), text);
        if (engine::ui::Widget* label = getChildByNameRec(root, "dialog_text"))
            createRedVortexText(label, text.c_str(), 1, true, false, kBlack, 0.f);
    }
    std::string detail;
    if (const char* id = detailTextID(mItemID)) {
        // The name can be null, which must not be turned into a std::string.
        const char* name = CslTown::GetUnitName(unitID, false);
        UIUtil::replaceString(textOf(id), "%s", name ? name : "", detail);
    }
    setLabelText(root, "text", detail, true, kBlack, 0.f);
    setLabelText(root, "boost_text", textOf("DLT_MSG_confirm_condition_up_detail"), true, kBlack, 0.f);

    setVisibility("icon_arrow_red", true);
    const int level = unit ? unit->mUnitConditionLv : 0;
    const int mode = unit ? unit->mUnitConditionMode : 0;
    // The first icon shows the held unit's present level and mode, or 0 and 0 when the player
    // lacks the unit. The second asks PlayerInfo what the item would make of them, so nothing is
    // changed by showing it.
    const struct {
        const char* pivot;
        int level, mode;
    } icons[] = {{"pivot_before", level, mode},
                 {"pivot_affter", CslTown::PlayerInfo::getUnitConditionLvUp(unitID, mItemID),
                  CslTown::PlayerInfo::getUnitConditionModeUp(unitID, mItemID)}};
    for (const auto& i : icons) {
        engine::ui::Widget* pivot = getChildByNameRec(root, i.pivot);
        if (!pivot) continue;
        pivot->setVisible(true);
        // Clears what the pivot holds, so that icons do not pile up if the dialog is opened again.
        pivot->removeAllChildren();
        if (GUIUnitConditionIcon* icon = GUIUnitConditionIcon::create(i.level, i.mode)) pivot->addChild(icon);
    }
    if (unit) createChar(unitID);

    setEnabledAndVisibility(okName().c_str(), true, true);
    setEnabledAndVisibility(noName().c_str(), true, true);
    setEnabledAndVisibility(rubyName().c_str(), false, false);
    setLabelText(root, "text_ok", textOf("BTN_YES"), true, kBlack, 0.f);
    setLabelText(root, "text_no", textOf("BTN_NO"), true, kBlack, 0.f);
    return true;
}

// Puts a standing character into the layout's "unit" holder. Each missing piece ends the method
// early, and the dialog then works without the figure.
void UIConditionUpDialog::createChar(int unitID) {
    CslTown::MainController* town = CslTown::MainController::mpInstance;
    engine::ui::Widget* holder = getChildByNameRec(getRootWidget(), "unit");
    if (!town || !holder) return;
    AEAnm::CreateInfo request;
    CslTown::ObjLocator::initMyUnitCreateInfo(request, unitID);
    CslTown::ChrNode* chr = town->createChrNode(engine::Point(0.f, 0.f), request, false, 0);
    if (!chr) return;
    chr->stand();
    // The character is a node of the town, so it is wrapped to be placed among the widgets.
    GUINode* wrapped = GUINode::create(chr);
    if (!wrapped) return;
    const DataBase::MasterUnitParameter* param =
        DataBase::MasterData::sharedMasterData()->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitID, false);
    if (param) {
        // The scale is stored in percent: 80 becomes 0.8. Without a parameter record the wrapper
        // keeps its default scale and position.
        wrapped->setScale(static_cast<float>(param->menuScale) / 100.f);
        wrapped->setPosition(
            engine::Point(static_cast<float>(param->menuOfsX), static_cast<float>(param->menuOfsY - 32)));
    }
    // Hides the holder's own picture by fading, since making it invisible would hide the character
    // inside it too.
    holder->setOpacity(0);
    holder->addChild(wrapped);
}

void UIConditionUpDialog::update(float dt) {
    InputManager* input = InputManager::getInstance();
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    // Only an open dialog takes yes, as the base's update does.
    if (!mbSent && getState() == STATE_OPEN && released && okName() == released) {
        if (CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo()) {
            // The sender belongs to the player and outlives this dialog, so the fields are written
            // anew to keep values of an earlier use out of the request.
            CslTown::SendUseItem& sender = player->mSendUseItem;
            sender.mItemID = mItemID;
            sender.mUseCount = 1;
            sender.mState = CslTown::SendUseItem::STATE_IDLE;
            // Without a unit the training unit shows the change on the field; a chosen unit gets a sound.
            sender.mUnitID = mUnitID > 0 ? mUnitID : 0;
            sender.mKick = mUnitID <= 0;
            sender.mFastFriendTraining = -1;
            sender.sendUseItem();
        }
        mbSent = true;
    }
    // Runs after the check above, because it may act on the same release and leave the open state,
    // and the yes would then be missed.
    UIDialogBase::update(dt);
}
