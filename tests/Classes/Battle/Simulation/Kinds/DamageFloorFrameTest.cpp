// The damage-floor frame: the type table, what a floor takes from its maker
// at creation, that it neither writes cells nor takes damage nor answers the
// floor searches, and when the room steps and removes it.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "Battle/Simulation/BulletParam.h"
#include "Battle/Simulation/DamageFloorParam.h"
#include "Battle/Simulation/Kinds/DamageFloorFactory.h"
#include "KindFixture.h"

namespace {

using BtlServer::DamageFloorFactory;
using BtlServer::DamageFloorParam;
using kindtest::KindFixture;

// Checks how damage floors are made, what they copy from a unit, a bullet or nobody, and how they
// live in the world. Most tests create a floor through the world and read its fields at once,
// without running frames. The last one lays a floor by hand in the middle of a frame to pin down
// when its first update and its removal happen. The pointer forms of creation report failure with
// null, the forms that return an ID with 0.
constexpr int kMaker = 9500;

class DamageFloorFrameTest : public KindFixture {
protected:
    void SetUp() override {
        KindFixture::SetUp();
        useKinds({{kMaker, 95, "\"nskillWhen\":1", ""}});
    }
    // The cast lets a test pass numbers with no floor type behind them, such as 0, 24 or -3.
    static DataBase::DamageFloorType type(int t) { return static_cast<DataBase::DamageFloorType>(t); }
};

TEST(DamageFloorFactoryTest, EachOfTheTwentyThreeTypesHasOneRowAndNoOtherTypeMakesAFloor) {
    size_t count = 0;
    const DamageFloorFactory::TypeEntry* table = DamageFloorFactory::getTypeTable(count);
    ASSERT_EQ(count, 23u);
    std::set<int> types;
    for (size_t i = 0; i < count; ++i) {
        // A second row for the same type would make insert report false. With 23 different types,
        // a lowest of 1 and a highest of 23, the table can only hold 1 to 23 without a gap.
        EXPECT_TRUE(types.insert(table[i].type).second) << table[i].type;
        // create hands over a new object that is not yet in any world, so the test has to delete
        // it.
        std::unique_ptr<DamageFloorParam> floor(DamageFloorFactory::create(table[i].type));
        EXPECT_NE(floor, nullptr) << table[i].type;
    }
    EXPECT_EQ(*types.begin(), 1);
    EXPECT_EQ(*types.rbegin(), 23);
    EXPECT_STREQ(DamageFloorFactory::findType(1)->className, "DamageFloorParamCrack");
    EXPECT_STREQ(DamageFloorFactory::findType(23)->className, "DamageFloorChibiBlue");
    for (int outside : {0, 24, -1, 1000}) {
        EXPECT_EQ(DamageFloorFactory::create(outside), nullptr) << outside;
        EXPECT_EQ(DamageFloorFactory::findType(outside), nullptr) << outside;
    }
}

TEST_F(DamageFloorFrameTest, AUnitsFloorTakesItsTeamPowerIDsSkillAndCell) {
    BtlServer::ChrParam* maker = place(kUserB, kMaker, IXYH(7, 3, 0));
    const DataBase::PowerParam before = maker->getPowAtk();
    DamageFloorParam* floor = world->createDamageFloor(kUserB, maker, type(11));
    ASSERT_NE(floor, nullptr);
    // Raised only after the floor exists. Had the floor asked its maker for the power each time,
    // its value would move too; the two checks below show that the maker's changed and the floor's
    // did not.
    maker->plsAtk += 5000;
    EXPECT_EQ(floor->getTeamIndexOfObj(), 2);
    EXPECT_EQ(floor->getPowAtk().calculated, before.calculated) << "the power when it was made";
    EXPECT_NE(maker->getPowAtk().calculated, before.calculated);
    EXPECT_EQ(floor->makerUnitID, kMaker);
    EXPECT_EQ(floor->getMakerChrID(), maker->getChrID());
    EXPECT_EQ(floor->makerNeoSkillAction, 95);
    EXPECT_EQ(floor->makerNeoSkillLevel, 1);
    EXPECT_EQ(floor->getMyIPos(), IXYH(7, 3, 0));
    EXPECT_EQ(floor->getStartMyIPos(), IXYH(7, 3, 0));
    EXPECT_EQ(floor->getShooterChrParam(), maker);
    EXPECT_EQ(world->getDamageFloorParam(floor->getChrID()), floor);
}

TEST_F(DamageFloorFrameTest, ABulletsFloorTakesItsShootersIDsAndSkillAndItsTargetCell) {
    BtlServer::ChrParam* shooter = place(kUserA, kMaker, IXYH(5, 2, 0));
    BtlServer::BulletParam* bullet =
        BtlServer::BulletParam::create(world.get(), kUserA, shooter, 17, 10, IXYH(12, 4, 0), master());
    ASSERT_NE(bullet, nullptr);
    // The floor is made from the bullet's ID, so the bullet has to be in the world first, where
    // that ID can be looked up.
    world->pushBackObject(bullet);
    const unsigned id = world->createDamageFloor(kUserA, bullet->getChrID(), type(2));
    DamageFloorParam* floor = world->getDamageFloorParam(id);
    ASSERT_NE(floor, nullptr);
    // The maker recorded is the unit behind the bullet, not the bullet, so the floor's hits can
    // still be traced to a unit. The cell, in contrast, is the bullet's target 12, 4 and not the
    // shooter's 5, 2.
    EXPECT_EQ(floor->getMakerChrID(), shooter->getChrID());
    EXPECT_EQ(floor->makerUnitID, kMaker);
    EXPECT_EQ(floor->makerNeoSkillAction, 95);
    EXPECT_EQ(floor->getMyIPos(), IXYH(12, 4, 0));
    EXPECT_EQ(floor->getStartMyIPos(), IXYH(12, 4, 0));
    EXPECT_EQ(floor->getTeamIndexOfObj(), 1);
}

TEST_F(DamageFloorFrameTest, ABulletShotByAFloorCarriesTheSkillOfTheFloorsMaker) {
    BtlServer::ChrParam* maker = place(kUserA, kMaker, IXYH(5, 2, 0));
    DamageFloorParam* floor = world->createDamageFloor(kUserA, maker, type(19));
    ASSERT_NE(floor, nullptr);
    // This bullet is not handed to the world, so the test keeps ownership of it.
    std::unique_ptr<BtlServer::BulletParam> bullet(
        BtlServer::BulletParam::create(world.get(), kUserA, floor, 46, 10, IXYH(8, 2, 0), master()));
    ASSERT_NE(bullet, nullptr);
    // The skill passes along the whole chain, from the unit to its floor and from the floor to the
    // bullet, although the bullet's direct shooter has no skill record of its own.
    EXPECT_EQ(bullet->skillAction, 95);
    EXPECT_EQ(bullet->skillLevel, 1);
}

TEST_F(DamageFloorFrameTest, NoFloorWithoutWorldMakerOrValidType) {
    BtlServer::ChrParam* maker = place(kUserA, kMaker, IXYH(5, 2, 0));
    for (int t : {0, 24, -3}) {
        EXPECT_EQ(world->createDamageFloor(kUserA, maker, type(t)), nullptr) << t;
        EXPECT_EQ(world->createDamageFloor(kUserA, maker->getChrID(), type(t)), 0u) << t;
        EXPECT_EQ(world->createDamageFloorWithUnspecifiedID(kUserA, type(t)), 0u) << t;
    }
    EXPECT_EQ(DamageFloorParam::createCommon(nullptr, kUserA, maker, type(2)), nullptr);
    EXPECT_EQ(world->createDamageFloor(kUserA, static_cast<const BtlServer::Object*>(nullptr), type(2)), nullptr);
    EXPECT_EQ(world->createDamageFloor(kUserA, 999999u, type(2)), 0u) << "an unknown maker";
    // A floor without a maker is valid. Its maker ID, skill and team all stay 0, and the team does
    // so even though a user is given.
    const unsigned free = world->createDamageFloorWithUnspecifiedID(kUserA, type(5));
    DamageFloorParam* floor = world->getDamageFloorParam(free);
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->getMakerChrID(), 0u);
    EXPECT_EQ(floor->makerNeoSkillAction, 0);
    EXPECT_EQ(floor->getTeamIndexOfObj(), 0);
}

