/*
 * Shared helpers for the tracer forms: index lookup, digit grouping and step clamping.
 */
#include "connect_tracer_values.h"

#include <algorithm>

#include "vantor_connect_model.h"

namespace vantor::connect_tracer {

int tracerIndex(const VantorConnectModel &model, const QString &name)
{
    const QList<TracerConfig> &tracers = model.tracers();
    for (qsizetype i = 0; i < tracers.size(); ++i) {
        // When names repeat, the first match wins.
        if (tracers[i].name == name)
            return int(i);
    }
    return -1;
}

QString formatWithThousands(qint64 n)
{
    const QString digits = QString::number(n < 0 ? -n : n);
    QString result;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // For 1234567, the seven digits get commas before i = 1 and i = 4, giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            result.append(QLatin1Char(','));
        result.append(digits[i]);
    }
    return n < 0 ? QLatin1Char('-') + result : result;
}

double steppedValue(double value, double delta, double min, double max)
{
    const double result = std::clamp(value + delta, min, max);
    // Clamping can pull a value from outside the range against the step: 95 plus clamps to 90, so
    // the old value is kept.
    if ((delta > 0 && result < value) || (delta < 0 && result > value))
        return value;
    return result;
}

} // namespace vantor::connect_tracer
