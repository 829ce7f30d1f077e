#pragma once
// The ranking window, as the town opens it: the least town window
// (TownWindow) until its screen is built. It places itself on the town's
// interface layer, hidden until opened; it keeps the building menu that
// opened it; while it lives the town is not at its top level.

#include "CastleTown/TownWindow.h"

namespace CslTown {

class MainController;

class CslRanking4 : public TownWindow, public Singleton<CslRanking4> {
public:
    static constexpr const char* kScreenName = "CslRanking4";

    // Auto-released; null when it cannot be made. A live one closes first.
    static CslRanking4* create(MainController*) {
        return placeOnTown(make<CslRanking4>([] { return new CslRanking4(); }));
    }
    void open() { setVisible(true); }

private:
    CslRanking4() : TownWindow(kScreenName, true), Singleton<CslRanking4>(this) {}
};

}  // namespace CslTown
