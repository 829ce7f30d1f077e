#include "Event/UIOptionDataChange.h"

namespace CslTown {

UIOptionDataChange::UIOptionDataChange(int kind)
    : GUIBase(kScreenName, "", engine::Point(0, 0), 0, GUIBase::kTouchPriorityWindow), mKind(kind) {}

UIOptionDataChange* UIOptionDataChange::create(int kind) {
    auto* page = new UIOptionDataChange(kind);
    if (!page->init()) {
        page->release();
        return nullptr;
    }
    page->autorelease();
    return page;
}

}  // namespace CslTown
