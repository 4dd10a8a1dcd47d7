/*
 * A plain value record for one tracer's settings. Every member has a default, so a default-built
 * record is already complete.
 */
#pragma once

#include <QString>

#include "gesture_processing.h"
#include "motion_type.h"
#include "preset_threshold.h"
#include "range_of_motion.h"
#include "sensitivity_level.h"
#include "tracer_location.h"
#include "tracer_mode.h"

namespace vantor {

// One tracer of the Connect; the record is changed in place.
struct TracerConfig {
    QString name;
    TracerMode mode = TracerMode::off;
    TracerLocation location = TracerLocation::head;
    SensitivityLevel sensitivity = SensitivityLevel::medium;
    double gestureSpeed = 500.0;
    RangeOfMotion rangeOfMotion;
    MotionType motionType = MotionType::auto_;
    PresetThreshold presetThreshold = PresetThreshold::medium;
    GestureProcessing gestureProcessing = GestureProcessing::multi;

    // Member-wise equality over all nine fields. VantorConnectModel::setTracer uses it to skip
    // writing an unchanged record.
    bool operator==(const TracerConfig &) const = default;
};

} // namespace vantor
