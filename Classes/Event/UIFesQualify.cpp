#include "Event/UIFesQualify.h"

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"

namespace CslTown {

void UIFesQualify::leave() {
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    if (frame && frame->getContent() == this) {
        frame->close(true);
        if (CslTownWidget* hud = CslTownWidget::mpInstance) {
            hud->open();
            hud->openGauges();
        }
    }
    TownWindow::leave();
}

}  // namespace CslTown
