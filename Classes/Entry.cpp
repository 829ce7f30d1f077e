/*
 * Takes the game from launch to its first playable scene as a state machine, with one step of
 * runStep run per frame once the scene transition has finished. Callbacks of requests and dialogs
 * set flags that waiting steps poll; the agreement's answer alone sets mStep itself. The path runs
 * through logos, account log-in, white list, registration, game log-in, announcement, download,
 * sheets and models, player data and interrupted battles, and ends in the town or a battle. Errors
 * mostly open a dialog whose callback replaces this scene with a new Entry, and static flags carry
 * over what the new one may skip.
 */
#include "Entry.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <unordered_set>

#include "Animation/AepData.h"
#include "Animation/Creator.h"
#include "Animation/EffectWithParticle.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleSceneWaiting.h"
#include "Battle/Scene/RestartData.h"
#include "BattleEntry/AuiAttack.h"
#include "CastleTown/CastleTownEntry.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/MainController.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/LogInBonusInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/KeyStr.h"
#include "CastleTown/NotificationCtrl.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/TownPreload.h"
#include "GUI/BasisIcon.h"
#include "GUI/ErrorDialog.h"
#include "GUI/GUIBase.h"
#include "GUI/InputManager.h"
#include "GUI/Text/GUIStFont2Cache.h"
#include "GUI/UIAgreementDialog.h"
#include "GUI/UITextDialog.h"
#include "GUI/WaitingMark.h"
#include "MaintenanceLayer.h"
#include "SceneUtil.h"
#include "Util/AssetContainer.h"
#include "Util/AssetLoader.h"
#include "Util/JsonValue.h"
#include "Util/SaveData.h"
#include "Util/Sound/SoundManager.h"
#include "Util/StringUtil.h"
#include "Util/TextManager.h"
#include "Util/net/HttpManager.h"
#include "Util/net/ServerHosts.h"
#include "engine/actions/ActionAppearance.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/scene/TransitionTiles.h"
#include "Tutorial/TutorialManager.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"
#include "libs/LibPlatformMisc/OpenUrl.h"
#include "libs/LibPlatformMisc/Secrets.h"
#include "libs/LibPlatformMisc/UriEncode.h"
#include "libs/TolqSdk/TolqSdkHelper.h"

using Util::JsonValue;

// Empty means that getGameServerHost answers with the built-in host.
std::string Entry::sGameServerHost;
// Cleared at the log-in step, so an Entry opened later in the same process adds no logo sprites
// and passes the logo steps without their timers.
bool Entry::sbShowLogos = true;
// Set when the announcement is asked for. An Entry opened later in the process then counts the
// announcement as done and sends no second request.
bool Entry::sbAnnounceRequested = false;
// Set the first time the announcement step is left. Later passes go from there straight to the
// download, past the agreement, the start sound and the one-second load wait.
bool Entry::sbPastTitle = false;
bool Entry::sbFirstLogin = false;
// Set when registration succeeds and turned into mbNewPlayer once the player data is in. Being
// static, it survives a return to the title between those two points; replaceNextScene clears it
// when it takes the tutorial path.
bool Entry::mbUserRegist = false;
bool Entry::SkipRegist = false;
bool Entry::UploadRoleDataFlag = false;
// A request, not the act: clearAllAEAnm raises it, and kStepStartDownload carries it out and
// lowers it the next time that step runs.
bool gbAnmReset = false;
// True once the models have been read in this process. The next pass then skips the model step and
// lets the download fill the whole progress bar.
bool gbAnmLoad = false;
bool gbResidentResLoad2 = false;
// The reciprocal of g_fSDResourceScale, at first for a scale of 0.75 (about 1.333).
// applySDResourceScale sets both, so change them together.
float g_fSDResourceInvScale = 1.f / 0.75f;

namespace {

// The resident sheets' frames, one reference each, kept for the process
// until the animation data is reloaded.
std::vector<engine::SpriteFrame*> gResidentFrames;

void releaseResidentFrames() {
    for (engine::SpriteFrame* frame : gResidentFrames) frame->release();
    // The pointers go with their references; a second call finds an empty list and cannot release
    // a frame twice.
    gResidentFrames.clear();
}

// The start sheets' frames, one reference each for the process: every
// start-up loads the sheets again and takes a reference only on a frame not
// held yet, so the count never grows.
std::vector<engine::SpriteFrame*> gStartFrames;

void releaseStartFrames() {
    for (engine::SpriteFrame* frame : gStartFrames) frame->release();
    gStartFrames.clear();
}

// The lambda runs during static initialisation, and the constant exists to make that happen. A
// static of this file that must return to its starting value on a state reset needs a line in the
// inner lambda.
const bool kResetRegistered = [] {
    engine::registerStateReset("Entry", [] {
        Entry::sbShowLogos = true;
        Entry::sbAnnounceRequested = Entry::sbPastTitle = Entry::sbFirstLogin = false;
        Entry::mbUserRegist = Entry::SkipRegist = Entry::UploadRoleDataFlag = false;
        gbAnmReset = gbAnmLoad = gbResidentResLoad2 = false;
        g_fSDResourceInvScale = 1.f / 0.75f;
        releaseResidentFrames();
        releaseStartFrames();
    });
    return true;
}();

// The last dialog's button, taken once; DLG_BTN_NONE while none is pressed.
UIDialogBase::EDialogButton takeDialogButton() {
    const UIDialogBase::EDialogButton button = ErrorDialog::sLastButton;
    // Clearing makes each press count once: a NO to the restart offer is not read again as the
    // answer to the "really not" question that follows it.
    ErrorDialog::sLastButton = UIDialogBase::DLG_BTN_NONE;
    return button;
}

// The process-wide accumulator of the waiting dots.
float gDotsAccumulator = 0.f;

// The first "actResult" entry of an answer, or null.
const Json::Value* firstResult(void* result) {
    // The callbacks receive the parsed answer as a void pointer. What is returned points into that
    // answer, so it must not be kept after the answer is gone.
    const auto* answer = static_cast<const Json::Value*>(result);
    if (!answer || !answer->isObject()) return nullptr;
    const Json::Value& list = JsonValue::member(*answer, KeyStr::KEY_ACT_RESULT);
    if (!list.isArray() || list.empty() || !list[0].isObject()) return nullptr;
    return &list[0];
}

engine::Sprite* addLogo(engine::Node* parent, const char* file, int z, float winW, float winH) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (!sprite) return nullptr;
    const float w = sprite->getContentSize().width;
    sprite->setPosition(engine::Point(winW * 0.5f, winH * 0.5f));
    // Fits the picture to the window's width and lets the height follow: a picture 1024 wide in a
    // window of 2048 is scaled by 2. A width of zero leaves the scale alone instead of dividing by
    // it.
    if (w > 0.f) sprite->setScale(winW / w);
    parent->addChild(sprite, z);
    return sprite;
}

// The white list names a host without a port: naming the host the client
// already talks to keeps the domain as it is (scheme and port included).
bool isSameHost(const std::string& domain, const std::string& host) {
    std::string current = Util::HttpManager::hostOf(Util::HttpManager::withScheme(domain));
    // Drops the port, since the white list separates its fields with colons and so cannot name
    // one: "host:8080" is compared as "host".
    const size_t colon = current.rfind(':');
    if (colon != std::string::npos) current.resize(colon);
    std::string named = host;
    for (char& c : named) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A domain that yields no host matches nothing, so the caller then sets the listed host.
    return !current.empty() && current == named;
}

// These must equal what ActStringToActID returns for the quoted action names, because
// getDataCallback_All switches on that id.
constexpr int kActGetData = 3;      // "user/getData"
constexpr int kActGetOptions = 18;  // "option/getOptions"

const char* kTitleHidden[] = {"Title.null_tap_button", "null_left_up", "gauge_loading_frame", "image_now_loading",
                              "Title.button_setting"};

}  // namespace

// --- the white list ----------------------------------------------------------------

Entry::WhiteListAnswer Entry::readWhiteList(const std::string& text, int appVersion) {
    // The passing form is "0,zone:host:minimum". For "0,7:somehost:120", version 119 gives
    // kAppTooOld, while 120 goes on to the host check and, if the host is allowed, passes with
    // zone "7". A head of 1 asks for the server chooser and 2 is a refusal; both are decided
    // without looking at the rest of the text.
    WhiteListAnswer out;
    std::vector<std::string> parts = Util::StringUtil::split(text, ",");
    if (parts.empty()) return out;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise be taken for this number's.
    errno = 0;
    char* end = nullptr;
    // Text that does not start with a number converts to 0 and therefore goes on to the format
    // check below, not to the waiting case.
    const long head = std::strtol(parts[0].c_str(), &end, 10);
    if (errno == ERANGE) return out;
    if (head == 1) {
        out.kind = WhiteListAnswer::kChooseServer;
        return out;
    }
    if (head == 2) {
        out.kind = WhiteListAnswer::kRefused;
        return out;
    }
    if (head != 0) return out;  // other numbers: the step waits
    std::vector<std::string> pieces;
    if (parts.size() >= 2) pieces = Util::StringUtil::split(parts[1], ":");
    // "0,7:somehost" has two pieces and "0" alone has none; both are a bad format. The check also
    // guards the indexing of pieces[2] below.
    if (pieces.size() < 3) {
        out.kind = WhiteListAnswer::kBadFormat;
        return out;
    }
    errno = 0;
    const long long minimum = std::strtoll(pieces[2].c_str(), nullptr, 10);
    // A minimum outside the range of long long counts as one this version does not meet.
    if (errno == ERANGE || appVersion < minimum) {
        out.kind = WhiteListAnswer::kAppTooOld;
        return out;
    }
    // Checked before the host is handed out, because whiteListCallback makes it the domain that
    // later requests go to.
    if (!Util::isAllowedServerDomain(pieces[1])) {
        out.kind = WhiteListAnswer::kBadHost;
        return out;
    }
    out.kind = WhiteListAnswer::kPass;
    out.zone = pieces[0];
    out.host = pieces[1];
    return out;
}

