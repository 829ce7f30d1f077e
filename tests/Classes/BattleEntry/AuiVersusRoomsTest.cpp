// The free versus rooms under the lobby controller against the test kit's
// game server, which answers from a small room the cases shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>
#include <string>
#include <vector>

#include "BattleEntry/AuiVersusRooms.h"
#include "CastleTown/MaintenanceInfo.h"
#include "LobbyFixture.h"
#include "Util/JsonValue.h"
#include "GUI/Text/LabelTTFDecoration.h"

namespace lobbytest {
namespace {

using CslTown::AuiCtrl;
using CslTown::AuiVsBase;
using Poller = CslTownBtlEntryPolling;

// The player's ID is lower than every other ID the cases use, so the player stays listed when a
// long member list is cut to its lowest IDs.
constexpr unsigned kMe = 100001;

// One way into a room. openMode goes to setMode, battleMode is the mode expected once the room is
// matched, and size is the number of players a side. In both tables battleMode is openMode plus
// one, for example 49 to 50 and 64 to 65.
struct RoomKind {
    const char* name;
    int openMode;
    int battleMode;
    int size;
    bool host;
    int failureMode;
};
const RoomKind kHosts[] = {{"1 vs 1 host", 49, 50, 1, true, 25},
                           {"2 vs 2 host", 55, 56, 2, true, 26},
                           {"3 vs 3 host", 61, 62, 3, true, 26}};
const RoomKind kMembers[] = {{"1 vs 1 member", 52, 53, 1, false, 25},
                             {"2 vs 2 member", 58, 59, 2, false, 25},
                             {"3 vs 3 member", 64, 65, 3, false, 25}};

// Plays the server's end of a room. The cases shape its state in the fields at the bottom, the
// scripted actions turn that state into an answer, and the lobby's poller takes the answer in. So
// a case changes the room first and runs nextPoll before it looks at the screen.
class VersusRoomsTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        CslTown::InitCurrentUserDefault(kMe);
        CslTown::SetCurrentUserID(kMe);
        InputManager::getInstance();
        openTownFrameWithScreens();
        // The room list the rooms lead back to stays a stand-in.
        constexpr int list = static_cast<int>(CslTown::AuiScreen::SelRoom);
        AuiCtrl::setScreenFactory(CslTown::AuiScreen::SelRoom, &makeScreen<list>);
        AuiCtrl::siRoomMode = 1;
        AuiCtrl::sbViewerMode = false;
        CslTown::AuiActCmdCtrl::mSelectedParent.mToken = 7000000001LL;
        MaintenanceInfo::getInstance()->mbBattleMainte = false;
        // The same moment as the createDate in answer(), so a room starts with an age of zero and
        // its full time on the clock.
        serverTimeAt("2026-12-28 12:00:00");
        setTexts({{"AUI_TXT_FULL_MEMBER", "that side is full"}});
        for (const char* act : {"matching/entryVersus", "matching/waitMatching", "matching/startVersus",
                                "matching/entryTeamVersus", "matching/setEvenLvVersus"}) {
            // One handler body serves all five actions. act points to a string literal, so the
            // copy kept in the lambda stays valid after the loop ends.
            server.scriptWith(act, [this, act](const Json::Value& action) {
                // Held through the call of answer(), which takes no lock of its own; a std::mutex
                // may not be locked twice by the same thread.
                std::lock_guard<std::mutex> lock(mutex);
                testkit::ActionScript script;
                // operator[] inserts 0 for an action without an entry, so an action succeeds
                // unless a case has set an error for it.
                script.err = errors[act];
                if (std::string(act) == "matching/entryVersus" && Util::JsonValue::getInt(action, "realEvent") != 0)
                    evenLv = 1;  // the venue's rule
                // Recorded before answer() builds the response, so the reply to the change already
                // carries the new value.
                if (std::string(act) == "matching/setEvenLvVersus") evenLv = Util::JsonValue::getInt(action, "flag");
                script.response = script.err == 0 ? answer() : Json::Value();
                return script;
            });
        }
    }
    void TearDown() override {
        // The maintenance flag and the lobby's statics outlive a test, so they are put back for
        // whichever test runs next.
        MaintenanceInfo::getInstance()->mbBattleMainte = false;
        AuiCtrl::siRoomMode = 0;
        AuiCtrl::sbViewerMode = false;
        LobbyTest::TearDown();
    }

