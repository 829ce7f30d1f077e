/*
 * Turns the server's schedule answer into lists of open and announced entries per battle kind,
 * plus the trophy windows, and answers questions from them. initWithJson() fills the maps, and the
 * record getters go through collect(), which joins the chosen kinds and drops repeated event IDs.
 * The switches look for a fixed event ID through openHas() and so read the current player's
 * schedule, whichever object they are called on, while isTrophyBattle() reads its own windows. The
 * PlayerInfo methods report a window's dates and return 0 for none, 1 for running or 2 for still
 * to come.
 */
#include "CastleTown/BattleEventSchedule.h"

#include <algorithm>
#include <initializer_list>

#include "BattleEntry/AuiActCmdCtrl.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "Util/JsonValue.h"

namespace CslTown {

using Util::JsonValue;

namespace {

// Gives 0 without master data, so callers treat a missing table like a switch that is off.
int tuning(int id) {
    DataBase::MasterData* m = DataBase::MasterData::existingMasterData();
    return m ? m->mMasterValueArray.getRecordValueByID(id, true) : 0;
}

// Members of schedule entries are read without type tests.
void dateAny(const Json::Value& json, const char* key, Util::DateTime& out) {
    // Anything but a string leaves the date as it was: default-constructed in a new entry, or
    // second 0 from clear() in a trophy window.
    const Json::Value& v = JsonValue::member(json, key);
    if (v.isString()) out.parse(v.asCString());
}

// A template because the board and event structs share these field names but no base class.
template <class Entry>
void readCommon(const Json::Value& e, Entry& out) {
    out.id = JsonValue::getInt(e, "id");
    out.eid = JsonValue::getInt(e, "eid");
    out.signboard = JsonValue::getInt(e, "signboard");
    out.param1 = JsonValue::getInt(e, "param1");
    out.param2 = JsonValue::getInt(e, "param2");
    out.param3 = JsonValue::getInt(e, "param3");
    dateAny(e, "startDate", out.startDate);
    dateAny(e, "endDate", out.endDate);
}

void readWindow(const Json::Value& json, const char* key, Util::DateTime& start, Util::DateTime& end) {
    const Json::Value& w = JsonValue::member(json, key);
    dateAny(w, "startDate", start);
    dateAny(w, "endDate", end);
}

void readTrophy(const Json::Value& json, BattleEventSchedule::TrophyBattleParam& out) {
    readWindow(json, "single", out.singleStart, out.singleEnd);
    readWindow(json, "multi", out.multiStart, out.multiEnd);
}

// The first entry with an event ID wins, so the order of `kinds` is a priority. With kinds {5, 6,
// 7} and ID 4000 listed under 5 and 7, only the entry from 5 is returned. Repeats within one kind
// are dropped too. A null `kinds` or a count of 0 gives an empty list.
template <class Entry>
std::vector<Entry> collect(const std::map<int, std::vector<Entry>>& byKind, const int* kinds, int count) {
    std::vector<Entry> out;
    for (int i = 0; kinds && i < count; ++i) {
        auto it = byKind.find(kinds[i]);
        if (it == byKind.end()) continue;
        for (const Entry& e : it->second) {
            const bool seen =
                std::any_of(out.begin(), out.end(), [&e](const Entry& o) { return o.eid == e.eid; });
            if (!seen) out.push_back(e);
        }
    }
    return out;
}

const BattleEventSchedule& current() { return GetCurrentPlayerInfo()->mBattleEventSchedule; }

bool openHas(std::initializer_list<int> kinds, int eid) {
    const std::vector<int> k(kinds);
    const auto events = current().getOpenRecords(k.data(), static_cast<int>(k.size()));
    return std::any_of(events.begin(), events.end(),
                       [eid](const BattleEventSchedule::OpenBattleEventPraram& e) { return e.eid == eid; });
}

// Both ends are excluded, so a window whose start equals its end, as clear() leaves it, contains
// no time.
bool strictlyInside(const Util::DateTime& start, const Util::DateTime& end, const Util::DateTime& t) {
    return start.mPassedSec < t.mPassedSec && t.mPassedSec < end.mPassedSec;
}

}  // namespace

// The trophy flag goes back to true, not false: an answer that lacks the flag leaves trophy
// battles open.
void BattleEventSchedule::clear() {
    mOpenBoards.clear();
    mOpenEvents.clear();
    mNextBoards.clear();
    for (TrophyBattleParam* t : {&mTrophyOpen, &mTrophyNext}) {
        for (Util::DateTime* d : {&t->singleStart, &t->singleEnd, &t->multiStart, &t->multiEnd}) d->setPastSec(0);
    }
    mTrophyOpenFlg = true;
    mTrophyOpenLv = 0;
}

int BattleEventSchedule::initWithJson(const Json::Value& json) {
    // Must come before parsing, since the loops below append to the maps and a second answer would
    // otherwise pile up on the first.
    clear();
    const int step = GetCurrentPlayerInfo()->mTutorial;
    // Leaves the schedule empty but still reports 1. That happens when master value 338 is 0,
    // which includes having no master data, and for tutorial steps 1 to 9999; step 0 and steps
    // from 10000 on are parsed.
    if (tuning(338) == 0 || (step >= 1 && step < 10000)) return 1;

    for (const Json::Value& e : JsonValue::getArray(json, "openSchedule")) {
        EventBoardParam board;
        OpenBattleEventPraram event;
        readCommon(e, board);
        readCommon(e, event);
        event.massageType = JsonValue::getInt(e, "massageType");
        event.remainCount = JsonValue::getInt(e, "remainCount");
        JsonValue::readString(e, "detailTid", event.detailTid);
        // The index in "open" is the battle kind and a nonzero element opens the entry for it. For
        // example [0, 1, 0, 1] files the entry under kinds 1 and 3.
        const Json::Value& open = JsonValue::getArray(e, "open");
        for (Json::ArrayIndex i = 0; i < open.size(); ++i) {
            if (JsonValue::toInt(open[i]) == 0) continue;
            const int kind = static_cast<int>(i);
            mOpenEvents[kind].push_back(event);
            // An entry with signboard 0 still counts as an open event for the switches but never
            // shows up among the boards.
            if (board.signboard != 0) mOpenBoards[kind].push_back(board);
        }
    }
    for (const Json::Value& e : JsonValue::getArray(json, "nextSchedule")) {
        // Only an explicit signboard of 0 drops an announced entry; one without the key is kept.
        if (JsonValue::has(e, "signboard") && JsonValue::getInt(e, "signboard") == 0) continue;
        EventBoardParam board;
        readCommon(e, board);
        const Json::Value& open = JsonValue::getArray(e, "open");
        for (Json::ArrayIndex i = 0; i < open.size(); ++i)
            if (JsonValue::toInt(open[i]) != 0) mNextBoards[static_cast<int>(i)].push_back(board);
    }
    readTrophy(JsonValue::member(json, "trophyOpenSchedule"), mTrophyOpen);
    readTrophy(JsonValue::member(json, "trophyNextSchedule"), mTrophyNext);
    int flag = 0;
    if (JsonValue::readInt(json, "trophyOpenFlg", flag)) mTrophyOpenFlg = flag != 0;
    JsonValue::readInt(json, "trophyOpenLv", mTrophyOpenLv);
    return 1;
}

std::vector<BattleEventSchedule::EventBoardParam> BattleEventSchedule::getRecords(const int* kinds, int count) const {
    return collect(mOpenBoards, kinds, count);
}

std::vector<BattleEventSchedule::EventBoardParam> BattleEventSchedule::getFutureRecords(const int* kinds,
                                                                                       int count) const {
    return collect(mNextBoards, kinds, count);
}

std::vector<BattleEventSchedule::OpenBattleEventPraram> BattleEventSchedule::getOpenRecords(const int* kinds,
                                                                                           int count) const {
    return collect(mOpenEvents, kinds, count);
}

// IDs already in the list stay and count in the result: with {7} passed in and open events 7 and
// 9, the list becomes {7, 9} and 2 is returned.
int BattleEventSchedule::getOpenEventMasterID(std::vector<int>& ids) const {
    if (mOpenEvents.empty()) return 0;
    for (const auto& kind : mOpenEvents)
        for (const OpenBattleEventPraram& e : kind.second)
            if (std::find(ids.begin(), ids.end(), e.id) == ids.end()) ids.push_back(e.id);
    return static_cast<int>(ids.size());
}

bool BattleEventSchedule::isTrophyBattle(bool multi) const {
    const Util::DateTime t = MainController::mpInstance ? MainController::mpInstance->getVServerTime() : Util::DateTime();
    const TrophyBattleParam& o = mTrophyOpen;
    const TrophyBattleParam& n = mTrophyNext;
    // The open and the next window are both tried, so a battle whose window was delivered as the
    // next one is recognised once its time comes, without a new answer.
    if (multi) return strictlyInside(o.multiStart, o.multiEnd, t) || strictlyInside(n.multiStart, n.multiEnd, t);
    return strictlyInside(o.singleStart, o.singleEnd, t) || strictlyInside(n.singleStart, n.singleEnd, t);
}

bool BattleEventSchedule::isRealEvent() const { return openHas({5, 6, 7}, 4000); }

bool BattleEventSchedule::isMyRealEvent() const {
    return isRealEvent() && AuiActCmdCtrl::mpInstance && AuiActCmdCtrl::mpInstance->isMyRealEvent();
}

// Each row pairs an entry mode with its master value and its schedule kind; either a nonzero value
// or an open event 1014 of that kind is enough. Mode 53, for instance, checks value 225 and then
// kind 7. A mode outside the table gives false.
bool BattleEventSchedule::isDefenseDeckBattle(EIrudMode mode) const {
    static const struct {
        int mode;
        int tuningID;
        int kind;
    } rows[] = {{31, 218, 0}, {32, 219, 1}, {11, 220, 2}, {13, 221, 3}, {14, 222, 4},
                {51, 223, 5}, {52, 224, 6}, {53, 225, 7}, {61, 379, 8}, {62, 380, 9}};
    for (const auto& r : rows) {
        if (r.mode != mode) continue;
        if (tuning(r.tuningID) != 0 || openHas({r.kind}, 1014)) return true;
    }
    return false;
}

bool BattleEventSchedule::getDefaultLevelEqualFlag(EIrudMode mode) const {
    if (mode < 51 || mode > 53) return false;
    // Modes 51 to 53 map to kinds 5 to 7, so 52 - 46 asks kind 6. The range test above keeps other
    // modes from reaching unrelated kinds.
    return openHas({mode - 46}, 4);
}

// Takes param1 of event 3003 from the lowest kind that lists it. -1 means no such event, which
// keeps it apart from an event whose param1 is 0.
int BattleEventSchedule::getSubLeaderCountEvent() const {
    const int kinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (const OpenBattleEventPraram& e : current().getOpenRecords(kinds, 10))
        if (e.eid == 3003) return e.param1;
    return -1;
}

bool BattleEventSchedule::isFreeBattleConditionInfluence(int kind) const {
    return kind >= 5 && kind <= 7 && openHas({kind}, 3004);
}

bool BattleEventSchedule::isOpenedStVersus() const { return openHas({22, 23, 24}, 4100); }

// --- the player's event windows

namespace {

Util::DateTime scheduleNow() {
    return MainController::mpInstance ? MainController::mpInstance->getVServerTime() : Util::DateTime();
}

// Open events are searched before announced boards, and a running window from either returns 1.
// Unlike strictlyInside(), the start second belongs to the window and the end second does not.
// Both dates are emptied first, so they hold nothing of the caller's when 0 is returned.
int searchWindow(const BattleEventSchedule& schedule, const std::vector<int>& kinds, int eid, Util::DateTime& start,
                 Util::DateTime& end) {
    start = Util::DateTime();
    end = Util::DateTime();
    const Util::DateTime t = scheduleNow();
    const int n = static_cast<int>(kinds.size());
    for (const auto& e : schedule.getOpenRecords(kinds.data(), n)) {
        if (e.eid == eid && e.startDate <= t && t < e.endDate) {
            start = e.startDate;
            end = e.endDate;
            return 1;
        }
    }
    const BattleEventSchedule::EventBoardParam* soonest = nullptr;
    // Held in a named variable because `soonest` points into it and is read after the loop; a
    // temporary would be gone by then.
    const auto boards = schedule.getFutureRecords(kinds.data(), n);
    for (const auto& b : boards) {
        if (b.eid != eid) continue;
        if (b.startDate <= t && t < b.endDate) {
            start = b.startDate;
            end = b.endDate;
            return 1;
        }
        // Remembered rather than returned at once, since a later board may turn out to be running
        // and takes precedence.
        if (t < b.startDate && (!soonest || b.startDate < soonest->startDate)) soonest = &b;
    }
    if (!soonest) return 0;
    start = soonest->startDate;
    end = soonest->endDate;
    return 2;
}

}  // namespace

// The open window counts only while it runs; otherwise the next one is reported until its end.
// With a next window from 200 to 300 and no open one running, time 150 gives 2, 250 gives 1, and
// 300 gives 0 with both dates empty.
int PlayerInfo::getTrophyBattleStartEndDate(Util::DateTime& start, Util::DateTime& end, bool multi) const {
    start = Util::DateTime();
    end = Util::DateTime();
    const Util::DateTime t = scheduleNow();
    const auto& a = mBattleEventSchedule.mTrophyOpen;
    const auto& b = mBattleEventSchedule.mTrophyNext;
    const Util::DateTime& aStart = multi ? a.multiStart : a.singleStart;
    const Util::DateTime& aEnd = multi ? a.multiEnd : a.singleEnd;
    const Util::DateTime& bStart = multi ? b.multiStart : b.singleStart;
    const Util::DateTime& bEnd = multi ? b.multiEnd : b.singleEnd;
    if (aStart <= t && t < aEnd) {
        start = aStart;
        end = aEnd;
        return 1;
    }
    if (t < bEnd) {
        start = bStart;
        end = bEnd;
        return t < bStart ? 2 : 1;
    }
    return 0;
}

int PlayerInfo::getSubdueStartEndDate(Util::DateTime& start, Util::DateTime& end, bool flag) const {
    // The flag picks the kind, 9 when set and 8 when not, while the event ID 2000 is the same for
    // both.
    return searchWindow(mBattleEventSchedule, {flag ? 9 : 8}, 2000, start, end);
}

int PlayerInfo::getSpecialSubdueEventStartEndDate(int eventID, Util::DateTime& start, Util::DateTime& end,
                                                  bool flag) const {
    // Works like getSubdueStartEndDate(), but with kinds 18 and 17 and an event ID chosen by the
    // caller.
    return searchWindow(mBattleEventSchedule, {flag ? 18 : 17}, eventID, start, end);
}

int PlayerInfo::getStVersusStartEndDate(Util::DateTime& start, Util::DateTime& end) const {
    return searchWindow(mBattleEventSchedule, {22, 23, 24}, 4100, start, end);
}

}  // namespace CslTown
