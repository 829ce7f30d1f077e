/*
 * Gives a recording something that moves and sounds, and drives the share controller from a list
 * of rows. init creates the controller, then adds the list or, where sharing is not supported, a
 * notice. A tapped row reaches menuMainMenu, which picks the operation by the row's tag and
 * fetches the controller afresh. update rewrites the clock every frame, and onExit stops the music
 * and purges the controller.
 */
#include "Debug/VideoSharingTest.h"

#include "CastleTown/VideoShareCtrl.h"
#include "Debug/DebugLayer.h"
#include "Util/DateTime.h"
#include "Util/MenuMyAdvanced.h"
#include "Util/Singleton.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"
#include "engine/render/LabelTTF.h"
#include "engine/scene/Scene.h"

namespace {

// Each value is the index of its label in kLabels, where blank strings separate the rows:
// "stopRecording" is the fifth string, hence 4. Moving a label means changing its number here too.
enum Row { kBack = 0, kStartRecording = 2, kStopRecording = 4, kShowView = 6, kShowPortal = 10 };

engine::LabelTTF* addLabel(engine::Node* parent, const char* text, float size, const engine::Point& anchor,
                           const engine::Point& position) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, "Helvetica-Bold", size);
    // The null is stored by the callers as it is, so update and the spin action test their label
    // before using it.
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

}  // namespace

const char* const VideoSharingTest::kLabels[kRowCount] = {"<BACK>",        " ", "startRecording", " ",
                                                          "stopRecording", " ", "showView",       " ",
                                                          "showWatchView", " ", "showPortal",     " "};

engine::Scene* VideoSharingTest::scene() {
    engine::Scene* scene = engine::Scene::create();
    VideoSharingTest* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

VideoSharingTest* VideoSharingTest::create() {
    auto* layer = new VideoSharingTest();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

std::string VideoSharingTest::NowText() { return Util::DateTime::now().toString(0); }

bool VideoSharingTest::init() {
    if (!initScreen(engine::Color4B(0, 40, 80, 255))) return false;
    // Created before the list, because menuMainMenu looks up the instance and skips the operation
    // when there is none.
    CslTown::VideoShareCtrl::create();
    if (CslTown::VideoShareCtrl::isSupportShare()) {
        initMainMenu();
    } else {
        mpNoticeLabel = addLabel(this, kNotSupported, 64.f, engine::Point(0.5f, 0.5f),
                                 engine::Point(mWinSize.width / 2.f, mWinSize.height - 72.f));
    }
    // Anchored at its right edge on the screen's centre, so the text extends to the left.
    mpClockLabel = addLabel(this, "", 45.f, engine::Point(1.f, 0.5f),
                            engine::Point(mWinSize.width / 2.f, mWinSize.height / 2.f));
    mpMarkLabel = addLabel(this, "|", 64.f, engine::Point(0.5f, 0.5f),
                           engine::Point(mWinSize.width / 4.f, mWinSize.height / 4.f));
    // 30 degrees each 0.25 s: a full turn takes 12 repeats, or 3 seconds.
    if (mpMarkLabel) mpMarkLabel->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.25f, 30.f)));
    mpCornerLabel = addLabel(this, "", 45.f, engine::Point(0.f, 0.f), engine::Point(0.f, 0.f));
    scheduleUpdate();
    if (Sound::SoundManager* sound = Singleton<Sound::SoundManager>::mpInstance) sound->playBGM("BGM_TITLE", 0.7f, 0.f);
    return true;
}

void VideoSharingTest::initMainMenu() {
    // The font pushed here serves the rows built by setListMenu; popItemFont below must stay
    // paired with it.
    pushAndSetItemFont("Helvetica-Bold", 30.f);
    setListMenu(std::vector<std::string>(kLabels, kLabels + kRowCount), menu_selector(VideoSharingTest::menuMainMenu),
                engine::Rect(mWinSize.width - 550.f, 0.f, 550.f, mWinSize.height - 80.f));
    popItemFont();
}

void VideoSharingTest::menuMainMenu(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    CslTown::VideoShareCtrl* ctrl = CslTown::VideoShareCtrl::getInstance();
    switch (node->getTag()) {
        case kBack:
            menuBackButton(sender);
            break;
        case kStartRecording:
            if (ctrl) ctrl->startRecording();
            break;
        case kStopRecording:
            if (ctrl) ctrl->stopRecording();
            break;
        case kShowView:
            if (ctrl) {
                // The name is set before the view opens and carries the time of the tap, which
                // tells one share from the next.
                ctrl->setUserName(NowText().c_str());
                ctrl->showShareUI();
            }
            break;
        case kShowPortal:
            if (ctrl) ctrl->showAppTopUI();
            break;
        default:
            break;
    }
}

void VideoSharingTest::update(float) {
    if (mpClockLabel) mpClockLabel->setString(NowText());
}

void VideoSharingTest::onExit() {
    DevListScreen::onExit();
    if (Sound::SoundManager* sound = Singleton<Sound::SoundManager>::mpInstance) sound->stopBGM();
    // A recording in progress ends with the screen.
    CslTown::VideoShareCtrl::purge();
}
