#include "libs/LibPlatformMisc/EditBoxMultiline.h"

#include "engine/base/ScriptEngine.h"
#include "engine/input/Touch.h"
#include "engine/render/LabelTTF.h"
#include "engine/ui/EditTextDialog.h"
#include "engine/ui/ScrollView.h"
#include "libs/LibPlatformMisc/EditBoxMultilineImpl.h"

EditBoxMultiline* EditBoxMultiline::create(const engine::Size& size) {
    auto* box = new EditBoxMultiline();
    if (!box->initWithSize(size)) {
        box->release();
        return nullptr;
    }
    box->autorelease();
    return box;
}

EditBoxMultiline::~EditBoxMultiline() { unregisterScriptEditBoxHandler(); }

bool EditBoxMultiline::initWithSize(const engine::Size& size) {
    engine::Node* container = engine::Node::create();
    if (!container) return false;
    container->setAnchorPoint(engine::Point(0.f, 0.f));
    if (!engine::ScrollView::initWithViewSize(size, container)) return false;
    mpImpl = createSystemEditBoxMultiline(this);
    if (!mpImpl || !mpImpl->initWithSize(size)) return false;
    // Positioned by its centre, as the layout's labels are.
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Point(0.5f, 0.5f));
    setDirection(engine::ScrollViewDirection::VERTICAL);
    // Content that cannot move stays put, so a drag it cannot follow is
    // handed back to the list around it.
    setBounceable(false);
    return true;
}

void EditBoxMultiline::setText(const char* text) {
    if (!text) return;
    mText = text;
    mpImpl->setText(text);
}

void EditBoxMultiline::setPlaceHolder(const char* text) {
    if (!text) return;
    mPlaceholder = text;
    mpImpl->setPlaceHolder(text);
}

void EditBoxMultiline::setFont(const char* name, float size) {
    if (name) mFontName = name;
    mFontSize = size;
    if (name) mpImpl->setFont(name, size);
}

void EditBoxMultiline::setFontName(const std::string& name) {
    mFontName = name;
    if (mFontSize >= 0.f) mpImpl->setFont(name, mFontSize);
}

void EditBoxMultiline::setFontSize(float size) {
    mFontSize = size;
    if (!mFontName.empty()) mpImpl->setFont(mFontName, size);
}

void EditBoxMultiline::setFontColor(const engine::Color3B& colour) {
    mFontColor = colour;
    mpImpl->setFontColor(colour);
}

void EditBoxMultiline::setPlaceholderFont(const char* name, float size) {
    if (name) mPlaceholderFontName = name;
    mPlaceholderFontSize = size;
    if (name) mpImpl->setPlaceholderFont(name, size);
}

void EditBoxMultiline::setPlaceholderFontName(const std::string& name) {
    mPlaceholderFontName = name;
    if (mPlaceholderFontSize >= 0.f) mpImpl->setPlaceholderFont(name, mPlaceholderFontSize);
}

void EditBoxMultiline::setPlaceholderFontSize(float size) {
    mPlaceholderFontSize = size;
    if (!mPlaceholderFontName.empty()) mpImpl->setPlaceholderFont(mPlaceholderFontName, size);
}

void EditBoxMultiline::setPlaceholderFontColor(const engine::Color3B& colour) {
    mPlaceholderColor = colour;
    mpImpl->setPlaceholderFontColor(colour);
}

void EditBoxMultiline::setMaxLength(int length) {
    mMaxLength = length;
    mpImpl->setMaxLength(length);
}

void EditBoxMultiline::setMaxLine(int lines) {
    mMaxLine = lines;
    mpImpl->setMaxLine(lines);
}

void EditBoxMultiline::setInputMode(int mode) {
    mInputMode = mode;
    mpImpl->setInputMode(mode);
}

void EditBoxMultiline::setInputFlag(int flag) {
    mInputFlag = flag;
    mpImpl->setInputFlag(flag);
}

void EditBoxMultiline::setReturnType(int type) {
    mReturnType = type;
    mpImpl->setReturnType(type);
}

void EditBoxMultiline::setDelegate(EditBoxMultilineDelegate* delegate) {
    mpDelegate = delegate;
    mpImpl->setDelegate(delegate);
}

const std::string& EditBoxMultiline::getText() const { return mpImpl->getText(); }

engine::LabelTTF* EditBoxMultiline::getShownLabel() const { return mpImpl->getTextLabel(); }

void EditBoxMultiline::setPosition(const engine::Point& position) {
    engine::ScrollView::setPosition(position);
    mpImpl->setPosition(position);
}

void EditBoxMultiline::setAnchorPoint(const engine::Point& anchor) {
    engine::ScrollView::setAnchorPoint(anchor);
    if (mpImpl) mpImpl->setAnchorPoint(anchor);
}

void EditBoxMultiline::setVisible(bool visible) {
    engine::ScrollView::setVisible(visible);
    if (mpImpl) mpImpl->setVisible(visible);
}

void EditBoxMultiline::onEnter() {
    engine::ScrollView::onEnter();
    mpImpl->onEnter();
}

void EditBoxMultiline::onExit() {
    engine::ScrollView::onExit();
    mpImpl->closeKeyboard();
}

void EditBoxMultiline::visit() {
    engine::ScrollView::visit();
    mpImpl->visit();
}

