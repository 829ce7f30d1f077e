#pragma once
// The last "maintenance" state the game server reported, one per process.

#include <json/json.h>

#include <string>

#include "Util/DateTime.h"

class MaintenanceInfo {
public:
    static MaintenanceInfo* getInstance();

    // Flags present as booleans replace their values; the times are emptied
    // and read again only while their notice flag is set.
    void decode(const Json::Value& maintenance);
    // Flags false, banner visible, times and texts empty.
    void clear();

    bool mbMainte = false;
    bool mbBattleMainte = false;
    bool mbNoticeMainte = false;
    bool mbNoticeBattleMainte = false;
    Util::DateTime mStartTime;
    Util::DateTime mEndTime;
    std::string mMessage;
    Util::DateTime mNoBattleStartTime;
    Util::DateTime mNoBattleEndTime;
    std::string mNoBattleMessage;
    // The maintenance screen shows the banner of the maker's league app.
    bool mbOstelleBannerVisible = true;
};
