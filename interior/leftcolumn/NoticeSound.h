#pragma once

#include <QString>

#include <functional>

// The notice sound of the left column: a short wav file played once when unread notices arrive. The player
// is a seam that tests replace with a recorder. The default player plays the file through Qt Multimedia's
// QSoundEffect; a missing file or a system without an audio output plays nothing, and nothing fails.
// GUI thread only.
namespace NoticeSound {

using Player = std::function<void(const QString& wavPath)>;

// Plays the file with the player in use.
void Play(const QString& wavPath);
// Puts a player in place of the default one; an empty player restores the default.
void SetPlayer(Player player);

} // namespace NoticeSound
