// Castle and unit experience, castle equipment and unit equipment changes of the player state.

#include <gtest/gtest.h>

#include <string>

#include "CastleTown/CslTownWidget.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "Util/SaveData.h"
#include "support/EngineTest.h"

namespace {

using namespace CslTown;

// Gives each test a three-level castle table and a player at level 1 with no experience. The town
// and its widget are opened only on request, so the same calls can also be run without them.
class PlayerInfoProgressTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        testkit::EngineTest::SetUp();
        m = DataBase::MasterData::sharedMasterData();
        // Levels 1 to 3; the castle reaches a level when its experience is below the level's "nexp".
        ASSERT_TRUE(m->mMasterCastleArray.initWithJsonText(std::string(R"({"ParamArray":[
            {"lv":1,"nexp":5,"cp":10},{"lv":2,"nexp":10,"cp":20},{"lv":3,"nexp":100,"cp":40}]})")));
        p = GetCurrentPlayerInfo();
        p->setCastleLevel(1);
        p->mCastleInfo.mCastleExp = 0;
    }
    // Both pointers are still null in tests that skip openTown; delete accepts null, but release
    // needs the check.
    void TearDown() override {
        delete hud;
        if (town) town->release();
        testkit::EngineTest::TearDown();
    }
    // Nothing is handed to the player here: its methods reach the widget and the controller by
    // themselves, and the tests read the effects from their counters.
    void openTown() {
        hud = new CslTownWidget();
        town = MainController::create();
        town->retain();
    }

    DataBase::MasterData* m = nullptr;
    PlayerInfo* p = nullptr;
    CslTownWidget* hud = nullptr;
    MainController* town = nullptr;
    const Util::Point pos{12.f, 34.f};
};

TEST_F(PlayerInfoProgressTest, CastleExperienceRaisesTheLevelAndPaysThePointsOfEveryLevelPassed) {
    openTown();
    // The steps add up on one player, so their order matters: the experience runs 4, 11, 511. At
    // 11 the bounds 5 and 10 are passed but not 100, giving level 3 and 10 + 20 = 30 points. At
    // 511 there is no further level, and level 3's own 40 points are not paid.
    struct Case {
        int exp;
        int level;
        int castlePt;  // total after the step
        bool levelUp;
    } cases[] = {
        {4, 1, 0, false},   // below level 1's bound
        {7, 3, 30, true},   // 11: past two bounds, the points of levels 1 and 2
        {500, 3, 30, false},  // beyond the table: its last level
    };
    int effects = 0;
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so a call that fails to write the output
        // is noticed.
        bool levelUp = !c.levelUp;
        p->addCastleExpAndLevelUp(c.exp, &levelUp, pos);
        ++effects;
        EXPECT_EQ(p->getCastleLevel(), c.level) << c.exp;
        EXPECT_EQ(p->getCastlePt(), c.castlePt) << c.exp;
        EXPECT_EQ(levelUp, c.levelUp) << c.exp;
        EXPECT_EQ(hud->mCastleExpEffects, effects);
        EXPECT_EQ(hud->mLastCastleExp, c.exp);
        EXPECT_EQ(hud->mLastCastleLevelUp, c.levelUp);
        EXPECT_EQ(town->getFieldBadgeRefreshCount(), effects);
    }
    EXPECT_FLOAT_EQ(hud->mLastCastleExpPos.x, 12.f);
    EXPECT_FLOAT_EQ(hud->mLastCastleExpPos.y, 34.f);
    EXPECT_GE(hud->mShopBadgeCount, 0);
    // The level reached is also written to save record 1, not just kept in memory.
    EXPECT_EQ(Util::SaveData::getInt(1, "CLV", 0), 3);
    EXPECT_EQ(hud->mCPEffects, 0) << "level points arrive without the counter effect";
}

TEST_F(PlayerInfoProgressTest, ZeroExperienceStillLevelsUpButShowsNothing) {
    openTown();
    // 6 is past level 1's bound of 5 but below level 2's 10, so adding 0 must still raise the
    // castle by one level and pay 10 points.
    p->mCastleInfo.mCastleExp = 6;  // the answer already carried the experience
    bool levelUp = false;
    p->addCastleExpAndLevelUp(0, &levelUp, pos);
    EXPECT_TRUE(levelUp);
    EXPECT_EQ(p->getCastleLevel(), 2);
    EXPECT_EQ(p->getCastlePt(), 10);
    EXPECT_EQ(hud->mCastleExpEffects, 0);
    EXPECT_EQ(town->getFieldBadgeRefreshCount(), 0);
}

