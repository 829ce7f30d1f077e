// The unit detail panel's rename controls: the name button starts editing
// in an edit box, the change button sends "unit/rename", and the answer
// decides the name the unit record keeps.

#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/ActCmdUnitRename.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UIUnitDetail.h"
#include "CastleTown/UnitQuery.h"
#include "GUI/ErrorDialog.h"
#include "GUI/WaitingMark.h"
#include "Util/JsonValue.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"

namespace CslTown {

namespace {

// These values of ActCmdMgr::msLastErr get a dialog of their own in recCmd_UnitRename; any other
// nonzero value is shown in the general connection error together with its number.
constexpr int kErrNgName = 10006;
constexpr int kErrInputOver = 10234;

// Gives 0 when the master data is not loaded, so a caller has to treat 0 as "no value", as
// openNameChange does before it sets a length.
int masterValue(const char* key) {
    DataBase::MasterData* m = DataBase::MasterData::sharedMasterData();
    return m ? m->mMasterValueArray.getRecordValue(key, true) : 0;
}

}  // namespace

// Gives back the reference openNameChange took. Clearing the pointer makes a second call harmless
// and keeps the null checks in the other rename methods valid.
void UIUnitDetail::releaseEditBox() {
    if (!mpEditBox) return;
    mpEditBox->removeFromParent();
    mpEditBox->release();
    mpEditBox = nullptr;
}

// Replaces any earlier edit box with a new one on the skeleton widget and finishes in the idle
// state, with the box hidden until pushNameChangeButton(true, ...). When the skeleton or the box
// cannot be had, it stops early and mpEditBox stays null, which the other methods allow for.
void UIUnitDetail::openNameChange() {
    engine::ui::Widget* area = getChildByNameRec(mpDetail, "display_okigae");
    if (area) setEnabledAndVisibility(area, true, true);
    showButton("name_change_button", true);
    showButton("info_close_button", true);
    showButton("name_ok_button", false);
    if (engine::ui::Widget* text = getChildByNameRec(mpDetail, "image_name_text_area")) text->setVisible(true);
    releaseEditBox();
    engine::ui::Widget* skeleton = getChildByNameRec(mpDetail, "image_name_text_area_skeleton");
    engine::ui::Widget* label = skeleton ? getChildByNameRec(skeleton, "TextField_skeleton") : nullptr;
    mpEditBox = skeleton ? createEditBox(this, skeleton, label, "") : nullptr;
    if (!mpEditBox) return;
    // The panel's own reference keeps the pointer valid after the box leaves its parent;
    // releaseEditBox drops it.
    mpEditBox->retain();
    const int length = masterValue("EDIT_BOX_UNIT_NAME_LEN");
    if (length > 0) mpEditBox->setMaxLength(length);
    pushNameChangeButton(false, false);
}

// Switches between editing (start) and idle. With start set, send is ignored; otherwise editing
// ends and the name is sent if asked.
void UIUnitDetail::pushNameChangeButton(bool start, bool send) {
    engine::ui::Widget* text = getChildByNameRec(mpDetail, "image_name_text_area");
    if (start) {
        showButton("name_change_button", false);
        showButton("name_ok_button", true);
        if (text) text->setVisible(true);
        if (mpEditBox) {
            mpEditBox->setEnabled(true);
            mpEditBox->setVisible(true);
            mpEditBox->setText(GetUnitName(mRenameUnitID));
        }
        return;
    }
    if (getChildByNameRec(mpDetail, "display_okigae")) showButton("name_change_button", true);
    showButton("name_ok_button", false);
    if (text) text->setVisible(false);
    if (mpEditBox) {
        mpEditBox->setEnabled(false);
        mpEditBox->setVisible(false);
    }
    // The box was only hidden and disabled above, not released, so sendCmd_UnitRename can still
    // read the typed text from it.
    if (send) sendCmd_UnitRename();
}

void UIUnitDetail::sendCmd_UnitRename() {
    MainController* town = MainController::mpInstance;
    // Checked before the waiting mark goes on: the mark is taken off in recCmd_UnitRename, which
    // would not be called if no command were sent.
    if (!town || mRenameUnitID <= 0) return;
    WaitingMark::waitOn();
    ActCmdUnitRename cmd(mRenameUnitID, mpEditBox ? mpEditBox->getText() : std::string());
    cmd.setCallback(this, actcmd_selector(UIUnitDetail::recCmd_UnitRename));
    town->addActCmd(cmd);
    town->sendActCmdForce();
}

// Takes the answer to sendCmd_UnitRename. Only success changes the unit record; each outcome then
// runs on to the redraw and to waitOff, so an early return added here would leave the waiting mark
// on.
void UIUnitDetail::recCmd_UnitRename(const Json::Value& response) {
    const int err = ActCmdMgr::msLastErr;
    // Copied into a string because GetUnitName can return a pointer into the unit's mName, which
    // stops being valid when that name is assigned.
    const std::string current = mRenameUnitID > 0 ? GetUnitName(mRenameUnitID) : "";
    std::string boxText;
    if (err == 0) {
        const Json::Value& name = Util::JsonValue::member(response, "name");
        // A missing or non-text name becomes empty, and an empty mName makes the unit fall back to
        // its master name.
        boxText = name.isString() ? name.asString() : "";
        // The name is the server's, whatever was typed.
        if (PlayerInfo* player = GetCurrentPlayerInfo())
            if (UnitInfo* unit = player->getDeckInfo().mUnits.getByUnitID(mRenameUnitID)) unit->mName = boxText;
    } else if (err == kErrNgName) {
        ErrorDialog::createForCurScene("DLT_ENTRY_NG_NAME", 0, nullptr, nullptr);
        boxText = current;
    } else if (err == kErrInputOver) {
        ErrorDialog::createForCurScene("DLT_ERR_INPUT_OVER", 0, nullptr, nullptr);
        const int most = masterValue("UNIT_NAME_LEN");
        boxText = static_cast<int>(current.size()) > most ? "" : current;
    } else {
        ErrorDialog::createWithErrorCode("DLT_ERR_CONNECT", err, MainController::mpInstance, nullptr, nullptr);
        boxText = current;
    }
    if (mpEditBox) mpEditBox->setText(boxText);
    resetUnitLabel();
    WaitingMark::waitOff();
}

void UIUnitDetail::resetUnitLabel() {
    // The record holds what the server last said (merged from the answer's
    // "playerinfo" before this call); an empty name shows the master name.
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (mpEditBox) mpEditBox->setText(player ? player->getUnitCustomName(mRenameUnitID) : std::string());
    // The unit shown has not changed, only its name, hence the forced change to the same ID.
    changeUnit(mUnitID, true);
}

}  // namespace CslTown
