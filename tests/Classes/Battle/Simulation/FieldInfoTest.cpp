/*
 * Checks the battlefield layout record and the collision grid built from it: how the width splits
 * into territories, how master records and JSON fill the fields, and which cells buildings get.
 * Master records given to setFields are read by testInitializeWithFieldIndex, and
 * enumerateLocObjBattleIPos then draws cells from the record's slots. Placement draws from the
 * process-wide lrand48 sequence, so the replay tests seed it, make the call, then seed it again
 * through Stream and repeat the draws. The number and order of draws are therefore part of what is
 * checked. A grid has to be initialised from the field before its cells can be written.
 */
#include "Battle/Simulation/FieldInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Battle/Simulation/FieldCollision.h"
#include "MasterFixture.h"
#include "Util/JsonValue.h"
#include "Util/Rand.h"

using Battle::FieldInfo;
using Battle::IChrSize;
using DataBase::BuildingType;

namespace {

class FieldInfoTest : public battletest::MasterFixture {};

// Replays the random stream of a seed.
class Stream {
public:
    // Seeds the generator shared by the whole process, so building a Stream rewinds the very
    // sequence the tested code draws from. Build it after the call under test, and use only one at
    // a time.
    explicit Stream(unsigned seed) { srand48(seed); }
    int next(int n) { return static_cast<int>(lrand48() % n); }
};

FieldInfo fieldWith(int left, int glacis, int right) {
    FieldInfo f;
    f.iLTrr = left;
    f.iGlac = glacis;
    f.iRTrr = right;
    return f;
}

// What a failed record lookup must give: the default sizes and length and field id 0, but with
// grass as both file names, which a plain FieldInfo leaves empty.
FieldInfo grassDefaults() {
    FieldInfo d;
    Battle::SetResFileName(d.sLResFile, "BFResGrass.json");
    Battle::SetResFileName(d.sRResFile, "BFResGrass.json");
    return d;
}

// Marks every cell of the grid as a building.
void fillWithBuildings(BtlServer::FieldCollision& grid) {
    for (int y = 0; y < grid.getHeight(); ++y) {
        for (int x = 0; x < grid.getWidth(); ++x) {
            grid.getBattleCellInfo(IXYH(x, y, 0))->write(DataBase::COLLISION_LEVEL_BUILDING, 900, false);
        }
    }
}

}  // namespace

// The width is the three strips, 8 + 36 + 8 = 52, without iOutW. Columns 0 to 7 are left, 8 to 43
// glacis and 44 to 51 right, while the halves meet at 26. The default fGlTop fits the formula used
// for master records: (36 - 7) * 60 = 1740.
TEST_F(FieldInfoTest, DefaultsAndTerritoryTests) {
    const FieldInfo f;
    EXPECT_EQ(f.iOutW, 4);
    EXPECT_EQ(f.iLTrr, 8);
    EXPECT_EQ(f.iRTrr, 8);
    EXPECT_EQ(f.iGlac, 36);
    EXPECT_EQ(f.iDepth, 22);
    EXPECT_FLOAT_EQ(f.fGlTop, 1740.f);
    EXPECT_EQ(f.btlFldID, 0);
    EXPECT_EQ(f.btlSec, 180);
    EXPECT_STREQ(f.sLResFile, "");
    EXPECT_STREQ(f.sRResFile, "");
    EXPECT_EQ(f.getFieldWidth(), 52);

    struct Case {
        int x, y;
        bool left, glacis, right, lhalf, rhalf;
    };
    const Case cases[] = {
        {0, 0, true, false, false, true, false},    {7, 5, true, false, false, true, false},
        {8, 0, false, true, false, true, false},    {25, 0, false, true, false, true, false},
        {26, 0, false, true, false, false, true},   {43, 21, false, true, false, false, true},
        {44, 21, false, false, true, false, true},  {51, 3, false, false, true, false, true},
        {52, 3, false, false, false, false, false}, {-1, 3, false, false, false, false, false},
        {44, 22, false, false, false, false, false}, {0, -1, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.isLTerritory(c.x, c.y), c.left) << c.x << "," << c.y;
        EXPECT_EQ(f.isGlacis(c.x, c.y), c.glacis) << c.x << "," << c.y;
        EXPECT_EQ(f.isRTerritory(c.x, c.y), c.right) << c.x << "," << c.y;
        EXPECT_EQ(f.isLHalf(c.x, c.y), c.lhalf) << c.x << "," << c.y;
        EXPECT_EQ(f.isRHalf(c.x, c.y), c.rhalf) << c.x << "," << c.y;
    }
}

