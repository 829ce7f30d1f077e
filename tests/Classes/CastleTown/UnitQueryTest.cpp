/*
 * Checks the queries that turn unit, level, equipment and skill master records into the numbers
 * and texts shown for a unit. The fixture loads three units with their level ratios and equipment,
 * and the tests add player records, texts, skills or tuning values as they need them. Many queries
 * depend on whether the player owns the unit, so the order in which a test fills the deck decides
 * which level the later calls use. Battle values are the level-scaled base plus equipment, with an
 * optional coefficient applied to the sum.
 */
#include "CastleTown/UnitQuery.h"

#include <gtest/gtest.h>

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "Util/JsonValue.h"
#include "support/EngineTest.h"
#include "support/JsonText.h"

namespace {

using namespace CslTown;

constexpr auto parse = testkit::parseJson;

// Unit 1: walks on the ground (frmMoveN 10), melee. Unit 2: flies (frmMoveA 7),
// shoots and melees (atkType 3). Unit 3: base attack 100 at level cap 5 with
// ratio 1.5, one equipment piece (+20) and one unit-bound piece (+5).
class UnitQueryTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        testkit::EngineTest::SetUp();
        m = DataBase::MasterData::sharedMasterData();
        // The 99s in unit 1 and the 20 in unit 2 are decoys: a query that picks the air speed for
        // a ground unit, or the wrong attack interval, returns one of them and fails.
        ASSERT_TRUE(m->mMasterUnitParameterArray.initWithJsonText(std::string(R"({"ParamArray":[
          {"ID":1,"mvTypeLand":1,"frmMoveN":10,"frmMoveA":99,"atkType":1,"frmAtkInter":30,"frmShootInter":99,
           "nameE":"NAME_1","iconTex":"icon_1.png","nskillNameTID":"SKL_1","leaderSkillID":500},
          {"ID":2,"mvTypeLand":0,"mvTypeSky":3,"frmMoveA":7,"atkType":3,"frmShootInter":45,"frmAtkInter":20},
          {"ID":3,"atk":100,"def":10,"HP":1000,"levelCap":5,"levelTableID":9}]})")));
        // Ratios are in thousandths, so 1500 at level 5 stands for 1.5. The rows are tied to unit
        // 3 by ultID 9, its levelTableID.
        ASSERT_TRUE(m->mMasterUnitLevelArray.initWithJsonText(std::string(R"({"ParamArray":[
          {"ultUID":1,"ultID":9,"ultLevel":1,"ultAtk":1000,"ultDef":1000,"ultHp":1000},
          {"ultUID":2,"ultID":9,"ultLevel":5,"ultAtk":1500,"ultDef":1000,"ultHp":1000}]})")));
        // Equipment attack is in tenths: 200 adds 20 here, and 50 in the unit-bound record below
        // adds 5.
        ASSERT_TRUE(m->mMasterUnitBuguArray.initWithJsonText(std::string(
            R"({"BuguArray":[{"bguID":31,"bguUnitID":3,"bguAtk":200,"bguKeen":1}]})")));
        ASSERT_TRUE(m->mMasterBuguKibidangoArray.initWithJsonText(std::string(R"({"ParamArray":[
          {"bguID":5001,"bguUnitID":3,"bguAtk":50},
          {"bguID":5002,"bguUnitID":2,"bguMoveA":7,"bguShootInter":15}]})")));
    }
    // Replaces the whole list of tuning values. The argument is the records themselves, separated
    // by commas, without the surrounding brackets. A failed assertion in here ends this helper but
    // not the test that called it.
    void setTuning(const std::string& records) {
        ASSERT_TRUE(m->mMasterValueArray.initWithJsonText("{\"ParamArray\":[" + records + "]}"));
    }
    DataBase::MasterData* m = nullptr;
};

