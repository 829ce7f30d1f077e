/*
 * Paints a black polygon of the window's size and moves its opacity towards a target frame by
 * frame. beBlack and beClear only choose the target and the step; update does the moving and
 * redraws. A step of 0 means the node is at rest, and only then can the remove-when-faded flag
 * take effect.
 */
#include "GUI/GUIFadeNode.h"

#include "engine/render/DrawNode.h"
#include "engine/scene/Director.h"

GUIFadeNode::~GUIFadeNode() = default;

GUIFadeNode* GUIFadeNode::create(float alpha) {
    auto* node = new GUIFadeNode();
    if (!node->initWithAlpha(alpha)) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool GUIFadeNode::initWithAlpha(float alpha) {
    mAlpha = alpha;
    // Target and current alpha start equal and the step is 0, so a new node is at rest. If
    // remove-when-faded is set before a fade is started, the next update removes it.
    mTargetAlpha = alpha;
    engine::DrawNode* draw = engine::DrawNode::create();
    if (!draw || !GUINode::init(draw)) return false;
    mpDraw = draw;
    redraw();
    scheduleUpdate();
    return true;
}

void GUIFadeNode::redraw() {
    if (!mpDraw) return;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Point corners[] = {engine::Point(0.f, 0.f), engine::Point(0.f, win.height),
                                     engine::Point(win.width, win.height), engine::Point(win.width, 0.f)};
    // The alpha is part of the drawn polygon, so every change needs a new one. Without the clear,
    // translucent layers would pile up and look darker.
    mpDraw->clear();
    mpDraw->drawPolygon(corners, 4, engine::Color4F(0.f, 0.f, 0.f, mAlpha), 0.f, engine::Color4F(0.f, 0.f, 0.f, 0.f));
}

void GUIFadeNode::beBlack(float, float alpha) {
    mTargetAlpha = alpha;
    mStep = kBlackStep;
}

void GUIFadeNode::beClear(float) {
    mTargetAlpha = 0.f;
    mStep = kClearStep;
}

void GUIFadeNode::update(float) {
    if (mStep > 0.f) {
        if (mAlpha == mTargetAlpha) {
            mStep = 0.f;
        } else if (mAlpha < mTargetAlpha) {
            mAlpha += mStep;
            // Clamping stops the fade exactly on the target: from 0 to 0.12 at 0.05 a frame the
            // alpha goes 0.05, 0.10, 0.12.
            if (mAlpha >= mTargetAlpha) {
                mAlpha = mTargetAlpha;
                mStep = 0.f;
            }
        } else {
            mAlpha -= mStep;
            if (mAlpha <= mTargetAlpha) {
                mAlpha = mTargetAlpha;
                mStep = 0.f;
            }
        }
        redraw();
    } else if (mbRemoveWhenFaded) {
        // Reached at the earliest one frame after the last step, so the final alpha is drawn
        // first. The removal can destroy this node, so nothing may follow it.
        removeFromParent();
    }
}
