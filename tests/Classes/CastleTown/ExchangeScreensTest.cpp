// The badge exchange: its navigation, the top, the badge holder, the badge
// detail with the exchange itself and the exchange dialogs, on the packaged
// layouts, texts and dialogs against the fake game server.
#include "CastleTown/ExchangeCtrl.h"

#include <algorithm>
#include <set>

#include "TownMenuKit.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/BarTouchCtrl.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/MasterData/MasterBadge.h"
#include "CastleTown/UIExchangeBadgeDetail.h"
#include "CastleTown/UIExchangeBadgeHolder.h"
#include "CastleTown/UIExchangeTop.h"
#include "CastleTown/ui/UIExchangeBadgeDialog.h"
#include "CastleTown/MaintenanceInfo.h"
#include "Chat/FriendActCmdCtrl.h"
#include "GUI/ErrorDialog.h"
#include "GUI/Shader/MonochromaticSprite.h"
#include "GUI/Widgets/CharaBadgeIcon.h"
#include "Util/SaveData.h"
#include "Util/Sound/SoundManager.h"
#include "audio/AtomKitStandIn.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace apitest {
namespace {

using CslTown::ExchangeCtrl;
using CslTown::FriendActCmdCtrl;
using CslTown::UIExchangeBadgeDetail;
using CslTown::UIExchangeBadgeHolder;
using CslTown::UIExchangeTop;

// Three units of three grades each; the knight's badges sort first.
const char* const kBadges = R"({"ParamArray": [
    {"bdgID": 1, "bdgUnitID": 10000, "bdgRank": 1, "itemCount1": 100},
    {"bdgID": 2, "bdgUnitID": 10000, "bdgRank": 2, "itemCount1": 200},
    {"bdgID": 4, "bdgUnitID": 10000, "bdgRank": 3, "itemCount1": 300},
    {"bdgID": 3, "bdgUnitID": 20010, "bdgRank": 1, "itemCount1": 100},
    {"bdgID": 5, "bdgUnitID": 20010, "bdgRank": 2, "itemCount1": 150},
    {"bdgID": 6, "bdgUnitID": 20010, "bdgRank": 3, "itemCount1": 250},
    {"bdgID": 7, "bdgUnitID": 20020, "bdgRank": 1, "itemCount1": 50},
    {"bdgID": 8, "bdgUnitID": 20020, "bdgRank": 2, "itemCount1": 100},
    {"bdgID": 9, "bdgUnitID": 20020, "bdgRank": 3, "itemCount1": 200},
    {"bdgID": 90, "bdgUnitID": 30000, "bdgRank": 0, "itemCount1": 10},
    {"bdgID": 91, "bdgUnitID": 30000, "bdgRank": 4, "itemCount1": 10}]})";

// Builds one display row for each badge in kBadges. The sort keys, not the IDs, decide the
// holder's order: unit 20010 has keys 10 to 12, unit 20020 has 20 to 22 and unit 10000 has 30 to
// 32, so the first grades line up as 3, 7, 1.
std::string dispRecords() {
    std::string out = R"({"ParamArray": [)";
    const std::pair<int, int> keys[] = {{1, 30}, {2, 31}, {4, 32}, {3, 10}, {5, 11}, {6, 12},
                                        {7, 20}, {8, 21}, {9, 22}, {90, 40}, {91, 41}};
    bool first = true;
    for (auto [id, key] : keys) {
        // Only the first row goes without a leading comma, which keeps the joined text valid JSON.
        out += (first ? "" : ",") + std::string(R"({"id": )") + std::to_string(id) + R"(, "nameTID": "BADGE_NAME_)" + std::to_string(id) + R"(", "sortKey": )" +
               std::to_string(key) + R"(, "baseTexFile": "badge_basis", "basisName": "badge_base_1", "basisSC": 100,
               "faceTexFile": "badge_face", "faceName": "face_1", "faceSC": 80})";
        first = false;
    }
    return out + "]}";
}

// An "exchange/info" answer listing `ids` (in that order), the owned ones
// owned and the unmet ones with an unmet condition.
Json::Value infoAnswer(const std::vector<int>& ids, const std::set<int>& owned, const std::set<int>& unmet) {
    Json::Value answer(Json::objectValue);
    // Owned badges counted by grade, with grade 1 at index 0.
    int byRank[3] = {0, 0, 0};
    // The grades come from the master table, so its badge rows have to be loaded before an answer
    // is built. A badge without a row is still listed but not counted.
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    for (const int id : ids) {
        Json::Value e(Json::objectValue);
        e["bdgID"] = id;
        e["haveBadge"] = owned.count(id) ? 1 : 0;
        e["effectTextList"].append("effect " + std::to_string(id));
        Json::Value met(Json::objectValue);
        met["flag"] = 1;
        met["text"] = "met";
        e["gainCond"].append(met);
        // An unmet badge carries a met condition and an unmet one, so a check that stops at the
        // first condition would wrongly pass it.
        if (unmet.count(id)) {
            Json::Value cond(Json::objectValue);
            cond["flag"] = 0;
            cond["text"] = "unmet";
            e["gainCond"].append(cond);
        }
        answer["badge"].append(e);
        const DataBase::MasterBadge* badge = master ? master->mMasterBadgeArray.getRecord(id, false) : nullptr;
        // The range test keeps the index inside byRank, since the table also holds badges of grade
        // 0 and grade 4.
        if (owned.count(id) && badge && badge->bdgRank >= 1 && badge->bdgRank <= 3) ++byRank[badge->bdgRank - 1];
    }
    // The answer holds three counts even when they are zero: with only badge 1 owned it is [1, 0,
    // 0].
    for (const int n : byRank) answer["haveBadgeByRank"].append(n);
    return answer;
}

// The server's usual order, unit by unit with grades rising. Badges 90 and 91 are left out, so no
// exchange opened with this list knows them.
const std::vector<int> kAll = {1, 2, 4, 3, 5, 6, 7, 8, 9};

// Every node of kind T below `node`, depth first.
template <class T>
std::vector<T*> allOf(engine::Node* node) {
    // The node itself is not tested, only what lies below it. A match is listed before the matches
    // inside it, and the search goes on below a match.
    std::vector<T*> out;
    for (engine::Node* child : node->getChildren()) {
        if (T* t = dynamic_cast<T*>(child)) out.push_back(t);
        for (T* t : allOf<T>(child)) out.push_back(t);
    }
    return out;
}

