#pragma once

#include <memory>
#include <optional>

#include <QString>

#include "connect_profile.h"
#include "device_write.h"
#include "one_profile.h"
#include "profile_apply.h"

namespace vantor {

// A profile read for the linked device and compared with its model: the
// groups and fields that applying it would change. The plan writes from the
// target model held here, so the plan lives only as long as this does.
struct ProfileChanges {
    bool connect = false;
    std::optional<OneProfile> oneProfile;
    std::optional<ConnectProfile> connectProfile;
    std::unique_ptr<VantorOneModel> oneTarget;
    std::unique_ptr<VantorConnectModel> connectTarget;
    ProfileWritePlan plan;
};

// How applying a profile ended: a write like any other.
using ProfileApplyResult = DeviceWriteResult;

} // namespace vantor
