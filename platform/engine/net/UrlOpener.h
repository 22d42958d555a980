#pragma once
#include <functional>
#include <string>

namespace engine {

/// Opens a web address (or a mail link) with the desktop's handler for it: the default
/// browser or mail program. Only http, https and mailto addresses are opened; anything
/// else is refused, so a text from a document cannot start a local program or file.
/// Every request is logged. Main thread only.
class UrlOpener {
public:
    using Handler = std::function<bool(const std::string& url)>;

    /// Opens `url`; false when it is refused or the desktop has no handler.
    static bool open(const std::string& url);

    /// Replaces the desktop's handler (tests, other hosts); an empty handler restores it.
    static void setHandler(Handler handler);

    /// Whether `url` has a scheme that open() accepts.
    static bool isOpenable(const std::string& url);
};

}  // namespace engine
