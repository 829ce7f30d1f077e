// The chat controller's host tools (host settings, rename, recruitment,
// applications, expel, appointment) and the search for recruiting rooms with
// its application. Every path ends in the room view, in the search
// conditions or, by the frame's close, in quit(7).
#include "Chat/ChatCtrl.h"

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/FriendCtrl.h"
#include "CastleTown/MainController.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/UIUtil.h"
#include "Chat/UIChatFriendList.h"
#include "Chat/UIChatGroupMenu.h"
#include "Chat/UIChatRecruitmentDetail.h"
#include "Chat/UIChatRecruitmentSetting.h"
#include "Chat/UIChatSearchList.h"
#include "Chat/UIChatSetting.h"
#include "Chat/UIChatTop.h"
#include "Chat/UIFriendDetail.h"
#include "GUI/UITextDialog.h"
#include "GUI/WaitingMark.h"
#include "Util/TextManager.h"

namespace CslTown {

namespace {

// The frame may not exist, so frameBack and frameClose take a null instance as nothing pushed, and
// the steps that poll them go on waiting.
CslTownBasisWindow* frame() { return CslTownBasisWindow::mpInstance; }
bool frameBack() { return frame() && frame()->isBackPushed(); }
bool frameClose() { return frame() && frame()->isClosePushed(); }

// The open text dialog's message: its own downloaded format filled with one name.
void fillDialog(UIDialogBase* dialog, const char* id, const std::string* name) {
    // The cast gives null for a null dialog as well as for one of another type, so callers may
    // pass mpDialog without testing it.
    auto* text = dynamic_cast<UITextDialog*>(dialog);
    if (!text) return;
    // A null name empties the message and skips the format, as when the start notice finds no
    // current room.
    text->setMsgStr(name ? ChatCtrl::formatOne(Util::TextManager::getInstance()->getText(id), *name) : std::string());
}

// A dialog with no answer yet, still shown.
bool isWaiting(const UIDialogBase* dialog) {
    // No dialog, or one that has lost its parent, counts as answered. A step that waits on a
    // notice therefore moves on instead of hanging on a dialog nobody can press.
    return dialog && dialog->getParent() && dialog->getLastButton() == UIDialogBase::DLG_BTN_NONE;
}

}  // namespace

// Runs the handler of the current step once and returns the step to be in next. A handler with
// nothing to do yet returns mStep, so each of them must be cheap and safe to run again. Answers
// from requests arrive apart from this, through the callbacks below, and some of those write mStep
// themselves.
int ChatCtrl::runHostStep() {
    switch (mStep) {
        case STEP_RESEARCH: return stepResearch();
        case STEP_WAIT_RESEARCH: return stepWaitResearch();
        case STEP_SEARCH_LIST: return stepSearchList();
        case STEP_WAIT_SEARCH_LIST: return stepWaitSearchList();
        case STEP_RECRUITMENT: return stepRecruitment();
        case STEP_WAIT_RECRUITMENT: return stepWaitRecruitment();
        case STEP_END_RECRUITMENT: return stepEndRecruitment();
        case STEP_WAIT_HOST_SETTING: return stepWaitHostSetting();
        case STEP_HOST_SETTING: return stepHostSetting();
        case STEP_WAIT_ADMISSION: return stepWaitAdmission();
        case STEP_ADMISSION: return stepAdmission();
        case STEP_WAIT_ADMISSION_DETAIL: return stepWaitAdmissionDetail();
        case STEP_WAIT_DEPORTATION: return stepWaitDeportation();
        case STEP_DEPORTATION: return stepDeportation();
        case STEP_DEPORTATION_MEMBER_WAIT: return stepDeportationMemberWait();
        case STEP_WAIT_APPOINTMENT: return stepWaitAppointment();
        case STEP_APPOINTMENT: return stepAppointment();
        case STEP_APPOINTMENT_MEMBER_WAIT: return stepAppointmentMemberWait();
        case STEP_APPOINTMENT_END: return stepAppointmentEnd();
        case STEP_WAIT_RECRUITMENT_STOP_DETAIL: return stepWaitRecruitmentStopDetail();
        case STEP_RECRUITMENT_STOP_DETAIL: return stepRecruitmentStopDetail();
        case STEP_WAIT_RECRUITMENT_STOP_CONFIRM: return stepWaitRecruitmentStopConfirm();
        case STEP_WAIT_RECRUITMENT_HISTORY_CONFIRM: return stepWaitRecruitmentHistoryConfirm();
        case STEP_WAIT_RECRUITMENT_SETTING: return stepWaitRecruitmentSetting();
        case STEP_RECRUITMENT_SETTING: return stepRecruitmentSetting();
        case STEP_WAIT_RECRUITMENT_START_DETAIL: return stepWaitRecruitmentStartDetail();
        case STEP_RECRUITMENT_START_DETAIL: return stepRecruitmentStartDetail();
        case STEP_WAIT_RECRUITMENT_START_NOTICE: return stepWaitRecruitmentStartNotice();
        // Tells the caller that the step is not handled here. STEP_WAIT_ANY_REQUEST is one of
        // these: createRecruitmentCallback and stopRecruitmentCallback lead out of it.
        default: return -1;
    }
}

// Without a connection object nothing counts as running, so the wait steps pass straight through.
bool ChatCtrl::isBusy() const { return mpConnect && mpConnect->isConnecting(); }

// Gives 0 when there is no current room, so the screens can be set up without a test.
int ChatCtrl::roomMemberCount() const {
    const GroupChatInfo* room = currentRoom();
    return room ? room->mMemberCount : 0;
}

// Copies the members without the player, so that neither the expel list nor the appointment list
// offers the player as a target.
ChatMemberParamList ChatCtrl::othersOfRoom() const {
    ChatMemberParamList others;
    for (const ChatMemberParam& m : mMembers)
        if (m.mUserID != GetCurrentUserID()) others.push_back(m);
    return others;
}

// Brings the room record, the badges of the top menu and the town's badge to one count. The record
// is written first because the town's total is read back from the room records. Without a player
// or a current room nothing changes.
void ChatCtrl::setCurrentGroupApplyCount(int count) {
    PlayerInfo* p = GetCurrentPlayerInfo();
    GroupChatInfo* room = p && mCurrentRoomID != 0 ? p->mGroupChats.findByID(mCurrentRoomID) : nullptr;
    if (!room) return;
    room->mChatRoomApplyCount = count;
    if (mpTop) {
        mpTop->setSubBadgeCount(mCurrentRoomID, count);
        mpTop->setHostButtonBadgeCount(count);
    }
    mTown.setChatApplyBadgeCount(p->mGroupChats.getTotalApplyCount());
}

// The application count inside the recruitment is passed on, so the room's badge agrees with what
// the host settings show.
void ChatCtrl::setRecruitmentInfo(const ChatRecruitmentInfo& info) {
    mRecruitment = info;
    setCurrentGroupApplyCount(info.chatRoomApplyCount);
}

// The valid flag of this record decides in stepHostSetting whether the player is asked about using
// the earlier recruitment again.
void ChatCtrl::setRecruitmentHistory(const ChatRecruitmentParams& params) { mRecruitmentHistory = params; }

// Keeps the rooms found until openSearchList hands them to the results screen, and ends the
// waiting mark of the request.
void ChatCtrl::setRecruitList(const Json::Value& array) {
    mRecruitList.initWithJson(array);
    WaitingMark::waitOff();
}

// Prepares a blank recruitment for the current room. The clear comes first because it puts every
// field back to its default, the room ID and the valid flag included.
void ChatCtrl::clearRecruitmentParams() {
    mEditRecruitment.clear();
    // The whole room ID: a room above 2^31 must stay itself.
    mEditRecruitment.chatRoomID = mCurrentRoomID;
    if (const GroupChatInfo* room = currentRoom()) mEditRecruitment.chatRoomName = room->mName;
    mEditRecruitment.valid = true;
}

// --- the screens

void ChatCtrl::openResearch() {
    openScreen(mpResearch, [this] { return UIChatResearch::create(mTown); }, [](UIChatResearch& s) { s.setup(); });
}

void ChatCtrl::closeResearch() { closeScreen(mpResearch); }

void ChatCtrl::openSearchList() {
    openScreen(mpSearchList, [this] { return UIChatSearchList::create(mTown); },
               [this](UIChatSearchList& s) { s.setup(mRecruitList); });
}

void ChatCtrl::closeSearchList() { closeScreen(mpSearchList); }

// One slot serves the confirm, current and apply views, so a detail still open is closed before
// the new one is set up. The mode must be a value of EMode, as it is cast without a check.
void ChatCtrl::openRecruitmentDetail(int mode, const ChatRecruitmentParams& params, int memberCount) {
    closeRecruitmentDetail();
    openScreen(mpRecruitDetail, [this] { return UIChatRecruitmentDetail::create(mTown); },
               [&](UIChatRecruitmentDetail& s) {
                   s.setup(static_cast<UIChatRecruitmentDetail::EMode>(mode), params, memberCount);
               });
}

void ChatCtrl::closeRecruitmentDetail() { closeScreen(mpRecruitDetail); }

// The form starts from mEditRecruitment, so a player who comes back from the confirm page finds
// the values entered before.
void ChatCtrl::openRecruitmentSetting() {
    openScreen(mpRecruitSetting, [] { return UIChatRecruitmentSetting::create(); },
               [this](UIChatRecruitmentSetting& s) { s.setup(mEditRecruitment); });
}

void ChatCtrl::closeRecruitmentSetting() { closeScreen(mpRecruitSetting); }

// Gives 0 while there is no player, which the screens then receive as their limit.
int ChatCtrl::memberMax() {
    const PlayerInfo* p = GetCurrentPlayerInfo();
    return p ? p->getGroupChatMemberMax() : 0;
}

// Takes mRecruitment as it stands when the screen is created, so the recruitment has to be up to
// date before this is called.
void ChatCtrl::openHostSetting() {
    openScreen(mpHostSetting, [this] { return UIChatHostSetting::create(mTown, mCurrentRoomID, mRecruitment); },
               [this](UIChatHostSetting& s) {
                   s.setup(UIChatFriendList::LIST_TYPE_HOST_SETTING, roomMemberCount(), memberMax());
                   if (const GroupChatInfo* room = currentRoom()) s.setGroupName(room->mName.c_str());
               });
}

// With restore the top menu gets the room's title back, as on the way to the room view. The ways
// on to another host screen pass false, since that screen follows at once.
void ChatCtrl::closeHostSetting(bool withFrame, bool restore) {
    if (!mpHostSetting) return;
    // Set before the close, while the screen can still be reached through its pointer.
    mpHostSetting->enableCloseWithBasis(withFrame);
    closeScreen(mpHostSetting);
    if (restore && mpTop) mpTop->restoreTitle(mCurrentRoomID);
}

// The shared way to open the applicants, expel and appointment lists: T is the screen class, slot
// the member that keeps it, and type tells the list which of the three it is. The room's name is
// added after the setup, if there is a current room.
template <class T>
void ChatCtrl::openMemberScreen(T*& slot, int type, const ChatMemberParamList& people, int count, int limit) {
    openScreen(slot, [this] { return T::create(mTown); }, [&](T& list) {
        list.setup(static_cast<UIChatFriendList::EListType>(type), people, count, limit);
        if (const GroupChatInfo* room = currentRoom()) list.setGroupName(room->mName.c_str());
    });
}

// Here the count is the number of applicants against the master value's limit, not the members
// against the room's limit.
void ChatCtrl::openAdmissionList() {
    openMemberScreen(mpAdmission, UIChatFriendList::LIST_TYPE_ADMISSION, mApplicants,
                     static_cast<int>(mApplicants.size()), masterValue(kMasterValueApplicantMax));
}

void ChatCtrl::openDeportationList() {
    const ChatMemberParamList others = othersOfRoom();
    // The player was left out of the list but still counts as a member. In a room of 5 the list
    // holds 4 others, and 4 + 1 gives 5 again.
    openMemberScreen(mpDeportation, UIChatFriendList::LIST_TYPE_DEPORTATION, others,
                     static_cast<int>(others.size()) + 1, memberMax());
}

void ChatCtrl::openAppointmentList() {
    const ChatMemberParamList others = othersOfRoom();
    // The player is added back to the count here too, as in the expel list.
    openMemberScreen(mpAppointment, UIChatFriendList::LIST_TYPE_APPOINTMENT, others,
                     static_cast<int>(others.size()) + 1, memberMax());
}

// Closes whichever of the three member lists is open. The title of the room is restored if at
// least one was, so a call with nothing open leaves the title alone.
void ChatCtrl::closeMemberDelete(bool withFrame) {
    // The array holds copies of the pointers, good enough for setting the flag. The closes below
    // name the members themselves, because those are the slots that have to be given up.
    UIChatFriendList* lists[] = {mpAdmission, mpDeportation, mpAppointment};
    bool closed = false;
    for (UIChatFriendList* list : lists) {
        if (!list) continue;
        list->enableCloseWithBasis(withFrame);
        closed = true;
    }
    closeScreen(mpAdmission);
    closeScreen(mpDeportation);
    closeScreen(mpAppointment);
    if (closed && mpTop) mpTop->restoreTitle(mCurrentRoomID);
}

// Fails when the user is no longer among the applicants or the detail page cannot be shown. The
// pointer handed over points into mApplicants.
bool ChatCtrl::openDetailAdmission(unsigned userID) {
    auto it = mApplicants.findByUserID(userID);
    if (it == mApplicants.end()) return false;
    if (!showDetail(UIFriendDetail::DETAIL_TYPE_APPLICANT, &*it, false, userID)) return false;
    // Remembers how many applicants there were when the page opened. stepWaitAdmissionDetail works
    // out from this number how many are left after an answer.
    mApplicantsListed = static_cast<int>(mApplicants.size());
    return true;
}

// The common exits of the three member lists. Returns -1 when the player has not left; any other
// value is the next step, and the caller must return it at once, because the list has been closed
// and its pointer may not be used again.
int ChatCtrl::leaveMemberList(UIChatFriendList* list) {
    if (list->isBackPushed()) {
        closeMemberDelete(false);
        // The members are fetched again before the host settings return, and
        // STEP_WAIT_HOST_SETTING holds until that request is done.
        if (mpConnect) mpConnect->getMemberList(mCurrentRoomID, false);
        WaitingMark::waitOn();
        return STEP_WAIT_HOST_SETTING;
    }
    if (list->isClosePushed()) {
        closeMemberDelete(false);
        quit(RESULT_CLOSE);
        return mStep;
    }
    return -1;
}

// --- the host settings

int ChatCtrl::stepWaitHostSetting() {
    // Several paths arrive here with a fetch still running; the screen opens when it is finished,
    // so that it shows the fresh room data.
    if (isBusy()) return mStep;
    // A screen that is still open is kept, and the step just takes away the waiting mark.
    if (!mpHostSetting) {
        showTopMenu(false);
        openHostSetting();
    }
    WaitingMark::waitOff();
    return STEP_HOST_SETTING;
}

int ChatCtrl::stepHostSetting() {
    // Input is not looked at while a request runs, so a rename has to finish before the player can
    // go on to another host screen.
    if (!mpHostSetting || isBusy()) return mStep;
    if (mpHostSetting->isBackPushed()) {
        closeHostSetting(false, true);
        showTopMenu(true);
        // Back in the room view, the regular fetch of the room's messages is started again.
        if (mpConnect) mpConnect->startIntervalConnection(mCurrentRoomID);
        return STEP_CHAT_MAIN;
    }
    if (mpHostSetting->isClosePushed()) {
        quit(RESULT_CLOSE);
        return mStep;
    }
    if (mpHostSetting->isGroupChatNameChanged()) {
        if (mpConnect) mpConnect->changeGroupName(mCurrentRoomID, mpHostSetting->getChangedName());
        WaitingMark::waitOn();
        // Cleared right after sending, or the next idle frame would send the same rename again.
        // The new name stays in the screen, where renameCallback reads it.
        mpHostSetting->clearChangedFlag();
        return mStep;
    }
    switch (mpHostSetting->getMode()) {
        case UIChatHostSetting::MODE_RECRUIT:
            // With an earlier recruitment at hand the player chooses first. The host settings stay
            // open under the dialog, so that closing it can return to them.
            if (mRecruitmentHistory.valid) {
                openTextDialog("DLT_MSG_GCHAT_RE_RECRUITMENT");
                return STEP_WAIT_RECRUITMENT_HISTORY_CONFIRM;
            }
            clearRecruitmentParams();
            closeHostSetting(false, false);
            return STEP_WAIT_RECRUITMENT_SETTING;
        case UIChatHostSetting::MODE_RECRUITING: closeHostSetting(false, false); return STEP_WAIT_RECRUITMENT_STOP_DETAIL;
        case UIChatHostSetting::MODE_APPLICATIONS:
            closeHostSetting(false, false);
            // The applicants are asked for now and the list opens in stepWaitAdmission, after the
            // request has finished.
            if (mpConnect) mpConnect->getRoomApplyList(mCurrentRoomID);
            WaitingMark::waitOn();
            return STEP_WAIT_ADMISSION;
        case UIChatHostSetting::MODE_DEPORTATION:
        case UIChatHostSetting::MODE_APPOINTMENT: {
            // Read before the close, since the mode belongs to the screen that is about to go.
            const bool expel = mpHostSetting->getMode() == UIChatHostSetting::MODE_DEPORTATION;
            closeHostSetting(false, false);
            if (mpConnect) mpConnect->getMemberList(mCurrentRoomID, false);
            WaitingMark::waitOn();
            return expel ? STEP_WAIT_DEPORTATION : STEP_WAIT_APPOINTMENT;
        }
        default: return mStep;
    }
}

// Settles a rename: a failure puts the stored name back into the host settings, a success copies
// the new name into the room record and the top menu. The record is changed here and not when the
// request is sent, so it still holds the old name for a failure.
void ChatCtrl::renameCallback(bool failed) {
    WaitingMark::waitOff();
    // Only a rename from the host settings shows in the room.
    if (!mpHostSetting) return;
    PlayerInfo* p = GetCurrentPlayerInfo();
    GroupChatInfo* room = p && mCurrentRoomID != 0 ? p->mGroupChats.findByID(mCurrentRoomID) : nullptr;
    if (!room) return;
    if (failed) {
        mpHostSetting->setGroupName(room->mName.c_str());
        return;
    }
    room->mName = mpHostSetting->getGroupName();
    if (mpTop) mpTop->setGroupChatName(mCurrentRoomID, room->mName);
}

// --- the recruitment

int ChatCtrl::stepWaitRecruitmentHistoryConfirm() {
    if (!mpDialog) return STEP_HOST_SETTING;
    switch (mpDialog->getLastButton()) {
        // The left button starts from a blank form, the right one from the earlier recruitment.
        case UIDialogBase::DLG_BTN_LEFT:
            closeHostSetting(false, false);
            closeDialog();
            clearRecruitmentParams();
            return STEP_WAIT_RECRUITMENT_SETTING;
        case UIDialogBase::DLG_BTN_RIGHT:
            closeHostSetting(false, false);
            closeDialog();
            // The copy replaces the whole record, so the room ID and name are set again after it.
            // The room may bear another name now than it did in the earlier recruitment.
            mEditRecruitment = mRecruitmentHistory;
            mEditRecruitment.chatRoomID = mCurrentRoomID;
            if (const GroupChatInfo* room = currentRoom()) mEditRecruitment.chatRoomName = room->mName;
            mEditRecruitment.valid = true;
            return STEP_WAIT_RECRUITMENT_SETTING;
        case UIDialogBase::DLG_BTN_CLOSE:
            closeDialog();
            if (mpHostSetting) {
                // Without this the host settings would still report the recruit mode, and
                // stepHostSetting would open the same dialog again.
                mpHostSetting->clearMode();
                return STEP_HOST_SETTING;
            }
            return STEP_WAIT_HOST_SETTING;
        default: return mStep;
    }
}

// Reached from the host settings, and again from the confirm page by back, cancel or a failed
// creation.
int ChatCtrl::stepWaitRecruitmentSetting() {
    if (isBusy()) return mStep;
    WaitingMark::waitOff();
    openRecruitmentSetting();
    return STEP_RECRUITMENT_SETTING;
}

int ChatCtrl::stepRecruitmentSetting() {
    if (frameBack()) {
        // The push is cleared with the step it was meant for, so that a later step does not take
        // it a second time.
        frameFlagsClear();
        closeRecruitmentSetting();
        return STEP_WAIT_HOST_SETTING;
    }
    if (frameClose()) {
        quit(RESULT_CLOSE);
        return mStep;
    }
    if (mpRecruitSetting && mpRecruitSetting->getResult() == 1) {
        mpRecruitSetting->clearResult();
        // The entries are copied out before the close, because the screen that holds them goes
        // away with it.
        mEditRecruitment = mpRecruitSetting->getParams();
        closeRecruitmentSetting();
        return STEP_WAIT_RECRUITMENT_START_DETAIL;
    }
    return mStep;
}

int ChatCtrl::stepWaitRecruitmentStartDetail() {
    if (isBusy()) return mStep;
    WaitingMark::waitOff();
    // Shows the player's own entries, which have not been sent yet, with the member count taken
    // from the room.
    openRecruitmentDetail(UIChatRecruitmentDetail::MODE_CONFIRM, mEditRecruitment, roomMemberCount());
    return STEP_RECRUITMENT_START_DETAIL;
}

// The last look before the recruitment is created. Back and cancel both return to the form with
// the entries kept; OK sends them.
int ChatCtrl::stepRecruitmentStartDetail() {
    if (frameBack()) {
        frameFlagsClear();
        closeRecruitmentDetail();
        return STEP_WAIT_RECRUITMENT_SETTING;
    }
    if (frameClose()) {
        quit(RESULT_CLOSE);
        return mStep;
    }
    // A missing page reads as no answer, so the step keeps waiting for the frame's buttons.
    const int result = mpRecruitDetail ? mpRecruitDetail->getResult() : UIChatRecruitmentDetail::RESULT_NONE;
    if (result == UIChatRecruitmentDetail::RESULT_OK) {
        if (mpConnect) mpConnect->createRecruitment(mEditRecruitment);
        WaitingMark::waitOn();
        // The detail stays open behind the waiting mark until createRecruitmentCallback decides
        // where to go.
        return STEP_WAIT_ANY_REQUEST;
    }
    if (result == UIChatRecruitmentDetail::RESULT_CANCEL) {
        closeRecruitmentDetail();
        return STEP_WAIT_RECRUITMENT_SETTING;
    }
    return mStep;
}

void ChatCtrl::createRecruitmentCallback(bool failed) {
    // An answer that comes after the player has moved to another step is dropped, or it would pull
    // the controller out of that step.
    if (mStep != STEP_WAIT_ANY_REQUEST) return;
    if (failed) {
        // After a failure the form opens again with mEditRecruitment unchanged, so the player need
        // not enter everything anew.
        closeRecruitmentDetail();
        mStep = STEP_WAIT_RECRUITMENT_SETTING;
        return;
    }
    openTextDialog("DLT_MSG_GCHAT_RECRUITMENT_START");
    const GroupChatInfo* room = currentRoom();
    fillDialog(mpDialog, "DLT_MSG_GCHAT_RECRUITMENT_START", room ? &room->mName : nullptr);
    mStep = STEP_WAIT_RECRUITMENT_START_NOTICE;
}

int ChatCtrl::stepWaitRecruitmentStartNotice() {
    // The notice may be answered or simply gone; either way the recruitment screens are closed and
    // the host settings follow.
    if (isWaiting(mpDialog)) return mStep;
    closeDialog();
    closeRecruitmentSetting();
    closeRecruitmentDetail();
    if (mpConnect) mpConnect->getMemberList(mCurrentRoomID, true);
    WaitingMark::waitOn();
    return STEP_WAIT_HOST_SETTING;
}

int ChatCtrl::stepWaitRecruitmentStopDetail() {
    if (isBusy()) return mStep;
    WaitingMark::waitOff();
    // The running recruitment brings its own member count, which is shown in place of the room's.
    openRecruitmentDetail(UIChatRecruitmentDetail::MODE_CURRENT, mRecruitment, mRecruitment.memberCount);
    return STEP_RECRUITMENT_STOP_DETAIL;
}

int ChatCtrl::stepRecruitmentStopDetail() {
    if (frameBack()) {
        frameFlagsClear();
        closeRecruitmentDetail();
        return STEP_WAIT_HOST_SETTING;
    }
    if (frameClose()) {
        quit(RESULT_CLOSE);
        return mStep;
    }
    const int result = mpRecruitDetail ? mpRecruitDetail->getResult() : UIChatRecruitmentDetail::RESULT_NONE;
    if (result == UIChatRecruitmentDetail::RESULT_OK) {
        // The detail is left open under the question, so that a "no" can return to it.
        openTextDialog("DLT_MSG_GCHAT_RECRUITMENT_DELETE_CONFIRMATION");
        return STEP_WAIT_RECRUITMENT_STOP_CONFIRM;
    }
    if (result == UIChatRecruitmentDetail::RESULT_CANCEL) {
        closeRecruitmentDetail();
        return STEP_WAIT_HOST_SETTING;
    }
    return mStep;
}

int ChatCtrl::stepWaitRecruitmentStopConfirm() {
    // A dialog that is gone without an answer counts as a "no", and nothing is stopped.
    if (!mpDialog) {
        closeRecruitmentDetail();
        return STEP_WAIT_HOST_SETTING;
    }
    switch (mpDialog->getLastButton()) {
        case UIDialogBase::DLG_BTN_YES:
            closeDialog();
            if (mpConnect) mpConnect->stopRecruitment(mCurrentRoomID);
            WaitingMark::waitOn();
            return STEP_WAIT_ANY_REQUEST;
        case UIDialogBase::DLG_BTN_NO:
        case UIDialogBase::DLG_BTN_CLOSE:
            closeDialog();
            if (mpRecruitDetail) {
                // The detail still holds the OK that opened the question. If it stayed,
                // stepRecruitmentStopDetail would ask again at once.
                mpRecruitDetail->clearResult();
                return STEP_RECRUITMENT_STOP_DETAIL;
            }
            return STEP_WAIT_HOST_SETTING;
        default: return mStep;
    }
}

// Success and failure take the same way: the room is fetched again and the host settings show
// whatever state it then has.
void ChatCtrl::stopRecruitmentCallback(bool) {
    if (mStep != STEP_WAIT_ANY_REQUEST) return;
    closeRecruitmentDetail();
    if (mpConnect) mpConnect->getMemberList(mCurrentRoomID, true);
    WaitingMark::waitOn();
    mStep = STEP_WAIT_HOST_SETTING;
}

// --- the applications

int ChatCtrl::stepWaitAdmission() {
    if (isBusy()) return mStep;
    if (!mpAdmission) {
        openAdmissionList();
        const int count = static_cast<int>(mApplicants.size());
        // The fetched list is the latest word on the number of applicants, so it replaces the
        // count in the recruitment and in the badges. This happens when the list is opened, not on
        // every pass.
        mRecruitment.chatRoomApplyCount = count;
        setCurrentGroupApplyCount(count);
    }
    WaitingMark::waitOff();
    return STEP_ADMISSION;
}

int ChatCtrl::stepAdmission() {
    if (!mpAdmission) return mStep;
    if (const int next = leaveMemberList(mpAdmission); next >= 0) return next;
    if (mpAdmission->getStep() == 2) {
        // Taken before the list is closed, since the target is kept in the list.
        const unsigned target = static_cast<unsigned>(mpAdmission->getTargetUserID());
        closeMemberDelete(false);
        closeDialog();
        // The result is static and outlives the page. An answer left from an earlier applicant
        // would otherwise be applied to this one.
        UIFriendDetail::sUIResult = UIFriendDetail::RESULT_NONE;
        openDetailAdmission(target);
        return STEP_WAIT_ADMISSION_DETAIL;
    }
    return mStep;
}

// Waits for the answer to one applicant. The refusal notice is looked at first, then back and
// close, and last the page's own result, so an open notice holds everything else up until it is
// answered.
int ChatCtrl::stepWaitAdmissionDetail() {
    if (isBusy()) return mStep;
    // The page is told to exit before it is closed. There may be no page left, so both the
    // controller and the cast are tested.
    auto leaveDetail = [this] {
        if (auto* page = mpFriendCtrl ? dynamic_cast<UIFriendDetail*>(mpFriendCtrl->getCurrentUI()) : nullptr)
            page->changeUIMode(FriendCtrl::MODE_EXIT);
        closeDetail();
    };
    if (mpDialog) {
        // The refusal notice.
        if (isWaiting(mpDialog)) return mStep;
        closeDialog();
        leaveDetail();
        // The number still includes the applicant just refused. With 1 nobody is left and the room
        // view returns; with 3 there are two more, and the list is fetched again.
        if (mApplicantsListed <= 1) {
            showTopMenu(true);
            if (mpConnect) mpConnect->startIntervalConnection(mCurrentRoomID);
            if (mpTop) mpTop->restoreTitle(mCurrentRoomID);
            return STEP_CHAT_MAIN;
        }
        if (mpConnect) mpConnect->getRoomApplyList(mCurrentRoomID);
        WaitingMark::waitOn();
        return STEP_WAIT_ADMISSION;
    }
    // The frame's back, or the page gone by itself: the applicants again.
    if (frameBack() || !mpFriendCtrl || !mpFriendCtrl->getParent()) {
        frameFlagsClear();
        closeDetail();
        if (mpConnect) mpConnect->getMemberList(mCurrentRoomID, false);
        WaitingMark::waitOn();
        return STEP_WAIT_ADMISSION;
    }
    if (frameClose()) {
        quit(RESULT_CLOSE);
        return mStep;
    }
    const int result = UIFriendDetail::sUIResult;
    if (result != UIFriendDetail::RESULT_ADMISSION_ACCEPTED && result != UIFriendDetail::RESULT_ADMISSION_REFUSED)
        return mStep;
    // Taken once: a refusal that fails must not be sent again next frame.
    UIFriendDetail::sUIResult = UIFriendDetail::RESULT_NONE;
    // The applicant being answered no longer counts: with 3 listed when the page opened, the
    // badges go to 2. When the list opens again, stepWaitAdmission sets the count from the list
    // itself.
    setCurrentGroupApplyCount(mApplicantsListed - 1);
    const unsigned applicant = static_cast<unsigned>(mDetailUserID);
    if (result == UIFriendDetail::RESULT_ADMISSION_REFUSED) {
        // The step stays the same after a refusal. denyRoomApplyCallback opens the notice, and
        // closing that notice is what leaves the page.
        if (mpConnect) mpConnect->denyRoomApply(mCurrentRoomID, static_cast<int>(applicant));
        return mStep;
    }
    // Acceptance has no notice: the page closes at once and the applicants are asked for again
    // behind the waiting mark.
    if (mpConnect) {
        mpConnect->addMember(mCurrentRoomID, 1, {applicant});
        mpConnect->getRoomApplyList(mCurrentRoomID);
    }
    leaveDetail();
    WaitingMark::waitOn();
    return STEP_WAIT_ADMISSION;
}

void ChatCtrl::denyRoomApplyCallback(bool failed) {
    // No notice appears after a failure, so the detail page stays open and the player can answer
    // again.
    if (failed) return;
    openTextDialog("DLT_MSG_GCHAT_DENY_CONFIRM");
    // The name comes from the applicants still in memory. If the user is not among them, the
    // dialog keeps the text it was opened with.
    auto it = mApplicants.findByUserID(static_cast<unsigned>(mDetailUserID));
    if (it != mApplicants.end()) fillDialog(mpDialog, "DLT_MSG_GCHAT_DENY_CONFIRM", &it->mName);
}

// --- expel and appoint

int ChatCtrl::stepWaitDeportation() {
    if (isBusy()) return mStep;
    // After an expulsion the old list has been closed, so this builds a new one from the members
    // just fetched.
    if (!mpDeportation) {
        showTopMenu(false);
        openDeportationList();
    }
    WaitingMark::waitOff();
    return STEP_DEPORTATION;
}

int ChatCtrl::stepDeportation() {
    if (!mpDeportation) return mStep;
    if (const int next = leaveMemberList(mpDeportation); next >= 0) return next;
    if (mpDeportation->getStep() == UIChatMemberActionList::STEP_CONFIRMED) {
        if (mpConnect) mpConnect->deleteMamber(mCurrentRoomID, mpDeportation->getTargetUserID());
        return STEP_DEPORTATION_MEMBER_WAIT;
    }
    return mStep;
}

// Follows the expel request: the list is closed, the members are fetched and the step returns to
// stepWaitDeportation, so the player can expel several members in a row.
int ChatCtrl::stepDeportationMemberWait() {
    if (isBusy()) return mStep;
    closeMemberDelete(false);
    if (mpConnect) mpConnect->getMemberList(mCurrentRoomID, false);
    PlayerInfo* p = GetCurrentPlayerInfo();
    // The room record gets the number of members the connection reports as remaining, because the
    // new member list has yet to arrive.
    if (GroupChatInfo* room = p && mpConnect ? p->mGroupChats.findByID(mCurrentRoomID) : nullptr)
        room->mMemberCount = mpConnect->getRemainMemberNum();
    if (mpTop) {
        mpTop->selectGroupChat(mCurrentRoomID);
        // Taken here: the room view would fetch the room again.
        mpTop->clearGroupChatID();
    }
    WaitingMark::waitOn();
    return STEP_WAIT_DEPORTATION;
}

int ChatCtrl::stepWaitAppointment() {
    if (isBusy()) return mStep;
    if (!mpAppointment) {
        showTopMenu(false);
        openAppointmentList();
    }
    WaitingMark::waitOff();
    return STEP_APPOINTMENT;
}

int ChatCtrl::stepAppointment() {
    if (!mpAppointment) return mStep;
    if (const int next = leaveMemberList(mpAppointment); next >= 0) return next;
    if (mpAppointment->getStep() == UIChatMemberActionList::STEP_CONFIRMED) {
        // Kept apart from the list, because it also carries the outcome: changeHostCallback sets
        // it to 0 on failure and stepAppointmentMemberWait reads it.
        mAppointUserID = mpAppointment->getTargetUserID();
        if (mpConnect) mpConnect->appointMamber(mCurrentRoomID, mAppointUserID);
        return STEP_APPOINTMENT_MEMBER_WAIT;
    }
    return mStep;
}

void ChatCtrl::changeHostCallback(bool failed) {
    // 0 stands for a failed appointment; a success leaves the chosen user in place.
    if (failed) mAppointUserID = 0;
}

int ChatCtrl::stepAppointmentMemberWait() {
    if (isBusy()) return mStep;
    if (mpConnect) mpConnect->tryStopIntervalConnection();
    if (mpAppointment) {
        // The list stays open and learns that the request is over, together with the new host's ID
        // or 0 after a failure. It must be told before the test below, as both outcomes depend on
        // it.
        mpAppointment->mbAppointDone = true;
        mpAppointment->mTargetUserID = mAppointUserID;
    }
    // After a failure the player is back in the list and remains the host.
    if (mAppointUserID == 0) return STEP_APPOINTMENT;
    PlayerInfo* p = GetCurrentPlayerInfo();
    if (GroupChatInfo* room = p ? p->mGroupChats.findByID(mCurrentRoomID) : nullptr)
        room->mCreateUserID = mAppointUserID;
    mAppointUserID = 0;
    // Another member is the host now, so the player has no applications to handle in this room.
    setCurrentGroupApplyCount(0);
    return STEP_APPOINTMENT_END;
}

// Holds until the appointment list has reported that it is done and no request runs, then rebuilds
// the chat menu and loads the room afresh, since the player enters it again as an ordinary member.
int ChatCtrl::stepAppointmentEnd() {
    if (mpAppointment && mpAppointment->getStep() != UIChatMemberActionList::STEP_DONE) return mStep;
    if (isBusy()) return mStep;
    if (mpConnect) mpConnect->tryStopIntervalConnection();
    closeMemberDelete(false);
    closeAllMenu();
    openTopMenu();
    if (mpTop) {
        mpTop->selectGroupChat(mCurrentRoomID);
        // The selection is used up here, as after an expulsion, because the first messages are
        // requested below.
        mpTop->clearGroupChatID();
    }
    if (mpConnect) mpConnect->getFirstMessage(mCurrentRoomID);
    mbFirstFetch = true;
    WaitingMark::waitOn();
    return STEP_WAIT_MSG_LIST;
}

// --- the search and the application

int ChatCtrl::stepResearch() {
    if (!mpResearch) return mStep;
    if (mpResearch->isBackPushed()) {
        closeResearch();
        frameFlagsClear();
        openGroupMenu();
        return STEP_GROUP_MENU;
    }
    if (mpResearch->isClosePushed()) {
        closeResearch();
        quit(RESULT_CLOSE);
        return mStep;
    }
    if (!mpResearch->isSearchPushed()) return mStep;
    // The page may have no name box; the search then runs with an empty name. The name is stored
    // in the page first and read back from it for the request.
    engine::EditBox* box = mpResearch->getNameBox();
    mpResearch->setSearchName(box ? box->getText() : std::string());
    if (mpConnect)
        mpConnect->getRoomRecruitList(mpResearch->getStyle(), mpResearch->getActiveTime(), mpResearch->getLeagueClass(),
                                      mpResearch->getStrength(), mpResearch->getSearchName());
    return STEP_WAIT_RESEARCH;
}

int ChatCtrl::stepWaitResearch() {
    if (isBusy()) return mStep;
    closeResearch();
    // The list opens whatever the number of rooms found, even none.
    openSearchList();
    return STEP_SEARCH_LIST;
}

int ChatCtrl::stepSearchList() {
    if (!mpSearchList) return mStep;
    // Back wins if back and close are both set, because close is tested with back excluded.
    const bool back = mpSearchList->isBackPushed();
    if (!back && mpSearchList->isClosePushed()) {
        closeSearchList();
        quit(RESULT_CLOSE);
        return mStep;
    }
    const int result = mpSearchList->getResult();
    if (result == UIChatSearchList::RESULT_DETAIL) {
        const int index = mpSearchList->getSelectedIndex();
        const ChatRecruitmentInfoList& results = mpSearchList->getResults();
        // Cleared before the index is tested, so that a bad index is dropped once and not looked
        // at again in the next frame.
        mpSearchList->clearResult();
        if (index < 0 || static_cast<size_t>(index) >= results.size()) return mStep;
        // Hidden and not closed: stepRecruitment shows the same results again when the player goes
        // back.
        UIUtil::hideUI(mpSearchList);
        // A copy of the chosen room, since the detail, the question and the request still need it
        // after the list has been left.
        mChosenRecruitment = results[static_cast<size_t>(index)];
        return STEP_WAIT_SEARCH_LIST;
    }
    if (back || result == UIChatSearchList::RESULT_OK) {
        closeSearchList();
        frameFlagsClear();
        openResearch();
        return STEP_RESEARCH;
    }
    return mStep;
}

int ChatCtrl::stepWaitSearchList() {
    openRecruitmentDetail(UIChatRecruitmentDetail::MODE_APPLY, mChosenRecruitment, mChosenRecruitment.memberCount);
    return STEP_RECRUITMENT;
}

int ChatCtrl::stepRecruitment() {
    if (frameBack()) {
        closeRecruitmentDetail();
        frameFlagsClear();
        if (mpSearchList) UIUtil::unhideUI(mpSearchList);
        // The list is shown again without a new setup, so its title has to be set here.
        if (CslTownBasisWindow* f = frame()) f->setTitle(kSearchTitleIcon, "GCHAT_SEARCHLIST_TITLE", nullptr);
        return STEP_SEARCH_LIST;
    }
    if (frameClose()) {
        closeSearchList();
        closeRecruitmentDetail();
        quit(RESULT_CLOSE);
        return mStep;
    }
    if (mpRecruitDetail && mpRecruitDetail->getResult() == UIChatRecruitmentDetail::RESULT_OK) {
        // The OK is used up here, because the question set up below gives its answer through the
        // same result.
        mpRecruitDetail->clearResult();
        closeDialog();
        mpRecruitDetail->setupDialog(mChosenRecruitment);
        return STEP_WAIT_RECRUITMENT;
    }
    return mStep;
}

int ChatCtrl::stepWaitRecruitment() {
    if (!mpRecruitDetail) return mStep;
    const int result = mpRecruitDetail->getResult();
    // Read and cleared in one pass, so each answer is acted on once. With no answer the step stays
    // and looks again in the next frame.
    mpRecruitDetail->clearResult();
    if (result == UIChatRecruitmentDetail::RESULT_APPLY) {
        // The whole room ID, as the search gave it.
        if (mpConnect) mpConnect->requestRoomApply(mChosenRecruitment.chatRoomID);
        return STEP_END_RECRUITMENT;
    }
    // The detail is still open, so the player can read on or press OK again.
    if (result == UIChatRecruitmentDetail::RESULT_REFUSE) return STEP_RECRUITMENT;
    return mStep;
}

void ChatCtrl::requestRoomApplyCallback(bool failed) {
    // Ignores an answer that arrives when the application is no longer being waited for.
    if (mStep != STEP_END_RECRUITMENT) return;
    if (failed) {
        // A failed application goes straight back to the search conditions without a dialog; a
        // success opens the confirmation, which stepEndRecruitment waits for.
        closeSearchList();
        closeRecruitmentDetail();
        frameFlagsClear();
        openResearch();
        mStep = STEP_RESEARCH;
        return;
    }
    openTextDialog("DLT_MSG_GCHAT_RECRUITMENT_CONFIRM");
}

int ChatCtrl::stepEndRecruitment() {
    // Both must be over, the request and its confirmation dialog. The request is tested too
    // because the dialog does not exist until the answer has come.
    if (isBusy() || isWaiting(mpDialog)) return mStep;
    closeSearchList();
    closeRecruitmentDetail();
    frameFlagsClear();
    closeDialog();
    openResearch();
    return STEP_RESEARCH;
}

}  // namespace CslTown
