/*
 * Passes texts to static methods of the Java class named by kLibSocialInvokeClass. Each sending
 * function wraps its texts as JNI values and goes through post, which looks the method up and
 * calls it.
 */
#include "libs/LibSocial/Social.h"

#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"

namespace libsocial {

namespace {

using Args = std::vector<engine::JniValue>;

// JNI signatures: one String parameter for each text, and V for no result. The number of values in
// args must match the signature used.
const char* const kOneText = "(Ljava/lang/String;)V";
const char* const kTwoTexts = "(Ljava/lang/String;Ljava/lang/String;)V";

// False means the lookup failed and nothing was called. hello logs that; the other senders ignore
// it.
bool post(const char* method, const char* signature, const Args& args) {
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, kLibSocialInvokeClass, method, signature)) return false;
    engine::JniHelper::callStaticVoidMethod(info, args);
    return true;
}

}  // namespace

void hello(const std::string& text) {
    if (post("hello", kOneText, Args{engine::JniValue(text)})) return;
    // The device build stops here; a missing greeting is no reason to end the game.
    engine::log("E/libsocial: assertion failed: %s: %s: %d: failed to get JniMethodInfo", __FILE__, __func__, __LINE__);
}

void postTextMail(const std::string& first, const std::string& second) {
    post("postTextMail", kTwoTexts, Args{engine::JniValue(first), engine::JniValue(second)});
}

void postTextGmail(const std::string& first, const std::string& second) {
    post("postTextGmail", kTwoTexts, Args{engine::JniValue(first), engine::JniValue(second)});
}

void postTextFacebook(const std::string& text) { post("postTextFacebook", kOneText, Args{engine::JniValue(text)}); }
void postTextTwitter(const std::string& text) { post("postTextTwitter", kOneText, Args{engine::JniValue(text)}); }
void postTextLine(const std::string& text) { post("postTextLine", kOneText, Args{engine::JniValue(text)}); }
// These two have no Java method of their own and share those of the plain calls.
void postTweetUseComposeView(const std::string& text) { postTextTwitter(text); }
void postFacebookUseComposeView(const std::string& text) { postTextFacebook(text); }
void signOutTwitter() {}
void purge() {}

}  // namespace libsocial
