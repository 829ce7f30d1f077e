// The tournament inside a battle room: its states, the entrants and their
// requests, the random bracket, the choice of each next match, and the
// bracket, entry-list and ceremony texts the room streams.
#include "Battle/Server/BattleServerFacilitator.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleReqCmd.h"
#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Battle/Protocol/BattleServerCmdTeam.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/JsonValue.h"
#include "Util/Rand.h"

#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Protocol/BattleServerLayer.h"
#include "Battle/Simulation/BattleRule.h"
#include "Battle/Simulation/UserRules.h"

namespace BtlServer {

namespace {

// The frame limits below are compared with stateCounter, which goes up by one per counted call of
// updateTournamentState, so they measure updates spent in a state.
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
// Entrants beyond this number stay marked in the list and go at a later call of
// removeTournamentUserOfStatusRemove.
constexpr int kMaxRemovedPerCall = 100;
// Why an entrant is turned away.
constexpr int kTournamentRejectOther = 10;
constexpr int kTournamentRejectSecondHost = 11;
constexpr int kTournamentRejectClosed = 12;
constexpr int kTournamentRejectFull = 13;
constexpr int kTournamentRejectByHost = 14;
constexpr int kTournamentRejectHostLeft = 15;
constexpr int kForcedOperationDisconnect = 100;

}  // namespace

// Advances the tournament by one update. Entry leads through the wait, the table and the entry
// list to a loop: next match, announcement, battle, re-entry wait, result, next battle. The loop
// ends in the ceremony when no pair is left. No case here enters the re-entry wait; the battle
// that starts from kStateJoinClosed lies between it and the announcement. States that test
// pendingHttp do not move on while a web request is open.
void BattleServerFacilitator::updateTournamentState(BattleData&) {
    switch (state) {
    case kStateTournamentEntry:
        if (tournamentUsers.empty()) {
            // Only updates with an empty list count towards the timeout; the first entrant moves
            // the room on at once.
            if (++stateCounter > kEntryFrames) changeState(kStateDisconnect);
            return;
        }
        countDown = Battle::GetMasterBattleValueGetInt(master, "GCTOURNAMENT_ENTRY_WAIT_SEC", kEntryWaitDefaultSeconds);
        changeState(kStateTournamentEntryWait);
        return;
    case kStateTournamentEntryWait:
        if (tournamentUsers.empty()) {
            // When the last entrant goes, the room returns to the entry state. The next entrant
            // then makes it read the count again, so the wait restarts in full.
            changeState(kStateTournamentEntry);
            return;
        }
        // Arrivals and leavers are settled before the start request is looked at, so the head
        // count below uses current statuses. The list and the even-level setting are resent only
        // after a change, which also brings newcomers up to date.
        if (checkTournamentEntryUser(true)) {
            sendTournamentEntryList(true, true);
            sendTournamentEvenLv(tournamentEvenLv);
        }
        if (++stateCounter >= kEntryWaitStepFrames) {
            // The count drops once in 40 updates, so the default of 100 needs 4000 updates to
            // reach the step that sends 0.
            stateCounter = 0;
            if (countDown >= 0) sendTournamentWaitCountDown(countDown);
            countDown -= 1;
            // After 0 is sent the count is -1, which leaves one more step for the host to start.
            // The next step makes it -2, everyone is rejected, and the extra decrement to -3 keeps
            // the rejection from running a second time. The marked entrants are removed on the
            // following update, and the empty list then sends the room back to entry.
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
                // The request is dropped when the head count is wrong. Kept, it would start the
                // tournament by itself as soon as the bracket filled up; this way the host has to
                // ask again.
                tournamentStartRequested = false;
            }
        }
        return;
    case kStateTournamentTable:
        makeTournamentTable();
        changeState(kStateTournamentEntryList);
        return;
    case kStateTournamentEntryList:
        // The list is held back until open web requests are done, because tournamentError is only
        // judged after them and ends the tournament before a match is shown.
        if (pendingHttp > 0) return;
        if (tournamentError != 0) {
            sendErrorDialog(0, kErrorTournament);
            changeState(kStateEndWait);
            return;
        }
        // The counter makes this a one-time send; the remaining updates only leave the list on
        // display.
        if (++stateCounter == 1) sendTournamentEntryList(false, false);
        if (stateCounter > kEntryListFrames) changeState(kStateTournamentNextMatch);
        return;
    case kStateTournamentNextMatch:
        if (pendingHttp > 0) return;
        // On false the call has already stored the victor's ID and equipment, which the ceremony
        // state reads.
        if (!initUserInfoOfNextMatchOfTournament()) {
            changeState(kStateTournamentCeremony);
            return;
        }
        sendTournamentNextMatch_KaiShiai(tournamentMatchIndex);
        sendTournamentNextMatch_PosIdx(tournamentPositionA, tournamentPositionB);
        changeState(kStateTournamentMatchAnnounce);
        return;
    case kStateTournamentMatchAnnounce:
        // The counter also runs while a web request is open, so the two waits overlap and the
        // state ends when the longer one does. The re-entry, result and next-battle states below
        // work the same way.
        ++stateCounter;
        if (pendingHttp > 0 || stateCounter <= kMatchAnnounceFrames) return;
        sendTournamentClearUserInfo();
        sendJoinUserBasicInfo();
        if (BattleServerLayer* server = getBSLayer()) {
            // The replay data is emptied before recording is switched on, so that the new match
            // does not follow on from older records.
            server->getReplayData().clearData();
            server->getReplayData().setRecEnabled(true);
        }
        closeJoinWaiting();
        changeState(kStateJoinClosed);
        return;
    case kStateTournamentReEntryWait:
        ++stateCounter;
        if (pendingHttp > 0 || stateCounter <= kReEntryFrames) return;
        // Returned users have to be set to entered before the next match is prepared, because an
        // onlooker with another status is put in the audience as disconnected.
        changeReEntryWaitingUserToConnect();
        sendTournamentEntryList(false, true);
        changeState(kStateTournamentMatchResult);
        return;
    case kStateTournamentMatchResult: {
        ++stateCounter;
        if (pendingHttp > 0 || stateCounter < kMatchResultFrames) return;
        // Every winTeamIndex other than team A gives the match to position B. A match thus yields
        // exactly one winner and one loser, which the bracket needs in order to shrink.
        const bool aWon = winTeamIndex == DataBase::TEAM_INDEX_A;
        const int winner = aWon ? tournamentPositionA : tournamentPositionB;
        const int loser = aWon ? tournamentPositionB : tournamentPositionA;
        sendTournamentResultMatch(winner, loser);
        // These records must be written before the next-match state, since
        // getTournamntNextMatchUserPosIdx chooses by battle count and skips those who lost.
        // Without them the same pair would be picked again.
        appendResultMatchToTournamentUser(winner, 1);
        appendResultMatchToTournamentUser(loser, 2);
        tournamentMatchIndex += 1;
        changeState(kStateTournamentNextBattle);
        return;
    }
    case kStateTournamentNextBattle:
        ++stateCounter;
        if (pendingHttp > 0 || stateCounter <= kNextBattleFrames) return;
        // The finished battle's values are cleared before the next-match state fills in the new
        // pair.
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

// Entrants -----------------------------------------------------------------------

bool BattleServerFacilitator::isEnableTournamentEntry() const {
    // The first user is let in whatever the mode, because the mode is only set by that user's
    // entry request.
    if (state == kStateWaitFirstUser) return true;
    return Battle::IsModeGroupChatTournament(battleMode) &&
           (state == kStateTournamentEntry || state == kStateTournamentEntryWait);
}

int BattleServerFacilitator::getTournamentBracketSize() const {
    return Battle::GetMaxTournamentUserCount(battleMode, static_cast<Battle::SubMode>(subMode));
}

// Counts entrants with status entered only, so new arrivals awaiting a check, leavers and those
// marked for removal do not fill a place.
void BattleServerFacilitator::getTournamentEntryUserCount(int& hosts, int& others) const {
    hosts = 0;
    others = 0;
    for (const TournamentUser& user : tournamentUsers) {
        if (user.status != TournamentUser::kStatusEntered) continue;
        if (user.entry.host) ++hosts;
        else ++others;
    }
}

// A bracket of 8 needs exactly one host and seven others. A size of 0 is never accepted. Dummy
// entrants count like real ones once they are entered.
bool BattleServerFacilitator::isTournamentUserCountOK() {
    const int size = getTournamentBracketSize();
    int hosts = 0;
    int others = 0;
    getTournamentEntryUserCount(hosts, others);
    return size != 0 && hosts == 1 && others == size - 1;
}

// Judges the new arrivals, then the leavers if asked, and finally drops the marked ones. Returns
// true when the list has changed and should be sent again. The counts are taken once and then kept
// up by hand, so several arrivals in one update cannot share the last place.
bool BattleServerFacilitator::checkTournamentEntryUser(bool handleLeavers) {
    const int size = getTournamentBracketSize();
    int hosts = 0;
    int others = 0;
    getTournamentEntryUserCount(hosts, others);
    bool changed = false;
    for (TournamentUser& user : tournamentUsers) {
        if (user.status != TournamentUser::kStatusNew) continue;
        changed = true;
        // Both IDs must equal those the room took from its first entry request; a mismatch is
        // turned away before it can use up a place.
        if (user.entry.tournamentID != tournamentID || user.entry.chatRoomID != tournamentChatRoomID) {
            user.status = TournamentUser::kStatusRemove;
            sendRejectJoin(user.entry.userID, kTournamentRejectOther);
            continue;
        }
        bool accepted = false;
        if (user.entry.host) {
            if (hosts < 1) {
                accepted = true;
                ++hosts;
                // The host gets position 1, which is why getNotUserPosIdxForChild starts at 2.
                // These places only serve the entry phase, as makeTournamentTable deals them anew.
                if (user.posIdx == 0) user.posIdx = 1;
            }
        } else if (others < size - 1) {
            // One place stays reserved for the host. With a size of 4 the third other entrant is
            // accepted and the fourth is turned away as full, even if no host has come yet.
            accepted = true;
            ++others;
            if (user.posIdx == 0) user.posIdx = tournamentUsers.getNotUserPosIdxForChild(size);
        }
        if (accepted) {
            user.status = TournamentUser::kStatusEntered;
            sendAcceptJoin(user.entry.userID);
        } else {
            user.status = TournamentUser::kStatusRemove;
            sendRejectJoin(user.entry.userID, user.entry.host ? kTournamentRejectSecondHost : kTournamentRejectFull);
        }
    }
    if (handleLeavers) {
        bool hostLeft = false;
        for (TournamentUser& user : tournamentUsers) {
            if (user.status != TournamentUser::kStatusLeft) continue;
            // A leaver is marked for removal without a reject message, as the exit or the host's
            // rejection has already sent its own command.
            user.status = TournamentUser::kStatusRemove;
            changed = true;
            if (user.entry.host) hostLeft = true;
        }
        // The tournament cannot go on without its host, so the others are rejected too. Those
        // already marked above are skipped and get no message.
        if (hostLeft) rejectAllTournamentUser(kTournamentRejectHostLeft);
    }
    // Removal waits until both loops are done, because it replaces the array they walk through.
    if (removeTournamentUserOfStatusRemove() > 0) changed = true;
    return changed;
}

// Only marks and notifies. The records stay in the array until removeTournamentUserOfStatusRemove
// runs, and skipping marked ones prevents a second message.
void BattleServerFacilitator::rejectAllTournamentUser(int code) {
    for (TournamentUser& user : tournamentUsers) {
        if (user.status == TournamentUser::kStatusRemove) continue;
        user.status = TournamentUser::kStatusRemove;
        sendRejectJoin(user.entry.userID, code);
    }
}

// Copies the survivors in their old order and swaps the arrays. After a removal, pointers from
// getTournamentUserPtr are no longer valid and must be fetched again.
int BattleServerFacilitator::removeTournamentUserOfStatusRemove() {
    int removed = 0;
    TournamentUserArray kept;
    kept.reserve(tournamentUsers.size());
    for (const TournamentUser& user : tournamentUsers) {
        if (user.status == TournamentUser::kStatusRemove && removed < kMaxRemovedPerCall) {
            ++removed;
            continue;
        }
        kept.push_back(user);
    }
    if (removed > 0) tournamentUsers.swap(kept);
    return removed;
}

void BattleServerFacilitator::removeAllTournamentUser() { tournamentUsers.clear(); }

// Touches only users who came back through a re-entry request; those who left and did not return
// keep that status.
void BattleServerFacilitator::changeReEntryWaitingUserToConnect() {
    for (TournamentUser& user : tournamentUsers) {
        if (user.status == TournamentUser::kStatusReEntryWaiting) user.status = TournamentUser::kStatusEntered;
    }
}

// The pointer leads into the array itself, so it must not be kept across an append or a removal.
// An unknown ID gives null.
TournamentUser* BattleServerFacilitator::getTournamentUserPtr(uint32_t userID) {
    for (TournamentUser& user : tournamentUsers) {
        if (user.entry.userID == userID) return &user;
    }
    return nullptr;
}

// Borrows the non-const search, which changes nothing, and hands the result back as const.
const TournamentUser* BattleServerFacilitator::getTournamentUserPtr(uint32_t userID) const {
    return const_cast<BattleServerFacilitator*>(this)->getTournamentUserPtr(userID);
}

// Position 0 stands for not yet placed, so asking for it could return an unplaced entrant;
// initUserInfoOfNextMatchOfTournament guards against that before it calls.
TournamentUser* BattleServerFacilitator::getTournamentUserPtrWithPosIdx(int posIdx) {
    for (TournamentUser& user : tournamentUsers) {
        if (user.posIdx == posIdx) return &user;
    }
    return nullptr;
}

const TournamentUser* BattleServerFacilitator::getTournamentUserPtrWithPosIdx(int posIdx) const {
    return const_cast<BattleServerFacilitator*>(this)->getTournamentUserPtrWithPosIdx(posIdx);
}

// A position that nobody holds is ignored, so the result is then recorded for no one.
void BattleServerFacilitator::appendResultMatchToTournamentUser(int posIdx, int result) {
    if (TournamentUser* user = getTournamentUserPtrWithPosIdx(posIdx)) user->appendResultMatch(result);
}

// Gives the entered real users as a list such as 12,34 without a trailing comma; with none the
// text is empty.
std::string BattleServerFacilitator::getTournamentConnectingUserIDsString() const {
    std::string text;
    for (const TournamentUser& user : tournamentUsers) {
        if (user.status != TournamentUser::kStatusEntered || user.entry.dummy) continue;
        if (!text.empty()) text += ",";
        text += std::to_string(user.entry.userID);
    }
    return text;
}

// Adds at most one dummy per call. It returns false when there is no real entrant to copy from or
// when all the listed IDs are in use.
bool BattleServerFacilitator::appendTournamentEntryDummyCpuUser() {
    static constexpr uint32_t kDummyIDs[] = {1113770, 1113780, 1113790, 1113800, 1113810, 1113820, 1113830, 1113840};
    const auto real = std::find_if(tournamentUsers.begin(), tournamentUsers.end(),
                                   [](const TournamentUser& user) { return !user.entry.dummy; });
    if (real == tournamentUsers.end()) return false;
    // The dummy takes its room, tournament and chat IDs from a real entrant; with other values
    // checkTournamentEntryUser would turn it away.
    const TournamentUser::EntryParam model = real->entry;
    for (uint32_t id : kDummyIDs) {
        if (getTournamentUserPtr(id)) continue;
        char name[24];
        std::snprintf(name, sizeof(name), "Dmy%u", id);
        TournamentUser dummy(model.battleVersion, model.battleRoomID, model.tournamentID, model.chatRoomID, false, id,
                             name, TournamentUser::kDefaultLeaderUnitID, "", 1);
        // The constructor has no parameter for this flag, so it must be set before the copy goes
        // into the array. It keeps the dummy out of the connected-ID text and makes it a CPU
        // player in matches.
        dummy.entry.dummy = true;
        tournamentUsers.push_back(dummy);
        tournamentUsers.back().zunoLog("append dummy");
        return true;
    }
    return false;
}

// The bracket and its matches ------------------------------------------------------

void BattleServerFacilitator::makeTournamentTable() {
    // Deals the positions at random and replaces those given at entry, so the host may end up
    // anywhere in the bracket.
    std::vector<int> positions;
    for (int pos = 1; pos <= getTournamentBracketSize(); ++pos) positions.push_back(pos);
    for (TournamentUser& user : tournamentUsers) {
        if (positions.empty()) break;
        // Draws without putting back: the last position moves into the gap and the list shrinks.
        // From 1, 2, 3, 4 an index of 1 gives position 2 and leaves 1, 4, 3. No position is dealt
        // twice.
        const int index = Util::Rand(static_cast<int>(positions.size()));
        user.posIdx = positions[index];
        positions[index] = positions.back();
        positions.pop_back();
    }
}

// Picks the entrant still in play with the fewest battles, and the lowest position on a tie. With
// four entrants, 1 meets 2, then 3 meets 4 because they have no battle yet, then the two winners
// meet. Users who left are not skipped and still get their match. Returns 0 when nobody fits.
int BattleServerFacilitator::getTournamntNextMatchUserPosIdx(int leaveOut) const {
    const TournamentUser* best = nullptr;
    for (const TournamentUser& user : tournamentUsers) {
        if (user.posIdx == leaveOut || user.isLost()) continue;
        if (!best || user.getBattleCount() < best->getBattleCount() ||
            (user.getBattleCount() == best->getBattleCount() && user.posIdx <= best->posIdx))
            best = &user;
    }
    return best ? best->posIdx : 0;
}

// Prepares the pair and the audience and returns true, or stores the victor and returns false when
// fewer than two entrants remain.
bool BattleServerFacilitator::initUserInfoOfNextMatchOfTournament() {
    DataBase::AllUsers* users = SVDB();
    tournamentPositionA = getTournamntNextMatchUserPosIdx(0);
    // The second search leaves out the first pick, so nobody meets himself. It is skipped when the
    // first finds no one, and both positions are then 0.
    tournamentPositionB = tournamentPositionA ? getTournamntNextMatchUserPosIdx(tournamentPositionA) : 0;
    const TournamentUser* first = tournamentPositionA ? getTournamentUserPtrWithPosIdx(tournamentPositionA) : nullptr;
    const TournamentUser* second = tournamentPositionB ? getTournamentUserPtrWithPosIdx(tournamentPositionB) : nullptr;
    if (first && second) {
        // Users and audience are rebuilt from the entrant list for every match, so players of the
        // last match can turn into onlookers.
        if (users) users->ClearAllUser();
        audiences.clear();
        // The first of the pair joins team A and the second team B. The match-result state relies
        // on this order to turn the winning team back into a bracket position.
        int team = DataBase::TEAM_INDEX_A;
        for (const TournamentUser* player : {first, second}) {
            if (users && users->AppendDummyUser(player->entry.userID)) {
                DataBase::UserInfo* user = users->GetUserInfo(player->entry.userID);
                user->battleVersion = static_cast<int32_t>(player->entry.battleVersion);
                user->userID = player->entry.userID;
                user->teamIndex = team;
                // The dummy test comes first, so a dummy is a CPU player whatever its status. A
                // user who left is still entered in the match, but as disconnected.
                user->connectState = player->entry.dummy ? DataBase::USER_STATE_CPU
                                     : player->status == TournamentUser::kStatusLeft ? DataBase::USER_STATE_DISCONNECTED
                                                                                     : DataBase::USER_STATE_CONNECTING;
                user->leaderUnitID = player->entry.leaderUnitID;
                user->name = player->entry.userName;
                user->deck.setSubLeaderUnitIDs("");
                user->castleLv = player->entry.castleLevel;
            }
            team = DataBase::TEAM_INDEX_B;
        }
        for (const TournamentUser& other : tournamentUsers) {
            // Compared by address, so exactly the two chosen records are left out; losers of
            // earlier matches stay on as audience.
            if (&other == first || &other == second) continue;
            const int condition = other.entry.dummy ? DataBase::USER_STATE_CPU
                                  : other.status == TournamentUser::kStatusEntered ? DataBase::USER_STATE_CONNECTING
                                                                                   : DataBase::USER_STATE_DISCONNECTED;
            appendAudience(other.entry.userID, other.entry.userName, condition);
        }
        return true;
    }
    // The tournament is over: the one left standing is the victor.
    const TournamentUser* victor = first;
    // An ID of 0 means there is no victor, which happens when no entrant is left to pick.
    tournamentVictorUserID = victor ? victor->entry.userID : 0;
    // Cleared first, so that no older equipment text remains when the victor's unit is not found.
    tournamentVictorUnitEquip.clear();
    // The victor's deck has to be looked up before ClearAllUser below, as the unit data is read
    // from that user list.
    const DataBase::UserInfo* victorInfo = users && victor ? users->GetUserInfo(victor->entry.userID) : nullptr;
    const DataBase::UnitInfo* unit =
        victorInfo ? victorInfo->deck.getUnitInfoWithUnitID(TournamentUser::kDefaultLeaderUnitID) : nullptr;
    if (unit) {
        Json::Value equip(Json::objectValue);
        // A unit without master data still yields an entry, with an empty name; the equipment list
        // is added only when there is something in it.
        equip["nm"] = unit->getMasterUnitParameter() ? unit->getMasterUnitParameter()->mcode : std::string();
        if (!unit->getModelEquip().empty()) {
            Json::Value list(Json::arrayValue);
            for (const DataBase::ModelEquipInfo& item : unit->getModelEquip()) {
                Json::Value entry(Json::objectValue);
                entry["tp"] = item.position.getStr();
                entry["idx"] = item.index;
                list.append(entry);
            }
            equip["eq"] = list;
        }
        tournamentVictorUnitEquip = Util::JsonValue::toCompactString(equip, false);
    }
    if (users) users->ClearAllUser();
    audiences.clear();
    return false;
}

// Requests ---------------------------------------------------------------------

bool BattleServerFacilitator::execReqCmdTournamentEntry(const BattleClientReqCmd::ReqCmdBase& base) {
    // The request handlers return false only when the command is of another type. True means it
    // was dealt with, even if the answer was a rejection or nothing at all.
    const auto* request = base.classReqCmdTournamentEntry();
    if (!request) return false;
    const uint32_t userID = request->getUserID();
    TournamentUser* user = getTournamentUserPtr(userID);
    if (request->getReEntry()) {
        if (!user) {
            sendRejectJoin(userID, kTournamentRejectOther);
            return true;
        }
        // Only a user who left or was marked for removal has to wait; one who is still entered
        // keeps that status and is simply accepted again. Those waiting become entered in
        // changeReEntryWaitingUserToConnect after the match.
        if (user->status == TournamentUser::kStatusRemove || user->status == TournamentUser::kStatusLeft)
            user->status = TournamentUser::kStatusReEntryWaiting;
        sendAcceptJoin(userID);
        return true;
    }
    // A listed user who sends an entry again gets no second record. This comes before the phase
    // test, so he is accepted even after entry has closed.
    if (user) {
        user->status = TournamentUser::kStatusEntered;
        sendAcceptJoin(userID);
        return true;
    }
    if (!isEnableTournamentEntry()) {
        sendRejectJoin(userID, kTournamentRejectClosed);
        return true;
    }
    // No answer is sent here. The new record is judged by checkTournamentEntryUser in the
    // entry-wait state, which then sends the acceptance or the rejection.
    tournamentUsers.emplace_back(request->getBattleVersion(), request->getBattleRoomID(), request->getTournamentID(),
                                 request->getChatRoomID(), request->getParentUser(), userID, request->getUserName(),
                                 request->getLeaderUnitID(), request->getLeaderUnitName(), request->getCastleLv());
    tournamentUsers.back().zunoLog("append entry");
    // The first entry gives the room its IDs and sub mode, and later entrants are measured against
    // them. The mode is set only for a positive room ID and a bracket of 4 or 8; otherwise it
    // stays None and the next entry writes these values again.
    if (battleMode == Battle::BattleMode::None) {
        tournamentBattleRoomID = request->getBattleRoomID();
        subMode = static_cast<int>(request->getSubMode());
        tournamentID = request->getTournamentID();
        tournamentChatRoomID = request->getChatRoomID();
        if (tournamentBattleRoomID > 0 && (subMode == static_cast<int>(Battle::SubMode::Tournament4) ||
                                           subMode == static_cast<int>(Battle::SubMode::Tournament8)))
            battleMode = Battle::BattleMode::GroupChatTournament;
    }
    return true;
}

bool BattleServerFacilitator::execReqCmdTournamentExit(const BattleClientReqCmd::ReqCmdBase& base) {
    if (!base.classReqCmdTournamentExit()) return false;
    TournamentUser* user = getTournamentUserPtr(base.getUserID());
    if (!user) return true;
    const bool entryState = state == kStateTournamentEntry || state == kStateTournamentEntryWait;
    // Once the entry phase is over, the record stays in the list as left, because the bracket
    // still needs its position. The room's user is disconnected as well, so the running battle
    // knows of it.
    if (!entryState) {
        user->status = TournamentUser::kStatusLeft;
        DataBase::AllUsers* users = SVDB();
        if (DataBase::UserInfo* info = users ? users->GetUserInfo(base.getUserID()) : nullptr) info->disconnect();
    } else if (user->status == TournamentUser::kStatusEntered) {
        // During entry the mark is enough: checkTournamentEntryUser removes the user later, and
        // cancels the tournament if it was the host.
        user->status = TournamentUser::kStatusLeft;
    } else {
        // A user in another status during entry gets no disconnect command.
        return true;
    }
    BattleServerCmd::CmdForcedOperation cmd(base.getUserID(), kForcedOperationDisconnect);
    cmd.sendCmd(hostFor(nullptr));
    return true;
}

bool BattleServerFacilitator::isTournamentHost(uint32_t userID) const {
    const TournamentUser* user = getTournamentUserPtr(userID);
    return user && user->entry.host;
}

bool BattleServerFacilitator::execReqCmdTournamentStart(const BattleClientReqCmd::ReqCmdBase& base) {
    if (!base.classReqCmdTournamentStart()) return false;
    // Only raises a flag; updateTournamentState checks the head count and either starts or clears
    // it. Requests from others, or outside the entry wait, are ignored.
    if (isTournamentHost(base.getUserID()) && state == kStateTournamentEntryWait) tournamentStartRequested = true;
    return true;
}

bool BattleServerFacilitator::execReqCmdTournamentRejectUser(const BattleClientReqCmd::ReqCmdBase& base) {
    const auto* request = base.classReqCmdTournamentRejectUser();
    if (!request) return false;
    if (!isTournamentHost(base.getUserID())) return true;
    if (state != kStateTournamentEntry && state != kStateTournamentEntryWait) return true;
    TournamentUser* user = getTournamentUserPtrWithPosIdx(static_cast<int>(request->getRejectPosIdx()));
    if (user && user->status == TournamentUser::kStatusEntered) {
        // Marked as left rather than for removal, so the next check handles it as a leaver, and
        // the message below is the only one the user gets.
        user->status = TournamentUser::kStatusLeft;
        sendRejectJoin(user->entry.userID, kTournamentRejectByHost);
    }
    return true;
}

bool BattleServerFacilitator::execReqCmdTournamentChangeEvenLv(const BattleClientReqCmd::ReqCmdBase& base) {
    const auto* request = base.classReqCmdTournamentChangeEvenLv();
    if (!request) return false;
    if (!isTournamentHost(base.getUserID()) || state != kStateTournamentEntryWait) return true;
    // Stored as 0 or 1 and sent at once; the entry-wait state sends it again whenever the entrant
    // list changes.
    tournamentEvenLv = request->getEvenLv() ? 1 : 0;
    sendTournamentEvenLv(tournamentEvenLv);
    return true;
}

void BattleServerFacilitator::setTournamentUserLeft(uint32_t userID) {
    if (TournamentUser* user = getTournamentUserPtr(userID)) user->status = TournamentUser::kStatusLeft;
}

// Senders --------------------------------------------------------------------------

void BattleServerFacilitator::sendTournamentNotice(int event, int p0, int p1, int p2) {
    BattleServerCmd::CmdTournamentNotice cmd(static_cast<uint32_t>(event), p0, p1, p2);
    cmd.sendCmd(hostFor(nullptr));
}

void BattleServerFacilitator::sendTournamentWaitCountDown(int count) {
    sendTournamentNotice(BattleServerCmd::CmdTournamentNotice::WaitCountDown, count);
}

void BattleServerFacilitator::sendTournamentCloseEntryButtons() {
    sendTournamentNotice(BattleServerCmd::CmdTournamentNotice::CloseEntryButtons);
}

// Sends the match number together with the stage and the place within it, which getRoundOfMatch
// works out from the bracket size.
void BattleServerFacilitator::sendTournamentNextMatch_KaiShiai(int matchIndex) {
    int stage = 1;
    int inStage = 1;
    BattleServerCmd::CmdTournamentNotice::getRoundOfMatch(getTournamentBracketSize(), matchIndex, stage, inStage);
    sendTournamentNotice(BattleServerCmd::CmdTournamentNotice::NextMatch, matchIndex, stage, inStage);
}

void BattleServerFacilitator::sendTournamentNextMatch_PosIdx(int first, int second) {
    sendTournamentNotice(BattleServerCmd::CmdTournamentNotice::NextMatchPosIdx, first, second);
}

void BattleServerFacilitator::sendTournamentClearUserInfo() {
    const TournamentUser* first = getTournamentUserPtrWithPosIdx(tournamentPositionA);
    const TournamentUser* second = getTournamentUserPtrWithPosIdx(tournamentPositionB);
    // Both entrants are needed for their user IDs; if either position is not held, nothing is
    // sent.
    if (!first || !second) return;
    sendTournamentNotice(BattleServerCmd::CmdTournamentNotice::ClearUserInfo, static_cast<int>(first->entry.userID),
                         static_cast<int>(second->entry.userID));
}

void BattleServerFacilitator::sendTournamentResultMatch(int winner, int loser) {
    sendTournamentNotice(BattleServerCmd::CmdTournamentNotice::ResultMatch, winner, loser);
}

void BattleServerFacilitator::sendTournamentEvenLv(int on) {
    sendTournamentNotice(BattleServerCmd::CmdTournamentNotice::EvenLv, on ? 1 : 0);
}

namespace {

// A reward text as JSON, when it is not empty and parses.
void addParsedText(Json::Value& out, const char* key, const std::string& text) {
    if (text.empty()) return;
    Json::Value parsed;
    // A text that does not parse costs only its own key, and the rest of the JSON is still sent.
    if (Util::JsonValue::parse(text, parsed)) out[key] = parsed;
}

}  // namespace

std::string BattleServerFacilitator::makeTournamentEntryListText(bool entryPhase, bool betweenMatches,
                                                                 int& listed) const {
    Json::Value json(Json::objectValue);
    // The entry phase wins over betweenMatches: the entry wait passes true for both and gets 1,
    // the finished bracket gets 2, and the list after a match gets 3.
    json["mode"] = entryPhase ? 1 : betweenMatches ? 3 : 2;
    Json::Value list(Json::arrayValue);
    listed = 0;
    for (const TournamentUser& user : tournamentUsers) {
        // Users who left stay listed so that their bracket places do not vanish. New arrivals not
        // yet judged and those marked for removal are left out.
        if (user.status != TournamentUser::kStatusEntered && user.status != TournamentUser::kStatusLeft &&
            user.status != TournamentUser::kStatusReEntryWaiting)
            continue;
        Json::Value entry;
        user.getToJsonValueForTable(entry);
        list.append(entry);
        ++listed;
    }
    json["users"] = list;
    addParsedText(json, "rewardList", tournamentRewardList);
    addParsedText(json, "rewardUserList", tournamentRewardUserList);
    return Util::JsonValue::toCompactString(json, false);
}

void BattleServerFacilitator::sendTournamentEntryList(bool entryPhase, bool betweenMatches) {
    int listed = 0;
    const std::string text = makeTournamentEntryListText(entryPhase, betweenMatches, listed);
    // The text goes out before the table command, which names its stream and the number of listed
    // users.
    sendStringStream(BattleServerCmd::CmdTournamentTable::kBracketStream, text);
    BattleServerCmd::CmdTournamentTable table(getTournamentBracketSize(),
                                              BattleServerCmd::CmdTournamentTable::kBracketStream, listed);
    table.sendCmd(hostFor(nullptr));
}

std::string BattleServerFacilitator::makeTournamentCeremonyText() const {
    Json::Value json(Json::objectValue);
    addParsedText(json, "rewardList", tournamentRewardList);
    // With no victor the ID is 0; if no entrant has that ID, the vicUser key is left out.
    if (const TournamentUser* victor = getTournamentUserPtr(tournamentVictorUserID)) {
        Json::Value entry;
        victor->getToJsonValueForTable(entry);
        json["vicUser"] = entry;
    }
    addParsedText(json, "unitEquip", tournamentVictorUnitEquip);
    addParsedText(json, "rewardUserList", tournamentRewardUserList);
    return Util::JsonValue::toCompactString(json, false);
}

void BattleServerFacilitator::sendTournamentDispCeremony() {
    // As with the entry list, the text is streamed first and the notice then refers to its stream.
    sendStringStream(BattleServerCmd::CmdTournamentNotice::kCeremonyStream, makeTournamentCeremonyText());
    sendTournamentNotice(BattleServerCmd::CmdTournamentNotice::DispCeremony, static_cast<int>(tournamentVictorUserID),
                         BattleServerCmd::CmdTournamentNotice::kCeremonyStream);
}

// The entrant --------------------------------------------------------------------

TournamentUser::TournamentUser(uint32_t battleVersion, int32_t battleRoomID, uint64_t tournamentID,
                               uint64_t chatRoomID, bool host, uint32_t userID, const std::string& userName,
                               int32_t leaderUnitID, const std::string& leaderUnitName, int32_t castleLevel) {
    entry.battleVersion = battleVersion;
    entry.battleRoomID = battleRoomID;
    entry.tournamentID = tournamentID;
    entry.chatRoomID = chatRoomID;
    entry.host = host;
    entry.userID = userID;
    entry.userName = userName;
    entry.leaderUnitID = leaderUnitID;
    entry.leaderUnitName = leaderUnitName;
    entry.castleLevel = castleLevel;
}

void TournamentUser::WinLoseResultInfo::getToJsonValue(Json::Value& out) const {
    out = Json::Value(Json::objectValue);
    out["wl"] = wl;
}

void TournamentUser::WinLoseResultInfo::setByJson(const Json::Value& in) { wl = Util::JsonValue::getInt(in, "wl"); }

// Writes the keys that setByJsonForTable reads back, so a renamed key must be changed in both.
// Status, host flag and the room and tournament IDs are not included.
void TournamentUser::getToJsonValueForTable(Json::Value& out) const {
    out = Json::Value(Json::objectValue);
    out["posIdx"] = posIdx;
    out["userID"] = entry.userID;
    out["userNm"] = entry.userName;
    out["leaderID"] = entry.leaderUnitID;
    out["leaderNm"] = entry.leaderUnitName;
    out["cslLv"] = entry.castleLevel;
    Json::Value list(Json::arrayValue);
    for (const WinLoseResultInfo& result : results) {
        Json::Value item;
        result.getToJsonValue(item);
        list.append(item);
    }
    out["winLose"] = list;
}

// Restores only the fields of the table and leaves the others as they are. A missing leader ID
// becomes the default leader unit.
void TournamentUser::setByJsonForTable(const Json::Value& in) {
    posIdx = Util::JsonValue::getInt(in, "posIdx");
    entry.userID = Util::JsonValue::getUInt(in, "userID");
    entry.userName = Util::JsonValue::getString(in, "userNm");
    entry.leaderUnitID = Util::JsonValue::getInt(in, "leaderID", kDefaultLeaderUnitID);
    entry.leaderUnitName = Util::JsonValue::getString(in, "leaderNm");
    entry.castleLevel = Util::JsonValue::getInt(in, "cslLv");
    // Old results are dropped first; otherwise loading into a used record would add to its matches
    // and distort its battle count.
    results.clear();
    for (const Json::Value& item : Util::JsonValue::getArray(in, "winLose")) {
        WinLoseResultInfo result;
        result.setByJson(item);
        results.push_back(result);
    }
}

// Finds the lowest free position from 2 upwards: with 1, 2 and 4 held in a bracket of 4 it gives
// 3. An entrant marked for removal still holds its place until it is dropped from the array. A
// full bracket gives 0, the same value as not placed.
int TournamentUserArray::getNotUserPosIdxForChild(int bracketSize) const {
    for (int pos = 2; pos <= bracketSize; ++pos) {
        const bool held = std::any_of(begin(), end(), [pos](const TournamentUser& user) { return user.posIdx == pos; });
        if (!held) return pos;
    }
    return 0;
}

}  // namespace BtlServer
