// The room and lifecycle commands: their JSON forms through a host and back,
// the defaults of absent keys, numbering, and what malformed members read as.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Protocol/BattleServerLayer.h"
#include "Battle/Simulation/KeenActionCounter.h"
#include "Util/JsonValue.h"
#include "Util/Rand.h"
#include "support/RecordingHost.h"

using namespace BattleServerCmd;

namespace {

// Sends through a bare host and reads the command back from the compact
// text, as the channel hands it over.
template <class T>
std::unique_ptr<T> roundTrip(T& cmd, Json::Value* sent = nullptr) {
    // Each call makes its own host with no server layer attached, so sendCmd has no layer here to
    // take a number or frame from. A test that wants particular values in "cn" and "exf" sets them
    // on the command first.
    testkit::RecordingHost host;
    cmd.sendCmd(&host);
    EXPECT_EQ(host.getSentServerCmds().size(), 1u);
    // EXPECT_EQ reports a wrong count but does not stop, and back() on an empty list is undefined,
    // so the helper leaves with nullptr. Callers therefore check the result with ASSERT_TRUE
    // before using it.
    if (host.getSentServerCmds().empty()) return nullptr;
    const Json::Value& json = host.getSentServerCmds().back().json;
    // This copies the value: json refers into the local host, which is destroyed on return.
    if (sent) *sent = json;
    Json::Value parsed;
    // Going through text matters because the parser chooses the number types again. A value
    // written as unsigned may come back as signed, and recvJson has to cope with what the parser
    // produced.
    EXPECT_TRUE(Util::JsonValue::parse(Util::JsonValue::toCompactString(json), parsed));
    // recvJson returns a raw pointer that the caller owns, and the unique_ptr takes it over at
    // once.
    return std::unique_ptr<T>(T::recvJson(parsed));
}

// The ASSERT macros cannot be used in a function that returns a value, so a text that does not
// parse is reported with EXPECT and the test goes on with whatever json then holds.
Json::Value parse(const std::string& text) {
    Json::Value json;
    EXPECT_TRUE(Util::JsonValue::parse(text, json)) << text;
    return json;
}

}  // namespace

// One command of each of the seven kinds goes to the same host, all with user 7, so a single loop
// can check the shared members whatever the type.
TEST(RoomCmdJson, EveryFormCarriesTheCommonMembers) {
    CmdNoOperation nop(7);
    CmdForcedOperation fop(7, CmdForcedOperation::kDisconnect);
    CmdAcceptJoin accept(7, true);
    CmdJoinClientBasicInfo join(7);
    CmdCloseJoin close(7);
    CmdSystemNotice sys(7, CmdSystemNotice::CountDown, 3);
    CmdFinishBattle finish(1, 20, 3);
    // The constructor arguments are the winning team, the remaining seconds and the fort maximum.
    // There is no user among them, so it is assigned here to match the other six.
    finish.userID = 7;
    CmdBase* all[] = {&nop, &fop, &accept, &join, &close, &sys, &finish};
    testkit::RecordingHost host;
    for (CmdBase* cmd : all) cmd->sendCmd(&host);
    ASSERT_EQ(host.getSentServerCmds().size(), 7u);
    for (const auto& sent : host.getSentServerCmds()) {
        for (const char* key : {"cmd", "chrID", "cn", "exf", "userID"}) {
            // Presence is tested with isMember because a lookup of an absent key yields null,
            // which reads as 0 and would look like a legitimate default.
            EXPECT_TRUE(sent.json.isMember(key)) << sent.name << " lacks " << key;
        }
        EXPECT_EQ(sent.json["userID"].asUInt(), 7u) << sent.name;
    }
    // These names run parallel to the array of commands above. A kind added to one has to be added
    // at the same place in the other, and the two counts of 7 changed.
    const char* names[] = {"nop", "fop", "acceptJoin", "joinCBasic", "closeJoin", "sys", "finishBtl"};
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(host.getSentServerCmds()[i].name, names[i]);
}

