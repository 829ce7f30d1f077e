#pragma once
// The computer player's placement record of a raid: the raid's parameters,
// numbered lines across the field at an x each, and unit placements on those
// lines (or on line 0, which has no line record) at cells relative to their
// line. The battle room triggers a line once the players' front reaches it
// and summons its units. The game server sends the record as a JSON text.

#include <json/json.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Battle/Simulation/GridVector.h"

class BattleQuestLocData {
public:
    struct Params {
        // Back to the defaults below.
        void clear();
        // "btlFldID", "btlSec", "frC" and the texts are always read (missing:
        // 0, false, empty); the other members only when present.
        void setByJson(const Json::Value& in);
        void getToJsonValue(Json::Value& out) const;

        // Cleared at construction and copied with the rest; nothing reads it.
        int32_t reserved = 0;
        int32_t btlFldID = 0;
        int32_t btlSec = 0;
        // Seconds per cost point regained.
        int32_t rCSec = 6;
        // The recovery time stays fixed for the whole battle.
        bool frC = false;
        // By the number of players on the team; index 0 is not in JSON.
        int32_t maxC[4] = {30, 30, 15, 10};
        int32_t staC[4] = {30, 30, 15, 10};
        // Cost points regained on occupying a base, by sub-mode.
        int32_t bsrC[4] = {6, 6, 3, 2};
        int32_t eCslLv = 5;
        int32_t eCenWallLv = 1;
        int32_t eSdWallLv = 1;
        int32_t eUnitLv = 1;
        int32_t eSkillLv = 1;
        std::string bgmS;
        std::string seAL;
        std::string bgmAL;
    };

    struct LocLine {
        int32_t idx = 0;
        // Only x offsets the line's units in most operations.
        IXYH pos{8, 0, 0};
    };

    struct LocUnit {
        int32_t ln = 0;
        int32_t id = 0;
        bool bs = false;
        // Relative to the line's x.
        IXYH pos;
        int32_t tagForEdit = 0;
    };

    struct UnitIDPos {
        int32_t unitID = 0;
        IXYH pos;
        bool boss = false;
    };

    BattleQuestLocData() = default;

    // "subdueParams", "subdueLines", "subdueUnits", "subdueFlags"; returns true.
    bool setByJson(const Json::Value& in);
    // False, leaving the record as it was, for an empty text or one that is not JSON.
    bool setWithJsonString(const std::string& text);
    // Units with an id of 0 or less are left out.
    void getToJsonValue(Json::Value& out, bool withFlags) const;
    void clear();

    bool isEffective() const { return !units.empty(); }
    int getMaxLineIndex() const;
    bool isExistLineIndex(int n) const;
    // 0 for line 0, -1 for a line that does not exist.
    int getLinePosXWithLineIndex(int n) const;
    const LocLine* getLocLine(int n) const;
    int getLocUnitCount() const { return static_cast<int>(units.size()); }
    int getBossUnitCount() const;

    int getUnitIDWithLocIndex(int i) const;
    bool isBossUnitWithLocIndex(int i) const;
    int getLineIndexOfUnitWithLocUnitIndex(int i) const;
    int getTagForEditWithLocUnitIndex(int i) const;
    void setTagForEditWithLocUnitIndex(int i, int tag);
    int getMaxTagForEditOfLocUnit(int start) const;
    // The unit's cell with its line's x added; (0, 0, 0) and false out of range.
    bool getUnitMyIPosWithLocIndex(int i, IXYH& out) const;
    // The units of line n with their cells plus the line's whole position.
    void getUnitIDPosArrayWithLineIndex(std::vector<UnitIDPos>& out, int n) const;
    void editEnumerateLocUnitIndexWithLineIndex(std::vector<unsigned>& out, int n) const;

    // 0 until line 0 is flagged; then the first unflagged line at or beyond
    // x; -1 when none.
    int getClearLineIndex(int x) const;
    void setCheckClearLine(int n) { flags[n] = true; }
    bool isClearAllLine() const;

    void editAppendLine(int idx, int x);
    void editRemoveLine(int n);
    // Never below x = 1; line 0 does not move.
    void editMovePos(int n, int dx);
    // The unit's stored cell is the field cell less its line's x. -1, adding
    // nothing, for a line that does not exist.
    int editAppendLocUnit(int unitID, int line, const IXYH& cell, bool boss);
    void editSetLocUnitPos(int i, const IXYH& cell);
    bool editChangeLocUnitBoss(int i);
    void editRemoveLocUnit(int i);

    // Development fixtures; no game screen uses them.
    void testInitialize();
    void testInitializeWithLevel(int level);

    Params params;
    std::vector<LocLine> lines;
    std::vector<LocUnit> units;
    std::map<int, bool> flags;

private:
    const LocUnit* unitAt(int i) const;
    // The x a unit's stored cell is relative to: the line's, 0 for line 0
    // and for a line that does not exist.
    int lineOffsetX(int n) const;
};
