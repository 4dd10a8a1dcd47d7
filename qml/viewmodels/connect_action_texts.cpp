/*
 * Helpers shared by the action screens: a name encoded as one route segment, a tracer's text with
 * its mode, a Bluetooth key's number, and bridges from coroutine tasks to QML. outcomeForQml hands
 * QML the outcome as an int so it compares with the SettingsDraft enum, passing Failed to
 * toQmlTask as its default value.
 */
#include "connect_action_texts.h"

#include <exception>

#include <QLoggingCategory>
#include <QUrl>

#include "qml_task.h"
#include "vocabulary.h"

Q_LOGGING_CATEGORY(lcActionWrite, "vantor.actions.write", QtWarningMsg)

namespace vantor::connect_actions {

QString encodedName(const QString &name)
{
    // toPercentEncoding already keeps letters, digits and "-._~"; the extra set adds the rest
    // encodeURIComponent keeps. The result is ASCII, so fromLatin1 is exact.
    return QString::fromLatin1(QUrl::toPercentEncoding(name, QByteArrayLiteral("!*'()")));
}

QString tracerWithMode(const VantorConnectModel &model, const QString &tracerName)
{
    const QString prefix = QStringLiteral("Tracer ");
    // The prefix is stripped even when no tracer has that name, so an unknown "Tracer B" still
    // shows as "B".
    QString text = tracerName.startsWith(prefix) ? tracerName.mid(prefix.size()) : tracerName;
    if (const TracerConfig *tracer = model.getTracer(tracerName))
        text += QStringLiteral(" (") + vocabularyText(tracer->mode.displayName()) + QLatin1Char(')');
    return text;
}

int deviceNumber(const QString &deviceKey)
{
    const int index = VantorConnectModel::bluetoothDeviceKeys.indexOf(deviceKey);
    return index < 0 ? 0 : index + 1;
}

QCoro::QmlTask outcomeForQml(const QObject *caller, QCoro::Task<SettingsDraft::SaveOutcome> task)
{
    auto asNumber = [](QCoro::Task<SettingsDraft::SaveOutcome> running) -> QCoro::Task<QVariant> {
        co_return QVariant(int(co_await running));
    };
    return toQmlTask(caller, asNumber(std::move(task)), QVariant(int(SettingsDraft::Failed)),
                     QStringLiteral("Action settings"));
}

QCoro::Task<SettingsDraft::SaveOutcome> refusedOutcome()
{
    co_return SettingsDraft::Refused;
}

QCoro::Task<bool> succeeded(QCoro::Task<bool> write, QString what)
{
    try {
        // A normal false passes through unchanged; only a thrown error is logged and turned into
        // false.
        co_return co_await std::move(write);
    } catch (const std::exception &e) {
        qCWarning(lcActionWrite).noquote() << what << "failed:" << e.what();
    }
    co_return false;
}

} // namespace vantor::connect_actions
