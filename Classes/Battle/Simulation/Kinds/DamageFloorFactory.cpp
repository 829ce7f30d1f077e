#include "Battle/Simulation/Kinds/DamageFloorFactory.h"

#include "Battle/Simulation/DamageFloorParam.h"

namespace BtlServer {

namespace {

DamageFloorParam* makePlain() { return new DamageFloorParam(); }

const DamageFloorFactory::TypeEntry kTypeTable[] = {
    {1, "DamageFloorParamCrack", makePlain},
    {2, "DamageFloorParamBurning", makePlain},
    {3, "DamageFloorParamSandworm", makePlain},
    {4, "DamageFloorUncle", makePlain},
    {5, "DamageFloorNKH", makePlain},
    {6, "DamageFloorSuccubusBall", makePlain},
    {7, "DamageFloorBurning2", makePlain},
    {8, "DamageFloorLantern", makePlain},
    {9, "DamageFloorBurning3", makePlain},
    {10, "DamageFloorShiningSpear", makePlain},
    {11, "DamageFloorFoods", makePlain},
    {12, "DamageFloorBomSkill", makePlain},
    {13, "DamageFloorBlueDragonStartPillar", makePlain},
    {14, "DamageFloorBlueDragonSkillPillar", makePlain},
    {15, "DamageFloorKor", makePlain},
    {16, "DamageFloorStn", makePlain},
    {17, "DamageFloorKng", makePlain},
    {18, "DamageFloorQbe", makePlain},
    {19, "DamageFloorNbb", makePlain},
    {20, "DamageFloorCap", makePlain},
    {21, "DamageFloorLilith", makePlain},
    {22, "DamageFloorOniBeans", makePlain},
    {23, "DamageFloorChibiBlue", makePlain},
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
    count = sizeof(kTypeTable) / sizeof(kTypeTable[0]);
    return kTypeTable;
}

}  // namespace BtlServer
