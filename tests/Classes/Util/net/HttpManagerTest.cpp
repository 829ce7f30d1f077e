/*
 * Runs HttpManager against a loopback HTTP server and checks what reaches the callbacks, the error
 * delegate and the server. A request goes out, frames are pumped in real time until it is answered
 * or given up, and the test then reads what Recorder, staticJson, DelegateProbe and the server
 * have noted. A failed transfer is sent again up to the set count and then reported to the
 * delegate; a successful one goes to the callback, inflated and unwrapped where that applies. The
 * manager is shared through getInstance, so the fixture sets its domain and delegate before each
 * test. Unwrapping, inflating and host parsing are tested without a server.
 */
#include "Util/net/HttpManager.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Util/JsonValue.h"
#include "Util/Resource.h"
#include "engine/io/FileUtils.h"
#include "engine/net/HttpClient.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"
#include "support/JsonText.h"
#include "support/LoopbackHttpServer.h"

using Util::HttpErrDelegate;
using Util::HttpManager;
using namespace std::chrono_literals;

namespace {

// Keeps copies of what a callback was given, so a test can look at the answer long after the
// callback has returned. hasResult tells a null result from an empty one; json and bytes stay at
// their defaults when it is false.
struct Call {
    bool hasResult = false;
    Json::Value json;   // JSON answers
    std::string bytes;  // raw answers
    int length = 0;
    std::string tag;
    void* userData = nullptr;
};

// A callback target that records its answers and reports its destruction.
class Recorder : public engine::Ref {
public:
    // The flag is written from the destructor, so it has to outlive the Recorder, which may be
    // held by a pending request after the test has released it.
    explicit Recorder(bool* destroyed = nullptr) : destroyed_(destroyed) {}
    ~Recorder() override {
        if (destroyed_) *destroyed_ = true;
    }
    // The result arrives as void* and is taken to be a Json::Value. This callback therefore
    // belongs to the JSON requests; registered for a raw one it would read plain bytes as an
    // object.
    void onJson(void* result, int length, const char* tag, void* userData) {
        Call c;
        c.hasResult = result != nullptr;
        if (result) c.json = *static_cast<Json::Value*>(result);
        c.length = length;
        // A std::string must not be built from a null pointer, so a missing tag is stored as an
        // empty one.
        c.tag = tag ? tag : "";
        c.userData = userData;
        calls.push_back(c);
    }
    void onRaw(void* result, int length, const char* tag, void* userData) {
        Call c;
        c.hasResult = result != nullptr;
        // The given length decides how much is copied, so bytes of value zero inside a download
        // are kept.
        if (result) c.bytes.assign(static_cast<const char*>(result), static_cast<size_t>(length));
        c.length = length;
        c.tag = tag ? tag : "";
        c.userData = userData;
        calls.push_back(c);
    }
    std::vector<Call> calls;

private:
    bool* destroyed_;
};

// A plain function has no target object to write to, so its answers are collected here. SetUp
// empties the list, or the calls of an earlier test would be counted again.
std::vector<Call> gStaticCalls;
void staticJson(void* result, int length, const char* tag, void* userData) {
    Call c;
    c.hasResult = result != nullptr;
    if (result) c.json = *static_cast<Json::Value*>(result);
    c.length = length;
    c.tag = tag ? tag : "";
    c.userData = userData;
    gStaticCalls.push_back(c);
}

// Keeps the two kinds of give-up apart, so that a test can tell not just that a failure was
// reported but through which method. The last user data and reason are shared by both.
class DelegateProbe : public HttpErrDelegate {
public:
    void onErrRetryMax(const char* tag, void* userData, ErrReason reason) override {
        plain.push_back(tag ? tag : "");
        lastUserData = userData;
        lastReason = reason;
    }
    void onDownloadErrRetryMax(const char* tag, void* userData, ErrReason reason) override {
        download.push_back(tag ? tag : "");
        lastUserData = userData;
        lastReason = reason;
    }
    std::vector<std::string> plain;
    std::vector<std::string> download;
    void* lastUserData = nullptr;
    ErrReason lastReason = kReasonNone;
};

class HttpManagerTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A writable array and not a string literal, because mkdtemp puts the chosen name over the
        // X characters in place. A directory per test keeps downloaded files and version lists
        // from leaking into the next one.
        char pattern[] = "/tmp/httpmgr-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        engine::FileUtils::getInstance()->setWritablePath(root + "/");
        manager = HttpManager::getInstance();
        // The port comes from this fixture's own server, so the domain has to be set anew for each
        // test.
        manager->setDomain("127.0.0.1:" + std::to_string(server.port()));
        manager->setErrDelegate(&delegate);
        // The test owns this first reference and gives it back in TearDown. Requests that are
        // still out hold the target by references of their own.
        recorder = new Recorder();
        gStaticCalls.clear();
    }
    void TearDown() override {
        // The engine goes down first, while the recorder, the delegate and the directory still
        // exist. Removing the directory reports through an error code, so a failure there does not
        // throw.
        EngineTest::TearDown();
        recorder->release();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // Frames, without moving the clock, until `done` holds.
    bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
        // Returns false when the limit runs out. Callers wrap it in ASSERT_TRUE so that a missing
        // answer ends the test there, before it reads an answer that never came.
        return net.runUntilRealTime(done, limit);
    }
    // A request that waits to be sent again still counts as pending. Zero therefore means that it
    // was either called back or given up, which the tests on the number of sends rely on.
    bool settled() { return manager->getPendingCount() == 0; }

    void getJson(const char* path, const char* tag = "t", void* userData = nullptr) {
        manager->getJson(path, recorder, httpcallback_selector(Recorder::onJson), tag, userData);
    }

    testkit::LoopbackHttpServer server;
    testkit::FramePump net{nullptr};
    HttpManager* manager = nullptr;
    DelegateProbe delegate;
    Recorder* recorder = nullptr;
    std::string root;
};

