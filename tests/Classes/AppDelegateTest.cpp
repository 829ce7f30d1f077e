/*
 * Checks the choices made at launch, the launch sequence itself, the move to the background and
 * back, and the small process-wide services. The choice functions are tested first as plain
 * functions with tables of inputs, then again through applicationDidFinishLaunching(). Device
 * text, frame size and texture limit have to be set before the launch, because it reads them once.
 * Much of the state is global, so the fixture clears what it scripted and some tests call
 * engine::resetAllState() themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "AppDelegate.h"
#include "AppServices.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/NotificationCtrl.h"
#include "CustomShader.h"
#include "Entry.h"
#include "GUI/InputManager.h"
#include "Util/AssetContainer.h"
#include "Util/DeviceInfo.h"
#include "Util/SaveData.h"
#include "Util/Sound/SoundManager.h"
#include "audio/AtomKitStandIn.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/Configuration.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "java/DesktopSettings.h"
#include "java/JavaRegistry.h"
#include "libs/LibAppNotification/AppNotification.h"
#include "libs/LibAppNotification/AppNotificationBody.h"
#include "libs/LibPlatformMisc/DeviceInfo.h"
#include "support/EngineTest.h"

namespace {

using engine::Size;

// Written with slashes as JNI names classes. The scripted answer is filed under this name together
// with the method and its signature, so all three must match what the native side asks for.
const char* kDeviceClass = "fernwhist/brackenmoor/libplatformmisc/PlatformMiscInvoke";

class AppDelegateTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The launch looks for its probe texture under this root. It must be set again after a
        // reset, which is why the device loop below calls SetUp() on each pass.
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
    }
    void TearDown() override {
        // The scripted Java answers and the server host outlive a single test, so they are cleared
        // before the base class tears the engine down.
        java::JavaRegistry::getInstance().reset();
        Entry::setGameServerHost("");
        EngineTest::TearDown();
    }
    // Scripts the text that the device query returns. Call it before the launch, which picks the
    // audio buffering from it.
    void deviceIdentifier(const std::string& text) {
        java::JavaRegistry::getInstance().scriptAnswer(kDeviceClass, "getDeviceInfoC2J", "()Ljava/lang/String;",
                                                       java::JavaValue(text));
    }
};

TEST(DesignResolution, FollowsTheAspectRatioWithTiesAsGiven) {
    struct Case {
        float w, h;
        Size expected;
    } cases[] = {
        {1280, 720, Size(1136, 640)},   {1024, 768, Size(2048, 1536)}, {960, 640, Size(960, 640)},
        {2048, 1365, Size(2048, 1536)}, {2048, 1536, Size(2048, 1536)}, {1136, 640, Size(1136, 640)},
        {1920, 1080, Size(1136, 640)},  {800, 0, Size(1136, 640)},      {0, 0, Size(1136, 640)},
        {2560, 1600, Size(2048, 1536)},  // 1.6: nearer 1.5 than 1.775, from 2048 wide
        {1600, 1000, Size(960, 640)},
    };
    for (const auto& c : cases) {
        // The nearest of the ratios 1.5, 1.775 and 1.3333 wins. 2048x1365 is about 1.5004 and so
        // nearest 1.5, but at 2048 wide that gives 2048x1536, while 1600x1000 with 1.6 stays at
        // 960x640. A height of zero gives 1136x640 whatever the width.
        EXPECT_EQ(AppDelegate::chooseDesignResolution(c.w, c.h), c.expected) << c.w << "x" << c.h;
    }
}

TEST(DesignResolution, SwitchesAtTheFloatMidpointsAndTiesKeepTheEarlierChoice) {
    // Around each midpoint: the float below, the one nearest and the one above.
    struct Case {
        // "earlier" is the ratio that keeps a tie and "later" the one that must be strictly nearer
        // to win. 1.5 is the earlier one in both cases, against 1.775 above it and 1.3333 below
        // it.
        float mid, earlier, later;
        Size earlierSize, laterSize, below, above;
    } cases[] = {
        {1.6375f, 1.5f, 1.775f, Size(960, 640), Size(1136, 640), Size(960, 640), Size(1136, 640)},
        {(1.3333334f + 1.5f) / 2.f, 1.5f, 1.3333334f, Size(960, 640), Size(2048, 1536), Size(2048, 1536),
         Size(960, 640)},
    };
    for (const auto& c : cases) {
        // A height of 1 makes the width equal to the ratio, so no division rounds the neighbouring
        // float away. Such a width is also far below 2048, which keeps the wide-frame rule out and
        // lets 1.5 give 960x640.
        EXPECT_EQ(AppDelegate::chooseDesignResolution(std::nextafter(c.mid, 0.f), 1.f), c.below);
        EXPECT_EQ(AppDelegate::chooseDesignResolution(std::nextafter(c.mid, 2.f), 1.f), c.above);
        // The midpoint is itself rounded to a float and may lie slightly nearer to one side. The
        // distances are therefore computed in float here too, and an exact tie expects the earlier
        // size.
        const bool laterStrictlyNearer = std::fabs(c.later - c.mid) < std::fabs(c.earlier - c.mid);
        EXPECT_EQ(AppDelegate::chooseDesignResolution(c.mid, 1.f), laterStrictlyNearer ? c.laterSize : c.earlierSize);
    }
}

TEST(LowDefinition, ProbeFrameWidthAndTextureSize) {
    struct Case {
        bool probe;
        float width;
        int maxTexture;
        bool low;
    } cases[] = {
        {true, 1280, 4096, false}, {true, 2048, 8192, false}, {false, 2048, 8192, true},
        {true, 1279, 8192, true},  {true, 2048, 4095, true},  {false, 960, 2048, true},
    };
    for (const auto& c : cases) {
        // One failed condition is enough for low definition: no probe, a frame narrower than 1280,
        // or textures below 4096. The limits themselves still count as high, so 1280 with 4096
        // passes, while 1279 and 4095 each fail alone.
        EXPECT_EQ(AppDelegate::chooseLowDefinition(c.probe, c.width, c.maxTexture), c.low)
            << c.probe << " " << c.width << " " << c.maxTexture;
    }
}

TEST(AudioBuffering, TheFirstListedModelNamedAsModelMember) {
    EXPECT_EQ(AppDelegate::kAudioBufferingModelCount, 36);
    // The table ends with a null entry after its 36 models, so code can walk it without the count.
    EXPECT_EQ(AppDelegate::kAudioBufferingModels[36], nullptr);
    struct Case {
        std::string identifier;
        int index;
    } cases[] = {
        {R"({"MODEL": "F-11D", "VERSION.RELEASE": "4.0"})", 0},
        {R"({"MODEL": "AT700"})", 35},
        {R"({"MODEL":"F-11D"})", -1},            // written without the blank
        {R"({"MODEL": "F-11DX"})", -1},          // a longer model
        {R"({"BOARD": "F-04E", "MODEL": "F-03E"})", 2},
        {R"({"MODEL": "Pixel 7"})", -1},
        {"", -1},
    };
    for (const auto& c : cases) {
        // The identifier is searched as text and not parsed: the blank after the colon must be
        // there, and the closing quote keeps F-11D from matching F-11DX. The "MODEL" label is part
        // of the match, so F-04E as a board is passed over and F-03E is found at index 2. No match
        // gives -1.
        EXPECT_EQ(AppDelegate::findAudioBufferingModel(c.identifier), c.index) << c.identifier;
    }
}

TEST_F(AppDelegateTest, LaunchRunsTheStartUpSceneWithTheProcessServices) {
    // A model that is not in the buffering table, so the launch must leave the buffering time at
    // its unset value of -1.
    deviceIdentifier(R"({"MODEL": "SC-06D"})");
    director()->setFrameSize(2048, 1536);
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    // The start-up scene is handed over during the launch but becomes the running one with the
    // next frame, so one step has to pass before it can be examined.
    pump.step();

    EXPECT_EQ(director()->getDesignResolutionSize(), Size(2048, 1536));
    // Holds the real frame size, apart from the design resolution. The two are equal here because
    // the frame is exactly 2048x1536.
    EXPECT_EQ(g_orgFrameSize, Size(2048, 1536));
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 30);
    EXPECT_FALSE(director()->isDepthTest());
    EXPECT_FALSE(director()->isDisplayStats());
    for (int type : {1, 12, 8, 9}) EXPECT_TRUE(Util::SaveData::isEncryptDataType(type)) << type;
    EXPECT_NE(Singleton<HTTPDataMediator>::mpInstance, nullptr);
    EXPECT_NE(Singleton<InputManager>::mpInstance, nullptr);
    EXPECT_NE(Singleton<AssetContainer>::mpInstance, nullptr);
    EXPECT_NE(BattleServerInstance::getInstanceQQ(), nullptr);
    EXPECT_TRUE(engine::ShaderCache::getInstance()->hasProgram(kCustomShaderKeyETC1Alpha));
    EXPECT_TRUE(g_isRenderTextureBeginDeepClearCancel);
    EXPECT_FALSE(g_isUseSDResource) << "the probe loads on a wide frame with 4096 textures";
    EXPECT_EQ(audio::StandIn::setup().soundBufferingTimeMs, -1) << "a model not in the table";

    engine::Scene* running = director()->getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->getName(), "Entry");
    auto* sound = Singleton<Sound::SoundManager>::mpInstance;
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->getParent(), running) << "the start-up scene holds the sound manager";
    EXPECT_EQ(BattleServerInstance::getInstanceQQ()->getParent(), nullptr) << "not a battle scene";
    // Compares the function pointer itself, so file loading is known to go through assetFileLoad
    // after the launch.
    EXPECT_EQ(engine::FileUtils::getInstance()->getAssetProvider(), &assetFileLoad);
}

TEST_F(AppDelegateTest, LaunchChoosesLowDefinitionAndAudioBufferingByDevice) {
    struct Case {
        float w, h;
        int maxTexture;
        bool removeProbe;
        std::string identifier;
        bool low;
        int bufferingMs;
    } cases[] = {
        {2048, 1536, 4096, false, R"({"MODEL": "F-04E"})", false, 220},
        {1136, 640, 4096, false, R"({"MODEL": "F-04E", "X": "MODEL": "AT200"})", true, 220},
        {2048, 1536, 2048, false, "{}", true, -1},
        {2048, 1536, 4096, true, "{}", true, -1},
    };
    for (const auto& c : cases) {
        // A launch leaves singletons and globals behind, so each pass starts from a full reset.
        // The device text, frame size and texture limit come after SetUp(), because the reset
        // would discard them.
        engine::resetAllState();
        SetUp();
        deviceIdentifier(c.identifier);
        director()->setFrameSize(c.w, c.h);
        engine::Configuration::getInstance()->setMaxTextureSize(c.maxTexture);
        if (c.removeProbe) {
            // A package without the probe texture.
            engine::FileUtils::getInstance()->setDefaultResourceRootPath(writableFolder());
        }
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        EXPECT_EQ(g_isUseSDResource, c.low) << c.w << "x" << c.h << " " << c.maxTexture;
        EXPECT_EQ(audio::StandIn::setup().soundBufferingTimeMs, c.bufferingMs) << c.identifier;
        // Both buffering times get the same value, 220 for a listed model and -1 when none
        // matches.
        EXPECT_EQ(audio::StandIn::setup().soundStartBufferingTimeMs, c.bufferingMs) << c.identifier;
        EngineTest::TearDown();
    }
    // The last pass has already torn the engine down. Setting it up once more gives googletest's
    // own TearDown a live engine to close.
    engine::resetAllState();
    SetUp();
}

TEST_F(AppDelegateTest, AFailedStepIsReportedAndTheRestSkipped) {
    // Without the engine's textured program the custom shader cannot be built.
    engine::ShaderCache::getInstance()->removeProgramForKey(engine::kShaderPositionTextureColor);
    AppDelegate app;
    // The shader step returns failure, and the launch passes it on as false instead of continuing
    // with the later steps.
    EXPECT_FALSE(app.applicationDidFinishLaunching());
    pump.step();
    EXPECT_EQ(director()->getRunningScene(), nullptr) << "the start-up scene never ran";
    // The mediator is made in a step after the shader, so it must still be missing.
    EXPECT_EQ(Singleton<HTTPDataMediator>::mpInstance, nullptr);
}

TEST_F(AppDelegateTest, BackgroundSavesAndStopsSoundForegroundResumes) {
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    pump.step();
    // The value is in memory at this point. Going to the background is what has to write it to the
    // store, and the search for a plain 7 below needs this data type to be stored readable.
    Util::SaveData::setInt(3, "v", 7);
    // The activity reports its pause through the app-delegate library first.
    ASSERT_TRUE(java::sendActivityPaused());
    app.applicationDidEnterBackground();
    EXPECT_TRUE(director()->isPaused());
    EXPECT_FALSE(director()->isAnimating());
    EXPECT_TRUE(audio::StandIn::outputStopped());
    EXPECT_NE(engine::UserDefault::getInstance()->getStringForKey(Util::SaveData::storeKey(3).c_str()).find("7"),
              std::string::npos)
        << "written to the store before stopping";
    // The start-up's event controller took the trip to the background.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(CslTown::NotificationCtrl::kLastEnterBGKey),
              static_cast<int>(engine::Clock::wallMillis() / 1000));
    // The order is turned round on the way back: the app delegate comes first and the activity's
    // resume second, while on the way out the activity reported first. The checks wait until both
    // have happened.
    app.applicationWillEnterForeground();
    ASSERT_TRUE(java::sendActivityResumed());
    EXPECT_FALSE(director()->isPaused());
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_FALSE(audio::StandIn::outputStopped());
    // What nobody took waits a minute for a later controller, in order.
    std::vector<std::string> waiting;
    // Collects the names of the messages still in the buffer, as the buffer holds message objects
    // and the check needs only the name.
    for (auto* message : LibAppNotification::AppNotification::getInstance()->getUnprocessedBuffer())
        waiting.push_back(message->getName());
    EXPECT_NE(std::find(waiting.begin(), waiting.end(), LibAppNotification::kApplicationWillEnterForeground),
              waiting.end())
        << "nobody at the start-up takes it";
}

TEST(AppServices, UuidIsTheBuiltInOneWithoutDashesUnlessStored) {
    engine::resetAllState();
    auto* info = Util::DeviceInfo::getInstance();
    EXPECT_EQ(info->getUUID(), "79279944811829202986082698867493");
    // The usual 36-character form less its 4 dashes leaves 32 characters.
    EXPECT_EQ(info->getUUID().size(), 32u);
    // Equal addresses show that the getter returns a reference to one stored string and does not
    // build a new one per call.
    EXPECT_EQ(&info->getUUID(), &Util::DeviceInfo::getInstance()->getUUID());
    engine::resetAllState();
    // Set after a reset and before the first read. A stored value is returned as it is, so its
    // dash stays, unlike those of the built-in one.
    Util::DeviceInfo::getInstance()->setUUID("stored-before");
    EXPECT_EQ(Util::DeviceInfo::getInstance()->getUUID(), "stored-before");
    EXPECT_EQ(Util::DeviceInfo::getInstance()->getHeapSize(), 0);
    engine::resetAllState();
}

TEST(AppServices, ConfigHolderIsMadeOnceAndCostsAreFixed) {
    AppConfig::construct();
    AppConfig* first = AppConfig::ms_pAppConfig;
    ASSERT_NE(first, nullptr);
    // A second construct() must keep the existing object, or pointers taken earlier would no
    // longer be the current one.
    AppConfig::construct();
    EXPECT_EQ(AppConfig::ms_pAppConfig, first);
    // The setter has no effect: after setting 9 the getter still gives 0.
    first->setUserCostMax(9);
    EXPECT_EQ(first->getUserCostMax(), 0);
    AppConfig::destruct();
    EXPECT_EQ(AppConfig::ms_pAppConfig, nullptr);
}

TEST(AppServices, TimeStampHasMicroseconds) {
    const std::string t = getTimeDayMillStr();
    // The date takes 10 characters, a separator 1, the time 8, the point 1 and the microseconds 6,
    // which makes 26. The point is therefore at index 19. The length is asserted first so that the
    // indexing below stays inside the string.
    ASSERT_EQ(t.size(), 26u) << t;
    EXPECT_EQ(t[4], '-');
    EXPECT_EQ(t[19], '.');
}

TEST(AppServices, CstrLogsLongTextsWhole) {
    // Static because the sink is a plain function pointer: the lambda cannot capture, but it can
    // reach a static local.
    static std::string last;
    engine::setLogSink([](const char* line) { last = line; });
    // 2047 characters and a terminator just fill 2048 bytes, and 2048 characters are the first to
    // exceed them. 5000 is well past that, so a text cut at this size would show up as a shorter
    // line.
    for (std::size_t length : {std::size_t(5), std::size_t(2047), std::size_t(2048), std::size_t(5000)}) {
        const std::string text(length, 'x');
        cstr("%s", text.c_str());
        EXPECT_EQ(last.size(), length);
    }
    cstr("%d-%s", 12, "ab");
    EXPECT_EQ(last, "12-ab");
    // The sink is global, so it is removed before other tests log through it.
    engine::setLogSink(nullptr);
}

TEST_F(AppDelegateTest, Etc1AlphaProgramTakesAlphaFromTheRightHalfAlsoOnTheCpu) {
    // Registers the program in the shader cache, so it has to run before the lookup by key.
    ASSERT_TRUE(customShaderInitialize());
    engine::ShaderProgram* program = engine::ShaderCache::getInstance()->programForKey(kCustomShaderKeyETC1Alpha);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->getAttribLocation("a_position"), 0);
    EXPECT_EQ(program->getAttribLocation("a_texCoord"), 2);
    EXPECT_EQ(program->getUniformInt("u_enableAlpha"), 1);

    // 4x2 texture: left half red/green colour, right half the mask (red 255 then 0).
    const uint8_t pixels[] = {
        255, 0, 0, 255, 0, 255, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255,
        255, 0, 0, 255, 0, 255, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255,
    };
    engine::Scene* scene = startScene();
    engine::Texture2D* texture = engine::Texture2D::create();
    ASSERT_TRUE(texture->initWithData(pixels, 4, 2, false));
    // Nearest-texel sampling keeps neighbouring texels from mixing. With smoothing, the colour and
    // mask values at the sampled points would be blends and not the exact 255 and 0.
    texture->setAliasTexParameters();
    // The sprite covers just the left 2x2 texels, and the program fetches alpha two texels to the
    // right. Red at column 0 gets the mask from column 2, which is 255, and green at column 1 gets
    // column 3, which is 0.
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture, engine::Rect(0, 0, 2, 2));
    sprite->setShaderProgram(program);
    // One and zero write the program's output unchanged. Normal alpha blending would mix the green
    // with the background, and its alpha of 0 could not be read back.
    sprite->setBlendFunc({engine::GL_ONE, engine::GL_ZERO});
    sprite->setAnchorPoint(engine::Point(0, 0));
    // Each texel becomes 10x10 pixels, so x = 5 and x = 15 lie in the middle of the first and
    // second column.
    sprite->setScale(10.f);
    scene->addChild(sprite);
    pump.step();

    engine::Framebuffer frame(static_cast<int>(kFrameWidth), static_cast<int>(kFrameHeight),
                              engine::Color4B(0, 0, 0, 255));
    // Replays the draw calls recorded for the last frame on the CPU, so the step above must have
    // drawn the sprite first.
    engine::rasterize(engine::DrawRecorder::getInstance().getLastFrame(), frame);
    // Framebuffer rows count from the top while the scene's origin is at the bottom left.
    // Subtracting 5 from the last row lands 5 pixels up, inside the sprite's lower texel row.
    const int bottom = static_cast<int>(kFrameHeight) - 1;
    const engine::Color4B opaqueRed = frame.getPixel(5, bottom - 5);
    const engine::Color4B clearGreen = frame.getPixel(15, bottom - 5);
    EXPECT_EQ(opaqueRed, engine::Color4B(255, 0, 0, 255));
    EXPECT_EQ(clearGreen.a, 0) << "alpha from the black half of the mask";
    EXPECT_EQ(clearGreen.g, 255);
}

}  // namespace
