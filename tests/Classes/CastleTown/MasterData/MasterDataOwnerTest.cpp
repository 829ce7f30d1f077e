// The owner of the master tables and its start-up load of the sample data.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "MasterDataFixture.h"

namespace {

using namespace DataBase;
using mastertest::table;

// Checks the owner of the master tables through start-up loading: its empty state, the order of
// the load steps, steps read one by one ahead of the load, missing and changed files, and repeated
// loads. Each test takes the shared owner from master() and drives it with readAhead(),
// initMasterData() or both, then compares table sizes, sample records and texts. The file source
// is chosen before the first step is read: the sample folder as it is, or a private copy that the
// test edits. Tests that reset the engine midway set both paths again and fetch the owner again,
// because the reset deletes it.
class MasterDataOwnerTest : public mastertest::MasterFixture {};

TEST_F(MasterDataOwnerTest, OneInstanceEmptyUntilLoaded) {
    MasterData* m = master();
    EXPECT_EQ(MasterData::sharedMasterData(), m);
    EXPECT_FALSE(m->isLoaded());
    // Before a load a table lacks even its default record, so the sizes here are 0. That record
    // appears once a file has been parsed, even one without records, which is why a failed table
    // elsewhere can have size 1.
    EXPECT_TRUE(m->mMasterUnitParameterArray.empty());
    EXPECT_EQ(m->mMasterSkillArray.size(), 0u);
    EXPECT_EQ(m->mMasterValueArray.getRecordCount(), 0u);
    EXPECT_EQ(m->mMasterDialogArray.size(), 0u);
    EXPECT_EQ(m->mMasterCastleArray.size(), 0u);
    // A value lookup in an empty table has to answer 0, since callers may ask before the load.
    EXPECT_EQ(m->mMasterValueArray.getRecordValueByID(472, true), 0);
    EXPECT_EQ(m->getTextManager(), Util::TextManager::getInstance()) << "the owner's text table is the live one";
    EXPECT_EQ(m->getTextManager()->size(), 0u);
    EXPECT_EQ(m->getInfoManager(), Util::InfoManager::getInstance());

    // The reset deletes the owner, so m must not be used below this line; master() is asked again
    // for the new one.
    engine::resetAllState();
    MasterData* fresh = master();
    EXPECT_FALSE(fresh->isLoaded());
    EXPECT_TRUE(fresh->mMasterUnitParameterArray.empty());
}

TEST_F(MasterDataOwnerTest, TheStartUpLoadNamesFiftyOneMasterFilesAndThreeTexts) {
    std::vector<std::string> names;
    for (int i = 0; i < MasterData::kLoadStepCount; ++i) names.push_back(MasterData::kLoadSteps[i].fileName);
    // Every position: a later table may read an earlier one while it loads.
    const std::vector<std::string> order = {
        "MasterUnitParam.json", "MasterSkill.json", "MasterLeaderSkill.json", "MasterUnitLevel.json",
        "MasterBullet.json", "MasterUnitBugu.json", "MasterCastle.json", "MasterCannon.json",
        "MasterWall.json", "MasterBtlField.json", "MasterSummonsBall.json", "MasterLeague.json",
        "MasterBuguKibidango.json", "MasterValue.json", "MasterBattleValue.json", "MasterBadge.json",
        "MasterStadiumUnit.json", "text_chs.json", "sys_chs.json", "tellun_chs.json", "MasterFarm.json",
        "MasterFood.json", "MasterFoodAnm.json", "MasterStorage.json", "MasterTraining.json",
        "MasterVault.json", "MasterLab.json", "MasterDialog.json", "MasterShop.json", "MasterRuby.json",
        "MasterItem.json", "MasterAssistPoint.json", "MasterBoost.json", "MasterCoolTimeReset.json",
        "MasterEvent.json", "MasterEventEffect.json", "MasterBattleEventBoard.json", "MasterSubdue.json",
        "MasterSubdueStage.json", "MasterBuguSet.json", "MasterChallengeTicket.json",
        "MasterGroupChatLeague.json", "MasterTrophyIcon.json", "MasterDailyLeaderIcon.json",
        "MasterLoginBaseDialog.json", "MasterLoginCampaignDialog.json", "MasterTreasureHuntIcon.json",
        "MasterBuguCastle.json", "MasterFestivalEventRes.json", "MasterMembersCard.json",
        "MasterCollaboEvent.json", "MasterBadgeDispData.json", "MasterItemExchange.json",
        "MasterGainCond.json",
    };
    // The literal list is checked first, so a slip in editing it shows as a wrong count and not as
    // a long mismatch. The set built from the names then has to keep 54 entries, which proves that
    // no file is loaded by two steps.
    ASSERT_EQ(order.size(), 54u);
    EXPECT_EQ(names, order);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 54u);
    int masters = 0;
    // rfind with position 0 matches only at the start of the name, so this is a prefix test whose
    // bool adds 0 or 1. Of the 54 names the three text files do not match, which leaves 51.
    for (const std::string& name : names) masters += name.rfind("Master", 0) == 0;
    EXPECT_EQ(masters, 51);
    // These tables must stay out of the start-up steps; adding one of them to kLoadSteps fails
    // here with its name.
    for (const char* userLoaded : {"MasterTownStgBoxPos.json", "MasterTownTips.json", "MasterFaq.json",
                                   "MasterTutorial2.json", "MasterActivityBase.json", "MasterFriendInvite.json"})
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).count(userLoaded), 0u) << userLoaded;
}

