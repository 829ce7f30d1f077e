// The town's time texts over downloaded formats: the input's first 16 bytes
// are two values, the rest a format. The format goes through the checked
// substitution with numbers, texts and mixes of both, and stands in for every
// time text of the tables while the time helpers format the values. Nothing
// may crash, read out of bounds or grow without bound: the result is never
// longer than the format, the values and the widest fill together.
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>

#include <json/json.h>

#include "CastleTown/ui/UIUtil.h"
#include "Util/DateTime.h"
#include "Util/TextManager.h"
#include "engine/base/ResetRegistry.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

constexpr size_t kMaxFormat = 4096;

// No specifier fills more than its value or 99 characters.
size_t bound(const std::string& format, size_t values) { return format.size() + (format.size() / 2 + 1) * (99 + values); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int64_t a = 0, b = 0;
    if (size >= 8) std::memcpy(&a, data, 8);
    if (size >= 16) std::memcpy(&b, data + 8, 8);
    const size_t skip = size < 16 ? size : 16;
    std::string format(reinterpret_cast<const char*>(data) + skip, size - skip);
    if (format.size() > kMaxFormat) format.resize(kMaxFormat);
    // Formats arrive as JSON texts: no NUL inside.
    format.erase(std::remove(format.begin(), format.end(), '\0'), format.end());
    const std::string text = std::to_string(a);

    using CslTown::UIUtil;
    const std::string numbers = UIUtil::formatText(format, {a, b, a});
    check(numbers.size() <= bound(format, 60));
    const std::string texts = UIUtil::formatText(format, {text, format, "x"});
    check(texts.size() <= bound(format, text.size() + format.size() + 1));
    const std::string mixed = UIUtil::formatText(format, {a, text, b, "", static_cast<int>(b)});
    check(mixed.size() <= bound(format, 60 + text.size()));
    if (format.find('%') == std::string::npos) check(numbers == format && texts == format);

    Json::Value table(Json::objectValue);
    Json::Value& records = table["ParamArray"];
    for (const char* id : {"REMAIN_FMT_MIN_SEC", "REMAIN_FMT_HOUR_MIN", "REMAIN_FMT_DAY_HOUR", "REMAIN_FMT_SEC",
                           "REMAIN_FMT_MIN", "REMAIN_FMT_DAY_HOUR_MIN", "TIME_TIME_FORMAT", "TIME_DATE_FORMAT",
                           "TIME_DAY", "TIME_HOUR", "TIME_MINUTE", "DAYS_SUNDAY", "DAYS_MONDAY", "DAYS_TUESDAY",
                           "DAYS_WEDNESDAY", "DAYS_THURSDAY", "DAYS_FRIDAY", "DAYS_SATURDAY"}) {
        Json::Value record(Json::objectValue);
        record["tid"] = id;
        record["txtString"] = format;
        records.append(record);
    }
    const std::string json = Json::writeString(Json::StreamWriterBuilder(), table);
    Util::TextManager* manager = Util::TextManager::getInstance();
    if (manager->initWithJsonText(json.data(), json.data() + json.size())) {
        std::string out;
        for (long long msec : {static_cast<long long>(a), static_cast<long long>(b), -1LL, 0LL, 86400000LL}) {
            UIUtil::remainMsecToString(msec, out);
            check(out.size() <= bound(format, 60));
            UIUtil::remainMsecToStringMinute(msec, out);
            check(out.size() <= bound(format, 60));
            UIUtil::remainSecToStringSec(msec, out);
        }
        out = UIUtil::minutesToDurationString(static_cast<int>(a));
        Util::DateTime time;
        // Dates from 1970 to 2100, the range the clock keeps.
        time.setPastMsec(static_cast<int64_t>(static_cast<uint64_t>(b) % 4102444800000ULL));
        UIUtil::setTimeFormatString(time, out);
        UIUtil::setDateFormatString(time, out);
        check(out.size() <= bound(format, 60 + format.size()));
    }
    engine::resetAllState();
    return 0;
}
