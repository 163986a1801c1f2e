/*
 * Builds the fixed program table from per-subsystem ID lists and keeps the executable's factories
 * in three hashes: screens by program ID, and start-up forms and cross-subsystem forms by class
 * name. registerProgram checks its key against the program table and registerStartupForm checks
 * its key against the start-up list; both throw std::logic_error when the key is missing.
 * Registering a key again replaces its factory. The start-up functions walk StartupFormClasses in
 * order and use a start-up factory when one is registered, otherwise the factory of the program
 * whose class it is.
 */
#include "app/program_registry.h"

#include <QWidget>
#include <stdexcept>

namespace app {
namespace detail_registry {

QList<ProgramInfo> makeTable() {
    const struct {
        int subsystem;
        const char *ids;
    } groups[] = {
        {2, "FAI010 FAI009"},
        {3, "FDI010 FDI020 FDI030 FDI099 FDS060 FDS080"},
        {4, "FAI020 FAI030 FAI090 FAI091 FAS010 FAS020 FAS030 FAS040 FAS050 FAS060 FAS070 FAS080 FAS086 "
            "FAS088 FAS089 FAS110 FAS120 FAS130 FAS140"},
        {5, "FCI010 FCI020 FCI030 FCI070 FCI080 FCI085 FCI090 FCS010 FCS091 FCS092 FCS110 FCS120 FCS130 "
            "FCS135 FCS140 FCS150 FCS160 FCS170 FFI100 FJS010"},
        {6, "FBI010 FBI020 FBI021 FBI030 FBI040 FBS042 FBI050 FBI051 FBS060 FBS061 FBS070 FBI090 FBS091 "
            "FBS092 FDI090 FEI010 FEI020 FEI040 FEI070 FEI080 FEI090 FEI100 FES010 FES011 FES012 FES013 "
            "FES020 FES030 FES031 FES032 FES040 FES041 FES043 FES050 FES060 FES090 FFI010 FFI011 FFI020 "
            "FFI030 FFI040 FFI310 FFI320 FFS330"},
        {7, "FDS010 FDS020 FDS030 FDS040 FDS050 FDS070 FHS001 FHS010 FHS011 FHS012 FHS013 FHS015 FHS016 "
            "FHS022 FHS023 FHS024 FHS025 FHS026 FHS027 FHS030 FHS031 FHS034 FHS035 FHS040 FHS050 FHS060 "
            "FHS070 FHS080 FHS090 FIS010 FIS011 FIS020"},
    };
    QList<ProgramInfo> table;
    for (const auto &g : groups) {
        // Each string is split at spaces. Continued literals end in a space, so IDs on either side
        // of a line break stay apart, and SkipEmptyParts drops any doubled space.
        for (const QString &id : QString::fromLatin1(g.ids).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // FAS086 is the one ID whose class is not "Tfrm" + ID: it maps to TfrmFas086, while
            // FAI010 maps to TfrmFAI010.
            const QString cls = id == QLatin1String("FAS086") ? QStringLiteral("TfrmFas086")
                                                             : QStringLiteral("Tfrm") + id;
            table.append({id, cls, g.subsystem});
        }
    }
    return table;
}

const QHash<QString, qsizetype> &tableIndex() {
    // Built on first use from ProgramTable and maps each ID to its row; an ID listed twice would
    // map to its last row, because insert replaces.
    static const QHash<QString, qsizetype> index = [] {
        QHash<QString, qsizetype> h;
        const QList<ProgramInfo> &t = ProgramTable();
        for (qsizetype i = 0; i < t.size(); ++i)
            h.insert(t[i].id, i);
        return h;
    }();
    return index;
}

} // namespace detail_registry

const QList<ProgramInfo> &ProgramTable() {
    static const QList<ProgramInfo> table = detail_registry::makeTable();
    return table;
}

const QStringList &StartupFormClasses() {
    static const QStringList classes = QString::fromLatin1(
        "TfrmFdp011_7 TfrmFCI010 TfrmFFI030 TfrmFFI010 TfrmFDI090 TfrmFCI080 TfrmFHS011 TfrmFAI030 "
        "TfrmFDP011_11 TfrmFAR041 TfrmFAS088 TfrmFAR089 TfrmFAR088 TfrmFCS120 TfrmFCS110 TfrmFHS090 "
        "TfrmFCS150 TfrmFAR040 TfrmFCS160 TfrmFCS170 TfrmFCI090 TfrmFCS091 TfrmFAH022 TfrmFAH021 "
        "TfrmFJS010 TfrmFCS130 TfrmFHS013 TfrmFdp011_9 TfrmFHS080 TfrmFES011 TfrmFES030 TfrmFEI090 "
        "TfrmFEI080 TfrmFEI070 TfrmFEI100 TfrmFHS030 TfrmFDP011_10 TfrmFAS130")
                                          .split(QLatin1Char(' '));
    return classes;
}

ProgramRegistry &ProgramRegistry::instance() {
    static ProgramRegistry registry;
    return registry;
}

void ProgramRegistry::registerProgram(const QString &programId, ScreenFactory factory) {
    if (!isKnown(programId))
        throw std::logic_error("not a program of the registry: " + programId.toStdString());
    m_factories.insert(programId, std::move(factory));
}

void ProgramRegistry::registerStartupForm(const QString &className, StartupFormFactory factory) {
    if (!StartupFormClasses().contains(className))
        throw std::logic_error("not a start-up form: " + className.toStdString());
    m_startup.insert(className, std::move(factory));
}

void ProgramRegistry::registerForm(const QString &className, FormRunner runner) {
    m_forms.insert(className, std::move(runner));
}

bool ProgramRegistry::hasForm(const QString &className) const {
    const auto it = m_forms.constFind(className);
    // A registered but empty function counts as no form.
    return it != m_forms.constEnd() && *it;
}

bool ProgramRegistry::runForm(const QString &className, QWidget *caller, const QVariantMap &inputs) const {
    const auto it = m_forms.constFind(className);
    if (it == m_forms.constEnd() || !*it)
        return false;
    const FormRunner runner = *it;   // a copy: the runner may register forms itself
    runner(caller, inputs);
    return true;
}

bool ProgramRegistry::isKnown(const QString &programId) const {
    return detail_registry::tableIndex().contains(programId);
}

bool ProgramRegistry::isBuilt(const QString &programId) const { return m_factories.contains(programId); }

QString ProgramRegistry::className(const QString &programId) const {
    const auto it = detail_registry::tableIndex().constFind(programId);
    return it == detail_registry::tableIndex().constEnd() ? QString() : ProgramTable()[*it].className;
}

QStringList ProgramRegistry::builtPrograms() const {
    QStringList out;
    // Results come in table order, not in registration order.
    for (const ProgramInfo &p : ProgramTable())
        if (m_factories.contains(p.id))
            out << p.id;
    return out;
}

QWidget *ProgramRegistry::create(const QString &programId, QWidget *parent) const {
    const auto it = m_factories.constFind(programId);
    // An empty factory is treated like a missing one; otherwise each call runs the factory and
    // returns a new widget.
    if (it == m_factories.constEnd() || !*it)
        return nullptr;
    return (*it)(parent);
}

namespace detail_registry {

// The program of a class, or an empty text when it is none.
QString programOfClass(const QString &className) {
    // Linear search in table order; the first row with that class wins.
    for (const ProgramInfo &p : ProgramTable())
        if (p.className == className)
            return p.id;
    return QString();
}

} // namespace detail_registry

QStringList ProgramRegistry::startupFormsBuilt() const {
    QStringList out;
    // A class that belongs to no program gives an empty ID, which registerProgram can never bind,
    // so only a non-empty start-up factory admits such a class.
    for (const QString &cls : StartupFormClasses())
        if ((m_startup.contains(cls) && m_startup.value(cls)) || isBuilt(detail_registry::programOfClass(cls)))
            out << cls;
    return out;
}

QList<std::pair<QString, StartupFormFactory>> ProgramRegistry::startupFormMakers() const {
    QList<std::pair<QString, StartupFormFactory>> makers;
    for (const QString &cls : startupFormsBuilt()) {
        const auto it = m_startup.constFind(cls);
        // A start-up factory takes precedence over the program's factory for the same class.
        if (it != m_startup.constEnd()) {
            makers.append({cls, *it});
        } else {
            const ScreenFactory screen = m_factories.value(detail_registry::programOfClass(cls));
            // The program's factory is copied into the lambda and called with no parent, so the
            // form is a top-level widget that the caller owns.
            makers.append({cls, [screen] { return screen(nullptr); }});
        }
    }
    return makers;
}

QList<QWidget *> ProgramRegistry::createStartupForms() const {
    QList<QWidget *> forms;
    for (const auto &maker : startupFormMakers()) {
        // A factory that returns nullptr is skipped; each created form is hidden before it is
        // handed back.
        if (QWidget *w = maker.second()) {
            w->hide();
            forms.append(w);
        }
    }
    return forms;
}

} // namespace app