    // The room as the server tells it: the player's side, the other side.
    Json::Value answer() const {
        Json::Value a(Json::objectValue);
        a["errorCode"] = 0;
        // A closed room still answers with errorCode 0. It is told apart by state 20 and by having
        // no member lists.
        if (closed) {
            a["myTeamInfo"]["state"] = 20;
            return a;
        }
        a["myTeamInfo"] = json(R"({"state":1,"teamID":11,"mode":51,"createDate":"2026-12-28 12:00:00"})");
        a["enemyTeamInfo"] = json(R"({"teamID":12,"mode":51})");
        a["battleInfo"] = json(R"({"teamID1":11,"teamID2":12})");
        a["battleInfo"]["evenLv"] = evenLv;
        // Counts on across both sides, so no two members share an entry date: one player a side
        // gives 11:59:10 for the own side and 11:59:11 for the other. The seconds stay valid for
        // up to 50 members.
        int entered = 0;
        // Both sides have the same shape, an array of IDs and an object keyed by the ID as text,
        // so one loop fills both from pointers to the two lists.
        for (const auto& [ids, list, members] : {std::tuple{"myTeamMemberIDArray", "myTeamMemberList", &mine},
                                                std::tuple{"enemyTeamMemberIDArray", "enemyTeamMemberList", &enemy}}) {
            a[ids] = Json::Value(Json::arrayValue);
            a[list] = Json::Value(Json::objectValue);
            for (unsigned id : *members) {
                a[ids].append(id);
                Json::Value m;
                m["name"] = id == kMe ? "YOU" : "BOT" + std::to_string(id);
                m["leaderUnitID"] = 10300;
                m["castleLv"] = 4;
                m["entryDate"] = "2026-12-28 11:59:" + std::to_string(10 + entered++);
                a[list][std::to_string(id)] = m;
            }
        }
        // The battle room is named only once matched is set; its arrival in a poll is what sends
        // the lobby on to the battle mode.
        if (matched) a["roomInfo"] = json(R"({"ip_addr":"127.0.0.1","port":4000,"roomID":3})");
        return a;
    }
    // Both sides are replaced under one lock, so a request answered meanwhile sees either the old
    // room or the new one and not a mix.
    void setRoom(std::vector<unsigned> myside, std::vector<unsigned> other) {
        std::lock_guard<std::mutex> lock(mutex);
        mine = std::move(myside);
        enemy = std::move(other);
    }
    // The members of a full room of `size` a side, the player first.
    void fillRoom(int size) {
        // Size 2 gives 100001 and 200001 against 300000 and 300001.
        std::vector<unsigned> a{kMe}, b;
        for (int i = 1; i < size; ++i) a.push_back(200000 + i);
        for (int i = 0; i < size; ++i) b.push_back(300000 + i);
        setRoom(a, b);
    }
    // The lobby in `kind`'s room, its entry answered.
    AuiCtrl* open(const RoomKind& kind, bool watching = false) {
        // The 7 is the mode the lobby falls back to on maintenance in the cases below.
        lobby = AuiCtrl::create(7, 0, 0);
        if (!lobby) return nullptr;
        // The statics are set between create and setMode, so the room opens with the case's values
        // whatever create left in them.
        AuiCtrl::sbViewerMode = watching;
        AuiCtrl::siRoomMode = 1;
        lobby->setMode(kind.openMode);
        frames(2);

        return lobby;
    }
    // Gives null without a lobby and also when the current screen is no versus room, so the cases
    // can assert on it after each opening.
    AuiVsBase* room() const { return lobby ? dynamic_cast<AuiVsBase*>(lobby->getCurrentScreen()) : nullptr; }
    Poller* poller() const { return room() ? room()->mpPolling : nullptr; }
    // The next poll's answer taken in.
    void nextPoll() {
        // Waits for the request to go out, at most 200 frames, and then runs one more frame for
        // the lobby to act on the answer.
        framesUntilNext("matching/waitMatching", 200);
        frames(1);
    }
    // Frames until the lobby leaves the room's mode, at most `max`; the count.
    int framesUntilModeChange(int mode, int max = 90) {
        for (int n = 1; n <= max; ++n) {
            frames();
            if (lobby->getMode() != mode) return n;
        }
        // The mode never changed. A caller that checks a lower bound on the count fails on this
        // value too.
        return -1;
    }
    bool warned(const char* text) const {
        // The warning may stand in any of three labels. A hidden label can still hold an old text,
        // so being visible counts as well as the exact words.
        for (int i = 0; i < 3; ++i) {
            auto* label = town->getWarningLabel(i);
            if (label && label->isVisible() && std::string(label->getString()) == text) return true;
        }
        return false;
    }

