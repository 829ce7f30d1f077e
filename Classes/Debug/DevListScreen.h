#pragma once
// The development list screens (the account selector, the sound and video
// tests): a colour layer with a scrolling text list at the right edge of the
// window and, where wanted, a back button at its top right.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"

namespace engine {
class Menu;
}
namespace Util {
class MenuMyAdvanced;
}

class DevListScreen : public engine::LayerColor {
public:
    static constexpr const char* kSheet = "UI_BTL.plist";
    static constexpr const char* kBackFrame = "UI_BTL_back";
    static constexpr int kBackMenuPriority = -130;

    // A scrolling menu of one text item per label, tag = row index, inside
    // `rect` (its origin the menu's place), scrolled to its upper end.
    static Util::MenuMyAdvanced* createStringMenu(const std::vector<std::string>& labels, engine::Ref* target,
                                                  engine::SEL_MenuHandler handler, const engine::Rect& rect);
    // Moves the items (laid from 0 downwards) up by `depth`, sizes the menu
    // to (rect width, depth) inside a boundary of the rect's size, puts it at
    // the rect's origin and scrolls it to its upper end.
    static void placeStringMenu(Util::MenuMyAdvanced* menu, const std::vector<engine::MenuItem*>& items, float depth,
                                const engine::Rect& rect);

    Util::MenuMyAdvanced* getListMenu() const { return mpListMenu; }
    engine::Menu* getBackMenu() const { return mpBackMenu; }
    const std::vector<std::string>& getLabels() const { return mLabels; }

    virtual void menuBackButton(engine::Ref* sender);

protected:
    DevListScreen() = default;

    // The colour layer and the window size.
    bool initScreen(const engine::Color4B& color);
    void initTestScale9Sprite();
    void initBackButton(int z = 30);
    // The back menu, then the list, to the right edge of the window.
    void appearMenu_Main();
    // One saved pair, not a stack.
    void pushAndSetItemFont(const char* name, float size);
    void popItemFont();
    // Replaces the list menu by one of `labels` (added to the layer).
    void setListMenu(const std::vector<std::string>& labels, engine::SEL_MenuHandler handler,
                     const engine::Rect& rect);

    engine::Size mWinSize;
    Util::MenuMyAdvanced* mpListMenu = nullptr;  // a child
    engine::Menu* mpBackMenu = nullptr;          // a child
    std::vector<std::string> mLabels;

private:
    std::string mSavedFontName;
    float mSavedFontSize = 0.f;
};
