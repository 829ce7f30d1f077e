#pragma once
// The base of the building touch controllers: a touch node of the field
// layer over a tappable building, one per building, registered with the town
// controller by building kind and index. The town asks it whether its menu
// is open, and a paused field leaves it running; the menus come with the
// buildings' controllers. It knows the building's level-up controller and
// its other growth controllers by tag, so a controller that has gone is
// found as none.

#include <vector>

#include "CastleTown/TouchNode.h"

namespace CslTown {

class BldgLvUpCtrl;
class GrowCtrlBase;
class MainController;

class BldgTouchBase : public TouchNode {
public:
    virtual bool isMenuOpen() const { return mbMenuOpen; }
    void setMenuOpen(bool open) { mbMenuOpen = open; }
    // Closes the open menu (its buttons come with each building).
    virtual void closeMenu() { setMenuOpen(false); }

    void setLvUpCtrl(BldgLvUpCtrl* ctrl);
    BldgLvUpCtrl* getLvUpCtrl() const;
    // The building's other growth controllers, in the order linked.
    void addGrowCtrl(GrowCtrlBase* ctrl);
    std::vector<GrowCtrlBase*> getGrowCtrls() const;

protected:
    BldgTouchBase() = default;
    explicit BldgTouchBase(MainController& controller) : mpController(&controller) {}
    // The field-layer node of that tag; null without a controller or for tag 0.
    engine::Node* findLinked(int tag) const;

    MainController* mpController = nullptr;

private:
    bool mbMenuOpen = false;
    int mLvUpCtrlTag = 0;
    std::vector<int> mGrowCtrlTags;
};

}  // namespace CslTown
