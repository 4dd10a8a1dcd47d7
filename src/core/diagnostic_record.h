#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace vantor {

// The diagnostic lines of this run (the vantor.* logging categories), kept in
// memory for a support report: the last lines only, each cut before any
// payload it carries, so that what a device sent never ends up in a report.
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
    static void clear();

    // Records one line (the message handler's way in; tests call it directly).
    static void record(QtMsgType type, const char *category, const QString &message);

    // The message up to the first payload it carries: quoted text, a JSON
    // value or a long run of hexadecimal digits is replaced by "[payload cut]".
    static QString withoutPayload(const QString &message);
};

} // namespace vantor
