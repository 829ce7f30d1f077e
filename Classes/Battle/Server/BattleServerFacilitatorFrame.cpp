// The battle frame step and the finish of the battle, the deferred event
// queue the frame step runs after every unit pass, the cost gauges, the
// field's own mechanics, and the room's text streams and log lines.
#include "Battle/Server/BattleServerFacilitator.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <json/json.h>

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Battle/Protocol/BattleServerCmdTeam.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Protocol/CmdStream.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BattleRule.h"
#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/BulletParam.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/DamageFloorParam.h"
#include "Battle/Simulation/EventBase.h"
#include "Battle/Simulation/KeenActionCounter.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterBtlField.h"
#include "CastleTown/MasterData/MasterBuguKibidango.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {

// System notice events of the frame step.
enum FrameNotice : int {
    // These numbers go out as the event of sendSystemNotice, so a changed value changes what the
    // receivers read.
    kNoticeFinishBattle = 3,
    kNoticeCostRecoverSec = 14,
    kNoticeLog = 16,
    kNoticeCostEffect = 18,
    kNoticeBgmName = 19,
    kNoticePlaySpecialBgm = 20,
    kNoticeSpecialCost = 26,
    kNoticeDraculaThunder = 29,
    kNoticeFoxUnitID = 33,
    kNoticeKorCannonChrID = 36,
    kNoticeKorRangeMin = 38,
    kNoticeKorRangeMax = 39,
};

// The cost effect notice's values: a unit came in, a unit went out.
constexpr int kCostEffectPlus = 0;
constexpr int kCostEffectMinus = 2;
// Frames per second of the room.
constexpr int kFramesPerSecond = 30;
// Remaining frames below which the cost recovers faster.
constexpr int kLastHalfMinute = 900;
// At 30 frames per second, 1800 frames are 60 seconds. The limits have to change together with
// kFramesPerSecond.
constexpr int kLastMinute = 1800;
constexpr int kLastTwoMinutes = 3600;
// One frame in this many moves a pending cost change by one unit.
constexpr int kCostStepFrames = 5;
// Field types with the special summon gauge, and the castle field.
constexpr int kFieldTypeSpecialCost = 6;
constexpr int kFieldTypeCastle = 7;
// The log line's stream index.
constexpr int kLogStream = 99;
// The result text's stream index.
constexpr int kResultStream = 5;

// The batched commands go out through the world's host.
BattleServerInstance* hostOf(BattleData* world) { return world ? world->getServerInstance() : nullptr; }

// Builds a new list on each call and gives an empty one for a null users pointer, so callers can
// loop without a test.
std::vector<DataBase::UserInfo*> usersOf(const DataBase::AllUsers* users) {
    std::vector<DataBase::UserInfo*> list;
    if (users) users->GetUserInfoPtrArray(list);
    return list;
}

// The users as usersOf lists them, in room lent for the pass and given back
// after it, so the passes of every frame allocate nothing.
class LentUserList {
public:
    // Swapping takes over the buffer that room has kept, and room stays empty meanwhile. A second
    // list made during the pass finds no buffer there and allocates its own.
    LentUserList(std::vector<DataBase::UserInfo*>& room, const DataBase::AllUsers* users) : room(room) {
        list.swap(room);
        list.clear();
        if (users) users->GetUserInfoPtrArray(list);
    }
    ~LentUserList() {
        // Clearing keeps the capacity but drops the pointers, so room holds no user pointers
        // between passes.
        list.clear();
        list.swap(room);
    }
    LentUserList(const LentUserList&) = delete;
    LentUserList& operator=(const LentUserList&) = delete;
    std::vector<DataBase::UserInfo*>::const_iterator begin() const { return list.begin(); }
    std::vector<DataBase::UserInfo*>::const_iterator end() const { return list.end(); }

private:
    std::vector<DataBase::UserInfo*>& room;
    std::vector<DataBase::UserInfo*> list;
};

// Spectators are not CPU users either, so both flags have to be tested.
bool isHuman(const DataBase::UserInfo& user) { return !user.isCpu() && !user.audience; }

}  // namespace

// Deferred events ---------------------------------------------------------------

void BattleServerFacilitator::pushBackEvent(EventBase* event) {
    // The queue takes ownership: an event is deleted after it has run, or by releaseAllEvent
    // without running. A null pointer is dropped here, so the loops below need no test for it.
    if (event) newEvents.push_back(event);
}

void BattleServerFacilitator::releaseAllEvent() {
    // Take the lists first, so a deleted event cannot change them under us.
    std::vector<EventBase*> doomed;
    doomed.swap(newEvents);
    std::deque<EventBase*> carried;
    carried.swap(defaultEvents);
    for (EventBase* event : carried) delete event;
    for (EventBase* event : doomed) delete event;
}

