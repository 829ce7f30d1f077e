#pragma once
// A finger down and up on the centre of a layout widget, through the
// director's touch dispatcher as a player's tap arrives.

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"

namespace testkit {

// False, touching nothing, for a null widget.
inline bool tapWidget(const engine::ui::Widget* widget) {
    if (!widget) return false;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size size = widget->getSize();
    const engine::Point anchor = widget->getAnchorPoint();
    // A plain widget's node space starts at its anchor point.
    const engine::Point centre = widget->convertToWorldSpace(
        engine::Point(size.width * (0.5f - anchor.x), size.height * (0.5f - anchor.y)));
    const engine::Point at = director->convertToUI(centre);
    director->getTouchDispatcher()->handleTouchBegin(0, at.x, at.y);
    director->getTouchDispatcher()->handleTouchEnd(0, at.x, at.y);
    return true;
}

}  // namespace testkit
