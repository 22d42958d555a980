#pragma once

/// Scales computed from image sizes. A missing image gives an empty sprite of size 0, and a
/// scale divided by that size would be infinite or NaN; such a divisor gives scale 1 and
/// one log line naming what was measured. Main thread only.
class ScaleGuard {
public:
    /// `target` / `size`, or 1 (with a log line naming `what`) when `size` is not positive.
    static float ratio(float target, float size, const char* what);
};
