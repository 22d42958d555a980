#pragma once
#include <functional>
#include <string>

#include <jni.h>

/// The game's one way to its host application: device facts, dialogs, local notifications,
/// sharing, the loading indicator and the ad-network union, all provided by the host's Java
/// class "com/lanternfish/gameengine/CommonFunction".
///
/// Every host call looks up the host singleton (its static "getInstance") and the instance
/// method by name and signature anew, converts the arguments, calls and converts the result.
/// When the JVM, the host singleton or the method is missing, or the method throws, the
/// operation quietly returns its neutral value (see each operation). Strings cross in both
/// directions as real UTF-16, so any UTF-8 text survives, supplementary characters included.
///
/// The other way, the host calls natives registered on its class; each forwards to a plain
/// function pointer installed by one of the four setters and does nothing while that slot is
/// empty. The bridge never switches threads: the host must call the natives on the engine's
/// main thread.
///
/// Every operation is virtual so that tests can install a host of their own with
/// setInstance(). Host calls run on the calling thread; a thread the JVM does not know is
/// attached on first use and detached when it ends.
class CommonFunction {
public:
    using CommonCallback = void (*)(const std::string& key, const std::string& value);
    using Callback = void (*)();

    /// Java class path of the host class.
    static constexpr const char* kHostClass = "com/lanternfish/gameengine/CommonFunction";

    /// The bridge in use: the installed test host, else the JNI bridge (created on first use).
    static CommonFunction* getInstance();
    /// Installs `host` (not owned) as what getInstance() returns; nullptr restores the JNI
    /// bridge. Tests only.
    static void setInstance(CommonFunction* host);
    /// Back to a fresh process: no installed host, no native observer, and the JNI bridge
    /// with none of the game's callbacks. Tests only.
    static void resetForTests();

    /// The JVM the library was loaded into (kept by JNI_OnLoad), or nullptr.
    static JavaVM* javaVM();
    static void setJavaVM(JavaVM* vm);

    CommonFunction() = default;
    virtual ~CommonFunction() = default;
    CommonFunction(const CommonFunction&) = delete;
    CommonFunction& operator=(const CommonFunction&) = delete;

    // --- session and device facts -------------------------------------------------------
    virtual void setAppSession(bool active);
    virtual bool getAppSession();
    virtual std::string getPackageName();
    virtual std::string getPackageVersion();
    virtual std::string getOSVersion();
    virtual std::string getModelName();
    /// Always "": the desktop has no advertising identifier and none is asked for.
    virtual std::string getIDFA();
    /// 0 for the host region "JP", 1 for "CN", 2 for anything else (empty included).
    virtual int getRegion();
    /// The host's clock, cut to its low 32 bits as a signed number.
    virtual int getCurrentTime();
    virtual bool isAppInstalled(const std::string& package);
    virtual bool isTablet();

    // --- loading indicator --------------------------------------------------------------
    virtual void initLoadingIndicator();
    virtual void showLoadingIndicator(const std::string& text);
    virtual void hideLoadingIndicator();

    virtual bool isGoogleApiAvailable();
    virtual bool isChinaRelease();

    /// Installs the common callback and registers "onCommonCallback". Returns the
    /// registration status (0 on success).
    virtual int setCommonCallback(CommonCallback callback);

    // --- local notifications ------------------------------------------------------------
    /// true when the host cannot be asked.
    virtual bool checkNotificationsPermission();
    /// Does nothing on this platform.
    virtual void grantNotificationsPermission();
    /// true when the host cannot be asked.
    virtual bool registerNotifications();
    virtual void unregisterNotifications();
    virtual void scheduleNotification(const std::string& text, const std::string& identifier, int minutes,
                                      int seconds, bool repeat, int repeatMinutes);
    virtual bool isNotificationScheduled(const std::string& identifier);
    virtual std::string getScheduledNotifications();
    virtual void cancelNotification(const std::string& identifier);
    virtual void cancelAllNotifications();

    // --- sharing ------------------------------------------------------------------------
    virtual void initGameShare();
    virtual void setGameShareInfo(const std::string& title, const std::string& text, const std::string& address,
                                  const std::string& image);
    virtual void showGameShare();
    virtual void showGameShareMail(const std::string& address, const std::string& subject, const std::string& body);
    /// The five social sharers below do nothing.
    virtual void showGameShareTwitter();
    virtual void showGameShareFacebook();
    virtual void showGameShareLine();
    virtual void showGameShareInstagram();
    virtual void showGameShareWeibo();

