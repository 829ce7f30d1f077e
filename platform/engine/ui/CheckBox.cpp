/*
 * Loads a check box's pictures, picks the ones to show and turns a touch into a changed selection
 * and calls to the listeners. The picture loaders go through load, which swaps the node, refits
 * the pictures and calls show. What is seen follows from two fields, look_ and selected_, and show
 * alone turns them into visible nodes. The press state hooks change look_; a touch released
 * inside, setSelectedState and cloning change selected_.
 */
#include "engine/ui/CheckBox.h"

namespace engine {
namespace ui {

namespace {
// The cross lies one step above the backgrounds, and both are negative so that children at order 0
// draw over them.
constexpr int kBackgroundZ = -2;
constexpr int kCrossZ = -1;
}  // namespace

// The box comes back autoreleased: a caller that keeps it must retain it or add it to a parent. If
// init fails, the release drops the only reference and the result is null.
CheckBox* CheckBox::create() {
    auto* box = new CheckBox();
    if (box->init()) {
        box->autorelease();
        return box;
    }
    box->release();
    return nullptr;
}

CheckBox* CheckBox::create(const std::string& backGround, const std::string& backGroundSelected,
                           const std::string& cross, const std::string& backGroundDisabled,
                           const std::string& frontCrossDisabled, TextureResType type) {
    CheckBox* box = create();
    if (box) box->loadTextures(backGround, backGroundSelected, cross, backGroundDisabled, frontCrossDisabled, type);
    return box;
}

bool CheckBox::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    Widget::ignoreContentAdaptWithSize(true);
    // No picture is loaded yet, so this only sets the starting look; load applies it to pictures
    // as they arrive.
    show(Look::Normal);
    return true;
}

// The old node is taken out before picture.load replaces it, while node() still returns it. When
// no new node comes back the slot stays empty and show falls back.
void CheckBox::load(WidgetPicture& picture, const std::string& name, TextureResType type, int z) {
    if (Node* old = picture.node()) removeRenderer(old);
    if (Node* node = picture.load(name, type, false, Rect())) addRenderer(node, z);
    rendererSizeChanged();
    fitAll();
    // Comes last because a new node may not be the one due: a pressed background loaded while the
    // box is at rest must be hidden at once.
    show(look_);
}

void CheckBox::loadTextures(const std::string& backGround, const std::string& backGroundSelected,
                            const std::string& cross, const std::string& backGroundDisabled,
                            const std::string& frontCrossDisabled, TextureResType type) {
    loadTextureBackGround(backGround, type);
    loadTextureBackGroundSelected(backGroundSelected, type);
    loadTextureFrontCross(cross, type);
    loadTextureBackGroundDisabled(backGroundDisabled, type);
    loadTextureFrontCrossDisabled(frontCrossDisabled, type);
}

void CheckBox::loadTextureBackGround(const std::string& name, TextureResType type) {
    load(background_, name, type, kBackgroundZ);
}

void CheckBox::loadTextureBackGroundSelected(const std::string& name, TextureResType type) {
    load(backgroundSelected_, name, type, kBackgroundZ);
}

void CheckBox::loadTextureFrontCross(const std::string& name, TextureResType type) { load(cross_, name, type, kCrossZ); }

void CheckBox::loadTextureBackGroundDisabled(const std::string& name, TextureResType type) {
    load(backgroundDisabled_, name, type, kBackgroundZ);
}

void CheckBox::loadTextureFrontCrossDisabled(const std::string& name, TextureResType type) {
    load(crossDisabled_, name, type, kCrossZ);
}

// With content adaption ignored, pictures go back to their own size; otherwise each is fitted to
// the widget's size. Empty slots are skipped.
void CheckBox::fitAll() {
    const bool fit = !isIgnoreContentAdaptWithSize();
    for (auto* p : {&background_, &backgroundSelected_, &cross_, &backgroundDisabled_, &crossDisabled_}) {
        if (!p->node()) continue;
        if (fit) {
            p->fitTo(getSize());
        } else {
            p->resetFit();
        }
    }
}

// Picks one background and at most one cross, then hides the others. Example: disabled and
// selected, with a disabled background but no disabled cross, shows backgroundDisabled_ with the
// normal cross_.
void CheckBox::show(Look look) {
    look_ = look;
    Node* back = background_.node();
    if (look == Look::Pressed && backgroundSelected_.node()) back = backgroundSelected_.node();
    if (look == Look::Disabled && backgroundDisabled_.node()) back = backgroundDisabled_.node();
    // Stays null while unselected, which matches no node below and so hides both crosses.
    Node* front = nullptr;
    if (selected_) {
        front = cross_.node();
        if (look == Look::Disabled && crossDisabled_.node()) front = crossDisabled_.node();
    }
    for (auto* p : {&background_, &backgroundSelected_, &backgroundDisabled_}) {
        if (Node* node = p->node()) node->setVisible(node == back);
    }
    for (auto* p : {&cross_, &crossDisabled_}) {
        if (Node* node = p->node()) node->setVisible(node == front);
    }
}

void CheckBox::setSelectedState(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    show(look_);
}

void CheckBox::onTouchEnded(Touch* touch, Event* event) {
    // Read before the base handler runs, so the answer can't depend on what that handler changes.
    const bool inside = isReleasedInside(touch);
    Widget::onTouchEnded(touch, event);
    if (!inside) return;
    // Toggled before the listeners run, so getSelectedState already agrees with the event they
    // get.
    setSelectedState(!selected_);
    const CheckBoxEventType type = selected_ ? CheckBoxEventType::SELECTED : CheckBoxEventType::UNSELECTED;
    // A listener may remove the box from its parent; this reference keeps it alive until both
    // calls are done.
    retain();
    if (listenerTarget_ && listenerSelector_) (listenerTarget_->*listenerSelector_)(this, type);
    if (listenerCallback_) {
        // Called through a copy, since the listener may replace listenerCallback_ and so destroy
        // the function while it runs.
        CheckBoxCallback callback = listenerCallback_;
        callback(this, type);
    }
    release();
}

void CheckBox::addEventListenerCheckBox(Ref* target, SEL_SelectedStateEvent selector) {
    listenerTarget_ = target;
    listenerSelector_ = selector;
}

void CheckBox::addEventListenerCheckBox(CheckBoxCallback callback) { listenerCallback_ = std::move(callback); }

void CheckBox::onSizeChanged() { fitAll(); }

void CheckBox::onPressStateChangedToNormal() { show(Look::Normal); }

void CheckBox::onPressStateChangedToPressed() { show(Look::Pressed); }

void CheckBox::onPressStateChangedToDisabled() { show(Look::Disabled); }

Widget* CheckBox::createCloneInstance() { return CheckBox::create(); }

// Reloads by name and type, so the clone gets nodes of its own. The selected state is carried over
// without an event; listeners are not copied here. A model of another class changes nothing.
void CheckBox::copySpecialProperties(Widget* model) {
    auto* box = dynamic_cast<CheckBox*>(model);
    if (!box) return;
    loadTextureBackGround(box->background_.name(), box->background_.type());
    loadTextureBackGroundSelected(box->backgroundSelected_.name(), box->backgroundSelected_.type());
    loadTextureFrontCross(box->cross_.name(), box->cross_.type());
    loadTextureBackGroundDisabled(box->backgroundDisabled_.name(), box->backgroundDisabled_.type());
    loadTextureFrontCrossDisabled(box->crossDisabled_.name(), box->crossDisabled_.type());
    setSelectedState(box->selected_);
}

}  // namespace ui
}  // namespace engine
