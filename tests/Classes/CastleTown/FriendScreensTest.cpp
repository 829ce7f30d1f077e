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
#include "CastleTown/UIFriendTop.h"
#include "CastleTown/ui/UIFriendDialog.h"
#include "Chat/FriendActCmdCtrl.h"
#include "Chat/UIFriendDetail.h"
#include "GUI/ErrorDialog.h"
#include "GUI/Widgets/Badge.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace apitest {
namespace {

using CslTown::FriendActCmdCtrl;
using CslTown::FriendCtrl;
using CslTown::UIFriendDetail;
using CslTown::UIFriendTop;

const char* const kTwoFriendsAndARequest = R"({"list": [
    {"userID": 200001, "name": "ALDER", "leaderUnitID": 10010, "castleLv": 4, "status": 3, "leagueClass": 2},
    {"userID": 200002, "name": "BRIAR", "castleLv": 2, "status": 3},
    {"userID": 200003, "name": "CEDAR", "castleLv": 3, "status": 2}]})";

class FriendTest : public TownMenuTest {
protected:
    void SetUp() override {
        TownMenuTest::SetUp();
        setCastles(1000);
        setValues(R"({"id": 617, "key": "EXCHANGE", "value": 1}, {"id": 483, "key": "TROPHY", "value": 1},
                     {"id": 455, "key": "TSUYO_CLASS", "value": 5})");
        InputManager::getInstance();
        ASSERT_TRUE(master->mMasterDialogArray.initWithJsonFile("MasterDialog.json"));
        ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonFile("sys_chs.json"));
        ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonFile("text_chs.json"));
        frame = CslTownBasisWindow::create();
        gui->addChild(frame);
        bar = put(CslTown::BarTouchCtrl::create(*controller));
        requests = FriendActCmdCtrl::mpInstance;
        ASSERT_NE(requests, nullptr);
        player->mFriends.releaseArray();
    }
    // Waits for the controller's answer; its result code.
    int answered() {
        EXPECT_TRUE(waitFor([&] { return requests->isAccEnd(); }));
        return requests->getResult();
    }
    // The last action of that path the server received.
    Json::Value lastAction(const std::string& act) {
        Json::Value found;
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
        server.script("friend/info", parse(friends));
        FriendCtrl* ctrl = FriendCtrl::create(FriendCtrl::MODE_LIST, true, false);
        if (!ctrl) return nullptr;
        gui->addChild(ctrl);
        UIFriendTop* top = UIFriendTop::mpInstance;
        if (!top || !stepReaches(top, 2)) return nullptr;
        return top;
    }
    UIFriendDetail* openDetail(int type, const CslTown::NearsInfo& shown, int mode = FriendCtrl::MODE_DETAIL_LIST) {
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
    CslTown::BarTouchCtrl* bar = nullptr;
    FriendActCmdCtrl* requests = nullptr;
};

// --- requests

TEST_F(FriendTest, EachRequestWritesItsActionAndFieldsAndTheResultRunsIdleInFlightThenTheCode) {
    EXPECT_EQ(requests->getResult(), FriendActCmdCtrl::kIdle);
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
    server.script("friend/apply", Json::Value(Json::objectValue), 10121);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.act);
        c.send();
        EXPECT_EQ(requests->getResult(), FriendActCmdCtrl::kInFlight);
        EXPECT_FALSE(requests->isAccEnd());
        const int result = answered();
        EXPECT_EQ(result, std::string(c.act) == "friend/apply" ? 10121 : 0);
        Json::Value expected = parse(c.expected);
        expected["act"] = c.act;
        Json::Value got = lastAction(c.act);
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
    for (const auto& envelope : server.envelopes())
        if (!envelope.action("exchange/info").isNull())
            gzip = envelope.request.header("Accept-Encoding").find("gzip") != std::string::npos;
    EXPECT_TRUE(gzip);
}

