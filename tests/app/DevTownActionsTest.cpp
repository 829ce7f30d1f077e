// The development server's answers to the town menus' actions, sent through
// the town controller's queue as the town sends them.
#include "DevTownFixture.h"
#include "CastleTown/ActCmdBuyShortage.h"
#include "CastleTown/ActCmdFestival.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/ActCmdUnitDressUp.h"
#include "CastleTown/ActCmdUnitLists.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterUnitBugu.h"
#include "CastleTown/ShopCtrl.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/growth/FoodGrowCtrl.h"
#include "CastleTown/growth/VaultCropCtrl.h"
#include "DevGameServer.h"
#include "Tutorial/ActCmdTutorial.h"

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <fstream>
#include <set>

#include "engine/crypto/MD5.h"
#include "engine/io/FileUtils.h"
#include "libs/LibPlatformMisc/Secrets.h"

namespace apitest {
namespace {

class DevTownActionsTest : public DevTownFixture {};

TEST_F(DevTownActionsTest, TrainingFarmAndShopAreAnsweredAndRequestsWithoutTheirIDsRefused) {
    EXPECT_EQ(send(CslTown::ActCmdChgUnit(1, 10000)), 0);
    EXPECT_EQ(send(CslTown::ActCmdChgUnit(0, 10000)), 1);
    EXPECT_EQ(send(CslTown::ActCmdFarmBoost(1)), 0);
    EXPECT_EQ(send(CslTown::ActCmdFarmBoost(-2)), 1);
    EXPECT_EQ(send(CslTown::ActCmdShopBuy(401, true)), 0);
    EXPECT_EQ(receiver->responses.back()["itemID"], 401) << "the bought item";
    EXPECT_EQ(send(CslTown::ActCmdShopBuy(801, false)), 10401) << "not in the line-up";
    EXPECT_EQ(send(CslTown::ActCmdShopBuy(0, false)), 1);
    EXPECT_FALSE(receiver->responses.back().isMember("itemID"));
    const auto envelopes = dev.game().envelopes();
    const Json::Value sent = envelopes.back().action("shop/buy");
    EXPECT_EQ(sent["rubyUseFlg"], 0);
    EXPECT_EQ(sent["trainingPosition"], 1);
}

// The sample festival keeps the entries it takes and refuses others; its
// rankings carry the player's rows and teams, the trio one no entrant.
TEST_F(DevTownActionsTest, TheFestivalKeepsItsEntriesAndAnswersItsRankings) {
    devserver::StartupSettings settings;
    settings.festival = "qualify";
    dev.setStartup(settings);
    EXPECT_EQ(send(CslTown::ActCmdFestivalQualifyInfo()), 0);
    EXPECT_EQ(last()["isSettingTime"], 1);
    EXPECT_EQ(last()["fesJoinSingle"], 1);
    EXPECT_EQ(send(CslTown::ActCmdFestivalSetOption(0, 3)), 1) << "no such multi entry";
    EXPECT_EQ(send(CslTown::ActCmdFestivalSetOption(0, 2)), 0);
    EXPECT_EQ(last()["isUpdate"], 1);
    EXPECT_EQ(send(CslTown::ActCmdFestivalQualifyInfo()), 0);
    EXPECT_EQ(last()["fesJoinSingle"], 0);
    EXPECT_EQ(last()["fesJoinMulti"], 2);
    EXPECT_EQ(send(CslTown::ActCmdFestivalQualifyRankingSingle()), 0);
    EXPECT_EQ(last()["rankingJoinData"].size(), 4u);
    EXPECT_TRUE(last()["myData"].isObject());
    EXPECT_EQ(send(CslTown::ActCmdFestivalQualifyRankingTag()), 0);
    EXPECT_EQ(last()["myTeamData"].size(), 2u);
    EXPECT_EQ(send(CslTown::ActCmdFestivalQualifyRankingTrio()), 0);
    EXPECT_EQ(last()["rankingJoinData"].size(), 0u);
    EXPECT_EQ(last()["myTeamData"].size(), 1u);
    EXPECT_EQ(send(CslTown::ActCmdFesEntry()), 0);
    EXPECT_EQ(last()["url"], devserver::FestivalSample::kPageUrl);
}

// The bench and the sub-leaders are taken up to the sample's three places;
// the equipment change when each piece names its slot.
TEST_F(DevTownActionsTest, BenchSubLeadersAndEquipmentAreTakenWithinTheSamplesLimits) {
    auto bench = [](std::map<int, int> ids) {
        CslTown::ActCmdSetOnHoldUnitList cmd;
        cmd.mUnitIDs = std::move(ids);
        return cmd;
    };
    auto subLeaders = [](std::map<int, int> ids) {
        CslTown::ActCmdSetSubLeaderUnitList cmd;
        cmd.mUnitIDs = std::move(ids);
        return cmd;
    };
    EXPECT_EQ(send(bench({{1, 10010}, {2, 20010}, {3, 100800}})), 0);
    EXPECT_EQ(last()["onHoldCount"], 0) << "no place left";
    EXPECT_EQ(send(bench({})), 0);
    EXPECT_EQ(last()["onHoldCount"], 3);
    EXPECT_EQ(send(bench({{1, 10010}, {2, 20010}, {3, 100800}, {4, 100900}})), 12000);
    EXPECT_EQ(send(bench({{1, 10010}, {3, 20010}})), 1) << "a gap";
    EXPECT_EQ(send(subLeaders({{1, 10010}, {2, 20010}, {3, 100800}})), 0);
    EXPECT_EQ(send(subLeaders({{1, 10010}, {2, 20010}, {3, 100800}, {4, 100900}})), 15000);
    ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterUnitBuguArray.initWithJsonText(std::string(
        R"({"BuguArray": [{"bguID": 16, "bguUnitID": 10000, "bguEqPos": 1}, {"bguID": 12, "bguUnitID": 10000, "bguEqPos": 2}]})")));
    EXPECT_EQ(send(CslTown::ActCmdUnitDressUp(10000, {16, 12})), 0);
    EXPECT_EQ(dev.game().envelopes().back().action("unit/dressUp")["unitEquipList"][1]["pos"], 2);
    EXPECT_EQ(send(CslTown::ActCmdUnitDressUp(10000, {999})), 1) << "no slot for a piece the table lacks";
}

// The vault's and a field's crops: the answers bring the restarted
// productions (the vault from now, the field ripe in 40 minutes), and
// requests without their IDs are refused.
TEST_F(DevTownActionsTest, TheCropsAreAnsweredWithTheRestartedProductions) {
    EXPECT_EQ(send(CslTown::ActCmdCropKeen(1, 0, true)), 0);
    EXPECT_EQ(last()["getKeen"], 2000) << "the full sample vault, within its capacity";
    EXPECT_EQ(send(CslTown::ActCmdCropKeen(0, 0, true)), 1);
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    player->mFoods.releaseArray();
    player->mFoods.initArray(parse(R"({"food": [{"foodID": 2, "type": 1}]})"), "food", "foodID");
    EXPECT_EQ(send(CslTown::ActCmdGetFood(2, 1, 0)), 0);
    ASSERT_EQ(player->mFoods.size(), 1u);
    EXPECT_EQ(player->mFoods[0]->mEndTime.mPassedSec - player->mFoods[0]->mStartTime.mPassedSec, 40 * 60);
    EXPECT_EQ(send(CslTown::ActCmdGetFood(-1, 1, 0)), 1);
    const Json::Value sent = dev.game().envelopes().back().action("food/crop");
    EXPECT_EQ(sent["rank"], 1);
    EXPECT_EQ(sent["festival"], 0);
}

// A batch with a purchase is applied all or nothing: a refused purchase
// leaves the shortage purchase ahead of it unapplied (no ruby spent); a
// taken one hires the worker, who is then bought already.
TEST_F(DevTownActionsTest, APurchaseBatchIsAppliedAllOrNothing) {
    devserver::StartupSettings settings = dev.startup();
    settings.unhiredWorker = 3;
    dev.setStartup(settings);
    auto rubiesAfterShortage = [&] {
        EXPECT_EQ(send(CslTown::ActCmdBuyShortageMoney(100)), 0);
        return last()["rubyCount"].asInt();
    };
    const int before = rubiesAfterShortage();
    const int price = before - rubiesAfterShortage();
    ASSERT_GT(price, 0);
    town->addActCmd(CslTown::ActCmdBuyShortageMoney(1000));
    EXPECT_EQ(send(CslTown::ActCmdShopBuy(801, true)), 10401) << "not in the line-up";
    EXPECT_EQ(dev.game().envelopes().back().acts(),
              (std::vector<std::string>{"shop/buyShortageMoney", "shop/buy"}));
    const int afterRefused = rubiesAfterShortage();
    EXPECT_EQ(afterRefused, before - 2 * price) << "the refused batch spent nothing";

    town->addActCmd(CslTown::ActCmdBuyShortageMoney(100));
    EXPECT_EQ(send(CslTown::ActCmdShopBuy(103, true)), 0) << "the unhired trainer";
    EXPECT_EQ(last()["itemID"], 103);
    EXPECT_EQ(rubiesAfterShortage(), afterRefused - 2 * price) << "the taken batch paid its shortage";
    EXPECT_EQ(send(CslTown::ActCmdShopBuy(103, false)), 10404) << "hired already";
}

// A new player as the tutorial first meets him: the shop sells the trainer
// the script asks him to hire, and his ten rubies make up its keen (the
// returning player has every worker already).
TEST_F(DevTownActionsTest, ANewPlayerIsSoldTheTrainerAndHoldsTheRubiesForItsKeen) {
    EXPECT_EQ(send(CslTown::ActCmdShopBuy(103, false)), 10404) << "the returning player has him already";
    devserver::StartupSettings settings = dev.startup();
    settings.player = "new";
    dev.setStartup(settings);
    EXPECT_EQ(send(CslTown::ActCmdBuyShortageMoney(300)), 0);
    const int left = last()["rubyCount"].asInt();
    EXPECT_GE(left, 0);
    EXPECT_LT(left, devserver::EntrySample::kNewPlayerRubies) << "paid from the new player's rubies";
    EXPECT_EQ(send(CslTown::ActCmdShopBuy(103, true)), 0) << "the trainer";
    EXPECT_EQ(last()["itemID"], 103);
    EXPECT_EQ(send(CslTown::ActCmdShopBuy(103, false)), 10404) << "hired already";
}

// Eggs priced in rubies are paid from the server's rubies: the ruby egg 202
// (80) and the special egg 203 (120) until the rubies run short (10400,
// nothing spent); a purchase answers the ruby flag it was sent with.
TEST_F(DevTownActionsTest, RubyPricedEggsArePaidFromTheRubiesAndRefusedWhenShort) {
    auto rubies = [&] {
        EXPECT_EQ(send(CslTown::ActCmdBuyShortageMoney(1)), 0);
        return last()["rubyCount"].asInt();
    };
    const int keenRuby = rubies() - rubies();
    const int start = rubies();
    ASSERT_GE(start, 200 + keenRuby);
    EXPECT_EQ(send(CslTown::ActCmdShopBuy(202, false)), 0);
    EXPECT_EQ(last()["rubyUseFlg"], 0);
    EXPECT_EQ(rubies(), start - 80 - keenRuby);
    EXPECT_EQ(send(CslTown::ActCmdShopBuyOne(51, 203)), 0);
    EXPECT_EQ(rubies(), start - 200 - 2 * keenRuby);
    EXPECT_EQ(send(CslTown::ActCmdShopBuy(201, true)), 0) << "the castle-point egg";
    EXPECT_EQ(last()["rubyUseFlg"], 1);
    int held = rubies();
    for (int i = 0; i < 10 && held >= 80; ++i) {
        ASSERT_EQ(send(CslTown::ActCmdShopBuy(202, false)), 0);
        held -= 80;
    }
    ASSERT_GE(held, keenRuby);
    EXPECT_EQ(send(CslTown::ActCmdShopBuy(202, false)), 10400) << "the rubies do not cover it";
    EXPECT_EQ(rubies(), held - keenRuby) << "the refused purchase spent nothing";
}

// The devgame-* files of the system's temporary folder (where packing used to go).
std::set<std::string> packingLeftovers() {
    std::set<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(std::filesystem::temp_directory_path(ec), ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, 8, "devgame-") == 0) names.insert(name);
    }
    return names;
}

