// The town's skits: the skit files, the runner's batches, the manager's
// registry, starts and stops, and the command catalogue, on a town
// controller over a field of the sample models (and, where the test says,
// the whole sample town).
#include "SkitFixture.h"

namespace {

using namespace skittest;
using CslTown::ChrNode;
using CslTown::MainController;
using CslTown::SkitCmdBase;
using CslTown::SkitExe;
using CslTown::SkitManager;

// --- files --------------------------------------------------------------------------------------

TEST_F(SkitTest, ASkitTextHoldsItsRowsUnderTheirIDsBesideTheEmptyRowAndALaterRepeatWins) {
    // Every successful load keeps the empty row under id 0, which is why each id list begins with
    // 0. A row in the text that itself uses id 0 therefore counts as a repeat and prints the
    // overwrite line. Text that cannot be read, or lacks "ParamArray", returns false but still
    // leaves row 0.
    const struct {
        const char* text;
        bool ok;
        std::vector<int> ids;
        const char* overwrites;  // what goes to the standard output
    } cases[] = {
        {R"({"ParamArray": [{"id": 1000}, {"id": 1001}, {"id": 1002}]})", true, {0, 1000, 1001, 1002}, ""},
        {R"({"ParamArray": [{"id": 1001, "cmd": "a"}, {"id": 1001, "cmd": "b"}]})", true, {0, 1001},
         "DataBase::MasterTownSkitArray : Overwrite ID=1001\n"},
        {R"({"ParamArray": [{"id": 0, "cmd": "idle"}]})", true, {0}, "DataBase::MasterTownSkitArray : Overwrite ID=0\n"},
        {R"({"Other": []})", false, {0}, ""},
        {"not json at all", false, {0}, ""},
        {R"({"ParamArray": [{"id": 1000, "cmd)", false, {0}, ""},
        {"", false, {0}, ""},
    };
    for (const auto& c : cases) {
        DataBase::MasterTownSkitArray table;
        // The capture must start before the load and be fetched in the same round, since the
        // overwrite message goes to standard output and would otherwise be mixed with the next
        // case.
        testing::internal::CaptureStdout();
        EXPECT_EQ(table.initWithJsonText(std::string(c.text)), c.ok) << c.text;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.overwrites) << c.text;
        std::vector<int> ids;
        // The ids are collected in the map's own iteration order, so the expected lists have to be
        // written in ascending order.
        for (const auto& entry : table.getRecordMap()) ids.push_back(entry.first);
        EXPECT_EQ(ids, c.ids) << c.text;
    }
    DataBase::MasterTownSkitArray table;
    ASSERT_TRUE(table.initWithJsonText(std::string(
        R"({"ParamArray": [{"id": 1001, "cmd": "a"}, {"id": 1001, "cmd": "b", "param1": "CST_TRN", "param6": "x"}]})")));
    const DataBase::MasterTownSkit* row = table.getRecord(1001, false);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->cmd, "b");
    EXPECT_EQ(row->param1, "CST_TRN");
    EXPECT_EQ(row->param6, "x");
    EXPECT_TRUE(row->wait.empty()) << "no \"wait\" reads as none";
    // The second argument chooses what a missing id gives: null when false, the shared empty row
    // when true. Callers passing true can read fields without a null check but cannot tell a
    // missing row by the pointer being null.
    EXPECT_EQ(table.getRecord(5, false), nullptr);
    EXPECT_EQ(table.getRecord(5, true), &DataBase::MasterTownSkit::empty());
    // A file that is not there leaves the table empty, the empty row too.
    EXPECT_FALSE(table.initWithJsonFile("tskit_not_there.json"));
    // This differs from unreadable text in the table above, where a fresh table keeps row 0. Here
    // the rows loaded before are gone as well.
    EXPECT_EQ(table.size(), 0u);
}

TEST_F(SkitTest, EveryKindButTwoHasItsFileAndOnlyTheSixteenNamesStartSkits) {
    // Samples the range at its ends and around the gap: 72 and 73 have no file, 109 is the last
    // kind, and 110 and -1 lie outside.
    const struct {
        int kind;
        const char* file;
    } files[] = {{0, "tskit_ast_s_friend.json"},  {19, "tskit_lu_unit.json"},     {53, "tskit_dev_usually.json"},
                 {56, "tskit_trn_usually.json"},  {71, "tskit_machibito_buy_exc.json"}, {72, ""},
                 {73, ""},                        {74, "tskit_friend_lab_usual.json"}, {109, "tskit_lu_e_wall2_02B.json"},
                 {110, ""},                       {-1, ""}};
    for (const auto& c : files) {
        // The name starts out filled so that a lookup which merely leaves the string alone fails.
        // Kinds without a file must clear it.
        std::string name = "stale";
        SkitManager::getCharaDirectionJsonFileName(c.kind, name);
        EXPECT_EQ(name, c.file) << c.kind;
    }
    int withFile = 0;
    for (int kind = 0; kind < SkitManager::kSkitKindCount; ++kind) {
        std::string name;
        SkitManager::getCharaDirectionJsonFileName(kind, name);
        withFile += !name.empty();
    }
    // Kinds run from 0 to 109, which makes 110, and the two without a file leave 108.
    EXPECT_EQ(withFile, 108);
    // Names match as a whole and with their case. A file name, a lower-case spelling, the empty
    // string and null all give -1.
    const struct {
        const char* name;
        int kind;
    } names[] = {{"CDT_TRN_USUAL", 56}, {"CDT_DEV_USUAL", 53}, {"CDT_HATCH_EGG_UNIT_RETURN", 96},
                 {"CDT_WALL2_LVUP_END_02", 86}, {"", -1}, {"tskit_trn_usually.json", -1}, {"cdt_trn_usual", -1},
                 {nullptr, -1}};
    for (const auto& c : names) EXPECT_EQ(SkitManager::getSkitTypeNumber(c.name), c.kind) << (c.name ? c.name : "null");
}

// --- the runner -----------------------------------------------------------------------------------

