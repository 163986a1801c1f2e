#pragma once
// The save of the banquet contract screen TfrmFAI010 ("저장(F2)").
//
// ShownContract describes what the screen shows; checkSave() runs the checks
// in their order on it and works out what would be written (the approval
// date and level after a re-approval, the raised save count, the contract
// total, the section codes) without touching the screen or the database.
// writeContract() then writes that plan in one transaction begun with the
// write lock: the reference call, the number of a new contract, the
// attachments, the header with its section texts, the section notice and
// every line. A refusal of a procedure or a database error rolls back
// everything; a contract changed by another workstation since it was loaded
// is refused by the header's version check.
#include "contracts/contract_profile.h"
#include "contracts/fai010_contract_data.h"
#include "contracts/fai010_line_record.h"
#include "db/connection.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace db {
class Connection;
}

namespace contracts::fai010 {

// The seminar line shown in the seminar editor (tested against the board).
struct SeminarEditorLine {
    QString upjangCode;
    QString startDate;   // "YYYYMMDD"
    QString menuCode;
    QString startTime;   // "HHMM"
    QString endTime;
};

struct ShownContract {
    QString eventNo;
    // The number the screen drew ("신규", or on showing) and marked for a new
    // contract; a new contract is stored under it while it is free.
    QString markedEventNo;
    // Header fields as shown, by FA010MS column name (the names of the header
    // procedure's parameters without "A"): codes as stored ("00" and a
    // position for the pay lists), dates "YYYYMMDD", amounts and counts as
    // decimal text. CUST_BUSEO_NAME is the English event name,
    // ADMIT_PAY_CODE_COMMANT the credit details, REMARKS the REVISE memo.
    QHash<QString, QString> header;
    QString value(const QString &column) const { return header.value(column); }

    // The six line grids, in lineKinds() order, each row in its grid's
    // column order (fai010_line_columns.h), as the grids hold them; the
    // checks and the writing read them as line records.
    std::array<QList<QStringList>, kLineKindCount> lines;
    QList<LineRecord> lineRecordsOf(LineKind kind) const;
    std::array<QString, kLineKindCount> sectionRemarks;
    QString remarksInfo;            // the reference memo
    QStringList attachments;        // the attachment list, in order
    QString attachmentFileName;     // the hidden file-name field

    // Read by the last search: the version to send back (0: not stored), the
    // approval date, cancel date and REVISE memo as loaded.
    qint64 loadedVersion = 0;
    QString loadedConfirmDate;
    QString loadedCancelDate;
    QString loadedReviseMemo;

