/*
 * Finds the reader function for a received command text by scanning two constant tables, one for
 * server commands and one for client requests. The small templates give the readers of different
 * classes the one signature that the table entries hold. The lookups return a pointer into a
 * table, valid for the rest of the run, or null when nothing matches, so callers must test it
 * before calling read.
 */
#include "Battle/Protocol/BattleCmdFactory.h"

#include "Battle/Protocol/BattleReqCmd.h"
#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Protocol/BattleServerCmdRead.h"
#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Battle/Protocol/BattleServerCmdTeam.h"
#include "Battle/Protocol/CmdStream.h"

#include <cstring>

namespace BattleServerCmd {

namespace {
// For commands read through the shared recvJsonCmd template. Function pointers with different
// return types do not convert to each other, so the wrapper converts the object pointer to
// CmdBase* on return.
template <class T>
CmdBase* readCmd(const Json::Value& json) {
    return recvJsonCmd<T>(json);
}
// The commands that read themselves.
template <class T>
CmdBase* readOwn(const Json::Value& json) {
    return T::recvJson(json);
}
}  // namespace

const std::vector<CmdTableEntry>& getCmdTable() {
    // Built once, on the first call, so it is ready even when asked for during static
    // initialization. The columns are name, index, numbered, chunk and reader. A new command needs
    // a name and index not used yet, since both lookups stop at the first hit, and goes in by
    // rising index.
    static const std::vector<CmdTableEntry> table = {
        {"nop", 10000, false, true, &readOwn<CmdNoOperation>},
        {"relocAll", 10001, true, true, &readCmd<CmdRelocateAllUnit>},
        {"finishBtl", 10002, true, true, &readOwn<CmdFinishBattle>},
        {"smnU", 10010, true, true, &readCmd<CmdSummonUnit>},
        {"build", 10011, true, true, &readOwn<CmdBuildBuilding>},
        {"shtC", 10020, true, true, &readOwn<CmdShotBulletToCell>},
        {"shtU", 10021, true, true, &readOwn<CmdShotBulletToUnit>},
        {"wlk", 10030, true, true, &readCmd<CmdUnitWalk>},
        {"atk", 10040, true, true, &readCmd<CmdStartAtk>},
        {"condi", 10050, true, true, &readOwn<CmdChangeCondition>},
        {"dmg", 10060, true, true, &readOwn<CmdDamage>},
        {"rcv", 10070, true, true, &readOwn<CmdRecover>},
        {"sklGrab", 10071, true, true, &readCmd<CmdSkillGrab>},
        {"setParent", 10080, true, true, &readCmd<CmdSetParent>},
        {"nskl", 10090, true, true, &readCmd<CmdNeoSkillEffect>},
        {"cteU", 10100, true, true, &readCmd<CmdCreateUnit>},
        {"cteUS", 10101, true, true, &readCmd<CmdCreateUnitSpecial>},
        {"occupy", 10110, true, true, &readOwn<CmdOccupy>},
        {"buildDeck", 10120, true, true, &readOwn<CmdBuildDeck>},
        {"unitStatus", 10130, true, true, &readOwn<CmdUnitStatus>},
        {"unitEquip", 10140, true, true, &readOwn<CmdUnitEquipment>},
        {"fldBscInfo", 10150, true, true, &readOwn<CmdFieldBasicInfo>},
        {"kcf", 10160, true, true, &readOwn<CmdKeenCalcFactor>},
        {"fop", 10180, false, true, &readOwn<CmdForcedOperation>},
        {"acceptJoin", 10190, false, true, &readOwn<CmdAcceptJoin>},
        {"joinCBasic", 10200, true, true, &readOwn<CmdJoinClientBasicInfo>},
        {"closeJoin", 10210, true, true, &readOwn<CmdCloseJoin>},
        {"sys", 10220, true, true, &readOwn<CmdSystemNotice>},
        {"teamInfo", 10230, true, true, &readOwn<CmdTeamInfo>},
        {"keen", 10240, true, true, &readOwn<CmdKeen>},
        {"shout", 10250, true, true, &readOwn<CmdShout>},
        {"bcst", 10260, true, true, &readOwn<CmdBallCost>},
        {"endRes", 10270, true, true, &readOwn<CmdEndResponse>},
        {"playCInfo", 10280, true, false, &readOwn<CmdPlayClientInfo>},
        {"cntSts", 10290, true, true, &readOwn<CmdContinuanceStatus>},
        {"strm", 10300, true, true, &CmdStream::readJson},
        {"cdf", 10310, true, true, &readOwn<CmdCreateDamageFloor>},
        {"dfe", 10320, true, true, &readOwn<CmdDamageFloorEffect>},
        {"slide", 10330, true, true, &readCmd<CmdUnitSlide>},
        {"buildDeckEx", 10340, true, false, &readOwn<CmdBuildDeckExtend>},
        {"swSide", 10350, true, false, &readCmd<CmdSwitchSide>},
        {"wlkArr", 10360, true, false, &readCmd<CmdUnitWalkArray>},
        {"atkArr", 10362, true, false, &readCmd<CmdStartAtkArray>},
        {"costArr", 10364, true, false, &readOwn<CmdBallCostArray>},
        {"bldEv", 10370, true, false, &readOwn<CmdBuildingEvent>},
        {"fortAct", 10380, true, false, &readOwn<CmdFortAction>},
        {"tmtTbl", 10400, true, false, &readOwn<CmdTournamentTable>},
        {"tmtNtc", 10410, true, false, &readOwn<CmdTournamentNotice>},
        {"selSubL", 10500, true, false, &readOwn<CmdBuildDeckSelectedSubLeader>},
        {"btlBadge", 10510, true, false, &readOwn<CmdBadgeShuffleInfo>},
    };
    return table;
}

// Whole names are compared, case included: "atk" does not find "atkArr", nor the other way round.
const CmdTableEntry* findCmdByName(const std::string& name) {
    for (const CmdTableEntry& entry : getCmdTable()) {
        if (name == entry.name) return &entry;
    }
    return nullptr;
}

// The indexes have gaps, so they cannot serve as positions in the table; 10361, for instance, lies
// between two entries and gives null.
const CmdTableEntry* findCmdByIdx(int cmdIdx) {
    for (const CmdTableEntry& entry : getCmdTable()) {
        if (entry.cmdIdx == cmdIdx) return &entry;
    }
    return nullptr;
}

}  // namespace BattleServerCmd