// The title's logos read the steps ahead one a frame; the load that follows
// reads only the rest, and ends as a load from nothing does, however far the
// reading ahead got.
TEST_F(MasterDataOwnerTest, StepsReadAheadAreNotReadAgainAndTheLoadEndsTheSame) {
    useSampleResources();
    struct Sizes {
        std::size_t units, skills, dialogs, texts, values;
        bool operator==(const Sizes& o) const {
            return units == o.units && skills == o.skills && dialogs == o.dialogs && texts == o.texts &&
                   values == o.values;
        }
    };
    // Five counts stand in for a full comparison: tables from the start, middle and later part of
    // the load, plus the text table, which three separate steps fill together.
    const auto sizes = [](MasterData* m) {
        return Sizes{m->mMasterUnitParameterArray.size(), m->mMasterSkillArray.size(), m->mMasterDialogArray.size(),
                     m->getTextManager()->size(), m->mMasterValueArray.getRecordCount()};
    };
    // One load with nothing read ahead gives the reference that each round below must reach.
    ASSERT_TRUE(master()->initMasterData());
    const Sizes whole = sizes(master());
    // Without texts in the reference, a load that lost them would still compare equal, 0 to 0.
    ASSERT_GT(whole.texts, 0u);
    // The counts sit around the text files, which are steps 18 to 20. After 17 steps no text is
    // read, after 18 only the main text table is, and after 20 all three are. The last two values
    // leave one step or none for the load itself.
    for (int ahead : {1, 17, 18, 20, MasterData::kLoadStepCount - 1, MasterData::kLoadStepCount}) {
        SCOPED_TRACE(ahead);
        // Each round starts from a new owner, so steps read in the previous round cannot count for
        // this one. The paths are set again before anything is read.
        engine::resetAllState();
        engine::FileUtils::getInstance()->setWritablePath(root + "/writable/");
        useSampleResources();
        MasterData* m = master();
        // readAhead() reads one step and tells whether more remain. With 54 steps the first 53
        // calls return true and the 54th returns false.
        for (int i = 0; i < ahead; ++i) EXPECT_EQ(m->readAhead(), i + 1 < MasterData::kLoadStepCount);
        // Reading ahead never marks the owner as loaded, not even after the final step; only
        // initMasterData() does that.
        EXPECT_FALSE(m->isLoaded());
        EXPECT_EQ(m->mMasterUnitParameterArray.size(), whole.units) << "the first step is read";
        ASSERT_TRUE(m->initMasterData());
        EXPECT_TRUE(sizes(m) == whole);
    }
}

