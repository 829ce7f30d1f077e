#pragma once
// The key/value store that survives restarts. Values live in memory; flush()
// writes the whole store to "UserDefault.json" in the writable folder
// atomically, so a crash leaves either the previous flush or this one on disk.
// Keys and values are arbitrary bytes. Numbers and bools are stored as text
// ("42", "0.5", "true"); a getter whose text does not parse returns the default.
//
// The file is loaded on first use from the writable folder of that moment. A
// damaged file is logged and kept aside as "UserDefault.json.corrupt" (".1",
// ".2", ... when taken) and the store starts empty. The temporary files of
// writes a crash interrupted are removed as it loads. Main thread only.

#include <string>
#include <vector>

#include "engine/io/UserDefaultFormat.h"

namespace engine {

class UserDefault {
public:
    static UserDefault* getInstance();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    std::string getStringForKey(const std::string& key, const std::string& defaultValue = std::string()) const;
    void setStringForKey(const std::string& key, const std::string& value);
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    void setIntegerForKey(const std::string& key, int value);
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    void setBoolForKey(const std::string& key, bool value);
    float getFloatForKey(const std::string& key, float defaultValue = 0.f) const;
    void setFloatForKey(const std::string& key, float value);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    void setDoubleForKey(const std::string& key, double value);
    void deleteValueForKey(const std::string& key);
    // Every key that starts with `prefix`, in order.
    std::vector<std::string> getKeysWithPrefix(const std::string& prefix) const;

    // Writes the store if it changed since the last successful flush. False
    // when the write failed (logged); the file on disk is then unchanged and
    // the next flush tries again.
    bool flush();

    const std::string& getStoreFilePath() const { return path_; }

private:
    UserDefault();
    void load();
    void set(const std::string& key, std::string value);
    const std::string* find(const std::string& key) const;

    std::string path_;
    UserDefaultValues values_;
    bool dirty_ = false;
};

}  // namespace engine
