/*
 * Drives the league waiting rooms for one, two and three a side, as host or as member, with the
 * shape deciding the behaviour. init lays out the slots and attaches a poller; update then runs
 * one of four step machines that read the poller's flags and mode and advance mStep. Both 1 vs 1
 * machines hand over to updateSingleEnd from step 3 on. Step numbers belong to their machine: 3
 * waits for an opponent in the 1 vs 1 rooms and for a team host, but for a dialog in a team
 * member's room.
 */
#include "BattleEntry/AuiLgRoom.h"

#include <string>

#include "BattleEntry/AuiActCmdCtrl.h"
#include "BattleEntry/AuiCtrl.h"
#include "BattleEntry/AuiEntryKit.h"
#include "BattleEntry/CslTownBtlEntryPolling.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/MasterData/MasterValue.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"

namespace CslTown {

namespace kit = AuiEntryKit;

namespace {
// What the 1 vs 1 rooms do not use.
const char* const kSingleHidden[] = {
    "group", "AuiVsBase.go_button", "AuiVsBase.decision_button", "decision_image", "icon_time", "time_text1",
    "time_text2", "time_text3", "NL_time", "AuiVsBase.refusal_button2", "AuiVsBase.refusal_button3",
    "icon_friend2", "icon_friend3", "icon_friend4", "icon_friend5", "icon_friend6", "icon_star1", "icon_star2",
    "icon_star3", "icon_star4", "icon_star5", "icon_star6",
};
constexpr float kTeamImageDrop = 60.f;

}  // namespace

AuiLgRoom::AuiLgRoom(const Shape& shape) : AuiRoomSteps(kLayoutFile, shape) {}

AuiLg1PPol* AuiLg1PPol::create() { return kit::initialised(new AuiLg1PPol()); }
AuiLg1CPol* AuiLg1CPol::create() { return kit::initialised(new AuiLg1CPol()); }
AuiLg2PPol* AuiLg2PPol::create() { return kit::initialised(new AuiLg2PPol()); }
AuiLg2CPol* AuiLg2CPol::create() { return kit::initialised(new AuiLg2CPol()); }
AuiLg3PPol* AuiLg3PPol::create() { return kit::initialised(new AuiLg3PPol()); }
AuiLg3CPol* AuiLg3CPol::create() { return kit::initialised(new AuiLg3CPol()); }

// The key is twice the team size, plus 1 for a member: a 2 vs 2 member gives 2 * 2 + 1 = 5, and
// the default case takes the 7 of a 3 vs 3 member. Members join by the token of the selected room,
// while team hosts pass the lobby's chat room, or 0 without a lobby.
CslTownBtlEntryPolling* AuiLgRoom::createOwnPoller() const {
    const AuiCtrl* lobby = AuiCtrl::getInstance();
    const unsigned long long chat = lobby ? lobby->mChatRoomID : 0;
    const auto token = static_cast<unsigned long long>(AuiActCmdCtrl::mSelectedParent.mToken);
    switch (mShape.teamSize * 2 + (mShape.host ? 0 : 1)) {
    case 2: return CslTownBtlEntryPolling::createLeague1vs1Parent();
    case 3: return CslTownBtlEntryPolling::createLeague1vs1Audience(token);
    case 4: return CslTownBtlEntryPolling::createLeague2vs2Parent(chat);
    case 5: return CslTownBtlEntryPolling::createLeague2vs2Child(token);
    case 6: return CslTownBtlEntryPolling::createLeague3vs3Parent(chat);
    default: return CslTownBtlEntryPolling::createLeague3vs3Child(token);
    }
}

void AuiLgRoom::setupTitle() {
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance)
        frame->setTitle(kTitleIcon, !mShape.host && AuiCtrl::sbViewerMode ? "AUI_TXT_VIEW_LEAGUE" : "AUI_TXT_LG",
                        nullptr);
}

