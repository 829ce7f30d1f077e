#pragma once
// The unit-kind battle: a field 40 cells wide (W = 40) and 10 rows deep, a
// recording host with two users (11 on team A, 22 on team B) and a room in
// its battle step. Each test names the kinds it fields with their skill
// records (`useKinds`); beside them stand plain targets that neither walk nor
// fight, on land and in the sky. The kinds' effects are read back as lines
// of the "nskl", "cdf", "dfe", "dmg", "cteU", "cteUS", bullet ("shtU", "shtC"),
// system notice ("sys") and "unitStatus" commands, each with the frame it was sent in.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../MasterFixture.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/DamageFloorParam.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "Util/JsonValue.h"
#include "Util/Rand.h"
#include "support/RecordingHost.h"

namespace kindtest {

// One damage a target took, as the striker called it.
struct Hit {
    int frame = 0;
    unsigned target = 0;
    int attackerUnitID = 0;
    int power = 0;
    int type = 0;
    bool knockBack = false;
    bool flag = false;
};

// A standing target that notes every damage call before taking it.
class RecordingUnit : public BtlServer::ChrParam {
public:
    bool damageToAttack(unsigned attacker, int attackerUnitID, const DataBase::PowerParam& power, Battle::DmgType type,
                        bool knockBack, bool flag) override {
        if (log)
            log->push_back(Hit{battleData ? battleData->getCurrentFrame() : 0, chrID, attackerUnitID,
                               power.calculated, static_cast<int>(type), knockBack, flag});
        return BtlServer::ChrParam::damageToAttack(attacker, attackerUnitID, power, type, knockBack, flag);
    }
    std::vector<Hit>* log = nullptr;
};

// Melee reach: two cells ahead on the unit's row.
constexpr const char* kMeleeArea = "..ccc|*AAcc|..ccc";

// One fielded kind: its unit ID, its kind number and the members of its skill
// record beside "nskillAction" (JSON text, may be empty).
struct KindUnit {
    KindUnit(int unit, int kindNumber, std::string skillMembers = "", std::string masterMembers = "")
        : unitID(unit), kind(kindNumber), skill(std::move(skillMembers)), master(std::move(masterMembers)) {}
    int unitID;
    int kind;
    std::string skill;
    // Further members of the unit master (JSON text, may be empty).
    std::string master;
};

class KindFixture : public battletest::MasterFixture {
public:
    static constexpr unsigned kUserA = 11;
    static constexpr unsigned kUserB = 22;
    static constexpr int kWidth = 40;
    static constexpr int kDepth = 10;
    // Targets that stand still: on land, and in the sky.
    static constexpr int kTarget = 100;
    static constexpr int kSkyTarget = 110;

    void SetUp() override { Util::InitRand(11u); }

    void TearDown() override {
        world.reset();
        battletest::MasterFixture::TearDown();
    }

    static std::string unitRecord(int id, const std::string& members) {
        std::string text = "{\"ID\":" + std::to_string(id) +
                           ",\"levelTableID\":1,\"HP\":900000,\"atk\":3000,\"def\":2000,\"frmWait\":20,"
                           "\"frmMoveN\":30,\"frmMoveA\":20";
        if (!members.empty()) text += "," + members;
        return text + "}";
    }

