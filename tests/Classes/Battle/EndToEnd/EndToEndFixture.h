#pragma once
// The sample master data in a private copy of the resources: the battle plan
// gives both users the sample deck with small reaching areas (what the
// offline user data would bring), and versus battles on every field last a
// few seconds.

#include <gtest/gtest.h>
#include <json/json.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../../CastleTown/MasterData/MasterDataFixture.h"
#include "ScriptedBattle.h"
#include "Util/JsonValue.h"

namespace endtoend {

class EndToEndFixture : public mastertest::MasterFixture {
protected:
    void SetUp() override {
        mastertest::MasterFixture::SetUp();
        copySampleResources();
        // A versus battle (the online test's) is as long as its field says.
        rewriteRecords("MasterBtlField.json", [](Json::Value& field) { field["secVersus1vs1"] = kVersusSeconds; });
        ASSERT_TRUE(master()->initMasterData());
    }

    // Rewrites every record of a table in the private copy.
    template <class Edit>
    void rewriteRecords(const std::string& name, Edit edit) {
        std::ifstream in(packaged + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Json::Value table;
        ASSERT_TRUE(Util::JsonValue::parse(text.str(), table)) << name;
        for (Json::Value& record : table["ParamArray"]) edit(record);
        writeResource(name, Util::JsonValue::toCompactString(table));
    }

    // A short battle: 12 s after a 3 s count-down, five summons on three rows.
    static battlekit::OfflineBattlePlan plan(unsigned seed) {
        battlekit::OfflineBattlePlan p;
        p.seed = seed;
        p.battleSeconds = kBattleSeconds;
        p.countDownSeconds = 3;
        p.deck = {10000, 10010, 10020, 20010, 20020};
        p.sampleAreas = true;
        p.summons = {{5, 0, 3, 1}, {40, 1, 3, 2}, {90, 2, 4, 3}, {150, 4, 3, 2}, {200, 3, 2, 1}};
        return p;
    }

    static constexpr int kBattleSeconds = 12;
    static constexpr int kVersusSeconds = 8;
};

}  // namespace endtoend