bool AuiLgRoom::init() {
    if (!AuiVsBase::init()) return false;
    AuiCtrl* lobby = AuiCtrl::getInstance();
    const bool viewer = AuiCtrl::sbViewerMode;
    const bool single = mShape.teamSize == 1;
    setupTitle();
    mBattleKind = single ? 11 : mShape.teamSize == 2 ? 13 : 14;
    mbSideBLikeFirstSlot = true;
    initUmap();
    initWin();
    engine::ui::Widget* root = getRootWidget();
    if (single) {
        for (const char* name : kSingleHidden) kit::hideAndDisable(getChildByNameRec(root, name));
        // Slots 0 to 2 are the player's side and 3 to 5 the other. A 1 vs 1 room uses the middle
        // of each, the same 1 and 4 that fillSingle writes to.
        for (int slot = 0; slot < 6; ++slot) setEnabledUser(slot, slot == 1 || slot == 4);
        setEntry(4);
        // Left out for the host, whose own data goes into slot 1 further down.
        if (!mShape.host) setEntry(1);
        setupImageYou(true);
    } else {
        if (mShape.teamSize == 2) {
            setup2vs2Layout();
            kit::moveDown(getChildByNameRec(root, "image_you_team_0"), kTeamImageDrop);
            kit::moveDown(getChildByNameRec(root, "image_partner_team"), kTeamImageDrop);
            // Two a side leaves the third slot of each side, 2 and 5, unused.
            for (int slot : {0, 1, 3, 4}) setEntry(slot);
            setEnabledUser(2, false);
            setEnabledUser(5, false);
        } else {
            for (int slot = 0; slot < 6; ++slot) setEntry(slot);
        }
        setupImagePartner2(false);
    }

    CslTownBtlEntryPolling* poller = nullptr;
    if (lobby && lobby->mbLeagueRematch && canRematch()) {
        // The wish is used up here, so the next room opened does not become a re-match by itself.
        lobby->mbLeagueRematch = false;
        mbRematching = true;
        poller = CslTownBtlEntryPolling::createLeagueRematching();
        setRematchWarning(mShape.teamSize);
        setViewerWindow(false);
        setEnabledLeaveButton(true);
    } else {
        setViewerWindow(true);
        poller = createOwnPoller();
    }
    if (!poller) return false;
    const AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance;
    // A host always brings a leader and a team member does unless viewing; a 1 vs 1 member leaves
    // the poller's value untouched. The value is written before the poller is handed to addPoller.
    const bool takesLeader = mShape.host ? true : (!single && !viewer);
    if (takesLeader && req) poller->mLeaderUnitID = req->getLeaderUnitID();
    if (mShape.host && !single && lobby) poller->mbRestriction = lobby->mbFriendRoom;
    addPoller(poller);

    if (mShape.host && single) {
        setEnabledDecideButton(DataBase::isEnabledAudience() && !viewer, true);
        const PlayerInfo* player = GetCurrentPlayerInfo();
        const int leader = req ? req->getLeaderUnitID() : CslTownBtlEntryPolling::kDefaultLeaderUnitID;
        const std::string name = GetCurrentUserName();
        const std::string unitName = player ? player->getUnitCustomName(leader) : std::string();
        // Drawn from local data, because fillSingle skips slot 1 for the host. Missing player data
        // gives an empty unit name and a count of 0.
        setupUserInfo1(1, name.c_str(), leader, unitName.c_str(), player ? player->mUmapCount : 0, 0, false, false,
                       0, 0.f, true);
    } else if (mShape.host) {
        // The team hosts decide the team; the battle starts once matched.
        setEnabledDecideButton(true, false);
        // Dim until fillTeam finds the host's side full.
        setDecideButtonBright(false);
        setEnabledLeaveButton(true);
        setFirstRoomKind(kit::masterValue(kValueRoomKindSwitch) != 0 ? AuiCtrl::siRoomMode : 0);
    }
    mStep = 0;
    scheduleUpdate();
    return true;
}

// --- drawing the members

void AuiLgRoom::setupUserInfo(bool sort) {
    if (!mpPolling) return;
    if (sort) sortMemberInfo(mpPolling->mMembers);
    if (mShape.teamSize == 1) fillSingle();
    else fillTeam();
    const int count = static_cast<int>(mMemberInfoArr.size());
    if (mShape.host || mShape.teamSize == 1) playMatchingParentSE(count);
    else playMatchingChildSE(count);
    if (mpPolling->mbHasText1) {
        // Cleared on use, so a text is put up once and not again at each redraw.
        mpPolling->mbHasText1 = false;
        setUnderText(mpPolling->mText1.c_str());
    }
}

