/*
 * Joins the packaged task and base records with the statuses last sent by the server, and shows
 * the result as a tabbed list with claim buttons. Data runs from ActivityStore through
 * buildTasks() into mTasks, keyed by "tasktype"; updateScrollView() sorts one of those lists and
 * fills mShown with pointers into it, plus one cloned cell per entry. The pointers hold only until
 * mTasks is sorted or rebuilt, so mShown is emptied before either happens. Touches are polled in
 * update() by widget name, and a name's trailing number leads back to a tab or an index in mShown.
 * Server answers change the data first, then rebuild the view and the badges.
 */
#include "CastleTown/ui/UIActivity.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/KeyStr.h"
#include "CastleTown/MainController.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/BasisIcon.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "GUI/UITextDialog.h"
#include "GUI/WaitingMark.h"
#include "GUI/Widgets/GUIScale9Sprite.h"
#include "Util/JsonValue.h"
#include "Util/Resource.h"
#include "Util/Sound/SoundManager.h"
#include "engine/base/ResetRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace CslTown {

using engine::ui::Widget;
using Util::JsonValue;

namespace {

const engine::Color3B kSpecialColour(255, 0, 0);
const engine::Color3B kNormalColour(255, 123, 0);
// Indexed by tab number less one, as is kTabIcons below: tab 2 reads entry 1.
const char* const kTabTexts[UIActivity::kTabCount] = {"TAS_DAI_UI_SH_DAYS", "TAS_DAI_UI_SH_ACHIEVEMENT",
                                                      "TAS_DAI_UI_SH_HOLIDAY"};
const int kTabIcons[UIActivity::kTabCount] = {96, 97, 95};
// The "tasktype" whose claimed tasks leave the list. Types count from 0 and tabs from 1, so this
// is tab 2.
constexpr int kTypeAchievement = 1;
// The claim button's name in the layout's cell.
const char* const kClaimLayoutName = "button_arrow";

// A null parent gives null, so lookups can be chained and a widget the layout lacks is passed over
// by the callers' own null tests.
Widget* child(Widget* parent, const char* name) { return parent ? GUIBase::getChildByNameRec(parent, name) : nullptr; }

// The format must take the screen name and then the number: "%s.tab%d_off" with 2 gives
// "UIActivity.tab2_off". Both the widget lookup and the release test in update() build their names
// here, so they have to stay in step.
std::string tabName(const char* format, int tab) {
    char name[64];
    std::snprintf(name, sizeof name, format, UIActivity::kScreenName, tab);
    return name;
}

// Index 4 gives "UIActivity.button_arrow_4", the name update() compares with the released button.
std::string claimButtonName(int index) { return std::string(UIActivity::kClaimButtonName) + "_" + std::to_string(index); }

// The file's "ParamArray", or null when it cannot be read or has none.
Json::Value readParamArray(const char* file) {
    // The parsed array is returned by value, so it outlives this local resource and its bytes.
    Util::Resource resource;
    if (!resource.load(file)) return Json::Value();
    return UIActivity::paramArrayOf(resource.getBytes(), resource.getBytes() + resource.getSize());
}

// An absent or empty text leaves the DateTime as constructed; parse() is called only when there is
// something to parse.
Util::DateTime dateOf(const Json::Value& task, const char* key) {
    Util::DateTime t;
    const std::string text = JsonValue::getString(task, key);
    if (!text.empty()) t.parse(text.c_str());
    return t;
}

// The cast gives null both for a missing widget and for one that is no label; in either case
// nothing is written.
void setText(Widget* parent, const char* name, const std::string& text) {
    if (auto* label = dynamic_cast<engine::ui::Label*>(child(parent, name))) label->setText(text);
}

}  // namespace

// The store is made on the first call and never deleted. A state reset assigns a fresh value into
// the same object, so references to it stay good while "loaded" falls back to false and the files
// are read again by the next initMasterData().
ActivityStore& ActivityStore::get() {
    static ActivityStore* store = [] {
        engine::registerStateReset("ActivityStore", [] { ActivityStore::get() = ActivityStore(); });
        return new ActivityStore();
    }();
    return *store;
}

// --- one task -------------------------------------------------------------------------------------

