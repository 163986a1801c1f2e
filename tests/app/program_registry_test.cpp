// The program registry and the hand-over list.
#include "app/program_handover.h"
#include "app/program_registry.h"

#include <QSet>
#include <memory>
#include <QWidget>
#include <gtest/gtest.h>

// The table must hold 123 entries and the set of ids must also reach 123, so a repeated id would
// show up as a smaller set even though the entry count still matched.
TEST(ProgramRegistry, HoldsTheHundredAndTwentyThreeDistinctProgramsWithTheirClasses) {
    const auto &table = app::ProgramTable();
    EXPECT_EQ(table.size(), 123);
    QSet<QString> ids;
    QHash<int, int> perSubsystem;
    for (const auto &p : table) {
        ids.insert(p.id);
        ++perSubsystem[p.subsystem];
        // FAS086 is the one program whose class is not "Tfrm" plus its id; its class is
        // TfrmFas086, in mixed case, as checked below.
        if (p.id != QLatin1String("FAS086")) {
            EXPECT_EQ(p.className, QStringLiteral("Tfrm") + p.id);
        }
    }
    EXPECT_EQ(ids.size(), 123);
    // The subsystem counts add up to the table's size (2+6+19+20+44+32 = 123), so every program
    // belongs to one of subsystems 2 to 7. The QHash comparison ignores order.
    EXPECT_EQ(perSubsystem, (QHash<int, int>{{2, 2}, {3, 6}, {4, 19}, {5, 20}, {6, 44}, {7, 32}}));
    app::ProgramRegistry r;
    EXPECT_EQ(r.className(QStringLiteral("FAS086")), QStringLiteral("TfrmFas086"));
    EXPECT_EQ(r.className(QStringLiteral("FAI010")), QStringLiteral("TfrmFAI010"));
    EXPECT_TRUE(r.isKnown(QStringLiteral("FAI010")));
    // isKnown compares ids with case, so the lowercase fai010 is refused. FAS087, which the table
    // does not hold, is refused too.
    EXPECT_FALSE(r.isKnown(QStringLiteral("fai010")));
    EXPECT_FALSE(r.isKnown(QStringLiteral("FAS087")));
    // StartupFormClasses is an ordered list of 38 class names. Its first and last entries fix the
    // order that start-up follows.
    EXPECT_EQ(app::StartupFormClasses().size(), 38);
    EXPECT_EQ(app::StartupFormClasses().first(), QStringLiteral("TfrmFdp011_7"));
    EXPECT_EQ(app::StartupFormClasses().last(), QStringLiteral("TfrmFAS130"));
}

TEST(ProgramRegistry, CreatesANewScreenPerOpeningOnlyForBuiltPrograms) {
    app::ProgramRegistry r;
    int made = 0;
    r.registerProgram(QStringLiteral("FAS086"), [&made](QWidget *parent) {
        ++made;
        auto *w = new QWidget(parent);
        w->setObjectName(QStringLiteral("frmFas086"));
        return w;
    });
    // Registering a program under an id the table lacks (here only the case differs) throws
    // std::logic_error. So does a start-up factory for a class that is not in the start-up list.
    EXPECT_THROW(r.registerProgram(QStringLiteral("fas086"), [](QWidget *p) { return new QWidget(p); }), std::logic_error);
    EXPECT_THROW(r.registerStartupForm(QStringLiteral("TfrmNothing"), [] { return new QWidget; }), std::logic_error);
    EXPECT_TRUE(r.isBuilt(QStringLiteral("FAS086")));
    EXPECT_FALSE(r.isBuilt(QStringLiteral("FAI010")));
    // create returns null for a known program that has no factory, and for an id that matches a
    // built one only without case.
    EXPECT_EQ(r.create(QStringLiteral("FAI010"), nullptr), nullptr);
    EXPECT_EQ(r.create(QStringLiteral("fas086"), nullptr), nullptr);
    // Each create calls the factory again, so two openings give two distinct widgets and made
    // reaches 2. The caller owns each widget, here through unique_ptr.
    std::unique_ptr<QWidget> a(r.create(QStringLiteral("FAS086"), nullptr));
    std::unique_ptr<QWidget> b(r.create(QStringLiteral("FAS086"), nullptr));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(made, 2);
    // builtPrograms lists only the ids that have a registered factory.
    EXPECT_EQ(r.builtPrograms(), QStringList{QStringLiteral("FAS086")});
}