// With a server layer attached, sendCmd stamps the frame on the command, numbers some kinds and
// records it for the replay. The test sends five kinds in a row to show which of these steps
// applies to which.
TEST(RoomCmdJson, UnnumberedCommandsTakeZeroAndNopIsNotRecorded) {
    BattleServerLayer server;
    testkit::RecordingHost host;
    host.setBattleServerLayer(&server);
    // Recording has to be switched on before the first send, otherwise the entries counted at the
    // end would not be there.
    server.getReplayData().setRecEnabled(true);
    server.setFrame(40);

    CmdCloseJoin close(0);
    CmdNoOperation nop(5);
    CmdForcedOperation fop(5, CmdForcedOperation::kDisconnect);
    CmdAcceptJoin accept(5, false, 3);
    CmdSystemNotice sys(CmdSystemNotice::StartBattle, 0);
    CmdBase* order[] = {&close, &nop, &fop, &accept, &sys};
    for (CmdBase* cmd : order) cmd->sendCmd(&host);

    const auto& sent = host.getSentServerCmds();
    ASSERT_EQ(sent.size(), 5u);
    // The running number is drawn by closeJoin and sys alone. The three commands sent between them
    // carry 0 and use up no number, so sys gets 2 and not 5.
    const int numbers[] = {1, 0, 0, 0, 2};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(sent[i].json["cn"].asInt(), numbers[i]) << sent[i].name;
        // The frame does not depend on the numbering: commands with number 0 carry the server's
        // frame 40 as well.
        EXPECT_EQ(sent[i].json["exf"].asInt(), 40) << sent[i].name;
    }
    // Every command but the keep-alive goes into the replay record.
    const std::vector<Json::Value> recorded = testkit::replayEntries(server);
    // Five were sent and nop is missing, which leaves four. The forced operation and the join
    // answer are recorded although their number is 0, so having a number is not the condition for
    // being recorded.
    ASSERT_EQ(recorded.size(), 4u);
    for (const Json::Value& rec : recorded) EXPECT_NE(rec["cmd"].asString(), "nop");
}

TEST(RoomCmdJson, NopReadsOnlyItsUser) {
    CmdNoOperation nop(12);
    auto back = roundTrip(nop);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getUserID(), 12u);
    // Sent without a server layer, the nop has no number to pass on, so its number and frame do
    // not count as effective. The closeJoin test further down shows the opposite case with 17 and
    // 300.
    EXPECT_FALSE(back->isEffectiveCmdNumberAndExecFrame());
    // The classCmd methods act as checked downcasts: the one that matches the object's type
    // returns the object itself and the others return nullptr, so a receiver can ask for a type
    // without a cast.
    EXPECT_EQ(back->classCmdNoOperation(), back.get());
    EXPECT_EQ(back->classCmdCloseJoin(), nullptr);
}

TEST(RoomCmdJson, ForcedOperationRoundTripsAndAddressesItsClient) {
    CmdForcedOperation fop(9, CmdForcedOperation::kDisconnect, 4, -5, 6);
    Json::Value sent;
    auto back = roundTrip(fop, &sent);
    ASSERT_TRUE(back);
    // The enumerator kDisconnect travels as the plain number 100. The parameters use digits as
    // keys, so the second one, -5, is found under "1".
    EXPECT_EQ(sent["cmdIdx"].asInt(), 100);
    EXPECT_EQ(sent["1"].asInt(), -5);
    EXPECT_EQ(back->getCmdIndex(), 100);
    EXPECT_EQ(back->getParam0(), 4);
    EXPECT_EQ(back->getParam1(), -5);
    EXPECT_EQ(back->getParam2(), 6);
    EXPECT_EQ(back->getUserID(), 9u);
    EXPECT_EQ(back->classCmdForcedOperation(), back.get());

    struct Case {
        int code;
        unsigned addressee;
        unsigned own;
        bool leaves;
    } cases[] = {
        {100, 0, 9, true},    // everyone
        {100, 9, 9, true},    // this client
        {100, 8, 9, false},   // another user's
        {101, 0, 9, false},   // an unknown operation
        {0, 9, 9, false},
    };
    for (const Case& c : cases) {
        // Two conditions must hold together: the code is 100, and the addressee is either 0 or the
        // client's own ID. In the last row the addressee 9 matches but the code 0 does not, so the
        // client stays.
        CmdForcedOperation cmd(c.addressee, c.code);
        EXPECT_EQ(cmd.isDisconnectFor(c.own), c.leaves) << c.code << " to " << c.addressee;
    }
}

