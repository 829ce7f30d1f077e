// The news window on its packaged layout, texts and news files, in the
// town's window frame, with the fake game server answering
// "assets/getTopics": the page markup, the topic records, the tabs'
// last-seen times and badges, the list and page views and the ways out
// of a page (back, a web link, a link into another screen).

#include <gtest/gtest.h>

#include "../TownMenuKit.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/ShopCtrl.h"
#include "Event/UIOptionCtrl.h"
#include "Event/UITopix.h"
#include "GUI/Widgets/GUIScale9Sprite.h"
#include "Util/AssetContainer.h"
#include "Util/SaveData.h"
#include "engine/render/DrawNode.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "java/JavaRegistry.h"

namespace apitest {
namespace {

using CslTown::UITopix;
using CslTown::UITopixBase;
using engine::ui::Widget;
using Markup = UITopixBase::LineMarkup;

// Four topics as the server keeps them: one information topic, one without
// its text (skipped), one in tabs 1 and 3 with a red centred line and two
// links, one update released at the last-seen second of the tests.
const char* const kAnswer = R"([
    {"title": "Maintenance", "category": "maintenance", "releaseDate": "2026-12-20 10:00:00",
     "text": "first\nsecond", "kind": [1, 0, 0]},
    {"title": "No text", "category": "other", "releaseDate": "2026-12-21 10:00:00", "kind": [1, 1, 1]},
    {"title": "Winter sale", "category": "campaign", "releaseDate": "2026-12-28 12:00:00",
     "text": "<center><#ff0000>Sale\nhalf price\n<http://127.0.0.1/sale>details\n<page:worker_shop>shop",
     "kind": [1, 0, 1]},
    {"title": "Update", "category": "mystery", "releaseDate": "2026-12-29 08:00:00", "text": "v2", "kind": [0, 1]}
])";

// Runs the news window in the town's frame against a scripted answer. The window's state outlives
// it in three places the tests read: the player (tab, page and return flag), the saved data
// (last-seen times and kept answer) and the mediator's topics versions. UITopix::mpInstance tells
// whether a window is there.
class TownNewsTest : public TownMenuTest {
protected:
    void SetUp() override {
        TownMenuTest::SetUp();
        loadDialogTexts();
        // With value 1 the topics come from the server; one test sets 0 to do without it. The
        // value table is replaced as a whole by setValues(), so a later call has to carry this
        // record again.
        setValues("{\"id\": 588, \"key\": \"TOPICS_FROM_SERVER\", \"value\": 1}");
        // This is the "now" that a chosen tab stores as its last-seen time.
        setServerTime("2026-12-29 08:00:00");
        // The frame has to stand before a window opens, since tests leave the window through its
        // back and close buttons.
        frame = CslTownBasisWindow::create();
        frame->addTo(gui, 10);
        server.script("assets/getTopics", parse(kAnswer));
        // A future version above the present one is what makes the window ask for topics. Once the
        // answer is taken over, the present version becomes 2 and the next opening does not ask.
        HTTPDataMediator::msiTopicsVersion = 1;
        HTTPDataMediator::msiTopicsVersionFuture = 2;
        sale.parse("2026-12-28 12:00:00");
    }
    void TearDown() override {
        // A test may end with its window open. It is closed and given a frame to go while the
        // scene still exists, before the base tears that down.
        if (UITopix* w = UITopix::mpInstance) w->close();
        pump.step(1);
        TownMenuTest::TearDown();
    }
    // The window once its lists are shown.
    UITopix* open() {
        // Waits until the window is visible and no request is running. Null means that it was not
        // created or did not get there in time, so callers assert on the result.
        UITopix* window = UITopix::create();
        if (!window) return nullptr;
        if (!waitFor([&] { return window->isVisible() && idle(); })) return nullptr;
        return window;
    }
    static Util::DateTime at(const char* text) {
        Util::DateTime d;
        d.parse(text);
        return d;
    }
    // The same unsigned seconds in which the window keeps its last-seen times.
    static unsigned seconds(const char* text) { return static_cast<unsigned>(at(text).mPassedSec); }
    static std::vector<std::string> titles(const UITopixBase::PageList& list) {
        std::vector<std::string> out;
        for (const auto& p : list) out.push_back(p.title);
        return out;
    }
    static engine::ui::Label* label(Widget* w) { return dynamic_cast<engine::ui::Label*>(w); }
    static std::string text(Widget* root, const char* name) {
        auto* l = label(GUIBase::getChildByNameRec(root, name));
        return l ? l->getStringValue() : "<none>";
    }
    // The page line showing `shown`, or null.
    static engine::ui::Label* lineShowing(UITopix* w, const std::string& shown) {
        // Compares the text with its markup already removed and returns the first match in page
        // order; pictures are passed over by the cast.
        for (Widget* p : w->getPageWidgets())
            if (auto* l = label(p); l && l->getStringValue() == shown) return l;
        return nullptr;
    }
    // A topic of tab 1 without a category, released before the server time of the tests. `lines`
    // is what the page shows, markup included.
    static UITopixBase::PAGE_PARAM topic(const std::string& id, std::vector<std::string> lines) {
        UITopixBase::PAGE_PARAM p;
        p.title = "t" + id;
        p.identifier = id;
        p.tab = 1;
        p.lines = std::move(lines);
        p.release = at("2026-12-01 00:00:00");
        return p;
    }
    // The mark is looked for below the title, not anywhere on the plate, so a plate without a
    // title counts as unmarked.
    static bool hasNewMark(Widget* plate) {
        Widget* title = GUIBase::getChildByNameRec(plate, "text_title");
        return title && GUIBase::getChildByNameRec(title, "new_mark");
    }
    CslTownBasisWindow* frame = nullptr;
    Util::DateTime sale;
};

