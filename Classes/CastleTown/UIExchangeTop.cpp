/*
 * Runs the exchange menu as a step machine driven by update. Step 0 sends the info request, step 2
 * waits for its answer, step 1 reads button releases, step 3 waits for the guide's button, and
 * step 10 does nothing more because the screen is being left. The mark on the holder button needs
 * the loaded badge list and the saved seen record, so it is set only once the answer is in. Every
 * change of screen goes through the exchange controller's setMode, with the step moved to 10
 * beforehand.
 */
#include "CastleTown/UIExchangeTop.h"

#include <algorithm>

#include "CastleTown/BarTouchCtrl.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/ExchangeCtrl.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MaintenanceInfo.h"
#include "CastleTown/UIExchangeBadgeHolder.h"
#include "CastleTown/ui/UIExchangeBadgeDialog.h"
#include "Chat/FriendActCmdCtrl.h"
#include "GUI/InputManager.h"
#include "GUI/Widgets/GUIScale9Sprite.h"
#include "Util/SaveData.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

namespace CslTown {

// The title ID can stay null because setupButton reads only the type, the widget name and the
// detail ID. The button's title is written by init.
const UIExchangeTop::ButtonSetupParam UIExchangeTop::kHolderButtonParam = {0, kHolderButton, nullptr,
                                                                           "EXCHANGE_BADGE_BTN_DESC"};

namespace {

constexpr float kInfoScale = 1.5f;
constexpr float kNumberBadgeScale = 1.5f;
constexpr const char* kMarkName = "exchangeTopMark";
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kGrey(128, 128, 128);

FriendActCmdCtrl* requests() { return FriendActCmdCtrl::mpInstance; }

bool inBattleMaintenance() {
    MaintenanceInfo* maintenance = MaintenanceInfo::getInstance();
    return maintenance && maintenance->mbBattleMainte;
}

}  // namespace

UIExchangeTop::UIExchangeTop() : UIExchangeBase(kScreenName, kLayoutFile), Singleton<UIExchangeTop>(this) {}

// The guide is opened on the town's layer where there is one, not under this screen, so it has to
// be taken down explicitly here.
UIExchangeTop::~UIExchangeTop() { removeTutorialDialog(); }

UIExchangeTop* UIExchangeTop::create() {
    return createTakingOver<UIExchangeTop>([] { return new UIExchangeTop(); });
}

bool UIExchangeTop::init() {
    if (!UIExchangeBase::init()) return false;
    // Step 0 of update needs the request controller's instance and keeps waiting while there is
    // none.
    FriendActCmdCtrl::create();
    engine::ui::Widget* root = getRootWidget();
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(kTitleIcon, "BTN_EXCHANGE", nullptr);
    setupCoinLabel(root, getCoinCount());
    if (engine::ui::Widget* holder = getChildByNameRec(root, kHolderButton))
        setLabelText(holder, "title", text("BADGE_BUTTON_SUBTITLE"), true, kBlack, 0.f);
    if (engine::ui::Widget* anm = createInfoAEAnm(kInfoButton)) anm->setScale(kInfoScale);
    const bool maintenance = inBattleMaintenance();
    if (engine::ui::Widget* stadium = getChildByNameRec(root, kStadiumButton)) {
        stadium->setVisible(true);
        // updateInput does not test for maintenance itself, so switching the touch off is what
        // keeps its stadium branch from running. The grey colour is only the visible side of it.
        if (maintenance) {
            setColorAll(stadium, kGrey);
            stadium->setTouchEnabled(false);
        }
    }
    if (engine::ui::Widget* holder = getChildByNameRec(root, kHolderButton)) holder->setVisible(true);
    // No mark yet, since the badge list has not been requested at this point. Step 2 calls this
    // again with the count.
    setupButton(&kHolderButtonParam, nullptr, true);
    UIExchangeBadgeHolder::sScrollPositionReset = true;
    if (!maintenance) {
        if (engine::ui::Widget* comment = getChildByNameRec(root, "stadium_comment")) {
            // Moves 6 up and 6 down in 0.1 s each, then rests 0.6 s, so one round takes 0.8 s. The
            // two moves cancel out, which keeps the widget from drifting however long it repeats.
            comment->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::MoveBy::create(0.1f, engine::Point(0.f, 6.f)),
                                         engine::MoveBy::create(0.1f, engine::Point(0.f, -6.f)),
                                         engine::DelayTime::create(0.6f))));
        }
    }
    scheduleUpdate();
    return true;
}

// Can be called repeatedly for the same button: the previous mark is found by its name and removed
// before a new one is added. A null mark therefore clears the button's mark.
void UIExchangeTop::setupButton(const ButtonSetupParam* param, const ButtonMark* mark, bool touchable) {
    if (!param || param->type == 1 || !param->widgetName || !*param->widgetName || !param->detailID ||
        !*param->detailID)
        return;
    auto* button = dynamic_cast<engine::ui::Button*>(getChildByNameRec(getRootWidget(), param->widgetName));
    if (!button) return;
    setLabelText(button, "text1", text(param->detailID), true, kBlack, 0.f);
    button->setTouchEnabled(touchable);
    if (engine::ui::Widget* old = getChildByNameRec(button, kMarkName)) old->removeFromParent();
    if (!mark) return;
    const engine::Size size = button->getSize();
    // Relative to the button's size: a 200 by 100 button gets its mark at (90, 47.5) in its own
    // coordinates.
    const engine::Point at(0.45f * size.width, 0.475f * size.height);
    engine::ui::Widget* shown = nullptr;
    // The new mark wins over the count. With neither, or a count of 0, `shown` stays null and the
    // button is left bare.
    if (mark->newFlag) {
        if (GUINewMarkImg* img = GUINewMarkImg::create()) {
            img->setScale(1.f);
            shown = img;
        }
    } else if (mark->count >= 1) {
        if (GUIBadge* badge = GUIBadge::create(BADGE_TYPE_RED, mark->count)) {
            badge->setScale(kNumberBadgeScale);
            shown = badge;
        }
    }
    if (!shown) return;
    // The next call finds the mark by this name; without it, marks would pile up on the button.
    shown->setName(kMarkName);
    shown->setPosition(at);
    button->addChild(shown);
}

