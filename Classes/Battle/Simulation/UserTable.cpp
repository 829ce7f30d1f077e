/*
 * Keeps the user records of a battle in an owning map and answers questions about teams, decks and
 * continuance replies by walking it. Whatever adds or removes an entry ends with listUsers, which
 * rebuilds the short list that find reads instead of the map while the entries are few. The reply
 * counts rest on two shared tests, one for users who go on and one for users who leave.
 */
#include "Battle/Simulation/UserTable.h"

#include "Util/Rand.h"

namespace DataBase {

UserTable::~UserTable() = default;

UserInfo* UserTable::GetUserInfo(unsigned id) {
    if (UserInfo* user = find(id)) return user;
    // Only the dummy ID is made on demand; a lookup of another absent ID leaves the table
    // unchanged.
    if (id != UserInfo::kDummyUserID) return nullptr;
    AppendDummyUser(id);
    return find(id);
}

UserInfo* UserTable::AppendUser(std::unique_ptr<UserInfo> user) {
    if (!user) return nullptr;
    // Taken before the move, because user is empty afterwards and both the rebuilt list and the
    // caller need the record.
    UserInfo* raw = user.get();
    users_[raw->userID] = std::move(user);
    listUsers();
    return raw;
}

bool UserTable::AppendDummyUser(unsigned id) {
    users_[id].reset(UserInfo::createDummy(id));
    listUsers();
    return true;
}

bool UserTable::RemoveUser(unsigned id) {
    const bool removed = users_.erase(id) != 0;
    listUsers();
    return removed;
}

// Must run after each change of users_, or few_ would keep pointers to destroyed records. The
// limit matches the one in find: 8 entries are listed, while with 9 the list stays empty and find
// asks the map.
void UserTable::listUsers() {
    few_.clear();
    if (users_.size() > kFewUsers) return;
    for (const auto& entry : users_) few_.push_back(Listed{entry.first, entry.second.get()});
}

int UserTable::GetUserCountOfTeam(int team) const {
    int count = 0;
    for (const auto& entry : users_) {
        if (entry.second && entry.second->teamIndex == team) ++count;
    }
    return count;
}

bool UserTable::SetRandomTeamIndexOfTeamNullUser() {
    bool changed = false;
    forEachUser([&](UserInfo& user) {
        if (user.teamIndex != TEAM_INDEX_NONE) return;
        // Each user is drawn separately, so the teams can come out uneven.
        user.teamIndex = Util::Rand(2) != 0 ? TEAM_INDEX_B : TEAM_INDEX_A;
        changed = true;
    });
    return changed;
}

UnitInfo* UserTable::GetUnitInfoWithUnitID(unsigned user, int unitID, int& index) const {
    const UserInfo* record = find(user);
    if (!record) return nullptr;
    const int at = record->deck.getDeckIndexWithUnitID(unitID);
    if (at < 0) return nullptr;
    // Written only on success; after a null result the caller's index is what it was.
    index = at;
    return record->deck.getUnitInfoWithDeckIndex(at);
}

UnitInfo* UserTable::GetUnitInfoWithUnitID(unsigned user, int unitID) const {
    int index = 0;
    return GetUnitInfoWithUnitID(user, unitID, index);
}

void UserTable::GetUserInfoPtrArray(std::vector<UserInfo*>& out) const {
    forEachUser([&](UserInfo& user) { out.push_back(&user); });
}

int UserTable::GetConnectingUserCountOnUserInfo() const {
    int count = 0;
    forEachUser([&](UserInfo& user) { count += user.isConnectingUser() ? 1 : 0; });
    return count;
}

unsigned UserTable::GetCpuUserID() const {
    unsigned id = 0;
    forEachUser([&](UserInfo& user) {
        // 0 can stand for "not found yet" because the walk skips the entry with ID 0.
        if (id == 0 && user.isCpu()) id = user.userID;
    });
    return id;
}

void UserTable::ClearContinuanceReplyOfAllUser() {
    forEachUser([](UserInfo& user) { user.continuanceReply = CONTINUANCE_REPLY_NONE; });
}

void UserTable::SetUnknownContinuanceReplyToNgOfAllUser() {
    forEachUser([](UserInfo& user) {
        if (user.continuanceReply == CONTINUANCE_REPLY_NONE) user.continuanceReply = CONTINUANCE_REPLY_NG;
    });
}

int UserTable::GetContinuanceEndUserCount() const {
    int count = 0;
    forEachUser([&](UserInfo& user) { count += IsContinuanceReplyEnded(user.continuanceReply) ? 1 : 0; });
    return count;
}

int UserTable::GetContinuanceNotEndUserCount() const {
    int count = 0;
    forEachUser([&](UserInfo& user) {
        // A plain OK is still open, so a connected user who gave it counts here and among those
        // who continue.
        const bool open =
            user.continuanceReply == CONTINUANCE_REPLY_NONE || user.continuanceReply == CONTINUANCE_REPLY_OK;
        count += user.isConnectingUser() && open ? 1 : 0;
    });
    return count;
}

namespace {

bool isContinuingUser(const UserInfo& user) {
    return user.isConnectingUser() && IsContinuanceReplyOk(user.continuanceReply);
}

// Not the opposite of isContinuingUser: a connected user who has not answered passes neither test,
// so the two counts need not add up to the team. A disconnected user leaves even after answering
// OK.
bool isLeavingUser(const UserInfo& user) {
    return user.isDisconnectedUser() || user.continuanceReply == CONTINUANCE_REPLY_NG;
}

}  // namespace

int UserTable::GetContinuanceUserCount(int team, bool ok) const {
    int count = 0;
    forEachUser([&](UserInfo& user) {
        if (user.teamIndex != team) return;
        count += (ok ? isContinuingUser(user) : isLeavingUser(user)) ? 1 : 0;
    });
    return count;
}

int UserTable::GetConnectingAndContinuanceOkUsers(std::vector<unsigned>& out, int team) const {
    out.clear();
    forEachUser([&](UserInfo& user) {
        if (user.teamIndex == team && isContinuingUser(user)) out.push_back(user.userID);
    });
    return static_cast<int>(out.size());
}

int UserTable::GetDisconnectingOrContinuanceNgUsers(std::vector<unsigned>& out, int team) const {
    out.clear();
    forEachUser([&](UserInfo& user) {
        if (user.teamIndex == team && isLeavingUser(user)) out.push_back(user.userID);
    });
    return static_cast<int>(out.size());
}

void UserTable::ClearToContinuanceBattle() {
    forEachUser([](UserInfo& user) { user.clearToContinuanceBattle(); });
}

}  // namespace DataBase
