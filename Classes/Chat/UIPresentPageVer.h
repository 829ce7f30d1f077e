#pragma once
// The present box, as the town opens it from the present chest on its plaza:
// the least town window (TownWindow) until its screen is built. It places
// itself on the town's interface layer; while it lives the town is not at
// its top level, so further taps on the field wait until it is closed.

#include "CastleTown/TownWindow.h"

namespace CslTown {

class UIPresentPageVer : public TownWindow, public Singleton<UIPresentPageVer> {
public:
    static constexpr const char* kScreenName = "UIPresentPageVer";

    // Auto-released; null when it cannot be made. A live one closes first.
    static UIPresentPageVer* create() {
        return placeOnTown(make<UIPresentPageVer>([] { return new UIPresentPageVer(); }));
    }

private:
    UIPresentPageVer() : TownWindow(kScreenName), Singleton<UIPresentPageVer>(this) {}
};

}  // namespace CslTown
