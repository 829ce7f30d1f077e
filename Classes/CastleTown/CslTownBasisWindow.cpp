#include "CastleTown/CslTownBasisWindow.h"

#include "CastleTown/CastleTownMain.h"
#include "engine/scene/Layer.h"

namespace {

// The device's back key pushes the open frame's back button, so a frame
// without drawn buttons can still be left.
class FrameBackKey : public engine::Layer {
public:
    explicit FrameBackKey(CslTownBasisWindow* frame) : frame_(frame) {}
    void keyBackClicked() override {
        if (frame_->isOpen()) frame_->pushBack();
    }

private:
    CslTownBasisWindow* frame_;  // the parent
};

}  // namespace

CslTownBasisWindow* CslTownBasisWindow::create() {
    auto* frame = new CslTownBasisWindow();
    if (!frame->init()) {
        frame->release();
        return nullptr;
    }
    frame->autorelease();
    auto* key = new FrameBackKey(frame);
    if (key->init()) {
        key->autorelease();
        key->setKeypadEnabled(true);
        frame->addChild(key);
    } else {
        key->release();
    }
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
