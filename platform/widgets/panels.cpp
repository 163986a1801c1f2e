/*
 * Draws two plain widgets: a container panel that can show a sunken rule along its top edge, and a
 * status bar of side-by-side panels at fixed pixel widths. Each setter stores its value and
 * repaints. Every per-panel setter ignores an index out of range, and every getter answers a
 * default for one.
 */
#include "platform/widgets/panels.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace platform {

Panel::Panel(QWidget *parent) : QFrame(parent) { setFrameShape(QFrame::NoFrame); }

void Panel::setTopRule(int pixels) {
    // A negative size means no rule. The top margin equals the rule, so laid-out children start
    // below it.
    m_topRule = qMax(0, pixels);
    setContentsMargins(0, m_topRule, 0, 0);
    update();
}

void Panel::paintEvent(QPaintEvent *event) {
    QFrame::paintEvent(event);
    if (m_topRule <= 0)
        return;
    QPainter p(this);
    const QPalette &pal = palette();
    // A sunken rule: dark above, light below.
    const int half = qMax(1, m_topRule / 2);
    p.fillRect(0, 0, width(), half, pal.color(QPalette::Mid));
    p.fillRect(0, half, width(), m_topRule - half, pal.color(QPalette::Light));
}

StatusPanelBar::StatusPanelBar(QWidget *parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void StatusPanelBar::setPanelCount(int count) {
    // New panels take PanelData's defaults (50 wide, left aligned). A negative count empties the
    // bar.
    m_panels.resize(qMax(0, count));
    update();
}

void StatusPanelBar::setPanelText(int index, const QString &text) {
    if (index < 0 || index >= m_panels.size())
        return;
    m_panels[index].text = text;
    update();
}

QString StatusPanelBar::panelText(int index) const {
    return index >= 0 && index < m_panels.size() ? m_panels.at(index).text : QString();
}

void StatusPanelBar::setPanelWidth(int index, int width) {
    if (index < 0 || index >= m_panels.size())
        return;
    m_panels[index].width = qMax(0, width);
    update();
}

int StatusPanelBar::panelWidth(int index) const {
    return index >= 0 && index < m_panels.size() ? m_panels.at(index).width : 0;
}

void StatusPanelBar::setPanelAlignment(int index, Qt::Alignment alignment) {
    if (index < 0 || index >= m_panels.size())
        return;
    m_panels[index].alignment = alignment;
    update();
}

Qt::Alignment StatusPanelBar::panelAlignment(int index) const {
    return index >= 0 && index < m_panels.size() ? m_panels.at(index).alignment : Qt::AlignLeft;
}

int StatusPanelBar::textWidth(const QString &text) const { return fontMetrics().horizontalAdvance(text); }

// Eight pixels over the font height leave room for the one-pixel inset and the frame lines.
QSize StatusPanelBar::sizeHint() const { return {200, fontMetrics().height() + 8}; }
QSize StatusPanelBar::minimumSizeHint() const { return {0, fontMetrics().height() + 8}; }

void StatusPanelBar::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // Drawn in the active colours also while disabled: the bar only reports.
    QPalette pal = palette();
    pal.setCurrentColorGroup(QPalette::Active);
    p.fillRect(rect(), pal.color(QPalette::Window));
    int x = 0;
    for (int i = 0; i < m_panels.size(); ++i) {
        const PanelData &d = m_panels.at(i);
        // A panel of zero width takes no room, so x does not advance past it.
        if (d.width <= 0)
            continue;
        // The frame is two pixels narrower than the panel, which leaves a gap before the next one.
        // Dark top and left edges with light bottom and right edges make it look sunken.
        const QRect r(x, 1, d.width - 2, height() - 2);
        p.setPen(pal.color(QPalette::Mid));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(pal.color(QPalette::Light));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        p.setPen(pal.color(QPalette::WindowText));
        // The text keeps 3 pixels off each side, and the panel's alignment is combined with
        // vertical centring.
        p.drawText(r.adjusted(3, 0, -3, 0), int(d.alignment | Qt::AlignVCenter), d.text);
        x += d.width;
    }
}

} // namespace platform
