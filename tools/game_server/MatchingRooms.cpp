/*
 * Answers one matching request at a time: handle() locks the mutex, picks a branch by "act" and
 * returns the JSON, with err set on a refusal. entry() seats the player in a room; polls go
 * through wait() to tick(), which adds bots and may start the battle; start() fills the free seats
 * at once. These answer through status(), which describes the room from the player's side.
 * startBattle() launches a child process that the room then owns. The private helpers share rooms_
 * and playerRoomID_ without locking and rely on the public caller's lock.
 */
#include "MatchingRooms.h"

#include "DevGameServer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "Util/DateTime.h"
#include "Util/JsonValue.h"
#include "support/ChildProcess.h"

namespace devserver {

using Util::JsonValue;

namespace {

const char* const kBotNames[] = {"ALDER", "BRIAR", "CEDAR", "DUNE", "EMBER", "FJORD", "GROVE", "HEATH"};
constexpr int kAudienceMax = 10;
// How long a started battle server may take to say its port.
constexpr int kBattleServerStartMs = 30000;

// handle() sends these straight to entry(). "matching/startLeague" is in neither list, because its
// meaning depends on the room the player is in.
const std::vector<std::string> kEntryActs = {
    "matching/entryLeague",     "matching/entrySiege",        "matching/entryVersus",
    "matching/entryTrophyBattle", "matching/entryGroupChatTournament", "matching/entrySubdue",
    "matching/entrySubdueSpecial", "matching/entryStadium",    "matching/entryStVersus",
};
const std::vector<std::string> kStartActs = {
    "matching/startSiege",  "matching/startVersus",        "matching/startTrophyBattle", "matching/startSubdue",
    "matching/startSubdueSpecial", "matching/startStadium", "matching/startStVersus",
};

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

std::string nowText() {
    Util::DateTime now;
    now.setPastMsec(std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count());
    return now.toString(0);
}

// Five digits, padded with zeros. entry() compares this text with the code the client sends, so
// both sides must keep the same form.
std::string codeText(int code) {
    char text[16];
    std::snprintf(text, sizeof text, "%05d", code);
    return text;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// ChildProcess, and the unique_ptr in Room needs the complete type to destroy it.
MatchingRooms::MatchingRooms() = default;

MatchingRooms::~MatchingRooms() { clear(); }

// scriptMatching() registers one handler per entry of this list, so an act added to handle() must
// be added here too or it gets no handler there.
const std::vector<std::string>& MatchingRooms::actions() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> list = kEntryActs;
        list.insert(list.end(), kStartActs.begin(), kStartActs.end());
        for (const char* act : {"matching/startLeague", "matching/waitMatching", "matching/leave", "matching/expel",
                                "matching/entryTeamVersus", "matching/entryTeamStVersus", "matching/setEvenLvVersus",
                                "matching/switchRecruitmentCond", "matching/switchRecruitmentCond2",
                                "debug/battleRoomClear"})
            list.emplace_back(act);
        return list;
    }();
    return all;
}

// Rooms read the settings when they need them: a new botPolls counts from the next poll, a new
// program from the next start. Battle servers already running are not touched.
void MatchingRooms::setSettings(const MatchingSettings& settings) {
    std::lock_guard<std::mutex> lock(mutex_);
    settings_ = settings;
}

MatchingSettings MatchingRooms::settings() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return settings_;
}

void MatchingRooms::setPlayer(unsigned userID, const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    player_ = userID;
    playerName_ = name;
}

void MatchingRooms::setGameServer(const std::string& address) {
    std::lock_guard<std::mutex> lock(mutex_);
    gameServer_ = address;
}

size_t MatchingRooms::roomCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return rooms_.size();
}

int MatchingRooms::battleServerPort() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // playerRoomID_ 0 stands for no room and finds nothing, since room IDs begin at 1.
    const auto found = rooms_.find(playerRoomID_);
    return found != rooms_.end() && found->second.battleServer ? found->second.port : 0;
}

int MatchingRooms::runningBattleServers() const {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    // A battle server that ended by itself is reaped here and not counted.
    for (const auto& room : rooms_) n += room.second.battleServer && room.second.battleServer->running() ? 1 : 0;
    return n;
}

// Takes the mutex itself, so code that already holds it must not call this: std::mutex cannot be
// locked twice by one thread.
void MatchingRooms::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& room : rooms_)
        if (room.second.battleServer) room.second.battleServer->terminate(5000);
    rooms_.clear();
    playerRoomID_ = 0;
}

