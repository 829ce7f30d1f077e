// The development battle server's handling of client lines, without a
// socket: requests reach the room bound to their connection's user, lines
// that are not a client's requests are dropped and counted, and the CPU user
// is seated beside the first player with the player's battle.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/UserInfo.h"
#include "BattleRoomServer.h"
#include "EndToEndFixture.h"

namespace {

using BtlServer::BattleServerFacilitator;

std::string clientLine(const std::string& param, unsigned user) {
    return R"({"method":"battleCommand","params":[{"command":"ClientCmd","param":)" + param +
           R"(,"serverTime":"1766865600123"}],"userID":)" + std::to_string(user) + "}";
}

std::string declaration(unsigned user, int team) {
    return R"({"cmd":"decJoin","userID":)" + std::to_string(user) + R"(,"joinUserID":)" + std::to_string(user) +
           R"(,"btlID":4,"roomID":9,"btlMode":8,"subMode":1,"teamIdx":)" + std::to_string(team) +
           R"(,"real":1,"leadUnitID":10000,"memA":1,"memB":1})";
}

class BattleRoomServerTest : public endtoend::EndToEndFixture {
protected:
    void steps(battleserver::BattleRoomServer& server, int n) {
        for (int i = 0; i < n; ++i) server.step();
    }
};

TEST_F(BattleRoomServerTest, TheFirstPlayerIsSeatedWithACpuUserAndTheJoinCloses) {
    battleserver::ServerOptions options;
    options.cpuUserID = 202;
    battleserver::BattleRoomServer server(options);
    ASSERT_TRUE(server.startRoom());
    server.step();  // the room's first frame empties its user table
    server.handleLine(clientLine(declaration(101, 1), 101), 0);
    EXPECT_EQ(server.getBadLineCount(), 0);
    steps(server, 6);
    DataBase::AllUsers& users = *server.getHost()->SVDB();
    ASSERT_NE(users.GetUserInfo(101), nullptr);
    ASSERT_NE(users.GetUserInfo(202), nullptr);
    EXPECT_EQ(users.GetUserInfo(101)->teamIndex, 1);
    EXPECT_EQ(users.GetUserInfo(202)->teamIndex, 2);
    EXPECT_TRUE(users.GetUserInfo(202)->isCpu());
    EXPECT_FALSE(users.GetUserInfo(101)->isCpu());
    EXPECT_EQ(server.getRoom()->getBattleID(), 4);
    EXPECT_EQ(server.getRoom()->getRoomID(), 9);
    EXPECT_GE(server.getRoomState(), BattleServerFacilitator::kStateJoinClosed);
}

TEST_F(BattleRoomServerTest, LinesThatAreNotTheConnectionsOwnRequestsAreDropped) {
    struct Case {
        const char* what;
        std::string line;
        unsigned connection;
        bool taken;
    };
    const Case cases[] = {
        {"the connection's own request", clientLine(declaration(101, 1), 101), 101, true},
        {"a first line names the connection", clientLine(declaration(101, 1), 101), 0, true},
        {"a line of another user", clientLine(declaration(202, 2), 202), 101, false},
        {"a request naming another user", clientLine(declaration(202, 2), 101), 101, false},
        {"no user at all", clientLine(declaration(101, 1), 0), 0, false},
        {"a server command",
         R"({"method":"battleCommand","params":[{"command":"ServerCmd","param":{"cmd":"nop"}}],"userID":101})", 101,
         false},
        {"another method", R"({"method":"ping","params":[],"userID":101})", 101, false},
        {"no parameters", R"({"method":"battleCommand","userID":101})", 101, false},
        {"not a request", clientLine(R"({"cmd":"nothing"})", 101), 101, false},
        {"not JSON", "{\"method\":", 101, false},
    };
    for (const Case& c : cases) {
        battleserver::BattleRoomServer server(battleserver::ServerOptions{});
        ASSERT_TRUE(server.startRoom());
        server.step();
        server.handleLine(c.line, c.connection);
        EXPECT_EQ(server.getReceivedLineCount(), 1) << c.what;
        EXPECT_EQ(server.getBadLineCount(), c.taken ? 0 : 1) << c.what;
        EXPECT_EQ(server.getRoom()->getRequestCount(), c.taken ? 1 : 0) << c.what;
    }
}

TEST_F(BattleRoomServerTest, AConnectionIsBoundOnlyByADeclarationTheRoomTakes) {
    battleserver::BattleRoomServer server(battleserver::ServerOptions{});
    ASSERT_TRUE(server.startRoom());
    server.step();
    struct Step {
        const char* what;
        std::string line;
        unsigned boundAfter;
        int badAfter;
    };
    const Step steps[] = {
        {"a refused line naming a user binds nothing", clientLine(R"({"cmd":"nothing"})", 5), 0, 1},
        {"a request that is no declaration binds nothing",
         clientLine(R"({"cmd":"sys","userID":101,"cmdIdx":1,"prm0":0})", 101), 0, 1},
        {"the user's declaration is taken and binds", clientLine(declaration(101, 1), 101), 101, 1},
        {"another user's line is refused and leaves the binding", clientLine(declaration(202, 2), 202), 101, 2},
    };
    unsigned bound = 0;
    for (const Step& s : steps) {
        bound = server.handleLine(s.line, bound);
        EXPECT_EQ(bound, s.boundAfter) << s.what;
        EXPECT_EQ(server.getBadLineCount(), s.badAfter) << s.what;
    }
}

// Polls the server until done() holds or a second has passed: bounded by
// time, not by a count of polls, which a fast build runs through at once.
template <typename Done>
void pollUntil(battleserver::BattleRoomServer& server, Done done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!done() && std::chrono::steady_clock::now() < until) server.poll(10);
}

