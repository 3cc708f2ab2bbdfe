/*
 * Checks the bridge between c_Cloud and the Java cloud class in both directions, with fakes
 * registered in eng::JavaBridge. Requests go from c_Cloud's static methods to the registered Java
 * methods, or fall back to defaults when there are none. Answers come in through the native
 * methods that Init registers, pass through the director's main loop and end at
 * c_Cloud::m_pListener. The bridge and the listener are shared by the whole process, so the tests
 * reset the bridge at both ends and take their listener away again.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/director.h"
#include "engine/java_bridge.h"
#include "online/cloud.h"

namespace
{
const char k_Cloud[] = "org/tessaly/cpp/Cloud/Cloud";

// Writes each answer as a word and a semicolon into one string, so a single comparison checks
// kind, order and contents together.
class c_Recorder : public CloudListener
{
public:
    void ChangePending() override { m_Heard += "change;"; }
    void NoChangePending() override { m_Heard += "nochange;"; }
    void LoginSuccessful() override { m_Heard += "login;"; }
    void LoginUnsuccessful() override { m_Heard += "nologin;"; }
    void SaveSuccessful() override { m_Heard += "saved;"; }
    void SaveUnsuccessful(const char* message) override { m_Heard += std::string("notsaved:") + message + ";"; }
    // The receiver owns the array and frees it with delete[]. The text is built from the length
    // and not from a terminator, so zero bytes survive and a length of 0 gives "loaded:;".
    void LoadSuccessful(char* data, int length) override
    {
        m_Heard += "loaded:" + std::string(data, static_cast<size_t>(length)) + ";";
        delete[] data;
    }
    void LoadUnsuccessful(const char* message) override { m_Heard += std::string("notloaded:") + message + ";"; }

    std::string m_Heard;
};

// Runs one pass of the main loop after the native call, so the answer has reached the listener
// before the test looks at it.
void Answer(const char* name, const char* signature, eng::JavaArgs args = eng::JavaArgs())
{
    eng::JavaBridge::invokeNative(k_Cloud, name, signature, std::move(args));
    eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
}
}

TEST(Cloud, InitRegistersTheAnswersOnlyWhenTheJavaSideHasTheClass)
{
    eng::JavaBridge::reset();
    // Without a registered jnicall_Init the Java class counts as absent, and Init leaves no native
    // methods behind.
    c_Cloud::Init();
    EXPECT_FALSE(eng::JavaBridge::hasNative(k_Cloud, "CloudLoginSuccessful", "()V"));

    eng::JavaBridge::registerStaticMethod(k_Cloud, "jnicall_Init", "()V", [](const eng::JavaArgs&) { return eng::JavaValue(); });
    c_Cloud::Init();
    EXPECT_TRUE(eng::JavaBridge::wasCalled(k_Cloud, "jnicall_Init"));
    for (const char* native : {"CloudLoginSuccessful", "CloudLoginUnsuccessful", "CloudSaveSuccessful",
                               "CloudChangePending", "CloudNoChangePending"})
        EXPECT_TRUE(eng::JavaBridge::hasNative(k_Cloud, native, "()V")) << native;
    // A native method is looked up by name and signature together: the failures carry a message, a
    // finished load a byte array and its length.
    EXPECT_TRUE(eng::JavaBridge::hasNative(k_Cloud, "CloudSaveUnsuccessful", "(Ljava/lang/String;)V"));
    EXPECT_TRUE(eng::JavaBridge::hasNative(k_Cloud, "CloudLoadUnsuccessful", "(Ljava/lang/String;)V"));
    EXPECT_TRUE(eng::JavaBridge::hasNative(k_Cloud, "CloudLoadSuccessful", "([BI)V"));
    eng::JavaBridge::reset();
}

TEST(Cloud, AnswersReachTheCurrentReceiverOrNobody)
{
    eng::JavaBridge::reset();
    eng::JavaBridge::registerStaticMethod(k_Cloud, "jnicall_Init", "()V", [](const eng::JavaArgs&) { return eng::JavaValue(); });
    c_Cloud::Init();
    // Nobody listens: dropped.
    Answer("CloudLoginSuccessful", "()V");
    Answer("CloudLoadSuccessful", "([BI)V", {eng::JavaValue::Bytes({'a', 'b'}), eng::JavaValue::Int(2)});

    c_Recorder recorder;
    // The expected text starts with the answers sent from here on. Had the two earlier ones been
    // held for the next receiver, it would begin with "login;loaded:ab;".
    c_Cloud::m_pListener = &recorder;
    Answer("CloudLoginSuccessful", "()V");
    Answer("CloudLoginUnsuccessful", "()V");
    Answer("CloudSaveSuccessful", "()V");
    Answer("CloudSaveUnsuccessful", "(Ljava/lang/String;)V", {eng::JavaValue::String("disk full")});
    // A null Java string has to arrive as an empty C string, because the recorder appends it to a
    // std::string, which must not be given a null pointer.
    Answer("CloudLoadUnsuccessful", "(Ljava/lang/String;)V", {eng::JavaValue::NullString()});
    Answer("CloudChangePending", "()V");
    Answer("CloudNoChangePending", "()V");
    Answer("CloudLoadSuccessful", "([BI)V", {eng::JavaValue::Bytes({'x', 'y', 'z'}), eng::JavaValue::Int(3)});
    // A length beyond the array copies only what the array holds; an empty slot is length 0.
    Answer("CloudLoadSuccessful", "([BI)V", {eng::JavaValue::Bytes({'q'}), eng::JavaValue::Int(4096)});
    Answer("CloudLoadSuccessful", "([BI)V", {eng::JavaValue::Bytes({}), eng::JavaValue::Int(0)});
    EXPECT_EQ("login;nologin;saved;notsaved:disk full;notloaded:;change;nochange;loaded:xyz;loaded:q;loaded:;",
              recorder.m_Heard);
    // The recorder is a local object, so the static pointer has to be cleared before the test ends
    // and leaves it dangling.
    c_Cloud::m_pListener = nullptr;
    eng::JavaBridge::reset();
}

TEST(Cloud, RequestsReachTheJavaSideAndReleaseTheirReferences)
{
    eng::JavaBridge::reset();
    // Nothing registered: every request is a no-op and the answers are the defaults.
    int before = eng::JavaBridge::liveLocalRefs();
    c_Cloud::Save("slot", "abc", 3);
    c_Cloud::Load("slot");
    c_Cloud::HasChangePending("slot");
    c_Cloud::Signin();
    EXPECT_FALSE(c_Cloud::IsSignedIn());
    EXPECT_EQ(0, c_Cloud::GetLastBackupTime());
    EXPECT_EQ(nullptr, c_Cloud::GetDisplayName());
    EXPECT_EQ(before, eng::JavaBridge::liveLocalRefs());

    std::string heard;
    // Makes a fake that notes the method's name and its arguments, byte arrays by content and the
    // rest by text. The name is captured by value because the outer lambda's parameter is gone
    // when the fake runs; heard is captured by reference so that the fakes share one record in
    // call order.
    auto record = [&heard](const char* method) {
        return [&heard, method](const eng::JavaArgs& args) {
            heard += method;
            for (const eng::JavaValue& arg : args)
                heard += " " + (arg.kind == eng::JavaValue::Kind::Bytes ? std::string(arg.bytes.begin(), arg.bytes.end())
                                                                          : arg.text);
            heard += ";";
            return eng::JavaValue();
        };
    };
    eng::JavaBridge::registerStaticMethod(k_Cloud, "jnicall_Save", "(Ljava/lang/String;[B)V", record("save"));
    eng::JavaBridge::registerStaticMethod(k_Cloud, "jnicall_Load", "(Ljava/lang/String;)V", record("load"));
    eng::JavaBridge::registerStaticMethod(k_Cloud, "jnicall_HasChangePending", "(Ljava/lang/String;)V", record("pending"));
    eng::JavaBridge::registerStaticMethod(k_Cloud, "jnicall_Signin", "()V", record("signin"));
    eng::JavaBridge::registerStaticMethod(k_Cloud, "jnicall_IsSignedIn", "()Z",
                                          [](const eng::JavaArgs&) { return eng::JavaValue::Boolean(true); });
    eng::JavaBridge::registerStaticMethod(k_Cloud, "jnicall_GetLastBackupTime", "()J",
                                          [](const eng::JavaArgs&) { return eng::JavaValue::Long(1700000000LL); });
    const char* text = "()Ljava/lang/String;";
    eng::JavaBridge::registerStaticMethod(k_Cloud, "jnicall_GetDisplayName", text,
                                          [](const eng::JavaArgs&) { return eng::JavaValue::String("Ada"); });
    eng::JavaBridge::registerStaticMethod(k_Cloud, "jnicall_GetPlayerID", text,
                                          [](const eng::JavaArgs&) { return eng::JavaValue::NullString(); });

    // The data has a zero byte in the middle and its length is passed apart, so a save that
    // measured the text itself would send just "a".
    c_Cloud::Save("HollowmereSaveGame0", "a\0b", 3);
    c_Cloud::Load("HollowmereSaveGameMetaData");
    c_Cloud::HasChangePending("HollowmereSaveGame1");
    c_Cloud::Signin();
    // The explicit length of 96 keeps the zero byte in the expected text. Built from the literal
    // alone, the string would stop after its first 26 characters.
    EXPECT_EQ(std::string("save HollowmereSaveGame0 a\0b;load HollowmereSaveGameMetaData;pending HollowmereSaveGame1;signin;", 96),
              heard);
    EXPECT_EQ(before, eng::JavaBridge::liveLocalRefs()) << "both local references of a save are deleted";
    EXPECT_TRUE(c_Cloud::IsSignedIn());
    EXPECT_EQ(1700000000LL, c_Cloud::GetLastBackupTime());
    char* name = c_Cloud::GetDisplayName();
    ASSERT_NE(nullptr, name);
    EXPECT_STREQ("Ada", name);
    // The name is an array handed over to the caller, who frees it with delete[].
    delete[] name;
    EXPECT_EQ(nullptr, c_Cloud::GetPlayerID()) << "a null answer";
    // No fake was registered for this one. Callers get null in both cases and can't tell a missing
    // method from an empty answer.
    EXPECT_EQ(nullptr, c_Cloud::GetPlayerEmail()) << "a missing method";
    eng::JavaBridge::reset();
}
