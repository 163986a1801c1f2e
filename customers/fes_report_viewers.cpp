/*
 * Declares each FES report screen as data and runs it. Each FesNNNTab function returns a ReportTab
 * (form name, caption, conditions and buttons). DaySkiReportTab builds the screen from it: the
 * first button reuses the template's bbSearch, and the other buttons are created and wired to
 * press(i). press applies the viewer's zoom when asked and calls the virtual openButton.
 * openButton picks the server, folder and file and fills the button's parameter pattern from the
 * conditions before calling openReport. Subclasses override openButton to check a condition first
 * (FES041, FES090), to swap the file (FES032), or to run a stored procedure in a transaction
 * (FES012). FES013 uses the TfrmZZS040 template with one declaration.
 */
#include "customers/fes_report_viewers.h"

#include "app/common_routines.h"
#include "app/lookup_routines.h"
#include "app/program_handover.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "app/server_settings.h"
#include "db/commit_check.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "platform/prompts.h"
#include "platform/report/report_viewer.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace customers {

namespace fes_viewers_detail {

namespace report = app::report;

// The caption labels the start field and "~" labels the end field; every tab built on this uses
// the parameter names aFrom and aTo.
QList<app::list::SearchField> period(const QString &caption) {
    return {report::Date(QStringLiteral("aFrom"), caption), report::Date(QStringLiteral("aTo"), QStringLiteral("~"))};
}

// The template's own declared report is button 0's, taking its file, params, server and folder. A
// tab without buttons passes only its fields.
app::ReportDeclaration declarationOf(const ReportTab &tab) {
    app::ReportDeclaration d;
    d.fields = tab.fields;
    if (!tab.buttons.isEmpty()) {
        d.file = tab.buttons.first().file;
        d.params = tab.buttons.first().params;
        d.server = tab.buttons.first().server;
        d.folder = tab.buttons.first().folder;
    }
    return d;
}

// The lookup and the name query both keep the same SALES_EMP_NO prefix filter, so a typed code
// outside it finds no name.
app::list::SearchField dealer() {
    app::list::SearchField f = report::Code(
        QStringLiteral("aDealer"), QStringLiteral("여행사번호"), QStringLiteral("딜러번호"),
        app::TitledLookupSql({QStringLiteral("딜러번호"), QStringLiteral("딜러명")},
                             {QStringLiteral("SALES_EMP_NO"), QStringLiteral("SALES_EMP_NAME")},
                             QStringLiteral("FROM AD010MS WHERE SALES_EMP_NO LIKE '23%' AND END_DATE > :param AND "
                                            "(SALES_EMP_NO LIKE :aParam OR SALES_EMP_NAME LIKE :aParam)"),
                             QStringLiteral("C1")),
        QStringLiteral("SELECT SALES_EMP_NAME AS name FROM AD010MS WHERE SALES_EMP_NO LIKE '23%' AND SALES_EMP_NO = :param"),
        90);
    f.lookupParam = [] { return app::TodayYmd(); };   // dealers whose end lies after today
    return f;
}

app::list::SearchField office() {
    return report::Code(QStringLiteral("aOffice"), QStringLiteral("영업소"), QStringLiteral("영업소"),
                        OfficeLookupSql(), OfficeNameSql(), 60);
}

// Takes the tab by value and returns the copy. Tabs not passed through here (FES020, FES031,
// FES040, FES090) keep an empty list, and the constructor installs no Enter filter for them.
ReportTab withEnter(ReportTab tab, const QStringList &params) {
    tab.enterMovesOn = params;
    return tab;
}

} // namespace fes_viewers_detail

// ":aParam" is matched against both the code and the name, so the user can type either.
QString OfficeLookupSql() {
    return app::TitledLookupSql({QStringLiteral("영업소"), QStringLiteral("영업소명칭")},
                                {QStringLiteral("DETAIL"), QStringLiteral("DETAIL_NAME")},
                                QStringLiteral("FROM ZX010MS WHERE HEAD = 'A0020' AND "
                                               "(DETAIL LIKE :aParam OR DETAIL_NAME LIKE :aParam)"),
                                QStringLiteral("C0"));
}

