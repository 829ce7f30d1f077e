/*
 * Shared helpers for the town's screens: UTF-8 text, amounts with an item icon, cost panels, the
 * tab bar, the saved battle leader and the shortage dialogs. The panel setups read a master
 * record, then pass its time, name and costs to common writers, and the costs end in
 * setupLabelASAndIconName, which replaces what an earlier call left under the widget. The tab bar
 * clones template buttons and lays the clones out across the widened frame. Most helpers return
 * quietly when a screen, widget or record is missing, so callers see an unfilled panel or a null
 * dialog rather than an error. The only lasting state written here is the leader choice in the
 * save data.
 */
#include "CastleTown/ui/UIUtil.h"

#include <json/json.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "Animation/CreateInfo.h"
#include "CastleTown/MainController.h"
#include "CastleTown/ObjLocator.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UnitQuery.h"
#include "CastleTown/ui/ResBatch.h"
#include "CastleTown/ui/UILackDialog.h"
#include "GUI/BasisIcon.h"
#include "GUI/GUIBase.h"
#include "GUI/Text/GUIFont.h"
#include "GUI/Text/GUIStFont2Cache.h"
#include "GUI/Text/LabelTTFDecorationCache.h"
#include "GUI/UITextDialog.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "GUI/Widgets/GUIAnmMarks.h"
#include "GUI/Widgets/GUIScale9Sprite.h"
#include "GUI/Widgets/GUISpriteMarks.h"
#include "Util/SaveData.h"
#include "Util/TextManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

