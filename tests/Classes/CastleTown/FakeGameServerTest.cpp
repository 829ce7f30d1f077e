// The loopback game server that the API client's tests (and the development
// server) stand on, seen through the client itself.
#include "ApiFixture.h"

#include <httplib.h>

#include "engine/base/JsonParse.h"

#include <atomic>

namespace apitest {
namespace {

// Fixture for the tests that talk to the server through the real client. The receiver collects the
// answers, and ask() wraps one round trip from the request to an idle client. Tests that need a
// malformed or oversized body post it themselves.
class FakeGameServerTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        HTTPDataMediator::mAuthID = "dev";
        receiver = new Receiver();
    }
    void TearDown() override {
        ApiTest::TearDown();
        // Gives up the reference that new created. It comes after the base tear-down, so the
        // receiver still exists while the base is taking the client and server apart.
        receiver->release();
    }
    // Sends one "castle/connect" envelope and returns its answer.
    Json::Value ask() {
        // The count taken before the request tells a new answer from an old one. Without it, a
        // request that got no answer would return the answer of the previous ask().
        size_t before = receiver->answers.size();
        HTTPDataMediator::requestIsMaintenance(receiver, httpcallback_selector(Receiver::onAnswer));
        // EXPECT rather than ASSERT, because ASSERT macros need a function returning void. After a
        // timeout the code goes on and returns a null value if nothing came.
        EXPECT_TRUE(waitFor([&] { return idle(); }));
        return receiver->answers.size() > before ? receiver->answers.back() : Json::Value();
    }

    Receiver* receiver = nullptr;
};

TEST(FakeGameServerForm, DecodesDataFieldsAndRefusesBrokenOnes) {
    struct Case {
        const char* body;
        bool ok;
        const char* text;
    };
    // The first body decodes %7B, %22, %3A, %7D and %0A to a brace, quotes, a colon, a brace and a
    // newline. An empty data field is valid, but a missing one is not. An escape cut short (%7) or
    // with a non-hex digit (%G1) fails the whole body.
    const Case cases[] = {
        {"data=%7B%22a%22%3A1%7D%0A", true, "{\"a\":1}\n"},
        {"data=", true, ""},
        {"data=plain", true, "plain"},
        {"data=%7", false, ""},
        {"data=%G1", false, ""},
        {"other=1", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        // The preset text shows that a refused body also clears the output: the failing cases
        // expect an empty string, not "untouched".
        std::string text = "untouched";
        EXPECT_EQ(testkit::FakeGameServer::decodeForm(c.body, text), c.ok) << c.body;
        EXPECT_EQ(text, c.text) << c.body;
    }
}

TEST_F(FakeGameServerTest, QueuedScriptsServeTheirTurnsThenTheDefault) {
    testkit::ActionScript first;
    first.response = Json::Value("first");
    first.times = 2;
    testkit::ActionScript second;
    second.response = Json::Value("second");
    second.err = 4;
    second.times = 1;
    server.script("castle/connect", first);
    // then() queues behind the script set by script(). Of four requests, two get "first", one gets
    // "second" with err 4, and the fourth finds the queue used up and gets an empty object with
    // err 0.
    server.then("castle/connect", second);
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        Json::Value result = ask()["actResult"][0];
        seen.push_back(Util::JsonValue::toCompactString(result["response"]) + "/" + result["err"].asString());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"\"first\"/0", "\"first\"/0", "\"second\"/4", "{}/0"}));
}

TEST_F(FakeGameServerTest, HandlerSeesTheActionAndAddsAnswerMembers) {
    // The handler builds its script from the action it receives, so the answer can echo the
    // request's id. The maintenance member goes beside the action results, where the client picks
    // it up and raises its event.
    server.scriptWith("castle/connect", [](const Json::Value& action) {
        testkit::ActionScript script;
        script.response["echoId"] = action["id"];
        script.answerMembers["maintenance"]["isMainte"] = true;
        return script;
    });
    Json::Value answer = ask();
    EXPECT_EQ(answer["actResult"][0]["response"]["echoId"], Json::Value(1));
    EXPECT_EQ(results.events, std::vector<std::string>{"maintenance"});
}

