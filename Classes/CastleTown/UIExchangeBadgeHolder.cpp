/*
 * Fills a scrolling grid with one cell per unit badge and turns a released cell into a switch to
 * the detail mode. init finds the scroll view and has setupCharaBadge build the cells; the first
 * update turns touch on, and the later ones look for a released cell. The badge ID travels inside
 * the cell's widget name and is parsed back from it. The badge in view, its unit and the scroll
 * position are static, so a new instance and the static stepping functions share them. Stepping
 * walks the ID order that ExchangeCtrl holds.
 */
#include "CastleTown/UIExchangeBadgeHolder.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/ExchangeCtrl.h"
#include "CastleTown/MasterData/MasterBadge.h"
#include "CastleTown/MasterData/MasterData.h"
#include "GUI/InputManager.h"
#include "GUI/Text/GUIFont.h"
#include "GUI/Widgets/CharaBadgeIcon.h"
#include "GUI/Widgets/GUIScale9Sprite.h"
#include "Util/Sound/SoundManager.h"
#include "engine/base/ResetRegistry.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace CslTown {

int UIExchangeBadgeHolder::sCharaBadgeID = -1;
int UIExchangeBadgeHolder::sUnitID = 10000;
engine::Point UIExchangeBadgeHolder::sScrollPoint;
bool UIExchangeBadgeHolder::sScrollPositionReset = true;
bool UIExchangeBadgeHolder::sScrollPositionAdjust = false;

namespace {

// Registered during static initialisation; the comma expression makes the constant true whatever
// the call returns. The callback repeats the initial values above, so a changed default has to be
// changed in both places.
const bool kResetRegistered = (engine::registerStateReset("CslTown::UIExchangeBadgeHolder",
                                                          [] {
                                                              UIExchangeBadgeHolder::sCharaBadgeID = -1;
                                                              UIExchangeBadgeHolder::sUnitID = 10000;
                                                              UIExchangeBadgeHolder::sScrollPoint = engine::Point();
                                                              UIExchangeBadgeHolder::sScrollPositionReset = true;
                                                              UIExchangeBadgeHolder::sScrollPositionAdjust = false;
                                                          }),
                               true);

const engine::Color3B kWhite(255, 255, 255);
constexpr int kFontType = 1;
constexpr int kShineKind = 5;
const engine::Point kNewMarkPos(40.f, 50.f);
constexpr float kNewMarkScale = 0.8f;
constexpr float kGridBottom = 55.f;
const engine::Point kFlagOffset(15.f, 15.f);

// The badge ID after the prefix: digits only, bounded; -1 otherwise.
int badgeIDOf(const std::string& name) {
    const size_t at = name.find(UIExchangeBadgeHolder::kCellPrefix);
    if (at == std::string::npos) return -1;
    const std::string digits = name.substr(at + std::char_traits<char>::length(UIExchangeBadgeHolder::kCellPrefix));
    // Nine digits are at most 999999999, which fits a 32-bit int, so atoi cannot overflow.
    if (digits.empty() || digits.size() > 9) return -1;
    for (const char c : digits)
        if (c < '0' || c > '9') return -1;
    return std::atoi(digits.c_str());
}

}  // namespace

// The cast to void counts as a use of kResetRegistered, which nothing else reads.
UIExchangeBadgeHolder::UIExchangeBadgeHolder()
    : UIExchangeBase(kScreenName, kLayoutFile), Singleton<UIExchangeBadgeHolder>(this) {
    (void)kResetRegistered;
}

// Keeps the scroll position for the next instance. The pointer is null when init found no scroll
// view, and the stored point then stays as it was.
UIExchangeBadgeHolder::~UIExchangeBadgeHolder() {
    if (mpScrollView && mpScrollView->getInnerContainer()) sScrollPoint = mpScrollView->getInnerContainer()->getPosition();
}

