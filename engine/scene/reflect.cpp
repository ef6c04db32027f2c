/*
 * Turns JSON values into colours and event calls. ReadEvent checks type and method names against
 * the registry at once, but leaves target paths to ResolveLater, since those objects may not exist
 * yet. When the event fires, the stored call goes through CallMethod.
 */
#include "engine/scene/reflect.h"

#include <charconv>

#include "engine/core/log.h"

namespace fw {

FieldError ReadColor(const nlohmann::json& v, Color& out) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return "expected \"#RRGGBB\" or \"#RRGGBBAA\"";
    float c[4] = {1, 1, 1, 1};
    // Two hex digits per channel after the '#': in "#FF8000", i = 1 reads "80", giving 128 / 255 =
    // 0.502. Seven characters make three rounds, so alpha keeps its 1.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
      unsigned value = 0;
      const char* first = s.data() + 1 + i * 2;
      // Parsing stops at the first bad character, so "8G" yields 8 without an error code; only the
      // ptr check catches it.
      auto [ptr, ec] = std::from_chars(first, first + 2, value, 16);
      if (ec != std::errc() || ptr != first + 2) return fmt::format("bad hex digits in colour '{}'", s);
      c[i] = static_cast<float>(value) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return std::nullopt;
  }
  float c[4] = {1, 1, 1, 1};
  if (auto e = detail::ReadFloats<4>(v, c, 3)) return e;
  out = {c[0], c[1], c[2], c[3]};
  return std::nullopt;
}

bool CallMethod(Component& c, const MethodInfo& method, const nlohmann::json& arg) {
  FieldError error = method.call(c, arg);
  if (error) LogError(fmt::format("{}.{} could not read its argument: {}", c.TypeName(), method.name, *error));
  return !error;
}

FieldError ReadEvent(const nlohmann::json& v, Event& out, FieldContext& ctx) {
  if (!v.is_array()) return detail::TypeError(v, "a list of calls");
  for (size_t i = 0; i < v.size(); ++i) {
    const auto& call = v[i];
    if (!call.is_object() || !call.contains("target") || !call["target"].is_string() ||
        !call.contains("method") || !call["method"].is_string())
      return fmt::format("call {}: expected {{\"target\": path, \"method\": \"Type.Method\"}}", i);
    const std::string method = call["method"].get<std::string>();
    const size_t dot = method.find('.');
    const TypeInfo* type = dot == std::string::npos ? nullptr : TypeRegistry::Global().Find(method.substr(0, dot));
    if (!type) return fmt::format("call {}: unknown component type in '{}'", i, method);
    const MethodInfo* m = type->FindMethod(method.substr(dot + 1));
    if (!m) return fmt::format("call {}: '{}' has no method '{}'", i, type->Name(), method.substr(dot + 1));
    // A missing "arg" becomes null, which leaves a one-argument method with a default value such
    // as 0 or an empty string.
    const nlohmann::json arg = call.value("arg", nlohmann::json());
    // out is captured by reference, so the event must not move before the paths are resolved.
    ctx.ResolveLater(call["target"].get<std::string>(), [&out, type, m, arg](GameObject* target) -> FieldError {
      bool found = false;
      for (const auto& c : target->Components())
        if (const TypeInfo* t = c->GetTypeInfo(); t && t->IsA(*type)) found = true;
      if (!found) return fmt::format("object '{}' has no {}", target->Name(), type->Name());
      // The object comes in as a parameter, not a capture, so a copied event can aim the same call
      // at another object. Only the first component of the type, or of one derived from it, is
      // called.
      out.AddPersistentCall(*target, [type, m, arg](Object& object) {
        for (const auto& c : static_cast<GameObject&>(object).Components()) {
          if (const TypeInfo* t = c->GetTypeInfo(); t && t->IsA(*type)) {
            CallMethod(*c, *m, arg);
            return;
          }
        }
      });
      return std::nullopt;
    });
  }
  return std::nullopt;
}

}  // namespace fw
