/*
 * Carries calls between the game and a Java host object in both directions through JNI. An
 * outgoing operation builds a HostCall, which finds the host singleton and the method, converts
 * the arguments, makes the call and gives a neutral value if a step fails. Incoming calls arrive
 * in native functions registered on the host class, which inform the observer and then fire a slot
 * of Host. The set...Callback operations fill those slots first and register the natives after.
 * Both directions need the JavaVM stored by JNI_OnLoad: before that, currentEnv() returns null and
 * outgoing operations do nothing.
 */
#include "CommonFunction.h"

#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/LargeBlocks.h"
#include "engine/Log.h"
#include "engine/StringUtils.h"

namespace {

constexpr const char* kGetInstanceSignature = "()Lcom/lanternfish/gameengine/CommonFunction;";
constexpr const char* kString = "()Ljava/lang/String;";

// Atomic because currentEnv() may read it on a different thread from the one that stored it.
std::atomic<JavaVM*> g_vm{nullptr};
std::function<void(const char*)> g_nativeObserver;

// Detaches, when its thread ends, a thread that currentEnv() attached to the JVM.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
// One per thread. Its vm stays null on a thread that Java attached itself, so the destructor
// detaches only threads that currentEnv() attached; the JVM requires those to detach before they
// end.
thread_local ThreadAttachment t_attachment;

// Returns whether an exception was pending. JNI permits very few calls while one is, so this runs
// after each call that may throw and before the next one.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// Strings cross as UTF-16 (NewString / GetStringRegion): the JNI "UTF" functions speak
// modified UTF-8, which mangles characters outside the Basic Multilingual Plane.
using engine::utf16ToUtf8;
using engine::utf8ToUtf16;

// --- one host call ------------------------------------------------------------------------

// Looks up the host singleton and one of its instance methods, collects the arguments and
// makes the call. Everything local it makes lives in its own local frame, released at once
// when it goes. ready() is false when the JVM, the host class, its singleton or the method
// is missing; the operation then returns its neutral value.
class HostCall {
public:
    // Each failed step returns early and leaves method_ null, which is what ready() tests. The
    // method is looked up on every call; nothing is cached between calls.
    HostCall(const char* name, const char* signature) : name_(name) {
        env_ = CommonFunction::currentEnv();
        if (!env_) return;
        if (env_->PushLocalFrame(16) != JNI_OK) {
            clearException(env_);
            // No frame was pushed, so env_ is dropped to keep the destructor from popping one. The
            // later early returns keep env_, because their frame does have to be popped.
            env_ = nullptr;
            return;
        }
        jclass hostClass = env_->FindClass(CommonFunction::kHostClass);
        if (clearException(env_) || !hostClass) return;
        jmethodID getInstance = env_->GetStaticMethodID(hostClass, "getInstance", kGetInstanceSignature);
        if (clearException(env_) || !getInstance) return;
        host_ = env_->CallStaticObjectMethod(hostClass, getInstance);
        if (thrown() || !host_) return;
        // A method the host class lacks raises NoSuchMethodError; clearing it turns the operation
        // into a call that does nothing and returns its neutral value.
        jmethodID method = env_->GetMethodID(hostClass, name, signature);
        if (clearException(env_) || !method) return;
        method_ = method;
    }
    // Popping the frame frees the class, the host reference and the argument strings together, on
    // every way out.
    ~HostCall() {
        if (env_) env_->PopLocalFrame(nullptr);
    }
    // A copy would pop the same local frame a second time.
    HostCall(const HostCall&) = delete;
    HostCall& operator=(const HostCall&) = delete;

    bool ready() const { return method_ != nullptr; }

    // The comma fold runs from left to right, so args_ gets the values in the order of the
    // parameters, which has to be the order in the JNI signature.
    template <typename... Args>
    void add(const Args&... args) {
        (push(args), ...);
    }

