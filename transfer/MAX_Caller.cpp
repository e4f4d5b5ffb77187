#include "MAX_Caller.h"

#include "HostWindow.h"
#include "IF_UiNotifier.h"

#include <QDebug>

namespace {

// A MAXScript string literal ends at an unescaped double quote and takes the backslash as its escape.
QString escapeQuotes(QString text) {
    return text.replace(QLatin1Char('"'), QLatin1String("\\\""));
}

QString escapeString(QString text) {
    return escapeQuotes(text.replace(QLatin1Char('\\'), QLatin1String("\\\\")));
}

bool isOneLine(const QString& command) {
    return !command.contains(QLatin1Char('\r')) && !command.contains(QLatin1Char('\n')) &&
           !command.contains(QChar(0));
}

} // namespace

MAX_Caller::MAX_Caller() : m_modelCommand(QStringLiteral("kivcommand \"model\";")) {}

void MAX_Caller::ShowModelPanel() {
    RunScript(m_modelCommand, true);
}

void MAX_Caller::LoadInitScript() {
    RunScript(QStringLiteral("filein ((GetDir #maxroot)+\"\\\\scripts\\\\startup\\\\KIV_Init.ms\");"), false);
}

void MAX_Caller::UninstallPlugin() {
    RunScript(QStringLiteral("kivcommand \"uninstall\";"), false);
}

void MAX_Caller::AddModel(const QString& modelFile, const QString& scriptDir, bool raise) {
    const QString line = QStringLiteral("filein \"%1\\\\add_model.ms\";add_model_kiv \"%2\"")
                             .arg(escapeQuotes(scriptDir), escapeString(modelFile));
    RunScript(line, raise);
}

void MAX_Caller::RunScript(const QString& command, bool raise) {
    if (!isOneLine(command)) {
        qDebug() << "MAX_Caller::RunScript: a line with a line break or NUL is not typed";
        return;
    }
    HostWindow* host = HostWindow::Current();
    if (!host->IsSupported())
        return;

    const HostWindow::Handle mainWindow = host->FindMainWindow(QStringLiteral("3DSMAX"));
    if (!mainWindow) {
        if (raise)
            UiNotify::ShowCollectionTip(QStringLiteral("请先启动3DSMAX软件:"));
        return;
    }
    if (raise) {
        host->Restore(mainWindow);
        host->ShowMaximized(mainWindow);
        host->RaiseToTop(mainWindow);
    }

    // The listener's input control has no class of its own: it is the sibling after the listener's
    // Scintilla view, which itself sits in the sibling after the status bar's progress bar.
    const HostWindow::Handle statusPanel = host->FindChild(mainWindow, QStringLiteral("StatusPanel"));
    if (!statusPanel)
        return;
    const HostWindow::Handle progress = host->FindChild(statusPanel, QStringLiteral("msctls_progress32"));
    const HostWindow::Handle listenerBar = progress ? host->NextWindow(progress) : 0;
    if (!listenerBar)
        return;
    const HostWindow::Handle scintilla = host->FindChild(listenerBar, QStringLiteral("MXS_Scintilla"));
    const HostWindow::Handle target = scintilla ? host->NextWindow(scintilla) : 0;
    qDebug() << "resultHwnd:" << target;
    if (!target)
        return;

    host->SendKeyDown(target, HostWindow::Key::Escape);
    host->SetText(target, command);
    // One Right per UTF-16 unit puts the caret behind the text, where Enter runs the whole line.
    for (qsizetype i = 0; i < command.size(); ++i)
        host->SendKeyDown(target, HostWindow::Key::Right);
    host->PostKeyDown(target, HostWindow::Key::Return);
    qDebug() << "resultHwnd0:" << target;
}
