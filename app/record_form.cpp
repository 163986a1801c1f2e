/*
 * Binds record columns to screen controls and moves values between those controls, a load query
 * and a save procedure. Fields are built by the Text, Code, Number and sibling helpers and refined
 * by with-methods that each return a changed copy. readControl and writeControl translate values
 * by control type, tested in a fixed order. RecordForm keeps a snapshot of what the controls show
 * after construction, load, clear, show and save, and changedColumns compares against it. save
 * validates through refusal, then runs the procedure inside a transaction whose commit is checked
 * against the rows of the load query.
 */
#include "app/record_form.h"

#include "app/lookup_routines.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "db/commit_check.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "platform/cp949.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>

#include <stdexcept>

namespace app {

namespace record_form_detail {

using Kind = RecordField::Kind;

RecordField makeField(QWidget *control, const QString &column, Kind kind, int maxBytes, const QString &required) {
    RecordField f;
    f.control = control;
    f.column = column;
    f.kind = kind;
    f.maxBytes = maxBytes;
    f.requiredMessage = required;
    return f;
}

// What the control shows, as the procedure takes it.
QString readControl(const RecordField &f) {
    QWidget *w = f.control;
    // A check box reads as Y or N whatever the field's kind, because it is tested first.
    if (auto *check = qobject_cast<QCheckBox *>(w))
        return check->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    // A Position field stores the list index, not its text: index 2 reads "2" and no selection
    // reads empty.
    if (f.kind == Kind::Position) {
        auto *combo = qobject_cast<QComboBox *>(w);
        if (!combo)
            throw std::logic_error("RecordForm: the position field of column " + f.column.toStdString() +
                                   " is not a choice list");
        return combo->currentIndex() < 0 ? QString() : QString::number(combo->currentIndex());
    }
    // TwCombo is tested before QComboBox, so it yields its code rather than the shown text.
    if (auto *combo = qobject_cast<platform::TwCombo *>(w))
        return combo->code();
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
        return memo->toPlainText();
    if (auto *memo = qobject_cast<QTextEdit *>(w))
        return memo->toPlainText();
    if (auto *mask = qobject_cast<platform::TwMaskEdit *>(w))
        return mask->value().trimmed();
    // An empty number edit reads as empty, not 0, so the required test can catch it.
    if (auto *num = qobject_cast<platform::TwNumEdit *>(w))
        return num->text().trimmed().isEmpty() ? QString() : QString::number(num->value());
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        QString t = edit->text();
        // Number text loses thousands separators and outer spaces, so " 1,200 " reads "1200"; only
        // Text keeps outer spaces.
        if (f.kind == Kind::Number)
            t.remove(QLatin1Char(','));
        return f.kind == Kind::Text ? t : t.trimmed();
    }
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    throw std::logic_error("RecordForm: a field of column " + f.column.toStdString() +
                           " is bound to a control it cannot read");
}

// The entry a choice list shows for the index, -1 when it has none.
void chooseIndex(QComboBox *combo, int index, bool firstWhenUnknown) {
    // Any index out of range, -1 included, selects the first entry when firstWhenUnknown is set
    // and the list has entries, and otherwise selects none. With 3 entries, index 5 gives 0 or -1.
    if (index < 0 || index >= combo->count())
        index = firstWhenUnknown && combo->count() > 0 ? 0 : -1;
    combo->setCurrentIndex(index);
}

// Tests control types in the same order as readControl; unlike readControl, it leaves a control of
// any unlisted type unchanged instead of throwing.
void writeControl(const RecordField &f, const QString &value) {
    QWidget *w = f.control;
    if (auto *check = qobject_cast<QCheckBox *>(w))
        check->setChecked(value == QLatin1String("Y"));
    else if (f.kind == Kind::Position) {
        if (auto *combo = qobject_cast<QComboBox *>(w)) {
            bool ok = false;
            // Text that is not an integer falls back to -1 and gets the unknown-index treatment.
            const int index = value.trimmed().toInt(&ok);
            chooseIndex(combo, ok ? index : -1, f.firstWhenUnknown);
        }
    } else if (auto *combo = qobject_cast<platform::TwCombo *>(w)) {
        // setCode returning false means no entry has that code, so the list then gets the
        // unknown-index treatment.
        if (!combo->setCode(value))
            chooseIndex(combo, -1, f.firstWhenUnknown);
    } else if (auto *combo = qobject_cast<QComboBox *>(w))
        chooseIndex(combo, combo->findText(value), f.firstWhenUnknown);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
        memo->setPlainText(value);
    else if (auto *memo = qobject_cast<QTextEdit *>(w))
        memo->setPlainText(value);
    else if (auto *mask = qobject_cast<platform::TwMaskEdit *>(w))
        mask->setValue(value);
    else if (auto *num = qobject_cast<platform::TwNumEdit *>(w))
        num->setValue(db::toInt64(value));
    else if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->setText(value);
    else if (auto *label = qobject_cast<QLabel *>(w))
        label->setText(value);
}

// The field's page brought to the front (a tab of a page control), then the focus.
void focusField(QWidget *control) {
    // Walks up from the control. A QTabWidget keeps its pages in an inner stack, so a page w is
    // recognised by its grandparent being the tab widget. Each enclosing tab level is brought
    // forward, innermost first.
    for (QWidget *w = control; w && w->parentWidget(); w = w->parentWidget()) {
        QWidget *stack = w->parentWidget();
        if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()); tabs && tabs->indexOf(w) >= 0)
            tabs->setCurrentWidget(w);
    }
    control->setFocus(Qt::OtherFocusReason);
}