    // The "A" form of the call reads one jvalue for each parameter in the signature, without
    // checking count or type. Signature and arguments must therefore be changed together.
    void callVoid() {
        if (!ready()) return;
        env_->CallVoidMethodA(host_, method_, args_.data());
        thrown();
    }
    bool callBool(bool fallback) {
        if (!ready()) return fallback;
        const jboolean result = env_->CallBooleanMethodA(host_, method_, args_.data());
        // After an exception the returned value means nothing, so thrown() is asked before the
        // result is used.
        return thrown() ? fallback : result == JNI_TRUE;
    }
    jlong callLong(jlong fallback) {
        if (!ready()) return fallback;
        const jlong result = env_->CallLongMethodA(host_, method_, args_.data());
        return thrown() ? fallback : result;
    }
    // The result is a local reference in this call's frame, so its text is copied into a
    // std::string before the destructor pops the frame. A null result gives an empty string, just
    // as a failed call does.
    std::string callString() {
        if (!ready()) return std::string();
        auto result = static_cast<jstring>(env_->CallObjectMethodA(host_, method_, args_.data()));
        return thrown() ? std::string() : CommonFunction::fromJavaString(env_, result);
    }

private:
    void push(const std::string& text) {
        jvalue value;
        // ready() also guards env_, which may be null here; toJavaString() uses it unchecked.
        value.l = ready() ? CommonFunction::toJavaString(env_, text) : nullptr;
        // Clearing method_ makes ready() false, so later text arguments are no longer converted
        // and the call returns its neutral value.
        if (ready() && !value.l) method_ = nullptr;  // out of memory: skip the call
        args_.push_back(value);
    }
    void push(bool flag) {
        jvalue value;
        value.z = flag ? JNI_TRUE : JNI_FALSE;
        args_.push_back(value);
    }
    void push(int number) {
        jvalue value;
        value.i = number;
        args_.push_back(value);
    }
    // The float goes into the jvalue as it is. The variadic call forms would promote it to double,
    // but the array form expects a float for "F".
    void push(float number) {
        jvalue value;
        value.f = number;
        args_.push_back(value);
    }
    void push(const char*) = delete;  // would silently become a bool

    // A host method that throws is a fault of the host, not of the game: log, clear, go on.
    bool thrown() {
        // Also used by the constructor for getInstance, so name_ in the log is the operation asked
        // for, even when it was the singleton lookup that threw.
        if (!clearException(env_)) return false;
        engine::Log::print("CommonFunction: host method %s threw an exception.", name_);
        return true;
    }