void BattleServerFacilitator::getEventPtrArraySize(int& total, int& largest) const {
    // Counts what waits in both lists. The second value is the longest defaultEvents has been when
    // execEventDefault started on it, not its present length.
    total = static_cast<int>(newEvents.size() + defaultEvents.size());
    largest = maxDefaultEvents;
}

int BattleServerFacilitator::execAllEvent(BattleData* world) {
    // Sort what was queued since the last call; anything queued from here on
    // waits for the next call.
    std::vector<EventBase*> staged;
    staged.swap(newEvents);
    std::vector<EventBase*> walkEvents;
    std::vector<EventBase*> attackEvents;
    for (EventBase* event : staged) {
        // With a flag off, events of that kind join the default queue and run one by one through
        // exec, in the order they were queued among the others.
        if (useWalkArray && event->classEvent_Walk()) {
            walkEvents.push_back(event);
        } else if (useAttackArray && event->classEvent_Attack()) {
            attackEvents.push_back(event);
        } else {
            defaultEvents.push_back(event);
        }
    }
    // Default events run first, then walks, then attacks, whatever order they were queued in
    // across these groups. Walks and attacks all finish in this call, while default events over
    // the limit stay for the next one.
    int ran = execEventDefault(world);
    ran += execEventWalk(world, walkEvents);
    ran += execEventAttack(world, attackEvents);
    return ran;
}

int BattleServerFacilitator::execEventDefault(BattleData* world) {
    if (defaultEvents.empty()) {
        // Counts calls in a row that found nothing to run. The first call with work sets it back
        // to 0.
        ++idleEventFrames;
        return 0;
    }
    idleEventFrames = 0;
    // Measured before any event runs, so it records the full backlog, including events carried
    // over from the call before.
    maxDefaultEvents = std::max(maxDefaultEvents, static_cast<int>(defaultEvents.size()));
    int ran = 0;
    // One by one from the front: each leaves the list before it runs, so an
    // event that queues more cannot disturb the walk.
    while (!defaultEvents.empty() && ran < kMaxEventsPerExec) {
        // The unique_ptr takes ownership before the event leaves the queue, so the event is
        // deleted once exec is done.
        std::unique_ptr<EventBase> event(defaultEvents.front());
        defaultEvents.pop_front();
        event->exec(world);
        ++ran;
    }
    // If the limit stopped the loop, the remaining events keep their places at the front and run
    // before newer ones in the next call.
    return ran;
}

// Lets the walks write into one shared command instead of sending one each. If the limit were 50
// and each walk added one entry, 120 walks would go out as 50, 50 and 20.
int BattleServerFacilitator::execEventWalk(BattleData* world, std::vector<EventBase*>& walkEvents) {
    BattleServerCmd::CmdUnitWalkArray batch;
    int ran = 0;
    for (EventBase* event : walkEvents) {
        // Owned from here on, so the event is deleted even when there is no world to run it in.
        std::unique_ptr<EventBase> owned(event);
        Event_Walk* walk = event->classEvent_Walk();
        if (world && walk) walk->execWithCmdArrayPtr(*world, &batch);
        ++ran;
        if (batch.getCount() >= kMaxWalksPerCmd) {
            batch.sendCmd(hostOf(world));
            // Without this the entries already sent would go out again with the next batch.
            batch.clearEntries();
        }
    }
    // The pointers left in the list belong to deleted events by now, so the list must be emptied
    // before anyone reads it.
    walkEvents.clear();
    if (batch.getCount() > 0) batch.sendCmd(hostOf(world));
    return ran;
}

// Works as execEventWalk does, with the attack command and its own limit. It runs last, so all
// walks of this call have been executed and sent before the first attack command goes out.
int BattleServerFacilitator::execEventAttack(BattleData* world, std::vector<EventBase*>& attackEvents) {
    BattleServerCmd::CmdStartAtkArray batch;
    int ran = 0;
    for (EventBase* event : attackEvents) {
        std::unique_ptr<EventBase> owned(event);
        Event_Attack* attack = event->classEvent_Attack();
        if (world && attack) attack->execWithCmdArrayPtr(*world, &batch);
        ++ran;
        if (batch.getCount() >= kMaxAttacksPerCmd) {
            batch.sendCmd(hostOf(world));
            batch.clearEntries();
        }
    }
    attackEvents.clear();
    // Sends the part-filled rest; an empty batch sends nothing.
    if (batch.getCount() > 0) batch.sendCmd(hostOf(world));
    return ran;
}

void BattleServerFacilitator::sendCmdBuildBuilding(BuildingParam* building) {
    if (!building) return;
    BattleServerCmd::CmdBuildBuilding cmd(building->getChrID(), building->getTeamIndexOfObj(),
                                          building->getBuildingType(), building->getMaxHp(), building->variant,
                                          building->getMyIPos());
    // Goes out through the building's own server instance and not through hostFor.
    cmd.sendCmd(building->getServerInstance());
}

