/*
 * Keeps numbered JSON records in a memory table in front of the engine's key/value store. A getter
 * pulls a record in through get, setters change the table through objectRecord or set, and save
 * turns the whole table back into text. Numbers on the encrypt list pass through encipher on the
 * way out and decryptJsonStrIfNecessary on the way in, both using the one replaceable cipher
 * routine. A number therefore has to be put on that list before its record is first read or saved.
 * The tables are static and shared by all callers, without locking.
 */
#include "Util/SaveData.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Util/JsonValue.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/MD5.h"
#include "engine/io/UserDefault.h"
#include "libs/LibPlatformMisc/PlatformMisc.h"
#include "libs/LibPlatformMisc/Secrets.h"

namespace Util {

// get hands out pointers into this map. Adding other records does not move a map's elements, so
// those pointers survive until their own record is erased or the table is cleared.
std::map<int, Json::Value> SaveData::dataTable;
std::vector<int> SaveData::encryptDataTypeList;
std::vector<int> SaveData::ignoreCloudTypeList;

namespace {

// The member name that marks an enciphered record; writing and reading must agree on it, or stored
// records would be taken for plain ones.
const char* const kCipherMember = "256";
SaveData::CryptFunction gCrypt = &AndroidCryptAES256;
// Stays true after a reset, which keeps SAVEDATA_FIRST_USE from registering the same reset twice.
bool gResetRegistered = false;

bool parseJson(const std::string& text, Json::Value& out) { return JsonValue::parse(text, out); }

// The compact text the store holds: no spaces, one line feed at the end.
std::string compactText(const Json::Value& value) { return JsonValue::toCompactString(value, true); }

// The member of a record, or null when the record is not an object or lacks it.
Json::Value* member(Json::Value* record, const char* key) {
    if (!record || !key || !JsonValue::has(*record, key)) return nullptr;
    // The const_cast only undoes the const added by the lookup; the record came in as a mutable
    // pointer, so callers may change the member in place.
    return const_cast<Json::Value*>(&JsonValue::member(*record, key));
}

bool contains(const std::vector<int>& list, int no) { return std::find(list.begin(), list.end(), no) != list.end(); }

// The save-record password: the MD5 digest of the built-in key material.
const engine::Md5Digest& password() {
    // Computed on the first call and kept, since each enciphering and deciphering needs it.
    static const engine::Md5Digest digest =
        engine::md5(secrets::saveRecordKeyMaterial().data(), secrets::saveRecordKeyMaterial().size());
    return digest;
}

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

}  // namespace

// Every entry point passes here, so the tables are reset with the rest of the
// process state from their first use on.
#define SAVEDATA_FIRST_USE()                                                        \
    do {                                                                            \
        if (!gResetRegistered) {                                                    \
            gResetRegistered = true;                                                \
            engine::registerStateReset("Util::SaveData", [] {                       \
                SaveData::dataTable.clear();                                        \
                SaveData::encryptDataTypeList.clear();                              \
                SaveData::ignoreCloudTypeList.clear();                              \
                gCrypt = &AndroidCryptAES256;                                       \
            });                                                                     \
        }                                                                           \
    } while (0)

std::string SaveData::storeKey(int no) {
    // The longest int, -2147483648, takes 11 characters, so the key needs at most 29 bytes with
    // its end mark.
    char key[40];
    std::snprintf(key, sizeof key, "save/SaveData%d.dat", no);
    return key;
}

Json::Value* SaveData::get(int no) {
    SAVEDATA_FIRST_USE();
    auto it = dataTable.find(no);
    if (it != dataTable.end()) return &it->second;
    std::string text = store()->getStringForKey(storeKey(no), std::string());
    // Empty text stands for no record, which is how remove and removeAll delete without erasing
    // the key. Nothing is cached here, so the next call asks the store again.
    if (text.empty()) return nullptr;
    // Has to come before parsing, or the wrapper object itself would become the record.
    if (isEncryptDataType(no)) decryptJsonStrIfNecessary(text, kCipherMember);
    Json::Value value;
    parseJson(text, value);
    // The record enters the table even when its text did not parse, so the store is read once per
    // record, not on each getter call.
    return &dataTable.emplace(no, std::move(value)).first->second;
}

int SaveData::getInt(int no, const char* key, int def) {
    const Json::Value* value = member(get(no), key);
    // A member of another type yields the default instead of being converted: "5" stored as a
    // string is not read as 5.
    return value && value->isInt() ? value->asInt() : def;
}

std::string SaveData::getString(int no, const char* key, const char* def) {
    const Json::Value* value = member(get(no), key);
    if (value && value->isString()) return value->asString();
    return def ? std::string(def) : std::string();
}

Json::Value* SaveData::getJson(int no, const char* key) { return member(get(no), key); }

void SaveData::set(int no, const Json::Value& value) {
    SAVEDATA_FIRST_USE();
    // Replaces the record without reading the store first; assigning to an existing element keeps
    // earlier pointers from get valid, though they now see the new value.
    dataTable[no] = value;
}

void SaveData::set(int no, const std::string& text) {
    Json::Value value;
    parseJson(text, value);
    set(no, value);
}

void SaveData::set(int no, const char* text) { set(no, std::string(text ? text : "")); }

Json::Value& SaveData::objectRecord(int no) {
    Json::Value* record = get(no);
    // The subscript creates a JSON null under this number, which the check below turns into an
    // object.
    if (!record) record = &dataTable[no];
    // Setting a member of an array or a scalar would throw inside jsoncpp; the
    // writer wants an object record, so it gets one.
    if (!record->isObject()) *record = Json::Value(Json::objectValue);
    return *record;
}

void SaveData::setInt(int no, const char* key, int value) {
    // A null key changes nothing and does not create the record either.
    if (key) objectRecord(no)[key] = value;
}

void SaveData::setString(int no, const char* key, const std::string& value) {
    if (key) objectRecord(no)[key] = value;
}

void SaveData::setString(int no, const char* key, const char* value) {
    setString(no, key, std::string(value ? value : ""));
}

void SaveData::setJson(int no, const char* key, const Json::Value& value) {
    if (key) objectRecord(no)[key] = value;
}

void SaveData::setJson(int no, const char* key, const std::string& text) {
    Json::Value value;
    parseJson(text, value);
    setJson(no, key, value);
}

void SaveData::setJson(int no, const char* key, const char* text) { setJson(no, key, std::string(text ? text : "")); }

bool SaveData::save() {
    SAVEDATA_FIRST_USE();
    // Turns false when a record is skipped, yet the loop goes on, so one record that fails to
    // encipher does not hold back the others.
    bool whole = true;
    for (const auto& [no, value] : dataTable) {
        std::string text = compactText(value);
        if (isEncryptDataType(no)) {
            std::string enciphered;
            if (!encipher(text, kCipherMember, enciphered)) {
                // A plain copy would leak what the cipher is there to hide.
                engine::log("SaveData: record %d could not be enciphered; its stored text is kept", no);
                whole = false;
                continue;
            }
            text = std::move(enciphered);
        }
        store()->setStringForKey(storeKey(no), text);
    }
    // The values set above are flushed once for the whole table; a failed flush outranks the
    // per-record result.
    if (!store()->flush()) {
        engine::log("SaveData: the records could not be stored");
        return false;
    }
    return whole;
}

void SaveData::remove(int no) {
    SAVEDATA_FIRST_USE();
    if (no <= 0) {
        removeAll();
        return;
    }
    auto it = dataTable.find(no);
    if (it == dataTable.end()) return;
    // Written as empty text, which get reads as no record; the table entry goes last because it is
    // no longer needed once the store is up to date.
    store()->setStringForKey(storeKey(no), std::string());
    store()->flush();
    dataTable.erase(it);
}

void SaveData::removeAll() {
    SAVEDATA_FIRST_USE();
    // Every stored record, loaded or not: a record never read this run is
    // still the account's.
    const std::string prefix = "save/SaveData";
    for (const std::string& key : store()->getKeysWithPrefix(prefix))
        if (!store()->getStringForKey(key, std::string()).empty()) store()->setStringForKey(key, std::string());
    // Covers records that exist only in memory as well, whose keys the prefix search need not
    // find.
    for (const auto& entry : dataTable) store()->setStringForKey(storeKey(entry.first), std::string());
    store()->flush();
    dataTable.clear();
}

// Record 12 wins when both records hold an id, and nothing is copied then, even if the two ids
// differ.
bool SaveData::getAuthID(std::string& out) {
    std::string id12 = getString(12, "AUI", "");
    std::string id1 = getString(1, "AUI", "");
    auto copyAccount = [](int from, int to) {
        std::string name = getString(from, "UNM", "");
        int level = getInt(from, "CLV", 0);
        setString(to, "AUI", getString(from, "AUI", ""));
        setString(to, "UNM", name.empty() ? "???" : name);
        setInt(to, "CLV", level == 0 ? 1 : level);
        save();
    };
    if (!id12.empty()) {
        out = id12;
        if (id1.empty()) copyAccount(12, 1);
        return true;
    }
    if (!id1.empty()) {
        out = id1;
        // No check is needed here: this point is reached only when record 12 has no id.
        copyAccount(1, 12);
        return true;
    }
    return false;
}

void SaveData::addEncryptDataType(int no) {
    SAVEDATA_FIRST_USE();
    // Kept free of duplicates, so repeated registration does not lengthen the list that
    // isEncryptDataType searches.
    if (!contains(encryptDataTypeList, no)) encryptDataTypeList.push_back(no);
}

bool SaveData::isEncryptDataType(int no) { return contains(encryptDataTypeList, no); }

void SaveData::addIgnoreCloudType(int no) {
    SAVEDATA_FIRST_USE();
    if (!contains(ignoreCloudTypeList, no)) ignoreCloudTypeList.push_back(no);
}

bool SaveData::isIgnoreCloudType(int no) { return contains(ignoreCloudTypeList, no); }

// Cipher bytes are wrapped as Base64 because JSON text cannot carry arbitrary bytes. out is
// assigned only on success, which lets save and encryptJsonStr tell a failure from a result.
bool SaveData::encipher(const std::string& text, const char* memberName, std::string& out) {
    if (text.empty() || !memberName || text.size() > static_cast<size_t>(INT32_MAX - 16)) return false;
    // Leaves room for one more 16-byte AES block: standard padding turns 20 bytes into 32 and 32
    // into 48. The size limit above keeps this sum within an int.
    const int capacity = static_cast<int>(text.size()) + 16;
    std::vector<unsigned char> cipher(static_cast<size_t>(capacity));
    int length = gCrypt(false, reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()),
                        cipher.data(), capacity, password().data(), static_cast<int>(password().size()));
    // More than the room given means the copy was cut short: not a cipher text.
    if (length <= 0 || length > capacity) return false;
    std::string encoded = engine::base64Encode(cipher.data(), static_cast<size_t>(length));
    if (encoded.empty()) return false;
    Json::Value wrapper(Json::objectValue);
    wrapper[memberName] = encoded;
    out = compactText(wrapper);
    return true;
}

