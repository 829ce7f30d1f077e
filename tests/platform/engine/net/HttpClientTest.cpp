/*
 * Drives the HTTP client against a scripted server on the loopback interface, covering answers,
 * failures, time limits, progress, ordering and shutdown. A request is transferred in the
 * background and its answer is posted to the main-thread queue, so callbacks run only when a test
 * drains that queue, usually through frame() or pumpUntil(). Callbacks copy what they receive into
 * plain Answer records that tests can inspect later. The client and the queue are shared by the
 * whole process, so the fixture stops the client and empties the queue after each test.
 */
#include "engine/net/HttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/ResetRegistry.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "support/LoopbackHttpServer.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using namespace std::chrono_literals;

namespace {

// Plain copy of what a callback saw, so that a test does not have to keep the response itself.
struct Answer {
    bool succeed = false;
    int code = 0;
    std::string body;
    std::string header;
    std::string error;
    std::string tag;
    std::thread::id thread;
    HttpRequest* request = nullptr;  // identity only; not retained
};

Answer capture(HttpResponse* response) {
    Answer a;
    a.succeed = response->isSucceed();
    a.code = response->getResponseCode();
    a.body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
    a.header.assign(response->getResponseHeader()->begin(), response->getResponseHeader()->end());
    a.error = response->getErrorBuffer();
    a.request = response->getHttpRequest();
    // The request may be null, in which case the tag stays empty.
    a.tag = a.request ? a.request->getTag() : "";
    // Runs inside the callback, so this is the thread that delivered the answer; tests compare it
    // with the fixture's mainThread.
    a.thread = std::this_thread::get_id();
    return a;
}

// Counts its callbacks and reports its own destruction.
class Probe : public engine::Ref {
public:
    // The flag must outlive the probe, because the destructor writes through this pointer.
    explicit Probe(bool* destroyed) : destroyed_(destroyed) {}
    ~Probe() override { *destroyed_ = true; }
    void onAnswer(HttpClient*, HttpResponse* response) { answers.push_back(capture(response)); }
    std::vector<Answer> answers;

private:
    bool* destroyed_;
};

// Listens and never accepts: the kernel completes the connection, the request
// goes out, and no answer ever comes. With a full backlog the kernel drops new
// connection attempts instead, so connecting itself hangs.
class BlackHole {
public:
    explicit BlackHole(bool fullBacklog = false) {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and bind() lets the kernel pick a free one, which getsockname()
        // then reads back.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(socket_, fullBacklog ? 0 : 8) != 0 ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            // port_ stays at -1 here, which is how callers detect a failed setup. The destructor
            // still closes the socket if it was opened.
            return;
        }
        port_ = ntohs(address.sin_port);
        // On Linux a backlog of 0 still admits a connection, so several fillers are sent to take
        // up the room before the client under test tries.
        for (int i = 0; fullBacklog && i < 3; ++i) {
            // Non-blocking, because connect() on a filler that finds the queue full would
            // otherwise hang the test itself.
            int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            if (filler < 0) continue;
            ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
            fillers_.push_back(filler);
        }
    }
    ~BlackHole() {
        for (int fd : fillers_) ::close(fd);
        if (socket_ >= 0) ::close(socket_);
    }
    // A copy would close the same descriptors a second time.
    BlackHole(const BlackHole&) = delete;
    BlackHole& operator=(const BlackHole&) = delete;
    int port() const { return port_; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    int socket_ = -1;
    int port_ = -1;
    std::vector<int> fillers_;
};

// The sink receives nothing but the line, so the collector finds its vector through this global.
// Lines are dropped while it is null.
std::vector<std::string>* gLogLines = nullptr;
void collectLog(const char* line) {
    if (gLogLines) gLogLines->push_back(line);
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::resetAllState();
        // Work left behind by an earlier test must not run in this one.
        engine::MainThreadQueue::shared().discard();
        // Fetched after the reset, because a reset stops the client and a pointer taken before it
        // would be stale.
        client = HttpClient::getInstance();
        mainThread = std::this_thread::get_id();
    }

