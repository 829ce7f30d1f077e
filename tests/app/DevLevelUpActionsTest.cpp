// The development server's answers to the buildings' level-ups: a start
// takes the level's cost and makes the building's record busy until its
// level's length is over, an end raises the level the server keeps (once),
// an end for rubies pays the minutes left, and a request without its
// building's ID is refused.
#include <functional>

#include "DevTownFixture.h"
#include "BattleSample.h"
#include "DevGameServer.h"
#include "CastleTown/ActCmdBuyShortage.h"
#include "CastleTown/CastleTouchCtrls.h"
#include "CastleTown/LabTouchCtrl.h"
#include "CastleTown/VaultGrowCtrls.h"
#include "CastleTown/growth/BuguCastleActCmds.h"
#include "CastleTown/growth/BuguMakeCtrl.h"
#include "CastleTown/growth/EggHatchCtrl.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterRuby.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ShopCtrl.h"
#include "CastleTown/growth/ActCmdBldgLvUp.h"
#include "CastleTown/growth/LabCraftActCmds.h"
#include "CastleTown/growth/SkillLvUpCtrl.h"
#include "Util/JsonValue.h"

namespace apitest {
namespace {

class DevLevelUpActionsTest : public DevTownFixture {
protected:
    void SetUp() override {
        DevTownFixture::SetUp();
        player = CslTown::GetCurrentPlayerInfo();
        Json::Value info;
        ASSERT_TRUE(Util::JsonValue::parse(R"({"lab": [{"labID": 1, "lv": 1}], "vault": [{"vaultID": 1, "lv": 1}]})",
                                           info));
        player->initWithJson(info);
    }
    // "user/getData" as the town sends it; its "playerinfo" merged into the player.
    struct GetData : CslTown::ActCmdBase {
        void toJson(Json::Value& out) const override { writeAct(out); }
        int getCmdID() const override { return 3; }
    };
    int skillLevelOf(int unitID) const {
        const CslTown::UnitInfo* unit = player->mDeck.mUnits.getByUnitID(unitID);
        return unit ? unit->mSkillLevel : -1;
    }
    // The knight: outside the sample decks, its skill of three levels at 1.
    static constexpr int kKnight = 20020;
    CslTown::PlayerInfo* player = nullptr;
};

// The town serves the units of the sample decks at the skill level their
// battles have, the others lower; a level-up ended raises what the next
// "user/getData" serves, and a finish-now likewise.
TEST_F(DevLevelUpActionsTest, TheTownServesTheBattlesSkillLevelsAndTheRaisedOnes) {
    for (int deck = 1; deck <= devserver::BattleSample::deckCount(); ++deck) {
        SCOPED_TRACE(deck);
        dev.setSampleDeck(deck);
        ASSERT_EQ(send(GetData()), 0);
        const Json::Value battle = devserver::BattleSample::userData(devserver::BattleSample::kFirstOutsideUserID + 1,
                                                                     "YOU", deck);
        ASSERT_FALSE(battle["unit"].empty());
        for (const Json::Value& unit : battle["unit"])
            EXPECT_EQ(skillLevelOf(unit["unitID"].asInt()), unit["skillLv"].asInt()) << unit["unitID"];
    }
    EXPECT_EQ(skillLevelOf(kKnight), 1);
    EXPECT_EQ(skillLevelOf(10020), 2) << "the mage waits for a higher laboratory";
    ASSERT_EQ(send(CslTown::ActCmdStSkillLvUp(1, kKnight, false, false)), 0);
    ASSERT_EQ(send(GetData()), 0);
    EXPECT_EQ(skillLevelOf(kKnight), 1) << "not raised before its end";
    ASSERT_EQ(send(CslTown::ActCmdEdSkillLvUp(1)), 0);
    ASSERT_EQ(send(GetData()), 0);
    EXPECT_EQ(skillLevelOf(kKnight), 2);
    ASSERT_EQ(send(CslTown::ActCmdStSkillLvUp(1, kKnight, false, false)), 0);
    ASSERT_EQ(send(CslTown::ActCmdEdLabLvUpImmediately(1)), 0);
    ASSERT_EQ(send(GetData()), 0);
    EXPECT_EQ(skillLevelOf(kKnight), 3);
    EXPECT_EQ(send(CslTown::ActCmdStSkillLvUp(1, kKnight, false, false)), 1) << "at the top of its three";
    // The hero's leader skill starts from the served level 1: one step (to 2) is left.
    auto heroLeaderLevel = [this] {
        const CslTown::UnitInfo* hero = player->mDeck.mUnits.getByUnitID(10000);
        return hero ? hero->mLeaderSkillLevel : -1;
    };
    EXPECT_EQ(heroLeaderLevel(), 1);
    ASSERT_EQ(send(CslTown::ActCmdStSkillLvUp(1, 10000, true, false)), 0);
    ASSERT_EQ(send(CslTown::ActCmdEdSkillLvUp(1)), 0);
    ASSERT_EQ(send(GetData()), 0);
    EXPECT_EQ(heroLeaderLevel(), 2);
    EXPECT_EQ(skillLevelOf(10000), devserver::BattleSample::kSkillLevel);
    EXPECT_EQ(send(CslTown::ActCmdStSkillLvUp(1, 10000, true, false)), 1) << "no third leader-skill record";
}

// A new player's bought egg, a craft and a hatching under way and the unit
// hatched are the server's to keep: a town that signs in again (its record
// dropped) is served them by "user/getData", as the tutorial's re-entries need.
TEST_F(DevLevelUpActionsTest, ANewPlayersEggCraftAndHatchingOutlastASignIn) {
    devserver::StartupSettings settings = dev.startup();
    settings.player = "new";
    dev.setStartup(settings);
    constexpr int kEggShopID = 201;
    constexpr int kEggUnit = 10010;
    constexpr int kSword = 11;
    auto signInAgain = [&] {
        player->release();
        ASSERT_EQ(send(GetData()), 0);
    };
    auto lab = [&] { return player->mLabs.findByID(1); };
    auto hasEgg = [&] { return player->mDeck.mEggs.getByUnitID(kEggUnit) != nullptr; };
    signInAgain();
    ASSERT_FALSE(hasEgg()) << "a new player has no egg";
    ASSERT_EQ(send(CslTown::ActCmdShopBuy(kEggShopID, false)), 0);
    ASSERT_EQ(send(CslTown::ActCmdMakeBugu(1, kSword, false)), 0);
    signInAgain();
    EXPECT_TRUE(hasEgg()) << "the egg bought";
    ASSERT_NE(lab(), nullptr);
    EXPECT_TRUE(lab()->isBuguCreate()) << "the craft under way";
    EXPECT_EQ(lab()->mBuguID, kSword);
    ASSERT_EQ(send(CslTown::ActCmdUnlockBugu(1)), 0);
    ASSERT_EQ(send(CslTown::ActCmdStHatchEgg(1, kEggUnit)), 0);
    signInAgain();
    ASSERT_NE(lab(), nullptr);
    EXPECT_TRUE(lab()->isUnitHatch()) << "the hatching under way";
    EXPECT_EQ(lab()->mHatchUnitID, kEggUnit);
    EXPECT_FALSE(hasEgg()) << "the egg is in the laboratory";
    EXPECT_EQ(player->mDeck.mUnits.getByUnitID(kEggUnit), nullptr);
    ASSERT_EQ(send(CslTown::ActCmdEdLabLvUpImmediately(1)), 0) << "finished now";
    signInAgain();
    ASSERT_NE(lab(), nullptr);
    EXPECT_FALSE(lab()->isUnitHatch());
    EXPECT_FALSE(lab()->isBuguCreate());
    EXPECT_NE(player->mDeck.mUnits.getByUnitID(kEggUnit), nullptr) << "the unit hatched";
    EXPECT_FALSE(hasEgg());
    // A new sample player starts from the sample again.
    dev.setStartup(settings);
    signInAgain();
    EXPECT_EQ(player->mDeck.mUnits.getByUnitID(kEggUnit), nullptr);
}

TEST_F(DevLevelUpActionsTest, AStartMakesTheRecordBusyForItsLevelsLengthAndAnEndRaisesTheLevel) {
    ASSERT_EQ(send(CslTown::ActCmdStLabLvUp(1)), 0);
    CslTown::LabInfo* lab = player->mLabs.findByID(1);
    ASSERT_NE(lab, nullptr);
    EXPECT_TRUE(lab->isBuildLvUp()) << "being built in the laboratory's level-up state";
    // The sample laboratory of level 1 takes 30 minutes.
    Util::DateTime expected;
    expected.parse(devserver::sampleTimeFromNow(30 * 60).c_str());
    EXPECT_NEAR(static_cast<double>(lab->mLvUpEndTime.getPastMsec() - expected.getPastMsec()), 0.0, 5000.0);
    ASSERT_EQ(send(CslTown::ActCmdEdLabLvUp(1)), 0);
    EXPECT_EQ(lab->mLv, 2);
    EXPECT_FALSE(lab->isBuild());
    // Finished for rubies on the vault: its level rises as well.
    ASSERT_EQ(send(CslTown::ActCmdStVaultLvUp(1)), 0);
    EXPECT_TRUE(player->mVault.isBuildLvUp());
    ASSERT_EQ(send(CslTown::ActCmdEdVaultLvUpImmediately(1)), 0);
    EXPECT_EQ(player->mVault.mLv, 2);
    EXPECT_FALSE(player->mVault.isBuild());
}

TEST_F(DevLevelUpActionsTest, AStartTakesItsCostFromWhatThePlayerHoldsAndBought) {
    // The returning player holds no keen: the laboratory's 1000 are bought first.
    ASSERT_EQ(send(CslTown::ActCmdBuyShortageMoney(1500)), 0);
    ASSERT_EQ(send(CslTown::ActCmdStLabLvUp(1)), 0);
    EXPECT_EQ(player->getKeenCount(), 500);
    // The vault's 300 food of the entry's 900.
    ASSERT_EQ(send(CslTown::ActCmdStVaultLvUp(1)), 0);
    EXPECT_EQ(player->getFoodCount(), devserver::EntrySample::kFood - 300);
    EXPECT_EQ(dev.keptStock(), std::make_pair(500, devserver::EntrySample::kFood - 300));
}

TEST_F(DevLevelUpActionsTest, TheSampleBuildingsAreKeptAsTheSamplePlayerHasThemAndAreRaisedOnce) {
    // The sample storage's level-up ended before the town was entered.
    ASSERT_EQ(send(CslTown::ActCmdEdStrgLvUp(1)), 0);
    EXPECT_EQ(player->mFoodStorage.mLv, 2);
    ASSERT_EQ(send(CslTown::ActCmdEdStrgLvUp(1)), 0);
    EXPECT_EQ(player->mFoodStorage.mLv, 2) << "nothing under way: no second raise";
    // The sample vault is busy without a level-up end (its treasure hunt runs
    // for ten more minutes): finished for rubies, no minute is left to pay.
    const DataBase::MasterRubyArray* rubies = devserver::sampleRubyTable();
    ASSERT_NE(rubies, nullptr);
    ASSERT_EQ(send(CslTown::ActCmdEdVaultLvUpImmediately(1)), 0);
    EXPECT_EQ(player->mVault.mLv, 2);
    const int paid = devserver::EntrySample::kRubies - player->getRubyCount();
    EXPECT_EQ(paid, rubies->calcRubyForTime(0));
    EXPECT_FALSE(dev.keptBuilding("vault", 1).building);
    EXPECT_EQ(dev.keptBuilding("vault", 1).level, 2);
}

// The laboratory's crafts and hatching last as the sample tables say; the
// egg's keen comes from the stock the server keeps; an unknown piece or egg
// is refused.
TEST_F(DevLevelUpActionsTest, TheLaboratorysCraftsAndHatchesRunForTheirSampleMinutes) {
    auto near = [](const Util::DateTime& time, int64_t fromNowSec) {
        Util::DateTime expected;
        expected.parse(devserver::sampleTimeFromNow(fromNowSec).c_str());
        return std::abs(time.getPastMsec() - expected.getPastMsec()) < 5000;
    };
    CslTown::LabInfo* lab = player->mLabs.findByID(1);
    ASSERT_NE(lab, nullptr);
    EXPECT_EQ(send(CslTown::ActCmdMakeBugu(1, 999, false)), 1);
    EXPECT_EQ(send(CslTown::ActCmdMakeBugu(0, 11, false)), 1);
    EXPECT_EQ(lab->mLabState, 0);
    ASSERT_EQ(send(CslTown::ActCmdMakeBugu(1, 12, true)), 0);
    EXPECT_TRUE(lab->isBuguCreate());
    EXPECT_EQ(lab->mBuguID, 12);
    EXPECT_TRUE(near(lab->mBuguEndTime, 60 * 60)) << "the sample body armour's hour";
    ASSERT_EQ(send(CslTown::ActCmdUnlockBugu(1)), 0);
    EXPECT_EQ(lab->mLabState, 0);
    ASSERT_EQ(send(CslTown::ActCmdBuyShortageMoney(1500)), 0);
    EXPECT_EQ(send(CslTown::ActCmdStHatchEgg(1, 99999)), 1);
    ASSERT_EQ(send(CslTown::ActCmdStHatchEgg(1, 10010)), 0);
    EXPECT_TRUE(lab->isUnitHatch());
    EXPECT_EQ(lab->mHatchUnitID, 10010);
    EXPECT_TRUE(near(lab->mHatchUnitTime, 60 * 60));
    EXPECT_EQ(player->getKeenCount(), 1000) << "the archer egg's 500 keen";
    ASSERT_EQ(send(CslTown::ActCmdEdHatchEgg(1)), 0);
    EXPECT_EQ(lab->mLabState, 0);
}

TEST_F(DevLevelUpActionsTest, ARequestWithoutItsBuildingsIDIsRefusedAndChangesNothing) {
    EXPECT_EQ(send(CslTown::ActCmdStLabLvUp(0)), 1);
    EXPECT_EQ(send(CslTown::ActCmdEdTrnLvUp(-1)), 1);
    EXPECT_FALSE(player->mLabs.findByID(1)->isBuild());
    EXPECT_EQ(player->mLabs.findByID(1)->mLv, 1);
    // The server keeps 64 buildings; a 65th is not taken, one kept still is.
    for (int id = 1; id <= 64; ++id) ASSERT_EQ(send(CslTown::ActCmdEdTrnLvUp(id)), 0) << id;
    EXPECT_EQ(send(CslTown::ActCmdEdTrnLvUp(65)), 1);
    EXPECT_EQ(send(CslTown::ActCmdEdTrnLvUp(64)), 0);
}

// A skill level-up holds the laboratory for the step's sample minutes (the
// knight's skill 1: 30); finished for rubies it pays the minutes left and
// leaves the laboratory idle; a busy laboratory or a unit without a step is
// refused.
TEST_F(DevLevelUpActionsTest, ASkillLevelUpHoldsTheLaboratoryAndItsFinishNowPaysTheMinutesLeft) {
    EXPECT_EQ(send(CslTown::ActCmdStSkillLvUp(1, 99999, false, false)), 1) << "no such unit";
    EXPECT_EQ(send(CslTown::ActCmdStSkillLvUp(1, 10000, false, false)), 1) << "the hero's skill is at its top";
    ASSERT_EQ(send(CslTown::ActCmdStSkillLvUp(1, kKnight, false, false)), 0);
    CslTown::LabInfo* lab = player->mLabs.findByID(1);
    ASSERT_NE(lab, nullptr);
    EXPECT_TRUE(lab->isSkillLvUp());
    EXPECT_EQ(lab->mSkillLvUpUnitID, kKnight);
    Util::DateTime expected;
    expected.parse(devserver::sampleTimeFromNow(30 * 60).c_str());
    EXPECT_NEAR(static_cast<double>(lab->mSkillLvUpEndTime.getPastMsec() - expected.getPastMsec()), 0.0, 5000.0);
    EXPECT_EQ(send(CslTown::ActCmdStSkillLvUp(1, 10000, true, false)), 1) << "the slot is taken";
    ASSERT_EQ(send(CslTown::ActCmdEdLabLvUpImmediately(1)), 0);
    const DataBase::MasterRubyArray* rubies = devserver::sampleRubyTable();
    ASSERT_NE(rubies, nullptr);
    const int paid = devserver::EntrySample::kRubies - player->getRubyCount();
    EXPECT_TRUE(paid == rubies->calcRubyForTime(29) || paid == rubies->calcRubyForTime(30)) << paid;
    EXPECT_GT(paid, 0);
    EXPECT_EQ(lab->mLabState, 0);
    EXPECT_EQ(lab->mLv, 1) << "the laboratory's own level stays";
    // The next step is level 2's: 60 minutes; its normal end answers the laboratory idle.
    ASSERT_EQ(send(CslTown::ActCmdStSkillLvUp(1, kKnight, false, false)), 0);
    expected.parse(devserver::sampleTimeFromNow(60 * 60).c_str());
    EXPECT_NEAR(static_cast<double>(lab->mSkillLvUpEndTime.getPastMsec() - expected.getPastMsec()), 0.0, 5000.0);
    ASSERT_EQ(send(CslTown::ActCmdEdSkillLvUp(1)), 0);
    EXPECT_FALSE(lab->isSkillLvUp());
}

// The laboratory's and the vault's menus on the town, with the client's
// sample tables, finishing a running job now against the server's answers.
class DevFinishNowTest : public DevLevelUpActionsTest {
protected:
    void SetUp() override {
        DevLevelUpActionsTest::SetUp();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
        DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
        ASSERT_TRUE(master->mMasterRubyArray.initWithJsonFile("MasterRuby.json"));
        ASSERT_TRUE(master->mMasterLabArray.initWithJsonFile("MasterLab.json"));
        ASSERT_TRUE(master->mMasterSkillArray.initWithJsonFile("MasterSkill.json"));
        ASSERT_TRUE(master->mMasterUnitBuguArray.initWithJsonFile("MasterUnitBugu.json"));
        ASSERT_TRUE(master->mMasterBuguCastleArray.initWithJsonFile("MasterBuguCastle.json"));
        field = engine::Layer::create();
        gui = engine::Layer::create();
        scene->addChild(field, 0);
        scene->addChild(gui, 1);
        town->init(field, gui);
        Json::Value rubies;
        rubies["rubyCount"] = devserver::EntrySample::kRubies;
        player->initWithJson(rubies);
        // The town's clock is the server's.
        HTTPDataMediator::msLastServerTime.setPastMsec(devserver::sampleNowSec() * 1000);
        HTTPDataMediator::msLastLocalTime.setPastMsec(Util::DateTime::millisecNow());
    }
    template <class T>
    T* put(T* node) {
        node->setTag(town->getChrNodeTag());
        town->addNodeToFieldLayer(node, 0);
        return node;
    }
    // The finish-now's request answered and every callback run.
    bool answered() {
        return waitFor([&] { return town->getActCmdMgr()->getCmdCount() == 0 && !town->getActCmdMgr()->isInFlight() && idle(); });
    }
    engine::Layer* field = nullptr;
    engine::Layer* gui = nullptr;
};

// Whichever job the finish-now ends, the rubies leave once: the player holds
// what the server's answer says.
TEST_F(DevFinishNowTest, EachLaboratoryJobFinishedNowTakesTheRubiesOnce) {
    const DataBase::MasterRubyArray* rubies = devserver::sampleRubyTable();
    ASSERT_NE(rubies, nullptr);
    const struct {
        const char* job;
        std::function<int()> start;
        int minutes;
    } cases[] = {
        // The server prices the skill's finish and answers the rubies it holds; the
        // craft's and the hatch's finish it does not price: the client's price leaves.
        {"skill", [this] { return send(CslTown::ActCmdStSkillLvUp(1, kKnight, false, false)); }, 30},
        {"craft", [this] { return send(CslTown::ActCmdMakeBugu(1, 12, true)); }, 60},
        {"hatch",
         [this] {
             send(CslTown::ActCmdBuyShortageMoney(1500));
             return send(CslTown::ActCmdStHatchEgg(1, 10010));
         },
         60},
    };
    CslTown::LabInfo* lab = player->mLabs.findByID(1);
    ASSERT_NE(lab, nullptr);
    auto* touch = put(CslTown::LabTouchCtrl::create(*town, lab));
    touch->setBuguMakeCtrl(put(CslTown::BuguMakeCtrl::create(lab, *town)));
    touch->setEggHatchCtrl(put(CslTown::EggHatchCtrl::create(lab, *town)));
    touch->setSkillLvUpCtrl(put(CslTown::SkillLvUpCtrl::create(lab, *town)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        ASSERT_EQ(c.start(), 0);
        ASSERT_TRUE(lab->isBuild() || lab->mLabState != 0);
        const int before = player->getRubyCount();
        touch->openConfirmEndImmDialog();
        touch->endImmediatelyGrowth();
        ASSERT_TRUE(answered());
        const int paid = before - player->getRubyCount();
        EXPECT_TRUE(paid == rubies->calcRubyForTime(c.minutes - 1) || paid == rubies->calcRubyForTime(c.minutes))
            << paid;
        EXPECT_GT(paid, 0);
        EXPECT_EQ(lab->mLabState, 0);
        touch->closeConfirmEndImmDialog();
    }
}

TEST_F(DevFinishNowTest, ACastleCraftFinishedNowFromTheVaultTakesTheRubiesOnce) {
    const DataBase::MasterRubyArray* rubies = devserver::sampleRubyTable();
    ASSERT_NE(rubies, nullptr);
    CslTown::VaultInfo* vault = &player->mVault;
    auto* touch = put(CslTown::VaultTouchCtrl::create(*town));
    auto* make = put(CslTown::BuguCastleMakeCtrl::create(vault, *town));
    touch->setBuguCastleMakeCtrl(make);
    ASSERT_EQ(send(CslTown::ActCmdMakeBuguCastle(1, 3, false)), 0);
    ASSERT_TRUE(make->isMaking());
    const int before = player->getRubyCount();
    touch->checkActType();
    touch->endImmediatelyGrowth();
    ASSERT_TRUE(answered());
    const int paid = before - player->getRubyCount();
    EXPECT_TRUE(paid == rubies->calcRubyForTime(59) || paid == rubies->calcRubyForTime(60)) << paid;
    EXPECT_GT(paid, 0);
    EXPECT_FALSE(make->isMaking());
    make->closeCompleteDialog();
}

}  // namespace
}  // namespace apitest