int ActivityData::getID() const { return JsonValue::getInt(mTask, "id"); }
int ActivityData::getType() const { return JsonValue::getInt(mTask, "tasktype"); }
int ActivityData::getProperty() const { return JsonValue::getInt(mTask, "taskproperty"); }
int ActivityData::getCount() const { return JsonValue::getInt(mTask, "count"); }
int ActivityData::getLastID() const { return JsonValue::getInt(mTask, "lastId"); }
int ActivityData::getCompleteCount() const { return JsonValue::getInt(mStatus, "completecount"); }

// A task without a status is never completed, even when its count is 0. With a count of 3,
// progress 2 is open and progress 3 or more is completed.
bool ActivityData::isCompleted() const { return mStatus.isObject() && getCompleteCount() >= getCount(); }

bool ActivityData::isPrized() const { return mStatus.isObject() && JsonValue::getInt(mStatus, "prized") == 1; }

// Smaller sorts earlier. The claimable case has to be tested first, because a claimable task is
// completed too and would otherwise get 3.
int ActivityData::getPriority() const {
    if (canGetAward()) return 1;
    return isCompleted() ? 3 : 2;
}

// Marks this copy alone: the store's statuses keep their old value until the next query answer
// replaces them. A status that is no object is swapped for an empty one first, since JsonCpp
// cannot index other kinds of value, such as arrays, by name.
void ActivityData::setPrized() {
    if (!mStatus.isObject()) mStatus = Json::Value(Json::objectValue);
    mStatus["prized"] = 1;
}

// A bound equal to DateTime::zero() counts as not set. The comparisons are strict, so a task is
// still in date at the exact second of its start or end.
bool ActivityData::isOutOfDate(const Util::DateTime& now) const {
    const Util::DateTime start = dateOf(mTask, "starttime");
    const Util::DateTime end = dateOf(mTask, "endtime");
    const Util::DateTime& empty = Util::DateTime::zero();
    if (start == empty && end == empty) return false;
    if (start != empty && now < start) return true;
    // A task with a start and no end runs open-ended.
    return end != empty && end < now;
}

bool ActivityData::isOutOfDate() const { return isOutOfDate(HTTPDataMediator::getVirtualServerTime()); }

// For example, a claimable task with id 9 comes before an open one with property 1 and id 2,
// because the later keys count only when the earlier ones tie. Two open tasks with properties 0
// and 1 put the latter first.
bool ActivityData::operator<(const ActivityData& o) const {
    if (getPriority() != o.getPriority()) return getPriority() < o.getPriority();
    if (getProperty() != o.getProperty()) return getProperty() > o.getProperty();
    return getID() < o.getID();
}

// --- requests -------------------------------------------------------------------------------------

void ActCmdQueryTaskInfo::toJson(Json::Value& out) const { writeAct(out); }

void ActCmdGetTaskBonus::toJson(Json::Value& out) const {
    writeAct(out);
    // StaticString makes JsonCpp keep the key's pointer instead of copying the text, which is
    // right only for a string that lives as long as the value, such as this literal.
    out[Json::StaticString("taskid")] = mTaskID;
}

// --- the window -----------------------------------------------------------------------------------

UIActivity::UIActivity()
    : GUIBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), 0, kTouchPriority, GUI_OPEN_EFFECT_SCALE),
      Singleton<UIActivity>(this) {}

UIActivity* UIActivity::create() {
    UIActivity* window = createTakingOver<UIActivity>([] { return new UIActivity(); });
    if (!window) return nullptr;
    CslTownBasisWindow::showWindow(window, true);
    return window;
}

// The frame is closed here, so it goes with the window whichever way the window is removed. The
// release pairs with the retain in init().
UIActivity::~UIActivity() {
    CslTownBasisWindow::closeWindow();
    if (mpCellTemplate) mpCellTemplate->release();
}