// 51 / 2 rounds down to 25, so the left half has 25 columns, 0 to 24, and the right half 26, 25 to
// 50. The right territory starts at 8 + 35 = 43.
TEST_F(FieldInfoTest, AnOddWidthPutsTheMiddleCellInTheRightHalf) {
    const FieldInfo f = fieldWith(8, 35, 8);
    ASSERT_EQ(f.getFieldWidth(), 51);
    for (int y : {0, 10, 21}) {
        EXPECT_TRUE(f.isLHalf(24, y));
        EXPECT_FALSE(f.isLHalf(25, y));
        EXPECT_TRUE(f.isRHalf(25, y));
        EXPECT_TRUE(f.isRHalf(50, y));
        EXPECT_FALSE(f.isRHalf(51, y));
    }
    EXPECT_TRUE(f.isRTerritory(43, 0));
    EXPECT_FALSE(f.isGlacis(43, 0));
}

// The sum of the strips is held at INT32_MAX. If it wrapped in 32 bits, the right territory would
// start at -2 and take in x 5, so the borders must be worked out without wrapping. Negative strips
// must give halves that match neither 0 nor a negative column.
TEST_F(FieldInfoTest, HostileWidthsNeitherOverflowNorMatch) {
    const FieldInfo f = fieldWith(INT32_MAX, INT32_MAX, INT32_MAX);
    EXPECT_EQ(f.getFieldWidth(), INT32_MAX);
    EXPECT_TRUE(f.isLTerritory(5, 0));
    EXPECT_FALSE(f.isRTerritory(5, 0));
    const FieldInfo negative = fieldWith(-8, -40, -8);
    EXPECT_FALSE(negative.isLHalf(0, 0));
    EXPECT_FALSE(negative.isRHalf(-20, 0));
}

TEST_F(FieldInfoTest, SetUpFromTheMasterFieldRecord) {
    // The glacis is what the record's width leaves after two territories of 8: 60 - 16 = 44 and 52
    // - 16 = 36. A length of 0 becomes 180, and an empty land file becomes the grass one; one land
    // file serves both sides.
    setFields(R"({"id":1,"width":52,"sec":150,"landFile":"BFResSnow.json","type":4},
                 {"id":5,"width":60,"sec":0,"landFile":"","type":2},
                 {"id":6,"width":10})");
    FieldInfo f;
    // A depth other than the default, to show that setting up resets the fields that the record
    // does not give.
    f.iDepth = 9;
    f.testInitializeWithFieldIndex(5, master());
    EXPECT_EQ(f.btlFldID, 5);
    EXPECT_EQ(f.iGlac, 44);
    EXPECT_FLOAT_EQ(f.fGlTop, (44 - 7) * 60.f);
    EXPECT_EQ(f.btlSec, 180);
    EXPECT_STREQ(f.sLResFile, "BFResGrass.json");
    EXPECT_STREQ(f.sRResFile, "BFResGrass.json");
    EXPECT_EQ(f.iDepth, 22);
    EXPECT_EQ(f.getFieldType(master()), 2);

    f.testInitialize(master());
    EXPECT_EQ(f.btlFldID, 1);
    EXPECT_EQ(f.iGlac, 36);
    EXPECT_EQ(f.btlSec, 150);
    EXPECT_STREQ(f.sLResFile, "BFResSnow.json");
    EXPECT_STREQ(f.sRResFile, "BFResSnow.json");
    EXPECT_EQ(f.getFieldType(master()), 4);

    // A narrow record gives a negative glacis; the width stays the record's.
    f.testInitializeWithFieldIndex(6, master());
    EXPECT_EQ(f.iGlac, -6);
    EXPECT_EQ(f.getFieldWidth(), 10);

    // Missing (9) and invalid (the table's empty record under 0) records keep the defaults.
    for (int id : {9, 0}) {
        FieldInfo g = fieldWith(1, 2, 3);
        g.btlSec = 5;
        g.testInitializeWithFieldIndex(id, master());
        EXPECT_EQ(g, grassDefaults()) << id;
        EXPECT_EQ(g.getFieldType(master()), 0);
    }
    FieldInfo none;
    none.testInitializeWithFieldIndex(1, nullptr);
    EXPECT_EQ(none.btlFldID, 0);
    EXPECT_STREQ(none.sLResFile, "BFResGrass.json");
    EXPECT_EQ(none.getFieldType(nullptr), 0);
}