QString OfficeNameSql() {
    return QStringLiteral("SELECT DETAIL_NAME AS name FROM ZX010MS WHERE HEAD = 'A0020' AND DETAIL = :param");
}

using namespace fes_viewers_detail;

// All four buttons send the same two dates; only the report file differs.
ReportTab Fes011Tab() {
    const QString p = QStringLiteral("/rp [:aFrom][:aTo]");
    return withEnter({QStringLiteral("frmFES011"), QStringLiteral("동계 일일스키 PKG 매출"), period(QStringLiteral("* 매출일자")),
            {{QStringLiteral("bbSearch"), QStringLiteral("매출조회(업장별)"), QStringLiteral("동계일일스키PKG매출집계.mrd"), p},
             {QStringLiteral("bbtQtySearch"), QStringLiteral("수량집계(PKG별)"), QStringLiteral("동계일일스키PKG수량집계.mrd"), p},
             {QStringLiteral("bbyJong"), QStringLiteral("권종별 집계"), QStringLiteral("동계일일스키PKG권종별집계.mrd"), p},
             {QStringLiteral("bbt_PkgSale"), QStringLiteral("권종별 매출"), QStringLiteral("동계일일스키PKG권종별매출.mrd"), p}}}, {QStringLiteral("aFrom"), QStringLiteral("aTo")});
}

// Both buttons set setsFit false, so opening them leaves the viewer's fitting and zoom as they
// are.
ReportTab Fes012Tab() {
    const QString p = QStringLiteral("/rp [:aDate]");
    return withEnter({QStringLiteral("frmFES012"),
            QStringLiteral("일일스키 Daily Report"),
            {report::Date(QStringLiteral("aDate"), QStringLiteral("Sale Date"))},
            {{QStringLiteral("bbSearch"), QStringLiteral("업장별집계"), QStringLiteral("일일스키DailyReport_업장.mrd"), p, false},
             {QStringLiteral("bbSearch_PKG"), QStringLiteral("PKG별집계"), QStringLiteral("일일스키DailyReport_PKG.mrd"), p, false}}}, {QStringLiteral("aDate")});
}

// The second button alone leaves the zoom untouched. This tab has no Enter movement.
ReportTab Fes020Tab() {
    const QString p = QStringLiteral("/rp [:aMonth]");
    return {QStringLiteral("frmFES020"),
            QStringLiteral("일일스키 월별 버스 집계"),
            {report::Month(QStringLiteral("aMonth"), QStringLiteral("조회년월"))},
            {{QStringLiteral("bbSearch"), QStringLiteral("버스 수량 조회(F3)"), QStringLiteral("일일스키월별버스수량집계표.mrd"), p},
             {QStringLiteral("bbtInwon"), QStringLiteral("버스 인원 조회(F3)"), QStringLiteral("일일스키월별버스인원집계표.mrd"), p,
              false}}};
}

ReportTab Fes030Tab() {
    return withEnter({QStringLiteral("frmFES030"),
            QStringLiteral("스키캠프 지역별 집계"),
            period(QStringLiteral("* 조회기간")),
            {{QStringLiteral("bbSearch"), QStringLiteral("조회(F3)"), QStringLiteral("스키캠프지역별집계.mrd"),
              QStringLiteral("/rp [:aFrom] [:aTo]")}}}, {QStringLiteral("aFrom"), QStringLiteral("aTo")});
}

// The second report gets only the start date from the period.
ReportTab Fes031Tab() {
    return {QStringLiteral("frmFES031"),
            QStringLiteral("스키캠프 Daily Report"),
            period(QStringLiteral("Sale Date")),
            {{QStringLiteral("bbSearch"), QStringLiteral("스키캠프DailyReport"), QStringLiteral("스키캠프DailyReport.mrd"),
              QStringLiteral("/rp [:aFrom] [:aTo]")},
             {QStringLiteral("bbtGitaReport"), QStringLiteral("기타캠프DailyReport"), QStringLiteral("기타캠프DailyReport.mrd"),
              QStringLiteral("/rp [:aFrom]")}}};
}