// --- markup and records

TEST_F(TownNewsTest, LeadingTagsSetColourAlignmentAndLinksAndBadTagsEndSafely) {
    // Text is white unless a colour tag or a link changes it. Tags count only at the start of a
    // line: after the first plain character, brackets are shown as text.
    const engine::Color3B white(255, 255, 255), red(255, 0, 0), link(100, 100, 255);
    using K = UITopixBase::ELineKind;
    using A = UITopixBase::EAlign;
    // Lines over the bound: the tags are read whole and the text after them
    // is cut at a character boundary (a long address still shows its label).
    const std::size_t most = UITopixBase::kMaxLineBytes;
    const std::string address = "http://x.org/" + std::string(20000, 'a');
    const std::string wide = "\xe5\x86\xac";  // one character of three bytes
    // Filled with whole characters up to the bound: for a bound of 10 bytes it would hold 9. The
    // row that puts an x in front expects all of it to fit still, which holds only while the bound
    // is no multiple of three.
    std::string wideText;
    while (wideText.size() + wide.size() <= most) wideText += wide;
    // The first row is 16 bytes of tags, most - 20 blanks and 11 more bytes, 7 over the bound, yet
    // its text stays whole: tags do not count towards the bound. Where tags compete, the later one
    // sets kind, target and alignment, but a link's colour stays when a picture follows. Unknown,
    // empty or badly formed colour tags are dropped, while an unclosed one stays as text.
    const struct {
        std::string line;
        engine::Color3B colour;
        A align;
        K kind;
        std::string target;
        std::string text;
    } cases[] = {
        {"<right><#ff0000>" + std::string(most - 20, ' ') + "<right>tail", red, A::ALIGN_RIGHT, K::LINE_TEXT, "",
         std::string(most - 20, ' ') + "<right>tail"},
        {"<" + address + ">Site", link, A::ALIGN_LEFT, K::LINE_WEB_LINK, address, "Site"},
        {"<center>" + wideText + wide + wide, white, A::ALIGN_CENTER, K::LINE_TEXT, "", wideText},
        {"<center>x" + wideText + wide, white, A::ALIGN_CENTER, K::LINE_TEXT, "", "x" + wideText},
        {"<center><#ff0000>Sale", red, A::ALIGN_CENTER, K::LINE_TEXT, "", "Sale"},
        {"<http://x.org/a>Site", link, A::ALIGN_LEFT, K::LINE_WEB_LINK, "http://x.org/a", "Site"},
        {"<right><page:egg_shop>Eggs", link, A::ALIGN_RIGHT, K::LINE_PAGE_LINK, "page:egg_shop", "Eggs"},
        {"<img:tab_topics_news>", white, A::ALIGN_LEFT, K::LINE_PICTURE, "tab_topics_news", ""},
        {"<http://x.org/a><img:tab_topics_news>", link, A::ALIGN_LEFT, K::LINE_PICTURE, "tab_topics_news", ""},
        {"<img:tab_topics_news><page:egg_shop>Eggs", link, A::ALIGN_LEFT, K::LINE_PAGE_LINK, "page:egg_shop", "Eggs"},
        {"<#00FF00ff>long colour", engine::Color3B(0, 255, 0), A::ALIGN_LEFT, K::LINE_TEXT, "", "long colour"},
        {"<#12>short colour", white, A::ALIGN_LEFT, K::LINE_TEXT, "", "short colour"},
        {"<#zz0000>not hex", white, A::ALIGN_LEFT, K::LINE_TEXT, "", "not hex"},
        {"<>rest <center>", white, A::ALIGN_LEFT, K::LINE_TEXT, "", "rest <center>"},
        {"<center", white, A::ALIGN_LEFT, K::LINE_TEXT, "", "<center"},
        {"a>b<center>c", white, A::ALIGN_LEFT, K::LINE_TEXT, "", "a>b<center>c"},
        {"x<center>y", white, A::ALIGN_LEFT, K::LINE_TEXT, "", "x<center>y"},
        {"<right><left><middle>w", white, A::ALIGN_LEFT, K::LINE_TEXT, "", "w"},
        {"plain", white, A::ALIGN_LEFT, K::LINE_TEXT, "", "plain"},
        {"", white, A::ALIGN_LEFT, K::LINE_TEXT, "", ""},
    };
    for (const auto& c : cases) {
        // Some lines are over 20000 characters long, so the trace shows only the start.
        SCOPED_TRACE(c.line.substr(0, 80));
        const Markup m = UITopixBase::readLineMarkup(c.line);
        EXPECT_EQ(m.colour, c.colour);
        EXPECT_EQ(m.align, c.align);
        EXPECT_EQ(m.kind, c.kind);
        // The underline follows the kind, not the colour: a picture after a link tag keeps the
        // link's colour and has no underline.
        EXPECT_EQ(m.underline, c.kind == K::LINE_WEB_LINK || c.kind == K::LINE_PAGE_LINK);
        EXPECT_EQ(m.target, c.target);
        EXPECT_EQ(m.text, c.text);
    }
    // The value starts after the last closing bracket, so "<a>b>c" gives "c". Without a closing
    // bracket it is empty.
    for (const auto& [line, value] : std::vector<std::pair<const char*, const char*>>{
             {"<title>Hello", "Hello"}, {"<a>b>c", "c"}, {"untagged", ""}, {"", ""}, {"<open", ""}, {"<>", ""}})
        EXPECT_EQ(UITopixBase::headerValue(line), value) << line;
}

