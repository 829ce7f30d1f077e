/*
 * Shows the town's topics in three tabs and keeps track of which are unread. Depending on a master
 * value, init takes the topics from the server, or from the answer kept in the save data, or else
 * from packaged files. Both ways meet in takeLists, which reads the last-seen times, counts the
 * unread topics, builds the badges and opens a tab. touchTab hands a tab's list and its old
 * last-seen time to the base class before it stores the new time. The static getNew and getNew2
 * make the unread test from saved times without a window.
 */
#include "Event/UITopix.h"

#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/KeyStr.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/InputManager.h"
#include "GUI/WaitingMark.h"
#include "GUI/Widgets/GUIScale9Sprite.h"
#include "Util/AssetContainer.h"
#include "Util/JsonValue.h"
#include "Util/SaveData.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace CslTown {

using engine::ui::Widget;
using Util::JsonValue;

namespace {

// The tables here are indexed by tab - 1, and the managers in readPackagedFiles and the positions
// of a topic's "kind" follow the same order, so an entry must keep its place in all of them.
const char* const kLastSeenKeys[UITopixBase::kTabCount] = {"LAST_INFO_TIME", "LAST_UPDATE_TIME",
                                                           "LAST_CAMPAIGN_TIME"};
const char* const kSourceFiles[UITopixBase::kTabCount] = {"info_jpn.json", "update_info_jpn.json",
                                                          "campaign_info_jpn.json"};
const char* const kTabTexts[UITopixBase::kTabCount] = {"TOPIX_INFO", "TOPIX_UPDATE", "TOPIX_CAMPAIN"};
const int kTabIcons[UITopixBase::kTabCount] = {95, 96, 97};

Widget* child(Widget* parent, const char* name) { return parent ? GUIBase::getChildByNameRec(parent, name) : nullptr; }

const char* text(const char* id) {
    Util::TextManager* texts = Util::TextManager::getInstance();
    const char* t = texts ? texts->getText(id) : nullptr;
    return t ? t : "";
}

// Without master data the result is 0, which sends init to the packaged files.
int sourceValue() {
    DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    return master ? master->mMasterValueArray.getRecordValueByID(UITopix::kSourceValueID, true) : 0;
}

// getNew2 asks for no more than this, while topicsOfAnswer also wants a "text".
bool hasHeader(const Json::Value& topic) {
    return topic.isObject() && JsonValue::isString(topic, "title") && JsonValue::isString(topic, "category") &&
           JsonValue::isString(topic, "releaseDate");
}

// The tabs (0-based) whose "kind" position holds 1; the fourth and later are ignored.
template <class F>
void forEachTab(const Json::Value& topic, F&& f) {
    // A "kind" of [1, 0, 1] calls f with 0 and 2. A "kind" that is no array puts the topic in no
    // tab.
    const Json::Value& kind = JsonValue::member(topic, "kind");
    if (!kind.isArray()) return;
    for (Json::ArrayIndex t = 0; t < kind.size() && t < UITopixBase::kTabCount; ++t)
        if (kind[t].isIntegral() && JsonValue::toInt(kind[t]) == 1) f(static_cast<int>(t));
}

// Lines beyond kMaxPageLines are dropped. An empty text gives one empty line, and a newline at the
// end adds an empty last line: "a\n" becomes "a" and "".
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (lines.size() < UITopixBase::kMaxPageLines) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

void CslTownActCmdGetTopics::toJson(Json::Value& out) const { writeAct(out); }

// --- records ---------------------------------------------------------------------------------------

UITopix::TopicLists UITopix::topicsOfAnswer(const Json::Value& answer) {
    TopicLists tabs(kTabCount);
    if (!answer.isArray()) return tabs;
    unsigned lineNumber = 1;
    // Counts the topics accepted, not the elements looked at, and does so over the whole answer
    // rather than for each tab.
    std::size_t taken = 0;
    for (const Json::Value& topic : answer) {
        if (taken >= kMaxTopics) break;
        if (!hasHeader(topic) || !JsonValue::isString(topic, "text")) continue;
        ++taken;
        Util::InfoManager::INFO_DATA_ver2 info;
        info.title = JsonValue::getString(topic, "title");
        info.category = JsonValue::getString(topic, "category");
        info.releaseDate = JsonValue::getString(topic, "releaseDate");
        info.lines = splitLines(JsonValue::getString(topic, "text"));
        info.ids.reserve(info.lines.size());
        // The numbers run on from topic to topic: three lines get "1" to "3" and the next topic
        // starts at "4". parseInfoData takes the first one as the page's identifier, so topics of
        // one answer do not share it.
        for (std::size_t n = 0; n < info.lines.size(); ++n) info.ids.push_back(std::to_string(lineNumber++));
        // Each tab gets its own copy with the same ids, so a topic shown in two tabs has one
        // identifier.
        forEachTab(topic, [&](int t) { tabs[static_cast<std::size_t>(t)].push_back(info); });
    }
    return tabs;
}

UITopix::FileLists UITopix::readPackagedFiles() {
    Util::InfoManagerBase* managers[kTabCount] = {Util::InfoManager::getInstance(),
                                                  Util::UpdateInfoManager::getInstance(),
                                                  Util::CampaignInfoManager::getInstance()};
    FileLists lists(kTabCount);
    for (int t = 0; t < kTabCount; ++t) {
        managers[t]->initWithJsonFile(kSourceFiles[t]);
        lists[static_cast<std::size_t>(t)] = managers[t]->getInfoDataList();
    }
    return lists;
}

const char* UITopix::lastSeenKey(int tab) { return tab >= 1 && tab <= kTabCount ? kLastSeenKeys[tab - 1] : ""; }
const char* UITopix::sourceFile(int tab) { return tab >= 1 && tab <= kTabCount ? kSourceFiles[tab - 1] : ""; }

unsigned UITopix::readLastSeen(int tab) {
    if (tab < 1 || tab > kTabCount) return 0;
    // A tab that was not looked at yet reads as 0, so its topics released after time zero count as
    // unread.
    return static_cast<unsigned>(Util::SaveData::getInt(kTimeRecord, lastSeenKey(tab), 0));
}

std::string UITopix::getTabName(int tab, bool on) {
    char name[48];
    std::snprintf(name, sizeof name, on ? "%s.tab%d_on" : "%s.tab%d_off", kScreenName, tab);
    return name;
}

// Adds up the unread topics of all three tabs with the same getNewCount that fills the badges. The
// order of the lists does not matter here.
bool UITopix::getNew() {
    const std::vector<PageList> lists = parseInfoData(readPackagedFiles(), true);
    unsigned sum = 0;
    for (int t = 1; t <= kTabCount; ++t) sum += getNewCount(lists[static_cast<std::size_t>(t - 1)], readLastSeen(t));
    return sum > 0;
}

bool UITopix::getNew2() {
    // Works on the stored answer alone and sends no request; without a stored array nothing is
    // unread.
    const Json::Value* saved = Util::SaveData::getJson(kTopicsRecord, kTopicsKey);
    if (!saved || !saved->isArray()) return false;
    for (const Json::Value& topic : *saved) {
        if (!hasHeader(topic)) continue;
        Util::DateTime release;
        release.parse(JsonValue::getString(topic, "releaseDate").c_str());
        bool unread = false;
        forEachTab(topic, [&](int t) {
            // The tabs here count from 0 and readLastSeen from 1, hence t + 1. Once one tab has
            // found the topic unread, the || skips reading the times of the others.
            unread = unread || release.mPassedSec > static_cast<int32_t>(readLastSeen(t + 1));
        });
        if (unread) return true;
    }
    return false;
}

// --- the window -----------------------------------------------------------------------------------

UITopix::UITopix()
    : UITopixBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), 0, kTouchPriorityWindow, GUI_OPEN_EFFECT_SCALE),
      Singleton<UITopix>(this) {}

