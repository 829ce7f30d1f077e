/*
 * Gives the battle panels their shared building blocks: sprite-letter labels, decorated text,
 * buttons, animation icons and the rows that show a player. Overloads that take a widget name
 * resolve it through findWidget from the panel's root and pass the result on, so a name that is
 * not found arrives as null and is turned away there. Labels are added once and then changed
 * through the index they returned, with -1 standing for "no label". The font type in asFontType
 * applies to labels added after it is set, so a caller that changes it must put it back.
 */
#include "Battle/Scene/UIBase.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "Animation/AnmNode.h"
#include "Animation/BattleCreateInfo.h"
#include "Animation/CreateInfo.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UnitInfo.h"
#include "GUI/GUINode.h"
#include "GUI/Text/GUIStFont2Cache.h"
#include "GUI/Text/LabelTTFDecorationTextDefinition.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "GUI/Widgets/UnitIcon.h"
#include "Util/TextManager.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace BtlClient {

namespace {

// vsnprintf stops at this size, so a formatted label text holds at most 511 bytes plus the
// terminator; a longer result is cut, not overrun.
constexpr size_t kFormatBuffer = 512;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kGrey(128, 128, 128);

}  // namespace

// The texts are copied into the param's own strings, so the param can outlive the user record it
// was filled from.
void UIUserListParam::setWithUserInfo(const DataBase::UserInfo& user) {
    userID = user.userID;
    userName = user.name;
    leaderUnitName = user.leaderCustomName;
    leaderUnitID = user.leaderUnitID;
    castleLevel = user.castleLv;
}

// asFontType gets kDefaultFontType from its initializer in the class, the same state the other
// constructor leaves.
UIBase::UIBase() = default;

UIBase::UIBase(const std::string& name, const std::string& layoutFile, const engine::Point& position, int zOrder,
               int touchPriority, EGUIOpenEffect openEffect)
    : GUIBase(name, layoutFile, position, zOrder, touchPriority, openEffect) {
    resetASFontType();
}

// The search always starts at the panel's root widget. Where a name may occur once per row, start
// from the row with getChildByNameRec instead, as the user rows do.
engine::ui::Widget* UIBase::findWidget(const char* name) const { return getChildByNameRec(mpRootWidget, name); }

// With isSigned, 5 gives "+5", 0 gives "0" and -3 gives "-3"; without it, 5 gives "5". The longest
// int text, "-2147483648", fits the buffer with room to spare.
std::string UIBase::signedText(int value, bool isSigned) {
    char text[32];
    std::snprintf(text, sizeof text, isSigned && value >= 1 ? "+%d" : "%d", value);
    return text;
}

// --- labels

bool UIBase::replaceWithDecoratedText(engine::ui::Widget* label, const char* text, bool stretch) {
    // Each check that can fail comes before the layout label is touched, so a false return leaves
    // the panel as it was. A null label is caught here too, because the cast of null is null.
    auto* layoutLabel = dynamic_cast<engine::ui::Label*>(label);
    engine::Node* parent = label ? label->getParent() : nullptr;
    if (layoutLabel == nullptr || parent == nullptr) return false;
    auto* definition = liblabelttfdecoration::LabelTTFDecorationTextDefinition::create();
    if (definition == nullptr) return false;
    definition->m_fontSize = layoutLabel->getFontSize();
    definition->m_strokeEnabled = true;
    definition->m_strokeColor = engine::Color4F(0, 0, 0, 1);
    GUIStFont2Cache* decorated = GUIStFont2Cache::create(definition);
    if (decorated == nullptr) return false;
    decorated->setText(text ? text : "");
    decorated->setName(layoutLabel->getName());
    decorated->setPosition(layoutLabel->getPosition());
    decorated->setAnchorPoint(layoutLabel->getAnchorPoint());
    decorated->setVisible(layoutLabel->isVisible());  // a hidden label's text stays hidden until it is shown
    if (stretch) {
        // Fitted to the label box in both directions.
        const engine::Size box = layoutLabel->getSize();
        // Measured after setText, since the scale depends on the drawn text. A box 120 wide with
        // text drawn 150 wide gives a scale of 0.8; text drawn 60 wide gives 2.0, so short text is
        // widened as well. A zero size on either side skips that axis and avoids a division by
        // zero.
        const engine::Size drawn = decorated->getVirtualRendererSize();
        if (box.width > 0 && drawn.width > 0) decorated->setScaleX(box.width / drawn.width);
        if (box.height > 0 && drawn.height > 0) decorated->setScaleY(box.height / drawn.height);
    }
    // Everything needed from the layout label is read before it is removed, because removal may
    // destroy it. A pointer to the old label that a caller still holds must not be used after
    // this; look the name up again.
    const int z = layoutLabel->getLocalZOrder();
    layoutLabel->removeFromParent();
    parent->addChild(decorated, z);
    return true;
}

