// The request and response byte images, field by field.
#include "platform/cp949.h"
#include "settlement/card_message.h"
#include "settlement/kvcard.h"

#include <gtest/gtest.h>

namespace card_message_test {

using settlement::TKVCard;
namespace card = settlement::card;


QByteArray sp(int n) { return QByteArray(n, ' '); }
QByteArray pad(const QByteArray &s, int width) { return s + sp(width - static_cast<int>(s.size())); }
QByteArray ko(const QString &s) { return platform::cp949::encode(s); }

// The fields every exchange of the payment dialogs sets, in their order.
void fillCommon(TKVCard &c) {
    c.ResetMessages();
    c.setUpjangCode(QStringLiteral("60"));
    c.setUpjangSeq(QStringLiteral("01"));
    c.setSaleDate(QStringLiteral("20261215"));
    c.setSeqNo1(7);
    c.setSeqNo2(1);
    c.setTerminalID(QStringLiteral("1234567890"));
}

// The head of a request as fillCommon leaves it: positions 1-30.
QByteArray commonHead() { return sp(2) + "60  " + "01      " + "0007" + "0001" + sp(8); }
// Positions 89-123 as fillCommon leaves them.
QByteArray commonTail() { return QByteArray("1234567890") + "261215" + sp(8) + sp(11); }

const QString kTrack = QStringLiteral("9410123456781234=28121010000000000");


// A swiped approval lays out as kind at 31-32, entry marker at 33, track at 34-70, instalment
// months at 71-72, amount at 73-80 and original approval number at 81-88. The shared head and tail
// fill the rest, 123 bytes in all.
TEST(CardRequestImage, SwipeApproval) {
    TKVCard c;
    fillCommon(c);
    c.setSaleAmt(55000);
    c.setApproval(true);
    c.setKeyIn(false);
    c.setCardTrack2(kTrack);
    c.setHalbuMonth(3);
    c.setOrgAgreeNo(QStringLiteral("99999999"));   // ignored for an approval
    // Worked through: instalment 3 goes out as "03", 55000 as "00055000" zero-filled to eight, and
    // the original number as eight spaces because this is an approval. The sale date 20261215
    // appears in the tail only as "261215".
    const QByteArray expected = commonHead() + "D1" + "A" + pad(kTrack.toLatin1(), 37) + "03" + "00055000"
                              + sp(8) + commonTail();
    // Checks the hand-built expectation itself against RequestLength first, so a miscounted
    // expectation fails here and not as a confusing byte mismatch.
    ASSERT_EQ(expected.size(), card::RequestLength);
    EXPECT_EQ(c.requestBytes(), expected);
    EXPECT_EQ(c.CardTrack2(), kTrack);
    EXPECT_FALSE(c.KeyIn());
    EXPECT_EQ(c.OrgAgreeNo(), QString());
    // The getter still gives all eight digits of the date, although only six are sent.
    EXPECT_EQ(c.SaleDate(), QStringLiteral("20261215"));
    EXPECT_EQ(c.SeqNo1(), 7);
    EXPECT_EQ(c.SaleAmt(), 55000);
}

// Typed entry uses "@" instead of "A" at position 33. The text is split at "=" into a 29-byte
// number and an 8-byte expiry, which together fill the same 37 bytes the track takes.
TEST(CardRequestImage, KeyInApprovalSplitsNumberAndExpiryAtTheEqualsSign) {
    TKVCard c;
    fillCommon(c);
    c.setSaleAmt(120000);
    c.setKeyIn(true);
    c.setCardTrack2(QStringLiteral("9410123456781234=2812"));
    c.setHalbuMonth(12);
    const QByteArray expected = commonHead() + "D1" + "@" + pad("9410123456781234", 29) + pad("2812", 8) + "12"
                              + "00120000" + sp(8) + commonTail();
    EXPECT_EQ(c.requestBytes(), expected);
    EXPECT_TRUE(c.KeyIn());

    // Without "=" nothing of the typed text is sent.
    c.setCardTrack2(QStringLiteral("9410123456781234"));
    // With no "=" to split on, the whole 37-byte field goes out blank, not the number alone.
    EXPECT_EQ(card::fieldBytes(c.requestBytes(), card::request::CardTrack2), sp(37));

    // The same text read from the stripe stands whole.
    c.setKeyIn(false);
    c.setCardTrack2(QStringLiteral("9410123456781234=2812"));
    // Swiped text keeps the "=" and is padded as one piece.
    EXPECT_EQ(card::fieldBytes(c.requestBytes(), card::request::CardTrack2), pad("9410123456781234=2812", 37));
}

// A cancellation sends "D2" and carries the original approval number at 81-88; instalment 0 is
// sent as "00".
TEST(CardRequestImage, CancellationCarriesTheOriginalApprovalNumber) {
    TKVCard c;
    fillCommon(c);
    c.setSaleAmt(30000);
    c.setApproval(false);
    c.setKeyIn(false);
    c.setCardTrack2(kTrack);
    c.setHalbuMonth(0);
    c.setOrgAgreeNo(QStringLiteral("30000001"));
    const QByteArray expected = commonHead() + "D2" + "A" + pad(kTrack.toLatin1(), 37) + "00" + "00030000"
                              + "30000001" + commonTail();
    EXPECT_EQ(c.requestBytes(), expected);
    EXPECT_EQ(c.OrgAgreeNo(), QStringLiteral("30000001"));

    // Turning it back into an approval blanks the number.
    c.setApproval(true);
    // The blanking happens when the image is built, so the stored cancellation number does not
    // survive the switch back to approval.
    EXPECT_EQ(card::fieldBytes(c.requestBytes(), card::request::OrgAgreeNo), sp(8));
}

TEST(CardRequestImage, InstalmentMonths) {
    const struct {
        int given;
        const char *sent;
    } cases[] = {{-5, "00"}, {0, "00"}, {1, "00"}, {2, "02"}, {12, "12"}, {99, "99"}, {150, "99"}};
    // One object serves every case; only the instalment field is compared, so the other fields
    // need not be set.
    TKVCard c;
    for (const auto &tc : cases) {
        c.setHalbuMonth(tc.given);
        EXPECT_EQ(card::fieldBytes(c.requestBytes(), card::request::HalbuMonth), QByteArray(tc.sent)) << tc.given;
    }
}

// Korean syllables take two bytes in CP949, so a field keeps only whole characters that fit, and
// the leftover byte becomes a space.
TEST(CardRequestImage, AlwaysExactlyItsLengthAndFieldsNeverSplitACharacter) {
    TKVCard c;
    c.setAreaCode(QStringLiteral("A가"));          // 3 bytes into 2: the syllable does not fit
    c.setUpjangCode(QStringLiteral("똠쌰뷁"));      // 6 bytes into 4
    c.setUpjangSeq(QStringLiteral("0123456789"));  // cut to 8
    c.setTerminalID(QStringLiteral("T"));          // padded to 10
    c.setMemberNo(QStringLiteral("가나다라마"));    // 10 bytes into 8
    // Cut to the 11 bytes of its field.
    c.setPhoneNo(QStringLiteral("010-1234-5678-9999"));
    c.setCardTrack2(QString(60, QLatin1Char('9')));
    c.setSeqNo1(123456);                           // wider than its field: leading characters kept
    const QByteArray r = c.requestBytes();
    ASSERT_EQ(r.size(), card::RequestLength);
    EXPECT_EQ(card::fieldBytes(r, card::request::AreaCode), QByteArray("A "));
    EXPECT_EQ(card::fieldBytes(r, card::request::UpjangCode), ko(QStringLiteral("똠쌰")));
    EXPECT_EQ(card::fieldBytes(r, card::request::UpjangSeq), QByteArray("01234567"));
    EXPECT_EQ(card::fieldBytes(r, card::request::TerminalID), pad("T", 10));
    EXPECT_EQ(card::fieldBytes(r, card::request::MemberNo), ko(QStringLiteral("가나다라")));
    // The phone number is cut on the right, with no attempt to drop whole groups.
    EXPECT_EQ(card::fieldBytes(r, card::request::PhoneNo), QByteArray("010-1234-56"));
    EXPECT_EQ(card::fieldBytes(r, card::request::CardTrack2), QByteArray(37, '9'));
    EXPECT_EQ(card::fieldBytes(r, card::request::SeqNo1), QByteArray("1234"));
    // Getters read the cut bytes back with trailing spaces trimmed, hence "A" and not "A ".
    EXPECT_EQ(c.UpjangCode(), QStringLiteral("똠쌰"));
    EXPECT_EQ(c.AreaCode(), QStringLiteral("A"));
}

// After a reset the image holds blanks and zeroed counters throughout, with kind "D1" and marker
// "A". Terminal ID and sale date are cleared along with the card.
TEST(CardRequestImage, ResetRefillsTheTemplateAndDropsTheCard) {
    TKVCard c;
    fillCommon(c);
    c.setKeyIn(true);
    c.setApproval(false);
    c.setCardTrack2(QStringLiteral("9410123456781234=2812"));
    c.setSaleAmt(5000);
    c.setNote(QStringLiteral("이전 메시지"));
    c.ResetMessages();
    // The 43 trailing spaces are the blank original number (8) plus the blank 35-byte tail.
    const QByteArray expected = sp(14) + "0000" + "0000" + sp(8) + "D1" + "A" + sp(37) + "00" + "00000000" + sp(43);
    EXPECT_EQ(c.requestBytes(), expected);
    EXPECT_FALSE(c.requestBytes().contains("9410"));
    EXPECT_TRUE(c.Approval());
    EXPECT_FALSE(c.KeyIn());
    EXPECT_EQ(c.Note(), QString());
    EXPECT_EQ(c.ErrCode(), QStringLiteral(">.<;"));
    EXPECT_EQ(c.AgreeAmt(), 0);
    // The response side is reset too, back to its own template.
    EXPECT_EQ(c.responseBytes(), card::responseTemplate());
    EXPECT_EQ(card::responseTemplate().left(36), sp(14) + "00000000" + sp(8) + "D1" + ">.<;");
}

TEST(CardRequestImage, AmountOutsideTheFieldIsNotCutToItsLeadingDigits) {
    TKVCard c;
    c.setSaleAmt(123456789);
    EXPECT_EQ(card::fieldBytes(c.requestBytes(), card::request::SaleAmt), QByteArray("00000000"));
    EXPECT_EQ(c.SaleAmt(), 123456789);   // kept as given, refused when sent
    c.setSaleAmt(99999999);
    EXPECT_EQ(card::fieldBytes(c.requestBytes(), card::request::SaleAmt), QByteArray("99999999"));
}

// A response with the given kind, code and note bytes; other fields filled.
QByteArray response(const QByteArray &kind, const QByteArray &code, const QByteArray &note) {
    // Starting from the template means any field not written here keeps the template's bytes.
    QByteArray r = card::responseTemplate();
    card::writeBytes(r, card::response::Kind, kind);
    card::writeBytes(r, card::response::ErrCode, code);
    card::writeBytes(r, card::response::CompCode, "016");
    // The name is 6 bytes in a wider field; the rest stays blank.
    card::writeBytes(r, card::response::CompName, ko(QStringLiteral("똠카드")));
    card::writeBytes(r, card::response::BalgupsaName, ko(QStringLiteral("뷁은행")));
    card::writeBytes(r, card::response::AgreeDate, "261215");
    card::writeBytes(r, card::response::AgreeNo, "30000001");
    card::writeBytes(r, card::response::AgreeAmt, "00055000");
    card::writeBytes(r, card::response::Note, note);
    card::writeBytes(r, card::response::KamaengNo, "123456789");
    return r;
}

TEST(CardResponseImage, GettersReadTheirPositions) {
    TKVCard c;
    const QByteArray r = response("D1", "0000", ko(QStringLiteral("정상승인")));
    c.AcceptResponse(r);
    EXPECT_EQ(c.responseBytes(), r);
    EXPECT_EQ(c.ErrCode(), QStringLiteral("0000"));
    EXPECT_EQ(c.CompCode(), QStringLiteral("016"));
    // Name getters return the field untrimmed, trailing spaces included.
    EXPECT_EQ(c.CompName(), QStringLiteral("똠카드") + QString(8, QLatin1Char(' ')));   // as is
    EXPECT_EQ(c.BalgupsaName(), QStringLiteral("뷁은행") + QString(8, QLatin1Char(' ')));
    // Never written by response(), so it reads as empty.
    EXPECT_EQ(c.BalgupsaCode(), QString());
    // A six-digit response date is read back with "20" in front.
    EXPECT_EQ(c.AgreeDate(), QStringLiteral("20261215"));
    EXPECT_EQ(c.AgreeNo(), QStringLiteral("30000001"));
    EXPECT_EQ(c.AgreeAmt(), 55000);
    EXPECT_EQ(c.Note(), QStringLiteral("정상승인"));
    EXPECT_EQ(c.KamaengNo(), QStringLiteral("123456789      "));
}

// Both notes are exactly 64 bytes. The first is 32 two-byte syllables; the second is 31 syllables,
// then "A", then one lone first byte of a two-byte character.
TEST(CardResponseImage, NotesFillingTheFieldOrEndingOnASplitCharacter) {
    const QString full = QString(32, QChar(0xB625));                        // 똥 x 32 = 64 bytes
    const QByteArray split = ko(QString(31, QChar(0xAC00)) + QStringLiteral("A")) + QByteArray("\xb0", 1);
    ASSERT_EQ(ko(full).size(), 64);
    ASSERT_EQ(split.size(), 64);
    EXPECT_EQ(card::readTrimmed(response("D1", "7001", ko(full)), card::response::Note), full);
    // The dangling byte at the end is dropped when read, and the text before it is kept.
    EXPECT_EQ(card::readTrimmed(response("D1", "7001", split), card::response::Note),
              QString(31, QChar(0xAC00)) + QStringLiteral("A"));
    // A note of invalid bytes reads as replacement characters, never crashes.
    const QString odd = card::readTrimmed(response("D1", "7001", QByteArray("\xff\x80\xc9", 3)), card::response::Note);
    // Each of the three bytes becomes one character.
    EXPECT_EQ(odd.size(), 3);
    EXPECT_EQ(odd.at(0), QChar(0xFFFD));
    // Writing a note cuts it before a character that would not fit.
    QByteArray r = card::responseTemplate();
    card::writeText(r, card::response::Note, QStringLiteral("A") + full);
    // "A" plus 32 syllables is 65 bytes, so the last syllable is left out: 1 + 62 bytes plus one
    // space fills the 64.
    EXPECT_EQ(card::fieldBytes(r, card::response::Note), "A" + ko(QString(31, QChar(0xB625))) + " ");
}

// A response is taken only at exactly 213 bytes and with the kind that matches the request: "D1"
// for an approval, "D2" for a cancellation. Otherwise the code becomes "DATA" with a fixed note.
TEST(CardResponseImage, AcceptResponseChecksLengthAndKind) {
    const QByteArray approval = response("D1", "0000", "OK");
    const QByteArray cancellation = response("D2", "0000", "OK");
    const struct {
        const char *name;
        QByteArray raw;
        bool approvalFlag;
        bool accepted;
    } cases[] = {
        {"approval answered D1", approval, true, true},
        {"cancellation answered D2", cancellation, false, true},
        {"approval answered D2", cancellation, true, false},
        {"cancellation answered D1", approval, false, false},
        {"one byte short", approval.left(212), true, false},
        {"one byte long", approval + " ", true, false},
        {"empty", QByteArray(), true, false},
    };
    for (const auto &tc : cases) {
        // A fresh object per case, so a rejected response cannot leave state for the next case.
        TKVCard c;
        c.setApproval(tc.approvalFlag);
        c.AcceptResponse(tc.raw);
        if (tc.accepted) {
            EXPECT_EQ(c.responseBytes(), tc.raw) << tc.name;
            EXPECT_EQ(c.ErrCode(), QStringLiteral("0000")) << tc.name;
        } else {
            EXPECT_EQ(c.ErrCode(), QStringLiteral("DATA")) << tc.name;
            EXPECT_EQ(c.Note(), QStringLiteral("수신 데이터에 이상이 있습니다.")) << tc.name;
        }
    }
}

TEST(CardResponseImage, TheCurrentResponseAgainChangesNothing) {
    TKVCard c;
    const QByteArray r = response("D1", "0000", "OK");
    c.AcceptResponse(r);
    c.setApproval(false);   // would be the wrong kind now
    // Identical bytes to those already held are a no-op, so the kind check that would now fail is
    // never reached.
    c.AcceptResponse(r);
    EXPECT_EQ(c.ErrCode(), QStringLiteral("0000"));
    EXPECT_EQ(c.responseBytes(), r);
}

TEST(CardResponseImage, ErrCodeSetterAndNumbers) {
    TKVCard c;
    c.setErrCode(QStringLiteral("    "));
    // An all-blank code puts the template's placeholder back.
    EXPECT_EQ(c.ErrCode(), QStringLiteral(">.<;"));
    c.setErrCode(QStringLiteral("12"));
    // A short code is padded on the right to four characters.
    EXPECT_EQ(c.ErrCode(), QStringLiteral("12  "));
    QByteArray r = card::responseTemplate();
    card::writeBytes(r, card::response::AgreeAmt, "12a45678");
    // Any non-digit makes the whole number 0, not a partial value.
    EXPECT_EQ(card::readNumber(r, card::response::AgreeAmt), 0);
    card::writeBytes(r, card::response::AgreeAmt, "        ");
    EXPECT_EQ(card::readNumber(r, card::response::AgreeAmt), 0);
    card::writeBytes(r, card::response::AgreeAmt, "  001200");
    // Leading spaces are allowed before the digits.
    EXPECT_EQ(card::readNumber(r, card::response::AgreeAmt), 1200);
    // A short message reads as empty fields, never out of bounds.
    EXPECT_EQ(card::readText(QByteArray("D1"), card::response::Note), QString());
    // A message too short or of stray bytes still decodes, with the amount read as 0.
    EXPECT_EQ(card::decodeResponse(QByteArray(40, '\x81')).agreeAmt, 0);
}

} // namespace card_message_test
