/*
 * Fills the stadium pass dialog and the one-page tutorial from the master and text tables. The
 * pass dialog's two public openings meet in openForm, which stores form, item and held count in
 * members, looks up the dialog record and calls the base class's open. openSub has only strings as
 * parameters, so it reads those members to choose texts, model and badge. update later takes a
 * closed information form off its parent, while a closed confirmation is left in place.
 */
#include "CastleTown/ui/UIStadiumDialogs.h"

#include <algorithm>

#include "Animation/AnmNode.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"

namespace CslTown {

namespace {

const engine::Color3B kBlack(0, 0, 0);

std::string textOf(const std::string& id) { return UIUtil::textOf(id.c_str()); }

// True when the pass is in the schedule's list of single passes. Without a player it is false, so
// the dialog falls back to the "_M" detail text.
bool isSinglePlayPass(int itemID) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return false;
    const std::vector<int>& single = player->mStadiumSchedule.getValidPassItemIDListSingle();
    return std::find(single.begin(), single.end(), itemID) != single.end();
}

}  // namespace

// --- the pass

UIStadiumPassDialog::UIStadiumPassDialog(const engine::Point& point, int z, int touchPriority)
    : UIDialogBase(kScreenName, kLayoutFile, point, z, touchPriority) {}

UIStadiumPassDialog* UIStadiumPassDialog::create(const engine::Point& point, int z, int touchPriority) {
    return initialised(new UIStadiumPassDialog(point, z, touchPriority));
}

// Button names carry the screen name in front, so the test is against "CstDlgStdmPs.dialog_ok";
// other names are left to the base class.
UIDialogBase::EDialogButton UIStadiumPassDialog::btnNameToType(const std::string& name) {
    if (name == std::string(kScreenName) + ".dialog_ok") return DLG_BTN_OK;
    return UIDialogBase::btnNameToType(name);
}

void UIStadiumPassDialog::playOKSE() { Sound::SoundManager::playSE4UI_Decide(); }

bool UIStadiumPassDialog::openForConfirmation(int passItemID, int held, engine::Node* parent, engine::Ref* target,
                                              SEL_DialogButton callback) {
    return openForm(FORM_CONFIRMATION, passItemID, held, parent, target, callback);
}

bool UIStadiumPassDialog::openForInformation(int passItemID, int held, engine::Node* parent, engine::Ref* target,
                                             SEL_DialogButton callback) {
    return openForm(FORM_INFORMATION, passItemID, held, parent, target, callback);
}

bool UIStadiumPassDialog::openForm(int form, int passItemID, int held, engine::Node* parent, engine::Ref* target,
                                   SEL_DialogButton callback) {
    // The members are set before the base open because openSub gets no item id or count as a
    // parameter.
    mForm = form;
    mPassItemID = passItemID;
    mHeld = held;
    const char* id = form == FORM_INFORMATION ? kInfoDialogID : kConfirmDialogID;
    const DataBase::MasterDialog* record =
        DataBase::MasterData::sharedMasterData()->mMasterDialogArray.getRecord(id, true);
    return UIDialogBase::open(id, textOf(record->ttlTID), textOf(record->dlgTID), parent, target, callback);
}

