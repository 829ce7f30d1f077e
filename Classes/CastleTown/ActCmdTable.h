#pragma once
// The action paths the game server understands, by action ID. The path, not
// the ID, travels on the wire. "gps/info2" stands at 104 and again at 224.

constexpr int kActCmdTableSize = 252;

extern const char* const cpActCmdTable[kActCmdTableSize];