    // Not owned here. The cases set it to null after removing the lobby, so that room() and
    // poller() do not reach into a removed one.
    AuiCtrl* lobby = nullptr;
    mutable std::mutex mutex;
    std::vector<unsigned> mine{kMe};
    std::vector<unsigned> enemy;
    bool matched = false;
    bool closed = false;
    int evenLv = 0;
    // The error code by action name; a missing name means success.
    std::map<std::string, int> errors;
};

TEST_F(VersusRoomsTest, HostsStartOnlyWhenFullAndRefuseEverythingAfterwards) {
    for (const RoomKind& kind : kHosts) {
        SCOPED_TRACE(kind.name);
        // The previous kind ended matched, and a room opened in that state would leave for the
        // battle at once.
        matched = false;
        fillRoom(kind.size);
        {
            std::lock_guard<std::mutex> lock(mutex);
            // For 1 vs 1 this empties the other side; for 3 vs 3 it leaves five of six.
            enemy.pop_back();  // one short
        }
        ASSERT_NE(open(kind), nullptr);
        ASSERT_NE(room(), nullptr);
        EXPECT_EQ(lobby->getMode(), kind.openMode);
        // The counts run on over all three kinds, so each check compares with a count taken just
        // before the tap.
        const size_t starts = count("matching/startVersus");
        tap("AuiVsBase.go_button");
        frames(3);
        EXPECT_EQ(count("matching/startVersus"), starts) << "refused while short";
        fillRoom(kind.size);
        nextPoll();
        ASSERT_EQ(room()->mMemberInfoArr.size(), static_cast<size_t>(2 * kind.size));
        EXPECT_TRUE(room()->button("go_button")->isTouchEnabled()) << "bright once full";
        const size_t before = count("matching/startVersus");
        const size_t expels = count("matching/expel");
        tap("AuiVsBase.go_button");
        EXPECT_GT(framesUntilNext("matching/startVersus", 10), 0) << "with the poller's next update";
        EXPECT_EQ(count("matching/startVersus"), before + 1);
        frames(1);
        // After the start the room swallows these releases: released() is empty one frame later,
        // so nothing further up can act on them either.
        for (const char* button : {"AuiVsBase.leave_button", "AuiVsBase.go_button", "AuiVsBase.refusal_button4"}) {
            tap(button);
            frames(1);
            EXPECT_TRUE(released().empty()) << button;
        }
        EXPECT_EQ(lobby->getMode(), kind.openMode) << "every release refused";
        EXPECT_EQ(count("matching/expel"), expels);
        // A changed member list after the start keeps go dim and the rejects hidden.
        {
            std::lock_guard<std::mutex> lock(mutex);
            // A new ID in the last place makes the list differ from the one already drawn. The
            // redraw must not light the go button or bring the rejects back.
            enemy.back() = 399999;
        }
        nextPoll();
        EXPECT_FALSE(room()->button("go_button")->isTouchEnabled()) << "the start is out";
        // Starts at 2 because the first slot has no refusal button.
        for (int slot = 2; slot <= 6; ++slot) {
            engine::ui::Widget* reject = room()->button(("refusal_button" + std::to_string(slot)).c_str());
            if (reject) {
                EXPECT_FALSE(shown(reject)) << slot;
            }
        }
        // Matched with the next poll: back and close go, one second, the battle.
        matched = true;
        nextPoll();
        // The 28 to 32 frames checked below bracket one second at about 30 frames a second, with
        // some room for the frame nextPoll has already run.
        const int waited = framesUntilModeChange(kind.openMode);
        EXPECT_EQ(lobby->getMode(), kind.battleMode);
        EXPECT_GE(waited, 28) << "one second after the match";
        EXPECT_LE(waited, 32);
        EXPECT_FALSE(lobby->mbBackEnabled);
        EXPECT_FALSE(lobby->mbCloseEnabled);
        lobby->removeFromParent();
        lobby = nullptr;
        frames(1);
    }
}

