/*
 * Checks the set of status conditions a character carries: giving, ticking, ending, rolling for
 * effect, and saving and loading. Through its normal operations the set keeps one condition in
 * effect, and each one that ends waits in a list until it is popped. States those operations never
 * reach are made by writing the records directly. Tests of chance rely on seeding the game-wide
 * random source, which lets them count how many numbers an operation draws. Loading is tried with
 * well-formed, odd and conflicting input.
 */
#include "Battle/Simulation/ObjectCondition.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

#include "Util/JsonValue.h"
#include "Util/Rand.h"
#include "engine/base/ResetRegistry.h"
#include "support/JsonText.h"

using BtlServer::ObjectCondition;
using DataBase::ConditionIndex;

namespace {

constexpr ConditionIndex kPoison = DataBase::CONDITION_POISON;
constexpr ConditionIndex kSleep = DataBase::CONDITION_SLEEP;
constexpr ConditionIndex kStone = DataBase::CONDITION_STONE;
constexpr ConditionIndex kParaly = DataBase::CONDITION_PARALY;
constexpr ConditionIndex kConfusion = DataBase::CONDITION_CONFUSION;
constexpr ConditionIndex kSlow = DataBase::CONDITION_SLOW;
constexpr ConditionIndex kSpeedUp = DataBase::CONDITION_SPEED_UP;
constexpr ConditionIndex kSleep2 = DataBase::CONDITION_SLEEP2;
constexpr ConditionIndex kParaly2 = DataBase::CONDITION_PARALY2;

// The cast lets tests loop over plain numbers and also pass values outside the enum's range, such
// as -1, 18 and 1000, which the set has to reject.
ConditionIndex idx(int i) { return static_cast<ConditionIndex>(i); }

std::set<int> effective(const ObjectCondition& c) {
    std::set<int> on;
    for (int i = 0; i < DataBase::CONDITION_INDEX_COUNT; ++i) {
        if (c.isEffective(idx(i))) on.insert(i);
    }
    return on;
}

// Popping consumes the list, so a second call returns only what ended since the first. The order
// is the reverse of the order in which the conditions ended.
std::vector<int> drain(ObjectCondition& c) {
    std::vector<int> out;
    for (ConditionIndex i = c.popRemovedConditionIndex(); i != DataBase::CONDITION_NONE;
         i = c.popRemovedConditionIndex()) {
        out.push_back(i);
    }
    return out;
}

// A record written in place, for states the set itself never makes.
BtlServer::_ConditionItem& record(ObjectCondition& c, int index) {
    // getItem hands out a const pointer, and casting that away is valid only because the set
    // itself is not const. The index must be 0 to 17, as outside it the pointer is null.
    return const_cast<BtlServer::_ConditionItem&>(*c.getItem(static_cast<ConditionIndex>(index)));
}

// Every condition 1 to 17 on at once: no operation makes this (a saved set
// keeps one), so the records are written directly to show the remove
// operations over all of them.
ObjectCondition allConditions() {
    ObjectCondition c;
    // Direct writes bypass append, so no condition replaces another and nothing enters the list of
    // ended ones. Index 0 stands for no condition and is left out.
    for (int i = 1; i < DataBase::CONDITION_INDEX_COUNT; ++i) {
        record(c, i).remainFrame = 100;
        record(c, i).effectPercent = 100;
    }
    return c;
}

std::string written(const ObjectCondition& c) {
    Json::Value out;
    c.getToJsonValue(out);
    return Util::JsonValue::toCompactString(out);
}

// How many numbers `op` drew from the game-wide random source.
int drawsOf(const std::function<void()>& op) {
    // The number that follows op's draws marks its place in the stream. Seeding again and
    // replaying finds that place: if op drew two numbers, next is the third and matches at n = 2.
    // The result is -1 if there is no match among the first 64 numbers, and op must not reseed the
    // source itself.
    Util::InitRand(77u);
    op();
    const long next = lrand48();
    Util::InitRand(77u);
    for (int n = 0; n < 64; ++n) {
        if (lrand48() == next) return n;
    }
    return -1;
}

class ObjectConditionTest : public ::testing::Test {
protected:
    void TearDown() override { engine::resetAllState(); }
};

}  // namespace

