#pragma once
// The option window as the town opens it, by window type. The setting and
// record screens built so far show in the town's window frame as the
// window's one child; leaving a setting screen sends the option record.
// The types without a screen yet (the list among them) keep the least town
// window (TownWindow): a caption that closes on a tap or the back key.

#include "CastleTown/MainController.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/TownWindow.h"

namespace CslTown {

class UIOptionCtrl : public TownWindow, public Singleton<UIOptionCtrl> {
public:
    static constexpr const char* kScreenName = "UIOptionCtrl";

    // Auto-released, on the town and showing the window type; null when it
    // cannot be made. A live one closes first.
    static UIOptionCtrl* create(BldgTouchBase* menu, int page);
    // The screen of a window type; null for the types still shown by the
    // caption, or when its layout cannot be read.
    static GUIBase* createScreen(int type);
    // Whether leaving the window type sends the option record.
    static bool sendsOptions(int type);

    int getPage() const { return mPage; }
    engine::Node* getScreen() const { return mpScreen; }

    // Shows the window type: its screen in the opened frame (the HUD closes),
    // or the caption.
    void openWindow(int type);
    // Leaves the screen (sending the option record for the setting screens,
    // after refreshing the local notifications for the notification screen);
    // with `all` the window closes too.
    void closeWindow(bool all);

    void update(float dt) override;
    // With a screen the touches are the screen's and the frame's.
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Left by the back key, a screen a news page led to reopens the news
    // window on that page; a tap, as the close button, forgets the news page.
    void keyBackClicked() override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;

protected:
    std::string caption() const override { return std::string(kScreenName) + " " + std::to_string(mPage); }
    void leave() override;

private:
    explicit UIOptionCtrl(int page) : TownWindow(kScreenName), Singleton<UIOptionCtrl>(this), mPage(page) {}
    // The frame's back button (or the back key without a frame).
    void back();
    void closeAll(bool byClose);

    int mPage;
    engine::Node* mpScreen = nullptr;  // a child
    bool mbFrameOpened = false;        // the frame was opened for a screen and is ours to close
    bool mbClosedByClose = false;
};

}  // namespace CslTown