// --- creation ------------------------------------------------------------------------

engine::Scene* Entry::scene() {
    engine::Scene* scene = engine::Scene::create();
    Entry* layer = Entry::create();
    if (!scene || !layer) return nullptr;
    scene->setName("Entry");
    scene->addChild(layer);
    return scene;
}

// The new object starts with one reference. A failed init gives it up here, and a successful one
// hands it to the autorelease pool, so a caller must add the layer to a parent or retain it to
// keep it.
Entry* Entry::create() {
    auto* entry = new Entry();
    if (!entry->init()) {
        entry->release();
        return nullptr;
    }
    entry->autorelease();
    return entry;
}

Entry::~Entry() {
    // The mediator was given this object as delegate and as receiver of answers. Both ties must be
    // cut here, or an answer that comes in after the scene has changed would be delivered to a
    // destroyed layer.
    HTTPDataMediator::clearResultDelegate(this);
    HTTPDataMediator::forgetReceiver(this);
    // Pairs with the retain in kStepWaitAnnounce when the scene goes while the agreement is still
    // open; callback_sendAgreement nulls the pointer after its own release.
    if (mpAgreementDialog) mpAgreementDialog->release();
}

void Entry::loadStartupDialogs() {
    // The dialogs of the start-up (connection failed, white list, log-in,
    // new assets) are shown before the master data is loaded: their records
    // and texts come from the packaged tables.
    DataBase::MasterDialogArray& dialogs = DataBase::MasterData::sharedMasterData()->mMasterDialogArray;
    // One record stands for the whole table: when the connection dialog is present, the packaged
    // file is not read again. That makes the function cheap to call both from init and after the
    // full master data load.
    if (!dialogs.getRecord("DLT_ERR_CNCT_FAILED", false)) dialogs.initWithJsonFile("MasterDialog.json");
    Util::TextManager* texts = Util::TextManager::getInstance();
    if (!texts->isExist("DLT_ERR_CNCT_FAILED")) texts->addWithJsonFile("sys_chs.json");
}

bool Entry::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 255))) return false;
    loadStartupDialogs();
    CslTown::AuiGhostBase::forgetTargets();
    // Read one a frame and decoded on worker threads while the logos show.
    mpStartSheets = std::make_unique<CslTown::TownPreload>();
    mpStartSheets->add({std::begin(kStartSheets), std::end(kStartSheets)});
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    mWinWidth = win.width;
    mWinHeight = win.height;

    // Stays 1 when the background cannot be loaded, and the game logo below is sized from it
    // either way.
    float bgScale = 1.f;
    if (engine::Sprite* bg = engine::Sprite::create("nc_game_title_bg.png")) {
        bg->setPosition(engine::Point(mWinWidth * 0.5f, mWinHeight * 0.5f));
        if (bg->getContentSize().width > 0.f) bgScale = mWinWidth / bg->getContentSize().width;
        bg->setScale(bgScale);
        addChild(bg);
    }
    if (engine::Sprite* logo = engine::Sprite::create("nc_game_title_logo.png")) {
        // Screens narrower than 1.4 to 1 get a logo 1.3 times larger. With bgScale 1, 1136 by 640
        // (ratio 1.775) gives 0.45, while 1024 by 768 (ratio 1.33) gives 0.585. The 22 in the
        // position is scaled along, so the shift to the right keeps its proportion to the logo.
        const float s = bgScale * (mWinWidth / mWinHeight < 1.4f ? 1.3f : 1.f) * 0.45f;
        logo->setScale(s);
        logo->setPosition(engine::Point(22.f * s + mWinWidth * 0.5f, mWinHeight * 0.8f));
        addChild(logo);
    }

    mpTitle = GUIBase::create("Title", kTitleLayout, engine::Point(0, 0), 0, 0);
    if (mpTitle) {
        addChild(mpTitle);
        mpTitle->setupTouchEvent();
        // The 5 is the length of kTitleHidden and must follow it. These widgets come back later:
        // the tap button in stepTitle, the gauge and the loading picture in kStepPastTitle.
        mpTitle->setEnabledAndVisibility(kTitleHidden, 5, false, false);
        mpTitle->setVisibility("null_right_down", false);
        engine::ui::Widget* root = mpTitle->getRootWidget();
        // The three overlays start with a space and are refilled by writeTexts, which also passes
        // a space in place of an empty string.
        mpInfoOverlay = GUIBase::createGUIStFont2Cache(GUIBase::getChildByNameRec(root, "text_info2"), " ");
        mpInfoLineOverlay = GUIBase::createGUIStFont2Cache(GUIBase::getChildByNameRec(root, "text_info"), " ");
        mpLoadingOverlay = GUIBase::createGUIStFont2Cache(GUIBase::getChildByNameRec(root, "text_loading"), " ");
        for (const char* name : {"text_info2", "text_info", "text_loading", "text_size"}) {
            mpTitle->setVisibility(name, true);
        }
        mpSizeLabel = GUIBase::getChildByNameRec(root, "text_size");
        mpProgressBar = dynamic_cast<engine::ui::LoadingBar*>(GUIBase::getChildByNameRec(root, "ProgressBar"));
        if (mpProgressBar) mpProgressBar->setPercent(0);
        mpTitle->setLabelText("text_info", kHealthNotice, true);
        mpTitle->setLabelText("text_version", std::string("ver ") + HTTPDataMediator::kAppVersionText, true);
        mpTitle->setEnabledAndVisibility("Title.Button_url", false, false);
    }

    if (sbShowLogos) {
        // Stacked by z order 3, 2, 1, so the splash covers the other two and each fade in stepLogo
        // uncovers the next picture.
        mpSplash = addLogo(this, "splash.png", 3, mWinWidth, mWinHeight);
        mpLogo = addLogo(this, "qorvlogo.png", 2, mWinWidth, mWinHeight);
        mpLogo2 = addLogo(this, "qorvlogo2.jpg", 1, mWinWidth, mWinHeight);
    }

    if (CslTown::NotificationCtrl* notifications = CslTown::NotificationCtrl::mpInstance) {
        // The live controller comes along: it would end with the scene this one replaces.
        notifications->retain();
        // The reference just taken keeps the controller alive while it has no parent. addChild
        // takes its own, after which the extra one is given back.
        notifications->removeFromParent();
        addChild(notifications);
        notifications->release();
    } else {
        if (CslTown::NotificationCtrl* notifications = CslTown::NotificationCtrl::create()) {
            addChild(notifications);
            notifications->receiveUnprocessedNotifications();
        }
    }

    // From here the mediator reports maintenance, version and connection results to this layer;
    // the destructor undoes it.
    HTTPDataMediator::setResultDelegate(this);
    scheduleUpdate();
    mStartUpTiming.start();
    return true;
}

void Entry::onEnterTransitionDidFinish() {
    engine::LayerColor::onEnterTransitionDidFinish();
    // update counts frames but runs no step until this is set, so the logos' timers do not run
    // down behind the transition.
    mbTransitionFinished = true;
}

std::string Entry::getGameServerHost() {
    return sGameServerHost.empty() ? std::string(secrets::gameServerHost()) : sGameServerHost;
}

AssetLoader* Entry::loader() const { return Singleton<AssetLoader>::mpInstance; }

// Nothing is freed at this point, as the frames may still be on screen. The release happens in
// kStepStartDownload, directly before the sheets and models are loaded again.
void Entry::clearAllAEAnm() { gbAnmReset = true; }
bool Entry::isResidentResLoaded() { return gbResidentResLoad2; }

// --- the frame loop --------------------------------------------------------------------

void Entry::update(float dt) {
    ++mFrameCount;
    if (!mbTransitionFinished) return;
    runStep(dt);
    // Mode 1, set when the download starts, takes all three texts from the loader. Mode 2, set
    // after the download, leaves what the steps wrote. In any other mode the loading and size
    // texts are emptied each frame, and writeTexts may then fill in a waiting text.
    if (mTextMode == 1) {
        if (AssetLoader* l = loader(); l && mpInfoOverlay) l->getProgressText(mInfoText, mLoadingText, mSizeText);
    } else if (mTextMode != 2) {
        mLoadingText.clear();
        mSizeText.clear();
    }
    writeTexts(dt);
}

