// The screen base's widget lookup and text members: finding widgets of the
// layout by name or path, switching them, filling labels, shrinking text to
// its box and sprite-letter fonts placed by their placeholder's name prefix.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "GUI/GUIBase.h"
#include "GUI/GUINode.h"
#include "GUI/Text/GUIFont.h"
#include "Util/LabelASFont.h"
#include "Util/StringUtil.h"
#include "Util/TextManager.h"
#include "engine/render/LabelTTF.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

namespace {

using engine::ui::Widget;

// Serves two jobs: the stroke colour of the setLabelText variants that take none, and the marker
// by which setColorTree knows a label it must leave alone.
const engine::Color3B kBlack(0, 0, 0);

// The count of three is fixed here, so a prefix must be exactly three characters long; a longer or
// shorter one could not match. The size test makes names of one or two characters fail at once.
bool hasPrefix(const std::string& name, const char* prefix) {
    return name.size() >= 3 && name.compare(0, 3, prefix) == 0;
}

// None also covers names without a known prefix; placeInPlaceholder then leaves the letters where
// GUIFont put them.
enum class PrefixAlign { None, Left, Right, Centre };

// The first letter, N or S, makes no difference here; the second picks the side. "NR_gold" and
// "SR_gold" both give Right, while "NRgold" gives None because the underscore is part of the
// prefix. Case matters too.
PrefixAlign alignOfName(const std::string& name) {
    if (hasPrefix(name, "NR_") || hasPrefix(name, "SR_")) return PrefixAlign::Right;
    if (hasPrefix(name, "NL_") || hasPrefix(name, "SL_")) return PrefixAlign::Left;
    if (hasPrefix(name, "NC_") || hasPrefix(name, "SC_")) return PrefixAlign::Centre;
    return PrefixAlign::None;
}

// Null goes in and null comes out, and a widget of another kind also gives null. Callers can
// therefore wrap a lookup directly and test the result once.
engine::ui::Label* labelOf(Widget* widget) { return dynamic_cast<engine::ui::Label*>(widget); }

// Writes both flags on the widget and on each widget below it, so a child that was hidden or
// disabled on its own before loses that state. With keepPlaceholders set, a widget for which
// clearRectOpacity returns true keeps its visibility as it was, but its enabled flag still changes
// and its children are still visited.
void setEnabledAndVisibilityTree(Widget* widget, bool enabled, bool visible, bool keepPlaceholders) {
    widget->setEnabled(enabled);
    // The order inside the condition matters: clearRectOpacity is called only when
    // keepPlaceholders is true, so without the flag each widget simply takes the visibility given.
    if (!(keepPlaceholders && GUIBase::clearRectOpacity(widget))) widget->setVisible(visible);
    for (Widget* child : widget->getWidgetChildren()) {
        setEnabledAndVisibilityTree(child, enabled, visible, keepPlaceholders);
    }
}

// A label that is skipped does not stop the walk: its children are still tinted. Widgets that are
// not labels take the colour even when they are black now.
void setColorTree(Widget* widget, const engine::Color3B& colour) {
    // Black labels are written black on purpose; a tint would lighten nothing and lose that.
    if (!labelOf(widget) || widget->getColor() != kBlack) widget->setColor(colour);
    for (Widget* child : widget->getWidgetChildren()) setColorTree(child, colour);
}

// Gives null while no text manager exists. updateLabelText refuses a null text, so a label set
// through here then keeps the text it had.
const char* textOfId(const char* textId) {
    Util::TextManager* texts = Singleton<Util::TextManager>::mpInstance;
    return texts ? texts->getText(textId) : nullptr;
}

}  // namespace

// --- lookup --------------------------------------------------------------------

