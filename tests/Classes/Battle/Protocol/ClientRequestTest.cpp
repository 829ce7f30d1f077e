// The thirteen client requests as the room receives them: each goes out
// through the running host's channel as "ClientCmd" with exactly its keys,
// and comes back from the delivered message through the prefix table and
// through its own class's reader.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleCmdFactory.h"
#include "Battle/Protocol/BattleCommand.h"
#include "Battle/Protocol/BattleReqCmd.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Simulation/BattleConst.h"
#include "Util/JsonValue.h"
#include "support/RecordingHost.h"

using namespace BattleClientReqCmd;

namespace {

// One message as the channel callback received it, copied so that it can be examined after the
// send.
struct Sent {
    std::string tag;
    Json::Value json;
    unsigned user = 0;
};

// A host whose channel keeps what it is given, running while the test lives.
class RunningHost {
public:
    // The channel callback captures this object's address, so a RunningHost must stay where it was
    // built. Registering the host as the instance is what lets sendCmd() find it without an
    // argument.
    RunningHost() {
        host.setCommandChannel([this](const char* tag, const Json::Value& json, unsigned user) {
            sent.push_back({tag, json, user});
        });
        BattleServerInstance::setInstance(&host);
    }
    // Unregisters the host before the members are destroyed, so the global pointer does not
    // outlast it.
    ~RunningHost() { BattleServerInstance::setInstance(nullptr); }
    testkit::RecordingHost host;
    std::vector<Sent> sent;
};

// Returns a set, so comparing it checks for missing and surplus keys at once, whatever their
// order.
std::set<std::string> keysOf(const Json::Value& json) {
    const std::vector<std::string> names = Util::JsonValue::memberNames(json);
    return std::set<std::string>(names.begin(), names.end());
}

// What the round trip needs to know of one request class, with the concrete type hidden behind
// functions so that one loop can run them all.
struct Row {
    std::function<std::unique_ptr<ReqCmdBase>()> make;
    // The request's own keys; "cmd" and "userID" come on top.
    std::set<std::string> keys;
    // Reads the request of its own class from the delivered message.
    std::function<ReqCmdBase*(const BattleCommand&, const Json::Value&)> ownReader;
};

// Builds a Row for T, which must be named explicitly. The optional fill sets members after default
// construction; it is captured by copy, so the row can make requests after this call has returned.
template <class T>
Row row(std::set<std::string> keys, std::function<void(T&)> fill = nullptr) {
    return {[fill] {
                auto r = std::make_unique<T>();
                if (fill) fill(*r);
                return std::unique_ptr<ReqCmdBase>(std::move(r));
            },
            std::move(keys),
            [](const BattleCommand& m, const Json::Value& j) -> ReqCmdBase* { return T::recvCmd(m, j); }};
}

// The order matters: the test compares row i with entry i of getReqTable(), so a new request has
// to be inserted here at its place in that table.
std::vector<Row> rows() {
    return {
        row<ReqCmdSystem>({"cmdIdx", "prm0"}, [](ReqCmdSystem& r) { r.cmdIdx = 200; }),
        row<ReqCmdDebug>({"cmdIdx", "p0", "p1", "p2"}, [](ReqCmdDebug& r) { r.cmdIdx = 403; }),
        row<ReqCmdDeclareJoinBattle>({"btlVer", "platform", "joinUserID", "btlID", "roomID", "btlMode", "subMode",
                                      "evenLv", "rdzv", "tmIDA", "tmIDB", "teamIdx", "dmyUserName", "real",
                                      "leadUnitID", "audience", "enemyUserID", "subdueSatgeID", "memA", "memB",
                                      "audiCnt", "subLeaderUnitIDs", "matchingResTime"}),
        row<ReqCmdSummonUnit>({"id", "x", "y", "h", "bs"},
                              [](ReqCmdSummonUnit& r) {
                                  // Setting these three members must add no key beyond id, x, y, h
                                  // and bs.
                                  r.senderCheckOff = true;
                                  r.summonLimitFactor = 4;
                                  r.pos = {1, 2, 3, 4};
                              }),
        row<ReqCmdShotCannonball>({"id", "x", "y", "h"}),
        row<ReqCmdShout>({"idx"}),
        row<ReqCmdMission>({"idx"}),
        row<ReqCmdSummonDamageFloor>({"id", "x", "y", "h", "bs"}),
        row<ReqCmdTournamentEntry>({"btlVer", "platform", "chatRoomID", "TmtID", "roomID", "subMode", "parent",
                                    "userName", "leadUnitID", "leadUnitName", "castleLv", "matchingResTime"}),
        row<ReqCmdTournamentRejectUser>({"posIdx"}),
        row<ReqCmdTournamentStart>({}),
        row<ReqCmdTournamentExit>({}),
        row<ReqCmdTournamentChangeEvenLv>({"evLv"}),
    };
}

}  // namespace

