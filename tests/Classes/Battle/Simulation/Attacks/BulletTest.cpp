// Bullets through the world: the flight, the direct and the area hit, the
// heals, the floors they lay, the elf's rain and the resumed bullet.

#include <set>

#include "AttackFixture.h"
#include "Battle/Simulation/DamageFloorParam.h"

namespace attacktest {
namespace {

using BtlServer::BulletParam;
using BtlServer::ChrParam;

// Each test gets a new world with one skill-less shooter at (3, 2). The tests call a bullet's
// `update` themselves instead of ticking the world, so one call is one flight frame and no other
// object moves in between.
class BulletTest : public AttackFixture {
protected:
    // The base set-up has to come first: `place` needs the world, the users and the unit records
    // it creates.
    void SetUp() override {
        AttackFixture::SetUp();
        self = place(kUserA, kShooter, IXYH(3, 2, 0));
    }

    // A registered bullet of `type` from the shooter at an object or a cell.
    BulletParam* shoot(int type, int frames, unsigned targetID) {
        // The shooter's own cell and record feed the bullet. Once pushed, the bullet belongs to
        // the world, so tests never delete it and must not touch it after a
        // `removeEnableEraseObject` that follows its arrival.
        BulletParam* b = BulletParam::create(world.get(), kUserA, self, type, frames, targetID, master());
        world->pushBackObject(b);
        return b;
    }
    BulletParam* shootAt(int type, int frames, const IXYH& cell) {
        BulletParam* b = BulletParam::create(world.get(), kUserA, self, type, frames, cell, master());
        world->pushBackObject(b);
        return b;
    }

    // Updates until the bullet is erased; the number of updates, -1 past `limit`.
    int flyOut(BulletParam* b, int limit = 40) {
        // Counting starts at 1, so the result equals the flight length: a bullet of 3 frames
        // returns 3.
        for (int i = 1; i <= limit; ++i) {
            b->update(master());
            if (b->isEnableErase()) return i;
        }
        // No expected count is negative, so a bullet that never ends fails the comparison instead
        // of hanging the test.
        return -1;
    }

    // Measured from full HP, so it reads as damage only for a unit that started full. Tests that
    // lower `hp` by hand compare `hp` directly instead.
    static int hurt(const ChrParam* chr) { return chr->getMaxHp() - chr->hp; }

