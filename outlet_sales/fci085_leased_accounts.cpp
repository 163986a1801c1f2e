/*
 * Keeps the business accounts of the leased outlets (FC030MS). A list of every account with USE_YN
 * Y or N sits beside an entry panel whose fields are the record form, and an app::RowEditor binds
 * the two. 조회 reloads the list in outlet order, and 신규 adds a row that starts from the shown use
 * flag, period and rate. Both 저장 and 삭제 go through save(), which runs the record's checks and
 * posts the selected row through PR_FC020MS_41 with status I, U or D. After a successful post, the
 * row is read back by its outlet code or dropped, while the other rows keep their unsaved edits.
 */
#include "outlet_sales/fci085_leased_accounts.h"
#include "outlet_sales/leased_outlets.h"

#include "app/common_routines.h"
#include "app/lookup_routines.h"
#include "app/record_form.h"
#include "app/row_editor.h"
#include "app/running_values.h"
#include "app/zzd000_data_module.h"
#include "db/db_error.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <algorithm>
#include <optional>

namespace outlet_sales {

namespace fci085_detail {

namespace cols = platform::cols;

} // namespace fci085_detail

using namespace fci085_detail;

TfrmFCI085::TfrmFCI085(QWidget *parent) : app::TfrmFZI010(parent) {
    setObjectName(QStringLiteral("frmFCI085"));
    setWindowTitle(QStringLiteral("임대업장 사업자 관리"));
    addSearchField(new QLabel(QStringLiteral("임대업장 사업자")));
    searchLayout()->addStretch(1);

    auto *row = new QHBoxLayout(panMain);
    RealGrid1 = new platform::Grid(panMain);
    RealGrid1->setObjectName(QStringLiteral("RealGrid1"));
    row->addWidget(RealGrid1, 1);
    auto *panel = new platform::Panel(panMain);
    panel->setFixedWidth(340);
    auto *form = new QFormLayout(panel);
    // Creates each field straight into the member pointer passed by reference, so every member is
    // set before the lines after its call use it.
    const auto edit = [&](platform::TwEdit *&e, const char *name) {
        e = new platform::TwEdit(panel);
        e->setObjectName(QString::fromLatin1(name));
    };
    edit(edt_Upjang, "edt_Upjang");
    edt_Upjang->setFixedWidth(60);
    bbt_area = new QPushButton(QStringLiteral("…"), panel);
    bbt_area->setObjectName(QStringLiteral("bbt_area"));
    bbt_area->setFixedWidth(24);
    bbt_area->setFocusPolicy(Qt::NoFocus);
    lbl_UpjangName = new platform::TwLabel(panel);
    lbl_UpjangName->setObjectName(QStringLiteral("lbl_UpjangName"));
    lbl_UpjangName->setLineBorder(true);
    auto *outlet = new QHBoxLayout;
    outlet->addWidget(edt_Upjang);
    outlet->addWidget(bbt_area);
    outlet->addWidget(lbl_UpjangName, 1);
    form->addRow(QStringLiteral("영 업 장"), outlet);
    edit(edt_ID_No, "edt_ID_No");
    form->addRow(QStringLiteral("사업자번호"), edt_ID_No);
    edit(edt_Name, "edt_Name");
    edt_Name->setKoreanInput(true);
    form->addRow(QStringLiteral("대표자명"), edt_Name);
    edit(edt_Password, "edt_Password");
    // The password is masked and limited by the validator to 20 letters and digits. It is hinted
    // as sensitive and without prediction. Its minimum length of five is checked at save, not
    // while typing.
    edt_Password->setEchoMode(QLineEdit::Password);
    edt_Password->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    edt_Password->setMaxLength(20);
    edt_Password->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    edt_Password->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]{0,20}")),
                                                               edt_Password));
    form->addRow(QStringLiteral("비밀번호"), edt_Password);
    cmb_Pay_Code = new platform::TwCombo(panel);
    cmb_Pay_Code->setObjectName(QStringLiteral("cmb_Pay_Code"));
    // Y is added first, so index 0 means Y; bbtAddClick relies on this order.
    cmb_Pay_Code->addCode(QStringLiteral("Y"), QStringLiteral("Y"));
    cmb_Pay_Code->addCode(QStringLiteral("N"), QStringLiteral("N"));
    form->addRow(QStringLiteral("사용여부"), cmb_Pay_Code);
    const auto date = [&](platform::TwMaskEdit *&m, const char *name) {
        m = new platform::TwMaskEdit(panel);
        m->setObjectName(QString::fromLatin1(name));
        m->setEditMask(QStringLiteral("9999-99-99;0; "));
        m->setFixedWidth(90);
    };
    date(msk_From_Date, "msk_From_Date");
    date(msk_To_Date, "msk_To_Date");
    auto *period = new QHBoxLayout;
    period->addWidget(msk_From_Date);
    period->addWidget(new QLabel(QStringLiteral("~"), panel));
    period->addWidget(msk_To_Date);
    period->addStretch(1);
    form->addRow(QStringLiteral("사용기간"), period);
    edit(edt_COMPANY, "edt_COMPANY");
    auto *rate = new QHBoxLayout;
    edt_COMPANY->setFixedWidth(60);
    rate->addWidget(edt_COMPANY);
    rate->addWidget(new QLabel(QStringLiteral("%"), panel));
    rate->addStretch(1);
    form->addRow(QStringLiteral("수수료율"), rate);
    row->addWidget(panel);
    // Each code edit looks the name up again. An unknown code empties the label, which the
    // UPJANG_NAME check then refuses at save.
    connect(edt_Upjang, &QLineEdit::textChanged, this,
            [this] { runHandler([this] { lbl_UpjangName->setText(LeasedOutletName(edt_Upjang->text().trimmed())); }); });
    bindButton(bbt_area, [this] { OpenLeasedOutletLookup(edt_Upjang); });

    bbtAdd = app::makeBarButton(QStringLiteral("bbtAdd"), QStringLiteral("신규(F4)"));
    bbtDelete = app::makeBarButton(QStringLiteral("bbtDelete"), QStringLiteral("삭제(F9)"));
    insertButtonBefore(bbtSave, bbtAdd);
    insertButtonBefore(bbtSave, bbtDelete);
    bindButton(bbtAdd, [this] { bbtAddClick(); });
    bindButton(bbtDelete, [this] { bbtDeleteClick(); });

    // The account as the fields show it: each field's column (in the list
    // below under the same name, and the procedure's "A" + column), its
    // length and its checks in the order they run. The password's check
    // comes first, before a removal asks.
    static const QRegularExpression ratePattern(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{1,2})?$"));
    // Runs as the from-date's rule and reads the to-date from the record. Either date may be
    // blank, and a filled one must be a valid date. When both are filled, the from-date may not
    // sort after the to-date; this is a string comparison of the two valid dates.
    const auto periodRule = [](const QString &from, const app::RecordValues &r) {
        const QString to = r[QStringLiteral("DATE_TO")];
        const bool bad = (!from.isEmpty() && !app::IsYmdDate(from)) || (!to.isEmpty() && !app::IsYmdDate(to)) ||
                         (!from.isEmpty() && !to.isEmpty() && from > to);
        return bad ? QStringLiteral("일자가 잘못되었습니다.") : QString();
    };
    declareRecord({
        .save = QStringLiteral("PR_FC020MS_41"),
        .fields = {
            app::Code(edt_Upjang, QStringLiteral("UPJANG_CODE"), 4),
            app::Text(edt_Password, QStringLiteral("PASSWORD_CODE"), 20)
                .withRule([](const QString &password, const app::RecordValues &) {
                    // Five characters or more pass: "abcd" is refused and "abcd1" passes. An empty
                    // password is refused too, since its size is 0.
                    return password.size() <= 4 ? QStringLiteral("비밀번호는 5자리 이상으로 입력하세요") : QString();
                }),
            app::Code(edt_ID_No, QStringLiteral("EMP_NO"), 10, QStringLiteral("사업자번호을 입력하지 않았습니다.")),
            app::Code(edt_Name, QStringLiteral("EMP_NAME"), 40, QStringLiteral("대표자명을 입력하지 않았습니다.")),
            app::Shown(lbl_UpjangName, QStringLiteral("UPJANG_NAME"), QStringLiteral("영업장을 입력하지 않았습니다."))
                .focusing(edt_Upjang),
            app::Choice(cmb_Pay_Code, QStringLiteral("USE_YN")),
            app::Date(msk_From_Date, QStringLiteral("DATE_FROM")).withRule(periodRule),
            app::Date(msk_To_Date, QStringLiteral("DATE_TO")),
            app::Code(edt_COMPANY, QStringLiteral("UPJANG_RATE"), 6)
                .withRule([](const QString &text, const app::RecordValues &) {
                    // An empty rate passes. Otherwise it needs up to three digits, up to two
                    // decimals and a value of at most 100. "12.5" and "100.00" pass, "12.345"
                    // fails the pattern, and "150" matches the pattern but exceeds 100.
                    return !text.isEmpty() && (!ratePattern.match(text).hasMatch() || text.toDouble() > 100)
                               ? QStringLiteral("수수료율을 확인해 주세요.")
                               : QString();
                }),
        },
    });
    // The list columns carry the same names as the fields, and the password column is hidden. Rows
    // are keyed by the outlet code and name titles, which storedValue in save() also uses.
    m_rows = new app::RowEditor(
        this, {.grid = RealGrid1,
               .columns = {cols::Text(QStringLiteral("UPJANG_CODE"), QStringLiteral("영업장"), 60),
                           cols::Text(QStringLiteral("UPJANG_NAME"), QStringLiteral("영업장명"), 120),
                           cols::Text(QStringLiteral("EMP_NO"), QStringLiteral("사업자번호"), 90),
                           cols::Text(QStringLiteral("EMP_NAME"), QStringLiteral("대표자명"), 90),
                           cols::Text(QStringLiteral("PASSWORD_CODE"), QStringLiteral("비밀번호"), 60).withHidden(),
                           cols::Text(QStringLiteral("USE_YN"), QStringLiteral("사용유무"), 60).withAlign(Qt::AlignCenter),
                           cols::Date(QStringLiteral("DATE_FROM"), QStringLiteral("시작일자"), 80),
                           cols::Date(QStringLiteral("DATE_TO"), QStringLiteral("종료일자"), 80),
                           cols::Text(QStringLiteral("UPJANG_RATE"), QStringLiteral("수수료율"), 60)
                               .withAlign(Qt::AlignRight | Qt::AlignVCenter)},
               .keys = {QStringLiteral("영업장"), QStringLiteral("영업장명")},
               .procedure = QStringLiteral("PR_FC020MS_41"),
               .record = &record()});
}

