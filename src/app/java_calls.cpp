/*
 * Calls argument-free static Java methods through JNI, with one helper for each return type. Each
 * helper looks the method up by class, name and a fixed signature, and makes the call after the
 * lookup has succeeded.
 */
#include "app/java_calls.h"

#include "engine/java_bridge.h"

namespace JavaCalls
{
const char* const k_DeviceInfoClass = "com/vantorel/hollowmere/DeviceInfo/deviceinfo";
const char* const k_MemoryClass = "com/vantorel/hollowmere/memory/memory";

void CallVoid(const char* className, const char* method)
{
    eng::JniMethodInfo info;
    if (eng::JavaBridge::getStaticMethodInfo(info, className, method, "()V"))
        eng::JavaBridge::callStaticVoidMethod(info);
}

bool CallBoolean(const char* className, const char* method)
{
    eng::JniMethodInfo info;
    if (!eng::JavaBridge::getStaticMethodInfo(info, className, method, "()Z"))
        return false;
    return eng::JavaBridge::callStaticBooleanMethod(info);
}

// Success is returned apart from the value because any int, 0 and -1 included, can be a real
// answer. CallLong does the same.
bool CallInt(const char* className, const char* method, int& value)
{
    eng::JniMethodInfo info;
    if (!eng::JavaBridge::getStaticMethodInfo(info, className, method, "()I"))
        return false;
    value = eng::JavaBridge::callStaticIntMethod(info);
    return true;
}

bool CallLong(const char* className, const char* method, long long& value)
{
    eng::JniMethodInfo info;
    if (!eng::JavaBridge::getStaticMethodInfo(info, className, method, "()J"))
        return false;
    value = eng::JavaBridge::callStaticLongMethod(info);
    return true;
}
}
