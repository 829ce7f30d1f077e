/*
 * Shows a unit's badge beside the grade to get next and takes the player through exchanging coins
 * for it. setupCharaBadge rebuilds the screen from the badge and unit held by
 * UIExchangeBadgeHolder: it fills a slot per grade, picks the current and target slots, then draws
 * the left panel, the right panel and the grade buttons, later parts reading what earlier ones
 * decided. update runs the exchange as steps: 0 turns touch on, 1 takes taps, 3 waits for the
 * dialog, 4 and 5 wait for two server answers, and 6 drops leftover taps.
 */
#include "CastleTown/UIExchangeBadgeDetail.h"

#include <algorithm>
#include <string>

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/ExchangeCtrl.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterBadge.h"
#include "CastleTown/MasterData/MasterBadgeDispData.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/UIExchangeBadgeHolder.h"
#include "CastleTown/ui/UIExchangeBadgeDialog.h"
#include "CastleTown/ui/UIUtil.h"
#include "Chat/FriendActCmdCtrl.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "GUI/Text/GUIFont.h"
#include "GUI/Widgets/CharaBadgeIcon.h"
#include "Util/Rand.h"
#include "Util/SaveData.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"
#include "engine/render/FontRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace CslTown {

const engine::Color3B UIExchangeBadgeDetail::kShortColour(255, 115, 163);

// Indexed by grade minus 1, like mSlots and the button arrays, so grade 3 reads row 2.
const UIExchangeBadgeDetail::GradeNames UIExchangeBadgeDetail::kGradeNames[kGrades] = {
    {"poivot_badge_l", "UIExchange.bt_badge_l", "pv_badge_l", "EXCHANGE_BADGE_RANK1", "EXCHANGE_COND_RANK1"},
    {"poivot_badge_c", "UIExchange.bt_badge_c", "pv_badge_c", "EXCHANGE_BADGE_RANK2", "EXCHANGE_COND_RANK2"},
    {"poivot_badge_r", "UIExchange.bt_badge_r", "pv_badge_r", "EXCHANGE_BADGE_RANK3", "EXCHANGE_COND_RANK3"},
};

namespace {

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kRed(255, 0, 0);
constexpr int kFontType = 1;
constexpr float kShineKind = 2.f;
constexpr float kUnownedDark = 0.5f;
constexpr float kFlightStartScale = 2.55f;
constexpr float kFlightStartAngle = 245.f;
// Given in the space of the effect holder's parent; setBadgeEffect converts it into the holder's
// own.
const engine::Point kFlightStart(0.f, 16.f);

FriendActCmdCtrl* requests() { return FriendActCmdCtrl::mpInstance; }

const DataBase::MasterData* masterData() { return DataBase::MasterData::existingMasterData(); }

engine::ui::Widget* childOf(engine::ui::Widget* w, const char* name) {
    return w ? GUIBase::getChildByNameRec(w, name) : nullptr;
}

void show(engine::ui::Widget* w, bool on) {
    if (w) w->setVisible(on);
}

float heightOf(engine::ui::Widget* w) { return w ? w->getSize().height : 0.f; }

// The effect texts of a badge info as lines (never red).
std::vector<std::pair<std::string, bool>> effectLines(const CharaBadgeInfo& info) {
    // The second value marks an unmet condition for addLines; effects have none, so it stays
    // false.
    std::vector<std::pair<std::string, bool>> lines;
    for (const std::string& t : info.mEffectTextList) lines.emplace_back(t, false);
    return lines;
}

}  // namespace

UIExchangeBadgeDetail::UIExchangeBadgeDetail()
    : UIExchangeBase(kScreenName, kLayoutFile), Singleton<UIExchangeBadgeDetail>(this) {
    mMadeWidgets.reserve(100);
}

// The dialog is retained here but hangs in another layer, not under this screen, so it does not go
// away with the screen's children.
UIExchangeBadgeDetail::~UIExchangeBadgeDetail() { removeDialog(); }

UIExchangeBadgeDetail* UIExchangeBadgeDetail::create() {
    return createTakingOver<UIExchangeBadgeDetail>([] { return new UIExchangeBadgeDetail(); });
}