TEST_F(ObjectConditionTest, AFreshSetHoldsNothingAndSavesOnlyAnEmptyList) {
    const ObjectCondition c;
    EXPECT_TRUE(effective(c).empty());
    for (int i = 0; i < DataBase::CONDITION_INDEX_COUNT; ++i) {
        const BtlServer::_ConditionItem* item = c.getItem(idx(i));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->count, 0);
        EXPECT_EQ(item->effectPercent, 100);
        // Index 0 carries the good flag too, although it is no condition.
        const bool good = i == 0 || i == 8 || i == 9 || i == 11 || i == 13;
        EXPECT_EQ(item->isGood, good) << i;
    }
    EXPECT_EQ(c.getItem(idx(18)), nullptr);
    EXPECT_EQ(c.getItem(idx(-1)), nullptr);
    EXPECT_EQ(c.getPoisonIntervalFrame(), 90);
    EXPECT_EQ(c.getPoisonDamage(), 5000);
    EXPECT_FLOAT_EQ(c.getWakeUpFromSleepRatio(), 0.5f);
    EXPECT_TRUE(c.isEnableMove());
    EXPECT_FALSE(c.isBadFeel());
    EXPECT_EQ(written(c), R"({"ca":[]})");

    ObjectCondition back;
    // Values unlike the defaults make it visible whether loading changes them. A fresh set saves
    // no tunables, so the damage must stay 1 and not return to 5000.
    back.setPoisonDamageAndIntervalFrame(1, 2);
    back.setByJson(testkit::parseJson(written(c)));
    EXPECT_EQ(back.getPoisonDamage(), 1);
    EXPECT_TRUE(effective(back).empty());
}

TEST_F(ObjectConditionTest, PoisonStrikesAfterTheIntervalAndThenEveryIntervalPlusOneFrames) {
    struct Case {
        int interval;
        int damage;
        std::vector<int> strikeFrames;  // updates after which damage falls, up to frame 400
    };
    const Case cases[] = {
        {90, 5000, {90, 181, 272, 363}},
        {3, 700, {}},
        {1, 10, {}},
    };
    for (const Case& k : cases) {
        ObjectCondition c;
        // The case with interval 90 leaves the set alone and so tests the built-in defaults; the
        // others set their own values.
        if (k.interval != 90) c.setPoisonDamageAndIntervalFrame(k.damage, k.interval);
        ASSERT_TRUE(c.append(kPoison));
        EXPECT_EQ(c.getDamegeByPoison(), 0);  // not before the first update
        std::vector<int> strikes;
        // The strike pattern fits a counter that is loaded with the interval on the first update,
        // falls by one per update and strikes at 1. With 90 it reaches 1 on update 90, 0 on 91 and
        // is loaded again on 92, so the next strike comes on update 181.
        for (int frame = 1; frame <= 400; ++frame) {
            c.update();
            const int dmg = c.getDamegeByPoison();
            if (dmg != 0) {
                EXPECT_EQ(dmg, k.damage);
                strikes.push_back(frame);
            }
        }
        std::vector<int> expected = k.strikeFrames;
        if (expected.empty()) {
            // Cases without listed frames get them from the rule: interval 3 strikes on 3, 7, 11
            // and so on, interval 1 on each odd frame.
            for (int f = k.interval; f <= 400; f += k.interval + 1) expected.push_back(f);
        }
        EXPECT_EQ(strikes, expected) << "interval " << k.interval;
        EXPECT_TRUE(c.isEffective(kPoison));
    }
}

