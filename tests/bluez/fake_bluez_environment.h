#pragma once

#include <memory>

#include <QString>

#include "fake_bluez.h"
#include "private_system_bus.h"

namespace vantor::test {

// The private system bus with the fake BlueZ on it. Start it before anything
// in the process opens the system bus; it refuses (start() returns false)
// unless the process's system bus is the private one.
class FakeBluezEnvironment {
public:
    bool start();
    QString errorString() const { return m_error; }

    PrivateSystemBus &bus() { return m_bus; }
    FakeBluez *bluez() const { return m_bluez.get(); }

private:
    PrivateSystemBus m_bus;
    std::unique_ptr<FakeBluez> m_bluez;
    QString m_error;
};

} // namespace vantor::test
