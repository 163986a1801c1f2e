/*
 * Builds report condition fields, turns a declared parameter pattern into report parameters, and
 * ties both to a screen that opens the report. The report:: helpers wrap the list field builders,
 * filling months and years from today's date. ReportParamsFromPattern scans the pattern once,
 * copying literal text and asking a resolver for each :name, and stops at the first name it cannot
 * resolve. DeclaredReport owns the search fields and the values set by code, and open() combines
 * the server address with the parameters drawn from both.
 */
#include "app/report_declaration.h"

#include "app/common_routines.h"
#include "app/server_settings.h"

#include <QLabel>

namespace app {
namespace report {

list::SearchField Date(const QString &param, const QString &caption) { return Date(param, caption, TodayYmd()); }
list::SearchField Date(const QString &param, const QString &caption, const QString &initial) {
    return list::DateField(param, caption, initial);
}
list::SearchField Month(const QString &param, const QString &caption) {
    // The month defaults to the first six characters of today's YYYYMMDD, and a year (below) to
    // the first four.
    return Month(param, caption, TodayYmd().left(6));
}
list::SearchField Month(const QString &param, const QString &caption, const QString &initial) {
    // Built as a text field and then given the month kind, so only its kind and initial value
    // differ from a plain text field.
    list::SearchField f = list::TextField(param, caption, 64);
    f.kind = list::SearchField::Kind::Month;
    f.initial = initial;
    return f;
}
list::SearchField Year(const QString &param, const QString &caption) { return Year(param, caption, TodayYmd().left(4)); }
list::SearchField Year(const QString &param, const QString &caption, const QString &initial) {
    list::SearchField f = list::TextField(param, caption, 48);
    f.kind = list::SearchField::Kind::Year;
    f.initial = initial;
    return f;
}
list::SearchField Text(const QString &param, const QString &caption, int width) {
    return list::TextField(param, caption, width);
}
list::SearchField Code(const QString &param, const QString &caption, const QString &lookupTitle,
                       const QString &lookupSql, const QString &nameSql, int width) {
    return list::CodeField(param, caption, lookupTitle, lookupSql, nameSql, width);
}
list::SearchField Choice(const QString &param, const QString &caption, const QList<QPair<QString, QString>> &items,
                         int width) {
    return list::ComboField(param, caption, items, width);
}

} // namespace report

namespace {

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

} // namespace

ReportParams ReportParamsFromPattern(
    const QString &pattern, const std::function<std::optional<QString>(const QString &name, bool label)> &resolve) {
    ReportParams p = ReportParams::raw();
    static const QString labelSuffix = QStringLiteral(".name");
    QString literal;
    // Stops as soon as a refusal makes the parameters not ok, so the text after a failing name is
    // never scanned.
    for (qsizetype i = 0; i < pattern.size() && p.ok();) {
        const QChar c = pattern[i];
        const bool braced = c == QLatin1Char(':') && i + 1 < pattern.size() && pattern[i + 1] == QLatin1Char('{');
        const bool plain = c == QLatin1Char(':') && i + 1 < pattern.size() && isNameChar(pattern[i + 1]);
        // A ':' followed by neither '{' nor a name character stays literal, so "a: b" is sent
        // unchanged.
        if (!braced && !plain) {
            literal += c;
            ++i;
            continue;
        }
        QString name;
        if (braced) {
            const qsizetype close = pattern.indexOf(QLatin1Char('}'), i + 2);
            if (close < 0) {
                p.refuse(QStringLiteral("보고서 조건의 '{'가 닫히지 않았습니다: %1").arg(pattern));
                break;
            }
            // For ":{aYear}0101" the name is "aYear", and scanning resumes at "0101", which is
            // copied as literal text.
            name = pattern.mid(i + 2, close - i - 2);
            i = close + 1;
        } else {
            qsizetype j = i + 1;
            while (j < pattern.size() && isNameChar(pattern[j]))
                ++j;
            // ".name" joins the name only when no name character follows it: ":aArea.name]" gives
            // the label of aArea, while ":aArea.named" gives aArea followed by the literal
            // ".named".
            if (pattern.mid(j, labelSuffix.size()).compare(labelSuffix, Qt::CaseInsensitive) == 0 &&
                (j + labelSuffix.size() >= pattern.size() || !isNameChar(pattern[j + labelSuffix.size()])))
                j += labelSuffix.size();
            name = pattern.mid(i + 1, j - i - 1);
            i = j;
        }
        bool label = false;
        if (name.endsWith(labelSuffix, Qt::CaseInsensitive)) {
            label = true;
            name.chop(labelSuffix.size());
        }
        // An empty name, as in ":{}", is refused just like a name the resolver does not know.
        const std::optional<QString> value = name.isEmpty() ? std::nullopt : resolve(name, label);
        if (!value) {
            p.refuse(QStringLiteral("보고서 조건 '%1'이(가) 화면에 없습니다.").arg(name));
            break;
        }
        // The pending literal is flushed before each value, so the text and the values keep their
        // order.
        p.literal(literal);
        literal.clear();
        p.value(*value);
    }
    p.literal(literal);
    return p;
}

DeclaredReport::DeclaredReport(QWidget *screen, ReportDeclaration declaration,
                               const std::function<void(QWidget *)> &add,
                               std::function<bool(const std::function<void()> &)> run)
    : QObject(screen), m_declaration(std::move(declaration)) {
    m_fields = new list::SearchFields(screen, m_declaration.fields, add, std::move(run));
    // Reparented so the fields are owned by this report object, which is itself a child of the
    // screen.
    m_fields->setParent(this);
}

void DeclaredReport::setValue(const QString &name, const QString &value) { m_values.insert(name.toLower(), value); }

QString DeclaredReport::url() const {
    const ServerSettings s = ServerSettings::load();
    // The settings are read again on each call, so a changed server address takes effect on the
    // next open.
    const QString &server = m_declaration.server == ReportServer::Main ? s.ReportServerUrl : s.SecondReportServerUrl;
    return ReportUrl(server, m_declaration.folder.isEmpty() ? ReportFolder() : m_declaration.folder, m_declaration.file);
}

ReportParams DeclaredReport::params(const ReportParams &fallback) const {
    if (m_declaration.params.isEmpty())
        return fallback;
    return ReportParamsFromPattern(m_declaration.params, [this](const QString &name, bool label) -> std::optional<QString> {
        // Screen fields are tried first; a label reference works only if that field has a name
        // label.
        if (m_fields->widget(name)) {
            if (!label)
                return m_fields->value(name).toString();
            if (QLabel *l = m_fields->nameLabel(name))
                return l->text();
            return std::nullopt;
        }
        const auto it = m_values.constFind(name.toLower());
        // A value set by code has no label, so a ".name" reference to it is refused.
        if (it == m_values.constEnd() || label)
            return std::nullopt;
        return *it;
    });
}

bool DeclaredReport::open(platform::ReportViewer &viewer, const ReportParams &fallback) const {
    return OpenReportChecked(viewer, url(), params(fallback));
}

} // namespace app
