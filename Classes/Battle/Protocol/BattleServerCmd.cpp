#include "Battle/Protocol/BattleServerCmd.h"

#include "Battle/Protocol/BattleServerInstance.h"

namespace BattleServerCmd {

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
    // Flags travel as the integers 0 and 1.
    json["swsd"] = swsd ? 1 : 0;
    json["imm"] = imm ? 1 : 0;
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

// Unit action commands of the deferred events -----------------------------

CmdUnitWalk::CmdUnitWalk(unsigned user, unsigned chr, const t_IXYH& target, int moveFrames, bool fly,
                         int walkKind) {
    userID = user;
    chrID = chr;
    frm = moveFrames;
    LorF = fly ? 1u : 0u;
    spAnm = walkKind;
    cell = target;
    cell.pad = 0;
}

void CmdUnitWalk::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["frm"] = frm;
    // The air flag and the special animation travel only when set.
    if (LorF == 1) json["LorF"] = static_cast<Json::UInt>(LorF);
    if (spAnm != 0) json["spAnm"] = spAnm;
    json["x"] = cell.x;
    json["y"] = cell.y;
    json["h"] = cell.h;
    send(host, json, true);
}

CmdUnitWalkArray::CmdUnitWalkArray() = default;

bool CmdUnitWalkArray::appendUnitWalk(unsigned, unsigned chr, const t_IXYH& target, int moveFrames, bool fly,
                                      int walkKind) {
    if (isFull()) return false;
    Entry& e = arr[cnt++];
    e.chrID = chr;
    e.x = target.x;
    e.y = target.y;
    e.h = target.h;
    e.frm = moveFrames;
    e.LorF = fly ? 1u : 0u;
    e.spAnm = walkKind;
    return true;
}

void CmdUnitWalkArray::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["cnt"] = static_cast<Json::UInt>(cnt);
    json["sz"] = static_cast<Json::UInt>(kValuesPerEntry);
    if (cnt > 0) {
        Json::Value& values = json["arr"] = Json::Value(Json::arrayValue);
        for (uint32_t i = 0; i < cnt; ++i) {
            const Entry& e = arr[i];
            values.append(static_cast<Json::UInt>(e.chrID));
            values.append(e.x);
            values.append(e.y);
            values.append(e.h);
            values.append(e.frm);
            values.append(static_cast<Json::UInt>(e.LorF));
            values.append(e.spAnm);
        }
    }
    send(host, json, true);
}

CmdStartAtk::CmdStartAtk(unsigned user, unsigned chr, int type, bool skill) {
    userID = user;
    chrID = chr;
    tp = type;
    skl = skill ? 1u : 0u;
}

void CmdStartAtk::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["tp"] = tp;
    json["skl"] = static_cast<Json::UInt>(skl);
    send(host, json, true);
}

CmdStartAtkArray::CmdStartAtkArray() = default;

bool CmdStartAtkArray::appendStartAtk(unsigned, unsigned chr, int type, bool skill) {
    if (isFull()) return false;
    Entry& e = arr[cnt++];
    e.chrID = chr;
    e.tp = type;
    e.skl = skill ? 1u : 0u;
    return true;
}

void CmdStartAtkArray::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["cnt"] = static_cast<Json::UInt>(cnt);
    json["sz"] = static_cast<Json::UInt>(kValuesPerEntry);
    if (cnt > 0) {
        Json::Value& values = json["arr"] = Json::Value(Json::arrayValue);
        for (uint32_t i = 0; i < cnt; ++i) {
            values.append(static_cast<Json::UInt>(arr[i].chrID));
            values.append(arr[i].tp);
            values.append(static_cast<Json::UInt>(arr[i].skl));
        }
    }
    send(host, json, true);
}

CmdSkillGrab::CmdSkillGrab(unsigned user, unsigned grabber, unsigned grab1, unsigned grab2) {
    userID = user;
    chrID = grabber;
    // Signed on the wire.
    e1 = static_cast<int32_t>(grab1);
    e2 = static_cast<int32_t>(grab2);
}

void CmdSkillGrab::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["e1"] = e1;
    json["e2"] = e2;
    send(host, json, true);
}

CmdCreateUnit::CmdCreateUnit(unsigned user, unsigned newChr, unsigned maker, int team, int unitID, int action,
                             const t_IXYH& at) {
    userID = user;
    chrID = newChr;
    mkChrID = maker;
    teamIdx = team;
    uID = unitID;
    nsa = action;
    cell = at;
    cell.pad = 0;
}

void CmdCreateUnit::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["mkChrID"] = static_cast<Json::UInt>(mkChrID);
    json["teamIdx"] = teamIdx;
    json["uID"] = uID;
    json["nsa"] = nsa;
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
