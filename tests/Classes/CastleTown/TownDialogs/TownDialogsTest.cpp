// The town's small dialogs on the packaged layouts, texts and dialog records:
// the friend and chat confirmations, the item-use dialog and its request,
// the club card's views, the room code, the mail and present dialogs, the
// avatar reward, the condition-up dialog, the battle reward dialogs, the
// stadium's pass and guide, the treasure hunt's field dialog, and the
// defence cost and assist level purchases.

#include <gtest/gtest.h>

#include "../TownMenuKit.h"
#include "CastleTown/CsltUICodeDialog.h"
#include "CastleTown/FriendCtrl.h"
#include "CastleTown/FriendInfo.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/ShopItem.h"
#include "CastleTown/UIAvatarGetDialog.h"
#include "CastleTown/UIItemUseDialog.h"
#include "CastleTown/UIBtlReport.h"
#include "CastleTown/UnitQuery.h"
#include "GUI/Widgets/ItemIcon.h"
#include "CastleTown/ui/CsltUITreasureDialog.h"
#include "CastleTown/ui/CsltAssistPointBuyCtrl.h"
#include "CastleTown/ui/UIBattleRewardDialogs.h"
#include "CastleTown/ui/UIBuyDefenseCostDialog.h"
#include "CastleTown/ui/UIClubCardDialog.h"
#include "CastleTown/ui/UIConditionUpDialog.h"
#include "CastleTown/ui/UILackDialog.h"
#include "CastleTown/ui/UIStadiumDialogs.h"
#include "GUI/UITextDialog.h"
#include "CastleTown/ui/UIFriendDialog.h"
#include "CastleTown/ui/UIMailOpenDialog.h"
#include "CastleTown/ui/UIPresentGetDialog.h"
#include "CastleTown/ui/UIUtil.h"
#include "CastleTown/ui/UIBuyLuckyEggDialog.h"
#include "CastleTown/ui/UIChallengeTicketDialog.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "GUI/ErrorDialog.h"
#include "GUI/Text/GUIFont.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace {

using apitest::TownMenuTest;
using CslTown::UIUtil;

// Shared fixture: it loads the tables and texts the dialogs read, and its helpers look widgets up
// by name and drive a dialog through its states. Objects used without a declaration here, such as
// gui, master, player, server and pump, come from TownMenuTest, so the base setup has to run
// before any test body.
class TownDialogsTest : public TownMenuTest {
protected:
    // The base runs first because the loads below go through master. A failed ASSERT returns from
    // SetUp at once, so a table that does not load shows up as a setup failure and not as an odd
    // widget value later.
    void SetUp() override {
        TownMenuTest::SetUp();
        loadDialogTexts();
        ASSERT_TRUE(master->mMasterShopArray.initWithJsonFile("MasterShop.json"));
        ASSERT_TRUE(master->mMasterMembersCardArray.initWithJsonFile("MasterMembersCard.json"));
        ASSERT_TRUE(master->mMasterCoolTimeResetArray.initWithJsonFile("MasterCoolTimeReset.json"));
        // The room code dialog keeps its answer in a static, which outlives the dialog and the
        // test. Without this reset an answer from an earlier test could be read as the answer of
        // the next.
        CsltUICodeDialog::sLastButton = UIDialogBase::DLG_BTN_NONE;
    }
    // Looks a text up the way the expectations need it. A missing text becomes an empty string
    // because building a std::string from a null pointer is undefined.
    static std::string text(const char* id) {
        const char* t = Util::TextManager::getInstance()->getText(id);
        return t ? t : "";
    }
    // Searches the whole tree below the dialog's root, so the caller needs just the widget's name
    // and not its path. A name that is not in the tree gives null, which some tests use to prove
    // that a panel was removed and not merely hidden.
    static engine::ui::Widget* find(UIDialogBase* dialog, const char* name) {
        return GUIBase::getChildByNameRec(dialog->getRootWidget(), name);
    }
    static std::string labelText(engine::ui::Widget* root, const char* name) {
        auto* label = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(root, name));
        return label ? label->getStringValue() : "<none>";
    }
    // Requires both flags, since a button may be taken away by hiding it or by disabling it. Null
    // counts as not shown, so EXPECT_FALSE(shown(...)) also passes for a widget that does not
    // exist.
    static bool shown(engine::ui::Widget* w) { return w && w->isVisible() && w->isEnabled(); }
    // A dialog passes through other states before STATE_OPEN, so frames have to be run until it
    // gets there. The result is false if the wait ends first.
    bool opened(UIDialogBase* dialog) {
        return waitFor([&] { return dialog->getState() == UIDialogBase::STATE_OPEN; });
    }
    // Presses the button once the dialog takes buttons and waits for its close.
    // A dialog that leaves its parent on closing must be held by the caller to be read afterwards.
    bool press(UIDialogBase* dialog, const std::string& name) {
        if (!opened(dialog)) return false;
        // The dialog may remove itself from gui while closing, and that could drop its last
        // reference. This reference keeps the pointer valid for the state and parent reads in the
        // wait below.
        dialog->retain();
        // This is the harness's button release, which takes a widget name. The dialog->release()
        // further down is the reference count and has nothing to do with input.
        release(name);
        // Two endings count as closed: the CLOSED state for dialogs that stay attached, and a
        // missing parent for those that remove themselves, whose state may no longer change.
        const bool closed =
            waitFor([&] { return dialog->getState() == UIDialogBase::STATE_CLOSED || !dialog->getParent(); });
        // Has to come after the last read of the dialog. From here on the pointer is valid only if
        // gui or the caller still holds it.
        dialog->release();
        return closed;
    }
    // Gives the player a club card that runs out secondsLeft after the virtual server time.
    // Measuring from that clock and not from the machine's keeps the remaining time the dialog
    // shows predictable: with 3 * 24 * 3600 the end lies 259200 seconds ahead.
    void holdClubCard(int64_t secondsLeft) {
        const Util::DateTime end = [&] {
            Util::DateTime t = HTTPDataMediator::getVirtualServerTime();
            t.setPastSec(static_cast<int>(t.mPassedSec + secondsLeft));
            return t;
        }();
        // The raw string is closed and reopened around the end time so that the value lands
        // between the JSON quotes.
        setPlayer(R"({"membersCard": [{"id": 1, "cardKind": 1, "endTime": ")" + end.toString(0) + R"("}]})");
    }
};

// --- friend and chat confirmations

CslTown::FriendInfo friendRecord(int status) {
    // Builds the record the friend dialogs are made from. The status picks the panel: 3 shows
    // friend_list, while 1 stands for the other case and shows receipt_list.
    CslTown::FriendInfo r;
    r.mName = "ALDER";
    r.mCastleLv = 7;
    r.mStatus = status;
    // No leader is set, which lets the card test see the fallback to unit 10000.
    r.mLeaderUnitID = 0;
    return r;
}

// Five dialogs times two states make ten layouts. They are created but not opened, so what is
// checked is the work of create() alone, before any animation or input.
TEST_F(TownDialogsTest, ChatDialogsShowTheFriendPanelOnlyForAFriend) {
    using Maker = std::function<CslTown::UIFriendDialogBase*(const CslTown::FriendInfo*)>;
    // The classes differ but share a base, so each factory is wrapped in a lambda that returns the
    // base pointer. A new dialog of this family is covered by adding one line here.
    const std::vector<std::pair<const char*, Maker>> makers = {
        {"expel", [](const CslTown::FriendInfo* r) { return CslTown::UIChatDeportationDialog::create(r); }},
        {"appoint", [](const CslTown::FriendInfo* r) { return CslTown::UIChatAppointmentDialog::create(r); }},
        {"appointed", [](const CslTown::FriendInfo* r) { return CslTown::UIChatAppointmentResultDialog::create(r); }},
        {"admission refused", [](const CslTown::FriendInfo* r) { return CslTown::UIAdmissionDenyDialog::create(r); }},
        {"admitted", [](const CslTown::FriendInfo* r) { return CslTown::UIAdmissionAcceptDialog::create(r); }},
    };
    for (const auto& [name, make] : makers) {
        for (int status : {3, 1}) {
            const CslTown::FriendInfo record = friendRecord(status);
            CslTown::UIFriendDialogBase* dialog = make(&record);
            ASSERT_NE(dialog, nullptr) << name;
            // Both panels are checked in both states. Checking just the expected one would miss a
            // dialog that shows the two on top of each other.
            EXPECT_EQ(shown(find(dialog, "friend_list")), status == 3) << name << " status " << status;
            EXPECT_EQ(shown(find(dialog, "receipt_list")), status != 3) << name << " status " << status;
            // The name is read below the panel that should be visible. A search from the root
            // could find a user_name in the hidden panel and pass for the wrong reason.
            engine::ui::Widget* panel = find(dialog, status == 3 ? "friend_list" : "receipt_list");
            EXPECT_EQ(labelText(panel, "user_name"), "ALDER") << name;
        }
    }
    // The appointment result merely informs, so OK is its one button; the yes, no and friend
    // buttons of the shared layout must all be put away.
    const CslTown::FriendInfo record = friendRecord(3);
    CslTown::UIFriendDialogBase* result = CslTown::UIChatAppointmentResultDialog::create(&record);
    EXPECT_TRUE(shown(find(result, "CstDlgFriend.dialog_ok")));
    for (const char* hidden : {"CstDlgFriend.dialog_yes", "CstDlgFriend.dialog_no", "CstDlgFriend.dialog_friend"})
        EXPECT_FALSE(shown(find(result, hidden))) << hidden;
}

TEST_F(TownDialogsTest, TheDoneDialogToTheListAnswersTenAndItsCloseTwo) {
    const CslTown::FriendInfo record = friendRecord(3);
    // The second argument asks for the form that leads to the friend list: the friend button takes
    // the place of OK.
    CslTown::UIFriendDoneDialog* done = CslTown::UIFriendDoneDialog::create(&record, true);
    ASSERT_NE(done, nullptr);
    EXPECT_FALSE(shown(find(done, "CstDlgFriend.dialog_ok")));
    engine::ui::Widget* button = find(done, "CstDlgFriend.dialog_friend");
    EXPECT_TRUE(button && button->isVisible());
    EXPECT_EQ(labelText(button, "text"), text("BTN_FRIEND"));
    done->open(gui);
    ASSERT_TRUE(press(done, "CstDlgFriend.dialog_friend"));
    // The answer is read without an extra retain, which relies on this dialog staying a child of
    // gui after it has closed. A dialog that removes itself has to be held by the test first.
    EXPECT_EQ(done->getLastButton(), UIDialogBase::DLG_BTN_FRIEND);

    // The accept dialog is answered with its close button, to show that closing has an answer of
    // its own and is not reported as a button of the form.
    CslTown::UIFriendAcceptDialog* accept = CslTown::UIFriendAcceptDialog::create(&record);
    accept->open(gui);
    ASSERT_TRUE(press(accept, "CstDlgFriend.dialog_close"));
    EXPECT_EQ(accept->getLastButton(), UIDialogBase::DLG_BTN_CLOSE);
}

