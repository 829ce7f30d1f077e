/*
 * Decides whether a badge can be exchanged, shows the outcome with its conditions, effects and
 * price, and answers presses to match; a second, simpler dialog shows a fixed guide. openUI works
 * out three flags from the target record and the coin count before it enters the base open,
 * because the message, the list, the sounds and the press handler read them. openSub fills the
 * badge picture and message, then leaves the scrolling list and the two buttons to setupList. The
 * target is held by pointer, so the record must stay alive while the dialog uses it.
 */
#include "CastleTown/ui/UIExchangeBadgeDialog.h"

#include <cmath>

#include "CastleTown/MasterData/MasterBadge.h"
#include "CastleTown/UIExchangeBase.h"
#include "CastleTown/ui/UIUtil.h"
#include "Chat/FriendActCmdCtrl.h"
#include "GUI/Widgets/CharaBadgeIcon.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "Animation/AnmNode.h"
#include "Util/Sound/SoundManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

using CslTown::CharaBadgeDispInfo;
using CslTown::UIExchangeBase;

const engine::Color3B UIExchangeBadgeDialog::kShortColour(255, 115, 163);

namespace {

const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kRed(255, 0, 0);
const char* const kRankMessages[] = {"EXCHANGE_MSG_RANK1", "EXCHANGE_MSG_RANK2", "EXCHANGE_MSG_RANK3"};
const char* const kRankConditions[] = {"EXCHANGE_COND_RANK1", "EXCHANGE_COND_RANK2", "EXCHANGE_COND_RANK3"};

// The grade's index into the rank texts: "bdgRank" - 1, else the first.
int rankIndex(const CharaBadgeDispInfo& target) {
    // Ranks 1 to 3 give 0 to 2. A missing badge or a rank outside that range gives 0, so the text
    // tables are never read out of bounds: rank 4 becomes 3, fails the check and falls back to 0.
    const int r = target.mpBadge ? target.mpBadge->bdgRank - 1 : 0;
    return r >= 0 && r <= 2 ? r : 0;
}

// Drops the fraction, so 24.6 counts as 24. setupList uses the same rounded height for the total
// and for the step from line to line.
float wholeHeight(engine::ui::Widget* w) { return std::floor(w->getSize().height); }

void showTitle(engine::ui::Widget* title, const char* textID) {
    title->setVisible(true);
    title->setEnabled(true);
    GUIBase::setLabelTextWithWidget(title, "text_title", UIExchangeBase::text(textID), kBlack, 1.f);
}

// A clone of the line template in the view at (x, y) with the text.
engine::ui::Widget* addLine(engine::ui::ScrollView* view, engine::ui::Widget* templ, float x, float y,
                            const std::string& line, const engine::Color3B* colour) {
    // The clone keeps the template's name, which is how the label call below finds it. A null
    // colour leaves the template's own colour in place.
    engine::ui::Widget* clone = templ->clone();
    if (!clone) return nullptr;
    clone->setVisible(true);
    clone->setPosition(engine::Point(x, y));
    if (colour) clone->setColor(*colour);
    view->addChild(clone);
    GUIBase::setLabelTextWithStretch(clone, clone->getName().c_str(), line.c_str(), true, false, false, false,
                                     colour != nullptr);
    return clone;
}

}  // namespace

UIExchangeBadgeDialog::UIExchangeBadgeDialog()
    : UIDialogBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), kZOrderDialog, kTouchPriority) {}

UIExchangeBadgeDialog* UIExchangeBadgeDialog::create() { return initialised(new UIExchangeBadgeDialog()); }

bool UIExchangeBadgeDialog::openUI(const CharaBadgeDispInfo* current, const CharaBadgeDispInfo* target,
                                   engine::Node* layer) {
    // Cleared before the target check, so a refused open leaves no flag over from an earlier
    // target.
    mbExchangeable = mbConditionsMet = mbCoinsEnough = false;
    mpCurrent = current;
    mpTarget = target;
    if (!target) return false;
    const int coins = UIExchangeBase::getCoinCount();
    // A target without a badge record costs 0. A price equal to the coins held is enough: 30
    // against 30 passes.
    const int price = target->mpBadge ? target->mpBadge->itemCount1 : 0;
    mbCoinsEnough = price <= coins;
    // Met until a condition with flag 0 is found, so an empty condition list, or a target without
    // info, counts as met.
    mbConditionsMet = true;
    if (target->mpInfo) {
        for (const CslTown::CharaBadgeGainCond& cond : target->mpInfo->mGainCondList) {
            if (cond.flag == 0) {
                mbConditionsMet = false;
                break;
            }
        }
    }
    mbExchangeable = mbCoinsEnough && mbConditionsMet;
    return open(kDialogID, layer, nullptr, nullptr);
}

