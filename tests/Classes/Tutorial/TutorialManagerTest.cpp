// The tutorial manager on the town's fixture: scripts written into a private
// resource folder, run through passes and callbacks; each case checks the
// step, the wait state, the return code and the requests the fake game
// server got.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../CastleTown/TownMenuKit.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Simulation/CLDB.h"
#include "CastleTown/UIBtlReport.h"
#include "Tutorial/TutorialManager.h"
#include "engine/io/FileUtils.h"

namespace {

using TM = TutorialManager;

// One record: id, wait, cmd and up to three parameters.
std::string rec(int id, const char* cmd, const char* p1 = "", const char* wait = "", const char* p2 = "",
                const char* p3 = "") {
    return std::string("{\"id\": ") + std::to_string(id) + ", \"wait\": \"" + wait + "\", \"cmd\": \"" + cmd +
           "\", \"param1\": \"" + p1 + "\", \"param2\": \"" + p2 + "\", \"param3\": \"" + p3 + "\"}";
}

class TutorialTest : public apitest::TownMenuTest {
protected:
    void SetUp() override {
        TownMenuTest::SetUp();
        scripts = root + "/tutorial/";
        std::filesystem::create_directories(scripts);
        engine::FileUtils::getInstance()->addSearchPath(scripts, true);
        gBattleClientInfo.clear(0);
        CLDB::ClearDummyCurrentUserIDForCheckReplay();
        setValues(R"({"id": 109, "key": "TUTORIAL_ADD_MONEY", "value": 100},
                     {"id": 9016, "key": "TUTORIAL_ADD_FOOD", "value": 1000})");
        // The town answers every tutorial request with nothing in particular.
        for (const char* act : {"user/setTutorial", "user/ttAddMoney", "user/ttAddFood", "user/ttFoodMax",
                                "news/createDefenseReport"})
            server.script(act, Json::Value(Json::objectValue));
    }
    void TearDown() override {
        if (TM::mpInstance) TM::mpInstance->quit();
        gBattleClientInfo.clear(0);
        CLDB::ClearDummyCurrentUserIDForCheckReplay();
        TownMenuTest::TearDown();
    }
    void writeFile(const std::string& name, const std::string& text) {
        std::ofstream out(scripts + name, std::ios::binary | std::ios::trunc);
        out << text;
    }
    // A manager of these records at `step`, in the scene and updated each frame.
    TM* start(const std::vector<std::string>& records, int step) {
        if (TM::mpInstance) TM::mpInstance->quit();
        std::string text = "{\"ParamArray\": [";
        for (size_t i = 0; i < records.size(); ++i) text += (i ? "," : "") + records[i];
        writeFile(TM::kScriptFile, text + "]}");
        TM* t = TM::create(step);
        if (t) {
            scene->addChild(t);
            t->scheduleUpdate();
        }
        return t;
    }
    // The acts the server got since `from` envelopes, once the queue is idle.
    std::vector<std::string> actsSince(size_t from) {
        // A forced batch leaves with the queue's next update.
        pump.step(2);
        EXPECT_TRUE(waitFor([&] { return idle(); }));
        std::vector<std::string> acts;
        const auto envelopes = server.envelopes();
        for (size_t i = from; i < envelopes.size(); ++i)
            for (const std::string& act : envelopes[i].acts()) acts.push_back(act);
        return acts;
    }
    Json::Value lastAction(const char* act) {
        const auto envelopes = server.envelopes();
        for (auto it = envelopes.rbegin(); it != envelopes.rend(); ++it)
            if (!it->action(act).isNull()) return it->action(act);
        return Json::Value();
    }