// --- room shapes

int MatchingRooms::perSideOf(int webMode) {
    // Seats per side, 1 for modes not listed. In the raid modes (32, 62, 64) the number holds for
    // side A only, as side B is the single target; in 81 and 82 side A holds the whole field.
    switch (webMode) {
    case 13: case 52: case 72: case 112: case 122: return 2;
    case 14: case 53: case 73: case 113: case 123: case 32: case 62: case 64: return 3;
    case 81: return 4;
    case 82: return 8;
    default: return 1;
    }
}

bool MatchingRooms::isTeamVersusMode(int webMode) {
    return (webMode >= 51 && webMode <= 53) || (webMode >= 121 && webMode <= 123);
}

bool MatchingRooms::isRaidMode(int webMode) { return webMode == 32 || webMode == 62 || webMode == 64; }

bool MatchingRooms::isTournamentMode(int webMode) { return webMode == 81 || webMode == 82; }

// Mode 14 is full at 3 against 3, mode 62 at 3 against 1 target, mode 81 at 4 on side A with side
// B not looked at.
bool MatchingRooms::isFull(const Room& room) const {
    if (isTournamentMode(room.webMode)) return static_cast<int>(room.sides[0].size()) >= room.perSide;
    const int sideB = isRaidMode(room.webMode) ? 1 : room.perSide;
    return static_cast<int>(room.sides[0].size()) >= room.perSide &&
           static_cast<int>(room.sides[1].size()) >= sideB;
}

// Returns -1 for a user on neither side, such as a watcher, who is listed in audience only.
// status() and startBattle() then take side A as the player's.
int MatchingRooms::sideOf(const Room& room, unsigned userID) const {
    for (int side = 0; side < 2; ++side)
        for (const Member& m : room.sides[side])
            if (m.userID == userID) return side;
    return -1;
}

// The pointer stays good while other rooms come and go, as std::map does not move its elements,
// but it dangles once closeRoom() erases this room.
MatchingRooms::Room* MatchingRooms::playerRoom() {
    const auto found = rooms_.find(playerRoomID_);
    return found != rooms_.end() ? &found->second : nullptr;
}

// A token of 0 draws the next generated one; another value is kept as given, so that a later entry
// with the same token finds this room.
MatchingRooms::Room& MatchingRooms::makeRoom(int webMode, unsigned hostUserID, unsigned long long token) {
    const int id = nextRoomID_++;
    Room& room = rooms_[id];
    room.id = id;
    room.webMode = webMode;
    room.perSide = perSideOf(webMode);
    room.hostUserID = hostUserID;
    room.token = token != 0 ? token : nextToken_++;
    room.entryCode = nextEntryCode_;
    // After 99999 the codes start again at 10001, which keeps them at five digits.
    nextEntryCode_ = nextEntryCode_ >= 99999 ? kFirstEntryCode : nextEntryCode_ + 1;
    room.createDate = nowText();
    return room;
}

// Bots are numbered in turn and wrap after 1000, so their IDs run from 200001 to 201000. The same
// number picks name and level: k = 9 gives ID 200010, "BRIAR" and castle level 2 + 4 = 6.
void MatchingRooms::addBot(Room& room, int side) {
    Member bot;
    const unsigned k = nextBot_;
    nextBot_ = (nextBot_ + 1) % 1000;
    bot.userID = kFirstBotUserID + k;
    bot.name = kBotNames[k % (sizeof kBotNames / sizeof kBotNames[0])];
    bot.castleLv = 2 + static_cast<int>(k % 5);
    bot.entryDate = nowText();
    room.sides[side].push_back(bot);
}

// Adds one bot, filling side A before side B. False means the room was already full; the call that
// takes the last seat still returns true.
bool MatchingRooms::fillOneBot(Room& room) {
    if (isFull(room)) return false;
    // These limits must agree with isFull(). If isFull() wanted a seat that is not filled here,
    // this would return true without adding a bot and fillAll() would never end.
    const int sideB = isTournamentMode(room.webMode) ? 0 : isRaidMode(room.webMode) ? 1 : room.perSide;
    if (static_cast<int>(room.sides[0].size()) < room.perSide) addBot(room, 0);
    else if (static_cast<int>(room.sides[1].size()) < sideB) addBot(room, 1);
    return true;
}

