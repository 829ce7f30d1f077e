#pragma once
// The building menu: the pop-up row of buttons a tapped building opens, on
// "cbd_template.ExportJson" under the building's widget prefix (its key, such
// as "CsltBar"). Its head shows the building's icon, name and level and an
// information button; under it all lies the catcher "<key>.close", on which a
// touch beside the buttons is released; its row holds one
// button per ButtonInfo, named with the row's widget name (or the lock widget
// name while the row's worker is not hired), so the building's controller
// polls the input manager for those names. The back key only sets a flag the
// controller reads.
//
// The seven buildings' button tables are data here too: each building's rows
// in table order, its finish-now row (ID 23) and the two separate rows among
// them, picked by ID.

#include <initializer_list>
#include <string>
#include <vector>

#include "GUI/GUIBase.h"

namespace CslTown {

class BldgUI : public GUIBase {
public:
    static constexpr const char* kLayoutFile = "cbd_template.ExportJson";
    static constexpr int kTouchPriority = 30;
    static constexpr const char* kBadgeName = "bldguiBadge";
    static constexpr const char* kBadge2Name = "bldguiBadge2";
    static inline const engine::Point kBadgePoint{64.f, 96.f};
    static inline const engine::Point kBadge2Point{32.f, 96.f};
    static inline const engine::Point kExclamationPoint{64.f, 64.f};
    // A locked button's castle level, in sprite letters.
    static constexpr const char* kLockLvLabel = "SL_LV";
    static constexpr const char* kLockNumberLabel = "NL_number";
    // The function's icon in the button's "icon_root", and the info button's mark.
    static constexpr const char* kIconImage = "icon_image";
    static constexpr const char* kInfoAnm = "info_anm";
    static constexpr const char* kCaption = "name";
    // The row's template button (under the key once the layout is set up)
    // and the panel the row is laid out in.
    static constexpr const char* kButtonTemplate = "func_button";
    static constexpr const char* kButtonList = "null";
    // A catcher as large as the window under the menu: a touch beside the
    // buttons is released on it, and the controller closes the menu.
    static constexpr const char* kCloseCatcher = "close";
    // A button's character place and the pieces it holds.
    static constexpr const char* kCharacterPlace = "unit";
    static constexpr const char* kPlainCharacter = "icon_anm_chara";
    static constexpr const char* kBigCharacterModel = "MENU_main";
    static constexpr const char* kBigCharacterAnm = "def01";
    static inline const engine::Point kCharacterPoint{0.f, -56.f};
    static inline const engine::Point kUnitModelPoint{0.f, -6.f};
    // A button's picture that shows a unit's icon and name, by this name.
    static constexpr const char* kUnitIconPicture = "GUIAEAnmWithUnitIcon";
    static constexpr int kCoolTimeResetItem = 46;
    // The buttons stand side by side, each the template's whole width from
    // the next, centred in the row.
    static constexpr const char* kNoticeLockPanel = "text_lock";
    // Each notice panel holds a label of its own name. The treasure's is
    // "note": the vault puts its cool-down label "text_treasure" on the button.
    static constexpr const char* kNoticeTreasurePanel = "note";
    static constexpr int kDarkStrength = 208;
    // The title line's widget and its pieces, laid out at this height in it.
    static constexpr const char* kTitleHead = "head";
    static constexpr float kTitleY = 30.f;
    static constexpr float kTitleStroke = 2.f;
    enum { TAG_TITLE_ICON = 1, TAG_TITLE_NAME, TAG_TITLE_LV, TAG_TITLE_LEVEL };
    static inline const engine::Color3B kLockLevelColour{255, 0, 0};
    static inline const engine::Color3B kDarkUnitIconTint{50, 50, 50};
    // The sheet of the badges and marks, and a frame it holds.
    static constexpr const char* kMarksSheet = "nc_cmn_marks.plist";
    static constexpr const char* kMarksFrame = "nc_cmn_red_badge";
    static constexpr const char* kMenuFrame = "menu_frame";
    static constexpr float kDesignWidth = 960.f;

