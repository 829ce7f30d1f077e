// The friend request controller, the friend screens' navigation, the friend
// list and the detail page, against the fake game server's scripted answers
// and the packaged layouts, texts and dialogs.
#include "CastleTown/FriendCtrl.h"

#include "TownMenuKit.h"
#include "BattleEntry/AuiCtrl.h"
#include "CastleTown/ActCmdFriend.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/BarTouchCtrl.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/ExchangeCtrl.h"
#include "CastleTown/UIBtlReport.h"
#include "CastleTown/UIFriendPages.h"
#include "CastleTown/UIFriendFind.h"
#include "CastleTown/UIFriendNears.h"
#include "CastleTown/UIFriendTop.h"
#include "CastleTown/ui/UIFriendDialog.h"
#include "Chat/FriendActCmdCtrl.h"
#include "Chat/UIFriendDetail.h"
#include "GUI/ErrorDialog.h"
#include "GUI/Widgets/Badge.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

#include <filesystem>
#include <fstream>

#include "Animation/Creator.h"
#include "CastleTown/CslTownLocation.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "engine/io/FileUtils.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextField.h"
#include "java/JavaRegistry.h"
#include "libs/LibLocationSensing/LocationSensing.h"
#include "sdk/ShareSdk.h"
#include "support/TutorialScript.h"

namespace apitest {
namespace {

using CslTown::FriendActCmdCtrl;
using CslTown::FriendCtrl;
using CslTown::UIFriendDetail;
using CslTown::UIFriendTop;

// The tests treat status 3 as a friend and 2 as a received request. Friends sort first, so CEDAR's
// request is record 2 of the sorted list, which is why its buttons are named ACC0002 and REF0002.
const char* const kTwoFriendsAndARequest = R"({"list": [
    {"userID": 200001, "name": "ALDER", "leaderUnitID": 10010, "castleLv": 4, "status": 3, "leagueClass": 2},
    {"userID": 200002, "name": "BRIAR", "castleLv": 2, "status": 3},
    {"userID": 200003, "name": "CEDAR", "castleLv": 3, "status": 2}]})";

// Shared ground for the friend screens: a frame, the touch bar and the request controller over the
// fake server. Its helpers script an answer, open a screen and wait, because answers arrive from
// another thread and nothing can be checked straight after a request except that it is in flight.
class FriendTest : public TownMenuTest {
protected:
    void SetUp() override {
        TownMenuTest::SetUp();
        setCastles(1000);
        // Value 455 is the league class the detail page compares with before showing points. The
        // detail test relies on 5 lying between its two classes, 2 and 6.
        setValues(R"({"id": 617, "key": "EXCHANGE", "value": 1}, {"id": 483, "key": "TROPHY", "value": 1},
                     {"id": 455, "key": "TSUYO_CLASS", "value": 5})");
        InputManager::getInstance();
        // Dialogs and texts are loaded before any window is made, since the tests compare dialog
        // IDs and translated titles with these tables.
        ASSERT_TRUE(master->mMasterDialogArray.initWithJsonFile("MasterDialog.json"));
        ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonFile("sys_chs.json"));
        ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonFile("text_chs.json"));
        frame = CslTownBasisWindow::create();
        gui->addChild(frame);
        bar = put(CslTown::BarTouchCtrl::create(*controller));
        // Borrowed from the singleton, not created here, so a missing controller stops the test at
        // once.
        requests = FriendActCmdCtrl::mpInstance;
        ASSERT_NE(requests, nullptr);
        // The list is emptied last, so each test counts only the friends that its own answers
        // bring.
        player->mFriends.releaseArray();
    }
    // Waits for the controller's answer; its result code.
    int answered() {
        // A missing answer is reported here, and the code as it stands is still returned for the
        // caller's own comparison.
        EXPECT_TRUE(waitFor([&] { return requests->isAccEnd(); }));
        return requests->getResult();
    }
    // The last action of that path the server received.
    Json::Value lastAction(const std::string& act) {
        Json::Value found;
        // The loop runs to the end on purpose, so a later envelope replaces an earlier match. If
        // the action was never sent the result stays null, and a number read from it is 0.
        for (const auto& envelope : server.envelopes())
            if (!envelope.action(act).isNull()) found = envelope.action(act);
        return found;
    }
    int count(const std::string& act) {
        int n = 0;
        for (const auto& envelope : server.envelopes())
            for (const std::string& a : envelope.acts()) n += a == act;
        return n;
    }
    // The open friend dialog of the frame, once it takes buttons.
    template <class T = CslTown::UIFriendDialogBase>
    T* openDialog() {
        T* dialog = nullptr;
        waitFor([&] {
            // The list is fetched anew on each try, since the dialog may not exist yet when the
            // wait begins. The newest child counts, and nullptr means that no dialog of this type
            // was there when the wait ended.
            auto dialogs = frame->getChildrenOfType<T>();
            dialog = dialogs.empty() ? nullptr : dialogs.back();
            return dialog && dialog->getState() == UIDialogBase::STATE_OPEN;
        });
        return dialog;
    }
    // The frame's newest error dialog, once open.
    ErrorDialog* openError() { return openDialog<ErrorDialog>(); }
    // A screen reaches its step (answers come from the server's thread).
    template <class T>
    bool stepReaches(T* screen, int step) {
        return waitFor([&] { return screen->getStep() == step; });
    }
    UIFriendTop* openList(const char* friends) {
        // The answer is scripted before the screen is created, because opening the list is what
        // sends friend/info. Step 2 is where the rows are made and the buttons can be released.
        // Each failure gives nullptr, so callers assert on the result before going on.
        server.script("friend/info", parse(friends));
        FriendCtrl* ctrl = FriendCtrl::create(FriendCtrl::MODE_LIST, true, false);
        if (!ctrl) return nullptr;
        gui->addChild(ctrl);
        UIFriendTop* top = UIFriendTop::mpInstance;
        if (!top || !stepReaches(top, 2)) return nullptr;
        return top;
    }
    UIFriendDetail* openDetail(int type, const CslTown::NearsInfo& shown, int mode = FriendCtrl::MODE_DETAIL_LIST) {
        // The page takes its player from static data, so that has to be set before the controller
        // creates the page. The type is a plain int so that tests can pass numbers such as 5 or 9
        // directly.
        UIFriendDetail::setupInfoFromNearsInfo(static_cast<UIFriendDetail::EDetailType>(type), &shown);
        FriendCtrl* ctrl = FriendCtrl::createDetail(mode, true, false);
        if (!ctrl) return nullptr;
        gui->addChild(ctrl);
        pump.step(2);
        return UIFriendDetail::mpInstance;
    }
    // The named widget of the screen; a missing one fails the test and
    // answers a stand-in, so that the checks after it still run.
    engine::ui::Widget* widget(GUIBase* screen, const char* name) {
        engine::ui::Widget* found = GUIBase::getChildByNameRec(screen->getRootWidget(), name);
        EXPECT_NE(found, nullptr) << name;
        if (found) return found;
        if (!missing) {
            missing = engine::ui::Widget::create();
            scene->addChild(missing);
        }
        return missing;
    }
    engine::ui::Widget* missing = nullptr;  // a child of the scene

    CslTownBasisWindow* frame = nullptr;
    // Not to be used after a test has taken the bar out of its parent, as the chat button test
    // does.
    CslTown::BarTouchCtrl* bar = nullptr;
    FriendActCmdCtrl* requests = nullptr;
};

// --- requests

TEST_F(FriendTest, EachRequestWritesItsActionAndFieldsAndTheResultRunsIdleInFlightThenTheCode) {
    EXPECT_EQ(requests->getResult(), FriendActCmdCtrl::kIdle);
    // Each row pairs a sender with the path and fields the server must receive. The first ID,
    // 4000000000, is too large for a signed 32-bit number, so it shows that IDs travel unsigned.
    const struct {
        std::function<void()> send;
        const char* act;
        const char* expected;  // the fields besides "act"
    } cases[] = {
        {[&] { requests->sendCmd_friendApply(4000000000u, 1); }, "friend/apply",
         R"({"friendUserID": 4000000000, "applyType": 1})"},
        {[&] { requests->sendCmd_friendApplyCancel(7); }, "friend/applyCancel", R"({"friendUserID": 7})"},
        {[&] { requests->sendCmd_friendApplyAllow(8); }, "friend/applyAllow", R"({"friendUserID": 8})"},
        {[&] { requests->sendCmd_friendApplyDeny(9); }, "friend/applyDeny", R"({"friendUserID": 9})"},
        {[&] { requests->sendCmd_friendDelete(10); }, "friend/delete", R"({"friendUserID": 10})"},
        {[&] { requests->sendCmd_friendSearchByID("DEV1"); }, "friend/friendSearch",
         R"({"publicUserID": "DEV1", "searchOption": 1})"},
        {[&] { requests->sendCmd_friendSearchByName("ELM"); }, "friend/friendSearch",
         R"({"name": "ELM", "searchOption": 2})"},
        {[&] { requests->sendCmd_friendSearchByBattle(); }, "friend/friendSearch", R"({"searchOption": 3})"},
        {[&] { requests->sendCmd_exchangeBadge(2); }, "exchange/exchangeBadge", R"({"badgeID": 2})"},
        {[&] { requests->sendCmd_friendInfo(); }, "friend/info", "{}"},
    };
    // Only the apply request gets an error code. Its 10121 must come back unchanged as the result,
    // while the other requests end with 0.
    server.script("friend/apply", Json::Value(Json::objectValue), 10121);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.act);
        c.send();
        // Read straight after sending and before any waiting, which is the only moment when the
        // in-flight state is certain to be seen.
        EXPECT_EQ(requests->getResult(), FriendActCmdCtrl::kInFlight);
        EXPECT_FALSE(requests->isAccEnd());
        const int result = answered();
        EXPECT_EQ(result, std::string(c.act) == "friend/apply" ? 10121 : 0);
        Json::Value expected = parse(c.expected);
        expected["act"] = c.act;
        Json::Value got = lastAction(c.act);
        // Fields that the table does not list are dropped from the received action before
        // comparing. A missing or different field fails the test, while an additional one goes
        // unnoticed.
        for (const std::string& key : got.getMemberNames())
            if (!expected.isMember(key)) got.removeMember(key);
        EXPECT_EQ(got, expected);
    }
    EXPECT_TRUE(lastAction("friend/apply")["friendUserID"].isUInt()) << "an unsigned user ID";
    requests->reset();
    EXPECT_EQ(requests->getResult(), FriendActCmdCtrl::kIdle);
}

