#include "Util/DateTime.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "CastleTown/MasterData/MasterData.h"
#include "Util/TextManager.h"
#include "engine/base/Clock.h"
#include "engine/base/ResetRegistry.h"

namespace Util {

namespace {

int32_t clampField(int32_t v, int32_t lo, int32_t hi) { return std::min(std::max(v, lo), hi); }

int32_t clampToInt32(int64_t v) {
    return static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(v, INT32_MIN), INT32_MAX));
}

// Floor division, so that an instant before the epoch keeps milliseconds 0..999.
void splitMillis(int64_t ms, int64_t& seconds, int32_t& millis) {
    seconds = ms / 1000;
    int64_t rest = ms % 1000;
    if (rest < 0) {
        rest += 1000;
        --seconds;
    }
    millis = static_cast<int32_t>(rest);
}

// The zone's offset at `t`, false when the instant has no local time.
bool offsetAt(std::time_t t, long& offset) {
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return false;
    offset = tm.tm_gmtoff;
    return true;
}

// The start of the fields' hour as mktime would give it with the daylight-
// saving flag guessed, for the last hour asked on this thread under the
// same TZ setting. mktime checks the zone file (a system call) on every
// call, and every answer's server time asks for one. An hour is taken only
// when the zone's offset is the same from an hour before its start to an
// hour after its end: nothing in it is skipped or repeated, so its seconds
// are its start's plus their own, whatever mktime would have guessed. It is
// found without mktime, which keeps its guess from call to call.
bool hourStart(const DateTime& d, std::time_t& start) {
    struct Remembered {
        bool used = false;
        bool hasZone = false;
        int year = 0, month = 0, day = 0, hour = 0;
        std::time_t start = 0;
        char zone[64] = {};
    };
    thread_local Remembered remembered;
    const char* zone = std::getenv("TZ");
    const std::size_t zoneSize = zone ? std::strlen(zone) : 0;
    if (zoneSize >= sizeof remembered.zone) return false;
    Remembered& r = remembered;
    if (r.used && r.year == d.mYear && r.month == d.mMonth && r.day == d.mDay && r.hour == d.mHour &&
        r.hasZone == (zone != nullptr) && (!zone || std::memcmp(r.zone, zone, zoneSize + 1) == 0)) {
        start = r.start;
        return true;
    }
    std::tm fields{};
    fields.tm_year = d.mYear;
    fields.tm_mon = d.mMonth - 1;
    fields.tm_mday = d.mDay;
    fields.tm_hour = d.mHour;
    const std::time_t universal = timegm(&fields);
    if (universal == static_cast<std::time_t>(-1)) return false;
    long offset = 0;
    if (!offsetAt(universal, offset)) return false;
    const std::time_t t = universal - offset;
    std::tm local{};
    // A day past the month's end is mktime's to move into the next month.
    if (!localtime_r(&t, &local) || local.tm_year != d.mYear || local.tm_mon != d.mMonth - 1 ||
        local.tm_mday != d.mDay || local.tm_hour != d.mHour || local.tm_min != 0 || local.tm_sec != 0)
        return false;
    for (std::time_t at : {t - 3600, t, t + 3599, t + 7199}) {
        long other = 0;
        if (!offsetAt(at, other) || other != local.tm_gmtoff) return false;
    }
    r.used = true;
    r.year = d.mYear;
    r.month = d.mMonth;
    r.day = d.mDay;
    r.hour = d.mHour;
    r.start = t;
    r.hasZone = zone != nullptr;
    if (zone) std::memcpy(r.zone, zone, zoneSize + 1);
    start = t;
    return true;
}

// mktime of the fields; 0 when it fails or the result does not fit the 32-bit
// seconds (on the phones mktime itself fails there, and -1 is its failure).
int32_t secondsOfFields(const DateTime& d, int isDst) {
    std::time_t t = static_cast<std::time_t>(-1);
    std::time_t start = 0;
    if (isDst < 0 && hourStart(d, start)) {
        t = start + d.mMin * 60 + d.mSec;
    } else {
        std::tm tm{};
        tm.tm_year = d.mYear;
        tm.tm_mon = d.mMonth - 1;
        tm.tm_mday = d.mDay;
        tm.tm_hour = d.mHour;
        tm.tm_min = d.mMin;
        tm.tm_sec = d.mSec;
        tm.tm_isdst = isDst;
        t = std::mktime(&tm);
    }
    if (t == static_cast<std::time_t>(-1) || t < INT32_MIN || t > INT32_MAX) return 0;
    return static_cast<int32_t>(t);
}

