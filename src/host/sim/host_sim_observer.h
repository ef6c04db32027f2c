// What a front end shows of the built-in host: a rewarded video in progress (which
// the player finishes or closes through HostSimulator), alerts as toasts, the
// privacy policy, vibration and quitting. Every method runs on the main thread.
#pragma once

#include <string>

namespace fareway {

class HostSimObserver {
 public:
  virtual ~HostSimObserver() = default;
  virtual void OnVideoStarted(const std::string& /*tag*/) {}
  virtual void OnVideoEnded(bool /*success*/) {}
  virtual void OnAlert(const std::string& /*text*/) {}
  virtual void OnPolicy(const std::string& /*text*/) {}
  virtual void OnVibrate(bool /*isLong*/) {}
  virtual void OnQuit() {}
};

}  // namespace fareway
