#pragma once

#include <functional>
#include <memory>

#include <QStringList>

#include "ble_central.h"

namespace vantor::cli {

// Makes the BLE central for a run: the simulated devices, or the system's stack.
// Returns null (with a reason) when no backend is available.
using CentralFactory = std::function<BleCentral *(bool simulator, QObject *parent, QString *whyNot)>;

// Parses the arguments (without the program name), runs the command on the
// current event loop and returns the exit status: 0 success, 1 failure, 2 usage.
int runCli(const QStringList &arguments, const CentralFactory &makeCentral);

} // namespace vantor::cli
