/*
 * Drives the HTTPDataMediator calls that put a single action into an envelope and compares what
 * the local test server recorded with the expected JSON. Queued requests are followed by last(),
 * which runs until nothing is in flight and hands back the newest envelope. The blocking calls,
 * sendLog and requestImmediately, are checked without that wait because their transfer ends inside
 * the call. Java answers are scripted before the request that reads them.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "ApiFixture.h"
#include "java/JavaRegistry.h"
#include "libs/LibPlatformMisc/DeviceInfo.h"

namespace apitest {
namespace {

class OneActionTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        // The test holds this reference itself and gives it back in TearDown.
        receiver = new Receiver();
    }
    void TearDown() override {
        ApiTest::TearDown();
        // Released after the base fixture has come down, so the receiver outlives whatever the
        // base still does with it.
        receiver->release();
    }
    Util::SEL_HttpCallBack onAnswer() const { return httpcallback_selector(Receiver::onAnswer); }

    // The one action of the last envelope, and that envelope.
    testkit::GameEnvelope last() {
        // Without this wait the newest recorded envelope could still be the one from an earlier
        // request in the same test.
        EXPECT_TRUE(waitFor([&] { return idle(); }));
        auto all = server.envelopes();
        EXPECT_FALSE(all.empty());
        // An empty record has already failed the check above; the default envelope avoids calling
        // back() on an empty container, which is undefined.
        return all.empty() ? testkit::GameEnvelope() : all.back();
    }

    // The fixed signature means no arguments and a String result, so only Java methods of that
    // shape can be scripted here.
    static void answerJava(const char* method, const char* text) {
        java::JavaRegistry::getInstance().scriptAnswer(libplatformmisc::kPlatformMiscInvokeClass, method,
                                                       "()Ljava/lang/String;", java::JavaValue(text));
    }

    Receiver* receiver = nullptr;
};

TEST_F(OneActionTest, RegistrationWithoutAccountObjectOrTokenSendsItsFourMembers) {
    // An id is known on purpose: registration must still go out without the authID member and
    // header.
    HTTPDataMediator::mAuthID = "known";
    HTTPDataMediator::requestRegist(1, nullptr, "Nova", receiver, onAnswer(), Json::Value());
    testkit::GameEnvelope sent = last();
    EXPECT_EQ(sent.actions().size(), 1u);
    // The null token leaves no "token" member at all, rather than an empty one; "type" is the
    // first argument.
    EXPECT_EQ(sent.actions()[0], parse(R"({"act":"user/regist","id":1,"name":"Nova","type":1,"platform":2,"reso":2})"));
    EXPECT_FALSE(sent.envelope.isMember("authID"));
    EXPECT_FALSE(sent.request.hasHeader("AuthID"));
    EXPECT_TRUE(sent.envelope.isMember("sessionKey"));
    ASSERT_TRUE(waitFor([&] { return receiver->answers.size() == 1; }));
    EXPECT_EQ(receiver->answers[0]["actResult"].size(), 1u);
}

TEST_F(OneActionTest, RegistrationCopiesTheKnownAccountMembersAndTheToken) {
    Json::Value account = parse(R"({"openid":"o-1","uid":42,"channel":{"c":1},"other":"not sent"})");
    HTTPDataMediator::requestRegist2(3, "tok", "Nova", receiver, onAnswer(), account);
    testkit::GameEnvelope sent = last();
    // Copied members keep their JSON types: uid stays the number 42 and channel stays an object,
    // while "other" is dropped.
    EXPECT_EQ(sent.actions()[0], parse(R"({"act":"user/regist2","id":1,"name":"Nova","type":3,"token":"tok",
        "platform":2,"reso":2,"openid":"o-1","uid":42,"channel":{"c":1}})"));

    // The short overload sends neither "type" nor "token".
    HTTPDataMediator::requestRegist("Short", receiver, onAnswer());
    EXPECT_EQ(last().actions()[0], parse(R"({"act":"user/regist","id":1,"name":"Short","platform":2,"reso":2})"));
}

TEST_F(OneActionTest, LoginSendsTheDeviceItKnowsAndKeepsWhatLaterIdentifiersLack) {
    HTTPDataMediator::mAuthID = "acc";
    // No device information on the Java side: only the (empty) push id.
    java::JavaRegistry::getInstance().removeMethod(libplatformmisc::kPlatformMiscInvokeClass, "getDeviceInfoC2J",
                                                   "()Ljava/lang/String;");
    HTTPDataMediator::requestLogin(receiver, onAnswer());
    testkit::GameEnvelope first = last();
    // Unknown device data is left out, while deviceToken is sent even when it is empty.
    EXPECT_EQ(first.actions()[0], parse(R"({"act":"user/login","id":1,"deviceToken":""})"));
    EXPECT_EQ(first.envelope["authID"].asString(), "acc");
    EXPECT_EQ(first.request.header("AuthID"), "acc");

    answerJava("getDeviceInfoC2J", R"({"MODEL": "Pixel 9","VERSION.RELEASE":"14"})");
    answerJava("getRemoteNotificationRegistrationIDC2J", "push-7");
    HTTPDataMediator::requestLogin(receiver, onAnswer());
    // MODEL arrives as deviceName and VERSION.RELEASE as osVer.
    EXPECT_EQ(last().actions()[0],
              parse(R"({"act":"user/login","id":1,"deviceToken":"push-7","deviceName":"Pixel 9","osVer":"14"})"));

    // This answer has neither MODEL nor VERSION.RELEASE, so the values learned by the login before
    // it, Pixel 9 and 14, must survive and be sent again.
    answerJava("getDeviceInfoC2J", R"({"BRAND":"x"})");
    HTTPDataMediator::requestAnnounce(receiver, onAnswer());
    EXPECT_EQ(last().actions()[0], parse(R"({"act":"user/billboard","id":1,"deviceName":"Pixel 9","osVer":"14"})"));
}

TEST_F(OneActionTest, OtherOneActionRequestsNameTheirPaths) {
    HTTPDataMediator::mAuthID = "acc";
    HTTPDataMediator::requestSetUserName("Renamed", receiver, onAnswer());
    EXPECT_EQ(last().actions()[0], parse(R"({"act":"user/rename","id":1,"name":"Renamed"})"));
    HTTPDataMediator::requestIsMaintenance(receiver, onAnswer());
    EXPECT_EQ(last().actions()[0], parse(R"({"act":"castle/connect","id":1})"));
    Json::Value params = parse(R"({"any":[1]})");
    HTTPDataMediator::requestOne("user/getData", params, receiver, onAnswer(), false);
    // The caller's members sit beside "act" and "id" in the same action object, not in a nested
    // one.
    EXPECT_EQ(last().actions()[0], parse(R"({"act":"user/getData","id":1,"any":[1]})"));
    EXPECT_EQ(params, parse(R"({"any":[1]})"));  // the caller's parameters are left alone
}

TEST_F(OneActionTest, SendLogPostsOneBlockingActionAndReturnsWithItsTransferDone) {
    HTTPDataMediator::mAuthID = "acc";
    HTTPDataMediator::mSessionKey = 99;
    HTTPDataMediator::msbAcceptEncodeing = true;
    HTTPDataMediator::sendLog("boom");
    // No frame ran: the transfer happened inside the call.
    ASSERT_EQ(server.envelopeCount(), 1u);
    testkit::GameEnvelope sent = server.envelopes()[0];
    // Comparing the whole envelope also proves what is absent: there is no sessionKey, although
    // mSessionKey is 99.
    EXPECT_EQ(sent.envelope, parse(R"({"actions":[{"act":"common/saveClashReport","message":"boom","id":1,
        "pastSec":0,"vsvrTime":"0"}],"authID":"acc","AppVer":"3080000","platform":"2","reso":2})"));
    EXPECT_EQ(sent.request.header("AuthID"), "acc");
    EXPECT_EQ(sent.request.header("AppVer"), "3.8.0.0");
    EXPECT_EQ(sent.request.header("Accept-Encoding"), "gzip");
    EXPECT_FALSE(HTTPDataMediator::msbAcceptEncodeing);  // used up
    EXPECT_TRUE(idle());

    // Passing true leaves the account out, so neither authID nor its header appears even though
    // mAuthID is still "acc".
    HTTPDataMediator::requestImmediately(parse(R"({"act":"matching/leave"})"), true);
    ASSERT_EQ(server.envelopeCount(), 2u);
    EXPECT_FALSE(server.envelopes()[1].envelope.isMember("authID"));
    EXPECT_FALSE(server.envelopes()[1].request.hasHeader("AuthID"));
}

// Accepts connections and never answers.
class SilentPort {
public:
    // The zeroed address asks for port 0, so the system picks a free one and getsockname reads it
    // back. After listen the kernel completes connections by itself, so clients connect although
    // accept is never called. If any step fails, port_ stays -1.
    SilentPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(fd_, 4) == 0 && ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            port_ = ntohs(address.sin_port);
        }
    }
    ~SilentPort() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = -1;
};

TEST_F(OneActionTest, BlockingRequestToASilentServerGivesUpAtItsTimeOut) {
    SilentPort silent;
    // Stops here if the socket could not be set up, since -1 would make a meaningless domain.
    ASSERT_GT(silent.port(), 0);
    Util::HttpManager::getInstance()->setDomain("127.0.0.1:" + std::to_string(silent.port()));
    // Small limits keep the test short, as the call blocks until it gives up.
    HTTPDataMediator::setImmediateTimeOutSec(1, 1);
    // True comes back although no reply arrived, so a caller cannot take it as proof of an answer.
    EXPECT_TRUE(HTTPDataMediator::requestImmediately(parse(R"({"act":"matching/leave"})"), true));
    // Back: the caller goes on without an answer.
    EXPECT_EQ(server.envelopeCount(), 0u);
}

}  // namespace
}  // namespace apitest
