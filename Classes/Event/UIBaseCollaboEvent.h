#pragma once
// The collaboration event window, as the town opens it: the least town window
// (TownWindow) until its screen is built. It places itself on the town's
// interface layer for its event.

#include "CastleTown/TownWindow.h"

namespace CslTown {

class UIBaseCollaboEvent : public TownWindow, public Singleton<UIBaseCollaboEvent> {
public:
    static constexpr const char* kScreenName = "UIBaseCollaboEvent";

    // Auto-released; null when it cannot be made. A live one closes first.
    static UIBaseCollaboEvent* create(int eventID) {
        return placeOnTown(make<UIBaseCollaboEvent>([eventID] { return new UIBaseCollaboEvent(eventID); }));
    }
    int getEventID() const { return mEventID; }

protected:
    std::string caption() const override {
        return std::string(kScreenName) + " " + std::to_string(mEventID);
    }

private:
    explicit UIBaseCollaboEvent(int eventID) : TownWindow(kScreenName), Singleton<UIBaseCollaboEvent>(this), mEventID(eventID) {}

    int mEventID;
};

}  // namespace CslTown
