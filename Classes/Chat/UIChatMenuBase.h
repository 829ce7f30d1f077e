#pragma once
// The shape shared by the group chat's menu screens (the group menu, the
// search conditions, the search results and the recruitment detail): a
// screen on the town's window frame that the chat controller creates, opens,
// polls and closes. Back and close are the frame's own flags, read but never
// cleared here (the controller clears them); closing leaves the frame alone.

#include "GUI/GUIBase.h"

namespace CslTown {

class MainController;

class UIChatMenuBase : public GUIBase {
public:
    virtual bool isBackPushed() const;
    virtual bool isClosePushed() const;
    // Above the frame's back layer, with the open effect, shown.
    virtual void open();
    virtual void close() {}

    MainController& getController() const { return mController; }

    // The league class and strength bounds of a recruitment in "class_cate"
    // and "tsuyop_cate" (below 1 shows "-"); the class picture is the
    // record's ground texture or its frame texture.
    static void showBounds(engine::ui::Widget* root, int classLo, int classHi, int tsuyoLo, int tsuyoHi,
                           bool groundTexture);
    // The texts of a play style (0 to 3) and an active time (0 to 5); null
    // outside (nothing is shown).
    static const char* styleTextId(int styleType);
    static const char* timeTextId(int activeTimeType);
    // A text id's display text; a master value (0 without master data).
    static const char* text(const char* id);
    static int masterValue(int id);
    // The screen above the frame's back layer, with its open effect, shown.
    static void openAboveFrame(GUIBase* screen);

protected:
    UIChatMenuBase(MainController& town, const char* name, const char* layout)
        : GUIBase(name, layout, engine::Point(), 0, kTouchPriorityWindow), mController(town) {}

    // Constructed, initialised and auto-released; null when init fails.
    template <class T>
    static T* createScreen(MainController& town) {
        T* screen = new T(town);
        if (!screen->init()) {
            delete screen;
            return nullptr;
        }
        screen->autorelease();
        return screen;
    }

    // Helpers the four screens share.
    // The label (found under the widget) shows the text id's display text
    // as cached decorated text; false when it is missing.
    static bool setDecorated(engine::ui::Widget* parent, const char* path, const char* textId);

private:
    MainController& mController;
};

}  // namespace CslTown