TEST_F(FieldInfoTest, JsonRoundTripAndLenientReading) {
    FieldInfo f = fieldWith(7, 30, 9);
    f.iOutW = 3;
    f.iDepth = 20;
    // A glacis of 30 would give (30 - 7) * 60 = 1380, so the extra .5 shows that the value is
    // carried and not worked out again. It is exact in binary, which lets the test compare with
    // EXPECT_EQ.
    f.fGlTop = 1380.5f;
    f.btlFldID = 1003;
    f.btlSec = 240;
    Battle::SetResFileName(f.sLResFile, "BFResLeft.json");
    Battle::SetResFileName(f.sRResFile, "BFResRight.json");
    Json::Value json(Json::objectValue);
    EXPECT_TRUE(f.setToJsonValue(json));
    EXPECT_EQ(json.size(), 10u);
    EXPECT_EQ(json["fGlTop"].asDouble(), 1380.5);
    Json::Value text;
    ASSERT_TRUE(Util::JsonValue::parse(Util::JsonValue::toCompactString(json), text));
    FieldInfo back;
    back.initByJson(text);
    EXPECT_EQ(back, f);

    // Missing numbers read 0, a missing length 180, missing or non-text names empty.
    Json::Value sparse;
    // Here btlSec is present but 0, which reads as 180 just like a missing one. Text in iDepth is
    // not converted to a number, nor the number in sLResFile to text. Reading into a copy of the
    // filled record shows that absent keys overwrite old values.
    ASSERT_TRUE(Util::JsonValue::parse(R"({"iLTrr":8,"btlSec":0,"sLResFile":5,"iDepth":"22"})", sparse));
    FieldInfo s = f;
    s.initByJson(sparse);
    EXPECT_EQ(s.iLTrr, 8);
    EXPECT_EQ(s.iGlac, 0);
    EXPECT_EQ(s.iDepth, 0);
    EXPECT_EQ(s.btlSec, 180);
    EXPECT_STREQ(s.sLResFile, "");
    EXPECT_STREQ(s.sRResFile, "");
    s.initByJson(Json::Value("not an object"));
    EXPECT_EQ(s.btlSec, 180);
    EXPECT_EQ(s.iLTrr, 0);
}

TEST_F(FieldInfoTest, ThePlainRecordsJsonLeavesOutFieldAndLength) {
    FieldInfo f;
    f.btlFldID = 12;
    f.btlSec = 99;
    Json::Value json(Json::objectValue);
    // The cast picks the base record's own writer, which puts out 8 members where FieldInfo's puts
    // out 10.
    static_cast<const Battle::t_FieldInfo&>(f).setToJsonValue(json);
    EXPECT_FALSE(json.isMember("btlFldID"));
    EXPECT_FALSE(json.isMember("btlSec"));
    EXPECT_EQ(json.size(), 8u);
    json["btlFldID"] = 77;
    json["btlSec"] = 60;
    Battle::t_FieldInfo plain;
    plain.initByJson(json);
    EXPECT_EQ(plain.btlFldID, 0);
    EXPECT_EQ(plain.btlSec, 180);
}