TEST_F(MasterDataOwnerTest, AStepThatFailedAheadLeavesTheLoadFailed) {
    copySampleResources();
    removeResource("MasterSkill.json");
    MasterData* m = master();
    // MasterSkill.json is the second step, so five calls go past the failure and three steps
    // beyond it. The return values are ignored because they tell whether steps remain, not whether
    // a step succeeded.
    for (int i = 0; i < 5; ++i) m->readAhead();
    EXPECT_FALSE(m->initMasterData());
    EXPECT_FALSE(m->isLoaded());
    EXPECT_GT(m->getTextManager()->size(), 0u) << "the steps after it still load";
}

// A file changed after it was read ahead (a download): every step is read
// again, as a load from nothing reads them.
TEST_F(MasterDataOwnerTest, AFileChangedAfterItWasReadAheadIsReadAgain) {
    copySampleResources();
    MasterData* m = master();
    while (m->readAhead()) {
    }
    // The dialog has to be there now, or its absence after the load would prove nothing about a
    // second read.
    ASSERT_NE(m->mMasterDialogArray.getRecord("DLT_ERR_CONNECT", false), nullptr);
    // One file is replaced and another removed after both were read. If the load kept the steps
    // read ahead, it would return true, keep the old dialog and still know TELLUN_WELCOME.
    writeResource("tellun_chs.json", R"({"ParamArray": [{"tid": "TELLUN_NEW", "txtString": "new"}]})");
    removeResource("MasterDialog.json");
    EXPECT_FALSE(m->initMasterData()) << "the dialogs are read again and are gone";
    EXPECT_TRUE(m->getTextManager()->isExist("TELLUN_NEW"));
    EXPECT_FALSE(m->getTextManager()->isExist("TELLUN_WELCOME"));
    EXPECT_EQ(m->mMasterDialogArray.getRecord("DLT_ERR_CONNECT", false), nullptr);

    // The same owner goes on from its failed load. With the samples back, a full pass of reading
    // ahead must clear the failure, so that the next load succeeds.
    copySampleResources();
    while (m->readAhead()) {
    }
    EXPECT_TRUE(m->initMasterData()) << "all read ahead, none changed";
    EXPECT_TRUE(m->isLoaded());
    EXPECT_TRUE(m->getTextManager()->isExist("TELLUN_WELCOME"));
}

