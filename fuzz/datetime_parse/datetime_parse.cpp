// Parses arbitrary bytes as a server time. The fields must come out in their
// ranges, and the value's own text must parse back to the same value.
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "Util/DateTime.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

bool inRange(const Util::DateTime& d) {
    return d.mMsec == 0 && d.mYear >= 0 && d.mYear <= 135 && d.mMonth >= 1 && d.mMonth <= 12 && d.mDay >= 1 &&
           d.mDay <= 31 && d.mHour >= 0 && d.mHour <= 23 && d.mMin >= 0 && d.mMin <= 59 && d.mSec >= 0 &&
           d.mSec <= 59;
}

bool sameFields(const Util::DateTime& a, const Util::DateTime& b) {
    return a.mYear == b.mYear && a.mMonth == b.mMonth && a.mDay == b.mDay && a.mHour == b.mHour &&
           a.mMin == b.mMin && a.mSec == b.mSec;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool zoneSet = [] {
        // A zone with summer time, so the gaps and repeats of the clock are met.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
        return true;
    }();
    (void)zoneSet;

    const std::string text(reinterpret_cast<const char*>(data), size);
    Util::DateTime d;
    d.setPastSec(12345);
    const Util::DateTime before = d;
    d.parse(text.c_str());
    if (text.c_str()[0] == '\0') {
        check(d == before && sameFields(d, before));
        return 0;
    }
    check(inRange(d));

    std::string printed;
    d.toString(printed, 0);
    Util::DateTime again;
    again.parse(printed.c_str());
    check(sameFields(again, d) && again == d);

    for (int kind = 0; kind < 3; ++kind) d.toString(printed, kind);
    d.toDateString(printed, 1);
    const int weekday = d.GetDayOfWeek();
    check(weekday >= 0 && weekday <= 6);
    return 0;
}
