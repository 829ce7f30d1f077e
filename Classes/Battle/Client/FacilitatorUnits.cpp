// The handlers that bring units onto the client's field: summons, units made
// by skills, the whole field rebuilt for a client that joins late, and the
// equipment a unit wears.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Animation/BattleCreateInfo.h"
#include "Animation/CreateInfo.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleSceneOnline.h"
#include "Battle/Simulation/BattleMode.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/DeckInfo.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterSkill.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"
#include "Util/Sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace BtlClient {

namespace {

using BattleServerCmd::CmdCreateUnit;
using BattleServerCmd::CmdCreateUnitSpecial;
using BattleServerCmd::CmdSummonUnit;

constexpr int kStadiumFieldType = 11;
// Both this size and the stadium field type are needed before a summon sets off the cheering.
constexpr int kLargeUnitSize = 3;

// atoi gives 0 for empty or non-numeric text, so callers treat anything below 1 as no dummy part.
int dummyEquipNumber(const std::string& text) { return std::atoi(text.c_str()); }

// Builds the record but doesn't register it; both callers pass it to appendObjectData themselves.
// The unit must not be null. Without master data, the draw offset and deadBack stay as the factory
// left them.
ObjectData* makeUnitRecord(unsigned userID, uint32_t objectID, int team, const DataBase::UnitInfo* unit,
                           const IXYH& cell) {
    ObjectData* record = userID == ObjectData::kNoUser ? ObjectData::CreateNoUserChr(objectID, team)
                                                       : ObjectData::CreateChr(userID, objectID, team);
    record->unitID = unit->getUnitID();
    if (const DataBase::MasterUnitParameter* master = unit->getMasterUnitParameter()) {
        record->setObjDrawOffset(master->getDrawOfsX(), master->getDrawOfsY(), master->getDrawOfsH());
        record->deadBack = static_cast<float>(master->deadBack);
    }
    record->maxHp = unit->getMaxHp();
    // A new unit starts at full health.
    record->hp = record->maxHp;
    record->cell = cell;
    return record;
}

// The mark over the viewer's own units tells when their skill fires: 1 on
// an attack, 2 on a hit taken, 3 on a shot; 0 (no mark) for the others.
int skillButtonKind(const DataBase::UnitInfo* unit) {
    const DataBase::MasterSkill* skill = unit->getMasterSkill();
    // A skill whose nskillAction is 0 counts as no skill, whatever its nskillWhen says.
    if (!skill || skill->nskillAction == 0) return 0;
    // Values outside 1 to 3 have no mark, so an nskillWhen of 4 gives 0.
    return skill->nskillWhen >= 1 && skill->nskillWhen <= 3 ? skill->nskillWhen : 0;
}

DataBase::NeoSkillAction skillAction(const DataBase::UnitInfo* unit) {
    const DataBase::MasterUnitParameter* master = unit->getMasterUnitParameter();
    // Without master data the action value is 0, so callers needn't check for it.
    return static_cast<DataBase::NeoSkillAction>(master ? master->nskillAction : 0);
}

// What the kind gives every node of it: a raid bullet that replaces its main
// equipment's shots, and its light spot in darkness.
void setKindLook(DrawNodeChr* chr, const DataBase::UnitInfo* unit) {
    const DataBase::MasterUnitParameter* master = unit->getMasterUnitParameter();
    if (!master) return;
    // Zero or less leaves the main equipment's own resource index in place.
    if (master->subdueBulletType > 0) chr->setMainEquipResIndex(master->subdueBulletType);
    chr->setDarknessMaskOffset(engine::Point(master->getSpotOfsX(), master->getSpotOfsY()));
    chr->setDarknessMaskScale(engine::Point(master->getSpotSclX(), master->getSpotSclY()));
}

}  // namespace

void Facilitator::makeAEAnmCreateInfo(AEAnm::CreateInfo& info, const DataBase::UnitInfo* unit, bool mine,
                                      bool faceToUnit) const {
    Battle::MakeAEAnmCreateInfo(info, unit, mine, faceToUnit);
}