TEST_F(SkitTest, RowsCloseTheirBatchAtEachWaitAndTheSkitEndsInTheFrameItsLastCommandIsDone) {
    // The actor has to be on the field before the skit starts, because a row whose actor is
    // missing makes no command.
    ASSERT_NE(placeActor("CST_EGG", "CST_EGG", engine::Point(300.f, 200.f)), nullptr);
    // A row with wait belongs to the batch it closes. These four rows form three batches: {0.5},
    // then {0.2, 0.4}, then {0.3}, where the last is closed by the end of the file instead of a
    // wait.
    writeSkit(56, {{1000, true, {"idle", "CST_EGG", "0.5"}},
                   {1001, false, {"idle", "CST_EGG", "0.2"}},
                   {1002, true, {"idle", "CST_EGG", "0.4"}},
                   {1003, false, {"idle", "CST_EGG", "0.3"}}});
    SkitExe* exe = skits->runSkit(56);
    ASSERT_NE(exe, nullptr);
    // Four written rows and the empty row under id 0 make five. The count shows that the file
    // written above was the one read.
    EXPECT_EQ(exe->getSkitTable().size(), 5u) << "the trainer's idle file of the test's folder";
    EXPECT_EQ(exe->getParent(), field);
    EXPECT_EQ(skits->getSkitTag(56), exe->getTag());
    EXPECT_TRUE(skits->getIsRunningSkit(56));
    // Commands are built when the skit starts, before any frame has passed. The first step then
    // moves the first batch out of the queue.
    EXPECT_EQ(exe->getCmdMgr().getQueueSize(), 4u);
    pump.step();
    EXPECT_EQ(batchIdles(exe), (std::vector<float>{0.5f}));
    // Both idles of the second batch sit in it together and run side by side, so it lasts as long
    // as the longer one, 0.4 seconds.
    ASSERT_TRUE(pump.runUntil([&] { return batchIdles(exe).size() == 2; }, 60));
    EXPECT_EQ(batchIdles(exe), (std::vector<float>{0.2f, 0.4f}));
    ASSERT_TRUE(pump.runUntil([&] { return batchIdles(exe) == std::vector<float>{0.3f}; }, 60));
    EXPECT_EQ(exe->getCmdMgr().getQueueSize(), 0u);
    // The executor leaves its parent when it finishes, and the checks after that still read its
    // queue. This reference keeps it alive until the release at the end.
    exe->retain();
    ASSERT_TRUE(pump.runUntil([&] { return exe->getParent() == nullptr; }, 60));
    // The last command was done in this frame: the skit is gone with it.
    EXPECT_EQ(skits->getSkitTag(56), -1);
    EXPECT_EQ(exe->getCmdMgr().getBatchSize(), 0u);
    exe->release();
}

// Row 1001 has an unknown word and 1002 an absent actor, so neither makes a command and their
// waits vanish with them. The idle of 1000 therefore stays open until 1003 closes the batch as
// {0.2, 0.3}, and 1004 forms the next one. That leaves three commands in the queue.
TEST_F(SkitTest, RowsThatMakeNoCommandLeaveTheirBatchToTheNextWaitAndASkitWithNothingEndsAtOnce) {
    ASSERT_NE(placeActor("CST_EGG", "CST_EGG", engine::Point(300.f, 200.f)), nullptr);
    // An unknown word and an actor that is not on the field drop their waits.
    writeSkit(56, {{1000, false, {"idle", "CST_EGG", "0.2"}},
                   {1001, true, {"dance", "CST_EGG", "1"}},
                   {1002, true, {"idle", "CST_NOBODY", "1"}},
                   {1003, true, {"idle", "CST_EGG", "0.3"}},
                   {1004, true, {"idle", "CST_EGG", "0.1"}}});
    SkitExe* exe = skits->runSkit(56);
    ASSERT_NE(exe, nullptr);
    EXPECT_EQ(exe->getCmdMgr().getQueueSize(), 3u);
    pump.step();
    EXPECT_EQ(batchIdles(exe), (std::vector<float>{0.2f, 0.3f}));

    // Rows from 2000 on are never read; no rows, no file, an unreadable file:
    // nothing runs and nothing stays registered as running.
    writeSkit(30, {{2000, true, {"idle", "CST_EGG", "1"}}, {2001, true, {"idle", "CST_EGG", "1"}}});
    writeSkit(31, {});
    std::ofstream(writableFolder() + "tskit_dev_m_skill.json") << "{\"ParamArray\": [";
    // The child count is compared afterwards to show that a failed start leaves no executor behind
    // on the field.
    const size_t before = field->getChildrenCount();
    // Each kind fails in its own way: 30 has rows from 2000 on, 31 has an empty array, 47 has the
    // cut-off text, 72 has no file name, and 3 was not written by this test.
    for (int kind : {30, 31, 47, 72, 3}) {
        EXPECT_EQ(skits->runSkit(kind), nullptr) << kind;
        EXPECT_FALSE(skits->getIsRunningSkit(kind)) << kind;
    }
    EXPECT_EQ(field->getChildrenCount(), before);
    // A skit whose only row is done at once ends in its first frame.
    writeSkit(19, {{1000, false, {"runSkit", "CDT_NONE"}}});
    // The row names a skit that does not exist, so its command is done the moment it starts. The
    // executor is still created and returned, and goes away in the first step, hence the retain
    // below.
    SkitExe* once = skits->runSkit(19);
    ASSERT_NE(once, nullptr);
    once->retain();
    pump.step();
    EXPECT_EQ(once->getParent(), nullptr);
    EXPECT_FALSE(skits->getIsRunningSkit(19));
    once->release();
}

TEST_F(SkitTest, ACommandThatIsNeverDoneHoldsItsSkitUntilAReplacingKindStopsIt) {
    ASSERT_NE(placeActor("CST_EGG", "CST_EGG", engine::Point(300.f, 200.f)), nullptr);
    // freeMove wanders between two x offsets from where the actor stands and has no end, so the
    // idle after it is never reached. With the actor at x = 300, the offsets 40 and -20 allow 280
    // to 340, which the position checks below use.
    writeSkit(53, {{1000, true, {"freeMove", "CST_EGG", "40", "-20"}}, {1001, true, {"idle", "CST_EGG", "1"}}});
    SkitExe* exe = skits->runSkit(53);
    ASSERT_NE(exe, nullptr);
    pump.runSeconds(10.f);
    EXPECT_EQ(exe->getParent(), field);
    // After ten seconds the second row is still waiting in the queue, since the first batch has
    // not closed.
    EXPECT_EQ(exe->getCmdMgr().getQueueSize(), 1u);
    ChrNode* egg = controller->getNodeByTag<ChrNode>(skits->getWorkerTag("CST_EGG"));
    ASSERT_NE(egg, nullptr);
    EXPECT_GE(egg->getPositionX(), 280.f - 0.01f);
    EXPECT_LE(egg->getPositionX(), 340.f + 0.01f);
    // Kind 1 replaces 53: it stops, leaves the field and the registry.
    writeSkit(1, {{1000, true, {"idle", "CST_EGG", "1"}}});
    exe->retain();
    // Starting a kind first stops those it replaces, and it does so at once: the checks that
    // follow hold without another frame being stepped.
    SkitExe* arms = skits->runSkit(1);
    ASSERT_NE(arms, nullptr);
    EXPECT_EQ(exe->getParent(), nullptr);
    EXPECT_EQ(skits->getSkitTag(53), -1);
    // Stopping empties the running batch and the queue alike. A command left in either could still
    // act on the actor that the new skit now drives.
    EXPECT_EQ(exe->getCmdMgr().getBatchSize() + exe->getCmdMgr().getQueueSize(), 0u);
    EXPECT_EQ(egg->getNumberOfRunningActions(), 0u) << "the endless walk was stopped";
    exe->release();
}

