/*
 * Runs the versus waiting rooms for one, two or three a side, as host or as member, with templates
 * that read the team size, battle kind and modes from the room class. Set-up draws the empty
 * slots, hangs a poller in the room and schedules update. From then on the poller's flags and
 * polling mode drive a step machine on mStep, which redraws the members through setupUserInfo,
 * answers the buttons and ends by switching the lobby's mode. The host machine can reject members,
 * set the even-level rule and ask for the start; the member machine picks a side and follows what
 * the poller reports.
 */
#include "BattleEntry/AuiVersusRooms.h"

#include "BattleEntry/AuiActCmdCtrl.h"
#include "BattleEntry/AuiCtrl.h"
#include "BattleEntry/AuiEntryKit.h"
#include "CastleTown/BattleEventSchedule.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CsltUICodeDialog.h"
#include "CastleTown/MainController.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "Util/Sound/SoundManager.h"
#include "engine/ui/Widget.h"

namespace CslTown {

namespace kit = AuiEntryKit;
// The slot numbers SideSlots hands out are used directly as the room's slots, so both must agree
// on where the right side begins; otherwise opponents would be drawn in the wrong places.
static_assert(kit::SideSlots::kRightSide == AuiVsBase::kSideSize, "the right side's slots follow the left side's");
using Poller = CslTownBtlEntryPolling;

namespace {

constexpr const char* kLayoutFile = "cbz_matching_free.ExportJson";
constexpr int kSpectatorTitleIcon = 9;
constexpr int kTopMode = 7;
constexpr int kRoomSelectMode = 25;
constexpr float kStartWait = 1.f;

// Steps of the host rooms.
enum HostStep { HOST_START = 0, HOST_WAIT_ONE = 1, HOST_WAITING = 2, HOST_STARTED = 3, HOST_MATCHED = 4,
                // The order of the values matters: drawHost takes each step from HOST_STARTED up
                // as started. HOST_DONE has no case in updateHost, so a room that has left does
                // nothing more.
                HOST_FAILED = 5, HOST_MAINTENANCE = 6, HOST_DONE = 7 };
// Steps of the member rooms.
enum MemberStep { MEMBER_START = 0, MEMBER_WAITING = 1, MEMBER_MATCHED = 2, MEMBER_FAILED = 3,
                  // MEMBER_DONE likewise has no case in updateMember and leaves the room idle.
                  MEMBER_MAINTENANCE = 4, MEMBER_DONE = 5 };

using Make = Poller* (*)(unsigned long long, bool);
// Indexed by team size, so the null at 0 is just a filler. A host passes the chat room's ID to its
// poller, a member the token of the chosen host.
const Make kHostPollers[] = {nullptr, &Poller::createVersus1vs1Parent, &Poller::createVersus2vs2Parent,
                             &Poller::createVersus3vs3Parent};
const Make kMemberPollers[] = {nullptr, &Poller::createVersus1vs1Child, &Poller::createVersus2vs2Child,
                               &Poller::createVersus3vs3Child};

InputManager* input() { return InputManager::getInstance(); }
// A null name and an empty one both mean that nothing was released.
bool anyReleased() {
    const char* name = input() ? input()->getLastReleasedName(false) : nullptr;
    return name && *name;
}
void dropRelease() {
    if (input()) input()->clearLastReleased();
}

using Sound = void (*)(GUIBase&);
// These wrap the room's sounds as plain functions, so that a caller can hand one to leaveTo or
// switchMode; nullptr leaves silently.
void soundOk(GUIBase& room) { room.accept(false); }
void soundCancel(GUIBase& room) { room.cancel(); }
void soundCloseVoice(GUIBase& room) { room.acceptCloseVoice2(); }

// Kept to the frame's end: switching the mode releases the room under us.
void switchMode(GUIBase& room, int mode, int argument, Sound sound) {
    AuiCtrl* lobby = AuiCtrl::getInstance();
    room.retain();
    if (sound) sound(room);
    if (lobby) lobby->setMode(mode, argument);
    room.autorelease();
}

void moveDown(AuiVsBase& room, const char* name, float by) {
    if (engine::ui::Widget* w = room.widget(name)) {
        engine::Point at = w->getPosition();
        at.y -= by;
        w->setPosition(at);
    }
}

void title(bool spectator, int icon) {
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    if (!frame) return;
    if (spectator) frame->setTitle(kSpectatorTitleIcon, "AUI_TXT_VIEW_VERSUS", nullptr);
    else frame->setTitle(icon, "AUI_TXT_VS", nullptr);
}

// The even-level rule a room opens with: fixed on at a real-venue event
// unless the festival enters this size without it, else the schedule's
// default for the battle kind.
bool openingEvenLevel(int teamSize, int battleKind, bool& fixed) {
    // At a real-venue event an entry value of 2 turns the rule off and other values leave it on.
    // Without the request controller the entry stays 0, so the rule is on. Away from such an
    // event, no player means off. The caller gets in fixed whether the rule is locked.
    AuiCtrl* lobby = AuiCtrl::getInstance();
    fixed = lobby && lobby->mbRealEvent;
    if (fixed) {
        const AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance;
        int entry = 0;
        if (req) {
            const FestivalInfo& festival = req->mFestivalInfo;
            entry = teamSize == 1 ? festival.mSoloEntry : teamSize == 2 ? festival.mTagEntry : festival.mTrioEntry;
        }
        return entry != 2;
    }
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player && player->mBattleEventSchedule.getDefaultLevelEqualFlag(static_cast<EIrudMode>(battleKind));
}

// The rule on shows the "on" button, off the "off" one.
void showEvenLevel(AuiVsBase& room, bool on, bool changeable) {
    // A locked rule is still shown, but neither button takes a touch. The lock comes after
    // setupLevelBtn, which is told the same state.
    room.setupLevelBtn(changeable, on, !on);
    if (changeable) return;
    for (const char* name : {"lv_on_button", "lv_off_button"})
        if (engine::ui::Widget* button = room.button(name)) button->setTouchEnabled(false);
}

bool evenLevelChangeable() {
    AuiCtrl* lobby = AuiCtrl::getInstance();
    return !(lobby && lobby->mbRealEvent);
}

// The player's own slot never offers a reject button, whatever the caller asks for.
void drawOne(AuiVsBase& room, int slot, const AuiVsBase::ClientInfo& m, bool showReject) {
    const bool isMe = m.mUserID == GetCurrentUserID();
    room.setupUserInfo1(slot, m.mName.c_str(), m.mLeaderUnitID, m.mLeaderUnitName.c_str(), m.mCastleLv, m.mWinCount,
                        m.mbFriend, showReject && !isMe, 0, 0.f, isMe);
}

// True means a dialog has been opened. The caller must then move to a step that waits for its
// answer, or the next update would come here again and open another.
bool battleMaintenance(AuiVsBase& room) {
    if (!kit::battleMaintenance()) return false;
    if (CsltUICodeDialog* dialog = CsltUICodeDialog::mpInstance) dialog->removeFromParent();
    engine::Node* frame = CslTownBasisWindow::mpInstance;
    ErrorDialog::create("DLT_ERR_BTL_MAINTE", frame ? frame : static_cast<engine::Node*>(&room), nullptr, nullptr);
    return true;
}

// The request controller gets the first try at showing the error; the room's own dialog follows if
// there is no controller or it returns false.
void lobbyError(AuiVsBase& room, int code) {
    if (AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance) {
        if (req->createErrorDialog(code)) return;
    }
    room.createErrorDialog(code);
}

// A count of zero is not enough by itself: the clock must also be running, so a room whose count
// has not begun is not thrown out.
bool clockRanOut(const AuiVsBase& room) { return room.mbCountDownRunning && room.mCountDown <= 0.f; }

// The last button is a static of the dialog class and not tied to one dialog, so it is read just
// in the steps entered after an error was reported.
bool dialogAnswered() { return ErrorDialog::sLastButton != UIDialogBase::DLG_BTN_NONE; }

// From the match on the player can no longer go back or close, and the wait before the battle is
// set for waitForBattle.
void matched(float& wait) {
    if (AuiCtrl* lobby = AuiCtrl::getInstance()) lobby->setBackCloseEnable(false, false);
    wait = kStartWait;
}

template <class Room>
void leaveTo(Room& room, int doneStep, int mode, Sound sound) {
    // The step is set before the mode changes, so an update that still reaches the room finds it
    // done and does not leave a second time.
    room.mStep = doneStep;
    switchMode(room, mode, 0, sound);
}

// The second between the match and the battle.
template <class Room>
void waitForBattle(Room& room, float dt, int doneStep) {
    // The update that sees the match does not count. With updates of 0.25 seconds the wait goes
    // 0.75, 0.5, 0.25, 0, and the room leaves on the fourth one.
    room.mStartWait -= dt;
    if (room.mStartWait <= 0.f) leaveTo(room, doneStep, Room::kBattleMode, nullptr);
}

// --- set-up

template <class Room>
bool commonSetUp(Room& room, bool spectator) {
    title(spectator, Room::kTitleIcon);
    room.mbSideBLikeFirstSlot = room.mbShowFriendIcon = room.mbHideRejectOnEmpty = true;
    room.initUmap();
    room.mbShowUmap = false;
    room.mBattleKind = Room::kBattleKind;
    // Zero is the first step of both machines, HOST_START and MEMBER_START, so one reset serves
    // both kinds of room.
    room.mStep = 0;
    room.mStartWait = 0.f;
    room.setEnabledNearButton(false);
    room.setEnabledLeaveButton(true);
    return true;
}

template <class Room>
void placeTeamImages(Room& room) {
    // The team images follow the rows in use: 100 down for one a side, 60 for two, and unmoved for
    // three, where all the slots are shown.
    const float by = Room::kTeamSize == 1 ? 100.f : Room::kTeamSize == 2 ? 60.f : 0.f;
    if (by == 0.f) return;
    moveDown(room, "image_a_team", by);
    moveDown(room, "image_b_team", by);
}

template <class Room>
bool initHost(Room& room) {
    AuiCtrl* lobby = AuiCtrl::getInstance();
    AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance;
    commonSetUp(room, false);
    room.setEnabledAttackButton(true);
    // Enabled but dim: a press while the room is not full still arrives, and updateHost answers it
    // with a refusal.
    room.setAttackButtonBright(false);
    room.setViewerWindow(true);
    room.initCastleLevel(false);

    if (Room::kTeamSize == 1) {
        // One a side uses slot 1 for the player and slot 4 for the opponent. Two a side uses 0 and
        // 1 against 3 and 4, and three a side uses every slot.
        for (int slot : {0, 2, 3, 5}) room.setEnabledUser(slot, false);
        room.setEnabledUser(1, true);
        room.setEntry(4);
    } else if (Room::kTeamSize == 2) {
        for (int slot : {0, 1, 3, 4}) room.setEntry(slot);
        room.setEnabledUser(2, false);
        room.setEnabledUser(5, false);
        room.setup2vs2Layout();
    } else {
        for (int slot = 0; slot < AuiVsBase::kSlotCount; ++slot) room.setEntry(slot);
    }
    room.setupVSBtn(0);
    room.setFirstRoomKind(AuiCtrl::siRoomMode);
    placeTeamImages(room);

    // The player's own slot, with the lobby's leader when the player has it.
    int leader = req ? req->getLeaderUnitID() : AuiVsBase::kNoUnit;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    // A leader the player does not own, or a missing player, becomes kNoUnit. The request
    // controller is corrected as well, so that it agrees with the leader drawn here and given to
    // the poller.
    if (!player || player->getUnitInfoIndexByUnitID(leader) < 0) {
        leader = AuiVsBase::kNoUnit;
        if (req) req->setLeaderUnitID(leader);
    }
    const std::string unitName = player ? player->getUnitCustomName(leader) : std::string();
    const std::string name = GetCurrentUserName();
    room.setupUserInfo1(Room::kTeamSize == 1 ? 1 : 0, name.c_str(), leader, unitName.c_str(), kit::castleLevel(), 0,
                        false, false, 0, 0.f, true);

    Poller* poller = kHostPollers[Room::kTeamSize](lobby ? lobby->mChatRoomID : 0, lobby && lobby->mbRealEvent);
    // Without a poller init fails before update is scheduled.
    if (!poller) return false;
    // Set before the poller joins the room, so it has the leader and the restriction from its
    // first update.
    poller->mLeaderUnitID = leader;
    poller->mbRestriction = lobby && lobby->mbFriendRoom;
    room.addChild(poller);
    room.mpPolling = poller;

    room.setupLevelEqualText();
    bool fixed = false;
    const bool even = openingEvenLevel(Room::kTeamSize, Room::kBattleKind, fixed);
    showEvenLevel(room, even, !fixed);
    // With the buttons locked no press can send the rule later, so the poller is told here.
    if (fixed) poller->setEvenLevelEnabled(even);
    room.scheduleUpdate();
    return true;
}

template <class Room>
bool initMember(Room& room) {
    AuiCtrl* lobby = AuiCtrl::getInstance();
    AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance;
    const bool spectator = AuiCtrl::sbViewerMode;
    commonSetUp(room, spectator);
    if (Room::kTeamSize == 1) {
        // This hides just the display of the time: drawMemberRoom still calls kickCountDown, and
        // updateMember still leaves when the clock runs out.
        room.setEnabledDecideButton(false, true);
        for (const char* name : {"icon_time", "time_text1", "time_text2", "time_text3"})
            if (engine::ui::Widget* w = room.widget(name)) w->setVisible(false);
        room.setupVSBtn(0);
    }
    room.setEnabledAttackButton(false);
    room.initCastleLevel(true);
    room.setViewerWindow(true);

    if (Room::kTeamSize == 1) {
        for (int slot : {0, 2, 3, 5}) room.setEnabledUser(slot, false);
        room.setEntry(1);
        room.setEntry(4);
    } else {
        room.setEntry(0);
        const std::vector<int> free =
            Room::kTeamSize == 2 ? std::vector<int>{1, 3, 4} : std::vector<int>{1, 2, 3, 4, 5};
        // Every slot after the first is switched off, then the ones in play are opened again. For
        // two a side these are 1, 3 and 4, which leaves 2 and 5 off. Spectators see waiting slots,
        // other players entry buttons; slot 0 never gets a button.
        for (int slot = 1; slot < AuiVsBase::kSlotCount; ++slot) room.setEnabledUser(slot, false);
        for (int slot : free) {
            if (spectator) room.setEntry(slot);
            else room.setEntryBtn(slot);
        }
        room.setupVSBtn(spectator ? 0 : Room::kTeamSize);
        if (Room::kTeamSize == 2) room.setup2vs2Layout();
    }
    // Any room other than a code room is shown with no kind, unlike the host's room, which shows
    // the lobby's room mode as it is.
    room.setFirstRoomKind(AuiCtrl::siRoomMode == AuiVsBase::ROOM_KIND_CODE ? AuiVsBase::ROOM_KIND_CODE
                                                                           : AuiVsBase::ROOM_KIND_NONE);
    placeTeamImages(room);

    Poller* poller = kMemberPollers[Room::kTeamSize](
        static_cast<unsigned long long>(AuiActCmdCtrl::mSelectedParent.mToken), lobby && lobby->mbRealEvent);
    if (!poller) return false;
    poller->mLeaderUnitID = req ? req->getLeaderUnitID() : AuiVsBase::kNoUnit;
    room.addChild(poller);
    room.mpPolling = poller;

    room.setupLevelEqualText();
    bool fixed = false;
    // A member sees the rule but cannot change it, hence the fixed false. drawMemberRoom later
    // replaces this opening value with the poller's.
    showEvenLevel(room, openingEvenLevel(Room::kTeamSize, Room::kBattleKind, fixed), false);
    room.scheduleUpdate();
    return true;
}

// --- drawing

template <class Room>
void drawHost(Room& room, bool sort) {
    Poller* poller = room.mpPolling;
    if (!poller) return;
    // With sort off the room's own list is drawn again. hostReject relies on this: it has just
    // blanked an entry, and taking in the poller's list could bring the member back.
    if (sort) room.sortMemberInfo(poller->mMembers);
    // The room's own step: the poller clears its flag once the start has gone out.
    const bool started = room.mStep >= HOST_STARTED;
    const int count = room.listedMembers();
    if (Room::kTeamSize == 1) {
        for (auto& m : room.mMemberInfoArr) {
            // A user ID of 0 marks an entry that hostReject has blanked.
            if (m.mUserID == 0) continue;
            // The player was drawn into slot 1 at set-up and is not drawn again. The opponent's
            // index must be 4, since hostReject finds a member by comparing it with the slot of
            // the pressed button.
            if (m.mbMyTeam) {
                m.mIndex = 0;
                continue;
            }
            m.mIndex = 4;
            drawOne(room, 4, m, !started);
        }
        if (count <= 1) room.setEntry(4);
    } else {
        kit::SideSlots slots{Room::kTeamSize};
        for (auto& m : room.mMemberInfoArr) {
            if (m.mUserID == 0) continue;
            const int slot = slots.take(m.mbMyTeam);
            // A negative slot means that side has no place left; the member is not drawn and takes
            // no slot.
            if (slot < 0) continue;
            m.mIndex = slot;
            drawOne(room, slot, m, !started);
        }
        slots.eachFree([&room](int slot) { room.setEntry(slot); });
    }
    // The same limit that updateHost checks on a press: two a side needs 4 listed members, three a
    // side 6. After the start the button stays dim.
    room.setAttackButtonBright(count >= 2 * Room::kTeamSize && !started);
    showEvenLevel(room, poller->mbEvenLevel, evenLevelChangeable() && !started);
    room.playMatchingParentSE(count);
}

template <class Room>
void drawMemberRoom(Room& room, bool sort) {
    Poller* poller = room.mpPolling;
    if (!poller) return;
    if (sort) room.sortMemberInfo(poller->mMembers);
    const int count = static_cast<int>(room.mMemberInfoArr.size());
    if (Room::kTeamSize == 1) {
        // Team 1 goes to slot 1 and other teams to slot 4, and at most two entries are drawn. With
        // a single member of team 2 listed, slot 4 is filled and slot 1 is set to waiting.
        bool filled[2] = {false, false};
        int drawn = 0;
        for (auto& m : room.mMemberInfoArr) {
            if (drawn == 2) break;
            ++drawn;
            const int slot = m.mTeamIndex == 1 ? 1 : 4;
            m.mIndex = slot;
            filled[slot == 1 ? 0 : 1] = true;
            drawOne(room, slot, m, false);
        }
        if (!filled[0]) room.setEntry(1);
        if (!filled[1]) room.setEntry(4);
    } else {
        // The first member seen is remembered, and that member's team is drawn on the left from
        // then on, so the sides do not swap when the list changes its order. If the reference is
        // team 2, team 2 takes the left slots. Should the reference drop out of the list, team 1
        // goes left.
        if (room.mReferenceUserID == 0 && !room.mMemberInfoArr.empty())
            room.mReferenceUserID = room.mMemberInfoArr.front().mUserID;
        int sideA = 1;
        for (const auto& m : room.mMemberInfoArr)
            if (m.mUserID == room.mReferenceUserID) sideA = m.mTeamIndex;
        kit::SideSlots slots{Room::kTeamSize};
        for (auto& m : room.mMemberInfoArr) {
            const int slot = slots.take(m.mTeamIndex == sideA);
            if (slot < 0) continue;
            m.mIndex = slot;
            drawOne(room, slot, m, false);
        }
        // Free places: a spectator or a member who chose waits, the others
        // may take them.
        const bool choose = !AuiCtrl::sbViewerMode && room.mChosenTeam == 0;
        slots.eachFree([&](int slot) {
            if (choose && slot != 0) room.setEntryBtn(slot);
            else room.setEntry(slot);
        });
    }
    showEvenLevel(room, poller->mbEvenLevel, false);
    room.playMatchingChildSE(count);
    // The creation date comes from the poller, so a member's clock is handled with each draw,
    // while the host starts its own in its first step.
    room.kickCountDown(poller->mCreateDate.c_str(), true);
}

// --- step machines

// The host's even-level button: the "off" button turns the rule on.
template <class Room>
void hostLevelButton(Room& room, int pushed) {
    // The press is dropped, so that the next update does not read it again.
    if (!evenLevelChangeable()) {
        dropRelease();
        return;
    }
    const bool on = pushed == 2;
    room.mpPolling->setEvenLevelEnabled(on);
    showEvenLevel(room, on, true);
    room.accept(false);
}

template <class Room>
void hostReject(Room& room, int slot) {
    // Queues the member for the poller to expel and frees the slot at once, without waiting for a
    // new member list. The host's own entry and blanked ones are passed over, and the press is
    // dropped even when nobody matched.
    for (auto& m : room.mMemberInfoArr) {
        if (m.mIndex != slot || m.mUserID == 0 || m.mUserID == GetCurrentUserID()) continue;
        room.mpPolling->mExpelQueue.push_back(static_cast<int>(m.mUserID));
        // Must come before the redraw, which skips entries with ID 0 and so shows the slot as
        // free.
        m.mUserID = 0;
        room.setupUserInfo(false);
        ::Sound::SoundManager::playSE4UI_Close();
        room.setAttackButtonBright(false);
        break;
    }
    dropRelease();
}

// Maintenance, failure and the clock: true when the room leaves or waits
// for a dialog.
template <class Room>
bool hostInterruptions(Room& room) {
    // Checked in order of weight: maintenance hides a failed poll, and a failed poll hides the
    // clock. The first two open a dialog and change the step; the clock leaves straight away.
    if (battleMaintenance(room)) {
        room.mStep = HOST_MAINTENANCE;
        return true;
    }
    if (room.mpPolling->mPollingMode == Poller::POLLING_MODE_FAILED) {
        lobbyError(room, room.mpPolling->mErrorCode);
        room.mStep = HOST_FAILED;
        return true;
    }
    if (clockRanOut(room)) {
        room.mStep = HOST_DONE;
        AuiCtrl* lobby = AuiCtrl::getInstance();
        // This road sets the lobby's back mode for the chat and not the mode itself, so it cannot
        // go through switchMode and has to hold the room through the call on its own.
        room.retain();
        room.cancel();
        if (lobby) lobby->setBackModeForChat(kRoomSelectMode, 0);
        room.autorelease();
        return true;
    }
    return false;
}

template <class Room>
void updateHost(Room& room, float dt) {
    Poller* poller = room.mpPolling;
    if (!poller) return;
    switch (room.mStep) {
    // The first two updates just start the clock and pass, so no button is read before the third.
    case HOST_START:
        room.kickCountDown(poller->mCreateDate.c_str(), false);
        room.mStep = HOST_WAIT_ONE;
        break;
    case HOST_WAIT_ONE:
        room.mStep = HOST_WAITING;
        break;
    case HOST_WAITING: {
        // The room may already have left or be waiting for a dialog, so nothing after this may run
        // in the same update.
        if (hostInterruptions(room)) return;
        if (room.isPushedLeaveButton()) {
            leaveTo(room, HOST_DONE, 2, &soundCancel);
            return;
        }
        if (room.isPushedAttackButton()) {
            // With enough members listed, the start request goes to the poller and the room is
            // frozen: the room buttons are fixed and nobody can be rejected any more. With fewer,
            // the press is refused and the room goes on waiting.
            if (room.listedMembers() >= 2 * Room::kTeamSize) {
                room.mStep = HOST_STARTED;
                poller->mbStartRequested = true;
                room.setAttackButtonBright(false);
                room.fixRoomBtn();
                room.setAllRejectButtonEnabled(false);
                room.accept(false);
            } else {
                room.refuse();
            }
        } else if (const int level = room.isPushedLevelEqualButton()) {
            hostLevelButton(room, level);
        } else {
            const int slot = room.getPushedRejectButton();
            if (slot >= 0) hostReject(room, slot);
        }
        // The flag is taken down before the redraw, so each report of the poller is drawn once.
        if (poller->mbMemberInfoUpdated) {
            poller->mbMemberInfoUpdated = false;
            room.setupUserInfo(true);
        }
        break;
    }
    // The start is out but the match is not yet confirmed. Presses are refused, the leave button
    // included, while trouble and new member lists are still handled.
    case HOST_STARTED:
        if (hostInterruptions(room)) return;
        if (anyReleased()) room.refuse();
        if (poller->mbMemberInfoUpdated) {
            poller->mbMemberInfoUpdated = false;
            room.setupUserInfo(true);
        }
        if (poller->mPollingMode == Poller::POLLING_MODE_MATCHED) {
            matched(room.mStartWait);
            room.mStep = HOST_MATCHED;
        }
        break;
    case HOST_MATCHED: waitForBattle(room, dt, HOST_DONE); break;
    // The mode after a failed poll comes from the room class; after maintenance it is the same for
    // every room.
    case HOST_FAILED:
        if (dialogAnswered()) leaveTo(room, HOST_DONE, Room::kFailureMode, nullptr);
        break;
    case HOST_MAINTENANCE:
        if (dialogAnswered()) leaveTo(room, HOST_DONE, kTopMode, nullptr);
        break;
    default:
        break;
    }
}

template <class Room>
void leaveMember(Room& room, Sound sound) {
    leaveTo(room, MEMBER_DONE, kRoomSelectMode, sound);
}

template <class Room>
void updateMember(Room& room, float dt) {
    Poller* poller = room.mpPolling;
    if (!poller) return;
    switch (room.mStep) {
    case MEMBER_START:
        room.mStep = MEMBER_WAITING;
        break;
    case MEMBER_WAITING: {
        if (battleMaintenance(room)) {
            room.mStep = MEMBER_MAINTENANCE;
            return;
        }
        if (poller->mPollingMode == Poller::POLLING_MODE_FAILED) {
            lobbyError(room, poller->mErrorCode);
            room.mStep = MEMBER_FAILED;
            return;
        }
        // A member is sent back to the room selection, whereas the leave button goes to mode 2.
        if (clockRanOut(room)) {
            leaveMember(room, &soundCancel);
            return;
        }
        // One a side has no side to choose, so this branch ends the update before the team rules
        // below. Rejection is tested right after a new list has been drawn, as that is when it can
        // change.
        if (Room::kTeamSize == 1) {
            if (room.isPushedLeaveButton()) {
                leaveTo(room, MEMBER_DONE, 2, &soundOk);
                return;
            }
            if (poller->mbMemberInfoUpdated) {
                poller->mbMemberInfoUpdated = false;
                room.setupUserInfo(true);
                if (room.isRejectedMe()) {
                    leaveMember(room, &soundCloseVoice);
                    return;
                }
            }
            if (poller->mPollingMode == Poller::POLLING_MODE_MATCHED) {
                matched(room.mStartWait);
                room.mStep = MEMBER_MATCHED;
            } else if (poller->mPollingMode == Poller::POLLING_MODE_ROOM_CLOSED ||
                       poller->mPollingMode == Poller::POLLING_MODE_END) {
                leaveMember(room, &soundCloseVoice);
            }
            return;
        }
        if (poller->mbMemberInfoUpdated) {
            poller->mbMemberInfoUpdated = false;
            room.setupUserInfo(true);
        }
        if (poller->mbFullMemberNotice) {
            // The side was full: choose again.
            poller->mbFullMemberNotice = false;
            // With the choice cleared, the redraw puts the entry buttons back on the free slots,
            // and a new press can send another request.
            room.mChosenTeam = 0;
            room.setupUserInfo(false);
            if (MainController* town = MainController::mpInstance)
                town->setWarningText(kit::text("AUI_TXT_FULL_MEMBER").c_str(), 2.f, kit::kRefusal);
            return;
        }
        // Rejection counts after a side was chosen and the request answered. Before that the
        // player may not have a place yet, and testing earlier could send out someone who is still
        // choosing.
        if (!poller->mbWaitingAnswer && room.mChosenTeam != 0 && room.isRejectedMe()) {
            leaveMember(room, &soundCloseVoice);
            return;
        }
        if (room.isPushedLeaveButton()) {
            leaveTo(room, MEMBER_DONE, 2, &soundOk);
            return;
        }
        if (room.mChosenTeam == 0) {
            // Spectators cannot take a side, so their presses are dropped.
            if (AuiCtrl::sbViewerMode) {
                dropRelease();
            } else {
                const int team = room.getPushedEntryButton();
                // Recording the side blocks further requests until a full-side notice clears it.
                // The free slots turn to waiting with the next draw.
                if (team == 1 || team == 2) {
                    room.accept(false);
                    room.mChosenTeam = team;
                    poller->requestTeamOfVersus(team);
                }
            }
        }
        // The match is tested before the range check, so a matched room can never be taken for a
        // closed one. Polling modes from ROOM_CLOSED up send the member back to the room
        // selection.
        if (poller->mPollingMode == Poller::POLLING_MODE_MATCHED) {
            matched(room.mStartWait);
            room.mStep = MEMBER_MATCHED;
        } else if (poller->mPollingMode >= Poller::POLLING_MODE_ROOM_CLOSED) {
            leaveMember(room, &soundCancel);
        }
        break;
    }
    case MEMBER_MATCHED: waitForBattle(room, dt, MEMBER_DONE); break;
    case MEMBER_FAILED:
        // The player has already answered the error dialog, so the room leaves without a further
        // sound.
        if (dialogAnswered()) leaveMember(room, nullptr);
        break;
    case MEMBER_MAINTENANCE:
        if (dialogAnswered()) leaveTo(room, MEMBER_DONE, kTopMode, nullptr);
        break;
    default:
        break;
    }
}

}  // namespace

// --- the six classes: each only hands its own parameters to the shared rules

#define VERSUS_ROOM(Class, initRoom, updateRoom, drawRoom)                   \
    Class::Class() : AuiVsBase(kLayoutFile) {}                               \
    Class::~Class() = default;                                               \
    Class* Class::create() { return finishCreate(new Class()); }             \
    bool Class::init() { return AuiVsBase::init() && initRoom(*this); }      \
    void Class::update(float dt) {                                           \
        AuiVsBase::update(dt);                                               \
        updateRoom(*this, dt);                                               \
    }                                                                        \
    void Class::setupUserInfo(bool sort) { drawRoom(*this, sort); }

// Each room class must supply kTeamSize, kBattleKind, kTitleIcon and kBattleMode, and a host class
// kFailureMode too, because the templates read them. The base's init has to succeed before the
// room's own set-up runs, and the base's update runs before the step machine. The rules call
// setupUserInfo on the room, which leads back to the draw function named here, so the host and
// member functions must not be mixed in one line.
VERSUS_ROOM(AuiVsn1PPol, initHost, updateHost, drawHost)
VERSUS_ROOM(AuiVsn1CPol, initMember, updateMember, drawMemberRoom)
VERSUS_ROOM(AuiVsn2PPol, initHost, updateHost, drawHost)
VERSUS_ROOM(AuiVsn2CPol, initMember, updateMember, drawMemberRoom)
VERSUS_ROOM(AuiVsn3PPol, initHost, updateHost, drawHost)
VERSUS_ROOM(AuiVsn3CPol, initMember, updateMember, drawMemberRoom)

#undef VERSUS_ROOM

}  // namespace CslTown
