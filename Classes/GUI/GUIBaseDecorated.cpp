// The screen base's decorated text, marks and edit boxes: decorated labels
// built from a layout label, icon-plus-text rows, title lines and tab
// buttons, count badges and marks, unit icons in image views, and text entry
// boxes placed over layout widgets.

#include <cmath>
#include <string>

#include "CastleTown/ui/UIUtil.h"
#include "GUI/BasisIcon.h"
#include "GUI/GUIBase.h"
#include "GUI/GUINode.h"
#include "GUI/Text/GUIStFont.h"
#include "GUI/Text/GUIStFont2Cache.h"
#include "GUI/Text/LabelTTFDecorationTextDefinition.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "GUI/Widgets/GUIAnmMarks.h"
#include "GUI/Widgets/GUIScale9Sprite.h"
#include "GUI/Widgets/UnitIcon.h"
#include "Animation/AnmNode.h"
#include "Util/TextManager.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "libs/LibPlatformMisc/EditBoxMultiline.h"

// Dresses up widgets of a loaded screen layout by attaching children to them: stroked text, icon
// rows, badges, unit icons and edit boxes. The layout widget serves as a template, lending its
// size, font size, colour, alignment or sprite frame to what is built, and in several cases it is
// then made transparent or hidden. Overloads that take a name look the widget up under
// mpRootWidget and hand it to the widget overload, which does the null check. Text made through
// createGUIStFont2Cache is stored under kStFont2Name, so setStFont2TextCache can change it only
// after that call has been made on the same widget.
extern bool g_isUseSDResource;

namespace {

using engine::ui::Widget;
using liblabelttfdecoration::LabelTTFDecorationTextDefinition;

engine::ui::Label* labelOf(Widget* widget) { return dynamic_cast<engine::ui::Label*>(widget); }

// High-resolution labels carry a doubled font size, so callers halve the scale or the size of what
// they derive from one. A null widget or one that is not a label gives false.
bool isHighResolutionLabel(Widget* widget) {
    engine::ui::Label* label = labelOf(widget);
    return label && label->isHighResolution();
}

// Null and empty names are rejected before the cache is asked, so callers may pass an optional
// frame name straight in.
bool hasFrame(const char* name) {
    return name && *name && engine::SpriteFrameCache::getInstance()->hasSpriteFrame(name);
}

engine::ui::ImageView* imageOfFrame(const char* frame) {
    return engine::ui::ImageView::create(frame, engine::ui::TextureResType::PLIST);
}

// The basis icons live on the menu sheet, which the town loads; a screen
// reached after the town's sheets were trimmed loads it again.
const char* const kBasisIconSheet = "MENU01.plist";

// The sheet is loaded only when the wanted frame is absent, so repeated calls cost one lookup. The
// name is returned even if the frame is still missing after the load, and it may be null, so
// callers test it or go through hasFrame.
const char* basisIconFrame(CslTown::EBasisIcon icon) {
    const char* frame = getIconTextureName(icon);
    if (frame && *frame && !hasFrame(frame))
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kBasisIconSheet);
    return frame;
}

// Gives null when the text manager does not exist yet or the id is null; makeStFont and
// createTextDefinition both accept a null text.
const char* textOfId(const char* textId) {
    Util::TextManager* texts = Singleton<Util::TextManager>::mpInstance;
    return texts && textId ? texts->getText(textId) : nullptr;
}

// The label's font size, or the widget's height for anything else.
float fontSizeOf(Widget* widget) {
    if (engine::ui::Label* label = labelOf(widget)) return label->getFontSize();
    return widget->getSize().height;
}

// A text widget of its text's own size.
GUIStFont* makeStFont(const char* text, int size, const engine::Color3B& colour, bool shadow,
                      const engine::Color3B& colour2, float value) {
    GUIStFont* font = GUIStFont::create(text ? text : "", size, colour, shadow, colour2, value);
    if (!font) return nullptr;
    // The widget must take its size from the text before it is returned, because
    // createIconPlusText and setTitleIconAndText read its width to place the icon.
    font->ignoreContentAdaptWithSize(true);
    if (text) font->setText(text);
    return font;
}

// Compares exactly three characters, so the prefix must be three characters long, as "NR_" and
// "NL_" are.
bool startsWith(const std::string& text, const char* prefix) { return text.compare(0, 3, prefix) == 0; }

