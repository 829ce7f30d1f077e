/*
 * Puts the town's HUD and window frame on the interface layer, and shows or removes the deploy
 * editor there. The HUD object is shared between towns, with sWidgetOwner naming the town that
 * must delete it, while screen, gauges and frame are retained by the town that made them. Two
 * towns can overlap, so teardown checks that the HUD still holds this town's parts.
 */
#include "CastleTown/CslTownUI.h"

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/DeployUnitEditorMain.h"
#include "CastleTown/MainController.h"
#include "GUI/GUIBase.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

CslTownUI* CslTownUI::sWidgetOwner = nullptr;

bool CslTownUI::init(engine::Node* guiLayer) {
    // A set mpScreen marks the town as built. Only the screen is required; gauges and frame may
    // stay null.
    if (!guiLayer || mpScreen) return false;
    GUIBase* screen = CslTownWidget::createScreen(CslTownWidget::kTouchPriority);
    if (!screen) return false;
    // The gauge panel lies just under the HUD and is asked first for touches.
    if (GUIBase* gauges = CslTownWidget::createGauges(CslTownWidget::kTouchPriority + 1)) {
        guiLayer->addChild(gauges, kHUDZ);
        gauges->retain();
        mpGauges = gauges;
    }
    guiLayer->addChild(screen, kHUDZ);
    screen->retain();
    mpScreen = screen;
    mpGUILayer = guiLayer;
    // The HUD's state passes from town to town (a re-entry builds the new
    // town while the old one still stands); one made elsewhere stays its maker's.
    if (!CslTownWidget::mpInstance) {
        new CslTownWidget();
        sWidgetOwner = this;
    } else if (sWidgetOwner) {
        // When town A is destroyed after town B's init, the owner is B, so A's destructor skips
        // the delete and the HUD lives on.
        sWidgetOwner = this;
    }
    if (sWidgetOwner == this) mpWidget = CslTownWidget::mpInstance;
    if (CslTownWidget* hud = CslTownWidget::mpInstance) {
        hud->setGauges(mpGauges);
        hud->setScreen(screen);
        // A new town shows its HUD, whatever the town before left it as.
        hud->open();
        hud->mpLayer = guiLayer;
        hud->updateUserName();
    }
    // An earlier town's frame stays with that town (it is not deleted).
    CslTownBasisWindow::mpInstance = nullptr;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::create()) {
        frame->addTo(guiLayer, kFrameZ);
        frame->retain();
        mpBasisWindow = frame;
    }
    return true;
}

CslTownUI::~CslTownUI() {
    if (mpDeployEditor) {
        mpDeployEditor->removeFromParent();
        mpDeployEditor->release();
    }
    // Once a newer town has set its own screen the comparison fails, and the HUD is left to that
    // town.
    if (CslTownWidget::mpInstance && CslTownWidget::mpInstance->getScreen() == mpScreen) {
        CslTownWidget::mpInstance->setScreen(nullptr);
        CslTownWidget::mpInstance->mpLayer = nullptr;
    }
    if (CslTownWidget::mpInstance && mpGauges && CslTownWidget::mpInstance->getGauges() == mpGauges) {
        CslTownWidget::mpInstance->setGauges(nullptr);
    }
    if (sWidgetOwner == this) {
        sWidgetOwner = nullptr;
        if (mpWidget && CslTownWidget::mpInstance == mpWidget) delete mpWidget;
    }
    if (mpScreen) mpScreen->release();
    if (mpGauges) mpGauges->release();
    if (mpBasisWindow) mpBasisWindow->release();
}

void CslTownUI::setupDeployMain(bool open) {
    CslTown::MainController* town = CslTown::MainController::mpInstance;
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    if (!open) {
        if (!mpDeployEditor) return;
        mpDeployEditor->removeFromParent();
        mpDeployEditor->release();
        // Cleared so that a later open builds a new editor and the destructor does not release
        // this one again.
        mpDeployEditor = nullptr;
        if (frame) frame->close(true);
        if (town) town->setEnvSEEnabled(true);
        return;
    }
    if (mpDeployEditor || !mpGUILayer) return;
    if (town) town->setEnvSEEnabled(false);
    if (frame) frame->open(true, false, true);
    DeployUnit::EditorMain* editor = DeployUnit::EditorMain::create();
    if (!editor) {
        // Frame and sounds were switched before the create, so both are undone; the HUD is still
        // untouched here.
        if (frame) frame->close(true);
        if (town) town->setEnvSEEnabled(true);
        return;
    }
    if (CslTownWidget* hud = CslTownWidget::mpInstance) {
        hud->closeWithoutGauges();
        hud->setRubyButtonEnabled(false);
    }
    // Sprite frames hold references to their textures, so they go first; otherwise those textures
    // would still count as used.
    engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    engine::TextureCache::getInstance()->removeUnusedTextures();
    editor->retain();
    mpDeployEditor = editor;
    // With the background at 10 the editor gets 11, below the frame at 110, whose title and
    // buttons stay on top.
    mpGUILayer->addChild(editor, frame ? frame->getBGZ() + 1 : kFrameZ);
}
