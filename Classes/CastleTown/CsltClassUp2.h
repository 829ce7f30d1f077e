#pragma once
// The league's class-up presentation, as the HUD opens it: the least town
// window (TownWindow) until its pictures are built. It places itself on the
// town's interface layer; the town's arrival waits while it is shown.

#include "CastleTown/TownWindow.h"

class CsltClassUp2 : public CslTown::TownWindow, public Singleton<CsltClassUp2> {
public:
    static constexpr const char* kScreenName = "CsltClassUp2";

    // Auto-released; null when it cannot be made. A live one closes first.
    static CsltClassUp2* create() {
        return placeOnTown(make<CsltClassUp2>([] { return new CsltClassUp2(); }));
    }

private:
    CsltClassUp2() : TownWindow(kScreenName), Singleton<CsltClassUp2>(this) {}
};
