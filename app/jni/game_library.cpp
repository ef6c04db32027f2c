// libfareway_jni: the game inside a Java process. The Java class fareway.host.Game
// declares these natives; JNI_OnLoad registers them. One game runs at a time.
//
// The thread that calls start, frames, run and stop is the game's main thread (on a
// phone the app's render thread). sendMessage may come from any thread: it only
// queues the callback, which runs on the main thread before the next frame.
#include <charconv>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <jni.h>
#ifdef __ANDROID__
#include <android/log.h>
#endif

#include "automation/demo_script.h"
#include "automation/event_stream.h"
#include "automation/scenario_runner.h"
#include "automation/script.h"
#include "engine/core/clock.h"
#include "engine/host/host_bridge.h"
#include "engine/jni/jni_env.h"
#include "engine/jni/jni_host_transport.h"
#include "engine/jni/jni_text.h"
#include "session/game_session.h"

namespace {

constexpr const char* kGameClass = "fareway/host/Game";

JavaVM* vm = nullptr;

// A line for whoever reads the process's output when the game has no log to take it.
void OutsideLine(const std::string& text) {
#ifdef __ANDROID__
  __android_log_write(ANDROID_LOG_ERROR, "fareway", text.c_str());
#else
  std::fprintf(stderr, "fareway: %s\n", text.c_str());
#endif
}

// A C++ exception must not unwind into the JVM: it becomes a Java RuntimeException,
// as the program turns one into "internal error".
template <class F>
auto Guarded(JNIEnv* env, const char* what, F&& body) -> decltype(body()) {
  try {
    return body();
  } catch (const std::exception& e) {
    env->ThrowNew(env->FindClass("java/lang/RuntimeException"),
                  fmt::format("fareway {}: internal error: {}", what, e.what()).c_str());
  }
  return decltype(body())();
}

struct HostedGame {
  jobject events = nullptr;  // global reference to the Game.Events listener, or null
  std::unique_ptr<fareway::EventStream> stream;
  std::unique_ptr<fareway::GameSession> session;
  std::unique_ptr<fareway::ScenarioRunner> runner;
  fw::Runtime* runtime = nullptr;
  fw::HostBridge* bridge = nullptr;
};

// Written only by start and stop on the main thread, under the lock; sendMessage reads
// it under the lock, the main thread's own calls without.
std::mutex gameMutex;
std::unique_ptr<HostedGame> game;

// Every event as its JSON line, as the headless runner prints it.
void ForwardEvent(jobject listener, const fareway::Json& event) {
  JNIEnv* env = fw::AttachedEnv(vm, "Game event");
  if (!env) return;
  const fw::LocalRef type(env, env->GetObjectClass(listener));
  const jmethodID onEvent = env->GetMethodID(static_cast<jclass>(type.Get()), "onEvent", "(Ljava/lang/String;)V");
  if (!onEvent) {
    fw::TakeJavaException(env);
    return;
  }
  const fw::LocalRef line(env,
                          fw::ToJavaString(env, event.dump(-1, ' ', false, fareway::Json::error_handler_t::replace)));
  env->CallVoidMethod(listener, onEvent, line.Get());
  // Not to the game's log: that would be one more event for the same listener.
  if (const std::string thrown = fw::TakeJavaException(env); !thrown.empty())
    OutsideLine("the event listener threw " + thrown);
}

// The runner's arguments a hosted game takes: --seed N, --clock T, --fps N,
// --assets-dir DIR. An error names the argument.
std::string ApplyArguments(const std::vector<std::string>& args, fareway::SessionOptions& options) {
  for (size_t i = 0; i < args.size(); i += 2) {
    const std::string& key = args[i];
    if (i + 1 >= args.size()) return fmt::format("{} wants a value", key);
    const std::string& value = args[i + 1];
    auto whole = [&value](auto& out) {
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
      return !value.empty() && ec == std::errc{} && end == value.data() + value.size();
    };
    if (key == "--seed") {
      if (!whole(options.seed)) return "--seed wants a whole number, got " + value;
    } else if (key == "--fps") {
      if (!whole(options.fps) || options.fps < 1 || options.fps > 1000) return "--fps wants 1 to 1000, got " + value;
    } else if (key == "--clock") {
      const auto start = fw::ParseDateTime(value);
      if (!start) return "--clock wants YYYY-MM-DDTHH:MM:SS, got " + value;
      options.clock = *start;
    } else if (key == "--assets-dir") {
      options.assetsDir = value;
    } else {
      return "unknown argument " + key;
    }
  }
  return {};
}

std::string LanguageOf(const std::string& language) {
  if (language == "zh") return "zh-CN";
  if (language.empty() || language == "en") return "en-US";
  return language;  // a locale tag such as zh-CN
}

jint StartGame(JNIEnv* env, jobject host, jobject events, jstring dataDir, jstring language, jobjectArray args) {
  if (!host) {
    OutsideLine("start: the host object is null");
    return 2;
  }
  fareway::SessionOptions options;
  if (dataDir) options.dataDir = fw::FromJavaString(env, dataDir);
  options.language = LanguageOf(fw::FromJavaString(env, language));
  std::vector<std::string> arguments;
  for (jsize i = 0, n = args ? env->GetArrayLength(args) : 0; i < n; ++i) {
    const fw::LocalRef arg(env, env->GetObjectArrayElement(args, i));
    arguments.push_back(fw::FromJavaString(env, static_cast<jstring>(arg.Get())));
  }
  if (const std::string error = ApplyArguments(arguments, options); !error.empty()) {
    OutsideLine("start: " + error);
    return 2;
  }

  if (game) {  // only this thread writes it
    OutsideLine("start: the game is already running");
    return 1;
  }
  // Built outside the lock: the listener may already hear events, and may answer.
  auto hosted = std::make_unique<HostedGame>();
  hosted->stream = std::make_unique<fareway::EventStream>();
  if (events) {
    hosted->events = env->NewGlobalRef(events);
    hosted->stream->listener = [listener = hosted->events](const fareway::Json& event) {
      ForwardEvent(listener, event);
    };
  }
  options.events = hosted->stream.get();
  options.transport = std::make_shared<fw::JniHostTransport>(vm, env, host);
  hosted->session = std::make_unique<fareway::GameSession>(std::move(options));
  hosted->runner = std::make_unique<fareway::ScenarioRunner>(*hosted->session, *hosted->stream);
  hosted->runtime = &hosted->session->Runtime();
  hosted->bridge = &hosted->runtime->Get<fw::HostBridge>();
  std::lock_guard lock(gameMutex);
  game = std::move(hosted);
  return 0;
}

jint Start(JNIEnv* env, jclass, jobject host, jobject events, jstring dataDir, jstring language, jobjectArray args) {
  return Guarded(env, "start", [&] { return StartGame(env, host, events, dataDir, language, args); });
}

void Frames(JNIEnv* env, jclass, jint count) {
  if (!game) {
    OutsideLine("frames: the game is not running");
    return;
  }
  Guarded(env, "frames", [&] {
    if (!game->session->Booted()) game->session->Boot();
    game->session->RunFrames(count);
  });
}

jint Run(JNIEnv* env, jclass, jstring script) {
  if (!game) {
    OutsideLine("run: the game is not running");
    return 1;
  }
  if (!script) {
    game->runtime->GetLog().Error("run: the script is null");
    return 2;
  }
  return Guarded(env, "run", [&] { return game->runner->Run(fareway::ParseScript(fw::FromJavaString(env, script))); });
}

jstring DemoScript(JNIEnv* env, jclass) { return fw::ToJavaString(env, fareway::kDemoScript); }

void Stop(JNIEnv* env, jclass) {
  std::unique_ptr<HostedGame> ending;
  {
    std::lock_guard lock(gameMutex);
    ending = std::move(game);
  }
  if (!ending) {
    OutsideLine("stop: the game is not running");
    return;
  }
  // Callbacks still queued die with the runtime; the host's reference goes with its transport.
  ending->runner.reset();
  ending->session.reset();
  if (ending->events) env->DeleteGlobalRef(ending->events);
}

void SendMessage(JNIEnv* env, jclass, jstring object, jstring method, jstring argument) {
  const std::string methodName = method ? fw::FromJavaString(env, method) : "";
  std::string missing;
  if (!object)
    missing = "object name";
  else if (!method)
    missing = "method name";
  else if (!argument)
    missing = "argument";
  std::string objectName = fw::FromJavaString(env, object);
  std::string text = fw::FromJavaString(env, argument);

  std::lock_guard lock(gameMutex);
  if (!game) {
    OutsideLine(fmt::format("host callback '{}' dropped: the game is not running", methodName));
    return;
  }
  if (!missing.empty()) {
    // The log belongs to the main thread: the line waits there like a callback.
    game->runtime->Post([line = fmt::format("Host callback '{}' dropped: sendMessage got a null {}", methodName,
                                            missing)] { fw::LogError(line); });
    return;
  }
  game->bridge->Deliver(std::move(objectName), methodName, std::move(text));
}

}  // namespace

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* javaVm, void*) {
  vm = javaVm;
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
  const jclass type = env->FindClass(kGameClass);
  if (!type) return JNI_ERR;  // NoClassDefFoundError is pending for System.loadLibrary to throw
  const JNINativeMethod methods[] = {
      {const_cast<char*>("start"),
       const_cast<char*>("(Ljava/lang/Object;Lfareway/host/Game$Events;Ljava/lang/String;Ljava/lang/String;"
                         "[Ljava/lang/String;)I"),
       reinterpret_cast<void*>(&Start)},
      {const_cast<char*>("frames"), const_cast<char*>("(I)V"), reinterpret_cast<void*>(&Frames)},
      {const_cast<char*>("run"), const_cast<char*>("(Ljava/lang/String;)I"), reinterpret_cast<void*>(&Run)},
      {const_cast<char*>("demoScript"), const_cast<char*>("()Ljava/lang/String;"),
       reinterpret_cast<void*>(&DemoScript)},
      {const_cast<char*>("stop"), const_cast<char*>("()V"), reinterpret_cast<void*>(&Stop)},
      {const_cast<char*>("sendMessage"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&SendMessage)},
  };
  const jint registered = env->RegisterNatives(type, methods, std::size(methods));
  env->DeleteLocalRef(type);
  return registered == JNI_OK ? JNI_VERSION_1_6 : JNI_ERR;
}