bool UIExchangeBadgeDetail::init() {
    if (!UIExchangeBase::init()) return false;
    for (CharaBadgeDispInfo& slot : mSlots) slot.clean();
    engine::ui::Widget* root = getRootWidget();
    mpLeft = childOf(root, "detail_l");
    // Kept because setupRightPanel moves the panel to x 0 when there is nothing left to gain and
    // needs this position to put it back.
    if (mpLeft) mLeftStart = mpLeft->getPosition();
    mpLeftView = dynamic_cast<engine::ui::ScrollView*>(childOf(mpLeft, "ScrollView"));
    mpLeftBar = childOf(mpLeft, "scroll_bar");
    mpLeftEffects = childOf(mpLeft, "icon_coin");
    mpLeftLine = childOf(mpLeft, "text_badge");
    // The view's own height is the lower limit for its content and decides whether the scroll bar
    // shows.
    mLeftViewHeight = mpLeftView ? mpLeftView->getSize().height : 0.f;
    mpRight = childOf(root, "detail_r");
    mpRightView = dynamic_cast<engine::ui::ScrollView*>(childOf(mpRight, "ScrollView"));
    mpRightBar = childOf(mpRight, "scroll_bar");
    mpRightEffects = childOf(mpRight, "icon_coin");
    mpRightConditions = childOf(mpRight, "icon_badge");
    mpRightLine = childOf(mpRight, "text_badge");
    mRightViewHeight = mpRightView ? mpRightView->getSize().height : 0.f;
    for (engine::ui::Widget* header : {mpLeftEffects, mpRightEffects})
        if (header) setLabelText(header, "text_title", text("EXCHANGE_BADGE_EFF"), true, kBlack, 0.f);
    // These lines are templates: addLines shows clones of them, while the originals stay hidden.
    for (engine::ui::Widget* line : {mpLeftLine, mpRightLine}) show(line, false);
    mpArrow = childOf(root, "img_arrow");
    // The widest the badge name may be drawn; setupLeftPanel squeezes longer names to it.
    if (engine::ui::Widget* name = childOf(mpLeft, "chara_name")) mNameWidth = name->getSize().width;

    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(kTitleIcon, "EXCHANGE_BADGE", nullptr);
    mCoinCount = getCoinCount();
    setupCoinLabel(root, mCoinCount);
    setLabelText(mpLeft, "text_badge_off", text("EXCHANGE_MSG_NOBADGE"), true, kBlack, 0.f);
    if (engine::ui::Label* off = dynamic_cast<engine::ui::Label*>(childOf(mpLeft, "text_badge_off")))
        off->setColor(kBlack);
    for (int i = 0; i < kGrades; ++i) {
        mpButtons[i] = childOf(root, kGradeNames[i].button);
        mpGradeUpOn[i] = childOf(mpButtons[i], "bt_img_gradeup_on");
        mpGradeUpOff[i] = childOf(mpButtons[i], "bt_img_gradeup_off");
        mpPriceTemplates[i] = childOf(mpButtons[i], "NC_coin");
        show(mpPriceTemplates[i], false);
    }
    // Needs the widgets, view heights and coin count gathered above, so it comes after them.
    setupCharaBadge();
    // Touch stays off until step 0 of update turns it on, so no tap is taken before the first
    // frame.
    setTouchEnabled(false);
    mStep = 0;
    scheduleUpdate();
    return true;
}

void UIExchangeBadgeDetail::keep(engine::ui::Widget* widget) {
    if (widget) mMadeWidgets.push_back(widget);
}

// Clears away what the last setup added, so that paging or an exchange does not pile up clones.
// The name and price pointers refer to widgets from this list and are dropped with it.
void UIExchangeBadgeDetail::removeMadeWidgets() {
    for (engine::ui::Widget* w : mMadeWidgets)
        if (w->getParent()) w->removeFromParent();
    mMadeWidgets.clear();
    mpNameClone = nullptr;
    std::fill(std::begin(mpPriceLabels), std::end(mpPriceLabels), nullptr);
}

