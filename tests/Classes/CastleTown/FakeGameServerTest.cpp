// The loopback game server that the API client's tests (and the development
// server) stand on, seen through the client itself.
#include "ApiFixture.h"

namespace apitest {
namespace {

class FakeGameServerTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        HTTPDataMediator::mAuthID = "dev";
        receiver = new Receiver();
    }
    void TearDown() override {
        ApiTest::TearDown();
        receiver->release();
    }
    // Sends one "castle/connect" envelope and returns its answer.
    Json::Value ask() {
        size_t before = receiver->answers.size();
        HTTPDataMediator::requestIsMaintenance(receiver, httpcallback_selector(Receiver::onAnswer));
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
    server.then("castle/connect", second);
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        Json::Value result = ask()["actResult"][0];
        seen.push_back(Util::JsonValue::toCompactString(result["response"]) + "/" + result["err"].asString());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"\"first\"/0", "\"first\"/0", "\"second\"/4", "{}/0"}));
}

TEST_F(FakeGameServerTest, HandlerSeesTheActionAndAddsAnswerMembers) {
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
    packed.response = Json::Value(std::string(3000, 'q'));
    server.script("castle/connect", packed);
    Json::Value answer = ask();
    EXPECT_EQ(answer["actResult"][0]["response"].asString().size(), 3000u);
    EXPECT_FALSE(server.envelopes()[0].request.hasHeader("Accept-Encoding"));
}

TEST_F(FakeGameServerTest, DamagedGzipIsRetriedLikeALostTransfer) {
    server.setGzip(testkit::FakeGameServer::Gzip::Always, 5);
    HTTPDataMediator::requestIsMaintenance(receiver, httpcallback_selector(Receiver::onAnswer));
    ASSERT_TRUE(waitFor([&] { return idle(); }));
    EXPECT_EQ(server.envelopeCount(), 4u);
    EXPECT_EQ(results.events, std::vector<std::string>{"retry:2"});
    EXPECT_TRUE(receiver->answers.empty());
}

TEST_F(FakeGameServerTest, UndecodableEnvelopeIsRecordedAndAnsweredWithStatusZero) {
    Util::HttpManager::getInstance()->post("api/dataMediator", "data=%ZZ", receiver,
                                           httpcallback_selector(Receiver::onAnswer), "", nullptr);
    ASSERT_TRUE(waitFor([&] { return receiver->answers.size() == 1; }));
    EXPECT_EQ(receiver->present, std::vector<bool>{false});
    auto envelopes = server.envelopes();
    ASSERT_EQ(envelopes.size(), 1u);
    EXPECT_FALSE(envelopes[0].decoded);
    EXPECT_TRUE(envelopes[0].envelope.isNull());
    EXPECT_TRUE(envelopes[0].acts().empty());
}

}  // namespace
}  // namespace apitest
