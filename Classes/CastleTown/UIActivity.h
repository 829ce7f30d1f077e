#pragma once
// The daily-task window, as the town opens it: the least town window (TownWindow)
// until its screen is built. It places itself on the town's interface layer.

#include "CastleTown/TownWindow.h"

namespace CslTown {

class UIActivity : public TownWindow, public Singleton<UIActivity> {
public:
    static constexpr const char* kScreenName = "UIActivity";

    // Auto-released; null when it cannot be made. A live one closes first.
    static UIActivity* create() {
        return placeOnTown(make<UIActivity>([] { return new UIActivity(); }));
    }

private:
    UIActivity() : TownWindow(kScreenName), Singleton<UIActivity>(this) {}
};

}  // namespace CslTown
