#pragma once
// Numbered save records: one JSON value each, kept in the engine's key/value
// store under "save/SaveData<n>.dat" as compact JSON text ending in a line
// feed. Records are read on first use, changed in memory and written back by
// save(). Record numbers marked with addEncryptDataType are stored enciphered:
// {"256":"<Base64 of the AES-256-CBC cipher text of the compact text>"}.
// Main thread only; record contents and keys never reach the log.

#include <json/json.h>

#include <map>
#include <string>
#include <vector>

namespace Util {

class SaveData {
public:
    SaveData() = delete;

    // The record, read from the store on first use; null while the store
    // holds nothing for it. The pointer stays valid until the record is removed.
    static Json::Value* get(int no);
    static int getInt(int no, const char* key, int def);
    static std::string getString(int no, const char* key, const char* def);
    static Json::Value* getJson(int no, const char* key);

    // Setters change memory only; save() stores. Text that is not JSON sets null.
    static void set(int no, const Json::Value& value);
    static void set(int no, const std::string& text);
    static void set(int no, const char* text);
    // A missing record, or one that is not an object, becomes an object
    // holding only this member.
    static void setInt(int no, const char* key, int value);
    static void setString(int no, const char* key, const std::string& value);
    static void setString(int no, const char* key, const char* value);
    static void setJson(int no, const char* key, const Json::Value& value);
    static void setJson(int no, const char* key, const std::string& text);
    static void setJson(int no, const char* key, const char* text);

    // Writes every record held in memory and flushes the store. A record of an
    // enciphered type that cannot be enciphered is not written: the store keeps
    // what it held for it rather than a plain copy. False (logged) when any
    // record was not written or the store could not be flushed (a full disk):
    // the records stay in memory and the next save writes them again.
    static bool save();
    // no >= 1: empties the stored text of that record if it is held in memory
    // and forgets it; no <= 0: removeAll().
    static void remove(int no);
    // Empties every stored record, held in memory or not, and forgets them.
    static void removeAll();

    // The account id from record 12 or 1; copies the account into the other
    // record when only one holds it (and saves). False when neither does.
    static bool getAuthID(std::string& out);

    static void addEncryptDataType(int no);
    static bool isEncryptDataType(int no);
    static void addIgnoreCloudType(int no);
    static bool isIgnoreCloudType(int no);

    // The enciphered form of a record text; the text itself when it is empty
    // or cannot be enciphered.
    static std::string encryptJsonStr(const std::string& text, const char* member);
    // Replaces an enciphered form by its plain text; false (text unchanged)
    // when the text is not an enciphered form or does not decipher.
    static bool decryptJsonStrIfNecessary(std::string& text, const char* member);
    static bool decryptJsonStrIfNecessary(std::string& text);

    // "save/SaveData<no>.dat".
    static std::string storeKey(int no);

    // The cipher routine (AndroidCryptAES256 unless replaced; null restores it).
    using CryptFunction = int (*)(bool decrypt, const unsigned char* in, int inLength, unsigned char* out,
                                  int outCapacity, const unsigned char* password, int passwordLength);
    static void setCryptFunction(CryptFunction function);

private:
    static bool encipher(const std::string& text, const char* member, std::string& out);
    static Json::Value& objectRecord(int no);

    static std::map<int, Json::Value> dataTable;
    static std::vector<int> encryptDataTypeList;
    static std::vector<int> ignoreCloudTypeList;
};

}  // namespace Util

// AES-256-CBC through the platform library: deciphers (`decrypt`) or
// enciphers `in`, copies at most `outCapacity` bytes of the result to `out` and
// returns the result's full length; 0 when the library gives nothing.
int AndroidCryptAES256(bool decrypt, const unsigned char* in, int inLength, unsigned char* out, int outCapacity,
                       const unsigned char* password, int passwordLength);
