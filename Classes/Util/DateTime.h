#pragma once
// The date-time value of the whole game: seconds (and milliseconds) since the
// Unix epoch together with the calendar fields of that instant in the
// device's local time zone. Server times are texts "%04d-%02d-%02d
// %02d:%02d:%02d", read as calendar times of the device's zone.
//
// Every setter keeps the fields in range: month 1..12, day 1..31 (31 for every
// month: mktime normalises the seconds, the fields keep 31), hour 0..23,
// minute and second 0..59, year 1900..2035 (mYear 0..135). The seconds are a
// 32-bit value as on the phones: an instant outside 1901-12-13..2038-01-19
// gives seconds 0, exactly as a failing mktime does there, and milliseconds
// beyond that range are clamped to its ends.
//
// Comparisons look at the seconds and then the milliseconds only; the fields
// never take part. "Now" comes from engine::Clock, so tests can set it.

#include <cstdint>
#include <string>

namespace Util {

class DateTime {
public:
    DateTime() = default;

    void clear();
    // A process-wide all-zero value that nothing writes.
    static const DateTime& zero();
    // One process-wide value set to the current time at every call; copy it to
    // keep it.
    static DateTime& now();
    // The current wall time in milliseconds since the epoch.
    static int64_t millisecNow();

    // The current time in whole seconds (milliseconds 0).
    void setNow();
    void setPastSec(int32_t seconds);
    void setPastMinute(int32_t minutes);
    // Keeps the milliseconds; the fields are those of the containing second.
    void setPastMsec(int64_t milliseconds);
    // Years from 1900 on count as calendar years (2015 and 115 both give 115;
    // 1900 is taken off as often as it fits, so 3915 gives 115 too); the
    // result is clamped to 0..135.
    void setYear(int32_t year, bool update = true);
    // 2035-12-31 23:59:59.
    void max();
    // The seconds of the fields (milliseconds 0), or 0 when they cannot be
    // represented.
    void updatePassedSec();
    // Reads a server time; null or empty leaves the value as it was. The empty
    // date "0000-00-00 00:00:00" gives seconds 0 with the fields of
    // 1900-01-01 00:00:00. Any character separates fields; the first field
    // that cannot be read and all after it count as 0.
    void parse(const char* text);

    int64_t getPastMsec() const { return static_cast<int64_t>(mPassedSec) * 1000 + mMsec; }

    bool operator<(const DateTime& o) const {
        return mPassedSec < o.mPassedSec || (mPassedSec == o.mPassedSec && mMsec < o.mMsec);
    }
    bool operator<=(const DateTime& o) const { return !(o < *this); }
    bool operator>(const DateTime& o) const { return o < *this; }
    bool operator>=(const DateTime& o) const { return !(*this < o); }
    bool operator==(const DateTime& o) const { return mPassedSec == o.mPassedSec && mMsec == o.mMsec; }
    bool operator!=(const DateTime& o) const { return !(*this == o); }

    // The same local calendar day.
    bool isSameDate(const DateTime& o) const { return mYear == o.mYear && mMonth == o.mMonth && mDay == o.mDay; }
    // 0 = Sunday .. 6 = Saturday, from the fields.
    int GetDayOfWeek() const;
    void print() const {}

    // Kind 0 "%04d-%02d-%02d %02d:%02d:%02d" (the server's layout), 1
    // "%04d/%02d/%02d %02d:%02d", 2 "%04d/%02d/%02d"; any other kind prints as 0.
    void toString(std::string& out, int kind) const;
    std::string toString(int kind = 0) const;
    // "%04d/%02d/%02d" when `slashes` is non-zero, else "%04d-%02d-%02d".
    void toDateString(std::string& out, int slashes) const;
    // Month, "TIME_MM", day, "TIME_DAY", hour, "TIME_COLON", two-digit minute.
    void getResionString(std::string& out) const;
    // The display text of the time passed from this value to `current` (the
    // virtual server time), such as so many minutes ago; see
    // getLastLoginTextId for the choice. With `withLastLoginLabel` the text of
    // "FRI_LAST_LOGIN" goes in front.
    void getLastLoginFormatString(const DateTime& current, std::string& out, bool withLastLoginLabel,
                                  bool longAgoAsText, bool withinAsText) const;

    // The text id for `passedSec` seconds passed (negative counts as 0) and the
    // number for its "%d" (-1 when the text takes none):
    //   s <= 59              "TIME_PAST_TIME1"  s, at least 1
    //   s <= 3599            "TIME_PAST_TIME2"  whole minutes
    //   s <= 86399           "TIME_PAST_TIME3"  whole hours
    //   s <= 8553600 (99 d)  "TIME_PAST_TIME4"  whole days
    //   later                "TIME_PAST_TIME5" when longAgoAsText, else the days
    // With `withinAsText`, s below `withinSec` gives "TIME_HOUR_WITHIN" instead.
    static const char* getLastLoginTextId(int64_t passedSec, bool longAgoAsText, bool withinAsText,
                                          int withinSec, int* number);

    int32_t mPassedSec = 0;  // seconds since 1970-01-01 00:00:00 UTC
    int32_t mMsec = 0;       // 0..999
    int32_t mSec = 0;
    int32_t mMin = 0;
    int32_t mHour = 0;
    int32_t mDay = 0;    // 1..31, 0 only in the all-zero value
    int32_t mMonth = 0;  // 1..12, 0 only in the all-zero value
    int32_t mYear = 0;   // years since 1900, 0..135

private:
    // Returns the daylight-saving flag of that instant.
    int setFieldsFromSeconds(int32_t seconds);
    int printedYear() const;
};

}  // namespace Util
