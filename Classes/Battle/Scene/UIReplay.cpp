/*
 * Runs two panels of a battle replay: a small one with the record button and its notice, and the
 * control panel with play, speed, exit and share buttons. Both poll the input manager once per
 * update for the last released button name and turn it into state such as playing, speed, step or
 * exitChoice. In the control panel, setDispMode works out from that state which buttons are shown
 * and usable, so a change of state is followed by another call to it. A separate timer closes the
 * open control panel after a while without use, except in the end view.
 */
#include "Battle/Scene/UIReplay.h"

#include <strings.h>

#include <string>

#include "Battle/Scene/BattleClientInfo.h"
#include "GUI/InputManager.h"
#include "Tutorial/TutorialManager.h"
#include "Util/Sound/SoundManager.h"
#include "engine/render/LabelTTF.h"
#include "engine/ui/Widget.h"

namespace BtlClient {

namespace {

// Ignores case, so "replay.button_play" matches kPlay. The first argument becomes a std::string,
// so a null name must be sorted out before the call.
bool sameName(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// Read afresh from the global battle info on each call, so setDispMode follows the sub mode
// current at that moment.
bool isLastBattleReplay() { return static_cast<int>(gBattleClientInfo.subMode) == UIReplay::kSubModeLastBattle; }

// The buttons that only the open panel shows.
constexpr const char* kReturnReport = "Replay.button_return_report";
constexpr const char* kReturnCastle = "Replay.button_return_castle";
constexpr const char* kPlay = "Replay.button_play";
constexpr const char* kStop = "Replay.button_stop";
constexpr const char* kSpeed = "Replay.button_speed";
constexpr const char* kAgain = "Replay.button_again";
constexpr const char* kDefense = "Replay.button_defense";
constexpr const char* kShare = "Replay.button_share";
constexpr const char* kNews = "Replay.button_news";
constexpr const char* kCastle = "Replay.button_castle";
constexpr const char* kSwitchOn = "Replay.button_switch_on";
constexpr const char* kSwitchOff = "Replay.button_switch_off";

}  // namespace

// --- the record panel

UIReadyToReplay* UIReadyToReplay::create() {
    auto* panel = new UIReadyToReplay();
    // Until autorelease is called nobody else owns the panel, so a failed init can delete it
    // directly. Afterwards a caller that wants to keep it must give it a parent or retain it.
    if (!panel->init()) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool UIReadyToReplay::init() {
    if (!GUIBase::init()) return false;
    initWidget();
    scheduleUpdate();
    return true;
}

void UIReadyToReplay::initWidget() {
    setupTouchEvent();
    setLabelWithParent(findWidget(kRecordButton), "text_rec", getConstText("VSHARE_BTN_START"), true, false);
    if (engine::ui::Widget* center = findWidget("null_center")) {
        if (engine::LabelTTF* notice = engine::LabelTTF::create(getConstText("VSHARE_NOTICE"), "Helvetica-Bold", 18.f)) {
            // setDispMode finds the notice again by this name; no pointer to it is stored.
            notice->setName(kNoticeLabel);
            notice->setColor(engine::Color3B(255, 255, 255));
            notice->setAnchorPoint(engine::Point(0.5f, 0.5f));
            notice->setPosition(engine::Point(0.f, -72.f));
            center->addChild(notice);
        }
    }
    // Comes last, because the notice is created visible and can only be hidden once it is a child
    // of null_center.
    setDispMode(0);
}

void UIReadyToReplay::setDispMode(int mode) {
    dispMode = mode;
    // Mode 1 alone is not enough: without video sharing the button and notice stay hidden.
    // canShareVideo is read only here, so a later change of it shows after the next call.
    const bool shown = mode == 1 && gBattleClientInfo.canShareVideo;
    if (engine::ui::Widget* button = findWidget(kRecordButton)) {
        button->setVisible(shown);
        button->setTouchEnabled(shown);
    }
    if (engine::ui::Widget* center = findWidget("null_center")) {
        if (engine::Node* notice = center->getChildByName(kNoticeLabel)) notice->setVisible(shown);
    }
}

void UIReadyToReplay::update(float dt) {
    UIBase::update(dt);
    // The first update only moves step on; releases are read from the second one.
    if (step == 0) {
        step = 1;
        return;
    }
    InputManager* input = InputManager::getInstance();
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (released == nullptr || !sameName(released, kRecordButton)) return;
    recordPressed = true;
    Sound::SoundManager::playSE4UI_Decide();
    // Hiding the button at once keeps it from being pressed a second time. Only this panel's own
    // release is cleared below; other names returned earlier and stay for whoever reads them.
    setDispMode(0);
    input->clearLastReleased();
}

// --- the control panel

UIReplay::UIReplay()
    : UIBase(kName, kLayoutFile, engine::Point(0, 0), 0, 0, GUI_OPEN_EFFECT_SCALE), Singleton<UIReplay>(this) {}

UIReplay* UIReplay::create(bool allowed, bool on, bool endWatch) {
    // The live panel belongs to its parent: taken off it, never deleted here.
    if (UIReplay* old = Singleton<UIReplay>::mpInstance) {
        // The pointer is emptied before the old panel is taken off, so nothing that runs during
        // the removal can reach the outgoing panel through it, and the new panel then registers
        // itself in its constructor.
        Singleton<UIReplay>::mpInstance = nullptr;
        old->removeFromParent();
    }
    auto* panel = new UIReplay();
    if (!panel->init(allowed, on, endWatch)) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool UIReplay::init(bool allowed, bool on, bool endWatch) {
    if (!GUIBase::init()) return false;
    shoutSwitchAllowed = allowed;
    endWatchMode = endWatch;
    // In end-watch mode the switch starts as on, whatever the caller passed.
    shoutSwitchOn = endWatch ? true : on;
    initWidget();
    scheduleUpdate();
    return true;
}

void UIReplay::initWidget() {
    setupTouchEvent();
    // A button or text missing from the layout is skipped, since the false result is ignored.
    const auto label = [this](const char* button, const char* text, const char* id) {
        setLabelWithParent(findWidget(button), text, getConstText(id), true, false);
    };
    label(kReturnReport, "text_return_report",
          endWatchMode ? "BTLUI_RESULT_REPLAY_PANEL_BTN_END_WATCH" : "BTLUI_RESULT_REPLAY_PANEL_BTN_RTN_TO_REPORT");
    label(kReturnCastle, "text_return_castle", "BTLUI_RESULT_REPLAY_PANEL_BTN_RTN_TO_CASTLE");
    label(kPlay, "text_play", "BTLUI_RESULT_BTN_PLAY");
    label(kStop, "text_stop", "BTLUI_RESULT_BTN_STOP");
    label(kAgain, "text_again", "BTLUI_RESULT_BTN_AGAIN");
    label(kDefense, "text_defense", "BTLUI_RESULT_BTN_TO_DEFENSE");
    label(kShare, "text_share", "VSHARE_BTN_SHARE");
    label("null_switch", "text_shout", "BTLUI_RESULT_REPLAY_PANEL_BTN_SHOUT");
    label(kNews, "text_news", "BTLUI_RESULT_BTN_TO_NEWS");
    label(kCastle, "text_castle", "BTLUI_RESULT_BTN_TOCASTLE");
    // The font type is set just for the speed number and reset right after. The index is kept for
    // setSpeedButtonLabel; if the add failed it is negative and later speed changes leave the
    // label alone.
    setASFontType(1);
    speedLabel = addLabelASString(kSpeed, "NC_number", "%s", getConstText("BTLUI_RESULT_BTN_SPEED_1"));
    resetASFontType();
    label(kSpeed, "text_speed", "BTLUI_RESULT_REPLAY_PANEL_BTN_BAISOKU");
    engine::ui::Widget* body = findWidget("null_panel");
    if (gBattleClientInfo.canShareVideo) {
        if (engine::ui::Widget* caution = getChildByNameRec(body, "text_caution")) {
            setLabelTextWithWidget(body, "text_caution", getConstText("VSHARE_NOTICE"), engine::Color3B(0, 0, 0), 1.3f);
            caution->setVisible(false);
        }
    }
    // The body starts hidden, and panelOn below has to agree with it, because the timer and the
    // toggle trust the flag and not the widget.
    if (body) {
        body->setVisible(false);
        body->setTouchEnabled(false);
    }
    panelOn = false;
    panelTime = kPanelSeconds;
    // kDispOff is neither the playing nor the end view, so this hides the buttons of both and
    // leaves play and stop grey.
    setDispMode(kDispOff);
}

// Brightness is restored only when showing, which undoes an earlier greyButton; the off switch
// needs this when it becomes usable again.
void UIReplay::showButton(const char* name, bool shown) {
    engine::ui::Widget* button = findWidget(name);
    if (button == nullptr) return;
    button->setVisible(shown);
    button->setTouchEnabled(shown);
    if (shown) button->setBright(true);
}

// Unlike showButton, the button stays in view and only its look and touch change, so play and stop
// keep their places on the panel.
void UIReplay::greyButton(const char* name, bool usable) {
    if (engine::ui::Widget* button = findWidget(name)) button->setVisible(true);
    setButtonBrightAndPushEnabled(name, usable);
}

void UIReplay::applyShoutSwitch(bool usable) {
    if (engine::ui::Widget* holder = findWidget("null_switch")) holder->setVisible(true);
    // When usable, exactly one of the two switch buttons shows, by shoutSwitchOn. When locked, the
    // grey off button shows even if shoutSwitchOn is true; the flag itself is kept for when the
    // switch is unlocked.
    if (usable) {
        showButton(kSwitchOn, shoutSwitchOn);
        showButton(kSwitchOff, !shoutSwitchOn);
        return;
    }
    showButton(kSwitchOn, false);
    greyButton(kSwitchOff, false);
}

void UIReplay::setDispMode(int mode) {
    dispMode = mode;
    const bool lastBattle = isLastBattleReplay();
    const bool recording = gBattleClientInfo.videoRecording;
    // Entering the end view sets playback back to running at normal speed, and calling this again
    // in that view does so again.
    if (mode == kDispEnd) {
        playing = true;
        speed = 1;
        setSpeedButtonLabel(speed);
    }
    const bool view = mode == kDispPlaying;
    const bool end = mode == kDispEnd;
    showButton(kReturnReport, view && !lastBattle);
    showButton(kReturnCastle, view && lastBattle);
    // Play and stop are opposites: while the replay runs, stop is live and play is grey, and a
    // pause swaps them. Outside the playing view both are grey.
    greyButton(kPlay, view && !playing);
    greyButton(kStop, view && playing);
    showButton(kSpeed, view);
    showButton(kAgain, false);
    // An ended replay that was being recorded, is not of the last battle and is not in end-watch
    // mode shows defense, share and news; for the last battle it shows share and castle.
    showButton(kDefense, end && !lastBattle && !endWatchMode);
    showButton(kShare, end && recording);
    showButton(kNews, end && !lastBattle);
    showButton(kCastle, end && lastBattle);
    // The switch is locked during a recording even when it is otherwise allowed.
    applyShoutSwitch(view && shoutSwitchAllowed && !recording);
}

// dispMode is left alone, so setPanelButtonTouchEnabled(true) can bring back the right buttons
// when the panel is opened.
void UIReplay::procPanelStart() {
    setPanelOnOff(false);
    setPanelButtonTouchEnabled(false);
    panelTime = 0.f;
}

void UIReplay::procPanelFinish() {
    // The end view's buttons are the only way out of the replay: its panel
    // shows them and stays.
    setPanelOnOff(dispMode == kDispEnd);
    // A time of 0 does not close the end view's panel on the next update, as updatePanel exempts
    // that mode. dispMode must already be set when this is called.
    panelTime = 0.f;
}

void UIReplay::procDisplayTimeExtendByButtonTouch() {
    // Starts the full time again rather than adding to it, and does nothing for a closed panel.
    if (panelOn) panelTime = kPanelSeconds;
}

void UIReplay::setPanelOnOff(bool on) {
    panelOn = on;
    if (engine::ui::Widget* body = findWidget("null_panel")) {
        body->setVisible(on);
        body->setTouchEnabled(on);
    }
}

void UIReplay::setPanelDisplayTime(bool on) { panelTime = on ? kPanelSeconds : 0.f; }

void UIReplay::setPanelButtonTouchEnabled(bool on) {
    if (on) {
        // Buttons are not simply all turned on: which ones are usable depends on the mode and the
        // playback state, so setDispMode works it out again.
        setDispMode(dispMode);
        return;
    }
    for (const char* name : {kReturnReport, kReturnCastle, kSpeed, kSwitchOn, kSwitchOff}) showButton(name, false);
    greyButton(kPlay, false);
    greyButton(kStop, false);
}

void UIReplay::setSpeedButtonLabel(int value) {
    // Only 1, 2 and 4 have a text; another value leaves the label as it is.
    const char* id = value == 1 ? "BTLUI_RESULT_BTN_SPEED_1"
                     : value == 2 ? "BTLUI_RESULT_BTN_SPEED_2"
                     : value == 4 ? "BTLUI_RESULT_BTN_SPEED_4"
                                  : nullptr;
    if (id != nullptr && speedLabel >= 0) setLabelASString(speedLabel, "%s", getConstText(id));
}

void UIReplay::update(float dt) {
    UIBase::update(dt);
    if (step == kStepNew) {
        step = kStepRunning;
    } else if (step == kStepRemove) {
        // Set before the removal, so that a later update cannot remove the panel again.
        step = kStepFinished;
        // Removal may drop the last reference, and updatePanel still uses members after it. The
        // extra reference keeps the panel alive until release; nothing may touch a member after
        // that, hence the return.
        retain();
        removeFromParent();
        updatePanel(dt);
        release();
        return;
    } else if (step == kStepRunning) {
        InputManager* input = InputManager::getInstance();
        const char* released = input ? input->getLastReleasedName(false) : nullptr;
        if (released != nullptr && *released != '\0') {
            // Copied before clearing, so the handler does not depend on a pointer into the input
            // manager. The clearing covers any name, so a release this panel does not know is used
            // up too.
            const std::string name = released;
            input->clearLastReleased();
            handleRelease(name);
        }
    }
    updatePanel(dt);
}

// Playback and switch buttons keep step as it is, so input goes on being read. The return, news,
// castle and defense buttons set kStepFinished, after which update reads no more releases.
void UIReplay::handleRelease(const std::string& name) {
    if (sameName(name, kPlay) || sameName(name, kStop)) {
        // Play gives true and stop gives false; the setDispMode call then swaps which of the two
        // is live.
        playing = sameName(name, kPlay);
        setDispMode(dispMode);
        Sound::SoundManager::playSE4UI_Decide2();
        procDisplayTimeExtendByButtonTouch();
    } else if (sameName(name, kSpeed)) {
        // Steps through 1, 2, 4 and back to 1, the same three values that setSpeedButtonLabel has
        // texts for.
        speed = speed == 1 ? 2 : speed == 2 ? 4 : 1;
        setSpeedButtonLabel(speed);
        Sound::SoundManager::playSE4UI_Ok();
        procDisplayTimeExtendByButtonTouch();
    } else if (sameName(name, kReturnReport) || sameName(name, kReturnCastle)) {
        exitChoice = kExitReturn;
        step = kStepFinished;
        Sound::SoundManager::playSE4UI_Cancel();
        procDisplayTimeExtendByButtonTouch();
        // Leaving in end-watch mode is also reported to the tutorial, if one exists at that
        // moment.
        if (endWatchMode) {
            if (TutorialManager* tutorial = Singleton<TutorialManager>::mpInstance) tutorial->battleNotEndCallback();
        }
    } else if (sameName(name, kNews) || sameName(name, kCastle)) {
        exitChoice = kExitReturn;
        step = kStepFinished;
        Sound::SoundManager::playSE4UI_Cancel();
    } else if (sameName(name, kDefense)) {
        exitChoice = kExitDefense;
        step = kStepFinished;
        Sound::SoundManager::playSE4UI_Ok();
    } else if (sameName(name, kAgain)) {
        exitChoice = kExitAgain;
        playing = true;
        speed = 1;
        Sound::SoundManager::playSE4UI_Ok();
    } else if (sameName(name, kSwitchOn) || sameName(name, kSwitchOff)) {
        // The visible button shows the current state, so pressing it asks for the other one: with
        // the switch on, kSwitchOn is shown, and its release sets shoutSwitchOn to false.
        shoutSwitchOn = sameName(name, kSwitchOff);
        setDispMode(dispMode);
        Sound::SoundManager::playSE4UI_Ok();
        procDisplayTimeExtendByButtonTouch();
    } else if (sameName(name, kShare)) {
        videoSharePressed = true;
        Sound::SoundManager::playSE4UI_Ok();
    }
}

void UIReplay::updatePanel(float dt) {
    if (panelToggleRequest) {
        // Cleared first, so one request flips the panel once and not on each update.
        panelToggleRequest = false;
        const bool on = !panelOn;
        setPanelOnOff(on);
        // Follows the flip, so the buttons match the panel. Opening also restarts the timer, which
        // the subtraction below shortens in the same update.
        setPanelButtonTouchEnabled(on);
        setPanelDisplayTime(on);
    }
    panelTime -= dt;
    // The time goes on falling below 0 while the panel is closed, which is why panelOn is tested
    // as well.
    if (panelOn && panelTime <= 0.f && dispMode != kDispEnd) {
        setPanelOnOff(false);
        setPanelButtonTouchEnabled(false);
        setPanelDisplayTime(false);
    }
}

}  // namespace BtlClient
