/*
 * Checks, through a small subclass that counts its callbacks, that an application object is
 * reachable through getInstance just as long as it exists. The same test changes settings through
 * that object and reads the frame interval back from the director. A separate table test maps
 * language codes to language types without creating an application.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "support/EngineTest.h"

namespace {

class ApplicationTest : public testkit::EngineTest {};

class TestApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        ++launches;
        return true;
    }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }
    int launches = 0, backgrounds = 0, foregrounds = 0;
};

TEST_F(ApplicationTest, TheApplicationRegistersItselfWhileItLives) {
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    {
        // The inner braces end the life of app before the last check, so its destruction has to
        // clear the registered pointer.
        TestApp app;
        EXPECT_EQ(engine::Application::getInstance(), &app);
        EXPECT_EQ(app.getTargetPlatform(), engine::TargetPlatform::Android);
        app.setAnimationInterval(1.0 / 20);
        EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 20);
        engine::Application::getInstance()->applicationDidFinishLaunching();
        EXPECT_EQ(app.launches, 1);
        EXPECT_EQ(app.getCurrentLanguage(), engine::LanguageType::English);
        app.setCurrentLanguage(engine::LanguageType::Japanese);
        EXPECT_EQ(app.getCurrentLanguage(), engine::LanguageType::Japanese);
    }
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

TEST_F(ApplicationTest, LanguageCodes) {
    using engine::LanguageType;
    // Letter case, a region after _ or - and an encoding suffix make no difference: ja_JP.UTF-8
    // gives Japanese just as ja does. Empty and unmatched codes, such as xx or C, fall back to
    // English.
    const std::pair<const char*, LanguageType> cases[] = {
        {"ja", LanguageType::Japanese}, {"ja_JP.UTF-8", LanguageType::Japanese}, {"EN", LanguageType::English},
        {"zh_CN", LanguageType::Chinese}, {"ko-KR", LanguageType::Korean},     {"pt", LanguageType::Portuguese},
        {"", LanguageType::English},      {"xx", LanguageType::English},       {"C", LanguageType::English},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(engine::Application::languageFromCode(c.first), c.second);
    }
}

}  // namespace