    // Loads the masters of the kinds and the targets, the users and a new world.
    void useKinds(const std::vector<KindUnit>& kinds) {
        std::string skills;
        std::string units = unitRecord(kTarget, "") + "," + unitRecord(kSkyTarget, "\"mvTypeSky\":1");
        unitIDs = {kTarget, kSkyTarget};
        int skillID = 1;
        for (const KindUnit& k : kinds) {
            if (!skills.empty()) skills += ",";
            skills += "{\"nskillID\":" + std::to_string(9000 + skillID++) +
                      ",\"nskillLevel\":1,\"nskillAction\":" + std::to_string(k.kind);
            if (!k.skill.empty()) skills += "," + k.skill;
            skills += "}";
            std::string members = "\"atkType\":1,\"toBuilding\":1,\"mvTypeLand\":1,\"nskillAction\":" +
                                  std::to_string(k.kind) + ",\"searchRect\":[{\"lv\":0,\"tbl\":\"" + kMeleeArea +
                                  "\"}]";
            if (!k.master.empty()) members += "," + k.master;
            units += "," + unitRecord(k.unitID, members);
            unitIDs.push_back(k.unitID);
        }
        setSkills(skills);
        ASSERT_TRUE(master()->mMasterUnitParameterArray.initWithJsonText("{\"ParamArray\":[" + units + "]}"));
        ASSERT_TRUE(master()->mMasterUnitLevelArray.initWithJsonText(
            "{\"ParamArray\":[{\"ultID\":1,\"ultLevel\":1,\"ultHp\":1000,\"ultAtk\":1000,\"ultDef\":1000,"
            "\"ultScale\":1000}]}"));
        host.setAllUsers(&users);
        // A test may field a second set of kinds after the first.
        users.ClearAllUser();
        lines.clear();
        made.clear();
        madeChrIDs.clear();
        madeActions.clear();
        hits.clear();
        addUser(kUserA, 1);
        addUser(kUserB, 2);
        world = newWorld();
        room.setStepState(BtlServer::BattleServerFacilitator::kStepStateBattle);
    }

    // An empty world on the fixture's field, linked to the host and the room.
    std::unique_ptr<BattleData> newWorld() {
        auto made = std::make_unique<BattleData>();
        made->setServerInstance(&host);
        made->setFacilitator(&room);
        Battle::FieldInfo f;
        f.iLTrr = 4;
        f.iGlac = 32;
        f.iRTrr = 4;
        f.iDepth = kDepth;
        f.btlFldID = fieldID;
        made->initFieldInfo(f);
        Battle::FrameParam frames;
        frames.tmF = 100000;
        made->setFrameParam(frames);
        return made;
    }

    // The resume records of every unit on the field, as an interrupted battle keeps them.
    std::vector<Battle::UnitLocationInfo> saveUnits() {
        std::vector<Battle::UnitLocationInfo> units;
        std::vector<Battle::BulletLocationInfo> bullets;
        world->getUnitAndBulletLocation(units, bullets);
        return units;
    }
    // The battle rebuilt from resume records in a new world, every unit then
    // told that the restart is complete, as the room does.
    void restoreUnits(const std::vector<Battle::UnitLocationInfo>& units) {
        world = newWorld();
        world->setUnitLocation(units);
        std::vector<unsigned> ids;
        world->getChrIDOfAllObject(ids);
        for (unsigned id : ids) {
            if (BtlServer::ChrParam* chr = world->getChrParam(id)) chr->restartInitSystem();
        }
        collect();
    }
    // The restored unit that has the object number `number`.
    BtlServer::ChrParam* restored(int number) const {
        return world->getChrParam(world->getChrIDWithObjectNumberForRestart(number));
    }

    void addUser(unsigned id, int team) {
        auto user = std::make_unique<DataBase::UserInfo>();
        user->userID = id;
        user->teamIndex = team;
        for (int unit : unitIDs) {
            DataBase::UnitInfo* info = user->deck.appendUnitWithUnitID(unit, master());
            ASSERT_NE(info, nullptr) << unit;
            info->initSearchAreaTable();
        }
        users.AppendUser(std::move(user));
    }

    DataBase::UnitInfo* info(unsigned user, int unitID) { return users.GetUnitInfoWithUnitID(user, unitID); }

    // A unit made, registered and placed at its own-side cell, ready to decide.
    BtlServer::ChrParam* place(unsigned user, int unitID, const IXYH& pos) {
        DataBase::UnitInfo* record = info(user, unitID);
        EXPECT_NE(record, nullptr) << "no record of unit " << unitID;
        if (!record) return nullptr;
        BtlServer::ChrParam* chr = BtlServer::ChrParam::createWithUnitInfo(world.get(), user, unitID, *record, 0, 0, 0);
        world->pushBackObject(chr);
        chr->setMyPosAndCollision(pos);
        chr->thinkWaitFrame = 0;
        chr->invincibleFrame = 0;
        return chr;
    }

