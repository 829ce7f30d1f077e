/*
 * Writes the ranking requests as JSON and turns each answer into rows that stay in the object
 * until the next answer of that ranking or a clear. The small helpers read one member, one array
 * or one row, and the read methods put them together: drop the old rows, work out the period
 * against now where the league has one, then append the answer's arrays. The current user's ID
 * marks the player's own rows, and the player info lends dates and the league class. A single
 * ranking answer can also refresh the character ranking's unit list, which the character answers
 * share.
 */
#include "CastleTown/CslRanking4Records.h"

#include <algorithm>

#include "CastleTown/KeyStr.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "Util/JsonValue.h"

namespace CslTown {

using Util::JsonValue;

template <int ID>
void ActCmdRanking<ID>::toJson(Json::Value& out) const {
    writeAct(out);
}
// toJson is defined in this source file, so another file can link against it just for the IDs
// instantiated here. A new ranking ID needs its own line.
template class ActCmdRanking<155>;
template class ActCmdRanking<156>;
template class ActCmdRanking<157>;
template class ActCmdRanking<158>;
template class ActCmdRanking<159>;
template class ActCmdRanking<160>;
template class ActCmdRanking<161>;

void ActCmdRankingChara::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("unitID")] = mUnitID;
}

namespace {

using R = CslRanking4Records;

int num(const Json::Value& o, const char* key) { return JsonValue::getInt(o, key); }
unsigned uid(const Json::Value& o) { return JsonValue::getUInt(o, "userID"); }
// Texts only from texts: a number is no name.
std::string text(const Json::Value& v) { return v.isString() ? v.asString() : std::string(); }
std::string str(const Json::Value& o, const char* key) { return text(JsonValue::member(o, key)); }

// Each element of the member's array made a row; anything but an array reads as none.
template <class Row, class Read>
void readRows(const Json::Value& answer, const char* key, std::vector<Row>& out, Read read) {
    // Rows are appended and never replaced, so a caller reading a fresh answer clears its vector
    // first. readTag relies on the appending to put two arrays into one vector.
    const Json::Value& list = JsonValue::member(answer, key);
    if (!list.isArray()) return;
    for (const Json::Value& e : list) out.push_back(read(e));
}

Util::DateTime dateOf(const Json::Value& o, const char* key, const Util::DateTime& otherwise) {
    // The fallback stands in for a missing or non-string member. A string goes to parse, and
    // whatever date that leaves is returned.
    if (!JsonValue::isString(o, key)) return otherwise;
    Util::DateTime d;
    d.parse(JsonValue::member(o, key).asCString());
    return d;
}

std::vector<R::REWARD_BAND> readBands(const Json::Value& info, const char* itemKey, const char* valueKey) {
    std::vector<R::REWARD_BAND> bands;
    readRows(info, "rewardList", bands, [&](const Json::Value& e) {
        // The values go in by position, in the order REWARD_BAND declares its fields, all of them
        // int. Reordering that struct would swap them here without a compile error. The two keys
        // differ by league: "item1" and "number1", or "itemID" and "itemValue".
        return R::REWARD_BAND{num(e, "highestRank"), num(e, "lowestRank"), num(e, itemKey), num(e, valueKey)};
    });
    return bands;
}

std::vector<std::string> readTips(const Json::Value& answer) {
    std::vector<std::string> tips;
    readRows(answer, "tidList", tips, text);
    return tips;
}

// The members every player's row has.
template <class Row>
void readPlayer(Row& r, const Json::Value& e, unsigned me) {
    // The row types share no base class. The template works because each of them names these
    // fields alike.
    r.rank = num(e, "rank");
    r.name = str(e, "name");
    r.unitName = str(e, "unitName");
    r.unitID = num(e, "unitID");
    r.userID = uid(e);
    r.own = r.userID == me;
}

R::SINGLE_RANKING singleRow(const Json::Value& e, unsigned me, int ticket) {
    R::SINGLE_RANKING r;
    readPlayer(r, e, me);
    r.umap = num(e, "umap");
    r.castleLv = num(e, "castleLv");
    r.battleJoin = num(e, "battleJoin");
    r.leaguePt = num(e, "leaguePt");
    readRows(e, "rewardList", r.rewards,
             [](const Json::Value& x) { return R::SINGLE_REWARD{num(x, "itemID"), num(x, "value")}; });
    if (r.own) r.challengeItemID = ticket;
    return r;
}

R::TAG_RANKING tagTeam(const Json::Value& e, unsigned me) {
    R::TAG_RANKING t;
    t.rank = num(e, "rank");
    t.teamPt = num(e, "teamPt");
    readRows(e, "memberList", t.members, [](const Json::Value& m) {
        return R::TAG_ONE_USER_DATA{str(m, "name"), str(m, "unitName"), num(m, "unitID"), uid(m)};
    });
    // A team is the player's own as soon as one member has the player's ID. An empty member list
    // gives false.
    t.own = std::any_of(t.members.begin(), t.members.end(), [me](const R::TAG_ONE_USER_DATA& m) { return m.userID == me; });
    return t;
}

R::CHAT_RANKING chatTeam(const Json::Value& e) {
    R::CHAT_RANKING t;
    t.rank = num(e, "rank");
    // The unit shown comes from the highlighted member, while the name further down is the team's
    // own.
    const Json::Value& leader = JsonValue::member(e, "highlightUser");
    t.unitName = str(leader, "unitName");
    t.unitID = num(leader, "unitID");
    t.teamPt = num(e, "teamPt");
    t.chatRoomID = str(e, "chatRoomID");
    t.name = str(e, "name");
    t.leagueClass = num(e, "class");
    // Just the first entry of the reward list is kept, as the row has room for one item and its
    // number.
    const Json::Value& first = JsonValue::at(JsonValue::member(e, "rewardList"), 0);
    t.item1 = num(first, "item1");
    t.number1 = num(first, "number1");
    t.mostLowestRewardRank = num(e, "mostLowestRewardRank");
    t.group = num(e, "group");
    return t;
}

}  // namespace

