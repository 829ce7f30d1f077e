/*
 * Builds league icons from a picture kind and a league id, then checks what they load, how they
 * fit a widget and how they pulse. Before each test the fixture fills the shared league table with
 * four records, which the icons read by id. Attaching an icon to a widget fixes its set scale, and
 * the pulse then moves around that scale as the pump steps frames.
 */
#include "GUI/GUILeagueIcon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "WidgetsTestKit.h"

namespace {

using engine::Point;
using engine::Size;

class GUILeagueIconTest : public widgetstest::WidgetsTest {
protected:
    void SetUp() override {
        widgetstest::WidgetsTest::SetUp();
        // The assertion in SetUp keeps a test body from running on a table that failed to parse.
        ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterLeagueArray.initWithJsonText(
            R"({"ParamArray":[{"id":1,"emblem":"emblem_1","textTex":"league_text_1"},
                              {"id":2,"emblem":"emblem_2","textTex":"league_text_2"},
                              {"id":3,"emblem":"emblem_3","textTex":"league_text_3"},
                              {"id":4,"emblem":"","textTex":"no_such_frame"}]})"));
    }
    engine::ui::Widget* slot(float width) {
        engine::ui::Widget* w = engine::ui::Widget::create();
        w->setSize(Size(width, width));
        w->setAnchorPoint(Point(0.f, 1.f));
        scene->addChild(w);
        return w;
    }
};

TEST_F(GUILeagueIconTest, ShowsTheLeaguesEmblemOrText) {
    // No row below asks for league 3 by id, so record 3's pictures in the -1 rows can come from
    // the player's league alone.
    CslTown::GetCurrentPlayerInfo()->mLeagueClass = 3;
    struct Case {
        int kind, league;
        const char* texture;
        Size natural;
    } cases[] = {
        {0, 1, "emblem_1", Size(64, 64)},
        {1, 2, "league_text_2", Size(96, 24)},
        {0, -1, "emblem_3", Size(80, 80)},       // the player's league
        {1, -1, "league_text_3", Size(120, 24)},
        {2, 1, "", Size(0, 0)},                 // other kinds load nothing
        {-1, 1, "", Size(0, 0)},
        {0, 99, "", Size(0, 0)},                // not in the table: its empty record
        {0, 4, "", Size(0, 0)},                 // no emblem
        {1, 4, "no_such_frame", Size(0, 0)},    // a frame that is not loaded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.league));
        GUILeagueIcon* icon = GUILeagueIcon::create(c.kind, c.league);
        // Create gives an icon even when no picture loads; such an icon has a zero natural size
        // but still a scale of 1.
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getName(), "GUILeagueIcon");
        EXPECT_EQ(icon->getTextureName(), c.texture);
        EXPECT_EQ(icon->getNaturalSize(), c.natural);
        EXPECT_FLOAT_EQ(icon->getSetScale(), 1.f);
        EXPECT_FALSE(icon->isPulsing());
    }
}

TEST_F(GUILeagueIconTest, AttachShrinksToTheWidgetButNeverGrows) {
    struct Case {
        float width;
        float scale;
    } cases[] = {{32, 0.5f}, {64, 1.f}, {200, 1.f}, {16, 0.25f}};
    // The scale is the slot width over the 64-wide picture, capped at 1: 32 / 64 = 0.5 and 16 / 64
    // = 0.25, while 200 / 64 = 3.125 becomes 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        GUILeagueIcon* icon = GUILeagueIcon::create(0, 1);  // 64 wide
        engine::ui::Widget* w = slot(c.width);
        icon->attach(w);
        EXPECT_EQ(icon->getParent(), w);
        EXPECT_EQ(icon->getAttachedWidget(), w);
        EXPECT_FLOAT_EQ(icon->getSetScale(), c.scale);
        EXPECT_FLOAT_EQ(icon->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(icon->getScaleY(), c.scale);
        EXPECT_EQ(icon->getAnchorPoint(), Point(0.f, 1.f));
    }
}

TEST_F(GUILeagueIconTest, PulsesBetweenItsOwnSetScaleAndNinetyFivePercentOfIt) {
    GUILeagueIcon* small = GUILeagueIcon::create(0, 1);
    small->attach(slot(32));  // set scale 0.5
    GUILeagueIcon* full = GUILeagueIcon::create(0, 2);
    full->attach(slot(200));  // set scale 1
    small->startAnime();
    full->startAnime();
    EXPECT_TRUE(small->isPulsing());
    pump.step();  // the actions start: no time has passed for them yet
    EXPECT_FLOAT_EQ(small->getScaleX(), 0.5f);

    // Frame by frame over two 20-frame rounds: a 4-frame dip, then 16 frames at rest.
    for (int round = 0; round < 2; ++round) {
        for (int frame = 1; frame <= 20; ++frame) {
            pump.step();
            SCOPED_TRACE(round * 20 + frame);
            // The factor falls over frames 1 to 4, climbs back over 5 to 8 and rests at 1 up to
            // frame 20. Frame 2 gives 0.975, frame 4 gives 0.95 and frame 6 gives 0.975 again, so
            // the small icon bottoms out at 0.475.
            const float dip = frame <= 4   ? 1.f - 0.05f * frame / 4.f
                              : frame <= 8 ? 0.95f + 0.05f * (frame - 4) / 4.f
                                           : 1.f;
            EXPECT_NEAR(small->getScaleX(), 0.5f * dip, 1e-4);
            EXPECT_NEAR(small->getScaleY(), 0.5f * dip, 1e-4);
            EXPECT_NEAR(full->getScaleX(), dip, 1e-4);
        }
    }
    pump.step(2);
    // Two steps into the third round the small icon is near 0.5 * 0.975 = 0.4875, so stopping has
    // to restore the set scale as well as end the action.
    small->stopAnime();
    EXPECT_FALSE(small->isPulsing());
    EXPECT_EQ(small->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(small->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(small->getScaleY(), 0.5f);
    pump.step(5);
    EXPECT_FLOAT_EQ(small->getScaleX(), 0.5f);
    EXPECT_GT(full->getNumberOfRunningActions(), 0u);
}

TEST_F(GUILeagueIconTest, PulseEndsWhenTheIconLeavesTheScene) {
    GUILeagueIcon* icon = GUILeagueIcon::create(0, 1);
    engine::ui::Widget* w = slot(32);
    icon->attach(w);
    // Dropping the widget may free its child icon too, so the test holds its own reference until
    // the last check has read it.
    icon->retain();
    icon->startAnime();
    pump.step(2);
    w->removeFromParent();
    EXPECT_EQ(icon->getNumberOfRunningActions(), 0u);
    icon->release();
}

}  // namespace
