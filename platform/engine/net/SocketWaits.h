#pragma once
// Sockets whose owner waits for its peer: a connect under way, or a request
// sent whose answer has not come. The host, running frames as fast as it can,
// holds the next frame while one waits and nothing has arrived on it, as it
// does for HTTP requests in flight. Main thread only.

#include <cstddef>

namespace engine {

class SocketWaits {
public:
    // What the owner of one socket waits for, read when asked.
    class Source {
    public:
        virtual ~Source() = default;
        // Requests in flight: a connect not yet done, answers awaited.
        virtual std::size_t getPendingCount() const = 0;
        // The socket's descriptor (-1 for none); `connecting` while its
        // connect is under way.
        virtual int getWaitDescriptor(bool& connecting) const = 0;
    };

    // A source stays until removed; it is not owned.
    static void add(Source* source);
    static void remove(Source* source);

    // Requests in flight over every source.
    static std::size_t getPendingCount();
    // True when a socket with requests in flight has something for its owner:
    // bytes, the peer's close or an error, a connect that finished.
    static bool hasArrivals();
};

}  // namespace engine
