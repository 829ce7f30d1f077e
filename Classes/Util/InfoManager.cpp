/*
 * Turns the records of a notice file into a list of notices and keeps each record reachable by a
 * generated key. Loading a file drops the old state, stores the records in a map while noting
 * their order, then walks that order to cut the list at the end marks. The text loaders stop after
 * storing, so parseText has to follow them before the list holds anything. Three singletons share
 * this code, each with its own key format.
 */
#include "Util/InfoManager.h"

#include <cstdio>

#include "Util/Resource.h"
#include "engine/base/ResetRegistry.h"

namespace Util {

bool InfoManagerBase::initWithJsonFile(const char* name) {
    releaseAll();
    Resource resource;
    if (!resource.load(name)) return false;
    if (!initWithJsonText(resource.getBytes(), resource.getBytes() + resource.getSize())) return false;
    parseText();
    return true;
}

std::string InfoManagerBase::keyAt(int position) const {
    char key[48];
    std::snprintf(key, sizeof key, keyFormat_, position);
    return key;
}

// The old records go before the new text is read, so a failed read leaves the "NULL" entry alone
// in the table.
bool InfoManagerBase::initWithJsonText(const char* begin, const char* end) {
    releaseAll();
    table_.emplace("NULL", TextAsset());
    std::vector<TextRecord> records;
    if (!readTextTable(begin, end, records)) return false;
    fileOrder_.reserve(records.size());
    int position = 0;
    for (TextRecord& record : records) {
        auto it = table_.insert_or_assign(keyAt(position++), std::move(record.asset)).first;
        // Map nodes do not move when the map grows, so these pointers hold until table_ is
        // cleared.
        fileOrder_.push_back(&it->second);
    }
    return true;
}

bool InfoManagerBase::initWithJsonText(const std::string& text) {
    return initWithJsonText(text.data(), text.data() + text.size());
}

void InfoManagerBase::parseText() {
    notices_.clear();
    INFO_DATA current;
    // File order, which the zero-padded keys also give up to 100,000 records.
    for (const TextAsset* record : fileOrder_) {
        // Tested before the end mark: a record with id "0" closes no notice even when its text
        // contains "<end>".
        if (record->tid == "0") continue;
        if (record->text.find("<end>") == std::string::npos) {
            current.texts.push_back(record->text);
            current.tids.push_back(record->tid);
        } else {
            // The marking record is not added itself. Texts A, B, "<end>", C give one notice of A
            // and B; two marks in a row give an empty notice.
            notices_.push_back(std::move(current));
            current = INFO_DATA();
        }
    }
}

void InfoManagerBase::releaseAll() {
    // Cleared first because its pointers lead into table_.
    fileOrder_.clear();
    table_.clear();
    notices_.clear();
}

// The pointer leads into the stored record, so it ends with the next load or releaseAll.
const char* InfoManagerBase::getText(const char* key, bool) const {
    if (!key) return nullptr;
    auto it = table_.find(key);
    return it == table_.end() ? " " : it->second.text.c_str();
}

// Notice files hold no time units; those are the text table's.
namespace {
const char* timeText(const char* id) {
    TextManager* texts = Singleton<TextManager>::mpInstance;
    return texts ? texts->getText(id) : " ";
}
}  // namespace

const char* InfoManagerBase::getTimeTextDay() const { return timeText("TIME_DAY"); }
const char* InfoManagerBase::getTimeTextHour() const { return timeText("TIME_HOUR"); }
const char* InfoManagerBase::getTimeTextMinute() const { return timeText("TIME_MINUTE"); }
const char* InfoManagerBase::getTimeTextSec() const { return timeText("TIME_SEC"); }

bool InfoManagerBase::Setup(ResionCode code) {
    regionCode_ = code;
    return true;
}

namespace {
template <class T>
T* liveOrNew() {
    // The constructor passes itself to its Singleton base, so the new address is not kept here.
    if (!Singleton<T>::mpInstance) new T();
    return Singleton<T>::mpInstance;
}
}  // namespace

InfoManager::InfoManager() : InfoManagerBase("info_%05d"), Singleton<InfoManager>(this) {
    engine::registerStateReset("Util::InfoManager", [] { delete Singleton<InfoManager>::mpInstance; });
}
InfoManager* InfoManager::getInstance() { return liveOrNew<InfoManager>(); }

UpdateInfoManager::UpdateInfoManager() : InfoManagerBase("update_info_%05d"), Singleton<UpdateInfoManager>(this) {
    engine::registerStateReset("Util::UpdateInfoManager", [] { delete Singleton<UpdateInfoManager>::mpInstance; });
}
UpdateInfoManager* UpdateInfoManager::getInstance() { return liveOrNew<UpdateInfoManager>(); }

CampaignInfoManager::CampaignInfoManager()
    : InfoManagerBase("campain_info_%05d"), Singleton<CampaignInfoManager>(this) {
    engine::registerStateReset("Util::CampaignInfoManager",
                               [] { delete Singleton<CampaignInfoManager>::mpInstance; });
}
CampaignInfoManager* CampaignInfoManager::getInstance() {
    return liveOrNew<CampaignInfoManager>();
}

}  // namespace Util
