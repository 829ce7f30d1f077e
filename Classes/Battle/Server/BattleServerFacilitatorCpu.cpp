// The room's play for the users it controls. It acts only as a player can:
// it queues summon requests that run like any client's. Every random draw
// comes from the game's one random source, in a fixed order, so that a battle
// with the same seed repeats.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Battle/Protocol/BattleReqCmd.h"
#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BattleMode.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {

constexpr int kStateCountDown = 11;
// Master "atkType" bit of units the player fires by hand (the castle cannon).
constexpr int kAtkTypeManual = 0x10;
constexpr int kLargeUnitSize = 3;
// The unit that stands near the front of the summon range.
constexpr int kFrontUnitID = 10000;
// These waits go into CpuThink::waitFrames, which drops by one on each call of thinkCpuClient.
// With 45, the user is passed over for 45 calls and acts on the 46th, unless a queued summon sets
// the wait to 0 first.
constexpr int kWaitQuestIdle = 15;
constexpr int kWaitNoUnit = 45;
constexpr int kWaitForCost = 17;
// The special music of a cleared defence.
constexpr int kSpecialBgmKey = 1;

bool isLeague1vs1(Battle::BattleMode mode, int subMode) {
    return Battle::IsModeLeague(mode) && subMode == static_cast<int>(Battle::SubMode::OneVsOne);
}

// The prepared placement of a CPU user: its defence units with their cells.
const std::vector<DefenseUnitsInfo::LocationInfo>& planOf(const DataBase::UserInfo& user) {
    return user.defenseUnits.mLocations;
}

}  // namespace

// Overwrites an entry that is already there, so the user starts again with fresh waits and plan
// indices. thinkCpuClient therefore looks for an entry before it calls this.
void BattleServerFacilitator::addCpuThink(const DataBase::UserInfo& user) { cpuThinks[user.userID] = CpuThink(); }

// Changes the wait of a CPU user that already has a think entry. It creates none, and a count of
// zero or less leaves the running wait as it is.
void BattleServerFacilitator::setCpuThinkTime(uint32_t userID, int frames) {
    if (frames <= 0) return;
    DataBase::AllUsers* users = SVDB();
    if (!users || !users->IsExistUser(userID) || !users->GetUserInfo(userID)->isCpu()) return;
    auto it = cpuThinks.find(userID);
    if (it != cpuThinks.end()) it->second.waitFrames = frames;
}

void BattleServerFacilitator::sendPlayClientInfo(DataBase::UserInfo& user) {
    BattleServerCmd::CmdPlayClientInfo cmd(user.userID);
    cmd.maxCost = user.maxCost;
    cmd.fAddCost = user.costPerFrame;
    cmd.setName(user.name.substr(0, 64));
    for (const auto& shout : user.shoutTexts) cmd.setShout(shout.first, shout.second);
    cmd.sendCmd(hostFor(nullptr));
    // The think state starts over each time this command is sent for a CPU user.
    if (user.isCpu()) addCpuThink(user);
}