bool UIBase::setLabelWithParent(engine::ui::Widget* parent, const char* labelName, const char* text, bool decorated,
                                bool stretch) {
    // A missing parent or label name is refused, while a null text is accepted and clears the
    // label.
    if (parent == nullptr || labelName == nullptr) return false;
    if (text == nullptr) text = "";
    if (decorated) {
        engine::ui::Widget* child = getChildByNameRec(parent, labelName);
        // The type of the child picks the way: a layout Label is swapped for a decorated node, and
        // anything else, including a child that was not found, goes to the stroke calls below,
        // which search by name themselves.
        if (dynamic_cast<engine::ui::Label*>(child) != nullptr) return replaceWithDecoratedText(child, text, stretch);
        if (stretch) return setLabelTextWithStretch(parent, labelName, text, true, true, true, true, false) != nullptr;
        return setLabelText(parent, labelName, text, true, kBlack, 1.f);
    }
    if (stretch) return setLabelTextWithStretch(parent, labelName, text, true, true, true, false, false) != nullptr;
    return setLabelText(parent, labelName, text, true, kWhite, 0.f);
}

bool UIBase::setLabelWithParent(const char* parentName, const char* labelName, const char* text, bool decorated,
                                bool stretch) {
    // An unknown parent name becomes a null parent, which the other overload answers with false.
    return setLabelWithParent(findWidget(parentName), labelName, text, decorated, stretch);
}

// The plain form: white and without a plus sign. Keep the returned index, as setLabelASValue needs
// it for later changes.
int UIBase::addLabelASValue(engine::ui::Widget* widget, const char* labelName, int value) {
    return addLabelASValueColor(widget, labelName, value, kWhite, false);
}

// An unsigned value is added as "0" and then set through setLabelValue, while a signed one goes in
// as finished text because of its plus sign. Later updates should pass the same isSigned to
// setLabelASValue, or the label changes from one form to the other.
int UIBase::addLabelASValueColor(engine::ui::Widget* widget, const char* labelName, int value,
                                 const engine::Color3B& colour, bool isSigned) {
    if (widget == nullptr) return -1;
    if (!isSigned) {
        const int index = addLabelASWithWidget(widget, labelName, "0", asFontType, 0, colour);
        if (index >= 0) setLabelValue(index, value);
        return index;
    }
    return addLabelASWithWidget(widget, labelName, signedText(value, true).c_str(), asFontType, 0, colour);
}

int UIBase::addLabelASValueColor(const char* widgetName, const char* labelName, int value,
                                 const engine::Color3B& colour, bool isSigned) {
    return addLabelASValueColor(findWidget(widgetName), labelName, value, colour, isSigned);
}

// The text is taken as it stands, so a percent sign in it is harmless. A null text adds an empty
// label, which can be filled later through its index.
int UIBase::addLabelASString(engine::ui::Widget* widget, const char* labelName, const char* text) {
    if (widget == nullptr) return -1;
    return addLabelASWithWidget(widget, labelName, text ? text : "", asFontType, 0);
}

// The type of the first argument decides between the overloads: with a widget name, the third
// argument is a printf format. Text from the text table should therefore go through "%s", as
// UIReplay does for its speed label.
int UIBase::addLabelASString(const char* widgetName, const char* labelName, const char* format, ...) {
    char text[kFormatBuffer];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return addLabelASString(findWidget(widgetName), labelName, text);
}

// A negative index is ignored, so a caller may store the -1 of a failed add and update it without
// a check.
void UIBase::setLabelASValue(int index, int value, bool isSigned) {
    if (index < 0) return;
    if (isSigned) setLabelString(index, signedText(value, true).c_str());
    else setLabelValue(index, value);
}

void UIBase::setLabelASString(int index, const char* format, ...) {
    // Tested before the arguments are formatted, so an update of a label that was never added
    // costs nothing.
    if (index < 0) return;
    char text[kFormatBuffer];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    setLabelString(index, text);
}

// With a maximum of 10, a value of 3 gives "3/10", while 10 and 12 both give fullText. A maximum
// of 0 counts as full for any value from 0 up.
void UIBase::MakeGaugeLabelStr(std::string& out, int value, int maximum, const std::string& fullText) {
    if (value < maximum) out = std::to_string(value) + "/" + std::to_string(maximum);
    else out = fullText;
}

// An empty text can only come from a full gauge whose fullText is empty. No label exists after
// that, so updates through the returned -1 do nothing, even once the value drops below the
// maximum.
int UIBase::addGaugeLabelASValueColor(engine::ui::Widget* widget, const char* labelName, int value, int maximum,
                                      const std::string& fullText, const engine::Color3B& colour) {
    std::string text;
    MakeGaugeLabelStr(text, value, maximum, fullText);
    if (text.empty() || widget == nullptr) return -1;
    return addLabelASWithWidget(widget, labelName, text.c_str(), asFontType, 0, colour);
}