void MatchingRooms::fillAll(Room& room) {
    while (fillOneBot(room)) {
    }
}

// Erasing destroys the Room, so a reference or pointer the caller holds to it is dead afterwards.
// The ID comes by value because callers pass room.id from the very room being erased.
void MatchingRooms::closeRoom(int id) {
    const auto found = rooms_.find(id);
    if (found == rooms_.end()) return;
    if (found->second.battleServer) found->second.battleServer->terminate(5000);
    rooms_.erase(found);
    if (playerRoomID_ == id) playerRoomID_ = 0;
}

// Closes the room whether the player hosted, joined or only watched it.
void MatchingRooms::leavePlayer() {
    Room* room = playerRoom();
    playerWatching_ = false;
    if (!room) return;
    // Without the player nobody polls the room: it goes, and with it its battle server.
    closeRoom(room->id);
}

// Fills the free seats, then launches the battle server and waits for its port. A room already
// started returns true at once, so a repeated start answers the same port instead of launching a
// second process. On failure err is set and started stays false, so a later call tries again.
bool MatchingRooms::startBattle(Room& room, int& err) {
    fillAll(room);
    if (room.started) return true;
    if (settings_.battleServerProgram.empty()) {
        err = kNoBattleServerErr;
        return false;
    }
    // Every bot of the room is a computer player: those of the other side
    // than the player's as its opponents, those of the player's side beside it.
    const int mySide = std::max(0, sideOf(room, player_));
    // The port is not chosen here: the child reports the one it got in its "port " line, read
    // below.
    std::vector<std::string> args = {"--port", "0"};
    // The room leaves with this server, even one killed outright.
    args.push_back("--parent");
    args.push_back(std::to_string(::getpid()));
    if (!gameServer_.empty()) {
        args.push_back("--game-server");
        args.push_back(gameServer_);
    }
    // Opponents come first. With the player and bot 200001 on side A and bots 200002 and 200003 on
    // side B, the arguments are --cpu 200002 --cpu 200003 --ally 200001.
    for (int side : {1 - mySide, mySide}) {
        for (const Member& m : room.sides[side]) {
            // Skips the player. A siege target keeps the default bot = true, so it passes this
            // test and is handed over by its own user ID.
            if (!m.bot) continue;
            args.push_back(side == mySide ? "--ally" : "--cpu");
            args.push_back(std::to_string(m.userID));
        }
    }
    // With no bot on the other side, as in a tournament where the whole field sits on side A, one
    // opponent is still named.
    if (std::find(args.begin(), args.end(), "--cpu") == args.end()) {
        args.push_back("--cpu");
        args.push_back(std::to_string(kFirstBotUserID));
    }
    auto server = std::make_unique<testkit::ChildProcess>(settings_.battleServerProgram);
    std::string line;
    if (server->start(args))
        line = server->readLineStartingWith("port ", kBattleServerStartMs);
    // "port 41234" is read from its sixth character and gives 41234. An empty or bare line gives
    // 0, which the range check below turns into an error.
    const int port = line.size() > 5 ? std::atoi(line.c_str() + 5) : 0;
    if (port <= 0 || port > 65535) {
        err = kNoBattleServerErr;
        return false;
    }
    // The room takes the process over only once its port is known to be valid; until then the
    // local pointer owns it.
    room.battleServer = std::move(server);
    room.port = port;
    room.started = true;
    return true;
}

// One poll's worth of change. The order matters: a started room is left alone, then a bot host may
// leave, and only then may a bot join.
void MatchingRooms::tick(Room& room) {
    ++room.polls;
    // A started room is the battle's: its bot host no longer leaves it.
    if (room.started) return;
    const bool botHost = room.hostUserID != player_;
    // With botHostLeavesAfter at 3, the third poll marks the room closed. It is only marked here,
    // because status() still has to report it before erasing it.
    if (botHost && !room.random && settings_.botHostLeavesAfter > 0 && room.polls >= settings_.botHostLeavesAfter) {
        room.closed = true;
        return;
    }
    // With botPolls at 2, the first poll adds nobody and the second adds the first bot. A mode 11
    // room is then full and starts within that same poll.
    if (room.polls < settings_.botPolls) return;
    fillOneBot(room);
    // This error is dropped on purpose of polling: a failed start leaves the room full and
    // unstarted, so the next poll tries again and the client simply keeps waiting.
    int err = 0;
    // Rooms the player does not host start once full.
    if (isFull(room) && (botHost || room.random)) startBattle(room, err);
}

