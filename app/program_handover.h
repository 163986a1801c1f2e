#pragma once
// ProgramHandOverList: the values a screen hands to a program it opens
// (usually a banquet number). Each entry is addressed to the program it is
// written for; a reader takes the first tagged entry addressed to its own
// program, so an entry its target never reads never reaches another screen.
//
// Writer (through the main frame, TfrmZZMain::HandOverProgram):
//   1. the open tab of the target program is removed (the user is asked
//      first when that screen is in edit mode);
//   2. every entry whose text equals the value is deleted;
//   3. the value is appended, addressed to the target, tagged HandOverTag;
//   4. the target program is opened; its show handler reads the entry.
// Reader (in the show handler of the target's screen):
//   if (auto key = app::HandOverList().take(programId())) { edtEventNo->setText(*key); bbtSearchClick(); }
//
// A screen on the bases does both through TfrmZZI000: HandOverProgram(id,
// value) sends HandOverProgramEvent to the frame, and a reader declared with
// onHandOver() takes the entry addressed to the screen when it is shown.
#include <QEvent>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace app {

constexpr int HandOverTag = 802011;

class ProgramHandOverList {
public:
    struct Entry {
        QString text;
        int tag = 0;
        QString programId;   // the program the entry is addressed to
    };

    // Writer steps 2 and 3: deletes every entry whose text equals the value,
    // then appends the value addressed to the program with HandOverTag.
    void handOver(const QString &programId, const QString &value);
    // Appends an entry as it stands (any tag).
    void append(const QString &programId, const QString &text, int tag);
    // Deletes every entry whose text equals the value.
    void removeText(const QString &text);

    // Reader: the first entry tagged HandOverTag and addressed to the program
    // (IDs compared exactly), removed from the list; nothing when none.
    std::optional<QString> take(const QString &programId);
    // The same without removing it.
    std::optional<QString> peek(const QString &programId) const;

    const QList<Entry> &entries() const { return m_entries; }
    int size() const { return static_cast<int>(m_entries.size()); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    void clear() { m_entries.clear(); }

private:
    qsizetype indexFor(const QString &programId) const;
    QList<Entry> m_entries;
};

// The running instance's list (created empty with the main frame, cleared
// when it goes).
ProgramHandOverList &HandOverList();

// Screen -> frame, synchronous: run the hand-over writer for the program
// with the value. The caption of the new tab is the program's menu caption
// when none is given. `alsoReplaces` names sibling programs: the first open
// tab (in tab order) of any of them is removed in step 1 as well. The frame
// answers with opened().
class HandOverProgramEvent : public QEvent {
public:
    HandOverProgramEvent(QString programId, QString value, QString caption = QString(),
                         QStringList alsoReplaces = QStringList());
    static QEvent::Type eventType();
    const QString &programId() const { return m_programId; }
    const QString &value() const { return m_value; }
    const QString &caption() const { return m_caption; }
    const QStringList &alsoReplaces() const { return m_alsoReplaces; }
    bool opened() const { return m_opened; }
    void setOpened(bool opened) { m_opened = opened; }

private:
    QString m_programId;
    QString m_value;
    QString m_caption;
    QStringList m_alsoReplaces;
    bool m_opened = false;
};

} // namespace app
