/*
 * Follows a unit from its kind number to a ready object in the world. The factory tests check that
 * the kind table is consistent and that unlisted kinds fall back to the plain class. The fixture
 * tests then create units from user records and masters, and check what creation copies, derives
 * or sends. Room settings have to be in place before a unit is made, because creation reads them
 * into the unit.
 */
#include <gtest/gtest.h>
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/ChrParamFactory.h"
#include "ChrParamTestFixture.h"
#include "Util/JsonValue.h"

namespace {

using BtlServer::ChrParam;
using BtlServer::ChrParamFactory;
using BtlServer::NoUserChrParam;

class ChrParamCreationTest : public unittest::ChrParamFixture {};

TEST(ChrParamFactoryTest, KindsSharingAClassShareItsNameAndOtherKindsAreThePlainUnit) {
    struct Case {
        int kind;
        const char* className;
    };
    // The rows cover kinds with a class of their own, pairs that share one (69 and 97, 76 and 77)
    // and kinds that fall back. Numbers outside the table, such as 0, -1 and 105, also end in
    // ChrParam, so create gives an object for them and not null.
    const Case cases[] = {
        {4, "ChrParamAshura"},   {69, "ChrParamRhino"},       {97, "ChrParamRhino"},
        {76, "ChrParamSnowMan"}, {77, "ChrParamSnowMan"},     {78, "ChrParamFox"},
        {79, "ChrParamSamuraiBeetle"}, {104, "ChrParamChibiBlue"}, {5, "ChrParam"},
        {7, "ChrParam"},         {53, "ChrParam"},            {87, "ChrParam"},
        {3, "ChrParam"},         {0, "ChrParam"},             {-1, "ChrParam"},
        {105, "ChrParam"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(ChrParamFactory::getKindClassName(c.kind), c.className) << c.kind;
        ChrParam* chr = ChrParamFactory::create(c.kind);
        ASSERT_NE(chr, nullptr) << c.kind;
        EXPECT_EQ(chr->castChrParam(), chr);
        // The object is deleted through its base pointer, so a kind class depends on ChrParam
        // having a virtual destructor.
        delete chr;
    }
}

TEST(ChrParamFactoryTest, TheTableHoldsEachKindOnceAndLeavesOutThePlainKinds) {
    size_t count = 0;
    const ChrParamFactory::KindEntry* table = ChrParamFactory::getKindTable(count);
    std::set<int> kinds;
    std::set<std::string> names;
    for (size_t i = 0; i < count; ++i) {
        // insert reports false in second when the kind is already in the set, which is how a
        // duplicate row shows up.
        EXPECT_TRUE(kinds.insert(table[i].kind).second) << "kind " << table[i].kind << " twice";
        EXPECT_GE(table[i].kind, 4);
        EXPECT_LE(table[i].kind, 104);
        names.insert(table[i].className);
    }
    // 84 kind classes over 86 kind numbers (69 and 97, 76 and 77 share).
    EXPECT_EQ(count, 86u);
    EXPECT_EQ(names.size(), 84u);
    // findKind answers null for these, while getKindClassName turns the same miss into "ChrParam",
    // as kinds 5, 7, 53 and 87 show in the test above.
    for (int plain : {5, 7, 11, 12, 13, 14, 15, 16, 17, 18, 19, 24, 39, 53, 87})
        EXPECT_EQ(ChrParamFactory::findKind(plain), nullptr) << plain;
}

TEST(ChrParamFactoryTest, EveryRowBuildsTheClassItNames) {
    size_t count = 0;
    const ChrParamFactory::KindEntry* table = ChrParamFactory::getKindTable(count);
    for (size_t i = 0; i < count; ++i) {
        const ChrParamFactory::KindEntry& row = table[i];
        // A row holds its class name as text and its maker as a function, and the compiler cannot
        // tell when the two disagree. The test therefore builds the object and asks for its
        // dynamic type.
        std::unique_ptr<ChrParam> chr(row.make());
        ASSERT_NE(chr, nullptr) << row.kind;
        int status = 0;
        // typeid on the dereferenced pointer gives the type of the object, not of the pointer. The
        // demangled name is in a buffer from malloc, so it is copied into a string and released
        // with free, not delete.
        char* raw = abi::__cxa_demangle(typeid(*chr).name(), nullptr, nullptr, &status);
        ASSERT_EQ(status, 0) << row.kind;
        const std::string built(raw);
        std::free(raw);
        EXPECT_EQ(built, std::string("BtlServer::") + row.className) << "kind " << row.kind;
    }
}

TEST_F(ChrParamCreationTest, ANewUnitTakesItsIdentityStatsAndStartTimersFromItsRecord) {
    DataBase::UnitInfo* record = info(kUserA, kPlain);
    ASSERT_NE(record, nullptr);
    record->appendModelEquip("Main", 3);
    record->appendModelEquip("Head", 5);
    record->sex = 2;
    // Read before creation, because the new unit takes this number as its ID.
    const unsigned before = world->nextChrID;
    // 77 and 9 name the unit that made this one; they come back as madeChrID and madeUnitID and
    // have no part in the new unit's own identity.
    ChrParam* chr = ChrParam::createWithUnitInfo(world.get(), kUserA, kPlain, *record, 77, 9, 0);
    ASSERT_NE(chr, nullptr);
    // Creation and entry into the world are separate steps. The lookup by ID near the end of the
    // test comes after both.
    world->pushBackObject(chr);

    EXPECT_EQ(chr->getChrID(), before);
    EXPECT_EQ(chr->getUserID(), kUserA);
    EXPECT_EQ(chr->unitID, kPlain);
    EXPECT_EQ(chr->madeChrID, 77u);
    EXPECT_EQ(chr->madeUnitID, 9);
    EXPECT_EQ(chr->kindNumber, 0);
    EXPECT_EQ(chr->hp, record->getMaxHp());
    EXPECT_EQ(chr->getMaxHp(), record->getMaxHp());
    EXPECT_EQ(chr->getSex(), 2);
    // These three start at 40 frames, whatever the record says, while hit points, sex and
    // equipment are taken from the record.
    EXPECT_EQ(chr->thinkWaitFrame, 40);
    EXPECT_EQ(chr->invincibleFrame, 40);
    EXPECT_EQ(chr->qsandTimer, 40);
    EXPECT_FALSE(chr->thinkSpecial);
    EXPECT_EQ(chr->skillCount, -1) << "no use limit";
    EXPECT_EQ(chr->skillAction, 0);
    EXPECT_FALSE(chr->cancelMoveAction);
    EXPECT_TRUE(chr->getChrSize().isOneCell());
    ASSERT_EQ(chr->getEquipCount(), 2);
    EXPECT_EQ(chr->getEquipmentIndex("Main"), 3);
    EXPECT_EQ(chr->getEquipmentIndex("Head"), 5);
    EXPECT_EQ(chr->getMasterUnitID(), kPlain);
    EXPECT_EQ(chr->getAtkUnitID(), kPlain);
    EXPECT_EQ(chr->getModelIndex(), _code4C("PLN1"));
    EXPECT_TRUE(chr->isMCode("PLN1"));
    EXPECT_EQ(chr->getLog(), " ChrID=" + std::to_string(before) + " Model=PLN1");
    // The six ratios start at 1.
    for (float r : {chr->defDownRatio, chr->speedUpRatio, chr->slowIntervalRatio, chr->slowMoveRatio,
                    chr->cond14AtkRatio, chr->cond14DefRatio})
        EXPECT_EQ(r, 1.0f);
    EXPECT_EQ(world->getChrParam(before), chr);
    // Without a world creation gives null and not a half-built unit.
    EXPECT_EQ(ChrParam::createWithUnitInfo(nullptr, kUserA, kPlain, *record, 0, 0, 0), nullptr);
}

// Each constant picks a unit whose master differs from the plain one in the property under test,
// so a failure points at one master value.
TEST_F(ChrParamCreationTest, SizeFlightUseCountsAndTheSummonSkillComeFromTheMasters) {
    ChrParam* large = make(kUserA, kLarge);
    EXPECT_EQ(large->getChrSize(), Battle::IChrSize(2, 1, 1, 1));
    EXPECT_TRUE(large->isLargeUnit());
    EXPECT_EQ(large->getSize(), 3);

    ChrParam* flyer = make(kUserA, kFlyer);
    EXPECT_TRUE(flyer->cancelMoveAction) << "a unit with a sky move type cannot be pushed";

    ChrParam* rhino = make(kUserA, kRhino);
    EXPECT_EQ(rhino->kindNumber, 69);
    EXPECT_EQ(rhino->skillCount, -1);

    ChrParam* limited = make(kUserA, kThreeUses);
    // The use limit comes from the unit's data, and -1, as on the rhino above, stands for no
    // limit. The fox change count starts at the same 3.
    EXPECT_EQ(limited->skillCount, 3);
    EXPECT_EQ(limited->getFoxChangeSkillUseCount(), 3);

    // Kind 5 has no class of its own; its skill fires on summon at a sure chance.
    ChrParam* summoner = make(kUserA, kSummonSkill);
    EXPECT_EQ(summoner->kindNumber, 5);
    // The unit has only been made, and its skill is already under way: action 5 with 12 frames to
    // wait. coolTime is the length of the pause, not a running counter; OnSkillUse copies it into
    // coolTimeCounter.
    EXPECT_EQ(summoner->skillAction, 5);
    EXPECT_EQ(summoner->skillWaitFrame, 12);
    EXPECT_EQ(summoner->coolTime, 90);
}

// First proves that the gate opens for a free unit at the right trigger time, then shuts it with
// one obstacle at a time. Without the first check, a gate that always refused would pass the whole
// table.
TEST_F(ChrParamCreationTest, TheSkillGateRefusesABusyUnitAndARequestSkipsTheChance) {
    ChrParam* chr = make(kUserA, kSummonSkill);
    const DataBase::UnitInfo* record = info(kUserA, kSummonSkill);
    chr->skillCount = 2;
    EXPECT_TRUE(chr->isUsefulSkill(record, ChrParam::kSkillWhenSummon));
    EXPECT_FALSE(chr->isUsefulSkill(record, 1)) << "another trigger time";
    EXPECT_FALSE(chr->isUsefulSkill(nullptr, ChrParam::kSkillWhenSummon));

    struct Case {
        const char* what;
        void (*set)(ChrParam*);
    };
    // Each lambda changes one field and captures nothing, which lets it be stored as a plain
    // function pointer. The values only need to differ from the idle state: 3 stands in for some
    // unit's ID and does not have to exist.
    const Case refusals[] = {
        {"duel", [](ChrParam* c) { c->duelPartnerChrID = 3; }},
        {"bat", [](ChrParam* c) { c->debuffBat = true; }},
        {"cancel", [](ChrParam* c) { c->skillCancel = true; }},
        {"parent", [](ChrParam* c) { c->parentChrID = 3; }},
        {"child", [](ChrParam* c) { c->children.push_back(3); }},
        {"cool time", [](ChrParam* c) { c->coolTimeCounter = 1; }},
        {"used up", [](ChrParam* c) { c->skillCount = 0; }},
        {"sealed", [](ChrParam* c) { c->condition.append(DataBase::CONDITION_NO_SKILL, 10); }},
    };
    for (const Case& r : refusals) {
        // A new unit for each case keeps the obstacles apart; on a shared unit the first one would
        // go on refusing and hide whether the later ones work.
        ChrParam* busy = make(kUserA, kSummonSkill);
        busy->skillCount = 2;
        r.set(busy);
        EXPECT_FALSE(busy->isUsefulSkill(record, ChrParam::kSkillWhenSummon)) << r.what;
    }

    // A request gets past the trigger time but not past the use count: trigger time 1, refused
    // above, now passes, yet fails again with 0 uses left and passes with -1.
    chr->skillRequest = true;
    EXPECT_TRUE(chr->isUsefulSkill(record, 1)) << "a requested skill skips the trigger test";
    chr->skillCount = 0;
    EXPECT_FALSE(chr->isUsefulSkill(record, 1));
    chr->skillCount = -1;
    EXPECT_TRUE(chr->isUsefulSkill(record, 1)) << "-1 is unlimited";

    // Cool time starts on use.
    chr->OnSkillUse();
    EXPECT_EQ(chr->coolTimeCounter, 90);
    EXPECT_TRUE(chr->isSkillCoolTime());
}

TEST_F(ChrParamCreationTest, TheRoomsModeRulesAreReadOnceAtCreation) {
    struct Case {
        bool scale;
        bool versus;
        bool anti;
        bool expectScale;
    };
    // The scaling rule is on when either of the first two settings is on. The third sets only its
    // own flag, as the last row shows.
    const Case cases[] = {
        {false, false, false, false}, {true, false, false, true}, {false, true, false, true},
        {false, false, true, false},
    };
    for (const Case& c : cases) {
        room.setScaleOfEnemyUnitAtkForCondition(c.scale);
        room.setVersusModeAndConditionReflection(c.versus);
        room.setAntiDamageValueRateChangeForBattleMode(c.anti);
        ChrParam* chr = make(kUserA, kPlain);
        EXPECT_EQ(chr->scaleEnemyAtkForCondition, c.expectScale);
        EXPECT_EQ(chr->antiDamageRateChange, c.anti);
        // Turning the setting around after creation shows that the unit keeps its own copy. It
        // does not leak into the next case, since the loop sets all three settings again before it
        // makes a unit.
        room.setScaleOfEnemyUnitAtkForCondition(!c.scale);
        EXPECT_EQ(chr->scaleEnemyAtkForCondition, c.expectScale) << "kept from creation";
    }
}

// Bonuses are worked out as master value times setting divided by 1000, while the skill percentage
// is passed on as it is. With 100, 250 and 200 that makes 3000 * 100 / 1000 = 300, 2000 * 250 /
// 1000 = 500 and 5000 * 200 / 1000 = 1000. Settings of 1 still give 3, 2 and 5, and negative
// settings count as 0.
TEST_F(ChrParamCreationTest, FasterSummonBonusesAreMilleOfTheMasterAndOnlyLargeUnitsAreHealedToThem) {
    struct Case {
        int unit;
        int atk, def, hp, skill;
        int atkBonus, defBonus, hpBonus, skillPercent;
        bool healed;
    };
    // Master atk 3000, def 2000, HP 5000.
    const Case cases[] = {
        {kPlain, 100, 250, 200, 15, 300, 500, 1000, 15, false},
        {kLarge, 100, 250, 200, 15, 300, 500, 1000, 15, true},
        {kLarge, 0, -5, 0, 0, 0, 0, 0, 0, false},
        {kLarge, 1, 1, 1, -1, 3, 2, 5, 0, true},
    };
    room.setFasterSummonParamUp(true);
    for (const Case& c : cases) {
        // The checks below count unitStatus commands, so those of earlier units have to go first.
        host.clearSentServerCmds();
        room.setFasterSummonValues(c.atk, c.def, c.hp, c.skill);
        ChrParam* chr = make(kUserA, c.unit);
        EXPECT_EQ(chr->summonAtkBonus, c.atkBonus) << c.unit << " " << c.atk;
        EXPECT_EQ(chr->summonDefBonus, c.defBonus) << c.unit << " " << c.def;
        EXPECT_EQ(chr->summonHpBonus, c.hpBonus) << c.unit << " " << c.hp;
        EXPECT_EQ(chr->getNeoSkillAddPercent(), c.skillPercent);
        const int recordHp = info(kUserA, c.unit)->getMaxHp();
        // The maximum rises by the bonus for every unit here, but current hit points follow only
        // for a large unit with a bonus above 0. A plain unit thus starts below its maximum, and
        // no unitStatus is sent for it. The third row is a large unit with no bonus: nothing to
        // heal and nothing to send.
        EXPECT_EQ(chr->getMaxHp(), recordHp + c.hpBonus);
        const std::vector<Json::Value> status = host.getSentServerCmds("unitStatus");
        if (c.healed) {
            EXPECT_EQ(chr->hp, recordHp + c.hpBonus);
            ASSERT_EQ(status.size(), 1u);
            EXPECT_EQ(Util::JsonValue::getInt(status[0], "maxHp"), recordHp + c.hpBonus);
            EXPECT_EQ(Util::JsonValue::getInt(status[0], "id"), c.unit);
            EXPECT_EQ(Util::JsonValue::getInt(status[0], "lv"), info(kUserA, c.unit)->getLevel());
            EXPECT_EQ(Util::JsonValue::getUInt(status[0], "userID"), kUserA);
            EXPECT_EQ(Util::JsonValue::getUInt(status[0], "chrID"), chr->getChrID());
        } else {
            EXPECT_EQ(chr->hp, recordHp);
            EXPECT_TRUE(status.empty());
        }
    }
    room.setFasterSummonParamUp(false);
    // With the rule switched off the values are ignored, even for a large unit, which would
    // otherwise gain 2500 hit points from 500 mille.
    room.setFasterSummonValues(500, 500, 500, 50);
    ChrParam* late = make(kUserA, kLarge);
    EXPECT_EQ(late->summonHpBonus, 0);
    EXPECT_EQ(late->getNeoSkillAddPercent(), 0);
}

TEST_F(ChrParamCreationTest, AUnitOfNoUserFightsForItsGivenTeam) {
    DataBase::UnitInfo* record = info(kUserA, BattleData::kCannonUnitID);
    ASSERT_NE(record, nullptr);
    // The record of kUserA only lends its stats. The unit itself belongs to no user, so its user
    // ID has all bits set and its team comes from the argument and not from a user.
    NoUserChrParam* cannon =
        NoUserChrParam::createWithUnitInfo(world.get(), DataBase::TEAM_INDEX_B, BattleData::kCannonUnitID, *record);
    ASSERT_NE(cannon, nullptr);
    world->pushBackObject(cannon);
    EXPECT_EQ(cannon->getUserID(), 0xFFFFFFFFu);
    EXPECT_NE(cannon->getChrID(), 0u);
    EXPECT_EQ(cannon->getTeamIndexOfObj(), 2);
    EXPECT_EQ(cannon->getCollisionLevel(), DataBase::COLLISION_LEVEL_LAND_B);
    EXPECT_EQ(cannon->hp, record->getMaxHp());
    // The cannon never writes itself into the grid.
    EXPECT_FALSE(cannon->isEnableWriteCollition());
    cannon->setMyPosAndCollision(IXYH(1, 1, 0));
    EXPECT_FALSE(world->getCollision().isWritten(cannon->getChrID()));
    // The given position is kept as seen from the unit's own team. For team B the battle position
    // is mirrored along x: 15 - 1 = 14.
    EXPECT_EQ(cannon->getBattleIPos(), IXYH(14, 1, 0));
}

}  // namespace
