#include "Event/UIOptionCtrl.h"

#include "CastleTown/BldgTouchBase.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/NotificationCtrl.h"
#include "Event/UIOptionContact.h"
#include "Event/UIOptionFaq.h"
#include "Event/UIOptionGraphic.h"
#include "Event/UIOptionNameChange.h"
#include "Event/UIOptionRecords.h"
#include "Event/UIOptionSettings.h"
#include "Event/UIOptionShout.h"

namespace CslTown {

UIOptionCtrl* UIOptionCtrl::create(BldgTouchBase* menu, int page) {
    UIOptionCtrl* window = make<UIOptionCtrl>([page] { return new UIOptionCtrl(page); });
    if (!window) return nullptr;
    window->setOpener(menu, false);
    window->scheduleUpdate();
    placeOnTown(window);
    window->openWindow(page);
    return window;
}

GUIBase* UIOptionCtrl::createScreen(int type) {
    switch (type) {
        case 1: return UIOptionPresentCode::create();
        case 2: return UIOptionDoc::create();
        case 3: return UIOptionSound::create();
        case 5: return UIOptionNameChange::create();
        case 4: return UIOptionWatch::create();
        case 6: return UIOptionRuby::create();
        case 7: return UIOptionPush::create();
        case 9: return UIOptionFaq::create();
        case 10: return UIOptionContact::create();
        case 11: return UIOptionFaq2::create();
        case 12: return UIOptionFriendAtk::create();
        case 13: return UIOptionGraphic::create();
        case 14: return UIOptionShout::create(1);
        case 15: return UIOptionWatchShout::create();
        case 16: return UIOptionMedal::create();
        case 17: return UIOptionTrophyPt::create();
        default: return nullptr;
    }
}

bool UIOptionCtrl::sendsOptions(int type) { return type == 3 || type == 4 || type == 7 || (type >= 12 && type <= 15); }

void UIOptionCtrl::openWindow(int type) {
    mPage = type;
    refreshCaption();
    GUIBase* screen = createScreen(type);
    showPlaceholder(screen == nullptr);
    setKeypadEnabled(screen == nullptr || !CslTownBasisWindow::mpInstance);
    if (!screen) return;
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->close();
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) {
        frame->open(true, true, true);
        mbFrameOpened = true;
    }
    addChild(screen);
    mpScreen = screen;
}

void UIOptionCtrl::closeWindow(bool all) {
    if (mpScreen) {
        if (sendsOptions(mPage)) {
            if (mPage == 7) NotificationCtrl::refresh();
            if (PlayerInfo* player = GetCurrentPlayerInfo()) player->mOptionInfo.sendCmd_setOption();
        }
        engine::Node* screen = mpScreen;
        mpScreen = nullptr;
        screen->removeFromParent();
    }
    if (all) close();
}

void UIOptionCtrl::update(float dt) {
    GUIBase::update(dt);
    if (!mpScreen || !getParent()) return;
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    if (!frame) return;
    if (frame->isBackPushed()) {
        frame->clearPushed();
        back();
    } else if (frame->isClosePushed()) {
        frame->clearPushed();
        closeAll(true);
    } else if (auto* faq = dynamic_cast<UIOptionFaq*>(mpScreen); faq && faq->isContactRequested()) {
        closeWindow(false);
        openWindow(10);
    }
}

void UIOptionCtrl::back() {
    PlayerInfo* player = GetCurrentPlayerInfo();
    if ((player && player->mbTopixReturn) || mPage == 0) {
        closeAll(false);
        return;
    }
    // A screen with pages steps back inside itself before leaving.
    if (auto* screen = dynamic_cast<UIOptionScreen*>(mpScreen); screen && screen->backPage()) return;
    closeWindow(false);
    openWindow(0);
}

void UIOptionCtrl::closeAll(bool byClose) {
    mbClosedByClose = byClose;
    closeWindow(true);
}

bool UIOptionCtrl::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (mpScreen) return false;
    return TownWindow::ccTouchBegan(touch, event);
}

void UIOptionCtrl::keyBackClicked() {
    // With a screen in the frame the key reaches the frame's back button
    // instead (the window takes no key then).
    if (mpScreen) back();
    else closeAll(false);
}

void UIOptionCtrl::ccTouchEnded(engine::Touch*, engine::Event*) { closeAll(true); }

void UIOptionCtrl::leave() {
    if (mpScreen) {
        engine::Node* screen = mpScreen;
        mpScreen = nullptr;
        screen->removeFromParent();
    }
    TownWindow::leave();
    PlayerInfo* player = GetCurrentPlayerInfo();
    const bool toNews = player && player->mbTopixReturn;
    const bool framed = mbFrameOpened;
    if (framed) {
        mbFrameOpened = false;
        if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->close(true);
        if (CslTownWidget* hud = CslTownWidget::mpInstance) {
            if (mbClosedByClose) {
                hud->open();
                if (toNews) hud->openGauges();
                else hud->openWithoutGauges();
            } else if (getOpenerMenu() && getOpenerFlag()) {
                hud->closeWithoutGauges();
            } else {
                hud->openWithoutGauges();
            }
        }
    }
    if (mbClosedByClose) {
        if (BldgTouchBase* menu = getOpenerMenu(); menu && framed) menu->closeMenu();
        if (player) {
            player->miTopixTab = 0;
            player->mbTopixReturn = false;
            player->mTopixPageID.clear();
        }
        return;
    }
    if (MainController* town = MainController::mpInstance; toNews && town) town->openTopix();
}

}  // namespace CslTown
