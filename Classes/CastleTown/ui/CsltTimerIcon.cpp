#include "CastleTown/ui/CsltTimerIcon.h"

#include "engine/ui/ImageView.h"

CsltTimerIcon* CsltTimerIcon::create(engine::ui::Widget* imageView) {
    auto* icon = new CsltTimerIcon();
    if (!icon->initWithImageView(imageView)) {
        icon->release();
        return nullptr;
    }
    icon->autorelease();
    return icon;
}

bool CsltTimerIcon::initWithImageView(engine::ui::Widget* imageView) {
    if (!dynamic_cast<engine::ui::ImageView*>(imageView) || !Widget::init()) return false;
    mpImageView = imageView;
    setName(kName);
    setSize(imageView->getSize());
    setAnchorPoint(engine::Point(0.5f, 0.5f));
    // A plain widget's children sit relative to its anchor point.
    setPosition(engine::Point(0.f, 0.f));
    imageView->addChild(this);
    imageView->setOpacity(0);
    return true;
}
