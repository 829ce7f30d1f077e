// The mail box and the present box: their list answers, row texts, page
// buttons and two-column layout as pure pieces, and the boxes frame-pumped
// against the fake game server on the packaged layouts, texts and dialog
// records: new marks across visits, reading and deleting a mail, deleting
// all, and leaving; a page of presents, its page buttons, receiving one or
// the whole page and what that leaves in the player's counts.

#include <gtest/gtest.h>

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/ui/UIMailOpenDialog.h"
#include "CastleTown/ui/UIPresentGetDialog.h"
#include "CastleTown/ui/UIUtil.h"
#include "Chat/UIMailBox.h"
#include "Chat/UIPresentPageVer.h"
#include "Util/Sound/SoundManager.h"
#include "audio/AtomKitStandIn.h"
#include "GUI/UITextDialog.h"
#include "GUI/Widgets/GUIScale9Sprite.h"
#include "TownMenuKit.h"
#include "Util/SaveData.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/render/LabelTTF.h"

namespace {

using CslTown::UIMailBox;
using CslTown::UIPresentPageVer;

Json::Value json(const std::string& text) {
    Json::Value v;
    Util::JsonValue::parse(text, v);
    return v;
}

Util::DateTime at(const char* text) {
    Util::DateTime t;
    t.parse(text);
    return t;
}

// --- the pure pieces ------------------------------------------------------------------------------

TEST(MailBoxPieces, AMailIsNewWhenMadeAfterTheLastVisitAndBadMembersReadEmpty) {
    // The third mail has a wrong type in every member and the last element is no object at all.
    // Both still give a row, so the list has four entries: the string ID "3" reads as 0 rather
    // than 3, and a number as title or an array as message reads as empty text.
    const Json::Value answer = json(R"([
        {"mailboxID": 1, "type": 2, "title": "A", "message": "m", "createDate": "2026-12-29 07:00:00"},
        {"mailboxID": 2, "type": 1, "title": "B", "message": "n", "createDate": "2026-12-28 07:00:00"},
        {"mailboxID": "3", "type": 1.5, "title": 4, "message": [], "createDate": 5},
        7])");
    const Util::DateTime server = at("2026-12-29 08:00:00");
    std::vector<UIMailBox::MAIL_DATA> mails;
    UIMailBox::readMails(answer, 0, server, mails);
    ASSERT_EQ(mails.size(), 4u);
    EXPECT_TRUE(mails[0].isNew) << "first visit: every dated mail is new";
    EXPECT_TRUE(mails[1].isNew);
    EXPECT_FALSE(mails[2].isNew) << "no date: never new";
    EXPECT_EQ(mails[2].mailboxID, 0);
    EXPECT_EQ(mails[2].title, "");
    EXPECT_EQ(mails[2].message, "");
    EXPECT_EQ(mails[0].type, 2);
    EXPECT_FALSE(mails[0].timeText.empty());

    // The last visit, noon on the 28th, lies between the two dates: 07:00 on the 29th is after it
    // and 07:00 on the 28th before it. The same vector is passed again, so the rows of the first
    // call must be replaced and not added to.
    UIMailBox::readMails(answer, static_cast<unsigned>(at("2026-12-28 12:00:00").mPassedSec), server, mails);
    EXPECT_TRUE(mails[0].isNew) << "made after the last visit";
    EXPECT_FALSE(mails[1].isNew) << "made before it";

    // An answer that is not an array, an empty object included, gives no mails. The vector still
    // holds the four rows read above, so this also shows that they are cleared and not left
    // standing.
    for (const char* bad : {"null", "{}", "\"x\"", "3"}) {
        UIMailBox::readMails(json(bad), 0, server, mails);
        EXPECT_TRUE(mails.empty()) << bad;
    }
}

TEST(MailBoxPieces, UnreadableDatesShowNothingInMailsOrPresents) {
    const Util::DateTime server = at("2026-12-29 08:00:00");
    // Two of these have the shape of a date: the all-zero one and the one in 1899. They must read
    // as no date, just like plain words, dashes and the empty string. Without a date a mail is not
    // new even when the last visit is 0.
    for (const char* date : {"someday", "0000-00-00 00:00:00", "", "--", "1899-12-31 23:00:00"}) {
        SCOPED_TRACE(date);
        std::vector<UIMailBox::MAIL_DATA> mails;
        UIMailBox::readMails(json(std::string(R"([{"mailboxID": 1, "createDate": ")") + date + "\"}]"), 0, server, mails);
        ASSERT_EQ(mails.size(), 1u);
        EXPECT_EQ(mails[0].timeText, "");
        EXPECT_FALSE(mails[0].isNew);
        std::vector<UIPresentPageVer::PRESENT_DATA> presents;
        UIPresentPageVer::PAGE_INFO page;
        ASSERT_TRUE(UIPresentPageVer::presentDataParse(
            json(std::string(R"({"itemList": [{"presentID": 1, "createDate": ")") + date + "\"}]}"), server, presents, page));
        ASSERT_EQ(presents.size(), 1u);
        EXPECT_EQ(presents[0].createText, "");
        EXPECT_EQ(presents[0].timeText, "");
    }
}

TEST(MailBoxPieces, TitlesAndLeadsAreCutToWholeCharactersWithTheEllipsis) {
    const std::string dots = "~";
    // Titles hold up to 32 bytes and end with the ellipsis only when something was cut. Eleven
    // characters of three bytes take 33, and a cut at byte 32 would split the last one, so ten of
    // them, 30 bytes, remain. Leads stop at the first line break or after 20 letters, whichever
    // comes first, and end with the ellipsis even when nothing was cut, as "short" shows.
    const struct {
        std::string text;
        bool title;
        std::string shown;
    } cases[] = {
        {std::string(32, 'a'), true, std::string(32, 'a')},
        {std::string(33, 'a'), true, std::string(32, 'a') + dots},
        // Eleven three-byte characters are 33 bytes: ten fit.
        {[] { std::string s; for (int i = 0; i < 11; ++i) s += "\xe9\x82\xae"; return s; }(), true,
         [] { std::string s; for (int i = 0; i < 10; ++i) s += "\xe9\x82\xae"; return s; }() + dots},
        {"hello\nworld", false, "hello" + dots},
        {std::string(21, 'b') + "\nrest", false, std::string(20, 'b') + dots},
        {std::string(30, 'c'), false, std::string(20, 'c') + dots},
        {"short", false, "short" + dots},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.title ? UIMailBox::titleText(c.text, dots) : UIMailBox::leadText(c.text, dots), c.shown);
    }
}