    const char* name_;
    JNIEnv* env_ = nullptr;
    jobject host_ = nullptr;
    jmethodID method_ = nullptr;
    std::vector<jvalue> args_;
};

// The HostCall lives for this one function, so its local references are gone when it returns. The
// signature has to list one type for each argument: "(Ljava/lang/String;Z)V" takes a std::string
// and then a bool.
template <typename... Args>
void hostVoid(const char* name, const char* signature, const Args&... args) {
    HostCall call(name, signature);
    call.add(args...);
    call.callVoid();
}

// The fallback stands for every failure: no JVM, no host, no method or an exception. The caller
// cannot tell it from a real answer, so each operation picks the value that suits it.
template <typename... Args>
bool hostBool(const char* name, const char* signature, bool fallback, const Args&... args) {
    HostCall call(name, signature);
    call.add(args...);
    return call.callBool(fallback);
}

// Only for host methods without parameters that return a String, as kString says.
std::string hostString(const char* name) {
    HostCall call(name, kString);
    return call.callString();
}

// --- natives ------------------------------------------------------------------------------
// Declared static on the host class; each ends in the slot of the host in use.

void JNICALL nativeCommonCallback(JNIEnv* env, jclass, jstring key, jstring value) {
    // The observer is told first, before the slot runs.
    CommonFunction::observeNative("onCommonCallback");
    // The two jstrings are valid only during this native call, so the slot is given converted
    // copies.
    Host::getInstance().fireCommonCallback(CommonFunction::fromJavaString(env, key),
                                           CommonFunction::fromJavaString(env, value));
}

// Makes one native without arguments: `name` is the text the observer gets and `fire` the Host
// method to run. A new native also needs a line in one of the tables below, or Java cannot reach
// it.
#define VN_NATIVE(function, name, fire)                 \
    void JNICALL function(JNIEnv*, jclass) {            \
        CommonFunction::observeNative(name);            \
        Host::getInstance().fire();                     \
    }
VN_NATIVE(nativeInterstitialReady, "onAdsInterstitialReady", fireAdsInterstitialReady)
VN_NATIVE(nativeInterstitialStarted, "onAdsInterstitialStarted", fireAdsInterstitialStarted)
VN_NATIVE(nativeInterstitialReward, "onAdsInterstitialReward", fireAdsInterstitialReward)
VN_NATIVE(nativeInterstitialClosed, "onAdsInterstitialClosed", fireAdsInterstitialClosed)
VN_NATIVE(nativeInterstitialFailed, "onAdsInterstitialFailed", fireAdsInterstitialFailed)
VN_NATIVE(nativeVideoReady, "onAdsVideoReady", fireAdsVideoReady)
VN_NATIVE(nativeVideoStarted, "onAdsVideoStarted", fireAdsVideoStarted)
VN_NATIVE(nativeVideoReward, "onAdsVideoReward", fireAdsVideoReward)
VN_NATIVE(nativeVideoClosed, "onAdsVideoClosed", fireAdsVideoClosed)
VN_NATIVE(nativeVideoFailed, "onAdsVideoFailed", fireAdsVideoFailed)
VN_NATIVE(nativeClickYes, "onClickYes", fireDialogYes)
VN_NATIVE(nativeClickNo, "onClickNo", fireDialogNo)
#undef VN_NATIVE

JNINativeMethod native(const char* name, const char* signature, void* function) {
    // Older jni.h declares the two texts without const; they are never written.
    return JNINativeMethod{const_cast<char*>(name), const_cast<char*>(signature), function};
}

// The natives are split into four tables so that each set...Callback can register just its own
// group. Names and signatures must match the native methods declared on the host class, or
// RegisterNatives fails.
const JNINativeMethod kCommonNatives[] = {
    native("onCommonCallback", "(Ljava/lang/String;Ljava/lang/String;)V", reinterpret_cast<void*>(nativeCommonCallback)),
};
const JNINativeMethod kInterstitialNatives[] = {
    native("onAdsInterstitialReady", "()V", reinterpret_cast<void*>(nativeInterstitialReady)),
    native("onAdsInterstitialStarted", "()V", reinterpret_cast<void*>(nativeInterstitialStarted)),
    native("onAdsInterstitialReward", "()V", reinterpret_cast<void*>(nativeInterstitialReward)),
    native("onAdsInterstitialClosed", "()V", reinterpret_cast<void*>(nativeInterstitialClosed)),
    native("onAdsInterstitialFailed", "()V", reinterpret_cast<void*>(nativeInterstitialFailed)),
};
const JNINativeMethod kVideoNatives[] = {
    native("onAdsVideoReady", "()V", reinterpret_cast<void*>(nativeVideoReady)),
    native("onAdsVideoStarted", "()V", reinterpret_cast<void*>(nativeVideoStarted)),
    native("onAdsVideoReward", "()V", reinterpret_cast<void*>(nativeVideoReward)),
    native("onAdsVideoClosed", "()V", reinterpret_cast<void*>(nativeVideoClosed)),
    native("onAdsVideoFailed", "()V", reinterpret_cast<void*>(nativeVideoFailed)),
};
const JNINativeMethod kDialogNatives[] = {
    native("onClickYes", "()V", reinterpret_cast<void*>(nativeClickYes)),
    native("onClickNo", "()V", reinterpret_cast<void*>(nativeClickNo)),
};

// N comes from the array itself, so a table can grow without a count to update. Registering the
// same group again is allowed and binds the same functions once more.
template <size_t N>
jint registerOnHostClass(JNIEnv* env, const JNINativeMethod (&methods)[N]) {
    // currentEnv() gives null when there is no JVM or the thread cannot be attached; callers pass
    // that on unchecked.
    if (!env) return JNI_ERR;
    jclass hostClass = env->FindClass(CommonFunction::kHostClass);
    if (clearException(env) || !hostClass) return JNI_ERR;
    jint status = env->RegisterNatives(hostClass, methods, static_cast<jint>(N));
    // An exception counts as a failure even if the status says otherwise.
    if (clearException(env) && status == JNI_OK) status = JNI_ERR;
    // Released by hand because no local frame is pushed here; on a thread attached from native
    // code the reference would otherwise stay until the thread detaches.
    env->DeleteLocalRef(hostClass);
    return status;
}

}  // namespace

// Java runs this when it loads the library. The JavaVM is stored before the bridge becomes the
// platform host, since the bridge's operations reach Java through it. FindClass resolves here with
// the class loader that loaded the library.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::giveLargeBlocksBackWhenFreed();
    CommonFunction::setJavaVM(vm);
    Host::setPlatformHost(CommonFunction::getInstance());
    JNIEnv* env = nullptr;
    // Starts as an error so that a failed GetEnv, which skips the registration, is logged as well.
    jint status = JNI_EDETACHED;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) status = CommonFunction::registerAllNatives(env);
    // Not fatal: each set...Callback registers its group again once the host class is reachable.
    if (status != JNI_OK)
        engine::Log::warning("CommonFunction: registering the natives on %s at load failed (status %d)",
                             CommonFunction::kHostClass, static_cast<int>(status));
    // Returned even when the registration failed; JNI_ERR would make the library load itself fail.
    return JNI_VERSION_1_6;
}

