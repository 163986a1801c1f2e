/*
 * Lists web-site members with more than two log-ins and mail consent as the targets of a text
 * message, and queues one message for the phones listed. The constructor adds level radio buttons
 * and a season box to the inherited grid screen, and buildMessagePanel puts a fixed-width compose
 * panel beside the list. bbtSearchClick turns the current choices into the list query's parameters
 * before the base runs it. bbt_LoadClick refills the compose fields from FE100MS, and
 * bbt_SendClick gathers the phone column, checks it, asks for confirmation and calls
 * PR_FEI100MS_01 in one transaction. m_unsettled carries a send whose commit outcome is unknown
 * into the next press with identical values.
 */
#include "customers/fei100_web_members.h"

#include "app/common_routines.h"
#include "app/excel_export.h"
#include "app/module_routines.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "db/commit_check.h"
#include "db/db_error.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace customers {

namespace cols = platform::cols;

namespace fei100_detail {

// Resident numbers are compared inside the query only; none is selected.
// The season mark: a season-pass applicant of the season year with the
// member's name whose registration number begins with the member's first
// half and the first digit of the second.
app::GridEditDecl memberList() {
    // The inner select passes every shown column through FN_ZA010MS_04, so the outer filters
    // compare the values the grid shows. A null :aLevel or :aSeason lets every row through;
    // otherwise the match must be exact. m_season is either '시즌권' or null, so the season filter
    // keeps only marked members. M_LOGCOUNT > 2 means three or more log-ins. A null name is
    // compared as empty, so it is kept; only the name 'B' is dropped. Rows come most-logged-in
    // first, with ties ordered by id.
    return {.sql = QStringLiteral(
                "SELECT m_id, m_name, m_phone, m_level, m_season, m_logcount FROM ("
                "SELECT FN_ZA010MS_04(a.M_ID) AS m_id, FN_ZA010MS_04(a.M_NAME) AS m_name, "
                "FN_ZA010MS_04(a.M_PHONE) AS m_phone, a.M_LEVEL AS m_level, "
                "CASE WHEN EXISTS (SELECT 1 FROM KG220MS k WHERE k.SEASON_YEAR = :aSeasonYear "
                "AND k.APPLICANT_NAME = FN_ZA010MS_04(a.M_NAME) "
                "AND SUBSTR(FN_ZA010MS_04(k.ID_NO), 1, 7) = "
                "FN_ZA010MS_04(a.M_JUMIN1) || SUBSTR(FN_ZA010MS_04(a.M_JUMIN2), 1, 1)) "
                "THEN '시즌권' ELSE NULL END AS m_season, a.M_LOGCOUNT AS m_logcount "
                "FROM tmember a WHERE a.M_LOGCOUNT > 2 AND a.M_LIFEMAIL = 'yes' "
                "AND COALESCE(FN_ZA010MS_04(a.M_NAME), '') <> 'B') t "
                "WHERE (:aLevel IS NULL OR m_level = :aLevel) AND (:aSeason IS NULL OR m_season = :aSeason) "
                "ORDER BY m_logcount DESC, m_id"),
            .columns = {cols::Text("m_id", QStringLiteral("아이디"), 110),
                        cols::Text("m_name", QStringLiteral("회원명"), 100),
                        cols::Text("m_phone", QStringLiteral("핸드폰번호"), 120),
                        cols::Text("m_level", QStringLiteral("회원구분"), 80),
                        cols::Text("m_season", QStringLiteral("시즌권구분"), 80),
                        cols::Integer("m_logcount", QStringLiteral("로그인 횟수"), 80)},
            .procName = QString()};
}

// These are the prompts of the load and send handlers. sendDate raises kBadDate. kQueueFailed is
// put in front of the database's own message when the procedure or commit fails.
const QString kNoTargets = QStringLiteral("발송할 회원이 없습니다. 먼저 조회하십시오.");
const QString kNoText = QStringLiteral("발송내용을 입력하십시오.");
const QString kBadDate = QStringLiteral("발송일자가 올바르지 않습니다.");
const QString kNothingToLoad = QStringLiteral("불러올 발송내역이 없습니다.");
const QString kQueueFailed = QStringLiteral("문자를 발송 대기열에 넣지 못했습니다.");

} // namespace fei100_detail

