/*
 * Gives each device result code a readable text and maps a raw "RSLT" integer back to a
 * VantorErrorCode. Codes follow the enumerator order, from success at 0 to invalidData at 11.
 */
#include "vantor_error_code.h"

namespace vantor {

QString VantorErrorCode::text() const
{
    switch (m_value) {
    case success: return QStringLiteral("Success");
    case noMemory: return QStringLiteral("No memory");
    case empty: return QStringLiteral("Empty");
    case timeout: return QStringLiteral("Timeout");
    case null_: return QStringLiteral("Null");
    case busy: return QStringLiteral("Busy");
    case comm: return QStringLiteral("Communication error");
    case uninitialized: return QStringLiteral("Uninitialized");
    case invalidParam: return QStringLiteral("Invalid parameter");
    case invalidState: return QStringLiteral("Invalid state");
    case invalidLength: return QStringLiteral("Invalid length");
    case invalidData: return QStringLiteral("Invalid data");
    }
    // Reached only when m_value holds no enumerator; it reads like invalidData.
    return QStringLiteral("Invalid data");
}

VantorErrorCode VantorErrorCode::fromCode(qint64 code)
{
    // The range check comes before the cast, so values such as -1 or 12 fold into invalidData and
    // m_value always holds an enumerator.
    if (code >= success && code <= invalidData)
        return VantorErrorCode(Value(code));
    return invalidData;
}

} // namespace vantor
