/*
 * Draws text marks on a resizable background, and two pulsing marks built on sprite batches. Each
 * create() makes the object and runs init(); the widget base calls initRenderer() during that, and
 * a missing picture leaves the renderer pointer null, which init() turns into failure. Text then
 * goes through setString() or setStringTTF(), which make their label on first use and resize the
 * background around it. These labels are children of the background, not of the widget, so hiding
 * the background hides them too.
 */
#include "GUI/Widgets/GUIScale9Sprite.h"

#include "GUI/GUINode.h"
#include "GUI/Text/GUIFont.h"
#include "GUI/Widgets/IconParts.h"
#include "Util/LabelASFont.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrame.h"

namespace {

const char* const kBoldFont = "Helvetica-Bold";


// A nine-slice picture of the whole frame (cap insets over the full frame).
engine::Scale9Sprite* makeBackground(const char* frameName) {
    engine::SpriteFrame* frame = GUIIcon::findFrame(frameName ? frameName : "");
    if (!frame) return nullptr;
    const engine::Size size = frame->getOriginalSize();
    return engine::Scale9Sprite::createWithSpriteFrame(frame, engine::Rect(0.f, 0.f, size.width, size.height));
}

}  // namespace

const char* badgeFrameName(EBadgeType type) { return type == BADGE_TYPE_RED ? "nc_cmn_red_badge" : "nc_cmn_blue_badge"; }

// ScaleTo works with absolute scales, so the pulse overrides a scale set on the node before. One
// cycle takes 0.4 s and ends at 1.0, from where the next one starts.
void runMarkPulse(engine::Node* node) {
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.9f), engine::ScaleTo::create(0.1f, 1.f),
                                 engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.1f, 1.f))));
}

// --- GUIScale9Sprite ---------------------------------------------------------------------------

GUIScale9Sprite* GUIScale9Sprite::create(const char* frameName) {
    auto* mark = new GUIScale9Sprite(frameName);
    return GUIIcon::autoreleased(mark, mark->init());
}

GUIScale9Sprite::~GUIScale9Sprite() = default;

// The order matters: mpRenderer is still null until the base init has run initRenderer().
bool GUIScale9Sprite::init() { return engine::ui::Widget::init() && mpRenderer; }

void GUIScale9Sprite::initRenderer() {
    mpRenderer = makeBackground(mFrameName);
    if (!mpRenderer) return;
    mpRenderer->setAnchorPoint(engine::Point(0.5f, 0.5f));
    addChild(mpRenderer, 0, -1);
    // Kept from before the first resize, so that a short text can bring the background back to its
    // original size after a long one.
    mBaseSize = mpRenderer->getContentSize();
}

// Uses the label's unscaled size: a 100 x 40 label gives an 80 x 32 background, in which the text,
// drawn at 0.6, is 60 wide. Only widths are compared, but the base size replaces both dimensions:
// with a base width of 90 the background takes the whole base size.
void GUIScale9Sprite::fitToLabel(engine::Node* label) {
    engine::Size size(label->getContentSize().width * kSizeFactor, label->getContentSize().height * kSizeFactor);
    if (mBaseSize.width > size.width) size = mBaseSize;
    mpRenderer->setContentSize(size);
    label->setPosition(engine::Point(size.width / 2.f, size.height / 2.f));
}

void GUIScale9Sprite::setString(const char* text, bool) {
    if (!mpRenderer) return;
    // The label is made once and reused; later calls change only its string and the fit.
    if (!mpLetterLabel) {
        mpLetterLabel = Util::LabelASFont::create("", 1, 32.f);
        if (!mpLetterLabel) return;
        mpLetterLabel->setColor(engine::Color3B(255, 255, 255));
        mpLetterLabel->setAnchorPoint(engine::Point(0.5f, 0.4f));
        mpRenderer->addChild(mpLetterLabel);
        mpLetterLabel->setScale(kLabelScale);
    }
    mpLetterLabel->setString(text ? text : "");
    fitToLabel(mpLetterLabel);
}