TEST_F(DamageFloorFrameTest, AFloorWritesNoCellsTakesNoDamageAndKeepsOutOfTheSearches) {
    BtlServer::ChrParam* maker = place(kUserA, kMaker, IXYH(5, 2, 0));
    DamageFloorParam* floor = world->createDamageFloor(kUserA, maker, type(11));
    ASSERT_NE(floor, nullptr);
    // Both calls would enter an ordinary object in the grid. The check uses the floor's battle
    // cell, the form in which the grid is addressed, and looks at every level.
    floor->setMyPosAndCollision(IXYH(9, 3, 0));
    floor->writeCollision();
    const auto* cell = world->getCollision().getBattleCellInfo(floor->getBattleIPos());
    ASSERT_NE(cell, nullptr);
    for (int level = 0; level < DataBase::COLLISION_LEVEL_COUNT; ++level) EXPECT_EQ(cell->chrID[level], 0u) << level;
    EXPECT_FALSE(floor->isEnumerationCheck());
    Battle::FindChrInfoArray found;
    DataBase::SearchOfsArray ofs;
    // From the maker's cell 5, 2 this offset leads to 9, 3, exactly where the floor lies. The
    // search comes back empty because the floor takes no part in it, not because it looked
    // elsewhere.
    ofs.push_back(DataBase::SearchOfs(4, 1, 1));
    EXPECT_EQ(world->enumerateSearchMyTeamDamageFloor(found, *maker, maker->getMyIPos(), ofs, type(11)), 0);

    const DataBase::PowerParam power = floor->getPowAtk();
    EXPECT_FALSE(floor->damageToAttack(maker->getChrID(), kMaker, power, static_cast<Battle::DmgType>(2), true, false));
    EXPECT_FALSE(floor->damageByBullet(1, maker->getChrID(), kMaker, 1, power, false));
    EXPECT_FALSE(floor->isEnableErase());
    EXPECT_EQ(floor->getPowAtk().calculated, power.calculated);
}