void EditBoxMultiline::openKeyboard() { mpImpl->openKeyboard(); }

void EditBoxMultiline::registerScriptEditBoxHandler(int handler) {
    unregisterScriptEditBoxHandler();
    mScriptHandler = handler;
}

void EditBoxMultiline::unregisterScriptEditBoxHandler() {
    if (mScriptHandler == 0) return;
    engine::ScriptEngine::getInstance()->removeScriptHandler(mScriptHandler);
    mScriptHandler = 0;
}

void EditBoxMultiline::sendScriptEvent(const char* event) {
    if (mScriptHandler != 0) engine::ScriptEngine::getInstance()->executeEvent(mScriptHandler, event, this);
}

// --- the keyboard ---------------------------------------------------------------------------

void EditBoxMultiline::keyboardWillShow(engine::IMEKeyboardNotificationInfo& info) {
    const engine::Rect local = boundingBox();
    engine::Node* parent = getParent();
    const engine::Point low = parent ? parent->convertToWorldSpace(local.origin) : local.origin;
    const engine::Point high =
        parent ? parent->convertToWorldSpace(engine::Point(local.getMaxX(), local.getMaxY()))
               : engine::Point(local.getMaxX(), local.getMaxY());
    // A little below the box counts too, so its lower edge is not hidden.
    engine::Rect tracked(low.x, low.y - 4.f, high.x - low.x, high.y - low.y);
    if (!tracked.intersectsRect(info.end)) return;
    mKeyboardOverlap = info.end.getMaxY() - tracked.getMinY();
    mpImpl->doAnimationWhenKeyboardMove(info.duration, mKeyboardOverlap);
}

void EditBoxMultiline::keyboardWillHide(engine::IMEKeyboardNotificationInfo& info) {
    mpImpl->doAnimationWhenKeyboardMove(info.duration, -mKeyboardOverlap);
}

// --- touches ---------------------------------------------------------------------------------

namespace {

// The list lets go of the finger without gliding on, and later takes it up
// again from where the finger is then.
void suspendList(engine::ui::ScrollView* list, engine::Touch* touch) {
    list->interceptTouchEvent(engine::ui::TouchEventType::CANCELED, list, touch);
    list->stopAutoScrollChildren();
}

void resumeList(engine::ui::ScrollView* list, engine::Touch* touch) {
    list->interceptTouchEvent(engine::ui::TouchEventType::BEGAN, list, touch);
}

}  // namespace

bool EditBoxMultiline::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    const bool taken = engine::ScrollView::ccTouchBegan(touch, event);
    if (taken) miTouchState = 1;
    return taken;
}

void EditBoxMultiline::ccTouchMoved(engine::Touch* touch, engine::Event* event) {
    const engine::Point before = getContentOffset();
    if (miTouchState <= 0) return;
    engine::ScrollView::ccTouchMoved(touch, event);
    if (miTouchState == 1) {
        mSuspended.clear();
        for (engine::Node* n = getParent(); n; n = n->getParent()) {
            auto* list = dynamic_cast<engine::ui::ScrollView*>(n);
            if (list && list->isDragging()) {
                suspendList(list, touch);
                mSuspended.push_back(list);
            }
        }
        miTouchState = 2;
    } else if (miTouchState == 2) {
        if (!isTouchMoved()) return;
        if (getContentOffset() == before) {
            for (engine::ui::ScrollView* list : mSuspended) resumeList(list, touch);
            miTouchState = 0;
        } else {
            miTouchState = 3;
        }
    }
}

void EditBoxMultiline::restoreSuspended(engine::Touch* touch) {
    if (miTouchState != 0)
        for (engine::ui::ScrollView* list : mSuspended) resumeList(list, touch);
    mSuspended.clear();
    miTouchState = 0;
}

void EditBoxMultiline::ccTouchEnded(engine::Touch* touch, engine::Event* event) {
    const bool dragged = isTouchMoved();
    engine::ScrollView::ccTouchEnded(touch, event);
    if (mbEditable && isVisible() && !dragged) openKeyboard();
    restoreSuspended(touch);
}

void EditBoxMultiline::ccTouchCancelled(engine::Touch* touch, engine::Event* event) {
    engine::ScrollView::ccTouchCancelled(touch, event);
    restoreSuspended(touch);
}

// --- keystroke typing ------------------------------------------------------------------------

bool EditBoxMultiline::beginEditing() {
    if (!mbEditable || !isTouchEnabled() || mbEditing) return false;
    mbEditing = true;
    if (mpDelegate) mpDelegate->editBoxEditingDidBegin(this);
    sendScriptEvent("began");
    return true;
}

void EditBoxMultiline::typeText(const std::string& text) {
    if (!mbEditing) return;
    setText(engine::EditTextDialog::cut(text, mMaxLength, mMaxLine));
    if (mpDelegate) mpDelegate->editBoxTextChanged(this, getText());
    sendScriptEvent("changed");
}

void EditBoxMultiline::pressReturn() {
    if (!mbEditing) return;
    if (mpDelegate) mpDelegate->editBoxReturn(this);
    sendScriptEvent("return");
}

void EditBoxMultiline::endEditing() {
    if (!mbEditing) return;
    mbEditing = false;
    if (mpDelegate) mpDelegate->editBoxEditingDidEnd(this);
    sendScriptEvent("ended");
}
