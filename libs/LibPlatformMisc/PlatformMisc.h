#pragma once
// The device-service library of the platform layer: what only the Java side
// can supply (device and package information, the clipboard, alert dialogs,
// installed apps, restarting or leaving the app) and the plain helpers that
// several areas share (writable folders, directory listings, CRC-32,
// percent-encoding, the text filter for Java, the AES-256 helpers).
//
// Every Java call goes to kPlatformMiscInvokeClass; a method the Java side
// lacks makes the call give its empty value (0, "", false) and do nothing
// else. Java's replies come back through the J2C entry points below and are
// posted as engine notifications. Buffers returned here are malloc'd; the
// caller frees them with free(). Main thread only.

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "libs/LibPlatformMisc/DeviceInfo.h"
#include "libs/LibPlatformMisc/OpenUrl.h"
#include "libs/LibPlatformMisc/UriEncode.h"

namespace libplatformmisc {

// The one notification name of the library's own replies (a CommonNotificationBody).
inline constexpr const char* kCommonNotificationName = "libplatformmisc::kCommonNotificationName";
// Their kinds.
inline constexpr const char* kNSNAlertDialogDidDismissWithButtonIndex =
    "libplatformmisc::kNSNAlertDialogDidDismissWithButtonIndex";
inline constexpr const char* kNSNGetClipboardAsyncReceive = "libplatformmisc::kGetClipboardAsyncReceive";
inline constexpr const char* KNSNExceptionOpenUrlExceptionAndroid =
    "libplatformmisc::KNSNExceptionOpenUrlExceptionAndroid";
inline constexpr const char* kNSNError = "libplatformmisc::kNSNError";
inline constexpr int kStatusSuccess = 0;
inline constexpr int kStatusFail = -1;
inline constexpr unsigned int EMPTY_INT = 0xDEADDEAD;
inline constexpr const char* EMPTY_JSON_OBJECT = "{}";
inline constexpr const char* EMPTY_STRING = "";
inline constexpr const char* kFailedToGetJniMethodInfoMessage = "failed to get JniMethodInfo";

// The Java replies the library turns into its own notifications.
inline constexpr const char* kOpenUrlExceptionMessage = "openUrlC2J:Exception";
inline constexpr const char* kAlertClickMessage = "alertDialogC2J:OnClickListener";
inline constexpr const char* kClipboardMessage = "getClipboardStringC2J";

// The body of every kCommonNotificationName post.
class CommonNotificationBody : public engine::Ref {
public:
    // Auto-released, stamped with getMicroTimeCS, with an empty payload.
    static CommonNotificationBody* create(const std::string& kind);

