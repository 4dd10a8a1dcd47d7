#pragma once

#include <QString>
#include <QStringList>

namespace vantor {

class VantorConnectModel;

// Rules the tracer screens share: where a tracer sits in the model's list,
// how its numbers are written and how the step buttons beside a slider move.
namespace connect_tracer {

// The tracer's position in the model's list; -1 when no tracer has that name.
int tracerIndex(const VantorConnectModel &model, const QString &name);

// The decimal digits of n with "," before every group of three counted from
// the right: 975, 1,500, 2,000 (a minus sign stays in front).
QString formatWithThousands(qint64 n);

// What a minus (delta < 0) or plus (delta > 0) step button makes of a value:
// value + delta, clamped to [min, max]. A value already outside the range
// comes into it by the step that points there; the step that points away
// leaves it as it is, so plus never lowers a value nor minus raises one.
double steppedValue(double value, double delta, double min, double max);

// "Tracer A" is a tracer; "Controller" is the body reference.
inline const QString controllerName = QStringLiteral("Controller");

// The shown names of every member of one of the model's enumerations, in order.
template <typename Enum>
QStringList namesOf()
{
    QStringList names;
    for (const Enum &member : Enum::values())
        names.append(member.displayName());
    return names;
}

} // namespace connect_tracer

} // namespace vantor