TEST(MailBoxPieces, FiveMailsTakeThreePairsAndTheFifthSitsLeftInTheThird) {
    // One pair takes the row height less 14, so 124 gives a step of 110. Five mails need three
    // steps, 330 + 40 = 370, and four need two, 220 + 40 = 260: an odd last mail costs a whole
    // step.
    const float h = 124.f, noteH = 20.f, viewW = 840.f, rowW = 410.f;
    EXPECT_FLOAT_EQ(UIMailBox::requiredHeight(5, h, noteH), 110.f * 3 + 30.f + 10.f);
    EXPECT_FLOAT_EQ(UIMailBox::requiredHeight(4, h, noteH), 110.f * 2 + 40.f);
    const float top = 500.f;
    // Two rows share one y, so index 4 is in pair 4 / 2 = 2 and sits two steps below the first:
    // 500 - 42 = 458, then 458 - 220 = 238. The columns mirror each other, with x at 215 from the
    // left edge and 840 - 625 = 215 from the right.
    const engine::Point first = UIMailBox::rowPosition(0, top, h, noteH, viewW, rowW);
    const engine::Point second = UIMailBox::rowPosition(1, top, h, noteH, viewW, rowW);
    const engine::Point fifth = UIMailBox::rowPosition(4, top, h, noteH, viewW, rowW);
    EXPECT_FLOAT_EQ(first.y, top - 42.f);
    EXPECT_FLOAT_EQ(second.y, first.y) << "a pair shares its row";
    EXPECT_FLOAT_EQ(first.x, 215.f);
    EXPECT_FLOAT_EQ(second.x, 625.f);
    EXPECT_FLOAT_EQ(fifth.x, first.x);
    EXPECT_FLOAT_EQ(fifth.y, first.y - 2 * (h - 14.f));
}

TEST(MailBoxPieces, TheDownloadedCountFormatHasOnlyItsNumberFilled) {
    // The count takes the place of the first %d, and %% becomes a single %. Such a text must not
    // reach printf as it stands, because %s and %n would take arguments that nobody passed.
    EXPECT_EQ(UIMailBox::countText("%d/100", 3), "3/100");
    EXPECT_EQ(UIMailBox::countText("%s %n %d%%", 3), "%s %n 3%") << "no other specifier is read";
    EXPECT_EQ(UIMailBox::countText("", 3), "");
    EXPECT_EQ(UIMailBox::countText("%d %d", 3), "3 %d") << "one number fills one place";
}

TEST(MailBoxPieces, EveryOtherTypeWearsTheBlueBadge) {
    // Only 2 and 3 have a badge of their own; 0, 4 and -1 fall back to the blue of type 1. The
    // spellings mail_orang and MAIL_ORENGE must stay: newMarks looks for the first in the rows,
    // and an opened mail carries the second as its tag text.
    const struct {
        int type;
        std::string widget, text;
    } cases[] = {{0, "mail_blue", "MAIL_BLUE"}, {1, "mail_blue", "MAIL_BLUE"}, {2, "mail_red", "MAIL_RED"},
                 {3, "mail_orang", "MAIL_ORENGE"}, {4, "mail_blue", "MAIL_BLUE"}, {-1, "mail_blue", "MAIL_BLUE"}};
    for (const auto& c : cases) {
        EXPECT_EQ(UIMailBox::badgeOf(c.type), c.widget) << c.type;
        EXPECT_EQ(UIMailBox::badgeTextOf(c.type), c.text) << c.type;
    }
}

TEST(PresentBoxPieces, PageButtonsRunFromTopThroughTwoEitherSideToLast) {
    using Names = std::vector<std::string>;
    // The pages run from now - 2 to now + 2, held inside 1 to total. Top comes when now is above 1
    // and last when now is below total, even if that page is already in the run: 1 of 3 shows both
    // page 3 and last. At the largest int, now + 2 would overflow, and at the smallest, now - 2
    // would; there the run ends below 1, so no page is left and only last remains.
    const struct {
        int now, total;
        Names names;
    } cases[] = {
        {4, 9, {"top_button_push", "page_button_push_2", "page_button_push_3", "page_button_push_4",
                "page_button_push_5", "page_button_push_6", "last_button_push"}},
        {1, 1, {"page_button_push_1"}},
        {2, 2, {"top_button_push", "page_button_push_1", "page_button_push_2"}},
        {1, 3, {"page_button_push_1", "page_button_push_2", "page_button_push_3", "last_button_push"}},
        {9, 9, {"top_button_push", "page_button_push_7", "page_button_push_8", "page_button_push_9"}},
        {2147483647, 2147483647,
         {"top_button_push", "page_button_push_2147483645", "page_button_push_2147483646",
          "page_button_push_2147483647"}},
        {-2147483647 - 1, 2, {"last_button_push"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.now) + " of " + std::to_string(c.total));
        EXPECT_EQ(UIPresentPageVer::pageButtonNames(c.now, c.total), c.names);
    }
}

TEST(PresentBoxPieces, ATitleGetsTheEllipsisOnlyWhenItWasCut) {
    const std::string dots = "~";
    std::string ten, eleven;
    for (int i = 0; i < 10; ++i) ten += "\xe7\xa4\xbc";
    eleven = ten + "\xe7\xa4\xbc";
    // The limit is 32 bytes, as for mail titles, and not a number of characters: eleven ASCII
    // characters are 11 bytes and stay whole, while eleven three-byte characters are 33 and lose
    // the last. The empty title stays empty and gets no ellipsis.
    const struct {
        std::string title, shown;
    } cases[] = {
        {"Eleven char", "Eleven char"},  // above ten characters, nothing cut
        {std::string(32, 'a'), std::string(32, 'a')},
        {std::string(33, 'a'), std::string(32, 'a') + dots},
        {ten, ten},
        {eleven, ten + dots},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(UIPresentPageVer::titleText(c.title, dots), c.shown);
    }
}

