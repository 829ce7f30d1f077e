/*
 * Builds the table of which units are strong or weak against which from a small unit master and
 * reads it at two server times, then checks the equipment ID lists drawn from the equipment master
 * and the player's records. The table has to be created before a diagram is read from it. Creation
 * takes in units whose sale has not begun, and the read leaves them out by the current server
 * time.
 */
#include "CastleTown/UnitDiagram.h"

#include <gtest/gtest.h>

#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "Util/JsonValue.h"
#include "support/EngineTest.h"
#include "support/JsonText.h"

namespace {

using namespace CslTown;

constexpr auto parse = testkit::parseJson;

using Ids = std::vector<int>;

// Unit 2 is strong against 1 (so 1 is weak against 2); unit 3 is strong
// against 1 by its manual strong target; unit 4 goes on sale in 2030; 60001 is strong against 1
// but lies beyond the unit range.
class UnitDiagramTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        testkit::EngineTest::SetUp();
        m = DataBase::MasterData::sharedMasterData();
        ASSERT_TRUE(m->mMasterUnitParameterArray.initWithJsonText(std::string(R"({"ParamArray":[
          {"ID":1,"saleStartTime":"2020-01-01 00:00:00"},
          {"ID":2,"saleStartTime":"2020-01-01 00:00:00","strongTargetNames":"1"},
          {"ID":3,"saleStartTime":"2020-01-01 00:00:00","manualStrongTarget":"1"},
          {"ID":4,"saleStartTime":"2030-01-01 00:00:00","strongTargetNames400":"1","strongTargetNames150":"1"},
          {"ID":60001,"saleStartTime":"2020-01-01 00:00:00","strongTargetNames":"1"}]})")));
        HTTPDataMediator::msLastServerTime.parse("2025-01-01 00:00:00");
        // The server time is stored together with the local moment it belongs to. The clock so
        // starts in 2025, after the 2020 sale starts and before unit 4's in 2030.
        HTTPDataMediator::msLastLocalTime.setPastMsec(Util::DateTime::millisecNow());
        town = MainController::create();
        // The fixture holds its own reference, given back in TearDown before the engine is torn
        // down, so town stays valid through the test body.
        town->retain();
    }
    void TearDown() override {
        town->release();
        testkit::EngineTest::TearDown();
    }
    DataBase::MasterData* m = nullptr;
    MainController* town = nullptr;
};

TEST_F(UnitDiagramTest, AdvantagesGoBothWaysAndSkipUnitsNotOnSale) {
    UnitDiagram d;
    d.createTable();
    ASSERT_TRUE(d.isBuilt());
    // Unit 4 names unit 1 in two of its lists and still appears once.
    EXPECT_EQ(d.mTable[1].weak, (Ids{2, 3, 4})) << "sorted, once each, 60001 left out";
    EXPECT_TRUE(d.mTable[1].strong.empty());
    EXPECT_EQ(d.mTable[2].strong, (Ids{1}));
    EXPECT_EQ(d.mTable[3].strong, (Ids{1}));
    EXPECT_EQ(d.mTable.count(60001), 0u);

    UnitDiagram::DiagramParam out;
    // A leftover value, to show that the read overwrites what the caller passes in.
    out.strong = {99};
    d.getDiagram(1, out);
    EXPECT_EQ(out.weak, (Ids{2, 3})) << "unit 4 is not on sale yet";
    EXPECT_TRUE(out.strong.empty()) << "replaced, not appended to";
    d.getDiagram(77, out);
    EXPECT_TRUE(out.strong.empty());
    EXPECT_TRUE(out.weak.empty());

    // The table is not rebuilt here: the later clock alone makes unit 4 appear.
    HTTPDataMediator::msLastServerTime.parse("2031-01-01 00:00:00");
    d.getDiagram(1, out);
    EXPECT_EQ(out.weak, (Ids{2, 3, 4}));

    // With the master now empty, a second build would leave no entries; the four from the first
    // call stay.
    ASSERT_TRUE(m->mMasterUnitParameterArray.initWithJsonText(std::string(R"({"ParamArray":[]})")));
    d.createTable();
    EXPECT_EQ(d.mTable.size(), 4u) << "built once";
}

TEST_F(UnitDiagramTest, EquipmentLists) {
    ASSERT_TRUE(m->mMasterUnitBuguArray.initWithJsonText(std::string(R"({"BuguArray":[
      {"bguID":11,"bguUnitID":10000,"bguKeen":100,"bguEqPos":5},
      {"bguID":12,"bguUnitID":10000,"bguKeen2":1,"bguEqPos":1},
      {"bguID":13,"bguUnitID":10000,"bguEqPos":5},
      {"bguID":14,"bguUnitID":10000,"bguKeen":5,"bguEqPos":5},
      {"bguID":21,"bguUnitID":2,"bguKeen":5,"bguEqPos":5}]})")));
    PlayerInfo* p = GetCurrentPlayerInfo();
    Ids out;
    EXPECT_FALSE(isBringBugus({11}));
    p->mBugus.initArray(parse(R"({"b":[{"buguID":14},{"buguID":21},{"buguID":12}]})"), "b", "buguID");
    p->mBuguKibidangos.initArray(parse(R"({"k":[{"buguID":5002},{"buguID":5001}]})"), "k", "buguID");

    // Position 0 takes pieces of any position. With position 1 below, 12 is the one candidate and
    // is owned, so nothing is added and the 7 already in the list stays.
    getNotHaveBuguIDList(10000, 0, out);
    EXPECT_EQ(out, (Ids{11})) << "13 costs nothing; 12 and 14 are owned";
    out = {7};
    getNotHaveBuguIDList(10000, 1, out);
    EXPECT_EQ(out, (Ids{7}));

    out.clear();
    // Unit 0 takes the owned pieces of any unit, in the player's order; 12 drops out because its
    // position is 1.
    getBuguIDList(0, 5, out);
    EXPECT_EQ(out, (Ids{14, 21}));
    out.clear();
    getBuguIDList(10000, 0, out);
    EXPECT_EQ(out, (Ids{14, 12}));
    out.clear();
    getBuguKibiIDList(out);
    EXPECT_EQ(out, (Ids{5002, 5001}));

    EXPECT_FALSE(isBringBugus({}));
    // One fitting ID is enough, as 3 has no record in this master. Being owned is not: 12 and 21
    // are both the player's and still give false.
    EXPECT_TRUE(isBringBugus({3, 14}));
    EXPECT_FALSE(isBringBugus({12, 21}));
}

}  // namespace
