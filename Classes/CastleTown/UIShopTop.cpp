/*
 * Fills in the shop's first page and turns taps on its two buttons into a result that the caller
 * polls. setup() writes texts and badges on the buttons named in a fixed table and leaves the page
 * hidden until open() shows it. The title and the back and close presses belong to the shared
 * CslTownBasisWindow, so those steps are skipped or report false while no such window exists.
 * update() reads the last released widget name from the InputManager and stores the matching
 * result.
 */
#include "CastleTown/UIShopTop.h"

#include <cstring>

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/InputManager.h"
#include "GUI/Widgets/Badge.h"
#include "GUI/Widgets/GUIScale9Sprite.h"
#include "Util/TextManager.h"
#include "Util/Sound/SoundManager.h"
#include "engine/ui/Widget.h"

namespace CslTown {

using engine::ui::Widget;

namespace {

const engine::Color3B kWhite(255, 255, 255);
// Length of "CsltShopTop.frame3_button" without its terminator: 11 + 1 + 13 = 25. A new screen or
// widget name of another length needs a new value here.
constexpr size_t kCompareLength = 25;

const UIShopTop::ButtonSetupParam kButtons[] = {
    {UIShopTop::BUTTON_EGG, "frame2_button", "SHOP_BTN_EGG", "SHOP_BTN_EGG_DETAIL"},
    {UIShopTop::BUTTON_CASTLE, "frame3_button", "SHOP_BTN_CASTLE", "SHOP_BTN_CASTLE_DETAIL"},
};

// Falls back to the id itself, so a text missing from the table shows up as its id on screen.
const char* textOf(const char* id) {
    Util::TextManager* texts = Util::TextManager::getInstance();
    return texts->isExist(id) ? texts->getText(id) : id;
}

bool empty(const char* s) { return !s || !*s; }

}  // namespace

UIShopTop* UIShopTop::create(MainController& town) {
    return createTakingOver<UIShopTop>([&town] { return new UIShopTop(town); });
}

UIShopTop::UIShopTop(MainController& town)
    : GUIBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), 0, kTouchPriorityWindow, GUI_OPEN_EFFECT_NONE),
      Singleton<UIShopTop>(this),
      mTown(town) {}

bool UIShopTop::init() {
    if (!GUIBase::init()) return false;
    mCastlePtLabel = addLabelAS("NR_cp", "", 1, 1, kWhite);
    return true;
}

bool UIShopTop::getButtonSetupParam(int type, ButtonSetupParam& out) {
    // The reset gives an unknown type the BUTTON_NONE setting, which setupButton() rejects;
    // setup() can therefore ignore the return value.
    out = ButtonSetupParam();
    for (const ButtonSetupParam& row : kButtons) {
        if (row.type != type) continue;
        out = row;
        return true;
    }
    return false;
}

void UIShopTop::setup(const std::vector<BadgeParam>& badges) {
    for (const BadgeParam& badge : badges) {
        ButtonSetupParam setting;
        getButtonSetupParam(badge.type, setting);
        setupButton(&setting, badge, true);
    }
    setupTouchEvent();
    scheduleUpdate();
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) {
        frame->setTitle(kTitleIcon, "UI_TTL_SHOP_TOP", nullptr);
        // One above the frame, so the page draws in front of it.
        setLocalZOrder(frame->getLocalZOrder() + 1);
    }
    setLabelText("possess_text", textOf("SHOP_TTL_HAVE_CP"), false);
    setVisible(false);
}

void UIShopTop::setupButton(const ButtonSetupParam* setting, const BadgeParam& badge, bool touchable) {
    if (!setting || setting->type == BUTTON_NONE || empty(setting->widget) || empty(setting->title) ||
        empty(setting->detail))
        return;
    Widget* button = getChildByNameRec(getRootWidget(), setting->widget);
    if (!button || button->getDescription() != "Button") return;
    setLabelText(button, "title", textOf(setting->title), false, engine::Color3B(0, 0, 0), 0.f);
    setLabelText(button, "text1", textOf(setting->detail), false, engine::Color3B(0, 0, 0), 0.f);
    button->setTouchEnabled(touchable);
    const engine::Size size = button->getContentSize();
    const engine::Point at(size.width * 0.45f, size.height * 0.475f);
    // The new mark takes precedence: the early return below means a button with one gets no count
    // badge.
    if (badge.newMark) {
        if (NewMark* mark = NewMark::create()) {
            mark->setName("shop_new_mark");
            mark->setPosition(at);
            mark->setScale(1.0f);
            button->addChild(mark);
        }
        return;
    }
    // Counts up to 99 are shown as numbers; 100 and above become "99+".
    GUIBadge* count = badge.count > 99 ? GUIBadge::create(BADGE_TYPE_RED, std::string("99+"))
                                       : GUIBadge::create(BADGE_TYPE_RED, badge.count);
    if (!count) return;
    count->setName("shop_badge");
    // With a count of 0 the badge is still attached, but hidden.
    count->setVisible(badge.count >= 1);
    count->setPosition(at);
    count->setScale(1.5f);
    button->addChild(count);
}

void UIShopTop::open() {
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->open(true, true, true);
    setVisible(true);
}

void UIShopTop::close() {
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->close(true);
}

bool UIShopTop::isBackPushed() {
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    // The press is cleared once it is reported, so the next poll does not return it again.
    if (!frame || !frame->isBackPushed()) return false;
    frame->clearPushed();
    return true;
}

bool UIShopTop::isClosePushed() {
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    if (!frame || !frame->isClosePushed()) return false;
    frame->clearPushed();
    return true;
}

void UIShopTop::update(float dt) {
    GUIBase::update(dt);
    InputManager* input = InputManager::getInstance();
    const char* released = input->getLastReleasedName(false);
    if (released) {
        // Only the first 25 characters are compared, so a longer name that starts the same way
        // matches too.
        if (std::strncmp(released, "CsltShopTop.frame3_button", kCompareLength) == 0) {
            Sound::SoundManager::playSE4UI_Ok();
            mResult = RESULT_CASTLE;
            input->clearLastReleased();
        } else if (std::strncmp(released, "CsltShopTop.frame2_button", kCompareLength) == 0) {
            Sound::SoundManager::playSE4UI_Ok();
            mResult = RESULT_EGG;
            input->clearLastReleased();
        }
    }
    // Refreshed on each update, so a changed balance appears without another setup(); with no
    // current player the label keeps its last value.
    if (const PlayerInfo* player = GetCurrentPlayerInfo()) setLabelValue(mCastlePtLabel, player->getCastlePt());
}

}  // namespace CslTown