void Entry::writeTexts(float dt) {
    if (mStep <= 33) {
        int dots = 1;
        // The whole seconds passed are the number of dots, 0 to 3. At 2.9 s a frame of 0.2 s gives
        // 3.1 and three dots; at 3.9 s it gives 4.1, which resets the accumulator and shows one
        // dot for that frame.
        const int g = static_cast<int>(std::floor(gDotsAccumulator + dt));
        if (g <= 3) {
            gDotsAccumulator += dt;
            dots = g;
        } else {
            gDotsAccumulator = 0.f;
        }
        const char* text = nullptr;
        // The cases are raw values of mStep, not the kStep names, so inserting or renumbering a
        // step means moving these texts with it. While the announcement dialog is up its text is
        // withheld.
        switch (mStep) {
            case 7: text = "正在加载配置"; break;
            case 11: text = "正在初始化"; break;
            case 13: case 14: text = "正在获取服务器信息"; break;
            case 16: case 17: text = "正在连接"; break;
            case 19: case 20: text = "正在登陆"; break;
            case 21: case 22: text = mbAnnounceShown ? nullptr : "正在获取公告"; break;
            default: break;
        }
        if (text) {
            mLoadingText = text;
            mLoadingText.append(static_cast<size_t>(dots > 0 ? dots : 0), '.');
        } else if (mTextMode != 1) {
            mLoadingText = " ";
        }
    }
    if (mpInfoOverlay) mpInfoOverlay->setText(mInfoText.empty() ? " " : mInfoText);
    if (mpLoadingOverlay) mpLoadingOverlay->setText(mLoadingText.empty() ? " " : mLoadingText);
    // The label is written when the text changes, and once at the start even if it is empty, so
    // that whatever the layout put there is replaced.
    if (mpSizeLabel && mpTitle && (!mbSizeTextShown || mSizeText != mShownSizeText)) {
        mpTitle->setLabelText("text_size", mSizeText, true);
        mShownSizeText = mSizeText;
        mbSizeTextShown = true;
    }
    if (mpInfoLineOverlay) mpInfoLineOverlay->setText(mInfoLineText.empty() ? " " : mInfoLineText);
}

// Returns true when the logo's time is up, after starting its fade and loading the timer for the
// step that follows. For the splash the next timer is 0.2 s, as long as the fade; step 2 waits
// that out and then sets 2 s for the next logo. With logos turned off it returns true without
// touching the timer.
bool Entry::stepLogo(float dt, engine::Sprite* logo, float nextTimer) {
    if (!sbShowLogos) return true;
    mStepTimer -= dt;
    if (mStepTimer > 0.f) return false;
    if (logo) logo->runAction(engine::FadeOut::create(0.2f));
    mStepTimer = nextTimer;
    return true;
}

void Entry::hideTapButton() {
    if (!mpTitle) return;
    mpTitle->setEnabledAndVisibility("Title.null_tap_button", false, false);
    mpTitle->setVisibility("null_right_down", false);
}

void Entry::stepTitle() {
    TolqSdkHelper* sdk = TolqSdkHelper::getInstance();
    if (mpTitle) {
        mpTitle->setEnabledAndVisibility("Title.null_tap_button", true, true);
        mpTitle->setVisibility("null_right_down", true);
    }
    // The phase climbs by 0.1 a frame and wraps just below pi, so the sine rises from 0 to 1 and
    // back in about 31 frames: at 1.6 the opacity is 254. The max keeps a negative value from
    // reaching the unsigned cast. The speed follows the frame rate, not dt.
    mBlinkPhase += 0.1f;
    if (mBlinkPhase > 3.1415f) mBlinkPhase -= 3.1415f;
    if (mpTitle) {
        if (engine::ui::Widget* tap = GUIBase::getChildByNameRec(mpTitle->getRootWidget(), "image_tap")) {
            tap->setOpacity(static_cast<uint8_t>(std::max(0.f, std::sin(mBlinkPhase)) * 255.f));
        }
    }
    // Tested before the tap, so a log-in that finished since the last frame moves on without
    // another press.
    if (sdk->mbLoggedIn) {
        WaitingMark::waitOff();
        mStep = kStepSignedIn;
        return;
    }
    if (sdk->mbLoginFailed) {
        // The failure is consumed here and the step stays, so the title can be tapped again for a
        // new attempt.
        sdk->mbLoginFailed = false;
        WaitingMark::waitOff();
        return;
    }
    InputManager* input = InputManager::getInstance();
    const char* released = input->getLastReleasedName(false);
    if (released && std::string(released).find("Title.null_tap_button") != std::string::npos) {
        // Forgets the release at once; the same tap would otherwise be found again in the next
        // frame and start a second log-in.
        input->reset();
        if (!sdk->mbLoggedIn) sdk->login();
        WaitingMark::waitOn();
        if (Sound::SoundManager* sound = Singleton<Sound::SoundManager>::mpInstance) sound->playSE("SE_SUMMON1", 1.f, 0.f);
    }
}

