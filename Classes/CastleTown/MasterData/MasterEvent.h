#pragma once
// The event calendar ("MasterEvent.json"), keyed by "id". Only platform-2
// records take part; an event runs while start <= now < end, the dates read as
// local calendar times. IDs are meant to run from 1 without gaps: scans walk
// the records themselves, so a gap neither hangs nor hides a later event, and
// a load reports it.

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"
namespace Util {
class DateTime;
}

#define DATABASE_MASTER_EVENT_FIELDS(I, S) I(id) I(platform) S(startDate) S(endDate) I(perform) I(hvstType) I(eventType) I(effScale) I(param1) I(param2) I(param3) I(param4) I(param5) S(valname) I(bldg) S(mdl) S(anm) I(ox) I(oy) I(oz)

namespace DataBase {

class MasterEvent : public MasterBase {
public:
    MasterEvent();
    ~MasterEvent() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterEvent& empty();

    DATABASE_MASTER_EVENT_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)

    // The platform number this client sends to the server.
    static constexpr int kPlatform = 2;
    // Harvest kind of the vault's keen.
    static constexpr int kVaultHarvest = 100;
    enum EventType {
        EventType_ExpBall = 6,
        EventType_RubyVolume = 7,
        EventType_BeginnerRubyDiscount = 9,
    };

    // Platform 2 and start <= now < end.
    bool isRunning(const Util::DateTime& now) const;
};

class MasterEventArray : public MasterBaseArray {
public:
    MasterEventArray();
    ~MasterEventArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterEvent* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterEvent>(id, dummy); }
    // The first running event of a type in ID order, or null; never the
    // default record.
    const MasterEvent* getRecordByEventTypeAndDate(int eventType, const Util::DateTime& now) const;

    // Looks up a tuning value by key, for the events whose "valname" gates
    // them; null counts every gated event as off.
    using ValueLookup = int (*)(const std::string& key);
    // The harvest percentage of a kind ("cropSE", or kVaultHarvest): the
    // "effScale" of the last counting event in ID order, 100 when none counts.
    int getHarvestScale(int hvstType, const Util::DateTime& now, ValueLookup value) const;
    // Appends the counting decorations of a building kind in ID order.
    void getDecorations(int bldg, const Util::DateTime& now, ValueLookup value,
                        std::vector<const MasterEvent*>& out) const;
    // True when the IDs are 1..N with no gap (an empty calendar included).
    bool isNumberedWithoutGaps() const;

private:
    bool counts(const MasterEvent& record, const Util::DateTime& now, ValueLookup value) const;
};

}  // namespace DataBase
