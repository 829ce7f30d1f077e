#pragma once
// The asset download of the start-up scene: asks for the asset list, checks
// each listed file against the asset cache (10 a frame), downloads what is
// missing or stale one file at a time with fail-over from host to host,
// checks every download's size and MD5 before it counts, and indexes the
// downloaded archives (5 a frame). The start-up scene waits for step 8.

#include <json/json.h>

#include <string>

#include "Util/AssetContainer.h"
#include "Util/Singleton.h"
#include "engine/scene/Layer.h"

class AssetLoader : public engine::Layer, public Singleton<AssetLoader> {
public:
    enum Step {
        kStepIdle = 0,
        kStepWaitList = 1,
        kStepCheckStart = 3,
        kStepCheck = 4,
        kStepDownload = 5,
        kStepFailedDialog = 6,
        kStepIndex = 7,
        kStepFinished = 8,
        // A download this device cannot store (a path it cannot write, a
        // file this build cannot decipher): said once, never retried.
        kStepStopped = 9,
    };
    enum Transfer { kTransferNone = 0, kTransferInFlight = 1, kTransferFailed = 2, kTransferFinished = 3 };

    static constexpr int kHashRecord = 13;
    static constexpr int kChecksPerFrame = 10;
    static constexpr int kIndexPerFrame = 5;
    static constexpr const char* kAppVersionKey = "APPVER";
    static constexpr const char* kAppVersionNumberText = "3080000";

    // On the current container (made when none exists).
    static AssetLoader* create();
    AssetLoader();
    ~AssetLoader() override;

    bool init() override;
    void update(float dt) override;

    bool kickFirstDownload();
    bool kickAutoDownload();
    void getList();
    void assetsGetListCallback(const Json::Value& answer);

    bool getProgressText(std::string& status, std::string& count, std::string& size);
    // The share of the files to download that have arrived, in percent.
    float getProgressPercent();

    void downloadFile(const char* host, const char* file, int service);
    // The HTTP manager gave up on the current download: the next host.
    void downloadErrorCallback();
    bool getFileHash(const char* file, std::string& hash, int size);
    void addFileList(const std::string& file);
    static void getOnlyFileName(const char* path, std::string& name);
    void setDownloadingText();
    bool kickLocalizeZipDownload();
    bool getLocalFileHash(const char* file, std::string& hash);
    static bool checkHash(const char* a, const char* b);
    bool isFileExistInResouces(const char* file, int size);
    void saveDefaultHash() {}

    int getStep() const { return mStep; }
    int getTransfer() const { return mTransfer; }
    int getToDownloadCount() const { return mToDownload; }
    int getStartedCount() const { return mStarted; }
    unsigned getHostPosition() const { return mHostPos; }

    // Completions of the HTTP manager.
    void onListAnswer(void* result, int length, const char* tag, void* userData);
    void downloadCallback(void* result, int length, const char* tag, void* userData);
    void localizeDownloadCallback(void* result, int length, const char* tag, void* userData);

private:
    // Whether the cached file of the entry has the listed size and MD5.
    bool verifyDownload(const AssetInfo& info);
    void startDownload(unsigned hostPos);
    // The dialog of mStoreFault: what cannot be written or deciphered.
    void showStoreFault();
    void clearTexts();

    int mStep = kStepIdle;
    bool mbListArrived = false;
    int mToDownload = 0;
    int mStarted = 0;
    unsigned mCheckPos = 0;
    unsigned mDownloadPos = 0;
    unsigned mHostPos = 0;
    int mTransfer = kTransferNone;
    unsigned mHostAttempts = 0;
    // Why the current file's last download was not stored, when the fault is
    // this device's own (FileManager::storeFaultOf); empty otherwise.
    std::string mStoreFault;
    std::string mStatusText;
    std::string mCountText;
    std::string mSizeText;
    AssetContainer* mpContainer = nullptr;
};
