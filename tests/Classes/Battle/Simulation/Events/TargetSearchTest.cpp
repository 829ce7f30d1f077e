// The collision grid's target searches on a 16 x 6 field: enemies in reach,
// buildings and the castle probe, enemies and friends to walk toward, and
// friends to support.

#include "EventsFixture.h"

namespace eventtest {
namespace {

using BtlServer::FieldCollision;

// A searcher whose every answer the test sets; it is registered but stands
// nowhere on the grid.
class Searcher : public BtlServer::Object {
public:
    explicit Searcher(int t) : team(t) {}
    DataBase::CollisionLevel getCollisionLevel() const override { return DataBase::COLLISION_LEVEL_LAND_A; }
    // It takes no cell, so a test passes the search position itself.
    bool isEnableWriteCollition() const override { return false; }
    bool isEnableErase() const override { return false; }
    int getTeamIndexOfObj() const override { return team; }
    bool isEnableToOccupyBuilding() const override { return occupy; }
    bool isEnableToAttackToBuilding() const override { return attackBuildings; }
    bool isOnLand() const override { return land; }
    bool isSwitchSide() const override { return switched; }
    bool isReferenceOriginalTeamToEnumMyTeamUnit() const override { return refOriginal; }
    bool damageToAttack(unsigned, int, const DataBase::PowerParam&, Battle::DmgType, bool, bool) override {
        return false;
    }
    bool damageByBullet(unsigned, unsigned, int, int, const DataBase::PowerParam&, bool) override { return false; }

    int team;
    bool occupy = false;
    bool attackBuildings = true;
    bool land = true;
    bool switched = false;
    bool refOriginal = false;
};

class TargetSearchTest : public EventsFixture {
protected:
    Searcher* searcher(int team) {
        auto* s = new Searcher(team);
        s->setChrID(world->GetNeoChrID());
        world->pushBackObject(s);
        return s;
    }
    // A team B unit at a field cell (its own x is W - 1 - x).
    TestUnit* enemyAt(int fieldX, int y, int h = 0, bool fly = false, int unitID = kPlain) {
        // Field column 5 becomes 16 - 1 - 5 = 10, the x that team B counts from its own side.
        return unit(kUserB, IXYH(kWidth - 1 - fieldX, y, h), unitID, fly);
    }

