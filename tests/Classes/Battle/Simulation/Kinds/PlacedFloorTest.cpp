// The floors a player places with a full special gauge: the beam cannon,
// asked for through the room, fires after its wait, grows along its row on
// the timetable's rhythm and knocks each enemy back once; the lantern of a
// dark field goes out after the field's time; the rain cloud does nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleReqCmd.h"
#include "Battle/Simulation/Kinds/DamageFloorChibiBlue.h"
#include "Battle/Simulation/Kinds/DamageFloorFactory.h"
#include "Battle/Simulation/Kinds/DamageFloorLantern.h"
#include "Battle/Simulation/Kinds/DamageFloorNKH.h"
#include "Battle/Simulation/UserRules.h"
#include "KindFixture.h"

namespace {

using kindtest::KindFixture;
using Lines = std::vector<std::string>;

class PlacedFloorTest : public KindFixture {
protected:
    // The fields: 3 a beam field whose record has no beam length, 4 a beam
    // field with its own power and length, 7 and 8 dark fields with and
    // without a lantern time.
    void useField(int id) {
        setFields(
            "{\"id\":3,\"type\":1,\"param2\":700,\"param4\":2},"
            "{\"id\":4,\"type\":1,\"param2\":900,\"param3\":3,\"param4\":1},"
            "{\"id\":7,\"type\":7,\"param5\":90},"
            "{\"id\":8,\"type\":7}");
        fieldID = id;
        useKinds({});
        DataBase::UserInfo* user = users.GetUserInfo(kUserA);
        user->connectState = DataBase::USER_STATE_CONNECTING;
        user->initNKHCost(10, 5);
        user->nkhCost.addCost(10);
    }
    // Asks for a floor at the cell through the room; the frame it was made in.
    int requestFloor(const IXYH& cell) {
        auto* request = new BattleClientReqCmd::ReqCmdSummonDamageFloor();
        request->userID = kUserA;
        request->id = kTarget;
        request->pos = {cell.x, cell.y, cell.h, 0};
        room.pushClientReqCmd(request);
        // The room runs its requests at the end of its frame.
        frame();
        room.execClientReqCmd(*world);
        collect();
        return world->getCurrentFrame();
    }
    // The one floor the room made.
    unsigned placedFloor() const {
        for (const std::string& line : lines) {
            if (line.find(" cdf ") != std::string::npos) return lastFloorID();
        }
        return 0;
    }
    unsigned lastFloorID() const {
        unsigned found = 0;
        for (unsigned id = 1; id < 1000; ++id) {
            if (world->getDamageFloorParam(id)) found = id;
        }
        return found;
    }
};

TEST_F(PlacedFloorTest, ABeamPlacedThroughTheRoomWaitsFiresGrowsOnTheTimetableAndEnds) {
    useField(0);
    auto* near = recorderEnemy(kTarget, 13, 4);
    auto* aside = recorderEnemy(kTarget, 20, 5);
    auto* far = recorderEnemy(kTarget, 22, 7);
    const int made = requestFloor(IXYH(10, 4, 0));
    EXPECT_EQ(linesOf("cdf", made), (Lines{"0 cdf 5 140 10 4 0"}));
    const unsigned id = placedFloor();
    ASSERT_NE(id, 0u);
    EXPECT_EQ(users.GetUserInfo(kUserA)->nkhCost.cost, 0) << "the gauge pays for it";
    const int from = made + 1;
    EXPECT_EQ(runUntilGone(id, 200), 98);
    // Waiting 36 updates, firing in the 37th; then without a field record 13
    // steps, each a timetable difference after the one before.
    Lines expected{"36 dfe 0 0 0 0"};
    const int table[] = {18, 22, 26, 30, 34, 38, 42, 45, 48, 51, 54, 57, 59};
    for (int s = 0; s < 13; ++s)
        expected.push_back(std::to_string(37 + table[s]) + " dfe 1 " + std::to_string(s + 2) + " 0 0");
    EXPECT_EQ(floorSteps(from), expected);
    // The first reach (x + 3) comes with step 1 in update 59 and knocks back
    // 4 cells; the unit is not hit again when the beam passes it later.
    const std::string hitPower = std::to_string(info(kUserA, kTarget)->getPowAtk().calculated);
    EXPECT_EQ(hitsOf(near->getChrID(), from), (Lines{"59 " + hitPower + " 2"}));
    EXPECT_EQ(near->getMyIPosOnEnemy(), IXYH(17, 4, 0));
    EXPECT_EQ(hitsOf(aside->getChrID(), from).size(), 1u) << "the first steps reach two rows aside";
    EXPECT_TRUE(hitsOf(far->getChrID(), from).empty()) << "later steps reach one row aside";
    for (const kindtest::Hit& hit : hits) {
        EXPECT_EQ(hit.attackerUnitID, BtlServer::DamageFloorNKH::kBeamUnitID);
        EXPECT_TRUE(hit.knockBack);
    }
}

struct BeamFieldCase {
    const char* name;
    int fieldID;
    int steps;
    std::string power;
    int knockBackTo;  // x of the unit hit at x + 2, seen from the cannon's side
};

class BeamFieldTest : public PlacedFloorTest, public ::testing::WithParamInterface<BeamFieldCase> {};

TEST_P(BeamFieldTest, TheFieldRecordGivesPowerLengthAndKnockBack) {
    const BeamFieldCase c = GetParam();
    useField(c.fieldID);
    auto* unit = recorderEnemy(kTarget, 12, 4);
    const int from = requestFloor(IXYH(10, 4, 0)) + 1;
    const unsigned id = placedFloor();
    ASSERT_NE(id, 0u) << c.name;
    runUntilGone(id, 200);
    int steps = 0;
    for (const std::string& step : floorSteps(from)) steps += step.find(" dfe 1 ") != std::string::npos ? 1 : 0;
    EXPECT_EQ(steps, c.steps) << c.name;
    EXPECT_EQ(hitsOf(unit->getChrID(), from), (Lines{"55 " + c.power + " 2"})) << c.name;
    EXPECT_EQ(unit->getMyIPosOnEnemy().x, c.knockBackTo) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Fields, BeamFieldTest,
                         ::testing::Values(BeamFieldCase{"no beam length: one step", 3, 1, "700", 14},
                                           BeamFieldCase{"its own length", 4, 3, "900", 13}));

TEST_F(PlacedFloorTest, ALanternOnADarkFieldGoesOutAfterTheFieldsTimeOrThirtyUpdates) {
    for (const auto& c : {std::make_pair(7, 90), std::make_pair(8, 30)}) {
        useField(c.first);
        const int made = requestFloor(IXYH(10, 4, 0));
        EXPECT_EQ(linesOf("cdf", made), (Lines{"0 cdf 8 60 10 4 0"})) << c.first;
        const unsigned id = placedFloor();
        ASSERT_NE(id, 0u);
        EXPECT_EQ(runUntilGone(id, 200), c.second) << c.first;
        EXPECT_EQ(floorSteps(made + 1), (Lines{std::to_string(c.second - 1) + " dfe 1 0 0 0"})) << c.first;
    }
}

TEST_F(PlacedFloorTest, TheRainCloudDoesNothingOfItsOwn) {
    useField(0);
    BtlServer::DamageFloorParam* cloud = world->getDamageFloorParam(world->createDamageFloorWithUnspecifiedID(
        kUserA, static_cast<DataBase::DamageFloorType>(BtlServer::DamageFloorChibiBlue::kType)));
    ASSERT_NE(cloud, nullptr);
    const std::string kind = BtlServer::DamageFloorFactory::findType(23)->className;
    EXPECT_EQ(kind, "DamageFloorChibiBlue");
    recorderEnemy(kTarget, 10, 4);
    frames(100);
    EXPECT_TRUE(floorSteps(0).empty());
    EXPECT_TRUE(hits.empty());
    EXPECT_NE(world->getDamageFloorParam(cloud->getChrID()), nullptr);
}

}  // namespace