    std::string mKind;
    double mTime = 0.0;
    std::string mText;     // stays empty
    std::string mPayload;  // a JSON object text as a rule

private:
    CommonNotificationBody() = default;
};

// The payload Java handed over, as the object of the notification named
// after the message.
class JNINotificationBody : public engine::Ref {
public:
    static JNINotificationBody* create(const std::string& text);
    std::string mText;

private:
    JNINotificationBody() = default;
};

// --- Java calls ---
std::string getCurrentLanguage();
std::string getCurrentLocaleIdentifier();
std::string getCurrentLocale();  // the country
// The package text; the app id and version are the same text.
std::string getPackageInfo();
std::string getAppID();
std::string getAppVersion();
int64_t getFreeStorageSize();
int64_t getTotalStorageSize();
// 0.0 to 1.0; 0.0 for a negative Java value or a missing method.
float getBatteryLevel();
// Shows a system alert from its JSON description ("title", "message",
// "otherButtonTitle0" ...); the press comes back as a CommonNotificationBody
// of kind kNSNAlertDialogDidDismissWithButtonIndex. Always 0.
int alertDialog(const std::string& description);
void setClipboardString(const std::string& text);
// Not available on the device: logs and gives "". Use getClipboardStringAsync.
std::string getClipboardString();
// The text comes back as a CommonNotificationBody of kind kNSNGetClipboardAsyncReceive.
void getClipboardStringAsync();
void restartApp(int code);
void exitApp(int code);
void gc();
void endianTestOnCall();
int64_t endianTestGetLong();
int endianTestGetInt();
short endianTestGetShort();
std::string endianTestGetString();
void endianTestPutLong();
void endianTestPutInt();
void endianTestPutShort();
void endianTestPutString();

// --- Native helpers ---
// "/data/data/" and the app's package name.
std::string getHomeDirectory();
std::string getResourceDirectory();  // ""
bool isMultipleTouchEnabled();       // true
void setMultipleTouchEnabled(bool enabled);
// RAM from the kernel's system information; -1 when it cannot be read.
int64_t getFreeMemorySize();
int64_t getTotalMemorySize();
// Wall-clock seconds with microseconds.
double getMicroTimeCS();

// The engine's writable folder followed by "Documents", "cache" or "tmp", and
// "/" + `name` when a name is given. Creates the folder (mode 0700) when no
// directory stands there. The name is used as given: callers check names
// that come from outside.
std::string getFilePathDocuments(const char* name);
std::string getFilePathCaches(const char* name);
std::string getFilePathTemporary(const char* name);

// A packaged file as a plain file under the cache folder's
// ".resourceFileCache": the path of the copy, refreshed when the packaged
// file differs from it; "" when the packaged file cannot be read or the copy
// cannot be written. Each name has its own copy ("/" and "\" are written
// as "%2F" and "%5C", "%" as "%25").
std::string resourceFileCache(const char* name);
// The flat file name of the copy; "" for a name that cannot have one.
std::string resourceCacheFileName(const std::string& name);

// One line per entry: path, ",", the ten-letter mode, ",", the type (DIR,
// REG, LNK ...). Links are listed as links and never followed, so a cycle
// of links lists each entry once. Entries come in name order.
std::string getFileList(const char* directory, bool recursive);

// The CRC-32 of zlib (ISO-HDLC) continued from `seed` (0 starts anew).
uint32_t crc32(uint32_t seed, const void* data, std::size_t length);

// "%" and two hex digits (either case) back to the byte; a "%" not followed
// by two hex digits is copied with what follows. "+" stays "+".
std::string uriDecode(const std::string& text);

// Drops what the Java text renderer and store cannot take: four-byte UTF-8
// sequences (and a cut-off one at the end), then U+0361, U+035C and U+0650.
std::string emojiFilter(const std::string& text);

// AES-256-CBC with PKCS#7 padding; the key and IV of a password come from
// EVP_BytesToKey (SHA-1, 5 rounds, the salt of the settings), kept per
// password until cipherClean; every call starts from the IV. Returns the
// cipher text (length + 1 to 16 bytes) and its length in *outLength, or null
// and 0 on bad arguments.
unsigned char* encryptAES256CBC(const unsigned char* data, int length, const unsigned char* password,
                                int passwordLength, int* outLength);
// The inverse. The buffer is as long as the input; *outLength receives the
// plain length. Null and 0 when the input is not whole blocks or the padding
// is wrong (a wrong password, damaged data).
unsigned char* decryptAES256CBC(const unsigned char* data, int length, const unsigned char* password,
                                int passwordLength, int* outLength);
// Forgets every derived key; the next call derives anew.
void cipherClean();

// AES-256-ECB decipherment with PKCS#7 padding under a 32-byte key. Stores in
// *out a buffer of length + 33 bytes holding the plain text and a NUL after it,
// and returns the plain length; on any failure stores null and returns 0.
int mixPie(const unsigned char* data, int length, const unsigned char* key, unsigned char** out);

// Closes the platform's open multi-line edit box (nothing when none is open).
void closeEditBox();

// --- Java's replies ---
// The library's own replies: posts their CommonNotificationBody; true when
// the message is consumed (no plain notification follows).
bool exclusivelisteners(const std::string& name, const std::string& payload);
// The payload posted for an alert reply: { "handle": H , "buttonIndex": I }.
// A payload that is not a JSON object, or members that are not numbers,
// read as 0; button -1 gives index 0, -3 gives 1, anything else -1.
std::string alertReplyPayload(const std::string& reply);

// Binds the J2C entry points below to the Java side (done by every Java call).
void bindJavaNatives();

}  // namespace libplatformmisc

// The J2C entry points Java calls: each offers the message to
// exclusivelisteners, then (unless consumed) posts a notification named
// after the message, with a JNINotificationBody of the payload for the
// forms that carry one. A null name or text counts as "".
extern "C" {
void Java_fernwhist_brackenmoor_libplatformmisc_PlatformMiscInvoke_sendMessageJ2C(const char* name);
void Java_fernwhist_brackenmoor_libplatformmisc_PlatformMiscInvoke_sendMessageDoubleJ2C(const char* name, float value);
void Java_fernwhist_brackenmoor_libplatformmisc_PlatformMiscInvoke_sendMessageStringJ2C(const char* name,
                                                                                        const char* text);
void Java_fernwhist_brackenmoor_libplatformmisc_PlatformMiscInvoke_endianTestOnCallJ2C();
}
