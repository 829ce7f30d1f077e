#pragma once
// The shout screens: the four preset messages a player sends in battle
// (kind 1) or as a spectator (kind 2), kept on the game server, and the
// switch that shows or hides shouts ("showShout" of the option record, sent
// with the other options when the option window leaves the screen). A slot
// without a text of its own shows the built-in text of its number.

#include <json/json.h>

#include <string>
#include <vector>

#include "CastleTown/ActCmdBase.h"
#include "Event/UIOptionSettings.h"

namespace engine {
class EditBox;
}

namespace CslTown {

// "option/getShoutMessage" {"kind"}: the kind's slots.
class ActCmdGetShoutMessage : public ActCmdBase {
public:
    explicit ActCmdGetShoutMessage(int kind) : mKind(kind) {}
    int getCmdID() const override { return 21; }
    void toJson(Json::Value& out) const override;

    int mKind;
};

// "option/setShoutMessage" {"shoutID", "message", "kind"}: only the error code matters.
class ActCmdSetShoutMessage : public ActCmdBase {
public:
    ActCmdSetShoutMessage(unsigned int shoutID, const std::string& message, int kind)
        : mShoutID(shoutID), mMessage(message), mKind(kind) {}
    int getCmdID() const override { return 20; }
    void toJson(Json::Value& out) const override;

    unsigned int mShoutID;
    std::string mMessage;
    int mKind;
};

class UIOptionShout : public UIOptionScreen {
public:
    static constexpr const char* kScreenName = "OptionShout";
    // The layout's slots.
    static constexpr int kSlotCount = 4;

    struct EDIT_DATA {
        std::string message;             // empty: the built-in text
        int shoutID = 0;
        engine::EditBox* edit = nullptr;  // the open edit box (in the screen), none while shown
    };
    struct Slot {
        int shoutID = 0;
        std::string message;
    };
    // The answer's slots in order: at most the layout's four, skipping
    // elements without an integer "shoutID"; a message that is no string is empty.
    static std::vector<Slot> readSlots(const Json::Value& response);

    static UIOptionShout* create(int kind);
    ~UIOptionShout() override;
    bool init(int kind);
    void update(float dt) override;

    void setUp();
    void setupButton();
    int getFlag() const;
    void setFlag(int value);
    // Slot n's own text; else, with `builtIn`, the kind's built-in text of n; else "".
    std::string getFixedName(int n, bool builtIn) const;
    void changeEdit(int n);
    void changeNormal(int n);
    void sendCmd_ShoutList();
    void sendCmd_ShoutMessage(int n);
    void recCmd_ShoutListCallBack(const Json::Value& response);
    void recCmd_ShoutMessageCallBack(const Json::Value& response);

    int getKind() const { return mKind; }
    const std::vector<EDIT_DATA>& getSlots() const { return mSlots; }
    engine::EditBox* getEditBox(int n) const;

protected:
    UIOptionShout() : UIOptionScreen(kScreenName, "cho_shout.ExportJson") {}
    void onExit() override;

private:
    using GUIBase::init;
    EDIT_DATA* slot(int n);
    const EDIT_DATA* slot(int n) const;
    static void removeEditBox(EDIT_DATA& data);

    std::vector<EDIT_DATA> mSlots;
    int mSendingSlot = 0;
    int mKind = 1;
    bool mbWaiting = false;
};

// The spectators' shouts: the same screen for kind 2.
class UIOptionWatchShout : public UIOptionShout {
public:
    static UIOptionWatchShout* create();

private:
    UIOptionWatchShout() = default;
};

}  // namespace CslTown
