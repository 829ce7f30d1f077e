#pragma once
// The group chat window of a room, as the lobby and the town open it: the
// least town window (TownWindow) until its screen is built. It names the room
// (or the user) it was opened for in its caption; the opener adds it to the
// town's interface layer and opens it.

#include <cstdint>
#include <string>

#include "CastleTown/TownWindow.h"

namespace CslTown {

class MainController;

class ChatCtrl : public TownWindow, public Singleton<ChatCtrl> {
public:
    static constexpr const char* kScreenName = "ChatCtrl";

    // Auto-released and hidden until opened; null when it cannot be made.
    // A live one closes first.
    static ChatCtrl* create(MainController*, unsigned long long chatRoomID) {
        return make<ChatCtrl>([chatRoomID] { return new ChatCtrl(chatRoomID, 0); });
    }
    // The chat with one user.
    static ChatCtrl* createWithUserID(MainController*, unsigned userID) {
        return make<ChatCtrl>([userID] { return new ChatCtrl(0, userID); });
    }
    void open(bool) { setVisible(true); }

    uint64_t getChatRoomID() const { return mChatRoomID; }
    unsigned getUserID() const { return mUserID; }

protected:
    std::string caption() const override {
        return std::string(kScreenName) + " " +
               (mUserID != 0 ? "user " + std::to_string(mUserID) : std::to_string(mChatRoomID));
    }

private:
    ChatCtrl(uint64_t chatRoomID, unsigned userID)
        : TownWindow(kScreenName, true), Singleton<ChatCtrl>(this), mChatRoomID(chatRoomID), mUserID(userID) {}

    uint64_t mChatRoomID;
    unsigned mUserID;
};

}  // namespace CslTown
