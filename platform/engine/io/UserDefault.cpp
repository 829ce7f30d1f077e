/*
 * Holds the settings as text in an ordered map, read from one JSON file when the instance is made.
 * The typed setters turn values into text and meet in set(), which marks the store dirty only on a
 * real change; the getters parse the text again at each call and fall back to the caller's
 * default. Changes reach the disk only through flush(), which writes the whole store.
 */
#include "engine/io/UserDefault.h"

#include <sys/stat.h>

#include <charconv>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

UserDefault* gInstance = nullptr;

constexpr const char* kFileName = "UserDefault.json";

template <typename T>
std::string toText(T value) {
    char buffer[64];
    // to_chars ignores the locale and writes the shortest text that reads back as the same value:
    // 0.1f becomes "0.1". 64 bytes hold any int, float or double in this form.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The whole text must be a number; anything else means "not set".
template <typename T>
bool fromText(const std::string& text, T* value) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto result = std::from_chars(begin, end, *value);
    // For an int, "12" passes, while "12x" and "2.5" stop before the end and " 12" does not start;
    // an out-of-range number sets `ec`.
    return result.ec == std::errc() && result.ptr == end && !text.empty();
}

bool pathExists(const std::string& path) {
    struct stat st;
    // lstat sees a dangling link as present, so its name is not taken for a free one.
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    if (!gInstance) {
        // Unflushed changes are dropped, as a crash would drop them.
        registerStateReset("engine.UserDefault", [] {
            delete gInstance;
            gInstance = nullptr;
        });
        gInstance = new UserDefault();
    }
    return gInstance;
}

// The path is fixed here: a later setWritablePath() does not move the store of a living instance.
UserDefault::UserDefault() : path_(FileUtils::getInstance()->getWritablePath() + kFileName) { load(); }

void UserDefault::load() {
    // Writes that a crash cut short left their temporary files (each as
    // large as the store); nothing else writes the store at its start.
    if (const int swept = removeAtomicWriteLeftovers(path_)) {
        log("UserDefault: removed %d temporary file(s) of interrupted writes", swept);
    }
    auto bytes = FileUtils::getInstance()->getDataFromFile(path_);
    if (!bytes) {
        // A missing file is the normal first start and stays silent; one that exists but cannot be
        // read is logged.
        if (pathExists(path_)) log("UserDefault: cannot read %s; starting empty", path_.c_str());
        return;
    }
    std::string error;
    if (decodeUserDefaultStore(reinterpret_cast<const char*>(bytes->data()), bytes->size(), &values_, &error)) {
        return;
    }
    // Keep the damaged file for inspection instead of overwriting it later.
    std::string aside = path_ + ".corrupt";
    // With ".corrupt" and ".corrupt.1" present, the loop stops at ".corrupt.2". The last name it
    // can reach is ".corrupt.999".
    for (int n = 1; pathExists(aside) && n < 1000; ++n) aside = path_ + ".corrupt." + std::to_string(n);
    if (std::rename(path_.c_str(), aside.c_str()) == 0) {
        log("UserDefault: %s is damaged (%s); kept as %s, starting empty", path_.c_str(), error.c_str(),
            aside.c_str());
    } else {
        log("UserDefault: %s is damaged (%s) and cannot be moved aside; starting empty", path_.c_str(),
            error.c_str());
    }
}

// The pointer leads into the map and holds only until that key is erased; getters copy or parse at
// once.
const std::string* UserDefault::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void UserDefault::set(const std::string& key, std::string value) {
    auto it = values_.find(key);
    // Storing an equal value leaves dirty_ alone, so the next flush() need not write the file.
    if (it != values_.end() && it->second == value) return;
    values_[key] = std::move(value);
    dirty_ = true;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    const std::string* v = find(key);
    return v ? *v : defaultValue;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) { set(key, value); }

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const std::string* v = find(key);
    int value = 0;
    // Text that is not a whole int, such as a stored "2.5", gives the default, just like a missing
    // key.
    return v && fromText(*v, &value) ? value : defaultValue;
}

void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, toText(value)); }

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    const std::string* v = find(key);
    // Only the exact words count: a stored "1" gives the default.
    if (v && *v == "true") return true;
    if (v && *v == "false") return false;
    return defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, value ? "true" : "false"); }

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    const std::string* v = find(key);
    float value = 0.f;
    return v && fromText(*v, &value) ? value : defaultValue;
}

void UserDefault::setFloatForKey(const std::string& key, float value) { set(key, toText(value)); }

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const {
    const std::string* v = find(key);
    double value = 0.0;
    return v && fromText(*v, &value) ? value : defaultValue;
}

void UserDefault::setDoubleForKey(const std::string& key, double value) { set(key, toText(value)); }

void UserDefault::deleteValueForKey(const std::string& key) {
    if (values_.erase(key) > 0) dirty_ = true;
}

std::vector<std::string> UserDefault::getKeysWithPrefix(const std::string& prefix) const {
    std::vector<std::string> keys;
    // The map is sorted, so keys with one prefix stand together: for "a." among "a.1", "a.2" and
    // "b" the walk starts at "a.1" and stops at "b". An empty prefix gives every key.
    for (auto it = values_.lower_bound(prefix); it != values_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
        keys.push_back(it->first);
    return keys;
}

bool UserDefault::flush() {
    if (!dirty_) return true;
    const std::string text = encodeUserDefaultStore(values_);
    std::string error;
    // The store holds the account records: the owner's alone.
    if (!writeFileAtomically(path_, text.data(), text.size(), &error, 0600)) {
        log("UserDefault: flush failed: %s", error.c_str());
        return false;
    }
    // Cleared only after a successful write, so a failed flush is tried again by the next call.
    dirty_ = false;
    return true;
}

}  // namespace engine
