/*
 * Fills battle-report records from JSON and merges reports of different kinds into one list
 * ordered by date. Each derived reader runs its parent's first, so a league record goes through
 * the base, battle and team readers before its own keys are read. For the merged list,
 * appendAnswer picks the list type for a kind, and appendKind parses the answer with it and copies
 * each record into the entry member belonging to that kind. The kind number stored in the entry
 * later tells base() which member to hand out. Appending ignores dates, so sortByCreateDate has to
 * run after the last append.
 */
#include "CastleTown/BtlReportInfo.h"

#include <algorithm>
#include <memory>

#include "Util/JsonValue.h"

namespace CslTown {

using Util::JsonValue;

void BattleMember::read(const Json::Value& json) {
    mUserID = JsonValue::getInt(json, "userID");
    mUserName = JsonValue::getString(json, "userName");
    mUnitID = JsonValue::getInt(json, "unitID");
    mUnitName = JsonValue::getString(json, "unitName");
}

// --- the reading rule -----------------------------------------------------------------------------

void ReportBaseInfo::readInt(const Json::Value& json, const char* key, int& out) { JsonValue::readInt(json, key, out); }

void ReportBaseInfo::readText(const Json::Value& json, const char* key, std::string& out) {
    JsonValue::readString(json, key, out);
}

// Clears the list before looking at the key, so a missing key or a value that is not an array
// leaves it empty rather than holding members from an earlier read. Otherwise there is one entry
// per array element, in array order, with duplicates kept.
void ReportBaseInfo::readMembers(const Json::Value& json, const char* key, BattleMemberList& out) {
    out.clear();
    const Json::Value& array = JsonValue::member(json, key);
    if (!array.isArray()) return;
    out.reserve(array.size());
    for (const Json::Value& element : array) {
        BattleMember member;
        member.read(element);
        out.push_back(std::move(member));
    }
}

int ReportBaseInfo::initWithJson(const Json::Value& json) {
    // The 64-bit IDs go straight to JsonValue, because readInt only fills an int and could not
    // hold their whole range.
    JsonValue::readUInt64(json, "battleID", mBattleID);
    readInt(json, "money", mMoney);
    readInt(json, "food", mFood);
    readInt(json, "atkUserID", mAtkUserID);
    readInt(json, "atkUserUnitID", mAtkUserUnitID);
    readText(json, "atkUserName", mAtkUserName);
    readText(json, "atkUserUnitName", mAtkUserUnitName);
    readInt(json, "attackerCount", mAttackerCount);
    readInt(json, "receiveReward", mReceiveReward);
    JsonValue::readUInt64(json, "replayID", mReplayID);
    readInt(json, "resultOption", mResultOption);
    readInt(json, "isFreeBattle", mIsFreeBattle);
    readInt(json, "revengePossibleFlag", mRevengePossibleFlag);
    readInt(json, "isRead", mIsRead);
    // Only a boolean: a 1 from the server does not make a replay shareable.
    JsonValue::readBool(json, "uploadFlg", mUploadFlg);
    // No path reports failure: the result is always 1, which is why the derived readers ignore it.
    return true;
}

// --- the kinds ------------------------------------------------------------------------------------

int DefenseInfo::initWithJson(const Json::Value& json) {
    ReportBaseInfo::initWithJson(json);
    readDate(json, "defenseDate", mDefenseDate);
    JsonValue::readUInt64(json, "defenseReportID", mDefenseReportID);
    readInt(json, "defenseResult", mDefenseResult);
    // Without this key the count and the names keep what they held before. With it the names are
    // rebuilt from nothing, and a count of 0 or less leaves them empty.
    if (JsonValue::has(json, "cannonMember")) {
        const Json::Value& cannon = JsonValue::member(json, "cannonMember");
        readInt(cannon, "count", mCannonMemberCount);
        mCannonMembers.clear();
        if (mCannonMemberCount > 0 && JsonValue::has(cannon, "member")) {
            const Json::Value& members = JsonValue::member(cannon, "member");
            // The count sets the number of entries, not the array's length, and only the list is
            // capped: mCannonMemberCount keeps the number as it was read. With a count of 3, an
            // array of 2 and a cap of at least 3, the list gets 3 entries, the last one from
            // beyond the array's end.
            const int n = std::min(mCannonMemberCount, kMaxCannonMembers);
            for (int i = 0; i < n; ++i) {
                // Beyond the array's end a member reads as user 0 without a name.
                const Json::Value& element = JsonValue::at(members, static_cast<Json::ArrayIndex>(i));
                mCannonMembers.push_back({JsonValue::getInt(element, "assistUserID"), JsonValue::getString(element, "name")});
            }
        }
    }
    readInt(json, "memberType", mMemberType);
    readInt(json, "isRevenged", mIsRevenged);
    readInt(json, "isDefenseLeague", mIsDefenseLeague);
    readInt(json, "defensePt", mDefensePt);
    readInt(json, "isStruggle", mIsStruggle);
    // Emptied before the read, so that a record filled a second time cannot show the earlier
    // report's word, whatever the read does when the key is absent.
    mHistoryWord.clear();
    readText(json, "historyWord", mHistoryWord);
    return true;
}

int BattleReportInfo::initWithJson(const Json::Value& json) {
    ReportBaseInfo::initWithJson(json);
    JsonValue::readUInt64(json, "battleReportID", mBattleReportID);
    readInt(json, "resultNumber", mResultNumber);
    readDate(json, "battleDate", mBattleDate);
    readInt(json, "battleType", mBattleType);
    return true;
}

int AttackInfo::initWithJson(const Json::Value& json) {
    BattleReportInfo::initWithJson(json);
    readInt(json, "isRevenge", mIsRevenge);
    readMembers(json, "attackMember", mAttackMember);
    readMembers(json, "defenseMember", mDefenseMember);
    return true;
}

int TeamReportInfo::initWithJson(const Json::Value& json) {
    BattleReportInfo::initWithJson(json);
    readMembers(json, "myTeamMember", mMyTeamMember);
    readMembers(json, "enemyTeamMember", mEnemyTeamMember);
    return true;
}

int LeagueInfo::initWithJson(const Json::Value& json) {
    TeamReportInfo::initWithJson(json);
    readInt(json, "battleCount", mBattleCount);
    readInt(json, "isRevenge", mIsRevenge);
    readInt(json, "umap", mUmap);
    readInt(json, "leaguePt", mLeaguePt);
    readInt(json, "teamPt", mTeamPt);
    readInt(json, "isTsuyoPt", mIsTsuyoPt);
    readInt(json, "tsuyoPt", mTsuyoPt);
    readInt(json, "groupChatPt", mGroupChatPt);
    readInt(json, "isGroupChat", mIsGroupChat);
    readInt(json, "charaPt", mCharaPt);
    readInt(json, "isCharaLeague", mIsCharaLeague);
    readInt(json, "leaderUnitID", mLeaderUnitID);
    return true;
}

int VersusInfo::initWithJson(const Json::Value& json) {
    TeamReportInfo::initWithJson(json);
    readInt(json, "realEvent", mRealEvent);
    return true;
}

int TrophyInfo::initWithJson(const Json::Value& json) {
    TeamReportInfo::initWithJson(json);
    readInt(json, "trophyPt", mTrophyPt);
    readInt(json, "trophyID", mTrophyID);
    readInt(json, "leaderUnitID", mLeaderUnitID);
    readInt(json, "gradeID", mGradeID);
    readText(json, "trophyTitle", mTrophyTitle);
    // The key's presence alone: a "umap" of another type still shows the umap caption.
    if (JsonValue::has(json, "umap")) mHasUmap = true;
    readInt(json, "umap", mUmap);
    return true;
}

int SubdueInfo::initWithJson(const Json::Value& json) {
    TeamReportInfo::initWithJson(json);
    readInt(json, "stageID", mStageID);
    const Json::Value& stars = JsonValue::member(json, "starList");
    // The old stars are dropped only when a real array has arrived; any other value leaves the
    // list as it was. Stars beyond kMaxPerAnswer are ignored.
    if (stars.isArray()) {
        mStarList.clear();
        for (const Json::Value& star : stars) {
            if (mStarList.size() >= static_cast<size_t>(CommonInfoArr::kMaxPerAnswer)) break;
            mStarList.push_back(JsonValue::toInt(star));
        }
    }
    return true;
}

int TournamentInfo::initWithJson(const Json::Value& json) {
    TeamReportInfo::initWithJson(json);
    // Both numbers restart at 0 here, so a refilled record does not depend on the reads below to
    // get rid of its old values.
    mPanel = 0;
    mBattleCount = 0;
    readInt(json, "panel", mPanel);
    readInt(json, "battleCount", mBattleCount);
    return true;
}

int StadiumRepInfo::initWithJson(const Json::Value& json) {
    TeamReportInfo::initWithJson(json);
    readInt(json, "badgeCoin", mBadgeCoin);
    readInt(json, "winCount", mWinCount);
    readInt(json, "loseCount", mLoseCount);
    readInt(json, "usePass", mUsePass);
    readInt(json, "leaderUnitID", mLeaderUnitID);
    return true;
}

int FriendAssistInfo::initWithJson(const Json::Value& json) {
    ReportBaseInfo::initWithJson(json);
    JsonValue::readUInt64(json, "assistID", mAssistID);
    readInt(json, "assistUnitID", mAssistUnitID);
    readText(json, "assistUnitName", mAssistUnitName);
    JsonValue::readUInt(json, "assistUserID", mAssistUserID);
    readDate(json, "createDate", mCreateDate);
    readText(json, "name", mName);
    readInt(json, "unitID", mUnitID);
    readText(json, "unitName", mUnitName);
    readInt(json, "resultExp", mResultExp);
    readInt(json, "resultFlg", mResultFlg);
    return true;
}

// --- the merged list ------------------------------------------------------------------------------

const ReportBaseInfo& CommonInfo::base() const {
    // The cases must carry the same numbers as the PHP_API kinds appendKind stores in mKind, or an
    // entry would hand out a member that was never filled. Both versus kinds have no case of their
    // own and reach mVersus through the default, as would an unknown number.
    switch (mKind) {
    case KIND_DEFENSE: return mDefense;
    case KIND_ATTACK: return mAttack;
    case KIND_LEAGUE: return mLeague;
    case KIND_TROPHY: return mTrophy;
    case KIND_SUBDUE: return mSubdue;
    case KIND_TOURNAMENT: return mTournament;
    case KIND_ASSIST: return mAssist;
    case KIND_STADIUM: return mStadium;
    default: return mVersus;
    }
}

// Reuses the const overload's switch so the mapping exists once. Casting const away is allowed
// because this overload is only chosen for an entry that is not const.
ReportBaseInfo& CommonInfo::base() { return const_cast<ReportBaseInfo&>(static_cast<const CommonInfo*>(this)->base()); }

const char* CommonInfoArr::listKey(EPhpApiID kind) {
    // Indexed by the kind's value, so the strings must stay in the enum's order: value 0 gives
    // "defense" and value 9 "stversus". A new kind needs its string here too, since an array slot
    // without one would be a null pointer.
    static const char* const kKeys[PHP_API_COUNT] = {"defense", "attack",     "league",         "versus",  "trophy",
                                                     "subdue",  "tournament", "assistTraining", "stadium", "stversus"};
    return kind >= 0 && kind < PHP_API_COUNT ? kKeys[kind] : "";
}

const char* CommonInfoArr::idKey(EPhpApiID kind) {
    if (kind == PHP_API_DEFENSE) return "defenseReportID";
    if (kind == PHP_API_ASSIST) return "assistID";
    return "battleReportID";
}

namespace {

// A fresh list of the kind merges the answer (so IDs merge only within it);
// each record lands in an entry of the merged list through `slot`.
template <class List, class Slot>
int appendKind(const Json::Value& answer, EPhpApiID kind, CommonInfoArr& out, Slot slot) {
    // The list lives only for this call, which is why records are copied into the entries and not
    // pointed to.
    auto list = std::make_unique<List>();
    list->initArray(answer, CommonInfoArr::listKey(kind), CommonInfoArr::idKey(kind));
    int appended = 0;
    for (const auto* record : *list) {
        // The cap counts from 0 in each call, so it limits one answer and not the merged list: two
        // answers that both reach it add twice kMaxPerAnswer entries.
        if (appended >= CommonInfoArr::kMaxPerAnswer) break;
        CommonInfo entry;
        entry.mKind = kind;
        // The date is copied beside the record so that sorting can compare entries without going
        // through base() for their kind.
        entry.mDate = record->getDate();
        slot(entry) = *record;
        out.push_back(std::move(entry));
        ++appended;
    }
    return appended;
}

}  // namespace

int CommonInfoArr::appendAnswer(const Json::Value& answer, EPhpApiID kind) {
    switch (kind) {
    case PHP_API_DEFENSE:
        // The lambda must spell out its reference return type. Without it the member would be
        // returned by value, and appendKind would assign the record to a temporary while the entry
        // stayed blank.
        return appendKind<DefenseInfoList>(answer, kind, *this, [](CommonInfo& e) -> DefenseInfo& { return e.mDefense; });
    case PHP_API_ATTACK:
        return appendKind<AttackInfoList>(answer, kind, *this, [](CommonInfo& e) -> AttackInfo& { return e.mAttack; });
    case PHP_API_LEAGUE:
        return appendKind<LeagueInfoList>(answer, kind, *this, [](CommonInfo& e) -> LeagueInfo& { return e.mLeague; });
    // The two versus kinds share a record type and a member, but the kind is passed on unchanged,
    // so each reads its own list key and the entry remembers which one it was.
    case PHP_API_VERSUS:
    case PHP_API_STVERSUS:
        return appendKind<VersusInfoList>(answer, kind, *this, [](CommonInfo& e) -> VersusInfo& { return e.mVersus; });
    case PHP_API_TROPHY:
        return appendKind<TrophyInfoList>(answer, kind, *this, [](CommonInfo& e) -> TrophyInfo& { return e.mTrophy; });
    case PHP_API_SUBDUE:
        return appendKind<SubdueInfoList>(answer, kind, *this, [](CommonInfo& e) -> SubdueInfo& { return e.mSubdue; });
    case PHP_API_TOURNAMENT:
        return appendKind<TournamentInfoList>(answer, kind, *this,
                                              [](CommonInfo& e) -> TournamentInfo& { return e.mTournament; });
    case PHP_API_ASSIST:
        return appendKind<FriendAssistInfoList>(answer, kind, *this,
                                                [](CommonInfo& e) -> FriendAssistInfo& { return e.mAssist; });
    case PHP_API_STADIUM:
        return appendKind<StadiumRepInfoList>(answer, kind, *this,
                                              [](CommonInfo& e) -> StadiumRepInfo& { return e.mStadium; });
    // An unknown kind adds nothing and leaves the merged list untouched.
    default: return 0;
    }
}

// Puts the largest date first across all kinds: entries dated 100, 300, 100 become 300, 100, 100,
// with the two equal ones in the order they were appended. The comparison has to stay strict,
// because the sort's result is undefined if equal dates each count as before the other.
void CommonInfoArr::sortByCreateDate() {
    // Stable: reports of one second keep the order the server gave them.
    std::stable_sort(begin(), end(), [](const CommonInfo& a, const CommonInfo& b) { return a.mDate > b.mDate; });
}

}  // namespace CslTown