int UIBase::addGaugeLabelASValueColor(const char* widgetName, const char* labelName, int value, int maximum,
                                      const std::string& fullText, const engine::Color3B& colour) {
    return addGaugeLabelASValueColor(findWidget(widgetName), labelName, value, maximum, fullText, colour);
}

// Unlike the add, this accepts an empty text: a gauge that fills up with an empty fullText has its
// existing label blanked, and the index stays good for the next change.
void UIBase::setGaugeLabelASValue(int index, int value, int maximum, const std::string& fullText) {
    if (index < 0) return;
    std::string text;
    MakeGaugeLabelStr(text, value, maximum, fullText);
    setLabelString(index, text.c_str());
}

// --- buttons and opacity

bool UIBase::setButtonBrightAndPushEnabled(const char* buttonName, bool enabled, bool tintChildren) {
    engine::ui::Widget* button = findWidget(buttonName);
    if (button == nullptr) return false;
    // Look and touch follow the same flag, so a button that looks disabled cannot be pressed
    // either.
    button->setBright(enabled);
    button->setTouchEnabled(enabled);
    if (tintChildren) {
        // Labels and icons inside the button are tinted one by one with their own children. Pass
        // tintChildren as false when they carry colours that must survive, because enabling sets
        // them to white and not to their earlier colour.
        for (engine::ui::Widget* child : button->getWidgetChildren()) setColorAll(child, enabled ? kWhite : kGrey);
    }
    return true;
}

bool UIBase::setOpacityByNameRec(engine::ui::Widget* widget, const char* name, uint8_t opacity) {
    engine::ui::Widget* target = getChildByNameRec(widget, name);
    if (target == nullptr) return false;
    target->setOpacity(opacity);
    return true;
}

// --- animation icons

bool UIBase::setAnmNodeIcon(engine::ui::Widget* parent, const char* imageViewName, const char* modelName,
                            const char* anmName, const engine::Point& offset, bool randomFrame) {
    // Null both when no child has the name and when the child is not an ImageView.
    auto* view = dynamic_cast<engine::ui::ImageView*>(getChildByNameRec(parent, imageViewName));
    if (view == nullptr) return false;
    GUIAEAnm* icon = GUIAEAnm::createWithoutInfo(modelName, anmName, 0);
    if (icon == nullptr || icon->getAnmNode() == nullptr) return false;
    // Lets several icons of the same animation start at different frames, so they need not move in
    // step.
    if (randomFrame) icon->getAnmNode()->setRandomFrame();
    icon->setPosition(view->getPosition() + offset);
    view->addChild(icon, kAnmIconZOrder);
    return true;
}

bool UIBase::setAnmNodeIcon(const char* imageViewName, const char* modelName, const char* anmName,
                            const engine::Point& offset) {
    return setAnmNodeIcon(mpRootWidget, imageViewName, modelName, anmName, offset, false);
}

// The widget owns the animation once it is added, so the returned pointer is only good while the
// widget keeps it. An animation without a node is still added and returned; just the loop setting
// is skipped.
GUIAEAnm* UIBase::createGUIAEAnm(engine::ui::Widget* widget, const char* modelName, const char* anmName, bool loop,
                                 const engine::Point& position) {
    if (widget == nullptr) return nullptr;
    GUIAEAnm* anm = GUIAEAnm::createWithoutInfo(modelName, anmName, 0);
    if (anm == nullptr) return nullptr;
    if (anm->getAnmNode()) anm->getAnmNode()->setAnmLoopEnabled(loop);
    anm->setPosition(position);
    widget->addChild(anm);
    return anm;
}

// A child that is not found under the widget reaches the first overload as null, and the result is
// nullptr.
GUIAEAnm* UIBase::createGUIAEAnm(engine::ui::Widget* widget, const char* childName, const char* modelName,
                                 const char* anmName, bool loop, const engine::Point& position) {
    return createGUIAEAnm(getChildByNameRec(widget, childName), modelName, anmName, loop, position);
}

GUIAEAnm* UIBase::createGUIAEAnm(const char* childName, const char* modelName, const char* anmName, bool loop,
                                 const engine::Point& position) {
    return createGUIAEAnm(findWidget(childName), modelName, anmName, loop, position);
}

// --- user rows

engine::ui::Widget* UIBase::getRefusalButton(engine::ui::Widget* row) const {
    // The name with the panel's prefix is tried first, as in "<panel>.button_refusal", then the
    // bare name. Both searches stay inside the row, so one row never gets another row's button.
    const std::string registered = std::string(getUIBaseName()) + "." + kRefusalButton;
    if (engine::ui::Widget* button = getChildByNameRec(row, registered)) return button;
    return getChildByNameRec(row, kRefusalButton);
}

