// The group chat controller against the development server's rooms: how a
// chat opens, the room view's presses (new room, send, leave, invite, the
// member list and its switches), the battle buttons, the hand-over to the
// bar, the way out of a failed room list, the host's tools (recruitment,
// applications, expel, appointment) and the search with its application.
#include "GroupChatKit.h"

#include <algorithm>

#include "CastleTown/BarTouchCtrl.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/MaintenanceInfo.h"
#include "Chat/ChatCtrl.h"
#include "Chat/UIChatFriendList.h"
#include "Chat/UIChatGroupMenu.h"
#include "Chat/UIChatRecruitmentDetail.h"
#include "Chat/UIChatRecruitmentSetting.h"
#include "Chat/UIChatSearchList.h"
#include "Chat/UIChatSetting.h"
#include "Chat/UIFriendDetail.h"
#include "ChatRooms.h"
#include "DevGameServer.h"
#include "GUI/InputManager.h"
#include "GUI/UIDialogBase.h"
#include "Util/SaveData.h"

namespace chattest {
namespace {

bool ChatRooms_has(const std::vector<unsigned>& ids, unsigned id) { return devserver::ChatRooms::has(ids, id); }

using CslTown::ChatCtrl;
using CslTown::UIChatFriendList;


// Two servers stand behind these tests. Those that call useDevServer() talk to the development
// server in dev and read its traffic with devSent(); the others script answers on the inherited
// server. A test must use one side consistently, because a request sent to dev does not show up in
// what the other side recorded.
class ChatCtrlTest : public ChatScreenTest {
protected:
    void SetUp() override {
        // The fixture's own connection stays idle; the chat makes its own.
        ChatScreenTest::SetUp();
        // The maintenance flags sit in a singleton and outlive a test. Without the clear, a test
        // that set mbBattleMainte and stopped early would leave the battle buttons disabled for
        // the next one.
        MaintenanceInfo::getInstance()->clear();
        // The last room is read from save data when a chat is created with room 0. A room left
        // over from an earlier test would make such a chat open in the room view instead of the
        // selection.
        Util::SaveData::remove(ChatCtrl::kSaveRecord);
        // Status 3 marks the friends the lists offer. DELL, at status 2, gets no plate in the
        // new-room list, and the same user 200020 serves later as an applicant, so its status
        // matters to several tests.
        setFriends(R"([{"userID": 200001, "name": "ALDER", "status": 3}, {"userID": 200002, "name": "BRIAR", "status": 3},
                       {"userID": 200003, "name": "CEDAR", "status": 3}, {"userID": 200020, "name": "DELL", "status": 2}])");
    }
    // A test that stops at a failed ASSERT leaves its chat attached. The chat is taken off and a
    // frame is run before the base fixture goes down, so that the chat does not outlast the screen
    // it was added to.
    void TearDown() override {
        if (ChatCtrl* chat = ChatCtrl::mpInstance) chat->removeFromParent();
        pump.step(1);
        ChatScreenTest::TearDown();
    }
    // The development server's rooms for the chat player (CEDAR a friend).
    void useDevServer() {
        // An ASSERT in a helper returns from the helper alone, so the test goes on after a failed
        // start; the failure is still recorded with the server's error text.
        std::string error;
        ASSERT_TRUE(dev.start(GAME_SERVER_SAMPLES_DIR, 1, error)) << error;
        Util::HttpManager::getInstance()->setDomain(dev.game().domain());
        // The room data is shared with the server's own handling of requests, so it is touched
        // under its mutex. The guard lasts to the end of the function, which makes no request that
        // would need the same lock.
        std::lock_guard<std::mutex> lock(dev.chatRooms().mutex);
        dev.chatRooms().follow("returning", kMe);
    }
    // Replaces the friend list: the old array is released first, then the given JSON array is
    // wrapped in an object, since initArray looks the list up by key and takes each entry's id
    // from "userID".
    void setFriends(const std::string& list) {
        player->mFriends.releaseArray();
        player->mFriends.initArray(parse("{\"list\": " + list + "}"), "list", "userID");
    }
    // Adds the chat to the GUI and opens it. Returning a value rules out ASSERT here, so a null
    // chat is recorded with EXPECT and handed back as null for the caller to check.
    ChatCtrl* openChat(ChatCtrl* chat) {
        EXPECT_NE(chat, nullptr);
        if (!chat) return nullptr;
        gui->addChild(chat);
        chat->open(false);
        return chat;
    }
    // Looks for exactly this step. A chat that has already gone on to a later one does not satisfy
    // the wait, so pass the step in which the chat comes to rest, not one it merely goes through.
    bool waitStep(ChatCtrl* chat, int step) {
        return waitFor([&] { return chat->getStep() == step; });
    }
    // Sends the end of a touch without running a frame. Tests that need to count the frames after
    // a press themselves use this; the others use press().
    static void release(const std::string& name) {
        InputManager::getInstance()->touchEvent(name, InputManager::TOUCH_EVENT_ENDED);
    }
    // The touch itself only leaves a result on the screen; the two frames give the controller time
    // to pick it up. Checks made directly after a press rely on them.
    void press(const std::string& name) {
        release(name);
        pump.step(2);
    }
    // The chat at its room view of that room.
    ChatCtrl* openRoom(uint64_t roomID) {
        // The wait is an EXPECT, so the chat is returned even when the room view was not reached.
        // A non-null result therefore does not prove that the room opened.
        ChatCtrl* chat = openChat(ChatCtrl::create(*town, roomID));
        EXPECT_TRUE(waitStep(chat, ChatCtrl::STEP_CHAT_MAIN));
        return chat;
    }
    // A temporary message is the player's own line, shown from the press until the server's answer
    // brings the real one. Finding one means a send is being shown that has not been answered yet.
    bool hasTemporary(const ChatCtrl* chat) const {
        for (const auto& w : chat->getRoomScreen()->getMessageWidgets())
            if (w.temporary) return true;
        return false;
    }
    // The actions the development server has had with that path, oldest first.
    std::vector<Json::Value> devSent(const std::string& act) {
        // One envelope can carry several actions, so the actions are counted, not the envelopes.
        // The list covers the whole life of the server: tests that loop take the size first and
        // compare with that size plus one.
        std::vector<Json::Value> out;
        for (const testkit::GameEnvelope& e : dev.game().envelopes())
            for (const Json::Value& a : e.actions())
                if (a["act"].asString() == act) out.push_back(a);
        return out;
    }
    // From the room selection through the group menu to the new-room list.
    UIChatFriendList* openNewRoomList(ChatCtrl* chat) {
        // Gives null when the selection or the group menu is not reached. The last step is checked
        // without a wait, because the new-room list opens within the two frames of the press, with
        // no answer needed from the server.
        if (!chat || !waitStep(chat, ChatCtrl::STEP_SEL_GRP)) return nullptr;
        press("CsltChatTop.chat_buton");
        if (!waitStep(chat, ChatCtrl::STEP_GROUP_MENU)) return nullptr;
        press("ChatGroupMenu.frame1_button");
        EXPECT_EQ(chat->getStep(), ChatCtrl::STEP_MAKE_GRP);
        return chat->getListScreen();
    }
    // A dialog pointer can be set while the dialog is no longer on screen; having a parent is what
    // shows that it is still attached.
    static bool isDialogOpen(const UIDialogBase* dialog) { return dialog && dialog->getParent(); }
    // The sample room the player hosts (three others), at its host settings.
    ChatCtrl* openHostSettings() {
        // Goes through the room view, since the host button sits there. Room 1001 must have the
        // player as its host, which the development server's sample data provides.
        ChatCtrl* chat = openRoom(1001);
        if (!chat) return nullptr;
        press("CsltChatTop.host_chat_button");
        EXPECT_TRUE(waitStep(chat, ChatCtrl::STEP_HOST_SETTING));
        EXPECT_NE(chat->getHostSetting(), nullptr);
        return chat;
    }
    // The recruitment settings filled in and confirmed, up to the detail to start it.
    void fillRecruitment(ChatCtrl* chat, bool classRange) {
        ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_RECRUITMENT_SETTING));
        ASSERT_NE(chat->getRecruitmentSetting(), nullptr);
        // Starts from the values the chat already edits, so the room id and name it filled in are
        // kept; building fresh parameters here would lose them.
        CslTown::ChatRecruitmentParams p = chat->getEditedRecruitment();
        p.title = "Weekend raids";
        p.body = "Join us";
        p.styleType = 2;
        p.activeTimeType = 3;
        p.leagueClassRangeSet = classRange;
        p.leagueClassMin = 2;
        p.leagueClassMax = 3;
        // The strength bounds are given real numbers while their range is switched off. This is
        // what lets the caller see that 1000 and 3000 are dropped and 0 and 0 are sent instead,
        // whereas the class bounds 2 and 3 go out as they are.
        p.tsuyoPtRangeSet = false;
        p.tsuyoPtMin = 1000;
        p.tsuyoPtMax = 3000;
        chat->getRecruitmentSetting()->setup(p);
        press("ChatRecruitmentSetting.chat_ok_button");
        ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_RECRUITMENT_START_DETAIL));
    }
    void setApplicants(std::vector<unsigned> ids) {
        // Changes the applicants on the server's side, under its mutex. To be seen by a chat it
        // has to come before the host settings or the applicant list are asked for.
        std::lock_guard<std::mutex> lock(dev.chatRooms().mutex);
        dev.chatRooms().rooms[1001].applicants = std::move(ids);
    }
    std::vector<unsigned> serverMembers(uint64_t room) {
        // Returns a copy made under the lock, so the caller can search it afterwards without
        // holding the mutex against the server.
        std::lock_guard<std::mutex> lock(dev.chatRooms().mutex);
        return dev.chatRooms().rooms[room].members;
    }
    // From the host settings to the detail page of that applicant.
    void openApplicant(ChatCtrl* chat, unsigned userID) {
        // The applicant list needs an answer from the server and is waited for. The detail page
        // opens within the press itself, so its step is checked at once; waiting there would hide
        // a delay.
        press("CsltChatFrLst.btn_gc_list");
        ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_ADMISSION));
        ASSERT_NE(chat->getAdmissionList(), nullptr);
        press("CsltChatFrLst.dtl" + std::to_string(userID));
        ASSERT_EQ(chat->getStep(), ChatCtrl::STEP_WAIT_ADMISSION_DETAIL);
        ASSERT_NE(chat->getFriendCtrl(), nullptr);
        // The page's type is a static member shared by the detail pages, not part of this one
        // page. It has to say applicant here for the admit and refuse buttons pressed next to be
        // the right ones.
        EXPECT_EQ(CslTown::UIFriendDetail::sType, CslTown::UIFriendDetail::DETAIL_TYPE_APPLICANT);
        EXPECT_EQ(chat->getDetailUserID(), static_cast<int>(userID));
    }
    // The detail page's admit or refuse button and its confirmation.
    void answerApplicant(bool admit) {
        // Both buttons lead to the same confirmation dialog, so the choice lies in this first
        // press and the yes that follows only confirms it.
        press(admit ? "FriendDetail.admission_ok_button" : "FriendDetail.admission_no_button");
        confirm("CstDlgFriend.dialog_yes");
    }
    // A dialog's button once the dialog has opened.
    void confirm(const std::string& name) {
        // The ten frames let the dialog finish opening before its button is pressed; press() by
        // itself would send the touch at once.
        pump.step(10);
        press(name);
    }
    static std::string dialogText(UIDialogBase* dialog) {
        // A missing dialog yields a text no real dialog is expected to show, so a comparison fails
        // with a readable message instead of following a null pointer.
        return dialog ? testkit::labelText(dialog, "dialog_text") : "<none>";
    }

    // The fake server's rooms: 1001 and the big room number their lines
    // alike, as rooms do; a poll of 1001 brings line 900 late.
    void scriptRooms() {
        // Both rooms number their lines from 1, so a message id alone cannot tell whose line it
        // is. The castle answers with 1, 2 and 3 and the big room with 1 and 2: a castle line that
        // leaks into the other room shows up as an extra or foreign id.
        server.scriptWith("bar/chatRoomGetMessageFirst", [this](const Json::Value& a) {
            testkit::ActionScript s;
            const bool big = a["chatRoomID"].asUInt64() == kBigRoom;
            s.response = parse("{\"messageList\": [" + message(1, 200001, big ? "night 1" : "castle 1", "2026-12-27 08:00:00") +
                               "," + message(2, 200001, big ? "night 2" : "castle 2", "2026-12-27 08:01:00") +
                               (big ? "" : "," + message(3, 200001, "castle 3", "2026-12-27 08:02:00")) + "]}");
            return s;
        });
        server.scriptWith("bar/chatRoomGetMessage", [this](const Json::Value& a) {
            testkit::ActionScript s;
            const bool castle = a["chatRoomID"].asInt() == 1001;
            s.response = parse(castle ? "{\"messageList\": [" + message(900, 200001, "late", "2026-12-27 09:00:00") + "]}"
                                      : std::string(R"({"messageList": []})"));
            s.delayMs = castle ? 400 : 0;
            return s;
        });
        testkit::ActionScript send;
        send.response = parse("[" + message(901, kMe, "mine", "2026-12-27 09:01:00") + "]");
        send.delayMs = 400;
        server.script("bar/chatRoomSetMessage", send);
    }
    std::vector<int> shownIDs(const ChatCtrl* chat) const {
        std::vector<int> ids;
        // Keeps the order of the widgets on screen, which puts the newest line first: the castle's
        // three lines read 3, 2, 1. Comparing whole vectors therefore checks the order as well as
        // the set.
        for (const auto& w : chat->getRoomScreen()->getMessageWidgets()) ids.push_back(w.messageID);
        return ids;
    }

    // Not started until useDevServer(). As a member of the fixture it is destroyed after TearDown
    // has run, so the server is still there while the chat is being taken down.
    devserver::DevGameServer dev;
};

