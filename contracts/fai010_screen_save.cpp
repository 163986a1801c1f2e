// "저장(F2)" of the banquet contract screen: what the screen shows is
// handed to the save's checks; a refusal shows its message and puts the
// focus where it points, changing nothing; a contract that passes is
// written in one transaction, and only after the commit does the screen
// take over the new number, approval date, level, save count and total.
#include "contracts/fai010_screen.h"

#include "app/excel_export.h"
#include "app/program_registry.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "contracts/contract_record.h"
#include "contracts/fai010_line_columns.h"
#include "db/db_log.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextCursor>

namespace contracts {

using fai010::LineKind;
using platform::Grid;

namespace fai010_screen_save_detail {

// A text field that takes at most `maxChars` characters: an edit by the
// user (a key, a paste, a drop) that would go past it is refused whole with
// a message, the text stays as it was and the field keeps the focus. Text
// set by the screen itself (a search) is not limited here.
class TextLimit : public QObject {
public:
    TextLimit(QWidget *field, int maxChars, const QString &caption)
        : QObject(field), m_field(field), m_max(maxChars), m_caption(caption) {
        // The field's refusals (a line break, a control character) name it so.
        platform::setFieldCaption(field, caption);
        if (auto *line = qobject_cast<QLineEdit *>(field)) {
            line->setMaxLength(32767);   // a paste is refused, not cut
            m_good = line->text();
            // The text the field holds now: a change told after the field
            // put an edit back (a refused line break) is not taken for good.
            connect(line, &QLineEdit::textChanged, this, [this, line] { changed(line->text(), line->cursorPosition()); });
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(field)) {
            m_good = plain->toPlainText();
            connect(plain, &QPlainTextEdit::textChanged, this,
                    [this, plain] { changed(plain->toPlainText(), plain->textCursor().position()); });
        }
    }

private:
    void changed(const QString &text, int cursor) {
        if (m_restoring)
            return;
        // A memo takes line breaks; no field takes NUL or another control
        // character (a one-line field no line break either).
        const bool memo = qobject_cast<QPlainTextEdit *>(m_field) != nullptr;
        const bool control = platform::hasControlCharacter(text, memo) && !platform::hasControlCharacter(m_good, memo);
        if ((text.size() <= m_max && !control) || !m_field->hasFocus()) {
            m_good = text;
            m_goodCursor = cursor;
            return;
        }
        m_restoring = true;
        if (auto *line = qobject_cast<QLineEdit *>(m_field)) {
            line->setText(m_good);
            line->setCursorPosition(qMin(m_goodCursor, int(m_good.size())));
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(m_field)) {
            plain->setPlainText(m_good);
            QTextCursor c = plain->textCursor();
            c.setPosition(qMin(m_goodCursor, int(m_good.size())));
            plain->setTextCursor(c);
        }
        m_restoring = false;
        platform::ErrorBox(control ? platform::controlCharacterRefusal(m_caption, memo)
                                   : QStringLiteral("%1 은(는) %2자까지 입력할 수 있습니다.").arg(m_caption).arg(m_max));
        m_field->setFocus(Qt::OtherFocusReason);
    }

