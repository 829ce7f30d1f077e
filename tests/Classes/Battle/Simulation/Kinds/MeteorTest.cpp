// The Witch's meteors: where they fall, how many stand, their two strikes,
// their life and their resume text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/Kinds/ChrParamWitch.h"
#include "KindFixture.h"
#include "Util/JsonValue.h"

namespace {

using BtlServer::ChrParamWitch;
using BtlServer::ChrParamWitchMeteor;
using kindtest::KindFixture;
using Lines = std::vector<std::string>;

constexpr int kWitch = 9300;
// The meteor's record has to be entered under this ID, because the Witch's record names no other
// unit for her to call.
constexpr int kMeteor = ChrParamWitch::kDefaultMeteorUnitID;

class MeteorTest : public KindFixture {
protected:
    void SetUp() override {
        KindFixture::SetUp();
        // Two meteors at most, two cells behind the target, radii 2 and 1, falling 4 frames.
        useKinds({{kWitch, 93,
                   "\"nskillWhen\":3,\"nskillPercent\":100,\"nskillParam1\":2,\"nskillParam2\":2,"
                   "\"nskillParam3\":1,\"nskillParam4\":2,\"nskillStartFrame\":4,\"nskillPostWaitFrame\":10"},
                  {kMeteor, 94,
                   "\"nskillParam1\":50,\"nskillParam2\":50,\"nskillParam3\":200,\"nskillParam4\":3,"
                   "\"nskillParam5\":7,\"nskillAtkScale\":100"}});
        witch = static_cast<ChrParamWitch*>(place(kUserA, kWitch, IXYH(4, 5, 0)));
        // Keeps the Witch from calling meteors by herself, so each one in a test comes from an
        // explicit call or from standing().
        witch->thinkWaitFrame = 1000000;
    }
    // The Witch calls a meteor at the target; the meteor, or null.
    ChrParamWitchMeteor* call(const BtlServer::Object& target) {
        const size_t before = madeChrIDs.size();
        if (!witch->think_UseSkillWithShootCancel(witch->getUnitInfo(), {target.getChrID()})) return nullptr;
        collect();
        if (madeChrIDs.size() != before + 1) return nullptr;
        return static_cast<ChrParamWitchMeteor*>(world->getChrParam(madeChrIDs.back()));
    }
    // A standing meteor placed by hand at the cell.
    ChrParamWitchMeteor* standing(const IXYH& cell) {
        auto* meteor = static_cast<ChrParamWitchMeteor*>(place(kUserA, kMeteor, cell));
        // Skips the fall and both strikes. A falling meteor occupies no cell, so the collision has
        // to be written by hand here, or the meteor would not block its cell as one that landed by
        // itself does.
        meteor->miStep = ChrParamWitchMeteor::kStepStanding;
        meteor->writeCollision();
        return meteor;
    }
    ChrParamWitch* witch = nullptr;
};

TEST_F(MeteorTest, MeteorsKeepACellApartAndFallOnTheBaseCellWhenEveryCandidateIsBlocked) {
    BtlServer::ChrParam* target = placeEnemy(kTarget, 20, 5);
    target->thinkWaitFrame = 1000000;
    ChrParamWitchMeteor* first = call(*target);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getMyIPos(), IXYH(18, 5, 0)) << "two cells behind the target";
    ChrParamWitchMeteor* second = call(*target);
    ASSERT_NE(second, nullptr);
    // Rows 4 and 6 touch the first meteor in row 5, so the nearest free choice in the column is
    // two rows away, in row 3.
    EXPECT_EQ(second->getMyIPos(), IXYH(18, 3, 0)) << "every cell next to the first is skipped, diagonals too";

    // The limit is raised to 9 so that four standing meteors and a fifth can exist together. With
    // the limit of 2, the call would end older ones and free their cells.
    useKinds({{kWitch, 93, "\"nskillWhen\":3,\"nskillPercent\":100,\"nskillParam1\":2,\"nskillParam4\":9"},
              {kMeteor, 94, ""}});
    witch = static_cast<ChrParamWitch*>(place(kUserA, kWitch, IXYH(4, 5, 0)));
    target = placeEnemy(kTarget, 20, 5);
    // The four stand on the corners around the base cell (18, 5), so each cell of column 18 from
    // row 3 to row 7 touches at least one: row 3 touches (17, 4) and row 7 touches (17, 6). The
    // base cell is used although it is blocked too.
    for (const IXYH& at : {IXYH(17, 4, 0), IXYH(19, 4, 0), IXYH(17, 6, 0), IXYH(19, 6, 0)}) standing(at);
    ChrParamWitchMeteor* blocked = call(*target);
    ASSERT_NE(blocked, nullptr);
    EXPECT_EQ(blocked->getMyIPos(), IXYH(18, 5, 0));
}