// The battle step -----------------------------------------------------------------

namespace {

// The two overloads let forEachListed take both list forms: a bare position in the entries, or a
// character with its position.
uint32_t placeOf(uint32_t at) { return at; }
uint32_t placeOf(const BattleData::ListedChr& listed) { return listed.at; }

// Walks the listed objects of one kind in ID order: visit(item) for each
// while no entry has left the registry since the listing (the entries of
// other kinds are still what their IDs find and are stepped over); from the
// first removal on, lookUp(id) for every remaining listed ID, whatever it held.
template <class Listed, class Visit, class LookUp>
void forEachListed(const BattleData& world, const BattleData::ObjPassList& list, const Listed* listed, size_t count,
                   uint64_t removalsAt, Visit&& visit, LookUp&& lookUp) {
    // The place in list.entries from which the look-up loop goes on. It stays 0 if something was
    // removed before this pass began, and then every entry is looked up.
    size_t next = 0;
    for (size_t k = 0; k < count; ++k) {
        // Checked before each visit, because the visit before may have removed the very object
        // whose pointer comes next.
        if (world.getObjectRemovalCount() != removalsAt) break;
        visit(listed[k]);
        // With characters at places 0, 2 and 3, a removal during the visit of place 2 leaves next
        // at 3, so only place 3 is still looked up.
        next = placeOf(listed[k]) + 1;
    }
    if (world.getObjectRemovalCount() == removalsAt) return;
    // Stops at entryCount and not at the size of the array, since the array is reused between
    // passes.
    for (; next < list.entryCount; ++next) lookUp(list.entries[next].first);
}

}  // namespace

// Runs each step for all characters before the next step starts: side switch, skill, think, then
// the other objects, then condition and attack. Objects registered during the passes are not in
// the list and wait for the next call.
void BattleServerFacilitator::updateAllUnit(BattleData* world) {
    if (!world) return;
    // The objects registered now, each pass in ID order. An entry held here
    // is used as is while none has left the registry since; after that, each
    // is looked up by its ID again.
    BattleData::ObjPassList list;
    // Borrows the world's scratch arrays for this call. They are given back at the end, so their
    // memory is used again in the next frame.
    std::swap(list, world->objEntryScratch);
    world->getObjInfoOfAllObject(list);
    // Taken right after the listing and shared by all passes. One removal in an early pass
    // therefore makes every later pass go by ID.
    const uint64_t removalsAt = world->getObjectRemovalCount();
    // f(id, chr) for each character.
    auto chrPass = [&](auto&& f) {
        forEachListed(
            *world, list, list.chrs.data(), list.chrCount, removalsAt,
            [&](const BattleData::ListedChr& listed) { f(list.entries[listed.at].first, listed.chr); },
            [&](unsigned id) {
                // The ID may belong to an object that is gone or to one that is no character; both
                // are stepped over.
                if (ChrParam* chr = world->getChrParam(id)) f(id, chr);
            });
    };
    chrPass([](unsigned, ChrParam* chr) { chr->updateSwitchSide(false); });
    chrPass([](unsigned, ChrParam* chr) { chr->updateNeoSkill(); });
    if (unitThinkEnabled) chrPass([](unsigned, ChrParam* chr) { chr->think(); });
    const DataBase::MasterData* masterData = BattleData::MDPtr();
    // At most one update runs per entry. A character's entry met in the look-up has none of the
    // three and is left alone.
    auto updateOther = [this, masterData](const BattleData::_objInfo* info) {
        if (info->building) {
            info->building->update(*this);
        } else if (info->bullet) {
            info->bullet->update(masterData);
        } else if (info->floor) {
            info->floor->update();
        }
    };
    forEachListed(
        *world, list, list.others.data(), list.otherCount, removalsAt,
        [&](uint32_t at) { updateOther(list.entries[at].second); },
        [&](unsigned id) {
            if (const BattleData::_objInfo* info = world->getObjInfo(id)) updateOther(info);
        });
    // Condition and attack share one pass, so the attack of a character with a lower ID comes
    // before the condition update of one with a higher ID.
    chrPass([world, removalsAt](unsigned id, ChrParam* chr) {
        chr->updateCondition();
        // A condition may have changed the unit's form under the same ID.
        if (world->getObjectRemovalCount() != removalsAt) chr = world->getChrParam(id);
        // A character that belongs to another one does not attack in this pass.
        if (chr && !chr->isChileOfOtherChrParam()) chr->updateAttack();
    });
    // Resets the counts, so the next user of the scratch list does not take this frame's entries
    // for its own.
    list.entryCount = list.chrCount = list.otherCount = 0;
    std::swap(list, world->objEntryScratch);
}

