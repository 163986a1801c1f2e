#pragma once
// What the single-engine figures share: the program's SQLite database of the
// schema in a folder of its own that is also the settings folder, and the
// bare twin's fill of a plain item model from a QSqlQuery.
#include "db/connection.h"
#include "schema/schema.h"

#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTemporaryDir>

namespace bench_support {

// A fresh database "bench.db" with the schema created, PILO_HOME its folder;
// `protectKey`: the installation's key of the protected columns (none when
// empty).
struct SqliteWorld {
    QTemporaryDir dir;
    db::Connection conn;
    QString protectKey;
    explicit SqliteWorld(const QString &key = QString()) : protectKey(key) {
        qputenv("PILO_HOME", dir.path().toUtf8());
        schema::registerAll();
        db::ConnectionParams p;
        p.driver = db::Driver::Sqlite;
        p.path = dir.filePath(QStringLiteral("bench.db"));
        p.protectKey = protectKey;
        conn.open(p);
        schema::create(conn);
    }
};

// Every row of the executed query into the model (emptied first by the
// caller), each field as the text of an item of its own.
inline void fillModel(QStandardItemModel &model, QSqlQuery &q) {
    const int fields = q.record().count();
    model.setColumnCount(fields);
    while (q.next()) {
        QList<QStandardItem *> row;
        row.reserve(fields);
        for (int i = 0; i < fields; ++i)
            row << new QStandardItem(q.value(i).toString());
        model.appendRow(row);
    }
}

} // namespace bench_support
