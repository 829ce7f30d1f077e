#pragma once
// The mail box behind the plaza's post: the operator's mails in two
// columns, each opened in the reading dialog and deleted there, or all at
// once after a confirmation. Mails made since the last visit carry a new
// mark. Lives in the town's window frame; driven by a step from update().

#include <json/json.h>

#include <string>
#include <vector>

#include "GUI/GUIBase.h"
#include "Util/DateTime.h"
#include "Util/Singleton.h"

class UIMailOpenDialog;

namespace engine::ui {
class ScrollView;
class Widget;
}  // namespace engine::ui

namespace CslTown {

class UITextDialog;

class UIMailBox : public GUIBase, public Singleton<UIMailBox> {
public:
    static constexpr const char* kScreenName = "MailBox";
    static constexpr const char* kLayoutFile = "cos_mail.ExportJson";
    static constexpr int kTouchPriority = 10;
    static constexpr int kTitleIcon = 143;
    static constexpr int kSaveRecord = 2;
    static constexpr const char* kSaveKey = "MAIL_TIME";
    static constexpr const char* kOpenButton = "MailBox.open_button";
    static constexpr const char* kAllDeleteButton = "MailBox.all_delete_button";
    static constexpr const char* kCountLabel = "mail_count_label";
    // Rows overlap their upper neighbour by this much.
    static constexpr float kRowOverlap = 14.f;
    static constexpr int kTitleLimit = 11;  // whole characters within 32 bytes
    static constexpr int kLeadLimit = 7;    // whole characters within 20 bytes
    static constexpr size_t kLeadBreakMax = 20;
    // A list answer beyond this is cut: rows are widgets.
    static constexpr size_t kMaxMails = 500;

    enum EStep : int {
        STEP_START = 0,
        STEP_WAIT = 1,
        STEP_LIST = 2,
        STEP_CONFIRM = 3,
        STEP_READING = 4,
        STEP_LIST_FAILED = 5,
        STEP_CLOSING = 6,
        STEP_CLOSED = 7,
    };

    struct MAIL_DATA {
        int mailboxID = 0;
        std::string message;
        std::string title;
        int type = 0;
        bool isNew = false;
        std::string timeText;
        Util::DateTime createDate;
    };

    // In the window frame with the HUD closed; null when the layout lacks its
    // list. A live box goes first.
    static UIMailBox* create();
    ~UIMailBox() override;
    bool init() override;
    void update(float dt) override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onExit() override;
    // Leaves as the frame's close does: the post's badge cleared, its
    // animation by what remains, the HUD back.
    void close();

    void sendCmd_mailList();
    void sendCmd_mailAllDelete();
    void sendCmd_mailDelete(int index);
    void recCmd_mailListCallBack(const Json::Value& answer);
    void recCmd_mailAllDelete(const Json::Value& answer);
    void recCmd_mailDelete(const Json::Value& answer);

    void AllDeleteButtonEnable(bool on);
    void closeConfirmDialog();
    void closeMailOpenDialog();
    void removeCloneList();

    // The list answer's mails; a mail is new when made after `lastVisit`
    // (seconds, compared unsigned). A non-array reads as no mail.
    static void readMails(const Json::Value& answer, unsigned int lastVisit, const Util::DateTime& serverTime,
                          std::vector<MAIL_DATA>& out);
    // A row's title and lead: cut to whole characters, with the ellipsis text.
    static std::string titleText(const std::string& title, const std::string& ellipsis);
    static std::string leadText(const std::string& message, const std::string& ellipsis);
    // The count label: only the number of the downloaded format is filled.
    static std::string countText(const std::string& format, int n);
    // The badge widget and its text id of a colour type (blue for any other).
    static const char* badgeOf(int type);
    static const char* badgeTextOf(int type);
    // Where row i sits in a container of `top`, rows `h` high, view `viewW`
    // and rows `rowW` wide, below a note `noteH` high.
    static engine::Point rowPosition(int i, float top, float h, float noteH, float viewW, float rowW);
    // The container height the n rows need.
    static float requiredHeight(int n, float h, float noteH);
    // Grows the view's container to the n rows `h` high when it is lower,
    // puts the note at its top and shows the top; answers the top.
    static float fitRows(engine::ui::ScrollView* view, engine::ui::Widget* note, int n, float h);

    int getStep() const { return mStep; }
    const std::vector<MAIL_DATA>& getMailList() const { return mMailList; }
    const std::vector<engine::ui::Widget*>& getRowList() const { return mRowList; }
    UIMailOpenDialog* getMailOpenDialog() const { return mpMailOpenDialog; }
    UITextDialog* getConfirmDialog() const { return mpConfirmDialog; }
    engine::ui::ScrollView* getScrollView() const { return mpScrollView; }

protected:
    UIMailBox();

private:
    using GUIBase::init;
    void setUpParam();
    void handleList();
    void openMail(int index);
    // The error code of the answer in hand; a failure shows its dialog.
    bool answeredWell();

    int mStep = STEP_START;
    int mNextStep = STEP_LIST;
    std::vector<MAIL_DATA> mMailList;
    std::vector<engine::ui::Widget*> mRowList;
    int mOpenIndex = -1;
    UITextDialog* mpConfirmDialog = nullptr;      // retained while open
    UIMailOpenDialog* mpMailOpenDialog = nullptr;  // retained while open
    engine::ui::ScrollView* mpScrollView = nullptr;
    engine::ui::Widget* mpTemplate = nullptr;
    engine::ui::Widget* mpCountLabel = nullptr;
    engine::Size mInitInnerSize;
    bool mbWaiting = false;
};

}  // namespace CslTown
