// The host bridge against a real JVM: the test starts a JVM whose class path holds a Java
// test host (recording calls, answering as told), has that host load libvelvetnote.so, and
// drives the bridge from C++ and the natives from Java.
#include <gtest/gtest.h>
#include <jni.h>

#include <climits>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "CommonFunction.h"
#include "engine/Log.h"

namespace {

// Starts one JVM for the whole process and checks the bridge in both directions against a Java
// host class. For calls to Java, a test scripts the host's answers, calls a CommonFunction
// operation, then compares the result and the text of the calls the host recorded. For calls from
// Java, a test sets callbacks, has the host fire a native by name and looks at what the callbacks
// left in the globals below. The fixture's SetUp must run first, since the helpers use g_env and
// g_host unchecked and the singleton bridge carries its callbacks from test to test.
JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;  // the main thread's
jclass g_host = nullptr;  // global reference to the test host class

// The bridge takes plain function pointers, so the test callbacks cannot capture locals and write
// to these globals instead. SetUp resets them before each test.
std::vector<std::string> g_events;
std::string g_key;
std::string g_value;

// Every Java call of the test is checked, so -Xcheck:jni reports only the bridge's own slips.
void expectNoJavaException() {
    // The check comes after each Java call because most JNI functions must not be called while an
    // exception is pending. ExceptionDescribe prints the exception and also clears it, so the test
    // can go on after the recorded failure.
    if (!g_env->ExceptionCheck()) return;
    g_env->ExceptionDescribe();
    ADD_FAILURE() << "Java exception";
}

// Runs its body once per process: JNI does not support creating a second VM, so later tests return
// at the first line and share this one. An ASSERT here leaves only this function, not the calling
// SetUp, which is why SetUp tests g_host again.
void startJvm() {
    if (g_vm) return;
    // The options keep only a pointer to this text, so the string has to live until
    // JNI_CreateJavaVM has returned.
    std::string classPath = std::string("-Djava.class.path=") + VN_TESTHOST_JAR;
    JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                              {const_cast<char*>("-Xcheck:jni"), nullptr},
                              {const_cast<char*>("-Xrs"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof(options) / sizeof(options[0]);
    args.options = options;
    // With JNI_FALSE an option the VM does not know makes its creation fail, so a mistyped option
    // shows up at once instead of being dropped.
    args.ignoreUnrecognized = JNI_FALSE;
    ASSERT_EQ(JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&g_env), &args), JNI_OK);
    // No Java method is on the stack here, so FindClass searches the class path given above. The
    // class is looked up under the bridge's own kHostClass, so the test jar has to hold a class of
    // exactly that name.
    jclass local = g_env->FindClass(CommonFunction::kHostClass);
    ASSERT_NE(local, nullptr);
    // A local reference is not meant to be kept across tests or used from another thread; the
    // global one stays valid for the life of the process.
    g_host = static_cast<jclass>(g_env->NewGlobalRef(local));
    g_env->DeleteLocalRef(local);
    // The library is loaded by Java code, as the desktop host does: JNI_OnLoad keeps the VM.
    jmethodID load = g_env->GetStaticMethodID(g_host, "loadLibrary", "(Ljava/lang/String;)V");
    ASSERT_NE(load, nullptr);
    jstring path = g_env->NewStringUTF(VN_LIBRARY_PATH);
    g_env->CallStaticVoidMethod(g_host, load, path);
    expectNoJavaException();
    g_env->DeleteLocalRef(path);
}

// --- talking to the test host (ASCII only, so the JNI "UTF" functions are exact) ------------

jmethodID hostStatic(const char* name, const char* signature) {
    // The signature is a JNI descriptor and must match the Java method exactly: "(Z)V" takes one
    // boolean and returns nothing. A mismatch is reported under the method's name.
    jmethodID method = g_env->GetStaticMethodID(g_host, name, signature);
    EXPECT_NE(method, nullptr) << name;
    return method;
}

void javaReset() {
    g_env->CallStaticVoidMethod(g_host, hostStatic("reset", "()V"));
    expectNoJavaException();
}

// Decides whether the host class has a singleton to hand to the bridge. The one test that passes
// false never sets it back, so the tests after it depend on javaReset() in SetUp to bring the
// singleton back.
void javaSetPresent(bool present) {
    g_env->CallStaticVoidMethod(g_host, hostStatic("setPresent", "(Z)V"), present ? JNI_TRUE : JNI_FALSE);
    expectNoJavaException();
}

// Scripts the answer of one host method as text, whatever its return type: "true" for a boolean,
// "4294967301" for a number, "U+1F600" for a character outside ASCII, "null" for a null string and
// "!throw" for an exception.
void javaAnswer(const char* method, const char* value) {
    jstring m = g_env->NewStringUTF(method);
    jstring v = g_env->NewStringUTF(value);
    g_env->CallStaticVoidMethod(g_host, hostStatic("answer", "(Ljava/lang/String;Ljava/lang/String;)V"), m, v);
    expectNoJavaException();
    g_env->DeleteLocalRef(m);
    g_env->DeleteLocalRef(v);
}

// Returns the calls recorded so far and empties the record: the loop over the host methods expects
// just the latest call each time. The characters are copied into a std::string before they are
// released, because the pointer is invalid afterwards.
std::string javaTakeCalls() {
    auto calls = static_cast<jstring>(
        g_env->CallStaticObjectMethod(g_host, hostStatic("takeCalls", "()Ljava/lang/String;")));
    expectNoJavaException();
    const char* chars = g_env->GetStringUTFChars(calls, nullptr);
    std::string result(chars);
    g_env->ReleaseStringUTFChars(calls, chars);
    g_env->DeleteLocalRef(calls);
    return result;
}

// Calls a native through the host; false (with the exception cleared) when Java threw.
bool javaFire(const char* native, const char* key = "null", const char* value = "null") {
    // The strings go over as ASCII in the same notation javaAnswer() uses, so the default "null"
    // reaches the native as a null string, not as the four letters.
    jstring n = g_env->NewStringUTF(native);
    jstring k = g_env->NewStringUTF(key);
    jstring v = g_env->NewStringUTF(value);
    g_env->CallStaticVoidMethod(g_host,
                                hostStatic("fire", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"), n,
                                k, v);
    // The flag has to be read before ExceptionClear erases it, and the exception has to be cleared
    // before the next helper makes a JNI call.
    const bool threw = g_env->ExceptionCheck();
    g_env->ExceptionClear();
    g_env->DeleteLocalRef(n);
    g_env->DeleteLocalRef(k);
    g_env->DeleteLocalRef(v);
    return !threw;
}

// The callbacks sit in a singleton that outlives each test, so a slot left filled would let one
// test's function run in the next. The setters also register their natives, so after this call the
// natives link but find empty slots.
void clearAllCallbacks() {
    CommonFunction* bridge = CommonFunction::getInstance();
    bridge->setCommonCallback(nullptr);
    bridge->setAdsInterstitialCallback(nullptr, nullptr, nullptr, nullptr, nullptr);
    bridge->setAdsVideoCallback(nullptr, nullptr, nullptr, nullptr, nullptr);
    bridge->setDialogCallback(nullptr, nullptr);
}

// The order in SetUp matters: the VM and g_host must exist before javaReset() can call Java.
// Emptying the callbacks before the globals keeps g_events free of anything from an earlier test.
class JvmBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        startJvm();
        ASSERT_NE(g_host, nullptr);
        Host::setInstance(nullptr);
        javaReset();
        clearAllCallbacks();
        g_events.clear();
        // A marker no test expects, so a callback that never ran cannot be mistaken for one that
        // delivered an empty string.
        g_key = g_value = "<unset>";
    }
    // The log sinks capture a vector local to the test by reference. A sink left in place would
    // write to a destroyed vector as soon as a later test logged something. TearDown also runs
    // when an ASSERT ends the test early.
    void TearDown() override { engine::Log::clearSink(); }