// Line numbers run on through the whole answer and over tabs: two lines of maintenance are 1 and
// 2, four of the sale 3 to 6, the update 7. A topic is later known by its first number, so
// counting the skipped one would shift the identifiers that the player's remembered page relies
// on.
TEST_F(TownNewsTest, TheAnswerSkipsIncompleteTopicsNumbersLinesOverTheAnswerAndReadsKindPositions) {
    const UITopix::TopicLists tabs = UITopix::topicsOfAnswer(parse(kAnswer));
    ASSERT_EQ(tabs.size(), 3u);
    ASSERT_EQ(tabs[0].size(), 2u);
    EXPECT_EQ(tabs[0][0].ids, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(tabs[0][1].title, "Winter sale");
    EXPECT_EQ(tabs[0][1].ids, (std::vector<std::string>{"3", "4", "5", "6"})) << "the skipped topic counts no line";
    ASSERT_EQ(tabs[2].size(), 1u) << "kind 1, 0, 1: tabs 1 and 3";
    EXPECT_EQ(tabs[2][0].title, "Winter sale");
    // The update's "kind" has only two positions; the missing third one counts as not set.
    ASSERT_EQ(tabs[1].size(), 1u);
    EXPECT_EQ(tabs[1][0].ids, (std::vector<std::string>{"7"}));

    // Turns the raw records into pages, in reverse order, and numbers the tabs from 1 while the
    // lists count from 0.
    const std::vector<UITopixBase::PageList> lists = UITopixBase::parseInfoData(tabs, true);
    EXPECT_EQ(titles(lists[0]), (std::vector<std::string>{"Winter sale", "Maintenance"})) << "the last first";
    EXPECT_EQ(lists[0][0].identifier, "3");
    EXPECT_EQ(lists[0][0].category, 2);
    EXPECT_EQ(lists[0][0].tab, 1);
    EXPECT_EQ(lists[2][0].tab, 3);
    EXPECT_EQ(lists[1][0].category, 0) << "an unlisted keyword of the server";
    EXPECT_EQ(lists[0][0].release, sale);

    // One topic for each fault: a set position beyond the three tabs, a number as text, a number
    // as title. None may reach a tab.
    Json::Value beyond = parse(R"([{"title": "t", "category": "event", "releaseDate": "", "text": "x",
                                    "kind": [0, 0, 0, 1]}, {"title": "t", "category": "event", "releaseDate": "",
                                    "text": 5, "kind": [1]}, {"title": 1, "category": "event", "releaseDate": "",
                                    "text": "x", "kind": [1]}])");
    for (const auto& tab : UITopix::topicsOfAnswer(beyond)) EXPECT_TRUE(tab.empty()) << "a fourth position or a bad type";
    // An object, null, a string and a number are taken without failing and give empty tabs.
    for (const char* answer : {"{\"a\": 1}", "null", "\"text\"", "7"})
        for (const auto& tab : UITopix::topicsOfAnswer(parse(answer))) EXPECT_TRUE(tab.empty()) << answer;
}

