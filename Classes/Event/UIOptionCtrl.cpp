/*
 * Runs the option menu as one window that shows one page at a time. The list page only records
 * which item was tapped; the controller polls it in update, translates the item value into a page
 * type and swaps its child screen. Item values and page types are separate numberings and must not
 * be mixed. A swap calls closeWindow before openWindow, because closing acts on the page type that
 * opening overwrites. mbClosedByClose carries the way the menu was ended to leave, which restores
 * the town's display accordingly.
 */
#include "Event/UIOptionCtrl.h"

#include "CastleTown/BldgTouchBase.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/MasterData/MasterValue.h"
#include "CastleTown/NotificationCtrl.h"
#include "CastleTown/ui/UIUtil.h"
#include "Event/UIOptionContact.h"
#include "Event/UIOptionFaq.h"
#include "Event/UIOptionDataChange.h"
#include "Event/UIOptionGraphic.h"
#include "Event/UIOptionNameChange.h"
#include "Event/UIOptionRecords.h"
#include "Event/UIOptionShout.h"
#include "GUI/InputManager.h"
#include "SceneUtil.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "libs/TolqSdk/TolqSdkHelper.h"

namespace CslTown {

using engine::ui::Widget;

// --- the option list ------------------------------------------------------------------------------

const UIOptionList::ITEM_PARAM UIOptionList::kItems[kItemCount] = {
    {"OPTION_ITEM_SHOUT", "icon_shout", "OptionList.shout", 12},
    {"OPTION_ITEM_TRANSFER_DATA", "icon_data", "OptionList.data", 2},
    {"OPTION_ITEM_SOUND", "icon_sound", "OptionList.sound", 3},
    {"OPTION_ITEM_WATCH_BATTLE", "icon_watch", "OptionList.watch", 4},
    {"OPTION_ITEM_FRIEND_ATK", "icon_attack", "OptionList.attack", 10},
    {"OPTION_ITEM_NOTICE", "icon_push", "OptionList.push", 5},
    {"OPTION_ITEM_NAME_CHANGE", "icon_name", "OptionList.name", 6},
    {"OPTION_ITEM_GRAPHIC", "icon_graphic", "OptionList.graphic", 11},
    {"OPTION_ITEM_FAQ", "icon_faq", "OptionList.faq", 9},
    {"OPTION_ITEM_INFO", "icon_document", "OptionList.doc", 8},
    {"OPTION_ITEM_RUBY_DETAUL", "icon_ruby", "OptionList.ruby", 7},
    {"OPTION_ITEM_DRAGON_MEDAL", "icon_medal", "OptionList.medal", 14},
    {"OPTION_ITEM_TRP_PT", "icon_torop", "OptionList.tropt", 15},
};

// Keeps the order of kItems, which is also the order of the buttons. The tests use the item value,
// not the position in the table: value 4 needs the audience feature, and 14 and 15 drop out when
// their master value is 0.
std::vector<UIOptionList::ITEM_PARAM> UIOptionList::shownItems() {
    std::vector<ITEM_PARAM> shown;
    for (const ITEM_PARAM& item : kItems) {
        if (item.value == 4 && !DataBase::isEnabledAudience()) continue;
        if (item.value == 14 && masterValue(591) == 0) continue;
        if (item.value == 15 && masterValue(645) == 0) continue;
        shown.push_back(item);
    }
    return shown;
}

UIOptionList* UIOptionList::create() { return made(new UIOptionList()); }

UIOptionList::~UIOptionList() {
    for (Widget* w : mButtons)
        if (w && w->getParent()) w->removeFromParent();
}

bool UIOptionList::init() {
    if (!initScreen(79, "OPTION_TITLE")) return false;
    // Kept for the life of the screen, so that update compares taps with exactly the items that
    // were laid out.
    mItems = shownItems();
    Widget* tmpl = button("button_template");
    hideTemplate(tmpl);
    auto* view = dynamic_cast<engine::ui::ScrollView*>(find("ScrollView"));
    if (view && tmpl) {
        const float h = tmpl->getSize().height;
        const float width = view->getInnerContainerSize().width;
        // Two items share a row and an odd one gets its own, hence the rounding up: 13 items make
        // 7 rows, and with a template 100 high the area is 7 * 104 = 728.
        view->setInnerContainerSize(engine::Size(width, static_cast<float>((mItems.size() + 1) / 2) * (h + 4.f)));
        view->jumpToTop();
        // The view keeps an inner area at least its own height: the rows start at its top.
        const float height = view->getInnerContainerSize().height;
        std::vector<GridButton> buttons;
        for (const ITEM_PARAM& item : mItems) buttons.push_back({item.textID, item.iconName, item.buttonName});
        mButtons = placeGridButtons(tmpl, width, height, buttons);
    }
    setText(mpRootWidget, "text_lead", "OPTION_HELP_TEXT");
    const char* format = Util::TextManager::getInstance()->getText("USER_ID");
    std::string userID;
    UIUtil::replaceString(format ? format : "", "%s", GetCurrentFriendCode(), userID);
    setLabelText(mpRootWidget, "text_userID", userID, true, engine::Color3B(0, 0, 0), 0.f);
    scheduleUpdate();
    return true;
}

void UIOptionList::update(float dt) {
    GUIBase::update(dt);
    const std::string name = releasedName();
    if (name.empty()) return;
    for (const ITEM_PARAM& item : mItems) {
        if (name.find(item.buttonName) == std::string::npos) continue;
        // The screen does not act on the tap itself. The controller reads the value in its own
        // update, where 0 means nothing tapped; no entry of kItems uses 0.
        mTapped = item.value;
        clearReleasedName();
        return;
    }
}

// --- the controller -------------------------------------------------------------------------------

UIOptionCtrl* UIOptionCtrl::create(BldgTouchBase* menu, int page) {
    UIOptionCtrl* window = make<UIOptionCtrl>([page] { return new UIOptionCtrl(page); });
    if (!window) return nullptr;
    window->setOpener(menu, false);
    window->scheduleUpdate();
    // The menu's back panel: the building menu and the town stay behind it.
    if (CslTownBasisWindow::mpInstance)
        if (engine::Sprite* panel = CreateBackGroundPanel(CREATE_BG_PANEL_WINDOW)) window->addChild(panel, -1);
    placeOnTown(window);
    window->openWindow(page);
    return window;
}

// Takes a page type, not an item value. Types 8, 9 and 10 have no list item of their own: 10 is
// opened from the help page 9, 9 again by going back from 10, and 8 only when the menu is created
// on it. An unknown type gives null, which openWindow accepts.
GUIBase* UIOptionCtrl::createScreen(int type) {
    switch (type) {
        case 0: return UIOptionList::create();
        case 1: return UIOptionPresentCode::create();
        case 2: return UIOptionDoc::create();
        case 3: return UIOptionSound::create();
        case 4: return UIOptionWatch::create();
        case 5: return UIOptionNameChange::create();
        case 6: return UIOptionRuby::create();
        case 7: return UIOptionPush::create();
        case 8: return UIOptionDataChange::create(false);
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

// The pages whose settings are sent to the server when they close. A new page that changes
// mOptionInfo has to be added here, or closeWindow will not send its changes.
bool UIOptionCtrl::sendsOptions(int type) { return type == 3 || type == 4 || type == 7 || (type >= 12 && type <= 15); }

int UIOptionCtrl::typeOfItem(int value) {
    // Indexed by item value, with -1 where no page belongs: 0 is no item, and 2 starts the logout
    // instead. Value 9, for example, gives type 11 and so UIOptionFaq2, while value 5 gives type
    // 7, the push page.
    static const int kTypes[] = {-1, 1, -1, 3, 4, 7, 5, 6, 2, 11, 12, 13, 14, 15, 16, 17};
    return value >= 0 && value < static_cast<int>(sizeof kTypes / sizeof kTypes[0]) ? kTypes[value] : -1;
}

// Expects the previous screen to be gone already. This method does not remove it, and overwriting
// mpScreen would leave the old one as a child that nobody tracks.
void UIOptionCtrl::openWindow(int type) {
    mPage = type;
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->close();
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    if (frame) {
        frame->open(true, true, true);
        // Remembered so that leave closes the frame only if this window opened it.
        mbFrameOpened = true;
    }
    GUIBase* screen = createScreen(type);
    // Without a frame's buttons, a type without a screen still closes on a tap.
    showPlaceholder(!screen && !frame);
    refreshCaption();
    // The device's back key is listened to only without a frame, whose back button otherwise does
    // the same job.
    setKeypadEnabled(!frame);
    // mpScreen stays null for a type without a screen; the touch handlers rely on that to let a
    // tap close the window.
    if (!screen) return;
    addChild(screen);
    mpScreen = screen;
}

void UIOptionCtrl::closeWindow(bool all) {
    if (mpScreen) {
        // mPage still names the page being closed, so this has to happen before openWindow sets
        // the next one. The push page also refreshes the notifications, so that they follow the
        // new settings.
        if (sendsOptions(mPage)) {
            if (mPage == 7) NotificationCtrl::refresh();
            if (PlayerInfo* player = GetCurrentPlayerInfo()) player->mOptionInfo.sendCmd_setOption();
        }
        engine::Node* screen = mpScreen;
        // Cleared before the removal, which may destroy the screen, so that nothing reached during
        // it finds a dangling pointer.
        mpScreen = nullptr;
        screen->removeFromParent();
    }
    if (all) close();
}

// Only starts the logout. From the next frame on, update stays in its waiting branch, and the list
// remains on screen because no page is closed for it.
void UIOptionCtrl::startLogout() {
    mbLogoutPending = true;
    mLogoutWait = 0.f;
    TolqSdkHelper::getInstance()->logout();
}

void UIOptionCtrl::update(float dt) {
    GUIBase::update(dt);
    if (!getParent()) return;
    if (mbLogoutPending) {
        // Asked of the SDK once; its end replaces the scene. An SDK that has
        // not started ignores the logout, and one that never ends it would
        // leave the menu locked: then the logout ends here.
        mLogoutWait += dt;
        TolqSdkHelper* sdk = TolqSdkHelper::getInstance();
        // mbLogoutEnded keeps endLogoutNow to a single call, although this branch runs again each
        // frame until the scene is gone.
        if (!mbLogoutEnded && (!sdk->mbInitialized || mLogoutWait >= kLogoutWaitSeconds)) {
            mbLogoutEnded = true;
            sdk->endLogoutNow();
        }
        // Nothing below runs while a logout is pending, which locks the frame's buttons and the
        // list.
        return;
    }
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    if (!frame) return;
    if (frame->isBackPushed()) {
        // Consumed before back runs, since back may open another page at once and a push left
        // standing would act on that page in the next frame.
        frame->clearPushed();
        back();
        mbClosedByClose = false;
        return;
    }
    if (frame->isClosePushed()) {
        frame->clearPushed();
        closeAll(true);
        return;
    }
    if (!mpScreen) return;
    if (mPage == 0) {
        auto* list = dynamic_cast<UIOptionList*>(mpScreen);
        const int value = list ? list->getTappedValue() : 0;
        if (value == 0) return;
        // The value was copied out first, because closing removes the list it came from. Item 2
        // keeps the list, as the logout opens no page in its place.
        if (value != 2) closeWindow(false);
        Sound::SoundManager::playSE4UI_Ok();
        if (value == 2) {
            startLogout();
            return;
        }
        const int type = typeOfItem(value);
        // A value without a page type falls back to the list, so the menu is not left empty.
        openWindow(type >= 0 ? type : 0);
    } else if (mPage == 9) {
        // The help screen's contact button leads to the contact screen.
        auto* faq = dynamic_cast<UIOptionFaq*>(mpScreen);
        if (!faq || !faq->isContactRequested()) return;
        closeWindow(false);
        openWindow(10);
    }
}

// Goes back one step: within the page if it has inner steps, else to the page before it, and out
// of the menu from the list. With mbTopixReturn set the menu closes from any page, since leave
// then returns to where the player came from.
void UIOptionCtrl::back() {
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (player && player->mbTopixReturn) {
        closeAll(false);
        return;
    }
    switch (mPage) {
        case 0: closeAll(false); return;
        case 8:
            if (auto* transfer = dynamic_cast<UIOptionDataChange*>(mpScreen)) {
                const int mode = transfer->getViewMode();
                // Modes 1 and 2 are steps inside the transfer page and return to mode 0; from any
                // other mode the page itself is left.
                if (mode == 1 || mode == 2) {
                    transfer->viewMode(0);
                    return;
                }
            }
            break;
        case 9:
        case 11:
            // Pages 9 and 11 are different classes, so the cast goes to their common base. A true
            // result means the screen has turned back a page itself and stays open.
            if (auto* faq = dynamic_cast<UIOptionScreen*>(mpScreen); faq && faq->backPage()) return;
            break;
        case 10:
            closeWindow(false);
            openWindow(9);
            return;
        default: break;
    }
    closeWindow(false);
    openWindow(0);
}

void UIOptionCtrl::closeAll(bool byClose) {
    // Set before the closing starts, because leave chooses between its two endings by this flag.
    mbClosedByClose = byClose;
    closeWindow(true);
}

bool UIOptionCtrl::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    // The window takes a touch only when it has neither a screen nor a frame. Otherwise the touch
    // is declined and left to the page's own widgets.
    if (mpScreen || CslTownBasisWindow::mpInstance) return false;
    return TownWindow::ccTouchBegan(touch, event);
}

void UIOptionCtrl::ccTouchEnded(engine::Touch*, engine::Event*) {
    // Tested again because a screen or a frame may have appeared since the touch began.
    if (!mpScreen && !CslTownBasisWindow::mpInstance) closeAll(true);
}

void UIOptionCtrl::keyBackClicked() {
    if (mbLogoutPending) return;
    back();
    mbClosedByClose = false;
}

void UIOptionCtrl::leave() {
    // closeWindow has normally removed the screen by now. If the window ends another way, the
    // screen is detached here without sending the options.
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
    }
    CslTownWidget* hud = CslTownWidget::mpInstance;
    // Ended by the close button: the building menu that opened this window closes too, the town
    // display returns, and the pending return to the Topix window is dropped. The gauges are
    // opened only when that return was pending.
    if (mbClosedByClose) {
        if (BldgTouchBase* menu = getOpenerMenu()) menu->closeMenu();
        if (hud) {
            hud->open();
            if (toNews) hud->openGauges();
            else hud->openWithoutGauges();
        }
        if (player) {
            player->miTopixTab = 0;
            player->mbTopixReturn = false;
            player->mTopixPageID.clear();
        }
        return;
    }
    // Ended by going back: an opener menu may still be standing, so its flag decides whether the
    // display stays closed or opens without gauges.
    if (hud) {
        if (getOpenerMenu() && getOpenerFlag()) hud->closeWithoutGauges();
        else hud->openWithoutGauges();
    }
    // Comes last, after the display has been set. mbTopixReturn is not cleared on this path.
    if (MainController* town = MainController::mpInstance; toNews && town) town->openTopix();
}

}  // namespace CslTown