TEST_F(TownDialogsTest, TheCardReadsTheDefaultLeaderAndNeverANegativeAbsence) {
    // This record has leader 0 and a last access in the future. The future time can arise when two
    // clocks disagree, and a plain subtraction would give minus 3600 seconds.
    CslTown::FriendInfo record = friendRecord(1);
    record.mAccessTime = HTTPDataMediator::getVirtualServerTime();
    record.mAccessTime.setPastSec(static_cast<int>(record.mAccessTime.mPassedSec + 3600));  // an hour ahead
    // cardOf is asked directly because the unit ID is not readable from the finished dialog;
    // leader 0 has to come out as 10000.
    const CslTown::UIFriendDialogBase::Card card = CslTown::UIFriendDialogBase::cardOf(&record);
    EXPECT_EQ(card.leaderUnitID, 10000);
    CslTown::UIFriendDenyDialog* deny = CslTown::UIFriendDenyDialog::create(&record);
    ASSERT_NE(deny, nullptr);
    const std::string absence = labelText(find(deny, "receipt_list"), "login_text");
    EXPECT_EQ(absence.find('-'), std::string::npos) << absence;
    std::string shortest;
    // Formatting the server time against itself gives the text for zero elapsed seconds. The
    // dialog must show the same, so an absence below zero is raised to zero before it is
    // formatted.
    HTTPDataMediator::getVirtualServerTime().getLastLoginFormatString(HTTPDataMediator::getVirtualServerTime(),
                                                                      shortest, true, true, true);
    EXPECT_EQ(absence, shortest);
}

TEST_F(TownDialogsTest, TheDataTransferWithoutAUnitShowsTheDefaultPicture) {
    const CslTown::FriendInfo record = friendRecord(1);
    // The same record is used for both dialogs, so every difference between them comes from the
    // flag. False stands for a transfer without a unit and shows the default picture and name.
    CslTown::UIDataMoveConfirmDialog* plain = CslTown::UIDataMoveConfirmDialog::create(&record, false);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(find(plain, "unit_default")->isVisible());
    EXPECT_EQ(labelText(plain->getRootWidget(), "text_default"), text("OPTION_DATA_CAHNGE_DEFAULT_UNIT_NAME"));
    CslTown::UIDataMoveConfirmDialog* full = CslTown::UIDataMoveConfirmDialog::create(&record, true);
    // The child count is compared with that of the plain dialog and not with a fixed number.
    // Children that the layout itself puts into "class" therefore do not matter; exactly one more
    // must have been added.
    EXPECT_EQ(find(full, "class")->getChildren().size(), find(plain, "class")->getChildren().size() + 1)
        << "the league icon";
    EXPECT_FALSE(find(full, "unit_default")->isVisible());
}

// --- item use

TEST_F(TownDialogsTest, TheTreasureResetSendsOneUseOnYesAndNothingOnNo) {
    // An empty object is a successful answer here. The test is about what is sent, so nothing in
    // the answer needs to change the player.
    server.script("item/useItem", Json::Value(Json::objectValue));
    setPlayer(R"({"item": [{"itemID": 46, "count": 3}]})");
    controller->openItemUseDialog(46, 0);
    auto dialogs = gui->getChildrenOfType<CslTown::UIItemUseDialog>();
    ASSERT_EQ(dialogs.size(), 1u);
    CslTown::UIItemUseDialog* no = dialogs[0];
    EXPECT_EQ(no->getDialogID(), "DLT_MSG_teasure_reset");
    // The question names how many of the item are held; the 3 can be found because the player was
    // given three of item 46.
    EXPECT_NE(labelText(no->getRootWidget(), "dialog_text").find("3"), std::string::npos);
    // press() drops its own reference before it returns, and this dialog leaves gui when it
    // closes. Without this hold isRequestSent() would read a freed object.
    no->retain();
    ASSERT_TRUE(press(no, "CstDlgTxt.dialog_no"));
    // A few more frames, so that a request sent late after the close would still be counted by the
    // check that follows.
    pump.step(5);
    EXPECT_FALSE(no->isRequestSent());
    no->release();
    EXPECT_EQ(count("item/useItem"), 0);

    // The second dialog is looked for by type, so the first has to be gone. Otherwise dialogs[0]
    // could be the one already answered with no.
    EXPECT_TRUE(gui->getChildrenOfType<CslTown::UIItemUseDialog>().empty()) << "gone once closed";
    controller->openItemUseDialog(46, 0);
    dialogs = gui->getChildrenOfType<CslTown::UIItemUseDialog>();
    ASSERT_EQ(dialogs.size(), 1u);
    CslTown::UIItemUseDialog* yes = dialogs[0];
    yes->retain();

    ASSERT_TRUE(press(yes, "CstDlgTxt.dialog_yes"));
    // Waits for the request to be counted and for the traffic to settle. The steps after it then
    // give a second request the chance to appear, which makes the count of one mean "once" and not
    // "at least once".
    ASSERT_TRUE(waitFor([&] { return count("item/useItem") == 1 && idle(); }));
    pump.step(5);
    EXPECT_EQ(count("item/useItem"), 1) << "once";
    const Json::Value sent = lastAction("item/useItem");
    EXPECT_EQ(sent["itemID"].asInt(), 46);
    // No unit is involved in a treasure reset, yet the field is still sent, as 0. The
    // fastFriendTraining field on the other hand must be absent and not merely false.
    EXPECT_EQ(sent["unitID"].asInt(), 0);
    EXPECT_FALSE(sent.isMember("fastFriendTraining"));
    EXPECT_TRUE(yes->isRequestSent());
    EXPECT_EQ(yes->getParent(), nullptr) << "gone once closed";
    yes->release();
}

// dialogIdFor turns an item into a dialog ID, and an empty ID means the item has no dialog. Item
// 15 has two: its detail text when detailOnly is 1 and the use question when it is 0.
TEST_F(TownDialogsTest, OnlyTheKnownItemsOpenADialog) {
    const struct {
        int item, detailOnly;
        const char* id;
    } cases[] = {{46, 0, "DLT_MSG_teasure_reset"},       {15, 1, "DLT_MSG_friend_assist_detail"},
                 {15, 0, "DLT_MSG_friend_assist_use"},   {12, 0, ""},
                 {5, 0, ""},                             {47, 0, ""},
                 {16, 0, ""}};
    for (const auto& c : cases) EXPECT_EQ(CslTown::UIItemUseDialog::dialogIdFor(c.item, c.detailOnly), c.id) << c.item;
    // The sample reset table names the dialog of its reset item.
    ASSERT_TRUE(master->mMasterCoolTimeResetArray.initWithJsonText(
        std::string(R"({"ParamArray": [{"id": 1, "coolResetItemID": 13, "useDiakogID": "DLG_CONFIRM_EXIT"}]})")));
    // Item 13 gets its dialog from the table and not from a fixed case: the record whose
    // coolResetItemID is 13 supplies the ID.
    EXPECT_EQ(CslTown::UIItemUseDialog::dialogIdFor(13, 0), "DLG_CONFIRM_EXIT");
    // Item 5 maps to an empty ID, and the controller must then open nothing at all instead of a
    // dialog without text.
    controller->openItemUseDialog(5, 0);
    EXPECT_TRUE(gui->getChildrenOfType<CslTown::UIItemUseDialog>().empty());
}

// --- club card

TEST_F(TownDialogsTest, TheDetailViewNeedsAnActiveCard) {
    // The player holds no card yet, so the request to open the detail view must be dropped.
    controller->openClubCardDetailDialog();
    EXPECT_TRUE(gui->getChildrenOfType<UIClubCardDialog>().empty());

    holdClubCard(3 * 24 * 3600);
    controller->openClubCardDetailDialog();
    auto dialogs = gui->getChildrenOfType<UIClubCardDialog>();
    ASSERT_EQ(dialogs.size(), 1u);
    UIClubCardDialog* card = dialogs[0];
    EXPECT_EQ(card->getView(), UIClubCardDialog::VIEW_DETAIL);
    EXPECT_EQ(card->getDialogID(), "DLT_MSG_castle_club_card");
    // The panel is taken out of the tree, so even a search by name finds nothing. The OK and ruby
    // buttons, in contrast, are checked with shown(), which also accepts a hidden widget.
    EXPECT_EQ(find(card, "ui_dialog_shop"), nullptr) << "the purchase panel leaves";
    EXPECT_TRUE(shown(find(card, "CstDlgClubCard.dialog_ok")));
    EXPECT_FALSE(shown(find(card, "CstDlgClubCard.dialog_ruby")));
    EXPECT_EQ(card->getEffectTextIDs(), std::vector<std::string>{"CARD_EFFECT_1_1"});
    std::string threeDays;
    // The expected text is built with the same helper the town uses, so the test follows the
    // wording of the packaged texts and fixes just the amount, three days.
    UIUtil::remainSecToStringSec(3 * 24 * 3600, threeDays);
    EXPECT_EQ(labelText(card->getRootWidget(), "dialog_text_date"), text("CLUB_VALIDITY_PERIOD") + threeDays);
    // The detail view leaves gui once closed, so the test has to hold it to read the answer
    // afterwards.
    card->retain();
    ASSERT_TRUE(press(card, "CstDlgClubCard.dialog_ok"));
    EXPECT_EQ(card->getLastButton(), UIDialogBase::DLG_BTN_OK);
    card->release();
    EXPECT_TRUE(gui->getChildrenOfType<UIClubCardDialog>().empty()) << "the detail view leaves once closed";
}

