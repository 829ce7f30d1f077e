/*
 * Runs the stadium's waiting rooms: an entry screen where the player picks 2 vs 2 or 3 vs 3, a 1
 * vs 1 host room, and a host and a member room for either team size. AuiStdmRoom::init lays out
 * the slots, takes a poller from the subclass's makePolling and schedules the frame update. From
 * then on the poller's mode, member list and creation date feed step(), a state machine on mStep
 * that redraws members, watches the countdown and buttons, and ends by switching the lobby's mode.
 * The poller is also the way back: steps set its start request or expel queue.
 */
#include "BattleEntry/AuiStdmRooms.h"

#include <algorithm>
#include <string>

#include "BattleEntry/AuiActCmdCtrl.h"
#include "BattleEntry/AuiCtrl.h"
#include "BattleEntry/AuiEntryKit.h"
#include "BattleEntry/AuiStdmEntry.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/ui/CsltBattleEventBorad.h"
#include "CastleTown/CsltUICodeDialog.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "Util/Sound/SoundManager.h"
#include "engine/ui/Widget.h"

namespace CslTown {

namespace kit = AuiEntryKit;
using engine::ui::Widget;

namespace {

constexpr int kEntryIcon = 103;
// Subtracted from the y position of two team images in the 2 vs 2 layout only.
constexpr float kTeamImageDrop = 60.f;
// Every slot shows the unknown unit.
constexpr int kUnknownUnit = 1;

// The widgets the 1 vs 1 rooms do without.
const char* const kHiddenIn1vs1[] = {
    "group", "AuiVsBase.go_button", "AuiVsBase.decision_button", "decision_image", "icon_time", "time_text1",
    "time_text2", "time_text3", "NL_time", "AuiVsBase.refusal_button2", "AuiVsBase.refusal_button3",
    "icon_friend2", "icon_friend3", "icon_friend4", "icon_friend5", "icon_friend6", "icon_star1", "icon_star2",
    "icon_star3", "icon_star4", "icon_star5", "icon_star6",
};


void setTitle(int icon, const char* textID) {
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(icon, textID, nullptr);
}

// Sets back and close together; without a lobby it does nothing.
void backClose(bool on) {
    if (AuiCtrl* lobby = AuiCtrl::getInstance()) lobby->setBackCloseEnable(on, on);
}

}  // namespace

// --- the team entry

AuiStdmMulti::AuiStdmMulti() : BuiBase(kScreenName, kLayoutFile), Singleton<AuiStdmMulti>(this) {}

AuiStdmMulti* AuiStdmMulti::create() { return kit::makeScreen<AuiStdmMulti>([] { return new AuiStdmMulti(); }); }

bool AuiStdmMulti::init() {
    if (!BuiBase::init()) return false;
    setTitle(kEntryIcon, "AUI_TXT_TTL_STADIUM");
    Widget* root = getRootWidget();
    Widget* two = getChildByNameRec(root, "AuiStdmMulti.frame1_button");
    Widget* three = getChildByNameRec(root, "AuiStdmMulti.frame2_button");
    kit::setText(two, "title", kit::text("AUI_TXT_TEAM2vs2_ENTRY"));
    kit::setText(two, "text1", kit::text("AUI_TXT_TEAM2vs2_DESC"));
    kit::setText(three, "title", kit::text("AUI_TXT_TEAM3vs3_ENTRY"));
    kit::setText(three, "text1", kit::text("AUI_TXT_TEAM3vs3_DESC"));
    // No ticket is needed.
    kit::show(getChildByNameRec(root, "team_obi"), false);
    // Each frame gets one board kind, 20 for 2 vs 2 and 21 for 3 vs 3. Both are added before the
    // single setUp call. Without a board controller the screen still opens, just without boards.
    if (CsltBattleEventBoradCtrl* boards = CsltBattleEventBoradCtrl::create()) {
        const int twoKinds[] = {20};
        const int threeKinds[] = {21};
        kit::addBoards(boards, getChildByNameRec(root, "pivot_2vs2_signboard"), twoKinds, 1, 0, 0);
        kit::addBoards(boards, getChildByNameRec(root, "pivot_3vs3_signboard"), threeKinds, 1, 1, 0);
        boards->setUp();
    }
    AuiStadiumEntry::setStadiumLook();
    mStep = 0;
    scheduleUpdate();
    return true;
}

void AuiStdmMulti::update(float dt) {
    BuiBase::update(dt);
    // The first frame only moves the step on, so button releases are read from the second frame.
    if (mStep == 0) {
        mStep = 1;
        return;
    }
    static const char* const frames[] = {"AuiStdmMulti.frame1_button", "AuiStdmMulti.frame2_button"};
    const int frame = kit::releasedButton(frames, 2);
    // The index follows the order of the frames array: 0 leaves for mode 125, 1 for mode 129, and
    // a negative value means no button was released.
    if (frame >= 0) kit::leaveFor(this, frame == 0 ? 125 : 129);
}

// --- the rooms' common part

AuiStdmRoom::AuiStdmRoom(int battleKind, int teamSize, bool host, int icon, int leaveMode, int battleMode)
    : AuiVsBase(kLayoutFile),
      mTeamSize(teamSize),
      mbHost(host),
      mLeaveMode(leaveMode),
      mBattleMode(battleMode),
      mIcon(icon) {
    mBattleKind = battleKind;
}

// Calls the virtual makePolling, which is why this work is here and not in the constructor, where
// a subclass's override would not be reached yet. The layout is set up first because a member
// room's makePolling may change the widgets again for a rematch. With no poller it fails before
// the update is scheduled.
bool AuiStdmRoom::init() {
    if (!AuiVsBase::init()) return false;
    setTitle(mIcon, "AUI_TXT_TTL_STADIUM");
    setViewerWindow(false);
    if (mTeamSize == 1) setup1vs1();
    else setupTeam();
    CslTownBtlEntryPolling* poller = makePolling();
    if (!poller) return false;
    // The poller gets its settings before addPoller attaches it. The friend room restriction is
    // passed on by team hosts only; 1 vs 1 and member rooms leave the poller's own value.
    if (AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance) poller->mLeaderUnitID = req->mLeaderUnitID;
    if (mbHost && mTeamSize > 1) {
        if (const AuiCtrl* lobby = AuiCtrl::getInstance()) poller->mbRestriction = lobby->mbFriendRoom;
    }
    kit::addPoller(this, poller);
    mpPolling = poller;
    AuiStadiumEntry::setStadiumLook();
    mStep = 0;
    scheduleUpdate();
    return true;
}

void AuiStdmRoom::setup1vs1() {
    setEnabledAndVisibility(kHiddenIn1vs1, static_cast<int>(std::size(kHiddenIn1vs1)), false, false);
    setEnabledDecideButton(false, true);
    setEnabledNearButton(false);
    setEnabledAttackButton(false);
    // Only slots 1 and 4 are used: 1 for the player, 4 for the opponent. setupUserInfo places
    // members in the same two slots, so the numbers must change together.
    for (int slot = 0; slot < kSlotCount; ++slot) setEnabledUser(slot, slot == 1 || slot == 4);
    setEntry(4);
    setEnabledUmap(4, false);
    setupImageYou(true);
    const std::string unknown = kit::text("TRP_UN_NAME");
    // Draws the player at once from the local name, with castle level and wins at 0, until the
    // first member list replaces it.
    setupUserInfo1(1, GetCurrentUserName().c_str(), kUnknownUnit, unknown.c_str(), 0, 0, false, false, 0, 0.f, true);
    setEnabledLeaveButton(true);
}

void AuiStdmRoom::setupTeam() {
    if (mTeamSize == 2) {
        setup2vs2Layout();
        for (const char* name : {"image_you_team_0", "image_partner_team"}) {
            // The move is relative to the present position, so running this setup twice would
            // lower the images by 120 instead of 60.
            if (Widget* w = widget(name)) w->setPosition(w->getPosition() - engine::Point(0.f, kTeamImageDrop));
        }
    }
    setupImagePartner2(false);
    initUmap();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // The remainder is the place within a side, so both sides open the same places. For a team
        // of 2, places 0 and 1 of each side await an entry and place 2 is hidden.
        const bool used = slot % kSideSize < mTeamSize;
        if (used) setEntry(slot);
        else setEnabledUser(slot, false);
    }
    setEnabledLeaveButton(true);
    setEnabledNearButton(false);
    if (mbHost) {
        setEnabledDecideButton(true, false);
        setDecideButtonBright(false);
    } else {
        setEnabledDecideButton(false, false);
        setEnabledAttackButton(false);
    }
}

