/*
 * Drives the waiting rooms of siege and raid battles by hand: a test opens the lobby in a room's
 * mode, writes into the room's poller what a server answer would have left there, runs frames and
 * reads the room's step, its buttons and the lobby's mode. The mode decides whether the room
 * belongs to a host or a joiner and which entry kind its poller carries. Opening a room
 * unschedules the poller, so the written values stand. The last fixture schedules it again and
 * lets bots join over real requests to a development server.
 */
#include <gtest/gtest.h>

#include "BattleEntry/AuiAttack.h"
#include "BattleEntry/AuiAttackRooms.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "DevGameServer.h"
#include "GUI/Widgets/ItemIcon.h"
#include "LobbyFixture.h"

namespace lobbytest {
namespace {

using CslTown::AuiAttackRoom;
using CslTown::AuiCtrl;
using Member = CslTownBtlEntryPolling::ClientInfo;
using Poller = CslTownBtlEntryPolling;

constexpr unsigned kMe = 100001;

class AttackRoomTest : public LobbyTest {
protected:
    // The master data holds one complete raid stage and one broken one: stage 201 points at raid
    // 1, which exists, while stage 202 points at raid 9, which has no record. The base SetUp has
    // to run first.
    void SetUp() override {
        LobbyTest::SetUp();
        InputManager::getInstance();
        CslTown::SetCurrentUserID(kMe);
        AuiCtrl::siRoomMode = 1;
        AuiCtrl::mbSpecialSubdue = false;
        auto* m = DataBase::MasterData::sharedMasterData();
        ASSERT_TRUE(m->mMasterSubdueArray.initWithJsonText(R"({"ParamArray":[{"id":1,"plistName":""}]})"));
        ASSERT_TRUE(m->mMasterSubdueStageArray.initWithJsonText(
            R"({"ParamArray":[{"stageID":201,"subdueID":1,"mode":2,"diffID":3,"enemyID":5001,"stageIcon":"stage_icon"},
                              {"stageID":202,"subdueID":9,"mode":2,"enemyID":5002,"stageIcon":"stage_icon"}]})"));
        setTexts({{"AUI_TXT_DEF_LEAGUE_USER_NAME", "someone"}});
    }
    void TearDown() override {
        // The room mode is static and outlives the fixture, so it goes back to 0 before the base
        // tears the lobby down.
        AuiCtrl::siRoomMode = 0;
        LobbyTest::TearDown();
    }
    // The lobby switched to a room's mode; its poller held still, so that
    // the cases set what it would have read.
    AuiAttackRoom* open(int mode, int stageID = 201) {
        // The window frame is opened once per test, so a test may call this repeatedly. The result
        // is null when the lobby can't be made or when the mode ends without an attack room on
        // screen, which is how a refused room shows itself.
        if (!frame) openTownFrameWithScreens();
        AuiCtrl* lobby = AuiCtrl::create(7, 0, 0);
        if (!lobby) return nullptr;
        // The stage and its record must be in place before setMode, because the room is built
        // inside that call.
        ctrl->mSubdueStageID = stageID;
        lobby->setSubdueRecord(stageID);
        lobby->setMode(mode);
        auto* room = dynamic_cast<AuiAttackRoom*>(lobby->getCurrentScreen());
        if (room && room->mpPolling) room->mpPolling->unscheduleUpdate();
        return room;
    }
    // The date is text that DateTime parses. The name follows from the ID, so member 200002 is
    // shown as "user200002".
    static Member member(unsigned id, bool myTeam, const char* date) {
        Member m;
        m.mUserID = id;
        m.mbMyTeam = myTeam;
        m.mName = "user" + std::to_string(id);
        m.mEntryDate.parse(date);
        return m;
    }
    // The poller's members, as an answer would leave them.
    static void members(AuiAttackRoom* room, const std::vector<Member>& list) {
        // The whole list is replaced, as the poller's map is keyed by user ID. The flag tells the
        // room that there is something new; it takes the list over with its next frame, so run one
        // before looking at mMemberInfoArr.
        room->mpPolling->mMembers.clear();
        for (const Member& m : list) room->mpPolling->mMembers[m.mUserID] = m;
        room->mpPolling->mbMemberInfoUpdated = true;
    }
    // Pure white is the colour of a button at full brightness, and any tint counts as dark. A
    // button that isn't found gives false as well.
    static bool bright(AuiAttackRoom* room, const char* button) {
        engine::ui::Widget* b = room->button(button);
        return b && b->getColor() == engine::Color3B(255, 255, 255);
    }
    static std::string nameIn(AuiAttackRoom* room, int slot) {
        engine::ui::Widget* holder = room->slotWidget("user_name%d", slot);
        auto* label = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(holder, "user_name"));
        return label ? label->getStringValue() : "<none>";
    }
};