// The grade must lie in 1 to kGrades, since it indexes the arrays below. A badge whose icon cannot
// be made falls back to the icon for ID 0; null comes back only when that fails as well.
GUICharaBadgeIcon* UIExchangeBadgeDetail::makeIcon(int badgeID, int grade, bool owned) {
    GUICharaBadgeIcon* icon = GUICharaBadgeIcon::create(badgeID, grade);
    if (!icon) icon = GUICharaBadgeIcon::create(0, 1);
    if (!icon) return nullptr;
    const int i = grade - 1;
    // A blank icon offers nothing to exchange, so both upgrade marks of its button go.
    // setupGradeButtons runs later and may show one of them again.
    if (icon->isBlank()) {
        show(mpGradeUpOn[i], false);
        show(mpGradeUpOff[i], false);
    }
    icon->setScale(kIconScale);
    if (owned && !icon->isBlank()) icon->setAnim(static_cast<float>(grade) * 0.1f, kShineKind);
    if (!owned) icon->setDark(true, kUnownedDark);
    if (engine::ui::Widget* holder = childOf(getRootWidget(), kGradeNames[i].iconHolder)) holder->addChild(icon);
    keep(icon);
    return icon;
}

void UIExchangeBadgeDetail::setupCharaBadge() {
    mPrice = 0;
    // Both point into mSlots, so they are reset before the slots are emptied.
    mpCurrent = mpTarget = nullptr;
    removeMadeWidgets();
    mTargetBadgeID = 0;
    for (CharaBadgeDispInfo& slot : mSlots) slot.clean();
    mBadgeID = UIExchangeBadgeHolder::sCharaBadgeID;
    mUnitID = UIExchangeBadgeHolder::sUnitID;
    mbComplete = false;

    const ExchangeCtrl* ctrl = exchange();
    int nextGrade = 0;
    int gradeOneID = 0;
    bool anyOwned = false;
    int seen = 0;
    if (ctrl) {
        for (const CharaBadgeInfo& info : ctrl->mCharaBadgeList) {
            // Counts the unit's entries before their grade is checked, so an entry with a grade
            // out of range uses up one of the kGrades places too.
            if (seen >= kGrades) break;
            if (!info.mpBadge || info.mpBadge->bdgUnitID != mUnitID) continue;
            ++seen;
            const int g = info.mpBadge->bdgRank;
            if (g < 1 || g > kGrades) continue;
            GUICharaBadgeIcon* icon = makeIcon(info.mBadgeID, g, info.mbHave);
            if (!info.mbHave && g == 1) gradeOneID = info.mBadgeID;
            anyOwned = anyOwned || info.mbHave;
            CharaBadgeDispInfo& slot = mSlots[g - 1];
            slot.mSortKey = info.mpDispData ? info.mpDispData->sortKey : 0;
            slot.mBadgeID = info.mBadgeID;
            // Points into the controller's list, so the slots have to be filled again whenever
            // that list changes.
            slot.mpInfo = &info;
            slot.mpBadge = info.mpBadge;
            slot.mpDispData = info.mpDispData;
            slot.mpIcon = icon;
            slot.mbNew = false;
            slot.mbHave = info.mbHave;
            slot.mGrade = g;
            if (info.mBadgeID == mBadgeID) {
                mpCurrent = &slot;
                if (info.mbHave) {
                    // An owned badge aims at the grade above it: at grade 1 nextGrade is 2, and
                    // the grade 2 entry becomes the target when the loop gets to it. The list must
                    // therefore run in ascending grade. At the highest grade the result is 0,
                    // which leaves no target.
                    nextGrade = g + 1 <= kGrades ? g + 1 : 0;
                } else {
                    // A badge not owned yet is its own target, so the right panel describes the
                    // badge being viewed.
                    mpTarget = &slot;
                    mTargetBadgeID = info.mBadgeID;
                }
            } else if (nextGrade != 0 && g == nextGrade) {
                mpTarget = &slot;
                mTargetBadgeID = info.mBadgeID;
            }
        }
    }
    // With nothing owned, the exchange request names grade 1 whichever badge is viewed. Only the
    // ID changes; mpTarget stays on the viewed badge.
    if (!anyOwned && gradeOneID != 0) mTargetBadgeID = gradeOneID;

    // Grades the server did not list but the display table has count as owned.
    const DataBase::MasterData* master = masterData();
    for (int g = 1; g <= kGrades && master; ++g) {
        CharaBadgeDispInfo& slot = mSlots[g - 1];
        // ID 0 marks a slot the first pass left empty; filled slots keep the server's data.
        if (slot.mBadgeID != 0) continue;
        const DataBase::MasterBadgeDispData* record =
            master->mMasterBadgeDispDataArray.getRecordWithUnitIDAndRank(master->mMasterBadgeArray, mUnitID, g);
        if (!record || record->id <= 0) continue;
        slot.mSortKey = record->sortKey;
        slot.mBadgeID = record->id;
        // There is no server entry to point to, so readers of mpInfo must test it for null.
        slot.mpInfo = nullptr;
        slot.mpBadge = master->mMasterBadgeArray.getRecord(record->id, false);
        slot.mpDispData = record;
        slot.mpIcon = makeIcon(record->id, g, true);
        slot.mbNew = false;
        slot.mbHave = true;
        slot.mGrade = g;
    }

    setupLeftPanel();
    if (mpTarget) {
        setLabelText(getRootWidget(), "text_badge_grade", text(kGradeNames[mpTarget->mGrade - 1].gradeText), true,
                     kBlack, 0.f);
    } else {
        setLabelText(getRootWidget(), "text_badge_grade", "", true, kBlack, 0.f);
        // Set before setupRightPanel, which hides its panel on it; updateInput also ignores the
        // grade buttons while it is set.
        mbComplete = true;
    }
    setupRightPanel();
    // Without a target this is false; a target without conditions counts as met, and a single
    // condition with flag 0 turns it false. setupGradeButtons reads the result, so it comes after
    // this.
    mbAllConditionsMet = mpTarget != nullptr;
    if (mpTarget && mpTarget->mpInfo) {
        for (const CharaBadgeGainCond& cond : mpTarget->mpInfo->mGainCondList)
            if (cond.flag == 0) mbAllConditionsMet = false;
    }
    setupGradeButtons();
}

