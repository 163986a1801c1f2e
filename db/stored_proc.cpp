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

const ParamDecl *findDecl(const ProcedureDef &def, const QString &name) {
    // The name as declared first (a comparison of lengths, mostly).
    for (const ParamDecl &d : def.params)
        if (d.name == name)
            return &d;
    for (const ParamDecl &d : def.params)
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

} // namespace stored_proc_detail

using namespace stored_proc_detail;

StoredProc::StoredProc(Connection &connection, const QString &procName) : m_connection(connection) {
    m_name = procName;
}

void StoredProc::setProcName(const QString &name) {
    m_name = name;
    m_values.clear();
    m_outputs.clear();
}

QStringList StoredProc::paramNames() const {
    QStringList out;
    for (const ParamDecl &d : lookUp(m_name).params)
        out << d.name;
    return out;
}

bool StoredProc::hasParam(const QString &name) const {
    const ProcedureDef *def = ProcedureRegistry::global().findProcedure(m_name);
    return def && findDecl(*def, name);
}

StoredProc &StoredProc::setParam(const QString &name, const QVariant &value) {
    const ProcedureDef &def = lookUp(m_name);
    const ParamDecl *d = findDecl(def, name);
    if (!d || d->dir == ParamDir::Out)
        throw DbError(QStringLiteral("프로시저 '%1'에 입력 파라미터 '%2'이(가) 없습니다.").arg(def.name, name));
    m_values.insert(d->name.toUpper(), value);
    return *this;
}

void StoredProc::unsetParam(const QString &name) { m_values.remove(name.toUpper()); }

void StoredProc::clearParams() { m_values.clear(); }

void StoredProc::exec() {
    const ProcedureDef &def = lookUp(m_name);
    m_outputs.clear();
    m_connection.ensureConnected();
    ProcedureCall call(m_connection, def.params, m_values);
    // A call outside any transaction is atomic on its own, as a server's
    // procedure call is; inside one it is part of the caller's work. Its own
    // transaction takes the write lock at once: a procedure reads before it
    // writes, and on SQLite a read lock cannot wait its turn for the write lock.
    Transaction tx(m_connection, true);
    try {
        def.body(call);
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