// The order matters: setUp() creates the badges from mTasks and builds the first list from the
// cell template and the inner size, so all of these must be in place before it runs.
bool UIActivity::init() {
    if (!GUIBase::init()) return false;
    initMasterData();
    initActivityData();
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(kTitleIcon, "TAS_DAI_UI_TITLE", nullptr);
    mpScrollView = dynamic_cast<engine::ui::ScrollView*>(child(mpRootWidget, "ScrollView_list"));
    if (mpScrollView) {
        if ((mpCellTemplate = child(mpScrollView, "list"))) {
            // Kept out of the list: cells are its clones.
            mpCellTemplate->retain();
            // Detaching drops the parent's reference, so the retain has to come first or the
            // template could be freed here.
            mpCellTemplate->removeFromParent();
            mpCellTemplate->setVisible(false);
        }
        // The layout's own inner size is the smallest the list ever gets: clearScrollView() goes
        // back to it and updateScrollView() only grows from it.
        mInnerWidth = mpScrollView->getInnerContainerSize().width;
        mInnerHeight = mpScrollView->getInnerContainerSize().height;
    }
    InputManager::getInstance();
    setupTouchEvent();
    setTouchEnabled(true);
    setUp();
    scheduleUpdate();
    return true;
}

// "loaded" is set only after both arrays were read. If the second file fails, the bases already
// stored do no harm, as initActivityData() builds nothing until the flag is set and the next call
// reads both files again.
void UIActivity::initMasterData() {
    ActivityStore& store = ActivityStore::get();
    if (store.loaded) return;
    Json::Value bases = readParamArray(kBaseFile);
    if (!bases.isArray()) return;
    store.bases = std::move(bases);
    Json::Value tasks = readParamArray(kListFile);
    if (!tasks.isArray()) return;
    store.tasks = std::move(tasks);
    store.loaded = true;
}

// The end pointer is one past the last byte, so the text needs no terminator. The result is a copy
// because the array found belongs to the local root. Parser messages are collected but not passed
// on.
Json::Value UIActivity::paramArrayOf(const char* begin, const char* end) {
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    if (!begin || !reader->parse(begin, end, &root, &errors)) return Json::Value();
    const Json::Value& array = JsonValue::member(root, "ParamArray");
    return array.isArray() ? array : Json::Value();
}

void UIActivity::initActivityData() {
    // Emptied before mTasks because its pointers lead into those lists.
    mShown.clear();
    mTasks.clear();
    const ActivityStore& store = ActivityStore::get();
    if (!store.loaded) return;
    mTasks = buildTasks(store, HTTPDataMediator::getVirtualServerTime());
}

// Each task is matched with the first base whose "id" is its "baseId" and the first status whose
// "taskid" is its "id"; later duplicates are ignored. For example, a task with id 7, baseId 3 and
// tasktype 1 takes base 3 and status 7 and lands under key 1, which is tab 2. Without a status it
// is kept with a null one. A type with no tab is kept as well and is still found by findTask().
std::map<int, std::vector<ActivityData>> UIActivity::buildTasks(const ActivityStore& store, const Util::DateTime& now) {
    std::map<int, std::vector<ActivityData>> tabs;
    if (!store.tasks.isArray() || !store.bases.isArray()) return tabs;
    for (const Json::Value& task : store.tasks) {
        if (!task.isObject()) continue;
        const int baseID = JsonValue::getInt(task, "baseId");
        const Json::Value* base = nullptr;
        for (const Json::Value& b : store.bases) {
            if (b.isObject() && JsonValue::getInt(b, "id") == baseID) {
                base = &b;
                break;
            }
        }
        if (!base) continue;
        Json::Value status;
        const int id = JsonValue::getInt(task, "id");
        if (store.statuses.isArray()) {
            for (const Json::Value& s : store.statuses) {
                if (s.isObject() && JsonValue::getInt(s, "taskid") == id) {
                    status = s;
                    break;
                }
            }
        }
        ActivityData data(*base, task, status);
        if (data.isOutOfDate(now)) continue;
        tabs[data.getType()].push_back(std::move(data));
    }
    return tabs;
}

// Searches every type, since a task's predecessor may sit in another tab. The pointer is good
// until the lists are sorted or rebuilt.
const ActivityData* UIActivity::findTask(int id) const {
    for (const auto& [type, list] : mTasks) {
        for (const ActivityData& data : list)
            if (data.getID() == id) return &data;
    }
    return nullptr;
}

