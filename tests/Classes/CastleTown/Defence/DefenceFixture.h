#pragma once
// The defence area's fixture: unit kinds with the costs, sizes and kinds the
// placement rules count, the current user owning them, and the tuning values.
//
//   10000 the castle's leader kind, cost 1
//   20001 cost 28, at most 2 summons     20002 cost 3     20003 cost 2
//   30001.. large kinds (size 3), cost 0 40001.. interceptors (dspType 2), cost 0
//   50001 cost 1, placed from the wall (mountWall 1)
#include <gtest/gtest.h>

#include <string>

#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/DefenseUnitsInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "support/EngineTest.h"

namespace defencetest {

class DefenceFixture : public testkit::EngineTest {
protected:
    static constexpr int kLargeKinds = 100;
    static constexpr int kInterceptKinds = 8;

    void SetUp() override {
        testkit::EngineTest::SetUp();
        m = DataBase::MasterData::sharedMasterData();
        std::string units = R"({"ParamArray":[
          {"ID":10000,"cost":1,"tapAction":1},
          {"ID":20001,"cost":28,"tapAction":1,"summonLimit":2},
          {"ID":20002,"cost":3,"tapAction":1},
          {"ID":20003,"cost":2,"tapAction":1},
          {"ID":50001,"cost":1,"tapAction":1,"mountWall":1})";
        for (int i = 0; i < kLargeKinds; ++i)
            units += ",{\"ID\":" + std::to_string(30001 + i) + ",\"size\":3,\"tapAction\":1}";
        for (int i = 0; i < kInterceptKinds; ++i)
            units += ",{\"ID\":" + std::to_string(40001 + i) + ",\"dspType\":2,\"tapAction\":1}";
        units += "]}";
        ASSERT_TRUE(m->mMasterUnitParameterArray.initWithJsonText(units));
        DataBase::UserInfo* user = CLDB::GetCurrentUserInfo();
        ASSERT_NE(user, nullptr);
        for (int id : {10000, 20001, 20002, 20003, 50001}) ASSERT_NE(user->deck.appendUnitWithUnitID(id, m), nullptr);
        for (int i = 0; i < kLargeKinds; ++i) user->deck.appendUnitWithUnitID(30001 + i, m);
        for (int i = 0; i < kInterceptKinds; ++i) user->deck.appendUnitWithUnitID(40001 + i, m);
    }
    void setTuning(const std::string& records) {
        ASSERT_TRUE(m->mMasterValueArray.initWithJsonText("{\"ParamArray\":[" + records + "]}"));
    }

    DataBase::MasterData* m = nullptr;
};

}  // namespace defencetest
