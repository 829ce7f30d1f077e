/*
 * Runs six kinds of versus waiting room from one class, told apart by the team size and the host
 * flag in mShape. init arranges the shared layout, attaches a poller and schedules update, which
 * then drives updateHost or updateMember as a step machine on mStep. The poller supplies the
 * members and the polling mode; setupUserInfo sorts the members, and fillHost or fillMember places
 * them in slots 0 to 2 for one side and 3 to 5 for the other. Without a poller no step work is
 * done, and the host's step number also decides how its slots are drawn.
 */
#include "BattleEntry/AuiStVsRoom.h"

#include <string>

#include "BattleEntry/AuiActCmdCtrl.h"
#include "BattleEntry/AuiCtrl.h"
#include "BattleEntry/AuiEntryKit.h"
#include "BattleEntry/CslTownBtlEntryPolling.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/MainController.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/InputManager.h"

namespace CslTown {

namespace kit = AuiEntryKit;

namespace {
// What the 1 vs 1 member does not use.
const char* const kSingleMemberHidden[] = {
    "AuiVsBase.go_button",       "AuiVsBase.decision_button", "icon_time",
    "time_text1",                "time_text2",                "time_text3",
    "AuiVsBase.team_a_button2",  "AuiVsBase.team_a_button3",  "AuiVsBase.team_b_button4",
    "AuiVsBase.team_b_button5",  "AuiVsBase.team_b_button6",
};
// Team images move down by this much in 1 vs 1 and by the next value in 2 vs 2; a 3 vs 3 room uses
// all six slots and leaves the images where the layout put them.
constexpr float kSingleImageDrop = 100.f;
constexpr float kPairImageDrop = 60.f;
const engine::Color3B kWarning(255, 24, 24);

}  // namespace

// The constructor has stored the shape before kit::initialised gets the room, and init depends on
// that, since it branches on size and role from its first lines.
AuiStVsn1PPol* AuiStVsn1PPol::create() { return kit::initialised(new AuiStVsn1PPol()); }
AuiStVsn1CPol* AuiStVsn1CPol::create() { return kit::initialised(new AuiStVsn1CPol()); }
AuiStVsn2PPol* AuiStVsn2PPol::create() { return kit::initialised(new AuiStVsn2PPol()); }
AuiStVsn2CPol* AuiStVsn2CPol::create() { return kit::initialised(new AuiStVsn2CPol()); }
AuiStVsn3PPol* AuiStVsn3PPol::create() { return kit::initialised(new AuiStVsn3PPol()); }
AuiStVsn3CPol* AuiStVsn3CPol::create() { return kit::initialised(new AuiStVsn3CPol()); }

// All six rooms load the same layout file, so whatever a smaller room has no use for must be
// hidden or switched off in init.
AuiStVsRoom::AuiStVsRoom(const Shape& shape) : AuiRoomSteps(kLayoutFile, shape) {}

// A host opens with the lobby's chat room ID, while a member joins with the token of the selected
// parent. Without a lobby the chat ID is 0 and realEvent is false.
CslTownBtlEntryPolling* AuiStVsRoom::createPoller() const {
    using P = CslTownBtlEntryPolling;
    const AuiCtrl* lobby = AuiCtrl::getInstance();
    const unsigned long long chat = lobby ? lobby->mChatRoomID : 0;
    const bool realEvent = lobby && lobby->mbRealEvent;
    const auto token = static_cast<unsigned long long>(AuiActCmdCtrl::mSelectedParent.mToken);
    // Packs size and role into one key: 1 vs 1 gives 2 for the host and 3 for a member, 2 vs 2
    // gives 4 and 5, 3 vs 3 gives 6 and 7. The 7 is handled by the default branch.
    switch (mShape.teamSize * 2 + (mShape.host ? 0 : 1)) {
    case 2: return P::createStVersus1vs1Parent(chat, realEvent);
    case 3: return P::createStVersus1vs1Child(token, realEvent);
    case 4: return P::createStVersus2vs2Parent(chat, realEvent);
    case 5: return P::createStVersus2vs2Child(token, realEvent);
    case 6: return P::createStVersus3vs3Parent(chat, realEvent);
    default: return P::createStVersus3vs3Child(token, realEvent);
    }
}

// Fails if the base class fails or no poller can be made; in both cases update has not been
// scheduled yet. The slots are prepared before the poller is added, so the first member list meets
// a finished layout.
bool AuiStVsRoom::init() {
    if (!AuiVsBase::init()) return false;
    AuiCtrl* lobby = AuiCtrl::getInstance();
    // The viewer flag is shared by the whole lobby, so it is masked for hosts here.
    const bool viewer = AuiCtrl::sbViewerMode && !mShape.host;
    const int size = mShape.teamSize;
    engine::ui::Widget* root = getRootWidget();
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) {
        if (viewer) frame->setTitle(9, "AUI_TXT_VIEW_VERSUS", nullptr);
        else frame->setTitle(11 + size, "ST_VERSUS_TITLE", nullptr);
    }
    mBattleKind = 120 + size;
    setEnabledNearButton(false);
    setEnabledLeaveButton(true);
    setViewerWindow(true);
    if (!mShape.host) initCastleLevel(true);
    else if (size > 1) initCastleLevel(false);
    if (!(mShape.host && size == 1)) initUmap();
    mbShowUmap = false;
    mbSideBLikeFirstSlot = true;
    mbShowFriendIcon = true;
    mbHideRejectOnEmpty = true;

