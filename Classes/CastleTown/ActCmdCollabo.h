#pragma once
// The collaboration's requests: the mission lists of the partner apps, the
// report of a scheme the game was launched with, and the battle event
// schedule the event windows read with them.

#include <string>

#include "CastleTown/ActCmdBase.h"

namespace CslTown {

// "mutualEvent/mutualEventInfo"; error 13000 ends the collaboration.
class ActCmdCollaboInfo : public ActCmdBase {
public:
    static constexpr int kCmdID = 53;
    static constexpr int kErrCollabo = 13000;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
};

// "mutualEvent/setUrlScheme" {"urlScheme"}; error 13002 ends the collaboration.
class ActCmdCollaboSetUrlScheme : public ActCmdBase {
public:
    static constexpr int kCmdID = 54;
    static constexpr int kErrScheme = 13002;
    explicit ActCmdCollaboSetUrlScheme(std::string urlScheme) : mUrlScheme(std::move(urlScheme)) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

private:
    std::string mUrlScheme;
};

// "battle/eventSchedule"
class ActCmdBattleEvent : public ActCmdBase {
public:
    static constexpr int kCmdID = 174;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
};

}  // namespace CslTown