// A task with "lastId" 7 stays hidden until task 7 is claimed. If task 7 is not in mTasks, for
// instance because its dates dropped it, it holds nothing back. Claimed achievements disappear,
// while claimed tasks of other types stay listed.
bool UIActivity::isActivityCanShow(const ActivityData& data) const {
    if (const int last = data.getLastID(); last != 0) {
        const ActivityData* previous = findTask(last);
        if (previous && !previous->isPrized()) return false;
    }
    return !(data.getType() == kTypeAchievement && data.isPrized());
}

// Tab 2 counts the tasks under key 1. The guard keeps tab 0 from reading key -1, which a file's
// "tasktype" could hold.
int UIActivity::getReceivableCount(int tab) const {
    if (tab < 1) return 0;
    auto it = mTasks.find(tab - 1);
    if (it == mTasks.end()) return 0;
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                          [](const ActivityData& d) { return d.canGetAward(); }));
}

// Null for a number outside the tabs, before setUp() has sized the list, or where the layout had
// no pivot to hang a badge on.
GUIBadge* UIActivity::getTabBadge(int tab) const {
    return tab >= 1 && tab <= static_cast<int>(mBadges.size()) ? mBadges[static_cast<std::size_t>(tab - 1)] : nullptr;
}

// With 2, 0 and 1 claimable tasks the tabs get those numbers and the HUD gets 3. A tab without a
// badge still counts towards the sum.
void UIActivity::updateGuiBadge() {
    int sum = 0;
    for (int tab = 1; tab <= kTabCount; ++tab) {
        const int n = getReceivableCount(tab);
        sum += n;
        if (GUIBadge* badge = getTabBadge(tab)) badge->setNumber(n);
    }
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->setActivityBadgeCount(sum);
}

void UIActivity::setupTab(Widget* tab, const char* textID, int icon) {
    if (!tab) return;
    setupTabButton(tab, textID, static_cast<CslTown::EBasisIcon>(icon), 0, 1.f);
}

void UIActivity::setUp() {
    Widget* tabs = child(mpRootWidget, "tab2");
    // Runs one past kTabCount: the fourth tab place has no tasks behind it, so both its buttons
    // are disabled here and just below. The other "_on" buttons stay disabled until touchTab()
    // lights one.
    for (int tab = 1; tab <= kTabCount + 1; ++tab) {
        if (Widget* on = child(tabs, tabName("%s.tab%d_on", tab).c_str())) GUIBase::enableButton(on, false);
    }
    if (Widget* off = child(tabs, tabName("%s.tab%d_off", kTabCount + 1).c_str())) GUIBase::enableButton(off, false);
    if (Widget* pivot = child(tabs, ("pivot" + std::to_string(kTabCount + 1)).c_str())) pivot->setOpacity(0);
    mBadges.assign(kTabCount, nullptr);
    for (int tab = 1; tab <= kTabCount; ++tab) {
        setupTab(child(tabs, tabName("%s.tab%d_off", tab).c_str()), kTabTexts[tab - 1], kTabIcons[tab - 1]);
        setupTab(child(tabs, tabName("%s.tab%d_on", tab).c_str()), kTabTexts[tab - 1], kTabIcons[tab - 1]);
        if (Widget* pivot = child(tabs, ("pivot" + std::to_string(tab)).c_str())) {
            pivot->setOpacity(0);
            if (GUIBadge* badge = GUIBadge::create(static_cast<EBadgeType>(BADGE_TYPE_RED), getReceivableCount(tab))) {
                pivot->addChild(badge);
                mBadges[static_cast<std::size_t>(tab - 1)] = badge;
            }
        }
    }
    // Shows tasks at once, with whatever statuses an earlier answer left in the store; the answer
    // to the query below rebuilds the list.
    touchTab(1);
    setVisible(true);
    sendCmd_queryTask();
}

// Asking for the current tab does nothing, so a caller that needs a rebuild sets mCurrentTab to -1
// first. The lit button takes no touches, and update() listens only for the "_off" names.
void UIActivity::touchTab(int tab) {
    if (tab == mCurrentTab) return;
    Widget* tabs = child(mpRootWidget, "tab2");
    for (int n = 1; n <= kTabCount; ++n) {
        if (Widget* on = child(tabs, tabName("%s.tab%d_on", n).c_str())) on->setVisible(false);
    }
    if (Widget* on = child(tabs, tabName("%s.tab%d_on", tab).c_str())) {
        on->setEnabled(true);
        on->setVisible(true);
        on->setTouchEnabled(false);
    }
    updateScrollView(tab);
    mCurrentTab = tab;
}