TEST_F(FriendTest, TheExchangeListAsksForAGzipAnswer) {
    requests->sendCmd_exchangeInfo();
    EXPECT_EQ(answered(), 0);
    ASSERT_FALSE(server.envelopes().empty());
    bool gzip = false;
    // The wish for gzip is a header of the HTTP request and not a field of the action, so the
    // envelope that carried the action has to be found first.
    for (const auto& envelope : server.envelopes())
        if (!envelope.action("exchange/info").isNull())
            gzip = envelope.request.header("Accept-Encoding").find("gzip") != std::string::npos;
    EXPECT_TRUE(gzip);
}

TEST_F(FriendTest, ASearchFindingNobodyIsASuccessWithAnEmptyListAndFoundPlayersTakeTheirDefaults) {
    // One player is found first, so that the empty list after the next search proves that the old
    // result was cleared and was not simply empty from the start.
    server.script("friend/friendSearch", parse(R"({"userList": [{"userID": 5, "name": "OLD"}]})"));
    requests->sendCmd_friendSearchByName("OLD");
    EXPECT_EQ(answered(), 0);
    EXPECT_EQ(requests->getNearsList().size(), 1u);
    server.script("friend/friendSearch", Json::Value(Json::objectValue), FriendActCmdCtrl::kErrNobodyFound);
    requests->sendCmd_friendSearchByID("nobody");
    EXPECT_EQ(answered(), 0) << "9999 counts as success";
    EXPECT_TRUE(requests->getNearsList().empty());
    // The request queue takes it as the search's answer, not a lost session.
    EXPECT_TRUE(scene->getChildrenOfType<ErrorDialog>().empty());

    server.script("friend/friendSearch", parse(R"({"userList": [
        {"userID": 1, "leaderUnitID": 0, "status": 2, "lat": 5, "isFriend": 1, "winLoseData": {"winCount": 4}},
        7, {"userID": 2, "name": "ELM", "leaderUnitID": 10020, "maxTsuyoPt": 300, "leagueClass": 4,
            "haveBadgeByRank": [1, 2, 3, 4]}]})"));
    // The first player leaves out name and points, so the defaults "?" and -1 appear, and carries
    // a status, place, friendship and record that a search must ignore. The bare 7 between the two
    // takes no place, so ELM is at index 1.
    requests->sendCmd_friendSearchByBattle();
    EXPECT_EQ(answered(), 0);
    const auto& found = requests->getNearsList();
    ASSERT_EQ(found.size(), 2u) << "an element that is no object is skipped";
    EXPECT_EQ(found[0].mLeaderUnitID, 10000) << "leader 0 becomes 10000";
    EXPECT_EQ(found[0].mName, "?");
    EXPECT_EQ(found[0].mMaxTsuyoPt, -1);
    EXPECT_EQ(found[0].mLeagueClass, 1);
    EXPECT_EQ(found[0].mStatus, 0) << "a search sets no status, place or friendship";
    EXPECT_EQ(found[0].mLat, 0);
    EXPECT_EQ(found[0].mIsFriend, 0);
    EXPECT_EQ(found[0].mWinLose.winCount, 0) << "nor reads the record";
    EXPECT_EQ(found[1].mLeaderUnitID, 10020);
    EXPECT_EQ(found[1].mHaveBadgeByRank[2], 3);
    // Selecting copies the record, so the selection survives a later failed call. Two players were
    // found, so 1 is the last valid index and 2 is refused.
    EXPECT_TRUE(requests->selectNears(1));
    EXPECT_EQ(requests->getSelectedNears().mName, "ELM");
    EXPECT_FALSE(requests->selectNears(2));
    EXPECT_EQ(requests->getSelectedNears().mName, "ELM") << "nothing copied for an index outside";
    // The argument is a user ID, not an index: ELM has ID 2 and sits at index 1. Her status
    // becomes 1 in the list without another search.
    requests->setRequestedStatus(2);
    EXPECT_EQ(requests->getNearsList()[1].mStatus, 1);
    // Another request's 9999 still ends the session with its dialog.
    server.script("friend/info", Json::Value(Json::objectValue), FriendActCmdCtrl::kErrNobodyFound);
    requests->sendCmd_friendInfo();
    EXPECT_EQ(answered(), FriendActCmdCtrl::kErrNobodyFound);
    EXPECT_EQ(scene->getChildrenOfType<ErrorDialog>().size(), 1u);
}

TEST_F(FriendTest, TheNearbyAnswerReadsItsArrayWhateverTheCode) {
    // The callback is called directly, without a server, and takes its result from this shared
    // error code. It is put back to 0 at the end so that the 77 used below does not leak into
    // other tests.
    CslTown::ActCmdMgr::msLastErr = 0;
    requests->friendSendLocationCallback(parse(R"([
        {"userID": 3, "unitID": 0, "leaderUnitID": 0, "status": 2, "lat": -356895, "winLoseData": {"winCount": 4}},
        {"userID": 4, "unitID": 20010, "leaderUnitID": 10000}, "junk"])"));
    // Here the answer itself is the array, and the rules differ from a search: status, place and
    // record are read, and a leader of 0 stays 0. For the second player unitID 20010 wins over
    // leaderUnitID 10000. The text "junk" is skipped.
    const auto& near = requests->getNearsList();
    ASSERT_EQ(near.size(), 2u);
    EXPECT_EQ(near[0].mLeaderUnitID, 0) << "the screens show 10000 for 0";
    EXPECT_EQ(near[0].mStatus, 2);
    EXPECT_EQ(near[0].mLat, -356895);
    EXPECT_EQ(near[0].mWinLose.winCount, 4);
    EXPECT_EQ(near[0].mName, "?");
    EXPECT_EQ(near[0].mMaxTsuyoPt, -1);
    EXPECT_EQ(near[1].mLeaderUnitID, 20010);
    // Both halves matter: the error code becomes the result, and an object in place of the array
    // empties the list instead of leaving the two old players.
    CslTown::ActCmdMgr::msLastErr = 77;
    requests->friendSendLocationCallback(parse(R"({"userID": 3})"));
    EXPECT_TRUE(requests->getNearsList().empty()) << "an answer that is no array";
    EXPECT_EQ(requests->getResult(), 77);
    CslTown::ActCmdMgr::msLastErr = 0;
}

TEST_F(FriendTest, AnotherAccountSignedInForgetsTheFoundPlayersAndTheShownOne) {
    // The first sign-in sets the account to compare with. Only a different ID clears anything,
    // which the repeated 100001 and then 100002 show.
    CslTown::SetCurrentUserID(100001);
    requests->friendSendLocationCallback(parse(R"([{"userID": 3, "name": "NEAR"}])"));
    ASSERT_TRUE(requests->selectNears(0));
    UIFriendDetail::setupInfoFromNearsInfo(UIFriendDetail::DETAIL_TYPE_FOUND, &requests->getNearsList()[0]);
    CslTown::SetCurrentUserID(100001);
    EXPECT_EQ(requests->getNearsList().size(), 1u) << "the same account keeps them";
    // Changing the account empties the found players, the selected one and the detail page's
    // static player, and puts the result back to idle, so nothing of the first account can be
    // shown to the second.
    CslTown::SetCurrentUserID(100002);
    EXPECT_TRUE(requests->getNearsList().empty());
    EXPECT_EQ(requests->getSelectedNears().mUserID, 0u);
    EXPECT_EQ(UIFriendDetail::sInfo.mUserID, 0u);
    EXPECT_EQ(requests->getResult(), FriendActCmdCtrl::kIdle);
}

TEST_F(FriendTest, WithoutALocationFixNothingIsSentAndNobodyIsNear) {
    // Somebody is put into the list first, so that the empty list below is the work of the call
    // and not the starting state.
    requests->friendSendLocationCallback(parse(R"([{"userID": 3}])"));
    ASSERT_EQ(requests->getNearsList().size(), 1u);
    const size_t before = server.envelopes().size();
    // Without a position the call still reports success and is finished at once with result 0, so
    // a screen waiting for isAccEnd is not stuck.
    EXPECT_TRUE(requests->sendCmd_friendSendLocation());
    EXPECT_TRUE(requests->isAccEnd());
    EXPECT_EQ(requests->getResult(), 0);
    EXPECT_TRUE(requests->getNearsList().empty());
    // These steps give a request that was queued by mistake time to reach the server before the
    // envelopes are counted again.
    pump.step(5);
    EXPECT_EQ(server.envelopes().size(), before);
    EXPECT_EQ(count("friend/sendLocation"), 0);
}

TEST_F(FriendTest, TheFriendListIsReplacedOnlyBySuccessAndAllowAndDeleteSetTheStatus) {
    // The controller needs a badge to count into. The count follows received requests (status 2),
    // while the player's friend count follows status 3, so the three records give 1 and 2.
    Badge* badge = Badge::create(0, 0, 1.f);
    field->addChild(badge);
    controller->setFriendBadge(badge);
    server.script("friend/info", parse(kTwoFriendsAndARequest));
    requests->sendCmd_friendInfo();
    EXPECT_EQ(answered(), 0);
    ASSERT_EQ(player->mFriends.size(), 3u);
    EXPECT_EQ(controller->getFriendBadgeCount(), 1) << "one request received";
    EXPECT_EQ(player->getFriendCount(), 2);

    // A failed answer keeps what the player had.
    server.script("friend/info", parse(R"({"list": []})"), 5);
    requests->sendCmd_friendInfo();
    EXPECT_EQ(answered(), 5);
    EXPECT_EQ(player->mFriends.size(), 3u);

    // The status is changed in the player's own list, with no new friend/info. Accepting CEDAR
    // makes three friends, and deleting ALDER brings the count back to 2, although all three
    // records remain.
    requests->sendCmd_friendApplyAllow(200003);
    EXPECT_EQ(answered(), 0);
    EXPECT_EQ(player->mFriends.findByID(200003)->mStatus, 3);
    requests->sendCmd_friendDelete(200001);
    EXPECT_EQ(answered(), 0);
    ASSERT_NE(player->mFriends.findByID(200001), nullptr) << "the record stays";
    EXPECT_EQ(player->mFriends.findByID(200001)->mStatus, 0);
    EXPECT_EQ(player->getFriendCount(), 2) << "no longer counted";
    // The local status changes only when the server agrees: with code 3 BRIAR stays a friend.
    server.script("friend/delete", Json::Value(Json::objectValue), 3);
    requests->sendCmd_friendDelete(200002);
    EXPECT_EQ(answered(), 3);
    EXPECT_EQ(player->mFriends.findByID(200002)->mStatus, 3) << "a failed delete changes nothing";

    // The start-up's merge keeps the records its array does not name.
    player->mFriends.initArray(parse(R"({"list": [{"userID": 200009, "status": 3}, {"name": "no id"}, 3]})"), "list",
                               "userID");
    // The three kept records and the new 200009 make 4. The entry without an ID and the bare 3 add
    // nothing.
    EXPECT_EQ(player->mFriends.size(), 4u);
}

