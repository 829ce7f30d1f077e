#pragma once
// The long strips behind and between the town's buildings (the sky by
// season, the back ground, the side wall and the road) and the cannon on the
// castle, drawn from the castle skins the player has equipped. Each strip is
// one sprite batch of identical sprites side by side; the controller keeps
// the side wall, the road and the cannon so that a rebuild replaces them.

namespace CslTown {

class MainController;

// Sprites of a strip over a field of that width: (W + 1600) / w + 1.
int stripSpriteCount(float fieldWidth, float spriteWidth);
// The sky's frame for a season value: "CST_sky_snow" for 1, else "CST_sky01".
const char* skyFrameName(int season);

// The side wall's skin: the equipped one, else the wall level's; 0 for none.
int sideWallSkinID();
void setupWallAndGround(MainController& controller, bool back, bool road, bool sideWall);
void reformWallAndGroundByBuguCastleID(MainController& controller, bool back, bool road, bool sideWall,
                                       int roadSkinID, int sideWallSkinID, bool sparkle);
void reformSideWall2(MainController& controller, int skinID, bool sparkle);
void reformCenterRoad2(MainController& controller, int skinID, bool sparkle);
void reformCannon2(MainController& controller, int skinID, bool sparkle);
void reformCannon(MainController& controller, int cannonLevel, bool sparkle);

}  // namespace CslTown
