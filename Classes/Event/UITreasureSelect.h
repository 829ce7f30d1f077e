#pragma once
// The treasure hunt's selection window, as the town opens it: the least town
// window (TownWindow) until its screen is built. It places itself on the
// town's interface layer; the town gives it the building menu that opened it.

#include "CastleTown/TownWindow.h"

namespace CslTown {

class UITreasureSelect : public TownWindow, public Singleton<UITreasureSelect> {
public:
    static constexpr const char* kScreenName = "UITreasureSelect";

    // Auto-released; null when it cannot be made. A live one closes first.
    static UITreasureSelect* create() {
        return placeOnTown(make<UITreasureSelect>([] { return new UITreasureSelect(); }));
    }

private:
    UITreasureSelect() : TownWindow(kScreenName), Singleton<UITreasureSelect>(this) {}
};

}  // namespace CslTown