TEST_F(VersusRoomsTest, TheHostDrawsItsSideLeftAndOnlySixOfALongList) {
    // waiting lists the slots expected to be empty, counted from 0: slots 0 to 2 are the left side
    // and 3 to 5 the right. The widget names count from 1, so slot 4 is list5.
    struct Case {
        RoomKind kind;
        std::vector<unsigned> mine, enemy;
        std::vector<int> waiting;
    } cases[] = {
        {kHosts[0], {kMe}, {300001}, {}},
        {kHosts[0], {kMe}, {}, {4}},
        {kHosts[1], {kMe, 200001}, {300001}, {4}},
        // Nine listed: the six lowest IDs shown, at most three a side.
        {kHosts[2], {kMe, 400001, 400002, 400003, 400004}, {300001, 300002, 300003, 300004}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.name);
        setRoom(c.mine, c.enemy);
        ASSERT_NE(open(c.kind), nullptr);
        ASSERT_NE(room(), nullptr);
        AuiVsBase* r = room();
        // In the case of nine the six lowest IDs are 100001, 300001 to 300004 and 400001. That
        // puts two on the left, which leaves slot 2 waiting, and four on the right, of which three
        // are drawn.
        EXPECT_LE(r->mMemberInfoArr.size(), 6u);
        // A 1 vs 1 room uses the middle slot of each side, 1 and 4; team rooms fill a side from
        // its first slot.
        const int mySlot = c.kind.size == 1 ? 1 : 0;
        EXPECT_TRUE(r->mSlotIsMe[mySlot]);
        if (c.kind.size > 1) {
            EXPECT_EQ(textOf(r, "user_name1", "user_name"), "YOU");
        }
        for (int slot = 0; slot < 6; ++slot) {
            // For 2 vs 2 the test slot % 3 < 2 keeps slots 0, 1, 3 and 4, so slots 2 and 5 must be
            // hidden.
            const bool used = c.kind.size == 1 ? (slot == 1 || slot == 4) : slot % 3 < c.kind.size;
            if (!used) {
                EXPECT_FALSE(r->widget(("list" + std::to_string(slot + 1)).c_str())->isVisible()) << slot;
                continue;
            }
            const bool waits = std::find(c.waiting.begin(), c.waiting.end(), slot) != c.waiting.end();
            EXPECT_EQ(r->mSlotWaiting[slot], waits) << slot;
            // Only the right side is checked in detail, since a host can reject whoever stands
            // there and none of them is the player.
            if (!waits && slot >= 3) {
                EXPECT_EQ(r->mSlotUnitIDs[slot], 10300) << slot;
                EXPECT_EQ(textOf(r, ("user_name" + std::to_string(slot + 1)).c_str(), "user_name").rfind("BOT", 0), 0u);
                EXPECT_TRUE(shown(r->button(("refusal_button" + std::to_string(slot + 1)).c_str()))) << slot;
            }
        }
        lobby->removeFromParent();
        lobby = nullptr;
        frames(1);
    }
}

TEST_F(VersusRoomsTest, ARejectedMemberIsExpelledAndItsSlotWaitsAgain) {
    setRoom({kMe}, {300001});
    ASSERT_NE(open(kHosts[0]), nullptr);
    ASSERT_FALSE(room()->mSlotWaiting[4]);
    // Button 5 belongs to slot 4, the other side's only slot in a 1 vs 1 room.
    tap("AuiVsBase.refusal_button5");
    frames(1);
    framesUntilNext("matching/expel", 10);
    ASSERT_FALSE(sent("matching/expel").empty());
    EXPECT_EQ(sent("matching/expel").back()["targetUserID"].asUInt(), 300001u);
    EXPECT_FALSE(room()->button("go_button")->isTouchEnabled());
    // The scripted server does not take the member out by itself, so the case does it before the
    // next poll.
    setRoom({kMe}, {});
    nextPoll();
    EXPECT_TRUE(room()->mSlotWaiting[4]);
    EXPECT_EQ(room()->mSlotUnitIDs[4], 0) << "the empty icon";
}

