#pragma once
// A report tab or pop-up as a declaration: the report file, the server it
// lies on, the condition fields and the exact parameter string, in which
// every value is written as `:name` (the field or value of that name) and
// everything else is sent as written, blanks included.
//
//   TfrmFXS990::TfrmFXS990(QWidget *p) : TfrmZZS040(p, {.file = "월별실적.mrd",
//       .server = app::ReportServer::Second,
//       .fields = {report::Month("aFrom", "기간"), report::Month("aTo", "~")},
//       .params = "/rp [:aFrom]  [:aTo]"}) {}
//
// In the parameter string `:name` ends at the first character that is not a
// letter, a digit or "_"; `:{name}` ends at the brace ("[:{aYear}0101]");
// `:name.name` (or `:{name.name}`) is the text of a code field's name label.
// A value holding "[" or "]" is refused with the builder's message and
// nothing is asked of the server. A "\" in the report file is read as "/".
//
// The bases (TfrmZZS040, TfrmFZS020, TfrmFZP010) build the fields into their
// condition panel and open the declared report from their own search (the
// pop-up: when it is shown); a screen that adds its own behaviour
// re-declares the handler and calls the base's, as always.
#include "app/list_declaration.h"
#include "app/report_url.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace platform {
class ReportViewer;
}

namespace app {

struct ReportDeclaration {
    QString file{};                            // the report file under the module's folder
    ReportServer server = ReportServer::Main;  // ReportServerUrl or SecondReportServerUrl
    QString folder{};                          // empty: "/REPORT/단체관리/"; "\" reads as "/"
    QList<list::SearchField> fields{};         // the conditions, left to right
    QString params{};                          // the parameter string with :name values
    // Opened once when the screen is first shown; its search then only sets
    // the viewer up again (a report without conditions).
    bool openOnShow = false;
};

namespace report {

// The condition fields of the report screens: a date (YYYYMMDD, today unless
// given), a month (YYYYMM, this month), a year (YYYY, this year), a text, a
// code with its lookup and name label, a choice of fixed items.
list::SearchField Date(const QString &param, const QString &caption);
list::SearchField Date(const QString &param, const QString &caption, const QString &initial);
list::SearchField Month(const QString &param, const QString &caption);
list::SearchField Month(const QString &param, const QString &caption, const QString &initial);
list::SearchField Year(const QString &param, const QString &caption);
list::SearchField Year(const QString &param, const QString &caption, const QString &initial);
list::SearchField Text(const QString &param, const QString &caption, int width = 100);
list::SearchField Code(const QString &param, const QString &caption, const QString &lookupTitle,
                       const QString &lookupSql, const QString &nameSql, int width = 70);
list::SearchField Choice(const QString &param, const QString &caption,
                         const QList<QPair<QString, QString>> &items, int width = 100);

} // namespace report

// The parameter string of a pattern: `resolve(name, label)` gives the value
// of a name (label: the name label's text), std::nullopt for a name nobody
// declared, which is refused as well.
ReportParams ReportParamsFromPattern(
    const QString &pattern, const std::function<std::optional<QString>(const QString &name, bool label)> &resolve);

// The declared report of one screen: its fields (built through `add`), the
// values set by code (a pop-up's opener), the address and the string.
class DeclaredReport : public QObject {
public:
    DeclaredReport(QWidget *screen, ReportDeclaration declaration, const std::function<void(QWidget *)> &add,
                   std::function<bool(const std::function<void()> &)> run);

    const ReportDeclaration &declaration() const { return m_declaration; }
    list::SearchFields &fields() { return *m_fields; }
    // A value the string names that is no field (set by the opener).
    void setValue(const QString &name, const QString &value);

    QString url() const;
    // The parameter string; `fallback` when the declaration has none.
    ReportParams params(const ReportParams &fallback = ReportParams()) const;
    // Opens the report in the viewer (OpenReportChecked).
    bool open(platform::ReportViewer &viewer, const ReportParams &fallback = ReportParams()) const;

private:
    ReportDeclaration m_declaration;
    list::SearchFields *m_fields = nullptr;
    QHash<QString, QString> m_values;   // keys lower-cased
};

} // namespace app