    void TearDown() override {
        // The client stops first so that no further answer is posted; only then are the queue and
        // the pool emptied. Callbacks capture the fixture, so none may be left to run once it is
        // gone.
        HttpClient::destroyInstance();
        engine::MainThreadQueue::shared().discard();
        pool.clear();
        engine::setLogSink(nullptr);
        gLogLines = nullptr;
    }

    // What the director does each frame: run the main-thread queue, then drain the pool.
    void frame() {
        // The queue runs before the pool is cleared, so objects that callbacks leave in the pool
        // are let go within the same frame.
        engine::MainThreadQueue::shared().drain();
        pool.clear();
    }

    // Tests the condition before each frame, so one that already holds runs no frame at all.
    // Running out of time returns false and does not fail the test, so callers have to check the
    // result.
    bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            frame();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    // Sends a request whose answer lands in `answers`.
    HttpRequest* send(HttpRequest::Type type, const std::string& url, const char* tag = "",
                      const std::string& body = std::string(), std::vector<std::string> headers = {}) {
        HttpRequest* request = HttpRequest::create();
        request->setRequestType(type);
        request->setUrl(url.c_str());
        request->setTag(tag);
        // An empty body leaves the request data unset, so a POST without data takes the path of a
        // request that was never given any.
        if (!body.empty()) request->setRequestData(body.data(), body.size());
        request->setHeaders(std::move(headers));
        request->setResponseCallback([this](HttpClient*, HttpResponse* response) { answers.push_back(capture(response)); });
        client->send(request);
        // The caller does not own this pointer. Once frame() has cleared the pool, only the
        // client's hold keeps the request alive, and that ends with its answer.
        return request;
    }

    Answer sendAndWait(HttpRequest::Type type, const std::string& url, const std::string& body = std::string()) {
        // Answers pile up over a test, so a new one is recognised by growth rather than by a fixed
        // count.
        size_t before = answers.size();
        send(type, url, "", body);
        EXPECT_TRUE(pumpUntil([&] { return answers.size() > before; })) << url;
        // After a time-out the vector may be empty, so a default Answer with code 0 and no success
        // is returned instead of back().
        return answers.size() > before ? answers.back() : Answer();
    }

    engine::AutoreleasePool pool;
    testkit::LoopbackHttpServer server;
    HttpClient* client = nullptr;
    std::thread::id mainThread;
    std::vector<Answer> answers;
};

TEST_F(HttpClientTest, GetAnswersOnTheMainThreadOnlyWhenTheQueueIsDrained) {
    server.respond("GET", "/hello", 200, "hello there", {{"X-Reply", "yes"}});
    HttpRequest* request = send(HttpRequest::Type::GET, server.url("/hello?a=1&b=two"), "greeting", "",
                                {"X-Session: abc123", "X-Trace: 7"});
    EXPECT_EQ(client->getPendingCount(), 1u);

    // The answer waits in the queue until the main thread drains it.
    auto deadline = std::chrono::steady_clock::now() + 10s;
    // Polls without frame(), which would drain the queue and deliver the answer this test wants to
    // catch waiting.
    while (engine::MainThreadQueue::shared().pending() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_GT(engine::MainThreadQueue::shared().pending(), 0u);
    EXPECT_TRUE(answers.empty());
    // The transfer is over, yet the request counts as pending until its callback has run.
    EXPECT_EQ(client->getPendingCount(), 1u);

    engine::MainThreadQueue::shared().drain();
    ASSERT_EQ(answers.size(), 1u);
    const Answer& a = answers[0];
    EXPECT_EQ(a.thread, mainThread);
    EXPECT_TRUE(a.succeed);
    EXPECT_EQ(a.code, 200);
    EXPECT_EQ(a.body, "hello there");
    EXPECT_EQ(a.error, "");
    EXPECT_EQ(a.request, request);
    EXPECT_EQ(a.tag, "greeting");
    // rfind() with position 0 matches only at the start, so the header text must begin with the
    // status line.
    EXPECT_EQ(a.header.rfind("HTTP/1.1 200", 0), 0u) << a.header;
    EXPECT_NE(a.header.find("X-Reply: yes\r\n"), std::string::npos) << a.header;
    // "hello there" is 11 bytes long.
    EXPECT_NE(a.header.find("Content-Length: 11\r\n"), std::string::npos) << a.header;
    // The blank line that ends the header block is part of the text.
    EXPECT_EQ(a.header.substr(a.header.size() - 4), "\r\n\r\n");
    EXPECT_EQ(client->getPendingCount(), 0u);

    auto got = server.requestsTo("/hello");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "GET");
    // The server reports the query without its question mark.
    EXPECT_EQ(got[0].query, "a=1&b=two");
    EXPECT_EQ(got[0].header("x-session"), "abc123");
    EXPECT_EQ(got[0].header("X-Trace"), "7");
    // header() ignores case, as the lowercase lookup above shows, so the raw list is searched to
    // prove the name was sent as written.
    bool exactCase = false;
    for (const auto& h : got[0].headers) exactCase |= h.first == "X-Session";
    EXPECT_TRUE(exactCase);
}