TEST_F(VersusRoomsTest, TheEvenLevelRuleIsTheHostsUnlessARealVenueEventFixesIt) {
    for (bool event : {false, true}) {
        SCOPED_TRACE(event ? "at an event" : "free");
        evenLv = 0;
        // Opened by hand and not through open(), because mbRealEvent has to be set after create
        // and before setMode enters the room.
        lobby = AuiCtrl::create(7, 0, 0);
        ASSERT_NE(lobby, nullptr);
        lobby->mbRealEvent = event;
        ctrl->mFestivalInfo.mSoloEntry = 0;
        lobby->setMode(49);
        frames(2);
        ASSERT_NE(room(), nullptr);
        if (event) {
            EXPECT_GT(framesUntilNext("matching/setEvenLvVersus", 10), 0) << "the poller is told";
        }
        frames(1);
        // Taken after the event's own message has gone out, so only a message caused by the tap
        // would raise it.
        const size_t before = count("matching/setEvenLvVersus");
        if (event) {
            EXPECT_TRUE(poller()->mbEvenLevel) << "on at the event";
            EXPECT_FALSE(room()->button("lv_on_button")->isTouchEnabled());
        }
        // The visible button names the present state: at the event that is the on button, in a
        // free room the off button, and tapping off turns the rule on.
        tap(event ? "AuiVsBase.lv_on_button" : "AuiVsBase.lv_off_button");
        frames(3);
        if (event) {
            EXPECT_EQ(count("matching/setEvenLvVersus"), before) << "the release is dropped";
            EXPECT_TRUE(poller()->mbEvenLevel);
        } else {
            EXPECT_EQ(count("matching/setEvenLvVersus"), before + 1);
            EXPECT_EQ(sent("matching/setEvenLvVersus").back()["flag"].asInt(), 1);
            EXPECT_TRUE(shown(room()->button("lv_on_button")));
            EXPECT_FALSE(shown(room()->button("lv_off_button")));
        }
        lobby->removeFromParent();
        lobby = nullptr;
        frames(1);
    }
}