Widget* GUIBase::getChildByNameRec(Widget* widget, const char* name) {
    if (!widget || !name) return nullptr;
    if (widget->getName() == name) return widget;
    // Every frame the town looks names up this way: walk the children in
    // place, direct children first, then each one's subtree.
    const std::vector<engine::Node*>& children = widget->getWidgetChildHost()->getChildren();
    for (engine::Node* child : children) {
        // Nodes that are not widgets give null here and are passed over together with whatever
        // hangs below them.
        Widget* w = child->asWidget();
        if (w && w->getName() == name) return w;
    }
    // The second pass starts only after no direct child matched. Merging the two loops would let a
    // deep match in an early child win over a direct child that comes later.
    for (engine::Node* child : children) {
        if (Widget* w = child->asWidget()) {
            if (Widget* found = getChildByNameRec(w, name)) return found;
        }
    }
    return nullptr;
}

// Takes one getChildByName step for each piece between dots, so "panel.row.title" needs three
// steps. The starting widget's own name is not part of the path. The first step that finds nothing
// ends the search with null, with no fallback to the recursive lookup.
Widget* GUIBase::getChildByNameHierarchy(Widget* widget, const char* path) {
    if (!widget || !path) return nullptr;
    std::vector<std::string> pieces;
    // No pieces means no target; without this return the loop would not run and the starting
    // widget itself would come back as the result.
    if (Util::StringUtil::split(pieces, path, ".") == 0) return nullptr;
    Widget* current = widget;
    for (const std::string& piece : pieces) {
        current = current->getChildByName(piece);
        if (!current) return nullptr;
    }
    return current;
}

// --- enabling and visibility ----------------------------------------------------------

bool GUIBase::enableButton(Widget* widget, bool on) {
    if (!widget) return false;
    widget->setVisible(on);
    widget->setTouchEnabled(on);
    return true;
}

bool GUIBase::enableButton(Widget* widget, const char* name, bool on) {
    return enableButton(getChildByNameRec(widget, name), on);
}

bool GUIBase::setEnabled(const char* name, bool on) {
    Widget* widget = getChildByNameRec(mpRootWidget, name);
    if (!widget) return false;
    widget->setEnabled(on);
    return true;
}

bool GUIBase::setVisibility(const char* name, bool on) { return setVisibility(mpRootWidget, name, on); }

// Changes the found widget alone. Its children keep their own flags, unlike with
// setEnabledAndVisibility, which writes to the whole subtree.
bool GUIBase::setVisibility(Widget* widget, const char* name, bool on) {
    Widget* found = getChildByNameRec(widget, name);
    if (!found) return false;
    found->setVisible(on);
    return true;
}

bool GUIBase::setEnabledAndVisibility(const char* name, bool enabled, bool visible, bool keepPlaceholders) {
    return setEnabledAndVisibility(mpRootWidget, name, enabled, visible, keepPlaceholders);
}

// Goes through the whole list even after a miss and returns true only if each non-null name was
// found. Null entries are skipped and do not count as a miss, so an empty list gives true, while a
// null list gives false.
bool GUIBase::setEnabledAndVisibility(const char* const* names, int count, bool enabled, bool visible,
                                      bool keepPlaceholders) {
    if (!names) return false;
    bool all = true;
    for (int i = 0; i < count; ++i) {
        if (!names[i]) continue;
        // The call stands before "&& all" on purpose: the other way round, the first missing name
        // would short-circuit the rest and leave the later widgets unswitched.
        all = setEnabledAndVisibility(mpRootWidget, names[i], enabled, visible, keepPlaceholders) && all;
    }
    return all;
}

bool GUIBase::setEnabledAndVisibility(Widget* widget, const char* name, bool enabled, bool visible,
                                      bool keepPlaceholders) {
    return setEnabledAndVisibility(getChildByNameRec(widget, name), enabled, visible, keepPlaceholders);
}

bool GUIBase::setEnabledAndVisibility(Widget* widget, bool enabled, bool visible, bool keepPlaceholders) {
    if (!widget) return false;
    setEnabledAndVisibilityTree(widget, enabled, visible, keepPlaceholders);
    return true;
}

// The result tells only whether there was a widget to start from; it stays true when black labels
// below were left as they were.
bool GUIBase::setColorAll(Widget* widget, const engine::Color3B& colour) {
    if (!widget) return false;
    setColorTree(widget, colour);
    return true;
}