TEST_F(HttpClientTest, MethodsAndBodiesArriveIntact) {
    server.respondWith("*", "/echo", [](const testkit::RecordedRequest& r) {
        testkit::Reply reply;
        reply.body = r.method + ":" + r.body;
        reply.headers = {{"Content-Type", "application/octet-stream"}};
        return reply;
    });
    // The length is given because the text holds zero bytes; taken as a C string it would end
    // after "a". The seven bytes are a, 0, b, 0, 0xff, 1 and z.
    const std::string binary("a\0b\0\xff\x01z", 7);
    // The last case sends 200003 bytes, nearly all zero. Its "end" marker shows that a large body
    // is neither cut at a zero byte nor short of its tail.
    struct Case {
        HttpRequest::Type type;
        const char* method;
        std::string body;
    } cases[] = {
        {HttpRequest::Type::GET, "GET", ""},
        {HttpRequest::Type::POST, "POST", binary},
        {HttpRequest::Type::POST, "POST", ""},
        {HttpRequest::Type::PUT, "PUT", binary},
        {HttpRequest::Type::DELETE, "DELETE", ""},
        {HttpRequest::Type::DELETE, "DELETE", "id=4"},
        {HttpRequest::Type::POST, "POST", std::string(200000, '\0') + "end"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that exactly one recorded request also proves nothing was sent
        // twice.
        server.clearRequests();
        size_t before = answers.size();
        send(c.type, server.url("/echo"), "", c.body, {"Content-Type: application/x-blob"});
        ASSERT_TRUE(pumpUntil([&] { return answers.size() > before; })) << c.method;
        const Answer& a = answers.back();
        EXPECT_TRUE(a.succeed) << c.method << " " << a.error;
        EXPECT_EQ(a.body, std::string(c.method) + ":" + c.body) << c.method;
        auto got = server.requests();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].method, c.method);
        EXPECT_EQ(got[0].body, c.body) << c.method;
        // The header is set for GET too, but it is checked only for the methods that may carry a
        // body.
        if (c.type != HttpRequest::Type::GET) {
            EXPECT_EQ(got[0].header("Content-Type"), "application/x-blob");
        }
    }
}