    // One button of a building menu.
    struct ButtonInfo {
        int buttonID = 0;
        std::string widgetName;
        // The name instead while the row's worker is not hired.
        std::string lockWidgetName;
        std::string textID;
        int icon = 0;
        std::string anmModel;
        // Above 0: that unit kind playing "std" instead of the picture.
        int unitPictureID = 0;
        std::string anmName;
        // The castle's hired-worker flag that unlocks the row; -1 none.
        int workerFlag = -1;
        int badgeType = 0;
        int badgeCount = 0;
        // Without a count badge: 1 possible but short, 2 affordable now.
        int exclamation = 0;
        int showUnitIcon = 0;
        int unitIconID = 0;
        bool dimmed = false;
        bool large = false;
        bool showResetIcon = false;
        std::string note;
        int lockLevel = 0;
        bool locked = false;
    };
    using ButtonInfoList = std::vector<ButtonInfo>;

    enum EButtonTable { TABLE_BAR, TABLE_FARM, TABLE_CASTLE, TABLE_LAB, TABLE_STORAGE, TABLE_TRAINING, TABLE_VAULT,
                        TABLE_COUNT };
    static constexpr int kFinishButtonID = 23;
    // Every row of a building's table, in table order (built once).
    static const ButtonInfoList& getButtonTable(EButtonTable table);
    // The row of that ID in the table; null when it has none.
    static const ButtonInfo* findButton(EButtonTable table, int buttonID);
    // Copies of the rows of those IDs, in the order asked (missing IDs left out).
    static ButtonInfoList copyButtons(EButtonTable table, std::initializer_list<int> buttonIDs);

    // The x of button i of a row of `count` buttons of a template `width`
    // wide (whole units), from the row's centre: (w - n w) / 2 + i w.
    static float rowX(int width, int count, int i);
    // The panel a button's notice text goes to.
    static const char* noticePanelOf(const ButtonInfo& row);

    // The row's worker is hired (a row without a worker always is).
    static bool isWorkerHired(const ButtonInfo& row);

    // The menu made last while it lives (null when none).
    static BldgUI* getLiveMenu() { return sLiveMenu; }

    // Auto-released; null when the layout cannot be loaded.
    static BldgUI* create(const char* key, const char* layoutFile, const engine::Point& point, int z,
                          int touchPriority);
    ~BldgUI() override;
    bool init() override;
    // The back key counts only while the menu is the newest back-key layer
    // (not while a dialog over it takes the key).
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    // The head: the icon (none for 0), the name text, "UI_TXT_LV" with the
    // level when it is 1 or more; the info button takes `infoButtonName`.
    void setTitle(int icon, const char* nameTextID, const char* infoButtonName, int level);
    // The row's buttons from the list, replacing those laid out before.
    void setupButtonList(const ButtonInfoList& rows);
    // Rewrites the count badge of the named button (the second badge when
    // `second`); false when the menu has no such button.
    bool refreshButtonBadge(const char* widgetName, int count, int badgeType, bool second);
    // The named button's picture carries that unit's icon and name.
    bool refreshGUIAEAnmWithUnitIcon(const char* widgetName, int unitID, const char* unitName);
    // The back key was pressed on the menu; `clear` consumes it.
    bool isKeyBackPushed(bool clear);

    // The row's button of that name; null when the menu has none.
    engine::ui::Widget* getButton(const char* widgetName) const;
    const std::string& getTitleText() const { return mTitleText; }
    int getTitleIcon() const { return mTitleIcon; }

protected:
    BldgUI(const char* key, const char* layoutFile, const engine::Point& point, int z, int touchPriority);

private:
    engine::ui::Widget* makeButton(const ButtonInfo& row);
    void layOutTitle(engine::ui::Widget* head, int icon, const char* nameTextID, int level);
    void addCharacter(engine::ui::Widget* button, const ButtonInfo& row);
    // The template's name once the layout's buttons are under the key.
    std::string templateName() const;

    static BldgUI* sLiveMenu;

    engine::ui::Widget* mpTemplate = nullptr;   // retained, out of the tree
    std::vector<engine::ui::Widget*> mButtons;  // children of the row panel
    std::string mTitleText;
    int mTitleIcon = 0;
    bool mbKeyBackPushed = false;
    int mLayerID = 0;
};

}  // namespace CslTown