// Runs the exchange from the bar down to its dialogs. A test scripts the server's list with serve,
// opens the exchange with open or loaded, moves on with detailOf and openDialog, and scripts the
// exchange itself with answerExchange before it taps the coin button. The screens are reached
// through their static instances, so a test that opens a second exchange first closes the one
// before.
class ExchangeTest : public TownMenuTest {
protected:
    void SetUp() override {
        // The base fixture has to run first: the master data, scene, gui, controller and player
        // used below are not set up here.
        TownMenuTest::SetUp();
        setCastles(1000);
        setValues(R"({"id": 617, "key": "EXCHANGE", "value": 1})");
        InputManager::getInstance();
        ASSERT_TRUE(master->mMasterDialogArray.initWithJsonFile("MasterDialog.json"));
        ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonFile("sys_chs.json"));
        ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonFile("text_chs.json"));
        ASSERT_TRUE(master->mMasterBadgeArray.initWithJsonText(kBadges));
        ASSERT_TRUE(master->mMasterBadgeDispDataArray.initWithJsonText(dispRecords()));
        sound = Sound::SoundManager::create();
        ASSERT_NE(sound, nullptr);
        scene->addChild(sound);
        sound->loadSoundData();
        // The window frame has to exist before any exchange is opened, because
        // ExchangeCtrl::create gives null without it.
        frame = CslTownBasisWindow::create();
        gui->addChild(frame);
        bar = put(CslTown::BarTouchCtrl::create(*controller));
        requests = FriendActCmdCtrl::create();
        ASSERT_NE(requests, nullptr);
        // Not the first visit: the guide stays shut unless a test asks for it.
        Util::SaveData::setInt(CslTown::UIExchangeBase::kVisitedRecord, "VISITED", 1);
        // Enough for any single badge in the table, whose highest price is 300; tests about a
        // shortage set their own count.
        setCoins(1000);
    }
    // Item 100 is the badge coin. The count is written straight to the player, with no server
    // answer, so a test sets it before it opens the screen or dialog that is to read it.
    void setCoins(int n) { player->mExchangeItemCounts[100] = n; }
    // The list the server answers from now on.
    void serve(const std::set<int>& owned, const std::set<int>& unmet, const std::vector<int>& ids = kAll) {
        server.script("exchange/info", infoAnswer(ids, owned, unmet));
    }
    // The exchange from the bar, its top loaded.
    ExchangeCtrl* open() {
        bar->openExchange();
        ExchangeCtrl* ctrl = ExchangeCtrl::mpInstance;
        EXPECT_NE(ctrl, nullptr);
        // Steps 0 and 2 are waited out. The top then rests at step 1, or at step 3 when the first
        // visit's guide is open, and either ends the wait.
        EXPECT_TRUE(waitFor([&] { return UIExchangeTop::mpInstance && UIExchangeTop::mpInstance->getStep() != 0 &&
                                         UIExchangeTop::mpInstance->getStep() != 2; }));
        // Read again and not taken from ctrl, because a failed load ends the exchange during the
        // wait; the caller then gets null and not a stale pointer.
        return ExchangeCtrl::mpInstance;
    }
    // The list loaded straight into a new exchange (the top's own load answered).
    ExchangeCtrl* loaded(const std::set<int>& owned, const std::set<int>& unmet, const std::vector<int>& ids = kAll) {
        // Scripted before opening, since the top asks for the list as soon as it appears.
        serve(owned, unmet, ids);
        return open();
    }
    UIExchangeBadgeDetail* detailOf(ExchangeCtrl* ctrl, int badgeID, int unitID) {
        // The detail learns which badge to show from the holder's two statics, so both are set
        // before the mode changes. The holder itself is not built on this path, so a test that
        // needs its badge order has to visit it first.
        UIExchangeBadgeHolder::sCharaBadgeID = badgeID;
        UIExchangeBadgeHolder::sUnitID = unitID;
        ctrl->setMode(CslTown::EXCHANGE_MODE_DETAIL, 0);
        UIExchangeBadgeDetail* detail = UIExchangeBadgeDetail::mpInstance;
        EXPECT_NE(detail, nullptr);
        EXPECT_TRUE(waitFor([&] { return detail->getStep() == 1; }));
        return detail;
    }
    // Counts the cues whose name starts with the prefix. The playback list is not cleared here, so
    // the tests take a count before the action and compare it with the count after.
    int played(const std::string& prefix) const {
        int n = 0;
        for (const audio::PlaybackRecord& r : audio::StandIn::playbacks()) n += r.cueName.rfind(prefix, 0) == 0;
        return n;
    }
    // Counts actions, not requests, since one envelope may carry several. The top's own load is
    // the first "exchange/info", so a count of 2 means that the list was asked for again.
    int count(const std::string& act) {
        int n = 0;
        for (const auto& envelope : server.envelopes())
            for (const std::string& a : envelope.acts()) n += a == act;
        return n;
    }
    engine::ui::Widget* widget(GUIBase* screen, const char* name) {
        return GUIBase::getChildByNameRec(screen->getRootWidget(), name);
    }
    // "exchange/exchangeBadge" answers the badge with the coins left.
    void answerExchange(int badgeID, int coins) {
        testkit::ActionScript answer;
        answer.response["badgeID"] = badgeID;
        // The coins left travel beside the action's response, in the player's own data, and not
        // next to the badge ID. That is how the player's count changes even when the list is not
        // reloaded.
        answer.answerMembers["playerinfo"]["item_exchange"] =
            parse(R"([{"itemID": 100, "count": )" + std::to_string(coins) + "}]");
        server.script("exchange/exchangeBadge", answer);
    }
    // Badge 1's detail with `coins` held and its second grade's dialog open.
    struct DialogOnDetail {
        ExchangeCtrl* ctrl = nullptr;
        UIExchangeBadgeDetail* detail = nullptr;
        UIExchangeBadgeDialog* dialog = nullptr;
    };
    // Badge 1 is owned, so the grade on offer is the second: badge 2 at 200 coins. The caller
    // picks a count above or below that price.
    DialogOnDetail secondGradeDialog(int coins) {
        DialogOnDetail open;
        open.ctrl = loaded({1}, {});
        // Returns with the dialog still null, so the caller's assertion on the dialog also catches
        // a failed load.
        if (!open.ctrl) return open;
        // Set after the list is loaded and before the detail opens, so the detail and its dialog
        // both see this count.
        setCoins(coins);
        open.detail = detailOf(open.ctrl, 1, 10000);
        open.dialog = openDialog(open.detail, 2);
        return open;
    }
    // The dialog's target: badge `badgeID` of the exchange's list at `grade`.
    static CslTown::CharaBadgeDispInfo targetOf(ExchangeCtrl* ctrl, int badgeID, int grade) {
        CslTown::CharaBadgeDispInfo target;
        target.mBadgeID = badgeID;
        target.mpInfo = ctrl->findCharaBadgeInfo(badgeID);
        // With no record in the list both pointers stay null, so callers check mpInfo before they
        // open a dialog on the target.
        if (target.mpInfo) target.mpBadge = target.mpInfo->mpBadge;
        target.mGrade = grade;
        return target;
    }
    UIExchangeBadgeDialog* openDialog(UIExchangeBadgeDetail* detail, int grade) {
        // Left, centre and right stand for grades 1, 2 and 3, so the grade passed in has to lie in
        // that range to index the names.
        const char* buttons[] = {"UIExchange.bt_badge_l", "UIExchange.bt_badge_c", "UIExchange.bt_badge_r"};
        release(buttons[grade - 1]);
        UIExchangeBadgeDialog* dialog = detail->getDialog();
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            // Waits until the opening is over, so that the caller's next tap meets an open dialog.
            EXPECT_TRUE(waitFor([&] { return dialog->getState() == UIDialogBase::STATE_OPEN; }));
        }
        return dialog;
    }

    Sound::SoundManager* sound = nullptr;
    CslTownBasisWindow* frame = nullptr;
    CslTown::BarTouchCtrl* bar = nullptr;
    FriendActCmdCtrl* requests = nullptr;
};

