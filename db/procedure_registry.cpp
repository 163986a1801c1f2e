/*
 * Holds the process-wide procedure and function definitions and gives a procedure's code its
 * arguments by parameter name. addProcedure indexes each definition's parameters by name.
 * ProcedureCall looks a name up through that index and reads the argument only when its passed
 * flag is set, treating an empty text or byte array as NULL. Outputs are collected under
 * upper-cased names.
 */
#include "db/procedure_registry.h"

#include "db/query.h"

namespace db {

namespace {
// True when the value binds as NULL (bindableValue(v).isNull()), without
// making the bound value.
bool bindsAsNull(const QVariant &v) {
    // An invalid variant counts as NULL, as does an empty text or byte array.
    if (!v.isValid())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString *>(v.constData())->isEmpty();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(v.constData())->isEmpty();
    case QMetaType::Bool:
        return false;   // bound as 1 or 0
    default:
        return v.isNull();
    }
}
} // namespace

ProcedureCall::ProcedureCall(Connection &connection, const ProcedureDef &def, const std::vector<QVariant> &values,
                             const std::vector<bool> &passed)
    : m_connection(connection), m_def(def), m_values(values), m_passed(passed) {}

int ProcedureCall::passedIndex(const QString &name) const {
    const int i = m_def.position(name);
    // An unknown name, or a position past the end of the passed flags, counts as not passed.
    return i >= 0 && size_t(i) < m_passed.size() && m_passed[size_t(i)] ? i : -1;
}

bool ProcedureCall::passed(const QString &name) const { return passedIndex(name) >= 0; }

QVariant ProcedureCall::value(const QString &name) const {
    const int i = passedIndex(name);
    if (i < 0)
        return QVariant();
    const QVariant &v = m_values[size_t(i)];
    return bindsAsNull(v) ? QVariant() : v;
}

bool ProcedureCall::passedValue(const QString &name, QVariant *value) const {
    const int i = passedIndex(name);
    if (i < 0)
        return false;
    const QVariant &v = m_values[size_t(i)];
    *value = bindsAsNull(v) ? QVariant() : v;
    return true;
}

QString ProcedureCall::text(const QString &name) const {
    const QVariant v = value(name);
    return v.isNull() ? QString() : v.toString();
}

qint64 ProcedureCall::int64(const QString &name) const { return toInt64(value(name)); }

double ProcedureCall::number(const QString &name) const {
    const QVariant v = value(name);
    bool ok = false;
    const double d = v.toDouble(&ok);
    // A value that does not convert reads as 0.0.
    return ok ? d : 0.0;
}

void ProcedureCall::setOut(const QString &name, const QVariant &value) {
    // Keys are upper-cased, so "out_x" and "OUT_X" set the same output, and the later call wins.
    m_outputs.insert(name.toUpper(), value);
}

ProcedureRegistry &ProcedureRegistry::global() {
    // Made on first use and shared by every caller.
    static ProcedureRegistry registry;
    return registry;
}

void ProcedureRegistry::addProcedure(ProcedureDef def) {
    const QString key = def.name.toUpper();
    // The positions are rebuilt from params, so any the caller gave are discarded. For a repeated
    // name the first parameter keeps its index, both under its own spelling and upper-cased.
    def.positions.clear();
    for (int i = 0; i < def.params.size(); ++i) {
        const QString &name = def.params[i].name;
        if (!def.positions.contains(name))
            def.positions.insert(name, i);
        if (!def.positions.contains(name.toUpper()))
            def.positions.insert(name.toUpper(), i);
    }
    m_procs.insert(key, std::make_shared<ProcedureDef>(std::move(def)));
    ++m_generation;
}

const ProcedureDef *ProcedureRegistry::findProcedure(const QString &name) const {
    auto it = m_procs.constFind(name);
    if (it == m_procs.cend())
        it = m_procs.constFind(name.toUpper());
    return it == m_procs.cend() ? nullptr : it.value().get();
}

QStringList ProcedureRegistry::procedureNames() const {
    QStringList out;
    for (const auto &p : m_procs)
        out << p->name;
    out.sort();
    return out;
}

void ProcedureRegistry::addFunction(FunctionDef def) {
    for (FunctionDef &f : m_functions) {
        // A definition with the same name in any case and the same argument count replaces the old
        // one; a different count is kept as a separate entry.
        if (f.name.compare(def.name, Qt::CaseInsensitive) == 0 && f.argumentCount == def.argumentCount) {
            f = std::move(def);
            return;
        }
    }
    m_functions.append(std::move(def));
}

QList<FunctionDef> ProcedureRegistry::functions() const { return m_functions; }

} // namespace db