// Left and right placeholders place the text inside by their name.
void alignByPrefix(Widget* placeholder, Widget* text) {
    // The positions count from the middle of the placeholder. For one of 200 by 40, "NR_" pins the
    // text's bottom right corner at (100, -20) and "NL_" its bottom left corner at (-100, -20).
    // Text under any other name keeps its default anchor and position.
    const std::string& name = placeholder->getName();
    const engine::Size size = placeholder->getSize();
    if (name.size() < 3) return;
    if (startsWith(name, "NR_")) {
        text->setAnchorPoint(engine::Point(1.f, 0.f));
        text->setPosition(engine::Point(size.width / 2.f, -size.height / 2.f));
    } else if (startsWith(name, "NL_")) {
        text->setAnchorPoint(engine::Point(0.f, 0.f));
        text->setPosition(engine::Point(-size.width / 2.f, -size.height / 2.f));
    }
}

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }

// Only the width counts here, although makeEditBox goes on to scale width and height separately.
bool isLargeWindow() { return winSize().width / 1136.f > GUIBase::kLargeWindowRatio; }

}  // namespace

// --- decorated and system-font text -------------------------------------------

GUIStFont* GUIBase::createStFont(Widget* widget, const char* text, int size, const engine::Color3B& colour,
                                 bool shadow, const engine::Color3B& colour2, float value) {
    if (!widget) return nullptr;
    GUIStFont* font = makeStFont(text, size, colour, shadow, colour2, value);
    if (!font) return nullptr;
    // The text is attached to the placeholder first and then aligned by the placeholder's name, so
    // renaming a layout widget can move its text.
    widget->addChild(font);
    alignByPrefix(widget, font);
    return font;
}

GUIStFont* GUIBase::createStFont(const char* name, const char* text, int size, const engine::Color3B& colour,
                                 bool shadow, const engine::Color3B& colour2, float value) {
    return createStFont(getChildByNameRec(mpRootWidget, name), text, size, colour, shadow, colour2, value);
}

// Copies the look of a layout label into a definition that GUIStFont2Cache can draw, adding a
// black stroke. Returns null for anything but a label, and createGUIStFont2Cache passes that null
// on, so the two can be chained without a check in between.
LabelTTFDecorationTextDefinition* GUIBase::createTextDefinition(Widget* widget, const char* text) {
    engine::ui::Label* label = labelOf(widget);
    if (!label) return nullptr;
    LabelTTFDecorationTextDefinition* def = LabelTTFDecorationTextDefinition::create();
    if (!def) return nullptr;
    const engine::Color3B colour = label->getColor();
    // Label colours run from 0 to 255 and the definition's from 0 to 1. Alpha is fixed at 1, so
    // the label's own opacity is not carried over.
    def->m_textColor = engine::Color4F(colour.r / 255.f, colour.g / 255.f, colour.b / 255.f, 1.f);
    def->m_fontName = kDefaultFontName;
    def->m_fontSize = label->getFontSize() * 0.95f;
    def->m_hAlignment = static_cast<int>(label->getTextHorizontalAlignment());
    def->m_vAlignment = static_cast<int>(label->getTextVerticalAlignment());
    def->m_dimensions = label->getTextAreaSize();
    def->m_strokeEnabled = true;
    def->m_strokeSize = 1.f;
    def->m_strokeStep = 1.5f;
    // A quarter of pi is an eighth of a full turn.
    def->m_strokeRotateStep = static_cast<float>(M_PI / 4.0);
    def->m_strokeColor = engine::Color4F(0.f, 0.f, 0.f, 1.f);
    def->m_strokeColor2 = def->m_strokeColor;
    // The padding enlarges the drawn sprite, so code that positions or measures the text has to
    // allow for it, as createGUIStFont2Cache and setupTabButton do.
    def->m_forcePadding = engine::Size(kForcePadding, kForcePadding);
    if (text) def->m_text = text;
    return def;
}

GUIStFont2Cache* GUIBase::createGUIStFont2Cache(Widget* widget, LabelTTFDecorationTextDefinition* definition) {
    if (!widget || !definition) return nullptr;
    GUIStFont2Cache* cache = GUIStFont2Cache::create(definition);
    if (!cache) return nullptr;
    // setStFont2TextCache finds the cache by this name among the widget's direct children.
    cache->setName(kStFont2Name);
    widget->addChild(cache);
    // The definition took over the doubled font size, so the sprite is shown at half scale: a
    // high-resolution label of size 40 gives a definition of 38, which appears as 19.
    if (isHighResolutionLabel(widget)) cache->setScale(0.5f);
    // Moves the text left by half the forced padding.
    cache->setPosition(engine::Point(-definition->m_forcePadding.width / 2.f, 0.f));
    return cache;
}