    std::string scripts;
};

// --- scripts × callbacks --------------------------------------------------------------------------

TEST_F(TutorialTest, PassesStopJumpAndEndAsTheirRecordsSay) {
    struct Case {
        const char* what;
        std::vector<std::string> script;
        int start;
        std::function<int(TM&)> act;
        int step;
        int state;
        int rc;
        std::vector<std::string> requests;
    } cases[] = {
        {"a non-empty wait stops after its command",
         {rec(1, "setFlag", "9", "tap"), rec(2, "setFlag", "10"), rec(3, "end")}, 1,
         [](TM& t) { return t.commandProc(false); }, 1, TM::kStateRunning, TM::kProcDone, {}},
        {"the next pass runs the following records",
         {rec(1, "setFlag", "9", "tap"), rec(2, "setFlag", "10"), rec(3, "setFlag", "11", "w"), rec(4, "end")}, 1,
         [](TM& t) { return t.commandProc(false), t.commandProc(true); }, 3, TM::kStateRunning, TM::kProcDone, {}},
        {"goto to a battle word does not run it; the record after the target runs",
         {rec(1, "goto", "5"), rec(5, "battleStart", "777"), rec(6, "setFlag", "12", "w")}, 1,
         [](TM& t) { return t.commandProc(false); }, 6, TM::kStateRunning, TM::kProcDone, {}},
        {"goto to a target that waits stops there",
         {rec(1, "goto", "5"), rec(5, "setFlag", "12", "w"), rec(6, "end")}, 1,
         [](TM& t) { return t.commandProc(false); }, 5, TM::kStateRunning, TM::kProcDone, {}},
        {"goto to a missing step ends the tutorial",
         {rec(1, "goto", "99"), rec(2, "setFlag", "1", "w")}, 1, [](TM& t) { return t.commandProc(false); }, 0,
         TM::kStateEnded, TM::kProcDone, {}},
        {"no record after the last ends the tutorial", {rec(1, "setFlag", "3")}, 1,
         [](TM& t) { return t.commandProc(false); }, 0, TM::kStateEnded, TM::kProcDone, {}},
        {"advancing past the last record ends it", {rec(1, "setFlag", "3", "w")}, 1,
         [](TM& t) { return t.commandProc(true); }, 0, TM::kStateEnded, TM::kProcDone, {}},
        {"battleStart waits for the battle's ready phase and returns 0",
         {rec(1, "battleStart", "777", "", "", "4"), rec(2, "end")}, 1,
         [](TM& t) { return t.commandProc(false); }, 1, TM::kStateBattleReady, TM::kProcBattleStart, {}},
        {"battleEndWait waits for the battle's end", {rec(1, "battleEndWait"), rec(2, "end")}, 1,
         [](TM& t) { return t.commandProc(false); }, 1, TM::kStateBattleEnd, TM::kProcDone, {}},
        {"battleGetFort waits for a fort", {rec(1, "battleGetFort"), rec(2, "end")}, 1,
         [](TM& t) { return t.commandProc(false); }, 1, TM::kStateFortCaptured, TM::kProcDone, {}},
        {"inputName returns 2 and waits for the name", {rec(1, "inputName", "", "in"), rec(2, "end")}, 1,
         [](TM& t) { return t.commandProc(false); }, 1, TM::kStateInputName, TM::kProcNameInput, {}},
        {"inputName without a wait lets the pass go on, still returning 2",
         {rec(1, "inputName"), rec(2, "setFlag", "4", "w")}, 1, [](TM& t) { return t.commandProc(false); }, 2,
         TM::kStateInputName, TM::kProcNameInput, {}},
        {"the name lets the script go on", {rec(1, "inputName", "", "in"), rec(2, "setFlag", "4", "w")}, 1,
         [](TM& t) { return t.commandProc(false), t.inputNameCallback(); }, 2, TM::kStateRunning, TM::kProcDone,
         {}},
        {"an unknown word does nothing", {rec(1, "noSuchWord", "", "w"), rec(2, "end")}, 1,
         [](TM& t) { return t.commandProc(false); }, 1, TM::kStateRunning, TM::kProcDone, {}},
        {"save with an empty parameter saves the current step", {rec(1, "save", "", "w"), rec(2, "end")}, 1,
         [](TM& t) { return t.commandProc(false); }, 1, TM::kStateRunning, TM::kProcDone, {"user/setTutorial"}},
        {"save 0 saves nothing", {rec(1, "save", "0", "w"), rec(2, "end")}, 1,
         [](TM& t) { return t.commandProc(false); }, 1, TM::kStateRunning, TM::kProcDone, {}},
        {"a non-numeric step reads 0 and saves nothing", {rec(1, "save", "five", "w"), rec(2, "end")}, 1,
         [](TM& t) { return t.commandProc(false); }, 1, TM::kStateRunning, TM::kProcDone, {}},
        {"interrupt with flags still clear idles", {rec(1, "interrupt"), rec(2, "end")}, 1,
         [](TM& t) { return t.commandProc(false); }, 1, TM::kStateIdle, TM::kProcDone, {}},
        {"defenseReport asks for the report and waits one frame for it",
         {rec(1, "defenseReport"), rec(2, "setFlag", "5", "w")}, 1, [](TM& t) { return t.commandProc(false); }, 1,
         TM::kStateDefenseReport, TM::kProcDone, {"news/createDefenseReport"}},
        {"callbacks of other states are not concerned", {rec(1, "setFlag", "1", "w"), rec(2, "end")}, 1,
         [](TM& t) {
             t.commandProc(false);
             const int results[] = {t.boughtWorkerCallback(1), t.boughtEggCallback(1), t.hatchEggCallback(1),
                                    t.forceHatchEggCallback(1), t.forceMakeCallback(), t.buguMakeStartCallback(1),
                                    t.hatchEggFinishCallback(), t.ghostCallback(), t.leaderCallback(),
                                    t.foodTapCallback("BldgFarm"), t.tboxTapCallback(), t.getExpCallback(),
                                    t.uiCloseCallback("UIShop"), t.battleNotEndCallback(), t.openLabCallback(),
                                    t.openShopCallback(), t.makeIronArmorCallback(),
                                    t.completedIronArmorCallback(), t.tapFriendTrnCallback(),
                                    t.castleLevelupCallback(1, 2), t.tutorialCheck(1, 2)};
             for (int r : results)
                 if (r != TM::kProcNotConcerned) return r;
             return TM::kProcNotConcerned;
         },
         1, TM::kStateRunning, TM::kProcNotConcerned, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TM* t = start(c.script, c.start);
        ASSERT_NE(t, nullptr);
        const size_t before = server.envelopeCount();
        const int rc = c.act(*t);
        EXPECT_EQ(rc, c.rc);
        EXPECT_EQ(t->mCurrentStep, c.step);
        EXPECT_EQ(player->mTutorial, c.step) << "every step change goes to the player";
        EXPECT_EQ(t->mWaitState, c.state);
        EXPECT_EQ(actsSince(before), c.requests);
    }
}

TEST_F(TutorialTest, ReadyStartsAtTheStepOrEndsWithEveryFlagAndFailsWithoutAScript) {
    player->mTutorialFlag = 6;
    TM* t = start({rec(5, "setFlag", "9", "w")}, 5);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->mCurrentStep, 5);
    EXPECT_EQ(t->getSavedStep(), 5);
    EXPECT_EQ(t->getTutorialFlags(), 6u) << "copied from the player";
    EXPECT_EQ(t->checkNextCommandType(), TM::kNextOther);

    t = start({rec(5, "setFlag", "9", "w")}, 7);
    ASSERT_NE(t, nullptr) << "a missing step still makes a manager";
    EXPECT_EQ(t->mCurrentStep, 0);
    EXPECT_EQ(t->mWaitState, TM::kStateEnded);
    EXPECT_EQ(t->getTutorialFlags(), 255u);
    EXPECT_EQ(t->checkNextCommandType(), TM::kNextOther) << "no current record";
    EXPECT_FALSE(TM::isTutorialManagerEnabled());

    t->quit();
    writeFile(TM::kScriptFile, "{\"ParamArray\": [{\"id\": 1, \"cmd\": ");
    EXPECT_EQ(TM::create(1), nullptr) << "an unreadable script makes no tutorial";
    EXPECT_EQ(TM::mpInstance, nullptr);
}

TEST_F(TutorialTest, BattleStartFillsTheBattleStartParameters) {
    struct Case {
        const char* opponent;
        const char* unit;
        const char* field;
        unsigned enemy;
        int leader;
        int fieldID;
    } cases[] = {
        {"777", "20010", "4", 777, 20010, 4},
        {"777", "", "", 777, 10000, 0},
        {"x", "abc", "0", 0, 10000, 0},
        {"12", "-3", "-1", 12, 10000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.opponent) + "/" + c.unit + "/" + c.field);
        gBattleClientInfo.clear(0);
        gBattleClientInfo.btlFieldID = 0;
        TM* t = start({rec(1, "battleStart", c.opponent, "", c.unit, c.field), rec(2, "end")}, 1);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->checkNextCommandType(), TM::kNextBattleStart);
        EXPECT_EQ(t->commandProc(false), TM::kProcBattleStart);
        EXPECT_EQ(gBattleClientInfo.battleMode, Battle::BattleMode::SiegeOffline);
        EXPECT_EQ(gBattleClientInfo.subMode, Battle::SubMode::None);
        EXPECT_EQ(gBattleClientInfo.enemyUserID, c.enemy);
        EXPECT_EQ(gBattleClientInfo.myTeam, 1);
        EXPECT_EQ(gBattleClientInfo.leaderUnitID, c.leader);
        EXPECT_EQ(gBattleClientInfo.btlFieldID, c.fieldID);
        EXPECT_EQ(gBattleClientInfo.memberCountA, 1);
        EXPECT_EQ(gBattleClientInfo.memberCountB, 1);
    }
}

