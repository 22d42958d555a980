/*
 * Fills the subject and body from localized texts and the host's device data, then passes both on
 * twice: first as share information, then to the mail composer together with the support address.
 */
#include "Screens/SupportMail.h"

#include "BuildSettings.h"
#include "GameEngine/HostDevice.h"
#include "GameEngine/HostSharing.h"
#include "GameEngine/LocaleManager.h"
#include "engine/StringUtils.h"

void SupportMail::compose() {
    HostDevice& device = HostDevice::current();
    LocaleManager* texts = LocaleManager::getInstance();
    // The c_str() pointers belong to temporaries that live until the full expression ends, so they
    // are valid while format() reads them.
    const std::string subject = engine::format("%s Android v%s", texts->getString("TEXT_APP_NAME", "").c_str(),
                                                            device.getPackageVersion().c_str());
    const std::string body = engine::format(
        "%s\nOS: Android %s\nDevice: %s\n", texts->getString("HELP_MAIL_ENTER_CONTENT", "").c_str(),
        device.getOSVersion().c_str(), device.getModelName().c_str());
    HostSharing& sharing = HostSharing::current();
    sharing.setGameShareInfo(subject, body, "", "");
    sharing.showGameShareMail(settings::kSupportMail, subject, body);
}
