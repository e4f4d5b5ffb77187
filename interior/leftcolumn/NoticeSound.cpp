/*
 * Routes a wav path either to a player set from outside or to a player object made by a shared
 * library. The library is searched for at the first existing file, and the outcome, good or bad,
 * is kept in a function-local static until SetModulePaths resets it. Nothing here is locked, so
 * the calls must all come from one thread.
 */
#include "NoticeSound.h"
#include "ClientModules.h"
#include "IF_NoticeSoundPlayer.h"
#include "LogWriter.h"

#include <QFileInfo>
#include <QLibrary>

namespace {

using Factory = IF_NoticeSoundPlayer* (*)();

struct ModuleState {
    QStringList paths;
    bool tried = false;
    IF_NoticeSoundPlayer* player = nullptr;
};

ModuleState& Module() {
    static ModuleState state;
    return state;
}

// The module's player, looked for on the first call only; a module that does not load is logged once.
IF_NoticeSoundPlayer* ModulePlayer() {
    ModuleState& state = Module();
    if (state.tried)
        return state.player;
    // Set before the search, so a failure is remembered too and later sounds get null at once
    // instead of trying the paths again.
    state.tried = true;
    const QStringList paths = state.paths.isEmpty()
                                  ? ClientModules::Candidates(QStringLiteral("libkiv_sound.so"))
                                  : state.paths;
    QString reasons;
    for (const QString& path : paths) {
        // QLibrary's destructor does not unload the library, so the player's code stays in memory
        // after this object is gone.
        QLibrary module(path);
        if (!module.load()) {
            reasons += QLatin1Char(' ') + module.errorString();
            continue;
        }
        if (auto create = reinterpret_cast<Factory>(module.resolve(IF_NoticeSoundPlayer::kFactoryName)))
            state.player = create();
        if (state.player)
            return state.player;
        // Reached when the library loads but has no factory, or the factory returns null; the next
        // path is then tried.
        reasons += QStringLiteral(" %1: no sound player").arg(path);
    }
    LogWriter::Instance()->Write(QStringLiteral("the sound module cannot be loaded:") + reasons, 2);
    return nullptr;
}

void PlayThroughModule(const QString& wavPath) {
    // Without the file there is nothing to play, and no reason to load the module.
    if (!QFileInfo(wavPath).isFile())
        return;
    if (IF_NoticeSoundPlayer* player = ModulePlayer())
        player->Play(wavPath);
}

NoticeSound::Player& CurrentPlayer() {
    static NoticeSound::Player player;
    return player;
}

} // namespace

namespace NoticeSound {

void Play(const QString& wavPath) {
    if (const Player& player = CurrentPlayer())
        player(wavPath);
    else
        PlayThroughModule(wavPath);
}

void SetPlayer(Player player) {
    CurrentPlayer() = std::move(player);
}

void SetModulePaths(const QStringList& paths) {
    ModuleState& state = Module();
    state.paths = paths;
    state.tried = false;
    state.player = nullptr;
}

} // namespace NoticeSound