TEST_F(HttpClientTest, NonSuccessStatusesKeepTheirCodeAndBody) {
    server.respond("GET", "/boom", 500, "server broke");
    server.respond("GET", "/empty", 204, "");
    server.respond("GET", "/teapot", 418, "short and stout");
    // /missing has no script, so the server's own 404 text is expected. For /empty the body part
    // is "", which find() matches in any text, so that row really checks the success flag, the 204
    // and the empty error.
    struct Case {
        const char* path;
        bool succeed;
        int code;
        const char* bodyPart;
        const char* error;
    } cases[] = {
        {"/missing", false, 404, "no script", "HTTP status 404"},
        {"/boom", false, 500, "server broke", "HTTP status 500"},
        {"/teapot", false, 418, "short and stout", "HTTP status 418"},
        {"/empty", true, 204, "", ""},
    };
    for (const auto& c : cases) {
        Answer a = sendAndWait(HttpRequest::Type::GET, server.url(c.path));
        EXPECT_EQ(a.succeed, c.succeed) << c.path;
        EXPECT_EQ(a.code, c.code) << c.path;
        EXPECT_NE(a.body.find(c.bodyPart), std::string::npos) << c.path << ": " << a.body;
        EXPECT_EQ(a.error, c.error) << c.path;
    }
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyWhenAsked) {
    server.respond("GET", "/old", 302, "moved", {{"Location", server.url("/new")}});
    server.respond("GET", "/new", 200, "arrived");

    // Without the flag a 302 is delivered as an unsuccessful answer, and its Location header is
    // left for the caller to use.
    Answer plain = sendAndWait(HttpRequest::Type::GET, server.url("/old"));
    EXPECT_FALSE(plain.succeed);
    EXPECT_EQ(plain.code, 302);
    EXPECT_NE(plain.header.find("Location: " + server.url("/new")), std::string::npos);
    EXPECT_TRUE(server.requestsTo("/new").empty());

    // Built by hand because send() has no way to set the redirect flag.
    HttpRequest* request = HttpRequest::create();
    request->setUrl(server.url("/old").c_str());
    request->setFollowRedirects(true);
    request->setResponseCallback([this](HttpClient*, HttpResponse* r) { answers.push_back(capture(r)); });
    client->send(request);
    ASSERT_TRUE(pumpUntil([&] { return answers.size() == 2; }));
    EXPECT_TRUE(answers[1].succeed);
    EXPECT_EQ(answers[1].code, 200);
    EXPECT_EQ(answers[1].body, "arrived");
    // Both answers' headers, in order.
    size_t first = answers[1].header.find("HTTP/1.1 302");
    size_t second = answers[1].header.find("HTTP/1.1 200");
    // The 302 block starts at 0, so a 200 block found anywhere else must come after it.
    EXPECT_EQ(first, 0u);
    EXPECT_NE(second, std::string::npos);
}

TEST_F(HttpClientTest, TransportFailuresReportNoStatusAndAnErrorText) {
    testkit::RefusingPort refusing;
    server.setDelay("/slow", 3000);
    server.respond("GET", "/slow", 200, "too late");
    server.closeConnection("/cut");
    // A limit of 1 second against a 3 second delay makes /slow time out, while the other two cases
    // fail without reaching the limit.
    client->setTimeoutForRead(1);

    struct Case {
        const char* name;
        std::string url;
    } cases[] = {
        {"time-out", server.url("/slow")},
        {"refused", refusing.url("/x")},
        {"cut mid-answer", server.url("/cut")},
    };
    for (const auto& c : cases) {
        Answer a = sendAndWait(HttpRequest::Type::GET, c.url);
        EXPECT_FALSE(a.succeed) << c.name;
        // No HTTP status applies to a failed transfer, so the code must not look like one.
        EXPECT_LE(a.code, 0) << c.name;
        EXPECT_FALSE(a.error.empty()) << c.name;
        EXPECT_TRUE(a.body.find("too late") == std::string::npos) << c.name;
    }
    // The timed-out request reached the server once, so it was not retried.
    EXPECT_EQ(server.requestsTo("/slow").size(), 1u);
}

TEST_F(HttpClientTest, ARequestsOwnReadLimitServesOnlyThatRequest) {
    // The 1.5 second delay lies between the client's limit of 1 second and the request's own 20,
    // so success or failure shows which limit was applied.
    server.setDelay("/slow", 1500);
    server.respond("GET", "/slow", 200, "in time");
    client->setTimeoutForRead(1);
    HttpRequest* patient = HttpRequest::create();
    patient->setUrl(server.url("/slow").c_str());
    patient->setTimeoutForRead(20);
    patient->setResponseCallback([this](HttpClient*, HttpResponse* response) { answers.push_back(capture(response)); });
    client->send(patient);
    ASSERT_TRUE(pumpUntil([&] { return answers.size() == 1; }));
    EXPECT_TRUE(answers[0].succeed);
    EXPECT_EQ(answers[0].body, "in time");
    EXPECT_EQ(client->getTimeoutForRead(), 1) << "the client's limit is untouched";
    Answer plain = sendAndWait(HttpRequest::Type::GET, server.url("/slow"));
    EXPECT_FALSE(plain.succeed) << "a request without its own limit takes the client's";
}