ReportTab Fes032Tab() {
    return withEnter({QStringLiteral("frmFES032"),
            QStringLiteral("스키캠프 현황 집계"),
            period(QStringLiteral("* 조회기간")),
            {{QStringLiteral("bbSearch"), QStringLiteral("조회(F3)"), QStringLiteral("스키캠프인원현황집계.mrd"),
              QStringLiteral("/rp [:aFrom] [:aTo]")}}}, {QStringLiteral("aFrom"), QStringLiteral("aTo")});
}

// The only tab sent to the second report server, with an explicit folder in place of
// app::ReportFolder().
ReportTab Fes040Tab() {
    return {QStringLiteral("frmFES040"),
            QStringLiteral("여행사 기간별 매출 집계"),
            period(QStringLiteral("* 조회기간")) << dealer() << office(),
            {{QStringLiteral("bbSearch"), QStringLiteral("조회(F3)"), QStringLiteral("여행사기간별매출집계.mrd"),
              QStringLiteral("/rp [:aFrom] [:aTo] [:aDealer] [:aOffice]"), true, app::ReportServer::Second,
              QStringLiteral("/REPORT/단체관리/")}}};
}

// The braces mark where the year's value ends inside a longer literal, so year 2024 is sent as
// 20240101 and 20241231. TfrmFES041 shows the same two days beside the year.
ReportTab Fes041Tab() {
    return withEnter({QStringLiteral("frmFES041"),
            QStringLiteral("여행사 년간 월별 매출 집계"),
            {report::Year(QStringLiteral("aYear"), QStringLiteral("* 조회년도")), dealer(), office()},
            {{QStringLiteral("bbSearch"), QStringLiteral("조회(F3)"), QStringLiteral("여행사년간월별매출집계.mrd"),
              QStringLiteral("/rp [:{aYear}0101] [:{aYear}1231] [:aDealer] [:aOffice]")}}}, {QStringLiteral("aYear")});
}

// The event lookup is the only condition TfrmFES090 checks before opening the report.
ReportTab Fes090Tab() {
    app::list::SearchField event = report::Code(
        QStringLiteral("aEvent"), QStringLiteral("* 연회번호"), QStringLiteral("연회번호"),
        app::EventNoLookupSql(),
        QStringLiteral("SELECT EVENT_NAME AS name FROM FA010MS WHERE EVENT_NO = :param"), 90);
    return {QStringLiteral("frmFES090"),
            QStringLiteral("온라인티켓 판매 일자별 집계"),
            period(QStringLiteral("* 조회기간")) << event,
            {{QStringLiteral("bbSearch"), QStringLiteral("Search(F3)"), QStringLiteral("온라인티켓판매일자별집계조회.mrd"),
              QStringLiteral("/rp [:aEvent][:aFrom][:aTo]")}}};
}

// A plain declaration rather than a tab; TfrmFES013 hands it straight to TfrmZZS040.
app::ReportDeclaration Fes013Report() {
    return {.file = QStringLiteral("일일스키MonthReport_PKG.mrd"),
            .fields = {report::Date(QStringLiteral("aDate"), QStringLiteral("조회기준월-일자"))},
            .params = QStringLiteral("/rp [:aDate]")};
}

ReportTab Fes060Tab() {
    const QString p = QStringLiteral("/rp [:aFrom][:aTo]");
    return withEnter({QStringLiteral("frmFES060"),
            QStringLiteral("동계 제휴버스 운행사 매출"),
            period(QStringLiteral("* 매출일자")),
            {{QStringLiteral("bbSearch"), QStringLiteral("인원별 매출집계"), QStringLiteral("동계제휴버스운행사인원별매출집계.mrd"), p},
             {QStringLiteral("bbtQtySearch"), QStringLiteral("업장별 매출집계"),
              QStringLiteral("동계제휴버스운행사업장별매출집계.mrd"), p}}}, {QStringLiteral("aFrom"), QStringLiteral("aTo")});
}

