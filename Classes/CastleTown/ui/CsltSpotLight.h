#pragma once
// The tutorial's spotlight: the screen darkened but for a spot over the
// widget the player is to touch next. A spot picture ("ui_spot" of
// "ui_spot.plist") with four black strips around it, each twice the device
// frame's size, so the dark reaches past every edge whatever the place and
// scale. A new spotlight is clear and 1.5 times too large; `open` fades it in
// while it shrinks onto the spot, `close` fades it out while it widens again,
// `move` glides it to a new place. Built without a layout.

#include "GUI/GUIBase.h"

class CsltSpotLight : public GUIBase {
public:
    static constexpr const char* kSheet = "ui_spot.plist";
    static constexpr const char* kFrame = "ui_spot";
    static constexpr int kZOrder = 50000;
    enum ETag { TAG_SPOT = 1, TAG_LEFT = 2, TAG_LOWER = 3, TAG_RIGHT = 4, TAG_UPPER = 5 };
    static constexpr int kSpotOpacity = 224;
    static constexpr int kStripOpacity = 168;
    static constexpr float kClosedScaleRatio = 1.5f;
    static constexpr float kActionSeconds = 0.5f;

    // Auto-released; null when it cannot be built.
    static CsltSpotLight* create(int x, int y, int z, float spotScale);
    // The point's coordinates truncated to whole numbers.
    static CsltSpotLight* create(const engine::Point& position, int z, float spotScale);
    ~CsltSpotLight() override;

    virtual bool init(int x, int y, int z, float spotScale);
    using GUIBase::init;
    void update(float) override {}

    // The open scale; the root takes the closed one (1.5 times) at once.
    void setSpotScale(float scale);
    void open();
    void close();
    void move(const engine::Point& position);

    engine::Node* getRoot() const { return mpRoot; }
    float getOpenScale() const { return mOpenScale; }
    float getClosedScale() const { return mClosedScale; }

protected:
    CsltSpotLight();

private:
    engine::Node* mpRoot = nullptr;  // a child
    float mOpenScale = 0.f;
    float mClosedScale = 0.f;
};