TEST_F(FieldInfoTest, FileNamesAreCutTo63Characters) {
    const std::string longName(100, 'a');
    Json::Value json(Json::objectValue);
    json["sLResFile"] = longName;
    json["sRResFile"] = std::string(63, 'b');
    FieldInfo f;
    f.initByJson(json);
    EXPECT_EQ(std::string(f.sLResFile), std::string(63, 'a'));
    EXPECT_EQ(std::string(f.sRResFile), std::string(63, 'b'));

    // A record filled without a terminator still copies and writes 63 characters.
    FieldInfo raw;
    // Fills the whole array and leaves no terminator, so copying and writing must stop by length;
    // looking for the end as in a C string would run past the array.
    std::memset(raw.sLResFile, 'c', sizeof raw.sLResFile);
    const FieldInfo copy(raw);
    EXPECT_EQ(std::string(copy.sLResFile), std::string(63, 'c'));
    Json::Value out(Json::objectValue);
    raw.setToJsonValue(out);
    EXPECT_EQ(out["sLResFile"].asString(), std::string(63, 'c'));
}

// IChrSize takes the reach to the front, to the back, toward smaller y and toward larger y,
// besides the body's own cell: (1, 0, 0, 3) is 2 wide and 4 deep. In this table the index changes
// the size only for type 10, where -1 and 7 fall back to one cell.
TEST_F(FieldInfoTest, BuildingBodySizes) {
    struct Case {
        int type, index;
        IChrSize size;
    };
    const IChrSize one;
    const IChrSize threeByThree(1, 1, 1, 1);
    const IChrSize twoByTwo(1, 0, 0, 1);
    const Case cases[] = {
        {0, 0, one},          {1, 0, threeByThree}, {2, 0, one},      {3, 0, one},      {4, 0, one},
        {5, 0, threeByThree}, {6, 0, twoByTwo},     {7, 0, twoByTwo}, {8, 0, {1, 0, 0, 3}},
        {9, 0, one},          {10, 0, one},         {10, 1, {1, 0, 0, 2}}, {10, 2, twoByTwo},
        {10, 3, {0, 0, 0, 2}}, {10, 4, twoByTwo},   {10, 5, twoByTwo}, {10, 6, twoByTwo}, {10, 7, one},
        {10, -1, one},        {11, 0, one},         {12, 0, one},     {13, 0, one},     {14, 0, one},
        {15, 0, one},         {16, 0, one},         {17, 0, one},     {18, 0, one},     {19, 0, threeByThree},
        {20, 0, one},         {21, 0, one},         {22, 0, one},     {22, 3, one},     {5, 3, threeByThree},
        {23, 0, one},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FieldInfo::GetChrSizeWithBuidingType(static_cast<BuildingType>(c.type), c.index), c.size)
            << "type " << c.type << " index " << c.index;
    }
    EXPECT_EQ(FieldInfo::GetChrSizeWithBuidingType(DataBase::BUILDING_TYPE_RNBLK), one);
}

// Inner rows leave out the first and the last, so depth 22 has 20 of them and depths 1 and 2 have
// none. There the row is fixed, 0 for depth 1 and 1 for depth 2, since nothing is left to draw
// from.
TEST_F(FieldInfoTest, AFieldTooShallowForInnerRowsKeepsItsBasesOnTheFieldWithoutADraw) {
    struct Case {
        int depth;
        int row;
    };
    Util::InitRand(5);
    const int firstDraw = Util::Rand(1000);
    for (const Case c : {Case{1, 0}, Case{2, 1}}) {
        Util::InitRand(5);
        FieldInfo f;
        f.iDepth = c.depth;
        std::vector<IXYH> cells;
        std::vector<Battle::LocObjInfo> infos;
        f.enumerateLocObjBattleIPos(DataBase::BUILDING_TYPE_BASE, cells, master(), nullptr, infos);
        ASSERT_EQ(cells.size(), 3u) << "depth " << c.depth;
        for (const IXYH& cell : cells) EXPECT_EQ(cell.y, c.row) << "depth " << c.depth;
        EXPECT_EQ(Util::Rand(1000), firstDraw) << "no draw spent at depth " << c.depth;
    }
}

