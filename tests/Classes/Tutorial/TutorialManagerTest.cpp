// The tutorial manager on the town's fixture: scripts written into a private
// resource folder, run through passes and callbacks; each case checks the
// step, the wait state, the return code and the requests the fake game
// server got.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../CastleTown/TownMenuKit.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleSceneBase.h"
#include "BattleEntry/AuiCtrl.h"
#include "CastleTown/BldgUI.h"
#include "CastleTown/ui/CsltSpotLight.h"
#include "CastleTown/CslTownUI.h"
#include "CastleTown/DeployUnit.h"
#include "CastleTown/DeployUnitEditorMain.h"
#include "CastleTown/CsltUIDefense.h"
#include "CastleTown/ui/UISavingTimeDialog.h"
#include "CastleTown/ui/CslTownAssistPtRecoveryCtrl.h"
#include "CastleTown/ui/UIAssistPtRecoveryDialog.h"
#include "CastleTown/growth/FoodGrowCtrl.h"
#include "Animation/AnmNode.h"
#include "Animation/Creator.h"
#include "Tutorial/TutorialCursor.h"
#include "Tutorial/TutorialUI.h"
#include "Util/SaveData.h"
#include "engine/render/DrawRecorder.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Label.h"
#include "Battle/Simulation/CLDB.h"
#include "CastleTown/UIBtlReport.h"
#include "Chat/UIPresentPageVer.h"
#include "Tutorial/TutorialManager.h"
#include "engine/io/FileUtils.h"

namespace {

using TM = TutorialManager;

// One record: id, wait, cmd and up to three parameters.
std::string rec(int id, const char* cmd, const char* p1 = "", const char* wait = "", const char* p2 = "",
                const char* p3 = "") {
    // The id is written as a bare number and everything else as quoted text, with nothing escaped,
    // so a quote or backslash in an argument would break the JSON. Mind the argument order: param1
    // comes before wait. rec(1, "setFlag", "9", "tap") gives id 1, wait "tap", cmd "setFlag",
    // param1 "9" and empty param2 and param3.
    return std::string("{\"id\": ") + std::to_string(id) + ", \"wait\": \"" + wait + "\", \"cmd\": \"" + cmd +
           "\", \"param1\": \"" + p1 + "\", \"param2\": \"" + p2 + "\", \"param3\": \"" + p3 + "\"}";
}

// One record with all five parameters.
std::string rec5(int id, const char* cmd, const char* wait, const char* p1, const char* p2 = "", const char* p3 = "",
                 const char* p4 = "", const char* p5 = "") {
    // Here wait comes before the first parameter, the reverse of rec. rec5(1, "tapCursor", "",
    // "NC_dragon") is a record that does not wait and names NC_dragon; the same arguments passed
    // to rec would leave param1 empty and make "NC_dragon" the wait, which stops the pass.
    return std::string("{\"id\": ") + std::to_string(id) + ", \"wait\": \"" + wait + "\", \"cmd\": \"" + cmd +
           "\", \"param1\": \"" + p1 + "\", \"param2\": \"" + p2 + "\", \"param3\": \"" + p3 +
           "\", \"param4\": \"" + p4 + "\", \"param5\": \"" + p5 + "\"}";
}

// A battle scene that keeps what the tutorial asked of it.
class RecordingBattle : public BattleSceneBase {
public:
    // Stores the flag without calling the base class, so the battlePause case can read it back
    // through paused with no battle running.
    void setPause(bool on) override { paused = on; }
    bool isPaused() const override { return paused; }
    bool paused = false;
};

// The fixture keeps one manager at a time through the static TM::mpInstance. A case builds its
// script with rec or rec5, hands it to start, drives it with commandProc, a callback or pumped
// frames, and then reads the manager's fields. Since the instance and the battle globals outlive a
// single test, both ends of the fixture reset them.
class TutorialTest : public apitest::TownMenuTest {
protected:
    // The base part runs first because root, server, master and player, which the lines below and
    // the cases use, belong to the base fixtures.
    void SetUp() override {
        TownMenuTest::SetUp();
        scripts = root + "/tutorial/";
        std::filesystem::create_directories(scripts);
        // start hands the manager a step and no path, and writeFile stores under bare names. This
        // search path is what connects the two: without it the scripts written here would not be
        // found.
        engine::FileUtils::getInstance()->addSearchPath(scripts, true);
        // Both are process-wide state that battleStart and replay records write to. They are
        // cleared here and again in TearDown, so neither an earlier test nor a later one sees a
        // battle mode or a replaced user ID from this one.
        gBattleClientInfo.clear(0);
        CLDB::ClearDummyCurrentUserIDForCheckReplay();
        // The navigator's character and the cursors are models of the packaged list.
        AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
        // The model list is appended before the models are set up from it. If the append fails,
        // the fatal assertion leaves SetUp and gtest skips the test body but still calls TearDown,
        // which therefore has to cope with a half-built fixture.
        creator->init();
        ASSERT_TRUE(creator->appendByJson("AnmETC.json"));
        creator->setUpCrMdlModels();
        // The money and food amounts the addMoney100 and addFood1000 words work with. The gift
        // case sets the same two again after loadSampleTables.
        setValues(R"({"id": 109, "key": "TUTORIAL_ADD_MONEY", "value": 100},
                     {"id": 9016, "key": "TUTORIAL_ADD_FOOD", "value": 1000})");
        // The town answers every tutorial request with nothing in particular.
        for (const char* act : {"user/setTutorial", "user/ttAddMoney", "user/ttAddFood", "user/ttFoodMax",
                                "news/createDefenseReport"})
            server.script(act, Json::Value(Json::objectValue));
    }
    // The manager quits before the base fixture is torn down, while the scene and player it works
    // on still exist. The null check covers cases that end without one, such as a refused script
    // or a manager that quit by itself.
    void TearDown() override {
        if (TM::mpInstance) TM::mpInstance->quit();
        gBattleClientInfo.clear(0);
        CLDB::ClearDummyCurrentUserIDForCheckReplay();
        TownMenuTest::TearDown();
    }
    // Truncation matters in the cases that loop: a shorter script written over a longer one must
    // not keep the old tail. Binary mode keeps replay text byte for byte. The stream closes when
    // the function returns, so the file is complete before the manager reads it.
    void writeFile(const std::string& name, const std::string& text) {
        std::ofstream out(scripts + name, std::ios::binary | std::ios::trunc);
        out << text;
    }
    // The defence editor opened from the town on a saved placement of one
    // unit, once it shows its view mode; null when it does not.
    DeployUnit::EditorMain* openDefenceEditor() {
        // The sample tables are loaded first and the two arrays below are then initialised on
        // their own, so the unit table in effect holds just 10000, the leader, and 20001, the
        // placed unit.
        loadSampleTables();
        const bool tables =
            master->mMasterSummonsBallArray.initWithJsonFile("MasterSummonsBall.json") &&
            master->mMasterUnitParameterArray.initWithJsonText(std::string(R"({"ParamArray":[
              {"ID":10000,"cost":1,"tapAction":1,"iconTex":"icon_hero.png"},
              {"ID":20001,"cost":2,"tapAction":1,"iconTex":"icon_hero.png"}]})"));
        // A failure comes back as null and not as a gtest failure, because fatal assertions need a
        // function returning void. The callers turn null into a failure with ASSERT_NE.
        if (!tables) return nullptr;
        setValues(R"({"id": 1, "key": "DEFENCE_INTERCEPT_MAX", "value": 1})");
        CslTown::SetCurrentUserID(4242);
        setUnitCount(2);
        // One unit, 20001, stands on the field, and the same ID appears in unitArray and in
        // locArray. The live-editor case depends on this: its defWaitPutUnit record ends a frame
        // later because a unit is already placed.
        player->mDefenseData = R"({"ver":20150220,"unitArray":[20001],"leaderUnitID":10000,"strategy":0,)"
                               R"("fieldIdx":2,"locArray":[{"unitID":20001,"x":3,"y":1,"h":0}],)"
                               R"("baseArray":[{"x":3,"y":2}]})";
        player->mDefenseCostLevel = 2;
        controller->setupUI();
        CslTownUI* ui = controller->getTownUI();
        if (!ui) return nullptr;
        // Opens the editor in the town UI. The helper leaves it open, so a case that uses it has
        // to call setupDeployMain(false) when it is finished.
        ui->setupDeployMain(true);
        DeployUnit::EditorMain* editor = ui->getDeployEditor();
        // The editor reaches its view step over several frames, so the wait pumps until then.
        // Handing it out earlier would let a case look for panels and buttons that are not there
        // yet.
        if (!editor || !waitFor([&] { return editor->getStep() == DeployUnit::EditorMain::STEP_VIEW; }))
            return nullptr;
        return editor;
    }
    // A manager of these records at `step`, in the scene and updated each frame.
    TM* start(const std::vector<std::string>& records, int step) {
        // Any manager left from an earlier call is quit here, so a pointer returned by a previous
        // start must not be used after the next one. Cases that loop simply take the new pointer.
        if (TM::mpInstance) TM::mpInstance->quit();
        std::string text = "{\"ParamArray\": [";
        // The comma goes in front of every record but the first, so two records A and B become
        // {"ParamArray": [A,B]} with no trailing comma.
        for (size_t i = 0; i < records.size(); ++i) text += (i ? "," : "") + records[i];
        writeFile(TM::kScriptFile, text + "]}");
        // Creating the manager sets the step but does not run its record: a manager made at a
        // setFlag 9 record still has the player's flags unchanged. The first command runs when the
        // case calls commandProc. The result is null when the script cannot be read.
        TM* t = TM::create(step);
        if (t) {
            // Waits that end on a frame, such as those for a fort, a timer or a widget, are
            // checked in the manager's update. Without the scene and the scheduled update, pumping
            // frames would not move the script.
            scene->addChild(t);
            t->scheduleUpdate();
        }
        return t;
    }
    // The acts the server got since `from` envelopes, once the queue is idle.
    std::vector<std::string> actsSince(size_t from) {
        // A forced batch leaves with the queue's next update.
        pump.step(2);
        // A non-fatal check, since this function returns a value and ASSERT macros need void. On a
        // timeout the failure is recorded and the acts received so far are still returned.
        EXPECT_TRUE(waitFor([&] { return idle(); }));
        std::vector<std::string> acts;
        const auto envelopes = server.envelopes();
        // One envelope can carry several acts, so the result is a flat list in the order they were
        // received. The argument is an envelope count taken before the action under test, which
        // keeps earlier traffic out of the comparison.
        for (size_t i = from; i < envelopes.size(); ++i)
            for (const std::string& act : envelopes[i].acts()) acts.push_back(act);
        return acts;
    }
    // Searches from the newest envelope back, so after repeated saves it gives the latest one. The
    // result is a null JSON value when no envelope holds the act.
    Json::Value lastAction(const char* act) {
        const auto envelopes = server.envelopes();
        for (auto it = envelopes.rbegin(); it != envelopes.rend(); ++it)
            if (!it->action(act).isNull()) return it->action(act);
        return Json::Value();
    }

    // Ends with a slash, so writeFile can append a file name directly.
    std::string scripts;
};

// --- scripts × callbacks --------------------------------------------------------------------------

