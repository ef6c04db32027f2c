/*
 * Delivers a host command by looking up a Java method of that name and calling it with one string.
 * The steps of Send that can throw are followed by TakeJavaException, which clears the exception
 * and, for the last two, supplies the text of the error line.
 */
#include "engine/jni/jni_host_transport.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/jni/jni_env.h"
#include "engine/jni/jni_text.h"

namespace fw {

// The env passed in is used only here, because a JNIEnv is valid on its own thread alone; later
// calls ask AttachedEnv for theirs.
JniHostTransport::JniHostTransport(JavaVM* vm, JNIEnv* env, jobject host) : vm_(vm), host_(env->NewGlobalRef(host)) {}

JniHostTransport::~JniHostTransport() {
  // If this thread cannot be attached, the global reference is left unreleased.
  if (JNIEnv* env = AttachedEnv(vm_, "Releasing the Java host")) env->DeleteGlobalRef(host_);
}

void JniHostTransport::Send(const std::string& name, const std::string& parameter) {
  JNIEnv* env = AttachedEnv(vm_, fmt::format("Host command '{}'", name).c_str());
  if (!env) return;
  const LocalRef host(env, env->NewLocalRef(host_));
  const LocalRef type(env, env->GetObjectClass(host.Get()));
  // Method names are plain ASCII, which modified UTF-8 writes as it is.
  const jmethodID method = env->GetMethodID(static_cast<jclass>(type.Get()), name.c_str(), "(Ljava/lang/String;)V");
  if (!method) {
    TakeJavaException(env);  // NoSuchMethodError
    LogError(fmt::format("Host command '{}' failed: the Java host has no method void {}(String)", name, name));
    return;
  }
  const LocalRef argument(env, ToJavaString(env, parameter));
  if (!argument) {
    LogError(fmt::format("Host command '{}' failed: {}", name, TakeJavaException(env)));
    return;
  }
  env->CallVoidMethod(host.Get(), method, argument.Get());
  if (const std::string thrown = TakeJavaException(env); !thrown.empty())
    LogError(fmt::format("Host command '{}' failed: the Java host threw {}", name, thrown));
}

}  // namespace fw