TEST_F(FakeGameServerTest, ResultCodeWrapperAndForcedGzipReachTheClientUnwrapped) {
    server.setWrapper(testkit::FakeGameServer::Wrapper::ResultCode);
    testkit::ActionScript packed;
    packed.gzip = true;
    // A long run of one letter, so a response that is cut or left packed cannot pass the length
    // check below.
    packed.response = Json::Value(std::string(3000, 'q'));
    server.script("castle/connect", packed);
    Json::Value answer = ask();
    EXPECT_EQ(answer["actResult"][0]["response"].asString().size(), 3000u);
    // The client never asked for compression, so this gzip answer arrives unannounced by the
    // request and still has to be unpacked.
    EXPECT_FALSE(server.envelopes()[0].request.hasHeader("Accept-Encoding"));
}

TEST_F(FakeGameServerTest, DamagedGzipIsRetriedLikeALostTransfer) {
    server.setGzip(testkit::FakeGameServer::Gzip::Always, 5);
    // Sent directly rather than through ask(), since here the client goes idle with no answer to
    // return.
    HTTPDataMediator::requestIsMaintenance(receiver, httpcallback_selector(Receiver::onAnswer));
    ASSERT_TRUE(waitFor([&] { return idle(); }));
    // One request reaches the server four times, yet a single retry event is raised and the
    // receiver is not called.
    EXPECT_EQ(server.envelopeCount(), 4u);
    EXPECT_EQ(results.events, std::vector<std::string>{"retry:2"});
    EXPECT_TRUE(receiver->answers.empty());
}

TEST_F(FakeGameServerTest, UndecodableEnvelopeIsRecordedAndAnsweredWithStatusZero) {
    // Posting through HttpManager skips the mediator's own encoding, which is how the broken
    // escape %ZZ gets to the server.
    Util::HttpManager::getInstance()->post("api/dataMediator", "data=%ZZ", receiver,
                                           httpcallback_selector(Receiver::onAnswer), "", nullptr);
    ASSERT_TRUE(waitFor([&] { return receiver->answers.size() == 1; }));
    // The receiver is called, but without a value. The server still records the envelope, marked
    // as not decoded and with a null tree.
    EXPECT_EQ(receiver->present, std::vector<bool>{false});
    auto envelopes = server.envelopes();
    ASSERT_EQ(envelopes.size(), 1u);
    EXPECT_FALSE(envelopes[0].decoded);
    EXPECT_TRUE(envelopes[0].envelope.isNull());
    EXPECT_TRUE(envelopes[0].acts().empty());
}

// A replay upload is one form-encoded envelope of many kilobytes: taken
// whole, as the client sends it.
TEST_F(FakeGameServerTest, AnEnvelopeLargerThanAFormLimitOfEightKilobytesIsAnswered) {
    const std::string replay(30000, 'A');
    // Decodes to an actions list with one battle/setReplayData action of id 1. The replay's letter
    // needs no escaping, so it stands in the body as it is.
    const std::string body = "data=%7B%22actions%22%3A%5B%7B%22act%22%3A%22battle%2FsetReplayData%22%2C%22id%22%3A1"
                             "%2C%22replayData%22%3A%22" + replay + "%22%7D%5D%7D";
    Util::HttpManager::getInstance()->post("api/dataMediator", body.c_str(), receiver,
                                           httpcallback_selector(Receiver::onAnswer), "", nullptr);
    ASSERT_TRUE(waitFor([&] { return receiver->answers.size() == 1; }));
    EXPECT_EQ(receiver->present, std::vector<bool>{true});
    auto envelopes = server.envelopes();
    ASSERT_EQ(envelopes.size(), 1u);
    EXPECT_EQ(envelopes[0].acts(), std::vector<std::string>{"battle/setReplayData"});
    // Comparing the whole text, not just its presence, catches an upload cut off at some buffer
    // limit.
    EXPECT_EQ(envelopes[0].action("battle/setReplayData")["replayData"].asString(), replay);
}

// An envelope of `count` copies of `action` (JSON text), form-encoded as the client sends it.
std::string envelopeOf(size_t count, const std::string& action, const std::string& around = "") {
    // The text in around comes before the actions list and must bring its own trailing comma.
    std::string json = "{" + around + "\"actions\":[";
    for (size_t i = 0; i < count; ++i) json += (i ? "," : "") + action;
    json += "]}";
    // The JSON is not percent-escaped here, so the action text must hold no '%', which the decoder
    // would read as the start of an escape.
    return "data=" + json;
}

