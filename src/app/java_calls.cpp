#include "app/java_calls.h"

#include "engine/java_bridge.h"

namespace JavaCalls
{
const char* const k_DeviceInfoClass = "com/vantorel/hollowmere/DeviceInfo/deviceinfo";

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
}
