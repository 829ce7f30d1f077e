#pragma once
// The castle remodel window, as the town opens it: the least town window (TownWindow)
// until its screen is built. The town controller adds it to its interface layer.

#include "CastleTown/TownWindow.h"

namespace CslTown {

class UICastleRemodel : public TownWindow, public Singleton<UICastleRemodel> {
public:
    static constexpr const char* kScreenName = "UICastleRemodel";

    // Auto-released; null when it cannot be made. A live one closes first.
    static UICastleRemodel* create() {
        return make<UICastleRemodel>([] { return new UICastleRemodel(); });
    }

private:
    UICastleRemodel() : TownWindow(kScreenName), Singleton<UICastleRemodel>(this) {}
};

}  // namespace CslTown
