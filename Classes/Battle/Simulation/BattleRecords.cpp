/*
 * Converts the records of a paused battle to JSON and back, and keeps two small ID lists for
 * events and lifted characters. PauseParams is the root of one tree and delegates to the frame,
 * team, cost and keen factor records, while units and bullets are converted on their own. Each
 * writer and reader pair shares its key names, so a key has to change in both at once. Flags
 * travel as 0 or 1.
 */
#include "Battle/Simulation/BattleRecords.h"

#include <algorithm>
#include <utility>

#include "Battle/Simulation/UnitInfo.h"
#include "Util/JsonValue.h"

using Util::JsonValue;

namespace {

int flag(bool b) { return b ? 1 : 0; }

bool readFlag(const Json::Value& in, const char* key) { return JsonValue::getInt(in, key) != 0; }

// Leaves zeros out to keep the JSON short. The value survives because the reader takes a missing
// integer as 0.
void putIfSet(Json::Value& out, const char* key, int32_t v) {
    if (v != 0) out[key] = v;
}

}  // namespace

namespace Battle {

void TeamInfo::getToJsonValue(Json::Value& out) const {
    out["mscr"] = milliScore;
    out["keen"] = keen;
    out["cstCurHp"] = castleCurHp;
    out["cstMaxHp"] = castleMaxHp;
    out["smnMin"] = summonRange.min;
    out["smnMax"] = summonRange.max;
    out["canMin"] = cannonRange.min;
    out["canMax"] = cannonRange.max;
    out["cLv"] = castleLv;
    out["cwLv"] = centerWallLv;
    out["swLv"] = sideWallLv;
}

// Every member is assigned, so a key that is missing resets its member to 0 instead of keeping the
// old value.
void TeamInfo::setByJson(const Json::Value& in) {
    milliScore = JsonValue::getInt(in, "mscr");
    keen = JsonValue::getInt(in, "keen");
    castleCurHp = JsonValue::getInt(in, "cstCurHp");
    castleMaxHp = JsonValue::getInt(in, "cstMaxHp");
    summonRange.min = JsonValue::getInt(in, "smnMin");
    summonRange.max = JsonValue::getInt(in, "smnMax");
    cannonRange.min = JsonValue::getInt(in, "canMin");
    cannonRange.max = JsonValue::getInt(in, "canMax");
    castleLv = JsonValue::getInt(in, "cLv");
    centerWallLv = JsonValue::getInt(in, "cwLv");
    sideWallLv = JsonValue::getInt(in, "swLv");
}

void FrameParam::getToJsonValue(Json::Value& out) const {
    out["tmS"] = tmS;
    out["tmF"] = tmF;
    out["tmC"] = tmC;
}

void FrameParam::setByJson(const Json::Value& in) {
    tmS = JsonValue::getInt(in, "tmS");
    tmF = JsonValue::getInt(in, "tmF");
    tmC = JsonValue::getInt(in, "tmC");
}

void PauseParams::getToJsonValue(Json::Value& out) const {
    // The frame counters go straight into out, beside the named sections and not in one of their
    // own. setByJson reads them from the same level.
    frame.getToJsonValue(out);

    Json::Value clt(Json::objectValue);
    // Widening a float to double is exact, so the tree holds the same number.
    clt["fScrX"] = static_cast<double>(client.fScrX);
    clt["fScrY"] = static_cast<double>(client.fScrY);
    clt["fScl"] = static_cast<double>(client.fScl);
    // The finished subtree is moved in, which spares a deep copy. It must be complete by then, as
    // the local value is not used again.
    out["cltParam"] = std::move(clt);

    Json::Value kcf(Json::objectValue);
    server.keenCalcFactor.getToJsonValue(kcf);
    Json::Value srv(Json::objectValue);
    srv["kcf"] = std::move(kcf);
    out["srvParam"] = std::move(srv);

    Json::Value teamA(Json::objectValue);
    teamParamA.getToJsonValue(teamA);
    out["teamParamA"] = std::move(teamA);
    Json::Value teamB(Json::objectValue);
    teamParamB.getToJsonValue(teamB);
    out["teamParamB"] = std::move(teamB);

    Json::Value list(Json::arrayValue);
    for (const UserParam& user : users) {
        Json::Value u(Json::objectValue);
        u["sID"] = user.sID;
        Json::Value bc(Json::objectValue);
        user.cost.getToJsonValue(bc);
        u["bc"] = std::move(bc);
        // The map is written as a list of pairs because JSON object keys are text while unit IDs
        // are integers. Three summons of unit 10000 become one entry with k1 10000 and k2 3.
        Json::Value msc(Json::arrayValue);
        // std::map walks in ascending unit ID.
        for (const auto& entry : user.summonCounts) {
            Json::Value e(Json::objectValue);
            e["k1"] = entry.first;
            e["k2"] = entry.second;
            msc.append(std::move(e));
        }
        u["msc"] = std::move(msc);
        list.append(std::move(u));
    }
    out["userParam"] = std::move(list);
}

void PauseParams::setByJson(const Json::Value& in) {
    frame.setByJson(in);

    // A section that is absent leaves its members as they were. This holds for the client, server
    // and team parts, but not for the users below.
    if (JsonValue::has(in, "cltParam")) {
        const Json::Value& clt = JsonValue::member(in, "cltParam");
        client.fScrX = JsonValue::getFloat(clt, "fScrX");
        client.fScrY = JsonValue::getFloat(clt, "fScrY");
        client.fScl = JsonValue::getFloat(clt, "fScl");
    }
    if (JsonValue::has(in, "srvParam")) {
        const Json::Value& srv = JsonValue::member(in, "srvParam");
        if (JsonValue::has(srv, "kcf")) server.keenCalcFactor.setByJson(JsonValue::member(srv, "kcf"));
    }
    if (JsonValue::has(in, "teamParamA")) teamParamA.setByJson(JsonValue::member(in, "teamParamA"));
    if (JsonValue::has(in, "teamParamB")) teamParamB.setByJson(JsonValue::member(in, "teamParamB"));

    // The user list is always replaced, so JSON without "userParam" leaves it empty.
    users.clear();
    for (const Json::Value& u : JsonValue::getArray(in, "userParam")) {
        UserParam user;
        user.sID = JsonValue::getUInt(u, "sID");
        // Without "bc" the user keeps the cost a new UserParam starts with.
        if (JsonValue::has(u, "bc")) user.cost.setByJson(JsonValue::member(u, "bc"));
        for (const Json::Value& e : JsonValue::getArray(u, "msc")) {
            // If a unit ID is repeated, the last count wins.
            user.summonCounts[JsonValue::getInt(e, "k1")] = JsonValue::getInt(e, "k2");
        }
        users.push_back(std::move(user));
    }
}

void UnitLocationInfo::getToJsonValue(Json::Value& out) const {
    out["objNum"] = objNum;
    out["sID"] = sID;
    out["team"] = team;
    out["nID"] = nID;
    out["x"] = pos.x;
    out["y"] = pos.y;
    out["h"] = pos.h;
    out["hp"] = hp;
    // Walls and bases end here with their two oc values; everything below is written for units
    // only. The reader branches at the same point, so a field moved across this line must move in
    // both.
    if (isWallOrBase()) {
        out["ocA"] = ocA;
        out["ocB"] = ocB;
        return;
    }
    out["fly"] = flag(fly);
    out["boss"] = flag(boss);
    out["sws"] = flag(sws);
    out["perSws"] = flag(perSws);
    putIfSet(out, "tfrm", tfrm);
    putIfSet(out, "afrm", afrm);
    putIfSet(out, "sfrm", sfrm);
    putIfSet(out, "plsMaxHp", plsMaxHp);
    putIfSet(out, "plsAtk", plsAtk);
    putIfSet(out, "plsDef", plsDef);
    putIfSet(out, "plsFrmMvN", plsFrmMvN);
    putIfSet(out, "plsFrmMvA", plsFrmMvA);
    putIfSet(out, "invFrm", invFrm);
    // Written even when 0, unlike the putIfSet fields around it. Both forms read back the same.
    out["sklCnt"] = sklCnt;
    out["sklAct"] = sklAct;
    putIfSet(out, "sklFrm", sklFrm);
    out["sklCnc"] = flag(sklCnc);
    out["sklReq"] = flag(sklReq);
    out["sklAtk"] = flag(sklAtk);
    out["sklDead"] = flag(sklDead);
    out["sklDmg"] = flag(sklDmg);
    putIfSet(out, "sklBCell", sklBCell);
    // Each axis is left out on its own: a cell of (3, 0, 0) writes only "sklBlX", and the reader
    // fills in 0 for the other two.
    putIfSet(out, "sklBlX", sklBl.x);
    putIfSet(out, "sklBlY", sklBl.y);
    putIfSet(out, "sklBlH", sklBl.h);
    out["bTSp"] = flag(bTSp);
    putIfSet(out, "TSpWFrm", TSpWFrm);
    putIfSet(out, "TSpDmg", TSpDmg);
    putIfSet(out, "TSpDType", TSpDType);
    putIfSet(out, "FoxFrm", FoxFrm);
    putIfSet(out, "FoxMHp", FoxMHp);
    putIfSet(out, "FoxOHp", FoxOHp);
    putIfSet(out, "MkUnitID", MkUnitID);
    putIfSet(out, "MkChrID", MkChrID);
    // An empty list is not written; the reader clears its own list first, so the missing key comes
    // back as empty.
    if (!pcObjNums.empty()) {
        Json::Value list(Json::arrayValue);
        for (uint32_t n : pcObjNums) list.append(n);
        out["pcObjNums"] = std::move(list);
    }
    out["cndStr"] = cndStr;
    out["indStr"] = indStr;
}

void UnitLocationInfo::setByJson(const Json::Value& in) {
    objNum = JsonValue::getUInt(in, "objNum");
    sID = JsonValue::getUInt(in, "sID");
    team = JsonValue::getUInt(in, "team");
    nID = JsonValue::getInt(in, "nID");
    pos.set(JsonValue::getInt(in, "x"), JsonValue::getInt(in, "y"), JsonValue::getInt(in, "h"));
    hp = JsonValue::getInt(in, "hp");
    // The shared fields are read before this test, so it is made on the record just loaded.
    if (isWallOrBase()) {
        ocA = JsonValue::getInt(in, "ocA");
        ocB = JsonValue::getInt(in, "ocB");
        // The unit fields are not reset on this path, and a unit in turn leaves ocA and ocB
        // untouched. An object that is reused keeps its earlier values there, so load into a new
        // one.
        return;
    }
    fly = readFlag(in, "fly");
    boss = readFlag(in, "boss");
    sws = readFlag(in, "sws");
    perSws = readFlag(in, "perSws");
    tfrm = JsonValue::getInt(in, "tfrm");
    afrm = JsonValue::getInt(in, "afrm");
    sfrm = JsonValue::getInt(in, "sfrm");
    plsMaxHp = JsonValue::getInt(in, "plsMaxHp");
    plsAtk = JsonValue::getInt(in, "plsAtk");
    plsDef = JsonValue::getInt(in, "plsDef");
    plsFrmMvN = JsonValue::getInt(in, "plsFrmMvN");
    plsFrmMvA = JsonValue::getInt(in, "plsFrmMvA");
    invFrm = JsonValue::getInt(in, "invFrm");
    sklCnt = JsonValue::getInt(in, "sklCnt");
    sklAct = JsonValue::getInt(in, "sklAct");
    sklFrm = JsonValue::getInt(in, "sklFrm");
    sklCnc = readFlag(in, "sklCnc");
    sklReq = readFlag(in, "sklReq");
    sklAtk = readFlag(in, "sklAtk");
    sklDead = readFlag(in, "sklDead");
    sklDmg = readFlag(in, "sklDmg");
    sklBCell = JsonValue::getInt(in, "sklBCell");
    sklBl.set(JsonValue::getInt(in, "sklBlX"), JsonValue::getInt(in, "sklBlY"), JsonValue::getInt(in, "sklBlH"));
    bTSp = readFlag(in, "bTSp");
    TSpWFrm = JsonValue::getInt(in, "TSpWFrm");
    TSpDmg = JsonValue::getInt(in, "TSpDmg");
    TSpDType = JsonValue::getInt(in, "TSpDType");
    FoxFrm = JsonValue::getInt(in, "FoxFrm");
    FoxMHp = JsonValue::getInt(in, "FoxMHp");
    FoxOHp = JsonValue::getInt(in, "FoxOHp");
    MkUnitID = JsonValue::getInt(in, "MkUnitID");
    MkChrID = JsonValue::getInt(in, "MkChrID");
    // Needed because the loop only appends; without it a second load would add to the first list.
    pcObjNums.clear();
    for (const Json::Value& n : JsonValue::getArray(in, "pcObjNums")) pcObjNums.push_back(JsonValue::toUInt(n));
    cndStr = JsonValue::getString(in, "cndStr");
    indStr = JsonValue::getString(in, "indStr");
}

// The two cells are flattened under a prefix: tx, ty and th for the target, cx, cy and ch for cur.
// Zeros are written too.
void BulletLocationInfo::getToJsonValue(Json::Value& out) const {
    out["uRng"] = uRng;
    out["team"] = team;
    out["type"] = type;
    out["flyFrm"] = flyFrm;
    out["flyAll"] = flyAll;
    out["atkS"] = atkS;
    out["atkC"] = atkC;
    out["shtuID"] = shtuID;
    out["trgObjNum"] = trgObjNum;
    out["tx"] = target.x;
    out["ty"] = target.y;
    out["th"] = target.h;
    out["bTrgFly"] = flag(bTrgFly);
    out["cx"] = cur.x;
    out["cy"] = cur.y;
    out["ch"] = cur.h;
}

// There is no early return here, so a load replaces every field the writer emits, and an object
// can be reused.
void BulletLocationInfo::setByJson(const Json::Value& in) {
    uRng = JsonValue::getUInt(in, "uRng");
    team = JsonValue::getInt(in, "team");
    type = JsonValue::getInt(in, "type");
    flyFrm = JsonValue::getInt(in, "flyFrm");
    flyAll = JsonValue::getInt(in, "flyAll");
    atkS = JsonValue::getInt(in, "atkS");
    atkC = JsonValue::getInt(in, "atkC");
    shtuID = JsonValue::getInt(in, "shtuID");
    trgObjNum = JsonValue::getUInt(in, "trgObjNum");
    target.set(JsonValue::getInt(in, "tx"), JsonValue::getInt(in, "ty"), JsonValue::getInt(in, "th"));
    bTrgFly = readFlag(in, "bTrgFly");
    cur.set(JsonValue::getInt(in, "cx"), JsonValue::getInt(in, "cy"), JsonValue::getInt(in, "ch"));
}

// Takes just the position and the index from the model record; the position is unwrapped with
// getValue and kept as a plain integer.
_equipment::_equipment(const DataBase::ModelEquipInfo& info)
    : position(static_cast<int32_t>(info.position.getValue())), index(info.index) {}

}  // namespace Battle

