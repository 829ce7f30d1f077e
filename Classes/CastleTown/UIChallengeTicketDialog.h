#pragma once
// The offer of the league's challenge ticket, as the town opens it: the least
// town window (TownWindow) until its screen is built. It places itself on the
// town's interface layer; the town's arrival waits while it is shown.

#include "CastleTown/TownWindow.h"

class UIChallengeTicketDialog : public CslTown::TownWindow, public Singleton<UIChallengeTicketDialog> {
public:
    static constexpr const char* kScreenName = "UIChallengeTicketDialog";

    // Auto-released; null when it cannot be made. A live one closes first.
    static UIChallengeTicketDialog* create() {
        return placeOnTown(make<UIChallengeTicketDialog>([] { return new UIChallengeTicketDialog(); }));
    }

private:
    UIChallengeTicketDialog() : TownWindow(kScreenName), Singleton<UIChallengeTicketDialog>(this) {}
};
