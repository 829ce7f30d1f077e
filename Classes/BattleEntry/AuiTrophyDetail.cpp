/*
 * Fills and runs the detail screen of one trophy, and a small second screen where the team size is
 * picked. The trophy shown is the shared copy in AuiActCmdCtrl::sSelectedTrophyInfo: the fill
 * helpers read it, and the timer code writes the schedule state back into it. setupTrophyDetail
 * can run again on the same screen, so it first undoes the last fill and restores the saved layout
 * positions. update is a step machine that waits for the list, polls the buttons, refills after
 * paging, or waits for a dialog. A change of screen goes through the lobby's mode.
 */
#include "BattleEntry/AuiTrophyDetail.h"

#include <algorithm>

#include "BattleEntry/AuiActCmdCtrl.h"
#include "BattleEntry/AuiCtrl.h"
#include "BattleEntry/AuiEntryKit.h"
#include "BattleEntry/AuiTrophy.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "GUI/Widgets/GUIAnmMarks.h"
#include "GUI/Widgets/ItemIcon.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"

namespace CslTown {

namespace kit = AuiEntryKit;
using engine::ui::Widget;

namespace {
constexpr int kTitleIcon = 101;
// Distance of the first icon row below its pivot; further rows follow at one pivot height each.
constexpr float kIconDrop = 35.f;
constexpr float kTimerIconShift = 8.f;
constexpr float kTimerIconScale = 0.5f;
// Rows below the top one, so a column of the grid holds four icons at most.
constexpr int kMaxGridRows = 3;
// A placed reward of this kind brings up the caution line and makes the content taller by it.
constexpr int kEquipmentSetKind = 4;
constexpr int kWorkerFlagCondition = 2;
constexpr int kFontType = 1;
// The parts that move down together when the condition lists grow. The order matches
// mSectionPositions.
const char* const kSections[4] = {"icon_brown", "line_03", "line_04", "icon_white"};
const char* const kPivots[3] = {"pivot_trophy_01", "pivot_trophy_02", "pivot_trophy_03"};
const char* const kItemSlots[3] = {"null_item_01", "null_item_02", "null_item_03"};
// The blink slots.
enum { kBlinkTicket = 0, kBlinkTicketDetail = 1, kBlinkBattle = 2, kBlinkRare = 3 };

AuiActCmdCtrl* requests() { return AuiActCmdCtrl::mpInstance; }
// A live reference to the shared copy, not a snapshot: a state that updateTimer writes is seen at
// once by code that already holds it.
AuiTrophyInfo& selected() { return AuiActCmdCtrl::sSelectedTrophyInfo; }
bool isOpen(const AuiTrophyInfo& t) { return t.mScheduleState == AuiTrophyInfo::kScheduleOpen; }
float heightOf(const Widget* w) { return w ? w->getSize().height : 0.f; }

GUITrophyIcon* trophyIcon(int iconID, bool dark, bool large) {
    GUITrophyIcon* icon = GUITrophyIcon::create(iconID, large);
    if (icon) icon->setDark(dark);
    return icon;
}

// The first trophy of the full list drawn with that icon.
const AuiTrophyInfo* trophyWithIcon(int iconID) {
    AuiActCmdCtrl* req = requests();
    if (!req) return nullptr;
    for (const AuiTrophyInfo& t : req->getTrophyAllList())
        if (t.mIcon == iconID) return &t;
    return nullptr;
}

// The result points into the trophy's own condition list, so it is good only while that trophy is
// neither replaced nor changed.
std::vector<const TrophyPointGainCond*> namingConds(const AuiTrophyInfo& t) {
    std::vector<const TrophyPointGainCond*> out;
    for (const TrophyPointGainCond& c : t.mPointGainConds)
        if (c.mTrophyIconID > 0) out.push_back(&c);
    return out;
}

// An item without a master record gives an empty text instead of an error.
std::string itemName(int itemID) {
    const DataBase::MasterItem* item = DataBase::MasterData::sharedMasterData()->mMasterItemArray.getRecord(itemID, false);
    return item ? kit::text(item->nameTid.c_str()) : std::string();
}

// The text with its first two "%d" replaced.
std::string withTwoNumbers(const char* textID, int first, int second) {
    // The search starts from the front each time. This works because a written number holds no
    // "%d", so the second pass finds the second mark: "%d / %d" with 30 and 120 becomes "30 /
    // 120". A text with a single mark just drops the second number.
    std::string t = kit::text(textID);
    for (int n : {first, second}) {
        const size_t at = t.find("%d");
        if (at == std::string::npos) break;
        t.replace(at, 2, std::to_string(n));
    }
    return t;
}

// The two variants run the same steps in opposite order with equal delays. Started in the same
// frame, they keep one widget hidden while the other shows.
engine::Action* blink(bool shownFirst) {
    engine::FiniteTimeAction* first = shownFirst ? static_cast<engine::FiniteTimeAction*>(engine::Show::create())
                                                 : engine::Hide::create();
    engine::FiniteTimeAction* second = shownFirst ? static_cast<engine::FiniteTimeAction*>(engine::Hide::create())
                                                  : engine::Show::create();
    return engine::RepeatForever::create(
        engine::Sequence::create(first, engine::DelayTime::create(AuiTrophyDetail::kBlinkSeconds), second,
                                 engine::DelayTime::create(AuiTrophyDetail::kBlinkSeconds)));
}
}  // namespace

// No trophy counts as displayed until setupTrophyDetail stores its ID.
AuiTrophyDetail::AuiTrophyDetail() : BuiBase(kScreenName, kLayoutFile), Singleton<AuiTrophyDetail>(this) {
    sDisplayTrophyID = -1;
}

AuiTrophyDetail::~AuiTrophyDetail() = default;

// Fills the screen at once, so the selected trophy must be set before the call. Unused frames and
// textures are dropped before the new layout is loaded, not after, which keeps the two from adding
// up in memory.
AuiTrophyDetail* AuiTrophyDetail::create() {
    engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    engine::TextureCache::getInstance()->removeUnusedTextures();
    AuiTrophyDetail* screen = kit::makeScreen<AuiTrophyDetail>([] { return new AuiTrophyDetail(); });
    if (screen) screen->setupTrophyDetail();
    return screen;
}

// For entry without a loaded list: the list is requested, and step 1 of update does the fill when
// the answer is in. Until then both content views stay hidden, as the layout would show its
// unfilled texts.
AuiTrophyDetail* AuiTrophyDetail::createDirect() {
    AuiTrophyDetail* screen = kit::makeScreen<AuiTrophyDetail>([] { return new AuiTrophyDetail(); });
    if (!screen) return nullptr;
    // Set after makeScreen, because init puts mStep to 0 and would undo it.
    screen->mStep = 1;
    kit::show(screen->widget("null_view"), false);
    kit::show(screen->widget("null_details"), false);
    if (AuiActCmdCtrl* req = requests()) req->sendCmd_trophyList(AuiTrophy::sTabNo);
    return screen;
}

Widget* AuiTrophyDetail::widget(const char* name) const { return getChildByNameRec(getRootWidget(), name); }

bool AuiTrophyDetail::init() {
    if (!BuiBase::init()) return false;
    mpScrollView = dynamic_cast<engine::ui::ScrollView*>(widget("ScrollView"));
    if (mpScrollView) {
        mpScrollView->setClippingEnabled(true);
        mInnerSize = mpScrollView->getInnerContainerSize();
        // The content is made exactly as wide as the view, so only its height ever gives room to
        // scroll.
        mInnerSize.width = mpScrollView->getSize().width;
        for (engine::Node* child : mpScrollView->getInnerContainer()->getChildren()) {
            auto* w = dynamic_cast<Widget*>(child);
            // mChildren and mChildPositions run in parallel and must grow together. A child beyond
            // kChildRoom is not recorded, so it would not follow when the content grows.
            if (!w || mChildren.size() >= kChildRoom) continue;
            mChildren.push_back(w);
            mChildPositions.push_back(w->getPosition());
        }
    }
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(kTitleIcon, "TRP_DETAIL", "");
    scheduleUpdate();
    mStep = 0;
    // The layout places are read once, before any fill moves something. Each fill counts its
    // offsets from these, so they do not add up from one paged trophy to the next.
    if (Widget* trop = widget("null_trop")) mTropY = trop->getPosition().y;
    for (int k = 0; k < 4; ++k)
        if (Widget* w = widget(kSections[k])) mSectionPositions[k] = w->getPosition();
    for (int k = 0; k < 3; ++k)
        if (Widget* w = widget(kPivots[k])) mPivotPositions[k] = w->getPosition();
    kit::setText(widget("null_entry"), "text_entry", kit::text("TRP_COND"));
    kit::setText(widget("null_trop"), "text_trop", kit::text("TRP_COND_TROP"));
    // The name "text_title" occurs in several sections, so the search starts at the section and
    // not at the root.
    kit::setText(widget("icon_emerald"), "text_title", kit::text("TRP_REWARD_TROP"));
    kit::setText(widget("icon_white"), "text_title", kit::text("TRP_REWARD_ITEM"));
    kit::setText(widget("icon_white"), "text_caution", kit::text("TRP_REWARD_ITEM_DESC"));
    // The count labels live as long as the screen; fillRewards only changes their text and
    // visibility.
    for (int k = 0; k < 3; ++k)
        if (Widget* slot = widget(kItemSlots[k])) mCountLabels[k] = addLabelASWithWidget(slot, "NC_number", "", kFontType, 1);
    mpConditionButton = widget("AuiTrophyDetails.btn_condition");
    return true;
}

// Adds a widget and records it for removal by the next fill. Without a parent it is neither added
// nor recorded. The parent should belong to the layout: if it were itself a made widget, removing
// it could free the child while mMade still points to it.
void AuiTrophyDetail::addMade(Widget* parent, Widget* made) {
    if (!parent || !made) return;
    parent->addChild(made);
    mMade.push_back(made);
}

// The result is base plus offset, whatever the widget's present position, so a repeated call does
// not move it further.
void AuiTrophyDetail::moveObject(const char* name, const engine::Point& base, const engine::Point& offset) {
    if (Widget* w = widget(name)) w->setPosition(engine::Point(base.x + offset.x, base.y + offset.y));
}

// Takes the first entry of the grade. With no match `out` stays as it was, so the caller passes a
// fresh one and tests its item ID.
void AuiTrophyDetail::getSubReward(int grade, TrophySubReward& out) {
    for (const TrophySubReward& r : AuiActCmdCtrl::sAuiTrophyParam.mSubRewards) {
        if (r.mGradeID != grade) continue;
        out = r;
        return;
    }
}

// On false `out` is untouched; the caller starts it at 0.
bool AuiTrophyDetail::get200RubyEntryReward(int grade, int& out) {
    for (const Trophy200RubyEntryReward& r : AuiActCmdCtrl::sAuiTrophyParam.mEntryBonus) {
        if (r.mGradeID != grade) continue;
        out = r.mTrophyBonusPt;
        return true;
    }
    return false;
}

// Ends both pairs at once. The widgets stay in whatever phase of the blink they were, so the
// caller has to set their visibility again.
void AuiTrophyDetail::stopBlinks() {
    for (int k = 0; k < 4; ++k) {
        if (mpBlinks[k] && mpBlinkTargets[k]) mpBlinkTargets[k]->stopAction(mpBlinks[k]);
        mpBlinks[k] = nullptr;
        mpBlinkTargets[k] = nullptr;
    }
}

// `first` shown the first 3 s, `second` the next 3 s, forever.
void AuiTrophyDetail::startBlink(Widget* first, Widget* second, int slot) {
    // Uses `slot` and `slot + 1`, so a pair starts at 0 or 2. If one widget is missing nothing
    // blinks, and the other keeps the visibility it had.
    if (!first || !second) return;
    first->setVisible(true);
    second->setVisible(false);
    mpBlinks[slot] = first->runAction(blink(true));
    mpBlinkTargets[slot] = first;
    mpBlinks[slot + 1] = second->runAction(blink(false));
    mpBlinkTargets[slot + 1] = second;
}

// Shows the selected trophy, on a new screen or over the last one. The order matters: clean up and
// restore positions, then the conditions that shift the layout, then the tickets, which set the
// list kind the frames need, then the timers, which may change the schedule state that the frames
// and buttons read.
void AuiTrophyDetail::setupTrophyDetail() {
    const AuiTrophyInfo& t = selected();
    // 1. What the last fill made goes.
    for (Widget* w : mMade) w->removeFromParent();
    mMade.clear();
    stopBlinks();
    // The timer icons are kept out of mMade because updateTimer can remove one between two fills,
    // which would leave a dead pointer in that list.
    if (mpOpenTimerIcon) mpOpenTimerIcon->removeFromParent();
    if (mpCloseTimerIcon) mpCloseTimerIcon->removeFromParent();
    mpOpenTimerIcon = mpCloseTimerIcon = nullptr;
    if (mpConditionIcon) mpConditionIcon->removeFromParent();
    mpConditionIcon = nullptr;
    sDisplayTrophyID = t.mID;
    // Undoes the shift of the last fill; fillConditions adds its own shift to the current
    // positions and would otherwise pile up.
    for (size_t k = 0; k < mChildren.size(); ++k) mChildren[k]->setPosition(mChildPositions[k]);
    if (mpScrollView) mpScrollView->setInnerContainerSize(mInnerSize);

    // 2-4. The condition lists, the required trophies and the content height.
    fillConditions();

    // 5. The field.
    const DataBase::MasterBtlField* field =
        t.mFieldID < 1 ? nullptr : DataBase::MasterData::sharedMasterData()->mMasterBtlFieldArray.getMasterBtlField(t.mFieldID);
    // A field ID below 1 means no fixed field and has its own text. An ID without a record shows
    // only the lead text.
    kit::setText(widget("icon_brown"), "text_title",
                 t.mFieldID < 1 ? kit::text("BATTLE_FIELD_NAME_NONE")
                                : kit::text("TRP_BATTLE_FIELD") + (field ? kit::text(field->nameTID.c_str()) : ""));

    // 6. The points.
    if (Widget* emerald = widget("icon_emerald")) {
        // For example 30 of 120 points fill the bar to 25 percent. At or above the maximum the
        // text no longer shows numbers.
        const int percent = AuiTrophy::gaugePercent(t);
        if (auto* bar = dynamic_cast<engine::ui::LoadingBar*>(getChildByNameRec(emerald, "ProgressBar")))
            bar->setPercent(percent);
        const std::string text = t.mPoint < t.mPointMax ? withTwoNumbers("TRP_GAUGE_ACHIVE", t.mPoint, t.mPointMax)
                                                         : kit::text("TRP_POINT_MAX");
        // The label is made on the first fill only; a handle below 0 means there is none yet.
        if (mPointLabel < 0) mPointLabel = addLabelASWithWidget(emerald, "NC_torop", text.c_str(), kFontType, 1);
        else setLabelString(mPointLabel, text.c_str());
    }

    // 8. Tickets. 9. Timers.
    fillTickets();
    setupTimer();
    // Runs at once and not only in the next frame: if the countdown is already over, the schedule
    // state changes here, before the frames and buttons below are set from it.
    updateTimer();

    // 10, 11. Name and error line.
    kit::setText(getRootWidget(), "text_title", t.mNameTid.empty() ? kit::text("TRP_TITLE") : kit::text(t.mNameTid.c_str()));
    if (Widget* error = widget("text_error")) {
        // Shown when either check fails. If both fail, the text about not being able to enter wins
        // over the one about earning no points.
        error->setVisible(!(t.mEntryCondOK && t.mPointGainCondOK));
        if (!t.mEntryCondOK) kit::setText(getRootWidget(), "text_error", kit::text("TRP_CANNT_PLAY_BATTLE"));
        else if (!t.mPointGainCondOK) kit::setText(getRootWidget(), "text_error", kit::text("TRP_CANNT_GET_TROP"));
    }
    // 12. Emblems: "emblem_d3" is grade 1.
    const char* emblems[3] = {"emblem_d3", "emblem_d2", "emblem_d1"};
    for (int g = 1; g <= 3; ++g) kit::show(widget(emblems[g - 1]), t.mGradeID == g);

    // 13-15.
    fillFrames();
    if (Widget* kyara = widget("pivot_kyara")) {
        kyara->setOpacity(0);
        if (GUITrophyIcon* big = trophyIcon(t.mIcon, !t.mbGetReward, true)) addMade(kyara, big);
    }
    // 16-19.
    fillButtons();
}

// Clones one line per condition, moves what lies below downwards, and enlarges the scroll content
// by the total. `extra` gathers the added height step by step, so each move must come before the
// parts below it are added. The rewards are filled here as well, because only then is it known
// whether the caution line needs room.
void AuiTrophyDetail::fillConditions() {
    const AuiTrophyInfo& t = selected();
    float extra = 0.f;
    auto list = [&](Widget* holder, const std::vector<TrophyEntryCond>& conds, const char* prefix) -> float {
        Widget* clear = getChildByNameRec(holder, "text_clear");
        Widget* unclear = getChildByNameRec(holder, "text_unclear");
        for (Widget* templ : {clear, unclear}) kit::show(templ, false);
        // The height of the met line serves both kinds, so mixed lists keep an even spacing.
        const float h = heightOf(clear);
        for (size_t j = 0; j < conds.size(); ++j) {
            // A flag of 1 means the condition is met. The two templates stay hidden and only their
            // clones are shown.
            Widget* templ = conds[j].mFlag == 1 ? clear : unclear;
            Widget* copy = templ ? templ->clone() : nullptr;
            if (!copy) continue;
            copy->setName(prefix + std::to_string(j));
            // Higher y is further up, so line j sits j heights below the template: with a height
            // of 30 the third line is 60 lower.
            copy->setPosition(engine::Point(templ->getPosition().x, templ->getPosition().y - h * static_cast<float>(j)));
            copy->setVisible(true);
            if (auto* label = dynamic_cast<engine::ui::Label*>(copy)) label->setText(kit::text(conds[j].mText.c_str()));
            // The clone goes to the template's own parent, since its position was computed in that
            // parent's coordinates.
            addMade(templ->getParent() ? dynamic_cast<Widget*>(templ->getParent()) : holder, copy);
        }
        // The first line takes the template's place, so n lines need the height of only n - 1
        // more.
        return conds.empty() ? 0.f : h * static_cast<float>(conds.size() - 1);
    };
    const float entryExtra = list(widget("null_entry"), t.mEntryConds, "entry_cond");
    extra += entryExtra;
    Widget* trop = widget("null_trop");
    if (trop) trop->setPosition(engine::Point(trop->getPosition().x, mTropY - entryExtra));
    const float gainExtra = list(trop, t.mPointGainConds, "gain_cond");
    extra += gainExtra;
    for (int k = 0; k < 3; ++k) {
        if (Widget* pivot = widget(kPivots[k])) {
            pivot->setOpacity(0);
            // Only the growth of the gain list counts here; that of the entry list was applied to
            // null_trop above.
            pivot->setPosition(engine::Point(mPivotPositions[k].x, mPivotPositions[k].y - gainExtra));
        }
    }
    float rowsBelow = 0.f;
    int shownRows = 0;
    fillRequiredTrophies(trop, rowsBelow, shownRows);
    // rowsBelow is a height, not a count. With lines of 30, two entry and three gain conditions
    // make extra 30 + 60 = 90; two icon rows of 80 below the first make rowsBelow 160, so the
    // sections go down by 250.
    for (int k = 0; k < 4; ++k) moveObject(kSections[k], mSectionPositions[k], engine::Point(0.f, -(extra + rowsBelow)));
    const float pivotH = heightOf(widget(kPivots[0]));
    // shownRows includes the first icon row, so rowsBelow is not added as well. With the same
    // numbers extra becomes 90 + 3 x 80 = 330.
    extra += pivotH * static_cast<float>(shownRows);
    // The content keeps its top where it was.
    extra += heightOf(widget("null_item_01"));
    bool caution = false;
    fillRewards(caution);
    if (caution) extra += heightOf(widget("text_attention"));
    if (!mpScrollView) return;
    const engine::Size inner(mInnerSize.width, mInnerSize.height + extra);
    mpScrollView->setInnerContainerSize(inner);
    const float shift = inner.height - mInnerSize.height;
    // Positions count from the bottom of the content, so the children rise by exactly the height
    // gained. The current position is used, which keeps the downward moves made above.
    for (Widget* child : mChildren)
        child->setPosition(engine::Point(child->getPosition().x, child->getPosition().y + shift));
    // A paged-in trophy starts at its top, not where the last one was scrolled to.
    mpScrollView->jumpToTop();
}

// Places the icons of the trophies that the gain conditions name, dark while the condition is not
// met. A grade 3 trophy with the grid switched on also gets, under each icon, the trophies that
// the named one asks for itself. Both results start at 0, so a trophy that names none adds no
// height.
void AuiTrophyDetail::fillRequiredTrophies(Widget* trop, float& extraRowsHeight, int& shownRows) {
    const AuiTrophyInfo& t = selected();
    Widget* pivots[3];
    for (int k = 0; k < 3; ++k) pivots[k] = widget(kPivots[k]);
    const float pivotH = heightOf(pivots[0]);
    const std::vector<const TrophyPointGainCond*> naming = namingConds(t);
    shownRows = 0;
    extraRowsHeight = 0.f;
    auto place = [&](int column, int row, int iconID, bool dark) {
        Widget* pivot = pivots[column];
        GUITrophyIcon* icon = pivot ? trophyIcon(iconID, dark, false) : nullptr;
        if (!icon) return;
        // Row 2 with a pivot height of 80 lies at -35 - 160 = -195.
        icon->setPosition(engine::Point(0.f, -kIconDrop - pivotH * static_cast<float>(row)));
        addMade(pivot, icon);
    };
    if (t.mGradeID == 3 && kit::masterValue(kGridValueID) != 0) {
        int rowsBelow = 0;
        // The column is the condition's own index, so a condition without an icon leaves a gap:
        // icons 5, 0, 7 fill columns 0 and 2. The plain branch below closes such gaps and would
        // use columns 0 and 1.
        for (int k = 0; k < 3 && k < static_cast<int>(t.mPointGainConds.size()); ++k) {
            const TrophyPointGainCond& c = t.mPointGainConds[k];
            if (c.mTrophyIconID <= 0) continue;
            place(k, 0, c.mTrophyIconID, c.mFlag != 1);
            const AuiTrophyInfo* required = trophyWithIcon(c.mTrophyIconID);
            // A named trophy that is not in the full list keeps its top icon and just has no rows
            // below it.
            if (!required) continue;
            const std::vector<const TrophyPointGainCond*> below = namingConds(*required);
            const int rows = std::min(kMaxGridRows, static_cast<int>(below.size()));
            for (int r = 0; r < rows; ++r) place(k, r + 1, below[r]->mTrophyIconID, below[r]->mFlag != 1);
            // The tallest column decides the height for the whole grid.
            rowsBelow = std::max(rowsBelow, rows);
        }
        extraRowsHeight = pivotH * static_cast<float>(rowsBelow);
        if (!naming.empty()) shownRows = 1 + rowsBelow;
    } else {
        kit::show(getChildByNameRec(trop, "vertical_line"), false);
        for (size_t k = 0; k < naming.size() && k < 3; ++k) place(static_cast<int>(k), 0, naming[k]->mTrophyIconID, naming[k]->mFlag != 1);
        if (!naming.empty()) shownRows = 1;
    }
}

// Fills the three slots from the left. A reward without an item ID takes no slot, and those after
// the third are left out. `caution` is only ever set to true, so the caller starts it at false.
void AuiTrophyDetail::fillRewards(bool& caution) {
    const AuiTrophyInfo& t = selected();
    Widget* white = widget("icon_white");
    // Marks of the trophy shown before are cleared in each slot first, since a trophy with fewer
    // rewards does not reach the later ones.
    for (int k = 0; k < 3; ++k) {
        Widget* slot = getChildByNameRec(white, kItemSlots[k]);
        kit::show(getChildByNameRec(slot, "image_get"), false);
        setLabelVisible(mCountLabels[k], t.mbGetReward);
    }
    int slot = 0;
    for (const TrophyReward& r : t.mRewards) {
        if (slot >= 3) break;
        if (r.mItemID <= 0) continue;
        Widget* at = getChildByNameRec(white, kItemSlots[slot]);
        if (r.mKind == kEquipmentSetKind) caution = true;
        if (GUIItemIcon* icon = GUIItemIcon::create(r.mKind, r.mItemID, 0, false))
            addMade(getChildByNameRec(at, "null_item"), icon);
        setLabelString(mCountLabels[slot], ("x" + std::to_string(r.mValue)).c_str());
        kit::show(getChildByNameRec(at, "image_get"), r.mIsGetReward != 0);
        ++slot;
    }
    // Written in both cases, so a caution left by the previous trophy disappears.
    kit::setText(getRootWidget(), "text_attention",
                 caution ? kit::text("TRP_REWARD_BUGUSET_GET_CAUTION") : std::string(" "));
}

// Sets mListKind and mTicketCount, which the frames and the battle button use later. A list kind
// other than 2 counts as single. The band also restarts its blink here, which is why updateTimer
// calls this after stopBlinks.
void AuiTrophyDetail::fillTickets() {
    const AuiTrophyInfo& t = selected();
    mListKind = t.mListKind == 2 ? 2 : 1;
    const bool single = mListKind == 1;
    const int ticketItem = single ? AuiTrophy::kSingleTicketItem : AuiTrophy::kMultiTicketItem;
    mTicketCount = kit::itemCount(ticketItem);
    Widget* band = widget("trophy_obi");
    if (band) {
        band->setVisible(true);
        kit::show(getChildByNameRec(band, "icon_ticket"), single);
        kit::show(getChildByNameRec(band, "icon_multi_ticket"), !single);
        kit::setText(band, "ticket_text", itemName(ticketItem));
        kit::ticketNumber(band, "trophyTicket", "NR_number", mTicketCount);
    }
    Widget* detail = widget("trophy_obi_dtl");
    kit::show(detail, false);
    const int free = kit::itemCount(single ? 52 : 53);
    // Without free tickets, or without one of the two texts, the plain band stays up alone.
    if (!detail || !band || free <= 0 || !kit::hasText("AUI_TXT_TICKET_DETAIL_PAID") ||
        !kit::hasText("AUI_TXT_TICKET_DETAIL_FREE"))
        return;
    // The total includes the free tickets: 5 with 2 free are shown as 3 paid and 2 free.
    kit::ticketNumber(detail, "trophyTicketP", "NR_number_right", mTicketCount - free);
    kit::ticketNumber(detail, "trophyTicketF", "NR_number_left", free);
    kit::setText(detail, "ticket_textP", kit::text("AUI_TXT_TICKET_DETAIL_PAID"));
    kit::setText(detail, "ticket_textF", kit::text("AUI_TXT_TICKET_DETAIL_FREE"));
    startBlink(band, detail, kBlinkTicket);
}

// Decides which of the two notice frames show; if both do, they take turns in the same place in
// time, the battle frame first.
void AuiTrophyDetail::fillFrames() {
    const AuiTrophyInfo& t = selected();
    const AuiTrophyParam& param = AuiActCmdCtrl::sAuiTrophyParam;
    Widget* battle = widget("frame_battle");
    Widget* rare = widget("frame_rare_item");
    bool battleShown = false;
    if (battle) {
        if (param.mRemainSubReward > 0) {
            TrophySubReward sub;
            getSubReward(t.mGradeID, sub);
            if (Widget* at = getChildByNameRec(battle, "NC_dragon"); at && sub.mItemID > 0)
                if (GUIItemIcon* icon = GUIItemIcon::create(1, sub.mItemID, sub.mValue, false)) addMade(at, icon);
            // Filled even while the schedule is not open, because updateTimer only switches the
            // frame's visibility when the opening comes.
            kit::setText(battle, "text_lead", kit::withNumber("TRP_JOIN_REMAIN_CNT", param.mRemainSubReward));
            battleShown = isOpen(t);
        }
        battle->setVisible(battleShown);
    }
    bool rareShown = false;
    if (rare) {
        rareShown = isOpen(t) && param.mRemainEventCount > 0;
        rare->setVisible(rareShown);
        if (rareShown) {
            if (Widget* at = getChildByNameRec(rare, "NC_count")) {
                // This number is not recorded in mMade, so the old one is removed here before a
                // new one is made.
                if (Widget* old = at->getChildByName("rareCount")) old->removeFromParent();
                createGUIFontForNumberWithParent(rare, "NC_count", "rareCount", param.mRemainEventCount, kFontType, 1,
                                                 kit::kOpen);
            }
            kit::show(getChildByNameRec(rare, "image_multi_box"), mListKind == 1);
            kit::show(getChildByNameRec(rare, "image_box"), mListKind != 1);
        }
    }
    if (battleShown && rareShown) startBlink(battle, rare, kBlinkBattle);
}

// Touch, brightness and colour change together, so the button's look always tells whether it
// reacts.
void AuiTrophyDetail::setBattleButton(bool on) {
    Widget* button = widget("AuiTrophyDetails.button_battle");
    if (!button) return;
    button->setTouchEnabled(on);
    button->setBright(on);
    setColorAll(button, on ? kit::kOpen : kit::kLocked);
    kit::setText(button, "text", kit::text("TRP_JOIN_BTN"));
}

void AuiTrophyDetail::fillButtons() {
    const AuiTrophyInfo& t = selected();
    setBattleButton(t.mEntryCondOK && isOpen(t));
    PlayerInfo* player = GetCurrentPlayerInfo();
    // A negative index means the player does not have the unit. ownsLeader also implies that
    // `player` is not null, and the uses below rely on that.
    const bool ownsLeader = t.mLeaderUnitID > 0 && player && player->getUnitInfoIndexByUnitID(t.mLeaderUnitID) >= 0;
    Widget* frame = widget("frame_condition");
    if (t.mLeaderUnitID > 0) {
        kit::setText(getRootWidget(), "text_condition", kit::text("TRP_LEADER_CONDITION"));
        kit::show(frame, ownsLeader);
        if (ownsLeader) {
            const int index = player->getUnitInfoIndexByUnitID(t.mLeaderUnitID);
            const UnitInfo* unit = player->getDeckInfo().getUnitInfo(index);
            Widget* pivot = widget("pivot_condition");
            if (pivot && unit) {
                pivot->setOpacity(0);
                if (GUIUnitConditionIcon* icon =
                        GUIUnitConditionIcon::create(unit->mUnitConditionLv, unit->mUnitConditionMode)) {
                    pivot->addChild(icon);
                    // Kept in its own pointer instead of mMade; the next fill removes it through
                    // that.
                    mpConditionIcon = icon;
                }
            }
        }
    } else {
        kit::show(frame, false);
    }
    if (mpConditionButton) {
        CastleInfo* castle = player ? &player->mCastleInfo : nullptr;
        // One failed test hides the button: the shop must be enabled, the trophy open, both
        // condition checks passed, points still missing, the leader owned, and the item and the
        // castle's worker flag present.
        const bool on = kit::masterValue(kConditionShopValueID) != 0 && isOpen(t) && t.mEntryCondOK &&
                        t.mPointGainCondOK && t.mPoint < t.mPointMax && ownsLeader && player->haveConditionItem() &&
                        castle && castle->getWorkerFlag(kWorkerFlagCondition);
        mpConditionButton->setVisible(on);
        mpConditionButton->setTouchEnabled(on);
    }
    // The same tuning value switches the paging arrows and the grid of required trophies.
    const bool paging = kit::masterValue(kGridValueID) != 0;
    for (const char* name : {"AuiTrophyDetails.next_button", "AuiTrophyDetails.pre_button"}) {
        Widget* w = widget(name);
        if (!w) continue;
        w->setVisible(paging);
        w->setTouchEnabled(paging);
    }
}

// Starts the countdown before looking for the icon's place, so a layout without that place still
// counts down.
void AuiTrophyDetail::setUpTimerIcon(Widget* holder, const Util::DateTime& time, CsltTimer& timer) {
    Widget* at = getChildByNameRec(holder, "SC_time");
    timer.init(time, this, holder, "text_time", "", 1.f);
    if (!at) return;
    Widget* icon = createCsltTimerIcon(at);
    if (!icon) return;
    icon->setScale(kTimerIconScale);
    icon->setName("timer");
    icon->setPosition(engine::Point(-kTimerIconShift, 0.f));
    // The address of the timer tells which icon this is, so only the two member timers may be
    // passed. An older icon must be gone by now, as its pointer is overwritten.
    if (&timer == &mOpenTimer) mpOpenTimerIcon = icon;
    else mpCloseTimerIcon = icon;
}

// Sets the ribbon for the schedule state: a countdown to the start, a countdown to the end, or the
// closed ribbon with only the extra label. Both timers are first set to an empty date without a
// holder, which detaches them from the last fill.
void AuiTrophyDetail::setupTimer() {
    const AuiTrophyInfo& t = selected();
    Widget* open = widget("open_ribbon");
    Widget* close = widget("close_ribbon");
    kit::show(open, false);
    kit::show(close, false);
    if (mpPreLabel) mpPreLabel->removeFromParent();
    mpPreLabel = nullptr;
    mOpenTimer.init(Util::DateTime(), this, nullptr, "", "", 1.f);
    mCloseTimer.init(Util::DateTime(), this, nullptr, "", "", 1.f);
    Widget* closeInfo = getChildByNameRec(close, "text_information");
    kit::setText(close, "text_information", kit::text("TRP_START_TO"));
    kit::setText(open, "text_information", kit::text("TRP_END_TO"));
    if (closeInfo && closeInfo->getParent()) {
        // The extra label is a clone of the caption, so it has the same place and style. Its new
        // name keeps searches for "text_information" on the caption itself.
        if (Widget* pre = closeInfo->clone()) {
            pre->setName("text_pre");
            if (auto* label = dynamic_cast<engine::ui::Label*>(pre)) label->setText(kit::text("TRP_PRE"));
            pre->setVisible(false);
            closeInfo->getParent()->addChild(pre);
            mpPreLabel = pre;
        }
    }
    mpRibbonCaptions[0] = getChildByNameRec(open, "text_information");
    mpRibbonCaptions[1] = closeInfo;
    if (t.mScheduleState == AuiTrophyInfo::kScheduleSoon) {
        setUpTimerIcon(close, t.mStartDate, mCloseTimer);
        kit::show(close, true);
        kit::show(closeInfo, true);
    } else if (t.mScheduleState == AuiTrophyInfo::kScheduleOpen) {
        setUpTimerIcon(open, t.mEndDate, mOpenTimer);
        kit::show(open, true);
    } else {
        kit::show(close, true);
        kit::show(closeInfo, false);
        kit::show(getChildByNameRec(close, "SC_time"), false);
        kit::show(mpPreLabel, true);
    }
    // updateTimer reads this as 1 for waiting on the start, 2 for open, and 0 for nothing left to
    // count.
    mTimerState = t.mScheduleState;
}

// Handles the moment a countdown ends, so the screen opens or closes without a new list. The state
// changes with it, so each change is carried out once.
void AuiTrophyDetail::updateTimer() {
    const AuiTrophyInfo& t = selected();
    Widget* open = widget("open_ribbon");
    Widget* close = widget("close_ribbon");
    if (mTimerState == 1 && !mCloseTimer.update()) {
        const Util::DateTime& now = HTTPDataMediator::getVirtualServerTime();
        const TrophySchedule* current = nullptr;
        for (const TrophySchedule& s : t.mSchedules) {
            // The start belongs to the period and the end does not: if one period ends at 1000 and
            // the next starts at 1000, the time 1000 falls in the second alone.
            if (s.mStartDate.getPastMsec() <= now.getPastMsec() && now.getPastMsec() < s.mEndDate.getPastMsec()) {
                current = &s;
                break;
            }
        }
        if (current) {
            if (mpCloseTimerIcon) mpCloseTimerIcon->removeFromParent();
            mpCloseTimerIcon = nullptr;
            setUpTimerIcon(open, current->mEndDate, mOpenTimer);
            kit::show(open, true);
            kit::show(close, false);
            setBattleButton(true);
            kit::show(widget("frame_battle"), true);
            // Written to the shared copy so that isOpen gives the same answer as the ribbon in a
            // later fill.
            selected().mScheduleState = AuiTrophyInfo::kScheduleOpen;
            mTimerState = 2;
        } else {
            // No period covers the present time, so counting stops and the closed ribbon stays up.
            mTimerState = 0;
        }
    } else if (mTimerState == 2 && !mOpenTimer.update()) {
        mTimerState = 0;
        kit::show(open, false);
        kit::show(close, true);
        kit::show(getChildByNameRec(close, "text_information"), false);
        kit::show(getChildByNameRec(close, "SC_time"), false);
        kit::show(mpPreLabel, true);
        setBattleButton(false);
        // A running blink would show frame_battle again after it is hidden below. stopBlinks also
        // ends the ticket blink, so fillTickets sets that one up again.
        if (mpBlinks[kBlinkBattle]) {
            stopBlinks();
            fillTickets();
        }
        kit::show(widget("frame_battle"), false);
        selected().mScheduleState = AuiTrophyInfo::kScheduleNone;
    }
}

void AuiTrophyDetail::update(float dt) {
    BuiBase::update(dt);
    // In steps 0 and 1 the timers are left alone; in step 1 the trophy has not been filled in yet.
    if (mStep > 1) updateTimer();
    AuiActCmdCtrl* req = requests();
    switch (mStep) {
    case 1: {
        if (req && !req->isAccEnd()) break;
        // A trophy lost from the list leaves the detail hidden; back still works.
        AuiTrophyInfo* found = req ? req->getTrophyInfoByID(AuiTrophy::sTrophyID) : nullptr;
        if (found) {
            // Copied into the shared selection because the fill reads the trophy from there and
            // not from a parameter.
            AuiActCmdCtrl::sSelectedTrophyInfo = *found;
            setupTrophyDetail();
            kit::show(widget("null_view"), true);
            kit::show(widget("null_details"), true);
        }
        [[fallthrough]];
    }
    case 0:
        // Clears the entry type on arrival, so a bonus entry chosen on an earlier visit does not
        // carry over.
        if (req) req->clearTrophyEntryType();
        mStep = 3;
        break;
    case 2:
        // Most pagings refill this screen in place, and after a set number it is replaced through
        // the lobby. With a tuning value of 3 the first two refill and the third switches the
        // mode.
        ++mPagingCount;
        if (mPagingCount < kit::masterValue(kPagingValueID)) {
            setupTrophyDetail();
            mStep = 3;
        } else {
            mPagingCount = 0;
            switchMode(77);
        }
        break;
    case 3: pollButtons(); break;
    case 4: {
        const int result = updateConfirmCtrl();
        // Both results lead to the battle, but only 4 marks the entry as a bonus one, and only
        // while its tuning value is on. 13 returns to the buttons, and other results keep waiting.
        if (result == 3 || result == 4) {
            if (kit::masterValue(kBonusEntryValueID) != 0 && result == 4 && req) req->setTrophyEntryType(1);
            enterBattle();
        } else if (result == 13) {
            mStep = 3;
        }
        break;
    }
    case 6:
        // The buttons are not polled until the error dialog has been answered.
        if (ErrorDialog::sLastButton != UIDialogBase::DLG_BTN_NONE) mStep = 3;
        break;
    default: break;
    }
}

// Stores the trophy being shown, which after paging need not be the one tapped in the list. The
// mode follows the list's tab, not mListKind.
void AuiTrophyDetail::enterBattle() {
    AuiTrophy::sTrophyID = selected().mID;
    AuiTrophy::sScrollPositionReset = true;
    switchMode(AuiTrophy::sTabNo == 1 ? 81 : 84);
}

// The lobby releases this screen on the way: it lives to the frame's end.
void AuiTrophyDetail::switchMode(int mode) {
    AuiCtrl* lobby = AuiCtrl::getInstance();
    if (!lobby) return;
    retain();
    lobby->setMode(mode, 0);
    // Balances the retain. The release comes later, so a caller may still write to members after
    // this returns, as the condition button does with mStep.
    autorelease();
}

// Acts on the last released button, if its name begins with this screen's name. Tickets are
// checked before the entry conditions, and an own button that no branch knows is refused.
void AuiTrophyDetail::pollButtons() {
    InputManager* input = InputManager::getInstance();
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (!released) return;
    const std::string name = released;
    if (name.rfind(kScreenName, 0) != 0) return;
    const AuiTrophyInfo& t = selected();
    if (name.find("AuiTrophyDetails.button_battle") != std::string::npos) {
        if (mTicketCount < 1) {
            accept(false);
            const AuiTrophyParam& param = AuiActCmdCtrl::sAuiTrophyParam;
            // Entry by rubies needs both a limit of at least 1 and an entry left; otherwise the
            // error dialog opens and step 6 waits for it.
            if (param.mMaxCountRubyEntry < 1 || param.mRemainRubyEntry < 1) {
                ErrorDialog::createForCurScene("DLT_ERR_TROPHY_NO_TICKET", -1, nullptr, nullptr);
                mStep = 6;
                return;
            }
            int bonus = 0;
            const bool single = mListKind == 1;
            // The bonus dialog needs the tuning value, an entry for this grade and a bonus above
            // 0; in other cases the plain purchase dialog opens.
            if (kit::masterValue(kBonusEntryValueID) != 0 && get200RubyEntryReward(t.mGradeID, bonus) && bonus > 0)
                setupConfirmCtrlBuyTicketForTrophyBattle(single, param.mRemainRubyEntry, bonus);
            else
                setupConfirmCtrlBuyTicket(single ? 3 : 4, param.mRemainRubyEntry);
            mStep = 4;
            return;
        }
        // Tested again although fillButtons already did, since updateTimer lights the button by
        // the schedule alone.
        if (!t.mEntryCondOK) {
            refuse();
            return;
        }
        accept(false);
        enterBattle();
        return;
    }
    if (name.compare(0, 30, "AuiTrophyDetails.btn_condition") == 0) {
        // Without a leader there is no shop to go to: the screen stays live.
        if (t.mLeaderUnitID <= 0) {
            refuse();
            return;
        }
        accept(false);
        // Handed over before the mode changes, so it is in place when the lobby builds the next
        // screen.
        if (AuiCtrl* lobby = AuiCtrl::getInstance()) lobby->mConditionUnit = t.mLeaderUnitID;
        switchMode(6);
        // No case handles this step, so the screen polls nothing more while it is being left.
        mStep = 8;
        return;
    }
    // The lengths are those of the names, here 16 + 1 + 11 = 28, so a name with something after it
    // matches too.
    const bool next = name.compare(0, 28, "AuiTrophyDetails.next_button") == 0;
    const bool pre = !next && name.compare(0, 27, "AuiTrophyDetails.pre_button") == 0;
    if (next || pre) {
        if (next ? AuiTrophy::nextTrophy() : AuiTrophy::preTrophy()) {
            accept(false);
            // The refill waits for step 2 in the next update instead of replacing widgets in the
            // middle of the polling.
            mStep = 2;
        } else {
            refuse();
        }
        return;
    }
    refuse();
}

// --- the team size

AuiTrophyMulti::AuiTrophyMulti() : BuiBase(kScreenName, kLayoutFile), Singleton<AuiTrophyMulti>(this) {}

AuiTrophyMulti::~AuiTrophyMulti() = default;

AuiTrophyMulti* AuiTrophyMulti::create() { return kit::makeScreen<AuiTrophyMulti>([] { return new AuiTrophyMulti(); }); }

// Fills both team size frames from one table and shows the multi ticket count, since both sizes
// are multi battles. The step starts at 0 so that the first update only passes.
bool AuiTrophyMulti::init() {
    if (!BuiBase::init()) return false;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(kTitleIcon, "TRP_TITLE", "");
    engine::ui::Widget* root = getRootWidget();
    const engine::Color3B black(0, 0, 0);
    const struct {
        const char* button;
        const char* title;
        const char* text;
    } frames[] = {{"AuiTrophyMulti.frame1_button", "TRP_TEAM2vs2_ENTRY", "TRP_TEAM2vs2_DESC"},
                  {"AuiTrophyMulti.frame2_button", "TRP_TEAM3vs3_ENTRY", "TRP_TEAM3vs3_DESC"}};
    for (const auto& f : frames) {
        engine::ui::Widget* button = getChildByNameRec(root, f.button);
        for (const auto& [label, textID] : {std::pair{"title", f.title}, std::pair{"text1", f.text}}) {
            kit::setText(button, label, kit::text(textID));
            if (engine::ui::Widget* w = getChildByNameRec(button, label)) w->setColor(black);
        }
    }
    kit::show(getChildByNameRec(root, "team_obi"), false);
    if (engine::ui::Widget* band = getChildByNameRec(root, "trophy_obi")) {
        band->setVisible(true);
        kit::ticketNumber(band, "leagueTicket", "NR_number", kit::itemCount(AuiTrophy::kMultiTicketItem));
        kit::setText(band, "ticket_text", itemName(AuiTrophy::kMultiTicketItem));
    }
    mStep = 0;
    scheduleUpdate();
    return true;
}

void AuiTrophyMulti::update(float dt) {
    BuiBase::update(dt);
    // The buttons are polled from the second update on, so a release from the very frame that
    // opened the screen is not taken for a choice.
    if (mStep == 0) {
        mStep = 1;
        return;
    }
    static const char* const frames[] = {"AuiTrophyMulti.frame1_button", "AuiTrophyMulti.frame2_button"};
    // The result is an index into `frames`, negative when neither was released. The order of the
    // names therefore decides the mode below.
    const int frame = kit::releasedButton(frames, 2);
    if (frame >= 0) kit::leaveFor(this, frame == 0 ? 86 : 92);
}

}  // namespace CslTown
