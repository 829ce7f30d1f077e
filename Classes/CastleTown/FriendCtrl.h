#pragma once
// The friend window and its detail window, as the lobby and the town open
// them: the least town window (TownWindow) until their screens are built. The
// caption names the mode it was opened in. A detail window remembers its mode
// so that a lobby opened from it can bring it back.

#include <string>

#include "CastleTown/TownWindow.h"

namespace CslTown {

class FriendCtrl : public TownWindow, public Singleton<FriendCtrl> {
public:
    static constexpr const char* kScreenName = "FriendCtrl";
    // The detail mode of a detail window opened from the town.
    static constexpr int kDetailModeTown = 9;

    // The mode of the last detail window, 0 before any.
    static int sDetailMode;

    // Auto-released; null when it cannot be made. A live one closes first.
    // The opener adds it to the town's interface layer.
    static FriendCtrl* create(int mode, bool, bool) { return makeIn(mode, false); }
    static FriendCtrl* createDetail(int mode, bool, bool) {
        sDetailMode = mode;
        return makeIn(mode, true);
    }
    // The detail window that opened the lobby, again; null when there was none.
    static FriendCtrl* recreateDetailUI() { return sDetailMode != 0 ? makeIn(sDetailMode, true) : nullptr; }

    void setMode(int mode, int) {
        mMode = mode;
        refreshCaption();
    }
    int getMode() const { return mMode; }
    bool isDetail() const { return mbDetail; }

    // A new window opens with the opening effect; one brought back sets this
    // false before it enters the scene and appears as it was left.
    bool mbOpenEffect = true;
    void onEnter() override {
        TownWindow::onEnter();
        if (mbOpenEffect) guiOpen();
    }

protected:
    // The bar that opened it hears that it closed.
    void leave() override;
    std::string caption() const override {
        return std::string(kScreenName) + (mbDetail ? " detail " : " ") + std::to_string(mMode);
    }

private:
    static FriendCtrl* makeIn(int mode, bool detail) {
        return make<FriendCtrl>([mode, detail] { return new FriendCtrl(mode, detail); });
    }
    FriendCtrl(int mode, bool detail)
        : TownWindow(kScreenName), Singleton<FriendCtrl>(this), mMode(mode), mbDetail(detail) {}

    int mMode;
    bool mbDetail;
};

}  // namespace CslTown