    // A recording target of the user's unit, registered and placed at its own-side cell.
    RecordingUnit* placeRecorder(unsigned user, int unitID, const IXYH& pos) {
        DataBase::UnitInfo* record = info(user, unitID);
        EXPECT_NE(record, nullptr) << "no record of unit " << unitID;
        if (!record) return nullptr;
        auto* unit = new RecordingUnit();
        unit->setBattleData(world.get());
        unit->setUserID(user);
        unit->setChrID(world->GetNeoChrID());
        unit->unitID = unitID;
        unit->initWithUnitInfo(*record);
        unit->log = &hits;
        world->pushBackObject(unit);
        unit->setMyPosAndCollision(pos);
        unit->thinkWaitFrame = 1000000;
        unit->invincibleFrame = 0;
        if (pos.h > 0) unit->flying = true;
        return unit;
    }
    // Takes the unit out of the battle the way the frame's removal does.
    void removeFromBattle(BtlServer::ChrParam* unit) {
        unit->eraseFlag = true;
        world->removeEnableEraseObject();
    }
    // A recording team B target at the cell that team A sees as (x, y).
    RecordingUnit* recorderEnemy(int unitID, int xSeenFromA, int y, int h = 0) {
        return placeRecorder(kUserB, unitID, IXYH(kWidth - 1 - xSeenFromA, y, h));
    }
    // The damages a target took: "frame power type", frames relative to `from`.
    std::vector<std::string> hitsOf(unsigned chrID, int from) const {
        std::vector<std::string> out;
        for (const Hit& hit : hits) {
            if (hit.target == chrID)
                out.push_back(std::to_string(hit.frame - from) + " " + std::to_string(hit.power) + " " +
                              std::to_string(hit.type));
        }
        return out;
    }
    // A floor of the type made by the maker and registered, as its kind class.
    template <class Kind>
    Kind* floorOf(unsigned user, const BtlServer::Object* maker, int type) {
        BtlServer::DamageFloorParam* floor =
            world->createDamageFloor(user, maker, static_cast<DataBase::DamageFloorType>(type));
        EXPECT_NE(floor, nullptr) << type;
        return static_cast<Kind*>(floor);
    }
    // The "dfe" lines, frames made relative to `from`.
    std::vector<std::string> floorSteps(int from) const { return commandLines("dfe", from); }
    // Steps the room until the floor is gone, at most `limit` frames; the frames it took.
    int runUntilGone(unsigned floorID, int limit) {
        for (int i = 1; i <= limit; ++i) {
            frame();
            if (!world->getObject(floorID)) return i;
        }
        return -1;
    }

    // A team B unit at the cell that team A sees as (x, y).
    BtlServer::ChrParam* placeEnemy(int unitID, int xSeenFromA, int y, int h = 0) {
        BtlServer::ChrParam* chr = place(kUserB, unitID, IXYH(kWidth - 1 - xSeenFromA, y, h));
        if (chr && h > 0) chr->flying = true;
        return chr;
    }

