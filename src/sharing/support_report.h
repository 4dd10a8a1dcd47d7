#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "json.h"

namespace vantor {

// What a support report tells about this run and one device. The report
// itself holds no personal data: see ReportRedaction.
struct SupportReportFacts {
    QString appVersion;
    QString adapterState; // "on", or why Bluetooth cannot be used
    QString deviceKind; // "One" or "Connect"
    QString firmwareVersion;
    QString batteryLevel; // "87 %" or "--"
    qint64 serialNumber = 0;
    QString deviceAddress; // the system's id of the device
    QStringList hostNames; // of the Bluetooth outputs in order; become "Host 1", "Host 2", ...
    Json profile; // the settings, as settingsProfile() gives them
    QStringList diagnosticLines; // this run's, oldest first
    QString diagnosticNote; // under the lines' heading: whose lines they are, where others are
    QList<QPair<QString, QString>> runFacts; // the Bluetooth stack's and adapter's versions
    QStringList privateNames; // every device name this run met
    QList<qint64> privateNumbers; // every serial number this run met
    QStringList historyLines; // the device's last changes, newest first (historyReportLines)
    QDateTime created = QDateTime::currentDateTimeUtc();
};

// Takes the personal data out of a report's text: host names become
// "Host 1", "Host 2", ...; device names "[name 1]", ...; serial numbers
// keep their last four digits (so does any number of eight digits or more);
// Bluetooth addresses keep their last two bytes; the home folder becomes
// "~", and a path elsewhere keeps only the app's own folders and its file
// name; the user's login name becomes "[user]".
class ReportRedaction {
public:
    ReportRedaction(QStringList hostNames, qint64 serialNumber, QString homeFolder,
                    QStringList privateNames = {}, QList<qint64> privateNumbers = {}, QString userName = {});

    QString apply(QString text) const;
    // The profile with the serial number, the device's name and the host
    // names replaced, still a profile.
    Json apply(Json profile) const;

    static QString serialText(qint64 serialNumber); // "…6789"
    static QString addressText(const QString &address); // "…:EE:FF"
    QString hostText(int index) const; // "Host 1"

    // An absolute path outside the home folder as the report shows it.
    static QString pathText(const QString &path);

private:
    QStringList m_hostNames;
    qint64 m_serialNumber;
    QString m_homeFolder;
    QStringList m_privateNames;
    QList<qint64> m_privateNumbers;
    QString m_userName;
};

// The report as the user sees it before it is copied or saved. Its headings
// stay English: it is read by the support line.
QString supportReportText(const SupportReportFacts &facts, const QString &homeFolder);

// The login name of the user running this program, for the redaction.
QString loginName();

} // namespace vantor
