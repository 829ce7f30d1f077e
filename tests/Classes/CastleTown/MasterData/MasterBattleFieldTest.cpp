// Battle fields with their placement slots and extra tables, and bullets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "MasterDataFixture.h"
#include "Util/Rand.h"

namespace {

using namespace DataBase;
using mastertest::table;

// The tables belong to the shared MasterData object, so each load in a test replaces what the
// previous one put there. Pointers to records should not be used across a reload.
class MasterBattleFieldTest : public mastertest::MasterFixture {
protected:
    MasterBtlFieldArray& fields() { return master()->mMasterBtlFieldArray; }
    MasterBulletArray& bullets() { return master()->mMasterBulletArray; }
    // Both arguments are pasted into the JSON as they are: callers quote their own slot texts, and
    // a non-empty more has to begin with a comma. The check is EXPECT_TRUE because the fatal
    // ASSERT macros only work in functions returning void.
    const MasterBtlField* fieldWithLocs(const std::string& locs, const std::string& more = "") {
        const std::string text = table("{\"id\": 4, \"loc\": [" + locs + "]" + more + "}");
        EXPECT_TRUE(fields().initWithJsonText(text)) << text;
        return fields().getMasterBtlField(4);
    }
};

// A slot text is split at commas into type name, x range, y range, count and three parameters.
// "ICEFAKEBASE,,2-4,3,7,,9" gives type 22, x 0 to 0, y 2 to 4, count 3 and parameters 7, 0 and 9.
// With fewer than three pieces, as in "BASE,3", the whole slot stays empty, and an absent or blank
// count reads as 1.
TEST_F(MasterBattleFieldTest, PlacementSlotsFromTheirTexts) {
    struct Case {
        const char* text;
        // Range ends come out in ascending order: "3-1" becomes 1 to 3 and "5--2" becomes -2 to 5.
        // "4-" has no second end and gives 4 to 4, "-" gives 0 to 0, and a number too large for an
        // int stops at 2147483647.
        int type, xMin, xMax, yMin, yMax, count, p1, p2, p3;
    } cases[] = {
        {"BASE,3-1,5", 1, 1, 3, 5, 5, 1, 0, 0, 0},
        {"BASE,3", 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"", 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"ICEFAKEBASE,,2-4,3,7,,9", 22, 0, 0, 2, 4, 3, 7, 0, 9},
        {"UNKNOWN,1,1", 0, 1, 1, 1, 1, 1, 0, 0, 0},
        {"STREE,6-8,0-4,", 6, 6, 8, 0, 4, 1, 0, 0, 0},
        {"DRAOBJSET,-3,5--2", 18, -3, -3, -2, 5, 1, 0, 0, 0},  // a lone negative number
        {"RNBLK_B,4-,-", 12, 4, 4, 0, 0, 1, 0, 0, 0},
        {"CACTUS,99999999999,x", 2, 2147483647, 2147483647, 0, 0, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const MasterBtlField* field = fieldWithLocs(std::string("\"") + c.text + "\"");
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->getLocType(0), c.type) << c.text;
        EXPECT_EQ(field->getLocRangeX(0), IRange(c.xMin, c.xMax)) << c.text;
        EXPECT_EQ(field->getLocRangeY(0), IRange(c.yMin, c.yMax)) << c.text;
        EXPECT_EQ(field->getLocCount(0), c.count) << c.text;
        EXPECT_EQ(field->getLocParam1(0), c.p1) << c.text;
        EXPECT_EQ(field->getLocParam2(0), c.p2) << c.text;
        EXPECT_EQ(field->getLocParam3(0), c.p3) << c.text;
    }
}

TEST_F(MasterBattleFieldTest, EveryNamedSlotType) {
    // The order is part of the check: the type number is the position plus one, so BASE is 1 and
    // ICEFAKEBASE is 22. A new name has to go where its number puts it.
    const char* names[] = {"BASE",      "CACTUS",    "QUICKSAND",  "SANDWORM",   "BTREE",      "STREE",
                           "FORBLK1",   "FORBLK2",   "RNCLOCK",    "RNBLK",      "RNBLK_A",    "RNBLK_B",
                           "DRCAN",     "DRCANAREA", "DRCANSTICK", "DRPOLE",     "DRCSLLIGHT", "DRAOBJSET",
                           "BEACHPALM", "ICEBLOCK",  "ICEAREA",    "ICEFAKEBASE"};
    for (int i = 0; i < 22; ++i) EXPECT_EQ(MasterBtlField::locTypeByName(names[i]), i + 1) << names[i];
    // Names are matched with their case, and an unmatched one gets 0, the same type as an empty
    // slot.
    EXPECT_EQ(MasterBtlField::locTypeByName("base"), 0);
}

TEST_F(MasterBattleFieldTest, SlotsBaseCountsAndPositions) {
    // The 7 and the null still occupy indexes 1 and 2, so the second BASE is slot 3. Dropping
    // entries that are not text would shift the slots after them.
    const MasterBtlField* field = fieldWithLocs("\"BASE,1,1\", 7, null, \"BASE,2-2,0-4\", \"STREE,5,0\"",
                                                ", \"param2\": 20, \"param3\": 30, \"param4\": 40");
    EXPECT_EQ(field->getLocateBaseCount(), 2);
    EXPECT_EQ(fields().getLocateBaseCount(4), 2);
    EXPECT_EQ(fields().getLocateBaseCount(5), 0);
    EXPECT_EQ(field->getLocType(1), 0) << "not a text";
    // A fixed seed makes the draws repeatable. With 200 draws over the five values 0 to 4, a value
    // that never appears points to a range error rather than bad luck.
    Util::InitRand(3u);
    std::set<int> ys;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(field->getLocPosX(3), 2);
        ys.insert(field->getLocPosY(3));
    }
    EXPECT_EQ(ys, (std::set<int>{0, 1, 2, 3, 4}));
    // Indexes outside 0..29 read as an empty slot.
    for (int slot : {-1, 30, 1000}) {
        EXPECT_EQ(field->getLocType(slot), 0);
        EXPECT_EQ(field->getLocPosX(slot), 0);
        EXPECT_EQ(field->getLocRangeY(slot), IRange(0, 0));
    }
    // Argument n reads the field param(n+1), so 1 gives param2 with 20 and 3 gives param4 with 40.
    EXPECT_EQ(field->getRuinRecoverBallPercent(2), 30);
    EXPECT_EQ(field->getRuinRecoverBallPercent(3), 40);
    EXPECT_EQ(field->getRuinRecoverBallPercent(1), 20);
    EXPECT_TRUE(field->isValid());
    // Record 0 is the default record: it exists but is not valid. An unknown ID gives null, so
    // callers need both checks.
    EXPECT_FALSE(fields().getMasterBtlField(0)->isValid());
    EXPECT_EQ(fields().getMasterBtlField(99), nullptr);
}