// The answer is written as the integer 0 or 1 and not as a JSON boolean. The error code travels
// beside it and is kept on its own, whichever way the answer went.
TEST(RoomCmdJson, AcceptJoinRoundTripsAndNamesTheRefusal) {
    CmdAcceptJoin refused(4, false, 13);
    Json::Value sent;
    auto back = roundTrip(refused, &sent);
    ASSERT_TRUE(back);
    EXPECT_EQ(sent["accept"].asInt(), 0);
    EXPECT_FALSE(back->getAccept());
    EXPECT_EQ(back->getErrorCode(), 13);
    EXPECT_EQ(back->getUserID(), 4u);

    // An acceptance with a non-zero error code shows that the reader does not clear the code: 1
    // comes back together with accept set.
    CmdAcceptJoin accepted(4, true, 1);
    auto again = roundTrip(accepted, &sent);
    ASSERT_TRUE(again);
    EXPECT_EQ(sent["accept"].asInt(), 1);
    EXPECT_TRUE(again->getAccept());
    EXPECT_EQ(again->getErrorCode(), 1);

    // Any non-zero "accept" is an acceptance.
    std::unique_ptr<CmdAcceptJoin> odd(CmdAcceptJoin::recvJson(parse(R"({"accept":7})")));
    EXPECT_TRUE(odd->getAccept());

    struct Case {
        int code;
        const char* text;
    } cases[] = {
        {1, "DLT_BTLERR_DIFFERENT_BATTLE_VERSION"},
        {10, "DLT_MSG_btl_tmt_not_this_tmt"},
        {11, "DLT_MSG_btl_tmt_double_parent_user"},
        {12, "DLT_MSG_btl_tmt_closed_entry"},
        {13, "DLT_MSG_btl_tmt_full_users"},
        {14, "DLT_MSG_btl_tmt_reject_by_parent"},
        {15, "DLT_MSG_btl_tmt_leave_parent"},
        {16, "DLT_MSG_btl_tmt_entry_time_over"},
        {0, "DLT_BTLERR_REJECT_TO_CONNECT"},
        {3, "DLT_BTLERR_REJECT_TO_CONNECT"},
        {9, "DLT_BTLERR_REJECT_TO_CONNECT"},
        {17, "DLT_BTLERR_REJECT_TO_CONNECT"},
        {-1, "DLT_BTLERR_REJECT_TO_CONNECT"},
    };
    // Code 1 and the codes 10 to 16 have their own text, and the other rows get the general
    // refusal. The rows 9 and 17 sit just outside the range, so an off-by-one in the choice shows
    // up here. The contents of the strings are compared, not their addresses.
    for (const Case& c : cases) EXPECT_STREQ(CmdAcceptJoin::getRejectTextID(c.code), c.text) << c.code;
}

TEST(RoomCmdJson, JoinUsersRoundTripInOrder) {
    CmdJoinClientBasicInfo join(0);
    // The values differ from entry to entry, so swapped or repeated entries would be noticed:
    // users 100, 101, 102, teams 1, 2, 1 and lead units -20, -21, -22.
    for (unsigned i = 0; i < 3; ++i) {
        UserBasicInfo info;
        info.userID = 100 + i;
        info.teamIdx = 1 + i % 2;
        // This is above 2147483647, the largest signed 32-bit value, so the test fails if the
        // member is read or written as signed.
        info.cc = 4000000000u;
        info.leadUnitID = -20 - static_cast<int>(i);
        info.uma = 3;
        info.consWin = 11;
        info.setName("player" + std::to_string(i));
        info.cslLv = 5 + static_cast<int>(i);
        ASSERT_TRUE(join.appendUserBasicInfo(info));
    }
    Json::Value sent;
    auto back = roundTrip(join, &sent);
    ASSERT_TRUE(back);
    EXPECT_EQ(sent["cnt"].asUInt(), 3u);
    ASSERT_EQ(sent["users"].size(), 3u);
    ASSERT_EQ(back->getUserCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const UserBasicInfo* info = back->getUserBasicInfo(i);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->userID, 100u + i);
        EXPECT_EQ(info->teamIdx, 1u + i % 2);
        EXPECT_EQ(info->cc, 4000000000u);
        EXPECT_EQ(info->leadUnitID, -20 - i);
        EXPECT_EQ(info->uma, 3);
        EXPECT_EQ(info->consWin, 11);
        EXPECT_EQ(info->getName(), "player" + std::to_string(i));
        EXPECT_EQ(info->cslLv, 5 + i);
    }
    // With three users the valid indices are 0 to 2. An index past the end or below zero gives
    // nullptr, so a caller can probe without asking for the count first.
    EXPECT_EQ(back->getUserBasicInfo(3), nullptr);
    EXPECT_EQ(back->getUserBasicInfo(-1), nullptr);
    EXPECT_EQ(back->classCmdJoinClientBasicInfo(), back.get());
}

