/*
 * Keeps current, previous and start positions in step for both coordinate systems; setTouchInfo
 * comes first, moveTo serves later events.
 */
#include "engine/input/Touch.h"

namespace engine {

Touch* Touch::create(int id) {
    auto* touch = new Touch(id);
    touch->autorelease();
    return touch;
}

void Touch::setTouchInfo(const Point& viewPoint, const Point& glPoint) {
    location_ = previousLocation_ = startLocation_ = glPoint;
    viewLocation_ = previousViewLocation_ = startViewLocation_ = viewPoint;
}

void Touch::moveTo(const Point& viewPoint, const Point& glPoint) {
    // Saved before location_ is overwritten, otherwise getDelta would give zero.
    previousLocation_ = location_;
    previousViewLocation_ = viewLocation_;
    location_ = glPoint;
    viewLocation_ = viewPoint;
}

}  // namespace engine
