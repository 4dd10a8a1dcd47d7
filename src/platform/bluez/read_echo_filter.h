#pragma once

#include <chrono>
#include <optional>
#include <utility>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QString>

namespace vantor::bluez {

// BlueZ reports both notifications and the result of a ReadValue as a change
// of the characteristic's Value property, and depending on its version the
// change comes just before or just after the method's reply. This tells the
// two apart per characteristic: changes that arrive while a read is in flight
// are held back; when the read ends, the one equal to its result is dropped
// as its echo (or, if none was seen, the next equal change within a short
// window is), and the rest are released in order as notifications.
class ReadEchoFilter {
public:
    explicit ReadEchoFilter(std::chrono::milliseconds echoWindow = std::chrono::milliseconds(1000))
        : m_echoWindow(echoWindow)
    {
    }

    void readStarted(const QString &path);
    // value is empty when the read failed. Returns the held notifications to deliver now.
    QList<QByteArray> readFinished(const QString &path, std::optional<QByteArray> value);
    // True when the change is a notification to deliver now; false when it is
    // held back or is a read's echo.
    bool accept(const QString &path, const QByteArray &value);
    // The characteristic is gone.
    void forget(const QString &path) { m_states.remove(path); }

private:
    struct State {
        int readsInFlight = 0;
        QList<QByteArray> held;
        QList<std::pair<QByteArray, QDeadlineTimer>> expectedEchoes;
    };

    std::chrono::milliseconds m_echoWindow;
    QHash<QString, State> m_states;
};

} // namespace vantor::bluez
