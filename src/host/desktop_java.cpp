/*
 * Stands in for the phone's Java side by registering C++ handlers under the class, method and
 * signature names the game calls. Device questions are answered from the given settings or from
 * the system, analytics events are only printed, and cloud slots are files in one folder. Cloud
 * calls return nothing directly: save, load and sign-in report their outcome through Answer, which
 * invokes the matching native method on the cloud class. The handlers that need settings or the
 * sign-in flag share one state object created by RegisterDesktopJava.
 */
#include "host/desktop_java.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <filesystem>
#include <memory>

#include "engine/file_utils.h"
#include "engine/java_bridge.h"

namespace host
{
namespace
{
using eng::JavaArgs;
using eng::JavaValue;
namespace JavaBridge = eng::JavaBridge;

const char* const k_DeviceInfo = "com/vantorel/hollowmere/DeviceInfo/deviceinfo";
const char* const k_Connectivity = "com/vantorel/hollowmere/connection/Connectivity";
const char* const k_Memory = "com/vantorel/hollowmere/memory/memory";
const char* const k_Analytics = "org/tessaly/cpp/FirebaseEvent/FirebaseEvent";
const char* const k_Cloud = "org/tessaly/cpp/Cloud/Cloud";
const char* const k_SlotPrefix = "cloud-";

// Handlers hold this through a shared pointer, so it lives as long as one of them is registered,
// well past the call that made it.
struct s_Desktop
{
    s_DesktopAnswers answers;
    bool signedIn = false;

    void tell(const std::string& line) const
    {
        if (answers.print)
            answers.print(line);
    }
};

JavaValue Void() { return JavaValue(); }

// A missing argument or one of another kind reads as an empty string, which SlotPath then refuses
// as a slot name.
std::string Text(const JavaArgs& args, size_t index)
{
    return index < args.size() && args[index].kind == JavaValue::Kind::String ? args[index].text : std::string();
}

// A slot becomes a file name: letters, digits, '_', '-' and '.' only, and no
// leading dot, so no slot name can reach outside the store.
bool SlotPath(const s_Desktop& cloud, const std::string& slot, std::string& path)
{
    // With the six characters of the prefix a file name reaches 206 at most, below the 255 bytes
    // common Linux file systems allow.
    if (slot.empty() || slot.size() > 200 || slot[0] == '.')
        return false;
    for (unsigned char c : slot)
    {
        if (!isalnum(c) && c != '_' && c != '-' && c != '.')
            return false;
    }
    // Folder and name are joined without a separator, so the folder has to end in a slash: "save/"
    // and "a1" give "save/cloud-a1".
    path = cloud.answers.folder + k_SlotPrefix + slot;
    return true;
}

long long FreeDiskSpace(const std::string& folder)
{
    struct statvfs info;
    // An empty folder means the working folder, where a relative slot path would land too. A
    // failed query counts as no free space.
    if (statvfs(folder.empty() ? "." : folder.c_str(), &info) != 0)
        return 0;
    // f_bavail counts the blocks an ordinary user may still fill, in units of f_frsize; both are
    // widened before the product so that it is not cut to 32 bits.
    return static_cast<long long>(info.f_bavail) * static_cast<long long>(info.f_frsize);
}

// Megabytes of memory, as the phone reports them.
int TotalRam()
{
    long long pages = sysconf(_SC_PHYS_PAGES);
    long long size = sysconf(_SC_PAGE_SIZE);
    // sysconf gives -1 for a value it cannot tell, which would otherwise turn into a senseless
    // product.
    if (pages <= 0 || size <= 0)
        return 0;
    // Multiplying before dividing keeps the result exact: 2097152 pages of 4096 bytes are 8192
    // megabytes.
    long long megabytes = pages * size / (1024 * 1024);
    return megabytes > INT_MAX ? INT_MAX : static_cast<int>(megabytes);
}

long long LastBackupTime(const std::string& folder)
{
    namespace fs = std::filesystem;
    // The error code keeps a folder that cannot be opened from throwing; the loop then has no
    // entries and the result stays 0.
    std::error_code error;
    long long latest = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.empty() ? "." : folder, error))
    {
        // The 6 is the length of k_SlotPrefix and has to change with it, or no slot is recognised.
        if (entry.path().filename().string().compare(0, 6, k_SlotPrefix) != 0)
            continue;
        fs::file_time_type written = entry.last_write_time(error);
        if (error)
            continue;
        // The file clock may count from another epoch than the system clock, so the age of the
        // file is carried over: written 60 seconds ago becomes the system time now less 60, in
        // whole seconds.
        auto system = std::chrono::time_point_cast<std::chrono::seconds>(
            written - fs::file_time_type::clock::now() + std::chrono::system_clock::now());
        latest = std::max<long long>(latest, system.time_since_epoch().count());
    }
    return latest;
}

