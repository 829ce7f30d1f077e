#pragma once
// The order in which the league entry screens let a player in: the period's
// entry limit first, then a ticket, then a paid entry while the period sells
// one and the player's purchases last.

namespace CslTown {

class BuiBase;

enum class LeagueEntry { LimitOver, Ticket, NoTicket, Purchase, RubyMax };

inline LeagueEntry chooseLeagueEntry(int entryLimit, int tickets, int payAllowance, int purchasesLeft) {
    if (entryLimit == 0) return LeagueEntry::LimitOver;
    if (tickets > 0) return LeagueEntry::Ticket;
    if (payAllowance < 1) return LeagueEntry::NoTicket;
    if (purchasesLeft > 0) return LeagueEntry::Purchase;
    return LeagueEntry::RubyMax;
}

// One league's entry as its screen carries it out.
struct LeagueEntryRule {
    int entryLimit;
    int tickets;
    int payAllowance;
    int purchasesLeft;
    int confirmKind;
    const char* noTicketID;
    const char* rubyMaxID;
};

// The press of the entry button for `mode`: the lobby opens it (0: the
// screen is left), the purchase confirmation opens (2) or an error dialog
// (3); the screen's next step.
int enterLeague(BuiBase* screen, int mode, const LeagueEntryRule& rule);

}  // namespace CslTown
