/*
 * Loads the help entries by id and regroups them on request into nested maps, by category and then
 * by sort number. The regrouped result is built anew on each call.
 */
#include "CastleTown/MasterData/MasterFaq.h"

namespace DataBase {

MasterFaq::MasterFaq() { clear(); }

MasterFaq::~MasterFaq() = default;

void MasterFaq::clear() {
    DATABASE_MASTER_FAQ_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterFaq::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_FAQ_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterFaq& MasterFaq::empty() {
    static const MasterFaq record;
    return record;
}

MasterFaqArray::MasterFaqArray() = default;

MasterFaqArray::~MasterFaqArray() { releaseAll(); }

bool MasterFaqArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterFaq>(begin, end, [](const MasterFaq& r) { return r.id; }, nullptr);
}

std::map<int, MasterFaq::GROUP_RECORD> MasterFaqArray::getRecord() const {
    std::map<int, MasterFaq::GROUP_RECORD> groups;
    for (const auto& entry : mRecords) {
        if (entry.first <= 0) continue;
        const auto& r = static_cast<const MasterFaq&>(*entry.second);
        if (r.id <= 0) continue;
        // The initializers are positional and must follow the member order of ONE_RECORD. The
        // strings are copied, so the result stays valid after the table is gone. If IDs 4 and 9
        // share group 2 and sort 1, only 9 remains.
        groups[r.groupID][r.sort] = MasterFaq::ONE_RECORD{r.titleID, r.jumpGroupID, r.bodyTextID, r.groupID, r.sort, r.id};
    }
    return groups;
}

}  // namespace DataBase