TEST_F(SkitTest, TheLaboratorysEndAndItsWorkersArrivalsRefreshTheFieldBadgesWhenTheyEnd) {
    ASSERT_NE(placeActor("CST_EGG", "CST_EGG", engine::Point(300.f, 200.f)), nullptr);
    // The kinds on either side of the refreshing ones, 17 and 64, are included to show that the
    // refresh is tied to particular kinds and not to every skit's end.
    const struct {
        int kind;
        bool refreshes;
    } cases[] = {{17, false}, {18, true}, {61, true}, {63, true}, {64, false}};
    for (const auto& c : cases) {
        writeSkit(c.kind, {{1000, true, {"idle", "CST_EGG", "0.1"}}});
        SkitExe* exe = skits->runSkit(c.kind);
        ASSERT_NE(exe, nullptr) << c.kind;
        // The count is read after the start, so the difference covers just the run and its end.
        // Exactly one refresh is expected, not at least one.
        const int before = controller->getFieldBadgeRefreshCount();
        ASSERT_TRUE(pump.runUntil([&] { return !skits->getIsRunningSkit(c.kind); }, 30)) << c.kind;
        EXPECT_EQ(controller->getFieldBadgeRefreshCount() - before, c.refreshes ? 1 : 0) << c.kind;
    }
}

// --- the manager ----------------------------------------------------------------------------------

TEST_F(SkitTest, TheActorTableNamesThirtyEightSlotsWithTheirNodeKindsAndWorkerFlags) {
    // Each name has a slot, a node kind and, through the slot, a worker flag. Two names may share
    // a slot and differ in node kind, as CST_HATCH_EGG and EGG do at 25. Several slots may share a
    // flag, as 7, 8, 9 and 36 do with flag 5. Names that are cut short, such as CST_ADV_,
    // extended, such as TREASURES, or written in lower case must match nothing and give -1, 0, -1.
    const struct {
        const char* name;
        int slot;
        int nodeType;
        int flag;
    } cases[] = {{"CST_RES", 0, 0, 0},         {"CST_GRD_VAULT", 3, 1, -1}, {"CST_ADV", 5, 0, 3},
                 {"CST_TRN", 12, 0, 2},        {"CST_STG", 13, 0, 4},       {"CST_SUMMONED", 17, 0, -1},
                 {"CST_DOC", 18, 1, -1},       {"CST_HATCH_EGG", 25, 1, -1}, {"EGG", 25, 0, -1},
                 {"CST_RE_ADV2", 36, 0, 5},    {"CST_EXC", 37, 0, 7},       {"CST_NONE", -1, 0, -1},
                 {"", -1, 0, -1},              {"CST_BLD", 7, 0, 5},        {"CST_BLD2", 8, 0, 5},
                 {"CST_BLD3", 9, 0, 5},        {"CST_BLD4", -1, 0, -1},     {"CST_ADV2", 6, 0, -1},
                 {"CST_ADV_CARRY_TBOX", 10, 0, -1}, {"CST_ADV_", -1, 0, -1}, {"CST_", -1, 0, -1},
                 {"CST_ADV_CARRY_PERIODIC", 11, 0, -1}, {"CST_BRD", 14, 0, 1}, {"CST_BSM", 1, 0, 0},
                 {"CST_BSM_FRIEND", 30, 0, -1}, {"CST_TRN_UNIT", 19, 0, -1}, {"CST_TRN_", -1, 0, -1},
                 {"FOOD", 27, 1, -1},          {"TREASURE", 28, 1, -1},     {"TREASURES", -1, 0, -1},
                 {"A", -1, 0, -1},             {"ZZZ", -1, 0, -1},          {"cst_res", -1, 0, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(SkitManager::changeWorkerNameToEnum(c.name), c.slot) << c.name;
        EXPECT_EQ(SkitManager::getNodeType(c.name), c.nodeType) << c.name;
        // The flag is looked up by slot, not by name, so a name that resolves to -1 must still get
        // the answer -1 here.
        EXPECT_EQ(SkitManager::getWorkerFlagIndex(c.slot), c.flag) << c.name;
    }
    for (int slot = 0; slot < SkitManager::kWorkerCount; ++slot) EXPECT_EQ(skits->getWorkerTag(slot), -1) << slot;
    // The 38 slots are 0 to 37, so 38 is the first index past the end. Reads outside the range
    // give -1.
    EXPECT_EQ(skits->getWorkerTag(38), -1);
    EXPECT_EQ(skits->getWorkerTag(-1), -1);
    // Writes outside the range are dropped, and the reads that follow give the defaults of -1 and
    // the zero point.
    skits->setWorkerTag(40, 5);
    skits->setWorkerCrtPos(-1, engine::Point(3.f, 4.f));
    EXPECT_EQ(skits->getWorkerTag(40), -1);
    EXPECT_EQ(skits->getWorkerCrtPos(-1), engine::Point(0.f, 0.f));
    skits->setWorkerTag("CST_TRN", 7);
    // Slots 12 and 13 now hold the same tag. The reset searches from the lowest slot and clears
    // the first match, position included, so 12 is emptied and 13 keeps its 7.
    skits->setWorkerTag(13, 7);
    skits->setWorkerCrtPos("CST_TRN", engine::Point(1.f, 2.f));
    EXPECT_EQ(skits->getWorkerTag(12), 7);
    skits->resetWokerTagInfo(7);
    EXPECT_EQ(skits->getWorkerTag("CST_TRN"), -1) << "the first slot holding the tag";
    EXPECT_EQ(skits->getWorkerCrtPos("CST_TRN"), engine::Point(0.f, 0.f));
    EXPECT_EQ(skits->getWorkerTag("CST_STG"), 7);
    // The friend training's entries answer once each.
    skits->addSkitFriendTrnInfo({20, 500, 1});
    skits->addSkitFriendTrnInfo({20, 501, 2});
    EXPECT_EQ(skits->getSkitFriendTrnInfoTag(20, 2), 501);
    EXPECT_EQ(skits->getSkitFriendTrnInfoTag(20, 2), -1);
    EXPECT_EQ(skits->getSkitFriendTrnInfoTag(20, 1), 500);
    // procEndSkit clears the first kind of the tag only.
    skits->setSkitTag(10, 900);
    skits->setSkitTag(11, 900);
    skits->procEndSkit(900);
    EXPECT_EQ(skits->getSkitTag(10), -1);
    EXPECT_EQ(skits->getSkitTag(11), 900);
    EXPECT_EQ(skits->getSkitTag(110), -1);
}

TEST_F(SkitTest, ABoostOrALevelUpUnderWayTurnsAStartIntoTheCombinedKindWhichStopsWhatItReplaces) {
    ASSERT_NE(placeActor("CST_EGG", "CST_EGG", engine::Point(300.f, 200.f)), nullptr);
    // The walk has no end, so when one of these skits is gone it was stopped and did not simply
    // finish.
    const std::vector<Row> endless = {{1000, true, {"freeMove", "CST_EGG", "30", "-30"}}};
    for (int kind : {5, 6, 24, 25, 39, 56, 97, 98, 100, 101}) writeSkit(kind, endless);
    // A level-up under way turns 24 into 97 and 25 into 100. A running boost turns 5 into 98 and 6
    // into 101. The swap needs the other job to be active: 24 during a boost, or 5 during a
    // level-up, starts as asked.
    const struct {
        int asked;
        bool levelling;
        bool boosting;
        int started;
    } cases[] = {{24, true, false, 97},  {25, true, false, 100}, {24, false, false, 24}, {5, false, true, 98},
                 {6, false, true, 101},  {5, false, false, 5},   {24, false, true, 24}, {5, true, false, 5}};
    for (const auto& c : cases) {
        player->mTrainings.initArray(parse(std::string(R"({"list": [{"position": 1, "isBuild": )") +
                                           (c.levelling ? "1" : "0") + "}]}"),
                                     "list", "position");
        // The boost record exists in each case, so its presence alone must not count as a boost.
        // What decides is whether its end time is still ahead.
        player->mBoosts.initArray(parse(R"({"list": [{"position": 1}]})"), "list", "position");
        ASSERT_EQ(player->mBoosts.size(), 1u);
        Util::DateTime end = controller->getVServerTime();
        // The end lies 600 seconds ahead of the controller's server time or 600 behind it. The
        // wide margin keeps time passing during the test from changing the answer.
        end.setPastSec(end.mPassedSec + (c.boosting ? 600 : -600));
        player->mBoosts[0]->mBoostEndTime = end;
        // 39 itself stops 56: the idle loop starts after it.
        SkitExe* running39 = skits->runSkit(39);
        SkitExe* running56 = skits->runSkit(56);
        ASSERT_NE(running56, nullptr);
        ASSERT_NE(running39, nullptr);
        SkitExe* exe = skits->runSkit(c.asked);
        ASSERT_NE(exe, nullptr) << c.asked;
        // The caller gets the executor of the kind that really started. When 24 becomes 97, it is
        // registered under 97 and nothing appears under 24.
        EXPECT_EQ(exe->getKind(), c.started) << c.asked;
        EXPECT_EQ(skits->getSkitTag(c.started), exe->getTag()) << c.asked;
        if (c.started != c.asked) {
            EXPECT_EQ(skits->getSkitTag(c.asked), -1) << c.asked;
        }
        // Every one of these stops the trainer's idle loop.
        EXPECT_EQ(skits->getSkitTag(56), -1) << c.asked;
        EXPECT_EQ(running56->getParent(), nullptr) << c.asked;
        // 97 stands for a level-up scene and a boost's scene at once, so the level-up's own scene
        // 39 must not go on beside it.
        if (c.started == 97) {
            EXPECT_EQ(running39->getParent(), nullptr) << "97 stops the middle scene too";
        }
        // The skits have no end of their own and would carry over into the next case, where they
        // could hide a missing stop.
        stopAll();
    }
    // No player records: no swap.
    player->mTrainings.releaseArray();
    player->mBoosts.releaseArray();
    SkitExe* plain = skits->runSkit(24);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getKind(), 24);
}

