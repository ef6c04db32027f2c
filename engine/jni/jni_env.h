// The JNI environment of the calling thread. A thread the JVM does not know yet is
// attached on first use and detached again when it ends, so the game may call into
// Java from any thread of its own.
#pragma once

#include <string>

#include <jni.h>

namespace fw {

// Null (with an error line naming `what`) when the thread cannot be attached.
JNIEnv* AttachedEnv(JavaVM* vm, const char* what);

// Clears a pending Java exception and returns its description ("" when none was
// pending), so a failed call never leaves one behind for the next JNI call.
std::string TakeJavaException(JNIEnv* env);

// Deletes a local reference when the scope ends.
class LocalRef {
 public:
  LocalRef(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
  ~LocalRef() {
    if (ref_) env_->DeleteLocalRef(ref_);
  }
  LocalRef(const LocalRef&) = delete;
  LocalRef& operator=(const LocalRef&) = delete;
  jobject Get() const { return ref_; }
  explicit operator bool() const { return ref_ != nullptr; }

 private:
  JNIEnv* env_;
  jobject ref_;
};

}  // namespace fw