TEST_F(TownDialogsTest, ThePurchaseViewListsTheSetEffectsLineByLineAndScrollsTallContent) {
    // The record sets effects 1 and 3 and leaves 2 out. The gap must not end the list or leave an
    // empty line: the two set texts have to follow one another.
    ASSERT_TRUE(master->mMasterMembersCardArray.initWithJsonText(std::string(
        R"({"ParamArray": [{"id": 1, "cardKind": 1, "effectTextTID1": "CARD_EFFECT_1_1", "effectTextTID3": "CLUB_CARD_NOTE",
            "dlgTID": "CARD_DLG_1"}]})")));
    // The item as the shop would pass it on. Its effect time is in minutes: 1440 * 60 gives 86400
    // seconds, which is the one day expected in the period text.
    CslTown::ShopItem item;
    item.itemNum = 1;
    item.nameTid = "CLUB_CARD_NAME_1";
    item.unitType = 6;
    item.prime = 300;
    item.memberCardEffectTime = 1440;
    UIClubCardDialog* card = UIClubCardDialog::create();
    ASSERT_NE(card, nullptr);
    auto* view = dynamic_cast<engine::ui::ScrollView*>(find(card, "ScrollView"));
    ASSERT_NE(view, nullptr);
    // The sizes are taken before openUI because opening rearranges the list and may enlarge the
    // container. Read later, they could not show what changed.
    const engine::Size before = view->getInnerContainerSize();
    engine::ui::Widget* line = find(card, "dialog_club_text_detail");
    const float lineY = line->getPositionY();
    const float lineH = line->getSize().height;
    card->openUI(item, UIClubCardDialog::VIEW_PURCHASE);
    EXPECT_EQ(card->getParent(), gui);
    // The counterpart of the detail view: here the panel for a held card is removed and the
    // purchase panel with its ruby button stays.
    EXPECT_EQ(find(card, "ui_dialog_castle"), nullptr);
    EXPECT_TRUE(shown(find(card, "CstDlgClubCard.dialog_ruby")));
    EXPECT_EQ(card->getEffectTextIDs(), (std::vector<std::string>{"CARD_EFFECT_1_1", "CLUB_CARD_NOTE"}));
    std::string oneDay;
    UIUtil::remainSecToStringSec(1440 * 60, oneDay);
    std::string period;
    // The period text has a %s where the duration goes, so the expectation fills it in the same
    // way.
    UIUtil::replaceString(text("CLUB_CARD_GOLD_EFFECT_PERIOD"), "%s", oneDay, period);
    EXPECT_EQ(labelText(card->getRootWidget(), "dialog_club_text_date"), period);
    EXPECT_EQ(labelText(card->getRootWidget(), "dialog_text_purchase"), text("CARD_DLG_1"));

    // Collects the lines among the list's direct children, in child order. They all share the name
    // of the template line, so a search by name would return just one of them.
    engine::ui::Widget* list = find(card, "dialog_club_text_list");
    std::vector<engine::ui::Widget*> lines;
    for (engine::Node* child : list->getChildren())
        if (auto* w = dynamic_cast<engine::ui::Widget*>(child); w && w->getName() == "dialog_club_text_detail")
            lines.push_back(w);
    ASSERT_EQ(lines.size(), 2u);
    // The y axis points up, so a line further down has the smaller y. With a line height of 30 and
    // the first line at 100, the second stands at 70.
    EXPECT_FLOAT_EQ(lines[1]->getPositionY(), lines[0]->getPositionY() - lineH) << "one line lower";
    EXPECT_EQ(labelText(lines[0], "dialog_club_text_s"), text("CARD_EFFECT_1_1"));
    EXPECT_EQ(labelText(lines[1], "dialog_club_text_s"), text("CLUB_CARD_NOTE"));
    (void)lineY;

    // The content: title, date, the list and twice the note.
    const float content = find(card, "dialog_club_title_gold")->getSize().height +
                          find(card, "dialog_club_text_date")->getSize().height + list->getSize().height +
                          2.f * find(card, "dialog_club_text_note")->getSize().height;
    // Which branch applies depends on the packaged layout. The container takes the height of the
    // content when that is larger, and otherwise keeps its old height instead of shrinking to fit.
    if (content > before.height)
        EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, content) << "scrolls over the full height";
    else
        EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, before.height);
}

// Forces the overflow that the packaged data may not reach, by giving the card all five effects.
TEST_F(TownDialogsTest, ContentTallerThanTheViewMovesUpByTheDifference) {
    std::string records = R"({"ParamArray": [{"id": 1, "cardKind": 1, "dlgTID": "CARD_DLG_1")";
    // Appends one field per round, for example , "effectTextTID1": "CARD_EFFECT_1_1". The leading
    // comma fits because the record text already ends with the dlgTID field.
    for (int i = 1; i <= 5; ++i) records += ", \"effectTextTID" + std::to_string(i) + "\": \"CARD_EFFECT_1_1\"";
    ASSERT_TRUE(master->mMasterMembersCardArray.initWithJsonText(records + "}]}"));
    CslTown::ShopItem item;
    item.itemNum = 1;
    UIClubCardDialog* card = UIClubCardDialog::create();
    auto* view = dynamic_cast<engine::ui::ScrollView*>(find(card, "ScrollView"));
    // Height and date position must be read before openUI, as both change there.
    const float h0 = view->getInnerContainerSize().height;
    const float dateY = find(card, "dialog_club_text_date")->getPositionY();
    card->openUI(item, UIClubCardDialog::VIEW_PURCHASE);
    const float tall = view->getInnerContainerSize().height;
    // A guard for the next check: if the content did not overflow, the difference would be zero
    // and the position check would prove nothing.
    ASSERT_GT(tall, h0) << "five effects overflow the sample view";
    // Positions count from the bottom of the container. When it grows by 40, a widget has to rise
    // by 40 to keep its distance from the top; without that the new room would open above the
    // title.
    EXPECT_FLOAT_EQ(find(card, "dialog_club_text_date")->getPositionY(), dateY + (tall - h0));
}

// --- room code

TEST_F(TownDialogsTest, TheRoomCodeShowsFiveDigitsAndLeavesWithItsAnswer) {
    // The code is padded with zeros to five digits but not cut: 42 becomes 00042, 0 becomes 00000,
    // and the six digits of 123456 all stay.
    const struct {
        int code;
        const char* shown;
    } cases[] = {{42, "00042"}, {123456, "123456"}, {0, "00000"}};
    for (const auto& c : cases) {
        // The dialog is put into gui by its factory. The earlier ones are not closed here, because
        // each new one has to replace the one before it, as the count after the loop shows.
        CsltUICodeDialog* dialog = CsltUICodeDialog::createWithCode("DLT_MSG_code", c.code, gui);
        ASSERT_NE(dialog, nullptr);
        auto* digits = dynamic_cast<GUIFont*>(find(dialog, "NC_code_font"));
        ASSERT_NE(digits, nullptr);
        EXPECT_STREQ(digits->getStringValue(), c.shown);
    }
    EXPECT_EQ(gui->getChildrenOfType<CsltUICodeDialog>().size(), 1u) << "one live dialog";
    // The dialog is reached through its static pointer, which must now point at the last one
    // created, the one with code 0.
    CsltUICodeDialog* dialog = CsltUICodeDialog::mpInstance;
    EXPECT_EQ(dialog->getTouchPriority(), -200);
    EXPECT_EQ(labelText(dialog->getRootWidget(), "dialog_text"), text("DLT_MSG_code"));
    EXPECT_EQ(CsltUICodeDialog::sLastButton, UIDialogBase::DLG_BTN_NONE);
    ASSERT_TRUE(opened(dialog));
    // press() is not used here. The end of this dialog is seen by its static pointer going back to
    // null, and its answer is read from sLastButton, which stays readable when the dialog itself
    // is gone.
    release("CodeDlg.dialog_ok");
    ASSERT_TRUE(waitFor([&] { return CsltUICodeDialog::mpInstance == nullptr; }));
    EXPECT_EQ(CsltUICodeDialog::sLastButton, UIDialogBase::DLG_BTN_OK);
    EXPECT_TRUE(gui->getChildrenOfType<CsltUICodeDialog>().empty()) << "gone after closing";

    dialog = CsltUICodeDialog::createWithCode("DLT_MSG_code", 7, gui);
    // The previous answer was OK. Creating a dialog has to clear it, or a caller that polls the
    // static would take the old OK as the answer to the new code.
    EXPECT_EQ(CsltUICodeDialog::sLastButton, UIDialogBase::DLG_BTN_NONE) << "each init starts at 27";
    ASSERT_TRUE(opened(dialog));
    release("CodeDlg.dialog_close");
    ASSERT_TRUE(waitFor([&] { return CsltUICodeDialog::mpInstance == nullptr; }));
    EXPECT_EQ(CsltUICodeDialog::sLastButton, UIDialogBase::DLG_BTN_CLOSE);
}

// --- mail and presents

TEST_F(TownDialogsTest, MailKeepsEmptyLinesAndPicksItsTag) {
    // An empty line in front of a line break gets a single space. In "\n\n" both lines are empty
    // and end in a break, so two spaces appear; nothing is added after the last break, and an
    // empty body stays empty.
    const struct {
        const char* body;
        const char* kept;
    } bodies[] = {{"a\n\nb", "a\n \nb"}, {"\nb", " \nb"}, {"a\nb", "a\nb"}, {"", ""}, {"\n\n", " \n \n"}};
    for (const auto& b : bodies) EXPECT_EQ(UIMailOpenDialog::keepEmptyLines(b.body), b.kept) << b.body;
    // Kind 0 means no tag. Kinds 1 to 3 have their own colour, and any other value, negative ones
    // included, falls back to blue.
    const struct {
        int kind;
        const char* tag;
    } tags[] = {{0, nullptr}, {1, "icon_blue"}, {2, "icon_red"}, {3, "icon_orange"}, {7, "icon_blue"}, {-1, "icon_blue"}};
    for (const auto& t : tags) {
        const char* tag = UIMailOpenDialog::tagWidgetFor(t.kind);
        // Both sides turn null into an empty string, so "no tag" can be compared as text without
        // building a string from null.
        EXPECT_EQ(tag ? std::string(tag) : "", t.tag ? std::string(t.tag) : "") << t.kind;
    }

    UIMailOpenDialog* mail = UIMailOpenDialog::create();
    ASSERT_NE(mail, nullptr);
    UIMailOpenDialog::MAIL_DATA data;
    data.title = "Hello";
    // Kind 7 is not one of the known ones, so the opened mail also proves that the blue fallback
    // reaches the widgets and not just the lookup.
    data.tagKind = 7;
    data.body = "line one\n\nline three";
    data.tagTextID = "MAIL_BLUE";
    mail->openDialog(data, gui);
    EXPECT_TRUE(find(mail, "icon_blue")->isVisible());
    EXPECT_FALSE(find(mail, "icon_red")->isVisible());
    // The label is searched below the visible tag, because the name "text" is too common to look
    // for from the root.
    EXPECT_EQ(labelText(find(mail, "icon_blue"), "text"), text("MAIL_BLUE"));
    EXPECT_EQ(labelText(mail->getRootWidget(), "detail_text"), "line one\n \nline three");
    auto* view = dynamic_cast<engine::ui::ScrollView*>(find(mail, "ScrollView"));
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, view->getSize().height) << "a short body keeps the height";
    // Deleting has no button code of its own: it is reported as NO, and a caller has to read it
    // that way.
    ASSERT_TRUE(press(mail, "dialog_mail_open.delete_button"));
    EXPECT_EQ(mail->getLastButton(), UIDialogBase::DLG_BTN_NO);

    // The same data is reused with tag 0 and a long body. The tag text is still set, so hiding the
    // tags has to depend on the kind and not on an empty text.
    UIMailOpenDialog* none = UIMailOpenDialog::create();
    data.tagKind = 0;
    std::string longBody;
    // Forty lines are meant to be more than the view can hold; the body then has to enlarge the
    // container so that it can be scrolled.
    for (int i = 0; i < 40; ++i) longBody += "line\n";
    data.body = longBody;
    none->openDialog(data, gui);
    for (const char* tag : {"icon_blue", "icon_red", "icon_orange"}) EXPECT_FALSE(find(none, tag)->isVisible());
    view = dynamic_cast<engine::ui::ScrollView*>(find(none, "ScrollView"));
    EXPECT_GT(view->getInnerContainerSize().height, view->getSize().height) << "a long body grows the view";
}

