// The privacy policy, read in the game: the host sends the text (callYSVal), the
// view shows it from the top. The answer "-1" keeps the text shown last.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace fareway {

class NPPDetails : public fw::Component {
 public:
  fw::Ref<fw::Text> contetText;
  fw::Ref<fw::GameObject> View;
  fw::Ref<fw::ScrollView> scrollView;

  void show();
  void hide();

 private:
  void ShowText(const std::string& text);
};

}  // namespace fareway
