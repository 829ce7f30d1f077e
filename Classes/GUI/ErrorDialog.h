#pragma once
// The error and notice dialog through which every subsystem reports server
// errors, connection failures and other blocking messages. Title, message
// and buttons come from the dialog record of its id; the message's first
// "%d" takes the error code when one is given. Variants show a rich-text
// announcement, or a list of servers (the white list) whose button sets the
// zone and the server domain for the following requests. It removes itself
// once it has closed and leaves its last button in sLastButton for owners
// that passed no callback.

#include <string>
#include <vector>

#include "GUI/UIDialogBase.h"

class ErrorDialog : public UIDialogBase {
public:
    static constexpr const char* kScreenName = "ErrorDlg";
    static constexpr const char* kLayoutFile = "dialog_text.ExportJson";
    static constexpr int kTouchPriority = -200;
    static constexpr int kZOrder = -1000;
    // The application's version number, the "AppVer" of requests.
    static constexpr int kAppVersion = 3080000;
    static constexpr int kCautionIcon = 64;
    static constexpr const char* kWhiteListTemplate = "ErrorDlg.dialog_whitelist";

    // 27 from the moment an error dialog is initialised until it has closed;
    // then the button that closed it.
    static EDialogButton sLastButton;

    // Opens on `layer` when one is given. Target and callback may be null.
    static ErrorDialog* create(const char* id, engine::Node* layer, engine::Ref* target, SEL_DialogButton callback);
    static ErrorDialog* createWithErrorCode(const char* id, int code, engine::Node* layer, engine::Ref* target,
                                            SEL_DialogButton callback);
    // "DLT_PHPERR_<code>" with its own message when that record exists, else
    // the connection error with the code in its message.
    static ErrorDialog* createWithErrorText(int code, engine::Node* layer, engine::Ref* target,
                                            SEL_DialogButton callback);
    // Opens on the running scene; null when no scene runs.
    static ErrorDialog* createForCurScene(const char* id, int code, engine::Ref* target, SEL_DialogButton callback);
    static ErrorDialog* createWithAnnounce(const char* id, int code, engine::Node* layer, engine::Ref* target,
                                           SEL_DialogButton callback, const char* announcement);
    static ErrorDialog* createWithWhiteList(const char* id, int code, const char* whiteList, engine::Node* layer,
                                            engine::Ref* target, SEL_DialogButton callback);

    static const char* getButtonPrefix() { return kScreenName; }

    // One server of a white list.
    struct WhiteListEntry {
        std::string zoneId;
        std::string domain;
    };
    // "head,zone:domain:minVersion,..." after its first piece: the entries
    // whose minimum version the application meets and whose domain the
    // client may be switched to (Util::isAllowedServerDomain); pieces with
    // fewer than three fields are left out.
    static std::vector<WhiteListEntry> parseWhiteList(const std::string& whiteList, int appVersion);

    bool init(const char* id, int code);
    bool initAnnounce(const char* id, int code, const char* announcement);
    bool initWhiteList(const char* id, int code, const char* whiteList);
    void setText(const std::string& text) { setMsgText(text); }
    int getErrorCode() const { return mErrorCode; }
    bool isWhiteListMode() const { return mbWhiteListMode; }
    const std::vector<std::string>& getServerDomains() const { return mDomains; }
    const std::vector<std::string>& getZoneIds() const { return mZoneIds; }
    // The pushed button's index: its zone to the account SDK's role, its
    // domain to the HTTP manager; false for a name without a listed index.
    bool whiteListButtonTouchEvent();

    // The close button 2, "ErrorDlg.dialog_no" 1, "ErrorDlg.dialog_yes" 0,
    // "ErrorDlg.dialog_ok" 3, anything else 27.
    EDialogButton btnNameToType(const std::string& name) override;
    void closePushed() override {}
    void update(float dt) override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

protected:
    ErrorDialog();

private:
    using UIDialogBase::init;
    static ErrorDialog* make(const char* id, int code);
    // A new dialog given to `init`; auto-released, or null when init fails.
    template <class Init>
    static ErrorDialog* makeWith(Init init);
    static ErrorDialog* openMade(ErrorDialog* dialog, const char* id, engine::Node* layer, engine::Ref* target,
                                 SEL_DialogButton callback);
    static void registerReset();

    int mErrorCode = -1;
    bool mbWhiteListMode = false;
    bool mbWhiteListApplied = false;
    bool mbOpened = false;
    std::vector<std::string> mDomains;
    std::vector<std::string> mZoneIds;
};