TEST(ProgramRegistry, StartupFormsAreCreatedHiddenInTheirOrder) {
    app::ProgramRegistry r;
    QStringList order;
    // The registration order differs from the list's, yet the forms are made in StartupFormClasses
    // order: TfrmFdp011_7, then TfrmFHS011, then TfrmFAS130.
    for (const QString &cls : {QStringLiteral("TfrmFAS130"), QStringLiteral("TfrmFdp011_7"), QStringLiteral("TfrmFHS011")})
        r.registerStartupForm(cls, [cls, &order] {
            order << cls;
            return new QWidget;
        });
    const QList<QWidget *> forms = r.createStartupForms();
    EXPECT_EQ(order, (QStringList{QStringLiteral("TfrmFdp011_7"), QStringLiteral("TfrmFHS011"), QStringLiteral("TfrmFAS130")}));
    // Each form comes back hidden and belongs to the caller, which deletes it here.
    for (QWidget *w : forms) {
        EXPECT_TRUE(w->isHidden());
        delete w;
    }
}

TEST(ProgramRegistry, ARegisteredProgramIsCreatedHiddenAtStartExactlyWhenItsClassIsListed) {
    app::ProgramRegistry r;
    QStringList made;
    // Each factory records its id with /owned or /free, depending on whether a parent was passed,
    // so the log shows which factory made a widget and how.
    const auto screen = [&made](const QString &id) {
        return [&made, id](QWidget *parent) {
            made << id + (parent ? QStringLiteral("/owned") : QStringLiteral("/free"));
            return new QWidget(parent);
        };
    };
    // FAS130, FEI070 and FHS080 are listed; FAS010 and FEI040 are not.
    for (const char *id : {"FAS130", "FAS010", "FEI070", "FEI040", "FHS080"})
        r.registerProgram(QString::fromLatin1(id), screen(QString::fromLatin1(id)));
    // A start-up factory of its own wins over the program's.
    r.registerStartupForm(QStringLiteral("TfrmFHS080"), [&made] {
        made << QStringLiteral("FHS080/own");
        return new QWidget;
    });
    // Only registered programs whose class is in the start-up list count, in the list's order.
    // FAS010 and FEI040 are left out.
    EXPECT_EQ(r.startupFormsBuilt(),
              (QStringList{QStringLiteral("TfrmFHS080"), QStringLiteral("TfrmFEI070"), QStringLiteral("TfrmFAS130")}));
    const QList<QWidget *> forms = r.createStartupForms();
    // FHS080 is made by its own start-up factory. FEI070 and FAS130 come from their program
    // factories, called with no parent, hence /free.
    EXPECT_EQ(made, (QStringList{QStringLiteral("FHS080/own"), QStringLiteral("FEI070/free"), QStringLiteral("FAS130/free")}));
    ASSERT_EQ(forms.size(), 3);
    for (QWidget *w : forms) {
        EXPECT_TRUE(w->isHidden());
        EXPECT_EQ(w->parent(), nullptr);
        delete w;
    }
    // Opening the program still makes a new screen each time.
    made.clear();
    // Opening goes through the program factory, never the start-up one, so FHS080's own factory
    // plays no part here.
    std::unique_ptr<QWidget> opened(r.create(QStringLiteral("FAS130"), nullptr));
    EXPECT_EQ(made, QStringList{QStringLiteral("FAS130/free")});
}