// Callers append " ORDER BY ..." or " AND UPJANG_CODE = :aUpjang" to this text, so the statement
// must end with its WHERE clause.
QString TfrmFCI085::accountSql() {
    return QStringLiteral("SELECT UPJANG_CODE, UPJANG_NAME, EMP_NO, EMP_NAME, "
                          "FN_ZA010MS_04(PASSWORD_CODE) AS PASSWORD_CODE, USE_YN, DATE_FROM, DATE_TO, UPJANG_RATE "
                          "FROM FC030MS WHERE USE_YN IN ('Y', 'N')");
}

// Clearing before loading leaves no earlier row or edit behind. Accounts are listed in outlet code
// order.
void TfrmFCI085::loadList() {
    m_rows->clear();
    m_rows->load(accountSql() + QStringLiteral(" ORDER BY UPJANG_CODE"));
}

void TfrmFCI085::bbtSearchClick() {
    TfrmFZI010::bbtSearchClick();
    // After the base search step and the reload, the focus goes to 사업자번호 rather than to the outlet
    // code.
    loadList();
    edt_ID_No->setFocus();
}

void TfrmFCI085::bbtCancelClick() {
    TfrmFZI010::bbtCancelClick();
    // Empties the list after the base cancel, dropping any unsaved row edits.
    m_rows->clear();
}

