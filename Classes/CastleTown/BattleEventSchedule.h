#pragma once
// The battle event schedule ("battle/eventSchedule"): which events are open or
// announced for each battle kind, the trophy-battle windows, and rule
// switches that are events with fixed IDs. Each answer replaces the content;
// while the tutorial runs the schedule stays empty.

#include <map>
#include <string>
#include <vector>

#include "CastleTown/JsonInfoBase.h"
#include "Util/DateTime.h"

namespace CslTown {

// Entry modes of battles that the schedule's switches are asked about.
enum EIrudMode : int {
    IRUD_MODE_FREE_SINGLE = 11,
    IRUD_MODE_FREE_13 = 13,
    IRUD_MODE_FREE_14 = 14,
    IRUD_MODE_QUEST_31 = 31,
    IRUD_MODE_QUEST_32 = 32,
    IRUD_MODE_LEAGUE_SINGLE = 51,
    IRUD_MODE_LEAGUE_TAG = 52,
    IRUD_MODE_LEAGUE_TRIO = 53,
    IRUD_MODE_STADIUM_61 = 61,
    IRUD_MODE_STADIUM_62 = 62,
};

class BattleEventSchedule : public DataBase::JsonInfoBase {
public:
    struct EventBoardParam {
        int id = 0;
        int eid = 0;
        int signboard = 0;
        int param1 = 0;
        int param2 = 0;
        int param3 = 0;
        Util::DateTime startDate;
        Util::DateTime endDate;
    };
    struct OpenBattleEventPraram {
        int id = 0;
        int eid = 0;
        int signboard = 0;
        int param1 = 0;
        int param2 = 0;
        int param3 = 0;
        int massageType = 0;
        int remainCount = 0;
        Util::DateTime startDate;
        Util::DateTime endDate;
        std::string detailTid;
    };
    struct TrophyBattleParam {
        Util::DateTime singleStart;
        Util::DateTime singleEnd;
        Util::DateTime multiStart;
        Util::DateTime multiEnd;
    };

    BattleEventSchedule() { clear(); }
    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    void release() override { clear(); }
    void clear();

    // Entries of the kinds in order, each event ID once (from the first kind listing it).
    std::vector<EventBoardParam> getRecords(const int* kinds, int count) const;
    std::vector<EventBoardParam> getFutureRecords(const int* kinds, int count) const;
    std::vector<OpenBattleEventPraram> getOpenRecords(const int* kinds, int count) const;
    // Appends the schedule IDs of open events not yet listed; the list's size
    // (0, list untouched, without open events).
    int getOpenEventMasterID(std::vector<int>& ids) const;
    bool isTrophyBattle(bool multi) const;

    // Switches that always read the current player's schedule.
    bool isRealEvent() const;
    bool isMyRealEvent() const;
    bool isDefenseDeckBattle(EIrudMode mode) const;
    bool getDefaultLevelEqualFlag(EIrudMode mode) const;
    int getSubLeaderCountEvent() const;
    bool isFreeBattleConditionInfluence(int kind) const;
    bool isOpenedStVersus() const;

    std::map<int, std::vector<EventBoardParam>> mOpenBoards;
    std::map<int, std::vector<OpenBattleEventPraram>> mOpenEvents;
    std::map<int, std::vector<EventBoardParam>> mNextBoards;
    TrophyBattleParam mTrophyOpen;
    TrophyBattleParam mTrophyNext;
    bool mTrophyOpenFlg = true;
    int mTrophyOpenLv = 0;
};

}  // namespace CslTown
