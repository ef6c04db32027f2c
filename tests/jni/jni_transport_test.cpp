// The game's commands into a real JVM, through the transport alone: the Java method
// named after the command gets the parameter as a Java string, text for text; a
// missing or throwing method is an error line and leaves no exception pending; a
// thread of the game's own is attached for the call and detached when it ends.
#include "engine/jni/jni_host_transport.h"

#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/jni/jni_env.h"
#include "engine/jni/jni_text.h"

namespace fw {
namespace {

JavaVM* vm = nullptr;

class JavaVirtualMachine : public testing::Environment {
 public:
  void SetUp() override {
    std::string classPath = "-Djava.class.path=" FW_JNI_TEST_CLASS_PATH;
    JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xcheck:jni"), nullptr}};
    JavaVMInitArgs args{JNI_VERSION_1_8, 2, options, JNI_FALSE};
    JNIEnv* env = nullptr;
    ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args), JNI_OK);
  }
  // The JVM cannot be created again in this process; it goes with the process.
};

const testing::Environment* const jvmEnvironment = testing::AddGlobalTestEnvironment(new JavaVirtualMachine);

class JniTransportTest : public testing::Test {
 protected:
  void SetUp() override {
    env_ = AttachedEnv(vm, "test");
    ASSERT_NE(env_, nullptr);
    ASSERT_EQ(env_->PushLocalFrame(16), JNI_OK);
    type_ = env_->FindClass("fareway/tests/ProbeHost");
    ASSERT_NE(type_, nullptr);
    host_ = env_->NewObject(type_, env_->GetMethodID(type_, "<init>", "()V"));
    transport_ = std::make_unique<JniHostTransport>(vm, env_, host_);
  }
  void TearDown() override {
    transport_.reset();
    env_->PopLocalFrame(nullptr);
  }

  // The field's text exactly as Java holds it, in UTF-16 units.
  std::u16string JavaText(const char* field) {
    auto text = static_cast<jstring>(env_->GetObjectField(host_, env_->GetFieldID(type_, field, "Ljava/lang/String;")));
    if (!text) return u"<null>";
    const jsize n = env_->GetStringLength(text);
    std::u16string out(static_cast<size_t>(n), u'\0');
    env_->GetStringRegion(text, 0, n, reinterpret_cast<jchar*>(out.data()));
    env_->DeleteLocalRef(text);
    return out;
  }
  int Calls() { return env_->GetIntField(host_, env_->GetFieldID(type_, "calls", "I")); }

  JNIEnv* env_ = nullptr;
  jclass type_ = nullptr;
  jobject host_ = nullptr;
  std::unique_ptr<JniHostTransport> transport_;
};

struct Text {
  const char* name;
  std::string utf8;
  std::u16string java;
};

class JniTransportTexts : public JniTransportTest, public testing::WithParamInterface<Text> {};

TEST_P(JniTransportTexts, ReachTheNamedMethodIntact) {
  transport_->Send("ADShowAlert", GetParam().utf8);
  EXPECT_EQ(Calls(), 1);
  EXPECT_EQ(JavaText("lastName"), u"ADShowAlert");
  EXPECT_EQ(JavaText("lastParameter"), GetParam().java);
}

INSTANTIATE_TEST_SUITE_P(Parameters, JniTransportTexts,
                         testing::Values(Text{"empty", "", u""}, Text{"english", "Coins", u"Coins"},
                                         Text{"chinese", "恭喜成功领取2000金币!", u"恭喜成功领取2000金币!"},
                                         Text{"emoji", "🚗👍🏽", u"🚗👍🏽"},
                                         Text{"nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
                                         Text{"huge", std::string(1 << 22, 'x') + "末🏁",
                                              std::u16string(1 << 22, u'x') + u"末🏁"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JniTransportTest, MissingOrThrowingMethodsAreErrorLinesWithoutPendingExceptions) {
  struct Case {
    const char* command;
    const char* line;
  } cases[] = {
      {"onLogout", "[error] Host command 'onLogout' failed: the Java host has no method void onLogout(String)\n"},
      {"onChannelInfo",  // the name exists, but returns int
       "[error] Host command 'onChannelInfo' failed: the Java host has no method void onChannelInfo(String)\n"},
      {"onReqOperate",
       "[error] Host command 'onReqOperate' failed: the Java host threw "
       "java.lang.IllegalStateException: no operation for slot 3\n"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    transport_->Send(c.command, "3");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line) << c.command;
    EXPECT_FALSE(env_->ExceptionCheck()) << c.command;
  }
  transport_->Send("TestADShowVideo", "Coins");  // and the next command goes through
  EXPECT_EQ(JavaText("lastParameter"), u"Coins");
}

TEST_F(JniTransportTest, AThreadOfTheGameIsAttachedForTheCallAndDetachedWhenItEnds) {
  std::thread([this] { transport_->Send("TestADShowVideo", "Coins"); }).join();
  EXPECT_EQ(JavaText("lastParameter"), u"Coins");
  jobject thread = env_->GetObjectField(host_, env_->GetFieldID(type_, "lastThread", "Ljava/lang/Thread;"));
  ASSERT_NE(thread, nullptr);
  jclass threadType = env_->GetObjectClass(thread);
  auto name = static_cast<jstring>(
      env_->CallObjectMethod(thread, env_->GetMethodID(threadType, "getName", "()Ljava/lang/String;")));
  EXPECT_EQ(FromJavaString(env_, name), "fareway");
  EXPECT_FALSE(env_->CallBooleanMethod(thread, env_->GetMethodID(threadType, "isAlive", "()Z")))
      << "the thread ended, so the JVM must have let it go";
}

}  // namespace
}  // namespace fw