TEST_F(UnitQueryTest, MoveAndAttackRatesPerMinute) {
    struct Case {
        int unit;
        int move;
        int movePerMin;
        int atk;
        // The rates are 1800 divided by the frames, rounded down: 1800 / 10 = 180, 1800 / 7 = 257,
        // 1800 / 45 = 40. Unit 2 both shoots and melees and is counted by its shooting interval.
        // Unit 3 has no frames and unit 99 no record; both give 0 instead of a division by zero.
        int atkPerMin;
    } cases[] = {{1, 10, 180, 30, 60}, {2, 7, 257, 45, 40}, {3, 0, 0, 0, 0}, {99, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(getUnitMoveSpeed(c.unit), c.move) << c.unit;
        EXPECT_EQ(getUnitMoveSpeedPerMin(c.unit), c.movePerMin) << c.unit;
        EXPECT_EQ(getUnitAtkCount(c.unit), c.atk) << c.unit;
        EXPECT_EQ(getUnitAtkCountPerMin(c.unit), c.atkPerMin) << c.unit;
    }
    // 7 frames less the bonus of 7 leaves 0, which gives the rate 0.
    EXPECT_EQ(getUnitMoveSpeedPerMinWithBuguKibidango(2, {5002}), 0) << "the bonus takes all the frames";
    EXPECT_EQ(getUnitMoveSpeedPerMinWithBuguKibidango(2, {77}), 257) << "no such unit-bound equipment";
    EXPECT_EQ(getUnitAtkCountPerMinWithBuguKibidango(2, {5002}), 60) << "1800 / (45 - 15)";
}

TEST_F(UnitQueryTest, BattleParametersAndTheirBest) {
    float atk = 0, def = 0, hp = 0;
    // 100 x 1.5 for level 5 plus 20 from piece 31 makes 170. An output that is not wanted may be
    // null.
    getAdditionalBattleParam(3, 5, {31}, &atk, nullptr, &hp);
    EXPECT_FLOAT_EQ(atk, 170.f);
    EXPECT_FLOAT_EQ(hp, 1000.f);
    getAdditionalBattleParamEx(3, 5, {31}, {5001}, &atk, &def, &hp);
    EXPECT_FLOAT_EQ(atk, 175.f);
    // The coefficient multiplies the finished sum, unit-bound piece included, and the result keeps
    // its fraction.
    getAdditionalBattleParamWithCoefficientEx(3, 5, {31}, {5001}, &atk, &def, &hp);
    EXPECT_FLOAT_EQ(atk, 175.f * 0.010526320f);
    EXPECT_FLOAT_EQ(def, 10.f * 0.013333340f);

    // The best values come from the master alone: the level cap of 5 and both pieces give 150 + 20
    // + 5, though the player has nothing yet.
    getAdditionalBattleParamMax(3, &atk, &def, &hp, false);
    EXPECT_FLOAT_EQ(atk, 175.f);
    // Here the scaled values lose their fraction, unlike those above: 175 x 0.01052632 is about
    // 1.84 and becomes 1.
    getAdditionalBattleParamMax(3, &atk, &def, &hp, true);
    EXPECT_FLOAT_EQ(atk, 1.f);
    EXPECT_FLOAT_EQ(hp, 6.f) << "1000 x 0.00666667 truncated";

    PlayerInfo* p = GetCurrentPlayerInfo();
    p->mBugus.initArray(parse(R"({"b":[{"buguID":31}]})"), "b", "buguID");
    p->mBuguKibidangos.initArray(parse(R"({"k":[{"buguID":5001}]})"), "k", "buguID");
    // The last argument adds the unit-bound pieces: 100 x 1.0 + 20 + 5 = 125 with them, 120
    // without.
    p->getAdditionalBattleParam(3, &atk, nullptr, nullptr, false, true);
    EXPECT_FLOAT_EQ(atk, 125.f) << "not owned: level 1, all the player's equipment";
    p->getAdditionalBattleParam(3, &atk, nullptr, nullptr, false, false);
    EXPECT_FLOAT_EQ(atk, 120.f);

    // Base values (100, 10, 1000) plus the additions, at level 1 (not owned) and at level 5.
    struct Case {
        bool owned, withCoefficient, withUnitBound;
        // The base counts once plain and once scaled by level. Attack at level 1 is 100 + 100 + 20
        // = 220, and at level 5 with the unit-bound piece 100 + 150 + 25 = 275.
        float atk, def, hp;
    } cases[] = {
        {false, false, false, 220.f, 20.f, 2000.f},
        {false, false, true, 225.f, 20.f, 2000.f},
        {false, true, true, 225.f * 0.010526320f, 20.f * 0.013333340f, 2000.f * 0.00666667f},
        {true, false, true, 275.f, 20.f, 2000.f},
    };
    for (const Case& c : cases) {
        // The unit stays in the deck from here on, so the owned row has to come last, and the
        // calls after the loop rely on its level 5.
        if (c.owned) p->mDeck.mUnits.initArray(parse(R"({"unit":[{"unitID":3,"lv":5}]})"), "unit", "unitID");
        SCOPED_TRACE(testing::Message() << c.owned << c.withCoefficient << c.withUnitBound);
        // Starting values that no row expects, so an output left unwritten fails the check.
        float a = -1, d = -1, h = -1;
        p->getBattleParam(3, &a, &d, &h, c.withCoefficient, c.withUnitBound);
        EXPECT_FLOAT_EQ(a, c.atk);
        EXPECT_FLOAT_EQ(d, c.def);
        EXPECT_FLOAT_EQ(h, c.hp);
    }
    p->getBattleParamWithBuguList(3, {}, &atk, &def, &hp, false);
    EXPECT_FLOAT_EQ(atk, 250.f) << "level 5 without equipment";
    // The list passed in decides, not what the player owns: 250 for the bare unit plus 20 for
    // piece 31. The unit-bound piece counts in the Ex form below, where it is passed as well.
    p->getBattleParamWithBuguList(3, {31}, &atk, nullptr, nullptr, false);
    EXPECT_FLOAT_EQ(atk, 270.f);
    p->getBattleParamWithBuguListEx(3, {31}, {5001}, &atk, nullptr, nullptr, true);
    EXPECT_FLOAT_EQ(atk, 275.f * 0.010526320f);
    p->getBattleParam(3, nullptr, nullptr, nullptr, true, true);  // every output may be left out
}

TEST_F(UnitQueryTest, NamesSkillsAndLeaderSkills) {
    Util::TextManager* t = Util::TextManager::getInstance();
    ASSERT_TRUE(t->initWithJsonText(std::string(R"({"ParamArray":[
      {"tid":"NAME_1","txtString":"Knight"},{"tid":"SKL_1","txtString":"Slash Lv%d"},
      {"tid":"SKL_1_DETAIL","txtString":"Cuts"}]})")));
    EXPECT_STREQ(GetUnitName(1), "Knight");
    EXPECT_STREQ(GetUnitIconName(1), "icon_1.png");
    std::string out;
    // Without the level, the text is cut before "Lv", and the space in front of it stays.
    EXPECT_TRUE(GetSkillText(1, out, false, 0));
    EXPECT_EQ(out, "Slash ");
    // A level of -1 asks for the owned unit's own skill level.
    EXPECT_TRUE(GetSkillText(1, out, true, -1));
    EXPECT_EQ(out, "Slash Lv1") << "not owned: level 1";
    EXPECT_TRUE(GetSkillText(1, out, true, 4));
    EXPECT_EQ(out, "Slash Lv4");
    // The detail is found under the name's text ID with "_DETAIL" added.
    EXPECT_TRUE(GetSkillDetail(1, out));
    EXPECT_EQ(out, "Cuts");

    ASSERT_TRUE(m->mMasterLeaderSkillArray.initWithJsonText(std::string(
        R"({"ParamArray":[{"leaderSkillID":503,"leaderSkillLevel":3,"leaderSkillNameTID":"NAME_1"}]})")));
    // The record ID is the unit's leaderSkillID plus the level: 500 + 3 = 503.
    const DataBase::MasterLeaderSkill* rec = GetLeaderSkillMasterData(1, 3);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->leaderSkillID, 503);
    EXPECT_EQ(GetLeaderSkillMasterData(0, 3), nullptr);
    EXPECT_TRUE(GetLeaderSkillText(1, 3, out));
    EXPECT_EQ(out, "Knight");
    EXPECT_FALSE(isExistLeaderSkill(2)) << "no leader skill id";

    // Owned, with the skill raised: only then does the player have it.
    ASSERT_TRUE(isExistLeaderSkill(1));
    PlayerInfo* p = GetCurrentPlayerInfo();
    EXPECT_FALSE(p->haveLeaderSkill(1)) << "not owned";
    p->mDeck.mUnits.initArray(parse(R"({"unit":[{"unitID":1,"leaderSkillLevel":0},{"unitID":2,"leaderSkillLevel":2}]})"),
                              "unit", "unitID");
    EXPECT_FALSE(p->haveLeaderSkill(1)) << "level 0";
    p->mDeck.mUnits.initArray(parse(R"({"unit":[{"unitID":1,"leaderSkillLevel":1}]})"), "unit", "unitID");
    EXPECT_TRUE(p->haveLeaderSkill(1));
    EXPECT_FALSE(p->haveLeaderSkill(2)) << "a unit kind without a leader skill";
    // Unit ID 0 gives a null pointer, whereas a known unit without a matching skill gives an empty
    // record, as the next test shows.
    EXPECT_EQ(GetUnitSkillParameter(0, 1), nullptr);
}

