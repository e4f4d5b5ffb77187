#pragma once

#include <QStringList>

// The client's own modules: shared objects built beside the programs and loaded only when a feature first
// needs them, so that the libraries they bring stay out of the start. A program of the build tree (a test)
// finds them in the build's bin.
namespace ClientModules {

// The paths a module of that file name is tried at, in order: beside the program, then the build's bin.
QStringList Candidates(const QString& fileName);

} // namespace ClientModules