// --- opening

TEST_F(ChatCtrlTest, AChatOpensAtTheRoomSelectionUnlessItsRoomIsStillHeld) {
    useDevServer();
    // Each row gives a way to create the chat and where it must come to rest. A room asked for by
    // id wins a place in the room view only if the player still holds it: 1001 opens, 777 falls
    // back to the selection with current room 0.
    const struct {
        const char* what;
        uint64_t roomID;     // the room asked for (0: the saved one)
        long long saved;     // -1: nothing saved
        bool withUser;
        int step;
        uint64_t current;
    } cases[] = {{"room 0, none saved", 0, -1, false, ChatCtrl::STEP_SEL_GRP, 0},
                 {"a room no longer held", 777, -1, false, ChatCtrl::STEP_SEL_GRP, 0},
                 {"for a friend", 0, -1, true, ChatCtrl::STEP_SEL_GRP, 0},
                 {"a room held", 1001, -1, false, ChatCtrl::STEP_CHAT_MAIN, 1001},
                 {"the saved room above 32 bits", 0, static_cast<long long>(kBigRoom), false, ChatCtrl::STEP_CHAT_MAIN,
                  kBigRoom},
                 {"an old save's low 32 bits of a small room", 0, 1001, false, ChatCtrl::STEP_CHAT_MAIN, 1001}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Util::SaveData::remove(ChatCtrl::kSaveRecord);
        // Two forms of save are tried. An id above 0x7fffffff does not fit a positive int and goes
        // through saveLastRoomID(); a smaller one, such as 1001, is written as the single int of
        // an old save, which loading must still accept.
        if (c.saved >= 0) {
            if (c.saved > 0x7fffffff) ChatCtrl::saveLastRoomID(static_cast<uint64_t>(c.saved));
            else Util::SaveData::setInt(ChatCtrl::kSaveRecord, ChatCtrl::kSaveKey, static_cast<int>(c.saved));
        }
        ChatCtrl* chat = openChat(c.withUser ? ChatCtrl::createWithUserID(*town, 200001)
                                             : ChatCtrl::create(*town, c.roomID));
        ASSERT_NE(chat, nullptr);
        // Waits for either resting place and compares afterwards. A chat that ends in the wrong
        // one is then reported with the step it reached, instead of as a plain timeout.
        ASSERT_TRUE(waitFor([&] {
            return chat->getStep() == ChatCtrl::STEP_SEL_GRP || chat->getStep() == ChatCtrl::STEP_CHAT_MAIN;
        }));
        EXPECT_EQ(chat->getStep(), c.step);
        EXPECT_EQ(chat->getCurrentRoomID(), c.current);
        ASSERT_NE(chat->getRoomScreen(), nullptr);
        if (c.step == ChatCtrl::STEP_CHAT_MAIN) {
            EXPECT_FALSE(chat->getRoomScreen()->getMessageWidgets().empty());
            EXPECT_TRUE(chat->getConnection()->isStartInterval()) << "the poll runs in the room view";
        } else {
            // At the selection no room is current, so there is nothing to poll; a running interval
            // here would ask for messages of room 0.
            EXPECT_FALSE(chat->getConnection()->isStartInterval());
        }
        // The next row needs a chat that reads the save afresh, so this one is removed and a frame
        // run before the following one is created.
        chat->removeFromParent();
        pump.step(1);
    }
}

