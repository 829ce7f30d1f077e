#pragma once
// The secrets that ship inside the client: cipher key material, salts and the
// texts that archive passwords and download keys are made from. They live here
// and nowhere else, so that a build for another publisher changes one file.
// Changing a value makes data written with the old one unreadable (enciphered
// save records, downloaded archives and files). Never log any of them.

#include <array>
#include <map>
#include <string>
#include <vector>

namespace secrets {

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
