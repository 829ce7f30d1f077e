#include "Battle/Server/BattleServerFacilitator.h"

#include <cstddef>

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/EventBase.h"

namespace BtlServer {

BattleServerFacilitator::BattleServerFacilitator() = default;

BattleServerFacilitator::~BattleServerFacilitator() { releaseAllEvent(); }

void BattleServerFacilitator::pushBackEvent(EventBase* event) {
    if (event) events.push_back(event);
}

void BattleServerFacilitator::releaseAllEvent() {
    // Deleting may not queue more, but take the list first so it cannot grow under us.
    std::vector<EventBase*> doomed;
    doomed.swap(events);
    for (EventBase* event : doomed) delete event;
}

int BattleServerFacilitator::execAllEvent(BattleData* world) {
    // Only what was queued before this call runs now, at most the limit.
    const size_t count = events.size() < static_cast<size_t>(kMaxEventsPerExec)
                             ? events.size()
                             : static_cast<size_t>(kMaxEventsPerExec);
    std::vector<EventBase*> batch(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(count));
    events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(count));
    for (size_t i = 0; i < batch.size(); ++i) {
        batch[i]->exec(world);
        delete batch[i];
        batch[i] = nullptr;
    }
    return static_cast<int>(count);
}

void BattleServerFacilitator::sendCmdBuildBuilding(BuildingParam* building) {
    if (!building) return;
    BattleServerCmd::CmdBuildBuilding cmd(building->getChrID(), building->getTeamIndexOfObj(),
                                          building->getBuildingType(), building->getMaxHp(), building->variant,
                                          building->getMyIPos());
    cmd.sendCmd(building->getServerInstance());
}

bool BattleServerFacilitator::isFasterSummonParamUp(BattleData*, int) const { return fasterSummonParamUp; }

void BattleServerFacilitator::setFasterSummonValues(int atkPermil, int defPermil, int hpPermil, int skillPercent) {
    fasterSummonAtkPermil = atkPermil;
    fasterSummonDefPermil = defPermil;
    fasterSummonHpPermil = hpPermil;
    fasterSummonSkillPercent = skillPercent;
}

}  // namespace BtlServer