TEST_F(FriendTest, ASearchFindingNobodyIsASuccessWithAnEmptyListAndFoundPlayersTakeTheirDefaults) {
    server.script("friend/friendSearch", parse(R"({"userList": [{"userID": 5, "name": "OLD"}]})"));
    requests->sendCmd_friendSearchByName("OLD");
    EXPECT_EQ(answered(), 0);
    EXPECT_EQ(requests->getNearsList().size(), 1u);
    server.script("friend/friendSearch", Json::Value(Json::objectValue), FriendActCmdCtrl::kErrNobodyFound);
    requests->sendCmd_friendSearchByID("nobody");
    EXPECT_EQ(answered(), 0) << "9999 counts as success";
    EXPECT_TRUE(requests->getNearsList().empty());

    server.script("friend/friendSearch", parse(R"({"userList": [
        {"userID": 1, "leaderUnitID": 0, "status": 2, "lat": 5, "isFriend": 1, "winLoseData": {"winCount": 4}},
        7, {"userID": 2, "name": "ELM", "leaderUnitID": 10020, "maxTsuyoPt": 300, "leagueClass": 4,
            "haveBadgeByRank": [1, 2, 3, 4]}]})"));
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
    EXPECT_TRUE(requests->selectNears(1));
    EXPECT_EQ(requests->getSelectedNears().mName, "ELM");
    EXPECT_FALSE(requests->selectNears(2));
    EXPECT_EQ(requests->getSelectedNears().mName, "ELM") << "nothing copied for an index outside";
    requests->setRequestedStatus(2);
    EXPECT_EQ(requests->getNearsList()[1].mStatus, 1);
}

TEST_F(FriendTest, TheNearbyAnswerReadsItsArrayWhateverTheCode) {
    CslTown::ActCmdMgr::msLastErr = 0;
    requests->friendSendLocationCallback(parse(R"([
        {"userID": 3, "unitID": 0, "leaderUnitID": 0, "status": 2, "lat": -356895, "winLoseData": {"winCount": 4}},
        {"userID": 4, "unitID": 20010, "leaderUnitID": 10000}, "junk"])"));
    const auto& near = requests->getNearsList();
    ASSERT_EQ(near.size(), 2u);
    EXPECT_EQ(near[0].mLeaderUnitID, 0) << "the screens show 10000 for 0";
    EXPECT_EQ(near[0].mStatus, 2);
    EXPECT_EQ(near[0].mLat, -356895);
    EXPECT_EQ(near[0].mWinLose.winCount, 4);
    EXPECT_EQ(near[0].mName, "?");
    EXPECT_EQ(near[0].mMaxTsuyoPt, -1);
    EXPECT_EQ(near[1].mLeaderUnitID, 20010);
    CslTown::ActCmdMgr::msLastErr = 77;
    requests->friendSendLocationCallback(parse(R"({"userID": 3})"));
    EXPECT_TRUE(requests->getNearsList().empty()) << "an answer that is no array";
    EXPECT_EQ(requests->getResult(), 77);
    CslTown::ActCmdMgr::msLastErr = 0;
}

TEST_F(FriendTest, AnotherAccountSignedInForgetsTheFoundPlayersAndTheShownOne) {
    CslTown::SetCurrentUserID(100001);
    requests->friendSendLocationCallback(parse(R"([{"userID": 3, "name": "NEAR"}])"));
    ASSERT_TRUE(requests->selectNears(0));
    UIFriendDetail::setupInfoFromNearsInfo(UIFriendDetail::DETAIL_TYPE_FOUND, &requests->getNearsList()[0]);
    CslTown::SetCurrentUserID(100001);
    EXPECT_EQ(requests->getNearsList().size(), 1u) << "the same account keeps them";
    CslTown::SetCurrentUserID(100002);
    EXPECT_TRUE(requests->getNearsList().empty());
    EXPECT_EQ(requests->getSelectedNears().mUserID, 0u);
    EXPECT_EQ(UIFriendDetail::sInfo.mUserID, 0u);
    EXPECT_EQ(requests->getResult(), FriendActCmdCtrl::kIdle);
}

TEST_F(FriendTest, WithoutALocationFixNothingIsSentAndNobodyIsNear) {
    requests->friendSendLocationCallback(parse(R"([{"userID": 3}])"));
    ASSERT_EQ(requests->getNearsList().size(), 1u);
    const size_t before = server.envelopes().size();
    EXPECT_TRUE(requests->sendCmd_friendSendLocation());
    EXPECT_TRUE(requests->isAccEnd());
    EXPECT_EQ(requests->getResult(), 0);
    EXPECT_TRUE(requests->getNearsList().empty());
    pump.step(5);
    EXPECT_EQ(server.envelopes().size(), before);
    EXPECT_EQ(count("friend/sendLocation"), 0);
}

