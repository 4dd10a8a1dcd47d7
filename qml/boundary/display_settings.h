#pragma once

#include <optional>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class QSettings;

namespace vantor::qml {

// How the screens are drawn for the person looking at them: the
// high-contrast colours and the text size (percent of the standard sizes).
// One object for the whole process, shared by every window and engine;
// changes apply at once, and are remembered once a store is attached.
class DisplaySettings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool highContrast READ highContrast WRITE setHighContrast NOTIFY highContrastChanged)
    Q_PROPERTY(int textScale READ textScale WRITE setTextScale NOTIFY textScaleChanged)
    Q_PROPERTY(QList<int> textScales READ textScales CONSTANT)
public:
    static DisplaySettings *instance();
    // The QML singleton: the process's one instance, which QML never deletes.
    static DisplaySettings *create(QQmlEngine *, QJSEngine *);

    bool highContrast() const { return m_highContrast; }
    void setHighContrast(bool on);
    int textScale() const { return m_textScale; }
    // Takes the offered size nearest to the percent.
    void setTextScale(int percent);
    static QList<int> textScales() { return {100, 125, 150, 200}; }

    // The offered size nearest to a percent (never below 100).
    static int nearestTextScale(double percent);
    // The text size that matches the desktop's font size: its point size
    // against the usual 11 pt of a desktop at normal size.
    static int textScaleForFontSize(double pointSize);
    static int systemTextScale();
    // "--text-scale" accepts an offered percent, with or without "%".
    static std::optional<int> parseTextScale(const QString &text);

    // Reads the remembered choices; a text size never chosen is the
    // fallback (the system's).
    void restore(const QSettings &settings, int fallbackTextScale);
    // Every later change is written to the settings (which this object then owns).
    void storeChangesIn(QSettings *settings);

Q_SIGNALS:
    void highContrastChanged();
    void textScaleChanged();

private:
    explicit DisplaySettings(QObject *parent = nullptr);
    void store(const char *key, const QVariant &value);

    bool m_highContrast = false;
    int m_textScale = 100;
    QPointer<QSettings> m_settings;
};

} // namespace vantor::qml