void AuiStdmRoom::place(const ClientInfo& member, int slot, bool showReject) {
    const std::string unknown = kit::text("TRP_UN_NAME");
    const bool me = member.mUserID == GetCurrentUserID();
    // The reject button is withheld from the player's own slot, whatever the caller asks for.
    setupUserInfo1(slot, member.mName.c_str(), kUnknownUnit, unknown.c_str(), member.mCastleLv, member.mWinCount,
                   member.mbFriend, showReject && !me, 0, 0.f, me);
}

// With sort set, the poller's members are sorted first; without it, mMemberInfoArr is drawn as it
// stands, which the host relies on after erasing a rejected member.
void AuiStdmRoom::setupUserInfo(bool sort) {
    if (!mpPolling) return;
    if (sort) sortMemberInfo(mpPolling->mMembers);
    if (mTeamSize == 1) {
        bool mine = false, theirs = false;
        int shown = 0;
        for (const ClientInfo& member : mMemberInfoArr) {
            if (shown >= 2) break;
            if (member.mUserID == 0) continue;
            // The first member found on either side wins; further ones are skipped, as are entries
            // with user ID 0. The loop ends once both slots are filled.
            if (member.mbMyTeam && !mine) {
                place(member, 1, false);
                mine = true;
            } else if (!member.mbMyTeam && !theirs) {
                place(member, 4, false);
                theirs = true;
            } else {
                continue;
            }
            ++shown;
        }
        playMatchingParentSE(static_cast<int>(mMemberInfoArr.size()));
        // The flag is cleared on reading, so a text is set once for each time the poller raises
        // it.
        if (mpPolling->mbHasText1) {
            mpPolling->mbHasText1 = false;
            setUnderText(mpPolling->mText1.c_str());
        }
        return;
    }
    // The next free slot of each side. For a team of 2, the own side fills slots 0 and 1, the
    // other side kSideSize and kSideSize + 1; members beyond that are not drawn.
    int next[2] = {0, kSideSize};
    for (ClientInfo& member : mMemberInfoArr) {
        if (mbHost && member.mUserID == 0) continue;
        const int side = member.mbMyTeam ? 0 : 1;
        if (next[side] >= side * kSideSize + mTeamSize) continue;
        const int slot = next[side]++;
        // Kept so that a pushed reject button, which reports a slot, can be traced back to its
        // member.
        member.mIndex = slot;
        place(member, slot, mbHost && !mbDecided);
    }
    // Slots left over go back to the waiting look, otherwise a member who has left would stay on
    // screen.
    for (int side = 0; side < 2; ++side)
        for (int slot = next[side]; slot < side * kSideSize + mTeamSize; ++slot) setEntry(slot);
    if (mbHost) {
        // Only the own side counts: in 2 vs 2, next[0] must reach 2. Once the host has decided, a
        // later refresh must not light the button again.
        if (next[0] >= mTeamSize && !mbDecided) setDecideButtonBright(true);
        playMatchingParentSE(static_cast<int>(mMemberInfoArr.size()));
    } else {
        // Member rooms start their countdown here, on a refresh, since their step() never does;
        // hosts start theirs in step 0.
        kickCountDown(mpPolling->mCreateDate.c_str(), true);
        playMatchingChildSE(static_cast<int>(mMemberInfoArr.size()));
    }
}

