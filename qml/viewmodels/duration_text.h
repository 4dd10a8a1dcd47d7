#pragma once

#include <QString>

namespace vantor {

// Texts of a duration in milliseconds, as the sliders show them.
namespace DurationText {

// Rounded to whole milliseconds (halves away from zero): "250 ms".
QString plain(double milliseconds);
// The same with a comma between groups of three digits above 999: "1,000 ms", "4,500 ms".
QString grouped(double milliseconds);

} // namespace DurationText

} // namespace vantor
