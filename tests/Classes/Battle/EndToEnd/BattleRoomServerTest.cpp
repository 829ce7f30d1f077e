// The development battle server's handling of client lines, without a
// socket: requests reach the room bound to their connection's user, lines
// that are not a client's requests are dropped and counted, and the CPU user
// is seated beside the first player with the player's battle.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <signal.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/UserInfo.h"
#include "BattleRoomServer.h"
#include "support/ChildProcess.h"
#include "EndToEndFixture.h"

namespace {

using BtlServer::BattleServerFacilitator;

std::string clientLine(const std::string& param, unsigned user) {
    return R"({"method":"battleCommand","params":[{"command":"ClientCmd","param":)" + param +
           R"(,"serverTime":"1766865600123"}],"userID":)" + std::to_string(user) + "}";
}

std::string declaration(unsigned user, int team, int battle = 4, int mode = 8, int subMode = 1, int memA = 1,
                        int memB = 1) {
    return R"({"cmd":"decJoin","userID":)" + std::to_string(user) + R"(,"joinUserID":)" + std::to_string(user) +
           R"(,"btlID":)" + std::to_string(battle) + R"(,"roomID":9,"btlMode":)" + std::to_string(mode) +
           R"(,"subMode":)" + std::to_string(subMode) + R"(,"teamIdx":)" + std::to_string(team) +
           R"(,"real":1,"leadUnitID":10000,"memA":)" + std::to_string(memA) + R"(,"memB":)" + std::to_string(memB) +
           "}";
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

// Every place the first player's declaration counts is seated with a CPU
// user: the named ones on their teams first, made-up ones for the rest, and
// the join closes with the room full.
TEST_F(BattleRoomServerTest, EveryPlaceTheDeclarationCountsIsSeatedAndTheJoinCloses) {
    struct Case {
        const char* what;
        int mode, subMode, memA, memB, playerTeam;
        std::vector<unsigned> cpus, allies;
        std::vector<unsigned> teamA, teamB;  // the users the room has on each side
    } cases[] = {
        {"versus 2 vs 2, all named", 8, 2, 2, 2, 1, {202, 203}, {204}, {101, 204}, {202, 203}},
        {"versus 2 vs 2 on side B", 8, 2, 2, 2, 2, {202, 203}, {204}, {202, 203}, {101, 204}},
        {"league 3 vs 3, one named", 4, 3, 3, 3, 1, {202}, {}, {101, 205, 206}, {202, 203, 204}},
        {"siege: three attackers, the castle", 7, 0, 3, 1, 1, {301}, {302, 303}, {101, 302, 303}, {301}},
        {"a named user twice, the player named", 8, 2, 2, 2, 1, {202, 202, 101}, {202}, {101, 204}, {202, 203}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        battleserver::ServerOptions options;
        options.cpuUserID = c.cpus.front();
        options.moreCpuUserIDs.assign(c.cpus.begin() + 1, c.cpus.end());
        options.allyUserIDs = c.allies;
        battleserver::BattleRoomServer server(options);
        ASSERT_TRUE(server.startRoom());
        server.step();
        server.handleLine(clientLine(declaration(101, c.playerTeam, 4, c.mode, c.subMode, c.memA, c.memB), 101), 0);
        EXPECT_EQ(server.getBadLineCount(), 0);
        steps(server, 6 + 2 * (c.memA + c.memB));
        DataBase::AllUsers& users = *server.getHost()->SVDB();
        for (int team : {1, 2}) {
            const std::vector<unsigned>& expected = team == 1 ? c.teamA : c.teamB;
            EXPECT_EQ(users.GetUserCountOfTeam(team), static_cast<int>(expected.size())) << "team " << team;
            for (unsigned id : expected) {
                const DataBase::UserInfo* user = users.GetUserInfo(id);
                ASSERT_NE(user, nullptr) << id;
                EXPECT_EQ(user->teamIndex, team) << id;
                EXPECT_EQ(user->isCpu(), id != 101) << id;
            }
        }
        EXPECT_GE(server.getRoomState(), BattleServerFacilitator::kStateJoinClosed);
    }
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

// Polls the server until done() holds or the bound has passed: bounded by
// time, not by a count of polls, which a fast build runs through at once.
template <typename Done>
void pollUntil(battleserver::BattleRoomServer& server, Done done,
               std::chrono::milliseconds bound = std::chrono::seconds(1)) {
    const auto until = std::chrono::steady_clock::now() + bound;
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

// One client connection of a test: what it sends and what it has read.
struct Peer {
    int fd = -1;
    std::string received;
    bool closed = false;

    explicit Peer(uint16_t port) : fd(connectTo(port)) {
        if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
    }
    ~Peer() {
        if (fd >= 0) ::close(fd);
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    bool say(const std::string& line) {
        const std::string text = line + "\n";
        return fd >= 0 && ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
    }
    // Reads what has come; notes the server hanging up.
    void drain() {
        char buffer[4096];
        for (;;) {
            const ssize_t n = fd >= 0 ? ::recv(fd, buffer, sizeof buffer, 0) : 0;
            if (n > 0) {
                received.append(buffer, static_cast<size_t>(n));
                continue;
            }
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) closed = true;
            return;
        }
    }
    // The room's answer to this peer's join: 1 taken, 0 refused, -1 none yet.
    int joinAnswer(unsigned user) const {
        const std::string user_ = "\"userID\":" + std::to_string(user);
        for (size_t at = received.find("\"acceptJoin\""); at != std::string::npos;
             at = received.find("\"acceptJoin\"", at + 1)) {
            const size_t begin = received.rfind('\n', at) == std::string::npos ? 0 : received.rfind('\n', at);
            const std::string line = received.substr(begin, received.find('\n', at) - begin);
            if (line.find(user_ + ",") == std::string::npos && line.find(user_ + "}") == std::string::npos) continue;
            return line.find("\"accept\":1") != std::string::npos ? 1 : 0;
        }
        return -1;
    }
};

// Joins that the room refuses (a battle other than the room's) leave their
// connections unbound: they go at the declare time-out while the taken
// player stays, each having read its refusal first.
TEST_F(BattleRoomServerTest, ARefusedJoinLeavesItsConnectionUnboundAndItGoes) {
    battleserver::ServerOptions options;
    options.declareTimeoutMs = 400;
    battleserver::BattleRoomServer server(options);
    ASSERT_TRUE(server.start()) << server.getError();
    Peer player(server.getPort());
    ASSERT_TRUE(player.say(clientLine(declaration(101, 1), 101)));
    pollUntil(server, [&] { return player.drain(), player.joinAnswer(101) >= 0; }, std::chrono::seconds(5));
    ASSERT_EQ(player.joinAnswer(101), 1);

    std::vector<std::unique_ptr<Peer>> refused;
    for (unsigned i = 0; i < 3; ++i) {
        refused.push_back(std::make_unique<Peer>(server.getPort()));
        ASSERT_TRUE(refused.back()->say(clientLine(declaration(201 + i, 2, 5 + static_cast<int>(i)), 201 + i)));
    }
    auto allGone = [&] {
        bool gone = true;
        for (auto& peer : refused) {
            peer->drain();
            gone = gone && peer->closed;
        }
        return gone;
    };
    pollUntil(server, allGone, std::chrono::seconds(5));
    for (unsigned i = 0; i < refused.size(); ++i) {
        EXPECT_TRUE(refused[i]->closed) << i;
        EXPECT_EQ(refused[i]->joinAnswer(201 + i), 0) << i;
    }
    EXPECT_EQ(server.getClientCount(), 1);
    // The refusals did not bind: the room never heard of those users.
    const DataBase::AllUsers& users = *server.getHost()->SVDB();
    EXPECT_FALSE(users.IsExistUser(201));
    EXPECT_TRUE(users.IsExistUser(101));
}

// Connections whose joins were refused hold every place and would stay for
// a minute: a valid player still gets in, taking the oldest one's place.
TEST_F(BattleRoomServerTest, WithEveryPlaceHeldByRefusedJoinsAValidPlayerIsStillServed) {
    battleserver::ServerOptions options;
    options.declareTimeoutMs = 60000;
    battleserver::BattleRoomServer server(options);
    ASSERT_TRUE(server.start()) << server.getError();
    std::vector<std::unique_ptr<Peer>> peers;
    // Battles 1 to 16: the first fixes the room's battle, the other 15 are refused.
    for (unsigned i = 0; i < 16; ++i) {
        peers.push_back(std::make_unique<Peer>(server.getPort()));
        pollUntil(server, [&] { return server.getClientCount() > static_cast<int>(i); });
        const unsigned user = 301 + i;
        ASSERT_TRUE(peers.back()->say(clientLine(declaration(user, 1 + static_cast<int>(i % 2), 1 + static_cast<int>(i)), user)));
        pollUntil(server, [&] { return peers.back()->drain(), peers.back()->joinAnswer(user) >= 0; },
                  std::chrono::seconds(5));
    }
    EXPECT_EQ(server.getClientCount(), 16);
    EXPECT_EQ(peers.front()->joinAnswer(301), 1);
    EXPECT_EQ(peers.back()->joinAnswer(316), 0);

    Peer valid(server.getPort());
    pollUntil(server, [&] { return peers[1]->drain(), peers[1]->closed; }, std::chrono::seconds(5));
    ASSERT_TRUE(valid.say(clientLine(declaration(101, 2, 1), 101)));
    pollUntil(server, [&] { return valid.drain(), valid.closed || valid.joinAnswer(101) >= 0; },
              std::chrono::seconds(5));
    EXPECT_FALSE(valid.closed);
    EXPECT_EQ(valid.joinAnswer(101), 1);
    EXPECT_LE(server.getClientCount(), 16);
    // The place was a refused one's: the first player keeps its connection.
    peers.front()->drain();
    EXPECT_FALSE(peers.front()->closed);
    EXPECT_TRUE(peers[1]->closed);
}

// A seated player that goes silent past the room's time-out is dropped
// (the room hears of the disconnection), and so is one that sends only lines
// the room cannot take; one that keeps sending requests stays.
TEST_F(BattleRoomServerTest, ASeatedConnectionSilentPastTheTimeOutIsDropped) {
    const std::string noises[] = {
        "",
        "not a line of the protocol",
        R"({"method":"battleCommand","params":[]})",
        clientLine(R"({"cmd":"sys","userID":101,"cmdIdx":0,"prm0":0})", 101),  // another user's
    };
    for (const std::string& noise : noises) {
        SCOPED_TRACE(noise);
        battleserver::ServerOptions options;
        options.silentTimeoutMs = 300;
        options.cpuUserID = 0;
        battleserver::BattleRoomServer server(options);
        ASSERT_TRUE(server.start()) << server.getError();
        Peer talking(server.getPort());
        Peer silent(server.getPort());
        ASSERT_TRUE(talking.say(clientLine(declaration(101, 1), 101)));
        ASSERT_TRUE(silent.say(clientLine(declaration(102, 2), 102)));
        pollUntil(server, [&] {
            talking.drain();
            silent.drain();
            return talking.joinAnswer(101) >= 0 && silent.joinAnswer(102) >= 0;
        }, std::chrono::seconds(5));
        ASSERT_EQ(talking.joinAnswer(101), 1);
        ASSERT_EQ(silent.joinAnswer(102), 1);

        const std::string keepAlive = clientLine(R"({"cmd":"sys","userID":101,"cmdIdx":0,"prm0":0})", 101);
        auto last = std::chrono::steady_clock::now();
        pollUntil(server, [&] {
            if (std::chrono::steady_clock::now() - last > std::chrono::milliseconds(50)) {
                talking.say(keepAlive);
                if (!noise.empty()) silent.say(noise);
                last = std::chrono::steady_clock::now();
            }
            silent.drain();
            return silent.closed;
        }, std::chrono::seconds(5));
        EXPECT_TRUE(silent.closed);
        // Well past the time-out, the talking one is still there.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
        while (std::chrono::steady_clock::now() < until) {
            talking.say(keepAlive);
            server.poll(40);
        }
        talking.drain();
        EXPECT_FALSE(talking.closed);
        EXPECT_EQ(server.getClientCount(), 1);
        const DataBase::UserInfo* gone = server.getHost()->SVDB()->GetUserInfo(102);
        ASSERT_NE(gone, nullptr);
        EXPECT_TRUE(gone->isDisconnectedUser());
    }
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

// The program leaves by itself when no client comes within its wait, and
// when the game server that started it is gone (a shell stands for it here,
// killed under its battle server), so no room keeps its port for good.
TEST(BattleServerProgram, LeavesWhenNoClientComesOrItsParentIsGone) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        bool killParent;
    };
    const Case cases[] = {
        {"no client", {"-c", "\"$0\" --port 0 --wait-seconds 1 & echo child $!; wait", BATTLE_SERVER_PROGRAM}, false},
        {"parent gone", {"-c", "\"$0\" --port 0 --parent $$ & echo child $!; wait", BATTLE_SERVER_PROGRAM}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testkit::ChildProcess shell("/bin/sh");
        ASSERT_TRUE(shell.start(c.args));
        const std::string child = shell.readLineStartingWith("child ");
        ASSERT_FALSE(child.empty());
        const pid_t server = static_cast<pid_t>(std::stol(child.substr(6)));
        EXPECT_FALSE(shell.readLineStartingWith("port ").empty());
        if (c.killParent) shell.terminate();
        // Its last line.
        const bool left = !shell.readLineStartingWith("closed ", 10000).empty();
        EXPECT_TRUE(left);
        if (!left) ::kill(server, SIGKILL);  // never left running by a failure
        shell.stop();
    }
}

}  // namespace
