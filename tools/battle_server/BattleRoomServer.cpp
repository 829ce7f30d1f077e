#include "BattleRoomServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "Battle/Protocol/BattleCommand.h"
#include "Battle/Protocol/BattleCommandLayer.h"
#include "Battle/Protocol/BattleReqCmd.h"
#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Protocol/BattleServerLayer.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/UserInfo.h"
#include "Battle/Simulation/UserRules.h"
#include "ScriptedBattle.h"
#include "Util/JsonValue.h"
#include "Util/Rand.h"
#include "Util/net/JsonRPC.h"
#include "engine/base/MainThreadQueue.h"

namespace battleserver {

namespace {

using BtlServer::BattleServerFacilitator;
using Util::JsonValue;

int64_t nowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool setNonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL, 0);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// A peer that stops reading must not make the server hold the whole battle.
constexpr size_t kMaxPendingOut = 8u << 20;
constexpr int64_t kCloseGraceMicros = 3000000;
// A room without a time-out of its own (no master value) uses this one.
constexpr int64_t kDefaultSilentMicros = 30000000;
constexpr uint32_t kSysCloseRoom = 103;

}  // namespace

BattleRoomServer::BattleRoomServer(const ServerOptions& opts) : options(opts) {
    if (options.stepsPerSecond < 1) options.stepsPerSecond = 1;
}

BattleRoomServer::~BattleRoomServer() {
    for (Client& client : clients) {
        if (client.fd >= 0) ::close(client.fd);
    }
    clients.clear();
    if (listenFd >= 0) ::close(listenFd);
    if (host) host->setBattleServerLayer(nullptr);
    if (server) server->release();
    server = nullptr;
    host.reset();
}

bool BattleRoomServer::start() {
    listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd < 0) {
        error = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    const int one = 1;
    ::setsockopt(listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(options.port));
    if (options.port < 0 || options.port > 65535 ||
        ::bind(listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd, 8) != 0 ||
        !setNonBlocking(listenFd)) {
        error = "cannot listen on 127.0.0.1:" + std::to_string(options.port) + ": " + std::strerror(errno);
        return false;
    }
    socklen_t len = sizeof addr;
    ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return startRoom();
}

bool BattleRoomServer::startRoom() {
    if (server) return true;
    Util::InitRand(options.seed);
    host = std::make_unique<BattleServerInstance>();
    server = new BattleServerLayer(host.get());
    if (!server->init(nullptr)) {
        error = "the room could not be made";
        return false;
    }
    host->setBattleServerLayer(server);
    // Every command the room sends becomes a line to its clients.
    host->setCommandChannel([this](const char* tag, const Json::Value& json, unsigned userID) {
        Json::Value message(Json::objectValue);
        message["command"] = tag;
        message["param"] = json;
        message["serverTime"] = BattleCommandLayer::getLocalTime();
        Json::Value params(Json::arrayValue);
        params.append(std::move(message));
        std::string line;
        Util::JsonRPC::makeJson(line, "battleCommand", &params, userID);
        sendServerLine(line);
        if (JsonValue::getString(json, "cmd") == BattleServerCmd::CmdAcceptJoin::kCmdName) {
            noteJoinAnswer(JsonValue::getUInt(json, "userID"), JsonValue::getInt(json, "accept") != 0);
        }
    });
    // The room's records of what it sent are not needed here.
    BattleData* world = server->getBattleData();
    if (options.battleSeconds > 0 && world) {
        Battle::FieldInfo field = world->getFieldInfo();
        field.btlSec = options.battleSeconds;
        world->initFieldInfo(field);
        world->clearObjectArray();
    }
    if (options.countDownSeconds >= 0) server->getFacilitator().setCountDownSecOverride(options.countDownSeconds);
    return true;
}

bool BattleRoomServer::isClosed() const {
    return closedOnRequest || (server && server->getFacilitator().getState() == BattleServerFacilitator::kStateClosed);
}

int BattleRoomServer::getRoomState() const { return server ? server->getFacilitator().getState() : -1; }

BtlServer::BattleServerFacilitator* BattleRoomServer::getRoom() const {
    return server ? &server->getFacilitator() : nullptr;
}

int BattleRoomServer::getClientCount() const { return static_cast<int>(clients.size()); }

void BattleRoomServer::step() {
    if (!server) return;
    server->updateBattle(BattleServerLayer::kStepSeconds);
    // The decks the offline user data would bring, before the room prepares the battle.
    if (!decksGiven && !options.deck.empty() &&
        server->getFacilitator().getState() >= BattleServerFacilitator::kStateJoinClosed) {
        decksGiven = true;
        std::vector<DataBase::UserInfo*> users;
        host->SVDB()->GetUserInfoPtrArray(users);
        for (DataBase::UserInfo* user : users) battlekit::giveDeck(*user, options.deck, options.sampleAreas);
    }
    ++steps;
}

