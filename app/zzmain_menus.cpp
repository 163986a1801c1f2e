/*
 * Reads from the database the display name of the database user, the employee's granted program
 * set, and the program menus. ReadProgramMenus runs a menu query and reuses one program query for
 * each menu. The program query filters through the same granted-set select that
 * ReadGrantedPrograms runs on its own, so a menu never lists a program outside the set the frame
 * checks. The queries are not wrapped in any error handling here, so their failures reach the
 * caller.
 */
#include "app/zzmain_menus.h"

#include "db/query.h"

namespace app {
namespace detail_menus {

// The granted set of the employee in the project, as one compound select
// (read left to right on both engines: (level UNION ALL 'Y') EXCEPT 'N').
const char *const GrantedSetSql =
    "SELECT L.PROGRAM_ID FROM ZA140MS L"
    " WHERE L.PROJECT_ID = :aProjectId"
    "   AND L.PROJECT_LEVEL IN (SELECT E.PROJECT_LEVEL FROM ZA130MS E"
    "                            WHERE E.EMP_NO = :aEmpNo AND E.PROJECT_ID = :aProjectId)"
    " UNION ALL"
    " SELECT Y.PROGRAM_ID FROM ZA150MS Y"
    " WHERE Y.EMP_NO = :aEmpNo AND Y.PROJECT_ID = :aProjectId AND Y.ADD_YN = 'Y'"
    " EXCEPT"
    " SELECT N.PROGRAM_ID FROM ZA150MS N"
    " WHERE N.EMP_NO = :aEmpNo AND N.PROJECT_ID = :aProjectId AND N.ADD_YN = 'N'";

} // namespace detail_menus

QString ReadDbDisplayName(db::Connection &connection, const QString &dbUser) {
    db::Query q(connection, QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'Z9999' AND DETAIL = :aDbUser"));
    // The DETAIL key is matched in upper case: a user "pilo" is looked up as "PILO".
    q.setParam(QStringLiteral("aDbUser"), dbUser.toUpper());
    q.open();
    // Returns the first row's DETAIL_NAME, or an empty string when no row matches.
    return q.eof() ? QString() : q.value(0).toString();
}

QList<ProgramMenu> ReadProgramMenus(db::Connection &connection, const QString &projectId, const QString &empNo) {
    QList<ProgramMenu> menus;
    // Menus with DISPLAY_SEQ of 0 or less are hidden; menus with equal DISPLAY_SEQ are ordered by
    // MENU_ID.
    db::Query menuQuery(connection, QStringLiteral("SELECT MENU_ID, MENU_NAME FROM ZA040MS"
                                                   " WHERE PROJECT_ID = :aProjectId AND DISPLAY_SEQ > 0"
                                                   " ORDER BY DISPLAY_SEQ, MENU_ID"));
    menuQuery.setParam(QStringLiteral("aProjectId"), projectId);
    // The granted-set select is spliced in as a subquery. Its project and employee parameters are
    // set once here, and only the menu ID changes from menu to menu.
    db::Query programQuery(connection,
                           QStringLiteral("SELECT P.MENU_ID, P.PROGRAM_ID, P.PROGRAM_NAME FROM ZA050MS P"
                                          " WHERE P.PROJECT_ID = :aProjectId AND P.MENU_ID = :aMenuId"
                                          "   AND P.DISPLAY_SEQ > 0"
                                          "   AND P.PROGRAM_ID IN (") +
                               QLatin1String(detail_menus::GrantedSetSql) +
                               QStringLiteral(") ORDER BY P.DISPLAY_SEQ, P.PROGRAM_ID"));
    programQuery.setParam(QStringLiteral("aProjectId"), projectId);
    programQuery.setParam(QStringLiteral("aEmpNo"), empNo);
    for (menuQuery.open(); !menuQuery.eof(); menuQuery.next()) {
        ProgramMenu menu;
        menu.menuId = menuQuery.str(QStringLiteral("MENU_ID"));
        menu.caption = menuQuery.str(QStringLiteral("MENU_NAME"));
        programQuery.setParam(QStringLiteral("aMenuId"), menu.menuId);
        for (programQuery.open(); !programQuery.eof(); programQuery.next())
            menu.items.append({programQuery.str(QStringLiteral("PROGRAM_ID")),
                               programQuery.str(QStringLiteral("PROGRAM_NAME"))});
        // Closed after each menu so the query can be reopened with the next menu ID.
        programQuery.close();
        // A menu without any granted, displayed program is left out rather than shown empty.
        if (!menu.items.isEmpty())
            menus.append(menu);
    }
    return menus;
}

QSet<QString> ReadGrantedPrograms(db::Connection &connection, const QString &projectId, const QString &empNo) {
    db::Query q(connection, QLatin1String(detail_menus::GrantedSetSql));
    q.setParam(QStringLiteral("aProjectId"), projectId);
    q.setParam(QStringLiteral("aEmpNo"), empNo);
    QSet<QString> granted;
    // The set keeps each program ID once, however many rows the select returns for it.
    for (q.open(); !q.eof(); q.next())
        granted.insert(q.value(0).toString());
    return granted;
}

} // namespace app
