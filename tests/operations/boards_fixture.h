#pragma once
// A small world for the boards: outlets of every type, room types, groups,
// sales staff, contracts (confirmed, cancelled, a quotation) with lines of
// every kind, front-desk room assignments in two buildings and the room
// counts of the four lodgings. Both clocks stand at 2026-12-15 10:00.
#include "platform/clock.h"
#include "platform/print/print_form.h"
#include "tests/support/db_fixture.h"
#include "tests/support/prompt_recorder.h"

#include <QString>
#include <QTemporaryDir>
#include <QStringList>
#include <memory>

class QWidget;
namespace platform {
class Grid;
}

namespace boards_test {

inline const QString kToday = QStringLiteral("20261215");

void exec(db::Connection &c, const QString &sql);
QString scalar(db::Connection &c, const QString &sql);
void seed(db::Connection &c);

// Shows the window and waits until it is active (hot keys work).
bool showActive(QWidget *window);
// The rows of a grid, cells joined by "|".
QStringList rows(const platform::Grid *grid);
QStringList rows(const platform::Grid *grid, const QList<int> &columns);

// Writes every preview and print to a PDF file in a folder of its own.
class PdfPrints : public platform::print::PrintService {
public:
    PdfPrints();
    ~PdfPrints() override;
    void preview(platform::print::Report &report, QWidget *) override { write(report, "preview"); }
    void print(platform::print::Report &report) override { write(report, "print"); }
    QStringList written;
    QStringList kinds;
    // The text of the last PDF written ("" without one).
    QString lastText() const;

private:
    void write(platform::print::Report &report, const char *kind);
    QTemporaryDir m_dir;
};

class BoardsTest : public test_support::DbTest {
protected:
    void SetUp() override;
    void TearDown() override;
    platform::FixedClock clock{QDateTime(QDate(2026, 12, 15), QTime(10, 0))};
    test_support::PromptRecorder prompts{test_support::PromptRecorder::Unscripted::Fail};
    std::unique_ptr<test_support::PromptRecorder::Scope> scope;
};

} // namespace boards_test