// One field of a server time: an optional sign and decimal digits, read as a
// stream reads an int without skipping white space. False when there are no
// digits or the number does not fit.
bool readField(const char*& p, int32_t& out) {
    const char* s = p;
    bool negative = false;
    if (*s == '+' || *s == '-') negative = *s++ == '-';
    if (*s < '0' || *s > '9') return false;
    int64_t v = 0;
    bool overflow = false;
    for (; *s >= '0' && *s <= '9'; ++s) {
        if (!overflow) {
            v = v * 10 + (*s - '0');
            if (v > static_cast<int64_t>(INT32_MAX) + 1) overflow = true;
        }
    }
    p = s;
    if (negative) v = -v;
    if (overflow || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int32_t>(v);
    return true;
}

// localtime_r of `t`, remembered for the last two seconds asked on this
// thread together with the TZ setting they were read under: every request
// stamps two seconds (the device's and the server's), and timers ask for the
// same ones again within the second.
bool localTime(std::time_t t, std::tm& out) {
    struct Remembered {
        std::time_t seconds = 0;
        std::tm fields{};
        bool read = false;     // localtime_r succeeded
        bool used = false;     // the entry holds a second
        bool hasZone = false;  // TZ was set
        char zone[64] = {};
    };
    thread_local Remembered remembered[2];
    thread_local unsigned next = 0;

    const char* zone = std::getenv("TZ");
    const std::size_t zoneSize = zone ? std::strlen(zone) : 0;
    const bool kept = zoneSize < sizeof remembered[0].zone;
    if (kept) {
        for (const Remembered& entry : remembered) {
            if (entry.used && entry.seconds == t && entry.hasZone == (zone != nullptr) &&
                (!zone || std::memcmp(entry.zone, zone, zoneSize + 1) == 0)) {
                out = entry.fields;
                return entry.read;
            }
        }
    }
    const bool read = localtime_r(&t, &out) != nullptr;
    if (kept) {
        Remembered& entry = remembered[next];
        next ^= 1u;
        entry.seconds = t;
        entry.fields = out;
        entry.read = read;
        entry.used = true;
        entry.hasZone = zone != nullptr;
        if (zone) std::memcpy(entry.zone, zone, zoneSize + 1);
    }
    return read;
}

const char* text(const char* id) { return TextManager::getInstance()->getText(id); }

// Read at the moment of use, like every tuning value; without master data it
// reads as 0, which turns the "within" text off.
int loginSecWithin() {
    const auto* master = DataBase::MasterData::existingMasterData();
    return master ? master->mMasterValueArray.getRecordValue("LOGIN_SEC_WITHIN", true) : 0;
}

// Replaces the first "%d" of `format` by `number`.
std::string withNumber(const char* format, int number) {
    std::string out = format ? format : "";
    const std::string::size_type pos = out.find("%d");
    if (pos != std::string::npos) out.replace(pos, 2, std::to_string(number));
    return out;
}

}  // namespace

void DateTime::clear() { *this = DateTime(); }

const DateTime& DateTime::zero() {
    static const DateTime value;
    return value;
}

DateTime& DateTime::now() {
    static DateTime value;
    static const bool registered = [] {
        engine::registerStateReset("Util::DateTime::now", [] { value.clear(); });
        return true;
    }();
    (void)registered;
    value.setNow();
    return value;
}

int64_t DateTime::millisecNow() { return engine::Clock::wallMillis(); }

