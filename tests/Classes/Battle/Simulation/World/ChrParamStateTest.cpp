/*
 * Checks how a battle unit, ChrParam, answers questions about its side, power, hit points,
 * equipment, children, duels and event subscribers as its state changes. Tests usually build a
 * unit with the fixture's make or place, write its public fields directly, and compare its answers
 * with the user table record that info returns. Where a change must be announced, the commands
 * held by the host are cleared just before the call and read back by name afterwards. The tests
 * near the end cover the MoveBlock counter and the room's queue of deferred events, which deletes
 * what it is given.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/EventBase.h"
#include "ChrParamTestFixture.h"
#include "Util/JsonValue.h"

namespace {

using BtlServer::ChrParam;

// A unit that records the events it hears and answers with `done`.
class Listener : public ChrParam {
public:
    // The return value decides the subscription: true ends it for this event ID, false keeps it.
    // Only the first parameter is kept, and a later event overwrites it.
    bool OnObjectEvent(BattleChr::ObjectEventID id, const BattleChr::ObjectEventParam& param) override {
        heard.push_back(id);
        firstValue = param.param[0];
        return done;
    }
    std::vector<int> heard;
    // Starts at -1 so that a delivered 0, as deadProc sends, can be told from no event at all.
    int firstValue = -1;
    bool done = false;
};

class ChrParamStateTest : public unittest::ChrParamFixture {
protected:
    // Gives back a raw pointer after handing the unit to the world, and the tests do not delete
    // it. The chrID is the address that subscriptions use, so it is drawn from the world's own
    // counter.
    Listener* addListener(unsigned user, int unit) {
        auto* chr = new Listener();
        chr->setBattleData(world.get());
        chr->setUserID(user);
        chr->setChrID(world->GetNeoChrID());
        chr->unitID = unit;
        // The record is dereferenced unchecked, so the user must already own a unit of this kind;
        // info returns null otherwise.
        chr->initWithUnitInfo(*info(user, unit));
        world->pushBackObject(chr);
        return chr;
    }
};

TEST_F(ChrParamStateTest, ASwitchedUnitReportsTheOtherTeamButKeepsItsOwnOriginalTeam) {
    struct Case {
        unsigned user;
        bool switched;
        bool permanent;
        int team;
        DataBase::CollisionLevel land;
    };
    // Either flag moves the unit to the other team, and both together move it once, not back
    // again: the last row has a unit of user B end on team 1, not 2.
    const Case cases[] = {
        {kUserA, false, false, 1, DataBase::COLLISION_LEVEL_LAND_A},
        {kUserA, true, false, 2, DataBase::COLLISION_LEVEL_LAND_B},
        {kUserA, false, true, 2, DataBase::COLLISION_LEVEL_LAND_B},
        {kUserB, false, false, 2, DataBase::COLLISION_LEVEL_LAND_B},
        {kUserB, true, true, 1, DataBase::COLLISION_LEVEL_LAND_A},
    };
    for (const Case& c : cases) {
        // A new unit for each row keeps the flags and the flying state of one case out of the
        // next.
        ChrParam* chr = make(c.user, kPlain);
        chr->switchSide = c.switched;
        chr->permanentSwitchSide = c.permanent;
        EXPECT_EQ(chr->isSwitchSide(), c.switched || c.permanent);
        EXPECT_EQ(chr->getTeamIndexOfObj(), c.team);
        EXPECT_EQ(chr->getOriginalTeamIndex(), c.user == kUserA ? 1 : 2);
        EXPECT_EQ(chr->getCollisionLevel(), c.land);
        chr->flying = true;
        EXPECT_FALSE(chr->isOnLand());
        // The cast relies on the order of the enum: a team's level for flying units must stay two
        // places after its land level.
        EXPECT_EQ(chr->getCollisionLevel(), static_cast<DataBase::CollisionLevel>(c.land + 2));
    }
    // A user the world does not know has team 0, and a switch does not change that.
    ChrParam* stray = make(kUserA, kPlain);
    stray->setUserID(999);
    stray->switchSide = true;
    EXPECT_EQ(stray->getTeamIndexOfObj(), 0);
    // Team 0 still gets a collision level, the same one as team 2.
    EXPECT_EQ(stray->getCollisionLevel(), DataBase::COLLISION_LEVEL_LAND_B);
    EXPECT_EQ(stray->getUnitInfo(), nullptr);
    // Without a record the maximum falls back to 1 and the attack power to a default PowerParam,
    // so a stray unit can still be queried.
    EXPECT_EQ(stray->getMaxHp(), 1);
    EXPECT_EQ(stray->getPowAtk(), DataBase::PowerParam());
    EXPECT_TRUE(stray->isFine());
}

// The unit's record is kept between queries, but never past a change of the
// table: a replaced user, a record bound to another kind, a removed user, a
// unit of another user.
TEST_F(ChrParamStateTest, TheUnitsRecordFollowsTheUserTable) {
    ChrParam* chr = make(kUserA, kPlain);
    ASSERT_NE(chr, nullptr);
    EXPECT_EQ(chr->getUnitInfo(), info(kUserA, kPlain));
    ASSERT_NE(chr->getMasterUnitParameter(), nullptr);
    EXPECT_EQ(chr->getMasterUnitParameter()->ID, kPlain);

    addUser(kUserA, 1);  // destroys the records the unit found
    // The expected record is looked up again, because the pointer found before the user was
    // replaced no longer leads to a living object.
    EXPECT_EQ(chr->getUnitInfo(), info(kUserA, kPlain));
    EXPECT_EQ(chr->getMasterUnitID(), kPlain);

    // This rebinds the record in place. The object still exists but is no longer of the unit's
    // kind, so a kept pointer has to be checked for its kind as well as for its lifetime.
    ASSERT_TRUE(info(kUserA, kPlain)->setMasterData(kFlyer, 1, 1, master()));
    EXPECT_EQ(info(kUserA, kPlain), nullptr);
    EXPECT_EQ(chr->getUnitInfo(), nullptr) << "no record of the kind any more";
    EXPECT_EQ(chr->getMasterUnitID(), 0);

    // The unit keeps its kind, so changing the user alone is enough to lead it to the other user's
    // record of that kind.
    chr->setUserID(kUserB);
    EXPECT_EQ(chr->getUnitInfo(), info(kUserB, kPlain));
    users.RemoveUser(kUserB);
    EXPECT_EQ(chr->getUnitInfo(), nullptr);
    EXPECT_EQ(chr->getMaxHp(), 1);
}

TEST_F(ChrParamStateTest, ASwitchedUnitSeesItsPositionFromItsOwnSide) {
    ChrParam* large = place(kUserA, kLarge, IXYH(5, 2, 0));
    EXPECT_EQ(large->getOriginalMyIPos(), IXYH(5, 2, 0));
    // Turning the unit round also swaps the cells before and behind it, so its extent enters the
    // mirrored x. A one-cell unit at x 5 would land on 16 - 5 - 1 = 10; the 1 behind and 2 in
    // front make it 9. y and the height stay.
    large->switchSide = true;
    // W + back - x - front - 1 = 16 + 1 - 5 - 2 - 1.
    EXPECT_EQ(large->getOriginalMyIPos(), IXYH(9, 2, 0));
}

// Each blocking field goes back to its free value before the next is set, so each refusal has one
// cause. The cannon is refused by its unit ID, with no field set.
TEST_F(ChrParamStateTest, OnlyAFreeUnitWritesItsCollision) {
    ChrParam* chr = make(kUserA, kPlain);
    EXPECT_TRUE(chr->isEnableWriteCollition());
    chr->thinkSpecial = true;
    EXPECT_FALSE(chr->isEnableWriteCollition());
    chr->thinkSpecial = false;
    chr->duelPartnerChrID = 5;
    EXPECT_FALSE(chr->isEnableWriteCollition());
    chr->duelPartnerChrID = 0;
    chr->heldState = 1;
    EXPECT_FALSE(chr->isEnableWriteCollition());
    chr->heldState = 0;
    EXPECT_TRUE(chr->isEnableWriteCollition());
    EXPECT_FALSE(make(kUserA, BattleData::kCannonUnitID)->isEnableWriteCollition());
}

TEST_F(ChrParamStateTest, AttackDefenceAndHitPointsAddTheBonusesAndFollowTheConditionsAndTheSideRatio) {
    ChrParam* chr = make(kUserA, kPlain);
    const DataBase::UnitInfo* record = info(kUserA, kPlain);
    // The plain values are read from the record itself, which the bonuses written to the unit
    // below do not alter.
    const DataBase::PowerParam base = record->getPowAtk();
    const int def = record->getPowDef();
    const int hp = record->getMaxHp();

    chr->plsAtk = 100;
    chr->summonAtkBonus = 20;
    chr->plsDef = 50;
    chr->summonDefBonus = 5;
    chr->plsMaxHp = 300;
    chr->summonHpBonus = 7;
    // Bonuses go into the calculated part only: 100 + 20 = 120 is added there, while the source
    // stays as the record has it.
    EXPECT_EQ(chr->getPowAtk().source, base.source);
    EXPECT_EQ(chr->getPowAtk().calculated, base.calculated + 120);
    EXPECT_EQ(chr->getPowDef(), def + 55);
    EXPECT_EQ(chr->getMaxHp(), hp + 307);

    chr->cond14AtkRatio = 0.5f;
    chr->cond14DefRatio = 0.25f;
    chr->defDownRatio = 0.1f;
    // One condition brings in two ratios, 0.5 for attack and 0.25 for defence.
    chr->condition.append(DataBase::CONDITION_DEFENCE_ATTACK_DOWN);
    DataBase::PowerParam halved = base;
    // The bonuses are added before scaling, so they are halved too. Scaling first would leave the
    // full 120 on top of half the base.
    halved.calculated += 120;
    halved.scaleFloat(0.5f);
    EXPECT_EQ(chr->getPowAtk(), halved);
    // Fractions round up. With a record defence of 100, for example, (100 + 55) * 0.25 = 38.75
    // gives 39.
    EXPECT_EQ(chr->getPowDef(), static_cast<int>(std::ceil((def + 55) * 0.25f)));
    // Defence down wins over condition 14 (appending it ends the other).
    chr->condition.append(DataBase::CONDITION_DEFENCE_DOWN);
    EXPECT_EQ(chr->getPowDef(), static_cast<int>(std::ceil((def + 55) * 0.1f)));
    // The conditions must be gone before the side ratios are checked, or their own ratios would
    // mix into the results.
    chr->condition.removeAll();

    // These ratios are offsets from 1, not factors: 0.5 raises attack to 1.5 times and -0.5 lowers
    // defence to half.
    world->switchSideAtkPowRatio = 0.5f;
    world->switchSideDefPowRatio = -0.5f;
    EXPECT_EQ(chr->getPowDef(), def + 55) << "not switched";
    chr->switchSide = true;
    DataBase::PowerParam raised = base;
    raised.calculated += 120;
    raised.scaleFloat(1.5f);
    EXPECT_EQ(chr->getPowAtk(), raised);
    EXPECT_EQ(chr->getPowDef(), static_cast<int>(std::ceil((def + 55) * 0.5f)));
    // switchSide is still true here, so the permanent flag cancels the ratio even when both flags
    // are set.
    chr->permanentSwitchSide = true;
    EXPECT_EQ(chr->getPowDef(), def + 55) << "a permanent switch takes no ratio";

    chr->foxFrame = 30;
    // While the fox form runs, its maximum replaces the whole sum, bonuses included. A value of 0
    // counts as not set and brings back the record's hit points plus 307.
    chr->foxMaxHp = 90000;
    EXPECT_EQ(chr->getMaxHp(), 90000);
    chr->foxMaxHp = 0;
    EXPECT_EQ(chr->getMaxHp(), hp + 307);
}

TEST_F(ChrParamStateTest, AUnitIsATargetUnlessHeldCarriedDuellingErasedOrInASpecialHold) {
    ChrParam* chr = make(kUserA, kPlain);
    EXPECT_TRUE(chr->isTargetOfAttack(0));
    // The fields are grouped by type because a pointer to member fixes the type of its field. Each
    // loop sets one field, expects a refusal and restores it, so a new blocking field only needs
    // an entry in the matching array.
    int32_t ChrParam::*ints[] = {&ChrParam::heldState};
    uint32_t ChrParam::*ids[] = {&ChrParam::duelPartnerChrID, &ChrParam::parentChrID};
    bool ChrParam::*flags[] = {&ChrParam::thinkSpecial, &ChrParam::eraseFlag};
    for (auto m : ints) {
        chr->*m = 1;
        EXPECT_FALSE(chr->isTargetOfAttack(0));
        chr->*m = 0;
    }
    for (auto m : ids) {
        chr->*m = 9;
        EXPECT_FALSE(chr->isTargetOfAttack(0));
        chr->*m = 0;
    }
    for (auto m : flags) {
        chr->*m = true;
        EXPECT_FALSE(chr->isTargetOfAttack(0));
        chr->*m = false;
    }
    EXPECT_TRUE(chr->isTargetOfAttack(0));
    EXPECT_FALSE(make(kUserA, BattleData::kCannonUnitID)->isTargetOfAttack(0));

    // A fairy heals the hurt, and the unhurt only without the speed-up.
    EXPECT_TRUE(chr->isTargetOfFairy());
    chr->condition.append(DataBase::CONDITION_SPEED_UP, 50);
    EXPECT_FALSE(chr->isTargetOfFairy());
    // The speed-up still lies on the unit, so one lost hit point is enough to outweigh it.
    chr->hp -= 1;
    EXPECT_TRUE(chr->isTargetOfFairy());
    // The special hold is checked as well, and refuses even a hurt unit.
    chr->thinkSpecial = true;
    EXPECT_FALSE(chr->isTargetOfFairy());
}

TEST_F(ChrParamStateTest, TheCentreAddsTheDrawOffsetAndFloatingNeedsALandMoverThatShrugsOffQuakes) {
    ChrParam* flyer = place(kUserA, kFlyer, IXYH(3, 2, 0));
    const FXYH centre = flyer->getCenterMyFXYH();
    // Half a cell takes x 3 and y 2 to 3.5 and 2.5, as with the stray unit below. The rest, 0.25
    // on x, -0.5 on y and 1 on the height, is what the unit's record adds.
    EXPECT_FLOAT_EQ(centre.x, 3.75f);
    EXPECT_FLOAT_EQ(centre.y, 2.0f);
    EXPECT_FLOAT_EQ(centre.h, 1.0f);
    EXPECT_FLOAT_EQ(flyer->getCenterFPosY(), 2.0f);
    EXPECT_FALSE(flyer->isFloating()) << "it moves in the sky";
    EXPECT_TRUE(make(kUserA, kLarge)->isFloating());
    EXPECT_FALSE(make(kUserA, kPlain)->isFloating());

    ChrParam* stray = place(kUserA, kPlain, IXYH(5, 1, 2));
    // An unknown user leaves the unit without a record, so its centre is just its cell plus half a
    // cell on x and y, with the height unchanged.
    stray->setUserID(999);
    const FXYH plain = stray->getCenterMyFXYH();
    EXPECT_FLOAT_EQ(plain.x, 5.5f);
    EXPECT_FLOAT_EQ(plain.y, 1.5f);
    EXPECT_FLOAT_EQ(plain.h, 2.0f);
    EXPECT_EQ(stray->getModelIndex(), _code4C());
    stray->setModelIndex("ABCD");
    EXPECT_EQ(stray->getModelIndex(), _code4C("ABCD"));
    EXPECT_FALSE(stray->isMCode("ABCD")) << "the record's code, not the override";
}

TEST_F(ChrParamStateTest, AFineUnitIsAliveUnhurtAndFreeOfBadConditions) {
    ChrParam* chr = make(kUserA, kPlain);
    EXPECT_TRUE(chr->isFine());
    chr->hp -= 1;
    EXPECT_FALSE(chr->isFine());
    // Restores full hit points so that the poison alone decides the next check.
    chr->hp = chr->getMaxHp();
    chr->condition.append(DataBase::CONDITION_POISON, 100);
    EXPECT_FALSE(chr->isFine());
    // Nothing removes the poison explicitly, so this append has to end it for the unit to be fine
    // again.
    chr->condition.append(DataBase::CONDITION_ATTACK_UP, 100);
    EXPECT_TRUE(chr->isFine()) << "a good condition is fine";
    chr->eraseFlag = true;
    EXPECT_FALSE(chr->isFine());
    EXPECT_TRUE(chr->isEnableErase());
}

TEST_F(ChrParamStateTest, EquipmentKeepsOneItemPerPositionInOrder) {
    ChrParam* chr = make(kUserA, kPlain);
    // Empties the list first, so that the counts and slots below depend on these four calls alone.
    chr->clearEquipment();
    chr->addEquipment("Main", 1);
    chr->addEquipment("Body", 2);
    chr->addEquipment("Head", 3);
    // The position is already taken, so the old item goes and the new one is appended. The order
    // becomes Body 2, Head 3, Main 4.
    chr->addEquipment("Main", 4);
    ASSERT_EQ(chr->getEquipCount(), 3);
    EXPECT_EQ(chr->getEquipment(0)->position, static_cast<int32_t>(_code4C("Body").getValue()));
    EXPECT_EQ(chr->getEquipment(2)->index, 4) << "a replaced item goes to the end";
    // This returns the index stored with the item, 4, and not its slot in the list, which is 2. A
    // position with no item gives 0.
    EXPECT_EQ(chr->getEquipmentIndex("Main"), 4);
    chr->eraseEquipment("Body");
    EXPECT_EQ(chr->getEquipCount(), 2);
    // The later items close the gap, so slots are not stable across an erase: Head moves from slot
    // 1 to slot 0.
    EXPECT_EQ(chr->getEquipment(0)->index, 3);
    EXPECT_EQ(chr->getEquipmentIndex("Body"), 0);
    chr->eraseEquipment("Face");
    EXPECT_EQ(chr->getEquipCount(), 2);
    // Two items are left, so slot 2 is the first one past the end. Slots out of range give null on
    // both sides.
    EXPECT_EQ(chr->getEquipment(2), nullptr);
    EXPECT_EQ(chr->getEquipment(-1), nullptr);
    chr->clearEquipment();
    EXPECT_EQ(chr->getEquipCount(), 0);
}

TEST_F(ChrParamStateTest, AParentCarriesAtMostTwoDifferentChildren) {
    ChrParam* parent = place(kUserA, kPlain, IXYH(3, 3, 0));
    ChrParam* a = place(kUserA, kPlain, IXYH(4, 3, 0));
    ChrParam* b = place(kUserA, kPlain, IXYH(5, 3, 0));
    ChrParam* c = place(kUserA, kPlain, IXYH(6, 3, 0));
    EXPECT_TRUE(parent->addChildList(a->getChrID()));
    // There is still room for a second child here, so the refusal comes from the repeated ID and
    // not from the limit.
    EXPECT_FALSE(parent->addChildList(a->getChrID())) << "the same child twice";
    EXPECT_TRUE(parent->addChildList(b->getChrID()));
    EXPECT_FALSE(parent->addChildList(c->getChrID())) << "a third child";
    EXPECT_TRUE(parent->isParent());
    parent->removeChildList(a->getChrID());
    EXPECT_EQ(parent->getChildren(), std::vector<unsigned>{b->getChrID()});
    parent->clearChildList();
    EXPECT_FALSE(parent->isParent());
}

TEST_F(ChrParamStateTest, SetParentLinksBothSidesLandsTheChildAndReleasingAnnouncesIt) {
    ChrParam* parent = place(kUserA, kPlain, IXYH(3, 3, 0));
    ChrParam* other = place(kUserA, kPlain, IXYH(8, 3, 0));
    // Placed at height 2 so that landing shows as a change to height 0.
    ChrParam* child = place(kUserA, kPlain, IXYH(4, 3, 2));

    EXPECT_FALSE(child->setParent(4242, false)) << "no such parent";
    EXPECT_EQ(child->getParentChrID(), 0u);

    ASSERT_TRUE(child->setParent(parent->getChrID(), true));
    EXPECT_EQ(child->getParentChrID(), parent->getChrID());
    EXPECT_EQ(parent->getChildren(), std::vector<unsigned>{child->getChrID()});
    EXPECT_EQ(child->getMyIPos().h, 0);
    EXPECT_TRUE(child->isChileOfOtherChrParam());
    // Height 1 on this cell counts as standing on the castle wall once the child is released, as
    // checked at the end, so here the parent alone makes the difference.
    child->setMyPosAndCollision(IXYH(4, 3, 1));
    EXPECT_FALSE(child->isOnCastleWall()) << "a carried child is not on the wall";

    // Moving over with detach leaves the old parent's list.
    ASSERT_TRUE(child->setParent(other->getChrID(), true));
    EXPECT_FALSE(parent->isParent());
    EXPECT_EQ(other->getChildren(), std::vector<unsigned>{child->getChrID()});

    // The links made above must not be counted; what follows looks for the single command that the
    // release sends, with parent 0.
    host.clearSentServerCmds();
    other->removeAllChild();
    EXPECT_FALSE(other->isParent());
    EXPECT_EQ(child->getParentChrID(), 0u);
    const std::vector<Json::Value> sent = host.getSentServerCmds("setParent");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Util::JsonValue::getUInt(sent[0], "chrID"), child->getChrID());
    EXPECT_EQ(Util::JsonValue::getUInt(sent[0], "pnt"), 0u);
    EXPECT_EQ(Util::JsonValue::getInt(sent[0], "idx"), 0);

    child->setMyPosAndCollision(IXYH(4, 3, 1));
    EXPECT_TRUE(child->isOnCastleWall());
    child->flying = true;
    EXPECT_FALSE(child->isOnCastleWall());
}

TEST_F(ChrParamStateTest, TakingUpAChildClearsItsCellsConditionsAndActions) {
    ChrParam* parent = place(kUserA, kPlain, IXYH(3, 3, 0));
    ChrParam* child = place(kUserA, kPlain, IXYH(4, 3, 0));
    // Each value set here differs from its cleared state, so that a reset which is left out shows
    // up below.
    child->condition.append(DataBase::CONDITION_SLOW, 100);
    child->attackHitFrame = 5;
    child->shotFrame = 6;
    child->skillWaitFrame = 7;
    child->gravityFloorChrID = 99;
    host.clearSentServerCmds();

    // The second argument is the child's place and is sent on as idx. Linking, leaving the
    // collision map, dropping conditions and actions, and the announcement all follow from this
    // one call.
    parent->eventSetChild(child, 1);
    EXPECT_EQ(child->getParentChrID(), parent->getChrID());
    EXPECT_FALSE(world->getCollision().isWritten(child->getChrID()));
    EXPECT_FALSE(child->condition.isEffective(DataBase::CONDITION_SLOW));
    EXPECT_EQ(child->attackHitFrame, 0);
    EXPECT_EQ(child->shotFrame, 0);
    EXPECT_EQ(child->skillWaitFrame, 0);
    EXPECT_EQ(child->gravityFloorChrID, 0u);
    const std::vector<Json::Value> sent = host.getSentServerCmds("setParent");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Util::JsonValue::getUInt(sent[0], "chrID"), child->getChrID());
    EXPECT_EQ(Util::JsonValue::getUInt(sent[0], "pnt"), parent->getChrID());
    EXPECT_EQ(Util::JsonValue::getInt(sent[0], "idx"), 1);

    // A child that already has a parent, or refuses to be a target, is left alone.
    ChrParam* second = place(kUserA, kPlain, IXYH(6, 3, 0));
    ChrParam* other = place(kUserA, kPlain, IXYH(7, 3, 0));
    // The first parent wins: the call changes nothing instead of moving the child over.
    other->eventSetChild(child, 0);
    EXPECT_EQ(child->getParentChrID(), parent->getChrID());
    second->thinkSpecial = true;
    other->eventSetChild(second, 0);
    EXPECT_EQ(second->getParentChrID(), 0u);
    EXPECT_FALSE(other->isParent());
}

TEST_F(ChrParamStateTest, ObjectEventsReachTheirSubscribersUntilTheyAreDone) {
    ChrParam* unit = make(kUserA, kPlain);
    Listener* stays = addListener(kUserA, kPlain);
    Listener* once = addListener(kUserB, kPlain);
    once->done = true;

    unit->addObjectEventID(stays->getChrID(), BattleChr::OBJECT_EVENT_CANCEL_ALL_ACTION);
    unit->addObjectEventID(stays->getChrID(), BattleChr::OBJECT_EVENT_DEAD);
    unit->addObjectEventID(once->getChrID(), BattleChr::OBJECT_EVENT_CANCEL_ALL_ACTION);
    // A subscriber has one entry that holds its event IDs. Asking again returns that entry, so
    // three subscriptions from two listeners make two entries.
    EXPECT_EQ(unit->addObjectEvent(stays->getChrID()), unit->getObjectEvent(stays->getChrID()));
    EXPECT_EQ(unit->getObjectEvents().size(), 2u);

    // The event has ID 1 and carries the cancel type, 14 here, as its first value. The listener
    // that answers true loses this ID, and with it its entry, since it had no other.
    unit->cancelAllAction(BtlServer::CANCEL_TYPE_SET_CHILD);
    EXPECT_EQ(stays->heard, std::vector<int>{1});
    EXPECT_EQ(stays->firstValue, 14) << "the cancel type";
    EXPECT_EQ(once->heard, std::vector<int>{1});
    EXPECT_EQ(unit->getObjectEvent(once->getChrID()), nullptr) << "its only event ended";

    unit->cancelAllAction(BtlServer::CANCEL_TYPE_NONE);
    EXPECT_EQ(once->heard.size(), 1u);
    EXPECT_EQ(stays->heard.size(), 2u);

    // A subscriber the world no longer has is dropped when its event runs.
    unit->addObjectEventID(777, BattleChr::OBJECT_EVENT_WALK);
    // No living listener has asked for the walk event, so the values passed do not matter; running
    // it is what uncovers the dead subscriber.
    unit->runObjectEvent(BattleChr::OBJECT_EVENT_WALK, BattleChr::ObjectEventParam(1, 0, 0, 20));
    EXPECT_EQ(unit->getObjectEvent(777), nullptr);

    // One of two IDs goes, so the entry must stay. Removing the last ID takes the entry with it,
    // and removeObjectEvent drops the entry whatever IDs it still holds.
    unit->removeObjectEventID(stays->getChrID(), BattleChr::OBJECT_EVENT_CANCEL_ALL_ACTION);
    ASSERT_NE(unit->getObjectEvent(stays->getChrID()), nullptr);
    unit->removeObjectEventID(stays->getChrID(), BattleChr::OBJECT_EVENT_DEAD);
    EXPECT_EQ(unit->getObjectEvent(stays->getChrID()), nullptr) << "its last ID went";
    unit->addObjectEventID(stays->getChrID(), BattleChr::OBJECT_EVENT_DEAD);
    unit->removeObjectEvent(stays->getChrID());
    EXPECT_TRUE(unit->getObjectEvents().empty());
}

TEST_F(ChrParamStateTest, DeathMarksTheUnitErasedAndTellsItsSubscribers) {
    ChrParam* unit = make(kUserA, kPlain);
    Listener* watcher = addListener(kUserA, kPlain);
    unit->addObjectEventID(watcher->getChrID(), BattleChr::OBJECT_EVENT_DEAD);
    // The unit is marked for erasing but can still be queried afterwards. The watcher hears event
    // ID 0 with a first value of 0.
    unit->deadProc();
    EXPECT_TRUE(unit->isEnableErase());
    EXPECT_EQ(watcher->heard, std::vector<int>{0});
    EXPECT_EQ(watcher->firstValue, 0);
}

TEST_F(ChrParamStateTest, TheGatChecksFollowTeamsTheBatDebuffAndWhoseDebuffLies) {
    ChrParam* gatA = make(kUserA, kPlain);
    ChrParam* gatB = make(kUserB, kPlain);
    ChrParam* unit = make(kUserB, kPlain);
    struct Case {
        bool bat;
        ChrParam* debuffFrom;
        ChrParam* gat;
        bool pushStop;
        bool noPush;
        bool noStab;
    };
    // The unit belongs to user B, so gatB is on its own team and all three actions are invalid for
    // it. From gatA a push works only while neither debuff lies on the unit, and a stab only while
    // the Gat debuff is gatA's own and the bat debuff is absent.
    const Case cases[] = {
        {false, nullptr, gatA, false, false, true}, {false, nullptr, gatB, true, true, true},
        {false, gatA, gatA, false, true, false},    {false, gatA, gatB, true, true, true},
        {true, gatA, gatA, false, true, true},      {true, nullptr, gatA, false, true, true},
    };
    for (const Case& c : cases) {
        // One unit serves all rows, so the bat debuff is cleared by hand before the setter runs,
        // and no row inherits it.
        unit->debuffBat = false;
        unit->setDebuffBat(c.bat);
        unit->debuffGatsChrID = c.debuffFrom ? c.debuffFrom->getChrID() : 0;
        EXPECT_EQ(unit->isInvalidGatsPushStopCheck(c.gat), c.pushStop);
        EXPECT_EQ(unit->isInvalidGatsPush(c.gat), c.noPush);
        EXPECT_EQ(unit->isInvalidGatsStab(c.gat), c.noStab);
    }
    host.clearSentServerCmds();
    // Besides storing the ID this sends one nskl command. p1 is 2 here and 1 for a badge effect,
    // which tells the two apart.
    unit->setDebuffGats(gatA->getChrID());
    EXPECT_EQ(unit->debuffGatsChrID, gatA->getChrID());
    const std::vector<Json::Value> sent = host.getSentServerCmds("nskl");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Util::JsonValue::getInt(sent[0], "sk"), 0);
    EXPECT_EQ(Util::JsonValue::getInt(sent[0], "p1"), 2);
    EXPECT_EQ(Util::JsonValue::getUInt(sent[0], "p2"), gatA->getChrID());
    EXPECT_FALSE(unit->isTargetNbbHealBall()) << "a Gat debuff lies on it";
    unit->debuffGatsChrID = 0;
    EXPECT_TRUE(unit->isTargetNbbHealBall());
    unit->heldState = 2;
    EXPECT_FALSE(unit->isTargetNbbHealBall());
}

TEST_F(ChrParamStateTest, BadgeEffectsAreAnnouncedOnceAndNotWhileChanged) {
    ChrParam* chr = make(kUserA, kPlain);
    host.clearSentServerCmds();
    chr->foxFrame = 10;
    // While the fox form runs the call neither sends nor marks, so the effect can still be
    // announced later.
    chr->noticeBadgeEffect(2);
    EXPECT_FALSE(chr->badgeNoticed);
    chr->foxFrame = 0;
    chr->noticeBadgeEffect(2);
    EXPECT_TRUE(chr->badgeNoticed);
    // The mark is already set, so rank 3 sends nothing and the command list keeps the one entry
    // for rank 2.
    chr->noticeBadgeEffect(3);
    const std::vector<Json::Value> sent = host.getSentServerCmds("nskl");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Util::JsonValue::getInt(sent[0], "p1"), 1);
    EXPECT_EQ(Util::JsonValue::getInt(sent[0], "p2"), 2);

    ChrParam* plain = make(kUserA, kPlain);
    plain->noticeBadgeEffect(4);
    EXPECT_TRUE(plain->badgeNoticed) << "a rank outside 1 to 3 is only marked";
    EXPECT_EQ(host.getSentServerCmds("nskl").size(), 1u);
}

TEST_F(ChrParamStateTest, TheBadgeRankComesFromTheOwnersBadgeOnThatUnit) {
    struct Case {
        int badgeUnit;
        int rank;
        unsigned owner;
        int expected;
    };
    const Case cases[] = {
        {kPlain, 2, kUserA, 2},   // the owner's badge lifts this unit
        {kFlyer, 2, kUserA, 0},   // it lifts another unit
        {kPlain, 3, kUserB, 0},   // another user's badge
        {kPlain, -1, kUserA, 0},  // reset at the start: no badge
        {-1, -1, kUserA, 0},
    };
    for (const Case& c : cases) {
        // The badge values live in the room, which all rows share, so both users are reset before
        // each one.
        room.setBadgeEffectValues(kUserA, -1, -1);
        room.setBadgeEffectValues(kUserB, -1, -1);
        room.setBadgeEffectValues(c.owner, c.badgeUnit, c.rank);
        ChrParam* chr = make(kUserA, kPlain);
        EXPECT_EQ(chr->getBadgeEffectRank(), c.expected) << c.badgeUnit << " " << c.owner;
        // Cleared after the unit is made, so that the count covers this one notice: one command
        // for a rank above 0, none for 0.
        host.clearSentServerCmds();
        chr->noticeBadgeEffect_in_SummonUnit();
        EXPECT_EQ(host.getSentServerCmds("nskl").size(), c.expected > 0 ? 1u : 0u) << c.badgeUnit << " " << c.owner;
    }
}

TEST_F(ChrParamStateTest, TheFoxFormCountsDownOnlyWhileFreeToAttack) {
    ChrParam* chr = make(kUserA, kPlain);
    // The frame count must be set before initFox, which leaves the hit points alone for a unit
    // that is not changed, as the second unit shows.
    chr->foxFrame = 2;
    chr->initFox(70000, 3000, 10, 20, 5);
    EXPECT_EQ(chr->hp, 70000);
    EXPECT_EQ(chr->plsAtk, 10);
    EXPECT_EQ(chr->plsDef, 20);
    EXPECT_EQ(chr->foxBaseHp, 3000);
    EXPECT_EQ(chr->foxExtra, 5);
    chr->switchSide = true;
    chr->updateFoxFrame();
    EXPECT_EQ(chr->foxFrame, 2) << "a switched unit keeps its form";
    chr->switchSide = false;
    chr->condition.append(DataBase::CONDITION_STONE, 10);
    chr->updateFoxFrame();
    EXPECT_EQ(chr->foxFrame, 2) << "a unit that cannot attack keeps its form";
    chr->condition.removeAll();
    chr->updateFoxFrame();
    EXPECT_EQ(chr->foxFrame, 1);
    // The count goes from 2 to 1 and then straight to -1. 0 is the value of a unit that is not
    // changed, so -1 sets a form that has run out apart from it, and further updates leave it
    // there.
    chr->updateFoxFrame();
    EXPECT_EQ(chr->foxFrame, -1) << "time up";
    chr->updateFoxFrame();
    EXPECT_EQ(chr->foxFrame, -1);

    ChrParam* plain = make(kUserA, kPlain);
    const int hp = plain->hp;
    plain->initFox(70000, 1, 0, 0, 0);
    EXPECT_EQ(plain->hp, hp) << "not changed: hit points stay";
    plain->madeUnitID = kRhino;
    EXPECT_EQ(plain->getFoxUnitInfo(), nullptr) << "no fox unit in the deck";
    // A running form takes its record from madeUnitID; with the count at 0, setting madeUnitID had
    // no effect above.
    plain->foxFrame = 5;
    EXPECT_EQ(plain->getFoxUnitInfo(), info(kUserA, kRhino));
}

TEST_F(ChrParamStateTest, CancellingEndsTheDuelOnBothSides) {
    ChrParam* a = make(kUserA, kPlain);
    ChrParam* b = make(kUserB, kPlain);
    a->duelPartnerChrID = b->getChrID();
    b->duelPartnerChrID = a->getChrID();
    a->attackHitFrame = 3;
    b->shotFrame = 4;
    EXPECT_FALSE(a->isTargetNbbHealBall());
    // Only one side is cancelled, yet the partner loses its link and its pending shot too, so
    // neither is left pointing at a duel that has ended.
    a->cancelAllAction(BtlServer::CANCEL_TYPE_NONE);
    EXPECT_EQ(a->duelPartnerChrID, 0u);
    EXPECT_EQ(b->duelPartnerChrID, 0u);
    EXPECT_EQ(b->shotFrame, 0);
    EXPECT_EQ(a->attackHitFrame, 0);
}

TEST_F(ChrParamStateTest, TheDuelFramesComeFromTheRecordOrFromTheUnitsOwnCounters) {
    ChrParam* chr = make(kUserA, kPlain);
    const DataBase::UnitInfo* record = info(kUserA, kPlain);
    chr->thinkWaitFrame = 33;
    chr->attackHitFrame = 8;
    // Without a record the unit's own counters answer: thinkWaitFrame for the interval and
    // attackHitFrame for the hit. A given record takes precedence over both.
    EXPECT_EQ(chr->getDuelInterval(nullptr), 33);
    EXPECT_EQ(chr->getDuelHitFrame(nullptr), 8);
    EXPECT_EQ(chr->getDuelInterval(record), record->getFrmAtkInter());
    EXPECT_EQ(chr->getDuelHitFrame(record), record->getFrameAtkHit());
}

TEST_F(ChrParamStateTest, TheKnockBackDefaultsToStraightBackAndTheNmkTargetsItsMaker) {
    ChrParam* chr = make(kUserA, kPlain);
    chr->setSkillBrowCell(3);
    EXPECT_EQ(chr->skillBlowCells, 3);
    EXPECT_EQ(chr->skillBlowDir, IXYH(-1, 0, 0));
    chr->setSkillBrowCell(2, IXYH(0, 1, 0));
    EXPECT_EQ(chr->skillBlowDir, IXYH(0, 1, 0));

    EXPECT_EQ(chr->getNmkChildTargetChrID(), chr->getChrID());
    // For this unit ID the target is the unit that made it; any other unit here targets itself.
    chr->unitID = ChrParam::kNmkUnitID;
    chr->madeChrID = 123;
    EXPECT_EQ(chr->getNmkChildTargetChrID(), 123u);
}

TEST(MoveBlockTest, TheSameBlockerCountsUpAndAnotherOneWearsTheBlockDown) {
    struct Step {
        unsigned id;
        unsigned chrID;
        int count;
        int life;
    };
    // The same blocker adds 1 to the count and refills life to 2, while another one takes 1 from
    // life. At life 0 blocker 5 still holds the place, and only the next call with 7 takes over
    // with count 1. An ID of 0 clears the block at once, whatever life is left.
    const Step steps[] = {
        {5, 5, 1, 2}, {5, 5, 2, 2}, {7, 5, 2, 1}, {5, 5, 3, 2}, {7, 5, 3, 1},
        {7, 5, 3, 0}, {7, 7, 1, 2}, {0, 0, 0, 0}, {9, 9, 1, 2},
    };
    // One block is carried through all the steps, so each row depends on the ones before it.
    BtlServer::MoveBlock block;
    for (const Step& s : steps) {
        block.add(s.id);
        EXPECT_EQ(block.chrID, s.chrID) << "after " << s.id;
        EXPECT_EQ(block.count, s.count) << "after " << s.id;
        EXPECT_EQ(block.life, s.life) << "after " << s.id;
    }
}

// Logs its ID when run and the negative when deleted, so one list shows both order and ownership.
// IDs must not be 0, and the log is borrowed, so it has to outlive the event.
class CountingEvent : public BtlServer::EventBase {
public:
    CountingEvent(std::vector<int>* log, int id) : log(log), id(id) {}
    ~CountingEvent() override { log->push_back(-id); }
    void exec(BattleData*) override { log->push_back(id); }
    std::vector<int>* log;
    int id;
};

TEST_F(ChrParamStateTest, DeferredEventsGoToTheRoomOrAreDeletedWithoutOne) {
    std::vector<int> log;
    ChrParam* chr = make(kUserA, kPlain);
    EXPECT_TRUE(chr->pushBackEvent(new CountingEvent(&log, 1)));
    EXPECT_TRUE(chr->pushBackEvent(new CountingEvent(&log, 2)));
    EXPECT_EQ(room.getEventCount(), 2);
    // A null event is ignored and not counted, so execAllEvent does not meet one.
    room.pushBackEvent(nullptr);
    EXPECT_EQ(room.getEventCount(), 2);
    EXPECT_EQ(room.execAllEvent(world.get()), 2);
    // Each event is deleted right after its own run, before the next one starts.
    EXPECT_EQ(log, (std::vector<int>{1, -1, 2, -2}));

    ChrParam loose;
    log.clear();
    // With no battle data set there is no room to queue in, and the event is deleted on the spot
    // without running. The caller gives up the event whether the result is true or false.
    EXPECT_FALSE(loose.pushBackEvent(new CountingEvent(&log, 3)));
    EXPECT_EQ(log, std::vector<int>{-3});
}

TEST(BattleServerFacilitatorTest, AtMostAHundredEventsRunPerCallInOrder) {
    // Declared before the room so that it is destroyed after it: events still queued write to the
    // log when the room deletes them.
    std::vector<int> log;
    BtlServer::BattleServerFacilitator room;
    for (int i = 1; i <= 130; ++i) room.pushBackEvent(new CountingEvent(&log, i));
    // A null battle is fine here because CountingEvent ignores the argument.
    EXPECT_EQ(room.execAllEvent(nullptr), 100);
    EXPECT_EQ(room.getEventCount(), 30);
    ASSERT_EQ(log.size(), 200u);
    // Each event leaves two entries, so the run of event 100 stands at index 2 * 99 = 198 and its
    // deletion at 199.
    EXPECT_EQ(log[198], 100);
    EXPECT_EQ(room.execAllEvent(nullptr), 30);
    EXPECT_EQ(log.back(), -130);
    // Unrun events are deleted with the room.
    log.clear();
    {
        // The inner block ends the room's life before the log is checked.
        BtlServer::BattleServerFacilitator other;
        other.pushBackEvent(new CountingEvent(&log, 5));
    }
    EXPECT_EQ(log, std::vector<int>{-5});
}

}  // namespace