// --- answers

Json::Value MatchingRooms::memberList(const std::vector<Member>& side) const {
    // An object keyed by user ID, which JsonCpp sorts by key text. The order of joining is carried
    // by the ID arrays that status() adds.
    Json::Value list(Json::objectValue);
    for (const Member& m : side) {
        Json::Value record(Json::objectValue);
        record["name"] = m.name;
        record["leaderUnitID"] = m.leaderUnitID;
        record["leaderUnitName"] = "";
        record["castleLv"] = m.castleLv;
        record["winCount"] = 0;
        record["isMyFriend"] = 0;
        record["entryDate"] = m.entryDate;
        record["items"] = Json::Value(Json::arrayValue);
        list[std::to_string(static_cast<int>(m.userID))] = record;
    }
    return list;
}

Json::Value MatchingRooms::status(Room& room, int& err) {
    Json::Value answer(Json::objectValue);
    answer["errorCode"] = 0;
    // The closed state is told once. closeRoom() destroys room, so nothing may read it after that
    // call, and the next poll finds no room and answers state 0.
    if (room.closed) {
        answer["myTeamInfo"]["state"] = 20;
        closeRoom(room.id);
        return answer;
    }
    const int found = sideOf(room, player_);
    const int mySide = found < 0 ? 0 : found;
    const int other = 1 - mySide;
    // Room 7 has teams 71 and 72. The last digit is 1 or 2, so teams of different rooms never
    // share an ID.
    auto teamID = [&room](int side) { return room.id * 10 + side + 1; };
    Json::Value my(Json::objectValue);
    my["state"] = 1;
    my["teamID"] = teamID(mySide);
    my["memberNum"] = static_cast<int>(room.sides[mySide].size());
    my["battleID"] = room.id;
    my["winCount"] = 0;
    my["mode"] = room.webMode;
    my["entryCode"] = codeText(room.entryCode);
    my["createDate"] = room.createDate;
    my["roomMode"] = room.roomMode;
    my["stageID"] = room.stageID;
    my["audienceNum"] = static_cast<int>(room.audience.size());
    my["audienceMax"] = kAudienceMax;
    answer["myTeamInfo"] = my;
    Json::Value enemy(Json::objectValue);
    enemy["teamID"] = teamID(other);
    enemy["memberNum"] = static_cast<int>(room.sides[other].size());
    enemy["winCount"] = 0;
    enemy["mode"] = room.webMode;
    enemy["audienceNum"] = 0;
    // The key is left out while the other side is empty, as front() on an empty vector is
    // undefined.
    if (!room.sides[other].empty()) enemy["userID"] = room.sides[other].front().userID;
    answer["enemyTeamInfo"] = enemy;
    Json::Value battle(Json::objectValue);
    battle["teamID1"] = teamID(0);
    battle["teamID2"] = teamID(1);
    battle["evenLv"] = room.evenLv ? 1 : 0;
    battle["audienceNum"] = static_cast<int>(room.audience.size());
    battle["audienceMax"] = kAudienceMax;
    answer["battleInfo"] = battle;
    for (int side : {mySide, other}) {
        Json::Value ids(Json::arrayValue);
        for (const Member& m : room.sides[side]) ids.append(m.userID);
        const char* idsKey = side == mySide ? "myTeamMemberIDArray" : "enemyTeamMemberIDArray";
        const char* listKey = side == mySide ? "myTeamMemberList" : "enemyTeamMemberList";
        answer[idsKey] = ids;
        answer[listKey] = memberList(room.sides[side]);
    }
    // "roomInfo" changes its type: an object with the address once started, an empty array before.
    if (room.started) {
        Json::Value server(Json::objectValue);
        server["ip_addr"] = "127.0.0.1";
        server["port"] = room.port;
        server["roomID"] = room.id;
        answer["roomInfo"] = server;
    } else {
        answer["roomInfo"] = Json::Value(Json::arrayValue);
    }
    if (isTournamentMode(room.webMode)) {
        answer["tournamentInfo"]["chatRoomID"] = Json::UInt64(room.chatRoomID);
        answer["tournamentInfo"]["tournamentID"] = room.id;
        answer["rewardInfo"] = Json::Value(Json::arrayValue);
    }
    (void)err;
    return answer;
}

