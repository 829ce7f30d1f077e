// The model's equipment list, worn and random equipment, and the small value
// types of the record (attack powers, four-character codes).

#include "UnitInfoFixture.h"
#include "Util/Rand.h"

namespace battletest {
namespace {

using DataBase::ModelEquipInfo;
using DataBase::UnitInfo;

std::vector<std::pair<std::string, int>> equipOf(const UnitInfo& info) {
    std::vector<std::pair<std::string, int>> out;
    for (const ModelEquipInfo& e : info.getModelEquip()) out.emplace_back(e.position.getStr(), e.index);
    return out;
}
using Equip = std::vector<std::pair<std::string, int>>;

class UnitInfoEquip : public UnitInfoFixture {
protected:
    void SetUp() override {
        setUnits({unit(1, "\"searchRect\":[" + area(0, "*A") +
                              "],\"dmyEqMain\":\"1,2,3\",\"dmyEqBody\":\"\","
                              "\"dmyEqHead\":\"7\",\"dmyEqSub\":\"4,5\",\"dmyEqFace\":\"x\",\"HP\":10")});
        setBugu({"{\"bguID\":31,\"bguPPos1\":\"Main\",\"bguPIdx1\":3,\"bguPPos2\":\"Head\",\"bguPIdx2\":2}",
                 "{\"bguID\":32,\"bguPPos1\":\"Main\",\"bguPIdx1\":5}",
                 "{\"bguID\":33,\"bguPPos1\":\"Body\",\"bguPIdx1\":0,\"bguPPos2\":\"Face\",\"bguPIdx2\":4}",
                 "{\"bguID\":34,\"bguPPos1\":\"Sub\",\"bguPIdx1\":1,\"bguPPos2\":\"Main\",\"bguPIdx2\":9}"});
    }
};

TEST_F(UnitInfoEquip, WornItemsReplaceTheItemOfTheSamePosition) {
    UnitInfo info = bound(1);
    EXPECT_TRUE(info.atkOfs.empty());  // binding alone builds no area tables
    EXPECT_FALSE(info.appendEquipBugu(31));
    EXPECT_EQ(equipOf(info), (Equip{{"Main", 3}, {"Head", 2}}));
    EXPECT_EQ(info.atkOfs.size(), 2u);  // ... but equipping does
    info.appendEquipBugu(33);           // index 0 of "Body" is left out
    EXPECT_EQ(equipOf(info), (Equip{{"Main", 3}, {"Head", 2}, {"Face", 4}}));
    info.appendEquipBugu(32);  // replaces 31, the other "Main" item
    EXPECT_EQ(equipOf(info), (Equip{{"Face", 4}, {"Main", 5}}));
    info.appendEquipBugu(34);  // a second position of an item is not merged
    EXPECT_EQ(equipOf(info), (Equip{{"Face", 4}, {"Main", 5}, {"Sub", 1}, {"Main", 9}}));
    info.appendEquipBugu(999);  // unknown: an empty record, nothing to show
    EXPECT_EQ(info.equipBugu.size(), 4u);

    info.clearEquipBugu();
    EXPECT_TRUE(info.equipBugu.empty());
    EXPECT_TRUE(info.getModelEquip().empty());
    EXPECT_EQ(info.atkOfs.size(), 2u);
}

TEST_F(UnitInfoEquip, ModelEquipEntriesAreOnePerPosition) {
    UnitInfo info;
    info.appendModelEquip("Head", 2);
    info.appendModelEquip(nullptr, 3);
    info.appendModelEquip("", 3);
    info.appendModelEquip("Main", 4);
    info.appendModelEquip("Head", 6);
    EXPECT_EQ(equipOf(info), (Equip{{"Head", 6}, {"Main", 4}}));
    info.attackMethodID = 3;
    info.clearAllModelEquip();
    EXPECT_EQ(equipOf(info), (Equip{{"Main", 1}}));
    EXPECT_EQ(info.attackMethodID, 0);
    info.dummyRandomEquip("Sub", "");  // nothing to choose from, and no draw
    EXPECT_EQ(info.getModelEquip().size(), 1u);
}

TEST_F(UnitInfoEquip, RandomEquipmentRepeatsFromOneSeed) {
    for (unsigned seed : {3u, 1234u}) {
        SCOPED_TRACE(seed);
        // The draws in their order: sex, then one per non-empty list.
        Util::InitRand(seed);
        const int sex = Util::Rand(2) + 1;
        const int main = 1 + Util::Rand(3);
        Util::Rand(1);  // "7"
        const int sub = 4 + Util::Rand(2);
        Util::Rand(1);  // "x"
        const int next = Util::Rand(1000);

        Util::InitRand(seed);
        UnitInfo info;
        EXPECT_TRUE(info.initRandomEquip(1, master()));
        EXPECT_EQ(info.getSex(), sex);
        EXPECT_EQ(equipOf(info), (Equip{{"Main", main}, {"Head", 7}, {"Sub", sub}, {"Face", 0}}));
        EXPECT_EQ(Util::Rand(1000), next);
        EXPECT_EQ(info.getLevel(), 1);
        EXPECT_EQ(info.getMaxHp(), 10);
        EXPECT_EQ(info.atkOfs.size(), 2u);
    }
}

TEST(UnitInfoValues, PowerScalingRoundsUpInSinglePrecision) {
    struct Case {
        int source, calculated;
        float factor;
        int expectSource, expectCalculated;
    };
    const Case cases[] = {{100, 150, 1.5f, 150, 225},
                          {101, 3, 0.5f, 51, 2},
                          {100, 7, -1.0f, 0, 0},
                          {0, 10, 0.0f, 0, 0},
                          {-5, 5, 1.0f, 0, 5}};
    for (const Case& c : cases) {
        DataBase::PowerParam p{c.source, c.calculated};
        p.scaleFloat(c.factor);
        EXPECT_EQ(p, (DataBase::PowerParam{c.expectSource, c.expectCalculated})) << c.source << " x " << c.factor;
    }
    // 7 x 0.01 x 100 is 7.000000000000001 in doubles (ceil 8); in floats it is 7.
    DataBase::PowerParam percent{100, 100};
    percent.scaleWithPercent(7);
    EXPECT_EQ(percent, (DataBase::PowerParam{7, 7}));
    // 1500 x 0.001 is a hair above 1.5 in floats: 1000 becomes 1501.
    DataBase::PowerParam permil{3, 1000};
    permil.scaleWithPermil(1500);
    EXPECT_EQ(permil, (DataBase::PowerParam{5, 1501}));
}

TEST(UnitInfoValues, FourCharacterCodes) {
    const _code4C main("Main");
    EXPECT_EQ(main.getValue(), 0x6E69614Du);  // 'M' in the lowest byte
    EXPECT_EQ(main.getStr(), "Main");
    EXPECT_TRUE(main == "Main");
    EXPECT_FALSE(main == "Mainx");      // longer texts never match
    EXPECT_EQ(_code4C("Mainx"), main);  // though their codes are the same
    EXPECT_FALSE(main == static_cast<const char*>(nullptr));
    EXPECT_EQ(_code4C(static_cast<const char*>(nullptr)).getValue(), 0u);
    EXPECT_EQ(_code4C("Sub").getStr(), "Sub");
    EXPECT_TRUE(_code4C("Sub") == "Sub");
    EXPECT_FALSE(_code4C("Sub") == "Su");
    EXPECT_EQ(_code4C("").getStr(), "");
    _code4C code;
    code = "Face";
    EXPECT_NE(code, main);
    EXPECT_TRUE(code == "Face");
}

}  // namespace
}  // namespace battletest
