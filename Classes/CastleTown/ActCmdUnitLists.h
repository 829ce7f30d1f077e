#pragma once
// The training ground's two ordered unit lists: the bench
// ("training/setOnHoldUnitList") and the sub-leaders
// ("training/setSubleaderUnitList"). Each carries a map from list position
// (1, 2, ...) to unit ID, written as an object keyed by the position in
// decimal, in ascending position; an empty list is an empty object.

#include <map>

#include "CastleTown/ActCmdBase.h"

namespace CslTown {

class ActCmdUnitPositionList : public ActCmdBase {
public:
    void toJson(Json::Value& out) const override;

    std::map<int, int> mUnitIDs;  // position -> unit ID

protected:
    explicit ActCmdUnitPositionList(const char* listKey) : mpListKey(listKey) {}

private:
    const char* mpListKey;
};

class ActCmdSetOnHoldUnitList : public ActCmdUnitPositionList {
public:
    static constexpr int kCmdID = 173;
    ActCmdSetOnHoldUnitList() : ActCmdUnitPositionList("onHoldList") {}
    int getCmdID() const override { return kCmdID; }
};

class ActCmdSetSubLeaderUnitList : public ActCmdUnitPositionList {
public:
    static constexpr int kCmdID = 199;
    ActCmdSetSubLeaderUnitList() : ActCmdUnitPositionList("subleaderUnitList") {}
    int getCmdID() const override { return kCmdID; }
};

}  // namespace CslTown