TEST_F(TutorialTest, PassesStopJumpAndEndAsTheirRecordsSay) {
    // One row is a script, the step to start at, the action to perform and what must hold
    // afterwards. The action's return value is compared with rc. A step of 0 is what an ended
    // tutorial shows, and an empty requests list means that nothing may be sent, not that it goes
    // unchecked.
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
             // The first pass puts the script into the running state, in which none of these
             // callbacks is awaited. Elements of a braced list are evaluated from left to right,
             // so the callbacks run in the written order on one manager, and one that moved the
             // script would disturb those after it.
             t.commandProc(false);
             const int results[] = {t.boughtWorkerCallback(1), t.boughtEggCallback(1), t.hatchEggCallback(1),
                                    t.forceHatchEggCallback(1), t.forceMakeCallback(), t.buguMakeStartCallback(1),
                                    t.hatchEggFinishCallback(), t.ghostCallback(), t.leaderCallback(),
                                    t.foodTapCallback("BldgFarm"), t.tboxTapCallback(), t.getExpCallback(),
                                    t.uiCloseCallback("UIShop"), t.battleNotEndCallback(), t.openLabCallback(),
                                    t.openShopCallback(), t.makeIronArmorCallback(),
                                    t.completedIronArmorCallback(), t.tapFriendTrnCallback(),
                                    t.castleLevelupCallback(1, 2), t.tutorialCheck(1, 2)};
             // The first code that differs is returned, so a failing row reports that code instead
             // of a plain false.
             for (int r : results)
                 if (r != TM::kProcNotConcerned) return r;
             return TM::kProcNotConcerned;
         },
         1, TM::kStateRunning, TM::kProcNotConcerned, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh manager and script for each row, so no step, flag or wait state carries over
        // from the row before.
        TM* t = start(c.script, c.start);
        ASSERT_NE(t, nullptr);
        // Counted after the manager was created and before the action, so that just the requests
        // caused by the action are compared.
        const size_t before = server.envelopeCount();
        const int rc = c.act(*t);
        EXPECT_EQ(rc, c.rc);
        EXPECT_EQ(t->mCurrentStep, c.step);
        // The player keeps its own copy of the step. It must match after stops, jumps and ends
        // alike, including the 0 of an ended tutorial.
        EXPECT_EQ(player->mTutorial, c.step) << "every step change goes to the player";
        EXPECT_EQ(t->mWaitState, c.state);
        // This has to come last. actsSince pumps frames, and a frame can end a wait: the
        // defenseReport row expects step 1 in its waiting state, but one frame later the script
        // would already stand at step 2.
        EXPECT_EQ(actsSince(before), c.requests);
    }
}

TEST_F(TutorialTest, ReadyStartsAtTheStepOrEndsWithEveryFlagAndFailsWithoutAScript) {
    // 6 is binary 110, flags 1 and 2. The value is recognisable, so the check below tells a copy
    // from the player apart from a default.
    player->mTutorialFlag = 6;
    TM* t = start({rec(5, "setFlag", "9", "w")}, 5);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->mCurrentStep, 5);
    EXPECT_EQ(t->getSavedStep(), 5);
    EXPECT_EQ(t->getTutorialFlags(), 6u) << "copied from the player";
    EXPECT_EQ(t->checkNextCommandType(), TM::kNextOther);

    // The script holds step 5 alone, so 7 is not found. The manager is created all the same, but
    // already ended: step 0 and flags 255, which is the lowest eight bits set.
    t = start({rec(5, "setFlag", "9", "w")}, 7);
    ASSERT_NE(t, nullptr) << "a missing step still makes a manager";
    EXPECT_EQ(t->mCurrentStep, 0);
    EXPECT_EQ(t->mWaitState, TM::kStateEnded);
    EXPECT_EQ(t->getTutorialFlags(), 255u);
    EXPECT_EQ(t->checkNextCommandType(), TM::kNextOther) << "no current record";
    EXPECT_FALSE(TM::isTutorialManagerEnabled());

    // The ended manager is still the instance at this point. It has to quit first, or the final
    // check that no instance exists would find this one instead of showing what the failed create
    // left behind.
    t->quit();
    // The JSON breaks off in the middle of a record, so parsing fails. That gives a different
    // result from a readable script without the wanted step, which still makes a manager.
    writeFile(TM::kScriptFile, "{\"ParamArray\": [{\"id\": 1, \"cmd\": ");
    EXPECT_EQ(TM::create(1), nullptr) << "an unreadable script makes no tutorial";
    EXPECT_EQ(TM::mpInstance, nullptr);
}

// Each row feeds the three parameters of battleStart and reads the result from the global battle
// info. Text that is not a number gives enemy 0. An empty, non-numeric or negative unit falls back
// to leader 10000, and an empty or negative field to 0.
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
        // Set by hand on top of clear, so that an expected 0 is a real result. The first row
        // leaves field 4 behind, and the second row expects 0.
        gBattleClientInfo.btlFieldID = 0;
        TM* t = start({rec(1, "battleStart", c.opponent, "", c.unit, c.field), rec(2, "end")}, 1);
        ASSERT_NE(t, nullptr);
        // The type is read before the pass and does not consume the command: the commandProc call
        // that follows still runs battleStart and returns its code.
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
    // Step 1 puts the manager into the idle state. For every interrupt the loop then adds two
    // records: its first step, which sets the interrupt's flag and waits, and the step after it,
    // which goes back to "interrupt".
    std::vector<std::string> script = {rec(1, "interrupt")};
    for (int bit = 1; bit <= TM::kInterruptCount; ++bit) {
        // Interrupts are numbered from 1 and the step table from 0, hence bit - 1: interrupt 1
        // takes entry 0 and interrupt 7 takes entry 6.
        const int first = TM::kInterruptSteps[bit - 1];
        script.push_back(rec(first, "setFlag", std::to_string(bit).c_str(), "w"));
        script.push_back(rec(first + 1, "interrupt"));
    }
    struct Case {
        // bit is the interrupt's number and also its flag. needsIdle tells whether the trigger is
        // refused while the script is running.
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
    // The log-in interrupt needs a castle level above 3, so 4 is the lowest level at which its row
    // can start.
    player->setCastleLevel(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bit);
        const int first = TM::kInterruptSteps[c.bit - 1];
        // The manager takes its flags from the player when it is created, so the reset has to come
        // before start. A flag left over from the previous row would count as an interrupt already
        // done.
        player->mTutorialFlag = 0;
        TM* t = start(script, 1);
        ASSERT_NE(t, nullptr);
        // Running, not idle: only the level-up and the log-in start.
        t->commandProc(false);
        ASSERT_EQ(t->mWaitState, TM::kStateIdle);
        // The state is overwritten by hand to try the trigger from a running script without
        // needing a record that stops there.
        t->mWaitState = TM::kStateRunning;
        const int early = c.trigger(*t);
        // The two sides must agree: a trigger that needs idle is refused here, and one that does
        // not has already started its script.
        EXPECT_EQ(early == TM::kProcNotConcerned, c.needsIdle);
        // For the level-up and the log-in the early trigger has just set the flag and moved the
        // script. Both the player's flags and the manager are therefore renewed before the proper
        // start from idle is checked.
        player->mTutorialFlag = 0;
        t = start(script, 1);
        t->commandProc(false);
        EXPECT_EQ(c.trigger(*t), TM::kProcDone);
        EXPECT_EQ(t->mCurrentStep, first);
        EXPECT_EQ(t->mWaitState, TM::kStateRunning);
        EXPECT_TRUE(t->checkTutorialFlag(c.bit));
        // Leaves the waiting first step for the "interrupt" record after it. With a single flag
        // set and the others still clear, that record idles instead of ending the tutorial, which
        // is what allows the next line to try the same trigger again.
        t->commandProc(true);
        EXPECT_EQ(t->mWaitState, TM::kStateIdle) << "back to idle, the other interrupts still to come";
        EXPECT_EQ(c.trigger(*t), TM::kProcNotConcerned) << "done once";
    }
}

TEST_F(TutorialTest, InterruptConditionsReadTheTownsWorkersLevelsAndCastle) {
    // Three interrupt scripts are present, so a refusal below comes from the condition under test
    // and not from a step that the script lacks.
    std::vector<std::string> script = {rec(1, "interrupt"), rec(20000, "setFlag", "1", "w"),
                                       rec(22000, "setFlag", "3", "w"), rec(40000, "setFlag", "2", "w")};
    TM* t = start(script, 1);
    t->commandProc(false);
    EXPECT_EQ(t->humanLevelupCallback(2), TM::kProcNotConcerned) << "only level 3";
    // The boundary value: level 3 must still refuse, as the log-in interrupt needs more than 3.
    player->setCastleLevel(3);
    EXPECT_EQ(t->loginCallback(), TM::kProcNotConcerned) << "castle level above 3 only";
    // Worker flag 0 is the laboratory's and flag 2, used below, the training ground's. An
    // interrupt that leads up to hiring a worker has no purpose once that worker is there, so each
    // flag blocks its own trigger.
    player->mCastleInfo.setWorkerFlag(0, true);
    EXPECT_EQ(t->openLabCallback(), TM::kProcNotConcerned) << "the laboratory's worker is there already";
    player->mCastleInfo.setWorkerFlag(2, true);
    EXPECT_EQ(t->humanLevelupCallback(3), TM::kProcNotConcerned) << "the training ground's worker is there";
    // The refusals above ran on the same manager. Finding it still idle shows that none of them
    // moved the script, and it is what lets the accepted trigger below start.
    EXPECT_EQ(t->mWaitState, TM::kStateIdle);
    // Taking the worker away again removes the condition that blocked interrupt 1, so the
    // collection callback can start it at step 20000.
    player->mCastleInfo.setWorkerFlag(2, false);
    EXPECT_EQ(t->getExpCallback(), TM::kProcDone) << "no unit 10000: the collection starts interrupt 1";
    EXPECT_EQ(t->mCurrentStep, 20000);
}

// The last interrupt saves step 0 with every flag and ends; the save is no
// longer pending once its answer has arrived.
TEST_F(TutorialTest, TheLastInterruptSavesStepZeroWithEveryFlagAndEnds) {
    // 0xfe has bits 1 to 7 set, and taking bit 7 out leaves 0x7e: six interrupts done and one to
    // come. The script's setFlag 7 then completes 0xfe, the value the save must carry.
    player->mTutorialFlag = 0xfe & ~(1 << 7);
    TM* t = start({rec(1, "interrupt"), rec(30000, "setFlag", "7"), rec(30001, "interrupt")}, 1);
    t->commandProc(false);
    const size_t before = server.envelopeCount();
    // One call runs the whole rest. Step 30000 sets flag 7 and does not wait, so the pass goes on
    // to 30001, where "interrupt" finds nothing left to wait for, saves step 0 and ends.
    EXPECT_EQ(t->tapFriendTrnCallback(), TM::kProcDone);
    EXPECT_EQ(t->mWaitState, TM::kStateEnded);
    EXPECT_EQ(t->mCurrentStep, 0);
    EXPECT_EQ(player->mTutorial, 0);
    // Checked before actsSince, which pumps frames until the queue is idle and so gives the answer
    // time to arrive and clear the pending mark.
    EXPECT_TRUE(t->isSavePending());
    ASSERT_EQ(actsSince(before), std::vector<std::string>{"user/setTutorial"});
    const Json::Value save = lastAction("user/setTutorial");
    EXPECT_EQ(save["tutorial"].asInt(), 0);
    EXPECT_EQ(save["tutorialFlag"].asUInt64(), 0xfeu);
    EXPECT_TRUE(waitFor([&] { return !t->isSavePending(); })) << "the answer clears it";
    // Extra frames after the answer, to show that an ended manager does not remove itself. The
    // next case shows the other path, where it does.
    pump.step(2);
    EXPECT_EQ(TM::mpInstance, t) << "an ended manager stays until a new ready";
    EXPECT_FALSE(TM::isTutorialManagerEnabled());
}