// A floor that counts its updates and ends at a given one.
class CountingFloor : public DamageFloorParam {
public:
    // Counting comes before the comparison, so an endAt of 0 is not met and such a floor goes on.
    // The flag only marks the floor; the room removes it later in the step.
    void update() override {
        ++updates;
        if (updates == endAt) setEraseFlag(true);
    }
    int updates = 0;
    int endAt = 0;
};

// A unit that lays a counting floor the first time it decides.
class FloorLayer : public BtlServer::ChrParam {
public:
    // Lays one floor and returns false both times, so the unit's deciding goes on as if nothing
    // had been done. The world and the ID are set before the floor is pushed, as the test finds it
    // by that ID.
    bool think_First(const DataBase::UnitInfo*) override {
        if (laid) return false;
        laid = new CountingFloor();
        laid->setBattleData(battleData);
        laid->setChrID(battleData->GetNeoChrID());
        laid->endAt = 2;
        battleData->pushBackObject(laid);
        layFrame = battleData->getCurrentFrame();
        return false;
    }
    CountingFloor* laid = nullptr;
    int layFrame = 0;
};

TEST_F(DamageFloorFrameTest, AFloorMadeInAFrameFirstUpdatesInTheNextAndIsGoneAfterItsLastFrame) {
    auto* layer = new FloorLayer();
    layer->setBattleData(world.get());
    layer->setUserID(kUserA);
    layer->setChrID(world->GetNeoChrID());
    layer->unitID = kTarget;
    layer->initWithUnitInfo(*info(kUserA, kTarget));
    world->pushBackObject(layer);
    layer->setMyPosAndCollision(IXYH(5, 2, 0));
    // Without a wait the unit decides in the first frame, which fixes the frame the floor is laid
    // in.
    layer->thinkWaitFrame = 0;

    frame();
    ASSERT_NE(layer->laid, nullptr);
    // Read while the floor still exists. After the last frame the floor is gone and laid must not
    // be followed, so the final check uses this number alone.
    const unsigned id = layer->laid->getChrID();
    EXPECT_EQ(layer->layFrame, 1);
    EXPECT_EQ(layer->laid->updates, 0) << "not in the frame that made it";
    frame();
    ASSERT_EQ(world->getDamageFloorParam(id), layer->laid);
    EXPECT_EQ(layer->laid->updates, 1);
    // Laid in frame 1, the floor updates in frames 2 and 3. The second update meets endAt and sets
    // the flag, and the same frame removes the floor.
    frame();
    EXPECT_EQ(world->getDamageFloorParam(id), nullptr) << "erased at the end of the frame it ended in";
}

}  // namespace
