#pragma once
// The equipment change screen: the pieces the player owns for one unit, in
// a tab per equip position the unit's equipment table knows (weapon, body,
// head, shield, face), each piece shown on the unit's model. The worn piece
// cannot be tapped; pieces not seen yet carry a "new" mark and count on
// their tab's badge until the tab shows them. It only reports the tapped
// piece; the equipment change controller polls it. One live instance,
// inside the town's window frame.

#include <string>
#include <vector>

#include "GUI/GUIBase.h"
#include "Util/Singleton.h"

namespace engine {
namespace ui {
class Widget;
}  // namespace ui
}  // namespace engine

namespace CslTown {

class MainController;

class UIChgEquipTop : public GUIBase, public Singleton<UIChgEquipTop> {
public:
    static constexpr const char* kName = "CsltChgEq";
    static constexpr const char* kLayoutFile = "che_main.ExportJson";
    static constexpr int kTouchPriority = 10;
    static constexpr int kTitleIcon = 148;
    static constexpr int kTabTypeCount = 5;
    static constexpr const char* kButtonFormat = "bgu%d";

    struct BuguParam {
        int ID = 0;
        int eqPos = 0;
        unsigned char equipped = 0;
        unsigned char unseen = 0;
    };
    struct TabInfo {
        const char* titleTextID;
        int icon;
        int colourType;
    };
    // By tab type; the type's equip position is the type plus 1.
    static const TabInfo kTabs[kTabTypeCount];

    // Auto-released; null when its layout cannot be read.
    static UIChgEquipTop* create(MainController& controller);
    ~UIChgEquipTop() override;
    bool init() override;
    void update(float dt) override;

    virtual void setup(int unitID, const std::vector<BuguParam>& list);
    virtual void open();
    virtual void close();
    virtual bool isBackPushed();
    virtual bool isClosePushed();
    virtual int getPushedBuguID(bool clear);
    virtual void clearPushedBuguID() { mPushedBuguID = 0; }
    virtual void changeEquip(int buguID);

    void selectTab(int index);
    int getSelectedTab() const { return mSelected; }
    const std::vector<int>& getTabTypes() const { return mTabTypes; }
    const std::vector<BuguParam>& getList() const { return mList; }
    const std::vector<engine::ui::Widget*>& getPageButtons() const { return mButtons; }
    // "bgu11".
    static std::string buttonName(int buguID);
    // The tab types of the unit's equipment table, ascending.
    static std::vector<int> tabTypesOf(int unitID);

protected:
    explicit UIChgEquipTop(MainController* controller);

private:
    using GUIBase::init;
    void setupTabs();
    void setupEquipTab(engine::ui::Widget* view, int eqPos);
    engine::ui::Widget* setupCloneButton(engine::ui::Widget* templ, const BuguParam& piece);
    void setButtonStateEquiped(engine::ui::Widget* button, bool worn);
    void addModel(engine::ui::Widget* button, int buguID, int eqPos);
    int voiceIndexFor(int buguID) const;

    MainController* mpController;
    int mPushedBuguID = 0;
    std::vector<BuguParam> mList;
    std::vector<int> mTabTypes;
    engine::ui::Widget* mpTabRoot = nullptr;
    engine::ui::Widget* mpTemplate = nullptr;  // retained, out of the tree
    std::vector<engine::ui::Widget*> mViews;
    std::vector<engine::ui::Widget*> mButtons;
    int mUnitID = 0;
    int mSelected = -1;
};

}  // namespace CslTown
