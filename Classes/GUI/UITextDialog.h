#pragma once
// The general message dialog ("CstDlgTxt" on "dialog_text.ExportJson"):
// title, message and button set from a dialog record, an optional ruby, CP
// or money amount with its icon, and a remaining-count frame. The scroll
// form lays its message out line by line in a scroll view.

#include <string>

#include "GUI/UIDialogBase.h"

namespace CslTown {

class UITextDialog : public UIDialogBase {
public:
    static constexpr const char* kScreenName = "CstDlgTxt";
    static constexpr const char* kLayoutFile = "dialog_text.ExportJson";

    // Initialised, not opened; null when the layout cannot be loaded.
    static UITextDialog* create(const engine::Point& position, int zOrder, int touchPriority);
    // At (0, 0), z 0, touch priority -200; opened on `layer` with the texts
    // of the dialog record when a layer is given.
    static UITextDialog* createAndOpen(const char* id, engine::Node* layer, engine::Ref* target,
                                       SEL_DialogButton callback);

    bool init() override;
    // The close button 2, ruby 7, no 1, yes 0, ok 3, mail 13, CP 9, consent
    // 16, policy 17, left 25, right 26; anything else 27.
    EDialogButton btnNameToType(const std::string& name) override;
    void closePushed() override {}

    virtual void setRubyCount(int amount, bool lacking, int remain);
    virtual void setRubyCountPlusIcon(int amount, bool lacking, int remain);
    virtual void setCpCountPlusIcon(int amount, bool lacking);
    virtual void setKeenCountPlusIcon(int amount, bool lacking);
    virtual void setMsgStr(const std::string& text);
    // The frame "blowoff_frame" with n in it when n > 0, hidden otherwise.
    virtual void setRemainCount(int n);

    int getRubyLabel() const { return mRubyLabel; }
    int getCpLabel() const { return mCpLabel; }
    int getMoneyLabel() const { return mMoneyLabel; }
    int getLimitLabel() const { return mLimitLabel; }

protected:
    UITextDialog(const std::string& name, const std::string& layoutFile, const engine::Point& position, int zOrder,
                 int touchPriority);
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;

private:
    // The number label of the index, made in its placeholder on first use and
    // reused by every later opening.
    int numberLabel(int& index, const char* placeholder, int fontType, const engine::Color3B& colour);

    int mRubyLabel = -1;
    int mCpLabel = -1;
    int mMoneyLabel = -1;
    int mLimitLabel = -1;
};

class UITextScrollDialog : public UITextDialog {
public:
    static constexpr const char* kLayoutFile = "dialog_scroll.ExportJson";
    static constexpr int kLineTag = 0x5c011;

    static UITextScrollDialog* create(const engine::Point& position, int zOrder, int touchPriority);

    bool init() override;
    // The message head and the text, one clone of the template label a line.
    void setMsgStr(const std::string& text) override;
    const std::string& getMessageHead() const { return mMessageHead; }

protected:
    UITextScrollDialog(const std::string& name, const std::string& layoutFile, const engine::Point& position,
                       int zOrder, int touchPriority);
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;

private:
    std::string mMessageHead;
    engine::ui::Widget* mpLineTemplate = nullptr;
};

}  // namespace CslTown