// An end asked for while the script runs (as a restart point asks) quits the
// manager only once no save is pending, and then as soon as its answer is in.
TEST_F(TutorialTest, AnEndWhileRunningQuitsOnceTheSaveIsAnswered) {
    // Holds the answer back for 300 ms, so the save is still pending during the two frames pumped
    // below. With an immediate answer the wait for it could not be observed. This replaces the
    // plain answer SetUp gave for the same act.
    testkit::ActionScript slow;
    slow.delayMs = 300;
    server.script("user/setTutorial", slow);
    TM* t = start({rec(1, "save", "", "w"), rec(2, "end")}, 1);
    t->commandProc(false);
    ASSERT_TRUE(t->isSavePending());
    t->theEnd();
    // The end has been requested, and the state is then put back to running by hand. That is the
    // situation under test: an end request in a script that is still running. In the ended state
    // the manager would stay, as the case above shows.
    t->mWaitState = TM::kStateRunning;
    pump.step(2);
    EXPECT_EQ(TM::mpInstance, t) << "waits for the save";
    // From here on the manager is gone and t must not be used. TearDown finds a null instance and
    // skips its quit.
    EXPECT_TRUE(waitFor([] { return TM::mpInstance == nullptr; })) << "quits once the save is answered";
}

TEST_F(TutorialTest, FortAndReportWaitsEndInTheFrameTheirFlagIsSet) {
    TM* t = start({rec(1, "battleGetFort"), rec(2, "setFlag", "5", "w")}, 1);
    t->commandProc(false);
    // Two frames with the flag clear must leave the wait alone, so the step change below can only
    // come from the flag.
    pump.step(2);
    EXPECT_EQ(t->mWaitState, TM::kStateFortCaptured);
    // Setting the flag is all that a captured fort does for this wait. The next frame moves on to
    // step 2 and clears the flag again, so a later battleGetFort would have to wait for a new
    // fort.
    t->mbFortTaken = true;
    pump.step(1);
    EXPECT_EQ(t->mCurrentStep, 2);
    EXPECT_FALSE(t->mbFortTaken);

    t = start({rec(1, "defenseReport"), rec(2, "setFlag", "5", "w")}, 1);
    t->commandProc(false);
    // The report counts as created as soon as the command has run, without the server's answer.
    // That is why a single frame is enough below to leave the wait.
    EXPECT_TRUE(t->isReportCreated());
    EXPECT_EQ(CslTown::UIBtlReport::sTabNo, 0);
    pump.step(1);
    EXPECT_EQ(t->mCurrentStep, 2);
    EXPECT_EQ(t->mWaitState, TM::kStateRunning);
}

// --- requests ---------------------------------------------------------------------------------------

TEST_F(TutorialTest, TheGiftsGoOutOnlyWhenThePlayerNeedsThem) {
    loadSampleTables();
    // Given again after loadSampleTables, so the amounts the rows below are worked out from, 100
    // money and a food threshold of 1000, are the ones in effect.
    setValues(R"({"id": 109, "key": "TUTORIAL_ADD_MONEY", "value": 100},
                 {"id": 9016, "key": "TUTORIAL_ADD_FOOD", "value": 1000})");
    // Capacity 5000 is far above any amount in the table, so it does not cut the gift here: 40
    // becomes 140. The capacity itself is tried separately at the end.
    setCastles(5000);
    player->setCastleLevel(1);
    ASSERT_EQ(player->getKeenMax(), 5000);
    struct Case {
        const char* what;
        const char* word;
        int keen;
        int food;
        std::vector<std::string> requests;
        // The money gift is added on the client at once, so the first row expects 40 + 100 = 140.
        // The food rows use -1 because they do not touch the money.
        int keenAfter;  // -1: as before
    } cases[] = {
        {"money up to the gift", "addMoney100", 40, 0, {"user/ttAddMoney"}, 140},
        {"money above the gift", "addMoney100", 101, 0, {}, -1},
        {"food below the threshold", "addFood1000", 0, 999, {"user/ttAddFood"}, -1},
        {"food at the threshold", "addFood1000", 0, 1000, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set directly on the player, before the pass, since the word decides from the current
        // amounts whether a gift is needed at all.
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
    // Both amounts are below the gift of 100, so the capacity of 90 decides. 60 + 100 would be 160
    // and is cut to 90, with a request. 90 has no room left, so nothing changes and nothing is
    // sent.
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

// Unlike addFood1000, this word raises the count on the client right away, so both rounds end at
// the maximum. What tells them apart is the request, sent when starting from 0 and not when the
// store is already full.
TEST_F(TutorialTest, FoodMaxFillsTheStoreOnlyWithRoom) {
    loadSampleTables();
    const int max = player->getFoodMax();
    // A maximum of 0 would make the two rounds identical and the case would prove nothing.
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
    // Bits 0 to 30 are set, the largest positive signed 32-bit value. Together with flag 40 from
    // the script the result no longer fits in 32 bits, so a narrower type anywhere on the way to
    // the server would show.
    player->mTutorialFlag = 0x7fffffff;
    TM* t = start({rec(3, "setFlag", "40"), rec(4, "save", "12", "w"), rec(5, "end")}, 3);
    const size_t before = server.envelopeCount();
    t->commandProc(false);
    EXPECT_TRUE(t->isSavePending());
    // The parameter wins over the current step: the save record is step 4, but 12 is what is kept
    // and sent. With an empty parameter the current step would be saved.
    EXPECT_EQ(t->getSavedStep(), 12);
    EXPECT_EQ(actsSince(before), std::vector<std::string>{"user/setTutorial"});
    const Json::Value save = lastAction("user/setTutorial");
    EXPECT_EQ(save["tutorial"].asInt(), 12);
    ASSERT_TRUE(save["tutorialFlag"].isUInt64());
    // 2^31 - 1 plus 2^40, that is 1101659111423. The shift is done on 1ull because shifting a
    // 32-bit int by 40 is undefined.
    EXPECT_EQ(save["tutorialFlag"].asUInt64(), 0x7fffffffull | (1ull << 40));
    EXPECT_FALSE(t->isSavePending()) << "cleared by the answer";
}

// --- the replay -------------------------------------------------------------------------------------

TEST_F(TutorialTest, ReplayLoadsTheSampleRecordingAndWaitsForItsReadyPhase) {
    // No replay file is written in this case, so the packaged recording is loaded. The parameter 7
    // serves twice: it appears as the sub mode of the battle info, and it is the step to go to
    // when the replay is skipped.
    TM* t = start({rec(5, "replay", "7"), rec(6, "battleEndWait"), rec(7, "end")}, 5);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->checkNextCommandType(), TM::kNextReplay);
    EXPECT_EQ(t->commandProc(false), TM::kProcDone);
    // The record has an empty wait, yet the pass stops: a replay that loads puts the manager into
    // the battle's ready wait by itself, and the step stays at 5.
    EXPECT_EQ(t->mWaitState, TM::kStateBattleReady);
    EXPECT_EQ(t->mCurrentStep, 5);
    EXPECT_EQ(gBattleClientInfo.battleMode, Battle::BattleMode::Replay);
    EXPECT_EQ(static_cast<int>(gBattleClientInfo.subMode), 7);
    EXPECT_EQ(gBattleClientInfo.name, "UserName");
    ASSERT_TRUE(gBattleClientInfo.replayData.isEffective());
    std::vector<unsigned> team2;
    // Fatal, because front() on an empty vector below would be undefined behaviour.
    ASSERT_GT(gBattleClientInfo.replayData.getUserIDWithTeamIndex(team2, 2), 0);
    EXPECT_EQ(CLDB::GetCurrentUserID(), team2.front()) << "the viewer stands in for the second team";
    // Skipping the replay jumps to the step it named.
    EXPECT_EQ(t->battleNotEndCallback(), TM::kProcDone);
    EXPECT_EQ(t->mWaitState, TM::kStateEnded) << "step 7 ends the tutorial";
}

TEST_F(TutorialTest, ARefusedReplayLetsTheScriptGoOnToTheTown) {
    // Every character is legal Base64, so it is the length above kMaxReplayTextSize, and not the
    // alphabet, that gets this text refused.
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
        // With this file in the private search folder, the text of the row is what the replay word
        // reads, instead of the packaged recording.
        writeFile(TM::kReplayFile, c.text);
        gBattleClientInfo.clear(0);
        // The replay record has a wait here, "battle". A replay that is refused must not stop on
        // it, since no battle will come to end that wait; the pass goes on to step 6 in the same
        // call.
        TM* t = start({rec(5, "replay", "7", "battle"), rec(6, "setFlag", "9", "w"), rec(7, "end")}, 5);
        EXPECT_EQ(t->commandProc(false), TM::kProcDone);
        EXPECT_EQ(t->mCurrentStep, 6) << "the record after the replay runs";
        EXPECT_EQ(t->mWaitState, TM::kStateRunning);
        // A caller that asks for the next command type must no longer see a replay, and the battle
        // info below must be as empty as clear left it, or a battle could be opened with no
        // recording behind it.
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
    // The first three records try 64, an empty parameter and -1. An empty parameter is not read as
    // flag 0, or bit 0 would be set in the result. 63 is the highest valid flag, and as the one
    // record with a wait it stops the pass.
    TM* t = start({rec(1, "setFlag", "64"), rec(2, "setFlag", ""), rec(3, "setFlag", "-1"), rec(4, "setFlag", "63", "w")},
                  1);
    t->commandProc(false);
    EXPECT_EQ(t->getTutorialFlags(), 1ull << 63);
    // The same limits hold for direct calls, not just for the setFlag word: 64 and -1 are ignored,
    // and asking for flag 64 answers false.
    t->setTutorialFlag(64);
    t->clearTutorialFlag(-1);
    EXPECT_FALSE(t->checkTutorialFlag(64));
    EXPECT_EQ(t->getTutorialFlags(), 1ull << 63);
    // The cast compares the bits: with bit 63 set, a signed field would read as negative.
    EXPECT_EQ(static_cast<uint64_t>(player->mTutorialFlag), 1ull << 63) << "copied to the player";
}

// Cursors waiting for their widget find it in the saving-time dialog and in the
// defence editor's two panels the frame those screens exist.
TEST_F(TutorialTest, PendingCursorsFindTheSavingTimeDialogAndTheDefencePanels) {
    // Each name belongs to a different screen, and the first two records have no wait, so one pass
    // leaves all three requests pending together.
    TM* t = start({rec5(1, "tapCursor", "", "NC_dragon"), rec5(2, "tapCursor", "", "text_max"),
                   rec5(3, "tapCursor", "w", "rede_text"), rec(4, "end")},
                  1);
    t->commandProc(false);
    ASSERT_EQ(t->getPendingCursors().size(), 3u) << "none of the screens is open yet";
    UISavingTimeDialog* saving = UISavingTimeDialog::create();
    ASSERT_NE(saving, nullptr);
    UISavingTimeDialog::SAVEING_DIALOG_PARAM param;
    param.mode = 1;
    param.kind = 1;
    param.price = 10;
    ASSERT_TRUE(saving->openUI(param, gui));
    DeployUnit::EditorMain* editor = openDefenceEditor();
    ASSERT_NE(editor, nullptr);
    // The requests are looked up again on each frame, and the screens open at different moments,
    // so the cursors are placed one after another until the pending list is empty.
    ASSERT_TRUE(waitFor([&] { return t->getPendingCursors().empty(); }));
    const struct {
        const char* target;
        GUIBase* screen;
    } cases[] = {{"NC_dragon", saving}, {"text_max", CsltUIDefenseMain::mpInstance},
                 {"rede_text", CsltUIDefenseEdit::mpInstance}};
    ASSERT_EQ(t->getCursors().size(), 3u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        ASSERT_NE(c.screen, nullptr);
        // The widget is looked up in the one screen that should own it. Comparing a cursor's
        // parent with it proves the right screen was found, where the name alone would not.
        engine::ui::Widget* widget = GUIBase::getChildByNameRec(c.screen->getRootWidget(), c.target);
        ASSERT_NE(widget, nullptr);
        // Any position in the list will do, as the order of the cursors depends on which screen
        // was found first.
        const bool placed = std::any_of(t->getCursors().begin(), t->getCursors().end(),
                                        [&](TutorialCursor* cursor) { return cursor->getParent() == widget; });
        EXPECT_TRUE(placed);
    }
    // The cursors are children of widgets in the screens closed below, so they are released while
    // those parents still exist.
    t->releaseCursor();
    controller->getTownUI()->setupDeployMain(false);
    saving->closeAndRemove(true);
}

// The assist-point recovery screen as the town opens it, and the first named
// widget under its "null_one_all" (null when there is none).
CslTown::CslTownAssistPtRecoveryCtrl* openRecoveryScreen(engine::ui::Widget*& charge) {
    // Cleared first, so a caller that passes a used pointer gets null and not an old widget when
    // the screen or its "null_one_all" cannot be found.
    charge = nullptr;
    CslTown::CslTownAssistPtRecoveryCtrl* recovery = CslTown::CslTownAssistPtRecoveryCtrl::create();
    engine::ui::Widget* oneAll = recovery && recovery->getDialog()
                                     ? GUIBase::getChildByNameRec(recovery->getDialog()->getRootWidget(), "null_one_all")
                                     : nullptr;
    // The first match is kept through the !charge test. Children that are not widgets or have no
    // name are passed over, since the callers go on to search by this name.
    if (oneAll)
        for (engine::Node* child : oneAll->getChildren())
            if (auto* w = dynamic_cast<engine::ui::Widget*>(child); w && !charge && !w->getName().empty()) charge = w;
    return recovery;
}

// A building menu put on the interface layer at z-order z, holding a widget
// of that name (`twin`); null when it cannot be made.
CslTown::BldgUI* menuWithTwin(engine::Node* layer, const std::string& name, int z, engine::ui::Widget*& twin) {
    // Null until the menu exists. When create fails, the caller gets null for both.
    twin = nullptr;
    CslTown::BldgUI* menu = CslTown::BldgUI::create("Other", CslTown::BldgUI::kLayoutFile, engine::Point(0.f, 0.f), 0, 30);
    if (!menu) return nullptr;
    layer->addChild(menu, z);
    twin = engine::ui::Widget::create();
    twin->setName(name);
    // The twin hangs under the menu's root widget, which is where a search through the interface
    // layer's screens will come across it. Removing the menu takes the twin away with it.
    menu->getRootWidget()->addChild(twin);
    return menu;
}

// The assist-point recovery screen: a cursor goes straight onto its widget,
// and a wait and the spotlight look under its "null_one_all" before any other screen.
TEST_F(TutorialTest, TheAssistPointRecoveryScreenTakesCursorsAndWaitsFirst) {
    loadDialogTexts();
    engine::ui::Widget* charge = nullptr;
    CslTown::CslTownAssistPtRecoveryCtrl* recovery = openRecoveryScreen(charge);
    ASSERT_NE(recovery, nullptr);
    ASSERT_NE(charge, nullptr);
    // The name is taken from the live layout, so the script below and the twin both use whatever
    // the layout calls this widget.
    const std::string name = charge->getName();
    // The three words run in turn on the same name. tapCursor does not wait, waitAppear holds
    // until the widget is shown, and spotInNode then stops on its own wait at step 3, where the
    // spotlight can be examined.
    TM* t = start({rec5(1, "tapCursor", "", name.c_str()), rec5(2, "waitAppear", "", name.c_str()),
                   rec5(3, "spotInNode", "w", name.c_str(), "1", "0", "0"), rec(4, "end")},
                  1);
    // A hidden widget of the same name on the interface layer, over the
    // recovery screen and away from its widget, must answer neither the wait
    // nor the spotlight.
    engine::ui::Widget* twin = nullptr;
    // One above the recovery dialog, so a search that went by z-order would meet the twin before
    // the real widget.
    CslTown::BldgUI* menu = menuWithTwin(gui, name, recovery->getDialog()->getLocalZOrder() + 1, twin);
    ASSERT_NE(menu, nullptr);
    twin->setVisible(false);
    // Taken in world coordinates, because the two widgets have different parents and their own
    // positions cannot be compared.
    const engine::Point seen = charge->convertToWorldSpace(engine::Point(0.f, 0.f));
    // The twin is shifted by (400, 300) in world space, which puts it 500 away from the real
    // widget. That distance is what lets the spotlight check below tell the two apart.
    twin->setPosition(menu->getRootWidget()->convertToNodeSpace(seen + engine::Point(400.f, 300.f)));
    t->commandProc(false);
    EXPECT_TRUE(t->getPendingCursors().empty());
    ASSERT_FALSE(t->getCursors().empty());
    EXPECT_EQ(t->getCursors()[0]->getParent(), charge);
    EXPECT_EQ(t->getCursors()[0]->getLocalZOrder(), TM::kCursorZOrder);
    // Shown by hand, whatever the layout starts with, so the wait can end on the next frame. The
    // twin stays hidden, so it cannot be the one that ended it.
    charge->setVisible(true);
    pump.step(1);
    EXPECT_EQ(t->mCurrentStep, 3) << "the recovery screen's widget answers the wait";
    CsltSpotLight* spot = t->getSpotLight();
    ASSERT_NE(spot, nullptr);
    const engine::Size& size = charge->getContentSize();
    // The spot may sit anywhere within the widget's longer side of its origin, which allows for a
    // spotlight centred on the widget.
    EXPECT_LE(spot->getRoot()->getPosition().distance(seen), std::max(size.width, size.height))
        << "the spotlight on the recovery screen's widget";
    t->closeSpotLight();
    t->releaseCursor();
    menu->removeFromParent();
    recovery->removeFromParent();
}

// A cursor on a widget of the assist-point recovery screen or of the present
// box becomes that widget's child, at the word's offset and the cursor scale,
// though the interface layer's last screen holds a widget of the same name.
TEST_F(TutorialTest, ACursorOnTheRecoveryScreenOrThePresentBoxStandsOnItsWidget) {
    loadDialogTexts();
    Json::Value page;
    // One present is enough for the box to have a receive-all button to point at. The answer is
    // registered before the box is created, because the box asks for its page while opening.
    Util::JsonValue::parse(R"({"itemList": [{"presentID": 1, "kind": 1, "itemID": 2, "value": 5, "title": "T"}],
                               "totalNum": 1})",
                           page);
    server.script("presentBox/info2", page);
    CslTown::UIPresentPageVer* box = CslTown::UIPresentPageVer::create();
    ASSERT_NE(box, nullptr);
    // The list step and an idle queue together mean that the page has arrived and been laid out,
    // so the button lookup below works on the finished screen.
    ASSERT_TRUE(waitFor([&] { return box->getStep() == CslTown::UIPresentPageVer::STEP_LIST && idle(); }));
    engine::ui::Widget* charge = nullptr;
    CslTown::CslTownAssistPtRecoveryCtrl* recovery = openRecoveryScreen(charge);
    ASSERT_NE(recovery, nullptr);
    const struct {
        const char* what;
        engine::ui::Widget* target;
    } cases[] = {{"recovery", charge},
                 {"present box", GUIBase::getChildByNameRec(box->getRootWidget(), CslTown::UIPresentPageVer::kAllGetButton)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.target, nullptr);
        const std::string name = c.target->getName();
        engine::ui::Widget* twin = nullptr;
        CslTown::BldgUI* menu = menuWithTwin(gui, name, 0, twin);
        ASSERT_NE(menu, nullptr);
        // Distance 0 and angle 0 keep the cursor at the bare offset, so (12, -7) must come out
        // unchanged as its position in the widget. The scale record comes first because it applies
        // to cursors made after it.
        TM* t = start({rec5(1, "setCursorScale", "", "0.5"), rec5(2, "tapCursor", "", name.c_str(), "0", "0", "12", "-7"),
                       rec(3, "setFlag", "9", "w"), rec(4, "end")},
                      1);
        t->commandProc(false);
        EXPECT_TRUE(t->getPendingCursors().empty());
        ASSERT_EQ(t->getCursors().size(), 1u);
        const TutorialCursor* cursor = t->getCursors()[0];
        EXPECT_EQ(cursor->getParent(), c.target);
        EXPECT_EQ(cursor->getLocalZOrder(), TM::kCursorZOrder);
        EXPECT_FLOAT_EQ(cursor->getScale(), 0.5f);
        EXPECT_FLOAT_EQ(cursor->getPositionX(), 12.f);
        EXPECT_FLOAT_EQ(cursor->getPositionY(), -7.f);
        // The cursor and the twin go before the next round, so that the next script starts with
        // one twin on the layer and an empty cursor list.
        t->releaseCursor();
        menu->removeFromParent();
    }
    recovery->removeFromParent();
    box->close();
    pump.step(1);
}

