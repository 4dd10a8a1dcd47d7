#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace vantor::qml {

// The choices of the "Switch Access" settings: for each timing setting the
// offered values and their names, the setting's current value always among
// them (a value set on the command line shows as it is).
class SwitchAccessForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList modeNames READ modeNames CONSTANT)
    Q_PROPERTY(QVariantList intervals READ intervals NOTIFY changed)
    Q_PROPERTY(QVariantList loopCounts READ loopCounts NOTIFY changed)
    Q_PROPERTY(QVariantList firstItemExtras READ firstItemExtras NOTIFY changed)
    Q_PROPERTY(QVariantList holds READ holds NOTIFY changed)
    Q_PROPERTY(QVariantList ignoreRepeats READ ignoreRepeats NOTIFY changed)
public:
    explicit SwitchAccessForm(QObject *parent = nullptr);

    static QStringList modeNames();
    QVariantList intervals() const;
    QVariantList loopCounts() const;
    QVariantList firstItemExtras() const;
    QVariantList holds() const;
    QVariantList ignoreRepeats() const;

    // The names of values (ms): "1.5 s", or "Off" for 0 where offered.
    Q_INVOKABLE static QStringList durationNames(const QVariantList &values);
    Q_INVOKABLE static QStringList countNames(const QVariantList &values);
    Q_INVOKABLE static int indexOf(const QVariantList &values, int value);

    static QVariantList withCurrent(QList<int> offered, int current);

Q_SIGNALS:
    void changed();
};

} // namespace vantor::qml
