#pragma once
// What the unit kinds share beside the unit's own hooks: the kind's skill
// record (only while the unit's skill carries the kind's number), the skill
// power, the wait that holds a unit during its skill, and the strike on a
// list of found objects that tolerates objects going away under it.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/MasterData/MasterSkill.h"

namespace BtlServer {
namespace kinds {

// The gate's moments at an attack and on a hit taken.
constexpr int kWhenAttack = 1;
constexpr int kWhenDamaged = 2;
// Skill damage types.
constexpr Battle::DmgType kDmgSkill = static_cast<Battle::DmgType>(2);
constexpr Battle::DmgType kDmgSkillArea = static_cast<Battle::DmgType>(14);
constexpr Battle::DmgType kDmgSkillToss = static_cast<Battle::DmgType>(30);

// The record's skill when it is the kind's; null otherwise (another skill,
// or no record), so the kind then behaves as a plain unit.
inline const DataBase::MasterSkill* skillOfKind(const DataBase::UnitInfo* info, int kind) {
    const DataBase::MasterSkill* skill = info ? info->getMasterSkill() : nullptr;
    return skill && skill->nskillAction == kind ? skill : nullptr;
}

inline DataBase::PowerParam scaledPower(const ChrParam& unit, int percent) {
    DataBase::PowerParam power = unit.getPowAtk();
    power.scaleWithPercent(percent);
    return power;
}

// The think wait, which always clears the pending special think.
inline void holdThink(ChrParam& unit, int frames) {
    unit.thinkWaitFrame = frames;
    unit.thinkSpecial = false;
}

// The plain start of a skill in place of an attack: one use spent, the
// kind's step after its start frames, the start step sent and the unit held
// for its post wait. Null (nothing done) unless the unit's skill is the
// kind's and the gate at the attack passes.
inline const DataBase::MasterSkill* startSkillInPlaceOfAttack(ChrParam& unit, const DataBase::UnitInfo* info,
                                                               int kind, int startStep) {
    const DataBase::MasterSkill* skill = skillOfKind(info, kind);
    if (!skill || !unit.isUsefulSkill(info, kWhenAttack)) return nullptr;
    unit.decNeoSkillCount();
    unit.skillAction = kind;
    unit.setNeoSkillWaitFrame(skill->nskillStartFrame);
    unit.noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kind), startStep, 0, 0);
    holdThink(unit, skill->nskillPostWaitFrame);
    return skill;
}

// A unit left in the air with no skill step pending comes down where it is.
constexpr int kSafeLandingFrame = 10;
inline void landSafely(ChrParam& unit, int walkKind) {
    const IXYH& at = unit.getMyIPos();
    unit.eventWalkSpecial(IXYH(at.x, at.y, 0), kSafeLandingFrame, walkKind);
    unit.flying = false;
    unit.setCancelMoveAction(false);
    holdThink(unit, kSafeLandingFrame + 1);
}

// The IDs of found objects: a strike may end an object, so each is looked up again.
inline std::vector<unsigned> idsOf(const std::vector<Object*>& found) {
    std::vector<unsigned> ids;
    ids.reserve(found.size());
    for (const Object* object : found) {
        if (object) ids.push_back(object->getChrID());
    }
    return ids;
}

// The ghost kind in its lasting skill state, which some strikes always reach.
constexpr int kGhostKind = 52;
// The kind's own lasting state, as the skill-state hooks name it.
constexpr DataBase::ConditionIndex kOwnLastingState = static_cast<DataBase::ConditionIndex>(0);
inline bool isGhostInLastingState(const ChrParam& unit) {
    return unit.getNeoSkillAction() == kGhostKind && unit.isConditionSkill(kOwnLastingState);
}

// Adds the ID to the hit list; false when it was already there.
inline bool joinHitList(std::vector<unsigned>& hits, unsigned id) {
    for (unsigned hit : hits) {
        if (hit == id) return false;
    }
    hits.push_back(id);
    return true;
}

// Strikes the objects in the ellipse around `centre` (buildings too) with
// `power`, each looked up again; `admits(target)` says which are struck.
template <class Admits>
inline void strikeInEllipse(ChrParam& striker, const IXYH& centre, float rx, float ry,
                            const DataBase::PowerParam& power, Battle::DmgType type, Admits admits) {
    BattleData* world = striker.getBattleData();
    if (!world) return;
    std::vector<Object*> found;
    world->enumerateChrParamOfOverlapCircle(found, centre, striker, rx, ry, true, nullptr);
    for (unsigned id : idsOf(found)) {
        Object* target = world->getObject(id);
        if (!target || !admits(*target)) continue;
        target->damageToAttack(striker.getChrID(), striker.getMasterUnitID(), power, type, false, false);
    }
}

// The cell of another object as the unit sees it (mirrored for the other side).
inline IXYH seenBy(const Object& self, const Object& other) {
    return other.getTeamIndexOfObj() == self.getTeamIndexOfObj() ? other.getMyIPos() : other.getMyIPosOnEnemy();
}

// Tells the clients of a unit that another unit made ("cteU"); kinds that
// pass a code in the height give it as `cell.h`.
inline void announceMadeUnit(const ChrParam& maker, const ChrParam& made, const IXYH& cell) {
    BattleServerCmd::CmdCreateUnit cmd(maker.getUserID(), made.getChrID(), maker.getChrID(), made.getTeamIndexOfObj(),
                                       made.unitID, 0, cell);
    cmd.sendCmd(maker.getServerInstance());
}

// Resume members are outside input: an integer member is taken into
// [low, high], a flag only as a boolean; anything else leaves the value.
inline void readClamped(const Json::Value& json, const char* key, int32_t& out, int low, int high) {
    const Json::Value& v = json.isObject() ? json[key] : Json::Value::nullSingleton();
    if (v.isInt()) out = std::max(low, std::min(v.asInt(), high));
}
inline void readFlag(const Json::Value& json, const char* key, bool& out) {
    const Json::Value& v = json.isObject() ? json[key] : Json::Value::nullSingleton();
    if (v.isBool()) out = v.asBool();
}

// Resume links are outside input: a positive object number naming a unit
// of the world gives its chr ID, anything else 0.
inline unsigned unitOfObjectNumber(const BattleData* world, const Json::Value& value) {
    if (!world || !value.isInt()) return 0;
    const int number = value.asInt();
    if (number <= 0) return 0;
    const unsigned id = world->getChrIDWithObjectNumberForRestart(number);
    return world->getChrParam(id) ? id : 0;
}

}  // namespace kinds
}  // namespace BtlServer
