#pragma once
// Kinds 4, 6, 9 and 40 change nothing of the unit: where they have a skill,
// the unit's own code carries it out for their numbers. They keep a class
// of their own so that the factory names them.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamAshura : public ChrParam {
public:
    static constexpr int kKind = 4;
};

class ChrParamHarpy : public ChrParam {
public:
    static constexpr int kKind = 6;
};

class ChrParamPrettyCat : public ChrParam {
public:
    static constexpr int kKind = 9;
};

class ChrParamMerman : public ChrParam {
public:
    static constexpr int kKind = 40;
};

}  // namespace BtlServer
