/*
 * Checks a single JSON value against a MemberRule: first its JSON type, then the inclusive numeric
 * bounds, and for lists also the length and every element.
 */
#include "settings_schema.h"

namespace vantor::sim {

namespace {
bool inRange(const Json &value, double minimum, double maximum)
{
    // get<double> converts integers too, so one check serves both types; for example, integerIn(0,
    // 10) accepts 10 but rejects 11.
    const double v = value.get<double>();
    return v >= minimum && v <= maximum;
}
} // namespace

bool MemberRule::accepts(const Json &value) const
{
    switch (type) {
    case Type::integer:
        return value.is_number_integer() && inRange(value, minimum, maximum);
    case Type::number:
        return value.is_number() && inRange(value, minimum, maximum);
    case Type::text:
        return value.is_string();
    case Type::integerList:
    case Type::numberList:
        // A length of 0 accepts any size, including an empty array.
        if (!value.is_array() || (length > 0 && value.size() != std::size_t(length)))
            return false;
        for (const Json &element : value) {
            const bool typed = type == Type::integerList ? element.is_number_integer() : element.is_number();
            if (!typed || !inRange(element, minimum, maximum))
                return false;
        }
        return true;
    }
    return false;
}

} // namespace vantor::sim
