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
        if (auto *line = qobject_cast<QLineEdit *>(field)) {
            line->setMaxLength(32767);   // a paste is refused, not cut
            m_good = line->text();
            connect(line, &QLineEdit::textChanged, this, [this, line](const QString &t) { changed(t, line->cursorPosition()); });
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
        if (text.size() <= m_max || !m_field->hasFocus()) {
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
        platform::ErrorBox(QStringLiteral("%1 은(는) %2자까지 입력할 수 있습니다.").arg(m_caption).arg(m_max));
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
    // Header texts, to the lengths of their columns.
    const struct {
        QWidget *field;
        int maxChars;
        const char *caption;
    } texts[] = {
        {wedt_Event_Name, 30, "연회명"},
        {wedt_Cust_Buseo_Name, 30, "연회영문명"},
        {wedt_Cust_Emp_Name, 20, "고객명"},
        {wedt_Cust_Fax_No, 20, "FAX"},
        {edt_cmb_Admit_Charge, m_profile.admitCommentChars,
         m_profile.admitCommentItem >= 0 ? "입장료결제" : "외상상세"},
        {mem_Reference, 1200, "행사참고자료"},
        {mem_Remarks, 2000, "REVISE"},
    };
    for (const auto &t : texts)
        new TextLimit(t.field, t.maxChars, QString::fromUtf8(t.caption));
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
    auto put = [&h](const char *column, const QString &value) { h.insert(QString::fromLatin1(column), value); };
    put("EVENT_NAME", wedt_Event_Name->text());
    put("EVENT_CODE", wedt_Event_Gubun->text());
    put("AREA_CODE", wedt_Area_Gubun->text());
    put("MARKET_CODE", wedt_Market_Gubun->text());
    put("MEMBER_NO", wedt_Member_No->text());
    put("DATE_FROM", msk_Date_From->value());
    put("DATE_TO", msk_Date_To->value());
    put("CUST_BUSEO_NAME", wedt_Cust_Buseo_Name->text());
    put("CUST_EMP_NAME", wedt_Cust_Emp_Name->text());
    put("CUST_TEL_NO", wedt_Cust_Tel_No->text());
    put("CUST_MOBILE_NO", wedt_Cust_Mobile_No->text());
    put("CUST_FAX_NO", wedt_Cust_Fax_No->text());
    put("CUST_EMAIL", wedt_Cust_Email->text());
    put("ADULT_CNT", QString::number(edt_Adult_Cnt->value()));
    put("CHILD_CNT", QString::number(edt_Child_Cnt->value()));
    put("ADMIT_PAY_CODE", cmb_Admit_Pay_Code->code());
    put("ADMIT_PAY_CODE_COMMANT", edt_cmb_Admit_Charge->toPlainText());
    put("ADMIT_AMT", QString::number(edt_Admit_Amt->value()));
    put("TOT_ADMIT_AMT", QString::number(edt_Tot_Admit_Amt->value()));
    put("PRE_ACCEPT_AMT", QString::number(edt_Pre_Accept_Amt->value()));
    put("ACCEPT_DATE", msk_Accept_Date->value());
    put("CONFIRM_DATE", msk_Confirm_Date->value());
    put("CANCEL_DATE", msk_Cancel_Date->value());
    put("FINISH_DATE", msk_Finish_Date->value());
    put("CHARGE_CODE", cmb_Charge_Code->code());
    put("REMARKS", mem_Remarks->toPlainText());
    put("EMP_CONTRACT_NO", wedt_Emp_Contract_No->text());
    put("EMP_FACING_NO", wedt_Emp_Facing_No->text());
    put("EMP_OPERATING_NO", wedt_Emp_Operating_No->text());
    put("BLOCK_CANCELDATE", edt_Block_CancelDate->value());
    put("YUS_NOTAX", chkYusNotax->isChecked() ? QStringLiteral("F") : QString());
    put("RETURNAMT_YN", chkReturnAmt->isChecked() ? QStringLiteral("Y") : QString());
    put("LEVEL_APPROVE", Level_Approve->code());
    put("CONFIRM_EMP_NO", PassWord->text());
    put("CONFIRM_REMARKS", Confirm_Remarks->text());
    put("SAVE_CNT", edt_Save_Cnt->text());
    put("MARKET_CONFIRM_EMP", edt_Market_Confirm_Emp->text());
    put("SPHERE_CODE", wedt_sphere_gubun->text());
    put("MARKET_CODE1", wedt_Market_Gubun1->text());
    put("MID_CONFIRM_NO", wedt_mid_confirm_no->text());
    put("MID_CONFIRM_DATE", wedt_mid_confirm_date->text());
    put("TICKET_CHK", cmb_Ticket_Chk->code());
    put("GUEST_TYPE", edt_GuestType->text());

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
    case F::GroupNo: target = wedt_Member_No; break;
    case F::EventName: target = wedt_Event_Name; break;
    case F::ContractStaff: target = wedt_Emp_Contract_No; break;
    case F::FacingStaff: target = wedt_Emp_Facing_No; break;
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
    db::Connection &c = app::Db();
    const fai010::SaveCheck check = fai010::checkSave(c, shownContract(), app::Running().LoginEmpNo);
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
        // Nothing was written: the clerk's input stays as it is shown.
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

QString TfrmFAI010::refusalAsShown(const QString &message, QWidget **focus) const {
    struct Field {
        const char *param;
        QString caption;
        QWidget *widget;
    };
    const Field fields[] = {
        {"AEVENT_NAME", QStringLiteral("연회명"), wedt_Event_Name},
        {"AEVENT_CODE", QStringLiteral("행사구분"), wedt_Event_Gubun},
        {"AAREA_CODE", QStringLiteral("지역구분"), wedt_Area_Gubun},
        {"AMARKET_CODE", QStringLiteral("시장구분2"), wedt_Market_Gubun},
        {"AMARKET_CODE1", QStringLiteral("시장구분1"), wedt_Market_Gubun1},
        {"ASPHERE_CODE", QStringLiteral("영역구분"), wedt_sphere_gubun},
        {"AMEMBER_NO", QStringLiteral("단체번호"), wedt_Member_No},
        {"ADATE_FROM", QStringLiteral("행사일자"), msk_Date_From},
        {"ADATE_TO", QStringLiteral("행사일자"), msk_Date_To},
        {"ACUST_BUSEO_NAME", QStringLiteral("연회영문명"), wedt_Cust_Buseo_Name},
        {"ACUST_EMP_NAME", QStringLiteral("고객명"), wedt_Cust_Emp_Name},
        {"ACUST_TEL_NO", QStringLiteral("TEL"), wedt_Cust_Tel_No},
        {"ACUST_MOBILE_NO", QStringLiteral("H.P"), wedt_Cust_Mobile_No},
        {"ACUST_FAX_NO", QStringLiteral("FAX"), wedt_Cust_Fax_No},
        {"ACUST_EMAIL", QStringLiteral("E-Mail"), wedt_Cust_Email},
        {"AADULT_CNT", QStringLiteral("인원(대)"), edt_Adult_Cnt},
        {"ACHILD_CNT", QStringLiteral("인원(소)"), edt_Child_Cnt},
        {"AADMIT_PAY_CODE_COMMANT", QStringLiteral("외상상세"), edt_cmb_Admit_Charge},
        {"ACHARGE_CODE", QStringLiteral("결재방법"), cmb_Charge_Code},
        {"AACCEPT_DATE", QStringLiteral("등록일자"), nullptr},
        {"ACONFIRM_DATE", QStringLiteral("확정일자"), nullptr},
        {"ACANCEL_DATE", QStringLiteral("취소일자"), nullptr},
        {"ACHANGE_DATE", QStringLiteral("최종변경"), nullptr},
        {"ABLOCK_CANCELDATE", QStringLiteral("블럭취소일자"), edt_Block_CancelDate},
        {"AREMARKS", QStringLiteral("REVISE"), mem_Remarks},
        {"AEMP_CONTRACT_NO", QStringLiteral("계약직원"), wedt_Emp_Contract_No},
        {"AEMP_FACING_NO", QStringLiteral("대응직원"), wedt_Emp_Facing_No},
        {"AEMP_OPERATING_NO", QStringLiteral("영업활동"), wedt_Emp_Operating_No},
        {"ALEVEL_APPROVE", QStringLiteral("결재수준"), Level_Approve},
        {"ATICKET_CHK", QStringLiteral("쿠폰사용여부"), cmb_Ticket_Chk},
        {"AGUEST_TYPE", QStringLiteral("객실요금구분"), edt_GuestType},
        {"ASAVE_CNT", QStringLiteral("저장횟수"), nullptr},
        {"BREMARKS_INFO", QStringLiteral("행사참고자료"), mem_Reference},
        {"BHOTEL_REMARKS", QStringLiteral("객실 비고"), sectionRemarks[0]},
        {"BGOLF_REMARKS", QStringLiteral("골프장 비고"), sectionRemarks[1]},
        {"BFB_REMARKS", QStringLiteral("식음업장 비고"), sectionRemarks[2]},
        {"BADDUPJANG_REMARKS", QStringLiteral("부대업장 비고"), sectionRemarks[3]},
        {"BSPORTS_REMARKS", QStringLiteral("스포츠 비고"), sectionRemarks[4]},
        {"BMARKETING_REMARKS", QStringLiteral("세미나 비고"), sectionRemarks[5]},
    };
    static const QString kOf = QStringLiteral(" 의 ");
    QStringList lines = message.split(QStringLiteral("\r\n"));
    for (QString &line : lines) {
        const qsizetype at = line.indexOf(kOf);
        if (at <= 0)
            continue;
        const QString param = line.left(at);
        for (const Field &f : fields) {
            if (param.compare(QLatin1String(f.param), Qt::CaseInsensitive) != 0)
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