TEST_F(ObjectConditionTest, APoisonGivenAgainAfterRunningOutContinuesItsCounter) {
    ObjectCondition c;
    ASSERT_TRUE(c.append(kPoison, 10));
    for (int i = 0; i < 10; ++i) c.update();
    // Nine counting updates (90 .. 82); the tenth ended the poison first.
    EXPECT_FALSE(c.isEffective(kPoison));
    // Running out leaves the counter where it stood, unlike a removal, which sets it to 0.
    EXPECT_EQ(c.getItem(kPoison)->count, 82);
    EXPECT_EQ(drain(c), std::vector<int>{kPoison});

    ASSERT_TRUE(c.append(kPoison, 200));
    EXPECT_EQ(c.getItem(kPoison)->count, 82);
    int first = 0;
    for (int frame = 1; frame <= 100 && first == 0; ++frame) {
        c.update();
        if (c.getDamegeByPoison() != 0) first = frame;
    }
    // The counter goes on from 82 and strikes at 1, which takes 81 updates. A counter starting
    // from scratch would have needed 90.
    EXPECT_EQ(first, 81);

    // A removal resets the counter: the next poison starts from scratch.
    EXPECT_TRUE(c.remove(kPoison));
    EXPECT_EQ(c.getItem(kPoison)->count, 0);
}

TEST_F(ObjectConditionTest, AppendingReplacesTheConditionOnTheCharacterUnlessItIsPermanent) {
    ObjectCondition c;
    EXPECT_TRUE(c.append(kPoison, 50));
    EXPECT_TRUE(c.append(kSleep, 30, 40));
    EXPECT_EQ(effective(c), std::set<int>{kSleep});
    EXPECT_EQ(c.getItem(kSleep)->effectPercent, 40);
    EXPECT_EQ(drain(c), std::vector<int>{kPoison});

    // A timed condition restarts with the new duration, shorter or longer.
    EXPECT_TRUE(c.append(kSleep, 5));
    EXPECT_EQ(c.getItem(kSleep)->remainFrame, 5);
    // Restarting the same condition is not an ending, so nothing may be reported as removed.
    EXPECT_TRUE(drain(c).empty());

    // Permanent: further appends of it fail and change nothing.
    ObjectCondition p = allConditions();
    // The fields are the remaining frames, counter, percent and good flag; -1 frames make the
    // poison permanent.
    record(p, kPoison) = {-1, 4, 70, false};
    EXPECT_FALSE(p.append(kPoison, 10, 5));
    // The refusal has to come before any other condition is cleared. Otherwise a failed append
    // would still end the other 16.
    EXPECT_EQ(effective(p).size(), 17u);
    EXPECT_EQ(p.getItem(kPoison)->effectPercent, 70);
    EXPECT_TRUE(drain(p).empty());
    // A different condition ends it along with every other.
    EXPECT_TRUE(p.append(kStone, 10));
    EXPECT_EQ(effective(p), std::set<int>{kStone});
    // All but stone ended, 17 - 1 = 16, the permanent poison among them. Stone was already on and
    // only restarted, so it is not in the list.
    EXPECT_EQ(drain(p).size(), 16u);

    struct Bad {
        int index;
    };
    // 0 is no condition, and the others lie outside the range. A rejected append must not end the
    // sleep already in effect, which the check after the loop confirms.
    for (const Bad b : {Bad{0}, Bad{18}, Bad{-1}, Bad{1000}}) {
        EXPECT_FALSE(c.append(idx(b.index), 10)) << b.index;
        EXPECT_FALSE(c.remove(idx(b.index)));
        EXPECT_FALSE(c.isEffective(idx(b.index)));
    }
    EXPECT_EQ(effective(c), std::set<int>{kSleep});
}

