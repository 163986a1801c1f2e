/*
 * Keeps the process-wide list of hand-over entries as a plain QList that is searched front to
 * back, and defines the event type that screens send to the frame. take and peek share indexFor,
 * so both find the same first tagged entry for a program.
 */
#include "app/program_handover.h"

namespace app {

void ProgramHandOverList::handOver(const QString &programId, const QString &value) {
    // Every entry with this text is deleted, whatever its program or tag, so just after this call
    // exactly one entry holds the value.
    removeText(value);
    append(programId, value, HandOverTag);
}

void ProgramHandOverList::append(const QString &programId, const QString &text, int tag) {
    m_entries.append({text, tag, programId});
}

void ProgramHandOverList::removeText(const QString &text) {
    m_entries.removeIf([&text](const Entry &e) { return e.text == text; });
}

qsizetype ProgramHandOverList::indexFor(const QString &programId) const {
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].tag == HandOverTag && m_entries[i].programId == programId)
            return i;
    return -1;
}

std::optional<QString> ProgramHandOverList::take(const QString &programId) {
    const qsizetype i = indexFor(programId);
    if (i < 0)
        return std::nullopt;
    // The text is copied before removeAt destroys the entry that holds it.
    const QString text = m_entries[i].text;
    m_entries.removeAt(i);
    return text;
}

std::optional<QString> ProgramHandOverList::peek(const QString &programId) const {
    const qsizetype i = indexFor(programId);
    if (i < 0)
        return std::nullopt;
    return m_entries[i].text;
}

HandOverProgramEvent::HandOverProgramEvent(QString programId, QString value, QString caption,
                                           QStringList alsoReplaces)
    : QEvent(eventType()), m_programId(std::move(programId)), m_value(std::move(value)),
      m_caption(std::move(caption)), m_alsoReplaces(std::move(alsoReplaces)) {}

QEvent::Type HandOverProgramEvent::eventType() {
    // registerEventType runs only once; every HandOverProgramEvent shares the resulting type.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

ProgramHandOverList &HandOverList() {
    static ProgramHandOverList list;
    return list;
}

} // namespace app