// Matches case-insensitively and returns the name as the procedure declares it, or empty when
// there is none.
QString declaredParam(const QStringList &declared, const QString &name) {
    for (const QString &p : declared)
        if (p.compare(name, Qt::CaseInsensitive) == 0)
            return p;
    return QString();
}

// A number field's value that is not a whole number, or is below zero
// where its field takes none: the refusal naming the field.
QString numberRefusal(const RecordField &f, const QString &value) {
    auto *num = qobject_cast<platform::TwNumEdit *>(f.control);
    // Negatives are accepted unless the control is a TwNumEdit that disallows them; a plain line
    // edit never refuses a negative here.
    return platform::wholeNumberValueRefusal(platform::fieldCaption(f.control), value, !num || num->allowNegative());
}

} // namespace record_form_detail

using namespace record_form_detail;

RecordField Text(QWidget *control, const QString &column, int maxBytes, const QString &requiredMessage) {
    return makeField(control, column, Kind::Text, maxBytes, requiredMessage);
}
RecordField Code(QWidget *control, const QString &column, int maxBytes, const QString &requiredMessage) {
    return makeField(control, column, Kind::Code, maxBytes, requiredMessage);
}
// Only Text and Code take a byte limit; 0 means no limit, because refusal tests maxBytes > 0.
RecordField Number(QWidget *control, const QString &column, const QString &requiredMessage) {
    return makeField(control, column, Kind::Number, 0, requiredMessage);
}
RecordField Date(QWidget *control, const QString &column, const QString &requiredMessage) {
    return makeField(control, column, Kind::Date, 0, requiredMessage);
}
RecordField Choice(QWidget *control, const QString &column, const QString &requiredMessage) {
    return makeField(control, column, Kind::Choice, 0, requiredMessage);
}
RecordField Position(QWidget *control, const QString &column, const QString &requiredMessage) {
    return makeField(control, column, Kind::Position, 0, requiredMessage);
}
RecordField Check(QWidget *control, const QString &column) {
    return makeField(control, column, Kind::Check, 0, QString());
}
RecordField CodeName(QWidget *control, QLabel *nameLabel, const QString &column, int maxBytes, const QString &nameSql,
                     const QString &requiredMessage) {
    return Code(control, column, maxBytes, requiredMessage).withName(nameLabel, nameSql);
}

RecordField RecordField::withName(QLabel *label, const QString &sql, int keyChars) const {
    // Returns a copy, so calls can be chained without altering the field they start from.
    RecordField f = *this;
    f.nameLabel = label;
    f.nameSql = sql;
    f.nameKeyChars = keyChars;
    return f;
}

RecordField RecordField::orFirstEntry() const {
    RecordField f = *this;
    f.firstWhenUnknown = true;
    return f;
}

QString FieldValue(const RecordField &field) { return readControl(field); }

void ShowFieldValue(const RecordField &field, const QString &value) { writeControl(field, value); }

void FollowFieldName(const RecordField &field, const HandlerRunner &run) {
    // A field without a name label is left alone. A field with one must have a line edit, a
    // look-up SQL and a runner, or this throws std::logic_error.
    if (!field.nameLabel)
        return;
    auto *edit = qobject_cast<QLineEdit *>(field.control);
    if (!edit || field.nameSql.isEmpty())
        throw std::logic_error("RecordForm: the name label of column " + field.column.toStdString() +
                               " needs an edit and its look-up");
    if (!run)
        throw std::logic_error("RecordForm: the name label of column " + field.column.toStdString() +
                               " needs the screen's error boundary");
    // The label is the receiver: the look-up ends with it.
    QObject::connect(edit, &QLineEdit::textChanged, field.nameLabel,
                     [label = field.nameLabel, sql = field.nameSql, keyChars = field.nameKeyChars, run](const QString &text) {
                         // With keyChars 4, typing "400123" looks up "4001"; keyChars 0 or less
                         // uses the whole text. The look-up runs inside run once per text change.
                         const QString key = keyChars > 0 ? text.left(keyChars) : text;
                         run([&] { LookupNameToLabel(label, sql, key); });
                     });
}

