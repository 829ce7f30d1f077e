#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Talks to the server with another HTTP stack than the engine's.
httplib::Client clientFor(const testkit::LoopbackHttpServer& server) {
    httplib::Client client("127.0.0.1", server.port());
    client.set_read_timeout(5, 0);
    return client;
}

TEST(LoopbackHttpServerTest, LatestScriptForMethodAndPathAnswers) {
    testkit::LoopbackHttpServer server;
    server.respond("*", "/a", 200, "any");
    server.respond("POST", "/a", 201, "post", {{"X-Kind", "post"}, {"Content-Type", "application/json"}});
    auto client = clientFor(server);

    auto get = client.Get("/a?ignored=1");
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 200);
    EXPECT_EQ(get->body, "any");
    EXPECT_EQ(get->get_header_value("Content-Type"), "text/plain");

    auto post = client.Post("/a", "x", "text/plain");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 201);
    EXPECT_EQ(post->body, "post");
    EXPECT_EQ(post->get_header_value("X-Kind"), "post");
    EXPECT_EQ(post->get_header_value("Content-Type"), "application/json");

    server.respond("*", "/a", 202, "newer");
    auto again = client.Post("/a", "x", "text/plain");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 202);

    auto missing = client.Delete("/nowhere");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);

    server.clearScripts();
    auto cleared = client.Get("/a");
    ASSERT_TRUE(cleared);
    EXPECT_EQ(cleared->status, 404);
}

TEST(LoopbackHttpServerTest, RecordsWhatArrives) {
    testkit::LoopbackHttpServer server;
    server.respondWith("PUT", "/r", [](const testkit::RecordedRequest& r) {
        return testkit::Reply{200, std::to_string(r.body.size()), {}};
    });
    auto client = clientFor(server);
    const std::string body("\0one\0", 5);
    auto put = client.Put("/r?k=v%20w&z", {{"X-Mixed-Case", "Value"}}, body, "application/octet-stream");
    ASSERT_TRUE(put);
    EXPECT_EQ(put->body, "5");
    ASSERT_TRUE(client.Get("/other"));

    ASSERT_TRUE(server.waitForRequests(2, 5s));
    EXPECT_FALSE(server.waitForRequests(3, 20ms));
    EXPECT_EQ(server.requestCount(), 2u);
    auto got = server.requestsTo("/r");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "PUT");
    EXPECT_EQ(got[0].path, "/r");
    EXPECT_EQ(got[0].query, "k=v%20w&z");
    EXPECT_EQ(got[0].body, body);
    EXPECT_EQ(got[0].header("x-mixed-case"), "Value");
    EXPECT_TRUE(got[0].hasHeader("Content-Type"));
    EXPECT_FALSE(got[0].hasHeader("REMOTE_ADDR"));
    bool exactCase = false;
    for (const auto& h : got[0].headers) exactCase |= h.first == "X-Mixed-Case";
    EXPECT_TRUE(exactCase);
    EXPECT_EQ(server.requests()[1].path, "/other");

    server.clearRequests();
    EXPECT_TRUE(server.requests().empty());
}

TEST(LoopbackHttpServerTest, StoppingWakesADelayedAnswer) {
    std::optional<testkit::LoopbackHttpServer> server(std::in_place);
    server->setDelay("/slow", 30000);  // the destructor must not wait this out
    std::thread caller([port = server->port()] {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(60, 0);
        client.Get("/slow");
    });
    ASSERT_TRUE(server->waitForRequests(1, 5s));
    server.reset();
    caller.join();
}

// A body up to the server's limit is taken whatever its type (the client
// posts every envelope form-encoded), a longer one is answered 413 and not
// kept, whether its length is announced or it comes in chunks.
TEST(LoopbackHttpServerTest, BodiesUpToTheLimitAreTakenAndLongerOnesAnswered413) {
    testkit::LoopbackHttpServer::Limits limits;
    limits.bodyBytes = 64 * 1024;
    testkit::LoopbackHttpServer server(limits);
    server.respondWith("POST", "/up", [](const testkit::RecordedRequest& r) {
        return testkit::Reply{200, std::to_string(r.body.size()), {}};
    });
    struct Case {
        const char* type;
        size_t size;
        bool chunked;
        int status;
    };
    const Case cases[] = {
        {"application/x-www-form-urlencoded", 20000, false, 200},  // a replay upload
        {"application/x-www-form-urlencoded", 64 * 1024, false, 200},
        {"application/x-www-form-urlencoded", 64 * 1024 + 1, false, 413},
        {"application/octet-stream", 1, false, 200},
        {"application/octet-stream", 1024 * 1024, false, 413},
        {"application/x-www-form-urlencoded", 30000, true, 200},
        {"application/x-www-form-urlencoded", 200 * 1024, true, 413},
    };
    size_t taken = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.size) + (c.chunked ? " chunked" : ""));
        auto client = clientFor(server);
        const auto body = std::make_shared<std::string>(c.size, 'd');
        httplib::Result result =
            c.chunked ? client.Post("/up",
                                    [body](size_t offset, httplib::DataSink& sink) {
                                        if (offset >= body->size()) {
                                            sink.done();
                                            return true;
                                        }
                                        return sink.write(body->data() + offset,
                                                          std::min<size_t>(8192, body->size() - offset));
                                    },
                                    c.type)
                      : client.Post("/up", *body, c.type);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status);
        if (c.status == 200) {
            EXPECT_EQ(result->body, std::to_string(c.size));
            ++taken;
        }
    }
    // Refused bodies were never kept.
    EXPECT_EQ(server.requestCount(), taken);
    for (const auto& r : server.requests()) EXPECT_LE(r.body.size(), limits.bodyBytes);
}

