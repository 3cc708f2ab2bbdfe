/*
 * Carries cloud requests from native code to static methods of one Java class and brings the
 * answers back. A request looks its Java method up by name and signature, makes the call and
 * returns; the outcome arrives later through one of the functions that Init registers, which
 * passes it to m_pListener. Init therefore has to run before answers can come in, and the listener
 * has to be set before an answer arrives if it is to be seen.
 */
#include "online/cloud.h"

#include <algorithm>
#include <cstring>

#include "engine/java_bridge.h"
#include "ui/owned_text.h"

CloudListener* c_Cloud::m_pListener = nullptr;

namespace
{
// JNI form of the class name, with slashes in place of dots.
const char k_CloudClass[] = "org/tessaly/cpp/Cloud/Cloud";

// A missing first argument and a Java null both become an empty text. The pointer refers into args
// and holds only as long as args does.
const char* TextOf(const eng::JavaArgs& args)
{
    return args.empty() || args[0].isNull ? "" : args[0].text.c_str();
}

void OnLoaded(const eng::JavaArgs& args)
{
    // Both the array and the length are needed; a shorter list is dropped and the listener hears
    // nothing.
    if (args.size() < 2)
        return;
    const std::vector<unsigned char>& bytes = args[0].bytes;
    c_Cloud::jniCloudLoadSuccessful(bytes.data(), static_cast<int>(bytes.size()), args[1].i);
}

// Names and signatures have to match the native methods declared on the Java side: ()V takes
// nothing, (Ljava/lang/String;)V one string, ([BI)V a byte array and an int.
std::vector<eng::JavaNativeMethod> Natives()
{
    return {
        {"CloudLoginSuccessful", "()V", [](const eng::JavaArgs&) { c_Cloud::jniCloudLoginSuccessful(); }},
        {"CloudLoginUnsuccessful", "()V", [](const eng::JavaArgs&) { c_Cloud::jniCloudLoginUnsuccessful(); }},
        {"CloudSaveSuccessful", "()V", [](const eng::JavaArgs&) { c_Cloud::jniCloudSaveSuccessful(); }},
        {"CloudSaveUnsuccessful", "(Ljava/lang/String;)V",
         [](const eng::JavaArgs& args) { c_Cloud::jniCloudSaveUnsuccessful(TextOf(args)); }},
        {"CloudLoadSuccessful", "([BI)V", OnLoaded},
        {"CloudLoadUnsuccessful", "(Ljava/lang/String;)V",
         [](const eng::JavaArgs& args) { c_Cloud::jniCloudLoadUnsuccessful(TextOf(args)); }},
        {"CloudChangePending", "()V", [](const eng::JavaArgs&) { c_Cloud::jniCloudChangePending(); }},
        {"CloudNoChangePending", "()V", [](const eng::JavaArgs&) { c_Cloud::jniCloudNoChangePending(); }},
    };
}

// The slot name as a Java string, passed to a method taking one and released.
void CallWithSlot(const char* method, const char* slot)
{
    eng::JniMethodInfo info;
    if (!eng::JavaBridge::getStaticMethodInfo(info, k_CloudClass, method, "(Ljava/lang/String;)V"))
        return;
    // A null slot goes out as an empty string. A local reference otherwise lives until control
    // returns to Java, so it is released right after the call.
    eng::JavaString* name = eng::JavaBridge::newStringUTF(slot ? slot : "");
    eng::JavaBridge::callStaticVoidMethod(info, {eng::JavaBridge::arg(name)});
    eng::JavaBridge::deleteLocalRef(name);
}

char* CallText(const char* method)
{
    eng::JniMethodInfo info;
    if (!eng::JavaBridge::getStaticMethodInfo(info, k_CloudClass, method, "()Ljava/lang/String;"))
        return nullptr;
    return eng::JavaBridge::callStaticStringMethod(info);
}

// The receiver gets its own copy of the Java text, freed when it returns.
template <class Call>
void WithCopy(const char* message, Call call)
{
    // The receiver must not keep the pointer: a text it needs after the callback has to be copied
    // again.
    char* copy = CopyText(message);
    call(copy);
    delete[] copy;
}
}

void c_Cloud::Init()
{
    eng::JniMethodInfo method;
    if (!eng::JavaBridge::getStaticMethodInfo(method, k_CloudClass, "jnicall_Init", "()V"))
        return;
    eng::JavaBridge::callStaticVoidMethod(method);
    eng::JavaBridge::registerNatives(k_CloudClass, Natives());
}