    // 1 vs 1 uses the second slot of each side, 1 and 4, and switches the other four off. A host
    // marks just slot 4 as open, because its own panel goes into slot 1 further down; a member
    // starts with both open.
    if (size == 1) {
        for (int slot = 0; slot < 6; ++slot) setEnabledUser(slot, slot == 1 || slot == 4);
        setEntry(4);
        if (!mShape.host) setEntry(1);
        kit::moveDown(getChildByNameRec(root, "image_a_team"), kSingleImageDrop);
        kit::moveDown(getChildByNameRec(root, "image_b_team"), kSingleImageDrop);
        if (mShape.host) {
            setEnabledUmap(0, false);
            setEnabledUmap(4, false);
            kit::hideAndDisable(getChildByNameRec(root, "AuiVsBase.lv_on_button"));
            kit::hideAndDisable(getChildByNameRec(root, "AuiVsBase.lv_off_button"));
        } else {
            for (const char* name : kSingleMemberHidden) kit::hideAndDisable(getChildByNameRec(root, name));
        }
    } else {
        if (size == 2) {
            setup2vs2Layout();
            kit::moveDown(getChildByNameRec(root, "image_a_team"), kPairImageDrop);
            kit::moveDown(getChildByNameRec(root, "image_b_team"), kPairImageDrop);
            setEnabledUser(2, false);
            setEnabledUser(5, false);
        }
        // Each side owns three consecutive slots, so a 2 vs 2 room fills 0, 1, 3 and 4, which is
        // why 2 and 5 were switched off above.
        for (int side = 0; side < 2; ++side) {
            for (int k = 0; k < size; ++k) {
                const int slot = side * 3 + k;
                setEnabledUser(slot, true);
                // A member who may still pick a team gets entry buttons in every slot except 0;
                // hosts and spectators see plain open slots. fillMember applies the same rule when
                // slots fall empty again.
                if (mShape.host || viewer || slot == 0) setEntry(slot);
                else setEntryBtn(slot);
            }
        }
    }
    if (mShape.host) setupVSBtn(size == 2 ? 1 : 0);
    else if (size == 1) setupVSBtn(1);
    else setupVSBtn(viewer ? 0 : size);
    // A host passes its room mode on unchanged. A member keeps just mode 4, and any other value
    // becomes 0.
    if (mShape.host) setFirstRoomKind(static_cast<ERoomKind>(AuiCtrl::siRoomMode));
    else setFirstRoomKind(static_cast<ERoomKind>(AuiCtrl::siRoomMode == 4 ? 4 : 0));

