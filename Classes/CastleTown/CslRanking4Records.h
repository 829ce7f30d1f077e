#pragma once
// The ranking window's eight requests and what their answers leave behind:
// the rows of each ranking, the player's league standing, the periods of
// the leagues and their reward bands. Plain data read from the answers, so
// that the window and its list builders only show it. Bad members read as
// 0 or empty; nothing here throws.

#include <json/json.h>

#include <string>
#include <vector>

#include "CastleTown/ActCmdBase.h"
#include "Util/DateTime.h"

namespace CslTown {

// One ranking request each; "act" is the only member, but for the
// character ranking's "unitID".
template <int ID>
class ActCmdRanking : public ActCmdBase {
public:
    static constexpr int kCmdID = ID;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return ID; }
};
using ActCmdRankingSingle = ActCmdRanking<155>;
using ActCmdRankingFriend = ActCmdRanking<156>;
using CslTownActCmdRankingTsuyop = ActCmdRanking<157>;
using ActCmdRankingTag = ActCmdRanking<158>;
using ActCmdRankingTrio = ActCmdRanking<159>;
using ActCmdRankingChat = ActCmdRanking<160>;
using ActCmdRankingDefense = ActCmdRanking<161>;

class ActCmdRankingChara : public ActCmdBase {
public:
    static constexpr int kCmdID = 163;
    explicit ActCmdRankingChara(int unitID) : mUnitID(unitID) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

private:
    int mUnitID;
};

class CslRanking4Records {
public:
    struct SINGLE_REWARD {
        int itemID = 0;
        int value = 0;
    };
    struct SINGLE_RANKING {
        int rank = 0;
        std::string name;
        int umap = 0;
        int castleLv = 0;
        std::string unitName;
        int unitID = 0;
        unsigned userID = 0;
        int battleJoin = 0;
        bool own = false;
        int leaguePt = 0;
        std::vector<SINGLE_REWARD> rewards;
        int challengeItemID = 0;  // own row only
    };
    struct FRIEND_RANKING {
        int rank = 0;
        std::string name;
        int umap = 0;
        int castleLv = 0;
        std::string unitName;
        int unitID = 0;
        unsigned userID = 0;
        bool own = false;
        int trophyCountD1 = 0, trophyCountD2 = 0, trophyCountD3 = 0;
    };
    struct CHAT_RANKING {
        int rank = 0;
        std::string unitName;  // the team's highlighted member's
        int unitID = 0;
        int teamPt = 0;
        bool own = false;
        std::string chatRoomID;
        std::string name;
        int leagueClass = 0;
        int item1 = 0;
        int number1 = 0;
        int mostLowestRewardRank = 0;
        int group = 0;
    };
    // A reward for the ranks highestRank .. lowestRank.
    struct REWARD_BAND {
        int highestRank = 0;
        int lowestRank = 0;
        int itemID = 0;
        int value = 0;
    };
    using CHAT_REWARD = REWARD_BAND;
    using DEFENSE_REWARD = REWARD_BAND;
    using CHARA_REWARD = REWARD_BAND;
    struct TAG_REWARD {
        int slot = 0;  // the banner's "reward_%d"
        int item1 = 0;
        int number1 = 0;
    };
    struct DEFENSE_RANKING {
        int rank = 0;
        std::string name;
        std::string unitName;
        int unitID = 0;
        unsigned userID = 0;
        int winCount = 0, loseCount = 0, drawCount = 0, battleCount = 0;
        int defensePt = 0;
        bool own = false;
    };
    struct TSUYOP_RANKING {
        int rank = 0;
        std::string name;
        std::string unitName;
        int unitID = 0;
        unsigned userID = 0;
        int unitCount = 0;
        int tsuyoPt = 0;
        int castleLv = 0;
        int umap = 0;
        bool own = false;
    };
    struct CHAR_RANKING {
        int charaPt = 0;
        int unitID = 0;
        int castleLv = 0;
        std::string name;
        int rank = 0;
        unsigned userID = 0;
        std::string unitName;
        bool own = false;
    };
    struct TAG_ONE_USER_DATA {
        std::string name;
        std::string unitName;
        int unitID = 0;
        unsigned userID = 0;
    };
    struct TAG_RANKING {
        int rank = 0;
        std::vector<TAG_ONE_USER_DATA> members;
        int teamPt = 0;
        bool own = false;
    };
    // The group chat's and the defence league's period, bands and tips.
    struct CHAT_INFO {
        std::vector<REWARD_BAND> rewards;
        bool inPeriod = false;
        int remainMinutes = 0;
        Util::DateTime date;  // the period's end, or the next start
        int open = 0;
        int rewardDisplayType = 0;
        std::vector<std::string> tips;
        bool rewardTextPending = true;
    };
    using DEFENSE_INFO = CHAT_INFO;
    struct TAG_INFO {
        std::vector<TAG_REWARD> rewards;
        bool inPeriod = false;
        int remainMinutes = 0;
        Util::DateTime date;
    };
    // The player's standing in the single league.
    struct MY_LEAGUE {
        int leagueClass = 0;
        int rank = 0;
        int umap = 0;
        int tsuyoPt = 0;
        int maxTsuyoPt = -1;
        int min = 0;
        int max = 0;
        int requirement = 0;
        int remainMinutes = 0;
        int lastClass = 0;
        int lastRank = 0;
        bool inPeriod = false;
        int leaguePt = 0;
        Util::DateTime date;
    };
    template <class Row>
    struct Rows {
        std::vector<Row> ranking;   // "rankingData"
        std::vector<Row> vicinity;  // "myVicinity" (the chat's: "joinTeamInfo")
        void clear() {
            ranking.clear();
            vicinity.clear();
        }
        bool empty() const { return ranking.empty() && vicinity.empty(); }
    };