void UIBase::setUserListToWidget(engine::ui::Widget* row, const UIUserListParam& param,
                                 const std::string& refusalButtonName) {
    if (row == nullptr) return;
    setLabelWithParent(row, "user_name", param.userName.c_str(), false, true);
    if (engine::ui::Widget* unit = getChildByNameRec(row, "unit")) {
        if (GUIUnitIcon* icon =
                GUIUnitIcon::create(param.leaderUnitID, param.leaderUnitName.c_str(), 0, 0, !param.iconFacesLeft, 0))
            unit->addChild(icon);
    }
    // Levels start at 1; 0, the default of UIUserListParam, means there is no castle to show.
    if (param.castleLevel < 1) {
        setVisibility(row, "icon_castle", false);
    } else {
        // A row filled again shows the level it hid before.
        setVisibility(row, "icon_castle", true);
        // The level is drawn in the default font whatever the panel has chosen. The panel's own
        // type is put back afterwards, so labels it adds later are not affected; a return added
        // between these lines would break that.
        const Util::LabelASFont::FontType kept = asFontType;
        asFontType = kDefaultFontType;
        addLabelASString(row, "NL_lv", getConstText("UI_TXT_LV"));
        addLabelASValue(row, "SL_lv_number", param.castleLevel);
        asFontType = kept;
    }
    // The signed-in player's own row shows no friend mark, because IsFriend answers false for that
    // ID.
    setVisibility(row, "icon_friend", IsFriend(param.userID));
    if (engine::ui::Widget* button = getRefusalButton(row)) {
        if (!refusalButtonName.empty()) {
            button->setVisible(true);
            button->setTouchEnabled(true);
            setLabelWithParent(button, "text_refusal", getConstText("BTLUI_TMT_TABLE_BTN_REJECT"), true, false);
            // The caller picks the name, so each row's button can be told apart by name when it is
            // pressed.
            button->setName(refusalButtonName);
        } else {
            button->setVisible(false);
            button->setTouchEnabled(false);
        }
    }
}

// The waiting row must set or hide the same parts that setUserListToWidget fills, or details of a
// player shown there before would stay. A part added to one of the two belongs in the other as
// well.
void UIBase::setUserListToWidgetOfEmpty(engine::ui::Widget* row) {
    if (row == nullptr) return;
    setLabelWithParent(row, "user_name", getConstText("BTLUI_TMT_TABLE_USERLIST_WAITING"), false, true);
    if (engine::ui::Widget* unit = getChildByNameRec(row, "unit")) {
        if (GUIUnitIcon* icon = GUIUnitIcon::create(0, "", 0, 0, true, 0)) unit->addChild(icon);
    }
    setVisibility(row, "icon_castle", false);
    setVisibility(row, "icon_friend", false);
    if (engine::ui::Widget* button = getRefusalButton(row)) {
        button->setVisible(false);
        button->setTouchEnabled(false);
    }
}

// --- other

bool UIBase::IsFriend(uint32_t userID) {
    // 0 stands for no user. Both simple cases are settled before the player data is needed, and
    // without player data the answer is false.
    if (userID == 0 || userID == CslTown::GetCurrentUserID()) return false;
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    return player != nullptr && player->isFriend(userID);
}

std::string UIBase::IntToString(int value) { return std::to_string(value); }

// Without a text manager the result is an empty string and not null, so it can go straight into a
// "%s".
const char* UIBase::getConstText(const char* textID) {
    Util::TextManager* texts = Util::TextManager::getInstance();
    return texts ? texts->getText(textID) : "";
}

bool UIBase::MakeMyUnitCreateInfo(AEAnm::CreateInfo& createInfo, int unitID) {
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    if (player == nullptr) return false;
    const CslTown::UnitInfo* own = player->getDeckInfo().mUnits.getByUnitID(unitID);
    // Up to here createInfo has not been touched, which keeps the promise that a false return
    // leaves the request as it was.
    if (own == nullptr) return false;
    DataBase::UnitInfo unit;
    unit.setMasterData(unitID, 1, 1, DataBase::MasterData::sharedMasterData());
    // Both lists are emptied after setMasterData and before the loop, so the unit ends up with
    // just the pieces the player's own unit wears. Clearing later would throw those away.
    unit.clearMadeBugu();
    unit.clearEquipBugu();
    std::vector<const DataBase::MasterUnitBugu*> worn;
    own->getEquipBuguList(worn);
    for (const DataBase::MasterUnitBugu* bugu : worn) {
        if (bugu) unit.appendEquipBugu(bugu->bguID);
    }
    Battle::MakeAEAnmCreateInfo(createInfo, &unit, true, false);
    return true;
}

}  // namespace BtlClient
