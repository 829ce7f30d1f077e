#pragma once
// The panels of a recorded battle's replay. UIReadyToReplay sits on the
// pre-battle presentation and offers to record the replay as a video to
// share. UIReplay is the control panel over the running replay: play and
// stop, speed x1/x2/x4, the shout switch, and after the end the ways out
// (report or castle, news, defence editor, watch again, share). It hides
// after 3 s without use; a tap on the field toggles it. The replay scene
// reads what the player chose from its fields.
//
// One control panel lives at a time: a new one takes the old one off its
// parent (which owns it) instead of deleting it under its owner.

#include "Battle/Scene/UIBase.h"
#include "Util/Singleton.h"

namespace BtlClient {

class UIReadyToReplay : public UIBase {
public:
    static constexpr const char* kName = "ReadyToReplay";
    static constexpr const char* kLayoutFile = "BTL_rec.ExportJson";
    static constexpr const char* kRecordButton = "ReadyToReplay.button_rec";
    static constexpr const char* kNoticeLabel = "lbl_notice";

    static UIReadyToReplay* create();
    const char* getUIBaseName() const override { return kName; }
    bool init() override;
    void initWidget();
    void update(float dt) override;
    // The record button and the notice show only in mode 1 and only when the
    // battle's video may be shared.
    void setDispMode(int mode);

    int getStep() const { return step; }
    int getDispMode() const { return dispMode; }
    bool isRecordPressed() const { return recordPressed; }

protected:
    UIReadyToReplay() : UIBase(kName, kLayoutFile, engine::Point(0, 0), 0, 0, GUI_OPEN_EFFECT_NONE) {}

private:
    int step = 0;
    int dispMode = -1;
    bool recordPressed = false;
};

class UIReplay : public UIBase, public Singleton<UIReplay> {
public:
    static constexpr const char* kName = "Replay";
    static constexpr const char* kLayoutFile = "BTL_replay.ExportJson";
    static constexpr float kPanelSeconds = 3.f;
    enum Step { kStepNew = 0, kStepRunning = 1, kStepRemove = 3, kStepFinished = 4 };
    enum DispMode { kDispOff = 0, kDispPlaying = 1, kDispEnd = 2 };
    enum ExitChoice { kExitNone = 0, kExitReturn = 1, kExitDefense = 2, kExitAgain = 3 };
    // The sub-mode of the replay of the battle just fought (castle instead of report and news).
    static constexpr int kSubModeLastBattle = 4;

    // Null when the layout cannot be read. A live panel is first taken off its parent.
    static UIReplay* create(bool shoutSwitchAllowed, bool shoutSwitchOn, bool endWatchMode);
    const char* getUIBaseName() const override { return kName; }
    virtual bool init(bool shoutSwitchAllowed, bool shoutSwitchOn, bool endWatchMode);
    virtual void initWidget();
    void update(float dt) override;

    void setDispMode(int mode);
    // Play starts: the panel off, its buttons untouchable, the timer 0.
    void procPanelStart();
    // The end: the panel off and the timer 0; the buttons stay as they are.
    void procPanelFinish();
    void procDisplayTimeExtendByButtonTouch();
    void setPanelOnOff(bool on);
    void setPanelDisplayTime(bool on);
    void setPanelButtonTouchEnabled(bool on);
    // 1, 2 and 4 have labels; other values change nothing.
    void setSpeedButtonLabel(int value);
    virtual bool isPressedVideoShare() const { return videoSharePressed; }
    virtual void clearPressedVideoShare() { videoSharePressed = false; }
    // The toggle request, then the timer.
    void updatePanel(float dt);

    int getStep() const { return step; }
    int getDispMode() const { return dispMode; }
    int getExitChoice() const { return exitChoice; }
    bool isPlaying() const { return playing; }
    int getSpeed() const { return speed; }
    bool isShoutSwitchAllowed() const { return shoutSwitchAllowed; }
    bool isShoutSwitchOn() const { return shoutSwitchOn; }
    bool isEndWatchMode() const { return endWatchMode; }
    float getPanelTime() const { return panelTime; }
    bool isPanelOn() const { return panelOn; }
    // The scene's request to flip the panel, taken at the next update.
    void requestPanelToggle() { panelToggleRequest = true; }
    bool isPanelToggleRequested() const { return panelToggleRequest; }

protected:
    UIReplay();

private:
    using GUIBase::init;
    // Shown: visible and touchable; hidden: neither.
    void showButton(const char* name, bool shown);
    // Play and stop stay visible: bright and touchable, or greyed.
    void greyButton(const char* name, bool usable);
    void applyShoutSwitch(bool usable);
    void handleRelease(const std::string& name);

    int step = kStepNew;
    int dispMode = -1;
    int exitChoice = kExitNone;
    bool playing = true;
    int speed = 1;
    int speedLabel = -1;
    bool videoSharePressed = false;
    bool shoutSwitchAllowed = false;
    bool shoutSwitchOn = false;
    bool endWatchMode = false;
    float panelTime = kPanelSeconds;
    bool panelOn = false;
    bool panelToggleRequest = false;
};

}  // namespace BtlClient
