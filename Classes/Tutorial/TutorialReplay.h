#pragma once
// The tutorial's recorded battle, "replay.txt": the Base64 text of a saved
// replay, read by the bounded replay text reader.

#include "Battle/Protocol/ReplayText.h"

namespace Tutorial {

using Battle::decodeReplayText;

}  // namespace Tutorial
