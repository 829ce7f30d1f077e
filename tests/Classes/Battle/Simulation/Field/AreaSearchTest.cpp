// Rectangle and ellipse searches, damage floors at search offsets, and where
// units crowd.

#include <gtest/gtest.h>

#include "Battle/Simulation/FindChrInfo.h"
#include "FieldFixture.h"

namespace fieldtest {
namespace {

using AreaSearchTest = FieldFixture;

// Turns results into IDs in the order they came back, so the comparisons below check order as well
// as membership, and a failure prints numbers instead of pointers. Each entry is dereferenced, so
// the list must hold no null.
std::vector<unsigned> idsOfObjects(const std::vector<BtlServer::Object*>& objects) {
    std::vector<unsigned> ids;
    for (const BtlServer::Object* o : objects) ids.push_back(o->getChrID());
    return ids;
}

TEST_F(AreaSearchTest, RectangleSearchesByTeamInFieldBoxes) {
    // Units are placed in their own team's coordinates. For team B the column is mirrored as 15 -
    // x, so own column 9 becomes field column 6, while rows stay the same.
    BtlServer::ChrParam* self = place(kUserA, kPlain, IXYH(5, 2, 0));
    BtlServer::ChrParam* friendUnit = place(kUserA, kPlain, IXYH(6, 3, 0));
    BtlServer::ChrParam* enemy = place(kUserB, kPlain, IXYH(9, 2, 0));      // field (6, 2)
    BtlServer::ChrParam* farEnemy = place(kUserB, kPlain, IXYH(3, 2, 0));   // field (12, 2)
    // Its own column 6 is field column 9, outside the searched rectangle. Only its larger box gets
    // it found, by sharing the single corner cell (7, 3) with x 5..7, rows 1..3. A search that
    // compared centres would miss it.
    BtlServer::ChrParam* bigEnemy = place(kUserB, kStopper, IXYH(6, 4, 0)); // field box x 7..10, rows 3..5
    BtlServer::BuildingParam* ruin = placeBuilding(DataBase::BUILDING_TYPE_RNBLK, 0, IXYH(7, 1, 0));
    BtlServer::BuildingParam* cactus = placeBuilding(DataBase::BUILDING_TYPE_CACTUS, 0, IXYH(6, 1, 0));
    (void)farEnemy;

    // The searched body: 2 columns ahead and a row each way of (5, 2): x 5..7, rows 1..3.
    const Battle::IChrSize body(2, 0, 1, 1);
    // The same vector goes through every call in this test without being cleared. The exact lists
    // expected later therefore also require each search to drop the results of the one before.
    std::vector<BtlServer::Object*> out;
    std::vector<IXYH> cells;
    EXPECT_EQ(world->enumerateChrParamOfOverlapEnemyUnit(out, self->getMyIPos(), *self, body, false, &cells), 2);
    EXPECT_EQ(idsOfObjects(out), (std::vector<unsigned>{enemy->getChrID(), bigEnemy->getChrID()}));
    // Three columns by three rows give nine cells, listed row by row with the column rising
    // fastest: index 1 is the next column of row 1, and index 3 is the start of row 2.
    ASSERT_EQ(cells.size(), 9u);
    EXPECT_EQ(cells.front(), IXYH(5, 1, 0));
    EXPECT_EQ(cells[1], IXYH(6, 1, 0));
    EXPECT_EQ(cells[3], IXYH(5, 2, 0));
    EXPECT_EQ(cells.back(), IXYH(7, 3, 0));

    // With the flag set, the ruin joins the enemies although it was placed for team 0. The cactus
    // stands in the same row inside the rectangle and still stays out, so building type decides
    // here, not position.
    EXPECT_EQ(world->enumerateChrParamOfOverlapEnemyUnit(out, self->getMyIPos(), *self, body, true, nullptr), 3);
    EXPECT_EQ(idsOfObjects(out), (std::vector<unsigned>{enemy->getChrID(), bigEnemy->getChrID(), ruin->getChrID()}))
        << "only buildings that attack skills damage";

    // The searcher counts as its own friend. The flag is set here too, yet the ruin that the enemy
    // search returned is absent.
    EXPECT_EQ(world->enumerateChrParamOfOverlapFriendUnit(out, self->getMyIPos(), *self, body, true, nullptr), 2);
    EXPECT_EQ(idsOfObjects(out), (std::vector<unsigned>{self->getChrID(), friendUnit->getChrID()}));

    // This search takes both building types and no units. The ruin at column 7 precedes the cactus
    // at column 6, so the order matches placement and not the cell list.
    EXPECT_EQ(world->enumerateChrParamOfOverlapBuildingUnit(out, self->getMyIPos(), *self, body, nullptr), 2);
    EXPECT_EQ(idsOfObjects(out), (std::vector<unsigned>{ruin->getChrID(), cactus->getChrID()}));

    // Team B searches in its own coordinates: own (9, 2) is field (6, 2), facing left: x 4..6.
    EXPECT_EQ(world->enumerateChrParamOfOverlapEnemyUnit(out, enemy->getMyIPos(), *enemy, body, false, &cells), 2);
    // The roles swap with the searcher: team A's two units are now the enemies, and bigEnemy is
    // left out as a teammate.
    EXPECT_EQ(idsOfObjects(out), (std::vector<unsigned>{self->getChrID(), friendUnit->getChrID()}));
    // The body faces left, but the cells still run from the lowest column up and are given in
    // field coordinates, not in team B's own.
    EXPECT_EQ(cells.front(), IXYH(4, 1, 0));
    EXPECT_EQ(cells.back(), IXYH(6, 3, 0));
}

TEST_F(AreaSearchTest, AroundABuildingTheBoxFacesByTheFieldsMiddle) {
    BtlServer::ChrParam* self = place(kUserA, kPlain, IXYH(1, 0, 0));
    BtlServer::ChrParam* left = place(kUserB, kPlain, IXYH(8, 2, 0));   // field (7, 2)
    BtlServer::ChrParam* right = place(kUserB, kPlain, IXYH(4, 2, 0));  // field (11, 2)
    place(kUserB, kCannon, IXYH(6, 2, 0));                             // field (9, 2), never found
    // A teammate of the searcher on the centre cell itself. It must not appear, which shows that
    // self still supplies the team even though the box is laid around another cell.
    place(kUserA, kPlain, IXYH(9, 2, 0));
    std::vector<BtlServer::Object*> out;
    std::vector<IXYH> cells;
    // At column 9 (past the middle) the body's front reaches left: x 7..9.
    EXPECT_EQ(world->enumerateChrParamAroundBuildingBase(out, IXYH(9, 2, 0), *self, Battle::IChrSize(2, 0, 0, 0),
                                                         &cells),
              1);
    // Team A's own units face right, so the box reaching left here comes from the centre's column
    // and not from the searcher's team. The unit at column 11 lies behind it.
    EXPECT_EQ(idsOfObjects(out), (std::vector<unsigned>{left->getChrID()}));
    EXPECT_EQ(cells, (std::vector<IXYH>{IXYH(7, 2, 0), IXYH(8, 2, 0), IXYH(9, 2, 0)}));
    // At column 8 (the middle) it reaches right: x 8..10.
    EXPECT_EQ(world->enumerateChrParamAroundBuildingBase(out, IXYH(8, 2, 0), *self, Battle::IChrSize(3, 0, 0, 0),
                                                         nullptr),
              1);
    // A front of 3 from column 8 ends on column 11, where this unit stands. The unit at column 7
    // is behind the centre, and a back size of 0 does not reach it.
    EXPECT_EQ(idsOfObjects(out), (std::vector<unsigned>{right->getChrID()}));
}

TEST_F(AreaSearchTest, EllipseRowsAndHalfWidths) {
    BtlServer::ChrParam* self = place(kUserA, kPlain, IXYH(6, 2, 0));
    std::vector<BtlServer::Object*> out;
    std::vector<IXYH> cells;
    // ry 1.5 covers three rows; rx 3.5 gives the middle row 3 each way, the outer rows 2.
    world->enumerateChrParamOfOverlapCircle(out, self->getMyIPos(), *self, 3.5f, 1.5f, false, &cells);
    // The outer half-width agrees with the ellipse formula: one row off centre, 3.5 * sqrt(1 - (1
    // / 1.5)^2) is about 2.6, cut down to 2. The middle row cuts 3.5 down to 3. That makes 5 + 7 +
    // 5 = 17 cells, compared in order.
    std::vector<IXYH> expected;
    for (int x = 4; x <= 8; ++x) expected.push_back(IXYH(x, 1, 0));
    for (int x = 3; x <= 9; ++x) expected.push_back(IXYH(x, 2, 0));
    for (int x = 4; x <= 8; ++x) expected.push_back(IXYH(x, 3, 0));
    EXPECT_EQ(cells, expected);

    // A team B searcher at own (6, 2) centres on field (9, 2).
    BtlServer::ChrParam* other = place(kUserB, kPlain, IXYH(6, 2, 0));
    world->enumerateChrParamOfOverlapCircle(out, other->getMyIPos(), *other, 3.5f, 1.5f, false, &cells);
    EXPECT_EQ(cells.front(), IXYH(7, 1, 0));
    // Row 1 holds five cells, 7..11, so index 5 is the first cell of the middle row, three columns
    // left of the centre at 9.
    EXPECT_EQ(cells[5], IXYH(6, 2, 0));

    // Radii too small to reach a row still give each row one cell each way.
    world->enumerateChrParamOfOverlapCircle(out, self->getMyIPos(), *self, 0.f, 0.f, false, &cells);
    // With ry 0 only the centre row remains, and its half-width is raised from 0 to 1, giving
    // columns 5..7 around 6.
    EXPECT_EQ(cells, (std::vector<IXYH>{IXYH(5, 2, 0), IXYH(6, 2, 0), IXYH(7, 2, 0)}));
}

TEST_F(AreaSearchTest, EllipseFindsBodiesWhoseBoxMeetsARowSpan) {
    // Around field (6, 2) with rx 3.5, ry 1.5: row 1 spans x 4..8, row 2 x 3..9, row 3 x 4..8.
    struct Case {
        IXYH enemyOwnCell;  // team B's own coordinates; field x = 15 - x
        int unitID;
        bool found;
    };
    // Most rows sit on one side or the other of a span's edge. The last one puts a kCannon on the
    // cell where the first row's kPlain is found, so it is turned down for its unit and not for
    // its place.
    const Case cases[] = {
        {IXYH(6, 2, 0), kPlain, true},     // field (9, 2)
        {IXYH(5, 2, 0), kPlain, false},    // field (10, 2): beyond the widest row
        {IXYH(6, 1, 0), kPlain, false},    // field (9, 1): row 1 reaches only 8
        {IXYH(7, 1, 0), kPlain, true},     // field (8, 1)
        {IXYH(9, 4, 0), kPlain, false},    // field (6, 4): below the last row
        {IXYH(4, 1, 0), kStopper, true},   // box x 9..12, rows 0..2: row 1 misses, row 2 meets
        {IXYH(4, 0, 0), kStopper, false},  // box x 9..12, rows -1..1: row 1 misses, then past the box
        {IXYH(3, 3, 0), kStopper, false},  // box x 10..13
        {IXYH(7, 5, 0), kStopper, false},  // box rows 4..6
        {IXYH(6, 2, 0), kCannon, false},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh world, because the enemy of an earlier case would otherwise
        // still stand there and be found again. Pointers from the previous pass must not be used
        // after this.
        world = makeWorld(smallField());
        BtlServer::ChrParam* self = place(kUserA, kPlain, IXYH(6, 2, 0));
        BtlServer::ChrParam* enemy = place(kUserB, c.unitID, c.enemyOwnCell);
        std::vector<BtlServer::Object*> out;
        world->enumerateChrParamOfOverlapCircle(out, self->getMyIPos(), *self, 3.5f, 1.5f, false, nullptr);
        // The size test comes first so that out[0] is never read from an empty vector.
        EXPECT_EQ(out.size() == 1 && out[0] == enemy, c.found) << c.unitID << " at " << c.enemyOwnCell.x << ","
                                                               << c.enemyOwnCell.y;
        // A case that expects no find would also pass the check above if two objects came back, so
        // the size is bounded separately.
        EXPECT_LE(out.size(), 1u);
    }
}

TEST_F(AreaSearchTest, EllipseTeamFiltersAndBuildingsOfAnyTeam) {
    BtlServer::ChrParam* self = place(kUserA, kPlain, IXYH(6, 2, 0));
    BtlServer::ChrParam* friendUnit = place(kUserA, kPlain, IXYH(7, 2, 0));
    // A switched unit counts from the other side: own (9, 2) is field (6, 2) for it.
    BtlServer::ChrParam* switched = place(kUserA, kPlain, IXYH(9, 2, 0));
    // The flag is set after placing, and the searches below must read it when they run. It changes
    // both the side the unit counts for and the way its column is mirrored.
    switched->switchSide = true;
    place(kUserA, kPlain, IXYH(13, 2, 0))->switchSide = true;  // field (2, 2), left of the span
    BtlServer::ChrParam* enemy = place(kUserB, kPlain, IXYH(8, 2, 0));  // field (7, 2)
    // A team A kCannon inside row 3's span. It appears in none of the lists below, not even those
    // of friends.
    place(kUserA, kCannon, IXYH(6, 3, 0));
    BtlServer::BuildingParam* ownRuin = placeBuilding(DataBase::BUILDING_TYPE_RNBLK, 1, IXYH(6, 1, 0));
    BtlServer::BuildingParam* enemyRuin = placeBuilding(DataBase::BUILDING_TYPE_RNBLK, 2, IXYH(7, 1, 0));
    placeBuilding(DataBase::BUILDING_TYPE_CACTUS, 2, IXYH(5, 1, 0));

    std::vector<BtlServer::Object*> out;
    const IXYH at = self->getMyIPos();
    world->enumerateFriendParamOfOverlapCircle(out, at, *self, 3.5f, 1.5f, false, nullptr);
    // The switched unit was placed for team A and stands within the ellipse, but it is no longer
    // listed as a friend.
    EXPECT_EQ(idsOfObjects(out), (std::vector<unsigned>{self->getChrID(), friendUnit->getChrID()}));
    world->enumerateFriendParamOfOverlapCircle(out, at, *self, 3.5f, 1.5f, true, nullptr);
    // With buildings included, the ruins of both teams are returned to a friend search, and the
    // enemy search below returns the same two. The cactus in row 1 is still left out.
    EXPECT_EQ(idsOfObjects(out), (std::vector<unsigned>{self->getChrID(), friendUnit->getChrID(), ownRuin->getChrID(),
                                                        enemyRuin->getChrID()}));
    world->enumerateChrParamOfOverlapCircle(out, at, *self, 3.5f, 1.5f, true, nullptr);
    EXPECT_EQ(idsOfObjects(out), (std::vector<unsigned>{switched->getChrID(), enemy->getChrID(), ownRuin->getChrID(),
                                                        enemyRuin->getChrID()}));
    // This search goes by the team a unit was placed for, so the switched unit returns beside self
    // and friendUnit, while the real enemy drops out.
    world->enumerateOriginalTeamIndexEqualParamOfOverlapCircle(out, at, *self, 3.5f, 1.5f, false, nullptr);
    EXPECT_EQ(idsOfObjects(out),
              (std::vector<unsigned>{self->getChrID(), friendUnit->getChrID(), switched->getChrID()}));
}

class FloorSearchTest : public FieldFixture {
protected:
    // GoogleTest calls only this override, so the base setup has to be invoked here. A new fixture
    // object is made for each test, so the offsets never pile up.
    void SetUp() override {
        FieldFixture::SetUp();
        // Nearest first, as the unit's search offsets come.
        const int offsets[][2] = {{0, 0}, {1, 0}, {0, 1}, {2, 0}, {1, 1}};
        // The five offsets are numbered 1 to 5 in order. The searches hand this number back as the
        // value of each floor they find, which lets the tests tell which offset matched.
        int dir = 1;
        for (const auto& o : offsets) ofs.push_back(DataBase::SearchOfs(o[0], o[1], dir++));
    }
    DataBase::SearchOfsArray ofs;
};

TEST_F(FloorSearchTest, FloorsComeOutInOffsetOrderTheHighestIDWinningAnOffset) {
    BtlServer::ChrParam* self = place(kUserA, kPlain, IXYH(5, 2, 0));
    // Placed first but lying at offset (1, 1), the fifth, so it must come out after the floor at
    // the second offset. Placement order would give the reverse.
    BtlServer::DamageFloorParam* atFifth = placeFloor(DataBase::DAMAGE_FLOOR_TYPE_FOOD, 1, IXYH(6, 3, 0));
    BtlServer::DamageFloorParam* atSecond = placeFloor(DataBase::DAMAGE_FLOOR_TYPE_FOOD, 1, IXYH(6, 2, 0));
    placeFloor(DataBase::DAMAGE_FLOOR_TYPE_LOCATION, 1, IXYH(5, 2, 0));  // another floor type
    placeFloor(DataBase::DAMAGE_FLOOR_TYPE_FOOD, 2, IXYH(5, 3, 0));      // another team
    // Shares its cell with atSecond and was placed later. One offset yields one floor, so just
    // this one is reported and the count stays at 2.
    BtlServer::DamageFloorParam* secondToo = placeFloor(DataBase::DAMAGE_FLOOR_TYPE_FOOD, 1, IXYH(6, 2, 0));
    placeFloor(DataBase::DAMAGE_FLOOR_TYPE_FOOD, 1, IXYH(9, 2, 0));      // beyond every offset
    (void)atSecond;

    Battle::FindChrInfoArray out;
    // A leftover entry that the search has to clear. If results were appended to it, the size
    // below would be 3.
    out.appendChr(Battle::FindChrInfo(77, IXYH(), 0));
    EXPECT_EQ(world->enumerateSearchMyTeamDamageFloor(out, *self, self->getMyIPos(), ofs,
                                                      DataBase::DAMAGE_FLOOR_TYPE_FOOD),
              2);
    ASSERT_EQ(out.infos.size(), 2u);
    EXPECT_EQ(out.infos[0].chrID, secondToo->getChrID());
    EXPECT_EQ(out.infos[0].cell, IXYH(6, 2, 0));
    // The searcher stands at (5, 2), so cell (6, 2) is offset (1, 0), which carries number 2.
    EXPECT_EQ(out.infos[0].value, 2);
    EXPECT_EQ(out.infos[1].chrID, atFifth->getChrID());
    EXPECT_EQ(out.infos[1].value, 5);

    // With no offsets there is nothing to look at, but the two earlier results must still be
    // removed.
    EXPECT_EQ(world->enumerateSearchMyTeamDamageFloor(out, *self, self->getMyIPos(), DataBase::SearchOfsArray(),
                                                      DataBase::DAMAGE_FLOOR_TYPE_FOOD),
              0);
    EXPECT_TRUE(out.infos.empty());
}

TEST_F(FloorSearchTest, EnemyFloorsAreSeenInTheSearchersCoordinates) {
    BtlServer::ChrParam* self = place(kUserA, kPlain, IXYH(5, 2, 0));
    // Team B's floor at its own (9, 3) lies at team A's (6, 3).
    BtlServer::DamageFloorParam* enemyFloor = placeFloor(DataBase::DAMAGE_FLOOR_TYPE_FOOD, 2, IXYH(9, 3, 0));
    // The searcher's own floor, right under it at the first offset. It would come out first if the
    // team were not checked.
    placeFloor(DataBase::DAMAGE_FLOOR_TYPE_FOOD, 1, IXYH(5, 2, 0));
    Battle::FindChrInfoArray out;
    EXPECT_EQ(world->enumerateSearchEnemyTeamDamageFloor(out, *self, self->getMyIPos(), ofs,
                                                         DataBase::DAMAGE_FLOOR_TYPE_FOOD),
              1);
    ASSERT_EQ(out.infos.size(), 1u);
    EXPECT_EQ(out.infos[0].chrID, enemyFloor->getChrID());
    // The cell is reported in the searcher's coordinates, 15 - 9 = 6, and not as the floor's own
    // (9, 3). From (5, 2) that is offset (1, 1), number 5.
    EXPECT_EQ(out.infos[0].cell, IXYH(6, 3, 0));
    EXPECT_EQ(out.infos[0].value, 5);
}

// A floor that keeps out of the world's floor searches.
class HiddenFloor : public BtlServer::DamageFloorParam {
public:
    bool isEnumerationCheck() const override { return false; }
};

TEST_F(FloorSearchTest, FloorsOutOfSearchesAreSkipped) {
    BtlServer::ChrParam* self = place(kUserA, kPlain, IXYH(5, 2, 0));
    // Built by hand because the overriding type is needed. Type, team and cell all match what the
    // search wants, the cell being the first offset, so only the override can bring the count to
    // 0.
    auto* hidden = new HiddenFloor();
    hidden->setBattleData(world.get());
    hidden->setChrID(world->GetNeoChrID());
    hidden->damageFloorType = DataBase::DAMAGE_FLOOR_TYPE_FOOD;
    hidden->teamIndex = 1;
    world->pushBackObject(hidden);
    hidden->setMyPosAndCollision(IXYH(5, 2, 0));
    Battle::FindChrInfoArray out;
    EXPECT_EQ(world->enumerateSearchMyTeamDamageFloor(out, *self, self->getMyIPos(), ofs,
                                                      DataBase::DAMAGE_FLOOR_TYPE_FOOD),
              0);
}

TEST_F(AreaSearchTest, CrowdingScoresAndTheCellReachedLast) {
    const IRange all(0, kWidth - 1);
    const IRange rows(0, kDepth - 1);
    // A marker value no cell can have. It shows that when nobody is found the score is -1 and the
    // output position is left untouched.
    IXYH out(-1, -1, -1);
    EXPECT_EQ(world->calcUnitJamPos(out, 1, 1, all, rows), -1);
    EXPECT_EQ(out, IXYH(-1, -1, -1));

    place(kUserA, kPlain, IXYH(5, 2, 0));
    EXPECT_EQ(world->calcUnitJamPos(out, 1, 1, all, rows), 2);
    EXPECT_EQ(out, IXYH(5, 2, 0));

    // Two neighbours: both centres score 3, the later one is reported.
    place(kUserA, kPlain, IXYH(6, 2, 0));
    // A lone unit scored 2 on its own cell, and a unit in the next cell adds 1 to each centre.
    // Both reach 3, so the tie goes to the cell visited last.
    EXPECT_EQ(world->calcUnitJamPos(out, 1, 1, all, rows), 3);
    EXPECT_EQ(out, IXYH(6, 2, 0));

    // Flyers never count; units outside the ranges neither.
    place(kUserA, kPlain, IXYH(6, 2, 0))->flying = true;
    EXPECT_EQ(world->calcUnitJamPos(out, 1, 1, all, rows), 3);
    // The units stand at columns 5 and 6 in row 2. Columns 0..4 exclude them here, and rows 3..5
    // do so in the next call.
    EXPECT_EQ(world->calcUnitJamPos(out, 1, 1, IRange(0, 4), rows), -1);
    EXPECT_EQ(world->calcUnitJamPos(out, 1, 1, all, IRange(3, 5)), -1);
}

TEST_F(AreaSearchTest, CrowdingOfTheOtherTeamInTheViewersCoordinates) {
    place(kUserB, kPlain, IXYH(3, 4, 0));
    IXYH out;
    // The second argument picks the team whose coordinates are used, the third the team that is
    // counted. Seen by team 1, the unit's own column 3 is 15 - 3 = 12, and the ranges are read in
    // that same view.
    EXPECT_EQ(world->calcUnitJamPos(out, 1, 2, IRange(10, 13), IRange(0, 5)), 2);
    EXPECT_EQ(out, IXYH(12, 4, 0));
    // Viewed by its own team the unit keeps column 3. The range 4..4 still covers row 4, so both
    // ends are inclusive.
    EXPECT_EQ(world->calcUnitJamPos(out, 2, 2, IRange(2, 4), IRange(4, 4)), 2);
    EXPECT_EQ(out, IXYH(3, 4, 0));
    // The ranges are wide open, but team 1 has no units, so the unit of team 2 must not be
    // counted.
    EXPECT_EQ(world->calcUnitJamPos(out, 2, 1, IRange(0, 15), IRange(0, 5)), -1);
}

}  // namespace
}  // namespace fieldtest