GUIStFont2Cache* GUIBase::createGUIStFont2Cache(Widget* label, const char* text) {
    return createGUIStFont2Cache(label, createTextDefinition(label, text));
}

// Draws the text without a limit in the chosen directions, measures the resulting sprite and then
// squeezes it into the label's box. Text that already fits is left as it is; nothing is ever
// enlarged.
GUIStFont2Cache* GUIBase::createGUIStFont2CacheWithStretch(Widget* widget, const char* text, bool fitWidth,
                                                           bool fitHeight) {
    engine::ui::Label* label = labelOf(widget);
    // Also covers a widget that is not a label: the definition is then null and the method returns
    // before label is used.
    LabelTTFDecorationTextDefinition* def = createTextDefinition(label, text);
    if (!def) return nullptr;
    // A zero dimension lifts the limit on that side, so the sprite shows the text's natural
    // extent. Keeping the label's own width would hide how far the text overflows.
    if (fitWidth) def->m_dimensions.width = 0.f;
    if (fitHeight) def->m_dimensions.height = 0.f;
    GUIStFont2Cache* cache = createGUIStFont2Cache(label, def);
    if (!cache) return nullptr;
    engine::Sprite* sprite = cache->getLabelTTFDecoration() ? cache->getLabelTTFDecoration()->getSprite() : nullptr;
    // Without a sprite there is nothing to measure, so the cache is returned unscaled.
    if (!sprite) return cache;
    float sx = cache->getScaleX();
    float sy = cache->getScaleY();
    engine::Size size = sprite->getContentSize();
    // The sprite is measured in its own pixels, while the box is in layout units; for a
    // high-resolution label the cache is already at half scale, so the measurement is halved to
    // match.
    if (label->isHighResolution()) size = engine::Size(size.width * 0.5f, size.height * 0.5f);
    const engine::Size box = label->getSize();
    if (fitWidth && size.width > box.width && size.width > 0.f) {
        // Multiplies the scale already set instead of replacing it. With a box 200 wide and a
        // high-resolution sprite of 500, the size counts as 250, the ratio is 0.8 and the scale
        // goes from 0.5 to 0.4, which draws 200.
        sx *= box.width / size.width;
        const float ax = label->getAnchorPoint().x;
        // The squeezed text is exactly as wide as the box, so all three alignments below arrive at
        // the middle of the box. For a box of 200 with anchor 0, that is x = 100 each time; with
        // anchor 0.5 it is 0.
        const float shown = size.width * (box.width / size.width);
        float x = cache->getPositionX();
        switch (label->getTextHorizontalAlignment()) {
            case engine::TextHAlignment::CENTER: x = box.width * (0.5f - ax); break;
            case engine::TextHAlignment::RIGHT: x = (1.f - ax) * box.width - shown * 0.5f; break;
            case engine::TextHAlignment::LEFT: x = -ax * box.width + shown * 0.5f; break;
        }
        cache->setPositionX(x);
    }
    // Only the scale changes for height; the vertical position stays where createGUIStFont2Cache
    // put it.
    if (fitHeight && size.height > box.height && size.height > 0.f) sy *= box.height / size.height;
    cache->setScaleX(sx);
    cache->setScaleY(sy);
    return cache;
}

// Returns false when no cache was created on this widget beforehand, which lets a caller tell that
// the text still has to be built.
bool GUIBase::setStFont2TextCache(Widget* widget, const char* text) {
    if (!widget || !text) return false;
    auto* cache = dynamic_cast<GUIStFont2Cache*>(widget->getChildByName(kStFont2Name));
    if (!cache) return false;
    cache->setText(text);
    return true;
}

bool GUIBase::setStFont2TextCache(const char* name, const char* text) {
    return setStFont2TextCache(getChildByNameRec(mpRootWidget, name), text);
}

