/*
 * Builds one small battle per test and offers helpers to fill it and to read back what happened.
 * SetUp loads the master records, gives both users a deck made from them and then makes the world;
 * unit() looks its record up in those decks, so this order has to hold. Units and buildings go
 * into the world's grid, where the searches find them, while events run through the room and leave
 * their commands on the host, which sent() reads. The world is given plain pointers to the host
 * and the room, so a new room has to be registered with it.
 */
#pragma once
// A small battle for the target searches and the deferred events: a field
// 16 cells wide (W = 16) and 6 rows deep, a recording host with a user table
// of two users (11 on team A, 22 on team B), a battle room, and units placed
// by hand. Units are TestUnits: plain units whose kind answers (fairy
// target, attack types, shots, made units, object events) a test can set.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../MasterFixture.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/AreaOfs.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/FindChrInfo.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "Util/Rand.h"
#include "support/RecordingHost.h"

namespace eventtest {

class TestUnit : public BtlServer::ChrParam {
public:
    // The flag can only say no: with it set, the unit's own answer still decides.
    bool isTargetOfFairy() const override { return fairyTarget && ChrParam::isTargetOfFairy(); }
    int getAttackAtkType() const override { return attackType; }
    // The two defaults differ, so a test can tell from the number whether a target was passed.
    int getShootAtkType(const BtlServer::Object* target) const override {
        return target ? shootTypeAtTarget : shootTypeNoTarget;
    }
    // Notes 0 for a shot without a target and grants every request.
    bool requestShoot(const BtlServer::Object* target) override {
        shotAt.push_back(target ? target->getChrID() : 0);
        return true;
    }
    // The call is noted even when no maker is set; the result is then null.
    ChrParam* makeUnitWithNeoSkillAction(BattleData* world, int param, DataBase::NeoSkillAction action) override {
        madeWith.push_back({param, static_cast<int>(action)});
        return maker ? maker(world, param) : nullptr;
    }
    void actionAfterMadeUnit(BattleData*, ChrParam* made) override { afterMade.push_back(made->getChrID()); }
    bool OnObjectEvent(BattleChr::ObjectEventID id, const BattleChr::ObjectEventParam& param) override {
        heard.push_back({static_cast<int>(id), param.param[0], param.param[1], param.param[2], param.param[3]});
        return false;
    }

    bool fairyTarget = true;
    int attackType = 0;
    int shootTypeAtTarget = 2;
    int shootTypeNoTarget = 9;
    std::vector<unsigned> shotAt;
    std::function<ChrParam*(BattleData*, int)> maker;
    std::vector<std::vector<int>> madeWith;
    std::vector<unsigned> afterMade;
    std::vector<std::vector<int>> heard;
};

// members is raw JSON text that is joined on with a comma, so it must not start with one; left
// empty, the record ends after def.
inline std::string unitRecord(int id, const std::string& members = "") {
    std::string text = "{\"ID\":" + std::to_string(id) + ",\"levelTableID\":1,\"HP\":5000,\"atk\":3000,\"def\":2000";
    if (!members.empty()) text += "," + members;
    return text + "}";
}

class EventsFixture : public battletest::MasterFixture {
protected:
    static constexpr unsigned kUserA = 11;
    static constexpr unsigned kUserB = 22;
    static constexpr int kWidth = 16;
    static constexpr int kDepth = 6;
    // A plain unit that may attack but not occupy buildings; one that may
    // occupy them; one that may do neither; a large unit (2 ahead, 1
    // behind, 1 row each way); the fairy.
    static constexpr int kPlain = 100;
    static constexpr int kOccupier = 110;
    static constexpr int kNoBuildings = 120;
    static constexpr int kLarge = 300;
    static constexpr int kFairy = 25010;

    void SetUp() override {
        Util::InitRand(3u);
        loadMaster();
        host.setAllUsers(&users);
        addUser(kUserA, 1);
        addUser(kUserB, 2);
        world = makeWorld();
    }

    // The world goes first because it still points to the room, and both go before the base class
    // clears up.
    void TearDown() override {
        world.reset();
        room.reset();
        battletest::MasterFixture::TearDown();
    }

    void loadMaster() {
        const std::string timing = "\"frmAtkInter\":50,\"frmAtkHit\":12,\"frmShootInter\":70,\"frnShootOut\":20";
        std::string text = "{\"ParamArray\":[" + unitRecord(kPlain, "\"toBuilding\":2," + timing) + "," +
                           unitRecord(kOccupier, "\"toBuilding\":1," + timing) + "," +
                           unitRecord(kNoBuildings, timing) + "," +
                           unitRecord(kLarge, "\"toBuilding\":2,\"size\":3,\"szFBNF\":\"2,1,1,1\"," + timing) +
                           "," + unitRecord(kFairy, timing) + "]}";
        ASSERT_TRUE(master()->mMasterUnitParameterArray.initWithJsonText(text));
        // The single level record has ID 1, the levelTableID that unitRecord writes into each
        // unit.
        ASSERT_TRUE(master()->mMasterUnitLevelArray.initWithJsonText(
            "{\"ParamArray\":[{\"ultID\":1,\"ultLevel\":1,\"ultHp\":1000,\"ultAtk\":1000,\"ultDef\":1000,"
            "\"ultScale\":1000}]}"));
    }

