#include "sim_device_firmware.h"

#include "json.h"
#include "sim_firmware_crypto.h"
#include "sim_logging.h"
#include "simulated_device.h"

namespace vantor::sim {

namespace {

// Result codes the simulated device answers with.
constexpr int kInvalidParam = 8;
constexpr int kInvalidState = 9;
constexpr int kInvalidLength = 10;
constexpr int kInvalidData = 11;
// A frame shorter than this, header included, is refused as bad framing.
constexpr int kMinimumPacket = 32;
// Bytes an ATT write spends on its own header (opcode and handle); the rest of the MTU carries the
// frame.
constexpr int kAttOverhead = 3;
// Data messages of a chunk are counted in windows of this many: messages 0 to 4 of a chunk form
// window 1, messages 5 to 9 form window 2.
constexpr int kWindow = 5;

QByteArray answerBody(const Json &answer) { return QByteArray::fromStdString(answer.dump()); }

// Returns the string member key of object as bytes. It gives nullopt when object is not an object,
// lacks the key or holds a non-string there, so callers treat every such case as missing.
std::optional<QByteArray> text(const Json &object, const char *key)
{
    if (!object.is_object())
        return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return QByteArray::fromStdString(it->get<std::string>());
}

// True only when the text decodes as standard base64 with no errors; the decoded bytes are
// discarded.
bool isBase64(const QByteArray &text)
{
    return bool(QByteArray::fromBase64Encoding(text, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors));
}

// False when the fault point is unset, so an absent fault never fires.
bool matches(const std::optional<SimWindowPoint> &point, int chunk, int window)
{
    return point && point->chunk == chunk && point->window == window;
}

} // namespace

// The handler lambda holds the raw pointer, and the protocol is parented to the device, so it is
// destroyed together with the device that calls it.
SimDeviceFirmware *SimDeviceFirmware::install(SimulatedDevice *device)
{
    auto *protocol = new SimDeviceFirmware(device);
    device->setFirmwareHandler([protocol](const MessageHeader &header, const QByteArray &body) {
        return protocol->_handle(header, body);
    });
    return protocol;
}

SimDeviceFirmware::SimDeviceFirmware(SimulatedDevice *device) : QObject(device), m_device(device)
{
    connect(device, &SimulatedDevice::linkStarted, this, &SimDeviceFirmware::_forgetSession);
}

// The records of received data (m_fileSize, m_cipher, the size lists, m_initCount) are kept, so
// tests can still read the last transfer after a relink. Clearing m_initialised is what blocks
// further data until a new Init.
void SimDeviceFirmware::_forgetSession()
{
    m_serverSalt.clear();
    m_message.clear();
    m_deviceSalt.clear();
    m_authServerSalt.clear();
    m_authDeviceSalt.clear();
    m_authMessage.clear();
    m_challengeAnswered = false;
    m_authenticated = false;
    m_sessionKey.clear();
    m_initialised = false;
    m_chunkIndex = -1;
    m_messageInChunk = 0;
    m_lastWasShort = false;
    m_complete = false;
}

// Reads SN from the device information as an integer or a string. A missing key or any other type
// gives "0", and that text then keys the device MAC.
QString SimDeviceFirmware::_serial() const
{
    const Json &info = m_device->deviceInformation();
    const auto it = info.find("SN");
    if (it == info.end())
        return QStringLiteral("0");
    if (it->is_number_integer())
        return QString::number(it->get<qint64>());
    return it->is_string() ? QString::fromStdString(it->get<std::string>()) : QStringLiteral("0");
}

QList<QByteArray> SimDeviceFirmware::_withLog(QList<QByteArray> answers) const
{
    // Only non-empty answers get the log line, so a silent step stays silent.
    if (m_faults.logLines && !answers.isEmpty())
        answers.prepend(QByteArrayLiteral("INFO: fw: working"));
    return answers;
}

QList<QByteArray> SimDeviceFirmware::_refuse(int code, const QString &why)
{
    m_lastRefusal = why;
    qCDebug(lcSim).noquote() << "sim firmware:" << m_device->name() << "refuses:" << why;
    return _withLog({answerBody(Json{{"RSLT", code}})});
}

QList<QByteArray> SimDeviceFirmware::_answerStep(const QString &step, const QByteArray &answer)
{
    // Silence takes precedence when a step is in both the silent and the non-JSON sets.
    if (m_faults.silentSteps.contains(step))
        return {};
    if (m_faults.nonJsonSteps.contains(step))
        return _withLog({QByteArrayLiteral("fw busy")});
    return _withLog({answer});
}

QList<QByteArray> SimDeviceFirmware::_handle(const MessageHeader &header, const QByteArray &packetBody)
{
    // The two kinds expect different header values. The One needs designator 0x11, source 1 and
    // target 2; the other kind needs 0x01, 0 and 0.
    const bool one = m_device->kind() == SimulatedDevice::Kind::One;
    const int packetSize = int(MessageHeader::size + packetBody.size());
    // Only the first messageLength bytes are JSON; the rest of the packet is padding, which is
    // checked below.
    const QByteArray body = packetBody.left(header.messageLength);
    // Frames addressed to another designator or endpoint are not for the firmware: ignored.
    if (header.designator != (one ? 0x11 : 0x01) || header.sourceId != (one ? 1 : 0) || header.targetId != (one ? 2 : 0)) {
        m_lastRefusal = QStringLiteral("ignored a frame with the wrong designator or ids");
        return {};
    }
    // For example, a 10-byte message padded to 20 bytes gives a packetSize of the header size plus
    // 20, and that total must reach 32.
    if (header.messageLength > packetBody.size() || packetSize < kMinimumPacket)
        return _refuse(kInvalidLength, QStringLiteral("bad framing"));
    for (qsizetype i = header.messageLength; i < packetBody.size(); ++i) {
        if (packetBody[i] != '\0')
            return _refuse(kInvalidLength, QStringLiteral("padding is not zero"));
    }

    // Parses without exceptions, so malformed text yields a discarded value instead of throwing.
    const Json message = Json::parse(body.constBegin(), body.constEnd(), nullptr, false);
    if (message.is_discarded() || !message.is_object() || message.size() != 1)
        return _refuse(kInvalidData, QStringLiteral("not a single-member JSON object"));

    // Data messages bypass the step faults below. Their TG is optional because only the first
    // message of a chunk carries a tag.
    if (const auto it = message.find("D"); it != message.end()) {
        const auto tag = text(*it, "TG");
        const auto data = text(*it, "ED");
        if (!data)
            return _refuse(kInvalidData, QStringLiteral("data message without ED"));
        return _data(header, packetSize, tag.has_value(), tag.value_or(QByteArray()), *data);
    }

    // Members are tried in the order S, A, E, I. An A whose member has a string SG is the
    // signature step AS rather than the challenge.
    QString step;
    if (message.contains("S"))
        step = QStringLiteral("S");
    else if (message.contains("A"))
        step = text(message["A"], "SG") ? QStringLiteral("AS") : QStringLiteral("A");
    else if (message.contains("E"))
        step = QStringLiteral("E");
    else if (message.contains("I"))
        step = QStringLiteral("I");
    else
        return _refuse(kInvalidParam, QStringLiteral("unknown firmware message"));

    // Injected results are returned before the message's fields are validated, so a fault fires
    // even on an incomplete message.
    if (const auto fault = m_faults.resultForStep.find(step); fault != m_faults.resultForStep.end())
        return _refuse(fault->second, QStringLiteral("fault injected at step ") + step);

    const Json &member = message.begin().value();
    if (step == QLatin1String("S")) {
        const auto si = text(member, "SI");
        const auto sm = text(member, "SM");
        if (!si || !sm)
            return _refuse(kInvalidParam, QStringLiteral("server challenge without SI or SM"));
        return _serverChallenge(*si, *sm);
    }
    if (step == QLatin1String("A")) {
        const auto si = text(member, "SI");
        if (!si)
            return _refuse(kInvalidParam, QStringLiteral("authentication challenge without SI"));
        return _authChallenge(*si);
    }
    // SG is known to be a string here, since that is how the AS step was chosen.
    if (step == QLatin1String("AS"))
        return _authSignature(*text(member, "SG"));
    if (step == QLatin1String("E")) {
        const auto si = text(member, "SI");
        if (!si)
            return _refuse(kInvalidParam, QStringLiteral("encryption setup without SI"));
        return _encryption(*si);
    }
    // Init needs a text NC and an integer FS; a member that is not an object fails both tests.
    const auto nonce = text(member, "NC");
    const auto fs = member.is_object() ? member.find("FS") : member.end();
    if (!nonce || fs == member.end() || !fs->is_number_integer())
        return _refuse(kInvalidParam, QStringLiteral("Init without integer FS or text NC"));
    // Each swallowed Init still counts in initCount but changes no transfer state.
    if (m_faults.unansweredInits > 0) {
        --m_faults.unansweredInits;
        ++m_initCount;
        return {};
    }
    return _init(fs->get<qint64>(), *nonce);
}

QList<QByteArray> SimDeviceFirmware::_serverChallenge(const QByteArray &si, const QByteArray &sm)
{
    using namespace simcrypto;
    if (!isBase64(si) || !isBase64(sm))
        return _refuse(kInvalidData, QStringLiteral("server challenge is not base64"));
    // A new server challenge starts a new session.
    m_authenticated = false;
    m_sessionKey.clear();
    m_initialised = false;
    // The signature covers S|si|sm|device salt under the device key. The service recomputes the
    // same value from its relayed headers in _checkRelay.
    m_serverSalt = si;
    m_message = sm;
    m_deviceSalt = randomBase64(16).toLatin1();
    // Lets the A step follow.
    m_challengeAnswered = true;
    const QString signature = macText(deviceKey(_serial()), {QByteArrayLiteral("S"), si, sm, m_deviceSalt});
    return _answerStep(QStringLiteral("S"),
                       answerBody(Json{{"S", {{"SO", m_deviceSalt.toStdString()}, {"SG", signature.toStdString()}}}}));
}

QList<QByteArray> SimDeviceFirmware::_authChallenge(const QByteArray &si)
{
    using namespace simcrypto;
    if (!m_challengeAnswered)
        return _refuse(kInvalidState, QStringLiteral("authentication before the server challenge"));
    m_authServerSalt = si;
    m_authDeviceSalt = randomBase64(16).toLatin1();
    // AM is the base64 MAC of A|si|device salt. The service checks this same value and signs it
    // back from /authAndFirmwareMetadata.
    m_authMessage = macText(deviceKey(_serial()), {QByteArrayLiteral("A"), si, m_authDeviceSalt}).toLatin1();
    return _answerStep(QStringLiteral("A"), answerBody(Json{{"A", {{"SO", m_authDeviceSalt.toStdString()},
                                                                     {"AM", m_authMessage.toStdString()}}}}));
}

QList<QByteArray> SimDeviceFirmware::_authSignature(const QByteArray &sg)
{
    using namespace simcrypto;
    // An empty m_authMessage means no A step has been answered since the last link started.
    if (m_authMessage.isEmpty())
        return _refuse(kInvalidState, QStringLiteral("signature before the authentication challenge"));
    // Expects base64 of MAC(device key, AS|AM|auth device salt), the value the service's
    // _authAndMetadata hands out. The comparison is on the base64 text.
    const QByteArray expected = mac(deviceKey(_serial()), {QByteArrayLiteral("AS"), m_authMessage, m_authDeviceSalt}).toBase64();
    if (sg != expected)
        return _refuse(kInvalidData, QStringLiteral("the service's signature does not verify"));
    m_authenticated = true;
    return _answerStep(QStringLiteral("AS"), answerBody(Json{{"RSLT", 0}}));
}

QList<QByteArray> SimDeviceFirmware::_encryption(const QByteArray &si)
{
    using namespace simcrypto;
    if (!m_authenticated)
        return _refuse(kInvalidState, QStringLiteral("encryption setup before authentication"));
    // A fresh device salt is drawn for each E. The service derives the same session key from its
    // encryption server salt and this salt, which reach it in headers.
    const QByteArray deviceSalt = randomBase64(16).toLatin1();
    m_sessionKey = sessionKey(deviceKey(_serial()), QString::fromLatin1(si), QString::fromLatin1(deviceSalt));
    // A new key invalidates any earlier Init, so another Init is needed before data.
    m_initialised = false;
    return _answerStep(QStringLiteral("E"), answerBody(Json{{"E", {{"SO", deviceSalt.toStdString()}}}}));
}

QList<QByteArray> SimDeviceFirmware::_init(qint64 fileSize, const QByteArray &nonce)
{
    ++m_initCount;
    // With checkContent off, Init is accepted without a session key and with any FS, so hand-made
    // payloads can be sent.
    if (m_sessionKey.isEmpty() && m_faults.checkContent)
        return _refuse(kInvalidState, QStringLiteral("Init before encryption setup"));
    if (fileSize <= 0 && m_faults.checkContent)
        return _refuse(kInvalidParam, QStringLiteral("Init without a file size"));
    // Init restarts the transfer, dropping everything received so far and the per-message records.
    m_initialised = true;
    m_fileSize = fileSize;
    m_nonce = nonce;
    m_cipher.clear();
    m_chunkIndex = -1;
    m_chunkTag.clear();
    m_chunkStart = 0;
    m_messageInChunk = 0;
    m_lastWasShort = false;
    m_complete = false;
    m_dataSizes.clear();
    m_packetSizes.clear();
    return _answerStep(QStringLiteral("I"), answerBody(Json{{"RSLT", 0}}));
}

int SimDeviceFirmware::_maxRawBytes(bool first, const QByteArray &tag) const
{
    // The Connect has fixed limits: 127 raw bytes in a tagged first message and 159 in the others.
    if (m_device->kind() == SimulatedDevice::Kind::Connect)
        return first ? 127 : 159;
    // The One's messages fill one ATT write: the base64 text gets what the MTU
    // leaves after the ATT header, the frame header and the JSON around it.
    const int frame = first ? 23 + int(tag.size()) : 15;
    const int available = m_device->negotiatedMtu() - kAttOverhead - int(MessageHeader::size) - frame;
    // The base64 text may use the available characters, and each 4 characters carry 3 bytes. For
    // example, 100 available characters allow 75 raw bytes, and a budget of zero or less gives 0.
    return available > 0 ? available / 4 * 3 : 0;
}

QList<QByteArray> SimDeviceFirmware::_data(const MessageHeader &, int packetSize, bool hasTag, const QByteArray &tag,
                                           const QByteArray &data)
{
    if (!m_initialised)
        return _refuse(kInvalidState, QStringLiteral("data before Init"));
    if (m_complete)
        return _refuse(kInvalidLength, QStringLiteral("data after the whole file"));

    // A tag opens a new chunk, but first the tag of the chunk being closed is verified.
    if (hasTag) {
        if (m_chunkIndex >= 0 && !_finishChunk())
            return _refuse(kInvalidData, QStringLiteral("tag of chunk %1 does not verify").arg(m_chunkIndex + 1));
        ++m_chunkIndex;
        m_chunkTag = tag;
        m_chunkStart = m_cipher.size();
        m_messageInChunk = 0;
        m_lastWasShort = false;
    } else if (m_chunkIndex < 0) {
        return _refuse(kInvalidData, QStringLiteral("first data message without a tag"));
    } else if (m_lastWasShort) {
        return _refuse(kInvalidLength, QStringLiteral("a short data message was not the last of its chunk"));
    }

    // Chunk and window numbers count from 1 to match SimWindowPoint. For the sixth message of the
    // second chunk, m_chunkIndex is 1 and m_messageInChunk is 5, which gives chunk 2, window 2,
    // first of its window.
    const int chunk = m_chunkIndex + 1;
    const int window = m_messageInChunk / kWindow + 1;
    const bool firstOfWindow = m_messageInChunk % kWindow == 0;
    // The message is counted before the faults run, so a dropped or unanswered message still
    // advances the window position.
    ++m_messageInChunk;
    if (firstOfWindow && matches(m_faults.linkLossAtWindow, chunk, window)) {
        // Each window fault is reset as it fires, so it applies once.
        m_faults.linkLossAtWindow.reset();
        m_device->loseLink();
        return {};
    }
    if (firstOfWindow && matches(m_faults.silentAtWindow, chunk, window)) {
        m_faults.silentAtWindow.reset();
        return {};
    }
    QList<QByteArray> staleAcks;
    if (firstOfWindow && matches(m_faults.repeatAcksBeforeWindow, chunk, window)) {
        m_faults.repeatAcksBeforeWindow.reset();
        // Five extra acknowledgements, one for each message of a window, go before this message's
        // own answer.
        staleAcks = QList<QByteArray>(kWindow, answerBody(Json{{"RSLT", 0}}));
    }
    if (firstOfWindow && matches(m_faults.resultAtWindow, chunk, window)) {
        m_faults.resultAtWindow.reset();
        return _refuse(m_faults.windowResult, QStringLiteral("fault injected at chunk %1 window %2").arg(chunk).arg(window));
    }

    const auto decoded = QByteArray::fromBase64Encoding(data, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return _refuse(kInvalidData, QStringLiteral("ED is not base64"));
    const int size = int(decoded.decoded.size());
    const int limit = _maxRawBytes(hasTag, tag);
    // Sizes are recorded before the limit checks, so refused messages also appear in the test
    // lists.
    m_dataSizes.append(size);
    m_packetSizes.append(packetSize);
    if (size > limit)
        return _refuse(kInvalidLength, QStringLiteral("data message of %1 bytes, at most %2 allowed").arg(size).arg(limit));
    if (m_device->kind() == SimulatedDevice::Kind::One && packetSize > m_device->negotiatedMtu() - kAttOverhead)
        return _refuse(kInvalidLength, QStringLiteral("packet of %1 bytes does not fit one write").arg(packetSize));
    // A full-size message leaves the chunk open, while a shorter one must end it.
    m_lastWasShort = size < limit;
    // An FS of zero, which is allowed only without content checks, disables both this overflow
    // check and completion.
    if (m_fileSize > 0 && m_cipher.size() + size > m_fileSize)
        return _refuse(kInvalidLength, QStringLiteral("more data than FS announced"));
    m_cipher.append(decoded.decoded);

    // Completion happens when exactly FS bytes have arrived. No later tag closes the last chunk,
    // so that chunk is verified here.
    if (m_fileSize > 0 && m_cipher.size() == m_fileSize) {
        if (!_finishChunk())
            return _refuse(kInvalidData, QStringLiteral("tag of chunk %1 does not verify").arg(m_chunkIndex + 1));
        if (!_complete())
            return _refuse(kInvalidData, QStringLiteral("the image is not firmware for this device"));
    }
    // Injected stale acknowledgements come first, and the log line goes only before this message's
    // own answer.
    return staleAcks + _withLog({answerBody(Json{{"RSLT", 0}})});
}

bool SimDeviceFirmware::_finishChunk()
{
    if (!m_faults.checkContent)
        return true;
    // The tag covers the ciphertext from the chunk's first byte onward, with the zero-based chunk
    // index. These are the same inputs the service uses in _firmwareUpdate.
    const QByteArray cipher = m_cipher.mid(m_chunkStart);
    return simcrypto::chunkTag(m_sessionKey, m_nonce, m_chunkIndex, cipher).toLatin1() == m_chunkTag;
}

bool SimDeviceFirmware::_complete()
{
    // Set before the checks, so even a failed image ends the transfer and any later data is
    // refused.
    m_complete = true;
    if (!m_faults.checkContent)
        return true;
    // Each chunk was encrypted at its own offset in one keystream, so the whole ciphertext
    // decrypts in one pass from offset 0.
    const QByteArray image = simcrypto::applyKeystream(m_sessionKey, m_nonce, 0, m_cipher);
    QString prefix;
    QString version;
    const QString expectedPrefix = m_device->kind() == SimulatedDevice::Kind::One ? QStringLiteral("VantorOne")
                                                                                  : QStringLiteral("VantorConnect");
    if (!simcrypto::readFirmwareImage(image, &prefix, &version) || prefix != expectedPrefix) {
        return false;
    }
    // A leading "v" is dropped, so "v1.6.0" is installed as "1.6.0".
    if (version.startsWith(QLatin1Char('v')))
        version.remove(0, 1);
    qCDebug(lcSim).noquote() << "sim firmware:" << m_device->name() << "installed" << version;
    m_device->setFirmwareVersion(version);
    Q_EMIT firmwareInstalled(version);
    return true;
}

} // namespace vantor::sim