    // The host is drawn at once, without waiting for the first poll. Its attack button is enabled
    // but dark, and fillHost brightens it when the room is full.
    if (mShape.host) {
        const std::string name = GetCurrentUserName();
        const std::string unknown = kit::text("TRP_UN_NAME");
        setupUserInfo1(size == 1 ? 1 : 0, name.c_str(), kShownUnit, unknown.c_str(), kit::castleLevel(), 0, false,
                       false, 0, 0.f, true);
        setEnabledAttackButton(true);
        setAttackButtonBright(false);
    } else {
        setEnabledAttackButton(false);
    }

    CslTownBtlEntryPolling* poller = createPoller();
    if (!poller) return false;
    const AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance;
    // Every room but the 1 vs 1 host's hands the poller the leader unit. It is set before
    // addPoller, so the poller has it from the start.
    if (!(mShape.host && size == 1) && req) poller->mLeaderUnitID = req->getLeaderUnitID();
    if (mShape.host && lobby) poller->mbRestriction = lobby->mbFriendRoom;
    addPoller(poller);
    setLevelBtnEnabled(false);
    setMatchingCodeCenter();
    mStep = 0;
    scheduleUpdate();
    return true;
}

// --- drawing the members

void AuiStVsRoom::fillSlot(int slot, const CslTownBtlEntryPolling::ClientInfo& member, bool reject) {
    // Only the name, castle level, wins and friend mark come from the member. The unit is the
    // fixed one for everybody, and the last argument marks the player's own panel by comparing
    // user IDs.
    const std::string unknown = kit::text("TRP_UN_NAME");
    setupUserInfo1(slot, member.mName.c_str(), kShownUnit, unknown.c_str(), member.mCastleLv, member.mWinCount,
                   member.mbFriend, reject, 0, 0.f, member.mUserID == GetCurrentUserID());
}

// Called for redraws as well as for new lists: without sort, the fill methods work on the order
// already held in mMemberInfoArr. The null test here also covers fillMember, which reads the
// poller without testing it.
void AuiStVsRoom::setupUserInfo(bool sort) {
    if (!mpPolling) return;
    if (sort) sortMemberInfo(mpPolling->mMembers);
    if (mShape.host) fillHost();
    else fillMember();
}

// Works out slots, reject buttons and the attack button from the current list. From step 3 on,
// nobody gets a reject button and the attack button's brightness is left alone, so a late list
// cannot light it again.
void AuiStVsRoom::fillHost() {
    const int size = mShape.teamSize;
    // Decided once the start was asked for (the poller forgets its wish once sent).
    const bool decided = mStep >= 3;
    int count = 0;
    if (size == 1) {
        bool opponent = false;
        for (CslTownBtlEntryPolling::ClientInfo& member : mMemberInfoArr) {
            // Records with user ID 0 are vacant; they take no slot and do not count towards a full
            // room.
            if (member.mUserID == 0) continue;
            ++count;
            // The host's own panel was drawn in init, so its record gets an index but no redraw.
            if (member.mbMyTeam) {
                member.mIndex = 0;
                continue;
            }
            member.mIndex = 4;
            fillSlot(4, member, !decided);
            opponent = true;
        }
        if (!opponent || count <= 1) setEntry(4);
        if (!decided) setAttackButtonBright(count == 2);
    } else {
        kit::SideSlots slots{size};
        for (CslTownBtlEntryPolling::ClientInfo& member : mMemberInfoArr) {
            if (member.mUserID == 0) continue;
            ++count;
            // take gives the next slot on the member's side, or a negative value when that side is
            // full. Such a member is not drawn but has already been counted.
            const int slot = slots.take(member.mbMyTeam);
            if (slot < 0) continue;
            member.mIndex = slot;
            fillSlot(slot, member, !decided && slot != 0);
        }
        slots.eachFree([this](int slot) { setEntry(slot); });
        // The same as count >= size * 2: a 2 vs 2 room needs 4 members, since 4 > 3 holds and 3 >
        // 3 does not.
        if (!decided) setAttackButtonBright(count > size * 2 - 1);
    }
    playMatchingParentSE(count);
}

