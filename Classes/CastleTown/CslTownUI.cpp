#include "CastleTown/CslTownUI.h"

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "GUI/GUIBase.h"

CslTownUI* CslTownUI::sWidgetOwner = nullptr;

bool CslTownUI::init(engine::Node* guiLayer) {
    if (!guiLayer || mpScreen) return false;
    GUIBase* screen = GUIBase::create(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), kHUDZ, 0);
    if (!screen) return false;
    screen->setupTouchEvent();
    guiLayer->addChild(screen, kHUDZ);
    screen->retain();
    mpScreen = screen;
    // The HUD's state passes from town to town (a re-entry builds the new
    // town while the old one still stands); one made elsewhere stays its maker's.
    if (!CslTownWidget::mpInstance) {
        new CslTownWidget();
        sWidgetOwner = this;
    } else if (sWidgetOwner) {
        sWidgetOwner = this;
    }
    if (sWidgetOwner == this) mpWidget = CslTownWidget::mpInstance;
    if (CslTownWidget* hud = CslTownWidget::mpInstance) {
        hud->setScreen(screen);
        // A new town shows its HUD, whatever the town before left it as.
        hud->open();
        hud->mpLayer = guiLayer;
        hud->updateUserName();
    }
    // An earlier town's frame stays with that town (it is not deleted).
    CslTownBasisWindow::mpInstance = nullptr;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::create()) {
        frame->setVisible(false);
        guiLayer->addChild(frame, kHUDZ + 1);
        frame->retain();
        mpBasisWindow = frame;
    }
    return true;
}

CslTownUI::~CslTownUI() {
    if (CslTownWidget::mpInstance && CslTownWidget::mpInstance->getScreen() == mpScreen) {
        CslTownWidget::mpInstance->setScreen(nullptr);
        CslTownWidget::mpInstance->mpLayer = nullptr;
    }
    if (sWidgetOwner == this) {
        sWidgetOwner = nullptr;
        if (mpWidget && CslTownWidget::mpInstance == mpWidget) delete mpWidget;
    }
    if (mpScreen) mpScreen->release();
    if (mpBasisWindow) mpBasisWindow->release();
}

void CslTownUI::setupDeployMain(bool open) {
    if (CslTownWidget* hud = CslTownWidget::mpInstance) {
        if (open) hud->openDeployEditor();
        else hud->mbDeployEditorOpen = false;
    }
}
