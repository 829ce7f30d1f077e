// The team, cost, deck, status and tournament commands in their JSON form:
// each comes back through the name table from the text a host sent, writes
// exactly its keys, reads absent keys as its defaults, and keeps the cost
// array within its eight entries.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleCmdChunk.h"
#include "Battle/Protocol/BattleCmdFactory.h"
#include "Battle/Protocol/BattleCommand.h"
#include "Battle/Protocol/BattleServerCmdTeam.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Protocol/BattleServerLayer.h"
#include "Util/JsonValue.h"
#include "support/RecordingHost.h"

using namespace BattleServerCmd;

namespace {

Json::Value parse(const std::string& text) {
    Json::Value json;
    // A failed parse is reported but does not stop the caller, which goes on with whatever value
    // was filled in.
    EXPECT_TRUE(Util::JsonValue::parse(text, json)) << text;
    return json;
}

// The command a client builds from the message text.
std::unique_ptr<CmdBase> receive(const std::string& text) {
    // The text is wrapped as a server command, so it takes the way in that recvCmd offers. The
    // result can be null, as for a single cost with missing values, so tests check the pointer
    // before using it.
    return CmdBase::recvCmd(BattleCommand(0, Battle::COMMAND_SERVERCMD, text, 1));
}

// Builds a record whose fields all differ, so swapped fields show up. Base 10 fills keen to side
// wall level with numbers of size 11 to 20 and base 20 with 21 to 30, so two teams made ten apart
// share no value either. The lower cannon bound is negative to cover the sign.
Battle::TeamInfo sampleTeam(int base) {
    Battle::TeamInfo t;
    t.milliScore = base * 1000 + 250;
    t.keen = base + 1;
    t.castleCurHp = base + 2;
    t.castleMaxHp = base + 3;
    t.summonRange.min = base + 4;
    t.summonRange.max = base + 5;
    t.cannonRange.min = -(base + 6);
    t.cannonRange.max = base + 7;
    t.castleLv = base + 8;
    t.centerWallLv = base + 9;
    t.sideWallLv = base + 10;
    return t;
}

// Compares field by field without stopping, so one run reports each field that differs. A field
// added to the record needs a line here and one in sampleTeam.
void expectTeam(const Battle::TeamInfo& got, const Battle::TeamInfo& want) {
    EXPECT_EQ(got.milliScore, want.milliScore);
    EXPECT_EQ(got.keen, want.keen);
    EXPECT_EQ(got.castleCurHp, want.castleCurHp);
    EXPECT_EQ(got.castleMaxHp, want.castleMaxHp);
    EXPECT_EQ(got.summonRange.min, want.summonRange.min);
    EXPECT_EQ(got.summonRange.max, want.summonRange.max);
    EXPECT_EQ(got.cannonRange.min, want.cannonRange.min);
    EXPECT_EQ(got.cannonRange.max, want.cannonRange.max);
    EXPECT_EQ(got.castleLv, want.castleLv);
    EXPECT_EQ(got.centerWallLv, want.centerWallLv);
    EXPECT_EQ(got.sideWallLv, want.sideWallLv);
}

// One row per command, shared by the round trip test and the key test. A new command is covered by
// both once it has a row in cases().
struct Case {
    const char* name;
    // Builds a new command at each call, so no test sees the number or frame that another test's
    // sending gave it.
    std::function<std::unique_ptr<CmdBase>()> make;
    // The command's own keys (the common five come on top).
    std::set<std::string> keys;
    // Gets the command as its base class and has to find the real class through the class tests.
    // It returns void, which the ASSERT macros need; a failed one leaves only this function, and
    // the test goes on with the next case.
    std::function<void(const CmdBase&)> check;
};

// The order of the rows counts: the round trip test sends them in turn and expects row i to carry
// the number i + 1.
std::vector<Case> cases() {
    return {
        {"teamInfo",
         [] {
             auto c = std::make_unique<CmdTeamInfo>();
             c->tA = sampleTeam(10);
             c->tB = sampleTeam(20);
             return c;
         },
         {"tA", "tB"},
         [](const CmdBase& b) {
             const CmdTeamInfo* c = b.classCmdTeamInfo();
             ASSERT_NE(c, nullptr);
             // The teams were filled from bases 10 and 20, so a swap of the two objects on the way
             // would be seen.
             expectTeam(c->getTeamInfo(1), sampleTeam(10));
             expectTeam(c->getTeamInfo(2), sampleTeam(20));
         }},
        {"keen", [] { return std::make_unique<CmdKeen>(-5, 70000); }, {"kA", "kB"},
         [](const CmdBase& b) {
             ASSERT_NE(b.classCmdKeen(), nullptr);
             EXPECT_EQ(b.classCmdKeen()->getKeenA(), -5);
             EXPECT_EQ(b.classCmdKeen()->getKeenB(), 70000);
         }},
        {"shout", [] { return std::make_unique<CmdShout>(7, CmdShout::kHelpCannon, 1); }, {"idx", "prmIdx"},
         [](const CmdBase& b) {
             ASSERT_NE(b.classCmdShout(), nullptr);
             // The index travels as the plain number of the constant, so kHelpCannon has to stay
             // 100 for hosts and clients to agree.
             EXPECT_EQ(b.classCmdShout()->getShoutIndex(), 100);
             EXPECT_EQ(b.classCmdShout()->getParamStreamIndex(), 1u);
         }},
        {"bcst", [] { return std::make_unique<CmdBallCost>(7, 6, 0.25f); }, {"hv", "cdc"},
         [](const CmdBase& b) {
             ASSERT_NE(b.classCmdBallCost(), nullptr);
             EXPECT_EQ(b.classCmdBallCost()->getHave(), 6);
             // A single cost sends its fraction as a real number, unlike the cost array, which
             // sends thousandths.
             EXPECT_FLOAT_EQ(b.classCmdBallCost()->getDecimal(), 0.25f);
         }},
        {"costArr",
         [] {
             auto c = std::make_unique<CmdBallCostArray>();
             c->appendBallCost(11, 3, 0.5f);
             c->appendBallCost(22, 9, 0.999f);
             return c;
         },
         {"arr", "cnt", "sz"},
         [](const CmdBase& b) {
             const CmdBallCostArray* c = b.classCmdBallCostArray();
             ASSERT_NE(c, nullptr);
             ASSERT_EQ(c->getCount(), 2);
             EXPECT_EQ(c->getEntry(0)->userID, 11u);
             EXPECT_EQ(c->getEntry(0)->hv, 3);
             // The array holds fractions as whole thousandths: 0.5 becomes 500, and 0.999 below
             // becomes 999.
             EXPECT_EQ(c->getEntry(0)->cdc, 500);
             EXPECT_EQ(c->getEntry(1)->userID, 22u);
             EXPECT_EQ(c->getEntry(1)->cdc, 999);
             // The entries carry the users; the command itself concerns nobody.
             EXPECT_EQ(c->getUserID(), 0u);
         }},
        {"buildDeck", [] { return std::make_unique<CmdBuildDeck>(7, std::vector<int32_t>{1201, 1301, -1, 0}); },
         {"units"},
         [](const CmdBase& b) {
             ASSERT_NE(b.classCmdBuildDeck(), nullptr);
             // The ids -1 and 0 have to come through in their places; the list is neither filtered
             // nor shortened, so the count is 4.
             EXPECT_EQ(b.classCmdBuildDeck()->getUnitIDs(), (std::vector<int32_t>{1201, 1301, -1, 0}));
             EXPECT_EQ(b.classCmdBuildDeck()->count, 4u);
             EXPECT_EQ(b.classCmdBuildDeck()->marker, -1);
         }},
        {"buildDeckEx", [] { return std::make_unique<CmdBuildDeckExtend>(7, std::vector<int32_t>{5, 6}); },
         {"units"},
         [](const CmdBase& b) {
             ASSERT_NE(b.classCmdBuildDeckExtend(), nullptr);
             EXPECT_EQ(b.classCmdBuildDeckExtend()->getUnitIDs(), (std::vector<int32_t>{5, 6}));
         }},
        {"selSubL",
         [] { return std::make_unique<CmdBuildDeckSelectedSubLeader>(7, std::vector<int32_t>{9}); },
         {"selSubL"},
         [](const CmdBase& b) {
             ASSERT_NE(b.classCmdBuildDeckSelectedSubLeader(), nullptr);
             EXPECT_EQ(b.classCmdBuildDeckSelectedSubLeader()->getUnitIDs(), (std::vector<int32_t>{9}));
             EXPECT_EQ(b.classCmdBuildDeckSelectedSubLeader()->getCount(), 1);
         }},
        {"btlBadge",
         [] {
             auto c = std::make_unique<CmdBadgeShuffleInfo>(7);
             c->setShuffleOnOff(true);
             c->setBattleBadges({0, 31, 0, 44});
             c->setRandomBadges({8});
             return c;
         },
         {"shfOnOff", "btlBadge", "rndBadge"},
         [](const CmdBase& b) {
             const CmdBadgeShuffleInfo* c = b.classCmdBadgeShuffleInfo();
             ASSERT_NE(c, nullptr);
             EXPECT_TRUE(c->getShuffleOnOff());
             EXPECT_EQ(c->getBattleBadges(), (std::vector<int32_t>{0, 31, 0, 44}));
             // The zeros count as entries, so the position of a badge in the list is kept: two set
             // badges and two zeros make 4.
             EXPECT_EQ(c->getBadgeCount(), 4);
             EXPECT_EQ(c->getRandomBadges(), (std::vector<int32_t>{8}));
         }},
        {"unitStatus", [] { return std::make_unique<CmdUnitStatus>(7, 60008, 1201, 30, 5, 4200, 2); },
         {"id", "lv", "sklLv", "maxHp", "abilityLevel"},
         [](const CmdBase& b) {
             const CmdUnitStatus* c = b.classCmdUnitStatus();
             ASSERT_NE(c, nullptr);
             // The character id is not among this row's own keys because it travels as the common
             // chrID; the unit id has the key id to itself.
             EXPECT_EQ(c->getChrID(), 60008u);
             EXPECT_EQ(c->getUnitID(), 1201);
             EXPECT_EQ(c->getLevel(), 30);
             EXPECT_EQ(c->getSkillLevel(), 5);
             EXPECT_EQ(c->getMaxHp(), 4200);
             EXPECT_EQ(c->getAbilityLevel(), 2);
             EXPECT_FALSE(c->isEndOfUnitStatus());
         }},
        {"unitEquip", [] { return std::make_unique<CmdUnitEquipment>(7, 1201, std::vector<int32_t>{301, 302}); },
         {"unitId", "equips"},
         [](const CmdBase& b) {
             ASSERT_NE(b.classCmdUnitEquipment(), nullptr);
             EXPECT_EQ(b.classCmdUnitEquipment()->getUnitID(), 1201);
             EXPECT_EQ(b.classCmdUnitEquipment()->getEquips(), (std::vector<int32_t>{301, 302}));
             EXPECT_EQ(b.classCmdUnitEquipment()->getCount(), 2);
         }},
        {"fldBscInfo",
         [] {
             auto c = std::make_unique<CmdFieldBasicInfo>();
             Battle::FieldInfo f;
             f.iOutW = 3;
             // Left and right get different values, here and in the file names, so that a mix-up
             // of the two sides is noticed.
             f.iLTrr = 9;
             f.iRTrr = 7;
             f.iGlac = 30;
             f.iDepth = 20;
             f.fGlTop = 1500.5f;
             f.btlFldID = 12;
             f.btlSec = 240;
             Battle::SetResFileName(f.sLResFile, "Left.json");
             Battle::SetResFileName(f.sRResFile, "Right.json");
             c->setFieldInfo(f);
             c->setPointScale(4);
             return c;
         },
         {"fi", "tPtScl"},
         [](const CmdBase& b) {
             const CmdFieldBasicInfo* c = b.classCmdFieldBasicInfo();
             ASSERT_NE(c, nullptr);
             const Battle::FieldInfo& f = c->getFieldInfo();
             EXPECT_EQ(f.iOutW, 3);
             EXPECT_EQ(f.iLTrr, 9);
             EXPECT_EQ(f.iRTrr, 7);
             EXPECT_EQ(f.iGlac, 30);
             EXPECT_EQ(f.iDepth, 20);
             EXPECT_FLOAT_EQ(f.fGlTop, 1500.5f);
             EXPECT_EQ(f.btlFldID, 12);
             EXPECT_EQ(f.btlSec, 240);
             EXPECT_STREQ(f.sLResFile, "Left.json");
             EXPECT_STREQ(f.sRResFile, "Right.json");
             EXPECT_EQ(c->getPointScale(), 4);
         }},
        {"kcf",
         [] {
             Battle::KeenCalcFactor f;
             f.set(3, 40, 5, 1200);
             // Written straight into the field, so it is already in the held unit: 800000 stands
             // for 800 points. The 1200 passed to set() above is in whole points and becomes
             // 1200000.
             f.cslHpB = 800000;
             return std::make_unique<CmdKeenCalcFactor>(f);
         },
         {"kcf"},
         [](const CmdBase& b) {
             ASSERT_NE(b.classCmdKeenCalcFactor(), nullptr);
             const Battle::KeenCalcFactor& f = b.classCmdKeenCalcFactor()->getKeenCalcFactor();
             EXPECT_EQ(f.downCoefficient, 3);
             EXPECT_EQ(f.castleDownMoney, 40);
             EXPECT_EQ(f.fortDownMoney, 5);
             // Held x 1000, travelling in whole hit points.
             EXPECT_EQ(f.cslHpA, 1200000);
             // On the wire this is 800, which the reader multiplies by 1000 again. A held value
             // that is no multiple of 1000 could not come back exactly.
             EXPECT_EQ(f.cslHpB, 800000);
         }},
        {"tmtTbl", [] { return std::make_unique<CmdTournamentTable>(8, CmdTournamentTable::kBracketStream, 5); },
         {"maxEntry", "strmIdx", "curEntry"},
         [](const CmdBase& b) {
             ASSERT_NE(b.classCmdTournamentTable(), nullptr);
             EXPECT_EQ(b.classCmdTournamentTable()->getMaxEntry(), 8);
             // Pins the number behind kBracketStream, as the client gets only the 4.
             EXPECT_EQ(b.classCmdTournamentTable()->getStreamIndex(), 4);
             EXPECT_EQ(b.classCmdTournamentTable()->getCurEntry(), 5);
         }},
        {"tmtNtc",
         [] { return std::make_unique<CmdTournamentNotice>(CmdTournamentNotice::NextMatch, 4, -1, 1); },
         {"ev", "p0", "p1", "p2"},
         [](const CmdBase& b) {
             ASSERT_NE(b.classCmdTournamentNotice(), nullptr);
             EXPECT_EQ(b.classCmdTournamentNotice()->getEvent(), 3u);
             EXPECT_EQ(b.classCmdTournamentNotice()->getParam0(), 4);
             // A parameter of -1 has to survive, so the parameters are signed while the event is
             // not.
             EXPECT_EQ(b.classCmdTournamentNotice()->getParam1(), -1);
             EXPECT_EQ(b.classCmdTournamentNotice()->getParam2(), 1);
         }},
    };
}

// Counts how many class tests accept the command. The answer has to be 1: with 0 no handler could
// find the command, and with 2 it could be taken for another class.
int countClassTests(const CmdBase& cmd) {
    int found = 0;
// Joins the word class to each name in the list, so CmdKeen gives a call of classCmdKeen(). A
// command added to the list is thus tested without a change here.
#define COUNT_TEST(name) \
    if (cmd.class##name()) ++found;
    BATTLE_SERVER_CMD_CLASSES(COUNT_TEST)
#undef COUNT_TEST
    return found;
}

}  // namespace

TEST(TeamCmdJson, EachCommandComesBackThroughTheNameTableFromItsText) {
    BattleServerLayer server;
    testkit::RecordingHost host;
    // The host is tied to a server layer so that what it sends gets the layer's frame and lands in
    // its replay data. One host and one layer serve the whole loop, since the numbers have to run
    // on from case to case.
    host.setBattleServerLayer(&server);
    // Recording is switched on before the first send; the count of entries at the end would
    // otherwise fall short of the number of cases.
    server.getReplayData().setRecEnabled(true);
    server.setFrame(33);
    const std::vector<Case> all = cases();
    for (size_t i = 0; i < all.size(); ++i) {
        const Case& c = all[i];
        SCOPED_TRACE(c.name);
        std::unique_ptr<CmdBase> sent = c.make();
        ASSERT_STREQ(sent->getCmdName(), c.name);
        sent->sendCmd(&host);
        // Each send adds exactly one message. This has to hold before back() is read, or the check
        // could run on the message of the case before.
        ASSERT_EQ(host.getSentServerCmds().size(), i + 1);
        const Json::Value& json = host.getSentServerCmds().back().json;
        // Goes through text instead of passing the JSON value on, so that both writing and parsing
        // are part of the round trip.
        std::unique_ptr<CmdBase> got = receive(Util::JsonValue::toCompactString(json));
        ASSERT_NE(got, nullptr);
        EXPECT_STREQ(got->getCmdName(), c.name);
        EXPECT_EQ(got->getCmdIdx(), sent->getCmdIdx());
        const CmdTableEntry* entry = findCmdByName(c.name);
        ASSERT_NE(entry, nullptr);
        // Sender, receiver and name table have to agree on the index; a table row with the wrong
        // index would build or name another command.
        EXPECT_EQ(got->getCmdIdx(), entry->cmdIdx);
        EXPECT_EQ(countClassTests(*got), 1);
        // Numbers start at 1, so the first case is number 1, not 0.
        EXPECT_EQ(got->getCmdNumber(), static_cast<int>(i) + 1) << "numbered in sending order";
        EXPECT_EQ(got->getExecFrame(), 33);
        c.check(*got);
    }
    // Every one of them is recorded.
    EXPECT_EQ(testkit::replayEntries(server).size(), all.size());
}

TEST(TeamCmdJson, EachCommandWritesExactlyItsKeys) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // A new host for each case, with no server layer: the common five keys are written even
        // then.
        testkit::RecordingHost host;
        c.make()->sendCmd(&host);
        ASSERT_EQ(host.getSentServerCmds().size(), 1u);
        const std::vector<std::string> names = Util::JsonValue::memberNames(host.getSentServerCmds()[0].json);
        // Comparing whole sets finds a key too many as well as one missing, so a new member of a
        // command has to be added to its row in cases().
        std::set<std::string> want = c.keys;
        want.insert({"cmd", "chrID", "cn", "exf", "userID"});
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), want);
    }
}