int DateTime::setFieldsFromSeconds(int32_t seconds) {
    const std::time_t t = seconds;
    std::tm tm{};
    if (!localTime(t, tm)) {
        tm = std::tm{};
        tm.tm_isdst = -1;
    }
    setYear(tm.tm_year, false);
    mMonth = clampField(tm.tm_mon + 1, 1, 12);
    mDay = clampField(tm.tm_mday, 1, 31);
    mHour = clampField(tm.tm_hour, 0, 23);
    mMin = clampField(tm.tm_min, 0, 59);
    mSec = clampField(tm.tm_sec, 0, 59);
    return tm.tm_isdst;
}

void DateTime::setNow() {
    int64_t seconds = 0;
    int32_t millis = 0;
    splitMillis(millisecNow(), seconds, millis);
    setPastSec(clampToInt32(seconds));
}

void DateTime::setPastSec(int32_t seconds) {
    mPassedSec = seconds;
    mMsec = 0;
    const int isDst = setFieldsFromSeconds(seconds);
    // The fields came from a real instant, so its daylight-saving flag is
    // known; guessing it again would pick the wrong one of the two instants
    // of the hour repeated when summer time ends.
    mPassedSec = secondsOfFields(*this, isDst);
}

void DateTime::setPastMinute(int32_t minutes) { setPastSec(clampToInt32(static_cast<int64_t>(minutes) * 60)); }

void DateTime::setPastMsec(int64_t milliseconds) {
    int64_t seconds = 0;
    int32_t millis = 0;
    splitMillis(milliseconds, seconds, millis);
    if (seconds < INT32_MIN) {
        seconds = INT32_MIN;
        millis = 0;
    } else if (seconds > INT32_MAX) {
        seconds = INT32_MAX;
        millis = 999;
    }
    mPassedSec = static_cast<int32_t>(seconds);
    mMsec = millis;
    setFieldsFromSeconds(mPassedSec);
}

void DateTime::setYear(int32_t year, bool update) {
    // Taking 1900 off while the year is above 1899, in one step.
    if (year > 1899) year = (year - 1900) % 1900;
    mYear = clampField(year, 0, 135);
    if (update) updatePassedSec();
}

void DateTime::max() {
    setYear(2035, false);
    mMonth = 12;
    mDay = 31;
    mHour = 23;
    mMin = 59;
    mSec = 59;
    updatePassedSec();
}

void DateTime::updatePassedSec() {
    mPassedSec = secondsOfFields(*this, -1);
    mMsec = 0;
}

void DateTime::parse(const char* text) {
    if (!text || !*text) return;
    if (std::strncmp(text, "0000-00-00 00:00:00", 19) == 0) {
        mYear = 0;
        mMonth = 1;
        mDay = 1;
        mHour = mMin = mSec = 0;
        mPassedSec = 0;
        mMsec = 0;
        return;
    }
    int32_t fields[6] = {0, 0, 0, 0, 0, 0};
    const char* p = text;
    for (int i = 0; i < 6; ++i) {
        if (i > 0) {
            if (!*p) break;
            ++p;  // any one character separates
        }
        if (!readField(p, fields[i])) {
            fields[i] = 0;
            break;
        }
    }
    setYear(clampToInt32(static_cast<int64_t>(fields[0]) - 1900), false);
    mMonth = clampField(fields[1], 1, 12);
    mDay = clampField(fields[2], 1, 31);
    mHour = clampField(fields[3], 0, 23);
    mMin = clampField(fields[4], 0, 59);
    mSec = clampField(fields[5], 0, 59);
    updatePassedSec();
}

int DateTime::GetDayOfWeek() const {
    int64_t m = mMonth;
    int64_t y = static_cast<int64_t>(mYear) + 1900;
    if (m <= 2) {
        m += 12;
        y -= 1;
    }
    const int64_t r = (y + y / 4 - y / 100 + y / 400 + (13 * m + 8) / 5 + mDay) % 7;
    return static_cast<int>(r < 0 ? r + 7 : r);
}

int DateTime::printedYear() const { return mYear > INT_MAX - 1900 ? INT_MAX : mYear + 1900; }

