// The gameplay-video service's events as they arrive from its Java glue: the
// first byte picks the event name, the rest is the payload. Whatever comes,
// the six names are marked processed, others are left, and the upload flags
// stay consistent (uploading only after an upload started).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../FuzzScratch.h"
#include "CastleTown/VideoShareCtrl.h"
#include "engine/base/ResetRegistry.h"
#include "libs/LibAppNotification/AppNotification.h"
#include "libs/LibAppNotification/AppNotificationBody.h"
#include "libs/LibEveryplay/Everyplay.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

const char* const kNames[] = {"everyplayShown",           "everyplayHidden",         "everyplayRecordingStarted",
                              "everyplayRecordingStopped", "everyplayUploadDidStart", "everyplayUploadDidComplete",
                              "everyplaySomethingElse"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::resetAllState();
    useFuzzScratchFolder();
    CslTown::VideoShareCtrl* video = CslTown::VideoShareCtrl::create();
    check(video != nullptr);
    // Several events in one input, separated by newlines.
    std::string input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    // A recording started during an upload clears "started" while the upload goes on.
    bool recordedDuringUpload = false;
    while (start < input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        const std::string line = input.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        const unsigned pick = static_cast<unsigned char>(line[0]) % 7;
        auto* body = new LibAppNotification::AppNotificationBody(kNames[pick], line.substr(1));
        video->notificationListener(body);
        check(body->isProcessed() == (pick < 6));
        body->release();
        if (pick == 2) recordedDuringUpload = video->isUploading();
        if (video->isUploadStarted()) recordedDuringUpload = false;
        check(!video->isUploading() || video->isUploadStarted() || recordedDuringUpload);
    }
    CslTown::VideoShareCtrl::purge();
    check(CslTown::VideoShareCtrl::getInstance() == nullptr);
    engine::resetAllState();
    return 0;
}
