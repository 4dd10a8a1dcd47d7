#pragma once

namespace vantor {

// Pairing state of an output, or whether a switch is plugged into the One's jack.
enum class ConnectionStatus { connected, paired, notPaired, unplugged };

// A Bluetooth status code of a device-information reply: 3 connected, 2 paired,
// anything else not paired.
constexpr ConnectionStatus connectionStatusFromBluetoothCode(int code)
{
    return code == 3 ? ConnectionStatus::connected : code == 2 ? ConnectionStatus::paired : ConnectionStatus::notPaired;
}

} // namespace vantor
