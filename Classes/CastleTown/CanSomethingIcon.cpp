/*
 * Gives icons their shared hidden start and creates the castle's icon through it.
 */
#include "CastleTown/CanSomethingIcon.h"

namespace CslTown {

bool CanSomethingIcon::initIcon() {
    if (!engine::Node::init()) return false;
    setVisible(false);
    return true;
}

HQCanSomethingIcon* HQCanSomethingIcon::create() {
    auto* icon = new HQCanSomethingIcon();
    if (!icon->init()) {
        // Plain delete is right only here, before autorelease takes over.
        delete icon;
        return nullptr;
    }
    icon->autorelease();
    return icon;
}

}  // namespace CslTown