TEST_F(FieldInfoTest, AFieldWithoutARecordHasThreeBasesOnInnerRows) {
    for (unsigned seed = 0; seed < 40; ++seed) {
        Util::InitRand(seed);
        FieldInfo f;
        std::vector<IXYH> cells;
        std::vector<Battle::LocObjInfo> infos;
        f.enumerateLocObjBattleIPos(DataBase::BUILDING_TYPE_BASE, cells, master(), nullptr, infos);
        Stream s(seed);
        ASSERT_EQ(cells.size(), 3u);
        ASSERT_EQ(infos.size(), 3u);
        const int xs[] = {36, 26, 15};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(cells[i], IXYH(xs[i], s.next(20) + 1, 0));
            EXPECT_GE(cells[i].y, 1);
            EXPECT_LE(cells[i].y, 20);
            EXPECT_EQ(infos[i].rangeX, IRange(0, 0));
            EXPECT_EQ(infos[i].param1 + infos[i].param2 + infos[i].param3, 0);
        }
    }
    FieldInfo f;
    std::vector<IXYH> cells{IXYH(1, 1, 1)};
    f.enumerateLocObjBattleIPos(DataBase::BUILDING_TYPE_BTREE, cells, nullptr, nullptr);
    EXPECT_TRUE(cells.empty());
}

TEST_F(FieldInfoTest, SlotsOfTheTypeAreListedInOrderWithTheirPlacementData) {
    // A slot reads as type, x range, y range, count and three parameters. The first gives two
    // trees and the third gives one, since its empty count stands for 1; slots of other types are
    // passed over.
    setFields(R"({"id":3,"width":52,"type":3,
                  "loc":["BTREE,10-20,3-5,2,7,8,9","STREE,30,4,1","BTREE,40-41,9-9,,1,2,3","CACTUS,1,1,5"]})");
    FieldInfo f;
    f.testInitializeWithFieldIndex(3, master());
    Util::InitRand(21u);
    std::vector<IXYH> cells;
    std::vector<Battle::LocObjInfo> infos;
    f.enumerateLocObjBattleIPos(DataBase::BUILDING_TYPE_BTREE, cells, master(), nullptr, infos);
    ASSERT_EQ(cells.size(), 3u);
    ASSERT_EQ(infos.size(), 3u);
    // x is drawn before y; a one-value range draws nothing.
    Stream s(21u);
    // Both ends of a range count: 10-20 has 11 values and 3-5 has 3. Each tree draws its own cell,
    // in slot order, which makes five draws in all.
    const int x0 = 10 + s.next(11);
    const int y0 = 3 + s.next(3);
    const int x1 = 10 + s.next(11);
    const int y1 = 3 + s.next(3);
    const int x2 = 40 + s.next(2);
    EXPECT_EQ(cells[0], IXYH(x0, y0, 0));
    EXPECT_EQ(cells[1], IXYH(x1, y1, 0));
    EXPECT_EQ(cells[2], IXYH(x2, 9, 0));
    EXPECT_EQ(infos[0].rangeX, IRange(10, 20));
    EXPECT_EQ(infos[0].rangeY, IRange(3, 5));
    EXPECT_EQ(infos[0].param1, 7);
    EXPECT_EQ(infos[0].param2, 8);
    EXPECT_EQ(infos[0].param3, 9);
    // infos runs parallel to cells, one entry for each cell and not for each slot, so the third
    // slot's data is at index 2.
    EXPECT_EQ(infos[2].rangeX, IRange(40, 41));
    EXPECT_EQ(infos[2].param3, 3);

    f.enumerateLocObjBattleIPos(DataBase::BUILDING_TYPE_CACTUS, cells, master(), nullptr, infos);
    EXPECT_EQ(cells, std::vector<IXYH>(5, IXYH(1, 1, 0)));
    // With a record, bases come only from its slots.
    f.enumerateLocObjBattleIPos(DataBase::BUILDING_TYPE_BASE, cells, master(), nullptr, infos);
    EXPECT_TRUE(cells.empty());
    EXPECT_TRUE(infos.empty());
}

