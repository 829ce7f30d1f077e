/*
 * Runs event boards through simulated frames and checks which of them are visible at each moment.
 * Entries go into a controller, its setUp() puts one board per entry under a shared layout, and
 * the frame pump then drives them. Visibility is read back from that layout's children, so the
 * tests see only the outcome and not the controller's state. The server clock is static state
 * shared by the boards and the tests, and the fixture sets it before each test.
 */
#include "CastleTown/ui/CsltBattleEventBorad.h"

#include <gtest/gtest.h>

#include <string>
#include <initializer_list>
#include <vector>

#include "CastleTown/HTTPDataMediator.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "support/EngineTest.h"

namespace {

class EntryBoardsTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Scene* scene = startScene();
        holder = engine::ui::Layout::create();
        scene->addChild(holder);
        serverTimeAt("2026-12-28 12:00:00");
    }
    static void serverTimeAt(const char* text) {
        // The two values are set as a pair: the given server time is tied to the local time of
        // this very moment.
        HTTPDataMediator::msLastServerTime.parse(text);
        HTTPDataMediator::msLastLocalTime.setPastMsec(Util::DateTime::millisecNow());
    }
    CsltBattleEventBorad::EVENT_DATA entry(int board, const char* start, const char* end, int group = 0) {
        CsltBattleEventBorad::EVENT_DATA data;
        data.boardID = board;
        data.start.parse(start);
        data.end.parse(end);
        data.groupKey = group;
        data.parent = holder;
        return data;
    }
    // The board IDs shown now, in the order they were made.
    std::vector<int> shown() const {
        std::vector<int> out;
        // Children that are not boards are skipped by the cast, and hidden boards by isShown(), so
        // an empty result means that no board is visible.
        for (engine::ui::Widget* child : holder->getWidgetChildren())
            if (auto* board = dynamic_cast<CsltBattleEventBorad*>(child); board && board->isShown())
                out.push_back(board->getData().boardID);
        return out;
    }
    // Sets up boards of the IDs, all running, on one spot.
    void running(std::initializer_list<int> boards, int group = 0) {
        CsltBattleEventBoradCtrl* ctrl = CsltBattleEventBoradCtrl::create();
        for (int board : boards) ctrl->addEventData(entry(board, kOpen, kClose, group));
        ctrl->setUp();
    }
    // Over `frames` frames, which board IDs each frame showed.
    std::vector<std::vector<int>> watch(int frames) {
        std::vector<std::vector<int>> seen;
        for (int i = 0; i < frames; ++i) {
            // The step comes before the reading, so index 0 holds the state after the first frame,
            // not the state before it.
            pump.step();
            seen.push_back(shown());
        }
        return seen;
    }
    // The fixture's clock, 2026-12-28 12:00, lies inside this period, so entries using it are
    // running by default.
    static constexpr const char* kOpen = "2026-12-01 00:00:00";
    static constexpr const char* kClose = "2027-01-01 00:00:00";
    engine::ui::Layout* holder = nullptr;
};

TEST_F(EntryBoardsTest, ASingleRunningBoardShowsFromTheFirstFrameAndStays) {
    running({4});
    EXPECT_TRUE(shown().empty()) << "hidden until its first frame";
    EXPECT_TRUE(holder->isVisible());
    EXPECT_EQ(holder->getOpacity(), 0) << "the spot's own picture gives way";
    // 500 frames span more than four turns of 120, so a lone board must not blink off when a turn
    // ends.
    for (const auto& frame : watch(500)) ASSERT_EQ(frame, std::vector<int>{4});
}

