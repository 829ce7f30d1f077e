// The battle start parameters: the defaults of a new battle and of a
// re-battle, the setters and queries the roads into a battle use, the "bci"
// form key by key and read back, and the server address kept in bounds.

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/RestartData.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/JsonValue.h"
#include "engine/base/ResetRegistry.h"
#include "support/JsonText.h"

namespace {

using Mode = Battle::BattleMode;
using Sub = Battle::SubMode;

// Checks the one global set of battle parameters by filling it, clearing or rewriting it, and
// reading its members back. fillKeyed() moves the keyed members off their defaults, so a reset or
// a lost key shows up in the comparisons. This function turns a JSON value into compact text,
// which lets two whole forms be compared at once. Because the object and the master data are
// shared by the whole process, SetUp and TearDown reset both around each test.
std::string text(const Json::Value& json) { return Util::JsonValue::toCompactString(json); }

class ClientInfoTest : public ::testing::Test {
protected:
    // The engine's state is reset before the parameters are cleared. User 101 is the one that
    // appears as "myID" in the expected form further down.
    void SetUp() override {
        engine::resetAllState();
        info.clear(101);
    }
    // clear() leaves the client kinds alone, so they need their own call here or they would reach
    // the next test.
    void TearDown() override {
        info.clear(0);
        info.clearClientInfo();
        engine::resetAllState();
    }
    // Loading an ID again replaces its value, which the loops below rely on. A failed ASSERT here
    // leaves only this helper and not the calling test, because GoogleTest's fatal checks return
    // from the function they stand in.
    static void setMasterValues(const std::string& records) {
        ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterValueArray.initWithJsonText(
            "{\"ParamArray\":[" + records + "]}"));
    }
    // Every member that has a key, away from its default.
    void fillKeyed() {
        info.setMode(Mode::SubdueOnline, Sub::TwoVsTwo, true);
        info.setFromRendezvousEnabled(true);
        // After the address and port come battle 900, room 33 and the member counts of team A, 2,
        // and team B, 3.
        ASSERT_TRUE(info.setIpAddrAndPort("10.0.0.7", 8081, 900, 33, 2, 3));
        info.setMyUserParam(2, 10300);
        info.setAudience(true);
        info.noReplay = true;
        info.setAudienceMemberCount(4);
        // 4000000000 does not fit a signed 32-bit int, so the ID has to stay unsigned all the way
        // through the form.
        info.setSubdueTargetUserIDAndStageID(4000000000u, 5);
        info.subdueBossCount = 2;
        info.btlFieldID = 12;
        // 0 is a real value here and not the default, which is -1; in the same way the 0 for
        // maxFortCount below differs from its default of 3.
        info.winLose = 0;
        info.fortCount = 1;
        info.maxFortCount = 0;
        info.enemyFortCount = 2;
        // The castle value 1200 is held multiplied by 1000, so the member reads 1200000 while the
        // form shows 1200 again.
        info.keenCalcFactor.set(1, 31, 3, 1200);
        Battle::KeenActionCounter counter;
        counter.dmgWall = 5000;
        counter.costUnit = 7;
        counter.defeatUnitList[100] = 2;
        // The counter is a local that ends with this function, yet its values are read later, so
        // the parameters have to keep a copy and not the pointer.
        info.setKeenActionCounter(&counter);
        info.remainSec = 40;
        info.enemyDmgWall = 1200;
        info.summonLSize = 2;
        info.kindSummon = 5;
        info.summonUnitCount = 9;
        info.summonSumCost = 120;
        info.cannonShotCount = 3;
        info.name = "Ann";
        // The largest unsigned 64-bit number; the tournament ID below is 2 to the power of 32.
        // Either would change if it passed through a 32-bit integer.
        info.chatRoomID = 18446744073709551615ull;
        info.tournamentID = 4294967296ull;
        info.tournamentParent = true;
        info.leaderUnitName = "Hero";
        info.castleLv = 4000000000u;
        info.tournamentReward = R"([{"kind":1}])";
    }

