#pragma once
// The report viewers of the day-ski business, ski camps and travel agencies:
// each a tab with its conditions, one or more report buttons and the viewer.
// A button names its report file, server and parameter string (the ":name"
// values of the conditions, app/report_declaration.h) and whether it sets
// the viewer's fitting and zoom (no fitting, 90 %) before opening.
//
// FES012 first builds the day's agency sales (PR_FEI030MS_01) and commits,
// then asks for the report; a failed build rolls back, says why and asks
// nothing. Its "일일버스수량등록" opens the bus counts (FEI020) in a fresh tab.
#include "app/fzs020_report_screen.h"
#include "app/report_declaration.h"
#include "app/zzs040_report_screen.h"

#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;
class QRadioButton;

namespace customers {

struct ReportButton {
    QString object;                 // the button's name; the first is bbSearch
    QString caption;
    QString file;
    QString params;                 // with :name values
    bool setsFit = true;            // AutoAdjust 0, zoom 90 before opening
    app::ReportServer server = app::ReportServer::Main;
    QString folder{};               // empty: "/REPORT/단체관리/"
};

struct ReportTab {
    QString form;                   // "frmFES030"
    QString caption;
    QList<app::list::SearchField> fields;
    QList<ReportButton> buttons;
    // The conditions from which Enter moves to the next field (elsewhere
    // Enter does nothing).
    QStringList enterMovesOn{};
};

// The sales offices (ZX010MS A0020): the lookup ("영업소", "영업소명칭", the
// typed text matching code or name) and the name of a code (:param).
QString OfficeLookupSql();
QString OfficeNameSql();

// The tabs as declared (also what the tests ask the loopback server for).
ReportTab Fes011Tab();
ReportTab Fes012Tab();
ReportTab Fes020Tab();
ReportTab Fes030Tab();
ReportTab Fes031Tab();
ReportTab Fes032Tab();
ReportTab Fes040Tab();
ReportTab Fes041Tab();
ReportTab Fes060Tab();
ReportTab Fes090Tab();
app::ReportDeclaration Fes013Report();

class DaySkiReportTab : public app::TfrmFZS020 {
    Q_OBJECT
public:
    DaySkiReportTab(QWidget *parent, ReportTab tab);

    const ReportTab &tab() const { return m_tab; }
    // The button of a declared name (bbSearch for the first).
    QPushButton *button(const QString &object) const;

    void bbSearchClick() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Opens the button's report; false when nothing was asked.
    virtual bool openButton(const ReportButton &button);
    QString fieldValue(const QString &param) const;

private:
    void press(int index);
    ReportTab m_tab;
    QList<QPushButton *> m_buttons;
    QList<QWidget *> m_enterFields;
};

class TfrmFES011 : public DaySkiReportTab {
    Q_OBJECT
public:
    explicit TfrmFES011(QWidget *parent = nullptr) : DaySkiReportTab(parent, Fes011Tab()) {}
};

class TfrmFES012 : public DaySkiReportTab {
    Q_OBJECT
public:
    explicit TfrmFES012(QWidget *parent = nullptr);
    QPushButton *bbt_DailyBus = nullptr;
    void bbt_DailyBusClick();

protected:
    bool openButton(const ReportButton &button) override;
};

class TfrmFES020 : public DaySkiReportTab {
    Q_OBJECT
public:
    explicit TfrmFES020(QWidget *parent = nullptr) : DaySkiReportTab(parent, Fes020Tab()) {}
};

class TfrmFES030 : public DaySkiReportTab {
    Q_OBJECT
public:
    explicit TfrmFES030(QWidget *parent = nullptr) : DaySkiReportTab(parent, Fes030Tab()) {}
};

class TfrmFES031 : public DaySkiReportTab {
    Q_OBJECT
public:
    explicit TfrmFES031(QWidget *parent = nullptr) : DaySkiReportTab(parent, Fes031Tab()) {}
};

// The report file follows the radio buttons.
class TfrmFES032 : public DaySkiReportTab {
    Q_OBJECT
public:
    explicit TfrmFES032(QWidget *parent = nullptr);
    QRadioButton *rbtPersons = nullptr;   // "스키캠프 인원현황"
    QRadioButton *rbtSales = nullptr;     // "스키캠프 매출현황"

protected:
    bool openButton(const ReportButton &button) override;
};

// Agency sales of a period on the second server, by dealer and office.
class TfrmFES040 : public DaySkiReportTab {
    Q_OBJECT
public:
    explicit TfrmFES040(QWidget *parent = nullptr) : DaySkiReportTab(parent, Fes040Tab()) {}
};

// Agency sales of a year by month: the year's first and last day shown
// beside it and sent; a year that is not four digits is refused.
class TfrmFES041 : public DaySkiReportTab {
    Q_OBJECT
public:
    explicit TfrmFES041(QWidget *parent = nullptr);
    QLabel *wlbDateFrom = nullptr;
    QLabel *wlbDateTo = nullptr;

protected:
    bool openButton(const ReportButton &button) override;

private:
    void yearChanged();
};

// Online ticket sales of one banquet by day; the banquet is required.
class TfrmFES090 : public DaySkiReportTab {
    Q_OBJECT
public:
    explicit TfrmFES090(QWidget *parent = nullptr);

protected:
    bool openButton(const ReportButton &button) override;
};

class TfrmFES013 : public app::TfrmZZS040 {
    Q_OBJECT
public:
    explicit TfrmFES013(QWidget *parent = nullptr);
};

class TfrmFES060 : public DaySkiReportTab {
    Q_OBJECT
public:
    explicit TfrmFES060(QWidget *parent = nullptr) : DaySkiReportTab(parent, Fes060Tab()) {}
};

} // namespace customers