    // --- ads ----------------------------------------------------------------------------
    virtual void pauseAdsLoading();
    virtual void resumeAdsLoading();
    /// The same as showAlert.
    virtual void showDialogAds(const std::string& title, const std::string& message, const std::string& cancelText,
                               const std::string& confirmText, const std::string& link);
    virtual void showAlert(const std::string& title, const std::string& message, const std::string& cancelText,
                           const std::string& confirmText, const std::string& link);
    virtual void initUnion(const std::string& applicationId);
    virtual void createUnionBanner(int bannerNumber, const std::string& unitId, float a, float b, float c, float d,
                                   float e, float f, float g, float h);
    virtual void showUnionBanner(int bannerNumber);
    virtual void hideUnionBanner(int bannerNumber);
    virtual void createUnionInterstitial(const std::string& unitId, bool flag);
    virtual void createUnionInterstitialVideo(const std::string& unitId);
    virtual bool isUnionInterstitialReady();
    virtual void showUnionInterstitial(bool flag);
    virtual void createUnionVideo(const std::string& unitId);
    virtual bool isUnionVideoReady();
    virtual void showUnionVideo();
    /// Installs the five interstitial callbacks and registers their natives; returns the status.
    virtual int setAdsInterstitialCallback(Callback ready, Callback started, Callback reward, Callback closed,
                                           Callback failed);
    /// Installs the five rewarded-video callbacks and registers their natives; returns the status.
    virtual int setAdsVideoCallback(Callback ready, Callback started, Callback reward, Callback closed,
                                    Callback failed);

    // --- dialogs and the rest -----------------------------------------------------------
    /// Installs the dialog's yes and no callbacks and registers "onClickYes", "onClickNo".
    virtual int setDialogCallback(Callback yes, Callback no);
    virtual void showWebSite(const std::string& address);
    virtual void showYNDialog(const std::string& title, const std::string& message, const std::string& firstButton,
                              const std::string& secondButton);
    /// Always 0: the desktop window has no status bar.
    virtual float getStatusBar();
    virtual void openOtherApp(const std::string& package);
    /// A new local reference to the host singleton (the caller deletes it), or nullptr.
    virtual jobject getJavaInstance();

    // --- the installed callbacks (the natives call these; test hosts may too) ----------
    void fireCommonCallback(const std::string& key, const std::string& value) const;
    void fireAdsInterstitialReady() const { fire(interstitialReady_); }
    void fireAdsInterstitialStarted() const { fire(interstitialStarted_); }
    void fireAdsInterstitialReward() const { fire(interstitialReward_); }
    void fireAdsInterstitialClosed() const { fire(interstitialClosed_); }
    void fireAdsInterstitialFailed() const { fire(interstitialFailed_); }
    void fireAdsVideoReady() const { fire(videoReady_); }
    void fireAdsVideoStarted() const { fire(videoStarted_); }
    void fireAdsVideoReward() const { fire(videoReward_); }
    void fireAdsVideoClosed() const { fire(videoClosed_); }
    void fireAdsVideoFailed() const { fire(videoFailed_); }
    void fireDialogYes() const { fire(dialogYes_); }
    void fireDialogNo() const { fire(dialogNo_); }

    /// Called with each native's name ("onClickYes") as the host calls it, before its
    /// callback runs; lets a diagnostic watch the host's answers without taking the slots
    /// (the desktop host's self-check). Empty by default. Main thread.
    static void setNativeObserver(std::function<void(const char* native)> observer);
    /// Reports one arriving native to the observer (the natives call it).
    static void observeNative(const char* native);

    /// Registers all thirteen natives on the host class with the current slots (empty ones
    /// do nothing), so a host that calls a native early never meets an unlinked method.
    /// JNI_OnLoad runs it. Returns the registration status (JNI_OK when all four groups took).
    [[nodiscard]] static int registerAllNatives(JNIEnv* env);

    /// The current thread's JNI environment, attaching the thread when needed; nullptr
    /// without a JVM.
    static JNIEnv* currentEnv();
    /// A new Java string (local reference) holding `text`; malformed UTF-8 bytes become
    /// U+FFFD. nullptr when the JVM refuses.
    static jstring toJavaString(JNIEnv* env, const std::string& text);
    /// The UTF-8 text of `value` ("" for null); unpaired surrogates become U+FFFD.
    static std::string fromJavaString(JNIEnv* env, jstring value);

private:
    static void fire(Callback callback) {
        if (callback) callback();
    }

    CommonCallback common_ = nullptr;
    Callback interstitialReady_ = nullptr;
    Callback interstitialStarted_ = nullptr;
    Callback interstitialReward_ = nullptr;
    Callback interstitialClosed_ = nullptr;
    Callback interstitialFailed_ = nullptr;
    Callback videoReady_ = nullptr;
    Callback videoStarted_ = nullptr;
    Callback videoReward_ = nullptr;
    Callback videoClosed_ = nullptr;
    Callback videoFailed_ = nullptr;
    Callback dialogYes_ = nullptr;
    Callback dialogNo_ = nullptr;
};