TEST_F(FriendTest, TheExchangeAnswersSkipBadgesWithoutADisplayRecordAndABadgeZeroFails) {
    // Both badges have a master record, but only badge 1 has display data, which is the difference
    // the answer below turns on.
    ASSERT_TRUE(master->mMasterBadgeArray.initWithJsonText(
        R"({"ParamArray": [{"bdgID": 1, "bdgUnitID": 10000, "bdgRank": 2}, {"bdgID": 99, "bdgUnitID": 10000, "bdgRank": 1}]})"));
    ASSERT_TRUE(master->mMasterBadgeDispDataArray.initWithJsonText(R"({"ParamArray": [{"id": 1}]})"));
    // The exchange screen must exist before the callbacks run, because the tests read the badge
    // list and the grade counts from it afterwards.
    CslTown::ExchangeCtrl* exchange = CslTown::ExchangeCtrl::create(4, true);
    ASSERT_NE(exchange, nullptr);
    CslTown::ActCmdMgr::msLastErr = 0;
    requests->exchangeInfoCallback(parse(R"({"haveBadgeByRank": [4, 5, 6, 7], "badge": [
        {"bdgID": 1, "haveBadge": 0, "effectTextList": ["a", 3, "b"], "gainCond": [{"flag": 1}, {"flag": 1, "text": "t"}]},
        {"bdgID": 99, "haveBadge": 1, "gainCond": [{"flag": 0}]}, "junk", {"haveBadge": 1}]})"));
    ASSERT_EQ(exchange->mCharaBadgeList.size(), 1u) << "badge 99 has no display record";
    const CslTown::CharaBadgeInfo& badge = exchange->mCharaBadgeList[0];
    // The number 3 between the texts is dropped. Both conditions of badge 1 have their flag set,
    // so it counts as complete, yet it is not owned, as haveBadge is 0.
    EXPECT_EQ(badge.mEffectTextList, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(badge.mbComplete);
    EXPECT_FALSE(badge.mbHave);
    EXPECT_EQ(std::vector<int>(exchange->mHaveBadgeByRank, exchange->mHaveBadgeByRank + 3), (std::vector<int>{4, 5, 6}));

    // The master table puts badge 1 in grade 2, which is index 1 of the counts, so the 5 read
    // above becomes 6.
    requests->exchangeBadgeCallback(parse(R"({"badgeID": 1})"));
    EXPECT_EQ(requests->getResult(), 0);
    EXPECT_TRUE(exchange->mCharaBadgeList[0].mbHave);
    EXPECT_EQ(exchange->mHaveBadgeByRank[1], 6) << "counted in its grade";
    // The shared error code is still 0 here, so the result 1 comes from the badge ID alone.
    requests->exchangeBadgeCallback(parse(R"({"badgeID": 0})"));
    EXPECT_EQ(requests->getResult(), 1) << "badge 0 is a failure";
    exchange->close();
}

// --- navigation

TEST_F(FriendTest, BackFromAFriendsPageShowsTheScreenItCameFromAndCloseEndsAll) {
    server.script("friend/info", parse(kTwoFriendsAndARequest));
    // What the player sees after the page's back: the list, the nearby
    // players or the search it was opened from; the other openers' pages
    // (battle report, town visit, ranking, chat) hand back to their opener.
    const struct {
        int mode;
        const char* back;  // nullptr: the friend screens are gone
    } cases[] = {{FriendCtrl::MODE_DETAIL_LIST, "list"},    {FriendCtrl::MODE_DETAIL_NEARS, "nears"},
                 {FriendCtrl::MODE_DETAIL_FIND, "find"},    {FriendCtrl::MODE_DETAIL_REPORT, nullptr},
                 {FriendCtrl::MODE_DETAIL_TOWN, nullptr},   {FriendCtrl::MODE_DETAIL_RANKING, nullptr},
                 {FriendCtrl::MODE_DETAIL_CHAT, nullptr}};
    // Only the user ID is filled in; navigation depends on the mode and not on the player shown.
    CslTown::NearsInfo alder;
    alder.mUserID = 200001;
    for (const auto& c : cases) {
        for (const bool close : {false, true}) {
            SCOPED_TRACE(std::to_string(c.mode) + (close ? " close" : " back"));
            ASSERT_NE(openDetail(0, alder, c.mode), nullptr);
            if (close) frame->pushClose();
            else frame->pushBack();
            pump.step(2);
            FriendCtrl* ctrl = FriendCtrl::mpInstance;
            // Close ends the friend screens whatever the mode, and so does back for the rows
            // without a target. Otherwise the controller must survive and show another screen.
            if (close || !c.back) {
                EXPECT_EQ(ctrl, nullptr);
                EXPECT_EQ(UIFriendDetail::mpInstance, nullptr);
            } else {
                ASSERT_NE(ctrl, nullptr);
                GUIBase* shown = ctrl->getCurrentUI();
                // The screens share one base type, so the cast that succeeds tells which one is
                // open. The name makes a failure readable.
                const std::string what = dynamic_cast<UIFriendTop*>(shown)      ? "list"
                                         : dynamic_cast<CslTown::UIFriendNears*>(shown) ? "nears"
                                         : dynamic_cast<CslTown::UIFriendFind*>(shown)  ? "find"
                                                                               : "other";
                EXPECT_EQ(what, c.back);
                // Leaves the friend screens by hand, so that the next round starts without a
                // controller, as the rounds that ended by themselves do.
                ctrl->setMode(FriendCtrl::MODE_EXIT, 0);
            }
            pump.step(1);
            frame->close(false);
        }
    }
    // Numbers that name no screen open none.
    for (int command : {0, 1, 11, 14, 15}) EXPECT_EQ(FriendCtrl::findRow(command), nullptr) << command;
}

TEST_F(FriendTest, EveryScreenRowGoesToItsBackModeAndClosesTheFriendScreens) {
    server.script("friend/info", parse(kTwoFriendsAndARequest));
    // The rows come from the controller's own table, so a newly added screen is tested without a
    // change here. The exit row and the rows from the battle list up to 20 are left out.
    for (const FriendCtrl::ModeRow& row : FriendCtrl::kModeTable) {
        if (row.mode == FriendCtrl::MODE_EXIT || (row.mode >= FriendCtrl::MODE_BATTLE_LIST && row.mode <= 20)) continue;
        for (const bool close : {false, true}) {
            SCOPED_TRACE(std::to_string(row.mode) + (close ? " close" : " back"));
            FriendCtrl* ctrl = FriendCtrl::create(row.mode, true, false);
            ASSERT_NE(ctrl, nullptr);
            gui->addChild(ctrl);
            EXPECT_EQ(ctrl->getMode(), row.mode);
            EXPECT_NE(ctrl->getCurrentUI(), nullptr);
            EXPECT_TRUE(frame->isOpen());
            if (close) frame->pushClose();
            else frame->pushBack();
            pump.step(1);
            // The table itself gives the expected target. When that is the exit mode, the
            // controller and the frame must be gone; otherwise the same controller goes on, with
            // the row's mode remembered as the previous one.
            const int target = close ? row.close : row.back;
            if (target == FriendCtrl::MODE_EXIT) {
                EXPECT_EQ(FriendCtrl::mpInstance, nullptr) << "left";
                EXPECT_FALSE(frame->isOpen());
            } else {
                ASSERT_EQ(FriendCtrl::mpInstance, ctrl);
                EXPECT_EQ(ctrl->getMode(), target);
                EXPECT_EQ(ctrl->getPrevMode(), row.mode);
                ctrl->setMode(FriendCtrl::MODE_EXIT, 0);
            }
            // Checked before the frame is stepped again or closed, so it is the handling of the
            // push that must have cleared both flags.
            EXPECT_FALSE(frame->isBackPushed() || frame->isClosePushed()) << "the pushes are cleared";
            pump.step(1);
            frame->close(false);
        }
    }
}