void AuiStVsRoom::fillMember() {
    const int size = mShape.teamSize;
    const bool viewer = AuiCtrl::sbViewerMode;
    const int count = static_cast<int>(mMemberInfoArr.size());
    // Team 1 goes to slot 1 and any other team to slot 4. The loop stops after two records, as
    // there are just two panels to fill.
    if (size == 1) {
        int shown = 0;
        for (CslTownBtlEntryPolling::ClientInfo& member : mMemberInfoArr) {
            if (shown++ >= 2) break;
            member.mIndex = member.mTeamIndex == 1 ? 1 : 4;
            fillSlot(member.mIndex, member, false);
        }
    } else {
        // The left side shows the team of the first member seen; once that
        // member has gone, team 1.
        int leftTeam = 1;
        bool referenceHere = false;
        for (const CslTownBtlEntryPolling::ClientInfo& member : mMemberInfoArr) {
            // The reference is set once and then kept, so a reordered list does not swap the sides
            // on screen. If user 7 of team 2 is seen first, team 2 stays on the left for as long
            // as user 7 is in the list.
            if (mReferenceUserID == 0 && member.mUserID != 0) mReferenceUserID = member.mUserID;
            if (member.mUserID == mReferenceUserID && mReferenceUserID != 0) {
                leftTeam = member.mTeamIndex;
                referenceHere = true;
            }
        }
        if (!referenceHere) leftTeam = 1;
        kit::SideSlots slots{size};
        for (CslTownBtlEntryPolling::ClientInfo& member : mMemberInfoArr) {
            const int slot = slots.take(member.mTeamIndex == leftTeam);
            if (slot < 0) continue;
            member.mIndex = slot;
            fillSlot(slot, member, false);
        }
        slots.eachFree([this, viewer](int slot) {
            if (viewer || slot == 0) setEntry(slot);
            else setEntryBtn(slot);
        });
    }
    playMatchingChildSE(count);
    kickCountDown(mpPolling->mCreateDate.c_str(), true);
}

// --- step machines

void AuiStVsRoom::update(float dt) {
    // The base step runs first, and the poller is tested after it, before either step machine uses
    // it.
    AuiRoomSteps::update(dt);
    if (!mpPolling) return;
    if (mShape.host) updateHost(dt);
    else updateMember(dt);
}

// Steps 0 and 1 open the room, 2 gathers members, 3 waits for the match after a start request, 4
// starts the battle, and 5 and 6 leave once a dialog is done. Branches that call toMode return at
// once, so nothing more happens in a room being left.
void AuiStVsRoom::updateHost(float dt) {
    using P = CslTownBtlEntryPolling;
    P& poll = *mpPolling;
    switch (mStep) {
    case 0:
    case 1: hostOpeningStep(); break;
    case 2: {
        if (hostWaitOver()) break;
        if (isPushedLeaveButton()) {
            cancel();
            toMode(2);
            return;
        }
        if (isPushedAttackButton()) {
            int count = 0;
            // Members are counted again at the press, because the button can be pressed while
            // dark. With fewer than teamSize * 2 real members, 6 in 3 vs 3, the press is refused
            // and the step stays.
            for (const P::ClientInfo& member : mMemberInfoArr) count += member.mUserID != 0 ? 1 : 0;
            if (count >= mShape.teamSize * 2) {
                // The step moves on together with the request, so the next fillHost already treats
                // the room as decided and draws no reject buttons.
                mStep = 3;
                poll.mbStartRequested = true;
                setAttackButtonBright(false);
                fixRoomBtn();
                accept(false);
            } else {
                refuse();
            }
            break;
        }
        if (rejectPressed()) break;
        membersChanged();
        break;
    }
    case 3: {
        if (hostWaitOver()) break;
        InputManager* input = InputManager::getInstance();
        // Once the start is requested, every released button gets the refusal; leaving and
        // rejecting are not handled in this step.
        if (input && input->getLastReleasedName(false)) refuse();
        membersChanged();
        if (poll.mPollingMode == P::POLLING_MODE_MATCHED) waitForBattle(4);
        break;
    }
    case 4: battleStarted(dt); break;
    case 5:
    // Step 5 leaves for mode 26 from a host room larger than 1 vs 1 and for 25 from a 1 vs 1 one;
    // step 6 leaves for mode 7.
    case 6: leftAfterDialog(mStep == 5 ? errorMode() : 7, 7, false); break;
    default: break;
    }
}

