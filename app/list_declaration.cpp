/*
 * Builds the search panel of a list declaration and reads it back. The field helpers fill a
 * SearchField with its kind and the members that kind uses. SearchFields then creates one editor
 * per field, plus a lookup button and a name label for code fields, and keeps three lists indexed
 * like the declared fields. Combo items from SQL arrive only in load(). value() and bind() feed a
 * query at each search, and conditions() describes the same values in words. Every query or lookup
 * started from a widget runs through the screen's run function, so its errors reach that function.
 */
#include "app/list_declaration.h"

#include "app/lookup_routines.h"
#include "app/lookup_widgets.h"
#include "app/running_values.h"
#include "db/query.h"
#include "platform/widgets/edit_widgets.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace app::list {

// Every other helper starts from this one, so a field keeps the Text kind and the default members
// unless the helper overwrites them.
SearchField TextField(const QString &param, const QString &caption, int width) {
    SearchField f;
    f.param = param;
    f.caption = caption;
    f.width = width;
    return f;
}
// Dates get a fixed width of 90 for the masked editor, so the caller gives no width.
SearchField DateField(const QString &param, const QString &caption, const QString &initial) {
    SearchField f = TextField(param, caption, 90);
    f.kind = SearchField::Kind::Date;
    f.initial = initial;
    return f;
}
SearchField NumberField(const QString &param, const QString &caption, int width) {
    SearchField f = TextField(param, caption, width);
    f.kind = SearchField::Kind::Number;
    return f;
}
SearchField ComboField(const QString &param, const QString &caption, const QList<QPair<QString, QString>> &items,
                       int width) {
    SearchField f = TextField(param, caption, width);
    f.kind = SearchField::Kind::Combo;
    f.items = items;
    return f;
}
// The SQL items are not read here: SearchFields::load() runs itemsSql once, after allItem has
// already been put first.
SearchField ComboSqlField(const QString &param, const QString &caption, const QString &itemsSql,
                          const QString &allItem, int width) {
    SearchField f = TextField(param, caption, width);
    f.kind = SearchField::Kind::Combo;
    f.itemsSql = itemsSql;
    f.allItem = allItem;
    return f;
}
SearchField CodeField(const QString &param, const QString &caption, const QString &lookupTitle,
                      const QString &lookupSql, const QString &nameSql, int width) {
    SearchField f = TextField(param, caption, width);
    f.kind = SearchField::Kind::Code;
    f.lookupTitle = lookupTitle;
    f.lookupSql = lookupSql;
    f.nameSql = nameSql;
    return f;
}

