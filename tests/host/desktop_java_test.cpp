/*
 * Calls the Java bridge by class, method and signature on a headless engine and checks what the
 * desktop answers. Call hides the lookup and picks the bridge function for the return type. For
 * the cloud, natives registered by the test note each answer. Those answers arrive only when the
 * engine is stepped, so a request needs a step before its result can be read.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/java_bridge.h"
#include "support/harness.h"

using eng::JavaArgs;
using eng::JavaValue;
using test_support::Headless;
namespace JavaBridge = eng::JavaBridge;

namespace
{
const char* const k_Cloud = "org/tessaly/cpp/Cloud/Cloud";

// The last character of a JNI signature is the return type: "()Z" takes the boolean call and "()J"
// the long one, while other signatures are called as void. A failed lookup gives a default
// JavaValue. The signature must not be empty, since its last character is read.
JavaValue Call(const char* className, const char* method, const char* signature, const JavaArgs& args = JavaArgs())
{
    eng::JniMethodInfo info;
    if (!JavaBridge::getStaticMethodInfo(info, className, method, signature))
        return JavaValue();
    if (signature[strlen(signature) - 1] == 'Z')
        return JavaValue::Boolean(JavaBridge::callStaticBooleanMethod(info, args));
    if (signature[strlen(signature) - 1] == 'J')
        return JavaValue::Long(JavaBridge::callStaticLongMethod(info, args));
    JavaBridge::callStaticVoidMethod(info, args);
    return JavaValue();
}
}

TEST(DesktopJava, DeviceAnswersFollowTheOptions)
{
    test_support::s_HeadlessOptions options;
    options.keyboard = true;
    Headless engine("java-device", options);
    EXPECT_TRUE(Call("com/vantorel/hollowmere/DeviceInfo/deviceinfo", "HasKeyboard", "()Z").z);
    EXPECT_TRUE(Call("com/vantorel/hollowmere/connection/Connectivity", "isConnectedToInternet", "()Z").z);
    EXPECT_GT(Call("com/vantorel/hollowmere/memory/memory", "GetFreeDiskSpace", "()J").j, 0);
    Call("org/tessaly/cpp/FirebaseEvent/FirebaseEvent", "SendCustomEvent", "(Ljava/lang/String;I)V",
         {JavaValue::String("Level2"), JavaValue::Int(2)});
    EXPECT_TRUE(engine.toldAbout("analytics Level2=2"));
}

TEST(DesktopJava, CloudSlotsRoundTripThroughTheNatives)
{
    Headless engine("java-cloud");
    std::vector<std::string> answers;
    std::vector<unsigned char> loaded;
    auto note = [&](const char* what) { return [&answers, what](const JavaArgs&) { answers.push_back(what); }; };
    // The lambdas hold references to answers and loaded, so both must still exist whenever the
    // engine is stepped.
    JavaBridge::registerNatives(k_Cloud, {
        {"CloudSaveSuccessful", "()V", note("saved")},
        {"CloudSaveUnsuccessful", "(Ljava/lang/String;)V", note("not saved")},
        {"CloudLoginSuccessful", "()V", note("signed in")},
        {"CloudNoChangePending", "()V", note("synchronised")},
        {"CloudLoadSuccessful", "([BI)V",
         [&](const JavaArgs& args) {
             loaded = args[0].bytes;
             answers.push_back("loaded " + std::to_string(args[1].i));
         }},
    });

    EXPECT_FALSE(Call(k_Cloud, "jnicall_IsSignedIn", "()Z").z);
    Call(k_Cloud, "jnicall_Signin", "()V");
    Call(k_Cloud, "jnicall_Save", "(Ljava/lang/String;[B)V", {JavaValue::String("Chunk0"), JavaValue::Bytes({4, 0, 9})});
    // A slot name that climbs out of the folder still gets an answer, the "not saved" one, in its
    // turn among the others.
    Call(k_Cloud, "jnicall_Save", "(Ljava/lang/String;[B)V", {JavaValue::String("../escape"), JavaValue::Bytes({1})});
    Call(k_Cloud, "jnicall_HasChangePending", "(Ljava/lang/String;)V", {JavaValue::String("Chunk0")});
    // Answers come later, on the main thread.
    EXPECT_TRUE(answers.empty());
    engine.step();
    EXPECT_EQ((std::vector<std::string>{"signed in", "saved", "not saved", "synchronised"}), answers);
    EXPECT_TRUE(Call(k_Cloud, "jnicall_IsSignedIn", "()Z").z);
    EXPECT_GT(Call(k_Cloud, "jnicall_GetLastBackupTime", "()J").j, 0);

    answers.clear();
    Call(k_Cloud, "jnicall_Load", "(Ljava/lang/String;)V", {JavaValue::String("Chunk0")});
    engine.step();
    // The zero in the middle survives, so the length is carried separately and does not end at a
    // zero byte. This is checked before the next load overwrites loaded.
    EXPECT_EQ((std::vector<unsigned char>{4, 0, 9}), loaded);
    // Chunk7 was never saved: the load still reports success, with length 0.
    Call(k_Cloud, "jnicall_Load", "(Ljava/lang/String;)V", {JavaValue::String("Chunk7")});
    engine.step();
    EXPECT_EQ((std::vector<std::string>{"loaded 3", "loaded 0"}), answers);
}