// A sample folder is packed in memory: nothing goes to the temporary folder
// (a server killed while packing left an empty file there each time), and
// the archive opens with the downloads' password.
TEST(DevGameServerPacking, ArchivesArePackedInMemoryAndOpenWithTheDownloadPassword) {
    char folder[] = "/tmp/vornhall-pack-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string root = folder;
    const char* oldTmp = std::getenv("TMPDIR");
    const std::string savedTmp = oldTmp ? oldTmp : "";
    ::setenv("TMPDIR", (root + "/tmp").c_str(), 1);
    std::filesystem::create_directories(root + "/tmp");
    const std::set<std::string> before = packingLeftovers();

    std::string archive;
    const std::string big(100000, 'z');
    ASSERT_TRUE(devserver::DevGameServer::packArchive({{"a.json", "{\"a\":1}"}, {"sub/big.bin", big}}, archive));
    EXPECT_TRUE(std::filesystem::is_empty(root + "/tmp"));
    EXPECT_EQ(packingLeftovers(), before);
    if (oldTmp) {
        ::setenv("TMPDIR", savedTmp.c_str(), 1);
    } else {
        ::unsetenv("TMPDIR");
    }

    std::ofstream(root + "/a.zip", std::ios::binary) << archive;
    const std::string password = engine::md5Hex(std::string(secrets::archivePasswordText()));
    for (const auto& [name, data] : {std::pair<std::string, std::string>{"a.json", "{\"a\":1}"},
                                     {"sub/big.bin", big}}) {
        unsigned long size = 0;
        unsigned char* bytes = engine::FileUtils::getInstance()->getFileDataFromZip(root + "/a.zip", name, &size, password);
        ASSERT_NE(bytes, nullptr) << name;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), size), data) << name;
        delete[] bytes;
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}


