#pragma once
// The base of the building touch controllers: a touch node of the field
// layer over a tappable building, one per building, registered with the town
// controller by building kind and index. The town asks it whether its menu
// is open, and a paused field leaves it running; the menus come with the
// buildings' controllers.

#include "CastleTown/TouchNode.h"

namespace CslTown {

class BldgTouchBase : public TouchNode {
public:
    virtual bool isMenuOpen() const { return mbMenuOpen; }
    void setMenuOpen(bool open) { mbMenuOpen = open; }

protected:
    BldgTouchBase() = default;

private:
    bool mbMenuOpen = false;
};

}  // namespace CslTown