UIExchangeBadgeHolder* UIExchangeBadgeHolder::create() {
    return createTakingOver<UIExchangeBadgeHolder>([] { return new UIExchangeBadgeHolder(); });
}

bool UIExchangeBadgeHolder::init() {
    if (!UIExchangeBase::init()) return false;
    engine::ui::Widget* root = getRootWidget();
    mpScrollView = dynamic_cast<engine::ui::ScrollView*>(getChildByNameRec(root, "ScrollView"));
    if (!mpScrollView) {
        if (getParent()) removeFromParent();
        return false;
    }
    // Taken before setupCharaBadge enlarges the container, so a refill still computes its columns
    // and minimum height from the layout's own size.
    mInnerSize = mpScrollView->getInnerContainerSize();
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(kTitleIcon, "BADGE_HOLDER", nullptr);
    setupCoinLabel(root, getCoinCount());
    setupCharaBadge();
    // Touch stays off until the first update, so no cell can be pressed before the screen has run
    // a frame.
    setTouchEnabled(false);
    scheduleUpdate();
    return true;
}

// Each cell leaves the input manager before its parent lets go of it, while the pointer is still
// good. mpCurrentCell points at one of these cells, so it is cleared with them.
void UIExchangeBadgeHolder::clearCells() {
    for (engine::ui::Widget* cell : mCells) {
        if (InputManager* input = InputManager::getInstance()) input->removeTouchEvent(cell);
        if (cell->getParent()) cell->removeFromParent();
    }
    mCells.clear();
    mpCurrentCell = nullptr;
}

// Can be called again on a live screen: old count labels and cells are removed before new ones are
// made. Without a controller the counts show 0 and the grid stays empty.
void UIExchangeBadgeHolder::setupCharaBadge() {
    ExchangeCtrl* ctrl = exchange();
    engine::ui::Widget* root = getRootWidget();
    if (engine::ui::Widget* counts = getChildByNameRec(root, "null_get")) {
        const char* labels[] = {"NL_normal", "NL_silver", "NL_gold"};
        for (int g = 0; g < 3; ++g) {
            if (engine::ui::Widget* old = getChildByNameRec(counts, std::string(labels[g]) + "Count")) old->removeFromParent();
            createGUIFontForNumberWithParent(counts, labels[g], (std::string(labels[g]) + "Count").c_str(),
                                             ctrl ? ctrl->mHaveBadgeByRank[g] : 0, kFontType, 0, kWhite);
        }
    }
    clearCells();
    mDispList.clear();
    if (!ctrl) return;
    mDispList = makeUnitBadgeList(*ctrl);
    ctrl->createCharaBadgeIDLIst(mDispList);

    // What the holder showed once is not new again.
    bool exists = false;
    // Has to be read before writeSeenBadgeIDs below stores the badges now listed, or no badge
    // would ever count as new. With no saved record, every badge is new.
    const std::vector<int> seen = readSeenBadgeIDs(&exists);
    std::vector<int> listed;
    for (CharaBadgeDispInfo& entry : mDispList) {
        entry.mbNew = !(exists && !seen.empty() && std::find(seen.begin(), seen.end(), entry.mBadgeID) != seen.end());
        listed.push_back(entry.mBadgeID);
    }
    writeSeenBadgeIDs(listed);

    // With a width of 850 there are 7 columns (850 / 121 = 7.02). 15 badges then take (15 + 6) / 7
    // = 3 rows, and the height is 55 + 118 * 3 = 409, or the layout's height if that is greater.
    const int columns = std::max(1, static_cast<int>(mInnerSize.width / kColumnWidth));
    const int count = static_cast<int>(mDispList.size());
    const int rows = (count + columns - 1) / columns;
    const float height = std::max(mInnerSize.height, static_cast<float>(static_cast<int>(kGridBottom + kCellStepY * rows)));
    mpScrollView->setInnerContainerSize(engine::Size(mInnerSize.width, height));
    mpTemplate = getChildByNameRec(root, kCellTemplate);
    if (mpTemplate) {
        mpTemplate->setVisible(false);
        for (const char* flag : {"bt_active", "bt_passive"}) {
            // The visibility test makes the offset apply once. The template's flags are hidden
            // here, so a second call skips them instead of shifting them another 15 points.
            if (engine::ui::Widget* w = getChildByNameRec(mpTemplate, flag); w && w->isVisible()) {
                w->setPosition(w->getPosition() + kFlagOffset);
                w->setVisible(false);
            }
        }
    }
    float x = kFirstCellX;
    float y = height - kFirstCellTop;
    for (int i = 0; i < count; ++i) {
        engine::ui::Widget* cell = makeCell(mDispList[static_cast<size_t>(i)], i);
        if (cell) {
            cell->setPosition(engine::Point(x, y));
            mpScrollView->addChild(cell);
            if (InputManager* input = InputManager::getInstance()) input->setupTouchEvent(cell, kScreenName);
            mCells.push_back(cell);
            if (mDispList[static_cast<size_t>(i)].mBadgeID == sCharaBadgeID) mpCurrentCell = cell;
        }
        // The position moves on even when no cell was made, so a failed cell leaves a gap and the
        // others keep their places.
        if ((i + 1) % columns == 0) {
            x = kFirstCellX;
            y -= kCellStepY;
        } else {
            x += kCellStepX;
        }
    }

    engine::ui::Widget* inner = mpScrollView->getInnerContainer();
    // A reset goes to the top and takes precedence over an adjustment. With neither, or when the
    // badge in view has no cell, the stored point is used again. Both flags are spent by one fill.
    if (sScrollPositionReset) {
        mpScrollView->jumpToTop();
        if (inner) sScrollPoint = inner->getPosition();
    } else if (sScrollPositionAdjust && mpCurrentCell) {
        // Brings the cell in view near the middle. With a height of 600 and a cell at y 700 the
        // container goes to 300 - 700 - 55 = -455, which puts the cell at 245, 55 below the
        // centre.
        sScrollPoint.y = 0.5f * mInnerSize.height - mpCurrentCell->getPosition().y - kGridBottom;
    }
    if (inner) inner->setPosition(sScrollPoint);
    sScrollPositionReset = false;
    sScrollPositionAdjust = false;
}

