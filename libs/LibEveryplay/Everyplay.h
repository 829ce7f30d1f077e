#pragma once
// The gameplay-video service's glue on the Java side
// ("fernwhist/brackenmoor/libeveryplay/EveryplayInvoke"): recording, the
// share and home views and the player's name. The service's events come back
// through the J2C entry point below as app messages.

#include <string>

namespace libeveryplay {

inline constexpr const char* kJavaClass = "fernwhist/brackenmoor/libeveryplay/EveryplayInvoke";

void hello(const std::string& text);
void startRecording();
void stopRecording();
void showView();
void showWatchView();
void showEveryplayUI();
bool hasValidVideo();
void setUserName(const std::string& name);
void init();
// Whether this build has the service: none on Android; the desktop's Java
// side can pretend to have it (docs/java-side.md).
bool isSupported();

// Binds the J2C entry point to the Java side.
void bindJavaNatives();

}  // namespace libeveryplay

// A null name or payload counts as "".
extern "C" void Java_fernwhist_brackenmoor_libeveryplay_EveryplayInvoke_sendMessageJ2C(const char* name,
                                                                                       const char* payload);
