#include "Battle/Server/BattleServerFacilitator.h"

#include <algorithm>
#include <memory>

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BattleRule.h"
#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/EventBase.h"
#include "CastleTown/MasterData/MasterData.h"

namespace BtlServer {

namespace {

// The batched commands go out through the world's host.
BattleServerInstance* hostOf(BattleData* world) { return world ? world->getServerInstance() : nullptr; }

}  // namespace

BattleServerFacilitator::BattleServerFacilitator() {
    const DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    useWalkArray = Battle::GetMasterBattleValueGetInt(master, "USE_SHORT_SERVERCMD_UNIT_WALK_ARRAY", 0) > 0;
    useAttackArray = Battle::GetMasterBattleValueGetInt(master, "USE_SHORT_SERVERCMD_START_ATK_ARRAY", 0) > 0;
}

BattleServerFacilitator::~BattleServerFacilitator() { releaseAllEvent(); }

void BattleServerFacilitator::pushBackEvent(EventBase* event) {
    if (event) events.push_back(event);
}

void BattleServerFacilitator::releaseAllEvent() {
    // Take the lists first, so a deleted event cannot change them under us.
    std::vector<EventBase*> doomed;
    doomed.swap(events);
    std::deque<EventBase*> carried;
    carried.swap(defaultEvents);
    for (EventBase* event : carried) delete event;
    for (EventBase* event : doomed) delete event;
}

int BattleServerFacilitator::execAllEvent(BattleData* world) {
    // Sort what was queued since the last call; anything queued from here on
    // waits for the next call.
    std::vector<EventBase*> staged;
    staged.swap(events);
    std::vector<Event_Walk*> walks;
    std::vector<Event_Attack*> attacks;
    for (EventBase* event : staged) {
        if (useWalkArray && event->classEvent_Walk()) {
            walks.push_back(event->classEvent_Walk());
        } else if (useAttackArray && event->classEvent_Attack()) {
            attacks.push_back(event->classEvent_Attack());
        } else {
            defaultEvents.push_back(event);
        }
    }

    if (defaultEvents.empty()) {
        ++idleEventFrameCount;
    } else {
        idleEventFrameCount = 0;
        maxEventListSize = std::max(maxEventListSize, static_cast<int>(defaultEvents.size()));
    }
    int ran = 0;
    // One by one from the front: each leaves the list before it runs.
    while (!defaultEvents.empty() && ran < kMaxEventsPerExec) {
        std::unique_ptr<EventBase> event(defaultEvents.front());
        defaultEvents.pop_front();
        event->exec(world);
        ++ran;
    }

    {
        BattleServerCmd::CmdUnitWalkArray batch;
        for (Event_Walk* walk : walks) {
            std::unique_ptr<EventBase> owned(walk);
            if (world) walk->execWithCmdArrayPtr(*world, &batch);
            ++ran;
            if (batch.getCount() >= kMaxWalksPerCmd) {
                batch.sendCmd(hostOf(world));
                batch.clearEntries();
            }
        }
        if (batch.getCount() > 0) batch.sendCmd(hostOf(world));
    }
    {
        BattleServerCmd::CmdStartAtkArray batch;
        for (Event_Attack* attack : attacks) {
            std::unique_ptr<EventBase> owned(attack);
            if (world) attack->execWithCmdArrayPtr(*world, &batch);
            ++ran;
            if (batch.getCount() >= kMaxAttacksPerCmd) {
                batch.sendCmd(hostOf(world));
                batch.clearEntries();
            }
        }
        if (batch.getCount() > 0) batch.sendCmd(hostOf(world));
    }
    return ran;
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
