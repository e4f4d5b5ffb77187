#pragma once

#include <QFrame>
#include <QSize>
#include <QString>

class QLabel;
class QPushButton;

// A popup form of the front-level container for a key whose own form is not built yet: a plain frame of the
// form's size that shows its key and the argument of the last request for it, with a close button. It keeps
// the popup-form contract, so pages can already open the key.
class PopupPlaceholderForm : public QFrame {
    Q_OBJECT
public:
    PopupPlaceholderForm(const QString& key, const QSize& size, QWidget* parent);

    QString GetKey() const { return m_key; }
    QString GetArgs() const { return m_args; }

signals:
    void signal_close_clicked();

public slots:
    // Shows the argument when the key is this form's own; any other key changes nothing.
    void Slot_ReloadThisUI(QString key, QString args);

protected:
    // Shows a text in the argument line, for forms that stand in for a form reached another way.
    void ShowArgs(const QString& text);

private:
    void slot_close_clicked();

    QString m_key;
    QString m_args;
    QLabel* m_keyLabel = nullptr;
    QLabel* m_argsLabel = nullptr;
    QPushButton* m_closeButton = nullptr;
};
