#include "CastleTown/UIFriendPages.h"

#include "CastleTown/CslTownBasisWindow.h"
#include "Util/TextManager.h"
#include "engine/render/LabelTTF.h"
#include "engine/scene/Director.h"

namespace CslTown {

namespace {
constexpr float kCaptionFontSize = 32.f;
}

bool UIFriendPage::init() {
    if (!UIFriendBase::init()) return false;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(mTitleIcon, mpTitleTextID, nullptr);
    const char* title = Util::TextManager::getInstance() ? Util::TextManager::getInstance()->getText(mpTitleTextID) : "";
    if (engine::LabelTTF* caption = engine::LabelTTF::create(title ? title : "", kDefaultFontName, kCaptionFontSize)) {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        caption->setPosition(engine::Point(win.width / 2.f, win.height / 2.f));
        addChild(caption);
    }
    return true;
}

}  // namespace CslTown