void AuiStdmRoom::update(float dt) {
    AuiVsBase::update(dt);
    // The step functions and their helpers use mpPolling unchecked and rely on this test.
    if (mpPolling) step(dt);
}

// During maintenance, replaces an open code dialog with the error dialog and moves to step next,
// which must be one that calls afterDialog. True tells the caller to do nothing more this frame.
bool AuiStdmRoom::maintenance(int next) {
    if (!kit::battleMaintenance()) return false;
    if (CsltUICodeDialog* code = CsltUICodeDialog::mpInstance) code->removeFromParent();
    ErrorDialog::create("DLT_ERR_BTL_MAINTE", kit::dialogLayer(), nullptr, nullptr);
    mStep = next;
    return true;
}

bool AuiStdmRoom::failed(int next) {
    if (mpPolling->mPollingMode != CslTownBtlEntryPolling::POLLING_MODE_FAILED) return false;
    if (AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance) req->createErrorDialog(mpPolling->mErrorCode);
    mStep = next;
    return true;
}

// Takes the update flag down before redrawing, so one member list is drawn once. True means the
// slots and mMemberInfoArr have just changed.
bool AuiStdmRoom::refreshed() {
    if (!mpPolling->mbMemberInfoUpdated) return false;
    mpPolling->mbMemberInfoUpdated = false;
    setupUserInfo(true);
    return true;
}

