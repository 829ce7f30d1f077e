#pragma once
// The tutorial script ("MasterTutorial2.json"), keyed by "id" and run in ID
// order; the tutorial manager owns and loads it. No default record.

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_TUTORIAL_FIELDS(I, S) I(id) S(wait) S(cmd) S(param1) S(param2) S(param3) S(param4) S(param5)

namespace DataBase {

class MasterTutorial : public MasterBase {
public:
    MasterTutorial();
    ~MasterTutorial() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterTutorial& empty();

    DATABASE_MASTER_TUTORIAL_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterTutorialArray : public MasterBaseArray {
public:
    MasterTutorialArray();
    ~MasterTutorialArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    // No record under key 0: a missing key is always null.
    const MasterTutorial* getRecord(int id) const { return static_cast<const MasterTutorial*>(findRecord(id)); }
    // The record with the smallest key, null for an empty table.
    const MasterTutorial* getFirst() const;
    // The record after key `id`; null when `id` is missing or the last key.
    const MasterTutorial* getNextRecord(int id) const;
};

}  // namespace DataBase
