#include "libs/LibPlatformMisc/Secrets.h"

namespace secrets {

namespace {
constexpr std::array<unsigned char, 16> kSaveRecordKeyMaterial = {
    0x56, 0x68, 0x2d, 0x53, 0x61, 0x76, 0x65, 0x52, 0xa7, 0x19, 0xe4, 0x3c, 0x0b, 0x92, 0x5d, 0xf1};
constexpr std::array<unsigned char, 8> kCipherSalt = {0x3e, 0x91, 0x07, 0xc4, 0x5a, 0xd2, 0x68, 0x1f};
constexpr const char* kArchivePasswordText = "vornhall/assets/archive-password/v1";
constexpr const char* kDownloadKeyText = "vornhall/assets/download-key/v1";
constexpr unsigned long long kSoundDecrypterKey = 0x5d2f93c1a8e4076bULL;
constexpr const char* kDeviceUuidText = "79279944-8118-2920-2986-082698867493";
constexpr const char* kGameServerHost = "gs.vornhall.example";
}  // namespace

const std::array<unsigned char, 16>& saveRecordKeyMaterial() { return kSaveRecordKeyMaterial; }
const std::array<unsigned char, 8>& cipherSalt() { return kCipherSalt; }
const char* archivePasswordText() { return kArchivePasswordText; }
const char* downloadKeyText() { return kDownloadKeyText; }
unsigned long long soundDecrypterKey() { return kSoundDecrypterKey; }
const char* deviceUuidText() { return kDeviceUuidText; }
const char* gameServerHost() { return kGameServerHost; }

const SharingCredentials& sharingCredentials() {
    static const SharingCredentials none;
    return none;
}

const std::vector<std::string>& partnerUrlSchemes() {
    static const std::vector<std::string> schemes = {"skarrow", "ostelle"};
    return schemes;
}

const char* appUrlScheme() { return "vornhall"; }

}  // namespace secrets