// Must run after makeAEAnmCreateInfo, since it replaces the model name in a request that is
// already filled. A null unit or an empty code leaves the name alone.
void Facilitator::exchangeModelNameForBattle(AEAnm::CreateInfo& info, const DataBase::UnitInfo* unit) {
    if (!unit) return;
    const std::string code = unit->getBattleModelCode().getStr();
    if (!code.empty()) info.setModelName(code);
}

// The owner's face rule, taken only for a kind whose "dmyEqFace" is below 1.
static bool faceToUnitOf(unsigned userID, const DataBase::UnitInfo* unit) {
    const DataBase::UserInfo* user = CLDB::GetUserInfo(userID);
    if (!user || !unit) return false;
    const DataBase::MasterUnitParameter* master = unit->getMasterUnitParameter();
    // A dmyEqFace of "3" gives false whatever the owner's setting is. With "0", an empty text or
    // no master data, the owner's setting decides.
    if (master && dummyEquipNumber(master->dmyEqFace) >= 1) return false;
    return user->isSkeletonFaceToUnit();
}

// Checks the command, registers a record, works out where to draw the unit, then creates and
// dresses its node. A summon that is refused, unknown or repeated still returns true, because the
// command was of this kind; false is kept for other commands.
bool Facilitator::execCmdSummonUnit(const CmdBase* cmd, engine::Node* node) {
    const CmdSummonUnit* summon = cmd->classCmdSummonUnit();
    if (!summon) return false;
    const uint32_t objectID = summon->getChrID();
    const unsigned userID = summon->getUserID();
    const int unitID = summon->id;
    IXYH cell(summon->cell);
    DrawNodeManager* registry = DrawNodeManager::sharedManager();
    // An object ID of 0 marks a refused summon. Only the viewer's own refusal reaches the registry
    // and the display; for other users it is just logged.
    if (objectID == 0) {
        if (userID == CLDB::GetCurrentUserID()) {
            registry->noticeSummonUnit(userID, unitID, cell);
            appendDisplayTask(DisplayLayerTask::MakeCannotSummonUnit(unitID));
        }
        engine::log("*** Summon Unit : Cannot summon, UserID=%u UnitID=%d", userID, unitID);
        return true;
    }
    DataBase::UnitInfo* unit = CLDB::GetUnitInfoWithUnitID(userID, unitID);
    if (!unit) {
        engine::log("*** Summon Unit : Not exist unit in DB, UserID=%u UnitID=%d", userID, unitID);
        return true;
    }
    // Checked before any state changes, so a repeated summon uses up no cannon cell and makes no
    // second record or node.
    if (registry->getChr(objectID)) {
        engine::log("*** Summon Unit : Already exist unit, ChrID=%u", objectID);
        return true;
    }
    const int team = summon->teamIdx;
    const bool cannon = unitID == ObjectData::kCannonUnitID;
    FXYH position;
    position.set(cell);
    // The team comes from the command and indexes cannonCount and unitLocationCells, so it is
    // checked against 0 to 2 first. Cannons of any other team keep the command's cell.
    if (cannon && team >= 0 && team <= 2) {
        // The counter gives each of a team's cannons the next prepared cell. It goes up even when
        // the cells have run out: with three cells and a count starting at 0, the fourth cannon
        // gets n = 3 and stays on the command's cell.
        const int n = cannonCount[team]++;
        const std::vector<FXYH>& cells = unitLocationCells[team];
        if (n >= 0 && static_cast<size_t>(n) < cells.size()) {
            // The position keeps its fractions for drawing, while the cell, which goes into the
            // record, is rounded to whole numbers.
            position = cells[static_cast<size_t>(n)];
            cell.set(static_cast<int>(std::lround(position.x)), static_cast<int>(std::lround(position.y)),
                     static_cast<int>(std::lround(position.h)));
            cell.x = std::clamp(cell.x, 0, 1);
            // With a depth of 6, a rounded cell of x 2, y 7, h 0 becomes x 1, y 5, h 1. The inner
            // max keeps the upper bound from falling below 0 when the depth is 0, as std::clamp
            // needs its bounds in order.
            cell.y = std::clamp(cell.y, 0, std::max(0, fieldInfo.iDepth - 1));
            cell.h = std::max(cell.h, 1);
        }
    }

    // Made after the cannon adjustment, so the record holds the corrected cell.
    ObjectData* record = makeUnitRecord(userID, objectID, team, unit, cell);
    record->isBoss = summon->bs != 0 ? 1 : 0;
    // Registered before the position lookup below, which is given the object ID and not the
    // record.
    appendObjectData(objectID, record);

    const int viewerTeam = CLDB::GetTeamIndexForCuurentUser();
    // This goes by team, so an ally's unit counts as mine. The skill button further down goes by
    // user ID and is for the viewer's units alone.
    const bool mine = team == viewerTeam;
    AEAnm::CreateInfo request;
    makeAEAnmCreateInfo(request, unit, mine, faceToUnitOf(userID, unit));
    exchangeModelNameForBattle(request, unit);

    FXYH drawPos;
    if (cannon) {
        // Cannons skip both lookups and use the prepared position, without the record's draw
        // offset.
        drawPos = position;
        // Mirrors the column for the opposing side: on a field 20 wide, x = 3 becomes 20 - 1 - 3 =
        // 16.
        if (!mine) drawPos.x = static_cast<float>(fieldWidth) - 1.f - drawPos.x;
    } else if (cell.h < 1) {
        // A height below 1 goes straight to the field lookup. Higher cells try the castle lookup
        // first and come back to the field lookup if it fails.
        getBattleFieldPosOfUnit(drawPos, objectID, cell);
    } else if (registry->getUnitLocationPosOnCastleWithIMyPos(drawPos, cell, team)) {
        // The castle position needs the same mirroring as a cannon. The draw offset is added
        // afterwards, so it isn't mirrored with the column.
        if (!mine) drawPos.x = static_cast<float>(fieldWidth) - 1.f - drawPos.x;
        drawPos += record->getObjDrawOffset();
    } else {
        getBattleFieldPosOfUnit(drawPos, objectID, cell);
    }

    const DataBase::MasterUnitParameter* master = unit->getMasterUnitParameter();
    // Without master data, the unit ID stands in for the kind and the size counts as 1.
    const int kindID = master ? master->ID : unitID;
    const int size = master ? master->size : 1;
    DrawNodeChr* chr = DrawNodeChr::createAndAppear(this, objectID, request, drawPos, record->drawScale,
                                                    unit->getBattleExtendModelCode().getStr(), skillAction(unit),
                                                    userID, kindID, size);
    // Without a node the record stays registered, and the notice at the end is still sent.
    if (chr) {
        if (node) node->addChild(chr, chr->calcZOrder());
        if (userID == CLDB::GetCurrentUserID()) chr->appendSkillButton(skillButtonKind(unit));
        if (record->isBoss) chr->appendBossMark();
        if (cannon) chr->setColorOfFieldAmbientRGB();
        setKindLook(chr, unit);
        // Servers from kBadgeEffectServerVersion on get no badge effect from here. For older ones,
        // the unit must be the owner's badge unit and the rank above 0.
        if (serverBattleVersion < kBadgeEffectServerVersion) {
            const DataBase::UserInfo* owner = CLDB::GetUserInfo(userID);
            if (owner && owner->badgeUnitID == unitID && owner->badgeRank > 0) chr->appendBadgeEffect(owner->badgeRank);
        }
        if (size == kLargeUnitSize &&
            fieldInfo.getFieldType(DataBase::MasterData::existingMasterData()) == kStadiumFieldType) {
            if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance)
                sound->playSE(mine ? "SE_APPLAUSE_HIGH" : "SE_APPLAUSE_LOW", 1.f, 0.f);
            if (BattleServerInstance* host = BattleServerInstance::getInstanceQQ()) {
                // dynamic_cast gives null for a missing scene or one of another type, so only an
                // online battle scene shows the cheering.
                if (auto* online = dynamic_cast<BattleSceneOnline*>(host->getClientScene()))
                    online->dispStadiumAllCheerEffectForLSizeSummon();
            }
        }
    }
    // Reports the cell from the command, not the one a cannon may have been moved to above.
    registry->noticeSummonUnit(userID, unitID, IXYH(summon->cell));
    if (isReplay()) appendDisplayTask(DisplayLayerTask::MakeChangeDeckInfoForReplay(userID, unitID));
    return true;
}

