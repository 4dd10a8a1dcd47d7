#pragma once

#include <functional>
#include <vector>

#include "json.h"
#include "vantor_connect_model.h"

namespace vantor {

// The settings of a Connect profile, checked field by field against the
// Connect's vocabulary (action, input, tracer and key names, enumeration
// display names) and the hub's ranges. Reading refuses the whole profile at
// the first field it cannot accept (a ProfileError naming the field);
// applying puts the settings into a model and leaves the hub's identity and
// state (name, serial number, firmware, battery, pairing states, host names)
// as the model holds them. A field the profile leaves out keeps the model's
// value. The system output keeps only its actions on the hub: its other
// fields are accepted and not applied.
class ConnectProfile {
public:
    static ConnectProfile read(const Json &profile);
    void applyTo(VantorConnectModel &model) const;

private:
    std::vector<std::function<void(VantorConnectModel &)>> m_changes;
};

} // namespace vantor