TEST_F(FriendTest, TheCommandModesDoNothingGoBackReturnToTheBarOrEnterTheBattle) {
    // The controller is opened through the bar here, because the bar mode further down has to
    // return to a bar that holds it.
    bar->touched();
    bar->openFriend();
    FriendCtrl* ctrl = bar->getFriendCtrl();
    ASSERT_NE(ctrl, nullptr);
    ctrl->setMode(FriendCtrl::MODE_MAKE, 0);
    // Neither number names a screen, so the make-friends menu stays up both times, although 14 is
    // stored as the mode.
    for (int nothing : {0, 14}) {
        ctrl->setMode(nothing, 0);
        EXPECT_NE(ctrl->getCurrentUI(), nullptr);
    }
    EXPECT_EQ(ctrl->getMode(), 14) << "14 is taken as the mode";
    // The mode is 14 by now, yet back still follows the row of the screen that is showing. That
    // switch makes 14 the previous mode, which backMode then returns to.
    ctrl->setMode(FriendCtrl::MODE_BACK, 0);
    EXPECT_EQ(ctrl->getMode(), FriendCtrl::MODE_LIST) << "the make-friends row's back";
    ctrl->backMode();
    EXPECT_EQ(ctrl->getMode(), 14) << "back to the mode before the last switch";
    // Going to the bar ends the friend screens but keeps the bar's menu open, unlike the battle
    // below, which closes it.
    ctrl->setMode(FriendCtrl::MODE_BAR, 0);
    EXPECT_EQ(bar->getFriendCtrl(), nullptr);
    EXPECT_EQ(FriendCtrl::mpInstance, nullptr);
    EXPECT_TRUE(bar->isMenuOpen());

    // Mode 15 on a friend's page: the castle battle through the lobby's friend screen.
    CslTown::NearsInfo alder;
    alder.mUserID = 200001;
    ASSERT_NE(openDetail(0, alder), nullptr);
    FriendCtrl::mpInstance->setMode(FriendCtrl::MODE_BATTLE, 0);
    EXPECT_EQ(FriendCtrl::mpInstance, nullptr);
    ASSERT_NE(CslTown::AuiCtrl::getInstance(), nullptr);
    EXPECT_EQ(CslTown::AuiCtrl::getInstance()->getMode(), 12);
    EXPECT_FALSE(bar->isMenuOpen()) << "closed for the battle";
    // Taken away by hand, so that the missing lobby checked at the end really shows that the
    // ranking's page did not open one.
    CslTown::AuiCtrl::getInstance()->removeFromParent();
    pump.step(1);

    // Mode 15 on the ranking's page leaves.
    ASSERT_NE(openDetail(5, alder, FriendCtrl::MODE_DETAIL_RANKING), nullptr);
    FriendCtrl::mpInstance->setMode(FriendCtrl::MODE_BATTLE, 0);
    EXPECT_EQ(FriendCtrl::mpInstance, nullptr);
    EXPECT_EQ(CslTown::AuiCtrl::getInstance(), nullptr);
}

TEST_F(FriendTest, ClosingADetailFromABattleReportClosesTheReportToo) {
    // The report must be open first, since the test compares what back and close do to a screen
    // lying beneath the detail page.
    CslTown::UIBtlReport* report = CslTown::UIBtlReport::create();
    ASSERT_NE(report, nullptr);
    // The HUD is closed beforehand, so finding it open at the end shows that closing the report
    // brought it back.
    hud->close();
    CslTown::NearsInfo shown;
    ASSERT_NE(openDetail(9, shown, FriendCtrl::MODE_DETAIL_REPORT), nullptr);
    frame->pushBack();
    pump.step(1);
    EXPECT_EQ(FriendCtrl::mpInstance, nullptr) << "back leaves";
    EXPECT_NE(CslTown::UIBtlReport::mpInstance, nullptr) << "back keeps the report";
    // Back has ended the friend screens, so the page is opened a second time over the same report
    // to try close.
    ASSERT_NE(openDetail(9, shown, FriendCtrl::MODE_DETAIL_REPORT), nullptr);
    frame->pushClose();
    pump.step(1);
    EXPECT_EQ(CslTown::UIBtlReport::mpInstance, nullptr);
    EXPECT_FALSE(frame->isOpen());
    EXPECT_TRUE(hud->isOpen());
}

// --- the friend list

TEST_F(FriendTest, OneFriendSitsBesideTheAddCellAndOnlyFriendsAndRequestsGetRows) {
    // With a single friend, the add cell and the friend share one row of the two-column grid.
    UIFriendTop* top = openList(R"({"list": [{"userID": 200001, "name": "ALDER", "status": 3}]})");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(frame->getTitleText(), Util::TextManager::getInstance()->getText("TCHR_FRIEND"));
    ASSERT_EQ(top->getRowList().size(), 1u);
    engine::ui::Widget* add = top->getAddButton();
    engine::ui::Widget* row = top->getRowList()[0];
    EXPECT_TRUE(add->isVisible());
    EXPECT_EQ(row->getName(), "friend000");
    EXPECT_FLOAT_EQ(row->getPosition().y, add->getPosition().y) << "one row of cells";
    EXPECT_FLOAT_EQ(row->getPosition().x - add->getPosition().x, UIFriendTop::kColumnGap);
    // The height from the bottom is half a cell plus 1.3 cells of 136: 68 + 176.8 = 244.8.
    EXPECT_FLOAT_EQ(add->getPosition().y, 0.5f * 136.f + (1 + 0.3f) * 136.f);
    EXPECT_NE(GUIBase::getChildByNameRec(row, "DET0000"), nullptr);
    auto* scroll = dynamic_cast<engine::ui::ScrollView*>(top->getScrollView());
    ASSERT_NE(scroll, nullptr);

    // Statuses 0 and 1 get no row but count for the height; requests come after friends.
    FriendCtrl::mpInstance->setMode(FriendCtrl::MODE_EXIT, 0);
    pump.step(1);
    // Six records arrive but only four get rows. The height still counts all six plus the add
    // cell, rounded up to pairs: (6 + 2) / 2 = 4 rows, and 4.3 x 136 = 584.8.
    top = openList(R"({"list": [{"userID": 5, "status": 2}, {"userID": 6, "status": 0}, {"userID": 7, "status": 1},
                                {"userID": 8, "status": 3}, {"userID": 9, "status": 3}, {"userID": 10, "status": 3}]})");
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->getRowList().size(), 4u);
    scroll = dynamic_cast<engine::ui::ScrollView*>(top->getScrollView());
    EXPECT_FLOAT_EQ(scroll->getInnerContainerSize().height, (4 + 0.3f) * 136.f) << "(6 + 2) / 2 rows";
    EXPECT_EQ(top->getSortedFriends()[0].mUserID, 8u) << "friends first";
    engine::ui::Widget* request = nullptr;
    // The request is found by its accept button. Friends 8, 9 and 10 take records 0 to 2, and user
    // 5 has the smallest ID of the others, so it becomes record 3. The numbers in the names are
    // places in the sorted list, not row counts.
    for (engine::ui::Widget* r : top->getRowList())
        if (GUIBase::getChildByNameRec(r, "ACC0003")) request = r;
    ASSERT_NE(request, nullptr) << "the request is record 3 of the sorted list, after the friends";
    EXPECT_NE(GUIBase::getChildByNameRec(request, "REF0003"), nullptr);
    EXPECT_NE(GUIBase::getChildByNameRec(request, "DET0003"), nullptr);
    EXPECT_EQ(request->getName(), "friend003");
}

TEST_F(FriendTest, AcceptingARequestAnswered10122ShowsTheDoneDialogThenGoesBack) {
    UIFriendTop* top = openList(kTwoFriendsAndARequest);
    ASSERT_NE(top, nullptr);
    FriendCtrl* ctrl = FriendCtrl::mpInstance;
    // Going to the menu and back to the list makes the menu the mode before the list, which is
    // where the done dialog has to lead at the end.
    ctrl->setMode(FriendCtrl::MODE_MAKE, 0);
    ctrl->setMode(FriendCtrl::MODE_LIST, 0);
    // Fetched again, since the switch of modes opened the list anew and the earlier pointer may no
    // longer be valid.
    top = UIFriendTop::mpInstance;
    ASSERT_TRUE(stepReaches(top, 2));
    // Code 10122 is not zero, yet the accept is treated as done: the dialog for new friends opens
    // instead of an error.
    server.script("friend/applyAllow", Json::Value(Json::objectValue), 10122);
    release("ACC0002");
    auto* accept = openDialog<CslTown::UIFriendAcceptDialog>();
    ASSERT_NE(accept, nullptr);
    release("CstDlgFriend.dialog_yes");
    auto* done = openDialog<CslTown::UIFriendDoneDialog>();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(lastAction("friend/applyAllow")["friendUserID"].asUInt(), 200003u);
    EXPECT_TRUE(done->isToList());
    release("CstDlgFriend.dialog_friend");
    EXPECT_TRUE(waitFor([&] { return ctrl->getMode() == FriendCtrl::MODE_MAKE; })) << "back to the mode before the list";
}

TEST_F(FriendTest, AfterAnAllowOrARefuseTheListIsLoadedAgain) {
    UIFriendTop* top = openList(kTwoFriendsAndARequest);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(count("friend/info"), 1);
    // Answering no must send nothing and bring the same list back to input, which is why the
    // request's button can be released again right after.
    release("REF0002");
    ASSERT_NE(openDialog<CslTown::UIFriendDenyDialog>(), nullptr);
    release("CstDlgFriend.dialog_no");
    ASSERT_TRUE(stepReaches(top, 2)) << "no: back to the list";
    EXPECT_EQ(count("friend/applyDeny"), 0);
    release("REF0002");
    ASSERT_NE(openDialog<CslTown::UIFriendDenyDialog>(), nullptr);
    release("CstDlgFriend.dialog_yes");
    // Both conditions are needed: the second friend/info shows that the list was asked for again,
    // and step 2 that its rows are ready for the next release.
    EXPECT_TRUE(waitFor([&] { return count("friend/info") == 2 && top->getStep() == 2; }));
    EXPECT_EQ(count("friend/applyDeny"), 1);
    // The scripted list never changes, so CEDAR's request is there again after the reload and
    // ACC0002 can be used. Code 10125 has its own dialog for a full friend list.
    server.script("friend/applyAllow", Json::Value(Json::objectValue), 10125);
    release("ACC0002");
    ASSERT_NE(openDialog<CslTown::UIFriendAcceptDialog>(), nullptr);
    release("CstDlgFriend.dialog_yes");
    ErrorDialog* full = openError();
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->getDialogID(), "DLT_MSG_friend_full");
}

TEST_F(FriendTest, AnEmptyListHandsOverToTheNoFriendsScreen) {
    server.script("friend/info", parse(R"({"list": []})"));
    FriendCtrl* ctrl = FriendCtrl::create(FriendCtrl::MODE_LIST, true, false);
    ASSERT_NE(ctrl, nullptr);
    gui->addChild(ctrl);
    // The change of screen happens only when the empty answer arrives, so the mode is waited for
    // and not read right after opening.
    EXPECT_TRUE(waitFor([&] { return ctrl->getMode() == FriendCtrl::MODE_NO_FRIENDS; }));
    EXPECT_NE(dynamic_cast<CslTown::UIFriendNone*>(ctrl->getCurrentUI()), nullptr);
}

