#pragma once
// Texts handed to the device's mail apps and social services for the player
// to post. The Java side decides which app or compose view opens; a missing
// Java method makes a call do nothing. Main thread only.

#include <string>

namespace libsocial {

inline constexpr const char* kLibSocialInvokeClass = "fernwhist/brackenmoor/libsocial/LibSocialInvoke";

// The Java side's greeting check; a missing method logs the failed assertion.
void hello(const std::string& text);
void postTextMail(const std::string& first, const std::string& second);
void postTextGmail(const std::string& first, const std::string& second);
void postTextFacebook(const std::string& text);
void postTextTwitter(const std::string& text);
void postTextLine(const std::string& text);
// The same calls as postTextTwitter and postTextFacebook.
void postTweetUseComposeView(const std::string& text);
void postFacebookUseComposeView(const std::string& text);
// Nothing to do on this platform.
void signOutTwitter();
void purge();

}  // namespace libsocial
