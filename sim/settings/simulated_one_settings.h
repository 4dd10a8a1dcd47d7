#pragma once

namespace vantor::sim {

class SimulatedDevice;
class SimulatedSettings;

// The One's groups "H", "C", "DC" and "OD" (BT0 to BT2, JCK) with a plausible
// factory state: worn on the head, two hosts paired, a switch on the jack.
SimulatedSettings *createSimulatedOneSettings(SimulatedDevice *device);

} // namespace vantor::sim