void BattleServerFacilitator::updateBattleFrame(BattleData* world) {
    if (!world) return;
    // Kept and put back at the end, so a nested call leaves the outer call's world in place. While
    // it is set, the versions without a world argument can find the field.
    BattleData* saved = frameData;
    frameData = world;
    if (state == kStepStateCountDown) {
        world->updateAllLocArea(false);
    } else if (state == kStepStateBattle) {
        Battle::FrameParam frame = world->getFrameParam();
        // The counter is still 0 only on the first battle frame, so the summon delays are cleared
        // once, as the battle begins.
        if (frame.tmC == 0) {
            if (DataBase::AllUsers* users = world->SVDB()) users->ClearSummonDelayFrameOfAllUser();
        }
        // Works on a copy that has to be written back. It happens before the step, so the step's
        // time checks already see the new frame: the first step runs with tmC = 1.
        ++frame.tmC;
        world->setFrameParam(frame);
        stepBattleFrame(*world);
    }
    // Runs in every state, so changes made outside the battle state are sent as well.
    sendChangedTeamInfo(*world);
    frameData = saved;
}

void BattleServerFacilitator::stepBattleFrame(BattleData& data) {
    BattleData::FieldRecordMemo fieldRecord(data);
    BattleData* saved = frameData;
    frameData = &data;
    // The bound is included, so 0 extra steps give one pass and 2 give three. Only units and
    // events repeat: the clock, the costs and the field mechanics move once per frame.
    for (int step = 0; step <= extraSteps; ++step) {
        updateAllUnit(&data);
        // Follows each unit pass, so what the units queued takes effect before the next pass.
        execAllEvent(&data);
    }
    data.updateAllLocArea(true);
    // The rate is set before the recovery below, so a new rate already counts in this frame.
    updateCostRecoverSec(data);
    recoverCostOfAllUser();
    recoverNKHCostOfAllUser(data);
    updateDraculaThunder(data);
    updateRangeSummonKor(data);
    data.removeEnableEraseObject();

    const Battle::FrameParam& now = data.getFrameParam();
    // Reads the clock that updateBattleFrame has just raised. A limit of 900 is reached in the
    // step that sees tmC = 900.
    const bool timeUp = finishOnTimeLimit && isEnableFinishBattleOfTimeLimit() && now.tmC >= now.tmF;
    // Skipped when the battle has already ended during the pass, so a finish by capture is not
    // judged a second time.
    if (!data.isFinished() && (timeUp || forceFinish)) {
        data.setFinishBattle();
        judgementText = data.getJudgementText();
    }
    // Tested apart from the block above, so both kinds of finish go through the same sending steps
    // in this frame.
    if (data.isFinished()) {
        // Also a finish that a taken castle caused during the pass.
        if (judgementText.empty()) judgementText = data.getJudgementText();
        sendFinishBattle();
        sendCmdFinishBattle(data);
        sendTeamInfo(data);
        sendSummonEnabled(false);
        summonEnabled = false;
        winTeamIndex = data.getWinTeamIndex();
        // Comes last, after the judgement text, the winner and the summon flag are set, so the
        // result state starts with complete values.
        changeState(kStateResult);
    } else {
        updateRecvDataViaPHP(data);
    }
    frameData = saved;
}

void BattleServerFacilitator::sendChangedTeamInfo(BattleData& data) {
    // At most one of the two commands goes out per call, and the full team info comes first. Each
    // flag is cleared before its command is sent.
    if (data.isTeamInfoChanged()) {
        data.clearChangedFlags();
        sendTeamInfo(data);
    } else if (data.isKeenChanged()) {
        data.clearKeenChanged();
        sendCmdKeen(data);
    }
}

bool BattleServerFacilitator::performNeoSkill(BattleData& data, unsigned chrID) {
    ChrParam* chr = data.getChrParam(chrID);
    if (!chr) return false;
    // Only marks the request on the character. The result true says that the character exists, not
    // that a skill has run.
    chr->skillRequest = true;
    return true;
}

// The finish --------------------------------------------------------------------

int BattleServerFacilitator::getKindOfSummonUnit(int team) const {
    // Takes the best single user of the team and does not add them up: users with 3 and 5 kinds
    // give 5.
    int kinds = 0;
    for (DataBase::UserInfo* user : usersOf(SVDB())) {
        if (user->teamIndex == team) kinds = std::max(kinds, user->getKindOfSummonUnit());
    }
    return kinds;
}

int BattleServerFacilitator::getCountOfSummonLSize(int team) const {
    // Unlike the kinds above, this is a sum over the team: users with 3 and 5 large units give 8.
    int count = 0;
    for (DataBase::UserInfo* user : usersOf(SVDB())) {
        if (user->teamIndex == team) count += user->getCountOfSummonLSize();
    }
    return count;
}