// Follows one large id through the places where it could be cut to 32 signed bits: the button's
// name, the current room, the save record and the request of the membership check.
TEST_F(ChatCtrlTest, ChoosingARoomSavesItsWholeIDAndTheMembershipCheckCarriesIt) {
    useDevServer();
    ChatCtrl* chat = openChat(ChatCtrl::create(*town, 0));
    ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_SEL_GRP));
    press("CsltChatTop.grp" + std::to_string(kBigRoom));
    ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_CHAT_MAIN));
    EXPECT_EQ(chat->getCurrentRoomID(), kBigRoom);
    EXPECT_EQ(ChatCtrl::loadLastRoomID(), kBigRoom);
    // The member button: the check asks about the whole room.
    press("CsltChatTop.member_chat_button");
    ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_MEMBER_LIST));
    // The last check is the one looked at, since entering the room may have led to checks of its
    // own before the member button was pressed.
    const std::vector<Json::Value> checks = devSent("bar/checkChatRoomMember");
    ASSERT_FALSE(checks.empty());
    EXPECT_EQ(checks.back()["chatRoomID"].asUInt64(), kBigRoom);
}

// --- the room view

TEST_F(ChatCtrlTest, EmptyInputSendsNothingAndBlanksSendWithoutATemporaryMessage) {
    useDevServer();
    ChatCtrl* chat = openRoom(1001);
    CslTown::UIChatTop* top = chat->getRoomScreen();
    // Counted before the first press, so that the empty press must leave the count alone and the
    // blanks must raise it by exactly one.
    const size_t before = devSent("bar/chatRoomSetMessage").size();
    press("CsltChatTop.send_button");
    EXPECT_EQ(devSent("bar/chatRoomSetMessage").size(), before) << "an empty box sends nothing";

    // Three blanks are not an empty input: they do go to the server, but no temporary line is
    // shown for them while the answer is out.
    top->getInputBox()->setText("   ");
    press("CsltChatTop.send_button");
    EXPECT_FALSE(hasTemporary(chat));
    ASSERT_TRUE(waitFor([&] { return devSent("bar/chatRoomSetMessage").size() == before + 1; }));

    // The send of the blanks must be over first. Otherwise the next press would fall into a send
    // still under way, and the temporary line could not be tied to "Hello castle".
    ASSERT_TRUE(waitFor([&] { return !chat->getConnection()->isSendingMsg(); }));
    top->getInputBox()->setText("Hello castle");
    release("CsltChatTop.send_button");
    pump.step(2);
    EXPECT_TRUE(hasTemporary(chat)) << "shown while the send is out";
    ASSERT_TRUE(waitFor([&] { return !chat->getConnection()->isSendingMsg(); }));
    pump.step(1);
    EXPECT_FALSE(hasTemporary(chat)) << "the answer brings the real line";
    EXPECT_EQ(devSent("bar/chatRoomSetMessage").back()["message"].asString(), "Hello castle");
    EXPECT_EQ(top->getInputBox()->getText(), "");
}

TEST_F(ChatCtrlTest, ANewRoomPressWhileARequestIsOutWaitsInTheChat) {
    useDevServer();
    ChatCtrl* chat = openRoom(1001);
    // Called straight on the connection, so a request is under way that the chat did not start for
    // this press. The chat has to hold the press back until the connection is free.
    chat->getConnection()->getGroupChatInfo();  // a request in flight
    ASSERT_TRUE(chat->getConnection()->isConnecting());
    release("CsltChatTop.chat_buton");
    pump.step(1);
    EXPECT_EQ(chat->getStep(), ChatCtrl::STEP_CHAT_MAIN);
    EXPECT_EQ(chat->getGroupMenu(), nullptr);
    // Read with false, which leaves the result in place: the wait below still reaches the group
    // menu. If the read used the result up, the press would be lost and the menu would never open.
    EXPECT_EQ(chat->getRoomScreen()->getResult(false), CslTown::UIChatTop::RESULT_GROUP_MENU) << "kept for later";
    ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_GROUP_MENU));
    EXPECT_NE(chat->getGroupMenu(), nullptr);
    EXPECT_FALSE(chat->getConnection()->isStartInterval()) << "the poll stops outside the room view";
}

// The flag is set before the chat opens, so the first build of the room view already has to
// respect it. The plain battle button stays but takes no touch, while the league, free and
// tournament buttons are hidden.
TEST_F(ChatCtrlTest, BattleMaintenanceDisablesTheBattleButtonsWhateverTheTeam) {
    useDevServer();
    MaintenanceInfo::getInstance()->mbBattleMainte = true;
    ChatCtrl* chat = openRoom(1001);
    engine::ui::Widget* root = chat->getRoomScreen()->getRootWidget();
    engine::ui::Widget* battle = GUIBase::getChildByNameRec(root, "CsltChatTop.battle_button");
    ASSERT_NE(battle, nullptr);
    EXPECT_FALSE(battle->isTouchEnabled());
    for (const char* name : {"CsltChatTop.league_button", "CsltChatTop.free_button", "CsltChatTop.tournament_button"}) {
        engine::ui::Widget* b = GUIBase::getChildByNameRec(root, name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_FALSE(b->isVisible()) << name;
    }
    MaintenanceInfo::getInstance()->mbBattleMainte = false;
    // The same open chat must notice the end of maintenance within two frames; the button state is
    // worked out again while the room is shown, not just when it opens.
    pump.step(2);
    EXPECT_TRUE(battle->isTouchEnabled()) << "the plain battle button once maintenance ends";
}

TEST_F(ChatCtrlTest, TheHostLeavesOnlyWhenAloneAndALeaveGoesBackToTheRoomSelection) {
    useDevServer();
    // 1001's host is the player, with three others.
    ChatCtrl* chat = openRoom(1001);
    // With three others in the room the host gets a notice, and neither the step changes nor a
    // confirmation dialog opens. This shows that the refusal is made before anything is asked of
    // the player.
    press("CsltChatTop.leave_chat_button");
    EXPECT_EQ(chat->getStep(), ChatCtrl::STEP_CHAT_MAIN);
    EXPECT_EQ(chat->getDialog(), nullptr);
    EXPECT_FALSE(dialogs().empty()) << "refused with a notice";
    chat->removeFromParent();
    pump.step(1);

    // A room of the player alone.
    {
        // The guard is confined to this block. The chat opened next needs the server to answer,
        // and the server could not get at its rooms while the test still held the mutex.
        std::lock_guard<std::mutex> lock(dev.chatRooms().mutex);
        ASSERT_NE(dev.chatRooms().create("Solo", kMe, {}), nullptr);
    }
    chat = openChat(ChatCtrl::create(*town, 0));
    ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_SEL_GRP));
    // The server picks the id when the room is created, so it is looked up by name in the list the
    // chat has just loaded. Zero stands for not found and is checked before the id is used in a
    // button name.
    uint64_t solo = 0;
    for (const CslTown::GroupChatInfo* r : player->mGroupChats)
        if (r->mName == "Solo") solo = r->mChatRoomID;
    ASSERT_NE(solo, 0u);
    press("CsltChatTop.grp" + std::to_string(solo));
    ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_CHAT_MAIN));
    press("CsltChatTop.leave_chat_button");
    ASSERT_EQ(chat->getStep(), ChatCtrl::STEP_WAIT_CNFM_LEAVE);
    ASSERT_TRUE(isDialogOpen(chat->getDialog()));
    press("CstDlgTxt.dialog_yes");
    ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_SEL_GRP));
    // Once the leave is answered, the room must be gone from the player's own list too, and the
    // current room is back to 0. A stale entry would still offer a room the player has left.
    EXPECT_EQ(player->mGroupChats.findByID(solo), nullptr);
    EXPECT_EQ(chat->getCurrentRoomID(), 0u);
    const std::vector<Json::Value> leaves = devSent("bar/removeChatRoomMember");
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(leaves[0]["chatRoomID"].asUInt64(), solo);
    // Leaving is sent as the removal of a member, with the player's own id in the list.
    EXPECT_EQ(leaves[0]["member"][0].asUInt(), kMe);
}