TEST_F(SkitTest, KindsOutsideTheStopTableStopNothing) {
    ASSERT_NE(placeActor("CST_EGG", "CST_EGG", engine::Point(300.f, 200.f)), nullptr);
    const std::vector<Row> endless = {{1000, true, {"freeMove", "CST_EGG", "30", "-30"}}};
    std::vector<int> kinds;
    // Writes the same endless skit for each kind that has a file, so nothing shipped with the
    // resources can decide whether a skit runs or ends here.
    for (int kind = 0; kind < SkitManager::kSkitKindCount; ++kind) {
        std::string name;
        SkitManager::getCharaDirectionJsonFileName(kind, name);
        if (name.empty()) continue;
        writeSkit(kind, endless);
        kinds.push_back(kind);
    }
    for (int kind : kinds) skits->setSkitTag(kind, -1);
    // Start every kind in turn from an empty registry except for 53, 56 and 57.
    const struct {
        int kind;
        std::vector<int> stopped;
    } cases[] = {{19, {}}, {0, {}}, {60, {}}, {1, {53}}, {3, {57}}, {24, {56}}, {99, {56}}, {110, {}}, {-5, {}}};
    for (const auto& c : cases) {
        for (int kind : {53, 56, 57}) {
            // Restarts just the loops that the previous case stopped, so each case begins with all
            // three running.
            if (!skits->getIsRunningSkit(kind)) {
                ASSERT_NE(skits->runSkit(kind), nullptr);
            }
        }
        // Calls the stop step by itself. Going through runSkit would also start the kind and mix
        // the two effects.
        skits->stopSkitExeByArg(c.kind);
        for (int kind : {53, 56, 57}) {
            const bool stopped = std::find(c.stopped.begin(), c.stopped.end(), kind) != c.stopped.end();
            EXPECT_EQ(skits->getIsRunningSkit(kind), !stopped) << c.kind << " / " << kind;
        }
    }
}

TEST_F(SkitTest, AStorageArrivalWhileTheKeeperCarriesIsLeftToTheStorageSkit) {
    // Flag 4 is the worker flag of CST_STG. Without it the keeper counts as not hired, and rows
    // naming it may make no commands.
    player->mCastleInfo.setWorkerFlag(4, true);
    ChrNode* keeper = placeActor("CST_STG", "CST_STG", engine::Point(500.f, 300.f));
    ASSERT_NE(keeper, nullptr);
    CslTown::SkitStgCrop* storage = CslTown::SkitStgCrop::create(*controller);
    ASSERT_NE(storage, nullptr);
    // The storage skit is a node of its own, found by tag. It takes a tag from the controller,
    // joins the field and is then made known to the manager. Without the last step the manager has
    // no runner to hand the arrival to.
    storage->setTag(controller->getChrNodeTag());
    controller->addNodeToFieldLayer(storage, -1);
    skits->setStgSkitTag(storage->getTag());
    // The level-up below takes the runner off the field.
    storage->retain();
    writeSkit(68, {{1000, true, {"idle", "CST_STG", "1"}}});
    // A running action is what marks the keeper as busy here, and the delay supplies one without
    // moving it.
    keeper->runAction(engine::DelayTime::create(5.f));
    // A null result here is not a failure: the arrival is handed over by setting the restart flag
    // on the storage skit, and 68 stays unregistered.
    EXPECT_EQ(skits->runSkit(68), nullptr);
    EXPECT_TRUE(storage->getIsBuyStgSkitReStart());
    EXPECT_FALSE(skits->getIsRunningSkit(68));
    // Standing still, the keeper arrives at once.
    keeper->stopAllActions();
    EXPECT_NE(skits->runSkit(68), nullptr);
    // A storage level-up while it crops ends its usual skit.
    writeSkit(7, {{1000, true, {"idle", "CST_STG", "1"}}});
    // With cropping under way, starting 7 must also ask the storage skit to give up its normal
    // run. The abort flag carries that request.
    skits->setIsStgCropping(true);
    EXPECT_NE(skits->runSkit(7), nullptr);
    EXPECT_TRUE(storage->getFlagAbortNormalSkit());
    storage->release();
}