TEST(RoomCmdJson, JoinHoldsAtMostSixUsers) {
    CmdJoinClientBasicInfo join;
    UserBasicInfo info;
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(join.isEnableAppendUserBasicInfo());
        info.userID = static_cast<uint32_t>(i + 1);
        EXPECT_TRUE(join.appendUserBasicInfo(info));
    }
    // The query and the append agree: once six are held the query says no, and a seventh append
    // returns false and leaves the command alone. Count 6 and user 6 at index 5 prove that nothing
    // was overwritten.
    EXPECT_FALSE(join.isEnableAppendUserBasicInfo());
    info.userID = 7;
    EXPECT_FALSE(join.appendUserBasicInfo(info));
    EXPECT_EQ(join.getUserCount(), 6);
    EXPECT_EQ(join.getUserBasicInfo(5)->userID, 6u);
}

// The number of users comes from "cnt", limited to 0 to 6, and the length of the array does not
// change it. For "cnt" 3 with one listed user the count is 3, and the entry at index 2 has user 0
// and castle level 1.
TEST(RoomCmdJson, JoinCountAgainstTheUsersArray) {
    struct Case {
        const char* text;
        int count;
        unsigned lastUser;  // userID of the last entry read
        int lastCastle;
    } cases[] = {
        // "cnt" above 6: the first six.
        {R"({"cnt":9,"users":[{"userID":1},{"userID":2},{"userID":3},{"userID":4},{"userID":5},{"userID":6},{"userID":7}]})",
         6, 6, 1},
        // "cnt" past the array: empty entries with castle level 1.
        {R"({"cnt":3,"users":[{"userID":1,"cslLv":4}]})", 3, 0, 1},
        // Fewer counted than listed: only the counted ones.
        {R"({"cnt":1,"users":[{"userID":1,"cslLv":4},{"userID":2}]})", 1, 1, 4},
        {R"({"cnt":0,"users":[{"userID":1}]})", 0, 0, 0},
        {R"({"users":[{"userID":1}]})", 0, 0, 0},
        // "users" not an array: every counted entry is empty.
        {R"({"cnt":2,"users":{"userID":1}})", 2, 0, 1},
        {R"({"cnt":-2,"users":[{"userID":1}]})", 0, 0, 0},
        {R"({"cnt":"2","users":[{"userID":1}]})", 0, 0, 0},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CmdJoinClientBasicInfo> cmd(CmdJoinClientBasicInfo::recvJson(parse(c.text)));
        ASSERT_TRUE(cmd);
        ASSERT_EQ(cmd->getUserCount(), c.count) << c.text;
        // Without entries there is no last one to look at, so the expected user and castle level
        // in these rows have no effect.
        if (c.count == 0) continue;
        const UserBasicInfo* last = cmd->getUserBasicInfo(c.count - 1);
        EXPECT_EQ(last->userID, c.lastUser) << c.text;
        EXPECT_EQ(last->cslLv, c.lastCastle) << c.text;
    }
}

// Decoding into an existing entry resets absent numbers to their defaults but leaves the name
// alone. The order of the three decodes matters, since each checks what the one before left
// behind.
TEST(RoomCmdJson, UserEntryDefaultsAndName) {
    UserBasicInfo fresh;
    EXPECT_EQ(fresh.cslLv, 1);
    EXPECT_EQ(fresh.getName(), "");

    UserBasicInfo info;
    info.decodeFromJsonValue(parse(R"({"userID":3,"name":"kept"})"));
    EXPECT_EQ(info.cslLv, 1);
    EXPECT_EQ(info.getName(), "kept");
    // Without "name" the name stays as it was; a name of the wrong type too.
    info.decodeFromJsonValue(parse(R"({"userID":4,"cslLv":2})"));
    EXPECT_EQ(info.getName(), "kept");
    info.decodeFromJsonValue(parse(R"({"name":12})"));
    EXPECT_EQ(info.getName(), "kept");
    // The text held no "userID" and no "cslLv", so the 4 and the 2 from the previous decode are
    // replaced by 0 and 1. The name is the exception and survives.
    EXPECT_EQ(info.userID, 0u);
    EXPECT_EQ(info.cslLv, 1);

    Json::Value out(Json::objectValue);
    UserBasicInfo().exportToJsonValue(out);
    // An entry is exported in full: its eight members are written even when they hold defaults,
    // including an empty name.
    EXPECT_EQ(out.size(), 8u);
    EXPECT_EQ(out["name"].asString(), "");
    EXPECT_EQ(out["cslLv"].asInt(), 1);
}

