/*
 * Creates, shows, hides and destroys panels by class name under one lasting canvas. ShowPanel and
 * GetPanel reuse a live entry of panelDic or go through Create, which registers the new panel.
 * HidePanel leaves the entry in place until the panel reports its hide finished, so a panel on its
 * way out can still be found and shown again. Steps are announced through panelChanged.
 */
#include "core/ui_manager.h"

#include "engine/core/game_object.h"
#include "engine/scene/per_runtime.h"
#include "engine/scene/prefab.h"

namespace fareway {

UIManager& UIManager::Instance() { return fw::PerRuntime<UIManager>(); }

UIManager::UIManager() {
  fw::GameObject* canvas = fw::Instantiate("UI/Canvas");
  if (!canvas) {
    fw::LogError("UIManager: the canvas resource UI/Canvas is missing; panels have nowhere to go");
    // canvasTrans stays null here, and Create then refuses each request with its own error line.
    return;
  }
  canvasTrans = canvas->GetTransform();
  fw::KeepAcrossLoads(canvas);
}

void UIManager::Prune() {
  std::erase_if(panelDic, [](const auto& entry) { return !entry.second; });
}

// Going through GetPanel means a panel that does not exist yet is made, hidden, just to receive
// the change.
bool UIManager::Refresh(const std::string& name, ProfileChange change) {
  BasePanel* panel = GetPanel(name);
  if (!panel) return false;
  panel->OnProfileChanged(change);
  return true;
}

BasePanel* UIManager::FindPanel(std::string_view name) const {
  auto it = panelDic.find(name);
  return it == panelDic.end() ? nullptr : it->second.Get();
}

BasePanel* UIManager::Create(const std::string& name) {
  fw::Transform* canvas = canvasTrans.Get();
  if (!canvas) {
    fw::LogError("UIManager: no canvas to place panel " + name + " on");
    return nullptr;
  }
  if (name.empty()) {
    fw::LogError("UIManager: a panel class without a registered name was asked for");
    return nullptr;
  }
  fw::GameObject* go = fw::Instantiate("UI/" + name, canvas->GetGameObject());
  if (!go) {
    fw::LogError("UIManager: panel resource UI/" + name + " could not be made");
    return nullptr;
  }
  BasePanel* panel = nullptr;
  // The component's type name must equal the resource name exactly and derive from BasePanel;
  // otherwise the new object is destroyed again.
  for (const auto& c : go->Components()) {
    if (c->TypeName() == name) panel = dynamic_cast<BasePanel*>(c.get());
  }
  if (!panel) {
    fw::LogError("UIManager: resource UI/" + name + " has no " + name + " component");
    fw::Destroy(go);
    return nullptr;
  }
  // Registered before the signal goes out, so a listener that looks the panel up by name finds it.
  panelDic[name] = panel;
  panelChanged.Emit(name, "create");
  return panel;
}

BasePanel* UIManager::ShowPanel(const std::string& name) {
  Prune();
  BasePanel* panel = FindPanel(name);
  if (panel) {
    fw::LogInfo("显示");
    panel->GetGameObject()->SetAsLastSibling();
    // The panel found may still be hiding, since its entry stays until that ends.
    panel->CancelHide();
  } else {
    panel = Create(name);
    if (!panel) return nullptr;
  }
  panelChanged.Emit(name, "show");
  panel->ShowPanel();
  return panel;
}

BasePanel* UIManager::GetPanel(const std::string& name) {
  Prune();
  if (BasePanel* panel = FindPanel(name)) return panel;
  BasePanel* panel = Create(name);
  if (!panel) return nullptr;
  panel->GetGameObject()->SetAsLastSibling();
  panel->GetGameObject()->SetActive(false);
  return panel;
}

void UIManager::HidePanel(const std::string& name) {
  Prune();
  BasePanel* panel = FindPanel(name);
  if (!panel) return;
  panelChanged.Emit(name, "hide");
  // The callback may run after the panel is gone, so it holds a Ref and checks it instead of
  // keeping the raw pointer.
  fw::Ref<BasePanel> ref(panel);
  panel->HidePanel([this, ref, name] {
    // The manager lives as long as the game; the panel may not.
    fw::LogInfo("删除面板");
    if (BasePanel* p = ref.Get()) fw::Destroy(p->GetGameObject());
    auto it = panelDic.find(name);
    // Erases only this panel's entry; a newer panel registered under the same name stays.
    if (it != panelDic.end() && it->second == ref) panelDic.erase(it);
    panelChanged.Emit(name, "destroy");
  });
}

}  // namespace fareway
