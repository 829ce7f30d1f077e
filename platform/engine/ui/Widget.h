#pragma once
// The base of every layout widget: a scene-graph Node with a name, a size,
// the enabled / visible / touchable / bright switches, a touch listener and
// the press state.
//
// Enabled: a disabled widget is neither drawn (visit stops at it, children
// included) nor offered touches. setEnabled does not walk the children; a
// widget under a disabled one is simply never reached.
//
// Coordinates: as in the layout editor, the children of a plain widget (a
// button, an image, a label) are placed relative to the widget's anchor
// point, and the widget's renderers sit on that point with the widget's
// anchor; the children of a container (Layout and its kinds) are placed
// relative to its bottom-left corner. So a plain widget keeps its node
// anchor at (0, 0) and holds its own anchor (getAnchorPoint here, not
// Node's); a container's node anchor is its anchor. The content size is the
// widget's size either way.
//
// Opacity and colour belong to the widget's own renderers (the sprites or
// labels that draw it), not to its child widgets: a transparent placeholder
// still shows the texts put inside it.
//
// Touches come from the TouchGroup that hosts the tree. The group offers a
// touch to the front-most widget that is touch enabled, visible and enabled
// through all its ancestors, and hit: inside its size and inside the area of
// every clipping ancestor (a ScrollView, a clipping Layout). That widget
// then gets the touch's whole life:
//   began: pressed, event 0 (BEGAN);
//   moved: pressed while the finger is inside, event 1 (MOVED);
//   ended: event 2 (ENDED) when the finger is lifted inside, else 3
//          (CANCELED); released;
//   cancelled: event 3; released.
// A scroll view ancestor that starts scrolling takes the press away: the
// widget is released and its touch ends with event 3.
//
// Listener targets are not retained (as with the scheduler): a target must
// outlive the widget or remove the listener.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {

class Event;
class Touch;

namespace ui {

enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };

using SEL_TouchEvent = void (Ref::*)(Ref* sender, TouchEventType type);
#define toucheventselector(_SELECTOR) static_cast<::engine::ui::SEL_TouchEvent>(&_SELECTOR)

enum class BrightStyle { NONE = -1, NORMAL = 0, HIGHLIGHT = 1 };

// Where a widget's picture comes from: a file, or a frame of the sprite-frame cache.
enum class TextureResType { LOCAL = 0, PLIST = 1 };

class Widget : public Node {
public:
    // The z-order of a widget's own renderers: behind its child widgets.
    static constexpr int kRendererZOrder = -1;

    static Widget* create();
    bool init() override;
    ~Widget() override;

    // --- switches ---------------------------------------------------------
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // This widget and every widget above it are enabled.
    bool isEnabledThroughAncestors() const;