    // A reference to the global object, not a copy: whatever a test sets stays set until it is
    // cleared.
    BattleClientInfo& info = gBattleClientInfo;
};

// Fills the members that have a key and then those that have none, so that clear() has something
// to undo in both groups.
TEST_F(ClientInfoTest, ClearSetsEveryDefaultAndKeepsTheClientKinds) {
    fillKeyed();
    info.addClientInfo(7, 2);
    info.addClientInfo(8, 5);
    info.subLeaderUnitIDs = {1, 2};
    info.restartBackupData()->unitLocationText = "x";
    info.noCountDown = info.canShareVideo = info.videoRecording = info.tournamentReEntry = true;
    info.useDefenseDeck = info.useSpAntiParam = true;
    info.subLeaderMaxCount = info.subLeaderAbilityCount = 3;
    info.selectMaxLevelUnitCount = info.overWriteFortHp = 4;
    info.struggleEventID = info.struggleBattleID = 5;
    info.replayResultRank = 6;
    info.replayMarker = BattleClientInfo::kReplayMarkerStruggle;
    info.teamIDA = info.teamIDB = 9;

    // A different user from the 101 of SetUp, to show that the ID comes from the argument.
    info.clear(55);
    EXPECT_EQ(info.myUserID, 55u);
    EXPECT_FALSE(info.hasServerAddress());
    EXPECT_STREQ(info.ipAddr, "");
    EXPECT_EQ(info.port, 0);
    EXPECT_EQ(info.battleID, 0);
    EXPECT_EQ(info.roomID, 0);
    EXPECT_EQ(info.myTeam, 1);
    EXPECT_EQ(info.battleMode, Mode::None);
    EXPECT_EQ(info.subMode, Sub::None);
    EXPECT_FALSE(info.evenLv || info.fromRendezvous || info.audience || info.noReplay);
    EXPECT_EQ(info.teamIDA + info.teamIDB, 0u);
    EXPECT_EQ(info.memberCountA + info.memberCountB + info.audienceMemberCount, 0);
    EXPECT_EQ(info.leaderUnitID, 10000);
    EXPECT_EQ(info.enemyUserID, 0u);
    EXPECT_EQ(info.subdueStageID + info.subdueBossCount + info.btlFieldID, 0);
    EXPECT_EQ(info.replayResultRank, -1);
    EXPECT_EQ(info.winLose, -1);
    EXPECT_EQ(info.fortCount, 0);
    EXPECT_EQ(info.maxFortCount, 3);
    EXPECT_EQ(info.enemyFortCount, 0);
    // The default factor is 1000, held multiplied by 1000 like the value that fillKeyed() sets.
    EXPECT_EQ(info.keenCalcFactor.cslHpA, 1000 * 1000);
    EXPECT_EQ(info.keenCalcFactor.castleDownMoney, 0);
    EXPECT_EQ(info.getKeenActionCounter(), nullptr);
    EXPECT_EQ(info.remainSec + info.enemyDmgWall, 0);
    EXPECT_EQ(info.summonLSize, -1);
    EXPECT_EQ(info.kindSummon, -1);
    EXPECT_EQ(info.summonUnitCount + info.summonSumCost + info.cannonShotCount, 0);
    EXPECT_TRUE(info.name.empty() && info.leaderUnitName.empty() && info.tournamentReward.empty());
    EXPECT_TRUE(info.subLeaderUnitIDs.empty());
    EXPECT_EQ(info.getRestartBackup(), nullptr);
    EXPECT_FALSE(info.noCountDown || info.canShareVideo || info.videoRecording || info.tournamentReEntry);
    EXPECT_EQ(info.chatRoomID + info.tournamentID, 0u);
    EXPECT_FALSE(info.tournamentParent);
    EXPECT_EQ(info.castleLv, 0u);
    EXPECT_FALSE(info.useDefenseDeck || info.useSpAntiParam);
    EXPECT_EQ(info.subLeaderMaxCount + info.subLeaderAbilityCount, 0);
    EXPECT_EQ(info.selectMaxLevelUnitCount, -1);
    EXPECT_EQ(info.overWriteFortHp, -1);
    EXPECT_EQ(info.struggleEventID + info.struggleBattleID, 0);
    EXPECT_EQ(info.replayMarker, 0);
    // The room's client kinds outlive the clearing of a new battle.
    EXPECT_EQ(info.clientKinds, (std::map<uint32_t, int>{{7, 2}, {8, 1}}));
    info.clearClientInfo();
    EXPECT_TRUE(info.clientKinds.empty());
}

