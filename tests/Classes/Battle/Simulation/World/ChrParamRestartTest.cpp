/*
 * Takes units out of a running battle as UnitLocationInfo records, sends the records through JSON
 * text and builds units from them in a new world. The main check is a round trip: a restored unit
 * has to write the same record again. Other tests cover units that must not be written, family
 * links, state private to a kind, broken texts and values out of range. Unit IDs belong to one
 * world, so links between units travel as object numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "Battle/Simulation/BattleRecords.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/RestoredValue.h"
#include "ChrParamTestFixture.h"
#include "Util/JsonValue.h"
#include "engine/base/Log.h"

namespace {

using Battle::UnitLocationInfo;
using BtlServer::ChrParam;

// A kind that keeps one value of its own in the record.
class Keeper : public ChrParam {
public:
    void setIndividualParameterByJson(const Json::Value& in) override {
        value = Util::JsonValue::getInt(in, "v");
        ++reads;
    }
    // Zero is left out of the text, so a Keeper that still has its starting value adds no key.
    void getIndividualParameterToJsonValue(Json::Value& out) const override {
        if (value != 0) out["v"] = value;
    }
    // Counts calls instead of rebuilding anything, so a test can tell whether restartInitSystem
    // got as far as this hook.
    void restartInit() override { ++restarts; }
    int value = 0;
    // Shows that one restore reads the kind's text exactly once.
    int reads = 0;
    int restarts = 0;
};

class ChrParamRestartTest : public unittest::ChrParamFixture {
protected:
    // The record as it travels: JSON text and back.
    static UnitLocationInfo throughJson(const UnitLocationInfo& record) {
        // The record writes its keys into a value it is given, so that value starts as an empty
        // object.
        Json::Value out(Json::objectValue);
        record.getToJsonValue(out);
        Json::Value in;
        EXPECT_TRUE(Util::JsonValue::parse(Util::JsonValue::toCompactString(out), in));
        UnitLocationInfo back;
        back.setByJson(in);
        return back;
    }

    // The whole record as one string. Object keys come out sorted, so equal records give equal
    // texts, and one comparison covers every field that is written.
    static std::string text(const UnitLocationInfo& record) {
        Json::Value out(Json::objectValue);
        record.getToJsonValue(out);
        return Util::JsonValue::toCompactString(out);
    }

    // Follows the order of a restart: create from the record, enter the world, then take the
    // position. The stats do not travel; they are looked up by sID and nID, so the fixture must
    // have a record for that pair.
    ChrParam* restore(BattleData* into, const UnitLocationInfo& record) {
        ChrParam* chr = ChrParam::createForRestartWithUnitLocationInfo(into, *info(record.sID, record.nID), record);
        EXPECT_NE(chr, nullptr);
        // ASSERT_NE cannot be used in a function that returns a value, so the null case is left by
        // hand after the EXPECT.
        if (!chr) return nullptr;
        into->pushBackObject(chr);
        chr->setMyPosAndCollision(record.pos);
        return chr;
    }
};

TEST_F(ChrParamRestartTest, AUnitWrittenAndReadBackThroughJsonHasTheSameState) {
    ChrParam* chr = place(kUserB, kThreeUses, IXYH(6, 2, 1));
    chr->setObjNum(3);
    chr->hp = 4321;
    chr->flying = true;
    chr->boss = true;
    chr->switchSide = true;
    chr->thinkWaitFrame = 17;
    chr->attackHitFrame = 4;
    chr->shotFrame = 9;
    chr->plsMaxHp = 11;
    chr->plsAtk = 12;
    chr->plsDef = 13;
    chr->plsFrmMvN = -2;
    chr->plsFrmMvA = 3;
    chr->invincibleFrame = 6;
    chr->skillCount = 2;
    chr->skillAction = 70;
    chr->skillWaitFrame = 8;
    chr->skillCancel = true;
    chr->skillRequest = true;
    chr->attackSkill = true;
    chr->deadSkill = true;
    chr->damageSkill = true;
    chr->setSkillBrowCell(2, IXYH(-1, 1, 0));
    chr->thinkSpecial = true;
    chr->thinkSpecialWaitFrame = 30;
    chr->thinkSpecialDamage = 2500;
    chr->thinkSpecialDamageType = 4;
    chr->madeUnitID = kRhino;
    chr->madeChrID = 41;
    chr->condition.setPoisonDamageAndIntervalFrame(700, 20);
    chr->condition.append(DataBase::CONDITION_POISON, 300, 80);
    // With a poison interval of 20 frames, 35 updates stop between two multiples of 20. The
    // progress inside the interval then has to travel as well; a restore that began the interval
    // afresh would shift the later hits.
    for (int i = 0; i < 35; ++i) chr->condition.update();

    UnitLocationInfo record;
    ASSERT_TRUE(chr->setToUnitLocationInfo(record));
    EXPECT_EQ(record.objNum, 3u);
    EXPECT_EQ(record.sID, kUserB);
    // A unit that belongs to a user is recorded by its user ID, and team stays 0.
    EXPECT_EQ(record.team, 0u);
    EXPECT_EQ(record.nID, kThreeUses);
    EXPECT_EQ(record.pos, IXYH(6, 2, 1));
    EXPECT_TRUE(record.sws);
    EXPECT_FALSE(record.perSws);
    EXPECT_TRUE(record.pcObjNums.empty()) << "no family";
    EXPECT_FALSE(record.cndStr.empty());
    EXPECT_TRUE(record.indStr.empty());

    const UnitLocationInfo travelled = throughJson(record);
    EXPECT_EQ(travelled.cndStr, record.cndStr);
    std::unique_ptr<BattleData> resumed = makeWorld();
    ChrParam* back = restore(resumed.get(), travelled);
    ASSERT_NE(back, nullptr);
    UnitLocationInfo again;
    ASSERT_TRUE(back->setToUnitLocationInfo(again));
    // Equal texts prove that each written field was also read. A field that was never written
    // would be missing from both, which is why some fields are checked directly below.
    EXPECT_EQ(text(again), text(record));
    EXPECT_EQ(back->getMyIPos(), IXYH(6, 2, 1));
    EXPECT_EQ(back->getObjNum(), 3);
    EXPECT_EQ(back->madeChrID, 41u);
    EXPECT_TRUE(back->thinkSpecial);
    EXPECT_TRUE(back->isSwitchSide());
    // Depends on the restored switchSide: with it set, this unit of kUserB answers for team 1.
    EXPECT_EQ(back->getTeamIndexOfObj(), 1);

    // The poison goes on where it stopped: the same hits at the same frames.
    std::vector<int> before, after;
    for (int i = 0; i < 60; ++i) {
        chr->condition.update();
        back->condition.update();
        before.push_back(chr->condition.getDamegeByPoison());
        after.push_back(back->condition.getDamegeByPoison());
    }
    EXPECT_EQ(after, before);
    // Two sequences without a single hit would also be equal, so at least one hit of 700 has to be
    // among the 60 frames.
    EXPECT_NE(std::count(before.begin(), before.end(), 700), 0);
}

TEST_F(ChrParamRestartTest, ADeadErasedOrWorldlessUnitWritesNothing) {
    UnitLocationInfo untouched;
    untouched.hp = 77;
    untouched.cndStr = "keep";

    ChrParam* dead = place(kUserA, kPlain, IXYH(1, 1, 0));
    dead->hp = 0;
    // Starts with marked contents, so a refusal that had already changed something would show. The
    // same record then goes through all three refusals and has to keep 77 and "keep".
    UnitLocationInfo record = untouched;
    EXPECT_FALSE(dead->setToUnitLocationInfo(record));
    EXPECT_EQ(text(record), text(untouched));

    ChrParam* erased = place(kUserA, kPlain, IXYH(2, 1, 0));
    erased->eraseFlag = true;
    EXPECT_FALSE(erased->setToUnitLocationInfo(record));
    EXPECT_EQ(record.hp, 77);

    ChrParam loose;
    // With hit points above 0, the lack of a world is the only one of the three reasons left to
    // refuse this unit.
    loose.hp = 10;
    EXPECT_FALSE(loose.setToUnitLocationInfo(record));
    EXPECT_EQ(record.cndStr, "keep");
}

// The list begins with the parent's object number, or 0 without one, and the children follow.
// Parent 4 with children 5 and 6 writes {0, 5, 6}, while child 5 writes {4}. A unit with neither
// writes an empty list, not {0}.
TEST_F(ChrParamRestartTest, FamiliesAreWrittenAsObjectNumbersParentFirst) {
    ChrParam* parent = place(kUserA, kPlain, IXYH(3, 3, 0));
    ChrParam* a = place(kUserA, kPlain, IXYH(4, 3, 0));
    ChrParam* b = place(kUserA, kPlain, IXYH(5, 3, 0));
    parent->setObjNum(4);
    a->setObjNum(5);
    b->setObjNum(6);
    ASSERT_TRUE(a->setParent(parent->getChrID(), true));
    ASSERT_TRUE(b->setParent(parent->getChrID(), true));

    UnitLocationInfo record;
    ASSERT_TRUE(parent->setToUnitLocationInfo(record));
    EXPECT_EQ(record.pcObjNums, (std::vector<uint32_t>{0, 5, 6})) << "no parent: 0 first";
    ASSERT_TRUE(a->setToUnitLocationInfo(record));
    EXPECT_EQ(record.pcObjNums, std::vector<uint32_t>{4});

    // A parent the world lost is written as 0 but still written.
    a->parentChrID = 9999;
    ASSERT_TRUE(a->setToUnitLocationInfo(record));
    EXPECT_EQ(record.pcObjNums, std::vector<uint32_t>{0});

    // Reading back, the world links the family again through the unit.
    world = makeWorld();
    ChrParam* p2 = place(kUserA, kPlain, IXYH(3, 3, 0));
    ChrParam* c2 = place(kUserA, kPlain, IXYH(4, 3, 0));
    // A restart may enter the child at the parent before the child names its parent. The setParent
    // call that follows must find the entry and not add a second one.
    p2->appendChildChrIDForRestart(c2->getChrID());
    ASSERT_TRUE(c2->setParent(p2->getChrID(), false));
    EXPECT_EQ(p2->getChildren(), std::vector<unsigned>{c2->getChrID()}) << "appended once, not twice";
    // The list already holds c2. 0 and the repeat are dropped, 501 takes the second and last
    // place, and 502 finds the list full.
    for (unsigned bad : {0u, c2->getChrID(), 501u, 502u}) p2->appendChildChrIDForRestart(bad);
    EXPECT_EQ(p2->getChildren(), (std::vector<unsigned>{c2->getChrID(), 501u})) << "no 0, no repeat, at most two";
}

TEST_F(ChrParamRestartTest, AWorldSnapshotBringsBackUnitsWithTheirFamiliesAndConditions) {
    ChrParam* parent = place(kUserA, kPlain, IXYH(3, 3, 0));
    ChrParam* child = place(kUserA, kPlain, IXYH(4, 3, 0));
    ChrParam* enemy = place(kUserB, kFlyer, IXYH(2, 1, 0));
    ASSERT_TRUE(child->setParent(parent->getChrID(), true));
    enemy->condition.append(DataBase::CONDITION_SLOW, 120, 60);
    // One update moves the remaining time away from the 120 frames given, so a restore that
    // started the condition afresh would be noticed.
    enemy->condition.update();

    std::vector<UnitLocationInfo> units;
    std::vector<Battle::BulletLocationInfo> bullets;
    ASSERT_TRUE(world->getUnitAndBulletLocation(units, bullets));
    ASSERT_EQ(units.size(), 3u);
    std::vector<UnitLocationInfo> travelled;
    for (const UnitLocationInfo& u : units) travelled.push_back(throughJson(u));

    std::unique_ptr<BattleData> resumed = makeWorld();
    resumed->setUnitLocation(travelled);
    // Finds the counterpart in the resumed world by object number, the only number that both
    // worlds share for a unit. Comparing unit IDs across the two worlds would prove nothing.
    auto find = [&](const ChrParam* original) {
        return resumed->getChrParam(resumed->getChrIDWithObjectNumberForRestart(original->getObjNum()));
    };
    ChrParam* parent2 = find(parent);
    ChrParam* child2 = find(child);
    ChrParam* enemy2 = find(enemy);
    ASSERT_NE(parent2, nullptr);
    ASSERT_NE(child2, nullptr);
    ASSERT_NE(enemy2, nullptr);
    EXPECT_EQ(child2->getParentChrID(), parent2->getChrID());
    EXPECT_EQ(parent2->getChildren(), std::vector<unsigned>{child2->getChrID()});
    EXPECT_EQ(enemy2->getMyIPos(), IXYH(2, 1, 0));
    // The stored position is the one seen from the unit's own side. The battle position is worked
    // out again from it for kUserB: 15 - 2 = 13.
    EXPECT_EQ(enemy2->getBattleIPos(), IXYH(13, 1, 0));
    EXPECT_EQ(enemy2->condition.getItem(DataBase::CONDITION_SLOW)->remainFrame,
              enemy->condition.getItem(DataBase::CONDITION_SLOW)->remainFrame);
    EXPECT_EQ(enemy2->condition.getItem(DataBase::CONDITION_SLOW)->effectPercent, 60);

    // The resumed world writes the same snapshot again.
    std::vector<UnitLocationInfo> again;
    ASSERT_TRUE(resumed->getUnitAndBulletLocation(again, bullets));
    ASSERT_EQ(again.size(), units.size());
    // Compared by position, so the resumed world also has to keep the units in the same order.
    for (size_t i = 0; i < units.size(); ++i) EXPECT_EQ(text(again[i]), text(units[i])) << i;
}

TEST_F(ChrParamRestartTest, TheKindsOwnStateTravelsInItsText) {
    // Built by hand, because Keeper exists only in this test and no kind number leads to it.
    // World, user, ID and unit ID are filled in before initWithUnitInfo, and the unit enters the
    // world last.
    auto* keeper = new Keeper();
    keeper->setBattleData(world.get());
    keeper->setUserID(kUserA);
    keeper->setChrID(world->GetNeoChrID());
    keeper->unitID = kPlain;
    keeper->initWithUnitInfo(*info(kUserA, kPlain));
    keeper->hp = 10;
    keeper->value = 42;
    world->pushBackObject(keeper);
    UnitLocationInfo record;
    ASSERT_TRUE(keeper->setToUnitLocationInfo(record));
    EXPECT_EQ(record.indStr, "{\"v\":42}");
    EXPECT_TRUE(record.cndStr.empty()) << "no condition: no text";

    Keeper other;
    // Restoring has two stages: setParamsForRestart only takes over the saved values, and
    // restartInitSystem then acts on them.
    other.setParamsForRestart(throughJson(record));
    EXPECT_EQ(other.value, 42);
    EXPECT_EQ(other.reads, 1);
    other.restartInitSystem();
    EXPECT_EQ(other.restarts, 1);
    EXPECT_EQ(other.foxFrame, 0);

    // A fox change in progress ends instead of rebuilding.
    Keeper fox;
    UnitLocationInfo changed = record;
    // 90 stands for a fox change that was still running. The saved maximum of 50000 is taken over
    // first; restartInitSystem then skips restartInit and sets foxFrame to -2.
    changed.FoxFrm = 90;
    changed.FoxMHp = 50000;
    fox.setParamsForRestart(changed);
    EXPECT_EQ(fox.foxMaxHp, 50000);
    fox.restartInitSystem();
    EXPECT_EQ(fox.restarts, 0);
    EXPECT_EQ(fox.foxFrame, -2);
}

TEST_F(ChrParamRestartTest, BrokenSavedTextsAreIgnored) {
    // The texts range from broken syntax through valid JSON of the wrong shape to right keys with
    // unusable contents: a number where "ca" should hold a list, an index of 99, empty or null
    // entries, and a string where Keeper expects a number.
    const char* texts[] = {"{", "not json", "[1,2,3]", "\"ca\"", "{\"ca\":7}", "{\"ca\":[{\"idx\":99}]}",
                           "{\"ca\":[null,{},[]]}", "null", "{\"v\":\"x\"}"};
    for (const char* t : texts) {
        Keeper chr;
        chr.setBattleData(world.get());
        chr.setUserID(kUserA);
        chr.unitID = kPlain;
        UnitLocationInfo record;
        record.hp = 5;
        // The same text goes into both fields, so the condition reader and the kind's reader each
        // meet every form of damage.
        record.cndStr = t;
        record.indStr = t;
        chr.setParamsForRestart(record);
        // The plain fields do not depend on the texts: the hit points arrive even when both texts
        // are useless.
        EXPECT_EQ(chr.hp, 5) << t;
        for (int c = 1; c < DataBase::CONDITION_INDEX_COUNT; ++c)
            EXPECT_FALSE(chr.condition.isEffective(static_cast<DataBase::ConditionIndex>(c))) << t;
        EXPECT_EQ(chr.value, 0) << t;
        // Runs one frame on what the broken text left behind, since damage in the condition list
        // might only show when it is used.
        chr.condition.update();
    }
}

// A resume record is outside input: what it restores is put back into the
// simulation's ranges, and each value out of range is logged.
std::vector<std::string> gLogged;
// A plain function has nowhere to carry state, so the lines go to a variable at file level, which
// each case has to clear.
void keepLine(const char* line) { gLogged.emplace_back(line); }

TEST_F(ChrParamRestartTest, ARestartPutsOutOfRangeValuesBackAndLogsThem) {
    ChrParam* sample = make(kUserA, kPlain);
    const int maxHp = sample->getMaxHp();
    // With a maximum of 1, the two hit point cases would expect the same number and could not tell
    // the upper bound from the lower.
    ASSERT_GT(maxHp, 1);
    struct Case {
        const char* what;
        void (*spoil)(UnitLocationInfo&);
        int (*read)(const ChrParam&);
        int expected;  // kMax: the unit's maximum hit points
    };
    // The maximum is known only at run time, so the table marks it with INT_MIN, a value that no
    // case expects.
    constexpr int kMax = INT_MIN;
    // Each row spoils one field and reads back the one it feeds. Hit points of -5 become 1 and not
    // 0, because a unit at 0 counts as dead. Wait frames of -70 become 0, a bonus is limited on
    // the negative side too, and a fox frame of -9 becomes -2, the value of a change that has
    // ended.
    const Case cases[] = {
        {"hp", [](UnitLocationInfo& r) { r.hp = 2000000000; }, [](const ChrParam& c) { return c.hp; }, kMax},
        {"hp", [](UnitLocationInfo& r) { r.hp = -5; }, [](const ChrParam& c) { return c.hp; }, 1},
        {"tfrm", [](UnitLocationInfo& r) { r.tfrm = -70; }, [](const ChrParam& c) { return c.thinkWaitFrame; }, 0},
        {"invFrm", [](UnitLocationInfo& r) { r.invFrm = 2000000000; },
         [](const ChrParam& c) { return c.invincibleFrame; }, Battle::kMaxRestoredFrames},
        {"plsAtk", [](UnitLocationInfo& r) { r.plsAtk = -2000000000; }, [](const ChrParam& c) { return c.plsAtk; },
         -Battle::kMaxRestoredBonus},
        {"FoxFrm", [](UnitLocationInfo& r) { r.FoxFrm = -9; }, [](const ChrParam& c) { return c.foxFrame; }, -2},
    };
    engine::setLogSink(keepLine);
    for (const Case& c : cases) {
        gLogged.clear();
        UnitLocationInfo record;
        record.sID = kUserA;
        record.nID = kPlain;
        record.hp = 100;
        // Applied last, over a record that is otherwise in range. Exactly one logged line then
        // means that only the spoiled field was corrected, and the line has to contain the
        // record's name for it.
        c.spoil(record);
        ChrParam* chr = restore(world.get(), record);
        ASSERT_NE(chr, nullptr);
        EXPECT_EQ(c.read(*chr), c.expected == kMax ? maxHp : c.expected) << c.what;
        ASSERT_EQ(gLogged.size(), 1u) << c.what;
        EXPECT_NE(gLogged[0].find(c.what), std::string::npos) << gLogged[0];
    }
    // A sound record logs nothing and keeps its values.
    gLogged.clear();
    UnitLocationInfo sound;
    sound.sID = kUserA;
    sound.nID = kPlain;
    // Exactly the maximum, so the upper bound itself has to count as in range.
    sound.hp = maxHp;
    sound.tfrm = 17;
    ChrParam* chr = restore(world.get(), sound);
    engine::setLogSink(nullptr);
    ASSERT_NE(chr, nullptr);
    EXPECT_EQ(chr->hp, maxHp);
    EXPECT_EQ(chr->thinkWaitFrame, 17);
    EXPECT_TRUE(gLogged.empty());
}

}  // namespace