// A name longer than 63 bytes is shortened to whole UTF-8 characters. Take 62 letters and a
// two-byte character, 64 bytes together: cutting at 63 would leave half a character, so all of it
// goes and 62 bytes remain. With 61 letters the same character ends exactly at byte 63 and stays.
TEST(RoomCmdJson, NamesAreCutToSixtyThreeBytesOnACharacterBoundary) {
    const std::string e = "\xC3\xA9";          // two bytes
    const std::string kana = "\xE3\x81\x82";   // three bytes
    const std::string face = "\xF0\x9F\x98\x80";  // four bytes
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {std::string(63, 'a'), std::string(63, 'a')},
        {std::string(64, 'a'), std::string(63, 'a')},
        {std::string(62, 'a') + e, std::string(62, 'a')},
        {std::string(61, 'a') + e, std::string(61, 'a') + e},
        {std::string(61, 'a') + kana, std::string(61, 'a')},
        {std::string(60, 'a') + kana, std::string(60, 'a') + kana},
        {std::string(60, 'a') + face, std::string(60, 'a')},
        {std::string(59, 'a') + face + "b", std::string(59, 'a') + face},
        {std::string(21, 'x') + kana + kana + kana + kana + kana + kana + kana + kana + kana + kana + kana + kana +
             kana + kana + kana,
         std::string(21, 'x') + kana + kana + kana + kana + kana + kana + kana + kana + kana + kana + kana + kana +
             kana + kana},
        {std::string("ab\0cd", 5), "ab"},
        {"", ""},
    };
    // The long row has 21 letters and 15 three-byte characters, 66 bytes, and keeps 14 of them,
    // since 21 + 42 is 63. The row with the embedded zero passes its length explicitly, because
    // the literal alone would end at the zero; the name also ends there.
    for (const Case& c : cases) {
        UserBasicInfo info;
        info.setName(c.in);
        EXPECT_EQ(info.getName(), c.out) << c.in.size();
        // The last byte of the buffer is kept for the terminator, so even a name of the full 63
        // bytes can be read as a C string.
        EXPECT_EQ(info.name[63], '\0');
    }
}

TEST(RoomCmdJson, CloseJoinRoundTrips) {
    CmdCloseJoin close(0);
    close.chrID = 0;
    // The number and frame are set by hand and the host has no server layer, so both must come
    // back exactly as they were set.
    close.cmdNumber = 17;
    close.execFrame = 300;
    auto back = roundTrip(close);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getCmdNumber(), 17);
    EXPECT_EQ(back->getExecFrame(), 300);
    EXPECT_TRUE(back->isEffectiveCmdNumberAndExecFrame());
    EXPECT_EQ(back->classCmdCloseJoin(), back.get());
}

TEST(RoomCmdJson, SystemNoticeRoundTripsEveryEvent) {
    // The loop includes 17, which isKnownEvent rejects in the next test. Sending and reading pass
    // an event number through without judging it, so a receiver has to ask isKnownEvent itself.
    for (uint32_t ev = 1; ev <= 41; ++ev) {
        // The event is unsigned, so it is cast before the minus sign; negating it first would wrap
        // to a large positive value.
        CmdSystemNotice sys(ev == 30 ? 2u : 6u, ev, -static_cast<int>(ev) * 1000);
        sys.chrID = 50000 + ev;
        auto back = roundTrip(sys);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->getEvent(), ev);
        EXPECT_EQ(back->getParam0(), -static_cast<int>(ev) * 1000);
        EXPECT_EQ(back->getUserID(), ev == 30 ? 2u : 6u);
        EXPECT_EQ(back->getChrID(), 50000 + ev);
        EXPECT_EQ(back->classCmdSystemNotice(), back.get());
        EXPECT_EQ(back->classCmdFinishBattle(), nullptr);
    }
    // With two arguments the constructor takes the event and its parameter, and the user stays 0.
    // With three, the user comes first. Mixing up the two forms shifts each value by one place.
    CmdSystemNotice version(CmdSystemNotice::ServerVersion, CmdSystemNotice::kServerVersion);
    EXPECT_EQ(version.getUserID(), 0u);
    EXPECT_EQ(version.getParam0(), 3080000);
}

