#pragma once
// The start-up scene's layer, as far as the launch and the asset download
// go: it points the HTTP manager at the game server, then runs the asset
// download (creating the loader when none exists) and waits for it to
// finish, as the API client's result delegate. The rest of the start-up
// (sign-in, log-in, loading, hand-over) continues from its last step.

#include <string>

#include "CastleTown/HTTPDataMediator.h"
#include "GUI/UIDialogBase.h"
#include "engine/scene/Layer.h"

namespace engine {
class LabelTTF;
class Scene;
}  // namespace engine

class AssetLoader;

class Entry : public engine::Layer, public HTTPDataMediator::ResultDelegate {
public:
    enum Step {
        kStepSetDomain = 8,
        kStepStartDownload = 27,
        kStepWaitDownload = 28,
        kStepLoaded = 29,
    };

    // A new scene holding one Entry layer; null when it cannot be made.
    static engine::Scene* scene();
    static Entry* create();
    ~Entry() override;

    bool init() override;
    void update(float dt) override;

    // The game server's host: the built-in one unless the command line chose another.
    static std::string getGameServerHost();
    // The packaged dialog records and system texts, unless loaded already.
    static void loadStartupDialogs();
    static void setGameServerHost(const std::string& host) { sGameServerHost = host; }

    int getStep() const { return mStep; }
    float getProgress() const { return mProgress; }
    bool isAssetVersionChanged() const { return mbAssetVersionChanged; }

    void onErrRetryMax(EPhpErrCode code) override;
    void onResultMaintenance() override {}
    void onResultBattleMaintenance() override {}
    void onResultAppVersion() override {}
    void onResultAssetBundleVersion() override;
    void onDownloadErrRetryMax(EPhpErrCode code) override;

    void assetBundleErrDialogCallback(UIDialogBase::EDialogButton button);

protected:
    Entry() = default;

private:
    AssetLoader* loader() const;
    void showProgress();

    int mStep = kStepSetDomain;
    float mProgress = 0.f;
    bool mbAssetVersionChanged = false;
    int mTextMode = 0;
    engine::LabelTTF* mpProgressLabel = nullptr;
    static std::string sGameServerHost;
};
