#pragma once
// The option menu: one controller over the town that shows one option screen
// at a time in the town's window frame, by window type (0 the option list,
// 1 to 17 the screens it and the news window lead to). The frame's back
// button steps one level back, its close button closes everything; leaving a
// setting screen sends the option record. When the menu goes it gives the
// HUD back and, left by the back button after a news page link, reopens the
// news window.
//
// The list's data-transfer item signs out of the publisher's account SDK,
// which ends at the start-up scene; when the SDK has not started, or no end
// came after kLogoutWaitSeconds, the menu ends the logout itself.

#include <string>
#include <vector>

#include "CastleTown/MainController.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/TownWindow.h"
#include "Event/UIOptionSettings.h"

namespace CslTown {

// The option list ("cho_list"): the option items in two columns.
class UIOptionList : public UIOptionScreen {
public:
    static constexpr const char* kScreenName = "OptionList";
    static constexpr int kItemCount = 13;

    struct ITEM_PARAM {
        char textID[64];
        char iconName[64];
        char buttonName[64];
        int value;
    };
    static const ITEM_PARAM kItems[kItemCount];
    // The items shown, in order: watching needs audience watching, the
    // dragon medals master value 591, the trophy points master value 645.
    static std::vector<ITEM_PARAM> shownItems();

    static UIOptionList* create();
    ~UIOptionList() override;
    bool init() override;
    void update(float dt) override;

    // The value of the item last tapped; 0 for none.
    int getTappedValue() const { return mTapped; }
    const std::vector<ITEM_PARAM>& getItems() const { return mItems; }
    const std::vector<engine::ui::Widget*>& getButtons() const { return mButtons; }

private:
    UIOptionList() : UIOptionScreen(kScreenName, "cho_list.ExportJson") {}
    using GUIBase::init;

    std::vector<engine::ui::Widget*> mButtons;
    std::vector<ITEM_PARAM> mItems;
    int mTapped = 0;
};

class UIOptionCtrl : public TownWindow, public Singleton<UIOptionCtrl> {
public:
    static constexpr const char* kScreenName = "UIOptionCtrl";
    // How long a started logout may take before the menu ends it itself.
    static constexpr float kLogoutWaitSeconds = 3.f;

    // Auto-released, on the town and showing the window type; null when it
    // cannot be made. A live one closes first.
    static UIOptionCtrl* create(BldgTouchBase* menu, int page);
    // The screen of a window type; null for a type without one, or when its
    // layout cannot be read.
    static GUIBase* createScreen(int type);
    // Whether leaving the window type sends the option record.
    static bool sendsOptions(int type);
    // The window type a list item opens; -1 for none (0 and the logout, 2).
    static int typeOfItem(int value);

    int getPage() const { return mPage; }
    engine::Node* getScreen() const { return mpScreen; }
    bool isLogoutPending() const { return mbLogoutPending; }

    // Shows the window type in the opened frame (the HUD closes).
    void openWindow(int type);
    // Leaves the screen (sending the option record for the setting screens,
    // after refreshing the local notifications for the notification screen);
    // with `all` the menu closes too.
    void closeWindow(bool all);

    void update(float dt) override;
    // The touches are the screens' and the frame's.
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Without a frame or a screen a tap closes the menu.
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // Without a frame the back key is the back button.
    void keyBackClicked() override;

protected:
    void leave() override;

private:
    explicit UIOptionCtrl(int page) : TownWindow(kScreenName), Singleton<UIOptionCtrl>(this), mPage(page) {}
    // The frame's back button.
    void back();
    void closeAll(bool byClose);
    void startLogout();

    int mPage;
    bool mbClosedByClose = false;
    engine::Node* mpScreen = nullptr;  // a child
    bool mbLogoutPending = false;
    float mLogoutWait = 0.f;
    bool mbLogoutEnded = false;
    bool mbFrameOpened = false;  // the frame was opened for the menu and is ours to close
};

}  // namespace CslTown