// Places a clone of the template per line, going down by the template's height, and returns the y
// of the line that would follow. With height 20 and y 100, three lines sit at 100, 80 and 60 and
// the result is 40. The view and the template must not be null. A clone that fails leaves no gap.
float UIExchangeBadgeDetail::addLines(engine::ui::ScrollView* view, engine::ui::Widget* templ, float x, float y,
                                      const std::vector<std::pair<std::string, bool>>& lines) {
    const float step = heightOf(templ);
    for (const auto& [line, unmet] : lines) {
        engine::ui::Widget* clone = templ->clone();
        if (!clone) continue;
        clone->setVisible(true);
        clone->setPosition(engine::Point(x, y));
        view->addChild(clone);
        setLabelText(clone, clone->getName().c_str(), line, true, kBlack, 0.f);
        if (unmet) clone->setColor(kRed);
        keep(clone);
        y -= step;
    }
    return y;
}

void UIExchangeBadgeDetail::setupLeftPanel() {
    if (!mpCurrent || !mpLeftView || !mpLeft) return;
    mpLeft->setVisible(true);
    show(childOf(mpLeft, "text_badge_off"), !mpCurrent->mbHave);
    if (auto* name = dynamic_cast<engine::ui::Label*>(childOf(mpLeft, "chara_name")); name && name->getParent()) {
        auto* clone = dynamic_cast<engine::ui::Label*>(name->clone());
        if (clone) {
            clone->setName("cloneBadgeName");
            const engine::Size size = name->getSize();
            // The text goes into a clone with a wider area, and the layout's label is hidden. This
            // leaves the original's size and font untouched for the next badge.
            clone->setTextAreaSize(engine::Size(std::max(kNameMinWidth, size.width), size.height));
            name->getParent()->addChild(clone);
            name->setVisible(false);
            clone->setVisible(true);
            const std::string badgeName = mpCurrent->mpDispData ? text(mpCurrent->mpDispData->nameTID.c_str()) : "";
            clone->setText(badgeName);
            const float scale = getWidgetScaleOnScreen();
            const float measured = engine::FontRenderer::getInstance()->measureWidth(
                badgeName, name->getFontName(), name->getFontSize() * 1.2f / (scale > 0.f ? scale : 1.f));
            // Squeezes the name in width only: with mNameWidth 200, a text measured at 250 gets a
            // scale of 0.8, while one of 180 keeps 1.
            clone->setScaleX(measured > mNameWidth ? mNameWidth / measured : 1.f);
            mpNameClone = clone;
            keep(clone);
        }
    }
    const CharaBadgeInfo* info = mpCurrent->mpInfo;
    if (mpCurrent->mbHave && info && mpLeftEffects && mpLeftLine) {
        mpLeftEffects->setVisible(true);
        const float header = heightOf(mpLeftEffects);
        const float line = heightOf(mpLeftLine);
        // With a header of 40, lines of 20 and a view of 150, seven effects need 180, so the
        // content grows and the bar shows; three need 100 and the content stays at 150 without a
        // bar. In the first case the header lands at 160 and the first line at 118.
        const float height =
            std::max(mLeftViewHeight, header + static_cast<float>(info->mEffectTextList.size()) * line);
        mpLeftView->setInnerContainerSize(engine::Size(mpLeftView->getInnerContainerSize().width, height));
        const float headerY = height - header / 2.f;
        mpLeftEffects->setPosition(engine::Point(mpLeftEffects->getPosition().x, headerY));
        addLines(mpLeftView, mpLeftLine, mpLeftLine->getPosition().x, headerY - header - 2.f, effectLines(*info));
        show(mpLeftBar, height > mLeftViewHeight);
    } else {
        show(mpLeftEffects, false);
        show(mpLeftBar, false);
    }
    // Comes after the content size has changed, so that the list starts at its new top.
    mpLeftView->jumpToTop();
}

