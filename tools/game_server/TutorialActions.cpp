// The development server's answers to the tutorial's requests. It keeps the
// step and flags "user/setTutorial" saves, and "user/getData" answers with
// them from then on; the gifts are taken as asked.

#include "DevGameServer.h"

#include "Util/JsonValue.h"

namespace devserver {

namespace {

// The food "user/ttAddFood" brings the player to.
constexpr int kTutorialFood = 1000;

}  // namespace

void DevGameServer::scriptTutorial() {
    // "user/setTutorial" {"tutorial", "tutorialFlag"}: both whole numbers, the step not negative.
    game_->scriptWith("user/setTutorial", [this](const Json::Value& request) {
        testkit::ActionScript script;
        const Json::Value& step = request.isObject() ? request["tutorial"] : Json::Value::nullSingleton();
        const Json::Value& flags = request.isObject() ? request["tutorialFlag"] : Json::Value::nullSingleton();
        if (!step.isInt() || step.asInt() < 0 || !flags.isUInt64()) {
            script.err = kBadRequestErr;
            return script;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        tutorial_.step = step.asInt();
        tutorial_.flags = flags.asUInt64();
        ++tutorial_.saves;
        return script;
    });
    // The money is added by the client at once; the server only takes note.
    game_->script("user/ttAddMoney", Json::Value(Json::objectValue));
    game_->scriptWith("user/ttAddFood", [this](const Json::Value&) {
        testkit::ActionScript script;
        {
            // The level-ups take their food from this.
            std::lock_guard<std::mutex> lock(mutex_);
            stockKept_ = true;
            foodKept_ = kTutorialFood;
        }
        script.answerMembers["playerinfo"]["foodCount"] = kTutorialFood;
        return script;
    });
    // The client fills the store itself.
    game_->script("user/ttFoodMax", Json::Value(Json::objectValue));
    game_->script("news/createDefenseReport", Json::Value(Json::objectValue));
}

DevGameServer::TutorialProgress DevGameServer::tutorialProgress() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tutorial_;
}

int DevGameServer::tutorialStepFor(const StartupSettings& settings, const TutorialProgress& kept) {
    if (kept.step >= 0) return kept.step;
    return settings.player == "new" ? 1 : settings.player == "tutorial" ? 5 : 0;
}

}  // namespace devserver
