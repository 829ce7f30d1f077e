#pragma once
// The castle field's thunder: the times between strikes come from the field's
// master record in seconds; both bounds stay negative until first used.

namespace BtlServer {

struct DraculaThunderParam {
    float minSec = -1.0f;
    float maxSec = -1.0f;
    // Seconds until the next strike.
    float remainSec = 0.0f;

    // The next wait: a random time between the bounds, scaled.
    void setPassedTime(float scale);
};

}  // namespace BtlServer
