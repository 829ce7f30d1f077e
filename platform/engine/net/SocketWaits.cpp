/*
 * Keeps one process-wide list of source pointers and asks the sources afresh on each call, so no
 * count or descriptor is cached. The arrival check polls with a zero timeout and returns at once.
 */
#include "engine/net/SocketWaits.h"

#include <poll.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<SocketWaits::Source*>& sources() {
    static std::vector<SocketWaits::Source*> list;
    return list;
}
}  // namespace

void SocketWaits::add(Source* source) {
    auto& list = sources();
    // A source listed twice would have its requests counted twice.
    if (source && std::find(list.begin(), list.end(), source) == list.end()) list.push_back(source);
}

void SocketWaits::remove(Source* source) {
    auto& list = sources();
    list.erase(std::remove(list.begin(), list.end(), source), list.end());
}

std::size_t SocketWaits::getPendingCount() {
    std::size_t count = 0;
    for (const Source* source : sources()) count += source->getPendingCount();
    return count;
}

bool SocketWaits::hasArrivals() {
    std::vector<pollfd> fds;
    for (const Source* source : sources()) {
        if (source->getPendingCount() == 0) continue;
        bool connecting = false;
        const int fd = source->getWaitDescriptor(connecting);
        if (fd < 0) continue;
        // A finished connect shows as writable, an incoming answer as readable.
        fds.push_back({fd, static_cast<short>(connecting ? POLLOUT : POLLIN), 0});
    }
    // Sources that count requests but have no descriptor cannot report an arrival.
    if (fds.empty()) return false;
    // Hang-ups and errors come back whatever was asked for.
    return ::poll(fds.data(), fds.size(), 0) > 0;
}

}  // namespace engine
