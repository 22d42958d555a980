#pragma once
#include <functional>
#include <string>

#include <jni.h>

#include "GameEngine/Host.h"

/// The game's host on a JVM: every host operation of the game goes to the host's Java class
/// "com/lanternfish/gameengine/CommonFunction", which provides device facts, dialogs, local
/// notifications, sharing, the loading indicator and the ad-network union.
///
/// Every host call looks up the host singleton (its static "getInstance") and the instance
/// method by name and signature anew, converts the arguments, calls and converts the result.
/// When the JVM, the host singleton or the method is missing, or the method throws, the
/// operation quietly returns its neutral value (the one Host gives). Strings cross in both
/// directions as real UTF-16, so any UTF-8 text survives, supplementary characters included.
///
/// The other way, the host calls natives registered on its class; each forwards to the
/// callback kept by the host in use (Host::getInstance) and does nothing while that slot is
/// empty. The bridge never switches threads: the host must call the natives on the engine's
/// main thread. JNI_OnLoad installs the bridge as the platform's host.
///
/// Host calls run on the calling thread; a thread the JVM does not know is attached on first
/// use and detached when it ends.
class CommonFunction : public Host {
public:
    /// Java class path of the host class.
    static constexpr const char* kHostClass = "com/lanternfish/gameengine/CommonFunction";

    /// The JNI bridge (created on first use, alive for the process).
    static CommonFunction* getInstance();
    /// Back to a fresh process: no native observer and none of the game's callbacks on the
    /// bridge. Tests only.
    static void resetForTests();

    /// The JVM the library was loaded into (kept by JNI_OnLoad), or nullptr.
    static JavaVM* javaVM();
    static void setJavaVM(JavaVM* vm);

    // --- device facts ---------------------------------------------------------------------
    void setAppSession(bool active) override;
    bool getAppSession() override;
    std::string getPackageName() override;
    std::string getPackageVersion() override;
    std::string getOSVersion() override;
    std::string getModelName() override;
    int getRegion() override;
    int getCurrentTime() override;
    bool isAppInstalled(const std::string& package) override;
    bool isTablet() override;
    bool isGoogleApiAvailable() override;
    bool isChinaRelease() override;
    /// Keeps the common callback and registers "onCommonCallback"; returns the status.
    int setCommonCallback(CommonCallback callback) override;

    // --- dialogs --------------------------------------------------------------------------
    void showYNDialog(const std::string& title, const std::string& message, const std::string& firstButton,
                      const std::string& secondButton) override;
    /// Calls the host's "showDialogAds".
    void showAlert(const std::string& title, const std::string& message, const std::string& cancelText,
                   const std::string& confirmText, const std::string& link) override;
    void initLoadingIndicator() override;
    void showLoadingIndicator(const std::string& text) override;
    void hideLoadingIndicator() override;
    /// Keeps the dialog's yes and no callbacks and registers "onClickYes", "onClickNo".
    int setDialogCallback(HostCallback yes, HostCallback no) override;

    // --- local notifications --------------------------------------------------------------
    bool checkNotificationsPermission() override;
    bool registerNotifications() override;
    void unregisterNotifications() override;
    void scheduleNotification(const std::string& text, const std::string& identifier, int minutes, int seconds,
                              bool repeat, int repeatMinutes) override;
    bool isNotificationScheduled(const std::string& identifier) override;
    std::string getScheduledNotifications() override;
    void cancelNotification(const std::string& identifier) override;
    void cancelAllNotifications() override;

    // --- ads ------------------------------------------------------------------------------
    void pauseAdsLoading() override;
    void resumeAdsLoading() override;
    void initUnion(const std::string& applicationId) override;
    void createUnionBanner(int bannerNumber, const std::string& unitId, float a, float b, float c, float d, float e,
                           float f, float g, float h) override;
    void showUnionBanner(int bannerNumber) override;
    void hideUnionBanner(int bannerNumber) override;
    void createUnionInterstitial(const std::string& unitId, bool flag) override;
    void createUnionInterstitialVideo(const std::string& unitId) override;
    bool isUnionInterstitialReady() override;
    void showUnionInterstitial(bool flag) override;
    void createUnionVideo(const std::string& unitId) override;
    bool isUnionVideoReady() override;
    void showUnionVideo() override;
    /// Keep the five callbacks and register their natives; return the status.
    int setAdsInterstitialCallback(HostCallback ready, HostCallback started, HostCallback reward, HostCallback closed,
                                   HostCallback failed) override;
    int setAdsVideoCallback(HostCallback ready, HostCallback started, HostCallback reward, HostCallback closed,
                            HostCallback failed) override;

    // --- sharing --------------------------------------------------------------------------
    void initGameShare() override;
    void setGameShareInfo(const std::string& title, const std::string& text, const std::string& address,
                          const std::string& image) override;
    void showGameShare() override;
    void showGameShareMail(const std::string& address, const std::string& subject, const std::string& body) override;
    void showWebSite(const std::string& address) override;
    void openOtherApp(const std::string& package) override;

    /// A new local reference to the host singleton (the caller deletes it), or nullptr.
    jobject getJavaInstance();

    /// Called with each native's name ("onClickYes") as the host calls it, before its
    /// callback runs; lets a diagnostic watch the host's answers without taking the slots
    /// (the desktop host's self-check). Empty by default. Main thread.
    static void setNativeObserver(std::function<void(const char* native)> observer);
    /// Reports one arriving native to the observer (the natives call it).
    static void observeNative(const char* native);

    /// Registers all thirteen natives on the host class (each reaches the host in use, and
    /// does nothing while its slot is empty), so a host that calls a native early never meets
    /// an unlinked method. JNI_OnLoad runs it. Returns the registration status (JNI_OK when
    /// all four groups took).
    [[nodiscard]] static int registerAllNatives(JNIEnv* env);

    /// The current thread's JNI environment, attaching the thread when needed; nullptr
    /// without a JVM.
    static JNIEnv* currentEnv();
    /// A new Java string (local reference) holding `text`; malformed UTF-8 bytes become
    /// U+FFFD. nullptr when the JVM refuses.
    static jstring toJavaString(JNIEnv* env, const std::string& text);
    /// The UTF-8 text of `value` ("" for null); unpaired surrogates become U+FFFD.
    static std::string fromJavaString(JNIEnv* env, jstring value);
};
