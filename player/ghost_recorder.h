#pragma once
// Where the debug recorder's takes go. The game has no native file dialogs: the "dialog" answers
// with the file the headless runner was given (--ghost-out), the second player's take beside it
// with "_p2" before the extension. No file chosen is a cancelled dialog: the take stays in the
// recorder and a debug line says so.
#include <string>

void set_ghost_save_choice(const std::string& path);
// The file chosen for a player slot's take; empty when the dialog is cancelled.
std::string ghost_save_choice(int slot);
