// One master file: arbitrary bytes loaded into every kind of master table,
// then the lookups that read what the load derived.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterStadiumMulliganRule.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

namespace {

void quiet(const char*) {}

int anyCue(const char* name) { return static_cast<int>(std::string(name).size() % 3); }

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char kEmpty[1] = {0};
    const char* begin = data ? reinterpret_cast<const char*>(data) : kEmpty;
    const char* end = data ? begin + size : kEmpty;
    using namespace DataBase;
    MasterData* m = MasterData::sharedMasterData();

    MasterUnitParameter::setCueIDLookup(&anyCue);
    MasterUnitParameterArray& units = m->mMasterUnitParameterArray;
    if (units.initWithJsonText(begin, end)) check(units.getMasterUnitParameterWithID(0, false) != nullptr);
    units.setupVoice();
    for (const MasterUnitParameter* u = units.get1stMasterUnitParameter(); u; u = units.getNextMasterUnitParameter(u)) {
        std::vector<int> list;
        u->getWeakUnitTable(list);
        u->getAtkDownUnitTable(list);
        for (int g = -1; g <= 6; ++g) u->getVoiceID(g, g & 1);
        u->getChgEquipVoiceID(u->eggEqType);
        u->getSearchAreaStr(MasterUnitParameter::SearchArea(u->kind));
        u->getScaleOfAtkUpByCondition(u->kind);
        int atk, def, hp;
        units.getBattlePotentialParam(u->ID, {u->ID, 0}, &atk, &def, &hp);
        units.getBuguKibidangoPotentialParam(u->ID, {u->ID}, &atk, &def, &hp);
        units.getCslUnitScale(u->ID);
    }

    MasterSkillArray& skills = m->mMasterSkillArray;
    skills.initWithJsonText(begin, end);
    for (const auto& entry : skills.getRecordMap()) {
        const auto& s = static_cast<const MasterSkill&>(*entry.second);
        check(skills.getMasterSkill(entry.first, s.nskillLevel) != nullptr);
        check(skills.getMasterSkillWithNeoSkillAction(s.nskillAction, s.nskillParam1) != nullptr);
    }

    MasterLeaderSkillArray& leaders = m->mMasterLeaderSkillArray;
    leaders.initWithJsonText(begin, end);
    for (const auto& entry : leaders.getRecordMap()) {
        const MasterLeaderSkill* out[3];
        for (int ref = -1; ref <= 3; ++ref) check(leaders.getRecordWithLevel(ref, entry.first, 2) != nullptr);
        leaders.getLeaderSkillsWithBaseID(entry.first, 0, out, 3);
        check(leaders.getMasterLeaderSkill(entry.first, 1) != nullptr);
    }

    MasterUnitLevelArray& levels = m->mMasterUnitLevelArray;
    levels.initWithJsonText(begin, end);
    for (const MasterUnitParameter* u = units.get1stMasterUnitParameter(); u; u = units.getNextMasterUnitParameter(u))
        levels.getMatchedUnitLevelRecord(u->ID, u->eggKeen);
    levels.getMaxLevel();

    MasterBtlFieldArray& fields = m->mMasterBtlFieldArray;
    fields.initWithJsonText(begin, end);
    for (const auto& entry : fields.getRecordMap()) {
        const auto& f = static_cast<const MasterBtlField&>(*entry.second);
        for (int slot = 0; slot < MasterBtlField::kLocCount; ++slot) {
            const IRange& x = f.getLocRangeX(slot);
            check(x.min <= x.max);
            const int pos = f.getLocPosX(slot);
            check(pos >= x.min && pos <= x.max);
        }
        std::string key;
        f.getRuinBlkStr(key, nullptr, 0);
        f.getRuinBlkTbl(key.c_str());
        f.getMasterDraculaSpotInfoPtr("SpotBase");
    }

    MasterBulletArray& bullets = m->mMasterBulletArray;
    bullets.initWithJsonText(begin, end);
    for (int id = -1; id < 4; ++id) {
        const MasterBullet* b = bullets.getMasterBullet(id);
        check(b != nullptr);
        b->getEffName(id, id & 1);
        b->getHitEffName(id, !(id & 1));
        b->getLandSENameByMainEquip(id);
        b->getShotSENameByMainEquip(id);
    }

    MasterUnitBuguArray& bugu = m->mMasterUnitBuguArray;
    bugu.initWithJsonText(begin, end);
    for (const MasterUnitParameter* u = units.get1stMasterUnitParameter(); u; u = units.getNextMasterUnitParameter(u)) {
        float a, d, h;
        bugu.getTotalParams(u->ID, &a, &d, &h);
    }
    m->mMasterBuguKibidangoArray.initWithJsonText(begin, end);

    m->mMasterValueArray.initWithJsonText(begin, end);
    m->mMasterValueArray.getRecordFloat1000("", true);
    m->mMasterBattleValueArray.initWithJsonText(begin, end);
    m->mMasterDialogArray.initWithJsonText(begin, end);
    m->mMasterDialogArray.getRecordSearchID(0, true);
    m->mMasterGroupChatLeagueArray.initWithJsonText(begin, end);
    m->mMasterStadiumUnitArray.initWithJsonText(begin, end);
    MasterStadiumMulliganRuleArray rules;
    rules.initWithJsonText(begin, end);
    std::vector<int> ids;
    rules.setMasterStadiumMulligunRuleID(ids, 0);

    MasterRubyArray& ruby = m->mMasterRubyArray;
    ruby.initWithJsonText(begin, end);
    // Each amount without a curve logs a line: written to the terminal, the
    // lines took a good part of an input. The other tables still log there.
    engine::setLogSink(quiet);
    for (int amount : {-2147483647 - 1, -1, 0, 1, 99, 100000, 2147483647}) {
        ruby.calcRubyForKeen(amount);
        ruby.calcRubyForFood(amount);
        ruby.calcRubyForTime(amount);
        ruby.calcRubyForCastlePt(amount);
        ruby.calcRubyForDragonMedal(amount);
    }
    engine::setLogSink(nullptr);
    m->mMasterSubdueArray.initWithJsonText(begin, end);

    // What an input set: the tables and the cue lookup.
    engine::runStateReset("DataBase::MasterData");
    engine::runStateReset("DataBase::MasterUnitParameter cue lookup");
    return 0;
}