TEST_F(MasterBattleFieldTest, RuinTablesFromTheExtraTable) {
    // Inside tbl, # stands in for the double quote, which spares escaping JSON within a JSON
    // string. The name entry decides how the table is read: ruinObj here, draculaObj in the next
    // test.
    const MasterBtlField* field = fieldWithLocs(
        "",
        ", \"tbl\": \"{#name#:#ruinObj#,#AP0#:[1,2],#HP#:null,#DEF#:7,#Keys#:[#K1#,3,#K2#],#K1#:[9,#x#],#K2#:{}}\"");
    ASSERT_NE(field->getRuinBlkTbl("AP0"), nullptr);
    EXPECT_EQ(*field->getRuinBlkTbl("AP0"), (std::vector<int>{1, 2}));
    // An element that is not a number becomes 0 and keeps its place, so the length of the list is
    // unchanged.
    EXPECT_EQ(*field->getRuinBlkTbl("K1"), (std::vector<int>{9, 0}));
    EXPECT_EQ(field->getRuinBlkTbl("HP"), nullptr) << "null";
    EXPECT_EQ(field->getRuinBlkTbl("DEF"), nullptr) << "not an array";
    EXPECT_EQ(field->getRuinBlkTbl("K2"), nullptr);
    EXPECT_EQ(field->getRuinBlkTbl(nullptr), nullptr);
    std::string out = "old";
    // The index counts only the text entries of Keys: in [K1, 3, K2], index 1 is K2. The second
    // argument has no effect in these calls, and an index past the end clears out instead of
    // leaving the old text.
    field->getRuinBlkStr(out, "ignored", 0);
    EXPECT_EQ(out, "K1");
    field->getRuinBlkStr(out, nullptr, 1);
    EXPECT_EQ(out, "K2") << "non-text keys are skipped";
    field->getRuinBlkStr(out, nullptr, 2);
    EXPECT_EQ(out, "");
    EXPECT_EQ(field->getDraculaData(), nullptr);
    EXPECT_EQ(field->getMasterDraculaSpotInfoPtr("SpotBase"), nullptr);

    const MasterBtlField* plain = fieldWithLocs("");
    EXPECT_EQ(plain->getRuinBlkTbl("AP0"), nullptr);
    out = "old";
    plain->getRuinBlkStr(out, "", 0);
    EXPECT_EQ(out, "");
}