TEST_F(ObjectConditionTest, ZeroOrNegativeFramesLastUntilRemoved) {
    for (int frames : {0, -5}) {
        ObjectCondition c;
        ASSERT_TRUE(c.append(kSlow, frames, 60));
        // Both 0 and -5 are stored as -1, the single mark for "until removed", which updates do
        // not count down.
        EXPECT_EQ(c.getItem(kSlow)->remainFrame, -1);
        EXPECT_EQ(c.getItem(kSlow)->effectPercent, 60);
        for (int i = 0; i < 1000; ++i) c.update();
        EXPECT_TRUE(c.isEffective(kSlow));
        EXPECT_EQ(c.popRemovedConditionIndex(), DataBase::CONDITION_NONE);
    }
}

TEST_F(ObjectConditionTest, ATimedConditionEndsOnceWhenItRunsOut) {
    ObjectCondition c;
    // A duration of 1 ends on the first update. The two updates after it must not report the same
    // ending again.
    ASSERT_TRUE(c.append(kConfusion, 1, 30));
    c.update();
    EXPECT_FALSE(c.isEffective(kConfusion));
    c.update();
    c.update();
    EXPECT_EQ(drain(c), std::vector<int>{kConfusion});
    // Running out keeps the percent; only removal resets it.
    EXPECT_EQ(c.getItem(kConfusion)->effectPercent, 30);
}

TEST_F(ObjectConditionTest, EndedConditionsComeBackLastFirstAndMayRepeat) {
    ObjectCondition c;
    EXPECT_EQ(c.popRemovedConditionIndex(), DataBase::CONDITION_NONE);
    c.append(kPoison, 3);
    c.append(kSleep, 3);   // ends poison
    c.append(kStone, 3);   // ends sleep
    c.append(kPoison, 3);  // ends stone
    c.remove(kPoison);
    // Poison ended twice, once when sleep replaced it and once by the removal, and both entries
    // are kept. None of the endings comes from time, as no update runs here.
    EXPECT_EQ(c.getRemovedConditionCount(), 4u);
    EXPECT_EQ(drain(c), (std::vector<int>{kPoison, kStone, kSleep, kPoison}));
    EXPECT_EQ(c.popRemovedConditionIndex(), DataBase::CONDITION_NONE);
    EXPECT_FALSE(c.remove(kPoison));
}

TEST_F(ObjectConditionTest, RemovalsByKind) {
    struct Case {
        const char* what;
        std::function<bool(ObjectCondition&)> op;  // result, where the operation has one
        bool result;
        std::set<int> left;
    };
    const std::set<int> none;
    const Case cases[] = {
        {"remove all", [](ObjectCondition& c) { return c.removeAll(); }, true, none},
        {"recover", [](ObjectCondition& c) { return c.recover(); }, true, {kSpeedUp}},
        {"all but stone", [](ObjectCondition& c) { return c.removeAllWithIgnoreCondition(kStone); }, true, {kStone}},
        {"bad ones",
         [](ObjectCondition& c) {
             c.removeAllBadCondition();
             return true;
         },
         true,
         {8, 9, 11, 13}},
        {"good ones",
         [](ObjectCondition& c) {
             c.removeAllGoodCondition();
             return true;
         },
         true,
         {1, 2, 3, 4, 5, 6, 7, 10, 12, 14, 15, 16, 17}},
    };
    // Each operation gets its own full set, so the conditions left over show exactly which kinds
    // it spares.
    for (const Case& k : cases) {
        ObjectCondition c = allConditions();
        EXPECT_EQ(k.op(c), k.result) << k.what;
        EXPECT_EQ(effective(c), k.left) << k.what;
        // Each end is kept once, in ascending order of ending.
        std::vector<int> ended = drain(c);
        std::vector<int> expected;
        // The removals go from index 1 up to 17, and popping starts with the latest, so the
        // expected list is built downward.
        for (int i = 17; i >= 1; --i) {
            if (!k.left.count(i)) expected.push_back(i);
        }
        EXPECT_EQ(ended, expected) << k.what;
        for (int i : ended) EXPECT_EQ(c.getItem(idx(i))->effectPercent, 100);
    }
    ObjectCondition empty;
    EXPECT_FALSE(empty.removeAll());
    EXPECT_FALSE(empty.recover());
    ObjectCondition onlySpeed;
    onlySpeed.append(kSpeedUp);
    // The result tells whether anything was removed. Speed-up is spared by recover, so a set
    // holding only that answers false and keeps it.
    EXPECT_FALSE(onlySpeed.recover());
    EXPECT_TRUE(onlySpeed.isEffective(kSpeedUp));
}

