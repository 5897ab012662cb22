#pragma once
// The shell's one table of the client's dialog classes.

// Registers every dialog class of the client with the dialog factory
// (gui/kit/dialog_factory.h); called once by the start-up.
void RegisterClientDialogs();