// --- unwrapping -------------------------------------------------------------------

struct UnwrapCase {
    const char* body;
    bool present;
    const char* inner;  // compact JSON of the result when present
};

// An answer is accepted in two shapes. One needs the number 1 as status and yields data; the text
// "1" is refused. The other needs both resultCode and an errorCode of 0 and yields response. A
// good status without data still gives a result, a JSON null, which is not the same as a null
// pointer.
TEST(HttpManagerUnwrap, HandsOutTheWrappedValueOrNull) {
    const UnwrapCase cases[] = {
        {R"({"status":1,"data":{"a":1}})", true, R"({"a":1})"},
        {R"({"status":0,"data":{"a":1}})", false, ""},
        {R"({"status":1})", true, "null"},
        {R"({"status":2,"data":{"a":1}})", false, ""},
        {R"({"status":"1","data":{"a":1}})", false, ""},
        {R"({"resultCode":3,"errorCode":0,"response":[1,2]})", true, "[1,2]"},
        {R"({"resultCode":3,"errorCode":5,"response":[1,2]})", false, ""},
        {R"({"errorCode":0,"response":[1,2]})", false, ""},
        {R"({"resultCode":0,"response":[1,2]})", false, ""},
        {R"({"data":{"a":1}})", false, ""},
        {R"([{"status":1}])", false, ""},
        {R"({"status":1,"data":)", false, ""},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        // Belongs to the caller and stays in scope while the result is read, since the result is a
        // bare pointer and the parsed document is kept here.
        Json::Value root;
        std::string body = c.body;
        Json::Value* result = HttpManager::unwrapAnswer(body.data(), body.size(), root);
        EXPECT_EQ(result != nullptr, c.present) << c.body;
        // A wrong null has been reported by the line above; the check keeps the test from
        // following it.
        if (result && c.present) {
            EXPECT_EQ(Util::JsonValue::toCompactString(*result), c.inner) << c.body;
        }
    }
}

// --- inflating --------------------------------------------------------------------

TEST(HttpManagerInflate, TakesGzipWhoseTrailerMatchesAndRefusesTheRest) {
    // 5004 bytes in all. The last four bytes of a gzip stream hold the unpacked size, and the
    // cases below claim 10, 6000 or nearly 4 GB in its place.
    std::string plain(5000, 'x');
    plain += "tail";
    std::string packed = testkit::FakeGameServer::gzip(plain);
    std::vector<char> out;
    ASSERT_TRUE(HttpManager::inflateBody(packed.data(), packed.size(), out));
    EXPECT_EQ(std::string(out.begin(), out.end()), plain);

    struct Bad {
        const char* why;
        std::string data;
    };
    // The truncated case is half the stream with the real last four bytes put back. Its size field
    // is right, so the damage has to be found while inflating.
    const Bad bad[] = {
        {"trailer too small", testkit::FakeGameServer::gzip(plain, 10)},
        {"trailer too large", testkit::FakeGameServer::gzip(plain, 6000)},
        {"trailer beyond the bound", testkit::FakeGameServer::gzip(plain, 0xFFFFFFF0)},
        {"shorter than a trailer", packed.substr(0, 3)},
        {"truncated stream", packed.substr(0, packed.size() / 2) + packed.substr(packed.size() - 4)},
        {"not gzip", std::string("plain text body")},
    };
    for (const auto& b : bad) {
        EXPECT_FALSE(HttpManager::inflateBody(b.data.data(), b.data.size(), out)) << b.why;
        // On a refusal the output is left empty. The first round proves it, as the vector still
        // holds the 5004 good bytes then.
        EXPECT_TRUE(out.empty()) << b.why;
    }
}

