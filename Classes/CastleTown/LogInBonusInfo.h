#pragma once
// Rewards of the player state: the log-in bonus of the day with its campaign
// bonuses, the items usable in leagues, and the optional user log.

#include <json/json.h>

#include <vector>

#include "CastleTown/JsonInfoBase.h"
#include "Util/DateTime.h"

namespace CslTown {

class LogInBonusInfo : public DataBase::JsonInfoBase {
public:
    struct Present {
        int itemID = 0;
        int value = 0;
        int kind = 0;
    };
    struct BonusDialogParam {
        int eventID = 0;
        int countDay = 0;
        int campaign = 0;  // 0 "base", 1 "campaign"
        std::vector<Present> todayPresents;
        int todayCount = 0;
        std::vector<Present> nextPresents;  // tomorrow's, then the key present
        int nextCount = 0;
        int keyCount = 0;
        int remainKeyDay = 0;
        void clear() { *this = BonusDialogParam(); }
    };

    // The player object: 1 without "bonusPresent", 0 for an empty one, else
    // the entries are read, the bonus day saved, and 1.
    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    void release() override {}
    virtual void clear();

    // The start of the bonus day of now (shifted back by tuning value 546 hours), in save record 21.
    void saveLoginTime();
    void loadLoginTime();
    // The log-in bonus should be fetched and shown.
    bool isCheckLoginBonus();

    std::vector<BonusDialogParam> mBonuses;
    Util::DateTime mLoginTime;
};

class LeagueUseItem : public DataBase::JsonInfoBase {
public:
    struct LEAGUE_USE_ITEM {
        int itemID = 0;
        int itemCount = 0;
    };
    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    void release() override { clear(); }
    void clear() {
        mItems.clear();
        mShowChallengeItem = 0;
    }
    const LEAGUE_USE_ITEM* getUseItem(int itemID) const;

    std::vector<LEAGUE_USE_ITEM> mItems;
    int mShowChallengeItem = 0;
};

// Sends the text to the server log when the player state asks for it.
void sendUserLog(const char* text);

}  // namespace CslTown