std::string SaveData::encryptJsonStr(const std::string& text, const char* memberName) {
    std::string out;
    // Falls back to the plain text without a signal; save calls encipher directly because it has
    // to notice the failure.
    return encipher(text, memberName, out) ? out : text;
}

// A text counts as enciphered only when it is a JSON object with a string under memberName. Plain
// records return false and are read as they are, so a record stored before its number was marked
// still loads, and the next save enciphers it.
bool SaveData::decryptJsonStrIfNecessary(std::string& text, const char* memberName) {
    Json::Value parsed;
    if (!memberName || !parseJson(text, parsed)) return false;
    const Json::Value* wrapped = member(&parsed, memberName);
    if (!wrapped || !wrapped->isString()) return false;
    auto cipher = engine::base64Decode(wrapped->asString());
    if (!cipher || cipher->empty() || cipher->size() > static_cast<size_t>(INT32_MAX)) return false;
    // Removing padding only shortens the data, so the cipher's own size is room enough for the
    // plain text.
    const int capacity = static_cast<int>(cipher->size());
    std::vector<unsigned char> plain(cipher->size());
    int length = gCrypt(true, cipher->data(), capacity, plain.data(), capacity, password().data(),
                        static_cast<int>(password().size()));
    if (length <= 0 || length > capacity) return false;
    // The only write to text, placed after all checks, so each failure above leaves the caller's
    // string as it was.
    text.assign(reinterpret_cast<const char*>(plain.data()), static_cast<size_t>(length));
    return true;
}

bool SaveData::decryptJsonStrIfNecessary(std::string& text) { return decryptJsonStrIfNecessary(text, kCipherMember); }

void SaveData::setCryptFunction(CryptFunction function) {
    SAVEDATA_FIRST_USE();
    gCrypt = function ? function : &AndroidCryptAES256;
}

}  // namespace Util

int AndroidCryptAES256(bool decrypt, const unsigned char* in, int inLength, unsigned char* out, int outCapacity,
                       const unsigned char* password, int passwordLength) {
    int length = 0;
    unsigned char* result =
        decrypt ? libplatformmisc::decryptAES256CBC(in, inLength, password, passwordLength, &length)
                : libplatformmisc::encryptAES256CBC(in, inLength, password, passwordLength, &length);
    if (!result) return 0;
    // A short buffer gets only the start of the result. The full length is still returned, so a
    // caller detects the cut by comparing it with its capacity, as encipher does.
    if (out && outCapacity > 0) std::memcpy(out, result, static_cast<size_t>(std::min(length, outCapacity)));
    // The library's buffer is released with free, so it must not be handed out or deleted; the
    // caller keeps only the copy.
    std::free(result);
    return length;
}
