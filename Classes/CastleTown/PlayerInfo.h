#pragma once
// The player's state record: one per process, merged from the "playerinfo"
// object of every server answer. Until its member records exist it keeps
// the members of those objects as they came, a later value replacing an
// earlier one of the same name.

#include <json/json.h>

namespace CslTown {

class PlayerInfo {
public:
    // Merges the members of an object; 1 when `info` was an object, else 0.
    int initWithJson(const Json::Value& info);
    void release();

    // The merged members (an object).
    const Json::Value& getMergedJson() const { return mMerged; }

private:
    Json::Value mMerged{Json::objectValue};
};

PlayerInfo* GetCurrentPlayerInfo();
// initWithJson of the current record; its result.
int UpdateCurrentUserWithJson(const Json::Value& info);

}  // namespace CslTown