    QWidget *m_field;
    int m_max;
    QString m_caption;
    QString m_good;
    int m_goodCursor = 0;
    bool m_restoring = false;
};

} // namespace fai010_screen_save_detail

void TfrmFAI010::applyInputLimits() {
    using fai010_screen_save_detail::TextLimit;
    // Header texts that refuse a longer edit, to the lengths of their columns
    // (the others stop typing at their length, set when they were made).
    for (const HeaderControl &field : m_header)
        if (field.decl->refuseLonger)
            new TextLimit(field.control, field.decl->maxChars, field.decl->caption);
    // The admission comment's length and caption are the profile's.
    new TextLimit(edt_cmb_Admit_Charge, m_profile.admitCommentChars,
                  m_profile.admitCommentItem >= 0 ? QStringLiteral("입장료결제") : QStringLiteral("외상상세"));
    new TextLimit(mem_Reference, 1200, QStringLiteral("행사참고자료"));
    for (LineKind kind : fai010::lineKinds()) {
        new TextLimit(sectionRemarks[int(kind)], fai010::lineKindSpec(kind).sectionRemarkLength,
                      QStringLiteral("%1 비고").arg(fai010::linePageCaption(kind).simplified()));
    }
    // Persons: whole numbers of at most four digits.
    for (platform::TwNumEdit *count : {edt_Adult_Cnt, edt_Child_Cnt}) {
        count->setAllowNegative(false);
        count->setMaxDigits(4);
    }
}

fai010::ShownContract TfrmFAI010::shownContract() const {
    fai010::ShownContract s;
    s.eventNo = shownEventNo();
    s.markedEventNo = m_drawnEventNo;
    auto &h = s.header;
    for (const HeaderControl &field : m_header)
        if (field.decl->has(fai010::HeaderField::Shown))
            h.insert(field.decl->column, headerValue(field));
    // The checkboxes are stored "F" (youth hostel tax-free) and "Y", unchecked NULL.
    h.insert(QStringLiteral("YUS_NOTAX"), chkYusNotax->isChecked() ? QStringLiteral("F") : QString());
    h.insert(QStringLiteral("RETURNAMT_YN"), chkReturnAmt->isChecked() ? QStringLiteral("Y") : QString());

    for (LineKind kind : fai010::lineKinds()) {
        const int k = int(kind);
        const Grid *g = lineGrids[k];
        for (int r = 0; r < g->rowCount(); ++r)
            s.lines[k].append(g->rowCells(r));
        s.sectionRemarks[k] = sectionRemarks[k]->text();
    }
    s.remarksInfo = mem_Reference->toPlainText();
    for (int r = 0; r < RealGrid1->rowCount(); ++r)
        s.attachments << RealGrid1->cell(r, 0);
    s.attachmentFileName = edt_File_Name->text();

    s.loadedVersion = m_loadedVersion;
    s.loadedConfirmDate = m_loadedConfirmDate;
    s.loadedCancelDate = msk_Cancel_Date_Back->value();
    s.loadedReviseMemo = mem_Remarks_1->toPlainText();

    s.seminarEditor.upjangCode = edt_Marketing_Upjang->text();
    s.seminarEditor.startDate = edt_Marketing_Use_Date->value();
    s.seminarEditor.menuCode = edt_Marketing_Menu->text();
    s.seminarEditor.startTime = edt_Marketing_Start_Time->value();
    s.seminarEditor.endTime = edt_Marketing_Use_Time->value();
    s.saveButtonEnabled = bbtSave->isEnabled() && !bbtSave->isHidden();
    s.profile = &m_profile;
    return s;
}

void TfrmFAI010::focusSaveRefusal(const fai010::SaveCheck &check) {
    using F = fai010::SaveFocus;
    QWidget *target = nullptr;
    switch (check.focus) {
    case F::None: return;
    case F::LineEditor: {
        Grid *g = lineGrid(check.lineKind);
        if (check.lineRow >= 0 && check.lineRow < g->rowCount())
            g->setCurrentRow(check.lineRow);
        pgc_Main->setCurrentIndex(int(check.lineKind) + 1);
        FocusEditorByHint(check.lineKind, check.editorHint);
        return;
    }
    case F::BlockCancelDate: target = edt_Block_CancelDate; break;
    case F::EnglishName: target = wedt_Cust_Buseo_Name; break;
    case F::ReviseMemo: target = mem_Remarks; break;
    case F::CreditDetails: target = edt_cmb_Admit_Charge; break;
    case F::GroupNo:
    case F::EventName:
    case F::ContractStaff:
    case F::FacingStaff:
        // A required header field: the one whose refusal it is.
        for (const HeaderControl &field : m_header)
            if (field.decl->requiredFocus == check.focus)
                target = field.control;
        break;
    }
    if (target && tabContract->isAncestorOf(target))
        pgc_Master->setCurrentIndex(0);
    focusLater(target);
}

void TfrmFAI010::bbtSaveClick() {
    SetStatusMessage(QString());
    // A finished contract is read-only: only Cancel and Close work on it.
    if (m_finished || isSearchMode())
        app::silentAbort();
    // A line field typed into and not left yet belongs to what is saved.
    commitFocusedField();
    if (m_unknownSave.outcomeUnknown && !settleUnknownSave())
        return;
    // A deposit of this contract that could not be told is read back first:
    // stored, the save goes on with the version it wrote.
    if (!settleDepositInDoubt(DepositAsked::NextSave))
        return;
    db::Connection &c = app::Db();
    fai010::SaveCheck check;
    try {
        check = fai010::checkSave(c, shownContract(), app::Running().LoginEmpNo);
    } catch (const db::DbError &e) {
        // The checks ask the database (the dates, the staff, the seminar
        // board): one that cannot is the database's failure, told as the
        // save's, and the screen keeps what was typed.
        qCWarning(db::dbLog()) << "the save's checks could not ask the database:" << e.message() << e.nativeCode();
        platform::ErrorBox(db::withReason(fai010::kSaveFailedMessage, e));
        return;
    }
    if (check.result == fai010::SaveCheck::Result::Silent)
        app::silentAbort();
    if (check.result == fai010::SaveCheck::Result::Refused) {
        platform::ErrorBox(check.message);
        focusSaveRefusal(check);
        return;
    }
    fai010::SaveResult result;
    {
        const app::WaitCursor wait;
        result = fai010::writeContract(c, check.plan);
    }
    if (!result.ok) {
        // A new contract that may be stored under the number it drew: the
        // next save reads that number back before anything else.
        if (result.outcomeUnknown && check.plan.shown.loadedVersion == 0) {
            m_unknownSave = result;
            m_unknownShownNo = check.plan.shown.eventNo;
        }
        // Nothing was written (or it cannot be told): the clerk's input
        // stays as it is shown.
        QWidget *focus = nullptr;
        platform::ErrorBox(refusalAsShown(result.message, &focus));
        if (focus) {
            if (tabContract->isAncestorOf(focus))
                pgc_Master->setCurrentIndex(0);
            focusLater(focus);
        }
        return;
    }
    applySaved(check.plan, result);
    // A new contract stored under another number than shown says which.
    platform::InfoBox(result.message);
}

bool TfrmFAI010::settleUnknownSave() {
    db::CommitOutcome outcome = db::CommitOutcome::Unknown;
    {
        const app::WaitCursor wait;
        outcome = fai010::readBack(app::Db(), m_unknownSave);
    }
    const fai010::SaveResult pending = m_unknownSave;
    switch (outcome) {
    case db::CommitOutcome::NotSaved:
        // Nothing was stored; its number is free again. This save goes on.
        qCInfo(db::dbLog()) << "the contract" << pending.eventNo << "was not stored; saved anew";
        forgetUnknownSave();
        return true;
    case db::CommitOutcome::Saved: {
        // Stored by the save that could not tell: it is shown as stored,
        // and nothing is saved a second time.
        forgetUnknownSave();
        const QString shown = m_unknownShownNo;
        wedt_Event_No->setText(pending.eventNo);
        searchContract(pending.eventNo);
        platform::InfoBox(pending.eventNo != shown ? fai010::savedUnderNumberMessage(shown, pending.eventNo)
                                                   : fai010::kSaveDoneMessage);
        return false;
    }
    case db::CommitOutcome::Unknown:
        break;
    }
    platform::ErrorBox(pending.message);
    return false;
}

QString TfrmFAI010::refusalAsShown(const QString &message, QWidget **focus) const {
    struct Field {
        QString param;
        QString caption;
        QWidget *widget;   // null: named, not focused
    };
    QList<Field> fields;
    for (const HeaderControl &field : m_header)
        if (!field.decl->caption.isEmpty())
            fields.append({field.decl->param(), field.decl->caption,
                           field.decl->has(fai010::HeaderField::Focused) ? field.control : nullptr});
    // The information page's memo and the sections' notes are written beside
    // the header, as "B" parameters.
    fields.append({QStringLiteral("BREMARKS_INFO"), QStringLiteral("행사참고자료"), mem_Reference});
    for (LineKind kind : fai010::lineKinds())
        fields.append({QStringLiteral("B%1_REMARKS").arg(QLatin1String(fai010::lineKindSpec(kind).section)),
                       fai010::lineKindSpec(kind).sectionRemarksCaption(), sectionRemarks[int(kind)]});
    static const QString kOf = QStringLiteral(" 의 ");
    QStringList lines = message.split(QStringLiteral("\r\n"));
    for (QString &line : lines) {
        const qsizetype at = line.indexOf(kOf);
        if (at <= 0)
            continue;
        const QString param = line.left(at);
        for (const Field &f : fields) {
            if (param.compare(f.param, Qt::CaseInsensitive) != 0)
                continue;
            line = f.caption + line.mid(at);
            if (focus && !*focus && f.widget && f.widget->isEnabled() && !f.widget->isHidden())
                *focus = f.widget;
            break;
        }
    }
    return lines.join(QStringLiteral("\r\n"));
}

void TfrmFAI010::applySaved(const fai010::SavePlan &plan, const fai010::SaveResult &result) {
    const bool renumbered = result.eventNo != shownEventNo();
    if (renumbered)
        wedt_Event_No->setText(result.eventNo);
    // The contract now open on this screen is the one under its new number.
    if (renumbered || plan.shown.loadedVersion == 0)
        MarkEventInUse(app::Db(), result.eventNo, QStringLiteral("I"));
    m_loadedVersion = result.version;
    msk_Confirm_Date->setValue(plan.confirmDate);
    {
        const QSignalBlocker block(Level_Approve);
        if (!Level_Approve->setCode(plan.levelCode))
            Level_Approve->setCurrentIndex(-1);
    }
    edt_Save_Cnt->setText(plan.saveCount);
    // The banner follows the level and approval as saved.
    showBannerAfterSearch();
    edt_Contract_Tot_Amt->setValue(result.contractTotal);
    edt_Remain_Amt->setValue(result.remainingAmount);
    // Each line shows the codes its procedure stored: a new or changed line
    // waits for its outlet again (보류), a withdrawn one is cancelled ("3").
    for (LineKind kind : fai010::lineKinds()) {
        Grid *g = lineGrid(kind);
        const int confirmCell = fai010::lineKindSpec(kind).confirmCell;
        for (int r = 0; r < g->rowCount(); ++r) {
            const fai010::LineCodes codes = fai010::lineCodes(lineRecord(kind, r));
            setLineField(kind, r, "STATUS_CODE", codes.status);
            setLineField(kind, r, "REVISE", codes.revise);
            g->setCell(r, confirmCell, fai010::confirmText(codes.confirm));
        }
        g->repaintCells();
    }
    // The overview shown holds copies of the lines.
    if (pgc_Main->currentIndex() == 0)
        pgc_MainChange(0);
    // The lines as written are the stored ones from now on.
    keepLoadedLines();
    keepShownAsLoaded();
}

void TfrmFAI010::bbt_AppendClick() {
    app::guardButton(bbt_Append);
    const QString refusal =
        fai010::attachmentSendRefusal(rdo_Choice->currentIndex() >= 0, edt_File_Name->text(), RealGrid1->rowCount());
    if (!refusal.isEmpty()) {
        platform::ErrorBox(refusal);
        return;
    }
    // With a file chosen and listed, the contract is saved with it.
    bbtSaveClick();
}

void TfrmFAI010::RealGrid1DblClick(int row) {
    if (row < 0 || row >= RealGrid1->rowCount())
        return;
    QStringList names;
    for (int r = 0; r < RealGrid1->rowCount(); ++r)
        names << RealGrid1->cell(r, 0);
    app::ProgramRegistry::instance().runForm(QStringLiteral("TfrmFAS012"), this,
                                             {{QStringLiteral("FileNames"), names},
                                              {QStringLiteral("CurrentRow"), row},
                                              {QStringLiteral("TransferType"), rdo_Choice->currentText()}});
}

} // namespace contracts
