/*
 * Reads server answers about events, leagues, the stadium, daily battles and the festival into
 * plain records, and answers whether a period is running. The initWithJson methods overlay what an
 * answer holds on the record, so some values survive from the answer before; each method decides
 * what is reset first. Periods are half-open: the start belongs to them, the end does not. Only
 * the collaboration record also keeps local state, writing the seen event and the URL schemes to
 * the save data.
 */
#include "CastleTown/EventInfo.h"

#include <utility>

#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/JsonValue.h"
#include "Util/SaveData.h"

namespace CslTown {

using Util::JsonValue;

namespace {

// Two separate records, so removeScheme() can delete the whole of 19 without losing the seen event
// ID in 15.
constexpr int kCollaboRecord = 15;
constexpr int kSchemeRecord = 19;

// Gives 0 while no master data exists, so isEvent() is then false and the league pay counts start
// from 0.
int tuning(int id) {
    DataBase::MasterData* m = DataBase::MasterData::existingMasterData();
    return m ? m->mMasterValueArray.getRecordValueByID(id, true) : 0;
}

Util::DateTime townNow() {
    return MainController::mpInstance ? MainController::mpInstance->getVServerTime() : Util::DateTime();
}

bool isEmptyDate(const Util::DateTime& t) { return t == Util::DateTime(); }

// Appends without clearing: callers that replace a list must empty it first.
void readInts(const Json::Value& list, std::vector<int>& out) {
    for (const Json::Value& v : list) out.push_back(JsonValue::toInt(v));
}

}  // namespace

// --- collaboration event

void CollaboEventInfo::clear() {
    mID = mSeenID = 0;
    mSchemeSaved = false;
    mStartDate = mEndDate = Util::DateTime();
    mMissionCompleteView = mFesLeagueID = 0;
}

// The view flag and the festival league are zeroed before reading, so an answer without them
// switches them off. mSeenID is left alone: with 4 seen and an "id" of 5, isFirst() turns true and
// stays so until save() copies the 5.
int CollaboEventInfo::initWithJson(const Json::Value& json) {
    JsonValue::readInt(json, "id", mID);
    readDate(json, "startDate", mStartDate);
    readDate(json, "endDate", mEndDate);
    mMissionCompleteView = 0;
    mFesLeagueID = 0;
    JsonValue::readInt(json, "missionCompleteView", mMissionCompleteView);
    JsonValue::readInt(json, "fesLeagueID", mFesLeagueID);
    return 1;
}

bool CollaboEventInfo::isEvent() const { return tuning(540) != 0; }

// With a start of 100 and an end of 200 seconds, 100 and 199 give mID and 200 gives 0. Equal
// dates, as after clear(), can never match.
int CollaboEventInfo::getCollaboEventID() const {
    const Util::DateTime t = townNow();
    return mStartDate.mPassedSec <= t.mPassedSec && t.mPassedSec < mEndDate.mPassedSec ? mID : 0;
}

void CollaboEventInfo::save() {
    mSeenID = mID;
    Util::SaveData::setInt(kCollaboRecord, "COLLABO_EVENT_ID", mSeenID);
    Util::SaveData::save();
}

int CollaboEventInfo::load() {
    mSeenID = Util::SaveData::getInt(kCollaboRecord, "COLLABO_EVENT_ID", 0);
    return mSeenID;
}

// Null counts as empty. A refused text leaves mSchemeSaved as it was; a text already in the list
// sets the flag without writing the save data again.
void CollaboEventInfo::saveScheme(const char* text) {
    const std::string scheme = text ? text : "";
    if (scheme.empty() || scheme.size() > kMaxSchemeLength) return;
    // The stored list is copied entry by entry into a new one, so nothing stored changes until
    // setJson. Entries that are not strings are carried over, since only strings are compared.
    Json::Value list(Json::arrayValue);
    if (const Json::Value* stored = loadScheme()) {
        for (const Json::Value& v : *stored) {
            if (v.isString() && v.asString() == scheme) {
                mSchemeSaved = true;
                return;
            }
            list.append(v);
        }
    }
    list.append(scheme);
    // New texts go to the end, so the oldest are dropped. Nine entries with a limit of 8 start the
    // copy at index 1 and lose entry 0. The size test also keeps the unsigned subtraction from
    // wrapping.
    if (list.size() > kMaxSchemes) {
        Json::Value last(Json::arrayValue);
        for (Json::ArrayIndex i = list.size() - kMaxSchemes; i < list.size(); ++i) last.append(list[i]);
        list.swap(last);
    }
    Util::SaveData::setJson(kSchemeRecord, "SCHEME_EVENT", list);
    Util::SaveData::save();
    mSchemeSaved = true;
}

// A stored value that is not an array counts as no list, so the next saveScheme() starts a fresh
// one over it.
const Json::Value* CollaboEventInfo::loadScheme() const {
    const Json::Value* list = Util::SaveData::getJson(kSchemeRecord, "SCHEME_EVENT");
    return list && list->isArray() ? list : nullptr;
}

void CollaboEventInfo::removeScheme() {
    Util::SaveData::remove(kSchemeRecord);
    Util::SaveData::save();
}

// --- league period

void LeaguePeriodInfo::clear() {
    // Entry rights start at 1, so entry counts as possible until an answer says otherwise. The end
    // date becomes the current time, not the empty date.
    mClass = 1;
    mRank = 99;
    mUmap = mRequirement = mMin = mMax = 0;
    mEndDate.setNow();
    mStatusIcon = mShowOpeningDialog = 0;
    mEntryPossibleSingle = mEntryPossibleTag = mEntryPossibleTrio = 1;
    mNextEntryPossibleSingle = mNextEntryPossibleTag = mNextEntryPossibleTrio = 1;
    mSLeaguePayCount = mMLeaguePayCount = 0;
    mEntryLimitSingle = mEntryLimitMulti = 1;
    mOpenSubLeagueType = 0;
}

int LeaguePeriodInfo::initWithJson(const Json::Value& json) {
    mStatusIcon = 0;
    mShowOpeningDialog = 0;
    // The league's own values may be nested in "leagueInfo" or lie at the top level. The entry
    // rights, pay counts and limits further down are read from the outer object in both cases.
    const Json::Value& info = JsonValue::has(json, "leagueInfo") ? JsonValue::member(json, "leagueInfo") : json;
    JsonValue::readInt(info, "class", mClass);
    JsonValue::readInt(info, "rank", mRank);
    JsonValue::readInt(info, "umap", mUmap);
    JsonValue::readInt(info, "requirement", mRequirement);
    JsonValue::readInt(info, "min", mMin);
    JsonValue::readInt(info, "max", mMax);
    // An empty league date means none (the next period is not known yet),
    // not the one held before.
    for (const auto& [key, date] : {std::pair<const char*, Util::DateTime*>{"endDate", &mEndDate},
                                    {"nextStartDate", &mNextStartDate}, {"nextEndDate", &mNextEndDate}}) {
        const Json::Value& value = JsonValue::member(info, key);
        if (value.isString() && value.asString().empty()) *date = Util::DateTime();
        else readDate(info, key, *date);
    }
    JsonValue::readInt(info, "statusIcon", mStatusIcon);
    JsonValue::readInt(info, "showOpeningDialog", mShowOpeningDialog);

    JsonValue::readInt(json, "entryPossibleSingle", mEntryPossibleSingle);
    JsonValue::readInt(json, "entryPossibleTag", mEntryPossibleTag);
    JsonValue::readInt(json, "entryPossibleTrio", mEntryPossibleTrio);
    JsonValue::readInt(json, "nextEntryPossibleSingle", mNextEntryPossibleSingle);
    JsonValue::readInt(json, "nextEntryPossibleTag", mNextEntryPossibleTag);
    JsonValue::readInt(json, "nextEntryPossibleTrio", mNextEntryPossibleTrio);
    // The tuning values are defaults and must be set before the two reads below, which let the
    // answer override them. Setting them on each call keeps an override from an earlier answer
    // from lasting.
    mSLeaguePayCount = tuning(279);
    mMLeaguePayCount = tuning(280);
    JsonValue::readInt(json, "sLeaguePayCount", mSLeaguePayCount);
    JsonValue::readInt(json, "mLeaguePayCount", mMLeaguePayCount);
    JsonValue::readInt(json, "entryLimitSingle", mEntryLimitSingle);
    JsonValue::readInt(json, "entryLimitMulti", mEntryLimitMulti);
    JsonValue::readInt(json, "openSubLeagueType", mOpenSubLeagueType);
    return 1;
}

// --- stadium

void StadiumSchedule::clear() {
    mStartDate = mEndDate = Util::DateTime();
    mCastleLv = mPassWinMax = mPassLoseMax = 0;
    mPassSingle.clear();
    mPassMulti.clear();
}

int StadiumSchedule::initWithJson(const Json::Value& json) {
    if (!json.isObject()) return 0;
    readDate(json, "startDate", mStartDate);
    readDate(json, "endDate", mEndDate);
    JsonValue::readInt(json, "castleLv", mCastleLv);
    JsonValue::readInt(json, "passWinMax", mPassWinMax);
    JsonValue::readInt(json, "passLoseMax", mPassLoseMax);
    // A list that is sent replaces the one held, so reading an answer again
    // does not repeat its passes.
    const Json::Value& pass = JsonValue::getObject(json, "viewPass");
    if (JsonValue::isArray(pass, "single")) {
        mPassSingle.clear();
        readInts(JsonValue::getArray(pass, "single"), mPassSingle);
    }
    if (JsonValue::isArray(pass, "multi")) {
        mPassMulti.clear();
        readInts(JsonValue::getArray(pass, "multi"), mPassMulti);
    }
    return 1;
}

// A single zero limit or empty date disables the schedule, so a cleared record is never open. The
// castle level is only tested for being set; comparing it with the player's level is left to the
// caller.
bool StadiumSchedule::isEnable() const {
    return mCastleLv != 0 && mPassWinMax != 0 && mPassLoseMax != 0 && !isEmptyDate(mStartDate) &&
           !isEmptyDate(mEndDate);
}

bool StadiumSchedule::isOpen(const Util::DateTime& t) const {
    return isEnable() && mStartDate <= t && t < mEndDate;
}

// Single and multi are read independently: a standing whose object is not sent keeps its values.
int StadiumInfo::initWithJson(const Json::Value& json) {
    auto read = [](const Json::Value& o, Standing& s) {
        JsonValue::readInt(o, "ticketID", s.ticketID);
        JsonValue::readInt(o, "winCount", s.winCount);
        JsonValue::readInt(o, "loseCount", s.loseCount);
        JsonValue::readInt(o, "isBattleEntry", s.isBattleEntry);
    };
    if (JsonValue::isObject(json, "single")) read(JsonValue::member(json, "single"), mSingle);
    if (JsonValue::isObject(json, "multi")) read(JsonValue::member(json, "multi"), mMulti);
    return 1;
}

// --- daily leader battles

int DailyLeaderBattle::initWithJson(const Json::Value& json) {
    // Without "eventSchedule" the battles held stay; an empty schedule that is sent clears them.
    if (!JsonValue::has(json, "eventSchedule")) return 1;
    clear();
    // Declared outside the loop on purpose, as it carries members over to the next element. After
    // {eid 3, open [1, 2]}, an element with only eid 4 is stored with open [1, 2] too. push_back
    // copies it, so later changes leave stored battles alone.
    DailyBattleParam work;
    for (const Json::Value& e : JsonValue::getArray(json, "eventSchedule")) {
        if (JsonValue::has(e, "eid")) work.eid = JsonValue::getInt(e, "eid");
        if (JsonValue::has(e, "open")) {
            // Emptied only when the element brings its own list; otherwise the list would grow
            // from element to element.
            work.open.clear();
            readInts(JsonValue::getArray(e, "open"), work.open);
        }
        if (JsonValue::has(e, "targetUnitList")) {
            work.targetUnitList.clear();
            readInts(JsonValue::getArray(e, "targetUnitList"), work.targetUnitList);
        }
        mBattles.push_back(work);
    }
    return 1;
}

// --- festival

void FestivalInfoCastle::clear() {
    mEventID = 0;
    mEntryStartDate = mEntryEndDate = Util::DateTime();
}

int FestivalInfoCastle::initWithJson(const Json::Value& json) {
    JsonValue::readInt(json, "eventID", mEventID);
    readDate(json, "entryStartDate", mEntryStartDate);
    readDate(json, "entryEndDate", mEntryEndDate);
    return 1;
}

// The time is read once so both comparisons use the same moment. Equal dates, as after clear(),
// give no entry time.
bool FestivalInfoCastle::isEntryTime() const {
    const Util::DateTime t = townNow();
    return mEntryStartDate <= t && t < mEntryEndDate;
}

}  // namespace CslTown
