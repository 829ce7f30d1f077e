// The development server's group chat recruitments: a few sample rooms of
// other players that recruit, the player's own rooms' recruitments as they
// are started and stopped (the last stopped one kept as the room's previous
// recruitment; a sample stranger applies to each that starts), the search
// over all of them and the player's applications.

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ChatRooms.h"
#include "DevGameServer.h"
#include "Util/JsonValue.h"

namespace devserver {

namespace {

using Util::JsonValue;

// Answers the "bar/..." recruitment requests from one list of recruitments in memory, shared by
// the handlers that scriptChatRecruit registers. A start copies the request and the chat room's
// name and size into that list; the search, info and application handlers then work from it, and a
// stop moves the entry to the previous ones. Applicants live in ChatRooms instead, under its own
// mutex. No handler holds the recruitment mutex and the chat mutex together, so neither has to
// come first.
constexpr int kErrBadRequest = 1;
constexpr int kErrNotMember = 10249;
// An application to a room that no longer recruits, and a second one.
constexpr int kErrNotRecruiting = 10254;
// Also the answer to a player who is already a member of the room.
constexpr int kErrApplied = 10253;
// Counted in bytes of UTF-8, not characters: 66 characters of three bytes fit (198), a 67th makes
// 201 and is refused.
constexpr size_t kTitleMaxBytes = 200;
constexpr size_t kBodyMaxBytes = 2000;

// A bound of 0 means no bound on that side. The order of the fields matters, because samples()
// fills them by position.
struct Recruitment {
    uint64_t room = 0;
    std::string name;
    std::string title;
    std::string body;
    int styleType = 1;
    int activeTimeType = 1;
    int leagueClassMin = 0;
    int leagueClassMax = 0;
    int tsuyoPtMin = 0;
    int tsuyoPtMax = 0;
    int memberCount = 1;
};

// The mutex guards all three vectors. Both all and previous hold at most one entry per room: a
// restart overwrites and a stop replaces.
struct Recruitments {
    std::mutex mutex;
    std::vector<Recruitment> all;  // the samples first, then the player's
    std::vector<Recruitment> previous;  // the last stopped one of each room
    std::vector<uint64_t> applied;  // the rooms the player applied to

