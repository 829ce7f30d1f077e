#pragma once
// The castle field's thunder the battle frame step keeps (placeholder record;
// the frame step fills in its members).

namespace BtlServer {

struct DraculaThunderParam {
    // Frames until the next strike; 0 when none is pending.
    int waitFrames = 0;
};

}  // namespace BtlServer