// A re-battle takes a new battle ID, 901 in place of 900, and puts the finish counters back to the
// values clear() gives them: the fort maximum returns from 0 to 3 and the win state from 0 to -1.
TEST_F(ClientInfoTest, AReBattleResetsOnlyTheFinishCountersAndTheBackup) {
    fillKeyed();
    info.restartBackupData()->unitLocationText = "units";
    // Makes sure that there is a backup to lose before the reset is tried.
    ASSERT_TRUE(info.isBackupedBattleInTheMiddle());
    info.clearToContinuanceBattle(901);
    EXPECT_EQ(info.battleID, 901);
    EXPECT_EQ(info.maxFortCount, 3);
    EXPECT_EQ(info.winLose, -1);
    EXPECT_EQ(info.fortCount + info.enemyFortCount + info.remainSec + info.enemyDmgWall, 0);
    EXPECT_EQ(info.getKeenActionCounter(), nullptr);
    EXPECT_EQ(info.kindSummon, -1);
    EXPECT_EQ(info.summonLSize, -1);
    EXPECT_EQ(info.summonUnitCount + info.summonSumCost + info.cannonShotCount, 0);
    EXPECT_EQ(info.getRestartBackup(), nullptr);
    EXPECT_FALSE(info.isBackupedBattleInTheMiddle());
    // Address, room, teams, modes, names and flags stay.
    EXPECT_STREQ(info.ipAddr, "10.0.0.7");
    EXPECT_EQ(info.port, 8081);
    EXPECT_EQ(info.roomID, 33);
    EXPECT_EQ(info.myTeam, 2);
    EXPECT_EQ(info.memberCountB, 3);
    EXPECT_EQ(info.battleMode, Mode::SubdueOnline);
    EXPECT_EQ(info.subMode, Sub::TwoVsTwo);
    EXPECT_TRUE(info.evenLv && info.audience && info.noReplay && info.tournamentParent);
    EXPECT_EQ(info.name, "Ann");
    EXPECT_EQ(info.keenCalcFactor.castleDownMoney, 31);
    EXPECT_EQ(info.btlFieldID, 12);
}

// restartBackupData() creates the record on the first call and then returns the same one, while
// getRestartBackup() only looks and may return null. Use the second to ask whether a backup
// exists.
TEST_F(ClientInfoTest, TheBackupIsMadeOnFirstUseAndTellsABattleInTheMiddle) {
    EXPECT_FALSE(info.isBackupedBattleInTheMiddle());
    BtlClient::RestartData* made = info.restartBackupData();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(info.restartBackupData(), made);
    // Having a record is not enough to count as a battle in the middle; its unit text has to be
    // filled, and even "[]" will do.
    EXPECT_FALSE(info.isBackupedBattleInTheMiddle());
    made->unitLocationText = "[]";
    EXPECT_TRUE(info.isBackupedBattleInTheMiddle());
    // The pointer in made must not be used after this call.
    info.releaseRestartData();
    EXPECT_EQ(info.getRestartBackup(), nullptr);
}

