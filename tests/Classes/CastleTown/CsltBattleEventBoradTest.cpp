#include "CastleTown/CsltBattleEventBorad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CastleTown/ui/CsltTimer.h"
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
        HTTPDataMediator::msLastServerTime.parse(text);
        HTTPDataMediator::msLastLocalTime.setPastMsec(Util::DateTime::millisecNow());
    }
    CsltBattleEventBorad::EVENT_DATA entry(int board, const char* start, const char* end, int group = 0) {
        CsltBattleEventBorad::EVENT_DATA data;
        data.boardID = board;
        data.start.parse(start);
        data.end.parse(end);
        data.group = group;
        data.holder = holder;
        return data;
    }
    // The board IDs shown now.
    std::vector<int> shown() const {
        std::vector<int> out;
        for (engine::ui::Widget* child : holder->getWidgetChildren())
            if (auto* board = dynamic_cast<CsltBattleEventBorad*>(child); board && board->isVisible())
                out.push_back(board->getData().boardID);
        return out;
    }
    engine::ui::Layout* holder = nullptr;
};

TEST_F(EntryBoardsTest, TheCurrentBoardsOfAGroupTakeTurnsEveryHundredTwentyFrames) {
    CsltBattleEventBoradCtrl* ctrl = CsltBattleEventBoradCtrl::create();
    ASSERT_NE(ctrl, nullptr);
    holder->addChild(ctrl);  // the screen keeps it
    for (int board : {1, 2, 3}) ctrl->addEventData(entry(board, "2026-12-01 00:00:00", "2027-01-01 00:00:00"));
    ctrl->addEventData(entry(9, "2027-02-01 00:00:00", "2027-03-01 00:00:00"));  // not yet
    ctrl->addEventData(entry(7, "2026-12-01 00:00:00", "2027-01-01 00:00:00", 1));  // alone in its group
    ctrl->setUp();
    EXPECT_EQ(holder->getWidgetChildren().size(), 5u);
    struct At {
        int frame;
        std::vector<int> shown;
    } at[] = {{1, {1, 7}}, {120, {1, 7}}, {121, {2, 7}}, {241, {3, 7}}, {361, {1, 7}}, {481, {2, 7}}};
    int done = 0;
    for (const At& a : at) {
        pump.step(a.frame - done);
        done = a.frame;
        EXPECT_EQ(shown(), a.shown) << "frame " << a.frame;
    }

    // Once the period is over the boards hide.
    serverTimeAt("2027-01-02 00:00:00");
    pump.step(1);
    EXPECT_TRUE(shown().empty());
    // Setting up again adds nothing: the entries were handed over.
    ctrl->setUp();
    EXPECT_EQ(holder->getWidgetChildren().size(), 5u);
}

TEST_F(EntryBoardsTest, TheTimerCountsDownOnItsLabelUntilTheTargetIsReached) {
    auto* label = engine::ui::Label::create();
    label->setName("SC_time");
    holder->addChild(label);
    CsltTimer timer;
    Util::DateTime target;
    target.parse("2026-12-28 12:00:10");
    timer.init(target, nullptr, holder, "SC_time", "", 1.f);
    EXPECT_TRUE(timer.update());
    EXPECT_EQ(label->getStringValue(), "00:00:10");
    serverTimeAt("2026-12-28 12:00:09");
    EXPECT_TRUE(timer.update());
    EXPECT_EQ(label->getStringValue(), "00:00:01");
    serverTimeAt("2026-12-28 12:00:10");
    EXPECT_FALSE(timer.update()) << "reached";
    EXPECT_EQ(label->getStringValue(), "00:00:01") << "the label keeps its last text";

    CsltTimer empty;
    label->setText("kept");
    empty.init(Util::DateTime(), nullptr, holder, "SC_time", "", 1.f);
    EXPECT_TRUE(empty.update()) << "without an end time the timer counts on";
    EXPECT_EQ(label->getStringValue(), "kept") << "and writes nothing";

    const struct {
        int64_t msec;
        const char* text;
    } cases[] = {{-5000, "00:00:00"}, {0, "00:00:00"}, {1, "00:00:01"}, {59000, "00:00:59"},
                 {3600000, "01:00:00"}, {86399000, "23:59:59"}, {93784000, "1d 02:03:04"}};
    for (const auto& c : cases) EXPECT_EQ(CsltTimer::remainText(c.msec), c.text) << c.msec;
}

}  // namespace
