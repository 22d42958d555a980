// The native entry points the desktop host's Java launcher calls (class
// com.lanternfish.gameengine.DesktopEngine), found by the JVM under their JNI names. All run
// on the frame thread, which is the engine's main thread.
#include <SDL.h>
#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "App/GameApplication.h"
#include "CommonFunction.h"
#include "DesktopEvents.h"
#include "HostOverlay.h"
#include "GameEngine/DataManager.h"
#include "HostSelfCheck.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/ProcessAge.h"
#include "engine/ScreenCapture.h"
#include "engine/View.h"

namespace {

// Built on the first call and kept for the process, so a press, a queued overlay click or the
// shown-once state recorded in one native call is still there in the next. The step, click and
// takeOverlayClicks natives all have to share this one object.
host::DesktopEvents& events() {
    static host::DesktopEvents instance;
    return instance;
}

// The static pointer owns a game made here, so it outlives the call that created it and the
// returned reference stays usable.
engine::Application& application() {
    // The host may have made its own application (tests); otherwise the game's.
    static std::unique_ptr<GameApplication> game;
    if (engine::Application* current = engine::Application::current()) return *current;
    game = std::make_unique<GameApplication>();
    return *game;
}

}  // namespace

// The return type is written before the macro, and the extern "C" blocks keep the names unmangled
// so the JVM can find them: VN_DESKTOP(step) becomes
// Java_com_lanternfish_gameengine_DesktopEngine_step. Renaming a Java method or its class breaks
// the link.
#define VN_DESKTOP(name) JNIEXPORT JNICALL Java_com_lanternfish_gameengine_DesktopEngine_##name

extern "C" {

void VN_DESKTOP(setResourceRoot)(JNIEnv* env, jclass, jstring path) {
    engine::FileSystem::setResourceRoot(CommonFunction::fromJavaString(env, path));
}

jboolean VN_DESKTOP(createWindow)(JNIEnv* env, jclass, jstring title, jint width, jint height) {
    engine::Size size(static_cast<float>(width), static_cast<float>(height));
    // One non-positive side discards both: 800 x 0 opens at the preferred size, not 800 wide.
    if (width <= 0 || height <= 0) size = engine::View::preferredWindowSize();
    // The renderer is made while the game launches; the first frame's events wait for it.
    auto view = engine::View::startWindow(CommonFunction::fromJavaString(env, title), static_cast<int>(size.width),
                                          static_cast<int>(size.height));
    if (!view) return JNI_FALSE;
    // The director owns the view from here on; event handling and coordinate conversion reach it
    // only through the director.
    engine::Director::instance().setView(std::move(view));
    return JNI_TRUE;
}

jboolean VN_DESKTOP(createOffscreen)(JNIEnv*, jclass, jint width, jint height) {
    return engine::Director::instance().useOffscreenView(width, height) ? JNI_TRUE : JNI_FALSE;
}

jlong VN_DESKTOP(msSinceProcessStart)(JNIEnv*, jclass) { return static_cast<jlong>(engine::msSinceProcessStart()); }

jint VN_DESKTOP(frameWidth)(JNIEnv*, jclass) {
    return static_cast<jint>(engine::Director::instance().frameSize().width);
}

jint VN_DESKTOP(frameHeight)(JNIEnv*, jclass) {
    return static_cast<jint>(engine::Director::instance().frameSize().height);
}

jstring VN_DESKTOP(gameLanguage)(JNIEnv* env, jclass) {
    // The player's saved choice, as the game's own screens read it.
    const std::string code = DataManager::getInstance()->loadData("SelectLanguage", std::string(), true);
    return env->NewStringUTF(code.c_str());
}

void VN_DESKTOP(launch)(JNIEnv*, jclass) {
    if (!application().launch()) engine::Log::write("DesktopHost: the application did not start.");
}

// Input is pumped first, so this frame's update already sees it, and the overlay is moved to the
// running scene before the director steps. The result is a bit set: 3 means quit and hidden
// together, while hidden and shown never appear at once. Nothing here acts on the flags; the Java
// caller has to.
jint VN_DESKTOP(step)(JNIEnv*, jclass, jfloat dt) {
    const int flags = events().pump();
    host::HostOverlay::instance().keepOnTop();
    engine::Director::instance().step(dt);
    return flags;
}

void VN_DESKTOP(enterBackground)(JNIEnv*, jclass) { application().enterBackground(); }

void VN_DESKTOP(enterForeground)(JNIEnv*, jclass) { application().enterForeground(); }

void VN_DESKTOP(setOverlay)(JNIEnv* env, jclass, jintArray argb, jint width, jint height) {
    // A 640 x 360 picture needs at least 230400 ints, rows packed without padding; a longer array
    // is accepted and its tail ignored.
    if (!argb || width <= 0 || height <= 0 || env->GetArrayLength(argb) < width * height) {
        engine::Log::write("DesktopHost: overlay picture of the wrong size.");
        return;
    }
    jint* pixels = env->GetIntArrayElements(argb, nullptr);
    if (!pixels) return;
    host::HostOverlay::instance().show(reinterpret_cast<const uint32_t*>(pixels), width, height);
    // The overlay has already copied the rows into its own surface, so the array can go now.
    // JNI_ABORT skips copying back, as the pixels were only read.
    env->ReleaseIntArrayElements(argb, pixels, JNI_ABORT);
}

void VN_DESKTOP(clearOverlay)(JNIEnv*, jclass) { host::HostOverlay::instance().clear(); }

// Taking empties the queue, so each click is delivered once. Clicks at (10, 20) and (30, 40)
// arrive as 10, 20, 30, 40; with none waiting the array has length zero.
jintArray VN_DESKTOP(takeOverlayClicks)(JNIEnv* env, jclass) {
    const std::vector<int> clicks = events().takeOverlayClicks();
    jintArray result = env->NewIntArray(static_cast<jsize>(clicks.size()));
    if (result && !clicks.empty()) {
        std::vector<jint> values(clicks.begin(), clicks.end());
        env->SetIntArrayRegion(result, 0, static_cast<jsize>(values.size()), values.data());
    }
    return result;
}

void VN_DESKTOP(click)(JNIEnv*, jclass, jint x, jint y) { events().click(x, y); }

jboolean VN_DESKTOP(capture)(JNIEnv* env, jclass, jstring path) {
    return engine::ScreenCapture::saveNow(CommonFunction::fromJavaString(env, path)) ? JNI_TRUE : JNI_FALSE;
}

void VN_DESKTOP(shutdown)(JNIEnv*, jclass) {
    // The overlay singleton outlives the director's scene and window, so its texture and nodes are
    // let go first, while the renderer still exists.
    host::HostOverlay::instance().clear();
    engine::Director::instance().end();  // releases the scene and the window before SDL goes
    SDL_Quit();
}

}  // extern "C"

extern "C" {

// Only begins the check; the caller polls hostCheckResult until it is no longer 0.
void VN_DESKTOP(startHostCheck)(JNIEnv*, jclass) { host::HostSelfCheck::instance().start(); }

// 0 while running, 1 passed, -1 failed.
jint VN_DESKTOP(hostCheckResult)(JNIEnv*, jclass) {
    switch (host::HostSelfCheck::instance().result()) {
        case host::HostSelfCheck::Result::Passed: return 1;
        case host::HostSelfCheck::Result::Failed: return -1;
        default: return 0;
    }
}

}  // extern "C"
