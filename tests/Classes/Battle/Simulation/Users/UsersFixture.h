#pragma once
// Small unit tables for the deck and user tests: each unit kind is an ID
// with an icon, summoned by tapping, plus whatever members a test adds.

#include <string>
#include <vector>

#include "../MasterFixture.h"

namespace battletest {

// One unit master record; `extra` is more JSON members, each starting ",".
inline std::string unitRecord(int id, const std::string& extra = std::string()) {
    return "{\"ID\":" + std::to_string(id) + ",\"iconTex\":\"face\",\"tapAction\":1" + extra + "}";
}

class UsersFixture : public MasterFixture {
protected:
    void setUnits(const std::vector<std::string>& records) {
        std::string text = "{\"ParamArray\":[";
        for (size_t i = 0; i < records.size(); ++i) text += (i ? "," : "") + records[i];
        ASSERT_TRUE(master()->mMasterUnitParameterArray.initWithJsonText(text + "]}"));
    }
    void setEquipment(const std::string& records) {
        ASSERT_TRUE(master()->mMasterUnitBuguArray.initWithJsonText("{\"BuguArray\":[" + records + "]}"));
    }
    void setKibidango(const std::string& records) {
        ASSERT_TRUE(master()->mMasterBuguKibidangoArray.initWithJsonText("{\"ParamArray\":[" + records + "]}"));
    }
    void setCannons(const std::string& records) {
        ASSERT_TRUE(master()->mMasterCannonArray.initWithJsonText("{\"ParamArray\":[" + records + "]}"));
    }
};

}  // namespace battletest
