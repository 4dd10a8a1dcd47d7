#pragma once

#include <algorithm>
#include <cmath>

#include <QColor>

namespace vantor::test {

// WCAG 2 relative luminance and contrast ratio of two opaque colours.
inline double relativeLuminance(const QColor &c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

inline double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `over` painted with its alpha (times `opacity`) on the opaque `under`.
inline QColor blend(const QColor &over, const QColor &under, double opacity = 1.0)
{
    const double a = over.alphaF() * opacity;
    return QColor::fromRgbF(float(over.redF() * a + under.redF() * (1 - a)),
                            float(over.greenF() * a + under.greenF() * (1 - a)),
                            float(over.blueF() * a + under.blueF() * (1 - a)));
}

} // namespace vantor::test
