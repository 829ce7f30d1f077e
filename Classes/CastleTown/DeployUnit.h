#pragma once
// The least of the defence placement the lobby shows: an opponent's placed
// defence read from the target record's "defenseUnits" text and drawn as a
// node (the castle at the right and the placed units on their cells).

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace CslTown {
struct AuiGhostInfo;
}

namespace DeployUnit {

struct Placement {
    int unitID = 0;
    int x = 0;
    int y = 0;
};

// The placement text as the server writes it: {"leader": id, "units":
// [{"unitID", "x", "y"}, ...]}. False (and `out` empty) for text that is not
// such an object; units without an ID or outside the field are skipped, and
// at most kMaxUnits are kept.
constexpr int kMaxUnits = 30;
constexpr int kFieldColumns = 20;
constexpr int kFieldRows = 10;
bool parseDefenseUnits(const std::string& text, int& leaderID, std::vector<Placement>& out);

class EnemyDefenseNode : public engine::Node {
public:
    static constexpr float kCell = 40.f;
    // View kind 6 is the castle-attack screen's.
    static EnemyDefenseNode* create(int viewKind, const CslTown::AuiGhostInfo& ghost);
    bool init(int viewKind, const CslTown::AuiGhostInfo& ghost);
    int getViewKind() const { return mViewKind; }
    const std::vector<Placement>& getPlacements() const { return mPlacements; }

private:
    EnemyDefenseNode() = default;
    using engine::Node::init;

    int mViewKind = 0;
    std::vector<Placement> mPlacements;
};

// A node showing the target's castle and placed defence.
engine::Node* createEnemyDefenseNode(int viewKind, const CslTown::AuiGhostInfo& ghost);

}  // namespace DeployUnit