// --- navigation

TEST_F(ExchangeTest, CloseOnTheTopTheHolderOrTheDetailEndsTheExchange) {
    // Back goes one screen up (below); close ends it from wherever it is.
    for (int depth = 0; depth < 3; ++depth) {
        SCOPED_TRACE(depth);
        ExchangeCtrl* ctrl = loaded({1}, {});
        ASSERT_NE(ctrl, nullptr);
        if (depth == 2) {
            detailOf(ctrl, 1, 10000);
        } else if (depth == 1) {
            // The holder is reached by going back from the detail here; the next test reaches it
            // by the top's button.
            detailOf(ctrl, 1, 10000);
            frame->pushBack();
            ASSERT_TRUE(waitFor([] { return UIExchangeBadgeHolder::mpInstance != nullptr; }));
        }
        frame->pushClose();
        // Closing takes some frames. The next pass opens a new exchange, so the old instance has
        // to be gone first.
        ASSERT_TRUE(waitFor([] { return ExchangeCtrl::mpInstance == nullptr; }));
        EXPECT_EQ(UIExchangeTop::mpInstance, nullptr);
        EXPECT_EQ(UIExchangeBadgeHolder::mpInstance, nullptr);
        EXPECT_FALSE(bar->isMenuOpen());
    }
    EXPECT_EQ(ExchangeCtrl::findRow(3), nullptr) << "the stadium jump is a command, not a screen";
}

TEST_F(ExchangeTest, BackFromEachScreenReachedByTapsLeadsOneScreenUp) {
    // 0: the top, 1: the holder (the top's button), 2: the detail (a holder cell).
    for (int depth = 0; depth < 3; ++depth) {
        SCOPED_TRACE(depth);
        ExchangeCtrl* ctrl = loaded({1}, {});
        ASSERT_NE(ctrl, nullptr);
        if (depth >= 1) {
            release(UIExchangeTop::kHolderButton);
            ASSERT_TRUE(waitFor([] { return UIExchangeBadgeHolder::mpInstance && UIExchangeBadgeHolder::mpInstance->getStep() == 1; }));
        }
        if (depth == 2) {
            // A cell is named after the badge it shows. Nothing of unit 20010 is owned, so its
            // cell shows the lowest grade, badge 3.
            release("UIExchange.CB_3");
            ASSERT_TRUE(waitFor([] { return UIExchangeBadgeDetail::mpInstance && UIExchangeBadgeDetail::mpInstance->getStep() == 1; }));
        }
        frame->pushBack();
        if (depth == 0) {
            ASSERT_TRUE(waitFor([] { return ExchangeCtrl::mpInstance == nullptr; }));
            EXPECT_TRUE(bar->isMenuOpen()) << "back from the top returns to the bar's menu";
            // The exchange is already gone at this depth, so the checks and the close below are
            // for the two deeper screens.
            continue;
        }
        if (depth == 1) {
            ASSERT_TRUE(waitFor([&] { return ctrl->getMode() == CslTown::EXCHANGE_MODE_TOP && UIExchangeTop::mpInstance; }));
            EXPECT_EQ(UIExchangeBadgeHolder::mpInstance, nullptr);
        } else {
            ASSERT_TRUE(waitFor([&] { return ctrl->getMode() == CslTown::EXCHANGE_MODE_HOLDER && UIExchangeBadgeHolder::mpInstance; }));
            EXPECT_EQ(UIExchangeBadgeDetail::mpInstance, nullptr);
        }
        // Going back between screens keeps the same controller; only the screen under it is
        // replaced.
        EXPECT_EQ(ExchangeCtrl::mpInstance, ctrl);
        ctrl->close();
        ASSERT_TRUE(waitFor([] { return ExchangeCtrl::mpInstance == nullptr; }));
    }
}

TEST_F(ExchangeTest, WithoutTheWindowFrameThereIsNoExchange) {
    frame->removeFromParent();
    // Cleared by hand so that create surely finds no frame, whatever becomes of the removed node.
    CslTownBasisWindow::mpInstance = nullptr;
    EXPECT_EQ(ExchangeCtrl::create(4, true), nullptr);
}

TEST_F(ExchangeTest, CloseLeavesTheBarMenuShutAndBackFromTheTopReopensIt) {
    ExchangeCtrl* ctrl = loaded({1}, {});
    ASSERT_NE(ctrl, nullptr);
    // Up while an exchange opened from the bar is running, and down again once the close button
    // has ended it. The bar then no longer holds the controller either.
    EXPECT_TRUE(ExchangeCtrl::sbBarTouchCtrl);
    frame->pushClose();
    ASSERT_TRUE(waitFor([] { return ExchangeCtrl::mpInstance == nullptr; }));
    EXPECT_FALSE(bar->isMenuOpen()) << "the close button ends it all";
    EXPECT_FALSE(ExchangeCtrl::sbBarTouchCtrl);
    EXPECT_EQ(bar->getExchangeCtrl(), nullptr);

    ASSERT_NE(loaded({1}, {}), nullptr);
    frame->pushBack();
    ASSERT_TRUE(waitFor([] { return ExchangeCtrl::mpInstance == nullptr; }));
    EXPECT_TRUE(bar->isMenuOpen()) << "back from the top returns to the bar's menu";
}