TEST_F(SkitTest, AnOpenWindowHoldsTheRunningBatchEvenWhenItsActorsAreDone) {
    ChrNode* egg = placeActor("CST_EGG", "CST_EGG", engine::Point(300.f, 200.f));
    ASSERT_NE(egg, nullptr);
    // Two idles of different length make the batches easy to tell apart: 0.2 is the one held, 0.7
    // the one that may follow after the window closes.
    writeSkit(53, {{1000, true, {"idle", "CST_EGG", "0.2"}}, {1001, true, {"idle", "CST_EGG", "0.7"}}});
    SkitExe* exe = skits->runSkit(53);
    ASSERT_NE(exe, nullptr);
    pump.step();
    ASSERT_EQ(batchIdles(exe), (std::vector<float>{0.2f}));
    CslTownBasisWindow* window = CslTownBasisWindow::create();
    ASSERT_NE(window, nullptr);
    scene->addChild(window, 10);
    window->open(true, true, false);
    // One second is five times the idle's 0.2, so without the window the first batch would have
    // given way long before.
    pump.runSeconds(1.f);
    EXPECT_EQ(egg->getNumberOfRunningActions(), 0u) << "the actor's own actions went on";
    EXPECT_EQ(batchIdles(exe), (std::vector<float>{0.2f})) << "the batch waits for the window";
    window->close(false);
    // The actor finished while the window was open, so once it closes the next batch must follow
    // within 3 frames and not after a fresh wait of 0.2 seconds.
    ASSERT_TRUE(pump.runUntil([&] { return batchIdles(exe) == std::vector<float>{0.7f}; }, 3));
}

TEST_F(SkitTest, AnIdleTownWithoutWorkersStartsOnlyTheLaboratorysLoopAndAHiredTownItsWorkersLoops) {
    // No worker flag is set beforehand, so the loops that belong to workers have no one to walk
    // them and 53 is left alone.
    buildSampleTown();
    std::vector<int> running;
    for (int kind = 0; kind < SkitManager::kSkitKindCount; ++kind)
        if (skits->getIsRunningSkit(kind)) running.push_back(kind);
    EXPECT_EQ(running, (std::vector<int>{53}));
}

TEST_F(SkitTest, TheSampleTownsHiredWorkersWalkTheirIdleLoops) {
    // The value 255 sets the eight lowest flags. It has to be in place before the town is built,
    // because the setup reads the flags when it chooses the idle loops.
    player->mCastleInfo.initWithJson(parse(R"({"castleLv": 1, "cannonLv": 1, "workerFlag": 255})"));
    buildSampleTown();
    for (int kind : {53, 54, 55, 56, 58, 59, 60}) EXPECT_TRUE(skits->getIsRunningSkit(kind)) << kind;
    const int tag = skits->getWorkerTag("CST_TRN");
    ChrNode* trainer = controller->getNodeByTag<ChrNode>(tag);
    ASSERT_NE(trainer, nullptr);
    const engine::Point start = trainer->getPosition();
    pump.runSeconds(3.f);
    EXPECT_NE(trainer->getPosition(), start);
    // The trainer's level-up: 5 stops the idle loop, 6 brings it back.
    EXPECT_NE(skits->runSkit(5), nullptr);
    EXPECT_FALSE(skits->getIsRunningSkit(56));
    EXPECT_NE(skits->runSkit(6), nullptr);
    EXPECT_FALSE(skits->getIsRunningSkit(5));
    // Up to 900 frames are allowed, since this runs the skit files from the resources and not a
    // short one written here.
    ASSERT_TRUE(pump.runUntil([&] { return skits->getIsRunningSkit(56) && !skits->getIsRunningSkit(6); }, 30 * 30));
}

TEST_F(SkitTest, TheOpeningStartsEachJobsMiddleSceneAndTheIdleLoopsOfTheFreeBuildingsAndHiredWorkers) {
    // All the skits below move this one actor. Without it their rows would make no commands and
    // runSkit would start nothing.
    ASSERT_NE(placeActor("CST_EGG", "CST_EGG", engine::Point(300.f, 200.f)), nullptr);
    const std::vector<Row> endless = {{1000, true, {"freeMove", "CST_EGG", "30", "-30"}}};
    for (int kind : {37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 53, 54, 55, 56, 57, 58, 59, 60, 79, 81,
                     89, 99})
        writeSkit(kind, endless);
    // The job that is set up before the opening is worked out. Each case activates one job, so a
    // changed list points to the rule for that job.
    enum Job { NONE, LAB_LV, LAB_BUGU, LAB_SKILL, LAB_HATCH, GUARD, VAULT, FARM_LV, FARM_BOOST, BOOST, BOOST_LV };
    // A building's idle loop runs when the building is free and its worker is hired. 53 is the
    // laboratory's and needs no worker, so it is missing just in the four laboratory cases. With
    // all workers hired, a vault in state 1 removes 57 and 59, while state 6 removes 59 alone. A
    // boost together with a level-up gives the single scene 99 instead of 39 and 48. The last
    // case, 1 << 5, hires one worker and adds just 57.
    const struct {
        Job job;
        int state;  // the vault's
        int workers;
        std::vector<int> kinds;
    } cases[] = {
        {NONE, 0, 0, {53}},
        {LAB_LV, 0, 0, {45}},
        {LAB_BUGU, 0, 0, {37}},
        {LAB_SKILL, 0, 0, {47}},
        {LAB_HATCH, 0, 0, {46}},
        {GUARD, 0, 0, {53, 79, 81}},
        {VAULT, 1, 0, {38, 53, 89}},
        {VAULT, 2, 0, {42, 53}},
        {VAULT, 4, 0, {43, 53}},
        {VAULT, 5, 0, {44, 53}},
        {VAULT, 6, 0, {53, 89}},
        {FARM_LV, 0, 0, {41, 53}},
        {FARM_BOOST, 0, 0, {49, 50, 53}},
        {BOOST, 0, 0, {48, 53}},
        {BOOST_LV, 0, 0, {53, 99}},
        {NONE, 0, 255, {53, 54, 55, 56, 57, 58, 59, 60}},
        {VAULT, 1, 255, {38, 53, 54, 55, 56, 58, 60, 89}},
        {VAULT, 6, 255, {53, 54, 55, 56, 57, 58, 60, 89}},
        {BOOST, 0, 255, {48, 53, 54, 55, 57, 58, 59, 60}},
        {NONE, 0, 1 << 5, {53, 57}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.job) + " / " + std::to_string(c.state) + " / " + std::to_string(c.workers));
        // The cases share one player and one controller, so skits, flags and job records are all
        // cleared before the next job is set up.
        stopAll();
        player->mCastleInfo.mWorkerFlag.setBits(static_cast<uint32_t>(c.workers));
        player->mLabs.releaseArray();
        player->mGuards.releaseArray();
        player->mTrainings.releaseArray();
        player->mBoosts.releaseArray();
        player->mVault = CslTown::VaultInfo();
        player->mFarm = CslTown::FarmInfo();
        const Util::DateTime now = controller->getVServerTime();
        Util::DateTime later = now;
        // The end times lie an hour ahead of server time, so the timed jobs count as still
        // running.
        later.setPastSec(now.mPassedSec + 3600);
        // The laboratory's state number selects its scene: 1 gives 45, 2 gives 46, 3 gives 37 and
        // 4 gives 47. In the other cases it has neither a state nor a build flag and counts as
        // free.
        const char* lab = c.job == LAB_LV      ? R"({"labID": 1, "labState": 1, "isBuild": 1})"
                          : c.job == LAB_BUGU  ? R"({"labID": 1, "labState": 3, "isBuild": 1})"
                          : c.job == LAB_SKILL ? R"({"labID": 1, "labState": 4, "isBuild": 1})"
                          : c.job == LAB_HATCH ? R"({"labID": 1, "labState": 2, "isBuild": 1, "hatchUnitID": 20})"
                                               : R"({"labID": 1})";
        player->mLabs.initArray(parse(std::string(R"({"list": [)") + lab + "]}"), "list", "labID");
        if (c.job == GUARD) {
            player->mGuards.initArray(parse(R"({"list": [{"placeFlg": 1}]})"), "list", "placeFlg");
            player->mGuards[0]->mGuardTime = later;
        }
        if (c.job == VAULT) {
            player->mVault.mIsBuild = 1;
            player->mVault.mVaultState = c.state;
        }
        if (c.job == FARM_LV) player->mFarm.mIsBuild = 1;
        if (c.job == FARM_BOOST) player->mFarm.mBoostEndTime = later;
        player->mTrainings.initArray(
            parse(std::string(R"({"list": [{"position": 1, "isBuild": )") + (c.job == BOOST_LV ? "1" : "0") + "}]}"),
            "list", "position");
        if (c.job == BOOST || c.job == BOOST_LV) {
            player->mBoosts.initArray(parse(R"({"list": [{"position": 1}]})"), "list", "position");
            player->mBoosts[0]->mBoostEndTime = later;
        }
        // Called directly on the prepared field, so the lists depend on the player's records alone
        // and not on which buildings a town setup would create.
        skits->setupInitialAndMidSkit(*controller);
        std::vector<int> running;
        // Scanning the kinds upward gives an ascending list, so the expected lists must be
        // ascending too.
        for (int kind = 0; kind < SkitManager::kSkitKindCount; ++kind)
            if (skits->getIsRunningSkit(kind)) running.push_back(kind);
        EXPECT_EQ(running, c.kinds);
        // The hatching scene also needs to know which unit comes out: hatchUnitID 20 from the
        // record must reach the executor.
        if (c.job == LAB_HATCH) {
            ASSERT_NE(exeOf(46), nullptr);
            EXPECT_EQ(exeOf(46)->getMyUnitID(), 20);
        }
    }
}

