#pragma once
// Buildings on the world's small fixture field (16 x 6, users 11 on team A
// and 22 on team B), with a battle room, wall records 1 to 3 and a unit
// kind that may occupy buildings.

#include <string>
#include <vector>

#include "../World/BattleDataFixture.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/BuildingParam.h"

namespace battletest {

class BuildingFixture : public BattleDataFixture {
protected:
    static constexpr int kOccupier = 400;
    // Centre wall 2 is the stronger one; wall 3 is the side wall.
    static constexpr int kCentreDefAtk = 30000, kCentreDefBlt = 20000;
    static constexpr int kSideDefAtk = 20000, kSideDefBlt = 15000;

    void SetUp() override {
        // The world fixture's set-up with one more unit kind in every deck.
        Util::InitRand(5u);
        loadUnits({worldUnit(kPlainUnit), worldUnit(kShotUnit, "\"atkType\":16"),
                   worldUnit(kLargeUnit, "\"size\":3,\"cost\":7"), worldUnit(kCannonUnit),
                   worldUnit(kOccupier, "\"toBuilding\":1")});
        ASSERT_TRUE(master()->mMasterUnitLevelArray.initWithJsonText(
            "{\"ParamArray\":[{\"ultID\":1,\"ultLevel\":1,\"ultHp\":1000,\"ultAtk\":1000,\"ultDef\":1000,"
            "\"ultScale\":1000}]}"));
        host.setAllUsers(&users);
        addUser(kUserA, 1)->deck.appendUnitWithUnitID(kOccupier, master());
        addUser(kUserB, 2)->deck.appendUnitWithUnitID(kOccupier, master());
        world = makeWorld();
        ASSERT_TRUE(master()->mMasterWallArray.initWithJsonText(
            "{\"ParamArray\":[{\"id\":1,\"defAtk\":26000,\"defBlt\":16000},"
            "{\"id\":2,\"defAtk\":" + std::to_string(kCentreDefAtk) + ",\"defBlt\":" + std::to_string(kCentreDefBlt) +
            "},{\"id\":3,\"defAtk\":" + std::to_string(kSideDefAtk) + ",\"defBlt\":" + std::to_string(kSideDefBlt) +
            "}]}"));
        world->setFacilitator(&room);
    }

    BtlServer::BuildingParam* castle(int team, int sourceHp = 1000, bool simple = false, int centre = 2,
                                     int side = 3) {
        auto* c = BtlServer::BuildingParam::createCastle(world.get(), team, 1, centre, side, sourceHp, simple);
        world->pushBackObject(c);
        c->setMyPosAndCollision(IXYH(0, 5, 0));
        return c;
    }

    BtlServer::BuildingParam* base(int team) {
        auto* b = BtlServer::BuildingParam::createBase(world.get());
        b->setTeamIndexToInitForRestart(team);
        world->pushBackObject(b);
        b->setMyPosAndCollision(IXYH(8, 2, 0));
        return b;
    }

    // A location object made vulnerable with the given hit points.
    BtlServer::BuildingParam* locObj(DataBase::BuildingType type, int hp = 100000, int team = 0) {
        auto* b = BtlServer::BuildingParam::createLocObj(world.get(), type, Battle::IChrSize(), 0, master());
        b->setTeamIndexToInitForRestart(team);
        world->pushBackObject(b);
        b->setMyPosAndCollision(IXYH(6, 3, 0));
        b->setInvulnerable(false);
        b->hp = b->maxHp = hp;
        return b;
    }

    BtlServer::ChrParam* unit(unsigned user, int unitID, const IXYH& pos = IXYH(4, 1, 0)) {
        return world->createUnitChr(user, unitID, pos, 0, 0, 0);
    }

    std::vector<Json::Value> sent(const char* name) const { return host.getSentServerCmds(name); }

    BtlServer::BattleServerFacilitator room;
};

}  // namespace battletest