// --- the bridge itself ----------------------------------------------------------------------

CommonFunction* CommonFunction::getInstance() {
    // Created on first use, which C++ makes thread-safe for a local static, and never deleted, so
    // no destructor runs while the process exits.
    static CommonFunction* bridge = new CommonFunction();
    return bridge;
}

// Clears the observer and the callbacks but keeps the JavaVM, so the bridge can still reach Java
// afterwards.
void CommonFunction::resetForTests() {
    g_nativeObserver = nullptr;
    getInstance()->clearCallbacks();
}

void CommonFunction::setNativeObserver(std::function<void(const char*)> observer) {
    g_nativeObserver = std::move(observer);
}

void CommonFunction::observeNative(const char* native) {
    // Calling an empty std::function would throw, so no observer means no call.
    if (g_nativeObserver) g_nativeObserver(native);
}

JavaVM* CommonFunction::javaVM() { return g_vm.load(); }

void CommonFunction::setJavaVM(JavaVM* vm) { g_vm.store(vm); }

// A JNIEnv belongs to one thread, so it is fetched for each use and must not be stored or handed
// to another thread. A thread the JVM knows gets its existing one, and a detached thread is
// attached first. Null means there is no JVM or the attach failed.
JNIEnv* CommonFunction::currentEnv() {
    JavaVM* vm = g_vm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) return env;
    // Only a detached thread can be helped by attaching; another error, such as an unsupported JNI
    // version, ends here.
    if (status != JNI_EDETACHED) return nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    // Recorded only after a successful attach, which arms the detach at the end of this thread.
    t_attachment.vm = vm;
    return env;
}

// Returns a local reference, or null if the JVM could not make the string. Inside a HostCall the
// reference belongs to the call's frame; elsewhere the caller has to release it.
jstring CommonFunction::toJavaString(JNIEnv* env, const std::string& text) {
    const std::u16string units = utf8ToUtf16(text);
    // The length counts UTF-16 units, not characters: an emoji outside the Basic Multilingual
    // Plane counts as 2.
    jstring result = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (clearException(env)) return nullptr;
    return result;
}

