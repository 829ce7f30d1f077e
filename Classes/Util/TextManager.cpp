/*
 * Keeps a map from text id to display text, filled from JSON tables. The file functions load the
 * bytes and pass them to the text functions, which parse them with readTextTable() and merge the
 * records into table_. The init functions drop the old texts first, while the add functions lay
 * new records over them. Lookups that fail go through missing(), which gives a blank and remembers
 * the ids it has logged.
 */
#include "Util/TextManager.h"

#include <cstdio>
#include <cstring>

#include "Util/JsonValue.h"
#include "Util/Resource.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

namespace Util {

namespace {

// A string literal, so the pointer handed out for a missing id stays valid when the table is
// released.
const char* const kBlank = " ";
// More distinct missing ids than this are not logged one by one.
constexpr std::size_t kMaxReportedMissing = 256;

void registerReset() {
    // Reads mpInstance when the reset runs, so it deletes the instance that is live then, which
    // need not be the one that registered it.
    engine::registerStateReset("Util::TextManager", [] { delete Singleton<TextManager>::mpInstance; });
}

// Text tables are packaged or downloaded files: every read is lenient.
bool parseJson(const char* begin, const char* end, Json::Value& out) {
    if (!begin || !end || end < begin) {
        out = Json::Value();
        return false;
    }
    return JsonValue::parse(begin, end, out);
}

}  // namespace

bool TextAsset::initWithJson(const Json::Value& record) {
    // Cleared first so that a reused asset keeps nothing of its last record. Only the id decides
    // the result: a record without a text still counts and shows as a space.
    clear();
    JsonValue::readString(record, "txtString", text);
    return JsonValue::readString(record, "tid", tid);
}

void TextAsset::clear() {
    tid = "0";
    text = " ";
}

bool readTextTable(const char* begin, const char* end, std::vector<TextRecord>& records) {
    records.clear();
    Json::Value root;
    if (!parseJson(begin, end, root)) return false;
    if (!JsonValue::isArray(root, "ParamArray")) return false;
    const Json::Value& array = JsonValue::getArray(root, "ParamArray");
    records.reserve(array.size());
    for (const Json::Value& element : array) {
        TextRecord record;
        record.hasTid = record.asset.initWithJson(element);
        records.push_back(std::move(record));
    }
    return true;
}

TextManager::TextManager() : Singleton<TextManager>(this) { registerReset(); }

TextManager::~TextManager() = default;

TextManager* TextManager::getInstance() {
    // The new pointer is not kept here because the constructor passes itself to the Singleton
    // base, which sets mpInstance.
    if (!mpInstance) new TextManager();
    return mpInstance;
}

const char* TextManager::getText(const char* id, bool) const {
    // Has to come before the lookup, as the std::string key cannot be built from null.
    if (!id) return nullptr;
    auto it = table_.find(id);
    return it == table_.end() ? missing(id) : it->second.text.c_str();
}

const char* TextManager::getText(const std::string& id, bool) const {
    auto it = table_.find(id);
    return it == table_.end() ? missing(id) : it->second.text.c_str();
}

// The insert is the last condition, so an id that misses while the table is empty is not
// remembered and can still be logged later. Once the set is full, new ids get the blank without a
// log line.
const char* TextManager::missing(const std::string& id) const {
    // Before a table is read every id misses: only a gap in a read table is news.
    if (!id.empty() && !table_.empty() && reportedMissing_.size() < kMaxReportedMissing && reportedMissing_.insert(id).second)
        engine::log("TextManager: text '%s' not found", id.c_str());
    return kBlank;
}

bool TextManager::isExist(const char* id) const { return id && table_.count(id) != 0; }

bool TextManager::initWithJsonFile(const char* name) {
    // Released before loading, so a failed load leaves an empty table; addWithJsonFile() keeps the
    // old texts in that case.
    releaseAll();
    Resource resource;
    if (!resource.load(name)) return false;
    return initWithJsonText(resource.getBytes(), resource.getBytes() + resource.getSize());
}

bool TextManager::addWithJsonFile(const char* name) {
    Resource resource;
    if (!resource.load(name)) return false;
    return addWithJsonText(resource.getBytes(), resource.getBytes() + resource.getSize());
}

bool TextManager::initWithJsonText(const char* begin, const char* end) {
    releaseAll();
    // This blank entry also makes the table non-empty, so if the parse below fails, later misses
    // are logged all the same.
    table_.emplace("NULL", TextAsset());
    return addWithJsonText(begin, end);
}

bool TextManager::initWithJsonText(const std::string& text) {
    return initWithJsonText(text.data(), text.data() + text.size());
}

bool TextManager::addWithJsonText(const char* begin, const char* end) {
    std::vector<TextRecord> records;
    // Parsed into a separate list first, so a table that cannot be read leaves the present texts
    // as they are.
    if (!readTextTable(begin, end, records)) return false;
    for (TextRecord& record : records) {
        // Without a text id a record cannot be looked up.
        if (!record.hasTid) continue;
        auto it = table_.find(record.asset.tid);
        if (it != table_.end()) {
            std::printf("TextAsset : Overwrite ID=%s\n", record.asset.tid.c_str());
            // The last record with an id wins, within one table and across added ones. Pointers
            // getText() gave for this id must not be used after this; those for other ids stay
            // valid, as map entries do not move.
            it->second = std::move(record.asset);
        } else {
            // Copied because the key and the asset's own tid both need the id, and the asset is
            // moved in the same call.
            std::string id = record.asset.tid;
            table_.emplace(std::move(id), std::move(record.asset));
        }
    }
    return true;
}

void TextManager::releaseAll() {
    table_.clear();
    reportedMissing_.clear();
}

bool TextManager::Setup(ResionCode code) {
    regionCode_ = code;
    return true;
}

}  // namespace Util
