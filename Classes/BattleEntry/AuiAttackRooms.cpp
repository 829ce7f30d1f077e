/*
 * Runs the waiting rooms for a joint raid or siege, for the host or a joiner, from set-up until
 * the lobby is told to switch mode. An init builds the base, dresses the room for its battle kind,
 * then hands a poller to addPoller. From then on update reads the poller's mode and member flag
 * each frame and moves mStep through the host's or the joiner's steps. The host's wishes go back
 * the same way, as a start flag and a queue of expelled IDs on the poller. Until a poller is set,
 * update does no more than the base's part.
 */
#include "BattleEntry/AuiAttackRooms.h"

#include "BattleEntry/AuiActCmdCtrl.h"
#include "BattleEntry/AuiAttack.h"
#include "BattleEntry/AuiCtrl.h"
#include "BattleEntry/AuiEntryKit.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterSubdue.h"
#include "CastleTown/MasterData/MasterSubdueStage.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "GUI/Widgets/ItemIcon.h"
#include "Util/Sound/SoundManager.h"
#include "engine/render/SpriteFrameCache.h"

namespace CslTown {

namespace kit = AuiEntryKit;

namespace {

constexpr int kRaidTitleIcon = 152;
constexpr int kSiegeTitleIcon = 1;
const engine::Point kPollerPos(200.f, 100.f);
const engine::Point kStagePanelPos(0.f, -100.f);

using Poller = CslTownBtlEntryPolling;

AuiCtrl* lobby() { return AuiCtrl::getInstance(); }

// ID 0 marks an entry with no user, and the reject code writes it too, so it must not match even
// when the current user's ID is 0.
bool isMe(unsigned userID) { return userID != 0 && userID == GetCurrentUserID(); }

// Searches in two stages because "image_partner" sits under more than one parent; a search from
// the root by that name alone could not tell them apart.
void hideUnder(engine::ui::Widget* root, const char* parent, const char* name) {
    if (engine::ui::Widget* at = GUIBase::getChildByNameRec(GUIBase::getChildByNameRec(root, parent), name))
        at->setVisible(false);
}

}  // namespace

AuiAttackRoom::AuiAttackRoom(bool host, bool siege) : AuiVsBase(kLayoutFile), mbHost(host), mbSiege(siege) {}

AuiAttackRoom::~AuiAttackRoom() = default;

// Once this has succeeded the screen may already be in a layer, so an init that fails later must
// return through failed(), while a failure here returns plain false.
bool AuiAttackRoom::initRoom() {
    if (!AuiVsBase::init()) return false;
    mBattleKind = mbSiege ? kSiegeKind : kRaidKind;
    mbShowUmap = false;
    setViewerWindow(false);
    for (int slot = 0; slot < kSideSize; ++slot) setEntry(slot);
    setEnabledLeaveButton(true);
    setEnabledNearButton(false);
    initCastleLevel(false);
    return true;
}

// Refuses null, so an init may use the poller's fields once this has returned true. The leader
// unit is written before addChild, so the poller has it when it joins the tree.
bool AuiAttackRoom::addPoller(CslTownBtlEntryPolling* poller) {
    if (!poller) return false;
    mpPolling = poller;
    poller->setPosition(kPollerPos);
    poller->mLeaderUnitID = AuiActCmdCtrl::mpInstance ? AuiActCmdCtrl::mpInstance->getLeaderUnitID()
                                                      : AuiActCmdCtrl::kDefaultLeaderUnitID;
    addChild(poller, kPollerDepth, kPollerTag);
    return true;
}

// Must pick the same button as startPushed(): the attack button for a siege, the subdue button for
// a raid.
void AuiAttackRoom::setStartBright(bool bright) {
    if (mbSiege) setAttackButtonBright(bright);
    else setSubdueButtonBright(bright);
}

// Fills the slots from 0 without gaps and resets the rest, so a member who has gone leaves nothing
// behind. For the host, mIndex records the slot drawn, which is how a pushed reject button is
// traced back to its member. With the host and one partner, slots 0 and 1 are filled, slot 2 is
// reset and 2 is returned.
int AuiAttackRoom::showSideA(bool withReject, int money) {
    int slot = 0;
    for (ClientInfo& member : mMemberInfoArr) {
        if (slot >= kSideSize) break;
        if (!member.mbMyTeam || (mbHost && member.mUserID == 0)) continue;
        if (mbHost) member.mIndex = slot;
        setupUserInfo1(slot, member.mName.c_str(), member.mLeaderUnitID, member.mLeaderUnitName.c_str(),
                       member.mCastleLv, member.mWinCount, member.mbFriend, withReject, money, 0.f,
                       isMe(member.mUserID));
        ++slot;
    }
    const int shown = slot;
    for (; slot < kSideSize; ++slot) setEntry(slot);
    return shown;
}

// Side B starts at slot kSideSize. The poller decides whether names are hidden, and a hidden name
// is replaced by a common text. If no opponent was drawn, the first slot falls back to the ghost
// entry.
void AuiAttackRoom::showSiegeSideB(int money) {
    const bool hide = mpPolling && mpPolling->isHideUser();
    int slot = kSideSize;
    for (ClientInfo& member : mMemberInfoArr) {
        if (member.mbMyTeam || slot >= kSlotCount) continue;
        if (mbHost && member.mUserID == 0) continue;
        if (mbHost) member.mIndex = slot;
        const std::string name = hide ? kit::text("AUI_TXT_DEF_LEAGUE_USER_NAME") : member.mName;
        setupUserInfo1(slot, name.c_str(), member.mLeaderUnitID, member.mLeaderUnitName.c_str(), member.mCastleLv,
                       member.mWinCount, member.mbFriend, false, money, 0.f, false);
        ++slot;
    }
    if (slot == kSideSize) setEntryGhost(kSideSize);
}

void AuiAttackRoom::setupUserInfo(bool sort) {
    if (!mpPolling) return;
    // The reject path passes false here, because it has just zeroed an ID in mMemberInfoArr and
    // sorting the poller's list in again could bring that member back.
    if (sort) sortMemberInfo(mpPolling->mMembers);
    const int money = mpPolling->mRewardMoney;
    const int shown = showSideA(mbHost, mbHost && !mbSiege ? 0 : money);
    if (mbSiege) showSiegeSideB(money);
    // The step test keeps a redraw from brightening the start button again after the host has
    // pushed it. The host's countdown is started in step 0 of updateHost, so only the joiner's
    // branch passes on the creation date here.
    if (mbHost) {
        // Bright from the team shown; the start asks for a third listed entry
        // (for a siege, the target's side), so the two counts differ.
        if (mStep != startWaitStep()) setStartBright(shown >= 2);
        playMatchingParentSE(shown);
    } else {
        kickCountDown(mpPolling->mCreateDate.c_str(), true);
        playMatchingChildSE(shown);
    }
}

// setMode may let go of this screen while one of its methods is still running. The extra reference
// keeps it alive until the autorelease pool gives it up, and callers return soon after without
// touching the room's state.
void AuiAttackRoom::leaveFor(int mode) {
    retain();
    if (AuiCtrl* l = lobby()) l->setMode(mode, 0);
    autorelease();
}

void AuiAttackRoom::update(float dt) {
    AuiVsBase::update(dt);
    if (!mpPolling) return;
    if (mbHost) updateHost();
    else updateChild(dt);
}

// Steps 0 and 1 start the clock and take one frame each, kHostWaiting handles the open room, and
// startWaitStep() and errorStep() follow. Those last two swap their numbers between raid and
// siege, so compare with the functions and never with 3 or 4. Step 5 matches no branch and so ends
// the machine.
void AuiAttackRoom::updateHost() {
    const int mode = mpPolling->mPollingMode;
    if (mStep == 0) {
        kickCountDown(mpPolling->mCreateDate.c_str(), false);
        setEntry(1);
        setEntry(2);
        mStep = 1;
        return;
    }
    if (mStep == 1) {
        mStep = kHostWaiting;
        return;
    }
    if (mStep == kHostWaiting) {
        // The running flag is needed because mCountDown may be zero before the clock starts.
        // Expiry is tested first, so in a frame with several events it wins over a failure, a
        // start or a reject.
        if (mbCountDownRunning && mCountDown <= 0.f) {
            cancel();
            retain();
            if (AuiCtrl* l = lobby()) l->setBackModeForChat(25, 0);
            autorelease();
            return;
        }
        if (mpPolling->mbMemberInfoUpdated) {
            mpPolling->mbMemberInfoUpdated = false;
            setupUserInfo(true);
        }
        if (mode == Poller::POLLING_MODE_FAILED) {
            if (AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance) req->createErrorDialog(mpPolling->mErrorCode);
            mStep = errorStep();
            return;
        }
        if (mode == Poller::POLLING_MODE_END) {
            cancel();
            leaveFor(25);
            return;
        }
        if (startPushed()) {
            if (listedMembers() > 2) {
                // This only asks for the start. The room stays until the poller reports a match,
                // or an end or failure, in the start-wait step.
                mpPolling->mbStartRequested = true;
                setStartBright(false);
                fixRoomBtn();
                accept(false);
                mStep = startWaitStep();
            } else {
                refuse();
            }
            return;
        }
        if (isPushedLeaveButton()) {
            cancel();
            leaveFor(2);
            return;
        }
        const int slot = getPushedRejectButton();
        if (slot >= 0) {
            // Zeroing the ID makes the host's redraw skip the member, and the others move up. With
            // the host in slot 0, A in 1 and B in 2, rejecting slot 1 draws B in slot 1 and gives
            // B mIndex 1. The break is therefore essential: if the loop went on, B would now match
            // the same slot and be expelled too. The host's own entry is passed over.
            for (ClientInfo& member : mMemberInfoArr) {
                if (member.mUserID == 0 || member.mIndex != slot || isMe(member.mUserID)) continue;
                mpPolling->mExpelQueue.push_back(static_cast<int>(member.mUserID));
                member.mUserID = 0;
                setupUserInfo(false);
                Sound::SoundManager::playSE4UI_Close();
                break;
            }
            // Clears the release even when no member matched, so the same push is not read again
            // in the next frame.
            if (InputManager* input = InputManager::getInstance()) input->clearLastReleased();
        }
        return;
    }
    if (mStep == startWaitStep()) {
        if (mode == Poller::POLLING_MODE_MATCHED) {
            mStep = 5;
            leaveFor(30);
        } else if (mode == Poller::POLLING_MODE_END || mode == Poller::POLLING_MODE_FAILED) {
            cancel();
            leaveFor(25);
        }
        return;
    }
    if (mStep == errorStep()) {
        // Waits here, frame after frame, until the dialog has recorded a button.
        if (ErrorDialog::sLastButton == UIDialogBase::DLG_BTN_NONE) return;
        mStep = 5;
        retain();
        if (AuiCtrl* l = lobby()) {
            l->setMode(25, 0);
            l->setBackCloseEnable(true, true);
        }
        autorelease();
    }
}

// Step 1 waits in the room, 2 counts down the delay after a match, 3 waits for the error dialog,
// and 4 falls to default and does nothing. In step 1 the leave button comes first, then failure,
// then a closed or expired room, and a match comes last.
void AuiAttackRoom::updateChild(float dt) {
    const int mode = mpPolling->mPollingMode;
    switch (mStep) {
    case 0:
        mStep = 1;
        break;
    case 1:
        if (isPushedLeaveButton()) {
            accept(false);
            leaveFor(2);
            return;
        }
        if (mode == Poller::POLLING_MODE_FAILED) {
            createErrorDialog(mpPolling->mErrorCode);
            mStep = 3;
            return;
        }
        if ((mbCountDownRunning && mCountDown <= 0.f) || mode == Poller::POLLING_MODE_ROOM_CLOSED ||
            mode == Poller::POLLING_MODE_END) {
            cancel();
            leaveFor(25);
            return;
        }
        if (mpPolling->mbMemberInfoUpdated) {
            mpPolling->mbMemberInfoUpdated = false;
            setupUserInfo(true);
            // Asked after setupUserInfo, so that the answer rests on the member list just taken
            // from the poller.
            if (isRejectedMe()) {
                acceptCloseVoice2();
                leaveFor(25);
                return;
            }
        }
        if (mode == Poller::POLLING_MODE_MATCHED) {
            // Back and close are switched off for the delay, so the joiner cannot walk out of a
            // battle that is already matched.
            if (AuiCtrl* l = lobby()) l->setBackCloseEnable(false, false);
            mDelay = kChildDelay;
            mStep = 2;
        }
        break;
    case 2:
        mDelay -= dt;
        if (mDelay <= 0.f) {
            // The step is moved on before leaving, so a further update of this screen cannot ask
            // for the battle mode twice.
            mStep = 4;
            leaveFor(mbSiege ? 33 : 75);
        }
        break;
    case 3:
        if (ErrorDialog::sLastButton == UIDialogBase::DLG_BTN_NONE) break;
        mStep = 4;
        retain();
        if (AuiCtrl* l = lobby()) {
            l->setMode(25, 0);
            l->setBackCloseEnable(true, true);
        }
        autorelease();
        break;
    default:
        break;
    }
}

// --- the raid rooms

namespace {

// The stage and its raid, both in the tables; null stage otherwise.
const DataBase::MasterSubdueStage* roomStage(const DataBase::MasterSubdue*& raid) {
    raid = nullptr;
    const AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance;
    DataBase::MasterData* m = DataBase::MasterData::sharedMasterData();
    const DataBase::MasterSubdueStage* stage = req ? m->mMasterSubdueStageArray.getRecord(req->mSubdueStageID) : nullptr;
    if (stage) raid = m->mMasterSubdueArray.getRecord(stage->subdueID);
    return raid ? stage : nullptr;
}

// What both raid rooms set up before their poller.
bool initRaidRoom(AuiAttackRoom* room, int& stageID) {
    const DataBase::MasterSubdue* raid = nullptr;
    const DataBase::MasterSubdueStage* stage = roomStage(raid);
    if (!stage) return false;
    stageID = stage->stageID;
    // A raid without a sheet of its own uses the common signboard; one whose plistName is "foo"
    // loads "foo.plist".
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        raid->plistName.empty() ? "ui_battle_signboard.plist" : raid->plistName + ".plist");
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(kRaidTitleIcon, "AUI_SUBDUE", nullptr);
    for (int slot = AuiVsBase::kSideSize; slot < AuiVsBase::kSlotCount; ++slot) room->setEnabledUser(slot, false);
    room->setEnabledAttackButton(false);
    if (engine::ui::Widget* pivot = room->widget("pivot_subdue")) {
        pivot->setVisible(true);
        pivot->setOpacity(0);
        SubdueStageInfo info;
        info.stageID = stage->stageID;
        info.difficulty = stage->diffID;
        if (GUIStagePanel* panel = GUIStagePanel::create(&info)) {
            panel->setPosition(kStagePanelPos);
            pivot->addChild(panel);
        }
    }
    room->setVisibility("subdue", true);
    room->setVisibility("image_subdue", true);
    hideUnder(room->getRootWidget(), "group", "image_partner");
    hideUnder(room->getRootWidget(), "only", "image_partner");
    return true;
}

// Leaves the interface layer when init fails after the base joined it.
bool failed(AuiAttackRoom* room) {
    room->removeFromParent();
    return false;
}

}  // namespace

