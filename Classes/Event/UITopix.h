#pragma once
// The news window, as the town opens it: the least town window (TownWindow)
// until its screen is built. It places itself on the town's interface layer.

#include "CastleTown/TownWindow.h"

namespace CslTown {

class UITopix : public TownWindow, public Singleton<UITopix> {
public:
    static constexpr const char* kScreenName = "UITopix";

    // Auto-released; null when it cannot be made. A live one closes first.
    static UITopix* create() {
        return placeOnTown(make<UITopix>([] { return new UITopix(); }));
    }
    // Unread info pages and unread topic pages: the server announced a
    // version of them newer than the one last read.
    static bool getNew();
    static bool getNew2();

private:
    UITopix() : TownWindow(kScreenName), Singleton<UITopix>(this) {}
};

}  // namespace CslTown