// Takes each row through send, capture and two ways of reading back. Comparing the JSON again
// after each read shows that no written value was lost, without naming the members of thirteen
// classes.
TEST(ClientRequest, EachRequestTravelsAsClientCmdWithExactlyItsKeysAndComesBack) {
    const std::vector<Row> all = rows();
    // Has to stop the test on a mismatch, since the loop indexes both lists with the same i.
    ASSERT_EQ(all.size(), getReqTable().size());
    RunningHost running;
    for (size_t i = 0; i < all.size(); ++i) {
        std::unique_ptr<ReqCmdBase> req = all[i].make();
        // A different user for each row, 500 for the first and 512 for the thirteenth, so a
        // message left over from an earlier row would be noticed.
        req->userID = 500 + static_cast<unsigned>(i);
        SCOPED_TRACE(req->getCmdName());
        EXPECT_STREQ(req->getCmdName(), getReqTable()[i].name) << "classes in table order";
        req->sendCmd();
        // One send must add exactly one message; this also makes back() below the message of this
        // row.
        ASSERT_EQ(running.sent.size(), i + 1);
        const Sent& sent = running.sent.back();
        EXPECT_EQ(sent.tag, Battle::COMMAND_CLIENTCMD);
        EXPECT_EQ(sent.user, req->userID);
        std::set<std::string> want = all[i].keys;
        want.insert({"cmd", "userID"});
        EXPECT_EQ(keysOf(sent.json), want);
        EXPECT_EQ(sent.json, req->toJson()) << "the form a test reads is the one sent";

        // Rebuilds the message from the captured user and the JSON as compact text, so the readers
        // work from a string and not from the original object.
        const BattleCommand message(sent.user, Battle::COMMAND_CLIENTCMD, Util::JsonValue::toCompactString(sent.json),
                                    1);
        // First way back: the class is found from the text's "cmd".
        std::unique_ptr<ReqCmdBase> viaTable = ReqCmdBase::recvCmd(message);
        ASSERT_NE(viaTable, nullptr);
        EXPECT_STREQ(viaTable->getCmdName(), req->getCmdName());
        EXPECT_EQ(viaTable->getUserID(), req->userID);
        EXPECT_EQ(viaTable->toJson(), sent.json) << "read back, it writes the same form";

        Json::Value parsed;
        ASSERT_TRUE(Util::JsonValue::parse(message.param, parsed));
        // Second way back, through the class's own static reader. It returns a raw pointer that
        // the caller owns, hence the unique_ptr.
        std::unique_ptr<ReqCmdBase> own(all[i].ownReader(message, parsed));
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->toJson(), sent.json);
    }
    // Requests never join the server commands a host keeps.
    EXPECT_TRUE(running.host.getSentServerCmds().empty());
}

// The two members behave differently on sending: platform is written as 2 whatever it holds, here
// 0 and then 7, while btlVer is written as it stands. Reading a text without the keys replaces the
// default version with 0, so a receiver can tell that none was given.
TEST(ClientRequest, JoinAndEntryAlwaysSendPlatformTwoAndTheCurrentVersionByDefault) {
    ReqCmdDeclareJoinBattle join;
    EXPECT_EQ(join.getBattleVersion(), static_cast<uint32_t>(Battle::BATTLE_VERSION));
    join.platform = 0;
    EXPECT_EQ(join.toJson()["platform"].asInt(), 2);
    EXPECT_EQ(join.toJson()["btlVer"].asUInt(), 20150220u);
    // An older client's version goes out as given.
    join.btlVer = Battle::BATTLE_VERSION_0;
    EXPECT_EQ(join.toJson()["btlVer"].asUInt(), 20140612u);

    ReqCmdTournamentEntry entry;
    EXPECT_EQ(entry.getBattleVersion(), static_cast<uint32_t>(Battle::BATTLE_VERSION));
    entry.platform = 7;
    EXPECT_EQ(entry.toJson()["platform"].asInt(), 2);

    // Received without the keys, both read 0.
    auto bare = ReqCmdBase::recvCmd(std::string(R"({"cmd":"decJoin"})"));
    // Checks both the pointer and the class test before the lines below dereference them.
    ASSERT_TRUE(bare && bare->classReqCmdDeclareJoinBattle());
    EXPECT_EQ(bare->classReqCmdDeclareJoinBattle()->getBattleVersion(), 0u);
    EXPECT_EQ(bare->classReqCmdDeclareJoinBattle()->getPlatform(), 0);
}

// A request is chosen when its table name begins the text's "cmd": "sys_ready" gives sys and
// "tmtJoinAgain" gives tmtJoin. "smn" is shorter than both smnU and smnDF, so it selects neither.
TEST(ClientRequest, DeliveredMessagesSelectByPrefixAndReadOnlyTheirText) {
    struct Case {
        const char* text;
        const char* name;  // null: no request
    };
    const Case cases[] = {
        {R"({"cmd":"smnDF","id":3,"x":1,"y":2,"h":0,"bs":0})", "smnDF"},
        {R"({"cmd":"smnU","id":3,"x":1,"y":2,"h":0,"bs":0})", "smnU"},
        {R"({"cmd":"sys_ready","cmdIdx":200})", "sys"},
        {R"({"cmd":"tmtJoinAgain"})", "tmtJoin"},
        {R"({"cmd":"smn"})", nullptr},
        {R"({"userID":3})", nullptr},
        {R"(not json)", nullptr},
    };
    for (const Case& c : cases) {
        // The message's own user ID is not what the request carries.
        const BattleCommand message(99, Battle::COMMAND_CLIENTCMD, c.text, 1);
        std::unique_ptr<ReqCmdBase> req = ReqCmdBase::recvCmd(message);
        if (!c.name) {
            EXPECT_EQ(req, nullptr) << c.text;
            continue;
        }
        ASSERT_NE(req, nullptr) << c.text;
        EXPECT_STREQ(req->getCmdName(), c.name);
        // None of the texts that yield a request has a "userID", so 0 is expected and not the
        // message's 99.
        EXPECT_EQ(req->getUserID(), 0u) << c.text;
    }
}
