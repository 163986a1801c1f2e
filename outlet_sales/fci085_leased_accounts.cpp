#include "outlet_sales/fci085_leased_accounts.h"
#include "outlet_sales/leased_outlets.h"

#include "app/common_routines.h"
#include "app/lookup_routines.h"
#include "app/row_editor.h"
#include "app/running_values.h"
#include "app/zzd000_data_module.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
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
    const auto edit = [&](platform::TwEdit *&e, const char *name, int bytes, const QString &hint) {
        e = new platform::TwEdit(panel);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxBytes(bytes);
        e->setProperty("hint", hint);
    };
    edit(edt_Upjang, "edt_Upjang", 4, QStringLiteral("영업장"));
    edt_Upjang->setFixedWidth(60);
    bbt_area = new QPushButton(QStringLiteral("…"), panel);
    bbt_area->setObjectName(QStringLiteral("bbt_area"));
    bbt_area->setFixedWidth(24);
    bbt_area->setFocusPolicy(Qt::NoFocus);
    lbl_UpjangName = new platform::TwLabel(panel);
    lbl_UpjangName->setObjectName(QStringLiteral("lbl_UpjangName"));
    lbl_UpjangName->setLineBorder(true);
    lbl_UpjangName->setProperty("hint", QStringLiteral("영업장명"));
    auto *outlet = new QHBoxLayout;
    outlet->addWidget(edt_Upjang);
    outlet->addWidget(bbt_area);
    outlet->addWidget(lbl_UpjangName, 1);
    form->addRow(QStringLiteral("영 업 장"), outlet);
    edit(edt_ID_No, "edt_ID_No", 10, QStringLiteral("사업자번호"));
    form->addRow(QStringLiteral("사업자번호"), edt_ID_No);
    edit(edt_Name, "edt_Name", 40, QStringLiteral("대표자명"));
    edt_Name->setKoreanInput(true);
    form->addRow(QStringLiteral("대표자명"), edt_Name);
    edit(edt_Password, "edt_Password", 20, QStringLiteral("비밀번호"));
    edt_Password->setEchoMode(QLineEdit::Password);
    edt_Password->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    edt_Password->setMaxLength(20);
    edt_Password->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    edt_Password->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]{0,20}")),
                                                               edt_Password));
    form->addRow(QStringLiteral("비밀번호"), edt_Password);
    cmb_Pay_Code = new platform::TwCombo(panel);
    cmb_Pay_Code->setObjectName(QStringLiteral("cmb_Pay_Code"));
    cmb_Pay_Code->addCode(QStringLiteral("Y"), QStringLiteral("Y"));
    cmb_Pay_Code->addCode(QStringLiteral("N"), QStringLiteral("N"));
    cmb_Pay_Code->setProperty("hint", QStringLiteral("사용유무"));
    form->addRow(QStringLiteral("사용여부"), cmb_Pay_Code);
    const auto date = [&](platform::TwMaskEdit *&m, const char *name, const QString &hint) {
        m = new platform::TwMaskEdit(panel);
        m->setObjectName(QString::fromLatin1(name));
        m->setEditMask(QStringLiteral("9999-99-99;0; "));
        m->setFixedWidth(90);
        m->setProperty("hint", hint);
    };
    date(msk_From_Date, "msk_From_Date", QStringLiteral("시작일자"));
    date(msk_To_Date, "msk_To_Date", QStringLiteral("종료일자"));
    auto *period = new QHBoxLayout;
    period->addWidget(msk_From_Date);
    period->addWidget(new QLabel(QStringLiteral("~"), panel));
    period->addWidget(msk_To_Date);
    period->addStretch(1);
    form->addRow(QStringLiteral("사용기간"), period);
    edit(edt_COMPANY, "edt_COMPANY", 6, QStringLiteral("수수료율"));
    auto *rate = new QHBoxLayout;
    edt_COMPANY->setFixedWidth(60);
    rate->addWidget(edt_COMPANY);
    rate->addWidget(new QLabel(QStringLiteral("%"), panel));
    rate->addStretch(1);
    form->addRow(QStringLiteral("수수료율"), rate);
    row->addWidget(panel);
    connect(edt_Upjang, &QLineEdit::textChanged, this,
            [this] { runHandler([this] { lbl_UpjangName->setText(LeasedOutletName(edt_Upjang->text().trimmed())); }); });
    bindButton(bbt_area, [this] { OpenLeasedOutletLookup(edt_Upjang); });

    bbtAdd = app::makeBarButton(QStringLiteral("bbtAdd"), QStringLiteral("신규(F4)"));
    bbtDelete = app::makeBarButton(QStringLiteral("bbtDelete"), QStringLiteral("삭제(F9)"));
    insertButtonBefore(bbtSave, bbtAdd);
    insertButtonBefore(bbtSave, bbtDelete);
    bindButton(bbtAdd, [this] { bbtAddClick(); });
    bindButton(bbtDelete, [this] { bbtDeleteClick(); });

    m_rows = new app::RowEditor(
        this, {.grid = RealGrid1,
               .fields = {edt_Upjang, lbl_UpjangName, edt_ID_No, edt_Name, edt_Password, cmb_Pay_Code, msk_From_Date,
                          msk_To_Date, edt_COMPANY},
               .columns = {cols::Text(QStringLiteral("UPJANG_CODE"), QStringLiteral("영업장"), 60),
                           cols::Text(QStringLiteral("UPJANG_NAME"), QStringLiteral("영업장명"), 120),
                           cols::Text(QStringLiteral("EMP_NO"), QStringLiteral("사업자번호"), 90),
                           cols::Text(QStringLiteral("EMP_NAME"), QStringLiteral("대표자명"), 90),
                           cols::Text(QStringLiteral("PASSWORD"), QStringLiteral("비밀번호"), 60).withHidden(),
                           cols::Text(QStringLiteral("USE_YN"), QStringLiteral("사용유무"), 60).withAlign(Qt::AlignCenter),
                           cols::Date(QStringLiteral("DATE_FROM"), QStringLiteral("시작일자"), 80),
                           cols::Date(QStringLiteral("DATE_TO"), QStringLiteral("종료일자"), 80),
                           cols::Text(QStringLiteral("UPJANG_RATE"), QStringLiteral("수수료율"), 60)
                               .withAlign(Qt::AlignRight | Qt::AlignVCenter)},
               .keys = {QStringLiteral("영업장"), QStringLiteral("영업장명")},
               .procedure = QStringLiteral("PR_FC020MS_41")});
}

