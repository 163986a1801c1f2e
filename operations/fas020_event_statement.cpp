/*
 * Builds the read-only banquet statement screen and fills it from the fas020 loaders. The
 * constructor lays out the search panel, a fixed-geometry header made by buildHeader, the sheet
 * inside a scroll area, the memo, and a button bar holding the attachment grid and the print
 * buttons. bbtSearchClick reads the typed number and pushes the state, header, attachment names,
 * texts and sections into those widgets. bbtCancelClick empties them again and disables itself
 * until the next search. The header's value labels are collected in m_values, the list that
 * value(), valueNames(), showHeader and the cancel all work from.
 */
#include "operations/fas020_event_statement.h"

#include "app/lookup_routines.h"
#include "app/lookup_widgets.h"
#include "app/program_registry.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "app/site_settings.h"
#include "db/connection.h"
#include "operations/fap021_contract_print.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace operations {

using platform::TwLabel;

namespace fas020_screen_detail {

constexpr int kStep = 19; // value rows overlap their neighbours' borders
constexpr int kCellH = 20;
// Block row r starts at 92 + 19 × r, so row 6 starts at 206 and its 20-pixel cell ends at 226,
// inside the 227-pixel header.
constexpr int kBlockTop = 92;

// Every caption is a bordered, centred label with the pale background; callers restyle the
// returned label when they need the darker one.
QLabel *caption(QWidget *parent, const QString &text, int x, int y, int w, int h, bool framed = true) {
    auto *l = new TwLabel(text, parent);
    l->setLineBorder(framed);
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(x, y, w, h);
    l->setStyleSheet(QStringLiteral("background: #EEF1F6;"));
    return l;
}

// A block caption written top to bottom, spanning the block's rows.
void blockCaption(QWidget *parent, const QString &text, int x, int rows) {
    // Whitespace is dropped and each remaining character goes on its own line. The height 19 ×
    // rows + 1 ends on the same pixel as the last row's cell: for seven rows, 92 + 134 = 226 = 206
    // + 20.
    QStringList chars;
    for (QChar ch : text)
        if (!ch.isSpace())
            chars << QString(ch);
    auto *l = caption(parent, chars.join(QLatin1Char('\n')), x, kBlockTop, 20, kStep * rows + 1);
    l->setStyleSheet(QStringLiteral("background: #DDE4EE; font-weight: bold;"));
}

} // namespace fas020_screen_detail
using namespace fas020_screen_detail;

