// The fox change: the change at the summon and by the skill, the changed
// unit's hit points and bonuses, and its ends by time, by a deadly hit, by a
// guarded shot and by a resume, each giving back a new fox that is never
// counted among the defeated.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Simulation/Kinds/ChrParamFox.h"
#include "Battle/Simulation/Kinds/DamageFloorOniBeans.h"
#include "Battle/Simulation/UserInfo.h"
#include "KindFixture.h"

namespace {

using BtlServer::ChrParam;
using BtlServer::ChrParamFox;
using kindtest::KindFixture;
using Lines = std::vector<std::string>;

constexpr int kFox = 7800;
// What the user's foxes change into, and the unit of a user without a choice.
constexpr int kForm = 5000;
constexpr int kDefaultForm = ChrParamFox::kDefaultFoxUnitID;

class FoxChangeTest : public KindFixture {
protected:
    // The record's values reappear in the tests: 800 is the changed unit's maximum hit points, 150
    // and 50 are its attack and defence percentages, 20 its time in frames, 3 the skill uses and 5
    // the post wait. guardShots turns the ending by guarded shots on (1) or off (0).
    void fieldFox(int startFrame = 8, int guardShots = 1) {
        useKinds({{kFox, 78,
                   "\"nskillWhen\":8,\"nskillPercent\":100,\"nskillCount\":3,\"nskillFrame\":20,"
                   "\"nskillPostWaitFrame\":5,\"nskillParam1\":800,\"nskillParam2\":150,\"nskillParam3\":50,"
                   "\"nskillStartFrame\":" +
                       std::to_string(startFrame) + ",\"nskillParam4\":" + std::to_string(guardShots)},
                  {kForm, 0},
                  {kDefaultForm, 0}});
        // Round base values make the results easy to work out: 1000 is the most hit points a
        // returning fox can have, and the form's attack and defence are the bases of its bonuses.
        info(kUserA, kFox)->overwriteMaxHp(1000);
        info(kUserA, kForm)->overwriteAtk(1000);
        info(kUserA, kForm)->overwriteDef(400);
        users.GetUserInfo(kUserA)->foxUnitID = kForm;
    }
    // A fox summoned by its player, as the room hands it over; its changed form.
    ChrParam* summonFox(int hp = 600) {
        // The order matters. The hit points are set before initAfterSummonUnit because the change
        // happens inside that call and puts them aside, and the ID is noted first because the fox
        // leaves in the same call.
        ChrParam* fox = place(kUserA, kFox, IXYH(10, 5, 0));
        fox->hp = hp;
        foxID = fox->getChrID();
        fox->initAfterSummonUnit(*info(kUserA, kFox));
        collect();
        return changedUnit();
    }
    // Looks for the user's chosen form first and then the default one; null means that no change
    // took place.
    ChrParam* changedUnit() const { return unitOf(kForm) ? unitOf(kForm) : unitOf(kDefaultForm); }
    // The live unit of that unit ID, if any.
    ChrParam* unitOf(int unitID) const {
        std::vector<unsigned> ids;
        world->getChrIDOfAllObject(ids);
        for (unsigned id : ids) {
            ChrParam* chr = world->getChrParam(id);
            // A unit that is leaving can still be found in the world for a while. Skipping those
            // marked for erasure keeps the old fox from being taken for the new one.
            if (chr && chr->unitID == unitID && !chr->isEnableErase()) return chr;
        }
        return nullptr;
    }
    // The change removes one unit and makes another in both directions. Neither removal may count
    // as a defeat for either team.
    void expectNoDefeats() const {
        EXPECT_EQ(world->getDefeatUnitCount(DataBase::TEAM_INDEX_A), 0);
        EXPECT_EQ(world->getDefeatUnitCount(DataBase::TEAM_INDEX_B), 0);
    }
    unsigned foxID = 0;
};

TEST_F(FoxChangeTest, ASummonedFoxChangesAtOnceAndComesBackWhenTheTimeRunsOut) {
    fieldFox();
    ChrParam* changed = summonFox(600);
    ASSERT_NE(changed, nullptr);
    const unsigned changedID = changed->getChrID();
    // back() picks the latest creation. The 1 after the form's ID marks a change at the summon; a
    // change by the skill has 0 in that place.
    EXPECT_EQ(commandLines("cteUS", 0).back().substr(commandLines("cteUS", 0).back().find(" cteUS")),
              " cteUS 2 5000 1 800 0");
    EXPECT_EQ(skillSteps(78, 0).back().substr(skillSteps(78, 0).back().find(" nskl")),
              " nskl 78 1 1 " + std::to_string(changedID));
    EXPECT_TRUE(world->getObject(foxID) == nullptr || world->getChrParam(foxID)->isEnableErase());
    EXPECT_EQ(changed->getMaxHp(), 800) << "the record's maximum while changed";
    EXPECT_EQ(changed->hp, 800);
    // Attack 1000 at 150 percent adds half of it, 1000 * (150 - 100) / 100 = 500. Defence 400 at
    // 50 percent gives 400 * (50 - 100) / 100 = -200.
    EXPECT_EQ(changed->plsAtk, 500);
    EXPECT_EQ(changed->plsDef, -200);
    EXPECT_EQ(changed->madeChrID, foxID);
    EXPECT_EQ(changed->madeUnitID, kFox);
    EXPECT_EQ(changed->foxFrame, 20);
    EXPECT_EQ(changed->getMyIPos(), IXYH(10, 5, 0));

    ChrParam* fox = nullptr;
    // Stops on the very frame the fox returns, so its post wait of 5 is read before any thinking
    // counts it down. The limit of 100 is well above the change's 20 frames.
    for (int i = 0; i < 100 && !fox; ++i) {
        frame();
        fox = unitOf(kFox);
    }
    ASSERT_NE(fox, nullptr) << "the fox came back";
    EXPECT_NE(fox->getChrID(), foxID) << "a new chr ID";
    EXPECT_TRUE(world->getChrParam(changedID) == nullptr || world->getChrParam(changedID)->isEnableErase());
    // The fox gets back its own 600, not the 800 its form had. The summon's change also costs no
    // skill use, so the count is still the full 3.
    EXPECT_EQ(fox->hp, 600) << "the hit points it changed with";
    EXPECT_EQ(fox->skillCount, 3) << "the skill uses it put aside";
    EXPECT_EQ(static_cast<ChrParamFox*>(fox)->foxUnitID, kForm);
    EXPECT_EQ(fox->thinkWaitFrame, 5);
    const Lines created = commandLines("cteUS", 0);
    EXPECT_EQ(created.back().substr(created.back().find(" cteUS")), " cteUS 3 7800 600 0 0");
    const Lines steps = skillSteps(78, 0);
    EXPECT_EQ(steps.back().substr(steps.back().find(" nskl")), " nskl 78 2 " + std::to_string(changedID) + " 0");
    expectNoDefeats();
}

TEST_F(FoxChangeTest, HitPointsAboveTheNewMaximumAreNotCarried) {
    fieldFox();
    ChrParam* changed = summonFox(600);
    // 5000 is more than the fox's maximum of 1000. The value is then dropped rather than cut down:
    // the creation line carries 0 where 600 stood before, and the fox starts with its full 1000.
    changed->foxBaseHp = 5000;
    changed->restartInitSystem();
    collect();
    ChrParam* fox = unitOf(kFox);
    ASSERT_NE(fox, nullptr) << "a resume ends the change at once";
    EXPECT_EQ(fox->hp, 1000);
    const Lines created = commandLines("cteUS", 0);
    EXPECT_EQ(created.back().substr(created.back().find(" cteUS")), " cteUS 3 7800 0 0 0");
}

TEST_F(FoxChangeTest, ADeadlyHitGivesTheFoxBackAndDefeatsNobody) {
    fieldFox();
    ChrParam* changed = summonFox(600);
    const unsigned changedID = changed->getChrID();
    // Protection from the change is cleared first, or the hit might not count. The hit is then 800
    // + 500 = 1300 against 800 hit points.
    changed->invincibleFrame = 0;
    changed->damageWithDmgType(changed->hp + 500, Battle::DMG_TYPE_NORMAL, false, 0, 0, true);
    collect();
    EXPECT_EQ(changed->hp, 1) << "it keeps a point for the damage notice";
    EXPECT_EQ(damageOf(changedID).size(), 1u);
    ChrParam* fox = unitOf(kFox);
    ASSERT_NE(fox, nullptr);
    EXPECT_EQ(fox->hp, 600);
    expectNoDefeats();
}

TEST_F(FoxChangeTest, GuardedShotsEndTheChangeAfterTheirDamageAndOtherShotsDoNot) {
    struct Case {
        int guard;
        int bullet;
        bool ends;
    };
    // With the guard on, bullets 2 and 42 end the change and bullet 1 does not; with the guard
    // off, even bullet 2 leaves the form in place.
    const Case cases[] = {{1, 2, true}, {1, 42, true}, {1, 1, false}, {0, 2, false}};
    for (const Case& c : cases) {
        fieldFox(8, c.guard);
        ChrParam* changed = summonFox(600);
        changed->invincibleFrame = 0;
        // Enough hit points that the shot is not a deadly one.
        changed->hp = 1000000;
        const int before = changed->hp;
        DataBase::PowerParam power;
        // Both the source and the calculated power are set to 20, so the shot has a definite
        // strength without an attacker's record behind it.
        power.source = power.calculated = 20;
        changed->damageByBullet(0, 0, kTarget, c.bullet, power, false);
        collect();
        EXPECT_EQ(unitOf(kFox) != nullptr, c.ends) << c.guard << " " << c.bullet;
        EXPECT_LT(changed->hp, before) << "the shot's damage is taken first";
        EXPECT_EQ(changed->isEnableErase(), c.ends);
    }
}

TEST_F(FoxChangeTest, TheSkillWithAStartOfThreeChangesOnTheNextFrame) {
    fieldFox(3);
    // Placed without initAfterSummonUnit, so the fox does not change at once and has to use its
    // skill itself. Its form is given by hand for the same reason.
    auto* fox = static_cast<ChrParamFox*>(place(kUserA, kFox, IXYH(10, 5, 0)));
    fox->foxUnitID = kForm;
    int chosen = -1;
    for (int i = 0; i < 60 && chosen < 0; ++i) {
        frame();
        if (!skillSteps(78, 0).empty()) chosen = world->getCurrentFrame();
    }
    ASSERT_GE(chosen, 0) << "the fox used its skill while walking";
    EXPECT_EQ(fox->skillCount, 2);
    // The wait covers the start of 3 and the post wait of 5, so 8 frames, and one use is taken
    // from the count of 3 as soon as the skill is chosen.
    EXPECT_EQ(fox->thinkWaitFrame, 3 + 5);
    frame();
    const Lines steps = skillSteps(78, chosen);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0], "0 nskl 78 0 0 0");
    EXPECT_EQ(steps[1].substr(0, steps[1].find(" nskl")), "1");
    // Thirteen characters reach just past the 0 that marks a change by the skill, leaving out the
    // changed unit's ID, which is not known in advance.
    EXPECT_EQ(steps[1].substr(steps[1].find(" nskl"), 13), " nskl 78 1 0 ");
    ChrParam* changed = changedUnit();
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->thinkWaitFrame, 5) << "the post wait; it thinks from the next frame";
    EXPECT_EQ(commandLines("cteUS", chosen).back(), "1 cteUS 2 5000 0 800 0");
}

