#pragma once
// The window of the collaboration event with its own screen, as the town opens it: the least town window (TownWindow)
// until its screen is built. It places itself on the town's interface layer.

#include "CastleTown/TownWindow.h"

namespace CslTown {

class UINnkEvent : public TownWindow, public Singleton<UINnkEvent> {
public:
    static constexpr const char* kScreenName = "UINnkEvent";

    // Auto-released; null when it cannot be made. A live one closes first.
    static UINnkEvent* create() {
        return placeOnTown(make<UINnkEvent>([] { return new UINnkEvent(); }));
    }

private:
    UINnkEvent() : TownWindow(kScreenName), Singleton<UINnkEvent>(this) {}
};

}  // namespace CslTown