TEST_F(MasterBattleFieldTest, DraculaDataWithItsDefaults) {
    // Only LMCRatio is given, so the other values read below are the built-in defaults, such as
    // 100 for LECRatio. Inside a spot, an omitted number is 0.
    const MasterBtlField* field = fieldWithLocs(
        "", ", \"tbl\": \"{#name#:#draculaObj#,#SpotBase#:{#OfsX#:2,#BluSzY#:8},#SpotLantern#:{},#LMCRatio#:120}\"");
    const MasterDraculaData* d = field->getDraculaData();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->LMCRatio, 120);
    EXPECT_EQ(d->ThNxtFrm, 6);
    EXPECT_EQ(d->LECRatio, 100);
    EXPECT_EQ(d->DFDcyRatio, 50);
    EXPECT_EQ(d->LanternX1, 14);
    EXPECT_EQ(d->CFrSpotEn, 1);
    const MasterDraculaSpotInfo* base = field->getMasterDraculaSpotInfoPtr("SpotBase");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->OfsX, 2);
    EXPECT_EQ(base->BluSzY, 8);
    EXPECT_EQ(base->RedSzX, 0);
    // The presence of the key decides: an empty object still yields a spot, while a key that is
    // absent yields null.
    EXPECT_NE(field->getMasterDraculaSpotInfoPtr("SpotLantern"), nullptr);
    EXPECT_EQ(field->getMasterDraculaSpotInfoPtr("SpotCandle"), nullptr);
    EXPECT_EQ(field->getRuinBlkTbl("AP0"), nullptr);

    // The closing brace is left out of the inner text only. The field itself still loads, which
    // fieldWithLocs checks.
    const MasterBtlField* broken = fieldWithLocs("", ", \"tbl\": \"{#name#:#draculaObj#\"");
    EXPECT_EQ(broken->getDraculaData(), nullptr) << "a table that does not parse is ignored";
}

