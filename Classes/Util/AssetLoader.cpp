/*
 * Brings the cached assets into line with a list from the server, one stage per `update` call. A
 * kick requests the list, the answer fills the shared container, and `update` then checks local
 * files, downloads the stale ones and indexes the archives. Transfer callbacks don't change the
 * step: they set `mTransfer`, which the download step polls. Checking and indexing are limited per
 * frame, so a long list is spread over many frames. Positions into the container's list persist
 * between frames, so the list must not be refilled while a stage is walking through it.
 */
#include "Util/AssetLoader.h"

#include <cctype>
#include <cstdio>

#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MasterData/MasterData.h"
#include "GUI/ErrorDialog.h"
#include "Util/FileManager.h"
#include "Util/JsonValue.h"
#include "Util/SaveData.h"
#include "Util/TextManager.h"
#include "Util/net/HttpManager.h"
#include "engine/base/Log.h"
#include "engine/crypto/MD5.h"
#include "engine/io/ZipFile.h"

namespace {

using Util::JsonValue;

// An unknown id gives an empty string, because building a `std::string` from null is undefined.
std::string text(const char* id) {
    const char* t = Util::TextManager::getInstance()->getText(id);
    return t ? t : "";
}

std::string lower(std::string s) {
    // The cast to unsigned char is needed because `tolower` is undefined for negative values other
    // than EOF.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool isSoundBank(const std::string& file) {
    for (const char* ext : {".acb", ".ACB", ".acf", ".ACF"}) {
        // Matches the extension anywhere in the path, in all lower or all upper case; ".Acb" is
        // not recognised.
        if (file.find(ext) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

AssetLoader* AssetLoader::create() {
    auto* loader = new AssetLoader();
    if (!loader->init()) {
        delete loader;
        return nullptr;
    }
    loader->autorelease();
    return loader;
}

AssetLoader::AssetLoader() : Singleton<AssetLoader>(this) {
    // An existing container is reused, index included. The loader's destructor doesn't delete it,
    // so a container made here outlives the loader.
    mpContainer = Singleton<AssetContainer>::mpInstance;
    if (!mpContainer) mpContainer = new AssetContainer();
}

// Takes this loader out of the mediator's receivers, since its list callback must not run on a
// destroyed object.
AssetLoader::~AssetLoader() { HTTPDataMediator::forgetReceiver(this); }

bool AssetLoader::init() {
    if (!engine::Layer::init()) return false;
    scheduleUpdate();
    return true;
}

bool AssetLoader::kickFirstDownload() {
    // The answer is signalled by `mbListArrived` rather than by the step, so one that arrives
    // before the step is set below isn't lost.
    getList();
    mStep = kStepWaitList;
    mStatusText = text("ENT_CHECK_LATEST_DATA");
    return true;
}

bool AssetLoader::kickAutoDownload() {
    // Refused once the loader has left idle, which keeps a second list from replacing the one
    // being worked on.
    if (mStep != kStepIdle) return false;
    return kickFirstDownload();
}

void AssetLoader::getList() {
    HTTPDataMediator::requestAssetsGetList(this, httpcallback_selector(AssetLoader::onListAnswer));
}

void AssetLoader::onListAnswer(void* result, int, const char*, void*) {
    // A missing result becomes a JSON null, which the parser handles as an answer without a
    // response.
    assetsGetListCallback(result ? *static_cast<Json::Value*>(result) : JsonValue::null());
}

void AssetLoader::assetsGetListCallback(const Json::Value& answer) {
    // Raised even for an unusable answer: the container is then empty and the waiting step ends
    // instead of waiting on.
    mbListArrived = true;
    mpContainer->clearAll();
    const Json::Value& response = JsonValue::member(JsonValue::at(JsonValue::member(answer, "actResult"), 0), "response");
    if (!response.isObject()) return;
    const Json::Value& assets = JsonValue::member(response, "assets");
    if (assets.isArray()) {
        for (const auto& item : assets) {
            AssetInfo info;
            info.file = JsonValue::getString(item, "file");
            info.hash = JsonValue::getString(item, "hash");
            info.size = JsonValue::getInt(item, "size");
            info.index = JsonValue::getInt(item, "index");
            info.service = JsonValue::getInt(item, "service");
            info.name = AssetContainer::bareName(info.file);
            // The name becomes a file in the asset cache and a save-record key.
            if (const char* why = Util::FileManager::checkFileName(info.name, false)) {
                engine::log("AssetLoader: listed file skipped: %s", why);
                continue;
            }
            // Kept outside the container's list, so the notices archive's hash survives
            // `clearAll`.
            if (info.name == AssetContainer::infoArchiveName()) AssetContainer::sInfoHash = info.hash;
            mpContainer->addAssetInfo(info);
        }
    }
    const Json::Value& domains = JsonValue::member(response, "domain");
    if (domains.isArray()) {
        for (const auto& host : domains) {
            std::string h = JsonValue::toString(host);
            // Entries that aren't strings, or are empty, are dropped so that they never take a
            // turn as a host.
            if (host.isString() && !h.empty()) mpContainer->addHost(h);
        }
    }
    engine::log("AssetLoader: %zu files listed on %zu hosts", mpContainer->getAssetList().size(),
                mpContainer->getHostList().size());
    // Stored versions stay as they are when the answer has none. The info version saved here goes
    // into the path built by `kickLocalizeZipDownload`.
    if (JsonValue::has(response, "version")) {
        const int version = JsonValue::getInt(response, "version");
        saveCurrentAssetVersion(version);
        saveCurrentInfoVersion(version);
    }
}

bool AssetLoader::getProgressText(std::string& status, std::string& count, std::string& size) {
    status = mStatusText;
    count = mCountText;
    size = mSizeText;
    return true;
}

float AssetLoader::getProgressPercent() {
    // Avoids a division by zero before the check has counted anything. With 12 files to download
    // and 3 arrived, the result is 25.
    if (mToDownload <= 0) return 0.f;
    int arrived = 0;
    for (const auto& info : mpContainer->getAssetList()) {
        if (info.downloaded) ++arrived;
    }
    return static_cast<float>(arrived) * 100.f / static_cast<float>(mToDownload);
}

void AssetLoader::clearTexts() {
    mStatusText.clear();
    mCountText.clear();
    mSizeText.clear();
}

void AssetLoader::setDownloadingText() {
    mStatusText = text("ENT_DOWNLOADING");
    // `mStarted` includes the file now in transfer, so the third of twelve shows as "3  / 12".
    mCountText = std::to_string(mStarted) + "  / " + std::to_string(mToDownload);
}

// "/Assets/5/a.zip" gives "a.zip"; a null path gives an empty name.
void AssetLoader::getOnlyFileName(const char* path, std::string& name) {
    if (!path) {
        name.clear();
        return;
    }
    std::string p = path[0] == '/' ? path + 1 : path;
    size_t slash = p.find_last_of('/');
    name = slash == std::string::npos ? p : p.substr(slash + 1);
}

// Finds a file's hash as cheaply as it can. Existence and size come first, then the hash saved
// from an earlier run, and only without one are the bytes read and hashed. A false result makes
// the check step mark the file for download.
bool AssetLoader::getFileHash(const char* file, std::string& hash, int size) {
    hash.clear();
    std::string name;
    getOnlyFileName(file, name);
    int localSize = 0;
    const bool cached = Util::FileManager::getFileSizeInCache(name.c_str(), localSize);
    if (!cached && !Util::FileManager::getFileSizeInResources(name.c_str(), localSize)) return false;
    // A listed size of 0 means no size to compare. The test stands ahead of the saved hash, so a
    // file of another length isn't accepted on its record alone.
    if (size > 0 && size != localSize) return false;
    std::string stored = Util::SaveData::getString(kHashRecord, name.c_str(), "");
    if (!stored.empty()) {
        hash = stored;
        return true;
    }
    unsigned long length = 0;
    unsigned char* bytes = Util::FileManager::loadFromCache(("Assets/" + name).c_str(), &length);
    if (!bytes) return false;
    hash = engine::md5Hex(bytes, length);
    // The loaded buffer belongs to this function and was allocated as an array.
    delete[] bytes;
    return true;
}

bool AssetLoader::getLocalFileHash(const char* file, std::string& hash) {
    std::string name;
    getOnlyFileName(file, name);
    unsigned long length = 0;
    unsigned char* bytes = Util::FileManager::loadInResourceForce(name.c_str(), &length);
    if (!bytes) return false;
    // Appends, unlike `getFileHash`, which clears first; pass an empty string to get the hash
    // alone.
    hash += engine::md5Hex(bytes, length);
    delete[] bytes;
    return true;
}

bool AssetLoader::checkHash(const char* a, const char* b) { return a && b && std::string(a) == b; }

bool AssetLoader::isFileExistInResouces(const char* file, int size) {
    std::string name;
    getOnlyFileName(file, name);
    int local = 0;
    return Util::FileManager::getFileSizeInResources(name.c_str(), local) && local == size;
}

// Adds each entry of a cached archive to the container's index. Sound banks are passed over
// because they are looked up as whole files through `getAcbFilePath`.
void AssetLoader::addFileList(const std::string& file) {
    if (isSoundBank(file)) return;
    const std::string archive = AssetContainer::bareName(file);
    // A non-null result is the reason the name was refused.
    if (Util::FileManager::checkFileName(archive, false)) return;
    std::unique_ptr<engine::ZipFile> zip = engine::ZipFile::open(Util::FileManager::assetCachePath(archive));
    if (!zip) {
        std::printf("could not read file global info\n");
        return;
    }
    for (const std::string& entry : zip->listEntries()) {
        // Entries with names over 256 characters are left out of the index.
        if (entry.size() > 256) continue;
        mpContainer->addArchiveEntry(entry, archive);
    }
}

void AssetLoader::downloadFile(const char* host, const char* file, int service) {
    // Set before the request goes out, because `downloadCallback` ignores any call that arrives
    // while no transfer is in flight.
    mTransfer = kTransferInFlight;
    // Timeouts are taken only from master data that already exists, and a value of 0 or less
    // leaves the current setting alone.
    if (DataBase::MasterData* master = DataBase::MasterData::existingMasterData()) {
        const int connect = master->mMasterValueArray.getRecordValueByID(475, true);
        const int read = master->mMasterValueArray.getRecordValueByID(476, true);
        if (connect > 0) Util::setHttpClientConnectTimeOutSec(connect);
        if (read > 0) Util::setHttpClientReadTimeOutSecForDownload(read);
    }
    Util::HttpManager* http = Util::HttpManager::getInstance();
    if (service == 1) {
        http->download2(host, this, httpcallback_selector(AssetLoader::downloadCallback), file, nullptr);
    } else {
        http->download(host, this, httpcallback_selector(AssetLoader::downloadCallback), file, nullptr);
    }
}

void AssetLoader::startDownload(unsigned hostPos) {
    const auto& hosts = mpContainer->getHostList();
    auto& list = mpContainer->assetList();
    // With no host or no file left the transfer fails at once, and the next `update` handles it
    // like any other failure.
    if (hosts.empty() || mDownloadPos >= list.size()) {
        mTransfer = kTransferFailed;
        return;
    }
    // Wraps around: with three hosts, position 3 becomes host 0.
    mHostPos = hostPos % hosts.size();
    mStoreFault.clear();
    const AssetInfo& info = list[mDownloadPos];
    engine::log("AssetLoader: downloading %s from %s", info.name.c_str(), hosts[mHostPos].c_str());
    downloadFile(hosts[mHostPos].c_str(), info.file.c_str(), info.service);
}

// Judges the stored file by size and then by MD5. The cheap size test spares hashing a truncated
// file, and a listed size of 0 skips it.
bool AssetLoader::verifyDownload(const AssetInfo& info) {
    int size = 0;
    if (!Util::FileManager::getFileSizeInCache(info.name.c_str(), size)) return false;
    if (info.size > 0 && size != info.size) return false;
    auto md5 = engine::md5HexOfFile(Util::FileManager::assetCachePath(info.name));
    // The listed hash is lowered because the computed one has lower-case digits; an unreadable
    // file yields no hash and fails.
    return md5 && *md5 == lower(info.hash);
}

// Looks only at the stored file, not at the callback's arguments, so a failed request and a
// damaged file take the same path to the next host.
void AssetLoader::downloadCallback(void*, int, const char*, void*) {
    auto& list = mpContainer->assetList();
    // A call with no transfer in flight, or with the position past the list, must not change an
    // entry.
    if (mTransfer != kTransferInFlight || mDownloadPos >= list.size()) return;
    AssetInfo& info = list[mDownloadPos];
    if (!verifyDownload(info)) {
        // A damaged or substituted file must not be taken as current.
        engine::log("AssetLoader: %s does not match its listing; trying the next host", info.name.c_str());
        Util::FileManager::removeInCache(info.name.c_str());
        // Copied before the error callback, which may already start the next host's transfer of
        // the same file.
        const std::string fault = Util::FileManager::storeFaultOf(info.name.c_str());
        downloadErrorCallback();
        // The last host's fault decides the dialog (the next host's start clears it).
        if (mTransfer == kTransferFailed) mStoreFault = fault;
        return;
    }
    info.state = 4;
    info.current = true;
    info.downloaded = true;
    mTransfer = kTransferFinished;
    // Lets a later run recognise this file without hashing it. The record is written out when the
    // download step ends or fails.
    Util::SaveData::setString(kHashRecord, info.name.c_str(), info.hash);
    engine::log("AssetLoader: %s stored and checked (%d bytes)", info.name.c_str(), info.size);
}

void AssetLoader::showStoreFault() {
    // Every host's file failed here alike: another try cannot succeed.
    const bool write = mStoreFault.rfind("write:", 0) == 0;
    // "write:a.zip" gives "a.zip". Without a colon `find` returns npos, and adding 1 wraps to 0,
    // so the whole text is shown.
    const std::string subject = mStoreFault.substr(mStoreFault.find(':') + 1);
    const char* id = write ? "DLT_ERR_ASSET_WRITE" : "DLT_ERR_ASSET_DECIPHER";
    engine::log("AssetLoader: %s %s; not retried", write ? "cannot write" : "cannot decipher", subject.c_str());
    if (ErrorDialog* dialog = ErrorDialog::create(id, this, nullptr, nullptr)) dialog->setText(text(id) + "\n" + subject);
}

// Moves to the next host until each has had one turn. With three hosts starting at 0, the first
// two failures start hosts 1 and 2, and the third ends the transfer as failed.
void AssetLoader::downloadErrorCallback() {
    if (mTransfer == kTransferFailed) return;
    ++mHostAttempts;
    const auto& hosts = mpContainer->getHostList();
    if (mHostAttempts < hosts.size()) {
        startDownload(mHostPos + 1);
    } else {
        mHostAttempts = 0;
        mTransfer = kTransferFailed;
        engine::log("AssetLoader: every host failed");
    }
}

bool AssetLoader::kickLocalizeZipDownload() {
    const int infoVersion = getCurrentInfoVersion();
    // Version 0 means none has been saved, so no path can be built.
    if (infoVersion == 0) return false;
    char path[128];
    std::snprintf(path, sizeof path, "/Assets/%d/ios/%s", infoVersion, AssetContainer::localizeArchiveName());
    const auto& hosts = mpContainer->getHostList();
    for (const auto& info : mpContainer->getAssetList()) {
        // The list serves to confirm that the archive is offered and to choose the download
        // method; the request itself goes to the first host only.
        if (info.name != AssetContainer::localizeArchiveName() || hosts.empty()) continue;
        Util::HttpManager* http = Util::HttpManager::getInstance();
        auto callback = httpcallback_selector(AssetLoader::localizeDownloadCallback);
        if (info.service != 0) {
            http->download2(hosts[0].c_str(), this, callback, path, nullptr);
        } else {
            http->download(hosts[0].c_str(), this, callback, path, nullptr);
        }
        return true;
    }
    return false;
}

void AssetLoader::localizeDownloadCallback(void*, int, const char*, void*) {
    mTransfer = kTransferFinished;
    HTTPDataMediator::resetInfoVersion();
}

// Runs at most one step per call. Steps that need more time return and continue next frame from
// the saved positions.
void AssetLoader::update(float) {
    auto& list = mpContainer->assetList();
    switch (mStep) {
        case kStepWaitList:
            if (!mbListArrived) return;
            mbListArrived = false;
            // Also the way out for an answer that couldn't be used; nothing is checked or indexed
            // then.
            if (list.empty()) {
                mStep = kStepFinished;
                return;
            }
            mCheckPos = 0;
            mStep = kStepCheckStart;
            mStatusText = text("ENT_CHECK_LOCAL_DATA");
            if (!Util::FileManager::isFolderExistInCache("Assets")) Util::FileManager::createCacheDir("Assets");
            return;
        case kStepCheckStart:
            mStep = kStepCheck;
            mCheckPos = 0;
            mStatusText = text("ENT_DATA_VERSION");
            return;
        case kStepCheck: {
            int checked = 0;
            while (mCheckPos < list.size() && checked < kChecksPerFrame) {
                AssetInfo& info = list[mCheckPos++];
                // Files already known to be current cost nothing and don't count towards the
                // frame's limit.
                if (info.state == 4) continue;
                ++checked;
                std::string hash;
                if (getFileHash(info.file.c_str(), hash, info.size) && hash == info.hash) {
                    info.state = 4;
                    info.current = true;
                    Util::SaveData::setString(kHashRecord, info.name.c_str(), hash);
                } else {
                    info.state = 1;
                }
            }
            // What follows runs once, in the frame that checks the last file.
            if (mCheckPos < list.size()) return;
            Util::SaveData::save();
            mToDownload = 0;
            mStarted = 0;
            for (const auto& info : list) {
                if (info.state == 1) ++mToDownload;
            }
            engine::log("AssetLoader: %zu files checked, %d to download", list.size(), mToDownload);
            // Indexing still runs when nothing is stale, because the index lives in memory and
            // must be built from the archives already cached.
            if (mToDownload == 0) {
                mStep = kStepIndex;
                mCheckPos = 0;
                mDownloadPos = 0;
                return;
            }
            // The version key shares a record with the file hashes. While it is empty the default
            // hashes are saved, and writing it keeps that from being repeated.
            if (Util::SaveData::getString(kHashRecord, kAppVersionKey, "").empty()) {
                saveDefaultHash();
                Util::SaveData::setString(kHashRecord, kAppVersionKey, kAppVersionNumberText);
            }
            mStep = kStepDownload;
            setDownloadingText();
            mDownloadPos = 0;
            return;
        }
        case kStepDownload: {
            // Only the received size is refreshed here; the callback ends the wait by changing
            // `mTransfer`.
            if (mTransfer == kTransferInFlight) {
                float received = 0.f, total = 0.f;
                Util::HttpManager::getInstance()->getDownloadProgressSize(received, total);
                mSizeText = std::to_string(static_cast<long long>(received));
                return;
            }
            if (mTransfer == kTransferFailed) {
                clearTexts();
                // Keeps the hashes of files that did arrive, so they needn't be fetched again
                // after a failure.
                Util::SaveData::save();
                // A store fault ends the loader in its stopped step, while a connection failure
                // opens a dialog that can lead to another try.
                if (!mStoreFault.empty()) {
                    showStoreFault();
                    mStep = kStepStopped;
                    return;
                }
                ErrorDialog::create("DLT_ERR_CNCT_FAILED", this, nullptr, nullptr);
                mStep = kStepFailedDialog;
                return;
            }
            // Starts from the last file, which is now in state 4 after a success, so the search
            // moves on by itself.
            unsigned pos = mDownloadPos;
            while (pos < list.size() && list[pos].state != 1) ++pos;
            if (pos < list.size()) {
                mDownloadPos = pos;
                // Attempts are counted per file, so each new file may try every host, beginning
                // with the first.
                mHostAttempts = 0;
                // Counts files, not attempts: neither another host nor a retry after the dialog
                // raises it.
                ++mStarted;
                setDownloadingText();
                startDownload(0);
                return;
            }
            mCheckPos = 0;
            mDownloadPos = 0;
            // Indexing waits until no file is left to download, so that it opens the new archives.
            mStep = kStepIndex;
            clearTexts();
            Util::SaveData::save();
            return;
        }
        case kStepFailedDialog:
            // Waits while the last button is 27; another value tries the same file again.
            if (ErrorDialog::sLastButton == 27) return;
            // Gives every host another turn, beginning with the one that failed last.
            mHostAttempts = 0;
            mTransfer = kTransferNone;
            mStep = kStepDownload;
            startDownload(mHostPos);
            return;
        case kStepIndex: {
            int indexed = 0;
            while (mCheckPos < list.size() && indexed < kIndexPerFrame) {
                // Archives are indexed in list order, so for an entry found in two of them the
                // earlier listed one wins.
                addFileList(list[mCheckPos++].file);
                ++indexed;
            }
            if (mCheckPos < list.size()) return;
            engine::log("AssetLoader: %zu archive entries indexed; finished", mpContainer->getIndexedCount());
            mCheckPos = 0;
            mStep = kStepFinished;
            clearTexts();
            return;
        }
        // Idle, finished and stopped have no work per frame.
        default:
            return;
    }
}
