#pragma once
// The one holder of the battle channel's socket, created on first use and
// kept for the process; each battle reconnects it.

#include <cstddef>
#include <cstdint>

class ZUDUSocket;

namespace Util {

class BSDSocket2 {
public:
    static constexpr unsigned kBufferSize = 131072;
    static constexpr std::size_t kHostSize = 128;  // at most 127 characters

    static BSDSocket2* getInstance();
    virtual ~BSDSocket2();
    BSDSocket2(const BSDSocket2&) = delete;
    BSDSocket2& operator=(const BSDSocket2&) = delete;

    // Not connected any more, then the socket closes; -1 without a socket.
    int close();
    // Copies at most 127 characters of the host.
    void setHost(const char* text);

    bool connected = false;
    char buffer[kBufferSize];
    ZUDUSocket* socket = nullptr;
    char host[kHostSize] = {0};
    uint16_t port = 0;
    // An async connect is under way (the channel polls it each frame).
    bool connecting = false;

private:
    BSDSocket2();
};

}  // namespace Util
