/*
 * Shows one of three pictures according to the press state, and manages an optional title label.
 * Each picture lives in a WidgetPicture, whose node may not exist yet. Loading goes through
 * loadInto, state changes go through showState, and both end with just the picture for shown_
 * visible. The normal picture gives the button its natural size and stands in for a missing
 * pressed or disabled one.
 */
#include "engine/ui/Button.h"

#include <algorithm>
#include <vector>

#include "engine/ui/Label.h"

namespace engine {
namespace ui {

Button* Button::create() {
    auto* button = new Button();
    if (button->init()) {
        button->autorelease();
        return button;
    }
    button->release();
    return nullptr;
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    Button* button = create();
    if (button) button->loadTextures(normal, pressed, disabled, type);
    return button;
}

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void Button::loadInto(WidgetPicture& picture, const std::string& name, TextureResType type) {
    // The old renderer must leave the widget before the picture takes a new name, since afterwards
    // node() would no longer lead to it.
    if (Node* old = picture.node()) removeRenderer(old);
    if (&picture == &normal_) {
        // The normal picture is loaded at once, because getVirtualRendererSize measures it even
        // while another state is shown.
        if (Node* node = picture.load(name, type, scale9_, picture.capInsets())) addRenderer(node);
    } else {
        // Made when first shown (showState): a dialog's buttons are mostly never pressed.
        picture.defer(name, type, scale9_, picture.capInsets());
    }
    fitPictures();
    // Applies the current state again: if the button is pressed right now, the picture just
    // deferred is made here.
    showState(shown_);
    rendererSizeChanged();
}

// Turns a deferred picture into a real renderer and restores the drawing order. If make gives no
// node, nothing is added and getVirtualRenderer falls back to the normal picture.
void Button::makeDeferred(WidgetPicture& picture) {
    if (!picture.isDeferred()) return;
    Node* node = picture.make();
    if (!node) return;
    addRenderer(node);
    // Renderers made at load came before any child added later at their z:
    // those go behind the new one again, in their own order.
    std::vector<Node*> later;
    // With children normal, A at the same z-order, then the new pressed renderer, A is collected
    // and moved behind it in the list, giving normal, pressed, A, so A still draws on top. The
    // nodes are gathered first so that reordering does not disturb the list being walked.
    for (Node* child : getChildren()) {
        if (child != node && child->getLocalZOrder() == kRendererZOrder &&
            std::find(getRenderers().begin(), getRenderers().end(), child) == getRenderers().end()) {
            later.push_back(child);
        }
    }
    for (Node* child : later) reorderChild(child, kRendererZOrder);
    // The earlier fit skipped this picture because it had no node.
    fitPictures();
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) { loadInto(normal_, name, type); }

void Button::loadTexturePressed(const std::string& name, TextureResType type) { loadInto(pressed_, name, type); }

void Button::loadTextureDisabled(const std::string& name, TextureResType type) { loadInto(disabled_, name, type); }

// Scale-9 pictures need a different kind of renderer, so existing ones are replaced, and then
// fitted again because fitPictures also depends on this flag.
void Button::setScale9Enabled(bool enabled) {
    if (enabled == scale9_) return;
    scale9_ = enabled;
    for (WidgetPicture* p : {&normal_, &pressed_, &disabled_}) {
        if (Node* old = p->node()) removeRenderer(old);
        if (Node* node = p->reload(enabled)) addRenderer(node);
    }
    fitPictures();
    showState(shown_);
    rendererSizeChanged();
}

void Button::setCapInsets(const Rect& capInsets) {
    setCapInsetsNormalRenderer(capInsets);
    setCapInsetsPressedRenderer(capInsets);
    setCapInsetsDisabledRenderer(capInsets);
}

void Button::setCapInsetsNormalRenderer(const Rect& capInsets) { normal_.setCapInsets(capInsets); }

void Button::setCapInsetsPressedRenderer(const Rect& capInsets) { pressed_.setCapInsets(capInsets); }

void Button::setCapInsetsDisabledRenderer(const Rect& capInsets) { disabled_.setCapInsets(capInsets); }

// Pictures keep their natural size only when the widget ignores its set size and scale-9 is off;
// in all other cases they are stretched to getSize().
void Button::fitPictures() {
    const Size size = getSize();
    for (WidgetPicture* p : {&normal_, &pressed_, &disabled_}) {
        Node* node = p->node();
        if (!node) continue;
        // Renderers stand on the anchor point with the widget's anchor (Widget.h).
        if (isIgnoreContentAdaptWithSize() && !scale9_) {
            p->resetFit();
        } else {
            p->fitTo(size);
        }
    }
}

void Button::onSizeChanged() { fitPictures(); }

// Always the normal picture, so the button does not change size when pressed or disabled.
Size Button::getVirtualRendererSize() const { return normal_.naturalSize(); }

Node* Button::getVirtualRenderer() {
    switch (shown_) {
        case Shown::Pressed:
            if (pressed_.node()) return pressed_.node();
            break;
        case Shown::Disabled:
            if (disabled_.node()) return disabled_.node();
            break;
        case Shown::Normal: break;
    }
    return normal_.node();
}

// shown_ is set first because getVirtualRenderer reads it, and the deferred picture is made before
// that call so that it can be chosen. A pressed button without a pressed picture keeps showing the
// normal one.
void Button::showState(Shown state) {
    shown_ = state;
    if (state == Shown::Pressed) makeDeferred(pressed_);
    if (state == Shown::Disabled) makeDeferred(disabled_);
    Node* visible = getVirtualRenderer();
    for (WidgetPicture* p : {&normal_, &pressed_, &disabled_}) {
        if (Node* node = p->node()) node->setVisible(node == visible);
    }
}

void Button::onPressStateChangedToNormal() { showState(Shown::Normal); }

void Button::onPressStateChangedToPressed() { showState(Shown::Pressed); }

void Button::onPressStateChangedToDisabled() { showState(Shown::Disabled); }

// --- title -----------------------------------------------------------------------------

Label* Button::getTitleLabel() const { return dynamic_cast<Label*>(Widget::getChildByName(kTitleName)); }

// Finds the title by its name, or makes it in the middle of the button on first use, so colour or
// font can be set before any text.
Label* Button::ensureTitle() {
    if (Label* title = getTitleLabel()) return title;
    Label* title = Label::create();
    if (!title) return nullptr;
    title->setName(kTitleName);
    const Rect local = getLocalRect();
    title->setPosition(Point(local.getMidX(), local.getMidY()));
    addChild(title);
    return title;
}

void Button::setTitleText(const std::string& text) {
    if (Label* title = ensureTitle()) title->setText(text);
}

// Reading does not create a label; without one the text is empty.
std::string Button::getTitleText() const {
    Label* title = getTitleLabel();
    return title ? title->getStringValue() : std::string();
}

void Button::setTitleColor(const Color3B& color) {
    if (Label* title = ensureTitle()) title->setColor(color);
}

void Button::setTitleFontSize(float size) {
    if (Label* title = ensureTitle()) title->setFontSize(size);
}

void Button::setTitleFontName(const std::string& name) {
    if (Label* title = ensureTitle()) title->setFontName(name);
}

// --- clone -----------------------------------------------------------------------------

Widget* Button::createCloneInstance() { return Button::create(); }

// The scale-9 flag and cap insets are copied before the textures because loadInto reads both. The
// flag is set directly, as setScale9Enabled would rebuild pictures that are about to be replaced.
// A model that is not a Button copies nothing.
void Button::copySpecialProperties(Widget* model) {
    auto* button = dynamic_cast<Button*>(model);
    if (!button) return;
    scale9_ = button->scale9_;
    normal_.setCapInsets(button->normal_.capInsets());
    pressed_.setCapInsets(button->pressed_.capInsets());
    disabled_.setCapInsets(button->disabled_.capInsets());
    loadTextureNormal(button->normal_.name(), button->normal_.type());
    loadTexturePressed(button->pressed_.name(), button->pressed_.type());
    loadTextureDisabled(button->disabled_.name(), button->disabled_.type());
}

}  // namespace ui
}  // namespace engine
