#pragma once
// What the group and staff registration dialogs (TfrmFAI910, TfrmFAI912,
// TfrmFAI920) share on the dialog base: Enter in an edit field moves to the
// next field and is swallowed (or does nothing in the fields named so), F1
// in a code field opens its lookup, the focus colouring can be switched off,
// and the save: one transaction on the module's connection, the two plain
// outcome boxes, a failure rolled back with every field kept.
#include "app/zzh000_dialog_base.h"
#include "db/commit_check.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace platform {
class TwEdit;
class TwMaskEdit;
} // namespace platform

namespace contracts {

class RegistrationDialog : public app::TfrmZZH000 {
    Q_OBJECT
public:
    explicit RegistrationDialog(QWidget *parent = nullptr);

    // The outcome boxes of a save.
    static QString savedText();
    static QString notSavedText();

protected:
    // Enter does nothing in this field (and is swallowed).
    void keepEnter(QWidget *field) { m_enterStays.insert(field); }
    // F1 in the field clicks its lookup button.
    void bindLookupKey(QWidget *field, QPushButton *button) { m_lookupKeys.insert(field, button); }
    void setFocusColouring(bool on) { m_focusColouring = on; }

    // Runs `write` inside one transaction (the write lock taken at once),
    // with the wait cursor; commits and shows the saved box. A database
    // failure rolls back and shows the not-saved box (the engine's text is
    // not shown; a busy, lost or broken database adds its sentence).
    // `write` returns false to end without writing anything (it has told the
    // user why); the transaction is then rolled back silently. It fills
    // `stored` with the read of what it writes, both pictures taken
    // (db::StoredRows): a COMMIT that may have written is read back, stored
    // is told saved, what cannot be told says so (and returns false: the
    // form keeps what was typed). True when the save was committed.
    // The same form saved again after such a save reads that one back
    // first: stored, it is told saved and `write` is not run (`settledKey`
    // then gets the number it was stored under, the read's parameter "n");
    // still unknown, it is said again.
    bool saveInTransaction(const std::function<bool(db::StoredRows &stored)> &write, QString *settledKey = nullptr);

    // Shows the refusal in an error box and puts the focus on the field.
    static void refuse(const QString &message, QWidget *field);

    // The masks of the dialogs' dates ("YYYYMMDD" kept) and postal codes.
    static QString dateMask() { return QStringLiteral("!9999-!99-!99;0; "); }
    static QString postMask() { return QStringLiteral("!999-!999;0; "); }

    // The pieces of a layout.
    static platform::TwEdit *edit(const char *name, int maxBytes = 0, int width = 0);
    static platform::TwMaskEdit *maskEdit(const char *name, const QString &mask, int width);
    static QPushButton *lookupButton(const char *name);
    static QLabel *nameLabel(const char *name, int width = 120);
    static QLabel *caption(const QString &text, bool required = false);
    // A code field with its lookup button (F1 clicks it) and its name label.
    QHBoxLayout *codeLine(platform::TwEdit *&field, const char *fieldName, QPushButton *&button,
                          const char *buttonName, QLabel *&label, const char *labelName);
    // Two date fields of a period with "~" between them.
    static QHBoxLayout *periodLine(platform::TwMaskEdit *&start, const char *startName,
                                   platform::TwMaskEdit *&end, const char *endName);

    // Leaving a field for another control of the dialog. When the focus
    // goes to another window (a message box, a lookup), the field counts as
    // left only once the focus comes back to a different control.
    virtual void fieldLeft(QWidget *control);

    void edtEnter(QWidget *control) override;
    void edtExit(QWidget *control) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    db::UnsettledSave m_unsettled;
    QPointer<QWidget> m_away;
    QSet<QWidget *> m_enterStays;
    QHash<QWidget *, QPushButton *> m_lookupKeys;
    bool m_focusColouring = true;
};

// The first row of the lookups of this dialog family: the ZX010MS codes of
// one head with a non-blank DETAIL, filtered by the search text in code or
// name, or by ITEM4 = :param (the code they belong to).
QString CodeLookupSql(const QString &head, const QString &codeTitle, const QString &nameTitle, bool byItem4);
// The name of a ZX010MS code of the head (field "name", :param the code).
QString CodeNameSql(const QString &head);

} // namespace contracts