// A packaged topic has its title, category and date in the first three lines and its body after
// them. Its identifier is that of the first line.
TEST_F(TownNewsTest, PackagedTopicsReadTheirHeaderLinesAndAnUnlistedCategoryIsTheListsIndex) {
    Util::InfoManager::INFO_DATA a;
    a.texts = {"<title>Hello", "<category>nothing", "<date>2026-12-10 00:00:00", "body"};
    a.tids = {"A1", "A2", "A3", "A4"};
    Util::InfoManager::INFO_DATA b;
    // This topic ends after one header line, so the reader must cope with missing category, date
    // and body.
    b.texts = {"untagged title"};
    b.tids = {"B1"};
    // Both topics stand in the third list, whose index 2 is the category they fall back to. The
    // order is reversed here too: `b` comes first, `a` second.
    const std::vector<UITopixBase::PageList> lists = UITopixBase::parseInfoData(
        std::vector<std::vector<Util::InfoManager::INFO_DATA>>{{}, {}, {a, b}}, true);
    ASSERT_EQ(lists[2].size(), 2u);
    EXPECT_EQ(lists[2][1].title, "Hello");
    EXPECT_EQ(lists[2][1].identifier, "A1");
    EXPECT_EQ(lists[2][1].category, 2) << "the list's index";
    EXPECT_EQ(lists[2][1].release, at("2026-12-10 00:00:00"));
    EXPECT_EQ(lists[2][1].lines, (std::vector<std::string>{"body"}));
    EXPECT_EQ(lists[2][0].title, "") << "an untagged header line reads empty";
    EXPECT_TRUE(lists[2][0].lines.empty());

    // The sample files: every tab has unread topics on a new device.
    const auto files = UITopixBase::parseInfoData(UITopix::readPackagedFiles(), true);
    for (const auto& list : files) EXPECT_FALSE(list.empty());
    EXPECT_EQ(files[0][0].category, 0) << "\"important\"";
    EXPECT_TRUE(UITopix::getNew());
    // Stores for each tab a last-seen time later than the sample topics' releases, so nothing is
    // left unread.
    for (int t = 1; t <= 3; ++t) Util::SaveData::setInt(UITopix::kTimeRecord, UITopix::lastSeenKey(t), 2000000000);
    EXPECT_FALSE(UITopix::getNew());
}

// The comparison is strict: with the last-seen time at second s, a release at s is old and one at
// s + 1 is new. The count and the marks on the plates have to agree on this.
TEST_F(TownNewsTest, ATopicAtTheLastSeenSecondIsNotNewAndOneASecondLaterIs) {
    UITopixBase::PageList list{topic("1", {}), topic("2", {})};
    list[0].release = sale;
    list[1].release.setPastSec(sale.mPassedSec + 1);
    const unsigned seen = static_cast<unsigned>(sale.mPassedSec);
    EXPECT_EQ(UITopixBase::getNewCount(list, seen), 1u);
    EXPECT_FALSE(UITopixBase::isNewSince(seen, list[0].release));
    EXPECT_TRUE(UITopixBase::isNewSince(seen, list[1].release));

    // The server is left out here; the plates come from the list handed to settingTitle(), which
    // replaces what the window had loaded.
    setValues("{\"id\": 588, \"key\": \"TOPICS_FROM_SERVER\", \"value\": 0}");
    UITopix* window = open();
    ASSERT_NE(window, nullptr);
    window->settingTitle(list, seen);
    ASSERT_EQ(window->getPlates().size(), 2u);
    EXPECT_FALSE(hasNewMark(window->getPlates()[0]));
    EXPECT_TRUE(hasNewMark(window->getPlates()[1]));
}

// --- the server's topics and the tabs

TEST_F(TownNewsTest, ANewerVersionAsksKeepsTheAnswerAndAnUnchangedOneShowsTheKeptAnswerWithoutAsking) {
    // The fixture's versions 1 and 2 make this first opening ask.
    UITopix* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(count("assets/getTopics"), 1);
    EXPECT_EQ(window->getCurrentTab(), 1);
    EXPECT_EQ(titles(window->getTabList(1)), (std::vector<std::string>{"Winter sale", "Maintenance"}));
    // Still 2 although opening has already chosen this tab: the count uses the last-seen time from
    // before the visit.
    EXPECT_EQ(window->getUnreadCount(1), 2u);
    EXPECT_EQ(window->getUnreadCount(3), 1u) << "kind 1, 0, 1 counts in tabs 1 and 3";
    EXPECT_EQ(window->getUnreadCount(2), 1u) << "the update, never seen";
    // What is saved is the answer as received, including the topic without text that no tab shows.
    // It is sorted into tabs again at the next opening.
    const Json::Value* kept = Util::SaveData::getJson(UITopix::kTopicsRecord, UITopix::kTopicsKey);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->size(), 4u) << "the raw answer";
    EXPECT_EQ(getCurrentTopicsVersion(), 2);
    EXPECT_FALSE(HTTPDataMediator::isNextInfo(true));
    window->close();
    // The closed window goes in the next frame; a new one is opened only after mpInstance is null.
    pump.step(1);
    ASSERT_EQ(UITopix::mpInstance, nullptr);

    // count() goes through all envelopes received so far, so the first request has to be cleared
    // away.
    server.clearEnvelopes();
    window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(count("assets/getTopics"), 0) << "an unchanged version";
    EXPECT_EQ(titles(window->getTabList(1)), (std::vector<std::string>{"Winter sale", "Maintenance"}));
}

