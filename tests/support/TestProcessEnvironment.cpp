// Linked into every test binary: the process environment the tests are written for, set
// before main so running a test binary by hand behaves as under CTest.
#include <cstdlib>
#include <ctime>

namespace {
struct TestProcessEnvironment {
    TestProcessEnvironment() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Local stamps in the tests are pinned in this zone.
        setenv("TZ", "Asia/Tokyo", 1);
        tzset();
    }
} gTestProcessEnvironment;
}  // namespace