TEST_F(ClientInfoTest, TheBciFormWritesEveryKeyAsGiven) {
    fillKeyed();
    // Two IDs are set here, yet the form is expected to carry an empty text for them.
    info.subLeaderUnitIDs = {10100, 25000};
    Json::Value json(Json::objectValue);
    // The form is added to the object it is given, so a key that is already there must survive.
    json["kept"] = "x";
    info.getToJsonValue(json);
    const Json::Value expected = testkit::parseJson(R"({
        "kept":"x","myID":101,"popo":8081,"btlID":900,"roomID":33,"team":2,"btlMode":11,"subMode":2,
        "evenLv":1,"rendezvous":1,"aud":1,"noReplay":1,"memA":2,"memB":3,"audiCnt":4,"leaderUnitID":10300,
        "enID":4000000000,"subdueStgID":5,"subdueBossCnt":2,"btlField":12,"wl":0,"foCnt":1,"maxFoCnt":0,
        "enFoCnt":2,"remSec":40,"cslMDmg":1200,"smnLSize":2,"kindSmn":5,"suc":9,"ssc":120,"csc":3,
        "name":"Ann","subLeaderUnitIDs":"",
        "kcf":{"downCoefficient":1,"castleDownMoney":31,"fortDownMoney":3,"cslHpA":1200,"cslHpB":1200},
        "kac":{"arSteel":[],"arHeal":[],"dmgWall":5000,"dmgBase":0,"costUnit":7,"defeatLSize":0,
               "defeatBossC":0,"defeatUnitList":[{"unitID":100,"count":2}]},
        "chatRoomID":18446744073709551615,"TmtID":4294967296,"TmtParent":1,"leaderUnitName":"Hero",
        "castleLv":4000000000,"tmtReward":"[{\"kind\":1}]"})");
    // Comparing text works whatever order the keys are written in, because JsonCpp keeps the
    // members of an object sorted by name.
    EXPECT_EQ(text(json), text(expected));
    // No address, team IDs or in-memory flags in the form.
    for (const char* absent : {"ipAddr", "ip", "teamIDA", "noCountDown", "useDefenseDeck", "clientKinds"})
        EXPECT_FALSE(json.isMember(absent)) << absent;
}

// Writes, clears, reads and writes again. Equal texts show that no keyed value was lost or changed
// on the way, apart from the sub-leader IDs, which the form leaves out.
TEST_F(ClientInfoTest, ReadingTheFormBackRestoresEveryKeyedMember) {
    fillKeyed();
    info.subLeaderUnitIDs = {10100};
    Json::Value written;
    info.getToJsonValue(written);

    // Cleared with user 0, so the 101 in the second text can only have come from "myID".
    info.clear(0);
    info.setByJson(written);
    // The port has a key and returns, but the address has none, so reading a form alone is not
    // enough to connect.
    EXPECT_FALSE(info.hasServerAddress());
    EXPECT_EQ(info.port, 8081);
    EXPECT_TRUE(info.subLeaderUnitIDs.empty());  // written empty
    Json::Value again;
    info.getToJsonValue(again);
    EXPECT_EQ(text(again), text(written));
    ASSERT_NE(info.getKeenActionCounter(), nullptr);
    EXPECT_EQ(info.getKeenActionCounter()->dmgWall, 5000);
    EXPECT_EQ(info.keenCalcFactor.cslHpB, 1200 * 1000);
    EXPECT_EQ(info.castleLv, 4000000000u);
    EXPECT_EQ(info.chatRoomID, 18446744073709551615ull);

    // A record read over a filled one leaves no trace of the old address.
    ASSERT_TRUE(info.setIpAddrAndPort("10.0.0.8", 9000, 1, 1, 1, 1));
    info.setByJson(written);
    EXPECT_STREQ(info.ipAddr, "");
}