TEST_F(PlayerInfoProgressTest, WithoutACastleTableNothingLevelsAndTheOutputIsCleared) {
    m->mMasterCastleArray.releaseAll();
    bool levelUp = true;
    // The experience is added even though no table can turn it into a level.
    p->addCastleExpAndLevelUp(50, &levelUp, pos);
    EXPECT_FALSE(levelUp);
    EXPECT_EQ(p->getCastleLevel(), 1);
    EXPECT_EQ(p->mCastleInfo.mCastleExp, 50);
    // A null output pointer is allowed and must not be written through.
    p->addCastleExpAndLevelUp(1, nullptr, pos);  // no output asked for
}

TEST_F(PlayerInfoProgressTest, AssistLevelUpSavesOnlyARiseAndAlwaysShowsTheEffect) {
    openTown();
    Util::SaveData::setInt(1, "CLV", 1);
    // The saved level stays 1 after this, so a later change of "CLV" can come only from the assist
    // call.
    p->setCastleLevel(2);
    // From 2 to 2 is no rise: the effect is shown with 0 experience and nothing is saved. The call
    // from 1 to 2 below does save.
    p->addCastleExpAndLevelUpForAssist(2, 2, pos);
    EXPECT_EQ(Util::SaveData::getInt(1, "CLV", 0), 1);
    EXPECT_EQ(hud->mCastleExpEffects, 1);
    EXPECT_FALSE(hud->mLastCastleLevelUp);
    EXPECT_EQ(hud->mLastCastleExp, 0);
    p->addCastleExpAndLevelUpForAssist(1, 2, pos);
    EXPECT_EQ(Util::SaveData::getInt(1, "CLV", 0), 2);
    EXPECT_TRUE(hud->mLastCastleLevelUp);
    EXPECT_EQ(town->getFieldBadgeRefreshCount(), 2);

    m->mMasterCastleArray.releaseAll();
    p->addCastleExpAndLevelUpForAssist(1, 3, pos);
    EXPECT_EQ(hud->mCastleExpEffects, 2) << "no castle table: nothing happens";
}

TEST_F(PlayerInfoProgressTest, UnitExperienceLevelsTheUnitAndGivesTheCastleOnePointPerLevel) {
    // Unit 10001 has a table record but is never owned, so its -1 further down comes from the
    // missing unit and not from a missing table.
    ASSERT_TRUE(m->mMasterUnitParameterArray.initWithJsonText(std::string(R"({"ParamArray":[
        {"ID":10000,"levelTableID":3},{"ID":10001,"levelTableID":4}]})")));
    ASSERT_TRUE(m->mMasterUnitLevelArray.initWithJsonText(std::string(R"({"ParamArray":[
        {"ultID":3,"ultLevel":1,"ultExp":10},{"ultID":3,"ultLevel":2,"ultExp":30},
        {"ultID":3,"ultLevel":3,"ultExp":60},{"ultID":3,"ultLevel":4,"ultExp":100},
        {"ultID":4,"ultLevel":1,"ultExp":1000}]})")));
    p->initDefaultUnit();
    UnitInfo* unit = p->mDeck.mUnits.getByUnitID(10000);
    ASSERT_NE(unit, nullptr);
    // Table 3 asks for 10 experience at level 1, 30 at level 2 and 60 at level 3. Starting the
    // castle at 4, one below its bound, makes the points gained from the unit visible as a level.
    unit->mLv = 1;
    unit->mExp = 0;
    p->mCastleInfo.mCastleExp = 4;
    EXPECT_EQ(p->getExpToNextLv(10000), 10);

    bool unitUp = true, castleUp = true;
    p->addUnitExpAndLevelUp(10000, 5, &unitUp, &castleUp, pos);
    EXPECT_FALSE(unitUp);
    EXPECT_FALSE(castleUp);
    EXPECT_EQ(unit->mLv, 1);
    EXPECT_EQ(p->mCastleInfo.mCastleExp, 4);
    // 10 - 5 = 5 still to go.
    EXPECT_EQ(p->getExpToNextLv(10000), 5);

    // 40: level 3, two levels, so two castle points: 6 passes level 1's bound.
    p->addUnitExpAndLevelUp(10000, 35, &unitUp, &castleUp, pos);
    EXPECT_TRUE(unitUp);
    EXPECT_TRUE(castleUp);
    EXPECT_EQ(unit->mLv, 3);
    EXPECT_EQ(p->mCastleInfo.mCastleExp, 6);
    EXPECT_EQ(p->getCastleLevel(), 2);
    // At 40 experience level 3's bound of 60 is next, which leaves 20.
    EXPECT_EQ(p->getExpToNextLv(10000), 20);

    // A unit not owned leaves the outputs untouched.
    unitUp = castleUp = true;
    p->addUnitExpAndLevelUp(10001, 5000, &unitUp, &castleUp, pos);
    EXPECT_TRUE(unitUp);
    EXPECT_TRUE(castleUp);
    EXPECT_EQ(p->getExpToNextLv(10001), -1);
    EXPECT_EQ(p->mCastleInfo.mCastleExp, 6);
}

