#pragma once
// A knob that shows how far a layout scroll view is scrolled. Added by the
// caller to the layout's track widget ("scrol_bar" on the screens that have
// one), it measures the track by that widget's height, sizes its knob once
// (visible height / content height of the track, at least 18 points; hidden
// when everything fits) and moves it every frame: the knob's top meets the
// track's top when the view shows the top of its content, its bottom the
// track's bottom at the bottom.
//
// The knob is the sprite frame "ui_common_scroll_knob" as a scale-9 picture;
// without that frame no bar is made. Content that grows later moves the knob
// but does not resize it.
//
// GUIScrollbarForScrollView below watches the engine's plain scroll view.

#include "engine/ui/Widget.h"

namespace engine {
class Scale9Sprite;
class ScrollView;
}

class GUINode;

class GUIScrollbar : public engine::ui::Widget {
public:
    static constexpr const char* kKnobFrameName = "ui_common_scroll_knob";
    static constexpr float kMinKnobLength = 18.f;

    // A layout widget (the track) and a layout scroll view; null when either
    // is missing or the knob frame is not loaded.
    static GUIScrollbar* create(engine::ui::Widget* bar, engine::Node* scrollView);
    ~GUIScrollbar() override;

    // The knob follows the view while it shows.
    void update(float dt) override;
    void cleanup() override;

    virtual bool init(engine::ui::Widget* bar, engine::Node* scrollView);
    // The watched view's visible height, its content's height and its
    // content's vertical position; 0 when the view is missing or of another
    // kind.
    virtual float getScrollViewHeight();
    virtual float getScrollViewContentHeight();
    virtual float getScrollViewContentPositionY();

    engine::Scale9Sprite* getKnob() const { return mpKnob; }
    GUINode* getKnobNode() const { return mpKnobNode; }
    float getTrackLength() const { return mTrackLength; }
    float getKnobLength() const;
    bool isKnobShown() const;
    // The knob's length again, after the view's content changed.
    void updateSize();

protected:
    GUIScrollbar() = default;

    void updatePosition();

    engine::Node* mpScrollView = nullptr;  // retained until cleanup
    engine::Scale9Sprite* mpKnob = nullptr;
    GUINode* mpKnobNode = nullptr;
    float mTrackLength = 0.f;

private:
    using engine::ui::Widget::init;
    void releaseScrollView();
};

// The same knob for the engine's plain scroll view (engine::ScrollView):
// its view height, its content height and its content offset y.
class GUIScrollbarForScrollView : public GUIScrollbar {
public:
    // A layout widget (the track) and a plain scroll view; null when either
    // is missing or the knob frame is not loaded.
    static GUIScrollbarForScrollView* create(engine::ui::Widget* bar, engine::ScrollView* scrollView);

    float getScrollViewHeight() override;
    float getScrollViewContentHeight() override;
    float getScrollViewContentPositionY() override;

protected:
    GUIScrollbarForScrollView() = default;
};