// The three level buttons share one QButtonGroup, which is parented to the form, so exactly one is
// checked. 전체 is checked at start, and bbtSearchClick turns it into a null level.
TfrmFEI100::TfrmFEI100(QWidget *parent) : TfrmZZI080(fei100_detail::memberList(), parent) {
    setObjectName(QStringLiteral("frmFEI100"));
    setWindowTitle(QStringLiteral("웹회원 문자발송 대상"));
    // Nothing is saved here: Save, New and Delete are not offered.
    offerSearchOnly({bbtSave});
    auto *caption = new QLabel(QStringLiteral("[필로타모산 홈페이지 사이버회원 3회이상 접속한 회원 중 문자수신가능회원]"));
    caption->setObjectName(QStringLiteral("lbl_Caption"));
    rbt_Member = new QRadioButton(QStringLiteral("정회원"));
    rbt_Member->setObjectName(QStringLiteral("rbt_Member"));
    rbt_Ilban = new QRadioButton(QStringLiteral("일반"));
    rbt_Ilban->setObjectName(QStringLiteral("rbt_Ilban"));
    rbt_total = new QRadioButton(QStringLiteral("전체"));
    rbt_total->setObjectName(QStringLiteral("rbt_total"));
    rbt_total->setChecked(true);
    auto *group = new QButtonGroup(this);
    for (QRadioButton *b : {rbt_Member, rbt_Ilban, rbt_total})
        group->addButton(b);
    chk_season = new QCheckBox(QStringLiteral("시즌권자"));
    chk_season->setObjectName(QStringLiteral("chk_season"));
    addSearchField(caption);
    addSearchField(rbt_Member);
    addSearchField(rbt_Ilban);
    addSearchField(rbt_total);
    addSearchField(chk_season);
    setTabOrder(rbt_Member, rbt_Ilban);
    setTabOrder(rbt_Ilban, rbt_total);
    setTabOrder(rbt_total, chk_season);
    // This runs after the base has built panMain, because it moves the base's Panel1 into a new
    // row.
    buildMessagePanel();
}

// Panel1 is taken out of panMain's vertical layout and added again inside a horizontal row. It
// gets stretch 1 there, so the list takes the spare width while the message panel stays 330 wide.
// The row also gets stretch 1 in the main layout, so it fills the height.
void TfrmFEI100::buildMessagePanel() {
    // Beside the list, as wide as its fields need.
    auto *mainLayout = qobject_cast<QVBoxLayout *>(panMain->layout());
    mainLayout->removeWidget(Panel1);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(Panel1, 1);
    pan_Message = new platform::Panel(panMain);
    pan_Message->setObjectName(QStringLiteral("pan_Message"));
    pan_Message->setFixedWidth(330);
    row->addWidget(pan_Message);
    mainLayout->addLayout(row, 1);

    auto *form = new QFormLayout(pan_Message);
    msk_Send_Date = new platform::TwMaskEdit(pan_Message);
    msk_Send_Date->setObjectName(QStringLiteral("msk_Send_Date"));
    // sendDate accepts only an 8-character value, so the stored value must hold the digits without
    // the dashes.
    msk_Send_Date->setEditMask(QStringLiteral("!9999-!99-99;0; "));
    msk_Send_Date->setFixedWidth(90);
    form->addRow(QStringLiteral("발송일자"), msk_Send_Date);
    edt_Send_Seq = new platform::TwEdit(pan_Message);
    edt_Send_Seq->setObjectName(QStringLiteral("edt_Send_Seq"));
    // The sequence is limited to four bytes, and bbt_LoadClick reads it as a number.
    edt_Send_Seq->setMaxBytes(4);
    edt_Send_Seq->setFixedWidth(50);
    form->addRow(QStringLiteral("발송순번"), edt_Send_Seq);
    bbt_Load = new QPushButton(QStringLiteral("기존 발송내역 불러오기"), pan_Message);
    bbt_Load->setObjectName(QStringLiteral("bbt_Load"));
    // Auto-default is off on both buttons, so pressing Enter in a field clicks neither of them.
    bbt_Load->setAutoDefault(false);
    form->addRow(QString(), bbt_Load);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    edt_Title1 = new platform::TwEdit(pan_Message);
    edt_Title1->setObjectName(QStringLiteral("edt_Title1"));
    edt_Title1->setMaxLength(100);
    edt_Title2 = new platform::TwEdit(pan_Message);
    edt_Title2->setObjectName(QStringLiteral("edt_Title2"));
    edt_Title2->setMaxLength(100);
    titles->addWidget(edt_Title1);
    titles->addWidget(edt_Title2);
    form->addRow(QStringLiteral("제      목"), titles);
    mem_Send_Text = new QPlainTextEdit(pan_Message);
    mem_Send_Text->setObjectName(QStringLiteral("mem_Send_Text"));
    // With this set, Tab leaves the memo instead of typing a tab, so the tab order below reaches
    // 발송.
    mem_Send_Text->setTabChangesFocus(true);
    form->addRow(QStringLiteral("발송내용"), mem_Send_Text);
    bbt_Send = new QPushButton(QStringLiteral("발송"), pan_Message);
    bbt_Send->setObjectName(QStringLiteral("bbt_Send"));
    bbt_Send->setAutoDefault(false);
    form->addRow(QString(), bbt_Send);

    // The memo is not in this list; only the date, sequence and two title fields go through
    // bindEditField.
    for (QWidget *w : std::initializer_list<QWidget *>{msk_Send_Date, edt_Send_Seq, edt_Title1, edt_Title2})
        bindEditField(w);
    bindButton(bbt_Load, [this] { bbt_LoadClick(); });
    bindButton(bbt_Send, [this] { bbt_SendClick(); });
    setTabOrder(msk_Send_Date, edt_Send_Seq);
    setTabOrder(edt_Send_Seq, bbt_Load);
    setTabOrder(bbt_Load, edt_Title1);
    setTabOrder(edt_Title1, edt_Title2);
    setTabOrder(edt_Title2, mem_Send_Text);
    setTabOrder(mem_Send_Text, bbt_Send);
}