TEST(RoomCmdJson, SystemNoticeEventKinds) {
    struct Case {
        uint32_t ev;
        bool known;
        bool team;
    } cases[] = {
        {0, false, false},  {1, true, false},   {16, true, false},  {17, false, false},
        {18, true, false},  {29, true, false},  {30, true, true},   {31, true, true},
        {32, true, true},   {33, true, false},  {41, true, false},  {42, false, false},
        {0xFFFFFFFFu, false, false},
    };
    // The rows sit on the edges of the ranges: 1 to 16 and 18 to 41 are known with a gap at 17,
    // and 30 to 32 are addressed to a team. The last row is what -1 becomes as an unsigned 32-bit
    // value.
    for (const Case& c : cases) {
        EXPECT_EQ(CmdSystemNotice::isKnownEvent(c.ev), c.known) << c.ev;
        EXPECT_EQ(CmdSystemNotice::isTeamAddressed(c.ev), c.team) << c.ev;
    }
}

TEST(RoomCmdJson, FinishBattleRoundTripsBothTeams) {
    // The random generator is seeded before a counter is constructed, here and in the other tests
    // that make one. Keep that order when adding a test with counters.
    Util::InitRand(5);
    Battle::KeenActionCounter a;
    a.dmgWall = 12000;
    a.costUnit = 7;
    a.appendDefeatUnit(3001, 2);
    a.arSteel.appendSLC(3, 4);
    Battle::KeenActionCounter b;
    b.dmgBase = 900;
    b.defeatBossC = 1;

    CmdFinishBattle finish(2, 41, 5);
    finish.setTeamResult(1, 2, 3, 4);
    finish.setTeamResult(2, 0, 1, 6);
    finish.setTeamResult(3, 9, 9, 9);  // no such team: nothing changes
    finish.setKeenActionCounter(1, a);
    finish.setKeenActionCounter(2, b);
    Json::Value sent;
    auto back = roundTrip(finish, &sent);
    ASSERT_TRUE(back);
    // Team 1 is written under "A" and team 2 under "B". The team's counter goes into the same
    // object as its fort and summon numbers, so their keys share one level and must not collide.
    EXPECT_EQ(sent["A"]["fort"].asInt(), 2);
    EXPECT_EQ(sent["B"]["kindSmn"].asInt(), 6);
    EXPECT_EQ(sent["A"]["dmgWall"].asInt(), 12000);

    EXPECT_EQ(back->winTeamIdx, 2);
    EXPECT_EQ(back->remainSec, 41);
    EXPECT_EQ(back->maxFortCount, 5);
    // A row is a team and the columns are fort, smnLSize and kindSmn. The teams count from 1,
    // hence the -1 on the row index.
    const int expect[2][3] = {{2, 3, 4}, {0, 1, 6}};
    for (int team = 1; team <= 2; ++team) {
        EXPECT_EQ(back->getFort(team), expect[team - 1][0]);
        EXPECT_EQ(back->getSmnLSize(team), expect[team - 1][1]);
        EXPECT_EQ(back->getKindSmn(team), expect[team - 1][2]);
    }
    const Battle::KeenActionCounter* ra = back->getKeenActionCounter(1);
    const Battle::KeenActionCounter* rb = back->getKeenActionCounter(2);
    ASSERT_TRUE(ra);
    ASSERT_TRUE(rb);
    EXPECT_EQ(ra->dmgWall, 12000);
    EXPECT_EQ(ra->costUnit, 7);
    // The list maps a unit ID to its count. The lookup with at() throws if the ID was lost on the
    // way, which fails the test and does not quietly insert a zero.
    EXPECT_EQ(ra->defeatUnitList.at(3001), 2);
    EXPECT_EQ(ra->arSteel.getCount(3), 4);
    EXPECT_EQ(rb->dmgBase, 900);
    EXPECT_EQ(rb->defeatBossC, 1);
    // A team outside 1 and 2 reads like a team without data: no counter, fort 0 and a size of -1.
    EXPECT_EQ(back->getKeenActionCounter(0), nullptr);
    EXPECT_EQ(back->getFort(0), 0);
    EXPECT_EQ(back->getSmnLSize(3), -1);
    EXPECT_EQ(back->classCmdFinishBattle(), back.get());
}

