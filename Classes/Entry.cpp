#include "Entry.h"

#include "CastleTown/MasterData/MasterData.h"
#include "Util/AssetLoader.h"
#include "Util/TextManager.h"
#include "Util/net/HttpManager.h"
#include "GUI/ErrorDialog.h"
#include "engine/base/Log.h"
#include "engine/render/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "libs/LibPlatformMisc/Secrets.h"

std::string Entry::sGameServerHost;

engine::Scene* Entry::scene() {
    engine::Scene* scene = engine::Scene::create();
    Entry* layer = Entry::create();
    if (!scene || !layer) return nullptr;
    scene->setName("Entry");
    scene->addChild(layer);
    return scene;
}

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
    HTTPDataMediator::clearResultDelegate(this);
    if (mpProgressLabel) mpProgressLabel->release();
}

void Entry::loadStartupDialogs() {
    // The dialogs the download may need (connection failed, new assets) are
    // shown before the master data is loaded: their records and texts come
    // from the packaged tables.
    DataBase::MasterDialogArray& dialogs = DataBase::MasterData::sharedMasterData()->mMasterDialogArray;
    if (!dialogs.getRecord("DLT_ERR_CNCT_FAILED", false)) dialogs.initWithJsonFile("MasterDialog.json");
    Util::TextManager* texts = Util::TextManager::getInstance();
    if (!texts->isExist("DLT_ERR_CNCT_FAILED")) texts->addWithJsonFile("sys_chs.json");
}

bool Entry::init() {
    if (!engine::Layer::init()) return false;
    loadStartupDialogs();
    HTTPDataMediator::setResultDelegate(this);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    mpProgressLabel = engine::LabelTTF::create("", "Thonburi", 28.f);
    if (mpProgressLabel) {
        mpProgressLabel->retain();
        mpProgressLabel->setPosition(engine::Point(win.width / 2.f, win.height / 4.f));
        addChild(mpProgressLabel);
    }
    scheduleUpdate();
    return true;
}

std::string Entry::getGameServerHost() {
    return sGameServerHost.empty() ? std::string(secrets::gameServerHost()) : sGameServerHost;
}

AssetLoader* Entry::loader() const { return Singleton<AssetLoader>::mpInstance; }

void Entry::showProgress() {
    if (!mpProgressLabel) return;
    std::string status, count, size;
    if (AssetLoader* l = loader()) l->getProgressText(status, count, size);
    std::string text = status;
    if (!count.empty()) text += "  " + count;
    if (text != mpProgressLabel->getString()) mpProgressLabel->setString(text);
}

void Entry::update(float) {
    switch (mStep) {
        case kStepSetDomain:
            Util::HttpManager::getInstance()->setDomain(getGameServerHost());
            engine::log("Entry: game server %s", getGameServerHost().c_str());
            mStep = kStepStartDownload;
            return;
        case kStepStartDownload: {
            AssetLoader* l = loader();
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
            mProgress = l->getProgressPercent() * 0.5f;
            showProgress();
            if (l->getStep() != AssetLoader::kStepFinished) return;
            if (mbAssetVersionChanged) {
                ErrorDialog::create("DLT_ERR_ASSET_VERSION", this, this,
                                    dialogbutton_selector(Entry::assetBundleErrDialogCallback));
                unscheduleUpdate();
                return;
            }
            HTTPDataMediator::msbRequireAssetDownload = false;
            engine::log("Entry: assets ready");
            mStep = kStepLoaded;
            return;
        }
        default:
            return;
    }
}

void Entry::onResultAssetBundleVersion() {
    if (mStep <= 22) return;
    if (mStep == kStepStartDownload || mStep == kStepWaitDownload) {
        mbAssetVersionChanged = true;
        return;
    }
    ErrorDialog::create("DLT_ERR_ASSET_VERSION", this, this,
                        dialogbutton_selector(Entry::assetBundleErrDialogCallback));
    unscheduleUpdate();
}

void Entry::assetBundleErrDialogCallback(UIDialogBase::EDialogButton) {
    engine::Scene* next = Entry::scene();
    if (next) engine::Director::getInstance()->replaceScene(next);
}

void Entry::onDownloadErrRetryMax(EPhpErrCode) {
    if (AssetLoader* l = loader()) l->downloadErrorCallback();
}

void Entry::onErrRetryMax(EPhpErrCode code) {
    AssetLoader* l = loader();
    // Enciphered downloads come back as plain transfers when they fail.
    if (l && l->getStep() == AssetLoader::kStepDownload && l->getTransfer() == AssetLoader::kTransferInFlight) {
        l->downloadErrorCallback();
        return;
    }
    engine::log("Entry: the game server did not answer (%d)", code);
}