TEST(PresentBoxPieces, AReceivedPresentAddsOnlyWhatTheMergedPlayerInfoDidNotCarry) {
    // The rest is the value less what the count already rose by, never below zero: from 10 to 12
    // with a value of 5 leaves 5 - 2 = 3, and from 10 to 30 leaves 0 rather than -15. In the last
    // case 5 more would pass the largest int, so nothing is added and the full count stays.
    const struct {
        int before, now, value, add;
    } cases[] = {
        {10, 10, 5, 5},  // the answer carried no count
        {10, 15, 5, 0},  // it carried the new count
        {10, 12, 5, 3},  // it carried part of it
        {10, 30, 5, 0},
        {10, 10, 0, 0},
        {10, 10, -4, 0},
        {2147483647, 2147483647, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " -> " + std::to_string(c.now));
        EXPECT_EQ(UIPresentPageVer::countStillToAdd(c.before, c.now, c.value), c.add);
    }
}

// --- the box --------------------------------------------------------------------------------------

class MailBoxTest : public apitest::TownMenuTest {
protected:
    void SetUp() override {
        TownMenuTest::SetUp();
        loadDialogTexts();
        engine::FileUtils::getInstance()->addSearchPath(PROJECT_RESOURCES_DIR, false);
        setServerTime("2026-12-29 08:00:00");
        // These records hold the second of the last visit. One left by an earlier test would make
        // mails look seen, so each test starts with no visit.
        Util::SaveData::remove(UIMailBox::kSaveRecord);
        Util::SaveData::remove(UIPresentPageVer::kSaveRecord);
    }
    // IDs start at 100 and the types go round 0 to 3. Even rows are dated the 28th and odd ones
    // the 27th, so with the server on the 29th each mail is past. Row 7, for example, has ID 107,
    // type 3 and the 27th.
    static std::string mails(int n) {
        std::string list;
        for (int i = 0; i < n; ++i) {
            list += (i ? "," : "") + std::string("{\"mailboxID\": ") + std::to_string(100 + i) + ", \"type\": " +
                    std::to_string(i % 4) + ", \"title\": \"T" + std::to_string(i) +
                    "\", \"message\": \"M\", \"createDate\": \"2026-12-2" + std::to_string(8 - i % 2) +
                    " 07:00:00\"}";
        }
        return "[" + list + "]";
    }
    // Returns null both when the box cannot be created and when its list does not arrive in time,
    // so callers assert on the result first. The step and idle() must both hold before a test
    // sends its first release.
    UIMailBox* open() {
        UIMailBox* box = UIMailBox::create();
        if (!box) return nullptr;
        if (!waitFor([&] { return box->getStep() == UIMailBox::STEP_LIST && idle(); })) return nullptr;
        return box;
    }
    // Counts the new-mark images hung directly under a row's badge. The row is searched for all
    // three badge names, since the mark goes on the one that fits the mail's type.
    static int newMarks(UIMailBox* box) {
        int n = 0;
        for (engine::ui::Widget* row : box->getRowList())
            for (const char* badge : {"mail_blue", "mail_red", "mail_orang"})
                if (engine::ui::Widget* b = GUIBase::getChildByNameRec(row, badge))
                    for (engine::Node* c : b->getChildren()) n += dynamic_cast<GUINewMarkImg*>(c) != nullptr;
        return n;
    }
    static std::string labelText(engine::ui::Widget* root, const char* name) {
        auto* label = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(root, name));
        return label ? label->getStringValue() : "<none>";
    }    // A page answer of n presents (item 36 each, IDs from 900), page `now` of `total`.
    // A negative totalNum stands for n. Tests pass a larger one for a page that is part of a
    // longer list, such as six presents of 52. now is what the server reports, which need not be
    // the page that was asked for.
    static Json::Value presentPage(int n, int now, int total, int totalNum = -1) {
        std::string list;
        for (int i = 0; i < n; ++i)
            list += (i ? "," : "") + std::string("{\"presentID\": ") + std::to_string(900 + i) +
                    R"(, "kind": 1, "itemID": 36, "value": 3, "title": "P)" + std::to_string(i) +
                    R"(", "message": "m", "messageTid": 0, "createDate": "2026-12-29 07:00:00",
                      "limitDate": "2027-01-02 08:00:00"})";
        return json("{\"itemList\": [" + list + "], \"totalNum\": " + std::to_string(totalNum < 0 ? n : totalNum) +
                    ", \"nowPageNum\": " + std::to_string(now) + ", \"totalPageNum\": " + std::to_string(total) + "}");
    }
    UIPresentPageVer* openPresents() {
        UIPresentPageVer* box = UIPresentPageVer::create();
        if (!box) return nullptr;
        if (!waitFor([&] { return box->getStep() == UIPresentPageVer::STEP_LIST && idle(); })) return nullptr;
        return box;
    }
    static std::vector<std::string> names(const std::vector<engine::ui::Widget*>& widgets) {
        std::vector<std::string> out;
        for (engine::ui::Widget* w : widgets) out.push_back(w->getName());
        return out;
    }
    static int foodSounds() {
        int n = 0;
        // rfind with a start of 0 can match only at the front, so this tests for the prefix. The
        // playbacks are not cleared here: the result is a running total, which is why a test
        // expects 1 again after later receives that must stay silent.
        for (const audio::PlaybackRecord& r : audio::StandIn::playbacks()) n += r.cueName.rfind("SE_FOOD_", 0) == 0;
        return n;
    }
    // The receive's answer with a "playerinfo" of item 36 at `count` (none when negative).
    static testkit::ActionScript received(int count) {
        testkit::ActionScript script;
        if (count >= 0) script.answerMembers["playerinfo"]["item"] = json(
            "[{\"itemID\": 36, \"count\": " + std::to_string(count) + "}]");
        return script;
    }
    // Waits until a receive has gone out and the page has come back.
    bool receivedAndReloaded(UIPresentPageVer* box, int lists) {
        // lists is the total of page requests so far, the one that opened the box included, so the
        // first reload is 2. The step alone would not do, because the box is already in STEP_LIST
        // before the receive is sent.
        return waitFor([&] {
            return count("presentBox/info2") == lists && box->getStep() == UIPresentPageVer::STEP_LIST && idle();
        });
    }
};