// The seven interrupt scripts start at their first steps from the idle
// state; the level-up and the log-in ignore the state.
TEST_F(TutorialTest, EachInterruptStartsAtItsFirstStepOnce) {
    std::vector<std::string> script = {rec(1, "interrupt")};
    for (int bit = 1; bit <= TM::kInterruptCount; ++bit) {
        const int first = TM::kInterruptSteps[bit - 1];
        script.push_back(rec(first, "setFlag", std::to_string(bit).c_str(), "w"));
        script.push_back(rec(first + 1, "interrupt"));
    }
    struct Case {
        int bit;
        std::function<int(TM&)> trigger;
        bool needsIdle;
    } cases[] = {
        {1, [](TM& t) { return t.humanLevelupCallback(3); }, false},
        {2, [](TM& t) { return t.loginCallback(); }, false},
        {3, [](TM& t) { return t.openLabCallback(); }, true},
        {4, [](TM& t) { return t.openShopCallback(); }, true},
        {5, [](TM& t) { return t.makeIronArmorCallback(); }, true},
        {6, [](TM& t) { return t.completedIronArmorCallback(); }, true},
        {7, [](TM& t) { return t.tapFriendTrnCallback(); }, true},
    };
    player->setCastleLevel(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bit);
        const int first = TM::kInterruptSteps[c.bit - 1];
        player->mTutorialFlag = 0;
        TM* t = start(script, 1);
        ASSERT_NE(t, nullptr);
        // Running, not idle: only the level-up and the log-in start.
        t->commandProc(false);
        ASSERT_EQ(t->mWaitState, TM::kStateIdle);
        t->mWaitState = TM::kStateRunning;
        const int early = c.trigger(*t);
        EXPECT_EQ(early == TM::kProcNotConcerned, c.needsIdle);
        player->mTutorialFlag = 0;
        t = start(script, 1);
        t->commandProc(false);
        EXPECT_EQ(c.trigger(*t), TM::kProcDone);
        EXPECT_EQ(t->mCurrentStep, first);
        EXPECT_EQ(t->mWaitState, TM::kStateRunning);
        EXPECT_TRUE(t->checkTutorialFlag(c.bit));
        t->commandProc(true);
        EXPECT_EQ(t->mWaitState, TM::kStateIdle) << "back to idle, the other interrupts still to come";
        EXPECT_EQ(c.trigger(*t), TM::kProcNotConcerned) << "done once";
    }
}