    // Registered in the world, which the fixture's `TearDown` resets.
    ChrParam* self = nullptr;
};

TEST_F(BulletTest, ABulletArrivesAfterItsFlightFramesAndHitsItsTargetOnce) {
    struct Case {
        int frames;
    };
    const Case cases[] = {{1}, {2}, {7}};
    for (const Case& c : cases) {
        ChrParam* enemy = enemyAt(6, 2);
        BulletParam* b = shoot(3, c.frames, enemy->getChrID());
        // With 7 frames, six updates must leave the enemy unhurt and the seventh lands. With 1
        // frame this loop does not run and the first update already hits.
        for (int i = 1; i < c.frames; ++i) {
            b->update(master());
            EXPECT_FALSE(b->isEnableErase());
            EXPECT_EQ(hurt(enemy), 0);
        }
        b->update(master());
        EXPECT_TRUE(b->isEnableErase()) << c.frames;
        const int once = hurt(enemy);
        EXPECT_GT(once, 0);
        b->update(master());
        EXPECT_EQ(hurt(enemy), once) << "an erased bullet does nothing more";
        // Clears the enemy, and with it the finished bullet, because the next case puts its enemy
        // on the same cell.
        enemy->eraseFlag = true;
        world->removeEnableEraseObject();
    }
}

TEST_F(BulletTest, ADirectHitWhoseTargetIsGoneHitsNothing) {
    ChrParam* enemy = enemyAt(6, 2);
    ChrParam* bystander = enemyAt(6, 3);
    BulletParam* b = shoot(3, 3, enemy->getChrID());
    // The target leaves the world before the first update, so the bullet flies its whole course
    // with an ID that no longer resolves. It still takes all 3 frames, and the neighbour one row
    // away must not be hit in its place.
    enemy->eraseFlag = true;
    world->removeEnableEraseObject();
    EXPECT_EQ(flyOut(b), 3);
    EXPECT_EQ(hurt(bystander), 0);
}

TEST_F(BulletTest, ABulletFollowsItsMovingTarget) {
    ChrParam* enemy = enemyAt(6, 2);
    BulletParam* b = shoot(3, 4, enemy->getChrID());
    // `targetMyIPos` is in the shooter's coordinates: the enemy's own x is 16 - 1 - 6 = 9, yet the
    // bullet reads 6.
    EXPECT_EQ(b->targetMyIPos, IXYH(6, 2, 0));
    // Own x 10 is field column 5. A single update must pick up the new cell, with most of the 4
    // frame flight still ahead.
    enemy->setMyPosAndCollision(IXYH(kWidth - 1 - 5, 4, 0));
    b->update(master());
    EXPECT_EQ(b->targetMyIPos, IXYH(5, 4, 0));
}

TEST_F(BulletTest, AnAreaBulletHitsTheEnemiesInItsAreaAndSparesFriends) {
    struct Case {
        int type;
        bool farEnemyHit;  // two rows off the target cell
    };
    // Type 4: the target cell alone; type 2: the wide area (and both layers).
    const Case cases[] = {{4, false}, {2, true}};
    // The far enemy and the flyer share one expected flag, since only the wide area reaches either
    // of them. The friend stands in the flyer's column and row, so with type 2 it is spared for
    // its team and not for its distance; with type 4 it is outside the target cell anyway.
    for (const Case& c : cases) {
        ChrParam* near = enemyAt(6, 2);
        ChrParam* far = enemyAt(6, 4);
        ChrParam* flyer = enemyAt(6, 3, kFlyer, 3);
        ChrParam* friendly = place(kUserA, kMelee, IXYH(6, 3, 0));
        BulletParam* b = shootAt(c.type, 1, IXYH(6, 2, 0));
        EXPECT_EQ(flyOut(b), 1);
        EXPECT_GT(hurt(near), 0) << c.type;
        EXPECT_EQ(hurt(far) > 0, c.farEnemyHit) << c.type;
        EXPECT_EQ(hurt(flyer) > 0, c.farEnemyHit) << c.type;
        EXPECT_EQ(hurt(friendly), 0) << c.type;
        for (ChrParam* chr : {near, far, flyer, friendly}) chr->eraseFlag = true;
        world->removeEnableEraseObject();
    }
}

TEST_F(BulletTest, AHealingBulletHealsFriendsInItsAreaAndDamagesNoOne) {
    ChrParam* hurtFriend = place(kUserA, kMelee, IXYH(6, 2, 0));
    ChrParam* enemy = enemyAt(6, 2);
    // Half HP leaves room for the heal to show. The enemy stands on the same field cell as the
    // friend, so its unchanged HP comes from the kind of bullet and not from being out of reach.
    hurtFriend->hp = hurtFriend->getMaxHp() / 2;
    const int enemyBefore = enemy->hp;
    BulletParam* b = shootAt(5, 1, IXYH(6, 2, 0));
    EXPECT_EQ(flyOut(b), 1);
    EXPECT_GT(hurtFriend->hp, hurtFriend->getMaxHp() / 2);
    EXPECT_EQ(enemy->hp, enemyBefore);
    const auto heals = sent("rcv");
    ASSERT_FALSE(heals.empty());
    EXPECT_EQ(heals.back()["tp"].asInt(), 5);
}

TEST_F(BulletTest, TheRatioBulletHealsAShareOfTheTargetsMaxHp) {
    ChrParam* friendly = place(kUserA, kMelee, IXYH(6, 2, 0));
    friendly->hp = 1000;
    BulletParam* b = shoot(26, 1, friendly->getChrID());
    // Set after creation but before the only update, which is when the heal is worked out.
    b->healRatio = 0.25f;
    EXPECT_EQ(flyOut(b), 1);
    // Adding 3 before the integer division rounds the quarter up: a max HP of 1001 would give 251,
    // not 250.
    EXPECT_EQ(friendly->hp, 1000 + (friendly->getMaxHp() + 3) / 4);
}

TEST_F(BulletTest, AShortFlightOfTheSpiderBulletIsLengthenedTo16) {
    struct Case {
        int type;
        int frames;
        int expected;
    };
    // The minimum applies to type 24 alone: 10 and 15 rise to 16, 16 and 20 stay, and type 3 keeps
    // its 10.
    const Case cases[] = {{24, 10, 16}, {24, 15, 16}, {24, 16, 16}, {24, 20, 20}, {3, 10, 10}};
    for (const Case& c : cases) {
        BulletParam* b = shootAt(c.type, c.frames, IXYH(6, 2, 0));
        EXPECT_EQ(b->flightFramesTotal, c.expected) << c.type << " " << c.frames;
        // The countdown must start from the lengthened value too, or the bullet would land earlier
        // than its total says.
        EXPECT_EQ(b->flightFramesLeft, c.expected);
    }
}

TEST_F(BulletTest, FloorBulletsLayTheirFloorAndAnnounceIt) {
    struct Case {
        int type;
        int floorType;
        int frames;
    };
    const Case cases[] = {{17, 2, 0}, {33, 9, 0}, {36, 10, 60}};
    for (const Case& c : cases) {
        // Drops the previous case's commands so that exactly one `cdf` can be expected below.
        host.clearSentServerCmds();
        BulletParam* b = shootAt(c.type, 1, IXYH(7, 3, 0));
        EXPECT_EQ(flyOut(b), 1);
        const auto floors = sent("cdf");
        ASSERT_EQ(floors.size(), 1u) << c.type;
        const Json::Value& cmd = floors[0];
        EXPECT_EQ(cmd["dft"].asInt(), c.floorType);
        EXPECT_EQ(cmd["frm"].asInt(), c.frames);
        EXPECT_EQ(cmd["teamIdx"].asInt(), 1);
        // The maker's object ID is that of the bullet, while the maker's unit ID is that of the
        // shooter.
        EXPECT_EQ(cmd["mkChrID"].asUInt(), b->getChrID());
        EXPECT_EQ(cmd["mkUnitID"].asInt(), kShooter);
        EXPECT_EQ(cmd["x"].asInt(), 7);
        EXPECT_EQ(cmd["y"].asInt(), 3);
        // The ID sent to the clients must already resolve to a registered floor of the same type
        // when the bullet's update returns.
        const BtlServer::Object* floor = world->getObject(cmd["chrID"].asUInt());
        ASSERT_NE(floor, nullptr);
        ASSERT_NE(floor->castDamageFloorParam(), nullptr);
        EXPECT_EQ(floor->castDamageFloorParam()->getDamageFloorType(), c.floorType);
    }
}

TEST_F(BulletTest, TheElfRainHitsEachSizeOnItsOwnFrameAndEachUnitOnce) {
    ChrParam* large = enemyAt(6, 2, kLarge);
    ChrParam* small = enemyAt(7, 3);
    ChrParam* flyer = enemyAt(6, 3, kFlyer, 3);
    BulletParam* b = shootAt(BulletParam::kBulletTypeRainOfArrows, 1, IXYH(6, 2, 0));
    // The shooter's record names no skill, so the area is given by hand, and before the first
    // update: a rain without an area is erased on arrival.
    b->setElfSkillBallRadius(3, 3);
    // Frames after arrival: the flyer at 1, the large unit at 2, the small one at 4.
    struct Step {
        bool flyer;
        bool large;
        bool small;
    };
    // Row 0 is the arrival itself, so a row's index is the number of frames after it. The flags
    // are cumulative, because a unit once hurt stays below full HP.
    const Step steps[] = {{false, false, false}, {true, false, false}, {true, true, false},
                          {true, true, false},   {true, true, true},   {true, true, true}};
    int hurtLarge = 0;
    for (size_t frame = 0; frame < 6; ++frame) {
        b->update(master());
        const Step& s = steps[frame];
        EXPECT_EQ(hurt(flyer) > 0, s.flyer) << frame;
        EXPECT_EQ(hurt(large) > 0, s.large) << frame;
        EXPECT_EQ(hurt(small) > 0, s.small) << frame;
        // Keeps the large unit's damage from the frame of its first hit, to be compared after the
        // later frames.
        if (frame == 2) hurtLarge = hurt(large);
        // The rain must outlive its arrival while hits are still due. Index 4 is left unchecked,
        // and the end is asserted only after the sixth update.
        if (frame < 4) {
            EXPECT_FALSE(b->isEnableErase()) << frame;
        }
    }
    EXPECT_EQ(hurt(large), hurtLarge) << "the large unit stays inside but is hit once";
    EXPECT_TRUE(b->isEnableErase()) << "erased once the last frame has passed";
}

TEST_F(BulletTest, ABulletAtTheCastleWallHitsOnTheRowItWasFiredFrom) {
    world->buildCastle(BattleData::CastleWallInfo(), BattleData::CastleWallInfo(), false);
    const unsigned castleB = world->getCastleChrID(2);
    ASSERT_NE(castleB, 0u);
    // The castle stands on the last row; the shooter fires from row 2.
    EXPECT_NE(world->getObject(castleB)->getMyIPos().y, 2);
    struct Case {
        bool unitNearTheRow;
    };
    // The empty row is tried first, then a unit at column 13, row 2. The same wall serves as the
    // target in both passes.
    for (const Case c : {Case{false}, Case{true}}) {
        // Type 6 hits a small ellipse (2.5 cells) around the target cell.
        ChrParam* near = c.unitNearTheRow ? enemyAt(13, 2) : nullptr;
        BulletParam* b = shoot(6, 1, castleB);
        // Cleared before the flight so that only damage sent on arrival is counted.
        host.clearSentServerCmds();
        EXPECT_EQ(flyOut(b), 1);
        if (near) {
            EXPECT_GT(hurt(near), 0) << "the area lies around the fired-from row";
            near->eraseFlag = true;
            world->removeEnableEraseObject();
        } else {
            // Nothing in the area: the wall itself is hit, once.
            int wallHits = 0;
            // Only damage addressed to the wall counts, and the sum must be exactly 1: neither
            // missed nor hit twice.
            for (const Json::Value& d : sent("dmg")) wallHits += d["chrID"].asUInt() == castleB ? 1 : 0;
            EXPECT_EQ(wallHits, 1);
        }
    }
}

TEST_F(BulletTest, TheElfRainWithoutItsAreaIsErasedOnArrival) {
    // A resumed rain has no shooter's skill and so no area.
    Battle::BulletLocationInfo record;
    record.team = 1;
    record.type = BulletParam::kBulletTypeRainOfArrows;
    // Both frames are still to fly, so erasure on the second update means no rain frames follow
    // the arrival.
    record.flyFrm = 2;
    record.flyAll = 2;
    record.target = IXYH(6, 2, 0);
    BulletParam* b = BulletParam::createForRestartWithBulletLocationInfo(world.get(), 0, record, master());
    ASSERT_NE(b, nullptr);
    world->pushBackObject(b);
    EXPECT_EQ(flyOut(b), 2);
}

TEST_F(BulletTest, AResumedBulletHasNoShooterSkillAndOnlyDamages) {
    ChrParam* enemy = enemyAt(6, 2);
    Battle::BulletLocationInfo record;
    record.team = 1;
    record.type = 30;  // would put the second sleep on with the shooter's skill
    // Two of five frames are left: a resumed bullet lands after the remaining frames, not after
    // the full flight.
    record.flyFrm = 2;
    record.flyAll = 5;
    record.atkS = 8000;
    record.atkC = 8000;
    record.shtuID = kShooter;
    record.target = IXYH(6, 2, 0);
    record.uRng = 0;
    record.cur = IXYH(3, 2, 0);
    BulletParam* b = BulletParam::createForRestartWithBulletLocationInfo(world.get(), 0, record, master());
    ASSERT_NE(b, nullptr);
    world->pushBackObject(b);
    EXPECT_EQ(flyOut(b), 2);
    EXPECT_GT(hurt(enemy), 0);
    EXPECT_FALSE(enemy->condition.isEffective(DataBase::CONDITION_SLEEP2));
}

}  // namespace
}  // namespace attacktest