TEST(HttpManagerInflate, EmptyContentInflatesToNothing) {
    std::string packed = testkit::FakeGameServer::gzip("");
    // Starts with one byte so that the emptiness afterwards shows it was cleared. The return value
    // of true is what sets empty content apart from a refused body.
    std::vector<char> out{'z'};
    EXPECT_TRUE(HttpManager::inflateBody(packed.data(), packed.size(), out));
    EXPECT_TRUE(out.empty());
}

// --- requests ---------------------------------------------------------------------

TEST_F(HttpManagerTest, FullUrlJoinsSchemeDomainAndPath) {
    struct Case {
        const char* domain;
        const char* url;
    } cases[] = {
        {"game.example:8080", "http://game.example:8080/api/dataMediator"},
        {"https://game.example", "https://game.example/api/dataMediator"},
        {"HTTPS://game.example:8443", "HTTPS://game.example:8443/api/dataMediator"},
        {"http://game.example", "http://game.example/api/dataMediator"},
    };
    // A domain without a scheme gets http in front. One that has a scheme is used as written, and
    // HTTPS in capitals is recognised as well.
    for (const Case& c : cases) {
        manager->setDomain(c.domain);
        std::string url;
        manager->fullURL("api/dataMediator", url);
        EXPECT_EQ(url, c.url) << c.domain;
    }
    // The account line follows an https host too.
    manager->setDomain("https://Game.Example:8443");
    // Comes after setDomain, because an account line belongs to the host that is set when it is
    // added. The match ignores case but includes the port: Game.Example:8443 and game.example:8443
    // are the same host.
    manager->addAccountHeader("AuthID", "id");
    EXPECT_EQ(manager->headersFor("https://game.example:8443/api"), std::vector<std::string>{"AuthID: id"});
    EXPECT_TRUE(manager->headersFor("https://other.example/api").empty());
}

TEST_F(HttpManagerTest, HttpsGameHostIsReachedWithCertificateChecks) {
    // The loopback server speaks plain HTTP and has no certificate: an https
    // call to it must fail the handshake, not fall back to http.
    server.respond("GET", "/api", 200, R"({"status":1,"data":1})");
    manager->setDomain("https://127.0.0.1:" + std::to_string(server.port()));
    // Without re-sends the first failed handshake ends the request, so the delegate hears of it
    // after a single try.
    manager->setAutoRetryCount(0);
    getJson("api", "tls");
    ASSERT_TRUE(waitFor([&] { return settled(); }));
    EXPECT_EQ(delegate.plain, std::vector<std::string>{"tls"});
    EXPECT_TRUE(recorder->calls.empty());
    EXPECT_TRUE(server.requestsTo("/api").empty());
}

TEST_F(HttpManagerTest, ADownloadsLongLimitIsItsOwn) {
    server.respond("GET", "/a/f.bin", 200, "bytes");
    // Read before the download starts, as the value to compare with. The client is shared, so a
    // limit changed there would carry over to later requests.
    const int clientRead = engine::HttpClient::getInstance()->getTimeoutForRead();
    std::string url = "127.0.0.1:" + std::to_string(server.port()) + "/a/";
    manager->download(url.c_str(), recorder, httpcallback_selector(Recorder::onRaw), "f.bin", nullptr);
    ASSERT_TRUE(waitFor([&] { return recorder->calls.size() == 1; }));
    EXPECT_EQ(engine::HttpClient::getInstance()->getTimeoutForRead(), clientRead)
        << "later API calls keep the client's whole-transfer limit";
}

TEST_F(HttpManagerTest, JsonAnswerReachesMemberAndStaticCallbacksUnwrapped) {
    server.respond("GET", "/info", 200, R"({"status":1,"data":{"n":7}})");
    int marker = 0;
    getJson("info", "tagged", &marker);
    manager->getJson("info", &staticJson, "static", &marker);
    ASSERT_TRUE(waitFor([&] { return recorder->calls.size() == 1 && gStaticCalls.size() == 1; }));
    for (const Call* c : {&recorder->calls[0], &gStaticCalls[0]}) {
        EXPECT_TRUE(c->hasResult);
        EXPECT_EQ(c->json["n"].asInt(), 7);
        EXPECT_EQ(c->userData, &marker);
        // The length is that of the whole answer as received, 27 bytes here, and not that of the
        // unwrapped data.
        EXPECT_EQ(c->length, static_cast<int>(std::string(R"({"status":1,"data":{"n":7}})").size()));
    }
    EXPECT_EQ(recorder->calls[0].tag, "tagged");
    EXPECT_EQ(gStaticCalls[0].tag, "static");
}