UITopix* UITopix::create() {
    // The constructor is protected. The lambda stands inside a member function and so may call it,
    // which the helper itself could not.
    UITopix* window = createTakingOver<UITopix>([] { return new UITopix(); });
    CslTownBasisWindow::showWindow(window, true);
    return window;
}

UITopix::~UITopix() {
    // Needed when the window goes without onExit having ended the wait; onExit and the callback
    // clear the flag, so the mark is switched off once.
    if (mbWaiting) WaitingMark::waitOff();
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    // movePage clears this flag when the window it opened has taken over the frame. Closing the
    // frame then would close it under that window.
    if (mbRestoreTownHUD) {
        if (frame) frame->close(true);
        if (CslTownWidget* hud = CslTownWidget::mpInstance) {
            hud->open();
            hud->openGauges();
        }
    }
    // The frame must not keep a window that is gone.
    if (frame && frame->getContent() == this) frame->setContent(nullptr);
    mBadges.clear();
    // saveFindTime sets the last-seen times without saving them, so the save below covers them
    // along with the hash.
    Util::SaveData::setString(kTimeRecord, kHashKey, AssetContainer::sInfoHash);
    Util::SaveData::save();
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->visibleNoticeIcon();
}

bool UITopix::init() {
    if (!UITopixBase::init()) return false;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(kTitleIcon, "TOPIX_TITLE", nullptr);
    Widget* root = getRootWidget();
    auto* listView = dynamic_cast<engine::ui::ScrollView*>(child(root, "ScrollView_list"));
    Widget* page = child(root, "page");
    auto* pageView = dynamic_cast<engine::ui::ScrollView*>(child(root, "ScrollView_page"));
    Widget* back = child(page, "button_back");
    // Must come before takeLists, which lays out the list through these widgets. The base also
    // records the untouched scroll sizes here.
    setWidgets(listView, child(root, "text_nodata"), child(listView, "list"), page, pageView, back);
    if (back) GUIBase::setLabelText(back, "text_back", text("OPTION_FAQ_BACK"), true, engine::Color3B(0, 0, 0), 1.f);
    setupTouchEvent();
    setTouchEnabled(true);
    HTTPDataMediator::msbAcceptEncodeing = true;
    if (sourceValue() != 0) {
        // Hidden until takeLists has filled the tabs; it makes the window visible at its end.
        setVisible(false);
        MainController* town = MainController::mpInstance;
        if (HTTPDataMediator::isNextInfo(true) && town) {
            WaitingMark::waitOn();
            // Pairs this waitOn with one waitOff, which comes from the callback, onExit or the
            // destructor, whichever is first.
            mbWaiting = true;
            CslTownActCmdGetTopics cmd;
            cmd.setAcceptEncoding(true);
            cmd.setCallback(this, actcmd_selector(UITopix::recCmd_GetTopicsCallBack));
            town->addActCmd(cmd);
            town->sendActCmdForce();
        } else {
            const Json::Value* saved = Util::SaveData::getJson(kTopicsRecord, kTopicsKey);
            // The kept answer takes the same path as a fresh one. The conditional makes a copy, so
            // the callback does not hold a reference into the record it may write. With nothing
            // kept, the null value gives three empty tabs.
            recCmd_GetTopicsCallBack(saved ? *saved : Json::Value());
        }
    } else {
        HTTPDataMediator::resetInfoVersion();
        load();
    }
    scheduleUpdate();
    return true;
}