namespace {

// "%02d" of a value in 0..99, "%04d" of one in 0..9999.
char* put2(char* at, int32_t v) {
    at[0] = static_cast<char>('0' + v / 10);
    at[1] = static_cast<char>('0' + v % 10);
    return at + 2;
}
char* put4(char* at, int32_t v) { return put2(put2(at, v / 100), v % 100); }

bool inRange(int32_t v, int32_t hi) { return v >= 0 && v <= hi; }

}  // namespace

void DateTime::toString(std::string& out, int kind) const {
    char buffer[128];
    const int year = printedYear();
    // Every request stamps one of these: the fields of a real instant are
    // written without the formatter; anything odd goes through it.
    if (inRange(year, 9999) && inRange(mMonth, 99) && inRange(mDay, 99) && inRange(mHour, 99) &&
        inRange(mMin, 99) && inRange(mSec, 99)) {
        char* at = put4(buffer, year);
        const char dateMark = kind == 1 || kind == 2 ? '/' : '-';
        *at++ = dateMark;
        at = put2(at, mMonth);
        *at++ = dateMark;
        at = put2(at, mDay);
        if (kind != 2) {
            *at++ = ' ';
            at = put2(at, mHour);
            *at++ = ':';
            at = put2(at, mMin);
            if (kind != 1) {
                *at++ = ':';
                at = put2(at, mSec);
            }
        }
        out.assign(buffer, at);
        return;
    }
    switch (kind) {
    case 1:
        std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d %02d:%02d", year, mMonth, mDay, mHour, mMin);
        break;
    case 2:
        std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d", year, mMonth, mDay);
        break;
    default:
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, mMonth, mDay, mHour, mMin,
                      mSec);
        break;
    }
    out = buffer;
}

std::string DateTime::toString(int kind) const {
    std::string out;
    toString(out, kind);
    return out;
}

void DateTime::toDateString(std::string& out, int slashes) const {
    char buffer[64];
    const int year = printedYear();
    std::snprintf(buffer, sizeof buffer, slashes ? "%04d/%02d/%02d" : "%04d-%02d-%02d", year, mMonth, mDay);
    out = buffer;
}

void DateTime::getResionString(std::string& out) const {
    char number[16];
    out.clear();
    std::snprintf(number, sizeof number, "%d", mMonth);
    out += number;
    out += text("TIME_MM");
    std::snprintf(number, sizeof number, "%d", mDay);
    out += number;
    out += text("TIME_DAY");
    std::snprintf(number, sizeof number, "%d", mHour);
    out += number;
    out += text("TIME_COLON");
    std::snprintf(number, sizeof number, "%02d", mMin);
    out += number;
}

const char* DateTime::getLastLoginTextId(int64_t passedSec, bool longAgoAsText, bool withinAsText, int withinSec,
                                         int* number) {
    const int64_t s = passedSec < 0 ? 0 : passedSec;
    const char* id;
    int64_t n = -1;
    if (s <= 59) {
        id = "TIME_PAST_TIME1";
        n = s == 0 ? 1 : s;
    } else if (s <= 3599) {
        id = "TIME_PAST_TIME2";
        n = s / 60;
    } else if (s <= 86399) {
        id = "TIME_PAST_TIME3";
        n = s / 3600;
    } else if (s <= 8553600 || !longAgoAsText) {
        id = "TIME_PAST_TIME4";
        n = s / 86400;
    } else {
        id = "TIME_PAST_TIME5";
    }
    if (withinAsText && s < withinSec) {
        id = "TIME_HOUR_WITHIN";
        n = -1;
    }
    if (number) *number = static_cast<int>(std::min<int64_t>(n, INT_MAX));
    return id;
}

void DateTime::getLastLoginFormatString(const DateTime& current, std::string& out, bool withLastLoginLabel,
                                        bool longAgoAsText, bool withinAsText) const {
    const int64_t passed = static_cast<int64_t>(current.mPassedSec) - mPassedSec;
    int number = -1;
    const char* id = getLastLoginTextId(passed, longAgoAsText, withinAsText, loginSecWithin(), &number);
    std::string passedText = number >= 0 ? withNumber(text(id), number) : std::string(text(id));
    out = withLastLoginLabel ? std::string(text("FRI_LAST_LOGIN")) + passedText : passedText;
}

}  // namespace Util
