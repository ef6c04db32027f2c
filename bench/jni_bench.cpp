// The game and a Java host, one call each way: a command from the game into a Java
// method (the JNI transport) and a callback from Java into the game's queue (the
// library's sendMessage), next to the same calls through the in-process host road
// (a recording transport, the host bridge's queue). The JVM runs inside this program
// with the game's library loaded into it, as on a phone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <jni.h>

#include "engine/host/host_bridge.h"
#include "engine/host/recording_host_transport.h"
#include "engine/jni/jni_host_transport.h"
#include "engine/jni/jni_text.h"
#include "engine/scene/runtime.h"

namespace {

JavaVM* vm = nullptr;
JNIEnv* env = nullptr;
jclass gameClass = nullptr;

void Fail(const char* what) {
  std::fprintf(stderr, "jni_bench: %s\n", what);
  if (env && env->ExceptionCheck()) env->ExceptionDescribe();
  std::exit(1);
}

// A JVM with the host jar, the game's library loaded and a game running with a quiet
// host, booted to its menu.
void StartJava() {
  std::string classPath = "-Djava.class.path=" FW_BENCH_HOST_JAR;
  JavaVMOption options[] = {{classPath.data(), nullptr}};
  JavaVMInitArgs args{JNI_VERSION_1_8, 1, options, JNI_FALSE};
  if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) Fail("no Java virtual machine");
  gameClass = static_cast<jclass>(env->NewGlobalRef(env->FindClass("fareway/host/Game")));
  if (!gameClass) Fail("no fareway.host.Game in the host jar");
  jstring library = fw::ToJavaString(env, FW_BENCH_GAME_LIBRARY);
  env->CallStaticVoidMethod(gameClass, env->GetStaticMethodID(gameClass, "load", "(Ljava/lang/String;)V"), library);
  if (env->ExceptionCheck()) Fail("the game's library does not load");
  jclass hostClass = env->FindClass("fareway/host/GameHost");
  jobject host = env->NewObject(hostClass, env->GetMethodID(hostClass, "<init>", "()V"));
  const jmethodID start = env->GetStaticMethodID(
      gameClass, "start",
      "(Ljava/lang/Object;Lfareway/host/Game$Events;Ljava/lang/String;Ljava/lang/String;[Ljava/lang/String;)I");
  if (env->CallStaticIntMethod(gameClass, start, host, nullptr, nullptr, nullptr, nullptr) != 0) Fail("no game");
  env->CallStaticVoidMethod(gameClass, env->GetStaticMethodID(gameClass, "frames", "(I)V"), 10);
}

jobject NewGameHost() {
  jclass hostClass = env->FindClass("fareway/host/GameHost");
  return env->NewObject(hostClass, env->GetMethodID(hostClass, "<init>", "()V"));
}

// --- game -> host -----------------------------------------------------------------

void BM_CommandThroughJni(benchmark::State& state) {
  env->PushLocalFrame(8);
  fw::JniHostTransport transport(vm, env, NewGameHost());
  const std::string name = "ADShowNative", parameter = "101";
  for (auto _ : state) transport.Send(name, parameter);
  env->PopLocalFrame(nullptr);
}
BENCHMARK(BM_CommandThroughJni);

void BM_CommandThroughJniChinese(benchmark::State& state) {
  env->PushLocalFrame(8);
  fw::JniHostTransport transport(vm, env, NewGameHost());
  const std::string name = "ADShowAlert", parameter = "恭喜成功领取2000金币!";
  for (auto _ : state) transport.Send(name, parameter);
  env->PopLocalFrame(nullptr);
}
BENCHMARK(BM_CommandThroughJniChinese);

void BM_CommandThroughRecordingTransport(benchmark::State& state) {
  fw::RecordingHostTransport transport;
  const std::string name = "ADShowNative", parameter = "101";
  for (auto _ : state) {
    transport.Send(name, parameter);
    if (transport.commands.size() == 1024) transport.Clear();
  }
}
BENCHMARK(BM_CommandThroughRecordingTransport);

// --- host -> game -----------------------------------------------------------------

// Java's Game.sendMessage into the running game's queue; the frames that run the
// callbacks are not timed.
void BM_CallbackThroughJni(benchmark::State& state) {
  env->PushLocalFrame(8);
  const jmethodID send = env->GetStaticMethodID(gameClass, "sendMessage",
                                                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
  const jmethodID frames = env->GetStaticMethodID(gameClass, "frames", "(I)V");
  jstring object = fw::ToJavaString(env, "ClientIdeMessage");
  jstring method = fw::ToJavaString(env, "callAbPath");
  jstring argument = fw::ToJavaString(env, "[]");
  int queued = 0;
  for (auto _ : state) {
    env->CallStaticVoidMethod(gameClass, send, object, method, argument);
    if (++queued == 1024) {
      state.PauseTiming();
      env->CallStaticVoidMethod(gameClass, frames, 1);
      queued = 0;
      state.ResumeTiming();
    }
  }
  env->PopLocalFrame(nullptr);
}
BENCHMARK(BM_CallbackThroughJni);

// The host bridge's own queue, as the built-in host answers.
void BM_CallbackThroughBridge(benchmark::State& state) {
  fw::Runtime runtime;
  fw::HostBridge& bridge = runtime.Get<fw::HostBridge>();
  bridge.SetReceiverName("ClientIdeMessage");
  int queued = 0;
  for (auto _ : state) {
    bridge.DeliverToReceiver("callAbPath", "[]");
    if (++queued == 1024) {
      state.PauseTiming();
      runtime.Step(1.0 / 60.0);
      queued = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_CallbackThroughBridge);

}  // namespace

int main(int argc, char** argv) {
  StartJava();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  env->CallStaticVoidMethod(gameClass, env->GetStaticMethodID(gameClass, "stop", "()V"));
  return 0;
}
