#pragma once
// The contract header of the banquet contract screen, declared once: each
// field's control (by object name), its FA010MS column, its kind, its length,
// the caption a refusal of the header's procedure names it by, its required
// message, and what the screen does with it (load, snapshot, send, focus).
// The screen makes the controls from it (its layout code places them), a
// search shows the stored columns through it, the save's snapshot reads it,
// PR_FA010MS_01 takes the fields sent as shown from it and a refusal of the
// procedure is told in its captions.
//
// What is not plain stays code of its own beside it (contracts/fai010_screen.cpp,
// fai010_screen_save.cpp): the group's fill before the other fields, the
// approval dates and the REVISE memo kept a second time as loaded, the
// checkboxes stored as "F"/"Y", the approval level's rule, the header
// controls a profile leaves out.
//
// Adding a header field: its control's member in TfrmFAI010, one entry here
// (in the order a search fills the header), the control made with
// makeHeaderControl and placed where the layout wants it. The load, the
// snapshot, the procedure's parameter, the length and the refusal's caption
// follow from the entry.
#include "app/record_form.h"
#include "contracts/fai010_save.h"

#include <QList>
#include <QString>

namespace contracts::fai010 {

struct HeaderField {
    enum Use : unsigned {
        Loaded = 1,        // a search shows the stored column in it
        Shown = 2,         // the save's snapshot reads it (ShownContract::header)
        SentAsShown = 4,   // PR_FA010MS_01 takes the snapshot's value as "A" + column
        Focused = 8,       // a refusal of the procedure naming it puts the focus there
    };
    // The control it is made as: TwEdit (Text, Code), QPlainTextEdit,
    // TwMaskEdit with the date mask (Date), TwNumEdit (Number), TwCombo
    // (Choice), QCheckBox (Check).
    enum class Control { Edit, Memo, DateEdit, NumEdit, Combo, CheckBox };

    QString control;                  // object name
    QString column;                   // FA010MS column
    app::RecordField::Kind kind = app::RecordField::Kind::Text;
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
    // A code with its name label: the look-up button and the label, and the
    // look-up of the name (its first nameKeyChars characters of the code;
    // 0 = all). Without nameSql the screen looks the name up itself.
    QString button;
    QString nameLabel;
    QString nameSql;
    int nameKeyChars = 0;
    // A choice: a stored code none of its entries has shows the first entry.
    bool firstWhenUnknown = false;
    // The save's refusal of an empty field, and where it puts the focus.
    QString requiredMessage;
    SaveFocus requiredFocus = SaveFocus::None;

    bool has(Use use) const { return (uses & use) != 0; }
    QString param() const { return QStringLiteral("A") + column; }
};

// Every header field, in the order a search fills them (the group first:
// its fill runs and the contract's own values then overwrite what it filled).
const QList<HeaderField> &headerFields();
// The field of a column or of a control; null when none.
const HeaderField *headerFieldOfColumn(const QString &column);
const HeaderField *headerFieldOfControl(const QString &objectName);

} // namespace contracts::fai010
