#pragma once
// The castle change window, as the town opens it: the least town window (TownWindow)
// until its screen is built. The town controller adds it to its interface layer.

#include "CastleTown/TownWindow.h"

namespace CslTown {

class UICastleChange : public TownWindow, public Singleton<UICastleChange> {
public:
    static constexpr const char* kScreenName = "UICastleChange";

    // Auto-released; null when it cannot be made. A live one closes first.
    static UICastleChange* create() {
        return make<UICastleChange>([] { return new UICastleChange(); });
    }

private:
    UICastleChange() : TownWindow(kScreenName), Singleton<UICastleChange>(this) {}
};

}  // namespace CslTown
