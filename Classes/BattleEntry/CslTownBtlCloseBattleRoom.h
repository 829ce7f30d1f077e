#pragma once
// A development node that visits a list of battle servers in order and asks
// each to close its battle room: it connects over the battle command
// channel, sends the system request "Close Room", disconnects and goes on,
// printing its progress (green) and its failures (red) as labels. Only the
// development tools make one; release builds never do.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {
class LabelTTF;
}

class CslTownBtlCloseBattleRoom : public engine::Node {
public:
    struct IpAddrPort {
        std::string address;
        int port = 0;
    };

    static constexpr int kConnectFrames = 100;
    static constexpr int kCloseFrames = 15;
    static constexpr int kDisconnectFrames = 14;
    static constexpr int kNextFrames = 14;
    static constexpr int kCloseRoomCommand = 103;
    static constexpr float kLineHeight = 30.f;

    // Null while one runs, for an empty list, while a battle connection is
    // open, and in release builds; else auto-released: the caller adds it.
    static CslTownBtlCloseBattleRoom* create(const std::vector<IpAddrPort>& addresses);
    static bool IsRunning() { return msiRunningInstanceCount > 0; }
    ~CslTownBtlCloseBattleRoom() override;

    virtual bool init(const std::vector<IpAddrPort>& addresses);
    void update(float dt) override;

    int getStep() const { return mStep; }
    int getIndex() const { return mIndex; }

protected:
    CslTownBtlCloseBattleRoom() = default;

private:
    static int msiRunningInstanceCount;
    using engine::Node::init;
    void log(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void errorLog(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void setStep(int step);

    std::vector<IpAddrPort> mAddresses;
    int mStep = 0;
    int mIndex = 0;
    int mFrames = 0;
    engine::LabelTTF* mpLogLabel = nullptr;  // a child
    engine::Point mErrorPos;
};