// Builds a row of icon and text with the icon as a child of the text, so moving the returned font
// moves both. The text itself is white; colour and strokeWidth go on as the second colour and the
// value of the font. A missing frame gives text alone.
GUIStFont* GUIBase::createIconPlusText(Widget* widget, const char* iconFrame, const char* text, int alignment,
                                       bool shadow, const engine::Color3B& colour, float strokeWidth) {
    if (!widget) return nullptr;
    const float s = getWidgetScaleOnScreen();
    const int size = static_cast<int>(fontSizeOf(widget));
    GUIStFont* font = makeStFont(text, size, engine::Color3B::white(), shadow, colour, strokeWidth);
    if (!font) return nullptr;
    // Taken before any scaling, so this is the width in the font's own units; dividing by s gives
    // the width in the widget's units.
    const float t = font->getSize().width;
    if (hasFrame(iconFrame)) {
        engine::ui::ImageView* icon = imageOfFrame(iconFrame);
        // On an enlarged screen the font is shrunk by s and the icon inside it enlarged by s, so
        // the icon ends up at its plain size within the widget.
        if (s > 1.f) font->setScale(1.f / s);
        const float iconWidth = icon ? icon->getSize().width : 0.f;
        if (icon) {
            icon->setScale(s);
            icon->setAnchorPoint(engine::Point(0.f, 0.5f));
            // This offset is in the font's space. With s = 2 and an icon 40 wide it is -100, which
            // the font's scale of 0.5 turns into -50: the icon plus a gap of 10.
            icon->setPosition(engine::Point(-(iconWidth + 10.f) * s, 0.f));
            font->addChild(icon);
        }
        font->setAnchorPoint(engine::Point(0.f, 0.5f));
        // Alignment 0 starts the row at the origin, 1 centres it and 2 moves it to the left. With
        // s = 2, an icon of 40 and t = 210, alignment 0 puts the text at 50 with the icon starting
        // at 0, while 1 puts the text at -30, so the row runs from -80 to 75. Other values leave x
        // untouched.
        switch (alignment) {
            case 0: font->setPositionX(iconWidth + 10.f); break;
            case 1: font->setPositionX(-((t - 10.f) / s - iconWidth) / 2.f); break;
            case 2: font->setPositionX(10.f - ((t - 10.f) / s - iconWidth)); break;
            default: break;
        }
    } else {
        font->setScale(1.f / s);
        font->setAnchorPoint(engine::Point(0.f, 0.5f));
        switch (alignment) {
            case 0: font->setPositionX(0.f); break;
            case 1: font->setPositionX(-t / s / 2.f); break;
            case 2: font->setPositionX(-t / s); break;
            default: break;
        }
    }
    widget->addChild(font);
    return font;
}

// An icon without a usable frame name still yields the text, because the other overload checks the
// frame.
GUIStFont* GUIBase::createIconPlusText(Widget* widget, CslTown::EBasisIcon icon, const char* text, int alignment,
                                       bool shadow, const engine::Color3B& colour, float strokeWidth) {
    return createIconPlusText(widget, basisIconFrame(icon), text, alignment, shadow, colour, strokeWidth);
}

// Builds a label with a mark on its left and, if asked, one on its right. Both marks are children
// of the label, so it carries them along when moved.
engine::ui::Label* GUIBase::createRedVortexText(Widget* widget, const char* text, int alignment, bool rightMark,
                                                bool shadow, const engine::Color3B& colour, float strokeWidth) {
    if (!widget) return nullptr;
    const float s = getWidgetScaleOnScreen();
    engine::ui::Label* label = engine::ui::Label::create(text ? text : "", kDefaultFontName, fontSizeOf(widget));
    if (!label) return nullptr;
    if (engine::LabelTTF* renderer = label->getLabelRenderer()) {
        if (shadow) renderer->enableShadow(engine::Size(1.f, -1.f), 1.f, 0.f);
        // A width of zero or less means no stroke, and colour is then unused.
        if (strokeWidth > 0.f) renderer->enableStroke(colour, strokeWidth);
    }
    label->setAnchorPoint(engine::Point(0.f, 0.5f));
    const float t = label->getSize().width;
    float leftWidth = 0.f;
    float rightWidth = 0.f;
    if (hasFrame(kRedMarkFrame)) {
        if (s > 1.f) label->setScale(1.f / s);
        if (engine::ui::ImageView* left = imageOfFrame(kRedMarkFrame)) {
            leftWidth = left->getSize().width;
            left->setScale(s);
            left->setAnchorPoint(engine::Point(0.f, 0.5f));
            // With s = 2 and a mark 30 wide this is -60 in the label's space and -30 in the
            // widget's, so the mark touches the text without a gap.
            left->setPosition(engine::Point(-leftWidth * s, 0.f));
            label->addChild(left);
        }
        if (rightMark) {
            if (engine::ui::ImageView* right = imageOfFrame(kRedMarkFrame)) {
                rightWidth = right->getSize().width;
                right->setScale(s);
                right->setAnchorPoint(engine::Point(0.f, 0.5f));
                right->setPosition(engine::Point(t, 0.f));
                label->addChild(right);
            }
        }
    }
    // Alignment 0 leaves room for the left mark, so the row begins at the origin. Alignment 1
    // centres the text alone and ignores the marks. Alignment 2 ends the text half a right mark
    // before the origin: with t = 200, s = 2 and a right mark of 30, x is -115, the text ends at
    // -15 and the mark spans -15 to 15.
    switch (alignment) {
        case 0: label->setPositionX(leftWidth); break;
        case 1: label->setPositionX(-t / s / 2.f); break;
        case 2: label->setPositionX(-t / s - rightWidth / 2.f); break;
        default: break;
    }
    widget->addChild(label);
    return label;
}