TEST_F(TownDialogsTest, PresentsReadTheirCountsAndLeaveOnceClosed) {
    // With a second count of 0 the text is a single line. With a first count of 0 and a second of
    // 2 it begins with a line break and contains the 2. rfind with position 0 looks at the very
    // start, which makes it a test for a prefix.
    EXPECT_EQ(UIPresentGetDialog::allGetText(3, 0).find('\n'), std::string::npos) << "one line";
    EXPECT_EQ(UIPresentGetDialog::allGetText(0, 2).rfind("\n", 0), 0u) << "starts with a line break";
    EXPECT_NE(UIPresentGetDialog::allGetText(0, 2).find("2"), std::string::npos);

    UIPresentGetDialog* one = UIPresentGetDialog::create();
    ASSERT_NE(one, nullptr);
    UIPresentGetDialog::PRESENT_GET_DIALOG_DATA data;
    data.itemID = 6;
    data.count = 50;
    data.title = "Gift";
    // Three lines in one string: the dialog has to split them, since each becomes a label of its
    // own.
    data.message = "one\ntwo\nthree";
    one->openDialog(UIPresentGetDialog::TYPE_ONE, data, gui);
    EXPECT_TRUE(find(one, "image_present1")->isVisible());
    EXPECT_FALSE(find(one, "image_present2")->isVisible());
    auto* view = dynamic_cast<engine::ui::ScrollView*>(find(one, "ScrollView"));
    // Read after opening, because the line positions are measured from the top of the container as
    // it is then.
    const float inner = view->getInnerContainerSize().height;
    std::vector<engine::ui::Label*> lines;
    // Picks the labels made for the message, in child order. Those with tag -1 are left out, so
    // the text_line template is not counted as a fourth line.
    for (engine::Node* child : view->getInnerContainer()->getChildren())
        if (auto* label = dynamic_cast<engine::ui::Label*>(child); label && label->getName() == "text_line" &&
                                                                  label->getTag() != -1)
            lines.push_back(label);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->getStringValue(), "one");
    const float l = find(one, "text_line")->getSize().height;  // the template
    // Labels are placed by their centre. In a container 200 high with lines of 20, the three stand
    // at 190, 170 and 150.
    EXPECT_FLOAT_EQ(lines[0]->getPositionY(), inner - l / 2.f) << "half a line below the top";
    EXPECT_FLOAT_EQ(lines[2]->getPositionY(), inner - l / 2.f - 2.f * l);
    // This dialog removes itself once closed, so the test's reference is what allows getParent()
    // to be asked afterwards.
    one->retain();
    ASSERT_TRUE(press(one, "dialog_preset.dialog_close"));
    pump.step(2);
    EXPECT_EQ(one->getParent(), nullptr) << "removes itself";
    one->release();

    UIPresentGetDialog* all = UIPresentGetDialog::create();
    // The form for taking everything at once uses the other picture and the text from allGetText.
    all->openAllGetDialog(3, 0, gui);
    EXPECT_EQ(labelText(all->getRootWidget(), "detail_text"), UIPresentGetDialog::allGetText(3, 0));
    EXPECT_TRUE(find(all, "image_present2")->isVisible());
}

// --- the avatar reward

TEST_F(TownDialogsTest, OnlyABoundedDecimalAvatarCodeNamesAnIconAndEquipment) {
    // The code must consist of digits alone and have at most nine of them, so the largest,
    // 999999999, still fits an int. Leading zeros are allowed (007 gives 7), while a sign, a
    // space, a letter or a tenth digit gives 0, which stands for no number.
    const struct {
        const char* code;
        int number;
    } cases[] = {{"11", 11},       {"007", 7},        {"123456789", 123456789}, {"1234567890", 0},
                 {"", 0},          {"icon_bugu", 0}, {"12a", 0},               {"-5", 0},
                 {"99999999999999999999", 0},        {" 12", 0},               {"%s%n", 0}};
    for (const auto& c : cases) EXPECT_EQ(UIAvatarGetDialog::codeNumber(c.code), c.number) << c.code;

    // Item 11 borrows the text of BTN_OK as its name, so the lead sentence can be composed from
    // texts that are already loaded.
    ASSERT_TRUE(master->mMasterUnitBuguArray.initWithJsonText(
        std::string(R"({"BuguArray": [{"bguID": 11, "bguNameKey": "BTN_OK"}]})")));
    UIAvatarGetDialog* reward = UIAvatarGetDialog::createAndOpen("DLT_MSG_avatar_get", "11", gui, nullptr, nullptr);
    ASSERT_NE(reward, nullptr);
    std::string lead;
    // The lead comes from a second text, the dialog's ID with a 2 at the end, with the equipment's
    // name in place of %s.
    UIUtil::replaceString(text("DLT_MSG_avatar_get2"), "%s", text("BTN_OK"), lead);
    EXPECT_EQ(labelText(reward->getRootWidget(), "text_lead"), lead);
    EXPECT_EQ(reward->getDialogID(), "DLT_MSG_avatar_get");
    reward->removeFromParent();
    // A format in a downloaded name is shown as it stands, never expanded.
    UIAvatarGetDialog* odd = UIAvatarGetDialog::createAndOpen("DLT_MSG_avatar_get", "%s%n", gui, nullptr, nullptr);
    ASSERT_NE(odd, nullptr);
    // The code is not a number, so no icon may be added. The dialog must still open and close like
    // any other.
    EXPECT_TRUE(find(odd, "image_face")->getChildren().empty());
    odd->retain();
    ASSERT_TRUE(press(odd, "CstDlgTxt.dialog_close"));
    pump.step(2);
    EXPECT_EQ(odd->getParent(), nullptr) << "removes itself";
    odd->release();
}

// --- condition up

TEST_F(TownDialogsTest, ConditionUpShowsTheTrainingUnitAndSendsOneUseOnYes) {
    server.script("item/useItem", Json::Value(Json::objectValue));
    // Two units, of which 20002 is in training and 20001 is not. The two items are used in
    // different ways: 19 acts on the training unit, 17 on a unit that is chosen.
    setPlayer(R"({"unit": [{"unitID": 20001, "lv": 1, "unitConditionLv": 2}, {"unitID": 20002, "lv": 1}],
                  "training": [{"id": 1, "position": 0, "unitID": 20002}],
                  "item": [{"itemID": 19, "count": 2}, {"itemID": 17, "count": 1}]})");
    // Unit 0 means that no unit was chosen, so the dialog finds the one to show through the
    // training records and picks 20002.
    UIConditionUpDialog* mode = UIConditionUpDialog::create(19, 0);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->shownUnitID(), 20002) << "the first training record's unit";
    std::string detail;
    UIUtil::replaceString(text("DLT_MSG_confirm_condition_up_mode_detail"), "%s", CslTown::GetUnitName(20002, false),
                          detail);
    EXPECT_EQ(labelText(mode->getRootWidget(), "text"), detail);
    EXPECT_TRUE(shown(find(mode, "pivot_affter")));
    EXPECT_FALSE(shown(find(mode, "dialog_condition_up.dialog_ruby")));
    mode->retain();
    ASSERT_TRUE(opened(mode));
    // Two releases of yes before the dialog has closed: one request.
    release("dialog_condition_up.dialog_ok");
    // A second release of the same button, in the same frame and past the harness helper. The
    // direct update that follows lets the dialog see it before any time has passed, when it has
    // not yet closed.
    InputManager::getInstance()->touchEvent("dialog_condition_up.dialog_ok", InputManager::TOUCH_EVENT_ENDED);
    mode->update(0.f);
    ASSERT_TRUE(waitFor([&] { return count("item/useItem") == 1 && idle(); }));
    // Further frames after the first request has finished, so that a second one caused by the
    // double release would be counted.
    pump.step(10);
    EXPECT_EQ(count("item/useItem"), 1);
    EXPECT_EQ(lastAction("item/useItem")["itemID"].asInt(), 19);
    EXPECT_EQ(lastAction("item/useItem")["unitID"].asInt(), 0) << "the training unit goes as 0";
    // The flag belongs to the item that acts on the training unit. The use of item 17 further down
    // must leave it unset.
    EXPECT_TRUE(player->mSendUseItem.mKick) << "its change is played on the field";
    EXPECT_EQ(mode->getLastButton(), UIDialogBase::DLG_BTN_YES);
    mode->release();
    // The extra release may still be stored. The next dialogs use the same button names, and it
    // could answer one of them before the test presses anything.
    InputManager::getInstance()->clearLastReleased();

    // A chosen unit goes by its ID with a sound; no sends nothing.
    UIConditionUpDialog* chosen = UIConditionUpDialog::create(17, 20001);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->shownUnitID(), 20001);
    ASSERT_TRUE(press(chosen, "dialog_condition_up.dialog_no"));
    pump.step(3);
    EXPECT_FALSE(chosen->isSent());
    // The count runs through the whole test: one from item 19 above, still one after no, and two
    // once the third dialog has been answered with yes.
    EXPECT_EQ(count("item/useItem"), 1);
    UIConditionUpDialog* sent = UIConditionUpDialog::create(17, 20001);
    ASSERT_NE(sent, nullptr);
    ASSERT_TRUE(press(sent, "dialog_condition_up.dialog_ok"));
    ASSERT_TRUE(waitFor([&] { return count("item/useItem") == 2 && idle(); }));
    EXPECT_EQ(lastAction("item/useItem")["unitID"].asInt(), 20001);
    EXPECT_FALSE(player->mSendUseItem.mKick);
    // Null is the sign for an item that does not belong to this dialog.
    EXPECT_EQ(UIConditionUpDialog::detailTextID(20), nullptr) << "not a condition item";
}

// --- battle rewards

// The icons a reward dialog put in its scroll view, in order.
std::vector<GUIItemIcon*> rewardIcons(UIDialogBase* dialog) {
    // The cast drops whatever else lies in the container, such as the caption. A dialog without a
    // ScrollView gives an empty list, so a caller sees the failure in its size check.
    std::vector<GUIItemIcon*> out;
    auto* view = dynamic_cast<engine::ui::ScrollView*>(GUIBase::getChildByNameRec(dialog->getRootWidget(), "ScrollView"));
    if (!view) return out;
    for (engine::Node* child : view->getInnerContainer()->getChildren())
        if (auto* icon = dynamic_cast<GUIItemIcon*>(child)) out.push_back(icon);
    return out;
}

