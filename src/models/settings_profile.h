#pragma once

#include "json.h"
#include "vantor_connect_model.h"
#include "vantor_one_model.h"

namespace vantor {

// The whole model of a device as one JSON document, the "profile": the
// model's own field names and display names, never wire keys. The layout is
// stable and described in docs/profile-format.md; change it only together
// with profileFormatVersion.
inline constexpr int profileFormatVersion = 1;

Json settingsProfile(const VantorOneModel &model);
Json settingsProfile(const VantorConnectModel &model);

} // namespace vantor
