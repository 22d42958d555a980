/*
 * Checks an address's scheme and form, then passes it to the installed handler or, when none is
 * set, to SDL. open() asks isOpenable() first, so a replacement handler sees only accepted
 * addresses.
 */
#include "engine/net/UrlOpener.h"

#include <SDL.h>

#include <cctype>

#include "engine/Log.h"

namespace engine {
namespace {

UrlOpener::Handler& handler() {
    static UrlOpener::Handler h;
    return h;
}

bool desktopOpen(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::error("UrlOpener: the desktop cannot open %s: %s", url.c_str(), SDL_GetError());
    return false;
}

std::string lowerScheme(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos) return std::string();
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

}  // namespace

bool UrlOpener::isOpenable(const std::string& url) {
    const std::string scheme = lowerScheme(url);
    // The cast keeps UTF-8 bytes from 0x80 up from counting as negative where char is signed,
    // which would refuse them.
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20) return false;  // no control characters
    if (scheme == "mailto") return url.size() > 7;
    return (scheme == "http" || scheme == "https") && url.find("://") == scheme.size() && url.size() > scheme.size() + 3;
}

bool UrlOpener::open(const std::string& url) {
    if (!isOpenable(url)) {
        Log::warning("UrlOpener: refused to open %s", url.c_str());
        return false;
    }
    Log::print("UrlOpener: open %s", url.c_str());
    return handler() ? handler()(url) : desktopOpen(url);
}

void UrlOpener::setHandler(Handler h) { handler() = std::move(h); }

}  // namespace engine