bool CslRanking4Records::isOver(const Util::DateTime& end, const Util::DateTime& now) {
    // Dividing before comparing drops the milliseconds, so a period is not over within its last
    // second. An end at 10900 ms against a now of 10950 ms compares 10 with 10 and still runs; at
    // 11000 ms it is over.
    return end.getPastMsec() / 1000 < now.getPastMsec() / 1000;
}

int CslRanking4Records::remainMinutes(const Util::DateTime& end, const Util::DateTime& now) {
    // Minutes are rounded down: an end at second 125 seen from second 10 leaves 115 seconds, which
    // gives 1. With less than a minute left this is 0 although isOver is still false, so 0 does
    // not mean the period has ended.
    return static_cast<int>((end.getPastMsec() / 1000 - now.getPastMsec() / 1000) / 60);
}

// Both ends of a band belong to it, and highestRank is the smaller number: a band of 1 to 3 holds
// rank 3 but not 4. The result points into the given vector and is void once that vector changes.
const CslRanking4Records::REWARD_BAND* CslRanking4Records::findBand(const std::vector<REWARD_BAND>& bands, int rank) {
    for (const REWARD_BAND& b : bands)
        if (b.highestRank <= rank && rank <= b.lowestRank) return &b;
    return nullptr;
}

int CslRanking4Records::challengeTicketItem() {
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    if (!master) return 0;
    const LeagueUseItem& use = GetCurrentPlayerInfo()->mLeagueUseItem;
    const int count = static_cast<int>(master->mMasterChallengeTicketArray.size());
    int item = 0;
    // The IDs from 0 up to and including the record count are tried, so numbering from 1 reaches
    // its last record too. There is no early exit: if tickets 1 and 3 are both set for use, the
    // item of 3 is returned.
    for (int id = 0; id <= count; ++id) {
        const DataBase::MasterChallengeTicket* t = master->mMasterChallengeTicketArray.getRecord(id, true);
        if (t && t->itemID != 0 && use.getUseItem(t->itemID)) item = t->itemID;
    }
    return item;
}

void CslRanking4Records::readCharaUnits(const Json::Value& answer) {
    const char* key = JsonValue::has(answer, "openCharaLeagueUnitList") ? "openCharaLeagueUnitList" : "charaLeagueUnitList";
    mCharaUnits.clear();
    readRows(answer, key, mCharaUnits, [](const Json::Value& e) { return JsonValue::toInt(e); });
    // The chosen unit is kept while the list still has it, otherwise the first listed one takes
    // its place. With 10000 chosen and a list of 10012 and 10020, the choice becomes 10012. An
    // empty list leaves the choice alone.
    if (!mCharaUnits.empty() && std::find(mCharaUnits.begin(), mCharaUnits.end(), mCharaUnit) == mCharaUnits.end())
        mCharaUnit = mCharaUnits.front();
}

