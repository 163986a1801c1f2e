/*
 * Registers two SQL functions that turn protected text back into plain text. FN_ZA010MS_04 takes
 * only the text and reads the key from the connection's parameters, while FN_ZA010MS_02 takes the
 * key as its second argument. Both return SQL NULL for a NULL text.
 */
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "schema/procedures/procedures.h"
#include "schema/protect.h"

namespace schema::procedures {

void registerFrameworkFunctions() {
    auto &reg = db::ProcedureRegistry::global();

    db::FunctionDef fn04;
    fn04.name = QStringLiteral("FN_ZA010MS_04");
    fn04.argumentCount = 1;
    // This function needs the connection to reach protectKey, so it uses the connection-taking
    // form; FN_ZA010MS_02 needs no connection.
    fn04.sqliteOnConnection = [](db::Connection &c, const QVariantList &args) -> QVariant {
        if (args.value(0).isNull())
            return QVariant();
        return unprotectText(c.params().protectKey, args.value(0).toString());
    };
    reg.addFunction(fn04);

    db::FunctionDef fn02;
    fn02.name = QStringLiteral("FN_ZA010MS_02");
    fn02.argumentCount = 2;
    fn02.sqlite = [](const QVariantList &args) -> QVariant {
        if (args.value(0).isNull())
            return QVariant();
        return unprotectText(args.value(1).toString(), args.value(0).toString());
    };
    reg.addFunction(fn02);
}

} // namespace schema::procedures
