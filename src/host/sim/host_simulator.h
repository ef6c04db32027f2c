// The built-in host of desktop and headless runs. In auto mode it answers the game's
// whole command vocabulary as the configuration says: the channel configuration,
// pictures, rewarded videos after a delay of real time (measured by the runtime's
// clock, so runs repeat exactly), the policy text, bundle paths and operations. In
// manual mode it answers nothing; a script delivers what it wants.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/service.h"
#include "engine/host/host_transport.h"
#include "host/sim/host_sim_config.h"
#include "host/sim/host_sim_observer.h"

namespace fw {
class Runtime;
}

namespace fareway {

class HostSimulator final : public fw::Service, public fw::HostTransport {
 public:
  enum class Mode { Auto, Manual };

  explicit HostSimulator(fw::Runtime& runtime);

  // The current runtime's simulator, made its host transport.
  static HostSimulator& Install(Mode mode, HostSimConfig config = {});

  void Send(const std::string& name, const std::string& parameter) override;
  void Update() override;

  Mode GetMode() const { return mode_; }
  const HostSimConfig& Config() const { return config_; }

  void AddObserver(std::shared_ptr<HostSimObserver> observer);
  void RemoveObserver(const HostSimObserver* observer);

  // The rewarded video on screen, if any.
  struct Video {
    std::string tag;
    double answerAt;  // unscaled time of the automatic answer; never for "never"
  };
  const std::optional<Video>& VideoInProgress() const { return video_; }
  // A front end that lets the player decide turns the automatic answer off.
  void SetPlayerAnswersVideos(bool player) { playerAnswersVideos_ = player; }
  void FinishVideo();  // watched to the end: success
  void CloseVideo();   // closed early: failure

 private:
  void Answer(const std::string& callback, const std::string& argument);
  void EndVideo(bool success, const std::string& text);
  std::string ImageAnswer(const std::string& indexText) const;
  template <class F>
  void Notify(F&& f);

  fw::Runtime& runtime_;
  Mode mode_ = Mode::Auto;
  HostSimConfig config_;
  std::optional<Video> video_;
  bool playerAnswersVideos_ = false;
  std::vector<std::shared_ptr<HostSimObserver>> observers_;
};

}  // namespace fareway
