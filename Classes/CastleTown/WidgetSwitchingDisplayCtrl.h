#pragma once
// A small invisible node that shows one widget of a set at a time and moves
// on to the next every so many frames, from the first again after the last.

#include "GUI/Widgets/GUISpriteMarks.h"

class WidgetSwitchingDisplayCtrl : public BadgeChangeAnime {
public:
    // Auto-released; null when it cannot be made.
    static WidgetSwitchingDisplayCtrl* create(int frames) {
        auto* node = new WidgetSwitchingDisplayCtrl(frames);
        if (!node->init()) {
            node->release();
            return nullptr;
        }
        node->autorelease();
        return node;
    }

private:
    explicit WidgetSwitchingDisplayCtrl(int frames) : BadgeChangeAnime(frames) {}
};