TfrmFAS020::TfrmFAS020(QWidget *parent) : TfrmZZS010(parent) {
    setObjectName(QStringLiteral("frmFAS020"));
    setWindowTitle(QStringLiteral("연회행사 내역서"));

    // Search panel: the number, its look-up and its name.
    const app::EventNoSearch search = app::addEventNoSearch(this, app::EventName::Shown);
    edt_Event_No = search.edit;
    bbt_event = search.button;
    wlbl_name = search.name;
    // The look-up button only fills the number (see bbt_eventClick); the search still has to be
    // started separately.
    bindButton(bbt_event, [this] { bbt_eventClick(); });

    // Main panel: header, the sheet scrolling under it, the memo at its foot.
    auto *main = new QVBoxLayout(panMain);
    main->setContentsMargins(2, 2, 2, 2);
    main->setSpacing(2);
    buildHeader();
    main->addWidget(panHeader);
    scbSheet = new QScrollArea;
    scbSheet->setObjectName(QStringLiteral("scbSheet"));
    // Not resizable: the sheet keeps the size setCells gives it, so a sheet larger than the view
    // scrolls instead of being squeezed.
    scbSheet->setWidgetResizable(false);
    scbSheet->setBackgroundRole(QPalette::Base);
    sheet = new fas020::EventSheet;
    scbSheet->setWidget(sheet);
    main->addWidget(scbSheet, 1);
    mem_Remarks = new QPlainTextEdit;
    mem_Remarks->setObjectName(QStringLiteral("mem_Remarks"));
    mem_Remarks->setReadOnly(true);
    mem_Remarks->setFixedHeight(50);
    mem_Remarks->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: palette(button); color: blue; }"));
    excludeFromFocusHandling(mem_Remarks);
    main->addWidget(mem_Remarks);

    // Button bar: the attachment names at its left, the prints, Cancel.
    RealGrid1 = new platform::Grid;
    RealGrid1->setObjectName(QStringLiteral("RealGrid1"));
    platform::GridOptions o;
    o.rowSelect = true;
    RealGrid1->setOptions(o);
    RealGrid1->setColumns(
        {platform::cols::Text(QStringLiteral("FILE_NAME"), QStringLiteral("첨부파일"), 230).withReadOnly()});
    // Height 0 hides the column header; with 18-pixel rows, the fixed 40-pixel grid has room for
    // about two names.
    RealGrid1->setHeaderHeight(0);
    RealGrid1->setRowHeight(18);
    RealGrid1->setFixedSize(250, 40);
    addLeftButton(RealGrid1);
    // The pointer is taken by reference, so the lambda stores each new button in its member before
    // adding it to the bar.
    const auto barButton = [this](QPushButton *&b, const char *name, const QString &text) {
        b = app::makeBarButton(QString::fromLatin1(name), text);
        addButton(b);
    };
    barButton(BitBtn2, "BitBtn2", QStringLiteral("New Print"));
    barButton(BitBtn3, "BitBtn3", QStringLiteral("New Print (결재본)"));
    barButton(BitBtn4, "BitBtn4", QStringLiteral("단체계약서(임대업장포함)"));
    barButton(bbt_Order_Print, "bbt_Order_Print", QStringLiteral("Order출력"));
    bbt_Order_Print->setStyleSheet(QStringLiteral("font-weight: bold; color: purple;"));
    barButton(bbtCancel, "bbtCancel", QStringLiteral("취소(F8)"));
    BitBtn4->setMinimumWidth(170);
    bindButton(BitBtn2, [this] { openContractPrint(QString()); });
    bindButton(BitBtn3, [this] { openContractPrint(QStringLiteral("결재본")); });
    bindButton(BitBtn4, [this] { openContractPrint(QStringLiteral("임대업장포함")); });
    bindButton(bbt_Order_Print, [this] { bbt_Order_PrintClick(); });
    bindButton(bbtCancel, [this] { bbtCancelClick(); });
    popCancel = addHotkey(QStringLiteral("popCancel"), QStringLiteral("취소"), QKeySequence(Qt::Key_F8),
                          [this] { bbtCancelClick(); });
    // This screen prints through the report server only: print and preview
    // are not shown, so their keys find them hidden and do nothing.
    bbtPrint->hide();
    bbtPreview->hide();
    // Cancel stays disabled until a search has filled the page.
    bbtCancel->setEnabled(false);

    // A handed-over number goes through bbtSearchClick, the same path as a typed search, so the
    // state, header and sheet are loaded in the same order.
    onHandOver([this](const QString &value) {
        edt_Event_No->setText(value);
        bbtSearchClick();
    });
}