namespace BattleChr {

// A linear search, which addEventID also uses to refuse duplicates.
bool ObjectEvent::isEnableEventID(int id) const {
    return std::find(mEventIDs.begin(), mEventIDs.end(), id) != mEventIDs.end();
}

// Makes the vector act as a set that keeps the order of insertion. False means the ID was already
// there and nothing changed.
bool ObjectEvent::addEventID(int id) {
    if (isEnableEventID(id)) return false;
    mEventIDs.push_back(id);
    return true;
}

// Erasing one match is enough, since addEventID lets no ID in twice. The others keep their order.
bool ObjectEvent::removeEventID(int id) {
    auto it = std::find(mEventIDs.begin(), mEventIDs.end(), id);
    if (it == mEventIDs.end()) return false;
    mEventIDs.erase(it);
    return true;
}

// Empties every slot before setting the limit, so it also serves to start over. The limit is
// forced into 1 to kSlotCount: 0 or a negative n gives 1, and a larger n gives kSlotCount.
void KngLiftInfo::Init(int n) {
    for (uint32_t& id : chrIDs) id = 0;
    liftCount = 0;
    maxLift = std::clamp(n, 1, kSlotCount);
}

// 0 stands for an empty slot and for an index out of range alike, which is why addChrID refuses 0
// as an ID.
uint32_t KngLiftInfo::getChrID(int i) const { return (i >= 0 && i < kSlotCount) ? chrIDs[i] : 0; }

// Empties the slot but leaves liftCount alone, so the gap is not filled by the next addChrID.
// After adding 7 and 8 and clearing slot 0, a 9 goes into slot 2.
void KngLiftInfo::clearChrID(int i) {
    if (i >= 0 && i < kSlotCount) chrIDs[i] = 0;
}

void KngLiftInfo::addChrID(unsigned id) {
    // liftCount can only be out of 0..2 here if a caller set it directly.
    if (id == 0 || liftCount < 0 || liftCount >= kSlotCount) return;
    // liftCount is both the number of IDs added and the next slot to write, so the ID is stored
    // before the count goes up.
    chrIDs[liftCount] = id;
    ++liftCount;
}

}  // namespace BattleChr
