#pragma once
// The option screens that change the player's name ("user/rename") and
// redeem a present code ("option/inputEventCode"). Both are reached from the
// option list and from a news page link; a redeemed code restarts the game at
// the start-up scene once its dialog has closed.

#include <json/json.h>
#include <string>

#include "CastleTown/ActCmdBase.h"
#include "Event/UIOptionSettings.h"

namespace engine {
class EditBox;
}

namespace CslTown {

class UITextDialog;

// "option/inputEventCode" {"serialCode", "prefix" when not empty}.
class ActCmdInputEventCode : public ActCmdBase {
public:
    ActCmdInputEventCode(const std::string& serialCode, const std::string& prefix)
        : mSerialCode(serialCode), mPrefix(prefix) {}
    int getCmdID() const override { return 19; }
    void toJson(Json::Value& out) const override;

    std::string mSerialCode;
    std::string mPrefix;
};

class UIOptionNameChange : public UIOptionScreen {
public:
    static constexpr const char* kScreenName = "OptionNameChange";
    static UIOptionNameChange* create();
    ~UIOptionNameChange() override;
    bool init() override;
    void update(float dt) override;

    void setName(const char* name);
    // true: editing the name in the box; false: showing it.
    void changeMode(bool editing);
    void actCmdRenameCallback(void* result, int length, const char* error, void* user);

    engine::EditBox* getEditBox() const { return mpEditBox; }
    bool isEditing() const { return mbEditing; }

private:
    UIOptionNameChange() : UIOptionScreen(kScreenName, "cho_name.ExportJson") {}
    using GUIBase::init;
    void finishAnswer(int code);

    engine::ui::Widget* mpOkButton = nullptr;
    engine::EditBox* mpEditBox = nullptr;
    bool mbEditing = false;
};

class UIOptionPresentCode : public UIOptionScreen {
public:
    static constexpr const char* kScreenName = "OptionPresentCode";
    // The dialog of an answer code; null for the codes this screen leaves alone.
    static const char* dialogOf(int code);

    static UIOptionPresentCode* create();
    ~UIOptionPresentCode() override;
    bool init() override;
    void update(float dt) override;

    void recCmd_presentCode();
    void recCmd_presentCodeCallBack(const Json::Value& response);

    engine::EditBox* getEditBox() const { return mpEditBox; }
    UITextDialog* getDialog() const { return mpDialog; }
    bool isSucceeded() const { return mbSuccess; }

private:
    UIOptionPresentCode() : UIOptionScreen(kScreenName, "cho_present.ExportJson") {}
    using GUIBase::init;
    void removeDialog();

    engine::EditBox* mpEditBox = nullptr;
    UITextDialog* mpDialog = nullptr;  // retained while shown
    bool mbSuccess = false;
};

// The text cut to at most `maxBytes` bytes, never inside a UTF-8 character.
std::string cutUtf8(const std::string& text, std::size_t maxBytes);

}  // namespace CslTown
