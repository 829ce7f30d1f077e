// The ready sequence run one room frame at a time: the order of what it
// sends, its done report, the unit statuses with their end marker, the
// castles and bases (mirrored for the right side), the cost gauges and the
// users whose data must be fetched first.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ReadyFixture.h"
#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Scene/BattleSceneOnline.h"
#include "Battle/Protocol/BattleServerCmdTeam.h"
#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/DamageFloorType.h"
#include "Battle/Simulation/DeckInfo.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace readytest {
namespace {

using Names = std::vector<std::string>;

// The commands the sequence itself builds, in the order it must send them.
const std::set<std::string> kOwnCommands = {"fldBscInfo", "playCInfo", "kcf",        "buildDeck",
                                            "buildDeckEx", "selSubL",  "btlBadge",   "unitStatus",
                                            "unitEquip",  "relocAll",  "teamInfo"};

class ReadySequenceTest : public ReadyFixture {
protected:
    // The sequence's own commands and its leader-skill notices (41, 28, 37), in sending order.
    Names ownSequence() const {
        Names out;
        for (const auto& cmd : host.getSentServerCmds()) {
            if (cmd.name == "sys") {
                const int ev = cmd.json["ev"].asInt();
                if (ev == 41 || ev == 28 || ev == 37) out.push_back("sys" + std::to_string(ev));
            } else if (kOwnCommands.count(cmd.name)) {
                out.push_back(cmd.name);
            }
        }
        return out;
    }

