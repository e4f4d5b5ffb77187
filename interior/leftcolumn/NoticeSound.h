#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The notice sound of the left column: a short wav file played once when unread notices arrive. The player
// is a seam that tests replace with a recorder. The default player is the module "kiv_sound"
// (IF_NoticeSoundPlayer), loaded when the first sound plays: a missing file, a module that does not load
// (logged once) or a system without an audio output plays nothing, and nothing fails.
// GUI thread only.
namespace NoticeSound {

using Player = std::function<void(const QString& wavPath)>;

// Plays the file with the player in use.
void Play(const QString& wavPath);
// Puts a player in place of the default one; an empty player restores the default.
void SetPlayer(Player player);
// Where the default player looks for the module, in order; empty means beside the program, then the build's
// bin. Forgets the answer of an earlier look, so that the next sound looks again.
void SetModulePaths(const QStringList& paths);

} // namespace NoticeSound
