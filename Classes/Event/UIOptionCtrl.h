#pragma once
// The option window, as the town opens it: the least town window
// (TownWindow) until its screen is built. It places itself on the town's
// interface layer at its page and keeps the building menu that opened it.

#include "CastleTown/TownWindow.h"

namespace CslTown {

class UIOptionCtrl : public TownWindow, public Singleton<UIOptionCtrl> {
public:
    static constexpr const char* kScreenName = "UIOptionCtrl";

    // Auto-released; null when it cannot be made. A live one closes first.
    static UIOptionCtrl* create(BldgTouchBase* menu, int page) {
        UIOptionCtrl* window = make<UIOptionCtrl>([page] { return new UIOptionCtrl(page); });
        if (window) window->setOpener(menu, false);
        return placeOnTown(window);
    }
    int getPage() const { return mPage; }

protected:
    std::string caption() const override {
        return std::string(kScreenName) + " " + std::to_string(mPage);
    }

private:
    explicit UIOptionCtrl(int page) : TownWindow(kScreenName), Singleton<UIOptionCtrl>(this), mPage(page) {}

    int mPage;
};

}  // namespace CslTown