// Reading begins by resetting the keyed members, so a key that is missing or of the wrong kind
// gives the default and not the value from before.
TEST_F(ClientInfoTest, MissingOrWronglyTypedKeysKeepTheDefaultsOfClear) {
    struct Case {
        const char* json;
        int winLose, maxFortCount, leaderUnitID, summonLSize, team;
        bool audience;
        uint32_t castleLv;
        std::vector<int> subLeaders;
    };
    // Some conversions: 2.9 becomes 2, -3 for the unsigned castle level becomes 0, and -1 for a
    // flag is true while the text "1" is not. In the sub-leader text "x" and an empty piece both
    // give 0, "7z" gives 7, and the comma that ends "5," makes one more piece.
    const Case cases[] = {
        // A missing "wl" is not a draw, a missing "maxFoCnt" no zero forts.
        {"{}", -1, 3, 10000, -1, 1, false, 0, {}},
        {"[1,2]", -1, 3, 10000, -1, 1, false, 0, {}},
        {"null", -1, 3, 10000, -1, 1, false, 0, {}},
        {R"({"wl":"draw","maxFoCnt":null,"leaderUnitID":[1],"smnLSize":{},"team":"2"})", -1, 3, 10000, -1, 1, false,
         0, {}},
        {R"({"wl":0,"maxFoCnt":0,"leaderUnitID":0,"smnLSize":0,"team":2})", 0, 0, 0, 0, 2, false, 0, {}},
        // Numbers of another JSON kind convert; flags are "not 0".
        {R"({"wl":2.9,"aud":true,"castleLv":7.0})", 2, 3, 10000, -1, 1, true, 7, {}},
        {R"({"aud":-1,"castleLv":-3})", -1, 3, 10000, -1, 1, true, 0, {}},
        {R"({"aud":"1"})", -1, 3, 10000, -1, 1, false, 0, {}},
        // The sub-leader text: C integer conversion of each piece.
        {R"({"subLeaderUnitIDs":"10100,x,,25000,7z"})", -1, 3, 10000, -1, 1, false, 0, {10100, 0, 0, 25000, 7}},
        {R"({"subLeaderUnitIDs":"5,"})", -1, 3, 10000, -1, 1, false, 0, {5, 0}},
        {R"({"subLeaderUnitIDs":""})", -1, 3, 10000, -1, 1, false, 0, {}},
        {R"({"subLeaderUnitIDs":[1]})", -1, 3, 10000, -1, 1, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        info.clear(77);
        // Fills the object first, so that a member left untouched by the reading would show its
        // old value in the checks.
        fillKeyed();
        Json::Value json;
        // An array or a plain null is accepted as a whole document here, so setByJson() must cope
        // with a root that is not an object.
        ASSERT_TRUE(Util::JsonValue::parse(c.json, json));
        info.setByJson(json);
        EXPECT_EQ(info.myUserID, 77u);  // kept without "myID"
        EXPECT_EQ(info.winLose, c.winLose);
        EXPECT_EQ(info.maxFortCount, c.maxFortCount);
        EXPECT_EQ(info.leaderUnitID, c.leaderUnitID);
        EXPECT_EQ(info.summonLSize, c.summonLSize);
        EXPECT_EQ(info.myTeam, c.team);
        EXPECT_EQ(info.audience, c.audience);
        EXPECT_EQ(info.castleLv, c.castleLv);
        EXPECT_EQ(info.subLeaderUnitIDs, c.subLeaders);
        EXPECT_EQ(info.kindSummon, -1);
        EXPECT_EQ(info.name, "");
        EXPECT_EQ(info.keenCalcFactor.cslHpA, 1000 * 1000);
        EXPECT_EQ(info.getKeenActionCounter(), nullptr);
        EXPECT_FALSE(info.hasServerAddress());
    }
}

TEST_F(ClientInfoTest, TheServerAddressIsKeptInBoundsOrRefused) {
    // 127 characters is the longest address taken, and one more is refused instead of being cut
    // short. Both strings outlive the table, which keeps only pointers to their text.
    const std::string longest(127, 'a');
    const std::string tooLong(128, 'a');
    struct Case {
        const char* ip;
        int port;
        bool accepted;
    };
    // Ports run from 1 to 65535, and both ends are tried together with the values just outside. An
    // empty or null address is accepted and stored as empty.
    const Case cases[] = {
        {"192.168.0.1", 1, true},        {"192.168.0.1", 65535, true}, {longest.c_str(), 8080, true},
        {"", 8080, true},                {tooLong.c_str(), 8080, false}, {"192.168.0.1", 0, false},
        {"192.168.0.1", 65536, false},   {"192.168.0.1", -1, false},   {nullptr, 8080, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.ip ? std::string(c.ip).substr(0, 20) : "null") << ":" << c.port);
        info.clear(1);
        // A known address goes in first, with battle 1 and four members in team B. A refusal must
        // remove the address but leave those numbers, while an accepted call replaces them all.
        ASSERT_TRUE(info.setIpAddrAndPort("10.0.0.1", 80, 1, 2, 3, 4));
        EXPECT_EQ(info.setIpAddrAndPort(c.ip, c.port, 900, 33, 1, 2), c.accepted);
        if (c.accepted) {
            EXPECT_STREQ(info.ipAddr, c.ip ? c.ip : "");
            EXPECT_EQ(info.port, c.port);
            EXPECT_EQ(info.battleID, 900);
            EXPECT_EQ(info.roomID, 33);
            EXPECT_EQ(info.memberCountA, 1);
            EXPECT_EQ(info.memberCountB, 2);
        } else {
            // No battle can connect: the old address is gone, nothing new stored.
            EXPECT_FALSE(info.hasServerAddress());
            EXPECT_EQ(info.battleID, 1);
            EXPECT_EQ(info.memberCountB, 4);
        }
        // Holds in every case, the longest address included, so the buffer can always be read as a
        // C string.
        EXPECT_EQ(info.ipAddr[BattleClientInfo::kIpAddrSize - 1], '\0');

        // Clears again so that a refused tournament call is compared with plain defaults:
        // tournament 0, leader unit 10000, castle level 0.
        info.clear(1);
        EXPECT_EQ(info.setIpAddrAndPortAndTournamentParameter(c.ip, c.port, 33, 7, 8, true, "Ann", 10300, "Hero", 12,
                                                               "[]"),
                  c.accepted);
        EXPECT_EQ(info.tournamentID, c.accepted ? 8u : 0u);
        EXPECT_EQ(info.leaderUnitID, c.accepted ? 10300 : 10000);
        EXPECT_EQ(info.castleLv, c.accepted ? 12u : 0u);
        EXPECT_EQ(info.tournamentReward, c.accepted ? "[]" : "");
    }
}