void UIExchangeBadgeDetail::setupRightPanel() {
    // Nothing left to gain: the panel and the arrow go, and the left panel moves to x 0. The reset
    // to mLeftStart further down undoes this when a badge with a target follows.
    if (mbComplete || !mpTarget) {
        show(mpRight, false);
        show(mpArrow, false);
        if (mpLeft) mpLeft->setPosition(engine::Point(0.f, mpLeft->getPosition().y));
        return;
    }
    show(mpRight, true);
    show(mpArrow, true);
    show(childOf(getRootWidget(), "typo_garadeup"), mpCurrent && mpCurrent->mbHave);
    show(childOf(getRootWidget(), "typo_complete"), mbComplete);
    if (mpLeft) mpLeft->setPosition(mLeftStart);
    const CharaBadgeInfo* info = mpTarget->mpInfo;
    if (!info || !mpRightView || !mpRightConditions || !mpRightEffects || !mpRightLine) return;
    mpRightEffects->setVisible(true);
    mpRightConditions->setVisible(true);
    const float line = heightOf(mpRightLine);
    const float condHeader = heightOf(mpRightConditions);
    const float effHeader = heightOf(mpRightEffects);
    const float height =
        std::max(mRightViewHeight, condHeader + static_cast<float>(info->mGainCondList.size()) * line + effHeader +
                                       static_cast<float>(info->mEffectTextList.size()) * line);
    mpRightView->setInnerContainerSize(engine::Size(mpRightView->getInnerContainerSize().width, height));
    // The conditions title is a clone, so that the layout's own stays empty.
    if (engine::ui::Widget* title = childOf(mpRightConditions, "text_title")) {
        title->setVisible(false);
        if (engine::ui::Widget* clone = title->clone()) {
            clone->setName("cloneCondTitle");
            clone->setVisible(true);
            mpRightConditions->addChild(clone);
            setLabelText(clone, "cloneCondTitle", text(kGradeNames[mpTarget->mGrade - 1].conditionsTitle), true, kBlack,
                         0.f);
            keep(clone);
        }
    }
    // Positions count up from the bottom, so the layout starts at the full height and works down.
    // With height 300, condition header 40, effect header 30, lines of 20 and two conditions, the
    // header sits at 280, the conditions at 250 and 230, the effect header at 205 and the first
    // effect at 180.
    float y = height - condHeader / 2.f;
    mpRightConditions->setPosition(engine::Point(mpRightConditions->getPosition().x, y));
    y -= condHeader / 2.f + line / 2.f;
    std::vector<std::pair<std::string, bool>> conditions;
    for (const CharaBadgeGainCond& cond : info->mGainCondList) conditions.emplace_back(cond.text, cond.flag == 0);
    y = addLines(mpRightView, mpRightLine, mpRightLine->getPosition().x, y, conditions);
    // addLines returns the middle of the next line; half a line up is the lower edge of the last
    // condition, where the effect header begins.
    y += line / 2.f;
    mpRightEffects->setPosition(engine::Point(mpRightEffects->getPosition().x, y - effHeader / 2.f));
    y -= effHeader + line / 2.f;
    addLines(mpRightView, mpRightLine, mpRightLine->getPosition().x, y, effectLines(*info));
    show(mpRightBar, height > mRightViewHeight);
    mpRightView->jumpToTop();
}