void AuiLgRoom::fillSingle() {
    const unsigned me = GetCurrentUserID();
    int shown = 0;
    for (CslTownBtlEntryPolling::ClientInfo& member : mMemberInfoArr) {
        // At most two members are drawn, one for each slot in use.
        if (shown >= 2) break;
        // An entry with user ID 0 is not drawn in a host's room and does not count towards the
        // two.
        if (mShape.host && member.mUserID == 0) continue;
        const int slot = member.mbMyTeam ? 1 : 4;
        // The host's own place was filled at set-up.
        if (!(mShape.host && slot == 1)) {
            setupUserInfo1(slot, member.mName.c_str(), member.mLeaderUnitID, member.mLeaderUnitName.c_str(),
                           member.mItem3Count, member.mWinCount, member.mbFriend, false, 0, 0.f,
                           member.mUserID == me);
        }
        member.mIndex = slot;
        ++shown;
    }
    // Only members start the count-down while drawing; the host's is started by its steps.
    if (!mShape.host) kickCountDown(mpPolling->mCreateDate.c_str(), true);
}

void AuiLgRoom::fillTeam() {
    const unsigned me = GetCurrentUserID();
    const int size = mShape.teamSize;
    kit::SideSlots slots{size};
    // Decided once the start was asked for (the poller forgets its wish once sent).
    const bool decided = mShape.host && mStep >= 3;
    for (CslTownBtlEntryPolling::ClientInfo& member : mMemberInfoArr) {
        if (mShape.host && member.mUserID == 0) continue;
        const int slot = slots.take(member.mbMyTeam);
        // A negative slot means that the member's side has no place left; such a member is not
        // drawn and keeps its old index.
        if (slot < 0) continue;
        member.mIndex = slot;
        // Only the host gets reject buttons, only before the start is asked for, and neither for
        // slot 0 nor for the player's own entry.
        const bool reject = mShape.host && !decided && slot != 0 && member.mUserID != me;
        setupUserInfo1(slot, member.mName.c_str(), member.mLeaderUnitID, member.mLeaderUnitName.c_str(),
                       member.mItem3Count, member.mWinCount, member.mbFriend, reject, 0, 0.f, member.mUserID == me);
    }
    // Resets the places nobody took, which clears a member who has left since the last drawing.
    slots.eachFree([this](int slot) { setEntry(slot); });
    if (!mShape.host) kickCountDown(mpPolling->mCreateDate.c_str(), true);
    // For 2 vs 2 the button lights up once slots.left reaches 2. After the start has been asked
    // for it is left alone, or a redraw would light it again.
    if (mShape.host && !decided) setDecideButtonBright(slots.left >= size);
}

// --- shared steps

void AuiLgRoom::restartCountDown(bool child) {
    // Cleared before the kick so that the count is taken up anew from the poller's current
    // creation date.
    mbCountDownRunning = false;
    kickCountDown(mpPolling->mCreateDate.c_str(), child);
}

// The step is the caller's own dialog step: 7 in the 1 vs 1 rooms, 5 for a team member.
void AuiLgRoom::leaveForNoEnemy(int step) {
    mpPolling->leave();
    ErrorDialog::createForCurScene("DLT_LG_NO_ENEMY", -1, nullptr, nullptr);
    mStep = step;
}

void AuiLgRoom::startRematchWait() {
    // Goes straight to the opponent wait that both 1 vs 1 machines share, past the opening and
    // audience steps.
    mStep = 3;
    setTextOnClock(0);
    kickCountDown(mpPolling->mCreateDate.c_str(), false);
    if (mShape.host) backClose(false);
}

// A press of the leave button is looked at first, and members are refreshed only without one. True
// means that the room was cancelled and the mode change asked for, so a caller must not go on with
// the room.
bool AuiLgRoom::leftOrClosed() {
    const bool left = isPushedLeaveButton();
    if (!left) {
        membersChanged();
        if (mpPolling->mPollingMode != CslTownBtlEntryPolling::POLLING_MODE_ROOM_CLOSED) return false;
    }
    cancel();
    if (left && mShape.host) backClose(true);
    toMode(awayMode());
    return true;
}

void AuiLgRoom::update(float dt) {
    AuiRoomSteps::update(dt);
    // The step machines below use the poller without testing it, so this check is their
    // precondition.
    if (!mpPolling) return;
    if (mShape.teamSize == 1) {
        if (mShape.host) updateSingleHost(dt);
        else updateSingleChild(dt);
    } else if (mShape.host) {
        updateTeamHost(dt);
    } else {
        updateTeamChild(dt);
    }
}