    // The character ranking's unit before any was chosen.
    static constexpr int kDefaultCharaUnit = 10000;
    // The lowest league class whose players see the character rows.
    static constexpr int kValueCharaRankingClass = 518;

    // Each answer's reading; `now` is the virtual server time. The chat and
    // defence readers return false for a league that has closed ("open" 0),
    // having read nothing else.
    void readSingle(const Json::Value& answer, const Util::DateTime& now);
    void readFriend(const Json::Value& answer);
    void readTsuyop(const Json::Value& answer);
    void readTag(int kind, const Json::Value& answer, const Util::DateTime& now);
    bool readChat(const Json::Value& answer, const Util::DateTime& now);
    bool readDefense(const Json::Value& answer, const Util::DateTime& now);
    // Mode 0 from the tab (the unit list follows the answer), 2 after a unit
    // was chosen.
    void readChara(const Json::Value& answer, int mode);

    // The first band, in answer order, holding the rank; null for none.
    static const REWARD_BAND* findBand(const std::vector<REWARD_BAND>& bands, int rank);
    // Whether the end lies before now, in whole seconds; the minutes left
    // otherwise.
    static bool isOver(const Util::DateTime& end, const Util::DateTime& now);
    static int remainMinutes(const Util::DateTime& end, const Util::DateTime& now);
    // The item of the last challenge ticket set for league use; 0 for none.
    static int challengeTicketItem();

    void clearSingle() { mSingle.clear(); }
    void clearTag(int kind);
    void clearChat() { mChat.clear(); }
    void clearDefense() { mDefense.clear(); }
    void clearChara() { mChara.clear(); }

    MY_LEAGUE mLeague;
    Rows<SINGLE_RANKING> mSingle;
    std::vector<FRIEND_RANKING> mFriends;
    Rows<TSUYOP_RANKING> mTsuyop;
    std::vector<std::string> mTsuyopTips;
    int mTsuyopOpen = 0;
    // 2 vs 2 at 0, 3 vs 3 at 1; the vicinity holds "myVicinity", then
    // "joinTeamInfo".
    Rows<TAG_RANKING> mTag[2];
    int mTagVicinityCount[2] = {0, 0};
    int mTagJoinCount[2] = {0, 0};
    TAG_INFO mTagInfo;
    int mTagOpen = 0;
    int mTagOpenRanking = 1;
    int mTagAnswers = 0;
    Rows<CHAT_RANKING> mChat;
    CHAT_INFO mChatInfo;
    Rows<DEFENSE_RANKING> mDefense;
    DEFENSE_INFO mDefenseInfo;
    Rows<CHAR_RANKING> mChara;
    std::vector<REWARD_BAND> mCharaRewards;
    int mCharaOpen = 0;  // the character ranking's answer's "open"
    bool mbCharaLeagueOpen = false;  // the single answer's "openCharaLeague"
    std::vector<int> mCharaUnits;
    int mCharaUnit = kDefaultCharaUnit;
    // 0 none, 1 the group chat's tab, 2 the defence tab.
    int mSubLeagueType = 0;
    bool mbFirstSingle = true;

private:
    void readCharaUnits(const Json::Value& answer);
    void readChatPeriod(CHAT_INFO& info, const Json::Value& answer, const Util::DateTime& now);
};

}  // namespace CslTown