// Only the lowest grade not owned yet gets a price and an upgrade mark. With grade 1 owned, grade
// 2 is priced and grade 3 shows neither, although its button stays visible.
void UIExchangeBadgeDetail::setupGradeButtons() {
    bool priced = false;
    for (int i = 0; i < kGrades; ++i) {
        const CharaBadgeDispInfo& slot = mSlots[i];
        if (slot.mBadgeID == 0 || !mpButtons[i]) continue;
        mpButtons[i]->setVisible(true);
        if (priced || slot.mbHave) {
            show(mpGradeUpOn[i], false);
            show(mpGradeUpOff[i], false);
            show(mpPriceTemplates[i], false);
            continue;
        }
        priced = true;
        const int price = slot.mpBadge ? slot.mpBadge->itemCount1 : 0;
        // Coins equal to the price are enough: 50 coins for a price of 50 is not short, 49 is.
        const bool short_ = mCoinCount < price;
        if (engine::ui::Widget* templ = mpPriceTemplates[i]) {
            if (engine::ui::Widget* clone = templ->clone()) {
                clone->setVisible(true);
                templ->getParent()->addChild(clone);
                engine::ui::Widget* coin = childOf(clone, "img_coin");
                if (coin) {
                    engine::ui::Widget* amount = engine::ui::Widget::create();
                    amount->setName("priceAmount");
                    amount->setSize(engine::Size(80.f, clone->getSize().height));
                    clone->addChild(amount);
                    const engine::Point centre(clone->getSize().width / 2.f + 4.f, clone->getSize().height / 2.f);
                    UIUtil::setupLabelASAndIcon(this, clone, coin, amount, centre, price,
                                                short_ ? kShortColour : kWhite);
                }
                mpPriceLabels[i] = clone;
                keep(clone);
            }
        }
        // Either too few coins or an unmet condition switches to the off mark; the price colour
        // reacts to the coins alone.
        const bool off = short_ || !mbAllConditionsMet;
        show(mpGradeUpOff[i], off);
        show(mpGradeUpOn[i], !off);
    }
}

void UIExchangeBadgeDetail::redrawCoins() {
    // The player state holds what the server answered: the count shown
    // never runs ahead of it.
    mCoinCount = getCoinCount();
    setupCoinLabel(getRootWidget(), mCoinCount);
}

void UIExchangeBadgeDetail::removeDialog() {
    if (!mpDialog) return;
    if (mpDialog->getParent()) mpDialog->removeFromParent();
    engine::safeRelease(mpDialog);
}