void c_Cloud::Save(const char* slot, const char* bytes, int length)
{
    eng::JniMethodInfo info;
    if (!eng::JavaBridge::getStaticMethodInfo(info, k_CloudClass, "jnicall_Save", "(Ljava/lang/String;[B)V"))
        return;
    // A null buffer or a negative length gives an empty array: a length of 20 with null bytes
    // sends 0 bytes, and so does a length of -5.
    int count = bytes ? std::max(0, length) : 0;
    eng::JavaString* name = eng::JavaBridge::newStringUTF(slot ? slot : "");
    eng::JavaByteArray* array = eng::JavaBridge::newByteArray(reinterpret_cast<const unsigned char*>(bytes), count);
    eng::JavaBridge::callStaticVoidMethod(info, {eng::JavaBridge::arg(name), eng::JavaBridge::arg(array)});
    eng::JavaBridge::deleteLocalRef(array);
    eng::JavaBridge::deleteLocalRef(name);
}

void c_Cloud::Load(const char* slot) { CallWithSlot("jnicall_Load", slot); }

void c_Cloud::HasChangePending(const char* slot) { CallWithSlot("jnicall_HasChangePending", slot); }

void c_Cloud::Signin()
{
    eng::JniMethodInfo info;
    if (eng::JavaBridge::getStaticMethodInfo(info, k_CloudClass, "jnicall_Signin", "()V"))
        eng::JavaBridge::callStaticVoidMethod(info);
}

bool c_Cloud::IsSignedIn()
{
    eng::JniMethodInfo info;
    if (!eng::JavaBridge::getStaticMethodInfo(info, k_CloudClass, "jnicall_IsSignedIn", "()Z"))
        return false;
    return eng::JavaBridge::callStaticBooleanMethod(info);
}

long long c_Cloud::GetLastBackupTime()
{
    eng::JniMethodInfo info;
    if (!eng::JavaBridge::getStaticMethodInfo(info, k_CloudClass, "jnicall_GetLastBackupTime", "()J"))
        return 0;
    return eng::JavaBridge::callStaticLongMethod(info);
}

char* c_Cloud::GetDisplayName() { return CallText("jnicall_GetDisplayName"); }

char* c_Cloud::GetPlayerID() { return CallText("jnicall_GetPlayerID"); }

char* c_Cloud::GetPlayerEmail() { return CallText("jnicall_GetPlayerEmail"); }

void c_Cloud::jniCloudLoginSuccessful()
{
    // Nothing here touches m_pListener after the call, so a receiver may clear or replace it from
    // inside its callback.
    if (m_pListener)
        m_pListener->LoginSuccessful();
}

void c_Cloud::jniCloudLoginUnsuccessful()
{
    if (m_pListener)
        m_pListener->LoginUnsuccessful();
}

void c_Cloud::jniCloudSaveSuccessful()
{
    if (m_pListener)
        m_pListener->SaveSuccessful();
}

void c_Cloud::jniCloudSaveUnsuccessful(const char* message)
{
    // The lambda captures nothing because m_pListener is static, which lets it be read at the
    // moment of the call.
    if (m_pListener)
        WithCopy(message ? message : "", [](const char* text) { m_pListener->SaveUnsuccessful(text); });
}

void c_Cloud::jniCloudLoadSuccessful(const unsigned char* bytes, int available, int length)
{
    // Checked before the allocation, since without a receiver nobody would free the buffer.
    if (!m_pListener)
        return;
    // The length comes from the Java side: never more than the array holds.
    int count = std::max(0, std::min(length, available));
    // With 10 bytes available, a length of 50 gives a count of 10, 4 gives 4 and -1 gives 0. The
    // extra byte holds a terminator that the count passed on leaves out.
    char* data = new char[count + 1];
    // An empty array may come with a null pointer, which memcpy must not be given even for a size
    // of 0.
    if (count > 0)
        memcpy(data, bytes, static_cast<size_t>(count));
    data[count] = '\0';
    // Unlike the failure texts, this buffer is not freed after the call.
    m_pListener->LoadSuccessful(data, count);
}

void c_Cloud::jniCloudLoadUnsuccessful(const char* message)
{
    if (m_pListener)
        WithCopy(message ? message : "", [](const char* text) { m_pListener->LoadUnsuccessful(text); });
}

void c_Cloud::jniCloudChangePending()
{
    if (m_pListener)
        m_pListener->ChangePending();
}

void c_Cloud::jniCloudNoChangePending()
{
    if (m_pListener)
        m_pListener->NoChangePending();
}