// The chosen leader lets the script go on without the leader screen's
// cursors and the navigator's character.
TEST_F(TutorialTest, TheChosenLeaderReleasesTheCursorsAndTheNavigatorsCharacter) {
    // Sets up what the chosen leader must clean away: the navigator's character and a cursor
    // request. "Scr.none" matches no widget, so the request is still pending when selLeader stops
    // the pass.
    TM* t = start({rec5(1, "naviOn", "", "", "std"), rec5(2, "tapCursor", "", "Scr.none"), rec(3, "selLeader", "", "w"),
                   rec(4, "setFlag", "9", "w"), rec(5, "end")},
                  1);
    t->commandProc(false);
    // 3 is the state in which selLeader waits; leaderCallback is answered in that state.
    ASSERT_EQ(t->mWaitState, 3);
    ASSERT_EQ(t->getPendingCursors().size(), 1u);
    TutorialUI* ui = TutorialUI::mpInstance;
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->getCharacter(), nullptr);
    // Moves on to step 4, and on the way drops the pending cursor and the character. The window
    // object itself is still there afterwards, which is why ui can be asked for its character
    // below.
    t->leaderCallback();
    EXPECT_EQ(t->mCurrentStep, 4);
    EXPECT_TRUE(t->getPendingCursors().empty());
    EXPECT_EQ(ui->getCharacter(), nullptr);
}

}  // namespace

// --- words, locks and the overlay -----------------------------------------------------------------

namespace overlay {

// The word under test is record 1 of a fixed script in which records 2 and 3 both wait. The step
// where the pass stops therefore tells what the word did: 1 it held the script, 2 it let it go on,
// 3 it jumped.
struct WordCase {
    const char* cmd;
    std::vector<const char*> params;  // p1..p5
    const char* wait;
    bool battle;  // run with a recording battle scene registered
    int step;     // where the pass stops: 1 the word's own record, 2 the next, 3 after a jump
    int state;
    // Gets the battle scene in every row, registered or not, so one signature serves both kinds of
    // word. Rows with nothing more to look at use the empty check.
    std::function<void(TM&, RecordingBattle&)> check;
};

}  // namespace overlay