TEST_F(TownDialogsTest, RewardDialogsReadResultsAndLayTheirGridInRowsOfFour) {
    Util::DateTime date;
    date.parse("2026-12-28 09:05:07");
    const struct {
        int kind;
        std::string text;
    } results[] = {{0, "???"}, {1, text("BTLRES_PERFECT")}, {4, text("BTLRES_LOSE")}, {7, "???"}, {-1, "???"}};
    for (const auto& r : results) {
        auto* award = CslTown::UIDefenseAwardDialog::create(gui, r.kind, 25, date);
        ASSERT_NE(award, nullptr);
        const std::string detail = UIUtil::formatText(text("DLT_MSG_present_defence_ruby"), {r.text, 25});
        EXPECT_EQ(labelText(award->getRootWidget(), "detail_text"), detail) << r.kind;
        EXPECT_EQ(labelText(award->getRootWidget(), "time_text"), "2026-12-28 09:05:07");
        // Each round adds a dialog to gui, so it is taken out before the next one is made.
        award->removeFromParent();
    }

    auto rewards = [](int n) {
        // Makes n entries that differ in their first and last numbers; the grid depends on how
        // many there are and not on what they contain.
        CslTown::UIStadiumResultRewardDialog::RewardInfoList list;
        for (int i = 0; i < n; ++i) list.emplace_back(i + 1, 1, 1, 10 * (i + 1));
        return list;
    };
    // The measures of the reward view: its width, its height without growth, and the height at
    // which the caption stands in it.
    const float W = 560.f, H = 240.f, captionY = 215.f;
    // Icons stand 140 apart and a row holds up to four. A row of k starts at W/2 - 74 * k + 74:
    // two icons start at 280 - 148 + 74 = 206, four at 58. The fifth opens a second row at 58
    // again, and the container grows by 128 for that row.
    const struct {
        int n;
        float growth;
        std::vector<float> xs;
    } cases[] = {{0, 0.f, {}},
                 {1, 0.f, {W / 2}},
                 {2, 0.f, {W / 2 - 74, W / 2 + 66}},
                 {4, 0.f, {W / 2 - 222, W / 2 - 82, W / 2 + 58, W / 2 + 198}},
                 {5, 128.f, {W / 2 - 222, W / 2 - 82, W / 2 + 58, W / 2 + 198, W / 2 - 222}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        auto* dialog = CslTown::UIStadiumResultRewardDialog::create(gui, 60, rewards(c.n));
        ASSERT_NE(dialog, nullptr);
        auto* view = dynamic_cast<engine::ui::ScrollView*>(find(dialog, "ScrollView"));
        ASSERT_NE(view, nullptr);
        EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, H + c.growth);
        auto* caption = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(view, "detail_text"));
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->getStringValue(), text("AUI_TXT_STDM_TTL_REWARD")) << "the caption even without rewards";
        // The caption rises by the same amount as the container grows, which keeps it at the top.
        EXPECT_FLOAT_EQ(caption->getPositionY(), captionY + c.growth);
        const std::vector<GUIItemIcon*> icons = rewardIcons(dialog);
        ASSERT_EQ(icons.size(), c.xs.size());
        for (size_t i = 0; i < icons.size(); ++i) {
            EXPECT_FLOAT_EQ(icons[i]->getPositionX(), c.xs[i]) << i;
            // The first row lies 96 below the caption and each further one another 128. With five
            // icons the first four stand at 215 + 128 - 96 = 247 and the fifth at 119, the same
            // height a single row has without growth.
            EXPECT_FLOAT_EQ(icons[i]->getPositionY(), captionY + c.growth - 96.f - (i / 4) * 128.f) << i;
        }
        dialog->removeFromParent();
    }
}

TEST_F(TownDialogsTest, TheReportWindowShowsAStruggleRewardItAskedForAndAnUnknownRewardKeepsItsPlace) {
    // One defence report of the struggle kind, with its reward still to be received.
    server.script("news/defenseInfo", parse(R"({"defense": [{"defenseReportID": 77, "isStruggle": 1,
        "receiveReward": 1, "defenseResult": 3, "defenseDate": "2026-12-27 20:00:00"}]})"));
    // Three entries: an item without an icon, one with wrong value types, and one that is not an
    // object at all. None of them may stop the others from being read.
    server.script("news/getStruggleReward", parse(R"({"rewardList": [{"kind": 1, "itemID": 99999, "count": 1},
        {"kind": "one", "itemID": 1, "count": 2.5}, "junk"]})"));
    // The chosen tab is a static and survives from one window to the next, so it is set before the
    // window is created.
    CslTown::UIBtlReport::sTabNo = 0;
    CslTown::UIBtlReport* report = CslTown::UIBtlReport::create();
    ASSERT_NE(report, nullptr);
    // The window first has to fetch its reports. A press before it is idle would find no reward
    // button.
    ASSERT_TRUE(waitFor([&] { return report->getStep() == CslTown::UIBtlReport::STEP_IDLE; }));
    release("BtlReport.AWD0000");
    ASSERT_TRUE(waitFor([&] { return report->getRewardDialog() != nullptr; }));
    EXPECT_EQ(lastAction("news/getStruggleReward")["defenseReportID"].asUInt64(), 77u);
    UIDialogBase* dialog = report->getRewardDialog();
    EXPECT_EQ(dialog->getScreenName(), "CstDlgStglReward");
    CslTown::UIStruggleRewardDialog::RewardInfoList read;
    // Reading is also checked on its own, because the dialog cannot show which kind an entry ended
    // up with.
    CslTown::UIBtlReport::readStruggleRewards(parse(R"({"rewardList": [{"kind": "one", "itemID": 1, "count": 2}]})"),
                                              read);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].kind, 0) << "a wrong type reads as 0";
    // Item 99999 has no icon; the next keeps its place, the second of three in a view 380 wide.
    const std::vector<GUIItemIcon*> icons = rewardIcons(dialog);
    ASSERT_EQ(icons.size(), 2u);
    // Three entries in a view 380 wide start at 190 - 148 = 42, so the second place is 182. Two
    // icons exist and the first of them must stand there: positions follow the entry's index, not
    // the number of icons made.
    EXPECT_FLOAT_EQ(icons[0]->getPositionX(), 190.f - 2 * 74.f + 140.f);
    EXPECT_FALSE(shown(find(dialog, "NC_present")));
    dialog->retain();  // the window lets it go once it has answered
    ASSERT_TRUE(press(dialog, "CstDlgStglReward.ok_button"));
    EXPECT_EQ(dialog->getLastButton(), UIDialogBase::DLG_BTN_OK);
    dialog->release();
    // The window drops its pointer some frames after the answer. Waiting for that keeps the later
    // checks from running while the dialog is still being put away.
    ASSERT_TRUE(waitFor([&] { return report->getRewardDialog() == nullptr; }));
    // The report held by the window is changed as well, so the reward is no longer offered without
    // a new fetch.
    EXPECT_EQ(report->getMergedList()[0].mDefense.mReceiveReward, 0) << "received once";
    report->close();
}

// --- stadium

TEST_F(TownDialogsTest, ThePassDialogOpensOnlyInItsFormsAndNamesTheKindOfPass) {
    // Makes 61 a single pass. Pass 70 is not in the list, which is what leads to the detail text
    // ending in _M.
    player->mStadiumSchedule.mPassSingle = {61};
    const struct {
        int pass;
        bool confirmation;
        const char* detail;
    } cases[] = {{61, true, "AUI_TXT_STDM_PASS_CNFM_DETAIL"}, {70, true, "AUI_TXT_STDM_PASS_CNFM_DETAIL_M"},
                 {70, false, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pass);
        auto* dialog = CslTown::UIStadiumPassDialog::create(engine::Point(0.f, 0.f), 0, 5);
        ASSERT_NE(dialog, nullptr);
        // The two inherited ways of opening are refused, since they know neither a pass nor a
        // count. They must return false and leave the dialog outside gui, and it must still open
        // properly afterwards.
        EXPECT_FALSE(dialog->open("DLT_MSG_cnfm_stdm_pass", gui, nullptr, nullptr));
        EXPECT_FALSE(dialog->open("DLT_MSG_cnfm_stdm_pass", "t", "m", gui, nullptr, nullptr));
        EXPECT_EQ(dialog->getParent(), nullptr) << "neither overload opens it";
        if (c.confirmation) dialog->openForConfirmation(c.pass, 3, gui, nullptr, nullptr);
        else dialog->openForInformation(c.pass, 3, gui, nullptr, nullptr);
        // The expected text starts from the item record. The confirmation joins the item's name
        // and the detail for the kind of pass; the information form shows the record's long detail
        // alone.
        const DataBase::MasterItem* item = master->mMasterItemArray.getRecord(c.pass, true);
        const std::string expected =
            c.detail ? text(item->nameTid.c_str()) + text(c.detail) : text(item->longDetailTid.c_str());
        EXPECT_EQ(labelText(dialog->getRootWidget(), "pass_text"), expected);
        EXPECT_TRUE(dialog->isVisible());
        // The information form removes itself after its answer, so the checks below need this
        // reference.
        dialog->retain();
        ASSERT_TRUE(press(dialog, "CstDlgStdmPs.dialog_ok"));
        EXPECT_EQ(dialog->getLastButton(), UIDialogBase::DLG_BTN_OK);
        pump.step(1);
        EXPECT_EQ(dialog->getParent() == nullptr, !c.confirmation) << "the information form removes itself";
        // The confirmation form is still attached at this point and would otherwise stay in gui
        // for the next case.
        dialog->removeFromParent();
        dialog->release();
    }
    auto* unknown = CslTown::UIStadiumPassDialog::create(engine::Point(0.f, 0.f), 0, 5);
    ASSERT_NE(unknown, nullptr);
    // There is no record for 12345, so there is no text to compose. The dialog stays hidden
    // instead of showing an empty question.
    unknown->openForConfirmation(12345, 1, gui, nullptr, nullptr);
    EXPECT_FALSE(unknown->isVisible()) << "a pass without a record shows nothing";
    unknown->removeFromParent();
}

TEST_F(TownDialogsTest, TheStadiumGuidesOkAnswersAsItsClose) {
    auto* guide = CslTown::UIStadiumTutorialDialog::create();
    ASSERT_NE(guide, nullptr);
    // The guide is opened through the plain open(gui), and its texts are read afterwards.
    ASSERT_TRUE(guide->open(gui));
    EXPECT_EQ(labelText(guide->getRootWidget(), "stm_trl_nav_text2"), text("DLT_MSG_stdm_tuto_2"));
    ASSERT_TRUE(press(guide, "CsltDlgStTuto.dialog_ok"));
    // This OK is reported as CLOSE, so a caller has a single answer to handle however the guide
    // ends.
    EXPECT_EQ(guide->getLastButton(), UIDialogBase::DLG_BTN_CLOSE);
    guide->removeFromParent();
}

// --- treasure hunt field