void BattleServerFacilitator::sendCmdFinishBattle(BattleData& data) {
    BattleServerCmd::CmdFinishBattle cmd(data.getWinTeamIndex(), data.finishRemainSec, data.getMaxFortCount());
    for (int team : {DataBase::TEAM_INDEX_A, DataBase::TEAM_INDEX_B}) {
        cmd.setTeamResult(team, data.getOccupyBaseCount(team), getCountOfSummonLSize(team), getKindOfSummonUnit(team));
        // A team without a counter keeps its result entry but sends no counter.
        if (const Battle::KeenActionCounter* counter = data.refKeenActionCounter(team)) {
            cmd.setKeenActionCounter(team, *counter);
        }
    }
    cmd.sendCmd(hostFor(&data));
}

void BattleServerFacilitator::setKeenActionCountToJson(Json::Value& json, const BattleData& data, int team,
                                                       const Battle::KeenActionCounter& counter, int fort,
                                                       int enemyFort) const {
    json["fort"] = fort;
    json["enemyFort"] = enemyFort;
    json["enemyCost"] = counter.costUnit;
    json["defeatLSize"] = counter.defeatLSize;
    // Whole thousands: the integer division turns 2999 into 2.
    json["castleAttack"] = counter.dmgWall / 1000;
    json["fortAttack"] = counter.dmgBase / 1000;
    Json::Value defeated(Json::objectValue);
    // JSON object keys are text, so the unit IDs are written out as strings.
    for (const auto& entry : counter.defeatUnitList) defeated[std::to_string(entry.first)] = entry.second;
    json["defeatUnitList"] = defeated;
    json["remainSummonCost"] = data.getHaveBallCostCount(team);
    json["survivorCount"] = data.getLiveUnitCount(team);
    json["defeatUnitCount"] = data.getDefeatUnitCount(team);
    json["randomJudgment"] = counter.randomJudgment;
    // Written as an empty array, so the key is there for the reader.
    json["pick"] = Json::Value(Json::arrayValue);
    Json::Value skills(Json::arrayValue);
    counter.getSkillLvCountForActCmdResult(skills);
    json["skillInfo"] = skills;
}

// Cost gauges --------------------------------------------------------------------

void BattleServerFacilitator::updateCostRecoverSec(BattleData& data) {
    // Sets how many seconds one unit of cost takes, from the time left. Each limit belongs to the
    // faster side: with exactly 900 frames left the last stage already holds.
    const Battle::FrameParam& frame = data.getFrameParam();
    const int remain = frame.tmF - frame.tmC;
    int seconds = 0;
    if (Battle::IsModeSubdue(battleMode)) {
        // With this setting the rate stays as it is; no notice goes out.
        if (subdueParamsValid && subdueParams.frC) return;
        const int base = subdueParams.rCSec;
        if (remain <= kLastHalfMinute) {
            // Integer arithmetic cuts each stage down. A base of 9 gives 9, then 7, then 6, then 4
            // seconds as the time runs out.
            seconds = base / 2;
        } else if (remain <= kLastMinute) {
            seconds = base * 4 / 6;
        } else if (remain <= kLastTwoMinutes) {
            seconds = base * 5 / 6;
        } else {
            seconds = base;
        }
        // A base of 0 or 1 would halve to 0 seconds, and the rate below would divide by zero.
        seconds = std::max(1, seconds);
    } else if (remain <= kLastHalfMinute) {
        seconds = 3;
    } else if (remain <= kLastMinute) {
        seconds = 4;
    } else if (remain <= kLastTwoMinutes) {
        seconds = 5;
    } else {
        seconds = 6;
    }
    // The function runs every battle frame, so the notice and the new rates go out only when the
    // stage changes.
    if (seconds == costRecoverSec) return;
    sendSystemNotice(0, kNoticeCostRecoverSec, seconds);
    // Six seconds are 180 frames, so each frame adds 1/180 of a unit.
    const float perFrame = 1.0f / static_cast<float>(seconds * kFramesPerSecond);
    for (DataBase::UserInfo* user : usersOf(SVDB())) user->cost.setAddDecimalPerRecover(perFrame);
    costRecoverSec = seconds;
}