void AuiLgRoom::updateSingleHost(float dt) {
    using P = CslTownBtlEntryPolling;
    P& poll = *mpPolling;
    switch (mStep) {
    case 0:
        // A re-match waits for its opponent at once; this frame's checks would undo it.
        if (mbRematching) {
            startRematchWait();
            break;
        }
        // The mode is judged only once the answer to the opening request is in.
        if (poll.mbWaitingAnswer) break;
        if (poll.mPollingMode == P::POLLING_MODE_FAILED) {
            if (AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance) req->createErrorDialog(poll.mErrorCode);
            // Step 5 lies in updateSingleEnd, which leaves the room after the dialog.
            mStep = 5;
        } else if (DataBase::isEnabledAudience()) {
            setTextOnClock(1);
            kickCountDownForAudienceEntry(poll.mCreateDate.c_str());
            mStep = 1;
        } else {
            setTextOnClock(0);
            kickCountDown(poll.mCreateDate.c_str(), false);
            // With no audience there is nothing to wait for, so the start is requested at once and
            // step 1 is skipped.
            poll.mbStartRequested = true;
            mStep = 2;
        }
        break;
    case 1:
        if (maintenanceOrFailure(6, 5)) break;
        // The end of the count-down starts the battle search just as the button does; the inner
        // test limits accept to a real press.
        if (countDownOver() || isPushedDecideButton()) {
            if (isPushedDecideButton()) accept(false);
            setTextOnClock(2);
            mStep = 2;
            poll.mbStartRequested = true;
            setDecideButtonBright(false);
            backClose(false);
            break;
        }
        leftOrClosed();
        break;
    case 2:
        // Waits for the answer to the start request. The count-down is restarted only afterwards,
        // from the creation date the poller then holds.
        if (poll.mbWaitingAnswer) break;
        if (poll.mPollingMode == P::POLLING_MODE_FAILED) {
            if (AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance) req->createErrorDialog(poll.mErrorCode);
            mStep = 5;
            break;
        }
        restartCountDown(false);
        mStep = 3;
        break;
    default: updateSingleEnd(dt); break;
    }
}

void AuiLgRoom::updateSingleChild(float dt) {
    using P = CslTownBtlEntryPolling;
    P& poll = *mpPolling;
    switch (mStep) {
    case 0:
        // A re-match waits for its opponent at once; this frame's checks would undo it.
        if (mbRematching) {
            startRematchWait();
            break;
        }
        if (poll.mbWaitingAnswer) break;
        if (poll.mPollingMode == P::POLLING_MODE_FAILED) {
            if (AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance) req->createErrorDialog(poll.mErrorCode);
            mStep = 5;
            break;
        }
        setTextOnClock(1);
        kickCountDownForAudienceEntry(poll.mCreateDate.c_str());
        mStep = 1;
        break;
    case 1:
        if (maintenanceOrFailure(6, 5)) break;
        // Any state other than 1 ends the audience wait. Step 2 is not used by a member, as the
        // start request is the host's business.
        if (poll.mRoomState != 1) {
            setTextOnClock(2);
            restartCountDown(true);
            mStep = 3;
            break;
        }
        leftOrClosed();
        break;
    default: updateSingleEnd(dt); break;
    }
}

// Steps 3 on of both 1 vs 1 rooms: waiting for the opponent, the hand-over
// and the dialogs. The host returns to the entry, the member to the rooms.
void AuiLgRoom::updateSingleEnd(float dt) {
    using P = CslTownBtlEntryPolling;
    P& poll = *mpPolling;
    const int away = awayMode();
    switch (mStep) {
    case 3:
        if (maintenanceOrFailure(6, 5)) break;
        if (countDownOver()) {
            // A re-match explains the missing opponent in a dialog first and leaves from step 7;
            // an ordinary room is cancelled and left at once.
            if (mbRematching) {
                leaveForNoEnemy(7);
                break;
            }
            cancel();
            if (mShape.host) backClose(true);
            toMode(away);
            return;
        }
        membersChanged();
        // Tested before the leave button, so a press in the frame of the match has no effect, and
        // the button is then disabled.
        if (poll.mPollingMode == P::POLLING_MODE_MATCHED) {
            waitForBattle(4);
            setEnabledLeaveButton(false);
            break;
        }
        // Only the member leaves on a closed room here.
        if (!mShape.host && poll.mPollingMode == P::POLLING_MODE_ROOM_CLOSED) {
            cancel();
            toMode(away);
            return;
        }
        if (isPushedLeaveButton()) {
            accept(false);
            if (mShape.host) backClose(true);
            toMode(!mShape.host && AuiCtrl::sbViewerMode ? 25 : 2);
            return;
        }
        break;
    case 4:
        membersChanged();
        battleStarted(dt);
        break;
    case 5:
    case 6:
    // The three dialog steps differ only in the mode that follows: 5 leads to the usual way out, 6
    // to mode 7 and 7 to mode 8.
    case 7: leftAfterDialog(mStep == 5 ? away : mStep == 6 ? 7 : 8, 8, true); break;
    default: break;
    }
}

