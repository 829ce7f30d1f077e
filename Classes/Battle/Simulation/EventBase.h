#pragma once
// A deferred event: something an object asks for during the object pass that
// the room runs after every object has been stepped. The room owns a queued
// event and deletes it after it ran (or unexecuted when the room clears).

class BattleData;

namespace BtlServer {

class EventBase {
public:
    EventBase() = default;
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;
    virtual ~EventBase();

    // Runs the event against the world.
    virtual void exec(BattleData* world) = 0;
};

}  // namespace BtlServer
