#pragma once

#include "vantor_connect_model.h"
#include "vantor_one_model.h"

namespace vantor {

// Copies every setting the device stores, and the host names and pairing
// states shown beside them, from one model into another (models are objects
// with an identity and cannot be copied whole).
void copySettings(const VantorOneModel &from, VantorOneModel &to);
void copySettings(const VantorConnectModel &from, VantorConnectModel &to);

} // namespace vantor
