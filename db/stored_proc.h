#pragma once
// Calls a stored procedure by name. Inputs carry the column names with the
// prefix "A" ("B" for a second group), outputs the prefix "V". Names match
// the procedure's declared parameters case-insensitively. Values are kept
// between executions until set again; a parameter never set (or unset) is
// "not passed", which the procedure tells apart from "passed empty" (NULL).
//
//   db::StoredProc p(conn, "PR_FA010MS_01");
//   p.setParam("AEVENT_NO", no);
//   p.exec();
//   QString msg = p.output("VRESULT").toString();
#include "db/connection.h"
#include "db/procedure_registry.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace db {

class StoredProc {
public:
    explicit StoredProc(Connection &connection, const QString &procName = QString());

    // Changing the procedure forgets every value set.
    void setProcName(const QString &name);
    const QString &procName() const { return m_name; }
    // The declared parameters, in declaration order; throws DbError when the
    // procedure does not exist.
    QStringList paramNames() const;
    bool hasParam(const QString &name) const;

    // Passes a value (an empty text passes NULL). Throws DbError when the
    // procedure declares no such input.
    StoredProc &setParam(const QString &name, const QVariant &value);
    void unsetParam(const QString &name);      // back to "not passed"
    void clearParams();                        // every parameter "not passed"

    // Runs the procedure inside the connection's open transaction; with none
    // open, the call runs in a transaction of its own (committed when the
    // procedure ends normally). Throws DbError with the procedure's message
    // on refusal; the caller's transaction is then to be rolled back.
    void exec();

    // An output after exec(); NULL when the procedure did not set it.
    QVariant output(const QString &name) const;
    QString outputText(const QString &name) const { return output(name).toString(); }

private:
    // The procedure, looked up once (again when the registry changed);
    // throws DbError when it does not exist.
    const ProcedureDef &def() const;
    Connection &m_connection;
    QString m_name;
    mutable const ProcedureDef *m_def = nullptr;
    mutable quint64 m_defGeneration = 0;
    mutable QList<ParamDecl> m_decls;    // the declaration the values stand by
    // The values by the position of their parameter's declaration, and
    // which were passed.
    mutable std::vector<QVariant> m_values;
    mutable std::vector<bool> m_passed;
    QHash<QString, QVariant> m_outputs;   // upper-cased name -> value
};

} // namespace db
