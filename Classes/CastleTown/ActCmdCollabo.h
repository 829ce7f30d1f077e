#pragma once
// The collaboration's requests: the mission lists of the partner apps and the
// report of a scheme the game was launched with (the battle event schedule
// the event windows read with them is the battle entry's ActCmdBattleEvent).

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

}  // namespace CslTown