    // Shared by the searches of a test, which replace its content rather than add to it.
    Battle::FindChrInfoArray found;
};

TEST(FindChrInfoArrayTest, CountsByKindAndATargetThatIsAllBuildings) {
    struct Case {
        const char* name;
        int chrs;
        int buildings;
        bool allBuildings;
    };
    const Case cases[] = {
        {"empty", 0, 0, false},
        {"units only", 2, 0, false},
        {"mixed", 1, 2, false},
        {"buildings only", 0, 2, true},
    };
    // isTargetBuilding needs at least one building and no unit at all, so both the empty list and
    // the mixed one answer false.
    for (const Case& c : cases) {
        Battle::FindChrInfoArray list;
        for (int i = 0; i < c.chrs; ++i) list.appendChr(Battle::FindChrInfo(10 + i, IXYH(i, 0, 0), 3));
        for (int i = 0; i < c.buildings; ++i) list.appendBuilding(Battle::FindChrInfo(20 + i, IXYH(0, i, 0), 0));
        EXPECT_EQ(list.isTargetBuilding(), c.allBuildings) << c.name;
        // A copy keeps the entries and both counts.
        const Battle::FindChrInfoArray copy = list;
        // The size of the copy is checked again after the original is cleared, which proves that
        // it holds entries of its own.
        EXPECT_EQ(copy.size(), c.chrs + c.buildings) << c.name;
        EXPECT_EQ(copy.getChrCount(), c.chrs) << c.name;
        EXPECT_EQ(copy.getBuildingCount(), c.buildings) << c.name;
        list.clear();
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(list.getChrCount() + list.getBuildingCount(), 0);
        EXPECT_EQ(copy.size(), c.chrs + c.buildings) << c.name;
    }
}

TEST_F(TargetSearchTest, EnemiesComeOutInOffsetOrderEachOnceAtItsFirstOffset) {
    TestUnit* self = unit(kUserA, IXYH(4, 2, 0));
    // The large enemy covers field columns 6 to 9 and rows 1 to 3.
    TestUnit* large = enemyAt(8, 2, 0, false, kLarge);
    TestUnit* small = enemyAt(5, 2);
    // From column 4 these reach columns 7, 5, 6, 6 and 24. The first hits the large enemy, the
    // second the small one; the next two meet the large one again and add nothing, and column 24
    // is off the field and ignored.
    const auto ofs = attackOfs({{3, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {20, 0, 0}});
    ASSERT_EQ(grid().enumerateEnemyToAttack(found, *self, self->getMyIPos(), ofs, FieldCollision::COLLICHECKBIT_LAND),
              2);
    EXPECT_EQ(ids(found), (std::vector<unsigned>{large->getChrID(), small->getChrID()}));
    // The large unit stands at column 8, but the entry holds the cell where the search first met
    // it. The order follows the offsets, not the distance.
    EXPECT_EQ(found[0].cell, IXYH(7, 2, 0));
    EXPECT_EQ(found[1].cell, IXYH(5, 2, 0));
    EXPECT_EQ(found[0].value, 0);
    EXPECT_EQ(found.getChrCount(), 2);
    EXPECT_EQ(found.getBuildingCount(), 0);
    EXPECT_FALSE(found.isTargetBuilding());

    // Seen from team B the same cells are mirrored: team B's unit at own
    // x 10 (field 5) finds the team A searcher at field 4 one cell ahead.
    Battle::FindChrInfoArray back;
    // Own x 10 + 1 = 11 is field column 15 - 11 = 4, where the searcher from above stands. The
    // reported cell stays in team B's own view, hence 11 and not 4.
    ASSERT_EQ(grid().enumerateEnemyToAttack(back, *small, small->getMyIPos(), attackOfs({{1, 0, 0}}),
                                            FieldCollision::COLLICHECKBIT_LAND),
              1);
    EXPECT_EQ(back[0].chrID, self->getChrID());
    EXPECT_EQ(back[0].cell, IXYH(11, 2, 0));
}

TEST_F(TargetSearchTest, EmptyOffsetsClearTheListAndFindNothing) {
    TestUnit* self = unit(kUserA, IXYH(4, 2, 0));
    enemyAt(5, 2);
    // Stale entries of both kinds check that an empty offset list still resets the list and its
    // two counts instead of leaving the old content in place.
    found.appendChr(Battle::FindChrInfo(77, IXYH(), 0));
    found.appendBuilding(Battle::FindChrInfo(78, IXYH(), 0));
    const DataBase::AttackOfsArray none;
    const DataBase::SearchOfsArray noSearch;
    const uint8_t bits = FieldCollision::COLLICHECKBIT_LAND_OR_SKY;
    EXPECT_EQ(grid().enumerateEnemyToShoot(found, *self, self->getMyIPos(), none, bits, 0), 0);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(found.getChrCount() + found.getBuildingCount(), 0);
    EXPECT_EQ(grid().enumerateSearchEnemy(found, *self, self->getMyIPos(), noSearch, bits), 0);
    EXPECT_EQ(grid().enumerateSearchFriend(found, *self, self->getMyIPos(), noSearch, bits, 0), 0);
    EXPECT_EQ(grid().enumerateEnableAttackMyTeamUnit(found, *self, self->getMyIPos(), none, bits, false, 0), 0);
    EXPECT_TRUE(found.empty());
}

// One enemy one cell ahead, one offset: what the height relation, the
// searcher's level and the check bits let through.
TEST_F(TargetSearchTest, HeightRelationOfOffsetsAndLevels) {
    struct Case {
        const char* name;
        bool selfFly;
        int selfH;
        bool enemyFly;
        int enemyH;
        int value;
        uint8_t bits;
        bool found;
    };
    const uint8_t land = FieldCollision::COLLICHECKBIT_LAND;
    const uint8_t sky = FieldCollision::COLLICHECKBIT_SKY;
    const Case cases[] = {
        {"ground finds ground at its height", false, 0, false, 0, 0, land, true},
        {"level offset wants the same height", false, 0, false, 1, 0, land, false},
        {"upper offset finds a higher body", false, 0, false, 1, 1, land, true},
        {"upper offset misses a body at the same height", false, 0, false, 0, 1, land, false},
        {"ground finds the sky above through the sky bit", false, 0, true, 2, 1, sky, true},
        {"land bit never sees the sky", false, 0, true, 2, 1, land, false},
        {"sky finds land below", true, 2, false, 0, -1, land, true},
        {"sky never looks up", true, 2, true, 3, 1, sky, false},
        {"sky finds sky at its height", true, 2, true, 2, 0, sky, true},
        {"lower offset misses a body at the same height", true, 2, true, 2, -1, sky, false},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh world, or the units of earlier cases would still hold their
        // cells.
        world = makeWorld();
        TestUnit* self = unit(kUserA, IXYH(4, 2, c.selfH), kPlain, c.selfFly);
        TestUnit* enemy = enemyAt(5, 2, c.enemyH, c.enemyFly);
        // From the ground, an offset of 1 wants a body above the searcher and 0 one at the same
        // height: a sky body at height 2 is found by value 1, but only if the sky bit is set. A
        // flying searcher finds bodies below with -1 and gets nothing for 1.
        grid().enumerateEnemyToAttack(found, *self, self->getMyIPos(), attackOfs({{1, 0, c.value}}), c.bits);
        EXPECT_EQ(found.size(), c.found ? 1 : 0) << c.name;
        // The size is asked again because a failed EXPECT does not stop the test, and an empty
        // list has no first entry.
        if (c.found && found.size() == 1) {
            EXPECT_EQ(found[0].chrID, enemy->getChrID()) << c.name;
        }
    }
}

TEST_F(TargetSearchTest, LandPreferredUnlessBothLevelsAreListedOrTheSearcherStandsOnItsWall) {
    TestUnit* landEnemy = enemyAt(5, 2);
    TestUnit* skyEnemy = enemyAt(5, 2, 3, true);
    TestUnit* self = unit(kUserA, IXYH(4, 2, 0));
    const auto ofs = attackOfs({{1, 0, 0}});
    // Both enemies share cell (5, 2), one on land and one in the sky at height 3. Under
    // LAND_OR_SKY the land body wins and the one in the sky is not reported.
    grid().enumerateEnemyToAttack(found, *self, self->getMyIPos(), ofs, FieldCollision::COLLICHECKBIT_LAND_OR_SKY);
    EXPECT_EQ(ids(found), std::vector<unsigned>{landEnemy->getChrID()});
    // Both listed: land then sky, whatever their heights.
    grid().enumerateEnemyToAttack(found, *self, self->getMyIPos(), ofs,
                                  FieldCollision::COLLICHECKBIT_BOTH_LAND_AND_SKY);
    EXPECT_EQ(ids(found), (std::vector<unsigned>{landEnemy->getChrID(), skyEnemy->getChrID()}));

    // On its castle wall (land, h 1) a unit searching land only reaches both.
    world = makeWorld();
    landEnemy = enemyAt(5, 2);
    skyEnemy = enemyAt(5, 2, 3, true);
    // Height 1 on land is what puts the unit on the wall. From there the land bit alone gives the
    // same two enemies, land first, that needed both levels listed above.
    TestUnit* onWall = unit(kUserA, IXYH(4, 2, 1));
    ASSERT_TRUE(onWall->isOnCastleWall());
    grid().enumerateEnemyToAttack(found, *onWall, onWall->getMyIPos(), ofs, FieldCollision::COLLICHECKBIT_LAND);
    EXPECT_EQ(ids(found), (std::vector<unsigned>{landEnemy->getChrID(), skyEnemy->getChrID()}));
}

TEST_F(TargetSearchTest, EnemiesThatAreNoTargetOrLetEnemiesPassAreSkipped) {
    TestUnit* self = unit(kUserA, IXYH(4, 2, 0));
    TestUnit* hidden = enemyAt(5, 2);
    // Two different reasons to be skipped: the first unit is no target while thinkSpecial is set,
    // the second lets enemies pass. Both stand nearer than the plain unit and have earlier
    // offsets, so a search that took them would list them first.
    hidden->thinkSpecial = true;
    TestUnit* ghost = enemyAt(6, 2);
    ghost->setEraseCollisionToEnemy(true);
    TestUnit* plain = enemyAt(7, 2);
    const auto ofs = attackOfs({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    grid().enumerateEnemyToAttack(found, *self, self->getMyIPos(), ofs, FieldCollision::COLLICHECKBIT_LAND);
    EXPECT_EQ(ids(found), std::vector<unsigned>{plain->getChrID()});
    // The search for enemies to walk toward skips the same two. The third number differs for the
    // last offset, so value 4 shows which offset made the find.
    const auto search = searchOfs({{1, 0, 3}, {2, 0, 3}, {3, 0, 4}});
    grid().enumerateSearchEnemy(found, *self, self->getMyIPos(), search, FieldCollision::COLLICHECKBIT_LAND);
    ASSERT_EQ(ids(found), std::vector<unsigned>{plain->getChrID()});
    EXPECT_EQ(found[0].value, 4);
}

TEST_F(TargetSearchTest, UnitsInReachHideBuildingsAndBuildingsHideTheProbe) {
    BtlServer::BuildingParam* enemyCastle = castle(2);
    TestUnit* self = unit(kUserA, IXYH(12, 2, 0));
    // From column 12 the offsets cover the enemy at 13 and the castle at 14 and 15. As long as a
    // unit is found, the castle is left out.
    const auto ofs = attackOfs({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    TestUnit* enemy = enemyAt(13, 2);
    grid().enumerateEnemyToAttack(found, *self, self->getMyIPos(), ofs, FieldCollision::COLLICHECKBIT_LAND);
    EXPECT_EQ(ids(found), std::vector<unsigned>{enemy->getChrID()});
    EXPECT_EQ(found.getBuildingCount(), 0);

    enemy->clearCollision();
    grid().enumerateEnemyToAttack(found, *self, self->getMyIPos(), ofs, FieldCollision::COLLICHECKBIT_LAND);
    ASSERT_EQ(ids(found), std::vector<unsigned>{enemyCastle->getChrID()});
    EXPECT_EQ(found[0].cell, IXYH(14, 2, 0));
    EXPECT_TRUE(found.isTargetBuilding());
    // Buildings are land: a sky-only search takes none of them; only the
    // probe one column beyond its reach can still find the castle.
    grid().enumerateEnemyToAttack(found, *self, self->getMyIPos(), attackOfs({{1, 0, 0}}),
                                  FieldCollision::COLLICHECKBIT_SKY);
    // Reaching column 13, the probe falls on 14 and finds the castle. With the full offsets below,
    // the reach is 15 and the probe falls on 16, off the field, so nothing is left.
    EXPECT_EQ(found.size(), 1);
    grid().enumerateEnemyToAttack(found, *self, self->getMyIPos(), ofs, FieldCollision::COLLICHECKBIT_SKY);
    EXPECT_TRUE(found.empty());
}

// A building one cell ahead of a unit: whether it becomes the target.
TEST_F(TargetSearchTest, WhichBuildingsAUnitMayTarget) {
    enum Kind { kCastle, kBase, kRuin };
    struct Case {
        const char* name;
        int unitID;
        Kind kind;
        int team;
        int hp;  // -1 keeps the building's own
        bool switched;
        bool noWall;
        bool noBase;
        // The last argument of enumerateEnemyToShoot: 1 keeps the shot off castle walls, while 0
        // and 2 leave them allowed.
        int shootKind;
        bool found;
    };
    const Case cases[] = {
        {"a base of no team", kPlain, kBase, 0, -1, false, false, false, 0, true},
        {"an enemy base", kPlain, kBase, 2, -1, false, false, false, 0, true},
        {"an own base", kPlain, kBase, 1, -1, false, false, false, 0, false},
        {"a fallen base, no occupation", kPlain, kBase, 2, 0, false, false, false, 0, false},
        {"a fallen base taken by an occupier", kOccupier, kBase, 2, 0, false, false, false, 0, true},
        {"a base, unit that attacks no buildings", kNoBuildings, kBase, 2, -1, false, false, false, 0, false},
        {"a castle, unit that attacks no buildings", kNoBuildings, kCastle, 2, -1, false, false, false, 0, true},
        {"a standing ruin block, unit that attacks none", kNoBuildings, kRuin, 0, 5000, false, false, false, 0,
         true},
        {"a broken ruin block", kOccupier, kRuin, 0, 0, false, false, false, 0, false},
        {"castle walls off limits to the shot", kPlain, kCastle, 2, -1, false, false, false, 1, false},
        {"other bits leave the castle", kPlain, kCastle, 2, -1, false, false, false, 2, true},
        {"switched, walls forbidden", kPlain, kCastle, 2, -1, true, true, false, 0, false},
        {"switched, walls allowed", kPlain, kCastle, 2, -1, true, false, true, 0, true},
        {"switched, bases forbidden", kPlain, kBase, 2, -1, true, false, true, 0, false},
        {"not switched, the world's rules do not apply", kPlain, kBase, 2, -1, false, true, true, 0, true},
    };
    for (const Case& c : cases) {
        world = makeWorld();
        // These world rules bind only a searcher that switched sides; the last case sets both for
        // an ordinary unit and still finds the base.
        world->switchSideNoAttackToCastleWall = c.noWall;
        world->switchSideNoAttackToBase = c.noBase;
        // Team B's side of the field: a castle at columns 14 and 15, the
        // other buildings at column 14 of row 2.
        BtlServer::BuildingParam* building = nullptr;
        if (c.kind == kCastle) {
            building = castle(2);
        } else if (c.kind == kBase) {
            building = base(c.team, IXYH(14, 2, 0));
        } else {
            building = ruinBlock(c.team, IXYH(14, 2, 0), c.hp);
        }
        // Negative means unset, so that 0 can stand for a fallen building.
        if (c.hp >= 0) building->setHp(c.hp);
        // The searcher fights for team A from own x 12: a team A unit, or a
        // team B unit that switched sides.
        TestUnit* self = nullptr;
        if (c.switched) {
            // Placed first and switched afterwards. The flag makes team A the side it fights for,
            // so the buildings of team 2 become its enemies.
            self = unit(kUserB, IXYH(12, 4, 0), c.unitID);
            self->switchSide = true;
        } else {
            self = unit(kUserA, IXYH(12, 4, 0), c.unitID);
        }
        // Reach row 2 only, two cells ahead: the building's cell, nothing beyond it.
        grid().enumerateEnemyToShoot(found, *self, self->getMyIPos(), attackOfs({{2, -2, 0}}),
                                     FieldCollision::COLLICHECKBIT_LAND, c.shootKind);
        // A shot reaching column 14 has its castle probe at 14 - 2 = 12, short of the castle, so a
        // find can only come from the offset itself.
        EXPECT_EQ(found.size(), c.found ? 1 : 0) << c.name;
        if (c.found && found.size() == 1) {
            EXPECT_EQ(found[0].chrID, building->getChrID()) << c.name;
            EXPECT_TRUE(found.isTargetBuilding()) << c.name;
        }
    }
}

TEST_F(TargetSearchTest, CastleProbeLiesBeyondTheReachOfAMeleeAndShortOfAShot) {
    struct Case {
        const char* name;
        unsigned user;
        bool melee;
        // The farthest offset in the list. A melee probes one column beyond it, 10 + 3 + 1 = 14; a
        // shot probes two columns short of it, 10 + 3 - 2 = 11 or 10 + 6 - 2 = 14. The castle
        // holds columns 14 and 15, and a melee with reach 6 would probe 17, off the field.
        int reach;
        bool found;
        int probeX;  // own-side x of the probe cell
    };
    const Case cases[] = {
        {"melee reaching column 13 probes 14", kUserA, true, 3, true, 14},
        {"shot reaching column 13 probes 11", kUserA, false, 3, false, 0},
        {"shot reaching past the field probes 14", kUserA, false, 6, true, 14},
        {"melee reaching past the field probes off it", kUserA, true, 6, false, 0},
        {"team B, mirrored", kUserB, true, 3, true, 14},
    };
    for (const Case& c : cases) {
        world = makeWorld();
        BtlServer::BuildingParam* castles[] = {castle(1), castle(2)};
        TestUnit* self = unit(c.user, IXYH(10, 2, 0));
        const auto ofs = attackOfs({{1, 0, 0}, {c.reach, 0, 0}});
        const uint8_t bits = FieldCollision::COLLICHECKBIT_LAND;
        if (c.melee) {
            grid().enumerateEnemyToAttack(found, *self, self->getMyIPos(), ofs, bits);
        } else {
            grid().enumerateEnemyToShoot(found, *self, self->getMyIPos(), ofs, bits, 0);
        }
        ASSERT_EQ(found.size(), c.found ? 1 : 0) << c.name;
        if (!c.found) continue;
        // Index 1 is team 2's castle. For team B the probe at own x 14 is field column 1, which
        // belongs to team 1's castle.
        EXPECT_EQ(found[0].chrID, castles[c.user == kUserA ? 1 : 0]->getChrID()) << c.name;
        EXPECT_EQ(found[0].cell, IXYH(c.probeX, 2, 0)) << c.name;
        EXPECT_EQ(found.getBuildingCount(), 1) << c.name;
    }
}

TEST_F(TargetSearchTest, ProbeNeedsAStandingCastleAllowedToTheSearcher) {
    BtlServer::BuildingParam* enemyCastle = castle(2);
    TestUnit* self = unit(kUserA, IXYH(10, 2, 0));
    const auto ofs = attackOfs({{3, 0, 0}});
    const uint8_t bits = FieldCollision::COLLICHECKBIT_LAND;
    EXPECT_EQ(grid().enumerateEnemyToAttack(found, *self, self->getMyIPos(), ofs, bits), 1);
    // Offsets the ground skips do not stretch the reach.
    EXPECT_EQ(grid().enumerateEnemyToAttack(found, *self, self->getMyIPos(), attackOfs({{3, 0, 0}, {5, 0, -1}}),
                                            bits),
              1);
    // Had the lower offset of 5 counted, the probe would have moved to 10 + 5 + 1 = 16, off the
    // field. Finding the castle at 14 shows that the reach stayed at 3.
    EXPECT_EQ(found[0].cell, IXYH(14, 2, 0));
    // 10 + 6 - 2 puts the shot's probe at 14, on the castle, so only the last argument, 1, refuses
    // it.
    EXPECT_EQ(grid().enumerateEnemyToShoot(found, *self, self->getMyIPos(), attackOfs({{6, 0, 0}}), bits, 1), 0)
        << "castle walls off limits";
    // Switched, the unit fights for team B: its own team A castle is the
    // enemy now, and this world forbids attacks on castle walls.
    self->switchSide = true;
    world->switchSideNoAttackToCastleWall = true;
    castle(1);
    EXPECT_EQ(grid().enumerateEnemyToAttack(found, *self, self->getMyIPos(), ofs, bits), 0);
    // Back on its own side the unit is no longer bound by the world's rule, so the empty result
    // below comes from the castle's 0 hit points alone.
    self->switchSide = false;
    enemyCastle->setHp(0);
    EXPECT_EQ(grid().enumerateEnemyToAttack(found, *self, self->getMyIPos(), ofs, bits), 0) << "a fallen castle";
}

TEST_F(TargetSearchTest, BulletSearchAddsTheBuildingsAttackSkillsDamageAfterTheUnits) {
    TestUnit* self = unit(kUserA, IXYH(5, 2, 0));
    TestUnit* enemy = enemyAt(6, 2);
    // A ruin block two columns wide (7 and 8) and a base behind it.
    auto* ruin = BtlServer::BuildingParam::createLocObj(world.get(), DataBase::BUILDING_TYPE_RNBLK,
                                                        Battle::IChrSize(1, 0, 0, 0), 0, master());
    ruin->setHp(5000);
    place(ruin, IXYH(7, 2, 0));
    BtlServer::BuildingParam* behind = base(2, IXYH(10, 2, 0));
    const auto ofs = attackOfs({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    const uint8_t bits = FieldCollision::COLLICHECKBIT_LAND;
    // The enemy comes first, then the ruin block once for each of its two cells. The base is left
    // out, although the same offsets do find it once the enemy is gone.
    grid().enumerateEnemyToAttackBullet(found, *self, self->getMyIPos(), ofs, bits);
    EXPECT_EQ(ids(found), (std::vector<unsigned>{enemy->getChrID(), ruin->getChrID(), ruin->getChrID()}));
    EXPECT_EQ(found[1].cell, IXYH(7, 2, 0));
    EXPECT_EQ(found[2].cell, IXYH(8, 2, 0));
    EXPECT_EQ(found.getChrCount(), 1);
    EXPECT_EQ(found.getBuildingCount(), 2);
    // The melee search keeps the units alone; without units every attackable
    // building counts, each once.
    grid().enumerateEnemyToAttack(found, *self, self->getMyIPos(), ofs, bits);
    EXPECT_EQ(ids(found), std::vector<unsigned>{enemy->getChrID()});
    enemy->clearCollision();
    // Without a unit in reach the bullet search follows the other rule: the ruin block's second
    // cell adds nothing, and the base counts too.
    grid().enumerateEnemyToAttackBullet(found, *self, self->getMyIPos(), ofs, bits);
    EXPECT_EQ(ids(found), (std::vector<unsigned>{ruin->getChrID(), behind->getChrID()}));
    EXPECT_EQ(found.getBuildingCount(), 2);
}

TEST_F(TargetSearchTest, TeamZeroSearchesTeamAAsItsEnemy) {
    Searcher* self = searcher(0);
    TestUnit* a = unit(kUserA, IXYH(5, 2, 0));
    enemyAt(6, 2);
    // The position is given by hand because the searcher has no cell. Both columns 5 and 6 are in
    // reach, but only the team A unit is an enemy of team 0.
    grid().enumerateEnemyToAttack(found, *self, IXYH(4, 2, 0), attackOfs({{1, 0, 0}, {2, 0, 0}}),
                                  FieldCollision::COLLICHECKBIT_LAND);
    EXPECT_EQ(ids(found), std::vector<unsigned>{a->getChrID()});
}

TEST_F(TargetSearchTest, SearchEnemyCarriesDirectionsAndFallsBackOnBuildings) {
    TestUnit* self = unit(kUserA, IXYH(4, 2, 0));
    BtlServer::BuildingParam* b = base(0, IXYH(7, 2, 0));
    TestUnit* enemy = enemyAt(5, 3);
    // From (4, 2) these reach the base at column 7, the enemy at (5, 3) and the empty cell (5, 2).
    // The base is met first, yet the enemy hides it.
    const auto ofs = searchOfs({{3, 0, 3}, {1, 1, 2}, {1, 0, 3}});
    const uint8_t bits = FieldCollision::COLLICHECKBIT_LAND;
    EXPECT_EQ(grid().enumerateSearchEnemy(found, *self, self->getMyIPos(), ofs, bits), 1);
    EXPECT_EQ(found[0].chrID, enemy->getChrID());
    EXPECT_EQ(found[0].value, 2);
    EXPECT_EQ(found[0].cell, IXYH(5, 3, 0));
    enemy->clearCollision();
    EXPECT_EQ(grid().enumerateSearchEnemy(found, *self, self->getMyIPos(), ofs, bits), 1);
    EXPECT_EQ(found[0].chrID, b->getChrID());
    EXPECT_EQ(found[0].value, 3);
    EXPECT_TRUE(found.isTargetBuilding());
    // A unit that attacks no buildings walks to none; neither does a sky-only search.
    TestUnit* pacifist = unit(kUserA, IXYH(4, 1, 0), kNoBuildings);
    EXPECT_EQ(grid().enumerateSearchEnemy(found, *pacifist, IXYH(4, 2, 0), ofs, bits), 0);
    EXPECT_EQ(grid().enumerateSearchEnemy(found, *self, self->getMyIPos(), ofs, FieldCollision::COLLICHECKBIT_SKY),
              0);
    // A fallen base draws only units that may occupy it.
    b->setHp(0);
    // The plain unit may attack a standing base but not occupy a fallen one, so the base it found
    // before is gone for it.
    EXPECT_EQ(grid().enumerateSearchEnemy(found, *self, self->getMyIPos(), ofs, bits), 0);
    TestUnit* occupier = unit(kUserA, IXYH(4, 0, 0), kOccupier);
    EXPECT_EQ(grid().enumerateSearchEnemy(found, *occupier, IXYH(4, 2, 0), ofs, bits), 1);
}

// With nothing else found, the first direction-7 offset on the enemy castle
// once the castle lies within the list's reach: W - 3 - x <= reach.
TEST_F(TargetSearchTest, SearchEnemyFindsTheCastleOnlyWithinReach) {
    // 16 - 3 - x is the distance compared: 3 for x 10, 4 for x 9 and 1 for x 12. So x 10 just
    // passes with reach 3, x 9 fails by one, and x 12 fails only for its reach of 0 or its missing
    // land bit.
    struct Case {
        const char* name;
        int x;
        int reach;
        uint8_t bits;
        bool found;
    };
    const uint8_t land = FieldCollision::COLLICHECKBIT_LAND;
    const Case cases[] = {
        {"at the edge of reach", 10, 3, land, true},
        {"one column short", 9, 3, land, false},
        {"no reach", 12, 0, land, false},
        {"sky only", 12, 3, FieldCollision::COLLICHECKBIT_SKY, false},
    };
    for (const Case& c : cases) {
        world = makeWorld();
        BtlServer::BuildingParam* enemyCastle = castle(2);
        // It attacks no buildings, so the castle is no building candidate.
        TestUnit* self = unit(kUserA, IXYH(c.x, 2, 0), kNoBuildings);
        // From x 10 the direction-7 offsets reach 12, 14 and 15, so 14 is the first on the castle.
        // From x 9 the last one still reaches 14, and the castle is refused for the distance
        // alone.
        const auto ofs = searchOfs({{1, 0, 3}, {2, 0, 7}, {4, 0, 7}, {5, 0, 7}}, c.reach);
        grid().enumerateSearchEnemy(found, *self, self->getMyIPos(), ofs, c.bits);
        ASSERT_EQ(found.size(), c.found ? 1 : 0) << c.name;
        if (!c.found) continue;
        EXPECT_EQ(found[0].chrID, enemyCastle->getChrID()) << c.name;
        EXPECT_EQ(found[0].cell, IXYH(c.x + 4, 2, 0)) << c.name << ": the first direction-7 cell on the castle";
        EXPECT_EQ(found[0].value, 7) << c.name;
        EXPECT_TRUE(found.isTargetBuilding()) << c.name;
    }
}

TEST_F(TargetSearchTest, SearchFriendFindsSwitchedFriendsAndTheFairyOnlyItsTargets) {
    TestUnit* self = unit(kUserA, IXYH(4, 2, 0), kFairy);
    TestUnit* friendly = unit(kUserA, IXYH(5, 2, 0));
    // A team A unit fighting for team B stands in team B's slots, at field 6.
    TestUnit* switched = unit(kUserA, IXYH(kWidth - 1 - 6, 2, 0));
    // The unit was placed as team A, so after the switch its cell is cleared and taken again,
    // ending at field column 6. The assertion below makes sure it really stands in team B's slot
    // before the searches rely on it.
    switched->switchSide = true;
    switched->clearCollision();
    switched->setMyPosAndCollision(IXYH(kWidth - 1 - 6, 3, 0));
    switched->setMyPosAndCollision(IXYH(kWidth - 1 - 6, 2, 0));
    TestUnit* enemy = enemyAt(7, 2);
    TestUnit* shy = unit(kUserA, IXYH(8, 2, 0));
    shy->fairyTarget = false;
    // These reach columns 5, 6, 7, 8 and 5 again. The enemy at 7 is not a friend, and the repeated
    // offset must not list the first unit twice.
    const auto ofs = searchOfs({{1, 0, 3}, {2, 0, 3}, {3, 0, 3}, {4, 0, 4}, {1, 0, 3}});
    const uint8_t bits = FieldCollision::COLLICHECKBIT_LAND;
    ASSERT_EQ(grid().getMyTeamChrID(IXYH(6, 2, 0), DataBase::COLLISION_LEVEL_LAND_B), switched->getChrID());

    grid().enumerateSearchFriend(found, *self, self->getMyIPos(), ofs, bits, 0);
    EXPECT_EQ(ids(found), (std::vector<unsigned>{friendly->getChrID(), switched->getChrID(), shy->getChrID()}));
    EXPECT_EQ(found[2].value, 4);
    // The searcher has the fairy's record in both calls; it is the unit ID passed last that limits
    // the search to targets of the fairy and drops the shy unit.
    grid().enumerateSearchFriend(found, *self, self->getMyIPos(), ofs, bits, FieldCollision::kFairyUnitID);
    EXPECT_EQ(ids(found), (std::vector<unsigned>{friendly->getChrID(), switched->getChrID()}));
    // A switched friend that lets enemies pass is not found.
    switched->setEraseCollisionToEnemy(true);
    grid().enumerateSearchFriend(found, *self, self->getMyIPos(), ofs, bits, 0);
    EXPECT_EQ(ids(found), (std::vector<unsigned>{friendly->getChrID(), shy->getChrID()}));
    (void)enemy;
}

TEST_F(TargetSearchTest, SearchFriendGiantRobotWantsTheRideableRobotKind) {
    TestUnit* self = unit(kUserA, IXYH(4, 2, 0));
    TestUnit* robot = unit(kUserA, IXYH(5, 2, 0));
    // The search wants both the robot kind and the flag that lets enemies pass. closedRobot has
    // the kind alone and rider the flag alone, so each condition is seen to be needed.
    robot->kindNumber = FieldCollision::kGiantRobotKind;
    robot->setEraseCollisionToEnemy(true);
    TestUnit* closedRobot = unit(kUserA, IXYH(6, 2, 0));
    closedRobot->kindNumber = FieldCollision::kGiantRobotKind;
    TestUnit* rider = unit(kUserA, IXYH(7, 2, 0));
    rider->setEraseCollisionToEnemy(true);
    const auto ofs = searchOfs({{1, 0, 3}, {2, 0, 3}, {3, 0, 3}});
    grid().enumerateSearchFriendGiantRobot(found, *self, self->getMyIPos(), ofs, FieldCollision::COLLICHECKBIT_LAND,
                                           0);
    ASSERT_EQ(ids(found), std::vector<unsigned>{robot->getChrID()});
    EXPECT_EQ(found[0].value, 3);
}

TEST_F(TargetSearchTest, SupportSearchByInjuryFairyBulletsHeightAndOriginalTeam) {
    Searcher* self = searcher(1);
    TestUnit* fine = unit(kUserA, IXYH(5, 2, 0));
    TestUnit* hurt = unit(kUserA, IXYH(6, 2, 0));
    hurt->hp -= 1000;
    TestUnit* shy = unit(kUserA, IXYH(7, 2, 0));
    shy->hp -= 1000;
    shy->fairyTarget = false;
    TestUnit* high = unit(kUserA, IXYH(8, 2, 2), kPlain, true);
    // Belongs to team A by its user but fights for team B. The search passes it over unless the
    // searcher asks for the original team.
    TestUnit* switched = unit(kUserA, IXYH(kWidth - 1 - 9, 2, 0));
    switched->switchSide = true;
    switched->clearCollision();
    switched->setMyPosAndCollision(IXYH(kWidth - 1 - 9, 3, 0));
    switched->setMyPosAndCollision(IXYH(kWidth - 1 - 9, 2, 0));
    TestUnit* enemy = enemyAt(10, 2);
    const IXYH pos(4, 2, 0);
    // From column 4 these reach fine at 5, hurt at 6, shy at 7, high at 8 through an upper offset,
    // switched at 9 and the enemy at 10, which appears in none of the expected lists.
    const auto ofs = attackOfs({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 1}, {5, 0, 0}, {6, 0, 0}});
    const uint8_t bits = FieldCollision::COLLICHECKBIT_LAND_OR_SKY;
    struct Case {
        const char* name;
        bool injuredOnly;
        // Types 22 and 23 both drop shy, with or without the injured filter, while 0 asks nothing
        // about the fairy.
        int bulletType;
        bool refOriginal;
        std::vector<unsigned> expected;
    };
    const Case cases[] = {
        {"everybody of the team", false, 0, false,
         {fine->getChrID(), hurt->getChrID(), shy->getChrID(), high->getChrID()}},
        {"the injured", true, 0, false, {hurt->getChrID(), shy->getChrID()}},
        {"a fairy bullet", true, 22, false, {hurt->getChrID()}},
        {"the other fairy bullet", false, 23, false, {fine->getChrID(), hurt->getChrID(), high->getChrID()}},
        {"by original team", false, 0, true,
         {fine->getChrID(), hurt->getChrID(), shy->getChrID(), high->getChrID(), switched->getChrID()}},
    };
    for (const Case& c : cases) {
        // The cases can share one set of units because only the searcher's flag and the arguments
        // differ between them.
        self->refOriginal = c.refOriginal;
        grid().enumerateEnableAttackMyTeamUnit(found, *self, pos, ofs, bits, c.injuredOnly, c.bulletType);
        EXPECT_EQ(ids(found), c.expected) << c.name;
    }
    // The upper offset finds the flyer only while it is above the searcher.
    self->refOriginal = false;
    // At height 2 the searcher is level with the flyer, so the upper offset misses it. The three
    // at height 0 are still found through level offsets: for friends these do not ask for an equal
    // height.
    grid().enumerateEnableAttackMyTeamUnit(found, *self, IXYH(4, 2, 2), ofs, bits, false, 0);
    EXPECT_EQ(ids(found), (std::vector<unsigned>{fine->getChrID(), hurt->getChrID(), shy->getChrID()}));
    (void)enemy;
}

}  // namespace
}  // namespace eventtest
