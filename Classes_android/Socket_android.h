#pragma once
// A socket wrapper over the platform's own socket object. The platform has
// no implementation of that object here, so every platform operation
// reports failure and a SocketManager never becomes connected. Nothing in
// the game uses it; the battle channel goes through Util::JsonRPC.

#include <string>

#include "engine/base/Ref.h"

// The platform socket functions; none of them works on this platform.
void* _Socket_Create();
void _Socket_Release(void* handle);
bool _Socket_Connect(void* handle, const char* host, int port);
void _Socket_Close(void* handle);
int _Socket_Send(void* handle, const char* data, int len);
int _Socket_Receive(void* handle, char* buffer, int size);

namespace Util {

// The platform socket object.
class Socket : public engine::Ref {
public:
    static Socket* create();
    bool init();
    ~Socket() override;

    bool connect(const std::string& host, int port);
    // Bytes sent, or a negative result.
    int send(const std::string& data);
    // The bytes received; result gets their count or a negative result.
    std::string receive(int& result);
    void close();
    // The platform's stream object; none here.
    void* stream() const { return handle_; }

private:
    Socket() = default;
    void* handle_ = nullptr;
};

class SocketManager {
public:
    static constexpr int kNotConnected = -20;
    static constexpr std::size_t kMaxHostLength = 128;

    SocketManager() = default;
    ~SocketManager();
    SocketManager(const SocketManager&) = delete;
    SocketManager& operator=(const SocketManager&) = delete;

    // Releases any socket and makes a new one.
    void create();
    // Closes the socket and drops it.
    void release();
    // Keeps host and port; connected when the platform connect succeeds.
    bool connect(const std::string& host, int port);
    void close();
    // Closes when connected, then connects to the kept host and port.
    bool reconnect();
    // result: bytes sent, kNotConnected, or the platform's negative result.
    bool send(const std::string& data, int& result);
    // result: bytes received, kNotConnected, or the platform's negative result.
    std::string receive(int& result);

    bool isConnected() const { return connected_; }
    const std::string& getHost() const { return host_; }
    int getPort() const { return port_; }

private:
    bool connected_ = false;
    Socket* socket_ = nullptr;
    std::string host_;
    int port_ = 0;
};

}  // namespace Util