void BattleRoomServer::stepsDue() {
    if (!started || isClosed()) return;
    const int64_t period = 1000000 / options.stepsPerSecond;
    const int64_t now = nowMicros();
    // A server that fell behind catches up a little, then lets time go.
    int taken = 0;
    while (nextStepAt <= now && taken < 4 && !isClosed()) {
        step();
        nextStepAt += period;
        ++taken;
    }
    if (nextStepAt < now) nextStepAt = now;
}

void BattleRoomServer::poll(int timeoutMs) {
    std::vector<pollfd> fds;
    fds.push_back({listenFd, POLLIN, 0});
    for (const Client& client : clients) {
        short events = POLLIN;
        if (!client.out.empty()) events |= POLLOUT;
        fds.push_back({client.fd, events, 0});
    }
    int wait = timeoutMs;
    if (started && !isClosed()) {
        // Rounded up: a wait cut to 0 ms would spin until the step is due.
        const int64_t untilStep = (nextStepAt - nowMicros() + 999) / 1000;
        wait = static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(wait, untilStep)));
    }
    const int ready = ::poll(fds.data(), fds.size(), wait);
    if (ready > 0) {
        if (fds[0].revents & POLLIN) acceptClients();
        // Clients accepted now are polled next time.
        for (size_t i = 1; i < fds.size() && i - 1 < clients.size(); ++i) {
            Client& client = clients[i - 1];
            if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) readClient(client);
            if (!client.closing && (fds[i].revents & POLLOUT)) writeClient(client);
        }
    }
    stepsDue();
    closeSilentClients();
    for (Client& client : clients) {
        if (!client.closing && !client.out.empty()) writeClient(client);
    }
    for (size_t i = clients.size(); i-- > 0;) {
        if (clients[i].closing) dropClient(i);
    }
}

int BattleRoomServer::run(const volatile bool* stop) {
    int64_t closedAt = 0;
    const int64_t waitingSince = nowMicros();
    for (;;) {
        if (stop && *stop) return 1;
        // A room whose game server is gone (killed, say) has no one to send players.
        if (options.parentProcess > 0 && ::getppid() != options.parentProcess) {
            error = "the parent process " + std::to_string(options.parentProcess) + " is gone";
            return 1;
        }
        if (!started && options.firstClientTimeoutMs > 0 &&
            nowMicros() - waitingSince > static_cast<int64_t>(options.firstClientTimeoutMs) * 1000) {
            error = "no client came within " + std::to_string(options.firstClientTimeoutMs / 1000) + " s";
            return 1;
        }
        poll(50);
        // The room's game server answers (the users' battle data) come back
        // through the main-thread queue, which this loop is the owner of.
        engine::MainThreadQueue::shared().drain();
        if (isClosed()) {
            // The last lines go out before the server leaves.
            bool pending = false;
            for (const Client& client : clients) pending = pending || !client.out.empty();
            // A room closed on request waits a little for its closer to hang up,
            // which would otherwise see the connection fail under it.
            if (closedAt == 0) closedAt = nowMicros();
            const bool waitForClients =
                closedOnRequest && !clients.empty() && nowMicros() - closedAt < kCloseGraceMicros;
            if (!pending && !waitForClients) return 0;
        }
    }
}

void BattleRoomServer::acceptClients() {
    for (;;) {
        const int fd = ::accept(listenFd, nullptr, nullptr);
        if (fd < 0) return;
        if ((static_cast<int>(clients.size()) >= kMaxClients && !makeRoom()) || !setNonBlocking(fd)) {
            ::close(fd);
            continue;
        }
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        Client client;
        client.fd = fd;
        client.acceptedAt = nowMicros();
        client.lastLineAt = client.acceptedAt;
        clients.push_back(std::move(client));
        if (!started) {
            // The room's clock starts with its first client.
            started = true;
            nextStepAt = nowMicros();
        }
    }
}

void BattleRoomServer::readClient(Client& client) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::recv(client.fd, buffer, sizeof buffer, 0);
        if (n == 0) {
            client.closing = true;
            return;
        }
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) return;
            if (errno == EINTR) continue;
            client.closing = true;
            return;
        }
        std::vector<std::string> lines;
        if (!Util::JsonRPC::cutLines(client.in, buffer, static_cast<size_t>(n), lines)) {
            ++badLines;
            client.closing = true;
            return;
        }
        for (const std::string& line : lines) {
            const int badBefore = badLines;
            client.userID = handleLine(line, client.userID);
            // Only lines the room takes keep a connection alive: a stream of
            // malformed ones is as good as silence.
            if (badLines == badBefore) client.lastLineAt = nowMicros();
        }
    }
}

