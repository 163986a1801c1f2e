#include "db/stored_proc.h"

#include "db/procedure_registry.h"
#include "db/transaction.h"

namespace db {
namespace stored_proc_detail {

const ProcedureDef &lookUp(const QString &name) {
    const ProcedureDef *def = ProcedureRegistry::global().findProcedure(name);
    if (!def)
        throw DbError(QStringLiteral("프로시저 '%1'이(가) 없습니다.").arg(name));
    return *def;
}

} // namespace stored_proc_detail

using namespace stored_proc_detail;

StoredProc::StoredProc(Connection &connection, const QString &procName) : m_connection(connection) {
    m_name = procName;
}

const ProcedureDef &StoredProc::def() const {
    const ProcedureRegistry &registry = ProcedureRegistry::global();
    if (m_def && m_defGeneration == registry.generation())
        return *m_def;
    const ProcedureDef &found = lookUp(m_name);
    // The values set go to their parameters' places in the declaration
    // found (the same unless the procedure was registered again).
    std::vector<QVariant> values(size_t(found.params.size()));
    std::vector<bool> passed(size_t(found.params.size()), false);
    for (size_t i = 0; i < m_passed.size() && i < size_t(m_decls.size()); ++i) {
        const int to = found.position(m_decls[qsizetype(i)].name);
        if (m_passed[i] && to >= 0) {
            values[size_t(to)] = m_values[i];
            passed[size_t(to)] = true;
        }
    }
    m_values = std::move(values);
    m_passed = std::move(passed);
    m_decls = found.params;
    m_def = &found;
    m_defGeneration = registry.generation();
    return found;
}

void StoredProc::setProcName(const QString &name) {
    m_name = name;
    m_def = nullptr;
    m_decls.clear();
    m_values.clear();
    m_passed.clear();
    m_outputs.clear();
}

QStringList StoredProc::paramNames() const {
    QStringList out;
    for (const ParamDecl &d : def().params)
        out << d.name;
    return out;
}

bool StoredProc::hasParam(const QString &name) const {
    const ProcedureDef *d = ProcedureRegistry::global().findProcedure(m_name);
    return d && d->position(name) >= 0;
}

StoredProc &StoredProc::setParam(const QString &name, const QVariant &value) {
    const ProcedureDef &d = def();
    const int i = d.position(name);
    if (i < 0 || d.params[i].dir == ParamDir::Out)
        throw DbError(QStringLiteral("프로시저 '%1'에 입력 파라미터 '%2'이(가) 없습니다.").arg(d.name, name));
    m_values[size_t(i)] = value;
    m_passed[size_t(i)] = true;
    return *this;
}

void StoredProc::unsetParam(const QString &name) {
    const ProcedureDef *d = ProcedureRegistry::global().findProcedure(m_name);
    const int i = d ? def().position(name) : -1;
    if (i >= 0) {
        m_values[size_t(i)] = QVariant();
        m_passed[size_t(i)] = false;
    }
}

void StoredProc::clearParams() {
    for (size_t i = 0; i < m_passed.size(); ++i)
        if (m_passed[i]) {
            m_values[i] = QVariant();
            m_passed[i] = false;
        }
}

void StoredProc::exec() {
    const ProcedureDef &d = def();
    m_outputs.clear();
    m_connection.ensureConnected();
    ProcedureCall call(m_connection, d, m_values, m_passed);
    // A call outside any transaction is atomic on its own, as a server's
    // procedure call is; inside one it is part of the caller's work. Its own
    // transaction takes the write lock at once: a procedure reads before it
    // writes, and on SQLite a read lock cannot wait its turn for the write lock.
    Transaction tx(m_connection, true);
    try {
        d.body(call);
    } catch (...) {
        // What a refusing procedure set before it refused (a message output)
        // stays readable, as a server procedure's out parameters do.
        m_outputs = call.outputs();
        throw;
    }
    tx.commit();
    m_outputs = call.outputs();
}

QVariant StoredProc::output(const QString &name) const { return m_outputs.value(name.toUpper()); }

} // namespace db