AuiSubduePPol* AuiSubduePPol::create() {
    return kit::makeScreen<AuiSubduePPol>([] { return new AuiSubduePPol(); });
}

bool AuiSubduePPol::init() {
    if (!initRoom()) return false;
    int stageID = 0;
    if (!initRaidRoom(this, stageID)) return failed(this);
    setEnabledSubdueButton(true);
    setSubdueButtonBright(false);
    AuiCtrl* l = lobby();
    // The stage chosen in the lobby wins for the poller; the ID found by initRaidRoom is the
    // fallback when there is no lobby or no record.
    const DataBase::MasterSubdueStage* chosen = l ? l->getSubdueRecord() : nullptr;
    CslTownBtlEntryPolling* poller =
        CslTownBtlEntryPolling::createSubdueParent(chosen ? chosen->stageID : stageID, l ? l->mChatRoomID : 0);
    if (!addPoller(poller)) return failed(this);
    poller->mbRestriction = false;
    setFirstRoomKind(AuiCtrl::siRoomMode);
    scheduleUpdate();
    return true;
}

AuiSubdueCPol* AuiSubdueCPol::create() {
    return kit::makeScreen<AuiSubdueCPol>([] { return new AuiSubdueCPol(); });
}

bool AuiSubdueCPol::init() {
    if (!initRoom()) return false;
    int stageID = 0;
    if (!initRaidRoom(this, stageID)) return failed(this);
    setEnabledDecideButton(false, false);
    // The token of the parent selected beforehand names the room to join, so mSelectedParent must
    // be set before this screen is created.
    if (!addPoller(CslTownBtlEntryPolling::createSubdueChild(static_cast<unsigned long long>(
            AuiActCmdCtrl::mSelectedParent.mToken)))) {
        return failed(this);
    }
    setFirstRoomKind(0);
    scheduleUpdate();
    return true;
}