Json::Value MatchingRooms::entry(const std::string& act, const Json::Value& action, int& err) {
    // Comes before the search, so the token or code of the room just left no longer matches, and
    // an entry that fails below leaves the player without a room.
    leavePlayer();
    const bool rematch = act == "matching/startLeague";
    // The re-match is fixed to mode 11, whatever "mode" the request holds.
    const int webMode = rematch ? 11 : JsonValue::getInt(action, "mode");
    const unsigned long long token = JsonValue::getUInt64(action, "token");
    const std::string code = JsonValue::getString(action, "entryCode");
    const bool watching = JsonValue::getInt(action, "audience") != 0;
    Member me;
    me.userID = player_;
    me.name = playerName_;
    me.bot = false;
    me.entryDate = nowText();
    const int leader = JsonValue::getInt(action, "unitID");
    me.leaderUnitID = leader > 0 ? leader : 10000;

    Room* room = nullptr;
    if (token != 0 || !code.empty()) {
        for (auto& entry : rooms_) {
            Room& r = entry.second;
            if (!r.closed && ((token != 0 && r.token == token) || (!code.empty() && codeText(r.entryCode) == code))) {
                room = &r;
                break;
            }
        }
        // An unknown code alone is refused, while an unknown token goes on to make a room below.
        if (!room && token == 0) {
            err = kNoRoomErr;
            return Json::Value();
        }
        if (!room) {
            // A room the samples offered (or a code's token): its bot host is waiting in it.
            room = &makeRoom(webMode, 0, token);
            // The bot must be seated before the host is set, since its ID is drawn in addBot().
            // Having a host other than the player is what makes tick() treat the room as
            // bot-hosted.
            addBot(*room, 0);
            room->hostUserID = room->sides[0].front().userID;
        }
        if (watching) {
            room->audience.push_back(player_);
            playerWatching_ = true;
        } else {
            // A joiner faces the host on side B, except in raids and tournaments, where both share
            // side A. In a team mode with more than one seat per side, "team" 1 asks for side B
            // and another value for side A.
            int side = isRaidMode(room->webMode) || isTournamentMode(room->webMode) ? 0 : 1;
            if (isTeamVersusMode(room->webMode) && JsonValue::has(action, "team") && room->perSide > 1)
                side = JsonValue::getInt(action, "team") == 1 ? 1 : 0;
            // A full side sends the joiner across, but not in a raid, where side B belongs to the
            // target. If the side finally chosen is full as well, the entry fails with 600.
            if (static_cast<int>(room->sides[side].size()) >= room->perSide && !isRaidMode(room->webMode))
                side = 1 - side;
            if (static_cast<int>(room->sides[side].size()) >= room->perSide) {
                err = 600;
                return Json::Value();
            }
            room->sides[side].push_back(me);
        }
    } else {
        room = &makeRoom(webMode, player_, 0);
        // A random room starts by itself once full, although the player is its host; other rooms
        // the player hosts wait for a start action, tournaments aside.
        room->random = webMode == 11 || webMode == 71 || webMode == 111;
        room->sides[0].push_back(me);
        room->roomMode = std::max(1, JsonValue::getInt(action, "roomMode", 1));
        room->chatRoomID = JsonValue::getUInt64(action, "chatRoomID");
        room->stageID = JsonValue::getInt(action, "stageID");
        if (isRaidMode(webMode)) {
            // The castle or boss attacked.
            Member target;
            // Only a siege entry names its target. In the other raid entries, or with no ID sent,
            // a bot takes the target's seat.
            target.userID = act == "matching/entrySiege" ? JsonValue::getUInt(action, "targetUserID") : 0;
            if (target.userID == 0) {
                addBot(*room, 1);
            } else {
                target.name = "TARGET";
                room->sides[1].push_back(target);
            }
        }
    }
    // Set before the tournament start, so that closeRoom() also clears it if that start fails.
    playerRoomID_ = room->id;
    // A tournament starts as soon as it is entered.
    if (isTournamentMode(room->webMode) && !startBattle(*room, err)) {
        closeRoom(room->id);
        return Json::Value();
    }
    return status(*room, err);
}

Json::Value MatchingRooms::wait(int& err) {
    Room* room = playerRoom();
    if (!room) {
        Json::Value answer(Json::objectValue);
        answer["errorCode"] = 0;
        answer["myTeamInfo"]["state"] = 0;
        return answer;
    }
    // Ticking before answering lets this very poll show the bot that joined or the battle that
    // started.
    tick(*room);
    return status(*room, err);
}