// --- the lists

TEST_F(ChatCtrlTest, ANewRoomWithTwoFriendsThenAnInvitationAndANotificationSwitchedOff) {
    useDevServer();
    ChatCtrl* chat = openChat(ChatCtrl::create(*town, 0));
    UIChatFriendList* list = openNewRoomList(chat);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getListType(), UIChatFriendList::LIST_TYPE_CREATE);
    EXPECT_EQ(list->getGroupName(), "群组3") << "the name format with the next room's number";
    EXPECT_NE(list->getPlate(200003), nullptr);
    EXPECT_EQ(list->getPlate(200020), nullptr) << "a request is no friend";
    press("CsltChatFrLst.fri200001");
    press("CsltChatFrLst.fri200002");
    press("CsltChatFrLst.chat_start_button");
    ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_CHAT_MAIN));
    const std::vector<Json::Value> creates = devSent("bar/chatRoomCreate");
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_EQ(creates[0]["roomName"].asString(), "群组3");
    // Comparing the styled text makes the order count: the friends in the order they were pressed,
    // then the player. The room therefore starts with three members, which the count below
    // confirms.
    EXPECT_EQ(creates[0]["member"].toStyledString(), parse("[200001, 200002, 100001]").toStyledString());
    const uint64_t room = chat->getCurrentRoomID();
    ASSERT_NE(player->mGroupChats.findByID(room), nullptr);
    EXPECT_EQ(player->mGroupChats.findByID(room)->mMemberCount, 3);

    // The invitation offers the one friend outside the room.
    press("CsltChatTop.invite_chat_button");
    ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_ADD_MEMBER));
    list = chat->getListScreen();
    ASSERT_NE(list, nullptr);
    // ALDER came in with the creation and must not be offered again, while CEDAR, the friend left
    // outside, must have a plate.
    EXPECT_EQ(list->getPlate(200001), nullptr);
    ASSERT_NE(list->getPlate(200003), nullptr);
    EXPECT_FALSE(list->getDecideButton()->isTouchEnabled()) << "nobody checked yet";
    press("CsltChatFrLst.fri200003");
    EXPECT_TRUE(list->getDecideButton()->isTouchEnabled());
    press("CsltChatFrLst.member_plus_button");
    ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_CHAT_MAIN));
    const std::vector<Json::Value> adds = devSent("bar/addChatRoomMember");
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(adds[0]["member"].toStyledString(), parse("[200003]").toStyledString());
    // The invitation and the admission of an applicant use the same request. Zero marks a plain
    // invitation; the host test further down expects 1 for an admitted applicant.
    EXPECT_EQ(adds[0]["isChatRoomApplyAllow"].asUInt(), 0u);
    EXPECT_EQ(player->mGroupChats.findByID(room)->mMemberCount, 4);
    EXPECT_TRUE(chat->getConnection()->isStartInterval());

    // The member list: the message notification switched off.
    press("CsltChatTop.member_chat_button");
    ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_MEMBER_LIST));
    // The list screens are handed out through their common base type. The cast checks that the
    // member list is really the screen with the notification switches, whose rows are needed
    // below.
    auto* setting = dynamic_cast<CslTown::UIChatSetting*>(chat->getListScreen());
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->getRowCount(), 3);
    EXPECT_EQ(chat->getMembers().size(), 4u);
    EXPECT_EQ(setting->getPlate(kMe), nullptr) << "the player is not listed";
    ASSERT_TRUE(player->mGroupChats.findByID(room)->checkNotificationFlagByType(1u));
    press("CsltChatFrLst.button_on1");
    // Seeing the request is not enough, because the flag changes with the answer; the wait
    // therefore also asks for an idle connection before the flag is read.
    ASSERT_TRUE(waitFor([&] { return !devSent("bar/setChatRoomNotification").empty() && idle(); }));
    pump.step(1);
    EXPECT_FALSE(player->mGroupChats.findByID(room)->checkNotificationFlagByType(1u));
    EXPECT_EQ(devSent("bar/setChatRoomNotification")[0]["notification"].asUInt(), 2u);
    engine::ui::Widget* offSwitch = GUIBase::getChildByNameRec(setting->getRow(1), "CsltChatFrLst.button_off1");
    ASSERT_NE(offSwitch, nullptr);
    EXPECT_TRUE(offSwitch->isVisible()) << "refreshed after the answer";
    // Back: the room view with the poll again.
    frame->pushBack();
    pump.step(2);
    EXPECT_EQ(chat->getStep(), ChatCtrl::STEP_CHAT_MAIN);
    // Going back has to drop the list screen as well as change the step, and the poll, stopped
    // while the list was open, must run again or the room would show no new lines.
    EXPECT_EQ(chat->getListScreen(), nullptr);
    EXPECT_TRUE(chat->getConnection()->isStartInterval());
}

TEST_F(ChatCtrlTest, ABattleFromTheRoomHandsTheRoomToTheBarAndTheChatGoes) {
    useDevServer();
    ChatCtrl* chat = openRoom(1001);
    // The chat takes itself off its parent when it hands over, and that may release the last
    // reference. The extra one keeps it alive while its step, result and parent are read;
    // release() at the end gives it back.
    chat->retain();
    press("CsltChatTop.battle_button");
    ASSERT_TRUE(waitFor([&] { return chat->getStep() == ChatCtrl::STEP_DISABLE; }));
    EXPECT_EQ(chat->getResult(), ChatCtrl::RESULT_BATTLE);
    EXPECT_EQ(chat->getParent(), nullptr);
    EXPECT_FALSE(chat->getConnection()->isStartInterval());
    EXPECT_EQ(ChatCtrl::mpInstance, chat);
    chat->release();
}

// --- the host's tools