TEST(TeamCmdJson, MembersTravelWithTheirJsonTypes) {
    testkit::RecordingHost host;
    CmdTeamInfo().sendCmd(&host);
    CmdBallCost(3, 2, 0.5f).sendCmd(&host);
    CmdShout(0, CmdShout::kFreeText, CmdShout::kFreeTextStream).sendCmd(&host);
    CmdKeenCalcFactor().sendCmd(&host);
    // The messages stand in the order of the four sends above, which the indices 0 to 3 below rely
    // on.
    const auto& sent = host.getSentServerCmds();
    ASSERT_EQ(sent.size(), 4u);
    const Json::Value& team = sent[0].json["tA"];
    ASSERT_TRUE(team.isObject());
    for (const char* key : {"mscr", "keen", "cstCurHp", "cstMaxHp", "smnMin", "smnMax", "canMin", "canMax", "cLv",
                            "cwLv", "swLv"}) {
        // The scores, ranges and levels have to be whole numbers, in one flat object per team: the
        // two ranges are split into separate min and max keys.
        EXPECT_TRUE(team[key].isInt()) << key;
    }
    EXPECT_TRUE(sent[1].json["cdc"].isDouble());
    // Pins the number of the free text stream, which the client sees only as 9.
    EXPECT_EQ(sent[2].json["prmIdx"].asInt(), 9);
    EXPECT_EQ(sent[2].json["userID"].asInt(), 0);
    const Json::Value& factor = sent[3].json["kcf"];
    for (const char* key : {"downCoefficient", "castleDownMoney", "fortDownMoney", "cslHpA", "cslHpB"}) {
        EXPECT_TRUE(factor.isMember(key)) << key;
    }
    EXPECT_EQ(factor["cslHpA"].asInt(), 1000) << "the default castle HP, in whole points";
}

