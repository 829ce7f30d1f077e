// What the field's floors do to a walking unit: the quicksand of a desert
// field slides it by its present push, frozen ice of an ice field makes its
// steps faster.

#include "Battle/Simulation/BuildingParamIce.h"
#include "MovementFixture.h"

namespace movetest {
namespace {

using BtlServer::ChrParam;

// Each test builds a world on one of these field ids, lays sand or ice, places a unit and calls
// the unit's update by hand. Sand goes through checkQsandSlide, which moves the unit by the offset
// getQsandSlideOffset reports and sends a slide command. Ice goes through
// updateThinkMoveSpeedType, which stores a speed type and percent that
// getCalculatedFrameMoveNormal then turns into a step time. The field, the kind of unit and the
// state of the floor must all fit before either effect shows.
constexpr int kDesertField = 3;
constexpr int kIceField = 4;
constexpr int kGrassField = 5;

class FieldFloorTest : public MovementFixture {
protected:
    void SetUp() override {
        MovementFixture::SetUp();
        // The ids match the constants above, and the desert record alone carries param5, the slide
        // time in frames. The tests build their worlds after this call, so the records are already
        // there when a field id is looked up.
        setFields("{\"id\":3,\"type\":2,\"param5\":25},{\"id\":4,\"type\":9},{\"id\":5,\"type\":1}");
    }

    // A quicksand of 3 x 3 cells around (6, 2) pushing `push` rows.
    BtlServer::BuildingParam* quicksand(int push) {
        BtlServer::BuildingParam* sand =
            building(DataBase::BUILDING_TYPE_QUICKSAND, IXYH(6, 2, 0), Battle::IChrSize(1, 1, 1, 1));
        // The sign gives the direction along y: from row 2, a push of -1 leads to row 1 and a push
        // of 1 to row 3, while 0 leaves the unit where it is.
        sand->uni.desert.current = push;
        return sand;
    }

