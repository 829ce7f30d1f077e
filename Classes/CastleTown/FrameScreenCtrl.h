#pragma once
// The common part of the controllers that show one screen at a time inside
// the town's window frame (the friend screens, the badge exchange): the
// screen shown, the mode and its argument, the back and close buttons'
// flags and their polling each frame. Each controller keeps its own mode
// table and what entering a mode does.

#include "engine/scene/Node.h"

class GUIBase;

namespace Sound {
class SoundManager;
}

namespace CslTown {

class FrameScreenCtrl : public engine::Node {
public:
    ~FrameScreenCtrl() override;

    virtual void setMode(int mode, int param) = 0;
    void releaseGUI();
    // Both flags follow the first value; the frame shows both as asked.
    void setBackCloseEnable(bool back, bool close);
    // The frame's pushed back or close button enters its mode of the current row.
    void update(float dt) override;

    int getMode() const { return mMode; }
    int getPrevMode() const { return mPrevMode; }
    int getModeParam() const { return mModeParam; }
    GUIBase* getCurrentUI() const { return mpCurrentUI; }
    bool isBackEnabled() const { return mbBackEnable; }
    bool isCloseEnabled() const { return mbCloseEnable; }

protected:
    explicit FrameScreenCtrl(int startMode) : mMode(startMode), mPrevMode(startMode) {}
    // The node's own set-up; false without the town's window frame.
    bool initOnFrame();
    // Opens the frame on the first mode and starts the per-frame update.
    void enterFirstMode(int mode);
    void show(GUIBase* screen);
    // The current row's back and close modes; false without a row.
    virtual bool frameTargets(int& back, int& close) const = 0;
    template <class Row>
    static bool rowTargets(const Row* row, int& back, int& close) {
        if (!row) return false;
        back = row->back;
        close = row->close;
        return true;
    }
    static void playMusic(void (Sound::SoundManager::*play)());
    // Steps into `mode`, or into the current row's back mode when `mode` is `backMode`, keeping the
    // mode left and following the new mode's row; false when going back without a row.
    template <class Row>
    bool stepMode(int mode, int param, int backMode, const Row*& row, const Row* (*findRow)(int)) {
        if (mode == backMode && !row) return false;
        mPrevMode = mMode;
        if (mode == backMode) {
            mMode = row->back;
            mModeParam = 0;
        } else {
            mMode = mode;
            mModeParam = param;
        }
        if (const Row* found = findRow(mMode)) row = found;
        return true;
    }

    GUIBase* mpCurrentUI = nullptr;  // retained while shown
    int mMode;
    int mPrevMode;
    int mModeParam = 0;
    bool mbBackEnable = true;
    bool mbCloseEnable = true;
    bool mbClosedByClose = false;
    // Gone from the screens, though it lives to the end of the frame.
    bool mbLeft = false;
};

}  // namespace CslTown