// Uses the same path as the special variant, with cuType and its three parameters set to 0.
bool Facilitator::execCmdCreateUnit(const CmdBase* cmd, engine::Node* node) {
    const CmdCreateUnit* create = cmd->classCmdCreateUnit();
    if (!create) return false;
    return execCmdCreateUnit(node, create->getChrID(), create->getUserID(), create->uID, IXYH(create->cell),
                             create->teamIdx, create->mkChrID, 0, 0, 0, 0);
}

// Differs from the plain command only in passing on cuType and its parameters, which go unchanged
// to createSpecial.
bool Facilitator::execCmdCreateUnitSpecial(const CmdBase* cmd, engine::Node* node) {
    const CmdCreateUnitSpecial* create = cmd->classCmdCreateUnitSpecial();
    if (!create) return false;
    return execCmdCreateUnit(node, create->getChrID(), create->getUserID(), create->uID, IXYH(create->cell),
                             create->teamIdx, create->mkChrID, create->cuType, create->p1, create->p2, create->p3);
}

// Shared body of both create commands. Unlike a summon, it has no cannon or castle placement and
// sends no summon notice, and a refused creation is only logged, even for the viewer. As there,
// bad or repeated IDs return true and leave nothing behind.
bool Facilitator::execCmdCreateUnit(engine::Node* node, uint32_t objectID, unsigned userID, int unitID,
                                    const IXYH& cell, int team, unsigned makerID, int cuType, int p1, int p2,
                                    int p3) {
    if (objectID == 0) {
        engine::log("*** Create Unit : Cannot create, UserID=%u UnitID=%d", userID, unitID);
        return true;
    }
    DataBase::UnitInfo* unit = CLDB::GetUnitInfoWithUnitID(userID, unitID);
    if (!unit) {
        engine::log("*** Create Unit : Not exist unit in DB, UserID=%u UnitID=%d", userID, unitID);
        return true;
    }
    DrawNodeManager* registry = DrawNodeManager::sharedManager();
    if (registry->getChr(objectID)) {
        engine::log("*** Create Unit : Already exist unit, ChrID=%u", objectID);
        return true;
    }
    ObjectData* record = makeUnitRecord(userID, objectID, team, unit, cell);
    // Units without a user keep the scale their record was created with.
    if (userID != ObjectData::kNoUser) record->drawScale = unit->getDrawScale();
    appendObjectData(objectID, record);

    AEAnm::CreateInfo request;
    makeAEAnmCreateInfo(request, unit, team == CLDB::GetTeamIndexForCuurentUser(), faceToUnitOf(userID, unit));
    exchangeModelNameForBattle(request, unit);
    // The maker gets to add to the request before the node is built from it. If no node has the
    // maker's ID, the request stays as it is.
    if (DrawNodeChr* maker = registry->getChr(makerID)) maker->addEquipItem_CreateInfo(request, unit);

    FXYH position;
    getBattleFieldPosOfUnit(position, objectID, cell);
    const DataBase::MasterUnitParameter* master = unit->getMasterUnitParameter();
    // The record is handed over whole, whereas a summon passes only its draw scale.
    DrawNodeChr* chr = DrawNodeChr::createSpecial(this, objectID, request, position, skillAction(unit), userID,
                                                  master ? master->ID : unitID, master ? master->size : 1, makerID,
                                                  cuType, p1, p2, p3, record);
    if (chr) {
        if (node) node->addChild(chr, chr->calcZOrder());
        setKindLook(chr, unit);
    }
    return true;
}

