#pragma once
// The publisher account SDK glue, as far as the role data goes: the role
// level (the castle level as decimal text) and the report of the role data.

#include <string>
#include <vector>

class TolqSdkHelper {
public:
    static TolqSdkHelper* getInstance();

    void setRoleLevel(const std::string& level) { mRoleLevel = level; }
    const std::string& getRoleLevel() const { return mRoleLevel; }
    // Reports the role data to the SDK; the kind says why (2: level-up).
    void setGameRoleData(int kind);
    // The kinds reported since the last state reset, in order.
    const std::vector<int>& getReportedRoleData() const { return mReported; }

private:
    std::string mRoleLevel;
    std::vector<int> mReported;
};