// --- the detail page

TEST_F(FriendTest, TheDetailShowsItsPanelsButtonsPointsAndBadgesByType) {
    // Marks the player as having made the friend attack already. The attack button then stays
    // visible but is greyed and takes no touches.
    player->mIsPlayFriendAttack = 1;
    CslTown::NearsInfo shown;
    shown.mUserID = 200001;
    shown.mName = "ALDER";
    shown.mStatus = 3;
    // Class 2 is below the 5 set for value 455, so the points frame is hidden while the class
    // headline still shows.
    shown.mLeagueClass = 2;
    shown.mWinLose.winCount = 5;
    shown.mWinLose.loseCount = 3;
    shown.mWinLose.drawCount = 1;
    // Seven badges of the first grade; the test looks for a number inside that grade's icon.
    shown.mHaveBadgeByRank[0] = 7;
    UIFriendDetail* page = openDetail(UIFriendDetail::DETAIL_TYPE_FRIEND, shown);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(widget(page, "friend")->isVisible());
    EXPECT_FALSE(widget(page, "request")->isVisible());
    engine::ui::Widget* fight = widget(page, "text_fight");
    ASSERT_NE(fight, nullptr);
    EXPECT_TRUE(fight->isVisible());
    engine::ui::Widget* attack = widget(page, "FriendDetail.try_attack_long_button");
    EXPECT_TRUE(attack->isVisible());
    EXPECT_FALSE(attack->isTouchEnabled()) << "already attacked";
    EXPECT_EQ(attack->getColor(), engine::Color3B(128, 128, 128));
    EXPECT_FALSE(widget(page, "frame_tsuyop")->isVisible()) << "class 2 is below master value 455";
    EXPECT_TRUE(widget(page, "class_headline")->isVisible());
    engine::ui::Widget* badges = widget(page, "badge_status");
    ASSERT_NE(badges, nullptr);
    EXPECT_NE(GUIBase::getChildByNameRec(GUIBase::getChildByNameRec(badges, "icon_trophy_d3"), "number"), nullptr);
    EXPECT_TRUE(widget(page, "trophy_status")->isVisible());
    EXPECT_TRUE(widget(page, "image_symbol_friend")->isVisible());

    // The first page is left completely before the second opens, because both take their player
    // from the same static data.
    FriendCtrl::mpInstance->setMode(FriendCtrl::MODE_EXIT, 0);
    pump.step(1);
    // A stranger of class 6, above the limit of 5, with a known best of 100 points. The page now
    // swaps the friend panel for the request panel.
    shown.mStatus = 0;
    shown.mLeagueClass = 6;
    shown.mMaxTsuyoPt = 100;
    page = openDetail(UIFriendDetail::DETAIL_TYPE_REQUEST_DISABLED, shown);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(widget(page, "request")->isVisible());
    EXPECT_FALSE(widget(page, "friend")->isVisible());
    engine::ui::Widget* request = widget(page, "FriendDetail.request_friend_long_button");
    EXPECT_FALSE(request->isTouchEnabled());
    EXPECT_EQ(request->getColor(), engine::Color3B(128, 128, 128));
    EXPECT_FALSE(widget(page, "text_fight")->isVisible());
    // Checks only that the frame for the highest points is still part of the page, not whether it
    // is visible.
    EXPECT_TRUE(widget(page, "frame_tsuyop_highest")->getParent() != nullptr);
    EXPECT_EQ(frame->getTitleText(), Util::TextManager::getInstance()->getText("FRI_NOT_FRIEND"));
}

TEST_F(FriendTest, TheRequestButtonAcceptsAReceivedRequestAndADeleteErrorKeepsTheFriend) {
    // The list is loaded first because accepting and deleting change records in it; the delete
    // checks below look up 200001 there.
    server.script("friend/info", parse(kTwoFriendsAndARequest));
    requests->sendCmd_friendInfo();
    ASSERT_EQ(answered(), 0);
    CslTown::NearsInfo cedar;
    cedar.mUserID = 200003;
    // Status 2 means that this player has already asked. The request button then accepts that
    // request and does not send one of its own, which the two counts below confirm.
    cedar.mStatus = 2;
    UIFriendDetail* page = openDetail(UIFriendDetail::DETAIL_TYPE_NOT_FRIEND, cedar);
    ASSERT_NE(page, nullptr);
    release("FriendDetail.request_friend_long_button");
    ASSERT_NE(openDialog<CslTown::UIFriendDoneDialog>(), nullptr) << "an accept, answered as friends";
    EXPECT_EQ(count("friend/applyAllow"), 1);
    EXPECT_EQ(count("friend/apply"), 0);
    release("CstDlgFriend.dialog_friend");
    // The outcome is kept in static data, so it can be read even after the page itself has gone.
    EXPECT_TRUE(waitFor([&] { return UIFriendDetail::sUIResult == UIFriendDetail::RESULT_FRIENDS; }));
    EXPECT_TRUE(FriendCtrl::mpInstance == nullptr || FriendCtrl::mpInstance->isReentry());

    // A delete the server refuses: the connection error with its code, the friend kept.
    CslTown::NearsInfo alder;
    alder.mUserID = 200001;
    alder.mStatus = 3;
    page = openDetail(UIFriendDetail::DETAIL_TYPE_FRIEND, alder);
    ASSERT_NE(page, nullptr);
    // Code 42 has no dialog of its own, so the general connection error appears and carries the
    // number.
    server.script("friend/delete", Json::Value(Json::objectValue), 42);
    release("FriendDetail.delete_friend_long_button");
    ASSERT_NE(openDialog<CslTown::UIFriendDeleteDialog>(), nullptr);
    release("CstDlgFriend.dialog_yes");
    ErrorDialog* error = openError();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->getErrorCode(), 42);
    EXPECT_EQ(player->mFriends.findByID(200001)->mStatus, 3);
    EXPECT_NE(UIFriendDetail::sUIResult, UIFriendDetail::RESULT_DELETED);
    release("ErrorDlg.dialog_ok");
    EXPECT_TRUE(stepReaches(page, 1)) << "back to the page's input";
    EXPECT_EQ(FriendCtrl::mpInstance->getMode(), FriendCtrl::MODE_DETAIL_LIST);

    // The same page is used again without reopening, which shows that the refused delete left it
    // working. This time the record stays but its status drops to 0.
    server.script("friend/delete", Json::Value(Json::objectValue), 0);
    release("FriendDetail.delete_friend_long_button");
    ASSERT_NE(openDialog<CslTown::UIFriendDeleteDialog>(), nullptr);
    release("CstDlgFriend.dialog_yes");
    EXPECT_TRUE(waitFor([&] { return UIFriendDetail::sUIResult == UIFriendDetail::RESULT_DELETED; }));
    EXPECT_EQ(player->mFriends.findByID(200001)->mStatus, 0);
}

TEST_F(FriendTest, AFailedCastleRequestShowsTheLoginTextFor10800) {
    CslTown::NearsInfo alder;
    alder.mUserID = 200001;
    alder.mStatus = 3;
    UIFriendDetail* page = openDetail(UIFriendDetail::DETAIL_TYPE_FRIEND, alder);
    ASSERT_NE(page, nullptr);
    // This one code has a login text of its own; the test name gives it as 10800. After the dialog
    // the page returns to step 1, where it takes input.
    server.script("battle/getCastleAttackForUserID", Json::Value(Json::objectValue), UIFriendDetail::kErrLoginUser);
    release("FriendDetail.try_attack_long_button");
    ErrorDialog* error = openError();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->getDialogID(), "DLT_ERR_LOGIN_USER");
    release("ErrorDlg.dialog_ok");
    EXPECT_TRUE(stepReaches(page, 1));
}

TEST_F(FriendTest, TheChatButtonWithoutTheBarOnlyPlaysTheCancelSound) {
    CslTown::NearsInfo alder;
    alder.mUserID = 200001;
    alder.mStatus = 3;
    UIFriendDetail* page = openDetail(UIFriendDetail::DETAIL_TYPE_FRIEND, alder);
    ASSERT_NE(page, nullptr);
    // The step after the removal lets it finish, so that the bar's instance is really null before
    // the button is released.
    bar->removeFromParent();
    pump.step(1);
    ASSERT_EQ(CslTown::BarTouchCtrl::mpInstance, nullptr);
    release("FriendDetail.chat_friend_long_button");
    // Chat needs the bar to open in, so without it the page stays as it was: same mode, still
    // taking input.
    EXPECT_EQ(FriendCtrl::mpInstance->getMode(), FriendCtrl::MODE_DETAIL_LIST);
    EXPECT_EQ(page->getStep(), 1);
}


// --- the make-friends menu, the no-friends screen, the search, the nearby
// players and the invitation window

const char* const kThreeFound = R"({"userList": [
    {"userID": 300001, "name": "DELL", "castleLv": 5},
    {"userID": 300002, "name": "ELM", "castleLv": 2},
    {"userID": 300003, "name": "FIR", "castleLv": 3}]})";

