/*
 * Turns button touches into two remembered names that screens poll. Registration walks a node
 * tree, renames its buttons and attaches one shared listener; each touch then runs through
 * forwardTouch and touchEvent into recordTouch, which keeps just the latest began and the latest
 * ended name. There is no queue: a second release before the next poll replaces the first. The
 * dialog flags and the layer id stack are separate state that touches do not change.
 */
#include "GUI/InputManager.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "CastleTown/CastleTownMain.h"
#include "CastleTown/MaintenanceInfo.h"
#include "Tutorial/TutorialManager.h"
#include "engine/base/ResetRegistry.h"
#include "engine/ui/Button.h"

namespace {

// Forwards to the manager live at the time of the touch.
void forwardTouch(engine::Ref* sender, engine::ui::TouchEventType type) {
    // Reads the instance directly because getInstance would create a manager for a touch that
    // arrives when none is live.
    if (InputManager* input = Singleton<InputManager>::mpInstance) input->touchEvent(sender, type);
}

void resetTownIdleTimer() {
    if (CastleTownMain* town = Singleton<CastleTownMain>::mpInstance) town->clearUntouchTimer();
}

}  // namespace

InputManager* InputManager::getInstance() {
    if (!mpInstance) new InputManager();  // registers itself
    return mpInstance;
}

InputManager::InputManager() : Singleton<InputManager>(this) {
    // The instance is looked up when the reset runs, and deleting a null pointer does nothing, so
    // a reset with no live manager has no effect.
    engine::registerStateReset("InputManager", [] { delete Singleton<InputManager>::mpInstance; });
}

InputManager::~InputManager() = default;

// --- registration ---------------------------------------------------------------

void InputManager::setupTouchEvent(engine::ui::Widget* widget, const char* prefix) {
    _setupTouchEvent(widget, 0, prefix);
}

void InputManager::setupTouchEvent(engine::Node* node, const char* prefix) { _setupTouchEvent(node, 0, prefix); }

void InputManager::_setupTouchEvent(engine::Node* node, int depth, const char* prefix) {
    if (!node) return;
    // Most nodes are renderers, no widgets: those need no cast to be passed over.
    engine::ui::Widget* widget = node->asWidget();
    if (auto* button = widget ? dynamic_cast<engine::ui::Button*>(widget) : nullptr) {
        // With the prefix "Shop" a button "buy" becomes "Shop.buy". A second pass with the same
        // prefix would give "Shop.Shop.buy" and pollers would no longer match it, so a tree is
        // prefixed once; a null prefix attaches the listener alone.
        if (prefix) {
            std::string name;
            name.reserve(std::strlen(prefix) + 1 + button->getName().size());
            name.append(prefix).append(1, '.').append(button->getName());
            button->setName(name);
        }
        button->addTouchEventListener(forwardTouch);
    }
    // Read by place, not copied: naming a button and listening to it add or remove no child.
    const std::vector<engine::Node*>& children = node->getChildren();
    for (std::size_t i = 0; i < children.size(); ++i) _setupTouchEvent(children[i], depth + 1, prefix);
}

std::string InputManager::_setupTouchEventOne(engine::Node* node, int depth, const char* prefix) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(node);
    if (!widget) return std::string();
    if (prefix) widget->setName(std::string(prefix) + "." + widget->getName());
    widget->addTouchEventListener(forwardTouch);
    std::string name = widget->getName();
    _setupTouchEvent(widget, depth + 1, prefix);
    return name;
}

void InputManager::removeTouchEvent(engine::ui::Widget* widget) { _removeTouchEvent(widget); }

void InputManager::_removeTouchEvent(engine::Node* node) {
    if (!node) return;
    if (auto* button = dynamic_cast<engine::ui::Button*>(node)) button->removeTouchEventListener();
    for (engine::Node* child : node->getChildren()) _removeTouchEvent(child);
}

// --- recording ---------------------------------------------------------------------

void InputManager::touchEvent(engine::Ref* sender, engine::ui::TouchEventType type) {
    // Runs before the checks, so a touch on a disabled widget also counts as activity in the town.
    resetTownIdleTimer();
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget || !widget->isEnabled()) return;
    // The engine's type is converted by number, which relies on both enums giving the same values
    // to the same events.
    recordTouch(widget->getName(), static_cast<TouchEventType>(static_cast<int>(type)));
}

void InputManager::touchEvent(const std::string& name, TouchEventType type) {
    resetTownIdleTimer();
    recordTouch(name, type);
}

void InputManager::recordTouch(const std::string& name, TouchEventType type) {
    if (type == TOUCH_EVENT_BEGAN) {
        mLastTouched = name;
    } else if (type == TOUCH_EVENT_ENDED) {
        if (!MaintenanceInfo::getInstance()->mbMainte) {
            TutorialManager* tutorial = Singleton<TutorialManager>::mpInstance;
            // A locked release is dropped without clearing anything: the earlier released name
            // stays, and the began name has already been recorded.
            if (tutorial && tutorial->isLockedButton(name.c_str())) return;
        }
        mLastReleased = name;
    }
}

// --- polling -------------------------------------------------------------------------

const char* InputManager::getLastReleasedName(bool clear) {
    // The copy is what lets the returned pointer outlive the clear below. Each call overwrites it,
    // even one that returns null, so a name needed for longer has to be copied by the caller.
    mReleasedCopy = mLastReleased;
    if (mReleasedCopy.empty()) return nullptr;
    if (clear) mLastReleased.clear();
    return mReleasedCopy.c_str();
}

bool InputManager::isReleased(engine::ui::Widget* widget, bool clear) {
    // Needs the full prefixed name to match. A mismatch clears nothing, so the name waits for the
    // screen it belongs to.
    if (!widget || mLastReleased != widget->getName()) return false;
    if (clear) mLastReleased.clear();
    return true;
}

const char* InputManager::getLastTouchedName(bool clear) {
    mTouchedCopy = mLastTouched;
    if (mTouchedCopy.empty()) return nullptr;
    if (clear) mLastTouched.clear();
    return mTouchedCopy.c_str();
}

bool InputManager::isTouched(engine::ui::Widget* widget, bool clear) {
    if (!widget || mLastTouched != widget->getName()) return false;
    if (clear) mLastTouched.clear();
    return true;
}

// Names obtained from the getters must not be used after this, since the copies they point into
// are emptied as well.
void InputManager::reset() {
    mLastTouched.clear();
    mLastReleased.clear();
    mTouchedCopy.clear();
    mReleasedCopy.clear();
    setDialogResult(false, false, false);
}

void InputManager::setDialogResult(bool yes, bool no, bool closed) {
    mbDialogYes = yes;
    mbDialogNo = no;
    mbDialogClosed = closed;
}

// --- back-key layers -------------------------------------------------------------------

int InputManager::getLayerID(int) {
    // Counts from the newest entry, not from a running total. With 1, 2, 3 on the stack, releasing
    // 2 leaves 1, 3 and the next id is 4; releasing 3 as well makes the next id 2, so ids are
    // reused.
    int id = mLayerIDs.empty() ? 1 : mLayerIDs.back() + 1;
    mLayerIDs.push_back(id);
    return id;
}

void InputManager::releaseLayerID(int, int id) {
    // Layers may be released in any order; when the newest goes, the one below it takes the back
    // key.
    auto it = std::find(mLayerIDs.begin(), mLayerIDs.end(), id);
    if (it != mLayerIDs.end()) mLayerIDs.erase(it);
}

bool InputManager::isAllowedBackButton(int, int id) const { return !mLayerIDs.empty() && mLayerIDs.back() == id; }
