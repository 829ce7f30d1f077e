/*
 * Keeps a queue of server commands sorted by number and feeds it to handlers as the frame counter
 * advances. Commands enter through pushServerCmd, and update then takes one of two paths: before
 * the battle it runs one command per call regardless of its frame, and afterwards it advances
 * execFrame and lets stepFrame run what is due. Both paths share nextCmdNumber, the number
 * expected next: a higher one at the front means waiting, a lower one is a repeat. The queue owns
 * its commands as raw pointers, so whoever removes one must delete it or hand it on. Stream
 * commands collect bytes per index for later reading as text.
 */
#include "Battle/Client/Facilitator.h"

#include <algorithm>
#include <cstdio>

#include "Battle/Protocol/BattleCmdBase.h"
#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Protocol/CmdStream.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Simulation/CLDB.h"
#include "engine/base/Log.h"

namespace BtlClient {

namespace {

using BattleServerCmd::CmdSystemNotice;

// Frames beyond this (about a year of battle) are no frame the simulation
// sends; keeping them out keeps the frame arithmetic in range.
constexpr int kMaxFrame = 1 << 30;
// Likewise for command numbers: far beyond any battle, and room to count on.
constexpr int kMaxCmdNumber = 1 << 30;

// Picks out the one kind of notice that stepFrame may run ahead of its frame.
bool isFrameSyncNotice(const BattleServerCmd::CmdBase* cmd) {
    const CmdSystemNotice* notice = cmd->classCmdSystemNotice();
    return notice != nullptr && notice->getEvent() == CmdSystemNotice::DelayClientExecFrame;
}

}  // namespace

Facilitator::Facilitator() { resetFrame(true); }

Facilitator::~Facilitator() { releaseAll(); }

// --- Life cycle

void Facilitator::init(int startDelay, int width) {
    startDelayFrames = startDelay;
    // isInitialized tests this width, so a width of 0 or less leaves the object uninitialized.
    fieldWidth = width;
    setBtlAdvantageColor();
}

// A partial reset keeps execFrame and nextCmdNumber, so the numbering carries on. Neither form
// touches the queue.
void Facilitator::resetFrame(bool full) {
    readyFinished = 0;
    battleStarted = 0;
    battleFinished = 0;
    if (full) {
        execFrame = 0;
        // -1 means no number is expected yet; update then adopts the number of the first queued
        // command.
        nextCmdNumber = -1;
    }
    stepsPerCall = 1;
    // Counting starts at 5, so with startDelayFrames 8 update returns at 6 and 7 and starts at 8.
    // A delay of 6 or less starts at the first call that finds a command.
    startDelayCount = 5;
    clockStartFrame = 100;
    clockEndFrame = -1;
    costWaitFrame = 0;
    inkShownFrame = 0;
    evenLevelLeaderSkill = 0;
    leaderAbilityCount = 0;
}

void Facilitator::releaseAll() {
    // Deleting comes before clear, since the list holds plain pointers and would not free the
    // commands itself.
    for (CmdBase* cmd : pendingCmds) delete cmd;
    pendingCmds.clear();
    baseCells.clear();
    releaseMapObjectData();
    releaseMapStream();
    castleCenterWallBugu.clear();
    castleSideWallBugu.clear();
    castleCannonBugu.clear();
}

// --- Commands

void Facilitator::pushServerCmd(CmdBase* cmd) {
    if (!cmd) {
        engine::log("BCF **** Null Cmd");
        return;
    }
    // Unnumbered commands skip these checks. The upper bounds also keep number + 1 and the frame
    // sums within int.
    if (cmd->isEffectiveCmdNumberAndExecFrame()) {
        const int number = cmd->getCmdNumber();
        const int frame = cmd->getExecFrame();
        // Commands are numbered from 1 and framed from 0; anything else is no
        // command of a simulation.
        if (number < 1 || number > kMaxCmdNumber || frame < 0 || frame > kMaxFrame) {
            engine::log("BCF **** bad Cmd dropped, '%s' CmdNumber=%d ExecFrame=%d", cmd->getCmdName(), number, frame);
            delete cmd;
            return;
        }
        // A number already run is a repeat: running it would shift every later number.
        if (nextCmdNumber > 0 && number < nextCmdNumber) {
            engine::log("BCF **** repeated Cmd dropped, '%s' CmdNumber=%d Next=%d", cmd->getCmdName(), number,
                        nextCmdNumber);
            delete cmd;
            return;
        }
    }
    const int number = cmd->getCmdNumber();
    // The usual case is arrival in order, which needs no search. An equal number goes behind the
    // one already queued.
    if (pendingCmds.empty() || number >= pendingCmds.back()->getCmdNumber()) {
        pendingCmds.push_back(cmd);
        return;
    }
    // The last number is known to be larger here, so the search finds a place: 5 arriving at 4, 6,
    // 7 goes in before 6.
    auto at = std::find_if(pendingCmds.begin(), pendingCmds.end(),
                           [number](const CmdBase* queued) { return queued->getCmdNumber() > number; });
    pendingCmds.insert(at, cmd);
}

// The caller becomes the owner. nextCmdNumber does not move, so the count still expects the number
// handed out.
std::unique_ptr<BattleServerCmd::CmdBase> Facilitator::popPendingCmd() {
    if (pendingCmds.empty()) return nullptr;
    std::unique_ptr<CmdBase> cmd(pendingCmds.front());
    pendingCmds.pop_front();
    return cmd;
}

// Measured to the front command: front frame 120 at execFrame 100 gives 20. The result is negative
// once that frame has passed, and 0 also stands for an empty queue.
int Facilitator::getFrameToLastCommand() const {
    if (pendingCmds.empty()) return 0;
    return pendingCmds.front()->getExecFrame() - execFrame;
}

void Facilitator::update(engine::Node* node, bool singleStep) {
    if (paused) return;

    if (!preBattleOver) {
        if (pendingCmds.empty()) return;
        CmdBase* front = pendingCmds.front();
        // With nextCmdNumber still -1 nothing can be missing or repeated, so the first command
        // runs whatever its number.
        if (front->isEffectiveCmdNumberAndExecFrame() && nextCmdNumber > 0) {
            if (front->getCmdNumber() > nextCmdNumber) return;  // one is missing
            if (front->getCmdNumber() < nextCmdNumber) {
                engine::log("BCF **** repeated Cmd dropped, '%s' CmdNumber=%d Next=%d", front->getCmdName(),
                            front->getCmdNumber(), nextCmdNumber);
                pendingCmds.pop_front();
                delete front;
                return;
            }
        }
        pendingCmds.pop_front();
        execPreBattleServerCmd(front, node);
        // Only a numbered command moves the count: an unnumbered one was not
        // checked on intake, and its number may be any int.
        if (front->isEffectiveCmdNumberAndExecFrame()) nextCmdNumber = front->getCmdNumber() + 1;
        // The clock jumps to the command's frame instead of counting up to it.
        execFrame = front->getExecFrame();
        delete front;
        return;
    }

    if (!runEnabled) return;

    if (nextCmdNumber < 0 && !pendingCmds.empty()) {
        ++startDelayCount;
        if (startDelayCount < startDelayFrames) {
            engine::log("Client NoExec : StartCmdDelayFrame=%d DelayFrame=%d", startDelayFrames, startDelayCount);
            return;
        }
        // The lowest queued number becomes the start, and a lower one arriving later is dropped as
        // a repeat. The delay above gives such latecomers time to arrive.
        nextCmdNumber = pendingCmds.front()->getCmdNumber();
        // One frame short, because the loop below increments before it runs: a first command at
        // frame 50 sets 49, and the first step reaches 50.
        execFrame = pendingCmds.front()->getExecFrame() - 1;
        startDelayCount = 0;
        engine::log("BCF StartUpdate : CmdNumber=%d ExecFrame=%d", nextCmdNumber, execFrame);
    }

    int steps = 1;
    if (isReplay()) {
        // A replay speed of 0 gives no steps, so the frame stands still.
        steps = getReplaySpeed();
    } else if (!singleStep && pendingCmds.size() >= 4 && pendingCmds.front()->getCmdNumber() == nextCmdNumber &&
               pendingCmds.back()->getExecFrame() > execFrame + 4) {
        // Catches up when the client lags: at execFrame 100 a last command at frame 105 doubles
        // the pace, one at 104 does not. A gap at the front rules it out, since running faster
        // would only wait sooner.
        steps = 2;
    }
    stepsPerCall = steps;
    // paused is tested again so that a pause set during one step stops the next.
    for (int i = 0; i < steps && !paused; ++i) {
        if (execFrame < kMaxFrame) ++execFrame;
        stepFrame(node, singleStep ? 1 : kMaxCmdsPerStep);
    }
}

// Runs commands from the front until one is missing or not yet due, the limit is reached or the
// battle pauses.
void Facilitator::stepFrame(engine::Node* node, int limit) {
    int ran = 0;
    while (ran < limit && !pendingCmds.empty() && !paused) {
        CmdBase* front = pendingCmds.front();
        const bool numbered = front->isEffectiveCmdNumberAndExecFrame();
        if (numbered && front->getCmdNumber() < nextCmdNumber) {
            engine::log("BCF **** repeated Cmd dropped, '%s' CmdNumber=%d Next=%d", front->getCmdName(),
                        front->getCmdNumber(), nextCmdNumber);
            pendingCmds.pop_front();
            delete front;
            // A dropped repeat does not count towards the limit.
            continue;
        }
        if (numbered && front->getCmdNumber() > nextCmdNumber) {
            engine::log("BCF(%u) Wait TopCmd=%d(%s) Next=%d", CLDB::GetCurrentUserID(), front->getCmdNumber(),
                        front->getCmdName(), nextCmdNumber);
            // execFrame keeps advancing in update during this wait; the missing command sets it
            // back when it runs.
            return;
        }
        // A command ahead of its frame ends the step, except a frame-sync notice. That one is held
        // for nine steps and runs on the tenth, or at once in a replay.
        if (front->getExecFrame() > execFrame) {
            if (!isFrameSyncNotice(front)) return;
            if (!isReplay()) {
                ++frameSyncHoldCount;
                if (frameSyncHoldCount < kFrameSyncHoldSteps) return;
                frameSyncHoldCount = 0;
            }
        }
        pendingCmds.pop_front();
        // Remembered to tell whether the handler moved the clock itself; if so, its value stands.
        const int frameBefore = execFrame;
        execServerCmd(front, node);
        if (numbered) {
            ++nextCmdNumber;
            // Moves the clock both ways. If execFrame reached 110 while a command of frame 105 was
            // missing, it returns to 105, and a following command of frame 106 waits for the next
            // step. A sync notice of frame 130 run at 100 moves it on to 130.
            if (execFrame == frameBefore) execFrame = front->getExecFrame();
        }
        delete front;
        ++ran;
    }
}

// The first handler to return true ends the chain, so a handler must return false for kinds it
// does not take. The command stays the caller's to delete.
bool Facilitator::execServerCmd(const CmdBase* cmd, engine::Node* node) {
    if (!cmd) {
        nullCmdWarned = true;
        return false;
    }
    const bool tournament = Battle::IsModeGroupChatTournament(gBattleClientInfo.battleMode);
    const bool taken =
        execCmdBallCost(cmd) || execCmdBallCostArray(cmd) || execCmdUnitWalk(cmd, node) ||
        execCmdUnitWalkArray(cmd, node) || execCmdUnitSlide(cmd, node) || execCmdStartAtk(cmd, node) ||
        execCmdStartAtkArray(cmd, node) || execCmdDamage(cmd, node) || execCmdRecover(cmd, node) ||
        execCmdOccupy(cmd, node) || execCmdSummonUnit(cmd, node) || execCmdShotBulletToCell(cmd, node) ||
        execCmdShotBulletToUnit(cmd, node) || execCmdCreateDamageFloor(cmd, node) ||
        execCmdDamageFloorEffect(cmd, node) || execCmdChangeCondition(cmd, node) || execCmdSwitchSide(cmd, node) ||
        execCmdSkillGrab(cmd, node) || execCmdSetParent(cmd, node) || execCmdNeoSkillEffect(cmd, node) ||
        execCmdCreateUnit(cmd, node) || execCmdCreateUnitSpecial(cmd, node) || execCmdRelocateAllUnit(cmd, node) ||
        execCmdBuildBuilding(cmd, node) || execCmdFinishBattle(cmd) || execCmdBuildDeck(cmd) ||
        execCmdBuildDeckExtend(cmd) || execCmdBuildDeckSelectedSubLeader(cmd) || execCmdUnitStatus(cmd) ||
        execCmdUnitEquipment(cmd, node) || execCmdFieldBasicInfo(cmd) || execCmdKeenCalcFactor(cmd) ||
        execCmdSystemNotice(cmd) || execCmdTeamInfo(cmd) || execCmdKeen(cmd) || execCmdPlayClientInfo(cmd) ||
        execCmdEndResponse(cmd) || execCmdContinuanceStatus(cmd) || execCmdStream(cmd) || execCmdShout(cmd) ||
        execCmdBuildingEvent(cmd, node) || execCmdFortAction(cmd, node) || execCmdBadgeShuffle(cmd) ||
        execCmdJoinClientBasicInfo(cmd) || (tournament && execCmdTournamentTable(cmd)) ||
        (tournament && execCmdTournamentNotice(cmd)) || (tournament && execCmdCloseJoin(cmd));
    if (!taken) engine::log("BCF **** unknown Cmd, '%s'", cmd->getCmdName());
    return taken;
}

// A shorter chain than in battle. update ignores the result, so an unknown command is still used
// up and its number counted.
bool Facilitator::execPreBattleServerCmd(const CmdBase* cmd, engine::Node*) {
    if (!cmd) {
        nullCmdWarned = true;
        return false;
    }
    const bool tournament = Battle::IsModeGroupChatTournament(gBattleClientInfo.battleMode);
    const bool taken = execCmdJoinClientBasicInfo(cmd) || execCmdCloseJoin(cmd) || execCmdSystemNotice(cmd) ||
                       (tournament && (execCmdStream(cmd) || execCmdTournamentTable(cmd) ||
                                       execCmdTournamentNotice(cmd)));
    if (!taken) engine::log("BCF **** unknown PreBattle-Cmd, '%s'", cmd->getCmdName());
    return taken;
}

// Skips to the first tournament table and leaves it queued for the next update: with 7, 8 and a
// table at 9, the first two are deleted and 9 becomes the expected number. On false the skipped
// commands are gone and the counters unchanged.
bool Facilitator::checkToReEntryTournament(engine::Node*, bool) {
    for (int taken = 0; taken < kMaxReEntrySkips && !pendingCmds.empty(); ++taken) {
        CmdBase* front = pendingCmds.front();
        if (front->classCmdTournamentTable() != nullptr) {
            nextCmdNumber = front->getCmdNumber();
            execFrame = front->getExecFrame();
            return true;
        }
        pendingCmds.pop_front();
        // Stream pieces among the skipped commands still take effect; other kinds are discarded
        // unrun.
        execCmdStream(front);
        delete front;
    }
    return false;
}

// --- Queries

bool Facilitator::isReplay() { return Battle::IsModeReplay(gBattleClientInfo.battleMode); }

int Facilitator::getReplaySpeed() {
    if (!isReplay()) return 1;
    const BattleServerInstance* host = BattleServerInstance::getInstanceQQ();
    // Negative speeds become 0, and a replay without a server instance runs at 1.
    return host ? std::max(0, host->getReplaySpeed()) : 1;
}

// Steps rather than a true inverse: speeds 2 and 3 both give 0.5, 4 and above give 0.25, and 0 or
// 1 give 1.
float Facilitator::getMoveTimeScale() {
    if (!isReplay()) return 1.0f;
    const int speed = getReplaySpeed();
    if (speed >= 4) return 0.25f;
    if (speed >= 2) return 0.5f;
    return 1.0f;
}

// When the queue is empty, out is left as it was.
bool Facilitator::popDisplayTask(DisplayLayerTask& out) {
    if (displayTasks.empty()) return false;
    out = std::move(displayTasks.front());
    displayTasks.pop_front();
    return true;
}

// --- Streams

bool Facilitator::execCmdStream(const CmdBase* cmd) {
    const BattleServerCmd::CmdStream* piece = cmd->classCmdStream();
    if (!piece) return false;
    const std::vector<uint8_t> bytes = piece->getData();
    // An empty piece counts as taken but neither creates nor clears a buffer.
    if (bytes.empty()) return true;
    // The limit applies to new indices; streams already held go on receiving pieces.
    if (streams.count(piece->idx) == 0 && streams.size() >= kMaxStreams) {
        engine::log("BCF **** stream %u dropped: %zu streams held", piece->idx, kMaxStreams);
        return true;
    }
    std::vector<uint8_t>*& buffer = streams[piece->idx];
    if (!buffer) buffer = new std::vector<uint8_t>();
    // A flag of 1 appends to the text so far; any other value starts it over.
    if (piece->apFlg != 1) buffer->clear();
    // The min keeps the unsigned subtraction from wrapping. With 1048570 bytes held there is room
    // for 6, so a piece of 10 loses its last 4.
    const size_t room = kMaxStreamBytes - std::min(kMaxStreamBytes, buffer->size());
    if (bytes.size() > room) engine::log("BCF **** stream %u over %zu bytes, piece cut", piece->idx, kMaxStreamBytes);
    buffer->insert(buffer->end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(room, bytes.size())));
    return true;
}

void Facilitator::getStreamString(unsigned index, std::string& out) const {
    out.clear();
    if (const std::vector<uint8_t>* buffer = getStreamPtr(index)) out.assign(buffer->begin(), buffer->end());
}

// The buffer stays owned by streams, so the pointer dies with releaseMapStream but outlives
// clearStream.
const std::vector<uint8_t>* Facilitator::getStreamPtr(unsigned index) const {
    auto found = streams.find(index);
    return found == streams.end() ? nullptr : found->second;
}

void Facilitator::clearStream(unsigned index) {
    auto found = streams.find(index);
    // Swapping with a temporary gives the memory back, which clear() need not do. The emptied
    // entry still counts towards kMaxStreams.
    if (found != streams.end() && found->second) std::vector<uint8_t>().swap(*found->second);
}

void Facilitator::releaseMapStream() {
    for (auto& entry : streams) delete entry.second;
    streams.clear();
}

// Hands the text out once; a second call gives an empty string until new pieces arrive.
std::string Facilitator::takeStream(unsigned index) {
    std::string text;
    getStreamString(index, text);
    clearStream(index);
    return text;
}

}  // namespace BtlClient