// The transfer itself worked, so this is no case for the error delegate. The callback runs with a
// null result, and code that uses the result has to check for it.
TEST_F(HttpManagerTest, UnrecognisedJsonStillCallsBackWithNull) {
    server.respond("GET", "/bad", 200, "this is not json");
    getJson("bad");
    ASSERT_TRUE(waitFor([&] { return recorder->calls.size() == 1; }));
    EXPECT_FALSE(recorder->calls[0].hasResult);
}

TEST_F(HttpManagerTest, RawGetHandsOverTheBytesAndPostSendsTheBodyUpToItsNul) {
    server.respond("GET", "/list", 200, "0,zone:host:1");
    server.respond("POST", "/api/x", 200, R"({"status":1,"data":[]})");
    manager->get("list", recorder, httpcallback_selector(Recorder::onRaw), "raw", nullptr);
    manager->post("api/x", "data=abc", recorder, httpcallback_selector(Recorder::onJson), "post", nullptr);
    ASSERT_TRUE(waitFor([&] { return recorder->calls.size() == 2; }));
    // Taking the calls by position relies on the answers coming back in the order in which the
    // requests were made.
    EXPECT_EQ(recorder->calls[0].bytes, "0,zone:host:1");
    EXPECT_TRUE(recorder->calls[1].json.isArray());
    auto posts = server.requestsTo("/api/x");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].method, "POST");
    EXPECT_EQ(posts[0].body, "data=abc");
}

TEST_F(HttpManagerTest, TargetStaysAliveUntilItsCallbackRan) {
    bool destroyed = false;
    auto* target = new Recorder(&destroyed);
    server.respond("GET", "/slow", 200, R"({"status":1,"data":1})");
    // Holds the answer back long enough for the release below to happen while the request is still
    // out.
    server.setDelay("/slow", 100);
    manager->getJson("slow", target, httpcallback_selector(Recorder::onJson), "t", nullptr);
    // Gives up the test's own reference. From here the pending request alone keeps the target
    // alive, so the pointer must not be used again; the destroyed flag tells what became of it.
    target->release();  // the sender goes away while its request is out
    EXPECT_FALSE(destroyed);
    ASSERT_TRUE(waitFor([&] { return settled(); }));
    EXPECT_TRUE(destroyed);  // called back (it would have crashed otherwise), then let go
}

// --- retries ----------------------------------------------------------------------

TEST_F(HttpManagerTest, RetriesThenReportsOnceWithoutCallingBackAndKeepsTheCount) {
    struct Case {
        int count;
        size_t sends;
    };
    // The count is of re-sends, so a count of n makes n + 1 sends: 3 gives 4 and 0 gives 1. The
    // case with 0 stands last because the request after the loop depends on that setting being
    // left in place.
    for (const Case& c : {Case{3, 4}, Case{1, 2}, Case{0, 1}}) {
        // Counts are checked per case, so both the server's list and the delegate's are emptied at
        // the start of a round.
        server.clearRequests();
        delegate.plain.clear();
        server.closeConnection("/down");
        manager->setAutoRetryCount(c.count);
        int marker = 0;
        getJson("down", "down-tag", &marker);
        ASSERT_TRUE(waitFor([&] { return settled(); })) << c.count;
        EXPECT_EQ(server.requestsTo("/down").size(), c.sends) << c.count;
        ASSERT_EQ(delegate.plain.size(), 1u) << c.count;
        EXPECT_EQ(delegate.plain[0], "down-tag");
        EXPECT_EQ(delegate.lastUserData, &marker);
        EXPECT_EQ(delegate.lastReason, HttpErrDelegate::kReasonRetryMax);
        // After a give-up an ordinary request hears nothing through its callback; the delegate is
        // the one place where the failure shows. A caller that waits for its callback would wait
        // forever.
        EXPECT_TRUE(recorder->calls.empty()) << c.count;
        EXPECT_EQ(manager->getAutoRetryCount(), c.count) << "the caller's setting stays";
    }
    // Re-sends switched off for a purchase stay off for the next request.
    server.clearRequests();
    getJson("down", "again");
    ASSERT_TRUE(waitFor([&] { return settled(); }));
    EXPECT_EQ(server.requestsTo("/down").size(), 1u);
}

// A post that must hear of its end hears of a give-up too, after the
// delegate, with a null result.
TEST_F(HttpManagerTest, APostCallingBackOnFailureHearsOfTheGiveUp) {
    server.closeConnection("/down");
    manager->setAutoRetryCount(1);
    int marker = 0;
    manager->postCallingBackOnFailure("down", "a=1", &staticJson, "give-up", &marker);
    ASSERT_TRUE(waitFor([&] { return settled(); }));
    // One send and one re-send. The callback still runs a single time, after the last of them.
    EXPECT_EQ(server.requestsTo("/down").size(), 2u);
    ASSERT_EQ(delegate.plain.size(), 1u);
    ASSERT_EQ(gStaticCalls.size(), 1u);
    EXPECT_FALSE(gStaticCalls[0].hasResult);
    EXPECT_EQ(gStaticCalls[0].tag, "give-up");
    EXPECT_EQ(gStaticCalls[0].userData, &marker);
}

