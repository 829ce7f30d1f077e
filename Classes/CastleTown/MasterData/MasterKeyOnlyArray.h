#pragma once
// A master table whose records keep their key and nothing else: it follows
// the whole load procedure (file through Util::Resource, default record,
// "ParamArray" required, later keys replace earlier ones), so the owner can
// load a file in its place and report its failure before the table's own
// record class reads the fields.

#include <string>

#include "CastleTown/MasterData/MasterBase.h"

namespace DataBase {

class MasterKeyOnly : public MasterBase {
public:
    explicit MasterKeyOnly(const char* keyField = "id");
    ~MasterKeyOnly() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterKeyOnly& empty();

    int key = 0;

private:
    const char* mKeyField;
};

class MasterKeyOnlyArray : public MasterBaseArray {
public:
    // `keyField` names the key of the records; `defaultRecord` false for
    // tables that hold no record under key 0.
    explicit MasterKeyOnlyArray(const char* keyField = "id", bool defaultRecord = true);
    ~MasterKeyOnlyArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterKeyOnly* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterKeyOnly>(id, dummy); }
    const char* getKeyField() const { return mKeyField; }

private:
    const char* mKeyField;
    bool mDefaultRecord;
};

}  // namespace DataBase