void Entry::runStep(float dt) {
    TolqSdkHelper* sdk = TolqSdkHelper::getInstance();
    // A sheet started first: its picture decodes on a worker while this
    // frame reads the master tables.
    if (mStep >= 1 && mStep <= 6) loadStartSheets();
    // The master tables are read one a frame while the logos play, so that
    // the frame that leaves them reads few; as there, not while a town lives.
    if (mStep >= 1 && mStep <= 6 && !Singleton<CslTown::MainController>::mpInstance &&
        !Singleton<CastleTownMain>::mpInstance)
        DataBase::MasterData::sharedMasterData()->readAhead();
    // mStep is read once per call, so a step set in a case first runs in the next frame. A case
    // that returns without changing mStep is a wait and must be harmless to repeat.
    switch (mStep) {
        case 0: mStep = 1; return;
        case 1: if (stepLogo(dt, mpSplash, 0.2f)) mStep = 2; return;
        // The gaps between logos. When the fade is over, the timer is loaded with the 2 s that the
        // next logo stays up.
        case 2: case 4:
            mStepTimer -= dt;
            if (mStepTimer <= 0.f) {
                mStepTimer = 2.0f;
                ++mStep;
            }
            return;
        case 3: if (stepLogo(dt, mpLogo, 0.2f)) mStep = 4; return;
        case 5: if (stepLogo(dt, mpLogo2, 0.3f)) mStep = 6; return;
        case 6:
            mStepTimer -= dt;
            if (mStepTimer <= 0.f) mStep = 7;
            return;
        case 7: {
            // Stays here until the old town's objects are gone, so the master data is not loaded
            // while they live.
            if (Singleton<CslTown::MainController>::mpInstance || Singleton<CastleTownMain>::mpInstance) return;
            if (Sound::SoundManager* sound = Singleton<Sound::SoundManager>::mpInstance) sound->loadSoundData();
            DataBase::MasterData::sharedMasterData()->initMasterData();
            loadStartupDialogs();
            if (mpTitle && Util::TextManager::getInstance()->isExist("CACHE_CLEAR")) {
                mpTitle->setLabelText("text_clear", Util::TextManager::getInstance()->getText("CACHE_CLEAR"), true);
                mpTitle->setLabelText("text_setting", Util::TextManager::getInstance()->getText("DATA_MOVE"), true);
            }
            mStep = kStepSetDomain;
            return;
        }
        case kStepSetDomain:
            // Must come before any request is sent. The white list may replace this domain later,
            // in whiteListCallback.
            Util::HttpManager::getInstance()->setDomain(getGameServerHost());
            engine::log("Entry: game server %s", getGameServerHost().c_str());
            mStep = kStepResidentSheets;
            return;
        case kStepResidentSheets:
            // Finishes whatever the logos' frames left unread, starting one sheet a frame. It
            // returns true at once if they got through all of them.
            if (!loadStartSheets()) return;
            mStep = kStepWaitSdk;
            return;
        case kStepWaitSdk:
            if (sdk->mbInitialized) {
                engine::log("Entry: the account SDK is ready; tap the title");
                mStep = kStepTitle;
            }
            return;
        case kStepTitle: stepTitle(); return;
        case kStepSignedIn:
            hideTapButton();
            // The uid is needed both for the white-list query and for registration, so being
            // logged in without one keeps the step waiting. A log-in that has lapsed with nothing
            // in progress goes back to the title.
            if (sdk->mbLoggedIn && !sdk->mUserInfo.polyUid.empty()) {
                sendWhiteList();
                mStep = kStepWaitWhiteList;
            } else if (!sdk->mbLoggedIn && !sdk->mbBusy) {
                mStep = kStepTitle;
            }
            return;
        case kStepWaitWhiteList:
            // Raised by a passing answer, or when the server chooser's dialog closes.
            if (mbWhiteListPassed) mStep = kStepRegist;
            return;
        case kStepRegist:
            if (SkipRegist) {
                mStep = kStepLogin;
            } else if (requestRegist()) {
                mStep = kStepWaitRegist;
            }
            return;
        case kStepWaitRegist:
            if (mbRegistered) {
                mbUserRegist = true;
                mStep = kStepLogin;
            }
            return;
        case kStepLogin:
            // Blanks the notice on passes after the first. It has to read sbShowLogos before the
            // next line clears it.
            if (Util::TextManager::getInstance()->isExist("CACHE_CLEAR") && !sbShowLogos) mInfoText = " ";
            sbShowLogos = false;
            engine::log("Entry: logging in");
            HTTPDataMediator::requestLogin(this, httpcallback_selector(Entry::loginCallback));
            mStep = kStepWaitLogin;
            return;
        case kStepWaitLogin:
            if (mbLoginAnswered) mStep = kStepAnnounce;
            return;
        case kStepAnnounce:
            if (sbAnnounceRequested) {
                // No request goes out on this path, so the flag that announceCallback would set is
                // set here.
                mbAnnounceDone = true;
            } else {
                sbAnnounceRequested = true;
                HTTPDataMediator::requestAnnounce(this, httpcallback_selector(Entry::announceCallback));
            }
            mStep = kStepWaitAnnounce;
            return;
        case kStepWaitAnnounce:
            if (!mbAnnounceDone) return;
            mInfoText.clear();
            if (sbPastTitle) {
                mStep = kStepStartDownload;
            } else {
                sbPastTitle = true;
                sbFirstLogin = true;
                mStep = kStepPastTitle;
                // The agreement is asked for on the first pass only, when the log-in answer
                // demanded it. The title's tap button is disabled meanwhile and enabled again by
                // callback_sendAgreement.
                if (mbAgreementRequired) {
                    mStep = kStepAgreement;
                    if (mpTitle) mpTitle->setEnabled("Title.null_tap_button", false);
                    mpAgreementDialog = UIAgreementDialog::create(this);
                    // kStepAgreement polls this pointer every frame, so the layer holds its own
                    // reference whatever happens to the dialog in the scene.
                    if (mpAgreementDialog) mpAgreementDialog->retain();
                }
            }
            // Reached on each way out of the announcement wait, before the start sound of
            // kStepPastTitle is played.
            applySoundOptions();
            return;
        case kStepAgreement: {
            if (!mpAgreementDialog) return;
            const int button = mpAgreementDialog->getLastButton();
            if (button == UIDialogBase::DLG_BTN_CONSENT) {
                Sound::SoundManager::playSE4UI_Ok();
                sendAgreement();
            } else if (button == UIDialogBase::DLG_BTN_POLICY) {
                libplatformmisc::openUrl(Util::TextManager::getInstance()->getText("OPTION_INFO_RULE_URL_A"));
            }
            return;
        }
        case kStepPastTitle:
            if (Sound::SoundManager* sound = Singleton<Sound::SoundManager>::mpInstance) sound->playSE("SE_SUMMON1", 1.f, 0.f);
            if (mpTitle) {
                const char* off[] = {"Title.null_tap_button", "null_left_up", "Title.button_setting"};
                mpTitle->setEnabledAndVisibility(off, 3, false, false);
                mpTitle->setVisibility("null_right_down", false);
                const char* on[] = {"gauge_loading_frame", "image_now_loading"};
                mpTitle->setEnabledAndVisibility(on, 2, true, true);
            }
            mLoadWait = 1.0f;
            mStep = kStepLoadWait;
            return;
        case kStepLoadWait:
            // The load after the download keeps what is read here when the
            // download left its files as they were; the files the title's
            // load read, unchanged since, are not read again.
            for (int n = 0; n < 2; ++n) DataBase::MasterData::sharedMasterData()->readAhead(true);
            mLoadWait -= dt;
            if (mLoadWait <= 0.f) mStep = kStepStartDownload;
            return;
        case kStepStartDownload: {
            if (gbAnmReset) {
                // The kept frames let go, the sheets and animations load afresh.
                releaseResidentFrames();
                engine::SpriteFrameCache::getInstance()->removeLoadedFileNames();
                AEAnm::AepDataCache::sharedAepDataCache()->releaseAll();
                RemoveUnusedResourceCache();
                // Clearing gbAnmReset keeps the release from being repeated, and clearing the
                // other two makes the later steps read the sheets and models again.
                gbAnmReset = gbAnmLoad = gbResidentResLoad2 = false;
            }
            AssetLoader* l = loader();
            // A loader that already exists is used as it stands; the first download is kicked off
            // for a newly created one alone.
            if (!l) {
                l = AssetLoader::create();
                if (!l) return;
                addChild(l);
                l->kickFirstDownload();
            }
            mProgress = 0.f;
            mTextMode = 1;
            mStep = kStepWaitDownload;
            return;
        }
        case kStepWaitDownload: {
            AssetLoader* l = loader();
            if (!l) return;
            // When models still have to be read, the download fills the first half of the bar and
            // loadModels the rest: 80 percent downloaded shows as 40. With the models already in
            // memory it shows as 80.
            mProgress = l->getProgressPercent() * (gbAnmLoad ? 1.0f : 0.5f);
            if (mpProgressBar) mpProgressBar->setPercent(static_cast<int>(mProgress));
            if (l->getStep() != AssetLoader::kStepFinished) return;
            // onResultAssetBundleVersion leaves this flag during the download, and the dialog
            // waits until the loader has finished. unscheduleUpdate then matters: without it this
            // step would open another dialog in the next frame.
            if (mbAssetVersionChanged) {
                ErrorDialog::create("DLT_ERR_ASSET_VERSION", this, this,
                                    dialogbutton_selector(Entry::assetBundleErrDialogCallback));
                unscheduleUpdate();
                if (isResidentResLoaded()) clearAllAEAnm();
                return;
            }
            HTTPDataMediator::msbRequireAssetDownload = false;
            engine::log("Entry: assets ready");
            mStep = kStepLoaded;
            return;
        }
        case kStepLoaded: {
            mTextMode = 2;
            mInfoText = Util::TextManager::getInstance()->getText("ENT_INITIALIZING");
            mLoadingText.clear();
            DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
            master->initMasterData();
            master->mMasterUnitParameterArray.setupVoice();
            // The scale is taken from the master data only if that loaded; otherwise the previous
            // scale stays in force.
            if (master->isLoaded()) applySDResourceScale(master->mMasterValueArray.getRecordValueByID(320, true));
            queueResidentSheets();
            mStep = kStepResidentRes;
            return;
        }
        case kStepResidentRes:
            if (!loadResidentSheets()) return;
            gbResidentResLoad2 = true;
            mStep = kStepModelLists;
            return;
        case kStepModelLists: {
            AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
            creator->init();
            // The lists have to be appended after init and before setUpCrMdlModels, which works on
            // what they brought in.
            for (const char* list : kModelLists) creator->appendByJson(list);
            creator->setUpCrMdlModels();
            mStep = kStepEffects;
            return;
        }
        case kStepEffects:
            EffectWithParticleCache::sharedCache()->initByJson("EffectList.json");
            mStep = kStepModelNames;
            return;
        case kStepModelNames:
            // Models read on an earlier pass are still cached, so the bar is filled and both the
            // name list and the model step are skipped.
            if (gbAnmLoad) {
                mProgress = 100.f;
                if (mpProgressBar) mpProgressBar->setPercent(100);
                mStep = kStepPlayerData;
                return;
            }
            mModelNames.clear();
            mNextModel = 0;
            AEAnm::Creator::sharedCreator()->getChrNames(mModelNames, 0);
            // Shares the rest of the bar among the models: at 50 percent with 200 models each adds
            // 0.25. An empty list skips the division, and loadModels then finishes on its first
            // call.
            if (!mModelNames.empty()) mProgressStep = (100.f - mProgress) / static_cast<float>(mModelNames.size());
            mStep = kStepModels;
            return;
        case kStepModels: loadModels(); return;
        case kStepPlayerData:
            if (Sound::SoundManager* sound = Singleton<Sound::SoundManager>::mpInstance) sound->loadSoundData();
            DataBase::MasterData::sharedMasterData()->mMasterUnitParameterArray.setupVoice();
            sendPlayerData();
            mStep = kStepWaitPlayerData;
            return;
        case kStepWaitPlayerData:
            if (!mbPlayerDataReceived) return;
            if (mbUserRegist) mbNewPlayer = true;
            mStep = kStepOptions;
            return;
        case kStepOptions:
            // No request is made here: the options are asked for together with the player data and
            // read in getDataCallback_All.
            mbOptionsReceived = true;
            mStep = kStepWaitOptions;
            return;
        case kStepWaitOptions:
            if (mbOptionsReceived) mStep = kStepWaitScheme;
            return;
        case kStepWaitScheme:
            // checkSchemeDialogCreate may show several messages in a row; the flag falls after the
            // last one is closed.
            if (!mbSchemeDialogOpen) mStep = kStepRestartCheck;
            return;
        case kStepRestartCheck:
            if (!BtlClient::RestartData::isExistRestartData()) {
                mStep = kStepRestartDone;
            } else {
                mStep = BtlClient::RestartData::isEnableVersion() ? kStepRestartOffer : kStepRestartFailed;
            }
            return;
        case kStepRestartOffer:
            ErrorDialog::create("DLT_MSG_btl_restart_ok", this, nullptr, nullptr);
            mStep = kStepWaitRestartOffer;
            return;
        case kStepWaitRestartOffer: {
            const auto button = takeDialogButton();
            if (button == UIDialogBase::DLG_BTN_NONE) return;
            // Any button but YES leads to the second question, so the saved battle is not given up
            // on one press.
            if (button != UIDialogBase::DLG_BTN_YES) {
                mStep = kStepRestartReally;
                return;
            }
            gBattleClientInfo.clear(0);
            // The record is cleared first and then filled from the saved data. If that cannot be
            // read, the player is told and the offer ends.
            if (!BtlClient::RestartData::getBattleCliendInfo(gBattleClientInfo)) {
                mStep = kStepRestartFailed;
                return;
            }
            // A battle resumed in the middle has no whole recording to replay.
            if (gBattleClientInfo.isBackupedBattleInTheMiddle()) {
                gBattleClientInfo.restartInTheMiddle = true;
                gBattleClientInfo.noReplay = true;
            }
            openBattleWaiting();
            return;
        }
        case kStepRestartReally:
            ErrorDialog::create("DLT_MSG_btl_restart_really_not", this, nullptr, nullptr);
            mStep = kStepWaitRestartReally;
            return;
        case kStepWaitRestartReally: {
            const auto button = takeDialogButton();
            if (button == UIDialogBase::DLG_BTN_NONE) return;
            // The question is whether to really not resume, so YES is what discards the saved
            // battle, and any other button returns to the offer.
            if (button == UIDialogBase::DLG_BTN_YES) {
                BtlClient::RestartData::eraseRestartFlag();
                mStep = kStepRestartDone;
            } else {
                mStep = kStepRestartOffer;
            }
            return;
        }
        case kStepRestartFailed:
            ErrorDialog::create("DLT_MSG_btl_restart_failed", this, nullptr, nullptr);
            // Erased as soon as the failure is shown, so the same unusable record is not offered
            // at the next start.
            BtlClient::RestartData::eraseRestartFlag();
            mStep = kStepWaitRestartFailed;
            return;
        case kStepWaitRestartFailed:
            if (takeDialogButton() == UIDialogBase::DLG_BTN_NONE) return;
            mStep = kStepRestartDone;
            return;
        case kStepRestartDone: mStep = kStepTournament; return;
        case kStepTournament: {
            mLastTournament = BtlClient::GetLastTournamentIDFromSaveData();
            // An id of 0 means no tournament was left open; kStepClearTournament then leaves the
            // save data alone.
            if (mLastTournament == 0) {
                mStep = kStepClearTournament;
                return;
            }
            Json::Value action(Json::objectValue);
            action["act"] = "groupChatTournament/checkReEntry";
            action["tournamentID"] = Json::UInt64(mLastTournament);
            action["id"] = 1;
            Json::Value envelope(Json::objectValue);
            envelope["actions"].append(action);
            HTTPDataMediator::msbAcceptEncodeing = true;
            // 0 is unanswered, 1 a match and 2 no match. It is reset before the request goes out,
            // so that an answer cannot be overwritten by the reset.
            mReEntryAnswer = 0;
            HTTPDataMediator::requestList(envelope, this, httpcallback_selector(Entry::callback_tournamentReEntry),
                                          false);
            mStep = kStepWaitReEntry;
            return;
        }
        case kStepWaitReEntry:
            if (mReEntryAnswer == 1) {
                ErrorDialog::create("DLT_MSG_btl_tmt_reentry", this, nullptr, nullptr);
                mStep = kStepWaitReEntryButton;
            } else if (mReEntryAnswer == 2) {
                mStep = kStepClearTournament;
            }
            return;
        case kStepWaitReEntryButton: {
            const auto button = takeDialogButton();
            if (button == UIDialogBase::DLG_BTN_NONE) return;
            if (button != UIDialogBase::DLG_BTN_YES) {
                mStep = kStepClearTournament;
                return;
            }
            // Set on the record that callback_tournamentReEntry has just loaded and compared. The
            // saved id is cleared before leaving, so the same re-entry is not offered again.
            gBattleClientInfo.tournamentReEntry = true;
            BtlClient::ClearLastTournamentIDToSaveData();
            openBattleWaiting();
            return;
        }
        case kStepClearTournament:
            if (mLastTournament != 0) BtlClient::ClearLastTournamentIDToSaveData();
            mStep = kStepFinish;
            return;
        case kStepFinish:
            mStartUpTiming.stop();
            std::printf("Entry finished : UpdateCount=%d\n", mFrameCount);
            mStartUpTiming.dispLog();
            std::fflush(stdout);
            // Converts clock ticks to milliseconds: with 1000000 ticks a second, 2500000 ticks are
            // logged as 2500.
            engine::log("Entry: finished after %d frames, %ld ms of processor time", mFrameCount,
                        static_cast<long>(mStartUpTiming.getTicks() * 1000 / CLOCKS_PER_SEC));
            // Set before the scene change, because update may still be called until the new scene
            // takes over. runStep has no case for this step, so nothing runs twice.
            mStep = kStepLeaving;
            replaceNextScene();
            return;
        default: return;
    }
}