// Rebuilds the field by running each nested command through its normal handler. Those handlers
// keep their own checks, so a unit whose object ID already has a node is skipped and not doubled.
bool Facilitator::execCmdRelocateAllUnit(const CmdBase* cmd, engine::Node* node) {
    const BattleServerCmd::CmdRelocateAllUnit* relocate = cmd->classCmdRelocateAllUnit();
    if (!relocate) return false;
    // A user ID of 0 addresses every client; any other ID must be the viewer's. A command for
    // someone else still returns true.
    if (relocate->getUserID() != 0 && relocate->getUserID() != CLDB::GetCurrentUserID()) return true;
    DrawNodeManager* registry = DrawNodeManager::sharedManager();
    // Held off for the whole rebuild and turned on again at the end. An early return added between
    // the two calls would leave the ring off.
    registry->setRecallRingEnabled(false);
    // Buildings first, then units, then floors, whatever their order.
    for (const auto& entry : relocate->getEntries())
        if (entry && entry->classCmdBuildBuilding()) execCmdBuildBuilding(entry.get(), node);
    // Summons keep their order within this pass, which matters for cannons: execCmdSummonUnit
    // hands out the prepared cells in order of arrival.
    for (const auto& entry : relocate->getEntries())
        if (entry && entry->classCmdSummonUnit()) execCmdSummonUnit(entry.get(), node);
    for (const auto& entry : relocate->getEntries())
        if (entry && entry->classCmdCreateDamageFloor()) execCmdCreateDamageFloor(entry.get(), node);
    registry->setRecallRingEnabled(true);
    return true;
}