TEST_F(MailBoxTest, TheFirstVisitMarksEveryMailNewAndTheSecondNoneUntilANewerOneComes) {
    server.script("mailBox/info", json(mails(5)));
    UIMailBox* box = open();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->getRowList().size(), 5u);
    EXPECT_EQ(newMarks(box), 5);
    // The visit is stored as the server's time in seconds. The window of ten minutes leaves room
    // for the clock to run on while the box opens, and still ends before the 09:00 mail used for
    // the second visit.
    const int stored = Util::SaveData::getInt(UIMailBox::kSaveRecord, UIMailBox::kSaveKey, 0);
    EXPECT_GE(stored, at("2026-12-29 08:00:00").mPassedSec) << "the answer's server time";
    EXPECT_LT(stored, at("2026-12-29 08:10:00").mPassedSec);
    // Three pairs: the fifth row is left in the third.
    const auto& rows = box->getRowList();
    EXPECT_FLOAT_EQ(rows[4]->getPosition().x, rows[0]->getPosition().x);
    EXPECT_FLOAT_EQ(rows[1]->getPosition().y, rows[0]->getPosition().y);
    EXPECT_LT(rows[4]->getPosition().y, rows[2]->getPosition().y);
    EXPECT_EQ(labelText(box->getRootWidget(), UIMailBox::kCountLabel), "持有邮件：5封");
    engine::ui::Widget* read = GUIBase::getChildByNameRec(rows[3], (std::string(UIMailBox::kOpenButton) + "3").c_str());
    ASSERT_NE(read, nullptr) << "the row's button is named by its index";
    EXPECT_TRUE(read->isTouchEnabled());
    EXPECT_EQ(labelText(read, "text"), Util::TextManager::getInstance()->getText("MAIL_OPEN"));
    box->close();
    // One pumped frame after close() lets the first box go before another is created; the end of
    // the delete-all test checks that mpInstance is null by then.
    pump.step(1);

    server.script("mailBox/info", json(R"([{"mailboxID": 9, "type": 1, "title": "new", "message": "x",
        "createDate": "2026-12-29 09:00:00"}, {"mailboxID": 100, "type": 1, "title": "old", "message": "x",
        "createDate": "2026-12-28 07:00:00"}])"));
    // The clock moves past 09:00 so that the new mail is not from the future. Its ID 9 is lower
    // than the old mail's 100: the date decides, not the ID.
    setServerTime("2026-12-29 10:00:00");
    box = open();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(newMarks(box), 1) << "only the mail made since the last visit";
    box->close();
    pump.step(1);
}

TEST_F(MailBoxTest, AnEmptyAnswerShowsNoneWithoutTheDeleteAllButtonAndTakesNoRelease) {
    server.script("mailBox/info", json("{}"));
    UIMailBox* box = open();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->getRowList().empty());
    EXPECT_EQ(labelText(box->getRootWidget(), "mail_text"), Util::TextManager::getInstance()->getText("MAIL_NONE"));
    EXPECT_EQ(labelText(box->getRootWidget(), "note_text"), " ");
    EXPECT_EQ(labelText(box->getRootWidget(), UIMailBox::kCountLabel), "持有邮件：0封");
    engine::ui::Widget* all = GUIBase::getChildByNameRec(box->getRootWidget(), UIMailBox::kAllDeleteButton);
    ASSERT_NE(all, nullptr);
    EXPECT_FALSE(all->isVisible());
    release(UIMailBox::kAllDeleteButton);
    EXPECT_EQ(box->getStep(), UIMailBox::STEP_LIST);
    EXPECT_EQ(box->getConfirmDialog(), nullptr);
    box->close();
    pump.step(1);
}

TEST_F(MailBoxTest, AMailReadAndDeletedLeavesTheListKeepingItsScroll) {
    // The scripted list answer keeps its nine mails throughout. The eight found after the delete
    // therefore come from taking the mail out of the box's own list, as a fresh request would
    // bring nine again.
    server.script("mailBox/info", json(mails(9)));
    server.script("mailBox/delete", Json::Value(Json::objectValue));
    UIMailBox* box = open();
    ASSERT_NE(box, nullptr);
    engine::ui::Widget* inner = box->getScrollView()->getInnerContainer();
    // Near the list's end: the shorter list still reaches that far.
    const float scrolled = inner->getPosition().y + 160.f;
    inner->setPosition(engine::Point(inner->getPosition().x, scrolled));
    release(std::string(UIMailBox::kOpenButton) + "7");
    ASSERT_EQ(box->getStep(), UIMailBox::STEP_READING);
    ASSERT_NE(box->getMailOpenDialog(), nullptr);
    // Row 7 holds mail 107, whose type is 7 % 4 = 3, hence the orange tag. The delete request must
    // carry this ID and not the row's index.
    EXPECT_EQ(box->getMailOpenDialog()->getMail().mailID, 107);
    EXPECT_EQ(box->getMailOpenDialog()->getMail().tagTextID, "MAIL_ORENGE");
    release("dialog_mail_open.delete_button");
    ASSERT_TRUE(waitFor([&] { return box->getStep() == UIMailBox::STEP_LIST && idle(); }));
    EXPECT_EQ(lastAction("mailBox/delete")["mailboxID"].asUInt(), 107u);
    EXPECT_EQ(box->getMailList().size(), 8u);
    EXPECT_EQ(box->getMailList()[7].mailboxID, 108) << "the later mails move up";
    EXPECT_EQ(box->getMailOpenDialog(), nullptr);
    EXPECT_FLOAT_EQ(inner->getPosition().y, scrolled) << "the list keeps its scroll";
    box->close();
    pump.step(1);
}