bool GUIBase::setColorAll(const char* name, const engine::Color3B& colour) {
    return setColorAll(getChildByNameRec(mpRootWidget, name), colour);
}

// --- label texts ------------------------------------------------------------------------

bool GUIBase::updateLabelText(engine::ui::Label* label, const char* text, bool updateNow,
                              const engine::Color3B& strokeColour, float strokeWidth) {
    if (!label || !text) return false;
    engine::LabelTTF* renderer = label->getLabelRenderer();
    label->setFontName(kDefaultFontName);
    renderer->enableShadow(engine::Size(1.f, -1.f), 1.f, 0.f, false);
    // A width of zero or less leaves the stroke setting as it is; it does not turn off a stroke
    // set by an earlier call.
    if (strokeWidth > 0.f) renderer->enableStroke(strokeColour, strokeWidth, false);
    // A new text draws with every setting at once; the same text draws only when asked.
    if (renderer->getString() == text && updateNow) renderer->updateTexture();
    label->setText(text);
    return true;
}

// This overload and the std::string one below take the stroke before updateNow, while the widget
// overloads take updateNow first. The arguments are reordered in the call, so take care when
// moving a caller from one to the other.
bool GUIBase::setLabelText(const char* name, const char* text, const engine::Color3B& strokeColour,
                           float strokeWidth, bool updateNow) {
    return setLabelText(mpRootWidget, name, text, updateNow, strokeColour, strokeWidth);
}

bool GUIBase::setLabelText(const char* name, const std::string& text, const engine::Color3B& strokeColour,
                           float strokeWidth, bool updateNow) {
    return setLabelText(mpRootWidget, name, text.c_str(), updateNow, strokeColour, strokeWidth);
}

bool GUIBase::setLabelText(Widget* widget, const char* name, const char* text, bool updateNow,
                           const engine::Color3B& strokeColour, float strokeWidth) {
    return updateLabelText(labelOf(getChildByNameRec(widget, name)), text, updateNow, strokeColour, strokeWidth);
}

bool GUIBase::setLabelText(Widget* widget, const char* name, const std::string& text, bool updateNow,
                           const engine::Color3B& strokeColour, float strokeWidth) {
    return setLabelText(widget, name, text.c_str(), updateNow, strokeColour, strokeWidth);
}

// Searches in two steps: first the parent from the root, then the child below that parent. This
// reaches the right label when several panels use the same child name.
bool GUIBase::setLabelText(const char* name, const char* childName, const char* text, bool updateNow,
                           const engine::Color3B& strokeColour, float strokeWidth) {
    Widget* parent = getChildByNameRec(mpRootWidget, name);
    if (!parent) return false;
    return setLabelText(parent, childName, text, updateNow, strokeColour, strokeWidth);
}

bool GUIBase::setLabelText(const char* name, const char* text, bool updateNow) {
    return setLabelText(mpRootWidget, name, text, updateNow, kBlack, 0.f);
}

bool GUIBase::setLabelText(const char* name, const std::string& text, bool updateNow) {
    return setLabelText(mpRootWidget, name, text.c_str(), updateNow, kBlack, 0.f);
}

// The stroke flag becomes a width: true gives a black stroke of 1, false gives 0, which leaves the
// stroke setting alone.
bool GUIBase::setLabelTextWithWidget(Widget* widget, const char* name, const char* text, bool updateNow,
                                     bool stroke) {
    return setLabelText(widget, name, text, updateNow, kBlack, stroke ? 1.f : 0.f);
}

// Passes false for updateNow, so setting the same text again with a new stroke does not ask for a
// redraw here.
bool GUIBase::setLabelTextWithWidget(Widget* widget, const char* name, const char* text,
                                     const engine::Color3B& strokeColour, float strokeWidth) {
    return setLabelText(widget, name, text, false, strokeColour, strokeWidth);
}