// The tutorial's requests: the saved step and flags are kept and answered as
// the player's from then on; a save that is not a step and flags is refused.
TEST_F(DevTownActionsTest, TheTutorialsSaveIsKeptAndItsGiftsAreTaken) {
    EXPECT_EQ(dev.tutorialProgress().step, -1);
    EXPECT_EQ(send(CslTown::ActCmdTutorialSave(5, (1ull << 40) | 6)), 0);
    const devserver::DevGameServer::TutorialProgress kept = dev.tutorialProgress();
    EXPECT_EQ(kept.step, 5);
    EXPECT_EQ(kept.flags, (1ull << 40) | 6);
    EXPECT_EQ(kept.saves, 1);
    EXPECT_EQ(devserver::DevGameServer::tutorialStepFor(dev.startup(), kept), 5);
    EXPECT_EQ(send(CslTown::ActCmdAddTutorialMoney()), 0);
    EXPECT_EQ(send(CslTown::ActCmdAddTutorialFood()), 0);
    EXPECT_EQ(send(CslTown::ActCmdTutorialFoodMax()), 0);
    EXPECT_EQ(send(CslTown::ActCmdCreateDefenseReport()), 0);
    EXPECT_EQ(send(CslTown::ActCmdTutorialSave(-3, 0)), 1) << "no step below 0";
    EXPECT_EQ(dev.tutorialProgress().step, 5);
    // New start-up settings are a new sample player.
    devserver::StartupSettings settings;
    settings.player = "tutorial";
    dev.setStartup(settings);
    EXPECT_EQ(devserver::DevGameServer::tutorialStepFor(dev.startup(), dev.tutorialProgress()), 5);
    settings.player = "new";
    dev.setStartup(settings);
    EXPECT_EQ(devserver::DevGameServer::tutorialStepFor(dev.startup(), dev.tutorialProgress()), 1);
}

