/*
 * Builds the battle screen's short-lived text and marks, and runs the label with a blinking last
 * dot. The warning and the alert are finished by their own action sequences, which end by removing
 * the node, so a caller only adds them to a parent. The connecting label instead runs on the frame
 * update: a frame counter decides whether the last dot shows, and the string is rebuilt from the
 * base text when that changes.
 */
#include "Battle/Scene/BattleLabels.h"

#include "GUI/GUIBase.h"
#include "GUI/Text/LabelTTFDecoration.h"
#include "GUI/Text/LabelTTFDecorationTextDefinition.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

namespace BtlClient {

namespace {
constexpr float kOutlineAngle = 0.785398f;
constexpr float kOutlineMargin = 4.f;
constexpr float kAlertShowSeconds = 0.2f;
constexpr float kAlertFadeSeconds = 0.2f;
}  // namespace

liblabelttfdecoration::LabelTTFDecoration* CreateDecorationLabel(const std::string& text, float fontSize,
                                                                 const engine::Color3B& colour, float outline1,
                                                                 float outline2) {
    // Callers must expect null here; CreateWarningMessage passes it on before touching the label.
    if (text.empty()) return nullptr;
    liblabelttfdecoration::LabelTTFDecorationTextDefinition* def =
        liblabelttfdecoration::LabelTTFDecorationTextDefinition::create();
    if (def == nullptr) return nullptr;
    def->m_text = text;
    def->m_fontName = "Helvetica-Bold";
    def->m_fontSize = fontSize;
    // Channels go from 0-255 to 0-1, so the warning's (255, 100, 0) becomes about (1, 0.39, 0),
    // fully opaque.
    def->m_textColor = engine::Color4F(colour.r / 255.f, colour.g / 255.f, colour.b / 255.f, 1.f);
    def->m_strokeEnabled = true;
    def->m_strokeColor = engine::Color4F(0.f, 0.f, 0.f, 1.f);
    def->m_strokeColor2 = def->m_strokeColor;
    def->m_strokeSize = outline1;
    def->m_strokeStep = outline2;
    def->m_strokeRotateStep = kOutlineAngle;
    def->m_forcePadding = engine::Size(kOutlineMargin, kOutlineMargin);
    return liblabelttfdecoration::LabelTTFDecoration::create(def);
}

liblabelttfdecoration::LabelTTFDecoration* CreateWarningMessage(const std::string& text, float growTime,
                                                                float holdTime) {
    liblabelttfdecoration::LabelTTFDecoration* label =
        CreateDecorationLabel(text, 40.f, engine::Color3B(255, 100, 0), 1.f, 1.5f);
    if (label == nullptr) return nullptr;
    if (engine::Texture2D* texture = label->getTexture()) texture->setAntiAliasTexParameters();
    if (growTime > 0.f) {
        label->setScaleX(0.75f);
        label->setScaleY(0.f);
        label->runAction(engine::Sequence::create(engine::ScaleTo::create(growTime, 1.f, 1.f),
                                                  engine::DelayTime::create(holdTime), engine::RemoveSelf::create(),
                                                  nullptr));
    } else {
        // Without a grow time the label stays at full scale from the start and only the hold is
        // timed.
        label->runAction(
            engine::Sequence::create(engine::DelayTime::create(holdTime), engine::RemoveSelf::create(), nullptr));
    }
    return label;
}

engine::Sprite* CreateAlertMark() {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("UI_BTL.plist");
    // A missing frame gives an empty sprite, not null: the caller's code runs the same, and the
    // sprite still removes itself after 0.4 s.
    engine::Sprite* mark = cache->hasSpriteFrame("UI_BTL_alert")
                               ? engine::Sprite::createWithSpriteFrame(cache->spriteFrameByName("UI_BTL_alert"))
                               : engine::Sprite::create();
    if (mark == nullptr) return nullptr;
    mark->runAction(engine::Sequence::create(engine::DelayTime::create(kAlertShowSeconds),
                                             engine::FadeOut::create(kAlertFadeSeconds), engine::RemoveSelf::create(),
                                             nullptr));
    return mark;
}

// --- ConnectingLabel

ConnectingLabel* ConnectingLabel::create(const std::string& text, const engine::Point& point) {
    auto* label = new ConnectingLabel();
    if (!label->init(text, point)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool ConnectingLabel::init(const std::string& text, const engine::Point& point) {
    if (!initWithStringAndPlist(text.c_str(), 1, 40.f)) return false;
    baseText = text;
    // The left edge stays where the base text starts while dots come and go.
    setAnchorPoint(engine::Point(0.f, 0.5f));
    // The given point is the centre of the base text, while the anchor is its left edge, hence the
    // shift by half the on-screen width: at x 320 and width 200 with scale 1 the label starts at
    // 220. The width must be read before any dot is added.
    setPosition(engine::Point(point.x - getContentSize().width * 0.5f * getWidgetScaleOnScreen(), point.y));
    scheduleUpdate();
    return true;
}

void ConnectingLabel::rebuildText() {
    std::string text = baseText;
    // The loop adds the steady dots, one fewer than the count, and the last one blinks: a count of
    // 3 gives two steady dots and one blinking. Counts 0 and 1 look alike, a single blinking dot.
    for (int i = 1; i < dotCount; ++i) text += ".";
    if (shownDotOn) text += ".";
    setString(text.c_str());
}

void ConnectingLabel::update(float) {
    blinkFrame = (blinkFrame + 1) % kBlinkCycle;
    // The string is rebuilt only when the dot flips, at frames 0 and 5 of the cycle, not on every
    // frame.
    if (isBlinkDotOn() == shownDotOn) return;
    shownDotOn = isBlinkDotOn();
    rebuildText();
}

void ConnectingLabel::setDot(int n) {
    if (n == dotCount) return;
    dotCount = n;
    // Frame 10 lies in the lit part, so a new dot stays visible for 20 updates before its first
    // off phase.
    blinkFrame = 10;
    shownDotOn = true;
    rebuildText();
}

}  // namespace BtlClient
