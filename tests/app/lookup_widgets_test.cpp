// The "..." look-up button: out of the focus walk it is never a dialog's
// default, so Enter in the field beside it does not open the look-up; the
// width is the one asked for, or the text's in the form's font.
#include "app/lookup_widgets.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace lookup_widgets_test {

struct Case {
    const char *name;
    app::LookupFocus focus;
    bool reachedByTab;
};

TEST(LookupButton, EnterInTheFieldBesideItOpensNoLookupAndTabReachesItOnlyWhenAsked) {
    const QList<Case> cases = {{"never", app::LookupFocus::Never, false}, {"tab", app::LookupFocus::Tab, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDialog dialog;
        auto *layout = new QHBoxLayout(&dialog);
        auto *field = new QLineEdit;
        QPushButton *button = app::lookupButton(QStringLiteral("bbt_Code"), 28, c.focus);
        auto *after = new QLineEdit;
        layout->addWidget(field);
        layout->addWidget(button);
        layout->addWidget(after);
        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(button->objectName(), QStringLiteral("bbt_Code"));
        EXPECT_EQ(button->text(), QStringLiteral("..."));
        EXPECT_EQ(button->width(), 28);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget() == button, c.reachedByTab);
        if (c.focus == app::LookupFocus::Never) {
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Return);
            EXPECT_EQ(clicks, 0) << "Enter in the field is no click of the look-up";
        }
    }
}

TEST(LookupButton, FitsItsTextInTheFormFont) {
    QPushButton *b = app::lookupButton(QStringLiteral("bbt_Fit"), app::kLookupButtonFitsText);
    EXPECT_GT(b->minimumWidth(), 16);
    EXPECT_EQ(b->minimumWidth(), b->maximumWidth());
    delete b;
}

} // namespace lookup_widgets_test