    // Gives the user one unit of each kind, so unit() finds a record for any of the five IDs. The
    // list takes over the user object.
    void addUser(unsigned id, int team) {
        auto user = std::make_unique<DataBase::UserInfo>();
        user->userID = id;
        user->teamIndex = team;
        for (int unit : {kPlain, kOccupier, kNoBuildings, kLarge, kFairy})
            user->deck.appendUnitWithUnitID(unit, master());
        users.AppendUser(std::move(user));
    }

    // A new room reads the batching switches from the master battle values.
    void remakeRoom() {
        // The assignment destroys the old room, so the world has to be given the new one at once.
        // A world must already exist.
        room = std::make_unique<BtlServer::BattleServerFacilitator>();
        world->setFacilitator(room.get());
    }

    std::unique_ptr<BattleData> makeWorld() {
        auto w = std::make_unique<BattleData>();
        w->setServerInstance(&host);
        w->setFacilitator(room.get());
        Battle::FieldInfo f;
        // 4 + 8 + 4 columns must add up to kWidth, which the mirrored positions in the tests rely
        // on.
        f.iLTrr = 4;
        f.iGlac = 8;
        f.iRTrr = 4;
        f.iDepth = kDepth;
        w->initFieldInfo(f);
        return w;
    }

    // A unit of that user placed at an own-side cell; `fly` puts it in the sky.
    TestUnit* unit(unsigned user, const IXYH& pos, int unitID = kPlain, bool fly = false) {
        DataBase::UnitInfo* record = users.GetUnitInfoWithUnitID(user, unitID);
        EXPECT_NE(record, nullptr) << "no record of unit " << unitID;
        if (!record) return nullptr;
        auto* chr = new TestUnit();
        chr->setBattleData(world.get());
        chr->setUserID(user);
        chr->setChrID(world->GetNeoChrID());
        chr->unitID = unitID;
        chr->initWithUnitInfo(*record);
        // Set before the unit is placed, since placing takes the cell with the state the unit has
        // at that moment. After a later change of side, the tests clear the collision and place
        // the unit again.
        chr->flying = fly;
        world->pushBackObject(chr);
        chr->setMyPosAndCollision(pos);
        return chr;
    }

    // A building registered and placed at a field cell.
    BtlServer::BuildingParam* place(BtlServer::BuildingParam* building, const IXYH& cell) {
        world->pushBackObject(building);
        building->setMyPosAndCollision(cell);
        return building;
    }
    // Team 1's castle covers columns 0 and 1, team 2's columns W - 2 and W - 1.
    BtlServer::BuildingParam* castle(int team) {
        auto* c = BtlServer::BuildingParam::createCastle(world.get(), team, 1, 1, 1, 1000, true);
        // Both castles are anchored in the last row, at the outer column of their side: (0, 5) and
        // (15, 5).
        return place(c, IXYH(team == 1 ? 0 : kWidth - 1, kDepth - 1, 0));
    }
    BtlServer::BuildingParam* base(int team, const IXYH& cell) {
        auto* b = BtlServer::BuildingParam::createBase(world.get());
        b->teamIndex = team;
        return place(b, cell);
    }
    BtlServer::BuildingParam* ruinBlock(int team, const IXYH& cell, int hp) {
        auto* b = BtlServer::BuildingParam::createLocObj(world.get(), DataBase::BUILDING_TYPE_RNBLK,
                                                         Battle::IChrSize(0, 0, 0, 0), 0, master());
        b->teamIndex = team;
        b->setHp(hp);
        return place(b, cell);
    }

    // Each row is x, y and the height relation: 0 for a level offset, 1 for an upper and -1 for a
    // lower one. The height of the cell itself stays 0.
    static DataBase::AttackOfsArray attackOfs(const std::vector<std::vector<int>>& cells) {
        DataBase::AttackOfsArray ofs;
        for (const auto& c : cells) ofs.push_back(DataBase::AttackOfs(IXYH(c[0], c[1], 0), c[2]));
        return ofs;
    }
    // Here the third number is a direction, which the search hands back as the value of what it
    // finds. reach belongs to the whole list and matters when the search falls back on the castle.
    static DataBase::SearchOfsArray searchOfs(const std::vector<std::vector<int>>& cells, int reach = 0) {
        DataBase::SearchOfsArray ofs;
        for (const auto& c : cells) ofs.push_back(DataBase::SearchOfs(IXYH(c[0], c[1], 0), c[2]));
        ofs.eCellReach = reach;
        return ofs;
    }
    static std::vector<unsigned> ids(const Battle::FindChrInfoArray& found) {
        std::vector<unsigned> out;
        for (const Battle::FindChrInfo& info : found.getInfos()) out.push_back(info.chrID);
        return out;
    }

    BtlServer::FieldCollision& grid() { return world->getCollision(); }
    std::vector<Json::Value> sent(const std::string& name) const { return host.getSentServerCmds(name); }

    testkit::RecordingHost host;
    DataBase::AllUsers users;
    // Made with the fixture, before SetUp, so that makeWorld finds a room to register.
    std::unique_ptr<BtlServer::BattleServerFacilitator> room = std::make_unique<BtlServer::BattleServerFacilitator>();
    std::unique_ptr<BattleData> world;
};

}  // namespace eventtest
