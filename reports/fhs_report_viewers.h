#pragma once
// The performance report tabs (FHS001 ... FHS090) and the pop-up report
// windows of the performance grids and the room-package reports: each a
// declared report (app/report_declaration.h) with the filter kinds of
// reports/fhs_performance_filters.h. A tab opens its report on Search; a
// pop-up when it is shown, with the values its opener set.
//
// FHS050 fills its period from the chosen term (ZX010MS head "C0018":
// ITEM1 and ITEM2 are the first and last day; an unknown term empties
// both). FHS090 steps its month back and forth and sets the period to the
// month's first and last day as the database gives them, the end at most
// today; a step forward past this month is refused and the month restored.
#include "app/fzp010_report_popup.h"
#include "app/fzs020_report_screen.h"
#include "app/report_declaration.h"
#include "app/zzs040_report_screen.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace platform {
class TwMaskEdit;
}

namespace reports {

// The declarations of the tabs, by program ID ("FHS001"); empty for another.
app::ReportDeclaration PerformanceTabReport(const QString &programId);
// The declarations of the pop-ups, by form ID ("FHR022", "FIR011").
app::ReportDeclaration PerformancePopupReport(const QString &formId);
// The program IDs of the tabs and the form IDs of the pop-ups, in order.
QStringList PerformanceTabIds();
QStringList PerformancePopupIds();

// The tabs on TfrmZZS040.
class PerformanceTab : public app::TfrmZZS040 {
    Q_OBJECT
public:
    PerformanceTab(QWidget *parent, const QString &programId);
    // The filter field of a parameter name (reports::filters).
    QLineEdit *field(const char *param) const;
};
// The tabs on TfrmFZS020.
class PerformancePlainTab : public app::TfrmFZS020 {
    Q_OBJECT
public:
    PerformancePlainTab(QWidget *parent, const QString &programId);
    QLineEdit *field(const char *param) const;
};

class TfrmFHS001 : public PerformanceTab {
    Q_OBJECT
public:
    explicit TfrmFHS001(QWidget *parent = nullptr) : PerformanceTab(parent, QStringLiteral("FHS001")) {}
};
class TfrmFHS010 : public PerformanceTab {
    Q_OBJECT
public:
    explicit TfrmFHS010(QWidget *parent = nullptr) : PerformanceTab(parent, QStringLiteral("FHS010")) {}
};
class TfrmFHS011 : public PerformancePlainTab {
    Q_OBJECT
public:
    explicit TfrmFHS011(QWidget *parent = nullptr) : PerformancePlainTab(parent, QStringLiteral("FHS011")) {}
};
class TfrmFHS012 : public PerformancePlainTab {
    Q_OBJECT
public:
    explicit TfrmFHS012(QWidget *parent = nullptr) : PerformancePlainTab(parent, QStringLiteral("FHS012")) {}
};
class TfrmFHS013 : public PerformanceTab {
    Q_OBJECT
public:
    explicit TfrmFHS013(QWidget *parent = nullptr) : PerformanceTab(parent, QStringLiteral("FHS013")) {}
};
class TfrmFHS016 : public PerformanceTab {
    Q_OBJECT
public:
    explicit TfrmFHS016(QWidget *parent = nullptr) : PerformanceTab(parent, QStringLiteral("FHS016")) {}
};
class TfrmFHS026 : public PerformanceTab {
    Q_OBJECT
public:
    explicit TfrmFHS026(QWidget *parent = nullptr) : PerformanceTab(parent, QStringLiteral("FHS026")) {}
};
class TfrmFHS027 : public PerformanceTab {
    Q_OBJECT
public:
    explicit TfrmFHS027(QWidget *parent = nullptr) : PerformanceTab(parent, QStringLiteral("FHS027")) {}
};
class TfrmFHS030 : public PerformanceTab {
    Q_OBJECT
public:
    explicit TfrmFHS030(QWidget *parent = nullptr) : PerformanceTab(parent, QStringLiteral("FHS030")) {}
};
class TfrmFHS031 : public PerformanceTab {
    Q_OBJECT
public:
    explicit TfrmFHS031(QWidget *parent = nullptr) : PerformanceTab(parent, QStringLiteral("FHS031")) {}
};
class TfrmFHS034 : public PerformanceTab {
    Q_OBJECT
public:
    explicit TfrmFHS034(QWidget *parent = nullptr) : PerformanceTab(parent, QStringLiteral("FHS034")) {}
};
class TfrmFHS060 : public PerformanceTab {
    Q_OBJECT
public:
    explicit TfrmFHS060(QWidget *parent = nullptr) : PerformanceTab(parent, QStringLiteral("FHS060")) {}
};
class TfrmFHS070 : public PerformanceTab {
    Q_OBJECT
public:
    explicit TfrmFHS070(QWidget *parent = nullptr) : PerformanceTab(parent, QStringLiteral("FHS070")) {}
};

class TfrmFHS050 : public PerformancePlainTab {
    Q_OBJECT
public:
    explicit TfrmFHS050(QWidget *parent = nullptr);
    QLabel *lbl_kisu_period = nullptr;   // hidden: ITEM1 followed by ITEM2 of the term
    void FormShow() override;
    // The term changed: its period into the date fields.
    void wedt_kisuChange();
};

class TfrmFHS090 : public PerformanceTab {
    Q_OBJECT
public:
    explicit TfrmFHS090(QWidget *parent = nullptr);
    platform::TwMaskEdit *medMonth = nullptr;
    QToolButton *btnMinus = nullptr;
    QToolButton *btnPlus = nullptr;
    void FormShow() override;
    void btnMinusClick();
    void btnPlusClick();
    // The period of a month "YYYYMM": its first day, its last day or today
    // when that comes first; as the database gives them.
    void setPeriodOf(const QString &month);
};

// The pop-up report windows.
class PerformancePopup : public app::TfrmFZP010 {
    Q_OBJECT
public:
    PerformancePopup(QWidget *parent, const QString &formId);
};

class TfrmFHR022 : public PerformancePopup {
    Q_OBJECT
public:
    explicit TfrmFHR022(QWidget *parent = nullptr);
};
class TfrmFHP023 : public PerformancePopup {
    Q_OBJECT
public:
    explicit TfrmFHP023(QWidget *parent = nullptr) : PerformancePopup(parent, QStringLiteral("FHP023")) {}
};
class TfrmFHP024 : public PerformancePopup {
    Q_OBJECT
public:
    explicit TfrmFHP024(QWidget *parent = nullptr) : PerformancePopup(parent, QStringLiteral("FHP024")) {}
};
class TfrmFHP025 : public PerformancePopup {
    Q_OBJECT
public:
    explicit TfrmFHP025(QWidget *parent = nullptr) : PerformancePopup(parent, QStringLiteral("FHP025")) {}
};
class TfrmFHP040 : public PerformancePopup {
    Q_OBJECT
public:
    explicit TfrmFHP040(QWidget *parent = nullptr) : PerformancePopup(parent, QStringLiteral("FHP040")) {}
};
// The detail of one banquet, shown modally: the event number is its value.
class TfrmFHH040 : public PerformancePopup {
    Q_OBJECT
public:
    explicit TfrmFHH040(QWidget *parent = nullptr) : PerformancePopup(parent, QStringLiteral("FHH040")) {}
    void setEventNo(const QString &eventNo) { setReportValue(QStringLiteral("aEventNo"), eventNo); }
};
class TfrmFHR014 : public PerformancePopup {
    Q_OBJECT
public:
    explicit TfrmFHR014(QWidget *parent = nullptr) : PerformancePopup(parent, QStringLiteral("FHR014")) {}
};
class TfrmFHR033_1 : public PerformancePopup {
    Q_OBJECT
public:
    explicit TfrmFHR033_1(QWidget *parent = nullptr) : PerformancePopup(parent, QStringLiteral("FHR033_1")) {}
};
class TfrmFHR033_2 : public PerformancePopup {
    Q_OBJECT
public:
    explicit TfrmFHR033_2(QWidget *parent = nullptr) : PerformancePopup(parent, QStringLiteral("FHR033_2")) {}
};
class TfrmFHR033_3 : public PerformancePopup {
    Q_OBJECT
public:
    explicit TfrmFHR033_3(QWidget *parent = nullptr) : PerformancePopup(parent, QStringLiteral("FHR033_3")) {}
};
class TfrmFIR010 : public PerformancePopup {
    Q_OBJECT
public:
    explicit TfrmFIR010(QWidget *parent = nullptr) : PerformancePopup(parent, QStringLiteral("FIR010")) {}
};
class TfrmFIR011 : public PerformancePopup {
    Q_OBJECT
public:
    explicit TfrmFIR011(QWidget *parent = nullptr) : PerformancePopup(parent, QStringLiteral("FIR011")) {}
};
class TfrmFIP010 : public PerformancePopup {
    Q_OBJECT
public:
    explicit TfrmFIP010(QWidget *parent = nullptr) : PerformancePopup(parent, QStringLiteral("FIP010")) {}
};

// A new pop-up of a form ID (nullptr for another), for the openers and tests.
PerformancePopup *NewPerformancePopup(const QString &formId);

} // namespace reports