void BattleServerFacilitator::recoverCostOfAllUser() {
    // True on one call in five: the countdown goes 5, 4, 3, 2, 1 and starts over when it is found
    // at 1.
    const bool stepFrame = costStepCountdown <= 1;
    costStepCountdown = stepFrame ? kCostStepFrames : costStepCountdown - 1;
    DataBase::AllUsers* users = SVDB();
    const bool onlineCrowd = battleMode == Battle::BattleMode::SiegeOnline || battleMode == Battle::BattleMode::SubdueOnline;
    // With a recovery time of 0 the gauge does not fill by itself, but pending changes below still
    // go through.
    const bool noRecovery = Battle::IsModeSubdue(battleMode) && subdueParamsValid && subdueParams.rCSec == 0;

    BattleServerCmd::CmdBallCostArray batch;
    BattleServerInstance* out = hostFor(nullptr);
    // The temporary list lives until the loop ends, as the range expression of a for loop does,
    // and gives its buffer back then.
    for (DataBase::UserInfo* user : LentUserList(userListRoom, users)) {
        if (user->audience) continue;
        int count = 1;
        if (user->isCpu() && onlineCrowd && users) {
            // A CPU user in these modes recovers once per opponent: against 3 users, its gauge
            // fills three times as fast.
            count = users->GetUserCountOfTeam(BattleData::getEnemyTeamIndex(user->teamIndex));
        }
        BattleCost& cost = user->cost;
        // Read before the recovery, so the comparison below sees what this frame changed.
        const int have = cost.have;
        const float dec = cost.dec;
        if (!noRecovery) cost.recoverWithCount(count);
        // The gauge has recovered by now. On the four frames between steps only the sending and
        // the pending changes are left out.
        if (!stepFrame) continue;

        bool report = false;
        if (cost.plusToHaveCost > 0) {
            // A pending unit is used up even when the gauge is full; in that case no effect is
            // sent.
            --cost.plusToHaveCost;
            if (cost.have < cost.max) {
                ++cost.have;
                sendRequestCostPlusEffect(*user);
                report = true;
            }
        } else if (cost.plusToHaveCost < 0) {
            ++cost.plusToHaveCost;
            if (cost.have > 0) {
                --cost.have;
                sendRequestCostMinusEffect(*user);
                report = true;
            }
        }
        // The comparison with prevSendHaveCost also catches whole units gained on the frames
        // between steps, when nothing was sent.
        if (!report) report = cost.have != have || cost.dec != dec || cost.have != cost.prevSendHaveCost;
        if (!report) continue;
        if (ballCostArrayMode == 0) {
            sendCmdBallCost(*user);
            continue;
        }
        batch.appendBallCost(user->userID, cost.have, cost.dec);
        // Must follow each send or append, or the same amount would count as unsent on the next
        // step frame. sendCmdBallCost does this itself.
        cost.setPrevSendHaveCost(cost.have);
        if (batch.isFull()) {
            batch.sendCmd(out);
            // A full batch is sent and replaced by an empty one, so the loop can go on with the
            // next user.
            batch = BattleServerCmd::CmdBallCostArray();
        }
    }
    if (batch.getCount() > 0) batch.sendCmd(out);
}

void BattleServerFacilitator::recoverCostOfTeamMembersWithEffect(int team, int amount) {
    for (DataBase::UserInfo* user : usersOf(SVDB())) {
        // The amount is only noted here. recoverCostOfAllUser pays it out one unit per step frame,
        // so 3 units take three steps, about half a second.
        if (user->teamIndex == team && isHuman(*user)) user->cost.addToPlusToHaveCost(amount);
    }
}

void BattleServerFacilitator::noticeOccupyBase(int team, int kind, int& bonusOut) {
    // Set before the early returns, so the caller reads 0 whenever no bonus is given.
    bonusOut = 0;
    if (!Battle::IsModeSubdue(battleMode) || kind != 1 || !subdueParamsValid) return;
    int bonus = 0;
    // The member count is the index into the table. The test for 1 to 3 keeps it in range, and
    // other counts give no bonus.
    if (teamMemberCountA >= 1 && teamMemberCountA <= 3) bonus = subdueParams.bsrC[teamMemberCountA];
    if (bonus <= 0) return;
    recoverCostOfTeamMembersWithEffect(team, bonus);
    bonusOut = bonus;
}

void BattleServerFacilitator::recoverNKHCostOfAllUser(BattleData& data) {
    const int type = data.getFieldType(master);
    if (type != kFieldTypeSpecialCost && type != kFieldTypeCastle) return;
    for (DataBase::UserInfo* user : LentUserList(userListRoom, SVDB())) {
        // A maximum of 0 or less means that the user has no such gauge.
        if (!isHuman(*user) || user->nkhCost.costMax <= 0) continue;
        user->nkhCost.addCost(1);
        // A full gauge is asked about first, so a point that both fills the gauge and completes a
        // step sends the notice once, with value 1.
        if (user->nkhCost.checkCostMax()) {
            sendSystemNotice(user->userID, kNoticeSpecialCost, 1);
        } else if (user->nkhCost.checkCostStepUp()) {
            sendSystemNotice(user->userID, kNoticeSpecialCost, 0);
        }
    }
}

