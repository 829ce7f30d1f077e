/*
 * Carries out the decision of chooseLeagueEntry and tells the calling screen which step comes
 * next.
 */
#include "BattleEntry/AuiLgEntry.h"

#include "BattleEntry/AuiCtrl.h"
#include "BattleEntry/BuiBase.h"
#include "GUI/ErrorDialog.h"

namespace CslTown {

int enterLeague(BuiBase* screen, int mode, const LeagueEntryRule& rule) {
    const char* error = nullptr;
    switch (chooseLeagueEntry(rule.entryLimit, rule.tickets, rule.payAllowance, rule.purchasesLeft)) {
    case LeagueEntry::Ticket:
        if (AuiCtrl* lobby = AuiCtrl::getInstance()) lobby->setMode(mode, 0);
        return 0;
    case LeagueEntry::Purchase:
        screen->setupConfirmCtrlBuyTicket(rule.confirmKind, rule.purchasesLeft);
        return 2;
    case LeagueEntry::LimitOver: error = "DLT_MSG_entry_limit_over"; break;
    case LeagueEntry::NoTicket: error = rule.noTicketID; break;
    case LeagueEntry::RubyMax: error = rule.rubyMaxID; break;
    }
    // Reached only by the three refusals, each of which has assigned error. An entry limit of 0
    // gives the limit text even with tickets left.
    ErrorDialog::createForCurScene(error, -1, nullptr, nullptr);
    return 3;
}

}  // namespace CslTown