engine::ui::Label* GUIBase::createRedVortexText(const char* name, const char* text, int alignment, bool rightMark,
                                                bool shadow, const engine::Color3B& colour, float strokeWidth) {
    return createRedVortexText(getChildByNameRec(mpRootWidget, name), text, alignment, rightMark, shadow, colour,
                               strokeWidth);
}

bool GUIBase::setTitleIconAndText(const char* name, CslTown::EBasisIcon icon, const char* textId) {
    Widget* widget = getChildByNameRec(mpRootWidget, name);
    if (!widget) return false;
    // The layout widget remains only as the parent and reference point for the title.
    widget->setOpacity(0);
    engine::ui::ImageView* image = nullptr;
    float iconWidth = 0.f;
    if (icon != 0) {
        if (const char* texture = basisIconFrame(icon)) {
            image = imageOfFrame(texture);
            if (image) iconWidth = image->getSize().width;
        }
    }
    // Without a text id the method ends here, so the icon is not attached either.
    if (!textId || !*textId) return true;
    GUIStFont* font = createStFont(widget, textOfId(textId), 30, engine::Color3B::white(), true,
                                   engine::Color3B(0, 0, 0), 0.f);
    if (!font) return false;
    // The shift is added to the present position because createStFont may already have aligned the
    // text by name. It moves the text right by half the icon, which keeps icon and text centred as
    // a pair: from 0, an icon of 40 and text of 100 put the text's middle at 20 and the icon's at
    // -50, so with centred anchors the row runs from -70 to 70.
    font->setPosition(font->getPosition() + engine::Point(iconWidth / 2.f, -2.f));
    if (image && !image->getParent()) {
        image->setPosition(font->getPosition() - engine::Point(font->getSize().width / 2.f, 0.f) -
                           engine::Point(iconWidth / 2.f, 0.f));
        widget->addChild(image);
    }
    return true;
}

bool GUIBase::setupTabButton(Widget* tab, const char* textId, CslTown::EBasisIcon icon, int badgeCount,
                             float factor) {
    if (!tab) return false;
    const engine::Size size = tab->getSize();
    // Children are placed with x counted from the tab's left edge and y from its middle height;
    // the badge below uses the same origin.
    const engine::Point centre(size.width / 2.f, 0.f);
    engine::ui::ImageView* image = nullptr;
    engine::Size iconSize;
    if (icon != 0) {
        if (const char* texture = basisIconFrame(icon)) {
            image = imageOfFrame(texture);
            if (image) {
                iconSize = image->getSize();
                image->setPosition(centre);
                // At factor 1 the icon takes two thirds of the tab's height: a tab of 60 and an
                // icon of 80 give a scale of 0.5, so it is drawn 40 high. The height check avoids
                // a division by zero.
                if (iconSize.height > 0.f) image->setScale(size.height / (iconSize.height * 1.5f) * factor);
                tab->addChild(image);
                // From here on iconSize is the drawn size, which the placement of text and icon
                // side by side needs.
                iconSize = engine::Size(iconSize.width * image->getScaleX(), iconSize.height * image->getScaleY());
            }
        }
    }
    if (textId && *textId) {
        engine::ui::Label* label = engine::ui::Label::create("", kDefaultFontName, 26.f * factor);
        if (label) {
            // The label must exist before it can be asked for its resolution. The doubled size
            // offsets the half scale that createGUIStFont2Cache applies, so both kinds of label
            // show text of the same size.
            if (label->isHighResolution()) label->setFontSize(52.f * factor);
            label->setColor(engine::Color3B::white());
            label->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
            label->setPosition(centre);
            tab->addChild(label);
            GUIStFont2Cache* cache = createGUIStFont2Cache(label, textOfId(textId));
            engine::Size textSize;
            if (cache && cache->getLabelTTFDecoration() && cache->getLabelTTFDecoration()->getSprite()) {
                const engine::Size drawn = cache->getLabelTTFDecoration()->getSprite()->getContentSize();
                // Takes the padding off again, so that the icon is placed against the visible text
                // and not against its empty border.
                textSize = engine::Size(drawn.width * cache->getScaleX() - kForcePadding,
                                        drawn.height * cache->getScaleY() - kForcePadding);
            }
            // Only a tab with both parts needs this; an icon or a text on its own stays at the
            // centre set earlier.
            if (image) CslTown::UIUtil::locateTabTextAndIconHorizontal(centre, image, iconSize, label, textSize);
        }
    }
    if (badgeCount > 0) {
        if (GUIBadge* badge = GUIBadge::create(BADGE_TYPE_RED, badgeCount)) {
            const engine::Size b = badge->getSize();
            // Places the badge near the lower right corner. For a tab of 200 by 60 and a badge of
            // 40 by 40 this gives (170, 4).
            badge->setPosition(engine::Point(size.width - b.width * 0.75f, -size.height * 0.5f + b.height * 0.85f));
            tab->addChild(badge);
        }
    }
    return true;
}

