/*
 * Passes a name and a value to a static Java method as two new Java strings, and does nothing when
 * that method isn't found.
 */
#include "app/firebase_event.h"

#include "engine/java_bridge.h"

void FirebaseEvent::SendEventCustom(const char* name, const char* value)
{
    eng::JniMethodInfo method;
    if (!eng::JavaBridge::getStaticMethodInfo(method, "org/tessaly/cpp/FirebaseEvent/FirebaseEvent", "SendCustomEvent",
                                              "(Ljava/lang/String;Ljava/lang/String;)V"))
        return;
    eng::JavaString* javaName = eng::JavaBridge::newStringUTF(name ? name : "");
    eng::JavaString* javaValue = eng::JavaBridge::newStringUTF(value ? value : "");
    eng::JavaBridge::callStaticVoidMethod(method, {eng::JavaBridge::arg(javaName), eng::JavaBridge::arg(javaValue)});
    // The Java runtime keeps only a limited number of local references, so both strings are
    // released once the call is over.
    eng::JavaBridge::deleteLocalRef(javaName);
    eng::JavaBridge::deleteLocalRef(javaValue);
}
