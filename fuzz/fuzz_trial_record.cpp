// The reader of tried-change records on arbitrary texts: it refuses or
// accepts, never crashes, and an accepted record written out is read back
// as the same record.
#include <cstddef>
#include <cstdint>

#include "trial_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<vantor::TrialRecord> record = vantor::TrialRecord::parse(text);
    if (!record)
        return 0;
    const std::string written = record->toJson().dump(-1, ' ', false, vantor::Json::error_handler_t::replace);
    const std::optional<vantor::TrialRecord> again = vantor::TrialRecord::parse(QByteArray::fromStdString(written));
    if (!again || again->kind != record->kind || again->serialNumber != record->serialNumber
        || again->changedFields != record->changedFields || !(again->before == record->before))
        __builtin_trap();
    return 0;
}