// Adds what the make-friends screens need: opening the controller in any mode, reading labels, a
// scripted position for the nearby list and a complete search. Its error dialogs hang on the scene
// in some screens and on the frame in others, hence two ways to find them.
class FriendMakeTest : public FriendTest {
protected:
    template <class T>
    T* openMode(int mode) {
        // The controller starts directly in the wanted mode. If another screen came up the cast
        // gives nullptr, so callers notice a wrong screen and a missing one in the same way.
        FriendCtrl* ctrl = FriendCtrl::create(mode, true, false);
        if (!ctrl) return nullptr;
        gui->addChild(ctrl);
        pump.step(1);
        return dynamic_cast<T*>(ctrl->getCurrentUI());
    }
    // The text of a label below the widget.
    static std::string labelText(engine::ui::Widget* under, const char* name) {
        auto* label = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(under, name));
        // A missing label gives a text that no screen shows, so the comparison fails with a
        // readable message and not with a null pointer.
        return label ? label->getStringValue() : std::string("(no label)");
    }
    static const char* text(const char* id) { return CslTown::UIFriendBase::text(id); }
    // The location library allows a provider and the Java side sends a fix.
    void locationWithFix(double lat, double lon) {
        // The provider answer is scripted first, then the location object is created, and only
        // then does the position arrive, so there is a receiver for it.
        java::JavaRegistry::getInstance().scriptAnswer(LibLocationSensing::LocationSensing::kJavaClass,
                                                       "getLocationProvidersAllowdC2J", "()Ljava/lang/String;",
                                                       java::JavaValue("gps"));
        scene->addChild(CslTownLocation::create());
        java::JavaRegistry::getInstance().callNative(
            LibLocationSensing::LocationSensing::kJavaClass, "onLocationChangedJ2C",
            {java::JavaValue(0), java::JavaValue(1000), java::JavaValue(lat), java::JavaValue(lon)});
    }
    // The newest open error dialog of the running scene.
    ErrorDialog* sceneError() {
        ErrorDialog* found = nullptr;
        waitFor([&] {
            // Looks among the children of the scene, where openError looks in the frame. A dialog
            // counts once it has finished opening.
            auto dialogs = scene->getChildrenOfType<ErrorDialog>();
            found = dialogs.empty() ? nullptr : dialogs.back();
            return found && found->getState() == UIDialogBase::STATE_OPEN;
        });
        return found;
    }
    void search(CslTown::UIFriendFind* find, const char* typed) {
        server.script("friend/friendSearch", parse(kThreeFound));
        find->getEditBox()->setText(typed);
        // The count before the release is the base, so the helper works for repeated searches too.
        // Step 1 alone would not do, as the screen is at step 1 before the search as well.
        const int before = count("friend/friendSearch");
        release("UIFriendFind.search_friend_button");
        EXPECT_TRUE(waitFor([&] { return count("friend/friendSearch") == before + 1 && find->getStep() == 1; }));
    }
};

TEST_F(FriendMakeTest, TheBonusMarksShowOnlyWithARemainingCountAndMasterValue430) {
    // The castle mark follows the short count and the new mark the long one: 0 and 5 show only the
    // new mark, 3 and 0 only the castle. With value 430 at 0 neither shows, though both counts
    // remain.
    const struct {
        int remainShort, remainLong, value430;
        bool castle, fresh;
    } cases[] = {{3, 5, 1, true, true}, {0, 5, 1, false, true}, {3, 0, 1, true, false}, {3, 5, 0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.remainShort) + " " + std::to_string(c.remainLong) + " " +
                     std::to_string(c.value430));
        setValues(R"({"id": 346, "value": 5}, {"id": 430, "value": )" + std::to_string(c.value430) + "}");
        Json::Value answer = parse(R"({"shortBonusNum": 50, "longBonusNum": 100})");
        answer["shortRemainNum"] = c.remainShort;
        answer["longRemainNum"] = c.remainLong;
        server.script("friend/getFriendBonusInfo", answer);
        auto* menu = openMode<CslTown::UIFriendMake>(FriendCtrl::MODE_MAKE);
        ASSERT_NE(menu, nullptr);
        engine::ui::Widget* nears = widget(menu, "UIFriendMake.frame1_button");
        // The button's text appears when the bonus answer has been handled, so the marks are read
        // only after this wait.
        EXPECT_TRUE(waitFor([&] { return labelText(nears, "text1") == text("FRI_NEARS_DESC"); })) << "set up";
        EXPECT_EQ(widget(menu, "frame1_castle")->isVisible(), c.castle);
        EXPECT_EQ(widget(menu, "frame2_new")->isVisible(), c.fresh);
        EXPECT_EQ(labelText(widget(menu, "UIFriendMake.frame3_button"), "title"), text("FRI_FIND"));
        EXPECT_EQ(player->mFriends.mShortBonusNum, 50);
        FriendCtrl::mpInstance->setMode(FriendCtrl::MODE_EXIT, 0);
        pump.step(1);
    }
    bool gzip = false;
    // The same header test as for the exchange list, looked up on the envelopes that carried the
    // bonus request.
    for (const auto& envelope : server.envelopes())
        if (!envelope.action("friend/getFriendBonusInfo").isNull())
            gzip = envelope.request.header("Accept-Encoding").find("gzip") != std::string::npos;
    EXPECT_TRUE(gzip);
}

TEST_F(FriendMakeTest, TheRecommendedPlayersGoToTheControllerAndAFailedAnswerKeepsTheCounters) {
    setValues(R"({"id": 430, "value": 1})");
    server.script("friend/getFriendBonusInfo",
                  parse(R"({"shortBonusNum": 50, "shortRemainNum": 3, "longBonusNum": 100, "longRemainNum": 5,
                            "friendRecommend": [{"userID": 300001, "name": "DELL", "status": 0}]})"));
    auto* menu = openMode<CslTown::UIFriendMake>(FriendCtrl::MODE_MAKE);
    ASSERT_NE(menu, nullptr);
    FriendCtrl* ctrl = FriendCtrl::mpInstance;
    // The players reach the controller only with the answer. They are kept there and not in the
    // menu, so that the search screen can pick them up later.
    ASSERT_TRUE(waitFor([&] { return ctrl->mFriendRecommend.isArray(); }));
    EXPECT_EQ(ctrl->mFriendRecommend[0]["name"].asString(), "DELL");

    // Another opening: an error answer without players.
    server.script("friend/getFriendBonusInfo", Json::Value(Json::objectValue), 1);
    // The mode is entered again on the same controller, which is why the players and counters of
    // the first answer can still be there after the second one fails.
    ctrl->setMode(FriendCtrl::MODE_MAKE, 0);
    menu = dynamic_cast<CslTown::UIFriendMake*>(ctrl->getCurrentUI());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(waitFor([&] { return count("friend/getFriendBonusInfo") == 2 && widget(menu, "frame2_new")->isVisible(); }))
        << "the kept counters still mark the invitation";
    EXPECT_EQ(player->mFriends.mLongRemainNum, 5);
    EXPECT_EQ(ctrl->mFriendRecommend[0]["name"].asString(), "DELL") << "kept";

    // The search opens with them.
    release("UIFriendMake.frame3_button");
    EXPECT_EQ(ctrl->getMode(), FriendCtrl::MODE_FIND);
    auto* find = dynamic_cast<CslTown::UIFriendFind*>(ctrl->getCurrentUI());
    ASSERT_NE(find, nullptr);
    // No search was sent; the single row is the recommended player handed over by the controller.
    ASSERT_EQ(find->getRowList().size(), 1u);
    EXPECT_EQ(labelText(find->getRowList()[0], "user_name"), "DELL");
}

TEST_F(FriendMakeTest, TheNoFriendsScreenShowsTwoModelsOneMirroredAndLeadsToTheMenu) {
    // The navigator models need the animation lists and a unit record, so all of it is loaded
    // before the screen is made.
    AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
    creator->init();
    for (const char* list : {"AnmSL.json", "AnmETC.json", "AnmM01.json", "AnmM02.json"})
        ASSERT_TRUE(creator->appendByJson(list)) << list;
    creator->setUpCrMdlModels();
    ASSERT_TRUE(master->mMasterUnitParameterArray.initWithJsonText(
        R"({"ParamArray":[{"ID":10000,"nameE":"UNIT_NAME_HERO","iconTex":"icon_fit.png","mcode":"FIT","dmyEqMain":"1"}]})"));
    auto* none = openMode<CslTown::UIFriendNone>(FriendCtrl::MODE_NO_FRIENDS);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(labelText(none->getRootWidget(), "frame_title"), text("FRI_ADD"));
    EXPECT_EQ(labelText(none->getRootWidget(), "text"), text("FRI_NO_FRIEND"));
    EXPECT_EQ(labelText(widget(none, "FriendNone.add_friend_button"), "text"), text("FRI_ADD"));
    // The scales are gathered over both images in order, so one comparison checks that there are
    // two models in total, the first as it is and the second flipped.
    std::vector<float> scales;
    for (const char* name : {"image_navigator1", "image_navigator2"}) {
        engine::ui::Widget* view = widget(none, name);
        // The image itself is fully transparent and only marks the place where the model stands.
        EXPECT_EQ(view->getOpacity(), 0);
        for (GUIAEAnm* model : view->getChildrenOfType<GUIAEAnm>()) scales.push_back(model->getScaleX());
    }
    EXPECT_EQ(scales, (std::vector<float>{1.f, -1.f}));
    release("FriendNone.add_friend_button");
    EXPECT_EQ(FriendCtrl::mpInstance->getMode(), FriendCtrl::MODE_MAKE);
}

TEST_F(FriendMakeTest, TheSearchRefusesAnEmptyTextKeepsEachTabsTextAndTheBattleTabSendsOnlyItsOption) {
    using CslTown::UIFriendFind;
    // The chosen tab is static and survives from one screen to the next, so it is set here and
    // does not depend on which test ran before.
    UIFriendFind::sbFindType = UIFriendFind::kFindByName;
    auto* find = openMode<UIFriendFind>(FriendCtrl::MODE_FIND);
    ASSERT_NE(find, nullptr);
    ASSERT_NE(find->getEditBox(), nullptr);
    // Each tab has an "on" and an "off" widget, and only one of them shows. Releasing the "off"
    // one is how the tests change tabs.
    EXPECT_TRUE(widget(find, "UIFriendFind.name_search_on")->isVisible());
    EXPECT_FALSE(widget(find, "UIFriendFind.name_search_off")->isVisible());
    release("UIFriendFind.search_friend_button");
    pump.step(2);
    EXPECT_EQ(count("friend/friendSearch"), 0) << "an empty text is refused";

    // Each tab remembers its own text: AL is stored under the name, the ID tab starts with nothing
    // and takes 123, and each text returns with its tab.
    find->getEditBox()->setText("AL");
    release("UIFriendFind.id_search_off");
    EXPECT_EQ(find->getEditBox()->getText(), "");
    find->getEditBox()->setText("123");
    release("UIFriendFind.name_search_off");
    EXPECT_EQ(find->getEditBox()->getText(), "AL");
    release("UIFriendFind.id_search_off");
    EXPECT_EQ(find->getEditBox()->getText(), "123");

    // The battle tab has nothing to type. Its box is locked and shows the placeholder as its text.
    release("UIFriendFind.name_report_off");
    EXPECT_EQ(find->getEditBox()->getText(), text("FRI_PLACE_HOLDER_SEARCH_BATTLE"));
    EXPECT_EQ(find->getEditBox()->getPlaceHolder(), text("FRI_PLACE_HOLDER_SEARCH_BATTLE"));
    EXPECT_FALSE(find->getEditBox()->isEnabled());
    // The helper writes into the box even though it is locked, so it is given the very text that
    // the box already holds.
    search(find, text("FRI_PLACE_HOLDER_SEARCH_BATTLE"));
    const Json::Value sent = lastAction("friend/friendSearch");
    EXPECT_EQ(sent["searchOption"].asInt(), 3);
    // The placeholder in the box must not go out as a name or an ID; the option number 3 is
    // enough.
    EXPECT_FALSE(sent.isMember("name") || sent.isMember("publicUserID")) << sent.toStyledString();

    // Every found player is a stranger to the search: two rows, 60 + 2 x 136 high.
    ASSERT_EQ(find->getRowList().size(), 3u);
    auto* scroll = dynamic_cast<engine::ui::ScrollView*>(find->getScrollView());
    ASSERT_NE(scroll, nullptr);
    EXPECT_FLOAT_EQ(scroll->getInnerContainerSize().height, 60.f + 2 * 136.f);
    // The third player starts the second row: one cell of 136 below the first. The second player
    // sits 450 to the right of the first in the same row.
    EXPECT_EQ(find->getRowList()[2]->getName(), "nears002");
    EXPECT_FLOAT_EQ(find->getRowList()[0]->getPosition().y - find->getRowList()[2]->getPosition().y, 136.f);
    EXPECT_FLOAT_EQ(find->getRowList()[1]->getPosition().x - find->getRowList()[0]->getPosition().x, 450.f);
}

