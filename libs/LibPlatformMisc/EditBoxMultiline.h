#pragma once
// The multi-line text box of the platform: a box of a fixed size showing its
// text (or, while empty, its placeholder) from the top left, wrapped at the
// box width. On a phone the platform's own view takes the typing; here the
// text is set by whoever owns the box, and the platform's typing arrives
// through beginEditing / typeText / endEditing / pressReturn, which report
// to the box's delegate as the phone's view would.

#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace engine {
class LabelTTF;
}

class EditBoxMultiline;

// How a multi-line box reports to its owner. Every owner answers the return
// key; the other three are optional.
class EditBoxMultilineDelegate {
public:
    virtual ~EditBoxMultilineDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBoxMultiline* box) { (void)box; }
    virtual void editBoxEditingDidEnd(EditBoxMultiline* box) { (void)box; }
    virtual void editBoxTextChanged(EditBoxMultiline* box, const std::string& text) {
        (void)box;
        (void)text;
    }
    virtual void editBoxReturn(EditBoxMultiline* box) = 0;
};

class EditBoxMultiline : public engine::Node {
public:
    static EditBoxMultiline* create(const engine::Size& size);
    ~EditBoxMultiline() override;

    void setFont(const std::string& name, float size);
    void setPlaceholderFont(const std::string& name, float size);
    void setFontName(const std::string& name);
    void setPlaceholderFontName(const std::string& name);
    void setFontColor(const engine::Color3B& colour);
    void setPlaceHolder(const std::string& text);
    void setText(const std::string& text);

    // Characters (UTF-8 lead bytes) and lines typing may reach; 0 = no limit.
    // setText is the owner's and is not cut.
    void setMaxLength(int length) { mMaxLength = length; }
    int getMaxLength() const { return mMaxLength; }
    void setMaxLine(int lines) { mMaxLine = lines; }
    int getMaxLine() const { return mMaxLine; }
    void setInputMode(int mode) { mInputMode = mode; }
    int getInputMode() const { return mInputMode; }
    void setReturnType(int type) { mReturnType = type; }
    int getReturnType() const { return mReturnType; }
    void setDelegate(EditBoxMultilineDelegate* delegate) { mpDelegate = delegate; }
    EditBoxMultilineDelegate* getDelegate() const { return mpDelegate; }
    // A box that takes no touches cannot begin editing.
    void setTouchEnabled(bool on) { mbTouchEnabled = on; }
    bool isTouchEnabled() const { return mbTouchEnabled; }

    // --- the platform's typing ------------------------------------------------
    // False (nothing reported) when the box takes no touches or already edits.
    bool beginEditing();
    // The typed text replaces the box's, cut to the length and line limits;
    // reported as changed. Nothing outside editing.
    void typeText(const std::string& text);
    void pressReturn();
    void endEditing();
    bool isEditing() const { return mbEditing; }

    const std::string& getText() const { return mText; }
    const std::string& getPlaceHolder() const { return mPlaceholder; }
    const std::string& getFontName() const { return mFontName; }
    float getFontSize() const { return mFontSize; }
    const std::string& getPlaceholderFontName() const { return mPlaceholderFontName; }
    float getPlaceholderFontSize() const { return mPlaceholderFontSize; }
    const engine::Color3B& getFontColor() const { return mFontColor; }
    engine::LabelTTF* getShownLabel() const { return mpLabel; }

protected:
    EditBoxMultiline() = default;
    bool initWithSize(const engine::Size& size);

private:
    void refresh();

    engine::LabelTTF* mpLabel = nullptr;
    std::string mText;
    std::string mPlaceholder;
    std::string mFontName = "Helvetica";
    float mFontSize = 20.f;
    std::string mPlaceholderFontName = "Helvetica";
    float mPlaceholderFontSize = 20.f;
    engine::Color3B mFontColor = engine::Color3B::white();
    int mMaxLength = 0;
    int mMaxLine = 0;
    int mInputMode = 0;
    int mReturnType = 0;
    EditBoxMultilineDelegate* mpDelegate = nullptr;
    bool mbTouchEnabled = true;
    bool mbEditing = false;
};
