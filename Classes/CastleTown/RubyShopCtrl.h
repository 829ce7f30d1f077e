#pragma once
// The ruby shop, as the town opens it: the least town window (TownWindow)
// until its screen is built. The town controller adds it to its interface
// layer, then opens it; while it lives the town is not at its top level.

#include "CastleTown/TownWindow.h"

namespace CslTown {

class MainController;

class RubyShopCtrl : public TownWindow, public Singleton<RubyShopCtrl> {
public:
    static constexpr const char* kScreenName = "RubyShopCtrl";

    // Auto-released and hidden until opened; null when it cannot be made.
    // A live one closes first.
    static RubyShopCtrl* create(MainController*) {
        return make<RubyShopCtrl>([] { return new RubyShopCtrl(); });
    }
    void open(bool) { setVisible(true); }
    // 1 while the shop must stay (it stays until the player leaves it).
    int getResult() const { return 1; }
    // Whether the shop may close now, closing it when it may: nothing of the
    // least shop is ever in flight.
    bool tryClose() {
        close();
        return true;
    }

private:
    RubyShopCtrl() : TownWindow(kScreenName, true), Singleton<RubyShopCtrl>(this) {}
};

}  // namespace CslTown
