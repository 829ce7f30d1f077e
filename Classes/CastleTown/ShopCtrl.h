#pragma once
// The town's item shop, as the town opens it: the least town window
// (TownWindow) until its screen is built. The town controller adds it to its
// interface layer, then opens it on a page; while it lives the town is not at
// its top level and the help unit and the lobby stay shut.

#include "CastleTown/TownWindow.h"

namespace CslTown {

class MainController;

class ShopCtrl : public TownWindow, public Singleton<ShopCtrl> {
public:
    static constexpr const char* kScreenName = "ShopCtrl";
    // The page of the unit-condition items.
    static constexpr int kKindCondition = 4;

    // Auto-released and hidden until opened; null when it cannot be made.
    // A live one closes first.
    static ShopCtrl* create(MainController*) {
        return make<ShopCtrl>([] { return new ShopCtrl(); });
    }
    // Shows the shop on the page of that kind.
    void open(int kind, bool, bool) {
        mKind = kind;
        refreshCaption();
        setVisible(true);
    }
    // Only the condition items of that kind are listed.
    void setCondUpperItemOnly(int itemKind) {
        mCondUpperItemKind = itemKind;
        refreshCaption();
    }
    // Closed by the town rather than by the player.
    void externalClose() { close(); }

    int getKind() const { return mKind; }
    // 0: every item of the page.
    int getCondUpperItemKind() const { return mCondUpperItemKind; }

protected:
    std::string caption() const override {
        std::string text = std::string(kScreenName) + " " + std::to_string(mKind);
        if (mCondUpperItemKind != 0) text += " / " + std::to_string(mCondUpperItemKind);
        return text;
    }

private:
    ShopCtrl() : TownWindow(kScreenName, true), Singleton<ShopCtrl>(this) {}

    int mKind = 0;
    int mCondUpperItemKind = 0;
};

}  // namespace CslTown