void Entry::applySDResourceScale(int percent) {
    // 80 gives a scale of 0.8 and an inverse of 1.25. Zero or a negative percentage falls back to
    // 0.75, which also keeps the division below from dividing by zero.
    g_fSDResourceScale = percent > 0 ? static_cast<float>(percent) * 0.01f : 0.75f;
    g_fSDResourceInvScale = 1.f / g_fSDResourceScale;
}

namespace {

// Steps `preload` with the frames it adds recorded; each new one is retained
// into `held`. Once done, the preload goes: `held` keeps what it read.
bool readSheetsAhead(std::unique_ptr<CslTown::TownPreload>& preload, std::vector<engine::SpriteFrame*>& held,
                     std::size_t sheetsToStart = SIZE_MAX) {
    // An empty pointer means everything was read, so callers may go on calling after the end and
    // still get true.
    if (!preload) return true;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> recorded;
    cache->setRecordList(&recorded);
    const bool done = preload->step(0, sheetsToStart);
    // The cache holds a pointer to the local vector above, so it must be taken back before this
    // function returns.
    cache->setRecordList(nullptr);
    // Seeded with the frames already held, so a frame recorded twice, or held since an earlier
    // pass, gets no second reference. The matching releases are in releaseResidentFrames and
    // releaseStartFrames.
    std::unordered_set<engine::SpriteFrame*> known(held.begin(), held.end());
    for (engine::SpriteFrame* frame : recorded) {
        if (!known.insert(frame).second) continue;
        frame->retain();
        held.push_back(frame);
    }
    if (done) preload.reset();
    return done;
}

}  // namespace

void Entry::queueResidentSheets() {
    std::vector<std::string> sheets;
    for (const char* sheet : kResidentSheets) {
        // Listed sheets that are not present as files are left out and do not hold up the preload.
        if (engine::FileUtils::getInstance()->isFileExist(sheet)) sheets.push_back(sheet);
    }
    mpResidentSheets = std::make_unique<CslTown::TownPreload>();
    mpResidentSheets->add(sheets);
    // The first step is taken at once and its result is not needed: kStepResidentRes keeps calling
    // loadResidentSheets, which returns true if this already finished the work.
    readSheetsAhead(mpResidentSheets, gResidentFrames);
}

bool Entry::loadResidentSheets() { return readSheetsAhead(mpResidentSheets, gResidentFrames); }

// One sheet read a frame: they have the logos' frames to come in.
bool Entry::loadStartSheets() { return readSheetsAhead(mpStartSheets, gStartFrames, 1); }

void Entry::loadModels() {
    if (!gbAnmLoad) {
        AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
        AEAnm::AepDataCache* cache = AEAnm::AepDataCache::sharedAepDataCache();
        const int count = static_cast<int>(mModelNames.size());
        // mNextModel carries the position from frame to frame, so at most kModelsPerFrame models
        // are read per call and the screen keeps moving in between.
        for (int n = 0; n < kModelsPerFrame && mNextModel < count; ++n, ++mNextModel) {
            const std::string& name = mModelNames[static_cast<size_t>(mNextModel)];
            const std::string file = creator->getAnmJsonFileName(name);
            // The extra animation array is attached only to data that was really read; a model
            // without a file is passed over.
            if (!file.empty() && cache->getAepData(file)) {
                cache->addPataAnmJsonValueArray(file, creator->getPataAnmArrayValue(name));
            }
            // Counted for skipped models too, as mProgressStep was worked out from the whole list
            // and the bar would otherwise stop short.
            mProgress += mProgressStep;
        }
        if (mpProgressBar) mpProgressBar->setPercent(static_cast<int>(mProgress));
        mLoadingText = std::to_string(mNextModel) + "  / " + std::to_string(count);
        if (mNextModel < count) return;
        if (mpProgressBar) {
            mpProgressBar->setPercent(100);
            gbAnmLoad = true;
        }
        mStep = kStepPlayerData;
        // The log-in answer decides who is a reporter; for others no log is sent.
        if (CslTown::GetCurrentReporter() != 0) sendStartUpLog(count);
        return;
    }
    mStep = kStepPlayerData;
}

