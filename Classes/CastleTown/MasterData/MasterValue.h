#pragma once
// Tuning values: named integer constants read by value ID or by key
// ("MasterValue.json"), and the battle values read by key only
// ("MasterBattleValue.json"). A value that is missing reads as 0, so every
// feature treats 0 as its "off" or "unset" case.

#include <map>
#include <memory>
#include <string>

#include "CastleTown/MasterData/MasterBase.h"

namespace DataBase {

class MasterValue : public MasterBase {
public:
    // Value IDs are plain numbers named by the code that reads them.
    enum EValueID : int { VALUE_ID_NONE = 0 };

    MasterValue();
    ~MasterValue() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    int id = 0;
    std::string key;
    int value = 0;

    // The cleared record handed out for a missing value.
    static const MasterValue& empty();
};

class MasterValueArray : public MasterBaseArray {
public:
    MasterValueArray();
    ~MasterValueArray() override;

    bool initWithJsonFile(const char* fileName) override;
    bool initWithJsonText(const char* begin, const char* end) override;
    bool initWithJsonText(const std::string& text) override;
    void releaseAll() override;

    const MasterValue* getRecordByID(MasterValue::EValueID id, bool dummy) const;
    const MasterValue* getRecordByID(int id, bool dummy) const {
        return getRecordByID(static_cast<MasterValue::EValueID>(id), dummy);
    }
    int getRecordValueByID(MasterValue::EValueID id, bool dummy) const;
    int getRecordValueByID(int id, bool dummy) const {
        return getRecordValueByID(static_cast<MasterValue::EValueID>(id), dummy);
    }
    bool isExist(const std::string& key) const;
    const MasterValue* getRecord(const std::string& key, bool dummy) const;
    int getRecordValue(const std::string& key, bool dummy) const;
    // "value" / 1000 as the nearest float (1500 reads as exactly 1.5); 0
    // when missing.
    float getRecordFloat1000(const std::string& key, bool dummy) const;

    size_t getRecordCount() const { return mByKey.size(); }

private:
    void drop(MasterValue* record);

    // Each record is owned once, by the key index; the ID index points at
    // the same records.
    std::map<std::string, std::unique_ptr<MasterValue>> mByKey;
    std::map<int, MasterValue*> mByID;
};

class MasterBattleValue : public MasterBase {
public:
    MasterBattleValue();
    ~MasterBattleValue() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    int id = 0;
    std::string key;
    int value = 0;

    static const MasterBattleValue& empty();
};

class MasterBattleValueArray : public MasterBaseArray {
public:
    MasterBattleValueArray();
    ~MasterBattleValueArray() override;

    bool initWithJsonFile(const char* fileName) override;
    bool initWithJsonText(const char* begin, const char* end) override;
    bool initWithJsonText(const std::string& text) override;
    void releaseAll() override;

    bool isExist(const std::string& key) const;
    const MasterBattleValue* getRecord(const std::string& key, bool dummy) const;
    int getRecordValue(const std::string& key) const;
    float getRecordFloat1000(const std::string& key) const;

    size_t getRecordCount() const { return mByKey.size(); }

private:
    std::map<std::string, std::unique_ptr<MasterBattleValue>> mByKey;
};

// Watching battles as a spectator is on: value ID 472 of the owner's tuning
// values is not 0.
bool isEnabledAudience();

}  // namespace DataBase