TEST_F(MailBoxTest, AnOpenedMailShowsItsMessageAndTheBoxsLabelsWearTheirOutline) {
    server.script("mailBox/info", json(R"([{"mailboxID": 5, "type": 1, "title": "Festival",
        "message": "The spring festival starts\nat noon.", "createDate": "2026-12-28 07:00:00"},
        {"mailboxID": 6, "type": 1, "title": "Undated", "message": "m", "createDate": "someday"}])"));
    UIMailBox* box = open();
    ASSERT_NE(box, nullptr);
    // The box's labels: bold, outlined, and shadowed but for the lead.
    const struct {
        engine::ui::Widget* parent;
        const char* name;
        bool shadow;
    } labels[] = {{box->getRootWidget(), "mail_text", true},
                  {box->getRowList()[0], "time_text", true},
                  {box->getRowList()[0], "title_text", true},
                  {box->getRowList()[0], "lead_text", false}};
    for (const auto& l : labels) {
        auto* label = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(l.parent, l.name));
        ASSERT_NE(label, nullptr) << l.name;
        ASSERT_NE(label->getLabelRenderer(), nullptr) << l.name;
        const engine::FontDefinition font = label->getLabelRenderer()->getTextDefinition();
        EXPECT_EQ(font.fontName, GUIBase::kDefaultFontName) << l.name;
        EXPECT_TRUE(font.stroke.strokeEnabled) << l.name;
        EXPECT_FLOAT_EQ(font.stroke.strokeSize, 1.f) << l.name;
        // The three parts are never negative, so their sum is 0 only when each is 0, which makes
        // the outline black.
        EXPECT_EQ(font.stroke.strokeColor.r + font.stroke.strokeColor.g + font.stroke.strokeColor.b, 0) << l.name;
        EXPECT_EQ(font.shadow.shadowEnabled, l.shadow) << l.name;
    }
    EXPECT_EQ(labelText(box->getRowList()[1], "time_text"), "") << "no date, no age";

    release(std::string(UIMailBox::kOpenButton) + "0");
    UIMailOpenDialog* dialog = box->getMailOpenDialog();
    ASSERT_NE(dialog, nullptr);
    auto* body = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(dialog->getRootWidget(), "detail_text"));
    auto* view = dynamic_cast<engine::ui::ScrollView*>(GUIBase::getChildByNameRec(dialog->getRootWidget(), "ScrollView"));
    ASSERT_NE(body, nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(body->getStringValue(), "The spring festival starts\nat noon.");
    // Drawn at a width inside its view, its lines in the view's inner area.
    ASSERT_NE(body->getLabelRenderer(), nullptr);
    // The renderer may be scaled, so its width is multiplied by its scale to get the drawn width.
    // A result above 0 shows that the message was really laid out.
    const float drawn = body->getLabelRenderer()->getContentSize().width * body->getLabelRenderer()->getScaleX();
    EXPECT_GT(drawn, 0.f);
    EXPECT_LE(body->getSize().width, view->getSize().width);
    // The top edge is worked out from the anchor, so it holds whatever anchor the layout uses:
    // with an anchor of 0.5, a height of 100 and a y of 200 it is 250, and the bottom is 150. Both
    // edges must lie within the inner area, or part of the message could not be scrolled to.
    const float top = body->getPositionY() + (1.f - body->getAnchorPoint().y) * body->getSize().height;
    EXPECT_LE(top, view->getInnerContainerSize().height);
    EXPECT_GE(top - body->getSize().height, 0.f);
    EXPECT_EQ(labelText(dialog->getRootWidget(), "time_text"), "2026/12/28 07:00");
    // The first dialog must be gone before the next mail is opened. dialog, body and view point
    // into it and are not used from here on.
    release("dialog_mail_open.ok_button");
    ASSERT_TRUE(waitFor([&] { return box->getMailOpenDialog() == nullptr; }));
    // The undated mail's dialog shows no date.
    release(std::string(UIMailBox::kOpenButton) + "1");
    ASSERT_NE(box->getMailOpenDialog(), nullptr);
    EXPECT_EQ(labelText(box->getMailOpenDialog()->getRootWidget(), "time_text"), "");
    box->close();
    pump.step(1);
}

TEST_F(MailBoxTest, DeleteAllAsksFirstAndAFailedAnswerKeepsTheList) {
    server.script("mailBox/info", json(mails(3)));
    server.script("mailBox/deleteAll", Json::Value(), 10001);
    UIMailBox* box = open();
    ASSERT_NE(box, nullptr);
    release(UIMailBox::kAllDeleteButton);
    ASSERT_EQ(box->getStep(), UIMailBox::STEP_CONFIRM);
    ASSERT_NE(box->getConfirmDialog(), nullptr);
    EXPECT_EQ(count("mailBox/deleteAll"), 0) << "nothing goes before the yes";
    release("CstDlgTxt.dialog_yes");
    // A failed delete ends in a step of its own with the three mails still held, so a wait for
    // STEP_LIST would not be met here.
    ASSERT_TRUE(waitFor([&] { return box->getStep() == UIMailBox::STEP_LIST_FAILED && idle(); }));
    EXPECT_EQ(count("mailBox/deleteAll"), 1);
    EXPECT_EQ(box->getMailList().size(), 3u) << "a failure loses nothing";

    server.script("mailBox/deleteAll", Json::Value(Json::objectValue));
    // Touch is switched back on by hand before the next release. The box is still in
    // STEP_LIST_FAILED, and the button must open the question from there just as from STEP_LIST.
    box->setTouchEnabled(true);
    release(UIMailBox::kAllDeleteButton);
    ASSERT_EQ(box->getStep(), UIMailBox::STEP_CONFIRM);
    release("CstDlgTxt.dialog_yes");
    ASSERT_TRUE(waitFor([&] { return box->getStep() == UIMailBox::STEP_LIST && idle(); }));
    // The list script still answers with three mails, so an empty list shows that the box clears
    // its own on success and does not ask again.
    EXPECT_TRUE(box->getMailList().empty());
    EXPECT_TRUE(box->getRowList().empty());
    EXPECT_EQ(labelText(box->getRootWidget(), "mail_text"), Util::TextManager::getInstance()->getText("MAIL_NONE"));
    box->close();
    pump.step(1);
    EXPECT_EQ(UIMailBox::mpInstance, nullptr);
}

// --- the present box ------------------------------------------------------------------------------