    CommonFunction& bridge() { return *CommonFunction::getInstance(); }
};

// The VM was created by this test, while the bridge learned of it when Java loaded the library.
// Equal pointers show that the C++ calls here and the natives called from Java share the same
// bridge state.
TEST_F(JvmBridgeTest, JniOnLoadKeepsTheVm) { EXPECT_EQ(CommonFunction::javaVM(), g_vm); }

// The fallback differs by operation: the two notification calls give true, the other yes/no
// queries here give false, texts are empty and the region is 2, the same number an unknown region
// code gets.
TEST_F(JvmBridgeTest, WithoutHostSingletonEveryOperationFallsBack) {
    javaSetPresent(false);
    EXPECT_FALSE(bridge().isTablet());
    EXPECT_EQ(bridge().getPackageName(), "");
    EXPECT_TRUE(bridge().registerNotifications());
    EXPECT_TRUE(bridge().checkNotificationsPermission());
    EXPECT_FALSE(bridge().isUnionVideoReady());
    EXPECT_EQ(bridge().getRegion(), 2);
    EXPECT_EQ(bridge().getCurrentTime(), 0);
    EXPECT_EQ(bridge().getScheduledNotifications(), "");
    EXPECT_EQ(bridge().getJavaInstance(), nullptr);
    bridge().showUnionVideo();
    bridge().showYNDialog("a", "b", "c", "d");
    // Operations without a result must not leave an exception pending either, since it would break
    // the next JNI call on this thread.
    EXPECT_FALSE(g_env->ExceptionCheck());
    EXPECT_EQ(javaTakeCalls(), "");
}

