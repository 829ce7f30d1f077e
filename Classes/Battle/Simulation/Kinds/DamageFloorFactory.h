#pragma once
// Which floor class a damage-floor type (1 to 23) is built as. Every type
// has a row naming its class; a row builds the plain floor until its kind is
// written, and switching a kind in means changing that row's maker only.

#include <cstddef>

#include "Battle/Simulation/DamageFloorType.h"

namespace BtlServer {

class DamageFloorParam;

class DamageFloorFactory {
public:
    using Maker = DamageFloorParam* (*)();

    struct TypeEntry {
        int type;
        const char* className;
        Maker make;
    };

    // A new floor of the type's class, owned by the caller; null for a type outside 1 to 23.
    static DamageFloorParam* create(int type);
    // The row of the type; null outside 1 to 23.
    static const TypeEntry* findType(int type);
    static const TypeEntry* getTypeTable(size_t& count);
};

}  // namespace BtlServer