RecordField Shown(QWidget *control, const QString &column, const QString &requiredMessage) {
    return makeField(control, column, Kind::Shown, 0, requiredMessage);
}

RecordField RecordField::withRule(FieldRule check) const {
    RecordField f = *this;
    f.rule = std::move(check);
    return f;
}

RecordField RecordField::focusing(QWidget *target) const {
    RecordField f = *this;
    f.focusControl = target;
    return f;
}

QString FieldText(QWidget *control) { return readControl(makeField(control, QString(), Kind::Text, 0, QString())); }

void ShowFieldText(QWidget *control, const QString &value) {
    writeControl(makeField(control, QString(), Kind::Text, 0, QString()), value);
}

QString TooLongMessage(int maxBytes) { return platform::tooManyBytesRefusal(QString(), maxBytes); }

RecordForm::RecordForm(RecordDeclaration declaration, const HandlerRunner &run) : m_decl(std::move(declaration)) {
    for (const RecordField &f : m_decl.fields) {
        // Declaration errors surface when the form is built, not when it first saves.
        if (!f.control || f.column.isEmpty())
            throw std::logic_error("RecordForm: a field without control or column");
        if (auto *edit = qobject_cast<platform::TwEdit *>(f.control); edit && f.maxBytes > 0)
            edit->setMaxBytes(f.maxBytes);
        FollowFieldName(f, run);
    }
    // The controls' state at construction becomes the baseline, so a fresh form reports no
    // changes.
    keepShownAsLoaded();
}