TEST_F(FoxChangeTest, AFlyingFormGivesBackAFoxOnTheGroundThatWaitsAtLeastTenFrames) {
    fieldFox();
    ChrParam* changed = summonFox(600);
    // The form is lifted to height 3 before it ends. The fox comes back at the same column and row
    // but at height 0, and the fall's wait replaces the post wait of 5, which is shorter.
    changed->setMyPosAndCollision(IXYH(12, 5, 3));
    changed->restartInitSystem();
    ChrParam* fox = unitOf(kFox);
    ASSERT_NE(fox, nullptr);
    EXPECT_EQ(fox->getMyIPos(), IXYH(12, 5, 0));
    EXPECT_EQ(fox->thinkWaitFrame, BattleChr::FOX_CHANGE_FALL_FRAME);
}

TEST_F(FoxChangeTest, AUserWithoutAFoxUnitGivesUnit10000) {
    fieldFox();
    // Zero stands for no choice. The record of kForm is still registered, so a wrong pick would be
    // found by changedUnit and fail the comparison.
    users.GetUserInfo(kUserA)->foxUnitID = 0;
    ChrParam* changed = summonFox(600);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->unitID, kDefaultForm);
}

TEST_F(FoxChangeTest, TheBeansTheFoxCarriesGoToItsFormAndBack) {
    fieldFox();
    // The steps of summonFox are written out here because the beans must be linked to the fox
    // before initAfterSummonUnit changes it.
    ChrParam* fox = place(kUserA, kFox, IXYH(10, 5, 0));
    auto* beans = floorOf<BtlServer::DamageFloorOniBeans>(kUserA, fox, BtlServer::DamageFloorOniBeans::kType);
    ASSERT_NE(beans, nullptr);
    beans->beanState = BtlServer::DamageFloorOniBeans::kCarried;
    beans->carrierChrID = fox->getChrID();
    fox->oniBeansFloorChrID = beans->getChrID();
    fox->initAfterSummonUnit(*info(kUserA, kFox));
    collect();
    ChrParam* changed = changedUnit();
    ASSERT_NE(changed, nullptr);
    // The old carrier must let go of its link as well. Otherwise two units would name the same
    // beans while the beans name only one.
    EXPECT_EQ(fox->oniBeansFloorChrID, 0u);
    EXPECT_EQ(changed->oniBeansFloorChrID, beans->getChrID());
    EXPECT_EQ(beans->carrierChrID, changed->getChrID());
    EXPECT_EQ(skillSteps(0, 0).back().substr(skillSteps(0, 0).back().find(" nskl")),
              " nskl 0 3 1 " + std::to_string(beans->getChrID()));

    // A resume ends the change at once, so the way back is tested without waiting out the time.
    changed->restartInitSystem();
    ChrParam* back = unitOf(kFox);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->oniBeansFloorChrID, beans->getChrID());
    EXPECT_EQ(beans->carrierChrID, back->getChrID());
    EXPECT_EQ(changed->oniBeansFloorChrID, 0u);
}

TEST_F(FoxChangeTest, TheFoxKeepsItsFormAndSkillUsesInItsResumeText) {
    fieldFox();
    auto* fox = static_cast<ChrParamFox*>(place(kUserA, kFox, IXYH(10, 5, 0)));
    fox->foxUnitID = kForm;
    fox->changeSkillUseCount = 2;
    Json::Value saved(Json::objectValue);
    fox->getIndividualParameterToJsonValue(saved);
    // A second fox reads the saved values, and the test sets none of its fields directly, so the
    // form and the count of 2 are those that went through the JSON.
    auto* other = static_cast<ChrParamFox*>(place(kUserA, kFox, IXYH(12, 5, 0)));
    other->setIndividualParameterByJson(saved);
    EXPECT_EQ(other->foxUnitID, kForm);
    EXPECT_EQ(other->changeSkillUseCount, 2);
    EXPECT_EQ(other->carriedThrowCount, 0);
}

}  // namespace