// Only the latest requests are kept, by count and by body bytes; the
// count and the listener see every one.
TEST(LoopbackHttpServerTest, OnlyAWindowOfTheLatestRequestsIsKept) {
    testkit::LoopbackHttpServer::Limits limits;
    limits.recordCount = 5;
    limits.recordBytes = 100;
    testkit::LoopbackHttpServer server(limits);
    server.respond("POST", "/w", 200, "ok");
    std::atomic<int> heard{0};
    server.setRequestListener([&](const testkit::RecordedRequest&) { ++heard; });
    auto client = clientFor(server);
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(client.Post("/w", std::string(29, 'a') + std::to_string(i), "text/plain"));
    EXPECT_EQ(server.requestCount(), 8u);
    std::vector<testkit::RecordedRequest> kept = server.requests();
    ASSERT_EQ(kept.size(), 3u);  // 90 bytes; a fourth would pass 100
    EXPECT_EQ(kept.front().body.back(), '5');
    EXPECT_EQ(kept.back().body.back(), '7');
    // One body over the byte window: kept alone, as the newest.
    ASSERT_TRUE(client.Post("/w", std::string(300, 'b'), "text/plain"));
    kept = server.requests();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.front().body.size(), 300u);
    EXPECT_EQ(heard.load(), 9);
    server.clearRequests();
    EXPECT_EQ(server.requestCount(), 0u);
}

// Connects a raw socket; -1 when it cannot.
int connectRaw(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Clients that send their request a header line at a time hold no worker
// past the whole-request deadline, and while they trickle, others are
// answered at once.
TEST(LoopbackHttpServerTest, SlowClientsAreCutAtTheDeadlineAndOthersAnsweredMeanwhile) {
    testkit::LoopbackHttpServer::Limits limits;
    limits.requestDeadline = 3s;
    testkit::LoopbackHttpServer server(limits);
    server.respond("GET", "/login", 200, "in");
    constexpr int kSlow = 8;  // more than workers there used to be
    std::atomic<int> cut{0};
    std::vector<std::thread> slow;
    for (int i = 0; i < kSlow; ++i) {
        slow.emplace_back([&, port = server.port()] {
            const int fd = connectRaw(port);
            if (fd < 0) return;
            const std::string start = "GET /login HTTP/1.1\r\nHost: x\r\n";
            ::send(fd, start.data(), start.size(), MSG_NOSIGNAL);
            const auto until = std::chrono::steady_clock::now() + 10s;
            while (std::chrono::steady_clock::now() < until) {
                const std::string line = "X-Slow: 1\r\n";
                if (::send(fd, line.data(), line.size(), MSG_NOSIGNAL) < 0) break;
                timeval wait{0, 100000};
                ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
                char buffer[256];
                const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
                if (n >= 0) break;  // answered or hung up: the server let go
            }
            if (std::chrono::steady_clock::now() < until) ++cut;
            ::close(fd);
        });
    }
    std::this_thread::sleep_for(200ms);
    auto client = clientFor(server);
    auto result = client.Get("/login");
    // Answered while every slow client still held its connection.
    EXPECT_EQ(cut.load(), 0);
    EXPECT_TRUE(result && result->status == 200);
    for (auto& t : slow) t.join();
    EXPECT_EQ(cut.load(), kSlow);
}

// Idle connections queued behind busy workers run out their deadline in the
// queue, not one worker's turn after another: a log-in behind four rounds of
// them is answered within one deadline of its own.
TEST(LoopbackHttpServerTest, QueuedIdleConnectionsDelayALogInAtMostOneDeadline) {
    testkit::LoopbackHttpServer::Limits limits;
    limits.requestDeadline = 1s;
    testkit::LoopbackHttpServer server(limits);
    server.respond("GET", "/login", 200, "in");
    std::vector<int> idle;
    for (size_t i = 0; i < 4 * testkit::LoopbackHttpServer::kMaxWorkers; ++i) {
        const int fd = connectRaw(server.port());
        ASSERT_GE(fd, 0) << i;
        idle.push_back(fd);
    }
    httplib::Client client("127.0.0.1", server.port());
    // Less than the three rounds of idle connections ahead of it would take.
    client.set_read_timeout(3, 0);
    auto result = client.Get("/login");
    EXPECT_TRUE(result && result->status == 200) << (result ? std::to_string(result->status)
                                                             : httplib::to_string(result.error()));
    for (const int fd : idle) ::close(fd);
}

TEST(LoopbackHttpServerTest, TwoHundredConcurrentClientsAreAllAnswered) {
    testkit::LoopbackHttpServer server;
    server.respond("POST", "/api", 200, "ok");
    constexpr int kClients = 200;
    std::atomic<int> answered{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back([&] {
            auto client = clientFor(server);
            client.set_connection_timeout(10, 0);
            client.set_read_timeout(20, 0);
            auto result = client.Post("/api", "data=%7B%7D", "application/x-www-form-urlencoded");
            if (result && result->status == 200) {
                ++answered;
            } else {
                ADD_FAILURE() << (result ? "status " + std::to_string(result->status) : httplib::to_string(result.error()));
            }
        });
    }
    for (auto& t : clients) t.join();
    EXPECT_EQ(answered.load(), kClients);
    EXPECT_EQ(server.requestCount(), static_cast<size_t>(kClients));
}

TEST(LoopbackHttpServerTest, RefusingPortRefuses) {
    testkit::RefusingPort refusing;
    httplib::Client client("127.0.0.1", refusing.port());
    auto result = client.Get("/");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error(), httplib::Error::Connection);
}

}  // namespace