// Every word of the vocabulary on a town (no window, no defence editor, no
// town scene: the words of absent objects do nothing and the pass goes on)
// and, for the battle words, a recording battle scene.
TEST_F(TutorialTest, EveryWordRunsOnTheTownAndOnARecordingBattle) {
    // The speech rows show the text of TUT_TOWN_01, so the dialog texts have to be loaded before
    // the loop.
    loadDialogTexts();
    using overlay::WordCase;
    auto none = [](TM&, RecordingBattle&) {};
    const WordCase cases[] = {
        {"noSuchWord", {}, "", false, 2, TM::kStateRunning, none},
        {"goto", {"3"}, "", false, 3, TM::kStateRunning, none},
        {"battleNoCountDown", {}, "", false, 2, TM::kStateRunning, [](TM& t, RecordingBattle&) { EXPECT_TRUE(t.mbSkipCountDown); }},
        {"battleField", {"3", "77"}, "", false, 2, TM::kStateRunning,
         [](TM& t, RecordingBattle&) { EXPECT_EQ(t.mGhostBattleFieldID, 3); EXPECT_EQ(t.mGhostTargetUserID, 77u); }},
        {"battleGetFort", {}, "", false, 1, TM::kStateFortCaptured, none},
        {"battleEndWait", {}, "", false, 1, TM::kStateBattleEnd, none},
        {"setErrorJump", {"7"}, "", false, 2, TM::kStateRunning,
         [](TM& t, RecordingBattle&) { EXPECT_EQ(t.getErrorResumeStep(), 7); }},
        {"inputName", {}, "", false, 2, TM::kStateInputName, none},
        {"setInputName", {"on"}, "", false, 2, TM::kStateRunning, [](TM& t, RecordingBattle&) { EXPECT_TRUE(t.inputNameCheck()); }},
        {"closeBasis", {}, "", false, 2, TM::kStateRunning, none},
        {"battleWait", {"input"}, "", false, 1, TM::kStateBattleWait,
         [](TM& t, RecordingBattle&) { EXPECT_TRUE(t.inputNameCheck()); }},
        {"buttonLock", {"1"}, "", false, 2, TM::kStateRunning, [](TM& t, RecordingBattle&) { EXPECT_TRUE(t.mbLockAll); }},
        {"harvest", {}, "", false, 2, TM::kStateRunning, [](TM& t, RecordingBattle&) { EXPECT_FALSE(t.mbAwaiting); }},
        {"getExp", {}, "", false, 2, TM::kStateRunning, none},
        {"treasure", {}, "", false, 2, TM::kStateRunning, none},
        {"defenseReport", {}, "", false, 1, TM::kStateDefenseReport, none},
        {"loser", {}, "", false, 2, TM::kStateRunning, none},
        {"reentry", {"1"}, "", false, 2, TM::kStateRunning,
         [](TM& t, RecordingBattle&) { EXPECT_EQ(t.getSavedStep(), 2); EXPECT_FALSE(t.isEndRequested()); }},
        {"clearCursor", {}, "", false, 2, TM::kStateRunning, none},
        {"button", {"Scr.x"}, "", false, 2, TM::kStateRunning,
         [](TM& t, RecordingBattle&) { EXPECT_TRUE(t.mAllowedNames.empty()) << "no window, no name"; }},
        {"addMoney100", {}, "", false, 2, TM::kStateRunning, none},
        {"addFood1000", {}, "", false, 2, TM::kStateRunning, none},
        {"waitAppear", {"Scr.none"}, "", false, 1, TM::kStateWaitAppear,
         [](TM& t, RecordingBattle&) { EXPECT_EQ(t.getWaitAppearName(), "Scr.none"); }},
        {"buttonEx", {"Scr.b"}, "", false, 2, TM::kStateRunning,
         [](TM& t, RecordingBattle&) { EXPECT_TRUE(t.mbAwaiting); EXPECT_EQ(t.mAllowedNames, std::vector<std::string>{"Scr.b"}); }},
        {"hatchEx", {"5", "6"}, "", false, 2, TM::kStateRunning,
         [](TM& t, RecordingBattle&) {
             // The exception itself names the two nodes that stay of interest, so the record needs
             // no button names of its own. The case on the locks shows how touching either of them
             // is answered.
             EXPECT_TRUE(t.isHatchExceptionActive());
             EXPECT_EQ(t.mAllowedNames, (std::vector<std::string>{"EggHatchCtrl", "BldgLab"}));
         }},
        {"buttonStock", {"Scr.s"}, "", false, 2, TM::kStateRunning,
         [](TM& t, RecordingBattle&) { EXPECT_FALSE(t.mbAwaiting); EXPECT_EQ(t.mAllowedNames.size(), 1u); }},
        {"forceCloseLevelUp", {}, "", false, 2, TM::kStateRunning, none},
        {"setExp", {"off"}, "", false, 2, TM::kStateRunning, [](TM& t, RecordingBattle&) { EXPECT_FALSE(t.isAbleToGetExp()); }},
        {"setFood", {"1"}, "", false, 2, TM::kStateRunning,
         [](TM& t, RecordingBattle&) { EXPECT_FALSE(t.isAbleToCrop()) << "only \"on\" counts"; }},
        {"foodMax", {}, "", false, 2, TM::kStateRunning, none},
        {"setTbox", {"on"}, "", false, 2, TM::kStateRunning, [](TM& t, RecordingBattle&) { EXPECT_TRUE(t.isAbleToOpenTbox()); }},
        {"selGhost", {}, "", false, 1, TM::kStateSelGhost, none},
        {"selLeader", {}, "", false, 1, TM::kStateSelLeader, none},
        {"buyEgg", {}, "", false, 1, TM::kStateBuyEgg, none},
        {"buyWorker", {}, "", false, 1, TM::kStateBuyWorker, none},
        {"makeBugu", {}, "", false, 1, TM::kStateMakeBugu, none},
        {"hatchEgg", {}, "", false, 1, TM::kStateHatchEgg, none},
        {"forceHatch", {}, "", false, 1, TM::kStateForceHatch, none},
        {"forceMake", {}, "", false, 1, TM::kStateForceMake, none},
        {"spotClear", {}, "", false, 2, TM::kStateRunning, none},
        {"clearSpot", {}, "", false, 2, TM::kStateRunning, none},
        {"spotInNode", {"Scr.none", "1.5"}, "", false, 2, TM::kStateRunning,
         [](TM& t, RecordingBattle&) { EXPECT_EQ(t.getSpotLight(), nullptr); }},
        {"tapCursor", {"Scr.none", "40", "90", "3", "4"}, "", false, 2, TM::kStateRunning,
         [](TM& t, RecordingBattle&) {
             // Fatal inside the lambda, it leaves just this check, which keeps the index below off
             // an empty list while the loop still cleans up after the row.
             ASSERT_EQ(t.getPendingCursors().size(), 1u) << "waits for its widget";
             const auto& p = t.getPendingCursors()[0];
             EXPECT_EQ(p.kind, TutorialCursor::CURSOR_TAP);
             EXPECT_EQ(p.name, "Scr.none");
             EXPECT_EQ(p.distance, 40);
             EXPECT_EQ(p.angle, 90);
             EXPECT_EQ(p.offset, engine::Point(3.f, 4.f));
         }},
        {"arrowCursor", {"Scr.none"}, "", false, 2, TM::kStateRunning,
         [](TM& t, RecordingBattle&) { EXPECT_EQ(t.getPendingCursors().at(0).kind, TutorialCursor::CURSOR_ARROW); }},
        {"swipeCursor", {"Scr.none", "x"}, "", false, 2, TM::kStateRunning,
         [](TM& t, RecordingBattle&) {
             EXPECT_EQ(t.getPendingCursors().at(0).kind, TutorialCursor::CURSOR_SWIPE);
             // An "x" for the distance is taken as 0 and the request is kept, so a mistyped number
             // does not lose the cursor.
             EXPECT_EQ(t.getPendingCursors().at(0).distance, 0) << "non-numeric reads 0";
         }},
        {"setCursorScale", {"0.5"}, "", false, 2, TM::kStateRunning,
         [](TM& t, RecordingBattle&) { EXPECT_FLOAT_EQ(t.getCursorScale(), 0.5f); }},
        {"moreSearchGhost", {"0"}, "", false, 2, TM::kStateRunning, [](TM& t, RecordingBattle&) { EXPECT_FALSE(t.isMoreGhostSearch()); }},
        {"selectUnit", {"20001"}, "", false, 2, TM::kStateRunning,
         [](TM&, RecordingBattle&) {
             // One word writes two records, the last unit of the equipment screen's key and that
             // of the laboratory's key. Both must hold the unit for a later read to find it
             // selected.
             EXPECT_EQ(Util::SaveData::getInt(TM::kUnitSaveRecord, "LAST_EQ_UNIT", 0), 20001);
             EXPECT_EQ(Util::SaveData::getInt(TM::kUnitSaveRecord, "LAST_LAB_UNIT", 0), 20001);
         }},
        {"naviOn", {"", "smile"}, "", false, 2, TM::kStateRunning,
         [](TM& t, RecordingBattle&) {
             ASSERT_NE(t.getTutorialUI(), nullptr);
             GUIAEAnm* character = t.getTutorialUI()->getCharacter();
             ASSERT_NE(character, nullptr);
             ASSERT_NE(character->getAnmNode(), nullptr);
             EXPECT_FLOAT_EQ(character->getAnmNode()->getMove1QuadPosOffset()[0], 0.f);
             // The shadow is moved 99999 up by its quad offset and not switched off, so just its
             // position is changed.
             EXPECT_FLOAT_EQ(character->getAnmNode()->getMove1QuadPosOffset()[1], 99999.f) << "its shadow out of sight";
             EXPECT_EQ(t.getTutorialUI()->getUIPosition(), TutorialUI::NAVI_POS_UP) << "in the town";
         }},
        {"naviOff", {}, "", false, 2, TM::kStateRunning, none},
        {"clearNavi", {}, "", false, 2, TM::kStateRunning, none},
        {"naviClear", {}, "", false, 2, TM::kStateRunning, none},
        {"clearText", {}, "", false, 2, TM::kStateRunning, none},
        {"clearMask", {}, "", false, 2, TM::kStateRunning, none},
        {"battleSetSummonRect", {"1", "2", "3", "4"}, "", true, 2, TM::kStateRunning,
         [](TM&, RecordingBattle& b) {
             // The four parameters are read in the order min x, min y, max x, max y, and setting
             // them also puts the limit in force.
             EXPECT_TRUE(b.isTutorialRectInForce());
             EXPECT_EQ(b.getSummonRectMin().x, 1);
             EXPECT_EQ(b.getSummonRectMin().y, 2);
             EXPECT_EQ(b.getSummonRectMax().x, 3);
             EXPECT_EQ(b.getSummonRectMax().y, 4);
         }},
        {"battleResetSummonRect", {}, "", true, 2, TM::kStateRunning,
         [](TM&, RecordingBattle& b) { EXPECT_FALSE(b.isTutorialRectInForce()); }},
        {"battleSummonAreaFlashLoop", {"0"}, "", true, 2, TM::kStateRunning,
         [](TM&, RecordingBattle& b) { EXPECT_FALSE(b.isTutorialRectInForce()) << "off removes the limit"; }},
        {"battlePause", {"1"}, "", true, 2, TM::kStateRunning, [](TM&, RecordingBattle& b) { EXPECT_TRUE(b.paused); }},
        {"battleCharaStop", {"1"}, "", true, 2, TM::kStateRunning, none},
        {"battleScroll", {"0"}, "", true, 2, TM::kStateRunning, none},
        {"scrollPointA", {}, "", true, 2, TM::kStateRunning, none},
        {"ifSwiped", {"5", "3"}, "", true, 2, TM::kStateRunning, none},
        {"ifSwiped", {"0", "3"}, "", true, 3, TM::kStateRunning, none},
        {"ifSwiped", {"5", "2"}, "w", true, 1, TM::kStateSwipe, none},
        {"battleInput", {"0"}, "", true, 2, TM::kStateRunning, [](TM& t, RecordingBattle&) { EXPECT_FALSE(t.mbBattleInput); }},
        {"battleChangeUnit", {"0"}, "", true, 2, TM::kStateRunning, none},
        {"waitTime", {"0.5"}, "", false, 1, TM::kStateTimer, [](TM& t, RecordingBattle&) { EXPECT_FLOAT_EQ(t.getWaitTimer(), 0.5f); }},
        {"battlePlayerSummon", {"3"}, "", true, 1, TM::kStatePlayerUnits,
         [](TM& t, RecordingBattle&) { EXPECT_EQ(t.getSummonTarget(), 3); }},
        {"battlePlayerSummonReq", {"2"}, "", true, 1, TM::kStateSummonAttempts, none},
        {"ifWorkerExist", {"6", "2"}, "", false, 2, TM::kStateRunning, none},
        {"ifEquipedArmor", {"10000", "5", "2"}, "", false, 2, TM::kStateRunning, none},
        {"townCamera", {"10", "20", "1", "0.5"}, "", false, 2, TM::kStateRunning, none},
        {"resetCamera", {"0.5"}, "", false, 2, TM::kStateRunning, none},
        {"bldgCamera", {"BldgLab", "0", "0", "1", "0.5"}, "", false, 2, TM::kStateRunning, none},
        {"battleCamera", {"100", "50", "1", "0.5"}, "", true, 1, TM::kStateTimer,
         [](TM& t, RecordingBattle&) { EXPECT_FLOAT_EQ(t.getWaitTimer(), 0.5f); }},
        {"battleCamera", {"100", "50", "1", "0.5"}, "", false, 2, TM::kStateRunning, none},
        {"battleSummonEnemy", {"3", "1"}, "", true, 2, TM::kStateRunning, none},
        {"battleSelectBeastUnit", {}, "", true, 1, TM::kStateSpecialUnit, none},
        {"battleSelectBeastUnit", {}, "", false, 2, TM::kStateRunning, none},
        {"battleEndInterrupt", {"7"}, "", true, 2, TM::kStateRunning,
         [](TM& t, RecordingBattle&) { EXPECT_EQ(t.getBattleEndJumpStep(), 7); }},
        {"battleNotEndInterrupt", {"8"}, "", false, 2, TM::kStateRunning,
         [](TM& t, RecordingBattle&) { EXPECT_EQ(t.getBattleNotEndJumpStep(), 8); }},
        {"waitExpBall", {}, "", false, 1, TM::kStateExpBall, none},
        {"defCameraEnabled", {"0"}, "", false, 2, TM::kStateRunning, none},
        {"defUnitChange", {"0"}, "", false, 2, TM::kStateRunning, none},
        {"defUnitSet", {"0"}, "", false, 2, TM::kStateRunning, none},
        {"defSelectUnitWait", {}, "", false, 1, TM::kStateDefSelectUnit, [](TM& t, RecordingBattle&) { EXPECT_TRUE(t.mbAwaiting); }},
        {"defWaitPutUnit", {}, "", false, 1, TM::kStateDefPutUnit, none},
        {"castleWakeup", {"input"}, "", false, 1, TM::kStateCastleWakeup,
         [](TM& t, RecordingBattle&) { EXPECT_TRUE(t.inputNameCheck()); }},
        {"castleTop", {}, "", false, 1, TM::kStateCastleTop, none},
        {"closeNews", {}, "", false, 2, TM::kStateRunning, none},
        {"naviSerif", {"TUT_TOWN_01", "", "", "", "DOWN"}, "", false, 2, TM::kStateRunning,
         [](TM& t, RecordingBattle&) {
             TutorialUI* ui = t.getTutorialUI();
             ASSERT_NE(ui, nullptr);
             EXPECT_EQ(ui->getUIPosition(), TutorialUI::NAVI_POS_DOWN);
             // Without a wait the window takes no touches and does not darken the screen. The next
             // row has the wait "tap" and gets both, so it is the wait that turns the window into
             // one to be tapped.
             EXPECT_FALSE(ui->isTouchEnabledCustom());
             EXPECT_FLOAT_EQ(ui->getMaskTarget(), 0.f);
         }},
        {"naviSerif", {"TUT_TOWN_01", "", "", "", "BATTLE"}, "tap", false, 1, TM::kStateNaviTap,
         [](TM& t, RecordingBattle&) {
             TutorialUI* ui = t.getTutorialUI();
             ASSERT_NE(ui, nullptr);
             EXPECT_EQ(ui->getUIPosition(), TutorialUI::NAVI_POS_BATTLE);
             EXPECT_TRUE(ui->isTouchEnabledCustom());
             EXPECT_FLOAT_EQ(ui->getMaskTarget(), TutorialUI::kMaskAlpha) << "an empty p4 darkens";
         }},
        {"naviSerif", {"TUT_TOWN_01", "", "", "nomask"}, "tap", false, 1, TM::kStateNaviTap,
         [](TM& t, RecordingBattle&) { EXPECT_FLOAT_EQ(t.getTutorialUI()->getMaskTarget(), 0.f); }},
        {"naviSerif", {""}, "tap", false, 1, TM::kStateRunning,
         [](TM& t, RecordingBattle&) { EXPECT_EQ(t.getTutorialUI(), nullptr) << "no text, nothing at all"; }},
        {"setFlag", {"64"}, "", false, 2, TM::kStateRunning,
         [](TM& t, RecordingBattle&) { EXPECT_EQ(t.getTutorialFlags(), uint64_t{1} << 9) << "only the next record's bit"; }},
        {"battleReady", {}, "", false, 1, TM::kStateBattleReady, none},
        {"battlePlayerInv", {}, "", true, 2, TM::kStateRunning, none},
        {"uiPosHigh", {}, "", false, 2, TM::kStateRunning, none},
        {"uiPosUp", {}, "", false, 2, TM::kStateRunning, none},
        {"uiPosDown", {}, "", false, 2, TM::kStateRunning, none},
        {"pauseCastleLevelUp", {"1"}, "", false, 2, TM::kStateRunning, none},
        {"branch", {"noSuchCondition", "3"}, "", false, 2, TM::kStateRunning, none},
        {"multiToRight", {"0.5", "1"}, "", false, 2, TM::kStateRunning,
         [](TM&, RecordingBattle&) { EXPECT_FALSE(CslTown::AuiCtrl::InRoom); }},
        {"scrollLock", {"AuiMulti", "1"}, "", false, 2, TM::kStateRunning, none},
        {"waitUIClose", {"Scr"}, "", false, 1, TM::kStateUIClose,
         [](TM& t, RecordingBattle&) { EXPECT_EQ(t.getWaitUIClose(), "Scr"); }},
        {"waitUIClose", {"Scr", "cantclose"}, "", false, 1, TM::kStateUICloseLocked, none},
        {"waitPresent", {}, "", false, 1, TM::kStatePresentReady, none},
        {"exp120", {"1"}, "", false, 2, TM::kStateRunning, [](TM&, RecordingBattle&) { EXPECT_TRUE(TM::exp120); }},
        {"noSelectUnit", {"1"}, "", false, 2, TM::kStateRunning, [](TM&, RecordingBattle&) { EXPECT_TRUE(TM::noSelectUnit); }},
        {"end", {}, "", false, 0, TM::kStateEnded, none},
    };
    for (const WordCase& c : cases) {
        SCOPED_TRACE(c.cmd);
        // Starts as true so that multiToRight's false is a visible change. The two flags below
        // start as false for the same reason.
        CslTown::AuiCtrl::InRoom = true;
        TM::exp120 = TM::noSelectUnit = false;
        // The setFlag 64 row expects exactly bit 9, which record 2 sets, so no flag may be left
        // from an earlier row.
        player->mTutorialFlag = 0;
        std::vector<const char*> p = c.params;
        // Rows list just the parameters they need. Filling up to five with empty text makes the
        // indexes 0 to 4 below valid and gives the record the empty values a script would have.
        p.resize(5, "");
        TM* t = start({rec5(1, c.cmd, c.wait, p[0], p[1], p[2], p[3], p[4]), rec(2, "setFlag", "9", "w"),
                       rec(3, "setFlag", "10", "w"), rec(4, "end")},
                      1);
        ASSERT_NE(t, nullptr);
        // Created for every row but registered only where the row says so. An unregistered scene
        // shows how a battle word behaves without a battle: battleCamera then goes on to step 2
        // instead of waiting on its timer.
        auto* battle = new RecordingBattle();
        if (c.battle) t->setBattleSceneBase(battle);
        t->commandProc(false);
        EXPECT_EQ(t->mCurrentStep, c.step);
        EXPECT_EQ(t->mWaitState, c.state);
        c.check(*t, *battle);
        // The manager keeps a plain pointer to the scene and outlives the row, so the pointer is
        // taken back before the scene is deleted.
        t->setBattleSceneBase(nullptr);
        delete battle;
    }
    // Both are static and would otherwise stay set for the tests that follow.
    TM::exp120 = TM::noSelectUnit = false;
}