engine::ui::Widget* UIExchangeBadgeHolder::makeCell(const CharaBadgeDispInfo& entry, int index) {
    if (!mpTemplate) return nullptr;
    engine::ui::Widget* cell = mpTemplate->clone();
    if (!cell) return nullptr;
    cell->setVisible(true);
    cell->setEnabled(true);
    GUICharaBadgeIcon* icon = entry.mbHave ? GUICharaBadgeIcon::create(entry.mBadgeID, entry.mGrade)
                                           : GUICharaBadgeIcon::createMuji(entry.mBadgeID, entry.mGrade);
    // Falls back to badge 0 of grade 1, so an icon that could not be made does not leave the cell
    // empty.
    if (!icon) icon = GUICharaBadgeIcon::create(0, 1);
    if (icon) {
        icon->setScale(kIconScale);
        // The first argument grows along the grid's diagonals: index 9 gives (1 + 2) * 0.04 =
        // 0.12. The 7 is fixed here and does not follow the computed column count.
        if (entry.mbHave && !icon->isBlank()) icon->setAnim(static_cast<float>(index / 7 + index % 7) * 0.04f, kShineKind);
        if (!entry.mbHave) icon->setDark(true, kUnownedDark);
        if (engine::ui::Widget* pivot = getChildByNameRec(cell, "pivot_badge")) pivot->addChild(icon);
        else cell->addChild(icon);
    }
    if (entry.mbNew) {
        if (GUINewMarkImg* mark = GUINewMarkImg::create()) {
            mark->setPosition(kNewMarkPos);
            mark->setScale(kNewMarkScale);
            cell->addChild(mark, 10);
        }
    }
    // Grades 1 and 2 have a grade above them and show exactly one of the two flags. Grade 3, and
    // grade 0 for an entry without master data, show neither.
    const bool flags = entry.mGrade == 1 || entry.mGrade == 2;
    const bool active = flags && entry.mpInfo && entry.mbNextObtainable;
    if (engine::ui::Widget* w = getChildByNameRec(cell, "bt_active")) w->setVisible(flags && active);
    if (engine::ui::Widget* w = getChildByNameRec(cell, "bt_passive")) w->setVisible(flags && !active);
    cell->setName(kCellPrefix + std::to_string(entry.mBadgeID));
    cell->setTouchEnabled(true);
    return cell;
}