// The test host has no isAppInstalled method. A failed JNI method lookup leaves a
// NoSuchMethodError pending, so the bridge has to clear it before returning. Unlike a host method
// that throws, this case must log nothing.
TEST_F(JvmBridgeTest, MissingHostMethodFallsBackSilently) {
    std::vector<std::string> lines;
    engine::Log::setSink([&](const std::string& line) { lines.push_back(line); });
    EXPECT_FALSE(bridge().isAppInstalled("com.example"));
    EXPECT_FALSE(g_env->ExceptionCheck());
    EXPECT_TRUE(lines.empty());
    // The bridge still works after the failed lookup.
    javaAnswer("isTablet", "true");
    EXPECT_TRUE(bridge().isTablet());
}

// One text and one yes/no method are made to throw, and each must give its own fallback: "" for
// the model name, but true for registerNotifications. The log is compared whole, so an extra or
// repeated line fails as well.
TEST_F(JvmBridgeTest, ThrowingHostMethodLogsAndFallsBack) {
    std::vector<std::string> lines;
    engine::Log::setSink([&](const std::string& line) { lines.push_back(line); });
    javaAnswer("getModelName", "!throw");
    javaAnswer("registerNotifications", "!throw");
    EXPECT_EQ(bridge().getModelName(), "");
    EXPECT_TRUE(bridge().registerNotifications());
    EXPECT_EQ(lines, (std::vector<std::string>{"CommonFunction: host method getModelName threw an exception.",
                                               "CommonFunction: host method registerNotifications threw an exception."}));
    javaAnswer("isTablet", "true");
    EXPECT_TRUE(bridge().isTablet());
}

