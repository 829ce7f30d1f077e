#pragma once
// The castle town's loading scene: where every road out of a battle ends. So
// far the least a battle needs of it: the scene to replace a battle with, and
// the previous battle's result kept for the town's arrival. The requests of
// the town data and the hand-over to the main scene come with the town.

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class CastleTownEntry : public engine::Layer {
public:
    // A new scene holding one loading layer; `fromStartUp` tells a first
    // visit after start-up from a return.
    static engine::Scene* scene(bool fromStartUp);
    static CastleTownEntry* create(bool fromStartUp);
    bool initWithFlag(bool fromStartUp);
    bool isFromStartUp() const { return fromStartUp; }

    // The previous battle's outcome (-1 none, 0 draw, 1 won, 2 lost) and mode.
    static void SetPrevBattleResult(int winLose, int battleMode);
    static int getPrevBattleWinLose() { return sPrevWinLose; }
    static int getPrevBattleMode() { return sPrevBattleMode; }

protected:
    CastleTownEntry() = default;

private:
    static int sPrevWinLose;
    static int sPrevBattleMode;
    bool fromStartUp = false;
};