TEST_F(HttpClientTest, ConnectTimeOutCutsAHangingConnect) {
    BlackHole hole(/*fullBacklog=*/true);
    // The port is -1 if the socket could not be set up, and the test would then fail for the wrong
    // reason.
    ASSERT_GT(hole.port(), 0);
    client->setTimeoutForConnect(1);
    client->setTimeoutForRead(30);  // far past the pump's limit: only the connect limit can end it in time
    send(HttpRequest::Type::GET, hole.url("/never"));
    ASSERT_TRUE(pumpUntil([&] { return answers.size() == 1; }, 10s));
    EXPECT_FALSE(answers[0].succeed);
    EXPECT_LT(answers[0].code, 0);
    EXPECT_FALSE(answers[0].error.empty());
}

TEST_F(HttpClientTest, UnusableRequestsFailWithoutATransfer) {
    // Covers an empty address, plain text, two schemes other than HTTP, an unclosed IPv6 bracket
    // and an unknown request type. libcurl can serve file and ftp addresses itself, so the client
    // has to turn those away.
    struct Case {
        HttpRequest::Type type;
        const char* url;
    } cases[] = {
        {HttpRequest::Type::GET, ""},
        {HttpRequest::Type::GET, "not a url"},
        {HttpRequest::Type::GET, "file:///etc/passwd"},
        {HttpRequest::Type::GET, "ftp://127.0.0.1/x"},
        {HttpRequest::Type::GET, "http://[::1"},
        {HttpRequest::Type::UNKNOWN, "http://127.0.0.1/"},
    };
    // The address doubles as the tag, so the loop below can match each answer to its case and
    // confirm that failures also keep the sending order.
    for (const auto& c : cases) send(c.type, c.url, c.url);
    ASSERT_TRUE(pumpUntil([&] { return answers.size() == std::size(cases); }));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(answers[i].tag, cases[i].url);
        EXPECT_FALSE(answers[i].succeed) << cases[i].url;
        EXPECT_LT(answers[i].code, 0) << cases[i].url;
        EXPECT_FALSE(answers[i].error.empty()) << cases[i].url;
        EXPECT_TRUE(answers[i].body.empty()) << cases[i].url;
    }
    EXPECT_EQ(client->getPendingCount(), 0u);
}

TEST_F(HttpClientTest, AnswersComeInSendingOrder) {
    server.respondWith("GET", "/n", [](const testkit::RecordedRequest& r) {
        testkit::Reply reply;
        reply.body = r.query;
        return reply;
    });
    // The first one is slow; nothing may overtake it.
    server.respondWith("GET", "/first", [](const testkit::RecordedRequest&) {
        std::this_thread::sleep_for(150ms);
        return testkit::Reply{200, "first", {}};
    });
    send(HttpRequest::Type::GET, server.url("/first"), "first");
    const int count = 20;
    for (int i = 0; i < count; ++i) {
        send(HttpRequest::Type::GET, server.url("/n?" + std::to_string(i)), std::to_string(i).c_str());
    }
    // Nothing has been drained yet, so all 21 requests count as pending however far the transfers
    // have got.
    EXPECT_EQ(client->getPendingCount(), static_cast<size_t>(count + 1));
    ASSERT_TRUE(pumpUntil([&] { return answers.size() == count + 1; }));
    EXPECT_EQ(answers[0].body, "first");
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(answers[i + 1].tag, std::to_string(i));
        EXPECT_EQ(answers[i + 1].body, std::to_string(i));
    }
    // The order is checked at the server as well: requests must go out in sequence, not merely be
    // answered in sequence.
    auto got = server.requests();
    ASSERT_EQ(got.size(), static_cast<size_t>(count + 1));
    for (int i = 0; i < count; ++i) EXPECT_EQ(got[i + 1].query, std::to_string(i));
}