void UIExchangeBadgeDetail::updateInput() {
    InputManager* input = InputManager::getInstance();
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (!released || !*released) return;
    // Copied because the text comes from the input manager, and the tap is cleared in the branches
    // below.
    const std::string name = released;
    if (name.find(kNextButton) != std::string::npos || name.find(kPreButton) != std::string::npos) {
        accept(false);
        // The holder changes the shared badge ID and setupCharaBadge reads it again, so the call
        // order matters. Paging stands before the mbComplete test and so works on a complete badge
        // too.
        if (name.find(kNextButton) != std::string::npos) UIExchangeBadgeHolder::nextCharaBadge();
        else UIExchangeBadgeHolder::preCharaBadge();
        setupCharaBadge();
        return;
    }
    if (mbComplete) return;
    for (int i = 0; i < kGrades; ++i) {
        if (name.find(kGradeNames[i].button) == std::string::npos) continue;
        CharaBadgeDispInfo& slot = mSlots[i];
        if (slot.mpIcon && !slot.mpIcon->isBlank() && !slot.mbHave && slot.mpBadge && slot.mpBadge->bdgID != 0) {
            mExchangeIndex = i;
            mPrice = slot.mpBadge->itemCount1;
            mStep = 3;
            UIExchangeBadgeDialog* dialog = UIExchangeBadgeDialog::create();
            MainController* town = MainController::mpInstance;
            // Goes into the town's GUI layer when there is one, otherwise beside this screen in
            // its parent.
            engine::Node* layer = town && town->getGUILayer() ? town->getGUILayer() : getParent();
            if (dialog && dialog->openUI(mpCurrent, &slot, layer)) engine::safeAssign(mpDialog, dialog);
            accept(false);
            // The dialog is kept only when it opened; without one, step 3 would have nothing to
            // wait for.
            if (!mpDialog) mStep = 1;
        } else if (slot.mbHave) {
            input->clearLastReleased();
        } else {
            accept(false);
            ErrorDialog::create("DLT_MSG_gain_cond_miss", CslTownBasisWindow::mpInstance, nullptr, nullptr);
        }
        return;
    }
}

// True only for a successful answer, which also proves req is not null for the caller. False means
// either still waiting, with mStep unchanged so that the next frame asks again, or failed, with
// mStep back at 1. Callers just return in both cases.
bool UIExchangeBadgeDetail::answered(FriendActCmdCtrl* req, ExchangeCtrl* ctrl) {
    if (!req || !req->isAccEnd()) return false;
    // Undoes the lock set when the request was sent, on success and on failure alike.
    if (ctrl) ctrl->setBackCloseEnable(true, true);
    redrawCoins();
    if (req->getResult() == 0) return true;
    // A failed exchange or refresh leaves the screen as it is.
    mStep = 1;
    return false;
}

void UIExchangeBadgeDetail::update(float dt) {
    UIExchangeBase::update(dt);
    FriendActCmdCtrl* req = requests();
    ExchangeCtrl* ctrl = exchange();
    switch (mStep) {
        case 0:
            setTouchEnabled(true);
            mStep = 1;
            break;
        case 1: updateInput(); break;
        case 3: {
            if (!mpDialog) {
                mStep = 1;
                return;
            }
            // Waits until the closing dialog has reached its closed state before it is taken out
            // of the tree.
            if (mpDialog->isClosedByCloseButton() && mpDialog->getState() == UIDialogBase::STATE_CLOSED) {
                removeDialog();
                mStep = 1;
                return;
            }
            // Read into a local first, because removeDialog gives up the reference to the dialog.
            const int button = mpDialog->getLastButton();
            if (button == UIDialogBase::DLG_BTN_NONE) return;
            removeDialog();
            if ((button == UIDialogBase::DLG_BTN_OK || button == UIDialogBase::DLG_BTN_YES) && req) {
                // Sends the ID chosen by setupCharaBadge, not one read from the dialog. Back stays
                // locked until answered sees the reply, so the screen is not left in the middle of
                // an exchange.
                req->sendCmd_exchangeBadge(mTargetBadgeID);
                if (ctrl) ctrl->setBackCloseEnable(false, true);
                mStep = 4;
            } else {
                mStep = 1;
            }
            break;
        }
        case 4:
            if (!answered(req, ctrl)) return;
            // The exchange has gone through; a second request fetches the exchange data afresh,
            // and the screen is rebuilt only once that has arrived.
            req->sendCmd_exchangeInfo();
            if (ctrl) ctrl->setBackCloseEnable(false, true);
            mStep = 5;
            break;
        case 5:
            if (!answered(req, ctrl)) return;
            if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) sound->playSE("SE_BADGE", 1.f, 0.f);
            // The new badge must be in the holder before setupCharaBadge reads it as the current
            // one. setBadgeEffect comes last, since it needs the mpCurrent that this rebuild sets.
            UIExchangeBadgeHolder::sCharaBadgeID = mTargetBadgeID;
            UpdateCharaBadgeNewFlag(mTargetBadgeID);
            updateCharaBadgeIDList(ctrl);
            setupCharaBadge();
            setBadgeEffect();
            mStep = 6;
            break;
        case 6:
            // Drops a tap made while the requests ran, so that step 1 does not act on it.
            if (InputManager* input = InputManager::getInstance()) input->clearLastReleased();
            mStep = 1;
            break;
        default: break;
    }
}

