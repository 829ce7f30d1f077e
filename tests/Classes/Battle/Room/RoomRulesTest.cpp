// The room's rules by mode: the battle's length, the count-down, the
// mulligan rule, the faster-summon window and the condition switches.

#include <gtest/gtest.h>

#include "Battle/Simulation/FieldInfo.h"
#include "RoomFixture.h"

namespace {

using Battle::BattleMode;

// The tests here set the room up and ask its rule getters directly, without running a frame. One
// room can therefore serve a whole table of cases, but whatever a case sets stays set until a
// later one overwrites or clears it.
class RoomRulesTest : public roomtest::RoomFixture {
protected:
    // A field without a record of its own (field ID 0), of that length.
    void useFieldSeconds(int seconds) {
        // Starting from a copy of the world's present field info keeps everything but the ID and
        // the length as the sample data has it.
        Battle::FieldInfo field = world().getFieldInfo();
        field.btlFldID = 0;
        field.btlSec = seconds;
        world().initFieldInfo(field);
    }
};

TEST_F(RoomRulesTest, TheBattleFrameLimitComesFromTheSubdueTheFieldOrThreeMinutes) {
    struct Case {
        int fieldSeconds;
        int subdueSeconds;  // 0: no subdue parameters
        int frames;
    };
    const Case cases[] = {
        {180, 120, 3600},  // a subdue's own length wins over the field's
        {180, 0, 5400},
        {90, 0, 2700},
        {0, 0, 5400},      // no length anywhere: three minutes
        {60, -5, 1800},    // a subdue length below 1 is not one
    };
    for (const Case& c : cases) {
        useFieldSeconds(c.fieldSeconds);
        // Without this the first case's 120 seconds would still win in the second one, giving 120
        // * 30 = 3600 frames instead of 180 * 30 = 5400.
        room().clearSubdueParams();
        // Only 0 leaves the parameters unset. The -5 of the last case is really handed over, so
        // the room itself has to turn it down and fall back to the field: 60 * 30 = 1800.
        if (c.subdueSeconds != 0) {
            BattleQuestLocData::Params params;
            params.btlSec = c.subdueSeconds;
            room().setSubdueParams(params);
        }
        EXPECT_EQ(room().getBattleFrameLimit(world()), c.frames) << c.fieldSeconds << " " << c.subdueSeconds;
    }
}

TEST_F(RoomRulesTest, TheCountDownIsTenSecondsButNoneInDevelopmentModesOrWhenSkipped) {
    struct Case {
        BattleMode mode;
        bool skip;
        // -1 stands for no override and leaves the ten seconds in force. A set override still
        // loses to a development mode (5 becomes 0) and to the skip flag (3 becomes 0).
        int override_;
        int seconds;
    };
    const Case cases[] = {
        {BattleMode::Offline, false, -1, 10},     {BattleMode::Versus, false, -1, 10},
        {BattleMode::Offline, true, -1, 0},       {BattleMode::DevelopOffline, false, -1, 0},
        {BattleMode::DevelopOnline, false, 5, 0}, {BattleMode::Offline, false, 3, 3},
        {BattleMode::Offline, true, 3, 0},
    };
    for (const Case& c : cases) {
        room().setBattleMode(c.mode);
        BtlServer::BattleServerFacilitator::StartFlags flags;
        flags.noCountDown = c.skip;
        room().setStartFlags(flags);
        room().setCountDownSecOverride(c.override_);
        EXPECT_EQ(room().getCountDownSec(), c.seconds) << static_cast<int>(c.mode) << " " << c.skip;
    }
}

TEST_F(RoomRulesTest, TheTutorialFlagsSwitchTheTimeLimitAndThePauseAtEntry) {
    EXPECT_TRUE(room().isEnableFinishBattleOfTimeLimit());
    EXPECT_FALSE(room().isPauseAtEntryBattle());
    BtlServer::BattleServerFacilitator::StartFlags flags;
    flags.noTimeLimit = true;
    flags.pauseAtEntry = true;
    room().setStartFlags(flags);
    EXPECT_FALSE(room().isEnableFinishBattleOfTimeLimit());
    EXPECT_TRUE(room().isPauseAtEntryBattle());
}

TEST_F(RoomRulesTest, TheMulliganCountChangesOnlyForSmallTeamsOutsideStadiums) {
    struct Case {
        BattleMode mode;
        int subMode;
        int a, b;
        bool change;
    };
    // Both counts have to be 1 or less: 0/0 passes, while 2/1 and 1/2 each fail through one side.
    // The stadium rows keep sub mode 1 and 1/1, so there the mode alone decides.
    const Case cases[] = {
        {BattleMode::Offline, 1, 1, 1, true},  {BattleMode::Offline, 1, 0, 0, true},
        {BattleMode::Offline, 1, 2, 1, false}, {BattleMode::Offline, 1, 1, 2, false},
        {BattleMode::Versus, 2, 1, 1, false},  {BattleMode::Versus, 3, 1, 1, false},
        {BattleMode::Stadium, 1, 1, 1, false}, {BattleMode::StVersus, 1, 1, 1, false},
    };
    for (const Case& c : cases) {
        room().setBattleMode(c.mode);
        room().setSubMode(c.subMode);
        room().setTeamMemberCounts(c.a, c.b);
        EXPECT_EQ(room().IsChangeMulliganCountForFullUser(), c.change)
            << static_cast<int>(c.mode) << " " << c.subMode << " " << c.a << "/" << c.b;
    }
}

TEST_F(RoomRulesTest, TheFasterSummonHoldsForItsUserDuringItsFirstSeconds) {
    Battle::FrameParam frame;
    // The window is counted from this start frame and includes its end: 2 seconds are 60 frames,
    // so frame 160 is still inside and 161 is not. A length of 0 gives no window at all, not even
    // in frame 100 itself.
    frame.tmS = 100;
    struct Case {
        int seconds;
        int user;
        int asked;
        int now;
        bool up;
    };
    const Case cases[] = {
        {-1, -1, -1, 100, false},  // never set
        {2, 7, 7, 100, true},      {2, 7, 7, 160, true},  // the window's last frame
        {2, 7, 7, 161, false},     {2, 7, 8, 120, false},  // another user
        {0, 7, 7, 100, false},
    };
    for (const Case& c : cases) {
        room().setFasterSummon(c.seconds, c.user);
        frame.tmC = c.now;
        world().setFrameParam(frame);
        EXPECT_EQ(room().isFasterSummonParamUp(&world(), c.asked), c.up) << c.seconds << " " << c.now;
        EXPECT_FALSE(room().isFasterSummonParamUp(nullptr, c.asked));
    }
}

TEST_F(RoomRulesTest, ConditionReflectionCountsInVersusOnly) {
    room().setConditionReflection(true);
    for (BattleMode mode : {BattleMode::Versus, BattleMode::Offline, BattleMode::League}) {
        room().setBattleMode(mode);
        EXPECT_EQ(room().isVersusModeAndConditionReflection(), mode == BattleMode::Versus);
    }
    // Versus alone is not enough either: the switch has to be on as well.
    room().setConditionReflection(false);
    room().setBattleMode(BattleMode::Versus);
    EXPECT_FALSE(room().isVersusModeAndConditionReflection());
}

}  // namespace