// The cell pointers may be dead once the cells leave their parent, so the list is emptied right
// after. With the count at 0, update() matches no claim button, and the size reset undoes the
// growth of a longer tab.
void UIActivity::clearScrollView() {
    for (Widget* cell : mCells) cell->removeFromParent();
    mCells.clear();
    mCellCount = 0;
    if (mpScrollView) mpScrollView->setInnerContainerSize(engine::Size(mInnerWidth, mInnerHeight));
}

void UIActivity::updateScrollView(int tab) {
    mShown.clear();
    clearScrollView();
    auto it = mTasks.find(tab - 1);
    if (it != mTasks.end()) {
        // Sorting moves the tasks inside their vector, so pointers are taken only afterwards;
        // mShown was emptied above for the same reason.
        std::stable_sort(it->second.begin(), it->second.end());
        for (const ActivityData& data : it->second)
            if (isActivityCanShow(data)) mShown.push_back(&data);
    }
    if (!mpScrollView || !mpCellTemplate) return;
    const float h = mpCellTemplate->getSize().height;
    const float total = h * static_cast<float>(mShown.size());
    // The y axis points up, so a list shorter than the view hangs from the view's top edge and a
    // longer one from its own full height.
    const float top = std::max(mInnerHeight, total);
    for (std::size_t i = 0; i < mShown.size(); ++i) {
        Widget* cell = cloneCellView(*mShown[i]);
        if (!cell) continue;
        // With cells 100 high and an inner height of 500, eight tasks give a top of 800 and put
        // the cells at 739, 639 and so on; three tasks give a top of 500 and start at 439.
        cell->setPositionY(top - h * 0.5f - kCellTopMargin - static_cast<float>(i) * h);
        mpScrollView->addChild(cell);
        mCells.push_back(cell);
        // The number is the index in mShown, which update() uses to find the task again.
        if (Widget* claim = child(cell, kClaimLayoutName)) claim->setName(kClaimLayoutName + ("_" + std::to_string(i)));
        // The clone's button reports as "UIActivity.button_arrow_<i>".
        InputManager::getInstance()->setupTouchEvent(cell, kScreenName);
    }
    mCellCount = static_cast<int>(mCells.size());
    if (total > mInnerHeight) mpScrollView->setInnerContainerSize(engine::Size(mInnerWidth, total));
    // Comes after the resize, as the top position depends on the inner height.
    mpScrollView->jumpToTop();
    mpScrollView->setVisible(true);
    mpScrollView->setTouchEnabled(true);
}

