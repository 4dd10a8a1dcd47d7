/*
 * Holds the process-wide high-contrast switch and text scale that QML reads, snapping every scale
 * to an entry of textScales() and writing each change to an optional QSettings. All engines get
 * the same instance; restore() loads stored values or a fallback scale, and storeChangesIn() picks
 * where later changes go. Setters ignore unchanged values, so storing and change signals happen
 * only on real changes.
 */
#include "display_settings.h"

#include <cmath>

#include <QFont>
#include <QGuiApplication>
#include <QJSEngine>
#include <QLoggingCategory>
#include <QSettings>

Q_LOGGING_CATEGORY(lcDisplay, "vantor.display")

namespace vantor::qml {

namespace {
constexpr auto highContrastKey = "display/highContrast";
constexpr auto textScaleKey = "display/textScale";
// A desktop's body text at its normal size is about this big.
constexpr double usualFontPointSize = 11.0;
} // namespace

DisplaySettings::DisplaySettings(QObject *parent) : QObject(parent) { }

DisplaySettings *DisplaySettings::instance()
{
    // Lives as long as the process, so no engine outlives it.
    static DisplaySettings *const settings = new DisplaySettings;
    return settings;
}

DisplaySettings *DisplaySettings::create(QQmlEngine *, QJSEngine *)
{
    DisplaySettings *settings = instance();
    // C++ ownership keeps a JS engine's garbage collector from deleting the shared instance.
    QJSEngine::setObjectOwnership(settings, QJSEngine::CppOwnership);
    return settings;
}

void DisplaySettings::setHighContrast(bool on)
{
    if (on == m_highContrast)
        return;
    m_highContrast = on;
    store(highContrastKey, on);
    Q_EMIT highContrastChanged();
}

void DisplaySettings::setTextScale(int percent)
{
    // Snapped before comparing, so two requests that snap to the same entry store and signal once.
    const int scale = nearestTextScale(percent);
    if (scale == m_textScale)
        return;
    m_textScale = scale;
    store(textScaleKey, scale);
    Q_EMIT textScaleChanged();
}

int DisplaySettings::nearestTextScale(double percent)
{
    int best = textScales().first();
    for (const int scale : textScales()) {
        // Strict less-than keeps the earlier entry when two scales are equally close.
        if (std::abs(scale - percent) < std::abs(best - percent))
            best = scale;
    }
    return best;
}

int DisplaySettings::textScaleForFontSize(double pointSize)
{
    // The negated test also refuses NaN and the -1 that QFont reports for a pixel-sized font.
    if (!(pointSize > 0))
        return 100;
    // For example, 11 pt gives 100 and 13.2 pt gives 120 before snapping.
    return nearestTextScale(100.0 * pointSize / usualFontPointSize);
}

int DisplaySettings::systemTextScale()
{
    return textScaleForFontSize(QGuiApplication::font().pointSizeF());
}

std::optional<int> DisplaySettings::parseTextScale(const QString &text)
{
    QString digits = text.trimmed();
    if (digits.endsWith(QLatin1Char('%')))
        digits.chop(1);
    bool ok = false;
    const int percent = digits.trimmed().toInt(&ok);
    // A value not listed in textScales() is refused here rather than snapped, unlike
    // setTextScale().
    if (!ok || !textScales().contains(percent))
        return std::nullopt;
    return percent;
}

void DisplaySettings::restore(const QSettings &settings, int fallbackTextScale)
{
    setHighContrast(settings.value(QLatin1String(highContrastKey), false).toBool());
    bool ok = false;
    const int stored = settings.value(QLatin1String(textScaleKey)).toInt(&ok);
    setTextScale(ok && textScales().contains(stored) ? stored : fallbackTextScale);
}

void DisplaySettings::storeChangesIn(QSettings *settings)
{
    // The previous QSettings is deleted; the new one is reparented to die with this object, and
    // null stops storing.
    if (m_settings && m_settings != settings)
        delete m_settings;
    m_settings = settings;
    if (settings)
        settings->setParent(this);
}

void DisplaySettings::store(const char *key, const QVariant &value)
{
    if (!m_settings)
        return;
    m_settings->setValue(QLatin1String(key), value);
    // Synced at once so that a write failure shows in status() right away.
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        qCWarning(lcDisplay) << "could not remember" << key << "in" << m_settings->fileName();
}

} // namespace vantor::qml
