/*
 * Lays out a row of numbered buttons and turns the release of one into the window's result. Init
 * gives each button a name that ends in its code; update then polls the input manager for the last
 * released name and reads the code back out of it.
 */
#include "CastleTown/TownResultWindow.h"

#include <cstdlib>
#include <cstring>

#include "GUI/InputManager.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"

namespace CslTown {

bool TownResultWindow::init() {
    if (!TownWindow::init()) return false;
    InputManager* input = InputManager::getInstance();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Centres the row: ten results on a screen 1136 wide take 960, so left is 88 and the first
    // button's centre is at 136.
    const float left = (win.width - kButtonWidth * static_cast<float>(mResults.size())) / 2.f;
    for (size_t i = 0; i < mResults.size(); ++i) {
        engine::ui::Button* button = engine::ui::Button::create();
        // A button that could not be made leaves its slot empty; the others keep their places.
        if (!button) continue;
        button->ignoreContentAdaptWithSize(false);
        button->setSize(engine::Size(kButtonWidth - 8.f, kButtonHeight));
        button->setTitleText(std::to_string(mResults[i]));
        button->setName(resultButtonName(mResults[i]));
        button->setPosition(engine::Point(left + kButtonWidth * (static_cast<float>(i) + 0.5f), win.height / 2.f - 80.f));
        addWidget(button);
        input->setupTouchEvent(button, getScreenName().c_str());
    }
    // Without this update would not run each frame and no press would become a result.
    scheduleUpdate();
    return true;
}

void TownResultWindow::update(float dt) {
    TownWindow::update(dt);
    InputManager* input = Singleton<InputManager>::mpInstance;
    if (!input || !isVisible()) return;
    const char* released = input->getLastReleasedName(false);
    const std::string prefix = getScreenName() + "." + kResultPrefix;
    // Names of other screens are left uncleared for their own readers.
    if (!released || std::strncmp(released, prefix.c_str(), prefix.size()) != 0) return;
    const char* digits = released + prefix.size();
    char* end = nullptr;
    const long value = std::strtol(digits, &end, 10);
    input->clearLastReleased();
    // The whole rest must be a number: "14" passes, "14x" and an empty rest do not. A number
    // outside mResults changes nothing either.
    if (end == digits || *end != '\0') return;
    for (int result : mResults)
        if (result == value) mResult = result;
}

// Its buttons take the touches; the rest of the screen is held from the town.
bool TownResultWindow::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    // A hidden parent counts too, so a window that cannot be seen does not hold touches.
    if (!isVisibleThroughAncestors()) return false;
    GUIBase::ccTouchBegan(touch, event);
    return true;
}
void TownResultWindow::ccTouchMoved(engine::Touch* touch, engine::Event* event) { GUIBase::ccTouchMoved(touch, event); }
void TownResultWindow::ccTouchEnded(engine::Touch* touch, engine::Event* event) { GUIBase::ccTouchEnded(touch, event); }
void TownResultWindow::ccTouchCancelled(engine::Touch* touch, engine::Event* event) {
    GUIBase::ccTouchCancelled(touch, event);
}

}  // namespace CslTown
