// The grab that takes up to two enemy units in place of a shot.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Simulation/Kinds/ChrParamWyvern.h"
#include "KindFixture.h"

namespace {

using BtlServer::ChrParamWyvern;
using kindtest::KindFixture;
using Lines = std::vector<std::string>;

constexpr int kWyvern = 2600;
constexpr int kGrabProof = 402;

class GrabTest : public KindFixture {
protected:
    void SetUp() override {
        KindFixture::SetUp();
        // The record allows five uses. Its 6 and 4 add up to the 10 frames for which the wyvern
        // and the grabbed units are held below, and after the first 6 of them the reserved units
        // become children.
        useKinds({{kWyvern, 26,
                   "\"nskillWhen\":3,\"nskillPercent\":100,\"nskillCount\":5,\"nskillParam1\":6,\"nskillParam2\":4"},
                  {kGrabProof, 4, "", "\"antiGrabPer\":100"}});
        wyvern = static_cast<ChrParamWyvern*>(place(kUserA, kWyvern, IXYH(10, 5, 0)));
    }
    bool grab(const std::vector<unsigned>& targets) {
        return wyvern->think_UseSkillWithShootCancel(wyvern->getUnitInfo(), targets);
    }
    ChrParamWyvern* wyvern = nullptr;
};

TEST_F(GrabTest, TwoUnitsAreTakenAsChildrenWithConnectIndexesOneAndTwo) {
    BtlServer::ChrParam* a = placeEnemy(kTarget, 12, 5);
    BtlServer::ChrParam* b = placeEnemy(kTarget, 13, 5);
    ASSERT_TRUE(grab({a->getChrID(), b->getChrID()}));
    EXPECT_EQ(wyvern->childReserve, (std::vector<unsigned>{a->getChrID(), b->getChrID()}));
    EXPECT_EQ(wyvern->thinkWaitFrame, 10);
    EXPECT_EQ(wyvern->invincibleFrame, 10);
    EXPECT_EQ(a->thinkWaitFrame, 10) << "the grabbed are held as long";
    EXPECT_EQ(wyvern->skillCount, 4);
    frames(6);
    EXPECT_TRUE(wyvern->childReserve.empty());
    EXPECT_EQ(a->getParentChrID(), wyvern->getChrID());
    EXPECT_EQ(b->getParentChrID(), wyvern->getChrID());
    EXPECT_EQ(wyvern->getParentConnectIndex(a->getChrID()), 1);
    EXPECT_EQ(wyvern->getParentConnectIndex(b->getChrID()), 2);
    // Children count from 1, so 0 is left for a unit that is not a child, here the wyvern itself.
    EXPECT_EQ(wyvern->getParentConnectIndex(wyvern->getChrID()), 0);
    EXPECT_FALSE(grab({a->getChrID()})) << "a parent grabs no more";
}

TEST_F(GrabTest, OnlyTheFirstTwoTargetsAreConsideredAndAFailedGrabStillSpendsAUse) {
    BtlServer::ChrParam* proof = placeEnemy(kGrabProof, 12, 5);
    BtlServer::ChrParam* second = placeEnemy(kTarget, 13, 5);
    BtlServer::ChrParam* third = placeEnemy(kTarget, 14, 5);
    // The grab-proof unit uses up one of the two places looked at. The third target is therefore
    // not taken, although the reserve still has room for one more.
    ASSERT_TRUE(grab({proof->getChrID(), second->getChrID(), third->getChrID()}));
    EXPECT_EQ(wyvern->childReserve, (std::vector<unsigned>{second->getChrID()}));
    EXPECT_EQ(wyvern->skillCount, 4);

    // Builds the fixture anew and points wyvern at a fresh unit with all five uses, so the 4
    // checked below is the cost of the failed grab alone.
    SetUp();
    BtlServer::ChrParam* onlyProof = placeEnemy(kGrabProof, 12, 5);
    BtlServer::ChrParam* beyond = placeEnemy(kTarget, 14, 5);
    // Naming the proof unit twice fills both places, so the grabbable unit in third place is not
    // reached.
    EXPECT_FALSE(grab({onlyProof->getChrID(), onlyProof->getChrID(), beyond->getChrID()}));
    EXPECT_EQ(wyvern->skillCount, 4) << "the use is spent";
    EXPECT_TRUE(wyvern->childReserve.empty());
    EXPECT_EQ(wyvern->skillWaitFrame, 0);
}

TEST_F(GrabTest, AReserveRefusesARepeatAndAThirdChild) {
    EXPECT_TRUE(wyvern->addChildRsv(7));
    EXPECT_FALSE(wyvern->addChildRsv(7));
    // Made-up ids fill both child places without a real grab. They are cleared again at the end so
    // that they do not outlive the check.
    wyvern->children = {1, 2};
    EXPECT_FALSE(wyvern->addChildRsv(8));
    wyvern->children.clear();
}

}  // namespace