void AuiStdmRoom::restartCountDown() {
    // Lowered first so that the kick starts afresh from the poller's present creation date.
    mbCountDownRunning = false;
    kickCountDown(mpPolling->mCreateDate.c_str(), !mbHost);
}

void AuiStdmRoom::leave(int mode) { kit::switchMode(this, mode); }

// Called every frame while an error dialog is up, and does nothing until a button is recorded. The
// step is then parked on a value without a case, so the mode is switched only once.
void AuiStdmRoom::afterDialog(int mode, int next) {
    if (ErrorDialog::sLastButton == UIDialogBase::DLG_BTN_NONE) return;
    mStep = next;
    backClose(true);
    leave(mode);
}

// --- the 1 vs 1 host

AuiStdm1PPol::AuiStdm1PPol() : AuiStdmRoom(111, 1, true, 110, 118, 121), Singleton<AuiStdm1PPol>(this) {}

AuiStdm1PPol* AuiStdm1PPol::create() { return kit::makeScreen<AuiStdm1PPol>([] { return new AuiStdm1PPol(); }); }

CslTownBtlEntryPolling* AuiStdm1PPol::makePolling() { return CslTownBtlEntryPolling::createStadium1vs1Parent(); }

void AuiStdm1PPol::step(float dt) {
    CslTownBtlEntryPolling* poller = mpPolling;
    // Step 0 waits for the first answer and requests the start, 1 waits again and restarts the
    // countdown, 2 looks for an opponent, 3 hands over to the battle. Steps 4 and 5 wait on the
    // failure and maintenance dialogs, and 7 is idle.
    switch (mStep) {
    case 0:
        if (poller->mbWaitingAnswer) break;
        if (failed(4)) break;
        setTextOnClock(CLOCK_TEXT_NONE);
        kickCountDown(poller->mCreateDate.c_str(), false);
        // Nothing to press but leave: the start is asked for at once.
        poller->mbStartRequested = true;
        mStep = 1;
        break;
    case 1:
        if (poller->mbWaitingAnswer) break;
        if (failed(4)) break;
        restartCountDown();
        mStep = 2;
        break;
    case 2:
        // Maintenance is tested first and ends the test, so at most one of the two dialogs opens
        // in a frame.
        if (maintenance(5) || failed(4)) break;
        if (countDownOver()) {
            cancel();
            leave(mLeaveMode);
            return;
        }
        if (refreshed()) break;
        if (poller->mPollingMode == CslTownBtlEntryPolling::POLLING_MODE_MATCHED) {
            mStep = 3;
            backClose(false);
            setEnabledLeaveButton(false);
            mTimer = kHandOverSeconds;
        } else if (isPushedLeaveButton()) {
            accept(false);
            // The leave button goes to mode 2, while a run-out countdown goes to mLeaveMode, 118
            // here.
            leave(2);
            return;
        }
        break;
    case 3:
        // The result is ignored on purpose: an opponent's data arriving during the hand-over is
        // still drawn, and the timer runs on.
        refreshed();
        mTimer -= dt;
        if (mTimer <= 0.f) {
            leave(mBattleMode);
            return;
        }
        break;
    case 4: afterDialog(mLeaveMode, 7); return;
    case 5: afterDialog(7, 7); return;
    default: break;
    }
}

// --- the team hosts