void BattleServerFacilitator::thinkCpuClient(BattleData& data) {
    const bool inCountDown = state == kStateCountDown;
    // In this mode the room picks no units by itself. It goes on only while summons are queued.
    if (Battle::IsDevelopement(battleMode) && cpuSummonRequests.empty()) return;
    DataBase::AllUsers* users = SVDB();
    if (!users) return;

    std::vector<DataBase::UserInfo*> list;
    users->GetUserInfoPtrArray(list);
    for (const DataBase::UserInfo* user : list) {
        bool need = false;
        // If either threshold is below 1, the user's own combined test is not used. The flag, or a
        // disconnection that has lasted aiThinkDisconnectedFrames, then decides.
        if (aiThinkDisconnectedFrames < 1 || disconnectThinkFrames < 1) {
            need = user->thinkLikeCpu ||
                   (user->isDisconnectedUser() && user->disconnectFrames >= aiThinkDisconnectedFrames);
        } else {
            need = user->isNeedThinkLikeCpu(aiThinkDisconnectedFrames, disconnectThinkFrames);
        }
        // Entries are added in this loop, before the walk over cpuThinks below, so the walk never
        // meets a container that is growing.
        if (need && cpuThinks.find(user->userID) == cpuThinks.end()) addCpuThink(*user);
    }

    const int width = data.getFieldWidth();
    for (auto& entry : cpuThinks) {
        const uint32_t userID = entry.first;
        CpuThink& think = entry.second;
        // An entry may outlast its user, and GetUserInfo is called only for an ID that is known to
        // exist.
        if (DataBase::UserTable::isPlaceholderID(userID) || !users->IsExistUser(userID)) continue;
        DataBase::UserInfo* user = users->GetUserInfo(userID);
        // A connected player without the flag is left to play, even with an entry from an earlier
        // disconnection, until idleFrames reaches disconnectThinkFrames.
        if (user->isConnectingUser() && !user->thinkLikeCpu && user->idleFrames < disconnectThinkFrames) continue;

        // The defence lines of a defending CPU: each line the opposing front reaches sends its units.
        const bool hasQuest = user->questLocData.isEffective();
        if (hasQuest) {
            const int front = data.getEnemyTopMyPosX(user->teamIndex);
            // Mirrors the column so that it counts from the other end of the field: with width 40
            // and front 12 the value is 27.
            const int line = user->questLocData.getClearLineIndex(width - front - 1);
            if (line >= 0) {
                // The line is marked before its units are queued. The test for all lines cleared
                // below then includes this one.
                user->questLocData.setCheckClearLine(line);
                std::vector<BattleQuestLocData::UnitIDPos> units;
                user->questLocData.getUnitIDPosArrayWithLineIndex(units, line);
                for (const auto& u : units) cpuSummonRequests.emplace_back(u.unitID, u.pos, u.boss);
                if (user->questLocData.isClearAllLine()) {
                    sendSystemNotice(0, BattleServerCmd::CmdSystemNotice::PlaySpecialBgm, kSpecialBgmKey);
                }
            }
        }

        // A queued summon goes to the first user whose deck has the unit.
        if (!cpuSummonRequests.empty() && (!Battle::IsModeSubdue(battleMode) || user->isCpu())) {
            const CpuSummonInfo request = cpuSummonRequests.front();
            if (const DataBase::UnitInfo* unit = user->deck.getUnitInfoWithUnitID(request.unitID)) {
                // Adds the unit's whole cost, not the shortfall: with 3 in hand and a cost of 5,
                // it adds 5.
                if (user->cost.getHaveCost() < unit->getCost()) user->cost.add(unit->getCost());
                // getNextSummonUnitID compares this count with the unit's limit, so a queued
                // summon leaves room for one more of the same unit.
                user->addSummonCount(request.unitID, -1);
                // Clears a running wait, so the queued unit passes the wait test below in this
                // same call. It also replaces a unit that was chosen but not yet paid for.
                think.waitFrames = 0;
                think.nextUnitID = request.unitID;
                think.summonCell = request.cell;
                think.boss = request.boss;
                cpuSummonRequests.erase(cpuSummonRequests.begin());
            }
        }

        if (think.waitFrames >= 1) {
            think.waitFrames -= 1;
            continue;
        }

        // Multiplies the summon limit, both in the choice of unit and in the request. One
        // opponent, or more than three, leaves it at 1.
        int factor = 1;
        if (user->isCpu() && Battle::IsModeSiege(battleMode) && Battle::IsOnline(battleMode)) {
            const int opponents = users->GetUserCountOfTeam(BattleData::getEnemyTeamIndex(user->teamIndex));
            if (opponents == 2) factor = scaleMaxUnitCountUser2;
            else if (opponents == 3) factor = scaleMaxUnitCountUser3;
        }

        // A unit kept from an earlier call, because its cost was not yet there, skips the choice
        // and uses no random draw.
        if (think.nextUnitID == 0) {
            // A user with defence lines summons only what those lines or the queue give it, and
            // draws nothing at random.
            if (hasQuest) {
                think.clearChoice();
                think.waitFrames = kWaitQuestIdle;
                continue;
            }
            think.nextUnitID = getNextSummonUnitID(think, user, inCountDown, factor);
            think.summonCell = CpuThink::noCell();
            think.boss = false;
        }

        const bool planStep = user->isCpu() && isLeague1vs1(battleMode, subMode) && inCountDown;
        const DataBase::UnitInfo* unit = user->deck.getUnitInfoWithUnitID(think.nextUnitID);
        if (!unit || (planStep && !user->deck.isExistUnitIDInSelectedSetOfDeck(think.nextUnitID))) {
            think.clearChoice();
            think.waitFrames = kWaitNoUnit;
            // The unit index has already moved past the skipped entry, so the cell index follows
            // it. If entry 0 is skipped, both become 1 and the next unit still gets its own cell.
            if (planStep) think.planCellIndex = think.planUnitIndex;
            continue;
        }

        if (user->cost.getHaveCost() < unit->getCost()) {
            // The choice is kept, so the same unit is tried again after the wait.
            think.waitFrames = kWaitForCost;
            continue;
        }

        IXYH cell = think.summonCell;
        // A cell that came with a queued summon is kept. Otherwise the plan or a random draw gives
        // one, and the plan's cell index moves on only here, once the unit can be paid for.
        if (!think.hasSummonCell()) getCpuSummonPos(cell, think, user, data, inCountDown);

        auto* request = new BattleClientReqCmd::ReqCmdSummonUnit();
        request->userID = userID;
        request->id = think.nextUnitID;
        request->pos = t_IXYH{cell.x, cell.y, cell.h, 0};
        request->bs = think.boss ? 1 : 0;
        request->senderCheckOff = user->isDisconnectedUser();
        request->summonLimitFactor = factor;
        // Hands over the pointer; nothing here deletes the request.
        pushClientReqCmd(request);
        think.summon();
    }
}

