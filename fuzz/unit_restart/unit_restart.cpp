// One unit of the resume snapshot: arbitrary bytes parsed as its record and
// restored into a small battle as a unit of a known user, plain or of one of
// the unit kinds, whose skill clock then runs a few frames. Nothing may crash,
// leak or overflow; the unit must answer every state question, and writing
// it, reading that back into a second world and writing again must give the
// same text.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BattleRecords.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/JsonValue.h"
#include "Util/Rand.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

constexpr unsigned kUser = 11;
// Plain units, then units of the kinds (the kind number times 100); kinds
// added later go at the end, so that the seeds keep their units.
constexpr int kUnits[] = {100,  300,  400,  2700, 3500, 3700, 4900, 5400, 6200, 6900, 8200, 8800, 9700, 7400,
                          2100, 3600, 3800, 6700, 7300, 8100, 8300, 8400, 8900, 9000, 9100, 1000, 2200, 2300,
                          2500, 3100, 4400, 4600, 5500, 6400, 6500, 6800, 7800, 7900, 9800,
                          // Floor layers, food, goblins, children and snowmen.
                          7000, 7200, 7500, 7600, 8600, 9200, 9500, 9600, 9900, 10100, 10200, 10300,
                          // Lasting states, the cap, the swoop, beams, ink, the kiss and the spider.
                          3300, 4200, 5200, 5600, 5800, 5900, 6000, 8500, 10000,
                          // The charge, the shell, the spear, the seal, the meteor, the lightning, the bite, the grab and the scream.
                          4800, 3200, 7100, 4300, 9300, 9400, 3400, 800, 2600, 6300};
constexpr unsigned kUnitCount = sizeof(kUnits) / sizeof(kUnits[0]);
constexpr int kKinds[] = {10, 21, 22, 23, 25, 27, 31, 35, 36, 37, 38, 44, 46, 49, 54, 55, 62, 64,
                          65, 67, 68, 69, 73, 74, 78, 79, 81, 82, 83, 84, 88, 89, 90, 91, 97, 98,
                          70, 72, 75, 76, 86, 92, 95, 96, 99, 101, 102, 103,
                          33, 42, 52, 56, 58, 59, 60, 85, 100, 48, 32, 71, 43, 93, 94, 34, 8, 26, 63};

struct Setting {
    BattleServerInstance host;
    BtlServer::BattleServerFacilitator room;
    DataBase::AllUsers users;

    Setting() {
        DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
        std::string skills =
            "{\"nskillID\":501,\"nskillLevel\":1,\"nskillAction\":5,\"nskillWhen\":6,\"nskillPercent\":100,"
            "\"nskillCount\":2}";
        std::string units =
            "{\"ID\":100,\"levelTableID\":1,\"HP\":5000,\"atk\":3000,\"def\":2000},"
            "{\"ID\":300,\"levelTableID\":1,\"size\":3,\"szFBNF\":\"2,1,1,1\",\"mvTypeSky\":1},"
            "{\"ID\":400,\"levelTableID\":1,\"nskillAction\":5}";
        for (int kind : kKinds) {
            const std::string k = std::to_string(kind);
            skills += ",{\"nskillID\":" + k + "01,\"nskillLevel\":1,\"nskillAction\":" + k +
                      ",\"nskillWhen\":1,\"nskillPercent\":100,\"nskillParam1\":3,\"nskillParam2\":2,"
                      "\"nskillParam3\":3,\"nskillStartFrame\":4,\"nskillAtkScale\":100}";
            units += ",{\"ID\":" + k + "00,\"levelTableID\":1,\"HP\":5000,\"atk\":3000,\"nskillAction\":" + k +
                     "}";
        }
        check(master->mMasterSkillArray.initWithJsonText("{\"ParamArray\":[" + skills + "]}"));
        check(master->mMasterUnitParameterArray.initWithJsonText("{\"ParamArray\":[" + units + "]}"));
        check(master->mMasterUnitLevelArray.initWithJsonText(
            "{\"ParamArray\":[{\"ultID\":1,\"ultLevel\":1,\"ultHp\":1000,\"ultAtk\":1000,\"ultDef\":1000}]}"));
        host.setAllUsers(&users);
        auto user = std::make_unique<DataBase::UserInfo>();
        user->userID = kUser;
        user->teamIndex = 2;
        for (int unit : kUnits) user->deck.appendUnitWithUnitID(unit, master);
        users.AppendUser(std::move(user));
        room.setFasterSummonParamUp(true);
        room.setFasterSummonValues(100, 100, 100, 10);
    }