TEST_F(ChatCtrlTest, AHostRecruitsWithOnlyItsRangedBoundsAndAdmitsTheApplicantBackInTheChat) {
    useDevServer();
    ChatCtrl* chat = openHostSettings();
    ASSERT_NE(chat, nullptr);
    EXPECT_FALSE(chat->getRecruitmentHistory().valid) << "the room never recruited";
    // The room screen is hidden behind the host tools, not removed, so it can be shown again when
    // the applicant has been admitted.
    EXPECT_FALSE(chat->getRoomScreen()->isVisible());
    press("CsltChatFrLst.btn_gc_create");
    // No previous recruitment: the settings at once, the room filled in.
    ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_RECRUITMENT_SETTING));
    // No dialog is the point here: the question whether to reuse an earlier recruitment makes
    // sense only when one exists. The next test covers the other case.
    EXPECT_EQ(chat->getDialog(), nullptr);
    EXPECT_EQ(chat->getEditedRecruitment().chatRoomID, 1001u);
    EXPECT_EQ(chat->getEditedRecruitment().chatRoomName, "Castle friends");
    EXPECT_EQ(chat->getHostSetting(), nullptr);
    fillRecruitment(chat, true);
    ASSERT_NE(chat->getRecruitmentDetail(), nullptr);
    press("ChatRecruitmentDetail.chat_ok_button");
    ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_WAIT_RECRUITMENT_START_NOTICE));
    const std::vector<Json::Value> starts = devSent("bar/createChatRoomRecruit");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["leagueClassMin"].asInt(), 2);
    EXPECT_EQ(starts[0]["leagueClassMax"].asInt(), 3);
    EXPECT_EQ(starts[0]["tsuyoPtMin"].asInt(), 0) << "no strength range: no bounds";
    EXPECT_EQ(starts[0]["tsuyoPtMax"].asInt(), 0);
    EXPECT_EQ(dialogText(chat->getDialog()), "「Castle friends」开始招募成员了。");
    press("CstDlgTxt.dialog_ok");
    // Back at the host settings with the recruitment and the sample applicant.
    ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_HOST_SETTING));
    EXPECT_EQ(chat->getRecruitmentDetail(), nullptr);
    EXPECT_TRUE(chat->getRecruitmentInfo().valid);
    // The count arrives with the refreshed recruitment and is copied to the player's own room
    // entry, so both must say 1 for the single sample applicant.
    EXPECT_EQ(chat->getRecruitmentInfo().chatRoomApplyCount, 1);
    EXPECT_EQ(player->mGroupChats.findByID(1001)->mChatRoomApplyCount, 1);

    openApplicant(chat, 200020);
    answerApplicant(true);
    // The admitted applicant was the only one listed, so the chat goes back to the room and not to
    // an empty list. Idle is part of the condition because the step can change while requests are
    // still out.
    ASSERT_TRUE(waitFor([&] { return chat->getStep() == ChatCtrl::STEP_CHAT_MAIN && idle(); }));
    const std::vector<Json::Value> adds = devSent("bar/addChatRoomMember");
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(adds[0]["isChatRoomApplyAllow"].asUInt(), 1u);
    EXPECT_EQ(adds[0]["member"].toStyledString(), parse("[200020]").toStyledString());
    EXPECT_TRUE(ChatRooms_has(serverMembers(1001), 200020));
    EXPECT_TRUE(chat->getRoomScreen()->isVisible());
    EXPECT_TRUE(chat->getConnection()->isStartInterval());
    EXPECT_EQ(chat->getFriendCtrl(), nullptr);
    EXPECT_EQ(chat->getAdmissionList(), nullptr);
}

// The left button starts from blank settings, the right one takes over the previous title, and
// closing the question returns to the host settings. A null title marks the row in which no
// settings screen follows.
TEST_F(ChatCtrlTest, APreviousRecruitmentAsksFirstAndEachAnswerLeadsItsWay) {
    useDevServer();
    const struct {
        const char* button;
        int step;
        const char* title;  // of the edited recruitment
    } cases[] = {{"CstDlgTxt.dialog_left", ChatCtrl::STEP_RECRUITMENT_SETTING, ""},
                 {"CstDlgTxt.dialog_right", ChatCtrl::STEP_RECRUITMENT_SETTING, "Old raids"},
                 {"CstDlgTxt.dialog_close", ChatCtrl::STEP_HOST_SETTING, nullptr}};
    // A recruitment started and stopped: the server keeps it as the previous one.
    connect->createRecruitment([] {
        CslTown::ChatRecruitmentParams p;
        p.chatRoomID = 1001;
        p.title = "Old raids";
        p.body = "Before";
        p.styleType = 1;
        p.activeTimeType = 1;
        return p;
    }());
    ASSERT_TRUE(waitSent("bar/createChatRoomRecruit", 0) && waitFor([&] { return idle(); }));
    // Stopping is what turns the running recruitment into a previous one. It is sent after the
    // creation has been answered, since before that the server has nothing to stop.
    connect->stopRecruitment(1001);
    ASSERT_TRUE(waitFor([&] { return !devSent("bar/stopChatRoomRecruit").empty() && idle(); }));
    // The three rows share the one server. None of them starts a recruitment, so the stopped one
    // is still the previous one each time the host settings are opened again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ChatCtrl* chat = openHostSettings();
        ASSERT_NE(chat, nullptr);
        EXPECT_TRUE(chat->getRecruitmentHistory().valid);
        press("CsltChatFrLst.btn_gc_create");
        ASSERT_EQ(chat->getStep(), ChatCtrl::STEP_WAIT_RECRUITMENT_HISTORY_CONFIRM);
        ASSERT_TRUE(isDialogOpen(chat->getDialog()));
        press(c.button);
        ASSERT_TRUE(waitStep(chat, c.step));
        if (c.title) {
            EXPECT_EQ(chat->getEditedRecruitment().title, c.title);
            // Name and id must be those of the room for blank and for reused settings alike; the
            // earlier recruitment supplies the wording, not the room.
            EXPECT_EQ(chat->getEditedRecruitment().chatRoomName, "Castle friends");
            EXPECT_EQ(chat->getEditedRecruitment().chatRoomID, 1001u);
            EXPECT_NE(chat->getRecruitmentSetting(), nullptr);
        } else {
            EXPECT_NE(chat->getHostSetting(), nullptr);
            EXPECT_EQ(chat->getHostSetting()->getMode(), 0);
        }
        chat->removeFromParent();
        pump.step(1);
    }
}

TEST_F(ChatCtrlTest, ARefusalGoesBackToTheApplicantsOnlyWhenTwoOrMoreWereListed) {
    useDevServer();
    // What decides is how many were listed when the page was opened. With 200020 and 200021
    // listed, refusing one leaves one and the list returns; with 200021 alone nobody is left and
    // the chat goes to the room.
    const struct {
        std::vector<unsigned> applicants;
        int step;
        size_t left;
    } cases[] = {{{200020, 200021}, ChatCtrl::STEP_ADMISSION, 1}, {{200021}, ChatCtrl::STEP_CHAT_MAIN, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.applicants.size());
        setApplicants(c.applicants);
        ChatCtrl* chat = openHostSettings();
        ASSERT_NE(chat, nullptr);
        openApplicant(chat, 200021);
        // The requests of the first row are still in the record when the second runs, so the count
        // is taken afresh here: 0 becomes 1 in the first row and 1 becomes 2 in the second.
        const size_t denies = devSent("bar/denyChatRoomApply").size();
        answerApplicant(false);
        // The notice appears with the answer. Waiting for the dialog and an idle connection
        // together makes sure that the count below covers a repeated request as well.
        ASSERT_TRUE(waitFor([&] { return isDialogOpen(chat->getDialog()) && idle(); }));
        EXPECT_EQ(devSent("bar/denyChatRoomApply").size(), denies + 1) << "sent once";
        EXPECT_EQ(devSent("bar/denyChatRoomApply").back()["targetUserID"].asInt(), 200021);
        EXPECT_EQ(dialogText(chat->getDialog()), "已拒绝「ELM」的加入申请。");
        press("CstDlgTxt.dialog_ok");
        ASSERT_TRUE(waitFor([&] { return chat->getStep() == c.step && idle(); }));
        {
            std::lock_guard<std::mutex> lock(dev.chatRooms().mutex);
            EXPECT_EQ(dev.chatRooms().rooms[1001].applicants.size(), c.left);
        }
        if (c.step == ChatCtrl::STEP_CHAT_MAIN) {
            EXPECT_TRUE(chat->getRoomScreen()->isVisible());
            EXPECT_TRUE(chat->getConnection()->isStartInterval());
        } else {
            ASSERT_NE(chat->getAdmissionList(), nullptr);
            EXPECT_NE(chat->getAdmissionList()->getPlate(200020), nullptr);
        }
        chat->removeFromParent();
        pump.step(1);
    }
}

