/*
 * Checks a bridge through which engine code calls static Java methods and Java calls natives, with
 * lambdas playing both ends. Outgoing calls go through a lookup by class, method and signature
 * that fills a JniMethodInfo, then through the call function for the return type. Incoming natives
 * are queued by invokeNative and run when MainThread::runPending is called. The bridge's state is
 * static, including a call log and a count of live local references that the tests read back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "engine/device.h"
#include "engine/java_bridge.h"
#include "engine/log.h"
#include "engine/main_thread.h"

using eng::JavaArgs;
using eng::JavaValue;
using eng::JniMethodInfo;
namespace JavaBridge = eng::JavaBridge;

namespace
{
const char* const k_Memory = "com/example/memory/memory";
const char* const k_Cloud = "com/example/Cloud/Cloud";

// The state under test outlives a test body, so each test starts from a reset bridge and an empty
// main-thread queue. Resetting comes before draining, so leftover natives run with the
// registrations already cleared.
class JavaBridgeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        JavaBridge::reset();
        eng::MainThread::runPending();
    }
    void TearDown() override { JavaBridge::reset(); }
};
}

TEST_F(JavaBridgeTest, LookupIsKeyedByClassMethodAndSignature)
{
    JavaBridge::registerStaticMethod(k_Memory, "GetTotalRam", "()I", [](const JavaArgs&) { return JavaValue::Int(3072); });
    // Each row after the first changes one part of the key: signature, then method, then class. A
    // single mismatch must fail the lookup.
    struct Case
    {
        const char* className;
        const char* method;
        const char* signature;
        bool found;
    } cases[] = {
        {k_Memory, "GetTotalRam", "()I", true},
        {k_Memory, "GetTotalRam", "()J", false},
        {k_Memory, "GetFreeDiskSpace", "()I", false},
        {"com/example/other", "GetTotalRam", "()I", false},
    };
    for (const Case& c : cases)
    {
        JniMethodInfo info;
        EXPECT_EQ(c.found, JavaBridge::getStaticMethodInfo(info, c.className, c.method, c.signature)) << c.method << c.signature;
        EXPECT_EQ(c.found, info.found);
    }

    // A lookup that found nothing answers every call with nothing.
    JniMethodInfo missing;
    JavaBridge::getStaticMethodInfo(missing, k_Memory, "GetFreeDiskSpace", "()J");
    EXPECT_EQ(0, JavaBridge::callStaticLongMethod(missing));
    EXPECT_EQ(nullptr, JavaBridge::callStaticStringMethod(missing));

    std::vector<eng::JavaCall> calls = JavaBridge::calls();
    // Three failed rows plus the failed lookup above make four entries. The successful lookup left
    // none, so entry 0 is the second row, with "()J".
    ASSERT_EQ(4u, calls.size());
    EXPECT_EQ("missing", calls[0].what);
    EXPECT_EQ("()J", calls[0].signature);
}

TEST_F(JavaBridgeTest, EveryCallShapeReturnsTheHandlersAnswer)
{
    const char* cls = "com/example/shapes";
    JavaBridge::registerStaticMethod(cls, "v", "(Ljava/lang/String;[B)V", [](const JavaArgs&) { return JavaValue(); });
    JavaBridge::registerStaticMethod(cls, "z", "()Z", [](const JavaArgs&) { return JavaValue::Boolean(true); });
    JavaBridge::registerStaticMethod(cls, "i", "()I", [](const JavaArgs&) { return JavaValue::Int(-7); });
    // 6000000000 is beyond the 32-bit limit of 2147483647, so a long cut to an int on the way
    // would show below.
    JavaBridge::registerStaticMethod(cls, "j", "()J", [](const JavaArgs&) { return JavaValue::Long(6000000000LL); });
    JavaBridge::registerStaticMethod(cls, "s", "()Ljava/lang/String;", [](const JavaArgs&) { return JavaValue::String("Ana"); });
    JavaBridge::registerStaticMethod(cls, "n", "()Ljava/lang/String;", [](const JavaArgs&) { return JavaValue::NullString(); });

    JniMethodInfo info;
    ASSERT_TRUE(JavaBridge::getStaticMethodInfo(info, cls, "v", "(Ljava/lang/String;[B)V"));
    const unsigned char bytes[] = {0, 1, 255};
    eng::JavaString* slot = JavaBridge::newStringUTF("slot 1");
    eng::JavaByteArray* array = JavaBridge::newByteArray(bytes, 3);
    EXPECT_EQ(2, JavaBridge::liveLocalRefs());
    JavaBridge::callStaticVoidMethod(info, {JavaBridge::arg(slot), JavaBridge::arg(array)});
    JavaBridge::deleteLocalRef(slot);
    JavaBridge::deleteLocalRef(array);
    EXPECT_EQ(0, JavaBridge::liveLocalRefs());
    // Read after both references are deleted, so the log must hold its own copy of the arguments.
    std::vector<eng::JavaCall> calls = JavaBridge::calls();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ("slot 1", calls[0].args[0].text);
    EXPECT_EQ((std::vector<unsigned char>{0, 1, 255}), calls[0].args[1].bytes);

    ASSERT_TRUE(JavaBridge::getStaticMethodInfo(info, cls, "z", "()Z"));
    EXPECT_TRUE(JavaBridge::callStaticBooleanMethod(info));
    ASSERT_TRUE(JavaBridge::getStaticMethodInfo(info, cls, "i", "()I"));
    EXPECT_EQ(-7, JavaBridge::callStaticIntMethod(info));
    ASSERT_TRUE(JavaBridge::getStaticMethodInfo(info, cls, "j", "()J"));
    EXPECT_EQ(6000000000LL, JavaBridge::callStaticLongMethod(info));
    ASSERT_TRUE(JavaBridge::getStaticMethodInfo(info, cls, "s", "()Ljava/lang/String;"));
    char* name = JavaBridge::callStaticStringMethod(info);
    ASSERT_NE(nullptr, name);
    EXPECT_STREQ("Ana", name);
    // The returned text is a new[] array that belongs to the caller; a null Java string gives
    // nullptr below and leaves nothing to free.
    delete[] name;
    ASSERT_TRUE(JavaBridge::getStaticMethodInfo(info, cls, "n", "()Ljava/lang/String;"));
    EXPECT_EQ(nullptr, JavaBridge::callStaticStringMethod(info));
    EXPECT_TRUE(JavaBridge::wasCalled(cls, "s"));
}

TEST_F(JavaBridgeTest, StringsAndByteArraysReadBackWithinBounds)
{
    eng::JavaString* text = JavaBridge::newStringUTF("héllo");
    char* copy = JavaBridge::getStringUTFChars(text);
    EXPECT_STREQ("héllo", copy);
    delete[] copy;
    EXPECT_EQ(nullptr, JavaBridge::newStringUTF(nullptr));
    EXPECT_EQ(nullptr, JavaBridge::getStringUTFChars(nullptr));

    const unsigned char bytes[] = {9, 8, 7, 6};
    eng::JavaByteArray* array = JavaBridge::newByteArray(bytes, 4);
    unsigned char out[8] = {};
    EXPECT_EQ(4, JavaBridge::getArrayLength(array));
    // Copies the smaller of array length and room: 4 of 8 here, leaving out[4] at 0, and 2 when
    // only 2 fit.
    EXPECT_EQ(4, JavaBridge::getByteArrayRegion(array, out, 8));
    EXPECT_EQ(0, memcmp(bytes, out, 4));
    EXPECT_EQ(0, out[4]);
    EXPECT_EQ(2, JavaBridge::getByteArrayRegion(array, out, 2));
    // A negative length gives no array and, like the null string above, no live reference, so two
    // deletions bring the count to 0.
    EXPECT_EQ(nullptr, JavaBridge::newByteArray(bytes, -1));
    JavaBridge::deleteLocalRef(text);
    JavaBridge::deleteLocalRef(array);
    EXPECT_EQ(0, JavaBridge::liveLocalRefs());
}

TEST_F(JavaBridgeTest, NativesInvokedFromAnyThreadRunOnTheMainThread)
{
    std::vector<std::string> received;
    bool onMainThread = false;
    JavaBridge::registerNatives(k_Cloud, {
        {"CloudLoginSuccessful", "()V", [&](const JavaArgs&) { received.push_back("login"); }},
        {"CloudLoadSuccessful", "([BI)V",
         [&](const JavaArgs& args) {
             onMainThread = eng::MainThread::isMainThread();
             received.push_back("load " + std::to_string(args[0].bytes.size()) + " " + std::to_string(args[1].i));
         }},
    });
    EXPECT_TRUE(JavaBridge::hasNative(k_Cloud, "CloudLoginSuccessful", "()V"));
    EXPECT_FALSE(JavaBridge::hasNative(k_Cloud, "CloudLoginSuccessful", "(I)V"));

    std::thread java([] {
        JavaBridge::invokeNative(k_Cloud, "CloudLoadSuccessful", "([BI)V", {JavaValue::Bytes({1, 2}), JavaValue::Int(2)});
        JavaBridge::invokeNative(k_Cloud, "CloudSaveSuccessful", "()V", {});
        JavaBridge::invokeNative(k_Cloud, "CloudLoginSuccessful", "()V", {});
    });
    // Joining first means all three natives have been queued, so an empty list shows that invoking
    // alone runs no handler.
    java.join();
    EXPECT_TRUE(received.empty());

    // Cleared so that the entry found below must come from the drain: nothing is registered for
    // CloudSaveSuccessful, which is logged and does not stop the login queued after it.
    eng::LogSink::clear();
    eng::MainThread::runPending();
    EXPECT_EQ((std::vector<std::string>{"load 2 2", "login"}), received);
    EXPECT_TRUE(onMainThread);
    EXPECT_TRUE(eng::LogSink::contains("CloudSaveSuccessful"));
}

TEST(Device, OpenUrlIsRecordedUnlessMadeToFail)
{
    eng::Device::reset();
    EXPECT_TRUE(eng::Device::openURL("https://example.org/privacy"));
    EXPECT_FALSE(eng::Device::openURL(""));
    // A failed or empty URL leaves no record, so one entry remains. The switch is static, hence
    // the reset at the end.
    eng::Device::setOpenURLFails(true);
    EXPECT_FALSE(eng::Device::openURL("https://example.org/other"));
    EXPECT_EQ((std::vector<std::string>{"https://example.org/privacy"}), eng::Device::openedURLs());
    eng::Device::reset();
}