TEST(TeamCmdJson, AbsentKeysReadAsTheirDefaults) {
    auto team = receive(R"({"cmd":"teamInfo"})");
    ASSERT_TRUE(team && team->classCmdTeamInfo());
    // With neither team in the message, both records are those of a newly made TeamInfo, not all
    // zeros.
    expectTeam(team->classCmdTeamInfo()->getTeamInfo(1), Battle::TeamInfo());
    expectTeam(team->classCmdTeamInfo()->getTeamInfo(2), Battle::TeamInfo());

    // A present team reads its missing keys as 0; the absent one stays new.
    auto half = receive(R"({"cmd":"teamInfo","tA":{"keen":9}})");
    ASSERT_TRUE(half && half->classCmdTeamInfo());
    EXPECT_EQ(half->classCmdTeamInfo()->getTeamInfo(1).keen, 9);
    EXPECT_EQ(half->classCmdTeamInfo()->getTeamInfo(1).castleLv, 0);
    // The level tells the two cases apart: 0 for the team that was sent without it, 1 for the team
    // that was not sent at all. A host that leaves out single keys therefore does not get the
    // defaults.
    EXPECT_EQ(half->classCmdTeamInfo()->getTeamInfo(2).castleLv, 1);
    EXPECT_EQ(half->classCmdTeamInfo()->getTeamInfo(2).castleMaxHp, 1000);

    auto field = receive(R"({"cmd":"fldBscInfo"})");
    ASSERT_TRUE(field && field->classCmdFieldBasicInfo());
    EXPECT_EQ(field->classCmdFieldBasicInfo()->getPointScale(), 0);
    EXPECT_TRUE(field->classCmdFieldBasicInfo()->getFieldInfo() == Battle::FieldInfo());

    auto factor = receive(R"({"cmd":"kcf"})");
    ASSERT_TRUE(factor && factor->classCmdKeenCalcFactor());
    // An absent factor object leaves the default castle HP in place instead of setting it to 0.
    EXPECT_EQ(factor->classCmdKeenCalcFactor()->getKeenCalcFactor().cslHpA, Battle::KeenCalcFactor().cslHpA);

    auto equip = receive(R"({"cmd":"unitEquip","unitId":5})");
    ASSERT_TRUE(equip && equip->classCmdUnitEquipment());
    EXPECT_EQ(equip->classCmdUnitEquipment()->getCount(), 0);
    EXPECT_TRUE(equip->classCmdUnitEquipment()->getEquips().empty());

    auto deck = receive(R"({"cmd":"buildDeck","units":7})");
    ASSERT_TRUE(deck && deck->classCmdBuildDeck());
    // The wrong type is treated like an absent list: the command is still built, with no ids and
    // its marker at -1.
    EXPECT_EQ(deck->classCmdBuildDeck()->getCount(), 0) << "a non-array list reads as none";
    EXPECT_EQ(deck->classCmdBuildDeck()->marker, -1);

    // "selSubL" reads its own key, not "units".
    auto sub = receive(R"({"cmd":"selSubL","units":[1,2]})");
    ASSERT_TRUE(sub && sub->classCmdBuildDeckSelectedSubLeader());
    EXPECT_EQ(sub->classCmdBuildDeckSelectedSubLeader()->getCount(), 0);

    auto badge = receive(R"({"cmd":"btlBadge","shfOnOff":"1","btlBadge":{"a":1},"rndBadge":[3,"x"]})");
    ASSERT_TRUE(badge && badge->classCmdBadgeShuffleInfo());
    EXPECT_FALSE(badge->classCmdBadgeShuffleInfo()->getShuffleOnOff()) << "a text is not numeric";
    EXPECT_EQ(badge->classCmdBadgeShuffleInfo()->getBadgeCount(), 0);
    // An entry that is no number reads as 0 but keeps its place, so [3,"x"] gives 3 and 0. A list
    // key that holds an object, as above, gives no entries at all.
    EXPECT_EQ(badge->classCmdBadgeShuffleInfo()->getRandomBadges(), (std::vector<int32_t>{3, 0}));

    auto notice = receive(R"({"cmd":"tmtNtc","ev":-1})");
    ASSERT_TRUE(notice && notice->classCmdTournamentNotice());
    // The event is unsigned, so -1 is read as 0 instead of turning into a huge number.
    EXPECT_EQ(notice->classCmdTournamentNotice()->getEvent(), 0u);
}