TEST_F(FriendTest, TheFriendListIsReplacedOnlyBySuccessAndAllowAndDeleteSetTheStatus) {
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

    requests->sendCmd_friendApplyAllow(200003);
    EXPECT_EQ(answered(), 0);
    EXPECT_EQ(player->mFriends.findByID(200003)->mStatus, 3);
    requests->sendCmd_friendDelete(200001);
    EXPECT_EQ(answered(), 0);
    ASSERT_NE(player->mFriends.findByID(200001), nullptr) << "the record stays";
    EXPECT_EQ(player->mFriends.findByID(200001)->mStatus, 0);
    EXPECT_EQ(player->getFriendCount(), 2) << "no longer counted";
    server.script("friend/delete", Json::Value(Json::objectValue), 3);
    requests->sendCmd_friendDelete(200002);
    EXPECT_EQ(answered(), 3);
    EXPECT_EQ(player->mFriends.findByID(200002)->mStatus, 3) << "a failed delete changes nothing";

    // The start-up's merge keeps the records its array does not name.
    player->mFriends.initArray(parse(R"({"list": [{"userID": 200009, "status": 3}, {"name": "no id"}, 3]})"), "list",
                               "userID");
    EXPECT_EQ(player->mFriends.size(), 4u);
}

TEST_F(FriendTest, TheExchangeAnswersSkipBadgesWithoutADisplayRecordAndABadgeZeroFails) {
    ASSERT_TRUE(master->mMasterBadgeArray.initWithJsonText(
        R"({"ParamArray": [{"bdgID": 1, "bdgUnitID": 10000, "bdgRank": 2}, {"bdgID": 99, "bdgUnitID": 10000, "bdgRank": 1}]})"));
    ASSERT_TRUE(master->mMasterBadgeDispDataArray.initWithJsonText(R"({"ParamArray": [{"id": 1}]})"));
    CslTown::ExchangeCtrl* exchange = CslTown::ExchangeCtrl::create(4, true);
    ASSERT_NE(exchange, nullptr);
    CslTown::ActCmdMgr::msLastErr = 0;
    requests->exchangeInfoCallback(parse(R"({"haveBadgeByRank": [4, 5, 6, 7], "badge": [
        {"bdgID": 1, "haveBadge": 0, "effectTextList": ["a", 3, "b"], "gainCond": [{"flag": 1}, {"flag": 1, "text": "t"}]},
        {"bdgID": 99, "haveBadge": 1, "gainCond": [{"flag": 0}]}, "junk", {"haveBadge": 1}]})"));
    ASSERT_EQ(exchange->mCharaBadgeList.size(), 1u) << "badge 99 has no display record";
    const CslTown::CharaBadgeInfo& badge = exchange->mCharaBadgeList[0];
    EXPECT_EQ(badge.mEffectTextList, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(badge.mbComplete);
    EXPECT_FALSE(badge.mbHave);
    EXPECT_EQ(std::vector<int>(exchange->mHaveBadgeByRank, exchange->mHaveBadgeByRank + 3), (std::vector<int>{4, 5, 6}));

    requests->exchangeBadgeCallback(parse(R"({"badgeID": 1})"));
    EXPECT_EQ(requests->getResult(), 0);
    EXPECT_TRUE(exchange->mCharaBadgeList[0].mbHave);
    EXPECT_EQ(exchange->mHaveBadgeByRank[1], 6) << "counted in its grade";
    requests->exchangeBadgeCallback(parse(R"({"badgeID": 0})"));
    EXPECT_EQ(requests->getResult(), 1) << "badge 0 is a failure";
    exchange->close();
}

// --- navigation

TEST_F(FriendTest, TheModeTableHoldsItsNineteenRows) {
    const int expected[][4] = {{2, 2, 2, 0},   {3, 2, 2, 0},  {4, 2, 2, 0},   {5, 3, 2, 0},  {21, 5, 2, 0},
                               {22, 5, 2, 0},  {23, 5, 2, 0}, {6, 3, 2, 16},  {7, 21, 2, 17}, {8, 2, 2, 18},
                               {9, 2, 2, 19},  {10, 23, 2, 20}, {12, 2, 2, 2}, {13, 2, 2, 2}, {16, 6, 2, 0},
                               {17, 7, 2, 0},  {18, 8, 2, 0}, {19, 9, 2, 0},  {20, 10, 2, 0}};
    ASSERT_EQ(FriendCtrl::kModeRows, 19);
    for (int i = 0; i < FriendCtrl::kModeRows; ++i) {
        const FriendCtrl::ModeRow& row = FriendCtrl::kModeTable[i];
        EXPECT_EQ((std::vector<int>{row.mode, row.back, row.close, row.battle}),
                  (std::vector<int>(expected[i], expected[i] + 4)));
    }
    for (int command : {0, 1, 11, 14, 15}) EXPECT_EQ(FriendCtrl::findRow(command), nullptr) << command;
}

