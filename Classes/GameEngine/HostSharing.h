#pragma once
#include <string>

/// What leaves the game through the host: the share sheet and its content, the mail
/// composer, a web page, another application. Every operation does nothing as no host
/// would; a host overrides what it provides. Main thread.
class HostSharing {
public:
    /// The host in use (see Host::getInstance).
    static HostSharing& current();

    virtual ~HostSharing() = default;

    virtual void initGameShare() {}
    virtual void setGameShareInfo(const std::string& /*title*/, const std::string& /*text*/,
                                  const std::string& /*address*/, const std::string& /*image*/) {}
    virtual void showGameShare() {}
    virtual void showGameShareMail(const std::string& /*address*/, const std::string& /*subject*/,
                                   const std::string& /*body*/) {}
    /// The five social sharers do nothing on any host of this game.
    virtual void showGameShareTwitter() {}
    virtual void showGameShareFacebook() {}
    virtual void showGameShareLine() {}
    virtual void showGameShareInstagram() {}
    virtual void showGameShareWeibo() {}
    virtual void showWebSite(const std::string& /*address*/) {}
    virtual void openOtherApp(const std::string& /*package*/) {}
};
