/*
 * Shows one picture by keeping a WidgetPicture and registering the node it makes as the widget's
 * renderer. Loading or switching scale-9 mode swaps that node: the old one is removed, the new one
 * added, and placePicture fits it. Two settings decide the fit, whether the widget adapts to its
 * picture and whether scale-9 is on.
 */
#include "engine/ui/ImageView.h"

namespace engine {
namespace ui {

// The new object starts with one reference: autorelease hands it to the pool on success, release
// gives it up when init fails. A caller that keeps the view must retain it or add it to a parent.
ImageView* ImageView::create() {
    auto* view = new ImageView();
    if (view->init()) {
        view->autorelease();
        return view;
    }
    view->release();
    return nullptr;
}

ImageView* ImageView::create(const std::string& name, TextureResType type) {
    ImageView* view = create();
    if (view) view->loadTexture(name, type);
    return view;
}

bool ImageView::init() {
    if (!Widget::init()) return false;
    Widget::ignoreContentAdaptWithSize(true);
    return true;
}

void ImageView::loadTexture(const std::string& name, TextureResType type) {
    // The old node is removed while picture_ still refers to it, since load replaces it. If load
    // returns null the view has no renderer, and placePicture does nothing.
    if (Node* old = picture_.node()) removeRenderer(old);
    if (Node* node = picture_.load(name, type, picture_.isScale9(), picture_.capInsets())) addRenderer(node);
    rendererSizeChanged();
    placePicture();
}

void ImageView::setScale9Enabled(bool enabled) {
    if (enabled == picture_.isScale9()) return;
    if (Node* old = picture_.node()) removeRenderer(old);
    if (Node* node = picture_.reload(enabled)) addRenderer(node);
    // A stretched picture follows the widget's size.
    Widget::ignoreContentAdaptWithSize(enabled ? false : isIgnoreContentAdaptWithSize());
    placePicture();
}

void ImageView::setCapInsets(const Rect& capInsets) {
    picture_.setCapInsets(capInsets);
    placePicture();
}

void ImageView::ignoreContentAdaptWithSize(bool ignore) {
    // A scale-9 picture always takes the widget's size.
    Widget::ignoreContentAdaptWithSize(picture_.isScale9() ? false : ignore);
}

// An adapting plain picture has its fit reset; in the other cases it is fitted to the widget's
// size.
void ImageView::placePicture() {
    if (!picture_.node()) return;
    if (isIgnoreContentAdaptWithSize() && !picture_.isScale9()) {
        picture_.resetFit();
    } else {
        picture_.fitTo(getSize());
    }
}

void ImageView::onSizeChanged() { placePicture(); }

Widget* ImageView::createCloneInstance() { return ImageView::create(); }

void ImageView::copySpecialProperties(Widget* model) {
    auto* view = dynamic_cast<ImageView*>(model);
    if (!view) return;
    // Cap insets and scale-9 mode come first because loadTexture reads both from picture_ when it
    // builds the node.
    picture_.setCapInsets(view->picture_.capInsets());
    if (view->picture_.isScale9() != picture_.isScale9()) setScale9Enabled(view->picture_.isScale9());
    loadTexture(view->getTextureName(), view->getTextureResType());
}

}  // namespace ui
}  // namespace engine
