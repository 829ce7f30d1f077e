#pragma once
// Turns one skit row into one command of a runner. Some words act already
// while the command is made (they create or place an actor and register its
// tag and position with the skit manager), so the positions of later rows
// are planned from the earlier ones: walks chain. The rest act when their
// command starts. Unknown words, actors and buildings make no command.

#include <string>

#include "engine/base/Geometry.h"

namespace DataBase {
class MasterTownSkit;
}

namespace CslTown {

class MainController;
class SkitCmdBase;
class SkitCtrl;

class SkitCmdCreator {
public:
    explicit SkitCmdCreator(MainController& controller) : mController(controller) {}

    // A new command owned by the caller, or null.
    SkitCmdBase* cmdCreate(const DataBase::MasterTownSkit* row, SkitCtrl* runner, int myUnitID, int firstTargetTag,
                           int* summonedTag, int* actorTag);

    // Building words: 0..11 and 13, -1 for any other text.
    static int getBldgEnum(const std::string& word);
    // "fix": the current coordinate; "ROAD_POS_Y": the road; a building
    // word with a node: its anchor's x (axis 1) or y (axis 2); else parsed.
    float getSpecialCoord(const std::string& text, float current, float parsed, int axis) const;
    // Seconds to walk from one point to another: the distance times s / 1800
    // (s from the speed text, else the unit's walk frames, else unit
    // 10000's, else 25); 1 s for no distance.
    static float getDuration(const char* speed, const engine::Point& from, const engine::Point& to, int unitID);
    // The horizontal middle and bottom edge of the building's ground; false
    // when the town has no such building.
    bool getBldgAnchor(int building, const SkitCtrl* runner, engine::Point& out) const;

    static constexpr float kRoadPosY = 340.f;

private:
    MainController& mController;
};

}  // namespace CslTown