TEST_F(TutorialTest, BranchesJumpToTheirTargetAndTheOtherJumpsGoOnAfterIt) {
    // Every record of the tail but the last has a wait, so the pass stops on the first of them it
    // runs and the current step shows exactly where a jump landed.
    const std::vector<std::string> tail = {rec(2, "setFlag", "9", "w"), rec(3, "setFlag", "10", "w"),
                                           rec(4, "setFlag", "11", "w"), rec(5, "end")};
    // Puts the word under test in front of the tail, runs one pass and returns the step reached: 2
    // means no jump.
    auto run = [&](const std::string& first) {
        std::vector<std::string> script = {first};
        script.insert(script.end(), tail.begin(), tail.end());
        TM* t = start(script, 1);
        t->commandProc(false);
        return t->mCurrentStep;
    };
    player->mCastleInfo.mCastleLv = 2;
    // branch lands on its target, 3. The ifWorkerExist line below names the same target and ends
    // at 4, since that word goes on with the record behind it, even though record 3 has a wait.
    EXPECT_EQ(run(rec(1, "branch", "castleLv2", "", "3")), 3) << "the target itself runs";
    player->mCastleInfo.mCastleLv = 1;
    EXPECT_EQ(run(rec(1, "branch", "castleLv2", "", "3")), 2);
    player->mCastleInfo.setWorkerFlag(1, true);
    EXPECT_EQ(run(rec(1, "ifWorkerExist", "1", "", "3")), 4) << "the record after the target runs";
    EXPECT_EQ(run(rec(1, "ifWorkerExist", "1", "", "0")), 2) << "step 0 does not jump";
}

