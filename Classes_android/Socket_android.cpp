/*
 * Stubs of the platform socket calls, with a reference-counted wrapper and a manager above them.
 * The manager's calls go through the wrapper to the stubs. As the connect stub returns false,
 * connected_ stays false, and the manager's send and receive stop at kNotConnected without
 * reaching the wrapper. The manager's create() has to come before connect(), which makes no socket
 * itself.
 */
#include "Classes_android/Socket_android.h"

#include "engine/base/Log.h"

void* _Socket_Create() { return nullptr; }
void _Socket_Release(void* handle) { (void)handle; }
bool _Socket_Connect(void* handle, const char* host, int port) {
    (void)handle;
    (void)host;
    (void)port;
    return false;
}
void _Socket_Close(void* handle) { (void)handle; }
int _Socket_Send(void* handle, const char* data, int len) {
    (void)handle;
    (void)data;
    (void)len;
    return -1;
}
int _Socket_Receive(void* handle, char* buffer, int size) {
    (void)handle;
    (void)buffer;
    (void)size;
    return -1;
}

namespace Util {

Socket* Socket::create() {
    auto* s = new Socket();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool Socket::init() {
    handle_ = _Socket_Create();
    return true;
}

Socket::~Socket() { _Socket_Release(handle_); }

bool Socket::connect(const std::string& host, int port) { return _Socket_Connect(handle_, host.c_str(), port); }

int Socket::send(const std::string& data) {
    return _Socket_Send(handle_, data.data(), static_cast<int>(data.size()));
}

std::string Socket::receive(int& result) {
    char buffer[4096];
    result = _Socket_Receive(handle_, buffer, static_cast<int>(sizeof buffer));
    // Zero and negative results both give an empty string, so the caller has to look at result to
    // tell them apart. One call returns at most 4096 bytes.
    if (result <= 0) return std::string();
    return std::string(buffer, static_cast<std::size_t>(result));
}

void Socket::close() { _Socket_Close(handle_); }

SocketManager::~SocketManager() { release(); }

void SocketManager::create() {
    release();
    socket_ = Socket::create();
    // Socket::create() returns an autoreleased object; this reference keeps it alive until
    // release() gives it up.
    if (socket_) socket_->retain();
}

void SocketManager::release() {
    close();
    engine::safeRelease(socket_);
}

bool SocketManager::connect(const std::string& host, int port) {
    // Host and port are stored before the attempt, the host cut to 128 characters, so reconnect()
    // can try them again after a failure.
    host_ = host.substr(0, kMaxHostLength);
    port_ = port;
    connected_ = socket_ != nullptr && socket_->connect(host_, port_);
    if (!connected_) engine::log("SocketManager: no platform socket to connect to %s:%d", host_.c_str(), port_);
    return connected_;
}

void SocketManager::close() {
    if (socket_) socket_->close();
    connected_ = false;
}

bool SocketManager::reconnect() {
    if (connected_) close();
    return connect(host_, port_);
}

bool SocketManager::send(const std::string& data, int& result) {
    if (!connected_ || !socket_) {
        result = kNotConnected;
        return false;
    }
    result = socket_->send(data);
    // Zero bytes sent still counts as success.
    return result >= 0;
}

std::string SocketManager::receive(int& result) {
    if (!connected_ || !socket_) {
        result = kNotConnected;
        return std::string();
    }
    return socket_->receive(result);
}

}  // namespace Util
