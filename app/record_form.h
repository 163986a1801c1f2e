#pragma once
// RecordForm: the fields of an input screen or dialog bound to the columns of
// one record. The screen declares the record once; the form loads it from a
// query, tells what differs from what was loaded, checks required fields and
// lengths (in code page 949 bytes, a Korean character counts two) and saves
// through a procedure whose declared parameters are matched by name.
//
//   declareRecord({
//       .load = "SELECT MEMBER_NAME, REMARKS, ... FROM BA040MS WHERE MEMBER_NO = :aMemberNo",
//       .save = "PR_BA040MS_01",
//       .fields = {app::Text(wedt_Member_Name, "MEMBER_NAME", 60, "단체명을 입력해 주세요."),
//                  app::Text(mem_Remarks, "REMARKS", 200), app::Number(wned_Amt, "DEPOSIT_AMT"),
//                  app::Date(msk_Start, "START_DATE"), app::Choice(cmb_Kind, "KIND_CODE")},
//   });
//   ...
//   if (!record().load({{"aMemberNo", no}})) record().clear();     // not stored yet: a new record
//   ...
//   if (!record().save({{"AMEMBER_NO", no}})) return;               // refused: message shown, field focused
//
// Values are texts, as the procedures take them: an empty text is NULL; a
// number is its decimal digits, a date "YYYYMMDD", a choice its code (or,
// for a list stored by position, the chosen entry's index: "0" for the
// first), a check "Y" or "N", a shown field what its label shows.
//
// A code field may carry the label that shows the code's name: the form
// looks the name up whenever the code changes (typed or loaded) and the
// label shows it; what is stored is the code.
//
//   app::CodeName(wedt_Area, wlbl_Area, "AREA_CODE", 3, "SELECT CODE_NAME AS name FROM ... WHERE CODE = :param")
//   app::Position(cmb_Transfer, "TRANSFER_TYPE")               // "0", "1", ...
//   app::Choice(cmb_Charge, "CHARGE_CODE").orFirstEntry()       // an unknown code chooses the first entry
//
// A check beyond required and length is a rule of its field, run in the
// field's turn, so one declaration keeps the order of every check:
//
//   app::Date(msk_To, "USE_DATE_TO").withRule([](const QString &to, const app::RecordValues &r) {
//       return to < r["USE_DATE_FROM"] ? QStringLiteral("사용기간을 확인하세요.") : QString(); }),
//   app::Shown(lbl_OutletName, "UPJANG_NAME", "영업장을 입력하지 않았습니다.").focusing(edt_Outlet),
//
// A screen whose fields show a row of a list (app::RowEditor) shows it with
// show() and checks the rows it sends with refusal(values).
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class QLabel;
class QWidget;

namespace app {

// The values of one record by column (any case), as a rule reads them.
class RecordValues {
public:
    RecordValues() = default;
    QString operator[](const QString &column) const { return m_values.value(column.toUpper()); }
    void set(const QString &column, const QString &value) { m_values.insert(column.toUpper(), value); }
    bool operator==(const RecordValues &other) const { return m_values == other.m_values; }

private:
    QHash<QString, QString> m_values;   // upper-cased column -> value
};

// A check of a field after its required and length checks: the refusal's
// text, or empty when the value passes.
using FieldRule = std::function<QString(const QString &value, const RecordValues &record)>;

struct RecordField {
    enum class Kind {
        Text,     // as typed (QLineEdit, TwEdit, QPlainTextEdit, QTextEdit)
        Code,     // a code: the text without surrounding blanks
        Number,   // TwNumEdit (or a QLineEdit of digits)
        Date,     // TwMaskEdit: its value without literals
        Choice,   // TwCombo: the chosen item's code (QComboBox: its text)
        Position, // QComboBox (TwCombo too): the chosen entry's index, "0" for the first
        Check,    // QCheckBox: "Y" / "N"
        Shown,    // QLabel (TwLabel): what it shows, never typed (a number
                  // drawn, the name that follows a code)
    };
    QWidget *control = nullptr;
    QString column;            // the load query's column; the procedure takes it as "A" + column
    Kind kind = Kind::Text;
    int maxBytes = 0;          // Text, Code: the most code page 949 bytes; 0 = no limit
    QString requiredMessage;   // shown when the field is empty at save; empty = optional
    // A code's name label: it shows the "name" field of the first row the
    // look-up (SQL with :param, the code) finds, empty when none.
    QLabel *nameLabel = nullptr;
    QString nameSql;
    int nameKeyChars = 0;      // the code's first characters are looked up; 0 = the whole code
    // Choice, Position: a value that is none of the entries chooses the
    // first entry instead of none (an empty one too: a new record starts there).
    bool firstWhenUnknown = false;

    // The field with a name label (any edit kind; CodeName makes a code one).
    RecordField withName(QLabel *label, const QString &sql, int keyChars = 0) const;
    RecordField orFirstEntry() const;
    FieldRule rule{};          // a further check in the field's turn; none when empty
    QWidget *focusControl = nullptr;   // what a refusal of the field focuses; nullptr = control