bool GUIBase::setLabelTextByNameHierarchy(Widget* widget, const char* path, const char* text, bool updateNow,
                                          bool stroke) {
    return updateLabelText(labelOf(getChildByNameHierarchy(widget, path)), text, updateNow, kBlack,
                           stroke ? 1.f : 0.f);
}

// Fills labels from a table of widget names and text ids. An entry whose widget or text is not
// found is passed over without stopping the rest, and the results are not reported.
void GUIBase::_setupLabelText(const LabelTextEntry* table, int count) {
    if (!table) return;
    for (int i = 0; i < count; ++i) {
        setLabelText(mpRootWidget, table[i].name, textOfId(table[i].textId), true, kBlack, 0.f);
    }
}

// Like _setupLabelText, but the name field of each entry is read as a dotted path below the given
// widget, not as a name searched from the root.
void GUIBase::_setupLabelTextHierarchy(Widget* widget, const LabelTextEntry* table, int count) {
    if (!table) return;
    for (int i = 0; i < count; ++i) {
        updateLabelText(labelOf(getChildByNameHierarchy(widget, table[i].name)), textOfId(table[i].textId), true,
                        kBlack, 0.f);
    }
}

engine::ui::Label* GUIBase::getUILabel(const char* name) { return labelOf(getChildByNameRec(mpRootWidget, name)); }

// Sets the fill colour on the renderer, not the colour of the widget. setColorTree looks at the
// widget's colour, so a label made black only through this call is not recognised there as black.
bool GUIBase::setLabelColor(const char* name, const engine::Color3B& colour) {
    engine::ui::Label* label = getUILabel(name);
    if (!label) return false;
    label->getLabelRenderer()->setFontFillColor(colour);
    return true;
}

// Call this after the label's text has been set: updateLabelText puts its own shadow on the
// renderer and would replace this one. With updateNow false the call asks for no redraw.
bool GUIBase::setLabelShadow(const char* name, const engine::Size& offset, float opacity, float blur,
                             bool updateNow) {
    engine::ui::Label* label = getUILabel(name);
    if (!label) return false;
    label->getLabelRenderer()->enableShadow(offset, opacity, blur, updateNow);
    return true;
}

// Moves a centred label left by a fraction of its text width, if the text still fits the box
// afterwards. The shift starts from the current position, so a second call moves the label again.
// A missing or differently aligned label gives 0; otherwise the alignment's number comes back,
// whether or not the label moved.
int GUIBase::alignLabel(Widget* widget, const char* name, float fraction) {
    engine::ui::Label* label = labelOf(getChildByNameRec(widget, name));
    if (!label || label->getTextHorizontalAlignment() != engine::TextHAlignment::CENTER) return 0;
    engine::LabelTTF* renderer = label->getLabelRenderer();
    if (!renderer) return 0;
    const float box = label->getSize().width * getWidgetScaleOnScreen();
    const float text = renderer->getContentSize().width;
    // After the shift the text's left edge lies text * (0.5 + fraction) from the box's centre.
    // With a box of 200, a text of 100 and a fraction of 0.25 that is 75, less than 100, so the
    // label moves left by 25. With a fraction of 0.5 it is exactly 100 and the label stays.
    if (text * (0.5f + fraction) < box / 2.f) label->setPositionX(label->getPositionX() - text * fraction);
    return static_cast<int>(label->getTextHorizontalAlignment());
}

// Works on any widget, not just labels. The widget is returned even when newName is null and
// nothing was renamed. Later lookups need the new name, and a placeholder's new prefix counts only
// for fonts created after this.
Widget* GUIBase::renameLabelWidget(Widget* widget, const char* name, const char* newName) {
    Widget* found = getChildByNameRec(widget, name);
    if (found && newName) found->setName(newName);
    return found;
}