bool TfrmFCI085::hasUnsavedChanges() const { return !isSearchMode() && m_rows->hasChanges(); }

void TfrmFCI085::bbtAddClick() {
    app::guardButton(bbtAdd);
    // Reads the use flag by position, index 0 being the Y added first.
    const QString use = cmb_Pay_Code->currentIndex() == 0 ? QStringLiteral("Y") : QStringLiteral("N");
    // The new row takes the use flag, period and rate still shown from the previous account; the
    // other fields start empty.
    const auto result = m_rows->add({{QStringLiteral("사용유무"), use},
                                     {QStringLiteral("시작일자"), msk_From_Date->value()},
                                     {QStringLiteral("종료일자"), msk_To_Date->value()},
                                     {QStringLiteral("수수료율"), edt_COMPANY->text().trimmed()}});
    if (result == app::RowEditor::AddResult::KeyRefused)
        return;
    // These fields are reset only after the row was added, so the values above were read first.
    // The from-date field is then set to today.
    for (QLineEdit *e : {static_cast<QLineEdit *>(edt_Upjang), static_cast<QLineEdit *>(edt_ID_No),
                         static_cast<QLineEdit *>(edt_Name), static_cast<QLineEdit *>(edt_Password)})
        e->clear();
    lbl_UpjangName->clear();
    cmb_Pay_Code->setCode(use);
    msk_From_Date->setValue(app::TodayYmd());
    edt_ID_No->setFocus();
}