// Walks the units, not the record. With units showing badges 5, 7 and 9 and a record of 0, 5, 9
// the result is 1, for badge 7. Units without a current badge are skipped. An existing but empty
// record and a missing one give the same count.
int UIExchangeTop::getCharaBadgeNewFlagCount() {
    const ExchangeCtrl* ctrl = exchange();
    if (!ctrl) return 0;
    bool exists = false;
    const std::vector<int> seen = readSeenBadgeIDs(&exists);
    int count = 0;
    for (const int unit : ctrl->getUnitIDList()) {
        const CharaBadgeInfo* info = ctrl->getCurrentCharaBadgeInfoWithUnitID(unit, nullptr);
        if (!info) continue;
        if (!exists || std::find(seen.begin(), seen.end(), info->mBadgeID) == seen.end()) ++count;
    }
    return count;
}

bool UIExchangeTop::openInfoDialog() {
    if (mpTutorialDialog) return false;
    UIExchangeTutorialDialog* dialog = UIExchangeTutorialDialog::create();
    MainController* town = MainController::mpInstance;
    engine::Node* layer = town && town->getGUILayer() ? town->getGUILayer() : getParent();
    // The member is assigned only after a successful open, so a failed try leaves it null and the
    // guide can be asked for again.
    if (!dialog || !dialog->open(layer)) return false;
    engine::safeAssign(mpTutorialDialog, dialog);
    return true;
}

void UIExchangeTop::removeTutorialDialog() {
    if (!mpTutorialDialog) return;
    // The dialog may already be detached from its layer; the reference held here keeps the pointer
    // valid for this test.
    if (mpTutorialDialog->getParent()) mpTutorialDialog->removeFromParent();
    engine::safeRelease(mpTutorialDialog);
}

void UIExchangeTop::updateInput() {
    InputManager* input = InputManager::getInstance();
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (!released || !*released) return;
    // Copied because the name is still compared after calls that may change the input state.
    const std::string name = released;
    ExchangeCtrl* ctrl = exchange();
    if (name.find(kHolderButton) != std::string::npos) {
        accept(false);
        mStep = 10;
        // The mode change may drop this screen while its own method is still running. The extra
        // reference keeps it alive, and autorelease gives that reference back later.
        retain();
        if (ctrl) ctrl->setMode(EXCHANGE_MODE_HOLDER, 0);
        autorelease();
    } else if (name.find(kStadiumButton) != std::string::npos) {
        accept(false);
        if (BarTouchCtrl* bar = BarTouchCtrl::mpInstance; bar && bar->getExchangeCtrl()) bar->closeExchange(false);
        mStep = 10;
        retain();
        if (ctrl) ctrl->setMode(EXCHANGE_MODE_STADIUM, 0);
        autorelease();
    } else if (name.find(kInfoButton) != std::string::npos) {
        accept(false);
        // If the guide does not open, the step stays 1 and the menu keeps reading input.
        if (openInfoDialog()) mStep = 3;
    }
}

void UIExchangeTop::update(float dt) {
    UIExchangeBase::update(dt);
    FriendActCmdCtrl* req = requests();
    switch (mStep) {
        case 0:
            if (!req) return;
            req->sendCmd_exchangeInfo();
            mStep = 2;
            break;
        case 2: {
            if (!req || !req->isAccEnd()) return;
            // A failed request ends the exchange before any mark or guide is set up.
            if (req->getResult() != 0) {
                mStep = 10;
                retain();
                if (ExchangeCtrl* ctrl = exchange()) ctrl->setMode(EXCHANGE_MODE_END, 0);
                autorelease();
                return;
            }
            ButtonMark mark;
            mark.count = getCharaBadgeNewFlagCount();
            setupButton(&kHolderButtonParam, &mark, true);
            // The visit is saved only when the guide really opened. If it could not, the value
            // stays 0 and the guide is tried again on the next visit.
            if (Util::SaveData::getInt(kVisitedRecord, kVisitedKey, 0) == 0 && openInfoDialog()) {
                Util::SaveData::setInt(kVisitedRecord, kVisitedKey, 1);
                Util::SaveData::save();
                mStep = 3;
                return;
            }
            mStep = 1;
            break;
        }
        case 1: updateInput(); break;
        case 3:
            // A missing dialog falls through to step 1, so the menu cannot get stuck waiting for
            // it.
            if (mpTutorialDialog && mpTutorialDialog->getLastButton() == UIDialogBase::DLG_BTN_NONE) return;
            removeTutorialDialog();
            mStep = 1;
            break;
        default: break;
    }
}

}  // namespace CslTown
