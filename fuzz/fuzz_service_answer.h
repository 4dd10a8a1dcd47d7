#pragma once

// Shared by the firmware service answer fuzz targets: splits the input into an
// HTTP status and a body, runs the parser, and accepts only the failures it is
// documented to raise. Any other exception, or a failure text long enough to
// flood an output, stops the run.
#include <cstddef>
#include <cstdint>

#include <QByteArrayView>

#include "errors.h"
#include "firmware_update_exception.h"

namespace vantor::fuzz {

template <typename Parse>
void feedServiceAnswer(const uint8_t *data, size_t size, Parse parse)
{
    if (size == 0)
        return;
    // Mostly 200, sometimes an error status whose body is quoted.
    const int status = data[0] < 200 ? 200 : data[0] < 230 ? 403 : 500;
    const QByteArrayView body(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QString text;
    try {
        parse(status, body);
        return;
    } catch (const FirmwareUpdateException &e) {
        text = e.message();
    } catch (const TypeError &e) {
        text = e.message();
    }
    if (text.size() > 400)
        __builtin_trap();
}

} // namespace vantor::fuzz
