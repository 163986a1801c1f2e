#pragma once
// The daily sales reports: the FB050MS rows of one day, one per staff
// member, with three comments (own, part head's, team head's), and for the
// staff member of the current row seven read-only lists of that day: the
// diary's NEW, PACC and Schedule entries, the quotations, the production
// (the day's payments on the staff member's contracts), the contracts turned
// down that day and the attendance with the leave balance.
//   FBI050 (team level): every row of the day; only the team head's comment
//          (ORDER_2) is shown and written.
//   FBI051 (part level): the rows of the user's own department; a part head
//          ("003") or team head ("004") sees the whole department and writes
//          the part head's comment (ORDER_1), anyone else sees and writes
//          only the own row's comment (ORDER_0).
// Save sends only the comment the screen lets its user write
// (PR_FBI050MS_01 writes only what it is given), so answers written by
// others since the search are kept. Cancel discards the edits without
// asking. The print buttons open the report pop-ups TfrmFBP050 (the staff
// member's day), TfrmFBP051 (the department's day) and TfrmFBP052 (the
// team's day); they are offered only while the list has rows.
#include "app/fzi020_grid_edit.h"
#include "app/fzp010_report_popup.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class QLabel;
class QPushButton;
class QTabWidget;

namespace platform {
class Grid;
class TwMaskEdit;
} // namespace platform

namespace customers {

class TfrmFBP050 : public app::TfrmFZP010 {
    Q_OBJECT
public:
    explicit TfrmFBP050(QWidget *parent = nullptr);
};

class TfrmFBP051 : public app::TfrmFZP010 {
    Q_OBJECT
public:
    explicit TfrmFBP051(QWidget *parent = nullptr);
};

class TfrmFBP052 : public app::TfrmFZP010 {
    Q_OBJECT
public:
    explicit TfrmFBP052(QWidget *parent = nullptr);
};

class DailyReportScreen : public app::TfrmFZI020 {
    Q_OBJECT
public:
    enum class Level { Team, Part };
    DailyReportScreen(QWidget *parent, Level level);

    platform::TwMaskEdit *edt_Sale_Date = nullptr;
    QPushButton *bbtPrint = nullptr;        // "Print_Individual"
    QPushButton *bbtPrint_Part = nullptr;   // "Print_Part"
    QPushButton *bbtPrint_Team = nullptr;   // "Print_Team" (FBI050)
    QTabWidget *pgcPlan = nullptr;
    platform::Grid *rgrSalesCall = nullptr;   // NEW
    platform::Grid *rgrVisitPlan = nullptr;   // PACC
    platform::Grid *rgrSchedule = nullptr;
    QTabWidget *pgcQuotation = nullptr;
    platform::Grid *rgrQuotation = nullptr;
    platform::Grid *rgrProduction = nullptr;
    platform::Grid *rgrCancel = nullptr;
    platform::Grid *rgrkuntae = nullptr;

    // The seven lists in the order they are loaded.
    QList<platform::Grid *> subLists() const;
    // The staff number and department remembered for the prints.
    QString currentStaffNo() const { return m_staffNo; }
    QString currentDept() const { return m_dept; }
    // The comment column the user writes ("ORDER_0", "ORDER_1", "ORDER_2"; empty before a search).
    QString writableComment() const { return m_writable; }

    void FormShow() override;
    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void bbtCancelClick() override;
    void ExecuteProc() override;
    void rgrGridRowChange();
    void bbtPrintClick();
    void bbtPrint_PartClick();
    void bbtPrint_TeamClick();

    // The leave-balance month of a day: its own month through the 15th, the
    // next month from the 16th ("YYYYMM").
    static QString LeaveMonthOf(const QString &ymd);

    // The statements of the seven lists for a staff member and day, in the
    // order of subLists(), with their values (`today` the database's day).
    struct SubListQuery {
        QString sql;
        QList<QPair<QString, QVariant>> params;
    };
    static QList<SubListQuery> SubListQueries(const QString &staffNo, const QString &date, const QString &today);

protected:
    // FBI051: the user's department and level, read at each search.
    QString m_userDept;
    QString m_userLevel;

private:
    void buildSubLists();
    void loadSubLists();
    void clearSubLists();
    void rememberCurrentRow();
    Level m_level;
    QString m_date;       // of the last search
    QString m_staffNo;
    QString m_dept;
    QString m_writable;
    bool m_searching = false;
};

class TfrmFBI050 : public DailyReportScreen {
    Q_OBJECT
public:
    explicit TfrmFBI050(QWidget *parent = nullptr) : DailyReportScreen(parent, Level::Team) {}
};

class TfrmFBI051 : public DailyReportScreen {
    Q_OBJECT
public:
    explicit TfrmFBI051(QWidget *parent = nullptr) : DailyReportScreen(parent, Level::Part) {}
    QString userDept() const { return m_userDept; }
    QString userLevel() const { return m_userLevel; }
};

} // namespace customers
