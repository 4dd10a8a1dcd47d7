#pragma once

namespace vantor::sim {

class SimulatedDevice;
class SimulatedSettings;

// The Connect's groups "H", "C", "M", "DC", "PR", "OD" and "OM" with a
// plausible factory state: Tracer A drives the cursor on the first host,
// Tracer B sends switches. Its app state ("PS") rides on the device
// information ("A"), which the device itself answers.
SimulatedSettings *createSimulatedConnectSettings(SimulatedDevice *device);

} // namespace vantor::sim
