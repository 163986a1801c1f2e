// The forms created hidden at start, built from the event loop one per turn:
// in order, with the loop's other events served between them, stopping when
// the loop ends early or a constructor throws, and freeing what was built.
#include "app/startup_forms.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Makers that log each creation and keep a watch on each form made.
struct Makers {
    QStringList log;
    QList<QPointer<QWidget>> made;

    app::StartupFormMaker form(const QString &name) {
        return {name, [this, name] {
                    log << name;
                    auto *w = new QWidget;
                    made << w;
                    return w;
                }};
    }
    app::StartupFormMaker throwing(const QString &name) {
        return {name, [this, name]() -> QWidget * {
                    log << name;
                    throw std::runtime_error("폼을 만들 수 없습니다: " + name.toStdString());
                }};
    }
    int alive() const {
        int n = 0;
        for (const auto &p : made)
            n += p ? 1 : 0;
        return n;
    }
};

// Runs the application's event loop until it is told to end; a run that
// never ends is cut after 10 s with 99.
int runLoop() {
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    guard.start(10000);
    return QCoreApplication::exec();
}

} // namespace

TEST(StartupFormBuilder, BuildsOneFormPerTurnOfTheLoopInOrderServingWhatWasPostedBetween) {
    Makers m;
    QList<app::StartupFormMaker> list{m.form(QStringLiteral("A")), {QStringLiteral("none"), [] { return nullptr; }},
                                      m.form(QStringLiteral("B")), m.form(QStringLiteral("C"))};
    // A posts an event of its own, as a form's creation does: it is served
    // before the next form is made.
    list[0].second = [&m, f = list[0].second] {
        QWidget *w = f();
        QMetaObject::invokeMethod(qApp, [&m] { m.log << QStringLiteral("served"); }, Qt::QueuedConnection);
        return w;
    };
    app::StartupFormBuilder builder(list);
    QStringList built;
    int finished = 0;
    QObject::connect(&builder, &app::StartupFormBuilder::formBuilt, [&](const QString &cls, int index) {
        built << cls + QLatin1Char('@') + QString::number(index);
    });
    QObject::connect(&builder, &app::StartupFormBuilder::finished, [&] {
        ++finished;
        QCoreApplication::exit(0);
    });
    builder.start();
    EXPECT_TRUE(m.log.isEmpty()) << "nothing is built before the loop runs";
    EXPECT_EQ(runLoop(), 0);
    EXPECT_EQ(m.log, (QStringList{"A", "served", "B", "C"}));
    EXPECT_EQ(built, (QStringList{"A@0", "B@2", "C@3"}));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(builder.isFinished());
    EXPECT_FALSE(builder.hasFailed());
    const QList<QWidget *> forms = builder.forms();
    ASSERT_EQ(forms.size(), 3);
    for (QWidget *w : forms) {
        EXPECT_TRUE(w->isHidden());
        EXPECT_EQ(w->parent(), nullptr);
    }
    builder.clear();
    EXPECT_EQ(m.alive(), 0);
}

TEST(StartupFormBuilder, AThrowingConstructorStopsTheBuildInsideTheLoopAndItsExceptionIsThrownAfter) {
    Makers m;
    app::StartupFormBuilder builder(
        {m.form(QStringLiteral("A")), m.throwing(QStringLiteral("B")), m.form(QStringLiteral("C"))});
    QObject::connect(&builder, &app::StartupFormBuilder::failed, qApp, [] { QCoreApplication::exit(1); });
    builder.start();
    EXPECT_EQ(runLoop(), 1);
    // A few more turns: nothing more is built.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(m.log, (QStringList{"A", "B"}));
    EXPECT_TRUE(builder.hasFailed());
    EXPECT_FALSE(builder.isFinished());
    EXPECT_EQ(m.alive(), 1);
    try {
        builder.rethrowFailure();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "폼을 만들 수 없습니다: B");
    }
    builder.clear();
    EXPECT_EQ(m.alive(), 0);
}

TEST(StartupFormBuilder, TheMainWindowClosedBeforeTheLastFormEndsTheLoopAndTheRestIsNeverBuilt) {
    for (QWidget *w : QApplication::topLevelWidgets())
        ASSERT_FALSE(w->isVisible()) << "another window would keep the loop running";
    Makers m;
    auto window = std::make_unique<QMainWindow>();
    window->show();
    auto builder = std::make_unique<app::StartupFormBuilder>(QList<app::StartupFormMaker>{
        m.form(QStringLiteral("A")), m.form(QStringLiteral("B")), m.form(QStringLiteral("C")),
        m.form(QStringLiteral("D"))});
    // The user closes the window after B is made; the close is served at
    // the next turn, before C, and the application's quit follows.
    QObject::connect(builder.get(), &app::StartupFormBuilder::formBuilt, window.get(), [&](const QString &cls) {
        if (cls == QLatin1String("B"))
            QMetaObject::invokeMethod(window.get(), &QWidget::close, Qt::QueuedConnection);
    });
    builder->start();
    EXPECT_EQ(runLoop(), 0);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(m.log, (QStringList{"A", "B"}));
    EXPECT_EQ(builder->done(), 2);
    EXPECT_EQ(builder->makerCount(), 4);
    EXPECT_FALSE(builder->isFinished());
    window.reset();
    builder.reset();
    EXPECT_EQ(m.alive(), 0);
}

TEST(StartupFormBuilder, StoppedBeforeItsFirstTurnItBuildsNothing) {
    Makers m;
    app::StartupFormBuilder builder({m.form(QStringLiteral("A"))});
    builder.start();
    builder.stop();   // the run ends at once, as PILO_EXIT_WHEN_SHOWN asks
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(m.log.isEmpty());
    EXPECT_TRUE(builder.forms().isEmpty());
}
