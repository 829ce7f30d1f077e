#pragma once
// The development account selector: ten slots, each keeping an account's
// auth ID and name in save record 10001 (enciphered as records 1 and 12
// are). Choosing another slot keeps the account in use in its own slot,
// installs the chosen one as the device's account and starts again at the
// start-up scene, which signs in with it.

#include <string>
#include <vector>

#include "Debug/DevListScreen.h"

namespace engine {
class Scene;
}

class AccountSelector : public DevListScreen {
public:
    static constexpr int kRecord = 10001;
    static constexpr int kSlotCount = 10;
    static constexpr const char* kKeyIndex = "DEBUG_ACINDEX";

    static engine::Scene* scene();
    static AccountSelector* create();
    bool init() override;

    void initMainMenu();
    void menuMainMenu(engine::Ref* sender);

    // The slot in use (0 when the record holds none, or one out of range).
    static int GetSlotInUse();
    // "DEBUG_AC%02d" / "DEBUG_USERNAME%02d" of the slot.
    static std::string GetSlotAuthID(int slot);
    static std::string GetSlotUserName(int slot);
    // The ten labels the list shows.
    static std::vector<std::string> MakeLabels();

protected:
    AccountSelector() = default;
};