    std::vector<Json::Value> sent(const std::string& name) const { return host.getSentServerCmds(name); }
};

TEST_F(ReadySequenceTest, TwoUsersGetTheStepsInOrderAndOneDoneReport) {
    room->setBattleMode(Battle::BattleMode::DevelopOffline);
    addUser(kUserA, DataBase::TEAM_INDEX_A, {kCannon, kBasic, kUnit1});
    addUser(kUserB, DataBase::TEAM_INDEX_B, {kCannon, kBasic});

    int calls = 0;
    bool done = false;
    while (!done && calls < kMaxFrames) {
        done = step();
        ++calls;
    }
    ASSERT_TRUE(done);
    // 21 steps, step 15 taking one more call per unit and per user.
    EXPECT_EQ(calls, 21 + (3 + 1) + (2 + 1));

    const Names expected = {
        "sys41", "sys28", "sys37", "fldBscInfo", "playCInfo", "playCInfo", "kcf", "buildDeck", "buildDeck",
        // User A's three units, user B's two, then the end marker.
        "unitStatus", "unitEquip", "unitStatus", "unitEquip", "unitStatus", "unitEquip", "unitStatus", "unitEquip",
        "unitStatus", "unitEquip", "unitStatus", "teamInfo", "relocAll"};
    EXPECT_EQ(ownSequence(), expected);

    // The statuses go to their owners, user A's first, each followed by its
    // equipment; the end marker is the last status.
    const std::vector<Json::Value> statuses = sent("unitStatus");
    ASSERT_EQ(statuses.size(), 6u);
    const std::vector<unsigned> owners = {kUserA, kUserA, kUserA, kUserB, kUserB, 0};
    for (size_t i = 0; i < owners.size(); ++i) EXPECT_EQ(statuses[i]["userID"].asUInt(), owners[i]) << i;
    EXPECT_EQ(statuses.back()["id"].asInt(), 0);
    EXPECT_EQ(statuses.back()["lv"].asInt(), 1);
    EXPECT_EQ(statuses.back()["maxHp"].asInt(), 0);
    const std::vector<Json::Value> equips = sent("unitEquip");
    for (size_t i = 0; i < equips.size(); ++i) EXPECT_EQ(equips[i]["unitId"], statuses[i]["id"]) << i;

    // One deck per user, with its set's units.
    const std::vector<Json::Value> decks = sent("buildDeck");
    ASSERT_EQ(decks.size(), 2u);
    EXPECT_EQ(decks[0]["userID"].asUInt(), kUserA);
    EXPECT_EQ(decks[0]["units"].size(), 3u);
    EXPECT_EQ(decks[1]["userID"].asUInt(), kUserB);

    // The castles stand, with the first user of each team as owner.
    EXPECT_EQ(world->castleWallInfo[DataBase::TEAM_INDEX_A].userID, static_cast<int>(kUserA));
    EXPECT_EQ(world->castleWallInfo[DataBase::TEAM_INDEX_B].userID, static_cast<int>(kUserB));
    EXPECT_NE(world->getCastleChrID(DataBase::TEAM_INDEX_A), 0u);
    EXPECT_NE(world->getCastleChrID(DataBase::TEAM_INDEX_B), 0u);
}

TEST_F(ReadySequenceTest, TheLeaderSkillNoticesCarryTheRoomsValues) {
    room->setBattleMode(Battle::BattleMode::DevelopOffline);
    room->setEvenLv(true);
    addUser(kUserA, DataBase::TEAM_INDEX_A, {kCannon, kBasic});
    ASSERT_GT(runToDone(), 0);
    std::vector<std::pair<int, int>> notices;
    for (const Json::Value& cmd : sent("sys")) {
        const int ev = cmd["ev"].asInt();
        if (ev == 41 || ev == 28 || ev == 37) notices.emplace_back(ev, cmd["p0"].asInt());
    }
    const std::vector<std::pair<int, int>> expected = {{41, 3080000}, {28, 1}, {37, 0}};
    EXPECT_EQ(notices, expected);
}

// Users of 3 and 0 units: three status pairs, then the end marker, over six calls.
TEST_F(ReadySequenceTest, UnitStatusStepTakesOneCallPerUnitAndPerUser) {
    room->setBattleMode(Battle::BattleMode::DevelopOffline);
    addUser(kUserA, DataBase::TEAM_INDEX_A, {kCannon, kBasic, kUnit1});
    DataBase::UserInfo* b = addUser(kUserB, DataBase::TEAM_INDEX_B, {kCannon, kBasic});
    runToStep(15);
    b->deck.releaseAll();
    host.clearSentServerCmds();

    int calls = 0;
    while (room->getReadyStep() == 15 && calls < kMaxFrames) {
        EXPECT_FALSE(step());
        ++calls;
    }
    EXPECT_EQ(calls, 6);
    const Names expected = {"unitStatus", "unitEquip", "unitStatus", "unitEquip",
                            "unitStatus", "unitEquip", "unitStatus"};
    EXPECT_EQ(sentNames(), expected);
    const std::unique_ptr<BattleServerCmd::CmdBase> marker = BattleServerCmd::CmdBase::recvCmd(sent("unitStatus").back());
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(marker->classCmdUnitStatus(), nullptr);
    EXPECT_TRUE(marker->classCmdUnitStatus()->isEndOfUnitStatus());
}

// The siege's CPU defender placed its bases on its own side; the field has them mirrored.
TEST_F(ReadySequenceTest, SiegeDefenderBasesAreMirrored) {
    room->setBattleMode(Battle::BattleMode::SiegeOffline);
    addUser(kUserA, DataBase::TEAM_INDEX_A, {kCannon, kBasic});
    DataBase::UserInfo* cpu = addUser(kUserB, DataBase::TEAM_INDEX_B, {kCannon, kBasic}, true);
    cpu->defenseUnits.mBases = {IXYH(2, 1, 0), IXYH(5, 3, 0)};
    runToStep(10);

    std::vector<BtlServer::BuildingParam*> bases;
    ASSERT_EQ(world->enumerateBase(bases), 2);
    std::vector<int> xs;
    for (const BtlServer::BuildingParam* base : bases) xs.push_back(base->getMyIPos().x);
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<int>{34, 37}));
}

