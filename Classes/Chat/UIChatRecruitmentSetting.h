#pragma once
// The form in which a room's host writes a recruitment: title and body in
// two multi-line boxes, one of three play styles, one of five active times,
// and optional lower and upper bounds of league class and strength chosen in
// a picker. It sends nothing: the chat controller reads result 1 and the
// edited parameters.

#include <string>

#include "Chat/ChatRecords.h"
#include "GUI/GUIBase.h"
#include "libs/LibPlatformMisc/EditBoxMultiline.h"

class GUIScrollbar;
class GUIScrollbarForScrollView;

namespace CslTown {

class UIChatRecruitmentPickerDialog;

class UIChatRecruitmentSetting : public GUIBase, public EditBoxMultilineDelegate {
public:
    static constexpr const char* kScreenName = "ChatRecruitmentSetting";
    static constexpr const char* kLayoutFile = "CBT_Chat_Recruit.ExportJson";
    static constexpr int kTitleIcon = 60;
    static constexpr int kMasterValueTitleLimit = 640;
    static constexpr int kMasterValueTextLimit = 641;
    static constexpr int kMasterValueTextLines = 650;
    static constexpr int kTitleInputMode = 6;
    static constexpr int kTitleReturnType = 1;
    static constexpr size_t kPlaceholderBytes = 127;
    enum EState { STATE_INIT = 0, STATE_INPUT = 1, STATE_PICKER = 2 };
    enum EError { ERROR_TITLE = 1, ERROR_BODY = 2, ERROR_STYLE = 4, ERROR_TIME = 8 };
    enum EPicker { PICKER_CLASS_LOW = 0, PICKER_CLASS_HIGH = 1, PICKER_TSUYO_LOW = 2, PICKER_TSUYO_HIGH = 3, PICKER_NONE = 4 };

    static UIChatRecruitmentSetting* create();
    ~UIChatRecruitmentSetting() override;
    virtual void setup(const ChatRecruitmentParams& params);
    // Above the window frame's back layer, with the open effect, shown.
    virtual void open();
    virtual void close() {}
    void editBoxEditingDidBegin(EditBoxMultiline* box) override;
    void editBoxEditingDidEnd(EditBoxMultiline* box) override;
    void editBoxTextChanged(EditBoxMultiline* box, const std::string& text) override;
    void editBoxReturn(EditBoxMultiline*) override {}

    bool init() override;
    void update(float dt) override;
    // Every touch goes to the widgets, whatever the screen's touch flag.
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

    int getResult() const { return mResult; }
    void clearResult() { mResult = 0; }
    const ChatRecruitmentParams& getParams() const { return mParams; }
    int getState() const { return mState; }
    int getErrors() const { return mErrors; }
    int getPickerKind() const { return mPickerKind; }
    UIChatRecruitmentPickerDialog* getPicker() const { return mpPicker; }
    EditBoxMultiline* getTitleBox() const { return mpTitleBox; }
    EditBoxMultiline* getTextBox() const { return mpTextBox; }
    GUIScrollbarForScrollView* getTextScrollbar() const { return mpTextScrollbar; }
    engine::ui::Widget* getCountLabel() const { return mpCountLabel; }
    // False (nothing opened) without player state or for a kind above 3;
    // true when one is open already.
    bool openPickerDialog(int kind);
    // Applies a picked value (0: unspecified) to the bound of the kind.
    void applyPicked(int kind, int value);

    // At least one character that is not one of the 25 blanks.
    static bool isValidText(const std::string& text);

private:
    UIChatRecruitmentSetting() : GUIBase(kScreenName, kLayoutFile, engine::Point(), 0, kTouchPriorityWindow) {}
    void setError(int bit, bool on) { mErrors = on ? (mErrors | bit) : (mErrors & ~bit); }
    void checkTitle();
    void checkBody();
    void checkStyle() { setError(ERROR_STYLE, mParams.styleType < 1); }
    void checkTime() { setError(ERROR_TIME, mParams.activeTimeType < 1); }
    void showCount();
    void showStyle();
    void showTime();
    void showClass();
    void showTsuyo();
    void updateOkButton();
    void setButtonVisible(const char* base, int k, bool on);
    void closePicker();
    void setBoxesTouchable(bool on);

    int mResult = 0;
    int mState = STATE_INIT;
    EditBoxMultiline* mpTitleBox = nullptr;
    EditBoxMultiline* mpTextBox = nullptr;
    engine::ui::Widget* mpCountLabel = nullptr;
    ChatRecruitmentParams mParams;
    int mTsuyoLowLabel = -1;
    int mTsuyoHighLabel = -1;
    UIChatRecruitmentPickerDialog* mpPicker = nullptr;  // retained
    int mPickerKind = PICKER_NONE;
    int mTitleLimit = 0;
    int mTextLimit = 0;
    int mErrors = 0;
    engine::ui::Widget* mpTextScrollbarWidget = nullptr;
    GUIScrollbarForScrollView* mpTextScrollbar = nullptr;  // a child of that widget
    void resizeTextScrollbar();
};

}  // namespace CslTown
