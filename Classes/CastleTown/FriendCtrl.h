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
    // `exitBasisClose`: leaving closes the window frame.
    static FriendCtrl* create(int mode, bool exitBasisClose, bool) { return makeIn(mode, false, exitBasisClose); }
    static FriendCtrl* createDetail(int mode, bool exitBasisClose, bool) {
        sDetailMode = mode;
        return makeIn(mode, true, exitBasisClose);
    }
    // The detail window that opened the lobby, again; null when there was none.
    static FriendCtrl* recreateDetailUI() { return sDetailMode != 0 ? makeIn(sDetailMode, true, true) : nullptr; }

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
    // The bar that opened it hears that it closed; a window opened from
    // elsewhere in the town (the signboard, a friend's laboratory) gives the
    // town back: its frame closed, its HUD shown.
    void leave() override;
    std::string caption() const override {
        return std::string(kScreenName) + (mbDetail ? " detail " : " ") + std::to_string(mMode);
    }

private:
    static FriendCtrl* makeIn(int mode, bool detail, bool exitBasisClose) {
        return make<FriendCtrl>(
            [mode, detail, exitBasisClose] { return new FriendCtrl(mode, detail, exitBasisClose); });
    }
    FriendCtrl(int mode, bool detail, bool exitBasisClose)
        : TownWindow(kScreenName),
          Singleton<FriendCtrl>(this),
          mMode(mode),
          mbDetail(detail),
          mbExitBasisClose(exitBasisClose) {}

    int mMode;
    bool mbDetail;
    bool mbExitBasisClose;
};

}  // namespace CslTown
