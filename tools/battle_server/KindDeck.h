#pragma once
// The battle of every unit kind: the kinds fielded, the units they make, their
// masters made from the sample melee unit, archer and skill, and the summons
// that bring each kind onto the field once. The end-to-end kind battle and the
// room benchmark play it.
#include <json/json.h>

#include <vector>

#include "ScriptedBattle.h"

namespace battlekit {

// The kinds fielded: each one's unit ID is its kind number times 1000. Each
// block is one group of kinds, with the moment its skill may fire and
// whether it fights with a shooter's body.
struct FieldedKind {
    int kind;
    int when;
    bool shooter;
};
constexpr int kAtAttack = 1;
constexpr int kWhenHit = 2;
constexpr int kAtShot = 3;
constexpr int kAtSummon = 6;
inline const FieldedKind kKinds[] = {
    // Close-range and area kinds, floors of the ground.
    {27, kAtAttack, false}, {35, kAtAttack, false}, {37, kAtAttack, false}, {49, kAtAttack, false},
    {54, kAtAttack, false}, {62, kAtAttack, false}, {69, kAtAttack, false}, {82, kAtAttack, false},
    {88, kAtAttack, false}, {97, kAtAttack, false},
    // Skill attacks, damage reactions, shot-replacing and summon-time kinds.
    {20, kAtAttack, false}, {28, kAtAttack, false}, {29, kAtAttack, false}, {30, kWhenHit, false},
    {41, kAtAttack, false}, {45, kAtSummon, false}, {47, kAtSummon, false}, {50, kAtShot, true},
    {51, kAtShot, true}, {61, kAtShot, true}, {66, kAtShot, true}, {74, kAtShot, true},
    {80, kWhenHit, false}, {104, kAtShot, true},
    // Kinds that make units, eaters, necks, salvos and slides.
    {21, kAtAttack, false}, {36, kAtAttack, false}, {38, kAtAttack, false}, {67, kAtAttack, false},
    {73, kAtAttack, false}, {81, kAtAttack, false}, {83, kAtAttack, false}, {89, kAtAttack, false},
    {90, kAtAttack, false},
    // The push line, the robot, the bite, the duel, the fox and the small overrides.
    {98, kAtAttack, false}, {65, kAtAttack, false}, {44, kAtAttack, false}, {68, kAtAttack, false},
    {79, kAtAttack, false}, {78, kAtAttack, false}, {23, kAtAttack, false}, {25, kAtAttack, false},
    {31, kAtAttack, false}, {10, kAtAttack, false}, {46, kAtAttack, false}, {64, kAtAttack, false},
    {22, kAtAttack, false}, {55, kAtAttack, false}, {4, kAtAttack, false},  {6, kAtAttack, false},
    {9, kAtAttack, false},  {40, kAtAttack, false},
    // Kinds that lay floors, drop food and goblins, and call children and snowmen.
    {70, kAtShot, true}, {72, kWhenHit, false}, {86, kAtAttack, false}, {92, kAtAttack, false},
    {95, kAtAttack, false}, {96, kAtAttack, false}, {99, kAtAttack, false}, {103, kAtAttack, false},
    {101, kAtShot, true}, {75, kAtShot, true},
    // Lasting states, the cap, the swoop, the beam and fire, ink and kiss, the spider.
    {52, kAtAttack, false}, {56, kAtAttack, false}, {100, kAtAttack, false}, {85, kAtAttack, false},
    {58, kAtAttack, false}, {60, kAtAttack, false}, {42, kAtAttack, false}, {59, kAtAttack, false},
    {33, kAtAttack, false},
    // The charge, the shell, the spear, the seal, the meteor, the lightning, the bite, the grab and the scream.
    {48, kAtAttack, false}, {32, kWhenHit, false}, {71, kAtShot, true}, {43, kAtShot, true},
    {93, kAtShot, true}, {34, kAtAttack, false}, {8, kAtAttack, false},
    {26, kAtShot, true}, {63, kAtAttack, false},
};

// Units that kinds make: the maker's kind, the unit and its own kind (0: none).
// The maker's master names the unit, so it joins the deck beside the maker.
struct MadeUnit {
    int makerKind;
    int unitID;
    int kind;
};
inline const MadeUnit kMadeUnits[] = {{36, 50010, 0},    {73, 50050, 0},    {83, 50080, 84}, {90, 50090, 91},
                               {70, 50040, 0},    {101, 50110, 102}, {75, 50060, 76}, {75, 50070, 77},
                               {33, 50020, 0},    {93, 50100, 94}};

// Adds each fielded kind's unit and skill, and the units kinds make, to the
// sample unit and skill tables; false when a sample record they copy is missing.
bool addKindMasters(Json::Value& units, Json::Value& skills);

// Every fielded kind in the deck and summoned once by its unit ID, 12 frames
// apart (all within a 40 s battle), over five rows.
void addKindSummons(OfflineBattlePlan& plan);

}  // namespace battlekit