// Today is filled in only when the date is blank, so a date the user chose survives the form being
// shown again.
void TfrmFEI100::FormShow() {
    TfrmZZI080::FormShow();
    if (msk_Send_Date->value().trimmed().isEmpty())
        msk_Send_Date->setValue(app::TodayYmd());
}

// A failed check shows kBadDate, moves focus to the date and throws SilentAbort. The calling
// handler then stops at that call, and nothing after it runs.
QString TfrmFEI100::sendDate() {
    const QString date = msk_Send_Date->value().trimmed();
    if (date.size() == 8 && app::IsValidDateDb(date))
        return date;
    platform::ErrorBox(fei100_detail::kBadDate);
    msk_Send_Date->setFocus();
    throw app::SilentAbort();
}

// The date is checked before any query runs. With no sequence typed, the date's rows are read
// newest first and only the first is used. With a sequence typed, that exact send is read.
void TfrmFEI100::bbt_LoadClick() {
    app::guardButton(bbt_Load);
    SetStatusMessage(QString());
    const QString date = sendDate();
    const QString seq = edt_Send_Seq->text().trimmed();
    db::Query q(app::Db(), seq.isEmpty()
                               ? QStringLiteral("SELECT SEND_SEQ, TITLE1, TITLE2, SEND_TEXT FROM FE100MS "
                                                "WHERE SEND_DATE = :d ORDER BY SEND_SEQ DESC")
                               : QStringLiteral("SELECT SEND_SEQ, TITLE1, TITLE2, SEND_TEXT FROM FE100MS "
                                                "WHERE SEND_DATE = :d AND SEND_SEQ = :s"));
    q.setParam(QStringLiteral("d"), date);
    // QString::toLongLong gives 0 for non-numeric text, so a sequence such as "a1" is looked up as
    // 0.
    if (!seq.isEmpty())
        q.setParam(QStringLiteral("s"), seq.toLongLong());
    q.open();
    // When nothing is found, the compose fields keep what was typed and focus returns to the
    // sequence.
    if (q.eof()) {
        platform::InfoBox(fei100_detail::kNothingToLoad);
        edt_Send_Seq->setFocus();
        return;
    }
    // The sequence field is overwritten with the loaded row's sequence, so a load with a blank
    // sequence shows which send it found.
    edt_Send_Seq->setText(q.value(0).toString());
    edt_Title1->setText(q.value(1).toString());
    edt_Title2->setText(q.value(2).toString());
    mem_Send_Text->setPlainText(q.value(3).toString());
}

