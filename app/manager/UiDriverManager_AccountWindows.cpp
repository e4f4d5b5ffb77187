// The windows of the signed-in account, closed at its sign-out.
#include "UiDriverManager.h"
#include "IF_FrontLevelWidgetsContainer.h"

void UiDriverManager::CloseAccountWindows() {
    // Each shows the account (its name, news, messages, settings, uploads): none may stay over the login
    // window, take the next user's clicks or hear what is meant for the next account.
    QPointer<QWidget>* const sideWindows[] = {&m_pushMessageWindow, &m_hotNewsWindow,     &m_userSettingWindow,
                                              &m_userNewsBox,       &m_uploadModelWindow, &m_ue4UploadTool,
                                              &m_ue4MaterialTool};
    for (QPointer<QWidget>* member : sideWindows) {
        QWidget* window = member->data();
        member->clear();
        if (!window)
            continue;
        window->hide();
        // Cut off before it goes: nothing the manager sends reaches it, and nothing it sends reaches the
        // manager, in the turns until it is deleted.
        disconnect(this, nullptr, window, nullptr);
        disconnect(window, nullptr, this, nullptr);
        window->deleteLater();
    }
    // The popups of the edition's front layer live in its container, which the next sign-in replaces.
    if (auto* front = qobject_cast<IF_FrontLevelWidgetsContainer*>(m_frontContainer.data()))
        front->CloseForms();
}
