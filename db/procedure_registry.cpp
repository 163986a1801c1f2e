#include "db/procedure_registry.h"

#include "db/query.h"

namespace db {

ProcedureCall::ProcedureCall(Connection &connection, const QList<ParamDecl> &decls,
                             const QHash<QString, QVariant> &passed)
    : m_connection(connection), m_passed(passed) {
    Q_UNUSED(decls);
}

bool ProcedureCall::passed(const QString &name) const {
    return m_passed.contains(name) || m_passed.contains(name.toUpper());
}

QVariant ProcedureCall::value(const QString &name) const {
    auto it = m_passed.constFind(name);
    if (it == m_passed.cend())
        it = m_passed.constFind(name.toUpper());
    if (it == m_passed.cend())
        return QVariant();
    return bindableValue(it.value()).isNull() ? QVariant() : it.value();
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
    return ok ? d : 0.0;
}

void ProcedureCall::setOut(const QString &name, const QVariant &value) {
    m_outputs.insert(name.toUpper(), value);
}

ProcedureRegistry &ProcedureRegistry::global() {
    static ProcedureRegistry registry;
    return registry;
}

void ProcedureRegistry::addProcedure(ProcedureDef def) {
    const QString key = def.name.toUpper();
    m_procs.insert(key, std::make_shared<ProcedureDef>(std::move(def)));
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
        if (f.name.compare(def.name, Qt::CaseInsensitive) == 0 && f.argumentCount == def.argumentCount) {
            f = std::move(def);
            return;
        }
    }
    m_functions.append(std::move(def));
}

QList<FunctionDef> ProcedureRegistry::functions() const { return m_functions; }

} // namespace db