void AuiLgRoom::updateTeamHost(float dt) {
    using P = CslTownBtlEntryPolling;
    P& poll = *mpPolling;
    switch (mStep) {
    case 0:
    case 1: hostOpeningStep(); break;
    case 2: {
        if (hostWaitOver()) break;
        membersChanged();
        if (isPushedDecideButton()) {
            accept(false);
            // Set together with the request, so that the next fillTeam already treats the team as
            // decided and offers no more rejections.
            mStep = 3;
            poll.mbStartRequested = true;
            setDecideButtonBright(false);
            break;
        }
        if (isPushedLeaveButton()) {
            cancel();
            backToChat(2);
            return;
        }
        rejectPressed();
        break;
    }
    case 3:
        if (hostWaitOver()) break;
        // A room closed after the start request leads to mode 25, while leaving by the button
        // leads to 2.
        if (poll.mPollingMode == P::POLLING_MODE_ROOM_CLOSED) {
            cancel();
            backToChat(25);
            return;
        }
        membersChanged();
        // Comes before the leave button, so a match found in the same frame wins over a press.
        if (poll.mPollingMode == P::POLLING_MODE_MATCHED) {
            startWait();
            mStep = 4;
            break;
        }
        if (isPushedLeaveButton()) {
            accept(false);
            backToChat(2);
            return;
        }
        break;
    case 4: battleStarted(dt); break;
    case 5:
        if (errorDialogOpen()) break;
        // Step 7 has no case here, so the way back to the chat is taken once.
        mStep = 7;
        backToChat(25);
        return;
    case 6: leftAfterDialog(7, 7, false); break;
    default: break;
    }
}

void AuiLgRoom::updateTeamChild(float dt) {
    using P = CslTownBtlEntryPolling;
    P& poll = *mpPolling;
    // Only the 2 vs 2 member tells a re-match that too few came.
    const bool shortageNotice = mbRematching && mShape.teamSize == 2;
    // Shared by the two places where a 2 vs 2 re-match can fail for want of members. Step 3 then
    // waits for the dialog and leads to mode 25.
    auto shortage = [this]() {
        mpPolling->leave();
        ErrorDialog::createForCurScene("DLT_BTLERR_CANNOT_START_BY_CLIENT_SHORTAGE", -1, nullptr, nullptr);
        mStep = 3;
    };
    switch (mStep) {
    case 0: mStep = 1; break;
    case 1:
        if (maintenanceOrFailure(4, 3)) break;
        if (countDownOver()) {
            if (mbRematching) {
                leaveForNoEnemy(5);
                break;
            }
            cancel();
            toMode(25);
            return;
        }
        if (isPushedLeaveButton()) {
            accept(false);
            toMode(25);
            return;
        }
        // The poll mode is looked at here only in a frame in which membersChanged returns true,
        // since the test stops at the first false part.
        if (membersChanged() && (isRejectedMe() || poll.mPollingMode == P::POLLING_MODE_END ||
                                 poll.mPollingMode == P::POLLING_MODE_FAILED)) {
            if (shortageNotice) {
                shortage();
                break;
            }
            acceptCloseVoice2();
            toMode(25);
            return;
        }
        if (poll.mPollingMode == P::POLLING_MODE_MATCHED) {
            // Asked again because the test above is skipped when the members did not change in
            // this frame; a rejected player must not go on to wait for the battle.
            if (isRejectedMe()) {
                acceptCloseVoice2();
                toMode(25);
                return;
            }
            waitForBattle(2);
            break;
        }
        if (poll.mPollingMode == P::POLLING_MODE_ROOM_CLOSED) {
            if (shortageNotice) {
                shortage();
                break;
            }
            cancel();
            toMode(25);
            return;
        }
        break;
    case 2: battleStarted(dt); break;
    case 3:
    case 4:
    // Step 4 leads to mode 7; 3 and 5 both return to mode 25.
    case 5: leftAfterDialog(mStep == 4 ? 7 : 25, 6, true); break;
    default: break;
    }
}

}  // namespace CslTown
