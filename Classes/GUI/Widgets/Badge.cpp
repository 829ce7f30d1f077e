/*
 * Builds count badges and text marks as a plate with one label as its child. The create functions
 * run init and hand back an auto-released node, or null when init fails. Badge sends its first and
 * every later number through setNumber, which writes the text, measures it and then sizes the
 * plate, so those steps must stay in that order. The text marks get their plate and label from
 * addPlate and are not resized afterwards.
 */
#include "GUI/Widgets/Badge.h"

#include "GUI/GUIBase.h"
#include "GUI/Widgets/IconParts.h"
#include "Util/LabelASFont.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SpriteFrame.h"

namespace {

engine::Scale9Sprite* wholeFramePlate(const char* name) {
    engine::SpriteFrame* frame = GUIIcon::findFrame(name);
    if (!frame) return nullptr;
    const engine::Size size = frame->getOriginalSize();
    engine::Scale9Sprite* plate =
        engine::Scale9Sprite::createWithSpriteFrame(frame, engine::Rect(0.f, 0.f, size.width, size.height));
    if (plate) plate->setAnchorPoint(engine::Point(0.5f, 0.5f));
    return plate;
}

}  // namespace

// --- Badge ---------------------------------------------------------------------------------------

Badge* Badge::create(EBadgeType type, int count, float scale) {
    auto* badge = new Badge(type);
    if (!badge->init(count)) {
        badge->release();
        return nullptr;
    }
    // With a widget scale of 1.2 a passed 0.8 is ignored and 1 is used; with a widget scale of 1
    // the 0.8 stands.
    badge->setScale(getWidgetScaleOnScreen() > 1.f ? 1.f : scale);
    badge->autorelease();
    return badge;
}

Badge::~Badge() = default;

bool Badge::init(int count) {
    if (!engine::Node::init()) return false;
    mpBackground = wholeFramePlate(badgeFrameName(mBadgeType));
    if (!mpBackground) return false;
    addChild(mpBackground, 0);
    // Taken before setNumber can resize the plate. It is the smallest size the plate gets, and its
    // height is kept for every number.
    mBaseSize = mpBackground->getContentSize();
    mpLabel = Util::LabelASFont::create("0", 1, 18.f);
    if (!mpLabel) return false;
    mpLabel->setColor(engine::Color3B(255, 255, 255));
    mpLabel->setAnchorPoint(engine::Point(0.5f, 0.4f));
    mpBackground->addChild(mpLabel);
    setNumber(count);
    return true;
}

void Badge::setNumber(int n) {
    if (!mpBackground) return;
    if (n <= 0) {
        mNumber = 0;
        mpBackground->setVisible(false);
        return;
    }
    mpBackground->setVisible(true);
    mNumber = n;
    // The temporary string from decimal lives until setString returns, so its c_str stays valid
    // for the call. Only the text is capped: for 150 the label reads 99+ while getNumber gives
    // 150.
    if (mpLabel) mpLabel->setString(n > 99 ? "99+" : GUIIcon::decimal(n).c_str());
    engine::Size size(mpLabel ? mpLabel->getContentSize().width * kWidthFactor : 0.f, mBaseSize.height);
    // With a base width of 30, a label 20 wide asks for 23 and the plate stays at 30; a label 40
    // wide stretches it to 46.
    if (mBaseSize.width > size.width) size = mBaseSize;
    mpBackground->setContentSize(size);
    if (mpLabel) mpLabel->setPosition(engine::Point(size.width / 2.f, size.height / 2.f));
}

// --- NewMark and FriendReqMark -------------------------------------------------------------------

NewMark* NewMark::create() {
    auto* mark = new NewMark();
    if (!mark->init()) {
        mark->release();
        return nullptr;
    }
    mark->autorelease();
    return mark;
}

NewMark::~NewMark() = default;

engine::Scale9Sprite* NewMark::addPlate(const char* frame, const char* textId, bool outline) {
    engine::Scale9Sprite* plate = wholeFramePlate(frame);
    if (!plate) return nullptr;
    addChild(plate, 0);
    engine::LabelTTF* label = engine::LabelTTF::create(GUIIcon::displayText(textId), GUIBase::kDefaultFontName, 40.f);
    if (label) {
        label->setScale(0.5f);
        label->setColor(engine::Color3B(255, 255, 255));
        label->setAnchorPoint(engine::Point(0.5f, 0.5f));
        if (outline) label->enableStroke(engine::Color3B(0, 0, 0), 1.f);
        plate->addChild(label);
    }
    mpBackground = plate;
    mpLabel = label;
    return plate;
}

bool NewMark::init() { return engine::Node::init() && addPlate("nc_cmn_new", "UI_TXT_NEW", true); }

FriendReqMark* FriendReqMark::create() {
    auto* mark = new FriendReqMark();
    if (!mark->init()) {
        mark->release();
        return nullptr;
    }
    mark->autorelease();
    return mark;
}

FriendReqMark::~FriendReqMark() = default;

// The base init adds its own plate first, then this one joins it at the same depth, and the
// getters return the later plate and label. Either frame missing makes init fail.
bool FriendReqMark::init() { return NewMark::init() && addPlate("nc_cmn_approval", "UI_TXT_REQ", false); }
