#pragma once
// The magic circle on the field where a unit is about to appear: two copies
// of one animated ring, the second glowing (additive), flattened onto the
// ground. It opens (A), loops (B) until told to go, keeps looping for at
// least half a second and until the loop is current, closes (C) and leaves.
// It is no registered object: its object ID is 0.

#include <string>

#include "Battle/Client/DrawNodeBase.h"

namespace AEAnm {
class AnmNode;
}

namespace BtlClient {

class DrawNodeRecallRing : public DrawNodeBase {
public:
    enum State { kShowing = 0, kCloseRequested = 1, kClosing = 2, kFinished = 99 };
    static constexpr float kCloseDelaySec = 0.5f;
    static constexpr float kScaleX = 0.4f;
    static constexpr float kScaleY = 0.2f;

    // Size 1 small, 2 medium, 3 large (any other: 1). Null when the ring cannot be built.
    static DrawNodeRecallRing* create(bool sameTeam, int size);
    // "recallS01A" ... "recallL01C" for index 1 (A) to 3 (C), "_kasan" appended
    // for the glow; empty for any other index.
    static std::string getAnmName(int size, int index, bool glow);

    ~DrawNodeRecallRing() override;
    bool init(bool sameTeam, int size);
    void update(float dt) override;

    // The first call asks the ring to close; later calls do nothing.
    void disappearAndRemove();
    bool setAnm3NoLoop();
    bool isAnm2() const;
    bool isAnmEndStop() const;

    int getState() const { return state; }
    int getSize() const { return size; }
    bool isSameTeam() const { return sameTeam; }
    float getTimer() const { return timer; }
    AEAnm::AnmNode* getModel() const { return model; }
    AEAnm::AnmNode* getGlow() const { return glow; }

protected:
    DrawNodeRecallRing() : DrawNodeBase(nullptr, 0) {}
    bool initModel();
    void setAnm12();

    AEAnm::AnmNode* model = nullptr;
    AEAnm::AnmNode* glow = nullptr;
    bool sameTeam = true;
    int size = 1;
    int state = kShowing;
    float timer = 0.f;
};

}  // namespace BtlClient