TEST_F(ObjectConditionTest, WhatEachConditionStopsAndWhetherItFeelsBad) {
    const std::set<int> immobile = {2, 3, 4, 15, 16};
    // Feeling bad is not the opposite of the good flag. Indexes 10, 12 and 14 are not good, yet
    // they are missing here as well. Moving and attacking, in contrast, are stopped by the same
    // five conditions.
    const std::set<int> bad = {1, 2, 3, 4, 5, 6, 7, 15, 16, 17};
    for (int i = 1; i < DataBase::CONDITION_INDEX_COUNT; ++i) {
        ObjectCondition c;
        ASSERT_TRUE(c.append(idx(i), 10));
        EXPECT_EQ(c.isEnableMove(), !immobile.count(i)) << i;
        EXPECT_EQ(c.isEnableAttack(), !immobile.count(i)) << i;
        EXPECT_EQ(c.isBadFeel(), bad.count(i) != 0) << i;
        EXPECT_EQ(c.isEffective_Paraly(), i == kParaly || i == kParaly2) << i;
    }
}

TEST_F(ObjectConditionTest, ProbabilityTestsDrawOnlyForConditionsInEffect) {
    for (int percent : {0, 100}) {
        ObjectCondition c;
        // 0 frames means until removed, so the confusion stays in effect through all the rolls.
        c.append(kConfusion, 0, percent);
        for (int i = 0; i < 50; ++i) {
            EXPECT_EQ(c.isEffectiveByProbability(kConfusion), percent == 100);
            EXPECT_EQ(c.isEnableSelfAttack(), percent == 100);
        }
        // Even a percent of 0 or 100 uses up one number, while a condition that is not in effect
        // uses none. A shortcut for the certain cases would shift every later roll of a battle run
        // from the same seed.
        EXPECT_EQ(drawsOf([&] { c.isEffectiveByProbability(kConfusion); }), 1) << percent;
        EXPECT_EQ(drawsOf([&] { c.isEffectiveByProbability(kSleep); }), 0);
        EXPECT_EQ(drawsOf([&] { c.isEffectiveByProbability_Paraly(); }), 0);
    }
    // A percent of 50 follows the stream: below 50 is a hit.
    ObjectCondition half;
    half.append(kParaly, 0, 50);
    Util::InitRand(5u);
    std::vector<bool> hits;
    for (int i = 0; i < 20; ++i) hits.push_back(half.isEffectiveByProbability(kParaly));
    // Seeding again gives the same 20 numbers, so each roll can be compared with its own draw: 0
    // to 49 hits, 50 to 99 misses.
    Util::InitRand(5u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(hits[i], Util::Rand(100) < 50) << i;

    // The second paralysis is rolled only when the first did not strike.
    ObjectCondition both = allConditions();
    record(both, kParaly).effectPercent = 0;
    // The first paralysis draws and misses at 0 percent, then the second draws and hits at 100,
    // which makes two numbers. In the next check the first one hits and the second roll is left
    // out.
    EXPECT_EQ(drawsOf([&] { EXPECT_TRUE(both.isEffectiveByProbability_Paraly()); }), 2);
    record(both, kParaly).effectPercent = 100;
    EXPECT_EQ(drawsOf([&] { EXPECT_TRUE(both.isEffectiveByProbability_Paraly()); }), 1);
}

TEST_F(ObjectConditionTest, BeingHitDrawsEveryTimeAndMayWakeBothSleeps) {
    struct Case {
        float ratio;
        bool wakes;
    };
    for (const Case k : {Case{1.0f, true}, Case{0.0f, false}}) {
        ObjectCondition c = allConditions();
        drain(c);
        c.setWakeUpFromSleepRatio(k.ratio);
        c.notifyAttackedByEnemy();
        EXPECT_EQ(c.isEffective(kSleep), !k.wakes);
        EXPECT_EQ(c.isEffective(kSleep2), !k.wakes);
        // Waking ends the two sleeps and nothing else, 17 - 2 = 15.
        EXPECT_EQ(effective(c).size(), k.wakes ? 15u : 17u);
        // kSleep2 is popped first, so kSleep was ended before it.
        EXPECT_EQ(drain(c), k.wakes ? (std::vector<int>{kSleep2, kSleep}) : std::vector<int>{});
    }
    ObjectCondition awake;
    // The number is drawn even when there is no sleep to wake from, so a hit moves the random
    // stream on by the same amount for a sleeping and a waking character.
    EXPECT_EQ(drawsOf([&] { awake.notifyAttackedByEnemy(); }), 1);
}

TEST_F(ObjectConditionTest, TheSavedFormHoldsTheConditionsInEffectAndTheTunables) {
    ObjectCondition c;
    c.setPoisonDamageAndIntervalFrame(1200, 45);
    c.setWakeUpFromSleepRatio(0.25f);
    c.append(kPoison, 0, 80);
    c.update();
    c.update();
    // Two updates bring the counter to 45 and then 44, and the 0 frames given are saved as -1. The
    // text can be compared exactly because the keys come out in alphabetical order.
    EXPECT_EQ(written(c), R"({"ca":[{"cnt":44,"eff":-1,"efp":80,"idx":1}],"dmp":1200,"rcp":45,"slr":0.25})");

    ObjectCondition back;
    back.setByJson(testkit::parseJson(written(c)));
    // Saving the loaded set must give the same text again, so no saved value is lost or altered on
    // the way.
    EXPECT_EQ(written(back), written(c));
    EXPECT_EQ(back.getPoisonIntervalFrame(), 45);
    EXPECT_FLOAT_EQ(back.getWakeUpFromSleepRatio(), 0.25f);
    // Both sets strike in the same frame.
    for (int i = 0; i < 60; ++i) {
        // From counter 44 the strike at 1 comes after 43 more updates, so the 60 frames contain a
        // strike and do not merely compare zeros.
        c.update();
        back.update();
        EXPECT_EQ(back.getDamegeByPoison(), c.getDamegeByPoison()) << i;
    }
}

TEST_F(ObjectConditionTest, ReadingASavedSetSkipsWhatItCannotUse) {
    ObjectCondition c;
    c.append(kSlow, 30);
    c.append(kStone, 12);  // ends slow: one index waits
    c.setPoisonDamageAndIntervalFrame(111, 22);
    c.setByJson(testkit::parseJson(R"({"ca":[
        {"idx":0,"eff":5},{"idx":18,"eff":5},{"idx":-3,"eff":5},{"idx":"4","eff":5},
        7, null, [1,2], {"eff":9},
        {"idx":6}, {"idx":9,"eff":"x","cnt":2.9,"efp":true}, {"idx":12,"eff":3000000000}
      ],"rcp":"33","slr":"fast","dmp":64})"));
    // Unnamed records keep their state; named ones read missing or odd keys as 0.
    EXPECT_EQ(c.getItem(kStone)->remainFrame, 12);
    // The saved index "4" is a string, so that record is skipped whole and swoon stays off.
    EXPECT_FALSE(c.isEffective(DataBase::CONDITION_SWOON));
    EXPECT_FALSE(c.isEffective(kConfusion));
    // Index 6 is named without any other key, so its percent is read as 0 and does not keep its
    // starting value of 100.
    EXPECT_EQ(c.getItem(kConfusion)->effectPercent, 0);
    EXPECT_EQ(c.getItem(DataBase::CONDITION_ATTACK_UP)->remainFrame, 0);
    // The count 2.9 is cut to 2, true is read as 1 for the percent, and the frames "x" become 0.
    // The 3000000000 frames of index 12 do not fit a 32-bit int and also become 0.
    EXPECT_EQ(c.getItem(DataBase::CONDITION_ATTACK_UP)->count, 2);
    EXPECT_EQ(c.getItem(DataBase::CONDITION_ATTACK_UP)->effectPercent, 1);
    EXPECT_EQ(c.getItem(DataBase::CONDITION_NO_SKILL)->remainFrame, 0);
    EXPECT_EQ(c.getItem(DataBase::CONDITION_NONE)->remainFrame, 0);
    // Tunables follow another rule than the records: a value of the wrong type, such as "33" or
    // "fast", leaves the present one in place, while the number 64 is taken over.
    EXPECT_EQ(c.getPoisonIntervalFrame(), 22);
    EXPECT_EQ(c.getPoisonDamage(), 64);
    EXPECT_FLOAT_EQ(c.getWakeUpFromSleepRatio(), 0.5f);
    // Loading does not touch the list of ended conditions, so the slow that ended before it is
    // still waiting.
    EXPECT_EQ(drain(c), std::vector<int>{kSlow});

    // None of these has a list under "ca" to read, so loading has to leave a fresh set exactly as
    // it was.
    for (const char* odd : {"null", "[]", "3", R"({"ca":{"idx":1,"eff":4}})", R"({"ca":"all"})"}) {
        ObjectCondition fresh;
        fresh.setByJson(testkit::parseJson(odd));
        EXPECT_TRUE(effective(fresh).empty()) << odd;
        EXPECT_EQ(written(fresh), R"({"ca":[]})");
    }
}

