#pragma once

#include <optional>

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class QSettings;

namespace vantor {
class SettingsTrial;
}

namespace vantor::qml {

// Whether movement settings are tried first, and for how long: on, 20
// seconds, until changed on the settings screen. One object for the whole
// process; changes apply at once to the trials and are remembered once a
// store is attached.
class TrialSettings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(int seconds READ seconds WRITE setSeconds NOTIFY secondsChanged)
    Q_PROPERTY(int minSeconds READ minSeconds CONSTANT)
    Q_PROPERTY(int maxSeconds READ maxSeconds CONSTANT)
public:
    static TrialSettings *instance();
    static TrialSettings *create(QQmlEngine *, QJSEngine *);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    int seconds() const { return m_seconds; }
    // Kept within minSeconds..maxSeconds.
    void setSeconds(int seconds);
    static int minSeconds();
    static int maxSeconds();

    // "--trial-seconds": 0 (off) or minSeconds..maxSeconds.
    static std::optional<int> parseTrialSeconds(const QString &text);
    // This run's choice from the command line: 0 turns trials off.
    void setForThisRun(int seconds);

    void restore(const QSettings &settings);
    // Every later change is written to the settings (which this object then owns).
    void storeChangesIn(QSettings *settings);
    // The trial follows these settings from now on.
    void applyTo(vantor::SettingsTrial *trial);

Q_SIGNALS:
    void enabledChanged();
    void secondsChanged();

private:
    explicit TrialSettings(QObject *parent = nullptr);
    void store(const char *key, const QVariant &value);
    void push();

    bool m_enabled = true;
    int m_seconds;
    QPointer<QSettings> m_settings;
    QPointer<vantor::SettingsTrial> m_trial;
};

} // namespace vantor::qml
