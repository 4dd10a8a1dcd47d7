/*
 * Starts the private bus, confirms it is the process's system bus, then puts the fake BlueZ on its
 * own named connection; the first failure stops start() with m_error set.
 */
#include "fake_bluez_environment.h"

namespace vantor::test {

bool FakeBluezEnvironment::start()
{
    if (!m_bus.start()) {
        m_error = QStringLiteral("Cannot start the private system bus: ") + m_bus.errorString();
        return false;
    }
    QString why;
    if (!m_bus.isSystemBus(&why)) {
        m_error = QStringLiteral("Refusing to run: ") + why;
        return false;
    }
    m_bluez = std::make_unique<FakeBluez>(m_bus.connect(QStringLiteral("vantor-fake-bluez")));
    if (!m_bluez->isRegistered()) {
        m_error = QStringLiteral("Cannot start the fake BlueZ: ") + m_bluez->errorString();
        return false;
    }
    return true;
}

} // namespace vantor::test
