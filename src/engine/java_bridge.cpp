/*
 * Keeps tables of handlers that stand in for static Java methods and of natives the game offers,
 * and a log of what went through them. The game looks a method up, then calls it through the typed
 * functions, which all go through Call and turn an unexpected kind of result into a default. In
 * the other direction invokeNative posts to the main thread, where RunNative finds the function.
 * The tables and the log share one mutex, which is never held while a handler or native runs; the
 * count of live references is a separate atomic.
 */
#include "engine/java_bridge.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

#include "engine/log.h"
#include "engine/main_thread.h"

namespace eng
{
namespace
{
std::atomic<int> g_LiveLocalRefs{0};
// The log is for tests and scripted runs; a long run keeps the newest entries.
const size_t k_MaxCalls = 20000;

using Key = std::tuple<std::string, std::string, std::string>;

struct s_Bridge
{
    std::mutex mutex;
    std::map<Key, JavaStaticMethod> methods;
    std::map<Key, JavaNativeFunction> natives;
    std::vector<JavaCall> calls;
};

// Built on first use, so a registration made during another file's static initialisation finds it
// ready.
s_Bridge& Bridge()
{
    static s_Bridge bridge;
    return bridge;
}

// Takes the mutex itself, and std::mutex is not recursive, so callers must have let go of it
// before.
void Log(const char* what, const std::string& className, const std::string& methodName, const std::string& signature,
         const JavaArgs& args)
{
    std::lock_guard<std::mutex> lock(Bridge().mutex);
    std::vector<JavaCall>& calls = Bridge().calls;
    // A full log loses its older half in one go, so the costly shift of entries happens once in
    // 10,000 additions instead of at each one. The entry that finds 20,000 present leaves 10,001.
    if (calls.size() >= k_MaxCalls)
        calls.erase(calls.begin(), calls.begin() + k_MaxCalls / 2);
    calls.push_back(JavaCall{what, className, methodName, signature, args});
}

// The extra byte is the terminator. The copy comes from new[], so whoever receives it frees it
// with delete[].
char* NewCopy(const std::string& text)
{
    char* copy = new char[text.size() + 1];
    memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// Runs the registered handler; a missing one answers Void.
JavaValue Call(const JniMethodInfo& info, const JavaArgs& args)
{
    if (!info.found)
        return JavaValue();
    // The handler is copied out under the lock and run after it, so it may itself use the bridge,
    // and unregistering it meanwhile does not destroy the copy being run.
    JavaStaticMethod method;
    {
        std::lock_guard<std::mutex> lock(Bridge().mutex);
        auto found = Bridge().methods.find(Key(info.className, info.methodName, info.signature));
        if (found != Bridge().methods.end())
            method = found->second;
    }
    // The lookup in info may be out of date: a method unregistered since then ends here, with no
    // log entry.
    if (!method)
        return JavaValue();
    Log("call", info.className, info.methodName, info.signature, args);
    return method(args);
}

// Looks the native up when the posted call runs, not when it was posted, so one registered in
// between is still found. Like Call, it runs a copy outside the lock.
void RunNative(const std::string& className, const std::string& name, const std::string& signature,
               const JavaArgs& args)
{
    JavaNativeFunction function;
    {
        std::lock_guard<std::mutex> lock(Bridge().mutex);
        auto found = Bridge().natives.find(Key(className, name, signature));
        if (found != Bridge().natives.end())
            function = found->second;
    }
    if (!function)
    {
        log("java: no native %s.%s %s", className.c_str(), name.c_str(), signature.c_str());
        return;
    }
    Log("native", className, name, signature, args);
    function(args);
}
}

// Strings and byte arrays both pass through this constructor and the destructor below, which is
// how liveLocalRefs counts them.
JavaObject::JavaObject() { ++g_LiveLocalRefs; }

JavaObject::~JavaObject() { --g_LiveLocalRefs; }

JavaValue JavaValue::Boolean(bool value)
{
    JavaValue result;
    result.kind = Kind::Boolean;
    result.z = value;
    return result;
}

JavaValue JavaValue::Int(int value)
{
    JavaValue result;
    result.kind = Kind::Int;
    result.i = value;
    return result;
}

JavaValue JavaValue::Long(long long value)
{
    JavaValue result;
    result.kind = Kind::Long;
    result.j = value;
    return result;
}

JavaValue JavaValue::String(const std::string& value)
{
    JavaValue result;
    result.kind = Kind::String;
    result.text = value;
    return result;
}

JavaValue JavaValue::NullString()
{
    JavaValue result;
    result.kind = Kind::String;
    result.isNull = true;
    return result;
}

JavaValue JavaValue::Bytes(std::vector<unsigned char> value)
{
    JavaValue result;
    result.kind = Kind::Bytes;
    result.bytes = std::move(value);
    return result;
}

namespace JavaBridge
{
bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName, const char* signature)
{
    // Cleared first, so a failed lookup cannot leave the found flag or names of an earlier one
    // behind.
    info = JniMethodInfo();
    if (!className || !methodName || !signature)
        return false;
    info.className = className;
    info.methodName = methodName;
    info.signature = signature;
    {
        std::lock_guard<std::mutex> lock(Bridge().mutex);
        info.found = Bridge().methods.count(Key(className, methodName, signature)) > 0;
    }
    // Logged after the block above has released the mutex, which Log needs.
    if (!info.found)
        Log("missing", className, methodName, signature, JavaArgs());
    return info.found;
}

void callStaticVoidMethod(const JniMethodInfo& info, const JavaArgs& args) { Call(info, args); }

bool callStaticBooleanMethod(const JniMethodInfo& info, const JavaArgs& args)
{
    JavaValue result = Call(info, args);
    // A missing method answers Void, so it reads as false, the same as a handler that returned
    // false.
    return result.kind == JavaValue::Kind::Boolean && result.z;
}

int callStaticIntMethod(const JniMethodInfo& info, const JavaArgs& args)
{
    JavaValue result = Call(info, args);
    return result.kind == JavaValue::Kind::Int ? result.i : 0;
}

long long callStaticLongMethod(const JniMethodInfo& info, const JavaArgs& args)
{
    JavaValue result = Call(info, args);
    // An Int result is widened here, while callStaticIntMethod gives 0 for a Long rather than
    // narrowing it.
    if (result.kind == JavaValue::Kind::Long)
        return result.j;
    return result.kind == JavaValue::Kind::Int ? result.i : 0;
}

char* callStaticStringMethod(const JniMethodInfo& info, const JavaArgs& args)
{
    JavaValue result = Call(info, args);
    if (result.kind != JavaValue::Kind::String || result.isNull)
        return nullptr;
    return NewCopy(result.text);
}

// The text is copied into the value, so the caller still owns the reference and has to delete it.
JavaValue arg(const JavaString* string) { return string ? JavaValue::String(string->text()) : JavaValue::NullString(); }

JavaValue arg(const JavaByteArray* array)
{
    if (array)
        return JavaValue::Bytes(array->bytes());
    // Keeps the Bytes kind with isNull set, so a handler can tell a null array from an empty one.
    JavaValue result = JavaValue::Bytes({});
    result.isNull = true;
    return result;
}

JavaString* newStringUTF(const char* text) { return text ? new JavaString(text) : nullptr; }

JavaByteArray* newByteArray(const unsigned char* bytes, int length)
{
    if (length < 0)
        return nullptr;
    // A length without bytes makes an array of that many zeros; a length of 0 makes an empty
    // array, not null.
    if (!bytes)
        return new JavaByteArray(std::vector<unsigned char>(static_cast<size_t>(length), 0));
    return new JavaByteArray(std::vector<unsigned char>(bytes, bytes + length));
}

char* getStringUTFChars(const JavaString* string) { return string ? NewCopy(string->text()) : nullptr; }

int getArrayLength(const JavaByteArray* array) { return array ? static_cast<int>(array->bytes().size()) : 0; }

int getByteArrayRegion(const JavaByteArray* array, unsigned char* out, int length)
{
    if (!array || !out || length <= 0)
        return 0;
    // Cut to what the array holds: asked for 8 bytes of a 3-byte array, it copies 3 and returns 3.
    int count = std::min(length, getArrayLength(array));
    memcpy(out, array->bytes().data(), static_cast<size_t>(count));
    return count;
}

// Null is allowed, as delete ignores it. The virtual destructor lets a string or an array be
// deleted through the base.
void deleteLocalRef(JavaObject* object) { delete object; }

int liveLocalRefs() { return g_LiveLocalRefs; }

void registerNatives(const std::string& className, const std::vector<JavaNativeMethod>& methods)
{
    // Held over the whole list, so another thread sees none or all of it. Natives of the class
    // that are not in the list stay registered.
    std::lock_guard<std::mutex> lock(Bridge().mutex);
    for (const JavaNativeMethod& method : methods)
        Bridge().natives[Key(className, method.name, method.signature)] = method.function;
}

bool hasNative(const std::string& className, const std::string& name, const std::string& signature)
{
    std::lock_guard<std::mutex> lock(Bridge().mutex);
    return Bridge().natives.count(Key(className, name, signature)) > 0;
}

void registerStaticMethod(const std::string& className, const std::string& methodName, const std::string& signature,
                          JavaStaticMethod method)
{
    std::lock_guard<std::mutex> lock(Bridge().mutex);
    Bridge().methods[Key(className, methodName, signature)] = std::move(method);
}

void unregisterStaticMethod(const std::string& className, const std::string& methodName, const std::string& signature)
{
    std::lock_guard<std::mutex> lock(Bridge().mutex);
    Bridge().methods.erase(Key(className, methodName, signature));
}

void invokeNative(const std::string& className, const std::string& name, const std::string& signature, JavaArgs args)
{
    // The lambda holds its own copies, because it runs after this function has returned.
    MainThread::post([className, name, signature, args] { RunNative(className, name, signature, args); });
}

std::vector<JavaCall> calls()
{
    // The log is copied under the lock, so the caller can go through it while new entries arrive.
    std::lock_guard<std::mutex> lock(Bridge().mutex);
    return Bridge().calls;
}

bool wasCalled(const std::string& className, const std::string& methodName)
{
    std::lock_guard<std::mutex> lock(Bridge().mutex);
    for (const JavaCall& call : Bridge().calls)
    {
        // Failed lookups and natives are in the same log and do not count. A call whose entry has
        // been dropped or cleared is no longer seen.
        if (call.what == "call" && call.className == className && call.methodName == methodName)
            return true;
    }
    return false;
}

void clearCalls()
{
    std::lock_guard<std::mutex> lock(Bridge().mutex);
    Bridge().calls.clear();
}

void reset()
{
    // Calls already posted by invokeNative are not withdrawn; they find no native unless one is
    // registered again before they run.
    std::lock_guard<std::mutex> lock(Bridge().mutex);
    Bridge().methods.clear();
    Bridge().natives.clear();
    Bridge().calls.clear();
}
}
}
