#pragma once
// The base of the building touch controllers: one per tappable building,
// registered with the town controller by building kind and index. The town
// asks it whether its menu is open; the menus come with the buildings.

namespace CslTown {

class BldgTouchBase {
public:
    virtual ~BldgTouchBase() = default;
    virtual bool isMenuOpen() const { return mbMenuOpen; }
    void setMenuOpen(bool open) { mbMenuOpen = open; }

private:
    bool mbMenuOpen = false;
};

}  // namespace CslTown
