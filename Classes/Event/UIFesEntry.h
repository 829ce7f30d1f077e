#pragma once
// The festival entry window, as the town opens it: the least town window
// (TownWindow) until its screen is built. It places itself on the town's
// interface layer for its event.

#include "CastleTown/TownWindow.h"

namespace CslTown {

class UIFesEntry : public TownWindow, public Singleton<UIFesEntry> {
public:
    static constexpr const char* kScreenName = "UIFesEntry";

    // Auto-released; null when it cannot be made. A live one closes first.
    static UIFesEntry* create(int eventID) {
        return placeOnTown(make<UIFesEntry>([eventID] { return new UIFesEntry(eventID); }));
    }
    int getEventID() const { return mEventID; }

protected:
    std::string caption() const override {
        return std::string(kScreenName) + " " + std::to_string(mEventID);
    }

private:
    explicit UIFesEntry(int eventID) : TownWindow(kScreenName), Singleton<UIFesEntry>(this), mEventID(eventID) {}

    int mEventID;
};

}  // namespace CslTown
