#pragma once
// The live unit selector's widgets by the names a script taps.

#include <string>

#include "CastleTown/UISelectUnit.h"
#include "GUI/GUIBase.h"
#include "engine/ui/Widget.h"

namespace testkit {

// "decide", "unit_10001": buttons carry the screen's prefix, other widgets
// their own name. Null without a live selector or such a widget.
inline engine::ui::Widget* unitSelectorWidget(const std::string& name) {
    CslTown::UISelectUnit* selector = CslTown::UISelectUnit::mpInstance;
    if (!selector) return nullptr;
    if (engine::ui::Widget* widget = GUIBase::getChildByNameRec(selector->getRootWidget(), name)) return widget;
    return GUIBase::getChildByNameRec(selector->getRootWidget(), std::string(CslTown::UISelectUnit::kName) + "." + name);
}

}  // namespace testkit