// Draws the text as a separate node added as a child of the label, then shrinks and aligns that
// node to the label's box. The label's own text is not changed, and each successful call adds
// another child. Null means a missing name, text or label, or a failed creation.
GUINode* GUIBase::setLabelTextWithStretch(Widget* widget, const char* name, const char* text, bool fitWidth,
                                          bool fitHeight, bool shadow, bool stroke, bool useLabelColour) {
    if (!name || !text) return nullptr;
    engine::ui::Label* label = labelOf(getChildByNameRec(widget, name));
    if (!label) return nullptr;

    engine::FontDefinition definition;
    definition.fontName = kDefaultFontName;
    definition.fontSize = label->getFontSize();
    definition.alignment = label->getTextHorizontalAlignment();
    definition.vertAlignment = label->getTextVerticalAlignment();
    // The label's box is not passed on to the renderer; the fit is done below by scaling the
    // finished text.
    definition.dimensions = engine::Size(0.f, 0.f);
    definition.fontFillColor = useLabelColour ? label->getColor() : engine::Color3B::white();
    definition.shadow.shadowEnabled = shadow;
    definition.shadow.shadowOffset = engine::Size(1.f, -1.f);
    definition.shadow.shadowBlur = 1.f;
    definition.shadow.shadowOpacity = 0.f;
    definition.stroke.strokeEnabled = stroke;
    definition.stroke.strokeColor = kBlack;
    definition.stroke.strokeSize = 1.f;

    engine::LabelTTF* ttf = engine::LabelTTF::createWithFontDefinition(text, definition);
    if (!ttf) return nullptr;
    GUINode* node = GUINode::create(ttf);
    if (!node) return nullptr;  // the label is autoreleased
    label->addChild(node);

    float sx = node->getScaleX();
    float sy = node->getScaleY();
    engine::Size size = ttf->getContentSize();
    // For a high resolution label both the scale and the measured size are halved, so that the
    // comparison with the box uses the size as shown. The size is rounded up: a text 301 wide
    // counts as 151.
    if (label->isHighResolution()) {
        sx *= 0.5f;
        sy *= 0.5f;
        size = engine::Size(std::ceil(size.width * 0.5f), std::ceil(size.height * 0.5f));
    }
    const engine::Size box = label->getSize();
    // Text is only ever shrunk, and each axis on its own, so a long text is squeezed in width and
    // keeps its height. Going on with 151 in a box of 100, and a node that starts at scale 1, sx
    // becomes 0.5 * 100 / 151, about 0.33. The test for a size above zero keeps a negative box
    // from reaching the division with an empty text.
    if (fitWidth && size.width > 0.f && size.width > box.width) sx *= box.width / size.width;
    if (fitHeight && size.height > 0.f && size.height > box.height) sy *= box.height / size.height;
    node->setScaleX(sx);
    node->setScaleY(sy);

    const float ax = label->getAnchorPoint().x;
    const float width = box.width;
    // Uses the final scale, so it has to come after the fit; the left and right cases below need
    // the width as it appears.
    const float shown = node->getContentSize().width * sx;
    float x = node->getPositionX();
    // Positions count from the label's anchor point, and the node is placed by its centre. With a
    // box of 200, an anchor of 0.5 and a shown width of 80, centre gives 0, right gives 100 - 40 =
    // 60 and left gives -100 + 40 = -60, so the text touches the edge it is aligned to.
    switch (label->getTextHorizontalAlignment()) {
        case engine::TextHAlignment::CENTER: x = width * (0.5f - ax); break;
        case engine::TextHAlignment::RIGHT: x = (1.f - ax) * width - shown * 0.5f; break;
        case engine::TextHAlignment::LEFT: x = -ax * width + shown * 0.5f; break;
    }
    node->setPositionX(x);
    return node;
}

// --- sprite-letter fonts ------------------------------------------------------------------

