/*
 * Drives the battle command layer offline, where sent commands loop back into its own queue, and
 * online against a peer on a local socket. Commands enter through battleCommand,
 * battleCommandCallback or addCommand, wait in the queue with a time key, and reach the handlers
 * registered for their name when update runs, either called directly or through pump.step. The
 * handlers append what they get to the fixture's `seen` list, which the tests compare with the
 * expected order. The free and member handlers reach that list through gSeen, so they may run only
 * between SetUp and the end of TearDown.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Battle/Protocol/BattleCommandLayer.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Util/JsonValue.h"
#include "Util/net/JsonRPC.h"
#include "engine/scene/Scene.h"
#include "support/BattlePeer.h"
#include "support/EngineTest.h"
#include "support/JsonText.h"
#include "support/RecordingHost.h"

namespace {

using testkit::BattlePeer;
using Util::JsonRPC;

// One handler call, copied field by field so that the checks do not depend on the BattleCommand
// after its delivery. `how` tells which kind of handler was called.
struct Seen {
    std::string how;
    std::string name;
    std::string param;
    unsigned userID;
};

// Points at the running fixture's list, because a plain function pointer cannot capture it. It is
// null outside a CommandLayerTest, and the handlers do not check for that.
std::vector<Seen>* gSeen = nullptr;

void staticHandler(BattleCommand* c) { gSeen->push_back({"static", c->name, c->param, c->userID}); }

class Target : public engine::Ref {
public:
    void onCommand(BattleCommand* c) { gSeen->push_back({"member", c->name, c->param, c->userID}); }
};

// Reduces the calls to their parameter texts in delivery order, which is what the ordering tests
// compare.
std::vector<std::string> params(const std::vector<Seen>& seen) {
    std::vector<std::string> out;
    for (const Seen& s : seen) out.push_back(s.param);
    return out;
}

// One "battleCommand" params array as a battle server sends it.
Json::Value message(const char* name, const std::string& paramJson, const char* serverTime) {
    // `paramJson` is parsed, so a string parameter needs its own quotes. A null `serverTime`
    // leaves the member out altogether, and the layer then gives the command key 1.
    Json::Value m(Json::objectValue);
    m["command"] = name;
    m["param"] = testkit::parseJson(paramJson);
    if (serverTime) m["serverTime"] = serverTime;
    Json::Value array(Json::arrayValue);
    array.append(m);
    return array;
}

class CommandLayerTest : public testkit::EngineTest {
protected:
    // gSeen is set before the scene starts, so no handler can run without a list to write to.
    void SetUp() override {
        EngineTest::SetUp();
        gSeen = &seen;
        scene = startScene();
    }
    // The engine goes down first; a handler called during that teardown would still find the list.
    void TearDown() override {
        EngineTest::TearDown();
        gSeen = nullptr;
    }
    // The returned pointer does not own the layer. The scene holds it from addChild on, and it
    // stays valid until it is removed from there or the engine is torn down.
    BattleCommandLayer* offline(unsigned userID = 3) {
        BattleCommandLayer* layer = BattleCommandLayer::createForClientOffline(userID);
        scene->addChild(layer);
        return layer;
    }
    // Enters where a received message would, past the sending side. The JSON array ends with this
    // call while delivery comes later, so the queued command must carry its own parameter text.
    void feed(BattleCommandLayer* layer, const char* name, const std::string& param, const char* serverTime,
              unsigned userID = 0) {
        Json::Value array = message(name, param, serverTime);
        layer->battleCommandCallback(&array, userID);
    }

    engine::Scene* scene = nullptr;
    std::vector<Seen> seen;
    Target target;
};

// The key is the number in the last eight characters: "1700000123456" ends in 00123456 and gives
// 123456. Another length, or a non-digit among the characters, gives 1. Key 0 is a real result, so
// it does not mark a bad time.
TEST(CommandLayerTimeKey, LastEightDigitsOfThirteenOrFourteenCharacters) {
    struct Case {
        const char* text;
        uint32_t key;
    };
    const Case cases[] = {
        {"1700000123456", 123456},    {"17000001234567", 1234567}, {"1799999999999", 99999999},
        {"170000012345", 1},          {"170000012345678", 1},      {"", 1},
        {"17000001234x6", 1},         {"1700000-12345", 1},        {"1700000000000", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BattleCommandLayer::timeKeyOf(c.text), c.key);
    }
    // A shorter text or one with a non-digit would make timeKeyOf fall back to 1.
    const std::string now = BattleCommandLayer::getLocalTime();
    EXPECT_GE(now.size(), 13u);
    EXPECT_EQ(now.find_first_not_of("0123456789"), std::string::npos);
}

// Each parameter is the command's arrival number. Keys 7, 1, 7, 1 therefore come out as 1, 3, 0,
// 2: both commands with key 1 in arrival order, then both with key 7.
TEST_F(CommandLayerTest, QueueOrdersByKeyWithEqualKeysInArrivalOrder) {
    struct Case {
        std::vector<uint32_t> keys;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {{5, 3}, {"1", "0"}},
        {{2, 2, 2}, {"0", "1", "2"}},
        {{7, 1, 7, 1}, {"1", "3", "0", "2"}},
        {{4294967295u, 0}, {"1", "0"}},  // unsigned: the largest key sorts last
    };
    BattleCommandLayer* layer = offline();
    layer->setCommandCallbackStatic("ServerCmd", staticHandler);
    // The layer is shared by the cases, so each must leave its queue empty for the next.
    for (const Case& c : cases) {
        seen.clear();
        for (size_t i = 0; i < c.keys.size(); ++i) {
            layer->addCommand("ServerCmd", Json::Value(std::to_string(i)), c.keys[i], 0);
        }
        layer->update(0);
        std::vector<std::string> expected;
        // Handlers receive JSON text, so a string value arrives with its quotes.
        for (const std::string& s : c.order) expected.push_back("\"" + s + "\"");
        EXPECT_EQ(params(seen), expected);
        EXPECT_EQ(layer->getQueueLength(), 0u);
    }
}

TEST_F(CommandLayerTest, ServerMessagesSortByTheirKeySoAWrapComesFirst) {
    // Online ordering is the server's key: one sent just after the wrap
    // sorts before one sent just before it in the same delivery.
    BattleCommandLayer* layer = offline();
    layer->setCommandCallbackStatic("ServerCmd", staticHandler);
    // The two times give the keys 99999999 and 5, so the later one is delivered first.
    layer->addCommand("ServerCmd", Json::Value("before"), BattleCommandLayer::timeKeyOf("1700099999999"), 0);
    layer->addCommand("ServerCmd", Json::Value("after"), BattleCommandLayer::timeKeyOf("1700100000005"), 0);
    layer->update(0);
    EXPECT_EQ(params(seen), (std::vector<std::string>{"\"after\"", "\"before\""}));
}

// Messages that enter an offline layer through battleCommandCallback are appended, not sorted.
// Their keys here are 99999999, 5 and 1, which sorting would turn into 3, 2, 1. The explicit
// addCommand calls of the tests above do sort by key.
TEST_F(CommandLayerTest, LoopBackKeepsSendingOrderAcrossTheWrap) {
    BattleCommandLayer* layer = offline();
    layer->setCommandCallbackStatic("ServerCmd", staticHandler);
    feed(layer, "ServerCmd", "{\"n\":1}", "1700099999999");
    feed(layer, "ServerCmd", "{\"n\":2}", "1700100000005");
    feed(layer, "ServerCmd", "{\"n\":3}", nullptr);
    ASSERT_EQ(layer->getQueueLength(), 3u);
    EXPECT_EQ(layer->getCommandQueue().front()->timeKey, 99999999u);
    EXPECT_EQ(layer->getCommandQueue().back()->timeKey, 1u);
    layer->update(0);
    EXPECT_EQ(params(seen), (std::vector<std::string>{"{\"n\":1}", "{\"n\":2}", "{\"n\":3}"}));
}

TEST_F(CommandLayerTest, LoopBackQueuesInTheSendAndDeliversOnTheNextFrame) {
    BattleCommandLayer* layer = offline();
    layer->setCommandCallbackStatic("ClientCmd", staticHandler);
    // battleCommand is static and takes no layer; it finds the live one itself. The command is
    // queued within this call and no handler runs yet.
    BattleCommandLayer::battleCommand("ClientCmd", testkit::parseJson("{\"cmd\":\"smnU\",\"b\":[1, 2]}"), 42);
    ASSERT_EQ(layer->getQueueLength(), 1u);
    EXPECT_TRUE(seen.empty());
    pump.step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].name, "ClientCmd");
    // The parameter is written out anew: object members come sorted by name and the space in the
    // array is gone.
    EXPECT_EQ(seen[0].param, "{\"b\":[1,2],\"cmd\":\"smnU\"}");
    EXPECT_EQ(seen[0].userID, 42u);
    pump.step();
    EXPECT_EQ(seen.size(), 1u);  // delivered once
}

// A command queued by a handler must not join the batch being delivered. Otherwise two sides that
// answer each other could keep a single update running without end.
TEST_F(CommandLayerTest, AnswersSentDuringDeliveryWaitForTheNextDelivery) {
    BattleCommandLayer* layer = offline();
    layer->setCommandHandler("ClientCmd", [&](BattleCommand* c) {
        seen.push_back({"server", c->name, c->param, c->userID});
        BattleCommandLayer::battleCommand("ServerCmd", Json::Value("answer"), 0);
    });
    layer->setCommandCallbackStatic("ServerCmd", staticHandler);
    BattleCommandLayer::battleCommand("ClientCmd", Json::Value("request"), 9);
    // This step delivers the request; the answer sent by its handler is left in the queue.
    pump.step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].how, "server");
    EXPECT_EQ(layer->getQueueLength(), 1u);
    pump.step();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].param, "\"answer\"");
}

// A name has three independent handler slots, and one command goes to each filled slot in turn. A
// command that finds no handler still leaves the queue, so nothing piles up.
TEST_F(CommandLayerTest, HandlersRunStaticThenMemberThenCallableAndUnknownNamesAreDropped) {
    BattleCommandLayer* layer = offline();
    layer->setCommandCallbackStatic("ServerCmd", staticHandler);
    layer->setCommandCallback("ServerCmd", &target, battlecommand_selector(Target::onCommand));
    layer->setCommandHandler("ServerCmd", [&](BattleCommand* c) { seen.push_back({"callable", c->name, "", 0}); });
    layer->setCommandCallback("Other", nullptr, battlecommand_selector(Target::onCommand));
    feed(layer, "ServerCmd", "1", nullptr);
    feed(layer, "Unknown", "2", nullptr);
    feed(layer, "Other", "3", nullptr);  // a null target is not called
    layer->update(0);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].how, "static");
    EXPECT_EQ(seen[1].how, "member");
    EXPECT_EQ(seen[2].how, "callable");
    EXPECT_EQ(layer->getQueueLength(), 0u);
    // Replacing a name's handler.
    seen.clear();
    // Passing null empties a slot without touching the others, so the callable is the one left.
    layer->setCommandCallbackStatic("ServerCmd", nullptr);
    layer->setCommandCallback("ServerCmd", nullptr, nullptr);
    feed(layer, "ServerCmd", "4", nullptr);
    layer->update(0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].how, "callable");
}

TEST_F(CommandLayerTest, MalformedMessagesAreDroppedWithoutHarm) {
    BattleCommandLayer* layer = offline();
    layer->setCommandCallbackStatic("ServerCmd", staticHandler);
    // A usable message is an array whose first element is an object with a string "command". Each
    // text breaks that in its own way, and none may reach the queue.
    const char* bad[] = {
        "null", "5", "{}", "[]", "[1]", "[{}]", "[{\"command\":5}]", "[{\"command\":[\"ServerCmd\"]}]",
        "[\"ServerCmd\"]",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        Json::Value v = testkit::parseJson(text);
        layer->battleCommandCallback(&v, 1);
        EXPECT_EQ(layer->getQueueLength(), 0u);
    }
    layer->battleCommandCallback(nullptr, 1);
    EXPECT_EQ(layer->getQueueLength(), 0u);
    // A message without "param" carries null; a numeric "serverTime" reads as its digits.
    Json::Value ok = testkit::parseJson("[{\"command\":\"ServerCmd\",\"serverTime\":1700000000005}]");
    // 1700000000005 has thirteen digits, the last eight of which are 00000005, so the key is 5.
    layer->battleCommandCallback(&ok, 1);
    ASSERT_EQ(layer->getQueueLength(), 1u);
    EXPECT_EQ(layer->getCommandQueue().front()->timeKey, 5u);
    layer->update(0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].param, "null");
}

TEST_F(CommandLayerTest, NothingIsSentWithoutALiveLayer) {
    static int sCalls = 0;
    // The static keeps its value if the test is repeated in one process. It has to be static
    // because a lambda with captures does not convert to a plain function pointer.
    sCalls = 0;
    // Counts calls of the receiving side, so a command that looped back without a layer would show
    // up.
    JsonRPC::setRPCStatic("battleCommand", [](Json::Value*, unsigned) { ++sCalls; });
    BattleCommandLayer::battleCommand("ClientCmd", Json::Value(1), 0);
    EXPECT_EQ(BattleCommandLayer::msiInstanceCount, 0);
    EXPECT_EQ(sCalls, 0);
    {
        BattleCommandLayer* layer = offline();
        EXPECT_EQ(BattleCommandLayer::msiInstanceCount, 1);
        layer->removeFromParent();
        pump.step();  // the autorelease pool lets it go
    }
    // With the last layer gone the current pointer must be null too, or the next battleCommand
    // would reach a destroyed object.
    EXPECT_EQ(BattleCommandLayer::msiInstanceCount, 0);
    EXPECT_EQ(BattleCommandLayer::getCurrent(), nullptr);
    BattleCommandLayer::battleCommand("ClientCmd", Json::Value(1), 0);
    EXPECT_EQ(sCalls, 0);
    // Takes the counter out again, so that messages in later tests do not end up in it.
    JsonRPC::setRPCStatic("battleCommand", nullptr);
}

// connectHost routes what the host sends into the layer under the name "ServerCmd". The user comes
// from the command's own "userID" member, here 4, and not from the layer, which was created for
// user 3.
TEST_F(CommandLayerTest, TheHostsCommandsLoopBackToItsServerCmdHandler) {
    BattleCommandLayer* layer = offline();
    layer->setCommandCallbackStatic("ServerCmd", staticHandler);
    testkit::RecordingHost host;
    BattleCommandLayer::connectHost(&host);
    host.sendServerCmd(testkit::parseJson("{\"cmd\":\"nop\",\"userID\":4}"));
    pump.step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].name, "ServerCmd");
    EXPECT_EQ(seen[0].param, "{\"cmd\":\"nop\",\"userID\":4}");
    EXPECT_EQ(seen[0].userID, 4u);
    EXPECT_EQ(host.getSentServerCmds().size(), 1u);  // still recorded
}

// --- online, against a loopback battle peer -----------------------------------------

class CommandLayerOnline : public CommandLayerTest {
protected:
    // The assertion is fatal, so the test body is skipped when the peer cannot listen.
    void SetUp() override {
        CommandLayerTest::SetUp();
        ASSERT_TRUE(peer.start());
    }
    // The client side is torn down while the peer is still running, and the peer stops last.
    void TearDown() override {
        CommandLayerTest::TearDown();
        peer.stop();
    }
    // Runs frames until `pred` holds and returns false after about two seconds. The condition is
    // tested before each frame, so one that already holds costs nothing. The short sleep gives the
    // socket traffic real time to arrive, which frames alone would not.
    template <class Pred>
    bool frames(Pred pred, int timeoutMs = 2000) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            pump.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Returns null if any stage fails. The layer joins the scene before the first frame, since the
    // autorelease pool would otherwise drop it. Both ends are awaited: the client may count as
    // connected before the peer has accepted it, and the peer could not send to it until then.
    BattleCommandLayer* connect(unsigned userID) {
        BattleCommandLayer* layer =
            BattleCommandLayer::createForClientOnline(peer.host().c_str(), peer.port(), 0, 0, userID);
        if (layer == nullptr) return nullptr;
        scene->addChild(layer);
        if (!frames([] { return JsonRPC::getStatus() == JsonRPC::kStatusConnected; })) return nullptr;
        if (!peer.waitForClient()) return nullptr;
        return layer;
    }
    // Builds the text of one incoming message; the ordering test joins several of them into a
    // single packet.
    static std::string line(const char* name, const std::string& param, const char* serverTime) {
        Json::Value root(Json::objectValue);
        root["method"] = "battleCommand";
        root["params"] = message(name, param, serverTime);
        return Util::JsonValue::toCompactString(root, true);
    }
    BattlePeer peer;
};

TEST_F(CommandLayerOnline, SendsOneJsonRpcLine) {
    BattleCommandLayer* layer = connect(7);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isOnline());
    BattleCommandLayer::battleCommand("ClientCmd", testkit::parseJson("{\"cmd\":\"decJoin\"}"), 7);
    // Sending and receiving take an unknown number of frames, so the line is awaited and not
    // expected after one step.
    ASSERT_TRUE(frames([&] { return peer.receivedLines().size() >= 1; }));
    const Json::Value got = testkit::parseJson(peer.receivedLines()[0]);
    EXPECT_EQ(Util::JsonValue::getString(got, "method"), "battleCommand");
    // The user stands beside "method" at the top level, while name and parameter are inside the
    // params array.
    EXPECT_EQ(Util::JsonValue::getUInt(got, "userID"), 7u);
    const Json::Value& first = got["params"][0];
    EXPECT_EQ(Util::JsonValue::getString(first, "command"), "ClientCmd");
    EXPECT_EQ(Util::JsonValue::toCompactString(first["param"]), "{\"cmd\":\"decJoin\"}");
    EXPECT_FALSE(first.isMember("serverTime"));
    EXPECT_EQ(layer->getQueueLength(), 0u);  // nothing loops back online
}

// Sorting works within what is waiting at one delivery. The packet arrives as 5, 3, 3, 1 and is
// delivered as 1, 3, 3, 5; the fourteen-character time also ends in 00000003, so it ties with the
// one before it and stays behind it.
TEST_F(CommandLayerOnline, DeliversInKeyOrderAcrossFrames) {
    BattleCommandLayer* layer = connect(7);
    ASSERT_NE(layer, nullptr);
    layer->setCommandCallbackStatic("ServerCmd", staticHandler);
    // One packet: keys 5, 3, 3 and none (1).
    peer.sendBytes(line("ServerCmd", "\"k5\"", "1700000000005") + line("ServerCmd", "\"k3a\"", "1700000000003") +
                   line("ServerCmd", "\"k3b\"", "17000000000003") + line("ServerCmd", "\"k1\"", "12345"));
    ASSERT_TRUE(frames([&] { return seen.size() >= 4; }));
    EXPECT_EQ(params(seen), (std::vector<std::string>{"\"k1\"", "\"k3a\"", "\"k3b\"", "\"k5\""}));
    // A later frame's message comes after, whatever its key.
    peer.sendLine(Util::JsonValue::toCompactString(
        testkit::parseJson("{\"method\":\"battleCommand\",\"params\":[{\"command\":\"ServerCmd\",\"param\":0,"
                           "\"serverTime\":\"1700000000000\"}]}")));
    ASSERT_TRUE(frames([&] { return seen.size() >= 5; }));
    // Its key is 0, lower than the four before it, but those had already been delivered.
    EXPECT_EQ(seen[4].param, "0");
}

TEST_F(CommandLayerOnline, InitFailsWithoutAChannelToStart) {
    BattleCommandLayer* first = connect(1);
    ASSERT_NE(first, nullptr);
    // The battle socket is already taken: a second online layer cannot start.
    EXPECT_EQ(BattleCommandLayer::createForClientOnline(peer.host().c_str(), peer.port(), 0, 0, 1), nullptr);
    EXPECT_EQ(BattleCommandLayer::createForClientOnline(nullptr, 1, 0, 0, 1), nullptr);
    // The failed attempts must leave no trace: neither the count nor the current layer may change.
    EXPECT_EQ(BattleCommandLayer::msiInstanceCount, 1);
    EXPECT_EQ(BattleCommandLayer::getCurrent(), first);
}

}  // namespace

namespace {

// With the pool's hold gone, removeFromParent drops the last outside hold on a layer that is still
// inside its own update. The layer must therefore last until update returns, and the batch must be
// finished although the scene no longer has it.
TEST_F(CommandLayerTest, AHandlerMayRemoveTheLayerAndTheRestOfTheBatchIsStillDelivered) {
    BattleCommandLayer* layer = offline();
    layer->setCommandHandler("ServerCmd", [&](BattleCommand* c) {
        seen.push_back({"callable", c->name, c->param, c->userID});
        if (c->param == "1") layer->removeFromParent();  // the battle ends here
    });
    pump.step();  // only the scene holds the layer now
    feed(layer, "ServerCmd", "1", nullptr);
    feed(layer, "ServerCmd", "2", nullptr);
    layer->update(0);
    EXPECT_EQ(params(seen), (std::vector<std::string>{"1", "2"}));
    // The count is 0 without another frame, so `layer` must not be used after the update above.
    EXPECT_EQ(BattleCommandLayer::msiInstanceCount, 0);
}

TEST_F(CommandLayerTest, RemoveCommandTakesEveryOccurrenceOut) {
    BattleCommandLayer* layer = offline();
    layer->setCommandCallbackStatic("ServerCmd", staticHandler);
    auto* twice = new BattleCommand(0, "ServerCmd", "\"twice\"", 4);
    // The queue takes the same pointer twice and does not filter duplicates, while the null below
    // is ignored. That makes three entries.
    layer->addCommand(twice);
    layer->addCommand("ServerCmd", Json::Value("other"), 4, 0);
    layer->addCommand(twice);
    layer->addCommand(nullptr);
    ASSERT_EQ(layer->getQueueLength(), 3u);
    // Both entries go in one call, but the command itself is not deleted. Its owner may delete it
    // only after this, or the queue would keep pointers to a dead object.
    layer->removeCommand(twice);
    EXPECT_EQ(layer->getQueueLength(), 1u);
    delete twice;
    layer->update(0);
    EXPECT_EQ(params(seen), (std::vector<std::string>{"\"other\""}));
}

}  // namespace
