#pragma once
// The device-service library of the platform layer: the pieces the core
// services use (ciphers and the cache folder). Buffers returned here are
// malloc'd; the caller frees them with free().

#include <string>

namespace libplatformmisc {

// AES-256-CBC with PKCS#7 padding of `data` (`length` bytes; null is allowed
// for 0). The key and IV come from `password` by EVP_BytesToKey (SHA-1, 5
// rounds, the built-in salt); the derivation is kept and redone only when a
// different password arrives. Returns the cipher text (length + 1 to 16
// bytes) and stores its length in *outLength, or null and 0 on bad arguments.
unsigned char* encryptAES256CBC(const unsigned char* data, int length, const unsigned char* password,
                                int passwordLength, int* outLength);

// The inverse. The buffer is as long as the input; *outLength receives the
// plain length. Null and 0 when the input is not whole blocks or the padding
// is wrong (a wrong password, damaged data).
unsigned char* decryptAES256CBC(const unsigned char* data, int length, const unsigned char* password,
                                int passwordLength, int* outLength);

// The engine's writable folder followed by "cache", and "/" + `name` when a
// name is given. Creates the folder "cache" (mode 0700) when it is missing.
// The name is used as given: callers check names that come from outside.
std::string getFilePathCaches(const char* name);

// AES-256-ECB decipherment with PKCS#7 padding under a 32-byte key. Stores in
// *out a buffer of length + 33 bytes holding the plain text and a NUL after it,
// and returns the plain length; on any failure stores null and returns 0.
int mixPie(const unsigned char* data, int length, const unsigned char* key, unsigned char** out);

// Closes the platform's open multi-line edit box (nothing when none is open).
void closeEditBox();

}  // namespace libplatformmisc
