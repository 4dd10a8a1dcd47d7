/*
 * Maps each wearing position to its default motion type, and lists or looks up positions by index,
 * which is also the device value.
 */
#include "body_part.h"

namespace vantor {

MotionType BodyPart::defaultMotionType() const
{
    // auto_ stays auto; jaw, shoulder, elbow, finger, knee and foot default to linear; head,
    // eyebrow, cheek, hand and other default to rotational.
    switch (m_value) {
    case auto_: return MotionType::auto_;
    case head:
    case eyebrow:
    case cheek:
    case hand:
    case other: return MotionType::rotational;
    case jaw:
    case shoulder:
    case elbow:
    case finger:
    case knee:
    case foot: return MotionType::linear;
    }
    return MotionType::auto_;
}

QList<BodyPart> BodyPart::values()
{
    QList<BodyPart> all;
    // Relies on auto_ to other being numbered 0 to 11 without gaps.
    for (int i = auto_; i <= other; ++i)
        all.append(BodyPart(Value(i)));
    return all;
}

std::optional<BodyPart> BodyPart::fromIndex(qint64 index)
{
    if (index < auto_ || index > other)
        return std::nullopt;
    return BodyPart(Value(index));
}

} // namespace vantor