void AuiStdmTeamHost::step(float dt) {
    CslTownBtlEntryPolling* poller = mpPolling;
    // Step 2 gathers the team, 3 waits for opponents after the host has decided, 4 runs the
    // hand-over timer, 5 and 6 wait on dialogs, and 7 is idle.
    switch (mStep) {
    case 0:
        kickCountDown(poller->mCreateDate.c_str(), false);
        mStep = 1;
        break;
    case 1: mStep = 2; break;
    case 2: {
        if (maintenance(6) || failed(5)) break;
        if (countDownOver()) {
            cancel();
            leave(mLeaveMode);
            return;
        }
        if (refreshed()) break;
        if (isPushedDecideButton()) {
            mStep = 3;
            // Must be set before the next redraw, which uses it to drop the reject buttons and to
            // keep the decide button from lighting up.
            mbDecided = true;
            poller->mbStartRequested = true;
            setDecideButtonBright(false);
            accept(false);
            break;
        }
        if (isPushedLeaveButton()) {
            cancel();
            leave(mLeaveMode);
            return;
        }
        const int slot = getPushedRejectButton();
        if (slot >= 1) {
            auto shown = std::find_if(mMemberInfoArr.begin(), mMemberInfoArr.end(),
                                      [&](const ClientInfo& m) { return m.mIndex == slot && m.mUserID != 0; });
            if (shown != mMemberInfoArr.end()) {
                // The user ID is read for the queue and the poller's map before the array entry
                // goes, because erasing it invalidates the iterator. Removing the member from both
                // lists keeps the next sort from bringing them back from the old data.
                poller->mExpelQueue.push_back(static_cast<int>(shown->mUserID));
                poller->mMembers.erase(shown->mUserID);
                mMemberInfoArr.erase(shown);
                // Redrawing also renumbers: if slot 1 of three is rejected, the member from slot 2
                // moves to slot 1 and gets that mIndex.
                setupUserInfo(false);
                acceptCloseVoice2();
                setAttackButtonBright(false);
            }
            // Done even if no member matched, so a release on an empty slot is dropped too.
            if (InputManager* input = InputManager::getInstance()) input->clearLastReleased();
        }
        break;
    }
    case 3:
        if (maintenance(6) || failed(5)) break;
        if (countDownOver() || poller->mPollingMode == CslTownBtlEntryPolling::POLLING_MODE_ROOM_CLOSED) {
            cancel();
            leave(mLeaveMode);
            return;
        }
        if (refreshed()) break;
        if (poller->mPollingMode == CslTownBtlEntryPolling::POLLING_MODE_MATCHED) {
            mTimer = kHandOverSeconds;
            mStep = 4;
        } else if (isPushedLeaveButton()) {
            accept(false);
            leave(mLeaveMode);
            return;
        }
        break;
    case 4:
        mTimer -= dt;
        if (mTimer <= 0.f) {
            leave(mBattleMode);
            return;
        }
        break;
    case 5: afterDialog(mLeaveMode, 7); return;
    case 6: afterDialog(7, 7); return;
    default: break;
    }
}

// --- the team members

CslTownBtlEntryPolling* AuiStdmTeamMember::makePolling() {
    AuiCtrl* lobby = AuiCtrl::getInstance();
    if (lobby && lobby->mbLeagueRematch) {
        // Re-matching after a battle: the league's own poller serves it.
        lobby->mbLeagueRematch = false;
        mbRematching = true;
        setEnabledLeaveButton(true);
        setRematchWarning(mTeamSize);
        return CslTownBtlEntryPolling::createLeagueRematching();
    }
    // The room to join is read from the static mSelectedParent, so it must be filled before this
    // screen is initialised.
    return makeOwnPolling(static_cast<unsigned long long>(AuiActCmdCtrl::mSelectedParent.mToken));
}

