/*
 * Runs the waiting rooms of a trophy battle: the single room, the team host's room and the team
 * member's room. An init builds the screen, makes the poller that suits the room and hands it to
 * adopt, and only then schedules update. From there update is a small state machine: it reads the
 * poller's mode and member flag, redraws the slots through setupUserInfo and moves mStep on until
 * leaveFor switches the lobby to another mode. The shared base holds what the rooms have in
 * common, and the 2vs2 and 3vs3 classes differ just in the team size they pass down.
 */
#include "BattleEntry/AuiTrophyRooms.h"

#include "BattleEntry/AuiActCmdCtrl.h"
#include "BattleEntry/AuiCtrl.h"
#include "BattleEntry/AuiEntryKit.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/ui/Widget.h"

namespace CslTown {

namespace kit = AuiEntryKit;

namespace {
constexpr int kTitleIcon = 101;
constexpr float kTeamImageDrop = 60.f;
enum { kSoundNone = 0, kSoundAccept = 1, kSoundCancel = 2, kSoundClose2 = 3 };

AuiActCmdCtrl* requests() { return AuiActCmdCtrl::mpInstance; }
int entryType() { return requests() ? requests()->mTrophyEntryType : 0; }
// Read from a static selection, so the trophy must have been chosen before a room is made.
int trophyID() { return AuiActCmdCtrl::sSelectedTrophyInfo.mID; }
uint64_t chatRoomID() {
    const AuiCtrl* lobby = AuiCtrl::getInstance();
    return lobby ? lobby->mChatRoomID : 0;
}
// The lobby's re-match flag, cleared as it is read.
bool takeRematch() {
    // Without a lobby there is no re-match, and the room falls back to ordinary matching.
    AuiCtrl* lobby = AuiCtrl::getInstance();
    if (!lobby || !lobby->mbLeagueRematch) return false;
    lobby->mbLeagueRematch = false;
    return true;
}
// The y axis points up, so moving down subtracts: y 300 with a drop of 60 becomes 240. A missing
// widget is skipped.
void moveDown(engine::ui::Widget* w, float by) {
    if (!w) return;
    engine::Point at = w->getPosition();
    at.y -= by;
    w->setPosition(at);
}
}  // namespace

// --- shared

bool AuiTrophyRoomBase::initRoom(int battleKind) {
    // Every room's init calls this first and gives up when it fails, so the widgets touched
    // afterwards exist.
    if (!AuiVsBase::init()) return false;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(kTitleIcon, "TRP_TITLE", "");
    mBattleKind = battleKind;
    initUmap();
    mbSideBLikeFirstSlot = true;
    mStep = 0;
    mDelay = 0.f;
    return true;
}

// Hangs the poller under the room as a child node and keeps it in mpPolling, which update and
// setupUserInfo test before use. The leader unit is filled in before the poller joins the tree. A
// null poller gives false, which makes the room's init fail.
bool AuiTrophyRoomBase::adopt(CslTownBtlEntryPolling* poller) {
    if (!poller) return false;
    if (AuiActCmdCtrl* req = requests()) poller->mLeaderUnitID = req->getLeaderUnitID();
    poller->setPosition(engine::Point(200.f, 100.f));
    addChild(poller, kPollerDepth, kPollerTag);
    mpPolling = poller;
    return true;
}

// Only the player's own row shows the real leader unit and its name. Everyone else, team mates
// included, gets the placeholder unit and the TRP_UN_NAME text, whatever the member data holds.
void AuiTrophyRoomBase::showMember(int slot, const ClientInfo& member, bool showReject) {
    const bool isMe = member.mUserID == GetCurrentUserID();
    const std::string unknown = kit::text("TRP_UN_NAME");
    const int unit = isMe ? member.mLeaderUnitID : kPlaceholderUnit;
    const std::string unitName = isMe ? member.mLeaderUnitName : unknown;
    // An opposing stranger's name may be hidden; the player's side keeps its names.
    setupUserInfoForNameHide(slot, member.mName.c_str(), unit, unitName.c_str(), member.mItem3Count, member.mWinCount,
                             member.mbFriend, showReject, 0, 0.f, isMe, member.mbMyTeam);
}

// Plays the sound, then asks the lobby for the new mode. It leaves mStep alone, so a caller that
// must not run its step again sets mStep first. Without a lobby the sound plays and the room
// stays.
void AuiTrophyRoomBase::leaveFor(int mode, int sound) {
    switch (sound) {
    case kSoundAccept: accept(false); break;
    case kSoundCancel: cancel(); break;
    case kSoundClose2: acceptCloseVoice2(); break;
    default: break;
    }
    AuiCtrl* lobby = AuiCtrl::getInstance();
    if (!lobby) return;
    // setMode may remove this screen from the tree. The extra reference keeps the object alive
    // until the call has returned, and autorelease gives it back later instead of deleting it in
    // the middle of its own method.
    retain();
    lobby->setMode(mode, 0);
    autorelease();
}

// Reading the flag uses it up: a second call in the same frame gives false. Call it only where the
// redraw follows at once, or the change is lost.
bool AuiTrophyRoomBase::membersChanged() {
    if (!mpPolling || !mpPolling->mbMemberInfoUpdated) return false;
    mpPolling->mbMemberInfoUpdated = false;
    return true;
}

void AuiTrophyRoomBase::openDialog(const char* textID) { ErrorDialog::createForCurScene(textID, -1, nullptr, nullptr); }

// sLastButton is static, so this tells the last answer of ErrorDialog as a whole, not of one
// dialog. It is meaningful only in the steps entered after a dialog was opened.
bool AuiTrophyRoomBase::dialogClosed() { return ErrorDialog::sLastButton != UIDialogBase::DLG_BTN_NONE; }

// The lobby comes first; the window frame is addressed directly only when there is no lobby.
void AuiTrophyRoomBase::setFrameBackClose(bool on) {
    if (AuiCtrl* lobby = AuiCtrl::getInstance()) lobby->setBackCloseEnable(on, on);
    else if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setBackCloseEnabled(on, on);
}

// Checks the ways waiting can end badly, in order of weight: maintenance, a failed poll, then the
// time limit. True means this frame is used up: mStep has changed or the room is being left, so
// the caller must skip the rest of its step. mpPolling must not be null.
bool AuiTrophyRoomBase::waitTrouble(int leaveMode) {
    if (kit::battleMaintenance()) {
        openDialog("DLT_ERR_BTL_MAINTE");
        mStep = kStepMaintenance;
    } else if (mpPolling->mPollingMode == CslTownBtlEntryPolling::POLLING_MODE_FAILED) {
        createErrorDialog(mpPolling->mErrorCode);
        mStep = kStepError;
    } else if (countDownOver()) {
        if (mbRematching) {
            // Nobody came to the re-match: matching is left at once.
            mpPolling->leaveIfNecessery();
            openDialog("DLT_TRP_NO_ENEMY");
            mStep = kStepNoEnemy;
        } else {
            leaveFor(leaveMode, kSoundCancel);
        }
    } else {
        return false;
    }
    return true;
}

// Slots 0 to 2 form one side and 3 to 5 the other. A 2vs2 battle uses 0, 1, 3 and 4 and switches
// off the third slot of each side. setEntry puts a slot into its free state.
void AuiTrophyRoomBase::setupTeamLayout(int teamSize) {
    if (teamSize == 2) {
        setup2vs2Layout();
        moveDown(widget("image_you_team_0"), kTeamImageDrop);
        moveDown(widget("image_partner_team"), kTeamImageDrop);
        for (int slot : {0, 1, 3, 4}) setEntry(slot);
        setEnabledUser(2, false);
        setEnabledUser(5, false);
    } else {
        for (int slot = 0; slot < kSlotCount; ++slot) setEntry(slot);
    }
}

// Deals the members out to the slots of their side and returns how many were placed, with the
// player's side counted in `mine`. For a 2vs2 room holding the host, a partner and one opponent,
// `mine` is 2 and the result is 3.
int AuiTrophyRoomBase::placeTeams(int teamSize, bool skipEmpty, bool rejects, int& mine) {
    kit::SideSlots slots{teamSize};
    for (ClientInfo& member : mMemberInfoArr) {
        // The host skips entries with user ID 0, because rejecting a member zeroes the ID and the
        // slot has to come free at once.
        if (skipEmpty && member.mUserID == 0) continue;
        const int slot = slots.take(member.mbMyTeam);
        // A negative slot means that side is full; the member is neither shown nor counted.
        if (slot < 0) continue;
        // The slot goes with the member for the reject buttons.
        member.mIndex = slot;
        showMember(slot, member, rejects && member.mUserID != GetCurrentUserID());
    }
    // Slots nobody took are reset, which wipes the rows of members who have left.
    slots.eachFree([this](int slot) { setEntry(slot); });
    mine = slots.left;
    return slots.left + slots.right;
}

// --- the single room

AuiTrophy1PPol::AuiTrophy1PPol() : Singleton<AuiTrophy1PPol>(this) {}
AuiTrophy1PPol::~AuiTrophy1PPol() = default;

AuiTrophy1PPol* AuiTrophy1PPol::create() { return kit::makeScreen<AuiTrophy1PPol>([] { return new AuiTrophy1PPol(); }); }

bool AuiTrophy1PPol::init() {
    if (!initRoom(71)) return false;
    mTrophyID = trophyID();
    static const char* const kHidden[] = {
        "group", "AuiVsBase.go_button", "AuiVsBase.decision_button", "decision_image", "icon_time", "time_text1",
        "time_text2", "time_text3", "NL_time", "AuiVsBase.refusal_button2", "AuiVsBase.refusal_button3",
        "icon_friend2", "icon_friend3", "icon_friend4", "icon_friend5", "icon_friend6", "icon_star1", "icon_star2",
        "icon_star3", "icon_star4", "icon_star5", "icon_star6"};
    for (const char* name : kHidden) setEnabledAndVisibility(name, false, false);
    setEnabledNearButton(false);
    setEnabledAttackButton(false);
    setViewerWindow(false);
    // One slot per side is enough here: setupUserInfo draws the player in 1 and the opponent in 4.
    for (int slot = 0; slot < kSlotCount; ++slot) setEnabledUser(slot, slot == 1 || slot == 4);
    setEntry(4);
    setupImageYou(true);
    const PlayerInfo* player = GetCurrentPlayerInfo();
    // The player's row is drawn now, from local data, without waiting for the poller. Missing
    // singletons lead to defaults: the default leader unit, an empty name and castle level 1.
    const int leader = requests() ? requests()->getLeaderUnitID() : CslTownBtlEntryPolling::kDefaultLeaderUnitID;
    const std::string leaderName = player ? player->getUnitCustomName(leader) : std::string();
    setupUserInfo1(1, GetCurrentUserName().c_str(), leader, leaderName.c_str(), player ? player->getCastleLevel() : 1, 0,
                   false, false, 0, 0.f, true);
    setEnabledLeaveButton(true);
    CslTownBtlEntryPolling* poller = nullptr;
    // A re-match poller takes neither trophy nor entry type. mbRematching also changes what
    // waitTrouble does when time runs out: a dialog instead of leaving directly.
    if (takeRematch()) {
        mbRematching = true;
        poller = CslTownBtlEntryPolling::createLeagueRematching();
        setRematchWarning(1);
    } else {
        poller = CslTownBtlEntryPolling::createTrophyBattle1vs1(mTrophyID, entryType());
    }
    if (!adopt(poller)) return false;
    scheduleUpdate();
    return true;
}

// With `sort` the list is taken from the poller again; without it the members already held are
// redrawn. At most the first two entries are looked at.
void AuiTrophy1PPol::setupUserInfo(bool sort) {
    if (!mpPolling) return;
    if (sort) sortMemberInfo(mpPolling->mMembers);
    int shown = 0;
    for (size_t i = 0; i < mMemberInfoArr.size() && i < 2; ++i) {
        const ClientInfo& member = mMemberInfoArr[i];
        if (member.mUserID == 0) continue;
        showMember(member.mbMyTeam ? 1 : 4, member, false);
        ++shown;
    }
    playMatchingParentSE(shown);
}

// Step 0 starts the count-down, 1 waits for an opponent, 2 holds the matched pair on screen, 3 to
// 5 wait for a dialog to close, and 6 has no case, so nothing more happens.
void AuiTrophy1PPol::update(float dt) {
    AuiVsBase::update(dt);
    if (!mpPolling) return;
    const int mode = mpPolling->mPollingMode;
    switch (mStep) {
    case 0:
        kickCountDown(mpPolling->mCreateDate.c_str(), false);
        mStep = 1;
        break;
    case 1:
        if (waitTrouble(77)) break;
        // A room closed from outside ends like the leave button, back at mode 77.
        if (isPushedLeaveButton() || mode == CslTownBtlEntryPolling::POLLING_MODE_ROOM_CLOSED) {
            leaveFor(77, kSoundCancel);
        } else {
            if (membersChanged()) setupUserInfo(true);
            if (mode == CslTownBtlEntryPolling::POLLING_MODE_MATCHED) {
                // From the match on, the frame's back and close buttons are off, so the player
                // can't walk out during the delay.
                setFrameBackClose(false);
                mDelay = kMatchDelay;
                mStep = 2;
            }
        }
        break;
    case 2:
        // Member data may still arrive after the match, so the rows are refreshed until the room
        // is left.
        if (membersChanged()) setupUserInfo(true);
        mDelay -= dt;
        if (mDelay <= 0.f) leaveFor(83, kSoundNone);
        break;
    case 3:
    case 4:
    case 5:
        if (!dialogClosed()) break;
        // Set before leaving, so that the closed dialog is acted on once.
        mStep = 6;
        setFrameBackClose(true);
        leaveFor(77, kSoundNone);
        break;
    default: break;
    }
}

// --- the team host

bool AuiTrpPPolBase::init() {
    if (!initRoom(mTeamSize == 2 ? 72 : 73)) return false;
    setEnabledDecideButton(true, false);
    // Dim until setupUserInfo finds the player's side full.
    setDecideButtonBright(false);
    setEnabledLeaveButton(true);
    setEnabledNearButton(false);
    setViewerWindow(false);
    setupImagePartner2(false);
    setupTeamLayout(mTeamSize);
    const AuiCtrl* lobby = AuiCtrl::getInstance();
    CslTownBtlEntryPolling* poller =
        mTeamSize == 2 ? CslTownBtlEntryPolling::createTrophyBattle2vs2Parent(trophyID(), chatRoomID(), entryType())
                       : CslTownBtlEntryPolling::createTrophyBattle3vs3Parent(trophyID(), chatRoomID(), entryType());
    // Set before adopt puts the poller into the tree. Without a lobby there is no restriction.
    if (poller) poller->mbRestriction = lobby && lobby->mbFriendRoom;
    if (!adopt(poller)) return false;
    scheduleUpdate();
    return true;
}

void AuiTrpPPolBase::setupUserInfo(bool sort) {
    if (!mpPolling) return;
    if (sort) sortMemberInfo(mpPolling->mMembers);
    int mine = 0;
    // Step 3 means the start has been requested. A member update then must not bring back the
    // reject buttons or brighten the decide button, so both depend on the step. Before that, a
    // team of three stays dim at `mine` 2 and turns bright at 3.
    const int shown = placeTeams(mTeamSize, true, mStep != 3, mine);
    if (mStep != 3) setDecideButtonBright(mine >= mTeamSize);
    playMatchingParentSE(shown);
}

void AuiTrpPPolBase::update(float dt) {
    AuiVsBase::update(dt);
    if (!mpPolling) return;
    const int mode = mpPolling->mPollingMode;
    const int battleMode = mTeamSize == 2 ? 88 : 94;
    // The host's counterpart of waitTrouble, without the time limit, which the steps test
    // themselves. Maintenance leads to step 6 and on to mode 7, a failed poll to step 5 and back
    // to mode 85.
    auto failed = [&]() {
        if (kit::battleMaintenance()) {
            openDialog("DLT_ERR_BTL_MAINTE");
            mStep = 6;
            return true;
        }
        if (mode == CslTownBtlEntryPolling::POLLING_MODE_FAILED) {
            createErrorDialog(mpPolling->mErrorCode);
            mStep = 5;
            return true;
        }
        return false;
    };
    switch (mStep) {
    case 0:
        kickCountDown(mpPolling->mCreateDate.c_str(), false);
        mStep = 1;
        break;
    // Lets one frame pass before buttons and poller are looked at.
    case 1: mStep = 2; break;
    case 2: {
        if (failed()) break;
        if (countDownOver() || isPushedLeaveButton()) {
            leaveFor(85, kSoundCancel);
            break;
        }
        if (membersChanged()) setupUserInfo(true);
        if (isPushedDecideButton()) {
            // The step changes first, so any later setupUserInfo keeps the buttons locked.
            mStep = 3;
            mpPolling->mbStartRequested = true;
            setDecideButtonBright(false);
            setAllRejectButtonEnabled(false);
            accept(false);
            break;
        }
        const int slot = getPushedRejectButton();
        if (slot < 0) break;
        // The pushed slot is matched against the mIndex that placeTeams stored. The expulsion is
        // queued for the poller, while the zeroed user ID frees the slot on screen right away.
        for (ClientInfo& member : mMemberInfoArr) {
            if (member.mIndex != slot || member.mUserID == 0 || member.mUserID == GetCurrentUserID()) continue;
            mpPolling->mExpelQueue.push_back(static_cast<int>(member.mUserID));
            member.mUserID = 0;
            // Must stay false: sorting would take the poller's list, which may still hold the
            // rejected member, and could rebuild the array this loop is walking.
            setupUserInfo(false);
            Sound::SoundManager::playSE4UI_Close();
            // Drops the finished tap. The redraw may have moved another member into this slot, and
            // the same release should not count against them.
            if (InputManager* input = InputManager::getInstance()) input->clearLastReleased();
            break;
        }
        break;
    }
    case 3:
        if (failed()) break;
        if (countDownOver() || mode == CslTownBtlEntryPolling::POLLING_MODE_ROOM_CLOSED) {
            leaveFor(85, kSoundCancel);
            break;
        }
        if (membersChanged()) setupUserInfo(true);
        // Tested before the leave button, so a match arriving in the same frame wins.
        if (mode == CslTownBtlEntryPolling::POLLING_MODE_MATCHED) {
            mDelay = kMatchDelay;
            mStep = 4;
        } else if (isPushedLeaveButton()) {
            leaveFor(85, kSoundAccept);
        }
        break;
    // Failures and the leave button are no longer looked at; the host goes on to the battle.
    case 4:
        mDelay -= dt;
        if (mDelay <= 0.f) leaveFor(battleMode, kSoundNone);
        break;
    case 5:
        if (!dialogClosed()) break;
        mStep = 7;
        leaveFor(85, kSoundNone);
        break;
    case 6:
        if (!dialogClosed()) break;
        mStep = 7;
        leaveFor(7, kSoundNone);
        break;
    default: break;
    }
}

AuiTrp2PPol::AuiTrp2PPol() : AuiTrpPPolBase(2), Singleton<AuiTrp2PPol>(this) {}
AuiTrp2PPol::~AuiTrp2PPol() = default;
AuiTrp2PPol* AuiTrp2PPol::create() { return kit::makeScreen<AuiTrp2PPol>([] { return new AuiTrp2PPol(); }); }
AuiTrp3PPol::AuiTrp3PPol() : AuiTrpPPolBase(3), Singleton<AuiTrp3PPol>(this) {}
AuiTrp3PPol::~AuiTrp3PPol() = default;
AuiTrp3PPol* AuiTrp3PPol::create() { return kit::makeScreen<AuiTrp3PPol>([] { return new AuiTrp3PPol(); }); }

// --- the team member

bool AuiTrpCPolBase::init() {
    if (!initRoom(mTeamSize == 2 ? 72 : 73)) return false;
    setEnabledDecideButton(false, false);
    setEnabledLeaveButton(true);
    setViewerWindow(false);
    setupImagePartner2(false);
    setupTeamLayout(mTeamSize);
    setEnabledAttackButton(false);
    setEnabledNearButton(false);
    CslTownBtlEntryPolling* poller = nullptr;
    if (takeRematch()) {
        mbRematching = true;
        setRematchWarning(mTeamSize);
        // The room reads its poller every frame: a re-match watches the
        // league re-matching poller, as the single room does.
        poller = CslTownBtlEntryPolling::createLeagueRematching();
    } else {
        // The token names the host's room to join, so mSelectedParent must be filled before this
        // screen is made.
        const unsigned long long token = static_cast<unsigned long long>(AuiActCmdCtrl::mSelectedParent.mToken);
        poller = mTeamSize == 2 ? CslTownBtlEntryPolling::createTrophyBattle2vs2Child(trophyID(), token, entryType())
                                : CslTownBtlEntryPolling::createTrophyBattle3vs3Child(trophyID(), token, entryType());
    }
    if (!adopt(poller)) return false;
    scheduleUpdate();
    return true;
}

void AuiTrpCPolBase::setupUserInfo(bool sort) {
    if (!mpPolling) return;
    if (sort) sortMemberInfo(mpPolling->mMembers);
    int mine = 0;
    // Members see no reject buttons, and entries without a user ID take up a slot here too.
    const int shown = placeTeams(mTeamSize, false, false, mine);
    // The count-down is started with each redraw, not in step 0 as in the host's room.
    kickCountDown(mpPolling->mCreateDate.c_str(), true);
    playMatchingChildSE(shown);
}

void AuiTrpCPolBase::update(float dt) {
    AuiVsBase::update(dt);
    if (!mpPolling) return;
    const int mode = mpPolling->mPollingMode;
    switch (mStep) {
    case 0: mStep = 1; break;
    case 1:
        if (waitTrouble(84)) break;
        if (isPushedLeaveButton()) {
            leaveFor(84, kSoundAccept);
        } else if (membersChanged()) {
            // One branch runs per frame, so a match that comes with a member update is handled a
            // frame later. The rejection test follows the redraw, which has just taken in the new
            // list.
            setupUserInfo(true);
            if (isRejectedMe() || mode == CslTownBtlEntryPolling::POLLING_MODE_END) leaveFor(84, kSoundClose2);
        } else if (mode == CslTownBtlEntryPolling::POLLING_MODE_MATCHED) {
            // Asked again on a match, so that a rejected player is not carried into the battle.
            if (isRejectedMe()) {
                leaveFor(84, kSoundClose2);
            } else {
                setFrameBackClose(false);
                mDelay = kMatchDelay;
                mStep = 2;
            }
        } else if (mode == CslTownBtlEntryPolling::POLLING_MODE_ROOM_CLOSED) {
            leaveFor(84, kSoundCancel);
        }
        break;
    case 2:
        mDelay -= dt;
        // Members enter by modes of their own: 91 for 2vs2 and 97 for 3vs3, where the host uses 88
        // and 94.
        if (mDelay <= 0.f) leaveFor(mTeamSize == 2 ? 91 : 97, kSoundNone);
        break;
    case 3:
    case 5:
        if (!dialogClosed()) break;
        mStep = 6;
        setFrameBackClose(true);
        leaveFor(84, kSoundNone);
        break;
    // Unlike steps 3 and 5, which return to mode 84, this one goes to mode 7.
    case 4:
        if (!dialogClosed()) break;
        mStep = 6;
        setFrameBackClose(true);
        leaveFor(7, kSoundNone);
        break;
    default: break;
    }
}

AuiTrp2CPol::AuiTrp2CPol() : AuiTrpCPolBase(2), Singleton<AuiTrp2CPol>(this) {}
AuiTrp2CPol::~AuiTrp2CPol() = default;
AuiTrp2CPol* AuiTrp2CPol::create() { return kit::makeScreen<AuiTrp2CPol>([] { return new AuiTrp2CPol(); }); }
AuiTrp3CPol::AuiTrp3CPol() : AuiTrpCPolBase(3), Singleton<AuiTrp3CPol>(this) {}
AuiTrp3CPol::~AuiTrp3CPol() = default;
AuiTrp3CPol* AuiTrp3CPol::create() { return kit::makeScreen<AuiTrp3CPol>([] { return new AuiTrp3CPol(); }); }

}  // namespace CslTown
