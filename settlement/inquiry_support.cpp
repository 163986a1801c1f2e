/*
 * Builds the widgets and checks the settlement inquiry screens share, each wired up once at
 * creation so that later code only reads or fills them. The event field's name label is reloaded
 * from the database on every text change, so typing a number, pasting one or filling it from the
 * lookup all refresh the label the same way. Date fields work likewise: each change of the masked
 * text recomputes the weekday label. A search checks its date fields before querying, and a chosen
 * event is passed to the settlement screen through the screen's hand-over.
 */
#include "settlement/inquiry_support.h"

#include "app/lookup_routines.h"
#include "app/lookup_widgets.h"
#include "app/module_routines.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "app/zzi000_screen_base.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace settlement::inquiry {

QString eventLookupSql() {
    // The first branch of the union is the title row; ordering on ORD keeps it above the data
    // rows, which are then sorted by number and name.
    return QStringLiteral(
        "SELECT C0, C1, C2 FROM (SELECT 0 AS ORD, '연회번호' AS C0, '연회명' AS C1, '단체번호' AS C2 FROM DUAL "
        "UNION ALL SELECT 1 AS ORD, EVENT_NO AS C0, EVENT_NAME AS C1, MEMBER_NO AS C2 FROM FA010MS "
        "WHERE (EVENT_NO LIKE :aParam OR EVENT_NAME LIKE :aParam)) L ORDER BY ORD, C0, C1");
}

QString eventNameSql() { return QStringLiteral("SELECT EVENT_NAME AS name FROM FA010MS WHERE EVENT_NO = :param"); }

QPushButton *lookupButton(const QString &name) { return app::lookupButton(name); }

EventField makeEventField(const QString &editName, const QString &buttonName, int labelWidth) {
    EventField f;
    f.edit = new platform::TwEdit;
    f.edit->setObjectName(editName);
    f.edit->setMaxLength(10);
    f.edit->setFixedWidth(100);
    f.button = lookupButton(buttonName);
    f.label = new platform::TwLabel;
    f.label->setLineBorder(true);
    f.label->setMinimumWidth(labelWidth);
    platform::TwLabel *label = f.label;
    // Capturing only the label keeps the slot tied to it, and the connection ends when the label
    // is destroyed.
    QObject::connect(f.edit, &QLineEdit::textChanged, label, [label](const QString &text) {
        // Without a database the label is left as it was rather than cleared.
        if (!app::HasDb())
            return;
        app::LookupNameToLabel(label, eventNameSql(), text.trimmed());
    });
    return f;
}

bool lookupEvent(const EventField &field) {
    QString code, name;
    app::OpenLookup(QStringLiteral("연회번호"), eventLookupSql(), code, name, field.edit->text().trimmed());
    field.edit->setFocus();
    // An empty code means nothing was chosen: the field keeps its text but still gets the focus
    // back.
    if (code.isEmpty())
        return false;
    field.edit->setText(code);
    field.label->setText(name);
    return true;
}

bool searchDatesAreDates(app::TfrmZZI000 &screen, const QWidget *searchButton,
                         std::initializer_list<const DateField *> fields) {
    for (const DateField *d : fields) {
        const QString v = d->edit->value();
        // An empty field passes as no condition; any other text must be eight characters and a
        // date the database accepts.
        if (!v.isEmpty() && (v.size() != 8 || !app::IsValidDateDb(v))) {
            screen.SetStatusMessage(QString());
            app::guardButton(searchButton);
            platform::ErrorBox(QStringLiteral("일자가 잘못되었습니다."));
            d->edit->setFocus();
            return false;
        }
    }
    return true;
}

DateField makeDateField(const QString &editName, const QString &initialYmd) {
    DateField f;
    f.edit = new platform::TwMaskEdit;
    f.edit->setObjectName(editName);
    f.edit->setEditMask(QStringLiteral("!9999-!99-!99;0; "));
    f.edit->setFixedWidth(90);
    f.weekday = new platform::TwLabel;
    f.weekday->setLineBorder(true);
    f.weekday->setFixedWidth(56);
    platform::TwMaskEdit *edit = f.edit;
    platform::TwLabel *weekday = f.weekday;
    QObject::connect(f.edit, &QLineEdit::textChanged, weekday, [edit, weekday] {
        const QString v = edit->value();
        weekday->setText(v.size() == 8 && app::HasDb() ? app::WeekdayNameDb(v) : QString());
    });
    // The value is set only after the connection exists, so the initial date already shows its
    // weekday.
    f.edit->setValue(initialYmd);
    return f;
}

QWidget *searchRows(const QList<QList<QWidget *>> &rows) {
    auto *box = new QWidget;
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    for (int r = 0; r < rows.size(); ++r) {
        // A label first, then the fields of the row side by side.
        grid->addWidget(rows[r].value(0), r, 0);
        auto *line = new QHBoxLayout;
        line->setSpacing(4);
        for (int i = 1; i < rows[r].size(); ++i)
            line->addWidget(rows[r][i]);
        // The trailing stretch keeps each row's fields packed to the left.
        line->addStretch(1);
        grid->addLayout(line, r, 1);
    }
    return box;
}

bool handOverToSettlement(app::TfrmZZI000 &screen, const QString &eventNo) {
    // A blank number returns false without calling the hand-over, and the number is passed on
    // trimmed.
    if (eventNo.trimmed().isEmpty())
        return false;
    return screen.HandOverProgram(QStringLiteral("FDI010"), eventNo.trimmed(), QStringLiteral("연회정산"));
}

} // namespace settlement::inquiry