// A saved placement is kept and answered by the defence info and as every
// castle-attack target's "defenseUnits"; a text that is not a placement is
// refused and changes nothing; the cost level rises to the last one.
TEST_F(DevTownActionsTest, TheDefencePlacementIsKeptAndTheCostLevelBought) {
    const std::string text = R"({"ver":20150220,"unitArray":[10000],"leaderUnitID":10000,"fieldIdx":2,)"
                             R"("locArray":[{"unitID":10000,"x":4,"y":1,"h":0}],"baseArray":[]})";
    Json::Value save(Json::objectValue);
    save["units"] = text;
    EXPECT_EQ(send(TestCmd(126, save)), 0);
    for (const char* bad : {"not json", R"({"unitArray":[]})", ""}) {
        save["units"] = bad;
        EXPECT_EQ(send(TestCmd(126, save)), 1) << bad;
    }
    save["units"] = 5;
    EXPECT_EQ(send(TestCmd(126, save)), 1);
    EXPECT_EQ(dev.defenceKept().text, text);
    EXPECT_EQ(dev.defenceKept().saves, 1);
    EXPECT_EQ(send(TestCmd(128)), 0);
    EXPECT_EQ(receiver->responses.back()["units"].asString(), text);
    EXPECT_EQ(send(TestCmd(CslTown::ActCmdMgr::ActStringToActID("battle/getCastleAttackUser"))), 0);
    ASSERT_GT(receiver->responses.back()["opponentInfo"].size(), 0u);
    for (const Json::Value& ghost : receiver->responses.back()["opponentInfo"])
        EXPECT_EQ(ghost["defenseUnits"].asString(), text);
    EXPECT_EQ(send(TestCmd(130)), 0);
    EXPECT_EQ(receiver->responses.back()["defenseCostID"].asInt(), 3);
    EXPECT_EQ(send(TestCmd(130)), 1) << "the last level";
    EXPECT_EQ(dev.defenceKept().costID, 3);
}

}  // namespace
}  // namespace apitest
