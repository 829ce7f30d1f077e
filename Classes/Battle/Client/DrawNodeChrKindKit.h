#pragma once
// Small pieces the kind classes share: a skill sound at the unit, a child
// that leaves after a while, an extra model dressed in the unit's main
// equipment, and a field-placed holder on the field layer.

#include <string>

#include "Battle/Simulation/GridVector.h"
#include "engine/base/Geometry.h"

namespace AEAnm {
class AnmNode;
}

namespace engine {
class Node;
}

namespace BtlClient {

class BattleEffectNode;
class DrawNodeChr;

namespace kindkit {

constexpr float kFrameSec = 0.033333335f;

inline float framesToSec(int frames) { return static_cast<float>(frames) * kFrameSec; }

// At the unit's layer point, volume 1; 0 without a sound manager or cue.
unsigned playSE(const DrawNodeChr* chr, const char* cue);
// Waits, then removes the node from its parent.
void removeAfter(engine::Node* node, float seconds);
// A model of `model` wearing main equipment `mainIndex`, playing `anm`
// once; null when the model or the animation is missing.
AEAnm::AnmNode* createEquipModel(const std::string& model, int mainIndex, const std::string& anm);
// An empty field-placed holder at `pos` on the registry's draw-node parent
// at `zOrder` (its depth order when negative); null without the field.
BattleEffectNode* createFieldHolder(const FXYH& pos, int zOrder = -1);
// The layer point of a field position.
engine::Point layerPoint(const FXYH& pos);
// Columns and rows of the running field.
int fieldColumns();
int fieldRows();

}  // namespace kindkit
}  // namespace BtlClient