// The wall records take the highest levels of their team's users; the cannon
// units take their team's cannon level.
TEST_F(ReadySequenceTest, CastleLevelsAreTheHighestOfTheTeam) {
    struct Case {
        bool even;
        int expectedCannonA;
    };
    for (const Case& c : {Case{false, 4}, Case{true, 5}}) {
        SCOPED_TRACE(c.even);
        TearDown();
        SetUp();
        room->setBattleMode(Battle::BattleMode::DevelopOffline);
        room->setEvenLv(c.even);
        DataBase::UserInfo* a1 = addUser(kUserA, DataBase::TEAM_INDEX_A, {kCannon, kBasic});
        DataBase::UserInfo* a2 = addUser(33, DataBase::TEAM_INDEX_A, {kCannon, kBasic});
        addUser(kUserB, DataBase::TEAM_INDEX_B, {kCannon, kBasic});
        a1->castleLv = 3;
        a1->cannonLv = 2;
        a2->castleLv = 2;
        a2->centerWallLv = 4;
        a2->cannonLv = 4;
        runToStep(10);
        const BattleData::CastleWallInfo& w = world->castleWallInfo[DataBase::TEAM_INDEX_A];
        EXPECT_EQ(w.userID, static_cast<int>(kUserA));
        EXPECT_EQ(w.castleID, 3);
        EXPECT_EQ(w.centerWallID, 4);
        EXPECT_EQ(w.sideWallID, 1);
        EXPECT_EQ(w.cannonLevel, c.expectedCannonA);
        EXPECT_EQ(a1->deck.getUnitInfoWithUnitID(kCannon)->getLevel(), c.expectedCannonA);
        EXPECT_EQ(a2->deck.getUnitInfoWithUnitID(kCannon)->getLevel(), c.expectedCannonA);
    }
}

// A user with an empty deck is fetched before the field is set up, one
// request a call, except user 999999, which gets the minimum deck instead.
TEST_F(ReadySequenceTest, EmptyDecksAreFetchedBut999999IsNot) {
    struct Case {
        unsigned emptyUser;
        int callsInStep5;
    };
    for (const Case& c : {Case{999999, 1}, Case{33, 2}}) {
        SCOPED_TRACE(c.emptyUser);
        TearDown();
        SetUp();
        room->setBattleMode(Battle::BattleMode::DevelopOffline);
        addUser(kUserA, DataBase::TEAM_INDEX_A, {kCannon, kBasic});
        DataBase::UserInfo* empty = addUser(c.emptyUser, DataBase::TEAM_INDEX_B, {});
        // Data kept from an earlier start (here without a user) stands for the answer.
        room->refReadyStartParams().backupUserInfoResponse(c.emptyUser, "{}");
        runToStep(5);
        int calls = 0;
        while (room->getReadyStep() == 5 && calls < 10) {
            step();
            ++calls;
        }
        EXPECT_EQ(calls, c.callsInStep5);
        runToStep(8);
        // The minimum deck (its cannon needs a cannon model in the master, which these have not).
        EXPECT_NE(empty->deck.getUnitInfoWithUnitID(kBasic), nullptr);
    }
}

// While an answer is pending no step moves on.
TEST_F(ReadySequenceTest, PendingAnswerHoldsTheWaitingSteps) {
    room->setBattleMode(Battle::BattleMode::DevelopOffline);
    addUser(kUserA, DataBase::TEAM_INDEX_A, {kCannon, kBasic});
    runToStep(5);
    room->setPendingHttp(1);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(step());
    EXPECT_EQ(room->getReadyStep(), 5);
    room->setPendingHttp(0);
    step();
    EXPECT_EQ(room->getReadyStep(), 6);
}

