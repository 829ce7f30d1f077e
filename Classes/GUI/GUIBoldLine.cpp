/*
 * Shows one Util::BoldLine as the only drawn child of a layout widget. The constructor just stores
 * the end points, colour, outer alpha and width; the line is built from them later, in
 * initRenderer, during the base widget's init. After that the widget passes its anchor on to the
 * line and reports the line's size as its own.
 */
#include "GUI/GUIBoldLine.h"

#include "Util/BoldLine.h"

GUIBoldLine* GUIBoldLine::create(const engine::Point& point1, const engine::Point& point2,
                                 const engine::Color3B& colour, float outerAlpha, float width) {
    auto* widget = new GUIBoldLine(point1, point2, colour, outerAlpha, width);
    if (widget->init()) {
        widget->autorelease();
        return widget;
    }
    widget->release();
    return nullptr;
}

GUIBoldLine::GUIBoldLine(const engine::Point& point1, const engine::Point& point2, const engine::Color3B& colour,
                         float outerAlpha, float width)
    : mPoint1(point1), mPoint2(point2), mColour(colour), mOuterAlpha(outerAlpha), mWidth(width) {}

GUIBoldLine::~GUIBoldLine() = default;

// The order matters: the base init runs initRenderer, which sets mpRenderer, so the line can be
// tested only afterwards. Without a line, create releases the widget and returns null.
bool GUIBoldLine::init() { return engine::ui::Widget::init() && mpRenderer; }

void GUIBoldLine::initRenderer() {
    mpRenderer = Util::BoldLine::create(mPoint1, mPoint2);
    if (!mpRenderer) return;
    mpRenderer->setColor(mColour);
    mpRenderer->setOuterColorAlpha(mOuterAlpha);
    mpRenderer->setWidth(mWidth);
    addChild(mpRenderer, 0, -1);
}

void GUIBoldLine::setAnchorPoint(const engine::Point& anchor) {
    engine::ui::Widget::setAnchorPoint(anchor);
    if (mpRenderer) mpRenderer->setAnchorPoint(anchor);
}

const engine::Size& GUIBoldLine::getContentSize() const {
    static const engine::Size kNone;
    return mpRenderer ? mpRenderer->getContentSize() : kNone;
}

engine::Node* GUIBoldLine::getVirtualRenderer() { return mpRenderer; }

engine::Size GUIBoldLine::getVirtualRendererSize() const { return getContentSize(); }

void GUIBoldLine::onSizeChanged() {
    engine::ui::Widget::onSizeChanged();
    if (!mpRenderer) return;
    if (isIgnoreContentAdaptWithSize()) {
        mpRenderer->setScale(1.f);
        return;
    }
    const engine::Size& lineSize = mpRenderer->getContentSize();
    // Both sides must be above 0 before they are used as divisors. Each axis has its own factor,
    // so proportions may change: a 200 x 10 widget over a 100 x 20 line gives scales 2 and 0.5.
    if (lineSize.width > 0.f && lineSize.height > 0.f) {
        mpRenderer->setScaleX(getSize().width / lineSize.width);
        mpRenderer->setScaleY(getSize().height / lineSize.height);
    } else {
        mpRenderer->setScale(1.f);
    }
}