TEST_F(TutorialTest, InterruptConditionsReadTheTownsWorkersLevelsAndCastle) {
    std::vector<std::string> script = {rec(1, "interrupt"), rec(20000, "setFlag", "1", "w"),
                                       rec(22000, "setFlag", "3", "w"), rec(40000, "setFlag", "2", "w")};
    TM* t = start(script, 1);
    t->commandProc(false);
    EXPECT_EQ(t->humanLevelupCallback(2), TM::kProcNotConcerned) << "only level 3";
    player->setCastleLevel(3);
    EXPECT_EQ(t->loginCallback(), TM::kProcNotConcerned) << "castle level above 3 only";
    player->mCastleInfo.setWorkerFlag(0, true);
    EXPECT_EQ(t->openLabCallback(), TM::kProcNotConcerned) << "the laboratory's worker is there already";
    player->mCastleInfo.setWorkerFlag(2, true);
    EXPECT_EQ(t->humanLevelupCallback(3), TM::kProcNotConcerned) << "the training ground's worker is there";
    EXPECT_EQ(t->mWaitState, TM::kStateIdle);
    player->mCastleInfo.setWorkerFlag(2, false);
    EXPECT_EQ(t->getExpCallback(), TM::kProcDone) << "no unit 10000: the collection starts interrupt 1";
    EXPECT_EQ(t->mCurrentStep, 20000);
}

