#pragma once

#include <QList>

namespace vantor {

// Dead zones of proportional control of one output. Built with designated
// initializers, e.g. OutputDeviceDeadzones{.xAxis = 0.3}.
struct OutputDeviceDeadzones {
    QList<double> xCenter = {-0.5, 0.5}; // XC
    QList<double> yCenter = {-0.5, 0.5}; // YC
    double xAxis = 0.2; // XA
    double yAxis = 0.2; // YA

    double leftDeadzone() const { return xCenter.isEmpty() ? 0.0 : xCenter[0]; }
    double rightDeadzone() const { return xCenter.size() < 2 ? 0.0 : xCenter[1]; }
    double upDeadzone() const { return yCenter.isEmpty() ? 0.0 : yCenter[0]; }
    double downDeadzone() const { return yCenter.size() < 2 ? 0.0 : yCenter[1]; }

    bool operator==(const OutputDeviceDeadzones &) const = default;
};

} // namespace vantor