void Entry::sendStartUpLog(int modelCount) {
    std::string text = "Entry::cnum=" + std::to_string(modelCount) + ",";
    if (AssetContainer* assets = Singleton<AssetContainer>::mpInstance) {
        std::string log;
        assets->getAssetLog(log);
        text += log;
    }
    CslTown::sendUserLog(text.c_str());
}

Json::Value Entry::playerDataEnvelope(const std::vector<std::string>& schemes) {
    Json::Value data(Json::objectValue);
    data["act"] = "user/getData";
    data["id"] = 1;
    // The "scheme" key is left out when nothing is saved, so its presence means there is something
    // to redeem. The two actions share one request and are told apart in the answer by their
    // names.
    if (!schemes.empty()) {
        Json::Value list(Json::arrayValue);
        for (const std::string& s : schemes) list.append(s);
        data["scheme"] = list;
    }
    Json::Value options(Json::objectValue);
    options["act"] = "option/getOptions";
    options["id"] = 2;
    Json::Value envelope(Json::objectValue);
    envelope["actions"].append(data);
    envelope["actions"].append(options);
    return envelope;
}

void Entry::sendPlayerData() {
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    std::vector<std::string> schemes;
    // Schemes stored earlier are sent along with the request. Entries that are not strings are
    // skipped, and a null means that none were saved.
    if (const Json::Value* saved = player->mCollaboEventInfo.loadScheme()) {
        for (const Json::Value& scheme : *saved) {
            if (scheme.isString()) schemes.push_back(scheme.asString());
        }
    }
    // Rebuilt from the master data just reloaded.
    player->mUnitDiagram.mBuilt = false;
    Json::Value envelope = playerDataEnvelope(schemes);
    HTTPDataMediator::msbAcceptEncodeing = true;
    engine::log("Entry: player data");
    HTTPDataMediator::requestList(envelope, this, httpcallback_selector(Entry::getDataCallback_All), false);
}

void Entry::getDataCallback_All(void* result, int, const char*, void*) {
    const auto* answer = static_cast<const Json::Value*>(result);
    if (!answer || !answer->isObject()) {
        onResultUnknown();
        return;
    }
    const Json::Value& info = JsonValue::member(*answer, "playerinfo");
    // The player is set up before the action results below, which write into it. An answer without
    // "playerinfo" leaves the flag down, and kStepWaitPlayerData goes on waiting.
    if (!info.isNull()) {
        CslTown::InitCurrentUserWithJson(info);
        mbPlayerDataReceived = true;
    }
    const Json::Value& results = JsonValue::member(*answer, KeyStr::KEY_ACT_RESULT);
    if (results.isArray()) {
        for (const Json::Value& entry : results) {
            // A result without an error code reads as -1 and is skipped like a failed one, so a
            // partial answer does not overwrite good data.
            if (!entry.isObject() || JsonValue::getInt(entry, KeyStr::KEY_ERR, -1) != 0) continue;
            const std::string act = JsonValue::getString(entry, KeyStr::KEY_ACT);
            const Json::Value& response = JsonValue::member(entry, KeyStr::KEY_RESPONSE);
            switch (CslTown::ActCmdMgr::ActStringToActID(act.c_str())) {
                case kActGetData: readGetData(response); break;
                case kActGetOptions:
                    if (JsonValue::has(response, "optionList")) {
                        CslTown::GetCurrentPlayerInfo()->mOptionInfo.initWithJson(
                            JsonValue::member(response, "optionList"));
                    }
                    break;
                default: break;
            }
        }
    }
    if (CslTown::NotificationCtrl* notifications = CslTown::NotificationCtrl::mpInstance) {
        notifications->mbURISchemeReceived = false;
    }
}

void Entry::readGetData(const Json::Value& response) {
    if (!response.isObject()) return;
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    player->mBarMobChrInfoArr.initWithJson(response, "buguInfo");
    // Event data is the exception here: its absence clears what the player holds, while the blocks
    // below leave their part as it was when their key is absent.
    if (JsonValue::has(response, "eventData")) {
        player->mCollaboEventInfo.initWithJson(JsonValue::member(response, "eventData"));
    } else {
        player->mCollaboEventInfo.clear();
    }
    if (JsonValue::has(response, "festivalInfo")) {
        player->mFestivalInfoCastle.initWithJson(JsonValue::member(response, "festivalInfo"));
    }
    if (JsonValue::has(response, "stadiumSchedule")) {
        player->mStadiumSchedule.initWithJson(JsonValue::member(response, "stadiumSchedule"));
    }
    if (JsonValue::has(response, "exchangeCnt")) {
        player->mExchangeMasterInfo.initWithJson(JsonValue::member(response, "exchangeCnt"));
    }
    if (!JsonValue::has(response, "schemeResult")) return;
    // Three parallel lists, one entry per scheme. They must be filled and shortened together,
    // since checkSchemeDialogCreate takes the front of each for one dialog.
    mSchemeMessages.clear();
    mSchemeTitles.clear();
    mSchemeCodes.clear();
    const Json::Value& schemes = JsonValue::member(response, "schemeResult");
    if (schemes.isArray()) {
        for (const Json::Value& scheme : schemes) {
            if (scheme.isNull()) continue;
            mSchemeMessages.push_back(JsonValue::getString(scheme, "message"));
            mSchemeTitles.push_back(JsonValue::getString(scheme, "title"));
            mSchemeCodes.push_back(JsonValue::getInt(scheme, KeyStr::KEY_ERR));
        }
    }
    // The server has answered for the saved schemes, so they are removed and not sent again at the
    // next start.
    player->mCollaboEventInfo.removeScheme();
    if (!mSchemeMessages.empty() && checkSchemeDialogCreate()) mbSchemeDialogOpen = true;
}

bool Entry::checkSchemeDialogCreate() {
    // Each call shows one message and removes it, and the dialog's callback calls again. With
    // three messages, readGetData opens the first, two closings open the others, and the third
    // closing finds the list empty, gets false and lowers mbSchemeDialogOpen.
    if (mSchemeMessages.empty()) {
        mSchemeTitles.clear();
        mSchemeCodes.clear();
        return false;
    }
    CslTown::UITextDialog* dialog = CslTown::UITextDialog::createAndOpen("DLT_MSG_scheme_present", this, this,
                                                       dialogbutton_selector(Entry::schemeDialogCallback));
    if (dialog) {
        dialog->setMsgText(mSchemeMessages.front());
        Util::TextManager* texts = Util::TextManager::getInstance();
        const int code = mSchemeCodes.empty() ? 0 : mSchemeCodes.front();
        const char* icon = texts->getText(code != 0 ? "DLT_TEX_scheme_error" : "DLT_TEX_scheme_present");
        const std::string title = mSchemeTitles.empty() ? std::string() : mSchemeTitles.front();
        if (engine::ui::Widget* label = GUIBase::getChildByNameRec(dialog->getRootWidget(), "dialog_title_name")) {
            // The layout's own label turns invisible and serves as the place where the icon and
            // the title are put.
            label->setOpacity(0);
            GUIBase::createIconPlusText(label, icon, title.c_str(), 1, false, engine::Color3B(0, 0, 0), 0.f);
        }
    }
    mSchemeMessages.erase(mSchemeMessages.begin());
    if (!mSchemeTitles.empty()) mSchemeTitles.erase(mSchemeTitles.begin());
    if (!mSchemeCodes.empty()) mSchemeCodes.erase(mSchemeCodes.begin());
    return true;
}

void Entry::schemeDialogCallback(UIDialogBase::EDialogButton) {
    if (!checkSchemeDialogCreate()) mbSchemeDialogOpen = false;
}

void Entry::callback_tournamentReEntry(void* result, int, const char*, void*) {
    const auto* answer = static_cast<const Json::Value*>(result);
    if (!answer) return;
    // Starts from "no match", so each early return or skipped entry below ends the wait with no
    // offer. A null answer returned above leaves 0, still unanswered.
    mReEntryAnswer = 2;
    if (!answer->isObject()) return;
    const Json::Value& list = JsonValue::member(*answer, KeyStr::KEY_ACT_RESULT);
    if (!list.isArray()) return;
    for (const Json::Value& entry : list) {
        if (!entry.isObject() || JsonValue::getString(entry, "act") != "groupChatTournament/checkReEntry") continue;
        const Json::Value& response = JsonValue::member(entry, "response");
        if (!response.isObject()) continue;
        const Json::Value& tournament = JsonValue::member(response, "tournamentInfo");
        if (!tournament.isObject()) continue;
        const uint64_t tournamentID = static_cast<uint64_t>(JsonValue::getInt64(tournament, "tournamentID", 0));
        const uint64_t chatRoomID = static_cast<uint64_t>(JsonValue::getInt64(tournament, "chatRoomID", 0));
        const Json::Value& room = JsonValue::member(tournament, "roomInfo");
        if (room.isNull()) continue;
        // A record whose address cannot be taken gives no re-entry.
        if (!BtlClient::LoadBattleClientInfoOfTournament()) continue;
        const BattleClientInfo& saved = gBattleClientInfo;
        // All five values must agree with the saved record: tournament, chat room, address, port
        // and room. The -1 defaults keep an absent port or room id from passing for a saved 0.
        if (tournamentID == saved.tournamentID && chatRoomID == saved.chatRoomID &&
            JsonValue::getString(room, "ip_addr") == saved.ipAddr &&
            JsonValue::getInt(room, "port", -1) == saved.port && JsonValue::getInt(room, "roomID", -1) == saved.roomID) {
            mReEntryAnswer = 1;
        }
    }
}

