#pragma once
// The laboratory's list of the eggs the player holds: one button per egg in
// one horizontally scrolling row inside the town's window frame. A tap on an
// egg reports its unit ID; the hatch menu owns, fills, polls and closes the
// list. One live instance.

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

class UISelectEgg : public GUIBase, public Singleton<UISelectEgg> {
public:
    static constexpr const char* kName = "CsltEggLst";
    static constexpr const char* kLayoutFile = "cle_main.ExportJson";
    static constexpr int kTouchPriority = 10;
    static constexpr int kTitleIcon = 78;
    static constexpr int kListKindHatch = 2;
    // Room after the last egg in the row.
    static constexpr float kInnerPadding = 48.f;

    struct EggParam {
        int unitID = 0;       // the unit the egg hatches into
        std::string nameKey;  // the text id of its title
    };

    // Auto-released, hidden until opened; null when its layout cannot be read.
    static UISelectEgg* create(MainController& controller);
    bool init() override;
    void update(float dt) override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

    virtual void setup(const std::vector<EggParam>& eggs);
    virtual void open();
    virtual void close();
    virtual bool isBackPushed();
    virtual bool isClosePushed();
    // The tapped egg's unit ID, 0 while none.
    virtual int getPushedItemID() { return mPushedID; }
    virtual void clearPushedItemID() { mPushedID = 0; }
    virtual engine::ui::Widget* getCloneBaseButton();
    virtual void setupCloneButton(engine::ui::Widget* button, const engine::Point& place, const EggParam& egg);

    // "itm10010".
    static std::string eggButtonName(int unitID);
    // The window title of a list kind (3 workers, 2 eggs, 1 guards); null for another kind.
    static const char* titleOfKind(int kind);
    // The number after ".itm" in a released name; 0 when it is none or out of range.
    static int parseEggID(const char* afterPrefix);
    const std::vector<engine::ui::Widget*>& getEggButtons() const { return mButtons; }

protected:
    UISelectEgg();

private:
    using GUIBase::init;
    std::vector<engine::ui::Widget*> mButtons;
    int mPushedID = 0;
};

}  // namespace CslTown
