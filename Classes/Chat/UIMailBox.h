#pragma once
// The mail box, as the town opens it from the post on its plaza: the least
// town window (TownWindow) until its screen is built. It places itself on
// the town's interface layer; while it lives the town is not at its top
// level, so further taps on the field wait until it is closed.

#include "CastleTown/TownWindow.h"

namespace CslTown {

class UIMailBox : public TownWindow, public Singleton<UIMailBox> {
public:
    static constexpr const char* kScreenName = "UIMailBox";

    // Auto-released; null when it cannot be made. A live one closes first.
    static UIMailBox* create() { return placeOnTown(make<UIMailBox>([] { return new UIMailBox(); })); }

private:
    UIMailBox() : TownWindow(kScreenName), Singleton<UIMailBox>(this) {}
};

}  // namespace CslTown
