/*
 * Drives the line-based JSON channel at three levels. Pure calls check how received bytes are cut
 * into lines and how outgoing lines are written, dispatch tests feed single lines to registered
 * handlers, and channel tests run the real socket against a loopback peer that plays a script on
 * its own thread. JsonRPC keeps its state in static members, so the fixtures reset the engine
 * around their tests, and a Recorder notes what reaches the member handler. Channel tests mix two
 * kinds of time: frames are stepped by hand, while network arrival needs real milliseconds, so
 * they step and sleep until a condition holds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Battle/Scene/BattleSceneError.h"
#include "Util/net/BSDSocket2.h"
#include "TileFadeTransition.h"
#include "Util/net/JsonRPC.h"
#include "engine/base/ResetRegistry.h"
#include "engine/net/SocketWaits.h"
#include "engine/scene/Scene.h"
#include "shared/ZUDUSocket/ZUDUSocket.h"
#include "support/BattlePeer.h"
#include "support/EngineTest.h"

namespace {

using testkit::BattlePeer;
using Util::JsonRPC;

// With an empty indentation the writer puts the whole value on one line without spaces, so a
// result can be compared with a literal such as [1,null].
std::string compact(const Json::Value& v) {
    Json::StreamWriterBuilder b;
    b["indentation"] = "";
    return Json::writeString(b, v);
}

// Holds the params as text made during the call, so a record stays readable whatever happens to
// the Json::Value after the handler returns.
struct Call {
    std::string params;
    unsigned userID;
};

// The member handler: records each dispatched message.
class Recorder : public engine::Ref {
public:
    Recorder() = default;
    void onMessage(Json::Value* params, unsigned userID) {
        calls.push_back({params ? compact(*params) : "<none>", userID});
        if (onCall) onCall();
    }
    std::vector<Call> calls;
    std::function<void()> onCall;
};

// --- the line reader ---------------------------------------------------------------

TEST(JsonRPCCutLines, CutsCompleteLinesAndKeepsTheTail) {
    // remainder is what an earlier receive left over and data is the new bytes; lines and rest are
    // the expected output of joining and cutting the two.
    struct Case {
        std::string remainder, data;
        std::vector<std::string> lines;
        std::string rest;
    };
    // A kept line includes its line feed. In the second row the carried {"c" and the new :3} with
    // its line feed join into one line and leave nothing over. The kept pieces begin with { and
    // end with } directly before the line feed, so a carriage return there, a lone {, an array or
    // a leading zz gets the piece dropped. Bytes after the last line feed become the new
    // remainder, even when they already look like a whole object.
    const Case cases[] = {
        {"", "{\"a\":1}\n{\"b\":2}\n{\"c\"", {"{\"a\":1}\n", "{\"b\":2}\n"}, "{\"c\""},
        {"{\"c\"", ":3}\n", {"{\"c\":3}\n"}, ""},
        {"{\"a\":1}", "\n{\"b\":2}\n", {"{\"a\":1}\n", "{\"b\":2}\n"}, ""},
        {"", "{}\n", {"{}\n"}, ""},
        {"", "{\"a\":1}", {}, "{\"a\":1}"},
        // Finished pieces that are not lines of the protocol are dropped, not kept.
        {"", "junk\n{\"a\":1}\n", {"{\"a\":1}\n"}, ""},
        {"", "{\"a\":1}\r\n\n{\n[1]\n", {}, ""},
        {"zz", "{\"a\":1}\n", {}, ""},
        {"", "", {}, ""},
        {"", "\n\n{", {}, "{"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remainder + "|" + c.data);
        // The remainder is both input and output, so each case works on its own copy and the table
        // stays constant.
        std::string remainder = c.remainder;
        std::vector<std::string> lines;
        EXPECT_TRUE(JsonRPC::cutLines(remainder, c.data.data(), c.data.size(), lines));
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(remainder, c.rest);
    }
}

TEST(JsonRPCCutLines, AnOverlongTailIsAnError) {
    // The limit passed below is 5. These 4 characters plus "c" make 5, which is still accepted;
    // adding "d" makes 6, which fails and also empties the remainder.
    std::string remainder = "{\"ab";
    std::vector<std::string> lines;
    EXPECT_TRUE(JsonRPC::cutLines(remainder, "c", 1, lines, 5));
    EXPECT_EQ(remainder, "{\"abc");
    EXPECT_FALSE(JsonRPC::cutLines(remainder, "d", 1, lines, 5));
    EXPECT_EQ(remainder, "");
    // Complete lines of any length are fine; only the unfinished tail counts.
    std::string longLine = "{\"k\":\"" + std::string(50, 'x') + "\"}\n";
    // The line has 59 bytes against a limit of 5 and still passes. It also shows that the failed
    // call left nothing behind that could be glued to its front.
    EXPECT_TRUE(JsonRPC::cutLines(remainder, longLine.data(), longLine.size(), lines, 5));
    EXPECT_EQ(lines.size(), 1u);
}

// --- writing lines -----------------------------------------------------------------

TEST(JsonRPCMakeJson, UserIdAndCompactText) {
    // current is the user id stored for the channel, given is the one passed with the call.
    struct Case {
        unsigned current, given;
        const char* expected;
    };
    // A nonzero given id wins, otherwise the channel's id is used, and when both are 0 the field
    // is left out: 3 and 7 write 7, 3 and 0 write 3, 0 and 0 write no userID.
    const Case cases[] = {
        {0, 0, "{\"method\":\"battleCommand\",\"params\":{\"a\":[1,\"x\"]}}\n"},
        {3, 7, "{\"method\":\"battleCommand\",\"params\":{\"a\":[1,\"x\"]},\"userID\":7}\n"},
        {0, 7, "{\"method\":\"battleCommand\",\"params\":{\"a\":[1,\"x\"]},\"userID\":7}\n"},
        {3, 0, "{\"method\":\"battleCommand\",\"params\":{\"a\":[1,\"x\"]},\"userID\":3}\n"},
    };
    Json::Value params;
    params["a"].append(1);
    params["a"].append("x");
    for (const Case& c : cases) {
        JsonRPC::currentUserID = c.current;
        std::string out;
        // The text is delivered twice, through the returned pointer and in out, and both must
        // agree; later tests pass the pointer straight to send and read the string afterwards.
        EXPECT_STREQ(JsonRPC::makeJson(out, "battleCommand", &params, c.given), c.expected);
        EXPECT_EQ(out, c.expected);
    }
    // The id is static and outlives the test. Left at 3, it would add a userID to lines that other
    // tests expect without one.
    JsonRPC::currentUserID = 0;
}

// The receiver splits on line feeds, so a raw one inside a string would cut the message in two.
// The writer must escape it as a backslash and an n. The second call reuses out and shows that the
// text is replaced, not appended, and that null params are written as JSON null.
TEST(JsonRPCMakeJson, OneLineFeedAtTheEndOnly) {
    Json::Value params;
    params["text"] = "two\nlines";
    std::string out;
    JsonRPC::makeJson(out, "m", &params, 0);
    EXPECT_EQ(out, "{\"method\":\"m\",\"params\":{\"text\":\"two\\nlines\"}}\n");
    JsonRPC::makeJson(out, "m", nullptr, 0);
    EXPECT_EQ(out, "{\"method\":\"m\",\"params\":null}\n");
}

// --- dispatching one line --------------------------------------------------------

class JsonRPCDispatch : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset has to come before the registration, because it also clears registered
        // handlers.
        engine::resetAllState();
        JsonRPC::setRPC("battleCommand", &recorder, jsonrpc_selector(Recorder::onMessage));
    }
    // JsonRPC holds the address of recorder, which dies with the fixture; the reset drops that
    // registration first.
    void TearDown() override { engine::resetAllState(); }
    Recorder recorder;
};

TEST_F(JsonRPCDispatch, ParamsObjectsBecomeArraysAndUserIdIsRead) {
    struct Case {
        std::string line;
        const char* params;  // null: nothing is dispatched
        unsigned userID;
    };
    // Shared start of most lines; each row adds the remaining members and the closing brace. The
    // row with a NUL byte is assembled from std::string parts because a plain C string would end
    // at that byte.
    const std::string m = "{\"method\":\"battleCommand\",";
    // An object in params turns into an array read by the keys "0", "1" and so on, with as many
    // slots as it has members. {"0":1,"2":3} has two members, so slots 0 and 1 are read: slot 1 is
    // missing and becomes null, and the 3 under "2" is not reached. Key order in the text does not
    // matter. Params that are no object pass unchanged. For userID, 1.5 and true give 1, while -3
    // and the string "9" give 0. Text after the first complete object is ignored, and the 5000
    // nested arrays are too deep to parse.
    const Case cases[] = {
        {m + "\"params\":{\"0\":\"a\",\"1\":{\"b\":2}},\"userID\":5}\n", "[\"a\",{\"b\":2}]", 5},
        {m + "\"params\":{\"1\":\"b\",\"0\":\"a\"}}\n", "[\"a\",\"b\"]", 0},
        {m + "\"params\":{\"0\":1,\"2\":3}}\n", "[1,null]", 0},
        {m + "\"params\":{}}\n", "[]", 0},
        {m + "\"params\":[1,2],\"userID\":4294967295}\n", "[1,2]", 4294967295u},
        {m + "\"params\":\"s\",\"userID\":-3}\n", "\"s\"", 0},
        {m + "\"params\":7,\"userID\":\"9\"}\n", "7", 0},
        {m + "\"userID\":1.5}\n", "null", 1},
        {m + "\"userID\":true}\n", "null", 1},
        {m + "\"params\":{\"0\":1}} {\"params\":2}\n", "[1]", 0},
        {m + std::string("\"params\":{\"0\":\"nul") + '\0' + "\"}}\n", "[\"nul\\u0000\"]", 0},
        // Not dispatched: a method nobody registered, none, or a line that does not parse.
        {"{\"method\":\"x\",\"params\":{\"0\":\"a\"},\"userID\":5}\n", nullptr, 0},
        {"{\"params\":{\"1\":\"b\",\"0\":\"a\"}}\n", nullptr, 0},
        {"{\"method\":7,\"params\":1}\n", nullptr, 0},
        {m + "\"params\":{\"0\":1}\n", nullptr, 0},
        {"{bad}\n", nullptr, 0},
        {m + "\"p\":" + std::string(5000, '[') + std::string(5000, ']') + "}\n", nullptr, 0},
    };
    for (const Case& c : cases) {
        // Cut to 60 characters so that the deeply nested row does not flood a failure message.
        SCOPED_TRACE(c.line.substr(0, 60));
        recorder.calls.clear();
        JsonRPC::callJsonRPC(c.line);
        if (!c.params) {
            EXPECT_TRUE(recorder.calls.empty());
            continue;
        }
        // Must be an ASSERT, since the next lines index the first element.
        ASSERT_EQ(recorder.calls.size(), 1u);
        EXPECT_EQ(recorder.calls[0].params, c.params);
        EXPECT_EQ(recorder.calls[0].userID, c.userID);
    }
}

// A static handler is a plain function without an object to write to, so its record is a global.
// The test that reads it clears it first.
std::vector<std::string> gStaticCalls;
void staticHandler(Json::Value* params, unsigned userID) {
    gStaticCalls.push_back((params ? compact(*params) : "<none>") + "/" + std::to_string(userID));
}

TEST_F(JsonRPCDispatch, StaticHandlerRunsFirstAndClearRemovesBoth) {
    std::vector<std::string> order;
    gStaticCalls.clear();
    JsonRPC::setRPCStatic("battleCommand", staticHandler);
    // Notes how many static calls had happened when the member handler ran. "member after 1" for
    // the first message proves the order; with the member handler first it would read "member
    // after 0".
    recorder.onCall = [&] { order.push_back("member after " + std::to_string(gStaticCalls.size())); };
    JsonRPC::callRPC("battleCommand", nullptr, 2);
    Json::Value p(1);
    JsonRPC::callRPC("battleCommand", &p, 2);
    EXPECT_EQ(gStaticCalls, (std::vector<std::string>{"<none>/2", "1/2"}));
    EXPECT_EQ(order, (std::vector<std::string>{"member after 1", "member after 2"}));
    JsonRPC::callRPC("anything", &p, 2);
    EXPECT_EQ(gStaticCalls.size(), 2u) << "a method nobody registered reaches no handler";
    // The static and the member handler each have their own method name. The static one now
    // listens to "ping" while the recorder stays on "battleCommand", so the ping leaves the
    // recorder's count at 2.
    JsonRPC::setRPCStatic("ping", staticHandler);
    JsonRPC::callJsonRPC("{\"method\":\"ping\",\"params\":3}\n");
    EXPECT_EQ(gStaticCalls.back(), "3/0");
    EXPECT_EQ(recorder.calls.size(), 2u) << "each handler hears only its own method";
    JsonRPC::clearRPC();
    JsonRPC::callJsonRPC("{\"method\":\"battleCommand\",\"params\":1}\n");
    EXPECT_EQ(gStaticCalls.size(), 3u);
    EXPECT_EQ(recorder.calls.size(), 2u);
}

// --- the channel against a loopback battle peer -------------------------------------

class JsonRPCChannel : public testkit::EngineTest {
protected:
    void SetUp() override {
        // The base setup has to run before startScene, which needs a running engine.
        EngineTest::SetUp();
        scene = startScene();
        ASSERT_TRUE(peer.start());
    }
    void TearDown() override {
        EngineTest::TearDown();
        peer.stop();
    }

    // Opens the channel with the recorder as the member handler.
    void open(BattlePeer& to, unsigned userID = 0) {
        // ASSERT macros return from the enclosing function and therefore need a void one, which is
        // why these helpers return nothing. A failed ASSERT leaves the helper, not the test that
        // called it.
        ASSERT_NE(JsonRPC::start(scene, to.host().c_str(), to.port(), userID), nullptr);
        JsonRPC::setRPC("battleCommand", &recorder, jsonrpc_selector(Recorder::onMessage));
    }
    // Opens the channel to a peer whose listen queue `filler` fills, so that its handshake hangs.
    void openHanging(BattlePeer& busy, ZUDUSocket& filler) {
        // With no backlog and no accepting, the one connection made by filler occupies the queue,
        // and the next handshake stays unanswered. Both settings are made before start, and filler
        // must live as long as the hang is needed because it holds the place.
        busy.setBacklog(0);
        busy.setAccepting(false);
        ASSERT_TRUE(busy.start());
        ASSERT_EQ(filler.connectV4V6(busy.host(), busy.port(), true), 0);
        ASSERT_TRUE(frames([&] { return filler.pollConnect() == 1; }));
        open(busy);
    }
    // A new case of a table: the process's state as at the start of a test.
    void startAgain() {
        // The recorder belongs to the fixture and not to the engine, so the reset does not touch
        // it and it is cleared by hand. scene is fetched anew because the old pointer belongs to
        // the state before the reset.
        engine::resetAllState();
        EngineTest::SetUp();
        scene = startScene();
        recorder.calls.clear();
    }
    void openConnected(BattlePeer& to) {
        open(to);
        // Waits for both ends. The client can count as connected before the peer's thread has
        // accepted it, and a script step needs an accepted client.
        ASSERT_TRUE(frames([] { return JsonRPC::getStatus() == JsonRPC::kStatusConnected; }));
        ASSERT_TRUE(to.waitForClient());
    }
    // Steps frames, with short real sleeps for the peer's thread, until the
    // predicate holds or a second has passed.
    template <class Pred>
    bool frames(Pred pred, int timeoutMs = 1000) {
        // The deadline uses real time, independent of the engine's clock. The predicate is tested
        // before the first step, so a condition that already holds costs no frame.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            pump.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // The standard transition takes 0.6 s.
    void reachErrorScene() { pump.runSeconds(0.8f); }
    // False on the starting scene and also during the transition, because the running scene is
    // then the transition, which has no error layer as a child.
    bool onErrorScene() {
        engine::Scene* running = director()->getRunningScene();
        return running && running != scene && running->getChildOfType<BattleSceneError>() != nullptr;
    }
    // Leaves out the user ids so that a whole batch can be compared with a short list of strings.
    std::vector<std::string> paramsSeen() const {
        std::vector<std::string> out;
        for (const Call& c : recorder.calls) out.push_back(c.params);
        return out;
    }

    // The scene that counts as "not the error scene" for onErrorScene. A test that carries on from
    // another scene must update it.
    engine::Scene* scene = nullptr;
    BattlePeer peer;
    Recorder recorder;
};

TEST_F(JsonRPCChannel, StartConnectsWithoutWaitingAndAddsOnePollingNode) {
    // Nodes are counted relative to this value, so the check does not depend on the absolute
    // number alive at the start.
    const int nodesBefore = JsonRPC::JsonRPCNode::msiInstanceCount;
    Util::BSDSocket2* holder = JsonRPC::start(scene, peer.host().c_str(), peer.port(), 42);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder, Util::BSDSocket2::getInstance());
    EXPECT_STREQ(holder->host, peer.host().c_str());
    EXPECT_EQ(holder->port, peer.port());
    EXPECT_EQ(JsonRPC::currentUserID, 42u);
    EXPECT_EQ(JsonRPC::getLastSocketErr(), 0);
    EXPECT_EQ(JsonRPC::JsonRPCNode::msiInstanceCount, nodesBefore + 1);
    ASSERT_NE(JsonRPC::currentNode, nullptr);
    EXPECT_EQ(JsonRPC::currentNode->getParent(), scene);
    // A loopback connect may be complete by the time start returns, so either started or connected
    // is accepted here; the check relies on connected being the larger value.
    EXPECT_GE(JsonRPC::getStatus(), JsonRPC::kStatusStarted);
    ASSERT_TRUE(frames([] { return JsonRPC::getStatus() == JsonRPC::kStatusConnected; }));
    EXPECT_TRUE(holder->connected);
    EXPECT_TRUE(peer.waitForClient());
}

TEST_F(JsonRPCChannel, StartWhileStartedReturnsNullAndChangesNothing) {
    openConnected(peer);
    const int nodes = JsonRPC::JsonRPCNode::msiInstanceCount;
    JsonRPC::JsonRPCNode* node = JsonRPC::currentNode;
    // The port and the id 99 differ from the running channel's values, so anything the refused
    // call had taken over would show below.
    EXPECT_EQ(JsonRPC::start(scene, "127.0.0.1", 1, 99), nullptr);
    EXPECT_EQ(JsonRPC::getStatus(), JsonRPC::kStatusConnected);
    EXPECT_EQ(JsonRPC::currentUserID, 0u);
    EXPECT_EQ(JsonRPC::currentNode, node);
    EXPECT_EQ(JsonRPC::JsonRPCNode::msiInstanceCount, nodes);
    EXPECT_EQ(peer.connectionCount(), 1);
}

TEST_F(JsonRPCChannel, LinesSentRightAfterStartArriveOnceConnected) {
    // The channel's id is 8. The first line passes 0 and takes 8, the second passes 9 and keeps
    // it.
    open(peer, 8);
    Json::Value params;
    params["join"] = 1;
    std::string line;
    JsonRPC::send(JsonRPC::makeJson(line, "battleCommand", &params, 0));
    JsonRPC::send(JsonRPC::makeJson(line, "battleCommand", &params, 9));
    // Neither send waited for the connection, so the lines may have been queued until it stood.
    // The peer reports lines without their line feed.
    ASSERT_TRUE(frames([&] { return peer.receivedLines().size() == 2; }));
    EXPECT_EQ(peer.receivedLines(), (std::vector<std::string>{
                                        "{\"method\":\"battleCommand\",\"params\":{\"join\":1},\"userID\":8}",
                                        "{\"method\":\"battleCommand\",\"params\":{\"join\":1},\"userID\":9}"}));
    EXPECT_EQ(JsonRPC::getLastSocketErr(), 0);
}

TEST_F(JsonRPCChannel, StartRegistersTheConnectedCallbackAsStaticHandler) {
    open(peer);
    EXPECT_EQ(JsonRPC::rpcJsonStatic, &JsonRPC::connectedCallback);
    EXPECT_TRUE(JsonRPC::callJsonRPCFlag);
    // Puts the status back by hand. No frame runs before the check, so connectedCallback, reached
    // through the dispatched line, is what sets it to connected. The recorder hears the same line
    // because the static handler does not consume it.
    JsonRPC::status = JsonRPC::kStatusStarted;
    JsonRPC::callJsonRPC("{\"method\":\"battleCommand\",\"params\":1}\n");
    EXPECT_EQ(JsonRPC::getStatus(), JsonRPC::kStatusConnected);
    EXPECT_EQ(recorder.calls.size(), 1u);
}

TEST_F(JsonRPCChannel, LinesCrossFrameAndPacketBoundaries) {
    openConnected(peer);
    // Two whole lines and the start of a third go out together. The pause keeps the end of the
    // third out of the same receive, which leaves time to look at the remainder between the two
    // halves.
    peer.sendBytes("{\"method\":\"battleCommand\",\"params\":{\"0\":1}}\n{\"method\":\"battleCommand\",\"params\":{\"0\":2}}\n{\"method\":\"battleCommand\",\"params\":{\"0\"")
        .pause(150)
        .sendBytes(":3}}\n");
    ASSERT_TRUE(frames([&] { return recorder.calls.size() >= 2; }));
    EXPECT_EQ(paramsSeen(), (std::vector<std::string>{"[1]", "[2]"}));
    EXPECT_EQ(JsonRPC::excessString, "{\"method\":\"battleCommand\",\"params\":{\"0\"");
    ASSERT_TRUE(frames([&] { return recorder.calls.size() >= 3; }));
    EXPECT_EQ(paramsSeen(), (std::vector<std::string>{"[1]", "[2]", "[3]"}));
    EXPECT_EQ(JsonRPC::excessString, "");
}

TEST_F(JsonRPCChannel, ALineCutBeforeItsLineFeedIsJoined) {
    openConnected(peer);
    peer.sendBytes("{\"method\":\"battleCommand\",\"params\":{\"0\":\"a\"}}").pause(100).sendBytes("\n{\"method\":\"battleCommand\",\"params\":{\"0\":\"b\"}}\n");
    // A non-empty remainder shows that the first part has arrived. It is a complete JSON object,
    // yet it must wait: the line feed ends a line, not the closing brace.
    ASSERT_TRUE(frames([&] { return !JsonRPC::excessString.empty(); }));
    EXPECT_TRUE(recorder.calls.empty());
    ASSERT_TRUE(frames([&] { return recorder.calls.size() == 2; }));
    EXPECT_EQ(paramsSeen(), (std::vector<std::string>{"[\"a\"]", "[\"b\"]"}));
}

TEST_F(JsonRPCChannel, ALineSplitIntoManySmallPacketsArrivesWhole) {
    openConnected(peer);
    const std::string line = "{\"method\":\"battleCommand\",\"params\":{\"0\":\"split\",\"1\":[1,2,3]},\"userID\":12}\n";
    // The numbers are byte offsets of the cuts. The last one falls directly before the line feed,
    // so the final piece is the line feed alone.
    peer.sendSplit(line, {1, 5, 17, 30, line.size() - 1}, 15);
    ASSERT_TRUE(frames([&] { return recorder.calls.size() == 1; }));
    EXPECT_EQ(recorder.calls[0].params, "[\"split\",[1,2,3]]");
    EXPECT_EQ(recorder.calls[0].userID, 12u);
}

TEST_F(JsonRPCChannel, TwoIdenticalReceivesAreBothDelivered) {
    openConnected(peer);
    // The second message repeats the first byte for byte. Equal content must not be taken for the
    // same message seen twice.
    peer.sendLine("{\"method\":\"battleCommand\",\"params\":{\"0\":\"same\"}}").pause(100).sendLine("{\"method\":\"battleCommand\",\"params\":{\"0\":\"same\"}}");
    ASSERT_TRUE(peer.waitForScript());
    ASSERT_TRUE(frames([&] { return recorder.calls.size() == 2; }));
    EXPECT_EQ(paramsSeen(), (std::vector<std::string>{"[\"same\"]", "[\"same\"]"}));
}

TEST_F(JsonRPCChannel, WithDispatchOffCompleteLinesAreDropped) {
    openConnected(peer);
    // Switching dispatch off does not stop reading: bytes are still received and cut, the complete
    // line is thrown away and the unfinished one is kept.
    JsonRPC::updateEnable(false);
    peer.sendLine("{\"method\":\"battleCommand\",\"params\":{\"0\":1}}").sendBytes("{\"method\":\"battleCommand\",\"params\":{\"0\":");
    ASSERT_TRUE(frames([&] { return !JsonRPC::excessString.empty(); }));
    EXPECT_TRUE(recorder.calls.empty());
    JsonRPC::updateEnable(true);
    peer.sendBytes("2}}\n");
    ASSERT_TRUE(frames([&] { return recorder.calls.size() == 1; }));
    pump.step(3);
    EXPECT_EQ(paramsSeen(), (std::vector<std::string>{"[2]"}));
}

TEST_F(JsonRPCChannel, OnlyTheCurrentPollingNodePolls) {
    openConnected(peer);
    JsonRPC::JsonRPCNode* first = JsonRPC::currentNode;
    // Ending the channel leaves its node in the scene, where it goes on being updated. The old
    // node must therefore recognise that it is no longer the current one.
    JsonRPC::end(scene);
    EXPECT_EQ(first->getParent(), scene);  // the node stays in its scene

    BattlePeer second;
    ASSERT_TRUE(second.start());
    openConnected(second);
    ASSERT_NE(JsonRPC::currentNode, first);
    second.sendLine("{\"method\":\"battleCommand\",\"params\":{\"0\":1}}");
    ASSERT_TRUE(second.waitForScript());
    // Real time without a frame: the line gets into the socket, but no node has read it yet. The
    // direct update of the old node then has something it could wrongly take.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    first->update(0);
    EXPECT_TRUE(recorder.calls.empty());
    ASSERT_TRUE(frames([&] { return recorder.calls.size() == 1; }));
}

TEST_F(JsonRPCChannel, AHandlerThatEndsTheChannelStopsTheRestOfTheBatch) {
    openConnected(peer);
    // The handler ends the channel while the second line of the same batch is still to be
    // dispatched. The loop over the batch has to notice this after each line. The call also shows
    // that end accepts a null scene.
    recorder.onCall = [] { JsonRPC::end(nullptr); };
    peer.sendBytes("{\"method\":\"battleCommand\",\"params\":{\"0\":1}}\n{\"method\":\"battleCommand\",\"params\":{\"0\":2}}\n");
    ASSERT_TRUE(frames([&] { return !recorder.calls.empty(); }));
    pump.step(3);
    EXPECT_EQ(paramsSeen(), (std::vector<std::string>{"[1]"}));
    EXPECT_EQ(JsonRPC::getStatus(), JsonRPC::kStatusStopped);
}

TEST_F(JsonRPCChannel, EndStopsAndForgetsTheRemainder) {
    openConnected(peer);
    peer.sendBytes("{\"method\":\"battleCommand\",\"params\":{\"0\":\"half");
    // Makes sure there is a half line to forget; without it the checks for an empty remainder
    // would prove nothing.
    ASSERT_TRUE(frames([&] { return !JsonRPC::excessString.empty(); }));
    JsonRPC::end(scene);
    EXPECT_EQ(JsonRPC::getStatus(), JsonRPC::kStatusStopped);
    // After end the dispatch flag is false, whereas an engine reset sets it back to true.
    EXPECT_FALSE(JsonRPC::callJsonRPCFlag);
    EXPECT_EQ(JsonRPC::getLastSocketErr(), 0);
    EXPECT_FALSE(Util::BSDSocket2::getInstance()->connected);
    EXPECT_EQ(JsonRPC::excessString, "");
    EXPECT_EQ(JsonRPC::msPrevRecvString, "");
    EXPECT_TRUE(peer.waitForClientClosed());

    // The next battle's first line is not glued to the old half line.
    BattlePeer next;
    ASSERT_TRUE(next.start());
    openConnected(next);
    next.sendLine("{\"method\":\"battleCommand\",\"params\":{\"0\":\"new\"}}");
    ASSERT_TRUE(frames([&] { return recorder.calls.size() == 1; }));
    EXPECT_EQ(recorder.calls[0].params, "[\"new\"]");
}

TEST_F(JsonRPCChannel, FullSendBufferQueuesLinesInsteadOfEndingTheBattle) {
    BattlePeer slow;
    // A small receive buffer and a peer that does not read make the system's buffers fill quickly,
    // so that further bytes stay in the socket object's own queue.
    slow.setReceiveBufferSize(4096);
    ASSERT_TRUE(slow.start());
    slow.stallReading();
    openConnected(slow);
    ASSERT_TRUE(slow.waitForScript());

    Util::BSDSocket2* holder = Util::BSDSocket2::getInstance();
    std::vector<std::string> sent;
    std::string line;
    // Stops as soon as some bytes are left in the queue. The bound of 400 lines of about 4 KB,
    // roughly 1.6 MB, keeps the loop finite.
    for (int i = 0; i < 400 && holder->socket->getPendingSendSize() == 0; ++i) {
        Json::Value params;
        params["n"] = i;
        params["pad"] = std::string(4000, 'p');
        JsonRPC::send(JsonRPC::makeJson(line, "battleCommand", &params, 0));
        // Drops the line feed to match the form in which the peer reports its lines.
        sent.push_back(line.substr(0, line.size() - 1));
    }
    ASSERT_GT(holder->socket->getPendingSendSize(), 0u);
    // Frames pass while bytes are still queued, which shows that a full buffer counts as waiting
    // and not as an error.
    pump.step(5);
    EXPECT_EQ(JsonRPC::getStatus(), JsonRPC::kStatusConnected);
    EXPECT_EQ(JsonRPC::getLastSocketErr(), 0);
    EXPECT_FALSE(onErrorScene());

    slow.resumeReading();
    ASSERT_TRUE(frames([&] { return slow.receivedLines().size() == sent.size(); }));
    // Compared inside EXPECT_TRUE so that a mismatch does not print every padded line. Equality
    // covers order and content, so queued lines must arrive whole and in sequence.
    EXPECT_TRUE(slow.receivedLines() == sent);
    EXPECT_EQ(holder->socket->getPendingSendSize(), 0u);
}

TEST_F(JsonRPCChannel, APeerThatNeverReadsEndsTheChannelAtTheSendLimit) {
    BattlePeer stuck;
    stuck.setReceiveBufferSize(4096);
    ASSERT_TRUE(stuck.start());
    stuck.stallReading();
    openConnected(stuck);
    ASSERT_TRUE(stuck.waitForScript());
    const std::string line = "{\"method\":\"battleCommand\",\"params\":\"" + std::string(65536, 'z') + "\"}\n";
    // No frame is stepped here, so the stop has to come from send itself once its backlog passes
    // the limit. The 100 lines of a little over 64 KB add up to more than 6 MB at most.
    for (int i = 0; i < 100 && JsonRPC::getStatus() != JsonRPC::kStatusStopped; ++i) JsonRPC::send(line);
    EXPECT_EQ(JsonRPC::getStatus(), JsonRPC::kStatusStopped);
    EXPECT_EQ(JsonRPC::getLastSocketErr(), JsonRPC::kErrSendBacklog);
    reachErrorScene();
    EXPECT_TRUE(onErrorScene());
}

// Every failure road: the channel stops, keeps the code and shows the error scene.
TEST_F(JsonRPCChannel, FailureRoads) {
    struct Case {
        const char* name;
        std::function<void(BattlePeer&)> script;
        int code;
    };
    // The value alone has the maximum length, so with the text before it the unfinished line is
    // over the limit. It has no line feed, which matters because the limit applies to the
    // unfinished tail.
    const std::string overlong = "{\"method\":\"battleCommand\",\"params\":\"" + std::string(JsonRPC::kMaxLineLength, 'x');
    // Before the reset the script pauses, because a reset can discard data the receiver has not
    // read yet; the frames in between take the line first. The plain close needs no pause, since
    // bytes sent before it are still delivered.
    const Case cases[] = {
        {"peer closes", [](BattlePeer& p) { p.sendLine("{\"method\":\"battleCommand\",\"params\":{\"0\":1}}").closeConnection(); },
         ZUDUSocket::kRecvPeerClosed},
        {"peer resets", [](BattlePeer& p) { p.sendLine("{\"method\":\"battleCommand\",\"params\":{\"0\":1}}").pause(50).resetConnection(); },
         ZUDUSocket::kRecvReset},
        {"over-long line", [&](BattlePeer& p) { p.sendBytes(overlong); }, JsonRPC::kErrLineTooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case ends on the error scene with a stopped channel, so the next one needs a fresh
        // engine and starting scene.
        startAgain();
        BattlePeer failing;
        ASSERT_TRUE(failing.start());
        openConnected(failing);
        c.script(failing);
        ASSERT_TRUE(frames([] { return JsonRPC::getStatus() == JsonRPC::kStatusStopped; }));
        EXPECT_EQ(JsonRPC::getLastSocketErr(), c.code);
        EXPECT_FALSE(Util::BSDSocket2::getInstance()->connected);
        EXPECT_EQ(JsonRPC::excessString, "");
        reachErrorScene();
        EXPECT_TRUE(onErrorScene());
        auto* layer = director()->getRunningScene()->getChildOfType<BattleSceneError>();
        ASSERT_NE(layer, nullptr);
        EXPECT_TRUE(layer->isReportWanted()) << "the broken channel asks for a report";
        // The over-long case sends no complete line, so there is no dispatched message to compare.
        if (c.code != JsonRPC::kErrLineTooLong) {
            EXPECT_EQ(paramsSeen(), (std::vector<std::string>{"[1]"}));
        }
    }
}

TEST_F(JsonRPCChannel, SendAfterThePeerResetsEndsTheChannelAndTheNextBattleStillSends) {
    openConnected(peer);
    peer.resetConnection();
    ASSERT_TRUE(peer.waitForScript());
    // Gives the reset real time to reach the client's socket before anything is sent, without a
    // frame that would notice it first.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    JsonRPC::send("{\"method\":\"battleCommand\",\"params\":1}\n");
    JsonRPC::send("{\"method\":\"battleCommand\",\"params\":2}\n");
    ASSERT_TRUE(frames([] { return JsonRPC::getStatus() == JsonRPC::kStatusStopped; }));
    // Checks the sign and not one code, because the failure may show itself while sending or while
    // receiving.
    EXPECT_LT(JsonRPC::getLastSocketErr(), 0);
    reachErrorScene();
    ASSERT_TRUE(onErrorScene());
    scene = director()->getRunningScene();  // the next battle starts from here

    BattlePeer next;
    ASSERT_TRUE(next.start());
    openConnected(next);
    JsonRPC::send("{\"method\":\"battleCommand\",\"params\":3}\n");
    ASSERT_TRUE(frames([&] { return next.receivedLines().size() == 1; }));
    EXPECT_EQ(next.receivedBytes(), "{\"method\":\"battleCommand\",\"params\":3}\n");
    EXPECT_EQ(JsonRPC::getStatus(), JsonRPC::kStatusConnected);
}

TEST_F(JsonRPCChannel, UnsentBytesOfAnEndedBattleDoNotReachTheNext) {
    BattlePeer slow;
    slow.setReceiveBufferSize(4096);
    ASSERT_TRUE(slow.start());
    slow.stallReading();
    openConnected(slow);
    ASSERT_TRUE(slow.waitForScript());
    const std::string filler = "{\"method\":\"battleCommand\",\"params\":\"" + std::string(65536, 'f') + "\"}\n";
    Util::BSDSocket2* holder = Util::BSDSocket2::getInstance();
    for (int i = 0; i < 40 && holder->socket->getPendingSendSize() == 0; ++i) JsonRPC::send(filler);
    // The test depends on bytes left in the queue; with an empty one there would be nothing that
    // could leak into the next battle.
    ASSERT_GT(holder->socket->getPendingSendSize(), 0u);
    JsonRPC::end(scene);

    BattlePeer next;
    ASSERT_TRUE(next.start());
    openConnected(next);
    JsonRPC::send("{\"method\":\"battleCommand\",\"params\":\"hello\"}\n");
    ASSERT_TRUE(frames([&] { return next.receivedLines().size() == 1; }));
    // Compares raw bytes instead of lines, so even a fragment of the old filler in front of the
    // new line would be seen.
    EXPECT_EQ(next.receivedBytes(), "{\"method\":\"battleCommand\",\"params\":\"hello\"}\n");
}

TEST_F(JsonRPCChannel, ConnectFailureLeavesTheChannelStartedAndUnconnected) {
    int closedPort;
    {
        // The inner scope gives a port that was just in use and has no listener once the peer is
        // destroyed.
        BattlePeer gone;
        ASSERT_TRUE(gone.start());
        closedPort = gone.port();
    }
    ASSERT_NE(JsonRPC::start(scene, "127.0.0.1", closedPort, 0), nullptr);
    // Waits on the error code because the status does not change: a failed connect leaves the
    // channel started, without the error scene that a broken connection brings.
    ASSERT_TRUE(frames([] { return JsonRPC::getLastSocketErr() != 0; }));
    EXPECT_EQ(JsonRPC::getLastSocketErr(), ZUDUSocket::kConnectTuningFailed);
    pump.step(3);
    EXPECT_EQ(JsonRPC::getStatus(), JsonRPC::kStatusStarted);
    EXPECT_FALSE(Util::BSDSocket2::getInstance()->connected);
    // A send after the failed connect is dropped and not queued, unlike one made while the connect
    // is still pending.
    JsonRPC::send("{\"method\":\"battleCommand\",\"params\":1}\n");
    EXPECT_EQ(Util::BSDSocket2::getInstance()->socket->getPendingSendSize(), 0u);
    EXPECT_FALSE(onErrorScene());
}

TEST_F(JsonRPCChannel, BadAddressesAreRefusedWithoutAConnect) {
    struct Case {
        const char* host;
        int port;
        int code;
    };
    // A port outside the valid range sets an error code, while an empty or null host leaves the
    // code at 0. In both cases start still returns the holder and no connect is under way.
    const Case cases[] = {
        {"127.0.0.1", 0, ZUDUSocket::kConnectBadPort},
        {"127.0.0.1", 70000, ZUDUSocket::kConnectBadPort},
        {"127.0.0.1", -5, ZUDUSocket::kConnectBadPort},
        {"", 1234, 0},
        {nullptr, 1234, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        ASSERT_NE(JsonRPC::start(scene, c.host, c.port, 0), nullptr);
        EXPECT_EQ(JsonRPC::getLastSocketErr(), c.code);
        EXPECT_EQ(JsonRPC::getStatus(), JsonRPC::kStatusStarted);
        EXPECT_FALSE(Util::BSDSocket2::getInstance()->connecting);
        // The channel counts as started even after a refused address, and a second start would
        // return null, so each case has to end it.
        JsonRPC::end(scene);
    }
}

TEST_F(JsonRPCChannel, AHostLongerThan127CharactersIsCut) {
    const std::string longHost(200, 'h');
    // Port 0 is refused, so the long name is stored without a connect being tried. Of its 200
    // characters 127 remain.
    JsonRPC::start(scene, longHost.c_str(), 0, 0);
    EXPECT_EQ(std::string(Util::BSDSocket2::getInstance()->host), longHost.substr(0, 127));
}

TEST_F(JsonRPCChannel, ConnectThatHangsDoesNotBlockFrames) {
    BattlePeer busy;
    ZUDUSocket filler;
    openHanging(busy, filler);
    const unsigned long before = director()->getTotalFrames();
    pump.step(10);
    EXPECT_EQ(director()->getTotalFrames(), before + 10);
    EXPECT_EQ(JsonRPC::getStatus(), JsonRPC::kStatusStarted);
    EXPECT_TRUE(Util::BSDSocket2::getInstance()->connecting);
    JsonRPC::send("{\"params\":1}\n");
    // The line has 12 characters and a line feed, 13 bytes in all, and it waits in the queue as
    // long as the connect is pending.
    EXPECT_EQ(Util::BSDSocket2::getInstance()->socket->getPendingSendSize(), 13u);
    JsonRPC::end(scene);
    EXPECT_FALSE(Util::BSDSocket2::getInstance()->connecting);
    EXPECT_EQ(JsonRPC::getStatus(), JsonRPC::kStatusStopped);
}

// The requests in flight that the host's frames wait on: a connect not yet
// done, a request whose answer has not come; each ends with the answer, the
// peer's close or its time.
TEST_F(JsonRPCChannel, RequestsInFlightLastUntilTheirAnswerThePeersCloseOrTheirTime) {
    // Both lines carry user id 3, so the id alone cannot tell them apart; the first params element
    // decides.
    const std::string answer = "{\"method\":\"battleCommand\",\"params\":{\"0\":\"pong\"},\"userID\":3}";
    const std::string other = "{\"method\":\"battleCommand\",\"params\":{\"0\":\"news\"},\"userID\":3}";
    struct Case {
        const char* name;
        bool connecting;  // a connect that hangs, or a connected channel awaiting an answer
        std::function<void(BattlePeer&)> event;
        std::size_t lines;  // lines the channel then receives (0: nothing arrives)
        bool closes;
        std::size_t after;  // still in flight afterwards
    };
    // Expiry is reached by moving the test clock, not by waiting: the connect by
    // kConnectWaitSeconds, the answer by the same 30 seconds that awaitAnswer is given below. A
    // line that does not match is still dispatched but leaves the request open, so "answer
    // awaited" ends with 1 in flight. In "answer arrived" both lines are dispatched and the second
    // brings the count to 0.
    const Case cases[] = {
        {"connect pending", true, nullptr, 0, false, 1},
        {"connect out of time", true, [&](BattlePeer&) { clock.advanceSeconds(JsonRPC::kConnectWaitSeconds); }, 0,
         false, 0},
        {"answer awaited", false, [&](BattlePeer& p) { p.sendLine(other); }, 1, false, 1},
        {"answer arrived", false, [&](BattlePeer& p) { p.sendLine(other).sendLine(answer); }, 2, false, 0},
        {"peer closed", false, [](BattlePeer& p) { p.closeConnection(); }, 0, true, 0},
        {"answer out of time", false, [&](BattlePeer&) { clock.advanceSeconds(30); }, 0, false, 0},
    };
    // Real time only: no frame may take what arrives.
    const auto arrivalSeen = [] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (!engine::SocketWaits::hasArrivals()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startAgain();
        BattlePeer server;
        ZUDUSocket filler;
        if (c.connecting) {
            openHanging(server, filler);
            ASSERT_TRUE(Util::BSDSocket2::getInstance()->connecting);
        } else {
            ASSERT_TRUE(server.start());
            openConnected(server);
            EXPECT_EQ(JsonRPC::getPendingCount(), 0u) << "nothing asked yet";
            JsonRPC::send("{\"method\":\"battleCommand\",\"params\":{\"0\":\"ping\"}}\n");
            // The test function sees params after the conversion to an array, which is why
            // {"0":"pong"} is read as params[0].
            JsonRPC::awaitAnswer(
                [](const Json::Value& params, unsigned userID) { return userID == 3 && params[0].asString() == "pong"; },
                30);
            ASSERT_TRUE(frames([&] { return server.receivedLines().size() == 1; }));
        }
        EXPECT_EQ(JsonRPC::getPendingCount(), 1u);
        EXPECT_EQ(engine::SocketWaits::getPendingCount(), 1u);
        EXPECT_FALSE(engine::SocketWaits::hasArrivals()) << "the peer has said nothing";

        if (c.event) c.event(server);
        if (c.lines > 0 || c.closes) {
            ASSERT_TRUE(server.waitForScript());
            // Must come before the next frame, because the frame takes the bytes and the sign of
            // an arrival goes with them.
            EXPECT_TRUE(arrivalSeen()) << "seen before the frame that takes it";
            ASSERT_TRUE(frames([&] {
                return c.closes ? JsonRPC::getStatus() == JsonRPC::kStatusStopped : recorder.calls.size() == c.lines;
            }));
        } else {
            EXPECT_FALSE(engine::SocketWaits::hasArrivals());
            // One frame is enough for a wait whose time has passed to be dropped; the pending
            // connect keeps its count of 1 through it.
            pump.step();
        }
        EXPECT_EQ(JsonRPC::getPendingCount(), c.after);
        EXPECT_EQ(engine::SocketWaits::getPendingCount(), c.after);
        if (c.after > 0) {
            EXPECT_FALSE(engine::SocketWaits::hasArrivals()) << "what came was taken";
        }
        JsonRPC::end(scene);
        EXPECT_EQ(JsonRPC::getPendingCount(), 0u) << "an ended channel waits for nothing";
    }
}

TEST_F(JsonRPCChannel, WorksOverIPv6Loopback) {
    BattlePeer v6(BattlePeer::Family::IPv6);
    ASSERT_TRUE(v6.start()) << "no IPv6 loopback";
    // Answers with the length of the line received, which also proves that the request arrived
    // complete.
    v6.setResponder([](const std::string& line) {
        return std::vector<std::string>{"{\"method\":\"battleCommand\",\"params\":{\"0\":\"echo\",\"1\":" + std::to_string(line.size()) + "}}"};
    });
    openConnected(v6);
    EXPECT_EQ(Util::BSDSocket2::getInstance()->socket->getRemoteIPAddrStr(), "::1");
    JsonRPC::send("{\"params\":\"ping\"}\n");
    ASSERT_TRUE(frames([&] { return recorder.calls.size() == 1; }));
    // {"params":"ping"} has 17 characters; the line feed is not part of the line the responder
    // gets.
    EXPECT_EQ(recorder.calls[0].params, "[\"echo\",17]");
}

TEST_F(JsonRPCChannel, ReplaceSceneByErrorKeepsTheCode) {
    openConnected(peer);
    // Set by hand so that the value can be recognised: stopping the channel on the way to the
    // error scene must not overwrite the code.
    JsonRPC::lastSocketErr = -4;
    JsonRPC::ReplaceSceneByError();
    EXPECT_EQ(JsonRPC::getStatus(), JsonRPC::kStatusStopped);
    EXPECT_EQ(JsonRPC::getLastSocketErr(), -4);
    // After one frame the transition is the running scene. The error scene takes over when it has
    // finished, hence the two opposite checks of onErrorScene.
    pump.step();
    EXPECT_NE(dynamic_cast<::Test::TileFadeTransition*>(director()->getRunningScene()), nullptr)
        << "through the standard transition";
    EXPECT_FALSE(onErrorScene());
    reachErrorScene();
    EXPECT_TRUE(onErrorScene());
}

TEST_F(JsonRPCChannel, EngineResetReturnsTheChannelToItsStartState) {
    openConnected(peer);
    // Replaces the handler that start registered, so the reset is shown to clear a custom one as
    // well.
    JsonRPC::setRPCStatic("x", staticHandler);
    engine::resetAllState();
    EXPECT_EQ(JsonRPC::getStatus(), JsonRPC::kStatusStopped);
    EXPECT_EQ(JsonRPC::rpcJsonStatic, nullptr);
    EXPECT_EQ(JsonRPC::rpcObject, nullptr);
    EXPECT_EQ(JsonRPC::currentNode, nullptr);
    EXPECT_TRUE(JsonRPC::callJsonRPCFlag);
    EXPECT_FALSE(Util::BSDSocket2::getInstance()->connected);
    // The reset really closes the connection, as the peer sees it, and does not just clear the
    // client's flags.
    EXPECT_TRUE(peer.waitForClientClosed());
}

}  // namespace