// A field ID is taken only while none is set, so a second answer cannot move the battle. Whether
// the answer counts at all depends on the mode and, outside the subdue modes tried here, on master
// value 338.
TEST_F(ClientInfoTest, TheFirstAnswerNamingAFieldWins) {
    setMasterValues(R"({"id":338,"value":0})");
    struct Case {
        Mode mode;
        int masterValue;
        const char* first;
        const char* second;
        int field;
    };
    // An empty object and a field of 0 both leave the choice open, so the 9 that follows wins.
    // Siege with master value 0 ignores both answers and stays at 0, and with 1 it takes the 4.
    // The text "4" is not a number and is passed over, after which 5.5 is cut to 5.
    const Case cases[] = {
        {Mode::SubdueOffline, 0, R"({"btlFldID":4})", R"({"btlFldID":9})", 4},
        {Mode::SubdueSpecialOnline, 0, R"({})", R"({"btlFldID":9})", 9},
        {Mode::SubdueOffline, 0, R"({"btlFldID":0})", R"({"btlFldID":9})", 9},
        {Mode::SiegeOffline, 0, R"({"btlFldID":4})", R"({"btlFldID":9})", 0},
        {Mode::SiegeOffline, 1, R"({"btlFldID":4})", R"({"btlFldID":9})", 4},
        {Mode::Versus, 2, R"({"btlFldID":"4"})", R"({"btlFldID":5.5})", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " value " << c.masterValue);
        setMasterValues(R"({"id":338,"value":)" + std::to_string(c.masterValue) + "}");
        info.clear(1);
        // Must come after clear(), which puts the mode back to None.
        info.setMode(c.mode, Sub::None);
        info.setBtlFieldIDByJson(testkit::parseJson(c.first));
        info.setBtlFieldIDByJson(testkit::parseJson(c.second));
        EXPECT_EQ(info.btlFieldID, c.field);
    }
}

