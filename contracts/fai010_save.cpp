/*
 * Checks and writes the banquet contract save. checkSave runs the screen's refusals in order on a
 * copy of the shown contract and, when all pass, returns a SavePlan carrying the approval date,
 * level, save count, total and the six section codes. writeContract then applies that plan in one
 * transaction: the reference call, the event number, attachments, a total recheck including lines
 * the screen does not list, the header, the section notice, and every line through its kind's
 * procedure. The commit is checked against the header's version and update marks, so that readBack
 * can later settle a commit whose outcome was lost. shownFromDatabase builds the ShownContract
 * that both start from.
 */
#include "contracts/fai010_save.h"

#include "contracts/fai010_header.h"

#include "app/contract_total.h"
#include "app/module_routines.h"

#include "app/running_values.h"
#include "contracts/contract_record.h"
#include "contracts/fai010_line_columns.h"
#include "contracts/fai010_line_data.h"
#include "contracts/fai010_line_params.h"
#include "contracts/fai010_line_record.h"
#include "contracts/fai010_revision.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/db_log.h"
#include "db/dialect.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"

#include <QSet>

#include <array>
#include <stdexcept>

namespace contracts::fai010 {

namespace fai010_save_detail {

// Line separator joined into the refusal and result messages.
const QString kCrLf = QStringLiteral("\r\n");

// Used as the index into lines and sectionCodes, so LineKind values are taken as positions 0 to
// kLineKindCount-1.
int kindIndex(LineKind kind) { return static_cast<int>(kind); }

// A column beyond the row's end reads as an empty cell instead of indexing out of range.
QString cellOf(const QStringList &row, int column) { return column < row.size() ? row.at(column) : QString(); }

// A decimal text cut to its whole part ("12.7" -> "12").
QString wholeNumberText(const QString &text) {
    // Only the first dot counts: "12.7" gives "12", ".5" gives "", and text without a dot comes
    // back trimmed.
    const QString t = text.trimmed();
    const int dot = t.indexOf(QLatin1Char('.'));
    return dot < 0 ? t : t.left(dot);
}

// A refusal carries the message to show and the field to focus; its plan stays default.
SaveCheck refused(const QString &message, SaveFocus focus) {
    SaveCheck r;
    r.result = SaveCheck::Result::Refused;
    r.message = message;
    r.focus = focus;
    return r;
}

// LEVEL_CODE of the employee's own staff row (number followed by "00").
QString ownLevelCode(db::Connection &c, const QString &loginEmpNo) {
    db::Query q(c, QStringLiteral("SELECT LEVEL_CODE FROM AD010MS WHERE SALES_EMP_NO = :no"));
    // The login number is suffixed with "00" to reach the employee's own row. No row gives empty,
    // which matches neither level that checkSave tests.
    q.setParam(QStringLiteral("no"), loginEmpNo + QStringLiteral("00"));
    q.open();
    return q.eof() ? QString() : q.str(QStringLiteral("LEVEL_CODE"));
}

// Empty when the seminar room of the editor is confirmed on the board.
QString seminarBoardRefusal(db::Connection &c, const ShownContract &shown) {
    const SeminarEditorLine &e = shown.seminarEditor;
    const ContractProfile &profile = *shown.profile;
    // No board check when the editor's outlet is the profile's exempt outlet, when no start date
    // is set, or when the contract has a cancel date.
    if ((!profile.seminarExemptOutlet.isEmpty() && e.upjangCode == profile.seminarExemptOutlet) || e.startDate.isEmpty() ||
        !shown.value(QStringLiteral("CANCEL_DATE")).isEmpty())
        return QString();
    const SeminarBoard board = seminarBoard(c, e.startDate, e.upjangCode, e.menuCode, e.startTime, e.endTime);
    // Two distinct refusals, for a room not on the board and for a board status of "1". Each puts
    // the profile's seminar team on a second line.
    if (!board.found)
        return QStringLiteral("현재 해당 세미나실이 확정되어 있지 않습니다.") + kCrLf + profile.seminarTeam;
    if (board.status == QLatin1String("1"))
        return QStringLiteral("현재 세미나실이 확정되어 있지 않습니다.") + kCrLf + profile.seminarTeam;
    return QString();
}

void setCommon(db::StoredProc &p) {
    // Every procedure call gets the logged-in employee number and local IP through this helper.
    p.setParam(QStringLiteral("AU_EMP_NO"), app::Running().LoginEmpNo);
    p.setParam(QStringLiteral("AU_IP"), app::Running().LocalIp);
}

qint64 nextAttachmentSeq(db::Connection &c, const QString &eventNo) {
    db::Query q(c, QStringLiteral("SELECT MAX(KEY_SEQ) AS LAST_SEQ FROM FA100MS WHERE EVENT_NO = :e"));
    q.setParam(QStringLiteral("e"), eventNo);
    q.open();
    // The next key is the stored maximum plus one. It is re-read before every call, so it reflects
    // rows the previous call added in the same transaction.
    return q.int64(QStringLiteral("LAST_SEQ")) + 1;
}

void writeAttachments(db::Connection &c, const SavePlan &plan, const QString &eventNo) {
    // One call with AGUBUN "D" naming the screen's attachment file, then one "I" call per listed
    // name. Only AGUBUN, AKEY_SEQ and AFILE_NAME are set again for each later call.
    db::StoredProc p(c, QStringLiteral("PR_FAI010_100"));
    p.setParam(QStringLiteral("AGUBUN"), QStringLiteral("D"));
    p.setParam(QStringLiteral("AEVENT_NO"), eventNo);
    p.setParam(QStringLiteral("AKEY_SEQ"), QString::number(nextAttachmentSeq(c, eventNo)));
    p.setParam(QStringLiteral("AFILE_NAME"), plan.shown.attachmentFileName);
    setCommon(p);
    p.exec();
    for (const QString &name : plan.shown.attachments) {
        p.setParam(QStringLiteral("AGUBUN"), QStringLiteral("I"));
        p.setParam(QStringLiteral("AKEY_SEQ"), QString::number(nextAttachmentSeq(c, eventNo)));
        p.setParam(QStringLiteral("AFILE_NAME"), name);
        p.exec();
    }
}

// Returns OUT_MESSAGE.
QString writeHeader(db::Connection &c, const SavePlan &plan, const QString &eventNo, qint64 contractTotal) {
    const ShownContract &s = plan.shown;
    db::StoredProc p(c, QStringLiteral("PR_FA010MS_01"));
    p.setParam(QStringLiteral("AEVENT_NO"), eventNo);
    // A parameter the screen's profile does not send keeps what is stored.
    const QStringList &absent = s.profile->absentHeaderParams;
    // The fields the header declares sent as shown (contracts/fai010_header.cpp).
    // The deposit (PRE_ACCEPT_AMT) is not sent: the payment save writes it
    // and raises the version with it.
    for (const HeaderField &f : headerFields())
        if (f.has(HeaderField::SentAsShown) && !absent.contains(f.param()))
            p.setParam(f.param(), s.value(f.column));
    // Amounts are sent as whole-number text, for example "1500.50" becomes "1500".
    p.setParam(QStringLiteral("AADMIT_AMT"), wholeNumberText(s.value(QStringLiteral("ADMIT_AMT"))));
    p.setParam(QStringLiteral("ATOT_ADMIT_AMT"), wholeNumberText(s.value(QStringLiteral("TOT_ADMIT_AMT"))));
    // The total passed in by writeContract, which already includes stored lines the screen does
    // not list.
    p.setParam(QStringLiteral("ACONTRACT_TOT_AMT"), QString::number(contractTotal));
    p.setParam(QStringLiteral("ACONFIRM_DATE"), plan.confirmDate);
    // The change date comes from the database clock, not the client's, in yyyyMMdd form.
    p.setParam(QStringLiteral("ACHANGE_DATE"), db::dialect::databaseNow(c).toString(QStringLiteral("yyyyMMdd")));
    p.setParam(QStringLiteral("AREMARKS"), s.value(QStringLiteral("REMARKS")).trimmed());
    p.setParam(QStringLiteral("ALEVEL_APPROVE"), plan.levelCode);
    p.setParam(QStringLiteral("ASAVE_CNT"), plan.saveCount);
    if (!absent.contains(QStringLiteral("APOINT_CHK")))
        p.setParam(QStringLiteral("APOINT_CHK"), QString());
    setCommon(p);
    // Three parameters per section, named from the kind's section text: B<section>_REVISE gets the
    // plan's code, B<section>_HISTORY is sent empty, and B<section>_REMARKS gets the shown
    // remarks.
    for (int i = 0; i < kLineKindCount; ++i) {
        const QString section = QLatin1String(lineKindSpec(lineKinds()[i]).section);
        p.setParam(QStringLiteral("B%1_REVISE").arg(section), plan.sectionCodes[i]);
        p.setParam(QStringLiteral("B%1_HISTORY").arg(section), QString());
        p.setParam(QStringLiteral("B%1_REMARKS").arg(section), s.sectionRemarks[i]);
    }
    p.setParam(QStringLiteral("BREMARKS_INFO"), s.remarksInfo);
    // A contract not stored yet (version 0 or below) sends an empty row version.
    p.setParam(QStringLiteral("AROW_VERSION"), s.loadedVersion > 0 ? QString::number(s.loadedVersion) : QString());
    p.exec();
    // A non-empty OUT_MESSAGE is a refusal, and writeContract rolls back and shows it.
    return p.outputText(QStringLiteral("OUT_MESSAGE"));
}

void writeLine(db::StoredProc &p, const LineRecord &line, const SavePlan &plan, const QString &eventNo) {
    const LineCodes codes = lineCodes(line);
    // The same statement is reused for every line of a kind, so clearing first keeps the previous
    // line's values from leaking into this call.
    p.clearParams();
    p.setParam(QStringLiteral("AEVENT_NO"), eventNo);
    p.setParam(QStringLiteral("AKEY_SEQ"), line.seq());
    p.setParam(QStringLiteral("ASTATUS_CODE"), codes.status);
    p.setParam(QStringLiteral("ACONFIRM"), codes.confirm);
    p.setParam(QStringLiteral("AREVISE"), codes.revise);
    setCommon(p);
    // The line's own fields are bound by setLineParams, with the event name, the plan's approval
    // date and the profile's point flags as shared values.
    setLineParams(p, line,
                  {plan.shown.value(QStringLiteral("EVENT_NAME")), plan.confirmDate,
                   plan.shown.profile->linePointFlags});
    p.exec();
}

// The stored lines in use that the plan does not write (the screen does not
// list a line whose hotel, room type, outlet, menu or golf code is missing
// from its master): they stay in the tables as they are and count for the
// contract total. One statement for the six kinds.
bool unlistedLinesTotal(db::Connection &c, const SavePlan &plan, const QString &eventNo, qint64 *total) {
    *total = 0;
    if (plan.shown.loadedVersion <= 0)
        return true;   // a contract not stored yet has no stored lines
    // Listed seqs per kind; a seq that is no number is stored as 0 by toLongLong.
    std::array<QSet<qint64>, kLineKindCount> listed;
    for (int k = 0; k < kLineKindCount; ++k)
        for (const LineRecord &line : plan.shown.lineRecordsOf(lineKinds()[k]))
            listed[k].insert(line.seq().trimmed().toLongLong());
    // The stored lines by the contract's one rule (app/contract_total.h),
    // whose kinds are in the order of LineKind.
    try {
        for (const app::contract::Line &line : app::contract::linesInUse(c, eventNo)) {
            const int k = static_cast<int>(line.kind);
            // Skips kinds beyond the screen's and lines the screen lists, since the plan's own
            // total already counts those.
            if (k >= kLineKindCount || listed[k].contains(line.keySeq))
                continue;
            // A false return is read by the caller as a total too large.
            if (!checked::add(*total, line.amount, total))
                return false;
        }
    } catch (const std::overflow_error &) {
        return false;
    }
    return true;
}

// The caption of a kind's date field.
QString lineDateTitle(LineKind kind) {
    // Caption of the first Date column; a kind without one gives empty.
    for (const app::LineColumnSpec &column : lineKindSpec(kind).columns)
        if (column.type == app::CellType::Date)
            return QString::fromUtf8(column.title);
    return QString();
}

QString lineProcedure(LineKind kind) { return QString::fromLatin1(lineKindSpec(kind).procedure); }

} // namespace fai010_save_detail

using namespace fai010_save_detail;

// Unlike roomGuestTypeCode, the text is not trimmed and unknown text gives empty instead of a
// default.
QString menuGuestTypeOf(const QString &text) {
    if (text == QStringLiteral("일반"))
        return QStringLiteral("310");
    if (text == QStringLiteral("패키지"))
        return QStringLiteral("703");
    if (text == QStringLiteral("가이드"))
        return QStringLiteral("900");
    return QString();
}

LineCodes lineCodes(LineKind kind, const QStringList &row) { return lineCodes(LineRecord::fromRow(kind, row)); }

LineCodes lineCodes(const LineRecord &line) {
    LineCodes codes;
    codes.status = line.use();
    // An empty use cell is sent as "Y".
    if (codes.status.isEmpty())
        codes.status = QStringLiteral("Y");
    // Taken from sentLineRevise, so a line not in use always sends "3".
    codes.revise = sentLineRevise(line);
    const QString confirm = line.answer();
    // The answer as shown ("승인", "거부", "보류"); a golf line handed over
    // with its stored code is read the same way.
    if (confirm == QLatin1String("1") || confirm == QLatin1String("2"))
        codes.confirm = confirm;
    else if (confirm == QStringLiteral("승인"))
        codes.confirm = QStringLiteral("1");
    else if (confirm == QStringLiteral("거부"))
        codes.confirm = QStringLiteral("2");
    else
        codes.confirm = QStringLiteral("3");
    // A line sent as new or changed always goes with answer "3". For example, answer "승인" with
    // revise "2" sends confirm "3".
    if (codes.revise == QLatin1String("1") || codes.revise == QLatin1String("2"))
        codes.confirm = QStringLiteral("3");
    return codes;
}

// The inverse of the answer mapping in lineCodes; any other code gives empty.
QString confirmText(const QString &code) {
    if (code == QLatin1String("1"))
        return QStringLiteral("승인");
    if (code == QLatin1String("2"))
        return QStringLiteral("거부");
    if (code == QLatin1String("3"))
        return QStringLiteral("보류");
    return QString();
}

int requiredLineCells(LineKind kind) { return lineKindSpec(kind).requiredCells; }

// Kinds are walked in lineKinds() order and rows in grid order, checking only the first
// requiredCells columns. The cell is not trimmed, so a blank-only cell counts as filled.
MissingCell firstMissingLineCell(const ShownContract &shown) {
    for (LineKind kind : lineKinds()) {
        const QList<LineRecord> lines = shown.lineRecordsOf(kind);
        for (int r = 0; r < lines.size(); ++r)
            for (int i = 0; i < requiredLineCells(kind); ++i)
                if (lines[r].at(i).isEmpty())
                    return {true, kind, r, QString::fromUtf8(lineKindSpec(kind).columns.at(i).title)};
    }
    return {};
}

MissingCell firstInvalidLineDate(db::Connection &c, const ShownContract &shown) {
    // The lines of a contract share a few dates: each is asked of the
    // database once, not once per line.
    QHash<QString, bool> asked;
    for (LineKind kind : lineKinds()) {
        const QList<LineRecord> lines = shown.lineRecordsOf(kind);
        for (int r = 0; r < lines.size(); ++r) {
            const QString date = lines[r].date();
            // Any length other than 8 fails without a query, and only 8-character dates are asked
            // of the database.
            bool valid = date.size() == 8;
            if (valid) {
                auto it = asked.constFind(date);
                if (it == asked.cend())
                    it = asked.insert(date, app::IsValidDateDb(c, date));
                valid = it.value();
            }
            // A bad date is reported with the kind's date caption, which is empty for a kind
            // without a Date column.
            if (!valid)
                return {true, kind, r, lineDateTitle(kind)};
        }
    }
    return {};
}

// Adds each kind's sumInUse with checked addition. An overflow inside a kind or across kinds stops
// the loop, sets *fits to false and returns 0. fits may be null.
qint64 contractTotalOf(const ShownContract &shown, bool *fits) {
    qint64 total = 0;
    bool ok = true;
    for (LineKind kind : lineKinds()) {
        bool kindFits = true;
        const qint64 sum = sumInUse(shown.lineRecordsOf(kind), &kindFits);
        if (!kindFits || !checked::add(total, sum, &total)) {
            ok = false;
            total = 0;
            break;
        }
    }
    if (fits)
        *fits = ok;
    return total;
}

QList<LineRecord> ShownContract::lineRecordsOf(LineKind kind) const {
    return lineRecords(kind, lines[static_cast<int>(kind)]);
}

SaveCheck checkSave(db::Connection &c, const ShownContract &shown, const QString &loginEmpNo) {
    SavePlan plan;
    // The plan works on a copy; the approval date, level and save count changed below never reach
    // `shown`.
    plan.shown = shown;
    plan.confirmDate = shown.value(QStringLiteral("CONFIRM_DATE"));
    // A level the list does not show (none chosen) stays empty until the
    // checks are passed and is then sent as "002".
    const QString shownLevel = shown.value(QStringLiteral("LEVEL_APPROVE")).trimmed();
    // normalizeLevel runs only on non-empty text, so an empty level stays empty until the default
    // below.
    plan.levelCode = shownLevel.isEmpty() ? QString() : normalizeLevel(shownLevel);
    plan.saveCount = shown.value(QStringLiteral("SAVE_CNT"));
    const QString dateFrom = shown.value(QStringLiteral("DATE_FROM"));
    const ContractProfile &profile = *shown.profile;

    // The room block must be cancelled before the event.
    if (profile.roomBlockSaveCheck && plan.levelCode == kLevelRoomBlock &&
        !(shown.value(QStringLiteral("BLOCK_CANCELDATE")) < dateFrom))
        return refused(QStringLiteral("블럭지정시 블럭취소일자는 행사일자보다 작게 입력해야합니다."), SaveFocus::BlockCancelDate);
    if (profile.englishNameRequired && shown.value(QStringLiteral("CUST_BUSEO_NAME")).trimmed().isEmpty())
        return refused(QStringLiteral("연회영문명을 입력하지 않았습니다.") + kCrLf + QStringLiteral("확인하시기 바랍니다."),
                       SaveFocus::EnglishName);

    const bool confirmedWhenLoaded = !shown.loadedConfirmDate.isEmpty();
    // Only a contract approved when loaded, saved by an employee whose code is not privileged,
    // meets the freeze and re-approval rules.
    if (confirmedWhenLoaded && !isPrivilegedCode(staffRowOf(c, loginEmpNo).salesEmpCode)) {
        if (!IsOutsideFreeze(c, dateFrom))
            return refused(QStringLiteral("행사일자 2일전에는 수정할수 없습니다.") + kCrLf + profile.freezeTeam,
                           SaveFocus::None);
        if (profile.reapprovalFallback && !plan.confirmDate.isEmpty()) {
            // Saving an approved contract sends it back into approval.
            const QString level = ownLevelCode(c, loginEmpNo);
            // Own level "003" moves to "005" and "002" to "006", each clearing the approval date.
            // Any other level keeps both unchanged.
            if (level == QLatin1String("003")) {
                plan.confirmDate.clear();
                plan.levelCode = QStringLiteral("005");
            } else if (level == QLatin1String("002")) {
                plan.confirmDate.clear();
                plan.levelCode = QStringLiteral("006");
            }
        }
    }
    const QString board = seminarBoardRefusal(c, shown);
    if (!board.isEmpty())
        return refused(board, SaveFocus::None);

    // The refusals above still run and can show a message; only past this point does a disabled
    // save button end the check without one.
    if (!shown.saveButtonEnabled) {
        SaveCheck silent;
        silent.result = SaveCheck::Result::Silent;
        return silent;
    }

    // Runs after a possible re-approval cleared the date, so only a save that stays approved
    // raises the count. For example, "4" becomes "5", and empty or non-number text becomes "1".
    if (!plan.confirmDate.isEmpty())
        plan.saveCount = QString::number(plan.saveCount.trimmed().toLongLong() + 1);
    // With an approved load and a non-empty count, REMARKS must differ from the memo read at load.
    if (confirmedWhenLoaded && !plan.saveCount.isEmpty() && shown.value(QStringLiteral("REMARKS")) == shown.loadedReviseMemo)
        return refused(QStringLiteral("리바이스건을 입력해 주세요"), SaveFocus::ReviseMemo);
    if (profile.creditDetailsRequired && shown.value(QStringLiteral("CHARGE_CODE")) == kChargeCredit &&
        shown.value(QStringLiteral("ADMIT_PAY_CODE_COMMANT")).trimmed().isEmpty())
        return refused(QStringLiteral("외상 상세내역을 입력해 주세요."), SaveFocus::CreditDetails);

    const MissingCell missing = firstMissingLineCell(shown);
    if (missing.missing) {
        SaveCheck r = refused(missing.columnTitle + QStringLiteral(" 의 입력이 누락됐습니다."), SaveFocus::LineEditor);
        r.lineKind = missing.kind;
        r.lineRow = missing.row;
        r.editorHint = missing.columnTitle;
        return r;
    }
    // A line date the database does not accept never reaches the tables.
    const MissingCell badDate = firstInvalidLineDate(c, shown);
    if (badDate.missing) {
        SaveCheck r = refused(QStringLiteral("일자가 잘못되었습니다."), SaveFocus::LineEditor);
        r.lineKind = badDate.kind;
        r.lineRow = badDate.row;
        r.editorHint = badDate.columnTitle;
        return r;
    }

    bool totalFits = true;
    plan.contractTotal = contractTotalOf(shown, &totalFits);
    // The remaining amount is the total minus the deposit; a deposit that is no number reads as 0.
    if (!totalFits ||
        !checked::subtract(plan.contractTotal, shown.value(QStringLiteral("PRE_ACCEPT_AMT")).trimmed().toLongLong(),
                         &plan.remainingAmount))
        return refused(kTotalTooLargeMessage, SaveFocus::None);

    // The header's required fields, in the order it declares them.
    for (const HeaderField &f : headerFields())
        if (!f.requiredMessage.isEmpty() && shown.value(f.column).isEmpty())
            return refused(f.requiredMessage, f.requiredFocus);

    if (plan.levelCode.isEmpty())
        plan.levelCode = QStringLiteral("002");   // no level chosen: asks the manager's approval
    // Built from the plan after the changes above. A contract sent back into approval has no
    // approval date, so its sections come out empty unless it is being cancelled.
    const SectionReviseState state{shown.loadedConfirmDate, plan.confirmDate, shown.loadedCancelDate,
                                   shown.value(QStringLiteral("CANCEL_DATE")), plan.saveCount};
    for (LineKind kind : lineKinds())
        plan.sectionCodes[kindIndex(kind)] = sectionReviseCode(shown.lineRecordsOf(kind), state);
    SaveCheck ok;
    ok.plan = plan;
    return ok;
}

SaveResult writeContract(db::Connection &c, const SavePlan &plan) {
    SaveResult result;
    db::StoredRow stored;
    try {
        // Everything below runs in this transaction, and each early return rolls it back
        // explicitly before returning.
        db::Transaction tx(c, true);
        const ContractProfile &profile = *plan.shown.profile;
        // The reference lines' call, sent without a row state.
        if (profile.referenceCall) {
            db::StoredProc ref(c, QStringLiteral("PR_FA018MS_02"));
            ref.setParam(QStringLiteral("AEVENT_NO"), plan.shown.eventNo);
            setCommon(ref);
            ref.setParam(QStringLiteral("ASEQ_NO"), QString());
            ref.setParam(QStringLiteral("AORDER_CONTENTS"), QString());
            ref.setParam(QStringLiteral("AEDITSTATUS"), QString());
            ref.exec();
        }
        // A contract not stored yet gets its number now, under the lock: the
        // number drawn and marked for it while it is free, else the next.
        const QString eventNo = plan.shown.loadedVersion > 0
                                    ? plan.shown.eventNo
                                    : EventNoForNewContract(c, plan.shown.eventNo, plan.shown.markedEventNo);
        writeAttachments(c, plan, eventNo);
        // The total counts every stored line in use, listed or not.
        qint64 unlisted = 0, total = 0, remaining = 0;
        // The recheck with unlisted lines can overflow where checkSave's did not; the save is then
        // rolled back with the same message.
        if (!unlistedLinesTotal(c, plan, eventNo, &unlisted) || !checked::add(plan.contractTotal, unlisted, &total) ||
            !checked::subtract(total, plan.shown.value(QStringLiteral("PRE_ACCEPT_AMT")).trimmed().toLongLong(), &remaining)) {
            tx.rollback();
            result.message = kTotalTooLargeMessage;
            return result;
        }
        // A cancel of a stored contract is refused by the header's procedure
        // while the group owes money on the banquet (read under the event's
        // lock, the lock its payments and charges wait for).
        const QString refusal = writeHeader(c, plan, eventNo, total);
        if (!refusal.isEmpty()) {
            tx.rollback();
            result.message = refusal;
            return result;
        }
        // The notice runs before the lines are written, inside the same transaction.
        if (needsSectionNotice(QStringList(plan.sectionCodes.cbegin(), plan.sectionCodes.cend())))
            notifySectionChange(c, eventNo);
        for (LineKind kind : lineKinds()) {
            // One statement per kind, reused for each of its lines (writeLine clears it every
            // time).
            db::StoredProc p(c, lineProcedure(kind));
            for (const LineRecord &line : plan.shown.lineRecordsOf(kind))
                writeLine(p, line, plan, eventNo);
        }
        // Read after every write, this is the version the commit check expects to find.
        result.version = ContractVersion(c, eventNo);
        // A COMMIT that may have written is told by the header's version:
        // the one read just now is the save stored, the loaded one (none for
        // a new contract) is nothing stored.
        stored.table = QStringLiteral("FA010MS");
        stored.keyColumns = QStringList{QStringLiteral("EVENT_NO")};
        stored.key = QVariantList{eventNo};
        stored.expected = result.version;
        stored.before = plan.shown.loadedVersion;
        stored.what = QStringLiteral("연회번호 %1의 계약").arg(eventNo);
        stored.sameColumns = QStringList{QStringLiteral("U_EMP_NO"), QStringLiteral("U_IP"), QStringLiteral("U_DATE")};
        {
            // The header's update marks as this transaction left them are stored with the check,
            // so a later read back compares them along with the version.
            db::Query marks(c, QStringLiteral("SELECT U_EMP_NO, U_IP, U_DATE FROM FA010MS WHERE EVENT_NO = :e"));
            marks.setParam(QStringLiteral("e"), eventNo);
            marks.open();
            for (const QString &column : std::as_const(stored.sameColumns))
                stored.sameValues << marks.str(column);
        }
        tx.commit(db::checkStoredRow(stored));
        result.ok = true;
        result.message = kSaveDoneMessage;
        result.eventNo = eventNo;
        result.renumbered = eventNo != plan.shown.eventNo;
        // A renumbered save replaces the done message with one naming both numbers.
        if (result.renumbered)
            result.message = savedUnderNumberMessage(plan.shown.eventNo, eventNo);
        result.contractTotal = total;
        result.remainingAmount = remaining;
    } catch (const db::CommitOutcomeUnknown &e) {
        // The result is reset so that ok stays false. It keeps only what readBack needs: the event
        // number from the check's key, the expected version, and the row check itself.
        result = SaveResult();
        result.outcomeUnknown = true;
        result.message = e.message();
        result.detail = e.cause();
        // The number it may be stored under, and how to tell.
        result.eventNo = stored.key.value(0).toString();
        result.version = stored.expected;
        result.readBack = stored;
    } catch (const db::DbError &e) {
        // Any other database error also resets the result, so ok is false and no event number is
        // returned.
        result = SaveResult();
        result.message = db::withReason(kSaveFailedMessage, e);
        result.detail = e.message();
    }
    return result;
}

db::CommitOutcome readBack(db::Connection &c, const SaveResult &unknown) {
    // Gives Unknown when the result is not an unknown outcome or carries no row to check. It
    // reconnects first, and a failure while reading is logged and again gives Unknown.
    if (!unknown.outcomeUnknown || unknown.readBack.table.isEmpty())
        return db::CommitOutcome::Unknown;
    try {
        c.ensureConnected();
        return db::checkStoredRow(unknown.readBack).stored(c);
    } catch (const db::DbError &e) {
        qCWarning(db::dbLog()) << "the contract" << unknown.eventNo << "could not be read back:" << e.message();
        return db::CommitOutcome::Unknown;
    }
}

ShownContract shownFromDatabase(db::Connection &c, const QString &eventNo) {
    ShownContract s;
    s.eventNo = eventNo;
    const ContractHeader h = loadHeader(c, eventNo);
    s.header = h.values;
    // Each section's remarks come from the header column <section>_REMARKS.
    for (int i = 0; i < kLineKindCount; ++i)
        s.sectionRemarks[i] =
            h.value(QStringLiteral("%1_REMARKS").arg(QLatin1String(lineKindSpec(lineKinds()[i]).section)));
    s.remarksInfo = h.value(QStringLiteral("REMARKS_INFO"));
    for (LineKind kind : lineKinds())
        s.lines[kindIndex(kind)] = loadLines(c, kind, eventNo);
    s.attachments = loadAttachmentNames(c, eventNo);
    // The loaded version and the dates and memo below are the values that checkSave and
    // writeContract compare the edited contract against.
    s.loadedVersion = ContractVersion(c, eventNo);
    s.loadedConfirmDate = h.value(QStringLiteral("CONFIRM_DATE"));
    s.loadedCancelDate = h.value(QStringLiteral("CANCEL_DATE"));
    s.loadedReviseMemo = h.value(QStringLiteral("REMARKS"));
    return s;
}

QString savedUnderNumberMessage(const QString &shownNo, const QString &storedNo) {
    return kSaveDoneMessage + kCrLf + QStringLiteral("연회번호 %1 대신 %2 번으로 저장했습니다.").arg(shownNo, storedNo);
}

QString attachmentSendRefusal(bool transferTypeChosen, const QString &fileName, int attachmentRows) {
    // The transfer type is checked first, then that a file name is set and at least one attachment
    // row exists.
    if (!transferTypeChosen)
        return QStringLiteral("전송타입을 선택해 주세요");
    if (fileName.isEmpty() || attachmentRows == 0)
        return QStringLiteral("전송할 파일이 없습니다.");
    return QString();
}

} // namespace contracts::fai010
