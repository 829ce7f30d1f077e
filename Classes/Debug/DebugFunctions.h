#pragma once
// Diagnostics any development screen can call; they print to standard output.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Ref;
}  // namespace engine

// "LogObjectClass : '<class>'", or "NULL" for no object.
void LogObjectClass(engine::Ref* object);
// Asks the Java side to collect its garbage.
void performGC();
// The census of every live engine object by class name, in byte order of the
// names, between two lines of dashes.
void LeakCheck();
// The census lines of `objects`: "<class> = <count>" in byte order of the names.
std::vector<std::string> LeakCheckLines(const std::vector<engine::Ref*>& objects);
// The class name as LeakCheck counts it: demangled, a leading '*' skipped,
// "[NoName]" for an empty one.
std::string LeakCheckClassName(const engine::Ref* object);
// Adds the room-closing job over every development battle server to
// `parent` at `position`; nothing without a parent or an address, or when
// the job refuses (one runs, a battle connection is open, a release build).
void CloseAllBattleRoom(engine::Node* parent, const engine::Point& position);
