#pragma once
// The dialog that reports a finished rampart, as the town opens it: the least town window
// (TownWindow) until its screen is built. Made by create, then opened on a
// layer with the number it reports.

#include "CastleTown/TownWindow.h"

class UIRampartFinishDialog : public CslTown::TownWindow, public Singleton<UIRampartFinishDialog> {
public:
    static constexpr const char* kScreenName = "UIRampartFinishDialog";

    // Auto-released; null when it cannot be made. A live one closes first.
    static UIRampartFinishDialog* create() {
        return make<UIRampartFinishDialog>([] { return new UIRampartFinishDialog(); });
    }
    void openUI(int n, engine::Node* layer) {
        mNumber = n;
        refreshCaption();
        openOn(layer);
    }
    int getNumber() const { return mNumber; }

protected:
    std::string caption() const override {
        return std::string(kScreenName) + " " + std::to_string(mNumber);
    }

private:
    UIRampartFinishDialog() : TownWindow(kScreenName), Singleton<UIRampartFinishDialog>(this) {}

    int mNumber = 0;
};
