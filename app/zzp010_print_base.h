#pragma once
// The print-form bases: a report with a title block (the title in a coloured
// box with a shadow, the conditions below it) and a page footer (the print
// date and time, "n / N", the program ID, the company's names; the logo is
// never printed). TfrmZZP010 is A4 portrait, TfrmZZP020 A4 landscape.
//
// Use by a screen:
//   TfrmFDP010 form;                        // a derived print form
//   form.qrlTitle->text = "...";  form.qrlCondition->text = "...";
//   form.qryQuery().setSql("SELECT ... :aEventNo");  form.qryQuery().setParam(...);
//   form.openQuery();                       // cdsQuery holds the rows
//   form.preview(this);                     // or form.print()
// The pages are counted before anything is painted, so every footer prints
// its page number and the page total.
#include "platform/print/print_form.h"

#include <QObject>
#include <memory>

class QWidget;

namespace db {
class Query;
}

namespace app {

class TfrmZZP010 : public QObject {
    Q_OBJECT
public:
    TfrmZZP010();
    ~TfrmZZP010() override;

    // Runs FormCreate once (the print calls do it themselves).
    void ensureCreated();
    // The program ID: the form's name without its first three characters.
    QString programId() const;

    // The form's own query on the module's connection, and the rows it read.
    db::Query &qryQuery();
    platform::print::DataTable cdsQuery;
    // Runs qryQuery and keeps all its rows in cdsQuery.
    void openQuery();

    // Counts the pages (at least one); writes the total into qrlPageTotal.
    int prepare();
    void preview(QWidget *parent = nullptr);
    void print();
    bool printToPdf(const QString &path);

    virtual void FormCreate();
    // Runs before the report is laid out; derived forms re-declare it and
    // call this one first.
    virtual void qrpReportBeforePrint();

    platform::print::Report qrpReport;
    platform::print::Band *qrbHeader = nullptr;
    platform::print::Element *qrsTitleShadow = nullptr;
    platform::print::Element *qrsTitle = nullptr;
    platform::print::Element *qrlTitle = nullptr;
    platform::print::Element *qrlCondition = nullptr;
    platform::print::Band *qrbFooter = nullptr;
    platform::print::Element *qrlDateLabel = nullptr;
    platform::print::Element *qrlDate = nullptr;
    platform::print::Element *qrlPageCurrent = nullptr;
    platform::print::Element *qrlPageSlash = nullptr;
    platform::print::Element *qrlPageTotal = nullptr;
    platform::print::Element *qrlProgramID = nullptr;
    platform::print::Element *qriLogo = nullptr;
    platform::print::Element *qrlCompany = nullptr;
    platform::print::Element *qrlCompanyEng = nullptr;

protected:
    enum class Layout { Portrait, Landscape };
    explicit TfrmZZP010(Layout layout);
    // Band width in form pixels (718 portrait, 1029 landscape).
    double bandPixels() const { return m_bandPixels; }
    // How far the footer's middle and right parts stand from the portrait layout.
    double footerShift() const { return (m_bandPixels - 718) / 2; }

private:
    void buildLayout(Layout layout);
    std::unique_ptr<db::Query> m_query;
    double m_bandPixels = 718;
    bool m_created = false;
};

// The landscape base: the same frame across an A4 landscape page.
class TfrmZZP020 : public TfrmZZP010 {
    Q_OBJECT
public:
    TfrmZZP020();
};

} // namespace app
