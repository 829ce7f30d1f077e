#pragma once
// The dialog that uses an item, as the town opens it: the least town window
// (TownWindow) until its screen is built. It places itself on the town's
// interface layer with the two values it was opened with.

#include "CastleTown/TownWindow.h"

namespace CslTown {

class UIItemUseDialog : public TownWindow, public Singleton<UIItemUseDialog> {
public:
    static constexpr const char* kScreenName = "UIItemUseDialog";

    // Auto-released; null when it cannot be made. A live one closes first.
    static UIItemUseDialog* create(int a, int b) {
        return placeOnTown(make<UIItemUseDialog>([a, b] { return new UIItemUseDialog(a, b); }));
    }
    int getFirstValue() const { return mA; }
    int getSecondValue() const { return mB; }

protected:
    std::string caption() const override {
        return std::string(kScreenName) + " " + std::to_string(mA) + " / " + std::to_string(mB);
    }

private:
    UIItemUseDialog(int a, int b) : TownWindow(kScreenName), Singleton<UIItemUseDialog>(this), mA(a), mB(b) {}

    int mA;
    int mB;
};

}  // namespace CslTown
