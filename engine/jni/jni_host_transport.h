// The host transport of a game hosted by Java: a command calls the instance method
// of the host object (the activity, or an object it owns) whose name is the command,
// with the parameter as its one String argument. The method's class is looked up
// anew for each command and every local reference is released right after the call.
// A host without the method, or a method that throws, is an error line naming the
// command; the game goes on and no Java exception stays pending.
#pragma once

#include <string>

#include <jni.h>

#include "engine/host/host_transport.h"

namespace fw {

class JniHostTransport final : public HostTransport {
 public:
  // Keeps a global reference to `host` until destroyed.
  JniHostTransport(JavaVM* vm, JNIEnv* env, jobject host);
  ~JniHostTransport() override;
  JniHostTransport(const JniHostTransport&) = delete;
  JniHostTransport& operator=(const JniHostTransport&) = delete;

  // Any thread; one that the JVM does not know is attached.
  void Send(const std::string& name, const std::string& parameter) override;

 private:
  JavaVM* vm_;
  jobject host_;  // global reference
};

}  // namespace fw
