#pragma once
// The status banner of the contract screen: a label whose text says what
// state the shown contract is in, and which, once started, alternates its
// font colour between red and white once a second.
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class QTimer;

namespace contracts::fai010 {

class ContractBanner : public QObject {
    Q_OBJECT
public:
    explicit ContractBanner(QLabel *label, QObject *parent = nullptr);

    void setText(const QString &text);
    QString text() const;
    // Starts (or keeps) the blink; the first change comes a second later.
    void start();
    // Stops the blink and leaves the label red.
    void stop();
    // Stops the blink and empties the label.
    void clear();
    bool isBlinking() const;
    // One step of the blink (what the timer does once a second).
    void tick();
    QColor colour() const { return m_colour; }

    static QColor red() { return QColor(0xFF, 0x00, 0x00); }
    static QColor white() { return QColor(0xFF, 0xFF, 0xFF); }

private:
    void applyColour(const QColor &colour);
    QPointer<QLabel> m_label;
    QTimer *m_timer = nullptr;
    QColor m_colour;
};

} // namespace contracts::fai010