// Replaces the equipment of a unit in its owner's deck, either from the command's list or from the
// dummy parts in the master data. An unknown user or unit is ignored, and the result is still
// true.
bool Facilitator::execCmdUnitEquipment(const CmdBase* cmd, engine::Node*) {
    const BattleServerCmd::CmdUnitEquipment* equip = cmd->classCmdUnitEquipment();
    if (!equip) return false;
    const unsigned userID = equip->getUserID();
    DataBase::UserInfo* user = CLDB::GetUserInfo(userID);
    if (!user) return true;
    DataBase::UnitInfo* unit = user->deck.getUnitInfoWithUnitID(equip->getUnitID());
    if (!unit) return true;
    // Cleared first so that a repeated command replaces the listed equipment instead of adding to
    // it.
    unit->clearEquipBugu();
    const Battle::BattleMode mode = gBattleClientInfo.battleMode;
    // Any one of three cases selects the dummy parts: a CPU user's unit other than the cannon, a
    // subdue mode, or a replay user whose ID is from 50101 to 999999. The exception for the cannon
    // applies to the first case alone, so in a subdue mode it gets dummy parts too.
    const bool dummy = (user->isCpu() && unit->getUnitID() != ObjectData::kCannonUnitID) ||
                       Battle::IsModeSubdue(mode) || (isReplay() && userID >= 50101 && userID <= 999999);
    if (dummy) {
        if (const DataBase::MasterUnitParameter* master = unit->getMasterUnitParameter()) {
            // Holds pointers to the master's strings to avoid copying them, so the table must not
            // outlive the master data it points into.
            const std::pair<const char*, const std::string*> parts[] = {{"Main", &master->dmyEqMain},
                                                                        {"Head", &master->dmyEqHead},
                                                                        {"Body", &master->dmyEqBody},
                                                                        {"Sub", &master->dmyEqSub},
                                                                        {"Face", &master->dmyEqFace}};
            for (const auto& part : parts) {
                const int number = dummyEquipNumber(*part.second);
                // A text of "12" appends part 12, while "0" or an empty text leaves that slot
                // without a dummy part.
                if (number > 0) unit->appendModelEquip(part.first, number);
            }
        }
        // In this kind of replay the command's list is added on top of the dummy parts. In the
        // other dummy cases the list is ignored.
        if (isReplay() && gBattleClientInfo.replayMarker == BattleClientInfo::kReplayMarkerStruggle) {
            for (int32_t id : equip->getEquips()) unit->appendEquipBugu(id);
        }
    } else {
        for (int32_t id : equip->getEquips()) unit->appendEquipBugu(id);
    }
    const DataBase::MasterUnitParameter* master = unit->getMasterUnitParameter();
    // Queued last, once the equipment is complete, and also when nothing was appended. The ID is
    // the master's, or the unit's own if there is no master data.
    appendDisplayTask(DisplayLayerTask::MakeReadyUnit(userID, master ? master->ID : unit->getUnitID()));
    return true;
}

}  // namespace BtlClient