// Step 1 does the waiting, 2 starts the battle, and 3 and 4 leave after a dialog. Within step 1
// failure and countdown come before any input, so a press cannot hold up either exit.
void AuiStVsRoom::updateMember(float dt) {
    using P = CslTownBtlEntryPolling;
    P& poll = *mpPolling;
    const bool viewer = AuiCtrl::sbViewerMode;
    switch (mStep) {
    case 0: mStep = 1; break;
    case 1: {
        if (maintenanceOrFailure(4, 3)) break;
        if (countDownOver()) {
            cancel();
            toMode(25);
            return;
        }
        if (mShape.teamSize == 1) {
            if (isPushedLeaveButton()) {
                accept(false);
                toMode(2);
                return;
            }
            // isRejectedMe is asked only when membersChanged reports a change, so the order of the
            // two operands matters.
            if (membersChanged() && isRejectedMe()) {
                acceptCloseVoice2();
                toMode(25);
                return;
            }
            if (poll.mPollingMode == P::POLLING_MODE_MATCHED) {
                waitForBattle(2);
            } else if (poll.mPollingMode == P::POLLING_MODE_ROOM_CLOSED || poll.mPollingMode == P::POLLING_MODE_END) {
                acceptCloseVoice2();
                toMode(25);
                return;
            }
            break;
        }
        // Larger rooms redraw here but ignore the result, because whether a rejection counts
        // depends on the team choice below.
        membersChanged();
        // The notice is consumed once. Setting the chosen team back to 0 reopens the entry
        // buttons, so the member can try the other side.
        if (poll.mbFullMemberNotice) {
            poll.mbFullMemberNotice = false;
            mChosenTeam = 0;
            if (MainController* town = MainController::mpInstance)
                town->setWarningText(kit::text("AUI_TXT_FULL_MEMBER").c_str(), 2.f, kWarning);
            break;
        }
        // Being absent from the teams means rejection only after a choice was made and answered.
        // Without both conditions, a member still choosing could be sent out.
        if (!poll.mbWaitingAnswer && mChosenTeam != 0 && isRejectedMe()) {
            acceptCloseVoice2();
            toMode(25);
            return;
        }
        if (isPushedLeaveButton()) {
            accept(false);
            toMode(2);
            return;
        }
        // A team can be picked only while none is chosen, which keeps it to one request at a time.
        // Spectators have their released input dropped, so their choice stays 0 and the rejection
        // test above does not apply to them.
        if (mChosenTeam == 0) {
            InputManager* input = InputManager::getInstance();
            if (viewer) {
                if (input) input->clearLastReleased();
            } else {
                const int team = getPushedEntryButton();
                if (team >= 1) {
                    accept(false);
                    mChosenTeam = team;
                    poll.requestTeamOfStVersus(team);
                }
            }
        }
        if (poll.mPollingMode == P::POLLING_MODE_MATCHED) {
            waitForBattle(2);
        } else if (poll.mPollingMode == P::POLLING_MODE_ROOM_CLOSED || poll.mPollingMode == P::POLLING_MODE_END) {
            cancel();
            toMode(25);
            return;
        }
        break;
    }
    case 2: battleStarted(dt); break;
    case 3:
    // Step 3 leads to mode 25 and step 4 to mode 7.
    case 4: leftAfterDialog(mStep == 3 ? 25 : 7, 5, false); break;
    default: break;
    }
}

}  // namespace CslTown