// ---------------------------------------------------------------- the tab

DaySkiReportTab::DaySkiReportTab(QWidget *parent, ReportTab tab)
    : TfrmFZS020(parent, declarationOf(tab)), m_tab(std::move(tab)) {
    // Base classes initialise before members, so declarationOf reads tab before m_tab takes it by
    // move. From here on, only m_tab holds the tab.
    setObjectName(m_tab.form);
    setWindowTitle(m_tab.caption);
    // m_buttons gets one entry per declared button, in the same order. press(i) and button() rely
    // on index i meaning the same button in both lists.
    for (int i = 0; i < m_tab.buttons.size(); ++i) {
        const ReportButton &b = m_tab.buttons.at(i);
        QPushButton *button = bbSearch;
        if (i > 0) {
            button = new QPushButton;
            button->setObjectName(b.object);
            button->setAutoDefault(false);
            addSearchField(button);
            // i is captured by value, so each button keeps its own index after the loop moves on.
            connect(button, &QPushButton::clicked, this, [this, i] { runHandler([this, i] { press(i); }); });
        }
        button->setText(b.caption);
        m_buttons << button;
    }
    // A name with no condition widget is skipped, so it gets no filter and no Enter movement.
    for (const QString &param : m_tab.enterMovesOn)
        if (QWidget *w = declaredReport()->fields().widget(param)) {
            w->installEventFilter(this);
            m_enterFields << w;
        }
}

bool DaySkiReportTab::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        auto *w = qobject_cast<QWidget *>(watched);
        // The keypad Enter key carries KeypadModifier, so that bit is masked out. Enter held with
        // Shift, Ctrl or Alt is not consumed and goes to the base filter.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & ~Qt::KeypadModifier) &&
            m_enterFields.contains(w)) {
            // Returning true consumes the key, so the template never sees Enter on these fields.
            app::focusNextInside(this, w);
            return true;
        }
    }
    return TfrmFZS020::eventFilter(watched, event);
}

// Returns nullptr for a name not declared on this tab.
QPushButton *DaySkiReportTab::button(const QString &object) const {
    for (int i = 0; i < m_tab.buttons.size(); ++i)
        if (m_tab.buttons.at(i).object == object)
            return m_buttons.at(i);
    return nullptr;
}

QString DaySkiReportTab::fieldValue(const QString &param) const {
    return declaredReport()->fields().value(param).toString();
}

// bbSearch is button 0, so the template's search action opens the first report.
void DaySkiReportTab::bbSearchClick() { press(0); }

void DaySkiReportTab::press(int index) {
    app::guardButton(m_buttons.at(index));
    const ReportButton &b = m_tab.buttons.at(index);
    // Zoom is set before the report opens, so the report is shown at 90 % with auto-adjust off.
    if (b.setsFit) {
        Rdviewer401->setAutoAdjust(0);
        Rdviewer401->setZoomRatio(90);
    }
    // The false that overrides return when they refuse is dropped here; the message each override
    // shows is all the user sees.
    openButton(b);
}

// Settings are loaded again on every press. Main selects ReportServerUrl, and any other server
// value selects SecondReportServerUrl.
bool DaySkiReportTab::openButton(const ReportButton &b) {
    const app::ServerSettings s = app::ServerSettings::load();
    const QString &server = b.server == app::ReportServer::Main ? s.ReportServerUrl : s.SecondReportServerUrl;
    const QString url = app::ReportUrl(server, b.folder.isEmpty() ? app::ReportFolder() : b.folder, b.file);
    const app::list::SearchFields &fields = declaredReport()->fields();
    // For each ":name" in the pattern the resolver returns the condition's value, or, when a label
    // is asked for, its name label's text. It returns nullopt when the name is no condition on
    // this tab or has no label.
    const app::ReportParams params =
        app::ReportParamsFromPattern(b.params, [&](const QString &name, bool label) -> std::optional<QString> {
            if (!fields.widget(name))
                return std::nullopt;
            if (!label)
                return fields.value(name).toString();
            if (QLabel *l = fields.nameLabel(name))
                return l->text();
            return std::nullopt;
        });
    return openReport(url, params);
}

