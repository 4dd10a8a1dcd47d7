#pragma once

#include <compare>

#include <QString>

namespace vantor {

// A firmware version number; compared major, minor, patch, then build.
struct FirmwareVersion {
    int major = 0;
    int minor = 0;
    int patch = 0;
    int build = 0;

    auto operator<=>(const FirmwareVersion &) const = default;

    // "v" + major + "." + minor + "." + patch (the build is not written).
    QString toVersionText() const;
};

// Reads texts like v1.4.2, v1.4.2-17-g3abc or 1.4.2+5; missing or unreadable
// pieces count as 0.
FirmwareVersion parseVersion(const QString &text);

} // namespace vantor
