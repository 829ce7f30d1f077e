#include "Skit/SkitStgCrop.h"

namespace CslTown {

SkitStgCrop* SkitStgCrop::create(MainController& controller) {
    auto* skit = new SkitStgCrop(controller);
    if (!skit->init()) {
        delete skit;
        return nullptr;
    }
    skit->autorelease();
    return skit;
}

}  // namespace CslTown