int BattleServerFacilitator::getNextSummonUnitID(CpuThink& think, const DataBase::UserInfo* user, bool inCountDown,
                                                 int factor) {
    // The value -1 means no unit. The caller then finds nothing in the deck and waits kWaitNoUnit
    // frames.
    if (!user || user->deck.getUnitCount() == 0) return -1;
    const auto& plan = planOf(*user);
    if (inCountDown && user->isCpu() && !plan.empty()) {
        // A plan that is used up gives -1 for the rest of the count-down and does not fall through
        // to the random choice.
        if (think.planUnitIndex < 0 || static_cast<size_t>(think.planUnitIndex) >= plan.size()) return -1;
        return plan[static_cast<size_t>(think.planUnitIndex++)].unitID;
    }

    std::vector<int> ids;
    user->deck.enumerateUnitIDOfSetOfDeck(user->deck.getSelectedSetIndex(), ids, false);
    std::vector<const DataBase::UnitInfo*> candidates;
    for (int id : ids) {
        const DataBase::UnitInfo* unit = user->deck.getUnitInfoWithUnitID(id);
        if (!unit || !unit->getMasterUnitParameter()) continue;
        if (unit->getMasterUnitParameter()->atkType & kAtkTypeManual) continue;
        // Widened before the multiplication, so that a large limit times the factor cannot
        // overflow an int.
        const int64_t limit = static_cast<int64_t>(unit->getMaxSummonCount()) * factor;
        if (user->getSummonCount(id) >= limit) continue;
        candidates.push_back(unit);
    }
    int top = 0;
    for (const DataBase::UnitInfo* unit : candidates) top = std::max(top, unit->getCost());

    // Cheaper units are entered more often.
    std::vector<int> weighted;
    for (const DataBase::UnitInfo* unit : candidates) {
        const int id = unit->getUnitID();
        // A large unit is entered only while its count is below 1, but its cost has already
        // counted towards top and so raises the weight of the others.
        if (unit->getMasterUnitParameter()->size == kLargeUnitSize && user->getSummonCount(id) >= 1) continue;
        // With costs 2 and 5, top is 5: the first unit is entered 4 times and the second once, so
        // the cheaper one comes up in 4 of 5 draws.
        for (int n = top - unit->getCost() + 1; n > 0; --n) weighted.push_back(id);
    }
    if (weighted.empty()) return -1;

    const int c = user->maxCost;
    // These are the values for a maximum cost of 30, and others scale with it. At 15, d is 7 (7.5
    // cut down) and e is 5. Keeping d at 1 or more gives Rand a range that is not empty.
    int d = 15;
    int e = 10;
    if (c != 30) {
        d = std::max(1, static_cast<int>(static_cast<float>(c) / 30.0f * 15.0f));
        e = std::max(0, static_cast<int>(static_cast<float>(c) / 30.0f * 10.0f));
    }
    // The first summons take the first unit; later ones are drawn by weight.
    if (think.summonCount < e + Util::Rand(d)) return weighted.front();
    return weighted[static_cast<size_t>(Util::Rand(static_cast<int>(weighted.size())))];
}

void BattleServerFacilitator::getCpuSummonPos(IXYH& cell, CpuThink& think, const DataBase::UserInfo* user,
                                              BattleData& data, bool inCountDown) {
    if (user) {
        const auto& plan = planOf(*user);
        if (inCountDown && user->isCpu() && !plan.empty() && think.planCellIndex >= 0 &&
            static_cast<size_t>(think.planCellIndex) < plan.size())
        {
            cell = plan[static_cast<size_t>(think.planCellIndex++)].pos;
            return;
        }
    }
    t_Range range{0, 0};
    data.getSmnCellRange(range, user ? user->teamIndex : DataBase::TEAM_INDEX_A);
    // Drawn for the front unit too, though replaced below. Leaving it out there would shift every
    // later draw from the shared source.
    int x = Util::Rand(range.min, range.max + 1);
    if (think.nextUnitID == kFrontUnitID) {
        // Each draw is bounded by the one before, which pulls f towards 0 and x towards range.max.
        // For the range 3 to 12, draws of 6, 4 and 1 give x = 11.
        const int a = Util::Rand(range.max - range.min + 1);
        const int b = Util::Rand(a + 1);
        const int f = Util::Rand(b + 1);
        x = range.max - f;
    }
    const int y = Util::Rand(data.getFieldInfo().iDepth);
    cell.set(x, y, 0);
}

}  // namespace BtlServer
