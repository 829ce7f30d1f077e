#pragma once
// One finger on the screen, from touch-began to touch-ended or cancelled.
// Locations are kept twice: in the view (frame pixels, top-left origin, as
// the device reports them) and in GL design coordinates (bottom-left origin),
// so that Director::convertToGL(getLocationInView()) == getLocation().

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Touch : public Ref {
public:
    static Touch* create(int id);

    int getID() const { return id_; }

    // GL design coordinates.
    Point getLocation() const { return location_; }
    Point getPreviousLocation() const { return previousLocation_; }
    Point getStartLocation() const { return startLocation_; }
    // Movement since the previous event (GL design coordinates).
    Point getDelta() const { return location_ - previousLocation_; }

    // View coordinates: frame pixels, top-left origin.
    Point getLocationInView() const { return viewLocation_; }
    Point getPreviousLocationInView() const { return previousViewLocation_; }
    Point getStartLocationInView() const { return startViewLocation_; }

    // The first event: previous and start locations become this one.
    void setTouchInfo(const Point& viewPoint, const Point& glPoint);
    // A later event: the current location becomes the previous one.
    void moveTo(const Point& viewPoint, const Point& glPoint);

private:
    explicit Touch(int id) : id_(id) {}

    int id_;
    Point location_, previousLocation_, startLocation_;
    Point viewLocation_, previousViewLocation_, startViewLocation_;
};

// What a touch handler receives beside the touch; carries nothing yet.
class Event {};

}  // namespace engine
