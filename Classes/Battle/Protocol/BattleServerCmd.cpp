#include "Battle/Protocol/BattleServerCmd.h"

#include "Battle/Protocol/BattleServerInstance.h"

namespace BattleServerCmd {

CmdBase::~CmdBase() = default;

void CmdBase::setCommonJson(BattleServerInstance*, Json::Value& json) {
    json["cmd"] = getCmdName();
    json["chrID"] = static_cast<Json::UInt>(getChrID());
    json["cn"] = getCmdNumber();
    json["exf"] = getExecFrame();
}

void CmdBase::send(BattleServerInstance* host, Json::Value& json, bool) {
    json["userID"] = static_cast<Json::UInt>(getUserID());
    if (host) host->sendServerCmd(json);
}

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

CmdNeoSkillEffect::CmdNeoSkillEffect(unsigned user, unsigned chr, int action, int step, int param2, int param3) {
    userID = user;
    chrID = chr;
    sk = action;
    p1 = step;
    p2 = param2;
    p3 = param3;
}

void CmdNeoSkillEffect::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["sk"] = sk;
    json["p1"] = p1;
    json["p2"] = p2;
    json["p3"] = p3;
    send(host, json, true);
}

CmdSwitchSide::CmdSwitchSide(unsigned user, unsigned chr, bool switched, bool immediately) {
    userID = user;
    chrID = chr;
    swsd = switched;
    imm = immediately;
}

void CmdSwitchSide::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["swsd"] = swsd;
    json["imm"] = imm;
    send(host, json, true);
}

CmdSetParent::CmdSetParent(unsigned user, unsigned child, unsigned parent, int connectIndex) {
    userID = user;
    chrID = child;
    pnt = parent;
    idx = connectIndex;
}

void CmdSetParent::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["pnt"] = static_cast<Json::UInt>(pnt);
    json["idx"] = idx;
    send(host, json, true);
}

CmdUnitSlide::CmdUnitSlide(unsigned user, unsigned chr, int cx, int cy, int ch, int frames, int slideType) {
    userID = user;
    chrID = chr;
    x = cx;
    y = cy;
    h = ch;
    frm = frames;
    type = slideType;
}

void CmdUnitSlide::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["x"] = x;
    json["y"] = y;
    json["h"] = h;
    json["frm"] = frm;
    json["type"] = type;
    send(host, json, true);
}

CmdUnitStatus::CmdUnitStatus(unsigned user, unsigned chr, int unitID, int level, int skillLevel, int hp,
                             int ability) {
    userID = user;
    chrID = chr;
    id = unitID;
    lv = level;
    sklLv = skillLevel;
    maxHp = hp;
    abilityLevel = ability;
}

void CmdUnitStatus::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["id"] = id;
    json["lv"] = lv;
    json["sklLv"] = sklLv;
    json["maxHp"] = maxHp;
    json["abilityLevel"] = abilityLevel;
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

CmdSummonUnit::CmdSummonUnit(unsigned user, unsigned chr, int team, int unitID, const t_IXYH& at, bool boss) {
    userID = user;
    chrID = chr;
    teamIdx = team;
    id = unitID;
    cell = at;
    cell.pad = 0;
    bs = boss ? 1u : 0u;
}

void CmdSummonUnit::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["teamIdx"] = teamIdx;
    json["id"] = id;
    json["x"] = cell.x;
    json["y"] = cell.y;
    json["h"] = cell.h;
    if (bs == 1u) json["bs"] = 1;
    send(host, json, true);
}

}  // namespace BattleServerCmd
