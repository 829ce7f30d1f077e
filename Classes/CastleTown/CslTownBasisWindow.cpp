#include "CastleTown/CslTownBasisWindow.h"

#include "CastleTown/CastleTownMain.h"

CslTownBasisWindow* CslTownBasisWindow::create() {
    auto* frame = new CslTownBasisWindow();
    if (!frame->init()) {
        frame->release();
        return nullptr;
    }
    frame->autorelease();
    return frame;
}

CslTownBasisWindow::~CslTownBasisWindow() = default;

void CslTownBasisWindow::open(bool withBack, bool withClose, bool pauseField) {
    mbOpen = true;
    setVisible(true);
    if (CastleTownMain* town = CastleTownMain::mpInstance; town && pauseField) town->PauseField(true);
    setBackCloseEnabled(withBack, withClose);
    clearPushed();
}

void CslTownBasisWindow::close(bool) {
    setContent(nullptr);
    setBackCloseEnabled(false, false);
    clearPushed();
    const bool wasOpen = mbOpen;
    mbOpen = false;
    setVisible(false);
    // The field paused behind the frame runs again.
    if (CastleTownMain* town = CastleTownMain::mpInstance; town && wasOpen) town->PauseField(false);
}

void CslTownBasisWindow::setBackCloseEnabled(bool back, bool close) {
    mbBackEnabled = back;
    mbCloseEnabled = close;
}

void CslTownBasisWindow::setContent(engine::Node* window) {
    if (window == mpContent) return;
    if (mpContent) mpContent->removeFromParent();
    mpContent = window;
    if (window) addChild(window);
}