// The last interrupt saves step 0 with every flag and ends; the save is no
// longer pending once its answer has arrived.
TEST_F(TutorialTest, TheLastInterruptSavesStepZeroWithEveryFlagAndEnds) {
    player->mTutorialFlag = 0xfe & ~(1 << 7);
    TM* t = start({rec(1, "interrupt"), rec(30000, "setFlag", "7"), rec(30001, "interrupt")}, 1);
    t->commandProc(false);
    const size_t before = server.envelopeCount();
    EXPECT_EQ(t->tapFriendTrnCallback(), TM::kProcDone);
    EXPECT_EQ(t->mWaitState, TM::kStateEnded);
    EXPECT_EQ(t->mCurrentStep, 0);
    EXPECT_EQ(player->mTutorial, 0);
    EXPECT_TRUE(t->isSavePending());
    ASSERT_EQ(actsSince(before), std::vector<std::string>{"user/setTutorial"});
    const Json::Value save = lastAction("user/setTutorial");
    EXPECT_EQ(save["tutorial"].asInt(), 0);
    EXPECT_EQ(save["tutorialFlag"].asUInt64(), 0xfeu);
    EXPECT_TRUE(waitFor([&] { return !t->isSavePending(); })) << "the answer clears it";
    pump.step(2);
    EXPECT_EQ(TM::mpInstance, t) << "an ended manager stays until a new ready";
    EXPECT_FALSE(TM::isTutorialManagerEnabled());
}

// An end asked for while the script runs (as a restart point asks) quits the
// manager only once no save is pending, and then as soon as its answer is in.
TEST_F(TutorialTest, AnEndWhileRunningQuitsOnceTheSaveIsAnswered) {
    testkit::ActionScript slow;
    slow.delayMs = 300;
    server.script("user/setTutorial", slow);
    TM* t = start({rec(1, "save", "", "w"), rec(2, "end")}, 1);
    t->commandProc(false);
    ASSERT_TRUE(t->isSavePending());
    t->theEnd();
    t->mWaitState = TM::kStateRunning;
    pump.step(2);
    EXPECT_EQ(TM::mpInstance, t) << "waits for the save";
    EXPECT_TRUE(waitFor([] { return TM::mpInstance == nullptr; })) << "quits once the save is answered";
}

TEST_F(TutorialTest, FortAndReportWaitsEndInTheFrameTheirFlagIsSet) {
    TM* t = start({rec(1, "battleGetFort"), rec(2, "setFlag", "5", "w")}, 1);
    t->commandProc(false);
    pump.step(2);
    EXPECT_EQ(t->mWaitState, TM::kStateFortCaptured);
    t->mbFortTaken = true;
    pump.step(1);
    EXPECT_EQ(t->mCurrentStep, 2);
    EXPECT_FALSE(t->mbFortTaken);

    t = start({rec(1, "defenseReport"), rec(2, "setFlag", "5", "w")}, 1);
    t->commandProc(false);
    EXPECT_TRUE(t->isReportCreated());
    EXPECT_EQ(CslTown::UIBtlReport::sTabNo, 0);
    pump.step(1);
    EXPECT_EQ(t->mCurrentStep, 2);
    EXPECT_EQ(t->mWaitState, TM::kStateRunning);
}