// --- the siege rooms

AuiGhostPPol* AuiGhostPPol::create() {
    return kit::makeScreen<AuiGhostPPol>([] { return new AuiGhostPPol(); });
}

bool AuiGhostPPol::init() {
    if (!initRoom()) return false;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(kSiegeTitleIcon, "AUI_TXT_ATK", nullptr);
    AuiCtrl* l = lobby();
    // The target is whatever sGhostInfo holds now, so it must be set before the room opens. Slot 3
    // is drawn from it at once and is redrawn from the member list when the poller brings one.
    const AuiGhostInfo& target = AuiGhostBase::sGhostInfo;
    CslTownBtlEntryPolling* poller =
        CslTownBtlEntryPolling::createSiegeParent(static_cast<unsigned>(target.mUserID), l ? l->mChatRoomID : 0);
    if (!addPoller(poller)) return failed(this);
    poller->mbRestriction = l && l->mbFriendRoom;
    const std::string name = poller->isHideUser() ? kit::text("AUI_TXT_DEF_LEAGUE_USER_NAME") : target.mName;
    setupUserInfo1(kSideSize, name.c_str(), target.mLeaderUnitID, target.mLeaderUnitName.c_str(), target.mCastleLv, 0,
                   target.mIsFriend != 0, false, target.mMoney, 0.f, false);
    setEnabledMoney(kSideSize, true);
    setEnabledAttackButton(true);
    setAttackButtonBright(false);
    setEnabledSubdueButton(false);
    setFirstRoomKind(AuiCtrl::siRoomMode);
    scheduleUpdate();
    return true;
}

AuiGhostCPol* AuiGhostCPol::create() {
    return kit::makeScreen<AuiGhostCPol>([] { return new AuiGhostCPol(); });
}

bool AuiGhostCPol::init() {
    if (!initRoom()) return false;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(kSiegeTitleIcon, "AUI_TXT_ATK", nullptr);
    // The joiner has no target data yet, so slot 3 holds the ghost entry until a member update
    // names the owner. Slots 4 and 5 are switched off.
    setEntryGhost(kSideSize);
    setEnabledUser(kSideSize + 1, false);
    setEnabledUser(kSideSize + 2, false);
    setEnabledDecideButton(false, false);
    setEnabledAttackButton(false);
    if (!addPoller(CslTownBtlEntryPolling::createSiegeChild(static_cast<unsigned long long>(
            AuiActCmdCtrl::mSelectedParent.mToken)))) {
        return failed(this);
    }
    setFirstRoomKind(0);
    scheduleUpdate();
    return true;
}

}  // namespace CslTown
