#include "Screens/SupportMail.h"

#include "BuildSettings.h"
#include "GameEngine/CommonFunction.h"
#include "GameEngine/LocaleManager.h"
#include "engine/StringUtils.h"

void SupportMail::compose() {
    CommonFunction* host = CommonFunction::getInstance();
    LocaleManager* texts = LocaleManager::getInstance();
    const std::string subject = engine::format("%s Android v%s", texts->getString("TEXT_APP_NAME", "").c_str(),
                                                            host->getPackageVersion().c_str());
    const std::string body = engine::format(
        "%s\nOS: Android %s\nDevice: %s\n", texts->getString("HELP_MAIL_ENTER_CONTENT", "").c_str(),
        host->getOSVersion().c_str(), host->getModelName().c_str());
    host->setGameShareInfo(subject, body, "", "");
    host->showGameShareMail(settings::kSupportMail, subject, body);
}
