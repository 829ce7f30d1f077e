#pragma once
// The layer that hosts a widget tree and hands the engine's touches to it.
//
// It is a targeted, swallowing touch delegate of the director's
// TouchDispatcher at its touch priority (smaller values are asked first);
// touch is switched on, one touch at a time, when it enters the scene. A
// touch that begins on a widget (see Widget.h for which one) is claimed
// and that widget gets its moves and its end; a touch that hits no widget
// is left to the layers behind.

#include <map>
#include <string>

#include "engine/scene/Layer.h"

namespace engine {
namespace ui {

class Layout;
class Widget;

class TouchGroup : public Layer {
public:
    static TouchGroup* create();
    bool init() override;
    ~TouchGroup() override;

    // Widgets live under a window-sized root container.
    void addWidget(Widget* widget);
    void removeWidget(Widget* widget);
    // Removes every widget.
    void clear();
    Layout* getRootWidget() const { return root_; }
    // Searched through the whole tree.
    Widget* getWidgetByName(const std::string& name) const;
    Widget* getWidgetByTag(int tag) const;

    // The widget a touch at this world point would go to, or null.
    Widget* findTouchTarget(const Point& worldPoint) const;
    // The widget that holds this touch, or null.
    Widget* getTouchedWidget(const Touch* touch) const;

    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;

    void onEnter() override;
    void onExit() override;

protected:
    TouchGroup() = default;

private:
    // Retained while the touch is down.
    Widget* takeTouch(const Touch* touch);
    void releaseAllTouches();

    Layout* root_ = nullptr;
    std::map<const Touch*, Widget*> touched_;
};

}  // namespace ui
}  // namespace engine
