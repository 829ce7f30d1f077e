#pragma once
// The users of one battle by user ID, owned by the table: removing an entry
// or clearing the table destroys its records, so a pointer handed out lives
// only as long as its entry. The IDs 0 and 0xFFFFFFFF are placeholders: they
// may be entries but are left out of every list and walk except
// GetUserCountOfTeam. "Users" below are the other entries, in ascending ID.
// The battle host's AllUsers and the client's CLDB share these operations.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Battle/Simulation/UserInfo.h"

namespace DataBase {

class UnitInfo;

class UserTable {
public:
    using Map = std::map<uint32_t, std::unique_ptr<UserInfo>>;

    static bool isPlaceholderID(uint32_t id) { return id == UserInfo::kNoUserID || id == UserInfo::kDummyUserID; }

    UserTable() = default;
    virtual ~UserTable();
    UserTable(const UserTable&) = delete;
    UserTable& operator=(const UserTable&) = delete;

    // The entry; null for an absent ID except 0xFFFFFFFF, whose placeholder
    // is made on demand.
    UserInfo* GetUserInfo(unsigned id);
    // The record under its userID, replacing (and destroying) any entry
    // there; returns it, or null for a null record.
    UserInfo* AppendUser(std::unique_ptr<UserInfo> user);
    // A placeholder ("User<id>", empty deck) replaces any entry with that ID.
    bool AppendDummyUser(unsigned id);
    // Destroys the record; false when absent.
    bool RemoveUser(unsigned id);
    bool ClearUser(unsigned id) { return RemoveUser(id); }
    void ClearAllUser() {
        users_.clear();
        listUsers();
    }
    bool IsExistUser(unsigned id) const { return users_.count(id) != 0; }

    // 0 for an absent ID (so two absent IDs are on the same team).
    int GetTeamIndex(unsigned id) const {
        const UserInfo* user = find(id);
        return user ? user->teamIndex : TEAM_INDEX_NONE;
    }
    bool IsSameTeam(unsigned a, unsigned b) const { return GetTeamIndex(a) == GetTeamIndex(b); }
    // Every entry of that team, placeholders included.
    int GetUserCountOfTeam(int team) const;
    // Each user without a team joins team 1 or 2 at random; true when any did.
    bool SetRandomTeamIndexOfTeamNullUser();

    // The user's deck record of the unit and its deck index; null when the
    // user or the unit is not there.
    UnitInfo* GetUnitInfoWithUnitID(unsigned user, int unitID, int& index) const;
    UnitInfo* GetUnitInfoWithUnitID(unsigned user, int unitID) const;

    // Appends the users.
    void GetUserInfoPtrArray(std::vector<UserInfo*>& out) const;
    int GetConnectingUserCountOnUserInfo() const;
    // The first user in the computer state; 0 when none.
    unsigned GetCpuUserID() const;

    // --- continuance replies
    void ClearContinuanceReplyOfAllUser();
    // Users who have not answered by the deadline answer no.
    void SetUnknownContinuanceReplyToNgOfAllUser();
    int GetContinuanceEndUserCount() const;
    // Connected users who may still change their answer.
    int GetContinuanceNotEndUserCount() const;
    // Users of the team: with ok, the connected ones answering yes; without,
    // the disconnected ones and those answering no.
    int GetContinuanceUserCount(int team, bool ok) const;
    int GetConnectingAndContinuanceOkUsers(std::vector<unsigned>& out, int team) const;
    int GetDisconnectingOrContinuanceNgUsers(std::vector<unsigned>& out, int team) const;
    void ClearToContinuanceBattle();

    const Map& getUserMap() const { return users_; }

protected:
    UserInfo* find(unsigned id) const {
        // A battle has a few users, asked for on every team and record query.
        if (users_.size() <= kFewUsers) {
            for (const Listed& user : few_) {
                if (user.id == id) return user.user;
            }
            return nullptr;
        }
        auto it = users_.find(id);
        return it == users_.end() ? nullptr : it->second.get();
    }
    template <class F>
    void forEachUser(F f) const {
        for (const auto& entry : users_) {
            if (!isPlaceholderID(entry.first) && entry.second) f(*entry.second);
        }
    }

    Map users_;

private:
    static constexpr size_t kFewUsers = 8;
    struct Listed {
        uint32_t id;
        UserInfo* user;
    };
    // After every change of users_: the entries again, while they are few.
    void listUsers();
    std::vector<Listed> few_;
};

}  // namespace DataBase