void TfrmFAS020::buildHeader() {
    panHeader = new QWidget;
    panHeader->setObjectName(QStringLiteral("panHeader"));
    // The 227-pixel height holds the block rows down to 92 + 19 × 6 + 20 = 226. The minimum width
    // of 992 covers the rightmost cells, which end at 766 + 221 = 987 and 886 + 101 = 987.
    panHeader->setFixedHeight(227);
    panHeader->setMinimumWidth(992);
    QWidget *p = panHeader;

    // Creates a bordered white value label named "wlbl_" plus the field name, stores its caption
    // as the "hint" property and registers it in m_values, which is how value(), valueNames(),
    // showHeader and the cancel find it.
    const auto valueCell = [this, p](const char *name, const QString &hint, int x, int y, int w,
                                     int h = kCellH) {
        auto *l = new TwLabel(p);
        l->setObjectName(QStringLiteral("wlbl_") + QLatin1String(name));
        l->setLineBorder(true);
        l->setGeometry(x, y, w, h);
        l->setIndent(3);
        l->setProperty("hint", hint);
        l->setStyleSheet(QStringLiteral("background: white;"));
        m_values << l;
        return l;
    };

    // Title box and the operator's address.
    auto *titleBox = new QFrame(p);
    titleBox->setFrameShape(QFrame::Box);
    titleBox->setGeometry(15, 4, 300, 58);
    auto *resort = new QLabel(QStringLiteral("PILO TAMOSAN RESORT"), titleBox);
    resort->setGeometry(0, 3, 300, 16);
    resort->setAlignment(Qt::AlignCenter);
    auto *title = new QLabel(QStringLiteral("단체계약서"), titleBox);
    title->setGeometry(0, 19, 300, 36);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size: 20pt; font-weight: bold; letter-spacing: 6px;"));
    lbl_Address = new QLabel(p);
    lbl_Address->setObjectName(QStringLiteral("lbl_Address"));
    lbl_Address->setFrameShape(QFrame::Box);
    lbl_Address->setGeometry(325, 4, 330, 58);
    lbl_Address->setIndent(4);
    lbl_Address->setWordWrap(true);
    const app::SiteSettings site = app::SiteSettings::load();
    QStringList address;
    address << site.Address;
    QStringList lines;
    if (!site.Telephone.isEmpty())
        lines << QStringLiteral("TEL ") + site.Telephone;
    if (!site.Fax.isEmpty())
        lines << QStringLiteral("FAX ") + site.Fax;
    // Telephone and fax share the second line, three spaces apart, each only when set. trimmed()
    // then drops the empty line this leaves, so an address with neither shows just the address.
    address << lines.join(QStringLiteral("   "));
    lbl_Address->setText(address.join(QLatin1Char('\n')).trimmed());

    // Approval box.
    auto *sign = caption(p, QStringLiteral("결\n재"), 667, 4, 20, 58);
    sign->setStyleSheet(QStringLiteral("background: #DDE4EE; font-weight: bold;"));
    const QStringList signCaptions{QStringLiteral("담당"), QStringLiteral("소장"), QStringLiteral("확인")};
    TwLabel **signs[] = {&wlbl_Sign1, &wlbl_Sign2, &wlbl_Sign3};
    // Columns start 100 pixels apart but are 101 wide, so neighbours share a border. The name cell
    // starts one step below its caption, and its height of 39 ends at 62, level with the 58-high
    // 결재 caption that starts at 4.
    for (int i = 0; i < 3; ++i) {
        const int x = 686 + i * 100;
        caption(p, signCaptions[i], x, 4, 101, kCellH);
        auto *l = new TwLabel(p);
        l->setObjectName(QStringLiteral("wlbl_Sign%1").arg(i + 1));
        l->setLineBorder(true);
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(x, 4 + kStep, 101, 39);
        l->setStyleSheet(QStringLiteral("background: white;"));
        *signs[i] = l;
    }

    // State and total.
    wlbl_Status = new QLabel(p);
    wlbl_Status->setObjectName(QStringLiteral("wlbl_Status"));
    wlbl_Status->setGeometry(15, 66, 300, 22);
    wlbl_Status->setStyleSheet(QStringLiteral("color: red; font-weight: bold; font-size: 12pt;"));
    caption(p, QStringLiteral("계약금액"), 667, 66, 100, kCellH);
    lbl_Contract_Amt = new TwLabel(p);
    lbl_Contract_Amt->setObjectName(QStringLiteral("lbl_Contract_Amt"));
    lbl_Contract_Amt->setLineBorder(true);
    lbl_Contract_Amt->setGeometry(766, 66, 221, kCellH);
    lbl_Contract_Amt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbl_Contract_Amt->setIndent(4);
    lbl_Contract_Amt->setStyleSheet(QStringLiteral("background: white; font-weight: bold;"));

    // row(r) is the top of block row r: row(0) is 92 and row(6) is 206.
    const auto row = [](int r) { return kBlockTop + kStep * r; };
    // A caption and its value cell on one row of a block.
    struct Field {
        const char *name;
        const char *caption;
        int row, captionX, captionW, valueX, valueW;
    };
    // Each field yields a caption and a value cell on the same row; the caption text doubles as
    // the value label's hint.
    const auto place = [&](const QList<Field> &fields) {
        for (const Field &f : fields) {
            caption(p, QString::fromUtf8(f.caption), f.captionX, row(f.row), f.captionW, kCellH);
            valueCell(f.name, QString::fromUtf8(f.caption), f.valueX, row(f.row), f.valueW);
        }
    };
    // "계약일반".
    blockCaption(p, QStringLiteral("계약일반"), 15, 7);
    // The two numbers share row 0, and the period and person count share row 3; every other field
    // has its row to itself.
    place({{"Event_No", "연회번호", 0, 34, 100, 133, 110},
           {"Member_No", "단체번호", 0, 242, 70, 311, 150},
           {"Event_Name", "연회명(행사명)", 1, 34, 100, 133, 328},
           {"Member_Name", "단체명(회사명)", 2, 34, 100, 133, 328},
           {"Period", "행사기간", 3, 34, 100, 133, 180},
           {"Person_Cnt", "인원", 3, 312, 50, 361, 100},
           {"Charge_Name", "대금결재방법", 4, 34, 100, 133, 328},
           {"Admit_Comment", "외상결재 세부내역", 5, 34, 100, 133, 328}});
    caption(p, QStringLiteral("REVISE"), 34, row(6), 100, kCellH);
    mem_Revise = new QPlainTextEdit(p);
    mem_Revise->setObjectName(QStringLiteral("mem_Revise"));
    mem_Revise->setReadOnly(true);
    // REVISE is a single cell high with its vertical scroll bar off, unlike the memo below the
    // sheet.
    mem_Revise->setGeometry(133, row(6), 328, kCellH);
    mem_Revise->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mem_Revise->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #D4D0C8; }"));
    mem_Revise->document()->setDocumentMargin(1);
    excludeFromFocusHandling(mem_Revise);

    // "단체연회계약자".
    blockCaption(p, QStringLiteral("단체연회계약자"), 466, 7);
    place({{"Cust_Buseo_Name", "P   O    P", 0, 485, 60, 544, 176},
           {"Cust_Emp_Name", "담당자", 1, 485, 60, 544, 176},
           {"Cust_Tel_No", "TEL", 2, 485, 60, 544, 176},
           {"Cust_Mobile_No", "H.P", 3, 485, 60, 544, 176},
           {"Cust_Fax_No", "FAX", 4, 485, 60, 544, 176},
           {"Cust_Email", "E-MAIL", 5, 485, 60, 544, 176}});

    // "타모산리조트".
    blockCaption(p, QStringLiteral("타모산리조트"), 725, 7);
    place({{"Facing_Name", "대응직원", 0, 744, 65, 808, 179},
           {"Contract_Name", "계약직원", 1, 744, 65, 808, 179},
           {"Company_Name", "사무소명", 2, 744, 65, 808, 179},
           {"Emp_Tel_No", "TEL", 3, 744, 65, 808, 179},
           {"Emp_Mobile_No", "H.P", 4, 744, 65, 808, 179},
           {"Emp_Fax_No", "FAX", 5, 744, 65, 808, 179},
           {"Emp_Email", "E-MAIL", 6, 744, 65, 808, 179}});
}

