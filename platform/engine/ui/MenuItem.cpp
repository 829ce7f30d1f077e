/*
 * Implements menu entries that react to being selected, released and activated, and that run a
 * handler. The base class holds the enabled and selected flags and the handlers; the label kind
 * shows selection by zooming, the sprite kind by switching between stacked pictures. Font and
 * image items only build their nodes and pass them on to these two. A menu calls selected() and
 * unselected() in turn and then activate(), and subclasses call the base version so that the flags
 * stay right.
 */
#include "engine/ui/MenuItem.h"

#include "engine/actions/ActionMotion.h"
#include "engine/base/ResetRegistry.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"

namespace engine {

// --- MenuItem ----------------------------------------------------------------------

MenuItem* MenuItem::create() { return create(nullptr, nullptr); }

MenuItem* MenuItem::create(Ref* target, SEL_MenuHandler selector) {
    auto* item = new MenuItem();
    if (item->initWithTarget(target, selector)) {
        item->autorelease();
        return item;
    }
    item->release();
    return nullptr;
}

MenuItem* MenuItem::create(Callback callback) {
    auto* item = new MenuItem();
    if (item->initWithCallback(std::move(callback))) {
        item->autorelease();
        return item;
    }
    item->release();
    return nullptr;
}

// The target is stored without a reference, so it must outlive the item or be cleared with
// setTarget. The centre anchor is what the menu's align methods rely on.
bool MenuItem::initWithTarget(Ref* target, SEL_MenuHandler selector) {
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    target_ = target;
    selector_ = selector;
    enabled_ = true;
    selected_ = false;
    return true;
}

bool MenuItem::initWithCallback(Callback callback) {
    if (!initWithTarget(nullptr, nullptr)) return false;
    callback_ = std::move(callback);
    return true;
}

// Runs the target's method first and then the callback, if both are set. The item holds itself
// meanwhile, because a handler may remove it from its menu.
void MenuItem::activate() {
    if (!enabled_) return;
    retain();
    if (target_ && selector_) (target_->*selector_)(this);
    if (callback_) {
        // A copy is called, since the handler may use setCallback on this item and so destroy the
        // function it runs in.
        Callback callback = callback_;
        callback(this);
    }
    release();
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

// Replaces only the target and selector; a callback set earlier stays and still fires.
void MenuItem::setTarget(Ref* target, SEL_MenuHandler selector) {
    target_ = target;
    selector_ = selector;
}

void MenuItem::setCallback(Callback callback) { callback_ = std::move(callback); }

// The item's box in its parent's coordinates, without its scale: position (100, 50), size 40 x 20
// and anchor 0.5 give the origin (80, 40).
Rect MenuItem::rect() const {
    const Size size = getContentSize();
    const Point origin = getPosition() - Point(size.width * getAnchorPoint().x, size.height * getAnchorPoint().y);
    return Rect(origin, size);
}

// --- MenuItemLabel -------------------------------------------------------------------

MenuItemLabel* MenuItemLabel::create(Node* label) { return create(label, nullptr, nullptr); }

MenuItemLabel* MenuItemLabel::create(Node* label, Ref* target, SEL_MenuHandler selector) {
    auto* item = new MenuItemLabel();
    if (item->initWithLabel(label, target, selector)) {
        item->autorelease();
        return item;
    }
    item->release();
    return nullptr;
}

// Built without a target; the callback is attached once the item exists, so a null label still
// gives null.
MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    MenuItemLabel* item = create(label, nullptr, nullptr);
    if (item) item->setCallback(std::move(callback));
    return item;
}

// A null label makes this fail, and create() then returns null.
bool MenuItemLabel::initWithLabel(Node* label, Ref* target, SEL_MenuHandler selector) {
    if (!label || !initWithTarget(target, selector)) return false;
    originalScale_ = 1.f;
    colorBackup_ = Color3B::white();
    setLabel(label);
    // Colour and opacity set on the item must reach the label, which does the drawing.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

MenuItemLabel::~MenuItemLabel() = default;

// The old label is removed with cleanup. The new one sits with its lower left corner at the item's
// origin and lends the item its size, so the area a menu tests for touches is just the text. Null
// leaves the item without a label but with its last size.
void MenuItemLabel::setLabel(Node* label) {
    if (label_) removeChild(label_, true);
    label_ = label;
    if (!label) return;
    label->setAnchorPoint(Point(0.f, 0.f));
    label->setPosition(Point(0.f, 0.f));
    addChild(label);
    setContentSize(label->getContentSize());
}

// Works for LabelTTF labels only; others keep their content. The size is taken again because the
// touch area must follow the new text.
void MenuItemLabel::setString(const std::string& text) {
    if (auto* ttf = dynamic_cast<LabelTTF*>(label_)) {
        ttf->setString(text);
        setContentSize(ttf->getContentSize());
    }
}

void MenuItemLabel::activate() {
    if (!isEnabled()) return;
    // Ends the zoom and puts the scale back at once, so the handler sees the item at its normal
    // size.
    stopActionByTag(kZoomActionTag);
    setScale(originalScale_);
    MenuItem::activate();
}

void MenuItemLabel::selected() {
    if (!isEnabled()) return;
    MenuItem::selected();
    // A zoom still running means the scale is somewhere between, so the remembered scale is kept.
    // Selecting again at 1.1 on the way back to 1 would otherwise make 1.1 the normal scale and
    // 1.32 the zoomed one.
    if (getActionByTag(kZoomActionTag)) {
        stopActionByTag(kZoomActionTag);
    } else {
        originalScale_ = getScale();
    }
    Action* zoom = ScaleTo::create(0.1f, originalScale_ * 1.2f);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::unselected() {
    if (!isEnabled()) return;
    MenuItem::unselected();
    stopActionByTag(kZoomActionTag);
    // Shrinks from whatever scale was reached, back to the one remembered by selected(). The tag
    // lets the next call find and stop this action.
    Action* zoom = ScaleTo::create(0.1f, originalScale_);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

// The colour is saved only when the flag really changes. Disabling twice would otherwise save the
// disabled colour and lose the real one. The base call comes last because the test needs the old
// flag.
void MenuItemLabel::setEnabled(bool enabled) {
    if (isEnabled() != enabled && label_) {
        if (!enabled) {
            colorBackup_ = label_->getColor();
            label_->setColor(disabledColor_);
        } else {
            label_->setColor(colorBackup_);
        }
    }
    MenuItem::setEnabled(enabled);
}

// --- MenuItemFont --------------------------------------------------------------------

namespace {
struct FontDefaults {
    float size = 32.f;
    std::string name = "Marker Felt";
};
// Made on first use and never deleted, so it stays usable while other statics are destroyed.
FontDefaults& fontDefaults() {
    static FontDefaults* defaults = nullptr;
    if (!defaults) {
        // The pointer is set before the reset is registered, because the reset calls this function
        // again and must find the object.
        defaults = new FontDefaults();
        registerStateReset("engine.menuItemFont", [] { fontDefaults() = FontDefaults(); });
    }
    return *defaults;
}
}  // namespace

// Counts for items made from now on; existing ones hold their own copy of size and name.
void MenuItemFont::setFontSize(float size) { fontDefaults().size = size; }

float MenuItemFont::fontSize() { return fontDefaults().size; }

void MenuItemFont::setFontName(const std::string& name) { fontDefaults().name = name; }

const std::string& MenuItemFont::fontName() { return fontDefaults().name; }

MenuItemFont* MenuItemFont::create(const std::string& text) { return create(text, nullptr, nullptr); }

MenuItemFont* MenuItemFont::create(const std::string& text, Ref* target, SEL_MenuHandler selector) {
    auto* item = new MenuItemFont();
    if (item->initWithString(text, target, selector)) {
        item->autorelease();
        return item;
    }
    item->release();
    return nullptr;
}

MenuItemFont* MenuItemFont::create(const std::string& text, Callback callback) {
    MenuItemFont* item = create(text, nullptr, nullptr);
    if (item) item->setCallback(std::move(callback));
    return item;
}

bool MenuItemFont::initWithString(const std::string& text, Ref* target, SEL_MenuHandler selector) {
    // Copied into the item so that later changes of the defaults do not touch it.
    fontName_ = fontDefaults().name;
    fontSize_ = fontDefaults().size;
    LabelTTF* label = LabelTTF::create(text, fontName_, fontSize_);
    return label && initWithLabel(label, target, selector);
}

// Makes a new label with the old text and the item's current font. If it can't be made, the old
// label stays. setLabel also brings the item's size up to date.
void MenuItemFont::recreateLabel() {
    auto* old = dynamic_cast<LabelTTF*>(getLabel());
    const std::string text = old ? old->getString() : std::string();
    if (LabelTTF* label = LabelTTF::create(text, fontName_, fontSize_)) setLabel(label);
}

void MenuItemFont::setFontSizeObj(float size) {
    fontSize_ = size;
    recreateLabel();
}

void MenuItemFont::setFontNameObj(const std::string& name) {
    fontName_ = name;
    recreateLabel();
}

// --- MenuItemSprite ------------------------------------------------------------------

namespace {
constexpr int kNormalTag = 0x1;
constexpr int kSelectedTag = 0x2;
constexpr int kDisabledTag = 0x3;
}  // namespace

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled) {
    return create(normal, selected, disabled, nullptr, nullptr);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Ref* target, SEL_MenuHandler selector) {
    return create(normal, selected, nullptr, target, selector);
}

// The other create() overloads for nodes end here. Only the normal picture is required; without it
// the result is null.
MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                       SEL_MenuHandler selector) {
    auto* item = new MenuItemSprite();
    if (item->initWithNormalSprite(normal, selected, disabled, target, selector)) {
        item->autorelease();
        return item;
    }
    item->release();
    return nullptr;
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Ref* target,
                                          SEL_MenuHandler selector) {
    if (!normal || !initWithTarget(target, selector)) return false;
    // Comes after initWithTarget because each image setter reads the enabled and selected flags to
    // decide what to show.
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// Swaps the child held in one of the three slots; the slot is passed by reference and updated
// here. Setting the same image again returns early, otherwise it would be removed with cleanup and
// added back. Null just empties the slot. All images share one corner and z order, so they overlap
// and visibility decides which one is seen.
void MenuItemSprite::replaceImage(Node*& slot, Node* image, int tag) {
    if (image == slot) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        image->setAnchorPoint(Point(0.f, 0.f));
        addChild(image, 0, tag);
    }
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image, kNormalTag);
    // Only the normal picture sets the size, so the touch area stays the same when another picture
    // is shown.
    if (normal_) setContentSize(normal_->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selectedImage_, image, kSelectedTag);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image, kDisabledTag);
    updateImagesVisibility();
}

