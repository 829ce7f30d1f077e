#pragma once
// The group chat window of a room, as the lobby and the town open it: the
// least town window (TownWindow) until its screen is built. It names the room
// (or the user) it was opened for in its caption and offers the ways a chat
// ends as a row of choices: a battle from the room (3), joining an
// invitation (4), the friend window (5), back with fresh badges (6) or closed
// (7); a tap elsewhere or the back key closes it (7). The bar that opened it
// hears the end; the opener adds it to the town's interface layer and opens it.

#include <cstdint>
#include <string>
#include <vector>

#include "CastleTown/TownWindow.h"

namespace engine {
class LabelTTF;
}

namespace CslTown {

class MainController;

class ChatCtrl : public TownWindow, public Singleton<ChatCtrl> {
public:
    static constexpr const char* kScreenName = "ChatCtrl";
    enum EResult { RESULT_BATTLE = 3, RESULT_JOIN = 4, RESULT_FRIEND = 5, RESULT_REFRESH = 6, RESULT_CLOSE = 7 };

    // Auto-released and hidden until opened; null when it cannot be made.
    // A live one closes first.
    static ChatCtrl* create(MainController*, unsigned long long chatRoomID) {
        return make<ChatCtrl>([chatRoomID] { return new ChatCtrl(chatRoomID, 0); });
    }
    // The chat with one user.
    static ChatCtrl* createWithUserID(MainController*, unsigned userID) {
        return make<ChatCtrl>([userID] { return new ChatCtrl(0, userID); });
    }
    bool init() override;
    void open(bool) { setVisible(true); }
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void keyBackClicked() override { end(RESULT_CLOSE); }

    // Ends the chat with that result, told to the bar that opened it, with
    // the invitation's host, battle mode value and raid when it joins one.
    void end(int result, unsigned long long roomHostID = 0, int battleModeValue = 0, int raidID = 0);

    uint64_t getChatRoomID() const { return mChatRoomID; }
    unsigned getUserID() const { return mUserID; }
    // The choice's rectangle in window coordinates (empty for an unknown result).
    engine::Rect getChoiceRect(int result) const;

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
    struct Choice {
        int result;
        engine::LabelTTF* label;  // a child
    };
    std::vector<Choice> mChoices;
    bool mbEnded = false;
};

}  // namespace CslTown
