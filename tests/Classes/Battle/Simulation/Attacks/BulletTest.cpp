// Bullets through the world: the flight, the direct and the area hit, the
// heals, the floors they lay, the elf's rain and the resumed bullet.

#include "AttackFixture.h"
#include "Battle/Simulation/DamageFloorParam.h"

namespace attacktest {
namespace {

using BtlServer::BulletParam;
using BtlServer::ChrParam;

class BulletTest : public AttackFixture {
protected:
    void SetUp() override {
        AttackFixture::SetUp();
        self = place(kUserA, kShooter, IXYH(3, 2, 0));
    }

    // A registered bullet of `type` from the shooter at an object or a cell.
    BulletParam* shoot(int type, int frames, unsigned targetID) {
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
        for (int i = 1; i <= limit; ++i) {
            b->update(master());
            if (b->isEnableErase()) return i;
        }
        return -1;
    }

    static int hurt(const ChrParam* chr) { return chr->getMaxHp() - chr->hp; }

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
        enemy->eraseFlag = true;
        world->removeEnableEraseObject();
    }
}

TEST_F(BulletTest, ADirectHitWhoseTargetIsGoneHitsNothing) {
    ChrParam* enemy = enemyAt(6, 2);
    ChrParam* bystander = enemyAt(6, 3);
    BulletParam* b = shoot(3, 3, enemy->getChrID());
    enemy->eraseFlag = true;
    world->removeEnableEraseObject();
    EXPECT_EQ(flyOut(b), 3);
    EXPECT_EQ(hurt(bystander), 0);
}

TEST_F(BulletTest, ABulletFollowsItsMovingTarget) {
    ChrParam* enemy = enemyAt(6, 2);
    BulletParam* b = shoot(3, 4, enemy->getChrID());
    EXPECT_EQ(b->targetMyIPos, IXYH(6, 2, 0));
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
    b->healRatio = 0.25f;
    EXPECT_EQ(flyOut(b), 1);
    EXPECT_EQ(friendly->hp, 1000 + (friendly->getMaxHp() + 3) / 4);
}

TEST_F(BulletTest, AShortFlightOfTheSpiderBulletIsLengthenedTo16) {
    struct Case {
        int type;
        int frames;
        int expected;
    };
    const Case cases[] = {{24, 10, 16}, {24, 15, 16}, {24, 16, 16}, {24, 20, 20}, {3, 10, 10}};
    for (const Case& c : cases) {
        BulletParam* b = shootAt(c.type, c.frames, IXYH(6, 2, 0));
        EXPECT_EQ(b->flightFramesTotal, c.expected) << c.type << " " << c.frames;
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
        host.clearSentServerCmds();
        BulletParam* b = shootAt(c.type, 1, IXYH(7, 3, 0));
        EXPECT_EQ(flyOut(b), 1);
        const auto floors = sent("cdf");
        ASSERT_EQ(floors.size(), 1u) << c.type;
        const Json::Value& cmd = floors[0];
        EXPECT_EQ(cmd["dft"].asInt(), c.floorType);
        EXPECT_EQ(cmd["frm"].asInt(), c.frames);
        EXPECT_EQ(cmd["teamIdx"].asInt(), 1);
        EXPECT_EQ(cmd["mkChrID"].asUInt(), b->getChrID());
        EXPECT_EQ(cmd["mkUnitID"].asInt(), kShooter);
        EXPECT_EQ(cmd["x"].asInt(), 7);
        EXPECT_EQ(cmd["y"].asInt(), 3);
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
    b->setElfSkillBallRadius(3, 3);
    // Frames after arrival: the flyer at 1, the large unit at 2, the small one at 4.
    struct Step {
        bool flyer;
        bool large;
        bool small;
    };
    const Step steps[] = {{false, false, false}, {true, false, false}, {true, true, false},
                          {true, true, false},   {true, true, true},   {true, true, true}};
    int hurtLarge = 0;
    for (size_t frame = 0; frame < 6; ++frame) {
        b->update(master());
        const Step& s = steps[frame];
        EXPECT_EQ(hurt(flyer) > 0, s.flyer) << frame;
        EXPECT_EQ(hurt(large) > 0, s.large) << frame;
        EXPECT_EQ(hurt(small) > 0, s.small) << frame;
        if (frame == 2) hurtLarge = hurt(large);
        if (frame < 4) EXPECT_FALSE(b->isEnableErase()) << frame;
    }
    EXPECT_EQ(hurt(large), hurtLarge) << "the large unit stays inside but is hit once";
    EXPECT_TRUE(b->isEnableErase()) << "erased once the last frame has passed";
}

TEST_F(BulletTest, TheElfRainWithoutItsAreaIsErasedOnArrival) {
    // A resumed rain has no shooter's skill and so no area.
    Battle::BulletLocationInfo record;
    record.team = 1;
    record.type = BulletParam::kBulletTypeRainOfArrows;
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