// The answer is an object that holds an array, which is not enough. Nothing is saved, but the
// version moves on to 2.
TEST_F(TownNewsTest, AnAnswerThatIsNoArrayGivesEmptyTabsAndTheVersionIsStillTakenOver) {
    server.script("assets/getTopics", parse(R"({"topics": []})"));
    UITopix* window = open();
    ASSERT_NE(window, nullptr);
    for (int t = 1; t <= 3; ++t) EXPECT_TRUE(window->getTabList(t).empty());
    EXPECT_TRUE(window->getPlates().empty());
    EXPECT_EQ(Util::SaveData::getJson(UITopix::kTopicsRecord, UITopix::kTopicsKey), nullptr);
    EXPECT_EQ(getCurrentTopicsVersion(), 2);
    EXPECT_FALSE(UITopix::getNew2()) << "nothing kept";
}

TEST_F(TownNewsTest, SelectingATabStoresNowAndHidesTheLeftTabsBadgeAndNewMarksGoOnReopening) {
    UITopix* window = open();
    ASSERT_NE(window, nullptr);
    const unsigned now = seconds("2026-12-29 08:00:00");
    // Opening alone chooses tab 1 and stores the time, in the window and in the saved data.
    EXPECT_EQ(window->getLastSeen(1), now);
    EXPECT_EQ(Util::SaveData::getInt(UITopix::kTimeRecord, "LAST_INFO_TIME", 0), static_cast<int>(now));
    ASSERT_FALSE(window->getPlates().empty());
    EXPECT_TRUE(hasNewMark(window->getPlates()[0])) << "listed with the time before this visit";
    ASSERT_NE(window->getTabBadge(1), nullptr);
    EXPECT_TRUE(window->getTabBadge(1)->isVisible()) << "the tab's own badge stays";
    release(UITopix::getTabName(3, false));
    EXPECT_EQ(window->getCurrentTab(), 3);
    EXPECT_FALSE(window->getTabBadge(1)->isVisible());
    EXPECT_TRUE(window->getTabBadge(3)->isVisible());
    EXPECT_EQ(Util::SaveData::getInt(UITopix::kTimeRecord, "LAST_CAMPAIGN_TIME", 0), static_cast<int>(now));
    // The default -1 comes back only if the key was not written, which a stored 0 could not show.
    EXPECT_EQ(Util::SaveData::getInt(UITopix::kTimeRecord, "LAST_UPDATE_TIME", -1), -1) << "tab 2 never chosen";
    // Judged from the kept answer and the stored times: tabs 1 and 3 are seen, the update in tab 2
    // is not.
    EXPECT_TRUE(UITopix::getNew2()) << "the update tab was never looked at";
    frame->pushClose();
    pump.step(2);
    ASSERT_EQ(UITopix::mpInstance, nullptr);
    EXPECT_EQ(player->miTopixTab, 0) << "the close button forgets the tab";
    EXPECT_EQ(Util::SaveData::getString(UITopix::kTimeRecord, UITopix::kHashKey, "-"), AssetContainer::sInfoHash);
    EXPECT_TRUE(hud->isOpen());

    window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getCurrentTab(), 1);
    // The stored time is now later than the release of both topics in tab 1.
    for (Widget* plate : window->getPlates()) EXPECT_FALSE(hasNewMark(plate));
}

// --- the page view

