/*
 * Holds the behaviour shared by the registration dialogs: a transactional save with a commit
 * check, factories for the usual field rows, and focus and key handling. saveInTransaction runs a
 * dialog's write inside a transaction and remembers a save whose commit result could not be
 * learned, so that repeating it reads the first one back. edtEnter and edtExit turn focus changes
 * into fieldLeft calls even when focus briefly leaves the window. keyPressEvent maps F1 to a
 * field's lookup button and Enter to moving on.
 */
#include "contracts/registration_dialog.h"

#include "app/lookup_widgets.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "contracts/fai010_contract_data.h"
#include "db/commit_check.h"
#include "db/transaction.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/shown_values.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace contracts {

RegistrationDialog::RegistrationDialog(QWidget *parent) : app::TfrmZZH000(parent) {
    // OK is not offered: F10 does nothing.
    bbtOK->hide();
    // Because the OK button is hidden and not default, Enter never triggers it.
    bbtOK->setDefault(false);
}

QString RegistrationDialog::savedText() {
    return QStringLiteral("자료를 정상적으로 저장했습니다.");
}
QString RegistrationDialog::notSavedText() {
    return QStringLiteral("자료를 저장하지 못했습니다");
}

bool RegistrationDialog::saveInTransaction(const std::function<bool(db::StoredRows &)> &write, QString *settledKey) {
    // The destructor restores the cursor, so every return or exception inside the block puts it
    // back before the final message box.
    struct WaitCursor {
        WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
        ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    };
    bool saved = false;
    QString told;
    {
        WaitCursor wait;
        // The same form saved again after a save that could not be told:
        // that one is read back first, never stored a second time.
        const QString values = platform::shownValues(this);
        // Saved means the earlier save turned out to be stored, so its key is passed back and
        // nothing is written again. Unknown means the outcome is still unclear, so the user is
        // told and nothing is written. NotSaved lets the write proceed.
        switch (m_unsettled.settle(app::Db(), values)) {
        case db::CommitOutcome::Saved:
            if (settledKey)
                *settledKey = m_unsettled.key();
            platform::InfoBox(savedText());
            return true;
        case db::CommitOutcome::Unknown:
            platform::ErrorBox(m_unsettled.sentence());
            return false;
        case db::CommitOutcome::NotSaved:
            break;
        }
        db::StoredRows stored;
        stored.what = QStringLiteral("%1의 자료").arg(windowTitle());
        try {
            db::Transaction transaction(app::Db(), true);
            // A false return from the dialog's write leaves before the commit, shows no message,
            // and returns false.
            if (!write(stored))
                return false;
            // The commit receives the before and after rows the write recorded, for
            // checkStoredRows to judge.
            transaction.commit(db::checkStoredRows(stored));
            saved = true;
            told = savedText();
        } catch (const db::CommitOutcomeUnknown &e) {
            // It may be stored: never told failed; what was typed stays,
            // and the next save of it reads this one back first.
            m_unsettled.keep(db::checkStoredRows(stored), e.message(), values,
                             stored.params.value(QStringLiteral("n")).toString());
            platform::ErrorBox(e.message());
            return false;
        } catch (const db::DbError &e) {
            // A generic failure shows only the fixed sentence; any other kind of error adds its
            // user text on a new line.
            told = notSavedText();
            if (e.kind() != db::DbErrorKind::Other)
                told += QLatin1Char('\n') + e.userText();
        }
    }
    // The outcome is shown after the wait cursor is gone, for both success and ordinary failure.
    platform::InfoBox(told);
    return saved;
}

void RegistrationDialog::refuse(const QString &message, QWidget *field) {
    platform::ErrorBox(message);
    if (field)
        field->setFocus(Qt::OtherFocusReason);
}

platform::TwEdit *RegistrationDialog::edit(const char *name, int maxBytes, int width) {
    auto *e = new platform::TwEdit;
    e->setObjectName(QString::fromLatin1(name));
    // A byte limit or width of zero or less leaves the field's default.
    if (maxBytes > 0)
        e->setMaxBytes(maxBytes);
    if (width > 0)
        e->setFixedWidth(width);
    return e;
}

platform::TwMaskEdit *RegistrationDialog::maskEdit(const char *name, const QString &mask, int width) {
    auto *e = new platform::TwMaskEdit;
    e->setObjectName(QString::fromLatin1(name));
    e->setEditMask(mask);
    e->setFixedWidth(width);
    return e;
}

QPushButton *RegistrationDialog::lookupButton(const char *name) {
    return app::lookupButton(QString::fromLatin1(name), app::kLookupButtonFitsText);
}