    BtlServer::BuildingParamIce* ice(const IXYH& cell, int state, int percent) {
        BtlServer::BuildingParam* block = building(DataBase::BUILDING_TYPE_ICEBLOCK, cell);
        // The const is cast away so that state and percent can be set directly, without playing
        // through the freezing. If no block was placed, the null is passed on to the caller.
        auto* ice = const_cast<BtlServer::BuildingParamIce*>(block ? block->castBuildingParamIce() : nullptr);
        if (ice) {
            ice->state = state;
            ice->upPer = percent;
        }
        return ice;
    }
};

TEST_F(FieldFloorTest, TheSlideTakesTheFieldsParam5FramesAndTwentyWithoutARecord) {
    world = makeWorld(kDesertField);
    EXPECT_EQ(place(kUserA, kSlider, IXYH(5, 2, 0))->getQsandSlideFrame(), 25);
    world = makeWorld(77);
    EXPECT_EQ(place(kUserA, kSlider, IXYH(5, 2, 0))->getQsandSlideFrame(), 20);
}

TEST_F(FieldFloorTest, AUnitOnQuicksandSlidesByItsPushWhenTheSlideIsDue) {
    world = makeWorld(kDesertField);
    quicksand(-1);
    ChrParam* chr = place(kUserA, kSlider, IXYH(6, 2, 0));
    // Stagger and timer must both be zero before a slide; a 1 in either is enough to keep the unit
    // in place, as the tests below show.
    chr->staggerFrame = 0;
    chr->qsandTimer = 0;
    EXPECT_EQ(chr->getQsandSlideOffset(), IXYH(0, -1, 0));
    chr->checkQsandSlide();
    EXPECT_EQ(chr->getMyIPos(), IXYH(6, 1, 0));
    EXPECT_EQ(cellID(6, 1, DataBase::COLLISION_LEVEL_LAND_A), chr->chrID);
    const std::vector<Json::Value> slides = sent("slide");
    ASSERT_EQ(slides.size(), 1u);
    EXPECT_EQ(slides[0]["type"].asInt(), 0);
    // The frames sent are the field's param5, and the cell sent is the one the unit has reached,
    // not the one it left.
    EXPECT_EQ(slides[0]["frm"].asInt(), 25);
    EXPECT_EQ(slides[0]["x"].asInt(), 6);
    EXPECT_EQ(slides[0]["y"].asInt(), 1);
}

TEST_F(FieldFloorTest, ATeamBUnitFindsTheQuicksandUnderItsFieldCell) {
    world = makeWorld(kDesertField);
    quicksand(1);
    // Own x 9 of team B is field x 6, inside the sand; own x 6 is field x 9, outside it.
    ChrParam* on = place(kUserB, kSlider, IXYH(9, 2, 0));
    ChrParam* off = place(kUserB, kSlider, IXYH(6, 2, 0));
    for (ChrParam* chr : {on, off}) {
        chr->staggerFrame = 0;
        chr->qsandTimer = 0;
        chr->checkQsandSlide();
    }
    // Only x is mirrored between the teams, 15 - 9 = 6, so a push of 1 raises y from 2 to 3 in own
    // and field cells alike.
    EXPECT_EQ(on->getMyIPos(), IXYH(9, 3, 0));
    EXPECT_EQ(on->getBattleIPos(), IXYH(6, 3, 0));
    EXPECT_EQ(off->getMyIPos(), IXYH(6, 2, 0));
    EXPECT_EQ(sent("slide").size(), 1u);
}

TEST_F(FieldFloorTest, TheSlideWaitsForItsTimeAndStopsAtWhatBlocks) {
    world = makeWorld(kDesertField);
    quicksand(1);
    ChrParam* chr = place(kUserA, kSlider, IXYH(6, 2, 0));
    chr->staggerFrame = 0;
    chr->qsandTimer = 1;
    // One frame is still left on the timer, so the offset is zero although the sand under the unit
    // pushes by 1.
    EXPECT_EQ(chr->getQsandSlideOffset(), IXYH());
    chr->checkQsandSlide();
    EXPECT_EQ(chr->getMyIPos(), IXYH(6, 2, 0));
    chr->qsandTimer = 0;
    // The slide is now due, but a friend stands on (6, 3), the target cell. The slide obeys the
    // same kind of block as a step: the unit stays and no command goes out.
    place(kUserA, kStill, IXYH(6, 3, 0));
    chr->checkQsandSlide();
    EXPECT_EQ(chr->getMyIPos(), IXYH(6, 2, 0));
    EXPECT_TRUE(sent("slide").empty());
}

TEST_F(FieldFloorTest, OnlyAFreeWalkerOfASlidingKindOnDesertQuicksandSlides) {
    struct Case {
        const char* name;
        int field;
        int unit;
        int push;
        void (*set)(ChrParam&);
        bool slides;
    } cases[] = {
        {"sliding unit", kDesertField, kSlider, 1, [](ChrParam&) {}, true},
        {"a kind that does not slide", kDesertField, kWalker, 1, [](ChrParam&) {}, false},
        {"grass field", kGrassField, kSlider, 1, [](ChrParam&) {}, false},
        {"sand at rest", kDesertField, kSlider, 0, [](ChrParam&) {}, false},
        {"special hold", kDesertField, kSlider, 1, [](ChrParam& c) { c.thinkSpecial = true; }, false},
        {"duelling", kDesertField, kSlider, 1, [](ChrParam& c) { c.duelPartnerChrID = 3; }, false},
        {"held", kDesertField, kSlider, 1, [](ChrParam& c) { c.heldState = 1; }, false},
        {"staggering", kDesertField, kSlider, 1, [](ChrParam& c) { c.staggerFrame = 1; }, false},
        {"flying", kDesertField, kSlider, 1, [](ChrParam& c) { c.flying = true; }, false},
        {"pulled", kDesertField, kSlider, 1, [](ChrParam& c) { c.gravityFloorChrID = 3; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world = makeWorld(c.field);
        host.clearSentServerCmds();
        quicksand(c.push);
        ChrParam* chr = place(kUserA, c.unit, IXYH(6, 2, 0));
        chr->staggerFrame = 0;
        chr->qsandTimer = 0;
        // Applied after the two resets, since the staggering case would otherwise have its 1
        // overwritten by the zero.
        c.set(*chr);
        chr->checkQsandSlide();
        // Row 3 is the start row 2 plus the push of 1, so y alone tells whether the unit slid.
        EXPECT_EQ(chr->getMyIPos().y == 3, c.slides);
        EXPECT_EQ(sent("slide").size(), c.slides ? 1u : 0u);
    }
}

TEST_F(FieldFloorTest, FrozenIceOfAnIceFieldMakesTheStepsFaster) {
    world = makeWorld(kIceField);
    ice(IXYH(5, 2, 0), BtlServer::BuildingParamIce::STATE_FROZEN, 150);
    ChrParam* chr = place(kUserA, kSlider, IXYH(5, 2, 0));
    ASSERT_EQ(world->getCollision().getFloorChrID(IXYH(5, 2, 0)) != 0, true);
    // The step leads to (6, 2), which has no ice. The speed comes from the cell the unit stands
    // on, not from the one it is heading for.
    chr->updateThinkMoveSpeedType(IXYH(1, 0, 0));
    EXPECT_EQ(chr->moveSpeedType, 9);
    EXPECT_EQ(chr->moveSpeedPercent, 150);
    // ceil(25 / 1.5) = 17
    EXPECT_EQ(chr->getCalculatedFrameMoveNormal(), 17);
    // Off the ice the next step is a plain one again.
    chr->setMyPosAndCollision(IXYH(6, 2, 0));
    chr->updateThinkMoveSpeedType(IXYH(1, 0, 0));
    EXPECT_EQ(chr->moveSpeedType, 0);
    EXPECT_EQ(chr->getCalculatedFrameMoveNormal(), 25);
}

TEST_F(FieldFloorTest, IceSpeedsOnlyFrozenIceOnAnIceFieldForAKindThatSpeedsUp) {
    struct Case {
        const char* name;
        int field;
        int unit;
        int state;
        int percent;
        int type;
    } cases[] = {
        {"frozen", kIceField, kSlider, BtlServer::BuildingParamIce::STATE_FROZEN, 130, 9},
        {"still freezing", kIceField, kSlider, BtlServer::BuildingParamIce::STATE_FREEZING, 130, 0},
        {"no speed-up", kIceField, kSlider, BtlServer::BuildingParamIce::STATE_FROZEN, 0, 0},
        {"a kind that does not speed up", kIceField, kWalker, BtlServer::BuildingParamIce::STATE_FROZEN, 130, 0},
        {"another field", kGrassField, kSlider, BtlServer::BuildingParamIce::STATE_FROZEN, 130, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world = makeWorld(c.field);
        ice(IXYH(5, 2, 0), c.state, c.percent);
        ChrParam* chr = place(kUserA, c.unit, IXYH(5, 2, 0));
        // Stale values from an earlier step: where the ice gives no speed, both fields must be
        // cleared to 0 rather than left at 3.
        chr->moveSpeedType = 3;
        chr->moveSpeedPercent = 3;
        chr->updateThinkMoveSpeedType(IXYH(1, 0, 0));
        EXPECT_EQ(chr->moveSpeedType, c.type);
        EXPECT_EQ(chr->moveSpeedPercent, c.type != 0 ? c.percent : 0);
    }
}

}  // namespace
}  // namespace movetest