// While the exchange is not possible, the name is ignored and each press is a refusal answered
// with no. Otherwise only the coin button gives ok.
UIDialogBase::EDialogButton UIExchangeBadgeDialog::btnNameToType(const std::string& name) {
    if (!mbExchangeable) {
        // Worked out once the dialog has closed: the refusal is heard then.
        refuse();
        return DLG_BTN_NO;
    }
    return name == kCoinButton ? DLG_BTN_OK : DLG_BTN_NONE;
}

void UIExchangeBadgeDialog::playOKSE() {
    if (mbExchangeable) Sound::SoundManager::playSE4UI_Decide();
    else Sound::SoundManager::playSE4UI_Cancel();
}

bool UIExchangeBadgeDialog::openSub(const std::string&, const std::string& title, const std::string&) {
    if (!title.empty()) setTitleStr(title);
    if (!mpTarget) return true;
    engine::ui::Widget* root = getRootWidget();
    if (engine::ui::Widget* pivot = getChildByNameRec(root, "pivot_badge")) {
        // Emptied first, so that filling the dialog again does not stack a second icon on the
        // first.
        pivot->removeAllChildren();
        if (GUICharaBadgeIcon* icon = GUICharaBadgeIcon::create(mpTarget->mBadgeID, mpTarget->mGrade)) {
            if (mpTarget->mbHave) icon->setAnim(0.2f, 2.f);
            else icon->setDark(true, 0.5f);
            pivot->addChild(icon);
        }
    }
    const int r = rankIndex(*mpTarget);
    if (engine::ui::Widget* label = getChildByNameRec(root, "dialog_text")) {
        if (mbExchangeable) {
            createRedVortexText(label, UIExchangeBase::text(kRankMessages[r]), 1, true, true, kBlack, 1.f);
        } else {
            // Unmet conditions are named before a coin shortage: when both apply, the condition
            // text is the one shown.
            label->setColor(kRed);
            setLabelText(root, "dialog_text",
                         UIExchangeBase::text(!mbConditionsMet ? "EXCHANGE_GAIN_COND_MISS"
                                                               : "EXCHANGE_MSG_BADGE_COIN_SHORTAGE"),
                         true, kBlack, 0.f);
        }
    }
    setupList();
    return true;
}

void UIExchangeBadgeDialog::setupList() {
    engine::ui::Widget* root = getRootWidget();
    auto* view = dynamic_cast<engine::ui::ScrollView*>(getChildByNameRec(root, "ScrollView"));
    // The titles are looked up inside the view, because the coin button has an "icon_coin" of its
    // own.
    engine::ui::Widget* condTitle = view ? getChildByNameRec(view, "icon_badge") : nullptr;
    engine::ui::Widget* effTitle = view ? getChildByNameRec(view, "icon_coin") : nullptr;
    engine::ui::Widget* condTitleLabel = condTitle ? getChildByNameRec(condTitle, "text_title") : nullptr;
    engine::ui::Widget* effTitleLabel = effTitle ? getChildByNameRec(effTitle, "text_title") : nullptr;
    engine::ui::Widget* condLine = view ? getChildByNameRec(view, "text_badge_list") : nullptr;
    engine::ui::Widget* effLine = view ? getChildByNameRec(view, "text_coin_list") : nullptr;
    const CslTown::CharaBadgeInfo* info = mpTarget->mpInfo;
    // Checked before anything is changed: if a part is missing, the list and the buttons stay as
    // the layout has them.
    if (!view || !condTitleLabel || !effTitleLabel || !condLine || !effLine || !info) return;

    // Read before the container is resized, since the scroll bar test below compares against the
    // layout's own height.
    const engine::Size layoutInner = view->getInnerContainerSize();
    const float condHeight = wholeHeight(condLine);
    const float effHeight = wholeHeight(effLine);
    // Two effects of 20, three conditions of 24 and two titles of 30 make 40 + 72 + 60 + 8 = 180.
    float height = static_cast<float>(info->mEffectTextList.size()) * effHeight +
                   static_cast<float>(info->mGainCondList.size()) * condHeight + wholeHeight(condTitleLabel) +
                   wholeHeight(effTitleLabel) + 8.f;
    // Positions count down from this height. With a content of 180 in a view of 300, the first
    // title would otherwise start far below the view's top.
    if (height < view->getSize().height) height = view->getSize().height;
    view->setInnerContainerSize(engine::Size(layoutInner.width, height));

    const int r = rankIndex(*mpTarget);
    showTitle(condTitle, kRankConditions[r]);
    condTitle->setPosition(engine::Point(condTitle->getPosition().x, height - wholeHeight(condTitle)));
    // The clones go straight into the view, so the title's x is added to the template's own: 10
    // and 20 give 30.
    const float condX = condLine->getPosition().x + condTitle->getPosition().x;
    // With height 300, a title of 30 sits at 270 and the first line of 24 at 244, then 220 and
    // 196.
    float y = condTitle->getPosition().y - condHeight - 2.f;
    for (const CslTown::CharaBadgeGainCond& cond : info->mGainCondList) {
        addLine(view, condLine, condX, y, cond.text, cond.flag == 0 ? &kRed : nullptr);
        y -= condHeight;
    }
    showTitle(effTitle, "EXCHANGE_BADGE_EFF");
    // The loop has already stepped past the last line, so y is the next free place: after 196 it
    // is 172, and this title goes to 170.
    effTitle->setPosition(engine::Point(effTitle->getPosition().x, std::floor(y) - 2.f));
    const float effX = effLine->getPosition().x + effTitle->getPosition().x;
    y = effTitle->getPosition().y - effHeight;
    for (const std::string& line : info->mEffectTextList) {
        addLine(view, effLine, effX, y, line, nullptr);
        y -= effHeight;
    }
    const bool scrolls = height > layoutInner.height;
    setEnabledAndVisibility(root, "scroll_bar", scrolls, scrolls);

    engine::ui::Widget* coinButton = getChildByNameRec(root, kCoinButton);
    // Exactly one of the two buttons is enabled. Short coins alone leave the coin button on, with
    // its price in the short colour; pressing it is then refused in btnNameToType.
    enableButton(coinButton, mbConditionsMet);
    if (coinButton && mbConditionsMet) {
        engine::ui::Widget* amount = getChildByNameRec(coinButton, "NC_coin");
        engine::ui::Widget* picture = getChildByNameRec(coinButton, "icon_coin");
        if (amount && picture) {
            const engine::Point at = amount->getPosition();
            CslTown::UIUtil::setupLabelASAndIcon(this, coinButton, picture, amount,
                                                 engine::Point(at.x + 12.f, at.y),
                                                 mpTarget->mpBadge ? mpTarget->mpBadge->itemCount1 : 0,
                                                 mbCoinsEnough ? kWhite : kShortColour);
            // Raised by one so that the price draws above siblings that shared its order.
            amount->setLocalZOrder(amount->getLocalZOrder() + 1);
        }
    }
    engine::ui::Widget* okButton = getChildByNameRec(root, kOkButton);
    enableButton(okButton, !mbConditionsMet);
    if (okButton) setLabelText(okButton, "text_ok", UIExchangeBase::text("BTN_OK"), true, kBlack, 0.f);
}

