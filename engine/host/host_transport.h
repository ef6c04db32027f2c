// The road from the game to the phone's host layer: a command is two texts, a name
// and one parameter. Android sends it over JNI; desktop and headless runs hand it
// to the built-in host substitute; tests record it.
#pragma once

#include <string>

namespace fw {

class HostTransport {
 public:
  virtual ~HostTransport() = default;
  // Main thread. Nothing comes back here: answers arrive later as host callbacks.
  virtual void Send(const std::string& name, const std::string& parameter) = 0;
};

}  // namespace fw