QString TfrmFCI085::accountSql() {
    return QStringLiteral("SELECT UPJANG_CODE, UPJANG_NAME, EMP_NO, EMP_NAME, "
                          "FN_ZA010MS_04(PASSWORD_CODE) AS PASSWORD, USE_YN, DATE_FROM, DATE_TO, UPJANG_RATE "
                          "FROM FC030MS WHERE USE_YN IN ('Y', 'N')");
}

void TfrmFCI085::loadList() {
    m_rows->clear();
    m_rows->load(accountSql() + QStringLiteral(" ORDER BY UPJANG_CODE"));
}

void TfrmFCI085::bbtSearchClick() {
    TfrmFZI010::bbtSearchClick();
    loadList();
    edt_ID_No->setFocus();
}

void TfrmFCI085::bbtCancelClick() {
    TfrmFZI010::bbtCancelClick();
    m_rows->clear();
}

bool TfrmFCI085::hasUnsavedChanges() const { return !isSearchMode() && m_rows->hasChanges(); }

void TfrmFCI085::bbtAddClick() {
    app::guardButton(bbtAdd);
    const QString use = cmb_Pay_Code->currentIndex() == 0 ? QStringLiteral("Y") : QStringLiteral("N");
    const auto result = m_rows->add({{QStringLiteral("사용유무"), use},
                                     {QStringLiteral("시작일자"), msk_From_Date->value()},
                                     {QStringLiteral("종료일자"), msk_To_Date->value()},
                                     {QStringLiteral("수수료율"), edt_COMPANY->text().trimmed()}});
    if (result == app::RowEditor::AddResult::KeyRefused)
        return;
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
    m_rows->commitFocusedField();
    const int r = RealGrid1->currentRow();
    if (r < 0)
        return;
    const auto stop = [](const QString &text, QWidget *w) {
        platform::ErrorBox(text);
        w->setFocus();
    };
    if (edt_Password->text().size() <= 4)
        return stop(QStringLiteral("비밀번호는 5자리 이상으로 입력하세요"), edt_Password);
    if (deleting && !platform::ConfirmYesNo(QStringLiteral("다음 자료를 삭제하시겠습니까?")))
        return;
    if (edt_ID_No->text().trimmed().isEmpty())
        return stop(QStringLiteral("사업자번호을 입력하지 않았습니다."), edt_ID_No);
    if (edt_Name->text().trimmed().isEmpty())
        return stop(QStringLiteral("대표자명을 입력하지 않았습니다."), edt_Name);
    if (lbl_UpjangName->text().trimmed().isEmpty())
        return stop(QStringLiteral("영업장을 입력하지 않았습니다."), edt_Upjang);
    const QString from = msk_From_Date->value(), to = msk_To_Date->value();
    if ((!from.isEmpty() && !app::IsYmdDate(from)) || (!to.isEmpty() && !app::IsYmdDate(to)) ||
        (!from.isEmpty() && !to.isEmpty() && from > to))
        return stop(QStringLiteral("일자가 잘못되었습니다."), msk_From_Date);
    static const QRegularExpression rate(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{1,2})?$"));
    const QString rateText = edt_COMPANY->text().trimmed();
    if (!rateText.isEmpty() && (!rate.match(rateText).hasMatch() || rateText.toDouble() > 100))
        return stop(QStringLiteral("수수료율을 확인해 주세요."), edt_COMPANY);

    const QString status = deleting ? QStringLiteral("D")
                                    : (m_rows->rowState(r) == QLatin1String("I") ? QStringLiteral("I")
                                                                                : QStringLiteral("U"));
    try {
        db::Transaction t(app::Db(), true);
        db::StoredProc p(app::Db(), QStringLiteral("PR_FC020MS_41"));
        p.setParam(QStringLiteral("AUPJANG_CODE"), edt_Upjang->text().trimmed());
        p.setParam(QStringLiteral("AUPJANG_NAME"), lbl_UpjangName->text());
        p.setParam(QStringLiteral("AUSE_YN"), cmb_Pay_Code->currentIndex() == 0 ? QStringLiteral("Y") : QStringLiteral("N"));
        p.setParam(QStringLiteral("ADATE_FROM"), from);
        p.setParam(QStringLiteral("ADATE_TO"), to);
        p.setParam(QStringLiteral("AUPJANG_RATE"), rateText);
        p.setParam(QStringLiteral("AEMP_NO"), edt_ID_No->text().trimmed());
        p.setParam(QStringLiteral("AEMP_NAME"), edt_Name->text().trimmed());
        p.setParam(QStringLiteral("APASSWORD_CODE"), edt_Password->text());
        p.setParam(QStringLiteral("AEDITSTATUS"), status);
        // A stored account is written as the outlet it is stored under, also
        // when its outlet code was edited.
        p.setParam(QStringLiteral("AOLD_UPJANG_CODE"), m_rows->storedValue(r, QStringLiteral("영업장")));
        for (const char *n : {"AI_EMP_NO", "AU_EMP_NO"})
            p.setParam(QString::fromLatin1(n), app::Running().LoginEmpNo);
        for (const char *n : {"AI_IP", "AU_IP"})
            p.setParam(QString::fromLatin1(n), app::Running().LocalIp);
        p.exec();
        t.commit();
    } catch (const db::DbError &) {
        platform::InfoBox(QStringLiteral("자료를 저장하지 못했습니다"));
        return;
    }
    // The saved account as stored (a removed one goes), selected where it
    // stands; the other rows keep what was typed into them and not saved,
    // and the message names them.
    const QString saved = edt_Upjang->text().trimmed();
    const bool kept = !deleting && m_rows->refreshRow(r, accountSql() + QStringLiteral(" AND UPJANG_CODE = :aUpjang"),
                                                      {{QStringLiteral("aUpjang"), saved}});
    if (!kept)
        m_rows->dropRow(r);
    if (RealGrid1->rowCount() > 0)
        RealGrid1->setCurrentRow(std::min(r, RealGrid1->rowCount() - 1));
    platform::InfoBox(m_rows->savedMessageFor(kept ? QList<int>{r} : QList<int>{}));
}

} // namespace outlet_sales
