// The group chat controller against the development server's rooms: how a
// chat opens, the room view's presses (new room, send, leave, invite, the
// member list and its switches), the battle buttons, the hand-over to the
// bar, and the way out of a failed room list.
#include "GroupChatKit.h"

#include <algorithm>

#include "CastleTown/BarTouchCtrl.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/MaintenanceInfo.h"
#include "Chat/ChatCtrl.h"
#include "Chat/UIChatFriendList.h"
#include "Chat/UIChatGroupMenu.h"
#include "Chat/UIChatSetting.h"
#include "ChatRooms.h"
#include "DevGameServer.h"
#include "GUI/InputManager.h"
#include "GUI/UIDialogBase.h"
#include "Util/SaveData.h"

namespace chattest {
namespace {

using CslTown::ChatCtrl;
using CslTown::UIChatFriendList;

constexpr int kTemporary = CslTown::UIChatTop::kTemporaryMessageID;

class ChatCtrlTest : public ChatScreenTest {
protected:
    void SetUp() override {
        // The fixture's own connection stays idle; the chat makes its own.
        ChatScreenTest::SetUp();
        MaintenanceInfo::getInstance()->clear();
        Util::SaveData::remove(ChatCtrl::kSaveRecord);
        setFriends(R"([{"userID": 200001, "name": "ALDER", "status": 3}, {"userID": 200002, "name": "BRIAR", "status": 3},
                       {"userID": 200003, "name": "CEDAR", "status": 3}, {"userID": 200020, "name": "DELL", "status": 2}])");
    }
    void TearDown() override {
        if (ChatCtrl* chat = ChatCtrl::mpInstance) chat->removeFromParent();
        pump.step(1);
        ChatScreenTest::TearDown();
    }
    // The development server's rooms for the chat player (CEDAR a friend).
    void useDevServer() {
        std::string error;
        ASSERT_TRUE(dev.start(GAME_SERVER_SAMPLES_DIR, 1, error)) << error;
        Util::HttpManager::getInstance()->setDomain(dev.game().domain());
        std::lock_guard<std::mutex> lock(dev.chatRooms().mutex);
        dev.chatRooms().follow("returning", kMe);
    }
    void setFriends(const std::string& list) {
        player->mFriends.releaseArray();
        player->mFriends.initArray(parse("{\"list\": " + list + "}"), "list", "userID");
    }
    ChatCtrl* openChat(ChatCtrl* chat) {
        EXPECT_NE(chat, nullptr);
        if (!chat) return nullptr;
        gui->addChild(chat);
        chat->open(false);
        return chat;
    }
    bool waitStep(ChatCtrl* chat, int step) {
        return waitFor([&] { return chat->getStep() == step; });
    }
    static void release(const std::string& name) {
        InputManager::getInstance()->touchEvent(name, InputManager::TOUCH_EVENT_ENDED);
    }
    void press(const std::string& name) {
        release(name);
        pump.step(2);
    }
    // The chat at its room view of that room.
    ChatCtrl* openRoom(uint64_t roomID) {
        ChatCtrl* chat = openChat(ChatCtrl::create(*town, roomID));
        EXPECT_TRUE(waitStep(chat, ChatCtrl::STEP_CHAT_MAIN));
        return chat;
    }
    bool hasTemporary(const ChatCtrl* chat) const {
        for (const auto& w : chat->getRoomScreen()->getMessageWidgets())
            if (w.messageID == kTemporary) return true;
        return false;
    }
    // The actions the development server has had with that path, oldest first.
    std::vector<Json::Value> devSent(const std::string& act) {
        std::vector<Json::Value> out;
        for (const testkit::GameEnvelope& e : dev.game().envelopes())
            for (const Json::Value& a : e.actions())
                if (a["act"].asString() == act) out.push_back(a);
        return out;
    }
    static bool isDialogOpen(const UIDialogBase* dialog) { return dialog && dialog->getParent(); }

