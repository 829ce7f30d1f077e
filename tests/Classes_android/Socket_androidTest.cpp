/*
 * Walks one SocketManager through send, create, connect, receive and release, checking what it
 * returns and which state it keeps after each failure.
 */
#include <gtest/gtest.h>

#include "Classes_android/Socket_android.h"
#include "engine/base/ResetRegistry.h"

namespace {

// The platform has no socket behind SocketManager: every road reports failure.
TEST(SocketManager, NeverConnectsAndReportsNotConnected) {
    Util::SocketManager manager;
    int result = 0;
    EXPECT_FALSE(manager.send("x", result));
    EXPECT_EQ(result, Util::SocketManager::kNotConnected);

    manager.create();
    // A failed connect still stores its target: the 200-character host is held at kMaxHostLength
    // and the port stays readable.
    EXPECT_FALSE(manager.connect(std::string(200, 'h'), 80));
    EXPECT_EQ(manager.getHost().size(), Util::SocketManager::kMaxHostLength);
    EXPECT_EQ(manager.getPort(), 80);
    EXPECT_FALSE(manager.isConnected());
    EXPECT_FALSE(manager.reconnect());
    EXPECT_EQ(manager.receive(result), "");
    EXPECT_EQ(result, Util::SocketManager::kNotConnected);
    manager.create();  // replaces the socket
    manager.release();
    // A repeated release must be harmless, and a later connect must still just return false.
    manager.release();
    EXPECT_FALSE(manager.connect("127.0.0.1", 80));
}

}  // namespace