TEST_F(FieldInfoTest, RetryingTypesStepOffBuildingsAndGiveUpOnTheSixteenthCell) {
    setFields(R"({"id":3,"width":52,"loc":["BTREE,10-20,3-5,1","CACTUS,10-20,3-5,1"]})");
    FieldInfo f;
    f.testInitializeWithFieldIndex(3, master());
    BtlServer::FieldCollision grid;
    grid.init(f);
    fillWithBuildings(grid);

    Util::InitRand(5u);
    std::vector<IXYH> cells;
    f.enumerateLocObjBattleIPos(DataBase::BUILDING_TYPE_BTREE, cells, master(), &grid);
    // Taken before the Stream is built, because that seeds the generator again and loses the
    // position the call left it at.
    const long after = lrand48();
    ASSERT_EQ(cells.size(), 1u);
    Stream s(5u);
    IXYH drawn;
    // With every cell taken, all 16 tries fail and the last one drawn is kept, so a building can
    // still land on an occupied cell. x is drawn in its own statement because C++ leaves the order
    // in which constructor arguments are evaluated unspecified.
    for (int i = 0; i < 16; ++i) {
        const int x = 10 + s.next(11);
        drawn = IXYH(x, 3 + s.next(3), 0);
    }
    EXPECT_EQ(cells[0], drawn);
    // Exactly 16 cells, 32 draws, came from the stream.
    EXPECT_EQ(lrand48(), after);

    // Types that keep their first cell ignore the grid.
    Util::InitRand(5u);
    f.enumerateLocObjBattleIPos(DataBase::BUILDING_TYPE_CACTUS, cells, master(), &grid);
    Stream first(5u);
    const int fx = 10 + first.next(11);
    EXPECT_EQ(cells, std::vector<IXYH>{IXYH(fx, 3 + first.next(3), 0)});
}

TEST_F(FieldInfoTest, TheRetryStopsOnTheFirstCellWhereTheBodyIsClear) {
    // A 3 x 3 tree drawn over x 10-20: buildings cover x 0-15 on every row.
    setFields(R"({"id":3,"width":52,"loc":["BTREE,10-20,3-5,1"]})");
    FieldInfo f;
    f.testInitializeWithFieldIndex(3, master());
    BtlServer::FieldCollision grid;
    grid.init(f);
    for (int y = 0; y < grid.getHeight(); ++y) {
        for (int x = 0; x <= 15; ++x) {
            grid.getBattleCellInfo(IXYH(x, y, 0))->write(DataBase::COLLISION_LEVEL_BUILDING, 1, false);
        }
    }
    for (unsigned seed = 0; seed < 30; ++seed) {
        Util::InitRand(seed);
        std::vector<IXYH> cells;
        f.enumerateLocObjBattleIPos(DataBase::BUILDING_TYPE_BTREE, cells, master(), &grid);
        ASSERT_EQ(cells.size(), 1u);
        // Replay: the first cell whose body (x - 1 .. x + 1) misses x <= 15.
        Stream s(seed);
        IXYH expected;
        for (int i = 0; i < 16; ++i) {
            const int x = 10 + s.next(11);
            expected = IXYH(x, 3 + s.next(3), 0);
            // A tree at 16 still covers 15, so the first clear column is 17. If none of the 16
            // draws reaches it, the loop ends with the sixteenth cell in expected, which is also
            // what the call keeps.
            if (x - 1 > 15) break;
        }
        EXPECT_EQ(cells[0], expected) << seed;
    }
}

TEST_F(FieldInfoTest, AHugeSlotCountIsCapped) {
    setFields(R"({"id":3,"width":52,"loc":["CACTUS,1,1,2000000000"]})");
    FieldInfo f;
    f.testInitializeWithFieldIndex(3, master());
    std::vector<IXYH> cells;
    f.enumerateLocObjBattleIPos(DataBase::BUILDING_TYPE_CACTUS, cells, master(), nullptr);
    EXPECT_EQ(cells.size(), static_cast<size_t>(FieldInfo::kMaxLocCountPerSlot));
}

