/*
 * Supplies the settings screen with the choice lists for each switch access timing setting, read
 * fresh from the shared settings object on each call. Each list is a fixed set of offered values
 * with the current setting merged in by withCurrent, so a value outside the set still shows and
 * stays selected. durationNames and countNames turn a list into labels, and indexOf finds a
 * value's position in it. The settings object's changed signal is relayed, so every list property
 * is reread whenever any setting changes.
 */
#include "switch_access_form.h"

#include <algorithm>

#include <QCoreApplication>
#include <QLocale>

#include "switch_access_settings.h"

namespace vantor::qml {

SwitchAccessForm::SwitchAccessForm(QObject *parent) : QObject(parent)
{
    // Every list property is declared NOTIFY changed, so relaying the settings signal makes QML
    // reread all of them at once.
    connect(SwitchAccessSettings::instance(), &SwitchAccessSettings::changed, this, &SwitchAccessForm::changed);
}

QStringList SwitchAccessForm::modeNames()
{
    return {QCoreApplication::translate("SwitchAccess", "Off"),
            QCoreApplication::translate("SwitchAccess", "Automatic Scanning"),
            QCoreApplication::translate("SwitchAccess", "Step Scanning")};
}

QVariantList SwitchAccessForm::withCurrent(QList<int> offered, int current)
{
    // A current value not offered is added and the list re-sorted: offered 500, 750, 1000… with
    // current 600 gives 500, 600, 750, 1000…; a value already offered adds no duplicate.
    if (!offered.contains(current)) {
        offered.append(current);
        std::sort(offered.begin(), offered.end());
    }
    QVariantList out;
    for (const int value : offered)
        out.append(value);
    return out;
}

QVariantList SwitchAccessForm::intervals() const
{
    return withCurrent({500, 750, 1000, 1250, 1500, 2000, 2500, 3000, 4000, 5000},
                       SwitchAccessSettings::instance()->interval());
}

QVariantList SwitchAccessForm::loopCounts() const
{
    return withCurrent({1, 2, 3, 4, 5, 10}, SwitchAccessSettings::instance()->loops());
}

QVariantList SwitchAccessForm::firstItemExtras() const
{
    return withCurrent({0, 500, 1000, 2000}, SwitchAccessSettings::instance()->firstItemExtra());
}

QVariantList SwitchAccessForm::holds() const
{
    return withCurrent({0, 100, 250, 500, 1000}, SwitchAccessSettings::instance()->hold());
}

QVariantList SwitchAccessForm::ignoreRepeats() const
{
    return withCurrent({0, 250, 500, 1000, 2000}, SwitchAccessSettings::instance()->ignoreRepeat());
}

QStringList SwitchAccessForm::durationNames(const QVariantList &values)
{
    QStringList names;
    for (const QVariant &value : values) {
        // Milliseconds become seconds with at most three significant digits in the user's locale:
        // 1250 gives "1.25 s", 500 gives "0.5 s".
        const int ms = value.toInt();
        // Only zero is named "Off"; of the lists here, firstItemExtras, holds and ignoreRepeats
        // offer it.
        if (ms == 0)
            names.append(QCoreApplication::translate("SwitchAccess", "Off"));
        else
            names.append(QCoreApplication::translate("SwitchAccess", "%1 s").arg(QLocale().toString(ms / 1000.0, 'g', 3)));
    }
    return names;
}

QStringList SwitchAccessForm::countNames(const QVariantList &values)
{
    QStringList names;
    for (const QVariant &value : values)
        names.append(QString::number(value.toInt()));
    return names;
}

int SwitchAccessForm::indexOf(const QVariantList &values, int value)
{
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (values[i].toInt() == value)
            return int(i);
    }
    // A value not found gives 0, the first choice; lists built by withCurrent always contain the
    // current value.
    return 0;
}

} // namespace vantor::qml
