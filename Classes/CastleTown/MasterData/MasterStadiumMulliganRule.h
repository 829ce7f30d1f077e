#pragma once
// Stadium mulligan rules, keyed by "id". The master-data owner never creates
// this table.

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

// clang-format off
#define DATABASE_MASTER_STADIUM_MULLIGAN_RULE_FIELDS(I, S) \
    I(id) I(groupID) I(randomDeckType) I(variation) I(unitLSizeMin) I(unitLSizeMax)
// clang-format on

namespace DataBase {

class MasterStadiumMulliganRule : public MasterBase {
public:
    MasterStadiumMulliganRule();
    ~MasterStadiumMulliganRule() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterStadiumMulliganRule& empty();

    DATABASE_MASTER_STADIUM_MULLIGAN_RULE_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterStadiumMulliganRuleArray : public MasterBaseArray {
public:
    MasterStadiumMulliganRuleArray();
    ~MasterStadiumMulliganRuleArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterStadiumMulliganRule* getRecord(int id, bool dummy) const {
        return recordOrEmpty<MasterStadiumMulliganRule>(id, dummy);
    }
    // `out` = the "id" of every rule of the group, in key order; nothing at
    // all for a group below 0. (The name is spelled "Mulligun".)
    void setMasterStadiumMulligunRuleID(std::vector<int>& out, int groupID) const;
};

}  // namespace DataBase
