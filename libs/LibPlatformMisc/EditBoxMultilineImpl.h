#pragma once
// The platform side of EditBoxMultiline.

#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

class EditBoxMultiline;
class EditBoxMultilineDelegate;

namespace engine {
class LabelTTF;
}

class EditBoxMultilineImpl {
public:
    virtual ~EditBoxMultilineImpl() = default;
    virtual bool initWithSize(const engine::Size& size) = 0;
    virtual void setFont(const std::string& name, float size) = 0;
    virtual void setFontColor(const engine::Color3B& colour) = 0;
    virtual void setPlaceholderFont(const std::string& name, float size) = 0;
    virtual void setPlaceholderFontColor(const engine::Color3B& colour) = 0;
    virtual void setInputMode(int mode) = 0;
    virtual void setInputFlag(int flag) = 0;
    virtual void setMaxLength(int length) = 0;
    virtual int getMaxLength() const = 0;
    virtual void setReturnType(int type) = 0;
    virtual bool isEditing() const = 0;
    virtual void setText(const char* text) = 0;
    virtual const std::string& getText() const = 0;
    virtual void setPlaceHolder(const char* text) = 0;
    virtual void doAnimationWhenKeyboardMove(float duration, float distance) = 0;
    virtual void openKeyboard() = 0;
    virtual void closeKeyboard() = 0;
    virtual void setPosition(const engine::Point& position) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setContentSize(const engine::Size& size) = 0;
    virtual void setAnchorPoint(const engine::Point& anchor) = 0;
    virtual void visit() = 0;
    virtual void onEnter() = 0;
    virtual void setMaxLine(int lines) = 0;
    virtual int getMaxLine() const = 0;

    void setDelegate(EditBoxMultilineDelegate* delegate) { mpDelegate = delegate; }
    // The label showing the text (for screens that draw around it).
    virtual engine::LabelTTF* getTextLabel() const = 0;

protected:
    EditBoxMultilineDelegate* mpDelegate = nullptr;
};

std::unique_ptr<EditBoxMultilineImpl> createSystemEditBoxMultiline(EditBoxMultiline* box);