// --- requests ---------------------------------------------------------------------------------------

TEST_F(TutorialTest, TheGiftsGoOutOnlyWhenThePlayerNeedsThem) {
    loadSampleTables();
    setValues(R"({"id": 109, "key": "TUTORIAL_ADD_MONEY", "value": 100},
                 {"id": 9016, "key": "TUTORIAL_ADD_FOOD", "value": 1000})");
    setCastles(5000);
    player->setCastleLevel(1);
    ASSERT_EQ(player->getKeenMax(), 5000);
    struct Case {
        const char* what;
        const char* word;
        int keen;
        int food;
        std::vector<std::string> requests;
        int keenAfter;  // -1: as before
    } cases[] = {
        {"money up to the gift", "addMoney100", 40, 0, {"user/ttAddMoney"}, 140},
        {"money above the gift", "addMoney100", 101, 0, {}, -1},
        {"food below the threshold", "addFood1000", 0, 999, {"user/ttAddFood"}, -1},
        {"food at the threshold", "addFood1000", 0, 1000, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->mKeenCount = c.keen;
        player->mFoodCount = c.food;
        TM* t = start({rec(1, c.word, "", "w"), rec(2, "end")}, 1);
        const size_t before = server.envelopeCount();
        t->commandProc(false);
        EXPECT_EQ(player->getKeenCount(), c.keenAfter < 0 ? c.keen : c.keenAfter);
        EXPECT_EQ(player->getFoodCount(), c.food) << "the food comes with the server's answer";
        EXPECT_EQ(actsSince(before), c.requests);
    }
    // Near the capacity the gift fills it; at the capacity nothing is left to give.
    setCastles(90);
    for (int keen : {60, 90}) {
        SCOPED_TRACE(keen);
        player->mKeenCount = keen;
        TM* t = start({rec(1, "addMoney100", "", "w"), rec(2, "end")}, 1);
        const size_t before = server.envelopeCount();
        t->commandProc(false);
        EXPECT_EQ(player->getKeenCount(), 90);
        EXPECT_EQ(actsSince(before), keen < 90 ? std::vector<std::string>{"user/ttAddMoney"}
                                               : std::vector<std::string>{});
    }
}

TEST_F(TutorialTest, FoodMaxFillsTheStoreOnlyWithRoom) {
    loadSampleTables();
    const int max = player->getFoodMax();
    ASSERT_GT(max, 0);
    for (int food : {max, 0}) {
        SCOPED_TRACE(food);
        player->mFoodCount = food;
        TM* t = start({rec(1, "foodMax", "", "w"), rec(2, "end")}, 1);
        const size_t before = server.envelopeCount();
        t->commandProc(false);
        EXPECT_EQ(player->getFoodCount(), max);
        EXPECT_EQ(actsSince(before), food == max ? std::vector<std::string>{}
                                                 : std::vector<std::string>{"user/ttFoodMax"});
    }
}

TEST_F(TutorialTest, SaveSendsTheStepAndTheFlagsAsAnUnsigned64BitNumber) {
    player->mTutorialFlag = 0x7fffffff;
    TM* t = start({rec(3, "setFlag", "40"), rec(4, "save", "12", "w"), rec(5, "end")}, 3);
    const size_t before = server.envelopeCount();
    t->commandProc(false);
    EXPECT_TRUE(t->isSavePending());
    EXPECT_EQ(t->getSavedStep(), 12);
    EXPECT_EQ(actsSince(before), std::vector<std::string>{"user/setTutorial"});
    const Json::Value save = lastAction("user/setTutorial");
    EXPECT_EQ(save["tutorial"].asInt(), 12);
    ASSERT_TRUE(save["tutorialFlag"].isUInt64());
    EXPECT_EQ(save["tutorialFlag"].asUInt64(), 0x7fffffffull | (1ull << 40));
    EXPECT_FALSE(t->isSavePending()) << "cleared by the answer";
}

// --- the replay -------------------------------------------------------------------------------------

TEST_F(TutorialTest, ReplayLoadsTheSampleRecordingAndWaitsForItsReadyPhase) {
    TM* t = start({rec(5, "replay", "7"), rec(6, "battleEndWait"), rec(7, "end")}, 5);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->checkNextCommandType(), TM::kNextReplay);
    EXPECT_EQ(t->commandProc(false), TM::kProcDone);
    EXPECT_EQ(t->mWaitState, TM::kStateBattleReady);
    EXPECT_EQ(t->mCurrentStep, 5);
    EXPECT_EQ(gBattleClientInfo.battleMode, Battle::BattleMode::Replay);
    EXPECT_EQ(static_cast<int>(gBattleClientInfo.subMode), 7);
    EXPECT_EQ(gBattleClientInfo.name, "UserName");
    ASSERT_TRUE(gBattleClientInfo.replayData.isEffective());
    std::vector<unsigned> team2;
    ASSERT_GT(gBattleClientInfo.replayData.getUserIDWithTeamIndex(team2, 2), 0);
    EXPECT_EQ(CLDB::GetCurrentUserID(), team2.front()) << "the viewer stands in for the second team";
    // Skipping the replay jumps to the step it named.
    EXPECT_EQ(t->battleNotEndCallback(), TM::kProcDone);
    EXPECT_EQ(t->mWaitState, TM::kStateEnded) << "step 7 ends the tutorial";
}

