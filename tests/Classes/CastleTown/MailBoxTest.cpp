// The mail box: its list answer, row texts and two-column layout as pure
// pieces, and the box frame-pumped against the fake game server on the
// packaged layout, texts and dialog records: new marks across visits,
// reading and deleting a mail, deleting all, and leaving.

#include <gtest/gtest.h>

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/ui/UIMailOpenDialog.h"
#include "Chat/UIMailBox.h"
#include "GUI/UITextDialog.h"
#include "GUI/Widgets/GUIScale9Sprite.h"
#include "TownMenuKit.h"
#include "Util/SaveData.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace {

using CslTown::UIMailBox;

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

    UIMailBox::readMails(answer, static_cast<unsigned>(at("2026-12-28 12:00:00").mPassedSec), server, mails);
    EXPECT_TRUE(mails[0].isNew) << "made after the last visit";
    EXPECT_FALSE(mails[1].isNew) << "made before it";

    for (const char* bad : {"null", "{}", "\"x\"", "3"}) {
        UIMailBox::readMails(json(bad), 0, server, mails);
        EXPECT_TRUE(mails.empty()) << bad;
    }
}

TEST(MailBoxPieces, TitlesAndLeadsAreCutToWholeCharactersWithTheEllipsis) {
    const std::string dots = "~";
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
    const float h = 124.f, noteH = 20.f, viewW = 840.f, rowW = 410.f;
    EXPECT_FLOAT_EQ(UIMailBox::requiredHeight(5, h, noteH), 110.f * 3 + 30.f + 10.f);
    EXPECT_FLOAT_EQ(UIMailBox::requiredHeight(4, h, noteH), 110.f * 2 + 40.f);
    const float top = 500.f;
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
    EXPECT_EQ(UIMailBox::countText("%d/100", 3), "3/100");
    EXPECT_EQ(UIMailBox::countText("%s %n %d%%", 3), "%s %n 3%") << "no other specifier is read";
    EXPECT_EQ(UIMailBox::countText("", 3), "");
    EXPECT_EQ(UIMailBox::countText("%d %d", 3), "3 %d") << "one number fills one place";
}

TEST(MailBoxPieces, EveryOtherTypeWearsTheBlueBadge) {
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

// --- the box --------------------------------------------------------------------------------------

class MailBoxTest : public apitest::TownMenuTest {
protected:
    void SetUp() override {
        TownMenuTest::SetUp();
        loadDialogTexts();
        engine::FileUtils::getInstance()->addSearchPath(PROJECT_RESOURCES_DIR, false);
        setServerTime("2026-12-29 08:00:00");
        Util::SaveData::remove(UIMailBox::kSaveRecord);
    }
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
    UIMailBox* open() {
        UIMailBox* box = UIMailBox::create();
        if (!box) return nullptr;
        if (!waitFor([&] { return box->getStep() == UIMailBox::STEP_LIST && idle(); })) return nullptr;
        return box;
    }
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
    }
};

TEST_F(MailBoxTest, TheFirstVisitMarksEveryMailNewAndTheSecondNoneUntilANewerOneComes) {
    server.script("mailBox/info", json(mails(5)));
    UIMailBox* box = open();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->getRowList().size(), 5u);
    EXPECT_EQ(newMarks(box), 5);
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
    pump.step(1);

    server.script("mailBox/info", json(R"([{"mailboxID": 9, "type": 1, "title": "new", "message": "x",
        "createDate": "2026-12-29 09:00:00"}, {"mailboxID": 100, "type": 1, "title": "old", "message": "x",
        "createDate": "2026-12-28 07:00:00"}])"));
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
    ASSERT_TRUE(waitFor([&] { return box->getStep() == UIMailBox::STEP_LIST_FAILED && idle(); }));
    EXPECT_EQ(count("mailBox/deleteAll"), 1);
    EXPECT_EQ(box->getMailList().size(), 3u) << "a failure loses nothing";

    server.script("mailBox/deleteAll", Json::Value(Json::objectValue));
    box->setTouchEnabled(true);
    release(UIMailBox::kAllDeleteButton);
    ASSERT_EQ(box->getStep(), UIMailBox::STEP_CONFIRM);
    release("CstDlgTxt.dialog_yes");
    ASSERT_TRUE(waitFor([&] { return box->getStep() == UIMailBox::STEP_LIST && idle(); }));
    EXPECT_TRUE(box->getMailList().empty());
    EXPECT_TRUE(box->getRowList().empty());
    EXPECT_EQ(labelText(box->getRootWidget(), "mail_text"), Util::TextManager::getInstance()->getText("MAIL_NONE"));
    box->close();
    pump.step(1);
    EXPECT_EQ(UIMailBox::mpInstance, nullptr);
}

}  // namespace
