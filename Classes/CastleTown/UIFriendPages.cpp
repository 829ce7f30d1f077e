/*
 * Shows a friend screen that holds only its title, once in the town frame and once as a caption at
 * the window's centre.
 */
#include "CastleTown/UIFriendPages.h"

#include "CastleTown/CslTownBasisWindow.h"
#include "engine/render/LabelTTF.h"
#include "engine/scene/Director.h"

namespace CslTown {

namespace {
constexpr float kCaptionFontSize = 32.f;
}

bool UIFriendPage::init() {
    if (!UIFriendBase::init()) return false;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(mTitleIcon, mpTitleTextID, nullptr);
    // A label that cannot be created is skipped, and init() still succeeds.
    if (engine::LabelTTF* caption = engine::LabelTTF::create(text(mpTitleTextID), kDefaultFontName, kCaptionFontSize)) {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        caption->setPosition(engine::Point(win.width / 2.f, win.height / 2.f));
        addChild(caption);
    }
    return true;
}

}  // namespace CslTown