// Each operation reaches its host method with the arguments in order; a wrong name or
// signature would leave the call unrecorded.
TEST_F(JvmBridgeTest, EveryHostMethodIsReachedWithItsArguments) {
    struct Case {
        std::function<void(CommonFunction&)> call;
        const char* recorded;
    };
    // The host records a call as its name and the arguments joined by "|". Arguments of one call
    // mostly differ, as in 1440, 7 and 60, so swapped ones show. The banner's whole numbers come
    // back as "1.0" to "7.0" because they travel as floats, and 8.5 is exact in binary, so
    // comparing text is reliable. showAlert has no host method of its own and must arrive as
    // showDialogAds.
    const std::vector<Case> cases = {
        {[](CommonFunction& c) { c.setAppSession(true); }, "setAppSession(true)"},
        {[](CommonFunction& c) { c.getAppSession(); }, "getAppSession()"},
        {[](CommonFunction& c) { c.getPackageName(); }, "getPackageName()"},
        {[](CommonFunction& c) { c.getPackageVersion(); }, "getPackageVersion()"},
        {[](CommonFunction& c) { c.getOSVersion(); }, "getOSVersion()"},
        {[](CommonFunction& c) { c.getModelName(); }, "getModelName()"},
        {[](CommonFunction& c) { c.getRegion(); }, "getRegion()"},
        {[](CommonFunction& c) { c.getCurrentTime(); }, "getCurrentTime()"},
        {[](CommonFunction& c) { c.isTablet(); }, "isTablet()"},
        {[](CommonFunction& c) { c.initLoadingIndicator(); }, "initLoadingIndicator()"},
        {[](CommonFunction& c) { c.showLoadingIndicator("Loading"); }, "showLoadingIndicator(Loading)"},
        {[](CommonFunction& c) { c.hideLoadingIndicator(); }, "hideLoadingIndicator()"},
        {[](CommonFunction& c) { c.isGoogleApiAvailable(); }, "isGoogleApiAvailable()"},
        {[](CommonFunction& c) { c.isChinaRelease(); }, "isChinaRelease()"},
        {[](CommonFunction& c) { c.checkNotificationsPermission(); }, "checkNotificationsPermission()"},
        {[](CommonFunction& c) { c.registerNotifications(); }, "registerNotifications()"},
        {[](CommonFunction& c) { c.unregisterNotifications(); }, "unregisterNotifications()"},
        {[](CommonFunction& c) { c.scheduleNotification("Hi", "DAY_1", 1440, 7, true, 60); },
         "scheduleNotification(Hi|DAY_1|1440|7|true|60)"},
        {[](CommonFunction& c) { c.isNotificationScheduled("DAY_3"); }, "isNotificationScheduled(DAY_3)"},
        {[](CommonFunction& c) { c.getScheduledNotifications(); }, "getScheduledNotifications()"},
        {[](CommonFunction& c) { c.cancelNotification("DAY_1"); }, "cancelNotification(DAY_1)"},
        {[](CommonFunction& c) { c.cancelAllNotifications(); }, "cancelAllNotifications()"},
        {[](CommonFunction& c) { c.initGameShare(); }, "initGameShare()"},
        {[](CommonFunction& c) { c.setGameShareInfo("Title", "Desc", "http://a", "share.png"); },
         "setGameShareInfo(Title|Desc|http://a|share.png)"},
        {[](CommonFunction& c) { c.showGameShare(); }, "showGameShare()"},
        {[](CommonFunction& c) { c.showGameShareMail("to@x", "Sub", "Body"); }, "showGameShareMail(to@x|Sub|Body)"},
        {[](CommonFunction& c) { c.pauseAdsLoading(); }, "pauseAdsLoading()"},
        {[](CommonFunction& c) { c.resumeAdsLoading(); }, "resumeAdsLoading()"},
        {[](CommonFunction& c) { c.showDialogAds("T", "M", "Cancel", "OK", "http://l"); },
         "showDialogAds(T|M|Cancel|OK|http://l)"},
        {[](CommonFunction& c) { c.showAlert("T2", "M2", "C2", "O2", "L2"); }, "showDialogAds(T2|M2|C2|O2|L2)"},
        {[](CommonFunction& c) { c.initUnion("123"); }, "initUnion(123)"},
        {[](CommonFunction& c) { c.createUnionBanner(2, "u", 1, 2, 3, 4, 5, 6, 7, 8.5f); },
         "createUnionBanner(2|u|1.0|2.0|3.0|4.0|5.0|6.0|7.0|8.5)"},
        {[](CommonFunction& c) { c.showUnionBanner(3); }, "showUnionBanner(3)"},
        {[](CommonFunction& c) { c.hideUnionBanner(4); }, "hideUnionBanner(4)"},
        {[](CommonFunction& c) { c.createUnionInterstitial("i", true); }, "createUnionInterstitial(i|true)"},
        {[](CommonFunction& c) { c.createUnionInterstitialVideo("iv"); }, "createUnionInterstitialVideo(iv)"},
        {[](CommonFunction& c) { c.isUnionInterstitialReady(); }, "isUnionInterstitialReady()"},
        {[](CommonFunction& c) { c.showUnionInterstitial(false); }, "showUnionInterstitial(false)"},
        {[](CommonFunction& c) { c.createUnionVideo("rv"); }, "createUnionVideo(rv)"},
        {[](CommonFunction& c) { c.isUnionVideoReady(); }, "isUnionVideoReady()"},
        {[](CommonFunction& c) { c.showUnionVideo(); }, "showUnionVideo()"},
        {[](CommonFunction& c) { c.showWebSite("http://w"); }, "showWebSite(http://w)"},
        {[](CommonFunction& c) { c.showYNDialog("A", "B", "Yes", "No"); }, "showYNDialog(A|B|Yes|No)"},
        {[](CommonFunction& c) { c.openOtherApp("com.other"); }, "openOtherApp(com.other)"},
    };
    for (const Case& c : cases) {
        c.call(bridge());
        // Taking the record after each call ties a mismatch to one case, and also catches an
        // operation that makes a second host call.
        EXPECT_EQ(javaTakeCalls(), c.recorded);
    }
    // Operations without a host method make no call.
    bridge().grantNotificationsPermission();
    bridge().showGameShareTwitter();
    bridge().showGameShareFacebook();
    bridge().showGameShareLine();
    bridge().showGameShareInstagram();
    bridge().showGameShareWeibo();
    EXPECT_EQ(bridge().getIDFA(), "");
    EXPECT_EQ(bridge().getStatusBar(), 0.0f);
    EXPECT_EQ(javaTakeCalls(), "");
}

