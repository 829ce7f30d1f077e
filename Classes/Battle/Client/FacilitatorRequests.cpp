// The client's requests: each fills one request and sends it at once; the
// answers, if any, come back later as server commands.

#include "Battle/Client/Facilitator.h"
#include "Battle/Protocol/BattleCmdBase.h"
#include "Battle/Protocol/BattleReqCmd.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UserRules.h"

namespace BtlClient {

namespace {

// These numbers travel in cmdIdx, so changing one changes the message itself. Yes and no to a
// re-battle are two codes, not one code with a flag.
enum SystemRequest : uint32_t {
    kReadyToStart = 200,
    kContinuanceYes = 300,
    kContinuanceNo = 301,
    kContinuanceEnd = 302,
    kSelectedLeader = 310,
    kSetOfDeckIndex = 320,
};

// Codes without an argument go out with prm0 as 0. The request is a local filled completely before
// sendCmd, so nothing of it is kept here afterwards.
void sendSystem(unsigned userID, uint32_t code, int param = 0) {
    BattleClientReqCmd::ReqCmdSystem req;
    req.userID = userID;
    req.cmdIdx = code;
    req.prm0 = param;
    req.sendCmd();
}

// Development requests go out for the viewer.
void sendDebug(uint32_t code, int p0 = 0, int p1 = 0, int p2 = 0) {
    BattleClientReqCmd::ReqCmdDebug req;
    // The ID is read at the moment of sending, so a change of viewer applies from the next request
    // on.
    req.userID = CLDB::GetCurrentUserID();
    req.cmdIdx = code;
    req.p0 = p0;
    req.p1 = p1;
    req.p2 = p2;
    req.sendCmd();
}

// Tournament requests are the town player's, whoever the client views as.
template <class Request>
void sendForTownPlayer(Request& req) {
    // Callers fill their own fields first, because this helper sends as soon as the user is set.
    req.userID = CLDB::GetSourceCurrentUserID();
    req.sendCmd();
}

}  // namespace

// The summon and cannon requests call this right after sending. With nothing queued at frame 200
// the wait ends at 210; if the last queued command is for frame 204 it ends at 209.
void Facilitator::setWaitFrameAfterRequest() {
    // The gauge already shows the payment; updates stamped before the
    // answer can arrive would undo it.
    costWaitFrame = pendingCmds.empty() ? execFrame + 10 : pendingCmds.back()->getExecFrame() + 5;
}

void Facilitator::sendReqCmdSummonUnit(unsigned userID, int unitID, const IXYH& cell) {
    BattleClientReqCmd::ReqCmdSummonUnit req;
    req.userID = userID;
    req.id = unitID;
    // The position has four numbers and the last is sent as 0. The cell goes out as the caller
    // gave it, with no mirroring here.
    req.pos = {cell.x, cell.y, cell.h, 0};
    req.bs = 0;
    req.sendCmd();
    setWaitFrameAfterRequest();
}

void Facilitator::sendReqCmdShotCannonball(unsigned userID, const IXYH& cell) {
    BattleClientReqCmd::ReqCmdShotCannonball req;
    req.userID = userID;
    // The cannon has no unit of its own to name, so it is sent under the fixed ID that
    // getUnitCount and isExistUnitInRect leave out.
    req.id = ObjectData::kCannonUnitID;
    req.pos = {cell.x, cell.y, cell.h, 0};
    req.sendCmd();
    // A shot is paid from the same gauge as a summon and needs the same wait.
    setWaitFrameAfterRequest();
}

void Facilitator::sendReqCmdSummonDamageFloor(unsigned userID, int unitID, const IXYH& cell) {
    BattleClientReqCmd::ReqCmdSummonDamageFloor req;
    req.userID = userID;
    req.id = unitID;
    req.pos = {cell.x, cell.y, cell.h, 0};
    req.bs = 0;
    req.sendCmd();
}

void Facilitator::sendReqCmdShout(unsigned userID, int index) {
    BattleClientReqCmd::ReqCmdShout req;
    req.userID = userID;
    req.idx = index;
    req.sendCmd();
}

void Facilitator::sendReqCmdReadyToStartBattle(unsigned userID) { sendSystem(userID, kReadyToStart); }

// The answer lies in the code itself, 300 for yes and 301 for no; the parameter stays 0. The
// server's decision returns as a ContinuanceResult notice.
void Facilitator::sendReqContinuanceStatus(unsigned userID, bool yes) {
    sendSystem(userID, yes ? kContinuanceYes : kContinuanceNo, 0);
}

void Facilitator::sendReqContinuanceEnd(unsigned userID) { sendSystem(userID, kContinuanceEnd); }

// The unit ID takes the one parameter a system request has, as the deck index does in the request
// below.
void Facilitator::sendReqSelectedLeaderUnitID(unsigned userID, int unitID) {
    sendSystem(userID, kSelectedLeader, unitID);
}

void Facilitator::sendReqCmdSetOfDeckIndex(unsigned userID, int deckIndex) {
    sendSystem(userID, kSetOfDeckIndex, deckIndex);
}

void Facilitator::sendReqTournamentExit() {
    BattleClientReqCmd::ReqCmdTournamentExit req;
    sendForTownPlayer(req);
}

void Facilitator::sendReqTournamentRejectUserWithPosIdx(int position) {
    BattleClientReqCmd::ReqCmdTournamentRejectUser req;
    // The position has to be set before the helper is called, since that sends at once.
    req.posIdx = static_cast<uint32_t>(position);
    sendForTownPlayer(req);
}

void Facilitator::sendReqTournamentStart() {
    BattleClientReqCmd::ReqCmdTournamentStart req;
    sendForTownPlayer(req);
}

void Facilitator::sendReqTournamentChangeEvenLv(bool on) {
    BattleClientReqCmd::ReqCmdTournamentChangeEvenLv req;
    // Carries the wanted state, not a toggle, so sending the same value twice asks for the same
    // thing.
    req.evLv = on;
    sendForTownPlayer(req);
}

// The development requests differ by the code in cmdIdx, and their arguments fill p0 to p2 in
// order. Arguments not given are sent as 0.
void Facilitator::sendReqCmdDebug_DbFaster(int steps) { sendDebug(400, steps); }
void Facilitator::sendReqCmdDebug_DbCpuSummon(int unit) { sendDebug(401, unit); }
void Facilitator::sendReqCmdDebug_DbCpuHelpCannon() { sendDebug(402); }
// This overload has its own code, 403, where the one without a cell sends 401. The cell's height
// is not sent.
void Facilitator::sendReqCmdDebug_DbCpuSummon(int unit, const IXYH& cell) { sendDebug(403, unit, cell.x, cell.y); }
void Facilitator::sendReqCmdDebug_DbCpuThinkEnabled(bool on) { sendDebug(404, on ? 1 : 0); }
void Facilitator::sendReqCmdDebug_DbCastleWallNoDmg(int team) { sendDebug(405, team); }
void Facilitator::sendReqCmdDebug_DbSkillLevelMax() { sendDebug(407); }
void Facilitator::sendReqCmdDebug_DbTimeUp() { sendDebug(408); }
void Facilitator::sendReqCmdDebug_DbDeadAllChara() { sendDebug(410); }
// The three values are passed on unchanged and in this order, so their meaning is up to the
// receiver.
void Facilitator::sendReqCmdDebug_DbSetCondition(int a, int b, int c) { sendDebug(411, a, b, c); }
void Facilitator::sendReqCmdDebug_DbUnitLevelMax() { sendDebug(412); }
void Facilitator::sendReqCmdDebug_DbEnableMustSkill(bool on) { sendDebug(417, on ? 1 : 0); }

// Any team other than A or B is dropped without a request or a log line. The switch is p0 and the
// team p1.
void Facilitator::sendReqCmdDebug_DbEnableNoSkill(bool on, int team) {
    if (team != DataBase::TEAM_INDEX_A && team != DataBase::TEAM_INDEX_B) return;
    sendDebug(418, on ? 1 : 0, team);
}

void Facilitator::sendReqCmdDebug_DbEnableNoResistSkill(bool on) { sendDebug(419, on ? 1 : 0); }
// The code is outside the 400s but still travels in a debug request, so it is not one of the
// SystemRequest codes.
void Facilitator::sendReqCmdDebug_DbUseDefenseUnit() { sendDebug(204); }

}  // namespace BtlClient