// A search may find thousands: only the rows that can show are made, and
// the others as the list is scrolled to them.
TEST_F(FriendMakeTest, FiveThousandFoundPlayersMakeOnlyTheRowsInView) {
    using CslTown::UIFriendFind;
    UIFriendFind::sbFindType = UIFriendFind::kFindByName;
    auto* find = openMode<UIFriendFind>(FriendCtrl::MODE_FIND);
    ASSERT_NE(find, nullptr);
    constexpr int kFound = 5000;
    Json::Value answer(Json::objectValue);
    Json::Value& list = answer["userList"];
    // The ID and name follow the index, so a row can be matched with its player: index 150 is user
    // 300150.
    for (int i = 0; i < kFound; ++i) {
        Json::Value user(Json::objectValue);
        user["userID"] = 300000 + i;
        user["name"] = "P" + std::to_string(i);
        list.append(user);
    }
    server.script("friend/friendSearch", answer);
    find->getEditBox()->setText("P");
    release("UIFriendFind.search_friend_button");
    ASSERT_TRUE(waitFor([&] { return find->getStep() == 1 && !find->getRowList().empty(); }));
    // Counted before any scrolling, as the base for showing that more rows appear only on demand.
    const size_t first = find->getRowList().size();
    EXPECT_LT(first, 40u) << "the rows in view, not all " << kFound;
    EXPECT_EQ(find->getRowList().front()->getName(), "nears000");

    auto* scroll = dynamic_cast<engine::ui::ScrollView*>(find->getScrollView());
    ASSERT_NE(scroll, nullptr);
    // A twenty-fifth of the way down: the rows down to there, no more.
    scroll->jumpToPercentVertical(4.f);
    pump.step(1);
    // Two players share a row, so 5000 make 2500 rows. Four percent of that is about 100 rows or
    // 200 players, and the rows in view add some more, hence the limits 200 and 300.
    const size_t scrolled = find->getRowList().size();
    EXPECT_GT(scrolled, 200u);
    EXPECT_LT(scrolled, 300u);
    EXPECT_EQ(find->getRowList()[150]->getName(), "nears150");
    // A row made on the way answers like the first ones.
    server.script("friend/apply", Json::Value(Json::objectValue), 0);
    release("ACC0150");
    ASSERT_NE(openDialog<CslTown::UIFriendRequestDialog>(), nullptr);
    EXPECT_EQ(lastAction("friend/apply")["friendUserID"].asUInt(), 300150u);
}

TEST_F(FriendMakeTest, RequestsFromTheSearchBranchOnTheCodeAndBackFromADetailShowsTheLastResult) {
    using CslTown::UIFriendFind;
    UIFriendFind::sbFindType = UIFriendFind::kFindByName;
    auto* find = openMode<UIFriendFind>(FriendCtrl::MODE_FIND);
    ASSERT_NE(find, nullptr);
    search(find, "F");
    EXPECT_EQ(lastAction("friend/friendSearch")["name"].asString(), "F");
    ASSERT_EQ(find->getRowList().size(), 3u);

    // An error leaves the player in the rows, which is why ACC0002 can be released again for the
    // second code. 10125 has its own dialog; 4 falls back to the connection error.
    server.script("friend/apply", Json::Value(Json::objectValue), 10125);
    release("ACC0002");
    ErrorDialog* full = openError();
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->getDialogID(), "DLT_MSG_friend_full");
    release("ErrorDlg.dialog_ok");
    ASSERT_TRUE(stepReaches(find, 1));
    server.script("friend/apply", Json::Value(Json::objectValue), 4);
    release("ACC0002");
    ErrorDialog* other = openError();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->getDialogID(), "DLT_ERR_CONNECT");
    release("ErrorDlg.dialog_ok");
    ASSERT_TRUE(stepReaches(find, 1));
    EXPECT_TRUE(frame->getChildrenOfType<CslTown::UIFriendDoneDialog>().empty());

    server.script("friend/apply", Json::Value(Json::objectValue), 0);
    release("ACC0000");
    ASSERT_NE(openDialog<CslTown::UIFriendRequestDialog>(), nullptr);
    // Requests from a search carry type 0, those from the nearby list type 1.
    EXPECT_EQ(lastAction("friend/apply")["applyType"].asInt(), 0);
    EXPECT_EQ(lastAction("friend/apply")["friendUserID"].asUInt(), 300001u);
    release("CstDlgFriend.dialog_close");
    ASSERT_TRUE(stepReaches(find, 1));
    ASSERT_EQ(find->getRowList().size(), 2u) << "the requested player left the rows";

    FriendCtrl* ctrl = FriendCtrl::mpInstance;
    // The remaining rows keep their numbers after DELL has left, so FIR is still DET0002 although
    // only two rows are shown.
    release("DET0002");
    EXPECT_EQ(ctrl->getMode(), FriendCtrl::MODE_DETAIL_FIND);
    EXPECT_EQ(UIFriendDetail::sInfo.mName, "FIR");
    frame->pushBack();
    pump.step(1);
    EXPECT_EQ(ctrl->getMode(), FriendCtrl::MODE_FIND);
    // Back creates the search screen anew, so the pointer is taken again. The last result, already
    // without DELL, and the typed text must both have outlived the old screen.
    find = dynamic_cast<CslTown::UIFriendFind*>(ctrl->getCurrentUI());
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find->getRowList().size(), 2u) << "the last result again";
    EXPECT_EQ(find->getEditBox()->getText(), "F");
}

TEST_F(FriendMakeTest, ThreeNearbyPlayersFillTheGridAndRequestsFromThereAreOfType1) {
    // The request carries degrees times 10000 as whole numbers: 35.68951 gives 356895 and
    // -139.69171 gives -1396917, where rounding down would give -1396918.
    locationWithFix(35.68951, -139.69171);
    server.script("friend/sendLocation", parse(R"([
        {"userID": 300001, "name": "DELL", "status": 0}, {"userID": 300002, "name": "ELM", "status": 2},
        {"userID": 300003, "name": "FIR", "status": 0}, {"userID": 300004, "name": "GUM", "status": 3}])"));
    auto* nears = openMode<CslTown::UIFriendNears>(FriendCtrl::MODE_NEARS);
    ASSERT_NE(nears, nullptr);
    // Step 4 is reached after the position was sent and the answer turned into rows.
    ASSERT_TRUE(stepReaches(nears, 4));
    EXPECT_EQ(lastAction("friend/sendLocation")["lat"].asInt(), 356895);
    EXPECT_EQ(lastAction("friend/sendLocation")["lon"].asInt(), -1396917) << "truncated toward zero";
    // GUM already is a friend (status 3) and gets no row, so four players make three rows.
    ASSERT_EQ(nears->getRowList().size(), 3u);
    // With two rows the first lies at 1.5 x 136 + 0.3 x 136 = 244.8, and the third player starts
    // the row below it, at 108.8.
    const float first = (2 - 0.5f) * 136.f + (0 + 0.3f) * 136.f;
    EXPECT_FLOAT_EQ(nears->getRowList()[0]->getPosition().y, first);
    EXPECT_FLOAT_EQ(nears->getRowList()[1]->getPosition().y, first);
    EXPECT_FLOAT_EQ(nears->getRowList()[2]->getPosition().y, first - 136.f);
    EXPECT_FLOAT_EQ(nears->getRowList()[1]->getPosition().x - nears->getRowList()[0]->getPosition().x, 450.f);
    // With players found, the description is a single space in place of the message that nobody is
    // near.
    EXPECT_EQ(labelText(nears->getRootWidget(), "friend_desc"), " ");

    server.script("friend/apply", Json::Value(Json::objectValue), 0);
    release("ACC0000");
    ASSERT_NE(openDialog<CslTown::UIFriendRequestDialog>(), nullptr);
    EXPECT_EQ(lastAction("friend/apply")["applyType"].asInt(), 1);
    release("CstDlgFriend.dialog_close");
    EXPECT_TRUE(waitFor([&] { return count("friend/sendLocation") == 2 && nears->getStep() == 4; }))
        << "the list is sent again after the request";

    // ELM's status 2 means that she has asked already, so the same button sends friend/applyAllow
    // and not friend/apply.
    release("ACC0001");
    EXPECT_TRUE(waitFor([&] { return count("friend/applyAllow") == 1; })) << "a received request is accepted";
    EXPECT_EQ(lastAction("friend/applyAllow")["friendUserID"].asUInt(), 300002u);
}