TEST_F(MeteorTest, AThirdCallEndsTheOldestMeteorFirst) {
    BtlServer::ChrParam* target = placeEnemy(kTarget, 20, 5);
    target->thinkWaitFrame = 1000000;
    ChrParamWitchMeteor* first = call(*target);
    ChrParamWitchMeteor* second = call(*target);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Leaves only what the third call sends, so the counts below show one end step and one call.
    lines.clear();
    ChrParamWitchMeteor* third = call(*target);
    ASSERT_NE(third, nullptr);
    // No frame has been stepped, so the ended meteor still exists and can be read. It also means
    // that meteors still falling count towards the limit.
    EXPECT_EQ(first->miStep, ChrParamWitchMeteor::kStepTimedOut);
    EXPECT_TRUE(first->isEnableErase());
    EXPECT_FALSE(second->isEnableErase());
    // The oldest must be ended before the new cell is searched. In the other order, its cell and
    // those around it would still be blocked.
    EXPECT_EQ(third->getMyIPos(), IXYH(18, 5, 0)) << "the cell the oldest left is free again";
    EXPECT_EQ(commandLines("nskl 94 7", 0).size(), 1u);
    EXPECT_EQ(commandLines("nskl 93 1", 0).size(), 1u);
}

TEST_F(MeteorTest, TheMeteorFallsStrikesTheGroundThenTheAirAndOnlyThenStandsAsAUnit) {
    auto* ground = recorderEnemy(kTarget, 17, 5);
    auto* sky = recorderEnemy(kSkyTarget, 19, 6, 3);
    auto* aim = recorderEnemy(kTarget, 20, 5);
    BtlServer::BuildingParam* block =
        world->buildBuilding(DataBase::BUILDING_TYPE_RNBLK, 0, IXYH(18, 4, 0), Battle::IChrSize());
    ASSERT_NE(block, nullptr);
    // Enough hit points to survive both strikes, so that the loss from each one can be compared.
    block->setHp(1000000);
    const int from = world->getCurrentFrame();
    ChrParamWitchMeteor* meteor = call(*aim);
    ASSERT_NE(meteor, nullptr);
    EXPECT_EQ(meteor->miRadiusX, 2);
    EXPECT_EQ(meteor->miRadiusY, 1);
    EXPECT_EQ(meteor->invincibleFrame, 14);
    EXPECT_FALSE(meteor->isTargetOfAttack(static_cast<int>(aim->getChrID())));
    EXPECT_EQ(cellOf(meteor), 0u) << "it blocks nobody while it falls";
    int groundHp = 0;
    for (int i = 0; i < 20; ++i) {
        frame();
        // Catches the building's hit points between the two strikes, in the first frame after the
        // ground strike. Zero means not caught yet, and the test for it keeps later frames from
        // overwriting the value.
        if (meteor->miStep == ChrParamWitchMeteor::kStepGroundStruck && groundHp == 0) groundHp = block->getHp();
        if (meteor->miStep != ChrParamWitchMeteor::kStepStanding) {
            EXPECT_FALSE(meteor->isTargetOfAttack(static_cast<int>(aim->getChrID()))) << i;
        }
    }
    // The meteor lands after the 4 frames of nskillStartFrame, and its third step follows
    // nskillParam4, 3 frames, later on frame 7, carrying the radii 2 and 1. The ground strike
    // comes one frame after that, on frame 8.
    EXPECT_EQ(skillSteps(94, from), (Lines{"0 nskl 94 1 0 0", "4 nskl 94 2 7 0", "7 nskl 94 3 2 1"}));
    DataBase::PowerParam power = meteor->getPowAtk();
    const DataBase::PowerParam groundPower = power;
    // The air strike uses the 200 percent of nskillParam3, so the flyer takes twice what the
    // ground unit took, and 8 frames later.
    power.scaleWithPercent(200);
    EXPECT_EQ(hitsOf(ground->getChrID(), from), (Lines{"8 " + std::to_string(groundPower.calculated) + " 14"}));
    EXPECT_EQ(hitsOf(sky->getChrID(), from), (Lines{"16 " + std::to_string(power.calculated) + " 14"}));
    EXPECT_EQ(hits.front().attackerUnitID, kWitch) << "struck in the Witch's name";
    EXPECT_LT(groundHp, 1000000);
    EXPECT_LT(block->getHp(), groundHp) << "a building is struck by both passes";
    EXPECT_EQ(meteor->miStep, ChrParamWitchMeteor::kStepStanding);
    EXPECT_TRUE(meteor->isTargetOfAttack(static_cast<int>(aim->getChrID())));
    // Once it stands, the meteor can be attacked and its cell holds its own ID, so it blocks
    // others from then on.
    EXPECT_EQ(cellOf(meteor), meteor->getChrID());
}