TEST_F(ExchangeTest, BackStepsFromTheDetailToTheHolderAndOnToTheTop) {
    ExchangeCtrl* ctrl = loaded({1}, {});
    ASSERT_NE(ctrl, nullptr);
    detailOf(ctrl, 1, 10000);
    frame->pushBack();
    ASSERT_TRUE(waitFor([] { return UIExchangeBadgeHolder::mpInstance != nullptr; }));
    // The modes as plain numbers: 4 is the top, 5 the holder and 6 the detail. The previous mode
    // is still the detail that was just left.
    EXPECT_EQ(ctrl->getMode(), 5);
    EXPECT_EQ(ctrl->getPrevMode(), 6);
    frame->pushBack();
    ASSERT_TRUE(waitFor([&] { return ctrl->getMode() == 4; }));
    EXPECT_NE(UIExchangeTop::mpInstance, nullptr);
    ctrl->close();
}

TEST_F(ExchangeTest, AFailedListOnTheTopEndsTheExchange) {
    server.script("exchange/info", Json::Value(Json::objectValue), 5);
    // Opened directly and not through open, which expects the top to finish loading; here the
    // answer with result 5 makes the exchange end instead.
    bar->openExchange();
    ASSERT_NE(ExchangeCtrl::mpInstance, nullptr);
    EXPECT_TRUE(waitFor([] { return ExchangeCtrl::mpInstance == nullptr; }));
}

TEST_F(ExchangeTest, AnExchangedBadgeRaisesItsGradesCount) {
    ExchangeCtrl* ctrl = loaded({1}, {});
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->mHaveBadgeByRank[0], 1);
    // Badge 5 is of grade 2, so the second count goes from 0 to 1. A badge outside the server's
    // list is refused.
    EXPECT_TRUE(ctrl->addCharaBadge(5));
    EXPECT_EQ(ctrl->mHaveBadgeByRank[1], 1);
    EXPECT_FALSE(ctrl->addCharaBadge(77)) << "not in the list";
    ctrl->close();
}

// --- the badge each unit shows

TEST_F(ExchangeTest, EachUnitShowsItsBestOwnedGradeElseItsLowestWithTheNextGradesFlag) {
    // The flag tells whether the next step can be obtained. With a grade owned, that is the grade
    // above the shown one; with none owned, it is the shown grade itself, so an unmet badge 3
    // gives false for unit 20010. Above the third grade there is nothing left, which also gives
    // false. A shown value of 0 stands for no badge found.
    struct Case {
        std::set<int> owned;
        std::set<int> unmet;
        int unit;
        int shown;
        bool next;
    };
    const Case cases[] = {
        {{1, 2}, {}, 10000, 2, true},    // grades 1 and 2 owned: the silver, the gold obtainable
        {{1, 2}, {4}, 10000, 2, false},  // the gold's conditions unmet
        {{1, 2, 4}, {}, 10000, 4, false},
        {{}, {}, 20010, 3, true},        // none owned: the lowest grade
        {{}, {3}, 20010, 3, false},
        {{1}, {}, 99999, 0, false},      // a unit without badges
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        ExchangeCtrl* ctrl = loaded(c.owned, c.unmet);
        ASSERT_NE(ctrl, nullptr);
        // Starts as the opposite of what is expected, so a call that left the flag untouched would
        // fail, also for the unit without badges.
        bool next = !c.next;
        const CslTown::CharaBadgeInfo* info = ctrl->getCurrentCharaBadgeInfoWithUnitID(c.unit, &next);
        EXPECT_EQ(info ? info->mBadgeID : 0, c.shown);
        EXPECT_EQ(next, c.next);
        ctrl->close();
    }
}

// --- the top

TEST_F(ExchangeTest, TheFirstVisitOpensTheGuideOnceAndItsOkAnswersClose) {
    // Takes away the mark that SetUp wrote, so this counts as a first visit and the top stops at
    // step 3.
    Util::SaveData::remove(CslTown::UIExchangeBase::kVisitedRecord);
    serve({1}, {});
    bar->openExchange();
    ASSERT_TRUE(waitFor([] { return UIExchangeTop::mpInstance && UIExchangeTop::mpInstance->getStep() == 3; }));
    UIExchangeTop* top = UIExchangeTop::mpInstance;
    CslTown::UIExchangeTutorialDialog* guide = top->getTutorialDialog();
    ASSERT_NE(guide, nullptr);
    // The mark is written once the guide is up, before anyone has answered it.
    EXPECT_EQ(Util::SaveData::getInt(CslTown::UIExchangeBase::kVisitedRecord, "VISITED", 0), 1);
    ASSERT_TRUE(waitFor([&] { return guide->getState() == UIDialogBase::STATE_OPEN; }));
    // Keeps the guide alive past its closing, because its last button is read afterwards.
    guide->retain();
    release(CslTown::UIExchangeTutorialDialog::kOkButton);
    ASSERT_TRUE(waitFor([&] { return top->getStep() == 1; }));
    EXPECT_EQ(guide->getLastButton(), UIDialogBase::DLG_BTN_CLOSE) << "ok answers as close does";
    EXPECT_FALSE(guide->isClosedByCloseButton());
    guide->release();
    ExchangeCtrl::mpInstance->close();

    // The list scripted for the first visit answers this load too.
    open();
    ASSERT_NE(UIExchangeTop::mpInstance, nullptr);
    EXPECT_EQ(UIExchangeTop::mpInstance->getStep(), 1) << "no guide on the second visit";
    EXPECT_EQ(UIExchangeTop::mpInstance->getTutorialDialog(), nullptr);
    EXPECT_EQ(Util::SaveData::getInt(CslTown::UIExchangeBase::kVisitedRecord, "VISITED", 0), 1);
    ExchangeCtrl::mpInstance->close();
}

TEST_F(ExchangeTest, TheNewBadgeCountLeavesOutTheBadgesAlreadySeen) {
    ExchangeCtrl* ctrl = loaded({1}, {});
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(UIExchangeTop::getCharaBadgeNewFlagCount(), 3) << "no record: every unit";
    Json::Value seen(Json::arrayValue);
    // The list begins with 0, as the one the holder writes does. Badges 3 and 7 are what units
    // 20010 and 20020 show, so only unit 10000 is left to count.
    for (const int id : {0, 3, 7}) seen.append(id);
    Util::SaveData::setJson(CslTown::UIExchangeBase::kNewCharaBadgeRecord, "NEW_CHARA_BADGE", seen);
    EXPECT_EQ(UIExchangeTop::getCharaBadgeNewFlagCount(), 1) << "the knight's badge 1 is new";
    ctrl->close();
}