Json::Value MatchingRooms::start(int& err) {
    Room* room = playerRoom();
    if (!room) {
        err = kNoRoomErr;
        return Json::Value();
    }
    if (!startBattle(*room, err)) return Json::Value();
    return status(*room, err);
}

Json::Value MatchingRooms::handle(const Json::Value& action, int& err) {
    // Held for the whole request, including the wait for a battle server's port, so other public
    // calls block until that ends.
    std::lock_guard<std::mutex> lock(mutex_);
    err = 0;
    const std::string act = JsonValue::getString(action, "act");
    if (contains(kEntryActs, act)) return entry(act, action, err);
    // Outside a room waiting to start, the league start is the re-matching's entry.
    if (act == "matching/startLeague") {
        Room* room = playerRoom();
        // A waiting room is started; with no room, or one whose battle has started, a new entry is
        // made, which closes the old room first.
        return room && !room->started ? start(err) : entry(act, action, err);
    }
    if (contains(kStartActs, act)) return start(err);
    if (act == "matching/waitMatching") return wait(err);
    Json::Value empty(Json::objectValue);
    if (act == "matching/leave") {
        leavePlayer();
        return empty;
    }
    if (act == "debug/battleRoomClear") {
        if (!settings_.allowRoomClear) {
            err = 1;
            return Json::Value();
        }
        // Repeats the body of clear() because the mutex is already held here.
        for (auto& room : rooms_)
            if (room.second.battleServer) room.second.battleServer->terminate(5000);
        rooms_.clear();
        playerRoomID_ = 0;
        return empty;
    }
    Room* room = playerRoom();
    // The recruitment switches and the expel may come after the room went.
    if (!room) {
        if (act == "matching/entryTeamVersus" || act == "matching/entryTeamStVersus" ||
            act == "matching/setEvenLvVersus")
            err = kNoRoomErr;
        return err ? Json::Value() : empty;
    }
    if (act == "matching/expel") {
        const unsigned target = JsonValue::getUInt(action, "targetUserID");
        // Only the host can expel, and only bots go. Other requests get the same empty answer with
        // nothing changed, and later polls fill the freed seats again.
        if (room->hostUserID == player_ && target != player_) {
            for (auto& side : room->sides)
                side.erase(std::remove_if(side.begin(), side.end(),
                                          [target](const Member& m) { return m.userID == target && m.bot; }),
                           side.end());
        }
        return empty;
    }
    if (act == "matching/entryTeamVersus" || act == "matching/entryTeamStVersus") {
        const int want = JsonValue::getInt(action, "team") == 1 ? 1 : 0;
        const int now = sideOf(*room, player_);
        // A full side refuses the player, who stays in the room to choose again.
        if (now != want && static_cast<int>(room->sides[want].size()) >= room->perSide) {
            err = kNoRoomErr;
            return Json::Value();
        }
        // A watcher has now = -1 and is not moved, only answered with the status.
        if (now >= 0 && now != want) {
            auto& from = room->sides[now];
            const auto me = std::find_if(from.begin(), from.end(), [this](const Member& m) { return m.userID == player_; });
            // Copied over before the erase, which would invalidate the iterator me.
            room->sides[want].push_back(*me);
            from.erase(me);
        }
        return status(*room, err);
    }
    if (act == "matching/setEvenLvVersus") {
        room->evenLv = JsonValue::getInt(action, "flag") != 0;
        return status(*room, err);
    }
    if (act == "matching/switchRecruitmentCond2") {
        room->roomMode = std::max(1, JsonValue::getInt(action, "roomKind", 1));
        return empty;
    }
    if (act == "matching/switchRecruitmentCond") {
        // Switches between 1 and 3; another value, such as 2, goes to 1 first.
        room->roomMode = room->roomMode == 1 ? 3 : 1;
        return empty;
    }
    return empty;
}

}  // namespace devserver

namespace devserver {

void DevGameServer::scriptMatching() {
    for (const std::string& act : MatchingRooms::actions()) {
        // One handler body serves all the acts, since handle() reads "act" from the request
        // itself. It writes its error straight into script.err.
        game_->scriptWith(act, [this](const Json::Value& action) {
            testkit::ActionScript script;
            script.response = rooms_->handle(action, script.err);
            return script;
        });
    }
}

}  // namespace devserver