void GUIScale9Sprite::setStringTTF(const char* text, bool stroke) {
    if (!mpRenderer) return;
    if (!mpSystemLabel) {
        mpSystemLabel = engine::LabelTTF::create("", kBoldFont, 30.f);
        if (!mpSystemLabel) return;
        mpSystemLabel->setColor(engine::Color3B(255, 255, 255));
        mpSystemLabel->setAnchorPoint(engine::Point(0.5f, 0.55f));
        // The outline is applied only while the label is being made; later calls do not read the
        // flag.
        if (stroke) mpSystemLabel->enableStroke(engine::Color3B(0, 0, 0), 1.f);
        mpRenderer->addChild(mpSystemLabel);
        mpSystemLabel->setScale(kLabelScale);
    }
    mpSystemLabel->setString(text ? text : "");
    fitToLabel(mpSystemLabel);
}

void GUIScale9Sprite::setNumber(int n) {
    if (!mpRenderer) return;
    // Hiding leaves mNumber and the text as they were; the next count of 1 or more shows the
    // background again.
    if (n < 1) {
        mpRenderer->setVisible(false);
        return;
    }
    mpRenderer->setVisible(true);
    mNumber = n;
    // 99 shows "99" and 100 shows "99+", while mNumber keeps the real count. The temporary string
    // lives until the call ends, so its c_str() stays valid inside setString().
    setString(n > 99 ? "99+" : GUIIcon::decimal(n).c_str());
}

// Colours the background directly, because setColor() on the mark does nothing.
void GUIScale9Sprite::setBadgeColor(const engine::Color3B& colour) {
    if (mpRenderer) mpRenderer->setColor(colour);
    if (mpLetterLabel) mpLetterLabel->setColor(colour);
}

void GUIScale9Sprite::setScaleX(float scaleX) { engine::Node::setScaleX(scaleX); }

void GUIScale9Sprite::setScaleY(float scaleY) { engine::Node::setScaleY(scaleY); }

// Records the scale as the normal one. setScaleX() and setScaleY() do not, so clickScale() can
// change the drawn scale and leave the normal values to return to.
void GUIScale9Sprite::setScale(float scale) {
    engine::Node::setScale(scale);
    mNormalScaleX = scale;
    mNormalScaleY = scale;
}

void GUIScale9Sprite::clickScale(float x, float y) {
    setScaleX(x);
    setScaleY(y);
}

// Takes the current scale as the normal one, whatever the flag says.
void GUIScale9Sprite::setTouchScaleChangeEnabled(bool) {
    mNormalScaleX = getScaleX();
    mNormalScaleY = getScaleY();
}

// The background is a separate node, so it needs the same anchor to stay aligned with the widget;
// it may not exist yet when this is called.
void GUIScale9Sprite::setAnchorPoint(const engine::Point& anchor) {
    engine::ui::Widget::setAnchorPoint(anchor);
    if (mpRenderer) mpRenderer->setAnchorPoint(anchor);
}

const engine::Size& GUIScale9Sprite::getContentSize() const {
    // The function returns a reference, so the case without a background needs an object that
    // outlives the call.
    static const engine::Size kNone;
    return mpRenderer ? mpRenderer->getContentSize() : kNone;
}

engine::Node* GUIScale9Sprite::getVirtualRenderer() { return mpRenderer; }

engine::Size GUIScale9Sprite::getVirtualRendererSize() const { return getContentSize(); }

void GUIScale9Sprite::onSizeChanged() {
    engine::ui::Widget::onSizeChanged();
    labelScaleChangedWithSize();
}

void GUIScale9Sprite::labelScaleChangedWithSize() { GUINode::fitNodeToWidgetSize(this, mpRenderer); }

// --- GUIBadge ----------------------------------------------------------------------------------

GUIBadge::GUIBadge(EBadgeType type) : GUIScale9Sprite(badgeFrameName(type)), mBadgeType(type) {}

GUIBadge::~GUIBadge() = default;