void AuiStdmTeamMember::step(float dt) {
    CslTownBtlEntryPolling* poller = mpPolling;
    switch (mStep) {
    case 0: mStep = 1; break;
    case 1: {
        if (maintenance(4) || failed(3)) break;
        if (countDownOver()) {
            // A rematch that finds nobody leaves the matching and explains it in a dialog, then
            // waits in step 5; an ordinary room just cancels and leaves.
            if (mbRematching) {
                CslTownBtlEntryPolling::LeaveMatching(0, true);
                ErrorDialog::create("DLT_TRP_NO_ENEMY", kit::dialogLayer(), nullptr, nullptr);
                mStep = 5;
                break;
            }
            cancel();
            leave(mLeaveMode);
            return;
        }
        if (isPushedLeaveButton()) {
            accept(false);
            leave(mLeaveMode);
            return;
        }
        // Unlike the host rooms, this goes on to the mode test in the same frame unless the player
        // has to leave.
        if (refreshed()) {
            const int mode = poller->mPollingMode;
            if (isRejectedMe() || mode == CslTownBtlEntryPolling::POLLING_MODE_END ||
                mode == CslTownBtlEntryPolling::POLLING_MODE_FAILED) {
                acceptCloseVoice2();
                leave(mLeaveMode);
                return;
            }
        }
        if (poller->mPollingMode == CslTownBtlEntryPolling::POLLING_MODE_MATCHED) {
            // Asked again because a match can be seen in a frame without a new member list, where
            // the test above is skipped.
            if (isRejectedMe()) {
                acceptCloseVoice2();
                leave(mLeaveMode);
                return;
            }
            if (AuiCtrl* lobby = AuiCtrl::getInstance()) lobby->setBackCloseEnable(false, false);
            mTimer = kHandOverSeconds;
            mStep = 2;
        } else if (poller->mPollingMode == CslTownBtlEntryPolling::POLLING_MODE_ROOM_CLOSED) {
            cancel();
            leave(mLeaveMode);
            return;
        }
        break;
    }
    case 2:
        mTimer -= dt;
        if (mTimer <= 0.f) {
            leave(mBattleMode);
            return;
        }
        break;
    case 3: afterDialog(mLeaveMode, 6); return;
    case 4: afterDialog(7, 6); return;
    // Same exit as step 3, reached from the rematch dialog. As 5 is taken here, the idle step is
    // 6.
    case 5: afterDialog(mLeaveMode, 6); return;
    default: break;
    }
}

// --- the four team rooms

AuiStdm2PPol::AuiStdm2PPol() : AuiStdmTeamHost(112, 2, true, 111, 124, 126), Singleton<AuiStdm2PPol>(this) {}
AuiStdm3PPol::AuiStdm3PPol() : AuiStdmTeamHost(113, 3, true, 112, 124, 130), Singleton<AuiStdm3PPol>(this) {}
// The arguments are battle kind, team size, host, title icon, leave mode and battle mode. Host and
// member of one size share kind and icon (112 and 111 for 2 vs 2) but go to different modes: 124
// and 126 for the host, 123 and 128 for the member.
AuiStdm2CPol::AuiStdm2CPol() : AuiStdmTeamMember(112, 2, false, 111, 123, 128), Singleton<AuiStdm2CPol>(this) {}
AuiStdm3CPol::AuiStdm3CPol() : AuiStdmTeamMember(113, 3, false, 112, 123, 132), Singleton<AuiStdm3CPol>(this) {}

AuiStdm2PPol* AuiStdm2PPol::create() { return kit::makeScreen<AuiStdm2PPol>([] { return new AuiStdm2PPol(); }); }
AuiStdm3PPol* AuiStdm3PPol::create() { return kit::makeScreen<AuiStdm3PPol>([] { return new AuiStdm3PPol(); }); }
AuiStdm2CPol* AuiStdm2CPol::create() { return kit::makeScreen<AuiStdm2CPol>([] { return new AuiStdm2CPol(); }); }
AuiStdm3CPol* AuiStdm3CPol::create() { return kit::makeScreen<AuiStdm3CPol>([] { return new AuiStdm3CPol(); }); }

namespace {
// Gives 0 when there is no lobby. Only the two team hosts pass it on; members join by token.
unsigned long long chatRoomID() {
    const AuiCtrl* lobby = AuiCtrl::getInstance();
    return lobby ? lobby->mChatRoomID : 0;
}
}  // namespace

CslTownBtlEntryPolling* AuiStdm2PPol::makePolling() {
    return CslTownBtlEntryPolling::createStadium2vs2Parent(chatRoomID());
}
CslTownBtlEntryPolling* AuiStdm3PPol::makePolling() {
    return CslTownBtlEntryPolling::createStadium3vs3Parent(chatRoomID());
}
CslTownBtlEntryPolling* AuiStdm2CPol::makeOwnPolling(unsigned long long token) {
    return CslTownBtlEntryPolling::createStadium2vs2Child(token);
}
CslTownBtlEntryPolling* AuiStdm3CPol::makeOwnPolling(unsigned long long token) {
    return CslTownBtlEntryPolling::createStadium3vs3Child(token);
}

}  // namespace CslTown
