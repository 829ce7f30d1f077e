#pragma once
// The treasure hunt's result window, as the town opens it: the least town window (TownWindow)
// until its screen is built. It places itself on the town's interface layer.

#include "CastleTown/TownWindow.h"

namespace CslTown {

class UITreasureResult : public TownWindow, public Singleton<UITreasureResult> {
public:
    static constexpr const char* kScreenName = "UITreasureResult";

    // Auto-released; null when it cannot be made. A live one closes first.
    static UITreasureResult* create() {
        return placeOnTown(make<UITreasureResult>([] { return new UITreasureResult(); }));
    }

private:
    UITreasureResult() : TownWindow(kScreenName), Singleton<UITreasureResult>(this) {}
};

}  // namespace CslTown
