/*
 * Keeps a pointer to the live application, forwards the frame interval to the Director and turns a
 * locale string into a language.
 */
#include "engine/scene/Application.h"

#include <cctype>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
Application* gInstance = nullptr;
}

Application::Application() {
    if (gInstance) log("Application: a second application replaces the first one");
    gInstance = this;
}

Application::~Application() {
    // When a second application has taken over, destroying the first must leave the newer
    // registration alone.
    if (gInstance == this) gInstance = nullptr;
}

Application* Application::getInstance() { return gInstance; }

void Application::setAnimationInterval(double interval) {
    Director::getInstance()->setAnimationInterval(interval);
}

LanguageType Application::languageFromCode(const std::string& code) {
    std::string lang;
    for (char c : code) {
        // Stops at the first non-letter and lowers the case: "zh_CN" becomes "zh" and "JA" becomes
        // "ja". The match below is on the whole word, so "eng" finds no entry and falls through to
        // English.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    struct Entry {
        const char* code;
        LanguageType type;
    };
    static const Entry kTable[] = {
        {"en", LanguageType::English},   {"zh", LanguageType::Chinese},  {"fr", LanguageType::French},
        {"it", LanguageType::Italian},   {"de", LanguageType::German},   {"es", LanguageType::Spanish},
        {"ru", LanguageType::Russian},   {"ko", LanguageType::Korean},   {"ja", LanguageType::Japanese},
        {"hu", LanguageType::Hungarian}, {"pt", LanguageType::Portuguese}, {"ar", LanguageType::Arabic},
    };
    for (const Entry& e : kTable) {
        if (lang == e.code) return e.type;
    }
    return LanguageType::English;
}

}  // namespace engine