void BattleRoomServer::writeClient(Client& client) {
    while (!client.out.empty()) {
        const ssize_t n = ::send(client.fd, client.out.data(), client.out.size(), MSG_NOSIGNAL);
        if (n > 0) {
            client.out.erase(0, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        if (n < 0 && errno == EINTR) continue;
        client.closing = true;
        return;
    }
}

void BattleRoomServer::dropClient(size_t index) {
    Client& client = clients[index];
    ::close(client.fd);
    const unsigned user = client.userID;
    clients.erase(clients.begin() + static_cast<std::ptrdiff_t>(index));
    if (user != 0 && server) server->getFacilitator().disconnectedUser(user);
}

int64_t BattleRoomServer::silentTimeoutMicros() const {
    if (options.silentTimeoutMs >= 0) return static_cast<int64_t>(options.silentTimeoutMs) * 1000;
    const int frames = server ? server->getFacilitator().getDisconnectFrames() : 0;
    return frames > 0 ? static_cast<int64_t>(frames) * 1000000 / options.stepsPerSecond : kDefaultSilentMicros;
}

void BattleRoomServer::closeSilentClients() {
    const int64_t now = nowMicros();
    const int64_t joinDeadline = now - static_cast<int64_t>(options.declareTimeoutMs) * 1000;
    const int64_t silentDeadline = now - silentTimeoutMicros();
    const DataBase::AllUsers* users = host ? host->SVDB() : nullptr;
    for (Client& client : clients) {
        if (client.closing) continue;
        // A reconnection after the join closed gets no answer: the room has the user.
        if (!client.seated && client.userID != 0 && users && users->IsExistUser(client.userID)) client.seated = true;
        if (client.seated ? client.lastLineAt < silentDeadline : client.acceptedAt < joinDeadline) {
            // What the room last said to it (its refusal) goes out first.
            writeClient(client);
            client.closing = true;
        }
    }
}

void BattleRoomServer::noteJoinAnswer(unsigned userID, bool accepted) {
    if (userID == 0) return;
    for (Client& client : clients) {
        if (client.seated || client.userID != userID) continue;
        if (accepted) {
            client.seated = true;
        } else {
            client.userID = 0;
        }
    }
}

bool BattleRoomServer::makeRoom() {
    size_t oldest = clients.size();
    for (size_t i = 0; i < clients.size(); ++i) {
        if (clients[i].seated) continue;
        if (oldest == clients.size() || clients[i].acceptedAt < clients[oldest].acceptedAt) oldest = i;
    }
    if (oldest == clients.size()) return false;
    dropClient(oldest);
    return true;
}

void BattleRoomServer::sendServerLine(const std::string& line) {
    // Every client gets every command, its own or not: a client runs the
    // numbered commands strictly in number order and would wait for ever
    // on a number it never got.
    for (Client& client : clients) {
        if (client.closing) continue;
        if (client.out.size() + line.size() > kMaxPendingOut) {
            client.closing = true;
            continue;
        }
        client.out += line;
        ++sentLines;
    }
}

unsigned BattleRoomServer::handleLine(const std::string& line, unsigned connectionUser) {
    ++receivedLines;
    Json::Value root;
    if (!JsonValue::parse(line, root) || !root.isObject() || JsonValue::getString(root, "method") != "battleCommand") {
        ++badLines;
        return connectionUser;
    }
    const Json::Value& params = JsonValue::member(root, "params");
    const Json::Value& first = params.isArray() && !params.empty() ? params[0] : Json::Value::nullSingleton();
    if (!first.isObject() || JsonValue::getString(first, "command") != Battle::COMMAND_CLIENTCMD) {
        ++badLines;
        return connectionUser;
    }
    // A bound connection speaks for its user only; an unbound one for the
    // user its line names.
    const unsigned lineUser = JsonValue::getUInt(root, "userID");
    const unsigned user = connectionUser != 0 ? connectionUser : lineUser;
    if (user == 0 || lineUser != user) {
        ++badLines;
        return connectionUser;
    }
    const std::string text = JsonValue::toCompactString(JsonValue::member(first, "param"));
    if (takeCloseRequest(text, connectionUser)) return connectionUser;
    BattleCommand message(user, Battle::COMMAND_CLIENTCMD, text, 1);
    if (!server || !server->getFacilitator().pushClientReqCmdFromChannel(message)) {
        ++badLines;
        return connectionUser;
    }
    if ((options.cpuUserID != 0 || !options.allyUserIDs.empty()) && !cpuSeated) seatCpu(text);
    if (connectionUser != 0) return connectionUser;
    // Bound by a declaration the room took, so a refused line cannot claim
    // the connection for a user it does not speak for.
    std::unique_ptr<BattleClientReqCmd::ReqCmdBase> request = BattleClientReqCmd::ReqCmdBase::recvCmd(text);
    return request && request->classReqCmdDeclareJoinBattle() ? user : 0;
}

bool BattleRoomServer::takeCloseRequest(const std::string& requestText, unsigned connectionUser) {
    // A player's own request goes to the room, which decides on it.
    if (connectionUser != 0) return false;
    std::unique_ptr<BattleClientReqCmd::ReqCmdBase> request = BattleClientReqCmd::ReqCmdBase::recvCmd(requestText);
    const BattleClientReqCmd::ReqCmdSystem* system = request ? request->classReqCmdSystem() : nullptr;
    if (!system || system->getCmdIndex() != kSysCloseRoom) return false;
    closedOnRequest = true;
    return true;
}

void BattleRoomServer::seatCpu(const std::string& declarationText) {
    std::unique_ptr<BattleClientReqCmd::ReqCmdBase> request = BattleClientReqCmd::ReqCmdBase::recvCmd(declarationText);
    const BattleClientReqCmd::ReqCmdDeclareJoinBattle* player =
        request ? request->classReqCmdDeclareJoinBattle() : nullptr;
    if (!player || player->getAudience() || player->getJoinUserID() == options.cpuUserID) return;
    cpuSeated = true;
    const bool playerOnA = player->getTeamIndex() == static_cast<uint32_t>(DataBase::TEAM_INDEX_A);
    const uint32_t own = playerOnA ? DataBase::TEAM_INDEX_A : DataBase::TEAM_INDEX_B;
    const uint32_t other = playerOnA ? DataBase::TEAM_INDEX_B : DataBase::TEAM_INDEX_A;
    const int countA = std::max(0, player->getTeamMemberCountA());
    const int countB = std::max(0, player->getTeamMemberCountB());
    const bool counted = countA + countB > 0;
    // The room never holds more than a tournament's eight.
    constexpr int kMaxTeam = 8;
    const int otherNeeds = counted ? std::min(kMaxTeam, playerOnA ? countB : countA) : 1;
    const int ownNeeds = counted ? std::min(kMaxTeam, std::max(0, (playerOnA ? countA : countB) - 1)) : 0;

    std::vector<unsigned> used{player->getJoinUserID()};
    std::vector<unsigned> enemies{options.cpuUserID};
    enemies.insert(enemies.end(), options.moreCpuUserIDs.begin(), options.moreCpuUserIDs.end());
    // Each user once, the player never.
    auto take = [&used](const std::vector<unsigned>& from, int needed) {
        std::vector<unsigned> out;
        for (unsigned id : from) {
            if (static_cast<int>(out.size()) >= needed) break;
            if (id == 0 || std::find(used.begin(), used.end(), id) != used.end()) continue;
            used.push_back(id);
            out.push_back(id);
        }
        return out;
    };
    std::vector<unsigned> otherTeam = take(enemies, otherNeeds);
    std::vector<unsigned> ownTeam = take(options.allyUserIDs, ownNeeds);
    // Places no given user fills get made-up users after the highest ID in use.
    unsigned next = *std::max_element(used.begin(), used.end());
    auto fill = [&](std::vector<unsigned>& team, int needed) {
        while (static_cast<int>(team.size()) < needed) {
            team.push_back(++next);
            used.push_back(next);
        }
    };
    fill(otherTeam, otherNeeds);
    fill(ownTeam, ownNeeds);
    for (unsigned id : otherTeam) declareCpu(*player, id, other);
    for (unsigned id : ownTeam) declareCpu(*player, id, own);
}

void BattleRoomServer::declareCpu(const BattleClientReqCmd::ReqCmdDeclareJoinBattle& player, unsigned userID,
                                  uint32_t team) {
    auto* cpu = new BattleClientReqCmd::ReqCmdDeclareJoinBattle(player);
    cpu->userID = userID;
    cpu->joinUserID = userID;
    cpu->teamIdx = team;
    cpu->real = false;
    cpu->dmyUserName = "CPU";
    cpu->subLeaderUnitIDs.clear();
    // The room's own request: no channel user to bind it to.
    server->getFacilitator().pushClientReqCmd(cpu);
}

}  // namespace battleserver