TEST_F(TownDialogsTest, TheFieldDialogWeighsKeenAndTicketsAndBothButtonsAnswerMoney) {
    ASSERT_TRUE(master->mMasterTreasureHuntIconArray.initWithJsonFile("MasterTreasureHuntIcon.json"));
    // The shortage is the cost less what is held, and not below zero: 499 keen against 500 lack 1,
    // one ticket against 3 lacks 2. Holding exactly the cost is enough. The ruby price appears
    // just for missing keen, as tickets have none.
    const struct {
        const char* player;
        int item, cost;
        bool enough;
        int shortage;
        bool rubies;
        const char* button;
    } cases[] = {
        {R"({"keenCount": 500})", 1, 500, true, 0, false, "CstDlgTreasure.dialog_money"},
        {R"({"keenCount": 499})", 1, 500, false, 1, true, "CstDlgTreasure.dialog_money"},
        {R"({"item": [{"itemID": 47, "count": 1}]})", 47, 3, false, 2, false, "CstDlgTreasure.dialog_ticket"},
        {R"({"item": []})", 47, 1, false, 1, false, "CstDlgTreasure.dialog_ticket"},
        {R"({"item": [{"itemID": 47, "count": 4}]})", 47, 4, true, 0, false, "CstDlgTreasure.dialog_ticket"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.player);
        // All cases share one player. Clearing the counts keeps tickets from an earlier case from
        // filling in where the next one holds none.
        player->mItemCounts.clear();
        setPlayer(c.player);
        // The mapID has the wrong type and has to read as 0 without spoiling the rest of the
        // record. Cost and item are then set by hand, so each case controls them.
        CsltUITreasureDialog::TreasureParam field(parse(R"({"fieldID": 1, "mapID": "x"})"));
        EXPECT_EQ(field.mapID, 0);
        field.costItem = c.item;
        field.cost = c.cost;
        CsltUITreasureDialog* dialog = CsltUITreasureDialog::create(field);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->isEnough(), c.enough);
        EXPECT_EQ(dialog->getShortage(), c.shortage);
        EXPECT_EQ(dialog->getRubies() > 0, c.rubies) << "only keen has a ruby price";
        EXPECT_TRUE(shown(find(dialog, c.button)));
        ASSERT_TRUE(press(dialog, c.button));
        // Money and ticket buttons give the same answer. A caller that needs to know what was paid
        // with has to look at the field's cost item, not at the button.
        EXPECT_EQ(dialog->getLastButton(), UIDialogBase::DLG_BTN_MONEY);
        dialog->removeFromParent();
    }
}


// --- defence cost and assist level purchases

class TownPurchaseDialogsTest : public TownDialogsTest {
protected:
    // Replaces the packaged tables with small ones whose numbers the tests below can spell out. It
    // runs after the base setup so that nothing loaded there overrides them.
    void SetUp() override {
        TownDialogsTest::SetUp();
        // Level 4 is the top: no price.
        ASSERT_TRUE(master->mMasterAssistPointArray.initWithJsonText(std::string(
            R"({"ParamArray": [{"id": 1, "ruby": 50, "count": 10}, {"id": 2, "ruby": 100, "count": 15},
                              {"id": 3, "ruby": 30, "count": 20}, {"id": 4, "ruby": 0, "count": 25}]})")));
        // There is no record 4, so step 3 has nothing to go on to. Record 5 does have a follower
        // but costs 0, which gives the separate case of a step without a price.
        ASSERT_TRUE(master->mMasterSummonsBallArray.initWithJsonText(std::string(
            R"({"ParamArray": [{"id": 1, "money": 1000, "cost": 10}, {"id": 2, "money": 3000, "cost": 15},
                              {"id": 3, "money": 5000, "cost": 20},
                              {"id": 5, "money": 0, "cost": 25}, {"id": 6, "money": 0, "cost": 30}]})")));
    }
    void TearDown() override {
        // A test that fails halfway can leave the controller alive. It is closed before the base
        // takes down the objects it works with, so that its static pointer does not reach into the
        // next test.
        if (CsltAssistPointBuyCtrl* ctrl = CsltAssistPointBuyCtrl::mpInstance) ctrl->close();
        TownDialogsTest::TearDown();
    }
    // The current points are set to 1, far below each maximum in the table, so that a refill to
    // the new maximum can be told from points that were left alone.
    void holdAssist(int level, int rubies) {
        setPlayer(R"({"assistPtLevel": )" + std::to_string(level) + R"(, "assistPtCount": 1, "rubyCount": )" +
                  std::to_string(rubies) + "}");
    }
    static std::string numberIn(engine::ui::Widget* holder, const char* name) {
        auto* digits = holder ? dynamic_cast<GUIFont*>(GUIBase::getChildByNameRec(holder, name)) : nullptr;
        return digits ? digits->getStringValue() : "<none>";
    }
    // The controller's buy dialog, open and pressed with rubies.
    CsltAssistPointBuyCtrl* pressBuy() {
        CsltAssistPointBuyCtrl* ctrl = CsltAssistPointBuyCtrl::create();
        if (!ctrl) return nullptr;
        // The controller has to be in gui to receive frames; it reacts to the answer of its dialog
        // during those frames.
        gui->addChild(ctrl);
        CslTown::UIBuyDefenseCostDialog* dialog = ctrl->getBuyDialog();
        // At the top level there is no buy dialog, and the helper returns null just as it does for
        // a failed press.
        if (!dialog || !press(dialog, "CstDlgBall.dialog_ruby")) return nullptr;
        // One more frame, in which the controller notices the closed buy dialog and opens the
        // confirmation or the shortage.
        pump.step(1);
        return ctrl;
    }
    // Answers the controller's dialog and then waits until the controller itself has gone. After a
    // true result the controller pointer a test still has must not be used. A null dialog gives
    // false at once.
    bool answer(CslTown::UITextDialog* dialog, const char* button) {
        return dialog && press(dialog, std::string("CstDlgTxt.") + button) &&
               waitFor([] { return CsltAssistPointBuyCtrl::mpInstance == nullptr; });
    }
};

TEST_F(TownPurchaseDialogsTest, TheDefenceFormPricesInKeenAndStopsAtTheLastStep) {
    // The price turns pink when the keen do not cover it. The two cases sit on either side of the
    // limit: 2999 is one short, and exactly 3000 is enough and stays white.
    const struct {
        int keen;
        engine::Color3B colour;
    } cases[] = {{2999, engine::Color3B(255, 115, 163)}, {3000, engine::Color3B(255, 255, 255)}};
    for (const auto& c : cases) {
        setPlayer(R"({"keenCount": )" + std::to_string(c.keen) + "}");
        CslTown::UIBuyDefenseCostDialog* dialog = CslTown::UIBuyDefenseCostDialog::create(1, 3000);
        ASSERT_NE(dialog, nullptr) << c.keen;
        ASSERT_NE(dialog->getPriceLabel(), nullptr);
        EXPECT_STREQ(dialog->getPriceLabel()->getStringValue(), "3000");
        ASSERT_NE(dialog->getPriceLabel()->getLabelASFont(), nullptr);
        EXPECT_TRUE(dialog->getPriceLabel()->getLabelASFont()->getColor() == c.colour) << "keen " << c.keen;
        // Step 1 shows the cost maximum now and after the purchase, taken from records 1 and 2.
        // The price label shows the amount passed to create().
        EXPECT_EQ(numberIn(find(dialog, "icon_summons1"), "NR_number"), "10");
        EXPECT_EQ(numberIn(find(dialog, "icon_summons2"), "NR_number"), "15");
        EXPECT_FALSE(find(dialog, "icon_training1")->isVisible());
    }
    EXPECT_NE(CslTown::UIBuyDefenseCostDialog::create(2, 5000), nullptr);
    // The three refusals have different causes: record 3 has no follower, record 5 has no price,
    // and 9 is not in the table. In each case create() must give null and not a half-filled
    // dialog.
    EXPECT_EQ(CslTown::UIBuyDefenseCostDialog::create(3, 5000), nullptr) << "step 3 is the last";
    EXPECT_EQ(CslTown::UIBuyDefenseCostDialog::create(5, 100), nullptr) << "a step without a price";
    EXPECT_EQ(CslTown::UIBuyDefenseCostDialog::create(9, 100), nullptr) << "no record";
}

