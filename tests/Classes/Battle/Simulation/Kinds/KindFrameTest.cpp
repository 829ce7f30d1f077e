// What every kind shares: the class the kind number of the unit's skill
// record gives, the skill clock, the gate's one draw and the resume text.

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "Battle/Simulation/Kinds/ChrParamCerberus.h"
#include "Battle/Simulation/Kinds/ChrParamCyclops.h"
#include "Battle/Simulation/Kinds/ChrParamFrog.h"
#include "Battle/Simulation/Kinds/ChrParamGiantPanda.h"
#include "Battle/Simulation/Kinds/ChrParamGolem.h"
#include "Battle/Simulation/Kinds/ChrParamMandragora.h"
#include "Battle/Simulation/Kinds/ChrParamMinotaur.h"
#include "Battle/Simulation/Kinds/ChrParamRhino.h"
#include "Battle/Simulation/Kinds/ChrParamSpearAndSeal.h"
#include "Battle/Simulation/Kinds/ChrParamTroll.h"
#include "Battle/Simulation/Kinds/ChrParamTrooper.h"
#include "Battle/Simulation/Kinds/ChrParamTurtleCannon.h"
#include "Battle/Simulation/Kinds/ChrParamWitch.h"
#include "Battle/Simulation/Kinds/ChrParamWyvern.h"
#include "Battle/Simulation/Kinds/ChrParamZeus.h"
#include "Battle/Simulation/Kinds/ChrParamZombie.h"
#include "Battle/Simulation/Kinds/ChrParamaGLM.h"
#include "KindFixture.h"
#include "Util/Rand.h"

