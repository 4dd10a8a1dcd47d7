#pragma once

#include <QString>

#include "vantor_connect_model.h"
#include "vantor_one_model.h"

namespace vantor::test {

// Test set-ups change one record of a model through its setter, as the app does.
template <typename Change>
void editOutput(VantorConnectModel &model, const QString &deviceKey, Change change)
{
    OutputDeviceConfig output = *model.getDeviceActions(deviceKey);
    change(output);
    model.setOutputDevice(deviceKey, output);
}

template <typename Change>
void editBluetoothDevice(VantorOneModel &model, int deviceIndex, Change change)
{
    BluetoothDeviceConfig device = model.bluetoothDevices().at(deviceIndex);
    change(device);
    model.setBluetoothDevice(deviceIndex, device);
}

} // namespace vantor::test
