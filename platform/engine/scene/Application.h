#pragma once
// The application delegate the host drives: launch, going to the background
// and coming back. Exactly one lives at a time; it registers itself when
// constructed and unregisters when destroyed (the owner decides its life, so
// it is not part of the engine reset).

#include <string>

namespace engine {

enum class TargetPlatform { Linux, Android, IOS };

enum class LanguageType {
    English,
    Chinese,
    French,
    Italian,
    German,
    Spanish,
    Russian,
    Korean,
    Japanese,
    Hungarian,
    Portuguese,
    Arabic,
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The live application, or null.
    static Application* getInstance();

    // Set up the director and run the first scene; false aborts the launch.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Forwards to the director.
    void setAnimationInterval(double interval);

    // The game runs as it does on Android.
    TargetPlatform getTargetPlatform() const { return TargetPlatform::Android; }

    // English unless the host sets the device language.
    LanguageType getCurrentLanguage() const { return language_; }
    void setCurrentLanguage(LanguageType language) { language_ = language; }
    // ISO 639-1 code ("ja", "en", "zh_CN" and "ja_JP.UTF-8" also work);
    // unknown codes give English.
    static LanguageType languageFromCode(const std::string& code);

private:
    LanguageType language_ = LanguageType::English;
};

}  // namespace engine
