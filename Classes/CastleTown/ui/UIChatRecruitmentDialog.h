#pragma once
// The group chat's recruitment dialogs: the application confirmation for a
// recruitment found by a search (answer 2 yes, 1 no, close or back; it stays
// open until its opener removes it), and the picker from which the
// recruitment settings choose a league class or strength bound (any press
// closes it; a row answers ok (3) with its value, 0 for "unspecified").

#include <string>
#include <vector>

#include "GUI/UIDialogBase.h"

namespace engine {
namespace ui {
class ScrollView;
}
}  // namespace engine

namespace CslTown {

class ChatRecruitmentParams;

class UIChatRecruitmentDialog : public UIDialogBase {
public:
    static constexpr const char* kScreenName = "CsltUIChatRecruitment";
    static constexpr const char* kLayoutFile = "dialog_Chat_search.ExportJson";
    static constexpr int kTitleIcon = 63;
    enum EAnswer { ANSWER_NONE = 0, ANSWER_NO = 1, ANSWER_YES = 2 };

    static UIChatRecruitmentDialog* create();
    void setup(const ChatRecruitmentParams& params);
    virtual bool open(engine::Node* parent);
    using UIDialogBase::open;
    void update(float dt) override;

    int getAnswer() const { return mAnswer; }
    void setAnswer(int answer) { mAnswer = answer; }
    // Set while the opener waits for the answer.
    bool isAwaited() const { return mbAwaited; }
    void setAwaited(bool on) { mbAwaited = on; }

private:
    UIChatRecruitmentDialog();

    int mAnswer = ANSWER_NONE;
    bool mbAwaited = true;
    bool mbCloseTaken = false;
};

class UIChatRecruitmentPickerDialog : public UIDialogBase {
public:
    static constexpr const char* kScreenName = "CsltUIChatRecruitmentPicker";
    static constexpr const char* kLayoutFile = "pulldown_Chat_btn.ExportJson";
    static constexpr const char* kItemName = "button_item";
    static constexpr int kMasterValueLastClassMax = 27;
    static constexpr int kMasterValueTsuyoMax = 647;
    static constexpr int kMasterValueTsuyoStep = 648;
    static constexpr float kRowGap = 4.f;
    enum EListKind { LIST_CLASS = 0, LIST_TSUYOP = 1 };
    enum ERowType { ROW_UNSPECIFIED = 0, ROW_CLASS = 1, ROW_TSUYOP = 2 };

    struct ButtonParams {
        int type = ROW_UNSPECIFIED;
        int value = 0;  // league ID or strength points
        int lower = 0;
        int upper = 0;
    };

    static UIChatRecruitmentPickerDialog* create();
    virtual bool open(engine::Node* parent);
    using UIDialogBase::open;
    virtual bool openClass(engine::Node* parent, int limit);
    virtual bool openTsuyoP(engine::Node* parent, int limit);

    EDialogButton btnNameToType(const std::string& name) override;
    bool onButtonPushed(const std::string& name) override;

    int getListKind() const { return mListKind; }
    int getSelectedValue() const { return mSelectedValue; }
    const std::vector<ButtonParams>& getRows() const { return mRows; }
    // The rows as they would be built now (no layout needed).
    static std::vector<ButtonParams> classRows(int classLimit);
    static std::vector<ButtonParams> tsuyoRows(int pointLimit);
    // The value after "button_item" in a button name: at most nine digits,
    // else 0.
    static int itemValue(const std::string& name);

protected:
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;

private:
    UIChatRecruitmentPickerDialog();
    void setupButtons();

    int mListKind = LIST_CLASS;
    int mClassLimit = 0;
    int mTsuyoLimit = 0;
    int mSelectedValue = 0;
    engine::ui::ScrollView* mpScrollView = nullptr;
    engine::ui::Widget* mpUnspecifiedTemplate = nullptr;
    engine::ui::Widget* mpClassTemplate = nullptr;
    engine::ui::Widget* mpTsuyoTemplate = nullptr;
    std::vector<ButtonParams> mRows;
    std::vector<engine::ui::Widget*> mRowWidgets;  // children of the scroll view
};

}  // namespace CslTown