// The reading ahead after the title's load keeps the steps whose files that
// load read; a file changed since has every step read again, so the load
// that follows ends as a load from nothing does.
TEST_F(MasterDataOwnerTest, ReadingAheadKeepsWhatTheLastLoadReadUntilAFileChanged) {
    struct Case {
        const char* name;
        // Names the file to overwrite between the first load and the reading ahead. Text is used
        // only when this is set.
        const char* changed;  // null: none
        const char* text;
    };
    // The replaced text file is a late addition to the shared text table, while the unit file is
    // the very first step. Together they cover a change at step 1, where nothing precedes it, and
    // one in the middle of the load.
    const Case cases[] = {
        {"none changed", nullptr, nullptr},
        {"a text added to the first text file's",
         "tellun_chs.json", R"({"ParamArray": [{"tid": "TELLUN_NEW", "txtString": "new"}]})"},
        {"the first step", "MasterUnitParam.json", R"({"ParamArray": [{"ID": 10000, "nameE": "ONLY"}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::resetAllState();
        engine::FileUtils::getInstance()->setWritablePath(root + "/writable/");
        // After the first round the reset has dropped the state that SetUp prepared, so the
        // private folder is made the resource root again. Copying the samples over it also undoes
        // the previous round's change.
        usePackaged(packaged);
        copySampleResources();
        MasterData* m = master();
        ASSERT_TRUE(m->initMasterData());
        const std::size_t units = m->mMasterUnitParameterArray.size();
        // The file must change after the first load, because the test is about noticing a
        // difference from what that load read.
        if (c.changed) writeResource(c.changed, c.text);
        int steps = 0;
        while (m->readAhead(true)) ++steps;
        // steps counts only the calls that returned true, and the final false one is the extra 1.
        // The check is a lower bound: the pass has to go through at least the 54 steps, whether
        // their files are kept or read again.
        EXPECT_GE(steps + 1, MasterData::kLoadStepCount);
        ASSERT_TRUE(m->initMasterData());
        // TELLUN_NEW exists only in the replacement and TELLUN_WELCOME only in the sample, so
        // exactly one of them may be found. Finding both would mean the new texts were added on
        // top of the old ones.
        const bool textsChanged = c.changed && std::string(c.changed) == "tellun_chs.json";
        EXPECT_EQ(m->getTextManager()->isExist("TELLUN_NEW"), textsChanged);
        EXPECT_EQ(m->getTextManager()->isExist("TELLUN_WELCOME"), !textsChanged);
        const bool unitsChanged = c.changed && std::string(c.changed) == "MasterUnitParam.json";
        // The replacement holds a single unit, and the default record makes it 2. Any larger size
        // would mean units from the first load were left in the table.
        EXPECT_EQ(m->mMasterUnitParameterArray.size(), unitsChanged ? 2u : units);
    }
}

TEST_F(MasterDataOwnerTest, TheSampleSetLoadsWithConsistentIds) {
    useSampleResources();
    MasterData* m = master();
    ASSERT_TRUE(m->initMasterData());
    EXPECT_TRUE(m->isLoaded());

    const MasterUnitParameterArray& units = m->mMasterUnitParameterArray;
    ASSERT_GE(units.size(), 6u);
    int unitsSeen = 0;
    // The walk starts after the first record, which is the default one and has no model code or
    // levels to check. That is also why the count below is one short of size().
    for (const MasterUnitParameter* u = units.getNextMasterUnitParameter(units.get1stMasterUnitParameter()); u;
         u = units.getNextMasterUnitParameter(u)) {
        ++unitsSeen;
        SCOPED_TRACE(u->ID);
        EXPECT_FALSE(u->mcode.empty());
        EXPECT_NE(m->mMasterUnitLevelArray.getMatchedUnitLevelRecord(u->ID, 0), nullptr);
        // Each unit needs a level record for its own level cap. Comparing ultLevel shows that the
        // lookup found that exact level and not a substitute.
        EXPECT_EQ(m->mMasterUnitLevelArray.getMasterUnitLevelWithUnitID(u->ID, u->levelCap)->ultLevel, u->levelCap);
        // In this and the next two conditions 0 means the unit refers to nothing, so only other
        // values must lead to a record.
        if (u->nskillAction != 0) {
            EXPECT_TRUE(m->mMasterSkillArray.getMasterSkillWithNeoSkillAction(u->nskillAction, 1)->isValid());
        }
        if (u->leaderSkillID != 0) {
            EXPECT_TRUE(m->mMasterLeaderSkillArray.isExistLeaderSkillWithBaseID(u->leaderSkillID));
        }
        if (u->bulletType != 0) {
            EXPECT_GT(m->mMasterBulletArray.getMoveFrameParCell(u->bulletType), 0.f);
        }
        // Passing true gives an empty list for a unit without equipment, so the result can be
        // dereferenced. Each listed ID must then name a record that points back to the same unit.
        for (int equip : *m->mMasterUnitBuguArray.getBuguIDArrByUnitID(u->ID, true))
            EXPECT_EQ(m->mMasterUnitBuguArray.getMasterUnitBuguWithBuguID(equip, false)->bguUnitID, u->ID);
        std::vector<int> weak;
        u->getWeakUnitTable(weak);
        for (int id : weak) EXPECT_NE(units.getMasterUnitParameterWithID(id, false), nullptr);
    }
    EXPECT_EQ(static_cast<size_t>(unitsSeen) + 1, units.size());
    for (int id : units.getSpecialMadeUnitIDArray()) EXPECT_NE(units.getMasterUnitParameterWithID(id, false), nullptr);
    EXPECT_EQ(units.getMasterIDWithModelCode("FIT"), 10000);
    for (int id : {1, 2, 3}) {
        const MasterStadiumUnit* s = m->mMasterStadiumUnitArray.getRecord(id, false);
        ASSERT_NE(s, nullptr);
        EXPECT_NE(units.getMasterUnitParameterWithID(s->unitID, false), nullptr);
    }

    const MasterBtlField* field = m->mMasterBtlFieldArray.getMasterBtlField(1);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getLocateBaseCount(), 2);
    EXPECT_NE(m->mMasterBtlFieldArray.getMasterBtlField(2)->getRuinBlkTbl("BLK_A"), nullptr);
    EXPECT_NE(m->mMasterBtlFieldArray.getMasterBtlField(3)->getMasterDraculaSpotInfoPtr("SpotBase"), nullptr);
    EXPECT_TRUE(isEnabledAudience());
    // The same record is read by ID and by name, so both ways into the value table must agree.
    EXPECT_EQ(m->mMasterValueArray.getRecordValueByID(607, true),
              m->mMasterValueArray.getRecordValue("LOADING_CHR_NUM", true));
    EXPECT_EQ(m->mMasterBattleValueArray.getRecordValue("BTLFLAG_LEADER_SKILL"), 1);
    EXPECT_NE(m->mMasterDialogArray.getRecord("DLT_ERR_CONNECT", false), nullptr);
    // Dialogs the lobby opens as error dialogs: a record with the OK button
    // (kind 1, the only one an error dialog shows besides yes/no) and a message.
    for (const char* id : {"DLT_ERR_BTL_MAINTE", "DLT_MSG_help_cannon", "DLT_ERR_GCT_NO_TICKET", "DLT_ERR_GCT_RUBY_MAX",
                           "DLT_MSG_SUBDUE_CANNT_PLAY", "DLT_MSG_SPECIAL_SUBDUE_CANNT_PLAY", "DLT_MSG_SUBDUE_END",
                           "DLT_MSG_subdue_not_priod", "DLT_MSG_stdm_pass_none", "DLT_MSG_no_room",
                           "DLT_MSG_room_error", "DLT_MSG_full_member", "DLT_MSG_friend_only",
                           "DLT_MSG_matching_league_end", "DLT_MSG_gct_started", "DLT_MSG_gct_left",
                           "DLT_MSG_wait_battle", "DLT_MSG_not_entry", "DLT_MSG_not_match", "DLT_MSG_not_audience",
                           "DLT_MSG_audience_over", "DLT_MSG_mainteBefore30", "DLT_MSG_gct_noTicket",
                           "DLT_MSG_gct_not_open"}) {
        SCOPED_TRACE(id);
        const MasterDialog* dialog = m->mMasterDialogArray.getRecord(id, false);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->b1btn, 1);
        // getText() answers a single space for an unknown text ID, so this and the similar checks
        // below test that the text exists.
        EXPECT_STRNE(m->getTextManager()->getText(dialog->dlgTID), " ");
    }
    EXPECT_EQ(m->mMasterRubyArray.calcRubyForKeen(600), 6);
    EXPECT_EQ(m->mMasterGroupChatLeagueArray.getRecord(3, false)->id, 3);
    EXPECT_NE(m->mMasterBuguKibidangoArray.getBuguIDArrByUnitID(10000, false), nullptr);

    // The text tables in their order, and the notices left to their owners.
    EXPECT_STRNE(m->getTextManager()->getText("TIME_DAY"), " ");
    EXPECT_STRNE(m->getTextManager()->getText("ENT_DOWNLOADING"), " ");
    EXPECT_STRNE(Util::TextManager::getInstance()->getText("TELLUN_WELCOME"), " ");
    EXPECT_TRUE(m->getInfoManager()->getInfoDataList().empty());
}