// One chat goes through three stages in order: an expulsion that succeeds, one the server refuses,
// and the appointment of a new host. The order matters, since the appointment takes the host's
// tools away from the player.
TEST_F(ChatCtrlTest, AnExpelCountsTheRoomAgainUnlessRefusedAndAnAppointmentRestartsTheRoom) {
    useDevServer();
    ChatCtrl* chat = openHostSettings();
    ASSERT_NE(chat, nullptr);
    press("CsltChatFrLst.button_host_set_1");
    ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_DEPORTATION));
    ASSERT_NE(chat->getDeportationList(), nullptr);
    EXPECT_EQ(chat->getDeportationList()->getPlate(kMe), nullptr);
    press("CsltChatFrLst.member_kick_button_200002");
    confirm("CstDlgFriend.dialog_yes");
    ASSERT_TRUE(waitFor([&] {
        return devSent("bar/banishChatRoomMember").size() == 1 && chat->getStep() == ChatCtrl::STEP_DEPORTATION && idle();
    }));
    // The room had four members. One expulsion makes it three in the player's own entry, and the
    // server's member list must agree.
    EXPECT_EQ(player->mGroupChats.findByID(1001)->mMemberCount, 3);
    EXPECT_FALSE(ChatRooms_has(serverMembers(1001), 200002));
    EXPECT_EQ(devSent("bar/banishChatRoomMember").back()["chatRoomID"].asUInt64(), 1001u);
    // A member in a league team stays, and so does the count.
    dev.game().script("bar/banishChatRoomMember", Json::Value(Json::objectValue), 10251);
    ASSERT_NE(chat->getDeportationList(), nullptr);
    // The list is built again after the first expulsion; two frames pass so that the press goes to
    // the buttons of the new list.
    pump.step(2);
    press("CsltChatFrLst.member_kick_button_200001");
    confirm("CstDlgFriend.dialog_yes");
    // The second request is counted although it is refused, and the chat comes back to the same
    // list. The member count stays at 3, so it must follow the answer and not the press.
    ASSERT_TRUE(waitFor([&] {
        return devSent("bar/banishChatRoomMember").size() == 2 && chat->getStep() == ChatCtrl::STEP_DEPORTATION && idle();
    }));
    EXPECT_EQ(player->mGroupChats.findByID(1001)->mMemberCount, 3);
    // The refusal leaves an error dialog on screen. It is cleared so that the frame's back button
    // and the dialogs that follow are met without it.
    for (ErrorDialog* d : dialogs()) d->removeFromParent();
    // Back to the host settings, then the appointment of ALDER.
    frame->pushBack();
    ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_HOST_SETTING));
    press("CsltChatFrLst.button_host_set_2");
    ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_APPOINTMENT));
    press("CsltChatFrLst.member_appoint_button_200001");
    confirm("CstDlgFriend.dialog_yes");
    ASSERT_TRUE(waitFor([&] { return chat->getStep() == ChatCtrl::STEP_APPOINTMENT_END && idle(); }));
    // The room now belongs to ALDER, and its application count is reset to 0, because applications
    // are the host's business and the player is host no longer.
    EXPECT_EQ(player->mGroupChats.findByID(1001)->mCreateUserID, 200001);
    EXPECT_EQ(player->mGroupChats.findByID(1001)->mChatRoomApplyCount, 0);
    ASSERT_NE(chat->getAppointmentList(), nullptr);
    // This notice belongs to the appointment list and not to the chat, so it is asked of the list.
    // The chat stays in STEP_APPOINTMENT_END until it is closed.
    ASSERT_NE(chat->getAppointmentList()->getDialog(), nullptr) << "the result notice";
    confirm("CstDlgFriend.dialog_ok");
    ASSERT_TRUE(waitFor([&] { return chat->getStep() == ChatCtrl::STEP_CHAT_MAIN && idle(); }));
    EXPECT_EQ(chat->getAppointmentList(), nullptr);
    EXPECT_NE(chat->getRoomScreen(), nullptr);
    EXPECT_TRUE(chat->getConnection()->isStartInterval());
    EXPECT_EQ(devSent("bar/appointedHost").back()["hostUserID"].asInt(), 200001);
}

TEST_F(ChatCtrlTest, ClosingTheFrameInAnyHostOrSearchStepEndsTheChatWithSeven) {
    useDevServer();
    // One applicant has to be present, or the row for the applicant's page would find no detail
    // button to press.
    setApplicants({200020});
    // Each way in: the presses from the host settings, or from the room selection.
    const struct {
        const char* what;
        bool host;
        // Pressed in order after the common way in, with the requests of one press finished before
        // the next. An empty list means that the way in already ends at the step wanted.
        std::vector<std::string> presses;
        int step;
    } cases[] = {
        {"host settings", true, {}, ChatCtrl::STEP_HOST_SETTING},
        {"recruitment settings", true, {"CsltChatFrLst.btn_gc_create"}, ChatCtrl::STEP_RECRUITMENT_SETTING},
        {"applications", true, {"CsltChatFrLst.btn_gc_list"}, ChatCtrl::STEP_ADMISSION},
        {"applicant's page", true, {"CsltChatFrLst.btn_gc_list", "CsltChatFrLst.dtl200020"},
         ChatCtrl::STEP_WAIT_ADMISSION_DETAIL},
        {"expel list", true, {"CsltChatFrLst.button_host_set_1"}, ChatCtrl::STEP_DEPORTATION},
        {"appointment list", true, {"CsltChatFrLst.button_host_set_2"}, ChatCtrl::STEP_APPOINTMENT},
        {"search conditions", false, {"ChatGroupMenu.frame2_button"}, ChatCtrl::STEP_RESEARCH},
        {"search results", false, {"ChatGroupMenu.frame2_button", "ChatResearch.chat_ok_button"},
         ChatCtrl::STEP_SEARCH_LIST},
        {"recruitment detail", false,
         {"ChatGroupMenu.frame2_button", "ChatResearch.chat_ok_button", "ChatSearchList.btn_detail0"},
         ChatCtrl::STEP_RECRUITMENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChatCtrl* chat = nullptr;
        if (c.host) {
            chat = openHostSettings();
        } else {
            chat = openChat(ChatCtrl::create(*town, 0));
            ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_SEL_GRP));
            press("CsltChatTop.chat_buton");
            ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_GROUP_MENU));
        }
        ASSERT_NE(chat, nullptr);
        for (const std::string& name : c.presses) {
            press(name);
            // A press made while a request is out would be put off, and the following press could
            // then meet the wrong screen. Hence both the idle check and the chat's own connection
            // are waited for.
            ASSERT_TRUE(waitFor([&] { return idle() && !chat->getConnection()->isConnecting(); }));
            pump.step(2);
        }
        ASSERT_TRUE(waitStep(chat, c.step));
        // As in the battle test, closing takes the chat off its parent, so a reference is held
        // while its end state is read.
        chat->retain();
        frame->pushClose();
        ASSERT_TRUE(waitFor([&] { return chat->getStep() == ChatCtrl::STEP_DISABLE; }));
        EXPECT_EQ(chat->getResult(), ChatCtrl::RESULT_CLOSE);
        EXPECT_EQ(chat->getParent(), nullptr);
        chat->release();
        pump.step(1);
        // The frame is shared by the rows and has just been closed; it is opened again so that the
        // next chat finds it as the first one did.
        frame->open(true, true, true);
    }
}

// --- the search