// Adds the badge to the seen IDs in the save data. Nothing is written when the record does not
// exist yet or already lists the ID, so there are no duplicates and no needless saves.
void UIExchangeBadgeDetail::UpdateCharaBadgeNewFlag(int badgeID) {
    bool exists = false;
    const std::vector<int> seen = readSeenBadgeIDs(&exists);
    if (!exists || std::find(seen.begin(), seen.end(), badgeID) != seen.end()) return;
    if (Json::Value* record = Util::SaveData::get(kNewCharaBadgeRecord)) {
        (*record)[kNewCharaBadgeKey].append(badgeID);
        Util::SaveData::save();
    }
}

void UIExchangeBadgeDetail::updateCharaBadgeIDList(ExchangeCtrl* ctrl) {
    if (ctrl) ctrl->createCharaBadgeIDLIst(makeUnitBadgeList(*ctrl));
}

void UIExchangeBadgeDetail::effectEnd(engine::Node* icon) {
    if (auto* badge = dynamic_cast<GUICharaBadgeIcon*>(icon)) badge->setEdgeEnabled(true);
}

// Flies the icon of the badge just gained into its place. It uses mExchangeIndex from the tap and
// mpCurrent from the rebuild, and does nothing when either is unset.
void UIExchangeBadgeDetail::setBadgeEffect() {
    if (!mpCurrent || mExchangeIndex < 0) return;
    const int grade = mpCurrent->mGrade;
    engine::ui::Widget* holder = childOf(getRootWidget(), kGradeNames[mExchangeIndex].effectHolder);
    if (!holder || grade < 1) return;
    if (mpCurrent->mpIcon) mpCurrent->mpIcon->setEnabled(false);
    GUICharaBadgeIcon* icon = GUICharaBadgeIcon::create(mpCurrent->mBadgeID, grade);
    if (!icon) return;
    // The slot now refers to the flying icon; the one makeIcon added is disabled but remains in
    // the kept list until the next rebuild.
    mpCurrent->mpIcon = icon;
    icon->setAnim(static_cast<float>(grade) * 0.1f, kShineKind);
    // At grade 1 a blank icon lies in the holder under the flying one, whose edge stays off until
    // effectEnd turns it on at landing.
    if (grade == 1) {
        icon->setEdgeEnabled(false);
        if (GUICharaBadgeIcon* under = GUICharaBadgeIcon::create(0, 1)) {
            under->setScale(kIconScale);
            holder->addChild(under);
            keep(under);
        }
    }
    holder->addChild(icon);
    keep(icon);
    engine::Point start = kFlightStart;
    // Goes through world space, because the icon is a child of the holder while the start is given
    // in the parent's space.
    if (engine::Node* parent = holder->getParent()) start = holder->convertToNodeSpace(parent->convertToWorldSpace(kFlightStart));
    icon->setPosition(start);
    icon->setScale(kFlightStartScale);
    icon->setRotation(kFlightStartAngle + static_cast<float>(Util::PresentationRand(30)));
    // Three actions run side by side. Turning and moving to the holder's origin end at 0.5 s;
    // scaling shrinks from 2.55 to 0.7 in the same time, then takes 0.2 s more to settle at
    // kIconScale, so effectEnd is called at about 0.7 s.
    icon->runAction(engine::Spawn::create(
        engine::Sequence::create(engine::EaseOut::create(engine::ScaleTo::create(0.5f, 0.7f), 0.5f),
                                 engine::ScaleTo::create(0.2f, kIconScale),
                                 engine::CallFuncN::create(&UIExchangeBadgeDetail::effectEnd)),
        engine::RotateTo::create(0.5f, 0.f), engine::EaseOut::create(engine::MoveTo::create(0.5f, engine::Point()), 0.5f)));
}

}  // namespace CslTown