// The cost limit by mode and team size when nothing sets it before.
TEST_F(ReadySequenceTest, CostLimitByTeamSizeAndMode) {
    struct Case {
        Battle::BattleMode mode;
        int teamSize;
        battletest::NamedValues values;
        int expected;
    };
    const Case cases[] = {
        {Battle::BattleMode::Offline, 1, {}, 30},
        {Battle::BattleMode::Offline, 2, {}, 20},
        {Battle::BattleMode::Offline, 3, {}, 15},
        {Battle::BattleMode::Offline, 4, {}, 12},
        {Battle::BattleMode::Offline, 5, {}, 10},
        {Battle::BattleMode::Offline, 7, {}, 10},
        {Battle::BattleMode::Versus, 1, {{"BTL_VS1_BALL", 25}}, 25},
        {Battle::BattleMode::SiegeOffline, 2, {{"BTL_GHOST2_BALL", 40}}, 40},
        // A team of 4 takes no master value.
        {Battle::BattleMode::Versus, 4, {{"BTL_VS1_BALL", 25}}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " x" + std::to_string(c.teamSize));
        TearDown();
        SetUp();
        if (!c.values.empty()) setBattleValues(c.values);
        room->setBattleMode(c.mode);
        for (int i = 0; i < c.teamSize; ++i) addUser(100 + i, DataBase::TEAM_INDEX_A, {kCannon, kBasic});
        DataBase::UserInfo* user = users.GetUserInfo(100);
        room->setCostParameterToUserInfo(*user, *world);
        EXPECT_EQ(user->maxCost, c.expected);
        EXPECT_EQ(user->cost.max, c.expected);
        EXPECT_EQ(user->cost.getHaveCost(), c.expected);
        EXPECT_FLOAT_EQ(user->costPerFrame, 1.0f / 180.0f);
    }
}

// While the client's table holds the current user, every other user takes
// the summons-ball record's maximum, or 30 without one, before any mode
// value; the local player takes it only in a struggle.
TEST_F(ReadySequenceTest, UsersBesideTheCurrentOneTakeTheRecordsMaximumOrThirty) {
    struct Case {
        Battle::BattleMode mode;
        bool currentInTable;
        unsigned user;
        int defenseCostID;
        bool cpu;
        int expected;
    };
    const unsigned kOther = 200;
    const Case cases[] = {
        {Battle::BattleMode::Versus, true, kOther, 0, false, 30},      // no defence cost: still 30
        {Battle::BattleMode::Versus, true, kUserA, 0, false, 25},      // the local player: the mode's value
        {Battle::BattleMode::Versus, false, kOther, 0, false, 25},     // no current user in the table
        {Battle::BattleMode::SiegeOffline, true, kOther, 4, true, 45}, // the defender's record
        {Battle::BattleMode::SiegeOffline, true, kOther, 9, true, 30}, // a record that is missing
        {Battle::BattleMode::Struggle, true, kUserA, 4, false, 45},    // the local player in a struggle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " user " + std::to_string(c.user));
        TearDown();
        SetUp();
        setBattleValues({{"BTL_VS1_BALL", 25}, {"BTL_GHOST1_BALL", 25}});
        ASSERT_TRUE(master()->mMasterSummonsBallArray.initWithJsonText(
            "{\"ParamArray\":[{\"id\":4,\"money\":0,\"cost\":45}]}"));
        CLDB::SetDummyCurrentUserIDForCheckReplay(kUserA);
        if (c.currentInTable) CLDB::AppendDummyUser(kUserA);
        room->setBattleMode(c.mode);
        DataBase::UserInfo* user = addUser(c.user, c.cpu ? DataBase::TEAM_INDEX_B : DataBase::TEAM_INDEX_A,
                                           {kCannon, kBasic}, c.cpu);
        user->defenseCostID = c.defenseCostID;
        room->setCostParameterToUserInfo(*user, *world);
        EXPECT_EQ(user->maxCost, c.expected);
    }
}

