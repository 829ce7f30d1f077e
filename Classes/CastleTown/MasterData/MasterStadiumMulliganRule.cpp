/*
 * Loads mulligan rules into a table keyed by "id" and lists the rule IDs of one group. Groups have
 * no index of their own, so that listing scans the whole table.
 */
#include "CastleTown/MasterData/MasterStadiumMulliganRule.h"

namespace DataBase {

MasterStadiumMulliganRule::MasterStadiumMulliganRule() { clear(); }

MasterStadiumMulliganRule::~MasterStadiumMulliganRule() = default;

void MasterStadiumMulliganRule::clear() {
    DATABASE_MASTER_STADIUM_MULLIGAN_RULE_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterStadiumMulliganRule::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_STADIUM_MULLIGAN_RULE_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterStadiumMulliganRule& MasterStadiumMulliganRule::empty() {
    static const MasterStadiumMulliganRule record;
    return record;
}

MasterStadiumMulliganRuleArray::MasterStadiumMulliganRuleArray() = default;

MasterStadiumMulliganRuleArray::~MasterStadiumMulliganRuleArray() { releaseAll(); }

bool MasterStadiumMulliganRuleArray::initWithJsonText(const char* begin, const char* end) {
    // The key function makes "id" the table key; the text is the label for the message about an ID
    // that overwrites another.
    return loadRecords<MasterStadiumMulliganRule>(
        begin, end, [](const MasterStadiumMulliganRule& r) { return r.id; },
        "DataBase::MasterStadiumMulliganRuleArray : Overwrite ID=");
}

void MasterStadiumMulliganRuleArray::setMasterStadiumMulligunRuleID(std::vector<int>& out, int groupID) const {
    // Must come before the clear: a negative group leaves the caller's list as it was, while an
    // unknown group from 0 up empties it.
    if (groupID < 0) return;
    out.clear();
    for (const auto& entry : mRecords) {
        const auto& rule = static_cast<const MasterStadiumMulliganRule&>(*entry.second);
        // Copies the ID rather than the record's address, so the list stays usable after the table
        // is released.
        if (rule.groupID == groupID) out.push_back(rule.id);
    }
}

}  // namespace DataBase
