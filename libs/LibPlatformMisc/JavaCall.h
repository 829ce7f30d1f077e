#pragma once
// The library's own way to the Java side: every lookup binds the J2C entry
// points first, so that Java's replies have somewhere to go.

#include "engine/jni/JniHelper.h"

namespace libplatformmisc::detail {

// Looks the static method of the library's Java class up.
bool findMethod(engine::JniMethodInfo& info, const char* method, const char* signature);
// Looks a static method of another Java class up (the engine's edit-box dialog).
bool findMethodOf(engine::JniMethodInfo& info, const char* className, const char* method, const char* signature);

// What the device build does where it would stop the program: the failed
// assertion goes to the error log and the caller returns its empty value.
void assertionFailure(const char* file, const char* function, int line, const char* what);

}  // namespace libplatformmisc::detail