TEST_F(SkitTest, TheTownsOpeningStartsTheScenesOfTheJobsUnderWay) {
    // Flags and job records come before the town is built, because the opening scenes are chosen
    // during its setup.
    player->mCastleInfo.initWithJson(parse(R"({"castleLv": 1, "cannonLv": 1, "workerFlag": 255})"));
    player->mTrainings.initArray(parse(R"({"list": [{"position": 1, "isBuild": 1}]})"), "list", "position");
    player->mFoodStorage.mIsBuild = 1;
    // Idles of 100 seconds keep both scenes running during the checks and leave the actors where
    // the start placed them, so the trainer's position can be compared exactly.
    for (int kind : {39, 40}) writeSkit(kind, {{1000, true, {"idle", "CST_TRN", "100"}}, {1001, true, {"idle", "CST_STG", "100"}}});
    buildSampleTown();
    EXPECT_TRUE(skits->getIsRunningSkit(39));
    EXPECT_TRUE(skits->getIsRunningSkit(40));
    EXPECT_FALSE(skits->getIsRunningSkit(56)) << "the training ground is not free";
    EXPECT_FALSE(skits->getIsRunningSkit(54)) << "nor is the storage";
    EXPECT_TRUE(skits->getIsRunningSkit(53));
    ChrNode* trainer = controller->getNodeByTag<ChrNode>(skits->getWorkerTag("CST_TRN"));
    CslTown::BuildingNode* ground = controller->getBldgNode(CslTown::BUILDING_TYPE_TRAINING, 0);
    ASSERT_NE(trainer, nullptr);
    ASSERT_NE(ground, nullptr);
    const engine::Rect& r = ground->getTouchRect();
    // The trainer is put at his place of work as the scene starts, 70 left of the training
    // ground's middle and on its lower edge, facing direction 1. No frame has been stepped, so he
    // has not walked there.
    EXPECT_EQ(trainer->getPosition(), engine::Point(r.getMidX() - 70.f, r.getMinY()));
    EXPECT_EQ(trainer->getDir(), 1);
}

TEST_F(SkitTest, ALevelUpStartsItsBuildingsScenesAndABoughtWorkerWalksInFromBeyondTheCastle) {
    ASSERT_NE(placeActor("CST_EGG", "CST_EGG", engine::Point(300.f, 200.f)), nullptr);
    const std::vector<Row> endless = {{1000, true, {"freeMove", "CST_EGG", "30", "-30"}}};
    for (int kind : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 83, 84, 85, 86, 88, 90}) writeSkit(kind, endless);
    // The same building has one set of kinds for the start and another for the end, such as 17 and
    // 18 for the laboratory. The vault and the walls start a second scene beside the first. A
    // building without such scenes, like the upper bar, starts nothing.
    const struct {
        CslTown::EBuildingType building;
        bool start;
        std::vector<int> kinds;
    } cases[] = {{CslTown::BUILDING_TYPE_LAB, true, {17}},          {CslTown::BUILDING_TYPE_LAB, false, {18}},
                 {CslTown::BUILDING_TYPE_TRAINING, true, {5}},      {CslTown::BUILDING_TYPE_TRAINING, false, {6}},
                 {CslTown::BUILDING_TYPE_VAULT, true, {3, 88}},     {CslTown::BUILDING_TYPE_VAULT, false, {4, 90}},
                 {CslTown::BUILDING_TYPE_FOOD_STORAGE, true, {7}},  {CslTown::BUILDING_TYPE_FARM, false, {10}},
                 {CslTown::BUILDING_TYPE_SIDE_WALL, true, {15, 85}}, {CslTown::BUILDING_TYPE_CENTER_WALL, false, {14, 84}},
                 {CslTown::BUILDING_TYPE_CANNON, true, {11}},       {CslTown::BUILDING_TYPE_BAR_UPPER, true, {}}};
    for (const auto& c : cases) {
        // The endless skits of the previous case would otherwise show up in this case's list.
        stopAll();
        skits->runLvUpSkit(c.building, c.start);
        std::vector<int> running;
        for (int kind = 0; kind < SkitManager::kSkitKindCount; ++kind)
            if (skits->getIsRunningSkit(kind)) running.push_back(kind);
        EXPECT_EQ(running, c.kinds) << c.building << (c.start ? " start" : " end");
    }

    // The trainer, hidden until bought, waits right of the castle and walks
    // to the training ground; then its idle loop takes over.
    player->mCastleInfo.initWithJson(parse(R"({"castleLv": 1, "cannonLv": 1, "workerFlag": 251})"));
    buildSampleTown();
    ChrNode* trainer = controller->getNodeByTag<ChrNode>(skits->getWorkerTag("CST_TRN"));
    ASSERT_NE(trainer, nullptr);
    EXPECT_FALSE(trainer->isVisible());
    EXPECT_FALSE(skits->getIsRunningSkit(56));
    // The flag has to be set before the arrival starts, since rows naming a worker who is not
    // hired make no command.
    player->mCastleInfo.setWorkerFlag(2, true);
    skits->runWorkerArrivalSkit(2);
    CslTown::BuildingNode* castle = controller->getBldgNode(CslTown::BUILDING_TYPE_CASTLE, 0);
    ASSERT_NE(castle, nullptr);
    const engine::Rect& r = castle->getTouchRect();
    // The start of the arrival moves the trainer 500 to the right of the castle's middle before
    // the walk begins. The later check for a smaller x shows that he comes in toward the left.
    EXPECT_EQ(trainer->getPosition(), engine::Point(r.getMidX() + 500.f, r.getMinY()));
    EXPECT_TRUE(trainer->isVisible());
    EXPECT_TRUE(skits->getIsRunningSkit(66));
    pump.runSeconds(2.f);
    EXPECT_LT(trainer->getPositionX(), r.getMidX() + 500.f);
    ASSERT_TRUE(pump.runUntil([&] { return skits->getIsRunningSkit(56) && !skits->getIsRunningSkit(66); }, 30 * 120));
    // 8 and -1 are outside the flags 0 to 7. Nothing is compared here: the calls just have to
    // return.
    skits->runWorkerArrivalSkit(8);
    skits->runWorkerArrivalSkit(-1);
}

