#pragma once
// The dialog that reports a finished remodel, as the town opens it: the least town window
// (TownWindow) until its screen is built. Made by create, then opened on a
// layer with the number it reports.

#include "CastleTown/TownWindow.h"

class UIRemodelFinishDialog : public CslTown::TownWindow, public Singleton<UIRemodelFinishDialog> {
public:
    static constexpr const char* kScreenName = "UIRemodelFinishDialog";

    // Auto-released; null when it cannot be made. A live one closes first.
    static UIRemodelFinishDialog* create() {
        return make<UIRemodelFinishDialog>([] { return new UIRemodelFinishDialog(); });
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
    UIRemodelFinishDialog() : TownWindow(kScreenName), Singleton<UIRemodelFinishDialog>(this) {}

    int mNumber = 0;
};
