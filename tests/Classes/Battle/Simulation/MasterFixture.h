#pragma once
// Tests that read master data: the process's master data starts empty and
// each test loads only the few records it needs; TearDown resets the engine
// state, which drops the master data and the random source's state.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CastleTown/MasterData/MasterData.h"
#include "engine/base/ResetRegistry.h"

namespace battletest {

using NamedValues = std::vector<std::pair<std::string, int>>;

inline std::string valueArrayText(const NamedValues& values) {
    std::string text = "{\"ParamArray\":[";
    int id = 1;
    for (const auto& v : values) {
        if (id > 1) text += ",";
        text += "{\"id\":" + std::to_string(id++) + ",\"key\":\"" + v.first + "\",\"value\":" +
                std::to_string(v.second) + "}";
    }
    return text + "]}";
}

class MasterFixture : public ::testing::Test {
protected:
    void TearDown() override { engine::resetAllState(); }

    DataBase::MasterData* master() { return DataBase::MasterData::sharedMasterData(); }

    void setBattleValues(const NamedValues& values) {
        ASSERT_TRUE(master()->mMasterBattleValueArray.initWithJsonText(valueArrayText(values)));
    }
    void setValues(const NamedValues& values) {
        ASSERT_TRUE(master()->mMasterValueArray.initWithJsonText(valueArrayText(values)));
    }
    // `records`: the elements of the field table's "ParamArray", as JSON text.
    void setFields(const std::string& records) {
        ASSERT_TRUE(master()->mMasterBtlFieldArray.initWithJsonText("{\"ParamArray\":[" + records + "]}"));
    }
    void setSkills(const std::string& records) {
        ASSERT_TRUE(master()->mMasterSkillArray.initWithJsonText("{\"ParamArray\":[" + records + "]}"));
    }
};

}  // namespace battletest