// A frame that waits for the network waits until no request is still out:
// the first answer queued while the second is on its way is not enough.
TEST_F(HttpClientTest, TheUnansweredCountFallsOnlyAsEachAnswerComesBack) {
    server.respond("GET", "/quick", 200, "quick");
    server.respondWith("GET", "/slow", [](const testkit::RecordedRequest&) {
        std::this_thread::sleep_for(300ms);
        return testkit::Reply{200, "slow", {}};
    });
    send(HttpRequest::Type::GET, server.url("/quick"), "quick");
    send(HttpRequest::Type::GET, server.url("/slow"), "slow");
    EXPECT_EQ(client->getUnansweredCount(), 2u);

    // Unlike pumpUntil(), this runs no frames. Draining the queue would deliver the very answers
    // whose waiting is being measured.
    auto waitFor = [](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!done() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
        return done();
    };
    // The quick answer is queued and the slow one is still out.
    ASSERT_TRUE(waitFor([] { return engine::MainThreadQueue::shared().pending() > 0; }));
    // The two counts part here: the quick request has its answer queued and is no longer
    // unanswered, but both stay pending until their callbacks run.
    EXPECT_EQ(client->getUnansweredCount(), 1u);
    EXPECT_EQ(client->getPendingCount(), 2u);

    // Both back, neither taken by the main thread yet.
    ASSERT_TRUE(waitFor([this] { return client->getUnansweredCount() == 0; }));
    EXPECT_EQ(client->getPendingCount(), 2u);
    EXPECT_TRUE(answers.empty());

    frame();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].body, "slow");
    EXPECT_EQ(client->getPendingCount(), 0u);
    EXPECT_EQ(client->getUnansweredCount(), 0u);
}

// What that frame relies on: once the count says every answer is back, the
// next drain delivers them all. The count is read the moment it falls.
TEST_F(HttpClientTest, AnAnswerCountedBackIsAlreadyInTheMainThreadQueue) {
    server.respond("GET", "/quick", 200, "quick");
    // Many rounds, because a wrong order between posting the answer and lowering the count would
    // show only in a rare interleaving.
    constexpr int kRounds = 2000;
    for (int round = 0; round < kRounds; ++round) {
        send(HttpRequest::Type::GET, server.url("/quick"), "quick");
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // Spins without sleeping. A pause would give a late post time to arrive and hide the gap
        // this test looks for.
        while (client->getUnansweredCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        }
        ASSERT_EQ(client->getUnansweredCount(), 0u) << "round " << round;
        // A single frame has to be enough; pumping until the answer appeared would hide a late
        // one.
        frame();
        ASSERT_EQ(answers.size(), static_cast<std::size_t>(round + 1)) << "round " << round;
    }
}

TEST_F(HttpClientTest, SelectorTargetLivesUntilItsAnswer) {
    server.setDelay("/later", 200);
    server.respond("GET", "/later", 200, "done");
    bool destroyed = false;
    // The new probe starts with one reference held by the test, given up further down once the
    // request has taken its own.
    auto* probe = new Probe(&destroyed);

    HttpRequest* request = HttpRequest::create();
    request->setUrl(server.url("/later").c_str());
    request->setResponseCallback(probe, httpresponse_selector(Probe::onAnswer));
    client->send(request);
    probe->release();  // only the request holds it now
    // Clears the pool as well, so from here the client alone keeps the request alive, and the
    // request keeps the probe.
    frame();
    ASSERT_FALSE(destroyed);
    EXPECT_TRUE(probe->answers.empty());

    // Records what the probe saw before it went away.
    std::vector<Answer> seen;
    // The request is still in flight, so the pointer is valid. Setting a function leaves the
    // selector target in place, and the target is called first: the function already finds one
    // answer in the probe.
    request->setResponseCallback([&](HttpClient*, HttpResponse*) { seen = probe->answers; });
    // Waits for the destruction itself, which comes when the answered request is released and lets
    // go of its target.
    ASSERT_TRUE(pumpUntil([&] { return destroyed; }));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].succeed);
    EXPECT_EQ(seen[0].body, "done");
    EXPECT_EQ(seen[0].thread, mainThread);
}

