// Both directions between the game and the host layer.
//
// Out: Send hands a command to the transport (and tells the observers, so the
// headless runner can report it).
// In: the host calls a named method on a named receiver object, from whatever thread
// its platform uses. Deliver queues that call; the runtime runs it on the main thread
// between frames, where the object is looked up by name (active objects) and the
// method through the component registry (void M() or void M(std::string)). A call
// that names no such object or method, or whose method cannot take a text, is
// logged and dropped.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "engine/core/service.h"
#include "engine/core/signal.h"
#include "engine/host/host_transport.h"

namespace fw {

class Runtime;

class HostBridge final : public Service {
 public:
  explicit HostBridge(Runtime& runtime);

  // The bridge keeps an owned transport alive; a borrowed one must outlive the
  // runtime's objects (a service of the same runtime does).
  void SetTransport(std::shared_ptr<HostTransport> transport);
  void SetTransport(HostTransport* borrowed);
  HostTransport* Transport() const { return transport_; }

  // Main thread. Without a transport the command is dropped with an error line.
  void Send(const std::string& name, const std::string& parameter);

  // Any thread. Runs on the main thread before the next frame.
  void Deliver(std::string object, std::string method, std::string argument);
  // Any thread. Addressed to the object that registered as the receiver, looked up
  // when the call runs.
  void DeliverToReceiver(std::string method, std::string argument);

  // Main thread. The name of the object that takes the host's callbacks.
  void SetReceiverName(std::string objectName) { receiverName_ = std::move(objectName); }
  const std::string& ReceiverName() const { return receiverName_; }

  // Observers: (name, parameter) of every command sent; (object, method, argument)
  // of every callback about to run on its receiver.
  Signal<const std::string&, const std::string&> sent;
  Signal<const std::string&, const std::string&, const std::string&> delivered;

 private:
  void Dispatch(const std::string& object, const std::string& method, const std::string& argument);

  Runtime& runtime_;
  std::shared_ptr<HostTransport> owned_;
  HostTransport* transport_ = nullptr;
  std::string receiverName_;
};

// The current runtime's bridge.
HostBridge& GetHostBridge();

}  // namespace fw