TEST_F(FriendMakeTest, ARefusedLocationSendsNothingAndShowsNobody) {
    // The scripted provider answer makes the location refused, so the settings dialog appears on
    // the scene before anything is sent.
    java::JavaRegistry::getInstance().scriptAnswer(LibLocationSensing::LocationSensing::kJavaClass,
                                                   "getLocationProvidersAllowdC2J", "()Ljava/lang/String;",
                                                   java::JavaValue(""));
    auto* nears = openMode<CslTown::UIFriendNears>(FriendCtrl::MODE_NEARS);
    ASSERT_NE(nears, nullptr);
    ErrorDialog* refused = sceneError();
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->getDialogID(), "DLT_ERR_GPS_SETTING");
    release("ErrorDlg.dialog_ok");
    // The screen still reaches its last step after the dialog, with no rows and the message that
    // nobody was found, so the player is not left waiting.
    ASSERT_TRUE(stepReaches(nears, 4));
    pump.step(3);
    EXPECT_EQ(count("friend/sendLocation"), 0);
    EXPECT_TRUE(nears->getRowList().empty());
    EXPECT_EQ(labelText(nears->getRootWidget(), "friend_desc"), text("FRI_NOT_FOUND"));
}

TEST_F(FriendMakeTest, TheInvitationWindowShowsTheCodePointsAndBarAndSharesIt) {
    sdk::ShareSdk::getInstance().setClientValid(1, true);
    // The highest threshold of the packaged table is 5, so a count of 5 fills the bar to 100
    // percent.
    server.script("user/queryInviteInfo", parse(R"({"count": 5})"));
    auto* invite = openMode<CslTown::QorvUIFriendInvite>(FriendCtrl::MODE_INVITE);
    ASSERT_NE(invite, nullptr);
    // The invitation code shown is simply the player's own user ID in decimal.
    const std::string code = std::to_string(CslTown::GetCurrentUserID());
    EXPECT_EQ(labelText(widget(invite, "frame_number"), "text_id"), code);
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(widget(invite, "ProgressBar_11"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(waitFor([&] { return bar->getPercent() == 100; })) << "the top threshold (5) is reached";
    EXPECT_EQ(labelText(widget(invite, "max_point_node"), "text_num"), "5P");
    EXPECT_EQ(labelText(widget(invite, "point_node"), "text_num"), "1P");
    EXPECT_EQ(labelText(widget(invite, "point_node"), "text_award_1"), "100");
    // A threshold's share of the highest one is laid on a bar 740 wide and centred on 0: 1 / 5 x
    // 740 - 370 = -222.
    EXPECT_FLOAT_EQ(widget(invite, "point_node")->getPosition().x, 1.f / 5.f * 740.f - 370.f);

    release("QorvUIFriendInvite.id_copy_long_button");
    const auto& calls = sdk::ShareSdk::getInstance().shareCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].platforms, (std::vector<int>{22, 23, 24, 6, 1}));
    EXPECT_EQ(calls[0].content.at("type"), "2");
    EXPECT_EQ(calls[0].content.at("image"), text("SHARE_IMG"));
    // The shared text is a template: the code must have taken the place of %d, so the placeholder
    // itself may not remain.
    EXPECT_NE(calls[0].content.at("text").find(code), std::string::npos);
    EXPECT_EQ(calls[0].content.at("text").find("%d"), std::string::npos);
    EXPECT_EQ(calls[0].x, 100.f);
    EXPECT_EQ(calls[0].y, 100.f);
}

TEST_F(FriendMakeTest, OnlyAWholeUserIDIsSentAndEachInviteAnswerHasItsDialog) {
    auto* invite = openMode<CslTown::QorvUIFriendInvite>(FriendCtrl::MODE_INVITE);
    ASSERT_NE(invite, nullptr);
    auto* field = dynamic_cast<engine::ui::TextField*>(widget(invite, "TextField_24"));
    ASSERT_NE(field, nullptr);
    // 4294967296 is one more than an unsigned 32-bit ID can hold, and 12a begins with digits but
    // does not end with them. The whole text has to be a number from 1 to 4294967295.
    for (const char* typed : {"abc", "-5", "0", "4294967296", "12a", ""}) {
        SCOPED_TRACE(typed);
        field->setText(typed);
        release("QorvUIFriendInvite.get_reward_btn");
        ErrorDialog* error = sceneError();
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->getDialogID(), "DLT_INVALID_INVITED_ID");
        // Removed before the next round, so that the next lookup cannot take this dialog for its
        // own.
        error->removeFromParent();
        pump.step(1);
    }
    EXPECT_EQ(count("user/invite"), 0) << "nothing that is not a user ID went out";

    // The code 7 stands for those without a dialog of their own and leads to the connection error.
    // Code 10045 shows the same dialog as a text refused before sending.
    const struct {
        int err;
        const char* dialog;
    } answers[] = {{10053, "DLT_INVITE_RECV_FAILED_FOR_MYSELF"}, {10044, "DLT_ALREADY_INVITED"},
                   {10045, "DLT_INVALID_INVITED_ID"}, {10046, "DLT_UPDATE_INVITE_FAILED"}, {7, "DLT_ERR_CONNECT"},
                   {0, "DLT_INVITE_SUCCESS"}};
    int sent = 0;
    for (const auto& a : answers) {
        SCOPED_TRACE(a.err);
        server.script("user/invite", Json::Value(Json::objectValue), a.err);
        // The largest valid ID, just below the value refused above; it must arrive without turning
        // negative.
        field->setText("4294967295");
        release("QorvUIFriendInvite.get_reward_btn");
        // The request is waited for first, so the dialog read next belongs to the server's answer.
        ASSERT_TRUE(waitFor([&] { return count("user/invite") == sent + 1; }));
        ++sent;
        EXPECT_EQ(lastAction("user/invite")["invitedID"].asUInt(), 4294967295u);
        ErrorDialog* shown = sceneError();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getDialogID(), a.dialog);
        shown->removeFromParent();
        pump.step(1);
    }
}

TEST_F(FriendMakeTest, AOneRowRewardTableHidesThePointAndAnUnreadableOneKeepsTheLayout) {
    using CslTown::QorvUIFriendInvite;
    Json::Value rows;
    std::vector<int> thresholds;
    // Three ways to fail: text cut off in the middle, a table without rows, and a threshold that
    // is not a number and so reads as 0. In each case the thresholds stay empty.
    EXPECT_FALSE(QorvUIFriendInvite::readRewardTable("{\"ParamArray\": [", rows, thresholds));
    EXPECT_FALSE(QorvUIFriendInvite::readRewardTable(R"({"ParamArray": []})", rows, thresholds));
    EXPECT_FALSE(QorvUIFriendInvite::readRewardTable(R"({"ParamArray": [{"needNum": "x"}]})", rows, thresholds))
        << "a top threshold of 0 would divide by zero";
    EXPECT_TRUE(thresholds.empty());
    // Awards are split at semicolons and each must have exactly two parts. An entry with one or
    // three parts gives an empty pair but keeps its place, so the later awards do not move up.
    const auto awards = QorvUIFriendInvite::splitAwards("1,100;5,10;bad;20,1,2");
    ASSERT_EQ(awards.size(), 4u);
    EXPECT_EQ(awards[0], std::make_pair(std::string("1"), std::string("100")));
    EXPECT_EQ(awards[1], std::make_pair(std::string("5"), std::string("10")));
    EXPECT_TRUE(awards[2].first.empty() && awards[3].first.empty());

    const std::string folder = testkit::tutorialScriptFolder() + "-invite";
    std::filesystem::create_directories(folder);
    // A folder of its own on the search path lets the test put its reward table in place of the
    // packaged one without touching that file.
    engine::FileUtils::getInstance()->addSearchPath(folder, true);
    for (const bool readable : {true, false}) {
        SCOPED_TRACE(readable ? "one row" : "unreadable");
        // The stream is a temporary and closes at the end of this statement, so the table is
        // completely written before the window reads it.
        std::ofstream(folder + "/MasterFriendInvite.json", std::ios::trunc)
            << (readable ? R"({"ParamArray": [{"needNum": "4", "awardStr": "11,3;20,1"}]})" : "{\"ParamArray\": [");
        server.script("user/queryInviteInfo", parse(R"({"count": 1})"));
        // Thresholds and answer are static and would survive from an earlier opening. Clearing
        // them makes the window read the new table, and makes the wait below end only with a new
        // answer.
        QorvUIFriendInvite::sThresholds.clear();
        QorvUIFriendInvite::sInviteInfo = Json::Value();
        auto* invite = openMode<QorvUIFriendInvite>(FriendCtrl::MODE_INVITE);
        ASSERT_NE(invite, nullptr);
        engine::ui::Widget* max = widget(invite, "max_point_node");
        engine::ui::Widget* point = widget(invite, "point_node");
        auto* bar = dynamic_cast<engine::ui::LoadingBar*>(widget(invite, "ProgressBar_11"));
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(waitFor([&] { return QorvUIFriendInvite::sInviteInfo.isObject(); })) << "answered";
        if (readable) {
            // The single row is also the highest threshold and takes the top point, which leaves
            // nothing for the lower one.
            EXPECT_FALSE(point->isVisible());
            EXPECT_EQ(labelText(max, "text_num"), "4P");
            EXPECT_EQ(labelText(max, "text_award_1"), "3");
            auto* icon = dynamic_cast<engine::ui::ImageView*>(GUIBase::getChildByNameRec(max, "icon_2"));
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->getTextureName(), "invite_icon_caihong.png");
            // One invitation out of the 4 needed gives 25 percent.
            EXPECT_EQ(bar->getPercent(), 25);
        } else {
            EXPECT_TRUE(point->isVisible());
            EXPECT_FLOAT_EQ(point->getPosition().x, -185.f) << "where the layout has it";
            EXPECT_EQ(labelText(max, "text_num"), "") << "the layout's points";
            EXPECT_EQ(bar->getPercent(), 0) << "the bar keeps its value";
        }
        // Leaves the window before the next round writes the second table, so the next opening
        // starts anew.
        FriendCtrl::mpInstance->setMode(FriendCtrl::MODE_EXIT, 0);
        pump.step(1);
    }
    // The folder is deleted with the table in it, so later openings no longer find this file.
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace apitest