TEST_F(VersusRoomsTest, MaintenanceFailureAndTheClockLeaveTheRoom) {
    // how picks the reason for leaving and next the mode expected afterwards. Maintenance leads to
    // 7. A failed entry leads to 25, but to 26 for the 2 vs 2 host. A run-out clock leads to 25
    // even for a team host.
    struct Case {
        const char* name;
        RoomKind kind;
        int how;  // 0 maintenance, 1 an entry error, 2 the clock
        int next;
    } cases[] = {
        {"host, maintenance", kHosts[0], 0, 7},  {"member, maintenance", kMembers[1], 0, 7},
        {"1 vs 1 host fails", kHosts[0], 1, 25}, {"2 vs 2 host fails", kHosts[1], 1, 26},
        {"member fails", kMembers[2], 1, 25},   {"host, clock", kHosts[2], 2, 25},
        {"member, clock", kMembers[0], 2, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A limit of one second lets the clock run out within the 60 frames allowed below.
        setTuning(c.how == 2 ? R"({"id":519,"key":"L","value":1})" : "");
        errors["matching/entryVersus"] = c.how == 1 ? 600 : 0;
        setRoom({kMe, 200001}, {300001});
        ASSERT_NE(open(c.kind), nullptr);
        ASSERT_NE(room(), nullptr);
        // Raised after the entry, so it is the open room that has to notice it.
        if (c.how == 0) MaintenanceInfo::getInstance()->mbBattleMainte = true;
        // Maintenance and errors put up a dialog first and the mode changes once it is answered;
        // the clock changes the mode without one.
        if (c.how < 2) {
            frames(2);
            ASSERT_FALSE(shownDialogs().empty());
            EXPECT_EQ(lobby->getMode(), c.kind.openMode) << "waits for the dialog";
            answerDialog();
            frames(1);
        } else {
            framesUntilModeChange(c.kind.openMode, 60);
        }
        EXPECT_EQ(lobby->getMode(), c.next);
        dismissErrors();
        MaintenanceInfo::getInstance()->mbBattleMainte = false;
        lobby->removeFromParent();
        lobby = nullptr;
        frames(1);
    }
}

TEST_F(VersusRoomsTest, AMemberNoLongerListedOrInAClosedRoomGoesBackToTheRoomList) {
    for (bool close : {false, true}) {
        SCOPED_TRACE(close ? "closed" : "rejected");
        closed = false;
        // For a member the server's own side is the host's, so the player stands in the enemy list
        // and is drawn in slot 4 with the host in slot 1.
        setRoom({300001}, {kMe});
        ASSERT_NE(open(kMembers[0]), nullptr);
        ASSERT_NE(room(), nullptr);
        EXPECT_TRUE(room()->mSlotIsMe[4]) << "the member's side is drawn right";
        EXPECT_FALSE(room()->mSlotWaiting[1]);
        if (close) closed = true;
        else setRoom({300001}, {});
        nextPoll();
        frames(1);
        EXPECT_EQ(lobby->getMode(), 25);
        lobby->removeFromParent();
        lobby = nullptr;
        frames(1);
    }
}

TEST_F(VersusRoomsTest, TeamMembersChooseASideOnceAndAgainWhenItWasFull) {
    // The player is in neither list: a team member has no side before choosing one, and that must
    // not count as being rejected.
    setRoom({300001}, {});
    ASSERT_NE(open(kMembers[1]), nullptr);
    ASSERT_NE(room(), nullptr);
    EXPECT_TRUE(shown(room()->button("team_a_button2")));
    EXPECT_TRUE(shown(room()->button("team_a_button4")));
    EXPECT_FALSE(shown(room()->button("team_a_button3"))) << "two a side";
    errors["matching/entryTeamVersus"] = 601;
    tap("AuiVsBase.team_a_button4");
    framesUntilNext("matching/entryTeamVersus", 10);
    EXPECT_EQ(sent("matching/entryTeamVersus").back()["team"].asInt(), 1) << "side B";
    frames(2);
    EXPECT_TRUE(warned("that side is full"));
    // mChosenTeam is one higher than the team sent: 0 means none chosen, and side A is sent as 0
    // but kept as 1.
    EXPECT_EQ(static_cast<CslTown::AuiVsn2CPol*>(room())->mChosenTeam, 0);
    EXPECT_TRUE(shown(room()->button("team_a_button2"))) << "choose again";
    errors["matching/entryTeamVersus"] = 0;
    // Set before the tap, so that the answer to the choice already lists the player second on side
    // A, which is slot 1.
    setRoom({300001, kMe}, {});
    tap("AuiVsBase.team_a_button2");
    framesUntilNext("matching/entryTeamVersus", 10);
    frames(2);
    EXPECT_EQ(sent("matching/entryTeamVersus").back()["team"].asInt(), 0);
    EXPECT_EQ(static_cast<CslTown::AuiVsn2CPol*>(room())->mChosenTeam, 1);
    EXPECT_TRUE(room()->mSlotIsMe[1]);
    tap("AuiVsBase.team_a_button4");
    frames(3);
    // The two are the refused choice and the accepted one; the last tap sent nothing.
    EXPECT_EQ(count("matching/entryTeamVersus"), 2u) << "chosen once";
    // Matched: one second, then the member's battle mode.
    matched = true;
    nextPoll();
    framesUntilModeChange(58, 40);
    EXPECT_EQ(lobby->getMode(), 59);
}

TEST_F(VersusRoomsTest, ASpectatorChoosesNoTeam) {
    setRoom({300001}, {300002});
    ASSERT_NE(open(kMembers[2], true), nullptr);
    ASSERT_NE(room(), nullptr);
    // Starts at 1 because the first slot has no team button.
    for (int slot = 1; slot < 6; ++slot)
        EXPECT_FALSE(shown(room()->button(("team_a_button" + std::to_string(slot + 1)).c_str())));
    tap("AuiVsBase.team_a_button5");
    frames(3);
    EXPECT_EQ(count("matching/entryTeamVersus"), 0u);
    EXPECT_TRUE(released().empty()) << "dropped";
    EXPECT_EQ(lobby->getMode(), 64);
}

}  // namespace
}  // namespace lobbytest