// The widgets are created without a parent and handed to `add`, which places them in the panel.
// The object itself is a child of the screen and is deleted with it.
SearchFields::SearchFields(QWidget *screen, const QList<SearchField> &fields, const std::function<void(QWidget *)> &add,
                           std::function<bool(const std::function<void()> &)> run)
    : QObject(screen), m_fields(fields), m_run(std::move(run)) {
    for (int i = 0; i < m_fields.size(); ++i) {
        const SearchField &f = m_fields[i];
        // A field with an empty caption gets no label, so its editor follows the previous widget
        // directly.
        if (!f.caption.isEmpty())
            add(new QLabel(f.caption));
        QWidget *editor = nullptr;
        QLabel *name = nullptr;
        QPushButton *button = nullptr;
        switch (f.kind) {
        case SearchField::Kind::Date: {
            auto *e = new platform::TwMaskEdit;
            // The value keeps only the digits, 20261201 for a shown 2026-12-01, which is the form
            // `initial` and the bound value use.
            e->setEditMask(QStringLiteral("!9999-!99-99;0; "));
            e->setValue(f.initial);
            editor = e;
            break;
        }
        case SearchField::Kind::Month:
        case SearchField::Kind::Year: {
            auto *e = new platform::TwMaskEdit;
            e->setEditMask(f.kind == SearchField::Kind::Month ? QStringLiteral("!9999-!99;0; ")
                                                              : QStringLiteral("!9999;0; "));
            e->setValue(f.initial);
            editor = e;
            break;
        }
        case SearchField::Kind::Number: {
            auto *e = new platform::TwNumEdit;
            // An empty initial leaves the number editor empty, so value() binds NULL rather than
            // 0.
            if (!f.initial.isEmpty())
                e->setValue(f.initial.toLongLong());
            editor = e;
            break;
        }
        case SearchField::Kind::Text:
        case SearchField::Kind::Code: {
            auto *e = new platform::TwEdit;
            e->setText(f.initial);
            editor = e;
            break;
        }
        case SearchField::Kind::Combo: {
            auto *c = new platform::TwCombo;
            // The all item goes first with an empty code, so choosing it binds an empty text.
            if (!f.allItem.isEmpty())
                c->addCode(QString(), f.allItem);
            for (const auto &item : f.items)
                c->addCode(item.first, item.second);
            // An initial code not among the items falls back to the first item. An SQL combo has
            // no items of its own yet and is chosen again in load().
            if (c->count() > 0 && !c->setCode(f.initial))
                c->setCurrentIndex(0);
            editor = c;
            break;
        }
        }
        // Names follow the parameter: a combo "aKind" gives cmbaKind, and a code field "aMemberNo"
        // gives edtaMemberNo with bbtaMemberNo and lblaMemberNo.
        editor->setObjectName((f.kind == SearchField::Kind::Combo ? QStringLiteral("cmb") : QStringLiteral("edt")) +
                              f.param);
        editor->setFixedWidth(f.width);
        add(editor);
        if (f.kind == SearchField::Kind::Code) {
            button = app::lookupButton(QStringLiteral("bbt") + f.param);
            add(button);
            name = new platform::TwLabel;
            name->setObjectName(QStringLiteral("lbl") + f.param);
            name->setMinimumWidth(120);
            add(name);
            // The lambdas keep the index, not the field, and read m_fields[i] when they run. Every
            // text change, typed or set by the lookup, refreshes the label.
            connect(static_cast<QLineEdit *>(editor), &QLineEdit::textChanged, this, [this, i] { showName(i); });
            connect(button, &QPushButton::clicked, this, [this, i] {
                m_run([this, i] { openLookup(m_fields[i].param); });
            });
            editor->installEventFilter(this);
        }
        // Non-code fields append null name and button entries so the three lists stay aligned with
        // m_fields by index.
        m_editors.append(editor);
        m_names.append(name);
        m_buttons.append(button);
    }
}

SearchFields::~SearchFields() = default;

// It may be called more than once, but only the first call queries, so combo items are never added
// twice.
void SearchFields::load() {
    if (m_loaded)
        return;
    m_loaded = true;
    for (int i = 0; i < m_fields.size(); ++i) {
        const SearchField &f = m_fields[i];
        if (f.kind == SearchField::Kind::Combo && !f.itemsSql.trimmed().isEmpty()) {
            auto *c = static_cast<platform::TwCombo *>(m_editors[i]);
            // A second result field, when present, is the shown name. A one-field result shows the
            // code itself.
            m_run([&] {
                db::Query q(Db(), f.itemsSql);
                for (q.open(); !q.eof(); q.next())
                    c->addCode(q.value(0).toString(), q.fieldCount() > 1 ? q.value(1).toString() : q.value(0).toString());
            });
            // Choosing again after the fill lets an initial code listed only by the SQL be
            // selected.
            if (!c->setCode(f.initial) && c->count() > 0)
                c->setCurrentIndex(0);
        }
        // A code field with an initial code gets its label filled here, because setText ran in the
        // constructor before textChanged was connected.
        if (f.kind == SearchField::Kind::Code && !edit(f.param)->text().isEmpty())
            showName(i);
    }
}

