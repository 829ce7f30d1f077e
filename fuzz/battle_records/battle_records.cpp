// The battle records that travel as JSON in server commands and results (the
// field, costs, keen, team, leader, mulligan and frame records): arbitrary
// bytes parsed and read by each record. Nothing may crash; a record written
// and read back must write the same text again. The pause, unit and bullet
// records and the lift and event sets are battle_pause_records': one target
// for all of them spent most of an input allocating.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../RecordRoundTrip.h"
#include "Battle/Simulation/BattleCost.h"
#include "Battle/Simulation/BattleRecords.h"
#include "Battle/Simulation/FieldInfo.h"
#include "Battle/Simulation/KeenActionCounter.h"
#include "Battle/Simulation/LeaderStatusEffect.h"
#include "Battle/Simulation/MulliganRule.h"
#include "Battle/Simulation/TeamParamOfBattleData.h"
#include "Util/JsonValue.h"

namespace {

using fuzzrecords::check;
using fuzzrecords::roundTrip;

void readAll(const Json::Value& v) {
    roundTrip<Battle::FieldInfo>(
        v, [](const Battle::FieldInfo& r, Json::Value& o) { check(r.setToJsonValue(o)); },
        [](Battle::FieldInfo& r, const Json::Value& i) {
            r.initByJson(i);
            check(r.btlSec != 0);
            for (int x : {-1, 0, r.iLTrr, r.getFieldWidth() / 2, r.getFieldWidth()}) {
                r.isLTerritory(x, 0);
                r.isGlacis(x, r.iDepth - 1);
                r.isRTerritory(x, r.iDepth);
                r.isLHalf(x, 1);
                r.isRHalf(x, 1);
            }
        });
    roundTrip<Battle::t_FieldInfo>(
        v, [](const Battle::t_FieldInfo& r, Json::Value& o) { r.setToJsonValue(o); },
        [](Battle::t_FieldInfo& r, const Json::Value& i) { r.initByJson(i); });
    roundTrip<BattleCost>(
        v, [](const BattleCost& r, Json::Value& o) { r.getToJsonValue(o); },
        [](BattleCost& r, const Json::Value& i) {
            r.setByJson(i);
            BattleCost stepped = r;
            for (int k = 0; k < 3; ++k) stepped.recoverWithCount(2);
            stepped.add(stepped.max);
            stepped.sub(stepped.have);
        });
    roundTrip<Battle::KeenCalcFactor>(
        v, [](const Battle::KeenCalcFactor& r, Json::Value& o) { r.getToJsonValue(o); },
        [](Battle::KeenCalcFactor& r, const Json::Value& i) { r.setByJson(i); });
    roundTrip<Battle::KeenActionCounter>(
        v, [](const Battle::KeenActionCounter& r, Json::Value& o) { r.getToJsonValue(o); },
        [](Battle::KeenActionCounter& r, const Json::Value& i) {
            r.setByJson(i);
            check(r.arSteel.size <= Battle::KeenActionCounter::BoxSkillLvCount::kMaxEntries);
            Json::Value array(Json::arrayValue);
            r.getSkillLvCountForActCmdResult(array);
            r.getDefeatUnitCount();
        });
    roundTrip<Battle::TeamParamOfBattleData>(
        v, [](const Battle::TeamParamOfBattleData& r, Json::Value& o) { r.getToJsonValue(o); },
        [](Battle::TeamParamOfBattleData& r, const Json::Value& i) {
            r.setByJson(i);
            // The keen of whatever arrived, against factors from the same bytes
            // (on a copy: the keen it sets is part of the written form).
            Battle::KeenCalcFactor f;
            f.setByJson(i);
            Battle::TeamParamOfBattleData scored = r;
            scored.updateGetKeen(f);
        });
    roundTrip<Battle::LeaderStatusEffect>(
        v, [](const Battle::LeaderStatusEffect& r, Json::Value& o) { r.getToJsonValue(o); },
        [](Battle::LeaderStatusEffect& r, const Json::Value& i) { r.setByJson(i); });
    roundTrip<Battle::MulliganRule>(
        v, [](const Battle::MulliganRule& r, Json::Value& o) { r.getToJsonValue(o); },
        [](Battle::MulliganRule& r, const Json::Value& i) {
            r.setByJson(i);
            r.getMulliganCount(10000);
            r.getMulliganCountByEventNotDependLeader();
        });
    roundTrip<Battle::TeamInfo>(
        v, [](const Battle::TeamInfo& r, Json::Value& o) { r.getToJsonValue(o); },
        [](Battle::TeamInfo& r, const Json::Value& i) { r.setByJson(i); });
    roundTrip<Battle::FrameParam>(
        v, [](const Battle::FrameParam& r, Json::Value& o) { r.getToJsonValue(o); },
        [](Battle::FrameParam& r, const Json::Value& i) { r.setByJson(i); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzrecords::readInputAndMembers(data, size, readAll);
}
