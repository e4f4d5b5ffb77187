#include "IF_FrontLevelWidgetsContainer.h"
#include "EscapeCloses.h"
#include "IF_DetailAndDownloadForm.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QSpacerItem>

#include <utility>

namespace {

const char kDetailKey[] = "PopupDetailAndDownload";

const int kSideMargin = 30;
const int kTopMargin = 25;
const int kBottomMargin = 5;

// The part of a margin that fits the slack the forms leave in one direction: the whole margin while the slack
// holds both margins of that direction, else the slack shared in their proportion.
int FitMargin(int margin, int bothMargins, int slack) {
    if (slack >= bothMargins)
        return margin;
    return slack <= 0 ? 0 : slack * margin / bothMargins;
}

} // namespace

IF_FrontLevelWidgetsContainer::IF_FrontLevelWidgetsContainer(QWidget* parent)
    : QWidget(parent), m_parentWindow(parent) {
    UiDriverManager::Instance()->RegisterPage(this, 99998);
}

void IF_FrontLevelWidgetsContainer::InitThisUI() {
    SetBackgroundColorAlpha(this, 3, 3, 3, 150, 0);
    setFocusPolicy(Qt::StrongFocus);
    // The overlay takes the area its edition gives it and never asks the window for more.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    // Forms sit in cell (1, 1) between equal stretches: centred, with 30 px left and right, 25 above and 5
    // below while the container is large enough. The margins are the minimum sizes of two spacers that
    // FitMargins shrinks when the window is smaller than a form and its margins, so that the form stays
    // whole.
    m_grid = new QGridLayout();
    ZeroGridLayoutSpacing(m_grid);
    m_grid->setColumnStretch(0, 1);
    m_grid->setColumnStretch(1, 0);
    m_grid->setColumnStretch(2, 1);
    m_grid->setRowStretch(0, 1);
    m_grid->setRowStretch(1, 0);
    m_grid->setRowStretch(2, 1);
    m_topLeftMargin = new QSpacerItem(kSideMargin, kTopMargin, QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_bottomRightMargin =
        new QSpacerItem(kSideMargin, kBottomMargin, QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_grid->addItem(m_topLeftMargin, 0, 0);
    m_grid->addItem(m_bottomRightMargin, 2, 2);

    QWidget* detail = CreateDetailAndDownloadForm();
    m_detailForm = detail;
    m_forms.insert(QString::fromLatin1(kDetailKey), detail);
    setLayout(m_grid);
    if (detail) {
        m_grid->addWidget(detail, 1, 1);
        // The detail popup lives in a library above this one: its signal is reached by name.
        connect(detail, SIGNAL(signal_close_clicked()), this, SLOT(Slot_close_detail_and_download()));
    }

    connect(UiDriverManager::Instance(), &UiDriverManager::Signal_ShowFormOnFrontLevelByKeyName, this,
            &IF_FrontLevelWidgetsContainer::Slot_ShowFormOnFrontLevelByKeyName, Qt::QueuedConnection);
    new EscapeCloses(this, [this] { CloseShownForm(); });
    hide();
}

bool IF_FrontLevelWidgetsContainer::ShowFormByKeyName(QString key, QString args) {
    const auto entry = m_forms.constFind(key);
    if (entry == m_forms.constEnd())
        return false;
    if (!entry.value()) {
        CreateFormByKeyName(key);
        if (!m_forms.value(key))
            return false;
    }
    for (auto it = m_forms.constBegin(); it != m_forms.constEnd(); ++it) {
        if (it.key() == key) {
            emit Signal_FreshWidgetsUI(key, args);
            it.value()->show();
        } else if (it.value()) {
            it.value()->hide();
        }
    }
    FitMargins();
    return true;
}

void IF_FrontLevelWidgetsContainer::FitMargins() {
    QSize forms(0, 0);
    for (QWidget* form : std::as_const(m_forms)) {
        if (form && form->isVisibleTo(this))
            forms = forms.expandedTo(
                form->sizeHint().expandedTo(form->minimumSize()).boundedTo(form->maximumSize()));
    }
    const int side = FitMargin(kSideMargin, 2 * kSideMargin, width() - forms.width());
    const int slack = height() - forms.height();
    const QSize topLeft(side, FitMargin(kTopMargin, kTopMargin + kBottomMargin, slack));
    const QSize bottomRight(side, FitMargin(kBottomMargin, kTopMargin + kBottomMargin, slack));
    if (m_topLeftMargin->sizeHint() == topLeft && m_bottomRightMargin->sizeHint() == bottomRight)
        return;
    m_topLeftMargin->changeSize(topLeft.width(), topLeft.height(), QSizePolicy::Minimum,
                                QSizePolicy::Minimum);
    m_bottomRightMargin->changeSize(bottomRight.width(), bottomRight.height(), QSizePolicy::Minimum,
                                    QSizePolicy::Minimum);
    m_grid->invalidate();
}

void IF_FrontLevelWidgetsContainer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitMargins();
}

void IF_FrontLevelWidgetsContainer::CreateFormByKeyName(QString key) {
    QWidget* form = CreateFormByKey(key);
    if (!form)
        return;
    m_grid->addWidget(form, 1, 1);
    // Forms live in libraries above this one; the contract's signal and slot are reached by name. The form
    // is connected before the broadcast, so it gets the request that made it.
    connect(form, SIGNAL(signal_close_clicked()), this, SLOT(Slot_CloseFrontLevelWidgetsContainer()));
    connect(this, SIGNAL(Signal_FreshWidgetsUI(QString, QString)), form,
            SLOT(Slot_ReloadThisUI(QString, QString)));
    m_forms.insert(key, form);
}

void IF_FrontLevelWidgetsContainer::CloseForms() {
    hide();
    for (auto it = m_forms.begin(); it != m_forms.end(); ++it) {
        QWidget* form = it.value();
        if (!form)
            continue;
        form->hide();
        if (form == m_detailForm)
            continue;
        it.value() = nullptr;
        disconnect(this, nullptr, form, nullptr);
        disconnect(form, nullptr, this, nullptr);
        UiDriverManager::Instance()->disconnect(form);
        m_grid->removeWidget(form);
        form->deleteLater();
    }
}

void IF_FrontLevelWidgetsContainer::CloseShownForm() {
    for (QWidget* form : std::as_const(m_forms)) {
        if (!form || !form->isVisibleTo(this))
            continue;
        // The form's own close, as its ✕ does: reached by name, the forms living in libraries above this one.
        for (const char* slot : {"slot_mbtn_close_clicked()", "slot_btn_window_close_clicked()"}) {
            if (form->metaObject()->indexOfSlot(slot) >= 0) {
                const QByteArray name(slot, int(qstrlen(slot)) - 2);
                QMetaObject::invokeMethod(form, name.constData());
                return;
            }
        }
        QMetaObject::invokeMethod(form, "signal_close_clicked");
        return;
    }
    Slot_CloseFrontLevelWidgetsContainer();
}

void IF_FrontLevelWidgetsContainer::Slot_ShowFormOnFrontLevelByKeyName(QString key, QString argument) {
    if (ShowFormByKeyName(key, argument))
        show();
}

IF_DetailAndDownloadForm* IF_FrontLevelWidgetsContainer::ShowDetailForm() {
    if (!m_detailForm)
        return nullptr;
    show();
    ShowFormByKeyName(QString::fromLatin1(kDetailKey), QString());
    return dynamic_cast<IF_DetailAndDownloadForm*>(m_detailForm);
}

void IF_FrontLevelWidgetsContainer::Slot_LoadDetailImage(QString pictureUrl, QString name) {
    if (IF_DetailAndDownloadForm* detail = ShowDetailForm())
        detail->ShowDetailImage(pictureUrl, name);
}

void IF_FrontLevelWidgetsContainer::Slot_LoadDetailImageAndDownload(ShowItemDataModel& item) {
    if (IF_DetailAndDownloadForm* detail = ShowDetailForm())
        detail->ShowItem(item);
}

void IF_FrontLevelWidgetsContainer::Slot_close_detail_and_download() {
    hide();
}

void IF_FrontLevelWidgetsContainer::Slot_CloseFrontLevelWidgetsContainer() {
    hide();
}

void IF_FrontLevelWidgetsContainer::mousePressEvent(QMouseEvent* event) {
    UiDriverManager::Instance()->ForwardMousePress(event);
}

void IF_FrontLevelWidgetsContainer::mouseMoveEvent(QMouseEvent* event) {
    UiDriverManager::Instance()->ForwardMouseMove(event);
}

void IF_FrontLevelWidgetsContainer::mouseReleaseEvent(QMouseEvent* event) {
    UiDriverManager::Instance()->ForwardMouseRelease(event);
}
