/*
 * Runs a versus room through canned server answers, frame steps and button taps, then checks its
 * widgets, its step, the requests it sent and the lobby mode it moves to. A test sets the answer
 * first, opens the room in a mode, steps frames until the answer shows, and only then taps or
 * checks. The order of names in the answer decides the role: with YOU first on the first side the
 * room reaches step 2 and may start, while with HOST there it goes to step 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "BattleEntry/AuiStVsRoom.h"
#include "CastleTown/CastleTownMain.h"
#include "GUI/Text/LabelTTFDecoration.h"
#include "LobbyFixture.h"

namespace lobbytest {
namespace {

using CslTown::AuiCtrl;
using CslTown::AuiStVsRoom;

class StVersusRoomTest : public WaitingRoomTest {
protected:
    void SetUp() override {
        WaitingRoomTest::SetUp();
        setTexts({{"TRP_UN_NAME", "unknown"}, {"AUI_TXT_FULL_MEMBER", "full"}});
    }
    // Hides the base template of the same name, so the call has to be qualified and given its
    // template argument.
    AuiStVsRoom* openRoomIn(int mode) { return WaitingRoomTest::openRoomIn<AuiStVsRoom>(mode); }
    // True only if one of warning labels 0 to 2 exists, is visible and matches the text exactly; a
    // null label is skipped.
    bool warned(const std::string& text) const {
        for (int i = 0; i < 3; ++i) {
            auto* label = town->getWarningLabel(i);
            if (label && label->isVisible() && std::string(label->getString()) == text) return true;
        }
        return false;
    }
};

TEST_F(StVersusRoomTest, TheRoomsShowTheUnknownUnitHideTheEvenLevelAndCentreTheCode) {
    // Modes come in pairs that share a battle kind and team size: 134 and 136 both give 121 and
    // one a side.
    struct Case {
        int mode;
        int battleKind;
        int size;
    } cases[] = {{134, 121, 1}, {136, 121, 1}, {138, 122, 2}, {140, 122, 2}, {142, 123, 3}, {144, 123, 3}};
    answerAll(roomAnswer(R"("100001": "YOU", "100002": "BRIAR")", R"("200001": "ALDER")"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        AuiStVsRoom* room = openRoomIn(c.mode);
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->mBattleKind, c.battleKind);
        EXPECT_EQ(room->getShape().teamSize, c.size);
        EXPECT_EQ(room->mpPolling->getTag(), 1000);
        EXPECT_EQ(room->mpPolling->getPosition(), engine::Point(200.f, 100.f));
        EXPECT_FALSE(shown(room->widget("unit_lv")));
        EXPECT_EQ(room->button("code_button")->getPosition().x, 0.f) << "the code is centred";
        // Waits at most ten frames, so members that never arrive fail a check below instead of
        // hanging the test.
        for (int i = 0; i < 10 && room->mMemberInfoArr.empty(); ++i) frames(1);
        frames(2);
        int filled = 0;
        for (int slot = 0; slot < 6; ++slot) {
            if (room->mSlotWaiting[slot] || !shown(room->slotWidget("list%d", slot))) continue;
            EXPECT_EQ(room->mSlotUnitIDs[slot], 1) << slot;
            ++filled;
        }
        // The same three-member answer serves every size, so the bound is two, which a one-a-side
        // room can also meet.
        EXPECT_GE(filled, 2);
        release();
    }
}

TEST_F(StVersusRoomTest, AHostStartsOnlyAFullRoomAndAfterDecidingEveryPressIsRefused) {
    answerAll(roomAnswer(R"("100001": "YOU", "100002": "BRIAR")", R"("200001": "ALDER")"));
    AuiStVsRoom* room = openRoomIn(138);
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(untilStep(room, 2));
    for (int i = 0; i < 10 && room->mMemberInfoArr.size() < 3; ++i) frames(1);
    ASSERT_EQ(room->mMemberInfoArr.size(), 3u);
    // Mode 138 is two a side, so three members leave it one short and the press must neither
    // change the step nor send a request.
    tap("AuiVsBase.go_button");
    frames(3);
    EXPECT_EQ(room->getStep(), 2) << "three of four";
    EXPECT_EQ(count("matching/startStVersus"), 0u);

    answerAll(roomAnswer(R"("100001": "YOU", "100002": "BRIAR")", R"("200001": "ALDER", "200002": "CEDAR")"));
    for (int i = 0; i < 10 && room->mMemberInfoArr.size() < 4; ++i) frames(1);
    ASSERT_EQ(room->mMemberInfoArr.size(), 4u);
    tap("AuiVsBase.go_button");
    frames(3);
    EXPECT_EQ(room->getStep(), 3);
    EXPECT_EQ(count("matching/startStVersus"), 1u);
    // Extra frames let the room redraw, which must not undo the grey button.
    frames(5);
    EXPECT_EQ(room->button("go_button")->getColor(), engine::Color3B(128, 128, 128))
        << "still decided after the start went out and the members were drawn again";
    EXPECT_FALSE(shown(room->button("refusal_button4"))) << "no more rejects";
    tap("AuiVsBase.leave_button");
    frames(1);
    EXPECT_EQ(released(), "") << "refused";
    EXPECT_EQ(room->getStep(), 3);
    EXPECT_EQ(lobby->getMode(), 138);

    answerAll(roomAnswer(R"("100001": "YOU", "100002": "BRIAR")", R"("200001": "ALDER", "200002": "CEDAR")", 1, true));
    ASSERT_TRUE(untilStep(room, 4));
    // Cleared before the mode changes, so the 3 checked below must have been written on the way to
    // 139.
    CastleTownMain::msEntryUISituation = 0;
    EXPECT_TRUE(untilMode(139));
    EXPECT_EQ(CastleTownMain::msEntryUISituation, 3) << "back to the lobby after the battle";
    release();
}

TEST_F(StVersusRoomTest, AMemberChoosesATeamOnceAndAFullTeamLetsItChooseAgain) {
    answerAll(roomAnswer(R"("200005": "HOST", "100001": "YOU")", ""));
    AuiStVsRoom* room = openRoomIn(140);
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(untilStep(room, 1));
    frames(3);
    tap("AuiVsBase.team_b_button4");
    // The choice shows after one frame; the request is counted only after three more.
    frames(1);
    EXPECT_EQ(room->getChosenTeam(), 2);
    frames(3);
    ASSERT_EQ(count("matching/entryTeamStVersus"), 1u);
    tap("AuiVsBase.team_a_button2");
    frames(3);
    EXPECT_EQ(room->getChosenTeam(), 2) << "the entry buttons wait while a team is chosen";
    EXPECT_EQ(count("matching/entryTeamStVersus"), 1u);

    // Sets the notice by hand; within one frame the room must clear it, drop the choice from 2 to
    // 0 and show the warning.
    room->mpPolling->mbFullMemberNotice = true;
    frames(1);
    EXPECT_FALSE(room->mpPolling->mbFullMemberNotice);
    EXPECT_EQ(room->getChosenTeam(), 0);
    EXPECT_TRUE(warned("full"));
    tap("AuiVsBase.team_a_button2");
    frames(1);
    EXPECT_EQ(room->getChosenTeam(), 1);
    release();
}

TEST_F(StVersusRoomTest, TheSingleMemberHidesWhatItDoesNotUseAndLeavesWhenRejected) {
    answerAll(roomAnswer(R"("200005": "HOST")", R"("100001": "YOU")"));
    AuiStVsRoom* room = openRoomIn(136);
    ASSERT_NE(room, nullptr);
    for (const char* name : {"AuiVsBase.go_button", "AuiVsBase.decision_button", "time_text1",
                             "AuiVsBase.team_b_button6"}) {
        engine::ui::Widget* w = room->widget(name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_FALSE(w->isVisible()) << name;
    }
    ASSERT_TRUE(untilStep(room, 1));
    for (int i = 0; i < 10 && room->mMemberInfoArr.size() < 2; ++i) frames(1);
    // Even with one a side, the second side's member is read at 4, not 2.
    EXPECT_EQ(slotName(room, 1), "HOST");
    EXPECT_EQ(slotName(room, 4), "YOU");
    // YOU is gone from this answer, which is how the room learns of the rejection and leaves for
    // mode 25.
    answerAll(roomAnswer(R"("200005": "HOST")", R"("200006": "OTHER")"));
    EXPECT_TRUE(untilMode(25));
    release();
}

}  // namespace
}  // namespace lobbytest
