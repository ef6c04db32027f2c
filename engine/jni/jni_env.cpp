/*
 * Gets the calling thread's JNI environment, attaching the thread when needed, and turns a pending
 * Java exception into text. Only a thread attached here has its detacher armed, so threads that
 * Java attached itself are left alone.
 */
#include "engine/jni/jni_env.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/jni/jni_text.h"

namespace fw {

namespace {

// Detaches the thread, when it ends, from the JVM that attached it here.
struct ThreadDetacher {
  JavaVM* vm = nullptr;
  ~ThreadDetacher() {
    if (vm) vm->DetachCurrentThread();
  }
};

// One per thread; its destructor runs at thread exit, and does nothing while vm is null.
thread_local ThreadDetacher detacher;

}  // namespace

JNIEnv* AttachedEnv(JavaVM* vm, const char* what) {
  void* env = nullptr;
  const jint status = vm->GetEnv(&env, JNI_VERSION_1_6);
  if (status == JNI_OK) return static_cast<JNIEnv*>(env);
  if (status == JNI_EDETACHED) {
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("fareway"), nullptr};
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) == JNI_OK) {
      detacher.vm = vm;
      return static_cast<JNIEnv*>(env);
    }
  }
  LogError(fmt::format("{}: this thread cannot reach the Java virtual machine", what));
  return nullptr;
}

std::string TakeJavaException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return {};
  const LocalRef thrown(env, env->ExceptionOccurred());
  // Has to come before the lookups below, since JNI allows hardly any calls while an exception is
  // pending. The local reference in thrown keeps the object usable after the clear.
  env->ExceptionClear();
  const LocalRef type(env, env->GetObjectClass(thrown.Get()));
  const jmethodID toString = env->GetMethodID(static_cast<jclass>(type.Get()), "toString", "()Ljava/lang/String;");
  if (!toString) {
    env->ExceptionClear();
    return "a Java exception";
  }
  const LocalRef text(env, env->CallObjectMethod(thrown.Get(), toString));
  if (env->ExceptionCheck()) {
    env->ExceptionClear();  // toString itself threw
    return "a Java exception";
  }
  return FromJavaString(env, static_cast<jstring>(text.Get()));
}

}  // namespace fw