GUIBadge* GUIBadge::create(EBadgeType type, int count) {
    auto* badge = new GUIBadge(type);
    const bool ok = badge->init();
    // The count needs the background made by init(). A count below 1 still returns a badge, only
    // with its background hidden.
    if (ok) badge->setNumber(count);
    return GUIIcon::autoreleased(badge, ok);
}

GUIBadge* GUIBadge::create(EBadgeType type, const std::string& text) {
    auto* badge = new GUIBadge(type);
    const bool ok = badge->init();
    // A text badge never passes through setNumber(), so getNumber() stays 0 here.
    if (ok) badge->setString(text.c_str());
    return GUIIcon::autoreleased(badge, ok);
}

// --- GUIFriendReqMark --------------------------------------------------------------------------

GUIFriendReqMark::GUIFriendReqMark() : GUIScale9Sprite("nc_cmn_approval") {}

GUIFriendReqMark::~GUIFriendReqMark() = default;

GUIFriendReqMark* GUIFriendReqMark::create() {
    auto* mark = new GUIFriendReqMark();
    return GUIIcon::autoreleased(mark, mark->init());
}

bool GUIFriendReqMark::init() {
    if (!GUIScale9Sprite::init()) return false;
    // Must follow the base init, since setStringTTF() does nothing without a background.
    setStringTTF(GUIIcon::displayText("UI_TXT_REQ").c_str(), true);
    return true;
}

// --- GUINewMarkImg -----------------------------------------------------------------------------

GUINewMarkImg* GUINewMarkImg::create() {
    auto* mark = new GUINewMarkImg();
    return GUIIcon::autoreleased(mark, mark->init());
}

GUINewMarkImg::~GUINewMarkImg() = default;

bool GUINewMarkImg::init() { return engine::ui::Widget::init() && mpBatch; }

void GUINewMarkImg::initRenderer() {
    engine::SpriteFrame* frame = GUIIcon::findFrame("nc_cmn_new_frame");
    engine::SpriteFrame* mark = GUIIcon::findFrame("nc_cmn_new");
    // Both frames are checked before anything is built, so mpBatch stays null and init() fails if
    // either is missing.
    if (!frame || !mark) return;
    // A batch draws its children from one texture, so both frames must lie on the same sheet. The
    // pulsing sprite is added second to be drawn on top.
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::createWithTexture(frame->getTexture(), 2);
    batch->addChild(engine::Sprite::createWithSpriteFrame(frame));
    engine::Sprite* pulse = engine::Sprite::createWithSpriteFrame(mark);
    batch->addChild(pulse);
    runMarkPulse(pulse);
    addChild(batch);
    mpBatch = batch;
}

// --- GUITextAnimMarkImg ------------------------------------------------------------------------

GUITextAnimMarkImg* GUITextAnimMarkImg::create(const char* text) {
    auto* mark = new GUITextAnimMarkImg();
    return GUIIcon::autoreleased(mark, mark->init(text));
}

GUITextAnimMarkImg::~GUITextAnimMarkImg() = default;

bool GUITextAnimMarkImg::init(const char* text) {
    // Must be stored before the base init, which runs initRenderer(), where the label is made from
    // mText.
    mText = text ? text : "";
    return engine::ui::Widget::init() && mpBatch;
}

void GUITextAnimMarkImg::initRenderer() {
    engine::SpriteFrame* frame = GUIIcon::findFrame("nc_cmn_approval");
    if (!frame) return;
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::createWithTexture(frame->getTexture(), 2);
    engine::Sprite* back = engine::Sprite::createWithSpriteFrame(frame);
    batch->addChild(back);
    mpBatch = batch;
    // The font size is half the height of the background: 20 for a picture 40 high.
    GUIFont* label = GUIFont::create(mText.c_str(), 1, back->getContentSize().height / 2.f, 0,
                                     engine::Color3B(255, 255, 255));
    if (!label) return;
    // The label is no sprite and cannot go into the batch, so the wrapper holds both and only the
    // label pulses.
    GUINode* wrapper = GUINode::create(batch);
    if (!wrapper) return;
    label->setPosition(engine::Point(0.f, 2.f));
    wrapper->addChild(label);
    runMarkPulse(label);
    addChild(wrapper);
}
