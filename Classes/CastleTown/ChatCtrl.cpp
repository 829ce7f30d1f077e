/*
 * Lays out a row of text choices and turns one tap into the result the chat ends with. init builds
 * the labels from kChoices, and ccTouchEnded tests the tap against the rectangles getChoiceRect
 * reports. A tap or the back key goes through end, which acts once and tells the bar before the
 * window closes.
 */
#include "CastleTown/ChatCtrl.h"

#include <algorithm>

#include "CastleTown/BarTouchCtrl.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/render/LabelTTF.h"
#include "engine/scene/Director.h"

namespace CslTown {

namespace {

constexpr float kChoiceFontSize = 28.f;
// A choice takes taps at least this large around its text.
const engine::Size kChoiceTapSize(160.f, 80.f);

const struct {
    int result;
    const char* text;
} kChoices[] = {{ChatCtrl::RESULT_BATTLE, "BATTLE"},
                {ChatCtrl::RESULT_JOIN, "JOIN"},
                {ChatCtrl::RESULT_FRIEND, "FRIENDS"},
                {ChatCtrl::RESULT_REFRESH, "BACK"},
                {ChatCtrl::RESULT_CLOSE, "CLOSE"}};

}  // namespace

bool ChatCtrl::init() {
    if (!TownWindow::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const int count = static_cast<int>(sizeof(kChoices) / sizeof(kChoices[0]));
    for (int i = 0; i < count; ++i) {
        engine::LabelTTF* label = engine::LabelTTF::create(kChoices[i].text, kDefaultFontName, kChoiceFontSize);
        if (!label) continue;
        // Five choices split the width into six parts, so they sit at 1/6 to 5/6 of it; a label
        // that could not be made leaves its place empty.
        label->setPosition(
            engine::Point(win.width * static_cast<float>(i + 1) / static_cast<float>(count + 1), win.height * 0.3f));
        addChild(label);
        mChoices.push_back({kChoices[i].result, label});
    }
    return true;
}

engine::Rect ChatCtrl::getChoiceRect(int result) const {
    for (const Choice& c : mChoices) {
        if (c.result != result) continue;
        engine::Rect box = c.label->getBoundingBox();
        // The rectangle grows around the text's centre: text of 100 by 30 gives 160 by 80, 30 more
        // on the left and right and 25 more above and below.
        const float w = std::max(box.size.width, kChoiceTapSize.width);
        const float h = std::max(box.size.height, kChoiceTapSize.height);
        return engine::Rect(box.getMidX() - w / 2.f, box.getMidY() - h / 2.f, w, h);
    }
    return engine::Rect();
}

void ChatCtrl::ccTouchEnded(engine::Touch* touch, engine::Event*) {
    const engine::Point at = touch ? convertToNodeSpace(touch->getLocation()) : engine::Point();
    // Where enlarged rectangles overlap, the choice earlier in kChoices wins.
    for (const Choice& c : mChoices) {
        if (getChoiceRect(c.result).containsPoint(at)) {
            end(c.result);
            return;
        }
    }
    end(RESULT_CLOSE);
}

void ChatCtrl::end(int result, unsigned long long roomHostID, int battleModeValue, int raidID) {
    if (mbEnded) return;
    // Set before the bar is told, so a second call, even from within closeChat, does nothing.
    mbEnded = true;
    engine::log("ChatCtrl: the chat ends with result %d", result);
    retain();  // the bar lets go of it below
    if (BarTouchCtrl* bar = BarTouchCtrl::mpInstance; bar && bar->getChatCtrl() == this)
        bar->closeChat(result, mChatRoomID, roomHostID, battleModeValue, raidID);
    close();
    release();
}

}  // namespace CslTown