namespace BattleClientReqCmd {

namespace {
template <class T>
ReqCmdBase* readReq(const Json::Value& json) {
    return T::recvJson(json);
}
}  // namespace

const std::vector<ReqTableEntry>& getReqTable() {
    // Order matters as soon as one name begins with another, because findReqByPrefix takes the
    // first hit. No name here is the beginning of another, but a new "tmt" placed above "tmtJoin"
    // would catch the five tournament requests; put the longer name first.
    static const std::vector<ReqTableEntry> table = {
        {"sys", &readReq<ReqCmdSystem>},
        {"debug", &readReq<ReqCmdDebug>},
        {"decJoin", &readReq<ReqCmdDeclareJoinBattle>},
        {"smnU", &readReq<ReqCmdSummonUnit>},
        {"shotCan", &readReq<ReqCmdShotCannonball>},
        {"shout", &readReq<ReqCmdShout>},
        {"msn", &readReq<ReqCmdMission>},
        {"smnDF", &readReq<ReqCmdSummonDamageFloor>},
        {"tmtJoin", &readReq<ReqCmdTournamentEntry>},
        {"tmtRej", &readReq<ReqCmdTournamentRejectUser>},
        {"tmtStart", &readReq<ReqCmdTournamentStart>},
        {"tmtExit", &readReq<ReqCmdTournamentExit>},
        {"tmtEvLv", &readReq<ReqCmdTournamentChangeEvenLv>},
    };
    return table;
}

// Compares just as many characters as the entry's name has, so text after the name is ignored:
// "smnU2" finds "smnU". A text shorter than the name cannot match, so "smn" and the empty text
// give null.
const ReqTableEntry* findReqByPrefix(const std::string& cmd) {
    for (const ReqTableEntry& entry : getReqTable()) {
        if (cmd.compare(0, std::strlen(entry.name), entry.name) == 0) return &entry;
    }
    return nullptr;
}

}  // namespace BattleClientReqCmd
