// Feeds arbitrary bytes to the card response decoder: whatever the server
// sends, decoding must not crash, read out of bounds, or give a field that
// no longer fits its width when written back.
#include "platform/cp949.h"
#include "settlement/card_message.h"

#include <cstdint>
#include <cstdlib>

namespace card = settlement::card;

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

void checkField(const QByteArray &raw, card::Field f) {
    const QString text = card::readText(raw, f);
    check(platform::cp949::byteLength(text) <= f.width);
    // Written back into a fresh response, it stays inside its field.
    QByteArray r = card::responseTemplate();
    card::writeText(r, f, text);
    check(r.size() == card::ResponseLength);
    check(card::fieldBytes(r, f).size() == f.width);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray raw(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const card::ResponseFields f = card::decodeResponse(raw);
    check(f.agreeAmt >= -9'999'999 && f.agreeAmt <= 99'999'999);
    const bool d1 = card::isResponseOf(raw, true);
    const bool d2 = card::isResponseOf(raw, false);
    check(!(d1 && d2));
    check(!(d1 || d2) || raw.size() == card::ResponseLength);
    for (const card::Field fld : {card::response::Kind, card::response::ErrCode, card::response::CompCode,
                                  card::response::CompName, card::response::BalgupsaName, card::response::AgreeDate,
                                  card::response::AgreeNo, card::response::Note, card::response::KamaengNo})
        checkField(raw, fld);
    return 0;
}
