// Keeps at most one live panel per panel class, under the one canvas that survives
// every scene change. Panels are made on first request from the resource named
// after their class ("UI/MainPanel") and destroyed when their hide has finished.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/base_panel.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

namespace fareway {

class UIManager {
 public:
  // One per running game; making it puts the canvas "UI/Canvas" on screen.
  static UIManager& Instance();
  UIManager();

  // Shows the panel, making it first if needed. Null (with an error line) when the
  // panel's resource is missing or does not carry a T.
  template <class T>
  T* ShowPanel();
  // The panel, made hidden if needed; not shown. Null (with an error line) when the
  // name is registered with another class or the resource is unusable.
  template <class T>
  T* GetPanel();
  // Hides the panel and destroys it when its hide ends; nothing if it is not there.
  template <class T>
  void HidePanel();

  // The same by class name (the headless runner addresses panels this way).
  BasePanel* ShowPanel(const std::string& name);
  BasePanel* GetPanel(const std::string& name);
  void HidePanel(const std::string& name);
  BasePanel* FindPanel(std::string_view name) const;  // registered or null; never creates

  // Tells the panel of that class what changed (through GetPanel); false when there
  // is no such panel to tell.
  bool Refresh(const std::string& name, ProfileChange change);

  const std::map<std::string, fw::Ref<BasePanel>, std::less<>>& Panels() const { return panelDic; }
  fw::Transform* Canvas() const { return canvasTrans.Get(); }

  // (panel name, "create" | "show" | "hide" | "destroy") as the manager acts.
  fw::Signal<const std::string&, std::string_view> panelChanged;

  fw::Ref<fw::Transform> canvasTrans;

 private:
  template <class T>
  static const std::string& NameOf();
  template <class T>
  static T* As(BasePanel* panel, const std::string& name);
  BasePanel* Create(const std::string& name);
  void Prune();  // drops entries whose panel object is gone

  std::map<std::string, fw::Ref<BasePanel>, std::less<>> panelDic;
};

template <class T>
const std::string& UIManager::NameOf() {
  static_assert(std::is_base_of_v<BasePanel, T>);
  static const std::string empty;
  const fw::TypeInfo* info = fw::TypeRegistry::Global().Of<T>();
  return info ? info->Name() : empty;
}

template <class T>
T* UIManager::As(BasePanel* panel, const std::string& name) {
  if (!panel) return nullptr;
  T* typed = dynamic_cast<T*>(panel);
  if (!typed) fw::LogError("UIManager: panel '" + name + "' is registered with another class");
  return typed;
}

template <class T>
T* UIManager::ShowPanel() {
  const std::string& name = NameOf<T>();
  return As<T>(ShowPanel(name), name);
}

template <class T>
T* UIManager::GetPanel() {
  const std::string& name = NameOf<T>();
  return As<T>(GetPanel(name), name);
}

template <class T>
void UIManager::HidePanel() {
  HidePanel(NameOf<T>());
}

}  // namespace fareway
