/*
 * Loads raid-stage records from JSON text into a table keyed by stageID, then lists the stages of
 * one raid by scanning that table.
 */
#include "CastleTown/MasterData/MasterSubdueStage.h"

#include "Util/JsonValue.h"

namespace DataBase {

MasterSubdueStage::MasterSubdueStage() { clear(); }

MasterSubdueStage::~MasterSubdueStage() = default;

void MasterSubdueStage::clear() {
    DATABASE_MASTER_SUBDUE_STAGE_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
    for (int& slot : equip) slot = 0;
}

bool MasterSubdueStage::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_SUBDUE_STAGE_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    const Json::Value& values = Util::JsonValue::member(element, "equip");
    // A missing, non-array or empty "equip" leaves the slots as they were, which is zero after
    // clear(). Otherwise every slot is rewritten: [7, 9] gives 7, 9, 0, and elements past the
    // third are ignored.
    if (values.isArray() && values.size() > 0) {
        for (int i = 0; i < kEquipSlots; ++i) {
            equip[i] = 0;
            if (static_cast<Json::ArrayIndex>(i) < values.size())
                MasterLoad::readValue(values[static_cast<Json::ArrayIndex>(i)], equip[i]);
        }
    }
    return true;
}

const MasterSubdueStage& MasterSubdueStage::empty() {
    static const MasterSubdueStage record;
    return record;
}

MasterSubdueStageArray::MasterSubdueStageArray() = default;

MasterSubdueStageArray::~MasterSubdueStageArray() { releaseAll(); }

bool MasterSubdueStageArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterSubdueStage>(begin, end, [](const MasterSubdueStage& r) { return r.stageID; }, nullptr, false);
}

// Scans the whole table, since no index by subdueID is kept. The result counts what the caller
// already had in the list: 2 old entries plus 3 matches return 5.
int MasterSubdueStageArray::enumerateStageIDWithSubdueID(int subdueID, std::vector<int>& out) const {
    for (const auto& entry : mRecords)
        if (static_cast<const MasterSubdueStage*>(entry.second.get())->subdueID == subdueID) out.push_back(entry.first);
    return static_cast<int>(out.size());
}

}  // namespace DataBase