TEST_F(ClientInfoTest, OfflineEventParametersAreTakenOnlyWhenPresentAndNumeric) {
    info.useDefenseDeck = true;
    info.subLeaderMaxCount = 4;
    info.overWriteFortHp = 50;
    info.selectMaxLevelUnitCount = 3;
    info.struggleEventID = info.struggleBattleID = 8;
    // An empty object shows two kinds of member: the deck flag, the sub-leader maximum and the
    // fort HP keep what they had, while the unit count falls back to -1 and both struggle IDs to
    // 0.
    info.setBtlEventParameterForOffline(Json::Value(Json::objectValue));
    EXPECT_TRUE(info.useDefenseDeck);
    EXPECT_EQ(info.subLeaderMaxCount, 4);
    EXPECT_EQ(info.overWriteFortHp, 50);
    EXPECT_EQ(info.selectMaxLevelUnitCount, -1);
    EXPECT_EQ(info.struggleEventID, 0);
    EXPECT_EQ(info.struggleBattleID, 0);

    info.setBtlEventParameterForOffline(testkit::parseJson(
        R"({"useDefenseDeck":0,"useSpAntiParam":2,"subleaderMaxCount":"3","subleaderAbilityCount":2,
            "overWriteFortHp":70,"selectMaxLevelUnitCount":5,"struggleEventID":11,"struggleBattleID":true})"));
    EXPECT_FALSE(info.useDefenseDeck);
    // Flags are true for any number but 0, so 2 counts as set.
    EXPECT_TRUE(info.useSpAntiParam);
    EXPECT_EQ(info.subLeaderMaxCount, 4);  // text is not a number
    EXPECT_EQ(info.subLeaderAbilityCount, 2);
    EXPECT_EQ(info.overWriteFortHp, 70);
    EXPECT_EQ(info.selectMaxLevelUnitCount, 5);
    EXPECT_EQ(info.struggleEventID, 11);
    EXPECT_EQ(info.struggleBattleID, 0);  // a bool is not numeric here
    // The 5 taken above does not survive: the count is reset before the key is read, and text is
    // not accepted in its place.
    info.setBtlEventParameterForOffline(testkit::parseJson(R"({"selectMaxLevelUnitCount":"5"})"));
    EXPECT_EQ(info.selectMaxLevelUnitCount, -1);
}

// Results 1 and 3 give ranks 6 and 3 whatever the option. Result 2 needs option 2 or 3, for ranks
// 4 and 5, and result 4 needs option 1, 2 or 3, for ranks 0, 2 and 1. Other pairs give -1.
TEST_F(ClientInfoTest, TheReplayRankTable) {
    const struct {
        int result, option, rank;
    } cases[] = {
        {1, 0, 6}, {1, 9, 6},  {2, 2, 4},  {2, 3, 5},  {2, 1, -1}, {3, 0, 3},  {3, 4, 3},
        {4, 1, 0}, {4, 2, 2},  {4, 3, 1},  {4, 0, -1}, {4, 4, -1}, {0, 1, -1}, {5, 1, -1}, {-1, 2, -1},
    };
    for (const auto& c : cases) {
        // 99 is not a rank in the table, so reading -1 afterwards proves that it was written and
        // not left over.
        info.setReplayResultRankValue(99);
        info.setReplayResultRankWithDefenceResultAndOption(c.result, c.option);
        EXPECT_EQ(info.replayResultRank, c.rank) << c.result << "/" << c.option;
    }
}