// The field step tells the world the mode (for its money-skill switch);
// the deck step makes a raid's CPU team the defending team.
TEST_F(ReadySequenceTest, TheWorldLearnsTheModeAndARaidsDefendingTeam) {
    setBattleValues({{"DISABLE_SKILL_MONEY_FREE_1VS1", 1}});
    struct Case {
        Battle::BattleMode mode;
        bool moneySkills;
        int defendTeam;
    };
    const Case cases[] = {
        {Battle::BattleMode::Versus, false, 0},
        {Battle::BattleMode::League, true, 0},
        {Battle::BattleMode::SubdueOffline, true, DataBase::TEAM_INDEX_B},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        TearDown();
        SetUp();
        setBattleValues({{"DISABLE_SKILL_MONEY_FREE_1VS1", 1}});
        room->setBattleMode(c.mode);
        room->setTeamMemberCounts(1, 1);
        addUser(kUserA, DataBase::TEAM_INDEX_A, {kCannon, kBasic});
        addUser(kUserB, DataBase::TEAM_INDEX_B, {kCannon, kBasic}, true);
        EXPECT_TRUE(world->isEnableSkillMoneyUpDown()) << "on until the room says otherwise";
        runToStep(8);
        EXPECT_EQ(world->getBattleMode(), c.mode);
        EXPECT_EQ(world->isEnableSkillMoneyUpDown(), c.moneySkills);
        EXPECT_EQ(world->getDefendTeamIndex(), c.defendTeam);
    }
}

TEST_F(ReadySequenceTest, PresetCostLimitAndRecoveryStay) {
    room->setBattleMode(Battle::BattleMode::Offline);
    DataBase::UserInfo* user = addUser(kUserA, DataBase::TEAM_INDEX_A, {kCannon, kBasic});
    user->maxCost = 50;
    user->costPerFrame = 0.25f;
    room->setCostParameterToUserInfo(*user, *world);
    EXPECT_EQ(user->cost.max, 50);
    EXPECT_FLOAT_EQ(user->cost.addDec, 0.25f);
}

// The start parameters' field and keen factors reach the world and the clients.
TEST_F(ReadySequenceTest, StartParametersSetKeenFactors) {
    room->setBattleMode(Battle::BattleMode::DevelopOffline);
    addUser(kUserA, DataBase::TEAM_INDEX_A, {kCannon, kBasic});
    BtlServer::ReadyStartParams& params = room->refReadyStartParams();
    params.hasKeenCalcFactor = true;
    params.keenCalcFactor.set(7, 8, 9, 1234);
    ASSERT_GT(runToDone(), 0);
    EXPECT_EQ(world->getKeenCalcFactor().downCoefficient, 7);
    const std::vector<Json::Value> kcf = sent("kcf");
    ASSERT_EQ(kcf.size(), 1u);
    EXPECT_EQ(kcf[0]["kcf"]["downCoefficient"].asInt(), 7);
    EXPECT_EQ(kcf[0]["kcf"]["cslHpA"].asInt(), 1234);
}

// The relocation lists every building, then every unit, then the floors that
// last (type 3) and no other floor.
TEST_F(ReadySequenceTest, RelocationListsBuildingsThenUnitsThenLastingFloors) {
    room->setBattleMode(Battle::BattleMode::DevelopOffline);
    addUser(kUserA, DataBase::TEAM_INDEX_A, {kCannon, kBasic, kUnit1});
    addUser(kUserB, DataBase::TEAM_INDEX_B, {kCannon, kBasic});
    runToStep(10);
    ASSERT_NE(world->createUnit(kUserA, kUnit1, IXYH(3, 2, 0), 0, 0, 0), 0u);
    ASSERT_NE(world->createDamageFloorWithUnspecifiedID(kUserA, DataBase::DAMAGE_FLOOR_TYPE_LOCATION), 0u);
    ASSERT_NE(world->createDamageFloorWithUnspecifiedID(kUserA, DataBase::DAMAGE_FLOOR_TYPE_FIRST), 0u);

    std::vector<unsigned> ids;
    world->getChrIDOfAllObject(ids);
    Names expected;
    for (unsigned id : ids) {
        if (world->getBuildingParam(id)) expected.push_back("build");
    }
    for (unsigned id : ids) {
        if (world->getChrParam(id)) expected.push_back("smnU");
    }
    expected.push_back("cdf");
    ASSERT_GT(expected.size(), 3u);

    BattleServerCmd::CmdRelocateAllUnit cmd(0);
    BtlServer::BattleServerFacilitator::SetCmdRelocateAllUnit(cmd, *world);
    Names kinds;
    for (const auto& entry : cmd.getEntries()) kinds.push_back(entry->getCmdName());
    EXPECT_EQ(kinds, expected);
    const BattleServerCmd::CmdCreateDamageFloor* floor = cmd.getEntries().back()->classCmdCreateDamageFloor();
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->frm, 2147483647);
    EXPECT_EQ(floor->dft, DataBase::DAMAGE_FLOOR_TYPE_LOCATION);
}

