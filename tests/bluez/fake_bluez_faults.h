#pragma once

#include <chrono>

#include <QtGlobal>

namespace vantor::test {

using namespace std::chrono_literals;

// Behaviour of one device in the fake BlueZ, on top of the simulated
// device's own faults (refuseConnect, failMtu, failPnpRead, failBatteryRead
// and failLivenessRead, which makes reads of the notify characteristic hang).
struct FakeBluezFaults {
    // Time Device1.Connect takes before the link is up.
    std::chrono::milliseconds connectLatency = 0ms;
    // Time from the link coming up to ServicesResolved.
    std::chrono::milliseconds servicesResolvedDelay = 0ms;
    // The next N StartNotify calls fail as if the device rejected the CCC write.
    int startNotifyFailures = 0;
    // The characteristics carry no MTU property (as BlueZ before 5.62).
    bool omitMtu = false;
    quint16 mtu = 247;
    // The Value change a ReadValue causes comes after its reply (older BlueZ)
    // instead of just before it.
    bool readEchoAfterReply = false;
    // Device1.UUIDs in upper case.
    bool upperCaseUuids = false;
};

} // namespace vantor::test
