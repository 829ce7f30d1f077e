/*
 * Feeds server answers to the current player and checks how they are merged, what a clear removes
 * and how the operations on the resulting state behave. Answers go through InitCurrentUserWithJson
 * or UpdateCurrentUserWithJson into one shared player record, whose lists, buildings and counts
 * the tests then read. Updates merge: absent members generally keep their old values, so tests
 * that send several answers depend on the order. Amounts that follow from tuning need their master
 * tables loaded first. Time-based state is checked against the virtual server time or the local
 * clock, together with the notifications it schedules.
 */
#include "CastleTown/PlayerInfo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/NotificationCtrl.h"
#include "Tutorial/TutorialManager.h"
#include "Util/JsonValue.h"
#include "Util/SaveData.h"
#include "engine/base/ResetRegistry.h"
#include "engine/render/FontRenderer.h"
#include "support/EngineTest.h"
#include "support/JsonText.h"
#include "support/LocalNotificationLog.h"

namespace {

using namespace CslTown;

constexpr auto parse = testkit::parseJson;

// Reads the whole file into a string before parsing. A file that cannot be opened yields an empty
// string, so a misspelled name shows up in the parser or in the checks and not here.
Json::Value fixture(const char* name) {
    std::ifstream in(std::string(TEST_SOURCE_DIR "/fixtures/playerinfo/") + name);
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

class PlayerInfoTest : public testkit::EngineTest {
protected:
    // Fetches the current player on each call, so tests share the record that the free functions
    // change.
    PlayerInfo* player() { return GetCurrentPlayerInfo(); }
    // Loads one master table from an inline "ParamArray".
    static void loadValues(const std::string& records) {
        // ASSERT_TRUE needs a function returning void and leaves only this helper when it fails;
        // the calling test goes on.
        auto* m = DataBase::MasterData::sharedMasterData();
        ASSERT_TRUE(m->mMasterValueArray.initWithJsonText("{\"ParamArray\":[" + records + "]}"));
    }
    static void loadAssist(const std::string& records) {
        auto* m = DataBase::MasterData::sharedMasterData();
        ASSERT_TRUE(m->mMasterAssistPointArray.initWithJsonText("{\"ParamArray\":[" + records + "]}"));
    }
};

// --- the ID-merged lists

TEST_F(PlayerInfoTest, ListMergeAppendsRereadsSkipsAndNeverRemoves) {
    // One list runs through all the cases, so the expected sizes accumulate. The result is the
    // number of elements in the answer's array, not the number stored: the fourth case returns 4,
    // although the bare 3 and the object without an ID are skipped and both others share ID 1. A
    // missing or non-array member returns 0.
    PlayerInfo::FoodInfoArr foods;
    struct Case {
        const char* json;
        int result;
        size_t size;
    } cases[] = {
        {R"({"other":[]})", 0, 0},
        {R"({"food":{"foodID":1}})", 0, 0},
        {R"({"food":[]})", 0, 0},
        {R"({"food":[{"foodID":1,"type":2},3,{"type":9},{"foodID":1,"endTime":"2024-01-01 00:00:00"}]})", 4, 1},
        {R"({"food":[{"foodID":2,"type":5}]})", 1, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(foods.initArray(parse(c.json), "food", "foodID"), c.result) << c.json;
        EXPECT_EQ(foods.size(), c.size) << c.json;
    }
    EXPECT_EQ(foods[0]->mFoodID, 1);
    EXPECT_EQ(foods[0]->mType, 2) << "the second element with the same ID kept what it did not carry";
    // The date came only with the second element, which shows that it was merged into the first
    // one's record.
    EXPECT_NE(foods[0]->mEndTime.mPassedSec, 0);
    EXPECT_EQ(foods.findByID(2), foods[1]);
    EXPECT_EQ(foods.findByID(7), nullptr);
    // Must empty the ID lookup along with the list; otherwise findByID would still hand out a
    // released record.
    foods.releaseArray();
    EXPECT_TRUE(foods.empty());
    EXPECT_EQ(foods.findByID(1), nullptr);
}

// --- the player record

TEST_F(PlayerInfoTest, ALogInAnswerFillsTheState) {
    ASSERT_EQ(InitCurrentUserWithJson(fixture("login.json")), 1);
    PlayerInfo& p = *player();
    EXPECT_EQ(p.mKeenCount, 5400);
    EXPECT_EQ(p.mFoodCount, 1200);
    EXPECT_EQ(p.mTutorialFlag, 255) << "tutorial step 0 marks every tutorial flag";
    EXPECT_EQ(GetCurrentUserDefenseLeaderUnitID(), 10002);
    EXPECT_EQ(p.mPaidRubyCount, 15);
    // Index 0 is item 21: this array is indexed by item ID minus 21.
    EXPECT_EQ(p.mItemCount5[0], 3);
    EXPECT_EQ(p.getItemCount(21), 0) << "items 21 to 25 have their own fields";
    EXPECT_EQ(p.getItemCount(36), 4);
    EXPECT_EQ(p.getItemCount(50), 8);
    EXPECT_EQ(p.mItemCounts.count(3), 0u) << "item 3 is ignored";
    EXPECT_EQ(p.mExchangeItemCounts.at(900), 2);
    ASSERT_EQ(p.mDeck.mUnits.size(), 3u);
    EXPECT_EQ(p.mDeck.mUnits.getByUnitID(10002)->mName, "Kiri");
    EXPECT_EQ(p.mDeck.mEggs.size(), 1u);
    EXPECT_EQ(p.getCastleLevel(), 3);
    // Flags 0 and 2 set with 1 clear shows that the workers are read as separate bits and not as a
    // count.
    EXPECT_TRUE(p.mCastleInfo.getWorkerFlag(0));
    EXPECT_FALSE(p.mCastleInfo.getWorkerFlag(1));
    EXPECT_TRUE(p.mCastleInfo.getWorkerFlag(2));
    EXPECT_EQ(p.mFarm.mLv, 2);
    EXPECT_EQ(p.mFoodStorage.mLv, 2);
    EXPECT_EQ(p.mHeadQuarter.mLv, 3);
    EXPECT_EQ(p.mVault.mRubyGetCount, 4);
    ASSERT_EQ(p.mVault.mViewMapList.size(), 1u);
    EXPECT_EQ(p.getTrainingInfo(1)->mUnitID, 10002);
    EXPECT_TRUE(p.mLabs[0]->isUnitHatch());
    EXPECT_EQ(p.mFoods.size(), 2u);
    EXPECT_EQ(p.mBugus.size(), 2u);
    // This ID does not fit in 32 bits, so it must stay a 64-bit value from parsing to lookup.
    EXPECT_EQ(p.mGroupChats.findByID(12345678901ull)->mChatRoomID, 12345678901ull);
    EXPECT_EQ(p.mVaultGetRubys.size(), 2u);
    EXPECT_EQ(p.mWakeupMsgs.size(), 1u);
    EXPECT_EQ(p.mHoldUnitNumOpen, 10);
    EXPECT_EQ(p.getOnHoldUnitCount(), 1);
    EXPECT_EQ(p.getSubLeaderCount(), 1);
    EXPECT_EQ(p.getDragonMedalPerCharacter(), 10);
}

TEST_F(PlayerInfoTest, PartialAnswersMergeWithoutLosingFields) {
    InitCurrentUserWithJson(fixture("login.json"));
    // Builds on the log-in answer above: only keenCount moves, from 5400 to 6000.
    ASSERT_EQ(UpdateCurrentUserWithJson(fixture("partial_keen.json")), 1);
    PlayerInfo& p = *player();
    EXPECT_EQ(p.mKeenCount, 6000);
    EXPECT_EQ(p.mFoodCount, 1200);
    EXPECT_EQ(p.mDeck.mUnits.size(), 3u);
    EXPECT_EQ(p.mVaultGetRubys.size(), 2u) << "an absent vaultGetRuby keeps the rewards";

    // Unit 10002 is found by its ID and updated in place, so its new level arrives while
    // experience and name stay.
    ASSERT_EQ(UpdateCurrentUserWithJson(fixture("partial_units.json")), 1);
    const UnitInfo* unit = p.mDeck.mUnits.getByUnitID(10002);
    EXPECT_EQ(unit->mLv, 3);
    EXPECT_EQ(unit->mExp, 10) << "experience kept";
    EXPECT_EQ(unit->mName, "Kiri");
    EXPECT_EQ(p.mDeck.mUnits.size(), 3u) << "units absent from a later array stay";
    // The laboratory stops being busy, yet the hatched unit's ID is still available afterwards.
    EXPECT_FALSE(p.mLabs[0]->isBuild());
    EXPECT_EQ(p.mLabs[0]->mHatchUnitID, 10004);
    // Unlike the unit list, this one is replaced whenever it is present, so absent and empty mean
    // different things.
    EXPECT_TRUE(p.mVaultGetRubys.empty()) << "an empty vaultGetRuby replaces the rewards";
    EXPECT_EQ(p.getItemCount(50), 9);
    EXPECT_EQ(p.getItemCount(36), 4);

    ASSERT_EQ(UpdateCurrentUserWithJson(fixture("partial_wrong_types.json")), 1);
    EXPECT_EQ(p.mKeenCount, 6000) << "a string where an int belongs is skipped";
    EXPECT_EQ(p.mDeck.mUnits.size(), 3u);
    EXPECT_EQ(p.mFarm.mID, 1) << "a farm given as an object reads nothing";
    EXPECT_EQ(p.mHoldUnitNumOpen, 10);
    EXPECT_EQ(p.getCastleLevel(), 3);

    // Counts alone still take the steps that read no member, and keep the rest.
    p.mTutorialFlag = 3;
    ASSERT_EQ(UpdateCurrentUserWithJson(parse(R"({"tutorial":0,"keenCount":6100})")), 1);
    EXPECT_EQ(p.mTutorialFlag, 255) << "tutorial step 0 marks every tutorial flag";
    EXPECT_EQ(p.mKeenCount, 6100);
    EXPECT_EQ(p.mDeck.mUnits.size(), 3u);
    EXPECT_EQ(p.getCastleLevel(), 3);
}

// Every plain count, from an answer of a few members (read by walking them)
// and from one holding all of them (looked up by name): ints are taken,
// anything else leaves the field.
TEST_F(PlayerInfoTest, EveryPlainCountIsReadFromSmallAndFullAnswers) {
    PlayerInfo& p = *player();
    // Each row ties a JSON key to the field it fills. The pointers go straight into the current
    // player, so they stay valid only while that same record is updated in place.
    const struct {
        const char* key;
        int* field;
    } cases[] = {
        {"foodCount", &p.mFoodCount},
        {"keenCount", &p.mKeenCount},
        {"rubyCount", &p.mRubyCount},
        {"umapCount", &p.mUmapCount},
        {"tsuyoPt", &p.mTsuyoPt},
        {"castlePt", &p.mCastlePt},
        {"dragonMedalCount", &p.mDragonMedalCount},
        {"tutorial", &p.mTutorial},
        {"leagueClass", &p.mLeagueClass},
        {"leagueRank", &p.mLeagueRank},
        {"leaguePt", &p.mLeaguePt},
        {"isPlayVersus", &p.mIsPlayVersus},
        {"isPlayFriendAttack", &p.mIsPlayFriendAttack},
        {"friendAttackCount", &p.mFriendAttackCount},
        {"friendTotal", &p.mFriendTotal},
        {"leagueDailyWinCount", &p.mLeagueDailyWinCount},
        {"defLeaderUnitID", &p.mDefLeaderUnitID},
        {"nextOnHoldUnitCount", &p.mNextOnHoldUnitCount},
        {"buyHoldCount", &p.mBuyHoldCount},
        {"remainingHoldCount", &p.mRemainingHoldCount},
        {"subleaderMaxCount", &p.mSubleaderMaxCount},
        {"friendTrnCount", &p.mFriendTrnCount},
        {"dragonMedalUsed", &p.mDragonMedalUsed},
        {"dragonMedalTotal", &p.mDragonMedalTotal},
        {"dragonMedalRemainExchange", &p.mDragonMedalRemainExchange},
        {"assistPtCount", &p.mAssistPtCount},
        {"assistPtLevel", &p.mAssistPtLevel},
        {"assistPtFullCount", &p.mAssistPtFullCount},
        {"leagueTicketCount", &p.mLeagueTicketCount},
        {"leagueTeamTicketCount", &p.mLeagueTeamTicketCount},
        {"versusTicketCount", &p.mVersusTicketCount},
        {"freeBoostTicketSCount", &p.mFreeBoostTicketCount[0]},
        {"freeBoostTicketMCount", &p.mFreeBoostTicketCount[1]},
        {"freeBoostTicketLCount", &p.mFreeBoostTicketCount[2]},
    };
    Json::Value full(Json::objectValue);
    // Every row gets its own number, so two keys mapped to each other's fields would be noticed.
    int value = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Json::Value small(Json::objectValue);
        small[c.key] = value;
        // A member no field knows must be passed over without failing the update.
        small["unknownCount"] = 1;
        ASSERT_EQ(UpdateCurrentUserWithJson(small), 1);
        EXPECT_EQ(*c.field, value);
        // The field already holds this row's number, so the check shows that the string neither
        // sets 7 nor resets the field to 0.
        small[c.key] = "7";
        ASSERT_EQ(UpdateCurrentUserWithJson(small), 1);
        EXPECT_EQ(*c.field, value) << "a string is not a count";
        // Shifted by 1000 so that the full answer cannot pass on values left by the small ones.
        full[c.key] = value + 1000;
        ++value;
    }
    ASSERT_EQ(UpdateCurrentUserWithJson(full), 1);
    // The first row was stored as 100 + 1000, and each further row is one higher. EXPECT_EQ
    // evaluates its arguments once, so the increment below is sound.
    value = 1100;
    for (const auto& c : cases) EXPECT_EQ(*c.field, value++) << c.key;
}

TEST_F(PlayerInfoTest, TutorialFollowsTheManagerUnlessHeld) {
    // The update is not given this manager, yet follows it: while one exists, its current step 12
    // wins over the answer's 5.
    auto* tutorial = new TutorialManager();
    tutorial->mCurrentStep = 12;
    UpdateCurrentUserWithJson(parse(R"({"tutorial":5})"));
    EXPECT_EQ(player()->mTutorial, 12);
    // The hold lets the server's step through for one answer and is cleared by it, so it must be
    // set again for another.
    tutorial->mbHold = true;
    UpdateCurrentUserWithJson(parse(R"({"tutorial":5})"));
    EXPECT_EQ(player()->mTutorial, 5);
    EXPECT_FALSE(tutorial->mbHold);
    // Recovering from an error: the manager recovers (no resume step here,
    // so nothing moves) and the server's step stays.
    tutorial->mbError = true;
    UpdateCurrentUserWithJson(parse(R"({"tutorial":7})"));
    EXPECT_EQ(player()->mTutorial, 7);
    EXPECT_EQ(tutorial->mCurrentStep, 12);
    delete tutorial;
}

TEST_F(PlayerInfoTest, LoggingOutForgetsEveryRecordOfTheAccount) {
    InitCurrentUserWithJson(fixture("login.json"));
    PlayerInfo& p = *player();
    const char* dates = R"({"startDate":"2024-01-01 00:00:00","endDate":"2024-01-08 00:00:00","castleLv":5,)"
                        R"("passWinMax":3,"passLoseMax":2,"viewPass":{"single":[11],"multi":[21]}})";
    p.mStadiumSchedule.initWithJson(parse(dates));
    p.mStadiumInfo.initWithJson(parse(R"({"single":{"ticketID":4,"winCount":2}})"));
    p.mFestivalInfoCastle.initWithJson(parse(R"({"eventID":9,"entryStartDate":"2024-01-01 00:00:00"})"));
    p.mLeaguePeriodInfo.initWithJson(parse(R"({"class":4,"rank":3,"umap":70})"));
    p.mCollaboEventInfo.mID = 5;
    p.mDailyLeaderBattle.initWithJson(parse(R"({"eventSchedule":[{"eid":1,"open":[1]}]})"));
    // Set away from the default, which is 1 and not 0, so that the check after clearing means
    // something.
    p.mOptionInfo.wanted = 0;
    p.mSendUseItem.mItemID = 36;
    p.mBarMobChrInfoArr.initWithJson(parse(R"({"buguInfo":[[1]]})"), "buguInfo");
    // The record is cleared in place: the reference p taken before is still used afterwards.
    ClearCurrentPlayerInfo();
    EXPECT_FALSE(p.mStadiumSchedule.isEnable());
    EXPECT_TRUE(p.mStadiumSchedule.getValidPassItemIDListSingle().empty());
    EXPECT_EQ(p.mStadiumInfo.mSingle.ticketID, 0);
    EXPECT_EQ(p.mFestivalInfoCastle.mEventID, 0);
    // A cleared league class is 1, not 0, while the league's umap goes back to 0.
    EXPECT_EQ(p.mLeaguePeriodInfo.mClass, 1);
    EXPECT_EQ(p.mLeaguePeriodInfo.mUmap, 0);
    EXPECT_EQ(p.mCollaboEventInfo.mID, 0);
    EXPECT_TRUE(p.mDailyLeaderBattle.mBattles.empty());
    EXPECT_EQ(p.mOptionInfo.wanted, 1);
    EXPECT_EQ(p.mSendUseItem.mItemID, 0);
    EXPECT_TRUE(p.mBarMobChrInfoArr.empty());
}

// A drawing kept from the last account's texts (a name, a chat line) is not
// kept for the next one: after the faces closed, a kept drawing opens none.
TEST_F(PlayerInfoTest, AnotherAccountSignedInForgetsTheDrawnTexts) {
    engine::FontRenderer* fonts = engine::FontRenderer::getInstance();
    engine::FontDefinition name;
    name.fontName = "Helvetica";
    name.fontSize = 20.f;
    engine::TextBitmap bitmap;
    // Tells whether the text had to be drawn again. The reset closes the open faces first, so a
    // face open after rendering means that no kept drawing was used.
    auto drawOpensAFace = [&] {
        engine::runStateReset("engine.fontRenderer");
        EXPECT_TRUE(fonts->renderText("Aya", name, bitmap));
        return fonts->openFaceCount() > 0;
    };
    SetCurrentUserID(100001);
    // Fills the store for this account; the result does not matter yet.
    drawOpensAFace();
    EXPECT_FALSE(drawOpensAFace()) << "kept while the account stays";
    SetCurrentUserID(100001);
    EXPECT_FALSE(drawOpensAFace()) << "the same account signing in again keeps it";
    // A different ID is what drops the drawings, since the repeated 100001 above kept them.
    SetCurrentUserID(100002);
    EXPECT_TRUE(drawOpensAFace()) << "another account draws anew";
    ClearCurrentPlayerInfo();
    EXPECT_TRUE(drawOpensAFace()) << "and so after a logout";
}

TEST_F(PlayerInfoTest, ANonObjectClearsTheCurrentUserButKeepsTheNoticeAndLogFlags) {
    SetCurrentUserName("Aya");
    SetCurrentUserID(7);
    // These two flags and the name and ID are all set beforehand, so the test can tell what
    // survives from what is wiped.
    player()->mMaintenanceNoticeShown = true;
    player()->mSendLogFlag = 1;
    InitCurrentUserWithJson(fixture("login.json"));
    // A plain number is not an answer object: the call reports 0 and leaves an empty player
    // behind, not the previous one.
    EXPECT_EQ(InitCurrentUserWithJson(Json::Value(3)), 0);
    EXPECT_EQ(GetCurrentUserName(), "");
    EXPECT_EQ(GetCurrentUserID(), 0u);
    EXPECT_TRUE(player()->mDeck.mUnits.empty());
    EXPECT_EQ(player()->mKeenCount, 0);
    EXPECT_TRUE(player()->mMaintenanceNoticeShown);
    EXPECT_EQ(player()->mSendLogFlag, 1);
}

TEST_F(PlayerInfoTest, HoldStepsSentTwiceAreNotDoubled) {
    const char* answer = R"({"holdUnitNumList":[{"holdNum":1,"unitCount":10},{"holdNum":2,"unitCount":30}]})";
    UpdateCurrentUserWithJson(parse(answer));
    // The same steps again must replace or match the first ones; appending would leave four.
    UpdateCurrentUserWithJson(parse(answer));
    EXPECT_EQ(player()->mOnHoldUnitCountList.mSteps.size(), 2u);
    const OnHoldUnitCountList& steps = player()->mOnHoldUnitCountList;
    // A step counts once its unit count is reached: 9 gives 0, 10 to 29 give 1, and 30 gives 2.
    EXPECT_EQ(steps.getOnHoldCount(9), 0);
    EXPECT_EQ(steps.getOnHoldCount(10), 1);
    EXPECT_EQ(steps.getOnHoldCount(29), 1);
    EXPECT_EQ(steps.getOnHoldCount(30), 2);
}

// --- building, unit and equipment records

TEST_F(PlayerInfoTest, LaboratoryAndVaultStates) {
    // State 1 counts as work only with the build flag, as a level-up. State 2 means hatching even
    // without it. In state 3 the kibidango value chooses between the two kinds of equipment
    // creation, and state 4 with the leader flag is a leader skill level-up. The last column,
    // isBuild, is true as soon as one of the kinds applies.
    struct Case {
        int state, kibidango, leader, build;
        bool lvUp, hatch, bugu, kibi, skill, leaderSkill, any;
    } cases[] = {
        {1, 0, 0, 0, false, false, false, false, false, false, false},
        {1, 0, 0, 1, true, false, false, false, false, false, true},
        {2, 0, 0, 0, false, true, false, false, false, false, true},
        {3, 2, 0, 0, false, false, false, true, false, false, true},
        {3, 0, 0, 0, false, false, true, false, false, false, true},
        {4, 0, 1, 0, false, false, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        LabInfo lab;
        lab.mLabState = c.state;
        lab.mKibidangoFlg = c.kibidango;
        lab.mLeaderSkillFlg = c.leader;
        lab.mIsBuild = c.build;
        SCOPED_TRACE(c.state);
        EXPECT_EQ(lab.isBuildLvUp(), c.lvUp);
        EXPECT_EQ(lab.isUnitHatch(), c.hatch);
        EXPECT_EQ(lab.isBuguCreate(), c.bugu);
        EXPECT_EQ(lab.isBuguKibidangoCreate(), c.kibi);
        EXPECT_EQ(lab.isSkillLvUp(), c.skill);
        EXPECT_EQ(lab.isLeaderSkillLvUp(), c.leaderSkill);
        EXPECT_EQ(lab.isBuild(), c.any);
    }
    VaultInfo vault;
    vault.mVaultState = 6;
    // State 6 alone is not enough; the hunt also needs the build flag.
    EXPECT_FALSE(vault.isTreasure());
    vault.mIsBuild = 1;
    EXPECT_TRUE(vault.isTreasure());
    EXPECT_EQ(vault.openErrorDialog(0), 0);
}

TEST_F(PlayerInfoTest, BuildingClearKeepsItsDatesAndIDComesOnlyWhenPresent) {
    FarmInfo farm;
    farm.initWithJson(parse(R"({"farmID":4,"lv":3,"lvUpEndTime":"2024-01-01 00:00:00","boostEndTime":"2024-01-02 00:00:00"})"));
    // Carries neither the ID nor the dates, so it changes the level and leaves the rest as first
    // read.
    farm.initWithJson(parse(R"({"lv":5})"));
    EXPECT_EQ(farm.mID, 4);
    const int end = farm.mLvUpEndTime.mPassedSec;
    // Sets the level back to 1, its lowest value, but must not touch the two end times.
    farm.clear();
    EXPECT_EQ(farm.mLv, 1);
    EXPECT_EQ(farm.mLvUpEndTime.mPassedSec, end);
    EXPECT_NE(farm.mBoostEndTime.mPassedSec, 0);
}

TEST_F(PlayerInfoTest, TreasureStartWithoutTownControllerCountsFromTheServerTimeAndSchedules) {
    Util::DateTime server;
    server.setPastSec(1700000000);
    HTTPDataMediator::setLastServerTime(server);
    // Read before the hunt starts, so it serves as the lower bound for the end time below.
    const int now = HTTPDataMediator::getVirtualServerTime().mPassedSec;
    VaultInfo vault;
    vault.startTreasure(30);
    // 30 minutes are 1800 seconds. One extra second is allowed because the clock may tick between
    // reading now and starting the hunt.
    EXPECT_GE(vault.mTreasureHuntEndTime.mPassedSec, now + 1800);
    EXPECT_LE(vault.mTreasureHuntEndTime.mPassedSec, now + 1801);
    EXPECT_TRUE(vault.isTreasure());
    EXPECT_EQ(testkit::pendingInterval(NOTIFICATION_ID_TREASURE_HUNT_END), 1800 + NotificationCtrl::kIntervalMargin);
    // Only the second of the two entries is kept. It asks for two of item 12, which the player
    // does not hold until the update below.
    vault.initWithJson(parse(R"({"viewMapList":[{"itemID1":1},{"itemID1":12,"itemCount1":2}]})"));
    ASSERT_EQ(vault.mViewMapList.size(), 1u);
    EXPECT_FALSE(vault.checkStartTreasure());
    UpdateCurrentUserWithJson(parse(R"({"item":[{"itemID":12,"count":2}]})"));
    EXPECT_TRUE(vault.checkStartTreasure());
    // An empty list replaces the old one here, unlike the ID-merged lists, which keep their
    // records.
    vault.initWithJson(parse(R"({"viewMapList":[]})"));
    EXPECT_TRUE(vault.mViewMapList.empty());
}

TEST_F(PlayerInfoTest, WorkerFlagsOutsideTheWordAreIgnored) {
    CastleInfo castle;
    // Valid flags are 0 to 31. Shifting a 32-bit word by 32 or by a negative amount is undefined
    // in C++, so such indices must be turned away before the shift; 31 is the highest that still
    // works.
    castle.setWorkerFlag(32, true);
    castle.setWorkerFlag(-1, true);
    EXPECT_EQ(castle.mWorkerFlag.getBits(), 0u);
    castle.setWorkerFlag(31, true);
    EXPECT_TRUE(castle.getWorkerFlag(31));
    EXPECT_FALSE(castle.getWorkerFlag(-1));
}

TEST_F(PlayerInfoTest, HatchingAnEggResetsAnOwnedUnitAndRejectsAMissingEgg) {
    UpdateCurrentUserWithJson(parse(R"({"unit":[{"unitID":7,"lv":4,"exp":50}],"unitEgg":[{"unitID":7},{"unitID":8}]})"));
    DeckInfo& deck = player()->mDeck;
    // There is no egg 9, so the call returns 0 and both eggs stay.
    EXPECT_EQ(deck.hatchEgg(9), 0);
    EXPECT_EQ(deck.mEggs.size(), 2u);
    // Unit 7 is already owned at level 4 with 50 experience. Hatching its egg starts it again at
    // level 1 with 0 and uses up that egg only.
    EXPECT_EQ(deck.hatchEgg(7), 1);
    EXPECT_EQ(deck.mUnits.getByUnitID(7)->mLv, 1);
    EXPECT_EQ(deck.mUnits.getByUnitID(7)->mExp, 0);
    ASSERT_EQ(deck.mEggs.size(), 1u);
    EXPECT_EQ(deck.mEggs[0]->mUnitID, 8);
    // This lookup takes a position, not a unit ID. One below the first and one past the last must
    // both give null.
    EXPECT_EQ(deck.getUnitInfo(-1), nullptr);
    EXPECT_EQ(deck.getUnitInfo(static_cast<int>(deck.mUnits.size())), nullptr);
}

TEST_F(PlayerInfoTest, SeenFlagsGoToTheUnitsSaveRecord) {
    UnitInfo unit;
    unit.setUnitID(10002);
    unit.checkedAtTraining(true);
    // The save record's number is ten times the unit ID: 10002 gives 100020.
    EXPECT_EQ(Util::SaveData::getInt(100020, "chk_at_trn", 0), 1);
    UnitInfo other;
    other.setUnitID(10002);
    // A second object with the same ID sees the flag, so it was really saved and not just kept in
    // the first object.
    other.initWithSaveData();
    EXPECT_TRUE(other.mCheckedAtTraining);
    // Without an ID there is no save record to use, so neither loading nor unchecking may change
    // the flag.
    UnitInfo none;
    none.mCheckedAtTraining = true;
    none.initWithSaveData();
    none.checkedAtTraining(false);
    EXPECT_TRUE(none.mCheckedAtTraining) << "a unit without an ID keeps its flag";

    // Clearing an ID that was never stored is allowed and leaves it unset.
    BuguCastleSaveData::setCheckCastleChange(5, false);
    EXPECT_FALSE(BuguCastleSaveData::isCheckCastleChange(5));
    BuguCastleSaveData::setCheckCastleChange(5, true);
    BuguCastleSaveData::setCheckCastleChange(5, true);
    EXPECT_TRUE(BuguCastleSaveData::isCheckCastleChange(5));
    BuguCastleSaveData::setCheckCastleChange(6, true);
    EXPECT_EQ(*Util::SaveData::getJson(23, "chk_castle_change"), parse("[5,6]")) << "each ID stored once";
}

// --- operations

TEST_F(PlayerInfoTest, RubiesAreTakenOnlyWhenHeld) {
    player()->mRubyCount = 4;
    // One ruby short: the call refuses and takes nothing, not even the four that are there. The
    // exact amount below succeeds and leaves 0.
    EXPECT_FALSE(player()->decreaseRuby(5));
    EXPECT_EQ(player()->mRubyCount, 4);
    player()->mRubyCount = 5;
    EXPECT_TRUE(player()->decreaseRuby(5));
    EXPECT_EQ(player()->mRubyCount, 0);
}

TEST_F(PlayerInfoTest, ItemCountsByID) {
    // Mixes ordinary items with special cases: item 11 was sent with 3 but reads as 0, and the
    // text ID "x" is stored under 0.
    UpdateCurrentUserWithJson(parse(R"({"item":[{"itemID":11,"count":3},{"itemID":12,"count":4},{"itemID":41,"count":6},
        {"itemID":17,"count":1},{"itemID":"x","count":2}]})"));
    struct Case {
        int id, count;
    } cases[] = {{11, 0}, {12, 4}, {41, 6}, {0, 0}, {99, 0}};
    // Item 0 also reads as 0 here, although the map holds 2 for it.
    for (const Case& c : cases) EXPECT_EQ(player()->getItemCount(c.id), c.count) << c.id;
    EXPECT_EQ(player()->mItemCounts.at(0), 2) << "an unreadable ID counts as item 0";
    EXPECT_TRUE(player()->haveConditionItem());

    // Stadium passes: the counts of the schedule's pass items, each list read once.
    player()->mStadiumSchedule.initWithJson(parse(R"({"viewPass":{"single":[12,41],"multi":[12,99]}})"));
    // Loading the same schedule twice must not count its passes twice. Single adds items 12 and
    // 41, 4 + 6 = 10; multi has 4 of item 12 and none of 99.
    player()->mStadiumSchedule.initWithJson(parse(R"({"viewPass":{"single":[12,41],"multi":[12,99]}})"));
    EXPECT_EQ(player()->getStadiumPassTotalSingle(), 10);
    EXPECT_EQ(player()->getStadiumPassTotalMulti(), 4);
}

TEST_F(PlayerInfoTest, DragonMedalsPerUnitWithoutUnitsIsZeroAndReachTheRubyPrices) {
    player()->mDragonMedalTotal = 30;
    // With no units there is nothing to divide by, so 0 is returned instead of a division by zero.
    EXPECT_EQ(player()->getDragonMedalPerCharacter(), 0);
    UpdateCurrentUserWithJson(parse(R"({"unit":[{"unitID":1},{"unitID":2},{"unitID":3},{"unitID":4}]})"));
    // 30 medals over 4 units give 7; the remainder is dropped.
    EXPECT_EQ(player()->getDragonMedalPerCharacter(), 7);
    EXPECT_EQ(DataBase::MasterRubyArray::getDragonMedalPerCharacter(), 7);
}

TEST_F(PlayerInfoTest, AssistPointClock) {
    // 3600 seconds refill all points. With 4 points at the starting level, that is one every 900
    // seconds.
    loadValues(R"({"id":900,"key":"ASSIST_POINT_RECOVER_SECOND","value":3600},{"id":901,"key":"ASSIST_PT_TIMER_ON","value":1})");
    loadAssist(R"({"id":1,"count":4},{"id":2,"count":6},{"id":3,"count":0})");
    PlayerInfo& p = *player();
    Util::DateTime start;
    start.setNow();
    const int32_t t = start.mPassedSec;
    // 2000 seconds ago means two points, at 900 and 1800 seconds, with the third due at 2700. The
    // 200 seconds to spare keep a clock tick during the test from changing the count.
    p.mAssistPtRecoveryStartTime.setPastSec(t - 2000);
    EXPECT_EQ(p.getAssistPt(), 2);
    EXPECT_EQ(p.getOneAssistPtRecoveryTime().mPassedSec, t - 2000 + 2700);
    p.setAssistPt(0);
    // The start moves to the moment of the second point and not to now, so the 200 seconds already
    // waited for the next point are not lost.
    EXPECT_EQ(p.mAssistPtRecoveryStartTime.mPassedSec, t - 2000 + 1800);
    EXPECT_EQ(testkit::pendingInterval(NOTIFICATION_ID_ASSIST_POINT_FULL), 3600 + NotificationCtrl::kIntervalMargin);
    // The next level's 6 points arrive full at once, so the pending notification about full points
    // has to go.
    p.LvUpAssistPoint(1);
    EXPECT_EQ(p.getAssistPt(), 6);
    EXPECT_FALSE(testkit::isNotificationPending(NOTIFICATION_ID_ASSIST_POINT_FULL));
    p.LvUpAssistPoint(1);  // a level whose table gives no points
    EXPECT_EQ(p.getAssistPt(), 0);
    // With no points to recover there is no next time, so the date is zero and the interval is not
    // divided by 0.
    EXPECT_EQ(p.getOneAssistPtRecoveryTime().mPassedSec, 0);
    // At 0 points an assist is refused.
    p.setAssistPt(0);
    EXPECT_FALSE(p.doAssist());
}

TEST_F(PlayerInfoTest, OnHoldMaximumFromTuningSteps) {
    loadValues(R"({"id":950,"key":"HOLD_STEP_1","value":10},{"id":951,"key":"HOLD_STEP_2","value":30})");
    Json::Value answer(Json::objectValue);
    for (int i = 1; i <= 25; ++i) {
        Json::Value unit(Json::objectValue);
        // The IDs must differ because units are merged by ID; equal ones would collapse into a
        // single unit.
        unit["unitID"] = i;
        answer["unit"].append(unit);
    }
    answer["buyHoldCount"] = 2;
    UpdateCurrentUserWithJson(answer);
    // 25 units pass the step at 10 but not the one at 30, which gives 1; the 2 bought places make
    // 3.
    EXPECT_EQ(player()->getOnHoldUnitMax(), 3);
}

TEST_F(PlayerInfoTest, ConditionLevelIsCappedByTuning) {
    loadValues(R"({"id":313,"key":"COND_LIMIT","value":6},{"id":312,"key":"COND_CAP","value":5})");
    UpdateCurrentUserWithJson(parse(R"({"unit":[{"unitID":3,"unitConditionLv":3}]})"));
    // The unit starts at condition level 3. The argument 18 takes it to 4, and 16 takes it to 5,
    // which is also the COND_CAP value.
    EXPECT_EQ(PlayerInfo::getUnitConditionLvUp(3, 16), 5);
    EXPECT_EQ(PlayerInfo::getUnitConditionLvUp(3, 18), 4);
}

TEST_F(PlayerInfoTest, AMissingBuildingFailsTheWorkerCheck) {
    DataBase::MasterData* m = DataBase::MasterData::sharedMasterData();
    ASSERT_TRUE(m->mMasterLabArray.initWithJsonText(std::string(R"({"ParamArray":[{"lv":1,"money":100}]})")));
    ASSERT_TRUE(m->mMasterCastleArray.initWithJsonText(std::string(R"({"ParamArray":[{"lv":0,"moneyMax":1000}]})")));
    player()->mKeenCount = 500;
    player()->mCastleInfo.setWorkerFlag(0, true);
    // Money and a worker are there, 500 against a price of 100, so the refusal comes from
    // laboratory 3 not being in the player's list.
    EXPECT_FALSE(player()->canLevelUpWorker(1, 3, false));
    UpdateCurrentUserWithJson(parse(R"({"lab":[{"labID":3,"lv":1}]})"));
    EXPECT_TRUE(player()->canLevelUpWorker(1, 3, true));
    player()->mLabs[0]->mLabState = 2;
    EXPECT_FALSE(player()->canLevelUpWorker(1, 3, false)) << "a hatching laboratory is busy";
}

// --- the default player

TEST_F(PlayerInfoTest, DefaultPlayerHasItsUnitBuildingsUnwornStarterEquipmentAndShouts) {
    auto* m = DataBase::MasterData::sharedMasterData();
    // Only level 0 counts as starter equipment, so 5 and 7 are expected and 6 is not. Piece 7 is
    // given although its unit 10001 is not among the default player's units.
    ASSERT_TRUE(m->mMasterUnitBuguArray.initWithJsonText(std::string(R"({"BuguArray":[
        {"bguID":5,"bguUnitID":10000,"bguLv":0,"bguEqPos":1},
        {"bguID":6,"bguUnitID":10000,"bguLv":1,"bguEqPos":1},
        {"bguID":7,"bguUnitID":10001,"bguLv":0,"bguEqPos":2}]})")));
    MainController* town = MainController::create();
    town->retain();
    Util::DateTime local;
    local.setNow();
    Util::DateTime server;
    // With the two clocks a whole day apart, a building date taken from the local clock could not
    // pass as server time.
    server.setPastSec(local.mPassedSec + 86400);  // the server runs a day ahead
    HTTPDataMediator::setLastServerTime(server);
    const int32_t vnow = town->getVServerTime().mPassedSec;
    // Makes sure the controller really reports the shifted time before the building dates are
    // compared with it.
    ASSERT_EQ(vnow, local.mPassedSec + 86400);

    // A player that held something before: all of it goes.
    ASSERT_EQ(InitCurrentUserWithJson(fixture("login.json")), 1);
    PlayerInfo& p = *player();
    // Counts the log-in answer may not set are filled by hand, so the zeros expected below prove a
    // reset.
    p.mLeagueTicketCount = 4;
    p.mVersusTicketCount = 2;
    p.mItemCount5[2] = 9;
    p.mItemCount6[5] = 9;
    p.mTutorial = 7;
    p.mDefenseCostLevel = 3;
    InitCurrentUserDefault(42);

    ASSERT_EQ(p.mDeck.mUnits.size(), 1u);
    EXPECT_EQ(p.mDeck.mUnits[0]->mUnitID, 10000);
    ASSERT_EQ(p.mTrainings.size(), 1u);
    ASSERT_EQ(p.mLabs.size(), 1u);
    EXPECT_EQ(p.mFoods.size(), 13u);
    EXPECT_NE(p.getTrainingInfo(1), nullptr);
    // Goes through the common base so that listed and single buildings are checked alike: ID 1 and
    // a level-up that ends at the current server time, with nothing left to wait for.
    const BldgInfoBase* buildings[] = {p.mTrainings[0], p.mLabs[0], &p.mFarm, &p.mFoodStorage, &p.mHeadQuarter,
                                       &p.mVault};
    for (const BldgInfoBase* b : buildings) {
        EXPECT_EQ(b->mID, 1);
        EXPECT_EQ(b->mLvUpEndTime.mPassedSec, vnow);
    }
    ASSERT_EQ(p.mBugus.size(), 2u) << "only the level-0 pieces";
    EXPECT_EQ(p.mBugus[0]->mBuguID, 5);
    EXPECT_EQ(p.mBugus[1]->mBuguID, 7);
    for (const BuguInfo* b : p.mBugus) EXPECT_FALSE(b->isEquipped());

    EXPECT_EQ(p.mTutorial, 0);
    EXPECT_EQ(p.mLeagueTicketCount, 0);
    EXPECT_EQ(p.mLeagueTeamTicketCount, 0);
    EXPECT_EQ(p.mVersusTicketCount, 0);
    // The position is the item ID less 21, so the 9 put at index 2 above belonged to item 23.
    for (int item : {21, 22, 23, 24, 25}) EXPECT_EQ(p.mItemCount5[item - 21], 0) << item;
    for (int item = 36; item <= 42; ++item) EXPECT_EQ(p.getItemCount(item), 0) << item;
    EXPECT_EQ(p.mDefenseCostLevel, 1);

    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(p.getShout(i).empty()) << i;
        EXPECT_NE(p.getShout(i), "???") << i;
    }
    // The valid positions are 0 to 4; one before and one after fall back to the placeholder text
    // instead of reading outside the list.
    EXPECT_EQ(p.getShout(-1), "???");
    EXPECT_EQ(p.getShout(5), "???");
    town->release();
}

TEST_F(PlayerInfoTest, CreatedDummyStandsApartFromTheCurrentPlayer) {
    // The dummy is a separate object that the caller owns, hence the delete at the end.
    PlayerInfo* dummy = PlayerInfo::createDummy(7);
    ASSERT_NE(dummy, nullptr);
    EXPECT_NE(dummy, player());
    EXPECT_EQ(dummy->mDeck.mUnits.size(), 1u);
    EXPECT_EQ(dummy->mShouts.size(), 5u);
    // Filling the dummy must not leak into the current player, whose shouts are still empty and
    // read as the placeholder.
    EXPECT_TRUE(player()->mShouts.empty());
    EXPECT_EQ(player()->getShout(0), "???") << "only the default player has shouts";
    delete dummy;
}

}  // namespace

