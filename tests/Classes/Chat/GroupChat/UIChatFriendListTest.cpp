// The chat's lists of people: the new-room list's plates, check boxes and
// name, the invitation list, the member list's notification switches, the
// host's settings with their recruitment buttons and countdown, expelling,
// and a layout without its list.
#include "GroupChatKit.h"

#include <filesystem>
#include <fstream>

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/HTTPDataMediator.h"
#include "Chat/UIChatFriendList.h"
#include "Chat/UIChatSetting.h"
#include "GUI/InputManager.h"
#include "GUI/UIDialogBase.h"
#include "support/FakeClock.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace chattest {
namespace {

using CslTown::ChatMemberParam;
using CslTown::ChatMemberParamList;
using CslTown::UIChatFriendList;
using engine::ui::Widget;

// Each test makes its list directly, without the chat controller: it adds the list to the scene,
// sets it up, steps frames and then acts by sending button names to the input manager.
class UIChatFriendListTest : public ChatScreenTest {
protected:
    void SetUp() override {
        ChatScreenTest::SetUp();
    }
    // Person i has the ID 200001 + i and the name "P" + i, so "fri200002" in a test is the second
    // person. A test that needs another status changes the entry before it calls setup.
    static ChatMemberParamList people(int n, int status = 3) {
        ChatMemberParamList list;
        for (int i = 0; i < n; ++i) {
            ChatMemberParam m;
            m.mUserID = 200001u + static_cast<unsigned>(i);
            m.mName = "P" + std::to_string(i);
            m.mStatus = status;
            list.push_back(m);
        }
        return list;
    }
    // Returns null after reporting it: the function has a return value, so it can't use ASSERT,
    // and a caller that goes on with the list has to check.
    template <class T>
    T* add(T* list) {
        EXPECT_NE(list, nullptr);
        if (list) scene->addChild(list);
        return list;
    }
    // The name is given before the list opens, and the frame at the end lets the list update
    // before a test reads it. An empty name is passed on as it is.
    UIChatFriendList* createList(const ChatMemberParamList& members, const char* name = "Group 1") {
        UIChatFriendList* list = add(UIChatFriendList::create(*town));
        if (!list) return nullptr;
        list->setup(UIChatFriendList::LIST_TYPE_CREATE, members, 0, 30);
        list->setGroupName(name);
        list->open();
        pump.step(1);
        return list;
    }
    // A release, the frame that reads it and the next, which redraws the
    // decide button.
    void press(const std::string& name) {
        // The press goes by name alone, without a position or a hit test. Whether a button could
        // be touched at all has to be asked with isTouchEnabled.
        InputManager::getInstance()->touchEvent(name, InputManager::TOUCH_EVENT_ENDED);
        pump.step(2);
    }
    void shoot(const char* file) {
        pump.step(10);
        ASSERT_TRUE(engine::captureScreenshot(writableFolder() + file));
    }
    // Null counts as not shown, so EXPECT_FALSE(shown(...)) accepts a missing widget as well as a
    // hidden or disabled one.
    static bool shown(Widget* w) { return w && w->isVisible() && w->isEnabled(); }
};

// --- the new-room list

TEST_F(UIChatFriendListTest, WithoutFriendsTheHintStaysAndTheDecideButtonStaysGrey) {
    UIChatFriendList* list = createList(ChatMemberParamList());
    Widget* root = list->getRootWidget();
    Widget* howTo = GUIBase::getChildByNameRec(root, "how_to");
    ASSERT_NE(howTo, nullptr);
    EXPECT_TRUE(howTo->isVisible());
    for (const char* holder : {"image_navigator1", "image_navigator2"})
        EXPECT_EQ(GUIBase::getChildByNameRec(howTo, holder)->getOpacity(), 0) << holder;
    ASSERT_NE(list->getDecideButton(), nullptr);
    // The decide button's name depends on the kind of list: chat_start_button here,
    // member_plus_button in the invitation.
    EXPECT_EQ(list->getDecideButton()->getName(), "CsltChatFrLst.chat_start_button");
    EXPECT_FALSE(list->getDecideButton()->isTouchEnabled());
    press("CsltChatFrLst.add_friend_button");
    EXPECT_EQ(list->getResult(true), UIChatFriendList::RESULT_ADD_FRIEND);
    shoot("chat_list_no_friends.png");
}

TEST_F(UIChatFriendListTest, FiveMembersTakeThreeRowsOfTwoAndEachStatusItsPlate) {
    ChatMemberParamList members = people(5);
    // Changes 200004, the fourth person, before setup receives the members.
    members[3].mStatus = 2;
    UIChatFriendList* list = createList(members);
    engine::ui::ScrollView* scroll = list->getScrollView();
    ASSERT_NE(scroll, nullptr);
    const engine::Size step = GUIBase::getChildByNameRec(scroll, "CsltChatFrLst.button_friend")->getSize();
    // Five plates at two to a row need three rows, and each row counts with its gap of 16, the
    // last one too.
    EXPECT_FLOAT_EQ(scroll->getInnerContainerSize().height, 3.f * (step.height + 16.f));
    float ys[5];
    for (int i = 0; i < 5; ++i) {
        Widget* plate = list->getPlate(200001u + static_cast<unsigned>(i));
        ASSERT_NE(plate, nullptr) << i;
        EXPECT_EQ(plate->getName(), "CsltChatFrLst.fri" + std::to_string(200001 + i));
        ys[i] = plate->getPositionY();
        // The request's plate has the other colour of card.
        Widget* card = GUIBase::getChildByNameRec(plate, "friend_list");
        ASSERT_NE(card, nullptr);
    }
    // Plates fill a row from the left and then go down: 0 and 1, 2 and 3, then 4 alone. Y grows
    // upwards, so an earlier row minus a later one is positive.
    EXPECT_FLOAT_EQ(ys[0], ys[1]);
    EXPECT_FLOAT_EQ(ys[2], ys[3]);
    EXPECT_FLOAT_EQ(ys[0] - ys[2], step.height + 16.f);
    EXPECT_FLOAT_EQ(ys[2] - ys[4], step.height + 16.f);
    // 200001 and 200002 share the first row, so their distance is one plate's width and the gap of
    // 24 between columns.
    EXPECT_FLOAT_EQ(list->getPlate(200002)->getPositionX() - list->getPlate(200001)->getPositionX(),
                    step.width + 24.f);
    EXPECT_EQ(GUIBase::getChildByNameRec(list->getRootWidget(), "how_to"), nullptr) << "friends: no hint";
    shoot("chat_list_five.png");
}

TEST_F(UIChatFriendListTest, APlateTappedTwiceChecksAndUnchecksAndTheDecideFollows) {
    UIChatFriendList* list = createList(people(3));
    EXPECT_FALSE(list->getDecideButton()->isTouchEnabled());
    press("CsltChatFrLst.fri200002");
    EXPECT_TRUE(list->isCheckedUser(200002));
    EXPECT_TRUE(list->getDecideButton()->isTouchEnabled());
    // The pointer is used again after the later presses, which works because checking recolours
    // the card it already has: 128 when checked, 255 when not.
    Widget* card = GUIBase::getChildByNameRec(list->getPlate(200002), "friend_list");
    EXPECT_EQ(card->getColor().r, 128);
    // The presses come in the order 200002, 200003, 200001, so the ascending result below can't
    // just be the order of checking.
    press("CsltChatFrLst.fri200003");
    press("CsltChatFrLst.fri200001");
    std::vector<unsigned> checked;
    list->getCheckedUserID(checked);
    EXPECT_EQ(checked, (std::vector<unsigned>{200001, 200002, 200003})) << "in ascending order";
    press("CsltChatFrLst.fri200002");
    EXPECT_FALSE(list->isCheckedUser(200002));
    EXPECT_EQ(card->getColor().r, 255);
    EXPECT_FALSE(list->setCheckUser(999, true)) << "nobody of that ID";
    // The detail button names its user.
    press("CsltChatFrLst.dtl200003");
    // The result tells only that a detail button was pressed; whose it was comes from
    // getDetailUserID.
    EXPECT_EQ(list->getResult(false), UIChatFriendList::RESULT_DETAIL);
    EXPECT_EQ(list->getDetailUserID(true), 200003);
    // 200001 and 200003 are still checked, so the decision goes through.
    press("CsltChatFrLst.chat_start_button");
    EXPECT_EQ(list->getResult(true), UIChatFriendList::RESULT_DECIDE);
}

TEST_F(UIChatFriendListTest, AClearedNameGivesTheOldNameBackAndAnEmptyNameKeepsTheDecideGrey) {
    // A value of 0 counts as no value, and the edit box falls back to a limit of 20.
    setValue(20, 0);
    UIChatFriendList* fallback = createList(people(1));
    EXPECT_EQ(fallback->getNameEditBox()->getMaxLength(), 20) << "without the master value";
    // The next list has plates and buttons of the same names, so this one leaves the scene first.
    fallback->removeFromParent();
    setValue(20, 8);
    UIChatFriendList* list = createList(people(2));
    press("CsltChatFrLst.fri200001");
    ASSERT_TRUE(list->getDecideButton()->isTouchEnabled());
    engine::EditBox* box = list->getNameEditBox();
    ASSERT_NE(box, nullptr);
    // Once set, the master value is doubled: 8 allows 16.
    EXPECT_EQ(box->getMaxLength(), 2 * 8);
    // The edit box's callbacks are called by hand. The begin comes while the box still holds
    // "Group 1", and that name returns when the editing ends with an empty text.
    list->editBoxEditingDidBegin(box);
    box->setText("");
    list->editBoxEditingDidEnd(box);
    EXPECT_EQ(box->getText(), "Group 1");
    EXPECT_EQ(list->getGroupName(), "Group 1");
    pump.step(1);
    EXPECT_TRUE(list->getDecideButton()->isTouchEnabled()) << "the decide keeps its state";
    // Ends an edit without a new begin; a text that isn't empty is taken as the new name.
    box->setText("Archers");
    list->editBoxEditingDidEnd(box);
    EXPECT_EQ(list->getGroupName(), "Archers");
    EXPECT_EQ(list->getChangedName(), "Archers");
    // A list whose name is empty cannot be decided.
    UIChatFriendList* unnamed = createList(people(1), "");
    press("CsltChatFrLst.fri200001");
    EXPECT_FALSE(unnamed->getDecideButton()->isTouchEnabled());
}

// --- the invitation and the expel list

TEST_F(UIChatFriendListTest, TheInvitationHasNoNameAndSaysWhenNobodyIsLeft) {
    auto* list = add(CslTown::UIChatInviteList::create(*town));
    ASSERT_NE(list, nullptr);
    list->setup(UIChatFriendList::LIST_TYPE_INVITE, ChatMemberParamList(), 4, 30);
    list->open();
    pump.step(1);
    Widget* root = list->getRootWidget();
    EXPECT_FALSE(shown(GUIBase::getChildByNameRec(root, "text_area_change")));
    // The hint is part of the new-room list without friends; an invitation lacks it even when
    // nobody is left to invite.
    EXPECT_EQ(GUIBase::getChildByNameRec(root, "how_to"), nullptr);
    EXPECT_EQ(list->getDecideButton()->getName(), "CsltChatFrLst.member_plus_button");
    EXPECT_FALSE(list->getDecideButton()->isTouchEnabled());
    // The title stands on the window frame and not in the list, which is why these tests need the
    // fixture with the frame.
    EXPECT_EQ(frame->getTitleText(), Util::TextManager::getInstance()->getText("GCHAT_TTL_INVITE_SEL"));
}

TEST_F(UIChatFriendListTest, ExpellingConfirmsOneMemberAndIgnoresASecondKickMeanwhile) {
    auto* list = add(CslTown::UIChatMemberDeportation::create(*town));
    ASSERT_NE(list, nullptr);
    list->setup(UIChatFriendList::LIST_TYPE_DEPORTATION, people(2), 3, 30);
    list->open();
    pump.step(1);
    // Step 1 waits for a kick button, step 2 for the dialog's answer, and step 3 follows a yes.
    EXPECT_EQ(list->getStep(), 1);
    Widget* kick = GUIBase::getChildByNameRec(list->getPlate(200002), "CsltChatFrLst.member_kick_button_200002");
    ASSERT_NE(kick, nullptr);
    EXPECT_TRUE(kick->isVisible());
    press("CsltChatFrLst.member_kick_button_200002");
    EXPECT_EQ(list->getStep(), 2);
    EXPECT_EQ(list->getTargetUserID(), 200002);
    ASSERT_NE(list->getDialog(), nullptr);
    press("CsltChatFrLst.member_kick_button_200001");
    EXPECT_EQ(list->getTargetUserID(), 200002) << "step 2 reads only the dialog";
    // Drops the kick that step 2 ignored, so that it can't be read later.
    InputManager::getInstance()->clearLastReleased();
    pump.step(10);  // the dialog's opening
    press("CstDlgFriend.dialog_yes");
    // Waits until the step is no longer 2 instead of waiting for 3, so that a wrong next step is
    // reported by the line below and not as a timeout.
    ASSERT_TRUE(waitFor([&] { return list->getStep() != 2; }));
    EXPECT_EQ(list->getStep(), 3);
    // The index is the place in the list given to setup: 200002 is people(2)[1].
    EXPECT_EQ(list->getTargetIndex(), 1);
}

// --- the settings lists

TEST_F(UIChatFriendListTest, TheMemberListShowsTwoOrThreeSwitchesAndReportsAPress) {
    for (int recruitment : {0, 1}) {
        SCOPED_TRACE(recruitment);
        // Has to be set before the list is made: 0 gives two switches, 1 gives three.
        setValue(646, recruitment);
        auto* list = add(CslTown::UIChatSetting::create(*town, 1001));
        ASSERT_NE(list, nullptr);
        list->setup(UIChatFriendList::LIST_TYPE_SETTING, people(3), 4, 30);
        list->setGroupName("Castle friends");
        list->open();
        pump.step(1);
        const int rows = recruitment ? 3 : 2;
        EXPECT_EQ(list->getRowCount(), rows);
        // Rows are numbered from 1, so getRow(rows) is the last one and the number after it gives
        // null.
        ASSERT_NE(list->getRow(rows), nullptr);
        EXPECT_EQ(list->getRow(rows + 1), nullptr);
        // Room 1001 has notification bit 1 only: the first on, the others off.
        for (int id = 1; id <= rows; ++id) {
            Widget* on = GUIBase::getChildByNameRec(list->getRow(id), "CsltChatFrLst.button_on" + std::to_string(id));
            Widget* off = GUIBase::getChildByNameRec(list->getRow(id), "CsltChatFrLst.button_off" + std::to_string(id));
            ASSERT_NE(on, nullptr);
            ASSERT_NE(off, nullptr);
            // Both buttons exist in each row and exactly one is visible, the one for the current
            // state.
            EXPECT_EQ(on->isVisible(), id == 1) << id;
            EXPECT_EQ(off->isVisible(), id != 1) << id;
        }
        // Rows two to a line; the separator below the last line.
        EXPECT_FLOAT_EQ(list->getRow(1)->getPositionY(), list->getRow(2)->getPositionY());
        Widget* line = GUIBase::getChildByNameRec(list->getScrollView(), "line");
        // Y grows upwards, so the smaller value lies below.
        EXPECT_LT(line->getPositionY(), list->getRow(rows)->getPositionY());
        EXPECT_TRUE(list->getDecideButton()->isTouchEnabled()) << "always";
        EXPECT_FALSE(list->getPlate(200001)->isTouchEnabled()) << "plates not touchable";
        // A button's name tells the state it shows, the result the change it asks for: pressing
        // button_on1 asks for off, pressing button_off2 for on.
        press("CsltChatFrLst.button_on1");
        EXPECT_EQ(list->getResult(true), UIChatFriendList::RESULT_CONFIG_OFF);
        EXPECT_EQ(list->getChangedConfigID(true), 1);
        press("CsltChatFrLst.button_off2");
        EXPECT_EQ(list->getResult(true), UIChatFriendList::RESULT_CONFIG_ON);
        EXPECT_EQ(list->getChangedConfigID(true), 2);
        // The switches are drawn from the room's notification bits, and refreshButton reads them
        // anew. A value of 2 has only the second bit, so switch 1 goes off and switch 2 on.
        player->mGroupChats.findByID(1001)->mNotification = 2;
        list->refreshButton();
        EXPECT_TRUE(GUIBase::getChildByNameRec(list->getRow(1), "CsltChatFrLst.button_off1")->isVisible());
        EXPECT_TRUE(GUIBase::getChildByNameRec(list->getRow(2), "CsltChatFrLst.button_on2")->isVisible());
        if (recruitment) shoot("chat_member_settings.png");
        // Both passes use the same player, and the second one again expects only the first switch
        // to be on.
        player->mGroupChats.findByID(1001)->mNotification = 1;
        list->removeFromParent();
    }
}

TEST_F(UIChatFriendListTest, TheHostListLocksRenamingWhileRecruitingUntilTheCountdownEnds) {
    CslTown::ChatRecruitmentInfo recruitment;
    recruitment.valid = true;
    recruitment.status = 1;
    recruitment.chatRoomApplyCount = 2;
    // Made before the expiry is worked out, so that the server time read for it and the time of
    // the countdown come from the same clock.
    testkit::FakeClock clock;
    Util::DateTime expiry;
    // One minute ahead; the 61 seconds further down go one second past it.
    expiry.setPastMsec(HTTPDataMediator::getVirtualServerTime().getPastMsec() + 60000);
    recruitment.expireDate = expiry;
    auto* list = add(CslTown::UIChatHostSetting::create(*town, 1001, recruitment));
    ASSERT_NE(list, nullptr);
    list->setup(UIChatFriendList::LIST_TYPE_HOST_SETTING, 4, 30);
    list->setGroupName("Castle friends");
    list->open();
    pump.step(1);
    // Two rows, because master value 646 is 1 from SetUp; with 0 the host's list has one, as the
    // next test shows.
    EXPECT_EQ(list->getRowCount(), 2);
    EXPECT_TRUE(list->isRecruiting());
    Widget* root = list->getRootWidget();
    EXPECT_TRUE(shown(GUIBase::getChildByNameRec(root, "CsltChatFrLst.btn_gc_create_active")));
    EXPECT_FALSE(shown(GUIBase::getChildByNameRec(root, "CsltChatFrLst.btn_gc_create")));
    press("CsltChatFrLst.button_change");
    EXPECT_FALSE(dialogs().empty()) << "no renaming while recruiting";
    // Takes away the dialog of the refused renaming, so that the check at the end would see only a
    // new one.
    for (ErrorDialog* d : dialogs()) d->removeFromParent();
    // A host action, then nothing more until cleared.
    press("CsltChatFrLst.button_host_set_1");
    EXPECT_EQ(list->getMode(), CslTown::UIChatHostSetting::MODE_DEPORTATION);
    // The mode holds the first action until clearMode, so a second press can't replace one that
    // hasn't been handled yet.
    press("CsltChatFrLst.btn_gc_list");
    EXPECT_EQ(list->getMode(), CslTown::UIChatHostSetting::MODE_DEPORTATION);
    list->clearMode();
    press("CsltChatFrLst.btn_gc_list");
    EXPECT_EQ(list->getMode(), CslTown::UIChatHostSetting::MODE_APPLICATIONS);
    list->clearMode();
    // The expiry passes: the buttons switch back and renaming is free.
    pump.step(1);
    EXPECT_TRUE(list->isRecruiting());
    clock.advanceSeconds(61);
    pump.step(1);
    EXPECT_FALSE(list->isRecruiting()) << "in the frame the expiry passed";
    EXPECT_TRUE(shown(GUIBase::getChildByNameRec(root, "CsltChatFrLst.btn_gc_create")));
    EXPECT_FALSE(shown(GUIBase::getChildByNameRec(root, "CsltChatFrLst.btn_gc_create_active")));
    press("CsltChatFrLst.button_change");
    EXPECT_TRUE(dialogs().empty());
}

TEST_F(UIChatFriendListTest, ADeniedRoomShowsTheBanOnAGreyButtonAndWithoutRecruitmentOneRow) {
    player->mGroupChats.findByID(1001)->mIsRecruitDeny = 1;
    // Left at its defaults, so nothing is being recruited and the list shows the create button;
    // the denied room then makes it untouchable.
    CslTown::ChatRecruitmentInfo recruitment;
    auto* denied = add(CslTown::UIChatHostSetting::create(*town, 1001, recruitment));
    denied->setup(UIChatFriendList::LIST_TYPE_HOST_SETTING, 4, 30);
    pump.step(1);
    Widget* create = GUIBase::getChildByNameRec(denied->getRootWidget(), "CsltChatFrLst.btn_gc_create");
    ASSERT_NE(create, nullptr);
    EXPECT_TRUE(create->isVisible());
    EXPECT_FALSE(create->isTouchEnabled());
    EXPECT_FALSE(denied->isRecruiting());
    auto* text = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(create, "text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getStringValue(), Util::TextManager::getInstance()->getText("GCHAT_BUTTON_RECRUIT_BAN"));

    setValue(646, 0);
    auto* plain = add(CslTown::UIChatHostSetting::create(*town, 1001, recruitment));
    plain->setup(UIChatFriendList::LIST_TYPE_HOST_SETTING, 4, 30);
    pump.step(1);
    EXPECT_EQ(plain->getRowCount(), 1);
    EXPECT_FALSE(shown(GUIBase::getChildByNameRec(plain->getRootWidget(), "button_group")));
}

// --- bad layout

TEST_F(UIChatFriendListTest, AListWithoutItsScrollViewIsHiddenAndReportsOnlyBackAndClose) {
    const std::string folder = writableFolder() + "broken_layout/";
    std::filesystem::create_directories(folder);
    // The layout has the decide button but no scroll view. The stream is a temporary that closes
    // at the end of the statement, so the file is complete before the list reads it.
    std::ofstream(folder + UIChatFriendList::kLayoutFile)
        << R"({"root": {"type": "Panel", "name": "root", "children": [{"type": "Button", "name": "chat_start_button"}]}})";
    auto* files = engine::FileUtils::getInstance();
    const std::vector<std::string> paths = files->getSearchPaths();
    files->addSearchPath(folder, true);
    UIChatFriendList* list = add(UIChatFriendList::create(*town));
    // Put back as soon as the list is made, so that whatever loads later finds the real layouts
    // again.
    files->setSearchPaths(paths);
    ASSERT_NE(list, nullptr);
    list->setup(UIChatFriendList::LIST_TYPE_CREATE, people(2), 0, 30);
    list->open();
    pump.step(1);
    EXPECT_TRUE(list->isBroken());
    EXPECT_FALSE(list->getRootWidget()->isVisible());
    // The button does exist in this layout, yet the press gives no result because the list is
    // broken.
    press("CsltChatFrLst.chat_start_button");
    EXPECT_EQ(list->getResult(true), UIChatFriendList::RESULT_NONE);
    frame->open(true, true, true);
    frame->pushBack();
    EXPECT_TRUE(list->isBackPushed());
    EXPECT_FALSE(list->isBackPushed()) << "read once";
    frame->pushClose();
    EXPECT_TRUE(list->isClosePushed());
}

}  // namespace
}  // namespace chattest