    std::unique_ptr<BattleData> makeWorld() {
        auto world = std::make_unique<BattleData>();
        world->setServerInstance(&host);
        world->setFacilitator(&room);
        Battle::FieldInfo field;
        field.iLTrr = 4;
        field.iGlac = 8;
        field.iRTrr = 4;
        field.iDepth = 6;
        world->initFieldInfo(field);
        return world;
    }
};

Setting& setting() {
    static Setting* instance = new Setting();
    return *instance;
}

std::string text(const Battle::UnitLocationInfo& record) {
    Json::Value out(Json::objectValue);
    record.getToJsonValue(out);
    return Util::JsonValue::toCompactString(out);
}

BtlServer::ChrParam* restore(BattleData* world, const Battle::UnitLocationInfo& record) {
    const DataBase::UnitInfo* info = setting().users.GetUnitInfoWithUnitID(record.sID, record.nID);
    check(info != nullptr);
    BtlServer::ChrParam* chr = BtlServer::ChrParam::createForRestartWithUnitLocationInfo(world, *info, record);
    check(chr != nullptr);
    world->pushBackObject(chr);
    chr->setMyPosAndCollision(record.pos);
    return chr;
}

void askEverything(BtlServer::ChrParam* chr) {
    chr->getPowAtk();
    chr->getPowDef();
    chr->getMaxHp();
    chr->getTeamIndexOfObj();
    chr->getCollisionLevel();
    chr->getOriginalMyIPos();
    chr->getCenterMyFXYH();
    chr->isFine();
    chr->isOnCastleWall();
    chr->isEnableWriteCollition();
    chr->getLog();
    IXYH push;
    chr->isOutOfField(push);
    IXYH min, max;
    chr->getBattlePosMinMax(min, max);
    for (int frame = 0; frame < 30; ++frame) {
        chr->condition.update();
        chr->condition.getDamegeByPoison();
        chr->updateFoxFrame();
        // A restored skill wait runs the kind's steps on whatever state came back.
        chr->updateNeoSkill();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* begin = reinterpret_cast<const char*>(data);
    Json::Value in;
    Util::JsonValue::parse(begin, begin + size, in);
    Util::InitRand(static_cast<unsigned>(size));

    Battle::UnitLocationInfo record;
    record.setByJson(in);
    // The unit must be one the user has, or there is nothing to restore.
    record.sID = kUser;
    record.nID = kUnits[static_cast<unsigned>(record.nID) % kUnitCount];

    std::unique_ptr<BattleData> first = setting().makeWorld();
    BtlServer::ChrParam* chr = restore(first.get(), record);
    askEverything(chr);
    chr->restartInitSystem();

    Battle::UnitLocationInfo written;
    if (chr->setToUnitLocationInfo(written)) {
        const std::string once = text(written);
        Json::Value reread;
        check(Util::JsonValue::parse(once, reread));
        Battle::UnitLocationInfo travelled;
        travelled.setByJson(reread);
        std::unique_ptr<BattleData> second = setting().makeWorld();
        BtlServer::ChrParam* back = restore(second.get(), travelled);
        Battle::UnitLocationInfo again;
        check(back->setToUnitLocationInfo(again));
        check(text(again) == once);
        askEverything(back);
    }
    setting().room.releaseAllEvent();
    return 0;
}
