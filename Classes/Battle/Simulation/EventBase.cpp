#include "Battle/Simulation/EventBase.h"

namespace BtlServer {

EventBase::~EventBase() = default;

}  // namespace BtlServer
