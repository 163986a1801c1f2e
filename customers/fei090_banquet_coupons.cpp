/*
 * Sends mobile coupons for a group banquet across three grids. The line grid lists the banquet's
 * active lines, the detail grid its coupons, and the history grid every entry of the current
 * coupon; loadCoupons reloads the coupons for the current line and then calls loadHistory.
 * Double-clicking a line opens the send panel for a new coupon, and double-clicking a coupon opens
 * it filled from its latest entry. The outlet check box switches between the whole-banquet coupon
 * and a per-line coupon whose fields come from the current line. bbt_MmsSendClick validates the
 * panel and passes every field to PR_FEI090_01.
 */
#include "customers/fei090_banquet_coupons.h"

#include "app/common_routines.h"
#include "app/module_routines.h"
#include "app/running_values.h"
#include "customers/coupon_support.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>

#include <algorithm>
#include <iterator>

namespace customers {

namespace cols = platform::cols;

namespace fei090_detail {

const QString kPanelMask = QStringLiteral("9999-99-99;0;");

// Positions in the line grid. The first eleven are taken to follow coupons::LineColumns(); the
// last three match the columns lineList appends (TOTAL_CNT, SALE_AMT, FUNC_CODE). A change to
// LineColumns therefore shifts LnTotal, LnAmount and LnKind.
enum LineCol {
    LnEvent, LnName, LnFrom, LnTo, LnSeq, LnUseDate, LnCount, LnDaeso, LnStatus, LnOutlet, LnMenu, LnTotal, LnAmount,
    LnKind
};
// Positions in the coupon grid, in the order of couponColumns.
enum CouponCol { CpEvent, CpSeq, CpName, CpOutlet, CpHubul, CpFrom, CpTo, CpUser, CpCount, CpMobile, CpRemarks };

app::GridEditDecl lineList() {
    QList<platform::GridColumn> columns = coupons::LineColumns();
    // TOTAL_CNT adds adults and children and takes a missing count as zero, so 12 adults with no
    // child count give 12. The hidden FUNC_CODE is read as LnKind to build a line's split coupon
    // number.
    columns << cols::Integer("TOTAL_CNT", QStringLiteral("합계인원"), 60)
            << cols::Money("SALE_AMT", QStringLiteral("판매단가"), 80)
            << cols::Text("FUNC_CODE", QStringLiteral("FUNC_CODE"), 0).withHidden();
    // Only lines with STATUS_CODE 'Y' are listed, ordered by start date, function code and key
    // sequence; no procedure is named for this grid.
    return {.sql = coupons::LineSelect() +
                   QStringLiteral(", COALESCE(A.ADULT_CNT, 0) + COALESCE(A.CHILD_CNT, 0) AS TOTAL_CNT, B.SALE_AMT, "
                                  "B.FUNC_CODE") +
                   coupons::LineFrom() +
                   QStringLiteral("WHERE A.EVENT_NO = :aEventNo AND B.STATUS_CODE = 'Y' "
                                  "ORDER BY B.START_DATE, B.FUNC_CODE, B.KEY_SEQ"),
            .columns = columns,
            .procName = QString()};
}

QList<platform::GridColumn> couponColumns() {
    return {cols::Text("EVENT_NO", QStringLiteral("연회번호"), 85),
            cols::Integer("SEQ_NO", QStringLiteral("순번"), 40),
            cols::Text("EVENT_NAME", QStringLiteral("연회명"), 150),
            cols::Text("UPJANG_NAME", QStringLiteral("업장명"), 100),
            cols::Text("HUBUL_GUBUN", QStringLiteral("후불구분"), 70),
            cols::Date("DATE_FROM", QStringLiteral("유효기간(From)"), 95),
            cols::Date("DATE_TO", QStringLiteral("유효기간(To)"), 95),
            cols::Text("USER_NAME", QStringLiteral("이용자"), 80),
            cols::Integer("USE_INWON", QStringLiteral("인원"), 50),
            cols::Text("MOBILE_NUMBER", QStringLiteral("핸드폰번호"), 100),
            cols::Text("REMARKS", QStringLiteral("비 고"), 150)};
}

QList<platform::GridColumn> historyColumns() {
    return {cols::Text("H_GUBUN", QStringLiteral("상태구분"), 60),
            cols::Text("EVENT_NO", QStringLiteral("연회번호"), 85),
            cols::Integer("SEQ_NO", QStringLiteral("순번"), 40),
            cols::Integer("SEQ_NUMBER", QStringLiteral("일련번호"), 60),
            cols::Text("EVENT_NAME", QStringLiteral("연회명"), 150),
            cols::Date("DATE_FROM", QStringLiteral("유효기간(From)"), 95),
            cols::Date("DATE_TO", QStringLiteral("유효기간(To)"), 95),
            cols::Text("USER_NAME", QStringLiteral("이용자"), 80),
            cols::Text("MOBILE_NUMBER", QStringLiteral("핸드폰번호"), 100),
            cols::Text("UPJANG_NAME", QStringLiteral("업장명"), 100),
            cols::Text("HUBUL_GUBUN", QStringLiteral("후불구분"), 70),
            cols::Integer("USE_INWON", QStringLiteral("인원"), 50),
            cols::Text("MENU_NAME", QStringLiteral("메뉴명"), 120),
            cols::Money("UNIT_AMT", QStringLiteral("단가"), 80),
            cols::Text("DAESO_GUBUN", QStringLiteral("대소구분"), 60),
            cols::Text("REMARKS", QStringLiteral("비 고"), 150),
            cols::Text("U_EMP_NO", QStringLiteral("변경자사번"), 80),
            cols::Text("U_DATE", QStringLiteral("변경일시"), 130).withFormat(QStringLiteral("9999-99-99 99:99:99"))};
}

// A line's split coupon number: the line's kind and its number within the
// kind ("101", "201", "301" for three first lines of different kinds), so
// that every line has a coupon of its own and the barcode (banquet number
// and three digits) stays unique. A line beyond 99 of its kind has none.
QString LineCouponNo(const QString &kind, const QString &keySeq) {
    // Both values must parse as integers. Kind "3" with sequence "42" gives "342", while sequence
    // "100", kind "0" or kind "A" give an empty string.
    bool okKind = false, okSeq = false;
    const int k = kind.toInt(&okKind);
    const int seq = keySeq.toInt(&okSeq);
    if (!okKind || !okSeq || k < 1 || k > 9 || seq < 1 || seq > 99)
        return QString();
    return QString::number(k * 100 + seq);
}

} // namespace fei090_detail

namespace d9 = fei090_detail;
namespace cp = coupons;

TfrmFEI090::TfrmFEI090(QWidget *parent) : CouponScreen(d9::lineList(), d9::couponColumns(), d9::historyColumns(), parent) {
    setObjectName(QStringLiteral("frmFEI090"));
    setWindowTitle(QStringLiteral("단체연회 모바일쿠폰 발송"));

    edt_EventNo = cp::Edit("edt_EventNo", 10);
    // The banquet number, sequence and total count are read-only: they are filled from the current
    // line or coupon and passed to the procedure as they stand.
    edt_EventNo->setReadOnly(true);
    edt_EventName = cp::Edit("edt_EventName", 100);
    edt_EventName->setKoreanInput(true);
    edt_SeqNo = cp::Edit("edt_SeqNo", 4, 90);
    edt_SeqNo->setReadOnly(true);
    edt_TotalInwon = cp::Edit("edt_TotalInwon", 5, 90);
    edt_TotalInwon->setReadOnly(true);
    // A lower memo: the outlet block below it needs the room.
    MemoRemarks->setFixedHeight(48);
    chk_UpjangDiv = new QCheckBox(QStringLiteral("업장 분할 발송"));
    chk_UpjangDiv->setObjectName(QStringLiteral("chk_UpjangDiv"));
    edt_UpjangName = cp::Edit("edt_UpjangName", 100);
    cmb_HubulGubun = new platform::TwCombo;
    cmb_HubulGubun->setObjectName(QStringLiteral("cmb_HubulGubun"));
    // The empty first item is index 0, which clearOutletBlock and an unmatched re-send fall back
    // to. The bracketed text is what is sent as AHUBULGUBUN.
    for (const QString &item : {QString(), QStringLiteral("[ 직  불 ]"), QStringLiteral("[ 후  불 ]")})
        cmb_HubulGubun->addItem(item);
    edt_MenuName = cp::Edit("edt_MenuName", 200);
    edt_UnitAmt = cp::Edit("edt_UnitAmt", 15, 90);
    edt_UseDate = cp::PeriodEdit("edt_UseDate", d9::kPanelMask);
    edt_Inwon = cp::Edit("edt_Inwon", 4, 90);
    edt_DaesoGubun = cp::Edit("edt_DaesoGubun", 10, 90);

    addPanelRow(QStringLiteral("연회번호"), edt_EventNo);
    addPanelRow(QStringLiteral("연 회 명"), edt_EventName);
    addPanelPair(QStringLiteral("순     번"), edt_SeqNo, QStringLiteral("전체인원"), edt_TotalInwon);
    addPanelPeriod();
    addPanelRow(QStringLiteral("이 용 자"), edt_User);
    addPanelRow(QStringLiteral("핸 드 폰"), edt_MmsMobileNo);
    addPanelRow(QStringLiteral("비     고"), MemoRemarks);
    addPanelField(chk_UpjangDiv);
    addPanelRow(QStringLiteral("업 장 명"), edt_UpjangName);
    addPanelRow(QStringLiteral("후불구분"), cmb_HubulGubun, 1);
    addPanelRow(QStringLiteral("메 뉴 명"), edt_MenuName);
    addPanelPair(QStringLiteral("단     가"), edt_UnitAmt, QStringLiteral("대소구분"), edt_DaesoGubun);
    addPanelPair(QStringLiteral("이용일자"), edt_UseDate, QStringLiteral("이용인원"), edt_Inwon);
    finishPanel();

    // The panel's tab chain, ending at the send button; the loop further down links each entry to
    // the next.
    QWidget *order[] = {edt_EventName, edt_DateFrom,   edt_DateTo,     edt_User,     edt_MmsMobileNo,
                        MemoRemarks,   chk_UpjangDiv,  edt_UpjangName, cmb_HubulGubun, edt_MenuName,
                        edt_UnitAmt,   edt_DaesoGubun, edt_UseDate,    edt_Inwon,    bbt_MmsSend};
    // The shared fields are bound by the frame.
    for (QWidget *w : {static_cast<QWidget *>(edt_EventName), static_cast<QWidget *>(edt_UpjangName),
                       static_cast<QWidget *>(cmb_HubulGubun), static_cast<QWidget *>(edt_MenuName),
                       static_cast<QWidget *>(edt_UnitAmt), static_cast<QWidget *>(edt_DaesoGubun),
                       static_cast<QWidget *>(edt_UseDate), static_cast<QWidget *>(edt_Inwon)})
        bindEditField(w);
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // QCheckBox::clicked is not emitted by setChecked, so the setChecked calls elsewhere in this
    // class never run chk_UpjangDivClick.
    connect(chk_UpjangDiv, &QCheckBox::clicked, this, [this] { runHandler([this] { chk_UpjangDivClick(); }); });
    // A banquet number handed over from another screen goes into the search field edt_Event_No,
    // not the panel's edt_EventNo, and a search follows.
    onHandOver([this](const QString &eventNo) {
        edt_Event_No->setText(eventNo.trimmed());
        runHandler([this] { bbtSearchClick(); });
    });
}

void TfrmFEI090::bbtSearchClick() {
    // The banquet number from the search field is the line query's only parameter.
    qryQuery().setParam(QStringLiteral("aEventNo"), edt_Event_No->text().trimmed());
    searchLines();
}

void TfrmFEI090::loadCoupons() {
    // With no lines, or no current line, both lower grids are emptied so that no coupon of an
    // earlier banquet stays visible.
    if (rgrGrid->rowCount() == 0 || rgrGrid->currentRow() < 0) {
        rgrGridDetail->clearRows();
        rgrGridHistory->clearRows();
        return;
    }
    // Every coupon of the banquet (those with a "신규" entry), whatever the
    // current line, as it stands: its latest entry.
    db::Query q(app::Db(), QStringLiteral("SELECT EVENT_NO, SEQ_NO, EVENT_NAME, UPJANG_NAME, HUBUL_GUBUN, DATE_FROM, "
                                          "DATE_TO, USER_NAME, USE_INWON, FN_ZA010MS_04(MOBILE_NUMBER) AS MOBILE_NUMBER, "
                                          "REMARKS FROM FE090MS A WHERE A.EVENT_NO = :aEventNo "
                                          "AND EXISTS (SELECT 1 FROM FE090MS N WHERE N.EVENT_NO = A.EVENT_NO "
                                          "AND N.SEQ_NO = A.SEQ_NO AND N.H_GUBUN = '신규') "
                                          "AND A.SEQ_NUMBER = (SELECT MAX(L.SEQ_NUMBER) FROM FE090MS L "
                                          "WHERE L.EVENT_NO = A.EVENT_NO AND L.SEQ_NO = A.SEQ_NO) "
                                          "ORDER BY SEQ_NO"));
    // The banquet comes from the current line, so every line of one banquet shows the same
    // coupons, ordered by SEQ_NO.
    q.setParam(QStringLiteral("aEventNo"), rgrGrid->cell(rgrGrid->currentRow(), d9::LnEvent));
    loadQuietly(rgrGridDetail, q);
    // The current coupon may have changed with the reload, so its entries are loaded again.
    loadHistory();
}

void TfrmFEI090::loadHistory() {
    const int row = rgrGridDetail->currentRow();
    if (rgrGridDetail->rowCount() == 0 || row < 0) {
        rgrGridHistory->clearRows();
        return;
    }
    db::Query q(app::Db(), QStringLiteral("SELECT H_GUBUN, EVENT_NO, SEQ_NO, SEQ_NUMBER, EVENT_NAME, DATE_FROM, DATE_TO, "
                                          "USER_NAME, FN_ZA010MS_04(MOBILE_NUMBER) AS MOBILE_NUMBER, UPJANG_NAME, "
                                          "HUBUL_GUBUN, USE_INWON, MENU_NAME, UNIT_AMT, DAESO_GUBUN, REMARKS, U_EMP_NO, "
                                          "U_DATE FROM FE090MS WHERE EVENT_NO = :aEventNo AND SEQ_NO = :aSeqNo "
                                          "ORDER BY SEQ_NUMBER"));
    // The coupon is keyed by banquet and SEQ_NO; its entries are listed oldest first by
    // SEQ_NUMBER.
    q.setParam(QStringLiteral("aEventNo"), rgrGridDetail->cell(row, d9::CpEvent));
    q.setParam(QStringLiteral("aSeqNo"), rgrGridDetail->cell(row, d9::CpSeq));
    cp::FillGrid(rgrGridHistory, q);
}

void TfrmFEI090::rgrGridDblClick() {
    const int row = rgrGrid->currentRow();
    // Only a line whose status is 'Y' opens the panel for a new coupon.
    if (row < 0 || rgrGrid->cell(row, d9::LnStatus) != QLatin1String("Y"))
        return;
    openNewCoupon();
}

void TfrmFEI090::openNewCoupon() {
    const int row = rgrGrid->currentRow();
    // A new coupon starts as the banquet's one coupon: unticked, no outlet.
    chk_UpjangDiv->setChecked(false);
    clearOutletBlock();
    edt_User->clear();
    edt_MmsMobileNo->clear();
    MemoRemarks->clear();
    // The banquet number, name, period and total come from the current line; the user, mobile and
    // memo were cleared above, so nothing of a previous coupon is sent again.
    edt_TotalInwon->setText(rgrGrid->cell(row, d9::LnTotal));
    edt_EventNo->setText(rgrGrid->cell(row, d9::LnEvent));
    edt_EventName->setText(rgrGrid->cell(row, d9::LnName));
    edt_DateFrom->setValue(rgrGrid->cell(row, d9::LnFrom));
    edt_DateTo->setValue(rgrGrid->cell(row, d9::LnTo));
    pan_Mobille->show();
    edt_User->setFocus();
}

void TfrmFEI090::clearOutletBlock() {
    edt_SeqNo->clear();
    edt_UpjangName->clear();
    // Index 0 is the empty item, so no payment kind is sent.
    cmb_HubulGubun->setCurrentIndex(0);
    edt_MenuName->clear();
    edt_UnitAmt->clear();
    edt_UseDate->setValue(QString());
    edt_Inwon->clear();
    edt_DaesoGubun->clear();
}

void TfrmFEI090::chk_UpjangDivClick() {
    const int row = rgrGrid->currentRow();
    // Unticking, or ticking with no current line, empties the outlet block, which leaves a
    // whole-banquet coupon with no outlet fields.
    if (!chk_UpjangDiv->isChecked() || row < 0) {
        clearOutletBlock();
        return;
    }
    // The sequence is the line's split number, built from its hidden kind and key sequence; a line
    // outside LineCouponNo's range leaves it empty. The payment combo is not filled from the line.
    edt_SeqNo->setText(d9::LineCouponNo(rgrGrid->cell(row, d9::LnKind), rgrGrid->cell(row, d9::LnSeq)));
    edt_UpjangName->setText(rgrGrid->cell(row, d9::LnOutlet));
    edt_UseDate->setValue(rgrGrid->cell(row, d9::LnUseDate));
    edt_Inwon->setText(rgrGrid->cell(row, d9::LnCount));
    edt_MenuName->setText(rgrGrid->cell(row, d9::LnMenu));
    edt_UnitAmt->setText(rgrGrid->cell(row, d9::LnAmount));
    edt_DaesoGubun->setText(rgrGrid->cell(row, d9::LnDaeso));
}

void TfrmFEI090::rgrGridDetailDblClick() {
    const int row = rgrGridDetail->currentRow();
    // When refusesEnded returns true for the coupon's DATE_TO, the panel stays closed.
    if (row < 0 || refusesEnded(rgrGridDetail->cell(row, d9::CpTo)))
        return;
    // A re-send carries what the coupon's latest entry carried.
    db::Query q(app::Db(), QStringLiteral("SELECT COUPON_GUBUN, EVENT_NAME, SEQ_NO, DATE_FROM, DATE_TO, USER_NAME, "
                                          "FN_ZA010MS_04(MOBILE_NUMBER) AS MOBILE_NUMBER, REMARKS, UPJANG_NAME, "
                                          "HUBUL_GUBUN, MENU_NAME, UNIT_AMT, USE_DATE, USE_INWON, DAESO_GUBUN "
                                          "FROM FE090MS WHERE EVENT_NO = :e AND SEQ_NO = :s ORDER BY SEQ_NUMBER DESC"));
    q.setParam(QStringLiteral("e"), rgrGridDetail->cell(row, d9::CpEvent));
    q.setParam(QStringLiteral("s"), rgrGridDetail->cell(row, d9::CpSeq));
    // Rows come latest first, so only the first row is read.
    q.open();
    if (q.eof())
        return;
    // A latest entry with COUPON_GUBUN "DIV" reopens as an outlet coupon; any other value reopens
    // as the banquet's one coupon. The box is set before clearOutletBlock, and setChecked emits no
    // click, so the outlet fields come only from the entry.
    const bool div = q.str(QStringLiteral("COUPON_GUBUN")) == QLatin1String("DIV");
    chk_UpjangDiv->setChecked(div);
    clearOutletBlock();
    edt_EventNo->setText(rgrGridDetail->cell(row, d9::CpEvent));
    edt_EventName->setText(q.str(QStringLiteral("EVENT_NAME")));
    // The total is taken from the first line row, or left empty when no line is listed.
    edt_TotalInwon->setText(rgrGrid->rowCount() > 0 ? rgrGrid->cell(0, d9::LnTotal) : QString());
    edt_DateFrom->setValue(q.str(QStringLiteral("DATE_FROM")));
    edt_DateTo->setValue(q.str(QStringLiteral("DATE_TO")));
    edt_User->setText(q.str(QStringLiteral("USER_NAME")));
    edt_MmsMobileNo->setText(q.str(QStringLiteral("MOBILE_NUMBER")));
    MemoRemarks->setPlainText(q.str(QStringLiteral("REMARKS")));
    if (div) {
        edt_SeqNo->setText(q.str(QStringLiteral("SEQ_NO")));
        edt_UpjangName->setText(q.str(QStringLiteral("UPJANG_NAME")));
        // findText returns -1 for a value not among the items, which std::max turns into the empty
        // item.
        cmb_HubulGubun->setCurrentIndex(std::max(0, cmb_HubulGubun->findText(q.str(QStringLiteral("HUBUL_GUBUN")))));
        edt_MenuName->setText(q.str(QStringLiteral("MENU_NAME")));
        edt_UnitAmt->setText(q.str(QStringLiteral("UNIT_AMT")));
        edt_UseDate->setValue(q.str(QStringLiteral("USE_DATE")));
        edt_Inwon->setText(q.str(QStringLiteral("USE_INWON")));
        edt_DaesoGubun->setText(q.str(QStringLiteral("DAESO_GUBUN")));
    }
    q.close();
    pan_Mobille->show();
    edt_MmsMobileNo->setFocus();
}

void TfrmFEI090::bbt_MmsSendClick() {
    // The shared checks run first; the head count and whole-amount unit price are checked only for
    // a split coupon.
    checkUserName();
    checkMobile();
    checkPeriod();
    const bool div = chk_UpjangDiv->isChecked();
    if (div) {
        if (const QString t = cp::HeadCountRefusal(edt_Inwon->text()); !t.isEmpty())
            refuse(t, edt_Inwon);
        if (!cp::IsWholeAmount(edt_UnitAmt->text()))
            refuse(QStringLiteral("단가를 확인하세요."), edt_UnitAmt);
    }
    // Every send adds a coupon row of the banquet.
    const QString eventNo = edt_EventNo->text().trimmed();
    // The banquet's FE090MS rows and the wording for this send are handed to sendThrough along
    // with the lambda that sets the procedure's parameters.
    db::StoredRows stored{.sql = QStringLiteral("SELECT * FROM FE090MS WHERE EVENT_NO = :e"),
                          .params = {{QStringLiteral("e"), eventNo}},
                          .what = QStringLiteral("연회번호 %1의 쿠폰 발송").arg(eventNo)};
    sendThrough(QStringLiteral("PR_FEI090_01"), stored, [&](db::StoredProc &p) {
        // The outlet fields are passed in both modes; with "TOT" they carry whatever the panel
        // holds, which the opening paths leave cleared.
        p.setParam(QStringLiteral("AGUBUN"), div ? QStringLiteral("DIV") : QStringLiteral("TOT"));
        p.setParam(QStringLiteral("ATOTALINWON"), edt_TotalInwon->text().trimmed());
        p.setParam(QStringLiteral("AEVENTNO"), edt_EventNo->text().trimmed());
        p.setParam(QStringLiteral("AEVENTNAME"), edt_EventName->text().trimmed());
        p.setParam(QStringLiteral("ASEQNO"), edt_SeqNo->text().trimmed());
        p.setParam(QStringLiteral("AUPJANGNAME"), edt_UpjangName->text().trimmed());
        // The combo's display text is sent, for example "[ 후  불 ]", or an empty string for index
        // 0.
        p.setParam(QStringLiteral("AHUBULGUBUN"), cmb_HubulGubun->currentText());
        p.setParam(QStringLiteral("AUSEDATE"), edt_UseDate->value());
        p.setParam(QStringLiteral("AINWON"), edt_Inwon->text().trimmed());
        p.setParam(QStringLiteral("AMENUNAME"), edt_MenuName->text().trimmed());
        p.setParam(QStringLiteral("AUNITAMT"), edt_UnitAmt->text().trimmed());
        p.setParam(QStringLiteral("ADAESOGUBUN"), edt_DaesoGubun->text().trimmed());
    });
}

void TfrmFEI090::closePanel() {
    // After the base closes the panel, the box is unticked and the outlet block emptied, so the
    // next opening starts as a whole-banquet coupon.
    CouponScreen::closePanel();
    chk_UpjangDiv->setChecked(false);
    clearOutletBlock();
}

} // namespace customers