TEST_F(FriendTest, EveryScreenRowGoesToItsBackModeAndClosesTheFriendScreens) {
    server.script("friend/info", parse(kTwoFriendsAndARequest));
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
            EXPECT_FALSE(frame->isBackPushed() || frame->isClosePushed()) << "the pushes are cleared";
            pump.step(1);
            frame->close(false);
        }
    }
}

TEST_F(FriendTest, TheCommandModesDoNothingGoBackReturnToTheBarOrEnterTheBattle) {
    bar->touched();
    bar->openFriend();
    FriendCtrl* ctrl = bar->getFriendCtrl();
    ASSERT_NE(ctrl, nullptr);
    ctrl->setMode(FriendCtrl::MODE_MAKE, 0);
    for (int nothing : {0, 14}) {
        ctrl->setMode(nothing, 0);
        EXPECT_NE(ctrl->getCurrentUI(), nullptr);
    }
    EXPECT_EQ(ctrl->getMode(), 14) << "14 is taken as the mode";
    ctrl->setMode(FriendCtrl::MODE_BACK, 0);
    EXPECT_EQ(ctrl->getMode(), FriendCtrl::MODE_LIST) << "the make-friends row's back";
    ctrl->backMode();
    EXPECT_EQ(ctrl->getMode(), 14) << "back to the mode before the last switch";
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
    CslTown::AuiCtrl::getInstance()->removeFromParent();
    pump.step(1);

    // Mode 15 on the ranking's page leaves.
    ASSERT_NE(openDetail(5, alder, FriendCtrl::MODE_DETAIL_RANKING), nullptr);
    FriendCtrl::mpInstance->setMode(FriendCtrl::MODE_BATTLE, 0);
    EXPECT_EQ(FriendCtrl::mpInstance, nullptr);
    EXPECT_EQ(CslTown::AuiCtrl::getInstance(), nullptr);
}

TEST_F(FriendTest, ClosingADetailFromABattleReportClosesTheReportToo) {
    CslTown::UIBtlReport* report = CslTown::UIBtlReport::create();
    ASSERT_NE(report, nullptr);
    hud->close();
    CslTown::NearsInfo shown;
    ASSERT_NE(openDetail(9, shown, FriendCtrl::MODE_DETAIL_REPORT), nullptr);
    frame->pushBack();
    pump.step(1);
    EXPECT_EQ(FriendCtrl::mpInstance, nullptr) << "back leaves";
    EXPECT_NE(CslTown::UIBtlReport::mpInstance, nullptr) << "back keeps the report";
    ASSERT_NE(openDetail(9, shown, FriendCtrl::MODE_DETAIL_REPORT), nullptr);
    frame->pushClose();
    pump.step(1);
    EXPECT_EQ(CslTown::UIBtlReport::mpInstance, nullptr);
    EXPECT_FALSE(frame->isOpen());
    EXPECT_TRUE(hud->isOpen());
}

// --- the friend list