// --- marks, badges and icons ---------------------------------------------------------

GUIBadge* GUIBase::createBadge(Widget* widget, int badgeType, int count) {
    if (!widget) return nullptr;
    GUIBadge* badge = GUIBadge::create(badgeType, count);
    if (badge) widget->addChild(badge);
    return badge;
}

// Creates the badge on the first call and updates it on later ones, so it can be called on every
// refresh without piling up badges. The badge is recognised by name among the widget's direct
// children, and badgeType matters only when it is created.
bool GUIBase::tryBadge(Widget* widget, const char* name, int count, int badgeType, int align,
                       const engine::Point& offset, float scale) {
    if (!widget || !name) return false;
    auto* badge = dynamic_cast<GUIBadge*>(widget->getChildByName(name));
    if (!badge) {
        badge = createBadge(widget, badgeType, count);
        if (!badge) return false;
        badge->setName(name);
    }
    badge->setNumber(count);
    engine::Point position = offset;
    // With align 0 the offset counts from half the content size: for a widget of 100 by 40, an
    // offset of (5, 5) gives (55, 25). With any other value the offset is the position itself.
    if (align == 0) {
        const engine::Size size = widget->getContentSize();
        position = position + engine::Point(size.width / 2.f, size.height / 2.f);
    }
    badge->setPosition(position);
    // On an enlarged screen the requested scale is ignored and the badge keeps scale 1.
    badge->setScale(getWidgetScaleOnScreen() > 1.f ? 1.f : scale);
    return true;
}

bool GUIBase::tryBadge(const char* parentName, const char* name, int count, int badgeType, int align,
                       const engine::Point& offset, float scale) {
    return tryBadge(getChildByNameRec(mpRootWidget, parentName), name, count, badgeType, align, offset, scale);
}

bool GUIBase::tryBadge(const char* parentName, const char* name, int count, int badgeType, int align, float scale) {
    return tryBadge(parentName, name, count, badgeType, align, engine::Point(0.f, 0.f), scale);
}

GUIExclamation* GUIBase::createExclamation(Widget* widget, int type) {
    if (!widget) return nullptr;
    GUIExclamation* mark = GUIExclamation::create(type);
    if (mark) widget->addChild(mark);
    return mark;
}

Widget* GUIBase::createInfoAEAnm(Widget* widget) {
    if (!widget) return nullptr;
    widget->setOpacity(0);
    GUIAEAnm* anm = GUIAEAnm::createWithoutInfo("UI_CST", "BT_info", 0);
    if (!anm) return nullptr;
    // With looping off, the animation plays through once.
    if (AEAnm::AnmNode* node = anm->getAnmNode()) node->setAnmLoopEnabled(false);
    widget->addChild(anm);
    return anm;
}

Widget* GUIBase::createInfoAEAnm(const char* name) { return createInfoAEAnm(getChildByNameRec(mpRootWidget, name)); }