    RecordField withRule(FieldRule check) const;
    RecordField focusing(QWidget *target) const;
};

RecordField Text(QWidget *control, const QString &column, int maxBytes, const QString &requiredMessage = {});
RecordField Code(QWidget *control, const QString &column, int maxBytes, const QString &requiredMessage = {});
RecordField Number(QWidget *control, const QString &column, const QString &requiredMessage = {});
RecordField Date(QWidget *control, const QString &column, const QString &requiredMessage = {});
RecordField Choice(QWidget *control, const QString &column, const QString &requiredMessage = {});
RecordField Position(QWidget *control, const QString &column, const QString &requiredMessage = {});
RecordField Check(QWidget *control, const QString &column);
// A code with its name label, the name found by `nameSql`.
RecordField CodeName(QWidget *control, QLabel *nameLabel, const QString &column, int maxBytes, const QString &nameSql,
                     const QString &requiredMessage = {});
RecordField Shown(QWidget *control, const QString &column, const QString &requiredMessage = {});

// A check that failed: the field's column, the message, what gets the focus.
struct RecordRefusal {
    QString column;
    QString message;
    QWidget *focus = nullptr;
};

struct RecordDeclaration {
    QString load{};              // SELECT of one record, with :name parameters; empty when the
                                 // fields show a record read elsewhere (a row of a list)
    QString save{};              // the procedure that writes it
    QList<RecordField> fields{};
};

// What a control shows, as a procedure takes it (the controls a record field
// may be, and a QLabel's text), and a value shown in one; an empty value
// empties it (a number field shows 0, a choice list chooses nothing).
QString FieldText(QWidget *control);
void ShowFieldText(QWidget *control, const QString &value);

// A field's value as its kind reads it from its control, and a value shown
// in it (a name label follows through its look-up).
QString FieldValue(const RecordField &field);
void ShowFieldValue(const RecordField &field, const QString &value);

// Runs a handler inside the screen's error boundary (its runHandler): a
// name look-up that fails while the user types is shown there and never
// crosses the event loop.
using HandlerRunner = std::function<void(const std::function<void()> &)>;
// The field's name label follows its code from now on, each look-up run
// through `run`; nothing for a field without a name label.
void FollowFieldName(const RecordField &field, const HandlerRunner &run);

// The refusal of a text longer than its field takes.
QString TooLongMessage(int maxBytes);

class RecordForm {
public:
    RecordForm() = default;
    // A TwEdit of a field with a length gets that byte limit for typing. The
    // name labels follow their codes, each look-up through `run` (the
    // screen's error boundary), which a declaration with a name label needs.
    explicit RecordForm(RecordDeclaration declaration, const HandlerRunner &run = {});

    bool isDeclared() const { return !m_decl.fields.isEmpty(); }
    const RecordDeclaration &declaration() const { return m_decl; }

    // Runs the load query on the module's connection with the parameters and
    // shows its first row; what is shown then counts as loaded. False (and
    // nothing changed on screen) when no row is found.
    bool load(const QHash<QString, QVariant> &params);
    // Empties every field: a new record, nothing loaded.
    void clear();
    // Shows a record read elsewhere (a row of a list) and counts it as
    // loaded; a column the values lack empties its field.
    void show(const RecordValues &values, bool isNew = false);
    // What every field shows, by column.
    RecordValues values() const;
    // True until a record is loaded or saved.
    bool isNew() const { return m_new; }

    // What differs from what was loaded (a new record: from empty fields).
    bool hasChanges() const;
    QStringList changedColumns() const;

    // The value a field shows, and what it showed when loaded.
    QString value(const QString &column) const;
    QString loadedValue(const QString &column) const;
    void setValue(const QString &column, const QString &value);

    // The required, length and rule checks, in the order of the fields: the
    // first field that fails shows its message and gets the focus (its page
    // brought to the front); false then.
    bool check() const;
    // The first check that fails, of what the fields show or of values read
    // elsewhere (a row not shown), shown to nobody; nullopt when all pass.
    std::optional<RecordRefusal> refusal() const;
    std::optional<RecordRefusal> refusal(const RecordValues &values) const;
    // Shows the refusal's message and focuses its field.
    static void refuse(const RecordRefusal &refusal);

    // check(), then one transaction: the procedure with every field as
    // "A" + column, AU_EMP_NO, AU_IP and AEDITSTATUS ("1" for a loaded
    // record, "2" for a new one) where it declares them, and the extra
    // values (by parameter name). On success what is shown counts as
    // loaded. False when a check refused (nothing written). A database
    // failure rolls everything back and is thrown on to the screen's error
    // boundary; the fields keep what was typed. A COMMIT that may have
    // written is checked by the load query with the last load's parameters,
    // read before and after the procedure wrote (db::StoredRows): stored
    // returns as saved, what cannot be told throws db::CommitOutcomeUnknown.
    bool save(const QHash<QString, QVariant> &extra = {});
    // An output of the procedure after the last save that ran (a number
    // the database gave); NULL when it set none.
    QVariant output(const QString &name) const { return m_outputs.value(name.toLower()); }

private:
    const RecordField *fieldOf(const QString &column) const;
    void keepShownAsLoaded();

    RecordDeclaration m_decl;
    QHash<QString, QString> m_loaded;   // upper-cased column -> value
    QHash<QString, QVariant> m_outputs; // lower-cased parameter -> value
    QHash<QString, QVariant> m_loadParams;   // the last load's, for the commit check
    bool m_loadTried = false;
    bool m_new = true;
};

} // namespace app