TEST_F(ExchangeTest, TheStadiumButtonIsGreyAndUntouchableInBattleMaintenance) {
    // Set before the exchange opens, so the top is built with the maintenance already on.
    MaintenanceInfo::getInstance()->mbBattleMainte = true;
    ExchangeCtrl* ctrl = loaded({1}, {});
    ASSERT_NE(ctrl, nullptr);
    engine::ui::Widget* stadium = widget(UIExchangeTop::mpInstance, UIExchangeTop::kStadiumButton);
    ASSERT_NE(stadium, nullptr);
    EXPECT_FALSE(stadium->isTouchEnabled());
    EXPECT_EQ(stadium->getColor(), engine::Color3B(128, 128, 128));
    // The flag lives on a shared instance, so it is put back for the tests that follow.
    MaintenanceInfo::getInstance()->mbBattleMainte = false;
    ctrl->close();
}

// --- the holder

TEST_F(ExchangeTest, TheHolderListsEachUnitOnceInKeyOrderAndMarksNewOnlyOnce) {
    // Badge 7 comes after 8 and 9 in this list, so unit 20020 can show its lowest grade only if
    // the grades are compared and not the positions.
    ExchangeCtrl* ctrl = loaded({1}, {}, {1, 2, 4, 3, 5, 6, 8, 9, 7});
    ASSERT_NE(ctrl, nullptr);
    ctrl->setMode(CslTown::EXCHANGE_MODE_HOLDER, 0);
    UIExchangeBadgeHolder* holder = UIExchangeBadgeHolder::mpInstance;
    ASSERT_NE(holder, nullptr);
    std::vector<int> ids;
    for (const auto& e : holder->getDispList()) ids.push_back(e.mBadgeID);
    EXPECT_EQ(ids, (std::vector<int>{3, 7, 1})) << "one badge a unit, by sort key";
    // The controller keeps the same order as the holder, and the detail's next and previous
    // buttons follow it.
    EXPECT_EQ(ctrl->getCharaBadgeIDList(), ids);
    for (const auto& e : holder->getDispList()) EXPECT_TRUE(e.mbNew);
    const Json::Value* record = Util::SaveData::get(CslTown::UIExchangeBase::kNewCharaBadgeRecord);
    ASSERT_NE(record, nullptr);
    // Building the holder records its badges as seen, in display order after a leading 0.
    EXPECT_EQ((*record)["NEW_CHARA_BADGE"].toStyledString(), parse("[0, 3, 7, 1]").toStyledString());

    // The grid: three cells from (60, inner height - 63), 121.5 apart; the unowned dark.
    const auto& cells = holder->getCells();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0]->getName(), "UIExchange.CB_3");
    const float top = cells[0]->getPosition().y;
    EXPECT_FLOAT_EQ(cells[0]->getPosition().x, 60.f);
    // One column to the right: 60 + 121.5 = 181.5, with the same height as the first cell because
    // both are in one row.
    EXPECT_FLOAT_EQ(cells[1]->getPosition().x, 181.5f);
    EXPECT_FLOAT_EQ(cells[1]->getPosition().y, top);
    const auto icons = allOf<GUICharaBadgeIcon>(cells[0]);
    ASSERT_FALSE(icons.empty());
    EXPECT_FLOAT_EQ(icons[0]->getScale(), 5.f / 9.f);
    EXPECT_FALSE(icons[0]->isShining()) << "unowned: dark";

    // Built a second time, the holder finds all three badges in the record, so none is marked new.
    ctrl->setMode(CslTown::EXCHANGE_MODE_HOLDER, 0);
    for (const auto& e : UIExchangeBadgeHolder::mpInstance->getDispList()) EXPECT_FALSE(e.mbNew) << e.mBadgeID;
    ctrl->close();
}

TEST_F(ExchangeTest, ACellOpensItsBadgeAndACellOfNoBadgeOnlyPlaysTheErrorSound) {
    ExchangeCtrl* ctrl = loaded({1}, {});
    ASSERT_NE(ctrl, nullptr);
    ctrl->setMode(CslTown::EXCHANGE_MODE_HOLDER, 0);
    ASSERT_TRUE(waitFor([] { return UIExchangeBadgeHolder::mpInstance->getStep() == 1; }));
    const int before = played("SE_NG_VOICE");
    // The tap names a cell whose badge is in no list: the refusal sound plays once and the mode
    // stays at the holder.
    release("UIExchange.CB_999");
    EXPECT_EQ(played("SE_NG_VOICE"), before + 1);
    EXPECT_EQ(ctrl->getMode(), 5);
    release("UIExchange.CB_3");
    EXPECT_EQ(ctrl->getMode(), 6);
    // The tapped cell fills in both statics, badge and unit, and the detail reads them.
    EXPECT_EQ(UIExchangeBadgeHolder::sCharaBadgeID, 3);
    EXPECT_EQ(UIExchangeBadgeHolder::sUnitID, 20010);
    ctrl->close();
}

TEST_F(ExchangeTest, NextAndPreviousWrapAroundTheOrderAndDoNothingWithOneBadge) {
    ExchangeCtrl* ctrl = loaded({1}, {});
    ASSERT_NE(ctrl, nullptr);
    ctrl->setMode(CslTown::EXCHANGE_MODE_HOLDER, 0);  // the order 3, 7, 1
    // Starts on the last badge of the order, so next has to wrap to the first, 3, and previous has
    // to wrap back to 1. The unit follows the badge at each step.
    UIExchangeBadgeHolder::sCharaBadgeID = 1;
    EXPECT_TRUE(UIExchangeBadgeHolder::nextCharaBadge());
    EXPECT_EQ(UIExchangeBadgeHolder::sCharaBadgeID, 3);
    EXPECT_TRUE(UIExchangeBadgeHolder::preCharaBadge());
    EXPECT_EQ(UIExchangeBadgeHolder::sCharaBadgeID, 1);
    EXPECT_EQ(UIExchangeBadgeHolder::sUnitID, 10000);
    EXPECT_TRUE(UIExchangeBadgeHolder::sScrollPositionAdjust);
    ctrl->close();

    // Three grades of a single unit make an order of one entry, so there is nothing to step to and
    // both calls answer false.
    ctrl = loaded({}, {}, {1, 2, 4});
    ASSERT_NE(ctrl, nullptr);
    ctrl->setMode(CslTown::EXCHANGE_MODE_HOLDER, 0);
    EXPECT_FALSE(UIExchangeBadgeHolder::nextCharaBadge());
    EXPECT_FALSE(UIExchangeBadgeHolder::preCharaBadge());
    EXPECT_EQ(UIExchangeBadgeHolder::sCharaBadgeID, 1);
    ctrl->close();
}

