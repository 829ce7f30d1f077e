/*
 * Exercises the client requests: choosing a request class from the "cmd" text, reading members out
 * of JSON, writing them back and sending them. Most tests push text or a Json::Value through
 * ReqCmdBase::recvCmd and then use the class test methods, which return null for the wrong class,
 * to reach the concrete members. The round trip goes the other way first, from a filled object
 * through toJson to compact text and back. The sending tests share the global running host of
 * BattleServerInstance, so they set and clear it in a fixed order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleCmdFactory.h"
#include "Battle/Protocol/BattleReqCmd.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "support/RecordingHost.h"

namespace {

using namespace BattleClientReqCmd;

// The parser's success flag is dropped, so this suits the well-formed literals of these tests;
// malformed texts go to recvCmd as strings instead.
Json::Value parse(const std::string& text) {
    Json::Value json;
    Json::Reader().parse(text, json);
    return json;
}

// The class list macro expands to one if per listed request class, so the result is how many class
// tests accept the object. A correct request gives 1: 0 would mean that its own test is not
// overridden, 2 that it also passes for another class.
int countClassTests(const ReqCmdBase& req) {
    int found = 0;
#define COUNT_TEST(name) \
    if (req.class##name()) ++found;
    BATTLE_CLIENT_REQ_CLASSES(COUNT_TEST)
#undef COUNT_TEST
    return found;
}

// A table entry matches when its whole name is the start of the command text, and the comparison
// is case-sensitive. "tmtStartNow" therefore selects "tmtStart", while "tmt" is shorter than the
// names it begins and selects nothing.
TEST(ReqNameTable, NamesMatchByPrefixInTableOrder) {
    struct Case {
        const char* cmd;
        const char* selected;  // null: no request
    };
    // Near misses sit beside the hits: "smnUX" still gives "smnU" but "smn" gives nothing, and
    // "shot" must not be completed to "shotCan".
    const Case cases[] = {
        {"sys", "sys"},          {"sysExtra", "sys"},       {"sy", nullptr},          {"", nullptr},
        {"smnU", "smnU"},        {"smnDF", "smnDF"},        {"smnUX", "smnU"},        {"smn", nullptr},
        {"shotCan", "shotCan"},  {"shout", "shout"},        {"shot", nullptr},        {"tmtEvLv", "tmtEvLv"},
        {"tmtStartNow", "tmtStart"}, {"tmt", nullptr},      {"decJoin", "decJoin"},   {"DecJoin", nullptr},
        {"debug1", "debug"},     {"msn", "msn"},            {"nop", nullptr},         {"tmtRej", "tmtRej"},
    };
    for (const Case& c : cases) {
        const ReqTableEntry* entry = findReqByPrefix(c.cmd);
        if (!c.selected) {
            EXPECT_EQ(entry, nullptr) << c.cmd;
        } else {
            // Fatal on purpose, since the next line dereferences the entry.
            ASSERT_NE(entry, nullptr) << c.cmd;
            EXPECT_STREQ(entry->name, c.selected) << c.cmd;
        }
    }
    EXPECT_EQ(getReqTable().size(), 13u);
}

// Null is the answer both for text that is not JSON and for valid JSON without a usable command: a
// non-object, a missing "cmd", a "cmd" that is no string, or an unknown name. The 3000 open braces
// nest too deep for a normal parse and must also end in null, not in an exception that leaves
// recvCmd.
TEST(ReqReceive, MalformedTextsGiveNoRequest) {
    const std::vector<std::string> texts = {
        "", "{", "[]", "7", "{}", "{\"cmd\":1}", "{\"cmd\":{}}", "{\"cmd\":\"zzz\"}", "{\"userID\":3}",
        std::string(3000, '{'),
    };
    for (const std::string& text : texts) {
        // The cut to 30 characters keeps the long brace text out of a failure message.
        EXPECT_EQ(ReqCmdBase::recvCmd(text), nullptr) << text.substr(0, 30);
    }
}

// A member of the wrong type does not reject the request; it falls back to its default and reading
// goes on. Here -4 does not fit an unsigned ID, "20150220" is text where a number is expected, and
// 1e30 is beyond int, so all three read as 0. The string member is more lenient and turns the
// number 7 into "7".
TEST(ReqReceive, WrongTypesReadAsDefaults) {
    auto req = ReqCmdBase::recvCmd(std::string(
        "{\"cmd\":\"decJoin\",\"userID\":-4,\"btlVer\":\"20150220\",\"roomID\":[1],\"dmyUserName\":7,"
        "\"memA\":1e30,\"real\":\"yes\"}"));
    ASSERT_NE(req, nullptr);
    const ReqCmdDeclareJoinBattle* join = req->classReqCmdDeclareJoinBattle();
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(join->getUserID(), 0u);
    EXPECT_EQ(join->getBattleVersion(), 0u);
    EXPECT_EQ(join->getRoomID(), 0);
    EXPECT_EQ(join->getDmyUserName(), "7");
    EXPECT_EQ(join->getTeamMemberCountA(), 0);
    EXPECT_FALSE(join->getRealUser());
}

// Every request: its JSON form selects its own class again and keeps its members.
TEST(ReqRoundTrip, EveryRequestReadsBackAsItself) {
    // One row of the round trip: make fills a fresh request, check looks at the one that was read
    // back. The checks return void because the ASSERT macros need that, and a failing ASSERT
    // leaves just the lambda, so the loop carries on with the next row.
    struct Case {
        std::function<std::unique_ptr<ReqCmdBase>()> make;
        std::function<void(const ReqCmdBase&)> check;
    };
    const std::vector<Case> cases = {
        {[] {
             auto r = std::make_unique<ReqCmdSystem>();
             r->cmdIdx = 320;
             r->prm0 = -2;
             return r;
         },
         [](const ReqCmdBase& b) {
             const auto* r = b.classReqCmdSystem();
             ASSERT_NE(r, nullptr);
             EXPECT_EQ(r->getCmdIndex(), 320u);
             EXPECT_EQ(r->getParam0(), -2);
         }},
        {[] {
             auto r = std::make_unique<ReqCmdDebug>();
             r->cmdIdx = 403;
             r->p0 = 1001;
             r->p1 = 3;
             r->p2 = -4;
             return r;
         },
         [](const ReqCmdBase& b) {
             const auto* r = b.classReqCmdDebug();
             ASSERT_NE(r, nullptr);
             EXPECT_EQ(r->getCmdIndex(), 403u);
             EXPECT_EQ(r->getParam0(), 1001);
             EXPECT_EQ(r->getParam1(), 3);
             EXPECT_EQ(r->getParam2(), -4);
         }},
        {[] {
             auto r = std::make_unique<ReqCmdDeclareJoinBattle>();
             r->btlVer = 20150220;
             // Above 2147483647, the largest signed 32-bit value, so it comes back intact only if
             // it is written and read as unsigned.
             r->joinUserID = 4000000000u;
             r->btlID = 9;
             r->roomID = -1;
             r->btlMode = 5;
             r->subMode = 2;
             r->evenLv = true;
             r->tmIDA = 11;
             r->tmIDB = 12;
             r->teamIdx = 2;
             // Bytes outside ASCII, to show that the JSON writer and reader hand the name back
             // unchanged.
             r->dmyUserName = "\xE5\x90\x8D\xE5\x89\x8D";
             r->real = true;
             r->leadUnitID = 1201;
             r->audience = true;
             r->enemyUserID = 77;
             r->subdueStageID = 3;
             r->memA = 3;
             r->memB = 2;
             r->audiCnt = 1;
             r->subLeaderUnitIDs = "1,2,3";
             r->matchingResTime = "12:00";
             return r;
         },
         [](const ReqCmdBase& b) {
             const auto* r = b.classReqCmdDeclareJoinBattle();
             ASSERT_NE(r, nullptr);
             EXPECT_EQ(r->getBattleVersion(), 20150220u);
             // Not set by the row above: toJson supplies the 2 itself. A text without the key
             // reads as 0, which AbsentKeysTakeTheirDefaults checks.
             EXPECT_EQ(r->getPlatform(), 2);
             EXPECT_EQ(r->getJoinUserID(), 4000000000u);
             EXPECT_EQ(r->getBattleID(), 9);
             EXPECT_EQ(r->getRoomID(), -1);
             EXPECT_EQ(r->getBattleMode(), 5u);
             EXPECT_EQ(r->getSubMode(), 2u);
             EXPECT_TRUE(r->getEvenLv());
             EXPECT_FALSE(r->getFromRendezvous());
             EXPECT_EQ(r->getTeamID_A(), 11u);
             EXPECT_EQ(r->getTeamID_B(), 12u);
             EXPECT_EQ(r->getTeamIndex(), 2u);
             EXPECT_EQ(r->getDmyUserName(), "\xE5\x90\x8D\xE5\x89\x8D");
             EXPECT_TRUE(r->getRealUser());
             EXPECT_EQ(r->getLeaderUnitID(), 1201);
             EXPECT_TRUE(r->getAudience());
             EXPECT_EQ(r->getEnemyUserID(), 77u);
             EXPECT_EQ(r->getSubdueStageID(), 3);
             EXPECT_EQ(r->getTeamMemberCountA(), 3);
             EXPECT_EQ(r->getTeamMemberCountB(), 2);
             EXPECT_EQ(r->getAudienceMemberCount(), 1);
             EXPECT_EQ(r->getStrSubLeaderUnitIDs(), "1,2,3");
             // Sent but never read back.
             EXPECT_EQ(r->getMatchingResTime(), "");
         }},
        {[] {
             auto r = std::make_unique<ReqCmdSummonUnit>();
             r->id = 1301;
             // The fields are x, y, h and pad in that order. The 9 in pad is there to show that it
             // is left out of the JSON, as the check expects 0.
             r->pos = {4, 2, 1, 9};
             r->bs = 1;
             // This and the factor 3 differ from the defaults false and 1, so the check can tell a
             // member that was not sent from one that was.
             r->senderCheckOff = true;
             r->summonLimitFactor = 3;
             return r;
         },
         [](const ReqCmdBase& b) {
             const auto* r = b.classReqCmdSummonUnit();
             ASSERT_NE(r, nullptr);
             EXPECT_EQ(r->getUnitID(), 1301);
             EXPECT_EQ(r->getMyPos().x, 4);
             EXPECT_EQ(r->getMyPos().y, 2);
             EXPECT_EQ(r->getMyPos().h, 1);
             EXPECT_EQ(r->getMyPos().pad, 0);
             EXPECT_EQ(r->getBoss(), 1);
             // The computer player's members never travel.
             EXPECT_FALSE(r->senderCheckOff);
             EXPECT_EQ(r->summonLimitFactor, 1);
         }},
        {[] {
             auto r = std::make_unique<ReqCmdShotCannonball>();
             r->pos = {10, 3, 0, 0};
             return r;
         },
         [](const ReqCmdBase& b) {
             const auto* r = b.classReqCmdShotCannonball();
             ASSERT_NE(r, nullptr);
             // The row sets just a position, so this ID comes from the request class itself.
             EXPECT_EQ(r->getUnitID(), 50000);
             EXPECT_EQ(r->getMyPos().x, 10);
             EXPECT_EQ(r->getMyPos().y, 3);
         }},
        {[] {
             auto r = std::make_unique<ReqCmdShout>();
             r->idx = 4;
             return r;
         },
         [](const ReqCmdBase& b) {
             ASSERT_NE(b.classReqCmdShout(), nullptr);
             EXPECT_EQ(b.classReqCmdShout()->getShoutIndex(), 4);
         }},
        {[] {
             auto r = std::make_unique<ReqCmdMission>();
             r->idx = 6;
             return r;
         },
         [](const ReqCmdBase& b) {
             ASSERT_NE(b.classReqCmdMission(), nullptr);
             EXPECT_EQ(b.classReqCmdMission()->getMissionIdx(), 6);
         }},
        {[] {
             auto r = std::make_unique<ReqCmdSummonDamageFloor>();
             r->id = 17;
             r->pos = {1, 2, 3, 0};
             r->bs = 0;
             return r;
         },
         [](const ReqCmdBase& b) {
             const auto* r = b.classReqCmdSummonDamageFloor();
             ASSERT_NE(r, nullptr);
             EXPECT_EQ(r->getUnitID(), 17);
             EXPECT_EQ(r->getMyPos().h, 3);
         }},
        {[] {
             auto r = std::make_unique<ReqCmdTournamentEntry>();
             r->btlVer = 20150220;
             // Needs more than 32 bits, so a narrower read anywhere on the way would cut it.
             r->chatRoomID = 0x1234567890ULL;
             // The largest unsigned 64-bit value. Passing through a double or a signed 64-bit
             // integer would change it.
             r->tmtID = 18446744073709551615ULL;
             r->roomID = 5;
             r->subMode = 1;
             r->parent = true;
             r->userName = "Ann";
             r->leadUnitID = 88;
             r->leadUnitName = "Oni";
             r->castleLv = 12;
             r->reentry = true;
             return r;
         },
         [](const ReqCmdBase& b) {
             const auto* r = b.classReqCmdTournamentEntry();
             ASSERT_NE(r, nullptr);
             EXPECT_EQ(r->getBattleVersion(), 20150220u);
             EXPECT_EQ(r->getPlatform(), 2);
             EXPECT_EQ(r->getChatRoomID(), 0x1234567890ULL);
             EXPECT_EQ(r->getTournamentID(), 18446744073709551615ULL);
             EXPECT_EQ(r->getBattleRoomID(), 5);
             EXPECT_EQ(r->getSubMode(), 1u);
             EXPECT_TRUE(r->getParentUser());
             EXPECT_EQ(r->getUserName(), "Ann");
             EXPECT_EQ(r->getLeaderUnitID(), 88);
             EXPECT_EQ(r->getLeaderUnitName(), "Oni");
             EXPECT_EQ(r->getCastleLv(), 12);
             EXPECT_TRUE(r->getReEntry());
         }},
        {[] {
             auto r = std::make_unique<ReqCmdTournamentRejectUser>();
             r->posIdx = 7;
             return r;
         },
         [](const ReqCmdBase& b) {
             ASSERT_NE(b.classReqCmdTournamentRejectUser(), nullptr);
             EXPECT_EQ(b.classReqCmdTournamentRejectUser()->getRejectPosIdx(), 7u);
         }},
        {[] { return std::make_unique<ReqCmdTournamentStart>(); },
         [](const ReqCmdBase& b) { EXPECT_NE(b.classReqCmdTournamentStart(), nullptr); }},
        {[] { return std::make_unique<ReqCmdTournamentExit>(); },
         [](const ReqCmdBase& b) { EXPECT_NE(b.classReqCmdTournamentExit(), nullptr); }},
        {[] {
             auto r = std::make_unique<ReqCmdTournamentChangeEvenLv>();
             r->evLv = true;
             return r;
         },
         [](const ReqCmdBase& b) {
             ASSERT_NE(b.classReqCmdTournamentChangeEvenLv(), nullptr);
             EXPECT_TRUE(b.classReqCmdTournamentChangeEvenLv()->getEvenLv());
         }},
    };
    // Ties the rows to the request table: a request added to the table without a row here stops
    // the test before the loop.
    ASSERT_EQ(cases.size(), getReqTable().size());
    unsigned user = 100;
    for (const Case& c : cases) {
        std::unique_ptr<ReqCmdBase> sent = c.make();
        // Set here and not in the rows, so the user differs from row to row: the first request
        // gets 101, the next 102.
        sent->userID = ++user;
        const Json::Value json = sent->toJson();
        SCOPED_TRACE(sent->getCmdName());
        EXPECT_EQ(json["cmd"].asString(), sent->getCmdName());
        EXPECT_EQ(countClassTests(*sent), 1);
        // Through the compact text, as the channel hands it over.
        Json::StreamWriterBuilder writer;
        // An empty indentation makes JsonCpp write the text on a single line without extra white
        // space.
        writer["indentation"] = "";
        std::unique_ptr<ReqCmdBase> got = ReqCmdBase::recvCmd(Json::writeString(writer, json));
        ASSERT_NE(got, nullptr);
        EXPECT_STREQ(got->getCmdName(), sent->getCmdName());
        EXPECT_EQ(got->getUserID(), user);
        EXPECT_EQ(countClassTests(*got), 1);
        // Runs after the null check and the class count, so a row's check can concentrate on its
        // members.
        c.check(*got);
    }
}

// Covers keys that are absent and keys that are present but ignored. "matchingResTime" is in the
// text and still reads as empty, and the last request carries "senderCheckOff" and
// "summonLimitFactor", whose values 1 and 4 must not replace the defaults false and 1.
TEST(ReqReceive, AbsentKeysTakeTheirDefaults) {
    auto join = ReqCmdBase::recvCmd(parse("{\"cmd\":\"decJoin\",\"matchingResTime\":\"9\"}"));
    ASSERT_NE(join, nullptr);
    ASSERT_NE(join->classReqCmdDeclareJoinBattle(), nullptr);
    EXPECT_EQ(join->classReqCmdDeclareJoinBattle()->getPlatform(), 0);
    EXPECT_EQ(join->classReqCmdDeclareJoinBattle()->getStrSubLeaderUnitIDs(), "");
    EXPECT_EQ(join->classReqCmdDeclareJoinBattle()->getMatchingResTime(), "");

    auto entry = ReqCmdBase::recvCmd(parse("{\"cmd\":\"tmtJoin\"}"));
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->classReqCmdTournamentEntry(), nullptr);
    EXPECT_FALSE(entry->classReqCmdTournamentEntry()->getReEntry());
    EXPECT_EQ(entry->classReqCmdTournamentEntry()->getPlatform(), 0);

    auto summon = ReqCmdBase::recvCmd(parse("{\"cmd\":\"smnU\",\"senderCheckOff\":1,\"summonLimitFactor\":4}"));
    ASSERT_NE(summon, nullptr);
    ASSERT_NE(summon->classReqCmdSummonUnit(), nullptr);
    EXPECT_FALSE(summon->classReqCmdSummonUnit()->senderCheckOff);
    EXPECT_EQ(summon->classReqCmdSummonUnit()->summonLimitFactor, 1);
}

// Flags are written as the integers 0 and 1. JsonCpp compares the type before the value, so
// Json::Value(1) would not equal a JSON true, and these checks also pin the type.
TEST(ReqJson, FlagsTravelAsIntegersAndReadNonZeroAsTrue) {
    ReqCmdTournamentEntry entry;
    // This flag is left out while false, unlike "real" below, which is written as 0. A reader must
    // take absence as false.
    EXPECT_FALSE(entry.toJson().isMember("reentry"));
    entry.reentry = true;
    EXPECT_EQ(entry.toJson()["reentry"], Json::Value(1));

    ReqCmdTournamentChangeEvenLv evenLv;
    evenLv.evLv = true;
    EXPECT_EQ(evenLv.toJson()["evLv"], Json::Value(1));
    struct Case {
        const char* json;
        bool expected;
    };
    // Any non-zero number counts as true, so 5 and -1 do as well as 1; a JSON true is accepted
    // too, and a missing key reads as false.
    const Case cases[] = {
        {"{\"cmd\":\"tmtEvLv\",\"evLv\":5}", true},
        {"{\"cmd\":\"tmtEvLv\",\"evLv\":0}", false},
        {"{\"cmd\":\"tmtEvLv\",\"evLv\":-1}", true},
        {"{\"cmd\":\"tmtEvLv\",\"evLv\":true}", true},
        {"{\"cmd\":\"tmtEvLv\"}", false},
    };
    for (const Case& c : cases) {
        auto req = ReqCmdBase::recvCmd(parse(c.json));
        ASSERT_NE(req, nullptr) << c.json;
        ASSERT_NE(req->classReqCmdTournamentChangeEvenLv(), nullptr);
        EXPECT_EQ(req->classReqCmdTournamentChangeEvenLv()->getEvenLv(), c.expected) << c.json;
    }
    ReqCmdDeclareJoinBattle join;
    EXPECT_EQ(join.toJson()["platform"], Json::Value(2));
    EXPECT_EQ(join.toJson()["real"], Json::Value(0));
    // Pins the key letter for letter, because the JSON text depends on this exact spelling.
    EXPECT_TRUE(join.toJson().isMember("subdueSatgeID"));
}

TEST(ReqSend, GoesThroughTheRunningHostsChannelAsClientCmd) {
    testkit::RecordingHost host;
    std::vector<std::string> seen;
    // Folds the tag, command, user and index of a call into one string, so that a single
    // comparison covers the whole call and also the number of calls.
    host.setCommandChannel([&](const char* tag, const Json::Value& json, unsigned user) {
        seen.push_back(std::string(tag) + ":" + json["cmd"].asString() + ":" + std::to_string(user) + ":" +
                       std::to_string(json["idx"].asInt()));
    });
    ReqCmdShout shout;
    shout.userID = 9;
    shout.idx = 3;
    // No running host: nothing is sent.
    BattleServerInstance::setInstance(nullptr);
    // Returns the request itself even when there is no host to send through, so callers can chain
    // on the result.
    EXPECT_EQ(shout.sendCmd(), &shout);
    EXPECT_TRUE(seen.empty());

    BattleServerInstance::setInstance(&host);
    shout.sendCmd();
    // Cleared before the checks, so the global does not keep pointing at a host local to this
    // test.
    BattleServerInstance::setInstance(nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"ClientCmd:shout:9:3"}));
    // Requests are not kept with the server commands.
    EXPECT_TRUE(host.getSentServerCmds().empty());
}

// Destroying the host that is registered as running must clear the global pointer, otherwise it
// would dangle after the inner scope.
TEST(ReqSend, DestroyedHostIsNoLongerTheRunningOne) {
    {
        testkit::RecordingHost host;
        BattleServerInstance::setInstance(&host);
        EXPECT_EQ(BattleServerInstance::getInstanceQQ(), &host);
    }
    EXPECT_EQ(BattleServerInstance::getInstanceQQ(), nullptr);
    ReqCmdTournamentStart start;
    // Passes by returning normally: with the pointer cleared, the request finds no host and does
    // not touch the destroyed one.
    start.sendCmd();
}

}  // namespace