TEST_F(FriendTest, OneFriendSitsBesideTheAddCellAndOnlyFriendsAndRequestsGetRows) {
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
    EXPECT_FLOAT_EQ(add->getPosition().y, 0.5f * 136.f + (1 + 0.3f) * 136.f);
    EXPECT_NE(GUIBase::getChildByNameRec(row, "DET0000"), nullptr);
    auto* scroll = dynamic_cast<engine::ui::ScrollView*>(top->getScrollView());
    ASSERT_NE(scroll, nullptr);

    // Statuses 0 and 1 get no row but count for the height; requests come after friends.
    FriendCtrl::mpInstance->setMode(FriendCtrl::MODE_EXIT, 0);
    pump.step(1);
    top = openList(R"({"list": [{"userID": 5, "status": 2}, {"userID": 6, "status": 0}, {"userID": 7, "status": 1},
                                {"userID": 8, "status": 3}, {"userID": 9, "status": 3}, {"userID": 10, "status": 3}]})");
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->getRowList().size(), 4u);
    scroll = dynamic_cast<engine::ui::ScrollView*>(top->getScrollView());
    EXPECT_FLOAT_EQ(scroll->getInnerContainerSize().height, (4 + 0.3f) * 136.f) << "(6 + 2) / 2 rows";
    EXPECT_EQ(top->getSortedFriends()[0].mUserID, 8u) << "friends first";
    engine::ui::Widget* request = nullptr;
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
    ctrl->setMode(FriendCtrl::MODE_MAKE, 0);
    ctrl->setMode(FriendCtrl::MODE_LIST, 0);
    top = UIFriendTop::mpInstance;
    ASSERT_TRUE(stepReaches(top, 2));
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
    release("REF0002");
    ASSERT_NE(openDialog<CslTown::UIFriendDenyDialog>(), nullptr);
    release("CstDlgFriend.dialog_no");
    ASSERT_TRUE(stepReaches(top, 2)) << "no: back to the list";
    EXPECT_EQ(count("friend/applyDeny"), 0);
    release("REF0002");
    ASSERT_NE(openDialog<CslTown::UIFriendDenyDialog>(), nullptr);
    release("CstDlgFriend.dialog_yes");
    EXPECT_TRUE(waitFor([&] { return count("friend/info") == 2 && top->getStep() == 2; }));
    EXPECT_EQ(count("friend/applyDeny"), 1);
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
    EXPECT_TRUE(waitFor([&] { return ctrl->getMode() == FriendCtrl::MODE_NO_FRIENDS; }));
    EXPECT_NE(dynamic_cast<CslTown::UIFriendNone*>(ctrl->getCurrentUI()), nullptr);
}

// --- the detail page

TEST_F(FriendTest, TheDetailShowsItsPanelsButtonsPointsAndBadgesByType) {
    player->mIsPlayFriendAttack = 1;
    CslTown::NearsInfo shown;
    shown.mUserID = 200001;
    shown.mName = "ALDER";
    shown.mStatus = 3;
    shown.mLeagueClass = 2;
    shown.mWinLose.winCount = 5;
    shown.mWinLose.loseCount = 3;
    shown.mWinLose.drawCount = 1;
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

    FriendCtrl::mpInstance->setMode(FriendCtrl::MODE_EXIT, 0);
    pump.step(1);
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
    EXPECT_TRUE(widget(page, "frame_tsuyop_highest")->getParent() != nullptr);
    EXPECT_EQ(frame->getTitleText(), Util::TextManager::getInstance()->getText("FRI_NOT_FRIEND"));
}

TEST_F(FriendTest, TheRequestButtonAcceptsAReceivedRequestAndADeleteErrorKeepsTheFriend) {
    server.script("friend/info", parse(kTwoFriendsAndARequest));
    requests->sendCmd_friendInfo();
    ASSERT_EQ(answered(), 0);
    CslTown::NearsInfo cedar;
    cedar.mUserID = 200003;
    cedar.mStatus = 2;
    UIFriendDetail* page = openDetail(UIFriendDetail::DETAIL_TYPE_NOT_FRIEND, cedar);
    ASSERT_NE(page, nullptr);
    release("FriendDetail.request_friend_long_button");
    ASSERT_NE(openDialog<CslTown::UIFriendDoneDialog>(), nullptr) << "an accept, answered as friends";
    EXPECT_EQ(count("friend/applyAllow"), 1);
    EXPECT_EQ(count("friend/apply"), 0);
    release("CstDlgFriend.dialog_friend");
    EXPECT_TRUE(waitFor([&] { return UIFriendDetail::sUIResult == UIFriendDetail::RESULT_FRIENDS; }));
    EXPECT_TRUE(FriendCtrl::mpInstance == nullptr || FriendCtrl::mpInstance->isReentry());

    // A delete the server refuses: the connection error with its code, the friend kept.
    CslTown::NearsInfo alder;
    alder.mUserID = 200001;
    alder.mStatus = 3;
    page = openDetail(UIFriendDetail::DETAIL_TYPE_FRIEND, alder);
    ASSERT_NE(page, nullptr);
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
    bar->removeFromParent();
    pump.step(1);
    ASSERT_EQ(CslTown::BarTouchCtrl::mpInstance, nullptr);
    release("FriendDetail.chat_friend_long_button");
    EXPECT_EQ(FriendCtrl::mpInstance->getMode(), FriendCtrl::MODE_DETAIL_LIST);
    EXPECT_EQ(page->getStep(), 1);
}

}  // namespace
}  // namespace apitest