void BattleServerFacilitator::sendCmdBallCost(DataBase::UserInfo& user) {
    BattleServerCmd::CmdBallCost cmd(user.userID, user.cost.have, user.cost.dec);
    cmd.sendCmd(hostFor(nullptr));
    user.cost.setPrevSendHaveCost(user.cost.have);
}

void BattleServerFacilitator::sendRequestCostPlusEffect(const DataBase::UserInfo& user) {
    sendSystemNotice(user.userID, kNoticeCostEffect, kCostEffectPlus);
}

void BattleServerFacilitator::sendRequestCostMinusEffect(const DataBase::UserInfo& user) {
    sendSystemNotice(user.userID, kNoticeCostEffect, kCostEffectMinus);
}

// The field's own mechanics --------------------------------------------------------

void DraculaThunderParam::setPassedTime(float scale) {
    // A random time between the two bounds, then scaled. With 10 and 20 seconds, a draw in the
    // middle and a scale of 0.3, the wait is 4.5 seconds.
    remainSec = (minSec + Util::Randf(maxSec - minSec)) * scale;
}

void BattleServerFacilitator::updateDraculaThunder(BattleData& data) {
    if (data.getFieldType(master) != kFieldTypeCastle) return;
    DraculaThunderParam& thunder = draculaThunder;
    // A negative maximum means that the values have not been read yet, so the master data is
    // looked up on the first call and not in each frame.
    if (thunder.maxSec < 0.f) {
        const DataBase::MasterBtlField* field =
            master ? master->mMasterBtlFieldArray.getMasterBtlField(data.getFieldInfo().btlFldID) : nullptr;
        if (field) {
            // The master values count frames: 300 becomes 10 seconds.
            thunder.minSec = static_cast<float>(field->param6) / kFramesPerSecond;
            thunder.maxSec = static_cast<float>(field->param7) / kFramesPerSecond;
            // The first wait is cut to 30 percent of the drawn time; later waits use the full
            // time.
            if (thunder.maxSec > 0.f) thunder.setPassedTime(0.3f);
        } else {
            // A maximum of 0 marks the field as looked up and without thunder, so the test below
            // ends each later call.
            thunder.minSec = 0.f;
            thunder.maxSec = 0.f;
        }
    }
    if (thunder.maxSec <= 0.f) return;
    thunder.remainSec -= 1.0f / kFramesPerSecond;
    if (thunder.remainSec > 0.f) return;
    // Rand(100) gives 0 to 99, so the value is 1 in 60 of 100 cases and 2 in the rest.
    sendSystemNotice(0, kNoticeDraculaThunder, Util::Rand(100) < 60 ? 1 : 2);
    thunder.setPassedTime(1.0f);
}

void BattleServerFacilitator::updateRangeSummonKor(DataBase::UserInfo& user, BattleData& data) {
    if (user.korRangeDone) return;
    // A copy, because the update below changes the range in place and each bound is compared with
    // its old value.
    const IRange before = user.korSummonRange;
    const Battle::FrameParam& frame = data.getFrameParam();
    // Without a time limit the elapsed time stays 0.
    const int elapsed = frame.tmF != 0 ? frame.tmC - frame.tmS : 0;
    if (!user.updateRangeSummonKor(elapsed, data.getFieldWidth(), data.cannonRangeStartPlus)) return;
    // Each bound has its own notice, sent only if that bound moved.
    if (user.korSummonRange.min != before.min) sendSystemNotice(user.userID, kNoticeKorRangeMin, user.korSummonRange.min);
    if (user.korSummonRange.max != before.max) sendSystemNotice(user.userID, kNoticeKorRangeMax, user.korSummonRange.max);
}

void BattleServerFacilitator::updateRangeSummonKor(BattleData& data) {
    for (DataBase::UserInfo* user : LentUserList(userListRoom, SVDB())) updateRangeSummonKor(*user, data);
}

void BattleServerFacilitator::reselectFoxUnitID(DataBase::UserInfo& user) {
    user.reselectFoxUnitID();
    sendFoxUnitID(user);
}

void BattleServerFacilitator::sendFoxUnitID(const DataBase::UserInfo& user) {
    sendSystemNotice(user.userID, kNoticeFoxUnitID, user.foxUnitID);
}

void BattleServerFacilitator::sendKorCannonChrID(const DataBase::UserInfo& user) {
    sendSystemNotice(user.userID, kNoticeKorCannonChrID, user.korCannonChrID);
}

void BattleServerFacilitator::reselectKorCannonChrID(DataBase::UserInfo& user, BattleData& data) {
    std::vector<unsigned> cannons;
    // With no cannon on the team the former choice stays and no random draw is used.
    if (data.enumerateCannonChrIDWithTeamIndex(cannons, user.teamIndex) <= 0 || cannons.empty()) return;
    user.korCannonChrID = static_cast<int32_t>(cannons[static_cast<size_t>(Util::Rand(static_cast<int>(cannons.size())))]);
    sendKorCannonChrID(user);
}