namespace {

using BtlServer::ChrParam;
using kindtest::KindFixture;
using kindtest::KindUnit;

// A chance of 100 lets the skill pass its draw, so results don't hang on the random source.
const char* kSureOnAttack = "\"nskillWhen\":1,\"nskillPercent\":100";

class KindFrameTest : public KindFixture {};

// The table fields one unit per kind number and compares its dynamic type. Two numbers may share a
// class, as 69 and 97 do, and the last five have a skill record but stay plain ChrParam.
TEST_F(KindFrameTest, TheSkillRecordsKindNumberChoosesTheClass) {
    struct Case {
        int kind;
        // A reference, because std::type_info can't be copied; the objects typeid gives last until
        // the program ends.
        const std::type_info& type;
    };
    const Case cases[] = {
        {35, typeid(BtlServer::ChrParamGolem)},    {88, typeid(BtlServer::ChrParamaGLM)},
        {49, typeid(BtlServer::ChrParamCyclops)},  {62, typeid(BtlServer::ChrParamTroll)},
        {37, typeid(BtlServer::ChrParamMinotaur)}, {69, typeid(BtlServer::ChrParamRhino)},
        {97, typeid(BtlServer::ChrParamRhino)},    {82, typeid(BtlServer::ChrParamGiantPanda)},
        {27, typeid(BtlServer::ChrParamCerberus)}, {54, typeid(BtlServer::ChrParamFrog)},
        {32, typeid(BtlServer::ChrParamTurtleCannon)}, {48, typeid(BtlServer::ChrParamTrooper)},
        {71, typeid(BtlServer::ChrParamValkyrie)}, {43, typeid(BtlServer::ChrParamVenus)},
        {93, typeid(BtlServer::ChrParamWitch)},    {94, typeid(BtlServer::ChrParamWitchMeteor)},
        {34, typeid(BtlServer::ChrParamZeus)},     {8, typeid(BtlServer::ChrParamZombie)},
        {26, typeid(BtlServer::ChrParamWyvern)},   {63, typeid(BtlServer::ChrParamMandragora)},
        {87, typeid(ChrParam)},
        {5, typeid(ChrParam)},                     {39, typeid(ChrParam)},
        {105, typeid(ChrParam)},                   {3, typeid(ChrParam)},
    };
    std::vector<KindUnit> units;
    // The kind number is part of the unit ID (35 gives 1035), which keeps the IDs distinct and
    // clear of the fixture's targets 100 and 110.
    for (const Case& c : cases) units.push_back({1000 + c.kind, c.kind, kSureOnAttack, ""});
    useKinds(units);
    for (const Case& c : cases) {
        ChrParam* chr = place(kUserA, 1000 + c.kind, IXYH(10, 2, 0));
        // Must come before typeid(*chr), which throws on a null pointer.
        ASSERT_NE(chr, nullptr);
        EXPECT_EQ(typeid(*chr), c.type) << c.kind;
        EXPECT_EQ(chr->kindNumber, c.kind) << "the creation kind";
        EXPECT_EQ(chr->getNeoSkillAction(), c.kind);
    }
}

// The fixture writes a skill record for action 0 here, so nothing matches the 36 in the master.
// The class, the creation kind and the reported action all follow the missing record.
TEST_F(KindFrameTest, AUnitWithoutASkillRecordIsPlainWhateverItsMasterSays) {
    // The master names kind 36, which has no skill record; the later member wins.
    useKinds({{3600, 0, "", "\"nskillAction\":36"}});
    // Checks the setup first: had the earlier member with 0 won, the unit would be plain for
    // another reason and the test would prove nothing.
    ASSERT_EQ(info(kUserA, 3600)->getMasterUnitParameter()->nskillAction, 36);
    ChrParam* chr = place(kUserA, 3600, IXYH(10, 2, 0));
    EXPECT_EQ(typeid(*chr), typeid(ChrParam));
    EXPECT_EQ(chr->kindNumber, 0);
    EXPECT_EQ(chr->getNeoSkillAction(), 0);
}

// A kind's methods take the unit record as an argument, so a Golem can be handed the record of
// kind 88. It must then refuse both the decision and the step, and leave its skill clock unset.
TEST_F(KindFrameTest, AKindObjectWhoseUnitCarriesAnotherSkillActsAsAPlainUnit) {
    useKinds({{3500, 35, kSureOnAttack, ""}, {8800, 88, kSureOnAttack, ""}});
    ChrParam* golem = place(kUserA, 3500, IXYH(10, 2, 0));
    const DataBase::UnitInfo* other = info(kUserA, 8800);
    // The list isn't empty, so a lack of targets can't explain the refusal.
    const std::vector<unsigned> targets = {1};
    EXPECT_FALSE(golem->think_UseSkillWithAttackCancel(other, targets));
    EXPECT_FALSE(golem->neoSkillProc(other));
    EXPECT_EQ(golem->skillWaitFrame, 0);
    EXPECT_TRUE(lines.empty());
}

TEST_F(KindFrameTest, AStepSetThreeFramesAheadRunsOnTheThirdClockAndOnlyATrueStepStartsTheCoolTime) {
    useKinds({{8800, 88, std::string(kSureOnAttack) + ",\"nskillCoolTime\":50", ""},
              {6200, 62, std::string(kSureOnAttack) + ",\"nskillCoolTime\":50", ""}});
    ChrParam* quaker = place(kUserA, 8800, IXYH(10, 2, 0));
    // The pending action and its wait are set by hand, as a decision would leave them. Clocks one
    // and two only count down; the third runs the step, clears the action and loads the cool time
    // of 50 from the record.
    quaker->skillAction = 88;
    quaker->setNeoSkillWaitFrame(3);
    quaker->updateNeoSkill();
    quaker->updateNeoSkill();
    collect();
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(quaker->skillAction, 88) << "still waiting";
    quaker->updateNeoSkill();
    collect();
    // The frame stays 0 because updateNeoSkill is called directly and the world's own clock
    // doesn't move.
    EXPECT_EQ(lines, (std::vector<std::string>{"0 nskl 88 2 0 0"}));
    EXPECT_EQ(quaker->skillAction, 0);
    EXPECT_EQ(quaker->coolTimeCounter, 50);

    // A cancelled leap's step runs false: no cool time, the action still cleared.
    auto* troll = static_cast<BtlServer::ChrParamTroll*>(place(kUserA, 6200, IXYH(10, 4, 0)));
    troll->leapStep = BtlServer::ChrParamTroll::kStepCancelled;
    troll->skillAction = 62;
    // With a wait of 1 the very first clock runs the step.
    troll->setNeoSkillWaitFrame(1);
    EXPECT_FALSE(troll->updateNeoSkill());
    EXPECT_EQ(troll->coolTimeCounter, 0);
    EXPECT_EQ(troll->skillAction, 0);
}

// Whether the gate drew: the next draw of the source tells.
TEST_F(KindFrameTest, TheGateDrawsOnceAndOnlyWhenItReachesTheChanceTest) {
    useKinds({{8800, 88, "\"nskillWhen\":1,\"nskillPercent\":50,\"nskillCoolTime\":20", ""}});
    ChrParam* chr = place(kUserA, 8800, IXYH(10, 2, 0));
    const DataBase::UnitInfo* record = info(kUserA, 8800);
    // Seeds the source, runs `ask` and returns the next draw. If `ask` drew nothing this is the
    // seed's first number, after one draw it is the second. The wide range makes it unlikely that
    // two draws look alike.
    auto nextAfter = [&](auto ask) {
        Util::InitRand(5u);
        ask();
        return Util::Rand(1000000);
    };
    const int untouched = nextAfter([] {});
    const int afterOne = nextAfter([] { Util::Rand(100); });
    // If both numbers were equal, the cases below couldn't tell a draw from none.
    ASSERT_NE(untouched, afterOne);
    struct Case {
        const char* what;
        int when;
        bool cool;
        int expected;
    };
    // The record's moment is 1, so asking at 3 ends before the draw, and so does a running cool
    // time at the right moment.
    const Case cases[] = {
        {"the moment of its skill", 1, false, afterOne},
        {"another moment", 3, false, untouched},
        {"in cool time", 1, true, untouched},
    };
    for (const Case& c : cases) {
        chr->coolTimeCounter = c.cool ? 5 : 0;
        EXPECT_EQ(nextAfter([&] { chr->isUsefulSkill(record, c.when); }), c.expected) << c.what;
    }
    // The last case left 5 here; without the reset the cool time could explain the missing draw.
    chr->coolTimeCounter = 0;
    EXPECT_EQ(nextAfter([&] { chr->isUsefulSkillAtAttack(record); }), untouched)
        << "a kind whose skill replaces the attack asks no gate at the attack";
}

// A kind reading its resume text, counting the reads.
class ReadingKind : public ChrParam {
public:
    void setIndividualParameterByJson(const Json::Value& json) override {
        // Counted before the member is checked, so a text with an unusable "n" still shows as a
        // read.
        ++reads;
        if (json.isMember("n") && json["n"].isInt()) n = json["n"].asInt();
    }
    int reads = 0;
    int n = 0;
};

TEST_F(KindFrameTest, TheResumeTextIsReadOnlyWhenThereIsOne) {
    useKinds({{3500, 35, kSureOnAttack, ""}});
    // The kinds so far keep no state of their own: they store an empty text.
    ChrParam* golem = place(kUserA, 3500, IXYH(10, 2, 0));
    Battle::UnitLocationInfo saved;
    ASSERT_TRUE(golem->setToUnitLocationInfo(saved));
    EXPECT_EQ(saved.indStr, "");

    struct Case {
        const char* text;
        int reads;
        int n;
    };
    // An empty text and one that doesn't parse never reach the kind. The string "4" is read once,
    // but isInt() rejects it and n stays 0.
    const Case cases[] = {{"", 0, 0}, {"{\"n\":4}", 1, 4}, {"{\"n\":\"4\"}", 1, 0}, {"not json", 0, 0}};
    for (const Case& c : cases) {
        // This object lives on the stack and isn't registered in the world, so the world, user and
        // unit ID are set by hand before the restart call.
        ReadingKind kind;
        kind.setBattleData(world.get());
        kind.setUserID(kUserA);
        kind.unitID = 3500;
        // Each case starts from the Golem's saved record and changes just the text.
        Battle::UnitLocationInfo record = saved;
        record.indStr = c.text;
        kind.setParamsForRestart(record);
        EXPECT_EQ(kind.reads, c.reads) << c.text;
        EXPECT_EQ(kind.n, c.n) << c.text;
    }
}

TEST_F(KindFrameTest, ARestartedKindUnitIsOfItsKindAgain) {
    useKinds({{6900, 69, kSureOnAttack, ""}, {4900, 49, kSureOnAttack, ""}});
    for (int unitID : {6900, 4900}) {
        ChrParam* chr = place(kUserA, unitID, IXYH(10, 2, 0));
        Battle::UnitLocationInfo record;
        ASSERT_TRUE(chr->setToUnitLocationInfo(record));
        // The saved record and the unit's info are enough to choose the class again; the first
        // unit is still on the field for comparison.
        ChrParam* again = ChrParam::createForRestartWithUnitLocationInfo(world.get(), *info(kUserA, unitID), record);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(typeid(*again), typeid(*chr));
        EXPECT_EQ(again->kindNumber, chr->kindNumber);
        // The copy was never pushed into the world, so the test has to free it.
        delete again;
    }
}

}  // namespace
