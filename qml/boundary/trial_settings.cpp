/*
 * Keeps the trial on/off choice and its length for the whole process. Each setter stores the value
 * in the attached QSettings, then pushes the effective length to the attached SettingsTrial, then
 * emits, so a restore or a command-line choice reaches both. The trial is told 0 seconds whenever
 * trials are off.
 */
#include "trial_settings.h"

#include <algorithm>

#include <QJSEngine>
#include <QLoggingCategory>
#include <QSettings>

#include "settings_trial.h"

Q_LOGGING_CATEGORY(lcTrialSettings, "vantor.trial")

namespace vantor::qml {

namespace {
constexpr auto enabledKey = "trial/enabled";
constexpr auto secondsKey = "trial/seconds";
} // namespace

TrialSettings::TrialSettings(QObject *parent) : QObject(parent), m_seconds(SettingsTrial::defaultSeconds) { }

TrialSettings *TrialSettings::instance()
{
    // Lives as long as the process, so no engine outlives it.
    static TrialSettings *const settings = new TrialSettings;
    return settings;
}

TrialSettings *TrialSettings::create(QQmlEngine *, QJSEngine *)
{
    TrialSettings *settings = instance();
    // CppOwnership keeps a QML engine from deleting the shared instance when the engine goes away.
    QJSEngine::setObjectOwnership(settings, QJSEngine::CppOwnership);
    return settings;
}

int TrialSettings::minSeconds()
{
    return SettingsTrial::minSeconds;
}

int TrialSettings::maxSeconds()
{
    return SettingsTrial::maxSeconds;
}

void TrialSettings::setEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    store(enabledKey, on);
    push();
    Q_EMIT enabledChanged();
}

void TrialSettings::setSeconds(int seconds)
{
    // Clamped before the comparison, so a value above maxSeconds becomes maxSeconds and is a no-op
    // when that is already current.
    const int value = std::clamp(seconds, minSeconds(), maxSeconds());
    if (value == m_seconds)
        return;
    m_seconds = value;
    store(secondsKey, value);
    push();
    Q_EMIT secondsChanged();
}

std::optional<int> TrialSettings::parseTrialSeconds(const QString &text)
{
    bool ok = false;
    const int seconds = text.trimmed().toInt(&ok);
    // 0 is accepted outside the range as the off value; any other number must lie within
    // minSeconds..maxSeconds, and text that is not a number fails.
    if (!ok || (seconds != 0 && (seconds < minSeconds() || seconds > maxSeconds())))
        return std::nullopt;
    return seconds;
}

void TrialSettings::setForThisRun(int seconds)
{
    // Turning trials off leaves m_seconds alone, so turning them on later brings back the same
    // length.
    setEnabled(seconds > 0);
    if (seconds > 0)
        setSeconds(seconds);
}

void TrialSettings::restore(const QSettings &settings)
{
    // With nothing stored, trials are on; a missing or unreadable length falls back to
    // SettingsTrial::defaultSeconds and is then clamped by setSeconds.
    setEnabled(settings.value(QLatin1String(enabledKey), true).toBool());
    bool ok = false;
    const int stored = settings.value(QLatin1String(secondsKey)).toInt(&ok);
    setSeconds(ok ? stored : SettingsTrial::defaultSeconds);
}

void TrialSettings::storeChangesIn(QSettings *settings)
{
    // An owned store is deleted only when a different one replaces it; passing the same pointer
    // again keeps it.
    if (m_settings && m_settings != settings)
        delete m_settings;
    m_settings = settings;
    if (settings)
        settings->setParent(this);
}

void TrialSettings::applyTo(SettingsTrial *trial)
{
    m_trial = trial;
    push();
}

void TrialSettings::push()
{
    if (m_trial)
        m_trial->setTrialSeconds(m_enabled ? m_seconds : 0);
}

void TrialSettings::store(const char *key, const QVariant &value)
{
    if (!m_settings)
        return;
    m_settings->setValue(QLatin1String(key), value);
    // sync() writes at once, so the status check reports a failed write now rather than later.
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        qCWarning(lcTrialSettings) << "could not remember" << key << "in" << m_settings->fileName();
}

} // namespace vantor::qml