TEST_F(ChatCtrlTest, ASearchFindsARecruitingRoomAndAnApplicationEndsAtTheConditions) {
    useDevServer();
    ChatCtrl* chat = openChat(ChatCtrl::create(*town, 0));
    ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_SEL_GRP));
    press("CsltChatTop.chat_buton");
    ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_GROUP_MENU));
    press("ChatGroupMenu.frame2_button");
    ASSERT_EQ(chat->getStep(), ChatCtrl::STEP_RESEARCH);
    ASSERT_NE(chat->getSearchConditions(), nullptr);
    // The search replaces the room screen altogether, unlike the host tools, which merely hide it.
    // Code reached from the search must therefore expect a null room screen.
    EXPECT_EQ(chat->getRoomScreen(), nullptr);
    chat->getSearchConditions()->getNameBox()->setText("Dragon");
    press("ChatResearch.chat_ok_button");
    ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_SEARCH_LIST));
    // Part of a name is enough: "Dragon" goes out as typed and the one result is "Dragon hunters".
    EXPECT_EQ(devSent("bar/searchChatRoomRecruitList").back()["chatRoomName"].asString(), "Dragon");
    ASSERT_EQ(chat->getRecruitList().size(), 1u);
    ASSERT_NE(chat->getSearchList(), nullptr);
    press("ChatSearchList.btn_detail0");
    ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_RECRUITMENT));
    EXPECT_EQ(chat->getChosenRecruitment().chatRoomName, "Dragon hunters");
    // The results are hidden and kept while a detail is open, which lets the back button show them
    // again without another search.
    EXPECT_FALSE(chat->getSearchList()->isVisible());
    // The detail's back shows the results again.
    frame->pushBack();
    ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_SEARCH_LIST));
    EXPECT_TRUE(chat->getSearchList()->isVisible());
    EXPECT_EQ(chat->getRecruitmentDetail(), nullptr);
    press("ChatSearchList.btn_detail0");
    ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_RECRUITMENT));
    // Both rows run on the same chat. The first begins at the detail page opened above; the second
    // begins where the first ended, at the conditions, and has to find its way to the detail
    // again.
    const struct {
        bool second;  // the room was applied to already: refused
        int step;
    } cases[] = {{false, ChatCtrl::STEP_RESEARCH}, {true, ChatCtrl::STEP_RESEARCH}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        if (c.second) {
            press("ChatResearch.chat_ok_button");
            ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_SEARCH_LIST));
            press("ChatSearchList.btn_detail0");
            ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_RECRUITMENT));
        }
        press("ChatRecruitmentDetail.chat_ok_button");
        ASSERT_EQ(chat->getStep(), ChatCtrl::STEP_WAIT_RECRUITMENT);
        // Taken after the press on the detail but before the confirmation, so the one request
        // counted below must come from the yes.
        const size_t applies = devSent("bar/applyChatRoom").size();
        confirm("CsltUIChatRecruitment.dialog_yes");
        ASSERT_TRUE(waitFor([&] {
            return devSent("bar/applyChatRoom").size() == applies + 1 && idle() && !chat->getConnection()->isConnecting();
        }));
        pump.step(2);
        // A successful application stops at a notice, and closing it leads to the conditions. The
        // refused second one shows an error dialog instead and goes to the conditions without that
        // step, so there is no button to press.
        if (!c.second) {
            ASSERT_EQ(chat->getStep(), ChatCtrl::STEP_END_RECRUITMENT);
            ASSERT_TRUE(isDialogOpen(chat->getDialog()));
            press("CstDlgTxt.dialog_ok");
        }
        ASSERT_TRUE(waitStep(chat, c.step));
        EXPECT_NE(chat->getSearchConditions(), nullptr);
        EXPECT_EQ(chat->getSearchList(), nullptr);
        EXPECT_EQ(chat->getRecruitmentDetail(), nullptr);
        // The id must be that of the room chosen in the results in both rows, the refused one
        // included.
        EXPECT_EQ(devSent("bar/applyChatRoom").back()["chatRoomID"].asUInt64(), 2001u);
        for (ErrorDialog* d : dialogs()) d->removeFromParent();
    }
    // One request for each row: the refusal comes from the server's answer, not from a check that
    // keeps the request back.
    EXPECT_EQ(devSent("bar/applyChatRoom").size(), 2u);
}

// --- faults

TEST_F(ChatCtrlTest, AFailedRoomListStillLeavesByTheFramesBackAndClose) {
    const struct {
        bool back;
        int result;
    } cases[] = {{true, ChatCtrl::RESULT_REFRESH}, {false, ChatCtrl::RESULT_CLOSE}};
    // Scripted once for both rows. With the room list refused, the chat stays in the step that
    // waits for it, so the frame's buttons are the way out that has to keep working there.
    server.script("bar/chatRoomList", parse("{}"), 10001);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        ChatCtrl* chat = openChat(ChatCtrl::create(*town, 0));
        chat->retain();
        ASSERT_TRUE(waitFor([&] { return !dialogs().empty() && idle(); }));
        pump.step(2);
        EXPECT_EQ(chat->getStep(), ChatCtrl::STEP_WAIT_GRP_INFO);
        // Back and close both end the chat, but with different results, and the result is what
        // tells the owner of the chat how it was left.
        if (c.back) frame->pushBack();
        else frame->pushClose();
        ASSERT_TRUE(waitFor([&] { return chat->getStep() == ChatCtrl::STEP_DISABLE; }));
        EXPECT_EQ(chat->getResult(), c.result);
        chat->release();
        for (ErrorDialog* d : dialogs()) d->removeFromParent();
        frame->open(true, true, true);
    }
}

// The first %s or %d takes the value as text, later ones stay as written, and other conversions
// such as %n and %x come out unchanged. "%%" becomes a single percent sign, and a lone percent at
// the end is kept.
TEST_F(ChatCtrlTest, ADownloadedFormatFillsOnlyItsOnePlaceholder) {
    const struct {
        const char* format;
        const char* value;
        std::string out;
    } cases[] = {{"You lead %s now.", "Knights", "You lead Knights now."},
                 {"Group %d", "3", "Group 3"},
                 {"%s and %s", "A", "A and %s"},
                 {"%n%x %s", "B", "%n%x B"},
                 {"100%% %s", "C", "100% C"},
                 {"no placeholder", "D", "no placeholder"},
                 {"trailing %", "E", "trailing %"}};
    for (const auto& c : cases) EXPECT_EQ(ChatCtrl::formatOne(c.format, c.value), c.out) << c.format;
    // A null format gives an empty string, so a caller can pass a missing text straight on.
    EXPECT_EQ(ChatCtrl::formatOne(nullptr, "x"), "");
    // At most 255 bytes, never half a character.
    const std::string longName(300, 'n');
    EXPECT_EQ(ChatCtrl::formatOne("%s", longName).size(), 255u);
    std::string wide;
    // The character takes three bytes in UTF-8, so the value has 300 bytes. The limit of 255 holds
    // exactly 85 of them, and a length divisible by 3 shows that the last one is whole.
    for (int i = 0; i < 100; ++i) wide += "城";
    const std::string cut = ChatCtrl::formatOne("%s", wide);
    EXPECT_EQ(cut.size(), 255u);
    EXPECT_EQ(cut.size() % 3, 0u);
}

TEST_F(ChatCtrlTest, ARoomTappedWhileAnswersAreOutShowsOnlyItsOwnLines) {
    const struct {
        const char* what;
        int out;  // 0: a poll, 1: a send, 2: nothing, the first fetch fails
    } cases[] = {{"a poll out", 0}, {"a send out", 1}, {"a failed first fetch", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Scripted again in each row, together with the rooms below, so that every row starts from
        // the same answers and from a big room whose last message id is 0 again.
        scriptRooms();
        setRooms(R"([{"chatRoomID": 1001, "name": "Castle friends", "messageID": 3, "memberCount": 4},
                     {"chatRoomID": 3000000001, "name": "Night raiders", "messageID": 0, "memberCount": 3}])");
        ChatCtrl* chat = openRoom(1001);
        ASSERT_NE(chat, nullptr);
        ASSERT_EQ(shownIDs(chat), (std::vector<int>{3, 2, 1}));
        if (c.out == 0) {
            ASSERT_TRUE(waitFor([&] { return chat->getConnection()->isGettingMsg(); }));
        } else if (c.out == 1) {
            chat->getRoomScreen()->getInputBox()->setText("mine");
            press("CsltChatTop.send_button");
            ASSERT_TRUE(chat->getConnection()->isSendingMsg());
        } else {
            // Set after the castle has opened, so the failure falls on the first fetch of the big
            // room and not on that of the castle.
            server.script("bar/chatRoomGetMessageFirst", parse(R"({"messageList": []})"), 10005);
        }
        press("CsltChatTop.grp" + std::to_string(kBigRoom));
        // Idle is needed here: the delayed castle answer has to have arrived before the lines are
        // looked at, or the test would pass simply by being too early.
        ASSERT_TRUE(waitFor([&] { return chat->getStep() == ChatCtrl::STEP_CHAT_MAIN && idle(); }));
        EXPECT_EQ(chat->getCurrentRoomID(), kBigRoom);
        if (c.out == 2) {
            EXPECT_TRUE(shownIDs(chat).empty()) << "the castle's lines go even so";
        } else {
            EXPECT_EQ(shownIDs(chat), (std::vector<int>{2, 1}));
            // The last message id is checked next to the lines, because a late castle line could
            // leave the screen alone and still move the id to 900, far past the big room's own two
            // lines.
            EXPECT_EQ(player->mGroupChats.findByID(kBigRoom)->mMessageID, 2);
            EXPECT_EQ(chat->getConnection()->getLastMessageID(), 2);
            EXPECT_TRUE(chat->getConnection()->isStartInterval());
        }
        EXPECT_FALSE(hasTemporary(chat));
        chat->removeFromParent();
        pump.step(1);
        for (ErrorDialog* d : dialogs()) d->removeFromParent();
    }
}

