#pragma once
// The one battle function that looks at the scene graph; the rest of the
// simulation stays plain C++.

class BattleSceneOnline;

namespace Battle {

// The first direct child of the engine's running scene that is an online
// battle scene; null without a running scene or such a child.
BattleSceneOnline* GetRunningBSOPtr();

}  // namespace Battle