// --- the detail

TEST_F(ExchangeTest, WithAllThreeGradesOwnedTheRightPanelGoesAndTheButtonsDoNothing) {
    ExchangeCtrl* ctrl = loaded({1, 2, 4}, {});
    ASSERT_NE(ctrl, nullptr);
    UIExchangeBadgeDetail* detail = detailOf(ctrl, 4, 10000);
    EXPECT_TRUE(detail->isComplete());
    // With no grade left to obtain there is no target. That empties the price labels, takes the
    // right panel and the arrow away and puts the left panel at x 0.
    EXPECT_EQ(detail->getTarget(), nullptr);
    EXPECT_FALSE(widget(detail, "detail_r")->isVisible());
    EXPECT_FALSE(widget(detail, "img_arrow")->isVisible());
    EXPECT_FLOAT_EQ(widget(detail, "detail_l")->getPosition().x, 0.f);
    for (int g = 1; g <= 3; ++g) EXPECT_EQ(detail->getPriceLabel(g), nullptr) << g;
    // Without a target the tap opens no dialog, and the detail stays at its resting step.
    release("UIExchange.bt_badge_c");
    EXPECT_EQ(detail->getDialog(), nullptr);
    EXPECT_EQ(detail->getStep(), 1);
    ctrl->close();
}

TEST_F(ExchangeTest, OnlyTheLowestUnownedGradeShowsAPrice) {
    ExchangeCtrl* ctrl = loaded({}, {});
    ASSERT_NE(ctrl, nullptr);
    UIExchangeBadgeDetail* detail = detailOf(ctrl, 3, 20010);
    // Nothing is owned, so the target is the first grade, badge 3 at 100 coins, and the two grades
    // above it show no price yet.
    ASSERT_NE(detail->getTarget(), nullptr);
    EXPECT_EQ(detail->getTargetBadgeID(), 3);
    EXPECT_NE(detail->getPriceLabel(1), nullptr);
    EXPECT_EQ(detail->getPriceLabel(2), nullptr);
    EXPECT_EQ(detail->getPriceLabel(3), nullptr);
    // Searched for below the left button only, so the result speaks for the first grade.
    engine::ui::Widget* on = GUIBase::getChildByNameRec(widget(detail, "UIExchange.bt_badge_l"), "bt_img_gradeup_on");
    ASSERT_NE(on, nullptr);
    EXPECT_TRUE(on->isVisible()) << "coins enough and every condition met";
    EXPECT_TRUE(widget(detail, "text_badge_off")->isVisible()) << "the badge in view is not owned";
    ctrl->close();

    // One owned grade moves the target up: badge 1 loses its price, badge 2 gets one, and the
    // third grade still waits.
    ctrl = loaded({1}, {});
    detail = detailOf(ctrl, 1, 10000);
    EXPECT_EQ(detail->getTargetBadgeID(), 2);
    EXPECT_EQ(detail->getPriceLabel(1), nullptr) << "owned";
    EXPECT_NE(detail->getPriceLabel(2), nullptr);
    EXPECT_EQ(detail->getPriceLabel(3), nullptr) << "above the first unowned grade";
    EXPECT_TRUE(widget(detail, "detail_r")->isVisible());
    ctrl->close();
}

TEST_F(ExchangeTest, AGradeTheServerDoesNotListShowsAsOwnedFromTheDisplayTable) {
    // The server lists only grades 2 and 3 of unit 20020. Grade 1, badge 7, then has no server
    // record, so its slot is filled without one and counts as owned, and the price moves to grade
    // 2.
    ExchangeCtrl* ctrl = loaded({}, {}, {8, 9});
    ASSERT_NE(ctrl, nullptr);
    UIExchangeBadgeDetail* detail = detailOf(ctrl, 8, 20020);
    const CslTown::CharaBadgeDispInfo& first = detail->getSlot(1);
    EXPECT_EQ(first.mBadgeID, 7);
    EXPECT_TRUE(first.mbHave);
    EXPECT_EQ(first.mpInfo, nullptr);
    EXPECT_EQ(detail->getPriceLabel(1), nullptr);
    EXPECT_NE(detail->getPriceLabel(2), nullptr);
    ctrl->close();
}

TEST_F(ExchangeTest, AnExchangeSendsTheTargetThenReloadsAndShowsTheCoinsThePlayerHolds) {
    const DialogOnDetail open = secondGradeDialog(250);
    ASSERT_NE(open.dialog, nullptr);
    ExchangeCtrl* ctrl = open.ctrl;
    UIExchangeBadgeDetail* detail = open.detail;
    EXPECT_TRUE(open.dialog->isExchangeable());
    // The server's count, not the price taken from the count shown.
    answerExchange(2, 120);
    // Scripted before the tap, because the detail reloads the list by itself once the exchange is
    // answered.
    serve({1, 2}, {});
    const int badgeSounds = played("SE_BADGE");
    release(UIExchangeBadgeDialog::kCoinButton);
    // The resting step alone is not enough to wait for: the second "exchange/info" shows that the
    // reload was really sent.
    ASSERT_TRUE(waitFor([&] { return detail->getStep() == 1 && count("exchange/info") >= 2; }));
    EXPECT_EQ(count("exchange/exchangeBadge"), 1);
    Json::Value sent;
    // Looks through all the envelopes, since the top's load and the reload are in there too and
    // have no such action.
    for (const auto& envelope : server.envelopes())
        if (!envelope.action("exchange/exchangeBadge").isNull()) sent = envelope.action("exchange/exchangeBadge");
    EXPECT_EQ(sent["badgeID"].asInt(), 2);
    EXPECT_EQ(detail->getCoinShown(), 120);
    EXPECT_EQ(played("SE_BADGE"), badgeSounds + 1);
    // The detail moves on to the badge just obtained, and the target becomes the third grade,
    // badge 4.
    EXPECT_EQ(UIExchangeBadgeHolder::sCharaBadgeID, 2);
    EXPECT_TRUE(detail->getSlot(2).mbHave);
    EXPECT_EQ(detail->getTargetBadgeID(), 4);
    EXPECT_TRUE(ctrl->isBackEnabled());
    ctrl->close();
}