TEST_F(TownNewsTest, APageShowsARedCentredLineAndABlueUnderlinedLinkThatOpensOnlyWhatTheSchemeCheckAllows) {
    UITopix* window = open();
    ASSERT_NE(window, nullptr);
    // The arrow's number is the plate's place in the list. The newest topic comes first, so arrow
    // 0 opens the sale, whose first line has number 3.
    release("ui_topix.button_arrow_0");
    ASSERT_TRUE(window->isPageShown());
    EXPECT_EQ(player->mTopixPageID, "3");
    EXPECT_FALSE(window->getListView()->isVisible());
    EXPECT_TRUE(window->getPageView()->isVisible());
    engine::ui::Label* saleLine = lineShowing(window, "Sale");
    ASSERT_NE(saleLine, nullptr) << "only the word";
    EXPECT_EQ(saleLine->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(saleLine->getTextHorizontalAlignment(), engine::TextHAlignment::CENTER);
    engine::ui::Label* details = lineShowing(window, "details");
    ASSERT_NE(details, nullptr);
    // Web links and page links are named and counted apart, each from 0: link_0 and page_0 stand
    // on the same page, and each number is an index into its own target list.
    EXPECT_EQ(details->getName(), "ui_topix.link_0");
    EXPECT_EQ(details->getColor(), engine::Color3B(100, 100, 255));
    EXPECT_FALSE(details->getChildrenOfType<engine::DrawNode>().empty()) << "underlined";
    EXPECT_EQ(window->getLinkTargets(), (std::vector<std::string>{"http://127.0.0.1/sale"}));
    EXPECT_EQ(window->getPageLinkTargets(), (std::vector<std::string>{"page:worker_shop"}));
    EXPECT_EQ(text(window->getPageWidget(), "text_title"), "Winter sale") << "the page's title plate";

    java::JavaRegistry& javaSide = java::JavaRegistry::getInstance();
    // Collects the addresses handed to the Java side so far. The tests compare with an earlier
    // count, so calls made before do not matter.
    auto opened = [&] {
        std::vector<std::string> urls;
        for (const auto& call : javaSide.calls())
            if (call.methodName == "openUrlC2J" && !call.args.empty()) urls.push_back(call.args[0].asString());
        return urls;
    };
    const std::size_t before = opened().size();
    release("ui_topix.link_0");
    ASSERT_EQ(opened().size(), before + 1);
    EXPECT_EQ(opened().back(), "http://127.0.0.1/sale");
    EXPECT_TRUE(window->isPageShown());

    // A server's link that names no web page is not opened.
    window->setUp(topic("9", {"<httpx:do-something>bad", "<http-evil:run>worse"}));
    // Both targets begin with the letters "http", which must not be enough to pass as a web
    // address.
    release("ui_topix.link_0");
    release("ui_topix.link_1");
    EXPECT_EQ(opened().size(), before + 1);
}

// Positions grow upwards, so a page is measured from its last line up to its first. Short pages
// are lifted by half the title plate, while pages taller than the view are not.
TEST_F(TownNewsTest, AMissingPictureLeavesNoGapAShortPageIsRaisedAndATallOneScrollsFromTheTop) {
    UITopix* window = open();
    ASSERT_NE(window, nullptr);
    // Builds the page anew and returns the height of each widget, first line first.
    auto positionsOf = [&](const std::vector<std::string>& lines) {
        window->setUp(topic("5", lines));
        std::vector<float> ys;
        for (Widget* w : window->getPageWidgets()) ys.push_back(w->getPositionY());
        return ys;
    };
    const std::vector<float> plain = positionsOf({"a", "b"});
    EXPECT_EQ(positionsOf({"a", "<img:no_such_frame>", "b"}), plain);
    const std::vector<float> pictured = positionsOf({"a", "<img:tab_topics_news>", "b"});
    ASSERT_EQ(pictured.size(), 3u) << "a loaded frame is shown";
    // The picture takes room between the lines, which pushes the line above it further up.
    EXPECT_GT(pictured[0], plain[0]);

    Widget* titlePlate = GUIBase::getChildByNameRec(window->getPageWidget(), "list");
    ASSERT_NE(titlePlate, nullptr);
    // This label of the layout gives the line height used in the sums below.
    Widget* templ = GUIBase::getChildByNameRec(window->getRootWidget(), "text_nodata");
    ASSERT_NE(templ, nullptr);
    const float lineHeight = templ->getSize().height;
    ASSERT_EQ(plain.size(), 2u);
    // The page widgets go from the first line down to the last.
    EXPECT_FLOAT_EQ(plain.back(), lineHeight + 32.f + titlePlate->getSize().height / 2.f) << "the last line, raised";
    EXPECT_FLOAT_EQ(plain[0] - plain[1], 32.f);
    // A short page keeps the inner container at the size of the view, so there is nothing to
    // scroll.
    EXPECT_EQ(window->getPageView()->getInnerContainerSize(), window->getPageView()->getSize());

    std::vector<std::string> many(40, "line");
    window->setUp(topic("6", many));
    const float height = window->getPageView()->getInnerContainerSize().height;
    // One line height and 32 below, 40 steps of 32 (1280) for the lines, one line height above.
    EXPECT_FLOAT_EQ(height, lineHeight + 32.f + 40 * 32.f + lineHeight);
    EXPECT_FLOAT_EQ(window->getPageWidgets().back()->getPositionY(), lineHeight + 32.f) << "not raised";
    // The container's origin is its lower edge: with a view 500 high and content 1400 high, the
    // top shows at 500 - 1400 = -900.
    EXPECT_FLOAT_EQ(window->getPageView()->getInnerContainer()->getPositionY(),
                    window->getPageView()->getSize().height - height)
        << "at the top";
}

TEST_F(TownNewsTest, TheListPlacesItsFirstPlateBelowTheTopAndBackReturnsToTheListsScroll) {
    UITopix* window = open();
    ASSERT_NE(window, nullptr);
    engine::ui::ScrollView* list = window->getListView();
    const engine::Size initial = list->getInnerContainerSize();
    ASSERT_EQ(window->getPlates().size(), 2u);
    const float itemHeight = window->getPlates()[0]->getSize().height;
    // Plates are placed by their centre, hence half a plate, with a gap of 11 below the upper
    // edge.
    EXPECT_FLOAT_EQ(window->getPlates()[0]->getPositionY(), initial.height - itemHeight / 2.f - 11.f);
    EXPECT_EQ(list->getInnerContainerSize(), initial) << "fewer plates than fit";

    // Twelve plates, more than fit, with identifiers 100 to 111. settingTitle() keeps the order
    // given, so arrow 5 belongs to 105.
    UITopixBase::PageList longList;
    for (int k = 0; k < 12; ++k) longList.push_back(topic(std::to_string(100 + k), {"line"}));
    window->settingTitle(longList, 0);
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 12 * itemHeight);
    // Scrolled by hand before a page is opened, so that going back has a position to restore.
    list->getInnerContainer()->setPositionY(-300.f);
    release("ui_topix.button_arrow_5");
    ASSERT_TRUE(window->isPageShown());
    EXPECT_EQ(player->mTopixPageID, "105");
    release("ui_topix.button_back");
    EXPECT_FALSE(window->isPageShown());
    EXPECT_EQ(player->mTopixPageID, "");
    EXPECT_FLOAT_EQ(list->getInnerContainer()->getPositionY(), -300.f) << "the same scroll position";

    // The frame's back button on a page goes back to the list, on the list it closes the window.
    release("ui_topix.button_arrow_2");
    ASSERT_TRUE(window->isPageShown());
    frame->pushBack();
    pump.step(1);
    EXPECT_FALSE(window->isPageShown());
    EXPECT_EQ(UITopix::mpInstance, window);
    frame->pushBack();
    pump.step(2);
    EXPECT_EQ(UITopix::mpInstance, nullptr);
    EXPECT_TRUE(hud->isOpen());
}

