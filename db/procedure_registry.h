#pragma once

// The stand-in database's stored procedures and functions. Each procedure is a
// C++ function registered with its declared parameters; it runs inside the
// caller's transaction, never commits, and refuses by throwing
// ProcedureError with its message (or by setting its message output, where
// the screens expect one). Database functions are registered here too: on
// SQLite they are bound to every connection's handle, on PostgreSQL the
// schema creates them as SQL functions.
#include "db/db_error.h"

#include <QHash>
#include <QList>
#include <QString>

#include <initializer_list>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace db {

class Connection;

enum class ParamDir { In, Out, InOut };
enum class ParamType { Text, Integer, Number };

struct ParamDecl {
    QString name;                 // as declared ("AEVENT_NO", "VRESULT")
    ParamDir dir = ParamDir::In;
    ParamType type = ParamType::Text;
};

// The declarations of a procedure whose parameters are all text inputs.
inline QList<ParamDecl> inParams(std::initializer_list<const char *> names) {
    QList<ParamDecl> out;
    for (const char *n : names)
        out << ParamDecl{QString::fromLatin1(n)};
    return out;
}

class ProcedureError : public DbError {
public:
    using DbError::DbError;
};

struct ProcedureDef;

// What a procedure body sees of one call.
class ProcedureCall {
public:
    // The values by the position of their declaration in `def` (db::StoredProc's,
    // not copied: they outlive the call), and which of them were passed.
    ProcedureCall(Connection &connection, const ProcedureDef &def, const std::vector<QVariant> &values,
                  const std::vector<bool> &passed);

    Connection &db() { return m_connection; }
    // True when the caller passed the parameter (empty counts as passed).
    bool passed(const QString &name) const;
    // The passed value; NULL when not passed or passed empty.
    QVariant value(const QString &name) const;
    // passed() and value() at once: false (value left alone) when not passed.
    bool passedValue(const QString &name, QVariant *value) const;
    QString text(const QString &name) const;      // NULL -> ""
    qint64 int64(const QString &name) const;      // NULL / not a number -> 0
    double number(const QString &name) const;
    // Sets an output (or in/out) parameter.
    void setOut(const QString &name, const QVariant &value);
    const QHash<QString, QVariant> &outputs() const { return m_outputs; }

private:
    int passedIndex(const QString &name) const;   // -1 when not passed
    Connection &m_connection;
    const ProcedureDef &m_def;
    const std::vector<QVariant> &m_values;
    const std::vector<bool> &m_passed;
    QHash<QString, QVariant> m_outputs;  // upper-cased name -> value
};

using ProcedureBody = std::function<void(ProcedureCall &)>;

struct ProcedureDef {
    QString name;
    QList<ParamDecl> params;
    ProcedureBody body;
    // Each parameter's position by its name as declared and upper-cased
    // (made when the procedure is registered).
    QHash<QString, int> positions = {};
    // The position of a declared parameter, any case; -1 when not declared.
    int position(const QString &name) const {
        auto it = positions.constFind(name);
        if (it == positions.cend())
            it = positions.constFind(name.toUpper());
        return it == positions.cend() ? -1 : it.value();
    }
};

// A scalar function callable from SQL text.
struct FunctionDef {
    QString name;
    int argumentCount = 1;
    // The SQLite implementation (arguments and result as Qt values).
    std::function<QVariant(const QVariantList &)> sqlite;
    // Or one that needs the connection it runs on (its settings, e.g. a key);
    // used instead of `sqlite` when set.
    std::function<QVariant(Connection &, const QVariantList &)> sqliteOnConnection;
};

class ProcedureRegistry {
public:
    static ProcedureRegistry &global();

    void addProcedure(ProcedureDef def);               // replaces one of the same name
    const ProcedureDef *findProcedure(const QString &name) const;  // case-insensitive
    QStringList procedureNames() const;
    // Raised whenever a procedure is added or replaced.
    quint64 generation() const { return m_generation; }

    void addFunction(FunctionDef def);
    QList<FunctionDef> functions() const;

private:
    QHash<QString, std::shared_ptr<ProcedureDef>> m_procs;   // upper-cased name
    quint64 m_generation = 0;
    QList<FunctionDef> m_functions;
};

} // namespace db