// --- the catalogue --------------------------------------------------------------------------------

TEST_F(SkitTest, WalkTimesFollowTheSpeedTheUnitsWalkFramesOrTheDefaults) {
    const engine::Point from(0.f, 0.f), far(900.f, 0.f);
    // Time is distance times frames divided by 1800: 900 * 25 / 1800 = 12.5 and 90 * 180 / 1800 =
    // 9. When the speed text gives no usable number, as "0", "0.5", "abc" or empty text, the
    // unit's frmMoveN is used: 60 for unit 20 gives 30 seconds. An unknown unit falls back on the
    // record of 10000, whose 30 gives 15. A walk of no length still takes 1 second.
    const struct {
        const char* speed;
        int unitID;
        engine::Point to;
        float seconds;
    } cases[] = {{"25", 0, far, 12.5f}, {"0", 10000, far, 15.f}, {"0", 20, far, 30.f}, {"", 0, far, 15.f},
                 {"0.5", 20, far, 30.f}, {"abc", 999, far, 15.f}, {"25", 0, from, 1.f}, {"180", 0, {0.f, 90.f}, 9.f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CslTown::SkitCmdCreator::getDuration(c.speed, from, c.to, c.unitID), c.seconds)
            << c.speed << " " << c.unitID;
    // Without unit 10000's record: 25.
    ASSERT_TRUE(master->mMasterUnitParameterArray.initWithJsonText(std::string(R"({"ParamArray": []})")));
    // With that record gone too, the built-in 25 applies: 900 * 25 / 1800 = 12.5.
    EXPECT_FLOAT_EQ(CslTown::SkitCmdCreator::getDuration("0", from, far, 0), 12.5f);
}

TEST_F(SkitTest, WalksArePlannedAtCreationSoTheyChainAndSpecialCoordinatesKeepOrReachTheRoad) {
    ASSERT_NE(placeActor("CST_EGG", "CST_EGG", engine::Point(100.f, 200.f)), nullptr);
    // The targets build on one another from (100, 200): +300 in x gives (400, 200), -50 in y gives
    // (400, 150), "fix" keeps x while ROAD_POS_Y sets y to 340, and the last row goes to x = 700
    // with y kept.
    writeSkit(53, {{1000, true, {"gotoPosRel", "CST_EGG", "300", "0", "25"}},
                   {1001, true, {"gotoPosRel", "CST_EGG", "0", "-50", "25"}},
                   {1002, true, {"gotoPosAbs", "CST_EGG", "fix", "ROAD_POS_Y", "18"}},
                   {1003, true, {"gotoPosAbs", "CST_EGG", "700", "fix", "-1"}}});
    SkitExe* exe = skits->runSkit(53);
    ASSERT_NE(exe, nullptr);
    // Checked before any frame has run. Creating each walk moves the stored position on to its
    // target, and the next row starts from there, so after creation it already holds the last
    // target although the actor has not moved.
    EXPECT_EQ(skits->getWorkerCrtPos("CST_EGG"), engine::Point(700.f, 340.f));
    pump.step();
    auto* first = dynamic_cast<CslTown::SkitCmdWalkTo*>(exe->getCmdMgr().getBatchCommand(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTarget(), engine::Point(400.f, 200.f));
    EXPECT_FLOAT_EQ(first->getDuration(), 300.f * 25.f / 1800.f);
    // The durations follow from the planned distances: 50 * 25, 190 * 18 and 300 * 30, each over
    // 1800. The speed of -1 in the last row is not usable, so the default of 30 frames takes its
    // place.
    const struct {
        engine::Point target;
        float duration;
    } later[] = {{{400.f, 150.f}, 50.f * 25.f / 1800.f}, {{400.f, 340.f}, 190.f * 18.f / 1800.f}, {{700.f, 340.f}, 300.f * 30.f / 1800.f}};
    for (const auto& c : later) {
        // Waits for a walk with the expected target, so a step that is skipped or comes out of
        // order runs into the limit.
        ASSERT_TRUE(pump.runUntil(
            [&] {
                auto* walk = dynamic_cast<CslTown::SkitCmdWalkTo*>(exe->getCmdMgr().getBatchCommand(0));
                return walk && walk != first && walk->getTarget() == c.target;
            },
            30 * 20))
            << c.target.x << "," << c.target.y;
        first = dynamic_cast<CslTown::SkitCmdWalkTo*>(exe->getCmdMgr().getBatchCommand(0));
        EXPECT_NEAR(first->getDuration(), c.duration, 1e-4f);
    }
    ChrNode* egg = controller->getNodeByTag<ChrNode>(skits->getWorkerTag("CST_EGG"));
    ASSERT_TRUE(pump.runUntil([&] { return !skits->getIsRunningSkit(53); }, 30 * 20));
    EXPECT_EQ(egg->getPosition(), engine::Point(700.f, 340.f));
}

TEST_F(SkitTest, RandomDelaysStayInTheirSpanAndRowsOfWorkersNotHiredMakeNothing) {
    ASSERT_NE(placeActor("CST_EGG", "CST_EGG", engine::Point(100.f, 200.f)), nullptr);
    // The trainer is on the field from the start, so when his row makes nothing further down, the
    // hire flag is the reason and not a missing actor.
    ASSERT_NE(placeActor("CST_TRN", "CST_TRN", engine::Point(100.f, 200.f)), nullptr);
    CslTown::SkitCmdCreator creator(*controller);
    SkitExe* runner = SkitExe::create(*controller);
    ASSERT_NE(runner, nullptr);
    // Bounds for the delay drawn from the two texts. A negative second text gives the first
    // exactly, as 3 and -1 give 3, and empty texts give 0. A negative first text must not lead to
    // a delay below 0.
    const struct {
        const char* min;
        const char* spread;
        float low;
        float high;  // exclusive, or equal to low for an exact delay
    } cases[] = {{"1", "3", 1.f, 3.f}, {"3", "1", 3.f, 5.f}, {"3", "-1", 3.f, 3.f}, {"-2", "2", 0.f, 2.f}, {"", "", 0.f, 0.f}};
    for (unsigned seed : {1u, 7u, 42u, 1234u}) {
        // A fixed seed makes the draws repeatable, so a bound broken under one seed fails on each
        // run. Several seeds are tried because a single draw could fall inside the bounds by
        // chance.
        Util::InitPresentationRand(seed);
        for (const auto& c : cases) {
            DataBase::MasterTownSkit row;
            row.cmd = "anm";
            row.param1 = "CST_EGG";
            row.param2 = "std";
            row.param3 = c.min;
            row.param4 = c.spread;
            // The test takes ownership of the command that cmdCreate returns, so it is deleted at
            // the end of the round and not run.
            std::unique_ptr<SkitCmdBase> cmd(creator.cmdCreate(&row, runner, 0, 0, nullptr, nullptr));
            auto* anm = dynamic_cast<CslTown::SkitCmdAnm*>(cmd.get());
            ASSERT_NE(anm, nullptr);
            EXPECT_GE(anm->getDelay(), c.low) << c.min << "/" << c.spread << " seed " << seed;
            if (c.high > c.low) {
                EXPECT_LT(anm->getDelay(), c.high) << c.min << "/" << c.spread << " seed " << seed;
            } else {
                EXPECT_EQ(anm->getDelay(), c.low);
            }
            // The row's wait text was left empty, and this must come out as no wait.
            EXPECT_FALSE(anm->isWait());
        }
    }
    // "playSE" with a count picks one of the numbered cues.
    for (unsigned seed : {3u, 9u, 27u}) {
        Util::InitPresentationRand(seed);
        DataBase::MasterTownSkit row;
        row.cmd = "playSE";
        row.param1 = "CST_EGG";
        row.param2 = "SE_STEP";
        row.param3 = "3";
        row.wait = "x";
        std::unique_ptr<SkitCmdBase> cmd(creator.cmdCreate(&row, runner, 0, 0, nullptr, nullptr));
        auto* se = dynamic_cast<CslTown::SkitCmdPlaySE*>(cmd.get());
        ASSERT_NE(se, nullptr);
        // The count of 3 adds a number from 1 to 3 to the cue name. Neither SE_STEP itself nor
        // SE_STEP0 may come out.
        EXPECT_TRUE(se->getCue() == "SE_STEP1" || se->getCue() == "SE_STEP2" || se->getCue() == "SE_STEP3") << se->getCue();
        // The wait text was "x", so the text need not be "1" to count as a wait.
        EXPECT_TRUE(se->isWait());
    }
    // The trainer works only when hired; "runSkit" never waits; unknown
    // words and buildings make nothing.
    const struct {
        std::vector<std::string> words;
        bool hired;
        bool made;
    } rows[] = {{{"idle", "CST_TRN", "1"}, false, false},
                {{"idle", "CST_TRN", "1"}, true, true},
                {{"idle", "CST_EGG", "-1"}, false, false},
                {{"gotoBldg", "CST_EGG", "BldgNowhere", "0", "0"}, true, false},
                {{"gotoBldg", "CST_EGG", "BldgLab", "0", "0"}, true, false},  // no laboratory on this field
                {{"setPosBldg", "CST_EGG", "BldgLabFriend", "5", "0"}, true, true},
                {{"fly", "CST_EGG"}, true, false},
                // Only the word itself: not another case, a part or more of it.
                {{"idle", "CST_EGG", "1"}, true, true},
                {{"Idle", "CST_EGG", "1"}, true, false},
                {{"idl", "CST_EGG", "1"}, true, false},
                {{"idle ", "CST_EGG", "1"}, true, false},
                {{"idleLoop", "CST_EGG", "1"}, true, false},
                {{"", "CST_EGG", "1"}, true, false},
                {{"special", "SkitCmdTrnSolo"}, true, true},
                {{"special", "SkitCmdNoSuch"}, true, false},
                {{"anm", "CST_EGG", ""}, true, false}};
    for (const auto& c : rows) {
        // Flag 2 is the one tied to CST_TRN, so this switches the trainer alone between hired and
        // not hired.
        player->mCastleInfo.setWorkerFlag(2, c.hired);
        DataBase::MasterTownSkit row;
        row.wait = "1";
        row.cmd = c.words[0];
        std::string* params[] = {&row.param1, &row.param2, &row.param3, &row.param4, &row.param5};
        // The first word is the command itself, so word i belongs in parameter i - 1.
        for (size_t i = 1; i < c.words.size(); ++i) *params[i - 1] = c.words[i];
        std::unique_ptr<SkitCmdBase> cmd(creator.cmdCreate(&row, runner, 0, 0, nullptr, nullptr));
        EXPECT_EQ(cmd != nullptr, c.made) << c.words[0] << " " << c.words[1];
    }
    DataBase::MasterTownSkit run;
    run.cmd = "runSkit";
    run.param1 = "CDT_TRN_USUAL";
    run.wait = "1";
    std::unique_ptr<SkitCmdBase> cmd(creator.cmdCreate(&run, runner, 0, 0, nullptr, nullptr));
    ASSERT_NE(cmd, nullptr);
    // The row asks for a wait, but the command reports none. A skit that starts another one
    // therefore does not hold its batch open for it.
    EXPECT_FALSE(cmd->isWait());
}

// A model actor summoned by a skit comes out of its ring white and its tint
// fades once it has landed.
TEST_F(SkitTest, ASummonedModelActorStartsWhiteAndItsTintFadesAfterItLands) {
    CslTown::SkitCmdCreator creator(*controller);
    SkitExe* runner = SkitExe::create(*controller);
    ASSERT_NE(runner, nullptr);
    DataBase::MasterTownSkit row;
    row.cmd = "summon";
    std::string* params[] = {&row.param1, &row.param2, &row.param3, &row.param4};
    const char* const words[] = {"CST_DOC", "BldgLabFriend", "5", "0"};
    for (size_t i = 0; i < 4; ++i) *params[i] = words[i];
    // No actor was placed for this row. Creating the command also creates the model and returns
    // its tag through this variable, so the model can be looked up before the command has started.
    int actorTag = -1;
    std::unique_ptr<SkitCmdBase> cmd(creator.cmdCreate(&row, runner, 0, 0, nullptr, &actorTag));
    ASSERT_NE(cmd, nullptr);
    auto* model = controller->getNodeByTag<AEAnm::AnmNode>(actorTag);
    ASSERT_NE(model, nullptr);
    // The start is what shows the model and leaves it fully tinted: an alpha of 255 covers its own
    // colours with white, and 0 lets them through.
    cmd->start();
    EXPECT_TRUE(model->isVisible());
    EXPECT_EQ(model->getMonoColor().a, 255) << "white at first";
    // After 0.6 seconds the tint must be unchanged, which shows that the fade waits for the
    // landing and does not begin with the summons.
    pump.runSeconds(0.6f);
    EXPECT_EQ(model->getMonoColor().a, 255) << "still white while it lands";
    EXPECT_TRUE(pump.runUntil([&] { return model->getMonoColor().a == 0; }, 120)) << "the tint fades";
    // The model is a node apart from the command, so it is taken out here by hand and not by the
    // command's deletion.
    model->removeFromParent();
}

}  // namespace
