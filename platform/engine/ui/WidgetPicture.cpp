/*
 * Holds one picture in one of two forms: a finished node, or the retained frame or texture from
 * which make builds the node later. Each load or defer first drops the previous picture and stores
 * the new description, which make and reload use afterwards. The natural size is recorded when a
 * node is adopted, and fitTo scales against that record. The class keeps its own reference to what
 * it holds, apart from any the scene graph has.
 */
#include "engine/ui/WidgetPicture.h"

#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace ui {

WidgetPicture::~WidgetPicture() { clear(); }

void WidgetPicture::clear() {
    safeRelease(node_);
    safeRelease(held_);
}

void WidgetPicture::take(const std::string& name, TextureResType type, bool scale9, const Rect& capInsets) {
    // Both forms are released before the new description is stored, so adopt never overwrites a
    // node that is still retained.
    clear();
    name_ = name;
    type_ = type;
    scale9_ = scale9;
    capInsets_ = capInsets;
}

Node* WidgetPicture::adopt(Node* node) {
    // A failed creation leaves node_ null, while the name and type stay stored, so a later reload
    // can try again.
    if (!node) return nullptr;
    node_ = node;
    node_->retain();
    // Taken now: a bar later cuts its sprite's rect.
    if (auto* s9 = dynamic_cast<Scale9Sprite*>(node_)) {
        // A scale-9 sprite's content size follows its stretching, so its original size is the one
        // to record.
        natural_ = s9->getOriginalSize();
    } else {
        natural_ = node_->getContentSize();
    }
    return node_;
}

Node* WidgetPicture::load(const std::string& name, TextureResType type, bool scale9, const Rect& capInsets) {
    take(name, type, scale9, capInsets);
    if (name.empty()) return nullptr;
    if (scale9) {
        return adopt(type == TextureResType::PLIST ? Scale9Sprite::createWithSpriteFrameName(name, capInsets)
                                                   : Scale9Sprite::create(name, Rect(), capInsets));
    }
    return adopt(type == TextureResType::PLIST ? Sprite::createWithSpriteFrameName(name) : Sprite::create(name));
}

bool WidgetPicture::defer(const std::string& name, TextureResType type, bool scale9, const Rect& capInsets) {
    take(name, type, scale9, capInsets);
    if (name.empty()) return false;
    // The same look-ups the sprites make, with the same log lines.
    Ref* held = type == TextureResType::PLIST
                    ? static_cast<Ref*>(SpriteFrameCache::getInstance()->spriteFrameByName(name))
                    : static_cast<Ref*>(TextureCache::getInstance()->addImage(name));
    // The name stays stored but isDeferred is false, so make returns null for a picture that did
    // not load.
    if (!held) return false;
    held_ = held;
    held_->retain();
    return true;
}

Node* WidgetPicture::make() {
    if (!held_) return nullptr;
    Ref* held = held_;
    // Cleared first, so the picture no longer counts as deferred even if creating the node fails.
    held_ = nullptr;
    Node* node = nullptr;
    if (type_ == TextureResType::PLIST) {
        auto* frame = static_cast<SpriteFrame*>(held);
        node = scale9_ ? static_cast<Node*>(Scale9Sprite::createWithSpriteFrame(frame, capInsets_))
                       : static_cast<Node*>(Sprite::createWithSpriteFrame(frame));
    } else {
        // The cache still has the texture (held until now): no file is read.
        node = scale9_ ? static_cast<Node*>(Scale9Sprite::create(name_, Rect(), capInsets_))
                       : static_cast<Node*>(Sprite::create(name_));
    }
    adopt(node);
    // Released only after the node is built, as the frame or the cached texture is needed until
    // then.
    held->release();
    return node_;
}

Node* WidgetPicture::reload(bool scale9) {
    if (isDeferred()) {
        // Recording the choice is enough, since make reads scale9_ when it builds the node. The
        // null returned here means the node is still to be made, not that loading failed.
        scale9_ = scale9;
        return nullptr;
    }
    const std::string name = name_;
    return load(name, type_, scale9, capInsets_);
}

void WidgetPicture::setCapInsets(const Rect& capInsets) {
    // Stored for every picture: a deferred one uses it in make, and a plain sprite keeps it for a
    // later reload as scale-9.
    capInsets_ = capInsets;
    if (auto* s9 = dynamic_cast<Scale9Sprite*>(node_)) {
        const Size size = s9->getPreferredSize();
        s9->setCapInsets(capInsets);
        // Puts the fitted size back, so changing the insets does not change how large the picture
        // is drawn.
        s9->setPreferredSize(size);
    }
}

// Zero without a node, deferred pictures included; natural_ may still hold the size of an earlier
// picture.
Size WidgetPicture::naturalSize() const { return node_ ? natural_ : Size(); }

void WidgetPicture::fitTo(const Size& size) {
    if (!node_) return;
    if (auto* s9 = dynamic_cast<Scale9Sprite*>(node_)) {
        // Only the preferred size may set the drawn size; a scale left on the node would multiply
        // it.
        s9->setScale(1.f);
        s9->setPreferredSize(size);
        return;
    }
    const Size natural = naturalSize();
    if (natural.width > 0.f && natural.height > 0.f && size.width > 0.f && size.height > 0.f) {
        // A 50 x 20 picture fitted to 100 x 60 gets scale 2 across and 3 up, so the proportions
        // are not kept. The check above also prevents a division by zero.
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