std::string CommonFunction::fromJavaString(JNIEnv* env, jstring value) {
    if (!value) return std::string();
    const jsize length = env->GetStringLength(value);
    std::u16string units(static_cast<size_t>(length), u'\0');
    // GetStringRegion copies into our buffer, so unlike GetStringChars it leaves nothing to
    // release.
    env->GetStringRegion(value, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (clearException(env)) return std::string();
    return utf16ToUtf8(units);
}

int CommonFunction::registerAllNatives(JNIEnv* env) {
    // The braced list is evaluated completely before the loop starts, so all four groups are tried
    // even if the first one fails. The loop then returns the first failure: if the interstitial
    // and dialog groups fail, the caller gets the interstitial status.
    for (jint status : {registerOnHostClass(env, kCommonNatives), registerOnHostClass(env, kInterstitialNatives),
                        registerOnHostClass(env, kVideoNatives), registerOnHostClass(env, kDialogNatives)}) {
        if (status != JNI_OK) return status;
    }
    return JNI_OK;
}

void CommonFunction::setAppSession(bool active) { hostVoid("setAppSession", "(Z)V", active); }
bool CommonFunction::getAppSession() { return hostBool("getAppSession", "()Z", false); }
// This and the next three give an empty string when the host cannot be asked.
std::string CommonFunction::getPackageName() { return hostString("getPackageName"); }
std::string CommonFunction::getPackageVersion() { return hostString("getPackageVersion"); }
std::string CommonFunction::getOSVersion() { return hostString("getOSVersion"); }
std::string CommonFunction::getModelName() { return hostString("getModelName"); }

// "JP" gives 0 and "CN" gives 1. Everything else gives 2, including the empty string of a failed
// call, and the comparison is case-sensitive.
int CommonFunction::getRegion() {
    const std::string region = hostString("getRegion");
    if (region == "JP") return 0;
    if (region == "CN") return 1;
    return 2;
}

// The host returns a 64-bit number but callers get an int. 4294967297 (2^32 + 1) becomes 1, and
// 2147483648 becomes -2147483648. A failed call gives 0.
int CommonFunction::getCurrentTime() {
    HostCall call("getCurrentTime", "()J");
    const jlong time = call.callLong(0);
    // The low 32 bits, read as a signed number.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(time)));
}

bool CommonFunction::isAppInstalled(const std::string& package) {
    return hostBool("isAppInstalled", "(Ljava/lang/String;)Z", false, package);
}
bool CommonFunction::isTablet() { return hostBool("isTablet", "()Z", false); }

void CommonFunction::initLoadingIndicator() { hostVoid("initLoadingIndicator", "()V"); }
void CommonFunction::showLoadingIndicator(const std::string& text) {
    hostVoid("showLoadingIndicator", "(Ljava/lang/String;)V", text);
}
void CommonFunction::hideLoadingIndicator() { hostVoid("hideLoadingIndicator", "()V"); }

bool CommonFunction::isGoogleApiAvailable() { return hostBool("isGoogleApiAvailable", "()Z", false); }
bool CommonFunction::isChinaRelease() { return hostBool("isChinaRelease", "()Z", false); }

// The callback is stored before the natives are registered, so a call from Java right after the
// registration already finds its slot filled. The result is JNI_OK (0) or the registration's
// error; the callback stays stored either way.
int CommonFunction::setCommonCallback(CommonCallback callback) {
    Host::setCommonCallback(callback);
    return registerOnHostClass(currentEnv(), kCommonNatives);
}

// These two fall back to true, unlike the other yes/no questions here: a host that cannot be asked
// counts as permitting notifications.
bool CommonFunction::checkNotificationsPermission() { return hostBool("checkNotificationsPermission", "()Z", true); }
bool CommonFunction::registerNotifications() { return hostBool("registerNotifications", "()Z", true); }
void CommonFunction::unregisterNotifications() { hostVoid("unregisterNotifications", "()V"); }

void CommonFunction::scheduleNotification(const std::string& text, const std::string& identifier, int minutes,
                                          int seconds, bool repeat, int repeatMinutes) {
    // "IIZI" stands for minutes, seconds, repeat and repeatMinutes. Three of them are ints, so
    // swapping two would still match the signature.
    hostVoid("scheduleNotification", "(Ljava/lang/String;Ljava/lang/String;IIZI)V", text, identifier, minutes, seconds,
             repeat, repeatMinutes);
}
bool CommonFunction::isNotificationScheduled(const std::string& identifier) {
    return hostBool("isNotificationScheduled", "(Ljava/lang/String;)Z", false, identifier);
}
std::string CommonFunction::getScheduledNotifications() { return hostString("getScheduledNotifications"); }
void CommonFunction::cancelNotification(const std::string& identifier) {
    hostVoid("cancelNotification", "(Ljava/lang/String;)V", identifier);
}
void CommonFunction::cancelAllNotifications() { hostVoid("cancelAllNotifications", "()V"); }

void CommonFunction::initGameShare() { hostVoid("initGameShare", "()V"); }
void CommonFunction::setGameShareInfo(const std::string& title, const std::string& text, const std::string& address,
                                      const std::string& image) {
    // All four parameters are strings, so only their order tells them apart; a swap would go
    // unnoticed by the compiler and by JNI.
    hostVoid("setGameShareInfo", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", title,
             text, address, image);
}
void CommonFunction::showGameShare() { hostVoid("showGameShare", "()V"); }
void CommonFunction::showGameShareMail(const std::string& address, const std::string& subject,
                                       const std::string& body) {
    hostVoid("showGameShareMail", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", address, subject, body);
}

void CommonFunction::pauseAdsLoading() { hostVoid("pauseAdsLoading", "()V"); }
void CommonFunction::resumeAdsLoading() { hostVoid("resumeAdsLoading", "()V"); }

void CommonFunction::showAlert(const std::string& title, const std::string& message, const std::string& cancelText,
                               const std::string& confirmText, const std::string& link) {
    // The host method has a different name from this function: search for showDialogAds on the
    // Java side. The cancel text is passed before the confirm text.
    hostVoid("showDialogAds",
             "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", title,
             message, cancelText, confirmText, link);
}

void CommonFunction::initUnion(const std::string& applicationId) {
    hostVoid("initUnion", "(Ljava/lang/String;)V", applicationId);
}
void CommonFunction::createUnionBanner(int bannerNumber, const std::string& unitId, float a, float b, float c, float d,
                                       float e, float f, float g, float h) {
    // "I" is the banner number, and the eight "F" stand for the floats, passed on in the order
    // they came.
    hostVoid("createUnionBanner", "(ILjava/lang/String;FFFFFFFF)V", bannerNumber, unitId, a, b, c, d, e, f, g, h);
}
void CommonFunction::showUnionBanner(int bannerNumber) { hostVoid("showUnionBanner", "(I)V", bannerNumber); }
void CommonFunction::hideUnionBanner(int bannerNumber) { hostVoid("hideUnionBanner", "(I)V", bannerNumber); }
void CommonFunction::createUnionInterstitial(const std::string& unitId, bool flag) {
    hostVoid("createUnionInterstitial", "(Ljava/lang/String;Z)V", unitId, flag);
}
void CommonFunction::createUnionInterstitialVideo(const std::string& unitId) {
    hostVoid("createUnionInterstitialVideo", "(Ljava/lang/String;)V", unitId);
}
// A host that cannot be asked reads as "not ready".
bool CommonFunction::isUnionInterstitialReady() { return hostBool("isUnionInterstitialReady", "()Z", false); }
void CommonFunction::showUnionInterstitial(bool flag) { hostVoid("showUnionInterstitial", "(Z)V", flag); }
void CommonFunction::createUnionVideo(const std::string& unitId) {
    hostVoid("createUnionVideo", "(Ljava/lang/String;)V", unitId);
}
bool CommonFunction::isUnionVideoReady() { return hostBool("isUnionVideoReady", "()Z", false); }
void CommonFunction::showUnionVideo() { hostVoid("showUnionVideo", "()V"); }

// Fills all five slots at once, then registers the five natives that fire them. As with
// setCommonCallback(), the result tells only how the registration went.
int CommonFunction::setAdsInterstitialCallback(HostCallback ready, HostCallback started, HostCallback reward,
                                               HostCallback closed, HostCallback failed) {
    Host::setAdsInterstitialCallback(ready, started, reward, closed, failed);
    return registerOnHostClass(currentEnv(), kInterstitialNatives);
}

int CommonFunction::setAdsVideoCallback(HostCallback ready, HostCallback started, HostCallback reward,
                                        HostCallback closed, HostCallback failed) {
    Host::setAdsVideoCallback(ready, started, reward, closed, failed);
    return registerOnHostClass(currentEnv(), kVideoNatives);
}

// Connects the slots behind the host's onClickYes and onClickNo, again before their natives are
// registered.
int CommonFunction::setDialogCallback(HostCallback yes, HostCallback no) {
    Host::setDialogCallback(yes, no);
    return registerOnHostClass(currentEnv(), kDialogNatives);
}

void CommonFunction::showWebSite(const std::string& address) {
    hostVoid("showWebSite", "(Ljava/lang/String;)V", address);
}
void CommonFunction::showYNDialog(const std::string& title, const std::string& message,
                                  const std::string& firstButton, const std::string& secondButton) {
    hostVoid("showYNDialog", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", title,
             message, firstButton, secondButton);
}
void CommonFunction::openOtherApp(const std::string& package) {
    hostVoid("openOtherApp", "(Ljava/lang/String;)V", package);
}

// Returns the host singleton as a local reference, or null. No frame is pushed here, so the caller
// owns the reference: it is valid only on this thread, and should be deleted there or left to the
// return of the surrounding native call.
jobject CommonFunction::getJavaInstance() {
    JNIEnv* env = currentEnv();
    if (!env) return nullptr;
    jclass hostClass = env->FindClass(kHostClass);
    if (clearException(env) || !hostClass) return nullptr;
    jobject host = nullptr;
    jmethodID getInstance = env->GetStaticMethodID(hostClass, "getInstance", kGetInstanceSignature);
    // clearException() is asked first, so a failed lookup leaves no exception pending when
    // DeleteLocalRef runs and the caller carries on.
    if (!clearException(env) && getInstance) {
        host = env->CallStaticObjectMethod(hostClass, getInstance);
        if (clearException(env)) host = nullptr;
    }
    env->DeleteLocalRef(hostClass);
    return host;
}