// ---------------------------------------------------------------- FES012

TfrmFES012::TfrmFES012(QWidget *parent) : DaySkiReportTab(parent, Fes012Tab()) {
    // The bus-count button sits among the conditions, next to the report buttons.
    bbt_DailyBus = new QPushButton(QStringLiteral("일일버스수량등록"));
    bbt_DailyBus->setObjectName(QStringLiteral("bbt_DailyBus"));
    bbt_DailyBus->setAutoDefault(false);
    addSearchField(bbt_DailyBus);
    connect(bbt_DailyBus, &QPushButton::clicked, this, [this] { runHandler([this] { bbt_DailyBusClick(); }); });
}

bool TfrmFES012::openButton(const ReportButton &button) {
    const QString day = fieldValue(QStringLiteral("aDate"));
    db::Connection &conn = app::Db();
    // The day's FE030MS rows are captured before and after PR_FEI030MS_01. checkStoredRows's
    // verdict on the two captures is handed to commit.
    db::Transaction transaction(conn, true);
    try {
        db::StoredRows stored{.sql = QStringLiteral("SELECT * FROM FE030MS WHERE SALE_DATE = :d"),
                              .params = {{QStringLiteral("d"), day}},
                              .what = QStringLiteral("%1 일자의 여행사 매출 집계").arg(app::FormatYmd(day))};
        stored.takeBefore(conn);
        db::StoredProc p(conn, QStringLiteral("PR_FEI030MS_01"));
        p.setParam(QStringLiteral("ASALE_DATE"), day);
        p.setParam(QStringLiteral("AU_EMP_NO"), app::Running().LoginEmpNo);
        p.setParam(QStringLiteral("AU_IP"), app::Running().LocalIp);
        p.exec();
        stored.takeAfter(conn);
        transaction.commit(db::checkStoredRows(stored));
    } catch (const db::CommitOutcomeUnknown &e) {
        // The report is not opened on figures that may not be stored.
        platform::ErrorBox(e.message());
        return false;
    } catch (const db::DbError &e) {
        // This path rolls back; the CommitOutcomeUnknown path above does not call rollback.
        transaction.rollback();
        platform::ErrorBox(QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r") + e.userText());
        return false;
    }
    // Reached only after a commit, so the report reads the rows just built.
    return DaySkiReportTab::openButton(button);
}

void TfrmFES012::bbt_DailyBusClick() {
    app::guardButton(bbt_DailyBus);
    // The frame closes an open bus-count tab first and opens a fresh one.
    app::HandOverProgramEvent ev(QStringLiteral("FEI020"), QString(), QStringLiteral("여행사 일일스키 버스 수량 등록"));
    // sendEvent delivers synchronously, so the top-level window has handled the hand-over before
    // this click handler returns.
    QCoreApplication::sendEvent(window(), &ev);
}

// ---------------------------------------------------------------- FES090

TfrmFES090::TfrmFES090(QWidget *parent) : DaySkiReportTab(parent, Fes090Tab()) {}

bool TfrmFES090::openButton(const ReportButton &button) {
    // A blank or whitespace-only event number is refused, and the report is never asked for.
    if (fieldValue(QStringLiteral("aEvent")).trimmed().isEmpty()) {
        platform::InfoBox(QStringLiteral("연회번호를 입력하세요."));
        if (auto *e = declaredReport()->fields().edit(QStringLiteral("aEvent")))
            e->setFocus();
        return false;
    }
    return DaySkiReportTab::openButton(button);
}

// ---------------------------------------------------------------- FES013

TfrmFES013::TfrmFES013(QWidget *parent) : TfrmZZS040(parent, Fes013Report()) {
    setObjectName(QStringLiteral("frmFES013"));
    setWindowTitle(QStringLiteral("일일스키 Month Report"));
}

// ---------------------------------------------------------------- FES041

TfrmFES041::TfrmFES041(QWidget *parent) : DaySkiReportTab(parent, Fes041Tab()) {
    // The labels only show the days that the FES041 pattern sends.
    wlbDateFrom = new QLabel;
    wlbDateFrom->setObjectName(QStringLiteral("wlbDateFrom"));
    wlbDateTo = new QLabel;
    wlbDateTo->setObjectName(QStringLiteral("wlbDateTo"));
    QWidget *year = declaredReport()->fields().widget(QStringLiteral("aYear"));
    // The two labels stand right after the year.
    auto *layout = year && year->parentWidget() ? qobject_cast<QHBoxLayout *>(year->parentWidget()->layout()) : nullptr;
    const int at = layout ? layout->indexOf(year) : -1;
    if (at >= 0) {
        layout->insertWidget(at + 1, wlbDateFrom);
        layout->insertWidget(at + 2, new QLabel(QStringLiteral("~")));
        layout->insertWidget(at + 3, wlbDateTo);
    } else {
        addSearchField(wlbDateFrom);
        addSearchField(wlbDateTo);
    }
    // textChanged keeps the labels current while typing. The direct call fills them for the
    // starting value.
    if (auto *e = declaredReport()->fields().edit(QStringLiteral("aYear")))
        connect(e, &QLineEdit::textChanged, this, [this] { yearChanged(); });
    yearChanged();
}

// Year "2024" shows 20240101 and 20241231; an empty year shows just "0101" and "1231".
void TfrmFES041::yearChanged() {
    const QString y = fieldValue(QStringLiteral("aYear")).trimmed();
    wlbDateFrom->setText(y + QStringLiteral("0101"));
    wlbDateTo->setText(y + QStringLiteral("1231"));
}

bool TfrmFES041::openButton(const ReportButton &button) {
    const QString y = fieldValue(QStringLiteral("aYear")).trimmed();
    // Accepts exactly four ASCII digits. "24" or "２０２４" (full-width) fails, because each character
    // is compared with '0'..'9'.
    bool digits = y.size() == 4;
    for (const QChar ch : y)
        digits = digits && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    if (!digits) {
        platform::InfoBox(QStringLiteral("조회년도를 확인하세요."));
        if (auto *e = declaredReport()->fields().edit(QStringLiteral("aYear")))
            e->setFocus();
        return false;
    }
    return DaySkiReportTab::openButton(button);
}

// ---------------------------------------------------------------- FES032

TfrmFES032::TfrmFES032(QWidget *parent) : DaySkiReportTab(parent, Fes032Tab()) {
    // Persons is the checked option at the start, so the declared file is used until Sales is
    // chosen.
    rbtPersons = new QRadioButton(QStringLiteral("스키캠프 인원현황"));
    rbtPersons->setObjectName(QStringLiteral("rbtPersons"));
    rbtPersons->setChecked(true);
    rbtSales = new QRadioButton(QStringLiteral("스키캠프 매출현황"));
    rbtSales->setObjectName(QStringLiteral("rbtSales"));
    addSearchField(rbtPersons);
    addSearchField(rbtSales);
}

bool TfrmFES032::openButton(const ReportButton &button) {
    // Edits a copy so the declared tab keeps its file. Only the file changes; the parameters and
    // server stay those of the button.
    ReportButton chosen = button;
    if (rbtSales->isChecked())
        chosen.file = QStringLiteral("스키캠프매출현황집계.mrd");
    return DaySkiReportTab::openButton(chosen);
}

} // namespace customers
