// One master file: arbitrary bytes loaded into the skill, leader skill,
// battle field and bullet tables, then the lookups that read what the loads
// derived (the unit tables are master_file's, the value tables
// master_value_tables').
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "../MasterText.h"
#include "CastleTown/MasterData/MasterData.h"
#include "engine/base/ResetRegistry.h"

using fuzzmaster::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzmaster::loadInput(data, size, [](DataBase::MasterData* m, const char* begin, const char* end) {
        using namespace DataBase;

        MasterSkillArray& skills = m->mMasterSkillArray;
        // The same bytes go to all four tables and the load results are not tested; where a table
        // ends up empty, its record loop does nothing.
        skills.initWithJsonText(begin, end);
        for (const auto& entry : skills.getRecordMap()) {
            const auto& s = static_cast<const MasterSkill&>(*entry.second);
            // Each record's own values must lead to a record, but only a non-null answer is asked
            // for, not the same record back.
            check(skills.getMasterSkill(entry.first, s.nskillLevel) != nullptr);
            check(skills.getMasterSkillWithNeoSkillAction(s.nskillAction, s.nskillParam1) != nullptr);
        }

        MasterLeaderSkillArray& leaders = m->mMasterLeaderSkillArray;
        leaders.initWithJsonText(begin, end);
        for (const auto& entry : leaders.getRecordMap()) {
            const MasterLeaderSkill* out[3];
            for (int ref = -1; ref <= 3; ++ref) check(leaders.getRecordWithLevel(ref, entry.first, 2) != nullptr);
            // The last argument matches the size of out, so the two have to change together.
            leaders.getLeaderSkillsWithBaseID(entry.first, 0, out, 3);
            check(leaders.getMasterLeaderSkill(entry.first, 1) != nullptr);
        }

        MasterBtlFieldArray& fields = m->mMasterBtlFieldArray;
        fields.initWithJsonText(begin, end);
        for (const auto& entry : fields.getRecordMap()) {
            const auto& f = static_cast<const MasterBtlField&>(*entry.second);
            for (int slot = 0; slot < MasterBtlField::kLocCount; ++slot) {
                const IRange& x = f.getLocRangeX(slot);
                // The order is checked first because a range such as 20 to 10 would admit no
                // position at all. Both ends count, so 5 to 5 allows only 5.
                check(x.min <= x.max);
                const int pos = f.getLocPosX(slot);
                check(pos >= x.min && pos <= x.max);
            }
            std::string key;
            // The key is made with no table and a count of 0, then handed straight to
            // getRuinBlkTbl.
            f.getRuinBlkStr(key, nullptr, 0);
            f.getRuinBlkTbl(key.c_str());
            f.getMasterDraculaSpotInfoPtr("SpotBase");
        }

        MasterBulletArray& bullets = m->mMasterBulletArray;
        bullets.initWithJsonText(begin, end);
        // These IDs are fixed rather than taken from the records, so a bullet must come back even
        // for -1 or when nothing was loaded. The low bit alternates the flag: ID 2 passes 0 to
        // getEffName and true to getHitEffName, ID 3 the reverse.
        for (int id = -1; id < 4; ++id) {
            const MasterBullet* b = bullets.getMasterBullet(id);
            check(b != nullptr);
            b->getEffName(id, id & 1);
            b->getHitEffName(id, !(id & 1));
            b->getLandSENameByMainEquip(id);
            b->getShotSENameByMainEquip(id);
        }

        // The tables are all an input set.
        engine::runStateReset("DataBase::MasterData");
    });
}
