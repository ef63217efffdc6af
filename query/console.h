// The console on Windows: UTF-8 both ways while the tool runs, and the arguments as UTF-8.
// Elsewhere the terminal takes the bytes as they are, and this does nothing.
#pragma once

// Sets the console's code pages to UTF-8, restored at exit, and replaces argv by the command
// line in UTF-8.
void startConsole(int* argc, char*** argv);
