#pragma once

/// The mail to the support desk, sent from the settings tab and from the review prompt:
/// subject "<app name> Android v<version>", a body with the prompt text, the OS version and
/// the device model, handed to the host's share information and then its mail composer with
/// the configured support address. Main thread only.
class SupportMail {
public:
    static void compose();
};
