#pragma once
// The Gat's push line: five parallel lanes in front of the Gat, each
// remembering the enemies it caught, pushed back one step for every cell
// the Gat dashes. Positions are in the Gat's own team coordinates.

#include <array>
#include <vector>

#include "Battle/Simulation/GridVector.h"

class BattleData;

namespace DataBase {
class UnitInfo;
}

namespace BattleChr {
constexpr int GAT_LINE_WAIT_FRAME = 20;
}  // namespace BattleChr

namespace BtlServer {

class ChrParam;
class ChrParamGat;
class GatsSystem;

class GatsLine {
public:
    struct ChrInfo {
        unsigned chrID = 0;
        bool doubled = false;
    };

    void init(GatsSystem& system, const ChrParamGat& gat, const DataBase::UnitInfo* info, BattleData& battle,
              int index);
    // False when the unit is in the lane already.
    bool addChrInfo(unsigned chrID);
    const ChrInfo* findChrInfoWithChrID(unsigned chrID) const;
    // pos (Gat coordinates) at the front (the end) of the lane, one cell
    // further when the Gat moves.
    bool isHitFront(const IXYH& pos, int moved) const;
    bool isHitEnd(const IXYH& pos, int moved) const;
    // The caught units walk back toward their castle; a second one on the
    // same column is pushed twice as far.
    void updateMove(BattleData& battle, int frames);
    void updateAfterMove(BattleData& battle, int count, bool moved);
    void setWaitFrame(BattleData& battle, int index);
    void endMove(BattleData& battle);

    int32_t teamIndex = 0;
    IXYH start;
    IXYH front;
    std::vector<ChrInfo> caught;
};

class GatsSystem {
public:
    static constexpr int kLineCount = 5;
    // The row offsets of the lanes, from the middle outward.
    static constexpr int kLineRowOffset[kLineCount] = {0, -1, 1, -2, 2};
    // The lanes start this many cells ahead of the Gat.
    static constexpr int kLineStartAhead = 2;

    void init(const ChrParamGat& gat, const DataBase::UnitInfo* info, BattleData& battle);
    // One push step; whether the Gat moves a cell with it.
    bool updateMove(ChrParamGat& gat, const DataBase::UnitInfo* info, BattleData& battle, int frames);
    bool isMoveStop(const ChrParamGat& gat, const ChrParam& unit, int moved) const;
    void setWaitFrame(BattleData& battle);
    void endMove(BattleData& battle);

    std::array<GatsLine, kLineCount> lines;
    int32_t moveCount = 0;

private:
    bool isMoveStopAt(const ChrParamGat& gat, const IXYH& pos, int moved) const;
};

}  // namespace BtlServer