    devserver::DevGameServer dev;
};

// --- opening

TEST_F(ChatCtrlTest, AChatOpensAtTheRoomSelectionUnlessItsRoomIsStillHeld) {
    useDevServer();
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
        if (c.saved >= 0) {
            if (c.saved > 0x7fffffff) ChatCtrl::saveLastRoomID(static_cast<uint64_t>(c.saved));
            else Util::SaveData::setInt(ChatCtrl::kSaveRecord, ChatCtrl::kSaveKey, static_cast<int>(c.saved));
        }
        ChatCtrl* chat = openChat(c.withUser ? ChatCtrl::createWithUserID(*town, 200001)
                                             : ChatCtrl::create(*town, c.roomID));
        ASSERT_NE(chat, nullptr);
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
            EXPECT_FALSE(chat->getConnection()->isStartInterval());
        }
        chat->removeFromParent();
        pump.step(1);
    }
}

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
    const std::vector<Json::Value> checks = devSent("bar/checkChatRoomMember");
    ASSERT_FALSE(checks.empty());
    EXPECT_EQ(checks.back()["chatRoomID"].asUInt64(), kBigRoom);
}

// --- the room view

TEST_F(ChatCtrlTest, EmptyInputSendsNothingAndBlanksSendWithoutATemporaryMessage) {
    useDevServer();
    ChatCtrl* chat = openRoom(1001);
    CslTown::UIChatTop* top = chat->getRoomScreen();
    const size_t before = devSent("bar/chatRoomSetMessage").size();
    press("CsltChatTop.send_button");
    EXPECT_EQ(devSent("bar/chatRoomSetMessage").size(), before) << "an empty box sends nothing";

    top->getInputBox()->setText("   ");
    press("CsltChatTop.send_button");
    EXPECT_FALSE(hasTemporary(chat));
    ASSERT_TRUE(waitFor([&] { return devSent("bar/chatRoomSetMessage").size() == before + 1; }));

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
    chat->getConnection()->getGroupChatInfo();  // a request in flight
    ASSERT_TRUE(chat->getConnection()->isConnecting());
    release("CsltChatTop.chat_buton");
    pump.step(1);
    EXPECT_EQ(chat->getStep(), ChatCtrl::STEP_CHAT_MAIN);
    EXPECT_EQ(chat->getGroupMenu(), nullptr);
    EXPECT_EQ(chat->getRoomScreen()->getResult(false), CslTown::UIChatTop::RESULT_GROUP_MENU) << "kept for later";
    ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_GROUP_MENU));
    EXPECT_NE(chat->getGroupMenu(), nullptr);
    EXPECT_FALSE(chat->getConnection()->isStartInterval()) << "the poll stops outside the room view";
}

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
    pump.step(2);
    EXPECT_TRUE(battle->isTouchEnabled()) << "the plain battle button once maintenance ends";
}

TEST_F(ChatCtrlTest, TheHostLeavesOnlyWhenAloneAndALeaveGoesBackToTheRoomSelection) {
    useDevServer();
    // 1001's host is the player, with three others.
    ChatCtrl* chat = openRoom(1001);
    press("CsltChatTop.leave_chat_button");
    EXPECT_EQ(chat->getStep(), ChatCtrl::STEP_CHAT_MAIN);
    EXPECT_EQ(chat->getDialog(), nullptr);
    EXPECT_FALSE(dialogs().empty()) << "refused with a notice";
    chat->removeFromParent();
    pump.step(1);

    // A room of the player alone.
    {
        std::lock_guard<std::mutex> lock(dev.chatRooms().mutex);
        ASSERT_NE(dev.chatRooms().create("Solo", kMe, {}), nullptr);
    }
    chat = openChat(ChatCtrl::create(*town, 0));
    ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_SEL_GRP));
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
    EXPECT_EQ(player->mGroupChats.findByID(solo), nullptr);
    EXPECT_EQ(chat->getCurrentRoomID(), 0u);
    const std::vector<Json::Value> leaves = devSent("bar/removeChatRoomMember");
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(leaves[0]["chatRoomID"].asUInt64(), solo);
    EXPECT_EQ(leaves[0]["member"][0].asUInt(), kMe);
}

// --- the lists