TEST_F(TownPurchaseDialogsTest, EachFormAnswersOnlyWithItsOwnButton) {
    holdAssist(2, 500);
    // Both forms come from one layout with two price buttons. Each case names the button that the
    // form hides and the one that it answers to.
    const struct {
        const char* form;
        std::function<CslTown::UIBuyDefenseCostDialog*()> make;
        const char* refused;
        const char* taken;
        UIDialogBase::EDialogButton answer;
    } cases[] = {
        {"defence", [] { return CslTown::UIBuyDefenseCostDialog::create(1, 3000); }, "CstDlgBall.dialog_ruby",
         "CstDlgBall.dialog_money", UIDialogBase::DLG_BTN_MONEY},
        {"assist", [] { return CslTown::UIBuyDefenseCostDialog::createAssistPt(0); }, "CstDlgBall.dialog_money",
         "CstDlgBall.dialog_ruby", UIDialogBase::DLG_BTN_RUBY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        CslTown::UIBuyDefenseCostDialog* dialog = c.make();
        ASSERT_NE(dialog, nullptr);
        // Held from before it is opened, so that the answer can be read whether or not the dialog
        // leaves gui on closing.
        dialog->retain();
        ASSERT_TRUE(dialog->open(gui));
        ASSERT_TRUE(opened(dialog));
        EXPECT_TRUE(dialog->ccTouchBegan(nullptr, nullptr)) << "a touch never reaches the screen below";
        // The release goes in by name, so it reaches the input even though the button is hidden.
        // The dialog has to ignore it and still be open ten frames later.
        release(c.refused);
        pump.step(10);
        EXPECT_EQ(dialog->getState(), UIDialogBase::STATE_OPEN) << "the hidden button takes no press";
        ASSERT_TRUE(press(dialog, c.taken));
        EXPECT_EQ(dialog->getLastButton(), c.answer);
        dialog->removeFromParent();
        dialog->release();
    }
}

TEST_F(TownPurchaseDialogsTest, TheAssistFormShowsBothMaximaAndThePrice) {
    // The player has no rubies here. The form must open all the same, because whether they suffice
    // is decided after the press.
    holdAssist(2, 0);
    CslTown::UIBuyDefenseCostDialog* dialog = CslTown::UIBuyDefenseCostDialog::createAssistPt(0);
    ASSERT_NE(dialog, nullptr);
    // Level 2 allows 15 points and level 3 allows 20. The price of 100 is the one in the record of
    // the current level, 2, and not of the level to be reached.
    EXPECT_EQ(numberIn(find(dialog, "icon_training1"), "count"), "15");
    EXPECT_EQ(numberIn(find(dialog, "icon_training2"), "count"), "20");
    EXPECT_EQ(numberIn(find(dialog, "NC_ruby"), UIUtil::kAmountName), "100");
    // The button moves to the middle because the money button beside it is not used in this form.
    EXPECT_FLOAT_EQ(find(dialog, "CstDlgBall.dialog_ruby")->getPositionX(), 0.f) << "centred";
    EXPECT_FALSE(find(dialog, "null_summons")->isVisible());
    EXPECT_EQ(labelText(find(dialog, "null_training"), "text_lead"), text("DLT_MSG_assist_pt_buy_detail3"));
}

TEST_F(TownPurchaseDialogsTest, TheRubiesDecideBetweenConfirmationAndShortage) {
    // The price at level 2 is 100. Exactly 100 rubies lead to the question, 99 to the shortage
    // dialog with 1 missing.
    const struct {
        int rubies;
        bool confirms;
    } cases[] = {{100, true}, {99, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rubies);
        holdAssist(2, c.rubies);
        CsltAssistPointBuyCtrl* ctrl = pressBuy();
        ASSERT_NE(ctrl, nullptr);
        EXPECT_EQ(ctrl->getBuyDialog(), nullptr) << "the buy dialog is gone";
        if (c.confirms) {
            ASSERT_NE(ctrl->getConfirmDialog(), nullptr);
            EXPECT_EQ(ctrl->getLackDialog(), nullptr);
            // Both paths are ended through a button, as the controller removes itself after the
            // answer and the next round needs to create a new one.
            EXPECT_NE(labelText(ctrl->getConfirmDialog()->getRootWidget(), "dialog_text").find("100"),
                      std::string::npos)
                << "the price in the question";
            ASSERT_TRUE(answer(ctrl->getConfirmDialog(), "dialog_no"));
        } else {
            ASSERT_NE(ctrl->getLackDialog(), nullptr);
            EXPECT_EQ(ctrl->getConfirmDialog(), nullptr);
            EXPECT_EQ(numberIn(find(ctrl->getLackDialog(), "NC_number1"), UIUtil::kAmountName), "1")
                << "one ruby is missing";
            ASSERT_TRUE(press(ctrl->getLackDialog(), "dialog_Lack.dialog_close"));
            ASSERT_TRUE(waitFor([] { return CsltAssistPointBuyCtrl::mpInstance == nullptr; }));
        }
        // Neither path may change the player: the level stays and no ruby is taken before a yes.
        EXPECT_EQ(player->mAssistPtLevel, 2);
        EXPECT_EQ(player->getRubyCount(), c.rubies);
    }
    // Runs once after both cases, so a request sent late by either of them is still caught.
    pump.step(20);
    EXPECT_EQ(count("user/buyAssistPoint"), 0) << "no and a shortage send nothing";
}

TEST_F(TownPurchaseDialogsTest, YesPaysRaisesTheLevelAndSendsTheLevelBefore) {
    // At level 3 the step costs 30, so 45 rubies leave 15. The points go from 1 to 25, the maximum
    // of level 4, and not merely up by the difference.
    holdAssist(3, 45);
    CsltAssistPointBuyCtrl* ctrl = pressBuy();
    ASSERT_NE(ctrl, nullptr);
    EXPECT_TRUE(controller->isTapDisable()) << "the field takes no taps meanwhile";
    ASSERT_TRUE(answer(ctrl->getConfirmDialog(), "dialog_yes"));
    // Taps were blocked while the purchase was open and must be given back by the time the
    // controller is gone; otherwise the field would stay dead.
    EXPECT_FALSE(controller->isTapDisable());
    EXPECT_EQ(player->mAssistPtLevel, 4);
    EXPECT_EQ(player->getAssistPt(), 25) << "refilled to the new maximum";
    EXPECT_EQ(player->getRubyCount(), 15);
    // The player has already changed when the request goes out, so it is waited for separately. It
    // carries level 3, the one that was paid for, although the player now stands at 4.
    ASSERT_TRUE(waitFor([&] { return count("user/buyAssistPoint") == 1; }));
    EXPECT_EQ(lastAction("user/buyAssistPoint")["assistLevel"], 3);
}

TEST_F(TownPurchaseDialogsTest, AtTheTopLevelOnlyTheNoticeOpens) {
    // Level 4 is priced 0, so 1000 rubies change nothing. pressBuy() cannot be used because there
    // is no buy dialog to press.
    holdAssist(4, 1000);
    CsltAssistPointBuyCtrl* ctrl = CsltAssistPointBuyCtrl::create();
    ASSERT_NE(ctrl, nullptr);
    gui->addChild(ctrl);
    EXPECT_EQ(ctrl->getBuyDialog(), nullptr);
    ASSERT_NE(ctrl->getNoticeDialog(), nullptr);
    EXPECT_TRUE(controller->isTapDisable());
    ASSERT_TRUE(answer(ctrl->getNoticeDialog(), "dialog_ok"));
    EXPECT_FALSE(controller->isTapDisable());
    EXPECT_EQ(player->mAssistPtLevel, 4);
}

}  // namespace

// --- the challenge letter window

class ChallengeWindowTest : public TownDialogsTest {
protected:
    // Loads the letter table and brings the two player fields the window acts on into a known
    // state: letters waiting to be shown, and a window opened from nowhere special.
    void SetUp() override {
        TownDialogsTest::SetUp();
        ASSERT_TRUE(master->mMasterChallengeTicketArray.initWithJsonFile("MasterChallengeTicket.json"));
        player->mLeagueUseItem.mShowChallengeItem = 1;
        player->mChallengeWindowOrigin = 0;
    }
    // Letters 56 (two), 57 (none left) and 999 (not in the tables), class 3.
    static Json::Value letters(const std::string& rewards) {
        return parse(R"({"challengeItemList": [{"itemID": 56, "itemCount": 2}, {"itemID": 999, "itemCount": 1},
                                               {"itemID": 57, "itemCount": 0}], "class": 3, "rewardList": )" +
                     rewards + "}");
    }
    // The window on the answer, once it lists.
    UIChallengeTicketDialog* open(Json::Value answer, int err = 0) {
        // The answer is scripted before the window is created, because creating it starts the
        // request.
        server.script("challengeItem/Info", std::move(answer), err);
        UIChallengeTicketDialog* window = UIChallengeTicketDialog::create();
        if (!window) return nullptr;
        // Several tests read the window after it has closed itself. The reference is kept in held
        // until TearDown, so a failed ASSERT in between does not lose it.
        window->retain();
        held.push_back(window);
        // Success ends in the list state. A failed answer makes the window leave its parent
        // without listing, so that also ends the wait, and the caller tells the two apart.
        if (!waitFor([&] { return window->getState() == UIChallengeTicketDialog::STATE_LIST || !window->getParent(); }))
            return nullptr;
        return window;
    }
    static engine::ui::Widget* in(UIChallengeTicketDialog* w, const char* name) {
        return GUIBase::getChildByNameRec(w->getRootWidget(), name);
    }
    template <class D>
    D* openDialog() {
        // The last match is taken, since a dialog answered earlier in the same test may still be
        // among the children and the newest one was added after it.
        auto dialogs = gui->getChildrenOfType<D>();
        return dialogs.empty() ? nullptr : dialogs.back();
    }
    void TearDown() override {
        // Gives back the reference that open() took on each window, before the base tears the town
        // down.
        for (UIChallengeTicketDialog* w : held) w->release();
        TownDialogsTest::TearDown();
    }
    std::vector<UIChallengeTicketDialog*> held;
};

TEST_F(ChallengeWindowTest, TheAnswerReadsLenientlyAndOnlyWholeRewardPairs) {
    // A list that is not an array counts as empty, a class that is not a number as 1, and a field
    // of the wrong type as 0. A reward needs both its item and its number: in the fourth case 11
    // with 0 and 0 with 9 drop out, which leaves the single number 5.
    const struct {
        const char* text;
        size_t items;
        int firstItem, firstCount, leagueClass;
        std::vector<int> numbers;
    } cases[] = {
        {"{}", 0, 0, 0, 1, {}},
        {R"({"challengeItemList": {"itemID": 56}, "class": "4", "rewardList": []})", 0, 0, 0, 1, {}},
        {R"({"challengeItemList": [{"itemID": "56", "itemCount": 2.5}, {}], "class": 2})", 2, 0, 0, 2, {}},
        {R"({"challengeItemList": [{"itemID": 58}], "rewardList": {"item1": 11, "number1": 0, "item2": 40,
            "number2": 5, "item3": 0, "number3": 9}})", 1, 58, 0, 1, {5}},
        {R"({"rewardList": {"item1": 11, "number1": 300, "item2": 40, "number2": 5, "item3": 1, "number3": 7}})", 0, 0,
         0, 1, {300, 5, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const UIChallengeTicketDialog::Answer a = UIChallengeTicketDialog::readAnswer(parse(c.text));
        ASSERT_EQ(a.items.size(), c.items);
        if (c.items) {
            EXPECT_EQ(a.items[0].itemID, c.firstItem);
            EXPECT_EQ(a.items[0].count, c.firstCount);
        }
        EXPECT_EQ(a.leagueClass, c.leagueClass);
        std::vector<int> numbers;
        for (const auto& r : a.rewards) numbers.push_back(r.number);
        EXPECT_EQ(numbers, c.numbers);
    }
    // The row's button name carries the item ID after the last underscore. An empty, signed, mixed
    // or ten-digit ending gives 0, as does a name of another button, so 0 can stand for "not a
    // letter".
    for (const auto& [name, id] : std::vector<std::pair<std::string, int>>{
             {"CstDlgChallenge.letterButton_56", 56}, {"CstDlgChallenge.letterButton_", 0},
             {"CstDlgChallenge.letterButton_5x", 0}, {"CstDlgChallenge.letterButton_1234567890", 0},
             {"CstDlgChallenge.letterButton_-3", 0}, {"CstDlgChallenge.dialog_close", 0}})
        EXPECT_EQ(UIChallengeTicketDialog::itemIDOfRow(name), id) << name;
}

