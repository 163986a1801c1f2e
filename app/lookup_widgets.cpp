/*
 * Builds the shared lookup controls. The "..." button gets its width and focus rules from its
 * arguments. The event-number search block appends its widgets to a list screen's search panel in
 * this order: caption, field, button, then name label. When the name is shown, each text change in
 * the field runs an FA010MS name query into the label through the screen's handler.
 */
#include "app/lookup_widgets.h"

#include "app/lookup_routines.h"
#include "app/screen_support.h"
#include "app/running_values.h"
#include "app/zzs010_list_screen.h"
#include "platform/widgets/edit_widgets.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace app {

QPushButton *lookupButton(const QString &objectName, int width, LookupFocus focus, QWidget *parent) {
    const QString text = QStringLiteral("...");
    auto *b = new QPushButton(text, parent);
    if (!objectName.isEmpty())
        b->setObjectName(objectName);
    // With kLookupButtonFitsText the width is the text's advance in the form font plus 16 pixels
    // of margin.
    b->setFixedWidth(width == kLookupButtonFitsText ? QFontMetrics(formFont()).horizontalAdvance(text) + 16 : width);
    if (focus == LookupFocus::Never) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    return b;
}

EventNoSearch addEventNoSearch(TfrmZZS010 *screen, EventName name) {
    EventNoSearch s;
    screen->addSearchWidget(new QLabel(QStringLiteral("* 연회번호")));
    s.edit = new platform::TwEdit;
    s.edit->setObjectName(QStringLiteral("edt_Event_No"));
    s.edit->setMaxLength(10);
    s.edit->setFixedWidth(110);
    screen->addSearchWidget(s.edit);
    s.button = lookupButton(QStringLiteral("bbt_event"), 28);
    screen->addSearchWidget(s.button);
    // Hidden returns before the label is made, which is why EventNoSearch::name stays null.
    if (name == EventName::Hidden)
        return s;
    auto *label = new platform::TwLabel;
    label->setObjectName(QStringLiteral("wlbl_name"));
    label->setLineBorder(true);
    label->setMinimumWidth(260);
    screen->addSearchWidget(label);
    s.name = label;
    // The screen is the connection's context object, so Qt drops the lambda when the screen is
    // destroyed. The lookup runs once per text change, and only while HasDb() is true.
    QObject::connect(s.edit, &QLineEdit::textChanged, screen, [screen, label](const QString &text) {
        screen->runHandler([label, text] {
            if (HasDb())
                LookupNameToLabel(label, QStringLiteral("SELECT EVENT_NAME AS Name FROM FA010MS WHERE EVENT_NO = :param"),
                                  text);
        });
    });
    return s;
}

} // namespace app