TEST_F(ObjectConditionTest, ASavedSetKeepsOneConditionAndReadsNegativeFramesAsUntilRemoved) {
    struct Case {
        const char* saved;
        int kept;
        int frames;
    };
    const Case cases[] = {
        // The fuzz reproducer: two permanent conditions, so a later append of one left the other standing.
        {R"({"ca":[{"idx":7,"eff":-5,"cnt":0,"efp":100},{"idx":1,"eff":-3}]})", kPoison, -1},
        {R"({"ca":[{"idx":3,"eff":40},{"idx":2,"eff":9}]})", kSleep, 9},
        {R"({"ca":[{"idx":4,"eff":-2147483648}]})", DataBase::CONDITION_SWOON, -1},
        {R"({"ca":[{"idx":6,"eff":12},{"idx":9,"eff":0}]})", kConfusion, 12},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.saved);
        ObjectCondition c;
        c.setByJson(testkit::parseJson(k.saved));
        // In the first two cases both saved records are in effect and only the one with the lower
        // index stays. In the last, index 9 has 0 frames and so is not in effect at all.
        EXPECT_EQ(effective(c), std::set<int>{k.kept});
        EXPECT_EQ(c.getItem(idx(k.kept))->remainFrame, k.frames);
        // A saved condition dropped while loading was never in effect on this character, so it
        // must not be reported as ended.
        EXPECT_TRUE(drain(c).empty());
        // Giving any condition leaves exactly one, the given one or the permanent one that refuses it.
        for (int given = 1; given < DataBase::CONDITION_INDEX_COUNT; ++given) {
            // The set is loaded anew for each given condition, so each append meets the saved
            // state and not the result of the append before it.
            ObjectCondition g;
            g.setByJson(testkit::parseJson(k.saved));
            g.append(idx(given), 10);
            EXPECT_EQ(effective(g).size(), 1u) << given;
        }
    }
}
