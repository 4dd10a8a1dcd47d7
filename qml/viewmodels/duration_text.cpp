/*
 * Formats a millisecond duration for the sliders, rounded to a whole number, optionally with
 * comma-grouped digits, and ending in " ms".
 */
#include "duration_text.h"

#include <cmath>

namespace vantor::DurationText {

namespace {

qint64 rounded(double milliseconds)
{
    // NaN and infinities show as 0 ms. llround takes halves away from zero, so 2.5 gives 3 and
    // -2.5 gives -3.
    return std::isfinite(milliseconds) ? qint64(std::llround(milliseconds)) : 0;
}

const QString suffix = QStringLiteral(" ms");

} // namespace

QString plain(double milliseconds)
{
    return QString::number(rounded(milliseconds)) + suffix;
}

QString grouped(double milliseconds)
{
    const qint64 value = rounded(milliseconds);
    QString digits = QString::number(value < 0 ? -value : value);
    if (value > 999) {
        // Commas are inserted from the right every three digits, so 1234567 becomes 1,234,567. The
        // sign is added afterwards, outside the grouping.
        for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
            digits.insert(at, QLatin1Char(','));
    }
    return (value < 0 ? QStringLiteral("-") : QString()) + digits + suffix;
}

} // namespace vantor::DurationText