// Two different counts matter here. Brightness follows the player's own team, the start follows
// all listed entries: two entries leave the button bright but refuse the tap, while three entries,
// one of them on the other side, let the start go out.
TEST_F(AttackRoomTest, TheRaidHostStartsOnlyWithMoreThanTwoEntriesAndBrightensFromTwoMembers) {
    AuiAttackRoom* room = open(71);
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(room->isHost());
    ASSERT_NE(room->mpPolling, nullptr);
    EXPECT_EQ(room->mpPolling->mEntryKind, 14);
    EXPECT_EQ(room->mpPolling->mStageID, 201);
    EXPECT_EQ(room->mpPolling->getTag(), AuiAttackRoom::kPollerTag);
    EXPECT_EQ(room->mBattleKind, 62);
    auto panels = room->widget("pivot_subdue")->getChildrenOfType<GUIStagePanel>();
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0]->getIconPtr()->getInfo().difficulty, 3);
    frames(3);
    EXPECT_EQ(room->getStep(), AuiAttackRoom::kHostWaiting);

    // Two team members shown, but a third listed on the other side: the
    // button is bright from the members, the start from the list.
    members(room, {member(kMe, true, "2026-12-28 11:00:00"), member(200002, true, "2026-12-28 11:00:05")});
    frames(1);
    EXPECT_EQ(room->mMemberInfoArr.size(), 2u);
    EXPECT_TRUE(bright(room, "null_button"));
    EXPECT_EQ(nameIn(room, 1), "user200002");
    // A tap takes effect when the room looks at the released button in its next frame, hence the
    // frame after each tap.
    tap("AuiVsBase.null_button");
    frames(1);
    EXPECT_FALSE(room->mpPolling->mbStartRequested) << "two entries: refused";
    EXPECT_EQ(room->getStep(), AuiAttackRoom::kHostWaiting);

    members(room, {member(kMe, true, "2026-12-28 11:00:00"), member(200003, false, "2026-12-28 11:00:01"),
                   member(200002, true, "2026-12-28 11:00:05")});
    frames(1);
    tap("AuiVsBase.null_button");
    frames(1);
    EXPECT_TRUE(room->mpPolling->mbStartRequested);
    EXPECT_FALSE(bright(room, "null_button"));
    EXPECT_EQ(room->mRoomBtnState, AuiAttackRoom::ROOM_BTN_FIXED);
    EXPECT_EQ(room->getStep(), 3);

    // Leaving the room can drop the screen within the next frame. The extra reference keeps it
    // readable for the checks that follow.
    room->retain();
    room->mpPolling->mPollingMode = Poller::POLLING_MODE_MATCHED;
    frames(1);
    EXPECT_EQ(room->getStep(), 5);
    // Mode 30 leaves for the battle with the lobby's next frame.
    AuiCtrl* lobby = AuiCtrl::getInstance();
    // Mode 30 may already have been acted upon, which ends in mode 0; the previous mode 71 then
    // proves that the departure came from this room.
    EXPECT_TRUE(lobby->getMode() == 30 || (lobby->getMode() == 0 && lobby->getPrevMode() == 71)) << lobby->getMode();
    room->release();
}