void TfrmFEI100::bbt_SendClick() {
    app::guardButton(bbt_Send);
    SetStatusMessage(QString());
    // The phone column is found by its title, so it depends on the 핸드폰번호 caption in memberList.
    // Blank phones are skipped, and repeated numbers are kept as separate recipients.
    const int phone = rgrGrid->columnByTitle(QStringLiteral("핸드폰번호"));
    QStringList recipients;
    for (int r = 0; r < rgrGrid->rowCount(); ++r)
        if (const QString p = rgrGrid->cell(r, phone).trimmed(); !p.isEmpty())
            recipients << p;
    // This test runs before the unsettled check, so an empty list never resolves or repeats an
    // earlier send.
    if (recipients.isEmpty()) {
        platform::ErrorBox(fei100_detail::kNoTargets);
        return;
    }
    // The same send again after one that could not be told: that one is
    // read back first (it passed the checks and was asked), never queued a
    // second time.
    const QString values = QStringList{msk_Send_Date->value().trimmed(), edt_Title1->text().trimmed(),
                                       edt_Title2->text().trimmed(), mem_Send_Text->toPlainText(),
                                       recipients.join(QLatin1Char('\n'))}
                               .join(QChar(0x1f));
    // The joined values are separated by character 0x1f, with recipients separated by newlines.
    // Any change to the date, titles, text or list therefore gives a different value. For an
    // identical value, Saved reports the earlier send with its count, and Unknown shows the kept
    // sentence again. Both return without queuing. Only NotSaved goes on to a fresh send.
    switch (m_unsettled.settle(app::Db(), values)) {
    case db::CommitOutcome::Saved:
        platform::InfoBox(QStringLiteral("%1명에게 보낼 문자를 발송 대기열에 넣었습니다.").arg(recipients.size()));
        return;
    case db::CommitOutcome::Unknown:
        platform::ErrorBox(m_unsettled.sentence());
        return;
    case db::CommitOutcome::NotSaved:
        break;
    }
    // The date and text are checked only on the fresh-send path, after the unsettled send has been
    // settled.
    const QString date = sendDate();
    if (mem_Send_Text->toPlainText().trimmed().isEmpty()) {
        platform::ErrorBox(fei100_detail::kNoText);
        mem_Send_Text->setFocus();
        return;
    }
    // The question names the recipient count; answering no leaves everything as typed.
    if (!platform::ConfirmYesNo(
            QStringLiteral("조회된 회원 %1명에게 보낼 문자를 발송 대기열에 넣으시겠습니까?").arg(recipients.size())))
        return;
    db::Connection &conn = app::Db();
    QString seq;
    {
        app::WaitCursor wait;
        db::Transaction transaction(conn, true);
        // The day's sends (each adds one under a sequence of its own),
        // before and after: a COMMIT that may have written is read back.
        db::StoredRows stored{.sql = QStringLiteral("SELECT * FROM FE100MS WHERE SEND_DATE = :d"),
                              .params = {{QStringLiteral("d"), date}},
                              .what = QStringLiteral("%1 일자의 문자 발송 대기열").arg(app::FormatYmd(date))};
        try {
            // The day's FE100MS rows are taken before the procedure and again after it, ahead of
            // the commit. checkStoredRows can then compare the two sets if the COMMIT's outcome
            // cannot be told.
            stored.takeBefore(conn);
            db::StoredProc p(conn, QStringLiteral("PR_FEI100MS_01"));
            p.setParam(QStringLiteral("ASEND_DATE"), date);
            p.setParam(QStringLiteral("ATITLE1"), edt_Title1->text().trimmed());
            p.setParam(QStringLiteral("ATITLE2"), edt_Title2->text().trimmed());
            p.setParam(QStringLiteral("ASEND_TEXT"), mem_Send_Text->toPlainText());
            p.setParam(QStringLiteral("ARECIPIENTS"), recipients.join(QLatin1Char('\n')));
            p.setParam(QStringLiteral("AU_EMP_NO"), app::Running().LoginEmpNo);
            p.setParam(QStringLiteral("AU_IP"), app::Running().LocalIp);
            p.exec();
            // The output sequence is read before takeAfter and the commit, while the procedure's
            // results are still at hand.
            seq = p.outputText(QStringLiteral("VSEND_SEQ"));
            stored.takeAfter(conn);
            transaction.commit(db::checkStoredRows(stored));
        } catch (const db::CommitOutcomeUnknown &e) {
            // It may be queued: never told failed; the text stays typed.
            m_unsettled.keep(db::checkStoredRows(stored), e.message(), values);
            platform::ErrorBox(e.message());
            return;
        } catch (const db::DbError &e) {
            transaction.rollback();
            platform::ErrorBox(fei100_detail::kQueueFailed + QStringLiteral("\n") + e.message());
            return;
        }
    }
    // The wait cursor and transaction are gone by this point. The drawn sequence is written into
    // the field, so a later load of this date and sequence finds this send.
    edt_Send_Seq->setText(seq);
    platform::InfoBox(QStringLiteral("%1명에게 보낼 문자를 발송 대기열에 넣었습니다. (발송순번 %2)")
                          .arg(recipients.size())
                          .arg(seq));
}

// The level is a null QString for 전체, and the season is null when the box is unchecked. Both null
// values stand for no restriction in the list query.
void TfrmFEI100::bbtSearchClick() {
    // Only the choices of this moment restrict the list.
    QString level;
    if (rbt_Member->isChecked())
        level = QStringLiteral("정회원");
    else if (rbt_Ilban->isChecked())
        level = QStringLiteral("일반");
    const QDateTime now = app::DbNow();
    // The season year is the database date's year 150 days earlier. Until about the end of May,
    // this is the previous calendar year. After that, it is the current year.
    qryQuery().setParam(QStringLiteral("aSeasonYear"), QString::number(now.date().addDays(-150).year()));
    qryQuery().setParam(QStringLiteral("aLevel"), level);
    qryQuery().setParam(QStringLiteral("aSeason"), chk_season->isChecked() ? QStringLiteral("시즌권") : QString());
    TfrmZZI080::bbtSearchClick();
}

void TfrmFEI100::bbtSaveClick() {
    // Nothing to save; the key does nothing.
}

} // namespace customers