// isLockedButton in its order, then the touch nodes' hatch exception.
TEST_F(TutorialTest, TheLocksAnswerInTheirOrder) {
    // The rows follow the order in which the lock is decided. Some states free every button first,
    // then comes the error dialog's prefix, then the awaited names, and then the general lock.
    // lockAll is true in the early rows to show that those answers come before it.
    struct Case {
        const char* what;
        int state;
        bool lockAll;
        std::vector<std::string> names;
        bool awaiting;
        const char* button;
        bool locked;
        bool advances;
    } cases[] = {
        {"idle", 0, true, {}, false, "Scr.a", false, false},
        {"name input", 29, true, {}, false, "Scr.a", false, false},
        {"ended", 31, true, {}, false, "Scr.a", false, false},
        {"error dialog prefix", 7, true, {"Scr.b"}, true, "ErrorDlg.dialog_ok", false, false},
        {"button lock without names", 7, true, {}, false, "Scr.a", true, false},
        {"button lock in state 30", 30, true, {}, false, "Scr.a", true, false},
        {"names without awaiting", 7, false, {"Scr.b"}, false, "Scr.a", false, false},
        {"awaited name advances", 7, true, {"Scr.b", "Scr.a"}, true, "Scr.a", false, true},
        {"a longer name is another name", 7, false, {"Scr.a"}, true, "Scr.ab", true, false},
        {"another name", 7, false, {"Scr.a"}, true, "Scr.c", true, false},
        {"empty name", 7, false, {"Scr.a"}, true, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TM* t = start({rec(1, "setFlag", "9", "w"), rec(2, "setFlag", "10", "w"), rec(3, "end")}, 1);
        // No pass has run. The fields are set directly, so any mix of state, lock and names can be
        // tried, including ones that a single script could not easily reach.
        t->mWaitState = c.state;
        t->mbLockAll = c.lockAll;
        t->mAllowedNames = c.names;
        t->mbAwaiting = c.awaiting;
        EXPECT_EQ(t->isLockedButton(c.button), c.locked);
        // Asking about a button has a side effect: when the name is one of those awaited, the
        // script moves on to step 2 within the same call. Every other row must leave it at 1.
        EXPECT_EQ(t->mCurrentStep, c.advances ? 2 : 1);
        // The names are dropped along with that advance. A refused button, or names that are not
        // being awaited, leaves the list as it was.
        EXPECT_EQ(t->mAllowedNames.empty(), c.names.empty() || c.advances);
    }

    // Touch nodes: state 29 is no exception, and the laboratory of a hatch
    // exception jumps to its step while the egg stays locked.
    TM* t = start({rec(1, "hatchEx", "3", "w", "4"), rec(2, "end"), rec(3, "setFlag", "12", "w"), rec(4, "end")}, 1);
    // In rec the wait stands between the parameters, so this record has param1 "3" and param2 "4".
    // The laboratory's step is the 3, as the touch below shows, and the wait keeps the script on
    // the exception.
    t->commandProc(false);
    // Bare nodes with a name are enough, because the touch lock is decided by the node's name.
    engine::Node* egg = engine::Node::create();
    egg->setName("EggHatchCtrl");
    engine::Node* lab = engine::Node::create();
    lab->setName("BldgLab");
    engine::Node* farm = engine::Node::create();
    farm->setName("BldgFarm");
    EXPECT_TRUE(t->isLockedTouchNode(farm));
    // The egg is one of the two excepted names and is still refused, without using up the
    // exception: the next line finds the manager awaiting as before.
    EXPECT_TRUE(t->isLockedTouchNode(egg)) << "the egg is not finished";
    EXPECT_TRUE(t->mbAwaiting);
    // Like an awaited button, an accepted node acts at once. The call runs the jump to step 3,
    // ends the exception and clears its names, so asking a second time would not give the same
    // answer.
    EXPECT_FALSE(t->isLockedTouchNode(lab));
    EXPECT_EQ(t->mCurrentStep, 3) << "the laboratory's jump step ran";
    EXPECT_FALSE(t->isHatchExceptionActive());
    EXPECT_TRUE(t->mAllowedNames.empty());
    // With the same state and lock, isLockedButton lets a button through, as the "name input" row
    // shows. The touch nodes have no such exemption and stay locked.
    t->mWaitState = TM::kStateInputName;
    t->mbLockAll = true;
    EXPECT_TRUE(t->isLockedTouchNode(farm)) << "no name-input exception for nodes";
}

TEST(TutorialCursorTest, ACursorStandsItsDistanceAlongTheAngleAndPointsBack) {
    // The angle is counted from straight up and turns towards the left: the position is the target
    // plus distance times (-sin, cos) of the angle. From (100, 100), 50 at 0 degrees gives (100,
    // 150), at 90 degrees (50, 100), and distance 0 gives the target itself at any angle.
    struct Case {
        int distance, angle;
        engine::Point at;
    } cases[] = {
        {50, 0, {100.f, 150.f}}, {50, 90, {50.f, 100.f}}, {50, 180, {100.f, 50.f}}, {50, -90, {150.f, 100.f}}, {0, 45, {100.f, 100.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        const engine::Point p = TutorialCursor::placement(c.distance, c.angle, engine::Point(100.f, 100.f));
        // A small tolerance, because sines and cosines of angles such as 90 degrees are not exact
        // in floating point.
        EXPECT_NEAR(p.x, c.at.x, 1e-3);
        EXPECT_NEAR(p.y, c.at.y, 1e-3);
    }
    EXPECT_STREQ(TutorialCursor::anmName(0), "tch");
    EXPECT_STREQ(TutorialCursor::anmName(1), "arw");
    EXPECT_STREQ(TutorialCursor::anmName(2), "swipe");
}

TEST_F(TutorialTest, CursorsTakeTheirPlaceTurnAndScaleAndALateWidgetGetsOneTheFrameItShowsUp) {
    // Distance 60 at 90 degrees with offset (3, 4), at half scale. The expected place in the
    // button works out as (3 - 60, 4), that is (-57, 4).
    TM* t = start({rec5(1, "setCursorScale", "", "0.5"), rec5(2, "tapCursor", "w", "CsltBar.bar_fure_Button", "60", "90", "3", "4"),
                   rec(3, "end")},
                  1);
    t->commandProc(false);
    ASSERT_EQ(t->getPendingCursors().size(), 1u);
    // Frames without the menu keep the request pending. It neither fails nor places a cursor
    // somewhere else.
    pump.step(2);
    EXPECT_TRUE(t->getCursors().empty()) << "no menu yet";
    CslTown::BldgUI* menu =
        CslTown::BldgUI::create("CsltBar", CslTown::BldgUI::kLayoutFile, engine::Point(0.f, 0.f), 0, 30);
    ASSERT_NE(menu, nullptr);
    gui->addChild(menu);
    // The two copied table entries provide the buttons, among them the one the cursor waits for.
    // Until this call the menu exists without its button.
    menu->setupButtonList(CslTown::BldgUI::copyButtons(CslTown::BldgUI::TABLE_BAR, {19, 20}));
    engine::ui::Widget* button = menu->getButton("CsltBar.bar_fure_Button");
    ASSERT_NE(button, nullptr);
    pump.step(1);
    ASSERT_EQ(t->getCursors().size(), 1u) << "placed in the first frame the widget exists";
    EXPECT_TRUE(t->getPendingCursors().empty()) << "a placed request leaves the list";
    TutorialCursor* cursor = t->getCursors()[0];
    EXPECT_EQ(cursor->getParent(), button);
    EXPECT_EQ(cursor->getLocalZOrder(), TM::kCursorZOrder);
    EXPECT_FLOAT_EQ(cursor->getScale(), 0.5f);
    // The turn is the negative of the angle, so the cursor at the left of its target points back
    // at it.
    EXPECT_FLOAT_EQ(cursor->getRotation(), -90.f);
    // The distance stays 60 although the cursor is drawn at half size: the scale applies to the
    // cursor and not to how far off it stands.
    EXPECT_NEAR(cursor->getPositionX(), 3.f - 60.f, 1e-3);
    EXPECT_NEAR(cursor->getPositionY(), 4.f, 1e-3);
    pump.step(3);
    EXPECT_EQ(t->getCursors().size(), 1u) << "one cursor only";
    // A cursor that goes leaves the list too.
    cursor->removeFromParent();
    // The manager's list must not keep a cursor that its parent has dropped, or a later release
    // would work on an object that is gone.
    EXPECT_TRUE(t->getCursors().empty());

    // "clearCursor" empties both lists.
    t = start({rec5(1, "tapCursor", "", "Scr.none"), rec(2, "clearCursor", "", "w"), rec(3, "end")}, 1);
    // Both records run in one pass: the first leaves a pending request for a widget that does not
    // exist, and the second removes it before any frame has looked for it.
    t->commandProc(false);
    EXPECT_TRUE(t->getPendingCursors().empty());
}

TEST_F(TutorialTest, TheNavigatorIgnoresATapWithinItsCursorDelayAndGoesOnAfterIt) {
    loadDialogTexts();
    // The speech text contains a placeholder for the user's name, so a name is set before the
    // window is made. The checks below look for the name in the text and for the placeholder being
    // gone.
    CslTown::SetCurrentUserName("Galahad");
    TM* t = start({rec5(1, "naviSerif", "tap", "TUT_TOWN_01", "", "1"), rec(2, "setFlag", "9", "w"), rec(3, "end")}, 1);
    t->commandProc(false);
    TutorialUI* ui = t->getTutorialUI();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->getScreenName(), "Tutorial01");
    EXPECT_EQ(ui->getStoredTouchPriority(), TutorialUI::kTouchPriority);
    engine::ui::Widget* text = GUIBase::getChildByNameRec(ui->getRootWidget(), "blowoff_text");
    ASSERT_NE(text, nullptr);
    // The widget is found by name as a general widget; the cast relies on the layout having a
    // label under "blowoff_text".
    const std::string shown = static_cast<engine::ui::Label*>(text)->getStringValue();
    EXPECT_NE(shown.find("Galahad"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("#USERNAME"), std::string::npos);
    // A tap at once is ignored.
    EXPECT_TRUE(ui->ccTouchBegan(nullptr, nullptr));
    // The touch is claimed by the window even when it comes too early, so it does not fall through
    // to the town. Only its effect is withheld: the window does not count as tapped.
    ui->ccTouchEnded(nullptr, nullptr);
    EXPECT_FALSE(ui->isTapped());
    pump.step(1);
    EXPECT_FLOAT_EQ(ui->getMaskAlpha(), TutorialUI::kMaskInStep) << "one step a frame";
    // The window's own cursor appears once its delay is over, and that is the moment from which a
    // tap counts. The limit of 60 frames turns a cursor that does not appear into a failure
    // instead of an endless loop.
    ASSERT_TRUE(pump.runUntil([&] { return ui->getWindowCursor() != nullptr; }, 60));
    TutorialCursor* cursor = ui->getWindowCursor();
    EXPECT_EQ(cursor->getParent()->getName(), "frame_navigator_1");
    EXPECT_EQ(cursor->getPosition(), engine::Point(TutorialUI::kWindowCursorX, TutorialUI::kWindowCursorY));
    EXPECT_FLOAT_EQ(cursor->getScale(), TutorialUI::kWindowCursorScale);
    EXPECT_EQ(cursor->getLocalZOrder(), TutorialUI::kWindowCursorZOrder);
    EXPECT_EQ(t->mCurrentStep, 1) << "still waiting";
    EXPECT_TRUE(ui->ccTouchBegan(nullptr, nullptr));
    ui->ccTouchEnded(nullptr, nullptr);
    // The tap is just noted when the touch ends. The manager acts on it in its next update, so a
    // frame has to pass before the step changes.
    pump.step(1);
    EXPECT_EQ(t->mCurrentStep, 2) << "the tap goes on";
    EXPECT_EQ(ui->getWindowCursor(), nullptr);
    // The next record is no speech, so the window gives up its touches along with its cursor.
    // Otherwise it would go on swallowing taps meant for the town.
    EXPECT_FALSE(ui->isTouchEnabledCustom());
    // The mask goes on darkening after the tap, as nothing has cleared it. The check after this
    // makes sure that it stops at its target and does not run past it.
    ASSERT_TRUE(pump.runUntil([&] { return ui->getMaskAlpha() >= TutorialUI::kMaskAlpha; }, 60));
    EXPECT_FLOAT_EQ(ui->getMaskAlpha(), TutorialUI::kMaskAlpha) << "stops at its target";
    ASSERT_NE(ui->getMask(), nullptr);
    // 128 of 255 is half opacity. The same value is checked again below on the quad that was
    // really drawn, so a correct property that does not reach the screen would be noticed.
    EXPECT_EQ(ui->getMask()->getDisplayedOpacity(), 128) << "drawn at half black";
    EXPECT_TRUE(ui->getMask()->isVisible());
    // The recorder holds the draw commands of the last pumped frame, so this has to be read before
    // the next pump.step.
    const auto& frame = engine::DrawRecorder::getInstance().getLastFrame();
    const auto drawnMask = frame.commandsFor(ui->getMask());
    ASSERT_EQ(drawnMask.size(), 1u) << "the mask is drawn over the window";
    EXPECT_EQ(frame.quadOf(*drawnMask[0]).bl.colors.a, 128);
    ui->clearMask();
    pump.step(1);
    // Clearing starts a fade and does not hide the mask at once: one frame takes away a single
    // kMaskOutStep.
    EXPECT_NEAR(ui->getMaskAlpha(), TutorialUI::kMaskAlpha - TutorialUI::kMaskOutStep, 1e-5);
    // After this the window is removed, so ui must not be used any more.
    t->sceneChangeProc();
    EXPECT_EQ(t->getTutorialUI(), nullptr) << "a scene change removes the window";
}

TEST(TutorialUITest, TheSpeechFrameStandsAtItsPositionsPlace) {
    const engine::Size screen(1136.f, 640.f);
    // On this screen the x is 0.55 * 1136 = 624.8 for all four positions, and only the height
    // differs: 440 in battle, 540 up, 200 down and 520 high.
    EXPECT_EQ(TutorialUI::positionOf(TutorialUI::NAVI_POS_BATTLE, screen), engine::Point(0.55f * 1136.f, 440.f));
    EXPECT_EQ(TutorialUI::positionOf(TutorialUI::NAVI_POS_UP, screen), engine::Point(0.55f * 1136.f, 540.f));
    EXPECT_EQ(TutorialUI::positionOf(TutorialUI::NAVI_POS_DOWN, screen), engine::Point(0.55f * 1136.f, 200.f));
    EXPECT_EQ(TutorialUI::positionOf(TutorialUI::NAVI_POS_HIGH, screen), engine::Point(0.55f * 1136.f, 520.f));
}

// The defence editor's words on a live editor (the saved placement has one
// unit): its waits, a cursor on its field and on its first unit button.
TEST_F(TutorialTest, TheDefenceWordsDriveALiveEditor) {
    DeployUnit::EditorMain* editor = openDefenceEditor();
    ASSERT_NE(editor, nullptr);
    CslTownUI* ui = controller->getTownUI();

    // Records 1 to 5 have no wait, so one pass sets the editor's switches, places both cursors and
    // stops at defWaitPutUnit in step 6.
    TM* t = start({rec(1, "defCameraEnabled", "0"), rec(2, "defUnitChange", "0"), rec(3, "defUnitSet", "1"),
                   rec5(4, "tapCursor", "", "defenseField", "30", "0", "5", "6"),
                   rec5(5, "arrowCursor", "", "DEFENSE_UNIT1"), rec(6, "defWaitPutUnit"), rec(7, "setFlag", "9", "w"),
                   rec(8, "reentry", "1"), rec(9, "end")},
                  1);
    t->commandProc(false);
    EXPECT_EQ(t->mWaitState, TM::kStateDefPutUnit);
    // The editor is already open, so the cursors are placed during the pass itself and no frame is
    // needed in between.
    ASSERT_EQ(t->getCursors().size(), 2u) << "both targets exist at once";
    EXPECT_TRUE(t->getPendingCursors().empty());
    EXPECT_EQ(t->getCursors()[0]->getParent(), editor->getFieldLayer());
    // The offset (5, 6) plus 30 straight up at angle 0 gives (5, 36).
    EXPECT_EQ(t->getCursors()[0]->getPosition(), engine::Point(5.f, 36.f));
    // The two targets get different parents: the field cursor moves with the field layer, while
    // the one for the unit button hangs on the editor itself.
    EXPECT_EQ(t->getCursors()[1]->getParent(), editor);
    EXPECT_EQ(t->getCursors()[1]->getKind(), TutorialCursor::CURSOR_ARROW);
    pump.step(1);
    EXPECT_EQ(t->mCurrentStep, 7) << "the saved placement has a unit on the field";
    t->commandProc(true);
    // reentry is step 8, and both the current step and the saved step are 9 afterwards. The saved
    // one matters when the tutorial is taken up again, which must not run the reentry a second
    // time.
    EXPECT_EQ(t->mCurrentStep, 9) << "reentry keeps the record after it";
    EXPECT_EQ(t->getSavedStep(), 9);
    t->releaseCursor();
    ui->setupDeployMain(false);
}

// A cursor on a crop stands on the town field over the crop and does not
// wait on as well: a widget of that name showing up later gets no second one.
TEST_F(TutorialTest, ACursorOnACropIsPlacedOnceAndWaitsForNothing) {
    // One food kind with id 1, which the food record below refers to through mType. mFoodID 3
    // identifies the crop itself and gives it the name FOOD03.
    ASSERT_TRUE(master->mMasterFoodArray.initWithJsonText(
        std::string(R"({"ParamArray": [{"id": 1, "mdl": "FOOD_RICE", "cropSE": 1, "plus": 5, "stock": 300}]})")));
    // Lives on the stack while the crop keeps its address, so the crop has to be removed before
    // this case returns.
    CslTown::FoodInfo food;
    food.mFoodID = 3;
    food.mType = 1;
    // Planted at the current server time, so the crop is at the start of its growth.
    food.mStartTime = controller->getVServerTime();
    CslTown::FoodGrowCtrl* crop =
        put(CslTown::FoodGrowCtrl::create(&food, &player->mFoodStorage, &player->mFarm, *controller));
    ASSERT_NE(crop, nullptr);
    // The script finds the crop by this name. A different name would leave the cursor pending, so
    // it is checked here where the cause is plain.
    ASSERT_EQ(crop->getName(), "FOOD03");
    crop->setPosition(engine::Point(200.f, -300.f));
    TM* t = start({rec5(1, "tapCursor", "w", "FOOD03", "20", "0", "1", "2"), rec(2, "end")}, 1);
    t->commandProc(false);
    ASSERT_EQ(t->getCursors().size(), 1u);
    EXPECT_TRUE(t->getPendingCursors().empty()) << "placed, so not pending";
    TutorialCursor* cursor = t->getCursors()[0];
    // The parent is the field layer and not the crop, so the expected position has to include the
    // crop's own place on the field.
    EXPECT_EQ(cursor->getParent(), controller->getFieldLayer());
    const engine::Size& size = crop->getContentSize();
    // Crop position, plus half its size to reach the middle, plus the offset (1, 2), plus the
    // distance 20 straight up at angle 0. Without the size that is x 201 and y -278.
    EXPECT_EQ(cursor->getPosition(),
              engine::Point(200.f + size.width * 0.5f + 1.f, -300.f + size.height * 0.5f + 2.f + 20.f));
    // Two more frames with the crop still there: a request that had stayed pending as well would
    // place its second cursor now.
    pump.step(2);
    EXPECT_EQ(t->getCursors().size(), 1u);
    t->releaseCursor();
    crop->removeFromParent();  // it reads the food record of this case
}

// "waitAppear" holds until its widget is there and shown; "spotInNode" then
// spots it on the town's interface layer at its size times the widget scale.
TEST_F(TutorialTest, AWaitForAWidgetEndsTheFrameItIsShownAndItsSpotFollowsIt) {
    // The wait in step 1 and the spotlight in step 2 name the same button. Step 2 has a wait of
    // its own, so the script stays there while the spotlight is examined.
    TM* t = start({rec5(1, "waitAppear", "", "CsltBar.bar_fure_Button"),
                   rec5(2, "spotInNode", "w", "CsltBar.bar_fure_Button", "1.5", "4", "0"), rec(3, "end")},
                  1);
    t->commandProc(false);
    pump.step(2);
    EXPECT_EQ(t->mWaitState, TM::kStateWaitAppear) << "never shown, still waiting";
    CslTown::BldgUI* menu =
        CslTown::BldgUI::create("CsltBar", CslTown::BldgUI::kLayoutFile, engine::Point(0.f, 0.f), 0, 30);
    ASSERT_NE(menu, nullptr);
    gui->addChild(menu);
    menu->setupButtonList(CslTown::BldgUI::copyButtons(CslTown::BldgUI::TABLE_BAR, {19, 20}));
    engine::ui::Widget* button = menu->getButton("CsltBar.bar_fure_Button");
    ASSERT_NE(button, nullptr);
    // Hidden before the first frame is pumped, since a visible button would end the wait in that
    // frame and the hidden state could not be tried.
    button->setVisible(false);
    pump.step(2);
    EXPECT_EQ(t->mWaitState, TM::kStateWaitAppear) << "there but hidden";
    button->setVisible(true);
    pump.step(1);
    // The same frame that sees the button also runs the next record, which is why the spotlight
    // can be read right away.
    EXPECT_EQ(t->mCurrentStep, 2);
    EXPECT_TRUE(t->getWaitAppearName().empty());
    CsltSpotLight* spot = t->getSpotLight();
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->getParent(), gui);
    // The script asks for 1.5, and the opening size is that times the screen's widget scale, so
    // the spot fits the button on displays of other sizes.
    EXPECT_FLOAT_EQ(spot->getOpenScale(), 1.5f * getWidgetScaleOnScreen());
    t->closeSpotLight();
}

// The present box is one of the screens the waits and cursors look in, and
// "noPresent2" holds while it shows an empty page.
TEST_F(TutorialTest, ThePresentBoxJoinsTheSearchesAndNoPresent2ReadsItsPage) {
    // Runs a new script against whatever is on the screen now and tells whether noPresent2 jumped.
    // branch runs its target itself, so a jump stops at 3 and no jump at 2.
    auto branches = [&] {
        TM* t = start({rec(1, "branch", "noPresent2", "", "3"), rec(2, "setFlag", "9", "w"),
                       rec(3, "setFlag", "10", "w"), rec(4, "end")},
                      1);
        t->commandProc(false);
        return t->mCurrentStep == 3;
    };
    EXPECT_FALSE(branches()) << "no box, no branch";
    // The empty page comes first and the page with one present second, each with a box of its own
    // that is closed at the end of the round.
    for (const bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "an empty page" : "a page of one");
        Json::Value page;
        Util::JsonValue::parse(empty ? R"({"itemList": [], "totalNum": 0})"
                                     : R"({"itemList": [{"presentID": 1, "kind": 1, "itemID": 2, "value": 5,
                                          "title": "T"}], "totalNum": 1})",
                               page);
        // Replaces the answer of the round before and has to be in place before the box is
        // created, as the box asks for its page when it opens.
        server.script("presentBox/info2", page);
        CslTown::UIPresentPageVer* box = CslTown::UIPresentPageVer::create();
        ASSERT_NE(box, nullptr);
        // Until the page has arrived, the box could not be told from an empty one, so both the
        // list step and an idle queue are awaited.
        ASSERT_TRUE(waitFor([&] { return box->getStep() == CslTown::UIPresentPageVer::STEP_LIST && idle(); }));
        EXPECT_EQ(branches(), empty);
        // The flag's wait holds the script after the widget was found.
        TM* t = start({rec5(1, "waitAppear", "", CslTown::UIPresentPageVer::kAllGetButton),
                       rec(2, "setFlag", "9", "w"), rec(3, "end")},
                      1);
        t->commandProc(false);
        pump.step(1);
        // The box exists in both rounds, so finding the widget is not enough. With an empty page
        // the receive-all button is not shown and the wait holds; with one present it is shown and
        // the script goes on after one frame.
        EXPECT_EQ(t->mWaitState == TM::kStateWaitAppear, empty) << "the receive-all button shows with presents";
        // The box of this round has to be gone before the next is created, or the searches and
        // noPresent2 could read the old page. The extra frame lets the closing finish.
        box->close();
        pump.step(1);
    }
}
