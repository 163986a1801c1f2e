#pragma once
// The contract header of the banquet contract screen, declared once. Each
// field is an app::RecordField (its FA010MS column, its kind, its required
// message, the look-up of its name, the first-entry rule of a choice) with
// what the contract screen adds: its control by object name and the class
// it is made as, its length in characters, the caption a refusal of the
// header's procedure names it by, its place in the walk of Tab and Enter,
// how the search reads it, and what the screen does with it (load,
// snapshot, send, focus). The screen makes every control from it (its
// layout code takes each by its column and places it) and walks them in its
// order, a search reads the columns it names and shows them through it, the
// save's snapshot reads it, PR_FA010MS_01 takes the fields sent as shown
// from it and a refusal of the procedure is told in its captions.
//
// What is not plain stays code of its own beside it (contracts/fai010_screen.cpp,
// fai010_screen_save.cpp): the group's fill before the other fields, the
// approval dates and the REVISE memo kept a second time as loaded, the
// checkboxes stored as "F"/"Y", the approval level's rule, the header
// controls a profile leaves out, the daily-ski walk that takes the English
// name to the customer's fields.
//
// Adding a header field: its control's member in TfrmFAI010, one entry here
// (in its place in the walk, or after the walk), and the member taken by
// its column (headerControl<Class>(column) or headerCode(column)) and placed
// where the layout wants it. The control, the load's column, the walk, the
// snapshot, the procedure's parameter, the length and the refusal's caption
// follow from the entry.
#include "app/record_form.h"
#include "contracts/fai010_save.h"

#include <QList>
#include <QString>

namespace contracts::fai010 {

struct HeaderField : app::RecordField {
    enum Use : unsigned {
        Loaded = 1,        // a search shows the stored column in it
        Shown = 2,         // the save's snapshot reads it (ShownContract::header)
        SentAsShown = 4,   // PR_FA010MS_01 takes the snapshot's value as "A" + column
        Focused = 8,       // a refusal of the procedure naming it puts the focus there
        Walked = 16,       // Tab and Enter walk it, in the declaration's order
    };
    // The control it is made as: TwEdit (Text, Code), QPlainTextEdit,
    // TwMaskEdit with the date mask (Date), TwNumEdit (Number), TwCombo
    // (Choice), QCheckBox (Check).
    enum class Control { Edit, Memo, DateEdit, NumEdit, Combo, CheckBox };

    // The control's object name. The declaration's RecordField has no
    // widget; the screen's field of the control (made from this entry)
    // points at it.
    QString control;
    Control made = Control::Edit;
    // Characters the user may type; 0 = no limit. Typing stops there, or,
    // with refuseLonger, a longer edit is refused whole with a message
    // naming the caption.
    int maxChars = 0;
    bool refuseLonger = false;
    bool koreanInput = false;
    // The field in a refusal of the header's procedure ("AEVENT_NAME 의 ...":
    // "연회명 의 ..."); empty: the parameter's name stays.
    QString caption;
    unsigned uses = 0;
    // A code with its name label: the object names of its look-up button
    // and of the label (the label shows the name the record field's nameSql
    // finds; without nameSql the screen looks the name up itself).
    QString button;
    QString label;
    // Where the save puts the focus when the required field is empty.
    SaveFocus requiredFocus = SaveFocus::None;
    // How the search reads the column (an expression of FA010MS a, the
    // group's BA040MS g and the event's own BA040MS e); empty: a.<column>.
    QString loadExpression;

    bool has(Use use) const { return (uses & use) != 0; }
    QString param() const { return QStringLiteral("A") + column; }
};

// Every header field: those Tab and Enter walk in the walk's order, then the
// others. A search fills them in this order: the group first (its fill runs
// and the contract's own values then overwrite what it filled), a value the
// screen works out from others (the admission total) after them.
const QList<HeaderField> &headerFields();
// The field of a column or of a control; null when none.
const HeaderField *headerFieldOfColumn(const QString &column);
const HeaderField *headerFieldOfControl(const QString &objectName);

} // namespace contracts::fai010