TEST(ProgramRegistry, TheProgramsCreatedHiddenAtStartAreThoseOfEachSubsystemsList) {
    // Per subsystem, the program classes that the start-up also creates hidden.
    const QHash<int, QStringList> expected{
        {4, {"TfrmFAI030", "TfrmFAS088", "TfrmFAS130"}},
        {5, {"TfrmFCI010", "TfrmFCI080", "TfrmFCS120", "TfrmFCS110", "TfrmFCS150", "TfrmFCS160", "TfrmFCS170",
             "TfrmFCI090", "TfrmFCS091", "TfrmFJS010", "TfrmFCS130"}},
        {6, {"TfrmFFI030", "TfrmFFI010", "TfrmFDI090", "TfrmFES011", "TfrmFES030", "TfrmFEI090", "TfrmFEI080",
             "TfrmFEI070", "TfrmFEI100"}},
        {7, {"TfrmFHS011", "TfrmFHS090", "TfrmFHS013", "TfrmFHS080", "TfrmFHS030"}},
    };
    // A class missing from this map gives 0 from value(), so the test below drops it together with
    // subsystems 2 and 3.
    QHash<QString, int> subsystemOf;
    for (const auto &p : app::ProgramTable())
        subsystemOf.insert(p.className, p.subsystem);
    // Within each subsystem the classes keep StartupFormClasses order, so the comparison checks
    // order as well as membership.
    QHash<int, QStringList> listed;
    for (const QString &cls : app::StartupFormClasses())
        if (subsystemOf.value(cls) >= 4)
            listed[subsystemOf.value(cls)] << cls;
    EXPECT_EQ(listed, expected);
    // The pop-up report viewers of subsystem 4 are start-up forms of their own.
    for (const char *cls : {"TfrmFAR040", "TfrmFAR041", "TfrmFAR088", "TfrmFAR089"})
        EXPECT_TRUE(app::StartupFormClasses().contains(QString::fromLatin1(cls))) << cls;
}

TEST(ProgramHandOverList, AReaderTakesTheFirstTaggedEntryAddressedToItsProgram) {
    app::ProgramHandOverList list;
    // An entry appended with tag 0 is untagged, and take never returns it. handOver adds an entry
    // carrying HandOverTag.
    list.append(QStringLiteral("FAS020"), QStringLiteral("untagged"), 0);
    list.handOver(QStringLiteral("FFI020"), QStringLiteral("4124120001"));
    list.handOver(QStringLiteral("FAS020"), QStringLiteral("4124120002"));
    list.handOver(QStringLiteral("FAS020"), QStringLiteral("4124120003"));
    EXPECT_EQ(list.size(), 4);
    EXPECT_EQ(list.entries()[1].tag, app::HandOverTag);
    // take yields nothing for a program with no tagged entry, and ids are compared with case.
    EXPECT_FALSE(list.take(QStringLiteral("FEI090")).has_value());
    EXPECT_FALSE(list.take(QStringLiteral("fas020")).has_value());
    // peek returns the first tagged FAS020 entry without removing it. Each take then removes the
    // first such entry, in the order they were handed over.
    EXPECT_EQ(list.peek(QStringLiteral("FAS020")), QStringLiteral("4124120002"));
    EXPECT_EQ(list.take(QStringLiteral("FAS020")), QStringLiteral("4124120002"));
    EXPECT_EQ(list.take(QStringLiteral("FAS020")), QStringLiteral("4124120003"));
    EXPECT_FALSE(list.take(QStringLiteral("FAS020")).has_value());
    // What FFI020 never read is still there, and only for FFI020.
    EXPECT_EQ(list.size(), 2);
    // Once FAS020's two entries are taken, only the untagged entry and FFI020's remain.
    EXPECT_EQ(list.take(QStringLiteral("FFI020")), QStringLiteral("4124120001"));
}

TEST(ProgramHandOverList, WritingAValueRemovesEveryEntryWithTheSameText) {
    app::ProgramHandOverList list;
    list.handOver(QStringLiteral("FAS020"), QStringLiteral("4124120001"));
    list.append(QStringLiteral("FEI090"), QStringLiteral("4124120001"), 0);
    list.handOver(QStringLiteral("FEI090"), QStringLiteral("4124120009"));
    // Handing over 4124120001 again removes both earlier entries with that text, the tagged FAS020
    // one and the untagged FEI090 one, whatever their program. It then appends the new entry after
    // 4124120009, leaving two.
    list.handOver(QStringLiteral("FEI070"), QStringLiteral("4124120001"));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.entries()[0].text, QStringLiteral("4124120009"));
    EXPECT_EQ(list.entries()[1].programId, QStringLiteral("FEI070"));
}
