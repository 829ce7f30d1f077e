/*
 * Turns a floor type number into a new floor object through one constant table. create asks
 * findType for the row and calls the maker stored in it; getTypeTable hands out the same rows with
 * their number. Nothing here changes at run time, and a type without a row comes back as null, not
 * as some default floor.
 */
#include "Battle/Simulation/Kinds/DamageFloorFactory.h"

#include "Battle/Simulation/DamageFloorParam.h"
#include "Battle/Simulation/Kinds/DamageFloorBomSkill.h"
#include "Battle/Simulation/Kinds/DamageFloorBurning.h"
#include "Battle/Simulation/Kinds/DamageFloorCap.h"
#include "Battle/Simulation/Kinds/DamageFloorChibiBlue.h"
#include "Battle/Simulation/Kinds/DamageFloorKng.h"
#include "Battle/Simulation/Kinds/DamageFloorKor.h"
#include "Battle/Simulation/Kinds/DamageFloorLantern.h"
#include "Battle/Simulation/Kinds/DamageFloorNKH.h"
#include "Battle/Simulation/Kinds/DamageFloorOniBeans.h"
#include "Battle/Simulation/Kinds/DamageFloorParamCrack.h"
#include "Battle/Simulation/Kinds/DamageFloorParamSandworm.h"
#include "Battle/Simulation/Kinds/DamageFloorPillar.h"
#include "Battle/Simulation/Kinds/DamageFloorQbe.h"
#include "Battle/Simulation/Kinds/DamageFloorShiningSpear.h"
#include "Battle/Simulation/Kinds/DamageFloorStn.h"
#include "Battle/Simulation/Kinds/DamageFloorSuccubusBall.h"
#include "Battle/Simulation/Kinds/DamageFloorUncle.h"
// Floors that heal, feed and summon.
#include "Battle/Simulation/Kinds/DamageFloorFoods.h"
#include "Battle/Simulation/Kinds/DamageFloorLilith.h"
#include "Battle/Simulation/Kinds/DamageFloorNbb.h"

namespace BtlServer {

namespace {

// One instance per class gives plain functions of the same signature, which the table can store.
// It needs the full class, hence the includes, and a constructor without arguments; the start or
// initialize call that some floors need is left to the caller.
template <class Kind>
DamageFloorParam* make() {
    return new Kind();
}

// The number must fit the class built: DamageFloorFoods casts a floor to DamageFloorOniBeans on
// the strength of its type number alone. Lookup compares the type field, so the order of rows is
// free and, with a duplicate, the first row would win.
const DamageFloorFactory::TypeEntry kTypeTable[] = {
    {1, "DamageFloorParamCrack", make<DamageFloorParamCrack>},
    {2, "DamageFloorParamBurning", make<DamageFloorParamBurning>},
    {3, "DamageFloorParamSandworm", make<DamageFloorParamSandworm>},
    {4, "DamageFloorUncle", make<DamageFloorUncle>},
    {5, "DamageFloorNKH", make<DamageFloorNKH>},
    {6, "DamageFloorSuccubusBall", make<DamageFloorSuccubusBall>},
    {7, "DamageFloorBurning2", make<DamageFloorBurning2>},
    {8, "DamageFloorLantern", make<DamageFloorLantern>},
    {9, "DamageFloorBurning3", make<DamageFloorBurning3>},
    {10, "DamageFloorShiningSpear", make<DamageFloorShiningSpear>},
    {11, "DamageFloorFoods", make<DamageFloorFoods>},
    {12, "DamageFloorBomSkill", make<DamageFloorBomSkill>},
    {13, "DamageFloorBlueDragonStartPillar", make<DamageFloorBlueDragonStartPillar>},
    {14, "DamageFloorBlueDragonSkillPillar", make<DamageFloorBlueDragonSkillPillar>},
    {15, "DamageFloorKor", make<DamageFloorKor>},
    {16, "DamageFloorStn", make<DamageFloorStn>},
    {17, "DamageFloorKng", make<DamageFloorKng>},
    {18, "DamageFloorQbe", make<DamageFloorQbe>},
    {19, "DamageFloorNbb", make<DamageFloorNbb>},
    {20, "DamageFloorCap", make<DamageFloorCap>},
    {21, "DamageFloorLilith", make<DamageFloorLilith>},
    {22, "DamageFloorOniBeans", make<DamageFloorOniBeans>},
    {23, "DamageFloorChibiBlue", make<DamageFloorChibiBlue>},
};

}  // namespace

const DamageFloorFactory::TypeEntry* DamageFloorFactory::findType(int type) {
    if (!DataBase::IsValidDamageFloorType(type)) return nullptr;
    for (const TypeEntry& entry : kTypeTable) {
        if (entry.type == type) return &entry;
    }
    return nullptr;
}

DamageFloorParam* DamageFloorFactory::create(int type) {
    const TypeEntry* entry = findType(type);
    return entry ? entry->make() : nullptr;
}

const DamageFloorFactory::TypeEntry* DamageFloorFactory::getTypeTable(size_t& count) {
    // Taken from the array itself, so an added row is counted without a change here; now it gives
    // 23.
    count = sizeof(kTypeTable) / sizeof(kTypeTable[0]);
    return kTypeTable;
}

}  // namespace BtlServer