TEST_F(MailBoxTest, PresentOptionsFillTheirPlacesInTurnByTextIdOrAsWritten) {
    using Option = UIPresentPageVer::OPTION;
    // Type 1 makes the value a text ID to look up and type 0 uses it as written. The last member
    // tells a given option from a default one, which {} produces below. placeholder writes a %s of
    // its own, to show that filling goes on behind the text just put in.
    const Option looked{1, "PRESENT_OPTION_TOWN", true}, literal{0, "500", true}, placeholder{0, "%s", true};
    const std::string town = Util::TextManager::getInstance()->getText("PRESENT_OPTION_TOWN");
    const struct {
        std::string message;
        Option options[3];
        std::string filled;
    } cases[] = {
        {"%s %s", {looked, literal, {}}, town + " 500"},
        {"%s %s", {literal, {}, looked}, "500 %s"},          // an unset option ends the filling
        {"%s and %s", {placeholder, literal, {}}, "%s and 500"},  // a filled text is not searched again
        {"none here", {looked, literal, literal}, "none here"},
        {"%s%s%s%s", {literal, literal, literal}, "500500500%s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(UIPresentPageVer::fillOptions(c.message, c.options), c.filled);
    }
}

TEST_F(MailBoxTest, APresentPageAnswerReadsItsPresentsAndCountsAndBadMembersReadEmpty) {
    Util::DateTime server = at("2026-12-29 08:00:00");
    // The first present has four options where three fit, and a limit more than a day in the past.
    // The second has members of the wrong type, an object in place of the option array among them,
    // and the third element is a bare number; both still take a place in the list.
    const Json::Value answer = json(R"({"itemList": [
        {"presentID": 7, "kind": 1, "itemID": 2, "value": 500, "title": "Food", "message": "m", "messageTid": 0,
         "messageTidOption": [{"type": 1, "value": "A"}, {"type": 0, "value": "B"}, {"type": 0, "value": "C"},
                              {"type": 0, "value": "D"}],
         "createDate": "2026-12-29 07:30:00", "limitDate": "2026-12-28 00:00:00"},
        {"presentID": "8", "kind": [], "itemID": 1.5, "value": {}, "title": 3, "message": null,
         "messageTidOption": {"type": 1}, "createDate": 9, "limitDate": []},
        5], "totalNum": 13, "nowPageNum": 2, "totalPageNum": 3})");
    std::vector<UIPresentPageVer::PRESENT_DATA> presents;
    UIPresentPageVer::PAGE_INFO page;
    ASSERT_TRUE(UIPresentPageVer::presentDataParse(answer, server, presents, page));
    ASSERT_EQ(presents.size(), 3u);
    EXPECT_EQ(page.totalNum, 13);
    EXPECT_EQ(page.nowPage, 2);
    EXPECT_EQ(page.totalPage, 3);
    const auto& food = presents[0];
    EXPECT_EQ(food.presentID, 7);
    EXPECT_EQ(food.value, 500);
    EXPECT_EQ(food.createText, "2026/12/29 07:30");
    EXPECT_EQ(food.options[2].value, "C") << "three options, the fourth dropped";
    EXPECT_TRUE(food.options[2].isSet);
    EXPECT_NE(food.limitText.find("1"), std::string::npos) << "a passed limit shows one minute: " << food.limitText;
    EXPECT_FALSE(food.timeText.empty());
    const auto& bad = presents[1];
    EXPECT_EQ(bad.presentID, 0);
    EXPECT_EQ(bad.kind, 0);
    EXPECT_EQ(bad.itemID, 0);
    EXPECT_EQ(bad.title, "");
    EXPECT_EQ(bad.message, "");
    EXPECT_EQ(bad.createText, "");
    EXPECT_FALSE(bad.options[0].isSet);

    // kept starts from numbers that none of these answers contain, so a write would show: the
    // first text has a totalNum of 3, and 40 must survive it. On the first pass presents still
    // holds the three read above, so a refused answer must also empty it.
    UIPresentPageVer::PAGE_INFO kept{4, 9, 40};
    for (const char* notList : {R"({"itemList": {"a": 1}, "totalNum": 3})", "{}", "[]", "null", R"({"itemList": 7})"}) {
        SCOPED_TRACE(notList);
        EXPECT_FALSE(UIPresentPageVer::presentDataParse(json(notList), server, presents, kept));
        EXPECT_TRUE(presents.empty());
        EXPECT_EQ(kept.totalNum, 40) << "nothing read from a list that is not one";
    }
}

TEST_F(MailBoxTest, PageFourOfNineShowsTopTwoToSixAndLastCentredWithTheCurrentGrey) {
    // The server answers page 4 to a request for page 1. The box takes its page number from the
    // answer and not from what it asked for, and the buttons follow.
    server.script("presentBox/info2", presentPage(6, 4, 9, 52));
    UIPresentPageVer* box = openPresents();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(lastAction("presentBox/info2")["pageNum"].asInt(), 1) << "the first visit asks for page 1";
    EXPECT_EQ(box->getNowPage(), 4);
    EXPECT_EQ(box->getTotalPage(), 9);
    EXPECT_EQ(box->getRowList().size(), 6u);
    EXPECT_EQ(labelText(box->getRootWidget(), UIPresentPageVer::kCountLabel), "52");
    EXPECT_GE(Util::SaveData::getInt(UIPresentPageVer::kSaveRecord, UIPresentPageVer::kSaveKey, 0),
              at("2026-12-29 08:00:00").mPassedSec);
    const auto& buttons = box->getPageButtonList();
    ASSERT_EQ(names(buttons), (std::vector<std::string>{"top_button_push", "page_button_push_2", "page_button_push_3",
                                                        "page_button_push_4", "page_button_push_5",
                                                        "page_button_push_6", "last_button_push"}));
    // Present.button_page is the template in the layout, and the buttons are placed by it. With
    // top at index 0, index 3 is page 4, which sits at the template's x, and top and page 2 are
    // one template width apart.
    engine::ui::Widget* page = GUIBase::getChildByNameRec(box->getRootWidget(), "Present.button_page");
    ASSERT_NE(page, nullptr);
    const float w = page->getContentSize().width;
    EXPECT_FLOAT_EQ(buttons[3]->getPosition().x, page->getPosition().x) << "the current page in the middle";
    EXPECT_FLOAT_EQ(buttons[1]->getPosition().x - buttons[0]->getPosition().x, w);
    EXPECT_EQ(labelText(buttons[3], "text"), "4");
    EXPECT_EQ(buttons[3]->getColor(), engine::Color3B(128, 128, 128));
    EXPECT_NE(buttons[2]->getColor(), engine::Color3B(128, 128, 128));
    for (engine::ui::Widget* b : buttons) EXPECT_TRUE(b->isVisible() && b->isTouchEnabled()) << b->getName();

    server.script("presentBox/info2", presentPage(2, 9, 9, 52));
    release("last_button_push");
    ASSERT_TRUE(waitFor([&] { return box->getStep() == UIPresentPageVer::STEP_LIST && idle(); }));
    EXPECT_EQ(lastAction("presentBox/info2")["pageNum"].asInt(), 9);
    EXPECT_EQ(names(box->getPageButtonList()),
              (std::vector<std::string>{"top_button_push", "page_button_push_7", "page_button_push_8",
                                        "page_button_push_9"}));
    server.script("presentBox/info2", presentPage(6, 7, 9, 52));
    release("page_button_push_7");
    ASSERT_TRUE(waitFor([&] { return box->getStep() == UIPresentPageVer::STEP_LIST && idle(); }));
    EXPECT_EQ(lastAction("presentBox/info2")["pageNum"].asInt(), 7);
    box->close();
    pump.step(1);
    EXPECT_EQ(UIPresentPageVer::mpInstance, nullptr);
}

