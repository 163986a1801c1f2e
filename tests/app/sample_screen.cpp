/*
 * Builds a test input screen on TfrmFZI010: two search fields, a form in panMain with one field of
 * each widget kind, a code field with a lookup button, a field nested eight panels deep, and a
 * screen-specific button placed before Save. The search, save and cancel handlers first call the
 * base handler, then count how many clicks reached them in searches, saves and cancels, and
 * bbtExtra counts in extras. findNothing and onSave let a test make a search come back empty or
 * make a save fail partway.
 */
#include "tests/app/sample_screen.h"

#include "app/lookup_routines.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sample {

TfrmFXI999::TfrmFXI999(QWidget *parent) : app::TfrmFZI010(parent) {
    setObjectName(QStringLiteral("frmFXI999"));
    setWindowTitle(QStringLiteral("견본 입력 화면"));

    auto *lblNo = new QLabel(QStringLiteral("연회번호"));
    addSearchField(lblNo);
    edtSearchNo = new platform::TwEdit;
    edtSearchNo->setObjectName(QStringLiteral("edtSearchNo"));
    edtSearchNo->setFixedWidth(110);
    addSearchField(edtSearchNo);
    auto *lblName = new QLabel(QStringLiteral("연회명"));
    addSearchField(lblName);
    edtSearchName = new QLineEdit;
    edtSearchName->setObjectName(QStringLiteral("edtSearchName"));
    edtSearchName->setFixedWidth(160);
    addSearchField(edtSearchName);

    // The stretch under the form keeps the fields at the top of the working area however tall it
    // is.
    auto *outer = new QVBoxLayout(panMain);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *formHost = new QWidget(panMain);
    outer->addWidget(formHost);
    outer->addStretch(1);
    auto *form = new QFormLayout(formHost);
    form->setContentsMargins(12, 12, 12, 12);
    // addRow later moves the field into formHost, the widget that owns the form layout.
    edtName = new platform::TwEdit(panMain);
    edtName->setObjectName(QStringLiteral("edtName"));
    form->addRow(QStringLiteral("행사명"), edtName);
    edtReadOnly = new platform::TwEdit(panMain);
    edtReadOnly->setObjectName(QStringLiteral("edtReadOnly"));
    edtReadOnly->setReadOnly(true);
    edtReadOnly->setText(QStringLiteral("읽기 전용"));
    form->addRow(QStringLiteral("등록자"), edtReadOnly);
    nedAmount = new platform::TwNumEdit(panMain);
    nedAmount->setObjectName(QStringLiteral("nedAmount"));
    form->addRow(QStringLiteral("계약금액"), nedAmount);
    medDate = new platform::TwMaskEdit(panMain);
    medDate->setObjectName(QStringLiteral("medDate"));
    medDate->setEditMask(QStringLiteral("!9999-!99-99;0; "));
    form->addRow(QStringLiteral("행사일자"), medDate);
    cboKind = new platform::TwCombo(panMain);
    cboKind->setObjectName(QStringLiteral("cboKind"));
    // Each entry pairs a code with the text shown for it.
    cboKind->addCode(QStringLiteral("1"), QStringLiteral("식음"));
    cboKind->addCode(QStringLiteral("2"), QStringLiteral("부대"));
    cboKind->addCode(QStringLiteral("3"), QStringLiteral("스포츠"));
    form->addRow(QStringLiteral("구분"), cboKind);
    edtPlain = new QLineEdit(panMain);
    edtPlain->setObjectName(QStringLiteral("edtPlain"));
    form->addRow(QStringLiteral("담당자"), edtPlain);
    cboPlain = new QComboBox(panMain);
    cboPlain->setObjectName(QStringLiteral("cboPlain"));
    cboPlain->addItems({QStringLiteral("예"), QStringLiteral("아니오")});
    form->addRow(QStringLiteral("확정"), cboPlain);

    auto *codeRow = new QWidget(panMain);
    codeRow->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *codeLayout = new QHBoxLayout(codeRow);
    codeLayout->setContentsMargins(0, 0, 0, 0);
    edtCode = new platform::TwEdit(codeRow);
    edtCode->setObjectName(QStringLiteral("edtCode"));
    edtCode->setFixedWidth(80);
    // With autoDefault off, the button does not become the default button, so Enter in the form
    // does not open the lookup.
    bbtCode = new QPushButton(QStringLiteral("..."), codeRow);
    bbtCode->setObjectName(QStringLiteral("bbtCode"));
    bbtCode->setAutoDefault(false);
    bbtCode->setFixedWidth(28);
    wlbCodeName = new platform::TwLabel(codeRow);
    wlbCodeName->setObjectName(QStringLiteral("wlbCodeName"));
    wlbCodeName->setLineBorder(true);
    wlbCodeName->setMinimumWidth(200);
    codeLayout->addWidget(edtCode);
    codeLayout->addWidget(bbtCode);
    codeLayout->addWidget(wlbCodeName, 1);
    form->addRow(QStringLiteral("지역구분"), codeRow);
    bindButton(bbtCode, [this] { bbtCodeClick(); });

    wnlTotal = new platform::TwNumLabel(panMain);
    wnlTotal->setObjectName(QStringLiteral("wnlTotal"));
    // A thirteen-digit value, beyond the range of a 32-bit int, so the label must display a 64-bit
    // number.
    wnlTotal->setValue(1234567890123LL);
    form->addRow(QStringLiteral("합계"), wnlTotal);

    memRemark = new QPlainTextEdit(panMain);
    memRemark->setObjectName(QStringLiteral("memRemark"));
    memRemark->setFixedHeight(60);
    keepEnterKey(memRemark);
    form->addRow(QStringLiteral("비고"), memRemark);

    // A field eight panels below panMain.
    QWidget *holder = panMain;
    QWidget *top = nullptr;
    // Only the outermost panel is parented to panMain without joining a layout; it is kept in top
    // and added to the form after the loop. Each deeper panel joins the horizontal layout of the
    // panel that holds it and gets a 2-pixel left margin. When the loop ends, holder is panDeep8.
    for (int depth = 1; depth <= 8; ++depth) {
        auto *p = new platform::Panel(holder);
        p->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        p->setObjectName(QStringLiteral("panDeep%1").arg(depth));
        auto *l = new QHBoxLayout(p);
        l->setContentsMargins(depth == 1 ? 0 : 2, 0, 0, 0);
        if (depth == 1)
            top = p;
        else
            static_cast<QHBoxLayout *>(holder->layout())->addWidget(p);
        holder = p;
    }
    // edtDeep goes inside the innermost panel, so it sits eight panels below panMain.
    edtDeep = new platform::TwEdit(holder);
    edtDeep->setObjectName(QStringLiteral("edtDeep"));
    holder->layout()->addWidget(edtDeep);
    // The chain is added to the form only now, with edtDeep already inside it.
    form->addRow(QStringLiteral("깊은 칸"), top);

    bbtExtra = new QPushButton(QStringLiteral("인쇄(F11)"));
    bbtExtra->setObjectName(QStringLiteral("bbtExtra"));
    bbtExtra->setMinimumWidth(90);
    insertButtonBefore(bbtSave, bbtExtra);
    // Counts only clicks that reach the lambda after guardButton.
    bindButton(bbtExtra, [this] {
        app::guardButton(bbtExtra);
        ++extras;
    });
}

