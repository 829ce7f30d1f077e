/*
 * Fills a creation request from a battle unit: default items and team first, then model name, sex
 * and equipment read from the unit. The defaults have to go in first so that the unit's own items
 * can replace them.
 */
#include "Animation/BattleCreateInfo.h"

#include "Battle/Simulation/UnitInfo.h"

namespace Battle {

void MakeAEAnmCreateInfo(AEAnm::CreateInfo& info, const DataBase::UnitInfo* unit, bool teamA, bool addDefaultFace) {
    info.addEquipItem("Main", 1);
    info.addEquipItem("Body", 1);
    info.addEquipItem("Head", 1);
    info.setTeam(teamA ? 1 : 2);
    // Without a unit, the model name and sex stay as the caller left them in info.
    if (!unit) return;
    const std::string model = unit->getModelCode().getStr();
    info.setModelName(model);
    const int sex = unit->getSex();
    if (sex == 1 || sex == 2) info.setSex(sex);
    bool hasFace = false;
    for (const DataBase::ModelEquipInfo& equip : unit->getModelEquip()) {
        const std::string location = equip.position.getStr();
        info.addEquipItem(location, equip.index);
        hasFace = hasFace || location == "Face";
    }
    if (addDefaultFace && !hasFace && (model == "HUM" || model == "FIT" || model == "ARC" || model == "MAG")) {
        info.addEquipItem("Face", 99);
    }
}

}  // namespace Battle