namespace CslTown {

UIExchangeTutorialDialog::UIExchangeTutorialDialog()
    : UIDialogBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), kZOrderDialog, kTouchPriority) {}

UIExchangeTutorialDialog* UIExchangeTutorialDialog::create() { return initialised(new UIExchangeTutorialDialog()); }

bool UIExchangeTutorialDialog::open(engine::Node* parent) { return UIDialogBase::open(kDialogID, parent, nullptr, nullptr); }

UIDialogBase::EDialogButton UIExchangeTutorialDialog::btnNameToType(const std::string& name) {
    if (name == getCloseButtonName() || name == kOkButton) return DLG_BTN_CLOSE;
    return DLG_BTN_NONE;
}

bool UIExchangeTutorialDialog::openSub(const std::string&, const std::string& title, const std::string&) {
    setTitleStr(title);
    static const LabelTextEntry kLabels[] = {{"cex_trl_nav_text1", "DLT_MSG_exchange_1"},
                                             {"cex_trl_nav_text2", "DLT_MSG_exchange_2"},
                                             {"cex_trl_typo_memo", "DLT_MSG_exchange_3"}};
    // The count must match the number of entries in kLabels.
    _setupLabelText(kLabels, 3);
    setButtonText(kOkButton, "BTN_OK");
    engine::ui::Widget* pivot = getChildByNameRec(getRootWidget(), "pivot_cex_navigator");
    // A pivot that already holds a figure is left alone, so opening again does not add a second
    // one.
    if (!pivot || !pivot->getChildren().empty()) return true;
    GUIAEAnm* figure = GUIAEAnm::createWithoutInfo("MENU_bar", "gft01", 0);
    if (!figure) return true;
    // Done only once the figure exists; if it cannot be made, the pivot keeps its layout look.
    pivot->setOpacity(0);
    pivot->addChild(figure);
    const float height = figure->getAnmNode() ? figure->getAnmNode()->getMaxRectOfCurrentAnm().size.height : 0.f;
    // Lowered by half the scaled height: 200 gives 200 * 0.5 * 1.25 = 125, so y is -125. Without
    // an animation node the height is 0 and the figure stays at the pivot.
    figure->setPosition(engine::Point(0.f, -(height * 0.5f * kFigureScale)));
    figure->setScale(kFigureScale);
    return true;
}

}  // namespace CslTown
