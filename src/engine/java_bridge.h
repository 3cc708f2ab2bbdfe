#pragma once
#include <functional>
#include <string>
#include <vector>

// In place of JNI: static Java methods are answered by handlers registered under
// (class, method, signature). The desktop host registers desktop answers, tests
// register fakes; anything unregistered is "not found", as on a phone whose app
// lacks it. The Java side's answers to the game enter the natives the game
// registered, always posted to the main thread.
namespace eng
{
// A Java object the game holds a local reference to (a string or a byte array).
class JavaObject
{
public:
    virtual ~JavaObject();
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;

protected:
    JavaObject();
};

class JavaString : public JavaObject
{
public:
    explicit JavaString(std::string text) : m_Text(std::move(text)) {}
    const std::string& text() const { return m_Text; }

private:
    std::string m_Text;
};

class JavaByteArray : public JavaObject
{
public:
    explicit JavaByteArray(std::vector<unsigned char> bytes) : m_Bytes(std::move(bytes)) {}
    const std::vector<unsigned char>& bytes() const { return m_Bytes; }

private:
    std::vector<unsigned char> m_Bytes;
};

// One argument or result crossing the bridge, by value.
struct JavaValue
{
    enum class Kind
    {
        Void,
        Boolean,
        Int,
        Long,
        String,
        Bytes,
    };
    Kind kind = Kind::Void;
    bool z = false;
    int i = 0;
    long long j = 0;
    // String and Bytes: a null reference when set.
    bool isNull = false;
    std::string text;
    std::vector<unsigned char> bytes;

    static JavaValue Boolean(bool value);
    static JavaValue Int(int value);
    static JavaValue Long(long long value);
    static JavaValue String(const std::string& value);
    static JavaValue NullString();
    static JavaValue Bytes(std::vector<unsigned char> value);
};

using JavaArgs = std::vector<JavaValue>;
using JavaStaticMethod = std::function<JavaValue(const JavaArgs& args)>;
using JavaNativeFunction = std::function<void(const JavaArgs& args)>;

// What a lookup found: call through it only when found.
struct JniMethodInfo
{
    bool found = false;
    std::string className;
    std::string methodName;
    std::string signature;
};

struct JavaNativeMethod
{
    std::string name;
    std::string signature;
    JavaNativeFunction function;
};

// One entry of the call log. what: "call" (a static method ran), "missing" (a
// lookup found nothing), "native" (the Java side answered through a native).
struct JavaCall
{
    std::string what;
    std::string className;
    std::string methodName;
    std::string signature;
    JavaArgs args;
};

namespace JavaBridge
{
// The game's side ------------------------------------------------------------
bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName, const char* signature);

// Arguments: bool, int, long long, JavaString*, JavaByteArray* (null allowed).
void callStaticVoidMethod(const JniMethodInfo& info, const JavaArgs& args = JavaArgs());
bool callStaticBooleanMethod(const JniMethodInfo& info, const JavaArgs& args = JavaArgs());
int callStaticIntMethod(const JniMethodInfo& info, const JavaArgs& args = JavaArgs());
long long callStaticLongMethod(const JniMethodInfo& info, const JavaArgs& args = JavaArgs());
// A new[] NUL-terminated copy the caller deletes with delete[], or null when the
// method is missing or returned null.
char* callStaticStringMethod(const JniMethodInfo& info, const JavaArgs& args = JavaArgs());

// The argument form of a Java object the game holds.
JavaValue arg(const JavaString* string);
JavaValue arg(const JavaByteArray* array);

// Local references: made from C text or bytes, read back, deleted.
JavaString* newStringUTF(const char* text);
JavaByteArray* newByteArray(const unsigned char* bytes, int length);
// A new[] NUL-terminated copy of the string (null for null).
char* getStringUTFChars(const JavaString* string);
int getArrayLength(const JavaByteArray* array);
// Copies at most length bytes from the start; returns how many were copied.
int getByteArrayRegion(const JavaByteArray* array, unsigned char* out, int length);
void deleteLocalRef(JavaObject* object);
// Local references made and not yet deleted (tests look for leaks).
int liveLocalRefs();

// The game registers the natives of a class; registering again replaces them.
void registerNatives(const std::string& className, const std::vector<JavaNativeMethod>& methods);
bool hasNative(const std::string& className, const std::string& name, const std::string& signature);

// The Java side's (host's, tests') ----------------------------------------------
void registerStaticMethod(const std::string& className, const std::string& methodName, const std::string& signature,
                          JavaStaticMethod method);
void unregisterStaticMethod(const std::string& className, const std::string& methodName, const std::string& signature);
// Posts a call of the named native to the main thread (any thread). It runs
// inside the next mainLoop; a native not registered by then is dropped (and logged).
void invokeNative(const std::string& className, const std::string& name, const std::string& signature, JavaArgs args);

// Tests ----------------------------------------------------------------------
std::vector<JavaCall> calls();
// True when the log holds a call (what "call") of the method.
bool wasCalled(const std::string& className, const std::string& methodName);
void clearCalls();
// Forgets every method, native and log entry (the local-reference count stays).
void reset();
}
}
