// The development server's group chat: every "bar/" action of the chat
// answered from the sample player's rooms (ChatRooms.h).

#include <algorithm>
#include <functional>

#include "ChatRooms.h"
#include "DevGameServer.h"
#include "Util/DateTime.h"
#include "Util/JsonValue.h"

namespace devserver {

namespace {

using Util::JsonValue;

// Sent as the answer's err. The general 1 covers a malformed value or a target that is not in the
// room; 10242 answers both a member list over the limit and a room too many.
constexpr int kErrBadRequest = 1;
constexpr int kErrNgName = 10006;
constexpr int kErrMemberFull = 10242;
constexpr int kErrHost = 10243;
constexpr int kErrMessageLong = 10246;
constexpr int kErrNameLong = 10248;
constexpr int kErrNotMember = 10249;
// The client's longest message (its master value 50).
constexpr size_t kMessageMax = 50;
// Names the server refuses.
const char* const kNgWords[] = {"NG", "BADWORD"};

// Lines for the made-up talk, picked by a running number % 6. That 6 is written out at both uses,
// so it has to follow the length of this array.
const char* const kChatter[] = {"Anyone up for a siege?", "The league starts soon.", "Nice castle!",
                                "Back in a minute.", "Who has a free slot?", "Good game everyone."};

struct Member {
    unsigned id;
    const char* name;
    int leaderUnitID;
};
// The other people of the sample chat. The seeded rooms name their members, hosts and posters by
// these IDs, and post() takes the sender's name from here.
const Member kMembers[] = {{200001, "ALDER", 10000}, {200002, "BRIAR", 10000}, {200003, "CEDAR", 10000}};

const Member* memberOf(unsigned id) {
    for (const Member& m : kMembers)
        if (m.id == id) return &m;
    // Null is a normal result, for the player's own posts among others, so callers test for it.
    return nullptr;
}

// Characters, not bytes.
size_t length(const std::string& text) {
    size_t n = 0;
    // In UTF-8 each byte after a character's first has the form 10xxxxxx and is not counted: the
    // three bytes E3 81 82 add 1, for E3 alone.
    for (unsigned char c : text) n += (c & 0xc0) != 0x80;
    return n;
}

// Words match anywhere in the name and by exact case: "KING" is refused because it contains "NG",
// "king" is not. An empty name is refused too.
bool isNgName(const std::string& name) {
    if (name.empty()) return true;
    for (const char* word : kNgWords)
        if (name.find(word) != std::string::npos) return true;
    return false;
}

// A missing or non-integer ID becomes 0, which the caller looks up like any other room ID.
uint64_t roomOf(const Json::Value& request) {
    const Json::Value& id = JsonValue::member(request, "chatRoomID");
    if (id.isUInt64()) return id.asUInt64();
    if (id.isInt64()) return static_cast<uint64_t>(id.asInt64());
    return 0;
}

// Takes the half-open range from `from` up to but not including `to`. An end past the last message
// is cut off, so callers may pass begin + count unchecked.
Json::Value list(const std::vector<ChatRooms::Message>& all, size_t from, size_t to) {
    Json::Value out(Json::arrayValue);
    for (size_t i = from; i < to && i < all.size(); ++i) out.append(ChatRooms::toJson(all[i]));
    return out;
}

// The index of the first message above `id`.
size_t after(const std::vector<ChatRooms::Message>& all, int id) {
    // The binary search needs messages in rising ID order, which holds because post() appends with
    // nextID++ and drops only from the front. With IDs 1 to 12, id 11 gives index 11, message 12;
    // id 12 gives 12, the end.
    return static_cast<size_t>(std::upper_bound(all.begin(), all.end(), id,
                                                [](int v, const ChatRooms::Message& m) { return v < m.id; }) -
                               all.begin());
}

Json::Value teamInfo() {
    Json::Value team(Json::objectValue);
    team["teamID"] = 0;
    team["battleID"] = 0;
    team["tournamentID"] = 0;
    team["state"] = 0;
    team["mode"] = 0;
    return team;
}

}  // namespace

// --- the rooms

void ChatRooms::follow(const std::string& player, unsigned playerID) {
    // Rooms are rebuilt only when another player or player kind comes in; for the same one the
    // talk and read marks are kept.
    if (player != kind_ || playerID != playerID_) reset(player, playerID);
}

// Throws away all rooms and builds the two sample rooms again for this player. The kind "new" gets
// none and has no appointment waiting.
void ChatRooms::reset(const std::string& player, unsigned playerID) {
    rooms.clear();
    playerID_ = playerID;
    kind_ = player;
    // Holds the room whose first message fetch will make the player its host; 0 means no
    // appointment is waiting.
    appointPending = appointBigRoom && player != "new" ? kBigRoomID : 0;
    if (player == "new") return;
    const int64_t now = sampleNowSec();
    struct Seed {
        uint64_t id;
        const char* name;
        unsigned host;
        unsigned poster;
        int history;
        int unread;
    };
    const Seed seeds[] = {{kFirstRoomID, "Castle friends", 0, 200001, 12, 1},
                          {kBigRoomID, "Night raiders", 200002, 200002, 6, 2}};
    for (const Seed& s : seeds) {
        Room room;
        room.id = s.id;
        room.name = s.name;
        // Host 0 in a seed stands for the player, whose ID is known only at run time: the player
        // hosts the first room, 200002 the big one.
        room.host = s.host ? s.host : playerID;
        room.members = {playerID, 200001, 200002};
        if (s.id == kFirstRoomID) room.members.push_back(200003);
        room.poster = s.poster;
        for (int i = 0; i < s.history; ++i) {
            Message m;
            m.id = room.nextID++;
            // Three days of talk: the bands show their dates.
            m.time = now - int64_t(2 * 86400) + int64_t(i) * (2 * 86400 / s.history);
            // The player wrote messages 1, 5 and 9 of the longer history; the others rotate
            // through kMembers.
            const bool mine = i % 4 == 1;
            const Member& other = kMembers[static_cast<size_t>(i) % 3];
            // Message 0 is the room's greeting: user 0 and an empty name mark it as nobody's.
            m.userID = i == 0 ? 0 : mine ? playerID : other.id;
            m.name = i == 0 ? "" : mine ? "YOU" : other.name;
            m.leaderUnitID = 10000;
            m.text = i == 0 ? std::string("Welcome to ") + s.name + "!" : kChatter[static_cast<size_t>(i) % 6];
            room.messages.push_back(m);
        }
        // nextID - 1 is the newest ID, so the read mark stops `unread` messages short of it: with
        // 12 messages and 1 unread it names the eleventh.
        room.lastRead = std::max(0, room.nextID - 1 - s.unread);
        rooms[s.id] = room;
    }
}

void ChatRooms::catchUp(Room& room) {
    // Requests drive the talk, not a timer: each successful find() counts as one ask, and at
    // kPostAsks the room's poster says a line and the count starts over. A room whose poster is
    // not in kMembers stays silent.
    if (++room.asks < kPostAsks) return;
    room.asks = 0;
    if (const Member* poster = memberOf(room.poster))
        post(room, poster->id, kChatter[static_cast<size_t>(room.nextID) % 6]);
}

int64_t ChatRooms::postTime() {
    // Post times strictly rise, across all rooms: a second post within the same second gets the
    // last time plus 1, so no two posts share a time.
    lastPostTime_ = std::max(sampleNowSec(), lastPostTime_ + 1);
    return lastPostTime_;
}

void ChatRooms::post(Room& room, unsigned userID, const std::string& text) {
    Message m;
    m.id = room.nextID++;
    m.userID = userID;
    const Member* member = memberOf(userID);
    // Whoever is not in kMembers is signed "YOU".
    m.name = member ? member->name : "YOU";
    m.leaderUnitID = 10000;
    m.text = text;
    m.time = postTime();
    room.messages.push_back(m);
    // Only the newest kWindow messages are kept. IDs go on counting, so after a cut an index no
    // longer follows from an ID and has to be looked up with after().
    if (room.messages.size() > static_cast<size_t>(kWindow))
        room.messages.erase(room.messages.begin(), room.messages.end() - kWindow);
}

// Finds a room for one of its members. An unknown room and one the player is not in both give
// null, so the caller cannot tell them apart. The call also moves the room's talk on, so the
// message list may have grown by one when it returns.
ChatRooms::Room* ChatRooms::find(uint64_t roomID, unsigned playerID) {
    auto it = rooms.find(roomID);
    if (it == rooms.end()) return nullptr;
    Room& room = it->second;
    // Tested before catchUp, so requests from outside the room do not advance its talk.
    if (std::find(room.members.begin(), room.members.end(), playerID) == room.members.end()) return nullptr;
    catchUp(room);
    return &room;
}

Json::Value ChatRooms::toJson(const Message& m) {
    Json::Value out(Json::objectValue);
    out["messageID"] = m.id;
    out["userID"] = m.userID;
    out["name"] = m.name;
    out["leaderUnitID"] = m.leaderUnitID;
    out["leaderUnitName"] = "";
    out["message"] = m.text;
    out["messageTime"] = sampleTimeText(m.time);
    return out;
}

Json::Value ChatRooms::joinedRooms(unsigned playerID) {
    Json::Value out(Json::arrayValue);
    for (auto& entry : rooms) {
        Room& room = entry.second;
        if (std::find(room.members.begin(), room.members.end(), playerID) == room.members.end()) continue;
        Json::Value r(Json::objectValue);
        r["chatRoomID"] = Json::UInt64(room.id);
        r["name"] = room.name;
        r["messageID"] = room.lastRead;
        const int newest = room.messages.empty() ? 0 : room.messages.back().id;
        // Taken from the IDs, not from the stored list, so unread messages that have dropped out
        // of the window still count.
        r["unreadCount"] = std::max(0, newest - room.lastRead);
        r["memberCount"] = static_cast<int>(room.members.size());
        r["notification"] = room.notification;
        r["createUserID"] = room.host;
        // Applications are the host's business: other members see 0 even when some are waiting.
        r["chatRoomApplyCount"] = room.host == playerID ? static_cast<int>(room.applicants.size()) : 0;
        r["isRecruitDeny"] = 0;
        // A room without messages yet shows the present time.
        const int64_t last = room.messages.empty() ? sampleNowSec() : room.messages.back().time;
        r["modifiedDate"] = sampleTimeText(last);
        r["lastMessageDate"] = sampleTimeText(last);
        out.append(r);
    }
    return out;
}

ChatRooms::Room* ChatRooms::create(const std::string& name, unsigned host, const std::vector<unsigned>& members) {
    // Rooms the player has left still count towards the eight, since leaving removes the member
    // and not the room.
    if (rooms.size() >= 8) return nullptr;  // the sample keeps a handful of rooms
    Room room;
    room.id = nextRoomID_++;
    room.name = name;
    room.host = host;
    // The client counts itself among the members it sends.
    room.members = {host};
    // The host is already in the list, so the client's own entry and repeated IDs are dropped
    // here.
    for (unsigned id : members)
        if (std::find(room.members.begin(), room.members.end(), id) == room.members.end()) room.members.push_back(id);
    // Points to the copy stored in the map, not to the local room, which ends with this function.
    return &(rooms[room.id] = room);
}

// Looks a room up without find()'s membership test and without moving its talk on.
ChatRooms::Room* ChatRooms::any(uint64_t roomID) {
    auto it = rooms.find(roomID);
    return it == rooms.end() ? nullptr : &it->second;
}

bool ChatRooms::has(const std::vector<unsigned>& ids, unsigned id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void ChatRooms::remove(std::vector<unsigned>& ids, unsigned id) {
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

// --- the actions

void DevGameServer::scriptChat() {
    // The handlers hold copies of this pointer, so the rooms live as long as a handler that uses
    // them.
    chat_ = std::make_shared<ChatRooms>();
    std::shared_ptr<ChatRooms> chat = chat_;
    // Takes mutex_ only for the read and lets it go on return. The call needs `this->`, because
    // inside its own initializer the plain name means this variable, not the method.
    auto playerID = [this] {
        std::lock_guard<std::mutex> lock(mutex_);
        return this->playerID();
    };
    auto player = [this] {
        std::lock_guard<std::mutex> lock(mutex_);
        return startup_.player;
    };
    chat->reset(player(), playerID());

    // A request about one of the player's rooms: refused with 10249 when the
    // player is not in it, else answered under the rooms' lock.
    struct RoomRequest {
        // All references, good only during one answer and under the rooms' lock; an answer must
        // not keep them.
        ChatRooms& chat;
        ChatRooms::Room& room;
        unsigned me;
        const Json::Value& request;
        testkit::ActionScript& script;
    };
    auto onRoom = [this, chat, playerID](const char* act, std::function<void(RoomRequest&)> answer) {
        game_->scriptWith(act, [chat, playerID, answer](const Json::Value& request) {
            testkit::ActionScript script;
            // Asked before the rooms' lock is taken: the player data locks mutex_ first and the
            // rooms second, so taking mutex_ while holding chat->mutex could deadlock.
            const unsigned me = playerID();
            std::lock_guard<std::mutex> lock(chat->mutex);
            ChatRooms::Room* room = chat->find(roomOf(request), me);
            if (!room) {
                script.err = kErrNotMember;
                return script;
            }
            RoomRequest r{*chat, *room, me, request, script};
            // The answer runs with chat->mutex held, so it must not lock that mutex again, nor
            // take mutex_. What it writes through r.script is the script returned below.
            answer(r);
            return script;
        });
    };
    // Err 10006 or 10248 for a name the rooms cannot take, else 0.
    auto nameErr = [](const std::string& name) {
        // The word test comes first, so a name that is both too long and forbidden answers 10006.
        // A name of exactly kNameMax characters passes.
        if (isNgName(name)) return kErrNgName;
        return length(name) > static_cast<size_t>(ChatRooms::kNameMax) ? kErrNameLong : 0;
    };

    // The message fetches: the first from the last read ID, the polls after
    // the newest, the older ones below the oldest.
    onRoom("bar/chatRoomGetMessageFirst", [](RoomRequest& r) {
        // A count of 0 or below becomes 1; without this a negative one would turn into a huge
        // size_t below.
        const int count = std::max(1, JsonValue::getInt(r.request, "count", 20));
        // Sends up to `count` messages already read and, whatever their number, all the unread
        // ones. With IDs 1 to 12, messageID 11 and count 5, split is 11 and begin 6: messages 7 to
        // 12, five read and one new.
        const size_t split = after(r.room.messages, JsonValue::getInt(r.request, "messageID"));
        const size_t begin = split > static_cast<size_t>(count) ? split - static_cast<size_t>(count) : 0;
        r.script.response["messageList"] = list(r.room.messages, begin, r.room.messages.size());
        r.script.response["myTeamInfo"] = teamInfo();
        // The list runs to the newest message, so the whole room now counts as read.
        if (!r.room.messages.empty()) r.room.lastRead = r.room.messages.back().id;
        // The appointment happens on the first fetch of that room and is told once: clearing the
        // pending ID keeps later fetches from repeating it.
        if (r.chat.appointPending == r.room.id) {
            r.room.host = r.me;
            r.script.response["isAppointment"] = 1;
            r.chat.appointPending = 0;
        }
    });
    onRoom("bar/chatRoomGetMessage", [](RoomRequest& r) {
        const int count = std::max(1, JsonValue::getInt(r.request, "count", 20));
        // The poll starts at the first message above the client's newest, so nothing is sent
        // twice; with no news the list is empty.
        const size_t begin = after(r.room.messages, JsonValue::getInt(r.request, "messageID"));
        r.script.response["messageList"] = list(r.room.messages, begin, begin + static_cast<size_t>(count));
        r.script.response["myTeamInfo"] = teamInfo();
        if (!r.room.messages.empty()) r.room.lastRead = r.room.messages.back().id;
    });
    onRoom("bar/chatRoomGetMessageBackward", [](RoomRequest& r) {
        const int count = std::max(1, JsonValue::getInt(r.request, "count", 20));
        // Subtracting 1 gives the first message at or above messageID, and the range ends before
        // it, so the client's oldest is not repeated. With IDs 1 to 12, messageID 11 and count 5,
        // end is 10 and begin 5: messages 6 to 10. The read mark stays, since older messages do
        // not change it.
        const size_t end = after(r.room.messages, JsonValue::getInt(r.request, "messageID") - 1);
        const size_t begin = end > static_cast<size_t>(count) ? end - static_cast<size_t>(count) : 0;
        r.script.response = list(r.room.messages, begin, end);
    });
    onRoom("bar/chatRoomSetMessage", [](RoomRequest& r) {
        const std::string text = JsonValue::getString(r.request, "message");
        // Refused before posting, so neither an empty nor an overlong text uses up a message ID.
        // Exactly 50 characters pass.
        if (text.empty() || length(text) > kMessageMax) {
            r.script.err = text.empty() ? kErrBadRequest : kErrMessageLong;
            return;
        }
        r.chat.post(r.room, r.me, text);
        // Looked up after the post, which may have dropped old messages and shifted the indexes.
        // The answer holds the player's own message and whatever others said since gotMessageID.
        const size_t begin = after(r.room.messages, JsonValue::getInt(r.request, "gotMessageID"));
        r.script.response = list(r.room.messages, begin, r.room.messages.size());
        r.room.lastRead = r.room.messages.back().id;
    });

    // Rooms and members.
    game_->scriptWith("bar/chatRoomList", [chat, playerID](const Json::Value&) {
        testkit::ActionScript script;
        const unsigned me = playerID();
        std::lock_guard<std::mutex> lock(chat->mutex);
        script.answerMembers["playerinfo"]["joinChatRoom"] = chat->joinedRooms(me);
        return script;
    });
    game_->scriptWith("bar/chatRoomCreate", [chat, playerID, nameErr](const Json::Value& request) {
        testkit::ActionScript script;
        const std::string name = JsonValue::getString(request, "roomName");
        std::vector<unsigned> members;
        for (const Json::Value& id : JsonValue::getArray(request, "member"))
            if (id.isUInt()) members.push_back(id.asUInt());
        // Name and member count are judged before the rooms are locked, so a refused request
        // creates nothing.
        script.err = nameErr(name);
        if (script.err == 0 && members.size() + 1 > static_cast<size_t>(ChatRooms::kMemberMax))
            script.err = kErrMemberFull;
        if (script.err) return script;
        const unsigned me = playerID();
        std::lock_guard<std::mutex> lock(chat->mutex);
        ChatRooms::Room* room = chat->create(name, me, members);
        if (!room) {
            script.err = kErrMemberFull;
            return script;
        }
        script.response["chatRoomID"] = Json::UInt64(room->id);
        script.answerMembers["playerinfo"]["joinChatRoom"] = chat->joinedRooms(me);
        return script;
    });
    // The members' records come from the friend book, whose lock is taken
    // after the rooms' one is let go (the player data takes them the other
    // way round).
    game_->scriptWith("bar/getChatRoomMember", [this, chat, playerID](const Json::Value& request) {
        testkit::ActionScript script;
        const unsigned me = playerID();
        // Copies, because the room may be read only under its lock; the answer shows the members
        // as they were at that moment.
        std::vector<unsigned> members;
        unsigned host = 0;
        {
            std::lock_guard<std::mutex> lock(chat->mutex);
            ChatRooms::Room* room = chat->find(roomOf(request), me);
            if (!room) {
                script.err = kErrNotMember;
                return script;
            }
            members = room->members;
            host = room->host;
        }
        script.response = Json::Value(Json::arrayValue);
        for (unsigned id : members) {
            Json::Value row = chatMemberRecord(id);
            row["isHost"] = id == host ? 1 : 0;
            script.response.append(row);
        }
        return script;
    });
    onRoom("bar/removeChatRoomMember", [](RoomRequest& r) {
        auto& members = r.room.members;
        // Takes out the player who asks, not a member named in the request. From then on find()
        // refuses this player's requests about the room with 10249.
        members.erase(std::remove(members.begin(), members.end(), r.me), members.end());
    });
    onRoom("bar/chatRoomRename", [nameErr](RoomRequest& r) {
        const std::string name = JsonValue::getString(r.request, "roomName");
        // A refused name returns before the room is touched, so the old one stays.
        r.script.err = nameErr(name);
        if (r.script.err) return;
        r.room.name = name;
        r.script.answerMembers["playerinfo"]["joinChatRoom"] = r.chat.joinedRooms(r.me);
    });
    onRoom("bar/setChatRoomNotification", [](RoomRequest& r) {
        // isUInt also turns away a missing or negative value, and the old setting stays.
        const Json::Value& bits = JsonValue::member(r.request, "notification");
        if (bits.isUInt()) r.room.notification = bits.asUInt();
        else r.script.err = kErrBadRequest;
    });
    // The answer is onRoom's own test: err 10249 for a player outside the room, no error for a
    // member.
    onRoom("bar/checkChatRoomMember", [](RoomRequest&) {});
    onRoom("bar/addChatRoomMember", [](RoomRequest& r) {
        const Json::Value& ids = JsonValue::getArray(r.request, "member");
        auto& members = r.room.members;
        // The whole list is refused when it could pass the limit; nobody is added in part.
        if (members.size() + ids.size() > static_cast<size_t>(ChatRooms::kMemberMax)) {
            r.script.err = kErrMemberFull;
            return;
        }
        // An admitted applicant is no longer waiting.
        const bool admit = JsonValue::getInt(r.request, "isChatRoomApplyAllow") == 1;
        for (const Json::Value& id : ids) {
            if (!id.isUInt()) continue;
            // Done even for somebody who is already a member, so no application is left waiting
            // for a person in the room.
            if (admit) ChatRooms::remove(r.room.applicants, id.asUInt());
            if (!ChatRooms::has(members, id.asUInt())) members.push_back(id.asUInt());
        }
        // The rooms again: the member count has grown.
        r.script.answerMembers["playerinfo"]["joinChatRoom"] = r.chat.joinedRooms(r.me);
    });
    // The host's tools: only the host expels, appoints and answers applications.
    auto hostOnly = [](RoomRequest& r) {
        // Sets the error itself, so a caller has only to return when this is false.
        if (r.room.host == r.me) return true;
        r.script.err = kErrHost;
        return false;
    };
    onRoom("bar/banishChatRoomMember", [hostOnly](RoomRequest& r) {
        if (!hostOnly(r)) return;
        const Json::Value& id = JsonValue::member(r.request, "member");
        // The host cannot be the target, so expelling never leaves the room with a host who is not
        // a member.
        if (!id.isUInt() || id.asUInt() == r.me || !ChatRooms::has(r.room.members, id.asUInt())) {
            r.script.err = kErrBadRequest;
            return;
        }
        ChatRooms::remove(r.room.members, id.asUInt());
        r.script.response["memberCount"] = static_cast<int>(r.room.members.size());
        r.script.answerMembers["playerinfo"]["joinChatRoom"] = r.chat.joinedRooms(r.me);
    });
    onRoom("bar/appointedHost", [hostOnly](RoomRequest& r) {
        if (!hostOnly(r)) return;
        const Json::Value& id = JsonValue::member(r.request, "hostUserID");
        // The new host must be another member. Once the role is handed over, the former host's
        // next host-only request answers 10243.
        if (!id.isUInt() || id.asUInt() == r.me || !ChatRooms::has(r.room.members, id.asUInt())) {
            r.script.err = kErrBadRequest;
            return;
        }
        r.room.host = id.asUInt();
    });
    onRoom("bar/denyChatRoomApply", [hostOnly](RoomRequest& r) {
        if (!hostOnly(r)) return;
        const Json::Value& id = JsonValue::member(r.request, "targetUserID");
        // Only a waiting applicant can be turned down, so denying the same user a second time
        // answers err 1.
        if (!id.isUInt() || !ChatRooms::has(r.room.applicants, id.asUInt())) {
            r.script.err = kErrBadRequest;
            return;
        }
        ChatRooms::remove(r.room.applicants, id.asUInt());
    });
    // The applicants' records, read from the friend book once the rooms' lock is let go.
    game_->scriptWith("bar/getChatRoomRecruitApplyList", [this, chat, playerID](const Json::Value& request) {
        testkit::ActionScript script;
        const unsigned me = playerID();
        std::vector<unsigned> applicants;
        {
            std::lock_guard<std::mutex> lock(chat->mutex);
            ChatRooms::Room* room = chat->find(roomOf(request), me);
            if (!room) {
                script.err = kErrNotMember;
                return script;
            }
            // A member who is not the host gets an empty list and no error, in line with the 0
            // applications joinedRooms shows such a member.
            if (room->host == me) applicants = room->applicants;
        }
        Json::Value list(Json::arrayValue);
        for (unsigned id : applicants) list.append(chatMemberRecord(id));
        script.response["chatRoomApplyList"] = list;
        return script;
    });
    game_->script("bar/chatRoomDeleteMessage", Json::Value(Json::objectValue));
}

}  // namespace devserver
