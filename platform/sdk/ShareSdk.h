#pragma once
// The social-sharing SDK as the game sees it: a share menu over a list of
// the SDK's platform types with a content dictionary ("text", "image",
// "type"), a menu position and a result callback, and whether a platform's
// client app is installed. The desktop has no sharing apps: every share is
// recorded (and logged without its content, which is the player's), and
// answered as cancelled on the spot. Main thread only.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sdk {

class ShareSdk {
public:
    // Result states handed to the callback.
    static constexpr int kStateSuccess = 1;
    static constexpr int kStateFail = 2;
    static constexpr int kStateCancel = 3;
    // The record keeps at most this many shares: when full, the oldest goes.
    static constexpr std::size_t kMaxRecorded = 64;

    using Content = std::map<std::string, std::string>;
    using ResultCallback = std::function<void(int state, int platformType)>;

    struct ShareCall {
        std::vector<int> platforms;
        Content content;
        float x = 0.f;
        float y = 0.f;
    };

    static ShareSdk& getInstance();

    // False on the desktop unless set installed.
    bool isClientValid(int platformType) const;
    void setClientValid(int platformType, bool installed);
    void showShareMenu(const std::vector<int>& platforms, const Content& content, float x, float y,
                       const ResultCallback& callback);

    const std::vector<ShareCall>& shareCalls() const { return calls_; }
    // No share recorded, no client installed.
    void reset();

private:
    std::vector<ShareCall> calls_;
    std::vector<int> installed_;
};

}  // namespace sdk
