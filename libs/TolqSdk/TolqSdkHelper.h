#pragma once
// The publisher account SDK glue, as far as the role data goes: the role
// level (the castle level as decimal text), the game role's zone (the server
// the player picked) and the report of the role data.

#include <string>
#include <vector>

// The role the account SDK reports: its zone is the server the player plays on.
class GameRole {
public:
    static constexpr const char* kGameName = "Vornhall";

    // The zone id becomes the text read as an integer (0 when it holds no
    // number) and the zone name the game's name.
    void setZoneId(const char* text);
    int getZoneId() const { return mZoneId; }
    const std::string& getZoneName() const { return mZoneName; }

private:
    int mZoneId = 0;
    std::string mZoneName;
};

class TolqSdkHelper {
public:
    static TolqSdkHelper* getInstance();

    void setRoleLevel(const std::string& level) { mRoleLevel = level; }
    const std::string& getRoleLevel() const { return mRoleLevel; }
    // Reports the role data to the SDK; the kind says why (2: level-up).
    void setGameRoleData(int kind);
    // The kinds reported since the last state reset, in order.
    const std::vector<int>& getReportedRoleData() const { return mReported; }

    GameRole& getGameRole() { return mGameRole; }

private:
    GameRole mGameRole;
    std::string mRoleLevel;
    std::vector<int> mReported;
};
