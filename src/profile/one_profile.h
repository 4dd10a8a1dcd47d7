#pragma once

#include <functional>
#include <vector>

#include "json.h"
#include "vantor_one_model.h"

namespace vantor {

// The settings of a One profile, checked field by field. Reading refuses the
// whole profile at the first field it cannot accept (a ProfileError naming the
// field); applying puts the settings into a model and leaves the device's
// identity and state (name, serial number, firmware, battery, pairing and jack
// states, host names) as the model holds them. A field the profile leaves out
// keeps the model's value.
class OneProfile {
public:
    static OneProfile read(const Json &profile);
    void applyTo(VantorOneModel &model) const;

private:
    std::vector<std::function<void(VantorOneModel &)>> m_changes;
};

// Whether the One's writer can send this action display name: "None", a mouse
// action or a key of the key table (including "Key 0x" and a code up to 0xFF).
bool isOneActionName(const QString &name);

} // namespace vantor