TEST_F(ChallengeWindowTest, RowsStandATemplateApartSkippingUnknownLettersAndAnEmptyOneIsGreyAndDead) {
    UIChallengeTicketDialog* window = open(letters(R"({"item1": 11, "number1": 300})"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(count("challengeItem/Info"), 1);
    const auto& rows = window->getRows();
    // Three letters were answered. 999 has no record and is left out, while 57 keeps its row even
    // though none is left.
    ASSERT_EQ(rows.size(), 2u) << "letter 999 gets no row";
    engine::ui::Widget* templ = in(window, "CstDlgChallenge.null_template");
    ASSERT_NE(templ, nullptr);
    EXPECT_FALSE(templ->isVisible());
    const float w = templ->getSize().width;
    // Rows are placed by their centre after a margin of 8. With a template 100 wide they stand at
    // 58 and 158; had letter 999 used up a place, the second would be at 258.
    EXPECT_FLOAT_EQ(rows[0]->getPositionX(), 8.f + w / 2.f);
    EXPECT_FLOAT_EQ(rows[1]->getPositionX(), 8.f + w / 2.f + w) << "the unknown letter takes no place";
    // The container must offer at least three template widths after the margin, or 308 with a
    // width of 100, although two rows stand in it.
    EXPECT_GE(window->getScrollView()->getInnerContainerSize().width, 8.f + 3.f * w);
    EXPECT_EQ(rows[0]->getName(), "CstDlgChallenge.letterButton_56");
    EXPECT_EQ(labelText(rows[0], "text_title"), text("ITEM_NAME_56"));
    // The text speaks of using one letter, even though the player holds two of them.
    EXPECT_EQ(labelText(rows[0], "text_price"), UIUtil::formatText(text("TEXT_USE_NUM"), {1}));
    auto* factor = dynamic_cast<GUIFont*>(GUIBase::getChildByNameRec(rows[0], "number"));
    ASSERT_NE(factor, nullptr);
    EXPECT_STREQ(factor->getStringValue(), "110");
    EXPECT_EQ(rows[0]->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(rows[1]->getColor(), engine::Color3B(128, 128, 128));
    // The row loses the name part by which a press is recognised. The grey colour is just for the
    // eye; the changed name is what keeps the letter from being chosen.
    EXPECT_EQ(rows[1]->getName().find("letterButton_"), std::string::npos) << "not to be chosen";

    release("CstDlgChallenge.letterButton_57");
    EXPECT_EQ(openDialog<UIBuyLuckyEggDialog>(), nullptr) << "the empty letter opens nothing";
    EXPECT_EQ(window->getState(), UIChallengeTicketDialog::STATE_LIST);
}

TEST_F(ChallengeWindowTest, OneRewardFillsTheFirstPanelTwoOrMoreTheSecondAndNoneShowsThePlainFrame) {
    // The panel depends on the number of whole reward pairs. A third pair is read but has no place
    // in the second panel, so the expected texts do not change. A pair with number 0 does not
    // count, which leads back to the plain frame.
    const struct {
        const char* rewards;
        const char* panel;  // null: the plain frame
        const char* medals;
        const char* dango;
    } cases[] = {
        {R"({"item1": 11, "number1": 300})", "icon_league_reward1", "x300", nullptr},
        {R"({"item1": 11, "number1": 300, "item2": 40, "number2": 5})", "icon_league_reward2", "x300", "x5"},
        {R"({"item1": 11, "number1": 300, "item2": 40, "number2": 5, "item3": 1, "number3": 9})",
         "icon_league_reward2", "x300", "x5"},
        {R"({"item1": 11, "number1": 0})", nullptr, nullptr, nullptr},
        {"{}", nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rewards);
        UIChallengeTicketDialog* window = open(letters(c.rewards));
        ASSERT_NE(window, nullptr);
        engine::ui::Widget* plain = in(window, "frame_text");
        engine::ui::Widget* classFrame = in(window, "frame_text2");
        // The two frames exclude each other, so both are checked in every case.
        EXPECT_EQ(plain->isVisible(), c.panel == nullptr);
        EXPECT_EQ(classFrame->isVisible(), c.panel != nullptr);
        EXPECT_EQ(labelText(plain, "text_title"), text("CHALLENGE_LETTER_WINDOW_TITLE"));
        for (const char* name : {"icon_league_reward1", "icon_league_reward2"})
            EXPECT_EQ(in(window, name)->isVisible(), c.panel && std::string(name) == c.panel) << name;
        if (c.panel) {
            engine::ui::Widget* panel = in(window, c.panel);
            EXPECT_EQ(labelText(panel, "num_medal"), c.medals);
            if (c.dango) {
                EXPECT_EQ(labelText(panel, "num_dango"), c.dango);
            }
            EXPECT_EQ(labelText(panel, "text_title_reward"), text("RANKING_TOP_REWARD"));
            EXPECT_EQ(labelText(classFrame, "text_title_class"), text("CHALLENGE_CLASS"));
        }
        // Ends this case's window, so that the next round starts with a new one and a new answer.
        window->close();
    }
}

TEST_F(ChallengeWindowTest, NoToTheDeclineReturnsToTheListSendingNothingAndYesDeclinesOnce) {
    // The decline gets a scripted answer even though the first half of the test expects none to be
    // sent; the second half needs it.
    server.script("challengeItem/notUse", Json::Value(Json::objectValue));
    UIChallengeTicketDialog* window = open(letters("{}"));
    ASSERT_NE(window, nullptr);
    release("CstDlgChallenge.dialog_close");
    EXPECT_EQ(window->getState(), UIChallengeTicketDialog::STATE_DECLINE);
    // The window is merely hidden while the question is open. It must stay attached, since a no
    // brings the same window back.
    EXPECT_FALSE(window->isVisible());
    CslTown::UITextDialog* question = openDialog<CslTown::UITextDialog>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getDialogID(), "DLT_MSG_challenge_letter_none2");
    // A letter is pressed although the window is hidden. Input goes by name, so it is the window's
    // state that has to turn it away.
    release("CstDlgChallenge.letterButton_56");
    EXPECT_EQ(openDialog<UIBuyLuckyEggDialog>(), nullptr) << "no taps while the question is open";
    ASSERT_TRUE(press(question, "CstDlgTxt.dialog_no"));
    EXPECT_EQ(window->getState(), UIChallengeTicketDialog::STATE_LIST);
    EXPECT_TRUE(window->isVisible());
    EXPECT_NE(window->getParent(), nullptr);
    pump.step(10);
    EXPECT_EQ(count("challengeItem/notUse"), 0);
    // The flag stays at 1 after a no: the letters are still waiting to be decided.
    EXPECT_EQ(player->mLeagueUseItem.mShowChallengeItem, 1);

    release("CstDlgChallenge.dialog_close");
    question = openDialog<CslTown::UITextDialog>();
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(press(question, "CstDlgTxt.dialog_yes"));
    // The window is gone and the flag is cleared as soon as the yes has been taken. The request is
    // only waited for afterwards, so the window does not depend on its answer.
    EXPECT_EQ(window->getParent(), nullptr);
    EXPECT_EQ(UIChallengeTicketDialog::mpInstance, nullptr);
    EXPECT_EQ(player->mLeagueUseItem.mShowChallengeItem, 0);
    ASSERT_TRUE(waitFor([&] { return count("challengeItem/notUse") == 1 && idle(); }));
}

TEST_F(ChallengeWindowTest, AUsedLetterIsSentWithItsEffectAndTheWindowGoesOnceItSucceeded) {
    server.script("item/useItem", Json::Value(Json::objectValue));
    // Two letters are held by the player too, so the count after use can be checked: one of the
    // two must remain.
    setPlayer(R"({"item": [{"itemID": 56, "count": 2}]})");
    UIChallengeTicketDialog* window = open(letters("{}"));
    ASSERT_NE(window, nullptr);
    release("CstDlgChallenge.letterButton_56");
    EXPECT_EQ(window->getState(), UIChallengeTicketDialog::STATE_CONFIRM);
    UIBuyLuckyEggDialog* confirm = openDialog<UIBuyLuckyEggDialog>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getDialogID(), "DLT_MSG_use_challenge_letter");
    // Refusing the confirmation leads back to the list, from where the same letter can be chosen
    // again.
    ASSERT_TRUE(press(confirm, "CstDlgTxt.dialog_no"));
    EXPECT_EQ(window->getState(), UIChallengeTicketDialog::STATE_LIST);
    pump.step(5);
    EXPECT_EQ(count("item/useItem"), 0);

    release("CstDlgChallenge.letterButton_56");
    confirm = openDialog<UIBuyLuckyEggDialog>();
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(press(confirm, "CstDlgTxt.dialog_yes"));
    // Set as soon as the yes has been taken, before the answer to the request is waited for.
    EXPECT_TRUE(player->mSendUseItem.mKick) << "the effect flag";
    // Unlike a decline, a use keeps the window until the request has succeeded.
    ASSERT_TRUE(waitFor([&] { return !window->getParent(); }));
    const Json::Value used = lastAction("item/useItem");
    EXPECT_EQ(used["itemID"], 56);
    EXPECT_FALSE(used.isMember("fastFriendTraining"));
    EXPECT_EQ(player->mLeagueUseItem.mShowChallengeItem, 0);
    EXPECT_EQ(player->getItemCount(56), 1);
    // Closing after a use must not be taken for a decline, or the server would be told both.
    EXPECT_EQ(count("challengeItem/notUse"), 0);
}

TEST_F(ChallengeWindowTest, AFailedAnswerShowsTheConnectionErrorAndClosesWithoutDeclining) {
    UIChallengeTicketDialog* window = open(Json::Value(Json::objectValue), 500);
    // The pointer is still valid because open() holds a reference; the window itself has already
    // left gui.
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getParent(), nullptr);
    EXPECT_EQ(UIChallengeTicketDialog::mpInstance, nullptr);
    auto errors = gui->getChildrenOfType<ErrorDialog>();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]->getDialogID(), "DLT_ERR_CONNECT");
    pump.step(10);
    // A failed answer is no decision by the player. Nothing may be declined, and the flag stays
    // set.
    EXPECT_EQ(count("challengeItem/notUse"), 0);
    EXPECT_EQ(player->mLeagueUseItem.mShowChallengeItem, 1) << "the letters wait for the next time";
}

TEST_F(ChallengeWindowTest, FromTheRankingTheFrameIsPutAwayAndRestoredAndTheOriginReset) {
    CslTownBasisWindow* frame = CslTownBasisWindow::create();
    ASSERT_NE(frame, nullptr);
    // The frame has to be in gui and open before the window is created, as the window looks for it
    // and puts it away.
    frame->addTo(gui, 10);
    frame->open(true, true, true);
    player->mChallengeWindowOrigin = UIChallengeTicketDialog::ORIGIN_RANKING;
    // The HUD is opened first so that its being closed afterwards is a change and not its former
    // state.
    hud->open();
    UIChallengeTicketDialog* window = open(letters("{}"));
    ASSERT_NE(window, nullptr);
    // Hiding the frame is not enough: its touches are switched off as well, or it would catch them
    // unseen, and its background is a separate node with its own visibility.
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(frame->isFrameTouchEnabled());
    EXPECT_FALSE(frame->getBackgroundNode()->isVisible());
    window->close();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->isFrameTouchEnabled());
    EXPECT_TRUE(frame->getBackgroundNode()->isVisible());
    EXPECT_FALSE(hud->isOpen()) << "the ranking window shows without the HUD";
    // The origin is used up by one window. If it stayed, the next one would restore a frame it had
    // not put away.
    EXPECT_EQ(player->mChallengeWindowOrigin, 0);

    // From the battle-entry top the window stands in the frame with its back key off.
    player->mChallengeWindowOrigin = UIChallengeTicketDialog::ORIGIN_ENTRY_TOP;
    window = open(letters("{}"));
    ASSERT_NE(window, nullptr);
    // From here the window is a child of the frame and not of gui. The frame's back key is off
    // meanwhile, so that it cannot close the frame underneath the window.
    EXPECT_EQ(window->getParent(), frame);
    EXPECT_FALSE(frame->isKeyBackEnabled());
    window->close();
    EXPECT_TRUE(frame->isKeyBackEnabled());
    // The two origins end differently: the ranking is left without the HUD, while after the
    // battle-entry top it is open again.
    EXPECT_TRUE(hud->isOpen());
    EXPECT_EQ(player->mChallengeWindowOrigin, 0);
}