// Where the fallback test covers a query, the answer here is a different value, such as false for
// the two notification calls that fall back to true. A bridge that ignored the host could not
// pass.
TEST_F(JvmBridgeTest, QueriesReturnWhatTheHostAnswers) {
    javaAnswer("getAppSession", "true");
    javaAnswer("isTablet", "true");
    javaAnswer("isChinaRelease", "true");
    javaAnswer("checkNotificationsPermission", "false");
    javaAnswer("registerNotifications", "false");
    javaAnswer("isNotificationScheduled", "true");
    javaAnswer("isUnionVideoReady", "true");
    javaAnswer("getPackageVersion", "1.2.3");
    javaAnswer("getScheduledNotifications", "DAY_1,DAY_3");
    EXPECT_TRUE(bridge().getAppSession());
    EXPECT_TRUE(bridge().isTablet());
    EXPECT_TRUE(bridge().isChinaRelease());
    EXPECT_FALSE(bridge().checkNotificationsPermission());
    EXPECT_FALSE(bridge().registerNotifications());
    EXPECT_TRUE(bridge().isNotificationScheduled("DAY_1"));
    EXPECT_TRUE(bridge().isUnionVideoReady());
    EXPECT_EQ(bridge().getPackageVersion(), "1.2.3");
    EXPECT_EQ(bridge().getScheduledNotifications(), "DAY_1,DAY_3");
}