TEST_F(MasterBattleFieldTest, TheFieldTableTestsItsParse) {
    // GoogleTest allows one stdout capture at a time, so each must be collected before the next
    // begins. The comparison is exact, down to the second message having no line end.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(fields().initWithJsonText("{ not json"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "____ MasterBtlFieldArray: not Json\n");
    // Unlike the tutorial and raid tables, this one keeps its default record after a failed load,
    // hence size 1.
    EXPECT_EQ(fields().size(), 1u);
    EXPECT_NE(fields().getMasterBtlField(0), nullptr);

    testing::internal::CaptureStdout();
    EXPECT_FALSE(fields().initWithJsonText("{\"Fields\": []}"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "___ value.isMember(ParamArray) failure....");
    EXPECT_EQ(fields().size(), 1u);
}

TEST_F(MasterBattleFieldTest, BulletNameListsByIndexAndSide) {
    // A name list holds "key=name" pieces, and a piece without a key is the default for keys not
    // listed. In "1=effA,2=effB,effC", key 1 gives effA and key 5 gives effC.
    ASSERT_TRUE(bullets().initWithJsonText(table(
        "{\"bltID\": 1, \"bltMyEff\": \"1=effA,2=effB,effC\", \"bltEnemyEff\": \"effX\", \"bltSpeed\": 250},"
        "{\"bltID\": 2, \"bltMyEff\": \"0=own0,5=own5\", \"bltEnemyEff\": \"0=enemy0,1=enemy1,,\","
        " \"bltHitEff\": \"3=effA\", \"bltEnemyHitEff\": \"2=hitE,hitD\"},"
        "{\"bltID\": 3, \"bltLandSEByMainEquip\": \"1=SE_A,-1=SE_M,SE_D\", \"bltShotSEByMainEquip\": \"2=S2,x=S0\"}")));
    const MasterBullet* one = bullets().getMasterBullet(1);
    EXPECT_EQ(one->getEffName(1, true), "effA");
    EXPECT_EQ(one->getEffName(5, true), "effC");
    EXPECT_EQ(one->bltMyEff, "effC") << "the field is replaced by the default name";
    EXPECT_EQ(one->getEffName(1, false), "effX");
    EXPECT_EQ(one->getHitEffName(1, true), "");

    const MasterBullet* two = bullets().getMasterBullet(2);
    EXPECT_EQ(two->getEffName(0, true), "enemy0") << "own and enemy share key 0; the enemy's is read later";
    EXPECT_EQ(two->getEffName(0, false), "enemy0");
    EXPECT_EQ(two->getEffName(5, true), "own5");
    EXPECT_EQ(two->getEffName(1, false), "enemy1");
    // Key 5 stands only in the own list, so the enemy lookup does not see own5. It falls back to
    // the enemy default, which the blank pieces at the end of the list leave empty.
    EXPECT_EQ(two->getEffName(5, false), "") << "the enemy default name is empty";
    // Without a comma the text is taken whole as the name, "3=" included.
    EXPECT_EQ(two->getHitEffName(3, true), "3=effA") << "one piece is not a list";
    EXPECT_EQ(two->getHitEffName(2, false), "hitE");
    EXPECT_EQ(two->getHitEffName(9, false), "hitD");

    const MasterBullet* three = bullets().getMasterBullet(3);
    EXPECT_EQ(three->getLandSENameByMainEquip(1), "SE_A");
    // For these lists -1 is an ordinary key and not a mark for the default.
    EXPECT_EQ(three->getLandSENameByMainEquip(-1), "SE_M");
    EXPECT_EQ(three->getLandSENameByMainEquip(4), "SE_D");
    EXPECT_EQ(three->getShotSENameByMainEquip(2), "S2");
    // The key "x" is not a number and reads as 0, so S0 is found under 0.
    EXPECT_EQ(three->getShotSENameByMainEquip(0), "S0");
    EXPECT_EQ(three->getShotSENameByMainEquip(7), "") << "no default piece";

    EXPECT_FLOAT_EQ(bullets().getMoveFrameParCell(1), 2.5f);
    EXPECT_EQ(bullets().getMoveFrameParCell(9), 0.f);
    const MasterBullet* missing = bullets().getMasterBullet(9);
    EXPECT_EQ(missing, &MasterBullet::empty());
    EXPECT_EQ(missing->getEffName(1, true), "");
    EXPECT_EQ(missing->bltSpeed, 0);
}

TEST_F(MasterBattleFieldTest, IRangeDrawsFromBothEnds) {
    Util::InitRand(11u);
    const long before = ::lrand48();
    // Seeding again restarts the sequence. If either getRand() call below drew a number, the next
    // lrand48() would no longer equal the first value taken from this seed.
    Util::InitRand(11u);
    EXPECT_EQ(IRange(5, 5).getRand(), 5);
    // IRange keeps its ends as given and returns the first when they are reversed; the ordering
    // seen for slot texts does not happen here.
    EXPECT_EQ(IRange(7, 3).getRand(), 7);
    EXPECT_EQ(::lrand48(), before) << "no draw for an empty or reversed range";
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) seen.insert(IRange(0, 2).getRand());
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    for (int i = 0; i < 50; ++i) {
        // This range spans 2 to the power 32 values, more than an int can count. The lower end is
        // written as a subtraction because 2147483648 is not an int literal.
        const int wide = IRange(-2147483647 - 1, 2147483647).getRand();
        (void)wide;  // any int; the point is that nothing overflows
        const int top = IRange(2147483646, 2147483647).getRand();
        EXPECT_TRUE(top == 2147483646 || top == 2147483647);
    }
    t_Range raw;
    raw.min = 1;
    raw.max = 4;
    EXPECT_EQ(IRange(raw), IRange(1, 4));
}

}  // namespace
