/*
 * Turns the Base64 text of a saved replay into a filled ReplayData, checking size, alphabet,
 * decoding and replay layout in that order and stopping at the first failure with a reason.
 */
#include "Battle/Protocol/ReplayText.h"

#include "Battle/Protocol/ReplayData.h"
#include "engine/crypto/Base64.h"

namespace Battle {

namespace {

bool isBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
           c == '=';
}

}  // namespace

bool decodeReplayText(const char* text, size_t size, size_t maxSize, Battle::ReplayData& replay,
                      std::string& error) {
    replay.clearData();
    if (!text || size == 0) {
        error = "empty";
        return false;
    }
    if (size > maxSize) {
        error = "larger than " + std::to_string(maxSize) + " bytes";
        return false;
    }
    std::string body(text, size);
    // The line feed goes first, so that the carriage return of a "\r\n" ending is then last and
    // goes too. A second line break stays and is refused below.
    if (!body.empty() && body.back() == '\n') body.pop_back();
    if (!body.empty() && body.back() == '\r') body.pop_back();
    for (size_t i = 0; i < body.size(); ++i) {
        if (!isBase64Char(body[i])) {
            error = "not Base64 text at byte " + std::to_string(i);
            return false;
        }
    }
    const auto bytes = engine::base64Decode(body);
    // The loop above accepts '=' at any position, so whether the padding is well formed is left to
    // the decoder.
    if (!bytes || bytes->empty()) {
        error = "not Base64 text";
        return false;
    }
    if (!replay.setSaveData(bytes->data(), bytes->size())) {
        error = "not a replay: " + replay.getLastError();
        replay.clearData();
        return false;
    }
    // A plain form with a count of 0 passes the loader's checks, so emptiness needs its own test.
    if (!replay.isEffective()) {
        error = "a replay without commands";
        return false;
    }
    error.clear();
    return true;
}

}  // namespace Battle