TEST_F(JvmBridgeTest, TextSurvivesTheTripBothWays) {
    // To the host: Japanese, an emoji outside the Basic Multilingual Plane, an embedded NUL
    // and a malformed byte (which becomes U+FFFD).
    bridge().showYNDialog(u8"こんにちは", u8"😀!", std::string("a\0b", 3), "\xff");
    EXPECT_EQ(javaTakeCalls(),
              "showYNDialog(\\u{3053}\\u{3093}\\u{306B}\\u{3061}\\u{306F}|\\u{1F600}!|a\\u{0}b|\\u{FFFD})");

    // hostAnswer is in the host's notation, where spaces only separate the parts: "a U+0 b" stands
    // for three characters. The matching expected value needs its explicit length 3, as a plain
    // literal would end at the NUL. A null string and an empty one both give "".
    struct Case {
        const char* hostAnswer;
        std::string expected;
    };
    const Case cases[] = {
        {"U+65E5 U+672C U+8A9E", u8"日本語"},
        {"U+1F600 U+1F496", u8"😀💖"},
        {"a U+0 b", std::string("a\0b", 3)},
        {"U+D800", "\xEF\xBF\xBD"},  // an unpaired surrogate
        {"null", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        javaAnswer("getModelName", c.hostAnswer);
        EXPECT_EQ(bridge().getModelName(), c.expected) << c.hostAnswer;
    }
}

TEST_F(JvmBridgeTest, RegionCodesMapToNumbers) {
    // Only the exact upper-case "JP" and "CN" have numbers of their own; the lower-case "jp", an
    // empty code and null all end at 2 like "US".
    const std::pair<const char*, int> cases[] = {{"JP", 0}, {"CN", 1}, {"US", 2}, {"", 2}, {"null", 2}, {"jp", 2}};
    for (const auto& [code, number] : cases) {
        javaAnswer("getRegion", code);
        EXPECT_EQ(bridge().getRegion(), number) << code;
    }
}

TEST_F(JvmBridgeTest, CurrentTimeKeepsTheLow32BitsAsSignedNumber) {
    // 4294967301 is 2^32 + 5, so the low 32 bits leave 5. 2147483648 is 2^31, which sets just the
    // sign bit and reads as INT_MIN. 1700000000 is below 2^31 and passes unchanged.
    const std::pair<const char*, int> cases[] = {
        {"4294967301", 5}, {"1700000000", 1700000000}, {"2147483648", INT_MIN}, {"-1", -1}};
    for (const auto& [hostTime, expected] : cases) {
        javaAnswer("getCurrentTime", hostTime);
        EXPECT_EQ(bridge().getCurrentTime(), expected) << hostTime;
    }
}

TEST_F(JvmBridgeTest, DialogNativeDoesNothingUntilItsCallbackIsSet) {
    // True here means the native linked and returned without an exception, although SetUp left its
    // slot null.
    EXPECT_TRUE(javaFire("onClickYes"));
    EXPECT_TRUE(g_events.empty());
    // The unary plus turns a lambda without captures into the plain function pointer the setter
    // takes.
    EXPECT_EQ(bridge().setDialogCallback(+[] { g_events.push_back("yes"); }, +[] { g_events.push_back("no"); }),
              JNI_OK);
    EXPECT_TRUE(javaFire("onClickYes"));
    EXPECT_TRUE(javaFire("onClickYes"));
    EXPECT_TRUE(javaFire("onClickNo"));
    EXPECT_EQ(g_events, (std::vector<std::string>{"yes", "yes", "no"}));
    // A second setter call replaces the functions.
    bridge().setDialogCallback(+[] { g_events.push_back("yes2"); }, nullptr);
    EXPECT_TRUE(javaFire("onClickYes"));
    EXPECT_TRUE(javaFire("onClickNo"));
    EXPECT_EQ(g_events.back(), "yes2");
    // Three events came from the first pair of functions and one from "yes2". The click on No
    // added nothing because the second call set that slot to null, not left it as it was.
    EXPECT_EQ(g_events.size(), 4u);
}

TEST_F(JvmBridgeTest, CommonCallbackReceivesBothStrings) {
    EXPECT_EQ(bridge().setCommonCallback(+[](const std::string& key, const std::string& value) {
                  g_key = key;
                  g_value = value;
              }),
              JNI_OK);
    EXPECT_TRUE(javaFire("onCommonCallback", "GameShare", "1"));
    EXPECT_EQ(g_key, "GameShare");
    EXPECT_EQ(g_value, "1");
    EXPECT_TRUE(javaFire("onCommonCallback", "U+65E5 U+672C", "U+1F600"));
    EXPECT_EQ(g_key, u8"日本");
    EXPECT_EQ(g_value, u8"😀");
    // A null Java string has to reach the callback as an empty std::string.
    EXPECT_TRUE(javaFire("onCommonCallback", "GameCenter_Rank", "null"));
    EXPECT_EQ(g_value, "");
}

// The five parameters of each setter share one type, so the compiler would accept them in any
// order. Each function therefore records its own slot name: ready, started, reward, closed,
// failed.
TEST_F(JvmBridgeTest, AdNativesReachTheirSlotsInOrder) {
    bridge().setAdsInterstitialCallback(
        +[] { g_events.push_back("i.ready"); }, +[] { g_events.push_back("i.started"); },
        +[] { g_events.push_back("i.reward"); }, +[] { g_events.push_back("i.closed"); },
        +[] { g_events.push_back("i.failed"); });
    bridge().setAdsVideoCallback(
        +[] { g_events.push_back("v.ready"); }, +[] { g_events.push_back("v.started"); },
        +[] { g_events.push_back("v.reward"); }, +[] { g_events.push_back("v.closed"); },
        +[] { g_events.push_back("v.failed"); });
    const std::vector<std::string> natives = {
        "onAdsVideoReady",        "onAdsVideoStarted",        "onAdsVideoReward",        "onAdsVideoClosed",
        "onAdsVideoFailed",       "onAdsInterstitialReady",   "onAdsInterstitialStarted", "onAdsInterstitialReward",
        "onAdsInterstitialClosed", "onAdsInterstitialFailed"};
    std::vector<std::string> observed;
    // The observer holds a reference to the local vector, so it is removed again before the test
    // ends. The loop uses EXPECT, which does not return early and skip that removal.
    CommonFunction::setNativeObserver([&](const char* native) { observed.push_back(native); });
    for (const std::string& name : natives) EXPECT_TRUE(javaFire(name.c_str())) << name;
    CommonFunction::setNativeObserver(nullptr);
    EXPECT_EQ(g_events, (std::vector<std::string>{"v.ready", "v.started", "v.reward", "v.closed", "v.failed",
                                                  "i.ready", "i.started", "i.reward", "i.closed", "i.failed"}));
    EXPECT_EQ(observed, natives);
}

// Each setter registers its own natives: with the class's natives withdrawn, a native fails
// to link until its setter has run.
TEST_F(JvmBridgeTest, EachSetterRegistersItsNatives) {
    struct Case {
        const char* native;
        std::function<int()> setter;
    };
    // Each setter fills only the slot of the native its case fires and passes null for the others,
    // so an event can come from that slot alone.
    const std::vector<Case> cases = {
        {"onCommonCallback",
         [] { return CommonFunction::getInstance()->setCommonCallback(+[](const std::string&, const std::string&) {
                  g_events.push_back("common");
              }); }},
        {"onAdsInterstitialClosed",
         [] {
             return CommonFunction::getInstance()->setAdsInterstitialCallback(
                 nullptr, nullptr, nullptr, +[] { g_events.push_back("i.closed"); }, nullptr);
         }},
        {"onAdsVideoReward",
         [] {
             return CommonFunction::getInstance()->setAdsVideoCallback(
                 nullptr, nullptr, +[] { g_events.push_back("v.reward"); }, nullptr, nullptr);
         }},
        {"onClickNo",
         [] { return CommonFunction::getInstance()->setDialogCallback(nullptr, +[] { g_events.push_back("no"); }); }},
    };
    for (const Case& c : cases) {
        // Withdraws the natives of the whole class, including those registered by SetUp and by the
        // previous round, so each case starts with none.
        ASSERT_EQ(g_env->UnregisterNatives(g_host), JNI_OK);
        // Calling an unlinked native throws an UnsatisfiedLinkError in Java, which javaFire()
        // clears and reports as false. The callback must not run here, so the final list holds one
        // event per case.
        EXPECT_FALSE(javaFire(c.native, "k", "v")) << c.native << " linked without registration";
        EXPECT_EQ(c.setter(), JNI_OK);
        EXPECT_TRUE(javaFire(c.native, "k", "v")) << c.native;
    }
    EXPECT_EQ(g_events, (std::vector<std::string>{"common", "i.closed", "v.reward", "no"}));
    // The last round withdrew everything and then ran only the dialog setter, so the full set is
    // registered again for whatever runs next.
    EXPECT_EQ(CommonFunction::registerAllNatives(g_env), JNI_OK);
}

TEST_F(JvmBridgeTest, CallFromUnattachedThreadAttachesIt) {
    javaAnswer("isTablet", "true");
    javaAnswer("getPackageName", "com.lanternfish. U+1F600");
    bool tablet = false;
    std::string package;
    // Starts at a value other than the expected JNI_EDETACHED, so the check below passes only if
    // the worker really asked the VM.
    jint statusBefore = JNI_OK;
    // A JNIEnv belongs to one thread, so the worker cannot use g_env and the bridge has to obtain
    // its own. Results leave through locals that are read only after join(), which keeps the
    // checks on the main thread and free of a data race.
    std::thread worker([&] {
        JNIEnv* env = nullptr;
        // Must come before the first bridge call: it proves the thread was unknown to the VM, so
        // the bridge did the attaching.
        statusBefore = g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
        tablet = CommonFunction::getInstance()->isTablet();
        package = CommonFunction::getInstance()->getPackageName();
    });
    worker.join();
    EXPECT_EQ(statusBefore, JNI_EDETACHED);
    EXPECT_TRUE(tablet);
    EXPECT_EQ(package, u8"com.lanternfish.😀");
}

TEST_F(JvmBridgeTest, JavaInstanceIsTheHostSingleton) {
    // The caller gets a local reference and has to delete it, as is done at the end.
    jobject instance = bridge().getJavaInstance();
    ASSERT_NE(instance, nullptr);
    jobject expected = g_env->CallStaticObjectMethod(
        g_host, hostStatic("getInstance", "()Lcom/lanternfish/gameengine/CommonFunction;"));
    expectNoJavaException();
    // Two references to one object may have different jobject values, so comparing them with ==
    // would prove nothing; IsSameObject compares the objects.
    EXPECT_TRUE(g_env->IsSameObject(instance, expected));
    g_env->DeleteLocalRef(instance);
    g_env->DeleteLocalRef(expected);
}

}  // namespace
