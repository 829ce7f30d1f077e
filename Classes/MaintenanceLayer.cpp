/*
 * Builds the maintenance screen, then turns taps on it into opened links or a new question to the
 * server. init looks up the layout's widgets first, because setUp measures, fills and stacks them
 * in the scroll view. From then on update polls the input manager for the last released name and
 * acts on the names it knows. A retry goes out through sendCmd_IsMaintenance and comes back either
 * in recCmd_IsMaintenanceCallBack, which replaces the whole scene, or in onErrRetryMax, which
 * keeps this one. mbSetUp holds back taps until the screen is complete, and mbRetryOut marks a
 * request that is still unanswered.
 */
#include "MaintenanceLayer.h"

#include <algorithm>

#include "CastleTown/MaintenanceInfo.h"
#include "Entry.h"
#include "GUI/GUINode.h"
#include "GUI/InputManager.h"
#include "GUI/Text/GUIStFont2Cache.h"
#include "SceneUtil.h"
#include "Tutorial/TutorialManager.h"
#include "Util/Sound/SoundManager.h"
#include "Util/StringUtil.h"
#include "Util/TextManager.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "libs/LibPlatformMisc/OpenUrl.h"

namespace {

const char* text(const char* id) { return Util::TextManager::getInstance()->getText(id); }

// Looks the frame up before making the sprite, so an unknown frame gives null and its banner is
// left out of the layout. The sheet that holds the frame has to be loaded first.
engine::Sprite* spriteOfFrame(const char* frame) {
    if (!engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame)) return nullptr;
    return engine::Sprite::createWithSpriteFrameName(frame);
}

// A widget the layout lacks counts as height 0, so the sums in setUp work without a check for each
// one.
float heightOf(engine::ui::Widget* w) { return w ? w->getSize().height : 0.f; }

// Both IDs name entries of the text table. The scheme is opened when an app answers to it on the
// device, otherwise the text under storeId is opened instead.
void openPartner(const char* schemeId, const char* storeId) {
    const std::string scheme = text(schemeId);
    libplatformmisc::openUrl(libplatformmisc::isAppInstalled(scheme) ? scheme : std::string(text(storeId)));
}

}  // namespace

MaintenanceLayer::MaintenanceLayer()
    : GUIBase(kScreenName, kLayoutFile, engine::Point(0, 0), 0, GUIBase::kTouchPriorityWindow) {}

// The mediator holds this layer both as result delegate and as receiver of the retry's answer.
// Both ties are cut here, or a late answer would be delivered to a destroyed layer.
MaintenanceLayer::~MaintenanceLayer() {
    HTTPDataMediator::clearResultDelegate(this);
    HTTPDataMediator::forgetReceiver(this);
}

// Gives null when the scene or the layer cannot be made; recCmd_IsMaintenanceCallBack relies on
// that to stay on the current screen.
engine::Scene* MaintenanceLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    MaintenanceLayer* layer = MaintenanceLayer::create();
    if (!scene || !layer) return nullptr;
    scene->setName("MaintenanceLayer");
    scene->addChild(layer, 0);
    return scene;
}