// Just one of the seven buttons may be both visible and touchable for a given answer. A team in
// state 2, and no team at all, both fall back to the plain battle button.
TEST_F(ChatCtrlTest, EachTeamKindGetsItsOwnEntryButtonAndTheLeaguesHandsOverATeamEntry) {
    const struct {
        const char* team;
        const char* button;
    } cases[] = {{R"({"teamID": 5, "state": 1, "mode": 13})", "CsltChatTop.league_button"},
                 {R"({"teamID": 5, "state": 1, "mode": 14})", "CsltChatTop.league_button"},
                 {R"({"teamID": 5, "state": 1, "mode": 32})", "CsltChatTop.attack_button"},
                 {R"({"teamID": 5, "state": 1, "mode": 62})", "CsltChatTop.subdue_button"},
                 {R"({"teamID": 5, "state": 1, "mode": 64})", "CsltChatTop.sp_subdue_button"},
                 {R"({"teamID": 5, "state": 1, "mode": 52})", "CsltChatTop.free_button"},
                 {R"({"battleID": 9, "state": 1, "mode": 81})", "CsltChatTop.tournament_button"},
                 {R"({"teamID": 5, "state": 2, "mode": 13})", "CsltChatTop.battle_button"},
                 {"{}", "CsltChatTop.battle_button"}};
    const char* const buttons[] = {"CsltChatTop.battle_button",  "CsltChatTop.league_button",
                                   "CsltChatTop.attack_button",  "CsltChatTop.subdue_button",
                                   "CsltChatTop.sp_subdue_button", "CsltChatTop.free_button",
                                   "CsltChatTop.tournament_button"};
    player->setCastleLevel(5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.team);
        // The team arrives with the first fetch of messages, so replacing that answer before the
        // room opens is enough to change which button is shown.
        server.script("bar/chatRoomGetMessageFirst",
                      parse(std::string(R"({"messageList": [], "myTeamInfo": )") + c.team + "}"));
        ChatCtrl* chat = openRoom(1001);
        ASSERT_NE(chat, nullptr);
        pump.step(1);
        engine::ui::Widget* root = chat->getRoomScreen()->getRootWidget();
        for (const char* name : buttons) {
            engine::ui::Widget* b = GUIBase::getChildByNameRec(root, name);
            ASSERT_NE(b, nullptr) << name;
            const bool mine = std::string(name) == c.button;
            // Visible and touchable are taken together, since a button counts as offered only with
            // both; the six others may be hidden or merely disabled.
            EXPECT_EQ(b->isVisible() && b->isTouchEnabled(), mine) << name;
        }
        // Picks the one row with mode 13 in state 1. There the button is pressed as well, and the
        // chat must end with the join result; the other rows end by having their chat removed.
        if (std::string(c.team).find("\"mode\": 13") != std::string::npos && std::string(c.team).find("\"state\": 1") != std::string::npos) {
            chat->retain();
            press("CsltChatTop.league_button");
            ASSERT_TRUE(waitFor([&] { return chat->getStep() == ChatCtrl::STEP_DISABLE; }));
            EXPECT_EQ(chat->getResult(), ChatCtrl::RESULT_JOIN);
            chat->release();
            frame->open(true, true, true);
        } else {
            chat->removeFromParent();
        }
        pump.step(1);
    }
}

// The poll already under way will be answered successfully. If that answer were taken for the
// result of the membership check, the battle would start before the refusal came.
TEST_F(ChatCtrlTest, ABattlePressWaitsForItsOwnMembershipCheck) {
    scriptRooms();
    server.script("bar/checkChatRoomMember", parse("{}"), 10249);
    ChatCtrl* chat = openRoom(1001);
    ASSERT_NE(chat, nullptr);
    // The press comes while a poll is out; the check goes after its answer.
    ASSERT_TRUE(waitFor([&] { return chat->getConnection()->isGettingMsg(); }));
    press("CsltChatTop.battle_button");
    // Exactly one check must have gone out once everything is answered, so the press was neither
    // lost nor sent twice while the poll was out.
    ASSERT_TRUE(waitFor([&] { return sent("bar/checkChatRoomMember").size() == 1 && idle(); }));
    pump.step(2);
    EXPECT_EQ(chat->getStep(), ChatCtrl::STEP_IS_MEMBER_RESULT) << "no battle for who is no member";
    // No result and a parent still in place show that the chat has not handed over: the refused
    // check leaves it open with an error dialog.
    EXPECT_EQ(chat->getResult(), ChatCtrl::RESULT_NONE);
    EXPECT_NE(chat->getParent(), nullptr);
    EXPECT_FALSE(dialogs().empty());
}

TEST_F(ChatCtrlTest, BackFromAFriendsPageShowsTheListAgainUnderItsTitle) {
    ChatCtrl* chat = openChat(ChatCtrl::create(*town, 0));
    UIChatFriendList* list = openNewRoomList(chat);
    ASSERT_NE(list, nullptr);
    // Remembered before the page opens, because the page puts its own title on the same frame and
    // going back has to restore this one.
    const std::string title = frame->getTitleText();
    press("CsltChatFrLst.dtl200001");
    ASSERT_NE(chat->getFriendCtrl(), nullptr);
    // The list is hidden while the page is open, not removed, which is why the same pointer can be
    // used again after going back.
    EXPECT_FALSE(list->isVisible());
    EXPECT_NE(frame->getTitleText(), title) << "the page's own title";
    frame->pushBack();
    pump.step(2);
    EXPECT_EQ(chat->getFriendCtrl(), nullptr);
    EXPECT_EQ(chat->getStep(), ChatCtrl::STEP_MAKE_GRP);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(frame->getTitleText(), title);
    // The list still answers: a second page opens.
    press("CsltChatFrLst.dtl200002");
    EXPECT_NE(chat->getFriendCtrl(), nullptr);
    EXPECT_EQ(chat->getDetailUserID(), 200002);
}

TEST_F(ChatCtrlTest, AnAppointedHostHearsItWithThePollHeldUntilTheNoticeCloses) {
    server.script("bar/chatRoomGetMessageFirst",
                  parse("{\"isAppointment\": 1, \"messageList\": [" + message(1, 200001, "hi", "2026-12-27 08:00:00") + "]}"));
    ChatCtrl* chat = openChat(ChatCtrl::create(*town, kBigRoom));
    ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_APPOINTED_HOST));
    // The answer names the player as appointed, and the chat itself updates the room's creator.
    // Without this the room view would not treat the player as host.
    EXPECT_EQ(static_cast<unsigned>(player->mGroupChats.findByID(kBigRoom)->mCreateUserID), kMe);
    ASSERT_TRUE(isDialogOpen(chat->getDialog()));
    EXPECT_NE(dialogText(chat->getDialog()).find("Night raiders"), std::string::npos) << dialogText(chat->getDialog());
    EXPECT_FALSE(chat->getConnection()->isStartInterval());
    // Several frames without an answer: the step must not run on by itself, nor the poll start,
    // while the notice is open.
    pump.step(5);
    EXPECT_EQ(chat->getStep(), ChatCtrl::STEP_APPOINTED_HOST) << "until the notice is answered";
    press("CstDlgTxt.dialog_ok");
    ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_CHAT_MAIN));
    EXPECT_EQ(chat->getDialog(), nullptr);
    EXPECT_TRUE(chat->getConnection()->isStartInterval());
}

}  // namespace
}  // namespace chattest