    // Not bright: drawn as disabled (a button shows its disabled picture)
    // but still touchable.
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    void setBrightStyle(BrightStyle style);
    BrightStyle getBrightStyle() const { return brightStyle_; }

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }

    // The press state.
    void setFocused(bool focused);
    bool isFocused() const { return focused_; }

    // --- size and place -----------------------------------------------------
    // The size the layout gives; the widget's content size unless it adapts
    // to its renderer (ignoreContentAdaptWithSize(true)).
    virtual void setSize(const Size& size);
    const Size& getSize() const { return size_; }
    const Size& getCustomSize() const { return customSize_; }
    void setContentSize(const Size& size) override;
    // true: the widget takes its renderer's natural size.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    // The world position of the anchor point.
    Point getWorldPosition() const;
    void setAnchorPoint(const Point& anchor) override;
    const Point& getAnchorPoint() const { return anchor_; }
    // The widget's rectangle in its own node space.
    Rect getLocalRect() const;
    // The widget's rectangle in its parent's space.
    Rect boundingBox() const;
    Rect getBoundingBox() const { return boundingBox(); }

    // The node that draws the widget (itself for plain widgets and containers).
    virtual Node* getVirtualRenderer();
    // The renderer's natural size.
    virtual Size getVirtualRendererSize() const;
    // The kind: "Widget", "Layout", "Button", "ImageView", "Label", ...
    virtual std::string getDescription() const;

    void setOpacity(uint8_t opacity) override;
    void setColor(const Color3B& color) override;

    // Layout editors' extra tag (kept, copied by clone).
    void setActionTag(int tag) { actionTag_ = tag; }
    int getActionTag() const { return actionTag_; }

    Widget* asWidget() override { return this; }
    const Widget* asWidget() const override { return this; }

    // --- tree -------------------------------------------------------------
    // The node holding the widget children as lookups see them (a scroll
    // view answers with its inner container).
    virtual const Node* getWidgetChildHost() const { return this; }
    // The widget children of getWidgetChildHost(), in draw order.
    virtual std::vector<Widget*> getWidgetChildren() const;
    // First direct widget child with exactly this name.
    virtual Widget* getChildByName(const std::string& name) const;
    // The nearest widget above, or null.
    Widget* getWidgetParent() const;

    // A new widget of the same kind with the same properties and cloned
    // widget children (autoreleased). Listeners are not copied.
    Widget* clone();

    // --- touches ----------------------------------------------------------
    void addTouchEventListener(Ref* target, SEL_TouchEvent selector);
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    void addTouchEventListener(TouchCallback callback);
    void removeTouchEventListener();

    // Inside the widget's rectangle (world coordinates).
    virtual bool hitTest(const Point& worldPoint) const;
    // Inside every clipping ancestor's area.
    bool clippingParentAreaContainPoint(const Point& worldPoint) const;
    // What the touch group asks: touch enabled, visible and enabled through
    // the ancestors, hit and not clipped away.
    bool isTouchableAt(const Point& worldPoint) const;
    // Whether this widget clips what is inside it (drawing and hit areas).
    virtual bool isClippingEnabled() const { return false; }

    // The touch group's calls.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // A descendant's touch, passed up so that containers can act on it
    // (scroll views scroll). The default passes it on to the parent.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // Releases the press for good: the touch will end with CANCELED.
    void cancelPress();
    // The touch lifts inside the widget with its press intact (it ends with ENDED).
    bool isReleasedInside(const Touch* touch) const;
    bool isPressCancelled() const { return pressCancelled_; }

    const Point& getTouchStartPos() const { return touchStartPos_; }
    const Point& getTouchMovePos() const { return touchMovePos_; }
    const Point& getTouchEndPos() const { return touchEndPos_; }

    void visit() override;

protected:
    Widget() = default;

    // Creates the renderers; called by init.
    virtual void initRenderer() {}
    // After the size changed.
    virtual void onSizeChanged() {}
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}

    // clone() machinery: a fresh widget of the same class, its own fields.
    virtual Widget* createCloneInstance();
    virtual void copySpecialProperties(Widget* model);
    virtual void copyClonedWidgetChildren(Widget* model);
    void copyProperties(Widget* model);

    // Renderers are plain child nodes at kRendererZOrder (unless told
    // otherwise) that receive the widget's opacity and colour.
    void addRenderer(Node* renderer, int zOrder = kRendererZOrder);
    void removeRenderer(Node* renderer);
    const std::vector<Node*>& getRenderers() const { return renderers_; }
    // Pushes opacity and colour to the renderers.
    virtual void updateRendererRGBA();

    // The renderer's natural size changed (texture or text).
    void rendererSizeChanged();
    // Containers place children from their bottom-left corner.
    virtual bool childrenFromBottomLeft() const { return false; }
    // The anchor changed: the default gives it to every renderer.
    virtual void onAnchorPointChanged();
    bool keptWhenEmptied(const Node* child) const override;

    void dispatchTouchEvent(TouchEventType type);

private:
    bool enabled_ = true;
    bool bright_ = true;
    BrightStyle brightStyle_ = BrightStyle::NONE;
    bool touchEnabled_ = false;
    bool focused_ = false;
    bool pressCancelled_ = false;
    bool ignoreSize_ = false;
    Size size_;
    Size customSize_;
    Point anchor_;
    int actionTag_ = 0;

    Ref* listenerTarget_ = nullptr;
    SEL_TouchEvent listenerSelector_ = nullptr;
    TouchCallback listenerCallback_;

    Point touchStartPos_;
    Point touchMovePos_;
    Point touchEndPos_;

    std::vector<Node*> renderers_;  // children; not retained twice
};

// Lookups over a widget tree. Names are compared exactly.
// The root itself, then depth first in child order; null when nothing matches.
Widget* seekWidgetByName(Widget* root, const std::string& name);
Widget* seekWidgetByTag(Widget* root, int tag);
// "a.b.c": each piece among the direct widget children of the previous one,
// starting below `root`; null for an empty path or a missing piece.
Widget* seekWidgetByPath(Widget* root, const std::string& path);

}  // namespace ui
}  // namespace engine