TEST_F(AttackRoomTest, AHostRejectsAMemberAndAPollerFailureReturnsToTheRoomList) {
    AuiAttackRoom* room = open(71);
    ASSERT_NE(room, nullptr);
    frames(3);
    members(room, {member(kMe, true, "2026-12-28 11:00:00"), member(200002, true, "2026-12-28 11:00:05")});
    frames(1);
    // The rejection is queued in the poller by user ID and not sent here, since the poller stands
    // still.
    tap("AuiVsBase.refusal_button2");
    frames(1);
    ASSERT_EQ(room->mpPolling->mExpelQueue.size(), 1u);
    EXPECT_EQ(room->mpPolling->mExpelQueue[0], 200002);

    room->retain();
    // The error code picks the dialog: 10824 gives the waiting message. The room then holds in
    // step 4, and the return to mode 25 comes after the dialog has been answered.
    room->mpPolling->mErrorCode = 10824;
    room->mpPolling->mPollingMode = Poller::POLLING_MODE_FAILED;
    frames(1);
    EXPECT_EQ(room->getStep(), 4);
    EXPECT_EQ(testkit::lastDialogID(), "DLT_MSG_wait_battle");
    dismissErrors();
    frames(1);
    EXPECT_EQ(AuiCtrl::getInstance()->getMode(), 25);
    room->release();
}

// A rejected member stays listed until the next answer, so the start has to subtract the queue:
// three entries less one rejected leave two, which isn't more than two.
TEST_F(AttackRoomTest, AMemberJustRejectedDoesNotCountTowardsTheStart) {
    AuiAttackRoom* room = open(71);
    ASSERT_NE(room, nullptr);
    frames(3);
    members(room, {member(kMe, true, "2026-12-28 11:00:00"), member(200003, false, "2026-12-28 11:00:01"),
                   member(200002, true, "2026-12-28 11:00:05")});
    frames(1);
    tap("AuiVsBase.refusal_button2");
    frames(1);
    ASSERT_EQ(room->mpPolling->mExpelQueue.size(), 1u);
    ASSERT_EQ(room->mMemberInfoArr.size(), 3u) << "the entry stays until the next answer";
    tap("AuiVsBase.null_button");
    frames(1);
    EXPECT_FALSE(room->mpPolling->mbStartRequested) << "two listed entries left";
    EXPECT_EQ(room->getStep(), AuiAttackRoom::kHostWaiting);
}

TEST_F(AttackRoomTest, AJoinerGoesToTheBattleASecondAfterTheMatch) {
    struct Case {
        int mode;
        int entryKind;
        int battleMode;
    } cases[] = {{74, 15, 75}, {32, 7, 33}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The chosen host's token is set before opening, as the poller takes it over. The value
        // doesn't fit in 32 bits, so a narrowed token would be noticed.
        CslTown::AuiActCmdCtrl::mSelectedParent.mToken = 7000000002;
        AuiAttackRoom* room = open(c.mode);
        ASSERT_NE(room, nullptr);
        EXPECT_FALSE(room->isHost());
        EXPECT_EQ(room->mpPolling->mEntryKind, c.entryKind);
        EXPECT_EQ(room->mpPolling->mToken, 7000000002ull);
        frames(1);
        room->retain();
        room->mpPolling->mPollingMode = Poller::POLLING_MODE_MATCHED;
        frames(1);
        EXPECT_EQ(room->getStep(), 2);
        EXPECT_FALSE(AuiCtrl::getInstance()->mbBackEnabled);
        frames(10);
        EXPECT_EQ(AuiCtrl::getInstance()->getMode(), c.mode) << "still waiting";
        // The wait is capped at 40 further frames, so a room that never leaves fails the check
        // below instead of hanging the test.
        for (int i = 0; i < 40 && AuiCtrl::getInstance()->getMode() == c.mode; ++i) frames(1);
        EXPECT_EQ(AuiCtrl::getInstance()->getMode(), c.battleMode);
        room->release();
    }
}

TEST_F(AttackRoomTest, ARejectedJoinerReturnsToTheRoomList) {
    AuiAttackRoom* room = open(74);
    ASSERT_NE(room, nullptr);
    frames(1);
    room->retain();
    // With one answer counted, a list that lacks the player's own ID 100001 means that the host
    // has turned the player away.
    room->mpPolling->mAnswerCount = 1;
    members(room, {member(200001, true, "2026-12-28 11:00:00")});
    frames(1);
    EXPECT_EQ(AuiCtrl::getInstance()->getMode(), 25);
    room->release();
}

