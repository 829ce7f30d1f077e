#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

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

TEST(LoopbackHttpServerTest, RefusingPortRefuses) {
    testkit::RefusingPort refusing;
    httplib::Client client("127.0.0.1", refusing.port());
    auto result = client.Get("/");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error(), httplib::Error::Connection);
}

}  // namespace
