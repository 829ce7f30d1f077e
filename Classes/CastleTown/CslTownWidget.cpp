#include "CastleTown/CslTownWidget.h"

#include "CastleTown/PlayerInfo.h"
#include "GUI/GUIBase.h"

void CslTownWidget::updateUserName() {
    ++mUserNameUpdates;
    if (mpScreen) mpScreen->setLabelText("user_name", CslTown::GetCurrentUserName(), true);
}
