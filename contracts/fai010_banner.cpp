/*
 * Colours and blinks the contract banner label. Once started, the one-second timer calls tick,
 * which swaps the stored colour between red and white and writes it into the label's WindowText
 * palette; stop and clear return it to red. The label is held through QPointer, so after the label
 * is destroyed the calls only track the colour.
 */
#include "contracts/fai010_banner.h"

#include <QLabel>
#include <QPalette>
#include <QTimer>

namespace contracts::fai010 {

ContractBanner::ContractBanner(QLabel *label, QObject *parent) : QObject(parent), m_label(label) {
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &ContractBanner::tick);
    applyColour(red());
}

void ContractBanner::setText(const QString &text) {
    if (m_label)
        m_label->setText(text);
}

QString ContractBanner::text() const { return m_label ? m_label->text() : QString(); }

void ContractBanner::start() {
    if (!m_timer->isActive())
        m_timer->start();
}

void ContractBanner::stop() {
    m_timer->stop();
    applyColour(red());
}

void ContractBanner::clear() {
    stop();
    setText(QString());
}

bool ContractBanner::isBlinking() const { return m_timer->isActive(); }

void ContractBanner::tick() { applyColour(m_colour == red() ? white() : red()); }

void ContractBanner::applyColour(const QColor &colour) {
    m_colour = colour;
    if (!m_label)
        return;
    QPalette p = m_label->palette();
    p.setColor(QPalette::WindowText, colour);
    m_label->setPalette(p);
}

} // namespace contracts::fai010