// When findNothing is set, the screen goes back to search mode with a message and leaves edtName
// untouched; otherwise search number "E1" gives "정기 총회 E1".
void TfrmFXI999::bbtSearchClick() {
    TfrmFZI010::bbtSearchClick();
    ++searches;
    if (findNothing) {
        SetSearchMode(true);
        SetStatusMessage(QStringLiteral("조회된 자료가 없습니다."));
        return;
    }
    edtName->setText(QStringLiteral("정기 총회 ") + edtSearchNo->text());
}

void TfrmFXI999::bbtSaveClick() {
    TfrmFZI010::bbtSaveClick();
    // The count comes before onSave, so a test whose onSave throws still sees saves go up but gets
    // no status message.
    ++saves;
    if (onSave)
        onSave();
    SetStatusMessage(QStringLiteral("자료를 정상적으로 저장했습니다."));
}

void TfrmFXI999::bbtCancelClick() {
    TfrmFZI010::bbtCancelClick();
    ++cancels;
}

// Outside search mode the card number is left to the base handler alone.
void TfrmFXI999::UMRfidCard(const QString &cardNo) {
    TfrmFZI010::UMRfidCard(cardNo);
    if (isSearchMode())
        edtSearchNo->setText(cardNo);
}

// The code field's text and an empty name go to OpenLookup, and the values the variables hold
// afterwards go to the field and the label. The first SELECT supplies a row of column titles, and
// the UNION ALL appends the class's codes that match aParam on code or name, in code order.
void TfrmFXI999::bbtCodeClick() {
    QString code = edtCode->text();
    QString name;
    app::OpenLookup(QStringLiteral("지역구분"),
                    QStringLiteral("SELECT '지역코드' AS CODE, '지역명' AS NAME FROM DUAL "
                                   "UNION ALL "
                                   "SELECT * FROM (SELECT DETAIL, DETAIL_NAME FROM ZX010MS "
                                   "WHERE HEAD = :param AND (DETAIL LIKE :aParam OR DETAIL_NAME LIKE :aParam) "
                                   "ORDER BY DETAIL) d"),
                    code, name, QStringLiteral("F0002"));
    edtCode->setText(code);
    wlbCodeName->setText(name);
}

} // namespace sample