Widget* UIActivity::cloneCellView(const ActivityData& data) {
    Widget* cell = mpCellTemplate->clone();
    if (!cell) return nullptr;
    cell->setVisible(true);
    cell->setTouchEnabled(true);
    auto* title = dynamic_cast<engine::ui::Label*>(child(cell, "text_title"));
    // High-resolution labels are treated as twice as large: they are scaled to a half, and the
    // measured title width is divided by the same factor.
    const float s = title && title->isHighResolution() ? 2.f : 1.f;
    for (const char* name : {"text_title", "text_desc", "text_award"})
        if (Widget* w = child(cell, name)) w->setScale(1.f / s);
    const Json::Value& base = data.getBase();
    setText(cell, "text_title", JsonValue::getString(base, "name"));
    // "desc" is a downloaded text: filled through the checked substitution.
    setText(cell, "text_desc", UIUtil::formatText(JsonValue::getString(base, "desc"), {data.getCount()}));
    setText(cell, "text_award", JsonValue::getString(data.getTask(), "awardStr"));
    const bool special = data.getProperty() == 1;
    const engine::Color3B& colour = special ? kSpecialColour : kNormalColour;
    if (title) title->setColor(colour);
    if (Widget* mark = child(cell, "icon_mark_color")) mark->setColor(colour);
    // Read after the title text is set, because the width depends on it. A title at x 30 with a
    // content width of 240 at factor 2 ends at 150; a special task's frame then starts at 165, and
    // the award of a normal task at 170.
    const float titleRight = title ? title->getPositionX() + title->getContentSize().width / s : 0.f;
    Widget* frame = child(cell, "frame_color");
    Widget* award = child(cell, "text_award");
    if (special) {
        if (frame) {
            frame->setVisible(true);
            frame->setPositionX(titleRight + 15.f);
            setText(frame, "text_frame", UIUtil::textOf("TAS_DAI_UI_SPECIAL"));
            // The award follows the frame: a frame at 165 that is 60 wide puts it at 240. Without
            // a frame it keeps the layout's position.
            if (award) award->setPositionX(frame->getPositionX() + frame->getSize().width + 15.f);
        }
    } else {
        if (frame) frame->setVisible(false);
        if (award) award->setPositionX(titleRight + 20.f);
    }
    auto* claim = dynamic_cast<engine::ui::Button*>(child(cell, kClaimLayoutName));
    std::string label;
    // Tested before isCompleted(), since a claimed task is normally completed as well and would
    // otherwise offer its reward again.
    if (data.isPrized()) {
        label = UIUtil::textOf("TAS_DAI_UI_FINISH");
        if (claim) {
            claim->setVisible(false);
            claim->setTouchEnabled(false);
            claim->loadTextureNormal("btn_gray.png");
        }
    } else if (data.isCompleted()) {
        label = UIUtil::textOf("FRI_INV_UI_REWARD");
        if (claim) {
            claim->loadTextureNormal("btn_green.png");
            claim->setTouchEnabled(true);
        }
    } else {
        // Large enough for two ints of 11 characters each, the slash and the terminator, 24 in
        // all.
        char text[32];
        if (data.getStatus().isObject())
            std::snprintf(text, sizeof text, "%d/%d", data.getCompleteCount(), data.getCount());
        else
            std::snprintf(text, sizeof text, "0/%d", data.getCount());
        label = text;
        if (claim) {
            claim->loadTextureNormal("btn_gray.png");
            claim->setTouchEnabled(false);
        }
    }
    setText(claim ? static_cast<Widget*>(claim) : cell, "text_btn", label);
    return cell;
}

// Leaves before the waiting mark goes up when there is no town, since no answer would then come to
// take it down. Otherwise the callback clears the mark as its first step, on success and on error
// alike.
void UIActivity::sendCmd_queryTask() {
    MainController* town = MainController::mpInstance;
    if (!town) return;
    HTTPDataMediator::msbAcceptEncodeing = true;
    WaitingMark::waitOn();
    ActCmdQueryTaskInfo cmd;
    cmd.setAcceptEncoding(true);
    cmd.setCallback(this, actcmd_selector(UIActivity::recCmd_queryTaskCallBack));
    town->addActCmd(cmd);
    town->sendActCmdForce();
}

void UIActivity::sendCmd_getTaskBonus(int taskID) {
    MainController* town = MainController::mpInstance;
    if (!town) return;
    HTTPDataMediator::msbAcceptEncodeing = true;
    WaitingMark::waitOn();
    ActCmdGetTaskBonus cmd(taskID);
    cmd.setAcceptEncoding(true);
    cmd.setCallback(this, actcmd_selector(UIActivity::recCmd_getTaskBonusCallBack));
    town->addActCmd(cmd);
    town->sendActCmdForce();
}

// On an error the old statuses, list and badges stay as they are.
void UIActivity::recCmd_queryTaskCallBack(const Json::Value& response) {
    WaitingMark::waitOff();
    if (const int code = ActCmdMgr::msLastErr; code != 0) {
        const char* text = code == 10061 ? "DLT_TASK_NO_CONFIG" : code == 10062 ? "DLT_TASK_GET_RECORED_FAILED"
                                                                                : "DLT_ERR_CONNECT";
        ErrorDialog::createForCurScene(text, code, nullptr, nullptr);
        return;
    }
    // Stored before initActivityData(), which joins the tasks with it. An answer that is no array
    // leaves every task without a status, so nothing can be claimed.
    ActivityStore::get().statuses = response.isArray() ? response : Json::Value();
    initActivityData();
    updateGuiBadge();
    const int tab = mCurrentTab;
    // Makes touchTab() rebuild the same tab. Without this it would return early, and the old cells
    // would stand over an mShown that initActivityData() has emptied.
    mCurrentTab = -1;
    touchTab(tab < 1 ? 1 : tab);
}