TEST(TeamCmdJson, EquipmentOfAUnitWithoutAnyHasNoEquipsKey) {
    testkit::RecordingHost host;
    // The empty list is left out of the message, so a reader has to take an absent key as no
    // equipment. The unit id and the user still arrive.
    CmdUnitEquipment(4, 1201, {}).sendCmd(&host);
    ASSERT_EQ(host.getSentServerCmds().size(), 1u);
    const Json::Value& json = host.getSentServerCmds()[0].json;
    EXPECT_FALSE(json.isMember("equips"));
    auto back = receive(Util::JsonValue::toCompactString(json));
    ASSERT_TRUE(back && back->classCmdUnitEquipment());
    EXPECT_EQ(back->classCmdUnitEquipment()->getCount(), 0);
    EXPECT_EQ(back->classCmdUnitEquipment()->getUnitID(), 1201);
    EXPECT_EQ(back->getUserID(), 4u);
}

TEST(TeamCmdJson, ASingleCostWithoutItsOwnerOrValuesIsDropped) {
    struct Row {
        const char* text;
        bool kept;
    };
    // The owner, the amount and the fraction must each be present and be a number. A fraction of 0
    // is fine, while text, true and null do not count as numbers even where they look like one.
    const Row rows[] = {
        {R"({"cmd":"bcst","userID":3,"hv":2,"cdc":0.5})", true},
        {R"({"cmd":"bcst","userID":3,"hv":2,"cdc":0})", true},
        {R"({"cmd":"bcst","hv":2,"cdc":0.5})", false},
        {R"({"cmd":"bcst","userID":3,"cdc":0.5})", false},
        {R"({"cmd":"bcst","userID":3,"hv":2})", false},
        {R"({"cmd":"bcst","userID":"3","hv":2,"cdc":0.5})", false},
        {R"({"cmd":"bcst","userID":3,"hv":true,"cdc":0.5})", false},
        {R"({"cmd":"bcst","userID":3,"hv":2,"cdc":null})", false},
    };
    for (const Row& row : rows) {
        auto cmd = receive(row.text);
        // A dropped cost shows as a null command, unlike the commands above that fill gaps with
        // defaults; receivers have to allow for that.
        EXPECT_EQ(cmd != nullptr, row.kept) << row.text;
        if (cmd) {
            EXPECT_NE(cmd->classCmdBallCost(), nullptr);
        }
    }
}

