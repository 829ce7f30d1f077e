#pragma once
// A node that mirrors a touch controller's scroll position and scale, so that
// eased engine actions (move-to, scale-to) can animate the view: while its
// control is on, what is set on the node is fed back into the controller.

#include "engine/scene/Node.h"

namespace Util {

class TouchesController;

class ScrollController : public engine::Node {
public:
    // Auto-released; null without a controller. The controller is not owned
    // and must outlive the node.
    static ScrollController* createWithTouchesController(TouchesController* controller);
    virtual bool initWithTouchesController(TouchesController* controller);
    // Fails: the node needs a controller.
    bool init() override;

    // Unless control is enabled or on, the node takes the controller's position and scale.
    void updateThisPositionByTouchesController();

    void setPosition(const engine::Point& position) override;
    void setPosition(float x, float y);
    void setPositionX(float x);
    void setPositionY(float y);
    void setScale(float scale) override;
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    float getScale();
    float getScaleX();
    float getScaleY();

    // An eased action drives the view: the user's touches are locked out.
    void controlOn();
    void controlOff();
    void setControlEnabled(bool enabled);
    bool isControlEnabled() const { return mControlEnabled; }
    bool isControlOn() const { return mControlOn; }

    // Eases (in-out, rate 2) to the scale and window position, both first
    // brought inside the controller's limits.
    void runAction_ScaleAndMoveTo(float duration, float scale, const engine::Point& position);

    TouchesController* getTouchesController() const { return mpTouchesController; }

protected:
    ScrollController() = default;

private:
    bool feedsController() const { return mpTouchesController && (mControlEnabled || mControlOn); }

    TouchesController* mpTouchesController = nullptr;
    bool mControlEnabled = false;
    bool mControlOn = false;
};

}  // namespace Util
