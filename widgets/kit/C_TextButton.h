#pragma once

#include <QLabel>
#include <QString>

// A text link: its caption is underlined while the mouse is over it.
class C_TextButton : public QLabel {
    Q_OBJECT
public:
    explicit C_TextButton(QWidget* parent = nullptr);

    // The caption as markup: a link text may carry its own tags.
    void SetText(const QString& text);
    // The caption shown as it is (service text): escaped, so its underline on hover is the only markup.
    void SetPlainText(const QString& text);
    void SetId(int id);
    int GetId() const { return m_id; }
    void SetClickable(bool clickable);

signals:
    void clicked();
    void Dclicked(int id);
    void mouseIn();
    void mouseOut();
    void dowm_clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    int m_id = 0;
    QString m_caption;
    bool m_pressed = false;
    bool m_clickable = true;
};