// Replaces the unit icon in the named view. It returns false only when the view is not found; a
// negative unit id or an icon that cannot be created counts as success and leaves the view without
// one.
bool GUIBase::setUnitIconToImageViewWithDir(Widget* widget, const char* name, int unitId, const char* text,
                                            bool facingRight, bool fitToView) {
    Widget* view = getChildByNameRec(widget, name);
    if (!view) return false;
    // The name is derived from the view's, so several views under one widget each keep their own
    // icon. The old icon is removed before the id is checked, which makes a negative id the way to
    // clear a view.
    const std::string iconName = view->getName() + kAddedUnitIconSuffix;
    if (Widget* old = getChildByNameRec(widget, iconName)) old->removeFromParent();
    if (unitId < 0) return true;
    GUIUnitIcon* icon = GUIUnitIcon::create(unitId, text, 0, 0, facingRight, 0);
    if (!icon) return true;
    icon->setName(iconName);
    view->addChild(icon);
    const engine::Size iconSize = icon->getSize();
    if (fitToView && iconSize.width > 0.f) {
        // Fits by width only; the height follows in proportion. A view of 120 and an icon of 100
        // give 1.2, or 0.6 with SD resources.
        float scale = view->getSize().width / iconSize.width;
        if (g_isUseSDResource) scale *= 0.5f;
        icon->setScale(scale);
    }
    return true;
}

bool GUIBase::setUnitIconToImageView(Widget* widget, const char* name, int unitId, const char* text, bool fitToView) {
    return setUnitIconToImageViewWithDir(widget, name, unitId, text, true, fitToView);
}

bool GUIBase::setEnemyUnitIconToImageView(Widget* widget, const char* name, int unitId, const char* text,
                                          bool fitToView) {
    return setUnitIconToImageViewWithDir(widget, name, unitId, text, false, fitToView);
}

// --- edit boxes ------------------------------------------------------------------------

namespace {

// InView hangs the box inside the image view, while the other two hang it on the screen at the
// view's screen position. Irregular adds an offset that depends on layoutType.
enum class EditBoxPlace { InView, OnScreen, Irregular };

// Turns an image view into an edit box that uses the view's frame and cap insets as background and
// the label's font and colour for its text. The view must be an image view whose frame is in the
// sprite frame cache, otherwise the result is null. screen is used only for boxes outside the
// view, so it may be null for InView.
engine::EditBox* makeEditBox(GUIBase* screen, Widget* view, Widget* labelWidget, const char* placeholder,
                             EditBoxPlace place, int layoutType) {
    auto* image = dynamic_cast<engine::ui::ImageView*>(view);
    if (!image) return nullptr;
    const std::string& frame = image->getTextureName();
    if (!hasFrame(frame.c_str())) return nullptr;
    engine::Scale9Sprite* background =
        engine::Scale9Sprite::createWithSpriteFrameName(frame, image->getCapInsets());
    if (!background) return nullptr;

    // A box inside the view inherits the view's scale, so only boxes hung on the screen are
    // resized here.
    const bool large = place != EditBoxPlace::InView && isLargeWindow();
    const engine::Size win = winSize();
    engine::Size size = image->getSize();
    // Width and height scale separately: in a window of 2272 by 1280 that counts as large, a view
    // of 300 by 40 gives a box of 600 by 80.
    if (large) size = engine::Size(size.width * win.width / 1136.f, size.height * win.height / 640.f);
    engine::EditBox* box = engine::EditBox::create(size, background);
    if (!box) return nullptr;
    box->setInputMode(engine::EditBoxInputMode::SINGLE_LINE);
    box->setReturnType(engine::KeyboardReturnType::DONE);

    engine::ui::Label* label = labelOf(labelWidget);
    if (label) {
        float fontSize = label->getFontSize();
        if (place == EditBoxPlace::InView && label->isHighResolution()) fontSize *= 0.5f;
        box->setFont(GUIBase::kDefaultFontName, fontSize);
        box->setPlaceholderFont(GUIBase::kDefaultFontName, fontSize);
        box->setFontColor(label->getColor());
        // The edit box draws its own text, so the label would show through behind it.
        label->setVisible(false);
    } else {
        box->setFontName(GUIBase::kDefaultFontName);
        box->setPlaceholderFontName(GUIBase::kDefaultFontName);
        box->setFontColor(engine::Color3B::white());
    }
    if (placeholder) box->setPlaceHolder(placeholder);

    engine::Point move(0.f, 0.f);
    if (place == EditBoxPlace::OnScreen && large) move = engine::Point(-16.f, -16.f);
    if (place == EditBoxPlace::Irregular) {
        if (large) {
            static const engine::Point kMoves[] = {{0.f, 0.f},     {128.f, -136.f}, {-16.f, -48.f},
                                                   {0.f, 72.f},    {128.f, -115.f}, {128.f, -100.f},
                                                   {128.f, -80.f}, {128.f, -65.f},  {0.f, 40.f}};
            // Types outside 1 to 8 keep a zero move, which also guards the table index; entry 0 is
            // just there so that the type can be the index.
            if (layoutType >= 1 && layoutType <= 8) move = kMoves[layoutType];
            if (layoutType == 8) background->setOpacity(0);
        } else {
            const float k = win.width / 1136.f;
            // Type 1 moves right in every window that is not large, types 4 to 7 only below 0.9 of
            // 1136, about 1022. A width of 960 gives k = 0.845 and a move of 84.5.
            if (layoutType == 1 || (layoutType >= 4 && layoutType <= 7 && k < 0.9f)) move = engine::Point(k * 100.f, 0.f);
        }
    }

    // The node wraps the box so that it can join the widget tree. The name goes on the node, not
    // on the returned box, and without a label the node stays unnamed.
    GUINode* node = GUINode::create(box);
    if (!node) return nullptr;
    if (label) node->setName(label->getName() + "_edit_box");
    if (place == EditBoxPlace::InView) {
        view->addChild(node);
    } else {
        node->setPosition(GUIBase::getScreenPos(view) + move);
        screen->addChild(node);
    }
    // Done last, so whenever null is returned the view's picture is still visible.
    view->setOpacity(0);
    return box;
}

}  // namespace

