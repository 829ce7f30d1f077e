/*
 * Makes the tutorial's cursors in two steps: the constructor picks the animation from the kind,
 * then setup places, turns and scales the initialised node. The longer create builds on the
 * shorter one and adds the result to a parent, and the destructor signs the cursor off from the
 * manager.
 */
#include "Tutorial/TutorialCursor.h"

#include <cmath>

#include "Animation/AnmNode.h"
#include "Tutorial/TutorialManager.h"

namespace {
AEAnm::CreateInfo cursorModel() {
    AEAnm::CreateInfo info;
    info.setModelName(TutorialCursor::kModel);
    return info;
}
}  // namespace

const char* TutorialCursor::anmName(int kind) {
    switch (kind) {
        case CURSOR_ARROW:
            return "arw";
        case CURSOR_SWIPE:
            return "swipe";
        default:
            return "tch";
    }
}

engine::Point TutorialCursor::placement(int distance, int angle, const engine::Point& point) {
    // (0, distance) turned counter-clockwise by angle: the cursor's own up
    // direction once it is turned by -angle (the engine turns clockwise).
    const double rad = angle * M_PI / 180.0;
    // With distance 100 and angle 90 the sine is 1 and the cosine 0, so the cursor stands 100 to
    // the left of the point; with angle 0 it stands 100 above it.
    return engine::Point(point.x - static_cast<float>(distance * std::sin(rad)),
                         point.y + static_cast<float>(distance * std::cos(rad)));
}

TutorialCursor::TutorialCursor(const AEAnm::CreateInfo& info, int kind)
    : GUIAEAnm(info, anmName(kind), 0, false, true), mKind(kind) {}

TutorialCursor::~TutorialCursor() {
    // The manager can be gone before the scene graph frees the cursor, hence the test.
    if (TutorialManager* manager = TutorialManager::mpInstance) manager->eraseCursor(this);
}

TutorialCursor* TutorialCursor::create(int kind, int distance, int angle, const engine::Point& point, float scale) {
    auto* cursor = new TutorialCursor(cursorModel(), kind);
    if (!cursor->init() || !cursor->setup(distance, angle, point, scale)) {
        // Not auto-released yet, so a failed cursor is deleted directly.
        delete cursor;
        return nullptr;
    }
    cursor->autorelease();
    return cursor;
}

TutorialCursor* TutorialCursor::create(int kind, int distance, int angle, const engine::Point& point, float scale,
                                       engine::Node* parent, int z) {
    if (!parent) return nullptr;
    TutorialCursor* cursor = create(kind, distance, angle, point, scale);
    if (cursor) parent->addChild(cursor, z);
    return cursor;
}

bool TutorialCursor::setup(int distance, int angle, const engine::Point& point, float scale) {
    if (AEAnm::AnmNode* node = getAnmNode()) node->setLocalZOrder(kModelZOrder);
    setPosition(placement(distance, angle, point));
    setRotation(static_cast<float>(-angle));
    setScale(scale);
    return true;
}
