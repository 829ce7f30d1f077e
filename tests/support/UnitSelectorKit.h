#pragma once
// The live unit selector's and its detail panel's widgets by the names a script taps.

#include <string>

#include "CastleTown/UISelectUnit.h"
#include "CastleTown/UIUnitDetail.h"
#include "GUI/GUIBase.h"
#include "engine/ui/Widget.h"

namespace testkit {

// "unt10001", "CsltUnitDtl.unit_list_decide": buttons carry their screen's
// prefix, other widgets their own name. Null without a live selector or
// such a widget.
inline engine::ui::Widget* unitSelectorWidget(const std::string& name) {
    CslTown::UISelectUnit* selector = CslTown::UISelectUnit::mpInstance;
    if (!selector) return nullptr;
    if (engine::ui::Widget* widget = GUIBase::getChildByNameRec(selector->getRootWidget(), name)) return widget;
    if (engine::ui::Widget* widget =
            GUIBase::getChildByNameRec(selector->getRootWidget(), std::string(CslTown::UISelectUnit::kName) + "." + name))
        return widget;
    CslTown::UIUnitDetail* panel = selector->getDetailPanel();
    return panel ? GUIBase::getChildByNameRec(panel->getRootWidget(), name) : nullptr;
}

// The panel's decide button of the simple view.
inline const char* unitSelectorDecide() { return "CsltUnitDtl.unit_list_decide"; }

}  // namespace testkit