// Stage 999 has no record at all; stage 202 has one, but its raid is missing. Both must stop the
// room from opening and leave no half-made screen among the interface's children.
TEST_F(AttackRoomTest, ARaidRoomWithoutItsStageOrRaidDoesNotOpen) {
    for (int stage : {999, 202}) {
        SCOPED_TRACE(stage);
        AuiAttackRoom* room = open(71, stage);
        EXPECT_EQ(room, nullptr);
        EXPECT_TRUE(gui->getChildrenOfType<CslTown::AuiSubduePPol>().empty()) << "the failed room left";
    }
}

TEST_F(AttackRoomTest, TheSiegeHostShowsTheTargetInSlotThreeAndTheOtherSideHidden) {
    // The target is static and is filled before the room opens, so slot three can name it without
    // an answer from the poller.
    CslTown::AuiGhostBase::sGhostInfo.clear();
    CslTown::AuiGhostBase::sGhostInfo.mUserID = 300001;
    CslTown::AuiGhostBase::sGhostInfo.mName = "DUNE";
    CslTown::AuiGhostBase::sGhostInfo.mMoney = 1200;
    AuiAttackRoom* room = open(29);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->mpPolling->mEntryKind, 6);
    EXPECT_EQ(room->mpPolling->mTargetUserID, 300001u);
    EXPECT_EQ(room->mBattleKind, 32);
    EXPECT_EQ(nameIn(room, 3), "DUNE");
    EXPECT_FALSE(bright(room, "go_button"));
    frames(3);
    members(room, {member(kMe, true, "2026-12-28 11:00:00"), member(200002, true, "2026-12-28 11:00:05")});
    frames(1);
    EXPECT_TRUE(bright(room, "go_button"));
    EXPECT_EQ(room->getStep(), AuiAttackRoom::kHostWaiting);
}

// The raid host's room against the development server's waiting rooms:
// bots join, the start goes out, and the battle's address comes back.
class RaidRoomDevServerTest : public AttackRoomTest {
protected:
    void SetUp() override {
        AttackRoomTest::SetUp();
        // The server must be running before its domain is handed to the HTTP manager, and the bot
        // settings must be in place before a room is opened.
        std::string error;
        ASSERT_TRUE(dev.start(GAME_SERVER_SAMPLES_DIR, 1, error)) << error;
        Util::HttpManager::getInstance()->setDomain(dev.game().domain());
        gameServer = &dev.game();
        settleLimit = std::chrono::seconds(60);
        CslTown::InitCurrentUserDefault(kMe);
        CslTown::SetCurrentUserID(kMe);
        devserver::MatchingSettings settings;
        settings.battleServerProgram = BATTLE_SERVER_PROGRAM;
        settings.botPolls = 1;
        dev.rooms().setSettings(settings);
    }
    // Each test gets a fixture object of its own and with it a fresh server, which is destroyed
    // after TearDown has run.
    devserver::DevGameServer dev;
};

TEST_F(RaidRoomDevServerTest, TheHostStartsOnceTheBotsJoinedAndLeavesForTheBattle) {
    AuiAttackRoom* room = open(71);
    ASSERT_NE(room, nullptr);
    room->retain();
    // Undoes what open() did to the poller, so that entry, waiting and start are sent as real
    // requests.
    room->mpPolling->scheduleUpdate();
    for (int i = 0; i < 20 && room->mMemberInfoArr.size() < 3; ++i) framesUntilNext("matching/waitMatching", 200);
    ASSERT_GE(room->mMemberInfoArr.size(), 3u) << "two bots joined the player";
    const std::vector<Json::Value> entries = sent("matching/entrySubdue");
    // The poller asks for the waiting state repeatedly, but it may enter the room just once.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["stageID"].asInt(), 201);
    EXPECT_TRUE(bright(room, "null_button"));
    tap("AuiVsBase.null_button");
    framesUntilNext("matching/startSubdue", 20);
    for (int i = 0; i < 20 && room->getStep() != 5; ++i) frames(1);
    EXPECT_EQ(room->getStep(), 5);
    EXPECT_EQ(gBattleClientInfo.port, dev.rooms().battleServerPort());
    room->release();
}

}  // namespace
}  // namespace lobbytest