const char* UIActivity::bonusErrorText(int code) {
    static const struct {
        int code;
        const char* text;
    } kTexts[] = {{10063, "DLT_TASK_TASKID_ILLEGAL"}, {10064, "DLT_TASK_NOT_BEGIN"},
                  {10065, "DLT_TASK_TOO_EARLY"},      {10066, "DLT_TASK_TOO_LATE"},
                  {10067, "DLT_TASK_NOT_COMPLETED"},  {10068, "DLT_TASK_ALREADY_PRIZED"},
                  {10069, "DLT_TASK_UPDATE_PRIZE_FAILED"}};
    // A code outside the table, such as 10061, falls through to the connection text.
    for (const auto& t : kTexts)
        if (t.code == code) return t.text;
    return "DLT_ERR_CONNECT";
}

void UIActivity::recCmd_getTaskBonusCallBack(const Json::Value& response) {
    WaitingMark::waitOff();
    if (const int code = ActCmdMgr::msLastErr; code != 0) {
        ErrorDialog::createForCurScene(bonusErrorText(code), code, nullptr, nullptr);
        return;
    }
    if (MainController* town = MainController::mpInstance)
        UITextDialog::createAndOpen("DLT_TASK_SUCCESS", town->getGUILayer(), nullptr, nullptr);
    const int taskID = JsonValue::getInt(response, "taskid");
    for (std::size_t i = 0; i < mShown.size(); ++i) {
        if (mShown[i]->getID() != taskID) continue;
        // The pointer leads to a task in mTasks, which is not const itself, so writing through it
        // is allowed. The change also reaches getReceivableCount(), which reads the same lists.
        auto* task = const_cast<ActivityData*>(mShown[i]);
        task->setPrized();
        // A claimed achievement leaves the list and may reveal its successor, so the tab is
        // rebuilt. Other types keep their row, and only the button changes; the list is not sorted
        // again here, so cell and task indices still agree.
        if (task->getType() == kTypeAchievement) {
            const int tab = mCurrentTab;
            mCurrentTab = -1;
            touchTab(tab);
        } else if (i < mCells.size()) {
            if (Widget* claim = child(mCells[i], claimButtonName(static_cast<int>(i)).c_str())) {
                claim->setVisible(false);
                claim->setTouchEnabled(false);
                setText(claim, "text_btn", UIUtil::textOf("TAS_DAI_UI_FINISH"));
            }
        }
        // touchTab() may have rebuilt mShown, so the walk must not go on with the old index.
        break;
    }
    // Comes after setPrized(), so the claimed task no longer counts in its tab or in the HUD's
    // sum.
    updateGuiBadge();
}

void UIActivity::update(float dt) {
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
        frame && getParent() && (frame->isClosePushed() || frame->isBackPushed())) {
        // Removal may destroy this window, so nothing of it is touched afterwards.
        removeFromParent();
        return;
    }
    GUIBase::update(dt);
    InputManager* input = Singleton<InputManager>::mpInstance;
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (!released) return;
    // Copied, so the comparisons below do not depend on how long the input manager keeps its text.
    const std::string name = released;
    for (int tab = 1; tab <= kTabCount; ++tab) {
        if (name != tabName("%s.tab%d_off", tab)) continue;
        Sound::SoundManager::playSE4UI_Decide();
        input->getLastReleasedName(true);
        touchTab(tab);
        return;
    }
    // Bounded by both counts, because mShown can be empty while cells are still standing.
    for (int i = 0; i < mCellCount && i < static_cast<int>(mShown.size()); ++i) {
        if (name != claimButtonName(i)) continue;
        Sound::SoundManager::playSE4UI_Decide();
        input->getLastReleasedName(true);
        // Checked again at the moment of release: a button whose task is not claimable still uses
        // up the release but sends no request.
        if (mShown[static_cast<std::size_t>(i)]->canGetAward())
            sendCmd_getTaskBonus(mShown[static_cast<std::size_t>(i)]->getID());
        return;
    }
}

}  // namespace CslTown
