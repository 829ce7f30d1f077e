/*
 * Collects search results and raises one counter per append, so the two counts add up to the list
 * size that isTargetBuilding compares against.
 */
#include "Battle/Simulation/FindChrInfo.h"

namespace Battle {

FindChrInfoArray::~FindChrInfoArray() = default;

void FindChrInfoArray::clear() {
    infos.clear();
    chrCount = 0;
    buildingCount = 0;
}

void FindChrInfoArray::appendChr(const FindChrInfo& info) {
    makeRoom();
    infos.push_back(info);
    ++chrCount;
}

void FindChrInfoArray::appendBuilding(const FindChrInfo& info) {
    makeRoom();
    infos.push_back(info);
    ++buildingCount;
}

}  // namespace Battle