// A unit's skill records by its "nskillAction": a base record ID (its
// records follow it), or else the skill's action as the battles read it;
// a level past the top gives the top, one below 1 the owned unit's.
TEST_F(UnitQueryTest, AUnitsSkillRecordsAreFoundByTheirBaseRecordOrByTheirAction) {
    ASSERT_TRUE(m->mMasterUnitParameterArray.initWithJsonText(std::string(R"({"ParamArray":[
      {"ID":10,"nskillAction":100},{"ID":20,"nskillAction":2},{"ID":30,"nskillAction":7},{"ID":40}]})")));
    // No record has action 100, so unit 10 can be resolved only by taking 100 as a base ID, with
    // 101 and 102 after it. For unit 20 the 2 matches the action of 201 to 203.
    ASSERT_TRUE(m->mMasterSkillArray.initWithJsonText(std::string(R"({"ParamArray":[
      {"nskillID":101,"nskillAction":1,"nskillLevel":1},{"nskillID":102,"nskillAction":1,"nskillLevel":2},
      {"nskillID":201,"nskillAction":2,"nskillLevel":1},{"nskillID":202,"nskillAction":2,"nskillLevel":2},
      {"nskillID":203,"nskillAction":2,"nskillLevel":3}]})")));
    GetCurrentPlayerInfo()->mDeck.mUnits.initArray(parse(R"({"unit":[{"unitID":20,"skillLevel":2}]})"), "unit",
                                                   "unitID");
    const struct {
        // Unit 10 at level 3 would need record 103 and falls back to 102. Unit 20 at level 0 uses
        // the owned unit's skill level 2, hence 202. Units 30 and 40 match nothing and get the
        // record with ID 0.
        int unitID, level, record;
    } cases[] = {{10, 1, 101}, {10, 2, 102}, {10, 3, 102}, {20, 1, 201}, {20, 3, 203}, {20, 9, 203},
                 {20, 0, 202}, {30, 1, 0},   {40, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unitID << " Lv" << c.level);
        const DataBase::MasterSkill* record = GetUnitSkillParameter(c.unitID, c.level);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->nskillID, c.record);
    }
}