TEST_F(ExchangeTest, AFirstGradeExchangeMarksTheBadgeSeenAndItsIconRegainsItsOutlineWhenItLands) {
    ExchangeCtrl* ctrl = loaded({}, {});
    ASSERT_NE(ctrl, nullptr);
    // Badge 3 is already recorded, so the result shows that the new badge is added at the end and
    // the old entry kept.
    Json::Value seen(Json::arrayValue);
    seen.append(3);
    Util::SaveData::setJson(CslTown::UIExchangeBase::kNewCharaBadgeRecord, "NEW_CHARA_BADGE", seen);
    UIExchangeBadgeDetail* detail = detailOf(ctrl, 1, 10000);
    ASSERT_NE(openDialog(detail, 1), nullptr);
    answerExchange(1, 900);
    serve({1}, {});
    release(UIExchangeBadgeDialog::kCoinButton);
    ASSERT_TRUE(waitFor([&] { return detail->getStep() == 1 && count("exchange/info") >= 2; }));
    const Json::Value* record = Util::SaveData::get(CslTown::UIExchangeBase::kNewCharaBadgeRecord);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ((*record)["NEW_CHARA_BADGE"].toStyledString(), parse("[3, 1]").toStyledString());
    // Read after the reload, when the obtained badge has become the one in view.
    ASSERT_NE(detail->getCurrent(), nullptr);
    GUICharaBadgeIcon* icon = detail->getCurrent()->mpIcon;
    ASSERT_TRUE(icon && icon->getIconPtr() && icon->getIconPtr()->getBasis());
    EXPECT_FALSE(icon->getIconPtr()->getBasis()->isVisible()) << "a first grade flies in without its outline";
    // The outline returns only when the flight is over, so the scale and the rotation checked
    // after this wait are the final ones.
    EXPECT_TRUE(waitFor([&] { return icon->getIconPtr()->getBasis()->isVisible(); }));
    EXPECT_FLOAT_EQ(icon->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(icon->getRotation(), 0.f);
    ctrl->close();
}

TEST_F(ExchangeTest, AFailedRefreshStillShowsTheCoinsThePlayerHolds) {
    const DialogOnDetail open = secondGradeDialog(250);
    ASSERT_NE(open.dialog, nullptr);
    ExchangeCtrl* ctrl = open.ctrl;
    UIExchangeBadgeDetail* detail = open.detail;
    answerExchange(2, 120);
    // The exchange succeeds and only the reload after it fails. Unlike on the top, a failed list
    // here does not end the exchange.
    server.script("exchange/info", Json::Value(Json::objectValue), 5);
    release(UIExchangeBadgeDialog::kCoinButton);
    // Also waits for the request controller to finish, so the failed reload has been dealt with
    // before the coins are read.
    ASSERT_TRUE(waitFor([&] { return detail->getStep() == 1 && count("exchange/info") >= 2 && requests->isAccEnd(); }));
    EXPECT_EQ(detail->getCoinShown(), 120) << "not 250 - 200";
    ctrl->close();
}

TEST_F(ExchangeTest, ABadgeNameWiderThanItsLabelIsSqueezedAndANarrowOneIsNot) {
    // One name of 120 wide letters and one of a single letter, added over the packaged texts for
    // badges 3 and 1.
    const std::string texts = R"({"ParamArray": [{"tid": "BADGE_NAME_3", "txtString": ")" + std::string(120, 'W') +
                              R"("}, {"tid": "BADGE_NAME_1", "txtString": "W"}]})";
    ASSERT_TRUE(Util::TextManager::getInstance()->addWithJsonText(texts.data(), texts.data() + texts.size()));
    ExchangeCtrl* ctrl = loaded({1}, {});
    ASSERT_NE(ctrl, nullptr);
    ctrl->setMode(CslTown::EXCHANGE_MODE_HOLDER, 0);  // the holder's order
    UIExchangeBadgeDetail* detail = detailOf(ctrl, 3, 20010);
    ASSERT_NE(detail->getNameLabel(), nullptr);
    EXPECT_LT(detail->getNameLabel()->getScaleX(), 1.f);
    EXPECT_GT(detail->getNameLabel()->getScaleX(), 0.f);
    release("UIExchange.next_bt");  // the order 3, 7, 1: on to badge 7
    release("UIExchange.next_bt");
    EXPECT_EQ(UIExchangeBadgeHolder::sCharaBadgeID, 1);
    ASSERT_NE(detail->getNameLabel(), nullptr);
    // The scale is worked out anew for each badge, so the squeeze for the long name does not carry
    // over to the short one.
    EXPECT_FLOAT_EQ(detail->getNameLabel()->getScaleX(), 1.f);
    ctrl->close();
}

// --- the exchange dialog

