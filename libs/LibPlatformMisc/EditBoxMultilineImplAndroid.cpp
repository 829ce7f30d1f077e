#include "libs/LibPlatformMisc/EditBoxMultilineImplAndroid.h"

#include <algorithm>

#include "engine/render/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/ui/EditTextDialog.h"
#include "libs/LibPlatformMisc/EditBoxMultiline.h"
#include "libs/LibPlatformMisc/PlatformMisc.h"

namespace {

const char kMask[] = "\xE2\x97\x8F";  // ●

std::string masked(const std::string& text) {
    std::string out;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) out += kMask;
    return out;
}

engine::LabelTTF* makeLabel(const engine::Size& size, float scale) {
    engine::LabelTTF* label = engine::LabelTTF::create("", "", size.height - 12.f, engine::Size(),
                                                       engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    if (!label) return nullptr;
    label->setAnchorPoint(engine::Point(0.f, 0.f));
    label->setScale(1.f / scale);
    return label;
}

}  // namespace

std::unique_ptr<EditBoxMultilineImpl> createSystemEditBoxMultiline(EditBoxMultiline* box) {
    return std::make_unique<EditBoxMultilineImplAndroid>(box);
}

bool EditBoxMultilineImplAndroid::initWithSize(const engine::Size& size) {
    mLabelScale = engine::Director::getInstance()->getWinSize().width > kWideWindow ? 2.f : 1.f;
    mpLabel = makeLabel(size, mLabelScale);
    mpPlaceholderLabel = makeLabel(size, mLabelScale);
    if (!mpLabel || !mpPlaceholderLabel) return false;
    mpLabel->setColor(engine::Color3B(255, 255, 255));
    mpPlaceholderLabel->setColor(mPlaceholderColor);
    mpPlaceholderLabel->setVisible(false);
    mpBox->getContainer()->addChild(mpLabel);
    mpBox->getContainer()->addChild(mpPlaceholderLabel);
    mSize = size;
    return true;
}

void EditBoxMultilineImplAndroid::setFont(const std::string& name, float size) {
    mpLabel->setFontName(name);
    mpLabel->setFontSize(size * mLabelScale);
}

void EditBoxMultilineImplAndroid::setPlaceholderFont(const std::string& name, float size) {
    mpPlaceholderLabel->setFontName(name);
    mpPlaceholderLabel->setFontSize(size * mLabelScale);
}

void EditBoxMultilineImplAndroid::setFontColor(const engine::Color3B& colour) {
    mFontColor = colour;
    mpLabel->setColor(colour);
}

void EditBoxMultilineImplAndroid::setPlaceholderFontColor(const engine::Color3B& colour) {
    mPlaceholderColor = colour;
    mpPlaceholderLabel->setColor(colour);
}

void EditBoxMultilineImplAndroid::setText(const char* text) {
    if (!text) return;
    mText = text;
    if (!mText.empty()) {
        mpPlaceholderLabel->setVisible(false);
        mpLabel->setString(mInputFlag == 0 ? masked(mText) : mText);
    } else {
        mpPlaceholderLabel->setVisible(true);
        mpLabel->setString("");
    }
    layout();
}

void EditBoxMultilineImplAndroid::setPlaceHolder(const char* text) {
    if (!text) return;
    mPlaceholder = text;
    if (!mPlaceholder.empty() && mText.empty()) mpPlaceholderLabel->setVisible(true);
    mpPlaceholderLabel->setString(mPlaceholder);
}

void EditBoxMultilineImplAndroid::layout() {
    const engine::Size view = mpBox->getViewSize();
    const float s = mLabelScale;
    if (mInputMode == 0) {
        mpLabel->setDimensions(engine::Size((view.width - 10.f) * s, 0.f));
        mpLabel->setDimensions(mpLabel->getContentSize());
        const float height = std::max(mpLabel->getContentSize().height / s + 10.f, view.height);
        mpBox->setContentSize(engine::Size(view.width, height));
        mpBox->setContentOffset(engine::Point(0.f, view.height - height), false);
        mpLabel->setPosition(engine::Point(5.f, height - mpLabel->getContentSize().height / s - 5.f));
        mpPlaceholderLabel->setPosition(
            engine::Point(5.f, height - mpPlaceholderLabel->getContentSize().height / s - 5.f));
    } else {
        mpLabel->setDimensions(engine::Size());
        mpBox->setContentSize(view);
        mpBox->setContentOffset(engine::Point(0.f, 0.f), false);
        for (engine::LabelTTF* label : {mpLabel, mpPlaceholderLabel})
            label->setPosition(
                engine::Point(5.f, (view.height - label->getContentSize().height / s) * 0.5f));
    }
}

void EditBoxMultilineImplAndroid::openKeyboard() {
    // A box gone before the dialog completes hears nothing.
    std::weak_ptr<int> alive = mpAlive;
    if (mpDelegate) mpDelegate->editBoxEditingDidBegin(mpBox);
    if (!alive.expired()) mpBox->sendScriptEvent("began");
    if (alive.expired()) return;
    // The dialog's texts never carry what the phone's text views cannot show.
    engine::EditTextDialog::getInstance()->open(
        libplatformmisc::emojiFilter(mPlaceholder), libplatformmisc::emojiFilter(mText), mInputMode, mInputFlag,
        mReturnType, mMaxLength, mMaxLine, [this, alive](const std::string& text) {
            if (!alive.expired()) completed(text);
        });
}

void EditBoxMultilineImplAndroid::completed(const std::string& text) {
    setText(text.c_str());
    // A listener may close the screen, and the box with it: the rest is not heard.
    std::weak_ptr<int> alive = mpAlive;
    if (mpDelegate) {
        mpDelegate->editBoxTextChanged(mpBox, mText);
        if (alive.expired()) return;
        if (mpDelegate) mpDelegate->editBoxEditingDidEnd(mpBox);
        if (alive.expired()) return;
        if (mpDelegate) mpDelegate->editBoxReturn(mpBox);
    }
    for (const char* event : {"changed", "ended", "return"}) {
        if (alive.expired()) return;
        mpBox->sendScriptEvent(event);
    }
}