// The badge of the user's deck index lifts its unit, by the leader's,
// a sub-leader's or a member's skill rate, and the unit's status goes out again.
TEST_F(ReadySequenceTest, BadgeEffectLiftsTheBadgesUnit) {
    struct Case {
        bool leader;
        bool subLeader;
        int expectedSkill;
    };
    for (const Case& c : {Case{false, false, 5}, Case{true, false, 9}, Case{false, true, 7}}) {
        SCOPED_TRACE(std::to_string(c.expectedSkill));
        TearDown();
        SetUp();
        ASSERT_TRUE(master()->mMasterBadgeArray.initWithJsonText(
            "{\"ParamArray\":[{\"bdgID\":77,\"bdgUnitID\":101,\"bdgRank\":2,\"bdgAtkUp\":100,\"bdgDefUp\":50,"
            "\"bdgHPUp\":200,\"bdgSumLimit\":1,\"bdgSumCost\":2,\"bdgSkillUpLeader\":9,"
            "\"bdgSkillUpSubLeader\":7,\"bdgSkillUpMember\":5}]}"));
        room->setBattleMode(Battle::BattleMode::SiegeOffline);
        DataBase::UserInfo* user = addUser(kUserA, DataBase::TEAM_INDEX_A, {kCannon, kBasic, kUnit1});
        user->deck.haveBadgeCount = 1;
        user->deck.badgeIDsByDeckIndex = {77};
        if (c.leader) user->deck.setLeaderWithUnitID(kUnit1);
        if (c.subLeader) user->deck.appendSelectedSubLeader(kUnit1);

        room->applyBadgeValueEffect();
        const DataBase::UnitInfo* unit = user->deck.getUnitInfoWithUnitID(kUnit1);
        EXPECT_EQ(unit->badgeAtkPermil, 100);
        EXPECT_EQ(unit->badgeDefPermil, 50);
        EXPECT_EQ(unit->badgeHpPermil, 200);
        EXPECT_EQ(unit->badgeSkillPercent, c.expectedSkill);
        EXPECT_EQ(unit->badgeSummonCount, 1);
        EXPECT_EQ(unit->badgeCostDown, 2);
        const std::vector<Json::Value> statuses = sent("unitStatus");
        ASSERT_EQ(statuses.size(), 1u);
        EXPECT_EQ(statuses[0]["id"].asInt(), kUnit1);
        EXPECT_EQ(statuses[0]["userID"].asUInt(), kUserA);

        // A restarted offline siege tells the user its deck index again.
        host.clearSentServerCmds();
        room->sendDeckIndexForBadgeRestart();
        const std::vector<Json::Value> notices = sent("sys");
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0]["ev"].asInt(), 24);
        EXPECT_EQ(notices[0]["p0"].asInt(), 0);
        EXPECT_EQ(notices[0]["userID"].asUInt(), kUserA);
    }
}

// Without the badge effect of the mode nothing changes and nothing is sent.
TEST_F(ReadySequenceTest, NoBadgeEffectOutsideItsModes) {
    room->setBattleMode(Battle::BattleMode::Offline);
    DataBase::UserInfo* user = addUser(kUserA, DataBase::TEAM_INDEX_A, {kCannon, kBasic, kUnit1});
    user->deck.haveBadgeCount = 1;
    user->deck.badgeIDsByDeckIndex = {77};
    room->applyBadgeValueEffect();
    room->sendDeckIndexForBadgeRestart();
    EXPECT_TRUE(sentNames().empty());
    EXPECT_EQ(user->deck.getUnitInfoWithUnitID(kUnit1)->badgeAtkPermil, 0);
}