TEST_F(ExchangeTest, OneCoinShortTheCoinButtonShowsPinkAndAnswersNoWithTheRefusal) {
    // The second grade costs 200, so 199 is the highest count that still refuses the exchange.
    const DialogOnDetail open = secondGradeDialog(199);
    ASSERT_NE(open.dialog, nullptr);
    ExchangeCtrl* ctrl = open.ctrl;
    UIExchangeBadgeDetail* detail = open.detail;
    UIExchangeBadgeDialog* dialog = open.dialog;
    EXPECT_FALSE(dialog->isExchangeable());
    // The two reasons for a refusal are kept apart: the conditions are met and only the coins fall
    // short, which picks the shortage text in red.
    EXPECT_TRUE(dialog->isConditionsMet());
    EXPECT_FALSE(dialog->isCoinsEnough());
    auto* message = dynamic_cast<engine::ui::Label*>(widget(dialog, "dialog_text"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getStringValue(), Util::TextManager::getInstance()->getText("EXCHANGE_MSG_BADGE_COIN_SHORTAGE"));
    EXPECT_EQ(message->getColor(), engine::Color3B(255, 0, 0));
    engine::ui::Widget* coin = widget(dialog, UIExchangeBadgeDialog::kCoinButton);
    ASSERT_NE(coin, nullptr);
    // The coin button stays in view when only the coins are missing; the ok button takes its place
    // when a condition is unmet.
    EXPECT_TRUE(coin->isVisible());
    EXPECT_FALSE(widget(dialog, UIExchangeBadgeDialog::kOkButton)->isVisible());
    // Keeps the dialog alive so that its state and last button can be read after it has closed.
    dialog->retain();
    const int cancels = played("SE_CANCEL_VOICE");
    const int refusals = played("SE_NG_VOICE");
    release(UIExchangeBadgeDialog::kCoinButton);
    ASSERT_TRUE(waitFor([&] { return dialog->getState() == UIDialogBase::STATE_CLOSED; }));
    EXPECT_EQ(dialog->getLastButton(), UIDialogBase::DLG_BTN_NO);
    // A refused tap plays two sounds, the cancel one and the refusal one, each once.
    EXPECT_EQ(played("SE_CANCEL_VOICE"), cancels + 1);
    EXPECT_EQ(played("SE_NG_VOICE"), refusals + 1);
    dialog->release();
    // The detail drops its dialog and returns to its resting step, and no exchange request has
    // gone out.
    ASSERT_TRUE(waitFor([&] { return detail->getStep() == 1 && detail->getDialog() == nullptr; }));
    EXPECT_EQ(count("exchange/exchangeBadge"), 0);
    ctrl->close();
}

TEST_F(ExchangeTest, TheDialogsFlagsTextsAndButtonsFollowCoinsConditionsAndRank) {
    // Badge 5 is listed with an unmet condition and badge 3 is not, so one exchange serves both
    // cases.
    ExchangeCtrl* ctrl = loaded({}, {5});
    ASSERT_NE(ctrl, nullptr);
    struct Case {
        int badgeID;
        int coins;
        bool exchangeable;
        bool met;
        const char* message;  // null: the rank's question
    };
    const Case cases[] = {
        {3, 100, true, true, nullptr},                   // exactly the price
        {5, 1000, false, false, "EXCHANGE_GAIN_COND_MISS"},  // one condition unmet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.badgeID);
        setCoins(c.coins);
        CslTown::CharaBadgeDispInfo target = targetOf(ctrl, c.badgeID, 0);
        ASSERT_NE(target.mpInfo, nullptr);
        // Filled in only now, because the grade comes from the badge row and the record had to be
        // checked first.
        target.mGrade = target.mpBadge->bdgRank;
        UIExchangeBadgeDialog* dialog = UIExchangeBadgeDialog::create();
        ASSERT_NE(dialog, nullptr);
        // Opened straight on the gui without a detail screen, so the flags follow from the target
        // and the coins alone.
        ASSERT_TRUE(dialog->openUI(nullptr, &target, gui));
        EXPECT_EQ(dialog->isExchangeable(), c.exchangeable);
        // Exactly one of the two buttons shows: the coin button when the conditions are met, the
        // ok button when they are not.
        EXPECT_EQ(widget(dialog, UIExchangeBadgeDialog::kCoinButton)->isVisible(), c.met);
        EXPECT_EQ(widget(dialog, UIExchangeBadgeDialog::kOkButton)->isVisible(), !c.met);
        if (c.message) {
            auto* label = dynamic_cast<engine::ui::Label*>(widget(dialog, "dialog_text"));
            EXPECT_EQ(label->getStringValue(), Util::TextManager::getInstance()->getText(c.message));
        }
        if (!c.met) {
            // The list has a met line and an unmet one, so it is enough that one of the lines is
            // red.
            bool red = false;
            for (auto* line : allOf<engine::ui::Label>(widget(dialog, "ScrollView")))
                red = red || line->getColor() == engine::Color3B(255, 0, 0);
            EXPECT_TRUE(red) << "the unmet condition's line";
        }
        // Two lines fit: the list does not scroll.
        EXPECT_FALSE(widget(dialog, "scroll_bar")->isVisible());
        dialog->removeFromParent();
    }
    ctrl->close();
}

TEST_F(ExchangeTest, AnExchangeableDialogAnswersOkOnlyFromItsCoinButton) {
    ExchangeCtrl* ctrl = loaded({}, {});
    ASSERT_NE(ctrl, nullptr);
    // Exactly the price of badge 3, so the dialog can exchange and only the button decides the
    // answer.
    setCoins(100);
    for (const char* button : {UIExchangeBadgeDialog::kCoinButton, "dialog_exchange_badge.dialog_close"}) {
        SCOPED_TRACE(button);
        CslTown::CharaBadgeDispInfo target = targetOf(ctrl, 3, 1);
        ASSERT_NE(target.mpInfo, nullptr);
        UIExchangeBadgeDialog* dialog = UIExchangeBadgeDialog::create();
        ASSERT_TRUE(dialog->openUI(nullptr, &target, gui));
        dialog->retain();
        ASSERT_TRUE(waitFor([&] { return dialog->getState() == UIDialogBase::STATE_OPEN; }));
        release(button);
        ASSERT_TRUE(waitFor([&] { return dialog->getState() == UIDialogBase::STATE_CLOSED; }));
        const bool coin = std::string(button) == UIExchangeBadgeDialog::kCoinButton;
        // The coin button answers ok. The close button leaves no answer at all and is told apart
        // by its own flag.
        EXPECT_EQ(dialog->getLastButton(), coin ? UIDialogBase::DLG_BTN_OK : UIDialogBase::DLG_BTN_NONE);
        EXPECT_EQ(dialog->isClosedByCloseButton(), !coin);
        // Taken off the gui before the next pass, whose tap finds its button by name and should
        // meet only the new dialog.
        dialog->removeFromParent();
        dialog->release();
    }
    ctrl->close();
}

TEST_F(ExchangeTest, RanksOutsideOneToThreeTakeTheFirstRanksTexts) {
    // Badge 90 has grade 0 and badge 91 has grade 4, one below and one above the range.
    for (const int id : {90, 91}) {
        SCOPED_TRACE(id);
        // No exchange is open here, so the record is filled by hand from the master row. The
        // target points to this local, so the dialog is taken off again before the pass ends.
        CslTown::CharaBadgeInfo info;
        info.mBadgeID = id;
        info.mpBadge = master->mMasterBadgeArray.getRecord(id, false);
        ASSERT_NE(info.mpBadge, nullptr);
        CslTown::CharaBadgeDispInfo target;
        target.mBadgeID = id;
        target.mpInfo = &info;
        target.mpBadge = info.mpBadge;
        target.mGrade = info.mpBadge->bdgRank;
        setCoins(100);
        UIExchangeBadgeDialog* dialog = UIExchangeBadgeDialog::create();
        ASSERT_TRUE(dialog->openUI(nullptr, &target, gui));
        engine::ui::Widget* title = GUIBase::getChildByNameRec(widget(dialog, "icon_badge"), "text_title");
        auto* label = dynamic_cast<engine::ui::Label*>(title);
        ASSERT_NE(label, nullptr);
        // Both grades fall back to the title of rank 1, so no text is looked up for a rank 0 or a
        // rank 4.
        EXPECT_EQ(label->getStringValue(), Util::TextManager::getInstance()->getText("EXCHANGE_COND_RANK1"));
        dialog->removeFromParent();
    }
}

}  // namespace
}  // namespace apitest
