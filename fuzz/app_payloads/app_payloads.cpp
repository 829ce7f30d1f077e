// Payloads of the application messages the platform side posts (remote
// notifications, URI-scheme launches, the URI the activity hands over): the
// input is one payload text, read
// by the town's event controller as each kind of message. Nothing may crash
// or leak; every message is marked processed, and a launch is acted on only
// for a printable, bounded URI of the application's own scheme.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../FuzzScratch.h"
#include "CastleTown/NotificationCtrl.h"
#include "CastleTown/PlayerInfo.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/ResetRegistry.h"
#include "Util/JsonValue.h"
#include "libs/LibAppDelegate/LibAppDelegate.h"
#include "libs/LibAppNotification/AppNotificationBody.h"
#include "libs/LibPlatformMisc/Secrets.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void checkScheme(const std::string& scheme) {
    check(!scheme.empty() && scheme.size() <= CslTown::NotificationCtrl::kMaxLaunchUriLength);
    for (char c : scheme) check(static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7f);
    const std::string own = secrets::appUrlScheme();
    check(scheme.size() > own.size() && scheme[own.size()] == ':');
    for (size_t i = 0; i < own.size(); ++i) check(std::tolower(static_cast<unsigned char>(scheme[i])) == own[i]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::resetAllState();
    useFuzzScratchFolder();
    const std::string text(reinterpret_cast<const char*>(data), size);

    using CslTown::NotificationCtrl;
    const NotificationCtrl::Payload payload = NotificationCtrl::readPayload(text);
    check(payload.hasType || payload.type == 0);
    std::string scheme;
    if (payload.hasUri && NotificationCtrl::acceptLaunchUri(payload.uri, scheme)) checkScheme(scheme);
    scheme.clear();
    if (NotificationCtrl::acceptLaunchUri(text, scheme)) checkScheme(scheme);

    // The activity's URL-scheme payload: always one object holding the URI.
    {
        Json::Value wrapped;
        check(Util::JsonValue::parse(LibAppDelegate::uriSchemePayload(text), wrapped) && wrapped.isObject() &&
              wrapped.size() == 1 && wrapped["uri"].isString());
        bool plain = true;
        for (unsigned char c : text) plain = plain && c >= 0x20 && c < 0x7f;
        if (plain) check(wrapped["uri"].asString() == text);
    }

    // What the controller autoreleases goes at the end of the input, as at the
    // end of the frame the messages arrive in (the frame's pool never drains here).
    engine::AutoreleasePool pool;
    NotificationCtrl* ctrl = NotificationCtrl::create();
    check(ctrl != nullptr);
    ctrl->retain();
    for (const char* name : {LibAppNotification::kAppNotificationRemote,
                             LibAppNotification::kAppNotificationRemoteFetchCompletionHandler,
                             LibAppNotification::kLaunchWithURIScheme, LibAppNotification::kAppNotificationLocal}) {
        auto* body = new LibAppNotification::AppNotificationBody(name, text);
        ctrl->notificationListener(body);
        check(body->isProcessed());
        body->release();
    }
    if (ctrl->isRequestGotoEntry()) {
        const Json::Value* stored = CslTown::GetCurrentPlayerInfo()->mCollaboEventInfo.loadScheme();
        check(stored && stored->isArray() && stored->size() == 1 && (*stored)[0].isString());
        checkScheme((*stored)[0].asString());
    }
    ctrl->release();
    pool.clear();
    engine::resetAllState();
    return 0;
}