void Entry::openBattleWaiting() {
    engine::Scene* next = BattleSceneWaiting::scene();
    // Set before the scene is built, so the step that called this does not run again in the next
    // frame.
    mStep = kStepLeaving;
    if (!next) return;
    engine::log("Entry: to the battle waiting scene");
    engine::Director::getInstance()->replaceScene(CreateTransition(next));
    AddChildSystemLayer(next);
}

void Entry::openTown() {
    engine::Scene* next = CastleTownEntry::scene(false);
    if (!next) return;
    engine::log("Entry: to the castle town");
    engine::Director::getInstance()->replaceScene(engine::TransitionFadeBL::create(0.5f, next));
    AddChildSystemLayer(next);
}

void Entry::replaceNextScene() {
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    if (!player) {
        openTown();
        return;
    }
    const int t = player->mTutorial;
    // A returning player whose tutorial value is zero or below goes to the town. A fresh
    // registration takes the tutorial path whatever that value is.
    if (!mbNewPlayer && t <= 0) {
        openTown();
        return;
    }
    mbUserRegist = false;
    TutorialManager* tutorial = TutorialManager::mpInstance;
    // A manager left from before is emptied and set to the player's step; otherwise one is created
    // for it. If none can be made, the player still gets into the town.
    if (tutorial) {
        tutorial->clear();
        tutorial->ready(t);
    } else {
        tutorial = TutorialManager::create(t);
        if (!tutorial) {
            engine::log("Entry: the tutorial cannot start at step %d", t);
            openTown();
            return;
        }
    }
    // One pass of the script; only a replay that loaded goes straight to the battle.
    tutorial->commandProc(false);
    // commandProc may have ended the manager, so the instance is compared before the pointer is
    // used. The order of these conditions matters, because the later ones read the object.
    if (TutorialManager::mpInstance == tutorial && tutorial->checkNextCommandType() == TutorialManager::kNextReplay &&
        tutorial->mWaitState == TutorialManager::kStateBattleReady) {
        engine::Scene* next = BattleSceneWaiting::scene();
        if (!next) return;
        engine::log("Entry: to the tutorial's battle");
        engine::Director::getInstance()->replaceScene(next);
        AddChildSystemLayer(next);
        return;
    }
    openTown();
    // Raised only when the tutorial path ends in the town, not when it goes on to a battle or when
    // the town was opened above.
    UploadRoleDataFlag = true;
}

// --- white list, registration, log-in, announcement, agreement ---------------------------

void Entry::sendWhiteList() {
    const std::string uid = TolqSdkHelper::getInstance()->mUserInfo.polyUid;
    // The user id comes from the SDK: encoded, it cannot change the query.
    const std::string path = "ssservice.php?authid=" + libplatformmisc::uriEncode(uid) + "&platform=1&version=" +
                             HTTPDataMediator::kAppVersionText;
    engine::log("Entry: white-list check");
    Util::HttpManager::getInstance()->get(path.c_str(), this, httpcallback_selector(Entry::whiteListCallback),
                                          "whiteList", nullptr);
}

void Entry::openReentryDialog(const char* id, int code) {
    ErrorDialog::createWithErrorCode(id, code, this, this, dialogbutton_selector(Entry::reentryDialogCallback));
}

// Returns true when the code was an error that has been dealt with, and the caller must then stop.
// A fatal code wins over the special one. The flag is lowered so the waiting step does not go on
// behind the dialog: for 10008, loginCallback has already set mbLoginAnswered, and this takes it
// back.
bool Entry::failed(int err, int special, const char* specialDialog, bool& flag) {
    const char* dialog = HTTPDataMediator::isFatalPhpErrCode(err) ? "DLT_ERR_CNCT_FAILED_2"
                         : err == special                         ? specialDialog
                                                                  : nullptr;
    if (!dialog) return false;
    openReentryDialog(dialog, err);
    flag = false;
    return true;
}

void Entry::whiteListCallback(void* result, int length, const char*, void*) {
    if (!result) {
        openReentryDialog("DLT_ERR_CNCT_FAILED_2", -1);
        mbRegistered = false;
        return;
    }
    // Built from the given length instead of relying on a terminating zero; a negative length
    // counts as empty.
    const std::string text(static_cast<const char*>(result), static_cast<size_t>(length > 0 ? length : 0));
    const WhiteListAnswer answer = readWhiteList(text, HTTPDataMediator::kAppVersionNumber);
    switch (answer.kind) {
        case WhiteListAnswer::kNothing: return;
        case WhiteListAnswer::kChooseServer:
            ErrorDialog::createWithWhiteList("DLT_TITLE_CHOOSESERVER", -1, text.c_str(), this, this,
                                             dialogbutton_selector(Entry::closeWhiteListDialogCallback));
            return;
        case WhiteListAnswer::kRefused: openReentryDialog("DLT_ERR_CNCT_FAILED_2", -1); break;
        case WhiteListAnswer::kBadFormat:
        case WhiteListAnswer::kBadHost:
            if (answer.kind == WhiteListAnswer::kBadHost) engine::log("Entry: the white list named a host not allowed");
            openReentryDialog("DLT_ERR_CONNECT", kWhiteListFormatError);
            break;
        case WhiteListAnswer::kAppTooOld: openReentryDialog("DLT_ERR_APP_VERSION", -1); break;
        case WhiteListAnswer::kPass:
            TolqSdkHelper::getInstance()->getGameRole().setZoneId(answer.zone.c_str());
            // An equal host is left alone because setting it would replace the domain in use, with
            // its scheme and port, by a bare name.
            if (!isSameHost(Util::HttpManager::getInstance()->getDomain(), answer.host)) {
                Util::HttpManager::getInstance()->setDomain(answer.host);
            }
            engine::log("Entry: white list passed, zone %s", answer.zone.c_str());
            mbWhiteListPassed = true;
            return;
    }
    // Reached by the refusing answers, which all opened a re-entry dialog above; the passing,
    // waiting and choosing ones have returned.
    mbRegistered = false;
}

bool Entry::requestRegist() {
    TolqSdkHelper* sdk = TolqSdkHelper::getInstance();
    if (!sdk->mbLoggedIn) {
        sdk->login();
        return false;
    }
    Json::Value account(Json::objectValue);
    account["uid"] = sdk->mUserInfo.polyUid;
    engine::log("Entry: registering");
    HTTPDataMediator::requestRegist(4, sdk->mUserInfo.polyToken.c_str(), "YOU", this,
                                    httpcallback_selector(Entry::registCallback), account);
    return true;
}

void Entry::registCallback(void* result, int, const char*, void*) {
    const Json::Value* entry = firstResult(result);
    // An incomplete answer changes nothing, so kStepWaitRegist goes on waiting. The same holds for
    // a response without both ids below.
    if (!entry || !JsonValue::has(*entry, KeyStr::KEY_RESPONSE)) return;
    const int err = JsonValue::getInt(*entry, KeyStr::KEY_ERR);
    if (failed(err, 10007, "DLT_ERR_REGIST_FROM_FOREIGN", mbRegistered)) return;
    const Json::Value& response = JsonValue::member(*entry, KeyStr::KEY_RESPONSE);
    if (!JsonValue::has(response, "authID") || !JsonValue::has(response, "userID")) return;
    saveFirstPlayerData(JsonValue::getString(response, "authID"));
    TolqSdkHelper::getInstance()->getGameRole().setRoleId(JsonValue::getUInt(response, "userID"));
    if (JsonValue::has(response, "sessionKey")) HTTPDataMediator::mSessionKey = JsonValue::getUInt(response, "sessionKey");
    if (JsonValue::has(response, "isreview")) HTTPDataMediator::mbIsReview = JsonValue::getBool(response, "isreview");
    // Raised last: the identity is saved and any session key stored by the time kStepWaitRegist
    // lets the log-in start.
    mbRegistered = true;
}

void Entry::saveFirstPlayerData(const std::string& authID) {
    const char* name = Util::TextManager::getInstance()->getText("USERNAME_AT_REGIST");
    // The same id, name and level 1 go into both save records, and one save call then writes them
    // out.
    for (int no : {1, 12}) {
        Util::SaveData::setString(no, "AUI", authID);
        Util::SaveData::setString(no, "UNM", name ? name : "");
        Util::SaveData::setInt(no, "CLV", 1);
    }
    Util::SaveData::save();
}

