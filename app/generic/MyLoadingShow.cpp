/*
 * Keeps a list of the keys being downloaded and shows its length as a text beside an icon. Each
 * start slot appends a key and shows the widget; each done slot removes the key and either updates
 * the number or hides the widget once the list is empty. The list is touched only under the mutex,
 * while the labels are updated after it is released.
 */
#include "MyLoadingShow.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QMutexLocker>

MyLoadingShow::MyLoadingShow(QWidget* parent) : QWidget(parent), m_parent(parent) {
    setObjectName(QStringLiteral("MyLoadingShow"));
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("loadingIcon"));
    SetLabelPictureCropped(m_icon, 11, 11, QStringLiteral(":/images/kiv/main/icon_downing.png"), false);
    m_text = new QLabel();
    m_text->setObjectName(QStringLiteral("loadingText"));
    m_text->setStyleSheet(QStringLiteral("color:rgb(51,51,51);font:bold 12px;"));
    m_text->setText(QStringLiteral("模型文件下载中..."));
    m_grid = new QGridLayout();
    ZeroGridLayoutSpacing(m_grid);
    m_grid->setColumnStretch(0, 0);
    m_grid->setColumnMinimumWidth(0, 20);
    m_grid->setColumnStretch(1, 0);
    setLayout(m_grid);
    m_grid->addWidget(m_icon, 0, 0, Qt::AlignCenter);
    m_grid->addWidget(m_text, 0, 1, Qt::AlignCenter);
    hide();
}

QString MyLoadingShow::GetText() const {
    return m_text->text();
}

void MyLoadingShow::slot_show_load(int key) {
    qsizetype count = 0;
    {
        QMutexLocker lock(&m_keysMutex);
        m_keys.append(key);
        count = m_keys.size();
    }
    m_text->setText(QStringLiteral("%1个模型文件正在下载中").arg(count));
    show();
}

// With keys 5, 5 and 7 listed, finishing 5 leaves a count of 1; an unknown key leaves the count
// unchanged.
void MyLoadingShow::slot_done_load(int key) {
    qsizetype count = 0;
    {
        QMutexLocker lock(&m_keysMutex);
        m_keys.removeAll(key);
        count = m_keys.size();
    }
    if (count < 1) {
        hide();
        return;
    }
    m_text->setText(QStringLiteral("%1个模型文件正在下载中...").arg(count));
}