TEST_F(TownNewsTest, ARememberedPageOpensDirectlyAndBackFromItLeavesTheListWhereItIs) {
    // Set before opening, because the window looks for the remembered page while it shows its
    // lists. Identifier 1 is the maintenance topic, whose first line reads "first".
    player->mTopixPageID = "1";
    UITopix* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isPageShown()) << "the page of the remembered identifier";
    EXPECT_TRUE(window->isOpenedDirectly());
    EXPECT_NE(lineShowing(window, "first"), nullptr);
    engine::ui::ScrollView* list = window->getListView();
    release("ui_topix.button_back");
    EXPECT_FALSE(window->isPageShown());
    EXPECT_FALSE(window->isOpenedDirectly());
    // No page was opened from the list on this visit, so there is no scroll position to restore
    // and the list stands at its top.
    EXPECT_FLOAT_EQ(list->getInnerContainer()->getPositionY(),
                    list->getSize().height - list->getInnerContainerSize().height)
        << "at the top, not a saved position";
}

// --- links into other screens

TEST_F(TownNewsTest, AWorkerShopLinkWithMoreCharactersOpensTheShopAndItsBackReopensThePageOnTheTabLastTouched) {
    loadSampleTables();
    // Comes after loadSampleTables(), which reads a castle table of its own that this one has to
    // replace.
    setCastles(100000);
    ASSERT_TRUE(master->mMasterRubyArray.initWithJsonFile("MasterRuby.json"));
    ASSERT_TRUE(master->mMasterShopArray.initWithJsonFile("MasterShop.json"));
    // loadSampleTables() ends by emptying the value table, which removes the fixture's record 588;
    // without it the window would not ask the server.
    setValues("{\"id\": 588, \"key\": \"TOPICS_FROM_SERVER\", \"value\": 1}");
    server.script("shop/itemList", parse(R"([{"id": 401, "cat1": 1, "itemKind": 10, "itemNum": 1440, "unitType": 2,
                                              "prime": 200, "skey1": 401}])"));
    UITopix* window = open();
    ASSERT_NE(window, nullptr);
    // Tab 3 holds only the sale, so arrow 0 is that topic. Its page identifier 3 is the one that
    // has to survive the visit to the shop.
    release(UITopix::getTabName(3, false));
    release("ui_topix.button_arrow_0");
    ASSERT_TRUE(window->isPageShown());
    // The target has "_winter" after the known word "worker_shop" and still has to lead to the
    // shop.
    window->setUp(topic("3", {"<page:worker_shop_winter>shop"}));
    release("ui_topix.page_0");
    pump.step(1);
    EXPECT_EQ(UITopix::mpInstance, nullptr) << "the window closed";
    CslTown::ShopCtrl* shop = CslTown::ShopCtrl::mpInstance;
    ASSERT_NE(shop, nullptr) << "compared over the word's own length";
    EXPECT_EQ(shop->getOpenCategory(), 1);
    // The flag and the page identifier carry the way back while no news window exists.
    EXPECT_TRUE(player->mbTopixReturn);
    EXPECT_EQ(player->mTopixPageID, "3");
    EXPECT_FALSE(hud->isOpen()) << "the shop owns the HUD now";

    // The shop leaves its parent when it closes, which could free it before its result is read.
    // The reference taken here keeps it alive until the matching release().
    shop->retain();
    ASSERT_TRUE(waitFor([&] { return shop->getListPage() != nullptr; })) << "the worker list shows";
    frame->pushBack();
    // Waits for both: the shop reports that it was left by back, and it is out of the scene.
    ASSERT_TRUE(waitFor([&] { return shop->getResult() == CslTown::ShopCtrl::RESULT_BACK && !shop->getParent(); }));
    shop->release();
    ASSERT_TRUE(waitFor([&] { return UITopix::mpInstance && UITopix::mpInstance->isVisible() && idle(); }));
    window = UITopix::mpInstance;
    EXPECT_EQ(window->getCurrentTab(), 3) << "the tab last touched";
    EXPECT_TRUE(window->isPageShown()) << "the page read before the detour";
    EXPECT_TRUE(window->isOpenedDirectly());
    EXPECT_EQ(text(window->getPageWidget(), "text_title"), "Winter sale");
    // The remembered tab is cleared once the window has taken it, so a later opening is not led
    // there.
    EXPECT_EQ(player->miTopixTab, 0) << "used once";
}