TEST_F(MasterDataOwnerTest, AFailedFileFailsTheLoadButNotTheOthers) {
    copySampleResources();
    const char* files[] = {"MasterUnitParam.json", "MasterSkill.json", "MasterValue.json", "MasterGainCond.json",
                           "MasterSubdue.json"};
    // The rounds share one owner, and each ends with a good load. From the second round on, the
    // failing load therefore meets filled tables and a set loaded flag, and has to clear that flag
    // again.
    for (const char* file : files) {
        SCOPED_TRACE(file);
        copySampleResources();
        removeResource(file);
        MasterData* m = master();
        EXPECT_FALSE(m->initMasterData());
        EXPECT_FALSE(m->isLoaded());
        const bool units = std::string(file) == "MasterUnitParam.json";
        EXPECT_EQ(m->mMasterUnitParameterArray.empty(), units);
        // From the second round on the skill table was filled before. A missing MasterSkill.json
        // must leave it empty and not keep the old records, while the other four cases must leave
        // it filled.
        EXPECT_EQ(m->mMasterSkillArray.size() == 0, std::string(file) == "MasterSkill.json");
        // The tables checked here belong to steps before and after the failing ones, so a load
        // that stopped at the first failure would be noticed.
        EXPECT_NE(m->mMasterBulletArray.size(), 0u);
        EXPECT_NE(m->mMasterRubyArray.size(), 0u);
        EXPECT_NE(m->mMasterDialogArray.size(), 0u);
        EXPECT_STRNE(m->getTextManager()->getText("TELLUN_WELCOME"), " ");
        // A later load with the file back succeeds again.
        copySampleResources();
        EXPECT_TRUE(m->initMasterData());
    }
    writeResource("MasterLeague.json", "{\"League\": []}");
    EXPECT_FALSE(master()->initMasterData()) << "a file without its record array";
    // This file exists but has no ParamArray, so the table ends with its default record alone,
    // unlike the missing skill file above, which leaves size 0.
    EXPECT_EQ(master()->mMasterLeagueArray.size(), 1u);
}

