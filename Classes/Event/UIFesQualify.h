#pragma once
// The festival qualifying window, as the town opens it: the least town
// window (TownWindow) until its screen is built. The town controller puts it
// into the window frame over a paused field with the HUD and its gauges
// hidden; closing it closes the frame (which resumes the field) and shows
// them again.

#include "CastleTown/TownWindow.h"

namespace CslTown {

class UIFesQualify : public TownWindow, public Singleton<UIFesQualify> {
public:
    static constexpr const char* kScreenName = "UIFesQualify";

    // Auto-released; null when it cannot be made. A live one closes first.
    static UIFesQualify* create() {
        return make<UIFesQualify>([] { return new UIFesQualify(); });
    }

protected:
    void leave() override;

private:
    UIFesQualify() : TownWindow(kScreenName), Singleton<UIFesQualify>(this) {}
};

}  // namespace CslTown