// The native is picked by name and signature together, so the values in args have to agree with
// the signature in number, kind and order.
void Answer(const char* native, const char* signature, JavaArgs args = JavaArgs())
{
    JavaBridge::invokeNative(k_Cloud, native, signature, std::move(args));
}

void CloudSave(const s_Desktop& cloud, const JavaArgs& args)
{
    std::string slot = Text(args, 0);
    std::string path;
    // Gives the reference below something to bind to for the whole function when the byte argument
    // is missing, which then counts as zero bytes.
    const std::vector<unsigned char> empty;
    const std::vector<unsigned char>& bytes = args.size() > 1 ? args[1].bytes : empty;
    // A slot is stored as a new file: ext4 starts writing a file rewritten
    // over its old bytes to the disk when it is closed (a millisecond a chunk).
    bool named = SlotPath(cloud, slot, path);
    // The result of the removal is not looked at, since the first save of a slot has no old file
    // to remove.
    if (named)
        eng::FileUtils::getInstance()->removeFile(path);
    // The name is tested first because path is filled in only when SlotPath accepts the slot.
    if (!named || !eng::FileUtils::getInstance()->writeDataToFile(bytes, path))
    {
        cloud.tell("cloud save " + slot + " failed");
        Answer("CloudSaveUnsuccessful", "(Ljava/lang/String;)V", {JavaValue::String("cannot write the slot")});
        return;
    }
    cloud.tell("cloud save " + slot + " (" + std::to_string(bytes.size()) + " bytes)");
    Answer("CloudSaveSuccessful", "()V");
}

void CloudLoad(const s_Desktop& cloud, const JavaArgs& args)
{
    std::string slot = Text(args, 0);
    std::string path;
    if (!SlotPath(cloud, slot, path))
    {
        Answer("CloudLoadUnsuccessful", "(Ljava/lang/String;)V", {JavaValue::String("bad slot name")});
        return;
    }
    // A slot never written reads as empty.
    eng::Bytes bytes = eng::FileUtils::getInstance()->getDataFromFile(path);
    // Taken before the bytes are moved into the answer, because the vector's size can't be relied
    // on after the move.
    int length = static_cast<int>(bytes.size());
    cloud.tell("cloud load " + slot + " (" + std::to_string(length) + " bytes)");
    Answer("CloudLoadSuccessful", "([BI)V", {JavaValue::Bytes(std::move(bytes)), JavaValue::Int(length)});
}

