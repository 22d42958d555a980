#pragma once
#include <string>

namespace vntest {

/// Checks a capture against its reviewed reference in tests/references/<name>.sig (a
/// CaptureSignature) and adds a test failure naming the capture when it differs or has no
/// reference. With VN_ACCEPT_CAPTURES=1 in the environment it writes the capture's signature
/// as the new reference instead (scripts/accept-captures runs the suite so). `name` is the
/// capture's path below the captures folder without ".png" ("chat_long_ja", "e2e/ja/03-talk").
void expectMatchesReference(const std::string& name, const std::string& pngPath);

/// Writes a PNG of the current frame to the build folder's captures/ as `name` (".png"
/// added) and checks it against its reference; returns the path written, or "" when it failed.
std::string captureAndCompare(const std::string& name);

}  // namespace vntest
