#pragma once
// The option window, as the town opens it: the least town window
// (TownWindow) until its screen is built. It places itself on the town's
// interface layer at its page and keeps the building menu that opened it.

#include "CastleTown/MainController.h"
#include "CastleTown/PlayerInfo.h"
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
    // Left by the back key, a screen a news page led to reopens the news
    // window on that page; a tap, as the close button, forgets the news page.
    void keyBackClicked() override {
        PlayerInfo* player = GetCurrentPlayerInfo();
        const bool toNews = player && player->mbTopixReturn;
        close();
        if (MainController* town = MainController::mpInstance; toNews && town) town->openTopix();
    }
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override {
        if (PlayerInfo* player = GetCurrentPlayerInfo()) {
            player->miTopixTab = 0;
            player->mbTopixReturn = false;
            player->mTopixPageID.clear();
        }
        TownWindow::ccTouchEnded(touch, event);
    }

protected:
    std::string caption() const override {
        return std::string(kScreenName) + " " + std::to_string(mPage);
    }

private:
    explicit UIOptionCtrl(int page) : TownWindow(kScreenName), Singleton<UIOptionCtrl>(this), mPage(page) {}

    int mPage;
};

}  // namespace CslTown