TEST_F(PlayerInfoProgressTest, WornCastleEquipmentByType) {
    ASSERT_TRUE(m->mMasterBuguCastleArray.initWithJsonText(std::string(R"({"ParamArray":[
        {"id":1,"type":1},{"id":2,"type":2},{"id":3,"type":1},{"id":4,"type":3}]})")));
    Json::Value answer;
    // Pairs of equipment ID and "equip" value. Types 1, 2 and 3 each have one worn piece, and 9 is
    // worn but absent from the master table.
    const char* list[][2] = {{"1", "0"}, {"2", "1"}, {"3", "2"}, {"9", "1"}, {"4", "1"}};
    Json::Value& arr = answer["buguCastle"];
    arr = Json::Value(Json::arrayValue);
    for (const auto& e : list) {
        Json::Value rec;
        rec["buguID"] = std::stoi(e[0]);
        rec["equip"] = std::stoi(e[1]);
        arr.append(rec);
    }
    // All five are kept, even 9; the table is consulted when a worn piece is looked up, not when
    // the list is read.
    p->mBuguCastles.initArray(answer, "buguCastle", "buguID");
    ASSERT_EQ(p->mBuguCastles.size(), 5u);
    struct Case {
        int type;
        int id;
    } cases[] = {
        {1, 3},  // 1 is not worn; "equip" 2 counts as worn
        {2, 2},
        {3, 4},  // 9 has no table record and is passed over
        {5, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p->mBuguCastles.getEquipBuguCastleID(c.type), c.id) << c.type;
        // No worn piece means a null record here and ID 0 from the call above; both lookups must
        // agree.
        const BuguCastleInfo* info = p->mBuguCastles.getEquipBuguCastleInfo(c.type);
        EXPECT_EQ(info ? info->mBuguID : 0, c.id) << c.type;
    }
}

TEST_F(PlayerInfoProgressTest, ChangingEquipmentTakesOffThePieceInTheSamePositionOnly) {
    ASSERT_TRUE(m->mMasterUnitBuguArray.initWithJsonText(std::string(R"({"BuguArray":[
        {"bguID":11,"bguUnitID":10000,"bguEqPos":1},
        {"bguID":12,"bguUnitID":10000,"bguEqPos":1},
        {"bguID":13,"bguUnitID":10000,"bguEqPos":2},
        {"bguID":21,"bguUnitID":10001,"bguEqPos":1}]})")));
    p->initDefaultUnit();
    for (int id : {11, 12, 13, 21}) {
        auto* b = new BuguInfo();
        b->mBuguID = id;
        // One piece is worn in each of the two positions, so a change in position 1 can be seen to
        // spare position 2.
        b->mEquip = (id == 11 || id == 13) ? 1 : 0;
        p->mBugus.push_back(b);
    }
    // The flags were set directly on the records, so the unit's own positions must be rebuilt from
    // them before getEquipBugu can answer.
    p->updateUnitEquipInfo();
    UnitInfo* unit = p->mDeck.mUnits.getByUnitID(10000);
    ASSERT_NE(unit->getEquipBugu(1), nullptr);
    EXPECT_EQ(unit->getEquipBugu(1)->bguID, 11);

    // Two views must change together: the mEquip flags of the player's pieces and the table
    // records the unit holds by position.
    p->changeUnitEquip(10000, 12);
    EXPECT_EQ(p->getBuguInfo(11)->mEquip, 0);
    EXPECT_EQ(p->getBuguInfo(12)->mEquip, 1);
    EXPECT_EQ(p->getBuguInfo(13)->mEquip, 1) << "another position keeps its piece";
    EXPECT_EQ(unit->getEquipBugu(1)->bguID, 12);
    EXPECT_EQ(unit->getEquipBugu(2)->bguID, 13);

    // A piece of another unit, or one the table does not know: nothing changes.
    p->changeUnitEquip(10000, 21);
    p->changeUnitEquip(10000, 99);
    EXPECT_EQ(p->getBuguInfo(21)->mEquip, 0);
    EXPECT_EQ(p->getBuguInfo(12)->mEquip, 1);
    EXPECT_EQ(unit->getEquipBugu(1)->bguID, 12);
}

}  // namespace
