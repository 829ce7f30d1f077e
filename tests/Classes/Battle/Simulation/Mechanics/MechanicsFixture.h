#pragma once
// A small battle field for the field-mechanics tests: 16 cells wide (4 + 8 +
// 4) and 6 rows deep, battle-field record 1 of the type a test chooses, a
// recording host with a user table of two users (11 on team A, 22 on team
// B), a battle room in its battle state, a plain one-cell land unit and the
// ruin swordman in both decks. Location objects and units are placed by hand.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../MasterFixture.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterBtlField.h"
#include "Util/Rand.h"
#include "support/RecordingHost.h"

namespace mechanicstest {

inline std::string unitRecord(int id, const std::string& members = "") {
    std::string text = "{\"ID\":" + std::to_string(id) + ",\"levelTableID\":1,\"HP\":5000,\"atk\":3000,\"def\":2000";
    if (!members.empty()) text += "," + members;
    return text + "}";
}

// The ruin tables as a field record's "tbl" text writes them ('#' for '"').
inline std::string ruinTable(const std::string& lists) {
    std::string text = "{\"name\":\"ruinObj\"," + lists + "}";
    for (char& c : text)
        if (c == '"') c = '#';
    return "\"tbl\":\"" + text + "\"";
}

class MechanicsFixture : public battletest::MasterFixture {
protected:
    static constexpr unsigned kUserA = 11;
    static constexpr unsigned kUserB = 22;
    static constexpr int kWidth = 16;
    static constexpr int kDepth = 6;
    static constexpr int kPlain = 100;
    static constexpr int kSwordman = 10000;
    static constexpr int kFieldID = 1;

    void SetUp() override {
        Util::InitRand(11u);
        const std::string text = "{\"ParamArray\":[" + unitRecord(kPlain, "\"mvTypeLand\":1") + "," +
                                 unitRecord(kSwordman, "\"mvTypeLand\":1") + "]}";
        ASSERT_TRUE(master()->mMasterUnitParameterArray.initWithJsonText(text));
        ASSERT_TRUE(master()->mMasterUnitLevelArray.initWithJsonText(
            "{\"ParamArray\":[{\"ultID\":1,\"ultLevel\":1,\"ultHp\":1000,\"ultAtk\":1000,\"ultDef\":1000,"
            "\"ultScale\":1000}]}"));
        host.setAllUsers(&users);
        addUser(kUserA, 1);
        addUser(kUserB, 2);
        room.setStepState(BtlServer::BattleServerFacilitator::kStepStateBattle);
        world = std::make_unique<BattleData>();
        world->setServerInstance(&host);
        world->setFacilitator(&room);
        Battle::FieldInfo f;
        f.iLTrr = 4;
        f.iGlac = 8;
        f.iRTrr = 4;
        f.iDepth = kDepth;
        f.btlFldID = kFieldID;
        world->initFieldInfo(f);
    }

    void TearDown() override {
        room.releaseAllEvent();
        world.reset();
        battletest::MasterFixture::TearDown();
    }

    void addUser(unsigned id, int team) {
        auto user = std::make_unique<DataBase::UserInfo>();
        user->userID = id;
        user->teamIndex = team;
        for (int unit : {kPlain, kSwordman}) user->deck.appendUnitWithUnitID(unit, master());
        users.AppendUser(std::move(user));
    }

    // Field record 1 of that type with extra members ("param1":..., "tbl":...).
    void setField(int type, const std::string& members = "") {
        std::string record = "{\"id\":1,\"type\":" + std::to_string(type) + ",\"width\":16,\"depth\":6";
        if (!members.empty()) record += "," + members;
        setFields(record + "}");
    }

    const DataBase::MasterBtlField* record() const {
        return DataBase::MasterData::sharedMasterData()->mMasterBtlFieldArray.getMasterBtlField(kFieldID);
    }

    // A registered location object at a battle cell, set up from the field
    // record with `arg`.
    BtlServer::BuildingParam* placeObj(DataBase::BuildingType type, const IXYH& cell, int arg = 0,
                                       const Battle::IChrSize& body = Battle::IChrSize()) {
        BtlServer::BuildingParam* b = BtlServer::BuildingParam::createLocObj(world.get(), type, body, arg, master());
        if (!b) return nullptr;
        b->initLocObjOfKind(record(), arg);
        world->pushBackObject(b);
        b->setMyPosAndCollision(cell);
        return b;
    }

    BtlServer::BuildingParam* placeBase(int team, const IXYH& cell) {
        BtlServer::BuildingParam* b = BtlServer::BuildingParam::createBase(world.get());
        b->setTeamIndexToInitForRestart(team);
        b->initBeachHermitCrab(record());
        world->pushBackObject(b);
        b->setMyPosAndCollision(cell);
        return b;
    }

    // A unit of the user at an own-side cell, past the grace frames of a new unit.
    BtlServer::ChrParam* place(unsigned user, const IXYH& pos, int unitID = kPlain) {
        BtlServer::ChrParam* chr = world->createUnitChr(user, unitID, pos, 0, 0, 0);
        EXPECT_NE(chr, nullptr);
        if (chr) chr->setInvincibleFrameCheckStatus(0);
        return chr;
    }

    // One frame of the object's own behaviour.
    void step(BtlServer::BuildingParam* b, int frames = 1) {
        for (int i = 0; i < frames; ++i) b->updateBuildingOfKind(room);
    }

    std::vector<Json::Value> sent(const std::string& name) const { return host.getSentServerCmds(name); }

    // The commands of that name about that object.
    std::vector<Json::Value> sentFor(const std::string& name, unsigned chrID) const {
        std::vector<Json::Value> out;
        for (const Json::Value& cmd : host.getSentServerCmds(name))
            if (cmd["chrID"].asUInt() == chrID) out.push_back(cmd);
        return out;
    }

    testkit::RecordingHost host;
    DataBase::AllUsers users;
    BtlServer::BattleServerFacilitator room;
    std::unique_ptr<BattleData> world;
};

}  // namespace mechanicstest
