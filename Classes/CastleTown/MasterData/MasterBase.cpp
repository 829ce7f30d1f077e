/*
 * Holds the parts of the table load that need no record type: reading a file into bytes, parsing
 * them, finding the record array and converting single fields. A file load releases the table,
 * reads the bytes and passes them to initWithJsonText, which in the integer-keyed base is virtual
 * and so reaches the derived table's loader. The number helpers at the end give a defined result
 * for out-of-range input.
 */
#include "CastleTown/MasterData/MasterBase.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Util/JsonValue.h"
#include "Util/Resource.h"
#include "Util/StringUtil.h"

namespace DataBase {

MasterBase::~MasterBase() = default;

void MasterBase::clear() {}

bool MasterBase::initWithJson(const Json::Value&) { return true; }

MasterBaseArray::MasterBaseArray() = default;

MasterBaseArray::~MasterBaseArray() { mRecords.clear(); }

bool MasterBaseArray::initWithJsonFile(const char* fileName) {
    // Released before the read, so a file that cannot be read leaves no old records, and not even
    // the default one.
    releaseAll();
    std::string bytes;
    if (!MasterLoad::readFile(fileName, bytes)) return false;
    return initWithJsonText(bytes.data(), bytes.data() + bytes.size());
}

bool MasterBaseArray::initWithJsonText(const char*, const char*) {
    releaseAll();
    return true;
}

bool MasterBaseArray::initWithJsonText(const std::string& text) {
    return initWithJsonText(text.data(), text.data() + text.size());
}

bool MasterBaseArray::isLastElement(int key) const { return !mRecords.empty() && mRecords.rbegin()->first == key; }

// Compares addresses, so a copy of the last record does not match; null gives false.
bool MasterBaseArray::isLastElement(const MasterBase* record) const {
    return !mRecords.empty() && record && mRecords.rbegin()->second.get() == record;
}

void MasterBaseArray::releaseAll() { mRecords.clear(); }

const MasterBase* MasterBaseArray::findRecord(int key) const {
    auto it = mRecords.find(key);
    return it == mRecords.end() ? nullptr : it->second.get();
}

MasterStrBaseArray::MasterStrBaseArray() = default;

MasterStrBaseArray::~MasterStrBaseArray() { releaseAll(); }

void MasterStrBaseArray::releaseAll() { mRecords.clear(); }

// Not virtual, unlike the integer-keyed version: a derived table's own version hides this one, but
// calls made inside this class still land here.
bool MasterStrBaseArray::initWithJsonText(const char*, const char*) {
    releaseAll();
    return true;
}

bool MasterStrBaseArray::initWithJsonText(const std::string& text) {
    return initWithJsonText(text.data(), text.data() + text.size());
}

bool MasterStrBaseArray::initWithJsonFile(const char* fileName) {
    releaseAll();
    std::string bytes;
    if (!MasterLoad::readFile(fileName, bytes)) return false;
    return initWithJsonText(bytes.data(), bytes.data() + bytes.size());
}

const MasterBase* MasterStrBaseArray::findRecord(const std::string& key) const {
    auto it = mRecords.find(key);
    return it == mRecords.end() ? nullptr : it->second.get();
}

namespace MasterLoad {

bool readFile(const char* fileName, std::string& bytes) {
    bytes.clear();
    if (!fileName) return false;
    Util::Resource resource;
    if (!resource.load(fileName)) return false;
    // The explicit length keeps zero bytes inside the data.
    bytes.assign(resource.getBytes(), resource.getSize());
    return true;
}

bool parseText(const char* begin, const char* end, Json::Value& root) {
    if (!begin || !end || end < begin) {
        // loadInto ignores the returned false and goes by root alone, so root must not keep an
        // earlier document.
        root = Json::Value();
        return false;
    }
    return Util::JsonValue::parse(begin, end, root);
}

const Json::Value* findArray(const Json::Value& root, const char* arrayName) {
    const Json::Value& array = Util::JsonValue::member(root, arrayName);
    // The pointer refers into root, which must outlive it.
    return array.isArray() ? &array : nullptr;
}

void printOverwrite(const char* message, int key) {
    std::printf("%s%d\n", message, key);
    std::fflush(stdout);
}

void readInt(const Json::Value& element, const char* key, int& out) {
    readValue(Util::JsonValue::member(element, key), out);
}

void readString(const Json::Value& element, const char* key, std::string& out) {
    readValue(Util::JsonValue::member(element, key), out);
}

// The current value doubles as the fallback, so a failed conversion leaves the field unchanged.
void readValue(const Json::Value& value, int& out) { out = Util::JsonValue::toInt(value, out); }

void readValue(const Json::Value& value, std::string& out) {
    if (!value.isNull()) out = Util::JsonValue::toString(value, out);
}

int textToInt(const std::string& text) {
    errno = 0;
    // strtoll itself stops at the long long limits, so even longer digit runs reach the clamps
    // below: "3000000000" gives INT_MAX, "12abc" gives 12.
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

float textToFloat(const std::string& text) {
    const double d = std::strtod(text.c_str(), nullptr);
    // strtod accepts "inf" and "nan", and converting a double beyond the float range is undefined,
    // so both are caught before the cast; "1e39" gives 0.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return 0.f;
    return static_cast<float>(d);
}

std::vector<std::string> split(const std::string& text, const char* separator) {
    return Util::StringUtil::split(text, separator);
}

// Unsigned addition wraps where signed overflow is undefined: INT_MAX plus 1 gives INT_MIN.
int wrapAdd(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

int wrapMul(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }

int saturateToInt(float value) {
    // NaN fails both range comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return INT_MAX;
    // 2^31 is exact as a float; every float below it converts.
    if (value >= 2147483648.f) return INT_MAX;
    // Strictly less, because -2^31 is INT_MIN itself and converts.
    if (value < -2147483648.f) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace MasterLoad

}  // namespace DataBase
