/*
 * Moves a widget's opacity evenly from its value at the start to a given target. startWithTarget
 * records the starting value, and update blends from it by the progress t.
 */
#include "CastleTown/WidgetFadeTo.h"

#include "engine/ui/Widget.h"

namespace CslTown {

WidgetFadeTo* WidgetFadeTo::create(float duration, uint8_t opacity) {
    auto* action = new WidgetFadeTo();
    action->initWithDuration(duration, opacity);
    action->autorelease();
    return action;
}

bool WidgetFadeTo::initWithDuration(float duration, uint8_t opacity) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    mToOpacity = opacity;
    return true;
}

WidgetFadeTo::~WidgetFadeTo() = default;

// The copy takes only duration and target; it reads its own starting opacity when it is started.
engine::Action* WidgetFadeTo::copyWithZone(void*) const { return WidgetFadeTo::create(getDuration(), mToOpacity); }

void WidgetFadeTo::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(target)) mFromOpacity = widget->getOpacity();
}

void WidgetFadeTo::update(float t) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(getTarget());
    if (!widget) return;
    // Worked in float because the difference can be negative: from 255 to 100, t = 0.5 gives
    // 177.5, set as 177.
    const float value = static_cast<float>(mFromOpacity) + (static_cast<float>(mToOpacity) - mFromOpacity) * t;
    widget->setOpacity(static_cast<uint8_t>(static_cast<int>(value)));
}

}  // namespace CslTown