// The client's batches are small: an envelope of more actions than the
// bound is refused with a reason (before any tree is built, for plain JSON),
// and the window keeps no actions of it. Actions and "actions" members deeper
// down count nothing.
TEST_F(FakeGameServerTest, AnEnvelopeOfTooManyActionsIsRefusedWithAReason) {
    const size_t most = testkit::FakeGameServer::kMaxActions;
    struct Case {
        size_t count;
        std::string action;
        std::string around;
        bool taken;
    };
    // The third case puts brackets and an escaped quote inside a string, a nested actions list and
    // "actions" as a plain value; none may change the count. The fourth has an empty actions list
    // before the real one, so stopping at the first would miss the excess. In the sixth the
    // comment's bracket seems to close the list early, so the refusal must come after parsing; the
    // last shows that a comment alone is no ground for refusal.
    const Case cases[] = {
        {most, "{}", "", true},
        {most + 1, "{}", "", false},
        {most, "{\"act\":\"a\",\"actions\":[1,2,3],\"s\":\"],[\\\"\"}", "\"x\":\"actions\",", true},
        {most + 1, "[[],{}]", "\"actions\":[],", false},
        {1000000, "{}", "", false},
        {most + 1, "/*]*/{}", "", false},  // a comment the text count cannot see through
        {most, "/*]*/{}", "", true},
    };
    httplib::Client client("127.0.0.1", server.port());
    client.set_read_timeout(60, 0);
    for (const Case& c : cases) {
        // Cleared for each case, so that kept[0] below belongs to the envelope just sent.
        server.clearEnvelopes();
        auto result = client.Post(testkit::FakeGameServer::kPath, envelopeOf(c.count, c.action, c.around),
                                  "application/x-www-form-urlencoded");
        ASSERT_TRUE(result) << c.count;
        const auto kept = server.envelopes();
        ASSERT_EQ(kept.size(), 1u);
        if (c.taken) {
            EXPECT_EQ(result->status, 200) << c.count;
            Json::Value answer;
            ASSERT_TRUE(engine::parseJson(result->body, answer));
            EXPECT_EQ(answer["data"]["actResult"].size(), c.count);
            EXPECT_EQ(kept[0].actions().size(), c.count);
        } else {
            EXPECT_EQ(result->status, 413) << c.count;
            EXPECT_NE(result->body.find("at most " + std::to_string(most) + " actions"), std::string::npos)
                << result->body;
            // A refused envelope still takes its place in the window, but without its contents.
            EXPECT_FALSE(kept[0].decoded);
            EXPECT_TRUE(kept[0].envelope.isNull());
        }
    }
}

// A long-running server keeps only its latest envelopes; the count and the
// listener (the development server's log) see every one.
TEST_F(FakeGameServerTest, OnlyTheLatestEnvelopesAreKept) {
    // Atomic because the listener may be called from a server thread while the test's thread reads
    // the count.
    std::atomic<size_t> heard{0};
    server.setEnvelopeListener([&](const testkit::GameEnvelope&) { ++heard; });
    httplib::Client client("127.0.0.1", server.port());
    // Five more than the window holds: n0 to n4 drop out, and n5 becomes the oldest one kept.
    const size_t sent = testkit::FakeGameServer::kEnvelopeWindow + 5;
    for (size_t i = 0; i < sent; ++i) {
        const std::string body = "data=%7B%22actions%22%3A%5B%7B%22act%22%3A%22n" + std::to_string(i) + "%22%7D%5D%7D";
        ASSERT_TRUE(client.Post(testkit::FakeGameServer::kPath, body, "application/x-www-form-urlencoded")) << i;
    }
    EXPECT_EQ(server.envelopeCount(), sent);
    EXPECT_EQ(heard.load(), sent);
    const auto kept = server.envelopes();
    ASSERT_EQ(kept.size(), testkit::FakeGameServer::kEnvelopeWindow);
    EXPECT_EQ(kept.front().acts(), std::vector<std::string>{"n5"});
    EXPECT_EQ(kept.back().acts(), std::vector<std::string>{"n" + std::to_string(sent - 1)});
    EXPECT_LE(server.http().requests().size(), testkit::LoopbackHttpServer::Limits().recordCount);
    // The listener refers to the local counter, so it is removed before the counter goes out of
    // scope.
    server.setEnvelopeListener(nullptr);
}

}  // namespace
}  // namespace apitest