TEST_F(MailBoxTest, OneOfOneIsASingleGreyButtonAtTheTemplateAndTwoOfTwoHasNoLast) {
    server.script("presentBox/info2", presentPage(3, 1, 1));
    UIPresentPageVer* box = openPresents();
    ASSERT_NE(box, nullptr);
    // On the only page there is neither top nor last. The one button takes the template's x, and
    // its grey marks the current page but does not switch it off, as the release further down
    // shows.
    ASSERT_EQ(names(box->getPageButtonList()), std::vector<std::string>{"page_button_push_1"});
    engine::ui::Widget* page = GUIBase::getChildByNameRec(box->getRootWidget(), "Present.button_page");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isVisible()) << "the template itself stays hidden";
    EXPECT_FLOAT_EQ(box->getPageButtonList()[0]->getPosition().x, page->getPosition().x);
    EXPECT_EQ(box->getPageButtonList()[0]->getColor(), engine::Color3B(128, 128, 128));
    // Three rows: the third sits left in the second pair.
    const auto& rows = box->getRowList();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FLOAT_EQ(rows[2]->getPosition().x, rows[0]->getPosition().x);
    EXPECT_LT(rows[2]->getPosition().y, rows[1]->getPosition().y);

    // The request goes out from the button of page 1, but this time the server reports page 2 of
    // 2, and the buttons are rebuilt from that.
    server.script("presentBox/info2", presentPage(2, 2, 2, 8));
    release("page_button_push_1");  // the current page asks again
    ASSERT_TRUE(waitFor([&] { return box->getStep() == UIPresentPageVer::STEP_LIST && idle(); }));
    EXPECT_EQ(names(box->getPageButtonList()),
              (std::vector<std::string>{"top_button_push", "page_button_push_1", "page_button_push_2"}));
    box->close();
    pump.step(1);
}

TEST_F(MailBoxTest, AnEmptyOrNonArrayPageShowsNoneWithoutButtonsAndBadMembersShowEmptyTexts) {
    // The second answer has an object where the list should be. Then nothing of it is read, so the
    // count shows 0 and not the 4 it names. The box still reaches STEP_LIST, because such a page
    // is treated as an empty one and not as an error.
    for (const char* answer : {R"({"itemList": [], "totalNum": 0, "nowPageNum": 1, "totalPageNum": 1})",
                               R"({"itemList": {"presentID": 3}, "totalNum": 4})"}) {
        SCOPED_TRACE(answer);
        server.script("presentBox/info2", json(answer));
        UIPresentPageVer* box = openPresents();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->getRowList().empty());
        EXPECT_TRUE(box->getPageButtonList().empty());
        EXPECT_EQ(labelText(box->getRootWidget(), "mail_text"),
                  Util::TextManager::getInstance()->getText("PRESENT_NONE"));
        EXPECT_EQ(labelText(box->getRootWidget(), "note_text"), " ");
        EXPECT_EQ(labelText(box->getRootWidget(), UIPresentPageVer::kCountLabel), "0");
        engine::ui::Widget* all = GUIBase::getChildByNameRec(box->getRootWidget(), UIPresentPageVer::kAllGetButton);
        ASSERT_NE(all, nullptr);
        EXPECT_FALSE(all->isVisible());
        release(UIPresentPageVer::kAllGetButton);
        EXPECT_EQ(count("presentBox/receiveAll"), 0) << "an empty page takes no release";
        box->close();
        pump.step(1);
    }

    // The title is a number and reads as empty, so the box turns to the dialog record for
    // messageTid, and there is none. The row must appear all the same, with empty texts and a
    // button of its own.
    server.script("presentBox/info2", json(R"({"itemList": [{"presentID": 4, "kind": "1", "itemID": [],
        "value": {}, "title": 3, "message": null, "messageTid": 999999, "createDate": 9, "limitDate": []}],
        "totalNum": 1, "nowPageNum": 1, "totalPageNum": 1})"));
    UIPresentPageVer* box = openPresents();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->getRowList().size(), 1u);
    engine::ui::Widget* row = box->getRowList()[0];
    EXPECT_EQ(labelText(row, "title_text"), "") << "no title and no dialog record: the empty record's texts";
    EXPECT_EQ(box->getPresentList()[0].dispMessage, "");
    EXPECT_NE(GUIBase::getChildByNameRec(row, "Present.get_button0"), nullptr);
    release("Present.get_button7");  // no such row: nothing goes, the page still answers
    EXPECT_EQ(count("presentBox/receive"), 0);
    EXPECT_EQ(box->getStep(), UIPresentPageVer::STEP_LIST);
    box->close();
    pump.step(1);
}

TEST_F(MailBoxTest, ATitleFromTheMasterDialogTakesItsOptionsAndTheLimitTextShowsWhenAsked) {
    setValues(R"({"id": 600, "key": "PRESENT_LIMIT", "value": 1})");
    // Title and message are empty, so both come from the dialog record 89169. Its message has two
    // places, filled in the order of the options: first the looked-up text, then 500 as written.
    server.script("presentBox/info2", json(R"({"itemList": [{"presentID": 5, "kind": 1, "itemID": 1, "value": 500,
        "title": "", "message": "", "messageTid": 89169, "messageTidOption": [{"type": 1,
        "value": "PRESENT_OPTION_TOWN"}, {"type": 0, "value": "500"}], "createDate": "2026-12-29 07:00:00",
        "limitDate": "2026-12-29 07:00:00"}], "totalNum": 1, "nowPageNum": 1, "totalPageNum": 1})"));
    UIPresentPageVer* box = openPresents();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->getRowList().size(), 1u);
    Util::TextManager* texts = Util::TextManager::getInstance();
    EXPECT_EQ(labelText(box->getRowList()[0], "title_text"), texts->getText("DLG_TTL_PRESENT_LOGIN"));
    std::string message;
    CslTown::UIUtil::replaceString(texts->getText("DLT_MSG_present_login"), "%s",
                                   texts->getText("PRESENT_OPTION_TOWN"), message);
    // message is both input and output here, so a copy goes in; otherwise the function could write
    // to the string it is reading.
    CslTown::UIUtil::replaceString(std::string(message), "%s", "500", message);
    EXPECT_EQ(box->getPresentList()[0].dispMessage, message);
    EXPECT_EQ(labelText(box->getRowList()[0], "time_text"), box->getPresentList()[0].limitText);
    box->close();
    pump.step(1);
}