// Linear search on the object name set by valueCell; returns nullptr for a name that has no label.
TwLabel *TfrmFAS020::value(const QString &name) const {
    for (TwLabel *l : m_values)
        if (l->objectName() == QStringLiteral("wlbl_") + name)
            return l;
    return nullptr;
}

QStringList TfrmFAS020::valueNames() const {
    QStringList out;
    for (const TwLabel *l : m_values)
        out << l->objectName().mid(5);
    return out;
}

QString TfrmFAS020::eventNo() const {
    return edt_Event_No->text().trimmed();
}

void TfrmFAS020::FormShow() {
    TfrmZZS010::FormShow();
    // The approval names are cleared each time the screen is shown, after the base class's own
    // show handling.
    wlbl_Sign1->clear();
    wlbl_Sign2->clear();
    wlbl_Sign3->clear();
}

void TfrmFAS020::showState(const fas020::StatementState &s) {
    wlbl_Status->setText(s.text);
    wlbl_Sign1->setText(s.contractName);
    wlbl_Sign2->setText(s.midConfirmName);
    wlbl_Sign3->setText(s.confirmName);
    lbl_Contract_Amt->setText(s.totalAmount);
}

void TfrmFAS020::showHeader(const fas020::StatementHeader &h) {
    // Fields are matched to labels by name, and a pair whose label is not found is skipped by the
    // null check below. The period stays empty unless the header row was found.
    const QList<QPair<const char *, QString>> values = {{"Event_No", h.eventNo},
                                                        {"Event_Name", h.eventName},
                                                        {"Member_No", h.memberNo},
                                                        {"Member_Name", h.memberName},
                                                        {"Period", h.found ? h.period : QString()},
                                                        {"Person_Cnt", h.personCount},
                                                        {"Charge_Name", h.chargeName},
                                                        {"Admit_Comment", h.admitComment},
                                                        {"Cust_Buseo_Name", h.custBuseo},
                                                        {"Cust_Emp_Name", h.custName},
                                                        {"Cust_Tel_No", h.custTel},
                                                        {"Cust_Mobile_No", h.custMobile},
                                                        {"Cust_Fax_No", h.custFax},
                                                        {"Cust_Email", h.custEmail},
                                                        {"Facing_Name", h.facingName},
                                                        {"Contract_Name", h.contractName},
                                                        {"Company_Name", h.companyName},
                                                        {"Emp_Tel_No", h.empTel},
                                                        {"Emp_Mobile_No", h.empMobile},
                                                        {"Emp_Fax_No", h.empFax},
                                                        {"Emp_Email", h.empEmail}};
    for (const auto &v : values)
        if (TwLabel *l = value(QLatin1String(v.first)))
            l->setText(v.second);
    mem_Revise->setPlainText(h.revise);
}