// Connects to the server's loopback port; -1 when it cannot.
int connectTo(uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

TEST_F(BattleRoomServerTest, SilentConnectionsAreDroppedSoAPlayerCanStillJoin) {
    battleserver::ServerOptions options;
    options.declareTimeoutMs = 100;
    battleserver::BattleRoomServer server(options);
    ASSERT_TRUE(server.start()) << server.getError();
    std::vector<int> silent;
    // One at a time, each accepted before the next: the listen queue is short.
    for (int i = 0; i < 16; ++i) {
        silent.push_back(connectTo(server.getPort()));
        pollUntil(server, [&] { return server.getClientCount() > i; });
    }
    EXPECT_EQ(server.getClientCount(), 16);
    // None of them declares: every one is dropped.
    pollUntil(server, [&] { return server.getClientCount() == 0; });
    EXPECT_EQ(server.getClientCount(), 0);

    const int player = connectTo(server.getPort());
    ASSERT_GE(player, 0);
    const std::string line = clientLine(declaration(101, 1), 101) + "\n";
    ASSERT_EQ(::send(player, line.data(), line.size(), 0), static_cast<ssize_t>(line.size()));
    pollUntil(server, [&] { return server.getReceivedLineCount() > 0; });
    EXPECT_EQ(server.getBadLineCount(), 0);
    // Declared: kept well past the time-out.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < until) server.poll(10);
    EXPECT_EQ(server.getClientCount(), 1);
    ::close(player);
    for (int fd : silent) {
        if (fd >= 0) ::close(fd);
    }
}

// The room closing of the development tools: a connection that declared no
// join closes the room with "sys" 103; a player's own 103 is the room's to
// judge, and other system requests close nothing.
TEST_F(BattleRoomServerTest, AnUnboundConnectionClosesTheRoomWithTheSystemRequest103) {
    auto sys = [](unsigned user, int index) {
        return R"({"cmd":"sys","userID":)" + std::to_string(user) + R"(,"cmdIdx":)" + std::to_string(index) +
               R"(,"prm0":0})";
    };
    struct Case {
        const char* why;
        unsigned connection;
        int index;
        bool closes;
    } cases[] = {{"unbound, 103", 0, 103, true},
                 {"bound to a player", 101, 103, false},
                 {"unbound, keep-alive", 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        battleserver::BattleRoomServer server{battleserver::ServerOptions()};
        ASSERT_TRUE(server.startRoom());
        server.step();
        const unsigned user = c.connection != 0 ? c.connection : 55;
        server.handleLine(clientLine(sys(user, c.index), user), c.connection);
        EXPECT_EQ(server.isClosed(), c.closes);
        EXPECT_EQ(server.getBadLineCount(), 0);
    }
}

}  // namespace
