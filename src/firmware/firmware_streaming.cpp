/*
 * Streams a downloaded, encrypted firmware image to the device. step5StreamFirmwareToDevice()
 * checks the payload, sends one init message with the file size and nonce, and then hands each
 * chunk, clamped to the file size, to streamOneChunk(). That method uses _dataMessagesForChunk()
 * to cut the chunk into data messages and sends them in windows, waiting for one answer per
 * window. Every co_await is followed by a check of a QPointer to the manager, because the object
 * can be destroyed while the coroutine is suspended.
 */
#include "firmware_update_manager.h"

#include "ble_vantor_repository.h"
#include "bluetooth_manager.h"
#include "delay.h"
#include "errors.h"
#include "firmware_logging.h"
#include "firmware_manager_helpers.h"

namespace vantor {

using namespace firmware_detail;



QCoro::Task<void> FirmwareUpdateManager::step5StreamFirmwareToDevice()
{
    // Members are touched after a resumed co_await only once self is known to be non-null; a
    // destroyed manager ends the task with the closed error.
    QPointer<FirmwareUpdateManager> self(this);
    m_progress = 0.0;
    _notify();
    throwIfCancelled();

    if (!m_downloadResponse)
        throw updateFailed(QStringLiteral("Missing firmware payload"));
    const qint64 fileSize = m_downloadResponse->fileSize();
    const QString nonce = m_downloadResponse->nonce();
    const QList<Json> chunks = m_downloadResponse->chunks();
    if (nonce.isEmpty())
        throw updateFailed(QStringLiteral("Missing nonce in firmware payload"));
    if (chunks.isEmpty())
        throw updateFailed(QStringLiteral("Missing data array in firmware payload"));

    // This first pass rejects chunk data that is not text or not base64 before anything is sent,
    // and sums the decoded sizes for the debug line only. Non-object chunks and null data are
    // skipped here, but they fail in the sending loop.
    qint64 totalChunkBytes = 0;
    for (const Json &chunk : chunks) {
        if (!chunk.is_object())
            continue;
        const auto data = chunk.find("chunk");
        if (data == chunk.end() || data->is_null())
            continue;
        if (!data->is_string())
            throw TypeError(QStringLiteral("Firmware chunk data is a %1, not a text").arg(QString::fromUtf8(data->type_name())));
        const auto decoded = decodeBase64(data->get<std::string>());
        if (!decoded)
            throw TypeError(QStringLiteral("Firmware chunk data is not valid base64"));
        totalChunkBytes += decoded->size();
    }
    const qsizetype count = chunks.size();
    qCDebug(lcFirmware).noquote() << QStringLiteral("FirmwareUpdate: fileSize=%1, totalChunkBytes=%2, chunks=%3, delta=%4")
                                             .arg(fileSize)
                                             .arg(totalChunkBytes)
                                             .arg(count)
                                             .arg(totalChunkBytes - fileSize);

    throwIfCancelled();
    // An unknown size (-1) is sent as 0.
    const Json init{{"I", {{"FS", std::max<qint64>(fileSize, 0)}, {"NC", toStd(nonce)}}}};
    const Json initAnswer = co_await sendFirmwareMessageWithRetry(init);
    if (!self)
        throwClosed();
    // refusalCode() gives a value only when the device refused, so any other answer lets streaming
    // start.
    if (const auto code = refusalCode(initAnswer))
        throw updateFailed(QStringLiteral("Init failed with RSLT=%1").arg(*code));

    qint64 sent = 0;
    for (qsizetype i = 0; i < count; ++i) {
        if (m_cancelRequested)
            throw FirmwareUpdateError::cancelled();
        const Json &chunk = chunks[i];
        const auto tag = textMember(chunk, "tag");
        if (!tag)
            throw updateFailed(QStringLiteral("Missing tag in firmware payload"));
        const auto data = textMember(chunk, "chunk");
        const auto decoded = data ? decodeBase64(data->toStdString()) : std::nullopt;
        if (!decoded)
            throw updateFailed(QStringLiteral("Invalid chunk in firmware payload"));
        QByteArray bytes = *decoded;

        // Clamping applies only to a known size of at least 1. With fileSize 1000 and 600-byte
        // chunks, chunk 1 goes whole, chunk 2 is cut to 400 bytes, and chunk 3 finds nothing left
        // and ends the loop.
        if (fileSize >= 1 && sent + bytes.size() > fileSize) {
            const qint64 remaining = fileSize - sent;
            qCDebug(lcFirmware).noquote()
                    << QStringLiteral("FirmwareUpdate: Clamping chunk #%1 from %2 to %3 bytes (fileSize=%4, sent=%5)")
                               .arg(i + 1)
                               .arg(bytes.size())
                               .arg(remaining)
                               .arg(fileSize)
                               .arg(sent);
            if (remaining < 1) {
                qCDebug(lcFirmware).noquote()
                        << QStringLiteral("FirmwareUpdate: All %1 bytes sent, skipping remaining %2 chunks").arg(fileSize).arg(count - i);
                break;
            }
            bytes.truncate(remaining);
        }

        co_await streamOneChunk(bytes, int(i), *tag, int(count));
        if (!self)
            throwClosed();
        // The pause separates chunks; none follows the last.
        if (i + 1 < count) {
            co_await preciseDelay(m_timings.chunkPause);
            if (!self)
                throwClosed();
        }

        // count is at least 1 here, since an empty chunk list was rejected earlier; the guard only
        // keeps the division defined.
        m_progress = std::min(1.0, double(i + 1) / double(count > 0 ? count : 1));
        qCDebug(lcFirmware).noquote() << QStringLiteral("FirmwareUpdate: Chunk #%1/%2 complete (%3%)")
                                                 .arg(i + 1)
                                                 .arg(count)
                                                 .arg(int(m_progress * 100));
        _notify();
        sent += bytes.size();
    }

    qCDebug(lcFirmware).noquote()
            << QStringLiteral("FirmwareUpdate: Streaming complete. globalBytesSent=%1, fileSize=%2").arg(sent).arg(fileSize);
    // This also covers the early stop after clamping, where progress had not yet reached 1.0.
    m_progress = 1.0;
    _notify();
}

QList<QByteArray> FirmwareUpdateManager::_dataMessagesForChunk(const QByteArray &bytes, const QString &tag) const
{
    QList<QByteArray> messages;
    qsizetype offset = 0;
    bool first = true;
    // The loop runs at least once, so a chunk with no bytes still yields one message carrying the
    // tag and an empty data text.
    while (first || offset < bytes.size()) {
        // The size is asked per message, given whether the message is the first and the tag, since
        // only the first carries TG. A size of 0 or below would never advance offset, so it is an
        // error.
        const int size = dataMessageRawBytes(first, tag);
        if (size <= 0)
            throw updateFailed(kMtuTooSmall);
        const QByteArray piece = bytes.mid(offset, size);
        offset += piece.size();
        const std::string data = piece.toBase64().toStdString();
        const Json message = first ? Json{{"D", {{"TG", toStd(tag)}, {"ED", data}}}} : Json{{"D", {{"ED", data}}}};
        messages.append(buildFirmwareMessageBytes(message));
        first = false;
    }
    return messages;
}

QCoro::Task<void> FirmwareUpdateManager::streamOneChunk(QByteArray bytes, int index, QString tag, int count)
{
    QPointer<FirmwareUpdateManager> self(this);
    throwIfCancelled();
    if (!m_repository)
        throw FirmwareUpdateError::bluetoothNotAvailable();
    const QList<QByteArray> messages = _dataMessagesForChunk(bytes, tag);
    // Rounds up: 10 messages with windowSize 4 give 3 windows of 4, 4 and 2.
    const qsizetype windows = (messages.size() + windowSize - 1) / windowSize;
    const int chunkNumber = index + 1;
    qCDebug(lcFirmware).noquote()
            << QStringLiteral("FirmwareUpdate: Chunk #%1/%2 %3 sub-chunks in %4 windows of up to %5, chunkBytes=%6")
                       .arg(chunkNumber)
                       .arg(count)
                       .arg(messages.size())
                       .arg(windows)
                       .arg(windowSize)
                       .arg(bytes.size());

    for (qsizetype w = 0; w < windows; ++w) {
        if (m_cancelRequested)
            throw FirmwareUpdateError::cancelled();
        const QList<QByteArray> window = messages.mid(w * windowSize, windowSize);
        const qsizetype windowNumber = w + 1;
        qCDebug(lcFirmware).noquote() << QStringLiteral("FirmwareUpdate: Chunk #%1 window %2/%3 (%4 sub-chunks)")
                                                 .arg(chunkNumber)
                                                 .arg(windowNumber)
                                                 .arg(windows)
                                                 .arg(window.size());
        QByteArray body;
        // Only a time-out is caught, and it is turned into a flag so that the closed check runs
        // first. A manager destroyed during the wait therefore reports closed rather than a
        // time-out, and other exchange errors pass through unchanged.
        bool timedOut = false;
        try {
            body = co_await _exchangeRaw(window, true, m_timings.windowAnswerLimit);
        } catch (const TimeoutError &) {
            timedOut = true;
        }
        if (!self)
            throwClosed();
        if (timedOut) {
            qCDebug(lcFirmware).noquote()
                    << QStringLiteral("FirmwareUpdate: Chunk #%1 window %2 got no answer in time").arg(chunkNumber).arg(windowNumber);
            throw updateFailed(kNoWindowAnswer);
        }

        // Decoding and re-encoding replaces invalid UTF-8 sequences with U+FFFD, so the parser
        // always receives valid UTF-8.
        const QByteArray utf8 = QString::fromUtf8(body).toUtf8();
        Json answer;
        QString parseFailure;
        try {
            answer = Json::parse(utf8.constBegin(), utf8.constEnd());
            if (!answer.is_object())
                parseFailure = QStringLiteral("not a JSON object");
        } catch (const Json::exception &e) {
            parseFailure = QString::fromUtf8(e.what());
        }
        // A parse failure takes precedence. Only a parsed object is checked for a refusal, and an
        // accepted window moves on to the next.
        if (parseFailure.isEmpty()) {
            if (const auto code = refusalCode(answer)) {
                throw updateFailed(
                        QStringLiteral("Chunk #%1 window %2 failed: RSLT=%3").arg(chunkNumber).arg(windowNumber).arg(*code));
            }
        } else {
            throw updateFailed(QStringLiteral("Chunk #%1 window %2 response parse error: %3")
                                       .arg(chunkNumber)
                                       .arg(windowNumber)
                                       .arg(parseFailure));
        }
    }
}

} // namespace vantor