engine::EditBox* GUIBase::createEditBox(Widget* imageView, Widget* label, const char* placeholder) {
    return makeEditBox(nullptr, imageView, label, placeholder, EditBoxPlace::InView, 0);
}

engine::EditBox* GUIBase::createEditBox(GUIBase* screen, Widget* imageView, Widget* label, const char* placeholder) {
    if (!screen) return nullptr;
    return makeEditBox(screen, imageView, label, placeholder, EditBoxPlace::OnScreen, 0);
}

engine::EditBox* GUIBase::createEditBoxIrregular(GUIBase* screen, Widget* imageView, Widget* label,
                                                 const char* placeholder, int layoutType) {
    if (!screen) return nullptr;
    return makeEditBox(screen, imageView, label, placeholder, EditBoxPlace::Irregular, layoutType);
}

// Lays a multiline box over a widget but hangs it under a parent that may be elsewhere in the
// tree. The widget may be of any kind; only a label lends its font and colour and is hidden.
EditBoxMultiline* GUIBase::createEditBoxMultiline(engine::Node* parent, Widget* widget, const char* placeholder) {
    if (!parent || !widget) return nullptr;
    EditBoxMultiline* box = EditBoxMultiline::create(widget->getSize());
    if (!box) return nullptr;
    engine::ui::Label* label = labelOf(widget);
    if (label) {
        float fontSize = label->getFontSize();
        if (label->isHighResolution()) fontSize *= 0.5f;
        box->setFont(kDefaultFontName, fontSize);
        box->setPlaceholderFont(kDefaultFontName, fontSize);
        box->setFontColor(label->getColor());
        label->setVisible(false);
    } else {
        box->setFontName(kDefaultFontName);
        box->setFontColor(engine::Color3B::white());
    }
    if (placeholder) box->setPlaceHolder(placeholder);
    // Over the widget: its position in the parent's space, corrected for the
    // two anchor points.
    engine::Point world = widget->getParent() ? widget->getParent()->convertToWorldSpace(widget->getPosition())
                                              : widget->getPosition();
    // Going through world space makes the result independent of how the widget and the parent are
    // nested.
    engine::Point position = parent->convertToNodeSpace(world);
    // The same spot has to be expressed for the box's own anchor. With a widget of 200 by 100
    // anchored at (0, 1) and a box anchored at (0.5, 0.5), the difference is (0.5, -0.5) and the
    // position moves by (100, -50), to the widget's middle.
    const engine::Point anchorDiff = box->getAnchorPoint() - widget->getAnchorPoint();
    const engine::Size size = widget->getSize();
    position = position + engine::Point(anchorDiff.x * size.width, anchorDiff.y * size.height);
    // The position is set on the box while the wrapping node is left where it is, so moving the
    // node later shifts the box from this spot.
    box->setPosition(position);
    GUINode* node = GUINode::create(box);
    if (!node) return nullptr;
    node->setName(widget->getName() + "_edit_box");
    parent->addChild(node);
    return box;
}
