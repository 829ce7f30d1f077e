// The tournament texts as the client's panels read them: the bracket (for
// both table sizes) and the champion's ceremony. Every place read must lie
// inside its table, a refused text leaves the reading untouched, and nothing
// may crash, leak or overflow.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Battle/Scene/TournamentBracket.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (int places : {4, 8}) {
        BtlClient::TournamentBracket bracket;
        bracket.mode = -7;
        if (!BtlClient::ReadTournamentBracket(text, places, bracket)) {
            check(bracket.mode == -7 && bracket.users.empty());
            continue;
        }
        for (const BtlClient::TournamentEntrant& user : bracket.users) {
            check(user.place >= 1 && user.place <= places);
            const BtlClient::TMTExtendLineIndexs row = BtlClient::GetTournamentExtendLine(places, user.place);
            const int wins = BtlClient::GetTournamentWinCount(user.winLose);
            check(row.getHookIdx(wins) <= row.getLength());
        }
    }
    const BtlClient::TournamentCeremony ceremony = BtlClient::ReadTournamentCeremony(text);
    check(!ceremony.equipment.empty());
    if (!ceremony.prizes.empty())
        check(BtlClient::IsDispRewardByWinnerUserID(text, "rewardUserList", ceremony.champion.userID));
    (void)BtlClient::ParsePlaceAfterPrefix(text.c_str(), "TMTTable.REJECTBTN", 8);
    return 0;
}