void RegisterCloud(const std::shared_ptr<s_Desktop>& cloud)
{
    const char* const text = "()Ljava/lang/String;";
    JavaBridge::registerStaticMethod(k_Cloud, "jnicall_Init", "()V", [](const JavaArgs&) { return Void(); });
    JavaBridge::registerStaticMethod(k_Cloud, "jnicall_Save", "(Ljava/lang/String;[B)V", [cloud](const JavaArgs& args) {
        CloudSave(*cloud, args);
        return Void();
    });
    JavaBridge::registerStaticMethod(k_Cloud, "jnicall_Load", "(Ljava/lang/String;)V", [cloud](const JavaArgs& args) {
        CloudLoad(*cloud, args);
        return Void();
    });
    // Files are written at once: nothing is ever left to synchronise.
    JavaBridge::registerStaticMethod(k_Cloud, "jnicall_HasChangePending", "(Ljava/lang/String;)V", [](const JavaArgs&) {
        Answer("CloudNoChangePending", "()V");
        return Void();
    });
    JavaBridge::registerStaticMethod(k_Cloud, "jnicall_IsSignedIn", "()Z",
                                     [cloud](const JavaArgs&) { return JavaValue::Boolean(cloud->signedIn); });
    JavaBridge::registerStaticMethod(k_Cloud, "jnicall_Signin", "()V", [cloud](const JavaArgs&) {
        // The flag is kept in memory only, so each registration starts signed out until this call.
        cloud->signedIn = true;
        cloud->tell("cloud signed in");
        Answer("CloudLoginSuccessful", "()V");
        return Void();
    });
    JavaBridge::registerStaticMethod(k_Cloud, "jnicall_GetLastBackupTime", "()J", [cloud](const JavaArgs&) {
        return JavaValue::Long(LastBackupTime(cloud->answers.folder));
    });
    JavaBridge::registerStaticMethod(k_Cloud, "jnicall_GetDisplayName", text,
                                     [](const JavaArgs&) { return JavaValue::String("Desktop Player"); });
    JavaBridge::registerStaticMethod(k_Cloud, "jnicall_GetPlayerID", text,
                                     [](const JavaArgs&) { return JavaValue::String("desktop-player"); });
    JavaBridge::registerStaticMethod(k_Cloud, "jnicall_GetPlayerEmail", text,
                                     [](const JavaArgs&) { return JavaValue::String("player@localhost"); });
}

void RegisterDevice(const std::shared_ptr<s_Desktop>& host)
{
    // Both answers are copied out here and stay fixed for these handlers.
    bool keyboard = host->answers.keyboard;
    bool connected = host->answers.connected;
    JavaBridge::registerStaticMethod(k_DeviceInfo, "InitSDKs", "()V", [](const JavaArgs&) { return Void(); });
    JavaBridge::registerStaticMethod(k_DeviceInfo, "HasKeyboard", "()Z",
                                     [keyboard](const JavaArgs&) { return JavaValue::Boolean(keyboard); });
    JavaBridge::registerStaticMethod(k_DeviceInfo, "PressBack", "()V", [host](const JavaArgs&) {
        host->tell("back handed to the system");
        return Void();
    });
    JavaBridge::registerStaticMethod(k_Connectivity, "isConnectedToInternet", "()Z",
                                     [connected](const JavaArgs&) { return JavaValue::Boolean(connected); });
    JavaBridge::registerStaticMethod(k_Memory, "GetFreeDiskSpace", "()J",
                                     [host](const JavaArgs&) { return JavaValue::Long(FreeDiskSpace(host->answers.folder)); });
    JavaBridge::registerStaticMethod(k_Memory, "GetTotalRam", "()I", [](const JavaArgs&) { return JavaValue::Int(TotalRam()); });
}

void RegisterAnalytics(const std::shared_ptr<s_Desktop>& host)
{
    // The two registrations of SendCustomEvent differ only in their signature, one taking a text
    // value and the other an int, as Java overloads do.
    JavaBridge::registerStaticMethod(k_Analytics, "SendCustomEvent", "(Ljava/lang/String;Ljava/lang/String;)V",
                                     [host](const JavaArgs& args) {
                                         host->tell("analytics " + Text(args, 0) + "=" + Text(args, 1));
                                         return Void();
                                     });
    JavaBridge::registerStaticMethod(k_Analytics, "SendCustomEvent", "(Ljava/lang/String;I)V", [host](const JavaArgs& args) {
        int value = args.size() > 1 ? args[1].i : 0;
        host->tell("analytics " + Text(args, 0) + "=" + std::to_string(value));
        return Void();
    });
}
}

void RegisterDesktopJava(const s_DesktopAnswers& answers)
{
    // The answers are copied into the state, so the caller's struct may go away once this returns.
    // All three groups get the same state.
    auto state = std::make_shared<s_Desktop>();
    state->answers = answers;
    RegisterDevice(state);
    RegisterAnalytics(state);
    RegisterCloud(state);
}
}
