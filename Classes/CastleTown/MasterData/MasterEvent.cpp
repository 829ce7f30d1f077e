/*
 * Loads the event calendar and answers which events run at a given moment: by type, as a harvest
 * percentage, or as the decorations of a building. These three queries walk the records in key
 * order, skip keys below 1 and test platform and dates. The harvest and decoration queries go
 * through counts(), which puts the valname gate in front of isRunning(); the type query leaves
 * that gate out.
 */
#include "CastleTown/MasterData/MasterEvent.h"

#include "Util/DateTime.h"
#include "engine/base/Log.h"

namespace DataBase {

MasterEvent::MasterEvent() { clear(); }

MasterEvent::~MasterEvent() = default;

void MasterEvent::clear() {
    DATABASE_MASTER_EVENT_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterEvent::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_EVENT_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterEvent& MasterEvent::empty() {
    static const MasterEvent record;
    return record;
}

MasterEventArray::MasterEventArray() = default;

MasterEventArray::~MasterEventArray() { releaseAll(); }

bool MasterEventArray::initWithJsonText(const char* begin, const char* end) {
    if (!loadRecords<MasterEvent>(begin, end, [](const MasterEvent& r) { return r.id; }, nullptr)) return false;
    // A gap is only logged; the load still succeeds, because no scan here steps through IDs by
    // counting.
    if (!isNumberedWithoutGaps()) engine::log("MasterEvent: event IDs do not run from 1 without gaps; scans still visit every event");
    return true;
}

namespace {

bool runsAt(const std::string& start, const std::string& end, const Util::DateTime& now) {
    Util::DateTime from, to;
    from.parse(start.c_str());
    to.parse(end.c_str());
    // The end is exclusive, so back-to-back events don't overlap: if one ends at 12:00 and the
    // next starts at 12:00, only the second runs at 12:00.
    return from <= now && now < to;
}

}  // namespace

bool MasterEventArray::isNumberedWithoutGaps() const {
    int expected = 1;
    for (const auto& entry : mRecords) {
        // Keys below 1 don't take part in the numbering. Keys 0, 1, 2 pass; with 1, 2, 4 the scan
        // meets 4 while expecting 3 and returns false.
        if (entry.first < 1) continue;
        if (entry.first != expected) return false;
        ++expected;
    }
    return true;
}

bool MasterEvent::isRunning(const Util::DateTime& now) const {
    return platform == kPlatform && runsAt(startDate, endDate, now);
}

const MasterEvent* MasterEventArray::getRecordByEventTypeAndDate(int eventType, const Util::DateTime& now) const {
    for (const auto& entry : mRecords) {
        if (entry.first < 1) continue;
        const auto* record = static_cast<const MasterEvent*>(entry.second.get());
        if (record->platform != MasterEvent::kPlatform) continue;
        if (record->eventType == eventType && runsAt(record->startDate, record->endDate, now)) return record;
    }
    return nullptr;
}

bool MasterEventArray::counts(const MasterEvent& record, const Util::DateTime& now, ValueLookup value) const {
    // An empty valname means no gate. The null test must come first, since it keeps a null `value`
    // from being called; a negative result opens the gate just as a positive one does.
    if (!record.valname.empty() && (!value || value(record.valname) == 0)) return false;
    return record.isRunning(now);
}

int MasterEventArray::getHarvestScale(int hvstType, const Util::DateTime& now, ValueLookup value) const {
    int scale = 100;
    for (const auto& entry : mRecords) {
        if (entry.first < 1) continue;
        const auto& record = static_cast<const MasterEvent&>(*entry.second);
        // There is no early exit, so a later match overwrites an earlier one and scales are never
        // combined: counting events 3 and 7 with effScale 150 and 200 give 200.
        if (record.hvstType == hvstType && counts(record, now, value)) scale = record.effScale;
    }
    return scale;
}

void MasterEventArray::getDecorations(int bldg, const Util::DateTime& now, ValueLookup value,
                                      std::vector<const MasterEvent*>& out) const {
    for (const auto& entry : mRecords) {
        if (entry.first < 1) continue;
        const auto& record = static_cast<const MasterEvent&>(*entry.second);
        // The pointers refer to records the table owns, so they must not be used after it is
        // reloaded or destroyed.
        if (record.bldg == bldg && counts(record, now, value)) out.push_back(&record);
    }
}

}  // namespace DataBase