MaintenanceLayer* MaintenanceLayer::create() {
    auto* layer = new MaintenanceLayer();
    // A failed init leaves the layer with the single reference from new, so release destroys it.
    // On success autorelease passes that reference on, and the scene's addChild keeps the layer
    // alive.
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool MaintenanceLayer::init() {
    if (!GUIBase::init()) return false;
    Entry::loadStartupDialogs();
    // The instance pointer is read directly, so a tutorial manager is reset if there is one and
    // none is created for this screen.
    if (TutorialManager* tutorial = Singleton<TutorialManager>::mpInstance) {
        tutorial->mCurrentStep = 0;
        tutorial->mbError = true;
    }
    mpBackground = GUIBase::create(kScreenName, kBackgroundLayout, engine::Point(0, 0), 0, 0);
    if (mpBackground) {
        engine::ui::Widget* panel = getChildByNameRec(mpBackground->getRootWidget(), "window_panel");
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        if (panel && panel->getSize().width > 0.f && panel->getSize().height > 0.f) {
            // The larger ratio makes the panel cover the window on both axes. With a window of
            // 1200 x 800 and a panel of 600 x 500 the ratios are 2 and 1.6, so 2 is taken; an
            // on-screen widget scale of 1.25 brings the value set down to 1.6.
            const float s = std::max(win.height / panel->getSize().height, win.width / panel->getSize().width) /
                            getWidgetScaleOnScreen();
            panel->setScale(s);
        }
        if (GUINode* node = GUINode::create(mpBackground)) {
            node->setVisible(true);
            const engine::Size size = mpBackground->getContentSize();
            // Shifts the background left and down by half its size, and the order -1 below places
            // it behind children of null_bg that have order 0 or more.
            node->setPosition(engine::Point(-size.width / 2.f, -size.height / 2.f));
            if (engine::ui::Widget* bg = getChildByNameRec(mpRootWidget, "null_bg")) bg->addChild(node, -1);
        }
    }
    setTouchEnabled(true);
    scheduleUpdate();
    setupTouchEvent();
    setTitle(30, "MAINTENANCE_TITLE", nullptr);
    // These three lookups must come before setUp, which reads the members. Any of them may stay
    // null; setUp checks for that.
    mpScrollView = dynamic_cast<engine::ui::ScrollView*>(getChildByNameRec(mpRootWidget, "ScrollView"));
    mpMessageTemplate = getChildByNameRec(mpRootWidget, "text_message");
    mpLine02 = getChildByNameRec(mpRootWidget, "line_02");
    setUp();
    HTTPDataMediator::setResultDelegate(this);
    return true;
}

// The label only marks the place: it is made fully transparent and createIconPlusText builds the
// visible title on it. The text of leadId goes in front of the title, and either ID may be null.
void MaintenanceLayer::setTitle(int icon, const char* titleId, const char* leadId) {
    engine::ui::Widget* label = getChildByNameRec(mpRootWidget, "center_title");
    if (!label) return;
    label->setOpacity(0);
    std::string title = titleId ? text(titleId) : "";
    if (leadId) title = std::string(text(leadId)) + title;
    createIconPlusText(label, static_cast<CslTown::EBasisIcon>(icon), title.c_str(), 1, true,
                       engine::Color3B(255, 255, 255), 0.f);
}

engine::ui::Widget* MaintenanceLayer::addBanner(engine::Sprite* sprite, const char* name, float centreX, float centreY) {
    GUINode* node = GUINode::create(sprite);
    if (!node || !mpScrollView) return nullptr;
    node->setName(name);
    node->setPosition(engine::Point(centreX, centreY));
    node->setTouchEnabled(true);
    mpScrollView->addChild(node);
    // init calls setupTouchEvent before setUp creates the banners, so each banner is registered
    // for touches on its own. The name set above is what update later searches for.
    InputManager::getInstance()->_setupTouchEventOne(node, 0, nullptr);
    return node;
}

// Works in two passes: it adds up the height of everything to be shown and enlarges the scroll
// content if needed, then places the items from the top down with y as the running position.
void MaintenanceLayer::setUp() {
    MaintenanceInfo* info = MaintenanceInfo::getInstance();
    const std::string message = info->mMessage.empty() ? text("MAINTENANCE_MESSAGE_DEFAULT") : info->mMessage;
    const std::vector<std::string> lines = Util::StringUtil::split(message, "\n");

    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("banner.plist");
    engine::Sprite* skarrow = spriteOfFrame("info_banner_skarrow");
    engine::Sprite* ostelle = info->mbOstelleBannerVisible ? spriteOfFrame("info_banner_ostelle") : nullptr;
    frames->addSpriteFramesWithFile("mainte_cmn_banner.plist");
    engine::Sprite* video = spriteOfFrame("info_banner_vornhall_youtube");

    engine::ui::Widget* title = getChildByNameRec(mpRootWidget, "text_title");
    engine::ui::Widget* mark = getChildByNameRec(mpRootWidget, "icon_mark_red");
    engine::ui::Widget* line01 = getChildByNameRec(mpRootWidget, "line_01");
    const float lineHeight = heightOf(mpMessageTemplate);
    // Sums up the banners' share. With a partner banner of 200, no second one and a video of 300,
    // extra is 32 + 200 + 300 + 32 = 564. Ten lines of 30, a title of 40 and a line_02 of 4 then
    // bring needed to 48 + 300 + 4 + 40 + 32 + 564 = 988.
    float extra = kGap;
    for (engine::Sprite* banner : {skarrow, ostelle}) {
        if (banner) extra += banner->getContentSize().height;
    }
    if (video) extra += video->getContentSize().height + kGap;
    const float needed = kTopMargin + static_cast<float>(lines.size()) * lineHeight + heightOf(mpLine02) +
                         heightOf(title) + kGap + extra;
    // Without a scroll view the method ends before mbSetUp is set, so update then ignores taps.
    if (!mpScrollView) return;
    engine::Size content = mpScrollView->getInnerContainerSize();
    // The content only grows. A short message keeps the height from the layout, and the new height
    // must be set before y is taken from it.
    if (content.height < needed) {
        content.height = needed;
        mpScrollView->setInnerContainerSize(content);
    }
    const float centreX = content.width / 2.f;

    // Positions count upwards from the bottom of the content, so the layout starts near the full
    // height and subtracts as it goes.
    float y = content.height - kTopMargin;
    if (title) title->setPositionY(y);
    if (mark) mark->setPositionY(y);
    if (line01) line01->setPositionY(y - heightOf(title));
    y = y - heightOf(title) - 2.f * heightOf(line01);

    if (video) {
        const float h = video->getContentSize().height;
        addBanner(video, "MaintenanceLayer.youtube_pv", centreX, y - h / 2.f);
        y -= h + kGap;
    }
    // Each line is a clone of the template, one line height below the last. Three lines of 30
    // starting at 800 stand at 800, 770 and 740 and leave y at 710 for line_02.
    for (const std::string& line : lines) {
        if (!mpMessageTemplate) break;
        engine::ui::Widget* copy = mpMessageTemplate->clone();
        if (!copy) continue;
        copy->setPositionY(y);
        if (auto* label = dynamic_cast<engine::ui::Label*>(copy)) label->setText(line);
        mpScrollView->addChild(copy);
        mMessageLines.push_back(copy);
        y -= lineHeight;
    }
    // Hidden after the loop, so that no copy is taken from a hidden widget.
    if (mpMessageTemplate) mpMessageTemplate->setVisible(false);
    if (mpLine02) mpLine02->setPositionY(y);
    setLabelText("text_title", text("MAINTENANCE_MESSAGE_TITLE"), true);
    mpRetryText = createGUIStFont2Cache(getChildByNameRec(mpRootWidget, "text_retry"), text("MAINTENANCE_RECONNECTION"));

    y -= heightOf(mpLine02);
    const std::pair<engine::Sprite*, const char*> partners[] = {{skarrow, "MaintenanceLayer.skarrow"},
                                                                {ostelle, "MaintenanceLayer.ostelle"}};
    // A missing banner is skipped without leaving a hole. With y at 400 and a height of 100 the
    // centre is 350, and the next banner's top edge is 350 - (32 + 50) = 268.
    for (const auto& [banner, name] : partners) {
        if (!banner) continue;
        const float half = banner->getContentSize().height / 2.f;
        const float centre = y - half;
        addBanner(banner, name, centreX, centre);
        y = centre - (kGap + half);
    }

    if (Sound::SoundManager* sound = Singleton<Sound::SoundManager>::mpInstance) {
        Entry::applySoundOptions();
        if (!sound->isLoadedSoundData()) sound->loadSoundData();
        sound->playBGM("BGM_SONG", 0.7f, 0.f);
    }
    mbSetUp = true;
}

void MaintenanceLayer::update(float dt) {
    GUIBase::update(dt);
    if (!mbSetUp) return;
    InputManager* input = InputManager::getInstance();
    const char* released = input->getLastReleasedName(false);
    if (!released) return;
    // Matching is by part of the name, so a longer name that contains one of these also counts.
    // The release is cleared only in the branches that handle it; other names are left in the
    // input manager.
    const std::string name = released;
    if (name.find("MaintenanceLayer.button_retry") != std::string::npos) {
        input->clearLastReleased();
        // A tap while a request is out is used up without sending another.
        if (!mbRetryOut) sendCmd_IsMaintenance();
    } else if (name.find("MaintenanceLayer.youtube_pv") != std::string::npos) {
        input->clearLastReleased();
        libplatformmisc::openUrl(text("YOUTUBE_PV_URL"));
    } else if (name.find("MaintenanceLayer.skarrow") != std::string::npos) {
        input->clearLastReleased();
        openPartner("URL_SCHEME_SKARROW_A", "URL_SCHEME_SKARROW_A_NONE");
    } else if (name.find("MaintenanceLayer.ostelle") != std::string::npos) {
        input->clearLastReleased();
        openPartner("URL_SCHEME_OSTELLE", "URL_SCHEME_OSTELLE_NONE");
    }
}

void MaintenanceLayer::setRetryEnabled(bool on) {
    const engine::Color3B colour = on ? engine::Color3B(255, 255, 255) : engine::Color3B(128, 128, 128);
    setColorAll("MaintenanceLayer.button_retry", colour);
    if (engine::ui::Widget* retryText = getChildByNameRec(mpRootWidget, "text_retry")) setColorAll(retryText, colour);
    setEnabled("MaintenanceLayer.button_retry", on);
}

void MaintenanceLayer::sendCmd_IsMaintenance() {
    // One request at a time: the button waits for the answer.
    mbRetryOut = true;
    setRetryEnabled(false);
    engine::log("MaintenanceLayer: asking the game server again");
    HTTPDataMediator::requestIsMaintenance(this, httpcallback_selector(MaintenanceLayer::recCmd_IsMaintenanceCallBack));
}

void MaintenanceLayer::recCmd_IsMaintenanceCallBack(void*, int, const char*, void*) {
    mbRetryOut = false;
    // The music must stop before the next scene is made: MaintenanceLayer::scene runs setUp, which
    // starts the music again, and a later stop would silence the new screen.
    if (Sound::SoundManager* sound = Singleton<Sound::SoundManager>::mpInstance) sound->stopBGM();
    // The decision comes from MaintenanceInfo and not from the callback's arguments, so that
    // record has to be up to date when this runs.
    const bool still = MaintenanceInfo::getInstance()->mbMainte;
    engine::Scene* next = still ? MaintenanceLayer::scene() : Entry::scene();
    // No next scene could be made, so this screen stays and offers the button again.
    if (!next) {
        setRetryEnabled(true);
        return;
    }
    engine::log(still ? "MaintenanceLayer: still in maintenance" : "MaintenanceLayer: maintenance over");
    engine::Director::getInstance()->replaceScene(next);
    AddChildSystemLayer(next);
}

void MaintenanceLayer::onResultAssetBundleVersion() {
    if (Entry::isResidentResLoaded()) Entry::clearAllAEAnm();
}

void MaintenanceLayer::onErrRetryMax(EPhpErrCode) {
    mbRetryOut = false;
    setRetryEnabled(true);
}