TEST_F(TutorialTest, ARefusedReplayLetsTheScriptGoOnToTheTown) {
    const std::string big(TM::kMaxReplayTextSize + 4, 'A');
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"not Base64", "cd**not base64**"},
        {"spaces inside", "Y2Qg AAAA"},
        {"Base64 of no replay", "aGVsbG8gd29ybGQ="},
        {"empty", ""},
        {"above the cap", big},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(TM::kReplayFile, c.text);
        gBattleClientInfo.clear(0);
        TM* t = start({rec(5, "replay", "7", "battle"), rec(6, "setFlag", "9", "w"), rec(7, "end")}, 5);
        EXPECT_EQ(t->commandProc(false), TM::kProcDone);
        EXPECT_EQ(t->mCurrentStep, 6) << "the record after the replay runs";
        EXPECT_EQ(t->mWaitState, TM::kStateRunning);
        EXPECT_NE(t->checkNextCommandType(), TM::kNextReplay);
        EXPECT_EQ(gBattleClientInfo.battleMode, Battle::BattleMode::None);
        EXPECT_FALSE(gBattleClientInfo.replayData.isEffective());
    }
}

// A script whose jumps go round without waiting ends instead of hanging.
TEST_F(TutorialTest, AScriptThatGoesRoundWithoutWaitingEnds) {
    TM* t = start({rec(1, "goto", "3"), rec(2, "goto", "1"), rec(3, "setFlag", "1")}, 1);
    EXPECT_EQ(t->commandProc(false), TM::kProcDone);
    EXPECT_EQ(t->mWaitState, TM::kStateEnded);
}

TEST_F(TutorialTest, FlagsOutsideTheirRangeChangeNothing) {
    TM* t = start({rec(1, "setFlag", "64"), rec(2, "setFlag", ""), rec(3, "setFlag", "-1"), rec(4, "setFlag", "63", "w")},
                  1);
    t->commandProc(false);
    EXPECT_EQ(t->getTutorialFlags(), 1ull << 63);
    t->setTutorialFlag(64);
    t->clearTutorialFlag(-1);
    EXPECT_FALSE(t->checkTutorialFlag(64));
    EXPECT_EQ(t->getTutorialFlags(), 1ull << 63);
    EXPECT_EQ(static_cast<uint64_t>(player->mTutorialFlag), 1ull << 63) << "copied to the player";
}

}  // namespace