namespace CslTown {

// --- UTF-8 text ---------------------------------------------------------------------------

namespace {

// Bytes of the character that starts with `lead`, as its lead byte says.
std::size_t utf8Length(unsigned char lead) {
    // The result is never 0, so the loops that step by it always advance. The bytes after the lead
    // are not checked: a stray continuation byte such as 0x80 counts as the start of a 2-byte
    // character.
    if (lead < 0x80) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

}  // namespace

int UIUtil::stringLength(const std::string& text) {
    int count = 0;
    // Counts characters, not bytes: one ASCII letter and one 3-byte character are 4 bytes and give
    // 2. A character cut off at the end still counts, as the step merely passes the size.
    for (std::size_t at = 0; at < text.size(); at += utf8Length(static_cast<unsigned char>(text[at]))) ++count;
    return count;
}

std::string UIUtil::splitString(const std::string& text, int limit) {
    // The limit becomes a byte budget of three bytes per unit, and the result stays below it. A
    // limit of 4 gives 12, so at most 11 bytes are kept: eleven ASCII letters, or three 3-byte
    // characters. A limit of 0 or less gives an empty string.
    const std::size_t bytes = limit > 0 ? static_cast<std::size_t>(limit) * 3 : 0;
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = end + utf8Length(static_cast<unsigned char>(text[end]));
        // Stops before a character that would cross the budget or that the text itself cuts short,
        // so the result never ends in half a character.
        if (next > text.size() || next >= bytes) break;
        end = next;
    }
    return text.substr(0, end);
}

// True for an empty text and for one made only of ASCII spaces. Tabs, line breaks and wide spaces
// count as content.
bool UIUtil::checkNullText(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// Reads the digits that follow the first occurrence of the prefix and must run to the end of the
// name: "slot12" after "slot" gives 12, while "tab3_on" after "tab" gives 0. As 0 also stands for
// every failure, a real number 0 cannot be told from no number.
int UIUtil::numberAfter(const std::string& name, const char* prefix) {
    // A null prefix takes the not-found path, which keeps the length call below from ever seeing
    // it.
    const size_t at = prefix ? name.find(prefix) : std::string::npos;
    if (at == std::string::npos) return 0;
    const std::string digits = name.substr(at + std::char_traits<char>::length(prefix));
    // Nine digits at most: 999999999 still fits an int, so stoi cannot throw for range.
    if (digits.empty() || digits.size() > 9) return 0;
    for (char ch : digits)
        if (ch < '0' || ch > '9') return 0;
    return std::stoi(digits);
}

// Replaces the first occurrence only and returns 1 if there was one, else 0. The output is filled
// in both cases, so a caller may use it without testing the result.
int UIUtil::replaceString(const std::string& src, const std::string& pattern, const std::string& replacement,
                          std::string& out) {
    out = src;
    // find would report an empty pattern at position 0 and the replacement would be put in front
    // of the text.
    if (pattern.empty()) return 0;
    const std::size_t at = src.find(pattern);
    if (at == std::string::npos) return 0;
    out.replace(at, pattern.size(), replacement);
    return 1;
}

void UIUtil::encloseWithBracket(const std::string& text, std::string& out) {
    // The right side is complete before the assignment, so text and out may be the same string.
    out = textOf("PURCHASE_ITEM_DISP_BRACKET_P") + text + textOf("PURCHASE_ITEM_DISP_BRACKET_S");
}

void UIUtil::encloseWithBracket(std::ostringstream& stream) {
    std::string out;
    encloseWithBracket(stream.str(), out);
    stream.str(out);
    // Setting the buffer puts the write position back at its start; without this seek the next
    // output would overwrite the opening bracket instead of following the closing one.
    stream.seekp(0, std::ios_base::end);
}

std::string UIUtil::getUnitDispTypeTid(int kind) {
    switch (kind) {
        case 0: return textOf("UNIT_DSPTYPE_NONE");
        case 1: return textOf("UNIT_DSPTYPE_ATK");
        case 2: return textOf("UNIT_DSPTYPE_DEF");
        default: return std::string();
    }
}

// --- amounts with their item icon ---------------------------------------------------------

namespace {

// Asked before an image is made from a frame name, so that a missing frame leads to no icon.
bool hasFrame(const std::string& frame) {
    return !frame.empty() && engine::SpriteFrameCache::getInstance()->hasSpriteFrame(frame);
}

// A number label of the amount in the first sprite-letter font.
GUIFont* amountLabel(int amount, float height, const engine::Color3B& colour) {
    GUIFont* digits = GUIFont::create("", Util::LabelASFont::FontType(1), height, 0, colour);
    if (digits) digits->setNumber(amount);
    return digits;
}

// The widget's centre in its children's coordinates: a container places them
// from its bottom-left corner, any other widget from its anchor point.
engine::Point centreOf(engine::ui::Widget* widget) {
    // For a 100 by 40 widget, a container gives (50, 20). Another widget gives (0, 0) when its
    // anchor is the middle and (50, 20) when its anchor is the bottom-left corner.
    const engine::Size size = widget->getSize();
    if (dynamic_cast<engine::ui::Layout*>(widget)) return engine::Point(size.width * 0.5f, size.height * 0.5f);
    const engine::Point anchor = widget->getAnchorPoint();
    return engine::Point(size.width * (0.5f - anchor.x), size.height * (0.5f - anchor.y));
}

// Lets a widget be filled again: the child of an earlier call goes before its successor is added
// under the same name.
void removeChildNamed(engine::ui::Widget* widget, const char* name) {
    if (engine::Node* old = widget->getChildByName(name)) old->removeFromParent();
}

}  // namespace

// Empty when the master data is not loaded or has no record. An empty name makes the callers show
// the amount without an icon.
std::string UIUtil::GetItemIconName(int itemType) {
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    if (!master) return std::string();
    const DataBase::MasterItem* record = master->mMasterItemArray.getRecord(itemType, true);
    return record ? record->miniIconTex : std::string();
}

bool UIUtil::setupLabelASAndIcon(GUIBase* screen, engine::ui::Widget* widget, int itemType, int amount,
                                 const engine::Color3B& colour) {
    return setupLabelASAndIconName(screen, widget, GetItemIconName(itemType), amount, colour);
}

// Puts the amount and, to its right, the icon into the widget, both as named children. True means
// that the amount is shown, even if no icon could be made; false means that the widget or screen
// is null or the number label failed.
bool UIUtil::setupLabelASAndIconName(GUIBase* screen, engine::ui::Widget* widget, const std::string& iconFrame,
                                     int amount, const engine::Color3B& colour) {
    if (!widget || !screen) return false;
    removeChildNamed(widget, kAmountName);
    const engine::Size size = widget->getSize();
    GUIFont* digits = amountLabel(amount, size.height, colour);
    if (!digits) return false;
    digits->setName(kAmountName);
    const engine::Point centre = centreOf(widget);
    digits->setPosition(centre);
    widget->addChild(digits);
    engine::ui::ImageView* icon = nullptr;
    if (!iconFrame.empty()) {
        // The old icon goes before the frame is looked up, so an unknown frame does not leave the
        // icon of another item beside the new amount.
        removeChildNamed(widget, kIconName);
        if (hasFrame(iconFrame)) icon = engine::ui::ImageView::create(iconFrame, engine::ui::TextureResType::PLIST);
    }
    if (!icon) {
        digits->setPosition(engine::Point(centre.x + 4.f, centre.y));
        return true;
    }
    icon->setName(kIconName);
    const float frameHeight = icon->getSize().height;
    // One factor for both directions keeps the icon's shape while fitting it to the widget's
    // height: a frame 64 high in a widget 32 high gets 0.5. The test avoids dividing by a zero
    // height.
    icon->setScale(frameHeight > 0.f ? size.height / frameHeight : 1.f);
    icon->setPosition(centre);
    widget->addChild(icon);
    const float iconWidth = icon->getSize().width * icon->getScaleX() + 2.f;
    const float labelWidth = digits->getSize().width + 2.f;
    // Each part moves aside by half the other's width, which centres the pair 4 to the right of
    // the middle. With a centre of 0, an icon 28 wide and digits 48 wide, the digits go to 4 - 15
    // = -11 and the icon to 4 + 25 = 29. They then cover -35 to 13 and 15 to 43, with a gap of 2.
    digits->setPosition(engine::Point(centre.x + 4.f - iconWidth * 0.5f, centre.y));
    icon->setPosition(engine::Point(centre.x + 4.f + labelWidth * 0.5f, centre.y));
    return true;
}

// Variant for an icon that is already in the layout: the label is made under the placeholder's
// name, and the placeholder and icon are then moved. With centre.x 100, a label 60 wide and an
// icon 32 wide, the placeholder goes to 86 and the icon to 136, leaving a gap of 4. If no label
// could be made its width counts as 0.
void UIUtil::setupLabelASAndIcon(GUIBase* screen, engine::ui::Widget* parent, engine::ui::Widget* icon,
                                 engine::ui::Widget* placeholder, const engine::Point& centre, int amount,
                                 const engine::Color3B& colour) {
    if (!screen || !parent || !icon || !placeholder) return;
    char text[16];
    // The longest int, -2147483648, takes 12 bytes with its terminator, so 16 are enough.
    std::snprintf(text, sizeof text, "%d", amount);
    GUIFont* label = screen->createLabelAS(placeholder->getName().c_str(), parent, placeholder->getName().c_str(),
                                           text, 1, 0, colour);
    const float labelWidth = label ? label->getSize().width : 0.f;
    const float iconWidth = icon->getSize().width * icon->getScaleX();
    placeholder->setPosition(engine::Point(centre.x - (iconWidth + 4.f) * 0.5f + 4.f, centre.y));
    icon->setPosition(engine::Point(centre.x + (labelWidth + 4.f) * 0.5f + 4.f, centre.y));
}

// Makes a label as high as the scaled icon and sets the two side by side around the centre,
// without a gap. The label gets no name and no earlier one is removed, so this suits a parent that
// is filled once.
void UIUtil::createLabelASWithIcon(GUIBase* screen, engine::ui::Widget* parent, engine::ui::Widget* icon,
                                   const engine::Point& centre, int amount, const engine::Color3B& colour) {
    if (!screen || !parent || !icon) return;
    const engine::Size iconSize(icon->getSize().width * icon->getScaleX(), icon->getSize().height * icon->getScaleY());
    GUIFont* label = amountLabel(amount, iconSize.height, colour);
    if (!label) return;
    // The anchor is at the bottom middle, hence the y that is half an icon height below the
    // centre: label and icon then share their lower edge.
    label->setAnchorPoint(engine::Point(0.5f, 0.f));
    label->setPosition(engine::Point(centre.x - iconSize.width * 0.5f, centre.y - iconSize.height * 0.5f));
    parent->addChild(label);
    icon->setPosition(engine::Point(centre.x + label->getSize().width * 0.5f, centre.y));
}

// A negative labelId means that no label exists yet. The caller keeps the variable between calls:
// the first call stores the new id in it, later ones only change the string. Name and colour
// therefore count only at the first call.
int UIUtil::addOrUpdateLabelAS(GUIBase* screen, engine::ui::Widget* widget, int& labelId, const char* name,
                               const char* text, const engine::Color3B& colour) {
    if (!screen) return labelId;
    if (labelId < 0) labelId = screen->addLabelASWithWidget(widget, name, text ? text : "", 1, 0, colour);
    else screen->setLabelString(labelId, text ? text : "");
    return labelId;
}

// --- cost panels --------------------------------------------------------------------------

namespace {

const engine::Color3B kShortageColour(255, 115, 163);

// The two costs as a batch; each amount goes to its placeholder, pink when short.
void writeCosts(GUIBase* screen, engine::ui::Widget* panel, int type1, int cost1, const char* at1, int type2,
                int cost2, const char* at2) {
    ResBatch batch;
    batch.setResUnit(type1, cost1);
    batch.setResUnit(type2, cost2);
    // The shortage is asked by item type, so two costs of the same type get the same colour.
    const auto colour = [&](int type) {
        return batch.isShortageByItemID(type) ? kShortageColour : engine::Color3B::white();
    };
    // The first cost is written even when it is 0. A placeholder that the layout lacks comes
    // through as null and is passed over by the callee.
    if (at1) UIUtil::setupLabelASAndIcon(screen, GUIBase::getChildByNameRec(panel, at1), type1, cost1, colour(type1));
    // A recipe's second cost is often empty: its place stays blank rather than showing 0.
    if (at2 && type2 > 0 && cost2 > 0)
        UIUtil::setupLabelASAndIcon(screen, GUIBase::getChildByNameRec(panel, at2), type2, cost2, colour(type2));
}

// The name in the label: plain stretched text while the player asks for
// plain rendering, else the decorated second number font.
void writeName(engine::ui::Widget* panel, const char* labelName, const std::string& text) {
    engine::ui::Widget* label = GUIBase::getChildByNameRec(panel, labelName);
    if (!label) return;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (player && player->mOptionInfo.graphicRender != 0)
        GUIBase::setLabelTextWithStretch(panel, labelName, text.c_str(), true, false, false, false, true);
    else GUIBase::createGUIStFont2Cache(label, text.c_str());
}

void hide(engine::ui::Widget* panel, std::initializer_list<const char*> names) {
    for (const char* name : names) GUIBase::setEnabledAndVisibility(panel, name, false, false);
}

}  // namespace

// Fills an equipment panel for one id; without master data or a record the panel stays as it was.
// A rare piece has one cost with a placeholder of its own, any other has up to two.
void UIUtil::setupBuguPanel(GUIBase* screen, engine::ui::Widget* panel, int buguID) {
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    if (!screen || !panel || !master) return;
    const DataBase::MasterUnitBugu* record = master->mMasterUnitBuguArray.getMasterUnitBuguWithBuguID(buguID, true);
    if (!record) return;
    writeName(panel, "arms_name", textOf(record->bguNameKey.c_str()));
    if (record->addBuguSetFlg != 0) {
        // The bonus mark's place is searched from the screen's root, not from the panel. The mark
        // becomes a sibling of that widget, because the copied position is only valid in the same
        // parent's coordinates.
        if (engine::ui::Widget* at = GUIBase::getChildByNameRec(screen->getRootWidget(), "unit_bln")) {
            if (engine::ui::Widget* bonus = GUIShopBunusIcon2::create()) {
                bonus->setPosition(at->getPosition());
                if (at->getParent()) at->getParent()->addChild(bonus);
            }
        }
    }
    setupTimeLabel(screen, panel, "image_time", record->bguMinutes, nullptr);
    // Passing a null name for the second cost makes writeCosts leave it out altogether.
    if (record->isRare()) {
        writeCosts(screen, panel, record->unitType, record->bguKeen, "NC_rare", 0, 0, nullptr);
    } else {
        writeCosts(screen, panel, record->unitType, record->bguKeen, "NC_money", record->unitType2, record->bguKeen2,
                   "NC_food");
    }
    hide(panel, {"arms_money", "arms_food"});
}

void UIUtil::setupKibidangoPanel(GUIBase* screen, engine::ui::Widget* panel, int buguID) {
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    if (!screen || !panel || !master) return;
    const DataBase::MasterBuguKibidango* record =
        master->mMasterBuguKibidangoArray.getMasterBuguKibidangoWithBuguID(buguID, false);
    // Unlike setupBuguPanel, an unknown id hides the whole panel. Nothing here shows it again, so
    // a caller that reuses the panel has to.
    if (!record) {
        panel->setVisible(false);
        return;
    }
    const std::string name = textOf(record->bguNameKey.c_str());
    // Serves two layouts: the name goes to arms_name where the panel has one, otherwise to
    // skill_name. An empty text leaves the label as it is.
    if (!name.empty()) writeName(panel, GUIBase::getChildByNameRec(panel, "arms_name") ? "arms_name" : "skill_name", name);
    setupTimeLabel(screen, panel, "image_time", record->bguMinutes, nullptr);
    const bool second = record->unitType2 > 0 && record->bguKeen2 > 0;
    writeCosts(screen, panel, record->unitType, record->bguKeen, "NC_dragon", record->unitType2, record->bguKeen2,
               second ? "NC_dango" : nullptr);
    if (!second) {
        engine::ui::Widget* first = GUIBase::getChildByNameRec(panel, "NC_dragon");
        engine::ui::Widget* other = GUIBase::getChildByNameRec(panel, "NC_dango");
        // A lone cost is moved midway between the two rows: with rows at 40 and 10 it goes to 25.
        // The move starts from the current position, so it expects a panel fresh from its layout.
        if (first && other) first->setPositionY((first->getPositionY() + other->getPositionY()) * 0.5f);
    }
}

void UIUtil::setupSkillPanel(GUIBase* screen, engine::ui::Widget* panel, int unitID) {
    if (!screen || !panel) return;
    // Time and costs come from the record for level -1, whereas the text below comes from the
    // record of the next level. When this record is missing only the time and the costs are left
    // out.
    if (const DataBase::MasterSkill* skill = GetUnitSkillParameter(unitID, -1)) {
        setupTimeLabel(screen, panel, "image_time", skill->nskillLvUpTime, nullptr);
        writeCosts(screen, panel, skill->unitType, skill->nskillLvUpKeen, "NC_money", skill->unitType2,
                   skill->nskillLvUpKeen2, "NC_food");
    }
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const UnitInfo* unit = player ? player->getDeckInfo().mUnits.getByUnitID(unitID) : nullptr;
    // A unit at skill level 3 shows the text of level 4; a unit the player does not own shows that
    // of level 1.
    const int next = unit ? unit->mSkillLevel + 1 : 1;
    std::string text;
    const DataBase::MasterSkill* nextSkill = GetUnitSkillParameter(unitID, next);
    // Cleared on any failure, so a text that GetSkillText may have begun is not shown. The label
    // is still made, only empty.
    if (!nextSkill || !nextSkill->isValid() || !GetSkillText(unitID, text, true, next)) text.clear();
    if (engine::ui::Widget* at = GUIBase::getChildByNameRec(panel, "NC_skill")) {
        removeChildNamed(at, "NC_skill.text");
        GUIBase::createGUIFontWithParent(panel, "NC_skill", "NC_skill.text", text.c_str(), 1, 0,
                                         engine::Color3B::white());
    }
    hide(panel, {"skill_money", "skill_food"});
}

void UIUtil::setupLeaderSkillPanel(GUIBase* screen, engine::ui::Widget* panel, int unitID) {
    if (!screen || !panel) return;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const UnitInfo* unit = player ? player->getDeckInfo().mUnits.getByUnitID(unitID) : nullptr;
    // Stricter than setupSkillPanel: for a unit the player lacks nothing is filled.
    if (!unit) return;
    const int next = unit->mLeaderSkillLevel + 1;
    // Here time, costs and text all come from the next level's record: a unit at level 3 reads
    // level 4. Where there is no such level the panel stays untouched.
    const DataBase::MasterLeaderSkill* record = GetLeaderSkillMasterData(unitID, next);
    if (!record) return;
    setupTimeLabel(screen, panel, "image_time", record->leaderSkillLvUpTime, nullptr);
    writeCosts(screen, panel, record->unitType, record->leaderSkillLvUpKeen, "NC_money", record->unitType2,
               record->leaderSkillLvUpKeen2, "NC_dragon");
    std::string text;
    GetLeaderSkillText(unitID, next, text);
    GUIBase::setLabelTextWithStretch(panel, "NC_ldskill", text.c_str(), true, false, false, false, false);
    hide(panel, {"skill_money", "skill_food"});
}

// --- tab bar ------------------------------------------------------------------------------

float UIUtil::getCorrectWidthByScreen() {
    // The width beyond 960 in unscaled layout units, never negative. A window 1200 wide gives 240
    // at scale 1 and 0 at scale 1.25, where 1200 / 1.25 is just 960. A scale of 0 or less is
    // ignored, which avoids the division.
    float width = engine::Director::getInstance()->getWinSize().width;
    const float scale = getWidgetScaleOnScreen();
    if (scale > 0.f) width /= scale;
    return width > 960.f ? width - 960.f : 0.f;
}

namespace {

std::string tabName(int index, bool on) {
    char name[32];
    std::snprintf(name, sizeof name, "tab%d_%s", index, on ? "on" : "off");
    return name;
}

engine::ui::Widget* tabButton(engine::ui::Widget* root, int index, bool on) {
    return GUIBase::getChildByNameRec(root, tabName(index, on));
}

}  // namespace

// Builds one on/off button pair for each entry from the template pairs in the layout. An empty
// list hides the bar; without tab_frame or a complete first pair the bar stays as it was.
void UIUtil::setupVariableTab(GUIBase* screen, engine::ui::Widget* root, const std::vector<TabParam>& tabs) {
    if (!root) return;
    if (tabs.empty()) {
        root->setVisible(false);
        return;
    }
    engine::ui::Widget* frame = GUIBase::getChildByNameRec(root, "tab_frame");
    if (!frame) return;
    std::vector<std::pair<engine::ui::Widget*, engine::ui::Widget*>> templates;
    for (int k = 1;; ++k) {
        engine::ui::Widget* on = tabButton(root, k, true);
        engine::ui::Widget* off = tabButton(root, k, false);
        // Templates are numbered from 1 without gaps: the first number that lacks its on or off
        // button ends the search, and later ones are not found.
        if (!on || !off) break;
        templates.emplace_back(on, off);
    }
    if (templates.empty()) return;
    engine::ui::Widget* first = templates[0].first;
    float margin = 64.f;
    // For buttons the margin is the distance from the frame's edge to the first tab, measured from
    // the middle: a frame 801 wide with the first tab at -337 gives 401 - 337 = 64. It has to be
    // taken before the frame is widened below.
    if (dynamic_cast<engine::ui::Button*>(first))
        margin = std::ceil(frame->getSize().width * 0.5f) - std::fabs(first->getPosition().x);
    const engine::Size frameSize = frame->getSize();
    const float newWidth = frameSize.width + getCorrectWidthByScreen();
    frame->setSize(engine::Size(newWidth, frameSize.height));
    const int usable = static_cast<int>(std::ceil(newWidth) - 2.f * margin);
    const int n = static_cast<int>(tabs.size());
    // The division drops a remainder, which the first tab takes over so that the row fills the
    // space exactly. With 972 usable and 5 tabs each gets 194 and the first 196: 196 + 4 * 194 =
    // 972.
    const int each = usable / n;
    const float y = first->getPosition().y;
    float x = frame->getPosition().x - usable * 0.5f;
    for (int i = 1; i <= n; ++i) {
        const TabParam& param = tabs[static_cast<std::size_t>(i - 1)];
        // A template index outside the list, negative ones included, falls back to the first pair.
        const std::size_t pair =
            param.templateIndex >= 0 && static_cast<std::size_t>(param.templateIndex) < templates.size()
                ? static_cast<std::size_t>(param.templateIndex)
                : 0;
        const int width = i == 1 ? each + usable % n : each;
        engine::ui::Widget* on = templates[pair].first->clone();
        engine::ui::Widget* off = templates[pair].second->clone();
        if (on && off) {
            root->addChild(on);
            root->addChild(off);
            // The clones get the same tab names as the templates, which are still in the bar. That
            // is why the pointers are handed over: a search by name could find a template instead.
            setupVariableTabButtonWithRename(screen, root, on, off, i, width, engine::Point(x, y), param);
        }
        // Advances even when a clone failed, so the other tabs keep their places.
        x += static_cast<float>(width);
    }
    // Only now, as every clone needed its template. From here on a search for a tab name meets
    // just the new buttons.
    for (const auto& t : templates) {
        t.first->removeFromParent();
        t.second->removeFromParent();
    }
}

// For buttons that already carry their tab names. One that is not found comes through as null and
// is skipped.
void UIUtil::setupVariableTabButton(GUIBase* screen, engine::ui::Widget* root, int index, int width,
                                    const engine::Point& position, const TabParam& param) {
    setupVariableTabButtonOne(screen, root, tabButton(root, index, true), width, position, true, param);
    setupVariableTabButtonOne(screen, root, tabButton(root, index, false), width, position, false, param);
}

void UIUtil::setupVariableTabButtonWithRename(GUIBase* screen, engine::ui::Widget* root, engine::ui::Widget* on,
                                              engine::ui::Widget* off, int index, int width,
                                              const engine::Point& position, const TabParam& param) {
    if (on) on->setName(tabName(index, true));
    if (off) off->setName(tabName(index, false));
    setupVariableTabButtonOne(screen, root, on, width, position, true, param);
    setupVariableTabButtonOne(screen, root, off, width, position, false, param);
}

// Sizes and places one button, then adds its icon, title and badge as children. They are added
// without removing earlier ones, so a button should pass through here once.
void UIUtil::setupVariableTabButtonOne(GUIBase*, engine::ui::Widget*, engine::ui::Widget* button, int width,
                                       const engine::Point& position, bool on, const TabParam& param) {
    if (!button) return;
    const float height = button->getSize().height;
    button->setSize(engine::Size(static_cast<float>(width), height));
    // Only x is taken from the given position; the button keeps the y of its layout.
    button->setPosition(engine::Point(position.x, button->getPosition().y));
    // Children are placed from the left edge at half height, so a button 194 wide has its middle
    // at (97, 0).
    const engine::Point centre(width * 0.5f, 0.f);
    engine::ui::ImageView* icon = nullptr;
    // Both sizes stay zero for a part that is missing, so the other part ends up within 1 of the
    // middle.
    engine::Size iconSize;
    const int iconID = on ? param.iconOn : param.iconOff;
    if (iconID != 0) {
        const char* frame = getIconTextureName(iconID);
        if (frame && hasFrame(frame)) icon = engine::ui::ImageView::create(frame, engine::ui::TextureResType::PLIST);
        if (icon) {
            icon->setPosition(centre);
            button->addChild(icon);
            iconSize = icon->getSize();
        }
    }
    engine::ui::Label* label = nullptr;
    engine::Size textSize;
    if (param.titleTextID) {
        label = engine::ui::Label::create("", GUIBase::kDefaultFontName, 26.f);
        if (label) {
            if (label->isHighResolution()) label->setFontSize(52.f);
            label->setColor(engine::Color3B::white());
            label->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
            label->setPosition(centre);
            button->addChild(label);
            // The label was made with an empty string, since this cache draws the decorated title.
            // Its sprite, scaled and less the forced padding, gives the text's real size for the
            // layout below; without a sprite the size stays zero.
            GUIStFont2Cache* cache = GUIBase::createGUIStFont2Cache(label, textOf(param.titleTextID).c_str());
            if (cache && cache->getLabelTTFDecoration() && cache->getLabelTTFDecoration()->getSprite()) {
                const engine::Size drawn = cache->getLabelTTFDecoration()->getSprite()->getContentSize();
                textSize = engine::Size(drawn.width * cache->getScaleX() - GUIBase::kForcePadding,
                                        drawn.height * cache->getScaleY() - GUIBase::kForcePadding);
            }
        }
    }
    // A tab with neither icon nor title ends here and so gets no badge either.
    if (!icon && !label) return;
    if (param.vertical) locateTabTextAndIconVertical(centre, icon, iconSize, label, textSize);
    else locateTabTextAndIconHorizontal(centre, icon, iconSize, label, textSize);
    if (param.badgeCount >= 1) {
        if (GUIBadge* badge = GUIBadge::create(0, param.badgeCount)) {
            badge->setName(cpTabBadgeName);
            const engine::Size b = badge->getSize();
            // Keeps the badge inside the right edge: with a button 194 by 60 and a badge 40 by 40
            // it goes to (194 - 30, -30 + 34), which is (164, 4).
            badge->setPosition(engine::Point(width - b.width * 0.75f, -height * 0.5f + b.height * 0.85f));
            button->addChild(badge);
        }
    }
}

void UIUtil::locateTabTextAndIconVertical(const engine::Point& centre, engine::Node* icon,
                                          const engine::Size& iconSize, engine::Node* label,
                                          const engine::Size& labelSize) {
    // Title above, icon below, the pair centred with a gap of 2. With an icon 30 high and a text
    // 20 high the icon goes 11 below the centre and the title 16 above it. Each part keeps its x.
    if (icon) icon->setPosition(engine::Point(icon->getPosition().x, centre.y - labelSize.height * 0.5f - 1.f));
    if (label) label->setPosition(engine::Point(label->getPosition().x, centre.y + iconSize.height * 0.5f + 1.f));
}

void UIUtil::locateTabTextAndIconHorizontal(const engine::Point& centre, engine::Node* icon,
                                            const engine::Size& iconSize, engine::Node* label,
                                            const engine::Size& labelSize) {
    // Icon left, title right, with the same gap of 2: an icon 30 wide and a text 80 wide go 41
    // left and 16 right of the centre, together covering -56 to 56.
    if (icon) icon->setPosition(engine::Point(centre.x - labelSize.width * 0.5f - 1.f, centre.y));
    if (label) label->setPosition(engine::Point(centre.x + iconSize.width * 0.5f + 1.f, centre.y));
}

// --- screens ------------------------------------------------------------------------------

void UIUtil::unhideUI(GUIBase* screen) {
    if (!screen) return;
    screen->restoreTouchPrio();
    screen->setVisible(true);
}

// Changes the touch priority as well as the visibility; unhideUI is the counterpart that restores
// both, so the two belong together.
void UIUtil::hideUI(GUIBase* screen) {
    if (!screen) return;
    screen->setTouchPriority(kHiddenTouchPriority);
    screen->setVisible(false);
}

// Makes a new widget at each call, which the caller has to attach. An unknown kind gives null, and
// addCyclingBalloons does not accept null entries, so filter before collecting.
engine::ui::Widget* UIUtil::getShopBoard(int kind) {
    switch (kind) {
        case 1: return GUIShopCheapSaleIcon::create();
        case 2: return GUIPrecedeIcon::create();
        case 3: return GUIShopLimitSaleIcon::create();
        case 4: return GUIShopSpecialSaleIcon::create();
        case 5: return GUIShopRecommendSaleIcon::create();
        default: return nullptr;
    }
}

engine::ui::Widget* UIUtil::createShopKanban(const char* model, const char* anm) {
    return GUIShopBalloonIcon::create(model, anm);
}

void UIUtil::addCyclingBalloons(engine::Node* holder, engine::ui::Widget* button,
                                const std::vector<engine::ui::Widget*>& balloons, const engine::Point& at) {
    if (!button || balloons.empty()) return;
    // Without a holder there is no cycle, and the balloons all stay on the button at the same
    // point. The cycle starts only after every balloon is registered and it has itself been added
    // to the holder.
    BadgeChangeAnime* cycle = holder ? BadgeChangeAnime::create() : nullptr;
    for (engine::ui::Widget* balloon : balloons) {
        balloon->setPosition(at);
        button->addChild(balloon);
        if (cycle) cycle->setBadge(balloon);
    }
    if (cycle) {
        holder->addChild(cycle);
        cycle->start();
    }
}

// --- leader selection ---------------------------------------------------------------------

namespace {

constexpr int kSelectLeaderSwitch = 522;

// The feature is on only for a value of exactly 1; when it is off, saving does nothing and loading
// gives 0.
bool selectLeaderOn() { return DataBase::MasterData::valueOf(kSelectLeaderSwitch) == 1; }

}  // namespace

void UIUtil::getLeaderSaveKey(int mode, std::string& out) { out = "LEADER_SELECT_" + std::to_string(mode); }

// Stores the leader at index 0 of a list padded with zeros to the full unit count.
// loadSelectLeader reads only index 0. Each mode has its own key, such as LEADER_SELECT_2 for mode
// 2.
void UIUtil::saveSelectLeader(int unitID, int mode) {
    if (!selectLeaderOn()) return;
    Json::Value list(Json::arrayValue);
    list.append(unitID);
    while (list.size() < static_cast<Json::ArrayIndex>(kMaxBattleUnitCountPerUser)) list.append(0);
    std::string key;
    getLeaderSaveKey(mode, key);
    Util::SaveData::setJson(kSelectLeaderRecord, key.c_str(), list);
    Util::SaveData::save();
}

// A leader the player no longer owns is forgotten for its own mode only: the
// other modes' choices stay.
int UIUtil::loadSelectLeader(int mode) {
    if (!selectLeaderOn()) return 0;
    std::string key;
    getLeaderSaveKey(mode, key);
    const Json::Value* list = Util::SaveData::getJson(kSelectLeaderRecord, key.c_str());
    // Nothing usable saved: returns without touching the save data.
    if (list == nullptr || !list->isArray() || list->empty()) return 0;
    const Json::Value& first = (*list)[0];
    const int unitID = first.isInt() ? first.asInt() : 0;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    // Call this once the player's units are loaded, as an id not found among them is erased below.
    // A stored 0 or a value that is not an int is erased in the same way.
    if (unitID != 0 && player && player->getDeckInfo().mUnits.getByUnitID(unitID)) return unitID;
    if (Json::Value* record = Util::SaveData::get(kSelectLeaderRecord)) {
        // removeMember is only valid on an object, hence the test.
        if (record->isObject()) record->removeMember(key);
    }
    Util::SaveData::save();
    return 0;
}

liblabelttfdecoration::LabelTTFDecorationCache* UIUtil::createLabelDecorationCache(
    const char* text, float size, const std::function<void(liblabelttfdecoration::LabelTTFDecorationCache&)>& decorate) {
    const std::string shown = text ? text : "";
    // Made empty (nothing to draw), the text comes with every setting in place.
    auto* label = liblabelttfdecoration::LabelTTFDecorationCache::create("", "Helvetica-Bold", size);
    if (!label) return nullptr;
    label->setFontFillColor(engine::Color3B(255, 255, 255), false);
    label->enableStroke(engine::Color3B(40, 30, 20), size / 12.f, shown.empty());
    // The caller's decoration runs after the default fill and stroke, so it can override them, and
    // before the text is set.
    if (decorate) decorate(*label);
    label->setString(shown.c_str());
    label->setAnchorPoint(engine::Point(0.5f, 0.5f));
    return label;
}

// --- shortage dialogs ---------------------------------------------------------------------

namespace {

engine::Node* guiLayer() {
    MainController* town = MainController::mpInstance;
    return town ? town->getGUILayer() : nullptr;
}

// Makes no dialog without a GUI layer, so the create functions below can pass guiLayer() on once
// they hold a dialog. They return null when the town or its layer is not there.
UILackDialog* newLackDialog() { return guiLayer() ? UILackDialog::create() : nullptr; }

UITextDialog* openTextDialog(const char* dialogID, engine::Ref* target, UIDialogBase::SEL_DialogButton callback) {
    engine::Node* layer = guiLayer();
    return layer ? UITextDialog::createAndOpen(dialogID, layer, target, callback) : nullptr;
}

}  // namespace

UILackDialog* UIUtil::createShortageFoodDlg(int food, int rubies, const char* title, engine::Ref*,
                                            UIDialogBase::SEL_DialogButton) {
    UILackDialog* dialog = newLackDialog();
    if (dialog) dialog->foodOpen("DLT_MSG_cnfm_ruby_shortage_food", title, food, rubies, guiLayer());
    return dialog;
}

UILackDialog* UIUtil::createShortageKeenDlg(int keen, int rubies, const char* title, engine::Ref*,
                                            UIDialogBase::SEL_DialogButton) {
    UILackDialog* dialog = newLackDialog();
    if (dialog) dialog->keenOpen("DLT_MSG_cnfm_ruby_shortage_keen", title, keen, rubies, guiLayer());
    return dialog;
}

UILackDialog* UIUtil::createShortageKeenFoodDlg(int keen, int food, int rubies, const char* title, engine::Ref*,
                                                UIDialogBase::SEL_DialogButton) {
    UILackDialog* dialog = newLackDialog();
    if (dialog)
        dialog->customOpen("DLT_MSG_cnfm_ruby_shortage_kf", title, keen, food, 0, rubies, guiLayer(), false, false);
    return dialog;
}

UILackDialog* UIUtil::createShortageRubyDlg(int missingRubies, const char* title, engine::Ref*,
                                            UIDialogBase::SEL_DialogButton) {
    UILackDialog* dialog = newLackDialog();
    if (dialog) dialog->shopOpen("DLT_MSG_cnfm_go_shop", title, missingRubies, guiLayer(), false);
    return dialog;
}

UILackDialog* UIUtil::createShortageTicketDlg(int ticketKind, int rubies, const char* title, engine::Ref*,
                                              UIDialogBase::SEL_DialogButton) {
    UILackDialog* dialog = newLackDialog();
    if (dialog) dialog->ticketOpen("DLT_MSG_cnfm_ruby_shortage_ticket", title, ticketKind, 1, rubies, guiLayer());
    return dialog;
}

UILackDialog* UIUtil::createShortage2KindsDlg(int typeA, int countA, int typeB, int countB, int rubies,
                                              int medalsHeld, const char* title, engine::Ref*,
                                              UIDialogBase::SEL_DialogButton) {
    UILackDialog* dialog = newLackDialog();
    if (dialog)
        dialog->item2KindsOpen("DLT_MSG_cnfm_ruby_shortage_k2", title, {countA, typeA}, {countB, typeB}, rubies,
                               medalsHeld, guiLayer(), false, false);
    return dialog;
}

UITrophyTicketLackDialog* UIUtil::createShortageTrophyTicketDlg(int rubiesFirst, int rubiesSecond, int bonusPoints,
                                                                bool single, const char* title, engine::Ref*,
                                                                UIDialogBase::SEL_DialogButton) {
    UITrophyTicketLackDialog* dialog = guiLayer() ? UITrophyTicketLackDialog::create() : nullptr;
    if (dialog)
        dialog->ticketOpen("DLT_MSG_cnfm_ruby_shortage_ticket", title, 1, rubiesFirst, rubiesSecond, bonusPoints,
                           single, guiLayer());
    return dialog;
}

UITextDialog* UIUtil::createShortageDMedalDlg(int, const char*, engine::Ref* target,
                                              UIDialogBase::SEL_DialogButton callback) {
    return openTextDialog("DLT_MSG_shortage_dmedal", target, callback);
}

UITextDialog* UIUtil::createShortageRareBuguCouponDlg(int, const char*, engine::Ref* target,
                                                      UIDialogBase::SEL_DialogButton callback) {
    return openTextDialog("DLT_MSG_shortage_rare_bugu_coupon", target, callback);
}

UITextDialog* UIUtil::createShortageKibidangoDlg(int, const char*, engine::Ref* target,
                                                 UIDialogBase::SEL_DialogButton callback) {
    return openTextDialog("DLT_MSG_shortage_kibidango", target, callback);
}

UITextDialog* UIUtil::createShortageCPDlg(int points, int rubies, const char*, engine::Ref* target,
                                          UIDialogBase::SEL_DialogButton callback) {
    return createShortageDlg("DLT_MSG_cnfm_ruby_shortage_cp", points, rubies, target, callback);
}

// The message's format comes from the text tables: its first "%d" takes the
// count and nothing of it is ever handed to printf.
UITextDialog* UIUtil::createShortageDlg(const char* dialogID, int count, int rubies, engine::Ref* target,
                                        UIDialogBase::SEL_DialogButton callback) {
    UITextDialog* dialog = openTextDialog(dialogID, target, callback);
    if (!dialog) return nullptr;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    // The flag is set when the price is above what the player holds: 50 against 30 sets it, 50
    // against 50 does not. Without a player it stays false.
    dialog->setRubyCount(rubies, player && rubies > player->getRubyCount(), 0);
    std::string message;
    // The dialog is already open with the raw text, which is replaced here. A text without "%d" is
    // shown unchanged, as replaceString fills message either way.
    replaceString(textOf(dialogID), "%d", std::to_string(count), message);
    dialog->setMsgStr(message);
    return dialog;
}

// Puts a unit's model into the holder and returns it, or null with the holder unchanged. The extra
// parts go into the create info first, because the model is built from it.
engine::Node* UIUtil::addUnitModel(engine::ui::Widget* holder, int unitID,
                                   const std::vector<std::pair<std::string, int>>& parts) {
    if (!holder) return nullptr;
    AEAnm::CreateInfo info;
    ObjLocator::initMyUnitCreateInfo(info, unitID);
    for (const auto& [part, index] : parts) info.addEquipItem(part, index);
    GUIAEAnm* model = GUIAEAnm::create(info, "std", 0, false);
    if (!model) return nullptr;
    const DataBase::MasterUnitParameter* param =
        DataBase::MasterData::sharedMasterData()->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitID, true);
    // menuScale is a percentage: 80 gives a scale of 0.8.
    model->setScale(static_cast<float>(param->menuScale) / 100.f);
    holder->addChild(model);
    // The holder's own picture is made transparent only once a model has taken its place.
    holder->setOpacity(0);
    return model;
}

}  // namespace CslTown
