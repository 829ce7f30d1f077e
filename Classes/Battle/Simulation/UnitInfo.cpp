#include "Battle/Simulation/UnitInfo.h"

namespace DataBase {

void PowerParam::scaleFloat(float) {}

UnitInfo::UnitInfo() = default;

UnitInfo::UnitInfo(const UnitInfo& other) { *this = other; }

UnitInfo& UnitInfo::operator=(const UnitInfo& other) {
    if (this == &other) return *this;
    return *this;
}

UnitInfo::~UnitInfo() = default;

}  // namespace DataBase
