#pragma once
// The development battle server: one battle room behind the battle
// channel's TCP line protocol, on the loopback interface.
//
// Each line in either direction is one compact JSON object:
//   {"method":"battleCommand","params":[{"command":"ClientCmd"|"ServerCmd",
//    "param":{...},"serverTime":"..."}],"userID":N}
// A client's "ClientCmd" lines are handed to the room as its channel would
// hand them (bound to the line's user); every server command the room sends
// goes out as a "ServerCmd" line to every client (the line's user is the
// command's addressee, 0 for everybody). The room is stepped at a fixed rate once the first client
// has connected, so a room never times out waiting for a client that has
// not come yet.
//
// A connection speaks for the user its join declaration names until the
// room refuses that join, which leaves it unbound. It is seated once the
// room accepts the join or has the user (a reconnection after the join has
// closed). A connection not seated within declareTimeoutMs of its coming is
// dropped, and so is a seated one silent for the room's own time-out; when
// every place is taken, a newcomer replaces the oldest connection that is
// not seated, so connections that never join cannot lock a player out.
//
// A connection that has not declared a join may close the room with the
// system request "sys" of command index 103 (the development tools' room
// closing): the server then leaves once its clients have gone.
//
// CPU players can be seated: when the first player declares its join, the
// server declares CPU users with the same battle, as many as the
// declaration's team counts ask: the other team's whole count and the
// player's own count but one (a declaration without counts: one CPU on the
// other team). The given CPU users come first, then made-up ones.
//
// Everything runs on the thread that calls poll()/run(); the room uses the
// process's master data and random source, so one server per process.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BattleServerInstance;
class BattleServerLayer;

namespace BtlServer {
class BattleServerFacilitator;
}
namespace BattleClientReqCmd {
class ReqCmdDeclareJoinBattle;
}

namespace battleserver {

struct ServerOptions {
    // 0 picks a free port.
    int port = 0;
    // Room steps per second of wall time.
    int stepsPerSecond = 30;
    // The first CPU user of the other team than the first player's, then more
    // of that team and those of the player's own team (none of them: no CPU
    // players at all).
    unsigned cpuUserID = 0;
    std::vector<unsigned> moreCpuUserIDs;
    std::vector<unsigned> allyUserIDs;
    // The field's battle length and the count-down (-1: the room's own).
    int battleSeconds = -1;
    int countDownSeconds = -1;
    unsigned seed = 1;
    // Units every user's deck is given when the join closes (empty: the
    // room's minimum decks); small reaching areas with them for master data
    // without grids.
    std::vector<int> deck;
    bool sampleAreas = false;
    // A connection that is not seated this long after it came is dropped,
    // so silent connections cannot hold every place.
    int declareTimeoutMs = 5000;
    // A seated connection that sends nothing this long is dropped (the
    // clients send a keep-alive a second); -1: the room's own time-out
    // before it counts a user as gone.
    int silentTimeoutMs = -1;
    // A room no client has come to this long after run() starts closes (0: it waits on).
    int firstClientTimeoutMs = 120000;
    // The process that should stay this one's parent (its game server):
    // once it is gone the room closes. 0: none is watched.
    int parentProcess = 0;
};

class BattleRoomServer {
public:
    explicit BattleRoomServer(const ServerOptions& options);
    ~BattleRoomServer();
    BattleRoomServer(const BattleRoomServer&) = delete;
    BattleRoomServer& operator=(const BattleRoomServer&) = delete;

    // Binds 127.0.0.1 and makes the room; false (with a message in
    // getError) when either fails. The master data must be loaded.
    bool start();
    // The room alone, without a socket (tests and fuzzing feed it lines).
    bool startRoom();
    uint16_t getPort() const { return port; }
    const std::string& getError() const { return error; }

    // One pass: accepts, reads and hands over complete lines, writes what is
    // waiting, and takes the room steps that are due. Waits at most
    // timeoutMs for something to happen.
    void poll(int timeoutMs);
    // Polls until the room has closed and every line is out (or stop is set),
    // running what the process's main-thread queue holds (the answers of the
    // game server the room asks for its users' battle data) between polls.
    // Returns 0 when the room closed.
    int run(const volatile bool* stop = nullptr);

    // One room step now, whatever the clock.
    void step();
    bool isClosed() const;
    // The room was closed by a system request of an unbound connection.
    int getRoomState() const;
    int getStepCount() const { return steps; }
    int getClientCount() const;
    // The room and its host (null before start).
    BtlServer::BattleServerFacilitator* getRoom() const;
    BattleServerInstance* getHost() const { return host.get(); }
    // Lines received and sent so far; lines that were not protocol messages.
    int getReceivedLineCount() const { return receivedLines; }
    int getSentLineCount() const { return sentLines; }
    int getBadLineCount() const { return badLines; }

    // One received line, as from a connection bound to that user (0: not
    // bound yet); for tests and the fuzz target. Bad lines are counted and
    // dropped. Returns the user the connection is bound to afterwards: an
    // unbound connection binds only by a join declaration the room takes.
    unsigned handleLine(const std::string& line, unsigned connectionUser);

private:
    struct Client {
        int fd = -1;
        // The user the connection speaks for (0: none yet, or refused).
        unsigned userID = 0;
        // The room took the user's join, or has the user.
        bool seated = false;
        std::string in;
        std::string out;
        bool closing = false;
        int64_t acceptedAt = 0;
        int64_t lastLineAt = 0;
    };

    static constexpr int kMaxClients = 16;

    void acceptClients();
    void readClient(Client& client);
    void writeClient(Client& client);
    void dropClient(size_t index);
    void closeSilentClients();
    // The room's answer to a join: seats or unbinds the connections
    // speaking for that user that are not seated yet.
    void noteJoinAnswer(unsigned userID, bool accepted);
    // Makes a place for a newcomer when every one is taken; false when all
    // connections are seated.
    bool makeRoom();
    int64_t silentTimeoutMicros() const;
    void sendServerLine(const std::string& line);
    void seatCpu(const std::string& declarationText);
    void declareCpu(const BattleClientReqCmd::ReqCmdDeclareJoinBattle& player, unsigned userID, uint32_t team);
    void stepsDue();
    // A close-room request of a connection without a user; true when taken.
    bool takeCloseRequest(const std::string& requestText, unsigned connectionUser);

    ServerOptions options;
    std::string error;
    int listenFd = -1;
    uint16_t port = 0;
    std::vector<Client> clients;
    std::unique_ptr<BattleServerInstance> host;
    BattleServerLayer* server = nullptr;
    bool cpuSeated = false;
    bool decksGiven = false;
    bool started = false;
    bool closedOnRequest = false;
    int64_t nextStepAt = 0;
    int steps = 0;
    int receivedLines = 0;
    int sentLines = 0;
    int badLines = 0;
};

}  // namespace battleserver