bool UIStadiumPassDialog::openSub(const std::string&, const std::string& title, const std::string&) {
    const DataBase::MasterItem* item =
        DataBase::MasterData::sharedMasterData()->mMasterItemArray.getRecord(mPassItemID, true);
    // An unknown pass is told by an id of 0 or less, not by a null record. The dialog is then
    // hidden and false reported before any widget is filled.
    if (item->id <= 0) {
        // A pass the tables do not know: nothing to show.
        setVisible(false);
        return false;
    }
    setTitleStr(title);
    std::string heading, passText;
    if (mForm == FORM_INFORMATION) {
        heading = textOf(kInfoDialogID);
        passText = textOf(item->longDetailTid);
    } else {
        heading = textOf(kConfirmDialogID);
        passText = textOf(item->nameTid) + textOf(isSinglePlayPass(mPassItemID) ? "AUI_TXT_STDM_PASS_CNFM_DETAIL"
                                                                                 : "AUI_TXT_STDM_PASS_CNFM_DETAIL_M");
    }
    // A widget whose name in the layout is the word null; the dotted paths below start from it.
    // Without it only the title and the button are set.
    engine::ui::Widget* null = getChildByNameRec(getRootWidget(), "null");
    if (null) {
        if (engine::ui::Widget* w = getChildByNameHierarchy(null, "ui_dialog_stm_entry.dialog_title");
            w && !heading.empty())
            createRedVortexText(w, heading.c_str(), 1, true, false, kBlack, 0.f);
        if (!passText.empty())
            setLabelTextByNameHierarchy(null, "ui_dialog_stm_entry.pass_text", passText.c_str(), true, false);
        if (engine::ui::Widget* name = getChildByNameHierarchy(null, "ui_dialog_stm_entry.pass_name");
            name && !item->nameTid.empty())
            setLabelTextWithStretch(name, "text", textOf(item->nameTid).c_str(), true, false, false, false, true);
        if (engine::ui::Widget* unit = getChildByNameHierarchy(null, "ui_dialog_stm_entry.image_barrel.unit")) {
            unit->setOpacity(0);
            if (!item->modelName.empty()) {
                if (GUIAEAnm* model = GUIAEAnm::createWithoutInfo(item->modelName.c_str(), item->animeName.c_str(), 0))
                    unit->addChild(model);
            }
        }
        if (engine::ui::Widget* barrel = getChildByNameHierarchy(null, "ui_dialog_stm_entry.image_barrel")) {
            const engine::Size size = barrel->getSize();
            // The badge goes to 85 percent of half the barrel's size: a 200 by 100 barrel gives
            // (85, 42.5).
            tryBadge(barrel, "passBadge", mHeld, 0, 1,
                     engine::Point(0.85f * size.width * 0.5f, 0.85f * size.height * 0.5f), 1.f);
        }
    }
    const std::string ok = std::string(kScreenName) + ".dialog_ok";
    setButtonText(ok.c_str(), "BTN_OK");
    setEnabledAndVisibility(ok.c_str(), true, true);
    return true;
}

void UIStadiumPassDialog::update(float dt) {
    UIDialogBase::update(dt);
    // The base update runs first so that the state tested is this frame's. Removal is the last
    // step, since nothing may touch the dialog once its parent has let go of it.
    if (mForm == FORM_INFORMATION && getState() == STATE_CLOSED && getParent()) removeFromParent();
}

// --- the tutorial

UIStadiumTutorialDialog::UIStadiumTutorialDialog()
    : UIDialogBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), -50, 5) {}

UIStadiumTutorialDialog* UIStadiumTutorialDialog::create() { return initialised(new UIStadiumTutorialDialog()); }

UIDialogBase::EDialogButton UIStadiumTutorialDialog::btnNameToType(const std::string& name) {
    // Its ok only closes the guide.
    if (name == std::string(kScreenName) + ".dialog_ok") return DLG_BTN_CLOSE;
    return UIDialogBase::btnNameToType(name);
}

bool UIStadiumTutorialDialog::open(engine::Node* parent) {
    // No target or callback is passed, so nobody is told when the guide closes.
    return UIDialogBase::open(kDialogID, parent, nullptr, nullptr);
}

bool UIStadiumTutorialDialog::openSub(const std::string&, const std::string& title, const std::string&) {
    setTitleStr(title);
    engine::ui::Widget* root = getRootWidget();
    setLabelText(root, "stm_trl_nav_text1", textOf("DLT_MSG_stdm_tuto_1"), true, kBlack, 0.f);
    setLabelText(root, "stm_trl_nav_text2", textOf("DLT_MSG_stdm_tuto_2"), true, kBlack, 0.f);
    setLabelText(root, "stm_trl_typo_memo", textOf("DLT_MSG_stdm_tuto_3"), true, kBlack, 0.f);
    setButtonText((std::string(kScreenName) + ".dialog_ok").c_str(), "BTN_OK");
    engine::ui::Widget* pivot = getChildByNameRec(root, "pivot_stm_navigator");
    // The figure is optional: without the pivot or the animation the texts and button still stand
    // and the opening counts as a success.
    if (!pivot) return true;
    pivot->setOpacity(0);
    GUIAEAnm* guide = GUIAEAnm::createWithoutInfo("MENU_stadium", "btl_sta01", 0);
    if (!guide) return true;
    const float height = guide->getAnmNode() ? guide->getAnmNode()->getMaxRectOfCurrentAnm().size.height : 0.f;
    // Lowers the figure by half its height at the 0.9 scale set next: a height of 200 gives -90.
    // The two 0.9 values have to change together. Without an animation node the height is 0 and
    // the figure stays at the pivot.
    guide->setPosition(engine::Point(0.f, -(height * 0.5f * 0.9f)));
    guide->setScale(0.9f);
    pivot->addChild(guide);
    return true;
}

}  // namespace CslTown
