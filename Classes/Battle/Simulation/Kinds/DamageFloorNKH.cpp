/*
 * Drives a beam through waiting, firing, growing and ended states, with at most one transition per
 * update. Firing loads the power, length and knock-back and resets the beam's counters, so
 * initBeam() must come before any step. Each step notifies the clients, damages the area covered
 * so far and sets the frame that the next step must pass. After the last step, one more update
 * erases the floor.
 */
#include "Battle/Simulation/Kinds/DamageFloorNKH.h"

#include <algorithm>

#include "Battle/Simulation/Kinds/FloorKind.h"
#include "CastleTown/MasterData/MasterBtlField.h"

namespace BtlServer {

namespace {
constexpr int kDamageType = 2;

// Gives null for an invalid record as well as a missing one, so the caller needs a single test
// before it falls back to its defaults.
const DataBase::MasterBtlField* fieldRecord(const BattleData* world) {
    const DataBase::MasterData* md = BattleData::MDPtr();
    if (!world || !md) return nullptr;
    const DataBase::MasterBtlField* field = md->mMasterBtlFieldArray.getMasterBtlField(world->getFieldInfo().btlFldID);
    return field && field->isValid() ? field : nullptr;
}
}  // namespace

const int DamageFloorNKH::kBeamFrames[kBeamTableSize] = {18, 22, 26, 30, 34, 38, 42, 45, 48, 51, 54,
                                                         57, 59, 61, 62, 63, 64, 65, 66, 67, 68, 68};

void DamageFloorNKH::update() {
    if (!battleData || isErase) return;
    switch (nkhState) {
    case kStateWaiting:
        if (++waitFrames >= kWaitUpdates) nkhState = kStateFiring;
        break;
    case kStateFiring:
        initBeam();
        sendCmdPlayAtk();
        nkhState = kStateBeam;
        break;
    case kStateBeam:
        ++beamFrame;
        if (beamFrame > beamWait && procBeamUpdate()) nkhState = kStateEnded;
        break;
    default:
        isErase = true;
        break;
    }
}

void DamageFloorNKH::initBeam() {
    if (const DataBase::MasterBtlField* field = fieldRecord(battleData)) {
        beamPower = floors::fixedPower(field->param2);
        beamLength = field->param3;
        knockBackCells = field->param4;
    } else {
        beamPower = powAtk;
        beamLength = kDefaultBeamLength;
        knockBackCells = kDefaultKnockBackCells;
    }
    beamStep = 0;
    hitList.clear();
    beamFrame = 0;
    beamWait = kBeamFrames[0];
}

bool DamageFloorNKH::procBeamUpdate() {
    const int s = beamStep;
    beamStep = s + 1;
    sendCmdBeamEffectOnGround(s + 2);
    // The first two steps reach two rows to each side, later ones one. The area grows by s from a
    // fixed cell, so cells already covered are tested again at each step.
    const int rows = beamStep <= 2 ? 2 : 1;
    damageOfBeam(IXYH(myIPos.x + 2, myIPos.y, myIPos.h), Battle::IChrSize(s, 2, rows, rows));
    if (beamStep >= beamLength) {
        beamStep = 0;
        beamLength = 0;
        return true;
    }
    // The steps keep the timetable's rhythm: the next one is due the
    // table's difference after this one, at least a frame.
    const int gap = beamStep < kBeamTableSize ? kBeamFrames[beamStep] - kBeamFrames[beamStep - 1] : 1;
    // The first step runs at beam frame 19, past the wait of 18; the gap 22 - 18 = 4 gives 19 - 1
    // + 4 = 22, so the next runs at 23. The table's last two entries are equal, and the minimum of
    // 1 still moves the wait on.
    beamWait = beamFrame - 1 + std::max(1, gap);
    return false;
}

void DamageFloorNKH::damageOfBeam(const IXYH& cell, const Battle::IChrSize& area) {
    std::vector<Object*> found;
    battleData->enumerateChrParamOfOverlapEnemyUnit(found, cell, *this, area, true, nullptr);
    for (unsigned id : floors::idsOf(found)) {
        if (floors::contains(hitList, id)) continue;
        // Listed before the target test: a unit that cannot be attacked at first contact is not
        // hit by this beam later either.
        hitList.push_back(id);
        ChrParam* unit = battleData->getChrParam(id);
        if (!unit || !unit->isTargetOfAttack(static_cast<int>(chrID))) continue;
        unit->setSkillBrowCell(knockBackCells, IXYH(-1, 0, 0));
        unit->damageToAttack(chrID, kBeamUnitID, beamPower, floors::dmg(kDamageType), true, false);
    }
}

void DamageFloorNKH::sendCmdPlayAtk() { noticeDamageFloorEffect(0, 0, 0, 0); }

void DamageFloorNKH::sendCmdBeamEffectOnGround(int cells) { noticeDamageFloorEffect(1, cells, 0, 0); }

}  // namespace BtlServer