void BattleServerFacilitator::reselectFoxUnitID() {
    for (DataBase::UserInfo* user : usersOf(SVDB())) reselectFoxUnitID(*user);
}

void BattleServerFacilitator::reselectKorCannonChrID() {
    // Works only while a frame step has set frameData; at other times there is no field to search
    // and the call does nothing.
    if (!frameData) return;
    for (DataBase::UserInfo* user : usersOf(SVDB())) reselectKorCannonChrID(*user, *frameData);
}

void BattleServerFacilitator::updateRangeSummonKor() {
    if (frameData) updateRangeSummonKor(*frameData);
}

// Single commands -------------------------------------------------------------------

void BattleServerFacilitator::sendTeamInfo(BattleData& data) {
    BattleServerCmd::CmdTeamInfo cmd;
    cmd.setTeamInfo(data);
    cmd.sendCmd(hostFor(&data));
}

void BattleServerFacilitator::sendCmdKeen(BattleData& data) {
    BattleServerCmd::CmdKeen cmd;
    cmd.setKeen(data);
    cmd.sendCmd(hostFor(&data));
}

void BattleServerFacilitator::sendPlaySpecialBgm(int value) { sendSystemNotice(0, kNoticePlaySpecialBgm, value); }

void BattleServerFacilitator::sendFinishBattle() { sendSystemNotice(0, kNoticeFinishBattle, 0); }

// Streams and logs -----------------------------------------------------------------

void BattleServerFacilitator::sendBgmNameStreamIfNeed(int key, const std::string& name) {
    if (name.empty()) return;
    // The name goes out before the notice, so the text has been sent when the key arrives.
    sendStringStream(0, name);
    sendSystemNotice(0, kNoticeBgmName, key);
}

void BattleServerFacilitator::sendEndResultResponse(const std::string& text) {
    // The text goes first and the end response follows on the same stream index.
    sendStringStream(kResultStream, text);
    sendEndResponse(kResultStream, 0);
}

void BattleServerFacilitator::sendLog(const std::string& text) {
    if (text.empty()) return;
    sendStringStream(kLogStream, text);
    // The notice carries the stream index, which tells the receiver where the text was put.
    sendSystemNotice(0, kNoticeLog, kLogStream);
}

void BattleServerFacilitator::sendLogFormat(const char* format, ...) {
    if (!format || !*format) return;
    // The buffer takes the whole output, however long the arguments make it.
    va_list args;
    va_start(args, format);
    va_list measure;
    // The first vsnprintf uses up the list it is given, and args is needed again for the second,
    // so the measuring runs on a copy.
    va_copy(measure, args);
    // With no buffer and size 0, vsnprintf writes nothing and returns the length the text would
    // have.
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // Covers a formatting error, which is negative, and an empty text. The list must be ended on
    // this path too.
    if (length <= 0) {
        va_end(args);
        return;
    }
    // One more than the length, for the closing zero that vsnprintf writes; the string built below
    // leaves it out.
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    sendLog(std::string(buffer.data(), static_cast<size_t>(length)));
}

void BattleServerFacilitator::sendDebugText(int a, int b, int c, const std::string& text) {
    // The text is passed as an argument and not as the format, so percent signs in it are printed
    // as they are.
    sendLogFormat("<%d;%d;%d>%s", a, b, c, text.c_str());
}

void BattleServerFacilitator::sendMasterValueLog() {
    // A name that the master data does not hold is logged as 0.
    auto value = [this](const char* name) { return Battle::GetMasterBattleValueGetInt(master, name, 0); };
    sendLogFormat("ScaleLC400(%d %d %d %d %d %d)", value("SCALE_LEADER_COND_400_1"), value("SCALE_LEADER_COND_400_2"),
                  value("SCALE_LEADER_COND_400_3"), value("SCALE_LEADER_COND_400_4"), value("SCALE_LEADER_COND_400_5"),
                  value("SCALE_LEADER_COND_400_6"));
    sendLogFormat("ServerCmd(%d %d %d)", value("USE_SHORT_SERVERCMD_UNIT_WALK_ARRAY"),
                  value("USE_SHORT_SERVERCMD_START_ATK_ARRAY"), value("NO_SEND_SERVERCMD_BALL_COST_DECIMAL_FLOAT"));
    const std::vector<int>* bugu =
        master ? master->mMasterBuguKibidangoArray.getBuguIDArrByUnitID(10000, false) : nullptr;
    // A missing list and an empty one give the same log line.
    if (bugu && !bugu->empty()) {
        sendLogFormat("Kibidango FIT(%d)", static_cast<int>(bugu->size()));
    } else {
        sendLog("Kibidango FIT=NULL");
    }
}

}  // namespace BtlServer