    // Steps the room one frame; the effect lines it sent are appended to `lines`.
    void frame() {
        collect();
        room.updateBattleFrame(world.get());
        collect();
    }
    // The effect lines sent since the last collection, stamped with the current frame.
    void collect() {
        const int now = world->getCurrentFrame();
        for (const auto& cmd : host.getSentServerCmds()) {
            const Json::Value& j = cmd.json;
            auto n = [&](const char* key) { return std::to_string(Util::JsonValue::getInt(j, key)); };
            if (cmd.name == "nskl") {
                lines.push_back(std::to_string(now) + " nskl " + n("sk") + " " + n("p1") + " " + n("p2") + " " +
                                n("p3"));
            } else if (cmd.name == "dfe") {
                lines.push_back(std::to_string(now) + " dfe " + n("p1") + " " + n("p2") + " " + n("p3") + " " +
                                n("p4"));
            } else if (cmd.name == "dmg") {
                lines.push_back(std::to_string(now) + " dmg " + n("chrID") + " " + n("tp"));
            } else if (cmd.name == "shtU") {
                lines.push_back(std::to_string(now) + " shtU " + n("tp") + " " + n("trgChrID"));
            } else if (cmd.name == "shtC") {
                lines.push_back(std::to_string(now) + " shtC " + n("tp") + " " + n("bx") + " " + n("by"));
            } else if (cmd.name == "cteU") {
                made.push_back(std::to_string(now) + " cteU " + n("uID") + " " + n("x") + " " + n("y") + " " + n("h"));
                madeChrIDs.push_back(static_cast<unsigned>(Util::JsonValue::getInt(j, "chrID")));
                madeActions.push_back(Util::JsonValue::getInt(j, "nsa"));
            } else if (cmd.name == "cteUS") {
                lines.push_back(std::to_string(now) + " cteUS " + n("cuType") + " " + n("uID") + " " + n("p1") + " " +
                                n("p2") + " " + n("p3"));
            } else if (cmd.name == "unitStatus") {
                lines.push_back(std::to_string(now) + " unitStatus " + n("userID") + " " + n("id") + " " + n("maxHp"));
            } else if (cmd.name == "sys") {
                lines.push_back(std::to_string(now) + " sys " + n("userID") + " " + n("ev") + " " + n("p0"));
            } else if (cmd.name == "cdf") {
                lines.push_back(std::to_string(now) + " cdf " + n("dft") + " " + n("frm") + " " + n("x") + " " +
                                n("y") + " " + n("h"));
            }
        }
        host.clearSentServerCmds();
    }
    // The ID the grid holds at the object's battle cell on its level; 0 for none.
    unsigned cellOf(const BtlServer::Object* object) const {
        const auto* cell = world->getCollision().getBattleCellInfo(object->getBattleIPos());
        return cell ? cell->chrID[object->getCollisionLevel()] : 0;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    // The lines of one unit's skill steps ("nskl" of that action), frames made
    // relative to `from`.
    std::vector<std::string> skillSteps(int action, int from) const {
        return commandLines("nskl " + std::to_string(action), from);
    }
    // The lines that begin with `tag` (a command name, maybe with its first
    // members), frames made relative to `from`.
    std::vector<std::string> commandLines(const std::string& name, int from) const {
        std::vector<std::string> out;
        const std::string tag = " " + name + " ";
        for (const std::string& line : lines) {
            const size_t at = line.find(tag);
            if (at != std::string::npos) out.push_back(std::to_string(std::stoi(line.substr(0, at)) - from) + line.substr(at));
        }
        return out;
    }

    // The units made by skills ("cteU"): "frame unit x y h", frames relative to `from`.
    std::vector<std::string> madeUnits(int from) const {
        std::vector<std::string> out;
        for (const std::string& line : made) {
            const size_t at = line.find(" cteU ");
            out.push_back(std::to_string(std::stoi(line.substr(0, at)) - from) + line.substr(at));
        }
        return out;
    }

    // The frames at which the unit took damage, and of which types.
    std::vector<std::string> damageOf(unsigned chrID) const {
        std::vector<std::string> out;
        const std::string tag = " dmg " + std::to_string(chrID) + " ";
        for (const std::string& line : lines) {
            const size_t at = line.find(tag);
            if (at != std::string::npos) out.push_back(line.substr(0, at) + " tp " + line.substr(at + tag.size()));
        }
        return out;
    }

    // The lines of one command name ("shtU", "cdf" ...), frames made relative to `from`.
    std::vector<std::string> linesOf(const std::string& name, int from) const {
        std::vector<std::string> out;
        const std::string tag = " " + name + " ";
        for (const std::string& line : lines) {
            const size_t at = line.find(tag);
            if (at == std::string::npos) continue;
            out.push_back(std::to_string(std::stoi(line.substr(0, at)) - from) + line.substr(at));
        }
        return out;
    }

    // The battle field record the world is set up with (0: none); set before useKinds.
    int fieldID = 0;
    testkit::RecordingHost host;
    DataBase::AllUsers users;
    // The room answers to the same host as the world, also outside its frame.
    BtlServer::BattleServerFacilitator room{&host};
    std::unique_ptr<BattleData> world;
    std::vector<int> unitIDs;
    std::vector<std::string> lines;
    // The "cteU" lines and the chr IDs of the units they announced, in order.
    std::vector<std::string> made;
    std::vector<unsigned> madeChrIDs;
    // The "nsa" each "cteU" line carried.
    std::vector<int> madeActions;
    std::vector<Hit> hits;
};

}  // namespace kindtest
