#pragma once
// The secrets that ship inside the client: cipher key material, salts and the
// texts that archive passwords and download keys are made from. They live here
// and nowhere else, so that a build for another publisher changes one file.
// Changing a value makes data written with the old one unreadable (enciphered
// save records, downloaded archives and files). Never log any of them.
//
// The cipher keys are settings (docs/cipher-keys.md): an environment variable
// replaces each built-in value, which is the default, so files stored with
// it stay readable:
//   VORNHALL_SAVE_RECORD_KEY   32 hex digits (the 16 bytes of key material)
//   VORNHALL_CIPHER_SALT       16 hex digits (the 8-byte salt)
//   VORNHALL_ARCHIVE_PASSWORD  text (the archive password's source)
//   VORNHALL_DOWNLOAD_KEY      text (the download keys' source)
//   VORNHALL_SOUND_KEY         16 hex digits (the 64-bit sound key)

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace secrets {

// The cipher keys in one record.
struct CipherKeys {
    std::array<unsigned char, 16> saveRecordKeyMaterial{};
    std::array<unsigned char, 8> cipherSalt{};
    std::string archivePasswordText;
    std::string downloadKeyText;
    unsigned long long soundDecrypterKey = 0;
};

// The built-in values.
CipherKeys builtInCipherKeys();

// The built-in values with each setting `lookup` finds (by variable name;
// null: not set) in place of its own. False when a set value is malformed
// (a hex value of the wrong length or with other characters, an empty text),
// with the variable named in `error` (never the value); `keys` then holds
// the values read before it.
bool readCipherKeys(const std::function<const char*(const char*)>& lookup, CipherKeys& keys, std::string& error);

// Takes the settings from the environment as the keys from now on. False with
// the reason when one is malformed; the built-in values then stay. A program
// calls it at its start, before any other thread may use a key; without the
// call the keys are read from the environment at their first use (a
// malformed setting then gives the built-in values).
bool loadCipherKeySettings(std::string& error);

// The save-record password is the MD5 digest of these 16 bytes.
const std::array<unsigned char, 16>& saveRecordKeyMaterial();

// The 8-byte salt with which the platform library derives its AES-256-CBC key
// and IV from a password (EVP_BytesToKey).
const std::array<unsigned char, 8>& cipherSalt();

// The password of downloaded archives is the MD5 (32 lower-case hex digits) of
// this text.
const char* archivePasswordText();

// Mixed with a file's name and listed size into the AES-256 key of an
// enciphered download; the asset hosts encipher with the same rule.
const char* downloadKeyText();

// The key of enciphered sound data; the banks are enciphered with the same value.
unsigned long long soundDecrypterKey();

// The device UUID the client reports (with its dashes; readers drop them).
const char* deviceUuidText();

// The game server's host ("name" or "name:port"), a build setting of the deployment.
const char* gameServerHost();

// The social-sharing SDK's credentials by the SDK's platform type (decimal
// text: "1" microblog, "997" messenger, "998" QQ), each a table of keys
// ("app_key", "app_id", "app_secret", "redirect_uri"). A deployment fills it
// in; this build ships none, and the sharing SDK is then left unconfigured.
using SharingCredentials = std::map<std::string, std::map<std::string, std::string>>;
const SharingCredentials& sharingCredentials();

// The URL schemes of the maker's partner apps that the client may open (lower
// case, without ":"), a setting of the deployment.
const std::vector<std::string>& partnerUrlSchemes();

// The application's own URL scheme (lower case, without ":"): the only one
// whose launches the town acts on. A setting of the deployment.
const char* appUrlScheme();

}  // namespace secrets