void CslRanking4Records::readSingle(const Json::Value& answer, const Util::DateTime& now) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    // Starting from a fresh record matters because inPeriod and remainMinutes are set just for a
    // running league, and must read false and 0 otherwise.
    mLeague = MY_LEAGUE();
    const Json::Value& info = JsonValue::member(answer, "leagueInfo");
    mLeague.leagueClass = num(info, "class");
    mLeague.rank = num(info, "rank");
    mLeague.umap = num(info, "umap");
    mLeague.requirement = num(info, "requirement");
    mLeague.min = num(info, "min");
    mLeague.max = num(info, "max");
    mLeague.leaguePt = num(info, "leaguePt");
    mLeague.tsuyoPt = num(info, "tsuyoPt");
    mLeague.maxTsuyoPt = JsonValue::getInt(info, "maxTsuyoPt", -1);
    const Util::DateTime end = dateOf(info, "endDate", player->mLeaguePeriodInfo.mEndDate);
    if (isOver(end, now)) {
        mLeague.date = player->mLeaguePeriodInfo.mNextStartDate;
    } else {
        mLeague.date = end;
        mLeague.inPeriod = true;
        mLeague.remainMinutes = remainMinutes(end, now);
    }
    const Json::Value& last = JsonValue::member(answer, "lastLeagueInfo");
    mLeague.lastClass = num(last, "class");
    mLeague.lastRank = num(last, "rank");

    const unsigned me = GetCurrentUserID();
    // Looked up once for the whole answer, since it walks the ticket table and each row is given
    // the same value.
    const int ticket = challengeTicketItem();
    mSingle.clear();
    auto row = [&](const Json::Value& e) { return singleRow(e, me, ticket); };
    readRows(answer, "rankingData", mSingle.ranking, row);
    readRows(answer, "myVicinity", mSingle.vicinity, row);
    // The first answer alone picks the sub-league, so later refreshes do not move it again. Types
    // other than 1 and 2 count as none.
    if (mbFirstSingle) {
        mbFirstSingle = false;
        const int type = num(answer, "openSubLeagueType");
        mSubLeagueType = type == 1 || type == 2 ? type : 0;
    }
    mbCharaLeagueOpen = num(answer, "openCharaLeague") != 0;
    // While the character league is closed, the unit list and the chosen unit stay as an earlier
    // answer left them.
    if (mbCharaLeagueOpen) readCharaUnits(answer);
}

void CslRanking4Records::readFriend(const Json::Value& answer) {
    const unsigned me = GetCurrentUserID();
    mFriends.clear();
    // This answer is itself the array of rows, not an object with a list inside. Anything else
    // leaves the friends empty.
    if (!answer.isArray()) return;
    for (const Json::Value& e : answer) {
        FRIEND_RANKING r;
        readPlayer(r, e, me);
        r.umap = num(e, "umap");
        r.castleLv = num(e, "castleLv");
        r.trophyCountD1 = num(e, "trophyCountD1");
        r.trophyCountD2 = num(e, "trophyCountD2");
        r.trophyCountD3 = num(e, "trophyCountD3");
        mFriends.push_back(std::move(r));
    }
}

void CslRanking4Records::readTsuyop(const Json::Value& answer) {
    const unsigned me = GetCurrentUserID();
    mTsuyop.clear();
    // The open value is just stored here. Tips and rows are read even when it is 0, unlike in the
    // chat and defence readers.
    mTsuyopOpen = num(answer, "open");
    mTsuyopTips = readTips(answer);
    auto row = [me](const Json::Value& e) {
        TSUYOP_RANKING r;
        readPlayer(r, e, me);
        r.unitCount = num(e, "unitCount");
        r.tsuyoPt = num(e, "tsuyoPt");
        r.castleLv = num(e, "castleLv");
        r.umap = num(e, "umap");
        return r;
    };
    readRows(answer, "rankingData", mTsuyop.ranking, row);
    readRows(answer, "myVicinity", mTsuyop.vicinity, row);
}

void CslRanking4Records::clearTag(int kind) {
    // Every kind but 3 uses slot 0. readTag maps its kind the same way, and the two must agree or
    // it would fill a slot it had not cleared.
    const int i = kind == 3 ? 1 : 0;
    mTag[i].clear();
    mTagVicinityCount[i] = mTagJoinCount[i] = 0;
}

void CslRanking4Records::readTag(int kind, const Json::Value& answer, const Util::DateTime& now) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const int i = kind == 3 ? 1 : 0;
    clearTag(kind);
    // Counts the answers of both kinds together; clearTag does not reset it.
    ++mTagAnswers;
    mTagOpen = num(answer, "open");
    // A missing member counts as 1, so the date below is blanked just when the answer itself says
    // 0.
    mTagOpenRanking = JsonValue::getInt(answer, "openRanking", 1);
    const Json::Value& info = JsonValue::member(answer, "leagueInfo");
    mTagInfo = TAG_INFO();
    readRows(info, "rewardList", mTagInfo.rewards, [](const Json::Value& e) {
        return TAG_REWARD{num(e, "highestRank"), num(e, "item1"), num(e, "number1")};
    });
    const Util::DateTime end = dateOf(info, "endDate", Util::DateTime::zero());
    if (isOver(end, now)) {
        mTagInfo.date = player->mLeaguePeriodInfo.mNextStartDate;
    } else {
        mTagInfo.date = end;
        mTagInfo.inPeriod = true;
        mTagInfo.remainMinutes = remainMinutes(end, now);
    }
    if (mTagOpenRanking == 0) mTagInfo.date = Util::DateTime::zero();
    const unsigned me = GetCurrentUserID();
    auto team = [me](const Json::Value& e) { return tagTeam(e, me); };
    readRows(answer, "rankingData", mTag[i].ranking, team);
    readRows(answer, "myVicinity", mTag[i].vicinity, team);
    // The count has to be taken between the two reads, as it marks where the joined teams begin.
    // With 3 teams nearby and 2 joined, the counts are 3 and 2 and the joined teams sit at indexes
    // 3 and 4.
    mTagVicinityCount[i] = static_cast<int>(mTag[i].vicinity.size());
    readRows(answer, "joinTeamInfo", mTag[i].vicinity, team);
    mTagJoinCount[i] = static_cast<int>(mTag[i].vicinity.size()) - mTagVicinityCount[i];
}