const RecordField *RecordForm::fieldOf(const QString &column) const {
    for (const RecordField &f : m_decl.fields)
        if (f.column.compare(column, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

void RecordForm::keepShownAsLoaded() {
    m_loaded.clear();
    for (const RecordField &f : m_decl.fields)
        m_loaded.insert(f.column.toUpper(), readControl(f));
}

bool RecordForm::load(const QHash<QString, QVariant> &params) {
    // Kept also when no row is found: a new record is saved under them.
    m_loadParams = params;
    m_loadTried = true;
    db::Query q(Db(), m_decl.load);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    // When no row is found, the controls and the new-record flag stay as they were and false is
    // returned.
    if (q.eof())
        return false;
    for (const RecordField &f : m_decl.fields)
        writeControl(f, q.str(f.column));
    keepShownAsLoaded();
    m_new = false;
    return true;
}

void RecordForm::clear() {
    // An empty value leaves check boxes at N and choice lists with no selection, or at their first
    // entry with orFirstEntry.
    for (const RecordField &f : m_decl.fields)
        writeControl(f, QString());
    keepShownAsLoaded();
    m_new = true;
}

void RecordForm::show(const RecordValues &values, bool isNew) {
    for (const RecordField &f : m_decl.fields)
        writeControl(f, values[f.column]);
    keepShownAsLoaded();
    m_new = isNew;
}

RecordValues RecordForm::values() const {
    RecordValues out;
    for (const RecordField &f : m_decl.fields)
        out.set(f.column, readControl(f));
    return out;
}

// A column counts as changed when its control now reads differently from the baseline, so a memo
// that is edited and then restored reads as unchanged.
QStringList RecordForm::changedColumns() const {
    QStringList out;
    for (const RecordField &f : m_decl.fields)
        if (readControl(f) != m_loaded.value(f.column.toUpper()))
            out << f.column;
    return out;
}

bool RecordForm::hasChanges() const { return !changedColumns().isEmpty(); }

QString RecordForm::value(const QString &column) const {
    const RecordField *f = fieldOf(column);
    return f ? readControl(*f) : QString();
}

QString RecordForm::loadedValue(const QString &column) const { return m_loaded.value(column.toUpper()); }

void RecordForm::setValue(const QString &column, const QString &value) {
    if (const RecordField *f = fieldOf(column))
        writeControl(*f, value);
}

std::optional<RecordRefusal> RecordForm::refusal(const RecordValues &values) const {
    // Fields are tested in declaration order and the first failing field is reported.
    for (const RecordField &f : m_decl.fields) {
        const QString v = values[f.column];
        QString message;
        const bool memo = qobject_cast<QPlainTextEdit *>(f.control) || qobject_cast<QTextEdit *>(f.control);
        const bool typed = f.kind == Kind::Text || f.kind == Kind::Code;
        // Each field gets at most one built-in test, the first that applies: required, then
        // control characters (Text and Code only), then CP949 byte length, then the whole-number
        // test for Number fields. For example, with maxBytes 10, six Hangul syllables take two
        // bytes each in CP949, 12 bytes in all, and are refused.
        if (!f.requiredMessage.isEmpty() && v.trimmed().isEmpty())
            message = f.requiredMessage;
        else if (typed && platform::hasControlCharacter(v, memo))
            message = platform::controlCharacterRefusal(platform::fieldCaption(f.control), memo);
        else if (f.maxBytes > 0 && platform::cp949::byteLength(v) > f.maxBytes)
            message = platform::namedRefusal(platform::fieldCaption(f.control), TooLongMessage(f.maxBytes));
        else if (f.kind == Kind::Number)
            message = numberRefusal(f, v);
        // The field's own rule runs only when the built-in tests pass, and it receives every
        // value, so it can compare columns.
        if (message.isEmpty() && f.rule)
            message = f.rule(v, values);
        // Focus goes to the focusing() target when one is set, otherwise to the field's control.
        if (!message.isEmpty())
            return RecordRefusal{f.column, message, f.focusControl ? f.focusControl : f.control};
    }
    return std::nullopt;
}

std::optional<RecordRefusal> RecordForm::refusal() const { return refusal(values()); }

void RecordForm::refuse(const RecordRefusal &refusal) {
    platform::ErrorBox(refusal.message);
    if (refusal.focus)
        focusField(refusal.focus);
}

bool RecordForm::check() const {
    const std::optional<RecordRefusal> r = refusal();
    if (r)
        refuse(*r);
    return !r;
}

bool RecordForm::save(const QHash<QString, QVariant> &extra) {
    // A refused field stops the save before anything reaches the database; the refusal is shown
    // and its field focused.
    if (!check())
        return false;
    db::Connection &c = Db();
    db::StoredProc proc(c, m_decl.save);
    const QStringList declared = proc.paramNames();
    // Every field reaches its parameter; one the procedure lacks would be
    // input lost without a word.
    for (const RecordField &f : m_decl.fields) {
        // Column CODE is passed as parameter ACODE, spelled the way the procedure declares it.
        const QString p = declaredParam(declared, QStringLiteral("A") + f.column);
        if (p.isEmpty())
            throw std::logic_error(("RecordForm: " + m_decl.save + " has no parameter A" + f.column).toStdString());
        proc.setParam(p, readControl(f));
    }
    const auto passIfDeclared = [&](const char *name, const QString &value) {
        const QString p = declaredParam(declared, QString::fromLatin1(name));
        if (!p.isEmpty())
            proc.setParam(p, value);
    };
    // These are passed only when declared, so procedures without them still run. The edit status
    // is 2 for a new record and 1 for an existing one.
    passIfDeclared("AU_EMP_NO", Running().LoginEmpNo);
    passIfDeclared("AU_IP", Running().LocalIp);
    passIfDeclared("AEDITSTATUS", m_new ? QStringLiteral("2") : QStringLiteral("1"));
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        proc.setParam(it.key(), it.value());

    // Cleared before the call, so outputs of an earlier save never survive a save that throws.
    m_outputs.clear();
    db::Transaction transaction(c, true);
    // The record's read, before and after the procedure wrote: a COMMIT
    // that may have written is checked against what is stored.
    const QWidget *first = m_decl.fields.isEmpty() ? nullptr : m_decl.fields.first().control;
    db::StoredRows stored{.sql = m_decl.load, .params = m_loadParams,
                          .what = screenDataWhat(first ? first->window()->windowTitle() : QString())};
    // The stored rows can be compared only when load was called and the form has load SQL. The
    // comparison reads with the parameters of the last load, so a new record is checked under the
    // keys it was looked up with.
    const bool canRead = m_loadTried && !m_decl.load.trimmed().isEmpty();
    if (canRead)
        stored.takeBefore(c);
    proc.exec();
    if (canRead)
        stored.takeAfter(c);
    // commit receives either the before/after comparison or a marker that no check was possible.
    transaction.commit(canRead ? db::checkStoredRows(stored) : db::cannotCheck(stored.what));
    // Only non-null outputs are kept, keyed by the lower-case parameter name.
    for (const QString &p : declared)
        if (!proc.output(p).isNull())
            m_outputs.insert(p.toLower(), proc.output(p));
    // After a successful save, the saved values become the baseline and the record is no longer
    // new.
    keepShownAsLoaded();
    m_new = false;
    return true;
}

} // namespace app