void UITopix::onExit() {
    // A request still out would answer a window that has left: drop it.
    if (MainController* town = MainController::mpInstance) town->removeActCmdByTarget(this);
    if (mbWaiting) {
        mbWaiting = false;
        WaitingMark::waitOff();
    }
    UITopixBase::onExit();
}

bool UITopix::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    // Goes straight to the touch group's version, past any override in the classes between.
    return engine::ui::TouchGroup::ccTouchBegan(touch, event);
}

void UITopix::takeLists(std::vector<PageList> lists) {
    for (int t = 1; t <= kTabCount; ++t) {
        PageList& list = mTabLists[static_cast<std::size_t>(t - 1)];
        // Fewer lists than tabs leave the remaining tabs empty.
        list = static_cast<std::size_t>(t) <= lists.size() ? std::move(lists[static_cast<std::size_t>(t - 1)])
                                                          : PageList();
        // The times and counts are taken before touchTab below, which overwrites the saved time of
        // the tab it opens. setUp needs the counts for its badges.
        mLastSeen[t] = readLastSeen(t);
        mUnread[t] = getNewCount(list, mLastSeen[t]);
    }
    setUp();
    PlayerInfo* player = GetCurrentPlayerInfo();
    const int tab = player && player->miTopixTab >= 1 && player->miTopixTab <= kTabCount ? player->miTopixTab : 1;
    touchTab(tab);
    // touchTab has just written the tab to the player info, so the clearing has to follow it. Tabs
    // changed to later are recorded again.
    if (player) player->miTopixTab = 0;
    setVisible(true);
}

void UITopix::recCmd_GetTopicsCallBack(const Json::Value& answer) {
    // An answer that is no array is not stored, so the record keeps its earlier topics. The
    // version test stands before resetInfoVersion below.
    if (answer.isArray() && HTTPDataMediator::isNextInfo(true)) {
        Util::SaveData::setJson(kTopicsRecord, kTopicsKey, answer);
        Util::SaveData::save();
    }
    takeLists(parseInfoData(topicsOfAnswer(answer), true));
    HTTPDataMediator::resetInfoVersion();
    saveCurrentTopicsVersion(HTTPDataMediator::msiTopicsVersion);
    if (mbWaiting) {
        mbWaiting = false;
        WaitingMark::waitOff();
    }
}

void UITopix::load() { takeLists(parseInfoData(readPackagedFiles(), true)); }