namespace {

// Puts the letters inside the placeholder by its name prefix. A container
// places its children from its bottom-left corner, so the font goes to its
// centre first: the offsets below count from the placeholder's centre.
void placeInPlaceholder(GUIFont* font, Widget* placeholder, bool alignCentre) {
    const engine::Size size = placeholder->getSize();
    if (dynamic_cast<engine::ui::Layout*>(placeholder)) {
        font->setPosition(engine::Point(size.width * 0.5f, size.height * 0.5f));
    }
    Util::LabelASFont* letters = font->getLabelASFont();
    // The font itself has been centred by now, but without letters there is nothing to align.
    if (!letters) return;
    const float w = size.width;
    const float h = size.height;
    // The placeholder's name decides, not the font's. For a box of 120 by 40, Right puts the
    // letters at (60, -20) and anchors them by their bottom right corner, so a longer text grows
    // to the left and stays on the edge. Left mirrors this from (-60, -20).
    switch (alignOfName(placeholder->getName())) {
        case PrefixAlign::Right:
            letters->setPosition(engine::Point(w / 2.f, -h / 2.f));
            letters->setAnchorPoint(engine::Point(1.f, 0.f));
            break;
        case PrefixAlign::Left:
            letters->setPosition(engine::Point(-w / 2.f, -h / 2.f));
            letters->setAnchorPoint(engine::Point(0.f, 0.f));
            break;
        case PrefixAlign::Centre:
            // Without alignCentre a centre prefix acts like no prefix: position and anchor stay as
            // GUIFont set them.
            if (!alignCentre) break;
            letters->setPosition(engine::Point(0.f, -h / 2.f));
            letters->setAnchorPoint(engine::Point(0.5f, 0.f));
            break;
        case PrefixAlign::None: break;
    }
}

// Shared first half of the createGUIFont calls: finds the placeholder, makes an empty font as tall
// as it, hangs the font below it and aligns the letters. The text comes later from the caller,
// which works because the alignment rests on an anchor point and not on the text's width. A null
// newName leaves the font's name alone.
GUIFont* createInPlaceholder(Widget* widget, const char* name, const char* newName, int fontType, int z,
                             const engine::Color3B& colour, bool alignCentre) {
    Widget* placeholder = GUIBase::getChildByNameRec(widget, name);
    if (!placeholder) return nullptr;
    GUIFont* font = GUIFont::create("", fontType, placeholder->getSize().height, z, colour);
    if (!font) return nullptr;
    if (newName) font->setName(newName);
    placeholder->addChild(font);
    placeInPlaceholder(font, placeholder, alignCentre);
    return font;
}

// Sixteen characters hold any 32-bit int: the longest, -2147483648, needs eleven and the closing
// zero.
std::string numberText(int number) {
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "%d", number);
    return buffer;
}

}  // namespace

GUIFont* GUIBase::createGUIFontWithParentSub(Widget* widget, const char* name, const char* newName, int fontType,
                                             int z, const engine::Color3B& colour) {
    return createInPlaceholder(widget, name, newName, fontType, z, colour, true);
}

// The text is set only after the font has been placed, and a missing placeholder gives null.
GUIFont* GUIBase::createGUIFontWithParent(Widget* widget, const char* name, const char* newName, const char* text,
                                          int fontType, int z, const engine::Color3B& colour) {
    GUIFont* font = createGUIFontWithParentSub(widget, name, newName, fontType, z, colour);
    if (font) font->setString(text);
    return font;
}

// The stretch is the last step, after the prefix alignment and the text, so it works on the
// letters as they will be shown.
GUIFont* GUIBase::createGUIFontWithParentAndStretchH(Widget* widget, const char* name, const char* newName,
                                                     const char* text, int fontType, int z,
                                                     const engine::Color3B& colour) {
    GUIFont* font = createGUIFontWithParent(widget, name, newName, text, fontType, z, colour);
    if (font) font->setPosAndScaleForStretchH();
    return font;
}

GUIFont* GUIBase::createGUIFontForNumberWithParent(Widget* widget, const char* name, const char* newName,
                                                   int number, int fontType, int z, const engine::Color3B& colour) {
    GUIFont* font = createGUIFontWithParentSub(widget, name, newName, fontType, z, colour);
    if (font) font->setNumber(number);
    return font;
}