// Clearing all but the account lines keeps what names the account.
TEST_F(HttpManagerTest, ClearingExceptTheAccountKeepsOnlyTheAccountLines) {
    // Starts from an empty list, so that the exact comparison below does not depend on lines added
    // earlier.
    manager->clearHeader();
    manager->addHeader("AppVer", "1");
    manager->addAccountHeader("AuthID", "a-1");
    manager->addOption_AcceptEncording();
    // The Accept-Encoding line goes too, so a caller that still wants packed answers has to add it
    // again.
    manager->clearHeaderExceptAccount();
    EXPECT_EQ(manager->getHeader(), (std::vector<std::string>{"AuthID: a-1"}));
    std::string url;
    manager->fullURL("x", url);
    EXPECT_EQ(manager->headersFor(url), (std::vector<std::string>{"AuthID: a-1"}));
    // The kept line is still tied to its host and is not handed to another one.
    EXPECT_TRUE(manager->headersFor("http://elsewhere.example/x").empty());
}

TEST_F(HttpManagerTest, WithoutLimitReSendsUntilTheTransferSucceeds) {
    std::atomic<int> seen{0};
    server.respondWith("GET", "/flaky", [&](const testkit::RecordedRequest&) {
        testkit::Reply reply;
        // The first five requests are dropped and the sixth is answered, which gives the six
        // counted below.
        if (++seen <= 5) {
            reply.dropConnection = true;
        } else {
            reply.body = R"({"status":1,"data":"ok"})";
        }
        return reply;
    });
    manager->setAutoRetryInfinity();
    // The switch reads as off although requests are sent again without end. It cannot be used to
    // ask whether re-sends happen; the count of -1 tells that.
    EXPECT_FALSE(manager->isEnableAutoRetry());
    getJson("flaky");
    ASSERT_TRUE(waitFor([&] { return settled(); }));
    EXPECT_EQ(seen.load(), 6);
    ASSERT_EQ(recorder->calls.size(), 1u);
    EXPECT_EQ(recorder->calls[0].json.asString(), "ok");
    EXPECT_TRUE(delegate.plain.empty());
    EXPECT_EQ(manager->getAutoRetryCount(), -1);
}

TEST_F(HttpManagerTest, RetrySwitchesReadBack) {
    // The switch and the count are one setting: turning it off reads back as a count of 0.
    // Clearing the count does not set it to zero but returns it to 3.
    manager->setEnableAutoRetry(false);
    EXPECT_FALSE(manager->isEnableAutoRetry());
    EXPECT_EQ(manager->getAutoRetryCount(), 0);
    manager->setEnableAutoRetry(true);
    EXPECT_TRUE(manager->isEnableAutoRetry());
    manager->setAutoRetryCount(7);
    manager->clearAutoRetryCount();
    EXPECT_EQ(manager->getAutoRetryCount(), 3);
}

