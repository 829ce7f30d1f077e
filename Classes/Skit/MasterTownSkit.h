#pragma once
// One skit file ("tskit_*.json"): a "ParamArray" of rows, each one command
// of the skit with its word, its actor and up to six text parameters. The
// table keeps an empty row under ID 0, so its entry count is one more than
// the distinct row IDs (the executor reads that many IDs from 1000 on).

#include <string>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_TOWN_SKIT_FIELDS(I, S) \
    I(id) S(wait) S(cmd) S(param1) S(param2) S(param3) S(param4) S(param5) S(param6)

namespace DataBase {

class MasterTownSkit : public MasterBase {
public:
    MasterTownSkit();
    ~MasterTownSkit() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterTownSkit& empty();

    DATABASE_MASTER_TOWN_SKIT_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterTownSkitArray : public MasterBaseArray {
public:
    MasterTownSkitArray();
    ~MasterTownSkitArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterTownSkit* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterTownSkit>(id, dummy); }
};

}  // namespace DataBase
