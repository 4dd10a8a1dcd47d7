#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace vantor {

// The diagnostic lines of this run (the vantor.* logging categories), kept in
// memory for a support report: the last lines only, each cut before any
// payload it carries, so that what a device sent never ends up in a report.
//
// Runs of Bluetooth transfer lines (frames written and received, firmware
// chunks) become one summary line that counts them, so that a long transfer
// does not push everything else out. Errors are never pushed out by other
// lines. Facts about the system (the Bluetooth stack's version) are kept
// apart from the lines.
//
// The record also collects what must not reach a report as it stands: the
// device names and serial numbers this run met (see privateName()).
//
// Installing it has every level of those categories reach the record; what
// reaches standard error still follows the logging rules (--verbose,
// QT_LOGGING_RULES), as before.
class DiagnosticRecord {
public:
    static constexpr int defaultCapacity = 500;

    // Once per process; later calls only change the capacity.
    static void install(int capacity = defaultCapacity);
    static bool isInstalled();

    // Oldest first: "12:04:31.250 vantor.transport debug: [BLE] Connection lost: ...".
    static QStringList lines();
    // Forgets the lines, the facts and the private names.
    static void clear();

    // Records one line (the message handler's way in; tests call it directly).
    static void record(QtMsgType type, const char *category, const QString &message);

    // The message up to the first payload it carries: quoted text, a JSON
    // value or a long run of hexadecimal digits is replaced by "[payload cut]".
    static QString withoutPayload(const QString &message);

    // Whether a line tells of a failure; such lines stay in the record.
    static bool isError(QtMsgType type, const QString &message);

    // A fact of this run for the report's head ("Bluetooth stack", "BlueZ 5.66");
    // a later value of the same name replaces the earlier one.
    static void noteFact(const QString &name, const QString &value);
    static QList<QPair<QString, QString>> facts();

    // Notes a device's name as private and returns it, for a log line that names it.
    static QString privateName(const QString &name);
    static QStringList privateNames();
    // Notes a device's serial number as private.
    static void notePrivateNumber(qint64 number);
    static QList<qint64> privateNumbers();
};

} // namespace vantor