void TfrmFAS020::bbtSearchClick() {
    db::Connection &c = app::Db();
    const QString no = eventNo();
    // The state comes first, whatever the guard decides.
    showState(fas020::loadState(c, no));
    // The lines after the base call run in every case, since it returns nothing that could stop
    // them.
    TfrmZZS010::bbtSearchClick();
    sheet->clear();
    bbtCancel->setEnabled(true);
    showHeader(fas020::loadHeader(c, no));
    RealGrid1->clearRows();
    // Rows are added between beginLoad and endLoad, one per attachment name, in the order
    // loadAttachmentNames returns them.
    RealGrid1->beginLoad();
    for (const QString &name : fas020::loadAttachmentNames(c, no))
        RealGrid1->addRow({name});
    RealGrid1->endLoad();
    // The texts are read once and used twice: their exists flag and per-section texts feed the
    // sheet's remarks rows, and their memo fills mem_Remarks.
    const fas020::EventTexts texts = fas020::loadTexts(c, no);
    sheet->setCells(fas020::layoutSheet(fas020::loadSections(c, no, texts)));
    // Scrolls back to the sheet's top-left corner for the new banquet.
    scbSheet->ensureVisible(0, 0);
    mem_Remarks->setPlainText(texts.memo);
}

void TfrmFAS020::bbtCancelClick() {
    SetStatusMessage(QString());
    app::guardButton(bbtCancel);
    sheet->clear();
    mem_Remarks->clear();
    // Only the header value labels in m_values are emptied here; the state, approval names, total,
    // REVISE and the number field keep their text.
    for (TwLabel *l : m_values)
        l->clear();
    RealGrid1->clearRows();
    bbtCancel->setEnabled(false);
}

void TfrmFAS020::bbt_eventClick() {
    const app::SiteSettings site = app::SiteSettings::load();
    QString code, name;
    // The look-up is limited to listed groups only when the logged-in employee is the configured
    // restricted one (see eventLookupParam). An empty code leaves the field as it was.
    app::OpenLookup(QStringLiteral("연회번호"), fas020::eventLookupSql(), code, name,
                    fas020::eventLookupParam(app::Running().LoginEmpNo, site.LookupRestrictedEmpNo,
                                             site.LookupRestrictedMembers));
    if (!code.isEmpty())
        edt_Event_No->setText(code);
}

void TfrmFAS020::openContractPrint(const QString &printKind) {
    // Each click creates a new print window parented to this screen and shows it without blocking.
    // The window gets the field's text as typed, without the trimming that eventNo() applies.
    auto *print = new TfrmFAP021(this);
    print->EventNo = edt_Event_No->text();
    print->PrintKind = printKind;
    print->show();
}

void TfrmFAS020::bbt_Order_PrintClick() {
    // The event-order screen is started by its registered class name with the number passed as
    // "EventNo"; a false return shows the error box.
    if (!app::ProgramRegistry::instance().runForm(QStringLiteral("TfrmFAR019"), this,
                                                  {{QStringLiteral("EventNo"), edt_Event_No->text()}}))
        platform::ErrorBox(QStringLiteral("이벤트오더 보고서를 열 수 없습니다."));
}

} // namespace operations