// Disabled goes before selected, and a missing picture falls back to the normal one: a selected
// item without a selected picture still shows normal_. Exactly that one image is made visible and
// the others are hidden.
void MenuItemSprite::updateImagesVisibility() {
    if (!normal_) return;
    Node* shown = normal_;
    if (!isEnabled()) {
        if (disabled_) shown = disabled_;
    } else if (isSelected() && selectedImage_) {
        shown = selectedImage_;
    }
    for (Node* image : {normal_, selectedImage_, disabled_}) {
        if (image) image->setVisible(image == shown);
    }
}

void MenuItemSprite::selected() {
    // The flag must change first, as updateImagesVisibility reads it.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// --- MenuItemImage -------------------------------------------------------------------

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage) {
    return create(normalImage, selectedImage, std::string(), nullptr, nullptr);
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage) {
    return create(normalImage, selectedImage, disabledImage, nullptr, nullptr);
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     Ref* target, SEL_MenuHandler selector) {
    return create(normalImage, selectedImage, std::string(), target, selector);
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, Ref* target, SEL_MenuHandler selector) {
    auto* item = new MenuItemImage();
    if (item->initWithNormalImage(normalImage, selectedImage, disabledImage, target, selector)) {
        item->autorelease();
        return item;
    }
    item->release();
    return nullptr;
}

// An empty name means no picture and nothing is loaded. If there is no normal sprite,
// initWithNormalSprite returns false and so create() returns null; a missing selected or disabled
// one only means that the normal picture is shown in that state.
bool MenuItemImage::initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                                        const std::string& disabledImage, Ref* target, SEL_MenuHandler selector) {
    Node* normal = normalImage.empty() ? nullptr : Sprite::create(normalImage);
    Node* selected = selectedImage.empty() ? nullptr : Sprite::create(selectedImage);
    Node* disabled = disabledImage.empty() ? nullptr : Sprite::create(disabledImage);
    return initWithNormalSprite(normal, selected, disabled, target, selector);
}

}  // namespace engine
