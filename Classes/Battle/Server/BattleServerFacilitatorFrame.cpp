// The battle frame step and the finish of the battle, and the deferred
// event queue the frame step runs after every unit pass.
#include "Battle/Server/BattleServerFacilitator.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <json/json.h>

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BattleRule.h"
#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/BulletParam.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/DamageFloorParam.h"
#include "Battle/Simulation/EventBase.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterData.h"

namespace BtlServer {

namespace {

// The batched commands go out through the world's host.
BattleServerInstance* hostOf(BattleData* world) { return world ? world->getServerInstance() : nullptr; }

}  // namespace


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

// The battle step -----------------------------------------------------------------

namespace {

// The room's state once the battle has finished.
constexpr int kStepStateFinished = 13;

}  // namespace

void BattleServerFacilitator::updateAllUnit(BattleData* world) {
    if (!world) return;
    std::vector<unsigned> ids;
    world->getChrIDOfAllObject(ids);
    for (unsigned id : ids) {
        if (ChrParam* chr = world->getChrParam(id)) chr->updateSwitchSide(false);
    }
    for (unsigned id : ids) {
        if (ChrParam* chr = world->getChrParam(id)) chr->updateNeoSkill();
    }
    if (thinkEnabled) {
        for (unsigned id : ids) {
            if (ChrParam* chr = world->getChrParam(id)) chr->think();
        }
    }
    const DataBase::MasterData* master = BattleData::MDPtr();
    for (unsigned id : ids) {
        Object* object = world->getObject(id);
        if (!object) continue;
        if (BuildingParam* building = object->castBuildingParam()) {
            building->update(*this);
        } else if (BulletParam* bullet = world->getBulletParam(id)) {
            bullet->update(master);
        } else if (DamageFloorParam* floor = world->getDamageFloorParam(id)) {
            floor->update();
        }
    }
    for (unsigned id : ids) {
        ChrParam* chr = world->getChrParam(id);
        if (!chr) continue;
        chr->updateCondition();
        // A condition may have changed the unit's form under the same ID.
        chr = world->getChrParam(id);
        if (chr && !chr->isChileOfOtherChrParam()) chr->updateAttack();
    }
}

void BattleServerFacilitator::updateBattleFrame(BattleData* world) {
    if (!world) return;
    if (state == kStepStateCountDown) {
        world->updateAllLocArea(false);
    } else if (state == kStepStateBattle) {
        Battle::FrameParam frame = world->getFrameParam();
        if (frame.tmC == 0) {
            if (DataBase::AllUsers* users = world->SVDB()) users->ClearSummonDelayFrameOfAllUser();
        }
        ++frame.tmC;
        world->setFrameParam(frame);
        stepBattleFrame(*world);
    }
    sendChangedTeamInfo(*world);
}

void BattleServerFacilitator::stepBattleFrame(BattleData& data) {
    BattleData* world = &data;
    DataBase::AllUsers* users = world->SVDB();
    for (int step = 0; step <= extraStepCount; ++step) {
        updateAllUnit(world);
        execAllEvent(world);
    }
    world->updateAllLocArea(true);
    // GAP: the recovery interval, the special cost and the field
    // mechanics of the room (the castle field's thunder, the range-summon
    // bookkeeping) come with the room; here every user's gauge refills.
    if (users) {
        std::vector<DataBase::UserInfo*> list;
        users->GetUserInfoPtrArray(list);
        for (DataBase::UserInfo* user : list) user->cost.recover();
    }
    world->removeEnableEraseObject();

    const Battle::FrameParam& now = world->getFrameParam();
    if (!world->isFinished() && ((finishOnTimeLimit && now.tmC >= now.tmF) || forcedFinish)) {
        world->setFinishBattle();
    }
    if (world->isFinished()) {
        // Also a finish that a taken castle caused during the pass.
        judgementText = world->getJudgementText();
        winTeamIndex = world->getWinTeamIndex();
        sendFinish(world);
        sendTeamInfo(world);
        summonEnabled = false;
        state = kStepStateFinished;
    }
}

void BattleServerFacilitator::sendChangedTeamInfo(BattleData& data) {
    BattleData* world = &data;
    if (world->isTeamInfoChanged()) {
        world->clearChangedFlags();
        sendTeamInfo(world);
    } else if (world->isKeenChanged()) {
        world->clearKeenChanged();
        sendKeen(world);
    }
}

// GAP: the log line, the fox units, the Korpokkur cannons and summon
// ranges are the frame step's; least forms until then.
void BattleServerFacilitator::sendLog(const std::string&) {}
void BattleServerFacilitator::reselectFoxUnitID() {}
void BattleServerFacilitator::reselectKorCannonChrID() {}
void BattleServerFacilitator::updateRangeSummonKor() {}

void BattleServerFacilitator::sendFinish(BattleData* world) {
    BattleServerInstance* host = hostOf(world);
    if (!host) return;
    Json::Value cmd(Json::objectValue);
    cmd["cmd"] = "finish";
    cmd["exf"] = world->getCurrentFrame();
    cmd["win"] = world->getWinTeamIndex();
    cmd["lose"] = world->getLoseTeamIndex();
    cmd["remainSec"] = world->finishRemainSec;
    cmd["tieBreak"] = world->isJudgedByTieBreak() ? 1 : 0;
    cmd["defeatA"] = world->getDefeatUnitCount(DataBase::TEAM_INDEX_A);
    cmd["defeatB"] = world->getDefeatUnitCount(DataBase::TEAM_INDEX_B);
    cmd[Battle::cpJudgementArrayKey] = world->getJudgementText();
    host->sendServerCmd(cmd);
}

void BattleServerFacilitator::sendTeamInfo(BattleData* world) {
    BattleServerInstance* host = hostOf(world);
    if (!host) return;
    Json::Value cmd(Json::objectValue);
    cmd["cmd"] = "teamInfo";
    cmd["exf"] = world->getCurrentFrame();
    Json::Value teams(Json::arrayValue);
    for (int team : {DataBase::TEAM_INDEX_A, DataBase::TEAM_INDEX_B}) {
        Json::Value t(Json::objectValue);
        t["teamIdx"] = team;
        t["score"] = world->getMilliScore(team);
        t["keen"] = world->getKeen(team);
        t["wallHp"] = world->getCastleWallCurHp(team);
        t["wallMaxHp"] = world->getCastleWallMaxHp(team);
        t["occupied"] = world->isOccupied(team) ? 1 : 0;
        teams.append(t);
    }
    cmd["teams"] = teams;
    host->sendServerCmd(cmd);
}

void BattleServerFacilitator::sendKeen(BattleData* world) {
    BattleServerInstance* host = hostOf(world);
    if (!host) return;
    Json::Value cmd(Json::objectValue);
    cmd["cmd"] = "keen";
    cmd["exf"] = world->getCurrentFrame();
    cmd["a"] = world->getKeen(DataBase::TEAM_INDEX_A);
    cmd["b"] = world->getKeen(DataBase::TEAM_INDEX_B);
    host->sendServerCmd(cmd);
}

}  // namespace BtlServer