// An absent fort reads as 0, while smnLSize and kindSmn read as -1, which keeps "not given" apart
// from a real 0 as in the third row. An absent maxFortCount gives 3, but an explicit 0 is kept.
TEST(RoomCmdJson, FinishBattleDefaults) {
    CmdFinishBattle made;
    EXPECT_EQ(made.maxFortCount, 3);
    EXPECT_EQ(made.getKeenActionCounter(1), nullptr);

    struct Case {
        const char* text;
        int maxFort;
        int fortA, smnA, kindA;
        int fortB, smnB, kindB;
    } cases[] = {
        {R"({"winTeamIdx":1})", 3, 0, -1, -1, 0, -1, -1},
        {R"({"maxFortCount":0,"A":{},"B":{"fort":2}})", 0, 0, -1, -1, 2, -1, -1},
        {R"({"A":{"fort":1,"smnLSize":0,"kindSmn":0}})", 3, 1, 0, 0, 0, -1, -1},
        // Wrong types read as absent.
        {R"({"maxFortCount":"5","A":[1,2],"B":7})", 3, 0, -1, -1, 0, -1, -1},
        {R"({"A":{"fort":"x","smnLSize":null}})", 3, 0, -1, -1, 0, -1, -1},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CmdFinishBattle> cmd(CmdFinishBattle::recvJson(parse(c.text)));
        ASSERT_TRUE(cmd);
        EXPECT_EQ(cmd->maxFortCount, c.maxFort) << c.text;
        EXPECT_EQ(cmd->getFort(1), c.fortA) << c.text;
        EXPECT_EQ(cmd->getSmnLSize(1), c.smnA) << c.text;
        EXPECT_EQ(cmd->getKindSmn(1), c.kindA) << c.text;
        EXPECT_EQ(cmd->getFort(2), c.fortB) << c.text;
        EXPECT_EQ(cmd->getSmnLSize(2), c.smnB) << c.text;
        EXPECT_EQ(cmd->getKindSmn(2), c.kindB) << c.text;
        // None of the texts yields a counter, not even those where "A" is an object with team
        // numbers. The presence of the team object alone does not create one.
        EXPECT_EQ(cmd->getKeenActionCounter(1), nullptr) << c.text;
    }
}

// The command owns its counters, so copying must duplicate them. If two commands shared one
// pointer, destroying the first would leave the other with a dangling one.
TEST(RoomCmdJson, FinishBattleCopiesItsCounters) {
    Util::InitRand(3);
    Battle::KeenActionCounter a;
    a.appendDefeatUnit(10, 1);
    CmdFinishBattle finish(1, 0, 3);
    finish.setKeenActionCounter(1, a);
    CmdFinishBattle copy(finish);
    ASSERT_TRUE(copy.getKeenActionCounter(1));
    EXPECT_NE(copy.getKeenActionCounter(1), finish.getKeenActionCounter(1));
    EXPECT_EQ(copy.getKeenActionCounter(1)->defeatUnitList.at(10), 1);
    EXPECT_EQ(copy.getKeenActionCounter(2), nullptr);
    CmdFinishBattle assigned;
    assigned = finish;
    ASSERT_TRUE(assigned.getKeenActionCounter(1));
    EXPECT_EQ(assigned.winTeamIdx, 1);
    // Assigning a command without counters has to drop those held before. Keeping them would
    // attach the old battle's counters to the new values.
    assigned = CmdFinishBattle();
    EXPECT_EQ(assigned.getKeenActionCounter(1), nullptr);
}