TEST_F(ChatCtrlTest, ANewRoomWithTwoFriendsThenAnInvitationAndANotificationSwitchedOff) {
    useDevServer();
    ChatCtrl* chat = openChat(ChatCtrl::create(*town, 0));
    ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_SEL_GRP));
    press("CsltChatTop.chat_buton");
    ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_GROUP_MENU));
    press("ChatGroupMenu.frame1_button");
    ASSERT_EQ(chat->getStep(), ChatCtrl::STEP_MAKE_GRP);
    UIChatFriendList* list = chat->getListScreen();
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
    EXPECT_EQ(creates[0]["member"].toStyledString(), parse("[200001, 200002, 100001]").toStyledString());
    const uint64_t room = chat->getCurrentRoomID();
    ASSERT_NE(player->mGroupChats.findByID(room), nullptr);
    EXPECT_EQ(player->mGroupChats.findByID(room)->mMemberCount, 3);

    // The invitation offers the one friend outside the room.
    press("CsltChatTop.invite_chat_button");
    ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_ADD_MEMBER));
    list = chat->getListScreen();
    ASSERT_NE(list, nullptr);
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
    EXPECT_EQ(adds[0]["isChatRoomApplyAllow"].asUInt(), 0u);
    EXPECT_EQ(player->mGroupChats.findByID(room)->mMemberCount, 4);
    EXPECT_TRUE(chat->getConnection()->isStartInterval());

    // The member list: the message notification switched off.
    press("CsltChatTop.member_chat_button");
    ASSERT_TRUE(waitStep(chat, ChatCtrl::STEP_MEMBER_LIST));
    auto* setting = dynamic_cast<CslTown::UIChatSetting*>(chat->getListScreen());
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->getRowCount(), 3);
    EXPECT_EQ(chat->getMembers().size(), 4u);
    EXPECT_EQ(setting->getPlate(kMe), nullptr) << "the player is not listed";
    ASSERT_TRUE(player->mGroupChats.findByID(room)->checkNotificationFlagByType(1u));
    press("CsltChatFrLst.button_on1");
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
    EXPECT_EQ(chat->getListScreen(), nullptr);
    EXPECT_TRUE(chat->getConnection()->isStartInterval());
}

TEST_F(ChatCtrlTest, ABattleFromTheRoomHandsTheRoomToTheBarAndTheChatGoes) {
    useDevServer();
    ChatCtrl* chat = openRoom(1001);
    chat->retain();
    press("CsltChatTop.battle_button");
    ASSERT_TRUE(waitFor([&] { return chat->getStep() == ChatCtrl::STEP_DISABLE; }));
    EXPECT_EQ(chat->getResult(), ChatCtrl::RESULT_BATTLE);
    EXPECT_EQ(chat->getParent(), nullptr);
    EXPECT_FALSE(chat->getConnection()->isStartInterval());
    EXPECT_EQ(ChatCtrl::mpInstance, chat);
    chat->release();
}

// --- faults

TEST_F(ChatCtrlTest, AFailedRoomListStillLeavesByTheFramesBackAndClose) {
    const struct {
        bool back;
        int result;
    } cases[] = {{true, ChatCtrl::RESULT_REFRESH}, {false, ChatCtrl::RESULT_CLOSE}};
    server.script("bar/chatRoomList", parse("{}"), 10001);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        ChatCtrl* chat = openChat(ChatCtrl::create(*town, 0));
        chat->retain();
        ASSERT_TRUE(waitFor([&] { return !dialogs().empty() && idle(); }));
        pump.step(2);
        EXPECT_EQ(chat->getStep(), ChatCtrl::STEP_WAIT_GRP_INFO);
        if (c.back) frame->pushBack();
        else frame->pushClose();
        ASSERT_TRUE(waitFor([&] { return chat->getStep() == ChatCtrl::STEP_DISABLE; }));
        EXPECT_EQ(chat->getResult(), c.result);
        chat->release();
        for (ErrorDialog* d : dialogs()) d->removeFromParent();
        frame->open(true, true, true);
    }
}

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
    EXPECT_EQ(ChatCtrl::formatOne(nullptr, "x"), "");
    // At most 255 bytes, never half a character.
    const std::string longName(300, 'n');
    EXPECT_EQ(ChatCtrl::formatOne("%s", longName).size(), 255u);
    std::string wide;
    for (int i = 0; i < 100; ++i) wide += "城";
    const std::string cut = ChatCtrl::formatOne("%s", wide);
    EXPECT_EQ(cut.size(), 255u);
    EXPECT_EQ(cut.size() % 3, 0u);
}

}  // namespace
}  // namespace chattest