void Entry::loginCallback(void* result, int length, const char*, void*) {
    const auto* answer = static_cast<const Json::Value*>(result);
    if (!answer || length < 1 || !JsonValue::has(*answer, KeyStr::KEY_RESULT)) {
        onResultUnknown();
        return;
    }
    // Set before the error codes are looked at, so the ban branch and failed have to lower it
    // again to hold the log-in step.
    mbLoginAnswered = true;
    const Json::Value* entry = firstResult(result);
    if (!entry || !JsonValue::has(*entry, KeyStr::KEY_RESPONSE)) return;
    const int err = JsonValue::getInt(*entry, KeyStr::KEY_ERR);
    if (err == 10103) {
        ErrorDialog::createWithErrorCode("DLT_ERR_USER_BAN", err, this, this,
                                         dialogbutton_selector(Entry::banAccountDialogCallback));
        mbLoginAnswered = false;
        return;
    }
    if (failed(err, 10008, "DLT_ERR_ADM_LIMIT", mbLoginAnswered)) return;
    const Json::Value& response = JsonValue::member(*entry, KeyStr::KEY_RESPONSE);
    CslTown::SetCurrentReporter(JsonValue::getInt(response, "reporter"));
    CslTown::SetCurrentUserID(JsonValue::getUInt(response, "userID"));
    CslTown::SetCurrentUserName(JsonValue::getString(response, "name").c_str());
    CslTown::SetCurrentFriendCode(JsonValue::getString(response, "friendCode").c_str());
    // Kept until the announcement step is over; kStepWaitAnnounce then decides whether to open the
    // agreement.
    mbAgreementRequired = JsonValue::getInt(response, "agreementFlg") == 1;
    if (mpTitle) {
        mpTitle->setLabelText("text_version", std::string("ver ") + HTTPDataMediator::kAppVersionText, true);
        mpTitle->setLabelText("text_userID", "ID: " + CslTown::GetCurrentFriendCode(), true);
    }
}

void Entry::announceCallback(void* result, int, const char*, void*) {
    if (!result) {
        openReentryDialog("DLT_ERR_CNCT_FAILED_2", -1);
        mbRegistered = false;
        return;
    }
    // Stays down while the announcement is on screen; closeAnnounceDialogCallback raises it. With
    // no billboard text, or if the dialog cannot be made, the last line raises it at once.
    mbAnnounceDone = false;
    const Json::Value* entry = firstResult(result);
    if (!entry || !JsonValue::has(*entry, KeyStr::KEY_RESPONSE)) return;
    const int err = JsonValue::getInt(*entry, KeyStr::KEY_ERR);
    if (HTTPDataMediator::isFatalPhpErrCode(err)) {
        openReentryDialog("DLT_ERR_CNCT_FAILED_2", err);
        return;
    }
    const std::string billboard = JsonValue::getString(JsonValue::member(*entry, KeyStr::KEY_RESPONSE), "billboard");
    if (!billboard.empty() &&
        ErrorDialog::createWithAnnounce("DLT_ANNOUNCE", err, this, this,
                                        dialogbutton_selector(Entry::closeAnnounceDialogCallback), billboard.c_str())) {
        mbAnnounceShown = true;
        return;
    }
    mbAnnounceDone = true;
}

void Entry::applySoundOptions() {
    Sound::SoundManager* sound = Singleton<Sound::SoundManager>::mpInstance;
    if (!sound) return;
    // Settings that were never saved default to sound on and full volume.
    sound->setSEEnabled(Util::SaveData::getInt(3, "SE_ENABLE", 1) != 0);
    sound->setBGMEnabled(Util::SaveData::getInt(3, "BGM_ENABLE", 1) != 0);
    sound->setMasterVolume_BGM(Util::SaveData::getInt(3, "BGM_VOLUME", 100));
    sound->setMasterVolume_SE_and_Voice(Util::SaveData::getInt(3, "SE_AND_VOICE_VOLUME", 100));
}

void Entry::sendAgreement() {
    // Touch is off while the request is under way, so consent cannot be pressed twice.
    // callback_sendAgreement turns it on again if the answer is an error.
    if (mpAgreementDialog) mpAgreementDialog->setTouchEnabled(false);
    HTTPDataMediator::requestOne("user/readAgreement", Json::Value(Json::objectValue), this,
                                 httpcallback_selector(Entry::callback_sendAgreement), false);
}

void Entry::callback_sendAgreement(void* result, int, const char*, void*) {
    const Json::Value* entry = firstResult(result);
    if (!entry || JsonValue::getInt(*entry, KeyStr::KEY_ERR, -1) != 0) {
        if (mpAgreementDialog) mpAgreementDialog->setTouchEnabled(true);
        return;
    }
    mStep = kStepPastTitle;
    if (mpAgreementDialog) {
        mpAgreementDialog->removeFromParent();
        // Gives back the reference taken when the dialog was created. The pointer must be nulled
        // afterwards, or the destructor would release it a second time.
        mpAgreementDialog->release();
        mpAgreementDialog = nullptr;
    }
    if (mpTitle) mpTitle->setEnabled("Title.null_tap_button", true);
}

// --- dialogs and restarts -------------------------------------------------------------------

void Entry::reentryOwn() {
    // One restart, here, with the system nodes; the save records stay (only
    // a real logout or account switch clears them).
    TolqSdkHelper::getInstance()->logoutWithoutEnd();
    engine::Scene* next = Entry::scene();
    if (!next) return;
    engine::log("Entry: back to the title");
    engine::Director::getInstance()->replaceScene(next);
    AddChildSystemLayer(next);
}

void Entry::reentryDialogCallback(UIDialogBase::EDialogButton) {
    // onErrRetryMax and the other users of openReentryDialog leave the frame loop running, so it
    // is stopped here before the scene is replaced.
    unscheduleUpdate();
    reentryOwn();
}

void Entry::appVerErrDialogCallback(UIDialogBase::EDialogButton) {
    libplatformmisc::openUrl(Util::TextManager::getInstance()->getText("APP_VERSION_UP_URL_AND"));
    reentryOwn();
}

// No unscheduleUpdate is needed: both places that open this dialog stop the updates themselves.
void Entry::assetBundleErrDialogCallback(UIDialogBase::EDialogButton) { reentryOwn(); }

void Entry::banAccountDialogCallback(UIDialogBase::EDialogButton button) {
    unscheduleUpdate();
    Util::TextManager* texts = Util::TextManager::getInstance();
    // The contact page opens on OK, and only if the texts hold its address; the return to the
    // title follows either way.
    if (button == UIDialogBase::DLG_BTN_OK && texts->isExist("CONTACT_URL")) {
        libplatformmisc::openUrl(texts->getText("CONTACT_URL"));
    }
    reentryOwn();
}

// Closing the chooser counts as passing the white list, so kStepWaitWhiteList goes on to
// registration.
void Entry::closeWhiteListDialogCallback(UIDialogBase::EDialogButton) { mbWhiteListPassed = true; }
void Entry::closeAnnounceDialogCallback(UIDialogBase::EDialogButton) { mbAnnounceDone = true; }

// --- the result delegate ------------------------------------------------------------------

void Entry::onResultMaintenance() {
    unscheduleUpdate();
    engine::Scene* next = MaintenanceLayer::scene();
    if (!next) return;
    engine::log("Entry: the game server is in maintenance");
    engine::Director::getInstance()->replaceScene(next);
    AddChildSystemLayer(next);
}

void Entry::onResultAppVersion() {
    ErrorDialog::create("DLT_ERR_APP_VERSION", this, this, dialogbutton_selector(Entry::appVerErrDialogCallback));
    unscheduleUpdate();
}

void Entry::onResultUnknown() {
    ErrorDialog::create("DLT_ERR_CNCT_FAILED", this, this, dialogbutton_selector(Entry::reentryDialogCallback));
    unscheduleUpdate();
}

void Entry::onResultAssetBundleVersion() {
    // Up to the announcement nothing has been loaded from the assets on this pass, and the
    // download step is still to come. The comparison relies on the steps being numbered in the
    // order they run.
    if (mStep <= kStepWaitAnnounce) return;
    if (mStep == kStepStartDownload || mStep == kStepWaitDownload) {
        // The loader is still working, so the change is only noted; kStepWaitDownload opens the
        // dialog when the loader has finished.
        mbAssetVersionChanged = true;
        return;
    }
    ErrorDialog::create("DLT_ERR_ASSET_VERSION", this, this,
                        dialogbutton_selector(Entry::assetBundleErrDialogCallback));
    unscheduleUpdate();
    // Assets already in memory belong to the old version, so the next pass is told to release and
    // reload them.
    if (isResidentResLoaded()) clearAllAEAnm();
}

void Entry::onDownloadErrRetryMax(EPhpErrCode) {
    if (AssetLoader* l = loader()) l->downloadErrorCallback();
}

void Entry::onErrRetryMax(EPhpErrCode code) {
    AssetLoader* l = loader();
    // Enciphered downloads come back as plain transfers when they fail.
    if (l && l->getStep() == AssetLoader::kStepDownload && l->getTransfer() == AssetLoader::kTransferInFlight) {
        // A failed file transfer goes back to the loader and does not send the player to the
        // title. The test needs both the download step and a transfer in flight; any other failure
        // opens the re-entry dialog below.
        l->downloadErrorCallback();
        return;
    }
    engine::log("Entry: the game server did not answer (%d)", code);
    // The waiting mark may still be on from the title's log-in, and is taken away before the
    // dialog appears.
    WaitingMark::waitOff();
    openReentryDialog("DLT_ERR_CNCT_FAILED_2", code);
}
