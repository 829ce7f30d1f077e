#pragma once
// The account data transfer screen ("cho_data"): on the old device the
// player chooses a password (typed twice) and the server issues a transfer
// code, shown in a dialog from which it can go into a mail draft; on the new
// device the player types the code and the password, confirms the account
// the server found, and the device takes that account over and starts again
// at the start-up scene. Window type 8 of the option menu; the name entry
// opens it directly at the code entry. With a town controller the requests
// go through the town's queue, otherwise each alone (the name entry).
//
// Modes: 0 the choice between the two devices, 1 code entry, 2 password entry.

#include <json/json.h>
#include <string>

#include "CastleTown/ActCmdBase.h"
#include "CastleTown/FriendInfo.h"
#include "Event/UIOptionSettings.h"
#include "Util/net/HttpManager.h"

namespace engine {
class EditBox;
}

namespace CslTown {

class UITextDialog;
class UIDataMoveConfirmDialog;

// The three requests: "act" and two texts.
class ActCmdDataTransfer : public ActCmdBase {
public:
    ActCmdDataTransfer(int id, const char* firstKey, std::string first, const char* secondKey, std::string second)
        : mID(id), mFirstKey(firstKey), mSecondKey(secondKey), mFirst(std::move(first)), mSecond(std::move(second)) {}
    int getCmdID() const override { return mID; }
    void toJson(Json::Value& out) const override;
    // The two fields alone, as a one-action request takes them.
    Json::Value fields() const;

private:
    int mID;
    const char* mFirstKey;
    const char* mSecondKey;
    std::string mFirst;
    std::string mSecond;
};

// 227 "user/getDataReplacementPassword2" {"password", "rePassword"}.
class ActCmdGetDataReplacePassword2 : public ActCmdDataTransfer {
public:
    ActCmdGetDataReplacePassword2(std::string password, std::string rePassword)
        : ActCmdDataTransfer(227, "password", std::move(password), "rePassword", std::move(rePassword)) {}
};

// 228 "user/getReplacementUserInfo2" {"code", "password"}.
class ActCmdDataReplacementUserInfo2 : public ActCmdDataTransfer {
public:
    ActCmdDataReplacementUserInfo2(std::string code, std::string password)
        : ActCmdDataTransfer(228, "code", std::move(code), "password", std::move(password)) {}
};

// 229 "user/dataReplacement2" {"code", "password"}.
class ActCmdDataReplace2 : public ActCmdDataTransfer {
public:
    ActCmdDataReplace2(std::string code, std::string password)
        : ActCmdDataTransfer(229, "code", std::move(code), "password", std::move(password)) {}
};

class UIOptionDataChange : public UIOptionScreen {
public:
    static constexpr const char* kScreenName = "OptionDataChange";
    static constexpr int kCodeLength = 8;
    static constexpr int kPasswordLength = 14;
    // The codes of a look-up or a transfer that show their own dialog.
    static constexpr int kErrCodeMismatch = 10110;
    static constexpr int kErrSameUser = 10111;

    // Auto-released; null when its layout cannot be read. `contact` shows the
    // contact frame on the choice page.
    static UIOptionDataChange* create(bool contact);
    ~UIOptionDataChange() override;
    bool init() override;
    void update(float dt) override;

    // Shows the page of a mode (0 to 2) and keeps the mode; any other value
    // is only kept.
    void viewMode(int mode);
    int getViewMode() const { return mMode; }
    void setTitleText(int mode);
    void activeContact(bool on);

    void sendCmd_getReplaceDataCode2();
    void sendCmd_replaceDataInfo2();
    void sendCmd_replaceData2();
    // Queued form: the action's "response", the code in ActCmdMgr::msLastErr.
    void recCmd_getReplaceDataCode2CallBack(const Json::Value& response);
    void recCmd_replaceDataInfo2CallBack(const Json::Value& response);
    void recCmd_replaceData2CallBack(const Json::Value& response);
    // One-action form: the whole answer, or null.
    void httpGetReplaceDataCode2(void* result, int length, const char* tag, void* user);
    void httpReplaceDataInfo2(void* result, int length, const char* tag, void* user);
    void httpReplaceData2(void* result, int length, const char* tag, void* user);

    void openIdIssueWindow2();
    void openMoveConfirm();
    void openCodeErrorWindow();
    void openSameUserErrorWindow();
    // The mail draft holding the issued code.
    void callMailer();
    // The draft's address for a code.
    static std::string mailerUrl(const std::string& code);

    // The answers' readers. A one-action answer: the first "actResult"
    // element's "err" and "response"; -1 (a failed connection) when it has none.
    static int readAlone(const Json::Value* answer, Json::Value& response);
    // The account a code look-up found, with the defaults of absent members.
    static FriendInfo readAccount(const Json::Value& response);
    // The account a transfer moved here; an empty auth ID when none was named.
    struct MovedAccount {
        std::string authID;
        std::string name;
        int castleLevel = 1;
    };
    static MovedAccount readMoved(const Json::Value& response);

    engine::EditBox* getCodeBox() const { return mpCodeBox; }
    engine::EditBox* getCodePasswordBox() const { return mpCodePasswordBox; }
    engine::EditBox* getNewPasswordBox() const { return mpNewPasswordBox; }
    engine::EditBox* getRePasswordBox() const { return mpRePasswordBox; }
    UITextDialog* getIssueDialog() const { return mpIssueDialog; }
    UIDataMoveConfirmDialog* getConfirmDialog() const { return mpConfirmDialog; }
    const std::string& getIssuedCode() const { return mIssuedCode; }
    const FriendInfo& getFoundAccount() const { return mFound; }
    bool isSentAlone() const { return mbSentAlone; }

private:
    explicit UIOptionDataChange(bool contact)
        : UIOptionScreen(kScreenName, "cho_data.ExportJson"), mbContact(contact) {}
    using GUIBase::init;
    void setUp();
    // Sends with the town's queue when there is one, else alone.
    void send(ActCmdDataTransfer& cmd, SEL_ActCmdCallback queued, Util::SEL_HttpCallBack alone);
    void onCode(int err, const Json::Value& response);
    void onInfo(int err, const Json::Value& response);
    void onReplace(int err, const Json::Value& response);
    // The layer dialogs open on: the town's interface layer, else the running scene.
    engine::Node* dialogLayer() const;
    static void showBox(engine::EditBox* box, bool on);

    UITextDialog* mpIssueDialog = nullptr;               // retained while shown
    UIDataMoveConfirmDialog* mpConfirmDialog = nullptr;  // retained while shown
    int mMode = 0;
    engine::EditBox* mpCodeBox = nullptr;
    engine::EditBox* mpCodePasswordBox = nullptr;
    engine::EditBox* mpNewPasswordBox = nullptr;
    engine::EditBox* mpRePasswordBox = nullptr;
    std::string mIssuedCode;
    FriendInfo mFound;
    bool mbSentAlone = false;
    bool mbContact = false;
};

}  // namespace CslTown
