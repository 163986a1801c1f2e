#pragma once
// Panels and the status bar of the screens.
#include <QFrame>
#include <QList>
#include <QString>
#include <QWidget>

namespace platform {

// A plain container panel; optionally with a rule of some pixels along its
// top edge (the button row of a screen has a 3-pixel one).
class Panel : public QFrame {
    Q_OBJECT
public:
    explicit Panel(QWidget *parent = nullptr);
    void setTopRule(int pixels);
    int topRule() const { return m_topRule; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_topRule = 0;
};

// A status bar of fixed-width panels, each with its own alignment, drawn
// exactly at the widths given (no size grip).
class StatusPanelBar : public QWidget {
    Q_OBJECT
public:
    explicit StatusPanelBar(QWidget *parent = nullptr);

    void setPanelCount(int count);
    int panelCount() const { return int(m_panels.size()); }
    void setPanelText(int index, const QString &text);
    QString panelText(int index) const;
    void setPanelWidth(int index, int width);
    int panelWidth(int index) const;
    void setPanelAlignment(int index, Qt::Alignment alignment);
    Qt::Alignment panelAlignment(int index) const;
    // Width of a text in the bar's font.
    int textWidth(const QString &text) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct PanelData {
        QString text;
        int width = 50;
        Qt::Alignment alignment = Qt::AlignLeft;
    };
    QList<PanelData> m_panels;
};

} // namespace platform
