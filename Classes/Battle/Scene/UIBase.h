#pragma once
// The base of every panel laid over the battle field and of the result
// screens: a GUIBase screen whose name is the prefix of its widget names in
// input events. It adds the pieces the battle panels share: sprite-letter
// number and text labels in one font type per panel, decorated or plain
// label texts, gauge texts, buttons that grey out with their children,
// animation icons on layout widgets, and the user row that shows a player.

#include <cstdint>
#include <string>

#include "GUI/GUIBase.h"
#include "Util/LabelASFont.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace AEAnm {
class CreateInfo;
}
namespace DataBase {
class UserInfo;
}
namespace engine {
namespace ui {
class Widget;
}
}  // namespace engine
class GUIAEAnm;

namespace BtlClient {

// The value one user row shows.
struct UIUserListParam {
    UIUserListParam() = default;
    explicit UIUserListParam(const DataBase::UserInfo& user) { setWithUserInfo(user); }
    // Copies the ID, the name, the leader unit's name and ID and the castle
    // level; `iconFacesLeft` stays.
    void setWithUserInfo(const DataBase::UserInfo& user);

    uint32_t userID = 0;
    std::string userName;
    std::string leaderUnitName;
    int leaderUnitID = 0;
    int castleLevel = 0;
    bool iconFacesLeft = false;
};

class UIBase : public GUIBase {
public:
    static constexpr int kDefaultFontType = 1;
    static constexpr int kAnmIconZOrder = 10;
    static constexpr const char* kRefusalButton = "button_refusal";

    // The panel's name: its screen name and the prefix of its widget names.
    virtual const char* getUIBaseName() const = 0;

    // --- labels: a missing widget gives -1 (or false) and changes nothing
    // Decorated: a layout label becomes a decorated text (fitted to the label
    // box when stretched); without such a label the text goes to the named
    // label with a black stroke. Plain: shadowed text, shrunk to the box when
    // stretched.
    bool setLabelWithParent(engine::ui::Widget* parent, const char* labelName, const char* text, bool decorated,
                            bool stretch);
    bool setLabelWithParent(const char* parentName, const char* labelName, const char* text, bool decorated,
                            bool stretch);
    int addLabelASValue(engine::ui::Widget* widget, const char* labelName, int value);
    // Signed: "+%d" from 1 up, "%d" otherwise.
    int addLabelASValueColor(engine::ui::Widget* widget, const char* labelName, int value,
                             const engine::Color3B& colour, bool isSigned);
    int addLabelASValueColor(const char* widgetName, const char* labelName, int value, const engine::Color3B& colour,
                             bool isSigned);
    int addLabelASString(engine::ui::Widget* widget, const char* labelName, const char* text);
    int addLabelASString(const char* widgetName, const char* labelName, const char* format, ...)
        __attribute__((format(printf, 4, 5)));
    void setLabelASValue(int index, int value, bool isSigned);
    void setLabelASString(int index, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // The value, "/" and the maximum while value < maximum; else the full text.
    static void MakeGaugeLabelStr(std::string& out, int value, int maximum, const std::string& fullText);
    // -1, adding nothing, when the gauge text is empty.
    int addGaugeLabelASValueColor(engine::ui::Widget* widget, const char* labelName, int value, int maximum,
                                  const std::string& fullText, const engine::Color3B& colour);
    int addGaugeLabelASValueColor(const char* widgetName, const char* labelName, int value, int maximum,
                                  const std::string& fullText, const engine::Color3B& colour);
    void setGaugeLabelASValue(int index, int value, int maximum, const std::string& fullText);
    void setASFontType(Util::LabelASFont::FontType type) { asFontType = type; }
    void resetASFontType() { asFontType = kDefaultFontType; }
    Util::LabelASFont::FontType getASFontType() const { return asFontType; }

    // --- buttons and opacity
    // Bright and touchable by the flag; the children white or grey (128).
    bool setButtonBrightAndPushEnabled(const char* buttonName, bool enabled, bool tintChildren = true);
    bool setOpacityByNameRec(engine::ui::Widget* widget, const char* name, uint8_t opacity);

    // --- animation icons
    bool setAnmNodeIcon(engine::ui::Widget* parent, const char* imageViewName, const char* modelName,
                        const char* anmName, const engine::Point& offset, bool randomFrame);
    bool setAnmNodeIcon(const char* imageViewName, const char* modelName, const char* anmName,
                        const engine::Point& offset);
    GUIAEAnm* createGUIAEAnm(engine::ui::Widget* widget, const char* modelName, const char* anmName, bool loop,
                             const engine::Point& position);
    GUIAEAnm* createGUIAEAnm(engine::ui::Widget* widget, const char* childName, const char* modelName,
                             const char* anmName, bool loop, const engine::Point& position);
    GUIAEAnm* createGUIAEAnm(const char* childName, const char* modelName, const char* anmName, bool loop,
                             const engine::Point& position);

    // --- user rows
    // An empty refusal-button name hides the row's refusal button and takes
    // its touch away; a name shows it under that name.
    void setUserListToWidget(engine::ui::Widget* row, const UIUserListParam& param,
                             const std::string& refusalButtonName = std::string());
    void setUserListToWidgetOfEmpty(engine::ui::Widget* row);
    // The row's refusal button, looked up as it was registered.
    engine::ui::Widget* getRefusalButton(engine::ui::Widget* row) const;

    // --- other
    // False for 0 and for the signed-in player; else the friend list's answer.
    static bool IsFriend(uint32_t userID);
    static std::string IntToString(int value);
    static const char* getConstText(const char* textID);
    // A creation request for the signed-in player's own unit of that ID with
    // what it wears; false (request untouched) without player or unit.
    static bool MakeMyUnitCreateInfo(AEAnm::CreateInfo& createInfo, int unitID);

protected:
    UIBase();
    UIBase(const std::string& name, const std::string& layoutFile, const engine::Point& position, int zOrder,
           int touchPriority, EGUIOpenEffect openEffect);
    engine::ui::Widget* findWidget(const char* name) const;

private:
    // The layout label replaced by a decorated text under the same name.
    static bool replaceWithDecoratedText(engine::ui::Widget* label, const char* text, bool stretch);
    static std::string signedText(int value, bool isSigned);

    Util::LabelASFont::FontType asFontType = kDefaultFontType;
};

}  // namespace BtlClient
