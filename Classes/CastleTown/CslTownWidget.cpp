#include "CastleTown/CslTownWidget.h"

#include "CastleTown/CsltClassUp2.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/GUIBase.h"

void CslTownWidget::updateUserName() {
    if (mpScreen) mpScreen->setLabelText("user_name", CslTown::GetCurrentUserName(), true);
}

void CslTownWidget::setScreen(GUIBase* screen) {
    mpScreen = screen;
    if (mpScreen) mpScreen->setVisible(mbOpen);
}

void CslTownWidget::open() {
    mbOpen = true;
    if (mpScreen) mpScreen->setVisible(true);
}

void CslTownWidget::close() {
    mbOpen = false;
    if (mpScreen) mpScreen->setVisible(false);
}

void CslTownWidget::closeWithoutGauges() {
    close();
    mbGaugesOpen = true;
}

void CslTownWidget::openClassUpWindow() { CsltClassUp2::create(); }