TEST_F(HttpManagerTest, FailedDownloadsReportByKind) {
    server.closeConnection("/files/a.bin");
    manager->setAutoRetryCount(0);
    std::string host = "127.0.0.1:" + std::to_string(server.port()) + "/files/";
    manager->download(host.c_str(), recorder, httpcallback_selector(Recorder::onRaw), "a.bin", nullptr);
    ASSERT_TRUE(waitFor([&] { return settled(); }));
    // Sets the count again so that the second request is also tried once, whatever the first one
    // left behind.
    manager->setAutoRetryCount(0);
    manager->download2(host.c_str(), recorder, httpcallback_selector(Recorder::onRaw), "a.bin", nullptr);
    ASSERT_TRUE(waitFor([&] { return settled(); }));
    // A dropped download is reported as a download and a dropped download2 as a plain request. The
    // tag in both cases is the file name that was asked for.
    EXPECT_EQ(delegate.download, std::vector<std::string>{"a.bin"});
    EXPECT_EQ(delegate.plain, std::vector<std::string>{"a.bin"});
    EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(HttpManagerTest, ADelegateThatGoesAwayIsNotReported) {
    server.closeConnection("/down");
    {
        DelegateProbe shortLived;
        manager->setErrDelegate(&shortLived);
    }
    // A delegate takes itself out of the manager when it is destroyed. Without that the failure
    // below would call into an object that is gone.
    EXPECT_EQ(manager->getErrDelegate(), nullptr);
    manager->setAutoRetryCount(0);
    getJson("down");
    // The request still has to come to an end with nobody to report to, or the pending count would
    // stay above zero.
    ASSERT_TRUE(waitFor([&] { return settled(); }));
    EXPECT_TRUE(recorder->calls.empty());
}

// --- downloads --------------------------------------------------------------------

TEST_F(HttpManagerTest, DownloadFetchesUrlPlusNameAndStoresTheLastPart) {
    std::string content(3000, 'd');
    server.respond("GET", "/folder/sub/file.dat", 200, content);
    server.respond("GET", "/folder/plain.dat", 200, "p");
    std::string url = "127.0.0.1:" + std::to_string(server.port()) + "/folder/";
    // The url and the name are joined as they are, so the url needs its closing slash. The file is
    // stored under the name's last part, file.dat, without the sub folder; two names with the same
    // last part would share one file.
    manager->download(url.c_str(), recorder, httpcallback_selector(Recorder::onRaw), "sub/file.dat", nullptr);
    manager->download(url.c_str(), recorder, httpcallback_selector(Recorder::onRaw), "plain.dat", nullptr);
    ASSERT_TRUE(waitFor([&] { return recorder->calls.size() == 2; }));
    EXPECT_EQ(recorder->calls[0].tag, "sub/file.dat");
    EXPECT_EQ(recorder->calls[0].bytes, content);

    std::ifstream stored(root + "/cache/Assets/file.dat", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    std::string written((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, content);
    EXPECT_TRUE(std::filesystem::exists(root + "/cache/Assets/plain.dat"));

    float received = 0.f, total = 0.f;
    // The sizes are those of the latest download, one byte of one, and not a sum over both files.
    manager->getDownloadProgressSize(received, total);
    EXPECT_EQ(received, 1.f);  // the last download reported
    EXPECT_EQ(total, 1.f);
    EXPECT_FLOAT_EQ(manager->getDownLoadProgressPercent(), 100.f);
}

// --- gzip -------------------------------------------------------------------------

TEST_F(HttpManagerTest, GzipAnswerIsInflatedBeforeUnwrapping) {
    std::string json = R"({"status":1,"data":{"big":")" + std::string(2000, 'g') + R"("}})";
    server.respond("GET", "/packed", 200, testkit::FakeGameServer::gzip(json),
                   {{"Content-Encoding", "gzip"}, {"Content-Type", "application/octet-stream"}});
    getJson("packed");
    ASSERT_TRUE(waitFor([&] { return recorder->calls.size() == 1; }));
    EXPECT_EQ(recorder->calls[0].json["big"].asString().size(), 2000u);
    // For a packed answer the length is the inflated size, not the number of bytes that came over
    // the wire.
    EXPECT_EQ(recorder->calls[0].length, static_cast<int>(json.size()));
}

TEST_F(HttpManagerTest, OnlyAContentEncodingFieldMarksTheBodyAsPacked) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> headers;
        bool packed;
    } cases[] = {
        {{{"content-encoding", "gzip"}}, true},
        {{{"X-Note", "Content-Encoding"}}, false},
        {{{"Content-Encoding", "identity"}}, false},
    };
    std::string json = R"({"status":1,"data":{"n":3}})";
    int n = 0;
    // The field's name is matched without regard to case and its value has to be gzip. The words
    // Content-Encoding inside another field's value do not count, and a body marked identity is
    // taken as it is.
    for (const Case& c : cases) {
        std::string path = "/h" + std::to_string(n++);
        server.respond("GET", path, 200, c.packed ? testkit::FakeGameServer::gzip(json) : json, c.headers);
        recorder->calls.clear();
        // Skips the leading slash, since the manager puts its own between domain and path.
        getJson(path.c_str() + 1);
        ASSERT_TRUE(waitFor([&] { return recorder->calls.size() == 1; })) << path;
        EXPECT_EQ(recorder->calls[0].json["n"].asInt(), 3) << path;
    }
}

TEST_F(HttpManagerTest, GzipWithAWrongTrailerIsReSentAndLeavesTheScores) {
    std::string json = R"({"status":1,"data":1})";
    // The body is 21 bytes long and its trailer claims 999.
    server.respond("GET", "/damaged", 200, testkit::FakeGameServer::gzip(json, 999),
                   {{"Content-Encoding", "gzip"}, {"Content-Type", "application/octet-stream"}});
    manager->setAutoRetryCount(1);
    getJson("damaged", "dmg");
    ASSERT_TRUE(waitFor([&] { return settled(); }));
    // A body that cannot be inflated is treated like a failed transfer: it is sent again and then
    // given up through the delegate. The link itself worked, so neither the status nor the success
    // score moves.
    EXPECT_EQ(server.requestsTo("/damaged").size(), 2u);
    EXPECT_EQ(delegate.plain, std::vector<std::string>{"dmg"});
    EXPECT_TRUE(recorder->calls.empty());
    // Begins at a value the manager does not report, which proves that the call below has written
    // it.
    int success = -1;
    EXPECT_EQ(manager->getStableStatus(success), 0);
    EXPECT_EQ(success, 0);
}

TEST_F(HttpManagerTest, FailedGzipDownloadReportsAsAPlainRequest) {
    server.respond("GET", "/f/x.bin", 200, testkit::FakeGameServer::gzip("abc", 7),
                   {{"Content-Encoding", "gzip"}, {"Content-Type", "application/octet-stream"}});
    manager->setAutoRetryCount(0);
    std::string url = "127.0.0.1:" + std::to_string(server.port()) + "/f/";
    manager->download(url.c_str(), recorder, httpcallback_selector(Recorder::onRaw), "x.bin", nullptr);
    ASSERT_TRUE(waitFor([&] { return settled(); }));
    // Same method as for a dropped download, but damaged content takes the other route: it is
    // reported as a plain request. A delegate that handles failed downloads has to expect both.
    EXPECT_EQ(delegate.plain, std::vector<std::string>{"x.bin"});
    EXPECT_TRUE(delegate.download.empty());
}

// --- link stability ---------------------------------------------------------------

TEST_F(HttpManagerTest, StabilityScoresFollowFailuresAndSuccesses) {
    server.closeConnection("/down");
    server.respond("GET", "/up", 200, R"({"status":1,"data":1})");
    int success = -1;
    EXPECT_EQ(manager->getStableStatus(success), 0);
    for (int i = 0; i < 3; ++i) {
        // Without re-sends one request is one failure, so the loop makes exactly three.
        manager->setAutoRetryCount(0);
        getJson("down");
        ASSERT_TRUE(waitFor([&] { return settled(); }));
    }
    // The status rises to 2 after three failures in a row and is back at 1 after six successes.
    // The success score counts up by one per good request and stops at 10, although 14 have
    // succeeded by the end.
    EXPECT_EQ(manager->getStableStatus(success), 2);
    EXPECT_EQ(success, 0);
    for (int i = 0; i < 6; ++i) {
        getJson("up");
        ASSERT_TRUE(waitFor([&] { return settled(); }));
    }
    EXPECT_EQ(manager->getStableStatus(success), 1);
    EXPECT_EQ(success, 6);
    for (int i = 0; i < 8; ++i) {
        getJson("up");
        ASSERT_TRUE(waitFor([&] { return settled(); }));
    }
    manager->getStableStatus(success);
    EXPECT_EQ(success, 10);  // saturates
}

// --- headers ----------------------------------------------------------------------

TEST_F(HttpManagerTest, HeaderListPersistsAndAccountLinesStayOnTheDomainHost) {
    // A second server on the same address with another port. The port is part of the host, so it
    // counts as foreign to the account line.
    testkit::LoopbackHttpServer assets;
    server.respond("GET", "/api", 200, R"({"status":1,"data":1})");
    assets.respond("GET", "/a/f.bin", 200, "bytes");
    manager->addHeader("AppVer", "3.8.0.0");
    manager->addAccountHeader("AuthID", "secret-id");
    // Written without a space after the colon, unlike the lines made by addHeader. A comparison of
    // the whole list has to match that exactly.
    manager->addOption_AcceptEncording();
    EXPECT_EQ(manager->getHeader(),
              (std::vector<std::string>{"AppVer: 3.8.0.0", "AuthID: secret-id", "Accept-Encoding:gzip"}));

    getJson("api");
    std::string assetUrl = "127.0.0.1:" + std::to_string(assets.port()) + "/a/";
    manager->download(assetUrl.c_str(), recorder, httpcallback_selector(Recorder::onRaw), "f.bin", nullptr);
    ASSERT_TRUE(waitFor([&] { return recorder->calls.size() == 2; }));

    auto api = server.requestsTo("/api");
    ASSERT_EQ(api.size(), 1u);
    EXPECT_EQ(api[0].header("AppVer"), "3.8.0.0");
    EXPECT_EQ(api[0].header("AuthID"), "secret-id");
    auto download = assets.requestsTo("/a/f.bin");
    ASSERT_EQ(download.size(), 1u);
    EXPECT_EQ(download[0].header("AppVer"), "3.8.0.0");
    // The ordinary header goes along to the asset server while the account line stays behind, so
    // the account's id does not reach a host it was not meant for.
    EXPECT_FALSE(download[0].hasHeader("AuthID"));

    // A new domain (the server the list chose) does not inherit the old account line.
    manager->setDomain("127.0.0.1:" + std::to_string(assets.port()));
    EXPECT_EQ(manager->headersFor("http://127.0.0.1:" + std::to_string(assets.port()) + "/x"),
              (std::vector<std::string>{"AppVer: 3.8.0.0", "Accept-Encoding:gzip"}));
    manager->clearHeader();
    EXPECT_TRUE(manager->getHeader().empty());
}

// --- the resource manager's version-list downloader (it fetches through this manager)

TEST_F(HttpManagerTest, VersionListDownloaderFetchesWhatIsMissingOrOlderAndKeepsTheList) {
    using Util::ResourceManager;
    server.respond("GET", "/v/a.zip", 200, "AAA");
    server.respond("GET", "/v/c.zip", 200, "CCC");
    std::filesystem::create_directories(root + "/data");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the resource manager reads it. It holds b.zip at version 1 and c.zip at version 0.
    std::ofstream(root + "/data/version.json")
        << R"({"b.zip":{"url":"v/b.zip","version":1},"c.zip":{"url":"v/c.zip","version":0}})";
    ResourceManager* m = ResourceManager::getInstance();
    m->setLastVersion(testkit::parseJson(R"({"a.zip":{"url":"v/a.zip","version":2},)"
                                                   R"("b.zip":{"url":"v/b.zip","version":1},)"
                                                   R"("c.zip":{"url":"v/c.zip","version":1}})"));
    EXPECT_EQ(m->getProgress(), 0);
    m->autoDownload();
    EXPECT_EQ(m->getState(), ResourceManager::STATE_DOWNLOADING);
    // a.zip is missing from the kept list and c.zip is older there, 0 against 1. b.zip is at
    // version 1 on both sides and is left out.
    EXPECT_EQ(m->getDownloadList().getMemberNames(), (std::vector<std::string>{"a.zip", "c.zip"}));
    ASSERT_TRUE(waitFor([&] { return m->getState() == ResourceManager::STATE_COMPLETE; }));
    EXPECT_EQ(m->getProgress(), 100);
    EXPECT_TRUE(server.requestsTo("/v/b.zip").empty()) << "held at its version: not fetched";
    auto read = [&](const std::string& name) {
        std::ifstream in(root + "/data/" + name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(read("a.zip"), "AAA");
    EXPECT_EQ(read("c.zip"), "CCC");
    const std::string kept = read("version.json");
    EXPECT_EQ(kept.find('\n'), std::string::npos) << "one line";
    Json::Value list;
    ASSERT_TRUE(Util::JsonValue::parse(kept, list));
    // The kept list is brought up to date with what was fetched, and the entry for b.zip, which
    // was not, must survive the rewrite.
    EXPECT_EQ(list["a.zip"]["version"].asInt(), 2);
    EXPECT_EQ(list["c.zip"]["version"].asInt(), 1);
    EXPECT_EQ(list["b.zip"]["version"].asInt(), 1);

    // Run again: nothing is missing, nothing goes out.
    server.clearRequests();
    m->autoDownload();
    // With nothing to fetch the state is complete right after the call. The three frames that
    // follow give a stray request the chance to go out and be seen.
    EXPECT_EQ(m->getState(), ResourceManager::STATE_COMPLETE);
    net.step(3);
    EXPECT_TRUE(server.requestsTo("/v/a.zip").empty());
}

TEST_F(HttpManagerTest, VersionListDownloaderStartsFromTheTenSampleArchives) {
    Util::ResourceManager* m = Util::ResourceManager::getInstance();
    m->createDummyLastVersion();
    const Json::Value& last = m->getLastVersion();
    ASSERT_EQ(last.size(), 10u);
    EXPECT_EQ(last["data00.zip"]["url"].asString(), "socket_test/node/data.zip");
    EXPECT_EQ(last["data09.zip"]["version"].asInt(), 7);
    // Works out the list without fetching anything. The test's directory is new and holds no
    // version list, so the ten entries are all missing.
    m->calcDownloadList();
    EXPECT_EQ(m->getDownloadList().size(), 10u) << "an empty kept list lacks them all";
}

// The result is in lower case and keeps the port, so two hosts can be compared as plain text. A
// user and password before the @ are dropped, as are path and query, and a url without a scheme is
// accepted.
TEST(HttpManagerHost, HostOfTakesTheAuthorityWithoutUserOrPath) {
    EXPECT_EQ(HttpManager::hostOf("http://Game.Example:80/api?x=1"), "game.example:80");
    EXPECT_EQ(HttpManager::hostOf("http://user:pw@h.example/p"), "h.example");
    EXPECT_EQ(HttpManager::hostOf("h.example/p"), "h.example");
    EXPECT_EQ(HttpManager::hostOf("http://h.example"), "h.example");
}

}  // namespace