namespace attacktest {
namespace {

using BtlServer::BulletParam;
using BtlServer::ChrParam;

// There is no shared shooter here, because the skill comes from the unit that fires; each test
// places the one it needs.
class BulletSkillTest : public AttackFixture {
protected:
    BulletParam* shootFrom(ChrParam* from, int type, ChrParam* target) {
        // A flight of one frame lets a single `update` land the bullet. The user is taken from the
        // shooter, so the bullet is on its team.
        BulletParam* b = BulletParam::create(world.get(), from->getUserID(), from, type, 1, target->getChrID(), master());
        world->pushBackObject(b);
        return b;
    }
    static int hurt(const ChrParam* chr) { return chr->getMaxHp() - chr->hp; }
};

TEST_F(BulletSkillTest, BulletsCarryTheirShootersSkillToTheTarget) {
    struct Case {
        int shooterUnit;
        int bulletType;
        bool atFriend;
        DataBase::ConditionIndex condition;  // NONE: none expected
        bool damages;
    };
    // The skill kind has to match the bullet type: the webber's cobweb works through bullet 25,
    // but its bullet 12 puts on neither the cobweb nor defence down.
    const Case cases[] = {
        {kDefDowner, 12, false, DataBase::CONDITION_DEFENCE_DOWN, true},
        {kWebber, 25, false, DataBase::CONDITION_SLOW, true},
        {kSleeper, 30, false, DataBase::CONDITION_SLEEP2, true},
        {kFairy, 22, true, DataBase::CONDITION_SPEED_UP, false},
        // Without the right skill the bullet only damages.
        {kShooter, 12, false, DataBase::CONDITION_NONE, true},
        {kShooter, 30, false, DataBase::CONDITION_NONE, true},
        {kWebber, 12, false, DataBase::CONDITION_NONE, true},
    };
    const DataBase::ConditionIndex watched[] = {DataBase::CONDITION_DEFENCE_DOWN, DataBase::CONDITION_SLOW,
                                                DataBase::CONDITION_SLEEP2, DataBase::CONDITION_SPEED_UP};
    for (const Case& c : cases) {
        ChrParam* from = place(kUserA, c.shooterUnit, IXYH(3, 2, 0));
        ChrParam* target = c.atFriend ? place(kUserA, kMelee, IXYH(6, 2, 0)) : enemyAt(6, 2);
        // A friend at full HP could not show the heal, so it starts at half; `before` is read
        // after this.
        if (c.atFriend) target->hp = target->getMaxHp() / 2;
        const int before = target->hp;
        BulletParam* b = shootFrom(from, c.bulletType, target);
        b->update(master());
        EXPECT_TRUE(b->isEnableErase());
        // All four conditions are checked in each case, so a wrong extra one fails as well. For
        // `CONDITION_NONE` no entry matches and all four must be off.
        for (DataBase::ConditionIndex i : watched)
            EXPECT_EQ(target->condition.isEffective(i), i == c.condition)
                << "unit " << c.shooterUnit << " bullet " << c.bulletType << " condition " << i;
        if (c.damages) {
            EXPECT_LT(target->hp, before) << c.bulletType;
        } else {
            EXPECT_GT(target->hp, before) << c.bulletType;
        }
        from->eraseFlag = true;
        target->eraseFlag = true;
        world->removeEnableEraseObject();
    }
}

TEST_F(BulletSkillTest, TheFairysBulletLeavesAFriendItMayNotHealAlone) {
    ChrParam* from = place(kUserA, kFairy, IXYH(3, 2, 0));
    ChrParam* fine = place(kUserA, kMelee, IXYH(6, 2, 0));
    // The friend is at full HP and already sped up, so the bullet has neither HP nor speed to give
    // it; no `rcv` may be sent.
    fine->appendCondition(DataBase::CONDITION_SPEED_UP, 100, 100);
    host.clearSentServerCmds();
    shootFrom(from, 22, fine)->update(master());
    EXPECT_TRUE(sent("rcv").empty());
    EXPECT_EQ(fine->hp, fine->getMaxHp());
}

TEST_F(BulletSkillTest, TheBlowBulletKnocksBackByADrawWithinTheSkillsRange) {
    ChrParam* from = place(kUserA, kBlower, IXYH(3, 2, 0));
    std::set<int> seen;
    // The draw is made in `create`, so no bullet has to fly. Fixed seeds give the same 30 draws on
    // every run.
    for (unsigned seed = 1; seed <= 30; ++seed) {
        Util::InitRand(seed);
        BulletParam* b = BulletParam::create(world.get(), kUserA, from, 15, 1, IXYH(6, 2, 0), master());
        seen.insert(b->blowCells);
        // This bullet was never pushed into the world, so the test has to free it.
        delete b;
    }
    // Equality checks both ends: the skill's limits 1 and 3 must both come up, and a 0 or a 4
    // would fail.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(BulletSkillTest, AHeldTargetRefusesTheBullet) {
    ChrParam* from = place(kUserA, kShooter, IXYH(3, 2, 0));
    ChrParam* enemy = enemyAt(6, 2);
    // The flag alone makes the enemy refuse the hit; the same shooter and bullet type hurt an
    // ordinary enemy in the tests above.
    enemy->thinkSpecial = true;
    shootFrom(from, 3, enemy)->update(master());
    EXPECT_EQ(hurt(enemy), 0);
}

// A unit whose special-made child is the plain melee unit.
class SpiderMother : public ChrParam {
public:
    // The same number as `kMelee`, which is protected in the fixture and cannot be named from this
    // class.
    int getSpecialCreateUnitID(int) const override { return 100; }
};

TEST_F(BulletSkillTest, TheSpiderBulletHatchesTheShootersChildAtTheTargetCell) {
    // The set-up follows `placeOwn`: world, user and IDs are set before the record is read and the
    // unit is registered, and it is placed last.
    auto* mother = new SpiderMother();
    mother->setBattleData(world.get());
    mother->setUserID(kUserA);
    mother->setChrID(world->GetNeoChrID());
    mother->unitID = kShooter;
    mother->initWithUnitInfo(*info(kUserA, kShooter));
    world->pushBackObject(mother);
    mother->setMyPosAndCollision(IXYH(3, 2, 0));

    BulletParam* b = BulletParam::create(world.get(), kUserA, mother, 24, 1, IXYH(7, 4, 0), master());
    world->pushBackObject(b);
    // Type 24 flies at least 16 frames whatever was asked for, so without this line the single
    // update below would not land it.
    b->flightFramesLeft = 1;  // past its lengthened flight
    host.clearSentServerCmds();
    b->update(master());
    EXPECT_TRUE(b->isEnableErase());
    const auto made = sent("cteU");
    ASSERT_EQ(made.size(), 1u);
    // For a hatched unit the maker is the shooter, whereas a floor names the bullet as its maker.
    EXPECT_EQ(made[0]["mkChrID"].asUInt(), mother->getChrID());
    EXPECT_EQ(made[0]["uID"].asInt(), kMelee);
    EXPECT_EQ(made[0]["nsa"].asInt(), 0);
    EXPECT_EQ(made[0]["teamIdx"].asInt(), 1);
    const ChrParam* child = world->getChrParam(made[0]["chrID"].asUInt());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->getMyIPos(), IXYH(7, 4, 0));
    // The child starts with 15 frames of waiting, unlike units made by `place`, whose wait is
    // cleared.
    EXPECT_EQ(child->thinkWaitFrame, 15);
    EXPECT_EQ(child->skillCount, 0);
    EXPECT_FALSE(child->thinkSpecial);
}

TEST_F(BulletSkillTest, ASpiderBulletWhoseShooterIsGoneHatchesNothing) {
    ChrParam* from = place(kUserA, kShooter, IXYH(3, 2, 0));
    BulletParam* b = BulletParam::create(world.get(), kUserA, from, 24, 1, IXYH(7, 4, 0), master());
    world->pushBackObject(b);
    b->flightFramesLeft = 1;
    from->eraseFlag = true;
    // The shooter leaves the world while its bullet is in flight, so `from` must not be used from
    // here on. The bullet still ends normally but creates no unit.
    world->removeEnableEraseObject();
    host.clearSentServerCmds();
    b->update(master());
    EXPECT_TRUE(b->isEnableErase());
    EXPECT_TRUE(sent("cteU").empty());
}

}  // namespace
}  // namespace attacktest