TEST_F(UnitQueryTest, RuleSwitchesAndFriendTrainingSpeed) {
    EXPECT_FALSE(isAbleOnHold(10000));
    EXPECT_TRUE(isAbleSubLeader(3));
    PlayerInfo* p = GetCurrentPlayerInfo();
    // The tutorial counts as finished from flag 4 on; 3 is the last value tried that is still
    // short of it.
    p->mTutorialFlag = 3;
    EXPECT_FALSE(isFinishedDeployUnitTutorial());
    p->mTutorialFlag = 4;
    EXPECT_TRUE(isFinishedDeployUnitTutorial());

    setTuning(R"({"id":523,"key":"A","value":2},{"id":608,"key":"B","value":1},{"id":631,"key":"C","value":0},)"
              R"({"id":610,"key":"D","value":0},{"id":579,"key":"E","value":5},{"id":580,"key":"F","value":3})");
    // A negative count means that the player has no limit of their own, and tuning value 523
    // applies. 0 is a real limit and is kept.
    p->mSubleaderMaxCount = -1;
    EXPECT_EQ(getSubLeaderCountMax(), 2);
    p->mSubleaderMaxCount = 0;
    EXPECT_EQ(getSubLeaderCountMax(), 0);

    struct Case {
        // Under these tuning values option 2 comes down to speed 1, while the other options come
        // back unchanged. Any speed other than 0 counts as fast, -1 included.
        int option;
        int speed;
        bool fast;
    } cases[] = {{0, 0, false}, {-1, -1, true}, {1, 1, true}, {2, 1, true}, {3, 3, true}};
    for (const Case& c : cases) {
        p->mOptionInfo.fastFriendTraining = c.option;
        EXPECT_EQ(getFastFriendTraining(), c.speed) << c.option;
        EXPECT_EQ(isFastFriendTraining(), c.fast) << c.option;
    }
    // Tuning value 610 is 0 here, so the 1 is the lower bound at work.
    p->mOptionInfo.fastFriendTraining = 1;
    EXPECT_EQ(getTomotoreAnimCount(), 1) << "tuning value 610 at least 1";
    // With fast training off the count follows the castle level: level 2 gives 3, the tuning value
    // 580, and level 3 gives 5, the tuning value 579.
    p->mOptionInfo.fastFriendTraining = 0;
    p->setCastleLevel(2);
    EXPECT_EQ(getTomotoreAnimCount(), 3);
    p->setCastleLevel(3);
    EXPECT_EQ(getTomotoreAnimCount(), 5);
}

}  // namespace
