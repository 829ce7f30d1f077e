#include "Battle/Protocol/BattleServerCmdEffect.h"

#include "Battle/Protocol/BattleServerInstance.h"

namespace BattleServerCmd {

CmdChangeCondition::CmdChangeCondition(unsigned user, unsigned chr, int speedUp) {
    userID = user;
    chrID = chr;
    spdUp = speedUp;
}

uint32_t CmdChangeCondition::getBit(int index) {
    return index >= 0 && index < 32 ? (1u << index) : 0u;
}

void CmdChangeCondition::append(int index) {
    if (index == 0) return;
    appBit |= getBit(index);
    remBit &= ~getBit(index);
}

void CmdChangeCondition::remove(int index) {
    if (index == 0) return;
    remBit |= getBit(index);
    appBit &= ~getBit(index);
}

void CmdChangeCondition::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["appBit"] = static_cast<Json::UInt>(appBit);
    json["remBit"] = static_cast<Json::UInt>(remBit);
    json["spdUp"] = spdUp;
    send(host, json, true);
}

CmdDamage::CmdDamage(unsigned user, unsigned chr) {
    userID = user;
    chrID = chr;
}

void CmdDamage::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["tp"] = tp;
    json["val"] = val;
    json["aHp"] = aHp;
    json["kTeam"] = kTeam;
    json["keen"] = keen;
    json["frm"] = frm;
    json["x"] = x;
    json["y"] = y;
    json["h"] = h;
    send(host, json, true);
}

CmdRecover::CmdRecover(unsigned user, unsigned chr) {
    userID = user;
    chrID = chr;
}

void CmdRecover::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["tp"] = tp;
    json["val"] = val;
    json["aHp"] = aHp;
    send(host, json, true);
}


CmdBuildBuilding::CmdBuildBuilding(unsigned chr, int team, int buildingType, int hp, int subKind,
                                   const t_IXYH& at) {
    userID = 0;
    chrID = chr;
    teamIdx = team;
    idx = buildingType;
    maxHp = hp;
    sub = subKind;
    cell = at;
    cell.pad = 0;
}

void CmdBuildBuilding::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["teamIdx"] = teamIdx;
    json["idx"] = idx;
    json["maxHp"] = maxHp;
    json["sub"] = sub;
    json["bx"] = cell.x;
    json["by"] = cell.y;
    json["bh"] = cell.h;
    send(host, json, true);
}


CmdShotBulletToUnit::CmdShotBulletToUnit(unsigned user, unsigned bullet, int team, int bulletType,
                                         unsigned shooter, unsigned target, int flightFrames, int ratioPercent) {
    userID = user;
    chrID = bullet;
    teamIdx = team;
    shotChrID = shooter;
    tp = bulletType;
    trgChrID = target;
    frm = flightFrames;
    rpct = ratioPercent;
}

void CmdShotBulletToUnit::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["teamIdx"] = teamIdx;
    json["shotChrID"] = static_cast<Json::UInt>(shotChrID);
    json["tp"] = tp;
    json["trgChrID"] = static_cast<Json::UInt>(trgChrID);
    json["frm"] = frm;
    json["rpct"] = rpct;
    send(host, json, true);
}

CmdShotBulletToCell::CmdShotBulletToCell(unsigned user, unsigned bullet, int team, unsigned shooter, int bulletType,
                                         int flightFrames, const t_IXYH& target) {
    userID = user;
    chrID = bullet;
    teamIdx = team;
    tp = bulletType;
    shotChrID = shooter;
    frm = flightFrames;
    cell = target;
    cell.pad = 0;
}

void CmdShotBulletToCell::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["teamIdx"] = teamIdx;
    json["tp"] = tp;
    json["shotChrID"] = static_cast<Json::UInt>(shotChrID);
    json["frm"] = frm;
    json["bx"] = cell.x;
    json["by"] = cell.y;
    json["bh"] = cell.h;
    send(host, json, true);
}


CmdCreateDamageFloor::CmdCreateDamageFloor(unsigned user, unsigned floorChr, int floorType, int team,
                                           unsigned maker, int frames, const t_IXYH& at, int makerUnit) {
    userID = user;
    chrID = floorChr;
    dft = floorType;
    teamIdx = team;
    mkChrID = maker;
    frm = frames;
    cell = at;
    cell.pad = 0;
    mkUnitID = makerUnit;
}

void CmdCreateDamageFloor::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["dft"] = dft;
    json["teamIdx"] = teamIdx;
    json["mkChrID"] = static_cast<Json::UInt>(mkChrID);
    json["frm"] = frm;
    json["x"] = cell.x;
    json["y"] = cell.y;
    json["h"] = cell.h;
    json["mkUnitID"] = mkUnitID;
    send(host, json, true);
}

// Building commands --------------------------------------------------------

CmdOccupy::CmdOccupy(unsigned user, unsigned chr, int team, int regainedCost, int itemIdx, int itemCount) {
    userID = user;
    chrID = chr;
    teamIdx = team;
    rcvCost = regainedCost;
    itmIdx = itemIdx;
    itmCnt = itemCount;
}

void CmdOccupy::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["teamIdx"] = teamIdx;
    json["rcvCost"] = rcvCost;
    if (itmIdx > 0) {
        json["itmIdx"] = itmIdx;
        json["itmCnt"] = itmCnt;
    }
    send(host, json, true);
}

CmdBuildingEvent::CmdBuildingEvent(unsigned user, unsigned chr, unsigned eventIdx, int param0, int param1,
                                   int param2) {
    userID = user;
    chrID = chr;
    evIdx = eventIdx;
    p0 = param0;
    p1 = param1;
    p2 = param2;
}

void CmdBuildingEvent::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["evIdx"] = static_cast<Json::UInt>(evIdx);
    json["p0"] = p0;
    json["p1"] = p1;
    json["p2"] = p2;
    send(host, json, true);
}

CmdFortAction::CmdFortAction(unsigned user, unsigned chr, FortActionIdx action, int frames, const t_IXYH& at) {
    userID = user;
    chrID = chr;
    faIdx = action;
    frm = frames;
    cell = at;
    cell.pad = 0;
}

void CmdFortAction::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["faIdx"] = static_cast<Json::UInt>(faIdx);
    json["frm"] = frm;
    json["x"] = cell.x;
    json["y"] = cell.y;
    json["h"] = cell.h;
    send(host, json, true);
}

}  // namespace BattleServerCmd