void CslRanking4Records::readChatPeriod(CHAT_INFO& info, const Json::Value& answer, const Util::DateTime& now) {
    const Json::Value& league = JsonValue::member(answer, "leagueInfo");
    info.rewards = readBands(league, "item1", "number1");
    info.rewardDisplayType = num(answer, "rankingRewardDisplayType");
    info.tips = readTips(answer);
    // The info outlives one answer, so without an end date the date stored earlier is used again.
    // For the same reason the two period fields are reset by hand below.
    const Util::DateTime end = dateOf(league, "endDate", info.date);
    info.inPeriod = false;
    info.remainMinutes = 0;
    if (isOver(end, now)) {
        info.date = dateOf(league, "nextStartDate", end);
    } else {
        info.date = end;
        info.inPeriod = true;
        info.remainMinutes = remainMinutes(end, now);
    }
}

bool CslRanking4Records::readChat(const Json::Value& answer, const Util::DateTime& now) {
    mChat.clear();
    mChatInfo.open = num(answer, "open");
    // A closed league has lost its rows by now, but the period, bands and tips of the last open
    // answer remain.
    if (mChatInfo.open == 0) return false;
    readChatPeriod(mChatInfo, answer, now);
    readRows(answer, "joinTeamInfo", mChat.vicinity, chatTeam);
    // The joined teams are the player's by definition. They must be read before the ranking, whose
    // rows are marked as own by finding their chatRoomID among them.
    for (CHAT_RANKING& t : mChat.vicinity) t.own = true;
    readRows(answer, "rankingData", mChat.ranking, chatTeam);
    for (CHAT_RANKING& t : mChat.ranking) {
        t.own = std::any_of(mChat.vicinity.begin(), mChat.vicinity.end(),
                            [&t](const CHAT_RANKING& j) { return j.chatRoomID == t.chatRoomID; });
    }
    return true;
}

bool CslRanking4Records::readDefense(const Json::Value& answer, const Util::DateTime& now) {
    mDefense.clear();
    mDefenseInfo.open = num(answer, "open");
    if (mDefenseInfo.open == 0) return false;
    readChatPeriod(mDefenseInfo, answer, now);
    const unsigned me = GetCurrentUserID();
    auto row = [me](const Json::Value& e) {
        DEFENSE_RANKING r;
        readPlayer(r, e, me);
        r.winCount = num(e, "winCount");
        r.loseCount = num(e, "loseCount");
        r.drawCount = num(e, "drawCount");
        r.battleCount = num(e, "battleCount");
        r.defensePt = num(e, "defensePt");
        return r;
    };
    readRows(answer, "myVicinity", mDefense.vicinity, row);
    readRows(answer, "rankingData", mDefense.ranking, row);
    return true;
}

void CslRanking4Records::readChara(const Json::Value& answer, int mode) {
    mChara.clear();
    mCharaRewards.clear();
    mCharaOpen = num(answer, "open");
    if (mCharaOpen != 0) {
        mCharaRewards = readBands(JsonValue::member(answer, "leagueInfo"), "itemID", "itemValue");
        const unsigned me = GetCurrentUserID();
        auto row = [me](const Json::Value& e) {
            CHAR_RANKING r;
            readPlayer(r, e, me);
            r.charaPt = num(e, "charaPt");
            r.castleLv = num(e, "castleLv");
            return r;
        };
        readRows(answer, "rankingData", mChara.ranking, row);
        readRows(answer, "myVicinity", mChara.vicinity, row);
        // Below the required league class the rows are dropped again, but the reward bands stay.
        if (GetCurrentPlayerInfo()->mLeagueClass < DataBase::MasterData::valueOf(kValueCharaRankingClass)) mChara.clear();
    }
    // The list is read even if the ranking is closed. After a unit was chosen it is left alone, so
    // the answer cannot replace the choice with the first listed unit.
    if (mode != 2) readCharaUnits(answer);
}

}  // namespace CslTown
