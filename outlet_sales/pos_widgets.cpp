/*
 * Factories for the widgets and SQL the outlet-sales screens share: each widget function creates a
 * new widget, sets its object name from the given C string and fixes its size, leaving the caller
 * to place it in a layout. FieldRow lines such widgets up; Grey and ReadOnly adjust a field or
 * grid column afterwards.
 */
#include "outlet_sales/pos_widgets.h"

#include "app/lookup_routines.h"
#include "app/lookup_widgets.h"
#include "platform/widgets/edit_widgets.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace outlet_sales::pos {

platform::TwMaskEdit *DateEdit(const char *objectName) {
    auto *e = new platform::TwMaskEdit;
    e->setObjectName(QLatin1String(objectName));
    e->setEditMask(QStringLiteral("!9999-!99-99;0; "));
    e->setFixedWidth(90);
    return e;
}

platform::TwEdit *CodeEdit(const char *objectName, int maxBytes, int width) {
    auto *e = new platform::TwEdit;
    e->setObjectName(QLatin1String(objectName));
    e->setMaxBytes(maxBytes);
    e->setFixedWidth(width);
    return e;
}

platform::TwNumEdit *AmountEdit(const char *objectName, int digits, int width) {
    auto *e = new platform::TwNumEdit;
    e->setObjectName(QLatin1String(objectName));
    e->setAllowNegative(false);
    e->setMaxDigits(digits);
    e->setFixedWidth(width);
    return e;
}

QLabel *NameLabel(const char *objectName, int width) {
    auto *l = new QLabel;
    l->setObjectName(QLatin1String(objectName));
    l->setMinimumWidth(width);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

QPushButton *LookupButton(const char *objectName) { return app::lookupButton(QLatin1String(objectName), 26); }

QHBoxLayout *FieldRow(std::initializer_list<QWidget *> widgets) {
    auto *l = new QHBoxLayout;
    l->setSpacing(4);
    for (QWidget *w : widgets)
        l->addWidget(w);
    // The trailing stretch takes the spare width, so the widgets keep their fixed widths and sit
    // at the left.
    l->addStretch();
    return l;
}

void Grey(QWidget *field) {
    QPalette p = field->palette();
    // Only the Base role changes; the field stays editable unless the caller also makes it
    // read-only.
    p.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    field->setPalette(p);
}

// The column arrives by value, so the caller's copy is left as it was.
platform::GridColumn ReadOnly(platform::GridColumn column, bool visible) {
    column.readOnly = true;
    column.visible = visible;
    return column;
}

QString EventLookupSql() {
    return app::EventNoLookupSql();
}

QString EventNameSql() { return QStringLiteral("SELECT EVENT_NAME AS name FROM FA010MS WHERE EVENT_NO = :param"); }

} // namespace outlet_sales::pos