// Differs from the overload with a colour in two ways: the font takes the placeholder's own
// colour, and names starting with NC_ or SC_ are not centred. The placeholder is looked up here
// just to read that colour; createInPlaceholder finds it again by the same search.
GUIFont* GUIBase::createGUIFontWithParent(Widget* widget, const char* name, const char* newName, const char* text,
                                          int fontType, int z) {
    Widget* placeholder = getChildByNameRec(widget, name);
    if (!placeholder) return nullptr;
    GUIFont* font = createInPlaceholder(widget, name, newName, fontType, z, placeholder->getColor(), false);
    if (font) font->setString(text);
    return font;
}

// Returns what addNumberFont gives for the new font; this is the index that getLabelAS and the
// setLabel calls taking an int expect. The font gets no new name, so the caller should keep the
// index.
int GUIBase::addLabelASWithWidget(Widget* widget, const char* name, const char* text, int fontType, int z) {
    return addNumberFont(createGUIFontWithParent(widget, name, nullptr, text, fontType, z));
}

int GUIBase::addLabelASWithWidget(Widget* widget, const char* name, const char* text, int fontType, int z,
                                  const engine::Color3B& colour) {
    return addNumberFont(createGUIFontWithParent(widget, name, nullptr, text, fontType, z, colour));
}

int GUIBase::addLabelAS(const char* name, const char* text, int fontType, int z) {
    return addLabelASWithWidget(mpRootWidget, name, text, fontType, z);
}

int GUIBase::addLabelAS(const char* name, const char* text, int fontType, int z, const engine::Color3B& colour) {
    return addLabelASWithWidget(mpRootWidget, name, text, fontType, z, colour);
}

int GUIBase::addLabelASWithWidgetAndStretchH(Widget* widget, const char* name, const char* text, int fontType,
                                             int z, const engine::Color3B& colour) {
    return addNumberFont(createGUIFontWithParentAndStretchH(widget, name, nullptr, text, fontType, z, colour));
}

int GUIBase::addLabelASForNumberWithWidget(Widget* widget, const char* name, int number, int fontType, int z,
                                           const engine::Color3B& colour) {
    return addNumberFont(createGUIFontForNumberWithParent(widget, name, nullptr, number, fontType, z, colour));
}

// Places a font on the screen itself without a placeholder, so the letter size comes from the
// caller and no name prefix applies. The letters are anchored by their bottom right corner and
// grow to the left as the text gets longer. A null text counts as empty, and -1 is returned when
// no font could be made.
int GUIBase::addLabelAS(const engine::Point& position, const char* text, int fontType, float letterSize, int z,
                        const engine::Color3B& colour) {
    GUIFont* font = GUIFont::create(text ? text : "", fontType, letterSize, z, colour);
    if (!font) return -1;
    font->setPosition(position);
    if (Util::LabelASFont* letters = font->getLabelASFont()) letters->setAnchorPoint(engine::Point(1.f, 0.f));
    addChild(font);
    return addNumberFont(font);
}

// Adds the font and at once turns its index into the letters, so the caller gets the letters and
// not the index. Null comes back when the index leads to no GUIFont.
Util::LabelASFont* GUIBase::createLabelAS(const char* name, const char* text, int fontType, int z,
                                          const engine::Color3B& colour) {
    return getLabelAS(addLabelAS(name, text, fontType, z, colour));
}

Util::LabelASFont* GUIBase::createLabelASWithWidget(Widget* widget, const char* name, const char* text,
                                                    int fontType, int z, const engine::Color3B& colour) {
    return getLabelAS(addLabelASWithWidget(widget, name, text, fontType, z, colour));
}

Util::LabelASFont* GUIBase::createLabelASForNumber(const char* name, int number, int fontType, int z,
                                                   const engine::Color3B& colour) {
    // The temporary string lives until the whole call has returned, so the pointer from c_str
    // stays valid while the label is built.
    return createLabelAS(name, numberText(number).c_str(), fontType, z, colour);
}

Util::LabelASFont* GUIBase::createLabelASForNumberWithWidget(Widget* widget, const char* name, int number,
                                                             int fontType, int z, const engine::Color3B& colour) {
    return createLabelASWithWidget(widget, name, numberText(number).c_str(), fontType, z, colour);
}

