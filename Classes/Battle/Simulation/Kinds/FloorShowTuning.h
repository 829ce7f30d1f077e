#pragma once
// Timings that the rushing, lifting and bouncing floors share with their
// pictures on the client: the picture must keep the simulation's pace.

#include "Battle/Simulation/Kinds/ChrParamQbe.h"
#include "Battle/Simulation/Kinds/DamageFloorBomSkill.h"
#include "Battle/Simulation/Kinds/DamageFloorKng.h"
#include "Battle/Simulation/Kinds/DamageFloorQbe.h"

namespace BattleChr {

// The rush: take-off, hover, then the run down the field's depth.
constexpr int QBE_TAKEOFF_WAIT_FRAME = 1;
constexpr int QBE_TAKEOFF_FRAME = 22;
constexpr int QBE_MOVE_WAIT_FRAME = 24;
constexpr int QBE_MOVE_LENGTH_NEAR = BtlServer::ChrParamQbe::kMoveLengthNear;
constexpr int QBE_MOVE_LENGTH_FAR = BtlServer::DamageFloorQbe::kMoveLengthFar;
// Frames per row of the run.
constexpr float QBE_MOVE_ONE_CELL_FRAME = 1.f / BtlServer::DamageFloorQbe::kMoveDamageDist;

// The lift and throw.
constexpr int KNG_THROW_WAIT_FRAME = BtlServer::DamageFloorKng::kThrowWaitFrame;
constexpr int KNG_LAST_JUMP_FRAME = BtlServer::DamageFloorKng::kLastJumpFrame;
constexpr int KNG_LIFT_CANCEL_MOVE_FRAME = BtlServer::DamageFloorKng::kLiftCancelMoveFrame;

// One bounce of the bomb.
constexpr int BOM_BOUND_MOVE_FRAME = BtlServer::DamageFloorBomSkill::kBoundMoveFrame;

static_assert(QBE_MOVE_LENGTH_NEAR == 4 && QBE_MOVE_LENGTH_FAR == 4, "rush lengths");
static_assert(KNG_THROW_WAIT_FRAME == 3 && KNG_LAST_JUMP_FRAME == 10 && KNG_LIFT_CANCEL_MOVE_FRAME == 10, "throw");
static_assert(BOM_BOUND_MOVE_FRAME == 14, "bounce");

}  // namespace BattleChr
