#include "engine/ui/WidgetPicture.h"

#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace ui {

WidgetPicture::~WidgetPicture() { clear(); }

void WidgetPicture::clear() { safeRelease(node_); }

Node* WidgetPicture::load(const std::string& name, TextureResType type, bool scale9, const Rect& capInsets) {
    clear();
    name_ = name;
    type_ = type;
    scale9_ = scale9;
    capInsets_ = capInsets;
    if (name.empty()) return nullptr;
    Node* node = nullptr;
    if (scale9) {
        node = type == TextureResType::PLIST ? Scale9Sprite::createWithSpriteFrameName(name, capInsets)
                                             : Scale9Sprite::create(name, Rect(), capInsets);
    } else {
        node = type == TextureResType::PLIST ? Sprite::createWithSpriteFrameName(name) : Sprite::create(name);
    }
    if (!node) return nullptr;
    node_ = node;
    node_->retain();
    // Taken now: a bar later cuts its sprite's rect.
    if (auto* s9 = dynamic_cast<Scale9Sprite*>(node_)) {
        natural_ = s9->getOriginalSize();
    } else {
        natural_ = node_->getContentSize();
    }
    return node_;
}

Node* WidgetPicture::reload(bool scale9) {
    const std::string name = name_;
    return load(name, type_, scale9, capInsets_);
}

void WidgetPicture::setCapInsets(const Rect& capInsets) {
    capInsets_ = capInsets;
    if (auto* s9 = dynamic_cast<Scale9Sprite*>(node_)) {
        const Size size = s9->getPreferredSize();
        s9->setCapInsets(capInsets);
        s9->setPreferredSize(size);
    }
}

Size WidgetPicture::naturalSize() const { return node_ ? natural_ : Size(); }

void WidgetPicture::fitTo(const Size& size) {
    if (!node_) return;
    if (auto* s9 = dynamic_cast<Scale9Sprite*>(node_)) {
        s9->setScale(1.f);
        s9->setPreferredSize(size);
        return;
    }
    const Size natural = naturalSize();
    if (natural.width > 0.f && natural.height > 0.f && size.width > 0.f && size.height > 0.f) {
        node_->setScale(size.width / natural.width, size.height / natural.height);
    } else {
        node_->setScale(1.f);
    }
}

void WidgetPicture::resetFit() {
    if (!node_) return;
    if (auto* s9 = dynamic_cast<Scale9Sprite*>(node_)) s9->setPreferredSize(s9->getOriginalSize());
    node_->setScale(1.f);
}

}  // namespace ui
}  // namespace engine