// A battle that resumes takes its frames, team values and users' gauges from
// the kept pause state; a fresh one (finish frame 0) keeps its own.
TEST_F(ReadySequenceTest, ResumeRestoresFramesAndGauges) {
    struct Case {
        int finishFrame;
        bool resumed;
    };
    for (const Case& c : {Case{900, true}, Case{0, false}}) {
        SCOPED_TRACE(c.finishFrame);
        TearDown();
        SetUp();
        room->setBattleMode(Battle::BattleMode::DevelopOffline);
        DataBase::UserInfo* user = addUser(kUserA, DataBase::TEAM_INDEX_A, {kCannon, kBasic});
        BtlServer::ReadyStartParams& params = room->refReadyStartParams();
        params.hasPauseParams = true;
        params.pauseParams.frame.tmS = 100;
        params.pauseParams.frame.tmF = c.finishFrame;
        params.pauseParams.frame.tmC = 400;
        Battle::PauseParams::UserParam kept;
        kept.sID = kUserA;
        kept.cost.init(20, 0.5f);
        kept.cost.setHaveCost(7);
        kept.summonCounts[kBasic] = 3;
        params.pauseParams.users.push_back(kept);
        // The running online battle scene is handed the pause state too.
        engine::Director* director = engine::Director::getInstance();
        director->runWithScene(engine::Scene::create());
        director->mainLoop(1.0f / 30);
        BattleSceneOnline* scene = BattleSceneOnline::create();
        director->getRunningScene()->addChild(scene);
        runToStep(17);
        Battle::PauseParams handed;
        EXPECT_EQ(scene->getHandedPauseParams(handed), c.resumed);
        if (c.resumed) {
            EXPECT_EQ(handed.frame.tmF, 900);
        }
        EXPECT_EQ(room->getResumeFrameParam().tmF, c.resumed ? 900 : 0);
        EXPECT_EQ(room->getResumeFrameParam().tmS, c.resumed ? 100 : 0);
        EXPECT_EQ(user->cost.getHaveCost(), c.resumed ? 7 : user->cost.max);
        EXPECT_EQ(user->getSummonCount(kBasic), c.resumed ? 3 : 0);
    }
}

// A league player's limit gains the bonus column of its units beside its
// class's threshold (3 here): more, fewer or as many units, the cannon not counted.
TEST_F(ReadySequenceTest, LeagueCostBonusByUnitsBesideTheClassThreshold) {
    struct Case {
        std::vector<int> units;
        int expected;
    };
    const Case cases[] = {
        {{kCannon, kBasic, kUnit1, kUnit2, kUnit3}, 20 + 4},
        {{kCannon, kBasic, kUnit1}, 20 - 2},
        {{kCannon, kBasic, kUnit1, kUnit2}, 20 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units.size());
        TearDown();
        SetUp();
        setBattleValues({{"BTL_LEAGUE1_BALL", 20},
                         {"ADD_COST_LEAGUE_1VS1_PLUS", 4},
                         {"ADD_COST_LEAGUE_1VS1_MINUS", -2},
                         {"ADD_COST_LEAGUE_1VS1_EQUAL", 1}});
        ASSERT_TRUE(master()->mMasterLeagueArray.initWithJsonText(
            "{\"ParamArray\":[{\"id\":0,\"ballBaseUnitCount\":0},{\"id\":1,\"ballBaseUnitCount\":3}]}"));
        room->setBattleMode(Battle::BattleMode::League);
        DataBase::UserInfo* user = addUser(kUserA, DataBase::TEAM_INDEX_A, c.units);
        user->leagueClass = 1;
        room->setCostParameterToUserInfo(*user, *world);
        EXPECT_EQ(user->maxCost, c.expected);
    }
}

}  // namespace
}  // namespace readytest