TEST_F(HttpClientTest, DownloadReportsProgressOnTheMainThread) {
    const size_t size = 64 * 1024;
    std::string payload(size, 'x');
    // Chunks are 8192 bytes and 8192 % 26 is 2, so neighbouring chunks start on different letters
    // and a swapped or repeated chunk changes the text.
    for (size_t i = 0; i < size; ++i) payload[i] = static_cast<char>('a' + i % 26);
    server.respondWith("GET", "/file", [&payload](const testkit::RecordedRequest&) {
        testkit::Reply reply;
        reply.body = payload;
        reply.chunkSize = size / 8;
        reply.chunkDelayMs = 40;
        return reply;
    });

    // One progress report, with the number of answers already delivered at that moment, which
    // later proves that reports come before the answer.
    struct Report {
        double received, total;
        HttpRequest* request;
        std::thread::id thread;
        size_t answersSoFar;
    };
    std::vector<Report> reports;
    client->setDownloadProgressCallback([&](HttpRequest* r, double received, double total) {
        reports.push_back({received, total, r, std::this_thread::get_id(), answers.size()});
    });

    // A plain request for the same file reports nothing.
    Answer plain = sendAndWait(HttpRequest::Type::GET, server.url("/file"));
    EXPECT_EQ(plain.body, payload);
    EXPECT_TRUE(reports.empty());

    HttpRequest* request = HttpRequest::create();
    request->setUrl(server.url("/file").c_str());
    request->setDownload(true);
    request->setResponseCallback([this](HttpClient*, HttpResponse* r) { answers.push_back(capture(r)); });
    auto start = std::chrono::steady_clock::now();
    client->send(request);
    ASSERT_TRUE(pumpUntil([&] { return answers.size() == 2; }));
    double elapsedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    EXPECT_TRUE(answers[1].succeed);
    EXPECT_EQ(answers[1].body, payload);
    ASSERT_GE(reports.size(), 2u);  // the body takes 7 pauses of 40 ms
    // Allows about one report per 100 ms plus two. If the transfer took 280 ms, the bound is 2.8 +
    // 2 = 4.8, so at most four.
    EXPECT_LE(reports.size(), elapsedMs / 100 + 2);  // not one per libcurl callback
    for (size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].thread, mainThread);
        EXPECT_EQ(reports[i].request, answers[1].request);
        // The one answer already in is that of the plain request.
        EXPECT_EQ(reports[i].answersSoFar, 1u);  // all before the answer
        if (i > 0) {
            EXPECT_GE(reports[i].received, reports[i - 1].received);
        }
    }
    // The last report must show the full size, so limiting the rate may not swallow the final one.
    EXPECT_EQ(reports.back().received, static_cast<double>(size));
    EXPECT_EQ(reports.back().total, static_cast<double>(size));
    // The totals can still be read after the transfer has ended.
    double received = 0, total = 0;
    client->getDownloadProgress(received, total);
    EXPECT_EQ(received, static_cast<double>(size));
    EXPECT_EQ(total, static_cast<double>(size));
}

TEST_F(HttpClientTest, CallbackCanSendTheNextRequest) {
    server.respond("GET", "/one", 200, "1");
    server.respond("GET", "/two", 200, "2");
    HttpRequest* first = HttpRequest::create();
    first->setUrl(server.url("/one").c_str());
    // This runs while the queue is being drained, so the client has to accept a new request in the
    // middle of a delivery. The inner callback captures the fixture again because it runs later,
    // on its own.
    first->setResponseCallback([this](HttpClient* c, HttpResponse* r) {
        answers.push_back(capture(r));
        HttpRequest* next = HttpRequest::create();
        next->setUrl(server.url("/two").c_str());
        next->setResponseCallback([this](HttpClient*, HttpResponse* r2) { answers.push_back(capture(r2)); });
        c->send(next);
    });
    client->send(first);
    ASSERT_TRUE(pumpUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers[0].body, "1");
    EXPECT_EQ(answers[1].body, "2");
}