TEST_F(TownNewsTest, OptionLinksOpenTheirWindowWhoseBackKeyReopensTheNewsPageAndWhoseCloseForgetsIt) {
    // Pairs each link word with the page number that the option window must report.
    const struct {
        const char* word;
        int page;
    } cases[] = {{"present_code", 1}, {"data_change", 8}, {"ruby_detail", 6},
                 {"push_config", 7},  {"name_change", 5}, {"sound_config", 3}, {"faq", 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        UITopix* window = open();
        ASSERT_NE(window, nullptr);
        release("ui_topix.button_arrow_0");
        window->setUp(topic("3", {std::string("<page:") + c.word + ">go"}));
        release("ui_topix.page_0");
        pump.step(1);
        ASSERT_EQ(UITopix::mpInstance, nullptr);
        CslTown::UIOptionCtrl* option = CslTown::UIOptionCtrl::mpInstance;
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->getPage(), c.page);
        // The back key must bring the news window with its page again; each round then closes it,
        // so the next one starts without a window.
        option->keyBackClicked();
        ASSERT_TRUE(waitFor([&] { return UITopix::mpInstance && UITopix::mpInstance->isVisible() && idle(); }));
        EXPECT_TRUE(UITopix::mpInstance->isPageShown()) << "the page read before";
        UITopix::mpInstance->close();
        pump.step(1);
    }
    // The same link, now left through the frame's close button, which must clear the return flag
    // and the page identifier.
    UITopix* window = open();
    ASSERT_NE(window, nullptr);
    window->setUp(topic("3", {"<page:sound_config>go"}));
    release("ui_topix.page_0");
    pump.step(1);
    ASSERT_NE(CslTown::UIOptionCtrl::mpInstance, nullptr);
    frame->pushClose();
    ASSERT_TRUE(waitFor([] { return CslTown::UIOptionCtrl::mpInstance == nullptr; }));
    // One more frame, in which a news window wrongly reopened would show up.
    pump.step(1);
    EXPECT_EQ(UITopix::mpInstance, nullptr) << "closed, not back";
    EXPECT_TRUE(hud->isOpen()) << "the option window stands over the town";
    EXPECT_FALSE(frame->isOpen());
    EXPECT_FALSE(player->mbTopixReturn);
    EXPECT_EQ(player->mTopixPageID, "");
}

// The page word is not checked before the window closes, so an unknown one still sets the return
// flag. As no screen takes over, the HUD and the frame have to be put back as after a plain close.
TEST_F(TownNewsTest, AnUnlistedPageWordOnlyClosesTheWindowAndGivesTheHUDBack) {
    UITopix* window = open();
    ASSERT_NE(window, nullptr);
    window->setUp(topic("8", {"<page:treasure>go", "<page:>empty"}));
    release("ui_topix.page_0");
    pump.step(1);
    EXPECT_EQ(UITopix::mpInstance, nullptr);
    EXPECT_EQ(CslTown::ShopCtrl::mpInstance, nullptr);
    EXPECT_TRUE(player->mbTopixReturn);
    EXPECT_TRUE(hud->isOpen());
    EXPECT_FALSE(frame->isOpen());
}

// --- a window that goes before its answer

TEST_F(TownNewsTest, AWindowClosedWhileItsTopicsAreOutDropsTheRequestAndLetsTheAnswerGo) {
    // The delay leaves time to close the window between its request and the answer.
    testkit::ActionScript slow;
    slow.response = parse(kAnswer);
    slow.delayMs = 300;
    server.script("assets/getTopics", slow);
    // Created directly, since open() would wait until the answer had come.
    UITopix* window = UITopix::create();
    ASSERT_NE(window, nullptr);
    // The request has to reach the server first; closing earlier would test a request that was not
    // yet sent.
    ASSERT_TRUE(waitFor([&] { return count("assets/getTopics") == 1; }));
    EXPECT_TRUE(window->isWaitingForTopics());
    frame->pushClose();
    pump.step(2);
    EXPECT_EQ(UITopix::mpInstance, nullptr) << "gone, not held by its queued request";
    EXPECT_TRUE(hud->isOpen());
    // Lets the late answer arrive with no window there, and the frames after it give a stray
    // callback the chance to run.
    ASSERT_TRUE(waitFor([&] { return idle(); }));
    pump.step(2);
    EXPECT_EQ(Util::SaveData::getJson(UITopix::kTopicsRecord, UITopix::kTopicsKey), nullptr)
        << "no callback on the closed window";
    // The version was not taken over, so the next opening asks again.
    EXPECT_TRUE(HTTPDataMediator::isNextInfo(true)) << "the version is still to be shown";
}

}  // namespace
}  // namespace apitest
