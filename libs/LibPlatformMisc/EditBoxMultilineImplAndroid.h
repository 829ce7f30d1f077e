/*
 * Keeps a multi-line box's settings, text and label pointers in plain fields behind the
 * EditBoxMultilineImpl interface. Mode, flag, return type and the two limits are only stored by
 * their setters, which neither check them nor redraw. Position, visibility, size, anchor and frame
 * calls are accepted and do nothing, so a caller can still drive this class through the base type.
 */
#pragma once
// The phone's side of the multi-line box: two labels in the box's scroll
// container and the engine's edit-text dialog.

#include "libs/LibPlatformMisc/EditBoxMultilineImpl.h"

class EditBoxMultilineImplAndroid : public EditBoxMultilineImpl {
public:
    // Windows wider than this get labels drawn at twice the size.
    static constexpr float kWideWindow = 1136.f;

    explicit EditBoxMultilineImplAndroid(EditBoxMultiline* box) : mpBox(box) {}

    bool initWithSize(const engine::Size& size) override;
    void setFont(const std::string& name, float size) override;
    void setFontColor(const engine::Color3B& colour) override;
    void setPlaceholderFont(const std::string& name, float size) override;
    void setPlaceholderFontColor(const engine::Color3B& colour) override;
    void setInputMode(int mode) override { mInputMode = mode; }
    void setInputFlag(int flag) override { mInputFlag = flag; }
    void setMaxLength(int length) override { mMaxLength = length; }
    int getMaxLength() const override { return mMaxLength; }
    void setReturnType(int type) override { mReturnType = type; }
    // Constant, so a caller cannot learn from it whether the dialog is open.
    bool isEditing() const override { return false; }
    void setText(const char* text) override;
    const std::string& getText() const override { return mText; }
    void setPlaceHolder(const char* text) override;
    void doAnimationWhenKeyboardMove(float, float) override {}
    void openKeyboard() override;
    void closeKeyboard() override {}
    void setPosition(const engine::Point&) override {}
    void setVisible(bool) override {}
    void setContentSize(const engine::Size&) override {}
    void setAnchorPoint(const engine::Point&) override {}
    void visit() override {}
    void onEnter() override {}
    void setMaxLine(int lines) override { mMaxLine = lines; }
    int getMaxLine() const override { return mMaxLine; }
    // Null until a label has been assigned, as both label pointers start out null.
    engine::LabelTTF* getTextLabel() const override { return mpLabel; }
    engine::LabelTTF* getPlaceholderLabel() const { return mpPlaceholderLabel; }
    float getLabelScale() const { return mLabelScale; }

private:
    void layout();
    void completed(const std::string& text);

    // No destructor is declared, so the raw pointers are not deleted here, and the box has to stay
    // alive as long as mpBox is used.
    EditBoxMultiline* mpBox;
    engine::LabelTTF* mpLabel = nullptr;
    engine::LabelTTF* mpPlaceholderLabel = nullptr;
    int mInputMode = 0;
    int mInputFlag = 4;
    int mReturnType = 0;
    std::string mText;
    std::string mPlaceholder;
    engine::Color3B mFontColor = engine::Color3B(255, 255, 255);
    engine::Color3B mPlaceholderColor = engine::Color3B(166, 166, 166);
    // Stays -1 until setMaxLength is called, and getMaxLength hands that -1 out unchanged.
    int mMaxLength = -1;
    engine::Size mSize;
    float mLabelScale = 1.f;
    int mMaxLine = 0;
    std::shared_ptr<int> mpAlive = std::make_shared<int>(0);
};