    SeminarEditorLine seminarEditor;
    bool saveButtonEnabled = true;  // the Save guard
    // The screen's profile: which checks run and what the save sends.
    const ContractProfile *profile = &contractProfile();
};

// Where a refused check puts the focus.
enum class SaveFocus {
    None,
    BlockCancelDate,
    EnglishName,
    ReviseMemo,
    CreditDetails,
    LineEditor,      // lineKind's page, the editor field whose hint is editorHint
    GroupNo,
    EventName,
    ContractStaff,
    FacingStaff,
};

// What the save would write, worked out from the shown contract.
struct SavePlan {
    ShownContract shown;
    QString confirmDate;                 // after a re-approval: empty
    QString levelCode;                   // "001" .. "008"
    QString saveCount;
    qint64 contractTotal = 0;
    qint64 remainingAmount = 0;          // total - deposit
    std::array<QString, kLineKindCount> sectionCodes;
};

struct SaveCheck {
    enum class Result { Ready, Refused, Silent };
    Result result = Result::Ready;
    QString message;                     // Refused: the error box's text
    SaveFocus focus = SaveFocus::None;
    LineKind lineKind = LineKind::Rooms;
    int lineRow = -1;                    // LineEditor: the row of the refused cell
    QString editorHint;
    SavePlan plan;                       // Ready: what writeContract writes
    bool ready() const { return result == Result::Ready; }
};

// The checks in their order. Reads the employee's staff row, the database's
// clock and the seminar board; writes nothing.
SaveCheck checkSave(db::Connection &c, const ShownContract &shown, const QString &loginEmpNo);

// The pure parts, for the screen and the tests.
// The first empty required cell of the line grids; empty when all complete.
struct MissingCell {
    bool missing = false;
    LineKind kind = LineKind::Rooms;
    int row = -1;
    QString columnTitle;
};
MissingCell firstMissingLineCell(const ShownContract &shown);
// The first line whose date is no date the database accepts.
MissingCell firstInvalidLineDate(db::Connection &c, const ShownContract &shown);
int requiredLineCells(LineKind kind);
// The sum of the shown lines in use; `fits` false when it does not fit 64 bits.
qint64 contractTotalOf(const ShownContract &shown, bool *fits = nullptr);
// The codes a line is sent with.
struct LineCodes {
    QString status;
    QString confirm;
    QString revise;
};
LineCodes lineCodes(LineKind kind, const QStringList &row);
LineCodes lineCodes(const LineRecord &line);
// The outlet's answer as the line grids show a stored CONFIRM code: "1"
// "승인", "2" "거부", "3" "보류"; any other code empty.
QString confirmText(const QString &code);
// "일반" -> "310", "패키지" -> "703", "가이드" -> "900", else empty.
QString menuGuestTypeOf(const QString &text);

// ---------------------------------------------------------------- writing

struct SaveResult {
    bool ok = false;
    // The COMMIT failed in a way that may have stored the contract and the
    // check could not tell (message: "저장 여부를 확인하지 못했습니다" and the
    // contract to look at).
    bool outcomeUnknown = false;
    // With outcomeUnknown: the check that reads the header back (the number
    // the save drew and the version and marks it wrote), for the screen to
    // run again later (readBack()).
    db::StoredRow readBack;
    QString message;        // ok: the success text; else the error box's text
    QString detail;         // the database's own message of a failure
    QString eventNo;        // the number the contract is stored under
    bool renumbered = false; // a new contract stored under another number than shown
    qint64 version = 0;     // its stored version after the commit
    // The stored total: the lines written and the stored lines in use that
    // the screen does not list (their masters are missing), and the
    // remaining amount (total - deposit).
    qint64 contractTotal = 0;
    qint64 remainingAmount = 0;
};

// Reads back the header a save of unknown outcome wrote (its readBack):
// Saved, NotSaved, or Unknown when it cannot be read or shows something else.
db::CommitOutcome readBack(db::Connection &c, const SaveResult &unknown);

inline const QString kSaveDoneMessage = QStringLiteral("자료를 정상적으로 저장했습니다.");
inline const QString kSaveFailedMessage = QStringLiteral("자료를 저장하지 못했습니다");
// The success text of a new contract stored under another number than the
// one shown (the shown one was taken meanwhile, or was never drawn for it).
QString savedUnderNumberMessage(const QString &shownNo, const QString &storedNo);
inline const QString kTotalTooLargeMessage = QStringLiteral("계약 총액이 너무 큽니다. 금액을 확인하세요.");

// Writes the plan in one transaction (AU_EMP_NO / AU_IP from the running
// values). Never throws a database error: a failure is rolled back and
// reported in the result (OUT_MESSAGE as it comes, else kSaveFailedMessage).
// A save that cancels a stored contract is refused while the group owes
// money on it (PR_FA010MS_01: db::cancelOwedText, under the event's lock),
// whatever the screen showed.
SaveResult writeContract(db::Connection &c, const SavePlan &plan);

// The contract as a search shows it (header, lines, attachments, loaded
// values), for a save without the screen.
ShownContract shownFromDatabase(db::Connection &c, const QString &eventNo);

// "저장" beside the attachment list: the error text it shows ("전송타입을
// 선택해 주세요" without a transfer type, "전송할 파일이 없습니다." without a
// file to send or without rows).
QString attachmentSendRefusal(bool transferTypeChosen, const QString &fileName, int attachmentRows);

} // namespace contracts::fai010