TEST(TeamCmdJson, TheCostArrayReadsWholeGroupsOfItsEntrySize) {
    struct Row {
        const char* text;
        int count;  // as sent
        std::vector<std::vector<int>> entries;  // userID, hv, cdc of each held entry
    };
    // The size says how far apart the groups are. Seven numbers in threes give two groups and the
    // last number is ignored; in twos the fraction stays 0; in fours the fourth number, 99, is
    // skipped. A size of 0 yields no group. The count is kept as sent, but without any arr it
    // becomes 0, as with the 5 in the sixth row.
    const Row rows[] = {
        {R"({"cmd":"costArr","cnt":2,"sz":3,"arr":[1,2,3,4,5,6,7]})", 2, {{1, 2, 3}, {4, 5, 6}}},
        {R"({"cmd":"costArr","cnt":2,"sz":2,"arr":[1,2,3,4]})", 2, {{1, 2, 0}, {3, 4, 0}}},
        {R"({"cmd":"costArr","cnt":1,"sz":4,"arr":[1,2,3,99,5]})", 1, {{1, 2, 3}}},
        {R"({"cmd":"costArr","cnt":3,"sz":0,"arr":[1,2,3]})", 3, {}},
        {R"({"cmd":"costArr","cnt":1,"sz":3,"arr":"1,2,3"})", 1, {}},
        {R"({"cmd":"costArr","cnt":5,"sz":3})", 0, {}},
        {R"({"cmd":"costArr","cnt":1,"sz":3,"arr":[1]})", 1, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        auto cmd = receive(row.text);
        ASSERT_TRUE(cmd && cmd->classCmdBallCostArray());
        const CmdBallCostArray* arr = cmd->classCmdBallCostArray();
        EXPECT_EQ(arr->getCount(), row.count);
        for (size_t i = 0; i < row.entries.size(); ++i) {
            const auto* e = arr->getEntry(static_cast<int>(i));
            ASSERT_NE(e, nullptr) << i;
            EXPECT_EQ(static_cast<int>(e->userID), row.entries[i][0]);
            EXPECT_EQ(e->hv, row.entries[i][1]);
            EXPECT_EQ(e->cdc, row.entries[i][2]);
        }
        // Entries past the groups read stay 0.
        const auto* next = arr->getEntry(static_cast<int>(row.entries.size()));
        // Looks at the first entry after the groups that were read; there may be none, so the
        // pointer is tested first.
        if (next) {
            EXPECT_EQ(next->userID, 0u);
        }
    }
}

TEST(TeamCmdJson, TheCostArrayHoldsEightEntriesBothWays) {
    CmdBallCostArray arr;
    for (unsigned u = 1; u <= 8; ++u) EXPECT_TRUE(arr.appendBallCost(u, static_cast<int>(u), 0.f));
    EXPECT_TRUE(arr.isFull());
    // The ninth cost is refused with false and changes nothing: the count stays 8 and the last
    // entry is still user 8.
    EXPECT_FALSE(arr.appendBallCost(9, 9, 0.f));
    EXPECT_EQ(arr.getCount(), 8);
    EXPECT_EQ(arr.getEntry(7)->userID, 8u);
    EXPECT_EQ(arr.getEntry(8), nullptr);

    // Ten groups sent: eight are read, the count is kept as sent.
    std::string text = R"({"cmd":"costArr","cnt":10,"sz":3,"arr":[)";
    // Adds one group per user from 1 to 10, with a comma between groups but none after the last,
    // as JSON requires.
    for (int g = 1; g <= 10; ++g) text += std::to_string(g) + ",0,0" + (g < 10 ? "," : "");
    text += "]}";
    auto cmd = receive(text);
    ASSERT_TRUE(cmd && cmd->classCmdBallCostArray());
    const CmdBallCostArray* got = cmd->classCmdBallCostArray();
    // The count can thus be larger than the number of entries held. A loop up to getCount() over a
    // received command has to expect null from getEntry(8) on.
    EXPECT_EQ(got->getCount(), 10);
    EXPECT_EQ(got->getEntry(7)->userID, 8u);
    EXPECT_EQ(got->getEntry(8), nullptr);
    EXPECT_EQ(got->getEntry(-1), nullptr);
}

TEST(TeamCmdJson, CostFractionsTravelInThousandthsTruncated) {
    struct Row {
        float fraction;
        int sent;
        float back;
    };
    // The fraction is cut, not rounded: 0.9999 gives 999, so an amount just short of a whole point
    // does not arrive as a full one. One third becomes 333 and comes back as 0.333, while exactly
    // 1 becomes 1000.
    const Row rows[] = {{1.f / 3.f, 333, 0.333f}, {0.9999f, 999, 0.999f}, {0.f, 0, 0.f}, {1.f, 1000, 1.f}};
    for (const Row& row : rows) {
        CmdBallCostArray arr;
        arr.appendBallCost(5, 2, row.fraction);
        testkit::RecordingHost host;
        arr.sendCmd(&host);
        const Json::Value& json = host.getSentServerCmds().at(0).json;
        // The numbers of an entry lie flat in the order user, amount, thousandths, so index 2 is
        // the fraction of the first entry.
        EXPECT_EQ(json["arr"][2].asInt(), row.sent) << row.fraction;
        auto cmd = receive(Util::JsonValue::toCompactString(json));
        ASSERT_TRUE(cmd && cmd->classCmdBallCostArray());
        // Turns the entry back into a single cost, dividing the thousandths by 1000 again.
        const CmdBallCost single = cmd->classCmdBallCostArray()->toBallCost(0);
        EXPECT_EQ(single.getUserID(), 5u);
        EXPECT_EQ(single.getHave(), 2);
        EXPECT_FLOAT_EQ(single.getDecimal(), row.back) << row.fraction;
    }
    // Floats no int can hold never overflow the conversion.
    CmdBallCostArray odd;
    // In C++ the conversion of a float outside the range of int is undefined, so the value has to
    // be limited first: not a number gives 0, and too large or too small gives the nearest end of
    // the range.
    odd.appendBallCost(1, 1, std::nanf(""));
    odd.appendBallCost(1, 1, 1e30f);
    odd.appendBallCost(1, 1, -1e30f);
    EXPECT_EQ(odd.getEntry(0)->cdc, 0);
    EXPECT_EQ(odd.getEntry(1)->cdc, 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest value cannot
    // be written as one int literal.
    EXPECT_EQ(odd.getEntry(2)->cdc, -2147483647 - 1);
}

TEST(TeamCmdJson, TeamRecordsOutsideBothTeamsAreOneSharedDefault) {
    CmdTeamInfo cmd;
    // Both teams get values other than the defaults, so a wrong number that fell through to either
    // of them would show.
    cmd.tA = sampleTeam(1);
    cmd.tB = sampleTeam(2);
    for (int team : {0, 3, -1, 100}) {
        const Battle::TeamInfo& other = cmd.getTeamInfo(team);
        expectTeam(other, Battle::TeamInfo());
        EXPECT_EQ(&other, &cmd.getTeamInfo(0)) << team;
        // The form that allows changes returns null here, so nobody can write through it into the
        // default record that others read.
        EXPECT_EQ(cmd.getMutableTeamInfo(team), nullptr);
    }
    EXPECT_EQ(&cmd.getTeamInfo(1), &cmd.tA);
    EXPECT_EQ(&cmd.getTeamInfo(2), &cmd.tB);
    // A different command object returns the same address, so the default belongs to no single
    // command.
    EXPECT_EQ(&CmdTeamInfo().getTeamInfo(0), &cmd.getTeamInfo(3));
}

TEST(TeamCmdJson, NextMatchNoticesNameTheRoundAndItsMatch) {
    struct Row {
        int places, match, round, inRound;
    };
    // With 8 places, matches 0 to 3 are round 1, matches 4 and 5 are round -1 and match 6 is the
    // last one, round -2 with 0 as its number. With 4 places, round 1 is followed directly by the
    // last match, number 2. A match outside the bracket or another number of places, such as 16,
    // gives round 1, match 1.
    const Row rows[] = {
        {4, 0, 1, 1},  {4, 1, 1, 2},   {4, 2, -2, 0}, {4, 3, 1, 1},  {4, -1, 1, 1}, {8, 0, 1, 1},
        {8, 1, 1, 2},  {8, 2, 1, 3},   {8, 3, 1, 4},  {8, 4, -1, 1}, {8, 5, -1, 2}, {8, 6, -2, 0},
        {8, 7, 1, 1},  {16, 2, 1, 1},  {0, 0, 1, 1},
    };
    for (const Row& row : rows) {
        // No row expects 99, so an output that the call left unset would fail.
        int round = 99, inRound = 99;
        CmdTournamentNotice::getRoundOfMatch(row.places, row.match, round, inRound);
        EXPECT_EQ(round, row.round) << row.places << "/" << row.match;
        EXPECT_EQ(inRound, row.inRound) << row.places << "/" << row.match;
    }
}

TEST(TeamCmdJson, ABrokenBinNeverChangesTheCommandReadFromJson) {
    const char* texts[] = {
        R"({"cmd":"keen","kA":4,"kB":5,"bin":"!!!"})",
        R"({"cmd":"keen","kA":4,"kB":5,"bin":"AAAA"})",
        R"({"cmd":"keen","kA":4,"kB":5,"bin":7})",
    };
    // None of the three forms of bin may reject the command or replace its values; what counts are
    // the JSON members kA and kB.
    for (const char* text : texts) {
        auto cmd = receive(text);
        ASSERT_TRUE(cmd && cmd->classCmdKeen()) << text;
        EXPECT_EQ(cmd->classCmdKeen()->getKeenA(), 4);
        EXPECT_EQ(cmd->classCmdKeen()->getKeenB(), 5);
    }
    // A valid chunk form of other values is only checked too.
    CmdKeen other(100, 200);
    std::vector<uint8_t> bytes;
    other.serialize(bytes);
    Json::Value json = parse(R"({"cmd":"keen","kA":4,"kB":5})");
    // The bin now holds 100 and 200 while the JSON says 4 and 5, so reading 4 below proves which
    // of the two is used.
    json["bin"] = base64_encode(bytes.data(), bytes.size());
    auto cmd = receive(Util::JsonValue::toCompactString(json));
    ASSERT_TRUE(cmd && cmd->classCmdKeen());
    EXPECT_EQ(cmd->classCmdKeen()->getKeenA(), 4);
}

TEST(TeamCmdJson, TheStatusListEndsWithItsMarker) {
    testkit::RecordingHost host;
    CmdUnitStatus::endOfUnitStatus().sendCmd(&host);
    ASSERT_EQ(host.getSentServerCmds().size(), 1u);
    const Json::Value& json = host.getSentServerCmds()[0].json;
    EXPECT_EQ(json["userID"].asInt(), 0);
    EXPECT_EQ(json["id"].asInt(), 0);
    // The marker is sent as an ordinary status with level and skill level 1, while its user, unit
    // and HP are 0.
    EXPECT_EQ(json["lv"].asInt(), 1);
    EXPECT_EQ(json["sklLv"].asInt(), 1);
    EXPECT_EQ(json["maxHp"].asInt(), 0);
    EXPECT_EQ(json["abilityLevel"].asInt(), 0);
    auto back = receive(Util::JsonValue::toCompactString(json));
    ASSERT_TRUE(back && back->classCmdUnitStatus());
    EXPECT_TRUE(back->classCmdUnitStatus()->isEndOfUnitStatus());
    // A real unit of level 1 is no marker.
    EXPECT_FALSE(CmdUnitStatus(3, 0, 0, 1, 1, 0, 0).isEndOfUnitStatus());
    // One of the two ids is not enough for the marker: the line above has a user but no unit, this
    // one a unit but no user, and neither ends the list.
    EXPECT_FALSE(CmdUnitStatus(0, 0, 1201, 1, 1, 0, 0).isEndOfUnitStatus());
    // Absent members read as 0.
    auto bare = receive(R"({"cmd":"unitStatus"})");
    ASSERT_TRUE(bare && bare->classCmdUnitStatus());
    // A status without a level reads as level 0, which differs from the 1 that the marker is sent
    // with.
    EXPECT_EQ(bare->classCmdUnitStatus()->getLevel(), 0);
}

TEST(TeamCmdJson, CostsSplitIntoCommandsOfEightInOrder) {
    struct Row {
        int costs;
        std::vector<int> counts;
    };
    // Commands are filled to eight before the next one starts, so 17 costs give 8, 8 and 1. No
    // costs give no command at all, and 16 do not leave an empty third one behind.
    const Row rows[] = {{0, {}}, {1, {1}}, {8, {8}}, {9, {8, 1}}, {16, {8, 8}}, {17, {8, 8, 1}}};
    for (const Row& row : rows) {
        std::vector<CmdBallCostArray::Cost> costs;
        for (int i = 0; i < row.costs; ++i) {
            // Users are numbered from 100 in the order given, so each entry can be traced to its
            // place in the list.
            costs.push_back({static_cast<unsigned>(100 + i), i, 0.5f});
        }
        const std::vector<CmdBallCostArray> cmds = CmdBallCostArray::splitBallCosts(costs);
        ASSERT_EQ(cmds.size(), row.counts.size()) << row.costs;
        // Runs on from one command to the next without a reset, so a cost lost or repeated at the
        // border is found: with 9 costs, the second command has to begin with user 108.
        unsigned next = 100;
        for (size_t c = 0; c < cmds.size(); ++c) {
            EXPECT_EQ(cmds[c].getCount(), row.counts[c]);
            for (int e = 0; e < cmds[c].getCount(); ++e) {
                EXPECT_EQ(cmds[c].getEntry(e)->userID, next++) << "in the order given";
                EXPECT_EQ(cmds[c].getEntry(e)->cdc, 500);
            }
        }
    }
}