TEST(RoomCmdJson, MalformedMembersReadAsDefaults) {
    const char* texts[] = {
        "null", "[]", "[1,2]", "\"sys\"", "12", "{}",
        R"({"userID":"7","chrID":-1,"cn":"x","exf":[1]})",
        R"({"userID":-7,"ev":"3","p0":1e300,"cmdIdx":{},"0":true,"accept":null,"errCode":2.5})",
        R"({"userID":99999999999,"ev":-1,"p0":-1e300,"users":"x","cnt":1e12})",
    };
    for (const char* text : texts) {
        const Json::Value json = parse(text);
        // The array holds base pointers so that one loop can check all seven kinds. Each kind
        // reads each text, including those whose root is no object at all, and must still return a
        // command.
        std::unique_ptr<CmdBase> cmds[] = {
            std::unique_ptr<CmdBase>(CmdNoOperation::recvJson(json)),
            std::unique_ptr<CmdBase>(CmdForcedOperation::recvJson(json)),
            std::unique_ptr<CmdBase>(CmdAcceptJoin::recvJson(json)),
            std::unique_ptr<CmdBase>(CmdJoinClientBasicInfo::recvJson(json)),
            std::unique_ptr<CmdBase>(CmdCloseJoin::recvJson(json)),
            std::unique_ptr<CmdBase>(CmdSystemNotice::recvJson(json)),
            std::unique_ptr<CmdBase>(CmdFinishBattle::recvJson(json)),
        };
        for (const auto& cmd : cmds) {
            ASSERT_TRUE(cmd) << text;
            // A user that does not fit an unsigned 32-bit value reads as 0 and is not wrapped:
            // this covers -7, 99999999999 and the string "7".
            EXPECT_EQ(cmd->getUserID(), 0u) << text;
            EXPECT_EQ(cmd->getCmdNumber(), 0) << text;
        }
        // Index 3 is the join command, and the static_cast relies on its place in the array. A
        // count of 1e12 must be limited before it is used as a number of entries.
        EXPECT_LE(static_cast<CmdJoinClientBasicInfo*>(cmds[3].get())->getUserCount(), 6) << text;
    }
    std::unique_ptr<CmdSystemNotice> sys(CmdSystemNotice::recvJson(parse(R"({"ev":"3","p0":2.5})")));
    EXPECT_EQ(sys->getEvent(), 0u);
    // A fractional number is cut to its integer part, 2.5 to 2, whereas a number written as a
    // string is not converted, so "3" gives event 0.
    EXPECT_EQ(sys->getParam0(), 2);
}

TEST(RoomCmdJson, TheNameTableBuildsEachCommandFromItsText) {
    BattleServerLayer server;
    testkit::RecordingHost host;
    host.setBattleServerLayer(&server);
    server.setFrame(12);
    CmdNoOperation nop(1);
    CmdForcedOperation fop(1, CmdForcedOperation::kDisconnect);
    CmdAcceptJoin accept(1, true);
    CmdJoinClientBasicInfo join(1);
    CmdCloseJoin close(1);
    CmdSystemNotice sys(1, CmdSystemNotice::PauseEnabled, 1);
    CmdFinishBattle finish(2, 0, 3);
    finish.userID = 1;
    CmdBase* all[] = {&nop, &fop, &accept, &join, &close, &sys, &finish};
    for (CmdBase* cmd : all) cmd->sendCmd(&host);
    const auto& sent = host.getSentServerCmds();
    ASSERT_EQ(sent.size(), 7u);
    for (size_t i = 0; i < sent.size(); ++i) {
        // recvCmd picks the class from the "cmd" text and hands over ownership. It parses the
        // string itself, so this covers the whole way from the text to the typed object.
        std::unique_ptr<CmdBase> cmd = CmdBase::recvCmd(Util::JsonValue::toCompactString(sent[i].json));
        ASSERT_TRUE(cmd) << sent[i].name;
        EXPECT_STREQ(cmd->getCmdName(), all[i]->getCmdName());
        EXPECT_EQ(cmd->getCmdIdx(), all[i]->getCmdIdx());
        // sendCmd stores the number it assigns in the command as well as in the JSON, so the
        // object that was sent can serve as the expected value.
        EXPECT_EQ(cmd->getCmdNumber(), all[i]->getCmdNumber()) << sent[i].name;
        EXPECT_EQ(cmd->getExecFrame(), 12) << sent[i].name;
        EXPECT_EQ(cmd->getUserID(), 1u);
    }
    EXPECT_TRUE(CmdBase::recvCmd(Util::JsonValue::toCompactString(sent[5].json))->classCmdSystemNotice());
    EXPECT_TRUE(CmdBase::recvCmd(Util::JsonValue::toCompactString(sent[6].json))->classCmdFinishBattle());
    // Server names match exactly.
    EXPECT_EQ(CmdBase::recvCmd(std::string(R"({"cmd":"sysX","ev":1})")), nullptr);
    // The text "no" is the beginning of "nop", and "sysX" begins with "sys". Both give nullptr, so
    // neither a shortened nor a lengthened name finds a class.
    EXPECT_EQ(CmdBase::recvCmd(std::string(R"({"cmd":"no","userID":1})")), nullptr);
}
