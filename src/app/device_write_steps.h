#pragma once

#include <vector>

#include <QString>

#include "device_write.h"
#include "vantor_connect_model.h"
#include "vantor_one_model.h"

namespace vantor::write_steps {

// The settings groups the app writes, each reading the model when it runs
// and, once the device took it, copying the fields it carried into the
// confirmed settings. Named as the results name them; the models must
// outlive the steps.

// The One.
DeviceWriteStep oneGesture(VantorOneModel *model);
DeviceWriteStep oneGestureAdvanced(VantorOneModel *model);
DeviceWriteStep oneOutput(VantorOneModel *model, int outputIndex);
DeviceWriteStep oneJack(VantorOneModel *model);

// The Connect.
DeviceWriteStep hub(VantorConnectModel *model);
DeviceWriteStep tracerMetadata(VantorConnectModel *model, int tracerIndex);
DeviceWriteStep tracerGesture(VantorConnectModel *model, int tracerIndex);
DeviceWriteStep tracerProportional(VantorConnectModel *model, int tracerIndex);
DeviceWriteStep outputMappings(VantorConnectModel *model, const QString &deviceKey);
// The keys of the output's keyboard actions ("Switch n").
DeviceWriteStep outputKeyboardActions(VantorConnectModel *model, const QString &deviceKey);
// An output's switch keys and then its mappings, so that no switch action
// the hub holds is ever bound to a key nobody chose, wherever the write
// stops: when a switch that `held` (what the hub holds) maps gets another
// key, the mappings without that switch go first, then the keys, then all
// mappings.
std::vector<DeviceWriteStep> outputMappingsAndKeys(VantorConnectModel *model, const QString &deviceKey,
                                                   const VantorConnectModel &held);
// The hub-wide mouse speed, scrolling and system and the output's durations;
// for "system" nothing is sent (the hub keeps none of its settings but the
// mappings) and the app's values for it count as kept.
DeviceWriteStep outputAdvanced(VantorConnectModel *model, const QString &deviceKey);
// The same, followed for "bt2" and "bt3" by the first output's: the hub
// reports the hub-wide values from that one only.
std::vector<DeviceWriteStep> outputAdvancedWithHubWide(VantorConnectModel *model, const QString &deviceKey);
// Scrolling and dead zones of a Bluetooth output ("bt1" is index 0).
DeviceWriteStep outputDevice(VantorConnectModel *model, int bluetoothIndex);
DeviceWriteStep outputDefaultKeys(int bluetoothIndex);

} // namespace vantor::write_steps