TEST_F(FieldInfoTest, GridCoordinatesOfBuildingsFaceAwayFromTheNearerCastle) {
    const FieldInfo f;
    BtlServer::FieldCollision grid;
    IXYH lo;
    IXYH hi;
    EXPECT_EQ(grid.getBattleCellInfo(IXYH(0, 0, 0)), nullptr);  // no cells before init
    grid.init(f);
    ASSERT_EQ(grid.getWidth(), 52);
    ASSERT_EQ(grid.getHeight(), 22);
    // This body reaches 2 to the front, 0 back, 1 toward smaller y and 3 toward larger y. At 26
    // its front points to larger x (26 to 28), at 27 to smaller x (25 to 27), so the turn comes
    // one column after isRHalf begins.
    const IChrSize tree(2, 0, 1, 3);
    grid.calcBattleMinMax(lo, hi, IXYH(26, 5, 0), tree, DataBase::COLLISION_LEVEL_BUILDING);
    EXPECT_EQ(lo, IXYH(26, 4, 0));
    EXPECT_EQ(hi, IXYH(28, 8, 0));
    grid.calcBattleMinMax(lo, hi, IXYH(27, 5, 0), tree, DataBase::COLLISION_LEVEL_BUILDING);
    EXPECT_EQ(lo, IXYH(25, 4, 0));
    EXPECT_EQ(hi, IXYH(27, 8, 0));
    // Team B's bodies are mirrored and face toward smaller x.
    grid.calcBattleMinMax(lo, hi, IXYH(3, 5, 0), tree, DataBase::COLLISION_LEVEL_LAND_B);
    EXPECT_EQ(lo, IXYH(46, 4, 0));
    EXPECT_EQ(hi, IXYH(48, 8, 0));
    grid.calcBattleMinMax(lo, hi, IXYH(3, 5, 0), tree, DataBase::COLLISION_LEVEL_LAND_A);
    EXPECT_EQ(lo, IXYH(3, 4, 0));
    EXPECT_EQ(hi, IXYH(5, 8, 0));

    EXPECT_EQ(grid.getBattleCellInfo(IXYH(52, 0, 0)), nullptr);
    EXPECT_EQ(grid.getBattleCellInfo(IXYH(0, 22, 0)), nullptr);
    EXPECT_EQ(grid.getBattleCellInfo(IXYH(-1, 0, 0)), nullptr);
    EXPECT_FALSE(grid.isExistBuildingOrOut(DataBase::COLLISION_LEVEL_BUILDING, IXYH(0, 0, 0), IChrSize()));
    // A body cell outside the grid counts as taken: back 1 at column 0 reaches -1, and 1 toward
    // larger y at row 21 reaches 22.
    EXPECT_TRUE(grid.isExistBuildingOrOut(DataBase::COLLISION_LEVEL_BUILDING, IXYH(0, 0, 0), IChrSize(0, 1, 0, 0)));
    EXPECT_TRUE(grid.isExistBuildingOrOut(DataBase::COLLISION_LEVEL_BUILDING, IXYH(5, 21, 0), IChrSize(0, 0, 0, 1)));
    grid.getBattleCellInfo(IXYH(10, 10, 0))->write(DataBase::COLLISION_LEVEL_BUILDING, 44, false);
    EXPECT_TRUE(grid.isExistBuildingOrOut(DataBase::COLLISION_LEVEL_BUILDING, IXYH(10, 10, 0), IChrSize()));
    // A 3 x 3 body around (11, 11) covers 10 to 12 and meets the building; around (13, 13) it
    // covers 12 to 14 and misses it. Asked for the sky level, the same building cell does not
    // block.
    EXPECT_TRUE(grid.isExistBuildingOrOut(DataBase::COLLISION_LEVEL_BUILDING, IXYH(11, 11, 0), IChrSize(1, 1, 1, 1)));
    EXPECT_FALSE(grid.isExistBuildingOrOut(DataBase::COLLISION_LEVEL_BUILDING, IXYH(13, 13, 0), IChrSize(1, 1, 1, 1)));
    EXPECT_FALSE(grid.isExistBuildingOrOut(DataBase::COLLISION_LEVEL_SKY_A, IXYH(10, 10, 0), IChrSize()));
    EXPECT_EQ(grid.getBuildingChrID(IXYH(10, 10, 0)), 44u);

    // The copy has cells of its own, so releasing the original leaves the copy's width at 52.
    const BtlServer::FieldCollision copy(grid);
    EXPECT_EQ(copy.getBuildingChrID(IXYH(10, 10, 0)), 44u);
    grid.release();
    EXPECT_EQ(grid.getWidth(), 0);
    EXPECT_EQ(copy.getWidth(), 52);

    FieldInfo huge;
    // With the two territories this makes 2^30 + 16 columns. A grid that large is refused, and the
    // width reads 0 as it does after release.
    huge.iGlac = 1 << 30;
    grid.init(huge);
    EXPECT_EQ(grid.getWidth(), 0);
}