TEST_F(MasterDataOwnerTest, TextFilesLoadInOrderAndAMissingOneStillFails) {
    copySampleResources();
    // SHARED is defined in both files with different texts, so the value that remains shows which
    // file was applied last.
    writeResource("text_chs.json",
                  table("{\"tid\": \"SHARED\", \"txtString\": \"text\"}, {\"tid\": \"A\", \"txtString\": \"a\"}"));
    writeResource("sys_chs.json", table("{\"tid\": \"SHARED\", \"txtString\": \"sys\"}"));
    removeResource("tellun_chs.json");
    // Keeps whatever the load prints to standard output out of the test's own output; the captured
    // text is dropped.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(master()->initMasterData());
    testing::internal::GetCapturedStdout();
    Util::TextManager* texts = master()->getTextManager();
    EXPECT_STREQ(texts->getText("SHARED"), "sys") << "the system texts are added after the main table";
    EXPECT_STREQ(texts->getText("A"), "a");
    EXPECT_STREQ(texts->getText("TELLUN_WELCOME"), " ");
    EXPECT_FALSE(texts->isExist("TIME_DAY")) << "the main table replaces every earlier text";
}

TEST_F(MasterDataOwnerTest, LoadingTwiceGivesTheSameTables) {
    useSampleResources();
    MasterData* m = master();
    ASSERT_TRUE(m->initMasterData());
    const size_t units = m->mMasterUnitParameterArray.size();
    const size_t values = m->mMasterValueArray.getRecordCount();
    const int hp = m->mMasterUnitParameterArray.getMasterUnitParameterWithID(10000, true)->HP;
    // The second load runs into filled tables with no reset between. Equal sizes show that records
    // are replaced and not appended.
    ASSERT_TRUE(m->initMasterData());
    EXPECT_EQ(m->mMasterUnitParameterArray.size(), units);
    EXPECT_EQ(m->mMasterValueArray.getRecordCount(), values);
    EXPECT_EQ(m->mMasterUnitParameterArray.getMasterUnitParameterWithID(10000, true)->HP, hp);
    std::vector<int> weak;
    m->mMasterUnitParameterArray.getMasterUnitParameterWithID(20010, true)->getWeakUnitTable(weak);
    EXPECT_EQ(weak, (std::vector<int>{21070, 10000})) << "derived lists are not doubled by a reload";
}

TEST_F(MasterDataOwnerTest, ANewerTextManagerReplacesTheOwnersWithoutHarm) {
    MasterData* m = master();
    // Constructing it makes it the live instance, and the engine reset below deletes it, so the
    // test must not delete it itself.
    Util::TextManager* replacement = new Util::TextManager();  // deletes the owner's, as a Singleton does
    // The owner has to follow the live instance; a pointer kept from its own construction would
    // now be dangling.
    EXPECT_EQ(m->getTextManager(), replacement);
    engine::resetAllState();  // deletes the owner, then the live text table
    EXPECT_EQ(Singleton<Util::TextManager>::mpInstance, nullptr);
}

}  // namespace
