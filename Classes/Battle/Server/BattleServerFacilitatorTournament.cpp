// The tournament inside a battle room: its states, and least forms of the
// bracket's operations (entries, table, matches, ceremony).
#include "Battle/Server/BattleServerFacilitator.h"

#include <algorithm>
#include <string>

#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Protocol/BattleServerLayer.h"
#include "Battle/Simulation/BattleRule.h"
#include "Battle/Simulation/UserRules.h"

namespace BtlServer {

namespace {

constexpr int kEntryFrames = 1200;
constexpr int kEntryWaitStepFrames = 40;
constexpr int kEntryWaitDefaultSeconds = 100;
constexpr int kRejectAtCloseReason = 16;
constexpr int kEntryListFrames = 140;
constexpr int kMatchAnnounceFrames = 104;
constexpr int kReEntryFrames = 174;
constexpr int kMatchResultFrames = 60;
constexpr int kNextBattleFrames = 70;
constexpr int kCeremonyFrames = 60;
constexpr int kErrorTournament = 11;

}  // namespace

void BattleServerFacilitator::updateTournamentState(BattleData&) {
    switch (state) {
    case kStateTournamentEntry:
        if (tournamentUsers.empty()) {
            if (++stateCounter > kEntryFrames) changeState(kStateDisconnect);
            return;
        }
        countDown = Battle::GetMasterBattleValueGetInt(master, "GCTOURNAMENT_ENTRY_WAIT_SEC", kEntryWaitDefaultSeconds);
        changeState(kStateTournamentEntryWait);
        return;
    case kStateTournamentEntryWait:
        if (tournamentUsers.empty()) {
            changeState(kStateTournamentEntry);
            return;
        }
        if (checkTournamentEntryUser(true)) {
            sendTournamentEntryList(true, true);
            sendTournamentEvenLv(tournamentEvenLv);
        }
        if (++stateCounter >= kEntryWaitStepFrames) {
            stateCounter = 0;
            if (countDown >= 0) sendTournamentWaitCountDown(countDown);
            countDown -= 1;
            if (countDown == -2) {
                rejectAllTournamentUser(kRejectAtCloseReason);
                countDown -= 1;
            }
        }
        if (countDown >= -1 && tournamentStartRequested) {
            if (isTournamentUserCountOK()) {
                sendTournamentCloseEntryButtons();
                changeState(kStateTournamentTable);
            } else {
                tournamentStartRequested = false;
            }
        }
        return;
    case kStateTournamentTable:
        makeTournamentTable();
        changeState(kStateTournamentEntryList);
        return;
    case kStateTournamentEntryList:
        if (pendingHttp > 0) return;
        if (tournamentError != 0) {
            sendErrorDialog(0, kErrorTournament);
            changeState(kStateEndWait);
            return;
        }
        if (++stateCounter == 1) sendTournamentEntryList(false, false);
        if (stateCounter > kEntryListFrames) changeState(kStateTournamentNextMatch);
        return;
    case kStateTournamentNextMatch:
        if (pendingHttp > 0) return;
        if (!initUserInfoOfNextMatchOfTournament()) {
            changeState(kStateTournamentCeremony);
            return;
        }
        sendTournamentNextMatch_KaiShiai(tournamentMatchIndex);
        sendTournamentNextMatch_PosIdx(tournamentPositionA, tournamentPositionB);
        changeState(kStateTournamentMatchAnnounce);
        return;
    case kStateTournamentMatchAnnounce:
        ++stateCounter;
        if (pendingHttp > 0 || stateCounter <= kMatchAnnounceFrames) return;
        sendTournamentClearUserInfo();
        sendJoinUserBasicInfo();
        if (BattleServerLayer* server = getBSLayer()) {
            server->getReplayData().clearData();
            server->getReplayData().setRecEnabled(true);
        }
        closeJoinWaiting();
        changeState(kStateJoinClosed);
        return;
    case kStateTournamentReEntryWait:
        ++stateCounter;
        if (pendingHttp > 0 || stateCounter <= kReEntryFrames) return;
        changeReEntryWaitingUserToConnect();
        sendTournamentEntryList(false, true);
        changeState(kStateTournamentMatchResult);
        return;
    case kStateTournamentMatchResult: {
        ++stateCounter;
        if (pendingHttp > 0 || stateCounter < kMatchResultFrames) return;
        const bool aWon = winTeamIndex == DataBase::TEAM_INDEX_A;
        const int winner = aWon ? tournamentPositionA : tournamentPositionB;
        const int loser = aWon ? tournamentPositionB : tournamentPositionA;
        sendTournamentResultMatch(winner, loser);
        appendResultMatchToTournamentUser(winner, 1);
        appendResultMatchToTournamentUser(loser, 2);
        tournamentMatchIndex += 1;
        changeState(kStateTournamentNextBattle);
        return;
    }
    case kStateTournamentNextBattle:
        ++stateCounter;
        if (pendingHttp > 0 || stateCounter <= kNextBattleFrames) return;
        clearParameterForNextBattle(0);
        changeState(kStateTournamentNextMatch);
        return;
    case kStateTournamentCeremony:
        if (pendingHttp > 0) return;
        if (++stateCounter == 1) sendTournamentDispCeremony();
        if (stateCounter > kCeremonyFrames) changeState(kStateDisconnect);
        return;
    default:
        return;
    }
}

// GAP: the bracket's commands and its entry bookkeeping are least forms:
// no entry is ever checked, the count never fits and no match is made, so a
// tournament room ends through its time-outs.
bool BattleServerFacilitator::checkTournamentEntryUser(bool) { return false; }
void BattleServerFacilitator::sendTournamentEntryList(bool, bool) {}
void BattleServerFacilitator::sendTournamentEvenLv(int) {}
void BattleServerFacilitator::sendTournamentWaitCountDown(int) {}
void BattleServerFacilitator::rejectAllTournamentUser(int) { tournamentUsers.clear(); }
bool BattleServerFacilitator::isTournamentUserCountOK() { return false; }
void BattleServerFacilitator::sendTournamentCloseEntryButtons() {}
void BattleServerFacilitator::makeTournamentTable() {}
bool BattleServerFacilitator::initUserInfoOfNextMatchOfTournament() { return false; }
void BattleServerFacilitator::sendTournamentNextMatch_KaiShiai(int) {}
void BattleServerFacilitator::sendTournamentNextMatch_PosIdx(int, int) {}
void BattleServerFacilitator::sendTournamentClearUserInfo() {}
void BattleServerFacilitator::changeReEntryWaitingUserToConnect() {}
void BattleServerFacilitator::sendTournamentResultMatch(int, int) {}
void BattleServerFacilitator::appendResultMatchToTournamentUser(int position, int result) {
    for (TournamentUser& user : tournamentUsers) {
        if (user.position == position) user.results.push_back(result);
    }
}
void BattleServerFacilitator::sendTournamentDispCeremony() {}

bool BattleServerFacilitator::appendTournamentEntryDummyCpuUser() {
    static constexpr uint32_t kDummyIDs[] = {1113770, 1113780, 1113790, 1113800, 1113810, 1113820, 1113830, 1113840};
    const auto real = std::find_if(tournamentUsers.begin(), tournamentUsers.end(),
                                   [](const TournamentUser& user) { return !user.dummy; });
    if (real == tournamentUsers.end()) return false;
    for (uint32_t id : kDummyIDs) {
        const bool taken = std::any_of(tournamentUsers.begin(), tournamentUsers.end(),
                                       [id](const TournamentUser& user) { return user.userID == id; });
        if (taken) continue;
        TournamentUser dummy;
        dummy.userID = id;
        dummy.name = "Dmy" + std::to_string(id);
        dummy.dummy = true;
        tournamentUsers.push_back(dummy);
        return true;
    }
    return false;
}

}  // namespace BtlServer