TEST_F(EntryBoardsTest, RunningBoardsOfASpotTakeStrictTurnsOfOneHundredTwentyFrames) {
    for (const std::vector<int>& boards : {std::vector<int>{1, 2}, std::vector<int>{1, 2, 3}, std::vector<int>{1, 2, 3, 5}}) {
        // shown() reads every child of the layout, so boards of the previous round must go first.
        holder->removeAllChildren();
        CsltBattleEventBoradCtrl* ctrl = CsltBattleEventBoradCtrl::create();
        for (int board : boards) ctrl->addEventData(entry(board, kOpen, kClose));
        ctrl->setUp();
        const int n = static_cast<int>(boards.size());
        // Three full rounds also cover the wrap-around: with three boards, f = 119 is still
        // boards[0], f = 120 is boards[1], and f = 360 gives 3 % 3 = 0, the first board again.
        const auto seen = watch(n * 120 * 3);
        for (int f = 0; f < static_cast<int>(seen.size()); ++f) {
            // Frame f + 1 belongs to turn f / 120, turns going round the boards in order.
            const int expected = boards[static_cast<size_t>((f / 120) % n)];
            ASSERT_EQ(seen[static_cast<size_t>(f)], std::vector<int>{expected}) << n << " boards, frame " << f + 1;
        }
    }
}

TEST_F(EntryBoardsTest, GroupsTurnApartAndBoardsOutOfTheirPeriodStayHidden) {
    CsltBattleEventBoradCtrl* ctrl = CsltBattleEventBoradCtrl::create();
    ctrl->addEventData(entry(1, kOpen, kClose, 5));
    ctrl->addEventData(entry(9, "2027-02-01 00:00:00", "2027-03-01 00:00:00", 5));  // not yet
    ctrl->addEventData(entry(2, kOpen, kClose, 5));
    ctrl->addEventData(entry(7, kOpen, kClose, 1));  // alone in its group
    ctrl->setUp();
    ASSERT_EQ(holder->getWidgetChildren().size(), 4u);
    // Groups in ascending key order, entries in the order they came.
    std::vector<int> made;
    // The unchecked cast relies on the layout holding nothing but boards.
    for (engine::ui::Widget* child : holder->getWidgetChildren())
        made.push_back(static_cast<CsltBattleEventBorad*>(child)->getData().boardID);
    EXPECT_EQ(made, (std::vector<int>{7, 1, 9, 2}));
    pump.step(60);
    EXPECT_EQ(shown(), (std::vector<int>{7, 1}));
    // Frame 180 in total is the middle of the second turn. Board 2 shows there although 9 was
    // added before it, so an entry outside its period uses up no turn.
    pump.step(120);
    EXPECT_EQ(shown(), (std::vector<int>{7, 2}));

    // Once the period is over the boards hide by themselves.
    serverTimeAt("2027-01-02 00:00:00");
    pump.step(1);
    EXPECT_TRUE(shown().empty());
}

TEST_F(EntryBoardsTest, AStartAtTheServerTimeIsNotRunningUntilTheNextSecond) {
    const Util::DateTime now = HTTPDataMediator::getVirtualServerTime();
    Util::DateTime start, end, later;
    start.setPastSec(now.mPassedSec);
    end.setPastSec(now.mPassedSec + 3600);
    later.setPastSec(now.mPassedSec + 1);
    // Both bounds are exclusive: with a start of T and an end of T + 3600, T fails, T + 1 passes
    // and T + 3600 fails.
    const struct {
        const Util::DateTime& at;
        bool running;
    } cases[] = {{start, false}, {later, true}, {end, false}};
    CsltBattleEventBorad::EVENT_DATA data = entry(3, kOpen, kClose);
    data.start = start;
    data.end = end;
    for (const auto& c : cases) EXPECT_EQ(CsltBattleEventBorad::isRunning(data, c.at), c.running) << c.at.mPassedSec;

    CsltBattleEventBoradCtrl* ctrl = CsltBattleEventBoradCtrl::create();
    ctrl->addEventData(data);
    // Both entries are in group 0, yet board 3 is not running at setUp() and so stays out of the
    // turns. Once it starts, both boards show together instead of alternating, hence the wait for
    // two.
    ctrl->addEventData(entry(4, kOpen, kClose));
    ctrl->setUp();
    pump.step(1);
    EXPECT_EQ(shown(), std::vector<int>{4}) << "board 3 waits apart, so 4 is alone";
    // The period starts while the screen is open: board 3 shows by itself.
    ASSERT_TRUE(pump.runUntil([&] { return shown().size() == 2; }, 90));
}

}  // namespace