bool UIExchangeBadgeHolder::stepCharaBadge(int direction) {
    const ExchangeCtrl* ctrl = ExchangeCtrl::mpInstance;
    if (!ctrl) return false;
    const std::vector<int>& order = ctrl->getCharaBadgeIDList();
    const int n = static_cast<int>(order.size());
    if (n < 2) return false;
    const auto found = std::find(order.begin(), order.end(), sCharaBadgeID);
    int at = 0;
    if (found != order.end()) {
        at = static_cast<int>(found - order.begin());
        // Adding n keeps the left side from going negative: from position 0 of 5, a step of -1
        // gives (0 - 1 + 5) % 5 = 4.
        at = (at + direction + n) % n;
    } else {
        // Not found: next starts after the last (the first), previous at the first.
        at = 0;
    }
    const int id = order[static_cast<size_t>(at)];
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    const DataBase::MasterBadge* badge = master ? master->mMasterBadgeArray.getRecord(id, false) : nullptr;
    // Checked before the statics are written, so a false return leaves the badge in view, its unit
    // and the scroll flag unchanged.
    if (!badge || badge->bdgID == 0) return false;
    sCharaBadgeID = id;
    sUnitID = badge->bdgUnitID;
    // Makes the holder's next fill scroll to the badge stepped to, instead of returning to the old
    // position.
    sScrollPositionAdjust = true;
    return true;
}

bool UIExchangeBadgeHolder::nextCharaBadge() { return stepCharaBadge(1); }

bool UIExchangeBadgeHolder::preCharaBadge() { return stepCharaBadge(-1); }

void UIExchangeBadgeHolder::updateInput() {
    InputManager* input = InputManager::getInstance();
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (!released || !*released) return;
    const std::string name = released;
    if (name.find(kCellPrefix) == std::string::npos) return;
    ExchangeCtrl* ctrl = exchange();
    const int id = badgeIDOf(name);
    // An ID of 0 or -1 is not looked up; it ends in refuse() like an unknown badge.
    const CharaBadgeInfo* info = ctrl && id > 0 ? ctrl->findCharaBadgeInfo(id) : nullptr;
    if (!info || !info->mpBadge) {
        refuse();
        return;
    }
    sCharaBadgeID = id;
    sUnitID = info->mpBadge->bdgUnitID;
    if (mpScrollView && mpScrollView->getInnerContainer()) sScrollPoint = mpScrollView->getInnerContainer()->getPosition();
    accept(false);
    // update has no case for 10, so no further release is handled once a badge is chosen.
    mStep = 10;
    // The extra reference keeps this object alive if the mode change drops the screen during the
    // call; autorelease gives it back later.
    retain();
    ctrl->setMode(EXCHANGE_MODE_DETAIL, 0);
    autorelease();
}

void UIExchangeBadgeHolder::update(float dt) {
    UIExchangeBase::update(dt);
    switch (mStep) {
        case 0:
            setTouchEnabled(true);
            mStep = 1;
            break;
        case 1: updateInput(); break;
        default: break;
    }
}

}  // namespace CslTown
