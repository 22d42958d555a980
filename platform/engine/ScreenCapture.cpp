/*
 * Reads the view's pixels back and writes them as a PNG, either after the next regular draw with a
 * callback or straight after a draw forced on the spot. Both routes resolve the name with
 * pathFor() and end in writeFrame(), which expects a finished frame to be in the view.
 */
#include "engine/ScreenCapture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/View.h"

namespace engine {
namespace {
bool writeFrame(const std::string& path) {
    View* view = Director::instance().view();
    if (!view) {
        Log::error("ScreenCapture: no view to capture into %s", path.c_str());
        return false;
    }
    SDL_Surface* pixels = view->readPixels();
    if (!pixels) return false;
    const bool ok = IMG_SavePNG(pixels, path.c_str()) == 0;
    if (!ok) Log::error("ScreenCapture: cannot write %s: %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(pixels);
    return ok;
}
}  // namespace

std::string ScreenCapture::pathFor(const std::string& fileName) {
    if (!fileName.empty() && fileName[0] == '/') return fileName;
    // No separator is added, so writableDir() has to end in one.
    return FileSystem::writableDir() + fileName;
}

void ScreenCapture::captureToFile(const std::string& fileName, Completion done) {
    const std::string path = pathFor(fileName);
    if (!Director::instance().view()) {
        Log::error("ScreenCapture: no view to capture into %s", path.c_str());
        if (done) done(false, path);
        return;
    }
    // Path and callback are captured by value because the lambda runs after this call has
    // returned.
    Director::instance().runAfterNextDraw([path, done]() {
        const bool ok = writeFrame(path);
        if (done) done(ok, path);
    });
}

bool ScreenCapture::saveNow(const std::string& path) {
    Director::instance().drawFrame();
    return writeFrame(pathFor(path));
}

}  // namespace engine