TEST_F(HttpClientTest, LogNamesThePathButNoSecrets) {
    std::vector<std::string> lines;
    gLogLines = &lines;
    engine::setLogSink(collectLog);
    server.respond("POST", "/api/login", 200, "ok");
    // The query, the body and a header each carry their own marker. They share the word SECRET, so
    // one search covers all three and the first letter tells which of them was logged.
    send(HttpRequest::Type::POST, server.url("/api/login?session=QSECRET"), "", "password=BSECRET",
         {"X-Session: HSECRET"});
    ASSERT_TRUE(pumpUntil([&] { return answers.size() == 1; }));
    // The sink is taken off before the loop, so nothing can append to the vector while it is being
    // read.
    engine::setLogSink(nullptr);

    bool namesPath = false;
    for (const auto& line : lines) {
        namesPath |= line.find("/api/login") != std::string::npos;
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
    }
    EXPECT_TRUE(namesPath);
}

// Both ways of stopping the client with a transfer running and one queued.
class HttpClientStopTest : public HttpClientTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HttpClientStopTest, StoppingMidTransferDropsUnansweredRequests) {
    // True stops the client through the engine-wide reset, false through destroyInstance();
    // everything checked afterwards is the same for both.
    const bool throughReset = GetParam();
    server.setDelay("/slow", 30000);  // far longer than the test: the stop must cut it short
    server.respond("GET", "/slow", 200, "never seen");
    server.respond("GET", "/quick", 200, "quick");
    bool destroyed = false;
    auto* probe = new Probe(&destroyed);
    HttpRequest* slow = HttpRequest::create();
    slow->setUrl(server.url("/slow").c_str());
    slow->setResponseCallback(probe, httpresponse_selector(Probe::onAnswer));
    client->send(slow);
    probe->release();
    send(HttpRequest::Type::GET, server.url("/quick"));
    // Once the server has seen the slow request its transfer is running, so the stop hits one
    // active request and one still queued behind it.
    ASSERT_TRUE(server.waitForRequests(1, 10s));
    // Clears the pool, leaving the client as the holder of both requests. Otherwise the pool's
    // reference would keep the probe alive after the stop.
    frame();

    if (throughReset) {
        engine::resetAllState();
    } else {
        HttpClient::destroyInstance();
    }
    EXPECT_TRUE(destroyed);  // the dropped request let go of its target
    // Several frames give an answer posted around the stop the chance to show up, where it would
    // be caught.
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_TRUE(answers.empty());

    // A fresh client starts clean and works.
    client = HttpClient::getInstance();
    EXPECT_EQ(client->getPendingCount(), 0u);
    // The new client has the default limits of 60 and 30 seconds.
    EXPECT_EQ(client->getTimeoutForRead(), 60);
    EXPECT_EQ(client->getTimeoutForConnect(), 30);
    Answer a = sendAndWait(HttpRequest::Type::GET, server.url("/quick"));
    EXPECT_EQ(a.body, "quick");
    EXPECT_EQ(server.requestsTo("/quick").size(), 1u);  // the queued one never went out
}

INSTANTIATE_TEST_SUITE_P(Stop, HttpClientStopTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ThroughReset" : "DestroyInstance"; });


TEST(HttpClientExitTest, ExitingWithATransferRunningIsClean) {
    // In this style the child process runs the test binary anew up to this point instead of
    // continuing from a bare fork, which would copy only the calling thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit code 2 tells a failed socket setup from a clean exit. The server never answers, so the
    // transfer is still open when std::exit() runs the static destructors. Locals are not
    // destroyed by std::exit(), so the socket stays open meanwhile and cannot end the transfer
    // early.
    EXPECT_EXIT(
        {
            BlackHole hole;
            if (hole.port() <= 0) std::exit(2);
            HttpRequest* request = HttpRequest::create();
            request->setUrl(hole.url("/hang").c_str());
            HttpClient::getInstance()->send(request);
            std::this_thread::sleep_for(100ms);  // let the worker get into the transfer
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