TEST_F(ClientInfoTest, QueriesByModeTeamAndTarget) {
    // A computer plays team B only in siege, subdue and struggle modes with a target.
    for (int mode = 0; mode <= 19; ++mode) {
        info.setMode(static_cast<Mode>(mode), Sub::None);
        // Without a target no mode gives team B to the computer; setting user 7 below is what
        // makes the seven listed modes do so.
        info.setLootTargetUserID(0);
        EXPECT_FALSE(info.isNeedCpuAtTeamB()) << mode;
        info.setStruggleEnemyUserID(7);
        const bool cpu = mode == 6 || mode == 7 || mode == 10 || mode == 11 || mode == 15 || mode == 16 || mode == 17;
        EXPECT_EQ(info.isNeedCpuAtTeamB(), cpu) << mode;
        EXPECT_EQ(info.isEnableDecisionUnitEffect(), !Battle::IsDevelopement(static_cast<Mode>(mode))) << mode;
        EXPECT_FALSE(info.isEnableMenu(1));
    }
    info.setSubdueTargetUserIDAndStageID(9, 4);
    // Naming a loot target replaces the enemy, 9 by 8, and also drops the subdue stage from 4 to
    // 0, so the order of these two calls matters.
    info.setLootTargetUserID(8);
    EXPECT_EQ(info.enemyUserID, 8u);
    EXPECT_EQ(info.subdueStageID, 0);

    info.setMemberCount(2, 3);
    const struct {
        int team, count;
    } teams[] = {{0, 0}, {1, 2}, {2, 3}, {3, 0}, {-1, 0}};
    // Only teams 1 and 2 have a member count, here 2 and 3; any other index tried, negative ones
    // included, gives 0.
    for (const auto& t : teams) {
        info.setMyUserParam(t.team, 10000);
        EXPECT_EQ(info.getMyTeamMemberCount(), t.count) << t.team;
    }
    EXPECT_EQ(info.getCombineStrSubLeaderIDs(), "");
}

// All three conditions must hold. From the allowed case of Versus, a player and value 1, changing
// only the value to 0 or only the audience flag to true is enough to turn shouts off.
TEST_F(ClientInfoTest, ShoutsNeedAnOnlineBattleAPlayerAndMasterValue468) {
    const struct {
        Mode mode;
        bool audience;
        int value;
        bool shout;
    } cases[] = {
        {Mode::Versus, false, 1, true},     {Mode::League, false, 2, true},      {Mode::Versus, false, 0, false},
        {Mode::Versus, true, 1, false},     {Mode::SiegeOffline, false, 1, false}, {Mode::Offline, false, 1, false},
        {Mode::SiegeOnline, false, 1, true},
    };
    for (const auto& c : cases) {
        // The setting is loaded anew for each case, and any value but 0 that is tried here, 1 or
        // 2, switches shouts on.
        setMasterValues(R"({"id":468,"value":)" + std::to_string(c.value) + "}");
        info.setMode(c.mode, Sub::None);
        info.setAudience(c.audience);
        EXPECT_EQ(info.isEnableShout(), c.shout) << static_cast<int>(c.mode) << c.audience << c.value;
    }
}

// Kind 2 is kept and the other kinds tried, 0, 1 and 3, are stored as 1. Adding user 1 again
// replaces its 2 by 1, so there is one entry per user and the last call counts.
TEST_F(ClientInfoTest, ClientKindsAreTwoOrOne) {
    info.addClientInfo(1, 2);
    info.addClientInfo(2, 0);
    info.addClientInfo(3, 3);
    info.addClientInfo(1, 1);
    EXPECT_EQ(info.clientKinds, (std::map<uint32_t, int>{{1, 1}, {2, 1}, {3, 1}}));
}

}  // namespace