TEST_F(MailBoxTest, AReceivedPresentIsCountedOnceWhetherOrNotTheAnswerCarriedItsCount) {
    Sound::SoundManager* sound = Sound::SoundManager::create();
    ASSERT_NE(sound, nullptr);
    scene->addChild(sound);
    sound->loadSoundData();
    player->mItemCount6[0] = 10;  // item 36
    server.script("presentBox/info2", presentPage(5, 1, 1));
    UIPresentPageVer* box = openPresents();
    ASSERT_NE(box, nullptr);
    engine::ui::Widget* inner = box->getScrollView()->getInnerContainer();

    // The answer's player info already holds 10 + 3: nothing more is added.
    server.script("presentBox/receive", received(13));
    server.script("presentBox/info2", presentPage(4, 1, 1));
    const float scrolled = inner->getPosition().y + 60.f;
    inner->setPosition(engine::Point(inner->getPosition().x, scrolled));
    release(std::string(UIPresentPageVer::kGetButton) + "4");
    ASSERT_TRUE(receivedAndReloaded(box, 2));
    EXPECT_EQ(lastAction("presentBox/receive")["presentID"].asUInt(), 904u);
    bool badgeWithIt = false;
    // Only one receive has gone out so far, so the flag is set from that one envelope. A null
    // action means the envelope does not hold it.
    for (const auto& envelope : server.envelopes())
        if (!envelope.action("presentBox/receive").isNull())
            badgeWithIt = !envelope.action("castle/getBadgeCount2").isNull();
    EXPECT_TRUE(badgeWithIt) << "the field badges are asked in the same batch";
    EXPECT_EQ(player->getItemCount(36), 13);
    EXPECT_FLOAT_EQ(inner->getPosition().y, scrolled) << "the reloaded page keeps its scroll";
    EXPECT_EQ(foodSounds(), 0) << "no food came";

    // An answer without the count: the box adds it itself, once.
    server.script("presentBox/receive", received(-1));
    server.script("presentBox/info2", presentPage(3, 1, 1));
    release(std::string(UIPresentPageVer::kGetButton) + "0");
    ASSERT_TRUE(receivedAndReloaded(box, 3));
    // The count stood at 13 and the answer left it there, so the whole value of 3 was still to be
    // added, by the rule of countStillToAdd, which makes 16.
    EXPECT_EQ(player->getItemCount(36), 16);
    EXPECT_EQ(box->getRowList().size(), 3u);
    box->close();
    pump.step(1);
}

TEST_F(MailBoxTest, FoodFromAPresentPlaysTheFoodSoundOnceAndTheErrorsKeepOrReloadThePage) {
    Sound::SoundManager* sound = Sound::SoundManager::create();
    ASSERT_NE(sound, nullptr);
    scene->addChild(sound);
    sound->loadSoundData();
    server.script("presentBox/info2", presentPage(3, 1, 1));
    UIPresentPageVer* box = openPresents();
    ASSERT_NE(box, nullptr);
    testkit::ActionScript food;
    // The presents of this page are item 36, not food. The sound follows from the food count,
    // which the answer puts 500 above what the player has.
    food.answerMembers["playerinfo"]["foodCount"] = player->getFoodCount() + 500;
    server.script("presentBox/receive", food);
    release(std::string(UIPresentPageVer::kGetButton) + "1");
    ASSERT_TRUE(receivedAndReloaded(box, 2));
    EXPECT_EQ(foodSounds(), 1);

    // Full: the notice, no reload.
    server.script("presentBox/receive", Json::Value(Json::objectValue), UIPresentPageVer::kErrGetMax);
    release(std::string(UIPresentPageVer::kGetButton) + "1");
    // receivedAndReloaded would wait for a page request that must not come, so the wait is for the
    // second receive itself.
    ASSERT_TRUE(waitFor([&] { return count("presentBox/receive") == 2 && idle(); }));
    EXPECT_EQ(box->getStep(), UIPresentPageVer::STEP_LIST);
    EXPECT_EQ(count("presentBox/info2"), 2);
    EXPECT_EQ(box->getRowList().size(), 3u) << "the page stays";

    // Expired: the page is asked again.
    server.script("presentBox/receive", Json::Value(Json::objectValue), UIPresentPageVer::kErrExpired);
    release(std::string(UIPresentPageVer::kGetButton) + "2");
    ASSERT_TRUE(receivedAndReloaded(box, 3));
    EXPECT_EQ(foodSounds(), 1) << "once, for the food alone";
    box->close();
    pump.step(1);
}

TEST_F(MailBoxTest, APartialReceiveAllShowsBothCountsAndReloadsThePage) {
    server.script("presentBox/info2", presentPage(5, 1, 2, 9));
    UIPresentPageVer* box = openPresents();
    ASSERT_NE(box, nullptr);
    // This error still comes with a body: 4 presents were received and 1 was not. The dialog's
    // text needs both counts, so the box must read the answer and not just its code.
    server.script("presentBox/receiveAll", json(R"({"receiptNum": 4, "noReceiptNum": 1})"),
                  UIPresentPageVer::kErrPartial);
    // The next page is scripted before the release, since the reload follows without any further
    // input. 9 presents less the 4 received leave the total of 5.
    server.script("presentBox/info2", presentPage(1, 1, 1, 5));
    release(UIPresentPageVer::kAllGetButton);
    ASSERT_TRUE(receivedAndReloaded(box, 2));
    EXPECT_EQ(lastAction("presentBox/receiveAll")["pageNum"].asInt(), 1);
    UIPresentGetDialog* dialog = nullptr;
    // The dialog may hang under the scene or under the gui, so both are searched; of several, the
    // last one found is used.
    for (engine::Node* n : scene->getChildren())
        if (auto* d = dynamic_cast<UIPresentGetDialog*>(n)) dialog = d;
    for (engine::Node* n : gui->getChildren())
        if (auto* d = dynamic_cast<UIPresentGetDialog*>(n)) dialog = d;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getType(), UIPresentGetDialog::TYPE_ALL);
    EXPECT_EQ(labelText(dialog->getRootWidget(), "detail_text"), UIPresentGetDialog::allGetText(4, 1));
    EXPECT_EQ(box->getTotalNum(), 5);
    EXPECT_EQ(box->getRowList().size(), 1u);
    box->close();
    pump.step(1);
}

}  // namespace
