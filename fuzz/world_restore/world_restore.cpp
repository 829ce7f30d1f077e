// The resume snapshot read back into a battle world: arbitrary bytes parsed
// as {"units": [...], "bullets": [...]} records and restored into a small
// field with two castles, a base and two users. Nothing may crash, leak or
// overflow; the restored world must write a snapshot again and remove its
// erased objects, and its grid may never count below zero.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BattleRecords.h"
#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/JsonValue.h"
#include "Util/Rand.h"

namespace {

// Calls std::abort rather than assert, so a failed condition still ends the run in a build with
// NDEBUG.
void check(bool condition) {
    if (!condition) std::abort();
}

// The host is given a pointer to `users`, so the two live together in one object that must stay in
// place for as long as any world uses the host.
struct Setting {
    BattleServerInstance host;
    DataBase::AllUsers users;

    Setting() {
        DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
        // The unit and level tables are loaded before the decks below, which are built from these
        // IDs through `master`.
        check(master->mMasterUnitParameterArray.initWithJsonText(
            "{\"ParamArray\":[{\"ID\":100,\"levelTableID\":1},{\"ID\":200,\"levelTableID\":1,\"atkType\":16},"
            "{\"ID\":300,\"levelTableID\":1,\"size\":3},{\"ID\":50000,\"levelTableID\":1}]}"));
        check(master->mMasterUnitLevelArray.initWithJsonText(
            "{\"ParamArray\":[{\"ultID\":1,\"ultLevel\":1,\"ultHp\":1000,\"ultAtk\":1000,\"ultDef\":1000}]}"));
        host.setAllUsers(&users);
        // User 3 becomes team 1 and user 4 team 2, the same two teams that buildField gives a
        // castle.
        for (unsigned id : {3u, 4u}) {
            auto user = std::make_unique<DataBase::UserInfo>();
            user->userID = id;
            user->teamIndex = static_cast<int>(id) - 2;
            for (int unit : {100, 200, 300, 50000}) user->deck.appendUnitWithUnitID(unit, master);
            users.AppendUser(std::move(user));
        }
    }
};

// initFieldInfo has to come first, because the second castle's column is read back from the
// world's width: team 1 stands at x = 0, team 2 at width - 1.
void buildField(BattleData& world) {
    Battle::FieldInfo field;
    field.iLTrr = 4;
    field.iGlac = 8;
    field.iRTrr = 4;
    field.iDepth = 6;
    world.initFieldInfo(field);
    for (int team : {1, 2}) {
        auto* castle = BtlServer::BuildingParam::createCastle(&world, team, 1, 1, 1, 1000, false);
        world.pushBackObject(castle);
        castle->setMyPosAndCollision(IXYH(team == 1 ? 0 : world.getFieldWidth() - 1, 5, 0));
        world.buildingChrIDs.push_back(castle->getChrID());
    }
    auto* base = BtlServer::BuildingParam::createBase(&world);
    world.pushBackObject(base);
    base->setMyPosAndCollision(IXYH(7, 2, 0));
}

// Run once after the restore and once after the erasure, so a removal that takes more from a cell
// than was added shows up as a negative count.
void checkGrid(const BattleData& world) {
    const BtlServer::FieldCollision& grid = world.getCollision();
    for (int y = 0; y < grid.getHeight(); ++y) {
        for (int x = 0; x < grid.getWidth(); ++x) check(grid.getBattleCellInfo(IXYH(x, y, 0))->count >= 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first input and never deleted, so the host pointer held by each input's world
    // outlives that world.
    static Setting* setting = new Setting();
    const char* begin = reinterpret_cast<const char*>(data);
    Json::Value root;
    if (!Util::JsonValue::parse(begin, begin + size, root)) return 0;

    std::vector<Battle::UnitLocationInfo> units;
    std::vector<Battle::BulletLocationInfo> bullets;
    const Json::Value& unitList = Util::JsonValue::member(root, "units");
    const Json::Value& bulletList = Util::JsonValue::member(root, "bullets");
    // A list that is not an array leaves its vector empty, and the world is still built and
    // restored with no records of that kind.
    if (unitList.isArray()) {
        for (const Json::Value& v : unitList) {
            // Bounds the work of one input: with 70 entries, the last 6 are ignored.
            if (units.size() >= 64) break;
            Battle::UnitLocationInfo record;
            record.setByJson(v);
            units.push_back(record);
        }
    }
    if (bulletList.isArray()) {
        for (const Json::Value& v : bulletList) {
            if (bullets.size() >= 64) break;
            Battle::BulletLocationInfo record;
            record.setByJson(v);
            bullets.push_back(record);
        }
    }

    // A fixed seed makes a failing input repeat with the same random numbers.
    Util::InitRand(1u);
    BattleData world;
    world.setServerInstance(&setting->host);
    buildField(world);
    world.setUnitLocation(units);
    world.setBulletLocation(bullets);
    checkGrid(world);

    std::vector<Battle::UnitLocationInfo> again;
    std::vector<Battle::BulletLocationInfo> againBullets;
    check(world.getUnitAndBulletLocation(again, againBullets));
    // The restore may drop bullets but not add any. The units written get no such bound.
    check(againBullets.size() <= bullets.size());
    // The JSON is discarded; the loop only exercises writing each restored record.
    for (const Battle::UnitLocationInfo& record : again) {
        Json::Value out(Json::objectValue);
        record.getToJsonValue(out);
    }
    std::vector<unsigned> ids;
    world.getChrIDOfAllObject(ids);
    for (unsigned id : ids) {
        if (BtlServer::Object* object = world.getObject(id)) {
            // Picks by ID so that the choice repeats: of IDs 1 to 7, only 3 and 6 can be marked.
            // The flag is only set here; removal waits for the call after the loop.
            if (id % 3 == 0 && object->castChrParam()) world.getChrParam(id)->eraseFlag = true;
        }
    }
    world.removeEnableEraseObject();
    checkGrid(world);
    world.clearToContinuanceBattle();
    // The count covers the castles and the base too, since buildField pushed them into the same
    // world.
    check(world.getObjectCount() == 0);
    return 0;
}