// Here name is the placeholder to look for and widgetName the name the new font gets. With that
// name the setFontAS calls can find the font later without an index.
GUIFont* GUIBase::createLabelAS(const char* widgetName, Widget* widget, const char* name, const char* text,
                                int fontType, int z, const engine::Color3B& colour) {
    auto* font = dynamic_cast<GUIFont*>(getNumberFont(addLabelASWithWidget(widget, name, text, fontType, z, colour)));
    if (font && widgetName) font->setName(widgetName);
    return font;
}

// Starts with a single space as text and then sets the number on the font itself, while the
// variants that return letters turn the number into text first.
GUIFont* GUIBase::createLabelASForNumber(const char* widgetName, Widget* widget, const char* name, int number,
                                         int fontType, int z, const engine::Color3B& colour) {
    GUIFont* font = createLabelAS(widgetName, widget, name, " ", fontType, z, colour);
    if (font) font->setNumber(number);
    return font;
}

// The way from an index to its letters for the setters below. An entry that is not a GUIFont gives
// null, which those setters report as false.
Util::LabelASFont* GUIBase::getLabelAS(int index) {
    auto* font = dynamic_cast<GUIFont*>(getNumberFont(index));
    return font ? font->getLabelASFont() : nullptr;
}

bool GUIBase::setLabelValue(int index, int n) {
    Util::LabelASFont* letters = getLabelAS(index);
    if (!letters) return false;
    letters->setNumber(n);
    return true;
}

bool GUIBase::setLabelString(int index, const char* text) {
    Util::LabelASFont* letters = getLabelAS(index);
    if (!letters) return false;
    letters->setString(text);
    return true;
}

// Hides or shows only the letters; the GUIFont that holds them keeps its own visibility.
bool GUIBase::setLabelVisible(int index, bool on) {
    Util::LabelASFont* letters = getLabelAS(index);
    if (!letters) return false;
    letters->setVisible(on);
    return true;
}

bool GUIBase::setLabelColor(int index, const engine::Color3B& colour) {
    Util::LabelASFont* letters = getLabelAS(index);
    if (!letters) return false;
    letters->setColor(colour);
    return true;
}

namespace {

// Finds a font by the name it was given, not by its placeholder's name. A widget of that name that
// is not a GUIFont gives null, even if a font of the same name lies deeper, because the search
// ends at the first match.
GUIFont* fontNamed(Widget* root, const char* name) {
    return dynamic_cast<GUIFont*>(GUIBase::getChildByNameRec(root, name));
}

}  // namespace

// From here on fonts are addressed by name and changed through GUIFont, while the setters taking
// an index work directly on the letters.
bool GUIBase::setFontASText(const char* name, const char* text) {
    GUIFont* font = fontNamed(mpRootWidget, name);
    if (!font) return false;
    font->setString(text);
    return true;
}

bool GUIBase::setFontASTextAndColor(const char* name, const char* text, const engine::Color3B& colour) {
    GUIFont* font = fontNamed(mpRootWidget, name);
    if (!font) return false;
    font->setColor(colour);
    font->setString(text);
    return true;
}

bool GUIBase::setFontASNumber(const char* name, int n) {
    GUIFont* font = fontNamed(mpRootWidget, name);
    if (!font) return false;
    font->setNumber(n);
    return true;
}

bool GUIBase::setFontASNumberAndColor(const char* name, int n, const engine::Color3B& colour) {
    return setFontASNumberAndColor(mpRootWidget, name, n, colour);
}

// The search starts at the given widget, which tells apart fonts of the same name in different
// rows or panels.
bool GUIBase::setFontASNumberAndColor(Widget* widget, const char* name, int n, const engine::Color3B& colour) {
    GUIFont* font = fontNamed(widget, name);
    if (!font) return false;
    font->setColor(colour);
    font->setNumber(n);
    return true;
}

bool GUIBase::setFontASColor(const char* name, const engine::Color3B& colour) {
    GUIFont* font = fontNamed(mpRootWidget, name);
    if (!font) return false;
    font->setColor(colour);
    return true;
}