// Parameters match without regard to case, so "AKIND" finds the field "aKind". With duplicate
// names, the first one declared wins.
int SearchFields::indexOf(const QString &param) const {
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].param.compare(param, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QWidget *SearchFields::widget(const QString &param) const {
    const int i = indexOf(param);
    return i < 0 ? nullptr : m_editors[i];
}

QLineEdit *SearchFields::edit(const QString &param) const { return qobject_cast<QLineEdit *>(widget(param)); }

QLabel *SearchFields::nameLabel(const QString &param) const {
    const int i = indexOf(param);
    return i < 0 ? nullptr : m_names[i];
}

QPushButton *SearchFields::lookupButton(const QString &param) const {
    const int i = indexOf(param);
    return i < 0 ? nullptr : m_buttons[i];
}

// Each editor type is tried in this order and the first match decides. An unknown param or an
// unmatched widget gives an invalid QVariant.
QVariant SearchFields::value(const QString &param) const {
    QWidget *w = widget(param);
    if (!w)
        return {};
    if (auto *c = qobject_cast<platform::TwCombo *>(w))
        return c->code();
    if (auto *m = qobject_cast<platform::TwMaskEdit *>(w))
        return m->value().trimmed();
    // A blank number yields an invalid QVariant instead of 0, so an empty number field binds NULL.
    if (auto *n = qobject_cast<platform::TwNumEdit *>(w))
        return n->text().trimmed().isEmpty() ? QVariant() : QVariant(n->value());
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text().trimmed();
    return {};
}

// Binds every field, the empty ones included, so the SQL must accept an empty value for each
// declared parameter.
void SearchFields::bind(db::Query &query) const {
    for (const SearchField &f : m_fields)
        query.setParam(f.param, value(f.param));
}

// Fields with an empty value are left out. A combo shows its item text rather than its code, and a
// code field adds its name. For example, the 구분 combo on 객실 gives "구분 : 객실", and the parts are
// separated by three blanks.
QString SearchFields::conditions() const {
    QStringList parts;
    for (int i = 0; i < m_fields.size(); ++i) {
        const SearchField &f = m_fields[i];
        if (value(f.param).toString().isEmpty())
            continue;
        QString shown;
        if (auto *c = qobject_cast<platform::TwCombo *>(m_editors[i]))
            shown = c->currentText();
        else if (auto *e = qobject_cast<QLineEdit *>(m_editors[i]))
            shown = e->displayText().trimmed();
        if (m_names[i] && !m_names[i]->text().isEmpty())
            shown += QLatin1Char(' ') + m_names[i]->text();
        parts.append(f.caption.isEmpty() ? shown : f.caption + QStringLiteral(" : ") + shown);
    }
    return parts.join(QStringLiteral("   "));
}

void SearchFields::showName(int index) {
    const SearchField &f = m_fields[index];
    QLabel *label = m_names[index];
    const QString code = static_cast<QLineEdit *>(m_editors[index])->text().trimmed();
    // Without a code or a name SQL the label is emptied, so an old name never stays beside a
    // cleared code.
    if (code.isEmpty() || f.nameSql.trimmed().isEmpty()) {
        label->clear();
        return;
    }
    m_run([&] { LookupNameToLabel(label, f.nameSql, code); });
}

void SearchFields::openLookup(const QString &param) {
    const int i = indexOf(param);
    // A disabled editor or a non-code field ignores both the button and F1.
    if (i < 0 || m_fields[i].kind != SearchField::Kind::Code || !m_editors[i]->isEnabled())
        return;
    if (m_fields[i].lookupOffered && !m_fields[i].lookupOffered())
        return;
    auto *e = static_cast<QLineEdit *>(m_editors[i]);
    QString code = e->text().trimmed();
    QString name;
    // The current code goes to the dialog and is compared again after it returns. An unchanged
    // code leaves the field and its focus as they were.
    OpenLookup(m_fields[i].lookupTitle, m_fields[i].lookupSql, code, name,
               m_fields[i].lookupParam ? m_fields[i].lookupParam() : QString());
    if (code != e->text().trimmed()) {
        e->setText(code);   // the name follows the code
        e->setFocus();
    }
}

bool SearchFields::eventFilter(QObject *watched, QEvent *event) {
    // Only a bare F1 counts; Shift+F1 and other combinations pass on to the editor.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1 &&
        static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        const int i = static_cast<int>(m_editors.indexOf(static_cast<QWidget *>(watched)));
        if (i >= 0 && m_fields[i].kind == SearchField::Kind::Code) {
            const QString param = m_fields[i].param;
            m_run([this, param] { openLookup(param); });
            // Returning true consumes the key so the editor does not also handle F1. The lookup
            // runs through m_run, like the button's.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace app::list