TEST_F(MeteorTest, AStandingMeteorTimesOutWhenItsLifeRunsOut) {
    ChrParamWitchMeteor* meteor = standing(IXYH(18, 5, 0));
    meteor->miLifeFrame = 3;
    // Kept because the meteor is deleted in the same frame in which its life ends, and its pointer
    // is dead after that.
    const unsigned id = meteor->getChrID();
    const int from = world->getCurrentFrame();
    frames(2);
    EXPECT_TRUE(skillSteps(94, from).empty());
    frame();
    EXPECT_EQ(skillSteps(94, from), (Lines{"3 nskl 94 7 0 0"}));
    EXPECT_EQ(world->getObject(id), nullptr) << "gone with the frame";
}

TEST_F(MeteorTest, TheResumeTextKeepsAStandingMeteorAndClampsBadValues) {
    ChrParamWitchMeteor* meteor = standing(IXYH(18, 5, 0));
    meteor->miRadiusX = 2;
    meteor->miRadiusY = 1;
    meteor->miLifeFrame = 100;
    Json::Value saved;
    meteor->getIndividualParameterToJsonValue(saved);
    // Step 6 is the standing step. The key names are part of saved battles, so renaming one would
    // lose that value on resume.
    EXPECT_EQ(Util::JsonValue::toCompactString(saved), "{\"miLifeFrame\":100,\"miRadiusX\":2,\"miRadiusY\":1,\"miStep\":6}");

    const auto units = saveUnits();
    // The number has to be taken before the units are restored: it is what leads from the saved
    // meteor to the new object.
    const int number = world->getObjectNumberWithChrIDForRestart(meteor->getChrID());
    restoreUnits(units);
    auto* again = static_cast<ChrParamWitchMeteor*>(restored(number));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->miStep, 6);
    EXPECT_EQ(again->miRadiusX, 2);
    EXPECT_EQ(again->miRadiusY, 1);
    EXPECT_EQ(again->miLifeFrame, 100);
    // A restored meteor announces the step it is in, so whoever follows the lines learns that it
    // stands without seeing the fall again.
    EXPECT_EQ(skillSteps(94, 0), (Lines{"0 nskl 94 6 0 0"}));

    struct Case {
        const char* text;
        int step, rx, ry, life;
    };
    const Case cases[] = {
        {"{\"miStep\":99,\"miRadiusX\":0,\"miRadiusY\":-5,\"miLifeFrame\":-3}", 8, 1, 1, 0},
        {"{\"miStep\":-1,\"miRadiusX\":99999,\"miRadiusY\":\"2\"}", 1, 64, 1, 100},
        {"[1,2]", 6, 2, 1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A bare meteor outside any world is enough, since reading the text touches only its own
        // fields. It starts from valid values so that kept ones can be told from clamped ones.
        ChrParamWitchMeteor one;
        one.miStep = 6;
        one.miRadiusX = 2;
        one.miRadiusY = 1;
        one.miLifeFrame = 100;
        Json::Value json;
        ASSERT_TRUE(Util::JsonValue::parse(c.text, json));
        one.setIndividualParameterByJson(json);
        EXPECT_EQ(one.miStep, c.step);
        EXPECT_EQ(one.miRadiusX, c.rx);
        EXPECT_EQ(one.miRadiusY, c.ry);
        EXPECT_EQ(one.miLifeFrame, c.life);
    }
}

}  // namespace
