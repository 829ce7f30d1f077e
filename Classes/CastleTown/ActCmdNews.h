#pragma once
// The battle report area's requests: the ten "news/" list requests (no
// field besides "act"), the replay download, the two reward receipts and the
// user-data lookup of a report's player.

#include <cstdint>

#include "CastleTown/ActCmdBase.h"

namespace CslTown {

// A list request: only its action.
template <int ID>
class ActCmdNewsList : public ActCmdBase {
public:
    static constexpr int kCmdID = ID;
    void toJson(Json::Value& out) const override { writeAct(out); }
    int getCmdID() const override { return kCmdID; }
};

using ActCmdNewsDefenseInfo = ActCmdNewsList<179>;
using ActCmdNewsAttackInfo = ActCmdNewsList<180>;
using ActCmdNewsLeagueInfo = ActCmdNewsList<181>;
using ActCmdNewsVersusInfo = ActCmdNewsList<182>;
using ActCmdNewsTrophyInfo = ActCmdNewsList<183>;
using ActCmdNewsSubdueInfo = ActCmdNewsList<184>;
using ActCmdNewsTournamentInfo = ActCmdNewsList<185>;
using ActCmdNewsAssistInfo = ActCmdNewsList<186>;
using ActCmdNewsStadiumRepInfo = ActCmdNewsList<230>;
using ActCmdNewsStVersusInfo = ActCmdNewsList<234>;

// A request of one unsigned 64-bit field.
template <int ID>
class ActCmdNewsU64 : public ActCmdBase {
public:
    static constexpr int kCmdID = ID;
    ActCmdNewsU64(const char* key, uint64_t value) : mKey(key), mValue(value) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

private:
    const char* mKey;
    uint64_t mValue;
};

// "battle/getReplayData" {"replayID"}: the Base64 text of a saved replay.
class ActCmdGetReplayData : public ActCmdNewsU64<96> {
public:
    explicit ActCmdGetReplayData(uint64_t replayID) : ActCmdNewsU64("replayID", replayID) {}
};

// "news/getRuby" {"defenseReportID"}: the rubies of a defence report.
class ActCmdNewsGetRuby : public ActCmdNewsU64<145> {
public:
    explicit ActCmdNewsGetRuby(uint64_t reportID) : ActCmdNewsU64("defenseReportID", reportID) {}
};

// "news/getStruggleReward" {"defenseReportID"}: the rewards of a struggle report.
class ActCmdNewsGetStruggleReward : public ActCmdNewsU64<218> {
public:
    explicit ActCmdNewsGetStruggleReward(uint64_t reportID) : ActCmdNewsU64("defenseReportID", reportID) {}
};

// "news/getUserData" {"userID"}: a report's player as a friend record.
class ActCmdNewsGetUserData : public ActCmdBase {
public:
    static constexpr int kCmdID = 146;
    explicit ActCmdNewsGetUserData(int userID) : mUserID(userID) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

private:
    int mUserID;
};

}  // namespace CslTown
