/*
 * Builds a fixed-size frame with a key line, an argument line and a close button. A request enters
 * through Slot_ReloadThisUI, which filters by key, remembers the argument and shows it; subclasses
 * can call ShowArgs directly to show a text without a key.
 */
#include "PopupPlaceholderForm.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char kStyle[] = "PopupPlaceholderForm{background:rgb(255,255,255);border:1px solid rgb(144,157,165);}"
                      "QLabel#placeholderKey{color:rgb(36,50,64);font-size:18px;font-weight:bold;}"
                      "QLabel#placeholderArgs{color:rgb(122,133,139);font-size:14px;}";

} // namespace

PopupPlaceholderForm::PopupPlaceholderForm(const QString& key, const QSize& size, QWidget* parent)
    : QFrame(parent), m_key(key) {
    setObjectName(key);
    setFixedSize(size);
    // Set on the frame, the sheet also reaches the labels, which it finds by the object names
    // given below. The frame's own rule goes by class because its object name is the key; it
    // matches subclasses too.
    setStyleSheet(QString::fromLatin1(kStyle));

    m_keyLabel = new QLabel(key, this);
    m_keyLabel->setObjectName(QStringLiteral("placeholderKey"));
    m_keyLabel->setAlignment(Qt::AlignCenter);
    m_argsLabel = new QLabel(this);
    m_argsLabel->setObjectName(QStringLiteral("placeholderArgs"));
    m_argsLabel->setAlignment(Qt::AlignCenter);
    m_argsLabel->setWordWrap(true);
    // Arguments are shown literally; with automatic detection a text holding tags could be
    // rendered as rich text.
    m_argsLabel->setTextFormat(Qt::PlainText);
    m_closeButton = new QPushButton(QStringLiteral("关闭"), this);
    m_closeButton->setObjectName(QStringLiteral("placeholderClose"));
    m_closeButton->setFixedSize(80, 30);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(m_keyLabel);
    layout->addSpacing(12);
    layout->addWidget(m_argsLabel);
    layout->addStretch(1);
    layout->addWidget(m_closeButton, 0, Qt::AlignHCenter);
    layout->addSpacing(20);

    connect(m_closeButton, &QPushButton::clicked, this, &PopupPlaceholderForm::slot_close_clicked);
}

void PopupPlaceholderForm::Slot_ReloadThisUI(QString key, QString args) {
    if (key != m_key)
        return;
    m_args = args;
    ShowArgs(args);
}

void PopupPlaceholderForm::ShowArgs(const QString& text) {
    m_argsLabel->setText(text);
}

void PopupPlaceholderForm::slot_close_clicked() {
    // Hidden before the signal, so listeners already find the form closed.
    hide();
    emit signal_close_clicked();
}