void TfrmFCI085::bbtSaveClick() {
    TfrmFZI010::bbtSaveClick();
    save(false);
}

void TfrmFCI085::bbtDeleteClick() {
    app::guardButton(bbtDelete);
    save(true);
}

void TfrmFCI085::save(bool deleting) {
    // Both 저장 and 삭제 come here. The focused field's text goes into the row first, so the checks
    // and the posted values include what was just typed.
    m_rows->commitFocusedField();
    const int r = RealGrid1->currentRow();
    if (r < 0)
        return;
    // The password's refusal comes before a removal asks; the others after.
    const std::optional<app::RecordRefusal> refusal = record().refusal();
    // A removal with a four-character password is therefore refused without a question. One with a
    // blank name asks first and is refused after Yes.
    if (refusal && refusal->column == QLatin1String("PASSWORD_CODE"))
        return app::RecordForm::refuse(*refusal);
    if (deleting && !platform::ConfirmYesNo(QStringLiteral("다음 자료를 삭제하시겠습니까?")))
        return;
    if (refusal)
        return app::RecordForm::refuse(*refusal);

    const QString status = deleting ? QStringLiteral("D")
                                    : (m_rows->rowState(r) == QLatin1String("I") ? QStringLiteral("I")
                                                                                : QStringLiteral("U"));
    try {
        // Every field as "A" + its column, the signer as inserter and updater;
        // a stored account is written as the outlet it is stored under, also
        // when its outlet code was edited. (The checks ran above: a refusal
        // now would have shown its box and written nothing.)
        const QHash<QString, QVariant> extra = {
            {QStringLiteral("AEDITSTATUS"), status},
            {QStringLiteral("AOLD_UPJANG_CODE"), m_rows->storedValue(r, QStringLiteral("영업장"))},
            {QStringLiteral("AI_EMP_NO"), app::Running().LoginEmpNo},
            {QStringLiteral("AI_IP"), app::Running().LocalIp}};
        // A false return leaves the list untouched and shows no success message.
        if (!record().save(extra))
            return;
    } catch (const db::CommitOutcomeUnknown &error) {
        // Perhaps stored: never told failed; what was typed stays.
        platform::InfoBox(error.message());
        return;
    } catch (const db::DbError &) {
        platform::InfoBox(QStringLiteral("자료를 저장하지 못했습니다"));
        return;
    }
    // The saved account as stored (a removed one goes), selected where it
    // stands; the other rows keep what was typed into them and not saved,
    // and the message names them.
    const QString saved = edt_Upjang->text().trimmed();
    // A removal is never read back. A saved account is re-read by its outlet code, and when
    // refreshRow reports false the row is dropped from the list.
    const bool kept = !deleting && m_rows->refreshRow(r, accountSql() + QStringLiteral(" AND UPJANG_CODE = :aUpjang"),
                                                      {{QStringLiteral("aUpjang"), saved}});
    if (!kept)
        m_rows->dropRow(r);
    // The selection keeps its index, or moves to the new last row when the last one went. With 5
    // rows and row 4 dropped, 4 remain and row 3 is selected.
    if (RealGrid1->rowCount() > 0)
        RealGrid1->setCurrentRow(std::min(r, RealGrid1->rowCount() - 1));
    // A dropped row passes an empty list, so no row is named as saved.
    platform::InfoBox(m_rows->savedMessageFor(kept ? QList<int>{r} : QList<int>{}));
}

} // namespace outlet_sales
