#pragma once
// The option setting screens shown in the town's window frame by the option
// window (UIOptionCtrl): friend attacks, spectators, notifications and sound.
// Each edits the player's option record at once; the option window sends
// the record when the screen is left. An on/off setting shows only the
// button naming its state, visible and touchable together.

#include <string>
#include <vector>

#include "GUI/GUIBase.h"

namespace engine {
class EditBox;
namespace ui {
class ScrollView;
class Slider;
}  // namespace ui
}  // namespace engine

namespace CslTown {

class OptionInfo;

// What the option screens share: layout, frame title, touches and polling.
class UIOptionScreen : public GUIBase {
public:
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // A screen with pages steps back one page; false when it is at its first page.
    virtual bool backPage() { return false; }

    // One button of a two-column list: its text, the icon child it shows and
    // the widget name it takes.
    struct GridButton {
        const char* textID;
        const char* icon;
        const char* name;
    };
    // A list's template button: hidden, not touchable, its children hidden.
    static void hideTemplate(engine::ui::Widget* button);
    // Clones of the template beside it, two to a row from the top of an inner
    // area `width` x `height` (rows h + 4 apart), shown and registered for touch.
    static std::vector<engine::ui::Widget*> placeGridButtons(engine::ui::Widget* button, float width, float height,
                                                            const std::vector<GridButton>& buttons);

    // The label `name` under `parent` (itself when named so) takes the text of the id.
    static void setText(engine::ui::Widget* parent, const char* name, const char* textID);
    // The player's option record; null without a player.
    static OptionInfo* options();
    // A master value, 0 when missing.
    static int masterValue(int id);

    // A screen just constructed, initialised and auto-released; null (and
    // deleted) when its init fails.
    template <class T, class Init>
    static T* made(T* screen, Init init) {
        if (!init(screen)) {
            delete screen;
            return nullptr;
        }
        screen->autorelease();
        return screen;
    }
    template <class T>
    static T* made(T* screen) {
        return made(screen, [](T* s) { return s->init(); });
    }
    // A node held retained while shown (a screen's dialog): it leaves its
    // parent, is released and forgotten.
    template <class T>
    static void removeRetained(T*& node) {
        if (!node) return;
        node->removeFromParent();
        node->release();
        node = nullptr;
    }

protected:
    UIOptionScreen(const char* name, const char* layout);
    // GUIBase::init, the frame title, the buttons registered under the screen's name.
    bool initScreen(int titleIcon, const char* titleID);
    // The last released name; empty for none.
    static std::string releasedName();
    static void clearReleasedName();
    engine::ui::Widget* find(const char* name) const { return getChildByNameRec(mpRootWidget, name); }
    // The screen's own button: the layout's name after the screen's prefix.
    engine::ui::Widget* button(const char* name) const;
    // Removes an edit box made over a layout frame (with the node that holds it) and forgets it.
    static void dropEditBox(engine::EditBox*& box);
};

class UIOptionFriendAtk : public UIOptionScreen {
public:
    static constexpr const char* kScreenName = "OptionFriendAtk";
    static UIOptionFriendAtk* create();
    bool init() override;
    void update(float dt) override;
    void changeButton();

private:
    UIOptionFriendAtk() : UIOptionScreen(kScreenName, "cho_attack.ExportJson") {}
};

class UIOptionWatch : public UIOptionScreen {
public:
    static constexpr const char* kScreenName = "OptionWatch";
    static UIOptionWatch* create();
    bool init() override;
    void update(float dt) override;
    void setUp();
    void setButton();

private:
    UIOptionWatch() : UIOptionScreen(kScreenName, "cho_watch.ExportJson") {}
};

class UIOptionPush : public UIOptionScreen {
public:
    static constexpr const char* kScreenName = "OptionPush";
    static constexpr int kRowCount = 12;
    static constexpr float kRowGap = 16.f;

    struct Row {
        const char* titleID;
        const char* detailID;
        const char* widget;
        const char* onButton;
        const char* offButton;
    };
    static const Row kRows[kRowCount];
    // The rows shown, in order: rows 7 and 8 need master value 646, row 11 master value 578.
    static std::vector<int> shownRows();
    // The option field of a row (null without a player).
    static int* rowField(int row);

    static UIOptionPush* create();
    bool init() override;
    void update(float dt) override;
    void setUp();
    void setButtonMode(int row, bool on);

    const std::vector<int>& getShownRows() const { return mShownRows; }
    engine::ui::Widget* getRowWidget(int row) const;
    engine::ui::ScrollView* getScrollView() const { return mpScrollView; }

private:
    UIOptionPush() : UIOptionScreen(kScreenName, "cho_push.ExportJson") {}

    engine::ui::ScrollView* mpScrollView = nullptr;
    std::vector<engine::ui::Widget*> mRowWidgets;  // in the scroll view, one per shown row
    engine::ui::Widget* mpTemplate = nullptr;
    std::vector<int> mShownRows;
};

class UIOptionSound : public UIOptionScreen {
public:
    static constexpr const char* kScreenName = "OptionSound";
    static constexpr float kSliderMargin = 70.f;

    static UIOptionSound* create();
    bool init() override;
    void update(float dt) override;
    void setUp();
    void setBgmEnable(bool on);
    void setSeEnable(bool on);
    void sliderEventBGM(engine::Ref* sender, int event);
    void sliderEventSE(engine::Ref* sender, int event);
    void sliderTouchEventSE(engine::Ref* sender, int touchEvent);

    engine::ui::Slider* getBgmOnSlider() const { return mpBgmOnSlider; }
    engine::ui::Slider* getSeOnSlider() const { return mpSeOnSlider; }

private:
    UIOptionSound() : UIOptionScreen(kScreenName, "cho_sound.ExportJson") {}
    // The percent of an on slider after its event: the on or the off look of its line.
    void showLine(bool bgm, int percent);

    engine::ui::Widget* mpBgmOn = nullptr;
    engine::ui::Widget* mpBgmOff = nullptr;
    engine::ui::Widget* mpSeOn = nullptr;
    engine::ui::Widget* mpSeOff = nullptr;
    engine::ui::Slider* mpBgmOnSlider = nullptr;
    engine::ui::Slider* mpBgmOffSlider = nullptr;
    engine::ui::Slider* mpSeOnSlider = nullptr;
    engine::ui::Slider* mpSeOffSlider = nullptr;
};

}  // namespace CslTown
