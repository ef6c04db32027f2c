// The place of an ad widget on a panel (the icon button, the side-card tab). Its
// children start hidden and wake only once the receiver holds a channel
// configuration that allows them (`flag`: "showAdIcon" or "showSideCard"); from
// then on the widget on them (AdShowIcon, AdShowSideBar) follows the channel's
// answers itself. So a channel without ad widgets never sees their requests.
//
// `action` is what a tap on the widget's button asks of the host: "moreGames"
// (the host's game wall) or "sideCard" (its side card).
#pragma once

#include <string>

#include "engine/core/component.h"

namespace fareway {

class AdEntry : public fw::Component {
 public:
  std::string flag;
  std::string action;

  void OnClickWidget();

 protected:
  void Start() override;
  void Update() override;

 private:
  bool Allowed() const;
  void Wake();
};

}  // namespace fareway