void UITopix::setUp() {
    Widget* tabs = child(getRootWidget(), "tab3");
    // Takes off the badges of an earlier call, so that a second call does not stack new ones on
    // the pivots.
    for (GUIBadge* badge : mBadges)
        if (badge && badge->getParent()) badge->removeFromParent();
    mBadges.assign(kTabCount, nullptr);
    for (int t = 1; t <= kTabCount; ++t) {
        const auto icon = static_cast<CslTown::EBasisIcon>(kTabIcons[t - 1]);
        if (Widget* on = child(tabs, getTabName(t, true).c_str())) {
            // The "on" picture just marks the open tab, and touchTab shows it. Touches go to the
            // "off" button, whose name update looks for.
            on->setVisible(false);
            on->setTouchEnabled(false);
            setupTabButton(on, kTabTexts[t - 1], icon, 0, 1.f);
        }
        if (Widget* off = child(tabs, getTabName(t, false).c_str())) setupTabButton(off, kTabTexts[t - 1], icon, 0, 1.f);
        char pivotName[16];
        std::snprintf(pivotName, sizeof pivotName, "pivot%d", t);
        if (Widget* pivot = child(tabs, pivotName)) {
            pivot->setOpacity(0);
            if (GUIBadge* badge = GUIBadge::create(static_cast<EBadgeType>(BADGE_TYPE_RED), static_cast<int>(mUnread[t]))) {
                pivot->addChild(badge);
                mBadges[static_cast<std::size_t>(t - 1)] = badge;
            }
        }
    }
    // This plate is the template that settingTitle clones for each topic, so it must not show
    // itself.
    if (Widget* plate = child(child(getRootWidget(), "ScrollView_list"), "list")) plate->setVisible(false);
}

void UITopix::touchTab(int tab) {
    if (tab < 1 || tab > kTabCount) return;
    Widget* tabs = child(getRootWidget(), "tab3");
    for (int t = 1; t <= kTabCount; ++t)
        if (Widget* on = child(tabs, getTabName(t, true).c_str())) on->setVisible(t == tab);
    // A page may be open when the tab changes; its lines and links go before the new list is
    // shown.
    clear();
    // Passes the time of the previous visit, which the "new" marks are measured against.
    // saveFindTime must stay after this, or the marks would vanish at once. The base keeps its own
    // copy of the time, so the marks survive going to a page and back.
    settingTitle(mTabLists[static_cast<std::size_t>(tab - 1)], mLastSeen[tab]);
    if (PlayerInfo* player = GetCurrentPlayerInfo()) player->miTopixTab = tab;
    // The tab left counts as seen now.
    if (mCurrentTab >= 1)
        if (GUIBadge* badge = getTabBadge(mCurrentTab)) badge->setVisible(false);
    mCurrentTab = tab;
    saveFindTime(tab);
}

void UITopix::saveFindTime(int tab) {
    if (tab < 1 || tab > kTabCount) return;
    const Util::DateTime& now = HTTPDataMediator::getVirtualServerTime();
    mLastSeen[tab] = static_cast<unsigned>(now.mPassedSec);
    Util::SaveData::setInt(kTimeRecord, lastSeenKey(tab), now.mPassedSec);
}

void UITopix::update(float dt) {
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    // Asked before the base update, which answers the same push by leaving the window. The next
    // window then starts on tab 1.
    if (frame && frame->isClosePushed())
        if (PlayerInfo* player = GetCurrentPlayerInfo()) player->miTopixTab = 0;
    // The base update may take the window off its parent, which could drop the last reference. The
    // extra one keeps the object alive for the getParent test, and after the release a window that
    // has left touches no member.
    retain();
    UITopixBase::update(dt);
    const bool gone = !getParent();
    release();
    if (gone) return;
    InputManager* input = Singleton<InputManager>::mpInstance;
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (!released) return;
    for (int t = 1; t <= kTabCount; ++t) {
        // The base leaves names it does not know uncleared, so a touched tab can still be read
        // here. The name of tab 2 is "ui_topix.tab2_off".
        if (getTabName(t, false) != released) continue;
        Sound::SoundManager::playSE4UI_Ok();
        input->clearLastReleased();
        touchTab(t);
        return;
    }
}

const UITopixBase::PageList& UITopix::getTabList(int tab) const {
    // Gives a tab outside 1 to kTabCount an empty list that outlives the call, as the result is a
    // reference.
    static const PageList kNone;
    return tab >= 1 && tab <= kTabCount ? mTabLists[static_cast<std::size_t>(tab - 1)] : kNone;
}

unsigned UITopix::getLastSeen(int tab) const {
    // Looks the tab up with find, as operator[] would insert an entry and cannot be used in a
    // const method.
    auto it = mLastSeen.find(tab);
    return it == mLastSeen.end() ? 0 : it->second;
}

unsigned UITopix::getUnreadCount(int tab) const {
    auto it = mUnread.find(tab);
    return it == mUnread.end() ? 0 : it->second;
}

GUIBadge* UITopix::getTabBadge(int tab) const {
    return tab >= 1 && tab <= static_cast<int>(mBadges.size()) ? mBadges[static_cast<std::size_t>(tab - 1)] : nullptr;
}

}  // namespace CslTown