    // The pointer leads into the vector, so it is good only while the mutex is held and until all
    // next grows or shrinks.
    Recruitment* find(uint64_t room) {
        for (Recruitment& r : all)
            if (r.room == room) return &r;
        return nullptr;
    }
};

// Reads the ID in 64 bits, since room IDs can lie above 2^31. Anything but a positive whole number
// gives 0, which no sample room uses.
uint64_t roomOf(const Json::Value& request) {
    const Json::Value& id = JsonValue::member(request, "chatRoomID");
    if (id.isUInt64()) return id.asUInt64();
    if (id.isInt64() && id.asInt64() > 0) return static_cast<uint64_t>(id.asInt64());
    return 0;
}

// A key that readInt does not fill in counts as 0: "any" for the search filters, but out of range
// for the style and active time of a new recruitment.
int intOf(const Json::Value& request, const char* key) {
    int value = 0;
    JsonValue::readInt(request, key, value);
    return value;
}

// Only the info answer passes an applyCount; the search and the previous recruitment report 0.
// Status and expiry are fixed, so a recruitment ends only by being stopped.
Json::Value toJson(const Recruitment& r, int applyCount = 0) {
    Json::Value out(Json::objectValue);
    // The cast picks jsoncpp's 64-bit type, keeping large IDs whole.
    out["chatRoomID"] = Json::UInt64(r.room);
    out["chatRoomName"] = r.name;
    out["title"] = r.title;
    out["body"] = r.body;
    out["styleType"] = r.styleType;
    out["activeTimeType"] = r.activeTimeType;
    out["leagueClassMin"] = r.leagueClassMin;
    out["leagueClassMax"] = r.leagueClassMax;
    out["tsuyoPtMin"] = r.tsuyoPtMin;
    out["tsuyoPtMax"] = r.tsuyoPtMax;
    out["status"] = 1;
    out["memberCount"] = r.memberCount;
    out["chatRoomApplyCount"] = applyCount;
    out["expireDate"] = "2099-12-31 23:59:59";
    return out;
}

// 0 any, 1 only those without bounds, 2 only those with bounds.
bool rangeMatches(int type, int lo, int hi) {
    // One bound is enough: 2000 to 0 reads as "from 2000" and counts as ranged. A type other than
    // 0, 1 or 2 matches nothing.
    const bool ranged = lo > 0 || hi > 0;
    return type == 0 || (type == 1 && !ranged) || (type == 2 && ranged);
}

std::vector<Recruitment> samples() {
    std::vector<Recruitment> out;
    const struct {
        uint64_t room;
        const char* name;
        const char* title;
        const char* body;
        int style, time, classLo, classHi, ptLo, ptHi, members;
    } kRows[] = {
        {2001, "Dragon hunters", "Raid partners wanted", "We raid every night.\n\nBeginners welcome!", 1, 4, 0, 0, 0, 0, 7},
        {2002, "League climbers", "Serious league team", "Class 2 and up, please.", 2, 5, 2, 3, 2000, 0, 12},
        {2003, "Morning tea", "Easy mornings", "Chat and trade badges.", 3, 1, 0, 0, 0, 0, 3},
        {2004, "Castle guards", "Siege defenders", "Strong defence decks.", 2, 3, 1, 0, 1000, 4000, 20},
    };
    // Filled by position, so a new field in Recruitment needs its place here too. Row 2002 becomes
    // classes 2 to 3 and points from 2000 with no upper bound.
    for (const auto& k : kRows)
        out.push_back({k.room, k.name, k.title, k.body, k.style, k.time, k.classLo, k.classHi, k.ptLo, k.ptHi, k.members});
    return out;
}

}  // namespace

// The handlers hold the shared pointers by value, so the recruitments outlive this call. Each call
// starts again from the samples.
void DevGameServer::scriptChatRecruit() {
    auto recruits = std::make_shared<Recruitments>();
    recruits->all = samples();
    std::shared_ptr<ChatRooms> chat = chat_;
    // Takes mutex_, so it must not be called with mutex_ held. The start handler calls it under
    // the chat mutex, which makes the order chat mutex first, then mutex_.
    auto playerID = [this] {
        std::lock_guard<std::mutex> lock(mutex_);
        return this->playerID();
    };

    game_->scriptWith("bar/createChatRoomRecruit", [chat, recruits, playerID](const Json::Value& request) {
        testkit::ActionScript script;
        Recruitment r;
        r.room = roomOf(request);
        JsonValue::readString(request, "title", r.title);
        JsonValue::readString(request, "body", r.body);
        r.styleType = intOf(request, "styleType");
        r.activeTimeType = intOf(request, "activeTimeType");
        r.leagueClassMin = intOf(request, "leagueClassMin");
        r.leagueClassMax = intOf(request, "leagueClassMax");
        r.tsuyoPtMin = intOf(request, "tsuyoPtMin");
        r.tsuyoPtMax = intOf(request, "tsuyoPtMax");
        // Refused before anything is changed. An empty body passes, and the class and point bounds
        // are taken as sent.
        if (r.title.empty() || r.title.size() > kTitleMaxBytes || r.body.size() > kBodyMaxBytes || r.styleType < 1 ||
            r.styleType > 3 || r.activeTimeType < 1 || r.activeTimeType > 5) {
            script.err = kErrBadRequest;
            return script;
        }
        {
            std::lock_guard<std::mutex> lock(chat->mutex);
            ChatRooms::Room* room = chat->find(r.room, playerID());
            if (!room) {
                script.err = kErrNotMember;
                return script;
            }
            // Copies taken at the start: a later change of the room's name or members shows only
            // once the recruitment is started again.
            r.name = room->name;
            r.memberCount = static_cast<int>(room->members.size());
            // Someone always wants in: the host has an application to answer.
            const unsigned applicant = ChatRooms::kSampleApplicant;
            // Without this check each restart would list the same stranger again.
            if (!ChatRooms::has(room->members, applicant) && !ChatRooms::has(room->applicants, applicant))
                room->applicants.push_back(applicant);
        }
        std::lock_guard<std::mutex> lock(recruits->mutex);
        // A restart overwrites in place, so the room keeps its position in the search results.
        if (Recruitment* old = recruits->find(r.room))
            *old = r;
        else
            recruits->all.push_back(r);
        return script;
    });
    game_->scriptWith("bar/stopChatRoomRecruit", [recruits](const Json::Value& request) {
        const uint64_t room = roomOf(request);
        std::lock_guard<std::mutex> lock(recruits->mutex);
        auto& all = recruits->all;
        for (auto it = all.begin(); it != all.end(); ++it) {
            if (it->room != room) continue;
            auto& previous = recruits->previous;
            // Drops the room's older entry first, so that the info handler finds just one.
            previous.erase(std::remove_if(previous.begin(), previous.end(),
                                          [room](const Recruitment& p) { return p.room == room; }),
                           previous.end());
            // Copied before the erase, which invalidates the iterator; the break then leaves the
            // loop without using it again. A room that does not recruit changes nothing and gets
            // no error.
            previous.push_back(*it);
            all.erase(it);
            break;
        }
        return testkit::ActionScript();
    });
    game_->scriptWith("bar/getChatRoomRecruitInfo", [chat, recruits](const Json::Value& request) {
        testkit::ActionScript script;
        const uint64_t id = roomOf(request);
        int applyCount = 0;
        {
            std::lock_guard<std::mutex> lock(chat->mutex);
            if (const ChatRooms::Room* room = chat->any(id)) applyCount = static_cast<int>(room->applicants.size());
        }
        std::lock_guard<std::mutex> lock(recruits->mutex);
        const Recruitment* r = recruits->find(id);
        // A room without a recruitment gets an empty object, not an error.
        script.response = r ? toJson(*r, applyCount) : Json::Value(Json::objectValue);
        return script;
    });
    game_->scriptWith("bar/getChatRoomReRecruitInfo", [recruits](const Json::Value& request) {
        testkit::ActionScript script;
        const uint64_t id = roomOf(request);
        std::lock_guard<std::mutex> lock(recruits->mutex);
        script.response = Json::Value(Json::objectValue);
        for (const Recruitment& p : recruits->previous)
            if (p.room == id) script.response = toJson(p);
        return script;
    });
    // The player's application: only to a room that recruits, once.
    game_->scriptWith("bar/applyChatRoom", [chat, recruits, playerID](const Json::Value& request) {
        testkit::ActionScript script;
        const uint64_t id = roomOf(request);
        // Read before either lock is taken.
        const unsigned me = playerID();
        {
            std::lock_guard<std::mutex> lock(recruits->mutex);
            if (!recruits->find(id)) {
                script.err = kErrNotRecruiting;
                return script;
            }
            if (std::find(recruits->applied.begin(), recruits->applied.end(), id) != recruits->applied.end()) {
                script.err = kErrApplied;
                return script;
            }
            // Checked and recorded under one lock, so two requests at once cannot both pass.
            recruits->applied.push_back(id);
        }
        std::lock_guard<std::mutex> lock(chat->mutex);
        // A recruiting room that ChatRooms does not know has no applicant list; the application is
        // then kept in applied alone.
        if (ChatRooms::Room* room = chat->any(id)) {
            if (ChatRooms::has(room->members, me)) {
                script.err = kErrApplied;
                return script;
            }
            room->applicants.push_back(me);
        }
        return script;
    });
    game_->scriptWith("bar/searchChatRoomRecruitList", [recruits](const Json::Value& request) {
        const int style = intOf(request, "styleType");
        const int time = intOf(request, "activeTimeType");
        const int classType = intOf(request, "leagueClassType");
        const int pointType = intOf(request, "tsuyoPtType");
        std::string name;
        JsonValue::readString(request, "chatRoomName", name);
        // Made an array up front, so a search without matches answers [] rather than null.
        Json::Value list(Json::arrayValue);
        std::lock_guard<std::mutex> lock(recruits->mutex);
        // A recruitment must pass every filter. With leagueClassType 1 the samples 2002 and 2004
        // drop out, as both have a class bound, and 2001 and 2003 stay.
        for (const Recruitment& r : recruits->all) {
            if (style != 0 && r.styleType != style) continue;
            if (time != 0 && r.activeTimeType != time) continue;
            if (!rangeMatches(classType, r.leagueClassMin, r.leagueClassMax)) continue;
            if (!rangeMatches(pointType, r.tsuyoPtMin, r.tsuyoPtMax)) continue;
            // Matches any part of the name, case-sensitively: "tea" finds "Morning tea", "Tea"
            // does not.
            if (!name.empty() && r.name.find(name) == std::string::npos) continue;
            list.append(toJson(r));
        }
        testkit::ActionScript script;
        script.response = Json::Value(Json::objectValue);
        script.response["chatRoomRecruitList"] = list;
        return script;
    });
}

}  // namespace devserver