QLabel *RegistrationDialog::nameLabel(const char *name, int width) {
    auto *l = new platform::TwLabel(QString());
    l->setObjectName(QString::fromLatin1(name));
    l->setLineBorder(true);
    l->setMinimumWidth(width);
    return l;
}

QLabel *RegistrationDialog::caption(const QString &text, bool required) {
    auto *l = new QLabel(text);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (required)
        l->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold;"));
    return l;
}

QHBoxLayout *RegistrationDialog::codeLine(platform::TwEdit *&field, const char *fieldName,
                                          QPushButton *&button, const char *buttonName, QLabel *&label,
                                          const char *labelName) {
    // Code fields are always three bytes and 50 pixels wide, and the name label takes the row's
    // spare width.
    field = edit(fieldName, 3, 50);
    button = lookupButton(buttonName);
    label = nameLabel(labelName);
    bindLookupKey(field, button);
    auto *line = new QHBoxLayout;
    line->setSpacing(2);
    line->addWidget(field);
    line->addWidget(button);
    line->addWidget(label, 1);
    return line;
}

QHBoxLayout *RegistrationDialog::periodLine(platform::TwMaskEdit *&start, const char *startName,
                                            platform::TwMaskEdit *&end, const char *endName) {
    start = maskEdit(startName, dateMask(), 90);
    end = maskEdit(endName, dateMask(), 90);
    auto *line = new QHBoxLayout;
    line->addWidget(start);
    line->addWidget(new QLabel(QStringLiteral("~")));
    line->addWidget(end);
    line->addStretch(1);
    return line;
}

void RegistrationDialog::edtEnter(QWidget *control) {
    // The remembered field is taken and cleared first, so it is reported at most once. The
    // QPointer yields null if that field was destroyed in the meantime.
    QPointer<QWidget> away = m_away;
    m_away = nullptr;
    // Returning to the same field after focus went outside the dialog reports nothing, since that
    // field was never really left.
    if (away && away != control)
        fieldLeft(away);
    if (m_focusColouring)
        app::TfrmZZH000::edtEnter(control);
}

void RegistrationDialog::edtExit(QWidget *control) {
    QWidget *now = QApplication::focusWidget();
    // When focus moves outside the dialog, as to a lookup window or message box, the leave is held
    // until focus comes back to a different field.
    if (!now || !isAncestorOf(now)) {
        m_away = control;
        return;
    }
    fieldLeft(control);
}

void RegistrationDialog::fieldLeft(QWidget *control) {
    if (m_focusColouring)
        app::TfrmZZH000::edtExit(control);
}

void RegistrationDialog::keyPressEvent(QKeyEvent *event) {
    QWidget *focus = QApplication::focusWidget();
    // Keypad Enter carries the keypad modifier, so it also counts as plain. Any other modifier
    // leaves the key to the base class.
    const bool plain = event->modifiers() == Qt::NoModifier ||
                       (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (plain && focus && isAncestorOf(focus)) {
        if (event->key() == Qt::Key_F1) {
            // F1 in a field bound to a lookup button is consumed even when that button is hidden
            // or disabled, so it never reaches the base class.
            if (QPushButton *b = m_lookupKeys.value(focus)) {
                event->accept();
                if (!b->isHidden() && b->isEnabled())
                    b->click();
                return;
            }
        }
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            qobject_cast<QLineEdit *>(focus)) {
            event->accept();
            // Enter in a line edit moves to the next field inside the dialog, unless the field is
            // listed as keeping focus.
            if (!m_enterStays.contains(focus))
                app::focusNextInside(this, focus);
            return;
        }
    }
    app::TfrmZZH000::keyPressEvent(event);
}

QString CodeLookupSql(const QString &head, const QString &codeTitle, const QString &nameTitle, bool byItem4) {
    // The head is one of the dialogs' own constants, never user text.
    QString where =
        QStringLiteral("FROM ZX010MS WHERE HEAD = '%1' AND COALESCE(TRIM(DETAIL), '') <> ''").arg(head);
    where += byItem4 ? QStringLiteral(" AND ITEM4 = :param")
                     : QStringLiteral(" AND (DETAIL LIKE :aParam OR DETAIL_NAME LIKE :aParam)");
    return fai010::lookup_sql::titled({codeTitle, nameTitle},
                                      {QStringLiteral("DETAIL"), QStringLiteral("DETAIL_NAME")}, where,
                                      QStringLiteral("C0"));
}

QString CodeNameSql(const QString &head) {
    return fai010::name_sql::commonCode(head);
}

} // namespace contracts
